/*
 * Places items from left to right at their size hints and starts a new row when the next one would
 * pass the right edge. Both setGeometry and heightForWidth go through doLayout, the second only to
 * measure, so the height reported and the real arrangement follow the same wrapping rule. The
 * layout owns its items and deletes them at the end.
 */
#include "widgets/FlowLayout.h"

#include <QStyle>
#include <QWidget>

FlowLayout::FlowLayout(QWidget* parent, int margin, int spacingX, int spacingY)
    : QLayout(parent)
    , m_spacingX(spacingX)
    , m_spacingY(spacingY)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::FlowLayout(int margin, int spacingX, int spacingY)
    : m_spacingX(spacingX)
    , m_spacingY(spacingY)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::~FlowLayout()
{
    // takeAt returns null once the list is empty, which ends the loop. Deleting an item does not
    // delete the widget it stands for.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::setRowAdjust(bool adjust)
{
    m_rowAdjust = adjust;
}

// A negative stored spacing means the style or the parent layout decides.
int FlowLayout::horizontalSpacing() const
{
    return m_spacingX >= 0 ? m_spacingX : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const
{
    return m_spacingY >= 0 ? m_spacingY : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

// A layout's parent is either a widget or another layout, which is what makes the last cast valid.
// With no parent yet, the answer is -1.
int FlowLayout::smartSpacing(QStyle::PixelMetric metric) const
{
    QObject* owner = parent();
    if (!owner) {
        return -1;
    }
    if (owner->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(owner);
        return widget->style()->pixelMetric(metric, nullptr, widget);
    }
    return static_cast<QLayout*>(owner)->spacing();
}

int FlowLayout::itemSpacing(QLayoutItem* item, Qt::Orientation orientation) const
{
    const int spacing = orientation == Qt::Horizontal ? horizontalSpacing() : verticalSpacing();
    // -1 means there is no uniform spacing, so the widget's style is asked for the gap between two
    // push buttons; items without a widget get 0.
    if (spacing != -1) {
        return spacing;
    }
    QWidget* widget = item->widget();
    if (!widget) {
        return 0;
    }
    return widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, orientation);
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    // value() gives null for an index out of range, as callers that walk a layout until null
    // expect.
    return m_items.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size()) {
        return nullptr;
    }
    return m_items.takeAt(index);
}

int FlowLayout::count() const
{
    return m_items.size();
}

QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

// Room for the largest item alone, since the rest can wrap: items of 80x20 and 40x30 with margins
// of 5 give 90x40.
QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem* item : m_items) {
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    size += QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    return size;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), true);
}

// Returns the height needed, and with testOnly set moves nothing. At width 200, spacing 10 and no
// margins, three 90x20 items put two in the first row; the third would end at 290, so it goes to y
// 30 and the result is 50.
int FlowLayout::doLayout(const QRect& rect, bool testOnly) const
{
    m_rowHeights.clear();
    const QMargins margins = contentsMargins();
    const QRect effective = rect.adjusted(margins.left(), margins.top(), -margins.right(), -margins.bottom());
    int x = effective.x();
    int y = effective.y();
    int lineHeight = 0;

    for (QLayoutItem* item : m_items) {
        const int spaceX = itemSpacing(item, Qt::Horizontal);
        const int spaceY = itemSpacing(item, Qt::Vertical);
        const QSize hint = item->sizeHint();
        int nextX = x + hint.width() + spaceX;
        // The trailing gap does not count towards the width. The lineHeight test keeps an item
        // wider than the whole row from wrapping when it is first in its row.
        if (nextX - spaceX > effective.right() && lineHeight > 0) {
            x = effective.x();
            y = y + lineHeight + spaceY;
            nextX = x + hint.width() + spaceX;
            lineHeight = 0;
        }
        if (!testOnly) {
            item->setGeometry(QRect(QPoint(x, y), hint));
        }
        x = nextX;
        lineHeight = qMax(lineHeight, hint.height());
        // Keyed by the row's y and overwritten as the row grows, so it ends with the tallest item.
        m_rowHeights[y] = lineHeight;
    }

    // A second pass, because a row's height is known only after its last item. A 20 px item in a
    // 40 px row moves down by 10 px plus the vertical spacing.
    if (m_rowAdjust) {
        for (QLayoutItem* item : m_items) {
            const QRect r = item->geometry();
            const int h = m_rowHeights.value(r.y(), 0);
            if (h > 0 && !testOnly) {
                const int spaceY = itemSpacing(item, Qt::Vertical);
                item->setGeometry(QRect(QPoint(r.x(), r.y() + (h - r.height()) / 2 + spaceY), item->sizeHint()));
            }
        }
    }
    // The top margin is already in y; subtracting rect.y() makes the result a height, not a
    // position.
    return y + lineHeight + margins.bottom() - rect.y();
}
