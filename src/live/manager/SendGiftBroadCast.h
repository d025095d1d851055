/*
 * Declares a plain value record of a gift sent from one user to another, with zero, false or empty
 * defaults, and registers it as a metatype so that a QVariant can hold it.
 */
#pragma once

#include <QMetaType>
#include <QString>

// One gift broadcast of the room.
struct SendGiftBroadCast
{
    qint32 type = 0;
    QString roomId;
    QString giftId;
    qint32 giftNum = 0;
    qint32 groupNum = 0;
    bool sendAllMic = false;
    qint32 totalGiftDiamond = 0;
    qint32 income = 0;
    QString fromUserId;
    QString fromNickName;
    qint32 fromFunlevel = 0;
    qint32 fromLiveLevel = 0;
    qint32 fromUserVipLv = 0;
    QString toUserId;
    QString toNickName;
    qint32 toFunlevel = 0;
    qint32 toLiveLevel = 0;
    qint32 toUserVipLv = 0;
    QString luckyGiftId;
    qint32 spGiftType = 0;
    bool isWarriorCloak = false;
    QString bubbleName;
    QString msgTemplate;
    QString loveTemplateId;
    qint64 sendTime = 0;
};

// The macro needs the complete type at global scope.
Q_DECLARE_METATYPE(SendGiftBroadCast)
