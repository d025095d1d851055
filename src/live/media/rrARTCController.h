#pragma once

#include "rtc/RtcTypes.h"

#include <QMutex>
#include <QObject>
#include <QString>

namespace agora::rtc {
class IRtcEngine;
}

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
    void enablePcmDump(bool enable);
    bool isPcmDump() const { return m_pcmDump; }
    agora::rtc::VideoEncoderConfiguration videoEncoderConfiguration() const { return m_videoConfig; }
    void setVideoEncoderConfiguration(const agora::rtc::VideoEncoderConfiguration& config);
    QString currentChannel() const { return m_channel; }
    bool isInChannel() const { return m_inChannel; }
    // Releases the engine; no report follows. A later call makes a new engine.
    void releaseEngine();

signals:
    void sigVideoParamUpdate();
    void sigEnterSDKRoomSuc();
    void sigExitSDKRoomSuc();
    void sigSwitchSDKRoleSuc();
    void sigSDKError(int code, QString msg);
    void sigRemoteVideoAvailable(QString userId, bool available, bool bStopped);

private:
    class EventHandler;
    friend class EventHandler;

    explicit rrARTCController(QObject* parent = nullptr);
    bool ensureEngine();
    void onJoined(const QString& channel);
    void onLeft();
    void onRoleChanged(int role);

    agora::rtc::IRtcEngine* m_engine = nullptr;
    EventHandler* m_handler = nullptr;
    bool m_engineReady = false;
    stSdkSign m_sign;
    QString m_channel;
    bool m_inChannel = false;
    bool m_joining = false;
    int m_role = agora::rtc::ClientRoleAudience;
    QString m_relayChannel;
    bool m_pcmDump = false;
    agora::rtc::VideoEncoderConfiguration m_videoConfig;
};
