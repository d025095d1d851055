// The signal hub: windows and services that do not know each other emit and
// receive these signals through the one instance.
#pragma once

#include "rnetwork/RProtoBufMessage.h"
#include "rutility/RRPromiseError.h"
#include "widgets/ActivityInfo.h"
#include "widgets/E_ChatGroupType.h"
#include "widgets/stHeadStampBroadcast.h"
#include "widgets/stVotingInfo.h"

#include <QObject>
#include <QPoint>
#include <QString>

// Carries events between parts of the program that hold no pointer to each other: a sender emits
// on the instance and every connected receiver is called. The class has no logic of its own and
// does not link one signal to another. In the same thread a default connection runs the slot
// inside the emit; across threads the arguments are copied and queued. Its one piece of plain
// state is a public flag, which announces nothing when it is written.
class rSignalsMgr : public QObject
{
    Q_OBJECT
public:
    // Points to a function-local static, so callers must not delete it. The hub belongs to the
    // thread that made the first call.
    static rSignalsMgr* getInstance();
    ~rSignalsMgr() override;

    // The potential-user switch; read by the home window.
    bool m_potentialUserSwitch = false;

signals:
    void sigRequestWeekStarGiftInfoFinsh();
    void sigRequestLiveFollowAnchorInfoFinsh(int index);
    void sigRequestUnLiveFollowAnchorInfoFinsh(int index);
    void sigRequestUserInfoFinsh(QString userid);
    void sigRequestLastNewUserInfoFinsh(QString userid, int newNum);
    void sigFirToChangeWidget(QString userid, bool status);
    void sigRequestConcernFinsh(QString userid);
    void sigUpdatePotentialUserListData();
    void sigToShowNobleMessagesWidget();
    void sigToShowSystemMessagesWidget();
    void sigToShowMessageWarnWidget();
    void sigToShowSubscribeMessagesWidget();
    void sigToShowFansUserInfoWidget();
    void sigChangeSlogan(QString sloganText);
    void sigRequestChangeSloganFinsh(QString sloganText);
    void sigQMenuVisible(bool visible);
    void sigStartGetCaptchaTimer();
    void sigRoomSearchResultItemSetPixmap(qint32 type, QString id, QString userLogoPath);
    void sigSetAnchorLogo(QString anchorId, QString logoPath);
    void sigGuardsWidgetShow();
    void sigToSetFriendWidgetValue(int index);
    void sigToSetSysWidgetValue(int index);
    void sigFinallyTenS();
    void sigStopCar(QString userid);
    void sigReStart();
    void sigSliderHide();
    // The ID does not pick the receiver: all connected ones get the signal and have to compare it
    // themselves.
    void sigCloseSendGiftWidget(QString widgetID);
    void sigShowPublicChatMenu(QString widgetID, RProtoMsgPtr pbMsg);
    void sigUniqueChatSelected(QString widgetID);
    void sigLiveRoomClickedSignals();
    void sigLoginErrorSignals(RRPromiseError error);
    void sigCloseAnnualEventWidget();
    void sigUpdateMyLevelInfo();
    void sigIMToolBoxClicked(E_ChatGroupType type);
    void sigIMToolBoxMoveEvent();
    void sigBackVoteMenuWidget(QPoint pos);
    // A directly connected slot sees the emitter's own object and must copy what it keeps; a
    // queued one gets a copy.
    void sigShowVotingInfo(const stVotingInfo& votingInfo);
    void sigRequestVoteHistoryFinsh(int);
    void sigRequestHongBaoRainResultRankFinsh(int);
    void sigRequestHongBaoRainInfoUpdate(ActivityInfo);
    // Leaving out the second argument emits false for it.
    void sigActivityAnimationStart(QString, bool isPc = false);
    void sigSetPkWarn(bool bStop, bool bMainOrSub);
    void sigRedEnvelopeRainEnd();
    void sigLiveToast(QString text);
    void sigAudiencePanelShowToast(QString);
    void sigMessageShowToast(QString);
    // Setting m_potentialUserSwitch does not emit this. It carries no value, so a slot that reads
    // the flag needs it set before the emit.
    void sigPotentialUserSwitch();
    void sigTellPanelOpenSendGiftWidget();
    void sigOpenSendGiftWidget(QString);
    void sigHeadStampPublic(stHeadStampBroadcast headStampBroadcast);
    void sigTitleMessageBox(QString strText);
    void sigPrankMenuOpen(QString userId);
    void sigSendBonusWidget();
    void sigHideSnowProgress();
    void sigShowSnowProgress();
    void sigUpdateSnowProgress();
    void sigSafeChatMode();
    void sigSendGiftBroadCast(QString giftId);
    void sigRequestActivityRainInfoUpdate(ActivityInfo info);
    void sigSendGiftDetail(QString senderId, QString recvId, QString giftId);
    void sigFondDragonLockStatus(QString giftId, bool bLock);
    void sigPublicActioRightClickForSetJob(QString userId);
    void sigResetChatUnreadCount();
    void sigSessionIdChanged();
    void sigPKBuffBarClose();

private:
    // Private, so that getInstance() is the only way to a hub.
    rSignalsMgr();
};
