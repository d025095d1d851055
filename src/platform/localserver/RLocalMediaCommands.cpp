// The embedded server's media answers: the place of the client's IP, and a
// short sample movie with sound ("/media/sample.nut") that pages ask the
// client to play. The movie is made once, on its first request.
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"
#include "rutility/FFmpegLibrary.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

#include <cmath>

namespace {

constexpr int kMovieWidth = 320;
constexpr int kMovieHeight = 180;
constexpr int kMovieFps = 25;
constexpr int kMovieSeconds = 6;
constexpr int kSampleRate = 44100;

QJsonObject mediaData(RLocalServer* server)
{
    bool ok = false;
    const QByteArray bytes = server->world().readFile(QStringLiteral("media.json"), &ok);
    return ok ? QJsonDocument::fromJson(bytes).object() : QJsonObject();
}

// Encodes what the encoder gives back into the container.
bool drain(AVCodecContext* codec, AVStream* stream, AVFormatContext* output, AVPacket* packet)
{
    for (;;) {
        const int rc = ffmpeg().avcodec_receive_packet(codec, packet);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return true;
        if (rc < 0)
            return false;
        ffmpeg().av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (ffmpeg().av_interleaved_write_frame(output, packet) < 0)
            return false;
    }
}

// A moving colour sweep with a bar that crosses the picture once a second,
// and a tone that rises each second: six seconds of MPEG-4 video and PCM
// sound in a NUT container.
QByteArray makeSampleMovie()
{
    AVFormatContext* output = nullptr;
    if (!loadFFmpeg() || ffmpeg().avformat_alloc_output_context2(&output, nullptr, "nut", nullptr) < 0 || !output)
        return QByteArray();
    QByteArray result;
    const AVCodec* videoEncoder = ffmpeg().avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    const AVCodec* audioEncoder = ffmpeg().avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
    AVStream* videoStream = ffmpeg().avformat_new_stream(output, nullptr);
    AVStream* audioStream = ffmpeg().avformat_new_stream(output, nullptr);
    AVCodecContext* video = videoEncoder ? ffmpeg().avcodec_alloc_context3(videoEncoder) : nullptr;
    AVCodecContext* audio = audioEncoder ? ffmpeg().avcodec_alloc_context3(audioEncoder) : nullptr;
    AVPacket* packet = ffmpeg().av_packet_alloc();
    AVFrame* picture = ffmpeg().av_frame_alloc();
    AVFrame* sound = ffmpeg().av_frame_alloc();
    uint8_t* buffer = nullptr;
    bool ok = video && audio && videoStream && audioStream && packet && picture && sound;
    if (ok) {
        video->width = kMovieWidth;
        video->height = kMovieHeight;
        video->pix_fmt = AV_PIX_FMT_YUV420P;
        video->time_base = AVRational { 1, kMovieFps };
        video->framerate = AVRational { kMovieFps, 1 };
        video->gop_size = kMovieFps;
        video->bit_rate = 400000;
        videoStream->time_base = video->time_base;
        audio->sample_rate = kSampleRate;
        audio->sample_fmt = AV_SAMPLE_FMT_S16;
        ffmpeg().av_channel_layout_default(&audio->ch_layout, 2);
        audio->time_base = AVRational { 1, kSampleRate };
        audioStream->time_base = audio->time_base;
        if (output->oformat->flags & AVFMT_GLOBALHEADER) {
            video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
            audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        ok = ffmpeg().avcodec_open2(video, videoEncoder, nullptr) >= 0
            && ffmpeg().avcodec_open2(audio, audioEncoder, nullptr) >= 0
            && ffmpeg().avcodec_parameters_from_context(videoStream->codecpar, video) >= 0
            && ffmpeg().avcodec_parameters_from_context(audioStream->codecpar, audio) >= 0
            && ffmpeg().avio_open_dyn_buf(&output->pb) >= 0 && ffmpeg().avformat_write_header(output, nullptr) >= 0;
    }
    const int samplesPerFrame = kSampleRate / kMovieFps;
    for (int i = 0; ok && i < kMovieSeconds * kMovieFps; ++i) {
        picture->format = AV_PIX_FMT_YUV420P;
        picture->width = kMovieWidth;
        picture->height = kMovieHeight;
        ok = ffmpeg().av_frame_get_buffer(picture, 0) >= 0 && ffmpeg().av_frame_make_writable(picture) >= 0;
        if (!ok)
            break;
        const int bar = (i % kMovieFps) * kMovieWidth / kMovieFps;
        for (int y = 0; y < kMovieHeight; ++y) {
            for (int x = 0; x < kMovieWidth; ++x) {
                const bool onBar = x >= bar && x < bar + 16;
                picture->data[0][y * picture->linesize[0] + x] = uint8_t(onBar ? 235 : 40 + (x + y + i * 3) % 120);
            }
        }
        for (int y = 0; y < kMovieHeight / 2; ++y) {
            for (int x = 0; x < kMovieWidth / 2; ++x) {
                picture->data[1][y * picture->linesize[1] + x] = uint8_t(128 + 60 * std::sin((x + i) / 20.0));
                picture->data[2][y * picture->linesize[2] + x] = uint8_t(128 + 60 * std::cos((y + i) / 15.0));
            }
        }
        picture->pts = i;
        ok = ffmpeg().avcodec_send_frame(video, picture) >= 0 && drain(video, videoStream, output, packet);
        ffmpeg().av_frame_unref(picture);

        sound->format = AV_SAMPLE_FMT_S16;
        sound->sample_rate = kSampleRate;
        sound->nb_samples = samplesPerFrame;
        ffmpeg().av_channel_layout_default(&sound->ch_layout, 2);
        ok = ok && ffmpeg().av_frame_get_buffer(sound, 0) >= 0;
        if (ok) {
            auto* samples = reinterpret_cast<int16_t*>(sound->data[0]);
            const double tone = 330.0 * (1 + (i / kMovieFps) % 3 * 0.25);
            for (int n = 0; n < samplesPerFrame; ++n) {
                const double t = double(i * samplesPerFrame + n) / kSampleRate;
                const auto value = int16_t(6000 * std::sin(2 * M_PI * tone * t));
                samples[2 * n] = value;
                samples[2 * n + 1] = value;
            }
            sound->pts = int64_t(i) * samplesPerFrame;
            ok = ffmpeg().avcodec_send_frame(audio, sound) >= 0 && drain(audio, audioStream, output, packet);
        }
        ffmpeg().av_frame_unref(sound);
    }
    if (ok) {
        ffmpeg().avcodec_send_frame(video, nullptr);
        drain(video, videoStream, output, packet);
        ffmpeg().avcodec_send_frame(audio, nullptr);
        drain(audio, audioStream, output, packet);
        ffmpeg().av_write_trailer(output);
    }
    if (output->pb) {
        const int size = ffmpeg().avio_close_dyn_buf(output->pb, &buffer);
        output->pb = nullptr;
        if (ok && size > 0)
            result = QByteArray(reinterpret_cast<const char*>(buffer), size);
        ffmpeg().av_free(buffer);
    }
    ffmpeg().av_frame_free(&picture);
    ffmpeg().av_frame_free(&sound);
    ffmpeg().av_packet_free(&packet);
    ffmpeg().avcodec_free_context(&video);
    ffmpeg().avcodec_free_context(&audio);
    ffmpeg().avformat_free_context(output);
    if (result.isEmpty())
        qWarning() << "RLocalServer: the sample movie could not be made";
    return result;
}

const QByteArray& sampleMovie()
{
    static const QByteArray movie = makeSampleMovie();
    return movie;
}

} // namespace

void installLocalMediaCommands(RLocalServer& serverRef)
{
    RLocalServer* server = &serverRef;

    // The place of the client's IP: the world's "media.json" names it.
    server->on(QStringLiteral("MyCmd.getLocationInfoByIp"), [server](const RLocalRequest& request) {
        const QJsonObject place = mediaData(server).value(QStringLiteral("ipLocation")).toObject();
        if (place.isEmpty()) {
            const QString text = QStringLiteral("定位失败");
            return RRServerResponse(2000, 2000, RProtoMsgPtr(), text, text);
        }
        return RRServerResponse(RRServerResponse::kStateSuccess, RRServerResponse::kStateSuccess,
            localreply::messageOf(request.command, place), QString(), QString());
    });

    server->http().on(QStringLiteral("GET"), QStringLiteral("/media/sample.nut"), [](const RLocalHttpRequest&) {
        RLocalHttpResponse response;
        response.body = sampleMovie();
        response.contentType = QByteArrayLiteral("video/x-nut");
        if (response.body.isEmpty())
            return RLocalHttpResponse::error(500, "no movie");
        response.extraHeaders = "\r\nAccept-Ranges: bytes";
        return response;
    });
}
