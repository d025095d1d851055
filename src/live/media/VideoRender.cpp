#include "live/media/VideoRender.h"

#include <QDebug>
#include <QImage>
#include <QMutexLocker>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

#include "rnetwork/RGlobalConfig.h"
#include "room/settings/rBanManager.h"
#include "room/settings/rBanMask.h"

#include <QtEndian>

#include <cstring>
#include <utility>

namespace {

// Turns pixels of bytes A, B, G, R into the painter's 0xffRRGGBB: read as a
// little-endian word each pixel is 0xRRGGBBAA, so one shift puts red, green
// and blue in place. A camera's picture is opaque, whatever its fourth byte
// says.
void toPainterPixels(quint32* to, const unsigned char* from, size_t pixels)
{
    for (size_t i = 0; i < pixels; ++i)
        to[i] = 0xff000000u | (qFromLittleEndian<quint32>(from + i * 4) >> 8);
}

} // namespace

VideoFrameBuffer::VideoFrameBuffer()
    : m_storage(new unsigned char[2 * size_t(VideoFrameSlot::kCapacity)])
{
    for (int i = 0; i < 2; ++i) {
        m_slots[i].data = m_storage + size_t(i) * size_t(VideoFrameSlot::kCapacity);
        m_dirty[i] = VideoFrameSlot::kCapacity;
    }
    clear();
}

VideoFrameBuffer::~VideoFrameBuffer()
{
    delete[] m_storage;
}

bool VideoFrameBuffer::writeFrame(const unsigned char* data, unsigned length, int width, int height)
{
    if (!data)
        return false;
    if (length == 0 || length >= unsigned(VideoFrameSlot::kCapacity)) {
        qInfo() << "视频长度错误" << length;
        return false;
    }
    QMutexLocker lock(&m_mutex);
    VideoFrameSlot& slot = m_slots[m_readyIndex];
    // One pass: the copy, then zeros where an earlier, longer frame left
    // bytes, so the slot ends as a full clear before the copy would.
    std::memcpy(slot.data, data, length);
    const int covered = int(length);
    if (m_dirty[m_readyIndex] > covered)
        std::memset(slot.data + covered, 0, size_t(m_dirty[m_readyIndex] - covered));
    m_dirty[m_readyIndex] = covered;
    slot.width = width;
    slot.height = height;
    slot.length = int(length);
    slot.serial = ++m_serial;
    m_lastSerial = slot.serial;
    m_readyFresh = true;
    return true;
}

const VideoFrameSlot& VideoFrameBuffer::readFrame()
{
    QMutexLocker lock(&m_mutex);
    if (m_readyFresh) {
        std::swap(m_readIndex, m_readyIndex);
        m_readyFresh = false;
        m_readTaken = true;
    }
    return m_readTaken ? m_slots[m_readIndex] : m_blank;
}

void VideoFrameBuffer::clear()
{
    QMutexLocker lock(&m_mutex);
    m_readyIndex = 0;
    m_readIndex = 1;
    m_readyFresh = false;
    m_readTaken = false;
    m_lastSerial = 0;
    // Serials keep counting: a frame written after the clear is never taken
    // for one painted before it.
    for (int i = 0; i < 2; ++i) {
        VideoFrameSlot& slot = m_slots[i];
        slot.width = 0;
        slot.height = 0;
        slot.length = 0;
        slot.serial = 0;
        std::memset(slot.data, 0, size_t(m_dirty[i]));
        m_dirty[i] = 0;
    }
}

quint64 VideoFrameBuffer::lastSerial() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastSerial;
}

VideoRender::VideoRender(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_banMask = new rBanMask(this);
    layout->addWidget(m_banMask);
    connect(rBanManager::getInstance(), &rBanManager::sigMaskBanInfo, this, &VideoRender::onMaskBanInfo);
    m_banMask->hideMask();
}

void VideoRender::onMaskBanInfo(QString userId, int maskTime)
{
    if (userId.isEmpty())
        return;
    const QString signedIn = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    if (userId == getUserId() && userId != signedIn)
        m_banMask->showMask(userId, maskTime);
}

VideoRender::~VideoRender() = default;

void VideoRender::startRender(const QString& userId)
{
    {
        QMutexLocker lock(&m_userMutex);
        m_userId = userId;
        m_bStopped = false;
    }
    // Bound to a user, the view paints all of itself (black around the picture).
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    m_banMask->hideMask();
}

void VideoRender::stopRender()
{
    {
        QMutexLocker lock(&m_userMutex);
        m_userId.clear();
        m_bStopped = true;
    }
    m_frameBuffer.clear();
    m_picture = QImage();
    m_scaled = QImage();
    m_paintedSerial = 0;
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    update();
    m_banMask->hideMask();
}

bool VideoRender::isStopped() const
{
    QMutexLocker lock(&m_userMutex);
    return m_bStopped;
}

QString VideoRender::getUserId() const
{
    QMutexLocker lock(&m_userMutex);
    return m_userId;
}

bool VideoRender::renderFrame(const QString& userId, const TRTCVideoFrame& frame)
{
    if (userId.isEmpty())
        return false;
    if (frame.bufferType != 1 || !frame.data)
        return false;
    if (frame.pixelFormat == 4 || frame.pixelFormat == 1) {
        // In 64 bits: a size whose byte count wraps in 32 bits never matches.
        const qint64 pixels = qint64(frame.width) * qint64(frame.height);
        const qint64 expected = frame.pixelFormat == 4 ? pixels * 4 : (pixels * 3) / 2;
        if (qint64(frame.length) != expected) {
            qInfo() << "视频数据与格式不符" << frame.pixelFormat << frame.length << frame.width << frame.height;
            return false;
        }
    }
    {
        // The bound user is compared under the lock and the lock is held
        // through the copy, so a rebind on the GUI thread cannot slip between
        // the check and the write: a frame of the previous user is either
        // written before the rebind or dropped.
        QMutexLocker lock(&m_userMutex);
        if (userId != m_userId)
            return false;
        if (!m_frameBuffer.writeFrame(frame.data, frame.length, int(frame.width), int(frame.height)))
            return false;
    }
    // One request at a time: it is marked answered on the GUI thread before
    // the repaint reads the buffer, so a frame written after that mark asks
    // again and none is left unshown.
    if (!m_repaintAsked.exchange(true)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_repaintAsked = false;
                if (m_frameBuffer.lastSerial() != m_paintedSerial)
                    update();
            },
            Qt::QueuedConnection);
    }
    return true;
}

void VideoRender::paintBackground(QPainter& painter)
{
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void VideoRender::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (isStopped()) {
        paintBackground(painter);
        return;
    }
    const VideoFrameSlot& slot = m_frameBuffer.readFrame();
    // The picture is read as four bytes per pixel; a frame whose pixels would
    // not fit that reading (I420 or an unchecked format) is not painted.
    const qint64 needed = qint64(slot.width) * slot.height * 4;
    if (slot.length == 0 || slot.width <= 0 || slot.height <= 0 || needed > slot.length) {
        painter.fillRect(rect(), Qt::black);
        paintBackground(painter);
        return;
    }
    if (slot.serial != m_paintedSerial || m_picture.isNull()) {
        // Converted once, straight into a layout the painter and the scaler
        // take as it is.
        if (m_picture.size() != QSize(slot.width, slot.height))
            m_picture = QImage(slot.width, slot.height, QImage::Format_RGB32);
        toPainterPixels(reinterpret_cast<quint32*>(m_picture.bits()), slot.data, size_t(needed / 4));
        m_paintedSerial = slot.serial;
        m_scaledFor = QSize();
    }
    // A picture as high as the view is drawn as it is.
    const bool scaled = m_picture.height() != height();
    if (!scaled) {
        m_scaled = QImage();
    } else if (size() != m_scaledFor || m_scaled.isNull()) {
        m_scaled = m_picture.scaledToHeight(height(), Qt::SmoothTransformation);
        m_scaledFor = size();
    }
    const QImage& shown = scaled ? m_scaled : m_picture;
    const QRect target = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, shown.size(), rect());
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(target.topLeft(), shown);
}
