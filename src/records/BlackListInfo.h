#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

struct BlackListInfo
{
    QString userId;
    QString userName;
    QString operateName;
    QString kickTime;
    QString leftTime;
    QString userImg;
    QString headPath;
    qint64 receiveTime = 0; // local milliseconds when the row was read
    qint64 operationTime = 0;
};

Q_DECLARE_METATYPE(BlackListInfo)
