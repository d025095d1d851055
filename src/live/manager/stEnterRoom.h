#pragma once

#include <QMetaType>
#include <QString>

// The outcome of a room entry.
struct stEnterRoom
{
    QString roomId;
    QString unionId; // the channel id; empty for an anchor's own room
    QString videoUrl;
    int status = 0;
};

Q_DECLARE_METATYPE(stEnterRoom)
