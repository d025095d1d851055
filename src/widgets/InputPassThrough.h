// Widgets that float over a window to show something (a gift animation, an
// entering car, an effect layer) and never take the user's input: clicks
// reach the widget under them and the keyboard's focus stays where it was.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

namespace peltra {

namespace detail {

// A top-level window (one that no window of ours can hold) also takes no
// focus and lets clicks through on the desktop: noted each time it is shown,
// since whoever makes it a window may set its window flags afresh.
class InputPassThroughFilter : public QObject
{
public:
    static constexpr Qt::WindowFlags kWanted = Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus;

    static InputPassThroughFilter* instance()
    {
        static auto* filter = new InputPassThroughFilter;
        return filter;
    }

    static void apply(QWidget* widget)
    {
        if (widget->isWindow() && (widget->windowFlags() & kWanted) != kWanted) {
            const bool shown = widget->isVisible();
            widget->setWindowFlags(widget->windowFlags() | kWanted);
            if (shown) {
                widget->show();
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The show event comes before the native window is mapped.
        if (event->type() == QEvent::Show && static_cast<QWidget*>(watched)->isWindow()) {
            if (QWindow* window = static_cast<QWidget*>(watched)->windowHandle()) {
                window->setFlags(window->flags() | kWanted);
            }
        }
        return false;
    }
};

} // namespace detail

// Makes the widget pass every input through.
inline void passInputThrough(QWidget* widget)
{
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
    detail::InputPassThroughFilter::apply(widget);
    widget->removeEventFilter(detail::InputPassThroughFilter::instance());
    widget->installEventFilter(detail::InputPassThroughFilter::instance());
}

} // namespace peltra
