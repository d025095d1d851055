// Broadcasts of limited-time activities: the relationship certificate effect,
// the lucky-bag doubling countdown, the seasonal notice in the public chat, the
// love-confession entry, the lucky-dragon banners, button and result window,
// and the star-level-up popup; and the creation of the activity widgets they fill.
#include "live/panel/RLivePanel.h"
#include "live/panel/RLivePanelFields.h"

#include "activity/RLoveConfessionWidget.h"
#include "activity/rDragonButton.h"
#include "activity/rDragonOver.h"
#include "activity/rDragonTitle.h"
#include "activity/rLoveBox.h"
#include "activity/rLoveBoxPlayer.h"
#include "activity/rStarLevelUpWidget.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/effects/RCherryCertificateEffect.h"
#include "room/gift/FlashQueueItem.h"
#include "room/gift/rFlashManager.h"
#include "service/rooms/rRoomInfoManager.h"
#include "widgets/ActivityInfo.h"
#include "widgets/GlobalNamedHandlers.h"

#include <QJsonObject>

using livepanel::config;
using livepanel::number;
using livepanel::text;

namespace {

// True when the nested "userInfo" names a user in the current room; false
// with userInfo null when the message has none.
bool userInCurrentRoom(const RProtoMsgPtr& msg, RProtoMsgPtr& userInfo)
{
    // The pointer is handed out before the room test because false alone is ambiguous: it can mean
    // that no user was sent or that the user is in another room. Both callers therefore test
    // userInfo first and use the returned value after that.
    userInfo = msg->getMutableMessage(QStringLiteral("userInfo"));
    if (!userInfo) {
        return false;
    }
    return rRoomInfoManager::getInstance()->isUserInRoom(config("roomId"), text(userInfo, "userId"));
}

} // namespace

// Each widget is made when its pointer is still null, so a second call leaves an existing one
// where it is and as visible as it was. All four start hidden and wait for their broadcast.
void RLivePanel::initDragonButton()
{
    const auto place = [this](QWidget* widget, int x, int y) {
        widget->move(inRoom(x, y));
        widget->hide();
    };
    if (!m_dragonTitle1) {
        m_dragonTitle1 = new rDragonTitle(this);
        place(m_dragonTitle1, 887, 130);
    }
    // Both titles lie on the same spot. dragonTempleRankBroadcast closes this one before it fills
    // the first, and dragonRankTopOneBroadcast raises this one over the first.
    if (!m_dragonTitle2) {
        m_dragonTitle2 = new rDragonTitle(this);
        place(m_dragonTitle2, 887, 130);
    }
    if (!m_dragonOver) {
        m_dragonOver = new rDragonOver(this);
        place(m_dragonOver, 512, 158);
    }
    if (!m_dragonButton) {
        m_dragonButton = new rDragonButton(this);
        place(m_dragonButton, 1020, 586);
    }
}

// May be called repeatedly; loveMessageInfo does so before each positive count to be sure that the
// pointer is set. The parent is the camera container, so the position counts from that container's
// corner and not from the window's.
void RLivePanel::initLoveConfessionWidget()
{
    if (m_loveConfession) {
        return;
    }
    m_loveConfession = new RLoveConfessionWidget(ui.widget_cameraContainer);
    m_loveConfession->hide();
    m_loveConfession->move(6, 139);
}

void RLivePanel::certificateDynamicBroadCast(RProtoMsgPtr msg)
{
    // The key comes from the class's meta object, so it follows the class if that is renamed. The
    // handler is registered before the item enters the queue.
    const QString key = QString::fromLatin1(RCherryCertificateEffect::staticMetaObject.className());
    registerGlobalNamedHandler<RCherryCertificateEffect>();
    FlashQueueItem item;
    // Each name serves twice, as the field read from the message and as the key of the parameter.
    // A further value for the effect needs one more name here, spelled as in the message.
    for (const char* field : { "title", "content", "certNo", "date", "userNickName", "userHeadUrl", "anchorNickName",
             "anchorHeadUrl", "roomFlashName", "mainColor" }) {
        item.params.insert(QLatin1String(field), text(msg, field));
    }
    item.customKey = key;
    if (m_topFlashManager) {
        m_topFlashManager->addFlash(item);
    }
}

void RLivePanel::newCountDownTipsBroadcast(RProtoMsgPtr msg)
{
    const QString h5url = text(msg, "h5url");
    const QString actId = text(msg, "actId");
    const QString clock = text(msg, "pcShowClock");
    const int remain = number(msg, "doubleRemainSecond", 1);
    const int jumpType = number(msg, "jumpType", 2);
    ActivityInfo info;
    // The seconds are passed on as they come: 90 in the message becomes 90 here, a remaining time
    // and not a point in time.
    info.overTime = remain;
    info.boxId = actId;
    info.text1 = h5url;
    info.text2 = clock;
    qInfo() << "活动福袋加倍玩法提示广播: " << actId << remain << h5url;
    // The log line above is written first, so the broadcast leaves a trace even when the widgets
    // have not been made.
    if (!m_loveBox2 || !m_loveBoxPlayer) {
        return;
    }
    // Just jumpType 1 passes true; 2 and any other value pass false. The box gets its data before
    // the player shows it.
    m_loveBox2->startPlay(info, jumpType == 1);
    m_loveBoxPlayer->showBox(m_loveBox2);
}

void RLivePanel::valentinePublic(RProtoMsgPtr msg)
{
    const QString images = config("ImageResServer");
    // The two pictures are addressed differently. The bubble's file name gets a folder in front
    // and a query behind that scales it to a height of 42, while btnResource follows the server
    // address directly and so has to bring its own path, leading slash included.
    sendToChatWeb(QJsonObject {
        { QStringLiteral("type"), 1 },
        { QStringLiteral("text"), text(msg, "content") },
        { QStringLiteral("bubbleUrl"),
            images + QStringLiteral("/app/images/nineImage/") + text(msg, "androidBgImg")
                + QStringLiteral("?imageMogr2/thumbnail/x42") },
        { QStringLiteral("jumpImg"), images + text(msg, "btnResource") },
        { QStringLiteral("toQt"),
            QJsonObject { { QStringLiteral("jumpType"), 4 }, { QStringLiteral("jumpParam"), text(msg, "bizId") } } },
    });
}

void RLivePanel::loveMessageInfo(RProtoMsgPtr msg)
{
    const int num = number(msg, "num", 0);
    const QString url = text(msg, "anchorBindH5Url");
    // Zero or less means there is nothing to show: an open widget is closed, and none is made just
    // to be closed.
    if (num <= 0) {
        if (m_loveConfession) {
            m_loveConfession->close();
        }
        return;
    }
    initLoveConfessionWidget();
    m_loveConfession->setConfessionInfo(url, num);
}

void RLivePanel::dragonResultBroadcast(RProtoMsgPtr msg)
{
    if (!msg) {
        qInfo() << "openDragonResultBroadcastOver fail, pbMsg is null";
        return;
    }
    if (!m_dragonOver) {
        m_dragonOver = new rDragonOver(this);
        m_dragonOver->move(512, 158);
    }
    // The button and the first title are put away before the user is looked at, so the round ends
    // here even when the message turns out to have no userInfo. State 0 also makes
    // dragonTempleJoinBroadcast ignore joins until a rank broadcast for this room sets 1 again.
    if (m_dragonButton) {
        m_dragonButton->hide();
    }
    if (m_dragonTitle1) {
        m_dragonTitle1->hide();
        m_dragonTitle1->setState(0);
    }
    RProtoMsgPtr userInfo;
    const bool inRoom = userInCurrentRoom(msg, userInfo);
    if (!userInfo) {
        qInfo() << "openDragonResultBroadcastOver fail, userInfo is null";
        return;
    }
    // A result for a user in another room closes a result window that may still be open from
    // before.
    if (inRoom) {
        m_dragonOver->setDragonResult(msg);
    } else {
        m_dragonOver->close();
    }
}

void RLivePanel::dragonTempleJoinBroadcast(RProtoMsgPtr msg)
{
    // A join counts while the first title is in a state other than 0, which
    // dragonTempleRankBroadcast sets. Without that title there is no round to join, so no button
    // is made.
    if (!msg || !m_dragonTitle1 || m_dragonTitle1->getState() == 0) {
        return;
    }
    if (!m_dragonButton) {
        m_dragonButton = new rDragonButton(this);
        m_dragonButton->move(1020, 586);
    }
    m_dragonButton->showButton(text(msg, "url"));
    m_dragonButton->raise();
}

void RLivePanel::dragonTempleRankBroadcast(RProtoMsgPtr msg)
{
    if (!msg) {
        qInfo() << "openDragonResultBroadcastTitle fail, pbMsg is null";
        return;
    }
    if (!m_dragonTitle1) {
        m_dragonTitle1 = new rDragonTitle(this);
        m_dragonTitle1->move(887, 130);
    }
    // Closed before the user is checked, because it would cover the first title at the same place;
    // this happens even if the message is then dropped for want of userInfo.
    if (m_dragonTitle2) {
        m_dragonTitle2->close();
    }
    RProtoMsgPtr userInfo;
    const bool inRoom = userInCurrentRoom(msg, userInfo);
    if (!userInfo) {
        qInfo() << "openDragonResultBroadcastTitle fail, userInfo is null";
        return;
    }
    if (inRoom) {
        // The title is filled first, then state 1 opens the way for join broadcasts, and raise()
        // lifts it over its siblings.
        m_dragonTitle1->setDragonInfo(msg);
        m_dragonTitle1->setState(1);
        m_dragonTitle1->raise();
    } else {
        // The rank now belongs to a user elsewhere, so the title goes and the join button with it.
        m_dragonTitle1->close();
        if (m_dragonButton) {
            m_dragonButton->close();
        }
    }
}

void RLivePanel::dragonRankTopOneBroadcast(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    if (!m_dragonTitle2) {
        m_dragonTitle2 = new rDragonTitle(this);
        m_dragonTitle2->move(887, 130);
    }
    // No room test is made here, and the first title's state is left alone, so the rule for joins
    // does not change.
    m_dragonTitle2->updateDragonScore(msg);
    m_dragonTitle2->raise();
}

void RLivePanel::openStarLevelUpWidget(RProtoMsgPtr msg)
{
    // Made at the first broadcast and kept for later ones; position and hiding are set that one
    // time, the level data on every call.
    if (!m_starLevelUp) {
        m_starLevelUp = QSharedPointer<rStarLevelUpWidget>(new rStarLevelUpWidget(this));
        m_starLevelUp->setPlaceInOwner(QPoint(780, 370));
        m_starLevelUp->hide();
    }
    // True when the signed-in user is the anchor of this live.
    const bool isSelf = RLiveMgr::getInstance()->getLiveAnchorId() == config("userId");
    m_starLevelUp->setLevelUpInfo(msg, isSelf);
}
