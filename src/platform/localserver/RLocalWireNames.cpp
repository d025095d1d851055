#include "localserver/RLocalWireNames.h"

#include <QHash>
#include <QUrl>

namespace localwire {

namespace {

using Fields = QSet<QString>;

// The fields of a user record the client decodes wherever a reply fills one.
Fields userRecord()
{
    return { QStringLiteral("nickName"), QStringLiteral("friendRemark"), QStringLiteral("slogan"),
        QStringLiteral("stampNickName") };
}

// Per push or command: the fields the client reads through its decoding.
const QHash<QString, Fields>& table()
{
    static const QHash<QString, Fields> fields {
        // pushes
        { QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast"),
            { QStringLiteral("fromNickName"), QStringLiteral("toNickName") } },
        { QStringLiteral("RoomResult.EnterRoomBroadcast"), { QStringLiteral("nickName") } },
        { QStringLiteral("RankResult.LiveRoomTotalTyrantBroadcast"), { QStringLiteral("nickName") } },
        { QStringLiteral("LiveResult.LiveScreenBroadcast"), { QStringLiteral("nickName") } },
        { QStringLiteral("NobleResult.NobleBroadcastResult"), { QStringLiteral("nickName") } },
        { QStringLiteral("LiveResult.UserGuardBroadcast"),
            { QStringLiteral("useName"), QStringLiteral("anchorName") } },
        { QStringLiteral("UserResult.stampBroadcast"), { QStringLiteral("nickName"), QStringLiteral("sendNickName") } },
        { QStringLiteral("ActivityResult.OpenBoxResult"), { QStringLiteral("nickName") } },
        { QStringLiteral("LiveResult.FightSpecialBroadcast"),
            { QStringLiteral("userName"), QStringLiteral("secondName"), QStringLiteral("thirdName") } },
        { QStringLiteral("LiveResult.InviteActionBroadcast"),
            { QStringLiteral("inviterName"), QStringLiteral("inviteeName") } },
        { QStringLiteral("LiveResult.FightRankInfo"), { QStringLiteral("userName") } },
        { QStringLiteral("LiveResult.FightWinInfoBroadcast"), { QStringLiteral("userName") } },
        { QStringLiteral("ActivityResult.ActivityAwardNotifyBroadcast"), { QStringLiteral("userName") } },
        { QStringLiteral("BroadcastResult.CommonBroadCast"), { QStringLiteral("nickName"), QStringLiteral("param") } },
        { QStringLiteral("ActivityResult.HornBroadcast"), { QStringLiteral("content") } },
        { QStringLiteral("ActivityResult.AnnualCeremonyHornVo"), { QStringLiteral("content") } },
        { QStringLiteral("UserResult.stampNewBroadcast"),
            { QStringLiteral("nickName"), QStringLiteral("sendNickName") } },
        { QStringLiteral("UserResult.ChangeUserFriendStatus"), { QStringLiteral("nickName") } },
        // replies
        { QStringLiteral("MyCmd.getUserDetail"), userRecord() },
        { QStringLiteral("MyCmd.getUserOptList"), userRecord() },
        { QStringLiteral("FriendCmd.getFriendPageList"), { QStringLiteral("remark") } },
        { QStringLiteral("FriendCmd.getCloseFriendPageList"), { QStringLiteral("remark") } },
        { QStringLiteral("LiveRoomCmd.getLiveFriendList"), { QStringLiteral("nickName"), QStringLiteral("slogan") } },
        { QStringLiteral("HongBaoRainCmd.getHongBaoRainResultInfo"),
            { QStringLiteral("userName"), QStringLiteral("anchorName") } },
        { QStringLiteral("HongBaoRainCmd.getHongBaoRainRank"), { QStringLiteral("nickName") } },
        // the lists of the live window
        { QStringLiteral("RoomCmd.getNobleList"), { QStringLiteral("nickName") } },
        { QStringLiteral("CenterCmd.getLiveRoomRankList"), { QStringLiteral("userName") } },
        { QStringLiteral("LiveRoomCmd.getFansGroupData"), { QStringLiteral("fansGroupName") } },
        { QStringLiteral("LiveRoomCmd.getFansGroupList"), { QStringLiteral("nickName") } },
        { QStringLiteral("LiveRoomCmd.getLiveRoomData"), { QStringLiteral("fansGroupName") } },
        { QStringLiteral("RoomCmd.listKickMember"), { QStringLiteral("userName"), QStringLiteral("operateName") } },
        { QStringLiteral("PotentialUserCmd.getList"), { QStringLiteral("nickName") } },
        { QStringLiteral("PotentialUserCmd.getPotentialUserList"), { QStringLiteral("nickName") } },
        // the user records (nickname, remark, slogan, stamp giver)
        { QStringLiteral("RoomCmd.getOnlineMembers"), userRecord() },
        { QStringLiteral("LiveRoomCmd.getLiveUserInfo"), userRecord() },
        { QStringLiteral("MyCmd.getUnionUserOptList"), userRecord() },
        { QStringLiteral("LiveRoomCmd.getAnchorsLevel"), userRecord() },
        { QStringLiteral("CenterCmd.getRecommendUserInfoList"), { QStringLiteral("nickname") } },
        { QStringLiteral("CenterCmd.searchAnchorList"), { QStringLiteral("nickName") } },
        { QStringLiteral("UserDetailCmd.getUserInterestCardInfo"), { QStringLiteral("nickName") } },
        { QStringLiteral("UserDetailCmd.getChatUserInfo"), { QStringLiteral("nickName") } },
        { QStringLiteral("BagCmd.getWeekStarGiftInfo"), { QStringLiteral("charmName"), QStringLiteral("richName") } },
        // PK
        { QStringLiteral("LiveRoomCmd.getLiveRoomFightData"),
            { QStringLiteral("userName"), QStringLiteral("inviterName"), QStringLiteral("inviteeName") } },
        { QStringLiteral("LiveRoomCmd.getAllFightRoomList"),
            { QStringLiteral("inviterName"), QStringLiteral("inviteeName") } },
        // rooms, unions and the message centre's templates
        { QStringLiteral("RoomCmd.getRoomBase"), { QStringLiteral("roomName") } },
        { QStringLiteral("ChannelCmd.getFunUnionChannelList"), { QStringLiteral("roomName") } },
        { QStringLiteral("LiveRoomCmd.getUnionChannelInfos"), { QStringLiteral("unionName") } },
        { QStringLiteral("MessageCmd.getMsgList"), { QStringLiteral("msgParams") } },
        { QStringLiteral("MessageCmd.getLastNewMsg"), { QStringLiteral("msgParams") } },
    };
    return fields;
}

// The entries of a template's parameters the client decodes: the common
// broadcast's level notices (3 and 4) decode the name, the title and the
// level (0, 2 and 3), its other notices all of them; the noble broadcast the
// first three. -1: all.
QVector<int> decodedParams(const QString& name, const RProtoBufMessage& message, QString& field)
{
    if (name == QLatin1String("BroadcastResult.CommonBroadCast")) {
        field = QStringLiteral("msgParam");
        qint32 type = 0;
        message.getInt32(QStringLiteral("noticType"), type, 0);
        return type == 3 || type == 4 ? QVector<int> { 0, 2, 3 } : QVector<int> { -1 };
    }
    if (name == QLatin1String("NobleResult.NobleBroadcastResult")) {
        field = QStringLiteral("params");
        return { 0, 1, 2 };
    }
    return {};
}

bool encodeTree(RProtoBufMessage& message, const Fields& fields)
{
    bool changed = false;
    for (const QString& name : message.fieldNames()) {
        bool found = false;
        const int type = message.getFieldType(name, found);
        if (!found) {
            continue;
        }
        if (type == RProtoBufMessage::TYPE_MESSAGE) {
            if (message.isRepeated(name)) {
                for (const RProtoMsgPtr& child : message.getMutableRepeatedPtrField(name)) {
                    changed = (child && encodeTree(*child, fields)) || changed;
                }
            } else if (const RProtoMsgPtr child = message.getMutableMessage(name)) {
                changed = encodeTree(*child, fields) || changed;
            }
            continue;
        }
        if (type != RProtoBufMessage::TYPE_STRING || !fields.contains(name)) {
            continue;
        }
        if (message.isRepeated(name)) {
            QStringList values = message.getRepeatedString(name);
            for (QString& value : values) {
                value = encoded(value);
            }
            message.clearField(name);
            message.addString(name, values);
        } else {
            QString value;
            message.getString(name, value);
            message.setString(name, encoded(value));
        }
        changed = true;
    }
    return changed;
}

} // namespace

QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QSet<QString> encodedFields(const QString& name)
{
    return table().value(name);
}

bool encodeNames(const QString& name, RProtoBufMessage& message)
{
    bool changed = encodeTree(message, table().value(name));
    QString field;
    const QVector<int> params = decodedParams(name, message, field);
    if (!params.isEmpty() && message.hasField(field)) {
        QStringList values = message.getRepeatedString(field);
        for (int i = 0; i < values.size(); ++i) {
            if (params.contains(-1) || params.contains(i)) {
                values[i] = encoded(values.at(i));
            }
        }
        message.clearField(field);
        message.addString(field, values);
        changed = true;
    }
    return changed;
}

} // namespace localwire
