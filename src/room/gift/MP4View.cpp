#include "room/gift/MP4View.h"

#include "live/manager/RLiveMgr.h"
#include "rutility/VideoMovieUtils.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <cmath>

namespace {

int scaled(int value, float scale)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * scale));
}

} // namespace

MP4View::MP4View(QWidget* parent)
    : QWidget(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &MP4View::sltIndexUpdate);
}

MP4View::~MP4View() = default;

void MP4View::fail(const char* message)
{
    qInfo() << "[MP4]" << message;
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
    stop();
    m_url = url;
    m_scale = scale;
    m_loops = loops;

    QPointer<MP4View> guard(this);
    RLiveMgr::getInstance()->downloadMovieGift(
        url, saveFolder, true, [guard, url](VideoMovieUtils::SpriteSheetVo* sheet) {
            if (!guard) {
                delete sheet;
                return;
            }
            guard->sheetArrived(url, sheet);
        });
}

void MP4View::sheetArrived(const QString& url, VideoMovieUtils::SpriteSheetVo* sheet)
{
    if (sheet && m_url == url) {
        m_sheet.reset(sheet);
        m_interval = sheet->interval;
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
    m_timer.stop();
    m_sheet.reset();
    m_url.clear();
    m_scale = 0.5f;
    m_loops = 0;
    m_loopsDone = 0;
    m_frameIndex = 0;
    update();
}

void MP4View::sltIndexUpdate()
{
    const int frames = m_sheet ? m_sheet->frames.size() : 0;
    ++m_frameIndex;
    if (m_frameIndex >= frames) {
        ++m_loopsDone;
        m_frameIndex = 0;
    }
    if (m_loops > 0 && m_loopsDone >= m_loops) {
        stop();
        emit onEvent(MP4ViewEvent_Finish);
        return;
    }
    update();
}

void MP4View::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    auto drawBackground = [this, &painter] {
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    };
    if (!m_sheet || m_frameIndex < 0 || m_frameIndex >= m_sheet->frames.size()) {
        drawBackground();
        return;
    }
    const VideoMovieUtils::SpriteFrameVo* frame = m_sheet->frames.at(m_frameIndex);
    if (!frame || frame->path.isEmpty()) {
        drawBackground();
        return;
    }
    QFile file(frame->path);
    if (!file.open(QIODevice::ReadOnly)) {
        drawBackground();
        return;
    }
    const QByteArray pixels = file.readAll();
    const qint64 needed = qint64(frame->width) * frame->height * 4;
    if (frame->width <= 0 || frame->height <= 0 || pixels.size() < needed) {
        // A short file is not a frame; painting it would read past its end.
        drawBackground();
        return;
    }
    const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), frame->width, frame->height,
        frame->width * 4, QImage::Format_RGBA8888);

    const QSize canvas(scaled(m_sheet->width, m_scale), scaled(m_sheet->height, m_scale));
    QRect canvasRect(QPoint(0, 0), canvas);
    canvasRect.moveCenter(rect().center());
    const QPoint pos = canvasRect.topLeft() + QPoint(scaled(frame->x, m_scale), scaled(frame->y, m_scale));
    const QSize size(scaled(frame->width, m_scale), scaled(frame->height, m_scale));

    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QPixmap pixmap = QPixmap::fromImage(image).scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    painter.drawPixmap(pos, pixmap);
}
