// Windows-only: the z-order is approximated through the toolkit (raise, lower); the window manager has the last
// word, and keeps above other programs only what the desktop itself keeps there (its panels), never a window of ours.
#include "os/WindowPos.h"

#include <QWidget>

namespace peltra::os {

bool setWindowPos(QWidget* widget, WindowInsertAfter insertAfter, int x, int y, int width, int height, unsigned flags)
{
    if (!widget) {
        return false;
    }
    QWidget* window = widget->window();
    if (!(flags & WindowPosNoZOrder)) {
        // (A topmost window is one in front of the others for now: no window
        // of ours stays above other programs.)
        if (insertAfter == WindowInsertAfter::Bottom) {
            window->lower();
        } else if (insertAfter == WindowInsertAfter::Top || insertAfter == WindowInsertAfter::TopMost) {
            window->raise();
        }
    }
    if (!(flags & WindowPosNoMove)) {
        window->move(x, y);
    }
    if (!(flags & WindowPosNoSize)) {
        window->resize(width, height);
    }
    if (flags & WindowPosShowWindow) {
        window->show();
    } else if (flags & WindowPosHideWindow) {
        window->hide();
    }
    if (!(flags & WindowPosNoActivate) && window->isVisible()) {
        window->activateWindow();
    }
    return true;
}

} // namespace peltra::os
