/*
 * Has rrUtility::generatePixmap make a pixmap of the target's size, passing half its width (20 for
 * 40 px), and draws that; the alignment is unused because the pixmap fills the rectangle.
 */
#include "widgets/LogoProxyStyle.h"

#include "rutility/rrUtility.h"

#include <QPainter>

LogoProxyStyle::LogoProxyStyle(QStyle* base)
    : QProxyStyle(base)
{ }

LogoProxyStyle::~LogoProxyStyle() = default;

void LogoProxyStyle::drawItemPixmap(QPainter* painter, const QRect& rect, int alignment, const QPixmap& pixmap) const
{
    Q_UNUSED(alignment);
    painter->save();
    painter->drawPixmap(rect, rrUtility::generatePixmap(pixmap, rect.size(), rect.width() / 2));
    painter->restore();
}
