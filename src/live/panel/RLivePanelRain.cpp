// Activity rains, red-envelope rains and room red packets: the rain boxes in
// the room's corner, the rain page, the award and result popups, the gala box
// award, the lucky-bag doubling countdown and the rain and red-packet notices
// of the public chat.
#include "live/panel/RLivePanel.h"
#include "live/panel/RLivePanelFields.h"

#include "activity/rActivityWebResultManager.h"
#include "activity/rAnnualBoxAward.h"
#include "activity/rLoveBox.h"
#include "activity/rLoveBoxPlayer.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/rGiftBar.h"
#include "service/requests/ActivityRainCmd.h"
#include "web/rActivityWeb.h"
#include "widgets/rSignalsMgr.h"

#include <QJsonObject>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

using livepanel::config;
using livepanel::flag;
using livepanel::number;
using livepanel::number64;
using livepanel::text;

namespace {

// The activity rain box of a broadcast or a reply (the rain page only comes
// with the broadcast).
ActivityInfo activityRainBox(const RProtoMsgPtr& msg, bool withPage)
{
    // With withPage false the page address keeps its default value, so a box built from the reply
    // in updateActivityRainInfo never carries a page.
    ActivityInfo info;
    info.num = number(msg, "rainNum");
    info.leftTime = number64(msg, "leftTime");
    info.pcRainIcon = text(msg, "pcRainIcon");
    info.animation = text(msg, "animation");
    if (withPage) {
        info.currentRainH5Url = text(msg, "currentRainH5Url");
    }
    return info;
}

} // namespace

// Pushed twin of updateActivityRainInfo: both fill the box through activityRainBox and emit the
// same signal, so a listener handles a broadcast and a reply alike.
void RLivePanel::roomRainInfo(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    const ActivityInfo info = activityRainBox(msg, true);
    // The corner box belongs to the configured room, so a message naming another room must not
    // change it.
    if (text(msg, "roomId") != config("roomId")) {
        return;
    }
    qInfo() << "更新红包雨宝箱信息" << info.leftTime << info.num;
    emit rSignalsMgr::getInstance()->sigRequestActivityRainInfoUpdate(info);
}

// Works like roomRainInfo, but takes its count from "hongBaoNum", adds a level and emits a signal
// of its own, which keeps the two kinds of rain apart.
void RLivePanel::roomCornerRainInfo(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    ActivityInfo info;
    info.num = number(msg, "hongBaoNum");
    info.leftTime = number64(msg, "leftTime");
    info.level = number(msg, "level");
    if (text(msg, "roomId") != config("roomId")) {
        return;
    }
    qInfo() << "更新红包雨宝箱信息" << info.leftTime << info.num;
    emit rSignalsMgr::getInstance()->sigRequestHongBaoRainInfoUpdate(info);
}

void RLivePanel::rainStartBroadcast(RProtoMsgPtr msg)
{
    if (!msg || text(msg, "roomId") != config("roomId")) {
        return;
    }
    // The address may already hold a query. Building QUrlQuery from it keeps those items, and
    // setQuery writes the whole list back: "/rain?x=1" with rainId 7 becomes
    // "/rain?x=1&activityId=7" followed by the icon and the size.
    QUrl url(config("H5WebServer") + text(msg, "h5Url"));
    QUrlQuery query(url);
    // hongBaoRainAwardBroadcast recognises a rain's page by an address item of this same name, so
    // the two must be renamed together.
    query.addQueryItem(QStringLiteral("activityId"), text(msg, "rainId"));
    query.addQueryItem(QStringLiteral("rainIcon"), text(msg, "rainIcon"));
    // The size is the camera area's at this moment; a later resize does not change the address
    // already sent.
    query.addQueryItem(QStringLiteral("clientWidth"), QString::number(ui.widget_cameraContainer->width()));
    query.addQueryItem(QStringLiteral("clientHeight"), QString::number(ui.widget_cameraContainer->height()));
    url.setQuery(query);
    emit rActivityWebResultManager::getInstance()->sigOpenActivityWeb(url.toString());
}

void RLivePanel::rainAwardBroadcast(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    const QString pageUrl = text(msg, "awardedUserH5Url");
    rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
    // Either sign of an award opens the page. The result popup with the "failBg" picture comes
    // only when the flag is off and no page is given.
    if (flag(msg, "hadAward") || !pageUrl.isEmpty()) {
        hub->openActivityWeb(config("H5WebServer") + pageUrl, true, true);
    } else {
        hub->showResultWidget(3, text(msg, "failBg"));
    }
}

void RLivePanel::rainPublishBroadcast(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    // An empty ranking address is passed on empty. Prefixing it regardless would hand the chat
    // page the bare server address as if it were a ranking.
    const QString rankUrl = text(msg, "awardedRankH5Url");
    sendToChatWeb(QJsonObject { { QStringLiteral("type"), 26 }, { QStringLiteral("rainId"), text(msg, "rainId") },
        { QStringLiteral("rainMessage"), text(msg, "message") },
        { QStringLiteral("awardedRankH5Url"), rankUrl.isEmpty() ? QString() : config("H5WebServer") + rankUrl },
        { QStringLiteral("half"), true } });
}

void RLivePanel::hongBaoRainAwardBroadcast(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    // The rain is over: its page, shown over the room or still loading,
    // goes before the rain's result comes.
    const QString hongbaoId = text(msg, "hongbaoId");
    // The id check comes first because queryItemValue returns an empty string for a missing item:
    // an empty hongbaoId would otherwise match any page without an activityId and close it. A page
    // of another activity stays open.
    if (m_activityWeb && !hongbaoId.isEmpty()
        && QUrlQuery(m_activityWeb->pageUrl()).queryItemValue(QStringLiteral("activityId")) == hongbaoId) {
        if (m_activityWeb->isVisible()) {
            m_activityWeb->close();
        } else {
            m_activityWeb.reset();
        }
    }
    // A won rain fetches its winners and shows them on the anchor's card; a
    // missed rain shows its card at once.
    rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
    if (flag(msg, "hadAward")) {
        hub->requestHongBaoRainResult(hongbaoId, 2);
        return;
    }
    hub->showActivityWidget(3);
}

void RLivePanel::luckyBagDoubleTipsBroadcast(RProtoMsgPtr msg)
{
    ActivityInfo info;
    info.boxId = text(msg, "actId");
    // overTime carries the remaining seconds here, not a clock time.
    info.overTime = number(msg, "doubleRemainSecond");
    info.text1 = text(msg, "h5url");
    info.text2 = text(msg, "pcShowClock");
    qInfo() << "活动福袋加倍玩法提示广播: " << info.boxId << info.overTime << info.text1;
    // Both are needed, so they are checked together before the countdown starts; with one missing,
    // the tip is logged and nothing else happens.
    if (!m_loveBox1 || !m_loveBoxPlayer) {
        return;
    }
    m_loveBox1->startPlay(info, false);
    m_loveBoxPlayer->showBox(m_loveBox1);
}

void RLivePanel::roomRedPacketRainResultNotice(RProtoMsgPtr msg)
{
    // The newest notice's popup replaces the one before, open or not.
    m_annualBoxAward.reset(new rAnnualBoxAward(nullptr));
    m_annualBoxAward->setAwardInfo(msg);
}

void RLivePanel::roomRedPacketRainResult(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    // The chat page gets the rain's id under "activityId" for this type, whereas type 26 uses
    // "rainId".
    sendToChatWeb(
        QJsonObject { { QStringLiteral("type"), 19 }, { QStringLiteral("activityId"), text(msg, "rainId") } });
}

void RLivePanel::redPacketPublishBroadcast(RProtoMsgPtr msg)
{
    if (!msg) {
        return;
    }
    // Shares type 26 with rainPublishBroadcast, so the red packet's id travels under "rainId". The
    // "param" item takes the place of the ranking address and the "half" flag.
    sendToChatWeb(QJsonObject { { QStringLiteral("type"), 26 }, { QStringLiteral("rainId"), text(msg, "redPacketId") },
        { QStringLiteral("rainMessage"), text(msg, "message") },
        { QStringLiteral("param"), QStringLiteral("qt_widget") } });
}

void RLivePanel::initHongBaoSkin(int hongbaoType)
{
    // The bar is held by pointer and may be absent. The box is a member object, so it takes the
    // skin either way.
    if (ui.widget_bar) {
        ui.widget_bar->setBonusIconState(hongbaoType);
    }
    m_bonusBox.setBoxSkin(hongbaoType);
}

void RLivePanel::updateActivityRainInfo()
{
    const QString roomId = config("roomId");
    // The live anchor makes no request for the rain box of the own live.
    if (RLiveMgr::getInstance()->getLiveAnchorId() == config("userId")) {
        return;
    }
    QPointer<RLivePanel> panel(this);
    // The reply must name the room that was asked about, which is why roomId is captured with the
    // request. A failed request ends in the empty handler and leaves the box as it was.
    ActivityRainCmd_getRoomRainInfo(roomId)
        .timeout(2000)
        .then([panel, roomId](const RRServerResponse& response) {
            if (!response.message || !panel) {
                return;
            }
            const ActivityInfo info = activityRainBox(response.message, false);
            if (text(response.message, "roomId") != roomId) {
                return;
            }
            qInfo() << "更新红包雨宝箱信息" << info.leftTime << info.num;
            emit rSignalsMgr::getInstance()->sigRequestActivityRainInfoUpdate(info);
        })
        .fail([] {});
}
