// The window the user works in now, across programs: on Windows the
// foreground window; here the window the X11 window manager names active
// (_NET_ACTIVE_WINDOW), with its title and its process.
#pragma once

#include <QString>

#include <functional>

namespace peltra::os {

struct ForegroundWindow
{
    bool exists = false; // false: no active window, or no display to ask
    quint64 windowId = 0; // the native window id
    QString title; // empty when the window has none
    qint64 pid = 0; // 0 when the window does not say
};

// The active window of the desktop, through the provider a test set or the
// X11 display named by DISPLAY.
ForegroundWindow foregroundWindow();

// Replaces the query (an empty function restores the display's own).
void setForegroundWindowProvider(std::function<ForegroundWindow()> provider);

} // namespace peltra::os
