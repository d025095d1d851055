/*
 * Clears only the minimised bit before showing a window, so its other state bits survive, then
 * raises and activates it.
 */
#include "widgets/Present.h"

#include <QWidget>

namespace peltra {

void present(QWidget* window)
{
    if (!window) {
        return;
    }
    if (window->isMinimized()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace peltra
