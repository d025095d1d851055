#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// One row of the big-spender rank. headPath is the local head-picture file
// (":/Room/RoomInfo/smr.png" for an anonymous entry).
struct TyrantRankInfo
{
    int rank = 0;
    QString userId;
    QString userName;
    QString headUrl;
    QString headPath;
    QString roomId;
    int vipLevel = 0;
    int funLevel = 0;
    double rankScore = 0;
    bool isAnonymous = false;
};

Q_DECLARE_METATYPE(TyrantRankInfo)
