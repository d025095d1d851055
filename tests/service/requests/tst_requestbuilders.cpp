// Every request builder, called with distinctive values: the local server must
// receive the command under its name with exactly the fields and values below.
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"

#include "service/requests/ActivityCmd.h"
#include "service/requests/ActivityRainCmd.h"
#include "service/requests/BagCmd.h"
#include "service/requests/CenterCmd.h"
#include "service/requests/ChannelCmd.h"
#include "service/requests/ConfirmWindowsCmd.h"
#include "service/requests/FansClubCmd.h"
#include "service/requests/FriendCmd.h"
#include "service/requests/FunRoomCmd.h"
#include "service/requests/HeadStampCmd.h"
#include "service/requests/HeartbeatSignalCmd.h"
#include "service/requests/HongBaoRainCmd.h"
#include "service/requests/InteractiveCmd.h"
#include "service/requests/LiveRoomCmd.h"
#include "service/requests/MessageCmd.h"
#include "service/requests/MyCmd.h"
#include "service/requests/NobleCmd.h"
#include "service/requests/PotentialUserCmd.h"
#include "service/requests/PrankCmd.h"
#include "service/requests/PropCardCmd.h"
#include "service/requests/RechargeCmd.h"
#include "service/requests/RedPacketCmd.h"
#include "service/requests/RedPacketRainCmd.h"
#include "service/requests/ResourceCmd.h"
#include "service/requests/RoomCmd.h"
#include "service/requests/SensitiveWordCmd.h"
#include "service/requests/ServiceCmd.h"
#include "service/requests/SpecialLuckyBagCmd.h"
#include "service/requests/UnionCmd.h"
#include "service/requests/UserCertificationCmd.h"
#include "service/requests/UserCmd.h"
#include "service/requests/UserDetailCmd.h"
#include "service/requests/UserItemsCmd.h"
#include "service/requests/VoiceRoomPkCmd.h"
#include "service/requests/WishPoolCmd.h"

#include <QtTest>

#include <functional>

namespace {

using Call = std::function<QtPromise::QPromise<RRServerResponse>()>;

struct Expect
{
    QString name;
    int type; // RProtoBufMessage::TYPE_*
    bool repeated;
    QVariant value; // QStringList for repeated texts
};

Expect S(const char* name, const char* value)
{
    return { QLatin1String(name), RProtoBufMessage::TYPE_STRING, false, QString::fromUtf8(value) };
}
Expect I(const char* name, int value)
{
    return { QLatin1String(name), RProtoBufMessage::TYPE_INT32, false, value };
}
Expect L(const char* name, qint64 value)
{
    return { QLatin1String(name), RProtoBufMessage::TYPE_INT64, false, value };
}
Expect B(const char* name, bool value)
{
    return { QLatin1String(name), RProtoBufMessage::TYPE_BOOL, false, value };
}
Expect D(const char* name, double value)
{
    return { QLatin1String(name), RProtoBufMessage::TYPE_DOUBLE, false, value };
}
Expect LS(const char* name, std::initializer_list<const char*> values)
{
    QStringList list;
    for (const char* v : values) {
        list << QString::fromUtf8(v);
    }
    return { QLatin1String(name), RProtoBufMessage::TYPE_STRING, true, list };
}

struct BuilderCase
{
    const char* tag;
    const char* command;
    Call call;
    QVector<Expect> fields;
};

const QVector<BuilderCase>& builderCases()
{
    static const QVector<BuilderCase> cases = {
        { "ActivityCmd_getActivityBannerTip", "ActivityCmd.getActivityBannerTip",
            [] { return ActivityCmd_getActivityBannerTip(); }, {} },
        { "ActivityCmd_getActivityPopupBox", "ActivityCmd.getActivityPopupBox",
            [] { return ActivityCmd_getActivityPopupBox(); }, {} },
        { "ActivityCmd_getActivityPropByUserId", "ActivityCmd.getActivityPropByUserId",
            [] { return ActivityCmd_getActivityPropByUserId(); }, {} },
        { "ActivityCmd_getFullMoonEnterRoomList", "ActivityCmd.getFullMoonEnterRoomList",
            [] { return ActivityCmd_getFullMoonEnterRoomList(QStringLiteral("roomId-4")); },
            { S("roomId", "roomId-4"), B("containMarryInfo", true), B("containSkipH5", true) } },
        { "ActivityCmd_getInvitationCardAnimation", "ActivityCmd.getInvitationCardAnimation",
            [] {
                return ActivityCmd_getInvitationCardAnimation(
                    Q_INT64_C(5000000005), QStringLiteral("receiverUserId-5"));
            },
            { L("marryInfoId", Q_INT64_C(5000000005)), S("receiverUserId", "receiverUserId-5") } },
        { "ActivityCmd_getLoveBindList", "ActivityCmd.getLoveBindList", [] { return ActivityCmd_getLoveBindList(); },
            {} },
        { "ActivityCmd_getPeachBlossomBtnInfo", "ActivityCmd.getPeachBlossomBtnInfo",
            [] { return ActivityCmd_getPeachBlossomBtnInfo(); }, {} },
        { "ActivityCmd_getPrankSoundAnchorList", "ActivityCmd.getPrankSoundAnchorList",
            [] { return ActivityCmd_getPrankSoundAnchorList(QStringLiteral("roomId-8")); },
            { S("roomId", "roomId-8") } },
        { "ActivityCmd_getRaveInfo", "ActivityCmd.getRaveInfo", [] { return ActivityCmd_getRaveInfo(); }, {} },
        { "ActivityCmd_getRecreations", "ActivityCmd.getRecreations",
            [] {
                return ActivityCmd_getRecreations(QStringLiteral("recreationId-10"), QStringLiteral("roomId-10"),
                    QStringLiteral("targetUserId-10"), true);
            },
            { S("id", "recreationId-10"), S("roomId", "roomId-10"), S("toUserId", "targetUserId-10"),
                B("imMsg", true) } },
        { "ActivityCmd_getShowConfigOpenLiveRoomId", "ActivityCmd.getShowConfigOpenLiveRoomId",
            [] { return ActivityCmd_getShowConfigOpenLiveRoomId(133); }, { I("configId", 133) } },
        { "ActivityCmd_getWeddingInvitationCard", "ActivityCmd.getWeddingInvitationCard",
            [] { return ActivityCmd_getWeddingInvitationCard(); }, {} },
        { "ActivityCmd_sendWeddingInvitationCard", "ActivityCmd.sendWeddingInvitationCard",
            [] {
                return ActivityCmd_sendWeddingInvitationCard(
                    Q_INT64_C(5000000013), 140, QStringLiteral("receiverId-13"));
            },
            { L("marryInfoId", Q_INT64_C(5000000013)), I("type", 140), S("receiverId", "receiverId-13") } },
        { "ActivityCmd_subscribeMarry", "ActivityCmd.subscribeMarry",
            [] { return ActivityCmd_subscribeMarry(Q_INT64_C(5000000014)); },
            { L("marryInfoId", Q_INT64_C(5000000014)) } },
        { "ActivityRainCmd_getRainAwardDetail", "ActivityRainCmd.getRainAwardDetail",
            [] { return ActivityRainCmd_getRainAwardDetail(QStringLiteral("rainId-15"), true); },
            { S("rainId", "rainId-15"), B("awarded", true) } },
        { "ActivityRainCmd_getRoomRainInfo", "ActivityRainCmd.getRoomRainInfo",
            [] { return ActivityRainCmd_getRoomRainInfo(QStringLiteral("roomId-16")); }, { S("roomId", "roomId-16") } },
        { "BagCmd_confirmGiftByChat", "BagCmd.confirmGiftByChat",
            [] {
                return BagCmd_confirmGiftByChat(QStringLiteral("receiverId-17"), QStringLiteral("giftId-17"), 153,
                    QStringLiteral("orderId-17"), QStringLiteral("messageId-17"), QStringLiteral("messageDate-17"),
                    QStringLiteral("roomId-17"));
            },
            { S("receiverId", "receiverId-17"), S("giftId", "giftId-17"), I("giftNum", 153), S("orderId", "orderId-17"),
                S("msgId", "messageId-17"), S("msgDate", "messageDate-17"), S("roomId", "roomId-17") } },
        { "BagCmd_getActGiftNamingInfo", "BagCmd.getActGiftNamingInfo", [] { return BagCmd_getActGiftNamingInfo(); },
            {} },
        { "BagCmd_getBoxTaskNum", "BagCmd.getBoxTaskNum", [] { return BagCmd_getBoxTaskNum(); }, {} },
        { "BagCmd_getCherryGardenBindInfo", "BagCmd.getCherryGardenBindInfo",
            [] { return BagCmd_getCherryGardenBindInfo(QStringLiteral("giftId-20"), QStringLiteral("anchorId-20")); },
            { S("giftId", "giftId-20"), S("anchorId", "anchorId-20") } },
        { "BagCmd_getComboByGiftId", "BagCmd.getComboByGiftId",
            [] { return BagCmd_getComboByGiftId(QStringLiteral("giftId-21"), QStringLiteral("roomId-21")); },
            { S("giftId", "giftId-21"), S("roomId", "roomId-21") } },
        { "BagCmd_getComboGiftList", "BagCmd.getComboGiftList", [] { return BagCmd_getComboGiftList(); },
            { S("version", "1") } },
        { "BagCmd_getFreeGiftData", "BagCmd.getFreeGiftData", [] { return BagCmd_getFreeGiftData(); }, {} },
        { "BagCmd_getGiftNamingRankInfo", "BagCmd.getGiftNamingRankInfo",
            [] { return BagCmd_getGiftNamingRankInfo(QStringLiteral("giftId-24")); },
            { S("version", "1"), S("giftId", "giftId-24") } },
        { "BagCmd_getHighSweetByGiftId", "BagCmd.getHighSweetByGiftId",
            [] { return BagCmd_getHighSweetByGiftId(QStringLiteral("giftId-25"), QStringLiteral("anchorId-25")); },
            { S("giftId", "giftId-25"), S("anchorId", "anchorId-25") } },
        { "BagCmd_getHighSweetGiftList", "BagCmd.getHighSweetGiftList", [] { return BagCmd_getHighSweetGiftList(); },
            { S("version", "1") } },
        { "BagCmd_getHuntGiftInfo", "BagCmd.getHuntGiftInfo",
            [] { return BagCmd_getHuntGiftInfo(QStringLiteral("giftId-27")); }, { S("giftId", "giftId-27") } },
        { "BagCmd_getWallet", "BagCmd.getWallet", [] { return BagCmd_getWallet(); }, {} },
        { "BagCmd_getWeekStarGiftInfo", "BagCmd.getWeekStarGiftInfo",
            [] { return BagCmd_getWeekStarGiftInfo(QStringLiteral("weekStarGiftId-29")); },
            { S("weekStarGiftId", "weekStarGiftId-29") } },
        { "BagCmd_getWeekStarGifts", "BagCmd.getWeekStarGifts", [] { return BagCmd_getWeekStarGifts(); }, {} },
        { "BagCmd_handleGiftComboEnd", "BagCmd.handleGiftComboEnd",
            [] {
                return BagCmd_handleGiftComboEnd(
                    QStringLiteral("roomId-31"), QStringLiteral("userId-31"), QStringLiteral("giftId-31"), 196, 197);
            },
            { S("roomId", "roomId-31"), S("userId", "userId-31"), S("giftId", "giftId-31"), I("giftNum", 196),
                I("groupNum", 197) } },
        { "BagCmd_listProp", "BagCmd.listProp", [] { return BagCmd_listProp(); }, {} },
        { "BagCmd_openBox", "BagCmd.openBox", [] { return BagCmd_openBox(); }, {} },
        { "BagCmd_sendPackageGift", "BagCmd.sendPackageGift",
            [] {
                return BagCmd_sendPackageGift(
                    QStringLiteral("receiverUserId-34"), QStringLiteral("giftId-34"), 204, QStringLiteral("roomId-34"));
            },
            { S("userId", "receiverUserId-34"), S("giftId", "giftId-34"), I("num", 1), I("groupNum", 204),
                S("roomId", "roomId-34") } },
        { "BagCmd_sendGiftNew", "BagCmd.sendGiftNew",
            [] {
                return BagCmd_sendGiftNew(QStringLiteral("receiverUserId-35"), QStringLiteral("giftId-35"), 207,
                    QStringLiteral("roomId-35"), 209, QStringLiteral("prankId-35"),
                    QStringLiteral("loveTemplateId-35"));
            },
            { S("userId", "receiverUserId-35"), S("giftId", "giftId-35"), I("giftNum", 207), S("roomId", "roomId-35"),
                I("groupNum", 209), S("prankId", "prankId-35"), S("loveTemplateId", "loveTemplateId-35") } },
        { "BagCmd_sendGiftByChat", "BagCmd.sendGiftByChat",
            [] {
                return BagCmd_sendGiftByChat(QStringLiteral("receiverId-36"), QStringLiteral("giftId-36"), 210, 211);
            },
            { S("receiverId", "receiverId-36"), S("giftId", "giftId-36"), I("giftNum", 210), I("sendType", 211) } },
        { "BagCmd_sendGifts", "BagCmd.sendGifts",
            [] {
                return BagCmd_sendGifts(
                    QStringList { QStringLiteral("receiverUserIds-37a"), QStringLiteral("receiverUserIds-37b"),
                        QStringLiteral("receiverUserIds-37c") },
                    QStringLiteral("giftId-37"), 213, QStringLiteral("roomId-37"), 215);
            },
            { LS("userId", { "receiverUserIds-37a", "receiverUserIds-37b", "receiverUserIds-37c" }),
                S("giftId", "giftId-37"), I("giftNum", 213), S("roomId", "roomId-37"), I("groupNum", 215) } },
        { "BagCmd_sendPackageGifts", "BagCmd.sendPackageGifts",
            [] {
                return BagCmd_sendPackageGifts(
                    QStringList { QStringLiteral("receiverUserIds-38a"), QStringLiteral("receiverUserIds-38b"),
                        QStringLiteral("receiverUserIds-38c") },
                    QStringLiteral("giftId-38"), 216, QStringLiteral("roomId-38"));
            },
            { LS("userIds", { "receiverUserIds-38a", "receiverUserIds-38b", "receiverUserIds-38c" }),
                S("giftId", "giftId-38"), I("num", 1), I("groupNum", 216), S("roomId", "roomId-38") } },
        { "BagCmd_useExpCard", "BagCmd.useExpCard", [] { return BagCmd_useExpCard(QStringLiteral("cardId-39")); },
            { S("cardId", "cardId-39") } },
        { "BagCmd_useLuckBagHelpBox", "BagCmd.useLuckBagHelpBox", [] { return BagCmd_useLuckBagHelpBox(); }, {} },
        { "BagCmd_useNobleTrialCard", "BagCmd.useNobleTrialCard",
            [] { return BagCmd_useNobleTrialCard(QStringLiteral("cardId-41")); }, { S("cardId", "cardId-41") } },
        { "BagCmd_useNobleVipCard", "BagCmd.useNobleVipCard",
            [] { return BagCmd_useNobleVipCard(QStringLiteral("cardId-42")); }, { S("cardId", "cardId-42") } },
        { "CenterCmd_getLiveRoomList", "CenterCmd.getLiveRoomList",
            [] { return CenterCmd_getLiveRoomList(QStringLiteral("userId-43"), 230, 231, 232); },
            { S("userId", "userId-43"), I("type", 230), I("start", 231), I("end", 232) } },
        { "CenterCmd_getStampConfig", "CenterCmd.getStampConfig", [] { return CenterCmd_getStampConfig(); }, {} },
        { "ChannelCmd_getChannelDetail", "ChannelCmd.getChannelDetail",
            [] { return ChannelCmd_getChannelDetail(QStringLiteral("unionId-45"), QStringLiteral("roomId-45")); },
            { S("unionId", "unionId-45"), S("roomId", "roomId-45") } },
        { "ChannelCmd_getFunUnionChannelList", "ChannelCmd.getFunUnionChannelList",
            [] { return ChannelCmd_getFunUnionChannelList(QStringLiteral("unionId-46"), 239, 240); },
            { S("unionId", "unionId-46"), I("type", 239), I("top", 240) } },
        { "ChannelCmd_modifyChannel", "ChannelCmd.modifyChannel",
            [] {
                return ChannelCmd_modifyChannel(QStringLiteral("unionId-47"), QStringLiteral("roomId-47"),
                    QStringList { QStringLiteral("settingKeys-47a"), QStringLiteral("settingKeys-47b"),
                        QStringLiteral("settingKeys-47c") },
                    QStringList { QStringLiteral("settingValues-47a"), QStringLiteral("settingValues-47b"),
                        QStringLiteral("settingValues-47c") });
            },
            { S("unionId", "unionId-47"), S("roomId", "roomId-47"),
                LS("keys", { "settingKeys-47a", "settingKeys-47b", "settingKeys-47c" }),
                LS("values", { "settingValues-47a", "settingValues-47b", "settingValues-47c" }) } },
        { "ConfirmWindowsCmd_clickCancel", "ConfirmWindowsCmd.clickCancel",
            [] { return ConfirmWindowsCmd_clickCancel(244, QStringLiteral("serverParams-48")); },
            { I("type", 244), S("serverParams", "serverParams-48") } },
        { "ConfirmWindowsCmd_clickOk", "ConfirmWindowsCmd.clickOk",
            [] { return ConfirmWindowsCmd_clickOk(247, QStringLiteral("serverParams-49")); },
            { I("type", 247), S("serverParams", "serverParams-49") } },
        { "FansClubCmd_createFansClub", "FansClubCmd.createFansClub",
            [] { return FansClubCmd_createFansClub(QStringLiteral("medalName-50")); },
            { S("medalName", "medalName-50") } },
        { "FansClubCmd_getFanIconInfo", "FansClubCmd.getFanIconInfo", [] { return FansClubCmd_getFanIconInfo(); }, {} },
        { "FansClubCmd_getFansClubStatus", "FansClubCmd.getFansClubStatus",
            [] { return FansClubCmd_getFansClubStatus(); }, {} },
        { "FansClubCmd_getFansTopList", "FansClubCmd.getFansTopList",
            [] { return FansClubCmd_getFansTopList(QStringLiteral("anchorId-53"), 260); },
            { S("anchorId", "anchorId-53"), I("limit", 260) } },
        { "FansClubCmd_updateFansClubName", "FansClubCmd.updateFansClubName",
            [] { return FansClubCmd_updateFansClubName(QStringLiteral("medalName-54")); },
            { S("medalName", "medalName-54") } },
        { "FriendCmd_getCloseFriendPageList", "FriendCmd.getCloseFriendPageList",
            [] { return FriendCmd_getCloseFriendPageList(265, 266); }, { I("index", 265), I("size", 266) } },
        { "FriendCmd_getFriendPageList", "FriendCmd.getFriendPageList",
            [] { return FriendCmd_getFriendPageList(268, 269); }, { I("index", 268), I("size", 269) } },
        { "FunRoomCmd_getSinglePushUrl", "FunRoomCmd.getSinglePushUrl",
            [] { return FunRoomCmd_getSinglePushUrl(QStringLiteral("roomId-57")); }, { S("roomId", "roomId-57") } },
        { "HeadStampCmd_sendHeadStamp", "HeadStampCmd.sendHeadStamp",
            [] { return HeadStampCmd_sendHeadStamp(QStringLiteral("stampId-58"), QStringLiteral("stampedUserId-58")); },
            { S("stampId", "stampId-58"), S("beStampUserId", "stampedUserId-58") } },
        { "HeartbeatSignalCmd_clickHeartbeatSignal", "HeartbeatSignalCmd.clickHeartbeatSignal",
            [] { return HeartbeatSignalCmd_clickHeartbeatSignal(QStringLiteral("uniqueId-59")); },
            { S("uniqueId", "uniqueId-59") } },
        { "HongBaoRainCmd_getHongBaoRainResultInfo", "HongBaoRainCmd.getHongBaoRainResultInfo",
            [] { return HongBaoRainCmd_getHongBaoRainResultInfo(QStringLiteral("hongbaoId-60")); },
            { S("hongbaoId", "hongbaoId-60") } },
        { "HongBaoRainCmd_getRoomHongBaoList", "HongBaoRainCmd.getRoomHongBaoList",
            [] { return HongBaoRainCmd_getRoomHongBaoList(QStringLiteral("roomId-61"), 284); },
            { S("roomId", "roomId-61"), I("before", 284) } },
        { "HongBaoRainCmd_getUserHongbaoTaskDetail", "HongBaoRainCmd.getUserHongbaoTaskDetail",
            [] { return HongBaoRainCmd_getUserHongbaoTaskDetail(QStringLiteral("userId-62")); },
            { S("userId", "userId-62") } },
        { "InteractiveCmd_getIntimateNumber", "InteractiveCmd.getIntimateNumber",
            [] { return InteractiveCmd_getIntimateNumber(QStringLiteral("targetUserId-63")); },
            { S("toUserId", "targetUserId-63") } },
        { "InteractiveCmd_interactiveHeartBeat", "InteractiveCmd.interactiveHeartBeat",
            [] { return InteractiveCmd_interactiveHeartBeat(QStringLiteral("targetUserId-64")); },
            { S("toUserId", "targetUserId-64") } },
        { "InteractiveCmd_sendIntimate", "InteractiveCmd.sendIntimate",
            [] { return InteractiveCmd_sendIntimate(QStringLiteral("targetUserId-65")); },
            { S("toUserId", "targetUserId-65") } },
        { "InteractiveCmd_sendIntimateNoticBroadcast", "InteractiveCmd.sendIntimateNoticBroadcast",
            [] { return InteractiveCmd_sendIntimateNoticBroadcast(QStringLiteral("targetUserId-66")); },
            { S("toUserId", "targetUserId-66") } },
        { "LiveRoomCmd_UseVideoPkProp", "LiveRoomCmd.UseVideoPkProp",
            [] { return LiveRoomCmd_UseVideoPkProp(QStringLiteral("roomId-67"), QStringLiteral("propId-67")); },
            { S("roomId", "roomId-67"), S("propId", "propId-67") } },
        { "LiveRoomCmd_canOpenLive", "LiveRoomCmd.canOpenLive", [] { return LiveRoomCmd_canOpenLive(304); },
            { I("pcType", 304) } },
        { "LiveRoomCmd_getApplyUnionLiveAnchorList", "LiveRoomCmd.getApplyUnionLiveAnchorList",
            [] { return LiveRoomCmd_getApplyUnionLiveAnchorList(QStringLiteral("roomId-69")); },
            { S("roomId", "roomId-69") } },
        { "LiveRoomCmd_getCompereUnionRoomInfos", "LiveRoomCmd.getCompereUnionRoomInfos",
            [] { return LiveRoomCmd_getCompereUnionRoomInfos(); }, {} },
        { "LiveRoomCmd_getFansGroupData", "LiveRoomCmd.getFansGroupData",
            [] { return LiveRoomCmd_getFansGroupData(QStringLiteral("liveUserId-71")); },
            { S("liveUserId", "liveUserId-71") } },
        { "LiveRoomCmd_getLiveMicTime", "LiveRoomCmd.getLiveMicTime",
            [] { return LiveRoomCmd_getLiveMicTime(QStringLiteral("roomId-72")); }, { S("roomId", "roomId-72") } },
        { "LiveRoomCmd_getLiveRoomData", "LiveRoomCmd.getLiveRoomData",
            [] { return LiveRoomCmd_getLiveRoomData(QStringLiteral("roomId-73")); }, { S("roomId", "roomId-73") } },
        { "LiveRoomCmd_getLiveRoomLiveList", "LiveRoomCmd.getLiveRoomLiveList",
            [] { return LiveRoomCmd_getLiveRoomLiveList(QStringLiteral("roomId-74")); }, { S("roomId", "roomId-74") } },
        { "LiveRoomCmd_getLiveRoomRtmpUrl", "LiveRoomCmd.getLiveRoomRtmpUrl",
            [] { return LiveRoomCmd_getLiveRoomRtmpUrl(QStringLiteral("roomId-75")); },
            { S("roomId", "roomId-75"), B("pay", false) } },
        { "LiveRoomCmd_getLiveUserInfo", "LiveRoomCmd.getLiveUserInfo",
            [] { return LiveRoomCmd_getLiveUserInfo(QStringLiteral("userId-76"), QStringLiteral("roomId-76")); },
            { S("userId", "userId-76"), S("roomId", "roomId-76") } },
        { "LiveRoomCmd_getMyFansGroupData", "LiveRoomCmd.getMyFansGroupData",
            [] { return LiveRoomCmd_getMyFansGroupData(); }, {} },
        { "LiveRoomCmd_getNameAndLogo", "LiveRoomCmd.getNameAndLogo", [] { return LiveRoomCmd_getNameAndLogo(); }, {} },
        { "LiveRoomCmd_getUnionChannelInfos", "LiveRoomCmd.getUnionChannelInfos",
            [] { return LiveRoomCmd_getUnionChannelInfos(337); }, { I("pcType", 337) } },
        { "LiveRoomCmd_getUnionLiveRoomAnchors", "LiveRoomCmd.getUnionLiveRoomAnchors",
            [] {
                return LiveRoomCmd_getUnionLiveRoomAnchors(QStringLiteral("unionId-80"), QStringLiteral("roomId-80"));
            },
            { S("unionId", "unionId-80"), S("roomId", "roomId-80") } },
        { "LiveRoomCmd_getUnionVideoRoomAnchorInfos", "LiveRoomCmd.getUnionVideoRoomAnchorInfos",
            [] { return LiveRoomCmd_getUnionVideoRoomAnchorInfos(QStringLiteral("roomId-81"), 344); },
            { S("roomId", "roomId-81"), I("anchorType", 344) } },
        { "LiveRoomCmd_getUnionVideoRoomDetail", "LiveRoomCmd.getUnionVideoRoomDetail",
            [] {
                return LiveRoomCmd_getUnionVideoRoomDetail(QStringLiteral("unionId-82"), QStringLiteral("roomId-82"));
            },
            { S("unionId", "unionId-82"), S("roomId", "roomId-82") } },
        { "LiveRoomCmd_isInFansGroup", "LiveRoomCmd.isInFansGroup",
            [] {
                return LiveRoomCmd_isInFansGroup(QStringLiteral("liveUserId-83"), QStringLiteral("targetUserId-83"));
            },
            { S("liveUserId", "liveUserId-83"), S("targetId", "targetUserId-83") } },
        { "LiveRoomCmd_openLiveRoom", "LiveRoomCmd.openLiveRoom",
            [] {
                return LiveRoomCmd_openLiveRoom(
                    QStringLiteral("roomName-84"), 353, 354, 97.25, 98.25, QStringLiteral("location-84"));
            },
            { S("name", "roomName-84"), I("aspectRatioType", 353), I("pcType", 354), D("lng", 97.25), D("lat", 98.25),
                S("location", "location-84") } },
        { "LiveRoomCmd_setAspectRatioType", "LiveRoomCmd.setAspectRatioType",
            [] { return LiveRoomCmd_setAspectRatioType(355); }, { I("aspectRatioType", 355) } },
        { "MessageCmd_getBreakIceEmoticons", "MessageCmd.getBreakIceEmoticons",
            [] { return MessageCmd_getBreakIceEmoticons(); }, {} },
        { "MessageCmd_getImMessageStatus", "MessageCmd.getImMessageStatus",
            [] {
                return MessageCmd_getImMessageStatus(QStringList { QStringLiteral("messageIds-87a"),
                    QStringLiteral("messageIds-87b"), QStringLiteral("messageIds-87c") });
            },
            { LS("msgId", { "messageIds-87a", "messageIds-87b", "messageIds-87c" }) } },
        { "MessageCmd_getMsgConfirmStatus", "MessageCmd.getMsgConfirmStatus",
            [] {
                return MessageCmd_getMsgConfirmStatus(
                    QStringList { QStringLiteral("messageIds-88a"), QStringLiteral("messageIds-88b"),
                        QStringLiteral("messageIds-88c") },
                    QStringList { QStringLiteral("messageDates-88a"), QStringLiteral("messageDates-88b"),
                        QStringLiteral("messageDates-88c") });
            },
            { LS("msgIdList", { "messageIds-88a", "messageIds-88b", "messageIds-88c" }),
                LS("msgDateList", { "messageDates-88a", "messageDates-88b", "messageDates-88c" }) } },
        { "MessageCmd_sendImMessageReward", "MessageCmd.sendImMessageReward",
            [] {
                return MessageCmd_sendImMessageReward(
                    QStringLiteral("messageId-89"), 368, 369, QStringLiteral("anchorId-89"));
            },
            { S("msgId", "messageId-89"), I("msgType", 368), I("rewardType", 369), S("anchorId", "anchorId-89") } },
        { "MessageCmd_sendRandomPrivateMsg", "MessageCmd.sendRandomPrivateMsg",
            [] { return MessageCmd_sendRandomPrivateMsg(QStringLiteral("targetUserId-90")); },
            { S("toUserId", "targetUserId-90") } },
        { "MyCmd_canSendMsg", "MyCmd.canSendMsg",
            [] { return MyCmd_canSendMsg(373, QStringLiteral("targetUserId-91"), QStringLiteral("roomId-91")); },
            { I("type", 373), S("targetId", "targetUserId-91"), S("roomId", "roomId-91") } },
        { "MyCmd_changePwd", "MyCmd.changePwd",
            [] {
                return MyCmd_changePwd(
                    QStringLiteral("phoneNumber-92"), QStringLiteral("msgCode-92"), QStringLiteral("newPassword-92"));
            },
            { S("phoneNumber", "phoneNumber-92"), S("msgCode", "msgCode-92"), S("password", "newPassword-92") } },
        { "MyCmd_checkSimplePwd", "MyCmd.checkSimplePwd", [] { return MyCmd_checkSimplePwd(); }, {} },
        { "MyCmd_getFirstCustomerService", "MyCmd.getFirstCustomerService",
            [] { return MyCmd_getFirstCustomerService(382); }, { S("index", "382") } },
        { "MyCmd_getGiftBoxTabInfo", "MyCmd.getGiftBoxTabInfo", [] { return MyCmd_getGiftBoxTabInfo(); }, {} },
        { "MyCmd_getIsCustomerServiceVip", "MyCmd.getIsCustomerServiceVip",
            [] { return MyCmd_getIsCustomerServiceVip(); }, {} },
        { "MyCmd_getLocationInfoByIp", "MyCmd.getLocationInfoByIp", [] { return MyCmd_getLocationInfoByIp(); }, {} },
        { "MyCmd_getLuckyBagInfo", "MyCmd.getLuckyBagInfo",
            [] { return MyCmd_getLuckyBagInfo(QStringLiteral("luckyBagId-98")); },
            { S("luckyBagId", "luckyBagId-98") } },
        { "MyCmd_getUserDetail", "MyCmd.getUserDetail",
            [] { return MyCmd_getUserDetail(QStringLiteral("userId-99"), true, 399); },
            { S("userId", "userId-99"), B("detail", true), I("sourceType", 399) } },
        { "MyCmd_getUserOptList", "MyCmd.getUserOptList",
            [] {
                return MyCmd_getUserOptList(QStringList { QStringLiteral("userIds-100a"),
                                                QStringLiteral("userIds-100b"), QStringLiteral("userIds-100c") },
                    Q_INT64_C(5000000100));
            },
            { LS("userIds", { "userIds-100a", "userIds-100b", "userIds-100c" }), L("type", Q_INT64_C(5000000100)) } },
        { "MyCmd_sendStamp", "MyCmd.sendStamp",
            [] {
                return MyCmd_sendStamp(
                    QStringLiteral("userId-101"), QStringLiteral("25"), 405, QStringLiteral("roomId-101"));
            },
            { S("userId", "userId-101"), I("stampId", 25), I("stampActionType", 405), S("roomId", "roomId-101") } },
        { "MyCmd_sendStampNew", "MyCmd.sendStampNew",
            [] { return MyCmd_sendStampNew(QStringLiteral("userId-102"), 407, QStringLiteral("roomId-102")); },
            { S("userId", "userId-102"), I("stampId", 407), S("roomId", "roomId-102") } },
        { "MyCmd_setAnchorLabelInfo", "MyCmd.setAnchorLabelInfo",
            [] { return MyCmd_setAnchorLabelInfo(QStringLiteral("labelId-103"), true); },
            { S("labelId", "labelId-103"), B("use", true) } },
        { "MyCmd_setRoomFrameInfo", "MyCmd.setRoomFrameInfo",
            [] {
                return MyCmd_setRoomFrameInfo(QStringLiteral("roomFrameId-104"), true, QStringLiteral("roomId-104"));
            },
            { S("roomFrameId", "roomFrameId-104"), B("use", true), S("roomId", "roomId-104") } },
        { "NobleCmd_buyNoble", "NobleCmd.buyNoble",
            [] { return NobleCmd_buyNoble(415, QStringLiteral("anchorId-105"), true, QStringLiteral("roomId-105")); },
            { I("nobleId", 415), S("anchorId", "anchorId-105"), B("auto", true), S("roomId", "roomId-105") } },
        { "NobleCmd_getCurrExpNobleInfo", "NobleCmd.getCurrExpNobleInfo",
            [] { return NobleCmd_getCurrExpNobleInfo(QStringLiteral("userId-106"), QStringLiteral("cardId-106")); },
            { S("userId", "userId-106"), S("cardId", "cardId-106") } },
        { "NobleCmd_getNobleInfo", "NobleCmd.getNobleInfo",
            [] { return NobleCmd_getNobleInfo(QStringLiteral("userId-107")); }, { S("userId", "userId-107") } },
        { "NobleCmd_setAutoRenew", "NobleCmd.setAutoRenew", [] { return NobleCmd_setAutoRenew(); }, {} },
        { "PotentialUserCmd_bindPotentialUser", "PotentialUserCmd.bindPotentialUser",
            [] { return PotentialUserCmd_bindPotentialUser(QStringLiteral("userId-109")); },
            { S("userId", "userId-109") } },
        { "PotentialUserCmd_clickPotentialUserChat", "PotentialUserCmd.clickPotentialUserChat",
            [] { return PotentialUserCmd_clickPotentialUserChat(QStringLiteral("userId-110")); },
            { S("userId", "userId-110") } },
        { "PotentialUserCmd_getHidePotentialFlag", "PotentialUserCmd.getHidePotentialFlag",
            [] { return PotentialUserCmd_getHidePotentialFlag(); }, {} },
        { "PotentialUserCmd_getMyPotentialUser", "PotentialUserCmd.getMyPotentialUser",
            [] { return PotentialUserCmd_getMyPotentialUser(); }, {} },
        { "PotentialUserCmd_getPotentialUserList", "PotentialUserCmd.getPotentialUserList",
            [] { return PotentialUserCmd_getPotentialUserList(439, 440); }, { I("type", 439), I("sortType", 440) } },
        { "PrankCmd_recommendPrank", "PrankCmd.recommendPrank",
            [] { return PrankCmd_recommendPrank(QStringLiteral("prankId-114"), 443); },
            { S("prankId", "prankId-114"), I("recommendType", 443) } },
        { "PropCardCmd_getMyColorfulIdInfo", "PropCardCmd.getMyColorfulIdInfo",
            [] { return PropCardCmd_getMyColorfulIdInfo(); }, {} },
        { "PropCardCmd_useInvisibleCard", "PropCardCmd.useInvisibleCard",
            [] { return PropCardCmd_useInvisibleCard(QStringLiteral("invisibleCardId-116")); },
            { S("invisibleCardId", "invisibleCardId-116") } },
        { "RechargeCmd_getRechargeData", "RechargeCmd.getRechargeData",
            [] { return RechargeCmd_getRechargeData(451, 452, true, QStringLiteral("appId-117")); },
            { I("os", 451), I("type", 452), B("oepe", true), S("appId", "appId-117") } },
        { "RechargeCmd_exchangeDiamond", "RechargeCmd.exchangeDiamond", [] { return RechargeCmd_exchangeDiamond(454); },
            { I("diamond", 454), S("rechargeId", "0") } },
        { "RedPacketCmd_getRedPacketConfig", "RedPacketCmd.getRedPacketConfig",
            [] { return RedPacketCmd_getRedPacketConfig(); }, {} },
        { "RedPacketCmd_getRedPacketDetail", "RedPacketCmd.getRedPacketDetail",
            [] { return RedPacketCmd_getRedPacketDetail(QStringLiteral("redPacketId-120")); },
            { S("redPacketId", "redPacketId-120") } },
        { "RedPacketCmd_getRedPacketRewardDetailList", "RedPacketCmd.getRedPacketRewardDetailList",
            [] { return RedPacketCmd_getRedPacketRewardDetailList(QStringLiteral("redPacketId-121")); },
            { S("redPacketId", "redPacketId-121") } },
        { "RedPacketCmd_getRoomRedPacketInfo", "RedPacketCmd.getRoomRedPacketInfo",
            [] { return RedPacketCmd_getRoomRedPacketInfo(QStringLiteral("roomId-122")); },
            { S("roomId", "roomId-122") } },
        { "RedPacketCmd_openRedPacket", "RedPacketCmd.openRedPacket",
            [] { return RedPacketCmd_openRedPacket(QStringLiteral("redPacketId-123")); },
            { S("redPacketId", "redPacketId-123") } },
        { "RedPacketCmd_sendRedPacket", "RedPacketCmd.sendRedPacket",
            [] {
                return RedPacketCmd_sendRedPacket(
                    QStringLiteral("redPacketId-124"), true, 474, QStringLiteral("anchorId-124"));
            },
            { S("id", "redPacketId-124"), B("needFocus", true), I("after", 474), S("anchorId", "anchorId-124") } },
        { "RedPacketRainCmd_getRoomRedPacketRainInfo", "RedPacketRainCmd.getRoomRedPacketRainInfo",
            [] { return RedPacketRainCmd_getRoomRedPacketRainInfo(QStringLiteral("roomId-125")); },
            { S("roomId", "roomId-125") } },
        { "RedPacketRainCmd_getRoomRedPacketRainInfoList", "RedPacketRainCmd.getRoomRedPacketRainInfoList",
            [] { return RedPacketRainCmd_getRoomRedPacketRainInfoList(QStringLiteral("roomId-126")); },
            { S("roomId", "roomId-126") } },
        { "RedPacketRainCmd_getRoomRedPacketRainResult", "RedPacketRainCmd.getRoomRedPacketRainResult",
            [] { return RedPacketRainCmd_getRoomRedPacketRainResult(QStringLiteral("rainId-127")); },
            { S("rainId", "rainId-127") } },
        { "ResourceCmd_createLogoUploadInfo", "ResourceCmd.createLogoUploadInfo",
            [] { return ResourceCmd_createLogoUploadInfo(484, QStringLiteral("target-128")); },
            { I("type", 484), S("target", "target-128") } },
        { "ResourceCmd_createUploadChannel", "ResourceCmd.createUploadChannel",
            [] {
                return ResourceCmd_createUploadChannel(QStringLiteral("target-129"),
                    QStringList { QStringLiteral("uploadEntries-129a"), QStringLiteral("uploadEntries-129b"),
                        QStringLiteral("uploadEntries-129c") },
                    489);
            },
            { I("type", 489), S("target", "target-129"), I("targetNum", 3) } },
        { "ResourceCmd_getAuthorityGiftList", "ResourceCmd.getAuthorityGiftList",
            [] { return ResourceCmd_getAuthorityGiftList(); }, {} },
        { "ResourceCmd_reportNewRoomLogoUrl", "ResourceCmd.reportNewRoomLogoUrl",
            [] {
                return ResourceCmd_reportNewRoomLogoUrl(QStringLiteral("userId-131"), QStringLiteral("newLogoUrl-131"));
            },
            { S("userId", "userId-131"), S("newUrl", "newLogoUrl-131") } },
        { "RoomCmd_enter", "RoomCmd.enter",
            [] { return RoomCmd_enter(QStringLiteral("roomId-132"), 497, QStringLiteral("password-132")); },
            { S("roomId", "roomId-132"), S("password", "password-132"), I("pcType", 497) } },
        { "RoomCmd_createVoteSubject single choice", "RoomCmd.createVoteSubject",
            [] {
                RoomVoteSubject subject;
                subject.title = QStringLiteral("title-a");
                subject.options = QStringList { QStringLiteral("one"), QStringLiteral("two") };
                subject.mulipleLimit = 3;
                subject.giftTickets = QStringLiteral("g:1;");
                subject.diamondThreshold = 9;
                return RoomCmd_createVoteSubject(QStringLiteral("roomId-a"), subject);
            },
            { S("roomId", "roomId-a"), I("subjectType", 1), S("title", "title-a"), LS("options", { "one", "two" }),
                I("votingType", 1), I("autoOverDuration", 0) } },
        { "RoomCmd_createVoteSubject multiple choice", "RoomCmd.createVoteSubject",
            [] {
                RoomVoteSubject subject;
                subject.title = QStringLiteral("title-b");
                subject.options = QStringList { QStringLiteral("x") };
                subject.votingType = 2;
                subject.mulipleLimit = 3;
                subject.freeTicket = 2;
                subject.autoOverDuration = 15;
                return RoomCmd_createVoteSubject(QStringLiteral("roomId-b"), subject);
            },
            { S("roomId", "roomId-b"), I("subjectType", 1), S("title", "title-b"), LS("options", { "x" }),
                I("votingType", 2), I("mulipleLimit", 3), I("freeTicket", 2), I("autoOverDuration", 15) } },
        { "RoomCmd_createVoteSubject anchor gifts", "RoomCmd.createVoteSubject",
            [] {
                RoomVoteSubject subject;
                subject.subjectType = 2;
                subject.options = QStringList { QStringLiteral("10001"), QStringLiteral("10002") };
                subject.votingType = 4;
                subject.giftTickets = QStringLiteral("A:5;B:10;");
                return RoomCmd_createVoteSubject(QStringLiteral("roomId-c"), subject);
            },
            { S("roomId", "roomId-c"), I("subjectType", 2), S("title", ""), LS("options", { "10001", "10002" }),
                I("votingType", 4), S("giftTickets", "A:5;B:10;"), I("autoOverDuration", 0) } },
        { "RoomCmd_createVoteSubject diamonds", "RoomCmd.createVoteSubject",
            [] {
                RoomVoteSubject subject;
                subject.subjectType = 2;
                subject.options = QStringList { QStringLiteral("10001") };
                subject.votingType = 5;
                subject.diamondThreshold = Q_INT64_C(6000000000);
                subject.freeTicket = 1;
                return RoomCmd_createVoteSubject(QStringLiteral("roomId-d"), subject);
            },
            { S("roomId", "roomId-d"), I("subjectType", 2), S("title", ""), LS("options", { "10001" }),
                I("votingType", 5), L("diamondThreshold", Q_INT64_C(6000000000)), I("freeTicket", 1),
                I("autoOverDuration", 0) } },
        { "RoomCmd_freeTicketVote", "RoomCmd.freeTicketVote",
            [] { return RoomCmd_freeTicketVote(QStringLiteral("roomId-133"), QStringLiteral("optionId-133"), 501); },
            { S("roomId", "roomId-133"), S("optionId", "optionId-133"), I("ticketNum", 501) } },
        { "RoomCmd_getBanStatus", "RoomCmd.getBanStatus",
            [] { return RoomCmd_getBanStatus(QStringLiteral("roomId-134")); }, { S("roomId", "roomId-134") } },
        { "RoomCmd_getOnlineMembers", "RoomCmd.getOnlineMembers",
            [] { return RoomCmd_getOnlineMembers(QStringLiteral("roomId-135"), 506, 507); },
            { S("roomId", "roomId-135"), I("start", 506), I("end", 507) } },
        { "RoomCmd_getOnlines", "RoomCmd.getOnlines",
            [] { return RoomCmd_getOnlines(QStringLiteral("roomId-136"), 509); },
            { LS("roomIds", { "roomId-136" }), I("type", 509) } },
        { "RoomCmd_getRoomVoteConfig", "RoomCmd.getRoomVoteConfig",
            [] { return RoomCmd_getRoomVoteConfig(QStringLiteral("roomId-137")); }, { S("roomId", "roomId-137") } },
        { "RoomCmd_getRoomVoteJoinRank", "RoomCmd.getRoomVoteJoinRank",
            [] { return RoomCmd_getRoomVoteJoinRank(QStringLiteral("roomId-138")); }, { S("roomId", "roomId-138") } },
        { "RoomCmd_hiddenVoteOption", "RoomCmd.hiddenVoteOption",
            [] { return RoomCmd_hiddenVoteOption(QStringLiteral("roomId-139"), QStringLiteral("voteId-139"), true); },
            { S("roomId", "roomId-139"), S("voteId", "voteId-139"), B("hidden", true) } },
        { "RoomCmd_isSuperHighDefinitionWhiteList", "RoomCmd.isSuperHighDefinitionWhiteList",
            [] { return RoomCmd_isSuperHighDefinitionWhiteList(); }, {} },
        { "RoomCmd_overVoteSubject", "RoomCmd.overVoteSubject",
            [] { return RoomCmd_overVoteSubject(QStringLiteral("roomId-e")); }, { S("roomId", "roomId-e") } },
        { "RoomCmd_setRoomMember", "RoomCmd.setRoomMember",
            [] { return RoomCmd_setRoomMember(QStringLiteral("roomId-141"), QStringLiteral("targetUserId-141"), 525); },
            { S("roomId", "roomId-141"), S("targetId", "targetUserId-141"), I("jobId", 525) } },
        { "SensitiveWordCmd_checkSensitiveWord", "SensitiveWordCmd.checkSensitiveWord",
            [] { return SensitiveWordCmd_checkSensitiveWord(QStringLiteral("content-142"), 527); },
            { S("checkContent", "content-142"), I("sourceType", 527), B("fakerChat", true) } },
        { "SensitiveWordCmd_sensitiveWordFilter", "SensitiveWordCmd.sensitiveWordFilter",
            [] {
                return SensitiveWordCmd_sensitiveWordFilter(QStringLiteral("content-143"),
                    QStringLiteral("senderId-143"), QStringLiteral("receiverId-143"), 532, 533);
            },
            { S("checkContent", "content-143"), S("senderId", "senderId-143"), S("receiverId", "receiverId-143"),
                I("sensitiveType", 532), I("sourceType", 533), B("fakerChat", true) } },
        { "ServiceCmd_checkMatchSms", "ServiceCmd.checkMatchSms",
            [] { return ServiceCmd_checkMatchSms(QStringLiteral("phoneNumber-144"), QStringLiteral("code-144")); },
            { S("phoneNumber", "phoneNumber-144"), S("code", "code-144") } },
        { "SpecialLuckyBagCmd_getProgressByLuckyBagId", "SpecialLuckyBagCmd.getProgressByLuckyBagId",
            [] { return SpecialLuckyBagCmd_getProgressByLuckyBagId(QStringLiteral("luckyBagId-145")); },
            { S("luckyBagId", "luckyBagId-145") } },
        { "SpecialLuckyBagCmd_listGiftByLuckBagId", "SpecialLuckyBagCmd.listGiftByLuckBagId",
            [] { return SpecialLuckyBagCmd_listGiftByLuckBagId(QStringLiteral("luckyBagId-146")); },
            { S("luckBagId", "luckyBagId-146") } },
        { "SpecialLuckyBagCmd_listGiftDescByLuckyBagId", "SpecialLuckyBagCmd.listGiftDescByLuckyBagId",
            [] { return SpecialLuckyBagCmd_listGiftDescByLuckyBagId(QStringLiteral("luckyBagId-147")); },
            { S("luckyBagId", "luckyBagId-147") } },
        { "SpecialLuckyBagCmd_listSpeciaLuckBagId", "SpecialLuckyBagCmd.listSpeciaLuckBagId",
            [] { return SpecialLuckyBagCmd_listSpeciaLuckBagId(); }, {} },
        { "SpecialLuckyBagCmd_luckBagSunWaterConfig", "SpecialLuckyBagCmd.luckBagSunWaterConfig",
            [] { return SpecialLuckyBagCmd_luckBagSunWaterConfig(QStringLiteral("luckyBagId-149"), 548, 549); },
            { S("luckBagId", "luckyBagId-149"), I("sunValue", 548), I("waterValue", 549) } },
        { "UnionCmd_getUnionCuteInfo", "UnionCmd.getUnionCuteInfo",
            [] { return UnionCmd_getUnionCuteInfo(QStringLiteral("unionId-150")); }, { S("unionId", "unionId-150") } },
        { "UserCertificationCmd_getUserCertification", "UserCertificationCmd.getUserCertification",
            [] { return UserCertificationCmd_getUserCertification(); }, {} },
        { "UserCmd_checkCustomUser", "UserCmd.checkCustomUser",
            [] {
                return UserCmd_checkCustomUser(QStringList {
                    QStringLiteral("userIds-152a"), QStringLiteral("userIds-152b"), QStringLiteral("userIds-152c") });
            },
            { LS("userIds", { "userIds-152a", "userIds-152b", "userIds-152c" }) } },
        { "UserCmd_getAnonymousStatus", "UserCmd.getAnonymousStatus", [] { return UserCmd_getAnonymousStatus(); }, {} },
        { "UserCmd_getWarriorCloak", "UserCmd.getWarriorCloak", [] { return UserCmd_getWarriorCloak(); }, {} },
        { "UserCmd_sendUnlockChatSafeModeSms", "UserCmd.sendUnlockChatSafeModeSms",
            [] { return UserCmd_sendUnlockChatSafeModeSms(QStringLiteral("phoneNumber-155")); },
            { S("phoneNumber", "phoneNumber-155") } },
        { "UserCmd_sendUnlockSafeModeSms", "UserCmd.sendUnlockSafeModeSms",
            [] { return UserCmd_sendUnlockSafeModeSms(QStringLiteral("phoneNumber-156")); },
            { S("phoneNumber", "phoneNumber-156") } },
        { "UserCmd_unlockChatSafeMode", "UserCmd.unlockChatSafeMode",
            [] { return UserCmd_unlockChatSafeMode(QStringLiteral("phoneNumber-157"), QStringLiteral("msgCode-157")); },
            { S("phoneNumber", "phoneNumber-157"), S("msgCode", "msgCode-157") } },
        { "UserCmd_unlockChatSafeModeByIdCard", "UserCmd.unlockChatSafeModeByIdCard",
            [] { return UserCmd_unlockChatSafeModeByIdCard(QStringLiteral("idCardLastFour-158")); },
            { S("idCard", "idCardLastFour-158") } },
        { "UserCmd_unlockChatSafeModeByOrderTime", "UserCmd.unlockChatSafeModeByOrderTime",
            [] {
                return UserCmd_unlockChatSafeModeByOrderTime(QStringList { QStringLiteral("orderTimes-159a"),
                    QStringLiteral("orderTimes-159b"), QStringLiteral("orderTimes-159c") });
            },
            { LS("createTime", { "orderTimes-159a", "orderTimes-159b", "orderTimes-159c" }) } },
        { "UserCmd_unlockSafeMode", "UserCmd.unlockSafeMode",
            [] { return UserCmd_unlockSafeMode(QStringLiteral("phoneNumber-160"), QStringLiteral("msgCode-160")); },
            { S("phoneNumber", "phoneNumber-160"), S("msgCode", "msgCode-160") } },
        { "UserCmd_updateAnonymous", "UserCmd.updateAnonymous", [] { return UserCmd_updateAnonymous(true); },
            { B("anonymous", true) } },
        { "UserCmd_updateWarriorCloak", "UserCmd.updateWarriorCloak", [] { return UserCmd_updateWarriorCloak(true); },
            { B("warriorCloak", true) } },
        { "UserDetailCmd_getChatUserInfo", "UserDetailCmd.getChatUserInfo",
            [] { return UserDetailCmd_getChatUserInfo(QStringLiteral("userId-163"), 590); },
            { S("userId", "userId-163"), I("sourceType", 590) } },
        { "UserDetailCmd_getChatUserInfoList", "UserDetailCmd.getChatUserInfoList",
            [] {
                return UserDetailCmd_getChatUserInfoList(QStringList {
                    QStringLiteral("userIds-164a"), QStringLiteral("userIds-164b"), QStringLiteral("userIds-164c") });
            },
            { LS("userIds", { "userIds-164a", "userIds-164b", "userIds-164c" }) } },
        { "UserDetailCmd_getMuteMsg", "UserDetailCmd.getMuteMsg", [] { return UserDetailCmd_getMuteMsg(); }, {} },
        { "UserDetailCmd_getUserChatInfo", "UserDetailCmd.getUserChatInfo",
            [] {
                return UserDetailCmd_getUserChatInfo(QStringList {
                    QStringLiteral("userIds-166a"), QStringLiteral("userIds-166b"), QStringLiteral("userIds-166c") });
            },
            { LS("userIds", { "userIds-166a", "userIds-166b", "userIds-166c" }) } },
        { "UserDetailCmd_getUserInterestCardInfo", "UserDetailCmd.getUserInterestCardInfo",
            [] { return UserDetailCmd_getUserInterestCardInfo(QStringLiteral("userId-167")); },
            { S("userId", "userId-167"), B("isEdit", false) } },
        { "UserDetailCmd_getUserMatchCarteInfo", "UserDetailCmd.getUserMatchCarteInfo",
            [] { return UserDetailCmd_getUserMatchCarteInfo(QStringLiteral("userId-168")); },
            { S("userId", "userId-168") } },
        { "UserDetailCmd_likeUserInterestCard", "UserDetailCmd.likeUserInterestCard",
            [] { return UserDetailCmd_likeUserInterestCard(QStringLiteral("targetUserId-169")); },
            { S("targetId", "targetUserId-169") } },
        { "UserItemsCmd_getAnchorLabelInfo", "UserItemsCmd.getAnchorLabelInfo",
            [] { return UserItemsCmd_getAnchorLabelInfo(); }, {} },
        { "UserItemsCmd_getBubbleInfo", "UserItemsCmd.getBubbleInfo", [] { return UserItemsCmd_getBubbleInfo(); }, {} },
        { "UserItemsCmd_getMyMedalInfo", "UserItemsCmd.getMyMedalInfo",
            [] { return UserItemsCmd_getMyMedalInfo(QStringLiteral("userId-172")); }, { S("userId", "userId-172") } },
        { "UserItemsCmd_getRoomFrameInfo", "UserItemsCmd.getRoomFrameInfo",
            [] { return UserItemsCmd_getRoomFrameInfo(QStringLiteral("roomId-173")); }, { S("roomId", "roomId-173") } },
        { "VoiceRoomPkCmd_getVoicePkBox", "VoiceRoomPkCmd.getVoicePkBox",
            [] { return VoiceRoomPkCmd_getVoicePkBox(QStringLiteral("roomId-174")); }, { S("roomId", "roomId-174") } },
        { "VoiceRoomPkCmd_openPkBox", "VoiceRoomPkCmd.openPkBox",
            [] {
                return VoiceRoomPkCmd_openPkBox(
                    QStringLiteral("pkId-175"), QStringLiteral("boxLogId-175"), QStringLiteral("roomId-175"), 628);
            },
            { S("pkId", "pkId-175"), S("boxLogId", "boxLogId-175"), S("roomId", "roomId-175"), I("boxLevel", 628) } },
        { "VoiceRoomPkCmd_usePkProp", "VoiceRoomPkCmd.usePkProp",
            [] {
                return VoiceRoomPkCmd_usePkProp(
                    QStringLiteral("roomId-176"), QStringLiteral("propId-176"), QStringLiteral("userId-176"));
            },
            { S("roomId", "roomId-176"), S("propId", "propId-176"), S("userId", "userId-176") } },
        { "WishPoolCmd_getLuckyBagGiftIds", "WishPoolCmd.getLuckyBagGiftIds",
            [] { return WishPoolCmd_getLuckyBagGiftIds(); }, {} },

        // Conditions, fixed values, conversions and lists at their edges.
        { "sendGiftNew without prank and template", "BagCmd.sendGiftNew",
            [] { return BagCmd_sendGiftNew("u1", "g1", 3, "r1", 2, QString(), ""); },
            { S("userId", "u1"), S("giftId", "g1"), I("giftNum", 3), S("roomId", "r1"), I("groupNum", 2) } },
        { "sendGiftNew with prank only", "BagCmd.sendGiftNew",
            [] { return BagCmd_sendGiftNew("u1", "g1", 3, "r1", 2, "p9", QString()); },
            { S("userId", "u1"), S("giftId", "g1"), I("giftNum", 3), S("roomId", "r1"), I("groupNum", 2),
                S("prankId", "p9") } },
        { "sendGiftNew with template only", "BagCmd.sendGiftNew",
            [] { return BagCmd_sendGiftNew("u1", "g1", 3, "r1", 2, "", "t7"); },
            { S("userId", "u1"), S("giftId", "g1"), I("giftNum", 3), S("roomId", "r1"), I("groupNum", 2),
                S("loveTemplateId", "t7") } },
        { "sendGifts with no receivers", "BagCmd.sendGifts", [] { return BagCmd_sendGifts({}, "g1", 1, "r1", 1); },
            { S("giftId", "g1"), I("giftNum", 1), S("roomId", "r1"), I("groupNum", 1) } },
        { "sendPackageGift keeps num 1", "BagCmd.sendPackageGift",
            [] { return BagCmd_sendPackageGift("u1", "g1", 66, ""); },
            { S("userId", "u1"), S("giftId", "g1"), I("num", 1), I("groupNum", 66), S("roomId", "") } },
        { "checkSensitiveWord source 0", "SensitiveWordCmd.checkSensitiveWord",
            [] { return SensitiveWordCmd_checkSensitiveWord("", 0); },
            { S("checkContent", ""), B("fakerChat", true) } },
        { "checkSensitiveWord source -1", "SensitiveWordCmd.checkSensitiveWord",
            [] { return SensitiveWordCmd_checkSensitiveWord("hi", -1); },
            { S("checkContent", "hi"), B("fakerChat", true) } },
        { "sensitiveWordFilter bare", "SensitiveWordCmd.sensitiveWordFilter",
            [] { return SensitiveWordCmd_sensitiveWordFilter("hi", QString(), "", 0, -2); },
            { S("checkContent", "hi"), B("fakerChat", true) } },
        { "sensitiveWordFilter sender only", "SensitiveWordCmd.sensitiveWordFilter",
            [] { return SensitiveWordCmd_sensitiveWordFilter("hi", "s1", "", 0, 0); },
            { S("checkContent", "hi"), S("senderId", "s1"), B("fakerChat", true) } },
        { "getFirstCustomerService -1", "MyCmd.getFirstCustomerService",
            [] { return MyCmd_getFirstCustomerService(-1); }, { S("index", "-1") } },
        { "sendStamp with a text that is no number", "MyCmd.sendStamp",
            [] { return MyCmd_sendStamp("u1", "abc", 2, "r1"); },
            { S("userId", "u1"), I("stampId", 0), I("stampActionType", 2), S("roomId", "r1") } },
        { "getUserOptList with no ids", "MyCmd.getUserOptList", [] { return MyCmd_getUserOptList({}, 7); },
            { L("type", 7) } },
        { "createUploadChannel with no entries", "ResourceCmd.createUploadChannel",
            [] { return ResourceCmd_createUploadChannel("t1", {}, 2); },
            { I("type", 2), S("target", "t1"), I("targetNum", 0) } },
        { "modifyChannel two keys one value", "ChannelCmd.modifyChannel",
            [] {
                return ChannelCmd_modifyChannel("n1", "r1", { "k1", "k2" }, { "v1" });
            },
            { S("unionId", "n1"), S("roomId", "r1"), LS("keys", { "k1", "k2" }), LS("values", { "v1" }) } },
        { "modifyChannel no settings", "ChannelCmd.modifyChannel",
            [] { return ChannelCmd_modifyChannel("n1", "r1", {}, {}); }, { S("unionId", "n1"), S("roomId", "r1") } },
        { "getOnlines with an empty room id", "RoomCmd.getOnlines", [] { return RoomCmd_getOnlines("", 4); },
            { LS("roomIds", { "" }), I("type", 4) } },
        { "openLiveRoom at 0,0", "LiveRoomCmd.openLiveRoom",
            [] { return LiveRoomCmd_openLiveRoom("n", 1, 2, 0.0, 0.0, ""); },
            { S("name", "n"), I("aspectRatioType", 1), I("pcType", 2), D("lng", 0.0), D("lat", 0.0),
                S("location", "") } },
        { "getFriendPageList negative", "FriendCmd.getFriendPageList",
            [] { return FriendCmd_getFriendPageList(0, -5); }, { I("index", 0), I("size", -5) } },
    };
    return cases;
}

QString describe(const RProtoBufMessage& message)
{
    return message.ToJsonString();
}

} // namespace

class TestRequestBuilders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }

    void cleanupTestCase() { m_server.stop(); }

    void builderSendsItsCommandAndFields_data()
    {
        QTest::addColumn<int>("index");
        const auto& cases = builderCases();
        for (int i = 0; i < cases.size(); ++i) {
            QTest::newRow(cases.at(i).tag) << i;
        }
    }

    void builderSendsItsCommandAndFields()
    {
        QFETCH(int, index);
        const BuilderCase& c = builderCases().at(index);
        const QString command = QString::fromLatin1(c.command);
        m_server.server()->clearRequests();
        // The world may answer the command; here it must come back unknown.
        m_server.server()->off(command);

        auto promise = c.call();
        QVERIFY(m_server.waitForRequest(command));
        QCOMPARE(m_server.requests(command).size(), 1);
        QCOMPARE(m_server.server()->requests().size(), 1);

        const RLocalRequest request = m_server.lastRequest(command);
        const RProtoBufMessage& message = *request.message;
        QCOMPARE(message.getProtoName(), command);
        QCOMPARE(message.getProtoFile(), command.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"));

        // A repeated field without entries is the same as an absent one.
        QStringList sent;
        for (const QString& name : message.fieldNames()) {
            if (message.getFieldSize(name) > 0) {
                sent << name;
            }
        }
        QStringList expected;
        for (const Expect& e : c.fields) {
            if (!(e.repeated && e.value.toStringList().isEmpty())) {
                expected << e.name;
            }
        }
        sent.sort();
        expected.sort();
        QVERIFY2(sent == expected, qPrintable(describe(message)));

        for (const Expect& e : c.fields) {
            QVERIFY2(message.getFieldType(e.name) == e.type, qPrintable(e.name));
            QCOMPARE(message.isRepeated(e.name), e.repeated);
            switch (e.type) {
            case RProtoBufMessage::TYPE_STRING:
                if (e.repeated) {
                    QCOMPARE(message.getRepeatedString(e.name), e.value.toStringList());
                } else {
                    QString value;
                    message.getString(e.name, value);
                    QCOMPARE(value, e.value.toString());
                }
                break;
            case RProtoBufMessage::TYPE_INT32: {
                qint32 value = 0;
                message.getInt32(e.name, value);
                QCOMPARE(value, e.value.toInt());
                break;
            }
            case RProtoBufMessage::TYPE_INT64: {
                qint64 value = 0;
                message.getInt64(e.name, value);
                QCOMPARE(value, e.value.toLongLong());
                break;
            }
            case RProtoBufMessage::TYPE_BOOL: {
                bool value = !e.value.toBool();
                message.getBool(e.name, value);
                QCOMPARE(value, e.value.toBool());
                break;
            }
            case RProtoBufMessage::TYPE_DOUBLE: {
                double value = -1;
                message.getDouble(e.name, value);
                QCOMPARE(value, e.value.toDouble());
                break;
            }
            default:
                QFAIL("unexpected field type in the table");
            }
        }

        // The reply comes back through the promise as the network library gave it.
        bool settled = false;
        promise.then([&settled](const RRServerResponse&) { settled = true; });
        QTRY_VERIFY(settled);
    }

    void cleanup() { m_server.server()->reset(); }

    void sameArgumentsSendTwoRequests()
    {
        m_server.server()->clearRequests();
        BagCmd_getWallet();
        BagCmd_getWallet();
        QVERIFY(m_server.waitForRequest(QStringLiteral("BagCmd.getWallet"), 2));
    }

private:
    peltra::test::LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestRequestBuilders)
#include "tst_requestbuilders.moc"
