#pragma once

#include <QMetaType>
#include <QString>

// State of a room activity box (rocket box, red-packet rain, red-envelope rain).
struct ActivityInfo
{
    int num = 0;
    qint64 leftTime = 0;
    int overTime = 0;
    int value1 = 0;
    int value2 = 0;
    bool isOpen = false;
    QString boxId;
    QString text1;
    int level = 0;
    QString text2;
    QString pcRainIcon;
    QString animation;
    QString currentRainH5Url;
};

Q_DECLARE_METATYPE(ActivityInfo)
