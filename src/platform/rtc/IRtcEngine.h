// The real-time audio/video engine as the client calls it, with its device
// managers and its parameter interface. The engine is one per process: made by
// createRtcEngine, given back with IRtcEngine::release.
//
// Every operation returns 0 for success or a negative ErrorCode. Operations
// may be called from any thread, including from inside the engine's events
// and frame deliveries; results of asynchronous work arrive as events
// (IRtcEngineEventHandler) on the engine's thread.
#pragma once

#include "rtc/RtcTypes.h"

namespace agora::rtc {

class IRtcEngineEventHandler;
class IVideoSink;

// A list of devices; give it back with release.
class IDeviceCollection
{
public:
    virtual int getCount() = 0;
    // Copies the name and id of one device into buffers of kMaxDeviceIdLength bytes.
    virtual int getDevice(int index, char deviceName[kMaxDeviceIdLength], char deviceId[kMaxDeviceIdLength]) = 0;
    virtual void release() = 0;

protected:
    virtual ~IDeviceCollection() = default;
};

// Microphones and speakers (IRtcEngine::queryInterface with InterfaceAudioDeviceManager).
class IAudioDeviceManager
{
public:
    virtual IDeviceCollection* enumeratePlaybackDevices() = 0;
    virtual IDeviceCollection* enumerateRecordingDevices() = 0;
    virtual int setPlaybackDevice(const char deviceId[kMaxDeviceIdLength]) = 0;
    virtual int getPlaybackDevice(char deviceId[kMaxDeviceIdLength]) = 0;
    // The name of the playback device with that id.
    virtual int getPlaybackDeviceInfo(const char deviceId[kMaxDeviceIdLength], char deviceName[kMaxDeviceIdLength]) = 0;
    virtual int setRecordingDevice(const char deviceId[kMaxDeviceIdLength]) = 0;
    virtual int getRecordingDevice(char deviceId[kMaxDeviceIdLength]) = 0;
    virtual int getRecordingDeviceInfo(const char deviceId[kMaxDeviceIdLength], char deviceName[kMaxDeviceIdLength])
        = 0;
    virtual int setRecordingDeviceVolume(int volume) = 0; // 0..255
    virtual int getRecordingDeviceVolume(int* volume) = 0;
    virtual void release() = 0;

protected:
    virtual ~IAudioDeviceManager() = default;
};

// Cameras (IRtcEngine::queryInterface with InterfaceVideoDeviceManager).
class IVideoDeviceManager
{
public:
    virtual IDeviceCollection* enumerateVideoDevices() = 0;
    virtual int setDevice(const char deviceId[kMaxDeviceIdLength]) = 0;
    virtual int getDevice(char deviceId[kMaxDeviceIdLength]) = 0;
    virtual void release() = 0;

protected:
    virtual ~IVideoDeviceManager() = default;
};

// Engine parameters as JSON text (IRtcEngine::queryInterface with InterfaceParameter).
class IRtcEngineParameter
{
public:
    virtual int setParameters(const char* parameters) = 0;
    virtual void release() = 0;

protected:
    virtual ~IRtcEngineParameter() = default;
};

class IRtcEngine
{
public:
    // Stops the process's engine: no event or frame is delivered once this
    // returns (called from inside an event, none after that event), and the
    // engine is gone. Registered sinks are dropped without further calls. The
    // flag asks for a synchronous release; the engine's events stop either way.
    static void release(bool sync = false);

    virtual int initialize(const RtcEngineContext& context) = 0;
    // The engine's version text; build receives the build number when not null.
    virtual const char* getVersion(int* build) = 0;

    virtual int enableVideo() = 0;
    virtual int disableVideo() = 0;
    virtual int enableAudio() = 0;
    virtual int disableAudio() = 0;
    virtual int setChannelProfile(int profile) = 0;
    // ClientRoleBroadcaster or ClientRoleAudience; while in a channel the
    // change is reported by onClientRoleChanged.
    virtual int setClientRole(int role) = 0;
    virtual int setAudioProfile(int profile, int scenario) = 0;

    // Hands out a device manager or the parameter interface (InterfaceId);
    // the caller releases it after use.
    virtual int queryInterface(int interfaceId, void** inter) = 0;
    virtual int setParameters(const char* parameters) = 0;

    virtual int setVideoEncoderConfiguration(const VideoEncoderConfiguration& config) = 0;

    // Joins a channel: onJoinChannelSuccess follows. uid 0 lets the engine pick one.
    virtual int joinChannel(const char* token, const char* channelId, const char* info, UserId uid) = 0;
    // Leaves the channel: onLeaveChannel follows.
    virtual int leaveChannel() = 0;

    virtual int enableLocalVideo(bool enabled) = 0;
    virtual int startPreview() = 0;
    virtual int stopPreview() = 0;
    virtual int muteLocalVideoStream(bool mute) = 0;
    virtual int muteAllRemoteVideoStreams(bool mute) = 0;
    virtual int muteLocalAudioStream(bool mute) = 0;
    // Registers the sink that receives the local camera's frames (null: none).
    virtual int setLocalVideoRenderer(IVideoSink* sink) = 0;
    // Registers the sink that receives one remote user's frames (null: none).
    virtual int setRemoteVideoRenderer(UserId uid, IVideoSink* sink) = 0;

    // Volume reports every interval milliseconds while in a channel (0 or less: off).
    virtual int enableAudioVolumeIndication(int interval, int smooth, bool reportVad) = 0;
    virtual int enableLoopbackRecording(bool enabled, const char* deviceName = nullptr) = 0;
    virtual int adjustRecordingSignalVolume(int volume) = 0; // 0..400
    virtual int adjustPlaybackSignalVolume(int volume) = 0; // 0..400
    virtual int adjustLoopbackRecordingSignalVolume(int volume) = 0; // 0..100

    // CDN push: onRtmpStreamingStateChanged reports each URL's state.
    virtual int addPublishStreamUrl(const char* url, bool transcodingEnabled) = 0;
    virtual int removePublishStreamUrl(const char* url) = 0;
    virtual int setLiveTranscoding(const LiveTranscoding& transcoding) = 0;

    // Relay of the channel's media into another channel: onChannelMediaRelayStateChanged.
    virtual int startChannelMediaRelay(const ChannelMediaRelayConfiguration& config) = 0;
    virtual int stopChannelMediaRelay() = 0;

    // A voice-changer preset; 0 switches effects off.
    virtual int setAudioEffectPreset(int preset) = 0;

    // Network probe: onLastmileQuality, then onLastmileProbeResult.
    virtual int startLastmileProbeTest(const LastmileProbeConfig& config) = 0;
    virtual int stopLastmileProbeTest() = 0;
    virtual int disableLastmileTest() = 0;

protected:
    virtual ~IRtcEngine() = default;
};

// The engine of this process, made on the first call and handed out again
// until it is released; null when it can't be made.
IRtcEngine* createRtcEngine();

} // namespace agora::rtc
