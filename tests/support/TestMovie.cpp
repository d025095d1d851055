/*
 * Encodes a short movie whose pictures and tone are computed from the frame number, so that
 * decoded output can be compared with testMovieFrame. writeMovie sets up a NUT muxer with a raw
 * video stream and, on request, a PCM stream, then sends a picture and a matching stretch of tone
 * per frame. After each send, drain moves the finished packets into the file. The streams must
 * exist before the header is written, and the encoders are flushed before the trailer.
 */
#include "support/TestMovie.h"

#include <QColor>
#include <QFile>

#include <cmath>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace peltra::test {

namespace {

constexpr int kSampleRate = 48000;
constexpr int kFps = 25;

void drain(AVCodecContext* ctx, AVStream* stream, AVFormatContext* oc, AVPacket* packet)
{
    // Receiving fails both when the encoder wants more input and when it has ended, so the same
    // loop serves after a frame and after a flush.
    while (avcodec_receive_packet(ctx, packet) >= 0) {
        // Writing the header may change the stream's time base, so the encoder's timestamps are
        // converted.
        av_packet_rescale_ts(packet, ctx->time_base, stream->time_base);
        packet->stream_index = stream->index;
        av_interleaved_write_frame(oc, packet);
    }
}

} // namespace

QImage testMovieFrame(int i)
{
    QImage image(10, 8, QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    for (int y = 1; y < 7; ++y) {
        // The left edge moves right with i: frame 0 fills columns 1 to 8, frame 3 only 4 to 8.
        for (int x = 1 + i; x < 9; ++x) {
            image.setPixelColor(x, y, QColor(20 * x + i, 30 * y, 40 * i + 5, 255 - 10 * x));
        }
    }
    return image;
}

bool writeMovie(const QString& path, int frames, bool withSound)
{
    AVFormatContext* oc = nullptr;
    const QByteArray file = QFile::encodeName(path);
    if (avformat_alloc_output_context2(&oc, nullptr, "nut", file.constData()) < 0) {
        return false;
    }
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_RAWVIDEO);
    AVStream* stream = avformat_new_stream(oc, nullptr);
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    ctx->width = 10;
    ctx->height = 8;
    ctx->pix_fmt = AV_PIX_FMT_RGBA;
    ctx->time_base = AVRational { 1, kFps };
    stream->time_base = ctx->time_base;
    stream->avg_frame_rate = AVRational { kFps, 1 };
    bool ok = avcodec_open2(ctx, codec, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, ctx) >= 0;
    AVStream* audioStream = nullptr;
    AVCodecContext* audio = nullptr;
    if (ok && withSound) {
        const AVCodec* pcm = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        audioStream = avformat_new_stream(oc, nullptr);
        audio = avcodec_alloc_context3(pcm);
        audio->sample_rate = kSampleRate;
        audio->sample_fmt = AV_SAMPLE_FMT_S16;
        av_channel_layout_default(&audio->ch_layout, 2);
        audio->time_base = AVRational { 1, kSampleRate };
        audioStream->time_base = audio->time_base;
        ok = avcodec_open2(audio, pcm, nullptr) >= 0
            && avcodec_parameters_from_context(audioStream->codecpar, audio) >= 0;
    }
    ok = ok && avio_open(&oc->pb, file.constData(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(oc, nullptr) >= 0;
    AVPacket* packet = av_packet_alloc();
    // 48000 / 25 = 1920 divides evenly, so sound and pictures end together.
    const int samplesPerFrame = kSampleRate / kFps;
    for (int i = 0; ok && i < frames; ++i) {
        AVFrame* frame = av_frame_alloc();
        frame->format = AV_PIX_FMT_RGBA;
        frame->width = 10;
        frame->height = 8;
        av_frame_get_buffer(frame, 0);
        const QImage image = testMovieFrame(i);
        for (int y = 0; y < 8; ++y) {
            // 40 bytes are 10 pixels of 4 bytes; rows go one by one because linesize may include
            // padding.
            memcpy(frame->data[0] + y * frame->linesize[0], image.constScanLine(y), 40);
        }
        frame->pts = i;
        ok = avcodec_send_frame(ctx, frame) >= 0;
        av_frame_free(&frame);
        drain(ctx, stream, oc, packet);
        if (ok && audio) {
            AVFrame* sound = av_frame_alloc();
            sound->format = AV_SAMPLE_FMT_S16;
            sound->sample_rate = kSampleRate;
            sound->nb_samples = samplesPerFrame;
            av_channel_layout_default(&sound->ch_layout, 2);
            av_frame_get_buffer(sound, 0);
            auto* samples = reinterpret_cast<int16_t*>(sound->data[0]);
            for (int n = 0; n < samplesPerFrame; ++n) {
                // The phase comes from the sample's position in the whole movie, so the tone runs
                // on without a jump between frames.
                const auto value = int16_t(3000 * std::sin(2 * M_PI * 440.0 * (i * samplesPerFrame + n) / kSampleRate));
                samples[2 * n] = value;
                samples[2 * n + 1] = value;
            }
            // The sound clock ticks once a sample: frame 25 starts at 48000, one second in.
            sound->pts = int64_t(i) * samplesPerFrame;
            ok = avcodec_send_frame(audio, sound) >= 0;
            av_frame_free(&sound);
            drain(audio, audioStream, oc, packet);
        }
    }
    // A null frame tells the encoder that no more input comes, which releases the packets it still
    // holds.
    avcodec_send_frame(ctx, nullptr);
    drain(ctx, stream, oc, packet);
    if (audio) {
        avcodec_send_frame(audio, nullptr);
        drain(audio, audioStream, oc, packet);
    }
    if (ok) {
        av_write_trailer(oc);
    }
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
    avcodec_free_context(&audio);
    avio_closep(&oc->pb);
    avformat_free_context(oc);
    return ok;
}

} // namespace peltra::test
