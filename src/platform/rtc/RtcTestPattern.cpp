/*
 * Draws the simulated camera's picture and converts it to the two layouts a sink can ask for.
 * render takes the cached bars from prepareBackground, copies them and adds the moving disc and
 * the text, so a run of frames of one size paints the bars only once. toAbgr and toI420 are
 * stateless and take the image render returns; an image in another format is converted to RGBA
 * first. The disc's place depends on the clock and not on the frame number, so a skipped frame
 * doesn't slow it down.
 */
#include "rtc/RtcTestPattern.h"

#include <QDateTime>
#include <QPainter>
#include <QPen>
#include <QtEndian>

namespace agora::rtc {

namespace {

// Time of one crossing; the disc then starts again at the left edge instead of turning back.
constexpr qint64 kCrossingMs = 2000;

// No bar and no mark is light and plain enough to be taken for a window the
// desktop left undrawn: the first bar is a mid grey, the mark a disc.
const QRgb kBars[] = { qRgb(128, 128, 128), qRgb(192, 192, 0), qRgb(0, 192, 192), qRgb(0, 192, 0), qRgb(192, 0, 192),
    qRgb(192, 0, 0), qRgb(0, 0, 192), qRgb(16, 16, 16) };

} // namespace

RtcTestPattern::RtcTestPattern(const QString& label)
    : m_label(label)
{ }

void RtcTestPattern::prepareBackground(int width, int height)
{
    // A null image is 0 x 0, so the first real size falls through to the painting below, as does
    // any later change of size.
    if (m_background.width() == width && m_background.height() == height) {
        return;
    }
    m_background = QImage(width, height, QImage::Format_RGBA8888);
    QPainter painter(&m_background);
    const int bars = int(sizeof(kBars) / sizeof(kBars[0]));
    // Both edges come from the same formula, so neighbouring bars meet without a gap and the last
    // one ends exactly at width. For width 100 the edges are 0, 12, 25, 37, 50, 62, 75, 87 and
    // 100.
    for (int i = 0; i < bars; ++i) {
        const int left = width * i / bars;
        const int right = width * (i + 1) / bars;
        painter.fillRect(left, 0, right - left, height, QColor(kBars[i]));
    }
}

int RtcTestPattern::markX(int width, qint64 nowMs)
{
    // render computes the same side for the disc; change both together, or the disc no longer
    // stops at the right edge.
    const int side = qMax(8, width / 8);
    const int travel = qMax(1, width - side);
    // The product is computed in 64 bits because nowMs is a qint64. For width 640 the side is 80
    // and the travel 560, so 500 ms into a crossing gives 500 * 560 / 2000 = 140.
    return int((nowMs % kCrossingMs) * travel / kCrossingMs);
}

QImage RtcTestPattern::render(int width, int height, qint64 nowMs, int frameNumber)
{
    prepareBackground(width, height);
    // The disc and text go on a copy; the cached bars must stay clean for the next frame.
    QImage frame = m_background.copy();
    QPainter painter(&frame);
    const int side = qMax(8, width / 8);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(16, 16, 16), qMax(2, side / 16)));
    painter.setBrush(QColor(240, 120, 0));
    painter.drawEllipse(QRect(markX(width, nowMs), height / 2 - side / 2, side, side).adjusted(1, 1, -1, -1));
    painter.setRenderHint(QPainter::Antialiasing, false);

    QFont font = painter.font();
    font.setPixelSize(qMax(10, height / 14));
    painter.setFont(font);
    const QString time = QDateTime::fromMSecsSinceEpoch(nowMs).toString(QStringLiteral("hh:mm:ss.zzz"));
    const QString text = QStringLiteral("%1  #%2\n%3").arg(m_label).arg(frameNumber).arg(time);
    // Centred: a view that shows only the middle of the picture (each side of
    // a PK, a mic seat) still shows the whole text.
    const QRect box(width / 20, height / 20, width - width / 10, height / 3);
    painter.setPen(Qt::black);
    // The same text in black, two pixels down and right, gives the white text an edge on the
    // lighter bars.
    painter.drawText(box.translated(2, 2), Qt::AlignHCenter | Qt::AlignTop, text);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, text);
    return frame;
}

QByteArray RtcTestPattern::toAbgr(const QImage& rgba)
{
    // The loop below reads four bytes per pixel as R, G, B, A, so another format has to be
    // converted before its rows are read.
    const QImage image
        = rgba.format() == QImage::Format_RGBA8888 ? rgba : rgba.convertToFormat(QImage::Format_RGBA8888);
    const int width = image.width();
    QByteArray out(width * image.height() * 4, Qt::Uninitialized);
    auto* target = reinterpret_cast<uchar*>(out.data());
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        uchar* dest = target + y * width * 4;
        for (int x = 0; x < width; ++x) {
            // Bytes R, G, B, A become A, B, G, R: the group of four reversed.
            qToBigEndian(qFromLittleEndian<quint32>(row + x * 4), dest + x * 4);
        }
    }
    return out;
}

QByteArray RtcTestPattern::toI420(const QImage& rgba)
{
    const QImage image
        = rgba.format() == QImage::Format_RGBA8888 ? rgba : rgba.convertToFormat(QImage::Format_RGBA8888);
    const int width = image.width();
    const int height = image.height();
    // Rounded up, so an odd last column or row still gets a chroma sample: width 5 gives 3
    // samples.
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    QByteArray out(width * height + 2 * chromaWidth * chromaHeight, Qt::Uninitialized);
    auto* luma = reinterpret_cast<uchar*>(out.data());
    uchar* planeU = luma + width * height;
    uchar* planeV = planeU + chromaWidth * chromaHeight;
    for (int y = 0; y < height; ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const int r = row[x * 4], g = row[x * 4 + 1], b = row[x * 4 + 2];
            // Integer weights scaled by 256, with 128 added for rounding. White gives (220 * 255 +
            // 128) >> 8 = 219, plus 16 is 235; black gives 16.
            luma[y * width + x] = uchar(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
        }
    }
    for (int cy = 0; cy < chromaHeight; ++cy) {
        for (int cx = 0; cx < chromaWidth; ++cx) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = 0; dy < 2; ++dy) {
                // At an odd edge the last row is read twice instead of reading past the image:
                // with height 5, cy = 2 takes row 4 both times. The columns below do the same, so
                // n is 4 for each block.
                const int y = qMin(height - 1, cy * 2 + dy);
                const uchar* row = image.constScanLine(y);
                for (int dx = 0; dx < 2; ++dx) {
                    const int x = qMin(width - 1, cx * 2 + dx);
                    r += row[x * 4];
                    g += row[x * 4 + 1];
                    b += row[x * 4 + 2];
                    ++n;
                }
            }
            r /= n;
            g /= n;
            b /= n;
            // The weights of each chroma sum add up to 0, so a grey pixel gives 128 in both
            // planes. Pure blue gives U = ((112 * 255 + 128) >> 8) + 128 = 240.
            planeU[cy * chromaWidth + cx] = uchar(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
            planeV[cy * chromaWidth + cx] = uchar(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
        }
    }
    return out;
}

} // namespace agora::rtc
