// The RTC controller's engine event handler: called on the engine's callback
// thread. Every event writes its "[ARTC]" line there; events that only carry
// news become the controller's signals at once (GUI receivers get them
// queued), events that touch the controller's state are handed to the
// controller's thread, so those fields are never written from two threads.
#pragma once

#include "live/media/rrARTCController.h"
#include "rtc/IRtcEngineEventHandler.h"

// Adapts the engine's callbacks to the controller. Pointers and references passed in belong to the
// engine, so whatever a posted step needs is copied into the lambda first. Several posted events,
// such as joining, leaving and role changes, write their log line in the controller's step rather
// than on the callback thread.
class rrARTCController::EventHandler final : public agora::rtc::IRtcEngineEventHandler
{
public:
    // Keeps the pointer without taking ownership; the controller must outlive the callbacks made
    // through this handler.
    explicit EventHandler(rrARTCController* owner)
        : m_owner(owner)
    { }

    // Longest prefix of a stream message written to the log.
    static constexpr int kStreamMessageLogBytes = 64;
    // A stream message's bytes as loggable text: the length and a bounded,
    // escaped prefix.
    static QString streamMessageText(const char* data, size_t length);

    using UserId = agora::rtc::UserId;

    // Besides being logged, the role switch timeout is reported as a failed switch.
    void onWarning(int warn, const char* msg) override;
    void onError(int err, const char* msg) override;
    // Posted, because onJoined compares the channel with the controller's current room before it
    // accepts the join.
    void onJoinChannelSuccess(const char* channel, UserId uid, int elapsed) override;
    void onRejoinChannelSuccess(const char* channel, UserId uid, int elapsed) override;
    // Posted as finished text, since the statistics object is a reference into the engine's call.
    void onLeaveChannel(const agora::rtc::RtcStats& stats) override;
    void onClientRoleChanged(int oldRole, int newRole) override;
    void onUserJoined(UserId uid, int elapsed) override;
    void onUserOffline(UserId uid, int reason) override;
    void onLastmileQuality(int quality) override;
    void onLastmileProbeResult(const agora::rtc::LastmileProbeResult& result) override;
    void onConnectionLost() override;
    // Writes a log line per executed engine call and has no effect on state.
    void onApiCallExecuted(int err, const char* api, const char* result) override;
    void onRequestToken() override;
    void onTokenPrivilegeWillExpire(const char* token) override;
    void onLocalAudioStateChanged(int state, int error) override;
    void onRemoteAudioStateChanged(UserId uid, int state, int reason, int elapsed) override;
    void onAudioPublishStateChanged(const char* channel, int oldState, int newState, int elapsed) override;
    void onVideoPublishStateChanged(const char* channel, int oldState, int newState, int elapsed) override;
    void onAudioSubscribeStateChanged(
        const char* channel, UserId uid, int oldState, int newState, int elapsed) override;
    void onVideoSubscribeStateChanged(
        const char* channel, UserId uid, int oldState, int newState, int elapsed) override;
    // The array holds speakerNumber entries. The local user alone and a list of speakers go out as
    // different signals.
    void onAudioVolumeIndication(
        const agora::rtc::AudioVolumeInfo* speakers, unsigned int speakerNumber, int totalVolume) override;
    void onActiveSpeaker(UserId uid) override;
    void onFirstLocalVideoFrame(int width, int height, int elapsed) override;
    void onFirstLocalVideoFramePublished(int elapsed) override;
    void onFirstRemoteVideoFrame(UserId uid, int width, int height, int elapsed) override;
    void onUserMuteVideo(UserId uid, bool muted) override;
    // Log only, unlike onVideoDeviceStateChanged, which also has the controller check whether its
    // own camera has gone.
    void onAudioDeviceStateChanged(const char* deviceId, int deviceType, int deviceState) override;
    void onAudioDeviceVolumeChanged(int deviceType, int volume, bool muted) override;
    void onAudioMixingStateChanged(int state, int reason) override;
    void onRemoteAudioMixingBegin() override;
    void onRemoteAudioMixingEnd() override;
    void onAudioEffectFinished(int soundId) override;
    void onVideoDeviceStateChanged(const char* deviceId, int deviceType, int deviceState) override;
    void onLocalVideoStateChanged(int state, int error) override;
    void onVideoSizeChanged(UserId uid, int width, int height, int rotation) override;
    // Posted, because the set of users with video lives on the controller's thread.
    void onRemoteVideoStateChanged(UserId uid, int state, int reason, int elapsed) override;
    // The data comes with a length and need not be zero-terminated, so it must not be handled as a
    // C string.
    void onStreamMessage(UserId uid, int streamId, const char* data, size_t length) override;
    void onStreamMessageError(UserId uid, int streamId, int code, int missed, int cached) override;
    void onVirtualBackgroundSourceEnabled(bool enabled, int reason) override;
    void onChannelMediaRelayStateChanged(int state, int code) override;
    void onChannelMediaRelayEvent(int code) override;
    void onFirstLocalAudioFramePublished(int elapsed) override;
    void onRtmpStreamingStateChanged(const char* url, int state, int errCode) override;
    void onRtmpStreamingEvent(const char* url, int eventCode) override;
    void onTranscodingUpdated() override;
    void onStreamInjectedStatus(const char* url, UserId uid, int status) override;
    void onAudioRouteChanged(int routing) override;
    void onLocalPublishFallbackToAudioOnly(bool isFallbackOrRecover) override;
    void onRemoteSubscribeFallbackToAudioOnly(UserId uid, bool isFallbackOrRecover) override;
    void onConnectionStateChanged(int state, int reason) override;
    void onNetworkTypeChanged(int type) override;
    void onLocalUserRegistered(UserId uid, const char* userAccount) override;
    void onUserInfoUpdated(UserId uid, const agora::rtc::UserInfo& info) override;
    void onUploadLogResult(const char* requestId, bool success, int reason) override;

private:
    // Runs the step on the controller's thread.
    template <class F> void post(F&& step)
    {
        // With the controller as context object, Qt runs the step in the thread the controller
        // lives in, and drops it if the controller is destroyed first. The queued type defers it
        // even when the caller is already on that thread, and steps from one thread keep their
        // order. That thread needs a running event loop.
        QMetaObject::invokeMethod(m_owner, std::forward<F>(step), Qt::QueuedConnection);
    }

    // Not owned. On the callback thread it is used to emit signals and to post steps; its fields
    // are read and written in the steps.
    rrARTCController* m_owner;
};
