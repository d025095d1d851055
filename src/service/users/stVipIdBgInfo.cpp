/*
 * Works out the picture, width and text colour behind a shown id by parsing the JSON in config on
 * each call, so a changed config takes effect at once. The id's length gives a size class, which
 * indexes the key tables for picture and width.
 */
#include "service/users/stVipIdBgInfo.h"

#include "rnetwork/RGlobalConfig.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject parse(const QString& config)
{
    // Malformed JSON, or JSON whose top level is not an object, gives an empty object, so lookups
    // find nothing.
    return QJsonDocument::fromJson(config.toUtf8()).object();
}

// 0 for up to 4 characters, 1 for 5 to 7, 2 for 8 or more.
int sizeClass(const QString& displayId)
{
    if (displayId.size() <= 4) {
        return 0;
    }
    return displayId.size() <= 7 ? 1 : 2;
}

} // namespace

bool stVipIdBgInfo::isValid() const
{
    return !config.isEmpty() && overTime > 0;
}

QString stVipIdBgInfo::getBgImageUrl(const QString& displayId) const
{
    if (config.isEmpty()) {
        return QString();
    }
    static const char* const keys[] = { "sBg", "mBg", "lBg" };
    const QString value = parse(config).value(QLatin1String(keys[sizeClass(displayId)])).toString();
    if (value.isEmpty()) {
        return QString();
    }
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")) + value;
}

int stVipIdBgInfo::getBgWidth(const QString& displayId) const
{
    if (config.isEmpty()) {
        return 0;
    }
    static const char* const keys[] = { "sBgWid", "mBgWid", "lBgWid" };
    static const int defaults[] = { 50, 69, 86 };
    const int cls = sizeClass(displayId);
    const int width = parse(config).value(QLatin1String(keys[cls])).toInt();
    // A missing, non-numeric or zero width takes the class default: a 6-character id without
    // "mBgWid" gets 69.
    return width == 0 ? defaults[cls] : width;
}

QString stVipIdBgInfo::getFontColor() const
{
    if (config.isEmpty()) {
        return QString();
    }
    return parse(config).value(QStringLiteral("fontColor")).toString();
}
