// The events of the real-time audio/video engine. The engine calls these on
// its own thread, never on the caller's; a handler may call back into the
// engine from inside any of them. Every event does nothing unless overridden.
#pragma once

#include "rtc/RtcTypes.h"

namespace agora::rtc {

class IRtcEngineEventHandler
{
public:
    virtual ~IRtcEngineEventHandler() = default;

    virtual void onWarning(int warn, const char* msg)
    {
        (void)warn;
        (void)msg;
    }
    virtual void onError(int err, const char* msg)
    {
        (void)err;
        (void)msg;
    }
    virtual void onJoinChannelSuccess(const char* channel, UserId uid, int elapsed)
    {
        (void)channel;
        (void)uid;
        (void)elapsed;
    }
    virtual void onRejoinChannelSuccess(const char* channel, UserId uid, int elapsed)
    {
        (void)channel;
        (void)uid;
        (void)elapsed;
    }
    virtual void onLeaveChannel(const RtcStats& stats) { (void)stats; }
    // Periodic statistics, every two seconds while in a channel.
    virtual void onRtcStats(const RtcStats& stats) { (void)stats; }
    virtual void onLocalAudioStats(const LocalAudioStats& stats) { (void)stats; }
    virtual void onLocalVideoStats(const LocalVideoStats& stats) { (void)stats; }
    virtual void onRemoteAudioStats(const RemoteAudioStats& stats) { (void)stats; }
    virtual void onRemoteVideoStats(const RemoteVideoStats& stats) { (void)stats; }
    virtual void onClientRoleChanged(int oldRole, int newRole)
    {
        (void)oldRole;
        (void)newRole;
    }
    virtual void onUserJoined(UserId uid, int elapsed)
    {
        (void)uid;
        (void)elapsed;
    }
    virtual void onUserOffline(UserId uid, int reason)
    {
        (void)uid;
        (void)reason;
    }
    virtual void onLastmileQuality(int quality) { (void)quality; }
    virtual void onLastmileProbeResult(const LastmileProbeResult& result) { (void)result; }
    virtual void onConnectionLost() { }
    virtual void onApiCallExecuted(int err, const char* api, const char* result)
    {
        (void)err;
        (void)api;
        (void)result;
    }
    virtual void onRequestToken() { }
    virtual void onTokenPrivilegeWillExpire(const char* token) { (void)token; }
    virtual void onLocalAudioStateChanged(int state, int error)
    {
        (void)state;
        (void)error;
    }
    virtual void onRemoteAudioStateChanged(UserId uid, int state, int reason, int elapsed)
    {
        (void)uid;
        (void)state;
        (void)reason;
        (void)elapsed;
    }
    virtual void onAudioPublishStateChanged(const char* channel, int oldState, int newState, int elapseSinceLastState)
    {
        (void)channel;
        (void)oldState;
        (void)newState;
        (void)elapseSinceLastState;
    }
    virtual void onVideoPublishStateChanged(const char* channel, int oldState, int newState, int elapseSinceLastState)
    {
        (void)channel;
        (void)oldState;
        (void)newState;
        (void)elapseSinceLastState;
    }
    virtual void onAudioSubscribeStateChanged(
        const char* channel, UserId uid, int oldState, int newState, int elapseSinceLastState)
    {
        (void)channel;
        (void)uid;
        (void)oldState;
        (void)newState;
        (void)elapseSinceLastState;
    }
    virtual void onVideoSubscribeStateChanged(
        const char* channel, UserId uid, int oldState, int newState, int elapseSinceLastState)
    {
        (void)channel;
        (void)uid;
        (void)oldState;
        (void)newState;
        (void)elapseSinceLastState;
    }
    // One report lists either the local user alone (uid 0) or the remote speakers.
    virtual void onAudioVolumeIndication(const AudioVolumeInfo* speakers, unsigned int speakerNumber, int totalVolume)
    {
        (void)speakers;
        (void)speakerNumber;
        (void)totalVolume;
    }
    virtual void onActiveSpeaker(UserId uid) { (void)uid; }
    virtual void onFirstLocalVideoFrame(int width, int height, int elapsed)
    {
        (void)width;
        (void)height;
        (void)elapsed;
    }
    virtual void onFirstLocalVideoFramePublished(int elapsed) { (void)elapsed; }
    virtual void onFirstRemoteVideoFrame(UserId uid, int width, int height, int elapsed)
    {
        (void)uid;
        (void)width;
        (void)height;
        (void)elapsed;
    }
    virtual void onUserMuteVideo(UserId uid, bool muted)
    {
        (void)uid;
        (void)muted;
    }
    virtual void onAudioDeviceStateChanged(const char* deviceId, int deviceType, int deviceState)
    {
        (void)deviceId;
        (void)deviceType;
        (void)deviceState;
    }
    virtual void onAudioDeviceVolumeChanged(int deviceType, int volume, bool muted)
    {
        (void)deviceType;
        (void)volume;
        (void)muted;
    }
    virtual void onAudioMixingStateChanged(int state, int reason)
    {
        (void)state;
        (void)reason;
    }
    virtual void onRemoteAudioMixingBegin() { }
    virtual void onRemoteAudioMixingEnd() { }
    virtual void onAudioEffectFinished(int soundId) { (void)soundId; }
    virtual void onVideoDeviceStateChanged(const char* deviceId, int deviceType, int deviceState)
    {
        (void)deviceId;
        (void)deviceType;
        (void)deviceState;
    }
    virtual void onLocalVideoStateChanged(int state, int error)
    {
        (void)state;
        (void)error;
    }
    virtual void onVideoSizeChanged(UserId uid, int width, int height, int rotation)
    {
        (void)uid;
        (void)width;
        (void)height;
        (void)rotation;
    }
    virtual void onRemoteVideoStateChanged(UserId uid, int state, int reason, int elapsed)
    {
        (void)uid;
        (void)state;
        (void)reason;
        (void)elapsed;
    }
    virtual void onStreamMessage(UserId uid, int streamId, const char* data, size_t length)
    {
        (void)uid;
        (void)streamId;
        (void)data;
        (void)length;
    }
    virtual void onStreamMessageError(UserId uid, int streamId, int code, int missed, int cached)
    {
        (void)uid;
        (void)streamId;
        (void)code;
        (void)missed;
        (void)cached;
    }
    virtual void onVirtualBackgroundSourceEnabled(bool enabled, int reason)
    {
        (void)enabled;
        (void)reason;
    }
    virtual void onChannelMediaRelayStateChanged(int state, int code)
    {
        (void)state;
        (void)code;
    }
    virtual void onChannelMediaRelayEvent(int code) { (void)code; }
    virtual void onFirstLocalAudioFramePublished(int elapsed) { (void)elapsed; }
    virtual void onRtmpStreamingStateChanged(const char* url, int state, int errCode)
    {
        (void)url;
        (void)state;
        (void)errCode;
    }
    virtual void onRtmpStreamingEvent(const char* url, int eventCode)
    {
        (void)url;
        (void)eventCode;
    }
    virtual void onTranscodingUpdated() { }
    virtual void onStreamInjectedStatus(const char* url, UserId uid, int status)
    {
        (void)url;
        (void)uid;
        (void)status;
    }
    virtual void onAudioRouteChanged(int routing) { (void)routing; }
    virtual void onLocalPublishFallbackToAudioOnly(bool isFallbackOrRecover) { (void)isFallbackOrRecover; }
    virtual void onRemoteSubscribeFallbackToAudioOnly(UserId uid, bool isFallbackOrRecover)
    {
        (void)uid;
        (void)isFallbackOrRecover;
    }
    virtual void onConnectionStateChanged(int state, int reason)
    {
        (void)state;
        (void)reason;
    }
    virtual void onNetworkTypeChanged(int type) { (void)type; }
    virtual void onLocalUserRegistered(UserId uid, const char* userAccount)
    {
        (void)uid;
        (void)userAccount;
    }
    virtual void onUserInfoUpdated(UserId uid, const UserInfo& info)
    {
        (void)uid;
        (void)info;
    }
    virtual void onUploadLogResult(const char* requestId, bool success, int reason)
    {
        (void)requestId;
        (void)success;
        (void)reason;
    }
};

} // namespace agora::rtc
