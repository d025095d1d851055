// The controller's mixing layouts and voice presets.
#include "live/media/rrARTCController.h"

#include "rtc/IRtcEngine.h"

#include <QDebug>
#include <QRect>

using namespace agora::rtc;

namespace {

// A picture of w x h fitted into a box of W x H (shrunk keeping its aspect
// ratio, never enlarged) and centred in it.
QRect fitVideoRect(int boxWidth, int boxHeight, int width, int height)
{
    if (width > boxWidth) {
        height = static_cast<int>(static_cast<double>(boxWidth) / width * height);
        width = boxWidth;
    }
    if (height > boxHeight) {
        width = static_cast<int>(static_cast<double>(boxHeight) / height * width);
        height = boxHeight;
    }
    QRect rect(0, 0, width, height);
    rect.moveCenter(QPoint(boxWidth / 2, boxHeight / 2));
    return rect;
}

LiveTranscoding videoLayout()
{
    LiveTranscoding layout;
    layout.width = 1280;
    layout.height = 960;
    layout.videoBitrate = 1500;
    layout.videoFramerate = 15;
    layout.videoGop = 45;
    layout.audioSampleRate = 48000;
    layout.audioBitrate = 64;
    layout.audioChannels = 2;
    return layout;
}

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

bool rrARTCController::setVideoMixInfo(unsigned int otherUid)
{
    if (otherUid == 0) {
        qInfo() << "setVideoMixInfo zero";
        return false;
    }
    if (!m_engine || m_sign.userId == 0) {
        qInfo() << "setVideoMixInfo null";
        return false;
    }
    if (otherUid == m_sign.userId) {
        qInfo() << "setVideoMixInfo myself";
        stopMixInfo();
        return false;
    }
    qInfo() << "setVideoMixInfo" << otherUid;
    TranscodingUser users[2] = {
        user(m_sign.userId,
            QRect(QPoint(0, 0), fitVideoRect(640, 960, m_videoConfig.width, m_videoConfig.height).size()), 1),
        user(otherUid, QRect(640, 0, 640, 960), 2),
    };
    LiveTranscoding layout = videoLayout();
    layout.userCount = 2;
    layout.transcodingUsers = users;
    const int rc = m_engine->setLiveTranscoding(layout);
    qInfo() << "setLiveTranscoding set result" << rc;
    return rc == 0;
}

void rrARTCController::addPublishStreamUrl(const QString& url, bool transcode)
{
    if (!m_engine) {
        qInfo() << "addPublishStreamUrl null" << url;
        return;
    }
    const int rc = m_engine->addPublishStreamUrl(url.toUtf8().constData(), transcode);
    qInfo() << "addPublishStreamUrl" << url << transcode << rc;
}

bool rrARTCController::stopMixInfo()
{
    if (!m_engine || m_sign.userId == 0) {
        qInfo() << "stopMixInfo null";
        return false;
    }
    qInfo() << "stopMixInfo";
    TranscodingUser single = user(m_sign.userId, fitVideoRect(1280, 960, m_videoConfig.width, m_videoConfig.height), 1);
    LiveTranscoding layout = videoLayout();
    layout.userCount = 1;
    layout.transcodingUsers = &single;
    const int rc = m_engine->setLiveTranscoding(layout);
    qInfo() << "setLiveTranscoding stop result" << rc;
    return rc == 0;
}

void rrARTCController::setAudioEffectPreset(int preset)
{
    if (m_engine) {
        m_engine->setAudioEffectPreset(preset);
    }
}
