#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// Small records carried by the live manager's signals and members.

// One entry of the joined room's mic list.
struct stMicApplyInfo
{
    QString userId;
    int status = 0;
    int micType = 0;
    int micTime = 0;
    bool anchorForbidMic = false;
};
// The same row under the name the connect-mic views use.
using stMicInfo = stMicApplyInfo;

// An anchor's or host's request to open or join a union live.
struct stOpenUnionLive
{
    QString roomId;
    QString unionId;
    QString anchorId;
    QString nickName;
};

// The result of opening the rocket box.
struct RocketBoxOpenInfo
{
    QString giftId;
    int giftNum = 0;
    QString text;
};

// A recommended hot search word.
struct stRecoHot
{
    QString id;
    QString name;
};

// A fans club (the queried anchor's or the own).
struct stFansGroupInfo
{
    QString name;
    qint64 memberCount = 0;
    QString anchorId;
    qint64 ownExpiry = 0;
};

// One channel of the anchor.
struct stChannelDetail
{
    QString channelId;
    QString channelName;
};

Q_DECLARE_METATYPE(stMicApplyInfo)
Q_DECLARE_METATYPE(stOpenUnionLive)
Q_DECLARE_METATYPE(RocketBoxOpenInfo)
Q_DECLARE_METATYPE(stRecoHot)
