// The member popups under the anchor header: what hovering and clicking
// their buttons opens, and the one half-second timer that hides them.
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "widgets/Present.h"
#include "widgets/WindowPolicy.h"
#include "widgets/rSignalsMgr.h"

// Connects the member popups to their buttons and to the shared hide timer, and opens the fans
// list. Entering a popup stops the timer, so the popups stay open while the mouse is inside. The
// guard dialogs are centred before they are presented, and live-manager signals drive the guard
// list and the tyrant button.
void RLivePanel::wireHeaderPopups()
{
    // Entering a popup keeps it (and the others) open.
    connect(&m_tyrantList, &RTyrantList::WidgetShow, &m_popupHideTimer, &QTimer::stop);
    connect(&m_nobilityList, &RNobilityList::WidgetShow, &m_popupHideTimer, &QTimer::stop);
    connect(&m_guardsWidget, &RGuardsWidget::WidgetShow, &m_popupHideTimer, &QTimer::stop);
    connect(&m_fansShow, &rFansShow::WidgetShow, &m_popupHideTimer, &QTimer::stop);

    m_guardsButton.show();
    m_fansButton.setGeometry(0, 0, ui.label_fans->width(), ui.label_fans->height());
    m_fansButton.show();
    connect(&m_guardsButton, &QPushButton::clicked, this, [this] {
        peltra::centreOnMainScreen(&m_guardsSuggest);
        // The result decides whether the dialog appears: on false it stays closed, although it has
        // already been moved.
        if (m_guardsSuggest.setOpenInfo()) {
            peltra::present(&m_guardsSuggest);
        }
    });
    connect(&m_guardsSuggest, &RGuardsSuggest::sigGuardsHelp, this, [this] {
        m_fansShow.hide();
        peltra::centreOnMainScreen(&m_guardsHelp);
        peltra::present(&m_guardsHelp);
    });
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigGuardsWidgetShow, &m_guardsButton, &QMyButton::WidgetShow);

    RLiveMgr* mgr = RLiveMgr::getInstance();
    connect(mgr, &RLiveMgr::sigShowGuardsListWidget, this, &RLivePanel::showGuardsWidget);
    connect(mgr, &RLiveMgr::sigControlBanditButton, &m_tyrantButton, &QWidget::setVisible);
    connect(mgr, &RLiveMgr::sigExistGuards, &m_guardsWidget, &RGuardsWidget::sltExistGuards);
}

void RLivePanel::showFansPopup(int limit, bool hover)
{
    // The other popups close first, so the fans list does not open over one of them.
    m_guardsWidget.hide();
    m_nobilityList.hide();
    m_tyrantList.hide();
    m_guardsHelp.hide();
    // On hover a hide already under way is cancelled, or it would close the list just opened. A
    // click leaves the timer alone.
    if (hover) {
        m_popupHideTimer.stop();
        locateWidgets();
    }
    bool isSelf = false;
    const QString anchorId = RLiveMgr::getInstance()->getLiveAnchorIdAndSelf(&isSelf);
    m_fansShow.requestFansTopList(anchorId, limit);
    // Aims at the middle of the fans label, less 10 pixels: a label at x 100 and 60 wide gives
    // 120.
    m_fansShow.setArrowX(ui.label_fans->x() + ui.label_fans->width() / 2 - 10);
    m_fansShow.move(inRoom(10, 176));
    m_fansShow.show();
    m_fansShow.raise();
}

void RLivePanel::sltFansShow()
{
    showFansPopup(100, false);
}

void RLivePanel::sltShowGuradsPay()
{ }
