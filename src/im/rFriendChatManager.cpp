/*
 * Keeps what the private chat window shares: a cache of chat users' details, the stored send key,
 * a centred toast, and the gift and wedding effects drawn over the window. Details are fetched on
 * a cache miss and kept in m_chatUsers, so a first getChatUserInfo returns a default record and a
 * later one the fetched record. The toast, the gift flash layer and the gift banner are children
 * created on first use, then placed and raised again at each call. Server replies reach the
 * manager through a QPointer, since they can arrive after it is destroyed.
 */
#include "im/rFriendChatManager.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rnetwork/RProtoBufMessage.h"
#include "room/chat/RScrollAnimation.h"
#include "room/effects/rWeddingInvitation.h"
#include "room/gift/rFlashManager.h"
#include "rutility/IniSettings.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/ActivityCmd.h"
#include "service/requests/UserDetailCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/InstanceUntilQuit.h"
#include "widgets/LabelToast.h"

#include <QApplication>
#include <QPointer>
#include <QtPromise>

namespace {

// The constructor reads this group and key and setSendKey writes them; renaming either one loses
// the choice already stored.
const QString kSettingsFile = QStringLiteral("Tqsetting.ini");
const QString kSendKeyGroup = QStringLiteral("SendKey");
const QString kSendKeyKey = QStringLiteral("value");

const int kToastWidth = 250;
const int kToastHeight = 50;

// Every field the details reply may carry; a missing field gets the reader's
// default (the flags other than the potential-user flag default to set).
ChatUserInfo readChatUserInfo(const RProtoBufMessage& msg)
{
    ChatUserInfo info;
    msg.getInt32(QStringLiteral("friendStatus"), info.friendStatus, 0);
    msg.getBool(QStringLiteral("isBlackList"), info.isBlackList, true);
    msg.getBool(QStringLiteral("isCancellation"), info.isCancellation, true);
    msg.getInt32(QStringLiteral("vipLv"), info.vipLv, 0);
    msg.getBool(QStringLiteral("liveFocus"), info.liveFocus, true);
    msg.getString(QStringLiteral("headUrl"), info.headUrl);
    msg.getString(QStringLiteral("nickName"), info.nickName);
    msg.getInt32(QStringLiteral("nobleId"), info.nobleId, 0);
    msg.getInt64(QStringLiteral("miaiCPOverTime"), info.miaiCPOverTime, 0);
    msg.getString(QStringLiteral("friendRemark"), info.friendRemark);
    msg.getString(QStringLiteral("userId"), info.userId);
    msg.getInt32(QStringLiteral("sex"), info.sex, 0);
    msg.getInt64(QStringLiteral("intimateTime"), info.intimateTime, 0);
    msg.getInt32(QStringLiteral("age"), info.age, 0);
    msg.getString(QStringLiteral("background"), info.background);
    msg.getInt32(QStringLiteral("vipType"), info.vipType, 0);
    msg.getBool(QStringLiteral("isPotentialUser"), info.isPotentialUser, false);
    msg.getString(QStringLiteral("heartBeatIcon"), info.heartBeatIcon);
    msg.getInt32(QStringLiteral("heartBeatLevel"), info.heartBeatLevel, 0);
    return info;
}

} // namespace

rFriendChatManager* rFriendChatManager::getInstance()
{
    static QPointer<rFriendChatManager> instance;
    return instanceUntilQuit(instance, [] { return new rFriendChatManager(nullptr); });
}

rFriendChatManager::rFriendChatManager(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rFriendChatManager"));
    setWindowTitle(QStringLiteral("聊天"));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // An absent entry gives 0, and so does a stored text that is not a number, because toInt
    // returns 0 on failure.
    m_sendKey = IniSettings(kSettingsFile).value(kSendKeyGroup, kSendKeyKey, 0).toInt();
}

rFriendChatManager::~rFriendChatManager() = default;

void rFriendChatManager::notifyUpdate()
{
    emit sigUpdate();
}

// Slot form of notifyUpdate: both end in the same sigUpdate, so listeners cannot tell which one
// was used.
void rFriendChatManager::sltUpdateChatList()
{
    emit sigUpdate();
}

void rFriendChatManager::setSendKey(int sendKey)
{
    m_sendKey = sendKey;
    IniSettings(kSettingsFile).setValue(kSendKeyGroup, kSendKeyKey, sendKey);
}

// Answers at once from the cache. On a miss it starts a request and returns a default record; the
// reply only fills the cache and no signal is emitted, so the caller has to ask again later or
// chain on requestChatUserInfo instead. Calls made before the reply arrives each start a request
// of their own.
ChatUserInfo rFriendChatManager::getChatUserInfo(const QString& userId, int sourceType)
{
    if (userId.isEmpty()) {
        return ChatUserInfo();
    }
    const auto cached = m_chatUsers.constFind(userId);
    if (cached == m_chatUsers.constEnd()) {
        // The empty handler drops a failure. Nothing was cached then, so the next call for this id
        // asks again.
        requestChatUserInfo(userId, sourceType).fail([] {});
        return ChatUserInfo();
    }
    return *cached;
}

// Asks the server even when a record is cached, and replaces that record. The promise resolves
// after the record is stored, and is rejected with RRPromiseError when the state is not 1 or the
// reply has no message.
QtPromise::QPromise<void> rFriendChatManager::requestChatUserInfo(const QString& userId, int sourceType)
{
    if (userId.isEmpty()) {
        // This promise is never settled: for an empty id neither a then nor a fail handler runs.
        return QtPromise::QPromise<void>([](const QtPromise::QPromiseResolve<void>&) {});
    }
    QPointer<rFriendChatManager> self(this);
    return UserDetailCmd_getChatUserInfo(userId, sourceType).then([self](const RRServerResponse& response) {
        if (response.state != 1) {
            throw RRPromiseError(getResponseErrorText(response), response.state);
        }
        if (!response.message) {
            throw RRPromiseError(
                QStringLiteral("UserDetailCmd_getChatUserInfo为空，status = %1!").arg(response.state), response.state);
        }
        const ChatUserInfo info = readChatUserInfo(*response.message);
        // The record is filed under the id in the reply, not under the argument. If the manager is
        // gone, the promise still resolves but nothing is stored.
        if (self) {
            self->m_chatUsers.insert(info.userId, info);
        }
    });
}

void rFriendChatManager::showToast(const QString& text)
{
    if (!m_toast) {
        m_toast = new LabelToast(this);
        m_toast->setObjectName(QStringLiteral("toast"));
        m_toast->setStyleSheet(QStringLiteral(
            "color:white;background-color: rgba(0, 0, 0, 70%);border-radius:8px;font: 14px Microsoft YaHei;"));
        m_toast->resize(kToastWidth, kToastHeight);
    }
    // Worked out on each call because the window's size may have changed: in a window of 850 by
    // 650 the 250 by 50 toast goes to (300, 300).
    m_toast->move((width() - m_toast->width()) / 2, (height() - m_toast->height()) / 2);
    m_toast->showText(text);
    m_toast->raise();
}

namespace {

// Gives an empty string when the user manager returns no record. The banner then falls back to the
// id, while the invitation passes the empty name on.
QString cachedNickName(const QString& userId)
{
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    return user ? user->getNickName() : QString();
}

} // namespace

// Null until playGiftAnimation has accepted its first gift.
rFlashManager* rFriendChatManager::giftFlashQueue() const
{
    return m_giftFlash;
}

RScrollAnimation* rFriendChatManager::giftBanner() const
{
    return m_giftBanner;
}

rWeddingInvitation* rFriendChatManager::lastWeddingInvitation() const
{
    return m_weddingInvitation;
}

// Returns true once the item is handed to the queue, which says nothing about it having played. An
// empty id or a giftKind other than 1 and 5 gives false, and the layer is not created.
bool rFriendChatManager::playGiftAnimation(const QString& giftId)
{
    if (giftId.isEmpty()) {
        return false;
    }
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const RGiftInfo info = gifts->getGiftInfoById(giftId);
    if (info.giftKind != 1 && info.giftKind != 5) {
        return false;
    }
    FlashQueueItem item;
    item.url = gifts->getGiftAnimationUrlById(giftId);
    item.filePath = gifts->getGiftAnimationPathById(giftId);
    item.name = gifts->getGiftAnimationNameById(giftId);
    item.playCount = 1;
    item.displayArea = 0;
    item.scale = static_cast<float>(info.scale);
    // A full-screen gift ignores its own scale: with info.scale at 0.5 it is queued with area 1
    // and scale 1.0, where another gift keeps area 0 and 0.5.
    if (info.fullScreen) {
        item.displayArea = 1;
        item.scale = 1.0f;
    }
    if (!m_giftFlash) {
        m_giftFlash = new rFlashManager(this);
        m_giftFlash->setObjectName(QStringLiteral("giftFlash"));
        // The layer covers the whole window, so without this it would take the clicks meant for
        // the widgets beneath it.
        m_giftFlash->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Set again for each gift, as nothing here resizes the layer along with the window.
    m_giftFlash->setGeometry(rect());
    m_giftFlash->raise();
    m_giftFlash->addFlash(item);
    return true;
}

// Chooses between two sets of art: a combined animation if the gift names one, otherwise a
// background image with a separate animation. A gift with neither name shows no banner.
void rFriendChatManager::showGiftBroadcast(const QString& giftId, const QString& senderId, const QString& receiverId)
{
    if (giftId.isEmpty()) {
        return;
    }
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const RGiftInfo info = gifts->getGiftInfoById(giftId);
    if (info.bgAndAnimationName.isEmpty() && info.bgAnimationName.isEmpty()) {
        return;
    }
    ScrollBannerInfo banner;
    if (!info.bgAndAnimationName.isEmpty()) {
        banner.flashName = info.bgAndAnimationName;
        banner.flashPath = gifts->getGiftBGAndAnimationPathById(giftId);
        banner.flashUrl = gifts->getGiftBGAndAnimationUrlById(giftId);
    } else {
        banner.bgImageUrl = gifts->getGiftBGImageUrlById(giftId);
        banner.flashName = info.bgAnimationName;
        banner.flashPath = gifts->getGiftBGAnimationPathById(giftId);
        banner.flashUrl = gifts->getGiftBGAnimationUrlById(giftId);
        banner.bgRect = QRect(12, 30, 320, 50);
    }
    QString senderName = cachedNickName(senderId);
    if (senderName.isEmpty()) {
        senderName = senderId;
    }
    QString receiverName = cachedNickName(receiverId);
    if (receiverName.isEmpty()) {
        receiverName = receiverId;
    }
    // Users' names go into the banner's rich text: escaped, so they stay names.
    banner.text
        = QStringLiteral("<font color=#fff>全服广播：%1%2%3%4</font>")
              .arg(senderName.toHtmlEscaped(), info.senderPhrase, receiverName.toHtmlEscaped(), info.receiverPhrase);
    // Lies inside the background rectangle used above: x 80 to 300 within 12 to 332, y 45 to 65
    // within 30 to 80.
    banner.textRect = QRect(80, 45, 220, 20);
    banner.flashScale = 0.5;
    if (!m_giftBanner) {
        m_giftBanner = new RScrollAnimation(this);
        m_giftBanner->setObjectName(QStringLiteral("giftBanner"));
    }
    // Sits 30 pixels right of centre at the top edge: a 400 wide banner in an 800 wide window
    // starts at x 230.
    m_giftBanner->move((width() - m_giftBanner->width()) / 2 + 30, 0);
    m_giftBanner->raise();
    m_giftBanner->addBanner(banner);
}

// Each successful reply creates a further invitation and makes it the one lastWeddingInvitation
// returns. A reply with state 1 but no message ends quietly, without a notice.
void rFriendChatManager::loadWeddingInvitationEffect(qint64 marryInfoId, const QString& receiverUserId)
{
    QPointer<rFriendChatManager> self(this);
    ActivityCmd_getInvitationCardAnimation(marryInfoId, receiverUserId)
        .then([self, receiverUserId](const RRServerResponse& response) {
            if (response.state != 1) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (!response.message || !self) {
                return;
            }
            const RProtoBufMessage& msg = *response.message;
            const auto text = [&msg](const char* name) {
                QString value;
                msg.getString(QLatin1String(name), value);
                return value;
            };
            qint64 marryTime = 0;
            msg.getInt64(QStringLiteral("marryTime"), marryTime, 0);
            auto* invitation = new rWeddingInvitation(self);
            self->m_weddingInvitation = invitation;
            invitation->move(185, 100);
            invitation->setInvitationInfo(text("userName"), text("anchorName"), text("userHeadUrl"),
                text("anchorHeadUrl"), text("bgDynamicFlash"), cachedNickName(receiverUserId), marryTime);
            // A child created after its parent became visible stays hidden until it is shown
            // itself.
            invitation->show();
        })
        .fail([](const RRPromiseError& error) {
            // Takes only RRPromiseError, which carries a text to show; other exceptions pass on to
            // the next handler with its fixed text.
            emit RLiveMgr::getInstance()->sigPopupNotify(error.getText());
            qInfo().noquote() << "loadWeddingInvitationEffect" << error.getText();
        })
        .fail([] {
            const QString text = QStringLiteral("getInvitationCardAnimatio错误");
            emit RLiveMgr::getInstance()->sigPopupNotify(text);
            qInfo().noquote() << "loadWeddingInvitationEffect" << text;
        });
}
