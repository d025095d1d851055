/*
 * Declares a plain value record of one ranked user and lets a QVariant hold it.
 */
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

struct TyrantRankInfo
{
    int rank = 0;
    QString userId;
    QString userName;
    QString headUrl;
    QString headImage;
    QString roomId;
    int vipLevel = 0;
    int funLevel = 0;
    double rankScore = 0;
    bool isAnonymous = false;
};

Q_DECLARE_METATYPE(TyrantRankInfo)
