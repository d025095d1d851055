#include "live/media/FFPlayer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

int interruptCallback(void* opaque)
{
    return static_cast<std::atomic<bool>*>(opaque)->load() ? 1 : 0;
}

} // namespace

FFPlayer::FFPlayer(QObject* parent)
    : QThread(parent)
{ }

FFPlayer::~FFPlayer()
{
    m_stop = true;
    wait();
}

void FFPlayer::startPlay(const QString& url)
{
    // A run still ending would make start() a no-op and drop the new URL.
    m_stop = true;
    wait();
    m_url = url;
    m_stop = false;
    m_pause = false;
    m_totalTime = 0;
    m_currentTime = 0;
    m_seekTarget = -1;
    start();
}

void FFPlayer::stopPlay()
{
    m_stop = true;
    const qint64 end = QDateTime::currentMSecsSinceEpoch() + 500;
    while (QDateTime::currentMSecsSinceEpoch() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}

void FFPlayer::sltPlay(bool isPlay)
{
    m_pause = !isPlay;
}

void FFPlayer::sltSeek(int pos, int base)
{
    if (base <= 0)
        return;
    m_seekTarget = qint64(double(m_totalTime.load()) * qBound(0, pos, base) / base);
}

void FFPlayer::run()
{
    const QByteArray url = m_url.toUtf8();
    AVFormatContext* format = avformat_alloc_context();
    format->interrupt_callback.callback = interruptCallback;
    format->interrupt_callback.opaque = &m_stop;
    if (avformat_open_input(&format, url.constData(), nullptr, nullptr) < 0) {
        qInfo() << "FFPlayer open failed" << m_url;
        emit sig_GetOneFrame(QImage());
        return;
    }
    AVCodecContext* codec = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    SwsContext* scaler = nullptr;
    int videoIndex = -1;
    if (avformat_find_stream_info(format, nullptr) >= 0)
        videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex >= 0) {
        const AVCodecParameters* parameters = format->streams[videoIndex]->codecpar;
        const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
        if (decoder) {
            codec = avcodec_alloc_context3(decoder);
            avcodec_parameters_to_context(codec, parameters);
            if (avcodec_open2(codec, decoder, nullptr) < 0)
                avcodec_free_context(&codec);
        }
    }
    if (!codec) {
        qInfo() << "FFPlayer no video" << m_url;
    } else {
        m_totalTime = format->duration > 0 ? format->duration / 1000 : 0;
        emit sigSetTotalTime(m_totalTime.load());
        const AVRational timeBase = format->streams[videoIndex]->time_base;
        QElapsedTimer clock;
        clock.start();
        qint64 clockBase = 0; // media position at the clock's start
        while (!m_stop) {
            if (m_pause) {
                msleep(10);
                clock.restart();
                clockBase = m_currentTime;
                continue;
            }
            const qint64 seekTarget = m_seekTarget.exchange(-1);
            if (seekTarget >= 0) {
                av_seek_frame(format, -1, seekTarget * 1000, AVSEEK_FLAG_BACKWARD);
                avcodec_flush_buffers(codec);
                clock.restart();
                clockBase = seekTarget;
            }
            const int read = av_read_frame(format, packet);
            if (read < 0) {
                if (m_stop)
                    break;
                // End of the media: start over from the beginning.
                av_seek_frame(format, -1, 0, AVSEEK_FLAG_BACKWARD);
                avcodec_flush_buffers(codec);
                clock.restart();
                clockBase = 0;
                continue;
            }
            if (packet->stream_index == videoIndex && avcodec_send_packet(codec, packet) >= 0) {
                while (!m_stop && avcodec_receive_frame(codec, frame) >= 0) {
                    if (!scaler || frame->width != codec->width || frame->height != codec->height)
                        scaler = sws_getCachedContext(scaler, frame->width, frame->height, AVPixelFormat(frame->format),
                            frame->width, frame->height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
                    if (!scaler)
                        continue;
                    QImage image(frame->width, frame->height, QImage::Format_RGB32);
                    uint8_t* planes[1] = { image.bits() };
                    const int strides[1] = { int(image.bytesPerLine()) };
                    sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
                    const int64_t pts = frame->best_effort_timestamp;
                    if (pts != AV_NOPTS_VALUE)
                        m_currentTime = qint64(pts * av_q2d(timeBase) * 1000);
                    const qint64 wait = (m_currentTime - clockBase) - clock.elapsed();
                    if (wait > 0 && wait < 1000)
                        msleep(ulong(wait));
                    if (m_stop)
                        break;
                    emit sig_GetOneFrame(image);
                    emit sigSetCurrentTime(m_currentTime.load());
                }
            }
            av_packet_unref(packet);
        }
    }
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    emit sig_GetOneFrame(QImage());
}
