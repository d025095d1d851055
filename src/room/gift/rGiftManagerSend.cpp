// The gift service's sends (one gift, several receivers, bag gifts, chat
// gifts) and the warrior-cloak check made before a gift reveals its giver.
#include "activity/rCloakPopup.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/rGiftManager.h"
#include "rutility/RRPromiseError.h"
#include "service/ConfigValue.h"
#include "service/requests/BagCmd.h"
#include "service/requests/UserCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QDebug>
#include <QMessageBox>
#include <QPointer>

namespace {

constexpr int kStateChatGiftNotHere = 2904;

using peltra::ownUserId;

QtPromise::QPromise<void> refused(const QString& text)
{
    return QtPromise::QPromise<void>::reject(RRPromiseError(text, 0));
}

// How one send ends: what an accepted send changes, whether 2006 opens the
// recharge entry (paid gifts), and the texts of its failures.
struct SendRoad
{
    const char* function;
    QString failText;
    bool paid = false;
    std::function<void(rGiftManager*)> accepted;
    // The popup for a refusal; the error's own text when empty.
    std::function<QString(const RRPromiseError&)> shownText;
};

// Sends the request and settles the returned promise once: resolved on
// state 1 (or when the service is gone), rejected with the server's refusal
// or with the road's fixed text.
QtPromise::QPromise<void> sendOn(
    rGiftManager* service, std::function<QtPromise::QPromise<RRServerResponse>()> request, SendRoad road)
{
    QPointer<rGiftManager> self(service);
    return QtPromise::QPromise<void>([=](const QtPromise::QPromiseResolve<void>& resolve,
                                         const QtPromise::QPromiseReject<void>& reject) {
        request()
            .then([=](const RRServerResponse& response) {
                if (!self) {
                    resolve();
                    return;
                }
                if (response.state == RRServerResponse::kStateSuccess) {
                    road.accepted(self.data());
                    resolve();
                    return;
                }
                if (road.paid && response.state == rGiftManager::kStateShortOfDiamonds) {
                    RLiveMgr::trackDiamondEntry();
                }
                throw RRPromiseError(response.text, response.state);
            })
            .fail([=](const RRPromiseError& error) {
                emit RLiveMgr::getInstance()->sigPopupNotify(road.shownText ? road.shownText(error) : error.getText());
                reject(error);
            })
            .fail([=] {
                emit RLiveMgr::getInstance()->sigPopupNotify(road.failText);
                qInfo() << road.function << road.failText;
                reject(RRPromiseError(road.failText, 0));
            });
    });
}

} // namespace

QtPromise::QPromise<void> rGiftManager::sendGift(const QString& userId, const QString& giftId, int giftNum,
    const QString& roomId, int groupNum, QString prankId, QString loveTemplateId)
{
    if (userId == ownUserId()) {
        return refused(QStringLiteral("不可以送给自己"));
    }
    SendRoad road { "rGiftManager::sendGift", QStringLiteral("送礼错误"), true, nullptr, nullptr };
    road.accepted = [=](rGiftManager* self) {
        rUserInfoManager::getInstance()->requestWallet();
        self->sendGiftCombo({ roomId, userId, giftId, giftNum, groupNum });
    };
    return sendOn(
        this, [=] { return BagCmd_sendGiftNew(userId, giftId, giftNum, roomId, groupNum, prankId, loveTemplateId); },
        road);
}

QtPromise::QPromise<void> rGiftManager::sendGifts(
    QStringList userIds, const QString& giftId, int giftNum, const QString& roomId, int groupNum)
{
    userIds.removeAll(ownUserId());
    if (userIds.isEmpty()) {
        return refused(QStringLiteral("当前没有人在麦位上"));
    }
    const int receivers = userIds.size();
    // Short of diamonds is a refusal as for one receiver: nothing was sent.
    SendRoad road { "rGiftManager::sendGifts", QStringLiteral("送多人礼错误"), true, nullptr, nullptr };
    road.accepted = [=](rGiftManager* self) {
        rUserInfoManager::getInstance()->requestWallet();
        self->sendGiftCombo({ roomId, QString(), giftId, receivers * giftNum, groupNum });
    };
    return sendOn(
        this, [=] { return BagCmd_sendGifts(userIds, giftId, giftNum, roomId, groupNum); }, road);
}

QtPromise::QPromise<void> rGiftManager::sendBagGift(
    const QString& userId, const QString& giftId, int groupNum, const QString& roomId)
{
    if (userId == ownUserId()) {
        return refused(QStringLiteral("不可以送给自己"));
    }
    SendRoad road { "rGiftManager::sendBagGift", QStringLiteral("送包裹错误"), false, nullptr, nullptr };
    road.accepted = [=](rGiftManager* self) {
        self->minusPackage(giftId, groupNum);
        self->sendGiftCombo({ roomId, userId, giftId, 1, groupNum });
    };
    return sendOn(
        this, [=] { return BagCmd_sendPackageGift(userId, giftId, groupNum, roomId); }, road);
}

QtPromise::QPromise<void> rGiftManager::sendBagGifts(
    QStringList userIds, const QString& giftId, int groupNum, const QString& roomId)
{
    userIds.removeAll(ownUserId());
    if (userIds.isEmpty()) {
        return refused(QStringLiteral("当前没有人在麦位上"));
    }
    const int receivers = userIds.size();
    SendRoad road { "rGiftManager::sendBagGifts", QStringLiteral("送多人包裹错误"), false, nullptr, nullptr };
    road.accepted = [=](rGiftManager* self) {
        self->minusPackage(giftId, receivers * groupNum);
        self->sendGiftCombo({ roomId, QString(), giftId, receivers, groupNum });
    };
    return sendOn(
        this, [=] { return BagCmd_sendPackageGifts(userIds, giftId, groupNum, roomId); }, road);
}

QtPromise::QPromise<void> rGiftManager::sendGiftChat(
    const QString& receiverId, const QString& giftId, int giftNum, int sendType)
{
    if (receiverId == ownUserId()) {
        emit RLiveMgr::getInstance()->sigShowToast(QStringLiteral("不可以送给自己"));
        return refused(QStringLiteral("不可以送给自己"));
    }
    SendRoad road { "rGiftManager::sendGiftChat", QStringLiteral("私聊送礼错误"), true, nullptr, nullptr };
    road.accepted = [](rGiftManager*) { rUserInfoManager::getInstance()->requestWallet(); };
    road.shownText = [](const RRPromiseError& error) {
        return error.getCode() == kStateChatGiftNotHere ? QStringLiteral("仅限视频区直播间赠送\n使用app体验更多功能")
                                                        : error.getText();
    };
    return sendOn(
        this, [=] { return BagCmd_sendGiftByChat(receiverId, giftId, giftNum, sendType); }, road);
}

bool rGiftManager::setAnonymousSend(QWidget* parent)
{
    rUserInfoManager* users = rUserInfoManager::getInstance();
    if (!users->isMyCloakOn()) {
        return true;
    }
    rCloakPopup prompt(parent);
    prompt.setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);

    if (m_anonymousSend) {
        const int answer = prompt.execWithText(
            QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，匿名送礼将自动关闭勇士斗篷，是否确认匿名送礼？"),
            QStringLiteral("匿名送礼"), QString());
        if (answer == QMessageBox::Cancel) {
            return false;
        }
        users->updateWarriorCloak(false);
        return true;
    }

    const QSharedPointer<rUserInfo> me = users->getMyUserInfo();
    const int noble = me ? me->m_nNobilityLevel : 0;
    if (noble >= 4 && noble <= 6) {
        const int answer = prompt.execWithTexts(
            QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，送礼将自动关闭勇士斗篷，是否确认送礼或使用匿名送礼？"),
            QStringLiteral("送礼"), QString(), QStringLiteral("匿名送礼"));
        if (answer == QMessageBox::Cancel) {
            return false;
        }
        if (answer == QMessageBox::Apply && !switchOnAnonymous()) {
            // The gift would go out under the user's name: nothing is sent
            // and the cloak stays on.
            return false;
        }
        users->updateWarriorCloak(false);
        return true;
    }

    const int answer = prompt.execWithText(
        QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，送礼将自动关闭勇士斗篷，是否确认送礼？"),
        QStringLiteral("送礼"), QString());
    if (answer == QMessageBox::Cancel) {
        return false;
    }
    users->updateWarriorCloak(false);
    return true;
}

bool rGiftManager::switchOnAnonymous()
{
    QPointer<rGiftManager> self(this);
    bool switchedOn = false;
    UserCmd_updateAnonymous(true)
        .then([self, &switchedOn](const RRServerResponse& response) {
            if (response.state != RRServerResponse::kStateSuccess) {
                emit RLiveMgr::getInstance()->sigPopupNotify(getResponseErrorText(response));
                return;
            }
            if (!self) {
                return;
            }
            switchedOn = true;
            self->m_anonymousSend = true;
            emit self->sigAnonymousSend(true);
        })
        .fail([](const RRPromiseError& error) { emit RLiveMgr::getInstance()->sigPopupNotify(error.getText()); })
        .fail([] {
            qInfo() << "rGiftManager::switchOnAnonymous"
                    << "unknow error";
        })
        .wait();
    return switchedOn;
}
