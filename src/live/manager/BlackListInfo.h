/*
 * Carries one blacklist entry by value; the metatype declaration at the end lets a QVariant hold
 * it.
 */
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
    QString headImage;
    qint64 receivedAt = 0;
    qint64 operationTime = 0;
};

Q_DECLARE_METATYPE(BlackListInfo)
