// Gifts sent in the room: the line on the gift-message page with its running
// combo count, the whole-server and moving banners, lucky-gift notices, the
// big-spender total, gift animations, the gift naming list and the room
// gift-list window. Names that users chose are escaped before they enter a
// notice or a banner's rich text; the texts of the tables stay as they are.
#include "live/panel/RLivePanel.h"
#include "live/panel/RLivePanelFields.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/MoveBannerInfo.h"
#include "room/chat/RAmbienceGiftEffectWidget.h"
#include "room/chat/RMoveAnimation.h"
#include "room/chat/RScrollAnimation.h"
#include "room/chat/ScrollBannerInfo.h"
#include "room/effects/RLoveConfessionSeasonEffectWidget.h"
#include "room/gift/FlashQueueItem.h"
#include "room/gift/RRoomShowGiftList.h"
#include "room/gift/rFlashManager.h"
#include "room/gift/rGiftManager.h"
#include "rutility/RTextTemplate.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/GlobalNamedHandlers.h"
#include "widgets/OutsideText.h"
#include "widgets/RFunLevelIcon.h"
#include "widgets/rSignalsMgr.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMap>

using livepanel::config;

namespace {

// The cached noble and charm levels of a user, 0 when the user is not cached.
void addCachedLevels(QJsonObject& info, const QString& userId)
{
    // The lookup goes to the user cache alone, so a sender or receiver who is not cached still
    // gets both fields and the page finds the same keys in each item.
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    info.insert(QStringLiteral("nobleLevel"), user ? user->m_nNobilityLevel : 0);
    info.insert(QStringLiteral("charmLevel"), user ? user->m_nCharmNum : 0);
}

// "1234567" -> "1,234,567"; the sign stays in front of the digits.
QString groupedThousands(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    // Works from the right, so an inserted comma does not shift the places still to come. For
    // "123456" the first place is 3, giving "123,456"; the next is 0 and ends the loop, so no
    // comma leads the number. Three digits or fewer start at 0 or below and stay unchanged.
    for (int at = digits.size() - 3; at > 0; at -= 3) {
        digits.insert(at, QLatin1Char(','));
    }
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace

// Takes the gift by value because the receiver's name may be replaced below, and each later step
// must see the replaced name. The type picks one kind of notice: 0 a whole-server banner, 1 a chat
// line, 2 a moving banner.
void RLivePanel::sltSendGiftBroadCast(SendGiftBroadCast gift)
{
    // Once the room is being left, the broadcast is dropped whole: no notice, no effect and no
    // signal.
    if (m_leavingRoom) {
        return;
    }
    if (gift.sendAllMic) {
        gift.toNickName = QStringLiteral("麦上所有主播");
    }
    switch (gift.type) {
    case 0:
        addGiftBanner(gift);
        break;
    case 1:
        insertGiftChatMsg(gift);
        break;
    case 2:
        makeGiftBannerText(gift);
        break;
    default:
        break;
    }
    // The gift's effect plays once, in the room it was sent in.
    if (gift.type == 1 && !gift.roomId.isEmpty() && gift.roomId == config("roomId")) {
        playGiftEffect(gift);
    }
    // Sent for every type, including those the switch ignores and gifts from other rooms.
    emit rSignalsMgr::getInstance()->sigSendGiftBroadCast(gift.giftId);
}

// Tries the effects in a fixed order, and the first that claims the gift ends the search: love
// confession, then gift box, then the plain gift animation.
void RLivePanel::playGiftEffect(const SendGiftBroadCast& gift)
{
    if (playLoveConfessionEffect(gift)) {
        return;
    }
    // Gift boxes are family 7 of the gift table; their gifts play instead.
    if (RGiftListMgr::getInstance()->getGiftInfoById(gift.giftId).giftFamily == 7) {
        tryAddGiftBoxAnimation(gift.giftId);
        return;
    }
    addGiftFlash(gift.giftId);
}

// Returns true when the gift needs no further effect, which is not the same as having queued one.
bool RLivePanel::playLoveConfessionEffect(const SendGiftBroadCast& gift)
{
    if (!rGiftManager::getInstance()->isLoveConfessionGift(gift.giftId)) {
        // This one id is claimed without queuing anything, so playGiftEffect shows no animation
        // for it. Any other gift that is not a love confession returns false and moves on to the
        // next kind of effect.
        return gift.giftId == QLatin1String("A234G23");
    }
    // The queue item names its widget class by string in customKey, so the class is registered
    // before an item with that name is queued.
    registerGlobalNamedHandler<RLoveConfessionSeasonEffectWidget>();
    // toInt() gives 0 for an empty or non-numeric id, and ids of 0 or below fall back to template
    // 5 further down. So "3" stays 3, while "" and "-1" both become 5.
    const int templateId = gift.loveTemplateId.toInt();
    FlashQueueItem item;
    item.name = QStringLiteral("gift_lagb520_gbqs_100_02");
    item.customKey = QString::fromLatin1(RLoveConfessionSeasonEffectWidget::staticMetaObject.className());
    item.params = QJsonObject { { QStringLiteral("giftId"), gift.giftId },
        { QStringLiteral("senderId"), gift.fromUserId }, { QStringLiteral("sendName"), gift.fromNickName },
        { QStringLiteral("receiverId"), gift.toUserId }, { QStringLiteral("recvName"), gift.toNickName },
        { QStringLiteral("loveTemplateId"), templateId > 0 ? templateId : 5 },
        { QStringLiteral("sendTime"), gift.sendTime } };
    // Without a flash manager the item is dropped, yet the gift still counts as handled and gets
    // no substitute animation.
    if (m_topFlashManager) {
        m_topFlashManager->addFlash(item);
    }
    return true;
}

void RLivePanel::addGiftBanner(const SendGiftBroadCast& gift)
{
    if (gift.type != 0) {
        return;
    }
    // A lucky gift also gets a chat line. insertGiftChatMsg turns away anything but type 1, so a
    // copy carries that type; the original keeps type 0 and therefore plays no gift effect in
    // sltSendGiftBroadCast.
    if (!gift.luckyGiftId.isEmpty()) {
        SendGiftBroadCast line = gift;
        line.type = 1;
        insertGiftChatMsg(line, true);
    }
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const RGiftInfo info = gifts->getGiftInfoById(gift.giftId);
    // With neither kind of banner animation there is no whole-server banner. A gift with a diamond
    // value then gets the moving banner, unless it is a lucky one, which already has its chat
    // line.
    if (info.bgAnimationName.isEmpty() && info.bgAndAnimationName.isEmpty()) {
        if (gift.luckyGiftId.isEmpty() && gift.totalGiftDiamond > 0) {
            makeGiftBannerText(gift);
        }
        return;
    }
    ScrollBannerInfo banner;
    banner.roomId = gift.roomId;
    // The combined animation wins when the table has both. The other branch supplies the
    // background image separately, and the rectangle it is drawn in.
    if (!info.bgAndAnimationName.isEmpty()) {
        banner.flashName = info.bgAndAnimationName;
        banner.flashPath = gifts->getGiftBGAndAnimationPathById(gift.giftId);
        banner.flashUrl = gifts->getGiftBGAndAnimationUrlById(gift.giftId);
    } else {
        banner.bgImageUrl = gifts->getGiftBGImageUrlById(gift.giftId);
        banner.flashName = info.bgAnimationName;
        banner.flashPath = gifts->getGiftBGAnimationPathById(gift.giftId);
        banner.flashUrl = gifts->getGiftBGAnimationUrlById(gift.giftId);
        banner.bgRect = QRect(12, 30, 320, 50);
    }
    // All four values go into one arg() call, which replaces the markers in a single pass. A
    // nickname containing "%2" therefore stays as typed; chained calls would fill it with the next
    // value.
    banner.text = QStringLiteral("<font color=#fff>全服广播：%1%2%3%4</font>")
                      .arg(outsidetext::escaped(gift.fromNickName), info.senderPhrase,
                          outsidetext::escaped(gift.toNickName), info.receiverPhrase);
    banner.textRect = QRect(80, 45, 220, 20);
    if (m_scrollAnimation) {
        m_scrollAnimation->addBanner(banner);
    }
}

void RLivePanel::insertGiftChatMsg(const SendGiftBroadCast& gift, bool luckyUpgrade)
{
    if (gift.type != 1) {
        return;
    }
    const QString snowGifts = RPublicConfigMgr::getInstance()->getInfoByDefine(EPublicConfit_SnowRainGifts).configValue;
    // A plain substring test on the configured text. An empty id would match any text, hence the
    // check before it. This comes ahead of the room check, so gifts from other rooms also move the
    // snow progress.
    if (!gift.giftId.isEmpty() && snowGifts.contains(gift.giftId)) {
        emit rSignalsMgr::getInstance()->sigUpdateSnowProgress();
    }
    // A special gift is held back until it names a lucky gift; its snow progress has already been
    // signalled.
    if (gift.spGiftType > 0 && gift.luckyGiftId.isEmpty()) {
        return;
    }
    // Both messages come before the room check, so they are also passed on for gifts sent in other
    // rooms. Everything after that check concerns the current room.
    insertLuckyBagMsg(gift, luckyUpgrade);
    insertGiftIconMsg(gift);
    if (gift.roomId != config("roomId")) {
        return;
    }
    // Not forced: the list stays away if the user closed it or this window is hidden.
    showRoomShowGiftList(false);
    // Counted once per gift line, and each call adds to the running total, so it must not be
    // called again just to read the combo.
    const int combo = countGiftCombo(gift);

    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const QString giftName = gifts->getGiftNameById(gift.giftId);
    // The log keeps the real nicknames, not the "你" used for the page. The product is taken in 64
    // bits so that large counts do not overflow an int: 10 groups of 3 are logged as 30.
    qInfo().noquote() << QStringLiteral("%1(%2)送给%3(%4)%5%6(%7)")
                             .arg(gift.fromNickName, gift.fromUserId, gift.toNickName, gift.toUserId,
                                 QString::number(qint64(gift.groupNum) * gift.giftNum), giftName, gift.giftId);

    const QString you = QStringLiteral("你");
    const QString myId = config("userId");
    // The user's own side is recognised by id and not by name, so it still shows as "你" when the
    // receiver's name was replaced for an all-mic gift.
    const bool fromMe = gift.fromUserId == myId;
    const bool toMe = gift.toUserId == myId;
    // The fun level comes with the broadcast, while the noble and charm levels are added from the
    // local cache and may be 0 there.
    QJsonObject from { { QStringLiteral("userId"), gift.fromUserId },
        { QStringLiteral("nickName"), fromMe ? you : gift.fromNickName },
        { QStringLiteral("funLevel"), gift.fromFunlevel },
        { QStringLiteral("funLevelTooltip"), RFunLevelIcon::toolTipText(gift.fromFunlevel, fromMe) } };
    addCachedLevels(from, gift.fromUserId);
    QJsonObject to { { QStringLiteral("userId"), gift.toUserId },
        { QStringLiteral("nickName"), toMe ? you : gift.toNickName }, { QStringLiteral("funLevel"), gift.toFunlevel },
        { QStringLiteral("funLevelTooltip"), RFunLevelIcon::toolTipText(gift.toFunlevel, toMe) },
        { QStringLiteral("cloak"), gift.isWarriorCloak } };
    addCachedLevels(to, gift.toUserId);
    // The group size and the number of gifts go out separately, and giftCombo is the running sum
    // of giftNum alone, not multiplied by the group size.
    const QJsonObject item { { QStringLiteral("type"), 2 }, { QStringLiteral("fromInfo"), from },
        { QStringLiteral("toInfo"), to }, { QStringLiteral("giftName"), giftName },
        { QStringLiteral("giftUrl"), gifts->getGiftImageUrlById(gift.giftId) },
        { QStringLiteral("giftNum"), gift.giftNum }, { QStringLiteral("groupNum"), gift.groupNum },
        { QStringLiteral("giftCombo"), combo }, { QStringLiteral("luckyGiftId"), gift.luckyGiftId },
        { QStringLiteral("luckyGiftName"), gifts->getGiftNameById(gift.luckyGiftId) },
        { QStringLiteral("luckyGiftUrl"), gifts->getGiftImageUrlById(gift.luckyGiftId) },
        { QStringLiteral("sendAllMic"), gift.sendAllMic } };
    sendToGiftChatWeb(item);
    emit rSignalsMgr::getInstance()->sigSendGiftDetail(gift.fromUserId, gift.toUserId, gift.giftId);
}

int RLivePanel::countGiftCombo(const SendGiftBroadCast& gift)
{
    // Whole seconds since the epoch, unless a clock has been set through setGiftComboClock.
    const qint64 now = m_giftClock ? m_giftClock() : QDateTime::currentSecsSinceEpoch();
    // A combo whose last gift is kGiftComboSeconds old or older would start
    // again anyway, so its entry goes: the map holds only running combos.
    for (auto it = m_giftComboMap.begin(); it != m_giftComboMap.end();) {
        if (now - it->lastTime >= kGiftComboSeconds) {
            it = m_giftComboMap.erase(it);
        } else {
            ++it;
        }
    }
    // The group size is part of the key, so gifts sent singly and in tens run separate combos even
    // between the same two users. Sender 7, receiver 9, gift G1 in tens gives "7,9,G1,10".
    const QString key
        = QStringList { gift.fromUserId, gift.toUserId, gift.giftId, QString::number(gift.groupNum) }.join(
            QLatin1Char(','));
    // operator[] creates a missing entry, and its still empty key marks it as new. A built key
    // contains commas and so is not empty.
    GiftCombo& combo = m_giftComboMap[key];
    int count = gift.giftNum;
    if (combo.key.isEmpty()) {
        combo.key = key;
    } else {
        // Sending 2 and then 3 of the same gift in time returns 2, then 5.
        count += combo.count;
    }
    // The time is renewed with each gift, so the limit runs from the latest gift and a steady
    // sender can keep a combo going well beyond kGiftComboSeconds.
    combo.lastTime = now;
    combo.count = count;
    return count;
}

// The function must count in seconds, as kGiftComboSeconds does. An empty function brings the
// system clock back.
void RLivePanel::setGiftComboClock(std::function<qint64()> nowSeconds)
{
    m_giftClock = std::move(nowSeconds);
}

void RLivePanel::insertLuckyBagMsg(const SendGiftBroadCast& gift, bool luckyUpgrade)
{
    if (gift.luckyGiftId.isEmpty()) {
        return;
    }
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const QString luckyUrl = gifts->getGiftImageUrlById(gift.luckyGiftId);
    const QString giftUrl = gifts->getGiftImageUrlById(gift.giftId);
    const QString count = QString::number(qint64(gift.groupNum) * gift.giftNum);
    // The count fills both places marked %3. The names are escaped because this text is rich text,
    // and the single arg() call leaves any percent marks in them alone.
    QString text = QStringLiteral(
        "<span style=\"color:#C3FAFF;\">%1</span> 为 <span style=\"color:#C3FAFF;\">%2</span> 送出%3个 <img "
        "style='vertical-align: middle; width: 18px; height: 18px;' src='%4' />，开出了%3个 <img "
        "style='vertical-align: "
        "middle; width: 18px; height: 18px;' src='%5' />")
                       .arg(outsidetext::escaped(gift.fromNickName), outsidetext::escaped(gift.toNickName), count,
                           luckyUrl, giftUrl);
    const QString version = gifts->getGiftInfoById(gift.luckyGiftId).version.trimmed();
    QString bubbleName;
    // An upgraded bag wraps the finished sentence in a congratulation and takes the big bubble.
    // The special gift type picks the picture: type 2 gives lucky_bag_big_bg2.9.png or
    // lucky_bag_small_bg2.9.png.
    if (luckyUpgrade) {
        text = QStringLiteral("<p style='color:#FFFFFF;'>哇噻，欧皇在此！！恭喜%1</p>").arg(text);
        bubbleName = QStringLiteral("lucky_bag_big_bg%1.9.png").arg(gift.spGiftType);
    } else {
        bubbleName = QStringLiteral("lucky_bag_small_bg%1.9.png").arg(gift.spGiftType);
    }
    // The lucky gift's version ends the address, so a new version makes a new address. Without
    // one, the address ends in "v-0".
    const QString bubbleUrl = config("ImageResServer") + QStringLiteral("/app/images/nineImage/") + bubbleName
        + QStringLiteral("?imageMogr2/thumbnail/x42?") + QStringLiteral("v-")
        + (version.isEmpty() ? QStringLiteral("0") : version);
    // The choice depends on giftNum alone, so one group of ten still goes this way. The page
    // receives the parts as separate fields here; for more than one, the finished rich text goes
    // out as a system bubble.
    if (gift.giftNum <= 1) {
        sendToChatWeb(QJsonObject { { QStringLiteral("type"), 3 }, { QStringLiteral("fromName"), gift.fromNickName },
            { QStringLiteral("toName"), gift.toNickName }, { QStringLiteral("luckyUrl"), luckyUrl },
            { QStringLiteral("giftUrl"), giftUrl }, { QStringLiteral("bubbleUrl"), bubbleUrl },
            { QStringLiteral("higher"), luckyUpgrade } });
    } else {
        insertSystemBubbleMsg(text, bubbleUrl, QString(), 0);
    }
}

void RLivePanel::makeGiftBannerText(const SendGiftBroadCast& gift)
{
    // A gift without an id has no name or picture to show, so no banner is made.
    if (gift.giftId.isEmpty()) {
        return;
    }
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    QString text = RSystemConfigMgr::getInstance()->getInfoByDefine(E_SysConfig_MovingGiftBanner).configValue;
    // The banner's labels take rich text: the names and the gift's name are
    // escaped, the template (the system's own configuration) stays.
    QMap<QString, QString> values;
    values.insert(QStringLiteral("(2)"), outsidetext::escaped(gift.fromNickName));
    values.insert(QStringLiteral("(3)"), outsidetext::escaped(gift.toNickName));
    values.insert(QStringLiteral("(4)"), QString::number(gift.totalGiftDiamond));
    values.insert(QStringLiteral("(5)"), outsidetext::escaped(gifts->getGiftNameById(gift.giftId)));
    // The wording is changed before the split, so that the segments and the full text agree.
    // Exactly 50000 diamonds already counts as whole-server.
    if (gift.totalGiftDiamond >= 50000) {
        text.replace(QStringLiteral("美女直播广播"), QStringLiteral("全服广播"));
    }
    // The split is done on the unfilled template, so a nickname that happens to contain "(3)"
    // cannot move a cut. The empty map leaves the filling to the loop below.
    QStringList segments = RLiveMgr::splitTemplate(
        text, QStringList { QStringLiteral("(2)"), QStringLiteral("(3)") }, QMap<QString, QString>());
    for (QString& segment : segments) {
        segment = RTextTemplate::fill(segment, values);
    }
    // The banner carries the same message twice, whole and in segments, both filled from the same
    // values.
    text = RTextTemplate::fill(text, values);
    MoveBannerInfo banner;
    banner.roomId = gift.roomId;
    banner.giftCount = gift.groupNum;
    banner.groupCount = gift.giftNum;
    banner.styleType = gift.groupNum;
    banner.giftImage = gifts->getGiftImagePathById(gift.giftId);
    banner.text = text;
    banner.texts = segments;
    banner.value = gift.totalGiftDiamond;
    if (m_moveAnimation) {
        m_moveAnimation->addBanner(banner);
    }
}

// Passes on type 2 alone. addGiftBanner calls makeGiftBannerText directly because its gifts have
// type 0 and would be turned away here.
void RLivePanel::addGiftMoveBanner(const SendGiftBroadCast& gift)
{
    if (gift.type == 2) {
        makeGiftBannerText(gift);
    }
}

void RLivePanel::sltGiftBroadCast(SendGiftBroadCast gift)
{
    if (m_leavingRoom) {
        return;
    }
    // The income replaces the shown total and is not added to it: 1234567 reads "豪客榜:1,234,567".
    ui.label_todayPop->setText(QStringLiteral("豪客榜:%1").arg(groupedThousands(gift.income)));
    m_tyrantButton.setFixedSize(ui.label_todayPop->width(), ui.label_todayPop->height());
}

void RLivePanel::addGiftFlash(QString giftId)
{
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const RGiftInfo info = gifts->getGiftInfoById(giftId);
    // Gift kinds other than 1 and 5 have no animation queued here, and without a flash manager
    // nothing is built.
    if ((info.giftKind != 1 && info.giftKind != 5) || !m_topFlashManager) {
        return;
    }
    FlashQueueItem item;
    item.url = gifts->getGiftAnimationUrlById(giftId);
    item.filePath = gifts->getGiftAnimationPathById(giftId);
    item.name = gifts->getGiftAnimationNameById(giftId);
    item.scale = static_cast<float>(info.scale);
    // Full screen overrides the table's scale: a gift listed at 0.5 still plays at 1.0.
    if (info.fullScreen) {
        item.displayArea = 1;
        item.scale = 1.0f;
    }
    m_topFlashManager->addFlash(item);
}

void RLivePanel::giftNamingBroadcast(RProtoMsgPtr msg)
{
    // A broadcast without the naming field is ignored, so the parser is not run on an absent
    // message.
    if (msg && msg->hasField(QStringLiteral("giftNamingInfo"))) {
        RLiveMgr::getInstance()->parseGiftNamingDetail(msg->getMutableMessage(QStringLiteral("giftNamingInfo")));
    }
}

void RLivePanel::showRoomShowGiftList(bool force)
{
    // Created on first use, even if the call then shows nothing, because the next check asks the
    // window whether the user closed it. With force set, neither that nor a hidden panel holds it
    // back.
    if (!m_roomShowGiftList) {
        initRoomShowGiftList();
    }
    // (Inside the window, a minimised window hides it with itself.)
    if (!force && (!isVisible() || m_roomShowGiftList->isClosedByUser())) {
        return;
    }
    m_roomShowGiftList->setOwner(this);
    m_roomShowGiftList->showPanel();
    placeRoomShowGiftList();
}

void RLivePanel::insertLoveCardBubbleMsg(QString text, bool loveCard)
{
    // Without the love card the image address is empty and the text goes out as an ordinary system
    // bubble.
    const QString bubble = loveCard ? config("ImageResServer") + QStringLiteral("pc/bubble/love_card.png") : QString();
    insertSystemBubbleMsg(text, bubble, QString(), 0);
}

void RLivePanel::showPublicGiftEffect(RProtoMsgPtr msg)
{
    // (The room the host is leaving shows nothing more.)
    if (!msg || m_leavingRoom) {
        return;
    }
    // Made once, as a child of the middle column, and reused; later broadcasts hand it new events.
    if (!m_ambienceEffect) {
        m_ambienceEffect = new RAmbienceGiftEffectWidget(ui.widget_mid);
        m_ambienceEffect->move(186, 3);
    }
    // Has to come before the check below, which reads the timer and the queue these events set up.
    m_ambienceEffect->setEvents(msg);
    // A broadcast without an event left the widget closed.
    if (m_ambienceEffect->remainTimer().isActive() || m_ambienceEffect->pendingCount() > 0) {
        m_ambienceEffect->show();
    }
}

// Null until the first broadcast has created the widget, so callers must check it.
RAmbienceGiftEffectWidget* RLivePanel::ambienceGiftEffect() const
{
    return m_ambienceEffect.data();
}
