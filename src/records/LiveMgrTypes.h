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

// An anchor's or host's request to go on air in a union room or to join one
// as its host. needPwd and jobId are -1 until known.
struct stOpenUnionLive
{
    QString roomId;
    QString unionId; // filled from the room base when empty
    int needPwd = -1; // 1 password-locked, 0 not
    int jobId = -1; // the user's job in the union; jobs 0 to 8 need no password
    bool fromChooser = false; // started by the panel's own union or host chooser
};

// A room change waiting for the current live to close: the entry to replay,
// or the room of a union live or host join to start instead.
struct stPendingEntry
{
    bool pending = false;
    QString anchorId;
    QString roomId;
    QString unionId;
    QString streamUrl;
    bool bCheckFightRoom = false;
    QString unionLiveRoomId;
    QString hostJoinRoomId;
    QString password; // stored as the room password before the replay
};

// The prize of an opened rocket box.
struct RocketBoxOpenInfo
{
    QString giftId;
    int count = 0;
    int worth = 0;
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

// The channel entry answer for one room of a union.
// The anchor's fans-club medal, as the chat panel last loaded it; every public
// chat line the anchor sends carries it.
struct FansMedalInfo
{
    int renderMedal = 0; // icon type
    QString medalLevel; // decimal
    QString medalName;
    QString medalIcon; // absolute URLs
    QString medalBg;
    bool isCustomMedal = false;
    QString customMedalIcon;
};

// One goods entry of the mall list, by goods id; nothing fills the list yet.
struct MallGoodsInfo
{
    QString goodsId;
    QString giftId;
    QString name;
    int price = 0; // diamonds
    int type = 0;
    QString image; // file name of the picture
    int limitType = 0;
    int dailyLimit = 0; // how many may still be bought today
    QString introduction; // rich text
};

struct stChannelDetail
{
    QString roomId;
    QString unionId;
    // 0 not among the union's channels or the check failed, 1 may enter,
    // 2 closed to the user's job, 3 the channel asks for its password.
    int enterState = 0;
    int jobId = -1; // the user's job in the union, -1 when unknown
};

// Who named a gift: one entry of the gift naming list, keyed by giftId.
struct GiftNamingInfo
{
    QString userId;
    QString userName;
    QString giftId;
    QString userHeadUrl;
    QString title;
};

Q_DECLARE_METATYPE(stMicApplyInfo)
Q_DECLARE_METATYPE(stOpenUnionLive)
Q_DECLARE_METATYPE(RocketBoxOpenInfo)
Q_DECLARE_METATYPE(stRecoHot)
Q_DECLARE_METATYPE(stChannelDetail)
