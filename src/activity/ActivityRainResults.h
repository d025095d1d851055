// The result records of the two kinds of rain, as the activity hub reads them
// from the server and its result popups show them.
#pragma once

#include <QString>

// The result of a red-envelope rain.
struct HongBaoRainResultInfo
{
    QString hongbaoId;
    int level = 0;
    QString image; // absolute address of the prize picture
    QString text;
    QString userName;
    QString anchorName;
    QString userId;
    QString anchorId;
};

// The award of an activity rain, with the skin of its popup.
struct RainAwardInfo
{
    QString rainId;
    QString awardId;
    QString awardImage;
    QString awardName;
    QString awardTime;
    bool sendThanksMsg = false;
    QString userId;
    QString userName;
    QString anchorId;
    QString anchorName;
    QString turnOffIcon;
    QString successBg;
    QString buttonIcon;
    QString awardFontColor;
    QString rankFontColor;
    QString userNameColor;
};

// The award popup of an activity rain knows the record under this name.
using ActivityRainAwardInfo = RainAwardInfo;
