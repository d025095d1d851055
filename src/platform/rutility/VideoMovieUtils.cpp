/*
 * Turns an animated WebP or a video into a folder of raw RGBA frame files with a JSON index, and
 * loads such folders as sprite sheets. A decoder pushes its pictures one by one into a
 * FrameWriter, which stores each as a file and writes the index at the end. The conversion then
 * loads the folder again, so a caller gets a sheet only when the files on disk agree with the
 * index. The asynchronous form runs the same conversion on a pool thread and delivers the sheet
 * through a future watcher.
 */
#include "VideoMovieUtils.h"

#include "rutility/FFmpegLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent>
#include <QtDebug>
#include <memory>

namespace VideoMovieUtils {

// The sheet owns its frames, so a frame pointer taken from it is valid only as long as the sheet
// lives.
SpriteSheetVo::~SpriteSheetVo()
{
    qDeleteAll(frames);
}

// Makes a deep copy that the caller owns. Null entries are kept as null, so frame numbers stay the
// same in both sheets.
SpriteSheetVo* SpriteSheetVo::clone() const
{
    auto* copy = new SpriteSheetVo();
    copy->interval = interval;
    copy->width = width;
    copy->height = height;
    copy->frames.reserve(frames.size());
    for (const SpriteFrameVo* f : frames) {
        copy->frames.append(f ? new SpriteFrameVo(*f) : nullptr);
    }
    return copy;
}

namespace {

// The trimmed and the full form use different index and frame names, so both can lie in one
// folder.
QString indexName(bool bTrim)
{
    return bTrim ? QStringLiteral("sheet_trim.json") : QStringLiteral("sheet.json");
}

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Receives decoded frames (RGBA8888, not premultiplied) and writes them out.
class FrameWriter
{
public:
    FrameWriter(const QString& folder, bool bTrim)
        : m_folder(withSlash(folder))
        , m_trim(bTrim)
    { }

    bool add(const QImage& source, QString* error)
    {
        // Reports success, so that a decoder does not take a long movie for a failed one.
        if (m_frames.size() >= kMaxFrames) {
            return true; // the rest is dropped
        }
        if (source.width() > kMaxSide || source.height() > kMaxSide) {
            *error = QStringLiteral("frame too large");
            return false;
        }
        // The code below relies on four bytes per pixel with alpha as the fourth: visibleBox reads
        // row[x * 4 + 3], and rows are cut at box.left() * 4.
        QImage image
            = source.format() == QImage::Format_RGBA8888 ? source : source.convertToFormat(QImage::Format_RGBA8888);
        // The sheet size comes from the whole pictures, before trimming, because the x and y of a
        // trimmed box are offsets within the whole picture.
        m_width = qMax(m_width, image.width());
        m_height = qMax(m_height, image.height());
        QRect box = image.rect();
        if (m_trim) {
            box = visibleBox(image);
        }
        // The number is the frame's index padded to four digits: the third frame is "0002.rgba",
        // or "trim_0002.rgba" when trimmed.
        const QString file = (m_trim ? QStringLiteral("trim_%1.rgba") : QStringLiteral("%1.rgba"))
                                 .arg(m_frames.size(), 4, 10, QLatin1Char('0'));
        QSaveFile out(m_folder + file);
        if (!out.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("cannot write %1").arg(out.fileName());
            return false;
        }
        // Only the box is written, row by row and without gaps, so the file holds exactly width *
        // height * 4 bytes, the size getSpriteSheet checks. QRect::bottom() is the last row inside
        // the box, hence the <=.
        for (int y = box.top(); y <= box.bottom(); ++y) {
            const char* row = reinterpret_cast<const char*>(image.constScanLine(y)) + box.left() * 4;
            out.write(row, box.width() * 4);
        }
        // QSaveFile remembers a failed write and then refuses to commit, so the single writes
        // above need no check. The frame joins the list only after this succeeds.
        if (!out.commit()) {
            *error = QStringLiteral("cannot write %1").arg(out.fileName());
            return false;
        }
        QJsonObject f;
        f.insert(QStringLiteral("x"), box.x());
        f.insert(QStringLiteral("y"), box.y());
        f.insert(QStringLiteral("w"), box.width());
        f.insert(QStringLiteral("h"), box.height());
        f.insert(QStringLiteral("file"), file);
        m_frames.append(f);
        return true;
    }

    // Writes the index last, so a folder only counts as done once every frame is there.
    bool finish(int interval, QString* error)
    {
        if (m_frames.isEmpty()) {
            *error = QStringLiteral("no frames");
            return false;
        }
        QJsonObject root;
        // At least 1, because getSpriteSheet rejects an interval of zero or less.
        root.insert(QStringLiteral("interval"), qMax(1, interval));
        root.insert(QStringLiteral("width"), m_width);
        root.insert(QStringLiteral("height"), m_height);
        root.insert(QStringLiteral("frames"), m_frames);
        QSaveFile out(m_folder + indexName(m_trim));
        if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) < 0
            || !out.commit()) {
            *error = QStringLiteral("cannot write the sheet");
            return false;
        }
        return true;
    }

private:
    static QRect visibleBox(const QImage& image)
    {
        // The bounds start inside out, so the first visible pixel sets all four. Visible pixels at
        // (2,3) and (5,4) give a box at (2,3) of 4 by 2, as both corners belong to the rectangle.
        int left = image.width(), top = image.height(), right = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            const uchar* row = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                if (row[x * 4 + 3] != 0) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                    top = qMin(top, y);
                    bottom = qMax(bottom, y);
                }
            }
        }
        // No pixel was visible. An empty box would not do, as getSpriteSheet refuses frames
        // without width or height.
        if (right < 0) {
            return QRect(0, 0, 1, 1); // an empty frame keeps one transparent pixel
        }
        return QRect(QPoint(left, top), QPoint(right, bottom));
    }

    QString m_folder;
    bool m_trim;
    QJsonArray m_frames;
    int m_width = 0;
    int m_height = 0;
};

bool decodeWebp(const QString& filePath, FrameWriter& writer, int* interval, QString* error)
{
    QImageReader reader(filePath, "webp");
    if (!reader.canRead()) {
        *error = QStringLiteral("not a WebP picture: %1").arg(reader.errorString());
        return false;
    }
    // Checked before the first read, so an oversized picture is turned down before it is decoded.
    // A size the reader cannot tell is -1 by -1 and passes; FrameWriter::add checks each decoded
    // frame again.
    const QSize size = reader.size();
    if (size.width() > kMaxSide || size.height() > kMaxSide) {
        *error = QStringLiteral("picture too large");
        return false;
    }
    *interval = 0;
    int count = 0;
    while (count < kMaxFrames) {
        const QImage image = reader.read();
        if (image.isNull()) {
            break;
        }
        // The sheet has one interval for all frames: the first positive delay counts and later
        // ones are ignored.
        if (*interval <= 0) {
            *interval = reader.nextImageDelay();
        }
        if (!writer.add(image, error)) {
            return false;
        }
        ++count;
        // A failed jump alone does not end the loop, since reading may itself move on to the next
        // picture. With an imageCount of 3 and jumps that fail, the loop ends once count is 3.
        if (!reader.jumpToNextImage() && reader.imageCount() <= count) {
            break;
        }
    }
    if (count == 0) {
        *error = QStringLiteral("no frames: %1").arg(reader.errorString());
        return false;
    }
    // A picture without a delay, such as a still one, gets 40 ms, which is 25 frames a second.
    if (*interval <= 0) {
        *interval = 40;
    }
    return true;
}

// These deleters let unique_ptr release FFmpeg objects on every return path. The FFmpeg functions
// take the address of a pointer and set it to null; here that is the deleter's own parameter.
struct FormatCloser
{
    void operator()(AVFormatContext* c) const { ffmpeg().avformat_close_input(&c); }
};
struct CodecCloser
{
    void operator()(AVCodecContext* c) const { ffmpeg().avcodec_free_context(&c); }
};
struct FrameCloser
{
    void operator()(AVFrame* f) const { ffmpeg().av_frame_free(&f); }
};
struct PacketCloser
{
    void operator()(AVPacket* p) const { ffmpeg().av_packet_free(&p); }
};

bool decodeMp4(const QString& filePath, FrameWriter& writer, int* interval, QString* error)
{
    // Comes before every other FFmpeg call in this function, and before any object whose deleter
    // needs the library.
    if (!loadFFmpeg()) {
        *error = QStringLiteral("no FFmpeg to decode the movie");
        return false;
    }
    AVFormatContext* rawFormat = nullptr;
    const QByteArray path = QFile::encodeName(filePath);
    // On failure FFmpeg frees the context itself, so the unique_ptr takes it over only after a
    // successful open.
    if (ffmpeg().avformat_open_input(&rawFormat, path.constData(), nullptr, nullptr) < 0) {
        *error = QStringLiteral("cannot open the movie");
        return false;
    }
    std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
    if (ffmpeg().avformat_find_stream_info(format.get(), nullptr) < 0) {
        *error = QStringLiteral("no stream information");
        return false;
    }
    const AVCodec* decoder = nullptr;
    const int streamIndex = ffmpeg().av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (streamIndex < 0 || !decoder) {
        *error = QStringLiteral("no video stream");
        return false;
    }
    // The stream belongs to format and must not be freed here.
    AVStream* stream = format->streams[streamIndex];
    std::unique_ptr<AVCodecContext, CodecCloser> codec(ffmpeg().avcodec_alloc_context3(decoder));
    if (!codec || ffmpeg().avcodec_parameters_to_context(codec.get(), stream->codecpar) < 0
        || ffmpeg().avcodec_open2(codec.get(), decoder, nullptr) < 0) {
        *error = QStringLiteral("cannot open the decoder");
        return false;
    }
    if (codec->width <= 0 || codec->height <= 0 || codec->width > kMaxSide || codec->height > kMaxSide) {
        *error = QStringLiteral("bad movie size");
        return false;
    }
    // Milliseconds per frame, rounded down: a rate of 30000/1001 gives 1000 * 1001 / 30000 = 33.
    // The 1000LL makes the product 64 bits wide, and the tests on num and den keep out a division
    // by zero.
    AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    *interval = (rate.num > 0 && rate.den > 0) ? qBound(1, int(1000LL * rate.den / rate.num), 10000) : 40;

    std::unique_ptr<AVFrame, FrameCloser> frame(ffmpeg().av_frame_alloc());
    std::unique_ptr<AVPacket, PacketCloser> packet(ffmpeg().av_packet_alloc());
    // A plain pointer that is freed once, after the loops. Code between here and there must report
    // errors through ok instead of returning, or the context leaks.
    SwsContext* sws = nullptr;
    int count = 0;
    bool ok = true;

    // Takes all frames the decoder has ready and passes them to the writer. True means the decoder
    // wants more input, has ended, or the frame limit is reached; false means error has been set.
    auto drain = [&]() -> bool {
        while (count < kMaxFrames) {
            const int r = ffmpeg().avcodec_receive_frame(codec.get(), frame.get());
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) {
                return true;
            }
            if (r < 0) {
                *error = QStringLiteral("decoding failed");
                return false;
            }
            const int w = frame->width, h = frame->height;
            if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
                *error = QStringLiteral("bad frame size");
                return false;
            }
            // Converts only the pixel format, as source and target sizes are equal. The context is
            // reused while size and format stay the same and replaced when they change in
            // mid-stream.
            sws = ffmpeg().sws_getCachedContext(sws, w, h, AVPixelFormat(frame->format), w, h, AV_PIX_FMT_RGBA,
                SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (!sws) {
                *error = QStringLiteral("cannot convert the frame");
                return false;
            }
            QImage image(w, h, QImage::Format_RGBA8888);
            // RGBA is packed into a single plane, so only the first pointer and stride are used.
            uint8_t* dst[4] = { image.bits(), nullptr, nullptr, nullptr };
            int dstStride[4] = { int(image.bytesPerLine()), 0, 0, 0 };
            ffmpeg().sws_scale(sws, frame->data, frame->linesize, 0, h, dst, dstStride);
            // The pixels are now in image, so the decoder's buffer can go back before the file is
            // written.
            ffmpeg().av_frame_unref(frame.get());
            if (!writer.add(image, error)) {
                return false;
            }
            ++count;
        }
        return true;
    };

    while (ok && count < kMaxFrames && ffmpeg().av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == streamIndex) {
            // A packet the decoder refuses is skipped; the frames it has still come out.
            ffmpeg().avcodec_send_packet(codec.get(), packet.get());
            ok = drain();
        }
        // Runs for packets of other streams and after a failed drain too, since av_read_frame
        // hands over a new reference each time.
        ffmpeg().av_packet_unref(packet.get());
    }
    // Decoders hold frames back to put them in display order. A null packet tells the decoder that
    // the input has ended, and the last drain then collects those frames.
    if (ok && count < kMaxFrames) {
        ffmpeg().avcodec_send_packet(codec.get(), nullptr);
        ok = drain();
    }
    ffmpeg().sws_freeContext(sws);
    if (ok && count == 0) {
        *error = QStringLiteral("no frames");
        ok = false;
    }
    return ok;
}

} // namespace

// Gives a folder beside the file, named after it without the last suffix: "a/b.c.mp4" becomes
// "a/b.c/" and "clip.webp" becomes "clip/". Nothing is created here.
QString getSaveFolderFromFilePath(const QString& filePath)
{
    const QFileInfo info(filePath);
    const QString dir = info.path();
    return (dir.isEmpty() || dir == QLatin1String(".") ? QString() : dir + QLatin1Char('/')) + info.completeBaseName()
        + QLatin1Char('/');
}

// On success the caller owns *sheet. When a check fails *sheet is null, and the frames read so far
// are freed along with result.
bool getSpriteSheet(const QString& folder, SpriteSheetVo** sheet, bool bTrim)
{
    if (!sheet) {
        return false;
    }
    *sheet = nullptr;
    const QString base = withSlash(folder);
    QFile index(base + indexName(bTrim));
    if (!index.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Broken JSON gives an empty object and so an empty frame list, which the next test rejects.
    const QJsonObject root = QJsonDocument::fromJson(index.readAll()).object();
    const QJsonArray frames = root.value(QStringLiteral("frames")).toArray();
    if (frames.isEmpty()) {
        return false;
    }
    auto result = std::make_unique<SpriteSheetVo>();
    result->interval = root.value(QStringLiteral("interval")).toInt(40);
    result->width = root.value(QStringLiteral("width")).toInt();
    result->height = root.value(QStringLiteral("height")).toInt();
    if (result->interval <= 0 || result->width <= 0 || result->height <= 0) {
        return false;
    }
    for (const QJsonValue& v : frames) {
        const QJsonObject f = v.toObject();
        auto frame = std::make_unique<SpriteFrameVo>();
        frame->x = f.value(QStringLiteral("x")).toInt();
        frame->y = f.value(QStringLiteral("y")).toInt();
        frame->width = f.value(QStringLiteral("w")).toInt();
        frame->height = f.value(QStringLiteral("h")).toInt();
        const QString file = f.value(QStringLiteral("file")).toString();
        // Frame files lie directly beside the index, so a name with a path separator is refused.
        if (file.isEmpty() || file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')) || frame->width <= 0
            || frame->height <= 0) {
            return false;
        }
        frame->path = base + file;
        // Ensures the file holds the pixels the index promises: a frame of 10 by 4 needs exactly
        // 160 bytes. A missing file has size 0 and fails as well. The 64-bit product cannot
        // overflow for large values in the index.
        if (QFileInfo(frame->path).size() != qint64(frame->width) * frame->height * 4) {
            return false;
        }
        result->frames.append(frame.release());
    }
    *sheet = result.release();
    return true;
}

// Blocks until the conversion is done. The caller owns the returned sheet; on failure the result
// is null, the reason is logged, and error, which may be null, receives it.
SpriteSheetVo* convertMovieFile(
    const QString& kind, const QString& filePath, const QString& saveFolder, bool bTrim, QString* error)
{
    QString why;
    // QSaveFile does not create folders, so this must come before the first frame is written.
    QDir().mkpath(saveFolder);
    FrameWriter writer(saveFolder, bTrim);
    int interval = 40;
    bool ok = false;
    if (kind == QLatin1String("webp2png")) {
        ok = decodeWebp(filePath, writer, &interval, &why);
    } else if (kind == QLatin1String("mp42png")) {
        ok = decodeMp4(filePath, writer, &interval, &why);
    } else {
        why = QStringLiteral("unknown conversion %1").arg(kind);
    }
    // After a failed decode finish is not called, so no index is written for a partial set of
    // frames and the decoder's message stays in why.
    ok = ok && writer.finish(interval, &why);
    SpriteSheetVo* sheet = nullptr;
    if (ok && !getSpriteSheet(saveFolder, &sheet, bTrim)) {
        why = QStringLiteral("the written sheet does not read back");
        ok = false;
    }
    if (!ok) {
        qWarning().noquote() << "[MOVIE]" << kind << filePath << "failed:" << why;
        if (error) {
            *error = why;
        }
        return nullptr;
    }
    return sheet;
}

// The callback runs on the watcher's thread, which needs an event loop, and receives null when the
// conversion failed. If context is destroyed first, the watcher goes with it and the callback is
// not called; the conversion still runs to its end.
void convertMovieFileToPngs(QObject* context, const QString& kind, const QString& filePath, const QString& saveFolder,
    bool bTrim, std::function<void(SpriteSheetVo*)> callback)
{
    // The result waits here until the context's thread takes it; untaken, it is freed.
    struct Holder
    {
        QMutex mutex;
        SpriteSheetVo* sheet = nullptr;
        ~Holder() { delete sheet; }
        SpriteSheetVo* take()
        {
            QMutexLocker lock(&mutex);
            SpriteSheetVo* s = sheet;
            // Cleared so that the destructor does not delete a sheet that has been handed over.
            sheet = nullptr;
            return s;
        }
    };
    // Shared by the worker and the finished handler; whichever lets go last frees a sheet nobody
    // took.
    auto holder = std::make_shared<Holder>();
    auto* watcher = new QFutureWatcher<void>(context);
    // Connected before setFuture, so that even a very short conversion cannot finish unnoticed.
    QObject::connect(watcher, &QFutureWatcher<void>::finished, watcher, [watcher, holder, callback] {
        watcher->deleteLater();
        SpriteSheetVo* sheet = holder->take();
        if (callback) {
            // From here on the callback owns the sheet.
            callback(sheet);
        } else {
            delete sheet;
        }
    });
    // The worker holds copies of its arguments and touches neither context nor watcher, so both
    // may be gone before it ends.
    watcher->setFuture(QtConcurrent::run([holder, kind, filePath, saveFolder, bTrim] {
        SpriteSheetVo* sheet = convertMovieFile(kind, filePath, saveFolder, bTrim);
        QMutexLocker lock(&holder->mutex);
        holder->sheet = sheet;
    }));
}

} // namespace VideoMovieUtils
