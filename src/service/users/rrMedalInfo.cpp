#include "service/users/rrMedalInfo.h"

#include "rnetwork/RGlobalConfig.h"
#include "service/images/RCachePath.h"

QString rrMedalInfo::medalUrl(const QString& id, int tableVersion)
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"))
           + QStringLiteral("/app/images/activity/tags/medal_%1.png?%2").arg(id).arg(tableVersion);
}

QString rrMedalInfo::medalImagePath(const QString& id, int tableVersion)
{
    // The id comes from the server: only a plain name becomes part of the file name.
    return QStringLiteral("res/medal/") + QStringLiteral("/%1_%2.png").arg(RCachePath::plainName(id)).arg(tableVersion);
}
