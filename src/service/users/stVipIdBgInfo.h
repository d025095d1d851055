#pragma once

#include <QString>

// The background drawn behind a user's id in chat. config holds a JSON object
// with "sBg", "mBg", "lBg" (pictures), "sBgWid", "mBgWid", "lBgWid" (widths)
// and "fontColor"; the size class follows the length of the shown id.
struct stVipIdBgInfo
{
    QString bgId;
    qint64 overTime = 0;
    QString config;

    bool isValid() const;
    QString getBgImageUrl(const QString& displayId) const;
    int getBgWidth(const QString& displayId) const;
    QString getFontColor() const;
};
