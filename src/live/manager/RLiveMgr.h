#pragma once

// The records the live manager's signals and members carry by value; anything
// it only passes by pointer, reference or promise is declared below.
#include "live/manager/SendGiftBroadCast.h"
#include "records/LiveMgrTypes.h"
#include "records/PKLevelInfo.h"
#include "records/stLiveRoomFightData.h"
#include "records/stUnionInfo.h"
#include "room/settings/stEnterRoom.h"
#include "rutility/IniSettings.h"
#include "widgets/ActivityInfo.h"
#include "widgets/stVotingInfo.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class RDynamicCarWidget;
class RDynamicEnterWidget;
class QElapsedTimer;
class QMenu;
class QNetworkReply;
class QSystemTrayIcon;
class QTimer;
class QUrl;
class QWidget;
class ActivityRainDataModel;
class RAnchorModel;
class RAsynLabelManager;
class RBlackListModel;
class RFansModel;
class RFriAnchorListModel;
class RFriendFansListModel;
class RImMsg;
class RMessageModel;
class RPotentialUserModeNew;
class RPotentialUserModel;
class RProtoBufMessage;
class RRoomPassword;
class RSearchUserInfoModel;
class RTyrantRankModel;
class RUnionGradeModel;
class RedEnvelopeRainDataModel;
class VoteRecordDataModel;
class rNewPrankModel;
class rNobleUserListModel;
class rPotentialUserListWidgetNew;
class rTitleBrowser;
class rUserListModel;
class rWeddingStyleWidget;
struct MessageInfo;
struct NewPrankInfo;
struct RRServerResponse;
namespace QtPromise {
template <typename T> class QPromise;
}
namespace VideoMovieUtils {
struct SpriteSheetVo;
}
using RProtoMsgPtr = QSharedPointer<RProtoBufMessage>;

// The anchor's live session: which room the client is in and in what role,
// the corrected server clock, the per-user settings files, the list models the
// windows show, room entry and exit (server room, RTC channel and IM group),
// and the room's broadcasts turned into typed signals. One per process.
//
// The declarations are grouped by the file that implements them, in the order
// RLiveMgr.cpp, the room files, PK and lists, the social files, settings and
// uploads, chat and the smaller room features, pages, and the broadcasts.
class RLiveMgr : public QObject
{
    Q_OBJECT

    // ==== RLiveMgr.cpp: the instance, the corrected clock, the tray, the
    // panels' centring, the list models and the settings files ====
public:
    static RLiveMgr* getInstance();
    ~RLiveMgr() override;
    // The live window shows the text as a toast (sigShowToast), or in a
    // popup box (sigPopupNotify).
    static void showToast(const QString& text);
    static void popupNotify(const QString& text);

    // The local clock corrected by the server time of the last heartbeat.
    qint64 getServerTimeMs() const;
    qint64 getServerTime() const;
    // Who holds the naming right of which gift, by gift id.
    const QMap<QString, GiftNamingInfo>& getGiftNamingInfos() const { return m_giftNamingInfos; }
    QString getMixPushUrl() const { return m_mixPushUrl; }
    void setMixPushUrl(const QString& url);
    // The client-type code a room entry sends as "pcType".
    int getVideoParamLevel(bool force, bool forceWhenInRoom) const;
    void updateTrayTip();
    QString trayTip() const;
    QMenu* trayMenu() const { return m_trayMenu; }
    bool centerOnLivePanel(QWidget* widget, int yOffset);
    // Moves the widget so that its centre lies on the live panel's centre.
    void centerOnMainWidget(QWidget* widget);
    // The exit step: IM logout and release of the RTC engine.
    QtPromise::QPromise<void> shutdownLive();
    RAsynLabelManager* asynLabelManager() const { return m_asynLabelManager; }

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
    ActivityRainDataModel* getActivityRainModel() { return m_activityRainModel; }
    ActivityRainDataModel* getActivityRainModelAlt() { return m_activityRainModelAlt; }
    // The mall goods by goods id, for the mall purchase dialog.
    QMap<QString, MallGoodsInfo>* isNewUserFlag() { return &m_mallGoods; }
    // The purchase of count mall props; no purchase command exists yet, so it
    // sends nothing.
    void buyMallGoods(const QString& giftId, int count);
    RSearchUserInfoModel* getSearchUserModel() { return m_searchUserModel; }
    RSearchUserInfoModel* getSearchAnchorModel() { return m_searchAnchorModel; }
    rUserListModel* getStrangerListModel() { return m_strangerListModel; }
    rUserListModel* getFriendListModel() { return m_friendListModel; }
    rUserListModel* getCloseFriendListModel() { return m_closeFriendListModel; }

    IniSettings m_settings;
    IniSettings m_tempSettings;
    QWidget* m_mainPanel = nullptr;
    QWidget* m_livePanel = nullptr;
    int m_loginRole = 2; // 2 anchor, 1 host

public slots:
    void sltHeartBeatStatus(int status, qlonglong serverTime);
    // Starts a new copy of the program and ends this one.
    void sltReStart();

protected slots:
    void OnMessage(QSharedPointer<RImMsg> msg);
    void sltParseError();
    void sltInputRoomPassword(QString roomPassword);
    void sltVideoParamUpdate();

signals:
    void sigShowToast(QString text);
    void sigUpdateUnionGrade(int grade, bool bReset, int receivedMoney, int requireMoney);

private:
    explicit RLiveMgr(QObject* parent = nullptr);
    friend class RLiveMgrTest;

    // Made by the constructor in this order.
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
    ActivityRainDataModel* m_activityRainModel = nullptr;
    ActivityRainDataModel* m_activityRainModelAlt = nullptr;
    QMap<QString, MallGoodsInfo> m_mallGoods;
    RSearchUserInfoModel* m_searchUserModel = nullptr;
    RSearchUserInfoModel* m_searchAnchorModel = nullptr;
    rUserListModel* m_strangerListModel = nullptr;
    rUserListModel* m_friendListModel = nullptr;
    rUserListModel* m_closeFriendListModel = nullptr;
    QMenu* m_trayMenu = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;

    qint64 m_serverTimeMs = 0;
    qint64 m_localTimeAtSync = 0;
    QString m_mixPushUrl;

    // ==== RLiveMgrRoom.cpp: room entry and exit (the server room, the RTC
    // channel and the IM group), the room's live list and mic list, and the
    // live anchor ====
public:
    QtPromise::QPromise<void> initImAndRtc();
    QtPromise::QPromise<void> initIm(const QString& userId, const QString& imSign);
    QtPromise::QPromise<void> _joinAgoraSdkRoom(const QString& channelName, const QString& groupId);
    QtPromise::QPromise<void> _leaveAgoraSdkRoom(const QString& groupId);
    QtPromise::QPromise<stEnterRoom> _tryEnterLive(const QString& roomId, int pcType, const QString& password);
    QtPromise::QPromise<stEnterRoom> enterLive(const QString& roomId, const QString& unionId);
    QtPromise::QPromise<void> enterRoom(const QString& roomId, const QString& unionId, const QString& = QString(),
        const QString& = QString(), const QString& = QString());
    QtPromise::QPromise<void> leaveRoom();
    QtPromise::QPromise<RRServerResponse> sendRoomLeave(const QString& roomId);
    QtPromise::QPromise<void> switchSdkRole(int role);
    static int toSdkRoomNumber(const QString& roomId);
    static QString toLpRoomId(const QString& id) { return QStringLiteral("LP") + id; }
    void connectPkRoom(const QString& roomId);
    // Opens the own personal room "LP" + user id as its broadcaster.
    QtPromise::QPromise<void> openLiveRoom(
        const QString& roomName, const QString& unused, const QString& coverPath, bool keepAspect);
    // The fight data of a personal room; resolves with success also when it failed.
    QtPromise::QPromise<RRServerResponse> loadRoomFightData(const QString& roomId, const QString& unionId);
    // A locked room: the password dialog enters it; throws when it is closed.
    stEnterRoom enterLockedRoom(const QString& roomId, const RRServerResponse& response);
    void startLiveClock();
    // The server ended this session: ends the process unless a logout runs.
    void onForceOffLine(const QString& text);
    static QtPromise::QPromise<RRServerResponse> checkPwd(const QString& roomId, const QString& password);
    static QtPromise::QPromise<RRServerResponse> getRoomBase(const QString& roomId);
    static QtPromise::QPromise<RRServerResponse> getRoomState(const QString& roomId);
    static QtPromise::QPromise<RRServerResponse> getLiveRoomStatusInfo(const QString& roomId);
    static QtPromise::QPromise<RRServerResponse> requestLiveRoomMicList(const QString& roomId);
    void getLiveRoomLiveList(bool refreshAnchor);
    QtPromise::QPromise<void> getLiveRoomLiveListPromise(const QString& roomId);
    QtPromise::QPromise<QString> getLiveRoomLiveUserId(const QString& roomId, const QString& channelId);
    void getLiveRoomMicList();
    // The room's connect-mic list, as the last mic-list reply gave it: the
    // connected rows first. Filled by getLiveRoomMicList.
    QVector<stMicInfo>* getMicApplyList() { return &m_micApplyList; }
    // The live anchor's user id: in live mode 1 the room anchor while in a
    // room, else the own id; in live mode 2 the on-air anchor; else empty.
    QString getLiveAnchorId() const;
    // The room's current anchors; in live mode 2 the on-air anchors followed
    // by the on-air anchor, without duplicates.
    QStringList getLiveAnchorIds() const;
    QString getLiveAnchorIdAndSelf(bool* isSelf) const;
    static bool isRoomManager();

    // How long leaveRoom waits for the leave reply and for the RTC room to be
    // left (shortened by tests).
    static int s_leaveTimeoutMs;
    static int s_leaveRtcTimeoutMs;

    QString m_roomId;
    QString m_unionId;
    QString m_roomPassword;
    QString m_liveRoomId; // the room whose entry is under way
    bool m_isEnteringRoom = false;
    bool m_bLiving = false;
    bool m_isInRoom = false;
    // The in-battle flag: set while a PK battle runs, from the panel's switch
    // to the PK layout (sigSetPanelStatusInStartPk, then sigStartPKVideo) to
    // its end (sigSetPanelStatusInClosePk or sigEndPKVideo). Every window that
    // refuses a connect-mic during a battle reads this one flag.
    bool m_isInBattle = false;
    int m_liveDuration = 0; // milliseconds of the last own live session
    int m_roomMode = -1;
    int m_liveMode = 0; // 0 no room, 1 own room, 2 joined (channel) room
    int m_liveStatus = 0; // 0 none, 1 own room, 2 joined, 3 on the live list, 4 on air
    int m_liveType = 0; // 0 while no live session runs
    QString m_roomAnchorId;
    QStringList m_liveAnchorIds;
    QString m_liveAnchorId; // the on-air anchor
    QStringList m_applyLiveAnchorIds;
    int m_liveTime = 0;
    QString m_micAdminId;
    QString m_controlMicId;
    bool m_isConnectMicVideo = false;
    QVector<stChannelDetail> m_channelList;
    QVector<stMicApplyInfo> m_micApplyList;
    QMutex m_entryMutex;
    // The entry-car and entry-banner widgets of the live window's public show
    // area; set by the live window when it is built.
    RDynamicCarWidget* m_carEnterWidget = nullptr;
    RDynamicEnterWidget* m_nobleEnterWidget = nullptr;
    QSharedPointer<QElapsedTimer> m_pElapsedTimer;
    QPointer<RRoomPassword> m_roomPasswordDlg; // created on the first locked room

public slots:
    void stopLive_Exit();

signals:
    void sigForceOffLine(QString);
    void sigShowUserInfoEx(QString userId, bool bSelf);
    void sigOpenLive();
    void sigEnterRoomResult(stEnterRoom enterRoom);
    void sigLiveListUpdated();
    void sigShowConnectMicVideo();
    void sigUpdateFansGroupData();

private:
    void resetLiveSession();
    QtPromise::QPromise<void> waitRtcExit();

    // ==== RLiveMgrRoomData.cpp: the speak switch, live and talent times, the
    // own room's name, logo and location, the first entry of the day, and the
    // member lists ====
public:
    QtPromise::QPromise<void> refreshSpeakSwitch(const QString& roomId);
    void getLiveRoomData();
    QtPromise::QPromise<void> getNameAndLogo();
    QtPromise::QPromise<bool> getDailyEnterRoomInfo(const QString& userId, const QString& roomId);
    QtPromise::QPromise<void> refreshRoomMembers(const QString& roomId);
    // "RoomResult.AmendRoomOnlinesBroadcast": follows the online count.
    void onAmendRoomOnlines(const RProtoMsgPtr& msg);
    QtPromise::QPromise<void> addRoomChatUser(const QString& roomId, const QString& userId);

    QString m_roomName;
    QString m_roomLogoUrl;
    bool m_speakSwitch = false;
    int m_talentTime = 0;
    double m_longitude = 0;
    double m_latitude = 0;
    QString m_location;
    bool m_bHasLocation = false;
    bool m_nameAndLogoLoaded = true;

signals:
    void sigStartTalentTime(QString nickName, int nickTime);
    void sigOnlineMemberSort(QString roomId);

    // ==== RLiveMgrRoomAction.cpp: one "RoomCmd.action" per connect-mic,
    // mic-order, carousel, host-mic, chat-mute and channel-setting action ====
public:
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

signals:
    void sigAskMsgToVideoConnetMic();

    // ==== RLiveMgrRoomActionBroadcast.cpp: "RoomResult.RoomActionBroadcast",
    // every member's view of the room actions ====
public:
    // "RoomResult.RoomActionBroadcast": the same codes as seen by every member.
    void onRoomActionBroadcast(const RProtoMsgPtr& msg);

    int m_anchorLiveTime = 0;
    int m_connectMicType = 0;
    QString m_connectMicUserId;
    int m_connectMicPosition = 0;

signals:
    void sigForceStopRoom(QString);
    void sigGiftBroadCast(SendGiftBroadCast);
    void sigUpdateIncome(QString userId, QString value);
    void sigShowLabelNoAnchor(bool bUnion);
    void sigHideLabelNoAnchor();
    void sigShowInfoUI_UpLive();
    void sigHideInfoUI_DownLive();
    void sigMicListUpdated();
    void sigAudienceUpMicSuccess(QString userId);
    void sigAudienceDownMicSuccess(QString userId);
    void sigMyselfUpLiveSuccess();
    void sigMyselfDownLiveSuccess();
    void sigAudienceOpenMicSuccess(QString userId);
    void sigAudienceCloseMicSuccess(QString userId);
    void sigApplyUpLive();
    void sigUpLiveFlag();
    void sigConfirmRequestConnectMic(int connType, QString anchorId, bool bInvite);
    void sigConnectMicButton();
    void sigConnectMic();
    void sigNotConnectMic();
    void sigConnectMicPushStream(QString userid);
    void sigConnectMicStopStream();
    void sigCloseConnectMicBroadCast();
    void sigAskMsgToConnetMic(QString nickName);
    void sigHideConnectMicVideo();
    void sigControlBanditButton(bool flag);
    void sigClearTyrantData(int flag);

    // ==== RLiveMgrMic.cpp: the mic settings of a room ====
public:
    // The mic-order time of a room, stored in its cached room record.
    static QtPromise::QPromise<void> getLiveMicTime(const QString& roomId);
    // Whether the room's connect-mic is open.
    static QtPromise::QPromise<bool> getLiveRoomIsOpenMic(QString roomId);

    // ==== RLiveMgrPk.cpp: PK invitations and their answers, leaving a fight,
    // the anchor's PK statistics, the friend anchors and the fight record ====
public:
    // The first group hands back the server's reply for the caller to read.
    QtPromise::QPromise<RRServerResponse> inviteFight(
        const QString& inviteeId, const QString& title, const QString& content, int duration);
    QtPromise::QPromise<RRServerResponse> cancelInvite(const QString& inviteeId);
    QtPromise::QPromise<RRServerResponse> randomInviteFight();
    // The state of a random invitation's reply when no anchor to fight was found.
    static constexpr int kNoFightObject = 3063;
    QtPromise::QPromise<RRServerResponse> setOpenFight(bool flag);
    QtPromise::QPromise<RRServerResponse> checkFightRoom(const QString& roomId);
    QtPromise::QPromise<RRServerResponse> getAllFightRoomList();
    QtPromise::QPromise<RRServerResponse> getSelectedFightFriendList();
    QtPromise::QPromise<void> agreeInvite(const QString& inviterId);
    QtPromise::QPromise<void> refuseInvite(const QString& inviterId);
    QtPromise::QPromise<void> reparedInvite(const QString& inviterId, const QString& inviteeId);
    QtPromise::QPromise<void> exitFight(const QString& roomId, bool showError);
    // Resets m_pkLevelInfo, then fills it from the reply.
    QtPromise::QPromise<void> getAnchorFightInfo(const QString& anchorId);
    // Sets m_fightData's state to -1, then fills the record from the reply.
    QtPromise::QPromise<void> getLiveRoomFightData(const QString& roomId);
    // Rebuilds the friend-anchor model; an empty list resolves at once.
    QtPromise::QPromise<void> getFightFriendListInfo(const QStringList& friList);
    void resetFightData();
    // Resets the fight record; without a skip id it then loads the room's
    // fight data. Resolves with a success response when done.
    QtPromise::QPromise<RRServerResponse> resetAndLoadFightData(const QString& skipId, const QString& roomId);

    stLiveRoomFightData m_fightData;
    PKLevelInfo m_pkLevelInfo;
    QDateTime m_fightEndTime;

signals:
    void sigSetPanelStatusInStartPk();
    void sigSetPanelStatusInClosePk();

    // ==== RLiveMgrLists.cpp: the channel entry answer, the union lists of the
    // union-live and host modes, union room details and anchors, anchor grades,
    // the blackboard, channel settings and the lobby's room list ====
public:
    // The channel entry answer for a room of a union; resolves with enterState
    // 0 when the channel check fails.
    static QtPromise::QPromise<stChannelDetail> getUnionInfo(const QString& unionId, const QString& roomId);
    QtPromise::QPromise<void> getUnionChannelInfos();
    QtPromise::QPromise<void> getCompereUnionRoomInfos();
    static QtPromise::QPromise<void> getUnionVideoRoomDetail(const QString& unionId, const QString& roomId);
    QtPromise::QPromise<void> getUnionLiveRoomAnchors(const QString& unionId, const QString& roomId);
    void getAnchorsLevel(bool bReset);
    QtPromise::QPromise<RRServerResponse> getCurrentAnchorLevel();
    static QtPromise::QPromise<QString> getBlackboard(const QString& unionId);
    QtPromise::QPromise<void> modifyChannel(
        const QString& unionId, const QString& roomId, const QStringList& keys, const QStringList& values);
    // Enters the first room the lobby lists.
    void getLiveRoomList();

    QVector<stUnionInfo> m_unionList;
    bool m_isWhiteHorse = false;

signals:
    void sigEnterRoomByPanel(stEnterRoom enterRoom);

    // ==== RLiveMgrFriends.cpp: friend and stranger requests, one user at a
    // time, the friend blacklist, and the moves of a user between sections ====
public:
    // One friend relation at a time; each settles with the server's answer.
    QtPromise::QPromise<void> addFriend(const QString& friendId);
    QtPromise::QPromise<void> delFriend(const QString& friendId);
    // passed: true accepts the friend request, false refuses it.
    QtPromise::QPromise<void> confirmAddFriend(const QString& friendId, bool passed);
    QtPromise::QPromise<void> addCloseFriend(const QString& friendId);
    QtPromise::QPromise<void> delCloseFriend(const QString& friendId);
    static QtPromise::QPromise<void> setCloseFriendRemark(const QString& friendId, const QString& friendRemark);
    static QtPromise::QPromise<void> setFriendRemark(const QString& userId, const QString& friendRemark);
    // Whether a message may be sent to a user who is not a friend.
    QtPromise::QPromise<bool> addStrangerMsg(const QString& strangerId);
    // Fills m_blackFriendIds with the users the anchor has blacklisted.
    QtPromise::QPromise<void> getBlackFriendList();
    // Refresh the user's options, then move the user into the close-friend
    // (requestUserOpt) or the friend list (requestUserOptForRoom).
    void requestUserOpt(const QString& userId);
    void requestUserOptForRoom(const QString& userId);

    QStringList m_blackFriendIds;

signals:
    void sigToSendFriText(QString userId);
    void sigFinishGetCloseFirList();
    void sigFinishGetFirList();

    // ==== RLiveMgrFriendsLists.cpp: the friend, close-friend and stranger
    // sections rebuilt from the server ====
public:
    // The paged rebuilds of the three sections; a user id is in at most one.
    void updateFriendList();
    void updateCloseFriendList();
    void updateStrangerList();
    // Fetches the users of userIds that are in no section into the stranger list.
    QtPromise::QPromise<void> getUserOptList(const QStringList& userIds);
    // A changed user record (kind 2) re-sorts the section that holds the user.
    void requestUserListSort(const QString& userId, int kind);

    static constexpr int kFriendPageSize = 30;
    static constexpr int kStrangerBatchSize = 30;
    static constexpr qint64 kStrangerOptionType = 8224;
    // Wait before a failed friend or close-friend rebuild runs again, and the
    // debounce of the section sorts (shortened by tests).
    static int s_friendListRetryMs;
    static int s_friendListSortDelayMs;
    bool m_canUpdateFriendList = true;
    bool m_canUpdateCloseFriendList = true;
    bool m_canUpdateStrangerList = true;
    QTimer* m_friendListRetryTimer = nullptr;
    QTimer* m_closeFriendListRetryTimer = nullptr;
    QTimer* m_friendSortTimer = nullptr;
    QTimer* m_closeFriendSortTimer = nullptr;
    QTimer* m_strangerSortTimer = nullptr;
    // Made by the constructor: the section timers and their connections.
    void initFriendLists();

signals:
    void sigFriendListSort();
    void sigCloseFriendListSort();
    void sigStrangerListSort();

    // ==== RLiveMgrMessages.cpp: message-centre, follow and user requests, and
    // the reply helpers the social requests share ====
public:
    // One page of a message-centre tab (2, 16, 17, 18 or 19) into its model;
    // an empty lastId asks for the first page, which replaces the tab's rows.
    QtPromise::QPromise<void> getMsgList(const QString& lastId, int msgNum, int tabType, int origin);
    // The newest message of a tab with the tab's unread count in newNum.
    QtPromise::QPromise<MessageInfo> getLastNewMsg(int tabType, int origin);
    // Follows (flag true) or unfollows the user.
    QtPromise::QPromise<void> addFollow(const QString& userId, bool flag);
    QtPromise::QPromise<void> getUserInfo(const QString& userId);
    static QtPromise::QPromise<RRServerResponse> getLiveUserInfo(const QString& userId, const QString& roomId);
    // A name from a reply, percent-decoded when it holds "%".
    static QString decodeReplyName(const QString& name);
    // Records a non-empty head-image URL of the user in the image cache, starts its
    // download and gives the local path.
    static QString cacheHeadImage(const QString& userId, const QString& headUrl);

signals:
    void sigAddFollow(QString userId, bool status);

    // ==== RLiveMgrFans.cpp: the anchor's friend fans page by page, the totals
    // of a finished live broadcast, and plain file downloads ====
public:
    // One page of the anchor's friend fans appended to the fans list model.
    QtPromise::QPromise<void> getLiveFriendList(const QString& lastId, int size);
    // The totals of the finished live broadcast; sigGetOverLiveTotalInfoFinished follows.
    void getOverLiveTotal();
    // GETs url into dirPath/fileName (only the file-name part of fileName is
    // used); an HTTP error or an empty body writes nothing.
    QNetworkReply* downloadToDir(const QString& fileName, const QString& url, QString dirPath);

    qint64 m_overLiveDiamondTotal = 0;
    int m_overLiveNewFriendCount = 0;

signals:
    void sigGetOverLiveTotalInfoFinished();

    // ==== RLiveMgrRank.cpp: fans groups, rankings, nobles and the red-envelope
    // rain ranking ====
public:
    // Name, member count and the own expiry of the anchor's fans group.
    QtPromise::QPromise<void> getFansGroupData(const QString& liveUserId);
    // Members at positions start to end (1-based) into the fans models.
    QtPromise::QPromise<void> getFansGroupList(const QString& liveUserId, int start, int end);
    QtPromise::QPromise<void> setFansGroupName(const QString& name);
    static QtPromise::QPromise<RRServerResponse> buyFansGroup(const QString& id, const QString& anchorId);
    // The room's big-spender ranking (16 today, 17 week, 19 overall) into the
    // tyrant rank model, which is emptied at once.
    QtPromise::QPromise<void> getTyrantRankList(int rankType, int start, int end);
    // The room's ranking; the user at rank 1 becomes m_topContributorId.
    QtPromise::QPromise<void> getLiveRoomRankList(const QString& roomId, int rankType, int start, int end);
    // One page of the room's noble users into the noble model; m_nobleCount.
    QtPromise::QPromise<void> getNobleList(const QString& roomId, int index);
    QtPromise::QPromise<void> getHongBaoRainRank(const QString& hongbaoId);
    rNobleUserListModel* getNobleUserListModel();

    stFansGroupInfo m_fansGroupInfo;
    stFansGroupInfo m_ownFansGroupInfo;
    QString m_topContributorId;
    // The room's noble count: the last noble reply's size less its rows without a noble level.
    int m_nobleCount = 0;
    rNobleUserListModel* m_nobleUserListModel = nullptr;

signals:
    void sigExistGuards();

    // ==== RLiveMgrPotential.cpp: potential users and the add-friend search ====
public:
    // more: a further page (an empty one leaves the "none" marker row).
    QtPromise::QPromise<void> getPotentialUserList(int type, int index, bool order, bool more);
    // Resolves with an empty text, or with the server's text when it refused.
    QtPromise::QPromise<QString> getPotentialUserListNew(int type, int sortType);
    // Whether the anchor may see the potential-user list.
    QtPromise::QPromise<bool> getHideFlag(const QString& userId);
    static QtPromise::QPromise<RRServerResponse> getHidePotentialFlag();
    // Search by keyword: type 1 users, 2 anchors, into the search models.
    QtPromise::QPromise<void> getRecommendUserInfoList(
        const QString& overLookUserId, const QString& keyword, int start, int end, int type);
    static QtPromise::QPromise<RRServerResponse> searchAnchorList(const QString& keyword, int start, int end);

signals:
    void sigUpdateSearchResult(int);

    // ==== RLiveMgrPotentialWindow.cpp: the potential-user window ====
public:
    // The live room's potential-user window, made on first use; every call reloads it.
    void getPotentialUserListWidget();

    QSharedPointer<rPotentialUserListWidgetNew> m_potentialUserWidget;

    // ==== RLiveMgrWindows.cpp: the live manager's own page windows ====
public:
    // The anchor's health-score page in its own titled window; an empty URL shows nothing.
    void showHealthScorePage(const QString& url);

    QSharedPointer<rTitleBrowser> m_healthScoreBrowser;

    // ==== RLiveMgrSettings.cpp: room settings and moderation ====
public:
    QtPromise::QPromise<int> getLiveRoomSpeakSpend(QString roomId);
    QtPromise::QPromise<void> updateLiveRoomSpeakSpend(QString roomId, int chatMinSend);
    QtPromise::QPromise<void> getPCRoomWelcomeWord(QString userId);
    QtPromise::QPromise<void> updatePCRoomWelcomeWord(QString userId, QStringList words);
    QtPromise::QPromise<void> setSlogan(QString slogan);
    void updateRoomAspectRatioType(int aspectRatioType);
    // One page of the room's blacklist, appended to the blacklist model.
    QtPromise::QPromise<void> listKickMember(QString roomId, qint64 operationTime);
    QtPromise::QPromise<void> removeKickMember(QString roomId, QString userId);
    // Field control: jobId 401 when set, 1000 to take the role away.
    void setRoomMember(QString userId, const QString& roomId, bool set);
    void kickOut(QString userId, int position);

    QStringList m_welcomeWords;

signals:
    void sigLiveUserInfoUpdated();

    // ==== RLiveMgrUpload.cpp: the room cover, report screenshots and images,
    // packed log files, the chat record, the report request and gift animation
    // downloads ====
public:
    // Uploads the chosen cover (m_coverPath) when m_coverChanged is set; else resolves false.
    QtPromise::QPromise<bool> uploadCover(const QString& target, const QString& filePath);
    QtPromise::QPromise<bool> createLogoUploadInfo(
        int type, const QString& target, const QString& target2, const QByteArray& data);
    static QtPromise::QPromise<RRServerResponse> changeLiveCover(bool hadLogoUpload);
    // Asks for upload slots for a new report; the slots of an earlier report are dropped.
    QtPromise::QPromise<void> createUploadChannel(int type, QStringList files);
    QtPromise::QPromise<QString> uploadFile(QList<QByteArray> files);
    static QtPromise::QPromise<QVector<QByteArray>> uploadImageData(
        const QVector<QPair<QString, QString>>& uploadSlots, const QList<QByteArray>& images);
    QtPromise::QPromise<void> reportUserWarn(QString illegalId, int entrance, int reason, qint64 reportTime,
        QString reportContent, bool isBlock, QString chatContent);
    // Uploads one file of the "log/" folder (kinds 2, 3 and 5), packed first when asked.
    void uploadLogs(QString path, int kind, bool pack);
    static bool zipLogFile(const QString& path);
    // Posts one chat line to the chat-log server (kind 2 room chat, 3 room
    // private chat, 5 friend chat); an empty text posts nothing.
    void uploadChatRecord(QString text, int kind, QString roomId, bool speakSwitch, QString receiverId, bool filtered,
        int fakeSuccessful);
    void downloadMovieGift(const QString& url, const QString& folder, bool flag,
        std::function<void(VideoMovieUtils::SpriteSheetVo*)> callback);
    static void notifyMovieGiftWaiters(const QString& key, VideoMovieUtils::SpriteSheetVo* sheet);
    void convertMovieGift(
        const QString& key, const QString& filePath, const QString& saveFolder, bool isWebp, bool flag);
    static bool moveMovieFrames(const QString& fromFolder, const QString& toFolder);
    // The signed resource-upload address of one slot.
    static QUrl resourceUploadUrl(
        const QString& userId, const QString& logoType, const QString& filePath, const QString& tickToken);
    static int s_coverUploadTimeoutMs;

    QString m_coverPath;
    bool m_bCoverChanged = false;
    QString m_tickToken;
    QVector<QPair<QString, QString>> m_uploadChannelInfos;
    QString m_coverLogoType;
    QString m_coverFilePath;

    // ==== RLiveMgrChat.cpp: the word check and filter, room chat and friend
    // messages over IM, the private message, and incoming IM messages ====
public:
    // The server's verdict on the text: true when it holds a forbidden word and
    // must not be used (also when the reply carries no verdict).
    QtPromise::QPromise<bool> checkSensitiveWord(const QString& checkContent, int sourceType);
    // The text with its forbidden words masked. Rejects with code 4008
    // (kFilterMasked) and the masked text when it must not be delivered, with
    // 4013 (kFilterRefused) when it is refused.
    static constexpr int kFilterMasked = 4008;
    static constexpr int kFilterRefused = 4013;
    QtPromise::QPromise<QString> filterSensitiveWord(const QString& checkContent, const QString& senderId,
        const QString& receiverId, int sensitiveType, int sourceType);
    QtPromise::QPromise<void> sendRoomChatMsg(
        const QString& text, const QStringList& atIds = QStringList(), const QStringList& atNames = QStringList());
    // The room chat message of the current room, not sent.
    QSharedPointer<RImMsg> buildRoomChatMsg(const QString& text, const QStringList& atIds, const QStringList& atNames,
        const QMap<QString, QJsonValue>& extra = QMap<QString, QJsonValue>());
    QtPromise::QPromise<void> sendFriendMsg(QSharedPointer<RImMsg> message);
    QtPromise::QPromise<void> sendPrivateMsg(QString receiveId, const QString& msg);
    // A one-to-one text sent as it is: no word filter, no chat record.
    void sendFriendTextMsg(const QString& userId, const QString& text);
    QSharedPointer<RImMsg> buildFriendTextMsg(const QString& userId, const QString& text) const;
    // "@name " per name, then the text.
    static QString formatAtText(const QString& text, const QStringList& names);
    void onC2CMessage(QSharedPointer<RImMsg> msg);
    void onGroupMessage(QSharedPointer<RImMsg> msg);

    QString m_fansGroupName;
    FansMedalInfo m_fansMedal;

signals:
    void sigRecvLiveRoomMsg(QSharedPointer<RImMsg> message);
    void sigRecvFriendMsg(QSharedPointer<RImMsg> message);
    void sigSysMessageRedPoint(QString tabId, QStringList contentList);
    void sigSelectedPrankItem(QJsonObject json, QString content);
    void sigSendOrRecvPrankMenu(QJsonObject json);

    // ==== RLiveMgrPrank.cpp: the anchor's prank menu ====
public:
    rNewPrankModel* getNewPrankModel();
    void addPrank(NewPrankInfo info, QString insertToId);
    void updatePrank(NewPrankInfo info);
    void deletePrank(NewPrankInfo info);
    void changePrankOrder(NewPrankInfo change, NewPrankInfo target);
    QtPromise::QPromise<void> getPrankList(const QString& userId, int prankListType);
    void getPrankListForPanel();
    // Announces a chosen prank item, and the anchor's prank menu, in the room chat.
    void sendPrankMsg(const QString& text);
    static void sendPrankMenu();

    rNewPrankModel* m_newPrankModel = nullptr;

signals:
    void sigPrankGiftInvalidTip(QString userName, int count);
    void sigNewPrankAction(bool status, QString message = QString());

    // ==== RLiveMgrVote.cpp: the room vote ====
public:
    QtPromise::QPromise<void> getRoomVoteSubjectInfo(QString roomId);
    QtPromise::QPromise<void> getRoomVoteSubjectInfosHistory(
        const QString& roomId, bool showHidden, QString lastId, int num);
    QtPromise::QPromise<void> subjectVote(QString roomId, QString optionId);
    QtPromise::QPromise<void> subjectGiftVote(
        QString roomId, QString receiverId, QString giftId, int giftNum, QString optionId);

    stVotingInfo m_votingInfo;

    // ==== RLiveMgrRocket.cpp: the rocket treasure box and the "inquire" prop ====
public:
    void getRoomACRocketBoxInfo();
    void shareAnnualCeremonyRocketBox(const QString& boxId);
    // The "inquire" prop of the PK action bar; the caller reads the raw reply.
    static QtPromise::QPromise<RRServerResponse> sendInquire(const QString& roomId);

signals:
    void sigRocketBoxInfoUpdate(ActivityInfo);
    void sigOpenRocketBox(bool success, RocketBoxOpenInfo);

    // ==== RLiveMgrRequests.cpp: the account-security requests ====
public:
    // An SMS code and binding a phone number.
    QtPromise::QPromise<void> sendGetMsgCode(const QString& phoneNumber, int msgType);
    QtPromise::QPromise<void> bindMobile(const QString& mobile, const QString& msgCode);

    // ==== RLiveMgrPage.cpp: page parameters and small helpers ====
public:
    // Records the recharge entry of a diamond button and opens the recharge centre on its diamond page.
    static void trackDiamondEntry();
    // The common page parameters; the session id and tick token only for
    // pages of the configured page servers.
    static void addH5PageParams(QUrl& url);
    static bool isOwnPageUrl(const QUrl& url);
    static QString getCuteNumberIcon(const QString& kind);
    static QString formatDate(qint64 ms);

    // ==== RLiveMgrBroadcast.cpp: the dispatch of the room-wide broadcasts ====
public:
    QStringList m_enteredUserIds;
    bool m_noAnchorShown = false;

protected slots:
    void sltRecvBroadCast(int protoId, RProtoMsgPtr pbMsg);

signals:
    void sigRecvPrivateMsg(QString senderId, QString message, bool bReceive);
    void sigToChangeFriMessagePonit(QString nickName);
    void sigBeginPrivateChat(QString userId, bool bOnlyAddModel);
    void sigUpdataFriList(QString userId, QString newName);
    void sigStartOfficialBroadcast(QString officialContent, int officialPlayCount);
    void sigPopupNotify(QString);
    void sigSendToastToJs(QString code);
    void sigOpenBrowser(QString url, bool ishalf = false, bool isToastVisble = true);
    void sigSendGiftBroadCast(SendGiftBroadCast);
    void sigTranRecvBroadCast(int protoId, RProtoMsgPtr pbMsg);
    void sigHosterUpMicSuccess(QString userId);
    void sigHosterDownMicSuccess(QString userId);
    void sigLiveRoomControlMic(bool);
    void sigChangePkLevelInfo(PKLevelInfo info);
    void sigExistPKGuard(bool status);

private:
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

    // Broadcast id -> branch of the dispatch, built from the key table and
    // built again when the table is reloaded.
    QHash<int, int> m_broadcastBranches;
    int m_broadcastKeyGeneration = -1;
    void buildBroadcastBranches();

    // ==== RLiveMgrBroadcastHandlers.cpp: the handlers of single broadcasts,
    // and the gift naming list ====
public:
    // Passes a broadcast of the dispatch's table to its handler; false when the
    // branch has none here.
    bool handleSingleBroadcast(int branch, const RProtoMsgPtr& msg);
    void centuryWeddingBroadcast(const RProtoMsgPtr& msg);
    void enterRoomBroadcast(const RProtoMsgPtr& msg);
    void userServiceBroadcast(const RProtoMsgPtr& msg);
    void roomReportBroadcast(const RProtoMsgPtr& msg);
    void activityInTimeBroadcast(const RProtoMsgPtr& msg);
    void guardNoticeBroadcast(const RProtoMsgPtr& msg);
    void updateAttributesBroadcast(const RProtoMsgPtr& msg);
    void showMessageBroadcast(const RProtoMsgPtr& msg);
    void uploadLogBroadcast(const RProtoMsgPtr& msg);
    void newMessageBroadcast(const RProtoMsgPtr& msg);
    void memberInfoBroadcast(const RProtoMsgPtr& msg);
    void reviewResultBroadcast(const RProtoMsgPtr& msg);
    void amendRoomOnlinesBroadcast(const RProtoMsgPtr& msg);
    void roomVoteBroadcast(const RProtoMsgPtr& msg);
    void dialogOrToastBroadcast(const RProtoMsgPtr& msg);
    void userCommonInfoBroadcast(const RProtoMsgPtr& msg);
    void firstRechargeBroadcast(const RProtoMsgPtr& msg);
    void showConfirmWindowsBroadcast(const RProtoMsgPtr& msg);
    void platHonorVipBroadcast(const RProtoMsgPtr& msg);
    void heartbeatSignalBroadcast(const RProtoMsgPtr& msg);
    void warriorCloakPropBroadcast(const RProtoMsgPtr& msg);
    void safeModeNoticeBroadcast(const RProtoMsgPtr& msg);
    // Fills the gift naming list from a reply or a broadcast.
    void parseGiftNamingDetail(const RProtoMsgPtr& msg);
    // Requests the gift naming list.
    void getActGiftNamingInfo();
    // Cuts a template into segments so that every occurrence of each key is a
    // segment of its own, then replaces the map's keys in every segment.
    static QStringList splitTemplate(QString text, QStringList keys, QMap<QString, QString> replacements);
    // The support group's number that completes the default violation text.
    static QString supportGroupNumber();

    QMap<QString, GiftNamingInfo> m_giftNamingInfos;
    QPointer<rWeddingStyleWidget> m_weddingWidget; // a child of the live panel; hidden when the room is left

signals:
    void sigShowPublicNotify(QString text, QString bubble);
    void sigErrorMessage(QString, bool);
    void sigSystemNotify(QString);
    void sigSystemNotifyWithCountdown(QString, int);
    void sigUpdateGiftNamingInfos();
    void sigUpdateGuardsNum(int flag);

    // ==== Signals the windows emit through the live manager to reach one
    // another; nothing in the RLiveMgr*.cpp files emits them ====
signals:
    void sigShowPrivateChatTab(bool);
    void sigUpdateAtChat();
    void sigInsertAtChat(QString userId, QString nickName, QString remarkName);
    void sigRoomDisconnect();
    void sigOpenBrowserSetWidth(QString url, int val_width, bool ishalf = false, bool isToastVisble = true);
    void sigFFPlayVideo(QString url);
    void sigOpenNobleIntroduce(int level = 0, bool pay = false);
    void sigShowNobilityStyle(bool isNobility);
    void sigUpdateWeekStarTag();
    void sigMallListInfoUpdate();
    void sigCloseLiveRoom(bool bForce);
    void sigConfirmEnterRoom(QString anchorId, QString roomId, QString unionId, QString nickName);
    void sigEnterRoom(stEnterRoom enterRoom);
    void sigEnterRoomByPanelExt(QString anchorId, bool bCheckFightRoom);
    void sigOpenUnionLiveExt(stOpenUnionLive);
    void sigOpenUnionLivePure(stOpenUnionLive);
    void sigHosterJoinRoomExt(stOpenUnionLive);
    void sigHosterJoinRoomPure(stOpenUnionLive);
    void sigOpenLiveWidget();
    void sigShowVlivePanel();
    void sigCloseVlivePanel();
    void sigSelectRoomLiveItem(qint32 type, QString id, QString name, QString parentId);
    void sigGetOriginUnionFinished();
    void sigUpdateAnchorMicListItem(QString anchorId, QString roomId, QString unionId);
    void sigCloseMicAll();
    void sigRequestConnectMic(int connType);
    void sigGotoMicListTab();
    void sigConnectMicSwitchCamera(QString userId, int connType, QString cameraId);
    void sigCloseConnectMicBroadCastFull();
    void sigAskDisconnectMic();
    void sigShowRandomMatchingWidget(int waitFightDuration, bool bFailWait);
    void sigShowWaitResponseWidget(int flag);
    void sigInitializeWaitResponseWidget(
        QString userId, QString userName, QString itemName, QString punishment, QString time, int waitFightDuration);
    void sigChangeWaitResponseWidget(int type);
    void sigUpdatePkIcon(bool bOpen, bool bWriteConf);
    void sigReleasePkIcon();
    void sigStartPKVideo();
    void sigEndPKVideo();
    void sigRestoreTyrantData();
    void sigClosepkAllWidget();
    void sigShowRandomNoRespondingWidget();
    void sigCloseRandomNoRespondingWidget();
    void sigActivatePKSomeWidget();
    void sigClosePKSomeWidget();
    void sigHideSearchResult();
    void sigClearSearchText();
    void sigShowRecoHot(QList<stRecoHot> listRecoHot);
    void sigResetRoomSearch();
    void sigClearSearchAnchorList();
    void sigShowGuardsListWidget();
    void sigShowGuardsPay(int index, QString userId = QString());
    void sigUpdateFansIcon();
    void sigShowChannelWidget();
    // The room settings' video cell: the live window opens the quality window.
    void sigShowVideoParamSet();
    void sigShowBlackListWidget();
    void sigPrankPanelPushButton();

    // ==== State the live window reads and writes ====
public:
    int m_entryKind = 2; // the manager's entry-kind value; 2 until something else enters

    // -- entering rooms, union lives and host joins --
    // Up from the moment the live window accepted a room entry until that
    // entry has settled (or a close finds nothing pending); further entries
    // from the window are refused meanwhile.
    bool m_panelEntering = false;
    // The room change replayed once the current live has closed.
    stPendingEntry m_pendingEntry;
    // The host of a union room on its host mic, and the flag that it is the
    // signed-in user.
    bool m_hosterOnMic = false;
    QString m_hosterOnMicId;

    // -- opening the own live, room data and ranks --

    // -- mic order, mic controls and PK state --
    bool m_hostOnMic = false; // the signed-in host sits on the channel's host mic
    QString m_connectMicCameraId; // the camera chosen for the own video connect-mic

    // -- chat sending and the smaller features --
};
