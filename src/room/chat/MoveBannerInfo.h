#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// One gift broadcast of the moving banner strip.
struct MoveBannerInfo
{
    QString roomId; // room entered on a click; empty: no jump
    int giftCount = 0; // below 1 hides the count
    int groupCount = 0; // shown as "x" and the number when above 1
    int styleType = 0; // -2 fixed blue style, -1 orange-red base colours, else colours by value only
    QString giftImage; // local path of the gift icon
    QString text; // used when texts is empty
    QStringList texts; // the text in pieces, one label each
    int value = 0; // picks the frame colours
};

Q_DECLARE_METATYPE(MoveBannerInfo)
