#pragma once

#include "rtc/RtcTypes.h"
#include "rtc/TRTCVideoFrame.h"

#include <QMap>
#include <QPair>
#include <QSharedPointer>
#include <QVector>

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

namespace agora::rtc {
class IRtcEngine;
}
class RVideoSink;

// The RTC identity used when joining a channel.
struct stSdkSign
{
    unsigned int userId = 0;
    QString token;
};

// The process's RTC controller: owns the engine, joins and leaves the live
// channel, switches the client role and relays the channel's media to a PK
// opponent. The engine reports from its own thread; every report is forwarded
// as a signal that reaches GUI-thread receivers queued.
class rrARTCController : public QObject
{
    Q_OBJECT

public:
    // How often the engine reports voice volumes while in a channel.
    static constexpr int kVoiceVolumeIntervalMs = 300;

    static rrARTCController* getInstance();
    ~rrARTCController() override;

    void setSdkSign(const stSdkSign& sign);
    stSdkSign sdkSign() const { return m_sign; }
    bool isEngineReady() const;
    // Joins the channel (nothing when already in it); false when the join
    // cannot start. The outcome comes as sigEnterSDKRoomSuc or sigSDKError.
    bool enterSDKRoom(const QString& channelName);
    // Leaves the channel; sigExitSDKRoomSuc follows (at once when not in one).
    bool exitSDKRoom();
    // 1 broadcaster, 2 audience; sigSwitchSDKRoleSuc follows.
    bool setClientRole(int role);
    int clientRole() const { return m_role; }
    // Relays the channel's media into another anchor's channel for a PK.
    void connectOtherRoom(const QString& channelName, const QString& otherRoomId);
    void disableLocalVideo();
    // The mixed picture the CDN receives: this anchor beside another one, or
    // this anchor alone (rrARTCControllerMix.cpp).
    bool setVideoMixInfo(unsigned int otherUid);
    bool stopMixInfo();
    // Pushes the published stream to one more address as well.
    void addPublishStreamUrl(const QString& url, bool transcode);
    // The voice changer: 0 switches it off.
    void setAudioEffectPreset(int preset);
    void enablePcmDump(bool enable);
    // Noise suppression and automatic gain control of the microphone.
    void setANS(bool enable);
    void setAGC(bool enable);
    bool isPcmDump() const { return m_pcmDump; }
    agora::rtc::VideoEncoderConfiguration videoEncoderConfiguration() const { return m_videoConfig; }
    void setVideoEncoderConfiguration(const agora::rtc::VideoEncoderConfiguration& config);
    QString currentChannel() const { return m_channel; }
    bool isInChannel() const { return m_inChannel; }
    // Releases the engine; no report follows. A later call makes a new engine.
    void releaseEngine();

    // Cameras: (name, id) pairs of the engine's video devices; the chosen one
    // is opened by openLocalCamera. With lookup the id must be in the list.
    QVector<QPair<QString, QString>> enumerateVideoDevices();
    bool setLocalCamera(const QString& cameraId, bool lookup);
    QString cameraId() const { return m_cameraId; }
    QString cameraName() const { return m_cameraName; }
    // Shows the signed-in user's camera through its sink; sigCameraReady
    // reports the outcome.
    void openLocalCamera();
    void closeLocalCamera();
    // Registers (or re-registers) the sink of a user in the channel.
    void openRemoteCamera(const QString& userId);
    // Detaches the remote video of that user; its sink is kept.
    void closeRemoteCamera(const QString& userId);
    // Speakers and microphones: (name, id) pairs of the engine's audio
    // devices, the name of the one in use, and the choice of one by id
    // (rrARTCControllerDevices.cpp).
    QVector<QPair<QString, QString>> enumeratePlaybackDevices();
    QVector<QPair<QString, QString>> enumerateRecordingDevices();
    QString getPlaybackDevice();
    QString getRecordingDevice();
    bool setPlaybackDevice(const QString& deviceId);
    bool setRecordingDevice(const QString& deviceId);
    // The three volumes of the live room, 0 to 100: what the speaker plays,
    // what the microphone sends and the captured background sound.
    bool adjustPlaybackSignalVolume(int volume);
    bool adjustRecordingSignalVolume(int volume);
    bool adjustLoopbackRecordingSignalVolume(int volume);
    // Starts the network probe; the result comes as sigSpeedResult.
    bool startLastmileProbeTest();
    void disconnectOtherRoom();
    // The probe result in the labelled form shown to the user.
    static QString probeResultText(const agora::rtc::LastmileProbeResult& result);

signals:
    void sigVideoParamUpdate();
    void sigEnterSDKRoomSuc();
    void sigExitSDKRoomSuc();
    void sigSwitchSDKRoleSuc();
    void sigSDKError(int code, QString msg);
    void sigRemoteVideoAvailable(QString userId, bool available, bool bStopped);
    void sigRemoteUserEnterRoom(QString userId);
    void sigRemoteUserLeaveRoom(QString userId);
    void sigCameraReady(bool ready);
    void sigCameraOpenFailed();
    void sigSpeedResult(QString strSpeedResult);
    // Emitted on the engine's thread for every frame of every sink.
    void sigVideoSinkRender(QString userId, TRTCVideoFrame frame);
    // The media relay to a PK opponent's room: a start's result (errCode 0
    // success) and its end.
    void sigConnectOtherRoom(QString roomId, int state, int errCode);
    void sigDisconnectOtherRoom(int state, int errCode);

    // Voice volumes, emitted on the engine's thread: the local user's (with
    // an empty id) and the remote speakers', one "<RTC user id>|<volume>"
    // entry per speaker.
    void sigUserVoiceVolume(QString userId, int volume);
    void sigUserVoiceVolumeRemote(QStringList entries);

private:
    class EventHandler;
    friend class EventHandler;

    explicit rrARTCController(QObject* parent = nullptr);
    bool ensureEngine();
    void onJoined(const QString& channel);
    void onLeft();
    void onRoleChanged(int role);
    void onRelayState(int state, int code);

    agora::rtc::IRtcEngine* m_engine = nullptr;
    EventHandler* m_handler = nullptr;
    bool m_engineReady = false;
    stSdkSign m_sign;
    QString m_channel;
    bool m_inChannel = false;
    bool m_joining = false;
    int m_role = agora::rtc::ClientRoleAudience;
    QString m_relayChannel;
    QString m_relayRoomId;
    bool m_pcmDump = false;
    agora::rtc::VideoEncoderConfiguration m_videoConfig;
    QString m_cameraId;
    QString m_cameraName;
    QSharedPointer<RVideoSink> m_localVideoSink;
    QMap<QString, QSharedPointer<RVideoSink>> m_remoteVideoSinks;
};
