// The RTC controller's engine events.
#include "live/media/ArtcLog.h"
#include "live/media/RVideoSink.h"
#include "live/media/rrARTCControllerEventHandler.h"
#include "rtc/IRtcEngine.h"
#include "rutility/RSecretMask.h"

#include <QDebug>

using namespace agora::rtc;
using Handler = rrARTCController::EventHandler;

namespace {

using peltra::artc;

// The engine's texts are UTF-8, or null for none.
QString sdkText(const char* utf8)
{
    // The result is a copy of the engine's bytes, so it may be captured in a posted step after the
    // callback has returned.
    return QString::fromUtf8(utf8 ? utf8 : "");
}

// Used for log lines, which show flags as 1 or 0.
int asDigit(bool value)
{
    return value ? 1 : 0;
}

QString setText(const QSet<QString>& set)
{
    // A QSet has no fixed order, so the same users may be listed differently from one log line to
    // the next.
    return QStringLiteral("QSet(%1)").arg(QStringList(set.values()).join(QStringLiteral(", ")));
}

} // namespace

// Turns raw bytes into one line of printable ASCII. With at most 64 bytes shown and four
// characters for an escaped one, the result has at most 259 characters, the three dots included.
QString Handler::streamMessageText(const char* data, size_t length)
{
    if (!data || length == 0) {
        return QString();
    }
    const size_t shown = qMin(length, static_cast<size_t>(kStreamMessageLogBytes));
    QString escaped;
    for (size_t i = 0; i < shown; ++i) {
        // The unsigned type keeps bytes from 0x80 up positive; as a signed char, 0xe4 would be -28
        // and give a wrong hex text.
        const auto byte = static_cast<unsigned char>(data[i]);
        // The backslash is escaped too, so that an escape in the log cannot be confused with the
        // same characters in the message. The bytes A, 0x0a and backslash become A\x0a\x5c, and a
        // line break cannot start a new log line.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            escaped += QLatin1Char(static_cast<char>(byte));
        } else {
            escaped += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
        }
    }
    // The dots mark a cut: a message of 64 bytes ends without them, one of 65 gets them.
    if (shown < length) {
        escaped += QStringLiteral("...");
    }
    return escaped;
}

// The timeout of a role switch arrives as a warning, not an error, so it has to be picked out here
// to reach sigSwitchSDKRoleFail. Other warnings are just logged.
void Handler::onWarning(int warn, const char* msg)
{
    if (warn == WarnClientRoleSwitchTimeout) {
        emit m_owner->sigSwitchSDKRoleFail(warn, sdkText(msg));
    }
    artc() << QStringLiteral("ARTC onWarning : errorCode[%1], errorInfo[%2]").arg(warn).arg(sdkText(msg));
}

void Handler::onError(int err, const char* msg)
{
    artc() << QStringLiteral("ARTC onError : errorCode[%1], errorInfo[%2]").arg(err).arg(sdkText(msg));
    // A failed role switch goes to its own signal and not to sigSDKError, so one error does not
    // reach receivers twice.
    if (err == ErrClientRoleSwitchFailed) {
        emit m_owner->sigSwitchSDKRoleFail(err, sdkText(msg));
    } else {
        emit m_owner->sigSDKError(err, sdkText(msg));
    }
}

void Handler::onJoinChannelSuccess(const char* channel, UserId uid, int elapsed)
{
    // Copied now, because the step runs after this callback returns and the engine's pointer may
    // no longer be valid then.
    const QString name = sdkText(channel);
    post([o = m_owner, name, uid, elapsed] { o->onJoined(name, uid, elapsed); });
}

// A reconnect is logged and changes nothing: m_bEnterRoom and m_joining keep their values and no
// signal is sent.
void Handler::onRejoinChannelSuccess(const char* channel, UserId uid, int elapsed)
{
    artc() << QStringLiteral("SDK重连进房：channel=%1,uid=%2,elapsed=%3").arg(sdkText(channel)).arg(uid).arg(elapsed);
}

void Handler::onLeaveChannel(const RtcStats& stats)
{
    // The text is made here, while the reference to the statistics is still valid.
    const QString statsText = rtcStatsText(stats);
    post([o = m_owner, statsText] { o->onLeft(statsText); });
}

// Posted because onRoleChanged writes m_role; the log line is written there as well.
void Handler::onClientRoleChanged(int oldRole, int newRole)
{
    post([o = m_owner, oldRole, newRole] { o->onRoleChanged(oldRole, newRole); });
}

void Handler::onUserJoined(UserId uid, int elapsed)
{
    artc() << QStringLiteral("主播成功进入房间：uid=%1,elapsed=%2").arg(uid).arg(elapsed);
    // The uid leaves as decimal text, the same form that openRemoteCamera turns back into a number
    // and that m_remoteVideoUsers holds.
    emit m_owner->sigRemoteUserEnterRoom(QString::number(uid));
}

// Tells receivers that the user left. It does not touch m_remoteVideoUsers; entries are removed
// there by onRemoteVideoState.
void Handler::onUserOffline(UserId uid, int reason)
{
    artc() << QStringLiteral("主播成功退出房间：uid=%1,reason=%2").arg(uid).arg(reason);
    emit m_owner->sigRemoteUserLeaveRoom(QString::number(uid));
}

void Handler::onLastmileQuality(int quality)
{
    artc() << QStringLiteral("网络上下行质量：quality=%1").arg(quality);
    // The step stops the running test, which uses m_rtcEngine and so belongs on the controller's
    // thread.
    post([o = m_owner, quality] { o->onLastmileQuality(quality); });
}

void Handler::onLastmileProbeResult(const LastmileProbeResult& result)
{
    artc() << QStringLiteral("网络上下行质量探测：%1").arg(lastmileProbeResultText(result));
    // Captures a copy of the result, since the reference ends with this call.
    post([o = m_owner, result] { o->onProbeResult(result); });
}

void Handler::onConnectionLost()
{
    artc() << QStringLiteral("网络连接丢失10秒");
}

// The two texts are given to one arg call, so a percent sign and digit inside the first is not
// replaced by the second.
void Handler::onApiCallExecuted(int err, const char* api, const char* result)
{
    artc() << QStringLiteral(
        "-------------------------------------------------------API方法已执行：err=%1,api=%2,result=%3")
                  .arg(err)
                  .arg(sdkText(api), sdkText(result));
}

void Handler::onRequestToken()
{
    artc() << QStringLiteral("Token已过期");
}

void Handler::onTokenPrivilegeWillExpire(const char* token)
{
    // The token passes through maskSecret before it is logged; keep it that way, as the log would
    // otherwise hold the credential itself.
    artc() << QStringLiteral("Token服务即将过期：token=%1").arg(maskSecret(sdkText(token)));
}

void Handler::onLocalAudioStateChanged(int state, int error)
{
    artc() << QStringLiteral("本地音频状态发生改变：state=%1,error=%2").arg(state).arg(error);
    // Ready means recording or encoding; any other state gives false. The error code appears in
    // the log but is not part of the signal.
    emit m_owner->sigLocalAudioReady(state == LocalAudioRecording || state == LocalAudioEncoding);
}

void Handler::onRemoteAudioStateChanged(UserId uid, int state, int reason, int elapsed)
{
    artc() << QStringLiteral("远端音频流状态发生改变：uid=%1,state=%2,reason=%3,elapsed=%4")
                  .arg(uid)
                  .arg(state)
                  .arg(reason)
                  .arg(elapsed);
    // Uses the same test as onRemoteVideoState, starting or decoding, but keeps no set of users,
    // so it can emit directly from this thread.
    emit m_owner->sigRemoteAudioAvailable(QString::number(uid), state == RemoteStarting || state == RemoteDecoding);
}

void Handler::onAudioPublishStateChanged(const char* channel, int oldState, int newState, int elapsed)
{
    artc() << QStringLiteral("音频发布状态改变：channel=%1,oldState=%2,newState=%3,elapseSinceLastState=%4")
                  .arg(sdkText(channel))
                  .arg(oldState)
                  .arg(newState)
                  .arg(elapsed);
}

void Handler::onVideoPublishStateChanged(const char* channel, int oldState, int newState, int elapsed)
{
    artc() << QStringLiteral("视频发布状态改变：channel=%1,oldState=%2,newState=%3,elapseSinceLastState=%4")
                  .arg(sdkText(channel))
                  .arg(oldState)
                  .arg(newState)
                  .arg(elapsed);
}

void Handler::onAudioSubscribeStateChanged(const char* channel, UserId uid, int oldState, int newState, int elapsed)
{
    artc() << QStringLiteral("音频订阅状态改变：channel=%1,uid=%2,oldState=%3,newState=%4,elapseSinceLastState=%5")
                  .arg(sdkText(channel))
                  .arg(uid)
                  .arg(oldState)
                  .arg(newState)
                  .arg(elapsed);
}

void Handler::onVideoSubscribeStateChanged(const char* channel, UserId uid, int oldState, int newState, int elapsed)
{
    artc() << QStringLiteral("视频订阅状态改变：channel=%1,uid=%2,oldState=%3,newState=%4,elapseSinceLastState=%5")
                  .arg(sdkText(channel))
                  .arg(uid)
                  .arg(oldState)
                  .arg(newState)
                  .arg(elapsed);
}

// Splits the report into two signals and writes no log line. The total volume is ignored.
void Handler::onAudioVolumeIndication(const AudioVolumeInfo* speakers, unsigned int speakerNumber, int)
{
    if (!speakers || speakerNumber == 0) {
        return;
    }
    // A single entry with uid 0 is the local user and is sent with an empty id. A single entry
    // with another uid goes on to the list form below.
    if (speakerNumber == 1 && speakers[0].uid == 0) {
        emit m_owner->sigUserVoiceVolume(QString(), static_cast<int>(speakers[0].volume));
        return;
    }
    QStringList volumes;
    volumes.reserve(static_cast<int>(speakerNumber));
    for (unsigned int i = 0; i < speakerNumber; ++i) {
        // Each speaker becomes uid, bar, volume: uid 12 at 80 and uid 7 at 30 give the list 12|80,
        // 7|30. Receivers have to split at the bar.
        volumes << QStringLiteral("%1|%2").arg(speakers[i].uid).arg(speakers[i].volume);
    }
    emit m_owner->sigUserVoiceVolumeRemote(volumes);
}

void Handler::onActiveSpeaker(UserId uid)
{
    artc() << QStringLiteral("远端最活跃用户变化：uid=%1").arg(uid);
}

void Handler::onFirstLocalVideoFrame(int width, int height, int elapsed)
{
    artc() << QStringLiteral("已显示本地视频首帧：width=%1,height=%2,elapsed=%3").arg(width).arg(height).arg(elapsed);
}

void Handler::onFirstLocalVideoFramePublished(int elapsed)
{
    artc() << QStringLiteral("已发布本地视频首帧：elapsed=%1").arg(elapsed);
}

void Handler::onFirstRemoteVideoFrame(UserId uid, int width, int height, int elapsed)
{
    artc() << QStringLiteral("已显示首帧远端视频：uid=%1,width=%2,height=%3,elapsed=%4")
                  .arg(uid)
                  .arg(width)
                  .arg(height)
                  .arg(elapsed);
}

void Handler::onUserMuteVideo(UserId uid, bool muted)
{
    artc() << QStringLiteral("远端用户暂停/恢复发送视频流：uid=%1,muted=%2").arg(uid).arg(asDigit(muted));
}

void Handler::onAudioDeviceStateChanged(const char* deviceId, int deviceType, int deviceState)
{
    artc() << QStringLiteral("音频设备变化：deviceId=%1,deviceType=%2,deviceState=%3")
                  .arg(sdkText(deviceId))
                  .arg(deviceType)
                  .arg(deviceState);
}

void Handler::onAudioDeviceVolumeChanged(int deviceType, int volume, bool muted)
{
    artc() << QStringLiteral("/*音频设备音量变化*/：deviceType=%1,volume=%2,muted=%3")
                  .arg(deviceType)
                  .arg(volume)
                  .arg(asDigit(muted));
}

void Handler::onAudioMixingStateChanged(int state, int reason)
{
    artc() << QStringLiteral("本地用户的音乐文件播放状态已改变：state=%1,reason=%2").arg(state).arg(reason);
}

void Handler::onRemoteAudioMixingBegin()
{
    artc() << QStringLiteral("远端音乐文件播放已开始");
}

void Handler::onRemoteAudioMixingEnd()
{
    artc() << QStringLiteral("远端音乐文件播放已结束");
}

void Handler::onAudioEffectFinished(int soundId)
{
    artc() << QStringLiteral("本地音效文件播放已结束：soundId=%1").arg(soundId);
}

void Handler::onVideoDeviceStateChanged(const char* deviceId, int deviceType, int deviceState)
{
    // One copy serves both the log line and the posted step, which compares it with the
    // controller's camera id.
    const QString id = sdkText(deviceId);
    artc() << QStringLiteral("视频设备变化：deviceId=%1,deviceType=%2,deviceState=%3")
                  .arg(id)
                  .arg(deviceType)
                  .arg(deviceState);
    post([o = m_owner, id, deviceType, deviceState] { o->onVideoDeviceState(id, deviceType, deviceState); });
}

void Handler::onLocalVideoStateChanged(int state, int error)
{
    // Nothing is logged here; onLocalVideoState needs m_cameraName for its lines and writes them
    // on the controller's thread.
    post([o = m_owner, state, error] { o->onLocalVideoState(state, error); });
}

void Handler::onVideoSizeChanged(UserId uid, int width, int height, int rotation)
{
    artc() << QStringLiteral("本地或远端视频大小和旋转信息发生改变：uid=%1,width=%2,height=%3,rotation=%4")
                  .arg(uid)
                  .arg(width)
                  .arg(height)
                  .arg(rotation);
}

void Handler::onRemoteVideoStateChanged(UserId uid, int state, int reason, int elapsed)
{
    // Posted with plain values; the step updates m_remoteVideoUsers and emits the signal
    // afterwards, so receivers hear of a change after the set has it.
    post([o = m_owner, uid, state, reason, elapsed] { o->onRemoteVideoState(uid, state, reason, elapsed); });
}

// Logs the sender and the full length even when the text is cut. The message is not passed on as a
// signal.
void Handler::onStreamMessage(UserId uid, int streamId, const char* data, size_t length)
{
    // The peer's bytes are not ours to print whole: a bounded, escaped prefix.
    artc() << QStringLiteral("接收到对方数据流消息：uid=%1,streamId=%2,length=%3").arg(uid).arg(streamId).arg(length)
           << streamMessageText(data, length);
}

void Handler::onStreamMessageError(UserId uid, int streamId, int code, int missed, int cached)
{
    artc() << QStringLiteral("接收对方数据流消息发生错误：uid=%1,streamId=%2,code=%3,missed=%4,cached=%5")
                  .arg(uid)
                  .arg(streamId)
                  .arg(code)
                  .arg(missed)
                  .arg(cached);
}

void Handler::onVirtualBackgroundSourceEnabled(bool enabled, int reason)
{
    artc() << QStringLiteral("报告虚拟背景是否成功开启：enabled=%1,reason=%2").arg(asDigit(enabled)).arg(reason);
}

void Handler::onChannelMediaRelayStateChanged(int state, int code)
{
    // The step needs m_relayRoomId, m_otherRoomId and m_bRelaying to decide which signal a state
    // means.
    post([o = m_owner, state, code] { o->onRelayState(state, code); });
}

void Handler::onChannelMediaRelayEvent(int code)
{
    artc() << QStringLiteral("跨频道媒体流转发事件：code=%1").arg(code);
}

void Handler::onFirstLocalAudioFramePublished(int elapsed)
{
    artc() << QStringLiteral("已发布本地音频首帧：elapsed=%1").arg(elapsed);
}

void Handler::onRtmpStreamingStateChanged(const char* url, int state, int errCode)
{
    artc()
        << QStringLiteral("RTMP推流状态发生改变：url=%1,state=%2,errCode=%3").arg(sdkText(url)).arg(state).arg(errCode);
}

void Handler::onRtmpStreamingEvent(const char* url, int eventCode)
{
    artc() << QStringLiteral("RTMP推流事件：url=%1,eventCode=%2").arg(sdkText(url)).arg(eventCode);
}

void Handler::onTranscodingUpdated()
{
    artc() << QStringLiteral("旁路推流设置已被更新");
}

void Handler::onStreamInjectedStatus(const char* url, UserId uid, int status)
{
    artc() << QStringLiteral("输入在线媒体流状态：url=%1,uid=%2,status=%3").arg(sdkText(url)).arg(uid).arg(status);
}

void Handler::onAudioRouteChanged(int routing)
{
    artc() << QStringLiteral("语音路由已发生变化：routing=%1").arg(routing);
}

void Handler::onLocalPublishFallbackToAudioOnly(bool isFallbackOrRecover)
{
    artc() << QStringLiteral("本地发布流已回退为音频流：isFallbackOrRecover=%1").arg(asDigit(isFallbackOrRecover));
}

void Handler::onRemoteSubscribeFallbackToAudioOnly(UserId uid, bool isFallbackOrRecover)
{
    artc() << QStringLiteral("远端订阅流已回退为音频流：uid=%1,isFallbackOrRecover=%2")
                  .arg(uid)
                  .arg(asDigit(isFallbackOrRecover));
}

void Handler::onConnectionStateChanged(int state, int reason)
{
    artc() << QStringLiteral("网络连接状态已改变：state=%1,reason=%2").arg(state).arg(reason);
}

void Handler::onNetworkTypeChanged(int type)
{
    artc() << QStringLiteral("本地网络类型发生改变：type=%1").arg(type);
}

void Handler::onLocalUserRegistered(UserId uid, const char* userAccount)
{
    artc() << QStringLiteral("本地用户成功注册：uid=%1,userAccount=%2").arg(uid).arg(sdkText(userAccount));
}

void Handler::onUserInfoUpdated(UserId uid, const UserInfo& info)
{
    // The account is a fixed-size array inside info, so its length is bounded by sizeof and a name
    // that fills the array without a terminator is not read past its end.
    artc() << QStringLiteral("远端用户信息已更新：uid=%1,info.uid=%2,info.userAccount=%3")
                  .arg(uid)
                  .arg(info.uid)
                  .arg(QString::fromUtf8(
                      info.userAccount, static_cast<int>(qstrnlen(info.userAccount, sizeof info.userAccount))));
}

void Handler::onUploadLogResult(const char* requestId, bool success, int reason)
{
    artc() << QStringLiteral("上传日志结果：requestId=%1,success=%2,reason=%3")
                  .arg(sdkText(requestId))
                  .arg(asDigit(success))
                  .arg(reason);
}

// Steps on the controller's thread.

void rrARTCController::onJoined(const QString& channel, unsigned int uid, int elapsed)
{
    // Logged before anything changes, so the line shows the requested room and the flag as they
    // were when the event arrived.
    artc() << QStringLiteral("当前用户进入房间：channel=%1,uid=%2,elapsed=%3").arg(channel).arg(uid).arg(elapsed)
           << QStringLiteral("最近请求进房：%1").arg(m_roomId)
           << QStringLiteral("是否已经进房：%1").arg(asDigit(m_bEnterRoom));
    // A join counts only for the room requested last. If m_roomId is already 200 when success for
    // 100 arrives, the event is logged and m_joining stays as it was. The emptiness test keeps an
    // empty channel from matching when no room is set.
    if (!m_roomId.isEmpty() && m_roomId == channel) {
        // Both flags are set before the signal, so a receiver called directly finds the controller
        // already in the room.
        m_bEnterRoom = true;
        m_joining = false;
        emit sigEnterSDKRoomSuc();
        return;
    }
    artc() << QStringLiteral("当前用户进入房间但房间id不同或者都为空") << m_roomId << (m_bEnterRoom ? "true" : "false")
           << channel << uid << elapsed;
}

// Stops local video, preview and remote video, then clears the room state. A failed engine call is
// logged and the rest still runs. Without an engine it returns early, with no reset and no signal.
void rrARTCController::onLeft(const QString& statsText)
{
    artc() << QStringLiteral("当前用户成功退出房间，状态：%1").arg(statsText);
    if (!m_rtcEngine) {
        return;
    }
    if (const int rc = m_rtcEngine->enableLocalVideo(false))
        artc() << "enableLocalVideo onLeaveChannel fail" << rc;
    if (const int rc = m_rtcEngine->stopPreview())
        artc() << "stopPreview onLeaveChannel fail" << rc;
    if (const int rc = m_rtcEngine->muteAllRemoteVideoStreams(true))
        artc() << "muteAllRemoteVideoStreams onLeaveChannel fail" << rc;
    // Comes before the signal, so that a receiver which joins another room at once does not have
    // its new state wiped by this reset.
    resetRoomState();
    emit sigExitSDKRoomSuc();
}

void rrARTCController::onRoleChanged(int oldRole, int newRole)
{
    artc() << QStringLiteral("切换角色成功：oldRole=%1,newRole=%2").arg(oldRole).arg(newRole);
    // m_role takes the role the engine confirms, and it is stored before receivers are told.
    m_role = newRole;
    emit sigSwitchSDKRoleSuc();
}

void rrARTCController::onRemoteVideoState(unsigned int uid, int state, int reason, int elapsed)
{
    const QString userId = QString::number(uid);
    artc() << QStringLiteral("远端视频状态发生改变：uid=%1,state=%2,reason=%3,elapsed=%4")
                  .arg(uid)
                  .arg(state)
                  .arg(reason)
                  .arg(elapsed);
    const bool available = state == RemoteStarting || state == RemoteDecoding;
    if (available) {
        // Starting and decoding usually follow each other for one user; the set keeps the id once.
        m_remoteVideoUsers.insert(userId);
    } else {
        m_remoteVideoUsers.remove(userId);
        // With the last video gone, stopMixInfo is called. The test looks at the set and not at
        // whether an id was removed, so a further unavailable state reported while the set is
        // empty calls it again.
        if (m_remoteVideoUsers.isEmpty()) {
            stopMixInfo();
        }
    }
    artc() << QStringLiteral("用户%1画面状态:%2").arg(userId).arg(asDigit(available)) << setText(m_remoteVideoUsers);
    // The third value separates a stream that has stopped from other unavailable states:
    // RemoteStopped gives false and true, a state outside the three named here false and false.
    emit sigRemoteVideoAvailable(userId, available, state == RemoteStopped);
}

// Maps relay states to connect and disconnect signals. m_relayRoomId is the room the relay is
// meant for; m_otherRoomId is filled while the relay is connecting or running and emptied when it
// is idle or has failed.
void rrARTCController::onRelayState(int state, int code)
{
    artc() << QStringLiteral("跨频道媒体流转发状态发生改变：state=%1,code=%2").arg(state).arg(code) << m_relayRoomId;
    switch (state) {
    case RelayIdle:
        // Emitted before the clear, so a receiver called directly can still read which room was
        // connected.
        emit sigDisconnectOtherRoom(state, code);
        m_otherRoomId.clear();
        break;
    case RelayConnecting:
    case RelayRunning:
        // Connecting and running share this signal, so one successful relay can emit it twice;
        // receivers tell the two apart by the state value.
        emit sigConnectOtherRoom(m_relayRoomId, state, code);
        m_otherRoomId = m_relayRoomId;
        break;
    case RelayFailure:
        // A failure while m_bRelaying is set is reported as the outcome of connecting, otherwise
        // as the outcome of disconnecting. m_otherRoomId is emptied in both cases.
        if (m_bRelaying)
            emit sigConnectOtherRoom(m_relayRoomId, state, code);
        else
            emit sigDisconnectOtherRoom(state, code);
        m_otherRoomId.clear();
        break;
    // An unknown state is logged and leaves m_otherRoomId as it was.
    default:
        artc() << QStringLiteral("跨频道媒体流转发状态的类型不支持：state=%1,code=%2").arg(state).arg(code);
        break;
    }
}

void rrARTCController::onLocalVideoState(int state, int error)
{
    // Ready needs both the capturing state and an OK error code. States other than this pair and
    // LocalVideoFailed pass without a log line or a signal.
    if (state == LocalVideoCapturing && error == LocalVideoErrorOk) {
        artc() << QStringLiteral("摄像头准备就绪:%1").arg(m_cameraName);
        emit sigCameraReady(true);
    } else if (state == LocalVideoFailed) {
        artc() << QStringLiteral("摄像头打开失败：state=%1,error=%2").arg(state).arg(error) << m_cameraName;
        emit sigCameraOpenFailed();
    }
}

// Reports the camera as not ready when the remembered device is disabled, absent or unplugged.
// Events for other devices are ignored, and m_cameraId is kept, so the same camera can be opened
// again once it returns.
void rrARTCController::onVideoDeviceState(const QString& deviceId, int, int deviceState)
{
    const bool gone
        = deviceState == DeviceDisabled || deviceState == DeviceNotPresent || deviceState == DeviceUnplugged;
    if (gone && deviceId == m_cameraId) {
        emit sigCameraReady(false);
    }
}

// The first quality report ends the test. The value is unused here because the handler has already
// logged it.
void rrARTCController::onLastmileQuality(int)
{
    if (m_rtcEngine) {
        if (const int rc = m_rtcEngine->disableLastmileTest())
            artc() << "disableLastmileTest onLastmileQuality fail" << rc;
    }
}

void rrARTCController::onProbeResult(const LastmileProbeResult& result)
{
    // The summary is sent before the engine check, so receivers get it even when there is no
    // engine left to stop.
    emit sigSpeedResult(lastmileProbeSummaryText(result));
    if (m_rtcEngine) {
        // One result is enough: the probe is stopped as soon as it arrives, and a failure to stop
        // is only logged.
        if (const int rc = m_rtcEngine->stopLastmileProbeTest())
            artc() << "stopLastmileProbeTest onLastmileProbeResult fail" << rc;
    }
}
