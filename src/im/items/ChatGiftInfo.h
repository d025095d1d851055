// A gift carried by a private message (a gift card or a wedding invitation):
// what the server needs to tell whether it was collected, and to collect it.
#pragma once

#include <QMetaType>
#include <QString>

struct ChatGiftInfo
{
    QString msgId; // the IM message's unique number in decimal; the key of the gift's state
    QString senderId; // who sent the message
    QString orderId; // the gift order; empty for a wedding invitation
    QString receiveId; // who receives the gift
    QString receiveNickName; // as the card names the receiver; may be empty
    QString giftId;
    QString giftName; // as the card names the gift; may be empty
    int giftNum = 0; // 1 for a wedding invitation
    QString roomId; // the group id of a group conversation, else empty
    qint64 msgTime = 0; // the message's time in seconds since the epoch
};

Q_DECLARE_METATYPE(ChatGiftInfo)
