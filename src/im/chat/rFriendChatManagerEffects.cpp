// The effects the chat manager plays over its chat side: a received gift's
// animation and whole-server banner, a wedding invitation, the official strip.
#include "im/chat/rFriendChatManager.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rnetwork/RProtoBufMessage.h"
#include "room/chat/RScrollAnimation.h"
#include "room/chat/RStateRadioMessage.h"
#include "room/chat/ScrollBannerInfo.h"
#include "room/effects/rWeddingInvitation.h"
#include "room/gift/FlashQueueItem.h"
#include "room/gift/rFlashManager.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/ActivityCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/OutsideText.h"

#include <QFrame>
#include <QPointer>
#include <QtPromise>

namespace {

// Falls back to the id itself, so a banner sentence still names a person whose record the user
// manager does not return.
QString nickNameOrId(const QString& userId)
{
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    return user ? user->getNickName() : userId;
}

} // namespace

// Turns the gift's record into one FlashQueueItem and hands it to m_giftFlash. The item carries
// the animation's address, its local path and its name, each looked up by the same gift id.
bool rFriendChatManager::playGiftAnimation(const QString& giftId)
{
    if (giftId.isEmpty()) {
        return false;
    }
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const RGiftInfo gift = gifts->getGiftInfoById(giftId);
    if (gift.giftKind != 1 && gift.giftKind != 5) {
        return false;
    }
    FlashQueueItem item;
    item.url = gifts->getGiftAnimationUrlById(giftId);
    item.filePath = gifts->getGiftAnimationPathById(giftId);
    item.name = gifts->getGiftAnimationNameById(giftId);
    item.playCount = 1;
    // A full-screen gift takes area 1 and drops its own scale in favour of 1.0. A gift that is not
    // full screen, with a scale of 0.6, is queued with area 0 and scale 0.6.
    item.displayArea = gift.fullScreen ? 1 : 0;
    item.scale = gift.fullScreen ? 1.0f : static_cast<float>(gift.scale);
    m_giftFlash->addFlash(item);
    return true;
}

void rFriendChatManager::showGiftBroadcast(const QString& giftId, const QString& senderId, const QString& receiverId)
{
    if (giftId.isEmpty()) {
        return;
    }
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const RGiftInfo gift = gifts->getGiftInfoById(giftId);
    // Either name is enough to go on; with both empty there is no animation to put on a banner.
    if (gift.bgAndAnimationName.isEmpty() && gift.bgAnimationName.isEmpty()) {
        return;
    }
    ScrollBannerInfo banner;
    // bgAndAnimationName wins when both names are set. In that case bgImageUrl and bgRect keep
    // their defaults; only the other branch supplies a separate background image and its place.
    if (!gift.bgAndAnimationName.isEmpty()) {
        banner.flashName = gift.bgAndAnimationName;
        banner.flashPath = gifts->getGiftBGAndAnimationPathById(giftId);
        banner.flashUrl = gifts->getGiftBGAndAnimationUrlById(giftId);
    } else {
        banner.bgImageUrl = gifts->getGiftBGImageUrlById(giftId);
        banner.flashName = gift.bgAnimationName;
        banner.flashPath = gifts->getGiftBGAnimationPathById(giftId);
        banner.flashUrl = gifts->getGiftBGAnimationUrlById(giftId);
        banner.bgRect = QRect(12, 30, 320, 50);
    }
    // Nicknames are escaped because the banner text is rich text, where a name like "<b>" would be
    // read as markup. The four-argument arg() fills the places in one pass, so a nickname
    // containing "%3" is not replaced by a later value.
    banner.text = QStringLiteral("<font color=#fff>全服广播：%1%2%3%4</font>")
                      .arg(outsidetext::escaped(nickNameOrId(senderId)), gift.senderPhrase,
                          outsidetext::escaped(nickNameOrId(receiverId)), gift.receiverPhrase);
    // The text spans x 80 to 300 and y 45 to 65, which lies within the image rectangle above (12
    // to 332 and 30 to 80). Change the two together.
    banner.textRect = QRect(80, 45, 220, 20);
    banner.flashScale = 0.5;
    m_giftBanner->addBanner(banner);
}

void rFriendChatManager::loadWeddingInvitationEffect(qint64 marryInfoId, const QString& receiverUserId)
{
    // The reply may come after the manager is gone; the guarded pointer is then null and the
    // handler stops before it touches a member.
    QPointer<rFriendChatManager> self(this);
    ActivityCmd_getInvitationCardAnimation(marryInfoId, receiverUserId)
        .then([self, receiverUserId](const RRServerResponse& response) {
            // Throwing inside then() rejects the promise, so a refused reply ends in the first
            // fail handler with the server's text.
            if (response.state != 1) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (!response.message || !self) {
                return;
            }
            const RProtoBufMessage& msg = *response.message;
            QString userName;
            QString userHeadUrl;
            QString anchorName;
            QString anchorHeadUrl;
            QString bgDynamicFlash;
            qint64 marryTime = 0;
            msg.getString(QStringLiteral("userName"), userName);
            msg.getString(QStringLiteral("userHeadUrl"), userHeadUrl);
            msg.getString(QStringLiteral("anchorName"), anchorName);
            msg.getString(QStringLiteral("anchorHeadUrl"), anchorHeadUrl);
            msg.getString(QStringLiteral("bgDynamicFlash"), bgDynamicFlash);
            msg.getInt64(QStringLiteral("marryTime"), marryTime, 0);
            // The receiver is looked up when the reply arrives, not when the request is sent.
            // Unlike in the banner, an unknown receiver gives an empty name and not the id.
            const QSharedPointer<rUserInfo> receiver = rUserInfoManager::getInstance()->getUserInfo(receiverUserId);
            const QString inviteName = receiver ? receiver->getNickName() : QString();
            // The chat frame is the parent and deletes the effect with itself. m_invitation only
            // observes: it follows the newest effect and becomes null when that one is destroyed.
            auto* invitation = new rWeddingInvitation(self->m_frameChat);
            self->m_invitation = invitation;
            invitation->move(185, 100);
            invitation->setInvitationInfo(
                userName, anchorName, userHeadUrl, anchorHeadUrl, bgDynamicFlash, inviteName, marryTime);
            invitation->show();
        })
        .fail([](const RRPromiseError& error) {
            // Only an RRPromiseError is handled here, as the typed argument selects it. Anything
            // else thrown goes on to the untyped handler below.
            emit RLiveMgr::getInstance()->sigPopupNotify(error.getText());
            qInfo() << "loadWeddingInvitationEffect" << error.getText();
        })
        .fail([] {
            // There is no error object to read a text from at this point, hence the fixed wording.
            const QString text = QStringLiteral("getInvitationCardAnimatio错误");
            emit RLiveMgr::getInstance()->sigPopupNotify(text);
            qInfo() << "loadWeddingInvitationEffect" << text;
        });
}

void rFriendChatManager::sltStartOfficialBroadcast(QString officialContent, int officialPlayCount)
{
    m_officialStrip->setMessage(
        QStringLiteral("<font size=4 color=#fff>%1</font>").arg(officialContent), officialPlayCount);
}
