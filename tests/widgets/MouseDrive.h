// Sends mouse events with held buttons, which QTest's helpers cannot do.
#pragma once

#include "support/WindowDrags.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <functional>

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

// How often the drags of the window asked the window manager to move it
// while the mouse did what the function does; -1 when the window moved by
// hand meanwhile (the offscreen platform refuses every such move, so a window
// stays where it is).
inline int movesAsked(QWidget* window, const std::function<void()>& mouse)
{
    const MoveAsks asked(window);
    const QPoint before = window->pos();
    mouse();
    return window->pos() != before ? -1 : asked.count();
}

// A press, a held move by the offset and a release, all on the widget.
inline void pressMoveRelease(QWidget* w, QPoint from, QPoint by, Qt::MouseButtons held = Qt::LeftButton)
{
    press(w, from);
    moveHeld(w, from + by, held);
    release(w, from + by);
}

} // namespace peltra::test
