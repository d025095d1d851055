// What a live leaves on screen goes when it ends: the windows the live
// opened over or beside the live window (PK cards and the battle bar, red
// packets, the vote windows, activity pages, the gift panel and the room's
// gift list, the room's lists and cards) close with it, and their clocks
// stop, so nothing of a closed live stays shown, takes clicks or comes back
// in the next live.
#include "live/panel/RLivePanel.h"

#include "activity/RLoveConfessionWidget.h"
#include "activity/rActivityWebResultManager.h"
#include "activity/rAnnualBoxResult.h"
#include "activity/rBonusCheckWidget.h"
#include "activity/rBonusCheckWidgetTigger.h"
#include "activity/rBonusResult.h"
#include "activity/rDragonOver.h"
#include "activity/rDragonTitle.h"
#include "activity/rSendBonusWidget.h"
#include "activity/rStarLevelUpWidget.h"
#include "live/manager/RLiveMgr.h"
#include "room/effects/BabyWidgetPalyer.h"
#include "room/effects/RHornChat.h"
#include "room/gift/RRoomShowGiftList.h"
#include "room/pk/RMysteryInvitedWidget.h"
#include "room/pk/RPKKillResult.h"
#include "room/pk/RPkTime.h"
#include "room/pk/RRandomMatching.h"
#include "room/pk/RWaitpkResponse.h"
#include "room/pk/RpkAcceptorThumbnailWidget.h"
#include "room/pk/RpkAcceptorWidget.h"
#include "room/vote/rPostPoll.h"
#include "room/vote/rVoteResult.h"
#include "room/vote/voteMenu.h"
#include "web/RCefGiftPanel.h"
#include "web/rActivityWeb.h"

#include <QApplication>
#include <QDebug>
#include <QTimer>

void RLivePanel::hideRoomShowGiftList()
{
    if (!m_roomShowGiftList) {
        return;
    }
    // Shown again by the next live's first gift, not by a restore of the
    // window, even when the user closed it in this live; its page starts
    // again from the server's list, which the end of the live emptied.
    m_roomShowGiftList->setProperty("reshowWithPanel", false);
    m_roomShowGiftList->clearClosedByUser();
    m_roomShowGiftList->hide();
    m_roomShowGiftList->loadPage();
}

void RLivePanel::closeLivePopups()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // The battle bar, the result icons and the kill notices.
    emit mgr->sigClosepkAllWidget();
    // The PK invitations and their answers.
    const QList<QWidget*> pkCards { m_pkAcceptor.data(), m_pkAcceptorThumbnail.data(), m_mysteryInvited.data(),
        m_waitPkResponse.data(), m_randomMatching.data() };
    for (QWidget* card : pkCards) {
        if (card) {
            card->close();
        }
    }
    // The fight's clocks stop with it: the result's auto-close (which would
    // end a fight of the next live), the three-second countdown and the
    // check of the fight's state.
    if (m_pkKillResult) {
        m_pkKillResult->dismiss();
    }
    if (m_pkTime) {
        m_pkTime->stopAndClose();
    }
    if (m_pkCheckTimer) {
        m_pkCheckTimer->stop();
    }
    m_pkHeartbeatMs = 0;
    if (m_pkAcceptor) {
        m_pkAcceptor->stopCountdown();
    }
    if (m_mysteryInvited) {
        m_mysteryInvited->stopCountdown();
    }
    m_pkAcceptorPending = false;

    hideRoomShowGiftList();
    if (RCefGiftPanel* gifts = RCefGiftPanel::currentPanel()) {
        gifts->close();
    }

    // Red packets.
    const QList<QWidget*> redPackets { m_sendBonusWidget.data(), m_bonusCheck.data(), m_bonusCheckTigger.data(),
        m_bonusResult.data(), m_bonusResultTigger.data() };
    for (QWidget* window : redPackets) {
        if (window) {
            window->close();
        }
    }
    m_redEnvelopeExplain.hide();

    // The vote windows. The result popup goes for good: one whose record is
    // still on its way would otherwise show itself once it came.
    m_voteResult.reset();
    voteMenu* votes = voteMenu::getInstance();
    votes->close();
    votes->resetVoteState();
    // (The start-vote dialog is made on first use: only one that exists closes.)
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* post = qobject_cast<rPostPoll*>(window); post && post->isVisible()) {
            post->close();
        }
    }

    // Activity pages and popups of the room.
    rActivityWebResultManager::getInstance()->closeRoomWindows();
    m_annualBoxAward.reset();
    // The page goes, so one still loading cannot show itself after the live.
    if (m_activityWeb) {
        m_activityWeb->close();
        m_activityWeb.reset();
        m_modalDialogOpen = false;
    }
    if (m_annualBoxResult) {
        m_annualBoxResult->close();
    }
    if (m_starLevelUp) {
        m_starLevelUp->close();
    }
    // The lucky-dragon banners and result.
    for (QWidget* dragon : std::initializer_list<QWidget*> { m_dragonTitle1, m_dragonTitle2, m_dragonOver }) {
        if (dragon) {
            dragon->close();
        }
    }

    // The horn strip goes with its queue and clock: a shout of this live is
    // not shown in the next one (the next shout makes a new strip).
    m_hornChat.reset();
    // The room's pendant and its cards: the next room brings its own.
    if (auto* pendant = findChild<BabyWidgetPalyer*>()) {
        pendant->clear();
    }
    // The room's love-letter entry: the next room announces its own.
    if (m_loveConfession) {
        m_loveConfession->close();
    }
    // The room's lists and cards.
    for (QWidget* window :
        std::initializer_list<QWidget*> { &m_tyrantList, &m_nobilityList, &m_guardsWidget, &m_fansShow, &m_pkLevelInfo,
            &m_potentialUserList, &m_nobilityBubble, &m_disMicDialog, &m_connectMicFail }) {
        window->hide();
    }
    // The transient popups registered with the window.
    m_cleanup.clear();
    qInfo() << "RLivePanel: the live's windows closed";
}
