// The gift service's smaller errands: the first-recharge box, the gift lock
// rules, stamps and head stickers, and horn gifts.
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RRServerComm.h"
#include "room/gift/rGiftManager.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/BagCmd.h"
#include "service/requests/CenterCmd.h"
#include "service/requests/HeadStampCmd.h"
#include "service/requests/MyCmd.h"
#include "service/requests/ResourceCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/rUserInfoManager.h"

#include <QDebug>
#include <QPointer>

namespace {

constexpr int kStateHornQuiet = 2000;

// One lock-rule request at a time, for the life of the process.
bool s_authorityListPending = false;

// The tail both stamp sends share: a refusal or failed request shows its
// text, anything else the fixed text (and a log line).
void attachStampHandlers(QtPromise::QPromise<void> chain, const char* function, const QString& failText)
{
    chain.fail([](const RRPromiseError& error) { RLiveMgr::popupNotify(error.getText()); }).fail([function, failText] {
        RLiveMgr::popupNotify(failText);
        qInfo() << function << failText;
    });
}

QtPromise::QPromise<RRServerResponse> activityRequest(
    const QString& command, const QList<QPair<QString, QString>>& fields)
{
    RProtoBufMessage message;
    message.make(QStringLiteral("ActivityCmd.proto"), command);
    for (const auto& field : fields) {
        message.setString(field.first, field.second);
    }
    return RRServerComm::getInstance()->requestRRServer(command, message, false, false);
}

} // namespace

QtPromise::QPromise<void> rGiftManager::openBox()
{
    QPointer<rGiftManager> self(this);
    return QtPromise::QPromise<void>(
        [self](const QtPromise::QPromiseResolve<void>& resolve, const QtPromise::QPromiseReject<void>& reject) {
            BagCmd_openBox()
                .then([self, resolve](const RRServerResponse& response) {
                    if (!self) {
                        resolve();
                        return;
                    }
                    if (response.state != RRServerResponse::kStateSuccess) {
                        RLiveMgr::popupNotify(response.text);
                        throw RRPromiseError(getResponseErrorText(response), response.state);
                    }
                    qInfo() << "open charge box success";
                    resolve();
                })
                .fail([reject](const RRPromiseError& error) { reject(error); })
                .fail([reject] {
                    qInfo() << "rGiftManager::openBox"
                            << "打开首充宝箱错误";
                    reject(RRPromiseError(QStringLiteral("打开首充宝箱错误"), 0));
                });
        });
}

QtPromise::QPromise<void> rGiftManager::updateAuthorityGiftList()
{
    if (s_authorityListPending) {
        return QtPromise::QPromise<void>::resolve();
    }
    s_authorityListPending = true;
    QPointer<rGiftManager> self(this);
    return ResourceCmd_getAuthorityGiftList()
        .then([self](const RRServerResponse& response) {
            if (!self || response.state != RRServerResponse::kStateSuccess) {
                return;
            }
            self->m_giftLockRules.clear();
            if (!response.message) {
                return;
            }
            for (const RProtoMsgPtr& element : response.message->getMutableRepeatedPtrField(QStringLiteral("list"))) {
                if (!element || element->fieldNames().isEmpty()) {
                    continue;
                }
                AuthorityGiftInfo rule;
                element->getString(QStringLiteral("giftId"), rule.giftId, QString());
                element->getBool(QStringLiteral("isLock"), rule.isLock, false);
                element->getInt32(QStringLiteral("levelType"), rule.levelType, 0);
                element->getInt32(QStringLiteral("levelLimit"), rule.levelLimit, 0);
                element->getDouble(QStringLiteral("giftRadio"), rule.giftRadio, 0.0);
                element->getInt32(QStringLiteral("releaseLockNobleId"), rule.releaseLockNobleId, 0);
                self->m_giftLockRules.append(rule);
            }
        })
        .finally([] { s_authorityListPending = false; });
}

void rGiftManager::updateStampConfig()
{
    QPointer<rGiftManager> self(this);
    CenterCmd_getStampConfig().then([self](const RRServerResponse& response) {
        if (!self) {
            return;
        }
        if (response.state != RRServerResponse::kStateSuccess) {
            throw RRPromiseError(response.text, response.state);
        }
        if (!response.message) {
            return;
        }
        self->m_stampInfos.clear();
        for (const RProtoMsgPtr& element : response.message->getMutableRepeatedPtrField(QStringLiteral("info"))) {
            if (!element) {
                continue;
            }
            StampInfo stamp;
            qint32 id = 0;
            qint32 price = 0;
            element->getInt32(QStringLiteral("stampId"), id, 0);
            stamp.stampId = QString::number(id);
            element->getString(QStringLiteral("stampName"), stamp.stampName, QString());
            element->getString(QStringLiteral("emoteUrl"), stamp.emoteUrl, QString());
            element->getInt64(QStringLiteral("updateTime"), stamp.updateTime, 0);
            element->getInt32(QStringLiteral("price"), price, 0);
            stamp.price = price;
            element->getInt32(QStringLiteral("giftLabel"), stamp.giftLabel, 0);
            self->m_stampInfos.append(stamp);
        }
        emit self->sigStampGiftUpdate();
    });
}

void rGiftManager::sendStamp(const QString& userId, const QString& stampId, int actionType, const QString& roomId)
{
    Q_UNUSED(actionType)
    QPointer<rGiftManager> self(this);
    attachStampHandlers(
        MyCmd_sendStampNew(userId, stampId.toInt(nullptr, 10), roomId).then([self](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state == RRServerResponse::kStateSuccess) {
                rUserInfoManager::getInstance()->requestWallet();
            } else if (response.state == rGiftManager::kStateShortOfDiamonds) {
                RLiveMgr::trackDiamondEntry();
            } else {
                throw RRPromiseError(response.text, response.state);
            }
        }),
        "rGiftManager::sendStamp", QStringLiteral("新版发送盖章错误"));
}

void rGiftManager::sendFunStamp(const QString& stampId, const QString& beStampUserId)
{
    if (beStampUserId == RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"))) {
        RLiveMgr::popupNotify(QStringLiteral("不能送给自己"));
        return;
    }
    QPointer<rGiftManager> self(this);
    attachStampHandlers(
        HeadStampCmd_sendHeadStamp(stampId, beStampUserId).then([self](const RRServerResponse& response) {
            if (!self || response.state == RRServerResponse::kStateSuccess) {
                return;
            }
            if (response.state == rGiftManager::kStateShortOfDiamonds) {
                RLiveMgr::trackDiamondEntry();
                return;
            }
            throw RRPromiseError(getResponseErrorText(response), response.state);
        }),
        "rGiftManager::sendFunStamp", QStringLiteral("送出头像贴/橡皮擦错误"));
}

void rGiftManager::sendHornGift(const QString& giftId, const QString& content)
{
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    qInfo() << "发送商城礼物:" << giftId << content << roomId;
    if (roomId.isEmpty()) {
        return;
    }
    qInfo() << "发送商城礼物:" << giftId << content;
    const QString command = QStringLiteral("ActivityCmd.useHornGift");
    QPointer<rGiftManager> self(this);
    activityRequest(command,
        { { QStringLiteral("content"), content }, { QStringLiteral("roomId"), roomId },
            { QStringLiteral("giftId"), giftId } })
        .then([self](const RRServerResponse& response) {
            if (self && response.state != RRServerResponse::kStateSuccess) {
                throw RRPromiseError(response.text, response.state);
            }
        })
        .fail([](const RRPromiseError& error) {
            if (error.getCode() != kStateHornQuiet) {
                emit RLiveMgr::getInstance()->sigShowToast(error.getText());
            }
        })
        .fail([] {});
}

void rGiftManager::updateHornDefaultContent(QString giftId)
{
    QPointer<rGiftManager> self(this);
    activityRequest(QStringLiteral("ActivityCmd.getHornDefaultContent"), { { QStringLiteral("giftId"), giftId } })
        .then([self, giftId](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != RRServerResponse::kStateSuccess) {
                RLiveMgr::popupNotify(response.text);
                return;
            }
            QStringList texts;
            if (response.message && response.message->getFieldSize(QStringLiteral("datas")) > 0) {
                texts = response.message->getRepeatedString(QStringLiteral("datas"));
            }
            qInfo() << "商城默认内容更新" << giftId << texts;
            emit self->sigHornContentUpdate(giftId, texts);
        });
}
