#include "widgets/RWindowDrag.h"

#include <QMouseEvent>
#include <QWidget>

RWindowDrag::RWindowDrag(QWidget* window, StartRule mayStart)
    : QObject(window)
    , m_window(window)
    , m_mayStart(std::move(mayStart))
{
    m_window->installEventFilter(this);
}

RWindowDrag::~RWindowDrag() = default;

bool RWindowDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: { // a window takes a double click as a press
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && (!m_mayStart || m_mayStart(*mouse))) {
            m_dragging = true;
            m_offset = mouse->globalPos() - m_window->frameGeometry().topLeft();
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool held
            = m_leftButtonOnly ? mouse->buttons() == Qt::LeftButton : mouse->buttons().testFlag(Qt::LeftButton);
        if (m_dragging && held) {
            m_window->move(mouse->globalPos() - m_offset);
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    default:
        return QObject::eventFilter(watched, event);
    }
    return m_keepsMouse;
}
