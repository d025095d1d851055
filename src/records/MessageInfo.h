/*
 * Plain record of one message, with its parameters as a list of texts, declared as a metatype for
 * use in a QVariant.
 */
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

struct MessageInfo
{
    QString id;
    QString receiveId;
    QString senderId;
    QString thirdpartyId;
    bool read = false;
    int status = 0;
    QString msgId;
    QString msgTitle;
    QStringList msgParams;
    qint64 createTime = 0;
    QString viewSenderId;
    int newNum = 0;
};

Q_DECLARE_METATYPE(MessageInfo)
