// The renderer the engine calls with every decoded frame of one user. Each
// frame is re-emitted as sigVideoSinkRender on the engine's thread; the
// receivers copy the pixels before the call returns.
#pragma once

#include "rtc/IVideoSink.h"
#include "rtc/TRTCVideoFrame.h"

#include <QObject>
#include <QString>

class RVideoSink : public QObject, public agora::rtc::IVideoSink
{
    Q_OBJECT

public:
    explicit RVideoSink(const QString& userId, QObject* parent = nullptr);

    QString userId() const { return m_userId; }

    bool initialize() override { return true; }
    bool start() override { return true; }
    void stop() override { }
    void dispose() override { }
    int bufferType() override { return m_bufferType; }
    int pixelFormat() override { return m_pixelFormat; }
    void deliverFrame(const unsigned char* data, int width, int height, int timestampMs) override;

signals:
    void sigVideoSinkRender(QString userId, TRTCVideoFrame frame);

private:
    const QString m_userId;
    int m_bufferType = 1;
    int m_pixelFormat = 4;
};
