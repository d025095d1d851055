#include "live/media/RVideoSink.h"

#include <cstdint>

RVideoSink::RVideoSink(const QString& userId, QObject* parent)
    : QObject(parent)
    , m_userId(userId)
{
    qRegisterMetaType<TRTCVideoFrame>("TRTCVideoFrame");
}

void RVideoSink::deliverFrame(const unsigned char* data, int width, int height, int timestampMs)
{
    TRTCVideoFrame frame;
    frame.bufferType = m_bufferType;
    frame.pixelFormat = m_pixelFormat;
    frame.data = data;
    // Computed here, never taken from the engine: the views trust it as the
    // size of the buffer. A size whose byte count does not fit is no frame.
    const qint64 length = qint64(width) * qint64(height) * 4;
    if (!data || width <= 0 || height <= 0 || length > qint64(UINT32_MAX)) {
        return;
    }
    frame.width = static_cast<std::uint32_t>(width);
    frame.height = static_cast<std::uint32_t>(height);
    frame.length = static_cast<std::uint32_t>(length);
    frame.timestamp = timestampMs;
    emit sigVideoSinkRender(m_userId, frame);
}
