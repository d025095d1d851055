#pragma once

#include <QMetaType>
#include <QString>

// One heartbeat-signal task of a user for an anchor, as its broadcast gives it.
struct HeartbeatSignalInfo
{
    QString uniqueId;
    qint32 clickNum = 0;
    QString anchorHeadUrl;
    QString userHeadUrl;
    QString anchorNickName;
    QString userNickName;
    qint64 finishTaskClickTimes = 0;
    qint32 remainSecond = 0;
    bool anchorShowEffect = false;
    qint64 receiveTime = 0; // seconds since the epoch when the broadcast was handled
};

Q_DECLARE_METATYPE(HeartbeatSignalInfo)
