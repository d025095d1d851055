// One PK fight running between two rooms: the inviting anchor (left) and the
// invited one (right).
#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

struct stFightRoomInfo
{
    QString inviterRoomId;
    QString inviterId;
    QString inviterName;
    QString inviterAvatar;
    qint32 inviterMonthLevel = 0;
    QString inviteeRoomId;
    QString inviteeId;
    QString inviteeName;
    QString inviteeAvatar;
    qint32 inviteeMonthLevel = 0;

    // Both sides are known.
    bool isValid() const { return !inviterId.isEmpty() && !inviteeId.isEmpty(); }
};

Q_DECLARE_METATYPE(stFightRoomInfo)
Q_DECLARE_METATYPE(QVector<stFightRoomInfo>)
