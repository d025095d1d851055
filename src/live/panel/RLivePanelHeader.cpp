// The live window's anchor header: its reset when no anchor is live, and the
// member labels below it.
#include "live/panel/RLivePanel.h"
#include "live/panel/rLiveGradeButton.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/pk/RPkLevel.h"
#include "widgets/Present.h"
#include "widgets/RCharmLevel.h"
#include "widgets/RImageLabelGif.h"
#include "widgets/WindowPolicy.h"

// Resets the anchor header at two depths and fills it again. checkConcernState empties everything,
// including the title and the row of member buttons, while clearAnchorHeader can keep the title
// and leaves the member labels visible. Both end with the big-spender total back at zero.
// showOwnHeader loads the user's own details, and showMemberLabels brings back the labels that the
// full reset hid.
void RLivePanel::checkConcernState()
{
    ui.label_liveRoomName->clear();
    ui.label_cuteIcon->hide();
    ui.label_liveRoomId->clear();
    m_titleLabel1->setPixmap(QPixmap());
    m_effectFlash->stopFlash();
    ui.label_liveMasterLogo->clearImage();
    m_titleLabel2->clear();
    applyFollowLook(false);
    m_followButton.setEnabled(false);
    m_followButton.hide();
    ui.widget_level->hide();
    ui.widget_pkLevel->clearLevel();
    // The casts give the list a single element type; from mixed label and button pointers the
    // compiler could not deduce one.
    for (QWidget* widget : { static_cast<QWidget*>(&m_liveGradeButton), static_cast<QWidget*>(ui.label_nobility),
             static_cast<QWidget*>(&m_nobilityButton), static_cast<QWidget*>(ui.label_guard),
             static_cast<QWidget*>(&m_guardsButton), static_cast<QWidget*>(ui.label_fire),
             static_cast<QWidget*>(ui.label_todayPop), static_cast<QWidget*>(&m_tyrantButton) }) {
        widget->hide();
    }
    ui.label_todayPop->setText(QStringLiteral("豪客榜:0"));
}

void RLivePanel::clearAnchorHeader(bool keepTitle)
{
    if (!keepTitle) {
        ui.label_liveRoomName->clear();
        ui.label_cuteIcon->hide();
        ui.label_liveRoomId->clear();
    }
    // Forgets whose details are shown, so the emptied header no longer counts as that user's.
    m_shownUserId.clear();
    clearAnchorFigures();
    m_followButton.setEnabled(false);
    sltChangeTodayPop(QStringLiteral("0"));
}

void RLivePanel::clearAnchorFigures()
{
    // These pointers are checked, so the figures can be cleared before the title labels and the
    // flash exist.
    if (m_titleLabel1)
        m_titleLabel1->setPixmap(QPixmap());
    if (m_effectFlash)
        m_effectFlash->stopFlash();
    ui.label_liveMasterLogo->clearImage();
    if (m_titleLabel2)
        m_titleLabel2->clear();
    m_followButton.hide();
    ui.widget_level->hide();
    ui.widget_pkLevel->clearLevel();
    // Collapsed as well as zeroed, so no open grade panel is left showing the previous anchor's
    // progress.
    m_liveGradeButton.collapse();
    m_liveGradeButton.setProgress(0, 0);
    m_liveGradeButton.setLevel(0);
}

void RLivePanel::showOwnHeader()
{
    // The id comes from the configuration, so this shows the logged-in user whoever was shown
    // before.
    sltShowUserInfoEx(RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")), true);
    m_liveGradeButton.requestCurrentLevel();
    sltRestoreTyrantData();
}

void RLivePanel::showMemberLabels()
{
    ui.label_nobility->show();
    ui.label_guard->show(); // it carries the guard button
    m_guardsButton.show();
    ui.label_fire->show();
    ui.label_todayPop->show();
}

void RLivePanel::hideBanTips()
{
    m_banTips.hide();
}

void RLivePanel::sltOpenPotentialUserListWidget()
{
    m_potentialUserList.selectToday();
    peltra::centreOnMainScreen(&m_potentialUserList);
    peltra::present(&m_potentialUserList);
}
