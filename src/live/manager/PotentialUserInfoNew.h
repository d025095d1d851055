/*
 * Carries a potential-user row that also has a message, a type and a tab type.
 */
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

struct PotentialUserInfoNew
{
    QString userId; // "none" in the placeholder row
    QString nickName;
    QString headUrl;
    QString potentialMsg;
    int type = 0;
    int tabType = 0;
    QString headImage;
};

Q_DECLARE_METATYPE(PotentialUserInfoNew)
