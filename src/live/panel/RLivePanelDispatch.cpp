// The room's server broadcasts: the handler table, the chain of names tested
// in order, and the broadcasts handled here directly (entries, the chat lock,
// the mic control, the top spender, shares and follows, the talent time, mute
// notices, member roles, the rain result item, activity animations and the
// red-packet and annual boxes).
#include "live/panel/RLivePanel.h"
#include "live/panel/RLivePanelFields.h"

#include "activity/rActivityWebResultManager.h"
#include "activity/rAnnualBox.h"
#include "activity/rBonusBox.h"
#include "activity/rBonusResult.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "room/effects/rWeddingInvitation.h"
#include "room/gift/FlashQueueItem.h"
#include "room/gift/rFlashManager.h"
#include "rutility/RUrlCodec.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "web/BannerWindow.h"
#include "widgets/GlobalNamedHandlers.h"
#include "widgets/OutsideText.h"
#include "widgets/rSignalsMgr.h"

#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

using livepanel::config;
using livepanel::flag;
using livepanel::number;
using livepanel::number64;
using livepanel::text;

namespace {

// A room broadcast of another room than the one the window shows (an anchor
// also hears the rooms it owns): it does not change this room's count.
bool ofAnotherRoom(const RProtoMsgPtr& msg)
{
    const QString roomId = text(msg, "roomId");
    // A message without a room id counts as belonging to this room; only a different, non-empty id
    // makes it foreign.
    return !roomId.isEmpty() && roomId != config("roomId");
}

QString orange(const QString& value)
{
    // The value is inserted as markup, so callers pass fixed text or a name they have already
    // escaped.
    return QStringLiteral("<font color=#FF9C00>%1</font>").arg(value);
}

// The dispatcher's key table: the network library's, unless a test put
// another in its place. The generation counts those swaps.
std::function<QString(const QString&)>& keyResolver()
{
    // Returned by reference so that setBroadcastKeyResolver() can assign to it. It starts empty,
    // and broadcastId() then asks the network library.
    static std::function<QString(const QString&)> resolver;
    return resolver;
}
int g_resolverGeneration = 0;

// Changes whenever a name may resolve to another id than before.
qint64 keyState()
{
    // The swap count fills the upper 32 bits and the library's generation the lower ones, so a
    // change in either gives a new value: 2 swaps and generation 5 make 8589934597. The cast to
    // quint32 keeps a negative generation from spreading into the upper half.
    return (qint64(g_resolverGeneration) << 32) | quint32(RProtoKeyMgr::getInstance()->generation());
}

} // namespace

// The tables give ids as text. Text that is not a decimal number gives id 0.
int RLivePanel::broadcastId(const QString& name)
{
    const std::function<QString(const QString&)>& resolver = keyResolver();
    const QString text = resolver ? resolver(name) : RProtoKeyMgr::getInstance()->value(name);
    return text.toInt(nullptr, 10);
}

// An empty function brings the network library's table back. The raised count makes the next
// lookup rebuild the branches with newly resolved chain names, but the ids of the registered
// handlers stay as they were until initBroadcastHandlers() runs again.
void RLivePanel::setBroadcastKeyResolver(std::function<QString(const QString&)> resolver)
{
    keyResolver() = std::move(resolver);
    ++g_resolverGeneration;
}

// Can be run again: all three containers are emptied first, since the name list is only ever
// appended to and would otherwise hold each name twice. The ids are resolved by the key table as
// it stands during this call, so it belongs after a change of resolver that should affect them.
void RLivePanel::initBroadcastHandlers()
{
    m_broadcastHandlers.clear();
    m_broadcastHandlerNames.clear();
    m_broadcastTableNames.clear();
    addBroadcastHandler(QStringLiteral("ActivityResult.prankSoundAnchorList"), &RLivePanel::prankVoiceChangeBroadcast);
    addBroadcastHandler(QStringLiteral("UserResult.stampNewBroadcast"), &RLivePanel::stampNewBroadcast);
    addBroadcastHandler(QStringLiteral("ActivityResult.LoveMessageInfo"), &RLivePanel::loveMessageInfo);
    addBroadcastHandler(QStringLiteral("BagResult.GiftNamingBroadcast"), &RLivePanel::giftNamingBroadcast);
    addBroadcastHandler(QStringLiteral("ActivityRainResult.RoomRainInfo"), &RLivePanel::roomRainInfo);
    addBroadcastHandler(QStringLiteral("ActivityRainResult.RainStartBroadcast"), &RLivePanel::rainStartBroadcast);
    addBroadcastHandler(QStringLiteral("ActivityRainResult.RainAwardBroadcast"), &RLivePanel::rainAwardBroadcast);
    addBroadcastHandler(QStringLiteral("ActivityRainResult.RainPublishBroadcast"), &RLivePanel::rainPublishBroadcast);
    addBroadcastHandler(
        QStringLiteral("BroadcastResult.CertificateDynamicBroadCast"), &RLivePanel::certificateDynamicBroadCast);
    addBroadcastHandler(
        QStringLiteral("ActivityResult.NewCountDownTipsBroadcast"), &RLivePanel::newCountDownTipsBroadcast);
    addBroadcastHandler(QStringLiteral("UserItemsResult.SouvenirCardInfo"), &RLivePanel::souvenirCardInfo);
    addBroadcastHandler(QStringLiteral("ActivityResult.valentinePublic"), &RLivePanel::valentinePublic);
    addBroadcastHandler(
        QStringLiteral("RedPacketResult.RedPacketPublishBroadcast"), &RLivePanel::redPacketPublishBroadcast);
}

void RLivePanel::addBroadcastHandler(const QString& name, BroadcastHandler handler)
{
    // A later registration under the same id replaces the earlier one.
    const int id = broadcastId(name);
    m_broadcastHandlers.insert(id, handler);
    // The name is stored under the same id as its handler and replaced along with it, so
    // broadcastBranchName() reports the handler that really runs. The list below keeps every
    // registered name, replaced ones included.
    m_broadcastHandlerNames.insert(id, name);
    m_broadcastTableNames.append(name);
    // keyState() is not negative while the swap count is in its normal range, so -1 matches no
    // state and forces a rebuild at the next lookup.
    m_broadcastKeyState = -1;
}

QStringList RLivePanel::broadcastTableNames() const
{
    return m_broadcastTableNames;
}

QStringList RLivePanel::broadcastChainNames()
{
    QStringList names;
    forEachChainEntry([&names](const char* name, BroadcastHandler) { names.append(QLatin1String(name)); });
    return names;
}

// Every branch by id: the table's ids stay those of registration; the chain's
// names are resolved with the key table of now. The table goes before the
// chain and, within the chain, the earlier name before the later, so one
// lookup picks what testing the table and then every name in order would.
void RLivePanel::buildBroadcastBranches()
{
    // The chain is collected in a vector first because it is visited from front to back but has to
    // be inserted from back to front.
    QVector<QPair<int, BroadcastBranch>> chain;
    forEachChainEntry([&chain](const char* name, BroadcastHandler handler) {
        const QString text = QLatin1String(name);
        chain.append({ broadcastId(text), BroadcastBranch { handler, text } });
    });
    m_broadcastBranches.clear();
    // Room for every entry at once; names that share an id make the final table smaller than this.
    m_broadcastBranches.reserve(chain.size() + m_broadcastHandlers.size());
    // A later insert replaces an earlier one, so walking backwards lets the first name win. If the
    // second and the fifth name both resolve to 7, the fifth goes in first and the second then
    // takes its place.
    for (auto it = chain.crbegin(); it != chain.crend(); ++it) {
        m_broadcastBranches.insert(it->first, it->second);
    }
    // Inserted last, so a registered handler replaces a chain entry with the same id.
    for (auto it = m_broadcastHandlers.constBegin(); it != m_broadcastHandlers.constEnd(); ++it) {
        m_broadcastBranches.insert(it.key(), BroadcastBranch { it.value(), m_broadcastHandlerNames.value(it.key()) });
    }
    // Recorded once the table is complete; until the key state moves on or a handler is added,
    // lookups use the table without resolving names again.
    m_broadcastKeyState = keyState();
}

// Makes the same freshness check as sltRecvBroadCast(), so the name returned is that of the branch
// a message with this id would take. An id without a branch gives an empty name.
QString RLivePanel::broadcastBranchName(int id)
{
    if (m_broadcastKeyState != keyState()) {
        buildBroadcastBranches();
    }
    return m_broadcastBranches.value(id).name;
}

void RLivePanel::sltRecvBroadCast(int id, RProtoMsgPtr msg)
{
    // (One queued before the host left the room.)
    if (!msg || m_leavingRoom) {
        return;
    }
    // The own entry comes through both feeds while the window listens to the
    // room; the second delivery of the same message is dropped.
    if (!m_ownEntry.isNull() && m_ownEntry.toStrongRef() == msg) {
        // The comparison is by message object, not by content: a second entry of the same user in
        // a new message still gets through. The stored reference is weak, so it does not keep the
        // message alive, and once the message is gone nothing matches.
        return;
    }
    // Checked on each message because the key table can change while the room is open, and ids
    // resolved earlier would then lead to the wrong handler or to none.
    if (m_broadcastKeyState != keyState()) {
        buildBroadcastBranches();
    }
    // The iterator holds only while the table is unchanged, so the handler is copied out before it
    // is called.
    const auto branch = m_broadcastBranches.constFind(id);
    // Ids that neither the table nor the chain knows are ignored silently.
    if (branch == m_broadcastBranches.constEnd()) {
        return;
    }
    // The handler gets its own reference to the message.
    const BroadcastHandler handler = branch->handler;
    (this->*handler)(msg);
}

// The one list behind both broadcastChainNames() and buildBroadcastBranches(), so a broadcast
// added here appears in both. The order matters where two names resolve to the same id: the
// earlier entry wins.
void RLivePanel::forEachChainEntry(const std::function<void(const char* name, BroadcastHandler handler)>& visit)
{
    struct ChainEntry
    {
        const char* name;
        BroadcastHandler handler;
    };
    // The strings are lookup keys for broadcastId(), so their spelling has to match the key table
    // exactly, unusual spellings included. The array is static and built once, however often the
    // list is walked.
    static const ChainEntry chain[] = {
        { "RoomResult.EnterRoomBroadcast", &RLivePanel::enterRoomBroadcast },
        { "LiveResult.SpeakSwitchBroadcast", &RLivePanel::speakSwitchBroadcast },
        { "LiveResult.LiveRoomControlMicBroadcast", &RLivePanel::controlMicBroadcast },
        { "RankResult.LiveRoomTotalTyrantBroadcast", &RLivePanel::totalTyrantBroadcast },
        { "RoomResult.LeaveRoomBroadcast", &RLivePanel::leaveRoomBroadcast },
        { "LiveResult.LiveScreenBroadcast", &RLivePanel::liveScreenBroadcast },
        { "UserResult.stampBroadcast", &RLivePanel::stampBroadcast },
        { "LiveResult.InviteActionBroadcast", &RLivePanel::inviteActionBroadcast },
        { "LiveResult.FightRandomFailBroadcast", &RLivePanel::fightRandomFailBroadcast },
        { "LiveResult.FightSpecialBroadcast", &RLivePanel::fightSpecialBroadcast },
        { "LiveResult.FightRankInfo", &RLivePanel::fightRankInfo },
        { "LiveResult.FightWinInfoBroadcast", &RLivePanel::fightWinInfoBroadcast },
        { "LiveResult.FleeFightBroadcast", &RLivePanel::fleeFightBroadcast },
        { "LiveResult.FightHeartBeatBroadcast", &RLivePanel::fightHeartBeatBroadcast },
        { "BroadcastResult.CommonBroadCast", &RLivePanel::commonBroadCast },
        { "RoomResult.OpenLiveBroadcast", &RLivePanel::openLiveBroadcast },
        { "LiveResult.TalentTimeBroadcast", &RLivePanel::talentTimeBroadcast },
        { "NobleResult.NobleBroadcastResult", &RLivePanel::nobleBroadcastResult },
        { "UserResult.IngotsDealBroadcast", &RLivePanel::ingotsDealBroadcast },
        { "ActivityResult.RoomACRocketBoxInfoVo", &RLivePanel::rocketBoxInfoBroadcast },
        { "ActivityResult.AnnualCeremonyHornVo", &RLivePanel::thousandHornBroadcast },
        { "ActivityResult.HornBroadcast", &RLivePanel::hornBroadcast },
        { "ActivityResult.OpenBoxResult", &RLivePanel::openBoxResult },
        { "RoomResult.RoomActionBroadcast", &RLivePanel::roomActionBroadcast },
        { "RoomResult.UpdateJobIdActionBroadcast", &RLivePanel::updateJobIdBroadcast },
        { "ActivityResult.ActivityAwardNotifyBroadcast", &RLivePanel::activityAwardNotifyBroadcast },
        { "ActivityResult.ActivityNotifyBroadcast", &RLivePanel::activityNotifyBroadcast },
        { "ActivityResult.LuckyBagDoubleTipsBroadcast", &RLivePanel::luckyBagDoubleTipsBroadcast },
        { "RankResult.ActivityHeadFrameBroadcat", &RLivePanel::activityHeadFrameBroadcast },
        { "ActivityResult.ActivityEndResultList", &RLivePanel::activityEndResultList },
        { "HongBaoRainResult.RoomCornerRainInfo", &RLivePanel::roomCornerRainInfo },
        { "HongBaoRainResult.HongBaoRainStartBroadcast", &RLivePanel::hongBaoRainStartBroadcast },
        { "HongBaoRainResult.HongBaoRainAwardBroadcast", &RLivePanel::hongBaoRainAwardBroadcast },
        { "HongBaoRainResult.HongBaoRainOpenResultBroadcast", &RLivePanel::hongBaoRainOpenResultBroadcast },
        { "RoomResult.RoomVoteBroadcast", &RLivePanel::roomVoteBroadcast },
        { "RoomResult.JoinVoteTicketBroadcast", &RLivePanel::joinVoteTicketBroadcast },
        { "BroadcastResult.AnimationBroadcast", &RLivePanel::animationBroadcast },
        { "VoiceRoomPkResult.PkPropUseBroadcast", &RLivePanel::pkPropUseBroadcast },
        { "LiveResult.UserGuardBroadcast", &RLivePanel::userGuardBroadcast },
        { "ActivityResult.BannerTip", &RLivePanel::bannerTipBroadcast },
        { "RedPacketResult.RoomRedPacketInfo", &RLivePanel::roomRedPacketInfoBroadcast },
        { "RedPacketResult.RedPacketNotice", &RLivePanel::redPacketNoticeBroadcast },
        { "RedPacketRainResult.RoomRedPacketRainInfo", &RLivePanel::roomRedPacketRainInfoBroadcast },
        { "RedPacketRainResult.RoomRedPacketRainResultNotice", &RLivePanel::roomRedPacketRainResultNotice },
        { "RedPacketRainResult.RoomRedPacketRainResult", &RLivePanel::roomRedPacketRainResult },
        { "ActivityResult.DragonTempleJoinBroadcast", &RLivePanel::dragonTempleJoinBroadcast },
        { "ActivityResult.DragonResultBroadcast", &RLivePanel::dragonResultBroadcast },
        { "ActivityResult.DragonTempleRankBroadcast", &RLivePanel::dragonTempleRankBroadcast },
        { "ActivityResult.DragonRankTopOneBroadcast", &RLivePanel::dragonRankTopOneBroadcast },
        { "UserResult.StarLevelUpBroadcast", &RLivePanel::openStarLevelUpWidget },
    };
    for (const ChainEntry& entry : chain) {
        visit(entry.name, entry.handler);
    }
}

// The text travels to the gift chat page as markup, so any value from a user must be escaped
// before it is built in. The callers here pass an empty bubble address when they want no bubble
// image.
void RLivePanel::insertGiftChatNotice(QString text, QString bubbleUrl)
{
    sendToGiftChatWeb(QJsonObject {
        { QStringLiteral("type"), 1 }, { QStringLiteral("text"), text }, { QStringLiteral("bubbleUrl"), bubbleUrl } });
}

// The count goes to the room the window shows, whichever room the message was about. Callers must
// therefore sort out other rooms with ofAnotherRoom() first. If the room is not known, nothing
// happens.
void RLivePanel::updateRoomOnlineCount(int onlineNum)
{
    const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(config("roomId"));
    if (room) {
        room->setOnline(onlineNum);
    }
}

// The order of steps decides who is shown what. The own entry is remembered and the count updated
// before the special ids leave, so those users still change the online count but get no effect,
// notice or chat item.
void RLivePanel::enterRoomBroadcast(RProtoMsgPtr msg)
{
    const QString userId = text(msg, "userId");
    // Shown inside HTML notices: the name is escaped once decoded.
    const QString nickName = outsidetext::escaped(urlDecode(text(msg, "nickName")));
    if (userId.isEmpty()) {
        qInfo() << "RLivePanel enter room, userid is empty";
        return;
    }
    if (userId == config("userId")) {
        // Remembered so that sltRecvBroadCast() can recognise the same message when it arrives
        // through the other feed. Without this, the own entry would play its effects and appear in
        // the chat twice.
        m_ownEntry = msg;
    }
    // The field is tested as well, so an entry message that carries no count does not overwrite
    // the current one.
    if (msg->hasField(QStringLiteral("onlineNum")) && !ofAnotherRoom(msg)) {
        updateRoomOnlineCount(number(msg, "onlineNum"));
    }
    if (rUserInfoManager::isSpecialRangeId(userId)) {
        return;
    }
    // A user under the warrior cloak enters without effects or banners.
    if (!flag(msg, "isWarriorCloak")) {
        // The three calls add effects and banners only; the chat item further down is made for
        // cloaked users too and gets the whole message.
        enterRoomEffect(msg);
        enterAwardEffect(msg);
        funLevelEnterBanner(msg);
    }
    const int source = number(msg, "source");
    // This notice is for the anchor alone: other users in the room get just the usual chat item.
    // The field must be present and hold one of the two sources.
    if (msg->hasField(QStringLiteral("source")) && (source == 15 || source == 21)
        && config("userId") == RLiveMgr::getInstance()->getLiveAnchorId()) {
        // Both values go into one arg() call, so a nickname that contains "%2" is shown as it is
        // and does not attract the source text.
        const QString notice
            = QStringLiteral("<div style = \"padding-left:10px;padding-right:10px;color:#FFDB80;\"<span>%1<span "
                             "style=\"color:#FFFFFF;\"> 通过系统推荐的 </span><span style=\"color:#6FF1FF;\">%2<span "
                             "style=\"color:#FFFFFF;\"> 进入了房间</span></div>")
                  .arg(nickName, outsidetext::escaped(text(msg, "sourceParam")));
        insertGiftChatNotice(notice,
            config("ImageResServer") + QStringLiteral("app/images/nineImage/newuser_bubble.9.png")
                + QStringLiteral("?imageMogr2/thumbnail/x44"));
    }
    enterRoomChatItem(msg);
    // Both calls run for every entry that gets this far, not just for the own one.
    getPrankSoundAnchorList();
    getDragonBoatAnchorList();
}

void RLivePanel::speakSwitchBroadcast(RProtoMsgPtr msg)
{
    const bool locked = flag(msg, "speakSwitch");
    // True means the public chat is locked. The state is kept in the live manager, where code
    // outside this handler can read it, and is set before the notice is sent.
    RLiveMgr::getInstance()->m_speakSwitch = locked;
    insertGiftChatNotice(orange(locked ? QStringLiteral("主持人已锁定公屏，当前房间无法进行公聊")
                                       : QStringLiteral("主持人已解除锁定公屏，当前房间可以进行公聊")),
        QString());
}

// Only tells the chat about the change; no mic state is stored here.
void RLivePanel::controlMicBroadcast(RProtoMsgPtr msg)
{
    insertGiftChatNotice(
        orange(flag(msg, "flag") ? QStringLiteral("主持人已控麦") : QStringLiteral("主持人已放麦")), QString());
}

void RLivePanel::totalTyrantBroadcast(RProtoMsgPtr msg)
{
    // The id is kept in the live manager and replaced by each new broadcast, so it names the
    // latest top spender.
    RLiveMgr::getInstance()->m_topContributorId = text(msg, "userId");
    const QString nickName = outsidetext::escaped(urlDecode(text(msg, "nickName")));
    // Live mode 1 speaks of today's top spender, every other mode of this session's. The name is
    // filled in afterwards, so both texts need their "%1".
    const QString notice = RLiveMgr::getInstance()->m_liveMode == 1 ? QStringLiteral("恭喜%1成为今日土豪")
                                                                    : QStringLiteral("恭喜%1成为本场土豪");
    insertGiftChatNotice(orange(notice.arg(nickName)), QString());
}

void RLivePanel::bannerTipBroadcast(RProtoMsgPtr msg)
{
    if (ui.widgetSmallBanner) {
        ui.widgetSmallBanner->updateBannerTip(msg);
    }
}

void RLivePanel::leaveRoomBroadcast(RProtoMsgPtr msg)
{
    // An anchor also hears rooms other than the one on screen; without this test, someone leaving
    // one of those would overwrite the count shown here.
    if (ofAnotherRoom(msg)) {
        return;
    }
    updateRoomOnlineCount(number(msg, "onlineNum"));
}

void RLivePanel::liveScreenBroadcast(RProtoMsgPtr msg)
{
    const int type = number(msg, "type");
    const QString nickName = outsidetext::escaped(urlDecode(text(msg, "nickName")));
    // Type 2 announces a share and type 3 a new follower. Other types produce no notice.
    if (type == 2) {
        insertGiftChatNotice(orange(QStringLiteral("%1 分享了直播间").arg(nickName)), QString());
    } else if (type == 3) {
        insertGiftChatNotice(orange(QStringLiteral("%1 关注了主播").arg(nickName)), QString());
    }
}

void RLivePanel::talentTimeBroadcast(RProtoMsgPtr msg)
{
    // Stricter than ofAnotherRoom(): while a room is shown, a message without a room id is ignored
    // here, whereas that helper would accept it.
    if (text(msg, "roomId") == config("roomId")) {
        RLiveMgr::getInstance()->m_talentTime = number(msg, "talentTime");
    }
}

void RLivePanel::roomActionBroadcast(RProtoMsgPtr msg)
{
    // The room hears about every such action, but only the user it was aimed at gets a notice, and
    // only in the room it happened in.
    if (text(msg, "roomId") != RLiveMgr::getInstance()->m_roomId || text(msg, "targetId") != config("userId")) {
        return;
    }
    const int actType = number(msg, "actType");
    // Of the action types, 13 reports a mute and 14 its end; the rest pass without a notice.
    if (actType == 13) {
        insertGiftChatNotice(QStringLiteral("<font color=#FF9C00>您已被禁言</font>"), QString());
    } else if (actType == 14) {
        insertGiftChatNotice(QStringLiteral("<font color=#FF9C00>您已被解除禁言</font>"), QString());
    }
}

void RLivePanel::updateJobIdBroadcast(RProtoMsgPtr msg)
{
    const QSharedPointer<rRoomUserInfo> member
        = rRoomInfoManager::getInstance()->getRoomUserInfo(text(msg, "roomId"), text(msg, "targetUserId"));
    if (member) {
        member->jobId = number(msg, "targetJobId", 30);
    }
    // Sent even if the member is not in the list, so listeners refresh either way. A known member
    // already has the new role by then.
    emit RLiveMgr::getInstance()->sigLiveUserInfoUpdated();
}

// A red-envelope rain starts in this room: its page opens over the room.
void RLivePanel::hongBaoRainStartBroadcast(RProtoMsgPtr msg)
{
    if (text(msg, "roomId") != config("roomId")) {
        return;
    }
    QUrl url(config("H5WebServer") + text(msg, "h5Url"));
    // Starts from the query the address already has, so its items are kept. A page address ending
    // in "?a=1" with envelope 7 and level 2 ends in "?a=1&activityId=7&CandyLv=2".
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("activityId"), text(msg, "hongbaoId"));
    query.addQueryItem(QStringLiteral("CandyLv"), QString::number(number(msg, "level")));
    // The query object is a copy, so the added items reach the address only through this call.
    url.setQuery(query);
    emit rActivityWebResultManager::getInstance()->sigOpenActivityWeb(url.toString());
}

void RLivePanel::hongBaoRainOpenResultBroadcast(RProtoMsgPtr msg)
{
    const QString hongbaoId = text(msg, "hongbaoId");
    // The page gets the result by its envelope id, so a message without one is not passed on.
    if (hongbaoId.isEmpty()) {
        return;
    }
    sendToChatWeb(QJsonObject { { QStringLiteral("type"), 18 },
        { QStringLiteral("activityId"), text(msg, "activityId") },
        { QStringLiteral("periodIndex"), number(msg, "periodIndex") }, { QStringLiteral("hongbaoId"), hongbaoId } });
}

// Tries its cases from special to general: the wedding invitation, then a downloaded animation,
// then the signal with the animation's name. Each case returns when it applies, so the signal is
// not sent in addition.
void RLivePanel::animationBroadcast(RProtoMsgPtr msg)
{
    const QString activityId = text(msg, "activityId");
    const QString pcAnimation = text(msg, "pcAnimation");
    const QString animation = text(msg, "animation");
    qInfo() << "AnimationBroadcast" << activityId << text(msg, "desc") << pcAnimation;
    // The activity and the animation must both match. Another animation of the same activities
    // falls through to the general cases below.
    if ((activityId == QLatin1String("A265") || activityId == QLatin1String("A268"))
        && (pcAnimation == QLatin1String("pop_eyqrj_xshl.mp4") || pcAnimation == QLatin1String("pop_eyqrj_zsqj.mp4"))) {
        // Registered before the item is queued, because the item refers to the handler by nothing
        // but its class name.
        registerGlobalNamedHandler<rWeddingInvitation>();
        FlashQueueItem item;
        item.customKey = QString::fromLatin1(rWeddingInvitation::staticMetaObject.className());
        item.params.insert(QStringLiteral("name1"), text(msg, "leftNickName"));
        item.params.insert(QStringLiteral("name2"), text(msg, "rightNickName"));
        item.params.insert(QStringLiteral("url1"), text(msg, "leftAvatar"));
        item.params.insert(QStringLiteral("url2"), text(msg, "rightAvatar"));
        item.params.insert(QStringLiteral("flashName"), pcAnimation);
        // value(0) gives an empty name when the list is empty, where at(0) would read past its
        // end.
        item.params.insert(QStringLiteral("inviteName"), msg->getRepeatedString(QStringLiteral("params")).value(0));
        // A double holds whole numbers exactly up to 9007199254740992, far more than a time in
        // milliseconds needs.
        item.params.insert(QStringLiteral("dateTime"), double(number64(msg, "time")));
        if (m_topFlashManager) {
            m_topFlashManager->addFlash(item);
        }
        return;
    }
    if (pcAnimation.isEmpty()) {
        return;
    }
    // "pc_no_res" is a marker, not something to play: the animation named in the other field is
    // fetched from the image server instead.
    if (!animation.isEmpty() && pcAnimation == QLatin1String("pc_no_res")) {
        if (!m_topFlashManager) {
            return;
        }
        // The name is one path segment of the image server's address and of
        // the local folder, whatever characters it carries.
        const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(animation));
        FlashQueueItem item;
        // Encoding turns "a/b" into "a%2Fb", which contains what arg() would read as place 2.
        // Filling both places in one call leaves the encoded name untouched.
        item.url = QStringLiteral("%1/app/logo/flash/%2").arg(config("ImageResServer"), segment);
        item.filePath = QStringLiteral("%1/%2_").arg(QString::fromLatin1(rFlashManager::kFlashFolder), segment);
        // The item's name stays as the message gave it; only the address and the local path use
        // the encoded form.
        item.name = animation;
        item.playCount = 1;
        item.displayArea = 1;
        item.scale = 0.5f;
        m_topFlashManager->addFlash(item);
        return;
    }
    emit rSignalsMgr::getInstance()->sigActivityAnimationStart(pcAnimation, true);
}

void RLivePanel::roomRedPacketInfoBroadcast(RProtoMsgPtr msg)
{
    m_bonusBox.setRedPacketInfo(msg);
}

// The result popup of the configured skin; a new one replaces the previous
// one of its skin. Other skins show nothing.
void RLivePanel::redPacketNoticeBroadcast(RProtoMsgPtr msg)
{
    const int skin = redPacketSkin();
    if (skin == 1) {
        // Assigning the new popup releases the panel's hold on the previous one. Each skin has its
        // own pointer, so after a change of skin the popup of the old skin is not replaced by
        // this.
        m_bonusResult = QSharedPointer<rBonusResult>::create(nullptr);
        m_bonusResult->setResult(msg);
    } else if (skin == 2) {
        m_bonusResultTigger = QSharedPointer<rBonusResultTigger>::create(nullptr);
        m_bonusResultTigger->setResult(msg);
    }
}

// The rain's state goes to the annual box, while roomRedPacketInfoBroadcast() feeds the bonus box;
// the two are kept apart.
void RLivePanel::roomRedPacketRainInfoBroadcast(RProtoMsgPtr msg)
{
    m_annualBox.setRainInfo(msg);
}
