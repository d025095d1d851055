/*
 * Runs the life of the RTC engine and of one channel at a time: creating and initialising the
 * engine, joining, leaving, switching role and tuning audio. An engine needs an application id,
 * and a join also needs the identity from setSdkSign; enterSDKRoom then pushes the audio and
 * encoder settings before it asks to join. Engine calls return a code at once, while m_joining,
 * m_bEnterRoom and m_roomId record how far a join has got. Noise suppression, gain control and the
 * debug dump are kept in fields so that a later join can send them again.
 */
#include "live/media/rrARTCController.h"

#include "live/media/RVideoSink.h"
#include "live/media/rrARTCControllerEventHandler.h"
#include "rnetwork/RGlobalConfig.h"
#include "rtc/IRtcEngine.h"
#include "rutility/RSecretMask.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QMessageBox>

using namespace agora::rtc;

namespace {

rrARTCController::SetupFailureHandler& setupFailureHandler()
{
    static rrARTCController::SetupFailureHandler handler;
    return handler;
}

// The parameter interface of the engine, released when the holder goes.
class Parameters
{
public:
    explicit Parameters(IRtcEngine* engine)
    {
        // A failed query may have left something in the pointer; it is reset to null so that the
        // destructor does not release it and operator bool reports false.
        if (engine && engine->queryInterface(InterfaceParameter, reinterpret_cast<void**>(&m_parameter)) != 0)
            m_parameter = nullptr;
    }
    ~Parameters()
    {
        if (m_parameter)
            m_parameter->release();
    }
    Parameters(const Parameters&) = delete;
    Parameters& operator=(const Parameters&) = delete;
    // The engine's code, or -1 without the interface.
    int set(const char* json) { return m_parameter ? m_parameter->setParameters(json) : -1; }
    explicit operator bool() const { return m_parameter != nullptr; }

private:
    IRtcEngineParameter* m_parameter = nullptr;
};

} // namespace

// The first call belongs after the application object exists: the initialiser runs once, so a
// controller made earlier never gets the aboutToQuit connection.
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

// Set it before the first getInstance(), because the constructor may already set up the engine.
// For the same reason the handler must not call getInstance(): the static there may still be
// initialising. An empty function brings back the default box.
void rrARTCController::setSetupFailureHandler(SetupFailureHandler handler)
{
    setupFailureHandler() = std::move(handler);
}

rrARTCController::rrARTCController(QObject* parent)
    : QObject(parent)
    , m_handler(new EventHandler(this))
{
    m_videoEncoderConfig.width = 640;
    m_videoEncoderConfig.height = 480;
    m_videoEncoderConfig.frameRate = 15;
    m_videoEncoderConfig.bitrate = 0;
    m_videoEncoderConfig.orientationMode = OrientationAdaptive;
    m_videoEncoderConfig.degradationPreference = DegradationMaintainQuality;
    m_videoEncoderConfig.mirrorMode = MirrorAuto;
    m_appId = RGlobalConfig::getInstance()->getAgoraAPPKey();
    qInfo().noquote() << "[ARTC]" << QStringLiteral("声网sdk appId：") << maskSecret(m_appId);
    // Without an application id (no configuration loaded yet) the engine is
    // set up when the identity arrives.
    if (!m_appId.isEmpty()) {
        setupEngine();
    }
    // Comes after the defaults above; run earlier, its loaded values would be overwritten by them.
    loadVideoParams();
}

rrARTCController::~rrARTCController()
{
    releaseEngine();
    qInfo().noquote() << "[ARTC]" << QStringLiteral("删除ARTCController...");
    // The engine was given this pointer in setupEngine, so the handler may only go once
    // releaseEngine has stopped the engine.
    delete m_handler;
}

// An installed handler replaces both the box and the exit, so the process then carries on. In
// either case control returns to setupEngine, which has to stop by itself.
void rrARTCController::setupFailed(const QString& title, const QString& text)
{
    if (setupFailureHandler()) {
        setupFailureHandler()(title, text);
        return;
    }
    QMessageBox::information(nullptr, title, text, QMessageBox::Ok);
    QCoreApplication::exit(1);
}

void rrARTCController::setupEngine()
{
    if (m_rtcEngine) {
        return;
    }
    m_rtcEngine = createRtcEngine();
    if (!m_rtcEngine) {
        qInfo().noquote() << "[ARTC]" << QStringLiteral("ARTC实例创建失败");
        setupFailed(QStringLiteral("错误"), QStringLiteral("SDK初始化失败"));
        return;
    }
    int build = 0;
    const char* version = m_rtcEngine->getVersion(&build);
    qInfo().noquote() << "[ARTC]" << QStringLiteral("ARTCSDK版本") << QString::fromUtf8(version ? version : "")
                      << build;

    const QString folder = QStringLiteral("./log/ARTCSDK");
    QDir().mkpath(folder);
    const QByteArray logFile = (folder + QStringLiteral("/agorasdk_")
        + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log"))
                                   .toUtf8();
    // The context stores bare pointers into appId and logFile, so both byte arrays need names that
    // live until initialize() has returned; a temporary toUtf8() would leave them dangling.
    const QByteArray appId = m_appId.toUtf8();
    RtcEngineContext context;
    context.eventHandler = m_handler;
    context.appId = appId.constData();
    context.context = nullptr;
    context.areaCode = kAreaCodeGlobal;
    context.logConfig.filePath = logFile.constData();
    context.logConfig.fileSizeInKB = -1;
    context.logConfig.level = LogLevelInfo;
    if (const int rc = m_rtcEngine->initialize(context)) {
        qInfo().noquote() << "[ARTC]" << QStringLiteral("ARTC初始化失败") << rc;
        setupFailed(QStringLiteral("错误"), QStringLiteral("SDK服务初始化失败"));
        return;
    }
    qInfo().noquote() << "[ARTC]" << QStringLiteral("创建ARTCController...");
    if (const int rc = m_rtcEngine->enableVideo())
        qInfo().noquote() << "[ARTC]"
                          << "enableVideo fail" << rc;
    if (const int rc = m_rtcEngine->enableAudio())
        qInfo().noquote() << "[ARTC]"
                          << "enableAudio fail" << rc;
    if (const int rc = m_rtcEngine->setChannelProfile(ChannelProfileLiveBroadcasting))
        qInfo().noquote() << "[ARTC]"
                          << "setChannelProfile fail" << rc;
    if (const int rc = m_rtcEngine->setClientRole(ClientRoleAudience))
        qInfo().noquote() << "[ARTC]"
                          << "setClientRole fail" << rc;
    m_role = ClientRoleAudience;
}

// isEngineReady() looks at the application id and user id alone and can be true after
// releaseEngine; the pointer check makes the difference. A user id of 0 makes this false even with
// a live engine, so leave the channel before clearing the identity.
bool rrARTCController::usable() const
{
    return isEngineReady() && m_rtcEngine;
}

// A user id of 0 is stored like any other but starts no engine. With an engine already present
// only the stored identity changes, and the next join uses its token.
void rrARTCController::setSdkSign(const stSdkSign& sign)
{
    m_sign = sign;
    qInfo().noquote() << "[ARTC]" << QStringLiteral("设置ARTC登陆信息") << sign.userId;
    if (m_appId.isEmpty()) {
        m_appId = RGlobalConfig::getInstance()->getAgoraAPPKey();
    }
    // The engine goes with a sign-out; signing in again needs a new one.
    if (!m_rtcEngine && !m_appId.isEmpty() && sign.userId != 0) {
        setupEngine();
    }
}

bool rrARTCController::isEngineReady() const
{
    return !m_appId.isEmpty() && m_sign.userId != 0;
}

bool rrARTCController::enterSDKRoom(const QString& roomId)
{
    // A repeated request for the same room does not join twice. If already inside, success is
    // signalled again, queued so that the caller has its return value first; a join still pending
    // emits nothing here.
    if ((m_bEnterRoom || m_joining) && m_roomId == roomId) {
        qInfo().noquote() << "[ARTC]" << QStringLiteral("enterSDKRoom already：roomId=%1").arg(roomId);
        if (m_bEnterRoom) {
            QMetaObject::invokeMethod(this, &rrARTCController::sigEnterSDKRoomSuc, Qt::QueuedConnection);
        }
        return true;
    }
    if (roomId.isEmpty() || !usable()) {
        qInfo().noquote() << "[ARTC]"
                          << "enterSDKRoom null" << roomId;
        return false;
    }
    qInfo().noquote() << "[ARTC]" << QStringLiteral("请求进入SDK房间：%1").arg(roomId);
    m_roomId = roomId;
    // Failures of the audio set-up are logged and the join goes on; a refused encoder
    // configuration or joinChannel ends it with false.
    if (const int rc = m_rtcEngine->setAudioProfile(AudioProfileMusicHighQualityStereo, AudioScenarioGameStreaming))
        qInfo().noquote() << "[ARTC]"
                          << "setAudioProfile fail" << rc;
    {
        Parameters parameters(m_rtcEngine);
        if (parameters) {
            if (const int rc = parameters.set("{\"che.audio.specify.codec\":\"HEAAC_2ch\"}"))
                qInfo().noquote() << "[ARTC]"
                                  << "setParameters che.audio.specify.codec HEAAC_2ch fail" << rc;
            if (const int rc = parameters.set("{\"che.audio.bitrate.force\":64000}"))
                qInfo().noquote() << "[ARTC]"
                                  << "setParameters che.audio.bitrate.force 64000 fail" << rc;
            if (const int rc = parameters.set("{\"che.audio.stereo.capture\":false}"))
                qInfo().noquote() << "[ARTC]"
                                  << "setParameters che.audio.stereo.capture false fail" << rc;
        }
    }
    // Echo cancellation is switched on at every join, so setAEC(false) lasts only until the next
    // one; noise suppression and gain control come back with their stored values.
    setAEC(true);
    setANS(m_bANS);
    setAGC(m_bAGC);
    if (m_bPcmDump) {
        setPcmDump(true);
    }
    if (const int rc = m_rtcEngine->setVideoEncoderConfiguration(m_videoEncoderConfig)) {
        qInfo().noquote() << "[ARTC]"
                          << "setVideoEncoderConfiguration fail enterSDKRoom" << rc;
        return false;
    }
    setPortraitReslution(m_videoEncoderConfig.width, m_videoEncoderConfig.height);
    const QByteArray token = m_sign.token.toUtf8();
    const QByteArray channel = roomId.toUtf8();
    if (const int rc = m_rtcEngine->joinChannel(token.constData(), channel.constData(), nullptr, m_sign.userId)) {
        qInfo().noquote() << "[ARTC]"
                          << "joinChannel error" << roomId << rc;
        return false;
    }
    // A join asked for while in another channel replaces it.
    m_bEnterRoom = false;
    // Covers the time between an accepted joinChannel and its report: it stops a second join to
    // the same room and lets exitSDKRoom leave a channel that is not yet entered.
    m_joining = true;
    enableAudioVolumeIndication();
    return true;
}

bool rrARTCController::exitSDKRoom()
{
    if (!m_bEnterRoom && !m_joining) {
        qInfo().noquote() << "[ARTC]"
                          << "exitSDKRoom noEnterRoom";
        QMetaObject::invokeMethod(this, &rrARTCController::sigExitSDKRoomSuc, Qt::QueuedConnection);
        return true;
    }
    if (!usable()) {
        qInfo().noquote() << "[ARTC]"
                          << "exitSDKRoom null" << m_roomId;
        return false;
    }
    // Undoes the loopback recording that enableAudioVolumeIndication turned on at the join. Pushes
    // and relay are ended next, before the leave.
    m_rtcEngine->enableLoopbackRecording(false, nullptr);
    removePublishStreamUrl();
    if (m_bRelaying) {
        disconnectOtherRoom();
    }
    // After a failed leave, a retry asks again but sends no push removal, since those addresses
    // were already cleared above.
    if (const int rc = m_rtcEngine->leaveChannel()) {
        qInfo().noquote() << "[ARTC]"
                          << "leaveChannel error" << m_roomId << rc;
        return false;
    }
    return true;
}

bool rrARTCController::setClientRole(int role)
{
    if (!usable()) {
        qInfo().noquote() << "[ARTC]"
                          << "setClientRole null";
        return false;
    }
    const int rc = m_rtcEngine->setClientRole(role);
    qInfo().noquote() << "[ARTC]"
                      << "setClientRole result" << role << rc;
    if (rc != 0) {
        return false;
    }
    m_role = role;
    if (!m_bEnterRoom) {
        // Outside a channel the engine takes the role without a report.
        QMetaObject::invokeMethod(this, &rrARTCController::sigSwitchSDKRoleSuc, Qt::QueuedConnection);
    }
    return true;
}

// Clears fields only and calls nothing on the engine. The push addresses are left alone, because
// removePublishStreamUrl still needs them to end the pushes.
void rrARTCController::resetRoomState()
{
    m_bEnterRoom = false;
    m_joining = false;
    m_roomId.clear();
    m_bRelaying = false;
    m_relayRoomId.clear();
    m_remoteVideoUsers.clear();
    m_otherRoomId.clear();
}

// Returns false only without an engine: a missing parameter interface or a refused value still
// gives true, so the result does not prove that the switch took effect.
bool rrARTCController::setAudioSwitch(const char* key, const QString& label, bool enable)
{
    qInfo().noquote() << "[ARTC]" << QStringLiteral("设置%1").arg(label) << enable;
    if (!m_rtcEngine) {
        return false;
    }
    Parameters parameters(m_rtcEngine);
    if (!parameters) {
        return true;
    }
    // For the key che.audio.enable.ns and enable true this gives {"che.audio.enable.ns":true}; the
    // value is a bare JSON boolean, without quotes.
    const QByteArray json = QStringLiteral("{\"%1\":%2}").arg(QLatin1String(key), enable ? "true" : "false").toUtf8();
    if (const int rc = parameters.set(json.constData())) {
        qInfo().noquote() << "[ARTC]" << QStringLiteral("设置%1失败").arg(label) << enable << rc;
    }
    return true;
}

void rrARTCController::setAEC(bool enable)
{
    setAudioSwitch("che.audio.enable.aec", QStringLiteral("AEC"), enable);
}

void rrARTCController::setANS(bool enable)
{
    // Without an engine the value is not remembered and getANS() keeps the old one. It is stored
    // before the engine answers, so a refused value is tried again at the next join.
    if (m_rtcEngine) {
        m_bANS = enable;
    }
    setAudioSwitch("che.audio.enable.ns", QStringLiteral("ANS"), enable);
}

void rrARTCController::setAGC(bool enable)
{
    if (m_rtcEngine) {
        m_bAGC = enable;
    }
    setAudioSwitch("che.audio.enable.agc", QStringLiteral("AGC"), enable);
}

void rrARTCController::enablePcmDump(bool enable)
{
    // Remembering the wish makes enterSDKRoom start the dump again; setPcmDump alone acts on the
    // current engine and leaves the field as it is.
    m_bPcmDump = enable;
    setPcmDump(enable);
}

void rrARTCController::setPcmDump(bool enable)
{
    qInfo().noquote() << "[ARTC]"
                      << "rrARTCController::setPcmDump" << enable;
    if (!m_rtcEngine) {
        return;
    }
    const int rc = m_rtcEngine->setParameters(
        enable ? "{\"che.audio.start_debug_recording\":\"all\"}" : "{\"che.audio.stop_debug_recording\":true}");
    if (rc != 0) {
        qInfo().noquote() << "[ARTC]"
                          << "setPcmDump error:" << rc;
    }
}

void rrARTCController::enableAudioVolumeIndication()
{
    if (!m_rtcEngine) {
        return;
    }
    m_rtcEngine->enableLoopbackRecording(true, nullptr);
    if (const int rc = m_rtcEngine->enableAudioVolumeIndication(300, 3, false)) {
        qInfo().noquote() << "[ARTC]"
                          << "enableAudioVolumeIndication enterSDKRoom fail" << rc;
    }
}

// True means the engine was usable, not that it accepted the removals. Each address is cleared
// whatever the code, so it is sent once; if the engine is not usable, both are kept.
bool rrARTCController::removePublishStreamUrl()
{
    if (!usable()) {
        qInfo().noquote() << "[ARTC]"
                          << "removePublishStreamUrl null";
        return false;
    }
    if (!m_singlePushUrl.isEmpty()) {
        qInfo().noquote() << "[ARTC]"
                          << "removePublishStreamUrl singlePushUrl" << m_singlePushUrl;
        const int rc = m_rtcEngine->removePublishStreamUrl(m_singlePushUrl.toUtf8().constData());
        qInfo().noquote() << "[ARTC]"
                          << "removePublishStreamUrl singlePushUrl result" << rc;
        m_singlePushUrl.clear();
    }
    if (!m_mixPushUrl.isEmpty()) {
        qInfo().noquote() << "[ARTC]"
                          << "removePublishStreamUrl mixPushUrl" << m_mixPushUrl;
        const int rc = m_rtcEngine->removePublishStreamUrl(m_mixPushUrl.toUtf8().constData());
        qInfo().noquote() << "[ARTC]"
                          << "removePublishStreamUrl mixPushUrl result" << rc;
        m_mixPushUrl.clear();
    }
    return true;
}

// Runs from aboutToQuit and from the destructor, so it may be called twice; the second call finds
// a null pointer and returns. The application id, identity and audio settings stay, which lets
// setSdkSign build a new engine.
void rrARTCController::releaseEngine()
{
    if (!m_rtcEngine) {
        qInfo().noquote() << "[ARTC]" << QStringLiteral("不用释放空的 IRtcEngine 实例...");
        return;
    }
    qInfo().noquote() << "[ARTC]" << QStringLiteral("释放 IRtcEngine 实例...");
    // The release stops the engine's threads before it returns, so no report
    // or frame arrives afterwards.
    IRtcEngine::release(true);
    m_rtcEngine = nullptr;
    resetRoomState();
    m_singlePushUrl.clear();
    m_mixPushUrl.clear();
}
