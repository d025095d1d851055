#include "widgets/WindowPolicy.h"

#include "os/ForegroundWindow.h"
#include "os/WindowStacking.h"
#include "widgets/InputPassThrough.h"
#include "widgets/MessageBoxBase.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPair>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <iterator>

namespace peltra {

namespace {

// The table of the header, row by row.
//                                  kind                   layer placed raised above arrivals
constexpr WindowRule kRules[]
    = { { WindowKind::Unmanaged, -1, false, false, false }, { WindowKind::Main, 0, true, true, false },
          { WindowKind::Effect, 1, true, false, false }, { WindowKind::Arrival, 2, true, true, false },
          { WindowKind::Host, 3, true, true, true }, { WindowKind::WaitingBox, 4, true, true, true } };

// The properties a window is marked with.
constexpr const char* kMain = "_peltra_mainWindow";
constexpr const char* kArrival = "_peltra_arrival";
constexpr const char* kMinimisedByItself = "_peltra_minimisedByItself";
// The flags of the native window of a window the keeper mapped as a dialog
// of the main window it was opened from.
constexpr const char* kOwnFlags = "_peltra_ownWindowFlags";
// The flags of the native window of one that came by itself, mapped as a
// window of no owner until it is in its place.
constexpr const char* kArrivalFlags = "_peltra_arrivalWindowFlags";

// How long after its first exposure a window draws itself whole once more:
// the time a compositing manager may take to start drawing a window the
// server has mapped.
constexpr int kRedrawAfterMapMs = 300;
// How long after a dialog that had the keys closes the window manager may
// pass them on.
constexpr int kKeysPassedMs = 2000;
// How long after stacking the effects (and the arrivals put beneath the
// host's windows) are stacked once more.
constexpr int kEffectsAgainMs = 150;
// When (after stacking) the arrivals put beneath the host's windows are
// looked at again.
constexpr int kArrivalChecksMs[] = { kEffectsAgainMs, 500, 1500, 3000 };
// When (after one of the client's windows was activated) the effects are
// stacked again: the window manager may raise the window after it has
// given it the keys.
constexpr int kEffectChecksMs[] = { 0, kEffectsAgainMs, 500, 1500 };
// How long after the window manager restacked its windows the effects are
// looked at again (a burst of restacks is taken as one).
constexpr int kAfterRestackMs = 30;
// How often in a row an arrival is brought back over the main window it came
// over, within the last look's time of each other.
constexpr int kArrivalBacksInARow = 3;
// How often the stacking of what came by itself and is not seen yet is
// looked at, and how long after its show it is seen at the latest.
constexpr int kUnseenLookMs = 5;
constexpr int kUnseenAtMostMs = 1500;
// How long a modal window that came by itself waits unseen for the keys the
// toolkit asks for it as it is mapped.
constexpr int kModalKeysMs = 500;

// A window that lets every input through (see InputPassThrough.h): the
// window manager leaves it alone, so the client stacks it itself. (Made so,
// it counts from its first show on, before its native window is flagged.)
bool passesInputThrough(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return (handle && handle->flags().testFlag(Qt::WindowTransparentForInput)) || madeToPassInputThrough(window);
}

// The native window that is on the screen now. (The platform may make a
// window's native window again after its show, as for one that lets input
// through; the widget's own id then still names the first one.)
quint64 nativeWindowOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->winId() : window->winId();
}

bool isUnmanagedType(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop
        || window->windowFlags().testFlag(Qt::WindowStaysOnBottomHint);
}

bool isWaitingBox(const QWidget* window)
{
    return qobject_cast<const MessageBoxBase*>(window) || window->windowModality() != Qt::NonModal;
}

// Windows that come up by themselves over the window they float over: they
// take no focus, or float as tools.
bool isEffect(const QWidget* window)
{
    if (passesInputThrough(window)) {
        return true;
    }
    const QWindow* handle = window->windowHandle();
    const bool noFocus = window->testAttribute(Qt::WA_ShowWithoutActivating)
        || window->testAttribute(Qt::WA_TransparentForMouseEvents)
        || (handle && handle->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    const bool floating = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && window->windowType() == Qt::Tool;
    return noFocus || floating;
}

bool onX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// A window manager that keeps a tool window (transient for the whole program,
// as the toolkit maps one without an owner) above every other window of its
// program, however they are raised, as xfwm4 does (openbox does not).
bool keepsToolsAboveTheirProgram()
{
    return os::windowManagerName().compare(QLatin1String("xfwm4"), Qt::CaseInsensitive) == 0;
}

// Whether the window manager puts a window next to the sibling a restack
// request names. Openbox does not: asked for "directly below" or "directly
// above" another window, it lowers the window beneath every window of its
// layer or raises it over all of them, whatever the sibling.
bool takesStackingSibling()
{
    return os::windowManagerName().compare(QLatin1String("Openbox"), Qt::CaseInsensitive) != 0;
}

// A window manager that gives the focus to a window its program raises to
// the top (unless it was the last one raised), as xfwm4 does.
bool focusesWhatItsProgramRaises()
{
    return keepsToolsAboveTheirProgram();
}

// Raised among the client's windows. (A window manager that keeps a window
// which comes by itself from taking the focus may not raise another one on
// request: it is asked as a pager asks.)
// Set while the keeper raises a window itself: the raise is not one of the
// client's windows coming up by itself.
bool& keeperRaising()
{
    static bool raising = false;
    return raising;
}

void raiseWindow(QWidget* window)
{
    keeperRaising() = true;
    window->raise();
    keeperRaising() = false;
    if (onX() && !passesInputThrough(window)) {
        os::restackManaged(nativeWindowOf(window));
    }
}

// Raised among the client's windows for the sake of what came by itself (or
// being what came): the keys stay where they are. Not where the window
// manager gives the focus to a window its program raises: xfwm4 takes a
// program's own request to raise one of its windows over all (a configure
// request naming no sibling) for a request to activate it, unless it raised
// that window last, and gives it the keys (raising the welcome words over a
// result, then the editor opened over them, left the keys in the welcome
// words); and it takes no restack message from a pager. There what came is
// put in its place with requests that name a sibling, which move no keys.
void liftWindow(QWidget* window)
{
    if (!onX() || !focusesWhatItsProgramRaises()) {
        raiseWindow(window);
    }
}

// Whether the desktop's active window is one of the client's.
bool activeIsClients(const os::ForegroundWindow& active)
{
    if (active.pid == QCoreApplication::applicationPid()) {
        return true;
    }
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowHandle() && window->internalWinId() == active.windowId) {
            return true;
        }
    }
    return false;
}

bool shownOnScreen(const QWidget* window)
{
    return window && window->isVisible() && !window->isMinimized();
}

bool overlaps(const QWidget* a, const QWidget* b)
{
    return a->frameGeometry().intersects(b->frameGeometry());
}

// The window's place in the desktop's stacking order (bottom 0), -1 when it
// is not there.
int levelIn(const QVector<quint64>& order, const QWidget* window)
{
    return order.indexOf(os::topLevelWindowOf(nativeWindowOf(window)));
}

// The highest place of a main window on show that overlaps the window, -1
// when none does.
int topMainOver(const QVector<quint64>& order, const QWidget* window)
{
    int top = -1;
    for (QWidget* main : QApplication::topLevelWidgets()) {
        if (main != window && shownOnScreen(main) && kindOf(main) == WindowKind::Main && overlaps(main, window)) {
            top = qMax(top, levelIn(order, main));
        }
    }
    return top;
}

// The main window each window the host opened from it is noted as owned by
// on the desktop (a window of no owner in the toolkit).
QHash<const QWidget*, QPointer<QWidget>>& notedOwners()
{
    static QHash<const QWidget*, QPointer<QWidget>> owners;
    return owners;
}

// The window that owns the window in the toolkit: its parent's window, or
// the window it is mapped as a dialog of; null for none. (What a modal
// window blocks goes by these.)
QWidget* toolkitOwnerOf(const QWidget* window)
{
    if (window->parentWidget()) {
        return window->parentWidget()->window();
    }
    const QWindow* handle = window->windowHandle();
    const QWindow* transientParent = handle ? handle->transientParent() : nullptr;
    if (!transientParent) {
        return nullptr;
    }
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != window && other->windowHandle() == transientParent) {
            return other;
        }
    }
    return nullptr;
}

// The window that owns the window as the window manager sees it: its owner
// in the toolkit, or the main window the host opened it from, which it is
// noted as owned by on the desktop; null for none.
QWidget* ownerOf(const QWidget* window)
{
    if (QWidget* owner = toolkitOwnerOf(window)) {
        return owner;
    }
    return notedOwners().value(window);
}

// Whether the window manager knows of the window's owner: noted by the
// keeper, or told by the toolkit, which tells it for dialogs and tool windows
// but not for a plain window that has a parent.
bool ownerKnownToWindowManager(const QWidget* window)
{
    if (notedOwners().contains(window)) {
        return true;
    }
    const QWindow* handle = window->windowHandle();
    return toolkitOwnerOf(window) && !(handle && handle->type() == Qt::Window);
}

// Whether the window has that one for its owner (or its owner's owner), as
// the window manager or (inToolkit) the toolkit sees it.
bool ownedBy(const QWidget* window, const QWidget* owner, bool inToolkit = false)
{
    for (int depth = 0; window && depth < 16; ++depth) {
        window = inToolkit ? toolkitOwnerOf(window) : ownerOf(window);
        if (window == owner) {
            return true;
        }
    }
    return false;
}

// Whether a modal window that came by itself keeps the host from using the
// window (modal to the live window, it blocks the live window and the windows
// the live window owns, such as its chat input). Such a window never lies
// over it: the host would see a window there that takes no click.
bool blockedBy(const QWidget* window, const QWidget* came)
{
    if (window == came || came->windowModality() == Qt::NonModal || ownedBy(window, came, true)) {
        return false;
    }
    if (came->windowModality() == Qt::ApplicationModal) {
        return true;
    }
    for (const QWidget* family = window; family; family = toolkitOwnerOf(family)) {
        if (ownedBy(came, family, true)) {
            return true;
        }
    }
    return false;
}

// A window the host put behind a main window that what arrived comes over:
// it stays there (the host turned to the main window), and it is no place to
// put what arrived beneath. (Never one the main window owns: the window
// manager keeps that above it, and may be about to put it back there.)
bool behindMainWindow(const QVector<quint64>& order, const QWidget* window, const QWidget* came)
{
    if (order.isEmpty()) {
        return false;
    }
    const int at = levelIn(order, window);
    for (QWidget* main : QApplication::topLevelWidgets()) {
        if (main != window && shownOnScreen(main) && kindOf(main) == WindowKind::Main && overlaps(main, window)
            && overlaps(main, came) && levelIn(order, main) > at && !ownedBy(window, main)) {
            return true;
        }
    }
    return false;
}

// A window of another program that lies over one of the client's.
struct OtherWindow
{
    quint64 id = 0;
    QRect frame;
};

// Whether a window the window manager keeps is of the client: one of its
// own, one of a program it started (the pages' browser-view program), or one
// that belongs to a window of its own.
bool ofTheClient(const os::ManagedWindow& window, const QSet<quint64>& own)
{
    const qint64 pid = QCoreApplication::applicationPid();
    return own.contains(window.id) || own.contains(window.owner) || window.pid == pid || window.parentPid == pid;
}

QSet<quint64> clientsWindows()
{
    QSet<quint64> own;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowHandle() && window->internalWinId()) {
            own.insert(nativeWindowOf(window));
        }
    }
    return own;
}

// The highest of the windows of other programs' that the window manager
// keeps with the main window (a page's browser window it owns, the room's
// gift list), when it lies above the place `level`: its id, with `level` set
// to its place; 0 when none does.
quint64 otherProgramsTopOver(const QVector<quint64>& order, const QWidget* main, int& level)
{
    const QSet<quint64> own = clientsWindows();
    quint64 top = 0;
    for (const quint64 window : os::managedWindowsOf(nativeWindowOf(main))) {
        const int at = own.contains(window) ? -1 : order.indexOf(os::topLevelWindowOf(window));
        if (at > level) {
            top = window;
            level = at;
        }
    }
    return top;
}

// Whether the host works in that window of a program the client started (a
// page's browser window the host opened, as the gift panel's): it has the
// keys. (One that takes none, as the room's gift list, is the client's.)
bool hostWorksInStartedProgram(const os::ManagedWindow& window, const os::ForegroundWindow& active)
{
    const qint64 pid = QCoreApplication::applicationPid();
    return window.pid != pid && window.parentPid == pid && active.exists && active.windowId == window.id;
}

// The windows of other programs that lie over the main window, bottom first:
// stacked above it, on the screen and overlapping it (not a panel). The host
// works there (even in one that takes no keys, which leaves the desktop's
// active window the client's); so it does in the window of a program the
// client started that has the keys.
QList<OtherWindow> othersOver(const QWidget* main)
{
    QList<OtherWindow> others;
    if (!onX() || !shownOnScreen(main)) {
        return others;
    }
    // (Above it as the server stacks them: the window manager's list may
    // lag behind.)
    const QVector<quint64> order = os::stackingOrder();
    const int mainLevel = levelIn(order, main);
    if (mainLevel < 0) {
        return others;
    }
    const QSet<quint64> own = clientsWindows();
    const os::ForegroundWindow active = os::foregroundWindow();
    QList<QPair<int, OtherWindow>> above;
    for (const os::ManagedWindow& window : os::managedStacking()) {
        const int at = order.indexOf(window.topLevel);
        if (at > mainLevel && window.shown && !window.panel
            && (!ofTheClient(window, own) || hostWorksInStartedProgram(window, active))
            && window.frame.intersects(main->frameGeometry())) {
            above.append({ at, { window.id, window.frame } });
        }
    }
    std::stable_sort(above.begin(), above.end(),
        [](const QPair<int, OtherWindow>& a, const QPair<int, OtherWindow>& b) { return a.first < b.first; });
    for (const auto& window : above) {
        others.append(window.second);
    }
    return others;
}

class WindowKeeper : public QObject, public QAbstractNativeEventFilter
{
public:
    WindowKeeper()
    {
        m_restacked.setSingleShot(true);
        m_restacked.setInterval(kAfterRestackMs);
        connect(&m_restacked, &QTimer::timeout, this, [this] {
            stackEffectsOverOwners();
            keepOpenedWindowsOverMain();
            putRaisedBeneath();
            keepBeneathOthers();
            keepArrivalsOverMain();
        });
        m_settle.setSingleShot(true);
        m_settle.setInterval(0);
        connect(&m_settle, &QTimer::timeout, this, [this] { settle(); });
        m_retry.setSingleShot(true);
        m_retry.setInterval(100);
        connect(&m_retry, &QTimer::timeout, this, [this] { settle(); });
        m_effects.setSingleShot(true);
        m_effects.setInterval(0);
        connect(&m_effects, &QTimer::timeout, this, [this] {
            stackEffectsOverOwners();
            keepOpenedWindowsOverMain();
            putRaisedBeneath();
            if (m_effectRound >= 0 && ++m_effectRound < int(std::size(kEffectChecksMs))) {
                m_effects.start(kEffectChecksMs[m_effectRound] - kEffectChecksMs[m_effectRound - 1]);
            } else {
                m_effectRound = -1;
            }
        });
        m_effectRetry.setSingleShot(true);
        connect(&m_effectRetry, &QTimer::timeout, this, [this] {
            m_effectRetryDue = true;
            stackEffectsOverOwners();
            m_effectRetryDue = false;
        });
        m_arrivals.setSingleShot(true);
        connect(&m_arrivals, &QTimer::timeout, this, [this] { stackArrivalsOverMain(); });
        m_raiseOthers.setSingleShot(true);
        m_raiseOthers.setInterval(0);
        connect(&m_raiseOthers, &QTimer::timeout, this, [this] { raiseOthersNow(); });
        m_unseenLook.setInterval(kUnseenLookMs);
        connect(&m_unseenLook, &QTimer::timeout, this, [this] { showPlacedUnseen(); });
    }

    // The window manager restacked its windows: a window it raised late (on
    // a loaded machine well after it gave that window the keys) may now lie
    // over the effects that float over it.
    bool nativeEventFilter(const QByteArray& eventType, void* message, long* /*result*/) override
    {
        if (eventType == "xcb_generic_event_t" && !m_freshLayers.isEmpty()) {
            freshLayerMoved(os::configuredWindow(message));
        }
        if (eventType == "xcb_generic_event_t" && os::isStackingChange(message)) {
            if (!m_restacked.isActive()) {
                m_restacked.start();
            }
            if (!m_unseen.isEmpty()) {
                QTimer::singleShot(0, this, [this] { showPlacedUnseen(); });
            }
        }
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (watched->isWidgetType()) {
                auto* widget = static_cast<QWidget*>(watched);
                if (widget->isWindow()) {
                    shown(widget, event->spontaneous());
                }
            }
            break;
        case QEvent::ShowToParent:
            // (Sent once the platform has mapped the window.)
            if (watched->isWidgetType()) {
                auto* widget = static_cast<QWidget*>(watched);
                if (widget->isWindow()) {
                    mapped(widget);
                }
            }
            break;
        case QEvent::ZOrderChange:
            // A window of the client's raised by the client (a banner, a
            // strip with a new message): the window manager may lift its
            // owner with it, as when it is shown. One that came by itself
            // goes back beneath the boxes and the host's windows.
            if (watched->isWidgetType() && !keeperRaising()) {
                auto* widget = static_cast<QWidget*>(watched);
                if (widget->isWindow() && shownOnScreen(widget) && kindOf(widget) != WindowKind::Unmanaged) {
                    noteWindowsOverMain(widget);
                    raisedByTheClient(widget);
                    m_settle.start();
                }
            }
            break;
        case QEvent::Hide:
            if (watched->isWidgetType() && !event->spontaneous()) {
                hidden(static_cast<QWidget*>(watched));
            }
            break;
        case QEvent::WindowActivate:
            // A window manager raises an activated window with the windows of
            // its group, which may lift the window an effect floats over
            // above that effect: the effects are stacked again.
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
                if (keysBackToOtherProgram(static_cast<QWidget*>(watched))) {
                    break;
                }
                m_effectRound = 0;
                m_effects.start(kEffectChecksMs[0]);
                // (Back from another program that had the keys.)
                hostBack(true);
                const QPointer<QWidget> before = m_lastActive;
                m_lastActive = static_cast<QWidget*>(watched);
                m_activeSinceShown.insert(static_cast<QWidget*>(watched));
                if (!keysBackFromArrival(static_cast<QWidget*>(watched), before)) {
                    keysAnswered(static_cast<QWidget*>(watched));
                }
                forgetWindowsOver(static_cast<QWidget*>(watched));
                keysPassed(static_cast<QWidget*>(watched));
                if (QWidget* main = mainWindowOf(static_cast<QWidget*>(watched))) {
                    m_lastActiveMain = main;
                }
            }
            break;
        case QEvent::WindowDeactivate:
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
                keysAnswered(static_cast<QWidget*>(watched));
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            hostBack(false);
            break;
        case QEvent::Expose:
            if (watched->isWindowType()) {
                exposed(static_cast<QWindow*>(watched));
            }
            break;
        case QEvent::PlatformSurface:
            if (watched->isWindowType()
                && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType()
                    == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
                nativeWindowGoes(static_cast<QWindow*>(watched));
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct Pending
    {
        QPointer<QWidget> window;
        int tries = 0;
    };

    // A window that lets every input through floats where it is put; a
    // maximised one fills the area anyway.
    static bool isPlaced(const QWidget* window)
    {
        return ruleFor(kindOf(window)).placedInsideWorkArea && !passesInputThrough(window)
            && !window->testAttribute(Qt::WA_TransparentForMouseEvents)
            && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    }

    // A translucent window of the client that lies wholly over another one
    // (a dialog over the live window) stays off the screen while the two
    // share the toolkit's one colormap of their visual: each gets one of its
    // own before it is mapped (or, when the server did not know the window
    // yet, at its first exposure, and draws itself again), given back with
    // the native window.
    void ownColormap(QWidget* window)
    {
        QWindow* handle = window->windowHandle();
        if (!onX() || !handle || !window->testAttribute(Qt::WA_TranslucentBackground)) {
            return;
        }
        // Not the main windows, nor the effects (the layers of the gift
        // animations and of the gift list let every input through, as large
        // as the room they float over and clear where nothing plays): a
        // compositing manager without blending (xcompmgr) shows a translucent
        // window's clear pixels black; those layers lay unseen over the live
        // window while they shared its colormap, and would cover the room.
        const WindowKind kind = kindOf(window);
        if (kind == WindowKind::Main || kind == WindowKind::Effect || passesInputThrough(window)) {
            return;
        }
        const quint64 native = handle->winId();
        if (m_colormaps.contains(native)) {
            return;
        }
        handle->installEventFilter(this);
        if (const quint64 colormap = os::giveOwnColormap(native)) {
            m_colormaps.insert(native, colormap);
            if (handle->isExposed()) {
                window->update();
            }
        }
    }

    // A layer that lets every input through went to the bottom before it
    // was mapped. One that is over its window once mapped (the platform made
    // its native window again as it showed it, which the server puts on top
    // of all, or something raised it in between) would lie over the host's
    // dialogs until its first exposure is handled, which a loaded machine may
    // deliver late: it goes in its place at once.
    void mapped(QWidget* window)
    {
        QWindow* handle = window->windowHandle();
        if (!onX() || !handle || !passesInputThrough(window) || !m_shownAt.contains(window)
            || !handle->flags().testFlag(Qt::BypassWindowManagerHint)) {
            return;
        }
        // The keeper looks through a connection of its own, which the server
        // may serve before the toolkit's: a round trip on the toolkit's
        // connection first (the pointer's place is asked of the server) puts
        // what the client sent before the map (the map, a raise) on the
        // server before the look.
        (void)QCursor::pos();
        const QVector<quint64> order = os::stackingOrder();
        const QWidget* owner = effectOwner(order, window);
        if (owner && levelIn(order, window) > levelIn(order, owner)) {
            stackEffectsOverOwners();
        }
        // The window manager does not stack such a layer, nor tell of its
        // moves: a raise that reaches the server after this look (a request
        // of another connection, which the server may carry out later) is
        // seen in the layer's own configure events for a moment after the map.
        m_freshLayers.insert(handle->winId(), { QDeadlineTimer(kFreshLayerMs), kFreshLayerLooks });
    }

    // A layer just mapped was moved in the stacking: the effects are looked at
    // again at once (a few times at most), even if the stacking is one they
    // were stacked again from before (that wait is for a window manager that
    // puts an effect back, not for a layer raised after its map).
    void freshLayerMoved(quint64 window)
    {
        for (auto it = m_freshLayers.begin(); it != m_freshLayers.end();) {
            it = it->until.hasExpired() ? m_freshLayers.erase(it) : std::next(it);
        }
        const auto it = m_freshLayers.find(window);
        if (window == 0 || it == m_freshLayers.end()) {
            return;
        }
        if (--it->looks <= 0) {
            m_freshLayers.erase(it);
        }
        QTimer::singleShot(0, this, [this] {
            m_effectRetryDue = true;
            stackEffectsOverOwners();
            m_effectRetryDue = false;
        });
    }

    void nativeWindowGoes(QWindow* handle)
    {
        const auto it = m_colormaps.find(handle->winId());
        if (it != m_colormaps.end()) {
            os::freeColormap(it.value());
            m_colormaps.erase(it);
        }
    }

    void shown(QWidget* window, bool spontaneous)
    {
        ownColormap(window);
        const WindowKind kind = kindOf(window);
        if (kind == WindowKind::Unmanaged) {
            return;
        }
        QWindow* handle = window->windowHandle();
        // A window the desktop shows again (restored) keeps its place.
        if (!spontaneous && isPlaced(window)) {
            placeOnShow(window);
        }
        if (!handle) {
            return;
        }
        handle->installEventFilter(this);
        // One that lets every input through is stacked by the client, and the
        // server would map it on top of every window, the host's dialogs
        // included, until the client puts it over its window: it goes to the
        // bottom before it is mapped (the map keeps its place), and directly
        // above its window once exposed, before it draws. (Left to the window
        // manager until it is made one it leaves alone.)
        if (onX() && !spontaneous && passesInputThrough(window)) {
            if (madeToPassInputThrough(window)) {
                detail::InputPassThroughFilter::apply(window);
            }
            if (handle->flags().testFlag(Qt::BypassWindowManagerHint)) {
                handle->lower();
            }
        }
        // An effect (a strip, a banner, an animation) has no button in the
        // task bar: noted before the desktop maps the window (one the window
        // manager leaves alone has none anyway). Not an arrival: xfwm4 then
        // raises a result it has given the focus over the host's dialog,
        // whatever the client asks after.
        if (onX() && !spontaneous && kind == WindowKind::Effect
            && !handle->flags().testFlag(Qt::BypassWindowManagerHint)) {
            os::skipTaskbarBeforeMap(nativeWindowOf(window));
        }
        if (onX() && !spontaneous && kind == WindowKind::Effect && !window->parentWidget() && !isUnmanagedType(window)
            && !madeToPassInputThrough(window) && !handle->flags().testFlag(Qt::BypassWindowManagerHint)
            && !handle->transientParent()) {
            floatsOver(window);
        }
        if (kind == WindowKind::Host && !window->parentWidget()) {
            // (The host may be working in a window of another program the
            // client shows, as a page's browser window.)
            QWidget* from = mainWindowOf(QApplication::activeWindow());
            if (!from && !QApplication::activeWindow() && shownOnScreen(m_lastActiveMain)) {
                from = m_lastActiveMain;
            }
            openedFrom(window, from);
        } else if (kind == WindowKind::Host && handle->type() == Qt::Window) {
            // A child of a main window made a window of its own (as the live
            // window keeps its chooser of chat bubbles): the toolkit tells the
            // window manager of no owner for a plain window, so a click on the
            // main window would bury it. It is that main window's own.
            openedFrom(window, mainWindowOf(window->parentWidget()->window()));
        }
        if (kind == WindowKind::WaitingBox && !window->parentWidget() && !spontaneous) {
            boxOpenedFrom(window);
        }
        noteWindowsOverMain(window);
        m_shownAt.insert(window, ++m_shows);
        m_activeSinceShown.remove(window);
        if (kind == WindowKind::Arrival) {
            m_arrivedAt.insert(window, QDeadlineTimer(kKeysPassedMs));
            m_cameOver.insert(window, { window, mainUnder(window), false, 0, {} });
            // (An effect that lets input through floats just over its own
            // window by its own rule, beneath another program over it.)
            if (!passesInputThrough(window)) {
                noteHostAway(window);
            }
        } else {
            m_arrivedAt.remove(window);
        }
        if (kind == WindowKind::Arrival && onX() && !spontaneous && !passesInputThrough(window)
            && !handle->flags().testFlag(Qt::BypassWindowManagerHint)) {
            mapUnseen(window);
        }
        m_unexposed.insert(handle, window);
        const bool pending = std::any_of(
            m_pending.cbegin(), m_pending.cend(), [window](const Pending& p) { return p.window == window; });
        if (!pending) {
            m_pending.append({ window, 0 });
        }
        if (kind == WindowKind::WaitingBox) {
            m_activate = window;
        }
        m_settle.start();
    }

    // What comes by itself while the host works in another program over the
    // main window it comes over: noted as it is shown (a window manager may
    // raise that main window with it as it maps it, over the program).
    void noteHostAway(QWidget* came)
    {
        m_awayFrom.remove(came);
        QWidget* main = mainUnder(came);
        const QList<OtherWindow> others = othersOver(main);
        if (others.isEmpty()) {
            return;
        }
        const os::ForegroundWindow active = os::foregroundWindow();
        const bool keysElsewhere = active.exists && !activeIsClients(active);
        m_awayFrom.insert(came,
            { came, main, others, keysElsewhere, keysElsewhere ? active.windowId : 0,
                QDeadlineTimer(kArrivalChecksMs[std::size(kArrivalChecksMs) - 1] + kEffectsAgainMs) });
    }

    // The host is back in the client (a click or a key there, or the keys
    // back from the other program that had them): what came while the host
    // was away comes up over its main window, beneath the host's windows,
    // once the window manager has raised what the host turned to.
    void hostBack(bool byTheKeys)
    {
        bool held = false;
        for (auto it = m_awayFrom.begin(); it != m_awayFrom.end();) {
            if (byTheKeys && !it->keysElsewhere) {
                ++it;
                continue;
            }
            QWidget* came = it->came;
            if (came && shownOnScreen(came) && m_shownAt.contains(came) && !m_arrivalsUnder.contains(came)) {
                m_arrivalsUnder.append(came);
            }
            if (came) {
                owned(came);
            }
            held = true;
            it = m_awayFrom.erase(it);
        }
        if (held) {
            m_arrivalRound = 0;
            m_arrivals.start(kArrivalChecksMs[0]);
        }
    }

    // The window manager restacked its windows: what came by itself over a
    // main window and lay over it since, but lies beneath it now, comes up
    // over it again, beneath the host's windows, however long after it came
    // (xfwm4 raises the main window over it at the host's click into it, or
    // as the keys go back to it when a window the host opened from it
    // closes, or as it restacks the client's windows at a later arrival).
    // (Only as it goes beneath, a few times in a row at most: a window
    // manager that keeps it there is not asked on and on.)
    void keepArrivalsOverMain()
    {
        if (!onX() || m_cameOver.isEmpty()) {
            return;
        }
        const QVector<quint64> order = os::stackingOrder();
        bool comes = false;
        for (auto it = m_cameOver.begin(); it != m_cameOver.end();) {
            // (A window that went may still be listed as shown.)
            QWidget* came = it->came;
            if (!came || !m_shownAt.contains(came)) {
                it = m_cameOver.erase(it);
                continue;
            }
            QWidget* main = it->main;
            const int cameLevel = shownOnScreen(came) ? levelIn(order, came) : -1;
            const int mainLevel = shownOnScreen(main) ? levelIn(order, main) : -1;
            if (cameLevel < 0 || mainLevel < 0) {
                ++it;
                continue;
            }
            if (cameLevel > mainLevel) {
                it->seenOver = true;
            } else if (it->seenOver) {
                it->seenOver = false;
                if (it->lastBack.hasExpired()) {
                    it->backs = 0;
                }
                if (it->backs < kArrivalBacksInARow) {
                    ++it->backs;
                    it->lastBack = QDeadlineTimer(kArrivalChecksMs[std::size(kArrivalChecksMs) - 1]);
                    if (!m_arrivalsUnder.contains(came)) {
                        m_arrivalsUnder.append(came);
                    }
                    comes = true;
                }
            }
            ++it;
        }
        if (comes && !m_arrivals.isActive()) {
            m_arrivalRound = 0;
            m_arrivals.start(kArrivalChecksMs[0]);
        }
    }

    // The window manager restacked its windows (on a loaded machine it may
    // raise what came by itself long after it mapped it): what came while the
    // host works in another program and lies over that program's windows is
    // looked at again.
    void keepBeneathOthers()
    {
        if (m_awayFrom.isEmpty()) {
            return;
        }
        // (What came may have closed itself since, while the host was away.)
        for (auto it = m_awayFrom.begin(); it != m_awayFrom.end();) {
            it = it->came ? std::next(it) : m_awayFrom.erase(it);
        }
        const QVector<quint64> order = os::stackingOrder();
        bool over = false;
        for (auto it = m_awayFrom.cbegin(); it != m_awayFrom.cend(); ++it) {
            QWidget* came = it->came;
            const int cameLevel = shownOnScreen(came) ? levelIn(order, came) : -1;
            bool above = false;
            for (const OtherWindow& other : overlapping(awayOver(came), came)) {
                above = above || (cameLevel >= 0 && order.indexOf(os::topLevelWindowOf(other.id)) < cameLevel);
            }
            if (above && !m_arrivalsUnder.contains(came)) {
                m_arrivalsUnder.append(came);
            }
            over = over || above;
        }
        if (over && !m_arrivals.isActive()) {
            m_arrivalRound = 0;
            m_arrivals.start(kArrivalChecksMs[0]);
        }
    }

    // The main window a window that came by itself comes over: its own, else
    // the one the host works in when it lies under it, else the highest one
    // under it.
    QWidget* mainUnder(QWidget* came) const
    {
        if (QWidget* main = mainWindowOf(came)) {
            return main;
        }
        QWidget* working = m_lastActiveMain;
        if (shownOnScreen(working) && overlaps(working, came)) {
            return working;
        }
        const QVector<quint64> order = os::stackingOrder();
        QWidget* main = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != came && shownOnScreen(window) && kindOf(window) == WindowKind::Main && overlaps(window, came)
                && (!main || levelIn(order, window) > levelIn(order, main))) {
                main = window;
            }
        }
        return main;
    }

    // The windows of other programs, bottom first, that what came by itself
    // stays beneath while the host works there: those over the main window it
    // comes over now, and, for a while after it came, those noted then. None
    // once the host is back in the client.
    QList<OtherWindow> awayOver(const QWidget* came) const
    {
        const auto note = m_awayFrom.constFind(came);
        if (note == m_awayFrom.cend() || !note->main || !shownOnScreen(note->main)) {
            return {};
        }
        QList<OtherWindow> others = othersOver(note->main);
        if (!note->until.hasExpired()) {
            const QVector<os::ManagedWindow> stacking = os::managedStacking();
            for (const OtherWindow& noted : note->others) {
                const bool there = std::any_of(others.cbegin(), others.cend(),
                    [&noted](const OtherWindow& other) { return other.id == noted.id; });
                const bool shown = std::any_of(stacking.cbegin(), stacking.cend(),
                    [&noted](const os::ManagedWindow& window) { return window.id == noted.id && window.shown; });
                if (!there && shown) {
                    others.append(noted);
                }
            }
        }
        return others;
    }

    // Those of the windows that overlap the window.
    static QList<OtherWindow> overlapping(const QList<OtherWindow>& others, const QWidget* window)
    {
        QList<OtherWindow> over;
        for (const OtherWindow& other : others) {
            if (other.frame.intersects(window->frameGeometry())) {
                over.append(other);
            }
        }
        return over;
    }

    // Raises the other programs' windows again over what the client raised,
    // once the client's own requests have gone out (the toolkit sends its
    // raises on a connection of its own, when it is back in its event loop):
    // in the order they have then, bottom first.
    void raiseOthersBack(const QList<OtherWindow>& others)
    {
        for (const OtherWindow& other : others) {
            const bool listed = std::any_of(m_othersBack.cbegin(), m_othersBack.cend(),
                [&other](const OtherWindow& o) { return o.id == other.id; });
            if (!listed) {
                m_othersBack.append(other);
            }
        }
        if (!m_othersBack.isEmpty() && !m_raiseOthers.isActive()) {
            m_raiseOthers.start();
        }
    }

    void raiseOthersNow()
    {
        QList<OtherWindow> others = m_othersBack;
        m_othersBack.clear();
        const QVector<quint64> order = os::stackingOrder();
        std::stable_sort(others.begin(), others.end(), [&order](const OtherWindow& a, const OtherWindow& b) {
            return order.indexOf(os::topLevelWindowOf(a.id)) < order.indexOf(os::topLevelWindowOf(b.id));
        });
        // (As the program itself asks where the window manager takes a
        // sibling: xfwm4 keeps a main window raised with its modal dialog
        // over a window a pager raises.)
        const bool asProgram = takesStackingSibling();
        for (const OtherWindow& other : others) {
            if (asProgram) {
                os::raiseOthersWindow(other.id);
            } else {
                os::restackManaged(other.id);
            }
        }
    }

    // Before the window is mapped: one the client gave no place opens
    // centred on where it belongs, with the place handed to the native
    // window (a move to where the widget already is, as the corner it has
    // before its first show, would not reach it, and the window manager
    // would place the window itself).
    void placeOnShow(QWidget* window)
    {
        if (window->testAttribute(Qt::WA_Moved)) {
            keepInsideScreen(window);
            return;
        }
        QRect area;
        if (kindOf(window) != WindowKind::Main) {
            QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
            area = openingArea(shownOnScreen(owner) ? owner : mainWindowOf(QApplication::activeWindow()));
        } else {
            area = besideOtherMainWindows(window);
        }
        if (area.isEmpty()) {
            return;
        }
        const QPoint place = centredPlace(window, area);
        window->move(place);
        if (QWindow* native = window->windowHandle()) {
            native->setFramePosition(place);
        }
    }

    // Where a main window opens: the work area, or, where it would cover
    // another main window on the screen (the home window along the screen's
    // edge, which a window manager may keep above it), the part of the work
    // area beside that window when the window fits there whole.
    static QRect besideOtherMainWindows(const QWidget* window)
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        QRect area = screen ? screen->availableGeometry() : QRect();
        const QSize size = window->frameGeometry().size();
        for (QWidget* other : QApplication::topLevelWidgets()) {
            if (other == window || kindOf(other) != WindowKind::Main || !shownOnScreen(other)) {
                continue;
            }
            const QRect taken = other->frameGeometry();
            if (!QRect(centredPlace(window, area), size).intersects(taken)) {
                continue;
            }
            const QRect left(area.left(), area.top(), taken.left() - area.left(), area.height());
            const QRect right(taken.right() + 1, area.top(), area.right() - taken.right(), area.height());
            const QRect beside = left.width() >= right.width() ? left : right;
            if (beside.width() >= size.width()) {
                area = beside;
            }
        }
        return area;
    }

    // An effect of no owner of its own that the window manager stacks (the
    // official broadcast strip) is mapped as a tool window of the main window
    // it floats over, as the effects that main window owns are. As a dialog
    // of no owner (as the toolkit maps one) a window manager keeps it above
    // every other window of the program, the boxes that wait for the host
    // included (openbox); as a window of its own, a box that goes up over it
    // takes the main window along, over it; as a dialog of the main window,
    // the window manager passes the keys it cannot take to the main window
    // as it maps it. Before the window is mapped (the show event comes
    // first).
    void floatsOver(QWidget* effect)
    {
        QWidget* main = m_lastActiveMain;
        if (!shownOnScreen(main) || !overlaps(main, effect)) {
            main = nullptr;
            const QVector<quint64> order = os::stackingOrder();
            int mainLevel = -1;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window != effect && shownOnScreen(window) && kindOf(window) == WindowKind::Main
                    && overlaps(window, effect) && levelIn(order, window) >= mainLevel) {
                    main = window;
                    mainLevel = levelIn(order, window);
                }
            }
        }
        QWindow* handle = effect->windowHandle();
        if (main && main->windowHandle()) {
            // (A window manager that raises the main window with it puts the
            // host's windows over the main window back above it.)
            m_openedFrom.insert(effect, main);
            handle->setTransientParent(main->windowHandle());
            handle->setFlags((handle->flags() & ~Qt::WindowType_Mask) | Qt::Tool);
        }
    }

    // A window that came by itself, of no owner in the toolkit (the window
    // manager keeps one that has an owner beneath its owner's boxes) and
    // stacked by the window manager (the keeper stacks one it leaves alone
    // itself), raised by the client: the window manager puts it on top of
    // all. It goes back beneath the boxes and the host's windows it lies
    // under: once the window manager has raised it (the toolkit sends the
    // raise on a connection of its own, later), with the lowest of them for
    // sibling; where the window manager takes no sibling, stacked as when it
    // is shown (the boxes and those windows go up again). (Not so there: the
    // window manager gives the keys to a window its program raises.)
    void raisedByTheClient(QWidget* came)
    {
        const WindowKind kind = kindOf(came);
        if (!onX() || (kind != WindowKind::Effect && kind != WindowKind::Arrival) || came->parentWidget()
            || madeToPassInputThrough(came) || !m_shownAt.contains(came)) {
            return;
        }
        if (!takesStackingSibling()) {
            const bool pending = std::any_of(
                m_pending.cbegin(), m_pending.cend(), [came](const Pending& p) { return p.window == came; });
            if (!pending) {
                m_pending.append({ came, 0 });
            }
            return;
        }
        m_raisedCame.removeAll(came);
        m_raisedCame.append(came);
        QWidget* active = QApplication::activeWindow();
        if (ruleFor(kindOf(active)).aboveArrivals) {
            m_raisedCameKeys = active;
        }
        m_raisedCameBy = QDeadlineTimer(kArrivalChecksMs[std::size(kArrivalChecksMs) - 1]);
        m_effectRound = 0;
        m_effects.start(kEffectChecksMs[0]);
    }

    // Those raised by the client that lie over a box or a host's window go
    // directly below the lowest of them.
    void putRaisedBeneath()
    {
        if (m_raisedCame.isEmpty()) {
            return;
        }
        if (m_raisedCameBy.hasExpired()) {
            m_raisedCame.clear();
            m_raisedCameKeys = nullptr;
            return;
        }
        const QVector<quint64> order = os::stackingOrder();
        for (QWidget* came : m_raisedCame) {
            if (!came || !shownOnScreen(came) || levelIn(order, came) < 0) {
                continue;
            }
            QWidget* lowest = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window != came && shownOnScreen(window) && m_shownAt.contains(window)
                    && ruleFor(kindOf(window)).aboveArrivals && overlaps(came, window) && !blockedBy(window, came)
                    && !behindMainWindow(order, window, came) && levelIn(order, window) >= 0
                    && (!lowest || levelIn(order, window) < levelIn(order, lowest))) {
                    lowest = window;
                }
            }
            if (lowest && levelIn(order, lowest) < levelIn(order, came)) {
                os::askStacking(nativeWindowOf(lowest), nativeWindowOf(came), true);
            }
        }
        // (The window manager may have passed the keys on with the raise:
        // they go back to the window of the host's that had them.)
        QWidget* keys = m_raisedCameKeys;
        if (keys && shownOnScreen(keys) && QApplication::activeWindow() != keys) {
            keys->activateWindow();
        }
    }

    // The main window a window belongs to: itself, the one it was opened
    // from, or its owner's.
    QWidget* mainWindowOf(QWidget* window) const
    {
        for (int depth = 0; window && depth < 16; ++depth) {
            if (kindOf(window) == WindowKind::Main) {
                return window;
            }
            QWidget* from = m_openedFrom.value(window);
            window = from ? from : (window->parentWidget() ? window->parentWidget()->window() : nullptr);
        }
        return nullptr;
    }

    // Before the window is mapped (the show event comes first).
    void openedFrom(QWidget* window, QWidget* main)
    {
        if (!main || main == window) {
            m_openedFrom.remove(window);
        } else {
            m_openedFrom.insert(window, main);
        }
        // It is the main window's own dialog: mapped as one, every window
        // manager keeps it above the main window (a click on the main window
        // leaves it in front). Not one the host minimises by itself (a window
        // manager minimises a dialog's owner with it), unless it comes from a
        // tool window where the window manager keeps that above every other
        // window of the client: it would otherwise stay beneath it.
        // (Noted on the desktop only, once mapped: as a dialog of the main
        // window in the toolkit, a window modal to the main window would
        // block it. Not where the window manager gives the keys to a window
        // its program raises, xfwm4: it then keeps what comes by itself over
        // such a window, as over the vote editor.)
        const bool ownDialog = main && !window->property(kMinimisedByItself).toBool();
        const bool fromTool = main && main->windowType() == Qt::Tool && onX() && keepsToolsAboveTheirProgram();
        mapAsDialogOf(window, fromTool ? main : nullptr);
        if (ownDialog && !fromTool && onX() && !focusesWhatItsProgramRaises()) {
            notedOwners().insert(window, main);
        } else {
            notedOwners().remove(window);
        }
    }

    // The toolkit takes the note of an owner away as it maps a window that
    // has none of its own: a window the host opened from a main window is
    // noted as owned by it once on the screen.
    static void noteOwner(QWidget* window)
    {
        QWidget* owner = notedOwners().value(window);
        if (owner && shownOnScreen(owner) && shownOnScreen(window)) {
            os::setOwnerWindow(nativeWindowOf(window), nativeWindowOf(owner));
        }
    }

    // Before the box is mapped. A window manager that keeps a tool window's
    // dialogs above every other window of the client (xfwm4) would keep the
    // window the box was opened from (a window opened from the home window)
    // above a box of no owner: the box is mapped as a dialog of the window
    // the host is in.
    void boxOpenedFrom(QWidget* box)
    {
        QWidget* from = QApplication::activeWindow();
        const bool owns = from && from != box && shownOnScreen(from) && kindOf(from) != WindowKind::Unmanaged && onX()
            && keepsToolsAboveTheirProgram();
        mapAsDialogOf(box, owns ? from : nullptr);
    }

    // A window of no owner of its own is mapped as a dialog of that one (the
    // window manager is told its owner); with none, one mapped so before gets
    // its own type back.
    static void mapAsDialogOf(QWidget* window, QWidget* owner)
    {
        QWindow* handle = window->windowHandle();
        const QVariant own = window->property(kOwnFlags);
        if (onX() && owner && owner->windowHandle()) {
            if (!own.isValid() && handle->type() != Qt::Window) {
                return;
            }
            if (!own.isValid()) {
                window->setProperty(kOwnFlags, int(handle->flags()));
            }
            handle->setTransientParent(owner->windowHandle());
            handle->setFlags((handle->flags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        } else if (own.isValid()) {
            handle->setTransientParent(nullptr);
            handle->setFlags(Qt::WindowFlags(own.toInt()));
            window->setProperty(kOwnFlags, QVariant());
        }
    }

    // What comes by itself is mapped unseen (the compositing manager draws a
    // window of no opacity as nothing): a window manager maps it on top of
    // its program's windows, over the host's dialog or another program the
    // host works in, until the keeper has stacked it. It is seen, at its own
    // opacity, once the server's stacking has it where it belongs; at the
    // latest a while after its show. Before the window is mapped (the show
    // event comes first).
    // One the toolkit maps as its owner's dialog (a page of the live
    // window's) while a window that is not the owner's own lies over the
    // owner (one of the host's, or another program's) is mapped as a window
    // of no owner on the desktop: a window manager raises the owner with a
    // dialog it maps, over that window. To the toolkit it keeps its owner,
    // which a modal one blocks. It is noted as its owner's once in its place
    // (so the window manager keeps it over the owner at the host's click
    // there), but not while the host works in another program there: the
    // note alone makes a window manager (xfwm4) raise the owner with it.
    void mapUnseen(QWidget* came)
    {
        forgetUnseen(came);
        QWindow* handle = came->windowHandle();
        handle->setOpacity(0);
        const Qt::WindowType type = handle->type();
        QWidget* owner = toolkitOwnerOf(came);
        if (handle->transientParent() && (type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet)
            && coveredByOthersThanItsOwn(owner)) {
            came->setProperty(kArrivalFlags, int(handle->flags()));
            handle->setFlags((handle->flags() & ~Qt::WindowType_Mask) | Qt::Window);
        }
        // (A modal one waits for the keys the toolkit asks for it: the window
        // manager raises it as it gives them, and they may go back.)
        m_unseen.append({ came, QDeadlineTimer(kUnseenAtMostMs), false,
            QDeadlineTimer(came->windowModality() != Qt::NonModal ? kModalKeysMs : 0) });
        m_unseenLook.start();
    }

    // Whether a window that is not the window's own (the host's, or another
    // program's) lies over it.
    static bool coveredByOthersThanItsOwn(QWidget* window)
    {
        if (!window || !shownOnScreen(window)) {
            return false;
        }
        if (!othersOver(window).isEmpty()) {
            return true;
        }
        const QVector<quint64> order = os::stackingOrder();
        const int at = levelIn(order, window);
        if (at < 0) {
            return false;
        }
        for (QWidget* other : QApplication::topLevelWidgets()) {
            if (other != window && shownOnScreen(other) && kindOf(other) != WindowKind::Unmanaged
                && !passesInputThrough(other) && !ownedBy(other, window) && overlaps(other, window)
                && levelIn(order, other) > at) {
                return true;
            }
        }
        return false;
    }

    // Noted on the desktop as its owner's, with its own type again.
    static void owned(QWidget* came)
    {
        const QVariant own = came->property(kArrivalFlags);
        QWindow* handle = came->windowHandle();
        if (!own.isValid() || !handle) {
            return;
        }
        came->setProperty(kArrivalFlags, QVariant());
        const QWindow* owner = handle->transientParent();
        if (owner && owner->handle()) {
            os::setOwnerWindow(nativeWindowOf(came), owner->winId());
        }
        handle->setFlags(Qt::WindowFlags(own.toInt()));
    }

    // (Owned as it is seen, unless the host is away: once back.)
    void seen(QWidget* came)
    {
        if (!m_awayFrom.contains(came)) {
            owned(came);
        }
        if (QWindow* handle = came->windowHandle()) {
            handle->setOpacity(came->windowOpacity());
        }
        came->update();
    }

    // A modal window not seen yet has had the keys the toolkit asked for it
    // (and given them back, if they went back): the window manager has
    // raised it as it gave them, and the stacking tells from now on.
    void keysAnswered(QWidget* window)
    {
        for (Unseen& unseen : m_unseen) {
            if (unseen.window == window) {
                unseen.keysBy = QDeadlineTimer(0);
            }
        }
    }

    void forgetUnseen(QWidget* window)
    {
        for (auto it = m_unseen.begin(); it != m_unseen.end();) {
            if (it->window == window) {
                seen(window);
                it = m_unseen.erase(it);
            } else {
                ++it;
            }
        }
        if (m_unseen.isEmpty()) {
            m_unseenLook.stop();
        }
    }

    // Those not seen yet that lie in their place are seen (a window mapped
    // of no owner is noted as its owner's first, and looked at again).
    void showPlacedUnseen()
    {
        if (m_unseen.isEmpty()) {
            m_unseenLook.stop();
            return;
        }
        const QVector<quint64> order = os::stackingOrder();
        for (auto it = m_unseen.begin(); it != m_unseen.end();) {
            QWidget* came = it->window;
            if (!came) {
                it = m_unseen.erase(it);
                continue;
            }
            const QWindow* handle = came->windowHandle();
            const bool exposed = handle && handle->isExposed();
            if (it->until.hasExpired()) {
                seen(came);
                it = m_unseen.erase(it);
            } else if (exposed && it->keysBy.hasExpired() && m_shownAt.contains(came) && inItsPlace(order, came)) {
                if (!it->owned && came->property(kArrivalFlags).isValid() && !m_awayFrom.contains(came)) {
                    owned(came);
                    it->owned = true;
                    ++it;
                    continue;
                }
                seen(came);
                it = m_unseen.erase(it);
            } else {
                ++it;
            }
        }
        if (m_unseen.isEmpty()) {
            m_unseenLook.stop();
        }
    }

    // Whether what came lies where it belongs in the server's stacking: over
    // the main window it came over, beneath every window of the host's it
    // overlaps (but those it blocks, being modal, and those the host put
    // behind a main window), and beneath the windows of another program the
    // host works in there.
    bool inItsPlace(const QVector<quint64>& order, QWidget* came) const
    {
        const int at = levelIn(order, came);
        if (at < 0) {
            return false;
        }
        QWidget* main = m_cameOver.value(came).main;
        if (shownOnScreen(main) && overlaps(main, came) && levelIn(order, main) > at) {
            return false;
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != came && shownOnScreen(window) && m_shownAt.contains(window)
                && ruleFor(kindOf(window)).aboveArrivals && overlaps(came, window) && !blockedBy(window, came)
                && !behindMainWindow(order, window, came)) {
                const int level = levelIn(order, window);
                if (level >= 0 && level < at) {
                    return false;
                }
            }
        }
        for (const OtherWindow& other : overlapping(awayOver(came), came)) {
            const int level = order.indexOf(os::topLevelWindowOf(other.id));
            if (level >= 0 && level < at) {
                return false;
            }
        }
        return true;
    }

public:
    bool settled() const
    {
        return m_pending.isEmpty() && !m_settle.isActive() && !m_retry.isActive() && !m_raiseOthers.isActive()
            && m_unseen.isEmpty();
    }

    // The main window the host last worked in.
    QWidget* lastActiveMain() const { return m_lastActiveMain.data(); }

    // What came by itself over the main window (results, tasks, effects that
    // the window manager stacks), before the main window is brought to the
    // front: it stays over it.
    QList<QWidget*> floatingOver(QWidget* main) const
    {
        QList<QWidget*> over;
        if (!onX() || !shownOnScreen(main)) {
            return over;
        }
        const QVector<quint64> order = os::stackingOrder();
        const int mainLevel = levelIn(order, main);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            const WindowKind kind = kindOf(window);
            if (window != main && shownOnScreen(window) && m_shownAt.contains(window)
                && (kind == WindowKind::Arrival || (kind == WindowKind::Effect && !passesInputThrough(window)))
                && overlaps(window, main) && levelIn(order, window) > mainLevel) {
                over.append(window);
            }
        }
        return over;
    }

    // The main window has been brought to the front: what came by itself
    // over it, the windows that belong to it, then every waiting box go up
    // above it (each layer in the order they were shown).
    void liftAbove(QWidget* main, const QList<QWidget*>& floating)
    {
        QList<QWidget*> rising;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window == main || !shownOnScreen(window)) {
                continue;
            }
            const WindowKind kind = kindOf(window);
            if (kind == WindowKind::WaitingBox || (kind == WindowKind::Host && mainWindowOf(window) == main)
                || floating.contains(window)) {
                rising.append(window);
            }
        }
        sortByLayer(rising);
        for (QWidget* window : rising) {
            raiseWindow(window);
            window->update();
        }
        m_effects.start(kEffectsAgainMs);
        // Looked at again once the window manager has carried it out (from
        // the first look again, for one looked at already).
        bool arrivals = false;
        for (QWidget* window : floating) {
            if (kindOf(window) == WindowKind::Arrival) {
                if (!m_arrivalsUnder.contains(window)) {
                    m_arrivalsUnder.append(window);
                }
                arrivals = true;
            }
        }
        if (arrivals) {
            m_arrivalRound = 0;
            m_arrivals.start(kArrivalChecksMs[0]);
        }
    }

private:
    void hidden(QWidget* widget)
    {
        m_activeSinceShown.remove(widget);
        forgetUnseen(widget);
        owned(widget);
        QWindow* window = widget->isWindow() ? widget->windowHandle() : nullptr;
        // (The toolkit has taken the keys from a window it hides already.)
        if (window && onX() && keepsToolsAboveTheirProgram() && m_lastActive == widget) {
            keysBackToOwner(widget);
        }
        if (!window || !ownerOf(widget) || !(window->windowStates() & Qt::WindowMinimized)) {
            return;
        }
        // Changing the state of the hidden native window would map it: the
        // native window goes (the toolkit makes a new one at the next show)
        // and the state is set while there is none.
        window->destroy();
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    }

    // A window manager that keeps a tool window's dialogs above the client's
    // other windows (xfwm4) passes the keys of a dialog that closes to the
    // lowest window of the program, not to the window it was opened from
    // when that is a dialog of the home window (the private chat window, its
    // file dialog or voice prompt closed): the keys go back to the window the
    // host works in, which stays on top.
    // The host has gone from a window that came up to another program's or
    // to another window of the client's: it had the keys since it was shown
    // and has them no more. (Not when they went to a main window the keeper
    // has just raised itself, which the window manager may focus after the
    // next one came up.)
    bool hostLeft(const QWidget* window, const os::ForegroundWindow& active) const
    {
        if (!onX() || !active.exists) {
            return false;
        }
        if (!activeIsClients(active)) {
            return true;
        }
        const bool toRaised
            = m_raisedMain && !m_raisedMainBy.hasExpired() && active.windowId == m_raisedMain->internalWinId();
        return m_activeSinceShown.contains(window) && active.windowId != window->internalWinId() && !toRaised;
    }

    void keysBackToOwner(QWidget* window)
    {
        const WindowKind kind = kindOf(window);
        if (kind != WindowKind::WaitingBox && kind != WindowKind::Host) {
            return;
        }
        QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        const QWindow* transientParent = window->windowHandle()->transientParent();
        for (QWidget* other : QApplication::topLevelWidgets()) {
            if (!owner && transientParent && other->windowHandle() == transientParent) {
                owner = other;
            }
        }
        if (owner && owner != window && shownOnScreen(owner) && !owner->isMinimized()) {
            m_keysBackTo = owner;
            m_keysBackBy = QDeadlineTimer(kKeysPassedMs);
        }
    }

    // The toolkit hands the keys to a modal window once it is mapped: a modal
    // window that came by itself while the host works in another program
    // that had them gives them back to that program's window (not on a click
    // of the host's). The host is not back in the client.
    bool keysBackToOtherProgram(QWidget* to)
    {
        if (!onX() || kindOf(to) != WindowKind::Arrival || to->windowModality() == Qt::NonModal
            || QGuiApplication::mouseButtons() != Qt::NoButton) {
            return false;
        }
        const auto arrived = m_arrivedAt.constFind(to);
        const auto away = m_awayFrom.constFind(to);
        if (arrived == m_arrivedAt.cend() || arrived->hasExpired() || away == m_awayFrom.cend() || !away->keysElsewhere
            || !away->keysIn) {
            return false;
        }
        return os::activateManaged(away->keysIn);
    }

    // What came by itself may get the keys as it is mapped (the toolkit
    // activates a modal window it maps, and a window manager may give them
    // to a dialog of the window whose dialog has them): they go back to the
    // host's window that had them. (Not on a click of the host's.)
    bool keysBackFromArrival(QWidget* to, QWidget* from)
    {
        if (!onX() || focusesWhatItsProgramRaises() || !from || from == to || kindOf(to) != WindowKind::Arrival
            || !shownOnScreen(from) || QGuiApplication::mouseButtons() != Qt::NoButton) {
            return false;
        }
        const WindowKind kind = kindOf(from);
        const auto arrived = m_arrivedAt.constFind(to);
        if ((kind == WindowKind::Host || kind == WindowKind::WaitingBox) && arrived != m_arrivedAt.cend()
            && !arrived->hasExpired()) {
            from->activateWindow();
            return true;
        }
        return false;
    }

    // The window manager has given the keys to a window: one beneath the
    // window a dialog that just closed was opened from gives them back.
    void keysPassed(QWidget* to)
    {
        QWidget* owner = m_keysBackTo;
        m_keysBackTo = nullptr;
        if (!owner || to == owner || m_keysBackBy.hasExpired() || !shownOnScreen(owner)) {
            return;
        }
        const QVector<quint64> order = os::stackingOrder();
        if (levelIn(order, to) >= 0 && levelIn(order, to) < levelIn(order, owner)) {
            owner->activateWindow();
        }
    }

    void exposed(QWindow* handle)
    {
        if (!handle->isExposed()) {
            return;
        }
        if (!m_colormaps.contains(handle->winId())) {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->windowHandle() == handle) {
                    ownColormap(window);
                }
            }
        }
        m_settle.start();
        // The first exposure after a show: the window draws itself whole,
        // now and once the compositing manager has taken the new window.
        const QPointer<QWidget> window = m_unexposed.take(handle);
        // (Also when the platform made its native window again, which the
        // server maps on top of all.)
        // (The keeper's notes may name windows that went: those on show are
        // looked at.)
        const QList<QWidget*> all = QApplication::topLevelWidgets();
        const bool effect = std::any_of(all.cbegin(), all.cend(), [this, handle](const QWidget* shown) {
            return shown->windowHandle() == handle && m_shownAt.contains(shown) && passesInputThrough(shown)
                && shownOnScreen(shown);
        });
        if (effect) {
            stackEffectsOverOwners();
        }
        if (window) {
            noteOwner(window);
            QTimer::singleShot(0, window, [window] { window->update(); });
            QTimer::singleShot(kRedrawAfterMapMs, window, [window] { window->update(); });
        }
    }

    void settle()
    {
        // Each once the window manager has put it on screen (before that it
        // would still place it where it likes). A window mapped beneath
        // another one may never be exposed: it counts after a second.
        QList<QWidget*> arrived;
        const QList<Pending> pending = m_pending;
        m_pending.clear();
        for (const Pending& p : pending) {
            QWidget* window = p.window;
            if (!shownOnScreen(window)) {
                continue;
            }
            if ((window->windowHandle() && window->windowHandle()->isExposed()) || p.tries >= 10) {
                arrived.append(window);
            } else {
                m_pending.append({ p.window, p.tries + 1 });
            }
        }
        if (!m_pending.isEmpty()) {
            m_retry.start();
        }
        // Forget the windows that went.
        const QList<QWidget*> all = QApplication::topLevelWidgets();
        for (auto it = m_shownAt.begin(); it != m_shownAt.end();) {
            QWidget* window = const_cast<QWidget*>(it.key());
            it = all.contains(window) && window->isVisible() ? std::next(it) : m_shownAt.erase(it);
        }
        for (auto it = m_arrivedAt.begin(); it != m_arrivedAt.end();) {
            it = m_shownAt.contains(it.key()) ? std::next(it) : m_arrivedAt.erase(it);
        }
        for (auto it = m_awayFrom.begin(); it != m_awayFrom.end();) {
            it = m_shownAt.contains(it.key()) ? std::next(it) : m_awayFrom.erase(it);
        }
        for (auto it = m_openedFrom.begin(); it != m_openedFrom.end();) {
            it = all.contains(const_cast<QWidget*>(it.key())) && it.value() ? std::next(it) : m_openedFrom.erase(it);
        }
        for (auto it = notedOwners().begin(); it != notedOwners().end();) {
            it = all.contains(const_cast<QWidget*>(it.key())) && it.value() ? std::next(it) : notedOwners().erase(it);
        }
        if (arrived.isEmpty() && !m_activate) {
            return;
        }
        // A main window goes up with the windows it owns (a window manager
        // keeps them above it only if it took them for its own when they
        // were mapped, which it does not when the owner was mapped after
        // them). Not once the host has left it: on a slow machine this look
        // may come after the host has clicked into another program or
        // another window, and the raise would put the window over what the
        // host turned to (and, where the window manager focuses what its
        // program raises, take the keys from there). The desktop is asked
        // which window is active: the toolkit learns of the click only once
        // it has caught up with its events.
        const os::ForegroundWindow active = onX() ? os::foregroundWindow() : os::ForegroundWindow();
        for (QWidget* window : arrived) {
            noteOwner(window);
            // A window that asks to stay on top of everything (a floating
            // tool, a panel) stays among the client's windows instead.
            const QWindow* handle = window->windowHandle();
            if (onX() && handle && handle->flags().testFlag(Qt::WindowStaysOnTopHint) && !passesInputThrough(window)) {
                os::dropStayOnTop(nativeWindowOf(window));
            }
            if (kindOf(window) == WindowKind::Main && !hostLeft(window, active)) {
                // (One that has the keys already is on top: where the window
                // manager focuses what its program raises, raising it again
                // would take the keys back from a window the host clicks
                // while this request is on its way.)
                const bool hasTheKeys = active.exists && active.windowId == window->internalWinId();
                if (!hasTheKeys || !focusesWhatItsProgramRaises()) {
                    raiseWindow(window);
                    m_raisedMain = window;
                    m_raisedMainBy = QDeadlineTimer(kKeysPassedMs);
                }
                raiseOwnedWindows(window);
            }
        }
        // Above what arrived, in the order of the layers and, within a
        // layer, the newest on top: the windows that are raised when shown,
        // those of a higher layer that what arrived would cover (unless the
        // host put them behind a main window it comes over), and every
        // waiting box. Where the window manager gives the focus to a window
        // its program raises to the top (xfwm4), a window of the host's that
        // has an owner (the live window's chat input) is not raised over what
        // arrives by itself (that only goes beneath it, right above the
        // owner): the host would lose the keys to a window it did not touch.
        const QVector<quint64> order = onX() ? os::stackingOrder() : QVector<quint64>();
        const bool keepsFocus = onX() && focusesWhatItsProgramRaises();
        // What came while the host works in another program over the main
        // window it comes over stays beneath that program's windows. Where
        // the window manager takes a sibling, it is not raised (nor anything
        // for its sake) but put beneath them; where it takes none, it is
        // raised with the rest. The other program's windows go up after it.
        QHash<QWidget*, QList<OtherWindow>> away;
        for (QWidget* came : arrived) {
            if (kindOf(came) == WindowKind::Arrival) {
                const QList<OtherWindow> others = awayOver(came);
                if (!others.isEmpty()) {
                    away.insert(came, others);
                }
            }
        }
        const bool bySibling = onX() && takesStackingSibling();
        QList<QWidget*> rising;
        for (QWidget* window : all) {
            if (!shownOnScreen(window) || !m_shownAt.contains(window)) {
                continue;
            }
            const WindowKind kind = kindOf(window);
            const WindowRule& rule = ruleFor(kind);
            if (kind == WindowKind::Main || rule.layer < ruleFor(WindowKind::Arrival).layer) {
                continue;
            }
            bool rises = kind == WindowKind::WaitingBox
                || (arrived.contains(window) && rule.raisedWhenShown && !(bySibling && away.contains(window)));
            for (QWidget* came : arrived) {
                // (One that lets every input through goes directly above its
                // window, beneath what lies over that: raising those would
                // take them over another program the host has turned to.)
                if (passesInputThrough(came) || (bySibling && away.contains(came))) {
                    continue;
                }
                const bool stays = keepsFocus && kind == WindowKind::Host && window->parentWidget()
                    && kindOf(came) == WindowKind::Arrival;
                if (!rises && !stays && came != window && ruleFor(kindOf(came)).layer < rule.layer
                    && overlaps(came, window) && !behindMainWindow(order, window, came) && !blockedBy(window, came)) {
                    rises = true;
                }
            }
            if (rises) {
                rising.append(window);
            }
        }
        sortByLayer(rising);
        for (QWidget* window : rising) {
            // (Only one the host has just opened, or a box, takes the keys.)
            const WindowKind kind = kindOf(window);
            if (kind == WindowKind::WaitingBox || (kind == WindowKind::Host && arrived.contains(window))) {
                raiseWindow(window);
            } else {
                liftWindow(window);
            }
        }
        // What arrived goes directly below the lowest window of a higher
        // layer that it lies under (those raised now are on top, in the
        // order they were raised); a window manager that raises a dialog's
        // owner with it (the live window with a dialog of its own) would
        // otherwise leave it beneath the owner. Each is looked at again once
        // the window manager has carried out the raises.
        // (A window manager that takes no sibling has it in place already:
        // what arrived was raised first, the windows over it after.)
        if (onX()) {
            const auto placeOf = [&order, &rising](const QWidget* window) {
                const int raised = rising.indexOf(const_cast<QWidget*>(window));
                return raised >= 0 ? order.size() + raised : levelIn(order, window);
            };
            for (QWidget* came : rising) {
                if (kindOf(came) != WindowKind::Arrival) {
                    continue;
                }
                if (!m_arrivalsUnder.contains(came)) {
                    m_arrivalsUnder.append(came);
                }
                if (!takesStackingSibling()) {
                    continue;
                }
                QWidget* lowest = nullptr;
                for (QWidget* window : all) {
                    if (window != came && shownOnScreen(window) && m_shownAt.contains(window)
                        && ruleFor(kindOf(window)).aboveArrivals && overlaps(came, window) && !blockedBy(window, came)
                        && (rising.contains(window) || !behindMainWindow(order, window, came)) && placeOf(window) >= 0
                        && (!lowest || placeOf(window) < placeOf(lowest))) {
                        lowest = window;
                    }
                }
                if (lowest) {
                    // (Right above the owner of a window that has one: a
                    // window manager keeps a dialog right above its owner;
                    // not where the owner lies behind a main window.)
                    QWidget* owner = ownerOf(lowest);
                    if (owner && owner != came && shownOnScreen(owner) && !behindMainWindow(order, owner, came)) {
                        os::restackManaged(nativeWindowOf(came), nativeWindowOf(owner), true);
                    } else {
                        os::restackManaged(nativeWindowOf(came), nativeWindowOf(lowest), false);
                    }
                }
            }
            // What came while the host is away goes directly below the lowest
            // window that lies over it there: one of the host's, or the other
            // program's.
            for (auto it = away.cbegin(); bySibling && it != away.cend(); ++it) {
                QWidget* came = it.key();
                quint64 sibling = 0;
                int siblingLevel = -1;
                for (QWidget* window : all) {
                    if (window != came && shownOnScreen(window) && m_shownAt.contains(window)
                        && ruleFor(kindOf(window)).aboveArrivals && overlaps(came, window) && !blockedBy(window, came)
                        && (rising.contains(window) || !behindMainWindow(order, window, came)) && placeOf(window) >= 0
                        && (!sibling || placeOf(window) < siblingLevel)) {
                        sibling = nativeWindowOf(window);
                        siblingLevel = placeOf(window);
                    }
                }
                for (const OtherWindow& other : overlapping(it.value(), came)) {
                    const int at = order.indexOf(os::topLevelWindowOf(other.id));
                    if (at >= 0 && (!sibling || at < siblingLevel)) {
                        sibling = other.id;
                        siblingLevel = at;
                    }
                }
                if (sibling) {
                    os::restackManaged(nativeWindowOf(came), sibling, false);
                }
                if (!m_arrivalsUnder.contains(came)) {
                    m_arrivalsUnder.append(came);
                }
            }
            // (A window manager may have raised the main window over them as
            // it mapped a dialog of the main window's: they go back on top.)
            for (const QList<OtherWindow>& others : qAsConst(away)) {
                raiseOthersBack(others);
            }
        }
        if (m_activate && m_activate->isVisible()) {
            m_activate->activateWindow();
        }
        m_activate = nullptr;
        stackEffectsOverOwners();
        // Once more when the window manager has carried out the raises asked
        // of it (it may lift an owner with its dialog).
        m_effects.start(kEffectsAgainMs);
        if (!m_arrivalsUnder.isEmpty()) {
            m_arrivalRound = 0;
            m_arrivals.start(kArrivalChecksMs[0]);
        }
        // A compositing desktop may not draw again by itself what a window
        // raised above it, or going below it, covered: they draw themselves
        // anew once stacked (bottom first: the top one draws last).
        for (QWidget* window : rising) {
            window->update();
        }
        putBackOverMain();
    }

    // What arrived comes up over the main window it floats over, beneath the
    // windows of the host's it overlaps. A window manager that keeps a dialog
    // directly above its owner raises the owner (the live window) with the
    // dialog, over what arrived while the dialog was open; one that maps a
    // window which comes by itself beneath the window the host works in may
    // leave it there, or raise it again over the host's dialog: once it has,
    // each arrival that lies beneath a main window it overlaps, or over a
    // window of the host's, goes directly below the lowest window of the
    // host's it overlaps, or, with none there, to the top. A window the host
    // put behind the main window is no place for it: it would stay out of
    // sight with that window.
    void stackArrivalsOverMain()
    {
        const QList<QPointer<QWidget>> arrivals = m_arrivalsUnder;
        // Looked at again a few times: a loaded window manager may raise the
        // owner long after it was asked.
        if (++m_arrivalRound < int(std::size(kArrivalChecksMs))) {
            m_arrivals.start(kArrivalChecksMs[m_arrivalRound] - kArrivalChecksMs[m_arrivalRound - 1]);
        } else {
            m_arrivalsUnder.clear();
        }
        putBackOverMain();
        if (!onX() || arrivals.isEmpty()) {
            return;
        }
        const QVector<quint64> order = os::stackingOrder();
        if (order.isEmpty()) {
            return;
        }
        const QList<QWidget*> all = QApplication::topLevelWidgets();
        for (QWidget* came : arrivals) {
            if (!shownOnScreen(came) || kindOf(came) != WindowKind::Arrival) {
                continue;
            }
            const int cameLevel = levelIn(order, came);
            if (cameLevel < 0) {
                continue;
            }
            const bool beneathMain = topMainOver(order, came) > cameLevel;
            // The lowest window of the host's that it overlaps (not one put
            // behind the main window).
            QWidget* host = nullptr;
            int hostLevel = -1;
            for (QWidget* window : all) {
                if (!shownOnScreen(window) || window == came || !overlaps(came, window)
                    || !ruleFor(kindOf(window)).aboveArrivals || behindMainWindow(order, window, came)
                    || blockedBy(window, came)) {
                    continue;
                }
                const int at = levelIn(order, window);
                if (at >= 0 && (!host || at < hostLevel)) {
                    host = window;
                    hostLevel = at;
                }
            }
            // (While the host works in another program there, the lowest of
            // that program's windows over it counts as well.)
            const QList<OtherWindow> away = awayOver(came);
            quint64 other = 0;
            int otherLevel = -1;
            for (const OtherWindow& window : overlapping(away, came)) {
                const int at = order.indexOf(os::topLevelWindowOf(window.id));
                if (at >= 0 && (!other || at < otherLevel)) {
                    other = window.id;
                    otherLevel = at;
                }
            }
            const bool underOther = other && (!host || otherLevel < hostLevel);
            const int lowestLevel = underOther ? otherLevel : hostLevel;
            if ((host || other) && (beneathMain || lowestLevel < cameLevel)) {
                if (takesStackingSibling()) {
                    // (Asked as a client asks: a manager that keeps the group
                    // together may take no restack message from a pager.)
                    os::askStacking(nativeWindowOf(came), underOther ? other : nativeWindowOf(host), false);
                } else {
                    raiseBeneathHostWindows(came, order);
                }
                raiseOthersBack(away);
            } else if (!host && beneathMain) {
                // (Where the window manager would give it the keys at a raise:
                // directly above the highest window the window manager keeps
                // that it overlaps, the main window or what came before it.)
                QWidget* sibling = nullptr;
                for (QWidget* window : all) {
                    const WindowKind kind = kindOf(window);
                    if (window != came && shownOnScreen(window) && kind != WindowKind::Unmanaged
                        && !passesInputThrough(window) && (kind == WindowKind::Main || m_shownAt.contains(window))
                        && overlaps(window, came) && levelIn(order, window) >= 0
                        && (!sibling || levelIn(order, window) > levelIn(order, sibling))) {
                        sibling = window;
                    }
                }
                if (sibling && focusesWhatItsProgramRaises()) {
                    os::askStacking(nativeWindowOf(came), nativeWindowOf(sibling), true);
                } else {
                    raiseWindow(came);
                }
                came->update();
            }
        }
    }

    // Where the window manager takes no sibling: what arrived is raised, then
    // the windows of the host's that it lies under (not one put behind a main
    // window) go over it again in the order they have, bottom first. Raises
    // alone: they end in the order asked for whichever way the window manager
    // gets them.
    void raiseBeneathHostWindows(QWidget* came, const QVector<quint64>& order) const
    {
        QList<QPair<int, QWidget*>> over;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window == came || !shownOnScreen(window) || !ruleFor(kindOf(window)).aboveArrivals
                || !overlaps(came, window) || behindMainWindow(order, window, came) || blockedBy(window, came)) {
                continue;
            }
            const int at = levelIn(order, window);
            if (at >= 0) {
                over.append({ at, window });
            }
        }
        std::stable_sort(over.begin(), over.end(),
            [](const QPair<int, QWidget*>& a, const QPair<int, QWidget*>& b) { return a.first < b.first; });
        raiseWindow(came);
        came->update();
        for (const auto& window : over) {
            raiseWindow(window.second);
            window.second->update();
        }
    }

    // The main window a window of the client's belongs to as the window
    // manager sees it: the owner it is mapped as a dialog of (its parent's
    // window, or the main window the keeper mapped it as a dialog of or
    // noted it as owned by).
    QWidget* familyMainOf(QWidget* window) const
    {
        for (QWidget* owner = window; owner && owner->parentWidget();) {
            owner = owner->parentWidget()->window();
            if (kindOf(owner) == WindowKind::Main) {
                return owner;
            }
        }
        const QWindow* handle = window->windowHandle();
        const bool owned = (handle && handle->transientParent()) || notedOwners().value(window);
        return owned ? mainWindowOf(m_openedFrom.value(window)) : nullptr;
    }

    // A window of a main window's own comes up (shown, or raised by the
    // client): a window manager raises the main window with it (xfwm4 with
    // any of them, openbox with a modal one), over the windows of the
    // host's that lay above it. Those are noted before it does, to go back
    // above it.
    void noteWindowsOverMain(QWidget* came)
    {
        if (!onX() || kindOf(came) == WindowKind::Main) {
            return;
        }
        QWidget* main = familyMainOf(came);
        if (!main || !shownOnScreen(main)) {
            return;
        }
        const QVector<quint64> order = os::stackingOrder();
        const int mainLevel = levelIn(order, main);
        if (mainLevel < 0) {
            return;
        }
        QList<QPair<int, QWidget*>> over;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != came && window != main && shownOnScreen(window) && ruleFor(kindOf(window)).aboveArrivals
                && !ownedBy(window, main)) {
                const int at = levelIn(order, window);
                if (at > mainLevel) {
                    over.append({ at, window });
                }
            }
        }
        if (over.isEmpty()) {
            return;
        }
        std::stable_sort(over.begin(), over.end(),
            [](const QPair<int, QWidget*>& a, const QPair<int, QWidget*>& b) { return a.first < b.first; });
        auto note
            = std::find_if(m_overMain.begin(), m_overMain.end(), [main](const OverMain& n) { return n.main == main; });
        if (note == m_overMain.end()) {
            m_overMain.append({ main, came, {}, QApplication::activeWindow(), {} });
            note = std::prev(m_overMain.end());
        } else {
            note->came = came;
        }
        // (Those noted for a window that came just before stay: the window
        // manager may have raised the main window over them already.)
        for (const auto& window : over) {
            if (!note->over.contains(window.second)) {
                note->over.append(window.second);
            }
        }
        note->until = QDeadlineTimer(kArrivalChecksMs[std::size(kArrivalChecksMs) - 1] + kEffectsAgainMs);
        m_arrivalRound = 0;
        m_arrivals.start(kArrivalChecksMs[0]);
    }

    // The host turned to a main window, or to a window of its own other
    // than the one that came up (which the window manager may have given
    // the keys): what lay over it stays where the window manager puts it.
    void forgetWindowsOver(QWidget* activated)
    {
        m_overMain.erase(std::remove_if(m_overMain.begin(), m_overMain.end(),
                             [activated](const OverMain& note) {
                                 return activated == note.main
                                     || (activated != note.came && ownedBy(activated, note.main));
                             }),
            m_overMain.end());
    }

    // The windows of the host's noted over a main window that now lie
    // beneath it go back above it, in the order they had (asked with the
    // window they go above for sibling: xfwm4 takes no other request to
    // raise them then); those beneath a window of its own that came by
    // itself go above that too. One that came by itself and took the keys
    // from one of them gives them back.
    void putBackOverMain()
    {
        if (!onX() || m_overMain.isEmpty()) {
            return;
        }
        const QVector<quint64> order = os::stackingOrder();
        const QList<QWidget*> all = QApplication::topLevelWidgets();
        for (auto it = m_overMain.begin(); it != m_overMain.end();) {
            if (!it->main || !shownOnScreen(it->main) || it->until.hasExpired() || order.isEmpty()) {
                it = m_overMain.erase(it);
                continue;
            }
            // What came by itself goes beneath them: they go above the
            // highest window of the main window's own that the window
            // manager stacks. A window the host opened, or a box, stays
            // above them: they go right above the main window.
            QWidget* top = it->main;
            int topLevel = levelIn(order, top);
            const bool cameByItself = it->came && ruleFor(kindOf(it->came)).layer < ruleFor(WindowKind::Host).layer;
            for (QWidget* window : all) {
                if (cameByItself && shownOnScreen(window) && ownedBy(window, it->main) && !it->over.contains(window)
                    && kindOf(window) != WindowKind::Unmanaged && !passesInputThrough(window)) {
                    const int at = levelIn(order, window);
                    if (at > topLevel) {
                        top = window;
                        topLevel = at;
                    }
                }
            }
            QWidget* below = top;
            for (const QPointer<QWidget>& window : it->over) {
                if (window && shownOnScreen(window) && levelIn(order, window) >= 0
                    && levelIn(order, window) < topLevel) {
                    os::askStacking(nativeWindowOf(window), nativeWindowOf(below), true);
                    window->update();
                    below = window;
                }
            }
            QWidget* keys = it->keys;
            if (keys && it->came && QApplication::activeWindow() == it->came && kindOf(it->came) == WindowKind::Arrival
                && it->over.contains(keys) && shownOnScreen(keys)) {
                keys->activateWindow();
            }
            ++it;
        }
    }

    // The host works in a main window (clicked into it): the windows the host
    // opened from it that the window manager does not keep above it as its
    // own (xfwm4 raises the main window over them at the click) go back
    // above it, in the order they were shown: above the windows the window
    // manager raised with it that came by themselves (a page's browser
    // window it owns, as the room's gift list), right above it when there
    // are none. Not one the host can minimise by itself: a click on the main
    // window puts that behind.
    // So too while the host works in one of those windows and the window
    // manager has raised the main window over it with a window of another
    // program's that the main window owns, which the host clicked and which
    // takes no keys (the room's gift list beside the welcome words): that
    // window, which has the keys, goes back above them with the others.
    void keepOpenedWindowsOverMain()
    {
        QWidget* active = QApplication::activeWindow();
        QWidget* main = active && kindOf(active) == WindowKind::Host ? m_openedFrom.value(active).data() : active;
        if (!onX() || !main || kindOf(main) != WindowKind::Main || !shownOnScreen(main)) {
            return;
        }
        QList<QWidget*> opened;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != main && shownOnScreen(window) && kindOf(window) == WindowKind::Host
                && m_openedFrom.value(window) == main
                && (window == active || !window->property(kMinimisedByItself).toBool())
                && !ownerKnownToWindowManager(window) && overlaps(window, main)) {
                opened.append(window);
            }
        }
        if (opened.isEmpty()) {
            return;
        }
        const QVector<quint64> order = os::stackingOrder();
        quint64 top = nativeWindowOf(main);
        int topLevel = levelIn(order, main);
        if (topLevel < 0) {
            return;
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            const WindowKind kind = kindOf(window);
            if (window != main && shownOnScreen(window) && ownedBy(window, main)
                && (kind == WindowKind::Arrival || (kind == WindowKind::Effect && !passesInputThrough(window)))
                && levelIn(order, window) > topLevel) {
                top = nativeWindowOf(window);
                topLevel = levelIn(order, window);
            }
        }
        if (const quint64 other = otherProgramsTopOver(order, main, topLevel)) {
            top = other;
        }
        QList<QWidget*> beneath;
        for (QWidget* window : opened) {
            const int at = levelIn(order, window);
            if (at >= 0 && at < topLevel) {
                beneath.append(window);
            }
        }
        sortByLayer(beneath);
        quint64 below = top;
        for (QWidget* window : beneath) {
            os::askStacking(nativeWindowOf(window), below, true);
            window->update();
            below = nativeWindowOf(window);
        }
    }

    // The window manager leaves the windows that let every input through to
    // the client, and the server maps such a window on top of every other
    // one, other programs' included: each goes directly above the window it
    // floats over (its owner's, or the highest main window under it), under
    // whatever lies over that window, the client's and other programs'
    // windows alike. Those of one window keep the order they were shown in.
    void stackEffectsOverOwners()
    {
        if (!onX()) {
            return;
        }
        const QVector<quint64> order = os::stackingOrder();
        if (order.isEmpty()) {
            return;
        }
        QHash<QWidget*, QList<QWidget*>> effectsOf;
        for (QWidget* effect : QApplication::topLevelWidgets()) {
            if (shownOnScreen(effect) && passesInputThrough(effect) && m_shownAt.contains(effect)) {
                if (QWidget* owner = effectOwner(order, effect)) {
                    effectsOf[owner].append(effect);
                }
            }
        }
        // The stacking as it is, with each effect and the window it floats
        // over.
        QVector<quint64> stacking = order;
        QVector<QPair<quint64, quint64>> floating;
        for (auto it = effectsOf.cbegin(); it != effectsOf.cend(); ++it) {
            for (const QWidget* effect : it.value()) {
                floating.append({ nativeWindowOf(it.key()), nativeWindowOf(effect) });
            }
        }
        std::sort(floating.begin(), floating.end());
        for (const auto& pair : qAsConst(floating)) {
            stacking << 0 << pair.first << pair.second;
        }
        // A window manager may keep an effect elsewhere than it is asked to,
        // or put it back (openbox raises a strip it stacks, asked to put it
        // next to a window it does not manage, and pushes a window it does not
        // manage out from between its own as it restacks them): asked again
        // at every restack, each answer a restack, the keeper would ask on and
        // on, many times a second for as long as the effect is shown. A
        // stacking already asked about since the effects last lay in place
        // is asked about again only after a wait, longer each time.
        if (m_effectStackingsAsked.contains(stacking) && !m_effectRetryDue) {
            if (!m_effectRetry.isActive()) {
                m_effectRetry.start(m_effectRetryMs);
                m_effectRetryMs = qMin(2 * m_effectRetryMs, kLongestEffectRetryMs);
            }
            return;
        }
        m_effectRetryDue = false;
        bool asked = false;
        for (auto it = effectsOf.begin(); it != effectsOf.end(); ++it) {
            QList<QWidget*>& effects = it.value();
            sortByLayer(effects);
            QWidget* const owner = it.key();
            QWidget* below = owner;
            // Each over the one before it (the first over the owner). One the
            // window manager stacks goes anywhere over the owner, and may lie
            // over the owner's own windows (the official strip over a box):
            // the others never go over it, they would cover those windows
            // too. The window manager answers a request for a window it
            // stacks with a restack of its own windows, which pushes a window
            // it does not manage out from between them: those after it are
            // stacked once it has answered (the restack brings the keeper
            // back). Once one is asked to move, those after it follow it.
            bool moving = false;
            for (QWidget* effect : qAsConst(effects)) {
                const bool managed = stackedByWindowManager(effect);
                QWidget* base = managed ? owner : below;
                if (!moving && inPlaceOver(order, effect, base)) {
                    below = managed ? below : effect;
                    continue;
                }
                asked = true;
                os::stackAbove(nativeWindowOf(effect), nativeWindowOf(base));
                if (managed) {
                    break;
                }
                moving = true;
                below = effect;
            }
        }
        if (!asked) {
            m_effectStackingsAsked.clear();
            m_effectRetry.stop();
            m_effectRetryMs = kFirstEffectRetryMs;
            return;
        }
        // (A few: a window manager may answer with one of several stackings
        // in turn.)
        constexpr int kStackingsKept = 4;
        m_effectStackingsAsked.append(stacking);
        if (m_effectStackingsAsked.size() > kStackingsKept) {
            m_effectStackingsAsked.removeFirst();
        }
    }

    static bool stackedByWindowManager(const QWidget* window)
    {
        const quint64 id = nativeWindowOf(window);
        return os::topLevelWindowOf(id) != id;
    }

    // Whether an effect lies where it belongs over the window below it: right
    // over it, or, for one the window manager stacks, anywhere over it (the
    // window manager keeps it over the owner's own windows, the chat input,
    // as it keeps them over the owner).
    static bool inPlaceOver(const QVector<quint64>& order, const QWidget* effect, const QWidget* below)
    {
        const int at = levelIn(order, effect);
        const int over = levelIn(order, below);
        return stackedByWindowManager(effect) ? at > over : at == over + 1;
    }

    // The window an effect floats over: its owner's, the one its native
    // window is transient for (the toast's), or (of one with none) the main
    // window the host works in when it lies under it (the home window, kept
    // above the others as a tool window, may lie over the live window there),
    // else the highest main window on show under it; none while that is not
    // on the screen.
    QWidget* effectOwner(const QVector<quint64>& order, const QWidget* effect) const
    {
        QWidget* owner = effect->parentWidget() ? effect->parentWidget()->window() : nullptr;
        const QWindow* transientParent = effect->windowHandle() ? effect->windowHandle()->transientParent() : nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!owner && transientParent && window != effect && window->windowHandle() == transientParent) {
                owner = window;
            }
        }
        if (owner) {
            return shownOnScreen(owner) && levelIn(order, owner) >= 0 ? owner : nullptr;
        }
        QWidget* working = m_lastActiveMain;
        if (working && working != effect && shownOnScreen(working) && overlaps(working, effect)
            && levelIn(order, working) >= 0) {
            return working;
        }
        int ownerLevel = -1;
        for (QWidget* main : QApplication::topLevelWidgets()) {
            if (main != effect && shownOnScreen(main) && kindOf(main) == WindowKind::Main && overlaps(main, effect)) {
                const int at = levelIn(order, main);
                if (at > ownerLevel) {
                    owner = main;
                    ownerLevel = at;
                }
            }
        }
        return owner;
    }

    void raiseOwnedWindows(QWidget* owner) const
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != owner && shownOnScreen(window) && kindOf(window) == WindowKind::Host
                && mainWindowOf(window) == owner) {
                raiseWindow(window);
            }
        }
    }

    // In the order of the layers and, within a layer, the order they were
    // shown in: raised in that order, the newest of the highest layer ends on
    // top.
    void sortByLayer(QList<QWidget*>& windows) const
    {
        std::stable_sort(windows.begin(), windows.end(), [this](const QWidget* a, const QWidget* b) {
            const int la = ruleFor(kindOf(a)).layer;
            const int lb = ruleFor(kindOf(b)).layer;
            return la != lb ? la < lb : m_shownAt.value(a) < m_shownAt.value(b);
        });
    }

    // The windows of the host's that lay over a main window when a window of
    // its own came up, for a while.
    struct OverMain
    {
        QPointer<QWidget> main;
        QPointer<QWidget> came;
        QList<QPointer<QWidget>> over;
        // The window that had the keys then.
        QPointer<QWidget> keys;
        QDeadlineTimer until;
    };
    QList<OverMain> m_overMain;
    // What came by itself while the host worked in another program over the
    // main window it came over: the window that came (it may close itself
    // before the host is back), that main window, the other program's
    // windows then, whether that program had the keys, and until when they
    // count.
    struct AwayNote
    {
        QPointer<QWidget> came;
        QPointer<QWidget> main;
        QList<OtherWindow> others;
        bool keysElsewhere = false;
        // The window of that program that had them.
        quint64 keysIn = 0;
        QDeadlineTimer until;
    };
    QHash<const QWidget*, AwayNote> m_awayFrom;
    // Other programs' windows to raise again, and when.
    QList<OtherWindow> m_othersBack;
    QTimer m_raiseOthers;
    // What came by itself and is not seen yet, until when at the latest.
    struct Unseen
    {
        QPointer<QWidget> window;
        QDeadlineTimer until;
        bool owned = false;
        QDeadlineTimer keysBy;
    };
    QList<Unseen> m_unseen;
    QTimer m_unseenLook;
    QTimer m_settle;
    QTimer m_retry;
    QTimer m_effects;
    // The stackings the effects were stacked again from since they last lay
    // in place, and the wait before one of them is asked about again
    // (stackEffectsOverOwners).
    QVector<QVector<quint64>> m_effectStackingsAsked;
    static constexpr int kFirstEffectRetryMs = 250;
    static constexpr int kLongestEffectRetryMs = 4000;
    QTimer m_effectRetry;
    int m_effectRetryMs = kFirstEffectRetryMs;
    bool m_effectRetryDue = false;
    // The layers that let every input through mapped moments ago, by native
    // window: until when, and how many more of their moves are looked at.
    struct FreshLayer
    {
        QDeadlineTimer until;
        int looks = 0;
    };
    static constexpr int kFreshLayerMs = 1000;
    static constexpr int kFreshLayerLooks = 6;
    QHash<quint64, FreshLayer> m_freshLayers;
    QTimer m_arrivals;
    int m_arrivalRound = 0;
    // The round of looks at the effects after an activation, -1 for none.
    int m_effectRound = -1;
    QTimer m_restacked;
    QList<Pending> m_pending; // windows shown, not yet stacked
    QPointer<QWidget> m_activate;
    // What came by itself and was raised by the client since, until when.
    QList<QPointer<QWidget>> m_raisedCame;
    QDeadlineTimer m_raisedCameBy;
    // The window of the host's that had the keys as one was raised.
    QPointer<QWidget> m_raisedCameKeys;
    // Arrivals just put beneath a window the host opened, looked at again
    // once the window manager has carried out the raises.
    QList<QPointer<QWidget>> m_arrivalsUnder;
    // When each window on show was shown (a count of shows).
    QHash<const QWidget*, quint64> m_shownAt;
    // The native windows given a colormap of their own, with it.
    QHash<quint64, quint64> m_colormaps;
    // The main window each arrival on show came over, whether it has lain
    // over it since, and how often it was brought back over it lately.
    struct CameOver
    {
        QPointer<QWidget> came;
        QPointer<QWidget> main;
        bool seenOver = false;
        int backs = 0;
        QDeadlineTimer lastBack;
    };
    QHash<const QWidget*, CameOver> m_cameOver;
    // Until when each arrival counts as just shown.
    QHash<const QWidget*, QDeadlineTimer> m_arrivedAt;
    // The main window each window without an owner was opened from.
    QHash<const QWidget*, QPointer<QWidget>> m_openedFrom;
    // The main window the host last worked in.
    QPointer<QWidget> m_lastActiveMain;
    // The window that had the keys last.
    QPointer<QWidget> m_lastActive;
    // The windows that have had the keys since they were last shown.
    QSet<const QWidget*> m_activeSinceShown;
    // The main window the keeper raised last as it came up, and until when
    // the window manager's focus on it is the keeper's doing.
    QPointer<QWidget> m_raisedMain;
    QDeadlineTimer m_raisedMainBy;
    // The window a dialog that had the keys was opened from, until when.
    QPointer<QWidget> m_keysBackTo;
    QDeadlineTimer m_keysBackBy;
    // Windows shown and not yet exposed since.
    QHash<QWindow*, QPointer<QWidget>> m_unexposed;
    quint64 m_shows = 0;
};

} // namespace

const WindowRule& ruleFor(WindowKind kind)
{
    for (const WindowRule& rule : kRules) {
        if (rule.kind == kind) {
            return rule;
        }
    }
    return kRules[0];
}

WindowKind kindOf(const QWidget* window)
{
    if (!window || !window->isWindow()) {
        return WindowKind::Unmanaged;
    }
    // (Whatever its type: a tool tip that lets every input through floats
    // over a window as an animation does, mapped on top of all.)
    if (passesInputThrough(window)) {
        return WindowKind::Effect;
    }
    if (isUnmanagedType(window)) {
        return WindowKind::Unmanaged;
    }
    // (One that came by itself waits beneath what the host has open, modal
    // or not.)
    if (window->property(kArrival).toBool()) {
        return WindowKind::Arrival;
    }
    if (isWaitingBox(window)) {
        return WindowKind::WaitingBox;
    }
    if (window->property(kMain).toBool()) {
        return WindowKind::Main;
    }
    if (isEffect(window)) {
        return WindowKind::Effect;
    }
    return WindowKind::Host;
}

namespace {

QPointer<WindowKeeper>& theKeeper()
{
    static QPointer<WindowKeeper> keeper;
    return keeper;
}

} // namespace

void installWindowPolicy()
{
    QPointer<WindowKeeper>& keeper = theKeeper();
    if (!keeper && qApp) {
        keeper = new WindowKeeper;
        keeper->setParent(qApp);
        qApp->installEventFilter(keeper);
        qApp->installNativeEventFilter(keeper);
    }
}

bool windowsSettled()
{
    const WindowKeeper* keeper = theKeeper();
    return !keeper || keeper->settled();
}

void bringToFront(QWidget* mainWindow)
{
    if (!mainWindow) {
        return;
    }
    WindowKeeper* keeper = theKeeper();
    const QList<QWidget*> floating = keeper ? keeper->floatingOver(mainWindow) : QList<QWidget*>();
    mainWindow->show();
    if (mainWindow->isMinimized()) {
        mainWindow->showNormal();
    }
    mainWindow->raise();
    mainWindow->activateWindow();
    if (onX() && !passesInputThrough(mainWindow)) {
        os::restackManaged(nativeWindowOf(mainWindow));
    }
    if (keeper) {
        keeper->liftAbove(mainWindow, floating);
    }
}

void markMainWindow(QWidget* window)
{
    window->setProperty(kMain, true);
}

void minimisedByItself(QWidget* window)
{
    window->setProperty(kMinimisedByItself, true);
}

void arrivesByItself(QWidget* popup, bool byItself)
{
    if (!byItself && !popup->property(kArrival).toBool()) {
        return;
    }
    popup->setProperty(kArrival, byItself);
    // The keyboard stays where the host is typing (a window manager would
    // also raise a window that takes it).
    popup->setAttribute(Qt::WA_ShowWithoutActivating, byItself);
}

void cameUpByItself(const QRect& area, QWidget* over)
{
    if (!onX() || !shownOnScreen(over)) {
        return;
    }
    const QVector<quint64> order = os::stackingOrder();
    const auto level
        = [&order](const QWidget* window) { return order.indexOf(os::topLevelWindowOf(nativeWindowOf(window))); };
    const int overLevel = level(over->window());
    QList<QPair<int, QWidget*>> open;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == over->window() || !shownOnScreen(window) || !ruleFor(kindOf(window)).aboveArrivals
            || !window->frameGeometry().intersects(area)) {
            continue;
        }
        // Only what lies over that window (the host may have put a dialog
        // behind it).
        const int at = level(window);
        if (at > overLevel) {
            open.append({ at, window });
        }
    }
    // Bottom first: the top one is raised last and stays on top.
    std::stable_sort(open.begin(), open.end(),
        [](const QPair<int, QWidget*>& a, const QPair<int, QWidget*>& b) { return a.first < b.first; });
    if (focusesWhatItsProgramRaises()) {
        // A raise there takes the keys (from the live window's chat input,
        // say): each window beneath the other program's window goes directly
        // above it, or above the one put there before it, by requests that
        // name a sibling. That window belongs to the window it came over.
        int belowLevel = -1;
        quint64 below = otherProgramsTopOver(order, over->window(), belowLevel);
        for (const auto& window : open) {
            if (below && window.first < belowLevel) {
                os::askStacking(nativeWindowOf(window.second), below, true);
                below = nativeWindowOf(window.second);
            }
            window.second->update();
        }
        return;
    }
    for (const auto& window : open) {
        raiseWindow(window.second);
        // (A compositing desktop may not draw again by itself what it now
        // covers.)
        window.second->update();
    }
}

QScreen* screenOfPlace(const QRect& place)
{
    if (QScreen* under = QGuiApplication::screenAt(place.center())) {
        return under;
    }
    QScreen* best = QGuiApplication::primaryScreen();
    qint64 bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(place);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

QPoint insideArea(const QPoint& wanted, const QSize& frame, const QRect& area)
{
    const int x = qMax(area.left(), qMin(wanted.x(), area.left() + area.width() - frame.width()));
    const int y = qMax(area.top(), qMin(wanted.y(), area.top() + area.height() - frame.height()));
    return QPoint(x, y);
}

void keepInsideScreen(QWidget* window)
{
    if (!window || !window->isWindow()) {
        return;
    }
    const QRect frame = window->frameGeometry();
    QScreen* screen = screenOfPlace(frame);
    if (!screen) {
        return;
    }
    const QPoint corner = insideArea(frame.topLeft(), frame.size(), screen->availableGeometry());
    if (corner != frame.topLeft()) {
        window->move(corner);
    }
}

QPoint centredPlace(const QWidget* window, const QRect& area)
{
    const QPoint centred(
        area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
    const QRect place(centred, window->frameGeometry().size());
    QScreen* screen = screenOfPlace(place);
    return screen ? insideArea(centred, place.size(), screen->availableGeometry()) : centred;
}

QRect openingArea(const QWidget* over)
{
    const auto areaOf = [](const QWidget* window) { return QRect(window->mapToGlobal(QPoint(0, 0)), window->size()); };
    if (shownOnScreen(over)) {
        return areaOf(over);
    }
    QWidget* active = QApplication::activeWindow();
    for (int depth = 0; active && depth < 16 && kindOf(active) != WindowKind::Main; ++depth) {
        active = active->parentWidget() ? active->parentWidget()->window() : nullptr;
    }
    if (shownOnScreen(active)) {
        return areaOf(active);
    }
    const WindowKeeper* keeper = theKeeper();
    QWidget* last = keeper ? keeper->lastActiveMain() : nullptr;
    if (shownOnScreen(last)) {
        return areaOf(last);
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (kindOf(window) == WindowKind::Main && shownOnScreen(window)) {
            return areaOf(window);
        }
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void centreOn(QWidget* window, const QRect& area)
{
    window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
    // (Its frame, once moved, is what stays inside the work area.)
    keepInsideScreen(window);
}

} // namespace peltra
