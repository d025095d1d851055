#include "im/chat/rFriendChatManager.h"

#include "rnetwork/RProtoBufMessage.h"
#include "rutility/IniSettings.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/UserDetailCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/InstanceUntilQuit.h"
#include "widgets/LabelToast.h"

#include <QApplication>
#include <QPointer>
#include <QtPromise>

namespace {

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
    m_sendKey = IniSettings(kSettingsFile).value(kSendKeyGroup, kSendKeyKey, 0).toInt();
}

rFriendChatManager::~rFriendChatManager() = default;

void rFriendChatManager::notifyUpdate()
{
    emit sigUpdate();
}

void rFriendChatManager::sltUpdateChatList()
{
    emit sigUpdate();
}

void rFriendChatManager::setSendKey(int sendKey)
{
    m_sendKey = sendKey;
    IniSettings(kSettingsFile).setValue(kSendKeyGroup, kSendKeyKey, sendKey);
}

ChatUserInfo rFriendChatManager::getChatUserInfo(const QString& userId, int sourceType)
{
    if (userId.isEmpty()) {
        return ChatUserInfo();
    }
    const auto cached = m_chatUsers.constFind(userId);
    if (cached == m_chatUsers.constEnd()) {
        requestChatUserInfo(userId, sourceType).fail([] {});
        return ChatUserInfo();
    }
    return *cached;
}

QtPromise::QPromise<void> rFriendChatManager::requestChatUserInfo(const QString& userId, int sourceType)
{
    if (userId.isEmpty()) {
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
    m_toast->move((width() - m_toast->width()) / 2, (height() - m_toast->height()) / 2);
    m_toast->showText(text);
    m_toast->raise();
}
