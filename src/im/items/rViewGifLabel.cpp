/*
 * Plays a GIF inside a label and scales it with the mouse wheel. The label and the movie have to
 * share one size, so every change goes through setSize, which also stores it in m_size as the
 * start of the next wheel step.
 */
#include "im/items/rViewGifLabel.h"

#include <QWheelEvent>

namespace {

const int kStep = 10;
const int kSmallest = 120;

} // namespace

rViewGifLabel::rViewGifLabel(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setMovie(&m_movie);
}

rViewGifLabel::~rViewGifLabel() = default;

// Only stores the limits for enlarging; the current size stays. They start at 0, so they have to
// be set before the wheel enlarges anything.
void rViewGifLabel::setMaxSize(int width, int height)
{
    m_maxWidth = width;
    m_maxHeight = height;
}

void rViewGifLabel::setGif(const QString& path)
{
    if (m_movie.state() == QMovie::Running) {
        return;
    }
    m_movie.setFileName(path);
    m_movie.start();
}

void rViewGifLabel::setSize(int width, int height)
{
    setSize(QSize(width, height));
}

void rViewGifLabel::setSize(const QSize& size)
{
    // An unreadable file gives -1 x -1, which no widget can take.
    setFixedSize(size.expandedTo(QSize(0, 0)));
    m_movie.setScaledSize(size);
    m_size = size;
}

void rViewGifLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    emit sigMouseDoubleClick();
}

// The longer side moves by kStep and the other follows from the ratio; a square counts as upright.
// For example, 200 x 100 shrinks to 190 x 95 and grows to 210 x 105.
void rViewGifLabel::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    const int w = m_size.width();
    const int h = m_size.height();
    // Without a valid size there is no ratio to keep, and a zero side would be a divisor below.
    if (w <= 0 || h <= 0) {
        return;
    }
    int newWidth = w;
    int newHeight = h;
    if (delta <= 0) {
        if (h < w) {
            newWidth = w <= kSmallest ? kSmallest : w - kStep;
            newHeight = static_cast<int>(float(h) / float(w) * newWidth);
        } else {
            newHeight = h <= kSmallest ? kSmallest : h - kStep;
            newWidth = static_cast<int>(float(w) / float(h) * newHeight);
        }
    } else {
        if (h < w) {
            newWidth = w >= m_maxWidth ? m_maxWidth : w + kStep;
            newHeight = static_cast<int>(float(h) / float(w) * newWidth);
        } else {
            newHeight = h >= m_maxHeight ? m_maxHeight : h + kStep;
            newWidth = static_cast<int>(float(w) / float(h) * newHeight);
        }
    }
    setSize(newWidth, newHeight);
}
