/*
 * Fetches the recharge lists of pay types 1 and 2 and keeps them in a map keyed by type. A refresh
 * clears the map, starts both requests and then emits the update signal, so a reader gets null for
 * a type until its reply is stored. A reply is built into a fresh list that enters the map when it
 * is complete, and callers may go on holding an older one. Failures are logged and passed on by
 * rejecting the returned promise.
 */
#include "membership/rPayMentMgr.h"

#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/RechargeCmd.h"
#include "service/requests/getResponseErrorText.h"

#include <QDebug>

using QtPromise::QPromise;

namespace {

// Copies the fields that are present and leaves the others at their defaults. A record without an
// id comes back with an empty one, and the caller drops it.
QSharedPointer<RechargeItemInfo> readItem(const RProtoBufMessage& element)
{
    auto item = QSharedPointer<RechargeItemInfo>::create();
    if (element.hasField(QStringLiteral("id"))) {
        element.getString(QStringLiteral("id"), item->id, QString());
    }
    if (element.hasField(QStringLiteral("productId"))) {
        element.getString(QStringLiteral("productId"), item->productId, QString());
    }
    if (element.hasField(QStringLiteral("blackBean"))) {
        element.getDouble(QStringLiteral("blackBean"), item->blackBean);
    }
    if (element.hasField(QStringLiteral("addBlackBean"))) {
        element.getDouble(QStringLiteral("addBlackBean"), item->addBlackBean);
    }
    if (element.hasField(QStringLiteral("price"))) {
        element.getInt32(QStringLiteral("price"), item->price);
    }
    if (element.hasField(QStringLiteral("showTips"))) {
        element.getString(QStringLiteral("showTips"), item->showTips, QString());
    }
    return item;
}

} // namespace

rPayMentMgr* rPayMentMgr::getInstance()
{
    static rPayMentMgr instance;
    return &instance;
}

rPayMentMgr::rPayMentMgr(QObject* parent)
    : QObject(parent)
{ }

QSharedPointer<RechargeListInfo> rPayMentMgr::getPaymentData(int type) const
{
    // QMap::value returns a null pointer for an unknown type and inserts nothing.
    return m_payMentMap.value(type);
}

QPromise<void> rPayMentMgr::requestPaymentData()
{
    m_payMentMap.clear();
    const QVector<QPromise<void>> requests { requestPaymentDataByType(1), requestPaymentDataByType(2) };
    // The joined promise rejects on the first failure, but the other request goes on and can still
    // store its list.
    auto joined = QtPromise::all(requests);
    emit sigPayMentUpdate();
    return joined;
}

QPromise<void> rPayMentMgr::requestPaymentDataByType(int type)
{
    const QString appId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("appId"));
    // QPromise runs this function inside its constructor, so the request is already on its way
    // when the method returns.
    return QPromise<void>([this, type, appId](const QtPromise::QPromiseResolve<void>& resolve,
                              const QtPromise::QPromiseReject<void>& reject) {
        RechargeCmd_getRechargeData(1, type, false, appId)
            .then([this, type, resolve](const RRServerResponse& response) {
                if (response.state != 1) {
                    throw RRPromiseError(getResponseErrorText(response), response.state);
                }
                if (!response.message) {
                    throw QStringLiteral("ProtoMessage为空，status = %1!").arg(response.state);
                }
                auto list = QSharedPointer<RechargeListInfo>::create();
                if (response.message->hasField(QStringLiteral("rb_exchange_diamond"))) {
                    response.message->getDouble(QStringLiteral("rb_exchange_diamond"), list->exchangeDiamond);
                }
                // A reply without elements resolves but stores nothing, so the type stays null. If
                // there are elements and none has an id, an empty list is stored instead; readers
                // have to expect both.
                if (response.message->getFiledSize(QStringLiteral("list")) > 0) {
                    const QVector<RProtoMsgPtr> elements
                        = response.message->getMutableRepeatedPtrField(QStringLiteral("list"));
                    for (const RProtoMsgPtr& element : elements) {
                        if (!element) {
                            continue;
                        }
                        const QSharedPointer<RechargeItemInfo> item = readItem(*element);
                        if (item->id.isEmpty()) {
                            continue;
                        }
                        list->list.append(item);
                        // List and map share the same record. With a repeated id the list keeps
                        // both records, the map the later one.
                        list->itemMap.insert(item->id, item);
                    }
                    m_payMentMap.insert(type, list);
                }
                resolve();
            })
            .fail([type, reject](const RRPromiseError& error) {
                qInfo().noquote() << QStringLiteral("获取指定充值列表失败===>%1 %2 %3")
                                         .arg(type)
                                         .arg(error.getCode())
                                         .arg(error.getText());
                reject(error);
            })
            .fail([type, reject](const QString& text) {
                qInfo().noquote() << QStringLiteral("获取指定充值列表失败===>%1 %2").arg(type).arg(text);
                reject(text);
            })
            .fail([type, reject] {
                qInfo().noquote() << QStringLiteral("获取指定充值列表失败===>%1 unknown error").arg(type);
                reject(QStringLiteral("获取指定充值列表失败错误"));
            });
    });
}
