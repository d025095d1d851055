// The live manager's room actions: one "RoomCmd.action" per connect-mic,
// mic-order, carousel, host-mic, chat-mute and channel-setting action, with
// the reply handlers that refresh the mic list and report through signals.
#include "live/manager/RLiveMgr.h"

#include "live/manager/RLiveRequest.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/ConfigValue.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/MyMessageBox.h"

#include <QDebug>

using QtPromise::QPromise;

namespace {

// The action codes this client sends.
enum ActType {
    ConfirmApplyMic = 1,
    DisconnectMic = 2,
    ApplyMic = 3,
    RefuseMic = 4,
    RefuseConfirmedMic = 5,
    RefuseInvitedMic = 6,
    AcceptMic = 7,
    InviteMic = 8,
    DoubleMicTime = 9,
    AudienceMicSwitch = 10,
    CloseUserMic = 11,
    OpenUserMic = 12,
    MuteUser = 13,
    UnmuteUser = 14,
    AudienceMicTime = 17,
    JoinCarousel = 19,
    LeaveCarousel = 20,
    DoubleLiveTime = 21,
    AgreeHugUp = 22,
    HugDown = 23,
    HugUp = 24,
    RefuseHugUp = 26,
    AgreeMicQueue = 27,
    RefuseMicQueue = 28,
    MicApproveMode = 29,
    CompereMic = 30,
    CompereControlMic = 31,
    AnchorMicTime = 32,
    TalentShow = 33,
    SpeakSwitch = 34,
};

// Fixed argument of the carousel and hug actions that name the own account.
constexpr int kSelfSlot = 2;

constexpr int kStateNoRealName = 3042;
constexpr int kStateMicQueueFull = 3036;
constexpr int kStateAlreadyConfirmed = 3045;
constexpr int kStateNoPermission = 386;

using peltra::config;

// A failing reply shows its error text in a non-modal box before the check throws.
void checkWithBox(const RRServerResponse& response)
{
    if (!response.isSuccess()) {
        MyMessageBox::showTip(getResponseErrorText(response));
    }
    RLiveRequest::checkState(response);
}

// The box only for a missing right (state 386).
void checkWithBoxOn386(const RRServerResponse& response)
{
    if (response.state == kStateNoPermission) {
        MyMessageBox::showTip(getResponseErrorText(response));
    }
    RLiveRequest::checkState(response);
}

QString flagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QPromise<RRServerResponse> RLiveMgr::roomAction(
    const QString& roomId, const QString& targetId, int position, int actType)
{
    RLiveRequest request(QStringLiteral("RoomCmd.action"));
    request->setString(QStringLiteral("roomId"), roomId);
    request->setInt32(QStringLiteral("actType"), actType);
    if (!targetId.isEmpty()) {
        request->setString(QStringLiteral("targetId"), targetId);
    }
    request->setInt32(QStringLiteral("position"), position);
    return request.send();
}

// ---------------------------------------------------------------- connect-mic queue

void RLiveMgr::acceptMic(QString userId, int position)
{
    qInfo() << "接受连麦" << userId;
    RLiveRequest::logFailures(
        roomAction(m_roomId, userId, position, AcceptMic).then([this](const RRServerResponse& response) {
            if (!response.isSuccess()) {
                emit sigAskMsgToConnetMic(getResponseErrorText(response));
            }
            RLiveRequest::checkState(response);
            qInfo() << "接受连麦成功";
            getLiveRoomMicList();
        }),
        QStringLiteral("接受连麦失败"));
}

void RLiveMgr::applyMic(QString userId, int position)
{
    qInfo() << "申请连麦" << userId << position;
    RLiveRequest::logFailures(
        roomAction(m_roomId, userId, position, ApplyMic).then([this, position](const RRServerResponse& response) {
            if (response.state == kStateMicQueueFull) {
                emit sigAskMsgToConnetMic(getResponseErrorText(response));
            } else if (response.state == kStateNoRealName) {
                emit sigAskMsgToVideoConnetMic();
            } else if (!response.isSuccess()) {
                emit sigShowToast(response.text);
            }
            RLiveRequest::checkState(response);
            qInfo() << "申请连麦成功";
            getLiveRoomMicList();
            emit sigConnectMicButton();
            m_connectMicType = position;
        }),
        QStringLiteral("申请连麦失败"));
}

void RLiveMgr::confirmApplyMic(QString userId, int position, QString cameraId)
{
    qInfo() << "确认申请连麦" << userId << position << cameraId;
    RLiveRequest::logFailures(roomAction(m_roomId, userId, position, ConfirmApplyMic)
                                  .then([this, position](const RRServerResponse& response) {
                                      if (!response.isSuccess()) {
                                          emit sigAskMsgToConnetMic(getResponseErrorText(response));
                                      }
                                      // The server had this confirmation already: go on as a success.
                                      RLiveRequest::checkState(response, { kStateAlreadyConfirmed });
                                      qInfo() << "确认申请连麦成功" << response.state;
                                      getLiveRoomMicList();
                                      m_connectMicType = position;
                                  }),
        QStringLiteral("确认申请连麦失败"));
}

void RLiveMgr::refuseMic(QString userId, int position, bool bNotify)
{
    qInfo() << "拒绝连麦" << userId << position << bNotify;
    RLiveRequest::logFailures(
        roomAction(m_roomId, userId, position, RefuseMic).then([this, bNotify](const RRServerResponse& response) {
            RLiveRequest::checkState(response);
            qInfo() << "拒绝连麦成功";
            getLiveRoomMicList();
            if (bNotify) {
                emit sigNotConnectMic();
                m_connectMicType = 0;
            }
        }),
        QStringLiteral("拒绝连麦失败"));
}

void RLiveMgr::inviteMic(QString userId, int position)
{
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (user && user->m_cloak) {
        emit sigShowToast(QStringLiteral("TA身披勇士斗篷，无法被邀请上麦噢~"));
        return;
    }
    qInfo() << "邀请连麦" << userId << position;
    RLiveRequest::logFailures(
        roomAction(m_roomId, userId, position, InviteMic).then([this](const RRServerResponse& response) {
            if (response.state == kStateNoRealName) {
                MyMessageBox::showTip(QStringLiteral("用户未实名认证，无法连麦"));
            } else if (!response.isSuccess()) {
                emit sigAskMsgToConnetMic(getResponseErrorText(response));
            }
            RLiveRequest::checkState(response);
            qInfo() << "邀请连麦成功";
            getLiveRoomMicList();
        }),
        QStringLiteral("邀请连麦失败"));
}

void RLiveMgr::disconnectMic(QString userId, int position, bool bSkipMicListRefresh, bool bNotify)
{
    qInfo() << "断开连麦" << userId << position << bSkipMicListRefresh << bNotify;
    RLiveRequest::logFailures(roomAction(m_roomId, userId, position, DisconnectMic)
                                  .then([bSkipMicListRefresh, this, bNotify](const RRServerResponse& response) {
                                      RLiveRequest::checkState(response);
                                      qInfo() << "断开连麦成功";
                                      if (!bSkipMicListRefresh) {
                                          getLiveRoomMicList();
                                      }
                                      if (bNotify) {
                                          emit sigNotConnectMic();
                                          m_connectMicType = 0;
                                      }
                                      m_connectMicUserId.clear();
                                      m_connectMicPosition = 0;
                                  }),
        QStringLiteral("断开连麦失败"));
}

void RLiveMgr::connectMicRoomAction(QString userId, int position, bool bInvite)
{
    qInfo() << "拒绝确认连麦or拒绝邀请连麦" << userId << position << bInvite;
    RLiveRequest::logFailures(roomAction(m_roomId, userId, position, bInvite ? RefuseInvitedMic : RefuseConfirmedMic)
                                  .then([this](const RRServerResponse& response) {
                                      RLiveRequest::checkState(response);
                                      qInfo() << "拒绝确认连麦or拒绝邀请连麦成功";
                                      getLiveRoomMicList();
                                  }),
        QStringLiteral("拒绝确认连麦or拒绝邀请连麦失败"));
}

QPromise<void> RLiveMgr::closeUserMic(QString userId, int position)
{
    return RLiveRequest::settle(
        roomAction(m_roomId, userId, position, CloseUserMic).then([](const RRServerResponse& response) {
            checkWithBox(response);
            qInfo() << "禁麦";
        }),
        QStringLiteral("禁麦失败"));
}

QPromise<void> RLiveMgr::openUserMic(QString userId, int position)
{
    return RLiveRequest::settle(
        roomAction(m_roomId, userId, position, OpenUserMic).then([](const RRServerResponse& response) {
            checkWithBox(response);
            qInfo() << "放麦";
        }),
        QStringLiteral("放麦失败"));
}

void RLiveMgr::doubleMicTime(QString userId, int position)
{
    qInfo() << "时长加倍" << userId;
    RLiveRequest::logFailures(
        roomAction(m_roomId, userId, position, DoubleMicTime).then([](const RRServerResponse& response) {
            checkWithBox(response);
            qInfo() << "时长加倍成功";
        }),
        QStringLiteral("时长加倍失败"));
}

void RLiveMgr::userRoomAction(QString userId, const QString& roomId, bool bMute)
{
    qInfo() << "禁言直播间用户" << userId << bMute;
    RLiveRequest::logFailures(roomAction(roomId, userId, bMute ? 60 : 0, bMute ? MuteUser : UnmuteUser)
                                  .then([](const RRServerResponse& response) {
                                      checkWithBoxOn386(response);
                                      qInfo() << "禁言直播间用户成功";
                                  }),
        QStringLiteral("禁言直播间用户失败"));
}

// ---------------------------------------------------------------- anchors on air and the carousel

void RLiveMgr::hugUpMic(QString userId, int position)
{
    qInfo() << "请求抱上播" << userId << position << m_micAdminId;
    RLiveRequest::logFailures(
        roomAction(m_roomId, userId, position, HugUp).then([userId, position](const RRServerResponse& response) {
            checkWithBoxOn386(response);
            qInfo() << "主持人让主播上播" << userId << position;
        }),
        QStringLiteral("主持人让主播上播失败"));
}

void RLiveMgr::hugDownMic(QString userId, int position)
{
    qInfo() << "请求抱下播" << userId << position << m_micAdminId;
    RLiveRequest::logFailures(
        roomAction(m_roomId, userId, position, HugDown).then([userId, position](const RRServerResponse& response) {
            RLiveRequest::checkState(response);
            qInfo() << "主持人让主播下播" << userId << position;
        }),
        QStringLiteral("主持人让主播下播失败"));
}

QPromise<void> RLiveMgr::requestHugDown(QString roomId)
{
    // Resolves on any reply: the caller only waits for the server to answer.
    return RLiveRequest::settle(
        roomAction(roomId, config("userId"), kSelfSlot, HugDown).then([](const RRServerResponse&) {}),
        QStringLiteral("requestHugDown fail"));
}

void RLiveMgr::agreeHugUp()
{
    RLiveRequest::logFailures(
        roomAction(m_roomId, config("userId"), kSelfSlot, AgreeHugUp).then([](const RRServerResponse& response) {
            RLiveRequest::checkState(response);
            qInfo() << "同意抱上播";
        }),
        QStringLiteral("同意抱上播失败"));
}

void RLiveMgr::refuseHugUp()
{
    RLiveRequest::logFailures(
        roomAction(m_roomId, config("userId"), kSelfSlot, RefuseHugUp).then([](const RRServerResponse& response) {
            RLiveRequest::checkState(response);
            qInfo() << "拒绝抱上播";
        }),
        QStringLiteral("拒绝抱上播失败"));
}

QPromise<void> RLiveMgr::joinCarouselList(QString roomId)
{
    return RLiveRequest::settle(
        roomAction(roomId, config("userId"), kSelfSlot, JoinCarousel).then([](const RRServerResponse& response) {
            RLiveRequest::checkState(response);
        }),
        RLiveRequest::Steps { QStringLiteral("排麦请求失败！") }.errorTagOnly());
}

QPromise<void> RLiveMgr::addAnchorToCarousel(QString userId)
{
    return RLiveRequest::settle(
        roomAction(m_roomId, userId, kSelfSlot, JoinCarousel).then([](const RRServerResponse& response) {
            RLiveRequest::checkState(response);
            qInfo() << "添加主播到主播列表成功";
        }),
        QStringLiteral("添加主播到主播列表失败"));
}

void RLiveMgr::leaveCarouselList(QString userId, int position)
{
    RLiveRequest::logFailures(
        roomAction(m_roomId, userId, position, LeaveCarousel).then([](const RRServerResponse& response) {
            RLiveRequest::checkState(response);
            qInfo() << "从轮播列表中移除主播";
        }),
        QStringLiteral("从轮播列表中移除主播失败"));
}

QPromise<void> RLiveMgr::removeFromCarouselList(QString roomId)
{
    // Resolves on any reply, as requestHugDown.
    return RLiveRequest::settle(
        roomAction(roomId, config("userId"), kSelfSlot, LeaveCarousel).then([](const RRServerResponse&) {}),
        QStringLiteral("removeFromCarouselList fail"));
}

void RLiveMgr::agreeEnterMicQueue(QString userId, int position)
{
    RLiveRequest::logFailures(
        roomAction(m_roomId, userId, position, AgreeMicQueue).then([](const RRServerResponse& response) {
            RLiveRequest::checkState(response);
            qInfo() << "同意加入轮播列表";
        }),
        QStringLiteral("同意加入轮播列表失败"));
}

void RLiveMgr::refuseEnterMicQueue(QString userId, int position)
{
    RLiveRequest::logFailures(
        roomAction(m_roomId, userId, position, RefuseMicQueue).then([](const RRServerResponse& response) {
            RLiveRequest::checkState(response);
            qInfo() << "拒绝加入轮播列表";
        }),
        QStringLiteral("拒绝加入轮播列表失败"));
}

void RLiveMgr::doubleLiveTime(QString userId, int position)
{
    RLiveRequest::logFailures(
        roomAction(m_roomId, userId, position, DoubleLiveTime).then([](const RRServerResponse& response) {
            RLiveRequest::checkState(response);
            qInfo() << "轮播时长加倍";
        }),
        QStringLiteral("轮播时长加倍失败"));
}

// ---------------------------------------------------------------- the host's mic

void RLiveMgr::roomAction30Pos0()
{
    // A refusal reaches the host as a toast; the chain ends here.
    roomAction(config("roomId"), config("userId"), 0, CompereMic)
        .then([this](const RRServerResponse& response) {
            RLiveRequest::checkState(response);
            qInfo() << "主持人下麦";
            getLiveRoomMicList();
        })
        .fail([this](const RRPromiseError& error) {
            emit sigShowToast(error.getText());
            qInfo() << "主持人下麦失败" << error.getText();
        })
        .fail([](const QString& text) { qInfo() << "主持人下麦失败" << text; });
}

void RLiveMgr::roomAction30Pos1()
{
    RLiveRequest::logFailures(roomAction(config("roomId"), config("userId"), 1, CompereMic)
                                  .then([this](const RRServerResponse& response) {
                                      RLiveRequest::checkState(response);
                                      qInfo() << "主持人上麦";
                                      getLiveRoomMicList();
                                  })
                                  .fail([this](const RRPromiseError& error) {
                                      emit sigShowToast(error.getText());
                                      throw error;
                                  }),
        QStringLiteral("主持人上麦失败"));
}

void RLiveMgr::roomAction31(bool bControl)
{
    RLiveRequest::logFailures(roomAction(config("roomId"), QString(), bControl ? 1 : 0, CompereControlMic)
                                  .then([bControl, this](const RRServerResponse& response) {
                                      RLiveRequest::checkState(response);
                                      qInfo() << "主持人控麦状态" << bControl;
                                      emit sigLiveRoomControlMic(bControl);
                                  }),
        QStringLiteral("主持人控麦失败 ") + flagText(bControl));
}

// ---------------------------------------------------------------- settings

QPromise<RRServerResponse> RLiveMgr::roomAction10(const QString& roomId, bool value)
{
    return roomAction(roomId, QString(), value ? 1 : 0, AudienceMicSwitch);
}

QPromise<RRServerResponse> RLiveMgr::setAudienceMicTime(const QString& roomId, int value)
{
    return roomAction(roomId, QString(), value, AudienceMicTime);
}

void RLiveMgr::roomAction29(const QString& roomId, bool value)
{
    roomAction(roomId, QString(), value ? 1 : 0, MicApproveMode);
}

QPromise<RRServerResponse> RLiveMgr::roomAction32(const QString& roomId, int value)
{
    return roomAction(roomId, QString(), value, AnchorMicTime);
}

QPromise<RRServerResponse> RLiveMgr::roomAction34(QString roomId, bool value)
{
    return roomAction(roomId, QString(), value ? 1 : 0, SpeakSwitch);
}

QPromise<RRServerResponse> RLiveMgr::talentShowAction(const QString& roomId, int value)
{
    return roomAction(roomId, QString(), value, TalentShow);
}
