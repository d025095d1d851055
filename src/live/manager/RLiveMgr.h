#pragma once

#include "live/manager/LiveMgrTypes.h"
#include "live/manager/PKLevelInfo.h"
#include "live/manager/SendGiftBroadCast.h"
#include "live/manager/stEnterRoom.h"
#include "live/panel/ActivityInfo.h"
#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RRServerResponse.h"
#include "room/vote/stVotingInfo.h"
#include "rutility/IniSettings.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>
#include <QtPromise>

class QMenu;
class QSystemTrayIcon;
class QWidget;
class RImMsg;
class RAsynLabelManager;
class RAnchorModel;
class RBlackListModel;
class RFansModel;
class RFriAnchorListModel;
class RFriendFansListModel;
class RMessageModel;
class RPotentialUserModel;
class RPotentialUserModeNew;
class RSearchUserInfoModel;
class RTyrantRankModel;
class RUnionGradeModel;
class RedEnvelopeRainDataModel;
class VoteRecordDataModel;
class rUserListModel;

// The anchor's live session: which room the client is in and in what role,
// the corrected server clock, the per-user settings files, the list models the
// windows show, room entry and exit (server room, RTC channel and IM group),
// and the room's broadcasts turned into typed signals. One per process.
class RLiveMgr : public QObject
{
    Q_OBJECT

public:
    static RLiveMgr* getInstance();
    ~RLiveMgr() override;

    // --- clock and small services ---
    // The local clock corrected by the server time of the last heartbeat.
    qint64 getServerTimeMs() const;
    qint64 getServerTime() const;
    QString getMixPushUrl() const { return m_mixPushUrl; }
    void setMixPushUrl(const QString& url);
    // The client-type code a room entry sends as "pcType".
    int getVideoParamLevel(bool force, bool forceWhenInRoom) const;
    void updateTrayTip();
    QString trayTip() const;
    bool centerOnLivePanel(QWidget* widget, int yOffset);
    // Moves the widget so that its centre lies on the live panel's centre.
    void centerOnMainWidget(QWidget* widget);
    // The exit step: IM logout and release of the RTC engine.
    QtPromise::QPromise<void> shutdownLive();
    RAsynLabelManager* asynLabelManager() const { return m_asynLabelManager; }

    // --- models ---
    rUserListModel* getRoomUserListModel() { return m_roomUserListModel; }
    rUserListModel* getRoomUserListModel2() { return m_roomUserListModel2; }
    RAnchorModel* getAnchorModel() { return m_anchorModel; }
    RFansModel* getFansModel() { return m_fansModel; }
    RFansModel* getFansModel2() { return m_fansModel2; }
    RUnionGradeModel* getUnionGradeModel() { return m_unionGradeModel; }
    RBlackListModel* getBlackListModel() { return m_blackListModel; }
    RFriAnchorListModel* getFriAnchorListModel() { return m_friAnchorListModel; }
    RTyrantRankModel* getTyrantRankModel() { return m_tyrantRankModel; }
    RMessageModel* getMessageModel1() { return m_messageModels[0]; }
    RMessageModel* getMessageModel2() { return m_messageModels[1]; }
    RMessageModel* getMessageModel3() { return m_messageModels[2]; }
    RMessageModel* getMessageModel4() { return m_messageModels[3]; }
    RMessageModel* getMessageModel5() { return m_messageModels[4]; }
    RPotentialUserModel* getPotentialUserModel() { return m_potentialUserModel; }
    RPotentialUserModeNew* getPotentialUserModelNew() { return m_potentialUserModelNew; }
    RFriendFansListModel* getFriendFansListModel() { return m_friendFansListModel; }
    VoteRecordDataModel* getVoteRecordModel() { return m_voteRecordModel; }
    RedEnvelopeRainDataModel* getRedEnvelopeRainModel() { return m_rainModel; }
    RedEnvelopeRainDataModel* getRedEnvelopeRainModelAlt() { return m_rainModelAlt; }
    RSearchUserInfoModel* getSearchUserModel() { return m_searchUserModel; }
    RSearchUserInfoModel* getSearchAnchorModel() { return m_searchAnchorModel; }
    rUserListModel* getStrangerListModel() { return m_strangerListModel; }
    rUserListModel* getFriendListModel() { return m_friendListModel; }
    rUserListModel* getCloseFriendListModel() { return m_closeFriendListModel; }

    // --- room entry and membership ---
    QtPromise::QPromise<void> initImAndRtc();
    QtPromise::QPromise<void> initIm(const QString& userId, const QString& imSign);
    QtPromise::QPromise<void> _joinAgoraSdkRoom(const QString& channelName, const QString& groupId);
    QtPromise::QPromise<void> _exitAgoraSdkRoom(const QString& groupId);
    QtPromise::QPromise<stEnterRoom> _tryEnterLive(const QString& roomId, int pcType, const QString& password);
    QtPromise::QPromise<stEnterRoom> enterLive(const QString& roomId, const QString& channelId);
    QtPromise::QPromise<void> enterRoom(const QString& roomId, const QString& channelId);
    QtPromise::QPromise<void> leaveRoom();
    QtPromise::QPromise<RRServerResponse> sendRoomLeave(const QString& roomId);
    QtPromise::QPromise<void> switchSdkRole(int role);
    static int toSdkRoomNumber(const QString& roomId);
    static QString toLpRoomId(const QString& id) { return QStringLiteral("LP") + id; }
    void connectPkRoom(const QString& roomId);
    static QtPromise::QPromise<RRServerResponse> checkPwd(const QString& roomId, const QString& password);
    static QtPromise::QPromise<RRServerResponse> getRoomBase(const QString& roomId);
    static QtPromise::QPromise<RRServerResponse> getRoomState(const QString& roomId);
    static QtPromise::QPromise<RRServerResponse> getLiveRoomStatusInfo(const QString& roomId);
    static QtPromise::QPromise<RRServerResponse> requestLiveRoomMicList(const QString& roomId);
    QtPromise::QPromise<void> refreshRoomMembers(const QString& roomId);
    void getLiveRoomData();
    void getLiveRoomLiveList(bool refreshAnchor);
    QtPromise::QPromise<void> getLiveRoomLiveListPromise(const QString& roomId);
    QtPromise::QPromise<QString> getLiveRoomLiveUserId(const QString& roomId, const QString& channelId);
    void getLiveRoomMicList();
    QtPromise::QPromise<bool> getDailyEnterRoomInfo(const QString& userId, const QString& roomId);
    // The live anchor's user id: in live mode 1 the room anchor while in a
    // room, else the own id; in live mode 2 the on-air anchor; else empty.
    QString getLiveAnchorId() const;
    // The room's current anchors; in live mode 2 the on-air anchors followed
    // by the on-air anchor, without duplicates.
    QStringList getLiveAnchorIds() const;
    QString getLiveAnchorIdAndSelf(bool* isSelf) const;
    static bool isRoomManager();

    // How long leaveRoom waits for the leave reply (shortened by tests).
    static int s_leaveTimeoutMs;

    // --- room and session state ---
    QString m_roomTitle;
    QString m_roomLogoUrl;
    QString m_roomId;
    QString m_unionId;
    QString m_roomPassword;
    bool m_isWhiteHorse = false;
    QString m_coverPath;
    bool m_coverChanged = false;
    qint64 m_overLiveDiamondTotal = 0;
    int m_overLiveNewFriendCount = 0;
    QTime m_liveDuration = QTime(0, 0, 0);
    bool m_isEnteringRoom = false;
    bool m_isLiving = false;
    QVector<stChannelDetail> m_channelList;
    QStringList m_liveAnchorIds;
    QString m_liveAnchorId; // the on-air anchor
    QStringList m_applyLiveAnchorIds;
    int m_liveTime = 0;
    int m_anchorLiveTime = 0;
    QString m_micAdminId;
    QString m_controlMicId;
    int m_talentTime = 0;
    int m_roomMode = -1;
    int m_liveMode = 0; // 0 no room, 1 own room, 2 joined (channel) room
    int m_liveRole = 0; // 0 none, 1 own room, 2 joined, 3 on the live list, 4 on air
    bool m_isInRoom = false;
    QString m_roomAnchorId;
    int m_connectMicType = 0;
    bool m_noAnchorShown = false;
    stFansGroupInfo m_fansGroupInfo;
    stFansGroupInfo m_ownFansGroupInfo;
    QStringList m_enteredUserIds;
    QStringList m_welcomeWords;
    QString m_connectMicUserId;
    int m_connectMicPosition = 0;
    int m_loginRole = 2; // 2 anchor, 1 host
    bool m_publicChatLocked = false;
    QString m_topContributorId;
    QString m_fansGroupName;
    IniSettings m_settings;
    IniSettings m_tempSettings;
    QDateTime m_fightEndTime;
    stVotingInfo m_votingInfo;
    bool m_isConnectMicVideo = false;
    QString m_tickToken;
    int m_liveType = 0; // 0 while no live session runs
    QStringList m_blackFriendIds;
    QWidget* m_mainPanel = nullptr;
    QWidget* m_livePanel = nullptr;
    QMutex m_entryMutex;
    double m_longitude = 0;
    double m_latitude = 0;
    bool m_nameAndLogoLoaded = true;
    QString m_location;
    PKLevelInfo m_pkLevelInfo;
    QSharedPointer<QElapsedTimer> m_liveStopwatch;
    QVector<stMicApplyInfo> m_micApplyList;
    bool m_canUpdateFriendList = true;
    bool m_canUpdateCloseFriendList = true;
    bool m_canUpdateStrangerList = true;
    QString m_enteringRoomId;
    QMap<QString, QJsonObject> m_giftNamingInfos;

    // The account-security requests: an SMS code and binding a phone number.
    QtPromise::QPromise<void> sendGetMsgCode(const QString& phoneNumber, int msgType);
    QtPromise::QPromise<void> bindMobile(const QString& mobile, const QString& msgCode);
    QMenu* trayMenu() const { return m_trayMenu; }

    // ==== room entry, exit, data and members (ROOM) ====

    // ==== mic list, mic settings and room actions (MIC) ====
    // The room's connect-mic list, as the last mic-list reply gave it: the
    // connected rows first. Filled by getLiveRoomMicList.
    QVector<stMicInfo>* getMicApplyList() { return &m_micApplyList; }
    // The mic-order time of a room, stored in its cached room record.
    static QtPromise::QPromise<void> getLiveMicTime(const QString& roomId);
    // Whether the room's connect-mic is open.
    static QtPromise::QPromise<bool> getLiveRoomIsOpenMic(QString roomId);

    // One "RoomCmd.action": the action code, its target (not sent when empty)
    // and its int argument (for the connect-mic codes the connect-mic type).
    QtPromise::QPromise<RRServerResponse> roomAction(
        const QString& roomId, const QString& targetId, int position, int actType);
    // The connect-mic queue; outcomes come as signals and mic-list refreshes.
    void acceptMic(QString userId, int position);
    void applyMic(QString userId, int position);
    void confirmApplyMic(QString userId, int position, QString cameraId);
    void refuseMic(QString userId, int position, bool bNotify);
    void inviteMic(QString userId, int position);
    void disconnectMic(QString userId, int position, bool bSkipMicListRefresh, bool bNotify);
    void connectMicRoomAction(QString userId, int position, bool bInvite);
    QtPromise::QPromise<void> closeUserMic(QString userId, int position);
    QtPromise::QPromise<void> openUserMic(QString userId, int position);
    void doubleMicTime(QString userId, int position);
    // Mutes (60) or unmutes a user's chat in the given room.
    void userRoomAction(QString userId, const QString& roomId, bool bMute);
    // The anchors on air of a channel room and the carousel queue before it.
    void hugUpMic(QString userId, int position);
    void hugDownMic(QString userId, int position);
    QtPromise::QPromise<void> requestHugDown(QString roomId);
    void agreeHugUp();
    void refuseHugUp();
    QtPromise::QPromise<void> joinCarouselList(QString roomId);
    QtPromise::QPromise<void> addAnchorToCarousel(QString userId);
    void leaveCarouselList(QString userId, int position);
    QtPromise::QPromise<void> removeFromCarouselList(QString roomId);
    void agreeEnterMicQueue(QString userId, int position);
    void refuseEnterMicQueue(QString userId, int position);
    void doubleLiveTime(QString userId, int position);
    // The host leaves (0) or takes (1) its own mic; the host's mic control.
    void roomAction30Pos0();
    void roomAction30Pos1();
    void roomAction31(bool bControl);
    // Channel and connect-mic settings: the caller checks the reply itself.
    QtPromise::QPromise<RRServerResponse> roomAction10(const QString& roomId, bool value);
    QtPromise::QPromise<RRServerResponse> setAudienceMicTime(const QString& roomId, int value);
    void roomAction29(const QString& roomId, bool value);
    QtPromise::QPromise<RRServerResponse> roomAction32(const QString& roomId, int value);
    QtPromise::QPromise<RRServerResponse> roomAction34(QString roomId, bool value);
    QtPromise::QPromise<RRServerResponse> talentShowAction(const QString& roomId, int value);
    // "RoomResult.RoomActionBroadcast": the same codes as seen by every member.
    void onRoomActionBroadcast(const RProtoMsgPtr& msg);


    // ==== PK fights, live lists, channels and unions (PK) ====

    // ==== friends, strangers, message centre, fans, rankings, potential users (SOCIAL) ====

    // ==== room settings, uploads, chat sending, pranks, votes, rocket box, page parameters (MISC) ====

    // ==== single-broadcast handlers (BROADCAST) ====

public slots:
    void stopLive_Exit();
    void sltHeartBeatStatus(int status, qlonglong serverTime);
    // Starts a new copy of the program and ends this one.
    void sltReStart();

protected slots:
    void sltRecvBroadCast(int protoId, RProtoMsgPtr pbMsg);
    void OnMessage(QSharedPointer<RImMsg> msg);
    void sltParseError();
    void sltInputRoomPassword(QString roomPassword);
    void sltVideoParamUpdate();

signals:
    void sigRecvLiveRoomMsg(QSharedPointer<RImMsg> message);
    void sigRecvFriendMsg(QSharedPointer<RImMsg> message);
    void sigSysMessageRedPoint(QString tabId, QStringList contentList);
    void sigSelectedPrankItem(QJsonObject json, QString content);
    void sigSendOrRecvPrankMenu(QJsonObject json);
    void sigRecvPrivateMsg(QString senderId, QString message, bool bReceive);
    void sigToChangeFriMessagePonit(QString nickName);
    void sigToSendFriText(QString userId);
    void sigBeginPrivateChat(QString userId, bool bOnlyAddModel);
    void sigShowPrivateChatTab(bool);
    void sigUpdataFriList(QString userId, QString newName);
    void sigUpdateAtChat();
    void sigInsertAtChat(QString userId, QString nickName, QString remarkName);
    void sigStartOfficialBroadcast(QString officialContent, int officialPlayCount);
    void sigShowPublicNotify(QString text, QString bubble);
    void sigErrorMessage(QString, bool);
    void sigStartTalentTime(QString nickName, int nickTime);
    void sigForceOffLine(QString);
    void sigForceStopRoom(QString);
    void sigSystemNotify(QString);
    void sigSystemNotifyWithCountdown(QString, int);
    void sigPopupNotify(QString);
    void sigShowToast(QString text);
    void sigSendToastToJs(QString code);
    void sigRoomDisconnect();
    void sigOpenBrowser(QString url, bool ishalf = false, bool isToastVisble = true);
    void sigOpenBrowserSetWidth(QString url, int val_width, bool ishalf = false, bool isToastVisble = true);
    void sigFFPlayVideo(QString url);
    void sigOpenNobleIntroduce(int level = 0, bool pay = false);
    void sigShowNobilityStyle(bool isNobility);
    void sigShowUserInfoEx(QString userId, bool bSelf);
    void sigAddFollow(QString userId, bool status);
    void sigSendGiftBroadCast(SendGiftBroadCast);
    void sigGiftBroadCast(SendGiftBroadCast);
    void sigUpdateIncome(QString userId, QString value);
    void sigUpdateWeekStarTag();
    void sigMallListInfoUpdate();
    void sigRocketBoxInfoUpdate(ActivityInfo);
    void sigOpenRocketBox(bool success, RocketBoxOpenInfo);
    void sigUpdateGiftNamingInfos();
    void sigPrankGiftInvalidTip(QString userName, int count);
    void sigOpenLive();
    void sigGetOverLiveTotalInfoFinished();
    void sigLiveUserInfoUpdated();
    void sigCloseLiveRoom(bool bForce);
    void sigConfirmEnterRoom(QString anchorId, QString roomId, QString unionId, QString nickName);
    void sigEnterRoom(stEnterRoom enterRoom);
    void sigEnterRoomByPanel(stEnterRoom enterRoom);
    void sigEnterRoomByPanelExt(QString anchorId, bool bCheckFightRoom);
    void sigEnterRoomResult(stEnterRoom enterRoom);
    void sigOpenUnionLiveExt(stOpenUnionLive);
    void sigOpenUnionLivePure(stOpenUnionLive);
    void sigHosterJoinRoomExt(stOpenUnionLive);
    void sigHosterJoinRoomPure(stOpenUnionLive);
    void sigOpenLiveWidget();
    void sigShowVlivePanel();
    void sigCloseVlivePanel();
    void sigSelectRoomLiveItem(qint32 type, QString id, QString name, QString parentId);
    void sigTranRecvBroadCast(int protoId, RProtoMsgPtr pbMsg);
    void sigShowLabelNoAnchor(bool bUnion);
    void sigHideLabelNoAnchor();
    void sigShowInfoUI_UpLive();
    void sigHideInfoUI_DownLive();
    void sigGetOriginUnionFinished();
    void sigUpdateUnionGrade(int grade, bool bReset, int receivedMoney, int requireMoney);
    void sigUpdateAnchorMicListItem(QString anchorId, QString roomId, QString unionId);
    void sigMicListUpdated();
    void sigLiveListUpdated();
    void sigAudienceUpMicSuccess(QString userId);
    void sigAudienceDownMicSuccess(QString userId);
    void sigHosterUpMicSuccess(QString userId);
    void sigHosterDownMicSuccess(QString userId);
    void sigMyselfUpLiveSuccess();
    void sigMyselfDownLiveSuccess();
    void sigAudienceOpenMicSuccess(QString userId);
    void sigAudienceCloseMicSuccess(QString userId);
    void sigCloseMicAll();
    void sigApplyUpLive();
    void sigUpLiveFlag();
    void sigLiveRoomControlMic(bool);
    void sigRequestConnectMic(int connType);
    void sigConfirmRequestConnectMic(int connType, QString anchorId, bool bInvite);
    void sigGotoMicListTab();
    void sigConnectMicButton();
    void sigConnectMic();
    void sigNotConnectMic();
    void sigConnectMicSwitchCamera(QString userId, int connType, QString cameraId);
    void sigConnectMicPushStream(QString userid);
    void sigConnectMicStopStream();
    void sigCloseConnectMicBroadCast();
    void sigCloseConnectMicBroadCastFull();
    void sigAskDisconnectMic();
    void sigAskMsgToConnetMic(QString nickName);
    void sigAskMsgToVideoConnetMic();
    void sigShowConnectMicVideo();
    void sigHideConnectMicVideo();
    void sigShowRandomMatchingWidget(int waitFightDuration, bool bFailWait);
    void sigShowWaitResponseWidget(int flag);
    void sigInitializeWaitResponseWidget(
        QString userId, QString userName, QString itemName, QString punishment, QString time, int waitFightDuration);
    void sigChangeWaitResponseWidget(int type);
    void sigUpdatePkIcon(bool bOpen, bool bWriteConf);
    void sigReleasePkIcon();
    void sigSetPanelStatusInStartPk();
    void sigStartPKVideo();
    void sigEndPKVideo();
    void sigControlBanditButton(bool flag);
    void sigRestoreTyrantData();
    void sigClearTyrantData(int flag);
    void sigClosepkAllWidget();
    void sigSetPanelStatusInClosePk();
    void sigShowRandomNoRespondingWidget();
    void sigCloseRandomNoRespondingWidget();
    void sigActivatePKSomeWidget();
    void sigClosePKSomeWidget();
    void sigChangePkLevelInfo(PKLevelInfo info);
    void sigExistPKGuard(bool status);
    void sigOnlineMemberSort(QString roomId);
    void sigFriendListSort();
    void sigCloseFriendListSort();
    void sigStrangerListSort();
    void sigFinishGetCloseFirList();
    void sigFinishGetFirList();
    void sigUpdateSearchResult(int);
    void sigHideSearchResult();
    void sigClearSearchText();
    void sigShowRecoHot(QList<stRecoHot> listRecoHot);
    void sigResetRoomSearch();
    void sigClearSearchAnchorList();
    void sigShowGuardsListWidget();
    void sigShowGuardsPay(int index, QString userId = QString());
    void sigUpdateGuardsNum(int flag);
    void sigExistGuards();
    void sigUpdateFansIcon();
    void sigUpdateFansGroupData();
    void sigShowChannelWidget();
    void sigShowBlackListWidget();
    void sigPrankPanelPushButton();
    void sigNewPrankAction(bool status, QString message = QString());

    // ---- signals: room entry, exit, data and members (ROOM) ----

    // ---- signals: mic list, mic settings and room actions (MIC) ----

    // ---- signals: PK fights, live lists, channels and unions (PK) ----

    // ---- signals: friends, strangers, message centre, fans, rankings, potential users (SOCIAL) ----

    // ---- signals: room settings, uploads, chat sending, pranks, votes, rocket box, page parameters (MISC) ----

    // ---- signals: single-broadcast handlers (BROADCAST) ----

private:
    explicit RLiveMgr(QObject* parent = nullptr);
    friend class RLiveMgrTest;

    void resetLiveSession();
    // The last step of both entries: push address, room id, role and flags.
    void onRoomOpened(const RRServerResponse& pushUrlReply, const QString& roomId);
    void refreshRoomDataAfterEntry(const QString& roomId);
    QtPromise::QPromise<void> waitRtcExit();

    // Broadcast handlers read by the dispatch.
    void onEnterRoomBroadcast(int protoId, const RProtoMsgPtr& msg);
    void onLeaveRoomBroadcast(const RProtoMsgPtr& msg);
    void onGiftBroadcast(const RProtoMsgPtr& msg);
    void onManagerMicBroadcast(const RProtoMsgPtr& msg);
    void onControlMicBroadcast(const RProtoMsgPtr& msg);
    void onRoomModeBroadcast(const RProtoMsgPtr& msg);
    void onChatMsgBroadcast(const RProtoMsgPtr& msg);
    void onFriendStatusBroadcast(const RProtoMsgPtr& msg);
    void onUserOnlineBroadcast(const RProtoMsgPtr& msg);
    void onAnchorFightInfo(const RProtoMsgPtr& msg);
    void onToastBroadcast(const RProtoMsgPtr& msg);
    void onPopupBox(const RProtoMsgPtr& msg);

    RAsynLabelManager* m_asynLabelManager = nullptr;
    rUserListModel* m_roomUserListModel = nullptr;
    RAnchorModel* m_anchorModel = nullptr;
    RFansModel* m_fansModel = nullptr;
    RFansModel* m_fansModel2 = nullptr;
    RUnionGradeModel* m_unionGradeModel = nullptr;
    RBlackListModel* m_blackListModel = nullptr;
    RFriAnchorListModel* m_friAnchorListModel = nullptr;
    RTyrantRankModel* m_tyrantRankModel = nullptr;
    rUserListModel* m_roomUserListModel2 = nullptr;
    RMessageModel* m_messageModels[5] = {};
    RPotentialUserModel* m_potentialUserModel = nullptr;
    RPotentialUserModeNew* m_potentialUserModelNew = nullptr;
    RFriendFansListModel* m_friendFansListModel = nullptr;
    VoteRecordDataModel* m_voteRecordModel = nullptr;
    RedEnvelopeRainDataModel* m_rainModel = nullptr;
    RedEnvelopeRainDataModel* m_rainModelAlt = nullptr;
    RSearchUserInfoModel* m_searchUserModel = nullptr;
    RSearchUserInfoModel* m_searchAnchorModel = nullptr;
    rUserListModel* m_strangerListModel = nullptr;
    rUserListModel* m_friendListModel = nullptr;
    rUserListModel* m_closeFriendListModel = nullptr;

    QMenu* m_trayMenu = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;
    // Broadcast id -> branch of the dispatch, built from the key table and
    // built again when the table is reloaded.
    QHash<int, int> m_broadcastBranches;
    int m_broadcastKeyGeneration = -1;
    void buildBroadcastBranches();

    qint64 m_serverTimeMs = 0;
    qint64 m_localTimeAtSync = 0;
    QString m_mixPushUrl;
};
