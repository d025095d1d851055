#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One contributor of a PK side.
struct stFightUserInfo
{
    QString userId;
    QString userUrl; // head-image URL
    QString headPath; // local head-image path from the image cache
    QString userName;
    int funLevel = 0;
    int score = 0;
};

// One side (room) of a PK fight.
struct stFightSideData
{
    QString roomId;
    int total = 0;
    bool isChange = false;
    QList<stFightUserInfo> userInfos;
    int killMomentStatus = -1;
    int remainSecondToEnterKillMoment = 0;
    int pkLeadValue = 0;
    int remainSecondToSuccessKill = 0;
    int targetPkValue = 0;
    QString propName;
    int propCountDown = 0;
    QString bufferText;
};

// The PK fight going on in the current room.
struct stLiveRoomFightData
{
    // -1 unknown (request out, failed or dropped), 0 the room has no fight,
    // 1 the record holds the last successful reply.
    int state = -1;
    QString roomId;
    QString inviterId;
    QString inviterName;
    QString inviteeId;
    QString inviteeName;
    int type = -1; // the fight's phase; 5 a running battle, 6 after the battle
    int duration = 0;
    bool isRandom = false;
    QString title;
    QString content;
    QString inquireGift;
    QList<stFightSideData> sides;
    int inviterStreakCount = 0;
    int inviteeStreakCount = 0;
    QString inviterAvatar;
    QString inviteeAvatar;
    int pkKillMomentEnd = 0;
};

Q_DECLARE_METATYPE(stLiveRoomFightData)
