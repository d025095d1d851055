// Windows-only: the z-order is approximated through the toolkit (stay-on-top hint, raise, lower); the window manager
// has the last word.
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
        const bool onTop = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        const bool wantOnTop
            = insertAfter == WindowInsertAfter::TopMost || (onTop && insertAfter != WindowInsertAfter::NoTopMost);
        if (onTop != wantOnTop) {
            // Changing a window flag re-creates the native window and hides it.
            const bool wasVisible = window->isVisible();
            window->setWindowFlag(Qt::WindowStaysOnTopHint, wantOnTop);
            if (wasVisible) {
                window->show();
            }
        }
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
