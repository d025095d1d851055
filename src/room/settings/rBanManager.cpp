#include "room/settings/rBanManager.h"

#include <QDebug>

rBanManager::rBanManager(QObject* parent)
    : QObject(parent)
{ }

rBanManager* rBanManager::getInstance()
{
    static rBanManager instance;
    return &instance;
}

void rBanManager::setMaskBan(const QString& userId, int maskTime)
{
    qInfo() << "set mask ban" << userId << maskTime;
    if (!userId.isEmpty()) {
        emit sigMaskBanInfo(userId, maskTime);
    }
}
