#include "live/media/VideoRender.h"

#include <QDateTime>
#include <QDebug>
#include <QImage>
#include <QMutexLocker>
#include <QPainter>
#include <QStyleOption>
#include <cstring>

VideoFrameBuffer::VideoFrameBuffer()
{
    clear();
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
    VideoFrameSlot& slot = m_slots[m_writeIndex];
    slot.width = 0;
    slot.height = 0;
    slot.length = 0;
    std::memset(slot.data, 0, sizeof(slot.data));
    std::memcpy(slot.data, data, length);
    slot.width = width;
    slot.height = height;
    slot.length = int(length);
    // Engine order to R, G, B, A: reverse each group of four. A partial last
    // group is reversed together with the zero bytes after it; as length is
    // below the capacity (a multiple of four), that group lies inside data.
    for (unsigned offset = 0; offset < length; offset += 4) {
        std::swap(slot.data[offset], slot.data[offset + 3]);
        std::swap(slot.data[offset + 1], slot.data[offset + 2]);
    }
    const int next = (m_writeIndex + 1) % 3;
    if (next != m_readIndex)
        m_writeIndex = next;
    return true;
}

const VideoFrameSlot& VideoFrameBuffer::readFrame()
{
    QMutexLocker lock(&m_mutex);
    const int next = (m_readIndex + 1) % 3;
    if (next != m_writeIndex)
        m_readIndex = next;
    if (m_readIndex >= 0 && m_readIndex < 3)
        return m_slots[m_readIndex];
    return m_blank;
}

void VideoFrameBuffer::clear()
{
    QMutexLocker lock(&m_mutex);
    m_writeIndex = 0;
    m_readIndex = -1;
    for (VideoFrameSlot& slot : m_slots) {
        slot.width = 0;
        slot.height = 0;
        slot.length = 0;
        std::memset(slot.data, 0, sizeof(slot.data));
    }
}

int VideoFrameBuffer::writeIndex() const
{
    QMutexLocker lock(&m_mutex);
    return m_writeIndex;
}

int VideoFrameBuffer::readIndex() const
{
    QMutexLocker lock(&m_mutex);
    return m_readIndex;
}

VideoRender::VideoRender(QWidget* parent)
    : QWidget(parent)
{
    m_repaintTimer.setInterval(50);
    m_repaintTimer.setTimerType(Qt::PreciseTimer);
    m_repaintTimer.setSingleShot(false);
    connect(&m_repaintTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

VideoRender::~VideoRender() = default;

void VideoRender::startRender(const QString& userId)
{
    {
        QMutexLocker lock(&m_userMutex);
        m_userId = userId;
        m_bStopped = false;
    }
    m_repaintTimer.start();
}

void VideoRender::stopRender()
{
    m_repaintTimer.stop();
    {
        QMutexLocker lock(&m_userMutex);
        m_userId.clear();
        m_bStopped = true;
    }
    m_frameBuffer.clear();
    update();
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
        const uint32_t pixels = frame.width * frame.height;
        const uint32_t expected = frame.pixelFormat == 4 ? pixels * 4u : (pixels * 3u) / 2u;
        if (frame.length != expected) {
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
    if (QDateTime::currentMSecsSinceEpoch() - m_lastPaintTime.load() > 100)
        QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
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
        paintBackground(painter);
        return;
    }
    const QImage image(slot.data, slot.width, slot.height, slot.width * 4, QImage::Format_RGBA8888);
    if (image.isNull()) {
        paintBackground(painter);
        return;
    }
    const QImage scaled = image.scaledToHeight(height(), Qt::SmoothTransformation);
    painter.fillRect(rect(), Qt::black);
    const QRect target = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, scaled.size(), rect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawPixmap(target.topLeft(), QPixmap::fromImage(scaled));
    m_lastPaintTime.store(QDateTime::currentMSecsSinceEpoch());
}
