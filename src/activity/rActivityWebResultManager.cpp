#include "activity/rActivityWebResultManager.h"

#include "rnetwork/RGlobalConfig.h"
#include "service/images/RCachePath.h"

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
