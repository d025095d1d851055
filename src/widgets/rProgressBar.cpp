/*
 * Paints the track over the whole widget, then fills the path from chunkPath with a gradient.
 * paintEvent turns the value into a chunk width p in pixels, and chunkPath picks the outline by
 * where p falls between the two rounded ends. QProgressBar's own painting is not called, so its
 * text does not appear.
 */
#include "widgets/rProgressBar.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

rProgressBar::rProgressBar(QWidget* parent)
    : QProgressBar(parent)
{ }

rProgressBar::~rProgressBar() = default;

QPainterPath rProgressBar::chunkPath(int w, int h, double p)
{
    const int r = h / 2;
    const int d = 2 * r;
    const QRectF cap(0, 0, d, d);
    QPainterPath path;
    // With h = 20, r is 10: p = 5 gives an angle of about 60 degrees, so the arcs run from 120 to
    // 240 degrees, counterclockwise from three o'clock. At p = 0 the angle is 0 and nothing is
    // filled.
    if (p <= r) {
        // The segment of the left end cap cut by the vertical line x = p.
        const double a = qAcos(qAbs(p - r) / r);
        const double deg = a * 180 / M_PI;
        path.moveTo(p, r - r * qSin(a));
        path.arcTo(cap, int(180 - deg), int(deg));
        path.arcTo(cap, 180, int(deg));
        path.lineTo(int(p), int(r - r * qSin(a)));
    } else if (p <= w - r) {
        path.moveTo(p, 0);
        path.arcTo(cap, 90, 90);
        path.arcTo(cap, 180, 90);
        path.lineTo(p, d);
        path.lineTo(p, 0);
    } else {
        // In the last r pixels a right cap ending at p replaces the straight cut: p = 95 and d =
        // 20 put it from 75 to 95.
        const QRectF rightCap(int(p - d), 0, d, d);
        path.moveTo(r, 0);
        path.arcTo(cap, 90, 90);
        path.lineTo(0, h - d);
        path.arcTo(cap, 180, 90);
        path.lineTo(p - d, h);
        path.arcTo(rightCap, 270, 90);
        path.lineTo(p, d);
        path.arcTo(rightCap, 0, 90);
        path.lineTo(d, 0);
    }
    return path;
}

void rProgressBar::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    const int w = width();
    const int h = height();
    const int r = h / 2;
    // An unset bar (value below the minimum) or one without range shows no chunk.
    const double p = maximum() > 0 ? qBound(0.0, double(w) * value() / maximum(), double(w)) : 0.0;

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::transparent);
    painter.setBrush(QColor(73, 73, 75));
    painter.drawRoundedRect(rect(), r, r);

    // Ends at p, so a short chunk still runs through both colours.
    QLinearGradient gradient(0, 0, int(p), 0);
    gradient.setColorAt(0, QColor(43, 74, 255));
    gradient.setColorAt(1, QColor(255, 66, 213));
    painter.fillPath(chunkPath(w, h, p), gradient);
}
