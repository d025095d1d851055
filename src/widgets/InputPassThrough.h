// Windows that float over another window to show something (a gift
// animation, an entering car, an effect layer) and never take the user's
// input: clicks reach the window under them and the keyboard's focus stays
// where it was.
#pragma once

#include <QEvent>
#include <QObject>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace peltra {

namespace detail {

// Marks a widget made to pass every input through.
constexpr const char* kPassesInput = "_peltra_passesInput";

// Gives the native window of a watched widget, each time it is shown as a
// window, an empty input area and no keyboard focus. (Whoever makes such a
// widget a window may set its window flags afresh; the native window takes
// them again at its next show.) The window also stays out of the window
// manager's hands: a managed window is put into a frame of the manager's,
// which takes the clicks whatever input area the window has.
class InputPassThroughFilter : public QObject
{
    // The native window that was last given its empty input area.
    static constexpr const char* kPassedId = "_peltra_passedThrough";

public:
    static InputPassThroughFilter* instance()
    {
        static auto* filter = new InputPassThroughFilter;
        return filter;
    }

    static void apply(QWidget* widget)
    {
        if (!widget->isWindow()) {
            return;
        }
        if (QWindow* window = widget->windowHandle()) {
            // The window's own events tell when its native window is made
            // again or mapped.
            window->installEventFilter(instance());
            passThrough(window);
        }
    }

    static void passThrough(QWindow* window)
    {
        const Qt::WindowFlags wanted
            = Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint;
        // The flag is set afresh, off and then on: the native window may have
        // been made again after the show (as when the window first holds a
        // view drawn by the graphics card), and the X platform then keeps its
        // note that the input area is empty while the new native window takes
        // every click.
        window->setFlags((window->flags() | wanted) & ~Qt::WindowTransparentForInput);
        window->setFlags(window->flags() | wanted);
        window->setProperty(kPassedId, QVariant::fromValue(window->winId()));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The show event comes before the native window is mapped.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            apply(static_cast<QWidget*>(watched));
        } else if ((event->type() == QEvent::Expose || event->type() == QEvent::PlatformSurface)
            && watched->isWindowType()) {
            // Only a native window made anew needs it again.
            auto* window = static_cast<QWindow*>(watched);
            if (window->handle() && window->flags().testFlag(Qt::WindowTransparentForInput)
                && window->property(kPassedId).value<WId>() != window->winId()) {
                passThrough(window);
            }
        }
        return false;
    }
};

} // namespace detail

// Makes the widget pass every input through, inside its window and, when it
// is a window of its own, on the desktop. Such a window is not minimised with
// the window it floats over: its owner hides it then.
inline void passInputThrough(QWidget* widget)
{
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
    widget->setProperty(detail::kPassesInput, true);
    widget->installEventFilter(detail::InputPassThroughFilter::instance());
    if (widget->isVisible()) {
        detail::InputPassThroughFilter::apply(widget);
    }
}

// Whether the widget was made to pass every input through (already when it
// is first shown, before its native window takes the flags).
inline bool madeToPassInputThrough(const QWidget* widget)
{
    return widget->property(detail::kPassesInput).toBool();
}

} // namespace peltra
