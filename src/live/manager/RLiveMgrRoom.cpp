// Room entry and exit of the live manager: the server room, the RTC channel
// and the room's IM group.
#include "live/manager/RLiveMgr.h"

#include "activity/rActivityWebResultManager.h"
#include "activity/rWeddingStyleWidget.h"
#include "imvex/RImMgr.h"
#include "live/manager/RGroupNotify.h"
#include "live/manager/RLiveLogout.h"
#include "live/manager/RLiveRequest.h"
#include "live/media/rrARTCController.h"
#include "membership/rPayMentMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RRServerComm.h"
#include "rnetwork/RWsComm.h"
#include "room/chat/RAddHunderdMsg.h"
#include "room/gift/rGiftManager.h"
#include "room/settings/RRoomPassword.h"
#include "rutility/RRPromiseError.h"
#include "service/ConfigValue.h"
#include "service/requests/LiveRoomCmd.h"
#include "service/requests/RoomCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/RHeadStampDataMgr.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/AppExit.h"
#include "widgets/MyMessageBox.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QUrl>

using QtPromise::QPromise;
using QtPromise::QPromiseReject;
using QtPromise::QPromiseResolve;

// The two limits apply one after the other in leaveRoom, first to the server's reply and then to
// the RTC exit. In the worst case, leaving takes about 3000 + 5000 ms before the clean-up.
int RLiveMgr::s_leaveTimeoutMs = 3000;
int RLiveMgr::s_leaveRtcTimeoutMs = 5000;

namespace {

using peltra::config;

// Settles once with the first of the controller's success or error signals;
// the context object holds both connections until then. The connections are
// made before the controller is called, so a signal emitted during the call
// counts as well.
QPromise<void> awaitRtc(void (rrARTCController::*success)(), const std::function<bool()>& start,
    const std::function<RRPromiseError(int, const QString&)>& onError, const RRPromiseError& refused)
{
    // The executor runs during construction, while the signal handlers run later, so what they
    // need is captured by value.
    return QPromise<void>([=](const QPromiseResolve<void>& resolve, const QPromiseReject<void>& reject) {
        rrARTCController* rtc = rrARTCController::getInstance();
        // It has no parent and is owned by the handlers below: whichever runs first deletes it.
        // Deleting it drops both connections, so a later signal cannot settle the promise again.
        auto* context = new QObject();
        QObject::connect(rtc, success, context, [context, resolve] {
            delete context;
            resolve();
        });
        // The error signal does not say which operation it belongs to. An SDK error that arrives
        // during the wait ends it.
        QObject::connect(
            rtc, &rrARTCController::sigSDKError, context, [context, reject, onError](int code, const QString& text) {
                delete context;
                reject(onError(code, text));
            });
        // Turns null when one of the handlers deletes the context, which can already happen inside
        // start().
        const QPointer<QObject> pending(context);
        // start() has to be evaluated first and the pointer read afterwards. If a signal arrived
        // during the call, the promise is settled and the context is gone, so a false result is
        // ignored. Otherwise no signal is waited for and the refusal rejects the promise.
        if (!start() && pending) {
            delete context;
            reject(refused);
        }
    });
}

} // namespace

// Prepares the services that need a logged-in account, hands the RTC controller its identity and
// ends with the IM login. The returned promise is that of the IM login; the requests started
// before it are not waited for.
QPromise<void> RLiveMgr::initImAndRtc()
{
    // Connected before the IM login below is started, so the handlers are in place when messages
    // begin to arrive.
    RGroupNotify::getInstance()->connectBroadcasts();
    rPayMentMgr::getInstance()->requestPaymentData();
    rGiftManager::getInstance()->updateWeekStarTag();
    rActivityWebResultManager::getInstance()->requestUserOptList();
    rUserInfoManager::getInstance()->onSignReady();
    const QString userId = config("userId");
    const QString imSign = config("IMSign");
    rrARTCController* rtc = rrARTCController::getInstance();
    stSdkSign sign;
    // The RTC side takes a numeric user. An id that is no number converts to 0.
    sign.userId = userId.toUInt();
    // The channel is joined with the token the server issued at login.
    sign.token = config("TRTCSign");
    rtc->setSdkSign(sign);
    // Switched on by a non-empty "record" entry in the configuration, whatever its value.
    rtc->enablePcmDump(!config("record").isEmpty());
    return initIm(userId, imSign);
}

// Opens the local IM store and then logs in. The two steps fail with different types: the first
// rejects with a QString and the login with an RRPromiseError, so a caller needs a handler for
// both.
QPromise<void> RLiveMgr::initIm(const QString& userId, const QString& imSign)
{
    if (!RImMgr::getInstance()->initIM(userId)) {
        // The cause, when the history names one (a full disk, an unreadable
        // file), goes with the words.
        const QString cause = RImMgr::getInstance()->takeHistoryNotice();
        const QString text
            = cause.isEmpty() ? QStringLiteral("IM初始化失败") : QStringLiteral("IM初始化失败：") + cause;
        qInfo().noquote() << text;
        return QPromise<void>::reject(text);
    }
    // A damaged history was kept aside and a fresh one made: the user hears it once.
    const QString historyNotice = RImMgr::getInstance()->takeHistoryNotice();
    if (!historyNotice.isEmpty()) {
        MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), historyNotice, false, QString());
    }
    return QPromise<void>([=](const QPromiseResolve<void>& resolve, const QPromiseReject<void>& reject) {
        // Single-use receiver, as in awaitRtc: the first login result deletes it, so the result of
        // a later login does not reach this promise.
        auto* context = new QObject();
        connect(RImMgr::getInstance(), &RImMgr::sigImLoginFinished, context,
            [context, resolve, reject](bool ok, const QString& msg) {
                delete context;
                if (ok) {
                    resolve();
                } else {
                    reject(RRPromiseError(msg, 0));
                }
            });
        // Called after the connection is made, so a result emitted during the call is not lost.
        RImMgr::getInstance()->loginIM(userId, imSign);
    });
}

// Joins the two channels of a room: the IM group under the room id and the RTC channel under the
// number derived from it. The promise resolves when the RTC side confirms.
QPromise<void> RLiveMgr::_joinAgoraSdkRoom(const QString& sdkRoom, const QString& groupId)
{
    // Checked first, so that without a usable engine the IM group is not joined either.
    if (!rrARTCController::getInstance()->isEngineReady()) {
        qInfo() << "RLiveMgr::_joinAgoraSdkRoom"
                << "账号信息错误";
        return QPromise<void>::reject(RRPromiseError(QStringLiteral("账号信息错误"), 0));
    }
    // The group comes before the RTC channel. If it refuses, the RTC join is not started.
    if (!RImMgr::getInstance()->joinGroup(groupId)) {
        return QPromise<void>::reject(RRPromiseError(QStringLiteral("加入聊天失败"), 0));
    }
    return awaitRtc(
        &rrARTCController::sigEnterSDKRoomSuc,
        [sdkRoom] { return rrARTCController::getInstance()->enterSDKRoom(sdkRoom); },
        [](int code, const QString& text) {
            qDebug() << "lambda:joinEnterSDKRoom failed";
            // Code 17 with the text "busy" reads "SDK错误17:busy". The number is also kept as the
            // error's code.
            return RRPromiseError(QStringLiteral("SDK错误%1:%2").arg(code).arg(text), code);
        },
        RRPromiseError(QStringLiteral("SDK进房失败"), 0))
        .tap([] { qDebug() << "lambda:joinEnterSDKRoom Success"; });
}

// Leaves both channels. The IM group is quit without looking at the result, so the RTC exit alone
// decides how the promise settles.
QPromise<void> RLiveMgr::_leaveAgoraSdkRoom(const QString& groupId)
{
    RImMgr::getInstance()->quitGroup(groupId);
    return waitRtcExit();
}

// Leaves the RTC channel and waits for the confirmation. The mic state is set to 2 on success; a
// refused or failed exit leaves it as it was, which is why resetLiveSession cleans up separately.
QPromise<void> RLiveMgr::waitRtcExit()
{
    return awaitRtc(
        &rrARTCController::sigExitSDKRoomSuc, [] { return rrARTCController::getInstance()->exitSDKRoom(); },
        [](int code, const QString& text) {
            qDebug() << "lambda:joinExitSDKRoom failed";
            return RRPromiseError(text, code);
        },
        RRPromiseError(QStringLiteral("SDK退房失败"), 0))
        .tap([] {
            qDebug() << "lambda:joinExitSDKRoom Success";
            rRoomInfoManager::getInstance()->setMicSyncState(2);
        });
}

// Changes the RTC role and then records the matching mic state: 1 for role 1, 2 for other roles.
// The state follows the confirmation, so a refused switch does not show a role that is not in
// force.
QPromise<void> RLiveMgr::switchSdkRole(int role)
{
    return awaitRtc(
        &rrARTCController::sigSwitchSDKRoleSuc, [role] { return rrARTCController::getInstance()->setClientRole(role); },
        [](int code, const QString& text) { return RRPromiseError(text, code); },
        RRPromiseError(QStringLiteral("switchSDKRoleFail"), -1))
        .tap([role] { rRoomInfoManager::getInstance()->setMicSyncState(role == 1 ? 1 : 2); });
}

// Turns a room id into the number of its RTC channel. The digits after the two-letter prefix are
// combined with a high part chosen by the prefix letter and the server type, so equal digits give
// different channels. "LP12345" on server type 1002 is 0x3039 | 0x10000000 = 0x10003039, or
// 268447801 in decimal.
int RLiveMgr::toSdkRoomNumber(const QString& roomId)
{
    // An empty id gives a null character, which matches neither prefix and ends in the plain
    // conversion below with 0.
    const char c = roomId.isEmpty() ? '\0' : static_cast<char>(roomId.at(0).unicode() & 0xFF);
    const int serverType = config("ServerType").toInt();
    // The high part is joined with a bitwise or, so the two parts stay apart as long as the number
    // is below 0x10000000. A part that is no number gives 0.
    const int n = roomId.mid(2).toInt();
    if (c == 'L') {
        return n | (serverType == 1002 ? 0x10000000 : serverType == 1000 ? 0x20000000 : 0x30000000);
    }
    if (c == 'U') {
        return n | (serverType == 1002 ? 0x40000000 : serverType == 1000 ? 0x50000000 : 0x60000000);
    }
    // An id without a known prefix is used as it is: "88001" becomes 88001, and text that is no
    // number becomes 0.
    return roomId.toInt();
}

// The id is first brought into the personal-room form, so the channel number is worked out the
// same way as on entry. The controller gets the number as decimal text, and the id as it was
// passed in.
void RLiveMgr::connectPkRoom(const QString& roomId)
{
    rrARTCController::getInstance()->connectOtherRoom(QString::number(toSdkRoomNumber(toLpRoomId(roomId)), 10), roomId);
}

namespace {

// The client kind sent with a room entry: 1 for an anchor login, 2 for a host
// login, 3 otherwise.
int pcTypeOf(int loginRole)
{
    // The roles and the sent kinds are numbered crosswise, so a role must not be sent as it is:
    // role 2 goes out as 1, and role 1 as 2.
    return loginRole == 2 ? 1 : (loginRole == 1 ? 2 : 3);
}

// The mixed-stream push address of a "LiveRoomCmd.getLiveRoomRtmpUrl" reply;
// empty when the request failed.
QString pushUrlOf(const RRServerResponse& response)
{
    QString url;
    // A failure reply is not an error here. The entry goes on with an empty address.
    if (response.state == 1 && response.message) {
        response.message->getString(QStringLiteral("data"), url, QString());
    }
    return url;
}

// The entered stage of the own live entries: the room is under way from
// here on; states 1 and 52 (already inside) go on to the room data.
QPromise<RRServerResponse> enteredStage(RLiveMgr* live, const QString& roomId, const RRServerResponse& response)
{
    // Recorded ahead of the state check, so that leaveRoom addresses this room even if a later
    // stage of the entry fails.
    live->m_liveRoomId = roomId;
    RLiveRequest::checkState(response, { 52 });
    // Returned so that the next stage of the chain receives the reply with the room data.
    return LiveRoomCmd_getLiveRoomData(roomId);
}

// The room data of the own live entries: the mic administrator and the room mode.
RProtoMsgPtr readRoomMode(RLiveMgr* live, const RRServerResponse& response)
{
    // The explicit defaults replace what a former room left behind: a reply without these fields
    // gives an empty administrator and mode 0.
    const RProtoMsgPtr msg = RLiveRequest::checkedMessage(response);
    msg->getString(QStringLiteral("micAdminId"), live->m_micAdminId, QString());
    msg->getInt32(QStringLiteral("roomMode"), live->m_roomMode, 0);
    return msg;
}

} // namespace

// The server side of entering a room as a viewer. It gives a record of the room that was really
// entered, or rejects. A locked room goes through the password dialog. Failures are logged and
// passed on, with plain texts turned into RRPromiseError so that callers handle one type.
QPromise<stEnterRoom> RLiveMgr::_tryEnterLive(const QString& roomId, int pcType, const QString& password)
{
    const QString tag = QStringLiteral("RLiveMgr::_tryEnterLive fail1");
    return RLiveRequest::settle(RoomCmd_enter(roomId, pcType, password)
                                    .then([this, roomId](const RRServerResponse& response) {
                                        // Both states lead to the password dialog. They are tested
                                        // before checkedMessage, which would treat them as
                                        // failures.
                                        if (response.state == 3022 || response.state == 3073) {
                                            return enterLockedRoom(roomId, response);
                                        }
                                        const RProtoMsgPtr msg = RLiveRequest::checkedMessage(response);
                                        qint32 status = 0;
                                        QString videoUrl;
                                        stEnterRoom record;
                                        record.roomId = roomId;
                                        msg->getInt32(QStringLiteral("status"), status, 0);
                                        msg->getString(QStringLiteral("videoUrl"), videoUrl, QString());
                                        // A personal room may be bound to a union room. The record
                                        // then carries the bound id, and enterLive uses that one
                                        // for the later stages.
                                        if (msg->hasField(QStringLiteral("bindUnionLiveRoomId"))) {
                                            msg->getString(
                                                QStringLiteral("bindUnionLiveRoomId"), record.roomId, roomId);
                                        }
                                        msg->getString(QStringLiteral("unionId"), record.unionId, QString());
                                        // The address is kept for status 200 outside a union, and
                                        // enterLive stops when it finds one. With status 200 and a
                                        // union id the address is dropped and the entry goes on.
                                        if (status == 200 && record.unionId.isEmpty()) {
                                            record.videoUrl = videoUrl;
                                        }
                                        return record;
                                    })
                                    .fail([tag](const RRPromiseError& error) -> stEnterRoom {
                                        RLiveRequest::logFailure(tag, error);
                                        // Thrown again, because returning a record would present
                                        // the failure as an entered room.
                                        throw error;
                                    })
                                    .fail([](const QString& text) -> stEnterRoom {
                                        qInfo() << "RLiveMgr::_tryEnterLive fail2" << text;
                                        throw RRPromiseError(text, 0);
                                    }),
        RLiveRequest::Steps { tag, false, false });
}

// Asks for the password inside the running chain: exec() holds this stage until the dialog closes,
// and its result becomes the result of the stage. Throwing rejects the chain with the server's own
// text and state, such as 3022.
stEnterRoom RLiveMgr::enterLockedRoom(const QString& roomId, const RRServerResponse& response)
{
    // The dialog checks the typed password and enters the room itself.
    if (!m_roomPasswordDlg) {
        // Built once and reused for later rooms, so the password signal is connected a single
        // time. It has no parent and is therefore deleted through the application's quit signal.
        m_roomPasswordDlg = new RRoomPassword();
        connect(m_roomPasswordDlg, &RRoomPassword::sigInputRoomPassword, this, &RLiveMgr::sltInputRoomPassword);
        connect(qApp, &QCoreApplication::aboutToQuit, m_roomPasswordDlg, &QObject::deleteLater);
    }
    // Set on each use, as the reused dialog may still belong to the room asked about before.
    m_roomPasswordDlg->setRoomId(roomId, true);
    // A result of 0 or less means that the room was not entered.
    if (m_roomPasswordDlg->exec() <= 0) {
        throw RRPromiseError(getResponseErrorText(response), response.state);
    }
    return m_roomPasswordDlg->enterRoomResult();
}

// Enters a room as a viewer in fixed stages: server entry, room data, fight data, RTC channel with
// IM group, push address, session state. A rejection skips the stages that remain. Members set by
// earlier stages are not undone here; m_liveRoomId tells leaveRoom which room to leave.
QPromise<stEnterRoom> RLiveMgr::enterLive(const QString& roomId, const QString& unionId)
{
    // Shared, because the stages run after this method has returned and the first one may replace
    // both ids. The later lambdas hold the same pointer and so read the replaced values.
    auto sharedRoomId = QSharedPointer<QString>::create(roomId);
    auto sharedUnionId = QSharedPointer<QString>::create(unionId);
    auto record = QSharedPointer<stEnterRoom>::create();
    m_isConnectMicVideo = false;
    const QString password = m_roomPassword;
    // Marks the entry as under way. The failure steps below and leaveRoom reset it.
    m_isEnteringRoom = true;
    const QString tag = QStringLiteral("RLiveMgr::enterLive fail1");

    // The client kind is fixed at 3, in contrast to enterRoom, which derives it from the login
    // role.
    auto chain = _tryEnterLive(roomId, 3, password)
                     .then([this, record, sharedRoomId, sharedUnionId](const stEnterRoom& entered) {
                         *record = entered;
                         *sharedRoomId = entered.roomId;
                         *sharedUnionId = entered.unionId;
                         // A remaining video address means that the anchor is not on air. The
                         // chain stops before the result signal and before the session members are
                         // changed.
                         if (!entered.videoUrl.isEmpty()) {
                             throw RRPromiseError(QStringLiteral("主播未开播"), 0);
                         }
                         // Sent before the members below are set, so a directly connected slot
                         // still reads the former m_isInRoom, m_unionId and m_liveRoomId.
                         emit sigEnterRoomResult(entered);
                         m_isInRoom = true;
                         m_unionId = entered.unionId;
                         // While this is set, leaveRoom prefers it to the configured room id,
                         // which does not name the new room yet.
                         m_liveRoomId = entered.roomId;
                         return LiveRoomCmd_getLiveRoomData(entered.roomId);
                     })
                     .then([this](const RRServerResponse& response) {
                         const RProtoMsgPtr msg = RLiveRequest::checkedMessage(response);
                         msg->getString(QStringLiteral("micAdminId"), &m_micAdminId);
                         msg->getInt32(QStringLiteral("roomMode"), &m_roomMode);
                         // Emptied first so that the anchor of a former room cannot remain when
                         // the reply names none.
                         m_liveAnchorId.clear();
                         msg->getString(QStringLiteral("liveUserId"), m_liveAnchorId, QString());
                         QString fansGroupName;
                         if (msg->hasField(QStringLiteral("fansGroupName"))) {
                             msg->getString(QStringLiteral("fansGroupName"), fansGroupName);
                             m_fansGroupName = decodeReplyName(fansGroupName);
                         }
                         // The control mic is read for union rooms alone; for a personal room the
                         // member is left as it is.
                         if (!m_unionId.isEmpty()) {
                             m_controlMicId.clear();
                             msg->getString(QStringLiteral("controlMicId"), &m_controlMicId);
                         }
                         // A made-up success reply, so the next stage can check its input like
                         // that of a real request.
                         return RRServerResponse(1, 1, RProtoMsgPtr(), QString(), QString());
                     })
                     .then([this, sharedRoomId, sharedUnionId](const RRServerResponse& response) {
                         RLiveRequest::checkState(response);
                         // Read through the shared pointers, which by now hold the ids the server
                         // answered with.
                         return loadRoomFightData(*sharedRoomId, *sharedUnionId);
                     })
                     // The RTC room, the IM group and the push address are those of
                     // the room the server entered, which may be the union room an
                     // anchor's personal room is bound to.
                     .then([this, sharedRoomId](const RRServerResponse& response) {
                         RLiveRequest::checkState(response);
                         rRoomInfoManager::getInstance()->setMicSyncState(2);
                         // The viewer's role 2 and the matching mic state are set before the
                         // channel is joined, so the join does not start with the role of an
                         // earlier broadcast.
                         rrARTCController::getInstance()->setClientRole(2);
                         // The RTC side gets the channel number as decimal text, while the IM
                         // group is named by the room id itself.
                         return _joinAgoraSdkRoom(QString::number(toSdkRoomNumber(*sharedRoomId), 10), *sharedRoomId);
                     })
                     .then([sharedRoomId] { return LiveRoomCmd_getLiveRoomRtmpUrl(*sharedRoomId); })
                     .then([this, sharedRoomId, record](const RRServerResponse& response) {
                         setMixPushUrl(pushUrlOf(response));
                         // The entry is no longer under way. From here the configured room id, set
                         // a few lines below, tells leaveRoom where to go.
                         m_liveRoomId.clear();
                         // Not returned to the chain: a role switch that fails is logged and does
                         // not undo the entry.
                         RLiveRequest::logFailures(switchSdkRole(2), QStringLiteral("RLiveMgr::switchSdkRole fail"));
                         m_roomId = *sharedRoomId;
                         RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), m_roomId);
                         // The room id is already in place for the listeners, but the live mode
                         // and status are set after this signal.
                         emit sigOpenLive();
                         m_bLiving = true;
                         const bool unionRoom = !m_unionId.isEmpty();
                         // Mode 2 stands for a union room and mode 1 for a personal one.
                         // getLiveAnchorId and its relatives choose their source by it.
                         m_liveMode = unionRoom ? 2 : 1;
                         m_liveStatus = unionRoom ? 2 : 1;
                         if (unionRoom) {
                             RLiveRequest::logFailures(
                                 refreshSpeakSwitch(m_roomId), QStringLiteral("RLiveMgr::refreshSpeakSwitch fail"));
                         }
                         RAddHunderdMsg::getInstance()->getHunderdMsg(m_roomId);
                         return *record;
                     })
                     .fail([this, tag](const RRPromiseError& error) -> stEnterRoom {
                         m_isEnteringRoom = false;
                         RLiveRequest::logFailure(tag, error);
                         throw error;
                     })
                     .fail([this](const QString& text) -> stEnterRoom {
                         m_isEnteringRoom = false;
                         qInfo() << "RLiveMgr::enterLive fail2" << text;
                         // The box is for plain-text failures. Those of the first stage have
                         // already become RRPromiseError in _tryEnterLive, so a text that gets
                         // here comes from a later stage.
                         MyMessageBox::showMessage(nullptr, QStringLiteral("错误"),
                             QStringLiteral("连麦进入房间数据错误，请稍后再试！"), false);
                         throw RRPromiseError(text, 0);
                     });
    return RLiveRequest::settle(chain, RLiveRequest::Steps { tag, false, false });
}

// Gives the entry chain its next reply. A union room skips the request, and for a personal room
// success and failure both end in the same success reply.
QPromise<RRServerResponse> RLiveMgr::loadRoomFightData(const QString& roomId, const QString& unionId)
{
    const RRServerResponse success(1, 1, RProtoMsgPtr(), QString(), QString());
    if (!unionId.isEmpty()) {
        return QPromise<RRServerResponse>::resolve(success);
    }
    // A missing fight record does not keep anybody out of the room.
    return getLiveRoomFightData(roomId).then([success] { return success; }).fail([success] { return success; });
}

// Entry of an own login into a union room, with the client kind taken from the login role. Unlike
// enterLive it opens no password dialog and accepts state 52 as entered. It does not set
// m_isInRoom, so the anchor lookups follow their path for a broadcaster.
QPromise<void> RLiveMgr::enterRoom(
    const QString& roomId, const QString& unionId, const QString&, const QString&, const QString&)
{
    m_unionId = unionId;
    m_isConnectMicVideo = false;
    const QString password = m_roomPassword;
    auto chain
        = RoomCmd_enter(roomId, pcTypeOf(m_loginRole), password)
              .then([this, roomId](const RRServerResponse& response) { return enteredStage(this, roomId, response); })
              .then([this, roomId](const RRServerResponse& response) {
                  const RProtoMsgPtr msg = readRoomMode(this, response);
                  // The default clears the mic controller of a former room when the reply names
                  // none.
                  msg->getString(QStringLiteral("controlMicId"), m_controlMicId, QString());
                  return _joinAgoraSdkRoom(QString::number(toSdkRoomNumber(roomId), 10), roomId);
              })
              .then([roomId] { return LiveRoomCmd_getLiveRoomRtmpUrl(roomId); })
              .then([this, roomId](const RRServerResponse& response) {
                  setMixPushUrl(pushUrlOf(response));
                  // The handover is the same as in enterLive: the id of the entry under way is
                  // dropped, and m_roomId and the configuration take its place.
                  m_liveRoomId.clear();
                  RLiveRequest::logFailures(switchSdkRole(2), QStringLiteral("RLiveMgr::switchSdkRole fail"));
                  m_roomId = roomId;
                  RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), m_roomId);
                  emit sigOpenLive();
                  // This path is for union rooms, so mode and status are fixed at 2.
                  // getLiveRoomLiveList refines the status once the list is known.
                  m_liveMode = 2;
                  m_liveStatus = 2;
                  m_bLiving = true;
                  // Starts the measurement that resetLiveSession turns into the session's
                  // duration. The viewer's enterLive does not start it.
                  startLiveClock();
                  RLiveRequest::logFailures(
                      refreshSpeakSwitch(m_roomId), QStringLiteral("RLiveMgr::refreshSpeakSwitch fail"));
              })
              .fail([](const QString& text) {
                  qInfo() << "RLiveMgr::enterRoom fail" << text;
                  // Converted so that settle and the caller receive the same error type as from
                  // the other stages.
                  throw RRPromiseError(text, 0);
              });
    return RLiveRequest::settle(
        chain, RLiveRequest::Steps { QStringLiteral("RLiveMgr::enterRoom fail"), false, false });
}

// Opens the own personal room: cover, opening on the server, room data, RTC channel with IM group,
// push address, session state. The room id is derived from the own user id, and the union id and
// password of a former session are cleared first.
QPromise<void> RLiveMgr::openLiveRoom(
    const QString& roomName, const QString&, const QString& coverPath, bool keepAspect)
{
    m_unionId.clear();
    m_isConnectMicVideo = false;
    m_roomPassword.clear();
    const QString roomId = toLpRoomId(config("userId"));
    // A changed cover goes up first; a failed upload keeps the room closed.
    auto chain
        = uploadCover(roomId, coverPath)
              .then([this, roomName, keepAspect](bool) {
                  // The ratio is taken from the encoder settings in force at this moment, after
                  // the upload. With keepAspect it is sent as 0.
                  const auto video = rrARTCController::getInstance()->videoEncoderConfiguration();
                  const int aspectRatioType
                      = keepAspect ? 0 : rrARTCController::aspectRatioType(video.width, video.height);
                  return LiveRoomCmd_openLiveRoom(
                      roomName, aspectRatioType, pcTypeOf(m_loginRole), m_longitude, m_latitude, m_location);
              })
              .then([this, roomId](const RRServerResponse& response) { return enteredStage(this, roomId, response); })
              .then([this, roomId](const RRServerResponse& response) {
                  const RProtoMsgPtr msg = readRoomMode(this, response);
                  QString fansGroupName;
                  // A reply that does not name the group leaves the name alone.
                  if (msg->hasField(QStringLiteral("fansGroupName"))) {
                      msg->getString(QStringLiteral("fansGroupName"), fansGroupName);
                      m_fansGroupName = decodeReplyName(fansGroupName);
                  }
                  rRoomInfoManager::getInstance()->setMicSyncState(1);
                  // Role 1 and mic state 1 are set before joining, where the other two entries
                  // work with role 2.
                  rrARTCController::getInstance()->setClientRole(1);
                  return _joinAgoraSdkRoom(QString::number(toSdkRoomNumber(roomId), 10), roomId);
              })
              .then([roomId] { return LiveRoomCmd_getLiveRoomRtmpUrl(roomId); })
              .then([this, roomId](const RRServerResponse& response) {
                  const QString url = pushUrlOf(response);
                  qInfo() << "set mix url" << url;
                  setMixPushUrl(url);
                  m_liveRoomId.clear();
                  m_roomId = roomId;
                  RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), m_roomId);
                  emit sigOpenLive();
                  m_bLiving = true;
                  // Mode 1 without m_isInRoom makes getLiveAnchorId return the own user id, which
                  // is right for the room's owner.
                  m_liveMode = 1;
                  m_liveStatus = 1;
                  startLiveClock();
              })
              .fail([](const QString& text) {
                  qInfo() << "RLiveMgr::openLiveRoom fail" << text;
                  MyMessageBox::showMessage(
                      nullptr, QStringLiteral("错误"), QStringLiteral("开播数据错误，请联系客服处理！"), false);
                  throw RRPromiseError(text, 0);
              });
    return RLiveRequest::settle(
        chain, RLiveRequest::Steps { QStringLiteral("RLiveMgr::openLiveRoom fail"), false, false });
}

// A new timer replaces one that may still exist, so the duration counts from this entry.
void RLiveMgr::startLiveClock()
{
    m_liveDuration = 0;
    m_pElapsedTimer = QSharedPointer<QElapsedTimer>::create();
    m_pElapsedTimer->start();
}

// The raw reply is returned unchecked. leaveRoom adds a time limit to it, stopLive_Exit just logs
// a failure.
QPromise<RRServerResponse> RLiveMgr::sendRoomLeave(const QString& roomId)
{
    RLiveRequest request(QStringLiteral("RoomCmd.leave"));
    request->setString(QStringLiteral("roomId"), roomId);
    return request.send();
}

// Leaves the server room, then the IM group and the RTC channel, and then resets the session. A
// failure or timeout of one step does not stop the next, so a caller can chain on this without a
// failure handler for those steps.
QPromise<void> RLiveMgr::leaveRoom()
{
    m_isEnteringRoom = false;
    return QPromise<void>([this](const QPromiseResolve<void>& resolve, const QPromiseReject<void>&) {
        QString roomId = config("roomId");
        if (!m_liveRoomId.isEmpty()) {
            roomId = m_liveRoomId; // an entry is under way: leave that room
        }
        // No room is known, so there is nothing to leave: the promise resolves at once and the
        // session is not reset.
        if (roomId.isEmpty()) {
            resolve();
            return;
        }
        // Every step below ends in a resolved promise, so the clean-up runs
        // whatever the server and the RTC engine do, and the method resolves.
        auto timedOut = QSharedPointer<bool>::create(false);
        // The steps run one after another. A timeout is noted in the shared flag by whichever step
        // meets it, and is logged at the very end.
        sendRoomLeave(roomId)
            .timeout(s_leaveTimeoutMs)
            .then([this](const RRServerResponse& response) {
                m_liveRoomId.clear();
                const QString text = getResponseErrorText(response);
                // State 53 is logged as a success like state 1. Other states make a different log
                // line but do not change the course.
                if (response.state == 1 || response.state == 53) {
                    qDebug() << "协议退出房间响应成功" << text << response.state;
                } else {
                    qDebug() << "协议退出房间响应失败" << text << response.state;
                }
            })
            .fail([](const RRPromiseError& error) {
                qDebug() << "协议退出房间直接失败" << error.getText() << error.getCode();
            })
            .fail([timedOut](const QtPromise::QPromiseTimeoutException&) { *timedOut = true; })
            .fail([] {})
            .then([this, roomId] { return _leaveAgoraSdkRoom(roomId).timeout(s_leaveRtcTimeoutMs); })
            .fail([timedOut](const QtPromise::QPromiseTimeoutException&) { *timedOut = true; })
            .fail([] {}) // the RTC engine refused or failed to leave: clean up all the same
            .then([this] { resetLiveSession(); })
            .finally([resolve, timedOut, roomId] {
                // Resolved after the reset, so whoever waits for this finds the room id and the
                // lists already cleared.
                resolve();
                if (*timedOut) {
                    qDebug() << "协议退出房间超时" << roomId;
                }
            });
    });
}

// Returns the session members to their state outside a room. It runs at the end of leaveRoom,
// whether or not the server and the RTC engine answered. What is missed here would be carried into
// the next room.
void RLiveMgr::resetLiveSession()
{
    qInfo() << "完成退出房间";
    m_bLiving = false;
    m_roomUserListModel->clearUsers();
    m_micAdminId.clear();
    // -1 differs from 0, the value readRoomMode uses when an entered room names no mode.
    m_roomMode = -1;
    m_liveMode = 0;
    m_liveStatus = 0;
    m_isInRoom = false;
    m_roomAnchorId.clear();
    // The left room's on-air anchors are not those of the next room.
    m_liveAnchorId.clear();
    m_liveAnchorIds.clear();
    m_connectMicType = 0;
    m_noAnchorShown = false;
    m_isConnectMicVideo = false;
    // Sent after m_noAnchorShown is reset, so flag and label agree.
    emit sigHideLabelNoAnchor();
    m_roomUserListModel2->clearUsers();
    m_roomPassword.clear();
    m_fansGroupName.clear();
    rRoomInfoManager::getInstance()->clearAllRoomInfo();
    m_micApplyList.clear();
    // The timer exists after enterRoom or openLiveRoom. A session entered through enterLive has
    // none and takes the other branch, where m_liveDuration keeps its former value.
    if (m_pElapsedTimer) {
        // In milliseconds. An int holds about 24 days of them.
        m_liveDuration = static_cast<int>(m_pElapsedTimer->elapsed());
        qInfo() << "total duration" << m_liveDuration;
        m_pElapsedTimer.reset();
    } else {
        qInfo() << "m_pElapsedTimer isNull";
    }
    // Called between the two changes around it: the duration is already stored, and m_roomId still
    // names the room that was left.
    getOverLiveTotal();
    m_roomId.clear();
    // The configuration is emptied together with the member, because leaveRoom, the rocket box and
    // others read the room id from there.
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), m_roomId);
    setMixPushUrl(QString());
    if (m_weddingWidget) {
        m_weddingWidget->stop();
    }
}

// Starts the three ways of leaving without waiting for them and without a reset of the session.
// Use leaveRoom where the application goes on and needs clean state.
void RLiveMgr::stopLive_Exit()
{
    RLiveRequest::logFailures(sendRoomLeave(m_roomId), QStringLiteral("RLiveMgr::stopLive_Exit"));
    RImMgr::getInstance()->quitGroup(m_roomId);
    waitRtcExit().fail([] {});
}

// Handles the server's order to go offline. During a logout the text is only passed on by signal;
// otherwise the connection is closed, the text is shown and the application exits.
void RLiveMgr::onForceOffLine(const QString& text)
{
    const bool loggingOut = RLiveLogout::isLoggingOut();
    qInfo() << "websocket forceOffLine" << loggingOut;
    if (loggingOut) {
        emit sigForceOffLine(text);
        return;
    }
    // Set before the connection is closed and the box is shown, so a further order arriving from
    // then on takes the short branch above.
    RLiveLogout::setLoggingOut(true);
    RWsComm::getInstance()->destroy();
    MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), text, true);
    exitApplication(0);
}

// Returns the raw reply, whose state holds the verdict on the password. The caller has to read it.
QPromise<RRServerResponse> RLiveMgr::checkPwd(const QString& roomId, const QString& password)
{
    RLiveRequest request(QStringLiteral("RoomCmd.checkPwd"));
    request->setString(QStringLiteral("roomId"), roomId);
    request->setString(QStringLiteral("password"), password);
    return request.send();
}

// Like the lookups that follow, this passes on the unchecked reply for a room id and stores
// nothing in the manager.
QPromise<RRServerResponse> RLiveMgr::getRoomBase(const QString& roomId)
{
    return RLiveRequest::sendForRoom(QStringLiteral("RoomCmd.getRoomBase"), roomId);
}

QPromise<RRServerResponse> RLiveMgr::getRoomState(const QString& roomId)
{
    return RLiveRequest::sendForRoom(QStringLiteral("RoomCmd.getRoomState"), roomId);
}

QPromise<RRServerResponse> RLiveMgr::getLiveRoomStatusInfo(const QString& roomId)
{
    return RLiveRequest::sendForRoom(QStringLiteral("LiveRoomCmd.getLiveRoomStatusInfo"), roomId);
}

// The bare request. getLiveRoomMicList builds on it, checks the reply and fills the queue.
QPromise<RRServerResponse> RLiveMgr::requestLiveRoomMicList(const QString& roomId)
{
    return RLiveRequest::sendForRoom(QStringLiteral("LiveRoomCmd.getLiveRoomMicList"), roomId);
}

// Refreshes a union room in three requests: the live list, the applicants and the room data. It
// updates the members that the anchor lookups read and emits a signal after each part that has
// listeners waiting. A failure ends the chain with a log line and keeps what earlier stages have
// stored.
void RLiveMgr::getLiveRoomLiveList(bool refreshAnchor)
{
    // The room's lists, its applicants and its data are the room's the request
    // was made for: once the room is left (or another entered) while an answer
    // is on its way, the chain ends quietly and touches nothing (the server
    // knows no room by the empty id a room left has).
    const QString roomId = m_roomId;
    // Compares the copy taken at the start with the current room id, so a changed room is noticed
    // whenever an answer arrives.
    const auto stillInRoom = [this, roomId] { return m_roomId == roomId; };
    const auto chain
        = RLiveRequest::sendForRoom(QStringLiteral("LiveRoomCmd.getLiveRoomLiveList"), roomId)
              .then([this, refreshAnchor, stillInRoom](const RRServerResponse& response) {
                  if (!stillInRoom()) {
                      // An empty reply lets the chain run on. The next stage makes the same room
                      // test before it looks at the reply.
                      return QtPromise::resolve(RRServerResponse());
                  }
                  RLiveRequest::checkState(response);
                  // Without a list the applicants and the fans group are still refreshed.
                  if (const RProtoMsgPtr& msg = response.message) {
                      m_liveAnchorIds = msg->getRepeatedString(QStringLiteral("liveList"));
                      m_liveAnchorId.clear();
                      msg->getString(QStringLiteral("liveUserId"), m_liveAnchorId);
                      msg->getInt32(QStringLiteral("liveTime"), m_liveTime, 0);
                      const QString ownId = config("userId");
                      // 4 is the anchor on air, 3 another member of the live list, 2 everybody
                      // else. With the own id "7": liveUserId "7" gives 4, liveUserId "5" with the
                      // list "5", "7" gives 3, and a list without "7" gives 2.
                      m_liveStatus = ownId == m_liveAnchorId ? 4 : (m_liveAnchorIds.contains(ownId) ? 3 : 2);
                      // The room's head stickers run parallel to the live list.
                      RHeadStampDataMgr::getInstance()->setRoomHeadStampList(m_liveAnchorIds, msg);
                      // Done for union rooms and on demand. The user request is not returned to
                      // the chain, so the applicants are fetched without waiting for the card.
                      if (m_liveMode == 2 && refreshAnchor) {
                          bool isSelf = false;
                          const QString anchorId = getLiveAnchorIdAndSelf(&isSelf);
                          // The card is shown whether or not the refresh succeeded.
                          rUserInfoManager::getInstance()
                              ->requestUserOptList(anchorId, true)
                              .finally([this, anchorId, isSelf] { emit sigShowUserInfoEx(anchorId, isSelf); })
                              .fail([] {});
                          emit sigUpdateFansGroupData();
                      }
                  }
                  return LiveRoomCmd_getApplyUnionLiveAnchorList(config("roomId"));
              })
              .then([this, roomId, stillInRoom](const RRServerResponse& applicants) {
                  if (!stillInRoom()) {
                      return QtPromise::resolve(RRServerResponse());
                  }
                  RLiveRequest::checkState(applicants);
                  // Cleared before the message test, so an accepted reply without a message means
                  // that nobody has applied.
                  m_applyLiveAnchorIds.clear();
                  if (applicants.message) {
                      m_applyLiveAnchorIds = applicants.message->getRepeatedString(QStringLiteral("datas"));
                  }
                  // Sent when the live list and the applicants are both up to date, so listeners
                  // can read the two together.
                  emit sigLiveListUpdated();
                  return LiveRoomCmd_getLiveRoomData(roomId);
              })
              .then([this, stillInRoom](const RRServerResponse& data) {
                  if (!stillInRoom()) {
                      return;
                  }
                  RLiveRequest::checkState(data);
                  if (!data.message) {
                      return;
                  }
                  QString name;
                  // The name changes when the reply carries it; otherwise the former one stays on
                  // the badges.
                  if (data.message->getString(QStringLiteral("fansGroupName"), name)) {
                      m_fansGroupName = decodeReplyName(name);
                  }
                  emit sigOnlineMemberSort(QString());
              });
    RLiveRequest::logFailures(chain, QStringLiteral("获取排播列表失败"));
}

// The short form with a promise: it refreshes m_liveAnchorId and leaves the lists, the status and
// the signals alone.
QPromise<void> RLiveMgr::getLiveRoomLiveListPromise(const QString& roomId)
{
    return RLiveRequest::settle(RLiveRequest::sendForRoom(QStringLiteral("LiveRoomCmd.getLiveRoomLiveList"), roomId)
                                    .then([this](const RRServerResponse& response) {
                                        const RProtoMsgPtr msg = RLiveRequest::checkedMessage(response);
                                        m_liveAnchorId.clear();
                                        msg->getString(QStringLiteral("liveUserId"), m_liveAnchorId);
                                    }),
        QStringLiteral("getLiveRoomLiveList fail"));
}

// Finds the user id of the anchor on air. Without a channel id it is cut from the room id: "LP123"
// gives "123", and an id with another prefix gives an empty result and a log line. With a channel
// id the server is asked.
QPromise<QString> RLiveMgr::getLiveRoomLiveUserId(const QString& roomId, const QString& channelId)
{
    if (channelId.isEmpty()) {
        QString anchor;
        if (roomId.startsWith(QLatin1String("LD")) || roomId.startsWith(QLatin1String("LR"))
            || roomId.startsWith(QLatin1String("LP"))) {
            anchor = roomId.mid(2);
        }
        if (anchor.isEmpty()) {
            qInfo() << "RLiveMgr::getLiveRoomLiveUserId roomId exception" << roomId;
        }
        // Wrapped in a resolved promise, so callers chain in the same way with and without a
        // request.
        return QtPromise::resolve(anchor);
    }
    // Every failure settles with an empty id: the live panel's entry chains on it.
    return RLiveRequest::sendForRoom(QStringLiteral("LiveRoomCmd.getLiveRoomLiveList"), roomId)
        .then([](const RRServerResponse& response) {
            QString anchor;
            // A reply without the field leaves the id empty, the same result as a failure.
            RLiveRequest::checkedMessage(response)->getString(QStringLiteral("liveUserId"), anchor);
            return anchor;
        })
        .fail([](const RRPromiseError& error) {
            qInfo() << "getLiveRoomLiveList fail(liveUserId)" << error.getText() << error.getCode();
            return QString();
        })
        .fail([](const QString& text) {
            qInfo() << "获取公会在播主播列表失败: (liveUserId)" << text;
            return QString();
        })
        .fail([] {
            qInfo() << "获取公会在播主播列表失败: (liveUserId)";
            return QString();
        });
}

// Rebuilds the mic queue from the server's list and tells the listeners whether a video connection
// is running. Failures are logged.
void RLiveMgr::getLiveRoomMicList()
{
    requestLiveRoomMicList(m_roomId)
        .then([this](const RRServerResponse& response) {
            const RProtoMsgPtr msg = RLiveRequest::checkedMessage(response);
            // Cleared after the reply has passed the check, so a failed refresh keeps the former
            // queue.
            m_micApplyList.clear();
            bool video = false;
            for (const RProtoMsgPtr& element : msg->getMutableRepeatedPtrField(QStringLiteral("list"))) {
                stMicApplyInfo entry;
                element->getString(QStringLiteral("userId"), entry.userId);
                element->getInt32(QStringLiteral("status"), entry.status, 0);
                element->getInt32(QStringLiteral("micTime"), entry.micTime, 0);
                element->getInt32(QStringLiteral("micType"), entry.micType, 0);
                element->getBool(QStringLiteral("anchorForbidMic"), entry.anchorForbidMic, false);
                // Entries with status 2 go to the front and the others keep the server's order
                // behind them: A (1), B (2), C (1) becomes B, A, C. Several entries with status 2
                // end up in reverse order.
                if (entry.status == 2) {
                    m_micApplyList.prepend(entry);
                    // One entry with status 2 and a micType other than 1 is enough to count as a
                    // video connection; waiting entries do not matter.
                    video = video || entry.micType != 1;
                } else {
                    m_micApplyList.append(entry);
                }
                RHeadStampDataMgr::getInstance()->setHeadStampFromMessage(entry.userId, element);
            }
            // Stored before the signals, so a slot that reads the member sees the value it is told
            // about.
            m_isConnectMicVideo = video;
            if (video) {
                emit sigShowConnectMicVideo();
            } else {
                emit sigHideConnectMicVideo();
            }
            qDebug() << "麦序列表刷新成功";
            // Sent last, when the queue, the stickers and the video state belong together.
            emit sigMicListUpdated();
        })
        .fail([](const RRPromiseError& error) { qInfo() << "getLiveRoomMicList fail" << error.getText(); })
        .fail([](const QString& text) { qInfo() << "getLiveRoomMicList fail" << text; });
}

// The anchor on air as the current mode knows it. In mode 1 it is the room's anchor for a viewer
// and the own user for the room's owner. In mode 2 it is the id from the live list, which may be
// empty. Outside a room the result is empty.
QString RLiveMgr::getLiveAnchorId() const
{
    if (m_liveMode == 1) {
        return m_isInRoom ? m_roomAnchorId : config("userId");
    }
    if (m_liveMode == 2) {
        return m_liveAnchorId;
    }
    return QString();
}

// The anchors on air as a list. In mode 2 the main anchor is added to the live list and repeats
// are removed, so "5", "7" with main anchor "7" stays "5", "7".
QStringList RLiveMgr::getLiveAnchorIds() const
{
    if (m_liveMode == 1) {
        return QStringList { getLiveAnchorId() };
    }
    if (m_liveMode == 2) {
        QStringList ids = m_liveAnchorIds;
        ids.append(m_liveAnchorId);
        ids.removeDuplicates();
        return ids;
    }
    return QStringList();
}

// Unlike getLiveAnchorId it falls back when no live anchor is known: a viewer gets the room's
// anchor, everybody else the own user with isSelf true. In mode 2 without m_isInRoom, a live
// anchor "5" and the own id "7" give "5" and false. The pointer is written without a test and must
// not be null.
QString RLiveMgr::getLiveAnchorIdAndSelf(bool* isSelf) const
{
    *isSelf = false;
    // In this branch isSelf stays false, as a viewer is not the anchor.
    if (m_isInRoom) {
        if (m_liveMode == 1) {
            return m_roomAnchorId;
        }
        if (m_liveMode == 2) {
            return m_liveAnchorId.isEmpty() ? m_roomAnchorId : m_liveAnchorId;
        }
        // Entered, but the mode is not set yet: enterLive sets m_isInRoom several stages before
        // m_liveMode.
        return QString();
    }
    const QString ownId = config("userId");
    if (m_liveMode == 2 && !m_liveAnchorId.isEmpty()) {
        *isSelf = m_liveAnchorId == ownId;
        return m_liveAnchorId;
    }
    *isSelf = true;
    return ownId;
}

// Tells whether the own user manages the current room. Outside mode 2 the answer is false, as it
// is when the room has no record of the user.
bool RLiveMgr::isRoomManager()
{
    if (getInstance()->m_liveMode != 2) {
        return false;
    }
    const auto member = rRoomInfoManager::getInstance()->getRoomUserInfo(config("roomId"), config("userId"));
    if (!member) {
        return false;
    }
    const int job = member->jobId;
    // The listed job ids count as managers; other values, such as 0 or 4, do not.
    return job == -1 || job == 1 || job == 2 || job == 3 || job == 304;
}
