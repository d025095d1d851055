/*
 * Plain record of one anchor, declared as a metatype so that a QVariant can carry it.
 */
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

struct AnchorListInfo
{
    QString userId;
    QString nickName;
    int spare = 0;
    QString thirdIconUrl;
    QString headImage;
    int funLevel = 0;
    int anchorLevel = 0;
};

Q_DECLARE_METATYPE(AnchorListInfo)
