// Whether the desktop blends translucent windows over what lies beneath them.
// Windows always does; an X11 desktop only while a compositing manager runs
// (it owns the selection _NET_WM_CM_S<screen>). Without one, the X server
// shows a translucent window's pixels as they are, and a translucent window
// laid exactly over another one may not show at all.
#pragma once

#include <functional>

namespace peltra::os {

// True off X11 (other platforms, the offscreen test platform) and on an X11
// display with a compositing manager; asks the provider a test set first.
bool desktopComposites();

// Replaces the query (an empty function restores the display's own).
void setDesktopCompositingProvider(std::function<bool()> provider);

} // namespace peltra::os
