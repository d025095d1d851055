// What a window of one program notes for the desktop about a window of
// another: its owner, and that it has no task bar button of its own. On X11
// through libxcb; without a display every call answers false.
#pragma once

#include <QtGlobal>

namespace peltra::os {

// Notes on the window (of any program) that it belongs to `owner` (0: to no
// window): a window manager keeps it above its owner, minimises it with it
// and leaves it beneath the windows opened over the owner later. Read when
// the window is mapped and whenever it changes. True when the server took it.
bool setOwnerWindow(quint64 window, quint64 owner);

// Keeps the window out of task bars and pagers: noted on the window before it
// is mapped. True when the server took it.
bool skipTaskbarBeforeMap(quint64 window);

} // namespace peltra::os
