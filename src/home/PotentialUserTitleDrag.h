// Dragging of the frameless potential-user windows by their 48-pixel title bar.
#pragma once

#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

// A left press strictly inside the title bar starts a drag.
inline void potentialUserTitlePress(QWidget* window, QMouseEvent* event, bool& dragging, QPoint& offset)
{
    if (event->button() == Qt::LeftButton && event->pos().y() > 0 && event->pos().y() < 48) {
        dragging = true;
        offset = event->globalPos() - window->frameGeometry().topLeft();
    }
}

inline void potentialUserTitleMove(QWidget* window, QMouseEvent* event, bool dragging, const QPoint& offset)
{
    if (dragging && (event->buttons() & Qt::LeftButton)) {
        window->move(event->globalPos() - offset);
    }
}
