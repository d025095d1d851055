// The engine of this build: a simulation that needs no network and no
// devices. It runs on a thread of its own and behaves towards the client as a
// real engine would: it joins and leaves channels, reports remote users, their
// audio and video, volumes and statistics, offers one camera, one microphone
// and one speaker, accepts CDN pushes and media relays with their state
// events, and delivers test-pattern frames (RtcTestPattern) of the configured
// size at the configured frame rate to the registered video sinks.
//
// Remote users are not real peers: whoever plays the world (the local
// server's scenario, a test) makes them join and leave a channel through the
// static functions below. An engine in that channel reports them.
#pragma once

#include "rtc/IRtcEngine.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QRecursiveMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace agora::rtc {

class SimulatedRtcEngine final : public IRtcEngine
{
public:
    // A simulated remote user of a channel.
    struct RemoteUser
    {
        UserId uid = 0;
        bool video = true; // publishes video
        bool audio = true; // publishes audio
        int width = 640; // size of its frames
        int height = 360;
        int frameRate = 15;
        int volume = 160; // loudness of its voice, 0..255
    };

    // The world: who else is in which channel. Thread-safe.
    static void remoteUserJoin(const QString& channel, const RemoteUser& user);
    static void remoteUserLeave(const QString& channel, UserId uid, int reason = UserOfflineQuit);
    // Starts or stops a remote user's video (onUserMuteVideo and its video state).
    static void remoteUserVideo(const QString& channel, UserId uid, bool on);
    static QList<UserId> remoteUsers(const QString& channel);
    static void clearRemoteUsers();

    // The engine createRtcEngine made, or null.
    static SimulatedRtcEngine* instance();

    // Faults on request, for testing callers. Process-wide and kept until
    // cleared: the named operation ("joinChannel", "initialize", ...) returns
    // the code instead of doing its work. A failing factory returns null.
    static void injectFailure(const QString& operation, int code);
    static void clearInjectedFailures();
    static void setFactoryFails(bool fails);

    // Events a real engine raises on its own, on request.
    void raiseError(int code, const QString& message);
    void raiseWarning(int code, const QString& message);
    // Any event, delivered on the engine's callback thread as the engine's
    // own events are (for whoever plays the world or tests the handler).
    void raiseEvent(const QString& name, std::function<void(IRtcEngineEventHandler*)> event);
    // Camera plugged in (DeviceActive) or out (DeviceUnplugged, DeviceDisabled, DeviceNotPresent).
    void setCameraState(int deviceState);

    // Shortens the engine's own periods (statistics every 2000 ms, the network
    // probe's 3000 ms).
    void setStatisticsInterval(int ms);
    void setProbeDuration(int ms);

    // The operations called so far, one line each: the name and its arguments
    // separated by blanks ("joinChannel 1001 42").
    QStringList callLog() const;
    void clearCallLog();

    // Read-outs of the engine's state.
    bool isInChannel() const;
    QString channelName() const;
    UserId localUid() const;
    int clientRole() const;
    VideoEncoderConfiguration encoderConfiguration() const;
    QStringList publishUrls() const;
    bool isRelaying() const;
    bool isCapturing() const;
    int audioEffectPreset() const;
    QString parameter(const QString& key) const; // last value set, as JSON text; empty when unset

    // IRtcEngine
    int initialize(const RtcEngineContext& context) override;
    const char* getVersion(int* build) override;
    int enableVideo() override;
    int disableVideo() override;
    int enableAudio() override;
    int disableAudio() override;
    int setChannelProfile(int profile) override;
    int setClientRole(int role) override;
    int setAudioProfile(int profile, int scenario) override;
    int queryInterface(int interfaceId, void** inter) override;
    int setParameters(const char* parameters) override;
    int setVideoEncoderConfiguration(const VideoEncoderConfiguration& config) override;
    int joinChannel(const char* token, const char* channelId, const char* info, UserId uid) override;
    int leaveChannel() override;
    int enableLocalVideo(bool enabled) override;
    int startPreview() override;
    int stopPreview() override;
    int muteLocalVideoStream(bool mute) override;
    int muteAllRemoteVideoStreams(bool mute) override;
    int muteLocalAudioStream(bool mute) override;
    int setLocalVideoRenderer(IVideoSink* sink) override;
    int setRemoteVideoRenderer(UserId uid, IVideoSink* sink) override;
    int enableAudioVolumeIndication(int interval, int smooth, bool reportVad) override;
    int enableLoopbackRecording(bool enabled, const char* deviceName) override;
    int adjustRecordingSignalVolume(int volume) override;
    int adjustPlaybackSignalVolume(int volume) override;
    int adjustLoopbackRecordingSignalVolume(int volume) override;
    int addPublishStreamUrl(const char* url, bool transcodingEnabled) override;
    int removePublishStreamUrl(const char* url) override;
    int setLiveTranscoding(const LiveTranscoding& transcoding) override;
    int startChannelMediaRelay(const ChannelMediaRelayConfiguration& config) override;
    int stopChannelMediaRelay() override;
    int setAudioEffectPreset(int preset) override;
    int startLastmileProbeTest(const LastmileProbeConfig& config) override;
    int stopLastmileProbeTest() override;
    int disableLastmileTest() override;

    // Device managers and the parameter interface work on the engine's state.
    struct Device
    {
        QString name;
        QString id;
    };
    QList<Device> devices(int deviceType) const;
    int selectDevice(int deviceType, const QString& id);
    QString selectedDevice(int deviceType) const;
    int setRecordingDeviceVolume(int volume);
    int recordingDeviceVolume() const;

    class Worker;

private:
    friend class IRtcEngine;
    friend IRtcEngine* createRtcEngine();

    SimulatedRtcEngine();
    ~SimulatedRtcEngine() override;

    struct State;
    using Event = std::function<void(IRtcEngineEventHandler*)>;

    int begin(const char* operation, const QString& arguments, bool needsInitialize = true);
    // The common shape of a setter: begin, check, store (and re-check the camera).
    int setFlag(const char* operation, const QString& arguments, bool State::*field, bool value, bool recapture);
    int setBounded(const char* operation, int value, int low, int high, int State::*field);
    template <class T> T readState(T State::*field) const;
    // What the remote-user steps read from the state, under one lock.
    struct RemoteView
    {
        UserId localUid = 0;
        bool videoMuted = false;
        int elapsed = 0;
    };
    RemoteView remoteView() const;
    void post(std::function<void()> job);
    void deliver(const QList<Event>& events);
    void shutDown();
    void logLine(const QString& line);

    // Worker-side steps (engine thread).
    void workerJoined(const QString& channel, UserId uid, qint64 generation);
    void workerLeft(const QString& channel, qint64 generation);
    void workerRemoteJoined(const QString& channel, const RemoteUser& user);
    void workerRemoteLeft(const QString& channel, UserId uid, int reason);
    void workerRemoteVideo(const QString& channel, UserId uid, bool on);
    void workerUpdateCapture();
    void workerLocalFrame();
    void workerRemoteFrame(UserId uid);
    void workerVolumes();
    void workerStatistics();
    void workerProbe(qint64 probeGeneration, bool result);
    void deliverFrame(bool local, UserId uid, const QImage& rgba, qint64 nowMs);

    mutable QMutex m_mutex; // guards m_state; never held while the handler or a sink runs
    QRecursiveMutex m_deliveryMutex; // held while the handler or a sink runs
    std::unique_ptr<State> m_state;
    QThread* m_thread = nullptr;
    Worker* m_worker = nullptr; // lives on m_thread until the thread ends
    std::atomic<bool> m_stopping { false };
    QByteArray m_version;
};

} // namespace agora::rtc
