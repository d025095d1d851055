/*
 * Holds one anchor's grade figures in a union live, declared as a metatype so that a model can
 * hand it out in a QVariant.
 */
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

struct UnionGradeInfo
{
    QString userId;
    int receivedMoney = 0;
    int requireMoney = 0;
    int level = 0;
    bool isCurrentAnchor = false;
    QString nickName;
    QString headUrl;
    int funlevel = 0;
    int livelevel = 0;
    QString headImage;
};

Q_DECLARE_METATYPE(UnionGradeInfo)
