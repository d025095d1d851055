#pragma once

#include <QMetaType>
#include <QString>

// A room chat line that starts with a marker carries a prank instead of
// words: the menu's marker is followed by the anchor's user id, an item's by
// the item.
inline const QString kPrankMenuMarker = QStringLiteral("[/////整蛊菜单/////]===");
inline const QString kPrankItemMarker = QStringLiteral("[/////整蛊消息/////]==*==");

// One item of an anchor's prank menu: a text the anchor performs when a
// viewer pays the gift the given number of times.
struct NewPrankInfo
{
    QString id; // empty for an item the server has not stored yet
    QString prankContent;
    QString giftId;
    int giftNum = 0;
    int recommend = 0;
    int giftValid = 1; // 0 once the gift is no longer offered
    qint64 diamond = 0;

    bool operator==(const NewPrankInfo& other) const
    {
        return id == other.id && prankContent == other.prankContent && giftId == other.giftId
            && giftNum == other.giftNum && recommend == other.recommend && giftValid == other.giftValid
            && diamond == other.diamond;
    }
    bool operator!=(const NewPrankInfo& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(NewPrankInfo)
