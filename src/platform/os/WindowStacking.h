// The stacking order of the desktop's top-level windows, and moving a window
// that the window manager leaves alone (an override-redirect window) below
// another one. On X11 through libxcb, loaded at run time; without a display
// every call answers "nothing" and changes nothing.
#pragma once

#include <QVector>

namespace peltra::os {

// The top-level window that holds the native window: the window manager's
// frame of a managed window, the window itself when it has no frame; 0 when
// the window is unknown or there is no display.
quint64 topLevelWindowOf(quint64 window);

// The desktop's top-level windows, bottom first.
QVector<quint64> stackingOrder();

// Puts the top-level window that holds `window` directly below the one that
// holds `sibling`. True when the server took it.
bool stackBelow(quint64 window, quint64 sibling);

} // namespace peltra::os
