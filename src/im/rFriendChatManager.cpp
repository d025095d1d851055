#include "im/rFriendChatManager.h"

#include "rutility/IniSettings.h"

#include <QApplication>
#include <QPointer>

namespace {

const QString kSettingsFile = QStringLiteral("Tqsetting.ini");
const QString kSendKeyGroup = QStringLiteral("SendKey");
const QString kSendKeyKey = QStringLiteral("value");

} // namespace

rFriendChatManager* rFriendChatManager::getInstance()
{
    // A top-level window goes before the application object does.
    static QPointer<rFriendChatManager> instance;
    if (!instance) {
        instance = new rFriendChatManager(nullptr);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, instance.data(), &QObject::deleteLater);
    }
    return instance;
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
