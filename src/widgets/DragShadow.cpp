/*
 * Colours its dots from a picture of the screen taken when the window is shown, not from the live
 * screen. paintEvent maps each dot to its screen position through pos() and inverts the pixel
 * found there, so the colours depend on where the window is.
 */
#include "widgets/DragShadow.h"
#include "widgets/WindowPolicy.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

DragShadow::DragShadow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    peltra::shapeToWhatItDraws(this);
}

DragShadow::~DragShadow() = default;

void DragShadow::moveTo(const QPoint& point)
{
    move(point);
    // Moving alone need not cause a repaint, and the dots would keep the colours of the old place.
    update();
}

void DragShadow::setOddGeometry(const QRect& rect)
{
    QRect r = rect;
    // Dots are 2 px apart, so only an odd length has one at both ends: 100 becomes 101, with dots
    // at 0, 2 and so on to 100.
    if (r.width() % 2 == 0) {
        r.setWidth(r.width() + 1);
    }
    if (r.height() % 2 == 0) {
        r.setHeight(r.height() + 1);
    }
    setGeometry(r);
}

void DragShadow::showEvent(QShowEvent* event)
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Taken before the window is on screen, so its own dots are not in the picture.
        m_snapshot = screen->grabWindow(0).toImage();
    }
    QWidget::showEvent(event);
}

void DragShadow::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setBrush(Qt::NoBrush);
    QPen pen(Qt::black, 1, Qt::SolidLine);
    painter.setPen(pen);
    painter.drawPoint(0, 0);
    const QPoint origin = pos();
    auto dot = [&](int x, int y) {
        const QPoint onScreen = origin + QPoint(x, y);
        QColor colour = Qt::black;
        // Positions outside the snapshot, or a missing snapshot, leave the dot black.
        if (m_snapshot.valid(onScreen)) {
            const QRgb rgb = m_snapshot.pixel(onScreen);
            colour = QColor(255 - qRed(rgb), 255 - qGreen(rgb), 255 - qBlue(rgb));
        }
        pen.setColor(colour);
        painter.setPen(pen);
        painter.drawPoint(x, y);
    };
    const int w = width(), h = height();
    // Each inner ring starts one pixel further in, which staggers its dots against the ring
    // outside it.
    for (int i = 0; i < 4; ++i) {
        for (int x = i; x < w - i; x += 2) {
            dot(x, i);
            dot(x, h - i - 1);
        }
        for (int y = i; y < h - i; y += 2) {
            dot(i, y);
            dot(w - i - 1, y);
        }
    }
}
