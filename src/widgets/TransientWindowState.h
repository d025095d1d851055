// A window that belongs to another (a transient window: an animation or
// banner window over the live window, a dialog) and was hidden while the
// window manager had it minimised together with its owner keeps the
// minimised state in the toolkit. Shown again, it would be mapped minimised,
// and a window manager that minimises a transient window's whole family with
// it (openbox does) would then minimise its owner: the live window went to
// the task bar by itself when a gift's animation window showed. Hidden by
// the client, such a window forgets the minimised state, so that it comes
// back as a normal window.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

namespace peltra {

namespace detail {

class TransientWindowStateKeeper : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Hide || event->spontaneous() || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        QWindow* window = widget->isWindow() ? widget->windowHandle() : nullptr;
        if (!window || !widget->parentWidget() || !(window->windowStates() & Qt::WindowMinimized)) {
            return false;
        }
        // Changing the state of the hidden native window would map it: the
        // native window goes (the toolkit makes a new one at the next show)
        // and the state is set while there is none.
        window->destroy();
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        return false;
    }
};

} // namespace detail

// Watches every transient window of the application (once; later calls do
// nothing).
inline void keepTransientWindowsUnminimised()
{
    static detail::TransientWindowStateKeeper* keeper = nullptr;
    if (!keeper && qApp) {
        keeper = new detail::TransientWindowStateKeeper;
        keeper->setParent(qApp);
        qApp->installEventFilter(keeper);
    }
}

} // namespace peltra
