// The gift service's bag (reload and local count-down), the free gift's
// state, and the cards, PK props and lucky-bag helper box used from the bag.
#include "live/manager/RLiveMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "room/gift/rGiftManager.h"
#include "rutility/RRPromiseError.h"
#include "service/ConfigValue.h"
#include "service/requests/ActivityCmd.h"
#include "service/requests/BagCmd.h"
#include "service/requests/LiveRoomCmd.h"
#include "service/requests/NobleCmd.h"
#include "service/requests/VoiceRoomPkCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/MyMessageBox.h"

#include <QDebug>
#include <QMessageBox>
#include <QPointer>
#include <QSharedPointer>

namespace {

using peltra::config;

// How one card or prop use ends.
struct UseRoad
{
    const char* function;
    QString failText;
    // Run on state 1, before the bag is reloaded.
    std::function<void()> accepted;
    // Shown for a refusal; the rejection carries refusalError's text.
    std::function<void(const RRServerResponse&)> refusalNotice;
    std::function<QString(const RRServerResponse&)> refusalError;
    // Shown for any RRPromiseError (a refusal or a failed request).
    std::function<void(const RRPromiseError&)> errorNotice;
};

QtPromise::QPromise<void> useOn(
    rGiftManager* service, std::function<QtPromise::QPromise<RRServerResponse>()> request, UseRoad road)
{
    QPointer<rGiftManager> self(service);
    return QtPromise::QPromise<void>(
        [=](const QtPromise::QPromiseResolve<void>& resolve, const QtPromise::QPromiseReject<void>& reject) {
            request()
                .then([=](const RRServerResponse& response) {
                    if (!self) {
                        resolve();
                        return;
                    }
                    if (response.state == RRServerResponse::kStateSuccess) {
                        road.accepted();
                        self->updateBagGoodsInfo();
                        resolve();
                        return;
                    }
                    if (road.refusalNotice) {
                        road.refusalNotice(response);
                    }
                    throw RRPromiseError(road.refusalError(response), response.state);
                })
                .fail([=](const RRPromiseError& error) {
                    if (road.errorNotice) {
                        road.errorNotice(error);
                    }
                    reject(error);
                })
                .fail([=] {
                    qInfo() << road.function << road.failText;
                    reject(RRPromiseError(road.failText, 0));
                });
        });
}

QString ownText(const RRServerResponse& response)
{
    return response.text;
}

} // namespace

QVector<RBagGoodsInfo> rGiftManager::parseBagGoods(const RProtoBufMessage* message)
{
    QVector<RBagGoodsInfo> goods;
    if (!message) {
        return goods;
    }
    for (const RProtoMsgPtr& element : message->getMutableRepeatedPtrField(QStringLiteral("goods"))) {
        if (!element) {
            continue;
        }
        RBagGoodsInfo info;
        element->getString(QStringLiteral("goodsId"), info.goodsId, QString());
        element->getInt32(QStringLiteral("num"), info.num, 0);
        qint64 remainMs = 0;
        element->getInt64(QStringLiteral("remainTime"), remainMs, 0);
        info.remainTime = remainMs / 1000;
        element->getInt32(QStringLiteral("goodsType"), info.goodsType, 0);
        if (element->hasField(QStringLiteral("status"))) {
            element->getInt32(QStringLiteral("status"), info.status, 0);
        }
        info.goodsKey = info.goodsId + QString::number(info.status);
        goods.append(info);
    }
    return goods;
}

void rGiftManager::updateBagGoodsInfo()
{
    // Both lists are read before either is shown: the bag is swapped once,
    // with one signal, and a failure of either keeps the bag there is.
    QPointer<rGiftManager> self(this);
    auto reloaded = QSharedPointer<QVector<RBagGoodsInfo>>::create();
    BagCmd_listProp()
        .then([self, reloaded](const RRServerResponse& response) {
            if (!self || response.state != RRServerResponse::kStateSuccess) {
                throw RRPromiseError(response.text, response.state);
            }
            *reloaded = parseBagGoods(response.message.data());
            return ActivityCmd_getActivityPropByUserId();
        })
        .then([self, reloaded](const RRServerResponse& response) {
            if (!self || response.state != RRServerResponse::kStateSuccess) {
                throw RRPromiseError(response.text, response.state);
            }
            *reloaded += parseBagGoods(response.message.data());
            self->m_bagGoodsInfos = *reloaded;
            emit self->sigBagGoodsInfoUpdate();
        })
        .fail([] {
            qInfo() << "rGiftManager::updateBagGoodsInfo"
                    << "unknow error";
        });
}

void rGiftManager::minusPackage(const QString& goodsId, int count)
{
    qInfo() << "rGiftManager::minusPackage" << goodsId << count;
    if (goodsId.isEmpty() || m_bagGoodsInfos.isEmpty() || count <= 0) {
        return;
    }
    for (RBagGoodsInfo& info : m_bagGoodsInfos) {
        if (info.goodsId != goodsId) {
            continue;
        }
        // The server took what was given; a count above the local one means
        // the local one was stale, and the item is used up.
        info.num = info.num >= count ? info.num - count : 0;
        const RBagGoodsInfo changed = info;
        emit sigPackageItemUpdate(changed);
        if (changed.num <= 0) {
            emit sigBagGoodsInfoUpdate();
        }
        return;
    }
}

QString rGiftManager::freeGiftId()
{
    return RPublicConfigMgr::getInstance()->getInfoByDefine(EPublicConfit_FreeGiftId).configValue;
}

void rGiftManager::updateFreeGiftInfo()
{
    QPointer<rGiftManager> self(this);
    BagCmd_getFreeGiftData()
        .then([self](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != RRServerResponse::kStateSuccess) {
                throw RRPromiseError(response.text, response.state);
            }
            if (!response.message) {
                throw RRPromiseError(QStringLiteral("数据空"), 0);
            }
            stCooldownGiftData data;
            const RProtoMsgPtr& message = response.message;
            if (message->hasField(QStringLiteral("freeGiftId"))) {
                message->getString(QStringLiteral("freeGiftId"), data.giftId, QString());
            }
            if (message->hasField(QStringLiteral("freeGiftNum"))) {
                message->getInt32(QStringLiteral("freeGiftNum"), data.num, 0);
            }
            if (message->hasField(QStringLiteral("freeGiftOverTime"))) {
                message->getInt64(QStringLiteral("freeGiftOverTime"), data.overTime, 0);
            }
            emit rGiftManager::getInstance()->sigUpdateCooldownGiftInfo(data);
        })
        .fail([] {
            qInfo() << "rGiftManager::updateFreeGiftInfo"
                    << "获取免费礼物数据错误";
        });
}

QtPromise::QPromise<void> rGiftManager::useExpCard(QString cardId)
{
    UseRoad road { "rGiftManager::useExpCard", QStringLiteral("使用经验卡错误"), nullptr, nullptr, ownText, nullptr };
    road.accepted = [cardId] { qInfo() << "useExpCard succeed" << cardId; };
    road.refusalNotice = [](const RRServerResponse& response) { RLiveMgr::popupNotify(response.text); };
    return useOn(
        this, [cardId] { return BagCmd_useExpCard(cardId); }, road);
}

QtPromise::QPromise<void> rGiftManager::useNobleVipCard(QString cardId)
{
    UseRoad road { "rGiftManager::useNobleVipCard", QStringLiteral("使用超新星体验卡错误"), nullptr, nullptr,
        getResponseErrorText, nullptr };
    road.accepted = [cardId] {
        qInfo() << "useNobleVipCard succeed" << cardId;
        RLiveMgr::showToast(QStringLiteral("使用成功"));
    };
    road.refusalNotice = [](const RRServerResponse& response) { RLiveMgr::showToast(response.text); };
    return useOn(
        this, [cardId] { return BagCmd_useNobleVipCard(cardId); }, road);
}

QtPromise::QPromise<void> rGiftManager::usePkProp(QString userId, QString propId)
{
    const QString roomId = config("roomId");
    UseRoad road { "rGiftManager::usePkProp", QStringLiteral("使用pk礼物错误"), nullptr, nullptr, getResponseErrorText,
        nullptr };
    road.accepted = [] { RLiveMgr::popupNotify(QStringLiteral("使用成功")); };
    road.errorNotice = [](const RRPromiseError& error) { RLiveMgr::popupNotify(error.getText()); };
    return useOn(
        this, [=] { return VoiceRoomPkCmd_usePkProp(roomId, propId, userId); }, road);
}

QtPromise::QPromise<void> rGiftManager::useVideoPkProp(QString propId)
{
    const QString roomId = config("roomId");
    UseRoad road { "rGiftManager::useVideoPkProp", QStringLiteral("使用pk守护符错误"), nullptr, nullptr,
        getResponseErrorText, nullptr };
    road.accepted = [] { RLiveMgr::popupNotify(QStringLiteral("使用成功")); };
    road.refusalNotice = [](const RRServerResponse& response) { RLiveMgr::popupNotify(response.text); };
    return useOn(
        this, [=] { return LiveRoomCmd_UseVideoPkProp(roomId, propId); }, road);
}

void rGiftManager::updateCurrExpNobleInfo(const QString& cardId)
{
    qInfo() << "获取贵族体验卡信息" << cardId;
    if (cardId.isEmpty()) {
        return;
    }
    QPointer<rGiftManager> self(this);
    NobleCmd_getCurrExpNobleInfo(config("userId"), cardId)
        .then([self, cardId](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != RRServerResponse::kStateSuccess) {
                RLiveMgr::popupNotify(response.text);
                throw RRPromiseError(response.text, response.state);
            }
            if (!response.message) {
                qInfo() << "贵族体验卡信息空";
                return;
            }
            QString runningNoble;
            QString cardName;
            bool callNextApi = true;
            response.message->getString(QStringLiteral("currExpNobleName"), runningNoble, QString());
            response.message->getString(QStringLiteral("expNobleCardName"), cardName, QString());
            response.message->getBool(QStringLiteral("callNextApi"), callNextApi, true);
            if (callNextApi) {
                self->useNobleTrialCard(cardId, cardName);
            } else {
                const int answer = MyMessageBox::execMessage(nullptr, QStringLiteral("提示"),
                    QStringLiteral("您当前已是%1用户，使用此卡，原体验时长将结束，确定使用吗？").arg(runningNoble));
                if (answer == QMessageBox::Yes && self) {
                    self->useNobleTrialCard(cardId, cardName);
                }
            }
            qInfo() << "获取贵族体验卡信息成功";
        })
        .fail([] { qInfo() << "获取贵族体验卡信息错误"; });
}

void rGiftManager::useNobleTrialCard(const QString& cardId, const QString& cardName)
{
    qInfo() << "使用贵族体验卡" << cardId;
    if (cardId.isEmpty()) {
        return;
    }
    QPointer<rGiftManager> self(this);
    BagCmd_useNobleTrialCard(cardId)
        .then([self, cardName](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != RRServerResponse::kStateSuccess) {
                RLiveMgr::popupNotify(response.text);
                throw RRPromiseError(response.text, response.state);
            }
            RLiveMgr::popupNotify(QStringLiteral("已成功使用%1").arg(cardName));
            qInfo() << "使用贵族体验卡成功";
        })
        .fail([] { qInfo() << "使用贵族体验卡错误"; });
}

void rGiftManager::useLuckyBagHelper()
{
    QPointer<rGiftManager> self(this);
    BagCmd_useLuckBagHelpBox()
        .then([self](const RRServerResponse& response) {
            // This command answers in its second code and text.
            if (response.code != RRServerResponse::kStateSuccess) {
                RLiveMgr::popupNotify(response.errorText);
                return;
            }
            if (!response.message) {
                qInfo() << "rGiftManager::useLuckyBagHelper"
                        << "no gift in the reply";
                return;
            }
            QString giftId;
            qint32 tab = 0;
            response.message->getString(QStringLiteral("giftId"), giftId, QString());
            response.message->getInt32(QStringLiteral("tabVideoIndex"), tab, 0);
            if (self) {
                emit self->sigUseLuckyBagHelper(tab, giftId);
            }
        })
        .fail([](const RRPromiseError& error) { RLiveMgr::popupNotify(error.getText()); })
        .fail([] {
            RLiveMgr::popupNotify(QStringLiteral("福袋助力箱 使用错误"));
            qInfo() << "rGiftManager::useLuckyBagHelper"
                    << "福袋助力箱 使用错误";
        });
}
