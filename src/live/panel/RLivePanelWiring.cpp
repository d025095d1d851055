// The live window's connections, made by the constructor in this order. Each
// connection keeps its form: by signature text where the sender is the live
// manager reached by its instance and for the form's plain buttons, by member
// function elsewhere, and in-place reactions with or without the window as
// context (without one they run in the emitting thread).
#include "live/panel/RLivePanel.h"

#include "activity/rActivityWebResultManager.h"
#include "live/manager/RLiveMgr.h"
#include "live/media/rVideoParamSet.h"
#include "live/media/rrARTCController.h"
#include "promise/QtPromise"
#include "records/RUnionGradeModel.h"
#include "records/UnionGradeInfo.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RWsComm.h"
#include "room/audience/rPotentialUserBtnWidget.h"
#include "room/chat/RAddHunderdMsg.h"
#include "room/chat/RChatList.h"
#include "room/chat/RMoveAnimation.h"
#include "room/connectmic/RConnMicUserAvatars.h"
#include "room/gift/rFlashManager.h"
#include "room/gift/rGiftManager.h"
#include "room/pk/RPkLevel.h"
#include "room/settings/RBlacklistWidget.h"
#include "room/settings/RRoomOptionPanel.h"
#include "room/settings/rBanManager.h"
#include "service/users/RHeadStampDataMgr.h"
#include "service/users/rUserInfoManager.h"
#include "web/rWebLobby.h"
#include "widgets/MyMessageBox.h"
#include "widgets/MyTitleMessageBox.h"
#include "widgets/Present.h"
#include "widgets/WindowPolicy.h"
#include "widgets/rSignalsMgr.h"

#include <QComboBox>
#include <QPointer>
#include <QRadioButton>
#include <QSplitter>

void RLivePanel::wireFollowButton()
{
    connect(&m_followButton, &QPushButton::clicked, this, &RLivePanel::sltConcernButton);
    // The new follow state arrives through the manager's signal and not through the click, so a
    // change reported from elsewhere in the program updates the button too. The user id is passed
    // along with the status.
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigAddFollow, this,
        [this](QString userId, bool status) { updateFollowButton(userId, status); });
}

void RLivePanel::wirePkLevelAndHelp()
{
    // Connections by signature text are matched at run time. After a rename of sigAdjustPkLevel or
    // sltAdjustPkLevel this still compiles, and the failed connect shows up merely as a warning in
    // the log.
    connect(ui.widget_pkLevel, SIGNAL(sigAdjustPkLevel(bool)), this, SLOT(sltAdjustPkLevel(bool)));
    connect(RSystemConfigMgr::getInstance(), &RSystemConfigMgr::sigChangeSystemConfigData, this,
        &RLivePanel::sltChangeSystemConfigData);
}

void RLivePanel::wireSplitters()
{
    // The two ints are the handle's position and index, which are not needed because the handler
    // works the layout out again. The signal comes from a dragged handle, not from setSizes(), so
    // code that sizes the splitter itself has to call the same methods.
    connect(ui.splitter_2, &QSplitter::splitterMoved, this,
        [this](int, int) { ui.widget_liveRoomChat->moveSendTextEdit(); });
    connect(ui.splitter_3, &QSplitter::splitterMoved, this, [this](int, int) { locateWidgets(); });
}

void RLivePanel::wireAnnualBox()
{
    // Both ends are members of the window and talk to each other directly, without a slot of the
    // window in between. A new step between opening the box and requesting the list would need a
    // handler here.
    connect(&m_annualBox, &rAnnualBox::sigOpenAnnualBox, &m_annualBoxList, &rAnnualBoxList::requestRainInfoList);
    connect(&m_annualBox, &rAnnualBox::sigHideAnnualBox, &m_annualBoxList, &QWidget::hide);
}

void RLivePanel::wireWindowSignals()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // sltClose is the shared way out: the close button, sigCloseVlivePanel and two back buttons in
    // wireLiveOptions() all end there. A change to it affects all of these paths.
    connect(ui.pushButton_close, SIGNAL(clicked()), this, SLOT(sltClose()));
    connect(ui.pushButton_min, &QPushButton::clicked, this, &RLivePanel::askToMinimise);
    connect(ui.pushButton_max, &QPushButton::clicked, [this] {
        // Emitted before the window changes size, so receivers connected directly have finished
        // while the old geometry still holds.
        emit RLiveMgr::getInstance()->sigHideSearchResult();
        // The real window state is asked each time instead of a flag of our own, so the button
        // still toggles correctly after the window was maximised or restored by other means.
        if (isMaximized())
            showNormal();
        else
            showMaximized();
    });
    connect(mgr, &RLiveMgr::sigOpenLiveWidget, this, &RLivePanel::sltOpenLiveWidget);
    // The window comes to the front with what the host has open over it.
    connect(mgr, &RLiveMgr::sigShowVlivePanel, this, [this] {
        // While the window is inactive, setFocus() just records which widget gets the keyboard
        // once the window is activated, so it can come before present().
        setFocus(Qt::OtherFocusReason);
        peltra::present(this);
    });
    connect(mgr, &RLiveMgr::sigCloseVlivePanel, this, [this] { sltClose(); });
    connect(ui.widget_potentialUser, &rPotentialUserBtnWidget::sigPotentialUserChicked, this,
        &RLivePanel::sltPotentialUserListWigetNew);
    // The connection below has no context object, so destroying the window does not remove it. The
    // QPointer turns null at that point and the handler then does nothing.
    QPointer<RLivePanel> guard(this);
    connect(RPublicConfigMgr::getInstance(), &RPublicConfigMgr::sigUpdateFinished, [guard] {
        // The guard is tested before the window is touched. A finished config update refreshes the
        // button just for an entry kind of 2 outside a room; inside a room, or with another kind,
        // it is ignored.
        RLiveMgr* manager = RLiveMgr::getInstance();
        if (guard && !manager->m_isInRoom && manager->m_entryKind == 2)
            guard->refreshPotentialUserButton();
    });
    // Sender and receiver are both the window, so on the GUI thread the slot runs inside the emit
    // and has finished when the emit returns.
    connect(this, &RLivePanel::sigChangeTodayPop, this, &RLivePanel::sltChangeTodayPop);
    connect(mgr, &RLiveMgr::sigErrorMessage, this, &RLivePanel::sltShowMessage);
    connect(mgr, &RLiveMgr::sigShowChannelWidget, this, &RLivePanel::sltChannelSet);
}

// Run this once per window. A second run would put a new gate in m_frameGate, while the first
// connection kept the old gate with its panel pointer still set.
void RLivePanel::wireCameraArea()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    rrARTCController* rtc = rrARTCController::getInstance();
    connect(rSignalsMgr::getInstance(), SIGNAL(sigSetPkWarn(bool, bool)), this, SLOT(sltSetPkWarn(bool, bool)));
    connect(mgr, &RLiveMgr::sigMyselfUpLiveSuccess, this, [this] { onMyselfUpLive(); });
    connect(mgr, &RLiveMgr::sigMyselfDownLiveSuccess, this, [this] {
        // Going down the mic: back to audience, camera off, and the mic ban
        // (if any) lifted for the signed-in user.
        RLiveMgr* manager = RLiveMgr::getInstance();
        manager->switchSdkRole(2);
        closeCamera();
        // The handler in wireChatAndMic() compares this id with the same config value, so passing
        // our own id is what makes it restore the microphone and music sliders and clear
        // m_micClosedByRoom.
        emit manager->sigAudienceOpenMicSuccess(RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")));
    });
    // These controller connections are automatic: an emit from another thread is queued to the
    // window's thread, so the slots may touch widgets. The frame connection further down is the
    // exception.
    connect(rtc, &rrARTCController::sigRemoteVideoAvailable, this, &RLivePanel::sltSDKRemoteAvailable);
    connect(rtc, &rrARTCController::sigRemoteUserEnterRoom, this, &RLivePanel::sltSDKRemoteUserEnter);
    connect(rtc, &rrARTCController::sigRemoteUserLeaveRoom, this, &RLivePanel::sltSDKRemoteUserLeave);
    connect(rtc, &rrARTCController::sigCameraReady, this, &RLivePanel::sltSDKLocalCameraReady);
    connect(rtc, &rrARTCController::sigCameraOpenFailed, this, &RLivePanel::sltCameraOpenFailed);
    // Frames arrive on the media engine's thread and are copied there. The
    // connection belongs to the controller, not to the window: a receiver
    // destroyed on the GUI thread while the media thread emits would race
    // with the signal's own bookkeeping. The connection holds the gate, which
    // the window closes when it goes, so later frames stop there.
    m_frameGate.reset(new RFrameGate);
    // The pointer is set before the connect, so the very first frame already finds its panel.
    m_frameGate->panel = this;
    // With a direct connection the handler runs inside the emit, so the frame reference is used
    // while the emitter still holds the frame. A queued one would run later and on another thread.
    connect(
        rtc, &rrARTCController::sigVideoSinkRender, rtc,
        [gate = m_frameGate](const QString& userId, const TRTCVideoFrame& frame) {
            // The lock is held for the whole of sltVideoSinkRender, so a thread that clears the
            // panel pointer under this mutex waits until a running frame is done. For the same
            // reason the slot must not wait for that thread, or both would stand still.
            QMutexLocker lock(&gate->mutex);
            if (gate->panel)
                gate->panel->sltVideoSinkRender(userId, frame);
        },
        Qt::DirectConnection);
    connect(mgr, &RLiveMgr::sigPrankGiftInvalidTip, this, &RLivePanel::sltPrankGiftInvalidTip);
}

void RLivePanel::wireAnimations()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    connect(mgr, &RLiveMgr::sigShowInfoUI_UpLive, this, &RLivePanel::sltShowInfoUI_UpLive);
    connect(mgr, &RLiveMgr::sigHideInfoUI_DownLive, this, &RLivePanel::sltHideInfoUI_DownLive);
    // m_moveAnimation and m_topFlashManager are pointers and must be set before this method runs.
    // A connect with a null sender makes no connection and just logs a warning.
    connect(m_moveAnimation, &RMoveAnimation::sigStartMoveScroll, this, &RLivePanel::sltLocateLater);
    // Queued, unlike the line above: the widgets are located after the emitting code has returned
    // to the event loop, not in the middle of starting the animation.
    connect(m_topFlashManager, &rFlashManager::sigStartPlay, this, &RLivePanel::sltLocateLater, Qt::QueuedConnection);
}

void RLivePanel::wireActivityAndGrades()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // The signal's bool goes straight into setVisible(), so false hides the tips again and no
    // further handler is needed for that.
    connect(mgr, &RLiveMgr::sigExistPKGuard, &m_pkGuardTips, &QWidget::setVisible);
    connect(&m_redEnvelopeBox, &rRedEnveLopeBox::sigMouseClicked, this,
        [this] { m_redEnvelopeExplain.requestHongBaoList(3); });
    connect(rActivityWebResultManager::getInstance(), &rActivityWebResultManager::sigPlayActivityAnimation, this,
        &RLivePanel::sltPlayActivityAnimation);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigActivityAnimationStart, this,
        &RLivePanel::sltActivityAnimationStart);
    connect(&m_liveGradeButton, &rLiveGradeButton::sigUnionGrade, this, &RLivePanel::sltOpenUnionGrade);
    connect(&m_unionLiveGrade, &rUnionLiveGrade::sigOpenGradeIntroduce, this, &RLivePanel::sltOpenGradeIntroduce);
    connect(mgr, &RLiveMgr::sigPrankPanelPushButton, this, &RLivePanel::sltPrankPanelPushButton);
}

void RLivePanel::wireRoomOptions()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // The list is updated and its refresh started before it is shown. It is placed at the same
    // spot as the option panel, which is why that panel is closed here.
    connect(mgr, &RLiveMgr::sigShowBlackListWidget, this, [this] {
        m_blacklist->updateEmptyState();
        m_blacklist->startRefresh();
        placeAtTheChatsFoot(m_blacklist.data());
        m_blacklist->show();
        m_roomOptionPanel->close();
    });
    connect(ui.pushButton_roomOptions, &QPushButton::clicked, [this] { openRoomOptions(); });
    // Despite the signal's name, the flag is the visibility itself: true shows the red point and
    // false hides it.
    connect(m_roomOptionPanel.data(), &RRoomOptionPanel::sigCloseRedPoint, this,
        [this](bool status) { ui.label_setRedPoint->setVisible(status); });
    connect(mgr, &RLiveMgr::sigCloseConnectMicBroadCast, &m_connectMicBroadcast, &RConnectMicBroadCast::sltCloseAlone);
    connect(mgr, &RLiveMgr::sigCloseConnectMicBroadCastFull, &m_connectMicBroadcast,
        &RConnectMicBroadCast::sltCloseByRefuse);
    // leaveCurrentRoom() emits this signal when a mic seat is held. The receiver is the panel that
    // exists now; one created later in its place would not be connected.
    connect(mgr, &RLiveMgr::sigAskDisconnectMic, m_roomOptionPanel.data(), &RRoomOptionPanel::sltAskDisconnectMic);
    // The video quality window of a running live, centred on the main screen.
    auto* videoParams = new rVideoParamSet(this);
    // The dialog is its own context object and a child of the window, so the connection goes away
    // with it and the captured raw pointer is not used afterwards.
    connect(mgr, &RLiveMgr::sigShowVideoParamSet, videoParams, [videoParams] {
        // The screen's own origin is added so that the sum also holds when it does not start at
        // zero. Example: x 0, width 1920 and a dialog 400 wide give 0 + (1920 - 400) / 2 = 760. A
        // dialog wider than the screen gets a negative offset.
        const PCInfo& screen = RGlobalConfig::getInstance()->getPCInfo();
        videoParams->move(screen.x + (screen.width - videoParams->width()) / 2,
            screen.y + (screen.height - videoParams->height()) / 2);
        videoParams->showParams();
    });
}

void RLivePanel::openRoomOptions()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // Both conditions must hold to refuse: outside a room with live mode 0 nothing opens. Being in
    // a room is enough to go on, and so is any other live mode outside one.
    if (!mgr->m_isInRoom && mgr->m_liveMode == 0)
        return;
    QPointer<RLivePanel> guard(this);
    // The answer comes later and the panel is not held back for it, so the icon may change after
    // the panel is visible. If the request fails no handler runs and the icon stays as it was. The
    // guard covers a window closed in the meantime.
    mgr->getLiveRoomIsOpenMic(mgr->m_roomId).then([guard](bool open) {
        if (guard)
            guard->m_roomOptionPanel->setConnectMicIcon(open);
    });
    // The buttons are brought up to date on each opening, before the panel is placed and
    // presented, so it does not appear with the state of the previous opening.
    m_roomOptionPanel->updateOptionButtons();
    placeAtTheChatsFoot(m_roomOptionPanel.data());
    peltra::present(m_roomOptionPanel.data());
}

void RLivePanel::wireLiveOptions()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // The controls held by pointer in this method are tested first; one that is absent is left
    // unconnected and the rest still work.
    if (m_beautyLiveRadio) {
        // toggled also fires for the button being switched off, hence the test. Changing from this
        // button to the game one sends false here, which is ignored, and true there, which stores
        // 1, in whichever order the two arrive. A button already checked before this connect emits
        // nothing, so m_liveType then keeps its earlier value.
        connect(m_beautyLiveRadio, &QRadioButton::toggled, [](bool checked) {
            if (checked)
                RLiveMgr::getInstance()->m_liveType = 0;
        });
    }
    if (m_gameLiveRadio) {
        connect(m_gameLiveRadio, &QRadioButton::toggled, [](bool checked) {
            if (checked)
                RLiveMgr::getInstance()->m_liveType = 1;
        });
    }
    if (m_openLiveButton)
        connect(m_openLiveButton, SIGNAL(clicked()), this, SLOT(sltOpenLiveCheck()));
    // The button leads to sltOpenLiveCheck, while sltOpenLive hangs on the window's own signal.
    // Code that emits sigOpenLive therefore goes straight to sltOpenLive.
    connect(this, &RLivePanel::sigOpenLive, this, &RLivePanel::sltOpenLive);
    connect(&m_closeLiveButton, &QPushButton::clicked, this, &RLivePanel::leaveCurrentRoom);
    // The button is found by its object name at run time. If it is renamed in the form, this block
    // is skipped without any message.
    if (auto* hide = m_openLiveOptions.findChild<QPushButton*>(QStringLiteral("pushButton_hide"))) {
        connect(hide, &QPushButton::clicked, [this] {
            closeCamera();
            m_openLiveOptions.hide();
            // The flag belongs to the live manager and not to the window, so closing the window
            // alone would not reset it.
            RLiveMgr::getInstance()->m_bCoverChanged = false;
            sltClose();
        });
    }
    if (m_hosterGoBackButton) {
        connect(m_hosterGoBackButton, &QPushButton::clicked, [this] {
            m_hosterLivePanel.hide();
            sltClose();
        });
    }
    if (m_openUnionLiveButton)
        connect(m_openUnionLiveButton, &QPushButton::clicked, this, &RLivePanel::sltOpenUnionLive);
    if (m_hosterJoinRoomButton)
        connect(m_hosterJoinRoomButton, &QPushButton::clicked, this, &RLivePanel::sltHosterJoinRoom);
    if (m_backToLiveOptionButton) {
        connect(m_backToLiveOptionButton, &QPushButton::clicked, [this] {
            m_openLiveOptions.initLocation();
            m_unionLivePanel.hide();
        });
    }
    if (m_cameraCombo) {
        // QOverload picks the variant that carries the index. The signal also fires when code
        // changes the selection: filling an empty box sends 0 and clearing it sends -1, so
        // sltSwitchCam has to cope with both.
        connect(m_cameraCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &RLivePanel::sltSwitchCam);
    }
    Q_UNUSED(mgr);
}

void RLivePanel::wireUserInfo()
{
    // A repeated call adds no second connection. Qt can check this for member functions but not
    // for lambdas, so the slot must stay in this form. wireLastRows() connects the same slot to
    // the head stamp change.
    connect(rUserInfoManager::getInstance(), &rUserInfoManager::sigUserInfoDataChanged, this,
        &RLivePanel::sltShowUserInfo, Qt::UniqueConnection);
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigShowUserInfoEx, this, &RLivePanel::sltShowUserInfoEx);
}

void RLivePanel::wireChatAndMic()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // Queued, so the slot runs after the button has finished handling its click. The private send
    // button below is treated the same way.
    connect(ui.widget_liveRoomChat->getPublicSendButton(), SIGNAL(clicked()), this, SLOT(sltSendGroupMsg_Judge()),
        Qt::QueuedConnection);
    connect(this, &RLivePanel::sigSendGroupMsg, this, &RLivePanel::sltSendGroupMsg);
    connect(ui.widget_liveRoomChat->getPrivateSendButton(), SIGNAL(clicked()), this,
        SLOT(sltSendPrivateGroupMsg_Judge()), Qt::QueuedConnection);
    connect(this, &RLivePanel::sigSendGroupMsg_Private, this, &RLivePanel::sltSendGroupMsg_Private);
    connect(ui.pushButton_unionLiveButton, &QPushButton::clicked, [this] { onScheduleButton(); });
    connect(ui.pushButton_addAnchor, SIGNAL(clicked()), this, SLOT(sltAddAnchor()));
    connect(ui.pushButton_setMic, SIGNAL(clicked()), this, SLOT(sltMasterSetMic()));
    connect(mgr, &RLiveMgr::sigAudienceOpenMicSuccess, [this](QString userId) {
        // The signal is raised for other users as well, and their microphones must not move our
        // sliders.
        if (userId != RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")))
            return;
        m_micSlider.setValue(m_savedMicVolume);
        m_bgmSlider.setValue(m_savedBgmVolume);
        // Cleared after the sliders have moved, so slots attached directly to them still see the
        // flag as it was while the saved volumes go back.
        m_micClosedByRoom = false;
    });
    // The id is handed on without being compared, unlike in the handler above, so telling our own
    // user from others is left to onMicBannedByAdmin().
    connect(mgr, &RLiveMgr::sigAudienceCloseMicSuccess, [this](QString userId) { onMicBannedByAdmin(userId); });
    // This handler stores no levels itself, and the restoring handler above sets just the
    // microphone and music sliders. The sound slider is not among those it brings back.
    connect(mgr, &RLiveMgr::sigCloseMicAll, [this] {
        m_soundSlider.setValue(0);
        m_micSlider.setValue(0);
        m_bgmSlider.setValue(0);
    });
    connect(mgr, &RLiveMgr::sigForceOffLine, this, &RLivePanel::sltForceOffLine);
    connect(mgr, &RLiveMgr::sigSystemNotify, this, [this](QString text) { showSystemNotice(text, this); });
    connect(mgr, &RLiveMgr::sigSystemNotifyWithCountdown, this, [this](QString text, int count) {
        MyMessageBox::showMessageEx(this, QStringLiteral("提示"), text, QString(), count);
    });
    // The window is the context, so the handler ends with it and runs on its thread, yet the box
    // is given no window. The notices before and after it differ in the same argument.
    connect(mgr, &RLiveMgr::sigPopupNotify, this,
        [](QString text) { MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), text, 0, QString()); });
    connect(RWsComm::getInstance(), &RWsComm::sigPopupNotify, this,
        [this](QString text) { showSystemNotice(text, nullptr); });
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigTitleMessageBox, this,
        [this](QString text) { MyTitleMessageBox::showMessage(this, QStringLiteral("提示"), text, 0, QString()); });
    connect(mgr, &RLiveMgr::sigForceStopRoom, this, &RLivePanel::sltForceStopRoom);
    connect(mgr, &RLiveMgr::sigRoomDisconnect, this, &RLivePanel::sltRoomDisconnect);
    connect(mgr, &RLiveMgr::sigAudienceUpMicSuccess, this, &RLivePanel::sltAudienceUpMicSuccess);
    connect(mgr, &RLiveMgr::sigAudienceDownMicSuccess, this, &RLivePanel::sltAudienceDownMicSuccess);
    connect(mgr, &RLiveMgr::sigHosterUpMicSuccess, this, &RLivePanel::sltHosterUpMicSuccess);
    connect(mgr, &RLiveMgr::sigHosterDownMicSuccess, this, &RLivePanel::sltHosterDownMicSuccess);
    connect(mgr, &RLiveMgr::sigUpdateUnionGrade, this, [this](int grade, bool bReset, int received, int required) {
        // The header shows the grade of the anchor on air; in a hall with
        // nobody on air the channel's first anchor is not that one.
        RUnionGradeModel* grades = RLiveMgr::getInstance()->getUnionGradeModel();
        // An invalid variant, as for an index with no row behind it, leaves the received values
        // untouched. The zeroing below needs a first row that exists and is not the anchor on air.
        const QVariant first = grades->data(grades->index(0, 0), Qt::DisplayRole);
        // Example: grade 5 with 30 of 100 arrives while the first row is not current. The button
        // then gets level 0 and progress 0 of 0, and does not expand because bReset was set here.
        if (first.isValid() && !first.value<UnionGradeInfo>().isCurrentAnchor) {
            grade = 0;
            received = 0;
            required = 0;
            bReset = true;
        }
        m_liveGradeButton.setLevel(grade);
        // The reset above sends a required value of 0, so setProgress() must not divide by it
        // unchecked.
        m_liveGradeButton.setProgress(received, required);
        if (!bReset)
            m_liveGradeButton.expand();
    });
    connect(mgr, &RLiveMgr::sigToSendFriText, this, &RLivePanel::sltToSendFriText);
    // The same slot serves sigOpenLiveWidget in wireWindowSignals(). The text form names it
    // without arguments, so it has to stay callable that way.
    connect(&m_overLiveTotalInfo, SIGNAL(accepted()), this, SLOT(sltOpenLiveWidget()));
    connect(mgr, &RLiveMgr::sigMicListUpdated, this, &RLivePanel::sltMicListUpdated);
    connect(mgr, &RLiveMgr::sigLiveListUpdated, this, &RLivePanel::sltLiveListUpdated);
    connect(mgr, &RLiveMgr::sigSendOrRecvPrankMenu, this, &RLivePanel::sltSendOrRecvPrankMenu);
    connect(mgr, &RLiveMgr::sigSelectedPrankItem, this, &RLivePanel::sltSelectedPrankItem);
    // Nothing is opened at this point; the request is merely remembered in the flag for code that
    // reads it later.
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigTellPanelOpenSendGiftWidget, this,
        [this] { m_openSendGiftRequested = true; });
    connect(mgr, &RLiveMgr::sigApplyUpLive, this, &RLivePanel::sltApplyUpLive);
    connect(mgr, &RLiveMgr::sigLiveRoomControlMic, this, &RLivePanel::sltControlMic);
    connect(&m_connMicAvatars, &RConnMicUserAvatars::sigHosterAvaterClicked, [this] { onHosterAvatarClicked(); });
}

void RLivePanel::wireTyrantRestore()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    connect(mgr, &RLiveMgr::sigRestoreTyrantData, this, &RLivePanel::sltRestoreTyrantData);
}

void RLivePanel::wireRoomFlows()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    connect(mgr, &RLiveMgr::sigClearTyrantData, this, &RLivePanel::sltClearTyrantData);
    connect(mgr, &RLiveMgr::sigUpdataFriList, this, &RLivePanel::updataRemarkName);
    // Despite its name, the slot runs when the timer expires and not to start it.
    connect(&m_welcomeTimer, SIGNAL(timeout()), this, SLOT(sltStartWelcomeTimer()));
    connect(mgr, &RLiveMgr::sigStartTalentTime, this, &RLivePanel::sltStartTalentTimer);
    connect(mgr, &RLiveMgr::sigAskMsgToConnetMic, this, &RLivePanel::sltAskMsgToConnetMic);
    connect(mgr, &RLiveMgr::sigEnterRoom, this, &RLivePanel::sltEnterRoom);
    connect(mgr, &RLiveMgr::sigRequestConnectMic, this, &RLivePanel::sltRequestConnectMic);
    // The engine reports voice volumes from its own thread; the strip's
    // automatic connections queue them to the GUI thread.
    connect(rrARTCController::getInstance(), &rrARTCController::sigUserVoiceVolume, &m_connMicAvatars,
        &RConnMicUserAvatars::sltUserVoiceVolume);
    connect(rrARTCController::getInstance(), &rrARTCController::sigUserVoiceVolumeRemote, &m_connMicAvatars,
        &RConnMicUserAvatars::sltRemoteUserVoiceVolume);
    connect(mgr, &RLiveMgr::sigConfirmRequestConnectMic, this, &RLivePanel::sltConfirmRequestConnectMic);
    connect(mgr, &RLiveMgr::sigConnectMicSwitchCamera, this, &RLivePanel::sltConnectMicSwitchCamera);
    connect(mgr, &RLiveMgr::sigConnectMicPushStream, this, &RLivePanel::sltConnectMicPushStream);
    connect(mgr, &RLiveMgr::sigConnectMicStopStream, this, &RLivePanel::sltConnectMicStopStream);
    // Queued, so the emitting code finishes its own work before sltAfterEnterRoom runs. The bool
    // is copied into the event.
    connect(this, SIGNAL(sigAfterEnterRoom(bool)), this, SLOT(sltAfterEnterRoom(bool)), Qt::QueuedConnection);
    // Each emit queues a call of its own; several in a row are not merged, so sltLocateLater may
    // run as many times.
    connect(this, SIGNAL(sigLocateLater()), this, SLOT(sltLocateLater()), Qt::QueuedConnection);
    connect(mgr, &RLiveMgr::sigEnterRoomByPanel, this, &RLivePanel::sltEnterRoomByPanel);
    connect(mgr, &RLiveMgr::sigEnterRoomByPanelExt, this, &RLivePanel::sltEnterRoomByPanelExt);
    connect(mgr, &RLiveMgr::sigOpenUnionLiveExt, this, &RLivePanel::sltOpenUnionLiveExt);
    connect(mgr, &RLiveMgr::sigOpenUnionLivePure, this, &RLivePanel::sltOpenUnionLivePure);
    connect(mgr, &RLiveMgr::sigHosterJoinRoomExt, this, &RLivePanel::sltHosterJoinRoomExt);
    connect(mgr, &RLiveMgr::sigHosterJoinRoomPure, this, &RLivePanel::sltHosterJoinRoomPure);
    connect(mgr, &RLiveMgr::sigShowLabelNoAnchor, this, [this](bool bUnion) { showNoAnchor(bUnion); });
    connect(mgr, &RLiveMgr::sigHideLabelNoAnchor, this, [this] {
        m_noAnchorLabel.hide();
        m_noAnchorBackground.hide();
        labelUnionBlackboard.hide();
    });
    connect(mgr, &RLiveMgr::sigShowConnectMicVideo, this, &RLivePanel::sltShowConnectMicVideo);
    connect(mgr, &RLiveMgr::sigHideConnectMicVideo, this, &RLivePanel::sltHideConnectMicVideo);
    // Both password windows feed one slot, and the text alone does not tell which of them sent it.
    connect(&m_roomPassword1, SIGNAL(sigInputRoomPassword(QString)), this, SLOT(sltInputRoomPassword(QString)));
    connect(&m_roomPassword2, SIGNAL(sigInputRoomPassword(QString)), this, SLOT(sltInputRoomPassword(QString)));
    connect(mgr, &RLiveMgr::sigEnterRoomResult, this, &RLivePanel::sltEnterRoomResult);
}

void RLivePanel::wireLastRows()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // Combining the two flags yields no plain ConnectionType, hence the cast. Unique stops a
    // broadcast from being handled twice if the wiring is repeated. Queued means the arguments are
    // copied, so their types must be known to Qt's meta-type system.
    connect(mgr, &RLiveMgr::sigTranRecvBroadCast, this, &RLivePanel::sltRecvBroadCast,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(mgr, &RLiveMgr::sigStartOfficialBroadcast, this, &RLivePanel::sltStartOfficialBroadcast);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigHeadStampPublic, this, &RLivePanel::sltHeadStampPublic);
    connect(RHeadStampDataMgr::getInstance(), &RHeadStampDataMgr::sigChangeHeadStamp, this,
        &RLivePanel::sltShowUserInfo, Qt::QueuedConnection);
    connect(rBanManager::getInstance(), &rBanManager::sigMaskBanInfo, this, &RLivePanel::showBanMask);
    // Neither end is the window, so this connection stays when the window goes. The next window
    // runs this line again, and without the unique flag the ban manager would be told twice of
    // each remote video.
    connect(rrARTCController::getInstance(), &rrARTCController::sigRemoteVideoAvailable, rBanManager::getInstance(),
        &rBanManager::sltUserAvailable, Qt::UniqueConnection);
    connect(RAddHunderdMsg::getInstance(), &RAddHunderdMsg::sigInsertWebPublic, this, &RLivePanel::sltAddHundredMsg,
        Qt::QueuedConnection);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigPrankMenuOpen, this, &RLivePanel::sltPrankMenuOpen);
    // From here on the method also does real work between the connects, so the order matters: the
    // bonus box is set up before the signal that opens the bonus window is connected.
    initBonusBox();
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigSendBonusWidget, this, &RLivePanel::openSendBonusWidget);
    connect(mgr, &RLiveMgr::sigShowGuardsPay, this, &RLivePanel::sltShowGuardsPay);
    ui.label_location_ico->hide();
    initBroadcastHandlers();
    connect(mgr, &RLiveMgr::sigShowPublicNotify, this, &RLivePanel::insertGiftChatNotice);
    mgr->getActGiftNamingInfo();
    connect(rGiftManager::getInstance(), &rGiftManager::sigGiftBoxInfoUpdate, this, &RLivePanel::sltGiftBoxInfoUpdate);
    // Comes after the connect above, so a gift box update raised while the list is being set up
    // already reaches sltGiftBoxInfoUpdate.
    initRoomShowGiftList();
}

void RLivePanel::leaveCurrentRoom()
{
    RLiveMgr* manager = RLiveMgr::getInstance();
    // Holding a mic seat in a joined room: leaving the seat comes first.
    if (manager->m_isInRoom && manager->m_connectMicType > 0) {
        // wireRoomOptions() ties this signal to the room option panel, which takes over from here.
        // This call returns without closing the room. With m_connectMicType 0, or outside a room,
        // sltCloseLiveRoom(false) runs at once.
        emit manager->sigAskDisconnectMic();
        return;
    }
    sltCloseLiveRoom(false);
}
