#include "live/panel/RLivePanel.h"

#include "activity/rLoveBox.h"
#include "activity/rLoveBoxPlayer.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/rPotentialUserBtnWidget.h"
#include "room/chat/RBroadcastToPublic.h"
#include "room/chat/RChatList.h"
#include "room/chat/RMoveAnimation.h"
#include "room/chat/RScrollAnimation.h"
#include "room/chat/RStateRadioMessage.h"
#include "room/chat/RTalentBroadCast.h"
#include "room/connectmic/RConnectMicResult.h"
#include "room/connectmic/RUserMicListWidget.h"
#include "room/effects/BabyWidgetPalyer.h"
#include "room/effects/RDynamicCarWidget.h"
#include "room/effects/RDynamicEnterWidget.h"
#include "room/gift/RRoomShowGiftList.h"
#include "room/gift/rFlashManager.h"
#include "room/pk/RPkLevel.h"
#include "room/settings/RBlacklistWidget.h"
#include "room/settings/RRoomOptionPanel.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/rUserInfoManager.h"
#include "web/rWebLobby.h"
#include "widgets/Arrival.h"
#include "widgets/RTitleFollower.h"
#include "widgets/RWidgetListView.h"
#include "widgets/WindowPolicy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

template <typename T> T* childNamed(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromLatin1(name), Qt::FindChildrenRecursively);
}

} // namespace

RLivePanel::RLivePanel(QWidget* parent)
    : QWidget(parent)
{
    // Step 1 ran in the member initialisers; step 2: the live manager knows
    // the panel before the form is built (the room search combo of the room
    // list parents its drop-down list to it).
    RLiveMgr* mgr = RLiveMgr::getInstance();
    mgr->m_livePanel = this;
    ui.setupUi(this);

    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    // Opaque, cut to its rounded frame.
    peltra::shapeToWhatItDraws(this);

    m_toast.setParent(this);
    m_toast.hide();
    m_toast.resize(480, 150);

    initWebPublic();
    initChatWeb();
    initWebLobby();

    m_followButton.setParent(this);
    m_followButton.setFixedSize(51, 20);
    m_followButton.setIconSize(QSize(14, 14));
    m_followButton.setCursor(Qt::PointingHandCursor);
    m_followButton.setToolTip(QStringLiteral("关注主播不迷路"));
    m_followButton.hide();
    wireFollowButton();

    ui.widget_pkLevel->clearLevel();
    ui.horizontalSpacer_pkLevel->changeSize(0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    ui.widget_pkLevel->hide();
    ui.label_help->setText(RSystemConfigMgr::getInstance()->getInfoByDefine(E_SysConfig_HelpText).configValue);
    wirePkLevelAndHelp();

    ui.splitter->setStretchFactor(0, 1);
    ui.splitter->setStretchFactor(1, 1);
    ui.splitter->setStretchFactor(2, 3);
    ui.splitter_2->setStretchFactor(0, 1);
    ui.splitter_2->setStretchFactor(1, 3);
    ui.splitter_3->setStretchFactor(0, 1);
    ui.splitter_3->setStretchFactor(1, 4);
    ui.splitter_3->setStretchFactor(2, 1);
    wireSplitters();

    ui.widget_title->setFollowWidget(this);
    ui.widget_banner->hide();
    m_effectFlash = new WidgetFlash(this);
    m_effectFlash->setAttribute(Qt::WA_DeleteOnClose);
    m_titleLabel1 = new QLabel(this);
    m_titleLabel2 = new QLabel(this);

    checkVoteRedPoint();
    installEventFilter(this);
    initBanner();
    initSkinWidget();

    m_annualBox.setParent(ui.widget_mid);
    m_annualBox.move(9, 0);
    m_annualBox.hide();
    m_annualBoxList.setParent(ui.widget_mid);
    m_annualBoxList.move(9, 60);
    m_annualBoxList.hide();
    wireAnnualBox();

    ui.pushButton_potentialUser->hide();
    ui.widget_potentialUser->hide();
    wireWindowSignals();

    // The camera area.
    m_mainVideo = ui.widget_camera;
    initConnections();
    QWidget* container = ui.widget_cameraContainer;
    const QSize half(container->width() / 2, m_mainVideo->height());
    m_secondVideo.setParent(container);
    m_secondVideo.setStyleSheet(QStringLiteral("background-color:black;"));
    m_secondVideo.setFixedSize(half);
    m_secondVideo.hide();
    for (RCameraLoadingWidget* loading : { &m_secondCameraLoading, &m_mainCameraLoading }) {
        loading->setParent(container);
        loading->setFixedSize(0, 0);
        loading->hide();
    }
    m_noAnchorBackground.setParent(container);
    m_noAnchorBackground.setFixedSize(container->size());
    m_noAnchorBackground.setStyleSheet(QStringLiteral("border-image: url(:/sp_bg.png);"));
    m_noAnchorBackground.hide();
    for (WidgetFlash* flash : { &m_pkWarnFlashMain, &m_pkWarnFlashSub }) {
        flash->setParent(container);
        flash->setFixedSize(half);
        flash->hide();
    }
    wireCameraArea();

    m_openLiveOptions.setParent(this);
    m_unionLivePanel.setParent(this);
    m_hosterLivePanel.setParent(this);
    m_connMicAvatars.setFixedWidth(94);
    m_connMicAvatars.setParent(container);
    m_connMicAvatars.hide();

    mgr->getBlackFriendList();
    rUserInfoManager::getInstance()->requestMyBubbleInfo();

    m_popupHideTimer.setSingleShot(true);
    m_popupHideTimer.setInterval(500);
    initNobility();
    initGuards();
    initFansShow();
    initTyrantList();
    initUserInfo();

    // The banner and animation windows float over the live window: they
    // appear with it (show event) or, for the animation window, with its
    // first animation. Shown over a window that was never shown, they sat
    // unplaced over the home window, black on a display without compositing.
    // Its animation and banner windows belong to it (they must not come back
    // minimised after being hidden with it); a box that waits for the anchor
    // stays above them; what the anchor opens stays above what comes by
    // itself.
    peltra::installWindowPolicy();
    // While it is shown (on air) what arrives by itself lies in it; its
    // results in the middle column (the video and the room's show area),
    // clear of the chat column and its input, the title row and the bottom
    // bar.
    peltra::markLiveWindow(this);
    peltra::setResultsArea(this, ui.widget_mid);
    // The moving banner takes a click (it leads to the banner's room) but
    // never the keyboard's focus: the anchor may be typing in the chat box
    // when it starts. The animation window takes no input at all.
    // Both are drawn inside the window, above its content: the banner in the
    // popups overlay (it takes clicks where it shows), the animations in the
    // effects overlay.
    m_moveAnimation = new RMoveAnimation(this);
    m_moveAnimation->setAttribute(Qt::WA_TranslucentBackground);
    m_moveAnimation->setFocusPolicy(Qt::NoFocus);
    m_moveAnimation->hide();
    peltra::arrive(m_moveAnimation, peltra::ArrivalKind::RoomOverlay, this);
    m_topFlashManager = new rFlashManager(this);
    m_topFlashManager->hide();
    peltra::arrive(m_topFlashManager, peltra::ArrivalKind::Effect, this);
    m_scrollAnimation = new RScrollAnimation(this);
    m_rocketBox.setParent(this);
    m_rocketBox.hide();
    wireAnimations();

    m_pkGuardTips.setParent(ui.widget_mid);
    m_pkGuardTips.move(9, 6);
    m_pkGuardTips.hide();
    m_redEnvelopeBox.setParent(container);
    m_redEnvelopeBox.move(6, 80);
    m_redEnvelopeBox.installEventFilter(this);
    m_redEnvelopeExplain.setParent(container);
    // Made without a parent, it is 640 x 480 and empty: shown with the video,
    // it would take the host's clicks over most of it. It shows once its list
    // has come.
    m_redEnvelopeExplain.hide();
    m_redEnvelopeExplain.installEventFilter(this);

    if (!m_loveBoxPlayer)
        m_loveBoxPlayer = new rLoveBoxPlayer(container);
    if (!m_loveBox1)
        m_loveBox1 = new rLoveBox(m_loveBoxPlayer);
    if (!m_loveBox2) {
        m_loveBox2 = new rLoveBox(m_loveBoxPlayer);
        m_loveBoxPlayer->move(590, 35);
    }
    m_loveBoxPlayer->setPlayers(m_loveBox1, m_loveBox2);
    initDragonButton();
    initLoveConfessionWidget();
    new BabyWidgetPalyer(this);

    m_midFlashManager = new rFlashManager(ui.widget_mid);
    m_midFlashManager->resize(ui.widget_mid->size());
    m_midFlashManager->show();
    m_liveGradeButton.setParent(this);
    m_liveGradeButton.refresh();
    m_liveGradeButton.show();
    m_liveGradeButton.installEventFilter(this);
    m_unionLiveGrade.setWindowFlags(Qt::FramelessWindowHint);
    m_unionLiveGrade.hide();
    m_liveNotifyBar.setParent(container);
    m_liveNotifyBar.setAttribute(Qt::WA_TransparentForMouseEvents);
    wireActivityAndGrades();

    m_blacklist = QSharedPointer<RBlacklistWidget>(new RBlacklistWidget(nullptr));
    m_blacklist->setParent(ui.widget_liveRoomChat, Qt::Dialog | Qt::FramelessWindowHint);
    m_roomOptionPanel = QSharedPointer<RRoomOptionPanel>(new RRoomOptionPanel(nullptr));
    m_roomOptionPanel->setParent(ui.widget_liveRoomChat, Qt::Dialog | Qt::FramelessWindowHint);
    ui.label_setRedPoint->hide();
    wireRoomOptions();

    m_openLiveButton = childNamed<QPushButton>(&m_openLiveOptions, "pushButton_openLive");
    m_liveTitleEdit = childNamed<QLineEdit>(&m_openLiveOptions, "lineEdit_liveTitle");
    m_liveLogoLabel = childNamed<QLabel>(&m_openLiveOptions, "label_liveLogo");
    m_cameraCombo = childNamed<QComboBox>(&m_openLiveOptions, "comboBox_camera");
    m_independModeRadio = childNamed<QRadioButton>(&m_openLiveOptions, "radioButton_independMode");
    m_unionModeRadio = childNamed<QRadioButton>(&m_openLiveOptions, "radioButton_unionMode");
    m_beautyLiveRadio = childNamed<QRadioButton>(&m_openLiveOptions, "radioButton_beautyLive");
    m_gameLiveRadio = childNamed<QRadioButton>(&m_openLiveOptions, "radioButton_gameLive");
    m_orientationCheck = childNamed<QCheckBox>(&m_openLiveOptions, "checkBox_orientation");
    m_openUnionLiveButton = childNamed<QPushButton>(&m_unionLivePanel, "pushButton_openUnionLive");
    m_backToLiveOptionButton = childNamed<QPushButton>(&m_unionLivePanel, "pushButton_backToLiveOption");
    m_hosterGoBackButton = childNamed<QPushButton>(&m_hosterLivePanel, "pushButton_hosterGoBack");
    m_hosterJoinRoomButton = childNamed<QPushButton>(&m_hosterLivePanel, "pushButton_hosterJoinRoom");

    m_closeLiveButton.setText(QStringLiteral("退出房间"));
    m_closeLiveButton.setFixedSize(60, 22);
    m_closeLiveButton.setParent(ui.widget_title);
    m_closeLiveButton.setObjectName(QStringLiteral("pushButton_closeLive"));
    m_closeLiveButton.setCursor(Qt::PointingHandCursor);
    wireLiveOptions();
    if (m_liveLogoLabel)
        m_liveLogoLabel->installEventFilter(this);

    initVoiceSettings();
    wireUserInfo();
    wireChatAndMic();

    ui.widget_liveRoomChat->getTalkToCombo()->setModel(mgr->getRoomUserListModel());
    ui.widget_liveRoomChat->getTalkToCombo()->setUpdatesEnabled(true);
    ui.widget_liveRoomChat->getTalkToCombo()->setItemDelegate(&m_talkToDelegate);
    container->installEventFilter(this);
    ui.widget_liveRoomChat->getSendTextEdit()->installEventFilter(this);
    // (Its clicks land on its viewport.)
    ui.widget_liveRoomChat->getSendTextEdit()->viewport()->installEventFilter(this);

    // The summary shows inside the video area, not as a window of its own.
    m_overLiveTotalInfo.setParent(container, Qt::Widget);
    m_overLiveTotalInfo.hide();
    sltShowUserInfoEx(RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")), true);
    getCameraList();
    sltSetPanelStatusInCloseLive(false);

    m_micListLayout = new QVBoxLayout(ui.widget_micList->getMicListContent());
    m_micListLayout->setAlignment(Qt::AlignTop);
    m_micList2ndLayout = new QVBoxLayout(ui.widget_micList_2nd->getMicListContent());
    m_micList2ndLayout->setAlignment(Qt::AlignTop);
    ui.widget_liveOrderList->setScrollPaused(true);

    wireTyrantRestore();
    emit mgr->sigRestoreTyrantData();

    initPkWidgets();
    mgr->m_carEnterWidget = new RDynamicCarWidget(ui.widget_publicShowArea);
    mgr->m_nobleEnterWidget = new RDynamicEnterWidget(ui.widget_publicShowArea);
    mgr->m_carEnterWidget->show();
    mgr->m_nobleEnterWidget->show();

    m_welcomeTimer.setTimerType(Qt::PreciseTimer);
    m_welcomeTimer.start(1000);
    m_talentBroadcast = new RTalentBroadCast(container);
    m_talentBroadcast->show();
    m_connectMicBroadcast.setParent(ui.widget_left, m_connectMicBroadcast.windowFlags());
    m_connectMicBroadcast.hide();
    m_connectMicResult = QSharedPointer<RConnectMicResult>(new RConnectMicResult(container));
    m_connectMicResult->hide();

    PCInfo& pc = RGlobalConfig::getInstance()->getPCInfo();
    pc.width = width();
    pc.height = height();
    pc.x = x();
    pc.y = y();
    wireRoomFlows();

    m_noAnchorLabel.setParent(container);
    m_noAnchorLabel.setFixedSize(200, 20);
    m_noAnchorLabel.setStyleSheet(QStringLiteral("font: 75 10pt \"微软雅黑\"; color: white;"));
    m_noAnchorLabel.setText(QStringLiteral("主播未开播，去看看其他直播间吧"));
    m_noAnchorLabel.hide();
    labelUnionBlackboard.setParent(container);
    labelUnionBlackboard.setFixedSize(342, 60);
    labelUnionBlackboard.setStyleSheet(QStringLiteral("font: 75 18px \"微软雅黑\"; color: white;"));
    labelUnionBlackboard.setWordWrap(true);
    labelUnionBlackboard.setAlignment(Qt::AlignCenter);
    labelUnionBlackboard.setTextFormat(Qt::PlainText);
    labelUnionBlackboard.hide();
    m_cameraBadge.setParent(container);
    m_cameraBadge.setFixedSize(84, 28);
    m_cameraBadge.setScaledContents(true);
    m_cameraBadge.setStyleSheet(
        QStringLiteral("font: 75 12px \"微软雅黑\"; color: white; background-image: url(:/splm_bg.png);"));
    m_cameraBadge.show();

    // The official broadcast strip lies along the top of the window, drawn
    // inside it over the video: the mouse goes through it, and its bar shows
    // only while it has a message.
    m_stateRadio = new RStateRadioMessage(this);
    peltra::arrive(m_stateRadio, peltra::ArrivalKind::Effect, this);
    m_stateRadio->show();
    m_banTips.setParent(container);
    m_banTips.move(10, 10);
    m_banTips.hide();

    // Step 35: the last connections with the set-up calls between them.
    wireLastRows();
    wireActivityPages();
    wireHeaderPopups();
    m_broadcastToPublic = new RBroadcastToPublic(this);
}

RLivePanel::~RLivePanel()
{
    if (m_frameGate) {
        QMutexLocker lock(&m_frameGate->mutex);
        m_frameGate->panel = nullptr;
    }
    m_welcomeTimer.stop();
    if (m_roomShowGiftList)
        delete m_roomShowGiftList.data();
    m_roomShowGiftList.clear();

    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (mgr->m_livePanel == this)
        mgr->m_livePanel = nullptr;
    // The entry widgets are children of the public show area and go with it.
    mgr->m_carEnterWidget = nullptr;
    mgr->m_nobleEnterWidget = nullptr;
}
