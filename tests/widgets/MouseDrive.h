// Sends mouse events with held buttons, which QTest's helpers cannot do.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace peltra::test {

inline void sendMouse(
    QWidget* widget, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void press(QWidget* w, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonPress, local, button, button);
}

inline void moveHeld(QWidget* w, QPoint local, Qt::MouseButtons buttons = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseMove, local, Qt::NoButton, buttons);
}

inline void release(QWidget* w, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonRelease, local, button, Qt::NoButton);
}

} // namespace peltra::test
