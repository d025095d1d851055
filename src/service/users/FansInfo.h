/*
 * Declares the row that RFansModel stores and returns inside a QVariant, which is why it is a
 * declared metatype.
 */
#pragma once

#include <QMetaType>
#include <QString>

// One fans-group member row.
struct FansInfo
{
    QString userId;
    int spare1 = 0;
    QString nickName;
    QString headUrl;
    QString spare2;
    QString headImage;
    int contribute = 0;
    int buyFansMaxDay = 0;
    bool isWarriorCloak = false;
};

Q_DECLARE_METATYPE(FansInfo)
