// Records, codes and states of the real-time audio/video engine interface.
//
// Engine operations return an int: 0 for success, a negative error code for
// a failure. Events carry the positive codes and the states listed here.
#pragma once

#include <cstddef>

namespace agora::rtc {

// A user of a channel; 0 is the local user in reports about speakers.
using UserId = unsigned int;

// Device names and ids cross the interface in zero-terminated UTF-8 buffers of this size.
constexpr int kMaxDeviceIdLength = 512;

enum ErrorCode {
    ErrOk = 0,
    ErrFailed = 1,
    ErrInvalidArgument = 2,
    ErrNotReady = 3,
    ErrNotSupported = 4,
    ErrRefused = 5,
    ErrNotInitialized = 7,
    ErrJoinChannelRejected = 17,
    ErrLeaveChannelRejected = 18,
    ErrInvalidAppId = 101,
    ErrClientRoleSwitchFailed = 119, // error event: the role switch failed
};

enum WarningCode {
    WarnLookupChannelTimeout = 104,
    WarnClientRoleSwitchTimeout = 118, // warning event: the role switch timed out
};

enum ChannelProfile { ChannelProfileCommunication = 0, ChannelProfileLiveBroadcasting = 1 };

enum ClientRole { ClientRoleBroadcaster = 1, ClientRoleAudience = 2 };

enum AudioProfile { AudioProfileDefault = 0, AudioProfileMusicHighQualityStereo = 5 };
enum AudioScenario { AudioScenarioDefault = 0, AudioScenarioGameStreaming = 3 };

// Kinds of interface handed out by IRtcEngine::queryInterface.
enum InterfaceId { InterfaceAudioDeviceManager = 1, InterfaceVideoDeviceManager = 2, InterfaceParameter = 3 };

// Every region of the world.
constexpr unsigned int kAreaCodeGlobal = 0xFFFFFFFFu;

enum LogLevel { LogLevelNone = 0, LogLevelInfo = 1, LogLevelWarn = 2, LogLevelError = 4 };

// Kinds of buffer a video sink takes; only raw pixel data in memory is offered.
enum VideoBufferType { VideoBufferRawData = 1 };

// Pixel layouts a video sink can ask for.
enum VideoPixelFormat {
    VideoPixelUnknown = 0,
    VideoPixelI420 = 1, // planar: width x height luma, then two quarter-size chroma planes (U, V)
    VideoPixelAbgr = 4, // four bytes per pixel in the order A, B, G, R; rows without padding
};

enum OrientationMode { OrientationAdaptive = 0, OrientationFixedLandscape = 1, OrientationFixedPortrait = 2 };
enum DegradationPreference {
    DegradationMaintainQuality = 0,
    DegradationMaintainFramerate = 1,
    DegradationBalanced = 2
};
enum MirrorMode { MirrorAuto = 0, MirrorEnabled = 1, MirrorDisabled = 2 };

enum ConnectionState {
    ConnectionDisconnected = 1,
    ConnectionConnecting = 2,
    ConnectionConnected = 3,
    ConnectionReconnecting = 4,
    ConnectionFailed = 5,
};
enum ConnectionChangedReason {
    ConnectionReasonConnecting = 0,
    ConnectionReasonJoinSuccess = 1,
    ConnectionReasonLeaveChannel = 5
};

enum UserOfflineReason { UserOfflineQuit = 0, UserOfflineDropped = 1, UserOfflineBecomeAudience = 2 };

enum LocalVideoState { LocalVideoStopped = 0, LocalVideoCapturing = 1, LocalVideoEncoding = 2, LocalVideoFailed = 3 };
enum LocalVideoError { LocalVideoErrorOk = 0, LocalVideoErrorFailure = 1, LocalVideoErrorCaptureFailure = 4 };

enum LocalAudioState { LocalAudioStopped = 0, LocalAudioRecording = 1, LocalAudioEncoding = 2, LocalAudioFailed = 3 };

enum RemoteStreamState {
    RemoteStopped = 0,
    RemoteStarting = 1,
    RemoteDecoding = 2,
    RemoteFrozen = 3,
    RemoteFailed = 4
};
enum RemoteStreamReason {
    RemoteReasonInternal = 0,
    RemoteReasonLocalMuted = 3,
    RemoteReasonLocalUnmuted = 4,
    RemoteReasonRemoteMuted = 5,
    RemoteReasonRemoteUnmuted = 6,
    RemoteReasonRemoteOffline = 7,
};

enum PublishState { PublishIdle = 0, NoPublished = 1, Publishing = 2, Published = 3 };
enum SubscribeState { SubscribeIdle = 0, NoSubscribed = 1, Subscribing = 2, Subscribed = 3 };

enum MediaDeviceType {
    DeviceUnknown = -1,
    DevicePlayout = 0,
    DeviceRecording = 1,
    DeviceVideoRender = 2,
    DeviceVideoCapture = 3
};
enum MediaDeviceState { DeviceActive = 1, DeviceDisabled = 2, DeviceNotPresent = 4, DeviceUnplugged = 8 };

enum RelayState { RelayIdle = 0, RelayConnecting = 1, RelayRunning = 2, RelayFailure = 3 };
enum RelayError { RelayOk = 0, RelayErrorServerNoResponse = 2, RelayErrorNotInChannel = 5 };
enum RelayEvent {
    RelayEventDisconnect = 0,
    RelayEventConnected = 1,
    RelayEventJoinedSource = 2,
    RelayEventJoinedDestination = 3,
    RelayEventSentToDestination = 4,
};

enum RtmpStreamState { RtmpIdle = 0, RtmpConnecting = 1, RtmpRunning = 2, RtmpRecovering = 3, RtmpFailure = 4 };
enum RtmpStreamError { RtmpOk = 0, RtmpErrorInvalidParameters = 1, RtmpErrorNotInChannel = 10 };

enum LastmileQuality { QualityUnknown = 0, QualityExcellent = 1, QualityGood = 2, QualityPoor = 3, QualityBad = 4 };
enum LastmileProbeState { ProbeComplete = 1, ProbeIncompleteNoBandwidth = 2, ProbeUnavailable = 3 };

// The video encoder's settings; -1 in a minimum means the engine's default.
struct VideoEncoderConfiguration
{
    int width = 640, height = 360;
    int frameRate = 15, minFrameRate = -1;
    int bitrate = 0, minBitrate = -1; // kbps; a bitrate of 0 means the engine's standard rate for the size
    int orientationMode = OrientationAdaptive;
    int degradationPreference = DegradationMaintainQuality;
    int mirrorMode = MirrorAuto;
};

// One user's place on the mixed (transcoded) picture pushed to the CDN.
struct TranscodingUser
{
    UserId uid = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int zOrder = 0;
    double alpha = 1.0;
    int audioChannel = 0;
};

// A picture on the mixed stream (watermark or background).
struct RtcImage
{
    const char* url = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
};

// The layout of the mixed stream pushed to the CDN.
struct LiveTranscoding
{
    int width = 360, height = 640;
    int videoBitrate = 400, videoFramerate = 15;
    bool lowLatency = false;
    int videoGop = 30, videoCodecProfile = 100;
    unsigned int backgroundColor = 0x000000;
    int videoCodecType = 1;
    // The users' places: userCount of them from transcodingUsers.
    unsigned int userCount = 0;
    TranscodingUser* transcodingUsers = nullptr;
    const char* transcodingExtraInfo = nullptr;
    const char* metadata = nullptr;
    const RtcImage* watermark = nullptr;
    const RtcImage* backgroundImage = nullptr;
    int audioSampleRate = 48000, audioBitrate = 48, audioChannels = 1, audioCodecProfile = 0;
};

// One end of a media relay: a channel (null: the current one), its token and a user id.
struct ChannelMediaInfo
{
    const char* channelName = nullptr;
    const char* token = nullptr;
    UserId uid = 0;
};

struct ChannelMediaRelayConfiguration
{
    ChannelMediaInfo* srcInfo = nullptr;
    ChannelMediaInfo* destInfos = nullptr;
    int destCount = 0;
};

struct LastmileProbeConfig
{
    bool probeUplink = true;
    bool probeDownlink = true;
    unsigned int expectedUplinkBitrate = 0; // bps
    unsigned int expectedDownlinkBitrate = 0; // bps
};

struct LastmileProbeOneWayResult
{
    unsigned int packetLossRate = 0, jitter = 0, availableBandwidth = 0;
};

struct LastmileProbeResult
{
    int state = ProbeUnavailable;
    LastmileProbeOneWayResult uplinkReport;
    LastmileProbeOneWayResult downlinkReport;
    unsigned int rtt = 0;
};

// Statistics of the call since the channel was joined.
struct RtcStats
{
    unsigned int duration = 0; // seconds
    unsigned int txBytes = 0, rxBytes = 0;
    unsigned int txAudioBytes = 0, txVideoBytes = 0, rxAudioBytes = 0, rxVideoBytes = 0;
    unsigned short txKBitRate = 0, rxKBitRate = 0;
    unsigned short rxAudioKBitRate = 0, txAudioKBitRate = 0, rxVideoKBitRate = 0, txVideoKBitRate = 0;
    unsigned short lastmileDelay = 0;
    unsigned short txPacketLossRate = 0, rxPacketLossRate = 0;
    unsigned int userCount = 0;
    double cpuAppUsage = 0, cpuTotalUsage = 0;
    int gatewayRtt = 0;
    double memoryAppUsageRatio = 0, memoryTotalUsageRatio = 0;
    int memoryAppUsageInKbytes = 0;
};

struct LocalAudioStats
{
    int numChannels = 0, sentSampleRate = 0, sentBitrate = 0;
    unsigned short txPacketLossRate = 0;
};

struct LocalVideoStats
{
    int sentBitrate = 0, sentFrameRate = 0;
    int encoderOutputFrameRate = 0, rendererOutputFrameRate = 0;
    int targetBitrate = 0, targetFrameRate = 0;
    int qualityAdaptIndication = 0;
    int encodedBitrate = 0, encodedFrameWidth = 0, encodedFrameHeight = 0, encodedFrameCount = 0;
    int codecType = 1;
    unsigned short txPacketLossRate = 0;
    int captureFrameRate = 0, captureBrightnessLevel = 0;
};

struct RemoteAudioStats
{
    UserId uid = 0;
    int quality = 0;
    int networkTransportDelay = 0, jitterBufferDelay = 0;
    int audioLossRate = 0;
    int numChannels = 0, receivedSampleRate = 0, receivedBitrate = 0;
    int totalFrozenTime = 0, frozenRate = 0, totalActiveTime = 0, publishDuration = 0;
    int qoeQuality = 0, qualityChangedReason = 0, mosValue = 0;
};

struct RemoteVideoStats
{
    UserId uid = 0;
    int delay = 0;
    int width = 0, height = 0;
    int receivedBitrate = 0;
    int decoderOutputFrameRate = 0, rendererOutputFrameRate = 0;
    int packetLossRate = 0;
    int rxStreamType = 0;
    int totalFrozenTime = 0, frozenRate = 0, totalActiveTime = 0, publishDuration = 0;
};

// One speaker of a volume report: uid 0 is the local user. volume is 0..255.
struct AudioVolumeInfo
{
    UserId uid = 0;
    unsigned int volume = 0;
    unsigned int vad = 0;
    const char* channelId = nullptr;
};

struct UserInfo
{
    UserId uid = 0;
    char userAccount[256] = {};
};

class IRtcEngineEventHandler;

struct LogConfig
{
    const char* filePath = nullptr; // null: no log file
    int fileSizeInKB = -1; // -1: the engine's default (1024 KiB)
    int level = LogLevelInfo;
};

// What the engine is initialised with.
struct RtcEngineContext
{
    IRtcEngineEventHandler* eventHandler = nullptr;
    const char* appId = nullptr; // UTF-8
    void* context = nullptr; // platform context; unused here
    unsigned int areaCode = kAreaCodeGlobal;
    LogConfig logConfig;
};

} // namespace agora::rtc
