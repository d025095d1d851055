/*
 * Fetches a lucky bag's gifts and turns them into model rows. updateLuckyBag sends the request,
 * the reply is stored in m_bagInfos, and sigLuckyBagUpdate then makes sltLuckyBagUpdate rebuild
 * that bag's rows from the store. m_pending holds an id while its request runs; a failure releases
 * it, so the bag can be asked for again.
 */
#include "room/gift/luckybag/rLuckyBagModel.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RProtoBufMessage.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/MyCmd.h"
#include "service/requests/getResponseErrorText.h"

#include <QDebug>
#include <QPointer>

rLuckyBagModel::rLuckyBagModel(QObject* parent)
    : QStandardItemModel(parent)
{
    // Connected in the constructor, so a direct listener added later runs after the rows are in
    // place.
    connect(this, &rLuckyBagModel::sigLuckyBagUpdate, this, &rLuckyBagModel::sltLuckyBagUpdate);
}

QStandardItem* rLuckyBagModel::makeGiftItem(const QString& bagId, const GiftBaseInfo& gift)
{
    auto* item = new QStandardItem();
    item->setData(QVariant::fromValue(gift), GiftRole);
    item->setData(bagId, BagIdRole);
    return item;
}

void rLuckyBagModel::updateLuckyBag(const QString& luckyBagId)
{
    // One request per bag at a time: a second answer would list the gifts twice.
    if (m_bagInfos.contains(luckyBagId) || m_pending.contains(luckyBagId)) {
        return;
    }
    m_pending.insert(luckyBagId);
    const QPointer<rLuckyBagModel> self(this);
    const QString id = luckyBagId;
    MyCmd_getLuckyBagInfo(luckyBagId)
        .then([self, id](const RRServerResponse& response) {
            // Released before the state check, so a refused request does not block a later one.
            if (self) {
                self->m_pending.remove(id);
            }
            if (response.state != 1) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            // Success without a message stores nothing, so the next call asks again.
            if (!response.message) {
                return;
            }
            LuckyBagInfo info;
            info.bagId = id;
            for (const RProtoMsgPtr& entry :
                response.message->getMutableRepeatedPtrField(QStringLiteral("luckyBagGiftInfos"))) {
                GiftBaseInfo gift;
                entry->getString(QStringLiteral("giftId"), gift.giftId, QString());
                entry->getString(QStringLiteral("giftName"), gift.giftName, QString());
                info.gifts.append(gift);
            }
            if (self) {
                // Stored before the signal, because sltLuckyBagUpdate reads the bag from
                // m_bagInfos.
                self->m_bagInfos.insert(id, info);
                emit self->sigLuckyBagUpdate(id);
            }
        })
        .fail([self, id](const RRPromiseError& error) {
            if (self) {
                self->m_pending.remove(id);
            }
            emit RLiveMgr::getInstance()->sigPopupNotify(error.getText());
        })
        .fail([self, id] {
            // Failures of other types end here with a fixed text.
            if (self) {
                self->m_pending.remove(id);
            }
            const QString text = QStringLiteral("获取福袋信息错误");
            emit RLiveMgr::getInstance()->sigPopupNotify(text);
            qInfo().noquote() << "rLuckyBagModel::updateLuckyBag" << text;
        });
}

void rLuckyBagModel::sltLuckyBagUpdate(QString id)
{
    auto found = m_bagInfos.constFind(id);
    if (found == m_bagInfos.constEnd()) {
        return;
    }
    const LuckyBagInfo info = *found;
    // A bag's rows are one block: listed again, its old block goes first.
    for (int row = rowCount() - 1; row >= 0; --row) {
        // Walking up from the last row, a removal shifts only rows already checked.
        QStandardItem* existing = item(row);
        if (existing && existing->data(BagIdRole).toString() == id) {
            removeRow(row);
        }
    }
    // Counted after the removal: five rows less two old ones leave 3, so the new gifts take rows
    // 3, 4 and on.
    int row = rowCount();
    for (const GiftBaseInfo& gift : info.gifts) {
        insertRow(row++, makeGiftItem(info.bagId, gift));
    }
}
