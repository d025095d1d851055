/*
 * Turns one medal entry of a reply into a record: the fields are copied with defaults for absent
 * ones, then the picture's address and disk path are derived from the id and the table version.
 */
#include "service/users/rrMedalInfo.h"

#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "service/images/RCachePath.h"

QString rrMedalInfo::medalUrl(const QString& id, int tableVersion)
{
    // The version is only the query part: id 7 with version 3 ends in medal_7.png?3, so a new
    // version changes the address but not the path.
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"))
        + QStringLiteral("/app/images/activity/tags/medal_%1.png?%2").arg(id).arg(tableVersion);
}

QString rrMedalInfo::medalImagePath(const QString& id, int tableVersion)
{
    // The id comes from the server: only a plain name becomes part of the file name.
    return QStringLiteral("res/medal/") + QStringLiteral("/%1_%2.png").arg(RCachePath::plainName(id)).arg(tableVersion);
}

rrMedalInfo rrMedalInfo::fromMessage(const RProtoBufMessage& entry, int tableVersion)
{
    rrMedalInfo medal;
    entry.getString(QStringLiteral("id"), medal.id, QString());
    entry.getInt32(QStringLiteral("type"), medal.type, 0);
    entry.getString(QStringLiteral("size"), medal.size, QString());
    entry.getString(QStringLiteral("showUserId"), medal.showUserId, QString());
    entry.getInt32(QStringLiteral("level"), medal.level, 0);
    entry.getString(QStringLiteral("medalDesc"), medal.medalDesc, QString());
    // Both builders use medal.id, so they must run after it is read.
    medal.url = medalUrl(medal.id, tableVersion);
    medal.image = medalImagePath(medal.id, tableVersion);
    return medal;
}
