#include "web/RCefWidgetMover.h"

#include "widgets/RWindowDrag.h"

#include <QCursor>

RCefWidgetMover::RCefWidgetMover(QWidget* target, QObject* parent)
    : QObject(parent)
    , m_target(target)
{
    m_timer.setInterval(kMoveIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &RCefWidgetMover::sltMoveTimerTimeout);
}

void RCefWidgetMover::startMove()
{
    if (!m_target) {
        return;
    }
    if (m_target->isWindow()) {
        // A window is carried by the window manager until the button is
        // released; where it refuses, the window stays where it is.
        RWindowDrag::startSystemMove(m_target);
        return;
    }
    m_cursorStart = QCursor::pos();
    m_targetStart = m_target->pos();
    m_timer.start();
}

void RCefWidgetMover::stopMove()
{
    if (m_timer.isActive()) {
        sltMoveTimerTimeout();
        m_timer.stop();
    }
}

void RCefWidgetMover::sltMoveTimerTimeout()
{
    if (!m_target) {
        m_timer.stop();
        return;
    }
    m_target->move(m_targetStart + (QCursor::pos() - m_cursorStart));
}
