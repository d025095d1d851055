#pragma once

#include <QMetaType>
#include <QRect>
#include <QString>
#include <QStringList>

// One banner of the scrolling banner strip. A null rectangle keeps the
// strip's default place for that part.
struct ScrollBannerInfo
{
    QString roomId; // room entered on a click; empty: no jump
    QString text; // rich text of the banner
    int avatarType = 0; // 1: avatar is a local file, 2: an image URL; else no avatar
    QString avatar;
    QString bgImageUrl;
    QString flashName;
    QString flashPath;
    QString flashUrl;
    QRect bgRect;
    QRect flashRect;
    QRect textRect;
    QRect avatarRect;
    bool isStyleFrame = false; // text only, in the gradient frame
    double flashScale = 0.5;
    QStringList imageUrls; // pictures the text refers to, fetched before showing
};

Q_DECLARE_METATYPE(ScrollBannerInfo)
