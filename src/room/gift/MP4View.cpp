/*
 * Turns a movie url into timed painting of extracted frame files. play() checks its arguments,
 * resets the view and requests a sprite sheet; sheetArrived() takes it over and starts the timer,
 * whose ticks advance the frame, refill the cache and repaint. Decoding runs on the global thread
 * pool, but results are posted back to the GUI thread, which alone touches the view's state. Two
 * counters sort out late results: m_playSerial for sheets and m_cacheGeneration for decoded
 * frames.
 */
#include "room/gift/MP4View.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/VideoMovieUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QThreadPool>

#include <cmath>

namespace {

// Rounds to the nearest pixel, halves away from zero: 101 at scale 0.5 gives 51.
int scaled(int value, float scale)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * scale));
}

// One frame file as an image of its size; a null image when the file is
// missing or shorter than the frame.
QImage readFrame(const QString& path, int width, int height)
{
    if (path.isEmpty() || width <= 0 || height <= 0) {
        return QImage();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QImage();
    }
    const QByteArray pixels = file.readAll();
    if (pixels.size() < qint64(width) * height * 4) {
        // A short file is not a frame; painting it would read past its end.
        return QImage();
    }
    // The inner image only refers to the bytes of pixels, which are freed on return; copy() gives
    // the result its own memory.
    return QImage(reinterpret_cast<const uchar*>(pixels.constData()), width, height, width * 4, QImage::Format_RGBA8888)
        .copy();
}

// The frame as paint draws it: scaled to its size on the canvas, nearest
// pixel, premultiplied for a quick blit.
QImage scaleFrame(const QImage& frame, const QSize& size)
{
    return frame.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

// What a decode running on the pool shares with its view. Only the GUI thread
// reads or writes view.
struct MP4View::CacheShared
{
    MP4View* view = nullptr;
};

MP4View::MP4View(QWidget* parent)
    : QWidget(parent)
    , m_shared(std::make_shared<CacheShared>())
{
    m_shared->view = this;
    connect(&m_timer, &QTimer::timeout, this, &MP4View::sltIndexUpdate);
}

MP4View::~MP4View()
{
    // Decodes still running hold m_shared too. Their results check this pointer on the GUI thread,
    // so they find null instead of a destroyed view.
    m_shared->view = nullptr;
}

qint64 MP4View::frameCacheBudget()
{
    bool ok = false;
    const qint64 kb
        = RGlobalConfig::getInstance()->getConfig(QStringLiteral("MovieFrameCacheKB")).trimmed().toLongLong(&ok);
    // 0 is a valid setting and turns caching off, since fillCache() then returns at once; each
    // paint reads its file. A setting of 1024 gives 1048576 bytes.
    if (!ok || kb < 0) {
        return qint64(kDefaultFrameCacheMB) * 1024 * 1024;
    }
    return kb * 1024;
}

int MP4View::frameCount() const
{
    return m_sheet ? m_sheet->frames.size() : 0;
}

void MP4View::fail(const char* message)
{
    qInfo() << "[MP4]" << message;
    // Stops a movie that is already playing as well, and comes before the signal so that a
    // listener may call play() again from its slot.
    stop();
    emit onEvent(MP4ViewEvent_Finish);
}

void MP4View::play(const QString& url, const QString& folder, float scale, int loops)
{
    if (url.isEmpty()) {
        fail("url is empty");
        return;
    }
    if (scale < 0.1f) {
        fail("scale is empty");
        return;
    }
    if (loops < 0) {
        fail("loop is empty");
        return;
    }
    QString saveFolder = folder;
    if (saveFolder.isEmpty()) {
        saveFolder = url.contains(QLatin1String(".webp"), Qt::CaseInsensitive) ? QStringLiteral("res/webp/")
                                                                               : QStringLiteral("res/mp4/");
    }
    // Must come before the assignments below, as it resets the url, scale and loop count.
    stop();
    m_url = url;
    m_scale = scale;
    m_loops = loops;
    const quint64 serial = ++m_playSerial;

    QPointer<MP4View> guard(this);
    RLiveMgr::getInstance()->downloadMovieGift(
        url, saveFolder, true, [guard, serial, url](VideoMovieUtils::SpriteSheetVo* sheet) {
            // The callback owns the sheet, so each path either deletes it or hands it to m_sheet.
            if (!guard) {
                delete sheet;
                return;
            }
            guard->sheetArrived(serial, url, sheet);
        });
}

void MP4View::sheetArrived(quint64 serial, const QString& url, VideoMovieUtils::SpriteSheetVo* sheet)
{
    if (serial != m_playSerial) {
        // An earlier play's movie, overtaken by a later play or a stop: the
        // movie now current is not this callback's business.
        qInfo() << "[MP4] late sheet dropped" << url;
        delete sheet;
        return;
    }
    if (sheet && m_url == url && !sheet->frames.isEmpty()) {
        m_sheet.reset(sheet);
        m_interval = sheet->interval;
        // Read once per movie, so a changed setting counts from the next play. It has to be set
        // before fillCache(), which does nothing while the budget is 0.
        m_budget = frameCacheBudget();
        fillCache();
        m_timer.start(m_interval);
        emit onEvent(MP4ViewEvent_Start);
        return;
    }
    delete sheet;
    stop();
    emit onEvent(MP4ViewEvent_Finish);
}

void MP4View::stop()
{
    // Makes the callback of a download still under way stale, so its sheet is deleted on arrival.
    ++m_playSerial;
    m_timer.stop();
    m_sheet.reset();
    dropCache();
    m_url.clear();
    m_scale = 0.5f;
    m_loops = 0;
    m_loopsDone = 0;
    m_frameIndex = 0;
    update();
}

void MP4View::dropCache()
{
    // Running decodes cannot be cancelled, only ignored by their old generation. Clearing
    // m_pending lets the next sheet start its own decodes without waiting for them.
    ++m_cacheGeneration;
    m_cache.clear();
    m_pending.clear();
    m_failed.clear();
    m_cachedBytes = 0;
}

QSize MP4View::frameSize(int index) const
{
    const VideoMovieUtils::SpriteFrameVo* frame = m_sheet->frames.at(index);
    if (!frame) {
        return QSize();
    }
    return QSize(scaled(frame->width, m_scale), scaled(frame->height, m_scale));
}

QRect MP4View::canvasRect() const
{
    const QSize canvas(scaled(m_sheet->width, m_scale), scaled(m_sheet->height, m_scale));
    QRect rect(QPoint(0, 0), canvas);
    // The scaled canvas is centred in the widget, and frame offsets count from its corner: at
    // scale 0.5 a frame at (100, 40) is drawn 50 right of and 20 below it.
    rect.moveCenter(this->rect().center());
    return rect;
}

QPoint MP4View::framePos(int index) const
{
    const VideoMovieUtils::SpriteFrameVo* frame = m_sheet->frames.at(index);
    return canvasRect().topLeft() + QPoint(scaled(frame->x, m_scale), scaled(frame->y, m_scale));
}

// Keeps the frames from the one shown onwards (wrapping round for the next
// loop) that fit the budget, drops the others, and asks the pool for the
// missing ones in the order they will be shown.
void MP4View::fillCache()
{
    const int count = frameCount();
    if (count == 0 || m_budget <= 0) {
        return;
    }
    QVector<int> window;
    qint64 bytes = 0;
    // With 5 frames and frame 3 showing, the order is 3, 4, 0, 1, 2. The first frame that does not
    // fit ends the window, so it has no gaps. At 340 x 340 a frame takes 462400 bytes, and the
    // default 64 MB holds 145 of them.
    for (int step = 0; step < count; ++step) {
        const int index = (m_frameIndex + step) % count;
        const QSize size = frameSize(index);
        const qint64 frameBytes = qint64(size.width()) * size.height() * 4;
        if (bytes + frameBytes > m_budget) {
            break;
        }
        bytes += frameBytes;
        window.append(index);
    }
    const QSet<int> wanted(window.cbegin(), window.cend());
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        if (!wanted.contains(it.key())) {
            // Subtracted before the erase, which invalidates the iterator; m_cachedBytes must
            // match the images held.
            m_cachedBytes -= it.value().sizeInBytes();
            it = m_cache.erase(it);
        } else {
            ++it;
        }
    }
    for (int index : qAsConst(window)) {
        // The rest of the window is not forgotten: frameDecoded() calls this method again after
        // each result.
        if (m_pending.size() >= kMaxDecodesInFlight) {
            break;
        }
        if (m_cache.contains(index) || m_pending.contains(index) || m_failed.contains(index)) {
            continue;
        }
        const VideoMovieUtils::SpriteFrameVo* frame = m_sheet->frames.at(index);
        const QSize size = frameSize(index);
        if (!frame || size.isEmpty()) {
            continue;
        }
        m_pending.insert(index);
        // Plain copies for the worker, because the GUI thread may release the sheet while the
        // decode runs.
        const QString path = frame->path;
        const int width = frame->width;
        const int height = frame->height;
        const quint64 generation = m_cacheGeneration;
        std::shared_ptr<CacheShared> shared = m_shared;
        QThreadPool::globalInstance()->start([shared, generation, index, path, width, height, size] {
            const QImage raw = readFrame(path, width, height);
            const QImage image = raw.isNull() ? QImage() : scaleFrame(raw, size);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [shared, generation, index, image] {
                    if (shared->view) {
                        shared->view->frameDecoded(generation, index, image);
                    }
                },
                Qt::QueuedConnection);
        });
    }
}

void MP4View::frameDecoded(quint64 generation, int index, const QImage& image)
{
    // Checked before m_pending is touched: the same index may by now be pending for the new sheet.
    if (generation != m_cacheGeneration || !m_sheet) {
        return; // for a sheet or a scale no longer shown
    }
    m_pending.remove(index);
    if (image.isNull()) {
        // Unreadable: paint falls back to the disk for it; it is not asked
        // again for this sheet, so a broken frame costs no busy loop.
        m_failed.insert(index);
        emit frameUnreadable(index);
        fillCache();
        return;
    }
    const qint64 bytes = image.sizeInBytes();
    // The budget is checked again, because the window may have moved during the decode. A frame
    // that has left the window is removed by the fillCache() below.
    if (!m_cache.contains(index) && m_cachedBytes + bytes <= m_budget) {
        m_cache.insert(index, image);
        m_cachedBytes += bytes;
        emit frameCached(index);
    }
    fillCache();
}

void MP4View::seekFrame(int index)
{
    if (!m_sheet || index < 0 || index >= frameCount()) {
        return;
    }
    // Leaves the timer, the loop count and the cache window as they are.
    m_frameIndex = index;
    update();
}

void MP4View::sltIndexUpdate()
{
    const int frames = frameCount();
    // Frame 0 is shown from the start, so the first tick moves to frame 1. With 3 frames and 2
    // loops the sixth tick ends the movie, after the last frame has had its full interval. With 0
    // loops the count rises but ends nothing.
    ++m_frameIndex;
    if (m_frameIndex >= frames) {
        ++m_loopsDone;
        m_frameIndex = 0;
    }
    if (m_loops > 0 && m_loopsDone >= m_loops) {
        // Resets the view before the signal, so a play() called from a listener is not undone
        // here.
        stop();
        emit onEvent(MP4ViewEvent_Finish);
        return;
    }
    // Moves the window on to the new frame, dropping the one just shown unless the budget still
    // holds it for the next loop.
    fillCache();
    update();
}

void MP4View::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    auto drawBackground = [this, &painter] {
        QStyleOption option;
        option.initFrom(this);
        // A QWidget subclass with its own paintEvent() shows a style sheet background only when it
        // draws it this way.
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    };
    if (!m_sheet || m_frameIndex < 0 || m_frameIndex >= m_sheet->frames.size()) {
        drawBackground();
        return;
    }
    const VideoMovieUtils::SpriteFrameVo* frame = m_sheet->frames.at(m_frameIndex);
    if (!frame) {
        drawBackground();
        return;
    }
    const auto cached = m_cache.constFind(m_frameIndex);
    if (cached != m_cache.constEnd()) {
        // Cached images already have their final size and are drawn unscaled.
        painter.drawImage(framePos(m_frameIndex), cached.value());
        return;
    }
    // Not decoded yet: read it from disk for this paint.
    const QImage image = readFrame(frame->path, frame->width, frame->height);
    if (image.isNull()) {
        drawBackground();
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QPixmap pixmap
        = QPixmap::fromImage(image).scaled(frameSize(m_frameIndex), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    painter.drawPixmap(framePos(m_frameIndex), pixmap);
}
