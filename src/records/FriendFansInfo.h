/*
 * Plain record of one user with picture, level and profile values, declared as a metatype for use
 * in a QVariant.
 */
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

struct FriendFansInfo
{
    QString userId;
    QString nickName;
    int headState = 0;
    QString headUrl;
    QString headImage;
    QString headFrameId;
    QString slogan;
    int funLevel = 0;
    qint64 vip = 0;
    int sex = 0;
    int age = 0;
    QString id;
};

Q_DECLARE_METATYPE(FriendFansInfo)
