/*
 * Replaces the label's own painting, so text and alignment have no effect and the picture starts
 * at the top left. Each paint takes the current frame of a valid movie, or else the pixmap, and
 * scales and clips it as set.
 */
#include "widgets/RGifLabel.h"
#include "widgets/WindowPolicy.h"

#include <QMovie>
#include <QPainter>
#include <QPainterPath>

RGifLabel::RGifLabel(QWidget* parent)
    : QLabel(parent)
{
    peltra::shapeToWhatItDraws(this);
}

RGifLabel::~RGifLabel() = default;

// Does not ask for a repaint; new options show at the next paint.
void RGifLabel::setPlayOptions(const bool& roundTop, const int& radius)
{
    m_roundTop = roundTop;
    m_radius = radius;
}

void RGifLabel::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPixmap picture;
    if (movie() && movie()->isValid()) {
        picture = movie()->currentPixmap();
    } else {
        picture = pixmap(Qt::ReturnByValue);
    }
    if (picture.isNull()) {
        return;
    }
    if (hasScaledContents()) {
        picture = picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (!m_roundTop) {
        painter.drawPixmap(0, 0, picture);
        return;
    }
    // Only the two top corners are rounded: the rounded rectangle reaches
    // m_radius below the label, so its bottom corners fall outside.
    QPixmap rounded(picture.size());
    // A new pixmap has undefined content, so the cut corners must be cleared first to let the
    // background through.
    rounded.fill(Qt::transparent);
    QPainter inner(&rounded);
    inner.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // With a height of 100 and a radius of 10 the shape is 110 high, so its lower curves begin at
    // y 100, just past the label.
    path.addRoundedRect(QRectF(0, 0, width(), height() + m_radius), m_radius, m_radius, Qt::AbsoluteSize);
    inner.setClipPath(path, Qt::ReplaceClip);
    inner.drawPixmap(0, 0, picture);
    inner.end();
    painter.drawPixmap(0, 0, rounded);
}
