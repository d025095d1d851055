#include "room/gift/rGiftManager.h"

rGiftManager::rGiftManager(QObject* parent)
    : QObject(parent)
{
}

rGiftManager* rGiftManager::getInstance()
{
    static rGiftManager instance;
    return &instance;
}

void rGiftManager::setAnonymousState(bool status)
{
    m_anonymousSend = status;
    emit sigAnonymousSend(status);
}

bool rGiftManager::isSendIntervalPassed() const
{
    if (m_lastSendTime.isNull()) {
        return true;
    }
    return m_lastSendTime.secsTo(QTime::currentTime()) > kSendIntervalSeconds;
}
