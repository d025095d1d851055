#include "live/media/rrARTCController.h"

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
