#pragma once

#include "rtc/RtcTypes.h"
#include "rtc/TRTCVideoFrame.h"

#include <QMap>
#include <QObject>
#include <QPair>
#include <QRect>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace agora::rtc {
class IRtcEngine;
class IRtcEngineParameter;
} // namespace agora::rtc
class RVideoSink;

// The RTC identity used when joining a channel: the anchor's numeric user id
// and the channel token the server issued at login.
struct stSdkSign
{
    unsigned int userId = 0;
    QString token;
};

// A picture of the source size fitted into a box (shrunk keeping its aspect
// ratio, never enlarged) and centred in it.
QRect fitVideoRect(int boxWidth, int boxHeight, int width, int height);

// The engine's records as one line of "key=value" text.
QString lastmileProbeResultText(const agora::rtc::LastmileProbeResult& result);
QString lastmileProbeSummaryText(const agora::rtc::LastmileProbeResult& result);
QString localAudioStatsText(const agora::rtc::LocalAudioStats& stats);
QString localVideoStatsText(const agora::rtc::LocalVideoStats& stats);
QString remoteAudioStatsText(const agora::rtc::RemoteAudioStats& stats);
QString remoteVideoStatsText(const agora::rtc::RemoteVideoStats& stats);
QString rtcStatsText(const agora::rtc::RtcStats& stats);
QString audioVolumeInfoText(const agora::rtc::AudioVolumeInfo* speakers, unsigned int count);

// The process's RTC controller: owns the engine, joins and leaves the live
// channel, switches the client role, lists and selects devices, holds the
// video encoder settings, pushes to CDN addresses with their mixing layout and
// relays the channel to a PK opponent. The engine reports from its own
// thread; the reports that touch the controller's state are handed to the
// controller's (GUI) thread, so its fields are only ever used there, and every
// report becomes a signal that reaches GUI-thread receivers queued.
class rrARTCController : public QObject
{
    Q_OBJECT

public:
    using DeviceList = QVector<QPair<QString, QString>>; // (name, id)

    static rrARTCController* getInstance();
    ~rrARTCController() override;

    // What a failed engine set-up does: by default a modal box with the title
    // and text, then the event loop ends with a non-zero code. Tests replace it.
    using SetupFailureHandler = std::function<void(const QString& title, const QString& text)>;
    static void setSetupFailureHandler(SetupFailureHandler handler);

    // Identity and channel.
    void setSdkSign(const stSdkSign& sign);
    stSdkSign sdkSign() const { return m_sign; }
    bool isEngineReady() const;
    // Joins the channel (nothing when already in it); false when the join
    // cannot start. The outcome comes as sigEnterSDKRoomSuc or sigSDKError.
    bool enterSDKRoom(const QString& roomId);
    // Leaves the channel; sigExitSDKRoomSuc follows (at once when not in one).
    bool exitSDKRoom();
    // 1 broadcaster, 2 audience; sigSwitchSDKRoleSuc follows.
    bool setClientRole(int role);
    int clientRole() const { return m_role; }
    QString currentChannel() const { return m_roomId; }
    bool isInChannel() const { return m_bEnterRoom; }
    bool isRelaying() const { return m_bRelaying; }
    QString relayRoomId() const { return m_relayRoomId; }
    QString otherRoomId() const { return m_otherRoomId; }
    QSet<QString> remoteVideoUsers() const { return m_remoteVideoUsers; }
    void resetRoomState();
    // Releases the engine; no report follows. Signing in again sets up a new one.
    void releaseEngine();

    // Audio processing, debug recording and volume reports.
    void setAEC(bool enable);
    void setANS(bool enable);
    void setAGC(bool enable);
    bool getANS() const { return m_bANS; }
    bool getAGC() const { return m_bAGC; }
    void enablePcmDump(bool enable);
    void setPcmDump(bool enable);
    bool isPcmDump() const { return m_bPcmDump; }
    void enableAudioVolumeIndication();

    // Devices and volumes (rrARTCControllerDevices.cpp).
    DeviceList enumerateRecordingDevices();
    DeviceList enumeratePlaybackDevices();
    DeviceList enumerateVideoDevices();
    QString getRecordingDevice();
    QString getPlaybackDevice();
    bool setRecordingDevice(const QString& deviceId);
    bool setPlaybackDevice(const QString& deviceId);
    // With lookUp the id must be one of the listed cameras. False when the
    // camera is unknown or the engine refused it.
    bool setLocalCamera(const QString& cameraId, bool lookUp);
    QString cameraId() const { return m_cameraId; }
    QString cameraName() const { return m_cameraName; }
    int getRecordingDeviceVolume();
    bool setRecordingDeviceVolume(int volume);
    bool adjustRecordingSignalVolume(int volume);
    bool adjustPlaybackSignalVolume(int volume);
    bool adjustLoopbackRecordingSignalVolume(int volume);
    bool enableLoopbackRecording(bool bLoopback);
    void stopLoopbackRecording();
    bool muteLocalAudioStream(bool bMute);
    bool isMicMuted() const { return m_bMicMuted; }

    // The video encoder (rrARTCControllerEncoder.cpp).
    const agora::rtc::VideoEncoderConfiguration* getVideoEncoderConfig() const { return &m_videoEncoderConfig; }
    agora::rtc::VideoEncoderConfiguration videoEncoderConfiguration() const { return m_videoEncoderConfig; }
    // The aspect-ratio kind the server keeps for a video size: 2 for 16:9, else 1.
    static int aspectRatioType(int width, int height) { return height == width * 9 / 16 ? 2 : 1; }
    // Reads "Tqsetting.ini" of the working directory (or the given file).
    void loadVideoParams(const QString& fileName = QString());
    void setResolution(int width, int height);
    void setFPS(int fps);
    void setBitrate(int kbps);
    void setPortrait(bool portrait);
    int setPortraitReslution(int width, int height);
    void adjustResolution(bool automatic);
    agora::rtc::VideoEncoderConfiguration makeVideoEncoderConfig(int width, int height) const;
    static agora::rtc::VideoEncoderConfiguration applyOrientation(
        agora::rtc::VideoEncoderConfiguration config, int orientationMode, int width, int height);
    static int getAspectRatioType(int width, int height);
    static QString getResolutionText(int width, int height);
    static constexpr int kMinFps = 10;
    static constexpr int kMaxFps = 25;
    static constexpr int kMinBitrate = 500;
    static constexpr int kMaxBitrate = 3000;

    // Cameras (rrARTCControllerVideo.cpp).
    void openLocalCamera();
    void closeLocalCamera();
    void disableLocalVideo();
    void openRemoteCamera(const QString& userId);
    // Detaches the remote video of that user; its sink is kept.
    void closeRemoteCamera(const QString& userId);

    // CDN push, mixing layouts, PK relay, voice presets and the probe
    // (rrARTCControllerMix.cpp).
    bool addPublishStreamUrl(const QString& url, bool transcoding);
    bool removePublishStreamUrl();
    QString singlePushUrl() const { return m_singlePushUrl; }
    QString mixPushUrl() const { return m_mixPushUrl; }
    bool setVideoMixInfo(unsigned int otherUid);
    bool stopMixInfo();
    bool setMixInfo(const QSet<unsigned int>& uids);
    // Relays the channel's media into the channel otherRoomId; roomId names
    // the other room as the client knows it (for the log).
    bool connectOtherRoom(const QString& otherRoomId, const QString& roomId);
    bool disconnectOtherRoom();
    void setAudioEffectPreset(int preset);
    bool startLastmileProbeTest();

signals:
    void sigSDKError(int code, QString msg);
    void sigEnterSDKRoomSuc();
    void sigExitSDKRoomSuc();
    void sigSwitchSDKRoleSuc();
    void sigLocalAudioReady(bool ready);
    void sigRemoteAudioAvailable(QString userId, bool available);
    // The local user's voice (userId empty) and the remote speakers' voices
    // as "uid|volume" texts.
    void sigUserVoiceVolume(QString userId, int volume);
    void sigUserVoiceVolumeRemote(QStringList mapVolume);
    void sigConnectOtherRoom(QString roomId, int state, int errCode);
    void sigDisconnectOtherRoom(int state, int errCode);
    void sigCameraReady(bool ready);
    void sigCameraOpenFailed();
    void sigVideoParamUpdate();
    void sigRemoteVideoAvailable(QString userId, bool available, bool bStopped);
    void sigRemoteUserEnterRoom(QString userId);
    void sigRemoteUserLeaveRoom(QString userId);
    // Emitted on the engine's video thread for every frame of every sink;
    // receivers connect directly and copy the pixels before returning.
    void sigVideoSinkRender(QString userId, TRTCVideoFrame frame);
    void sigSpeedResult(QString strSpeedResult);
    void sigSwitchSDKRoleFail(int errCode, QString errMsg);

public:
    // The engine's event handler (rrARTCControllerEventHandler.h).
    class EventHandler;

private:
    friend class EventHandler;

    explicit rrARTCController(QObject* parent = nullptr);
    bool usable() const;
    void setupEngine();
    void setupFailed(const QString& title, const QString& text);
    // Applies m_videoEncoderConfig (and the capture size); the log names the caller.
    void applyEncoderConfig(const char* caller);
    bool setAudioSwitch(const char* key, const QString& label, bool enable);

    // Event steps run on the controller's thread (rrARTCControllerEvents.cpp).
    void onJoined(const QString& channel, unsigned int uid, int elapsed);
    void onLeft(const QString& statsText);
    void onRemoteVideoState(unsigned int uid, int state, int reason, int elapsed);
    void onRelayState(int state, int code);
    void onLocalVideoState(int state, int error);
    void onVideoDeviceState(const QString& deviceId, int deviceType, int deviceState);
    void onRoleChanged(int oldRole, int newRole);
    void onLastmileQuality(int quality);
    void onProbeResult(const agora::rtc::LastmileProbeResult& result);

    agora::rtc::IRtcEngine* m_rtcEngine = nullptr;
    EventHandler* m_handler = nullptr;
    QString m_appId;
    stSdkSign m_sign;
    QString m_roomId;
    bool m_bEnterRoom = false;
    bool m_joining = false;
    int m_role = agora::rtc::ClientRoleAudience;
    bool m_bRelaying = false;
    QString m_relayRoomId;
    QString m_otherRoomId;
    DeviceList m_playbackDevices;
    DeviceList m_recordingDevices;
    DeviceList m_videoDevices;
    QString m_cameraName;
    QString m_cameraId;
    agora::rtc::VideoEncoderConfiguration m_videoEncoderConfig;
    bool m_bANS = false;
    bool m_bAGC = false;
    QString m_singlePushUrl;
    QString m_mixPushUrl;
    bool m_bMicMuted = true;
    QSet<QString> m_remoteVideoUsers;
    QSharedPointer<RVideoSink> m_localVideoSink;
    QMap<QString, QSharedPointer<RVideoSink>> m_remoteVideoSinks;
    bool m_bPcmDump = false;
};
