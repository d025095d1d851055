/*
 * A plain value with empty strings and zero numbers by default, declared as a metatype so a
 * QVariant can carry it.
 */
#pragma once

#include <QMetaType>
#include <QString>

// One head-stamp broadcast.
struct stHeadStampBroadcast
{
    QString senderId;
    QString senderName;
    QString beStampUserId;
    QString beStampUserName;
    QString stampId;
    QString stampName;
    int stampType = 0;
    int validTime = 0;
    QString headStampId;
    QString headStampName;
};

Q_DECLARE_METATYPE(stHeadStampBroadcast)
