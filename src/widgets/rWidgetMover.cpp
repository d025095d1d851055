/*
 * Watches the mouse events of one target widget and turns a left press in the drag band into a
 * move. A press either arms the drag at once or starts the long-press timer, whose slot arms it
 * later; the next move event then hands a window to the window manager or shifts a child by hand.
 * The release clears this state, so each press starts anew.
 */
#include "widgets/rWidgetMover.h"

#include "widgets/RWindowDrag.h"

#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

rWidgetMover::rWidgetMover(QWidget* target, QObject* parent)
    : QObject(parent)
    , m_target(target)
{
    if (m_target) {
        m_target->installEventFilter(this);
    }
    connect(&m_longPressTimer, &QTimer::timeout, this, &rWidgetMover::sltLongPressTimerTimeout);
}

rWidgetMover::~rWidgetMover() = default;

void rWidgetMover::setLongPressTime(int seconds)
{
    m_longPressSeconds = seconds;
    m_longPressTimer.setInterval(seconds * 1000);
    m_longPressTimer.setSingleShot(true);
}

void rWidgetMover::setFreeMove(bool free)
{
    m_freeMove = free;
}

void rWidgetMover::setDragArea(const QRect& area)
{
    m_dragArea = area;
}

bool rWidgetMover::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_target || !m_target) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QRect area = m_dragArea;
        if (area.isNull()) {
            area = m_target->rect();
            area.setY(0);
            area.setHeight(34);
        }
        // Only the height of the press is looked at.
        if (mouse->button() == Qt::LeftButton && area.contains(QPoint(0, mouse->pos().y()))) {
            if (m_longPressSeconds <= 0) {
                m_dragging = true;
                // For a child widget the offset leads back to the parent's coordinates: pressed at
                // global (500, 300) with the child at (20, 10) it is (480, 290), and a cursor at
                // (510, 300) then gives (30, 10).
                m_dragOffset = mouse->globalPos() - m_target->frameGeometry().topLeft();
            } else if (!m_longPressTimer.isActive()) {
                m_longPressTimer.start();
            }
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if ((mouse->buttons() & Qt::LeftButton) && m_dragging && m_target->isWindow()) {
            // A window is moved by the window manager, once a press.
            m_dragging = false;
            m_handedOver = true;
            RWindowDrag::startSystemMove(m_target);
        } else if ((mouse->buttons() & Qt::LeftButton) && m_dragging) {
            const QPoint target = mouse->globalPos() - m_dragOffset;
            QWidget* parent = m_target->parentWidget();
            if (m_freeMove || !parent) {
                m_target->move(target);
            } else {
                const QRect allowed = parent->rect().adjusted(0, 0, -m_target->width(), -m_target->height());
                // A position that would push the target over the parent's edge is skipped, not
                // clamped, so the target stays where it was.
                if (allowed.contains(target)) {
                    m_target->move(target);
                }
            }
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        const bool wasDragging = m_dragging || m_handedOver;
        m_dragging = false;
        m_handedOver = false;
        m_longPressTimer.stop();
        if (wasDragging) {
            // The release that ends a drag is swallowed, so the target does not see it.
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void rWidgetMover::sltLongPressTimerTimeout()
{
    if (!m_target) {
        return;
    }
    m_dragging = true;
    // The cursor may have moved since the press, so the offset is taken from where it is now.
    m_dragOffset = QCursor::pos() - m_target->frameGeometry().topLeft();
}
