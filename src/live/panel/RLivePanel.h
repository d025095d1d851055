// The anchor's live-room window: camera views, chat pages, mic and live
// lists, PK widgets and every popup of the room. One instance lives from
// login to the end of the process; the launcher creates it hidden and the
// live manager shows it. Its second video view holds four full frames, so it
// is only ever created with new.
//
// The implementation is split by area: RLivePanel.cpp (construction, records,
// destruction, window events), RLivePanelWiring.cpp (the constructor's
// connections), RLivePanelInit.cpp (the child-widget groups),
// RLivePanelLayout.cpp (the floating-widget layout), RLivePanelPages.cpp (the
// chat and banner pages, their items and their messages), RLivePanelVideo.cpp
// (local camera and remote video), and one file per group of continuations
// (entry, live start, room data, mic, chat).
#pragma once

#include <optional>

#include "activity/RocketBoxWidget.h"
#include "activity/rAnnualBox.h"
#include "activity/rAnnualBoxList.h"
#include "activity/rBonusBox.h"
#include "activity/rRedEnveLopeBox.h"
#include "activity/rRedEnvelopeExplain.h"
#include "home/RPotentialUserListWidget.h"
#include "live/manager/SendGiftBroadCast.h"
#include "live/media/ROpenLiveOptions.h"
#include "live/media/ROverLiveTotalInfo.h"
#include "live/media/RRPlayer.h"
#include "live/media/VideoRender.h"
#include "live/panel/RLivePanelForm.h"
#include "live/panel/rLiveGradeButton.h"
#include "membership/NobilityBubble.h"
#include "membership/NoblePayment.h"
#include "membership/RGuardsHelp.h"
#include "membership/RGuardsSuggest.h"
#include "membership/RGuardsWidget.h"
#include "membership/rFansShow.h"
#include "records/LiveMgrTypes.h"
#include "records/stLiveRoomFightData.h"
#include "rnetwork/RProtoBufMessage.h"
#include "room/audience/RNobilityList.h"
#include "room/audience/RTyrantList.h"
#include "room/chat/RTalkToPrivateDelegate.h"
#include "room/chat/ScrollBannerInfo.h"
#include "room/connectmic/RConnMicUserAvatars.h"
#include "room/connectmic/RConnectMicBroadCast.h"
#include "room/connectmic/RDisMicDialog.h"
#include "room/connectmic/RHosterLivePanel.h"
#include "room/connectmic/RUnionLivePanel.h"
#include "room/connectmic/VideoConnetMicFailWidget.h"
#include "room/connectmic/rUnionLiveGrade.h"
#include "room/effects/HornInfo.h"
#include "room/pk/RCameraLoadingWidget.h"
#include "room/pk/RPkLevelInfoWidget.h"
#include "room/pk/RpkAcceptorWidget.h"
#include "room/pk/rPKGuardTips.h"
#include "room/prank/rNewPrank.h"
#include "room/settings/RRoomPassword.h"
#include "room/settings/rBanTips.h"
#include "room/settings/stEnterRoom.h"
#include "rtc/TRTCVideoFrame.h"
#include "widgets/QMyButton.h"
#include "widgets/RLiveNotifyBar.h"
#include "widgets/RSliderWidget.h"
#include "widgets/WidgetFlash.h"
#include "widgets/rToastWidget.h"
#include "widgets/stHeadStampBroadcast.h"

#include <QHash>
#include <QJsonObject>
#include <QLabel>
#include <QMap>
#include <QMargins>
#include <QMutex>
#include <QObjectCleanupHandler>
#include <QPointer>
#include <QPushButton>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;
class RAboutWarPK;
struct FlashQueueItem;
class RAmbienceGiftEffectWidget;
class RBlacklistWidget;
class RBroadcastToPublic;
class RConnectMicResult;
class RHornChat;
class RImMsg;
class RHostSetVC;
class RLiveAddAnchor;
class RLoveConfessionWidget;
class RMicListItem;
class RMoveAnimation;
class RMysteryInvitedWidget;
class RNewPrankMenuWidget;
class RPKActionBar;
class RPKKillInfo;
class RPKKillRemind;
class RPKKillResult;
class RPkRepeatWin;
class RPkTime;
class RRandomMatching;
class RRoomOptionPanel;
class RRoomShowGiftList;
class RScrollAnimation;
class RStateRadioMessage;
class RTalentBroadCast;
class RWaitpkResponse;
class RpkAcceptorThumbnailWidget;
class RpkAcceptorWidget;
class RpkResultIconWidget;
class RpkScheduleWidget;
class RpkTopThreeTyrant;
class rActivityWeb;
class rAnnualBoxAward;
class rAnnualBoxResult;
class rBarrageHeadIcon;
class rBonusCheckWidget;
class rBonusCheckWidgetTigger;
class rBonusResult;
class rBonusResultTigger;
class rDragonButton;
class rDragonOver;
class rDragonTitle;
class rFlashManager;
class rLoveBox;
class rLoveBoxPlayer;
class rPrankHeadIcon;
class rPrankVoiceUserList;
class rSendBonusWidget;
class rStarLevelUpWidget;
class rUnionGradeIntroduce;
class rUserInfo;
class rVoteResult;
struct stUserEnterInfo;

class RLivePanel;

// What frames of the media thread pass through to reach the live window; the
// window closes it (under its lock) when it goes.
struct RFrameGate
{
    QMutex mutex;
    RLivePanel* panel = nullptr;
};

class RLivePanel : public QWidget
{
    Q_OBJECT

public:
    explicit RLivePanel(QWidget* parent = nullptr);
    ~RLivePanel() override;

    // A broadcast handler of the dispatch table.
    using BroadcastHandler = void (RLivePanel::*)(RProtoMsgPtr);

    // The form; public so that the panel's parts and tests reach its widgets.
    Ui_RLivePanel ui;

signals:
    void sigAfterEnterRoom(bool bCheckFightRoom);
    void sigLocateLater();
    void sigChangeTodayPop(QString txt);
    void sigOpenLive();
    void sigSendGroupMsg();
    void sigSendGroupMsg_Private();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

    // ==== RLivePanel.cpp / RLivePanelInit.cpp: window, layout and the groups
    // of child widgets ====
public slots:
    void sltClose();
    void sltLocateLater();
    void sltChangeTodayPop(QString txt);
    void sltShowMessage(QString text, bool exec);
    void sltChangeSystemConfigData();
    void sltAdjustPkLevel(bool bShow);
    void sltSetPanelStatusInCloseLive(bool bIndependLive);
    void sltSetPkWarn(bool bStop, bool bMainOrSub);
    void sltShowInfoUI_UpLive();
    void sltHideInfoUI_DownLive();
    void sltStartOfficialBroadcast(QString text, int seconds);
    void sltOpenLiveWidget();
    void sltPotentialUserListWigetNew();
    void sltRecvBroadCast(int id, RProtoMsgPtr msg);

public:
    void locateWidgets();
    // The grade button on its place in the anchor's row, unfolding no
    // further than the anchor's panel.
    void placeGradeButton();
    void checkVoteRedPoint();
    void loadWebPublic();
    void getCameraList();
    void closeCamera();
    void showBanMask(QString userId, int seconds);
    void refreshPotentialUserButton();

private:
    void initBanner();
    void initSkinWidget();
    void initChatWeb();
    void initNobility();
    void initGuards();
    void initFansShow();
    void initTyrantList();
    void initUserInfo();
    void initVoiceSettings();
    void initPkWidgets();
    void initConnections();
    void initBonusBox();
    void initBroadcastHandlers();
    void initRoomShowGiftList();
    void openRoomOptions();
    QList<QWidget*> infoStripWidgets();
    void updateServiceButtons();

    // ==== RLivePanelWiring.cpp: the constructor's connections, in order ====
    void wireFollowButton();
    void wirePkLevelAndHelp();
    void wireSplitters();
    void wireAnnualBox();
    void wireWindowSignals();
    void wireCameraArea();
    void wireAnimations();
    void wireActivityAndGrades();
    void wireRoomOptions();
    void wireLiveOptions();
    void wireUserInfo();
    void wireChatAndMic();
    void wireTyrantRestore();
    void wireRoomFlows();
    void wireLastRows();

    // ==== RLivePanelVideo.cpp: local camera and remote video ====
public slots:
    void sltSDKRemoteAvailable(QString userId, bool available, bool bStopped);
    void sltSDKRemoteUserEnter(QString userId);
    void sltSDKRemoteUserLeave(QString userId);
    void sltSDKLocalCameraReady(bool ready);
    void sltCameraOpenFailed();
    void sltVideoSinkRender(QString userId, TRTCVideoFrame frame);
    void sltSwitchCam(int index);

    void sltShowConnectMicVideo();
    void sltHideConnectMicVideo();

public:
    void openCamera();

private:
    bool m_remoteMicVideo = false; // a connect-mic partner's video is shown
    bool m_connectMicCamera = false; // the own connect-mic camera is open

public:
    // ==== RLivePanelEntry.cpp: entering rooms, union lives, host joins ====
public slots:
    void sltEnterRoomByPanel(stEnterRoom enterRoom);
    void sltEnterRoomByPanelExt(QString anchorId, bool bCheckFightRoom);
    void sltEnterRoom(stEnterRoom enterRoom);
    void sltEnterRoomResult(stEnterRoom enterRoom);
    void sltInputRoomPassword(QString roomPassword);
    void sltAfterEnterRoom(bool bCheckFightRoom);
    void sltOpenUnionLive();
    void sltOpenUnionLiveExt(stOpenUnionLive info);
    void sltOpenUnionLivePure(stOpenUnionLive info);
    void sltHosterJoinRoom();
    void sltHosterJoinRoomExt(stOpenUnionLive info);
    void sltHosterJoinRoomPure(stOpenUnionLive info);
    void sltCloseLiveRoom(bool bForce);

    // Close the own live or a stay in someone else's room, and a union live
    // or a host stay; both replay the pending room change afterwards.
    void sltCloseLive();
    void sltCloseUnionLive();

public:
    void openUnionLiveCore(stOpenUnionLive info);
    void hosterJoinRoomCore(stOpenUnionLive info);
    // Withdraws the PK invitation still waiting for an answer when the live
    // closes; only outside a joined room and for a known invitee.
    void withdrawPkInvite(const QString& inviteeId);

private:
    void applyEntryAccess(const stEnterRoom& entry, const stChannelDetail& channel);
    void refreshPanelPage(bool bUnion);
    void disconnectRoomSignals();
    void enteredRoom(const stEnterRoom& request, stEnterRoom entered);
    void enterRoomFailed(const QString& text, int code);
    void startUnionLive(const stOpenUnionLive& info);
    void unionLiveEntered(const stOpenUnionLive& info);
    void unionLiveFailed(const stOpenUnionLive& info, const QString& text, int code);
    void hosterJoined(const QString& roomId, const QString& unionId);
    // The channel's live anchor once the live list is in: the list buttons
    // or the no-anchor view, PK figures, and the anchor's user info as the
    // given contribution variant takes it.
    void requestLiveAnchorData(const QString& roomId, int variant);
    bool refuseOpenUnionRequest(const stOpenUnionLive& info, const QString& slotName);
    void storePendingUnionRequest(const stOpenUnionLive& info, bool hostJoin, bool withPassword);
    void resetAfterLeave(bool wasInRoom, bool unionLive, int liveState);
    void stopEntryBanners();
    // Stops every banner and animation of the room and empties their queues.
    void stopRoomEffects();
    // Whether what was asked for during this stay in a room may still show:
    // false once the room was left (a stay is counted by m_roomStay).
    bool sameRoomStay(quint64 stay) const { return stay == m_roomStay && !m_leavingRoom; }
    // An entry into another anchor's room or a channel hall begins: the
    // header is that room's from now on, without the host's own
    // potential-user button, and answers asked for before are stale.
    void beginRoomEntry();
    // The header's anchor figures go: picture, frame, head stamp, charm and
    // PK badges, follow button, grade and today's total; with the room's
    // title and id too unless keepTitle (a hall keeps its own).
    void clearAnchorHeader(bool keepTitle);
    // The anchor's picture, frame, head stamp, badges, follow button and
    // grade go from the header (its title, id and total stay).
    void clearAnchorFigures();
    // No room was entered after all: the header is the signed-in anchor's own
    // again (title, picture, grade and total).
    void showOwnHeader();
    // Closes every window the live opened (RLivePanelLiveEnd.cpp).
    void closeLivePopups();
    // Hides the room's gift list until the next gift of a live, its page reloaded.
    void hideRoomShowGiftList();
    void leaveAndReset(bool unionLive);
    void replayPendingEntry();
    // What the leave button does: ends the own live or leaves the joined
    // room (first the mic seat, when one is held there).
    void leaveCurrentRoom();
    QString m_enterRoomId; // room and anchor of the last entry started here
    QString m_enterAnchorId;

    // ==== RLivePanelOpenLive.cpp, RLivePanelRoomData.cpp: opening the own
    // live, the header, room data, ranks, guards and notices ====
public slots:
    void sltOpenLiveCheck();
    void sltOpenLive();
    void sltShowUserInfo(QString userId);
    void sltShowUserInfoEx(QString userId, bool bSelf);
    void sltConcernButton();
    void sltRestoreTyrantData();
    void sltClearTyrantData(int flag);
    void sltSetLabelLocation(QString location);
    void sltSetPanelStatusInOpenLive(bool bAudience);
    void sltStartWelcomeTimer();

public:
    void refreshRoomBase(QString roomId, QString unionId);
    void updateRoomIdLabel(QString unionId);
    void refreshRoomInfo();

    // The big-spender rank kinds the room flows load: today's and the running live's.
    static constexpr int kDayRank = 16;
    static constexpr int kFieldRank = 19;
    // What a reply of the anchor's user info updates beside today's total:
    // nothing more, the anchor's cached record (channel room), the location
    // label (own live), or both (the anchor of a room just entered or opened).
    enum ContributionVariant { ContributionPlain, ContributionChannel, ContributionOwnLive, ContributionAnchor };
    // Loads the room's first place of one rank kind; logs the outcome only.
    void loadBigSpenderRank(const QString& roomId, int rankType);
    // Today's big-spender total of a user-info reply, emitted as display text;
    // dropped when another room was entered since it was asked for (entries:
    // m_roomEntries then).
    void showTodayContribution(quint64 entries, int state, RProtoMsgPtr message, int variant, const QString& where);
    // The same for a reply of the room the window is in now.
    void showTodayContribution(int state, RProtoMsgPtr message, int variant, const QString& where)
    {
        showTodayContribution(m_roomEntries, state, message, variant, where);
    }
    // Joins the room's broadcasts and gift signals (the live start and the
    // union live also take the manager's gift broadcast).
    void connectRoomBroadcasts(bool withGiftBroadcast);
    // The guard group's figures again (after the fans group changed).
    void refreshGuardsCount();
    // The guard popup's load when its button is hovered: one load at a time.
    void loadGuardsPopup();
    // The noble seat popup, loaded from the room's noble list.
    void showGuardsWidget();

private:
    void updateFollowButton(const QString& userId, bool status);
    void showNoAnchor(bool bUnion);
    void showSystemNotice(const QString& text, QWidget* parent);
    void startOwnLiveSteps();
    void applyFollowLook(bool following);
    void showPrettyIcon(const QString& imagePath);
    // The title strip of an anchor's own room: "<nick name>的直播间" and its id
    // (the pretty number with its icon when the anchor has one).
    void showAnchorRoomTitle(const QString& userId, const rUserInfo& info);
    void refreshOwnRoomInfo();

    int m_appliedBonusState = 0; // the last red-packet skin given to the bonus box

    // ==== RLivePanelMediaVideo.cpp: the main view's user, connect-mic's
    // tear-down when a live closes ====
public:
    void adjustVideoRender(QString mainUserId);
    void resetConnectMic();
    void resetConnectMicAsHost();

private:
    void clearMicRequestRows();

    // ==== RLivePanelMediaDevices.cpp: device choosers and volumes ====
public slots:
    void sltSwitchMic(int index);
    void sltSwitchSpeak(int index);
    void sltSoundVoiceValue(int value);
    void sltMicroPhoneVoiceValue(int value);
    void sltBGMVoiceValue(int value);

public:
    void getMicList();
    void getSpeakerList();

private:
    void showVolumePopup(int which);

    // ==== RLivePanelMediaPk.cpp: PK split video, fight states, media relay,
    // rank badge and animation layers ====
public slots:
    void sltSetPanelStatusPreStartPk();
    void sltSetPanelStatusInStartPk();
    void sltSetPanelStatusInClosePk(bool bMustIsAudience = false);
    void sltStartPKVideo();
    void sltEndPKVideo();
    void sltConnectOtherRoomARTC(QString roomId, int state, int errCode);
    void sltDisconnectOtherRoomARTC(int state, int errCode);
    void sltConnectOtherRoom(QString userId, int errCode, QString errMsg);
    void sltDisconnectOtherRoom(int errCode, QString errMsg);
    void sltChangePkLevelInfo(PKLevelInfo info);
    void sltFinallyTenS();

public:
    void restoreVideoSize();
    static bool isPkLevelOpen();
    // Period of the PK heartbeat watchdog, restarted by every heartbeat.
    static constexpr int kPkCheckIntervalMs = 10000;
    // The two anchors of the running PK, and whether its first media-relay
    // result is still to come (set again when a new PK starts).
    QString m_pkInviterId;
    QString m_pkInviteeId;
    bool m_pkRelayPending = true;
    int m_pkResult = 0; // 0 draw, 1 win, 2 lose, 3 kill win, 4 kill lose

private:
    void endConnectMicForPk();
    void relayResult(int errCode);
    QSharedPointer<QTimer> m_pkCheckTimer;
    bool m_pkVideoOn = false; // the split video was asked for and not ended since

    // ==== RLivePanelMic.cpp: mic order, mic controls, PK state, prank lists,
    // speed test ====
public slots:
    void sltMicListUpdated();
    void sltLiveListUpdated();
    void sltAudienceUpMicSuccess(QString userId);
    void sltAudienceDownMicSuccess(QString userId);
    void sltHosterUpMicSuccess(QString userId);
    void sltHosterDownMicSuccess(QString userId);
    void sltAddAnchor();
    void sltMasterSetMic();
    void sltChannelSet();
    void sltApplyUpLive();
    void sltControlMic(bool bControl);
    void sltRequestConnectMic(int connType);
    void sltConfirmRequestConnectMic(int connType, QString userId, bool bAgree);
    void sltConnectMicSwitchCamera(QString userId, int connType, QString cameraId);
    void sltConnectMicPushStream(QString url);
    void sltConnectMicStopStream();
    void sltAskMsgToConnetMic(QString nickName);
    void sltOpenUnionGrade();
    void sltOpenGradeIntroduce();
    // The periodic PK state check: ends a PK whose heartbeat stopped or that
    // the server no longer reports.
    void sltPkCheck();

public:
    void getDragonBoatAnchorList();
    void getPrankSoundAnchorList();
    void dragonBoatAnchorListBroadcast(RProtoMsgPtr msg);
    void prankVoiceChangeBroadcast(RProtoMsgPtr msg);
    // The voice-changer preset of a sticker kind; 0 switches the changer off.
    static int prankTypeToVoicePreset(int prankType);

    // A PK heartbeat arrived now (read by the next check).
    void notePkHeartbeat();
    // The clock the PK check reads, in milliseconds since the epoch; tests set their own.
    void setPkClock(std::function<qint64()> nowMs);
    // Time limit of the fight-data request of the PK check, and the silence
    // after which a PK is taken as ended.
    static int s_pkFightDataTimeoutMs;
    static constexpr qint64 kPkHeartbeatSilenceMs = 120000;

private:
    void onScheduleButton();
    void onMicBannedByAdmin(const QString& userId);
    void onMyselfUpLive();
    void onHosterAvatarClicked();
    // Drops the own connect-mic before a schedule or host-mic action; false
    // when the user cancelled and nothing further may be sent.
    bool dropOwnConnectMic();
    void endPkBySilence();
    void mixMicUserVideo(const QString& userId);
    void closeConnectMicCamera();
    void refreshPrankAnchorLists();
    void requestPrankAnchorList(bool voice);
    void applyPrankAnchorList(bool voice, const RProtoMsgPtr& msg);
    // Makes the buyer list and the three head badges not made yet; their
    // countdown ends refresh the list of the kind that made them.
    void makePrankWidgets(bool voice);
    // The room is left: every prank badge and the buyer list end with it,
    // and a prank on the host's own voice too.
    void stopPrankBadges();

    qint64 m_pkHeartbeatMs = 0; // 0: no heartbeat yet
    std::function<qint64()> m_pkNowMs;

    // ==== RLivePanelChat.cpp: chat sending, pranks, notices and the smaller
    // features ====
public slots:
    void sltSendGroupMsg_Judge();
    void sltSendPrivateGroupMsg_Judge();
    void sltSendGroupMsg();
    void sltSendGroupMsg_Private();
    void handlePublicAction(QString text);
    void sltPrankGiftInvalidTip(QString userName, int count);
    void sltSendOrRecvPrankMenu(QJsonObject json);
    void sltSelectedPrankItem(QJsonObject json, QString content);
    void sltPrankPanelPushButton();
    void sltPrankMenuOpen(QString userId);
    void sltToSendFriText(QString userId);
    void updataRemarkName(QString userId, QString newName);
    void sltHeadStampPublic(stHeadStampBroadcast info);
    void sltAddHundredMsg(QJsonObject jsonObj);
    void sltShowGuardsPay(int index, QString userId);
    void openSendBonusWidget();
    void sltGiftBoxInfoUpdate();
    void sltStartTalentTimer(QString nickName, int nickTime);
    void sltPlayActivityAnimation(QString fileName);
    void sltActivityAnimationStart(QString fileName, bool isPc);
    void sltForceOffLine(QString text);
    void sltForceStopRoom(QString text);
    void sltRoomDisconnect();
    void sltNewLiveRoomMsg(QSharedPointer<RImMsg> message);
    void sltShowPrivateMsg(QString senderId, QString message, bool bReceive);
    void sltOpenAnchorOptionPanel();
    void sltOpenHosterOptionPanel();

public:
    // True when the public text may not be sent yet (the send-interval limit).
    bool checkSendLimit(const QString& text);
    // Hand one item to the public-chat, private-chat or gift-message page.
    void sendToChatWeb(const QJsonObject& item);
    void sendToPrivateChatWeb(const QJsonObject& item);
    void sendToGiftChatWeb(const QJsonObject& item);
    // Queues the animations of a gift box's gifts, refreshing the stored boxes
    // first when they are stale.
    void tryAddGiftBoxAnimation(QString giftBoxId);
    void addGiftBoxAnimation(QString giftBoxId);

    // The clock of the public send-interval limit, and its memory (the last
    // accepted public text and when it was accepted); one for the process.
    static QDateTime (*s_chatClock)();
    static QString s_lastPublicText;
    static QDateTime s_lastPublicTime;
    // How long a public send may take before its button is given back.
    static int s_publicSendTimeoutMs;

private:
    void sendPublicText(const QString& text, const QStringList& atIds, const QStringList& atNames);
    void openViewerPrankMenu(const QString& anchorId);

    // ==== RLivePanelDispatch.cpp: the room's server broadcasts ====
public slots:
    // A notice item ("type" 1) on the gift-message page.
    void insertGiftChatNotice(QString text, QString bubbleUrl);

public:
    // The online count of the current room's cached record.
    void updateRoomOnlineCount(int onlineNum);
    // Routing: the id a broadcast name has in the key table now (0 when the
    // table has no number for it), and where a broadcast id goes.
    static int broadcastId(const QString& name);
    // Replaces the key table's answer for names (null: the key table again);
    // routes are built anew on the next broadcast. For tests.
    static void setBroadcastKeyResolver(std::function<QString(const QString&)> resolver);
    // The name whose branch a broadcast of this id runs; empty when none.
    QString broadcastBranchName(int id);
    // The table's names in registration order, the chain's in test order.
    QStringList broadcastTableNames() const;
    static QStringList broadcastChainNames();
    // Registers the handler table again under the key table of now; the
    // window does it once, when it is made.
    void reregisterBroadcastHandlers() { initBroadcastHandlers(); }

private:
    // One branch of the dispatch: its handler and the name it is registered
    // or tested under.
    struct BroadcastBranch
    {
        BroadcastHandler handler = nullptr;
        QString name;
    };
    // Calls visit for every name of the chain, in test order.
    static void forEachChainEntry(const std::function<void(const char* name, BroadcastHandler handler)>& visit);
    void buildBroadcastBranches();
    void addBroadcastHandler(const QString& name, BroadcastHandler handler);
    void enterRoomBroadcast(RProtoMsgPtr msg);
    void speakSwitchBroadcast(RProtoMsgPtr msg);
    void controlMicBroadcast(RProtoMsgPtr msg);
    void totalTyrantBroadcast(RProtoMsgPtr msg);
    void leaveRoomBroadcast(RProtoMsgPtr msg);
    void liveScreenBroadcast(RProtoMsgPtr msg);
    void talentTimeBroadcast(RProtoMsgPtr msg);
    void roomActionBroadcast(RProtoMsgPtr msg);
    void updateJobIdBroadcast(RProtoMsgPtr msg);
    void hongBaoRainStartBroadcast(RProtoMsgPtr msg);
    void hongBaoRainOpenResultBroadcast(RProtoMsgPtr msg);
    void animationBroadcast(RProtoMsgPtr msg);
    void bannerTipBroadcast(RProtoMsgPtr msg);
    void roomRedPacketInfoBroadcast(RProtoMsgPtr msg);
    void roomRedPacketRainInfoBroadcast(RProtoMsgPtr msg);

    // The signed-in user's latest entry handled: the live manager relays the
    // very message the room's feed brings, which is shown only once.
    QWeakPointer<RProtoBufMessage> m_ownEntry;
    // Table names by id (the last registered of an id), and every branch by
    // id, built from the table and the chain for one state of the key table.
    QMap<int, QString> m_broadcastHandlerNames;
    QStringList m_broadcastTableNames;
    QHash<int, BroadcastBranch> m_broadcastBranches;
    qint64 m_broadcastKeyState = -1;
    // ==== RLivePanelHeader*.cpp: activity pages and animations, the anchor
    // header and its popups, pranks ====
public slots:
    void sltOpenActivityWeb(QString url);
    // The fans club popup with up to 100 entries.
    void sltFansShow();
    void sltShowGuradsPay();
    // The room's potential-user window on today's list, centred on the room.
    void sltOpenPotentialUserListWidget();

public:
    // True while the activity page is shown modal over the room.
    bool isModalDialogOpen() const { return m_modalDialogOpen; }
    // The page laid over the room; null before the first one.
    rActivityWeb* activityWeb() const { return m_activityWeb.data(); }
    // An activity animation of the image server's folder: the name is one
    // percent-encoded segment of the address, played once at full scale.
    static FlashQueueItem activityAnimationItem(const QString& folder, const QString& fileName);

    // The header without an anchor: no title, id, pictures or follow button,
    // the member labels hidden and today's total back at 0.
    void checkConcernState();
    void showMemberLabels();
    void hideBanTips();

private:
    void wireActivityPages();
    void wireHeaderPopups();
    // The fans club popup of the live anchor below its label; a hover also
    // places the floating widgets again.
    void showFansPopup(int limit, bool hover);
    bool m_modalDialogOpen = false;
    // ==== window: satellites kept in step with the window, skin, cover
    // choice, and the reactions connected at construction ====
public:
    // Applies the current skin (public configuration item 535) to the three
    // skin pictures around the window.
    void updateSkin();
    // Lets the user pick a cover picture for the open-live chooser, checks it
    // and shows it; the live manager uploads it when the live opens.
    void chooseLiveCover();
    // Loads the room banner page into the form's large banner view.
    void loadRoomWeb();
    // The address with the domain after its first host label taken from the
    // configured H5 server.
    static QString replaceWithH5Domain(const QString& address);
    // Asks the user for a picture file; empty when cancelled. Replaceable so
    // that the cover choice can run without a native dialog.
    static QString (*s_chooseImageFile)(QWidget* parent);
    // The skin pictures: 0 the frame, 1 the top piece, 2 the bottom piece.
    // They are drawn by the window itself, in a margin it takes around the
    // room for them (none while it is maximised or full screen).
    QLabel* skinPicture(int index) { return &m_skinLabels[index]; }
    // The room (the form and what lies over it) in the window's coordinates:
    // the whole window less the skin's margin.
    QRect roomRect() const { return rect().marginsRemoved(m_skinMargins); }
    // A point of the room, in the window's coordinates.
    QPoint inRoom(int x, int y) const { return QPoint(x + m_skinMargins.left(), y + m_skinMargins.top()); }
    // The window's state as the window manager last reported it (what the
    // window asked for may not be it: a desktop may refuse to minimise).
    Qt::WindowStates reportedWindowState() const { return m_reportedState; }
    // The host's minimise (the title row's button): asked of the window
    // manager, which may refuse it; the window changes nothing until the
    // minimise is reported.
    void askToMinimise();
    // The volume popups of the bottom bar: speaker, microphone, music.
    RSliderWidget* volumeSlider(int index);

    // Chat pages and the floating-widget layout
    // The public-chat page into both chat views; the gift-message page
    // (loadWebPublic) shares its query.
    void loadChatWeb();
    void clearChatWeb();
    void clearGiftChatWeb();
    // The room's pages give back what they hold (their renderer's caches and
    // heap as well as their documents) while the live window is off the
    // screen; they come back, loaded afresh, when it shows again.
    void releaseRoomPages();
    void insertPrivateChatNotice(QString text, QString bubbleUrl);
    // A notice on the public-chat page, with the jump data of the broadcast
    // when one is given.
    void insertSystemBubbleMsg(QString text, QString bubbleUrl, QString bubbleBorder, const RProtoBufMessage* message);
    void insertLevelUpNotice(QString nickName, int newFunLevel);
    void insertNickNameNotice(QString nickName, QString newCharmName, int newCharmLevel);
    // Parts of the layout pass, also run alone.
    void placeSkinWidgets();
    // Whether the skin piece (0 frame, 1 top, 2 bottom) has a picture to draw.
    bool skinPieceHasPicture(int index) const;
    void updateFloatingWidgetPositions();
    void placeNoAnchorLabel();
    void placeVideoCover();
    // Centres a top-level popup over the middle column, dy pixels lower.
    void moveWidgetToCenter(QWidget* widget, int dy);
    // Puts a window the host opens from the chat at the chat's foot.
    void placeAtTheChatsFoot(QWidget* window);

public slots:
    // Messages of the public-chat page and of the room banner page.
    void handleChatWebAction(QString message);
    void sltReceiveFromWebPage(QString msg);

private:
    void initWebPublic();
    void initWebLobby();
    void showGuardsSuggest(const QString& anchorId);

private:
    void wireWindowReactions();
    // The room gift-list page put away while the window is hidden, and shown
    // again when the host is back; the black-list stays above the room.
    void showSatellites();
    void hideSatellites();
    // What the window does when the window manager reports a state: its
    // parts follow what the host sees, never what was asked for.
    void windowStateReported(Qt::WindowStates state);
    // What goes with the window as it leaves the screen (hidden, or
    // minimised as the window manager reports it).
    void putAwayWithTheWindow();
    // The margin the shown skin pieces take around the room.
    QMargins wantedSkinMargins() const;
    // Takes that margin; with keepRoomInPlace the window grows or shrinks
    // around the room, which stays where it is on the screen.
    void applySkinMargins(bool keepRoomInPlace);
    void onEnterSdkRoom();
    void uploadTodayLogs();

public:
    // The log files the problem report sends: the helper's log of today when
    // there is one, then every file of the client's log of today.
    static QStringList todayLogFiles();

private:
    // ==== RLivePanelNotices.cpp, RLivePanelRain.cpp: activity notices and
    // results, opening banners, user states, rains and red packets ====
public slots:
    void initHongBaoSkin(int hongbaoType);
    void updateActivityRainInfo();

public:
    // A notice of a gift broadcast that brings its own template and bubble.
    void insertGiftIconMsg(const SendGiftBroadCast& info);

private:
    // A marker value of an activity notice: text (type 1) or a picture.
    struct ActivityNotifyParam
    {
        int type = 0;
        QString value;
        int imgWidth = 0;
        int imgHeight = 0;
    };
    void activityNotifyBroadcast(RProtoMsgPtr msg);
    void activityAwardNotifyBroadcast(RProtoMsgPtr msg);
    void activityEndResultList(RProtoMsgPtr msg);
    void activityHeadFrameBroadcast(RProtoMsgPtr msg);
    void openLiveBroadcast(RProtoMsgPtr msg);
    void ingotsDealBroadcast(RProtoMsgPtr msg);
    void roomRainInfo(RProtoMsgPtr msg);
    void rainStartBroadcast(RProtoMsgPtr msg);
    void rainAwardBroadcast(RProtoMsgPtr msg);
    void rainPublishBroadcast(RProtoMsgPtr msg);
    void roomCornerRainInfo(RProtoMsgPtr msg);
    void hongBaoRainAwardBroadcast(RProtoMsgPtr msg);
    void roomRedPacketRainResult(RProtoMsgPtr msg);
    void redPacketPublishBroadcast(RProtoMsgPtr msg);
    // Queues a banner on the scrolling banner while there is one.
    void addScrollBanner(const ScrollBannerInfo& banner);
    // A notice with a bubble on the public-chat page, with the jump of the
    // broadcast when one is given.
    void sendActivityBubble(const QString& text, const QString& bubbleUrl, const RProtoMsgPtr& msg);
    // ==== horn shouts and the rocket box ====
signals:
    void sigHornBroadcast(HornInfo info);
    void sigThousandBroadcast(HornInfo info);

public slots:
    // Shows one shout in the horn strip over the room chat, made on first use.
    void sltShowThousandBroadcast(HornInfo info);

public:
    void hornBroadcast(RProtoMsgPtr msg);
    void thousandHornBroadcast(RProtoMsgPtr msg);
    void rocketBoxInfoBroadcast(RProtoMsgPtr msg);
    void openBoxResult(RProtoMsgPtr msg);
    RHornChat* hornChat() const { return m_hornChat.data(); }

    // ==== RLivePanelEntryEffects.cpp, RLivePanelCommon.cpp: room entry
    // effects and the common broadcast ====
public:
    // The wealth level-up banner on the scrolling strip.
    void addFunLevelBanner(QString nickName, QString levelName, int funLevel, QString roomId);
    // A room id without its leading "AU", or else its leading "A".
    static QString trimRoomIdPrefix(const QString& roomId);

private:
    void enterRoomEffect(RProtoMsgPtr msg);
    // Hands the entry record to the car banner and starts the image loads
    // after which the noble entry banner or the stream show plays.
    void showEntryCar(QString carId, stUserEnterInfo& info, bool interactiveCar);
    void enterAwardEffect(RProtoMsgPtr msg);
    void funLevelEnterBanner(RProtoMsgPtr msg);
    void enterRoomChatItem(RProtoMsgPtr msg);
    void commonBroadCast(RProtoMsgPtr msg);

    // ==== RLivePanelGifts.cpp, RLivePanelStamps.cpp: gift, stamp, noble,
    // guard and souvenir-card broadcasts ====
public slots:
    // Gift broadcasts
    void sltSendGiftBroadCast(SendGiftBroadCast gift);
    void sltGiftBroadCast(SendGiftBroadCast gift);

public:
    // Gift broadcasts
    // A gift sent in the room: the whole-server banner (type 0), the line on
    // the gift-message page (type 1) or the moving banner (type 2). A lucky
    // upgrade marks the lucky notice of a banner's gift as the big one.
    void addGiftBanner(const SendGiftBroadCast& gift);
    void insertGiftChatMsg(const SendGiftBroadCast& gift, bool luckyUpgrade = false);
    void makeGiftBannerText(const SendGiftBroadCast& gift);
    void addGiftMoveBanner(const SendGiftBroadCast& gift);
    void insertLuckyBagMsg(const SendGiftBroadCast& gift, bool luckyUpgrade = false);
    // Gifts of the same sender, receiver, gift and group count less than
    // kGiftComboSeconds apart add up; the running total is returned. Entries
    // whose last gift lies outside that window are dropped on every count.
    int countGiftCombo(const SendGiftBroadCast& gift);
    static constexpr qint64 kGiftComboSeconds = 6;
    int giftComboEntries() const { return m_giftComboMap.size(); }
    // The clock of the gift combos, in seconds since the epoch; tests set their own.
    void setGiftComboClock(std::function<qint64()> nowSeconds);
    // Queues the gift's own animation (animated kinds only).
    void addGiftFlash(QString giftId);
    void showRoomShowGiftList(bool force);
    void placeRoomShowGiftList();
    void insertLoveCardBubbleMsg(QString text, bool loveCard);
    // The ambience-gift banner over the middle area; the live manager hands
    // its broadcast here.
    Q_INVOKABLE void showPublicGiftEffect(RProtoMsgPtr msg);
    RAmbienceGiftEffectWidget* ambienceGiftEffect() const;
    // Stamp, noble, guard and souvenir-card broadcasts
    // The overlay of the latest new-style stamp; null before the first one.
    rBarrageHeadIcon* barrageHeadIcon() const { return m_barrageHeadIcon; }
    // Gift effects: a love-confession gift queues the love-letter card (true);
    // any other gift queues nothing and answers whether its own animation is
    // left out. playGiftEffect picks the card, a gift box's gifts or the
    // gift's own animation for a gift sent in this room.
    bool playLoveConfessionEffect(const SendGiftBroadCast& gift);
    void playGiftEffect(const SendGiftBroadCast& gift);

private:
    // Gift broadcasts
    void giftNamingBroadcast(RProtoMsgPtr msg);
    struct GiftCombo
    {
        QString key;
        qint64 lastTime = 0; // seconds since the epoch
        int count = 0;
    };
    // Stamp, noble, guard and souvenir-card broadcasts
    void nobleBroadcastResult(RProtoMsgPtr msg);
    void userGuardBroadcast(RProtoMsgPtr msg);
    void stampBroadcast(RProtoMsgPtr msg);
    void stampNewBroadcast(RProtoMsgPtr msg);
    void souvenirCardInfo(RProtoMsgPtr msg);

    // ==== RLivePanelPkBroadcasts.cpp, RLivePanelVotes.cpp: PK fight and
    // invitation broadcasts, the PK widgets they drive, room votes ====
public slots:
    // PK and vote broadcasts
    void sltOpenPkAcceptorWidget(pkAcceptInfo info);
    void sltPKResultStopForPunishment();

public:
    // PK and vote broadcasts
    // Restores the PK display from the live manager's fight record.
    void applyFightState();
    // A plain system line on the public-chat page.
    void insertSystemText(QString text);
    // The PK length of an invitation: "1分钟30秒", "5分钟", "45秒"; "0秒" for none.
    static QString pkLengthText(int duration);
    // Heartbeats of a running PK seen by this process (never reset).
    static int s_pkHeartbeatCount;
    RpkScheduleWidget* pkSchedule() const { return m_pkSchedule.data(); }
    RPKActionBar* pkActionBar() const { return m_pkActionBar.data(); }
    RpkTopThreeTyrant* pkTopThree() const { return m_pkTopThree.data(); }
    RPkRepeatWin* pkRepeatWin() const { return m_pkRepeatWin.data(); }
    RpkResultIconWidget* pkResultIcon(int side) const { return m_pkResultIcon[side]; }
    RPKKillRemind* pkKillRemind() const { return m_pkKillRemind.data(); }
    RPKKillInfo* pkKillInfo() const { return m_pkKillInfo.data(); }
    RPKKillResult* pkKillResult() const { return m_pkKillResult.data(); }
    RPkTime* pkTime() const { return m_pkTime.data(); }
    RRandomMatching* randomMatching() const { return m_randomMatching.data(); }
    RWaitpkResponse* waitPkResponse() const { return m_waitPkResponse.data(); }
    RpkAcceptorThumbnailWidget* pkAcceptorThumb() const { return m_pkAcceptorThumbnail.data(); }
    RpkAcceptorWidget* pkAcceptor() const { return m_pkAcceptor.data(); }
    RMysteryInvitedWidget* mysteryInvited() const { return m_mysteryInvited.data(); }
    rFlashManager* pkFlashLayer(int index) const { return m_pkFlash[index]; }
    rVoteResult* voteResult() const { return m_voteResult.data(); }
    int pkResult() const { return m_pkResult; }
    QString pkLastInviteeId() const { return m_pkLastInviteeId; }
    bool isPkVideoShown() const { return m_pkVideoShown; }
    RAboutWarPK* aboutWarPk() const { return m_aboutWarPk.data(); }

private:
    // PK and vote broadcasts
    void createPkWidgets();
    void locatePkWidgets();
    // Shows again the invitee's answer windows whose countdown still runs
    // (kept hidden while the window was minimised or hidden).
    void reshowPendingPkInvitations();
    void closePkStartCountdown();
    void emitPkCloseSignals();
    void showPkResult(int result, const QList<stFightUserInfo>& contributors, int total);
    QDateTime pkNow() const;
    void inviteActionBroadcast(RProtoMsgPtr msg);
    void fightRandomFailBroadcast(RProtoMsgPtr msg);
    void fightSpecialBroadcast(RProtoMsgPtr msg);
    void fightRankInfo(RProtoMsgPtr msg);
    void fightWinInfoBroadcast(RProtoMsgPtr msg);
    void fleeFightBroadcast(RProtoMsgPtr msg);
    void fightHeartBeatBroadcast(RProtoMsgPtr msg);
    void pkPropUseBroadcast(RProtoMsgPtr msg);
    void roomVoteBroadcast(RProtoMsgPtr msg);
    void joinVoteTicketBroadcast(RProtoMsgPtr msg);
    QString m_pkLastInviteeId; // the invitee of the last invitation broadcast

    // ==== RLivePanelSeasonal.cpp: seasonal, certificate, lucky-dragon and
    // star-level broadcasts, and the activity widgets they fill ====
public:
    // Creates the lucky-dragon banners, result window and button, each only
    // when missing, hidden at their places.
    void initDragonButton();
    // Creates the love-confession entry when missing, hidden.
    void initLoveConfessionWidget();
    rDragonTitle* dragonTitle() const { return m_dragonTitle1; }
    rDragonTitle* dragonTopOne() const { return m_dragonTitle2; }
    rDragonOver* dragonOver() const { return m_dragonOver; }
    rDragonButton* dragonButton() const { return m_dragonButton; }
    RLoveConfessionWidget* loveConfessionWidget() const { return m_loveConfession; }
    rStarLevelUpWidget* starLevelUpWidget() const { return m_starLevelUp.data(); }
    rLoveBox* countdownLoveBox() const { return m_loveBox2; }
    rFlashManager* flashManager() const { return m_topFlashManager; }
    // Rain results and gala box popups
    rLoveBox* luckyBagBox() const { return m_loveBox1; }
    rAnnualBoxAward* annualBoxAward() const { return m_annualBoxAward.data(); }
    rAnnualBoxResult* annualBoxResult() const { return m_annualBoxResult.data(); }

private:
    void certificateDynamicBroadCast(RProtoMsgPtr msg);
    void newCountDownTipsBroadcast(RProtoMsgPtr msg);
    void valentinePublic(RProtoMsgPtr msg);
    void loveMessageInfo(RProtoMsgPtr msg);
    void dragonResultBroadcast(RProtoMsgPtr msg);
    void dragonTempleJoinBroadcast(RProtoMsgPtr msg);
    void dragonTempleRankBroadcast(RProtoMsgPtr msg);
    void dragonRankTopOneBroadcast(RProtoMsgPtr msg);
    void openStarLevelUpWidget(RProtoMsgPtr msg);

    // ==== RLivePanelRedPackets.cpp: the red-packet box's grab dialogs and
    // the red-packet result popups ====
public slots:
    // Opens the grab dialog of the configured skin for the red packet.
    void openBonusCheckWidget(QString redPacketId);

public:
    // The red-packet skin of the public configuration (1 or 2; else 0 or
    // whatever it holds, which opens no dialog).
    static int redPacketSkin();
    rBonusBox* bonusBox() { return &m_bonusBox; }
    rBonusCheckWidget* bonusCheck() const { return m_bonusCheck.data(); }
    rBonusCheckWidgetTigger* bonusCheckTigger() const { return m_bonusCheckTigger.data(); }
    rBonusResult* bonusResult() const { return m_bonusResult.data(); }
    rBonusResultTigger* bonusResultTigger() const { return m_bonusResultTigger.data(); }

private:
    void redPacketNoticeBroadcast(RProtoMsgPtr msg);

    // ==== members, in declaration order ====
private:
    // From the host's leave until the room is left: what the room still
    // sends is dropped and no effect of it starts.
    bool m_leavingRoom = false;
    // Counts the stays in a room (one more at each leave).
    quint64 m_roomStay = 0;
    // Counts the entries into other rooms and halls (one more as each begins).
    quint64 m_roomEntries = 0;
    bool m_pkVideoShown = false;
    VideoRender* m_mainVideo = nullptr;
    VideoRender m_secondVideo;
    RCameraLoadingWidget m_secondCameraLoading;
    RCameraLoadingWidget m_mainCameraLoading;
    QLabel m_noAnchorBackground;
    WidgetFlash m_pkWarnFlashMain;
    WidgetFlash m_pkWarnFlashSub;
    int m_pkWarnState = 0;
    int m_pkWarnFlashWidth = 0;
    ROpenLiveOptions m_openLiveOptions;
    QPushButton m_closeLiveButton;
    QPushButton* m_openLiveButton = nullptr;
    QLineEdit* m_liveTitleEdit = nullptr;
    QLabel* m_liveLogoLabel = nullptr;
    QComboBox* m_cameraCombo = nullptr;
    // The camera the anchor picked last; the next live offers it again.
    QString m_chosenCameraId;
    QRadioButton* m_independModeRadio = nullptr;
    QRadioButton* m_unionModeRadio = nullptr;
    QRadioButton* m_beautyLiveRadio = nullptr;
    QRadioButton* m_gameLiveRadio = nullptr;
    QCheckBox* m_orientationCheck = nullptr;
    RUnionLivePanel m_unionLivePanel;
    RHosterLivePanel m_hosterLivePanel;
    QPushButton* m_openUnionLiveButton = nullptr;
    QPushButton* m_backToLiveOptionButton = nullptr;
    QPushButton* m_hosterGoBackButton = nullptr;
    QPushButton* m_hosterJoinRoomButton = nullptr;
    ROverLiveTotalInfo m_overLiveTotalInfo;
    RLiveNotifyBar m_liveNotifyBar;
    QVBoxLayout* m_micListLayout = nullptr;
    QVector<RMicListItem*> m_micListRows;
    QVBoxLayout* m_micList2ndLayout = nullptr;
    QVector<RMicListItem*> m_micList2ndRows;
    RConnMicUserAvatars m_connMicAvatars;
    RTalkToPrivateDelegate m_talkToDelegate;
    rNewPrank m_newPrank;
    QSharedPointer<RLiveAddAnchor> m_liveAddAnchor;
    RocketBoxWidget m_rocketBox;
    rPKGuardTips m_pkGuardTips;
    rRedEnveLopeBox m_redEnvelopeBox;
    rLoveBox* m_loveBox1 = nullptr;
    rLoveBox* m_loveBox2 = nullptr;
    rLiveGradeButton m_liveGradeButton;
    rUnionLiveGrade m_unionLiveGrade;
    QSharedPointer<rUnionGradeIntroduce> m_unionGradeIntroduce;
    QSharedPointer<RRoomOptionPanel> m_roomOptionPanel;
    QSharedPointer<RHostSetVC> m_hostSetVC;
    QSharedPointer<RNewPrankMenuWidget> m_prankMenu;
    NobilityBubble m_nobilityBubble;
    QSharedPointer<RBlacklistWidget> m_blacklist;
    QSharedPointer<RAboutWarPK> m_aboutWarPk;
    QMyButton m_guardsButton;
    RGuardsWidget m_guardsWidget;
    RGuardsHelp m_guardsHelp;
    RGuardsSuggest m_guardsSuggest;
    QMyButton m_tyrantButton;
    RTyrantList m_tyrantList;
    QMyButton m_nobilityButton;
    RNobilityList m_nobilityList;
    NoblePayment m_noblePayment;
    RPkLevelInfoWidget m_pkLevelInfo;
    RPotentialUserListWidget m_potentialUserList;
    QSharedPointer<RRandomMatching> m_randomMatching;
    QSharedPointer<RWaitpkResponse> m_waitPkResponse;
    QSharedPointer<RpkAcceptorThumbnailWidget> m_pkAcceptorThumbnail;
    QSharedPointer<RpkAcceptorWidget> m_pkAcceptor;
    QSharedPointer<RMysteryInvitedWidget> m_mysteryInvited;
    RSliderWidget m_soundSlider;
    RSliderWidget m_micSlider;
    RSliderWidget m_bgmSlider;
    QSharedPointer<RpkScheduleWidget> m_pkSchedule;
    QSharedPointer<RPKActionBar> m_pkActionBar;
    QSharedPointer<RPkTime> m_pkTime;
    QSharedPointer<RPKKillResult> m_pkKillResult;
    QSharedPointer<RpkTopThreeTyrant> m_pkTopThree;
    QSharedPointer<RPkRepeatWin> m_pkRepeatWin;
    RpkResultIconWidget* m_pkResultIcon[2] = {};
    QSharedPointer<RPKKillRemind> m_pkKillRemind;
    QSharedPointer<RPKKillInfo> m_pkKillInfo;
    rFlashManager* m_pkFlash[4] = {};
    rFlashManager* m_midFlashManager = nullptr;
    RConnectMicBroadCast m_connectMicBroadcast;
    QSharedPointer<RConnectMicResult> m_connectMicResult;
    VideoConnetMicFailWidget m_connectMicFail;
    RRoomPassword m_roomPassword1;
    RRoomPassword m_roomPassword2;
    RDisMicDialog m_disMicDialog;
    rRedEnvelopeExplain m_redEnvelopeExplain;
    rBanTips m_banTips;
    rBonusBox m_bonusBox;
    QSharedPointer<rSendBonusWidget> m_sendBonusWidget;
    QSharedPointer<rBonusCheckWidget> m_bonusCheck;
    QSharedPointer<rBonusCheckWidgetTigger> m_bonusCheckTigger;
    QSharedPointer<rBonusResult> m_bonusResult;
    QSharedPointer<rBonusResultTigger> m_bonusResultTigger;
    rAnnualBox m_annualBox;
    rAnnualBoxList m_annualBoxList;
    QSharedPointer<rAnnualBoxResult> m_annualBoxResult;
    QSharedPointer<QWidget> m_broadcastPopup3;
    QMap<int, BroadcastHandler> m_broadcastHandlers;
    QMutex m_remoteVideoMutex;
    // Lets frames of the media thread reach the window only while it lives.
    QSharedPointer<RFrameGate> m_frameGate;
    rFlashManager* m_topFlashManager = nullptr;
    RScrollAnimation* m_scrollAnimation = nullptr;
    RMoveAnimation* m_moveAnimation = nullptr;
    RStateRadioMessage* m_stateRadio = nullptr;
    RTalentBroadCast* m_talentBroadcast = nullptr;
    QLabel* m_titleLabel1 = nullptr;
    WidgetFlash* m_effectFlash = nullptr;
    QLabel* m_titleLabel2 = nullptr;
    QTimer m_popupHideTimer;
    QString m_pkPeerText1;
    QString m_pkPeerText2;
    bool m_pkPeerPending = true;
    QSharedPointer<QObject> m_fightData;
    int m_fightState = -1;
    int m_pkStopForPunishment = 0;
    QString m_pkInviteText;
    QTimer m_welcomeTimer;
    int m_avatarFrameKind = 0;
    bool m_stateFlags[3] = {};
    bool m_openSendGiftRequested = false;
    int m_savedSoundVolume = 0;
    int m_savedMicVolume = 0;
    int m_savedBgmVolume = 0;
    // Where the window stood when it was last hidden: it comes back there, not
    // wherever the window manager would place a new window.
    std::optional<QPoint> m_placeWhenHidden;
    bool m_micClosedByRoom = false;
    QString m_shownUserId;
    QTimer m_bannerTimer;
    QLabel m_skinLabels[3];
    QMargins m_skinMargins;
    bool m_skinMarginsReady = false;
    Qt::WindowStates m_reportedState = Qt::WindowNoState;
    // Hears the native window's state changes as the window manager reports them.
    QScopedPointer<QObject> m_reportedStateWatch;
    RRPlayer m_player;
    QString m_entryAnchorId; // the current room identity, written together
    QString m_entryRoomId;
    QString m_entryUnionId;
    QLabel m_noAnchorLabel;
    QLabel labelUnionBlackboard;
    QLabel m_cameraBadge;
    QPushButton m_followButton;
    QSharedPointer<RHornChat> m_hornChat;
    QSharedPointer<rActivityWeb> m_activityWeb;
    QObjectCleanupHandler m_cleanup;
    rToastWidget m_toast;
    bool m_pkAcceptorPending = false;
    QMap<QString, QWidget*> m_panelMap;
    QSharedPointer<rVoteResult> m_voteResult;
    rDragonButton* m_dragonButton = nullptr;
    rDragonOver* m_dragonOver = nullptr;
    rDragonTitle* m_dragonTitle1 = nullptr;
    rDragonTitle* m_dragonTitle2 = nullptr;
    QSharedPointer<rStarLevelUpWidget> m_starLevelUp;
    QMyButton m_fansButton;
    rFansShow m_fansShow;
    rPrankVoiceUserList* m_prankVoiceUserList = nullptr;
    rPrankHeadIcon* m_prankHeadIconAnchor = nullptr;
    rPrankHeadIcon* m_prankHeadIconGuest = nullptr;
    rPrankHeadIcon* m_prankHeadIconHost = nullptr;
    QString m_prankSoundRoomId;
    QString m_prankSoundListRoomId;
    rBarrageHeadIcon* m_barrageHeadIcon = nullptr;
    RLoveConfessionWidget* m_loveConfession = nullptr;
    rLoveBoxPlayer* m_loveBoxPlayer = nullptr;
    QList<QString> m_giftBoxQueue;
    QPointer<RAmbienceGiftEffectWidget> m_ambienceEffect;
    QPointer<RBroadcastToPublic> m_broadcastToPublic;
    QPointer<RRoomShowGiftList> m_roomShowGiftList;
    // Gift broadcasts
    QMap<QString, GiftCombo> m_giftComboMap;
    std::function<qint64()> m_giftClock;

    // ==== RLivePanelNoble.cpp: the noble centre at a level ====
    // Noble centre
    void initNobleConnections();
    // Rain results and gala box popups
    void luckyBagDoubleTipsBroadcast(RProtoMsgPtr msg);
    void roomRedPacketRainResultNotice(RProtoMsgPtr msg);
    QSharedPointer<rAnnualBoxAward> m_annualBoxAward;
};
