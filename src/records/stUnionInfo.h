#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// One channel room of a union.
struct stUnionRoom
{
    QString roomId;
    QString roomName;
    bool needPwd = false;
};

// One union of the manager's union list, with its channel rooms.
struct stUnionInfo
{
    QString unionId;
    QString unionName;
    int tag = 0;
    bool isMember = false;
    QVector<stUnionRoom> rooms;
    int jobId = -1; // the user's job in the union, -1 when unknown
};

Q_DECLARE_METATYPE(stUnionInfo)
