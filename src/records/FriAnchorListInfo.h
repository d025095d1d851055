/*
 * Plain record of one anchor row, which RFriAnchorListModel hands out inside a QVariant.
 */
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

struct FriAnchorListInfo
{
    QString userId;
    QString nickName;
    int spare1 = 0;
    int spare2 = 0;
    QString spare3;
    QString headImage;
};

Q_DECLARE_METATYPE(FriAnchorListInfo)
