#pragma once

#include <QMetaType>
#include <QString>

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
