/*
 * Filters the events of one target widget so that its edges and corners can resize it. Hover moves
 * and button-free mouse moves go to updateCursor, which classifies the point and shows the
 * matching cursor; a left press is classified again, translated by edgesOf and passed to
 * RWindowDrag. Point and rectangle are both in screen coordinates. While the target is maximized
 * or full screen, its edges are inactive.
 */
#include "widgets/FrameLess.h"

#include "widgets/RWindowDrag.h"

#include <QApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QWidget>

FrameLess::FrameLess(QWidget* target)
    : QObject(target)
    , m_target(target)
{
    // Makes Qt send the target HoverMove events, so the cursor can change near an edge even when
    // mouse tracking is off.
    m_target->setAttribute(Qt::WA_Hover);
    m_target->installEventFilter(this);
}

FrameLess::~FrameLess() = default;

// Sides are tested before corners and the bounds are inclusive, so a point on a border they share
// counts as a side. For a 300 x 200 rectangle at (0, 0) with margin 5, (298, 198) is BottomRight,
// but (295, 195) is already Right.
int FrameLess::classify(const QPoint& p, const QRect& r, int m)
{
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const int px = p.x(), py = p.y();
    auto within = [](int v, int lo, int hi) { return lo <= v && v <= hi; };
    if (within(px, x - m, x + m) && within(py, y + m, y + h - m)) {
        return Left;
    }
    if (within(px, x + w - m, x + w) && within(py, y + m, y + h - m)) {
        return Right;
    }
    if (within(px, x + m, x + w - m) && within(py, y + h - m, y + h)) {
        return Bottom;
    }
    if (within(px, x + m, x + w - m) && within(py, y, y + m)) {
        return Top;
    }
    if (within(px, x, x + m) && within(py, y + h - m, y + h)) {
        return BottomLeft;
    }
    if (within(px, x + w - m, x + w) && within(py, y + h - m, y + h)) {
        return BottomRight;
    }
    if (within(px, x + w - m, x + w) && within(py, y, y + m)) {
        return TopRight;
    }
    if (within(px, x, x + m) && within(py, y, y + m)) {
        return TopLeft;
    }
    return None;
}

void FrameLess::updateCursor(const QPoint& globalPos)
{
    if (m_target->isFullScreen() || m_target->isMaximized()) {
        if (m_cursorChanged) {
            m_target->unsetCursor();
        }
        return;
    }
    m_hoverEdge = classify(globalPos, m_target->frameGeometry(), m_margin);
    m_cursorChanged = true;
    switch (m_hoverEdge) {
    case Top:
    case Bottom:
        m_target->setCursor(Qt::SizeVerCursor);
        break;
    case Left:
    case Right:
        m_target->setCursor(Qt::SizeHorCursor);
        break;
    case TopLeft:
    case BottomRight:
        m_target->setCursor(Qt::SizeFDiagCursor);
        break;
    case TopRight:
    case BottomLeft:
        m_target->setCursor(Qt::SizeBDiagCursor);
        break;
    default:
        m_target->unsetCursor();
        m_cursorChanged = false;
        break;
    }
}

// The codes are separate values, not combined bits, so corners need translating: TopLeft is 16,
// not Left | Top (3).
Qt::Edges FrameLess::edgesOf(int edge)
{
    switch (edge) {
    case Left:
        return Qt::LeftEdge;
    case Top:
        return Qt::TopEdge;
    case Right:
        return Qt::RightEdge;
    case Bottom:
        return Qt::BottomEdge;
    case TopLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case TopRight:
        return Qt::TopEdge | Qt::RightEdge;
    case BottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case BottomRight:
        return Qt::BottomEdge | Qt::RightEdge;
    default:
        return {};
    }
}

bool FrameLess::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_target) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || m_target->isMaximized() || m_target->isFullScreen()) {
            return false;
        }
        // Worked out from the press position itself; m_hoverEdge is only as fresh as the last
        // hover or move.
        const int edge = classify(mouse->globalPos(), m_target->frameGeometry(), m_margin);
        if (edge == None) {
            return false;
        }
        // The window manager follows the cursor until the button is released.
        emit systemResizeAsked(edge, RWindowDrag::startSystemResize(m_target, edgesOf(edge)));
        // The press is consumed even when the resize was refused, so the target's own press
        // handler does not see it.
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() == Qt::NoButton) {
            updateCursor(mouse->globalPos());
        }
        return false;
    }
    case QEvent::Leave:
        m_target->unsetCursor();
        return false;
    case QEvent::HoverMove: {
        auto* hover = static_cast<QHoverEvent*>(event);
        // A hover event carries no button state, so the application is asked; while a button is
        // held the cursor keeps its shape.
        if (QApplication::mouseButtons() == Qt::NoButton) {
            updateCursor(m_target->mapToGlobal(hover->pos()));
        }
        return false;
    }
    default:
        return false;
    }
}
