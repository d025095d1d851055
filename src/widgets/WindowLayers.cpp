#include "widgets/WindowLayers.h"

#include "os/WindowStacking.h"
#include "widgets/MessageBoxBase.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace peltra {

namespace {

// A window that lets every input through (see InputPassThrough.h): the
// window manager leaves it alone, so the client stacks it itself.
bool passesInputThrough(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle && handle->flags().testFlag(Qt::WindowTransparentForInput);
}

// The native window that is on the screen now. (The platform may make a
// window's native window again after its show, as for one that lets input
// through; the widget's own id then still names the first one.)
quint64 nativeWindowOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->winId() : window->winId();
}

// The name of the property that marks a popup kept above the effect windows.
constexpr const char* kAboveEffects = "_peltra_aboveEffects";

// A box, or a popup that comes up by itself over the live window for the
// host to read or answer: the effect windows stay below it.
bool staysAboveEffects(const QWidget* window)
{
    return isWaitingBox(window) || isPopupAboveEffects(window);
}

// The boxes and effect windows on show.
QList<QWidget*> shownWindows(bool (*kind)(const QWidget*))
{
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->isMinimized() && kind(window)) {
            windows.append(window);
        }
    }
    return windows;
}

class BoxLayerKeeper : public QObject
{
public:
    BoxLayerKeeper()
    {
        m_settle.setSingleShot(true);
        m_settle.setInterval(0);
        connect(&m_settle, &QTimer::timeout, this, [this] { settle(); });
        m_retry.setSingleShot(true);
        m_retry.setInterval(100);
        connect(&m_retry, &QTimer::timeout, this, [this] { settle(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (!widget->isWindow() || !widget->windowHandle()) {
                return false;
            }
            const bool box = staysAboveEffects(widget);
            if (box || isOrdinaryWindow(widget)) {
                // A window manager that keeps a window which comes by itself
                // from taking the focus maps it below the window the user
                // works in (the live window), or a new popup below one
                // already up: it is raised once it is on screen, and the
                // boxes again above it.
                widget->windowHandle()->installEventFilter(this);
                const bool pending = std::any_of(
                    m_raise.cbegin(), m_raise.cend(), [widget](const Pending& p) { return p.window == widget; });
                if (!pending) {
                    m_raise.append({ widget, 0 });
                }
                m_raiseBoxes = true;
                m_settle.start();
            }
            if (box || isEffectWindow(widget)) {
                // Its native window is mapped after this event: the window
                // is stacked once the server shows it (Expose), and once
                // more when the event loop comes round.
                widget->windowHandle()->installEventFilter(this);
                m_raiseBoxes = true;
                m_settle.start();
            }
            if (box) {
                m_shownAt.insert(widget, ++m_shows);
                // A box without it would stay under a floating tool window.
                QWindow* handle = widget->windowHandle();
                if (!handle->flags().testFlag(Qt::WindowStaysOnTopHint)) {
                    handle->setFlags(handle->flags() | Qt::WindowStaysOnTopHint);
                }
                // (A popup keeps the keyboard where the host is typing.)
                if (isWaitingBox(widget)) {
                    m_activate = widget;
                }
            }
        } else if (event->type() == QEvent::Expose && watched->isWindowType()) {
            auto* window = static_cast<QWindow*>(watched);
            if (window->isExposed()) {
                m_settle.start();
            }
        }
        return false;
    }

private:
    void settle()
    {
        // Each once the window manager has put it on screen (before that it
        // would still place it where it likes). A window mapped beneath
        // another one may never be exposed: it is raised after a second.
        const QList<Pending> raise = m_raise;
        m_raise.clear();
        for (const Pending& pending : raise) {
            QWidget* window = pending.window;
            if (!window || !window->isVisible() || window->isMinimized()) {
                continue;
            }
            if ((window->windowHandle() && window->windowHandle()->isExposed()) || pending.tries >= 10) {
                // (The boxes go up together below, in their order.)
                if (staysAboveEffects(window)) {
                    m_raiseBoxes = true;
                } else {
                    window->raise();
                    raiseOwnedWindows(window);
                }
            } else {
                m_raise.append({ pending.window, pending.tries + 1 });
            }
        }
        if (!m_raise.isEmpty()) {
            m_retry.start();
        }
        const QList<QWidget*> boxes = shownWindows(&staysAboveEffects);
        if (boxes.isEmpty()) {
            m_raiseBoxes = false;
            m_activate = nullptr;
            return;
        }
        // Only the X platform stacks windows of the desktop's.
        const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
        bool restacked = false;
        const QVector<quint64> order = onX ? os::stackingOrder() : QVector<quint64>();
        const auto level
            = [&order](const QWidget* window) { return order.indexOf(os::topLevelWindowOf(nativeWindowOf(window))); };
        // In the order they came up, the newest last and so on top: a window
        // manager that maps a window which comes by itself beneath the others
        // would otherwise leave a new popup under an older one, out of sight.
        // (A box is counted anew whenever it is shown: only those on show
        // are kept.)
        for (auto it = m_shownAt.begin(); it != m_shownAt.end();) {
            it = boxes.contains(const_cast<QWidget*>(it.key())) ? std::next(it) : m_shownAt.erase(it);
        }
        QList<QWidget*> rising = boxes;
        std::stable_sort(rising.begin(), rising.end(),
            [this](const QWidget* a, const QWidget* b) { return m_shownAt.value(a) < m_shownAt.value(b); });
        if (m_raiseBoxes) {
            for (QWidget* box : rising) {
                box->raise();
            }
            m_raiseBoxes = false;
            restacked = true;
        }
        if (m_activate && m_activate->isVisible()) {
            m_activate->activateWindow();
        }
        m_activate = nullptr;
        // A compositing desktop may not draw again by itself what a window
        // raised above it, or going below it, covered: the boxes draw
        // themselves anew once stacked.
        // (Bottom first again: the top one draws last.)
        const auto redraw = qScopeGuard([&rising, &restacked] {
            if (restacked) {
                for (QWidget* box : rising) {
                    box->update();
                }
            }
        });
        if (order.isEmpty()) {
            return;
        }
        // The window manager may have put the boxes anywhere among the
        // windows it leaves alone: those go below the lowest box.
        QWidget* lowest = nullptr;
        int lowestLevel = -1;
        for (QWidget* box : boxes) {
            const int at = level(box);
            if (at >= 0 && (lowestLevel < 0 || at < lowestLevel)) {
                lowest = box;
                lowestLevel = at;
            }
        }
        if (!lowest) {
            return;
        }
        for (QWidget* effect : shownWindows(&isEffectWindow)) {
            if (passesInputThrough(effect) && level(effect) > lowestLevel) {
                restacked = os::stackBelow(nativeWindowOf(effect), nativeWindowOf(lowest)) || restacked;
            }
        }
    }

    // The windows a window owns (the live window's chat input, say) belong
    // above it. A window manager keeps them there only if it took them for
    // the owner's when they were mapped, which it does not when the owner
    // was mapped after them: they go up again after it.
    static void raiseOwnedWindows(QWidget* owner)
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != owner && window->isVisible() && !window->isMinimized() && window->parentWidget()
                && window->parentWidget()->window() == owner && isOrdinaryWindow(window)) {
                window->raise();
            }
        }
    }

    struct Pending
    {
        QPointer<QWidget> window;
        int tries = 0;
    };

    QTimer m_settle;
    QTimer m_retry;
    QList<Pending> m_raise; // ordinary windows just shown
    bool m_raiseBoxes = false;
    QPointer<QWidget> m_activate;
    // When each box on show was shown (a count of shows).
    QHash<const QWidget*, quint64> m_shownAt;
    quint64 m_shows = 0;
};

} // namespace

bool isWaitingBox(const QWidget* window)
{
    if (!window || !window->isWindow() || passesInputThrough(window)) {
        return false;
    }
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) {
        return false;
    }
    return qobject_cast<const MessageBoxBase*>(window) || window->windowModality() != Qt::NonModal;
}

bool isPopupAboveEffects(const QWidget* window)
{
    return window && window->isWindow() && window->property(kAboveEffects).toBool();
}

void keepAboveEffects(QWidget* popup)
{
    popup->setProperty(kAboveEffects, true);
    popup->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

bool isOrdinaryWindow(const QWidget* window)
{
    if (!window || !window->isWindow() || passesInputThrough(window) || isWaitingBox(window)
        || isPopupAboveEffects(window) || isEffectWindow(window)) {
        return false;
    }
    const Qt::WindowType type = window->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop
        && !window->windowFlags().testFlag(Qt::WindowStaysOnBottomHint);
}

bool isEffectWindow(const QWidget* window)
{
    if (!window || !window->isWindow() || isWaitingBox(window) || isPopupAboveEffects(window)) {
        return false;
    }
    if (passesInputThrough(window)) {
        return true;
    }
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup) {
        return false;
    }
    // Windows that come up by themselves over the live window: they take no
    // focus, or float above everything as tools and tips.
    const QWindow* handle = window->windowHandle();
    const bool noFocus = window->testAttribute(Qt::WA_ShowWithoutActivating)
        || window->testAttribute(Qt::WA_TransparentForMouseEvents)
        || (handle && handle->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    const bool floating
        = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && (type == Qt::Tool || type == Qt::ToolTip);
    return noFocus || floating;
}

void keepBoxesAboveEffects()
{
    static BoxLayerKeeper* keeper = nullptr;
    if (!keeper && qApp) {
        keeper = new BoxLayerKeeper;
        keeper->setParent(qApp);
        qApp->installEventFilter(keeper);
    }
}

} // namespace peltra
