#include "live/media/rrARTCController.h"

#include "live/media/RVideoSink.h"
#include "rnetwork/RGlobalConfig.h"
#include "rtc/IRtcEngine.h"
#include "rtc/IRtcEngineEventHandler.h"

#include <QCoreApplication>
#include <QDebug>

using namespace agora::rtc;

// Runs on the engine's thread: hands every report to the controller's thread.
class rrARTCController::EventHandler final : public IRtcEngineEventHandler
{
public:
    explicit EventHandler(rrARTCController* owner)
        : m_owner(owner)
    { }

    void onError(int err, const char* msg) override
    {
        const QString text = QString::fromUtf8(msg ? msg : "");
        QMetaObject::invokeMethod(
            m_owner, [o = m_owner, err, text] { emit o->sigSDKError(err, text); }, Qt::QueuedConnection);
    }
    void onJoinChannelSuccess(const char* channel, UserId, int) override
    {
        const QString name = QString::fromUtf8(channel ? channel : "");
        QMetaObject::invokeMethod(
            m_owner, [o = m_owner, name] { o->onJoined(name); }, Qt::QueuedConnection);
    }
    void onLeaveChannel(const RtcStats&) override
    {
        QMetaObject::invokeMethod(
            m_owner, [o = m_owner] { o->onLeft(); }, Qt::QueuedConnection);
    }
    void onClientRoleChanged(int, int newRole) override
    {
        QMetaObject::invokeMethod(
            m_owner, [o = m_owner, newRole] { o->onRoleChanged(newRole); }, Qt::QueuedConnection);
    }

    void onUserJoined(UserId uid, int elapsed) override
    {
        qInfo() << "[ARTC]" << QStringLiteral("主播成功进入房间：uid=%1,elapsed=%2").arg(uid).arg(elapsed);
        const QString id = QString::number(uid);
        QMetaObject::invokeMethod(
            m_owner, [o = m_owner, id] { emit o->sigRemoteUserEnterRoom(id); }, Qt::QueuedConnection);
    }
    void onUserOffline(UserId uid, int reason) override
    {
        qInfo() << "[ARTC] onUserOffline" << uid << reason;
        const QString id = QString::number(uid);
        QMetaObject::invokeMethod(
            m_owner, [o = m_owner, id] { emit o->sigRemoteUserLeaveRoom(id); }, Qt::QueuedConnection);
    }
    void onRemoteVideoStateChanged(UserId uid, int state, int reason, int elapsed) override
    {
        Q_UNUSED(elapsed);
        const QString id = QString::number(uid);
        const bool available = state == RemoteStarting || state == RemoteDecoding;
        const bool stopped = state == RemoteStopped;
        Q_UNUSED(reason);
        QMetaObject::invokeMethod(
            m_owner, [o = m_owner, id, available, stopped] { emit o->sigRemoteVideoAvailable(id, available, stopped); },
            Qt::QueuedConnection);
    }
    void onChannelMediaRelayStateChanged(int state, int code) override
    {
        QMetaObject::invokeMethod(
            m_owner, [o = m_owner, state, code] { o->onRelayState(state, code); }, Qt::QueuedConnection);
    }
    void onLocalVideoStateChanged(int state, int error) override
    {
        if (state == LocalVideoCapturing && error == LocalVideoErrorOk) {
            QMetaObject::invokeMethod(
                m_owner,
                [o = m_owner] {
                    qInfo() << "[ARTC]" << QStringLiteral("摄像头准备就绪:%1").arg(o->m_cameraName);
                    emit o->sigCameraReady(true);
                },
                Qt::QueuedConnection);
        } else if (state == LocalVideoFailed) {
            QMetaObject::invokeMethod(
                m_owner, [o = m_owner] { emit o->sigCameraOpenFailed(); }, Qt::QueuedConnection);
        }
    }
    void onVideoDeviceStateChanged(const char* deviceId, int deviceType, int deviceState) override
    {
        Q_UNUSED(deviceId);
        if (deviceType == DeviceVideoCapture && deviceState != DeviceActive) {
            QMetaObject::invokeMethod(
                m_owner, [o = m_owner] { emit o->sigCameraReady(false); }, Qt::QueuedConnection);
        }
    }
    void onLastmileProbeResult(const LastmileProbeResult& result) override
    {
        const QString text = rrARTCController::probeResultText(result);
        QMetaObject::invokeMethod(
            m_owner,
            [o = m_owner, text] {
                if (o->m_engine)
                    o->m_engine->stopLastmileProbeTest();
                emit o->sigSpeedResult(text);
            },
            Qt::QueuedConnection);
    }

    // Emitted straight from the engine's thread: the receivers are GUI
    // objects whose automatic connections queue the reports.
    void onAudioVolumeIndication(const AudioVolumeInfo* speakers, unsigned int speakerNumber, int) override
    {
        if (!speakers) {
            return;
        }
        if (speakerNumber == 1 && speakers[0].uid == 0) {
            emit m_owner->sigUserVoiceVolume(QString(), int(speakers[0].volume));
            return;
        }
        QStringList entries;
        for (unsigned int i = 0; i < speakerNumber; ++i) {
            entries << QStringLiteral("%1|%2").arg(speakers[i].uid).arg(speakers[i].volume);
        }
        emit m_owner->sigUserVoiceVolumeRemote(entries);
    }

private:
    rrARTCController* m_owner;
};

rrARTCController* rrARTCController::getInstance()
{
    static rrARTCController* instance = [] {
        auto* controller = new rrARTCController();
        // The engine's thread is stopped before the application object goes.
        if (QCoreApplication::instance()) {
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, controller,
                &rrARTCController::releaseEngine);
        }
        return controller;
    }();
    return instance;
}

rrARTCController::rrARTCController(QObject* parent)
    : QObject(parent)
    , m_handler(new EventHandler(this))
{ }

rrARTCController::~rrARTCController()
{
    releaseEngine();
    delete m_handler;
}

bool rrARTCController::ensureEngine()
{
    if (m_engine) {
        return m_engineReady;
    }
    m_engine = createRtcEngine();
    if (!m_engine) {
        qInfo() << "[ARTC] createRtcEngine failed";
        return false;
    }
    RtcEngineContext context;
    context.eventHandler = m_handler;
    context.appId = "peltra";
    m_engineReady = m_engine->initialize(context) == 0;
    if (m_engineReady) {
        m_engine->setChannelProfile(ChannelProfileLiveBroadcasting);
        m_engine->enableVideo();
        m_engine->setVideoEncoderConfiguration(m_videoConfig);
        m_engine->setClientRole(m_role);
        m_engine->enableAudioVolumeIndication(kVoiceVolumeIntervalMs, 3, false);
    } else {
        qInfo() << "[ARTC] initialize failed";
    }
    return m_engineReady;
}

void rrARTCController::setSdkSign(const stSdkSign& sign)
{
    m_sign = sign;
    ensureEngine();
}

bool rrARTCController::isEngineReady() const
{
    return const_cast<rrARTCController*>(this)->ensureEngine();
}

bool rrARTCController::enterSDKRoom(const QString& channelName)
{
    if (!ensureEngine()) {
        return false;
    }
    if ((m_inChannel || m_joining) && m_channel == channelName) {
        if (m_inChannel) {
            QMetaObject::invokeMethod(this, &rrARTCController::sigEnterSDKRoomSuc, Qt::QueuedConnection);
        }
        return true;
    }
    const QByteArray token = m_sign.token.toUtf8();
    const int rc = m_engine->joinChannel(token.constData(), channelName.toUtf8().constData(), "", m_sign.userId);
    if (rc != 0) {
        qInfo() << "[ARTC] joinChannel error" << rc;
        return false;
    }
    m_channel = channelName;
    m_joining = true;
    return true;
}

bool rrARTCController::exitSDKRoom()
{
    if (!m_engine) {
        qInfo() << "[ARTC] exitSDKRoom null";
        return false;
    }
    if (!m_inChannel && !m_joining) {
        qInfo() << "[ARTC] exitSDKRoom noEnterRoom";
        QMetaObject::invokeMethod(this, &rrARTCController::sigExitSDKRoomSuc, Qt::QueuedConnection);
        return true;
    }
    if (!m_relayChannel.isEmpty()) {
        m_engine->stopChannelMediaRelay();
        m_relayChannel.clear();
    }
    const int rc = m_engine->leaveChannel();
    if (rc != 0) {
        qInfo() << "[ARTC] leaveChannel error" << rc;
        return false;
    }
    return true;
}

bool rrARTCController::setClientRole(int role)
{
    if (!m_engine) {
        qInfo() << "[ARTC] setClientRole null";
        return false;
    }
    if (m_engine->setClientRole(role) != 0) {
        return false;
    }
    m_role = role;
    if (!m_inChannel) {
        // Outside a channel the engine takes the role without a report.
        QMetaObject::invokeMethod(this, &rrARTCController::sigSwitchSDKRoleSuc, Qt::QueuedConnection);
    }
    return true;
}

void rrARTCController::connectOtherRoom(const QString& channelName, const QString& otherRoomId)
{
    if (!m_engine) {
        return;
    }
    if (channelName == m_relayChannel) {
        qInfo() << "[ARTC] 重复请求PK:" << otherRoomId;
        return;
    }
    if (!m_relayChannel.isEmpty()) {
        m_engine->stopChannelMediaRelay();
    }
    const QByteArray src = m_channel.toUtf8();
    const QByteArray dest = channelName.toUtf8();
    ChannelMediaInfo srcInfo;
    srcInfo.channelName = src.constData();
    srcInfo.uid = m_sign.userId;
    ChannelMediaInfo destInfo;
    destInfo.channelName = dest.constData();
    destInfo.uid = m_sign.userId;
    ChannelMediaRelayConfiguration config;
    config.srcInfo = &srcInfo;
    config.destInfos = &destInfo;
    config.destCount = 1;
    qInfo() << "[ARTC] connectOtherRoom" << channelName << otherRoomId;
    if (m_engine->startChannelMediaRelay(config) == 0) {
        m_relayChannel = channelName;
        m_relayRoomId = otherRoomId;
    }
}

// The relay's progress: connecting and running report the relay's room, idle
// its end; a failure counts as a result while a relay was asked for.
void rrARTCController::onRelayState(int state, int code)
{
    qInfo() << "[ARTC] onChannelMediaRelayStateChanged" << state << code << m_relayRoomId;
    switch (state) {
    case RelayIdle:
        emit sigDisconnectOtherRoom(state, code);
        break;
    case RelayConnecting:
    case RelayRunning:
        emit sigConnectOtherRoom(m_relayRoomId, state, code);
        break;
    case RelayFailure:
        if (!m_relayChannel.isEmpty())
            emit sigConnectOtherRoom(m_relayRoomId, state, code);
        else
            emit sigDisconnectOtherRoom(state, code);
        break;
    default:
        qInfo() << "[ARTC]"
                << QStringLiteral("跨频道媒体流转发状态的类型不支持：state=%1,code=%2").arg(state).arg(code);
        break;
    }
}

void rrARTCController::disableLocalVideo()
{
    qInfo() << "[ARTC] disableLocalVideo";
    if (m_engine) {
        m_engine->enableLocalVideo(false);
    }
}

void rrARTCController::enablePcmDump(bool enable)
{
    m_pcmDump = enable;
    if (m_engine) {
        m_engine->setParameters(
            enable ? "{\"che.audio.start_debug_recording\":\"pcm\"}" : "{\"che.audio.stop_debug_recording\":0}");
    }
}

void rrARTCController::setANS(bool enable)
{
    if (m_engine) {
        m_engine->setParameters(enable ? "{\"che.audio.enable.ns\":true}" : "{\"che.audio.enable.ns\":false}");
    }
}

void rrARTCController::setAGC(bool enable)
{
    if (m_engine) {
        m_engine->setParameters(enable ? "{\"che.audio.enable.agc\":true}" : "{\"che.audio.enable.agc\":false}");
    }
}

void rrARTCController::setVideoEncoderConfiguration(const VideoEncoderConfiguration& config)
{
    m_videoConfig = config;
    if (m_engine) {
        m_engine->setVideoEncoderConfiguration(config);
    }
    emit sigVideoParamUpdate();
}

void rrARTCController::releaseEngine()
{
    if (!m_engine) {
        return;
    }
    IRtcEngine::release(true);
    m_engine = nullptr;
    m_engineReady = false;
    m_inChannel = false;
    m_joining = false;
    m_channel.clear();
    m_relayChannel.clear();
}

void rrARTCController::onJoined(const QString& channel)
{
    if (!m_engine || channel != m_channel) {
        return;
    }
    m_joining = false;
    m_inChannel = true;
    emit sigEnterSDKRoomSuc();
}

void rrARTCController::onLeft()
{
    m_inChannel = false;
    m_joining = false;
    m_channel.clear();
    emit sigExitSDKRoomSuc();
}

void rrARTCController::onRoleChanged(int role)
{
    m_role = role;
    emit sigSwitchSDKRoleSuc();
}

QString rrARTCController::probeResultText(const LastmileProbeResult& result)
{
    auto oneWay = [](const LastmileProbeOneWayResult& r) {
        return QStringLiteral("丢包率:%1%% 网络抖动:%2ms 可用带宽:%3Kbps")
            .arg(r.packetLossRate)
            .arg(r.jitter)
            .arg(r.availableBandwidth);
    };
    return QStringLiteral("上行 %1\n下行 %2\n往返时延:%3ms")
        .arg(oneWay(result.uplinkReport), oneWay(result.downlinkReport))
        .arg(result.rtt);
}

QVector<QPair<QString, QString>> rrARTCController::enumerateVideoDevices()
{
    QVector<QPair<QString, QString>> devices;
    if (!ensureEngine()) {
        return devices;
    }
    IVideoDeviceManager* manager = nullptr;
    if (m_engine->queryInterface(InterfaceVideoDeviceManager, reinterpret_cast<void**>(&manager)) != 0 || !manager) {
        return devices;
    }
    if (IDeviceCollection* list = manager->enumerateVideoDevices()) {
        for (int i = 0; i < list->getCount(); ++i) {
            char name[kMaxDeviceIdLength] = {};
            char id[kMaxDeviceIdLength] = {};
            if (list->getDevice(i, name, id) == 0) {
                devices.append({ QString::fromUtf8(name), QString::fromUtf8(id) });
            }
        }
        list->release();
    }
    manager->release();
    return devices;
}

bool rrARTCController::setLocalCamera(const QString& cameraId, bool lookup)
{
    QString name;
    if (lookup) {
        bool found = false;
        for (const auto& device : enumerateVideoDevices()) {
            if (device.second == cameraId) {
                name = device.first;
                found = true;
            }
        }
        if (!found) {
            qInfo() << "[ARTC] setLocalCamera unknown" << cameraId;
            return false;
        }
        m_cameraName = name;
    }
    m_cameraId = cameraId;
    if (!m_engine) {
        return true;
    }
    IVideoDeviceManager* manager = nullptr;
    if (m_engine->queryInterface(InterfaceVideoDeviceManager, reinterpret_cast<void**>(&manager)) != 0 || !manager) {
        return false;
    }
    const QByteArray id = cameraId.toUtf8().left(kMaxDeviceIdLength - 1);
    char buffer[kMaxDeviceIdLength] = {};
    memcpy(buffer, id.constData(), static_cast<size_t>(id.size()));
    const bool ok = manager->setDevice(buffer) == 0;
    manager->release();
    return ok;
}

void rrARTCController::openLocalCamera()
{
    if (m_cameraId.isEmpty()) {
        qInfo() << "[ARTC]" << QStringLiteral("尚未选择摄像头");
        return;
    }
    if (!m_localVideoSink) {
        m_localVideoSink.reset(new RVideoSink(RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"))));
        connect(m_localVideoSink.data(), &RVideoSink::sigVideoSinkRender, this, &rrARTCController::sigVideoSinkRender,
            Qt::DirectConnection);
    }
    if (!ensureEngine()) {
        return;
    }
    qInfo() << "[ARTC]" << QStringLiteral("请求播放本地视频:%1").arg(m_cameraName);
    if (m_engine->enableLocalVideo(true) != 0) {
        qInfo() << "[ARTC] enableLocalVideo openLocalCamera fail";
    }
    if (m_engine->startPreview() != 0) {
        qInfo() << "[ARTC] startPreview openLocalCamera fail";
    }
    setLocalCamera(m_cameraId, false);
    if (m_engine->setVideoEncoderConfiguration(m_videoConfig) != 0) {
        qInfo() << "[ARTC] setVideoEncoderConfiguration openLocalCamera fail";
    }
    const int rc = m_engine->setLocalVideoRenderer(m_localVideoSink.data());
    if (rc != 0) {
        qInfo() << "[ARTC]" << QStringLiteral("请求播放本地视频失败") << rc;
        emit sigCameraReady(false);
        return;
    }
    if (!m_channel.isEmpty() && m_engine->muteLocalVideoStream(false) != 0) {
        qInfo() << "[ARTC] muteLocalVideoStream openLocalCamera fail";
    }
}

void rrARTCController::closeLocalCamera()
{
    if (!m_engine) {
        return;
    }
    qInfo() << "[ARTC]" << QStringLiteral("请求关闭本地视频");
    if (m_engine->setLocalVideoRenderer(nullptr) != 0) {
        qInfo() << "[ARTC] setLocalVideoRenderer closeLocalCamera fail";
    }
    if (m_engine->enableLocalVideo(false) != 0) {
        qInfo() << "[ARTC] enableLocalVideo closeLocalCamera fail";
    }
    if (m_engine->stopPreview() != 0) {
        qInfo() << "[ARTC] stopPreview closeLocalCamera fail";
    }
}

void rrARTCController::openRemoteCamera(const QString& userId)
{
    qInfo() << "[ARTC]" << QStringLiteral("openRemoteCamera userId=%1").arg(userId);
    if (userId.isEmpty()) {
        qInfo() << "[ARTC]" << QStringLiteral("openRemoteCamera ignore userId=%1").arg(userId);
        return;
    }
    if (!m_engine || m_sign.userId == 0) {
        qInfo() << "[ARTC] openRemoteCamera null" << userId;
        return;
    }
    QSharedPointer<RVideoSink>& sink = m_remoteVideoSinks[userId];
    if (!sink) {
        sink.reset(new RVideoSink(userId));
        connect(sink.data(), &RVideoSink::sigVideoSinkRender, this, &rrARTCController::sigVideoSinkRender,
            Qt::DirectConnection);
    }
    const UserId uid = userId.toUInt();
    const int rc = m_engine->setRemoteVideoRenderer(uid, sink.data());
    if (rc != 0) {
        qInfo() << "[ARTC] setRemoteVideoRenderer openRemoteCamera fail" << uid << rc;
    }
}

void rrARTCController::closeRemoteCamera(const QString& userId)
{
    if (!m_engine || userId.isEmpty()) {
        return;
    }
    qInfo() << "[ARTC] closeRemoteCamera" << userId;
    m_engine->setRemoteVideoRenderer(userId.toUInt(), nullptr);
}

bool rrARTCController::startLastmileProbeTest()
{
    qInfo() << "[ARTC] startLastmileProbeTest";
    if (!ensureEngine()) {
        return false;
    }
    LastmileProbeConfig config;
    config.probeUplink = true;
    config.probeDownlink = true;
    config.expectedUplinkBitrate = 5000000;
    config.expectedDownlinkBitrate = 5000000;
    const int rc = m_engine->startLastmileProbeTest(config);
    qInfo() << "[ARTC] startLastmileProbeTest result" << rc;
    return rc == 0;
}

void rrARTCController::disconnectOtherRoom()
{
    if (!m_engine || m_relayChannel.isEmpty()) {
        return;
    }
    qInfo() << "[ARTC] disconnectOtherRoom" << m_relayChannel;
    m_engine->stopChannelMediaRelay();
    m_relayChannel.clear();
}
