#pragma once

#include <QString>

// One winner of a red-envelope rain.
struct RainResultInfo
{
    QString userId;
    QString headImage;
    QString nickName;
    int gotNum = 0;
};
