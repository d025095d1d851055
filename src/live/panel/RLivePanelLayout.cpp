// The live window's floating widgets: one pass places every widget that no
// layout manages (video split, overlays, PK bars and popups, banners,
// animation windows, skin pieces, the badge popups of the anchor card) from
// the current geometry of the form, and writes the window's rectangle into
// the configuration's PC record, on which other popups centre.
//
// Halves are integer divisions that truncate toward zero; a widget that must
// be out of sight without being hidden is parked at (-100, -100).
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/RChatList.h"
#include "room/chat/RMoveAnimation.h"
#include "room/chat/RScrollAnimation.h"
#include "room/chat/RStateRadioMessage.h"
#include "room/chat/RTalentBroadCast.h"
#include "room/connectmic/RConnectMicResult.h"
#include "room/gift/rFlashManager.h"
#include "room/settings/RBlacklistWidget.h"
#include "room/settings/RRoomOptionPanel.h"
#include "widgets/RImageLabelGif.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"

#include <QPoint>
#include <QRect>

namespace {

// The official broadcast strip runs along the window's top edge; the room's
// banners pass below it, never across it.
constexpr int kStripTop = 6;
constexpr int kStripHeight = 32;
constexpr int kBelowStrip = kStripTop + kStripHeight + 4;

// The point (x, y) of `reference`, in screen coordinates: where a top-level
// popup goes to sit at that point of the reference widget.
QPoint globalAt(const QWidget* reference, int x, int y)
{
    return reference->mapToGlobal(QPoint(x, y));
}

// Bottom-centred on a widget, in screen coordinates.
QPoint bottomCentreOf(const QWidget* reference, const QWidget* popup)
{
    return globalAt(reference, (reference->width() - popup->width()) / 2, reference->height() - popup->height());
}

} // namespace

void RLivePanel::placeSkinWidgets()
{
    // Around the room, in the window's coordinates (the margin the window
    // takes for them holds them).
    const QRect room = roomRect();
    const int W = room.width();
    const int H = room.height();
    QLabel& frame = m_skinLabels[0];
    QLabel& top = m_skinLabels[1];
    QLabel& bottom = m_skinLabels[2];
    frame.setGeometry(room.x() - 45, room.y() - 24, W + 86, H + 57);
    // The frame draws around the room, never over it.
    const QRegion around = QRegion(frame.rect()) - QRegion(45, 24, W, H);
    if (frame.mask() != around)
        frame.setMask(around);
    top.move(room.x() + (W - top.width()) / 2, room.y() - top.height() / 2);
    bottom.move(room.x() + (W - bottom.width()) / 2, room.y() + H - 27);
}

void RLivePanel::placeAtTheChatsFoot(QWidget* window)
{
    // Where the host opens it; it stays there when the live window moves,
    // as the desktop keeps an owned window.
    if (window)
        window->move(bottomCentreOf(ui.widget_liveRoomChat, window));
}

void RLivePanel::moveWidgetToCenter(QWidget* widget, int dy)
{
    if (!widget)
        return;
    QWidget* mid = ui.widget_mid;
    peltra::centreOn(widget, QRect(mid->mapToGlobal(QPoint(0, dy)), mid->size()));
}

void RLivePanel::locateWidgets()
{
    // The room's size; the window's own children are placed in the room
    // (inRoom), clear of the skin's margin.
    const QRect room = roomRect();
    const int W = room.width();
    const int H = room.height();
    QWidget* container = ui.widget_cameraContainer;
    const int cw = container->width();
    const int ch = container->height();
    const bool micVideo = RLiveMgr::getInstance()->m_isConnectMicVideo;

    placeSkinWidgets();
    {
        QRect toast = m_toast.rect();
        toast.moveCenter(ui.widget_mid->rect().center());
        m_toast.move(inRoom(ui.widget_mid->x() + toast.x(), ui.widget_mid->y() + toast.y() - 100));
    }
    ui.widget_liveRoomChat->moveSendTextEdit();
    m_openLiveOptions.move(inRoom(W / 2 - m_openLiveOptions.width() / 2, H / 2 - m_openLiveOptions.height() / 2));
    m_closeLiveButton.move(ui.label_help->x() - 8 - m_closeLiveButton.width(), 12);
    m_overLiveTotalInfo.move(cw / 2 - m_overLiveTotalInfo.width() / 2, ch / 2 - m_overLiveTotalInfo.height() / 2);
    m_liveNotifyBar.move(0, 0);
    if (m_liveNotifyBar.parentWidget())
        m_liveNotifyBar.resize(m_liveNotifyBar.parentWidget()->width(), 30);

    // The video split: the second video always takes the right half; the
    // anchor's own video fills the container unless a second one shows.
    const int half = cw / 2;
    const int mh = m_mainVideo->height();
    m_secondVideo.move(half, 0);
    m_secondVideo.setFixedSize(half, mh);
    auto splitMain = [&] {
        m_mainVideo->resize(half, mh);
        m_mainVideo->setMaximumWidth(half);
    };
    auto rightLoading = [&] {
        m_secondCameraLoading.move(half, 0);
        m_secondCameraLoading.resizeOverlay(half, mh);
    };
    const QPoint badgeShown(cw - m_cameraBadge.width(), 0);
    const QPoint parked(-100, -100);
    if (m_pkVideoShown) {
        splitMain();
        rightLoading();
        m_pkWarnFlashMain.move(0, 0);
        m_pkWarnFlashSub.move(half, 0);
        m_pkWarnFlashMain.setFixedSize(half, mh);
        m_pkWarnFlashSub.setFixedSize(half, mh);
        // A running warning starts again at the new size, once per change.
        if (m_pkWarnFlashMain.width() != m_pkWarnFlashWidth) {
            m_pkWarnFlashWidth = m_pkWarnFlashMain.width();
            if (m_pkWarnState > 0 && m_pkWarnFlashMain.isVisible())
                sltSetPkWarn(false, true);
            else if (m_pkWarnState < 0 && m_pkWarnFlashSub.isVisible())
                sltSetPkWarn(false, false);
        }
        m_cameraBadge.move(parked);
    } else if (m_secondVideo.isVisible()) {
        splitMain();
        m_cameraBadge.move(micVideo ? badgeShown : parked);
    } else if (micVideo) {
        splitMain();
        rightLoading();
        m_cameraBadge.move(badgeShown);
    } else {
        m_mainVideo->setMaximumWidth(16777215);
        m_mainVideo->resize(cw, mh);
        m_cameraBadge.move(parked);
    }
    if (!m_pkVideoShown && micVideo) {
        m_mainCameraLoading.move(0, 0);
        m_mainCameraLoading.resizeOverlay(half, mh);
    }

    m_unionLivePanel.move(inRoom(W / 2 - m_unionLivePanel.width() / 2, H / 2 - m_unionLivePanel.height() / 2));
    m_hosterLivePanel.move(inRoom(W / 2 - m_hosterLivePanel.width() / 2, H / 2 - m_hosterLivePanel.height() / 2));
    int avatarsY = 0;
    if (m_remoteMicVideo || m_connectMicCamera || micVideo)
        avatarsY = m_cameraBadge.height();
    else if (m_pkVideoShown)
        avatarsY = 60;
    m_connMicAvatars.move(cw - m_connMicAvatars.width(), avatarsY);

    // The lower left of the video.
    if (m_connectMicResult)
        m_connectMicResult->move(10, ch - 10 - m_connectMicResult->height());

    // The PK bars, cards, result icons and animation layers.
    locatePkWidgets();
    if (rFlashManager* tenSeconds = m_pkFlash[3])
        tenSeconds->move((cw - tenSeconds->width()) / 2, (ch - tenSeconds->height()) / 2);

    // The gift animation window spans its reference widget and 200 pixels on
    // either side; an unknown play area leaves it where it is.
    if (m_topFlashManager) {
        QWidget* reference = nullptr;
        if (m_topFlashManager->playArea() == 0)
            reference = ui.widget_mid;
        else if (m_topFlashManager->playArea() == 1)
            reference = container;
        if (reference) {
            // In the window's coordinates: it lies in the window's overlay.
            const QPoint topLeft = reference->mapTo(this, QPoint(0, 0));
            m_topFlashManager->setGeometry(
                topLeft.x() - 200, topLeft.y(), reference->width() + 400, reference->height());
        }
    }
    if (m_midFlashManager) {
        m_midFlashManager->resize(ui.widget_mid->size());
        m_midFlashManager->move((cw - m_midFlashManager->width()) / 2, (ch - m_midFlashManager->height()) / 2);
    }
    placeGradeButton();
    if (m_scrollAnimation)
        m_scrollAnimation->move(inRoom((W - m_scrollAnimation->width()) / 2 + 20, kBelowStrip));
    if (m_scrollAnimation)
        m_rocketBox.move(m_scrollAnimation->geometry().right() - 40, m_scrollAnimation->y() + 47);
    m_redEnvelopeExplain.move(17, 97);
    if (m_moveAnimation) {
        // Never over the close-live button: the right edge stays 8 pixels left of it.
        // In the window's coordinates: it lies in the window's overlay.
        QPoint p = inRoom((W - m_moveAnimation->width()) / 2, kBelowStrip);
        const int limit = m_closeLiveButton.mapTo(this, QPoint(-8, 0)).x();
        if (p.x() + m_moveAnimation->width() > limit)
            p.setX(limit - m_moveAnimation->width());
        m_moveAnimation->move(p);
    }
    if (m_stateRadio) {
        m_stateRadio->setSize(
            ui.label_help->x() - 26 - (ui.widget_left->width() + 6) - m_closeLiveButton.width(), kStripHeight);
        m_stateRadio->move(inRoom(ui.widget_left->width() + 6, kStripTop));
    }
    if (m_talentBroadcast)
        m_talentBroadcast->move(0, 0);
    m_connectMicBroadcast.move(9, ui.widget_left->height() - m_connectMicBroadcast.height());

    // Popups that centre on the PC record centre on this window's room.
    PCInfo& pc = RGlobalConfig::getInstance()->getPCInfo();
    pc.height = H;
    pc.width = W;
    pc.x = x() + room.x();
    pc.y = y() + room.y();

    const int leftHalf = ui.widget_left->width() / 2;
    if (m_effectFlash)
        m_effectFlash->setGeometry(QRect(inRoom(leftHalf - 44, 44), QSize(79, 79)));
    if (m_titleLabel1) {
        if (m_avatarFrameKind == 1)
            m_titleLabel1->setGeometry(QRect(inRoom(leftHalf - 37, 53), QSize(66, 66)));
        else if (m_avatarFrameKind == 2)
            m_titleLabel1->setGeometry(QRect(inRoom(leftHalf - 40, 47), QSize(75, 75)));
    }
    if (m_titleLabel2) {
        QWidget* logo = ui.label_liveMasterLogo;
        m_titleLabel2->setGeometry(QRect(logo->mapTo(this, QPoint(0, 0)), logo->size()));
    }
    m_followButton.move(inRoom(leftHalf + 40, 95));
    m_bonusBox.move(ui.widget_publicShowArea->width() - 70, 22);

    updateFloatingWidgetPositions();
    placeNoAnchorLabel();
    placeVideoCover();
}

void RLivePanel::updateFloatingWidgetPositions()
{
    // Each popup's arrow points at the centre of its badge, less 10.
    auto arrowOf = [](QWidget* badge) { return badge->x() + badge->width() / 2 - 10; };
    m_fansShow.setArrowX(arrowOf(ui.label_fans));
    m_fansShow.move(inRoom(10, 155));
    m_nobilityList.setArrowX(arrowOf(ui.label_nobility));
    m_nobilityList.move(inRoom(10, 185));
    m_guardsWidget.setArrowX(arrowOf(ui.label_guard));
    m_guardsWidget.move(inRoom(10, 185));
    const int fireCentre = ui.label_fire->x() + (ui.label_fire->width() + ui.label_todayPop->width()) / 2;
    if (m_tyrantList.width() < ui.widget_liveMasterInfo->width()) {
        const int x0 = ui.widget_liveMasterInfo->width() - m_tyrantList.width() + 10;
        m_tyrantList.setArrowX(fireCentre - x0);
        m_tyrantList.move(inRoom(x0, 185));
    } else {
        m_tyrantList.setArrowX(fireCentre - 10);
        m_tyrantList.move(inRoom(10, 185));
    }
    m_tyrantButton.setFixedSize(ui.label_todayPop->size());
}

void RLivePanel::placeNoAnchorLabel()
{
    QWidget* container = ui.widget_cameraContainer;
    m_noAnchorLabel.move(qMax(0, (container->width() - m_noAnchorLabel.width()) / 2),
        qMax(0, container->height() - 2 * m_noAnchorLabel.height()));
}

void RLivePanel::placeVideoCover()
{
    QWidget* container = ui.widget_cameraContainer;
    m_noAnchorBackground.setFixedSize(container->size());
    m_noAnchorBackground.move(0, 0);
    labelUnionBlackboard.move(qMax(0, (container->width() - labelUnionBlackboard.width()) / 2),
        qMax(0, (container->height() - labelUnionBlackboard.height()) / 2));
}

void RLivePanel::placeGradeButton()
{
    m_liveGradeButton.move(inRoom(ui.widget_liveGrade->x() + 9, ui.widget_liveGrade->y() + 45));
    const QWidget* info = ui.widget_liveMasterInfo;
    const int right = mapFromGlobal(info->mapToGlobal(QPoint(info->width(), 0))).x();
    m_liveGradeButton.setUnfoldedWidthLimit(right - m_liveGradeButton.x());
}
