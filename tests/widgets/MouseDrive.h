// Sends mouse events with held buttons, which QTest's helpers cannot do.
#pragma once

#include "widgets/RWindowDrag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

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
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (RWindowDrag* drag : window->findChildren<RWindowDrag*>()) {
        spies.push_back(std::make_unique<QSignalSpy>(drag, &RWindowDrag::systemMoveAsked));
    }
    const QPoint before = window->pos();
    mouse();
    if (window->pos() != before) {
        return -1;
    }
    int asked = 0;
    for (const auto& spy : spies) {
        asked += spy->count();
    }
    return asked;
}

// A press, a held move by the offset and a release, all on the widget.
inline void drag(QWidget* w, QPoint from, QPoint by, Qt::MouseButtons held = Qt::LeftButton)
{
    press(w, from);
    moveHeld(w, from + by, held);
    release(w, from + by);
}

} // namespace peltra::test
