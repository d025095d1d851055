// The live window's groups of child widgets and the core slots of the window
// itself.
#include "live/panel/RLivePanel.h"

#include "activity/rActivityWebResultManager.h"
#include "activity/rDragonButton.h"
#include "activity/rDragonOver.h"
#include "activity/rDragonTitle.h"
#include "activity/rLoveBox.h"
#include "activity/rLoveBoxPlayer.h"
#include "imvex/RImMsg.h"
#include "live/manager/RLiveMgr.h"
#include "live/media/rrARTCController.h"
#include "membership/rNobleMainWidget.h"
#include "membership/rPayment.h"
#include "promise/QtPromise"
#include "records/RAnchorModel.h"
#include "rglobal/RPCSkinMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/rInfoBar.h"
#include "room/audience/rPotentialUserBtnWidget.h"
#include "room/chat/RChatList.h"
#include "room/chat/RMoveAnimation.h"
#include "room/chat/RScrollAnimation.h"
#include "room/chat/RStateRadioMessage.h"
#include "room/chat/RTalentBroadCast.h"
#include "room/connectmic/RConnectMicResult.h"
#include "room/connectmic/RUserMicListWidget.h"
#include "room/gift/RRoomShowGiftList.h"
#include "room/gift/rFlashManager.h"
#include "room/gift/rGiftBar.h"
#include "room/pk/RPkLevel.h"
#include "room/settings/RBlacklistWidget.h"
#include "room/settings/RRoomOptionPanel.h"
#include "room/settings/rNewUserList.h"
#include "rutility/RRPromiseError.h"
#include "service/ConfigValue.h"
#include "service/requests/getResponseErrorText.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/RHeadStampDataMgr.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "web/BannerWindow.h"
#include "web/rGlobalWidgetManager.h"
#include "web/rServiceChatWidget.h"
#include "web/rWebLobby.h"
#include "widgets/Arrival.h"
#include "widgets/GlobalNamedHandlers.h"
#include "widgets/MyMessageBox.h"
#include "widgets/Present.h"
#include "widgets/QMyButton.h"
#include "widgets/RCharmLevel.h"
#include "widgets/RImageLabelGif.h"
#include "widgets/RWidgetListView.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"
#include "widgets/rSignalsMgr.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLayoutItem>
#include <QLoggingCategory>
#include <QPainter>
#include <QRadioButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWindow>

#include <functional>

namespace {

// How long after the live window closed the client still gives the keys back
// to the home window once it has lost them.
constexpr int kKeysBackHomeMs = 2000;
constexpr int kKeysBackHomeTries = 8;

// Tells the state of a native window each time the window manager reports
// one (the platform's own state changes, never the window's requests).
class ReportedStateWatch : public QObject
{
public:
    explicit ReportedStateWatch(std::function<void(Qt::WindowStates)> reported)
        : m_reported(std::move(reported))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && event->spontaneous()) {
            if (auto* window = qobject_cast<QWindow*>(watched))
                m_reported(window->windowStates());
        }
        return false;
    }

private:
    std::function<void(Qt::WindowStates)> m_reported;
};

using peltra::config;

QString userSetting(const QString& key, const QString& fallback)
{
    IniSettings& settings = RLiveMgr::getInstance()->m_settings;
    const QString group = config("userId");
    return settings.getValue(group, key, fallback);
}

// A header popup that opens while the pointer is over its label: a flat,
// see-through button over the label tells when the pointer comes (open runs)
// and goes; the popup, a hidden child of the panel until then, hides when the
// shared hide timer runs out unless the pointer has moved onto it.
template <typename Open>
void wireHoverPopup(
    QWidget* panel, QMyButton& button, QWidget* label, QWidget& popup, QTimer& hideTimer, bool pointingHand, Open open)
{
    button.setParent(label);
    button.setFixedSize(label->size());
    button.setFlat(true);
    button.setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    if (pointingHand)
        button.setCursor(Qt::PointingHandCursor);
    popup.setParent(panel);
    popup.hide();
    QObject::connect(&button, &QMyButton::WidgetShow, panel, open);
    QObject::connect(&button, &QMyButton::WidgetHide, panel, [&hideTimer] { hideTimer.start(); });
    QObject::connect(&hideTimer, &QTimer::timeout, &popup, [&popup] {
        if (!popup.underMouse())
            popup.hide();
    });
}

} // namespace

// ---- window events ----

bool RLivePanel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    QTextEdit* input = ui.widget_liveRoomChat->getSendTextEdit();
    if (watched == input->viewport()) {
        // The host who clicks into the chat input to type is done with the
        // room settings. (Not on the window's activation, which the input, a
        // part of the window, shares: a desktop may activate the window only
        // after the click that opened them.)
        if (type == QEvent::MouseButtonPress && m_roomOptionPanel)
            m_roomOptionPanel->hide();
        return QWidget::eventFilter(watched, event);
    }
    if (type == QEvent::MouseButtonPress) {
        emit RLiveMgr::getInstance()->sigHideSearchResult();
        if (watched == &m_liveGradeButton)
            return true;
        m_liveGradeButton.collapse();
        if (watched != &m_redEnvelopeExplain && watched != &m_redEnvelopeBox)
            m_redEnvelopeExplain.hide();
    } else if (type == QEvent::Enter && watched != &m_soundSlider && watched != &m_micSlider
        && watched != &m_bgmSlider) {
        emit rSignalsMgr::getInstance()->sigSliderHide();
    }

    if (watched == input) {
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ui.widget_liveRoomChat->clickSendButton();
                return true;
            }
        }
    } else if (m_liveLogoLabel && watched == m_liveLogoLabel) {
        if (type == QEvent::MouseButtonPress) {
            chooseLiveCover();
            return true;
        }
    } else if (watched == ui.widget_pkLevel) {
        if (type == QEvent::MouseButtonPress && ui.widget_pkLevel->isEnabled()) {
            RPkLevelInfoWidget::requestAnchorFightInfo();
            const PCInfo& pc = RGlobalConfig::getInstance()->getPCInfo();
            m_pkLevelInfo.move(
                pc.x + (pc.width - m_pkLevelInfo.width()) / 2, pc.y + (pc.height - m_pkLevelInfo.height()) / 2);
            peltra::present(&m_pkLevelInfo);
            return true;
        }
    } else if (watched == this) {
        if (type == QEvent::WindowActivate)
            locateWidgets();
    } else if (watched == ui.widget_cameraContainer && type == QEvent::Resize) {
        locateWidgets();
    }
    return QWidget::eventFilter(watched, event);
}

void RLivePanel::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The window is opaque and cut to its rounded shape: its backdrop is
    // painted rounded to match.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x0D, 0x0C, 0x1A));
    painter.drawRoundedRect(roomRect(), 4, 4);
}

void RLivePanel::moveEvent(QMoveEvent* event)
{
    emit RLiveMgr::getInstance()->sigHideSearchResult();
    locateWidgets();
    QWidget::moveEvent(event);
}

void RLivePanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    locateWidgets();
}

void RLivePanel::closeEvent(QCloseEvent* event)
{
    // The window is never destroyed by a close: closing is the close button's
    // work (which refuses while a live runs).
    event->ignore();
    sltClose();
}

void RLivePanel::showEvent(QShowEvent* event)
{
    // (Before the window is mapped: the position goes with the map request.)
    if (m_placeWhenHidden && !event->spontaneous() && !isMaximized() && !isFullScreen()) {
        move(*m_placeWhenHidden);
        // The widget keeps its old position as its own, so the move above
        // may not reach the native window: the position is given to it as
        // one the user chose, or the window manager places the window anew.
        if (QWindow* native = windowHandle())
            native->setFramePosition(*m_placeWhenHidden);
    }
    locateWidgets();
    // What the window manager does with the window reaches its native window.
    if (QWindow* native = windowHandle())
        native->installEventFilter(m_reportedStateWatch.data());
    setAttribute(Qt::WA_Mapped, true);
    if (m_moveAnimation)
        m_moveAnimation->setVisible(m_moveAnimation->queueSize() > 0);
    // An animation cut short by a hide plays on; an idle queue shows its
    // window with its next animation.
    if (m_topFlashManager && m_topFlashManager->queuedCount() > 0)
        m_topFlashManager->show();
    reshowPendingPkInvitations();
    QWidget::showEvent(event);
}

void RLivePanel::hideEvent(QHideEvent* event)
{
    if (event->spontaneous()) {
        // The toolkit's own hide as the window's state becomes minimised (at
        // once when it is asked for): the window acts on the minimise the
        // window manager reports (windowStateReported).
        QWidget::hideEvent(event);
        return;
    }
    if (!isMinimized() && !isMaximized() && !isFullScreen())
        m_placeWhenHidden = pos();
    putAwayWithTheWindow();
    QWidget::hideEvent(event);
    // Out of a live, the window put away gives back what its pages hold (its
    // views are hidden once this returns).
    if (!event->spontaneous() && !RLiveMgr::getInstance()->m_bLiving) {
        QTimer::singleShot(0, this, [this] {
            if (!isVisible() && !RLiveMgr::getInstance()->m_bLiving)
                releaseRoomPages();
        });
    }
}

void RLivePanel::changeEvent(QEvent* event)
{
    // A change of state here is what was asked for (or what the toolkit
    // makes of a report): the window acts on the window manager's reports
    // (windowStateReported), so a request it refuses changes nothing.
    if (event->type() == QEvent::ActivationChange && isVisible() && !(m_reportedState & Qt::WindowMinimized))
        showSatellites();
    QWidget::changeEvent(event);
}

// ---- core slots ----

void RLivePanel::sltClose()
{
    const RLiveMgr* mgr = RLiveMgr::getInstance();
    if (mgr->m_bLiving) {
        // A viewer in another anchor's room leaves it as with the leave
        // button; the window closes once the room is left. The own live is
        // never ended from here.
        if (mgr->m_isInRoom) {
            leaveCurrentRoom();
            return;
        }
        MyMessageBox::showMessage(this, QStringLiteral("提示"), QStringLiteral("请先退出直播间"), 0, QString());
        return;
    }
    ui.widget_potentialUser->hide();
    if (m_overLiveTotalInfo.isVisible()) {
        m_overLiveTotalInfo.hide();
        sltSetPanelStatusInCloseLive(false);
    }
    rUserInfoManager::getInstance()->checkSimplePwd();
    rGlobalWidgetManager::getInstance()->getNobleMainWidget()->close();
    rPayment::getInstance().close();
    m_cleanup.clear();
    rActivityWebResultManager::getInstance()->closeActivityWeb();
    QWidget* active = QApplication::activeWindow();
    const bool hostWasHere = active && (active == this || isAncestorOf(active));
    hide();
    // The host is back in the home window and types there at once: a window
    // manager leaves no window with the keys when the one that had them goes.
    QWidget* home = RLiveMgr::getInstance()->m_mainPanel;
    if (!hostWasHere || !home || !home->isVisible() || home->isMinimized()) {
        return;
    }
    peltra::present(home);
    // A window manager still busy with the window that went may drop the
    // request (xfwm4, which gives the keys to no window meanwhile): it is
    // made again a few times while no window of the client has them.
    auto* again = new QTimer(home);
    again->setInterval(kKeysBackHomeMs / kKeysBackHomeTries);
    connect(again, &QTimer::timeout, home, [again, home, tries = 0]() mutable {
        const QWidget* now = QApplication::activeWindow();
        if ((now && now->isVisible()) || !home->isVisible() || home->isMinimized() || ++tries > kKeysBackHomeTries) {
            again->deleteLater();
            return;
        }
        home->activateWindow();
    });
    again->start();
}

void RLivePanel::sltLocateLater()
{
    locateWidgets();
}

void RLivePanel::sltChangeTodayPop(QString txt)
{
    ui.label_todayPop->setText(QStringLiteral("豪客榜:%1").arg(txt));
    // The button over the label covers it at its present size.
    m_tyrantButton.setFixedSize(ui.label_todayPop->width(), ui.label_todayPop->height());
}

void RLivePanel::sltShowMessage(QString text, bool exec)
{
    MyMessageBox::showMessage(this, QStringLiteral("提示"), text, exec ? 1 : 0, QString());
}

void RLivePanel::sltChangeSystemConfigData()
{
    RSystemConfigMgr* system = RSystemConfigMgr::getInstance();
    // PK ranks are switched by system configuration item "62".
    const bool ranksOn = system->getInfoById(QStringLiteral("62")).configValue.trimmed().toInt() == 1;
    if (ranksOn) {
        if (ui.widget_pkLevel->isEnabled()) {
            ui.horizontalSpacer_pkLevel->changeSize(8, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
            ui.widget_pkLevel->show();
        }
    } else {
        ui.horizontalSpacer_pkLevel->changeSize(0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
        ui.widget_pkLevel->hide();
    }
    ui.horizontalLayout_7->invalidate();
    ui.label_help->setText(system->getInfoByDefine(E_SysConfig_HelpText).configValue);
    locateWidgets();
}

void RLivePanel::sltAdjustPkLevel(bool bShow)
{
    if (bShow) {
        // The PK level switch is system configuration item "62".
        if (RSystemConfigMgr::getInstance()->getInfoById(QStringLiteral("62")).configValue.toInt() != 1)
            return;
        ui.horizontalSpacer_pkLevel->changeSize(8, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
        ui.widget_pkLevel->show();
    } else {
        ui.horizontalSpacer_pkLevel->changeSize(0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
        ui.widget_pkLevel->hide();
    }
    ui.horizontalLayout_7->invalidate();
}

void RLivePanel::sltSetPkWarn(bool bStop, bool bMainOrSub)
{
    if (bStop) {
        m_pkWarnFlashMain.stopFlash();
        m_pkWarnFlashMain.hide();
        m_pkWarnFlashSub.stopFlash();
        m_pkWarnFlashSub.hide();
        m_pkWarnState = 0;
        return;
    }
    const QString name = QStringLiteral("pczsskhsjg01");
    const QString path = QStringLiteral("%1/flash/%2").arg(QStringLiteral("ui/"), name);
    const float scale = static_cast<float>(m_pkWarnFlashMain.width() / 350.0);
    WidgetFlash& shown = bMainOrSub ? m_pkWarnFlashMain : m_pkWarnFlashSub;
    WidgetFlash& other = bMainOrSub ? m_pkWarnFlashSub : m_pkWarnFlashMain;
    shown.stopFlash();
    shown.playLocalFlash(name, path, scale, false);
    shown.show();
    other.stopFlash();
    other.hide();
    m_pkWarnState = bMainOrSub ? 1 : -1;
}

void RLivePanel::sltShowInfoUI_UpLive()
{
    for (QWidget* w : infoStripWidgets())
        w->show();
}

void RLivePanel::sltHideInfoUI_DownLive()
{
    clearAnchorFigures();
    for (QWidget* w : infoStripWidgets())
        w->hide();
}

QList<QWidget*> RLivePanel::infoStripWidgets()
{
    return { &m_liveGradeButton, ui.label_nobility, &m_nobilityButton, ui.label_guard, &m_guardsButton, ui.label_fire,
        ui.label_todayPop, &m_tyrantButton };
}

void RLivePanel::sltStartOfficialBroadcast(QString text, int seconds)
{
    if (!m_stateRadio)
        return;
    m_stateRadio->setMessage(QStringLiteral("<font size=4 color=#fff>%1</font>").arg(text.toHtmlEscaped()), seconds);
    locateWidgets();
}

void RLivePanel::sltOpenLiveWidget()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (mgr->m_bLiving) {
        // A live runs: the window only comes up as it is.
        emit mgr->sigShowVlivePanel();
        return;
    }
    // (The summary's own "重新开播" has hidden it by the time it asks.)
    if (m_overLiveTotalInfo.isVisible() || sender() == &m_overLiveTotalInfo) {
        m_overLiveTotalInfo.hide();
        sltSetPanelStatusInCloseLive(false);
    }
    if (!mgr->m_isInRoom) {
        getCameraList();
        if (mgr->m_loginRole == 2) {
            m_openLiveOptions.initLocation();
            m_openLiveOptions.show();
            m_openLiveOptions.raise();
            sltOpenAnchorOptionPanel(); // the right to go live, the stored title and logo
            refreshPotentialUserButton();
        } else if (mgr->m_loginRole == 1) {
            sltOpenHosterOptionPanel(); // shown once the host's channels are in
        } else {
            MyMessageBox::showMessage(this, QStringLiteral("未知模式"), QStringLiteral("未知模式"), 0, QString());
        }
    }
    peltra::present(this);
    locateWidgets();
}

void RLivePanel::sltPotentialUserListWigetNew()
{
    RLiveMgr::getInstance()->getPotentialUserListWidget();
}

void RLivePanel::refreshPotentialUserButton()
{
    QPointer<RLivePanel> guard(this);
    const quint64 entries = m_roomEntries;
    RLiveMgr::getHidePotentialFlag().then([guard, entries](const RRServerResponse& reply) {
        if (reply.state != 1)
            throw RRPromiseError(getResponseErrorText(reply), reply.state);
        if (!guard)
            return;
        // A reply that comes once the host is in (or on the way into) another
        // room or a channel hall leaves the button hidden: it is the host's
        // own room's.
        const RLiveMgr* mgr = RLiveMgr::getInstance();
        if (mgr->m_isInRoom || mgr->m_isEnteringRoom || mgr->m_panelEntering || mgr->m_liveMode == 2
            || guard->m_roomEntries != entries) {
            qInfo() << "RLivePanel::refreshPotentialUserButton ignored in another room";
            return;
        }
        qint32 type = 0;
        const bool show = reply.message && reply.message->hasField(QStringLiteral("type"))
            && reply.message->getInt32(QStringLiteral("type"), type) && type != 0;
        rPotentialUserBtnWidget* button = guard->ui.widget_potentialUser;
        if (show) {
            button->initFlash();
            button->show();
        } else {
            button->stopFlash();
            button->hide();
        }
    });
}

void RLivePanel::sltSetPanelStatusInCloseLive(bool bIndependLive)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    RChatList* chat = ui.widget_liveRoomChat;
    chat->getPublicSendButton()->setEnabled(false);
    chat->getPrivateSendButton()->setEnabled(false);
    ui.pushButton_soundCatch->setEnabled(false);
    ui.pushButton_microPhone->setEnabled(false);
    ui.pushButton_microPhone->setIcon(QIcon(QStringLiteral(":/microphone_closed.png")));
    ui.pushButton_soundCatch->setIcon(QIcon(QStringLiteral(":/soundCatch_Closed.png")));
    ui.pushButton_microPhone->setIconSize(QSize(25, 25));
    ui.pushButton_soundCatch->setIconSize(QSize(25, 25));

    updateRoomOnlineCount(0);
    ui.label_liveListCount->setText(QStringLiteral("(0)"));
    for (RUserMicListWidget* requests : { ui.widget_micList, ui.widget_micList_2nd }) {
        requests->getMicListButton()->setText(QStringLiteral("连麦申请(0)"));
    }
    rRoomInfoManager::getInstance()->clearAllRoomInfo();
    mgr->getRoomUserListModel()->clearUsers();
    if (QComboBox* talkTo = chat->getTalkToCombo()) {
        talkTo->clear();
        talkTo->setCurrentIndex(-1);
    }
    mgr->getAnchorModel()->clearAnchors();

    m_closeLiveButton.hide();
    m_closeLiveButton.setText(QStringLiteral("退出房间"));
    m_openLiveOptions.hide();
    // The preview's note goes with the live's summary, which stands where the
    // preview was (the note comes back when the summary is given back).
    m_liveNotifyBar.setVisible(!bIndependLive);
    m_unionLivePanel.hide();
    m_hosterLivePanel.hide();
    ui.widget_liveOrderList->clearWidgets();
    ui.pushButton_unionLiveButton->hide();
    ui.pushButton_setMic->hide();
    ui.pushButton_addAnchor->hide();
    if (!bIndependLive) {
        m_overLiveTotalInfo.hide();
    }

    m_connMicAvatars.clearAll();
    m_connMicAvatars.hide();
    ui.widget_banner->hide();
    qInfo() << "stop load banner";
    // No banner keeps playing once the live is over.
    ui.webLargeBanner->load(QUrl(QStringLiteral("about:blank")));

    m_tyrantButton.hide();
    m_nobilityButton.hide();
    if (m_roomOptionPanel) {
        m_roomOptionPanel->hide();
    }
    if (m_blacklist) {
        m_blacklist->hide();
    }
    m_rocketBox.resetBox();
    m_redEnvelopeBox.closeBox();
    for (rLoveBox* box : { m_loveBox1, m_loveBox2 }) {
        if (box) {
            box->stopPlay();
        }
    }
    if (m_loveBoxPlayer) {
        m_loveBoxPlayer->reset();
    }
    ui.widget_onLines->clearLists();
    m_pkGuardTips.hide();
    m_bonusBox.closeBox();
    m_annualBox.closeBox();
    m_annualBoxList.clearList();
    rUserInfoManager::getInstance()->flushCloakUpdate();
    RHeadStampDataMgr::getInstance()->clearHeadStamps();
    if (m_mainVideo) {
        m_mainVideo->stopRender();
    }
    m_secondVideo.stopRender();
    // The lucky-dragon banners, result and button belong to the room.
    for (QWidget* dragon :
        std::initializer_list<QWidget*> { m_dragonTitle1, m_dragonTitle2, m_dragonOver, m_dragonButton }) {
        if (dragon) {
            dragon->close();
        }
    }

    // The window's own state of a room beside what the layout asks for.
    m_secondVideo.hide();
    m_secondCameraLoading.hide();
    m_mainCameraLoading.hide();
    m_pkVideoShown = false;
    m_followButton.hide();
    m_noAnchorLabel.hide();
    m_noAnchorBackground.hide();
    labelUnionBlackboard.hide();
    // The title strip shows the signed-in anchor's own room again (a room
    // left behind no longer names the window).
    const QString ownId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    const QSharedPointer<rUserInfo> own
        = ownId.isEmpty() ? nullptr : rUserInfoManager::getInstance()->getUserInfo(ownId);
    if (own) {
        showAnchorRoomTitle(ownId, *own);
    } else {
        ui.label_liveRoomName->clear();
        ui.label_liveRoomId->clear();
        ui.label_cuteIcon->clear();
    }
    ui.label_location->clear();
    ui.label_location_ico->hide();
    ui.stackedWidget_liveList->setCurrentIndex(0);
    for (QVBoxLayout* layout : { m_micListLayout, m_micList2ndLayout }) {
        if (!layout)
            continue;
        while (QLayoutItem* item = layout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
    }
    m_micListRows.clear();
    m_micList2ndRows.clear();
    m_entryAnchorId.clear();
    m_entryRoomId.clear();
    m_entryUnionId.clear();
    checkVoteRedPoint();
    locateWidgets();
    // The chat and gift pages of the room left go, all of them before any is
    // loaded again, and their renderer with them: emptied, a page that held a
    // live's lines leaves the renderer's heap at its largest, and the next
    // room's pages would start there. (A page still loading has a renderer
    // but no address yet.)
    for (rWebLobby* view : { chat->getPublicChatWeb(), chat->getPrivateChatWeb(), ui.web_public }) {
        if (view && (view->page()->renderProcessPid() > 0 || !view->url().isEmpty()))
            view->dropPage();
    }
    loadWebPublic();
    loadChatWeb();
}

// ---- page and layout helpers ----

void RLivePanel::checkVoteRedPoint()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (mgr->m_isInRoom) {
        ui.label_setRedPoint->hide();
        return;
    }
    const bool seen = userSetting(QStringLiteral("voteRedpoint_open"), QString())
                          .compare(QLatin1String("true"), Qt::CaseInsensitive)
        == 0;
    ui.label_setRedPoint->setVisible(mgr->m_liveMode == 1 && !seen);
}

void RLivePanel::showBanMask(QString userId, int seconds)
{
    m_banTips.showBanTips(userId, seconds);
}

// ---- groups of child widgets ----

void RLivePanel::initBanner()
{
    m_nobilityBubble.setParent(this, m_nobilityBubble.windowFlags());
    m_nobilityBubble.close();
    connect(ui.widget_liveRoomChat, &RChatList::sigOpenBubble, this, [this] {
        QRect area = m_nobilityBubble.rect();
        area.moveCenter(rect().center());
        m_nobilityBubble.move(area.topLeft());
        m_nobilityBubble.requestBubbleInfo();
        m_nobilityBubble.show();
    });
    // The live room shows the banners of place 2.
    ui.widgetSmallBanner->updateBanners(2, true);
}

void RLivePanel::initSkinWidget()
{
    // Parts of the window, drawn in the margin it takes around the room for
    // them (its shape covers what they draw), so they move, hide and stack
    // with it in the same frame; only looked at.
    for (QLabel& label : m_skinLabels) {
        label.setParent(this);
        label.setAttribute(Qt::WA_TransparentForMouseEvents);
        label.setFocusPolicy(Qt::NoFocus);
        label.hide();
    }
    m_skinLabels[0].setAttribute(Qt::WA_NoSystemBackground, false);
    // (Once the toolkit has taken in the report as well.)
    m_reportedStateWatch.reset(new ReportedStateWatch([this](Qt::WindowStates state) {
        QMetaObject::invokeMethod(
            this, [this, state] { windowStateReported(state); }, Qt::QueuedConnection);
    }));
    updateSkin();
    // The margin the skin takes comes once the window has made all its parts.
    QTimer::singleShot(0, this, [this] {
        m_skinMarginsReady = true;
        applySkinMargins(true);
    });
    connect(RPCSkinMgr::getInstance(), &RPCSkinMgr::sigDownloadImages, this, &RLivePanel::updateSkin);
    connect(RPublicConfigMgr::getInstance(), &RPublicConfigMgr::sigUpdateFinished, this, &RLivePanel::updateSkin);
}

void RLivePanel::initNobility()
{
    // The noble seats are asked for on every hover; the list shows when they arrive.
    wireHoverPopup(this, m_nobilityButton, ui.label_nobility, m_nobilityList, m_popupHideTimer, true,
        [this] { showGuardsWidget(); });
}

void RLivePanel::initGuards()
{
    wireHoverPopup(
        this, m_guardsButton, ui.label_guard, m_guardsWidget, m_popupHideTimer, true, [this] { loadGuardsPopup(); });
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigUpdateFansGroupData, this, &RLivePanel::refreshGuardsCount);
}

void RLivePanel::initFansShow()
{
    wireHoverPopup(
        this, m_fansButton, ui.label_fans, m_fansShow, m_popupHideTimer, false, [this] { showFansPopup(50, true); });
}

void RLivePanel::initTyrantList()
{
    wireHoverPopup(this, m_tyrantButton, ui.label_todayPop, m_tyrantList, m_popupHideTimer, true, [this] {
        m_nobilityList.hide();
        m_guardsWidget.hide();
        m_popupHideTimer.stop();
        locateWidgets();
        m_tyrantList.updateTabs();
        m_tyrantList.show();
        m_tyrantList.raise();
    });
}

void RLivePanel::initUserInfo()
{
    rUserInfoManager* users = rUserInfoManager::getInstance();
    connect(users, &rUserInfoManager::sigIsVipService, this, [this](bool) { updateServiceButtons(); });
    auto openServiceChat = [] {
        ServiceChatParam param;
        rGlobalWidgetManager::getInstance()->getServiceChatWidget()->openServiceChat(param);
    };
    connect(ui.pushButton_service, &QPushButton::clicked, this, openServiceChat);
    connect(ui.pushButton_vip, &QPushButton::clicked, this, openServiceChat);
    updateServiceButtons();
}

void RLivePanel::updateServiceButtons()
{
    const bool exclusive = rUserInfoManager::getInstance()->isExclusiveService();
    ui.pushButton_vip->setVisible(exclusive);
    ui.pushButton_service->setVisible(!exclusive);
}

void RLivePanel::initConnections()
{
    static QTextBrowser* speedWindow = [] {
        auto* window = new QTextBrowser();
        window->resize(850, 300);
        window->setWindowTitle(QStringLiteral("测速结果"));
        return window;
    }();
    connect(ui.pushButton_speed, &QPushButton::clicked, this, [this] {
        rrARTCController::getInstance()->startLastmileProbeTest();
        speedWindow->clear();
        speedWindow->append(QStringLiteral("只支持不在房间测速，请等待约30秒"));
        // Over the live window, inside the screen.
        if (!speedWindow->isVisible()) {
            const QRect over = frameGeometry();
            speedWindow->move(over.x() + (over.width() - speedWindow->frameGeometry().width()) / 2,
                over.y() + (over.height() - speedWindow->frameGeometry().height()) / 2);
            peltra::keepInsideScreen(speedWindow);
        }
        peltra::present(speedWindow);
    });
    connect(rrARTCController::getInstance(), &rrARTCController::sigSpeedResult, this, [](QString result) {
        speedWindow->clear();
        speedWindow->append(result);
    });
    wireWindowReactions();
    initNobleConnections();
}

void RLivePanel::initBonusBox()
{
    m_bonusBox.setParent(ui.widget_publicShowArea);
    m_bonusBox.hide();
    connect(&m_bonusBox, &rBonusBox::sigOpenBonusBox, this, &RLivePanel::openBonusCheckWidget);
}

void RLivePanel::initRoomShowGiftList()
{
    if (!m_roomShowGiftList) {
        m_roomShowGiftList = new RRoomShowGiftList(nullptr);
        m_roomShowGiftList->hide();
        // One of the room's own overlays: drawn inside the window, above its
        // content and beneath what arrives; its page takes the clicks where
        // it draws.
        peltra::arrive(m_roomShowGiftList, peltra::ArrivalKind::RoomOverlay, this);
        m_roomShowGiftList->loadPage();
    }
}
