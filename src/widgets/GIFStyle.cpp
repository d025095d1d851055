/*
 * Paints a label's pixmap itself: first a rounded background over the whole rectangle, then the
 * picture inside the border, clipped to the same radius. The setters ignore negative values and
 * only store the rest, so a change shows with the next paint.
 */
#include "widgets/GIFStyle.h"

#include <QPainter>
#include <QPainterPath>

GIFStyle::GIFStyle(int radius, QStyle* base)
    : QProxyStyle(base)
    , m_radius(radius)
{ }

GIFStyle::~GIFStyle() = default;

void GIFStyle::setRadius(int radius)
{
    if (radius >= 0) {
        m_radius = radius;
    }
}

void GIFStyle::setBorderWidth(int width)
{
    if (width >= 0) {
        m_borderWidth = width;
    }
}

void GIFStyle::setBackgroundColor(const QColor& colour)
{
    m_backgroundColor = colour;
}

void GIFStyle::drawItemPixmap(QPainter* painter, const QRect& rect, int alignment, const QPixmap& pixmap) const
{
    Q_UNUSED(alignment);
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setBrush(QBrush(m_backgroundColor));
    painter->setPen(QColor(Qt::transparent));
    painter->drawRoundedRect(rect, m_radius, m_radius, Qt::AbsoluteSize);
    // The border comes off each side: a 100 x 100 rectangle at the origin with a border of 3
    // leaves 94 x 94 at (3, 3).
    QRect inner(QPoint(rect.left() + m_borderWidth, rect.top() + m_borderWidth),
        QPoint(rect.right() - m_borderWidth, rect.bottom() - m_borderWidth));
    inner.moveTopLeft(QPoint(m_borderWidth, m_borderWidth));
    QPainterPath clip;
    clip.addRoundedRect(inner, m_radius, m_radius, Qt::AbsoluteSize);
    painter->setClipPath(clip, Qt::ReplaceClip);
    painter->drawPixmap(inner, pixmap);
}
