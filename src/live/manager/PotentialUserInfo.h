/*
 * Carries one potential-user row by value, in a form a QVariant can hold.
 */
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

struct PotentialUserInfo
{
    QString userId; // "none" in the placeholder row
    QString nickName;
    QString headImage;
    qint64 rechargeTime = 0;
    int money = 0;
    int spare = 0;
    QString headUrl;
};

Q_DECLARE_METATYPE(PotentialUserInfo)
