#include "activity/rActivityWebResultManager.h"

#include "rnetwork/RGlobalConfig.h"
#include "service/images/RCachePath.h"

#include <QDebug>

rActivityWebResultManager::rActivityWebResultManager(QObject* parent) : QObject(parent)
{
}

rActivityWebResultManager::~rActivityWebResultManager() = default;

rActivityWebResultManager* rActivityWebResultManager::getInstance()
{
    static rActivityWebResultManager instance;
    return &instance;
}

QString rActivityWebResultManager::getFlashCachePath(const QString& name) const
{
    if (name.isEmpty()) {
        return QString();
    }
    // The name becomes part of a cache path: only a plain name is used as it is.
    return QStringLiteral("%1/%2_").arg(QStringLiteral("res/flashext"), RCachePath::plainName(name));
}

QString rActivityWebResultManager::getFlashUrl(const QString& name) const
{
    if (name.isEmpty()) {
        return QString();
    }
    return QStringLiteral("%1/app/logo/flash/%2")
        .arg(RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")), name);
}

void rActivityWebResultManager::setEverCharge(int level)
{
    if (level == 1) {
        m_everChargeInfo.bEverCharge = true;
        m_everChargeLevel = m_everChargeInfo.bEverCharge98 ? 0 : 2;
    } else if (level == 2) {
        m_everChargeInfo.bEverCharge98 = true;
        m_everChargeLevel = m_everChargeInfo.bEverCharge ? 0 : 1;
    }
    emit sigEverChargeChange();
}

void rActivityWebResultManager::addHeartbeatSignalsInfo(const HeartbeatSignalInfo& info)
{
    const QString& id = info.uniqueId;
    if (m_closedHeartBeatIds.contains(id)) {
        qInfo() << "addHeartbeatSignalsInfo : " << "111";
        if (info.clickNum != 0) {
            return;
        }
        m_closedHeartBeatIds.removeOne(id);
    }
    qInfo() << "addHeartbeatSignalsInfo : " << "222";
    if (!m_heartBeatQueue.contains(id)) {
        m_heartBeatQueue.append(id);
    }
    qInfo() << "addHeartbeatSignalsInfo : " << "333";
    m_heartBeatInfoMap.insert(id, info);
}

void rActivityWebResultManager::sltRemoveHeartBeatByUniqueId(QString uniqueId)
{
    m_heartBeatInfoMap.remove(uniqueId);
    m_heartBeatQueue.removeOne(uniqueId);
    if (!m_closedHeartBeatIds.contains(uniqueId)) {
        m_closedHeartBeatIds.append(uniqueId);
    }
}
