#pragma once

#include <QMetaType>
#include <QString>

// One winner of an activity rain.
struct ActivityRainRankInfo
{
    QString userId;
    QString nickName;
    QString awardId;
    QString awardImage;
    QString awardName;
    QString awardTime; // how many of the prize
    QString headPath; // cached head image, empty when none
};
Q_DECLARE_METATYPE(ActivityRainRankInfo)
