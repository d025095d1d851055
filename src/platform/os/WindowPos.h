// Window z-order, position and size in one call, as the Windows call that
// sets a window's position does it.
#pragma once

class QWidget;

namespace peltra::os {

// Where the window goes in the z-order.
enum class WindowInsertAfter {
    Top, // in front of the other normal windows
    Bottom, // behind every other window
    TopMost, // in front of the other normal windows, as Top (no window stays above other programs)
    NoTopMost, // a normal window (every window is one): no change of the z-order
};

// Flags, with the values the Windows call uses.
enum WindowPosFlag : unsigned {
    WindowPosNoSize = 0x0001,
    WindowPosNoMove = 0x0002,
    WindowPosNoZOrder = 0x0004,
    WindowPosNoActivate = 0x0010,
    WindowPosShowWindow = 0x0040,
    WindowPosHideWindow = 0x0080,
};

// Applies z-order, position (x, y) and size (width, height) to the widget's
// window, leaving out what the flags exclude. Returns false for a null widget.
bool setWindowPos(QWidget* widget, WindowInsertAfter insertAfter, int x, int y, int width, int height, unsigned flags);

} // namespace peltra::os
