// The room's server broadcasts: the handler table, the chain of names tested
// in order, and the broadcasts handled here directly (entries, the chat lock,
// the mic control, the top spender, shares and follows, the talent time, mute
// notices, member roles, the rain result item, activity animations and the
// red-packet and annual boxes).
#include "live/panel/RLivePanel.h"

#include "activity/rActivityWebResultManager.h"
#include "activity/rAnnualBox.h"
#include "activity/rBonusBox.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "room/gift/FlashQueueItem.h"
#include "room/gift/rFlashManager.h"
#include "rutility/RUrlCodec.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/rSignalsMgr.h"

#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

namespace {

QString config(const char* key)
{
    return RGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

QString text(const RProtoMsgPtr& msg, const char* name)
{
    QString value;
    msg->getString(QLatin1String(name), value);
    return value;
}

qint32 number(const RProtoMsgPtr& msg, const char* name, qint32 fallback = 0)
{
    qint32 value = fallback;
    msg->getInt32(QLatin1String(name), value, fallback);
    return value;
}

bool flag(const RProtoMsgPtr& msg, const char* name)
{
    bool value = false;
    msg->getBool(QLatin1String(name), value);
    return value;
}

// A server text that carries %XX escapes of UTF-8 bytes; other texts stay.
QString percentDecoded(const QString& value)
{
    if (!value.contains(QLatin1Char('%'))) {
        return value;
    }
    return QUrl::fromPercentEncoding(value.toLatin1());
}

QString orange(const QString& value)
{
    return QStringLiteral("<font color=#FF9C00>%1</font>").arg(value);
}

int idOf(const QString& name)
{
    return RProtoKeyMgr::getInstance()->value(name).toInt();
}

} // namespace

void RLivePanel::initBroadcastHandlers()
{
    m_broadcastHandlers.clear();
    addBroadcastHandler(QStringLiteral("ActivityResult.prankSoundAnchorList"), &RLivePanel::prankVoiceChangeBroadcast);
    addBroadcastHandler(QStringLiteral("ActivityRainResult.RoomRainInfo"), &RLivePanel::roomRainInfo);
    addBroadcastHandler(QStringLiteral("ActivityRainResult.RainStartBroadcast"), &RLivePanel::rainStartBroadcast);
    addBroadcastHandler(QStringLiteral("ActivityRainResult.RainAwardBroadcast"), &RLivePanel::rainAwardBroadcast);
    addBroadcastHandler(QStringLiteral("ActivityRainResult.RainPublishBroadcast"), &RLivePanel::rainPublishBroadcast);
    addBroadcastHandler(
        QStringLiteral("RedPacketResult.RedPacketPublishBroadcast"), &RLivePanel::redPacketPublishBroadcast);
}

void RLivePanel::addBroadcastHandler(const QString& name, BroadcastHandler handler)
{
    m_broadcastHandlers.insert(idOf(name), handler);
}

void RLivePanel::sltRecvBroadCast(int id, RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    // The own entry comes through both feeds while the window listens to the
    // room; the second delivery of the same message is dropped.
    if (!m_ownEntry.isNull() && m_ownEntry.toStrongRef() == msg) {
        return;
    }
    const auto handler = m_broadcastHandlers.constFind(id);
    if (handler != m_broadcastHandlers.constEnd()) {
        (this->*handler.value())(msg);
        return;
    }

    struct ChainEntry
    {
        const char* name;
        BroadcastHandler handler;
    };
    static const ChainEntry chain[] = {
        { "RoomResult.EnterRoomBroadcast", &RLivePanel::enterRoomBroadcast },
        { "LiveResult.SpeakSwitchBroadcast", &RLivePanel::speakSwitchBroadcast },
        { "LiveResult.LiveRoomControlMicBroadcast", &RLivePanel::controlMicBroadcast },
        { "RankResult.LiveRoomTotalTyrantBroadcast", &RLivePanel::totalTyrantBroadcast },
        { "RoomResult.LeaveRoomBroadcast", &RLivePanel::leaveRoomBroadcast },
        { "LiveResult.LiveScreenBroadcast", &RLivePanel::liveScreenBroadcast },
        { "RoomResult.OpenLiveBroadcast", &RLivePanel::openLiveBroadcast },
        { "LiveResult.TalentTimeBroadcast", &RLivePanel::talentTimeBroadcast },
        { "UserResult.IngotsDealBroadcast", &RLivePanel::ingotsDealBroadcast },
        { "ActivityResult.RoomACRocketBoxInfoVo", &RLivePanel::rocketBoxInfoBroadcast },
        { "ActivityResult.AnnualCeremonyHornVo", &RLivePanel::thousandHornBroadcast },
        { "ActivityResult.HornBroadcast", &RLivePanel::hornBroadcast },
        { "ActivityResult.OpenBoxResult", &RLivePanel::openBoxResult },
        { "RoomResult.RoomActionBroadcast", &RLivePanel::roomActionBroadcast },
        { "RoomResult.UpdateJobIdActionBroadcast", &RLivePanel::updateJobIdBroadcast },
        { "ActivityResult.ActivityAwardNotifyBroadcast", &RLivePanel::activityAwardNotifyBroadcast },
        { "ActivityResult.ActivityNotifyBroadcast", &RLivePanel::activityNotifyBroadcast },
        { "RankResult.ActivityHeadFrameBroadcat", &RLivePanel::activityHeadFrameBroadcast },
        { "ActivityResult.ActivityEndResultList", &RLivePanel::activityEndResultList },
        { "HongBaoRainResult.RoomCornerRainInfo", &RLivePanel::roomCornerRainInfo },
        { "HongBaoRainResult.HongBaoRainStartBroadcast", &RLivePanel::hongBaoRainStartBroadcast },
        { "HongBaoRainResult.HongBaoRainAwardBroadcast", &RLivePanel::hongBaoRainAwardBroadcast },
        { "HongBaoRainResult.HongBaoRainOpenResultBroadcast", &RLivePanel::hongBaoRainOpenResultBroadcast },
        { "BroadcastResult.AnimationBroadcast", &RLivePanel::animationBroadcast },
        { "RedPacketResult.RoomRedPacketInfo", &RLivePanel::roomRedPacketInfoBroadcast },
        { "RedPacketRainResult.RoomRedPacketRainInfo", &RLivePanel::roomRedPacketRainInfoBroadcast },
        { "RedPacketRainResult.RoomRedPacketRainResult", &RLivePanel::roomRedPacketRainResult },
    };
    // Ids are looked up on every call: the key table may be reloaded.
    int ids[sizeof(chain) / sizeof(chain[0])];
    for (size_t i = 0; i < sizeof(chain) / sizeof(chain[0]); ++i) {
        ids[i] = idOf(QLatin1String(chain[i].name));
    }
    for (size_t i = 0; i < sizeof(chain) / sizeof(chain[0]); ++i) {
        if (ids[i] == id) {
            (this->*chain[i].handler)(msg);
            return;
        }
    }
}

void RLivePanel::insertGiftChatNotice(QString text, QString bubbleUrl)
{
    sendToGiftChatWeb(QJsonObject {
        { QStringLiteral("type"), 1 }, { QStringLiteral("text"), text }, { QStringLiteral("bubbleUrl"), bubbleUrl } });
}

void RLivePanel::updateRoomOnlineCount(int onlineNum)
{
    const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(config("roomId"));
    if (room) {
        room->setOnline(onlineNum);
    }
}

void RLivePanel::enterRoomBroadcast(RProtoMsgPtr msg)
{
    const QString userId = text(msg, "userId");
    // Shown inside HTML notices: the name is escaped once decoded.
    const QString nickName = percentDecoded(text(msg, "nickName")).toHtmlEscaped();
    if (userId.isEmpty()) {
        qInfo() << "RLivePanel enter room, userid is empty";
        return;
    }
    if (userId == config("userId")) {
        m_ownEntry = msg;
    }
    if (msg->hasField(QStringLiteral("onlineNum"))) {
        updateRoomOnlineCount(number(msg, "onlineNum"));
    }
    if (rUserInfoManager::isSpecialRangeId(userId)) {
        return;
    }
    const int source = number(msg, "source");
    if (msg->hasField(QStringLiteral("source")) && (source == 15 || source == 21)
        && config("userId") == RLiveMgr::getInstance()->getLiveAnchorId()) {
        const QString notice
            = QStringLiteral("<div style = \"padding-left:10px;padding-right:10px;color:#FFDB80;\"<span>%1<span "
                             "style=\"color:#FFFFFF;\"> 通过系统推荐的 </span><span style=\"color:#6FF1FF;\">%2<span "
                             "style=\"color:#FFFFFF;\"> 进入了房间</span></div>")
                  .arg(nickName, text(msg, "sourceParam").toHtmlEscaped());
        insertGiftChatNotice(notice,
            config("ImageResServer") + QStringLiteral("app/images/nineImage/newuser_bubble.9.png")
                + QStringLiteral("?imageMogr2/thumbnail/x44"));
    }
    getPrankSoundAnchorList();
    getDragonBoatAnchorList();
}

void RLivePanel::speakSwitchBroadcast(RProtoMsgPtr msg)
{
    const bool locked = flag(msg, "speakSwitch");
    RLiveMgr::getInstance()->m_speakSwitch = locked;
    insertGiftChatNotice(orange(locked ? QStringLiteral("主持人已锁定公屏，当前房间无法进行公聊")
                                       : QStringLiteral("主持人已解除锁定公屏，当前房间可以进行公聊")),
        QString());
}

void RLivePanel::controlMicBroadcast(RProtoMsgPtr msg)
{
    insertGiftChatNotice(
        orange(flag(msg, "flag") ? QStringLiteral("主持人已控麦") : QStringLiteral("主持人已放麦")), QString());
}

void RLivePanel::totalTyrantBroadcast(RProtoMsgPtr msg)
{
    const QString nickName = urlDecode(text(msg, "nickName")).toHtmlEscaped();
    const QString notice = RLiveMgr::getInstance()->m_liveMode == 1 ? QStringLiteral("恭喜%1成为今日土豪")
                                                                    : QStringLiteral("恭喜%1成为本场土豪");
    insertGiftChatNotice(orange(notice.arg(nickName)), QString());
}

void RLivePanel::leaveRoomBroadcast(RProtoMsgPtr msg)
{
    updateRoomOnlineCount(number(msg, "onlineNum"));
}

void RLivePanel::liveScreenBroadcast(RProtoMsgPtr msg)
{
    const int type = number(msg, "type");
    const QString nickName = urlDecode(text(msg, "nickName")).toHtmlEscaped();
    if (type == 2) {
        insertGiftChatNotice(orange(QStringLiteral("%1 分享了直播间").arg(nickName)), QString());
    } else if (type == 3) {
        insertGiftChatNotice(orange(QStringLiteral("%1 关注了主播").arg(nickName)), QString());
    }
}

void RLivePanel::talentTimeBroadcast(RProtoMsgPtr msg)
{
    if (text(msg, "roomId") == config("roomId")) {
        RLiveMgr::getInstance()->m_talentTime = number(msg, "talentTime");
    }
}

void RLivePanel::roomActionBroadcast(RProtoMsgPtr msg)
{
    if (text(msg, "roomId") != RLiveMgr::getInstance()->m_roomId || text(msg, "targetId") != config("userId")) {
        return;
    }
    const int actType = number(msg, "actType");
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
    emit RLiveMgr::getInstance()->sigLiveUserInfoUpdated();
}

// A red-envelope rain starts in this room: its page opens over the room.
void RLivePanel::hongBaoRainStartBroadcast(RProtoMsgPtr msg)
{
    if (text(msg, "roomId") != config("roomId")) {
        return;
    }
    QUrl url(config("H5WebServer") + text(msg, "h5Url"));
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("activityId"), text(msg, "hongbaoId"));
    query.addQueryItem(QStringLiteral("CandyLv"), QString::number(number(msg, "level")));
    url.setQuery(query);
    emit rActivityWebResultManager::getInstance()->sigOpenActivityWeb(url.toString());
}

void RLivePanel::hongBaoRainOpenResultBroadcast(RProtoMsgPtr msg)
{
    const QString hongbaoId = text(msg, "hongbaoId");
    if (hongbaoId.isEmpty()) {
        return;
    }
    sendToChatWeb(QJsonObject { { QStringLiteral("type"), 18 },
        { QStringLiteral("activityId"), text(msg, "activityId") },
        { QStringLiteral("periodIndex"), number(msg, "periodIndex") }, { QStringLiteral("hongbaoId"), hongbaoId } });
}

void RLivePanel::animationBroadcast(RProtoMsgPtr msg)
{
    const QString activityId = text(msg, "activityId");
    const QString pcAnimation = text(msg, "pcAnimation");
    const QString animation = text(msg, "animation");
    qInfo() << "AnimationBroadcast" << activityId << text(msg, "desc") << pcAnimation;
    if ((activityId == QLatin1String("A265") || activityId == QLatin1String("A268"))
        && (pcAnimation == QLatin1String("pop_eyqrj_xshl.mp4") || pcAnimation == QLatin1String("pop_eyqrj_zsqj.mp4"))) {
        return;
    }
    if (pcAnimation.isEmpty()) {
        return;
    }
    if (!animation.isEmpty() && pcAnimation == QLatin1String("pc_no_res")) {
        if (!m_topFlashManager) {
            return;
        }
        // The name is one path segment of the image server's address and of
        // the local folder, whatever characters it carries.
        const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(animation));
        FlashQueueItem item;
        item.url = QStringLiteral("%1/app/logo/flash/%2").arg(config("ImageResServer"), segment);
        item.filePath = QStringLiteral("%1/%2_").arg(QString::fromLatin1(rFlashManager::kFlashFolder), segment);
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

void RLivePanel::roomRedPacketRainInfoBroadcast(RProtoMsgPtr msg)
{
    m_annualBox.setRainInfo(msg);
}
