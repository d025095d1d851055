/*
 * Makes the border of a frameless window work as resize handles. Mouse moves with no button down
 * sort the pointer into a region, kept in m_region and shown by the cursor, and a left press
 * starts a system resize from that stored region. A press therefore relies on the move before it.
 */
#include "widgets/RUiFrameLessWidget.h"

#include "widgets/FrameLess.h"
#include "widgets/RWindowDrag.h"
#include "widgets/StyledBackground.h"

#include <QMouseEvent>

RUiFrameLessWidget::RUiFrameLessWidget(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    // Without tracking, moves arrive only while a button is down, and mouseMoveEvent ignores
    // those, so the region would never change.
    setMouseTracking(true);
}

RUiFrameLessWidget::~RUiFrameLessWidget() = default;

void RUiFrameLessWidget::updateRegion(const QPoint& g)
{
    const QPoint topLeft = mapToGlobal(rect().topLeft());
    const QPoint bottomRight = mapToGlobal(rect().bottomRight());
    const int L = topLeft.x(), T = topLeft.y(), R = bottomRight.x(), B = bottomRight.y();
    const int p = m_borderWidth;
    const int x = g.x(), y = g.y();
    // The corners are tested before the sides, because a corner point also lies in two side bands.
    // Bounds are inclusive: with the left edge at 100, x from 100 to 109 counts as left.
    if (L <= x && x <= L + p && T <= y && y <= T + p) {
        m_region = TopLeft;
        setCursor(Qt::SizeFDiagCursor);
    } else if (R - p <= x && x <= R && B - p <= y && y <= B) {
        m_region = BottomRight;
        setCursor(Qt::SizeFDiagCursor);
    } else if (L <= x && x <= L + p && B - p <= y && y <= B) {
        m_region = BottomLeft;
        setCursor(Qt::SizeBDiagCursor);
    } else if (R - p <= x && x <= R && T <= y && y <= T + p) {
        m_region = TopRight;
        setCursor(Qt::SizeBDiagCursor);
    } else if (L <= x && x <= L + p) {
        m_region = Left;
        setCursor(Qt::SizeHorCursor);
    } else if (R - p <= x && x <= R) {
        m_region = Right;
        setCursor(Qt::SizeHorCursor);
    } else if (T <= y && y <= T + p) {
        m_region = Top;
        setCursor(Qt::SizeVerCursor);
    } else if (!(B - p <= y && y <= B)) {
        m_region = Inside;
        setCursor(Qt::ArrowCursor);
    } else {
        m_region = Bottom;
        setCursor(Qt::SizeVerCursor);
    }
}

// Translates a Region code into edges through a table indexed by that code, so the table must
// follow the enum's order. The range check keeps Inside and unknown codes out of the table.
Qt::Edges RUiFrameLessWidget::edgesOf(int region)
{
    // In the order of the region codes.
    static constexpr int edges[] = { FrameLess::Top, FrameLess::Bottom, FrameLess::Left, FrameLess::Right,
        FrameLess::TopLeft, FrameLess::BottomLeft, FrameLess::BottomRight, FrameLess::TopRight };
    return region >= Top && region < Inside ? FrameLess::edgesOf(edges[region]) : Qt::Edges();
}

void RUiFrameLessWidget::mouseMoveEvent(QMouseEvent* event)
{
    // While a button is held, the region stays the one the press began in.
    if (event->buttons() == Qt::NoButton) {
        updateRegion(event->globalPos());
    }
    QWidget::mouseMoveEvent(event);
}

void RUiFrameLessWidget::mousePressEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton:
        // The window manager resizes it from the border until the release.
        if (m_region != Inside && isWindow()) {
            RWindowDrag::startSystemResize(this, edgesOf(m_region));
        }
        break;
    case Qt::RightButton:
        close();
        break;
    default:
        QWidget::mousePressEvent(event);
        break;
    }
}

void RUiFrameLessWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_region != Inside) {
        // m_region is left alone; the next move without a button sets region and cursor together.
        setCursor(Qt::ArrowCursor);
    }
}

void RUiFrameLessWidget::paintEvent(QPaintEvent* event)
{
    peltra::drawStyledBackground(this);
    QWidget::paintEvent(event);
}
