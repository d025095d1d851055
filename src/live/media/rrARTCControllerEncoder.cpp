// The RTC controller's video encoder settings and its cameras.
#include "live/media/ArtcLog.h"
#include "live/media/RVideoSink.h"
#include "live/media/rrARTCController.h"
#include "rnetwork/RGlobalConfig.h"
#include "rtc/IRtcEngine.h"

#include "rutility/RKeptFile.h"
#include <QDebug>
#include <QSettings>

using namespace agora::rtc;

namespace {

using peltra::artc;

// Width and height swapped where the orientation asks for it.
void orient(VideoEncoderConfiguration& config)
{
    // Swaps only when the size contradicts a fixed orientation: 640x480 in portrait becomes
    // 480x640, while 480x640 stays. A square size, or a mode that is neither of the two, is left
    // alone, so repeated calls change nothing more.
    if ((config.orientationMode == OrientationFixedPortrait && config.width > config.height)
        || (config.orientationMode == OrientationFixedLandscape && config.width < config.height)) {
        std::swap(config.width, config.height);
    }
}

} // namespace

// Sends the stored settings to the engine, then makes the capture size match. The caller's name is
// used for the log line alone. Without an engine it does nothing, and the values wait in
// m_videoEncoderConfig until a later call sends them.
void rrARTCController::applyEncoderConfig(const char* caller)
{
    if (!m_rtcEngine) {
        return;
    }
    if (const int rc = m_rtcEngine->setVideoEncoderConfiguration(m_videoEncoderConfig)) {
        artc() << QStringLiteral("setVideoEncoderConfiguration %1 fail").arg(QLatin1String(caller)) << rc;
    }
    // Runs even if the encoder call failed, so the capture size follows the stored configuration
    // either way.
    setPortraitReslution(m_videoEncoderConfig.width, m_videoEncoderConfig.height);
}

// Fills m_videoEncoderConfig from the VideoParams group and sends nothing to the engine;
// openLocalCamera or one of the setters does that later. Fields not read from the file get fixed
// values here, so a second load also undoes an earlier setPortrait.
void rrARTCController::loadVideoParams(const QString& fileName)
{
    // An empty name selects the default file.
    QSettings settings(fileName.isEmpty() ? QStringLiteral("Tqsetting.ini") : fileName, RKeptFile::iniFormat());
    settings.beginGroup(QStringLiteral("VideoParams"));
    // Each key has its own default, so an absent file or group gives 640x480 at 15 frames and a
    // bitrate of 600.
    m_videoEncoderConfig.width = settings.value(QStringLiteral("ResolutionWidth"), 640).toInt();
    m_videoEncoderConfig.height = settings.value(QStringLiteral("ResolutionHeight"), 480).toInt();
    m_videoEncoderConfig.frameRate = settings.value(QStringLiteral("FPS"), 15).toInt();
    m_videoEncoderConfig.bitrate = settings.value(QStringLiteral("Bitrate"), 600).toInt();
    settings.endGroup();
    m_videoEncoderConfig.minFrameRate = -1;
    m_videoEncoderConfig.minBitrate = -1;
    m_videoEncoderConfig.orientationMode = OrientationFixedLandscape;
    m_videoEncoderConfig.degradationPreference = DegradationMaintainQuality;
    m_videoEncoderConfig.mirrorMode = MirrorDisabled;
}

// Accepts the sides in either order, because orient turns them to the current mode: 720x1280 in
// fixed landscape is stored as 1280x720. The new size is kept and announced even when there is no
// engine yet.
void rrARTCController::setResolution(int width, int height)
{
    artc() << QStringLiteral("设置分辨率") << width << height;
    m_videoEncoderConfig.width = width;
    m_videoEncoderConfig.height = height;
    // Must come before the send, or the engine would get a size that disagrees with
    // orientationMode.
    orient(m_videoEncoderConfig);
    applyEncoderConfig("setResolution");
    emit sigVideoParamUpdate();
}

// Rejects a rate outside kMinFps to kMaxFps instead of clamping it: the old rate stays, the engine
// is not called and no update signal goes out. Both limits are themselves allowed.
void rrARTCController::setFPS(int fps)
{
    artc() << QStringLiteral("设置帧率") << fps;
    if (fps < kMinFps || fps > kMaxFps) {
        artc() << QStringLiteral("帧率设置错误");
        return;
    }
    m_videoEncoderConfig.frameRate = fps;
    applyEncoderConfig("setFPS");
    // Emitted after the new value is stored, so a receiver that reads the configuration sees it.
    emit sigVideoParamUpdate();
}

// Same contract as setFPS: a value outside kMinBitrate to kMaxBitrate is logged and dropped, and
// the previous bitrate stays in force.
void rrARTCController::setBitrate(int kbps)
{
    artc() << QStringLiteral("设置码率") << kbps;
    if (kbps < kMinBitrate || kbps > kMaxBitrate) {
        artc() << QStringLiteral("码率设置错误");
        return;
    }
    m_videoEncoderConfig.bitrate = kbps;
    applyEncoderConfig("setBitrate");
    emit sigVideoParamUpdate();
}

// Changes the mode and turns the stored size with it: 1280x720 becomes 720x1280 for portrait, and
// setPortrait(false) brings back 1280x720. Both are stored even without an engine. It emits no
// sigVideoParamUpdate.
void rrARTCController::setPortrait(bool portrait)
{
    artc() << QStringLiteral("设置竖屏") << (portrait ? 1 : 0);
    m_videoEncoderConfig.orientationMode = portrait ? OrientationFixedPortrait : OrientationFixedLandscape;
    // The mode has to be set first, since orient compares the size with it.
    orient(m_videoEncoderConfig);
    if (!m_rtcEngine) {
        return;
    }
    if (const int rc = m_rtcEngine->setVideoEncoderConfiguration(m_videoEncoderConfig)) {
        artc() << "rrARTCController::setPortrait"
               << "error" << rc;
    }
    setPortraitReslution(m_videoEncoderConfig.width, m_videoEncoderConfig.height);
}

// Sets the engine's capture size through its JSON parameters, for portrait and landscape alike.
// The result is 0 in every case, also without an engine or after an error, so success can be read
// from the log but not from the return value.
int rrARTCController::setPortraitReslution(int width, int height)
{
    artc() << "rrARTCController::setPortraitReslution" << width << height;
    if (m_rtcEngine) {
        // The bytes are held in a named variable so that the pointer from constData stays valid
        // throughout the setParameters call.
        const QByteArray json = QStringLiteral("{\"che.video.capture_width\": %1, \"che.video.capture_height\" : %2}")
                                    .arg(width)
                                    .arg(height)
                                    .toUtf8();
        if (const int rc = m_rtcEngine->setParameters(json.constData())) {
            artc() << "rrARTCController::setPortraitReslution"
                   << "error" << rc;
        }
    }
    return 0;
}

// Switches the engine between a fixed automatic preset and the user's own settings. The preset is
// applied to a copy, so m_videoEncoderConfig keeps the user's values and a call with false sends
// them back unchanged.
void rrARTCController::adjustResolution(bool automatic)
{
    artc() << QStringLiteral("自动调整分辨率") << automatic;
    if (!m_rtcEngine) {
        return;
    }
    VideoEncoderConfiguration copy = m_videoEncoderConfig;
    if (automatic) {
        // The preset's sides are picked by mode: fixed landscape gives 640x360, any other mode
        // 360x640. The mode itself and the minimum values are carried over from the stored
        // settings.
        const bool landscape = copy.orientationMode == OrientationFixedLandscape;
        copy.width = landscape ? 640 : 360;
        copy.height = landscape ? 360 : 640;
        copy.frameRate = 15;
        copy.bitrate = 1200;
        copy.degradationPreference = DegradationMaintainQuality;
        copy.mirrorMode = MirrorDisabled;
    }
    if (const int rc = m_rtcEngine->setVideoEncoderConfiguration(copy)) {
        artc() << "rrARTCController::adjustResolution" << rc;
    }
    // Uses the copy's size, not the stored one, so capture matches what the encoder was just
    // given.
    setPortraitReslution(copy.width, copy.height);
}

// Builds a configuration for a size without storing or sending it. The orientation is taken from
// the current settings, but the sides are not turned to fit it; applyOrientation does that.
VideoEncoderConfiguration rrARTCController::makeVideoEncoderConfig(int width, int height) const
{
    struct Row
    {
        int width, height, frameRate, bitrate;
    };
    // Sizes are listed with the long side first and compared exactly, so 1280x720 finds 20 frames
    // and 1600, while 720x1280 finds no row.
    static constexpr Row kRows[] = {
        { 640, 360, 15, 550 },
        { 640, 480, 15, 600 },
        { 960, 540, 15, 850 },
        { 960, 720, 20, 1200 },
        { 1280, 720, 20, 1600 },
        { 1920, 1080, 20, 2000 },
    };
    VideoEncoderConfiguration config;
    config.width = width;
    config.height = height;
    config.minFrameRate = -1;
    config.minBitrate = -1;
    config.orientationMode = m_videoEncoderConfig.orientationMode;
    config.degradationPreference = DegradationMaintainQuality;
    config.mirrorMode = MirrorDisabled;
    // These values stay for a size that is not in the table.
    config.frameRate = 15;
    config.bitrate = 0;
    // No size appears twice, so at most one row matches and running on to the end changes nothing.
    for (const Row& row : kRows) {
        if (row.width == width && row.height == height) {
            config.frameRate = row.frameRate;
            config.bitrate = row.bitrate;
        }
    }
    return config;
}

// Works on its own copy of the configuration and returns it, leaving the stored settings alone.
// The given size replaces the one in config and is then turned to the mode: 1280x720 with fixed
// portrait comes back as 720x1280.
VideoEncoderConfiguration rrARTCController::applyOrientation(
    VideoEncoderConfiguration config, int orientationMode, int width, int height)
{
    config.orientationMode = orientationMode;
    config.width = width;
    config.height = height;
    orient(config);
    return config;
}

int rrARTCController::getAspectRatioType(int width, int height)
{
    // Gives 2 for 16:9 and 1 for anything else. The division drops the remainder, so 1366x768
    // counts as 16:9 (12294 / 16 is 768), while 640x480 does not, as 360 is expected. A portrait
    // 720x1280 gives 1.
    return height == width * 9 / 16 ? 2 : 1;
}

// Returns a label with quality and ratio for the listed landscape sizes and plain numbers for
// others: 800x600 becomes 800*600.
QString rrARTCController::getResolutionText(int width, int height)
{
    struct Label
    {
        int width, height;
        const char* text;
    };
    static const Label kLabels[] = {
        { 640, 360, "标清%1*%2(16:9)" },
        { 640, 480, "标清%1*%2(4:3)" },
        { 960, 540, "标清%1*%2(16:9)" },
        { 960, 720, "高清%1*%2(4:3)" },
        { 1280, 720, "高清%1*%2(16:9)" },
        { 1920, 1080, "超清%1*%2(16:9)" },
    };
    for (const Label& label : kLabels) {
        if (label.width == width && label.height == height) {
            // The table holds UTF-8 bytes, so they are decoded before the two numbers are filled
            // in.
            return QString::fromUtf8(label.text).arg(width).arg(height);
        }
    }
    return QStringLiteral("%1*%2").arg(width).arg(height);
}

// Starts capture and preview for the remembered camera and attaches the local sink. Most failures
// are logged and passed over; a failed renderer ends the method with sigCameraReady(false).
// Success is not announced here: onLocalVideoState emits sigCameraReady(true) once the engine
// reports capturing.
void rrARTCController::openLocalCamera()
{
    if (m_cameraId.isEmpty()) {
        artc() << QStringLiteral("尚未选择摄像头");
        return;
    }
    if (!m_localVideoSink) {
        // Created once and reused on later openings, so the sink keeps the user id that was
        // configured when the camera was first opened.
        m_localVideoSink.reset(new RVideoSink(RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"))));
        // A direct connection passes each frame signal on in the thread that emits it, without a
        // queue through the controller's thread.
        connect(m_localVideoSink.data(), &RVideoSink::sigVideoSinkRender, this, &rrARTCController::sigVideoSinkRender,
            Qt::DirectConnection);
    }
    if (!m_rtcEngine) {
        return;
    }
    artc() << QStringLiteral("请求播放本地视频:%1").arg(m_cameraName);
    if (m_rtcEngine->enableLocalVideo(true) != 0)
        artc() << "enableLocalVideo openLocalCamera fail";
    if (m_rtcEngine->startPreview() != 0)
        artc() << "startPreview openLocalCamera fail";
    // Passes false because the remembered camera was already looked up when it was chosen; it can
    // thus be opened even if the list has since been rebuilt.
    setLocalCamera(m_cameraId, false);
    if (m_rtcEngine->setVideoEncoderConfiguration(m_videoEncoderConfig) != 0)
        artc() << "setVideoEncoderConfiguration openLocalCamera fail";
    setPortraitReslution(m_videoEncoderConfig.width, m_videoEncoderConfig.height);
    if (const int rc = m_rtcEngine->setLocalVideoRenderer(m_localVideoSink.data())) {
        artc() << QStringLiteral("请求播放本地视频失败") << rc;
        emit sigCameraReady(false);
        return;
    }
    // Sending is unmuted only when a room is set; outside a room the camera runs as a local
    // preview.
    if (!m_roomId.isEmpty() && m_rtcEngine->muteLocalVideoStream(false) != 0)
        artc() << "muteLocalVideoStream openLocalCamera fail";
}

// Detaches the renderer first, then stops capture and preview. Each step runs even if the one
// before failed. The sink object is kept for the next openLocalCamera. Without an engine nothing
// happens, the final removePublishStreamUrl included.
void rrARTCController::closeLocalCamera()
{
    if (!m_rtcEngine) {
        return;
    }
    artc() << QStringLiteral("请求关闭本地视频");
    if (m_rtcEngine->setLocalVideoRenderer(nullptr) != 0)
        artc() << "setLocalVideoRenderer closeLocalCamera fail";
    if (m_rtcEngine->enableLocalVideo(false) != 0)
        artc() << "enableLocalVideo closeLocalCamera fail";
    if (m_rtcEngine->stopPreview() != 0)
        artc() << "stopPreview closeLocalCamera fail";
    removePublishStreamUrl();
}

// Turns off local capture alone; unlike closeLocalCamera it leaves the renderer attached and does
// not stop the preview.
void rrARTCController::disableLocalVideo()
{
    if (!m_rtcEngine) {
        return;
    }
    artc() << QStringLiteral("禁用本地视频模块");
    if (const int rc = m_rtcEngine->enableLocalVideo(false))
        artc() << "enableLocalVideo disableLocalVideo fail" << rc;
}

// Shows a remote user's video through a sink kept for that user. The id must be the decimal form
// of the engine's uid, as the signals sigRemoteUserEnterRoom and sigRemoteVideoAvailable carry it.
void rrARTCController::openRemoteCamera(const QString& userId)
{
    artc() << QStringLiteral("openRemoteCamera userId=%1").arg(userId);
    if (userId.isEmpty()) {
        artc() << QStringLiteral("openRemoteCamera ignore userId=%1").arg(userId);
        return;
    }
    if (!usable()) {
        artc() << "openRemoteCamera null" << userId;
        return;
    }
    // The lookup adds an empty entry for a new user, which is why the id and the controller are
    // checked before it. The reference lets the new sink be stored straight into that entry.
    QSharedPointer<RVideoSink>& sink = m_remoteVideoSinks[userId];
    if (!sink) {
        sink.reset(new RVideoSink(userId));
        connect(sink.data(), &RVideoSink::sigVideoSinkRender, this, &rrARTCController::sigVideoSinkRender,
            Qt::DirectConnection);
    }
    const UserId uid = userId.toUInt();
    if (const int rc = m_rtcEngine->setRemoteVideoRenderer(uid, sink.data())) {
        artc() << "setRemoteVideoRenderer openRemoteCamera fail" << uid << rc;
    }
}

// Detaches the renderer but leaves the user's sink in m_remoteVideoSinks, so opening the same user
// again reuses it with its signal connection.
void rrARTCController::closeRemoteCamera(const QString& userId)
{
    artc() << QStringLiteral("closeRemoteCamera userId=%1").arg(userId);
    if (userId.isEmpty()) {
        artc() << QStringLiteral("closeRemoteCamera ignore userId=%1").arg(userId);
        return;
    }
    if (!usable()) {
        artc() << "closeRemoteCamera null" << userId;
        return;
    }
    const UserId uid = userId.toUInt();
    if (const int rc = m_rtcEngine->setRemoteVideoRenderer(uid, nullptr)) {
        artc() << "setRemoteVideoRenderer closeRemoteCamera fail" << uid << rc;
    }
}
