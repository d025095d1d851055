// Room entry and exit of the live manager: the server room, the RTC channel
// and the room's IM group.
#include "live/manager/RLiveMgr.h"

#include "activity/RHeadStampDataMgr.h"
#include "activity/getResponseErrorText.h"
#include "app/tables/RGroupNotify.h"
#include "imvex/RImMgr.h"
#include "live/media/rrARTCController.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RRServerComm.h"
#include "room/audience/rUserListModel.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/LiveRoomCmd.h"
#include "service/requests/RoomCmd.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/MyMessageBox.h"

#include <QDebug>
#include <QUrl>

using QtPromise::QPromise;
using QtPromise::QPromiseReject;
using QtPromise::QPromiseResolve;

int RLiveMgr::s_leaveTimeoutMs = 3000;

namespace {

QString config(const char* key)
{
    return RGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// A reply that is not state 1 becomes an RRPromiseError; one without a message
// the plain-text failure "ProtoMessage is null, state = %1".
RProtoMsgPtr checkedMessage(const RRServerResponse& response)
{
    if (response.state != 1) {
        throw RRPromiseError(getResponseErrorText(response), response.state);
    }
    if (!response.message) {
        throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
    }
    return response.message;
}

QString percentDecoded(const QString& text)
{
    return text.contains(QLatin1Char('%')) ? QUrl::fromPercentEncoding(text.toUtf8()) : text;
}

QPromise<RRServerResponse> roomRequest(
    const char* command, const QString& roomId, const QString& password = QString(), bool withPassword = false)
{
    const QString name = QLatin1String(command);
    RProtoBufMessage message;
    message.make(name.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"), name);
    message.setString(QStringLiteral("roomId"), roomId);
    if (withPassword) {
        message.setString(QStringLiteral("password"), password);
    }
    return RRServerComm::getInstance()->requestRRServer(name, message, false, false);
}

// Settles once with the first of the controller's success or error signals.
QPromise<void> awaitRtc(void (rrARTCController::*success)(), const std::function<bool()>& start,
    const QString& startFailure, int startFailureCode)
{
    return QPromise<void>([=](const QPromiseResolve<void>& resolve, const QPromiseReject<void>& reject) {
        rrARTCController* rtc = rrARTCController::getInstance();
        auto* context = new QObject();
        QObject::connect(rtc, success, context, [context, resolve] {
            delete context;
            resolve();
        });
        QObject::connect(rtc, &rrARTCController::sigSDKError, context, [context, reject](int code, QString msg) {
            delete context;
            reject(RRPromiseError(QStringLiteral("SDK错误%1:%2").arg(code).arg(msg), code));
        });
        if (!start()) {
            delete context;
            reject(RRPromiseError(startFailure, startFailureCode));
        }
    });
}

} // namespace

QPromise<void> RLiveMgr::initImAndRtc()
{
    RGroupNotify::getInstance()->connectBroadcasts();
    rUserInfoManager::getInstance()->onSignReady();
    const QString userId = config("userId");
    const QString imSign = config("IMSign");
    rrARTCController* rtc = rrARTCController::getInstance();
    stSdkSign sign;
    sign.userId = userId.toUInt();
    rtc->setSdkSign(sign);
    rtc->enablePcmDump(!config("record").isEmpty());
    return initIm(userId, imSign);
}

QPromise<void> RLiveMgr::initIm(const QString& userId, const QString& imSign)
{
    if (!RImMgr::getInstance()->initIM(userId)) {
        qInfo() << "IM初始化失败";
        return QPromise<void>::reject(QStringLiteral("IM初始化失败"));
    }
    return QPromise<void>([=](const QPromiseResolve<void>& resolve, const QPromiseReject<void>& reject) {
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
        RImMgr::getInstance()->loginIM(userId, imSign);
    });
}

QPromise<void> RLiveMgr::_joinAgoraSdkRoom(const QString& channelName, const QString& groupId)
{
    if (!rrARTCController::getInstance()->isEngineReady()) {
        qInfo() << "RLiveMgr::_joinAgoraSdkRoom"
                << "账号信息错误";
        return QPromise<void>::reject(RRPromiseError(QStringLiteral("账号信息错误"), 0));
    }
    if (!RImMgr::getInstance()->joinGroup(groupId)) {
        return QPromise<void>::reject(RRPromiseError(QStringLiteral("加入聊天失败"), 0));
    }
    return awaitRtc(
        &rrARTCController::sigEnterSDKRoomSuc,
        [channelName] { return rrARTCController::getInstance()->enterSDKRoom(channelName); },
        QStringLiteral("SDK进房失败"), 0)
        .tap([] { qDebug() << "lambda:joinEnterSDKRoom Success"; });
}

QPromise<void> RLiveMgr::_exitAgoraSdkRoom(const QString& groupId)
{
    RImMgr::getInstance()->quitGroup(groupId);
    return waitRtcExit();
}

QPromise<void> RLiveMgr::waitRtcExit()
{
    return awaitRtc(
        &rrARTCController::sigExitSDKRoomSuc, [] { return rrARTCController::getInstance()->exitSDKRoom(); },
        QStringLiteral("SDK退房失败"), 0);
}

QPromise<void> RLiveMgr::switchSdkRole(int role)
{
    return awaitRtc(
        &rrARTCController::sigSwitchSDKRoleSuc, [role] { return rrARTCController::getInstance()->setClientRole(role); },
        QStringLiteral("switchSDKRoleFail"), -1)
        .tap([role] { rRoomInfoManager::getInstance()->setMicSyncState(role == 1 ? 1 : 2); });
}

int RLiveMgr::toSdkRoomNumber(const QString& roomId)
{
    const char c = roomId.isEmpty() ? '\0' : static_cast<char>(roomId.at(0).unicode() & 0xFF);
    const int serverType = config("ServerType").toInt();
    const int n = roomId.mid(2).toInt();
    if (c == 'L') {
        return n | (serverType == 1002 ? 0x10000000 : serverType == 1000 ? 0x20000000 : 0x30000000);
    }
    if (c == 'U') {
        return n | (serverType == 1002 ? 0x40000000 : serverType == 1000 ? 0x50000000 : 0x60000000);
    }
    return roomId.toInt();
}

void RLiveMgr::connectPkRoom(const QString& roomId)
{
    rrARTCController::getInstance()->connectOtherRoom(QString::number(toSdkRoomNumber(toLpRoomId(roomId)), 10), roomId);
}

QPromise<stEnterRoom> RLiveMgr::_tryEnterLive(const QString& roomId, int pcType, const QString& password)
{
    return RoomCmd_enter(roomId, pcType, password)
        .then([roomId](const RRServerResponse& response) {
            if (response.state == 1) {
                if (!response.message) {
                    throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
                }
                const RProtoMsgPtr& msg = response.message;
                stEnterRoom record;
                qint32 status = 0;
                msg->getInt32(QStringLiteral("status"), status, 0);
                QString videoUrl;
                QString bindRoomId;
                msg->getString(QStringLiteral("videoUrl"), videoUrl);
                msg->getString(QStringLiteral("bindUnionLiveRoomId"), bindRoomId);
                msg->getString(QStringLiteral("unionId"), record.unionId);
                record.status = status;
                record.roomId = msg->hasField(QStringLiteral("bindUnionLiveRoomId")) && !bindRoomId.isEmpty()
                    ? bindRoomId
                    : roomId;
                if (status == 200 && record.unionId.isEmpty()) {
                    record.videoUrl = videoUrl;
                }
                return record;
            }
            // Locked rooms (3022, 3073) need the room-password dialog, which
            // asks before entering again; without it the entry fails here.
            throw RRPromiseError(getResponseErrorText(response), response.state);
        })
        .fail([](const RRPromiseError& error) -> stEnterRoom {
            qInfo() << "RLiveMgr::_tryEnterLive fail1" << error.getText() << error.getCode();
            throw error;
        })
        .fail([](const QString& text) -> stEnterRoom {
            qInfo() << "RLiveMgr::_tryEnterLive fail2" << text;
            throw text;
        });
}

QPromise<stEnterRoom> RLiveMgr::enterLive(const QString& roomId, const QString& channelId)
{
    m_isConnectMicVideo = false;
    m_isEnteringRoom = true;
    auto shared = QSharedPointer<stEnterRoom>::create();
    shared->roomId = roomId;
    shared->unionId = channelId;
    return _tryEnterLive(roomId, 3, m_roomPassword)
        .then([this, shared](const stEnterRoom& record) {
            *shared = record;
            if (!record.videoUrl.isEmpty()) {
                throw RRPromiseError(QStringLiteral("主播未开播"), 0);
            }
            emit sigEnterRoomResult(record);
            m_isInRoom = true;
            m_unionId = record.unionId;
            m_enteringRoomId = record.roomId;
            return LiveRoomCmd_getLiveRoomData(record.roomId);
        })
        .then([this, shared](const RRServerResponse& response) {
            const RProtoMsgPtr msg = checkedMessage(response);
            msg->getString(QStringLiteral("micAdminId"), m_micAdminId);
            msg->getInt32(QStringLiteral("roomMode"), m_roomMode, m_roomMode);
            if (!shared->unionId.isEmpty()) {
                msg->getString(QStringLiteral("controlMicId"), m_controlMicId);
            }
            QString fansGroupName;
            if (msg->getString(QStringLiteral("fansGroupName"), fansGroupName)) {
                m_fansGroupName = percentDecoded(fansGroupName);
            }
            if (msg->hasField(QStringLiteral("liveUserId"))) {
                msg->getString(QStringLiteral("liveUserId"), m_liveAnchorId);
            }
            return _joinAgoraSdkRoom(QString::number(toSdkRoomNumber(shared->roomId), 10), shared->roomId);
        })
        .then([shared] { return LiveRoomCmd_getLiveRoomRtmpUrl(shared->roomId); })
        .then([this, shared](const RRServerResponse& response) {
            onRoomOpened(response, shared->roomId);
            const bool channelRoom = !m_unionId.isEmpty();
            m_liveMode = channelRoom ? 2 : 1;
            m_liveRole = channelRoom ? 2 : 1;
            if (channelRoom) {
                refreshRoomDataAfterEntry(m_roomId);
            }
            return *shared;
        })
        .fail([this](const RRPromiseError& error) -> stEnterRoom {
            m_isEnteringRoom = false;
            qInfo() << "RLiveMgr::enterLive fail1" << error.getText() << error.getCode();
            throw error;
        })
        .fail([this](const QString& text) -> stEnterRoom {
            m_isEnteringRoom = false;
            qInfo() << "RLiveMgr::enterLive fail2" << text;
            const QString shown = QStringLiteral("连麦进入房间数据错误，请稍后再试！");
            MyMessageBox::showMessage(nullptr, QStringLiteral("错误"), shown, false);
            throw RRPromiseError(shown, 0);
        });
}

QPromise<void> RLiveMgr::enterRoom(const QString& roomId, const QString& channelId)
{
    m_unionId = channelId;
    m_isConnectMicVideo = false;
    return RoomCmd_enter(roomId, getVideoParamLevel(false, false), m_roomPassword)
        .then([this, roomId](const RRServerResponse& response) {
            m_enteringRoomId = roomId;
            if (response.state != 1 && response.state != 52) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            return LiveRoomCmd_getLiveRoomData(roomId);
        })
        .then([this, roomId](const RRServerResponse& response) {
            if (!response.message) {
                throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
            }
            const RProtoMsgPtr& msg = response.message;
            msg->getString(QStringLiteral("micAdminId"), m_micAdminId);
            msg->getInt32(QStringLiteral("roomMode"), m_roomMode, m_roomMode);
            msg->getString(QStringLiteral("controlMicId"), m_controlMicId);
            return _joinAgoraSdkRoom(QString::number(toSdkRoomNumber(roomId), 10), roomId);
        })
        .then([roomId] { return LiveRoomCmd_getLiveRoomRtmpUrl(roomId); })
        .then([this, roomId](const RRServerResponse& response) {
            onRoomOpened(response, roomId);
            m_liveMode = 2;
            m_liveRole = 2;
            m_liveDuration = QTime(0, 0, 0);
            m_liveStopwatch = QSharedPointer<QElapsedTimer>::create();
            m_liveStopwatch->start();
            refreshRoomDataAfterEntry(roomId);
        })
        .fail([](const QString& text) {
            qInfo() << "RLiveMgr::enterRoom fail" << text;
            throw RRPromiseError(text, 0);
        });
}

void RLiveMgr::onRoomOpened(const RRServerResponse& pushUrlReply, const QString& roomId)
{
    QString data;
    checkedMessage(pushUrlReply)->getString(QStringLiteral("data"), data);
    setMixPushUrl(data);
    m_enteringRoomId.clear();
    switchSdkRole(2).fail([](const RRPromiseError& error) { qInfo() << "switchSdkRole fail" << error.getText(); });
    m_roomId = roomId;
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), roomId);
    emit sigOpenLive();
    m_isLiving = true;
}

void RLiveMgr::refreshRoomDataAfterEntry(const QString& roomId)
{
    LiveRoomCmd_getLiveRoomData(roomId)
        .then([this](const RRServerResponse& response) {
            const RProtoMsgPtr msg = checkedMessage(response);
            msg->getBool(QStringLiteral("speakSwitch"), m_publicChatLocked, m_publicChatLocked);
        })
        .fail([](const RRPromiseError& error) { qInfo() << "getLiveRoomData fail" << error.getText(); })
        .fail([](const QString& text) { qInfo() << "getLiveRoomData fail" << text; });
}

QPromise<RRServerResponse> RLiveMgr::sendRoomLeave(const QString& roomId)
{
    return roomRequest("RoomCmd.leave", roomId);
}

QPromise<void> RLiveMgr::leaveRoom()
{
    m_isEnteringRoom = false;
    QString roomId = config("roomId");
    if (!m_enteringRoomId.isEmpty()) {
        roomId = m_enteringRoomId;
    }
    if (roomId.isEmpty()) {
        return QtPromise::resolve();
    }
    auto timedOut = QSharedPointer<bool>::create(false);
    return sendRoomLeave(roomId)
        .timeout(s_leaveTimeoutMs)
        .then([this](const RRServerResponse& response) {
            m_enteringRoomId.clear();
            const QString text = getResponseErrorText(response);
            if (response.state == 1 || response.state == 53) {
                qInfo() << "协议退出房间响应成功" << text << response.state;
            } else {
                qInfo() << "协议退出房间响应失败" << text << response.state;
            }
        })
        .fail([](const RRPromiseError& error) {
            qInfo() << "协议退出房间直接失败" << error.getText() << error.getCode();
        })
        .fail([roomId, timedOut](const QtPromise::QPromiseTimeoutException&) {
            // No answer in time: the room is left locally all the same, so
            // that nothing is published or received for a room the user left.
            qInfo() << "协议退出房间超时" << roomId;
            *timedOut = true;
        })
        .then([this, roomId] { return _exitAgoraSdkRoom(roomId); })
        .then([this, timedOut] {
            resetLiveSession();
            if (*timedOut) {
                throw RRPromiseError(QStringLiteral("协议退出房间超时"), RRServerResponse::kStateTimeout);
            }
        });
}

void RLiveMgr::resetLiveSession()
{
    qInfo() << "完成退出房间";
    m_isLiving = false;
    m_roomUserListModel->clearUsers();
    m_micAdminId.clear();
    m_roomMode = -1;
    m_liveMode = 0;
    m_liveRole = 0;
    m_isInRoom = false;
    m_roomAnchorId.clear();
    m_connectMicType = 0;
    m_noAnchorShown = false;
    m_isConnectMicVideo = false;
    emit sigHideLabelNoAnchor();
    m_roomUserListModel2->clearUsers();
    m_roomPassword.clear();
    m_fansGroupName.clear();
    rRoomInfoManager::getInstance()->clearAllRoomInfo();
    m_micApplyList.clear();
    if (m_liveStopwatch) {
        const qint64 elapsed = m_liveStopwatch->elapsed();
        m_liveDuration = QTime(0, 0, 0).addMSecs(static_cast<int>(qMin<qint64>(elapsed, 86399999)));
        qInfo() << "total duration" << elapsed;
        m_liveStopwatch.reset();
    } else {
        qInfo() << "m_pElapsedTimer isNull";
    }
    m_roomId.clear();
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
    setMixPushUrl(QString());
}

void RLiveMgr::stopLive_Exit()
{
    sendRoomLeave(m_roomId);
    RImMgr::getInstance()->quitGroup(m_roomId);
    waitRtcExit().fail([](const RRPromiseError&) {});
}

QPromise<RRServerResponse> RLiveMgr::checkPwd(const QString& roomId, const QString& password)
{
    return roomRequest("RoomCmd.checkPwd", roomId, password, true);
}

QPromise<RRServerResponse> RLiveMgr::getRoomBase(const QString& roomId)
{
    return roomRequest("RoomCmd.getRoomBase", roomId);
}

QPromise<RRServerResponse> RLiveMgr::getRoomState(const QString& roomId)
{
    return roomRequest("RoomCmd.getRoomState", roomId);
}

QPromise<RRServerResponse> RLiveMgr::getLiveRoomStatusInfo(const QString& roomId)
{
    return roomRequest("LiveRoomCmd.getLiveRoomStatusInfo", roomId);
}

QPromise<RRServerResponse> RLiveMgr::requestLiveRoomMicList(const QString& roomId)
{
    return roomRequest("LiveRoomCmd.getLiveRoomMicList", roomId);
}

QPromise<void> RLiveMgr::refreshRoomMembers(const QString& roomId)
{
    return rRoomInfoManager::getInstance()
        ->requestOnlineMembers(roomId, true)
        .then([this, roomId](const QStringList& ids) {
            if (roomId == config("roomId")) {
                for (const QString& id : ids) {
                    m_roomUserListModel->addUser(id);
                }
                emit sigOnlineMemberSort(roomId);
            }
        });
}

void RLiveMgr::getLiveRoomData()
{
    LiveRoomCmd_getLiveRoomData(m_roomId)
        .then([this](const RRServerResponse& response) {
            const RProtoMsgPtr msg = checkedMessage(response);
            qint32 anchorLiveTime = 0;
            msg->getInt32(QStringLiteral("liveTime"), m_liveTime, 0);
            msg->getInt32(QStringLiteral("anchorLiveTime"), anchorLiveTime, 0);
            msg->getInt32(QStringLiteral("talentTime"), m_talentTime, 0);
            if (msg->hasField(QStringLiteral("liveUserId"))) {
                msg->getString(QStringLiteral("liveUserId"), m_liveAnchorId);
            }
            const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(m_liveAnchorId);
            QString name = user ? user->getNickName() : QString();
            if (name.isEmpty()) {
                name = m_liveAnchorId;
            }
            if (m_liveTime > 0 && anchorLiveTime - m_liveTime < m_talentTime) {
                emit sigStartTalentTime(name, m_talentTime - (anchorLiveTime - m_liveTime));
            }
        })
        .fail([](const RRPromiseError& error) { qInfo() << "getLiveRoomData fail" << error.getText(); })
        .fail([](const QString& text) { qInfo() << "getLiveRoomData fail" << text; });
}

void RLiveMgr::getLiveRoomLiveList(bool refreshAnchor)
{
    roomRequest("LiveRoomCmd.getLiveRoomLiveList", m_roomId)
        .then([this, refreshAnchor](const RRServerResponse& response) {
            if (response.state != 1) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (!response.message) {
                return; // nothing more to do without the list
            }
            const RProtoMsgPtr& msg = response.message;
            m_liveAnchorIds = msg->getRepeatedString(QStringLiteral("liveList"));
            msg->getString(QStringLiteral("liveUserId"), m_liveAnchorId);
            msg->getInt32(QStringLiteral("liveTime"), m_liveTime, 0);
            const QString ownId = config("userId");
            m_liveRole = ownId == m_liveAnchorId ? 4 : (m_liveAnchorIds.contains(ownId) ? 3 : 2);
            for (const RProtoMsgPtr& stamp : msg->getMutableRepeatedPtrField(QStringLiteral("liveHeadStampList"))) {
                QString stampUserId;
                stamp->getString(QStringLiteral("userId"), stampUserId);
                RHeadStampDataMgr::getInstance()->setHeadStampFromMessage(stampUserId, stamp);
            }
            if (m_liveMode == 2 && refreshAnchor) {
                bool isSelf = false;
                const QString anchorId = getLiveAnchorIdAndSelf(&isSelf);
                rUserInfoManager::getInstance()->requestUserOptList(anchorId, true).then([this, anchorId, isSelf] {
                    emit sigShowUserInfoEx(anchorId, isSelf);
                });
                emit sigUpdateFansGroupData();
            }
            LiveRoomCmd_getApplyUnionLiveAnchorList(config("roomId"))
                .then([this](const RRServerResponse& applicants) {
                    if (applicants.state != 1) {
                        throw RRPromiseError(getResponseErrorText(applicants), applicants.state);
                    }
                    m_applyLiveAnchorIds.clear();
                    if (applicants.message) {
                        m_applyLiveAnchorIds = applicants.message->getRepeatedString(QStringLiteral("datas"));
                    }
                    emit sigLiveListUpdated();
                    return LiveRoomCmd_getLiveRoomData(m_roomId);
                })
                .then([this](const RRServerResponse& data) {
                    if (data.state != 1) {
                        throw RRPromiseError(getResponseErrorText(data), data.state);
                    }
                    QString name;
                    if (data.message && data.message->getString(QStringLiteral("fansGroupName"), name)) {
                        m_fansGroupName = percentDecoded(name);
                        emit sigOnlineMemberSort(QString());
                    }
                })
                .fail([](const RRPromiseError& error) {
                    qInfo() << "获取排播列表失败" << error.getCode() << error.getText();
                });
        })
        .fail([](const RRPromiseError& error) { qInfo() << "获取排播列表失败" << error.getCode() << error.getText(); });
}

QPromise<void> RLiveMgr::getLiveRoomLiveListPromise(const QString& roomId)
{
    return roomRequest("LiveRoomCmd.getLiveRoomLiveList", roomId)
        .then([this](const RRServerResponse& response) {
            const RProtoMsgPtr msg = checkedMessage(response);
            m_liveAnchorId.clear();
            msg->getString(QStringLiteral("liveUserId"), m_liveAnchorId);
        })
        .fail([](const QString& text) {
            qInfo() << "getLiveRoomLiveList fail" << text;
            throw text;
        });
}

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
        return QtPromise::resolve(anchor);
    }
    return roomRequest("LiveRoomCmd.getLiveRoomLiveList", roomId).then([](const RRServerResponse& response) {
        QString anchor;
        checkedMessage(response)->getString(QStringLiteral("liveUserId"), anchor);
        return anchor;
    });
}

void RLiveMgr::getLiveRoomMicList()
{
    requestLiveRoomMicList(m_roomId)
        .then([this](const RRServerResponse& response) {
            const RProtoMsgPtr msg = checkedMessage(response);
            m_micApplyList.clear();
            bool video = false;
            for (const RProtoMsgPtr& element : msg->getMutableRepeatedPtrField(QStringLiteral("list"))) {
                stMicApplyInfo entry;
                element->getString(QStringLiteral("userId"), entry.userId);
                element->getInt32(QStringLiteral("status"), entry.status, 0);
                element->getInt32(QStringLiteral("micTime"), entry.micTime, 0);
                element->getInt32(QStringLiteral("micType"), entry.micType, 0);
                element->getBool(QStringLiteral("anchorForbidMic"), entry.anchorForbidMic, false);
                if (entry.status == 2) {
                    m_micApplyList.prepend(entry);
                    video = video || entry.micType != 1;
                } else {
                    m_micApplyList.append(entry);
                }
                RHeadStampDataMgr::getInstance()->setHeadStampFromMessage(entry.userId, element);
            }
            m_isConnectMicVideo = video;
            if (video) {
                emit sigShowConnectMicVideo();
            } else {
                emit sigHideConnectMicVideo();
            }
            qDebug() << "麦序列表刷新成功";
            emit sigMicListUpdated();
        })
        .fail([](const RRPromiseError& error) { qInfo() << "getLiveRoomMicList fail" << error.getText(); })
        .fail([](const QString& text) { qInfo() << "getLiveRoomMicList fail" << text; });
}

QPromise<bool> RLiveMgr::getDailyEnterRoomInfo(const QString& userId, const QString& roomId)
{
    RProtoBufMessage message;
    message.make(QStringLiteral("RoomCmd.proto"), QStringLiteral("RoomCmd.getDailyEnterRoomInfo"));
    message.setString(QStringLiteral("userId"), userId);
    message.setString(QStringLiteral("roomId"), roomId);
    return RRServerComm::getInstance()
        ->requestRRServer(QStringLiteral("RoomCmd.getDailyEnterRoomInfo"), message, false, false)
        .then([](const RRServerResponse& response) {
            bool data = false;
            checkedMessage(response)->getBool(QStringLiteral("data"), data, false);
            return data;
        })
        .fail([](const RRPromiseError& error) -> bool {
            qInfo() << "getDailyEnterRoomInfo fail" << error.getText();
            throw error;
        });
}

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

QString RLiveMgr::getLiveAnchorIdAndSelf(bool* isSelf) const
{
    *isSelf = false;
    if (m_isInRoom) {
        if (m_liveMode == 1) {
            return m_roomAnchorId;
        }
        if (m_liveMode == 2) {
            return m_liveAnchorId.isEmpty() ? m_roomAnchorId : m_liveAnchorId;
        }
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
    return job == -1 || job == 1 || job == 2 || job == 3 || job == 304;
}
