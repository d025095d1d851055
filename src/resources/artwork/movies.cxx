// The movie animations of the gift table: an MP4 or animated WebP for every
// gift whose animation name ends in ".mp4" or ".webp", served as
// "app/movie/<name>". Each is a short loop of a glowing ring with the gift's
// name, drawn frame by frame; the MP4 is encoded with FFmpeg's MPEG-4 coder,
// the WebP is put together from the stills Qt's WebP writer makes.
#include "Artwork.hxx"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace art {

namespace {

using namespace palette;

// 24 frames at 12 a second make a loop of two seconds.
constexpr int kFrames = 24;
constexpr int kFps = 12;

// One frame: a ring that swells and turns, sparks round it, the name below.
QImage movieFrame(const QString& title, int index, int size, bool opaque, const QColor& hue)
{
    // The MP4's pixel format has no alpha, so its frames get a solid night ground, while the WebP
    // frames stay clear.
    QImage img = canvas(size, size, opaque ? night : QColor(Qt::transparent));
    QPainter p;
    begin(p, img);
    // The phase runs from 0 to 23/24 and never reaches 1. A frame at 1 would equal the first one,
    // so the loop closes without showing a picture twice.
    const qreal phase = qreal(index) / kFrames;
    const QPointF centre(size / 2.0, size * 0.42);
    // The ring swings between 0.16 and 0.28 of the size. At 240 pixels it starts at 52.8, is
    // widest at frame 6 with 67.2 and narrowest at frame 18 with 38.4.
    const qreal radius = size * (0.22 + 0.06 * std::sin(phase * 2 * M_PI));
    QRadialGradient glow(centre, radius * 1.6);
    glow.setColorAt(0, hue.lighter(150));
    glow.setColorAt(0.6, QColor(hue.red(), hue.green(), hue.blue(), 140));
    glow.setColorAt(1, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius * 1.6, radius * 1.6);
    p.setPen(QPen(gold, size * 0.03));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int i = 0; i < 6; ++i) {
        // The six sparks stand 60 degrees apart and make one full turn in a loop, so they too end
        // where they began.
        const qreal a = (phase + i / 6.0) * 2 * M_PI;
        const QPointF spark = centre + QPointF(std::cos(a), std::sin(a)) * radius * 1.3;
        p.drawPath(star(spark, size * 0.035, size * 0.015));
    }
    text(p, QRectF(0, size * 0.72, size, size * 0.2), title, font(size / 9), Qt::white);
    p.end();
    return img;
}

// A file that cannot be opened gives the same empty result as an empty file, which the caller
// takes as failure.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The frames as an MPEG-4 movie in an MP4 file; empty on failure.
QByteArray encodeMp4(const QList<QImage>& frames)
{
    // The folder and the movie in it are deleted when this function returns, so the bytes must be
    // read back before that.
    QTemporaryDir dir;
    if (!dir.isValid() || frames.isEmpty()) {
        return QByteArray();
    }
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("movie.mp4")));
    // The 4:2:0 format stores colour at half width and height, so odd sizes are rounded down to
    // even ones: 241 becomes 240. The size of the first frame is used for all.
    const int w = frames.first().width() & ~1;
    const int h = frames.first().height() & ~1;
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "mp4", path.constData()) < 0 || !format) {
        return QByteArray();
    }
    const AVCodec* coder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* stream = coder ? avformat_new_stream(format, nullptr) : nullptr;
    AVCodecContext* codec = coder ? avcodec_alloc_context3(coder) : nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    SwsContext* sws = nullptr;
    // Each allocation may have failed, so all are checked together. From here on errors only clear
    // ok, and every path runs through the common release at the end.
    bool ok = stream && codec && frame && packet;
    if (ok) {
        codec->width = w;
        codec->height = h;
        // One tick is one frame, which is why the frame index can serve as the time stamp below.
        codec->time_base = AVRational { 1, kFps };
        codec->framerate = AVRational { kFps, 1 };
        codec->pix_fmt = AV_PIX_FMT_YUV420P;
        codec->gop_size = 12;
        codec->bit_rate = 600000;
        // MP4 keeps the coder's setup data in the file header, not in the stream. The flag must be
        // set before the coder is opened, because that is when the data is made.
        if (format->oformat->flags & AVFMT_GLOBALHEADER) {
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        ok = avcodec_open2(codec, coder, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
    }
    if (ok) {
        stream->time_base = codec->time_base;
        ok = avio_open(&format->pb, path.constData(), AVIO_FLAG_WRITE) >= 0
            && avformat_write_header(format, nullptr) >= 0;
    }
    if (ok) {
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = w;
        frame->height = h;
        ok = av_frame_get_buffer(frame, 0) >= 0;
        sws = sws_getContext(w, h, AV_PIX_FMT_RGBA, w, h, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        ok = ok && sws;
    }
    auto drain = [&]() {
        while (avcodec_receive_packet(codec, packet) >= 0) {
            // Writing the header may change the stream's time base from the one asked for, so
            // packet times are converted from the coder's ticks to the stream's.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(format, packet);
        }
    };
    for (int i = 0; ok && i < frames.size(); ++i) {
        // This format lays out its bytes as red, green, blue and alpha, which is the order the
        // scaler was told to expect.
        const QImage rgba = frames.at(i).convertToFormat(QImage::Format_RGBA8888);
        // The coder may still hold the buffer of the previous frame. This call gives the frame a
        // buffer of its own in that case, so that picture is not overwritten.
        ok = av_frame_make_writable(frame) >= 0;
        const uint8_t* src[4] = { rgba.constBits(), nullptr, nullptr, nullptr };
        const int srcStride[4] = { int(rgba.bytesPerLine()), 0, 0, 0 };
        sws_scale(sws, src, srcStride, 0, h, frame->data, frame->linesize);
        frame->pts = i;
        ok = ok && avcodec_send_frame(codec, frame) >= 0;
        drain();
    }
    if (ok) {
        // A null frame tells the coder that no more follow. The packets it held back must be
        // drained before the trailer, which completes the file's index.
        avcodec_send_frame(codec, nullptr);
        drain();
        ok = av_write_trailer(format) >= 0;
    }
    // The release calls accept null, so this also works when setup stopped early. The output is
    // closed separately, since freeing the format context does not do that.
    sws_freeContext(sws);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (format->pb) {
        avio_closep(&format->pb);
    }
    avformat_free_context(format);
    return ok ? readAll(QString::fromLocal8Bit(path)) : QByteArray();
}

void appendChunk(QByteArray& out, const char* fourcc, const QByteArray& payload)
{
    out.append(fourcc, 4);
    char size[4];
    qToLittleEndian<quint32>(quint32(payload.size()), size);
    out.append(size, 4);
    out.append(payload);
    // RIFF chunks start at even offsets, so an odd payload gets a zero byte that its size field
    // does not count: 5 bytes are stored with size 5 but take up 6.
    if (payload.size() % 2) {
        out.append('\0');
    }
}

// Writes the low byte first, so 239 becomes EF 00 00 in hex. Bits above the lowest 24 are dropped.
void append24(QByteArray& out, quint32 value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
    out.append(char((value >> 16) & 0xFF));
}

// The image chunks (ALPH, VP8, VP8L) of a still WebP file.
QByteArray imageChunks(const QByteArray& file)
{
    QByteArray out;
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WEBP") {
        return out;
    }
    // The first 12 bytes are RIFF, the file size and WEBP; chunks follow, each with a header of 8
    // bytes.
    int at = 12;
    while (at + 8 <= file.size()) {
        const QByteArray fourcc = file.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(file.constData() + at + 4);
        const int padded = int(size + (size % 2));
        // A chunk that claims more bytes than the file has ends the walk, and the chunks collected
        // before it are kept.
        if (at + 8 + int(size) > file.size()) {
            break;
        }
        // Other chunks of the still, such as its own VP8X, are dropped because the animation has
        // its own. Header and padding are copied along, so the result can be put into a frame
        // unchanged.
        if (fourcc == "ALPH" || fourcc == "VP8 " || fourcc == "VP8L") {
            out.append(file.mid(at, 8 + padded));
        }
        at += 8 + padded;
    }
    return out;
}

// The frames as an animated WebP that loops for ever; empty on failure.
QByteArray encodeAnimatedWebp(const QList<QImage>& frames)
{
    if (frames.isEmpty()) {
        return QByteArray();
    }
    const int w = frames.first().width();
    const int h = frames.first().height();
    // The size in the RIFF header counts this tag, so it belongs to the body and not to the
    // header.
    QByteArray body("WEBP");
    QByteArray vp8x;
    vp8x.append(char(0x02 | 0x10)); // animation, alpha
    vp8x.append(3, '\0');
    // The format stores width and height less one, so 240 is written as 239. The same holds for
    // the frames below.
    append24(vp8x, quint32(w - 1));
    append24(vp8x, quint32(h - 1));
    appendChunk(body, "VP8X", vp8x);
    QByteArray anim(4, '\0'); // transparent background
    anim.append(2, '\0'); // loop for ever
    appendChunk(body, "ANIM", anim);
    for (const QImage& image : frames) {
        QBuffer still;
        still.open(QIODevice::WriteOnly);
        QImageWriter writer(&still, "webp");
        writer.setQuality(75);
        // One frame that cannot be written, or that yields no image chunk, gives up the whole
        // animation, so no movie with gaps is returned.
        if (!writer.write(image.convertToFormat(QImage::Format_ARGB32))) {
            return QByteArray();
        }
        const QByteArray data = imageChunks(still.data());
        if (data.isEmpty()) {
            return QByteArray();
        }
        QByteArray anmf;
        append24(anmf, 0);
        append24(anmf, 0);
        append24(anmf, quint32(w - 1));
        append24(anmf, quint32(h - 1));
        // The duration is in whole milliseconds: 1000 / 12 gives 83.
        append24(anmf, quint32(1000 / kFps));
        anmf.append(char(0x02)); // no blending, no disposal
        anmf.append(data);
        appendChunk(body, "ANMF", anmf);
    }
    QByteArray file("RIFF");
    char size[4];
    // The size can be written only once the body is complete. It counts everything after these
    // first 8 bytes.
    qToLittleEndian<quint32>(quint32(body.size()), size);
    file.append(size, 4);
    file.append(body);
    return file;
}

// A missing file, broken JSON or absent rows all end in an empty array, so the caller then makes
// only the wedding movies.
QJsonArray giftRows(const QString& worldSource)
{
    QFile file(worldSource + QStringLiteral("/dataTable/GiftList.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QJsonArray();
    }
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("rows")).toArray();
}

} // namespace

void movieArtwork(const QString& worldSource)
{
    for (const QJsonValue& value : giftRows(worldSource)) {
        const QJsonObject row = value.toObject();
        const QString name = row.value(QStringLiteral("animationName")).toString();
        const bool mp4 = name.endsWith(QLatin1String(".mp4"));
        const bool webp = name.endsWith(QLatin1String(".webp"));
        // The name becomes a file name under app/movie/, so one with a slash or two dots in a row
        // is skipped, as are other kinds of animation. The suffix test is case-sensitive.
        if ((!mp4 && !webp) || name.contains(QLatin1Char('/')) || name.contains(QLatin1String(".."))) {
            continue;
        }
        const QString title = row.value(QStringLiteral("giftName")).toString();
        // The hue comes from the name, so gifts differ in colour without a table. The remainder
        // keeps it within 0 to 359, the range of a hue.
        const QColor hue = QColor::fromHsv(int(qHash(name) % 360), 170, 240);
        QList<QImage> frames;
        for (int i = 0; i < kFrames; ++i) {
            frames.append(movieFrame(title, i, 240, mp4, hue));
        }
        const QByteArray bytes = mp4 ? encodeMp4(frames) : encodeAnimatedWebp(frames);
        // A movie that cannot be made is only warned about. It is not listed, and the program's
        // exit code does not change for it.
        if (bytes.isEmpty()) {
            qWarning("peltra_artwork: cannot make the movie %s", qPrintable(name));
            continue;
        }
        saveWorldBytes(bytes, QStringLiteral("app/movie/") + name);
    }
    // The wedding invitation's two animations, served as room animations.
    const QList<QPair<QString, QColor>> weddings { { QStringLiteral("pop_eyqrj_zsqj.mp4"), QColor(0xCC, 0x12, 0x10) },
        { QStringLiteral("pop_eyqrj_xshl.mp4"), QColor(0xC1, 0x2B, 0xB8) } };
    for (const auto& wedding : weddings) {
        QList<QImage> frames;
        for (int i = 0; i < kFrames; ++i) {
            frames.append(movieFrame(QStringLiteral("婚礼"), i, 240, true, wedding.second));
        }
        const QByteArray bytes = encodeMp4(frames);
        if (bytes.isEmpty()) {
            qWarning("peltra_artwork: cannot make the movie %s", qPrintable(wedding.first));
            continue;
        }
        // These two go to another folder than the gift movies, and their colours are fixed in the
        // list above.
        saveWorldBytes(bytes, QStringLiteral("app/logo/flash/") + wedding.first);
    }
}

} // namespace art
