#include "home/rMainPanel.h"

#include "activity/rCloakButton.h"
#include "home/RHomeHooks.h"
#include "im/chat/rFriendChatManager.h"
#include "im/friends/IMToolBox.h"
#include "im/friends/rAddFri.h"
#include "im/friends/rFansInfoWidget.h"
#include "im/msgcenter/RMessageTemplate.h"
#include "live/manager/RLiveHomeServices.h"
#include "live/manager/RLiveMgr.h"
#include "os/ProgramLauncher.h"
#include "os/WindowPos.h"
#include "rglobal/RMessageMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RWsComm.h"
#include "room/chat/RStateRadioMessage.h"
#include "room/connectmic/RAnchorMic.h"
#include "rutility/RUrlCodec.h"
#include "widgets/AppExit.h"
#include "widgets/FramelessShell.h"
#include "widgets/LabelToast.h"
#include "widgets/MyMessageBox.h"
#include "widgets/Present.h"
#include "widgets/QMyButton.h"
#include "widgets/RWindowDrag.h"
#include "widgets/WidgetResources.h"
#include "widgets/WindowPolicy.h"
#include "widgets/rSignalsMgr.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QObjectCleanupHandler>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QtPromise>

#include <utility>

namespace {

const QString kSelectedTabMark
    = QStringLiteral("QLabel { background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, "
                     "y2:0, stop:0 #6112FF, stop:1 #E608EA); }");
const QString kClearedTab = QStringLiteral("QLabel { background-color: rgba(14, 242, 209, 0%); }");

} // namespace

int rMainPanel::s_logoutTimeoutMs = 5000;
int rMainPanel::s_unreadDebounceMs = 300;
int rMainPanel::s_trayAvailable = -1;
int rMainPanel::s_trayWatchMs = 5000;

rMainPanel::rMainPanel(QWidget* parent)
    : QWidget(parent)
    , m_sloganEdit(nullptr)
{
    peltra::initWidgetResources();
    setObjectName(QStringLiteral("rMainPanel"));
    RLiveMgr* live = RLiveMgr::getInstance();
    live->m_mainPanel = this;

    m_anchorMic = new RAnchorMic(nullptr);
    m_ui.setupUi(this);

    // A frameless main window drawn with round corners. A normal window, not a
    // tool window: a desktop keeps a tool window of no owner above every other
    // window of the program, the ones opened from it too.
    new FramelessShell(this, Qt::Window, FramelessShell::Translucent);
    peltra::markMainWindow(this);
    // Dragged by its top band, by the window manager; where the drag ends
    // decides the docking at the top edge (leaveEvent).
    new RWindowDrag(this, [](const QMouseEvent& press) { return press.pos().y() > 0 && press.pos().y() < kDragBand; });
    m_ui.radioButton_fri->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    m_ui.pushButton_close->setToolTip(QStringLiteral("最小化到托盘图标"));

    // The tray belongs to the live manager; the window fills and shows it.
    QMenu* menu = live->trayMenu();
    m_trayOpenAction = menu->addAction(QStringLiteral("打开主窗口"), this, &rMainPanel::sltTrayOpen);
    m_trayExitAction
        = menu->addAction(QIcon(QStringLiteral(":/ic_tc.png")), QStringLiteral("退出"), this, &rMainPanel::sltTrayExit);
    QSystemTrayIcon* tray = RLiveHomeServices::trayIcon();
    tray->setIcon(QIcon(QStringLiteral(":/KyLogo.ico")));
    tray->setContextMenu(menu);
    connect(tray, &QSystemTrayIcon::activated, this, &rMainPanel::sltTrayActivated);
    // A desktop without a tray gets no icon (closing then minimises); a tray
    // that comes later gets it.
    followTray();
    m_trayWatch.setInterval(s_trayWatchMs);
    connect(&m_trayWatch, &QTimer::timeout, this, &rMainPanel::followTray);
    m_trayWatch.start();

    connect(m_ui.pushButton_close, &QPushButton::clicked, this, &rMainPanel::closeToTray);
    connect(m_ui.pushButton_min, &QPushButton::clicked, this, &rMainPanel::hideToTray);
    connect(m_ui.radioButton_fri, &QRadioButton::toggled, this, &rMainPanel::sltToggledFri);
    connect(m_ui.radioButton_PotentialUser, &QRadioButton::toggled, this, &rMainPanel::sltToggledPotentialUser);
    connect(m_ui.radioButton_msg, &QRadioButton::toggled, this, &rMainPanel::sltToggledMsg);
    connect(m_ui.pushButton_playLive, &QRadioButton::clicked, this, &rMainPanel::sltOpenLivePanelWidget);
    connect(m_ui.pushButton_fans, &QPushButton::clicked, this, &rMainPanel::sltGetFriendFansList);
    rSignalsMgr* hub = rSignalsMgr::getInstance();
    connect(hub, &rSignalsMgr::sigToShowFansUserInfoWidget, this, &rMainPanel::sltToShowFansUserInfoWidget);
    connect(hub, &rSignalsMgr::sigQMenuVisible, this, [this](bool visible) { m_menuVisible = visible; });
    connect(m_ui.pushButton_changePwd, &QPushButton::clicked, this, &rMainPanel::sltEnterChangePassWord);

    initProfile();
    initFriendsPage();
    initMessagesPage();
    initPotentialUserPage();

    // The warrior-cloak switch waits hidden until the prop is announced. It
    // sits at the right edge under the start button (which ends 132 px down
    // the tab area), over the list, where it covers no button of the window.
    auto* cloak = new rCloakButton(m_ui.widget_data);
    cloak->move(m_ui.widget_playLiveButton->width() - cloak->width() - 8, 144);
    cloak->hide();
    connect(m_ui.healtyScore.button, &QPushButton::clicked, m_ui.healtyScore.button, [] {
        const QString url = joinUrlPath(RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")),
            QStringLiteral("/h5/anchorHealth/index.html"));
        RLiveMgr::getInstance()->showHealthScorePage(url);
    });

    m_stateRadioMessage = new RStateRadioMessage(m_ui.widget_data);
    m_stateRadioMessage->setSize(304, 32);
    m_stateRadioMessage->move(10, 50);
    m_stateRadioMessage->show();
    connect(live, &RLiveMgr::sigStartOfficialBroadcast, this, &rMainPanel::sltStartOfficialBroadcast);

    m_toast = new LabelToast(this);
    m_toast->setObjectName(QStringLiteral("m_toast"));
    m_toast->setStyleSheet(QStringLiteral(
        "color:white;background-color: rgba(0, 0, 0, 70%);border-radius:8px;font: 16px Microsoft YaHei;"));
    m_toast->resize(250, 100);
    m_toast->move((width() - 250) / 2, (height() - 100) / 2);
    m_toast->hide();
    connect(hub, &rSignalsMgr::sigAudiencePanelShowToast, this, &rMainPanel::showToast);

    // Top right of the primary screen, not topmost; this shows the window.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    peltra::os::setWindowPos(this, peltra::os::WindowInsertAfter::NoTopMost, screen.right() + 1 - width() - 20,
        screen.top() + 20, width(), height(), peltra::os::WindowPosNoSize | peltra::os::WindowPosShowWindow);

    connect(m_ui.pushButton_createFans, &QPushButton::released, this, &rMainPanel::sltCreateFans);
    saveHallGeometry();
    RHomeHooks::createSafeChatMode();
}

rMainPanel::~rMainPanel()
{
    RLiveMgr* live = RLiveMgr::getInstance();
    delete m_trayOpenAction.data();
    delete m_trayExitAction.data();
    delete m_anchorMic;
    delete m_fansInfoWidget;
    delete m_addFri;
    if (live->m_mainPanel == this) {
        live->m_mainPanel = nullptr;
    }
}

QAbstractButton* rMainPanel::startLiveButton() const
{
    return m_ui.pushButton_playLive;
}

bool rMainPanel::trayAvailable() const
{
    if (s_trayAvailable >= 0) {
        return s_trayAvailable == 1;
    }
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void rMainPanel::followTray()
{
    QSystemTrayIcon* tray = RLiveHomeServices::trayIcon();
    const bool available = trayAvailable();
    if (tray && tray->isVisible() != available) {
        qInfo() << "rMainPanel: the desktop's tray" << (available ? "came" : "went");
        tray->setVisible(available);
    }
}

void rMainPanel::hideToTray()
{
    followTray();
    QSystemTrayIcon* tray = RLiveHomeServices::trayIcon();
    // Without a tray icon nothing could bring a hidden window back.
    if (tray && tray->isVisible()) {
        hideWithOwnWindows();
        return;
    }
    showMinimized();
}

void rMainPanel::closeToTray()
{
    followTray();
    QSystemTrayIcon* tray = RLiveHomeServices::trayIcon();
    if (tray && tray->isVisible()) {
        hideWithOwnWindows();
        return;
    }
    // Without a tray icon a closed window could come back from nowhere (a
    // desktop without a task bar shows no minimised window either): close
    // ends the client as the tray's exit does.
    sltTrayExit();
}

void rMainPanel::hideWithOwnWindows()
{
    // The windows it owns without being their parent (the potential-user
    // library) go to the tray with it and come back with it; a desktop
    // keeps a window of a withdrawn window on the screen.
    m_hiddenWithHome.clear();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && !window->parentWidget() && window->isVisible() && peltra::ownerWindowOf(window) == this) {
            m_hiddenWithHome.append(window);
            window->hide();
        }
    }
    hide();
}

void rMainPanel::sltTrayActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger) {
        sltTrayOpen();
    }
}

QRect rMainPanel::dockScreenRect() const
{
    QScreen* screen = QGuiApplication::screenAt(pos());
    if (!screen) {
        screen = QGuiApplication::screenAt(geometry().center());
    }
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen->geometry();
}

void rMainPanel::sltTrayOpen()
{
    const QRect screen = dockScreenRect();
    if (geometry().top() < screen.top()) {
        move(x(), screen.top() - 2);
    }
    setFocus(Qt::OtherFocusReason);
    peltra::present(this);
    for (const QPointer<QWidget>& window : std::exchange(m_hiddenWithHome, {})) {
        if (window && window->isHidden()) {
            window->show();
        }
    }
}

void rMainPanel::sltTrayExit()
{
    RLiveMgr* live = RLiveMgr::getInstance();
    if (live->m_bLiving) {
        RLiveHomeServices::showLivePanel();
        MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), QStringLiteral("请先退出直播间"), false, QString());
        return;
    }
    quitApplication();
}

void rMainPanel::quitApplication()
{
    if (m_exiting) {
        return;
    }
    m_exiting = true;
    rFriendChatManager::getInstance()->close();
    RLiveHomeServices::cleanupHandler()->clear();
    const auto finish = [] {
        RWsComm::getInstance()->closeConnection();
        qInfo().noquote() << QStringLiteral("已完成注销流程，退出");
        // The purge helper lives beside the program; started with an argument list.
        if (!peltra::os::startDetached(QStringLiteral("PurgeHelper.exe"), QStringList())) {
            qInfo().noquote() << QStringLiteral("startDetached PurgeHelper.exe fail");
        }
        exitApplication(0);
    };
    RHomeHooks::logout().timeout(s_logoutTimeoutMs).finally(finish).fail([] {});
}

void rMainPanel::selectTab(QWidget* page, QLabel* selected)
{
    m_ui.stackedWidget->setCurrentWidget(page);
    for (QLabel* label : { m_ui.label_fri, m_ui.label_msg, m_ui.label_PotentialUser }) {
        label->setStyleSheet(label == selected ? kSelectedTabMark : kClearedTab);
    }
}

void rMainPanel::sltToggledFri(bool checked)
{
    if (!checked) {
        return;
    }
    for (IMToolBox* box : { m_strangerBox, m_friendBox, m_closeFriendBox }) {
        box->updateExpandState();
    }
    selectTab(m_ui.page_fri, m_ui.label_fri);
}

void rMainPanel::sltToggledMsg(bool checked)
{
    if (!checked) {
        return;
    }
    selectTab(m_ui.page_msg, m_ui.label_msg);
}

void rMainPanel::sltToggledPotentialUser(bool checked)
{
    if (!checked) {
        return;
    }
    selectTab(m_ui.page_PotentialUser, m_ui.label_PotentialUser);
    m_ui.radioButton_today->setChecked(true);
}

void rMainPanel::sltOpenLivePanelWidget()
{
    qInfo().noquote() << QStringLiteral("立即开播操作");
    emit RLiveMgr::getInstance()->sigOpenLiveWidget();
}

void rMainPanel::sltRadioButtonConMic()
{
    if (!m_anchorMic->isVisible()) {
        m_anchorMic->reset();
    }
    peltra::present(m_anchorMic);
}

void rMainPanel::sltStartOfficialBroadcast(QString officialContent, int officialPlayCount)
{
    m_stateRadioMessage->setMessage(
        QStringLiteral("<font size=4 color=#fff>%1</font>").arg(officialContent), officialPlayCount);
}

void rMainPanel::showToast(const QString& text)
{
    m_toast->showText(text);
    m_toast->raise();
}

bool rMainPanel::askYesNo(const QString& text)
{
    return MyMessageBox::execMessage(this, QStringLiteral("提示"), text, QStringLiteral("是"), QStringLiteral("否"))
        == QMessageBox::Yes;
}

void rMainPanel::saveHallGeometry()
{
    PCInfo& hall = RGlobalConfig::getInstance()->getPCInfo_Hall();
    hall.width = width();
    hall.height = height();
    hall.x = x();
    hall.y = y();
}

void rMainPanel::refreshUnreadPoints()
{
    m_ui.label_friPoint->setVisible(rFriendChatManager::getInstance()->getTotalUnreadCount() > 0);
    for (IMToolBox* box : { m_strangerBox, m_friendBox, m_closeFriendBox }) {
        box->updateUnreadBadge();
    }
}

bool rMainPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui.radioButton_fri && event->type() == QEvent::MouseButtonDblClick) {
        RLiveMgr::getInstance()->updateCloseFriendList();
        RLiveMgr::getInstance()->updateFriendList();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void rMainPanel::mousePressEvent(QMouseEvent*)
{
    // (A press in the top band may start a drag: see the constructor.)
    if (m_sloganEdit.isVisible()) {
        finishSloganEdit();
    }
}

void rMainPanel::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_sloganEdit.isVisible()) {
        finishSloganEdit();
    }
    QWidget::keyPressEvent(event);
}

void rMainPanel::leaveEvent(QEvent* event)
{
    const QRect screen = dockScreenRect();
    if (!m_menuVisible && geometry().top() < screen.top()) {
        move(x(), screen.top() - height() + 2);
        peltra::os::setWindowPos(this, peltra::os::WindowInsertAfter::TopMost, 0, 0, 0, 0,
            peltra::os::WindowPosNoMove | peltra::os::WindowPosNoSize);
    }
    QWidget::leaveEvent(event);
}

void rMainPanel::enterEvent(QEvent* event)
{
    // Only a window docked above the top edge slides down and takes the keys
    // as the pointer touches it; passing over it otherwise leaves the keys
    // where the host is typing (beside the live window, say).
    const QRect screen = dockScreenRect();
    if (geometry().top() < screen.top()) {
        move(x(), screen.top() - 2);
        peltra::os::setWindowPos(this, peltra::os::WindowInsertAfter::NoTopMost, 0, 0, 0, 0,
            peltra::os::WindowPosNoMove | peltra::os::WindowPosNoSize);
        setFocus(Qt::OtherFocusReason);
        activateWindow();
    }
    QWidget::enterEvent(event);
}

void rMainPanel::moveEvent(QMoveEvent* event)
{
    emit rSignalsMgr::getInstance()->sigIMToolBoxMoveEvent();
    saveHallGeometry();
    QWidget::moveEvent(event);
}

void rMainPanel::resizeEvent(QResizeEvent* event)
{
    saveHallGeometry();
    QWidget::resizeEvent(event);
}

QString rMainPanel::formatMessageText(const QString& msgId, QStringList params)
{
    // Shown as plain text (the subscription row escapes it for its markup).
    return RMessageTemplate::plainText(RMessageMgr::getInstance()->getMessageInfoById(msgId).templateText, params);
}
