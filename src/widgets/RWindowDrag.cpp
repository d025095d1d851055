/*
 * Turns left-button presses on a window or its grips into a drag, all through one event filter.
 * eventFilter() sends a press to pressed(), which decides whether a drag may start and notes
 * where, and sends moves to moved(), which acts on those notes until a release ends the drag. A
 * top-level window is handed to the window manager once per press, while a widget laid inside
 * another is moved here step by step. The static helpers use none of this state.
 */
#include "widgets/RWindowDrag.h"

#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Gives null for a widget whose top-level window is hidden, maximised or full screen, or has no
// native handle yet; both system requests then return false.
QWindow* shownHandle(QWidget* widget)
{
    QWidget* window = widget ? widget->window() : nullptr;
    if (!window || !window->isVisible() || window->isMaximized() || window->isFullScreen()) {
        return nullptr;
    }
    return window->windowHandle();
}

} // namespace

RWindowDrag::RWindowDrag(QWidget* window, StartRule mayStart)
    : QObject(window)
    , m_window(window)
    , m_mayStart(std::move(mayStart))
{
    m_window->installEventFilter(this);
}

RWindowDrag::~RWindowDrag()
{
    // A grip may be deleted before the drag is; its QPointer then reads as null and it is passed
    // over.
    for (const QPointer<QWidget>& grip : qAsConst(m_grips)) {
        if (grip) {
            grip->removeEventFilter(this);
        }
    }
    for (const QPointer<QWidget>& grip : qAsConst(m_wholeGrips)) {
        for (QWidget* inside : grip ? grip->findChildren<QWidget*>() : QList<QWidget*>()) {
            inside->removeEventFilter(this);
        }
    }
}

RWindowDrag* RWindowDrag::byGrip(QWidget* window, QWidget* grip)
{
    // The rule is asked only about presses on the window itself, so refusing them all leaves the
    // grip as the one place to start from.
    auto* drag = new RWindowDrag(window, [](const QMouseEvent&) { return false; });
    drag->addGrip(grip);
    return drag;
}

void RWindowDrag::addGrip(QWidget* grip, bool everythingInside)
{
    if (!grip || grip == m_window || m_grips.contains(grip)) {
        return;
    }
    m_grips.append(grip);
    grip->installEventFilter(this);
    if (everythingInside) {
        m_wholeGrips.append(grip);
        watchInside(grip);
    }
}

void RWindowDrag::watchInside(QWidget* widget)
{
    for (QWidget* inside : widget->findChildren<QWidget*>()) {
        inside->installEventFilter(this);
    }
}

bool RWindowDrag::startSystemMove(QWidget* window)
{
    QWindow* handle = shownHandle(window);
    return handle && handle->startSystemMove();
}

bool RWindowDrag::follow(QWidget* widget, const QPoint& place)
{
    if (!widget->isWindow()) {
        widget->move(place);
        return true;
    }
    startSystemMove(widget);
    return false;
}

bool RWindowDrag::startSystemResize(QWidget* window, Qt::Edges edges)
{
    QWindow* handle = shownHandle(window);
    return handle && edges && handle->startSystemResize(edges);
}

bool RWindowDrag::watches(QObject* object) const
{
    if (object == m_window || m_grips.contains(static_cast<QWidget*>(object))) {
        return true;
    }
    // Climbs from the object towards the window, so a widget since moved out of a whole grip no
    // longer counts, although the filter is still on it.
    for (QObject* up = object; up && up != m_window; up = up->parent()) {
        if (m_wholeGrips.contains(static_cast<QWidget*>(up))) {
            return true;
        }
    }
    return false;
}

void RWindowDrag::pressed(const QMouseEvent& mouse, QWidget* at)
{
    if (mouse.button() != Qt::LeftButton) {
        return;
    }
    // (From where the press lies in the widget that took it: a window manager
    // may place a window without telling the client where, so the client's
    // note of the window's place on the screen can be stale.)
    const QPoint inWindow = at == m_window || m_window->isAncestorOf(at) ? at->mapTo(m_window, mouse.pos())
                                                                         : m_window->mapFromGlobal(mouse.globalPos());
    const QMouseEvent press(
        mouse.type(), inWindow, mouse.globalPos(), mouse.button(), mouse.buttons(), mouse.modifiers());
    // (A press a grip lets through reaches the window too: the same press.)
    const bool samePress = at == m_window && m_dragging && m_pressedAt == mouse.globalPos();
    // Without this the window's own rule would judge the press again, and for byGrip() it would
    // end the drag the grip has just begun.
    if (samePress) {
        return;
    }
    // (A grip takes the window wherever the press is.)
    m_dragging = at != m_window || !m_mayStart || m_mayStart(press);
    m_handedOver = false;
    m_pressedAt = mouse.globalPos();
    // For a laid widget frameGeometry() is in the parent's coordinates, so the offset also holds
    // the parent's place on the screen. Widget at (40, 30), press at (540, 330): offset (500,
    // 300); a move to (560, 345) then gives (60, 45) in the parent.
    m_offset = mouse.globalPos() - m_window->frameGeometry().topLeft();
}

void RWindowDrag::moved(const QMouseEvent& mouse)
{
    const bool held = m_leftButtonOnly ? mouse.buttons() == Qt::LeftButton : mouse.buttons().testFlag(Qt::LeftButton);
    if (!m_dragging || !held) {
        return;
    }
    if (!m_window->isWindow()) {
        // Laid inside another window: it follows the cursor in its parent.
        QPoint target = mouse.globalPos() - m_offset;
        if (QWidget* parent = m_window->parentWidget(); parent && m_keptInside) {
            target.setX(qMin(qMax(0, target.x()), parent->width() - m_window->width()));
            target.setY(qMin(qMax(0, target.y()), parent->height() - m_window->height()));
        }
        m_window->move(target);
        return;
    }
    // With a start distance of 10, a move by (6, 3) counts as 9 and waits; one by (6, 4) starts
    // the handover.
    if (m_handedOver || (mouse.globalPos() - m_pressedAt).manhattanLength() < QApplication::startDragDistance()) {
        return;
    }
    // Once a press: the window manager carries the window from here until
    // the button is released.
    m_handedOver = true;
    emit systemMoveAsked(startSystemMove(m_window));
}

bool RWindowDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded && watched != m_window) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        bool inside = false;
        for (QObject* up = watched; up && !inside && up != m_window; up = up->parent()) {
            inside = m_wholeGrips.contains(static_cast<QWidget*>(up));
        }
        if (inside && child->isWidgetType()) {
            child->installEventFilter(this);
            // A child may arrive with widgets already inside it, and their own ChildAdded events
            // went by before the filter was there.
            watchInside(static_cast<QWidget*>(child));
        }
        return false;
    }
    if (!watches(watched)) {
        return QObject::eventFilter(watched, event);
    }
    auto* at = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: // a window takes a double click as a press
        pressed(*static_cast<QMouseEvent*>(event), at);
        break;
    case QEvent::MouseMove:
        moved(*static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    default:
        return QObject::eventFilter(watched, event);
    }
    return at == m_window && m_keepsMouse;
}
