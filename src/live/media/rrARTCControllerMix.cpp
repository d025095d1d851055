// The RTC controller's CDN push, mixing layouts, PK relay, voice presets and
// network probe.
#include "live/media/rrARTCController.h"

#include "live/media/ArtcLog.h"
#include "rnetwork/RGlobalConfig.h"
#include "rtc/IRtcEngine.h"

#include <QDebug>

#include <vector>

using namespace agora::rtc;

namespace {

using peltra::artc;

// Settings shared by the two video layouts: a canvas 1280 wide and 960 high, which splits into two
// halves of 640 by 960 when a second user joins. userCount and transcodingUsers are left for the
// caller to fill in before the layout goes to the engine.
LiveTranscoding videoLayout()
{
    LiveTranscoding layout;
    layout.width = 1280;
    layout.height = 960;
    layout.videoBitrate = 1500;
    layout.videoFramerate = 15;
    // The interval counts frames: 45 at 15 frames per second puts a key frame every 3 seconds.
    layout.videoGop = 45;
    layout.audioSampleRate = 48000;
    layout.audioBitrate = 64;
    layout.audioChannels = 2;
    return layout;
}

// Turns a rectangle in canvas pixels into one region of the mix; a higher zOrder is drawn above a
// lower one. Members not set here keep what the type's constructor gives them.
TranscodingUser user(UserId uid, const QRect& rect, int zOrder)
{
    TranscodingUser entry;
    entry.uid = uid;
    entry.x = rect.x();
    entry.y = rect.y();
    entry.width = rect.width();
    entry.height = rect.height();
    entry.zOrder = zOrder;
    return entry;
}

} // namespace

// Shrinks a picture to fit the box, keeping its proportions, and centres it; a smaller picture
// keeps its size. Dividing only when a side exceeds the box means a zero width or height is never
// the divisor.
QRect fitVideoRect(int boxWidth, int boxHeight, int width, int height)
{
    if (width > boxWidth) {
        height = static_cast<int>(static_cast<double>(boxWidth) / width * height);
        width = boxWidth;
    }
    // Tests the height left by the first step, so both limits hold at the end. For 2560x3840 in a
    // 1280x960 box, the first step gives 1280x1920 and this one 640x960.
    if (height > boxHeight) {
        width = static_cast<int>(static_cast<double>(boxHeight) / height * width);
        height = boxHeight;
    }
    QRect rect(0, 0, width, height);
    rect.moveCenter(QPoint(boxWidth / 2, boxHeight / 2));
    return rect;
}

bool rrARTCController::addPublishStreamUrl(const QString& url, bool transcoding)
{
    if (!usable()) {
        artc() << "addPublishStreamUrl null";
        return false;
    }
    if (url.isEmpty()) {
        artc() << "addPublishStreamUrl isEmpty";
        return false;
    }
    // The mixed and the plain push each remember their own address, so pushing one url in one mode
    // does not count as a repeat in the other.
    QString& field = transcoding ? m_mixPushUrl : m_singlePushUrl;
    if (field == url) {
        artc() << "addPublishStreamUrl ignore by repeat" << url << transcoding;
        return true;
    }
    const int rc = m_rtcEngine->addPublishStreamUrl(url.toUtf8().constData(), transcoding);
    artc() << "addPublishStreamUrl result" << rc << url << transcoding;
    field = url;
    return rc == 0;
}

bool rrARTCController::setVideoMixInfo(unsigned int otherUid)
{
    if (otherUid == 0) {
        artc() << "setVideoMixInfo zero";
        return false;
    }
    if (!usable()) {
        artc() << "setVideoMixInfo null";
        return false;
    }
    // A pair needs two different users. Given the host's own id, the canvas goes back to the
    // single layout, and the result is false whatever stopMixInfo returned.
    if (otherUid == m_sign.userId) {
        artc() << "setVideoMixInfo myself";
        stopMixInfo();
        return false;
    }
    artc() << "setVideoMixInfo" << otherUid;
    // Only the size of the fitted rectangle is used, and the host's picture starts at the top left
    // of the left half. A 1280x720 encoder size becomes 640x360 here.
    const QRect own = fitVideoRect(640, 960, m_videoEncoderConfig.width, m_videoEncoderConfig.height);
    TranscodingUser users[2] = {
        user(m_sign.userId, QRect(QPoint(0, 0), own.size()), 1),
        user(otherUid, QRect(640, 0, 640, 960), 2),
    };
    LiveTranscoding layout = videoLayout();
    layout.userCount = 2;
    // The layout holds a bare pointer to the local array, which therefore has to outlive the
    // setLiveTranscoding call.
    layout.transcodingUsers = users;
    const int rc = m_rtcEngine->setLiveTranscoding(layout);
    artc() << "setLiveTranscoding set result" << rc;
    return rc == 0;
}

// Ends the pairing by sending a layout with the host alone, fitted to the whole canvas;
// transcoding itself goes on, and the push address is left as it is.
bool rrARTCController::stopMixInfo()
{
    if (!usable()) {
        artc() << "stopMixInfo null";
        return false;
    }
    artc() << "stopMixInfo";
    TranscodingUser single
        = user(m_sign.userId, fitVideoRect(1280, 960, m_videoEncoderConfig.width, m_videoEncoderConfig.height), 1);
    LiveTranscoding layout = videoLayout();
    layout.userCount = 1;
    layout.transcodingUsers = &single;
    const int rc = m_rtcEngine->setLiveTranscoding(layout);
    artc() << "setLiveTranscoding stop result" << rc;
    return rc == 0;
}

bool rrARTCController::setMixInfo(const QSet<unsigned int>& uids)
{
    if (!usable()) {
        artc() << "setMixInfo null";
        return false;
    }
    QStringList names;
    for (unsigned int uid : uids)
        names << QString::number(uid);
    artc() << "setMixInfo" << QStringLiteral("QSet(%1)").arg(names.join(QStringLiteral(", ")));
    std::vector<TranscodingUser> users;
    // The host always comes first and is skipped in the loop below, so a set that contains the
    // host's id does not list it twice. An empty set still gives a layout of one user.
    users.push_back(user(m_sign.userId, QRect(0, 0, 16, 16), 0));
    for (unsigned int uid : uids) {
        if (uid != m_sign.userId)
            users.push_back(user(uid, QRect(0, 0, 16, 16), 0));
    }
    LiveTranscoding layout;
    // A canvas of zero by zero is how the engine is told that the push carries sound only; the
    // 16x16 regions are there just to list whose audio is mixed.
    layout.width = 0;
    layout.height = 0;
    layout.videoBitrate = 1;
    layout.videoFramerate = 15;
    layout.videoGop = 30;
    layout.audioSampleRate = 48000;
    layout.audioBitrate = 48;
    layout.audioChannels = 1;
    layout.userCount = static_cast<unsigned int>(users.size());
    // Taken after the last push_back, since a growing vector may move its elements and leave an
    // earlier pointer dangling.
    layout.transcodingUsers = users.data();
    const int rc = m_rtcEngine->setLiveTranscoding(layout);
    artc() << "setLiveTranscoding set result" << rc;
    return rc == 0;
}

bool rrARTCController::connectOtherRoom(const QString& otherRoomId, const QString& roomId)
{
    if (otherRoomId == m_otherRoomId) {
        artc() << QStringLiteral("重复请求PK:") << otherRoomId << roomId << m_relayRoomId << m_otherRoomId;
        return false;
    }
    artc() << QStringLiteral("请求进入PK房间:") << otherRoomId << roomId << m_relayRoomId << m_otherRoomId;
    if (!m_rtcEngine) {
        return false;
    }
    // One relay at a time: a relay to a different room is stopped first. This must come before the
    // assignment below, because disconnectOtherRoom clears m_relayRoomId.
    if (!m_relayRoomId.isEmpty() && m_relayRoomId != otherRoomId) {
        disconnectOtherRoom();
    }
    m_relayRoomId = otherRoomId;
    const UserId uid = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")).toUInt();
    // Kept in a named variable because destInfo.channelName points into its bytes until
    // startChannelMediaRelay has returned.
    const QByteArray dest = otherRoomId.toUtf8();
    ChannelMediaInfo srcInfo;
    // A null source name stands for the channel the engine is currently in.
    srcInfo.channelName = nullptr;
    srcInfo.token = nullptr;
    srcInfo.uid = uid;
    ChannelMediaInfo destInfo;
    destInfo.channelName = dest.constData();
    destInfo.token = nullptr;
    destInfo.uid = uid;
    ChannelMediaRelayConfiguration config;
    config.srcInfo = &srcInfo;
    config.destInfos = &destInfo;
    config.destCount = 1;
    const int rc = m_rtcEngine->startChannelMediaRelay(config);
    artc() << "startChannelMediaRelay result" << otherRoomId << rc;
    if (rc != 0) {
        return false;
    }
    m_bRelaying = true;
    return true;
}

bool rrARTCController::disconnectOtherRoom()
{
    // Logged before the id is cleared, or the line would show an empty room.
    artc() << QStringLiteral("stopChannelMediaRelay：otherRoomId=%1").arg(m_relayRoomId);
    if (!m_rtcEngine) {
        return false;
    }
    m_relayRoomId.clear();
    const int rc = m_rtcEngine->stopChannelMediaRelay();
    artc() << "stopChannelMediaRelay result" << rc;
    if (rc != 0) {
        return false;
    }
    // Reached only when the engine accepted the stop, just as connectOtherRoom sets the flag only
    // after an accepted start.
    m_bRelaying = false;
    return true;
}

void rrARTCController::setAudioEffectPreset(int preset)
{
    if (m_rtcEngine) {
        m_rtcEngine->setAudioEffectPreset(preset);
    }
}

bool rrARTCController::startLastmileProbeTest()
{
    artc() << "startLastmileProbeTest";
    if (!m_rtcEngine) {
        return false;
    }
    LastmileProbeConfig config;
    config.probeUplink = true;
    config.probeDownlink = true;
    // Bits per second, so the probe tests for 5 Mbps in each direction.
    config.expectedUplinkBitrate = 5000000;
    config.expectedDownlinkBitrate = 5000000;
    const int rc = m_rtcEngine->startLastmileProbeTest(config);
    artc() << "startLastmileProbeTest result" << rc;
    // True means only that the probe has started; its measurements arrive later through the
    // engine's event handler.
    return rc == 0;
}
