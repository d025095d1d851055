#include "activity/rActivityWebResultManager.h"

#include "rnetwork/RGlobalConfig.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace {

// An animation name becomes part of a cache path: a name that is not a plain
// name (letters, digits, "_" and "-") is replaced by its digest, so that no
// name from outside can point the folder elsewhere.
QString pathSafeName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (plain.match(name).hasMatch()) {
        return name;
    }
    return QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5).toHex());
}

} // namespace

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
    return QStringLiteral("%1/%2_").arg(QStringLiteral("res/flashext"), pathSafeName(name));
}

QString rActivityWebResultManager::getFlashUrl(const QString& name) const
{
    if (name.isEmpty()) {
        return QString();
    }
    return QStringLiteral("%1/app/logo/flash/%2")
        .arg(RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")), name);
}
