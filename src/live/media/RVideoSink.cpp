#include "live/media/RVideoSink.h"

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
    frame.width = static_cast<std::uint32_t>(width);
    frame.height = static_cast<std::uint32_t>(height);
    // Computed here, never taken from the engine: the views trust it as the
    // size of the buffer.
    frame.length = frame.width * frame.height * 4u;
    frame.timestamp = timestampMs;
    emit sigVideoSinkRender(m_userId, frame);
}
