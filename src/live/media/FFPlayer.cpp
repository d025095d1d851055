/*
 * Plays one media URL at a time on a worker thread: run() opens the input, publishes it to the
 * members under m_mutex, then loops over packets, sending video out as images and writing sound as
 * PCM to the audio output. Stop, pause and seek requests reach the loop as atomic flags that it
 * looks at on its passes; FFmpeg's interrupt callback polls the stop flag as well. A run begins in
 * beginRun() once no earlier run is going, so a start may be parked until the thread has finished.
 */
#include "live/media/FFPlayer.h"

#include "rutility/FFmpegLibrary.h"

#include <QDebug>
#include <QEventLoop>
#include <QUrl>

#include <cmath>

namespace {

// Position of a frame in ms: (timestamp - start) in the stream's time base.
qint64 positionOf(const AVStream* stream, int64_t timestamp)
{
    if (timestamp == AV_NOPTS_VALUE)
        return 0;
    // An unknown or negative start counts as 0, so the timestamps of such a stream are taken as
    // they are.
    const int64_t start = stream->start_time == AV_NOPTS_VALUE || stream->start_time < 0 ? 0 : stream->start_time;
    const AVRational base = stream->time_base;
    if (base.num == 0 || base.den == 0)
        return 0;
    // With time base 1/90000, start 90000 and timestamp 270000 this gives 180000 / 90000 * 1000 =
    // 2000 ms.
    return static_cast<qint64>(double(timestamp - start) * base.num / base.den * 1000);
}

// Opens the decoder of a stream; null when there is none or it does not open.
AVCodecContext* openDecoder(const AVStream* stream, const char* notFound, const char* notOpened)
{
    const AVCodec* decoder = ffmpeg().avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder) {
        qInfo() << notFound;
        return nullptr;
    }
    AVCodecContext* context = ffmpeg().avcodec_alloc_context3(decoder);
    if (!context || ffmpeg().avcodec_parameters_to_context(context, stream->codecpar) < 0
        || ffmpeg().avcodec_open2(context, decoder, nullptr) < 0) {
        qInfo() << notOpened;
        // Frees a context whose setup failed halfway; when the allocation itself failed the
        // pointer is null and the call does nothing.
        ffmpeg().avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

// The picture converter to BGRA and its buffer, rebuilt when the size changes.
struct Picture
{
    SwsContext* scaler = nullptr;
    uint8_t* buffer = nullptr;
    uint8_t* data[4] = {};
    int linesize[4] = {};
    int width = 0;
    int height = 0;

    bool prepare(int w, int h, AVPixelFormat format)
    {
        if (scaler && w == width && h == height)
            return true;
        release();
        scaler = ffmpeg().sws_getContext(w, h, format, w, h, AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
        // Alignment 1 means rows without padding: a picture 1280 pixels wide takes 5120 bytes a
        // row.
        const int size = ffmpeg().av_image_get_buffer_size(AV_PIX_FMT_BGRA, w, h, 1);
        if (!scaler || size <= 0)
            return false;
        buffer = static_cast<uint8_t*>(ffmpeg().av_malloc(size_t(size)));
        if (!buffer)
            return false;
        ffmpeg().av_image_fill_arrays(data, linesize, buffer, AV_PIX_FMT_BGRA, w, h, 1);
        // The size is recorded last. After a failure above it is still 0 x 0 from release(), so
        // the next frame tries again instead of using a half-built converter.
        width = w;
        height = h;
        return true;
    }
    void release()
    {
        // Both calls accept null, so this also serves a Picture that was never prepared.
        ffmpeg().sws_freeContext(scaler);
        scaler = nullptr;
        ffmpeg().av_freep(&buffer);
        width = height = 0;
    }
};

} // namespace

FFPlayer::FFPlayer(QObject* parent)
    : QThread(parent)
{
    // A start that waited for the earlier run goes once that run has ended.
    connect(this, &QThread::finished, this, &FFPlayer::startPending, Qt::QueuedConnection);
}

FFPlayer::~FFPlayer()
{
    // The thread must have ended before the members it uses go away, so this waits without a
    // limit; the stop flag also breaks a blocking read.
    m_stop = true;
    wait();
}

bool FFPlayer::isAllowedUrl(const QString& url)
{
    const QString scheme = QUrl(url).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("rtmp")
        || scheme == QLatin1String("rtsp");
}

void FFPlayer::startPlay(const QString& url)
{
    // The earlier run ends at its next pass (a blocking read is interrupted).
    m_stop = true;
    if (isRunning() && !wait(kStopWaitMs)) {
        qInfo() << "ffplayer start waits for the earlier run to end";
        // m_stop stays true while the start is parked, so isPlaying() answers false until
        // beginRun() clears it.
        m_pendingUrl = url;
        m_hasPendingStart = true;
        return;
    }
    m_hasPendingStart = false;
    m_pendingUrl.clear();
    beginRun(url);
}

// Call it when the thread is not running: run() reads m_url without a lock, and start() does
// nothing on a running thread. The flags are reset before start(), since a stop flag left set
// would end the new loop before its first pass.
void FFPlayer::beginRun(const QString& url)
{
    m_url = url;
    m_stop = false;
    m_pause = false;
    m_seekPending = false;
    m_totalTime = 0;
    m_currentTime = 0;
    start();
}

void FFPlayer::startPending()
{
    // The queued call may come late: a newer startPlay() may have begun a run itself, or
    // stopPlay() may have dropped the parked start.
    if (!m_hasPendingStart || isRunning())
        return;
    m_hasPendingStart = false;
    beginRun(m_pendingUrl);
    // Cleared after the call, because beginRun() takes the URL by reference and copies it into
    // m_url.
    m_pendingUrl.clear();
}

void FFPlayer::stopPlay()
{
    m_stop = true;
    m_hasPendingStart = false;
    m_pendingUrl.clear();
}

void FFPlayer::sltPlay(bool isPlay)
{
    // The loop tests this after pending seeks, so a seek made during a pause is still carried out.
    m_pause = !isPlay;
}

bool FFPlayer::setPlaying(bool isPlay)
{
    m_pause = !isPlay;
    // The result is the new paused state: setPlaying(true) returns false.
    return m_pause;
}

void FFPlayer::sltSeek(int pos, int base)
{
    // The decoding thread seeks at its next pass, between two reads: a seek
    // may wait on the network, and the GUI thread never does.
    QMutexLocker lock(&m_mutex);
    // One slot holds the request, so of several seeks made before the next pass the last one wins.
    m_pendingSeek = qMakePair(pos, base);
    m_seekPending = true;
}

void FFPlayer::seek(int pos, int base, bool locked)
{
    // "locked" says that the caller already holds m_mutex. The mutex is not recursive, so locking
    // it again on the same thread would deadlock.
    if (locked) {
        seek(pos, base);
        return;
    }
    QMutexLocker lock(&m_mutex);
    seek(pos, base);
}

// FFmpeg polls this during blocking calls; a non-zero result aborts the call.
int FFPlayer::interruptCallback(void* opaque)
{
    auto* self = static_cast<FFPlayer*>(opaque);
    if (!self)
        return 0;
    // A stop ends a blocking open or read at once.
    if (self->m_stop.load())
        return 1;
    // The poll limit below counts just for av_read_frame(); opening and seeking are ended by the
    // stop flag alone.
    if (!self->m_reading)
        return 0;
    // The counter restarts at 0 for each read. Polls that find it at 0 to 1000 pass, the next one
    // aborts the read, and the loop then treats it as a failed read.
    if (self->m_interruptCount > 1000)
        return 1;
    ++self->m_interruptCount;
    return 0;
}

void FFPlayer::seekStream(int index, AVCodecContext* decoder, double ratio, int pos, int base, const char* kind)
{
    const AVStream* stream = m_formatContext->streams[index];
    const AVRational tb = stream->time_base;
    const double ticks = tb.num == 0 || tb.den == 0 ? 0 : double(tb.den) / tb.num;
    const int64_t duration = m_formatContext->duration == AV_NOPTS_VALUE ? 0 : m_formatContext->duration;
    // The container's duration is in microseconds, the target in the stream's ticks. For 60 s,
    // ratio 0.5 and time base 1/90000: 60000000 * 0.5 * 90000 / 1000000 = 2700000 ticks; the 0.5
    // rounds to the nearest tick.
    int64_t target = static_cast<int64_t>(double(duration) * ratio * ticks / 1000000 + 0.5);
    if (target < 0)
        target = 0;
    const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    // Timestamps count from the stream's own start, so the offset into the media is moved by it.
    target += start;
    int rc = ffmpeg().av_seek_frame(m_formatContext, index, target, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_FRAME);
    if (rc < 0) {
        qInfo() << QStringLiteral("av_seek_frame %1 fail 1").arg(QLatin1String(kind)) << pos << base << ratio << index
                << target << rc;
        // The second try aims tb.den ticks later, which is one second when the time base has
        // numerator 1.
        rc = ffmpeg().av_seek_frame(m_formatContext, index, target + tb.den, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_FRAME);
    }
    // A seek to the very end that failed twice falls back to a point near the start of the stream.
    if (rc < 0 && pos == base) {
        qInfo() << QStringLiteral("av_seek_frame %1 fail 2").arg(QLatin1String(kind)) << pos << base << ratio << index
                << target << rc;
        rc = ffmpeg().av_seek_frame(m_formatContext, index, start + tb.den, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_FRAME);
    }
    // The decoder still holds data from before the jump, which must not mix with the packets that
    // follow. It is flushed even when the seek failed.
    if (decoder)
        ffmpeg().avcodec_flush_buffers(decoder);
    if (rc < 0) {
        qInfo() << QStringLiteral("av_seek_frame %1 fail 3").arg(QLatin1String(kind)) << pos << base << ratio << index
                << target << rc;
    }
}

// The caller must hold m_mutex, which guards the published context and stream indexes.
void FFPlayer::seek(int pos, int base)
{
    if (!m_formatContext)
        return;
    // The target is the fraction pos / base of the duration, kept within 0 to 1: 30 of 120 gives
    // 0.25, 150 of 100 gives 1, and a base of 0 or a negative fraction gives the start.
    double ratio = base != 0 ? double(pos) / base : 0;
    if (!(ratio >= 0))
        ratio = 0;
    ratio = qMin(ratio, 1.0);
    if (m_videoIndex >= 0) {
        seekStream(m_videoIndex, m_videoCodec, ratio, pos, base, "video");
    }
    if (m_audioIndex >= 0) {
        seekStream(m_audioIndex, m_audioCodec, ratio, pos, base, "audio");
    }
}

void FFPlayer::run()
{
    {
        // The indexes are cleared first, so that those of an earlier run are not taken for this
        // one's while the input opens.
        QMutexLocker lock(&m_mutex);
        m_videoIndex = -1;
        m_audioIndex = -1;
    }
    m_hasSound = false;
    // QAudioOutput's own timers need this thread's events.
    QEventLoop events;
    const QString url = m_url;
    if (url.isEmpty()) {
        qInfo() << "ffplayer url is empty";
        return;
    }
    if (!isAllowedUrl(url)) {
        qInfo() << "ffplayer refused url of scheme" << QUrl(url).scheme();
        return;
    }
    qInfo() << "ffplayer start" << url;
    if (!loadFFmpeg()) {
        return;
    }
    ffmpeg().avformat_network_init();
    // Opened here and published under the lock: a seek never sees a half-open input.
    AVFormatContext* format = ffmpeg().avformat_alloc_context();
    // The callback goes in before the open call, which may itself block on the network.
    format->interrupt_callback.callback = &FFPlayer::interruptCallback;
    format->interrupt_callback.opaque = this;
    AVCodecContext* videoCodec = nullptr;
    AVCodecContext* audioCodec = nullptr;
    int videoIndex = -1;
    int audioIndex = -1;
    AVDictionary* options = nullptr;
    ffmpeg().av_dict_set(&options, "buffer_size", "102400", 0);
    ffmpeg().av_dict_set(&options, "rtsp_transport", "udp", 0);
    ffmpeg().av_dict_set(&options, "timeout", "2000000", 0);
    ffmpeg().av_dict_set(&options, "max_delay", "500000", 0);
    // The same schemes as above, and what they are carried on.
    ffmpeg().av_dict_set(&options, "protocol_whitelist", "http,https,tls,tcp,udp,rtp,rtmp,rtsp,crypto,httpproxy", 0);

    AVFrame* videoFrame = nullptr;
    AVFrame* audioFrame = nullptr;
    AVPacket* packet = nullptr;
    SwrContext* resampler = nullptr;
    Picture picture;
    QByteArray pcm(kAudioBufferBytes, '\0');
    bool hasAudio = false;
    bool ran = false;

    const QByteArray utf8 = url.toUtf8();
    // On failure FFmpeg frees the context and sets the pointer to null, so the cleanup at the end
    // must cope with a null format.
    if (ffmpeg().avformat_open_input(&format, utf8.constData(), nullptr, &options) != 0) {
        qInfo() << "can't open the file. \n";
    } else if (ffmpeg().avformat_find_stream_info(format, nullptr) < 0) {
        qInfo() << "Could't find stream infomation.\n";
    } else {
        // An unknown duration is reported as -1000 ms. A known one is cut to whole seconds:
        // 12345678 microseconds becomes 12000 ms.
        const int64_t duration = format->duration == AV_NOPTS_VALUE ? -1000000 : format->duration;
        m_totalTime = duration / 1000000 * 1000;
        emit sigSetTotalTime(m_totalTime.load());
        // With several streams of one kind the last one is taken.
        for (unsigned i = 0; i < format->nb_streams; ++i) {
            const AVMediaType type = format->streams[i]->codecpar->codec_type;
            if (type == AVMEDIA_TYPE_VIDEO)
                videoIndex = int(i);
            else if (type == AVMEDIA_TYPE_AUDIO)
                audioIndex = int(i);
        }
        // Media without a video stream is not played, even when it has sound.
        if (videoIndex < 0) {
            qInfo() << "Didn't find a video stream.\n";
        } else if ((videoCodec
                       = openDecoder(format->streams[videoIndex], "Codec not found.\n", "Could not open codec.\n"))
            != nullptr) {
            ran = true;
        }
    }
    if (ran) {
        if (audioIndex < 0) {
            qInfo() << "Didn't find a audio stream";
        } else {
            audioCodec
                = openDecoder(format->streams[audioIndex], "Codec audio not found", "Could not open audio codec");
        }
        {
            // From here on seeks can reach the input. A null audio codec is fine: seekStream()
            // then skips the flush and the media plays without sound.
            QMutexLocker lock(&m_mutex);
            m_formatContext = format;
            m_videoCodec = videoCodec;
            m_audioCodec = audioCodec;
            m_videoIndex = videoIndex;
            m_audioIndex = audioIndex;
        }
        if (m_audioCodec) {
            AVChannelLayout layout {};
            // Some streams give no channel order. The default layout for their channel count is
            // used then, or stereo when the count is unknown too.
            if (m_audioCodec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || m_audioCodec->ch_layout.nb_channels <= 0)
                ffmpeg().av_channel_layout_default(
                    &layout, m_audioCodec->ch_layout.nb_channels > 0 ? m_audioCodec->ch_layout.nb_channels : 2);
            else
                ffmpeg().av_channel_layout_copy(&layout, &m_audioCodec->ch_layout);
            // The format must be set before openOutput(). Rate and channels stay those of the
            // stream; the resampler changes just the sample format, to the 16-bit interleaved form
            // the output expects.
            m_audio.setFormat(m_audioCodec->sample_rate, layout.nb_channels);
            // Without a device the media plays silently rather than waiting
            // for room that never comes.
            if (m_audio.openOutput()
                && ffmpeg().swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_S16, m_audioCodec->sample_rate,
                       &layout, m_audioCodec->sample_fmt, m_audioCodec->sample_rate, 0, nullptr)
                    >= 0
                && ffmpeg().swr_init(resampler) >= 0) {
                hasAudio = true;
                audioFrame = ffmpeg().av_frame_alloc();
            } else {
                qInfo() << "ffplayer plays without sound";
                // The output may be open already when the resampler is what failed.
                m_audio.closeOutput();
            }
            ffmpeg().av_channel_layout_uninit(&layout);
        }
        m_hasSound = hasAudio;
        videoFrame = ffmpeg().av_frame_alloc();
        packet = ffmpeg().av_packet_alloc();
    }

    bool lastNotVideo = true;
    int failures = 0; // failed reads (or empty rounds) in a row
    bool decodedSinceRewind = false;
    while (ran && !m_stop) {
        events.processEvents();
        if (m_seekPending.load()) {
            QMutexLocker lock(&m_mutex);
            m_seekPending = false;
            seek(m_pendingSeek.first, m_pendingSeek.second);
        }
        if (hasAudio) {
            m_mutex.lock();
            const int free = m_audio.bytesFree(nullptr);
            m_mutex.unlock();
            // Nothing is read until one full PCM buffer fits, so the chunk written below finds
            // room. As this also holds back video packets, the sound device sets the pace of
            // playback.
            if (free < kAudioBufferBytes) {
                msleep(1);
                continue;
            }
        }
        if (m_pause) {
            // Makes the first video packet after the pause count as not following another one, so
            // it gets no extra delay.
            lastNotVideo = true;
            msleep(1);
            continue;
        }
        QMutexLocker lock(&m_mutex);
        m_reading = true;
        m_interruptCount = 0;
        const int read = ffmpeg().av_read_frame(m_formatContext, packet);
        m_reading = false;
        bool packetIsVideo = false;
        bool videoAfterVideo = false;
        if (read < 0) {
            if (m_stop)
                break;
            // The end of the media starts it over. A source that fails, or
            // media that gives nothing between rewinds, is tried again after
            // a pause, and a few failures in a row end the run.
            const bool failed = read != AVERROR_EOF || !decodedSinceRewind;
            // An end of file after at least one decoded frame is the normal loop. An end of file
            // with nothing decoded since the last rewind counts as a failure, or media that yields
            // no frames would rewind without end.
            if (failed) {
                if (failures == 0)
                    qInfo() << "av_read_frame < 0" << read;
                // With a limit of 5, the first four failures in a row each rewind and pause, and
                // the fifth ends the run. A decoded frame sets the count back to 0.
                if (++failures >= kMaxReadFailures) {
                    qInfo() << "ffplayer gives up after" << failures << "failed reads";
                    break;
                }
            } else {
                qInfo() << "av_read_frame < 0";
            }
            lastNotVideo = true;
            decodedSinceRewind = false;
            qInfo() << "seek" << 0 << 1;
            // Position 0 of 1 is the start. The overload without its own lock is needed, as
            // m_mutex is held here.
            seek(0, 1);
            if (failed) {
                // The lock is given up for the pause, so a seek request need not wait for it; the
                // short steps let a stop be noticed quickly.
                lock.unlock();
                for (int waited = 0; waited < m_retryPauseMs && !m_stop; waited += 10)
                    msleep(10);
            }
            continue;
        }
        if (packet->stream_index == m_videoIndex) {
            videoAfterVideo = !lastNotVideo;
            lastNotVideo = false;
            packetIsVideo = true;
            if (ffmpeg().avcodec_send_packet(m_videoCodec, packet) < 0) {
                qInfo() << "decode error.\n";
                msleep(20);
            }
            // One packet can yield no frame or several, so the decoder is drained until it has
            // none left.
            while (ffmpeg().avcodec_receive_frame(m_videoCodec, videoFrame) == 0) {
                failures = 0;
                decodedSinceRewind = true;
                if (!picture.prepare(videoFrame->width, videoFrame->height, AVPixelFormat(videoFrame->format)))
                    continue;
                ffmpeg().sws_scale(picture.scaler, videoFrame->data, videoFrame->linesize, 0, videoFrame->height,
                    picture.data, picture.linesize);
                // BGRA bytes are RGB32 on a little-endian machine. The QImage merely wraps the
                // buffer, which the next frame overwrites, so the signal must carry a deep copy.
                const QImage image
                    = QImage(picture.buffer, picture.width, picture.height, picture.linesize[0], QImage::Format_RGB32)
                          .copy();
                if (!m_stop)
                    emit sig_GetOneFrame(image);
                const qint64 position
                    = positionOf(m_formatContext->streams[m_videoIndex], videoFrame->best_effort_timestamp);
                // A frame without a timestamp gives 0, which would throw the shown position back
                // to the start.
                if (position > 0) {
                    m_currentTime = position;
                    emit sigSetCurrentTime(position);
                }
            }
        } else if (packet->stream_index == m_audioIndex && hasAudio) {
            lastNotVideo = true;
            if (ffmpeg().avcodec_send_packet(m_audioCodec, packet) == 0
                && ffmpeg().avcodec_receive_frame(m_audioCodec, audioFrame) == 0) {
                failures = 0;
                decodedSinceRewind = true;
                const qint64 position = positionOf(m_formatContext->streams[m_audioIndex], audioFrame->pts);
                m_currentTime = position;
                emit sigSetCurrentTime(position);
                const int channels = m_audio.channelCount();
                // Capacity counts samples per channel at two bytes each: 10000 / (2 * 2) = 2500
                // for stereo.
                const int capacity = kAudioBufferBytes / (2 * qMax(1, channels));
                uint8_t* out[1] = { reinterpret_cast<uint8_t*>(pcm.data()) };
                const int samples = ffmpeg().swr_convert(resampler, out, capacity,
                    const_cast<const uint8_t**>(audioFrame->extended_data), audioFrame->nb_samples);
                int bytes = 0;
                if (samples > 0)
                    bytes = ffmpeg().av_samples_get_buffer_size(nullptr, channels, samples, AV_SAMPLE_FMT_S16, 0);
                // 1024 stereo samples make 1024 * 2 * 2 = 4096 bytes. The bound keeps the length
                // inside the buffer and turns an error code into 0, which write() refuses.
                m_audio.write(pcm.constData(), qBound(0, bytes, kAudioBufferBytes));
            }
        }
        ffmpeg().av_packet_unref(packet);
        // Without sound there is no device to set the pace, so each packet is followed by a fixed
        // wait. With sound, just a video packet that directly follows another one is delayed.
        if (!hasAudio)
            msleep(20);
        else if (packetIsVideo && videoAfterVideo)
            msleep(47);
    }

    if (ran) {
        emit sig_GetOneFrame(QImage());
    }
    // The output was opened on this thread and is closed here too, while the event loop object
    // still exists.
    m_audio.closeOutput();
    picture.release();
    ffmpeg().swr_free(&resampler);
    ffmpeg().av_frame_free(&videoFrame);
    ffmpeg().av_frame_free(&audioFrame);
    ffmpeg().av_packet_free(&packet);
    {
        // The published pointers are cleared under the lock before the objects are freed, so a
        // seek from another thread finds null and returns.
        QMutexLocker lock(&m_mutex);
        m_formatContext = nullptr;
        m_videoCodec = nullptr;
        m_audioCodec = nullptr;
    }
    ffmpeg().avcodec_free_context(&videoCodec);
    ffmpeg().avcodec_free_context(&audioCodec);
    // Accepts the null left by a failed open, and otherwise closes the input and frees the
    // context.
    ffmpeg().avformat_close_input(&format);
    ffmpeg().av_dict_free(&options);
    m_hasSound = false;
    if (ran)
        qInfo() << "ffplayer end" << url;
}
