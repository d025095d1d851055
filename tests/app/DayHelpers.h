// What the anchor's day test needs around the client: the browser-view
// process's work done in this process (so the test reaches the pages the
// client shows), the log with its levels, and the checks of what a user sees
// (covered widgets, unfilled placeholders, stray windows).
#pragma once

#include "support/EventCounter.h"
#include "support/ScaledWaits.h"
#include "support/XPlace.h"

#include "CefViewConnection.h"
#include "os/XcbLink.h"
#include "web/RCefWidgetOSR.h"
#include "widgets/Arrival.h"
#include "widgets/WindowPolicy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSharedPointer>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTime>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace peltra::test::day {

// The page windows of the browser-view program run in this process, where the
// toolkit makes them part of the client's window group; the program's own
// windows are not. A window manager that keeps a tool window without an owner
// above every other window of its group (xfwm4 does, openbox does not) would
// keep the gift panel's frame, a tool window, over the panel's page and take
// the clicks meant for it. Each page window gets a group of its own before it
// is mapped, as the program's windows have.
class PageWindowGroups : public QObject
{
public:
    // Once for the process; does nothing off an X desktop.
    static void install()
    {
        static PageWindowGroups* groups = nullptr;
        if (!groups && QGuiApplication::platformName() == QLatin1String("xcb")) {
            groups = new PageWindowGroups;
            groups->setParent(qApp);
            qApp->installEventFilter(groups);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PlatformSurface && watched->isWindowType()
            && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType()
                == QPlatformSurfaceEvent::SurfaceCreated) {
            // A native window made, not yet mapped.
            auto* handle = static_cast<QWindow*>(watched);
            if (pageWindow(handle)) {
                m_madeOnTop.insert(handle, handle->flags().testFlag(Qt::WindowStaysOnTopHint));
                ownGroup(quint32(handle->winId()));
            }
        } else if (event->type() == QEvent::Show && watched->isWidgetType()) {
            // The toolkit makes a shown window's native window anew, inside
            // the show and out of sight of any event, when its on-top hint
            // changed since it was made: it is made anew here instead, as the
            // show goes on, so that it gets its group before it is mapped.
            auto* view = qobject_cast<QWebEngineView*>(watched);
            QWindow* handle = view && view->isWindow() ? view->windowHandle() : nullptr;
            if (handle && handle->handle() && m_madeOnTop.contains(handle)
                && m_madeOnTop.value(handle) != handle->flags().testFlag(Qt::WindowStaysOnTopHint)) {
                handle->destroy();
            }
        }
        return false;
    }

private:
    using ChangePropertyCheckedFn = os::xcb::Cookie (*)(
        os::xcb::Connection*, uint8_t, uint32_t, uint32_t, uint32_t, uint8_t, uint32_t, const void*);
    using RequestCheckFn = void* (*)(os::xcb::Connection*, os::xcb::Cookie);

    // The window leads a group of its own in its WM_HINTS (the other hints
    // the toolkit gave it stay).
    static void ownGroup(uint32_t window)
    {
        constexpr uint32_t kAtomWmHints = 35;
        constexpr uint32_t kWindowGroupHint = 1u << 6;
        constexpr int kHintsLongs = 9;
        os::xcb::Link& link = os::xcb::Link::instance();
        QMutexLocker locker(&link.lock());
        auto change = link.resolve<ChangePropertyCheckedFn>("xcb_change_property_checked");
        auto check = link.resolve<RequestCheckFn>("xcb_request_check");
        if (window == 0 || !link.connected() || !change || !check) {
            return;
        }
        uint32_t hints[kHintsLongs] = {};
        const QByteArray given = link.property(window, kAtomWmHints, kAtomWmHints, kHintsLongs);
        std::memcpy(hints, given.constData(), size_t(qMin(given.size(), int(sizeof(hints)))));
        hints[0] |= kWindowGroupHint;
        hints[kHintsLongs - 1] = window;
        // (Checked: the server has it before the toolkit maps the window.)
        std::free(check(link.connection(),
            change(link.connection(), 0, window, kAtomWmHints, kAtomWmHints, 32, kHintsLongs, hints)));
    }

    static bool pageWindow(const QWindow* handle)
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->windowHandle() == handle) {
                return qobject_cast<QWebEngineView*>(window) != nullptr;
            }
        }
        return false;
    }

    // Whether each page window's native window was made with the on-top hint.
    QHash<const QWindow*, bool> m_madeOnTop;
};

// The browser-view process of one rendering mode, run inside the test: the
// client's views connect to it by its server name as they would to the
// process, and every page runs with the same bridge the process gives it.
class BrowserViews : public QObject
{
public:
    bool listen(const QString& name, int mode)
    {
        PageWindowGroups::install();
        m_mode = mode;
        QLocalServer::removeServer(name);
        connect(&m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = m_server.nextPendingConnection()) {
                new CefViewConnection(socket, m_mode, this);
            }
        });
        return m_server.listen(name);
    }

    // The shown browser window whose page address has this path.
    static QWebEngineView* pageView(const QString& path)
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* view = qobject_cast<QWebEngineView*>(window);
            if (view && view->page() && view->page()->url().path() == path) {
                return view;
            }
        }
        return nullptr;
    }

private:
    QLocalServer m_server;
    int m_mode = 1;
};

// ---- the desktop ----
//
// On an X desktop (the xcb platform) the day's clicks and keys go through the
// X server at screen coordinates, so the window that lies on top at that
// point gets them, as a user's would. Headless (offscreen), they go straight
// to the widget.

inline bool onXDesktop()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// What went wrong on the way to the desktop since the last check: clicks that
// another window took, clicks and keys the client never received.
inline QStringList& desktopFaults()
{
    static QStringList faults;
    return faults;
}

inline QString describeWindow(const QWindow* window)
{
    if (!window) {
        return QStringLiteral("no window of the client");
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window) {
            return QStringLiteral("%1 (%2, %3x%4)")
                .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()))
                .arg(widget->width())
                .arg(widget->height());
        }
    }
    return QStringLiteral("window %1").arg(window->objectName());
}

// Runs xdotool, which sends its events through the X server's test extension.
inline bool xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    // The client keeps handling its events meanwhile: what the tool sends may
    // wait on the client's answer to the X server (a grab, a focus change).
    // (On two cores shared with a build, a click once took more than ten
    // seconds to come back.)
    const bool finished = peltra::test::dayWait([&tool] { return tool.state() == QProcess::NotRunning; }, 60000);
    if (!finished) {
        tool.kill();
        tool.waitForFinished(1000);
    }
    if (!finished || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        const QString how = !finished                   ? QStringLiteral("no end after a minute")
            : tool.error() == QProcess::FailedToStart   ? QStringLiteral("not started")
            : tool.exitStatus() != QProcess::NormalExit ? QStringLiteral("crashed")
                                                        : QStringLiteral("exit %1").arg(tool.exitCode());
        desktopFaults() << QStringLiteral("xdotool %1 failed (%2): %3")
                               .arg(arguments.join(QLatin1Char(' ')), how,
                                   QString::fromLocal8Bit(tool.readAllStandardError()));
        return false;
    }
    return true;
}

// The client's top-level window at a point of the screen, as the X server
// stacks them (null over another program's window or the desktop).
inline QWindow* windowAt(const QPoint& global)
{
    return QGuiApplication::topLevelAt(global);
}

// Where a point of the widget lies on the screen. Qt's note of where a
// framed window lies can stay behind the window manager's (the window is where
// it should be, Qt's mapping is not): the X server's own place of the window
// is taken then.
inline QPoint screenPointOf(QWidget* widget, const QPoint& at)
{
    const QPoint global = widget->mapToGlobal(at);
    if (!onXDesktop()) {
        return global;
    }
    QWidget* window = widget->window();
    const QPoint placed = xPlaceOf(window);
    if (placed.isNull() || placed == window->mapToGlobal(QPoint(0, 0))) {
        return global;
    }
    return placed + widget->mapTo(window, at);
}

// Whether the window at the point is the widget's own window: the window a
// click there reaches.
inline bool reaches(const QWidget* widget, const QPoint& global, QString* instead = nullptr)
{
    QWindow* own = widget->window()->windowHandle();
    QWindow* top = windowAt(global);
    if (top == own) {
        return true;
    }
    // A browser view's page is drawn by a window of its own laid over the
    // view: the page's window is the view there.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowHandle() == top && top && qobject_cast<QWebEngineView*>(window)) {
            return true;
        }
    }
    if (instead) {
        *instead = describeWindow(top);
    }
    return false;
}

// The tooltip where the pointer rested goes at once, as it does when the
// pointer moves on.
inline void hideToolTip()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == QLatin1String("qtooltip_label")) {
            window->hide();
        }
    }
}

// A point of the widget (its own coordinates) where nothing of its window
// lies over it, nearest its centre: where a user clicks a widget that another
// one partly covers. Its centre when no such point is found.
inline QPoint uncoveredPoint(QWidget* widget)
{
    const QRect area = widget->rect();
    QPoint best = area.center();
    int bestDistance = -1;
    for (int y = area.top() + 2; y < area.bottom() - 1; y += 3) {
        for (int x = area.left() + 2; x < area.right() - 1; x += 3) {
            QWidget* at = QApplication::widgetAt(widget->mapToGlobal(QPoint(x, y)));
            if (at != widget && !widget->isAncestorOf(at)) {
                continue;
            }
            const int distance = (QPoint(x, y) - area.center()).manhattanLength();
            if (bestDistance < 0 || distance < bestDistance) {
                best = QPoint(x, y);
                bestDistance = distance;
            }
        }
    }
    return best;
}

inline int xButton(Qt::MouseButton button)
{
    return button == Qt::RightButton ? 3 : button == Qt::MiddleButton ? 2 : 1;
}

// A rain's page, drawn inside the live window over the whole room while its
// rain falls. With a widget: a page that lies over it (in its window, and
// not the page the widget is part of).
inline bool rainPageUp(const QWidget* clicked)
{
    const QWidgetList widgets = QApplication::allWidgets();
    return std::any_of(widgets.cbegin(), widgets.cend(), [clicked](const QWidget* page) {
        return page->isVisible() && page->inherits("rActivityWeb")
            && (!clicked || (clicked->window() == page->window() && page != clicked && !page->isAncestorOf(clicked)));
    });
}

// Waits until the widget shows and has kept its place for a moment (a list
// that scrolls a row into view moves it meanwhile): where a user's eye has
// found it before clicking.
inline bool settled(QWidget* widget, int ms = 5000)
{
    const QPointer<QWidget> guard(widget);
    QPoint last;
    QElapsedTimer still;
    return peltra::test::dayWait(
        [&] {
            if (!guard) {
                return false;
            }
            const QPoint now = guard->mapToGlobal(QPoint(0, 0));
            if (!guard->isVisible() || guard->visibleRegion().isEmpty() || now != last || !still.isValid()) {
                last = now;
                still.start();
                return false;
            }
            return still.elapsed() >= 300;
        },
        ms);
}

// The name and class of another program's X window.
inline QString xWindowName(const QString& id)
{
    QProcess tool;
    tool.start(QStringLiteral("xprop"), { QStringLiteral("-id"), id, QStringLiteral("WM_CLASS") });
    if (!tool.waitForFinished(5000)) {
        tool.kill();
        tool.waitForFinished(1000);
        return QString();
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).section(QLatin1Char('='), 1).trimmed();
}

// The X server's stacking of the windows the window manager keeps, top
// first: the client's named by their widgets, with where they lie.
inline QString xStacking()
{
    QProcess tool;
    tool.start(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING") });
    if (!tool.waitForFinished(5000)) {
        tool.kill();
        tool.waitForFinished(1000);
        return QStringLiteral("not known");
    }
    QHash<WId, QWidget*> own;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->internalWinId()) {
            own.insert(window->internalWinId(), window);
        }
    }
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    QStringList order;
    QRegularExpressionMatchIterator ids
        = hex.globalMatch(QString::fromLocal8Bit(tool.readAllStandardOutput()).section(QLatin1Char('#'), 1));
    while (ids.hasNext()) {
        const QString id = ids.next().captured(0);
        if (QWidget* window = own.value(WId(id.toULongLong(nullptr, 16)))) {
            const QRect frame = window->frameGeometry();
            // A box says what it asks: its texts help to tell why it is there.
            QStringList texts;
            if (qobject_cast<QDialog*>(window) || window->isModal()) {
                for (const QLabel* label : window->findChildren<QLabel*>()) {
                    if (label->isVisible() && !label->text().trimmed().isEmpty() && texts.size() < 3) {
                        texts << label->text().trimmed().left(60);
                    }
                }
            }
            order.prepend(
                QStringLiteral("%1 (%2) at %3,%4 %5x%6%7%8")
                    .arg(window->objectName(), QString::fromLatin1(window->metaObject()->className()))
                    .arg(frame.x())
                    .arg(frame.y())
                    .arg(frame.width())
                    .arg(frame.height())
                    .arg(window->isVisible() ? QString() : QStringLiteral(", hidden"))
                    .arg(texts.isEmpty() ? QString()
                                         : QStringLiteral(" saying \"%1\"").arg(texts.join(QStringLiteral(" / ")))));
        } else {
            order.prepend(id);
        }
    }
    // Other programs' windows (the tray, a panel) are named, the top ones only.
    for (int i = 0; i < order.size() && i < 8; ++i) {
        if (order.at(i).startsWith(QLatin1String("0x"))) {
            order[i] = QStringLiteral("another program's window %1 %2").arg(order.at(i), xWindowName(order.at(i)));
        }
    }
    return order.join(QStringLiteral("; "));
}

// What lies at a point of the screen: the window the X server has on top
// there, and its stacking of the windows.
inline QString whatLiesAt(const QPoint& global)
{
    return QStringLiteral("on top at %1,%2 is %3; the X server's stacking, top first: %4")
        .arg(global.x())
        .arg(global.y())
        .arg(describeWindow(windowAt(global)), xStacking());
}

// Waits until the widget's window is the one on top at the point of the
// widget the click goes to (global, on the screen): a window just shown may
// still be on its way to its place, and a window that came up over it (a
// popup that arrives by itself) may go. What lies there meanwhile is told.
// False when the widget went or never came to the top.
inline bool clickPointOnTop(const QPointer<QWidget>& widget, const QPoint& at, QPoint& global)
{
    const auto onTop = [&] {
        if (!widget) {
            return true;
        }
        global = screenPointOf(widget, at);
        return reaches(widget, global);
    };
    if (peltra::test::dayWait(onTop, 3000)) {
        return widget;
    }
    const QString waiting
        = QStringLiteral("a click on %1 (%2) waits: %3")
              .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()), whatLiesAt(global));
    qInfo().noquote() << waiting;
    std::fprintf(stderr, "%s\n", qPrintable(waiting));
    return peltra::test::dayWait(onTop, 60000) && widget;
}

// ---- what came by itself over the place the anchor clicks ----

// A page's window of the browser-view program (run inside the test): it
// comes and goes with the client's window that shows the page, and the user
// closes that one, not the page's own window.
inline bool isBrowserView(const QWidget* window)
{
    return qobject_cast<const QWebEngineView*>(window) != nullptr;
}

// A line of the step's log: the client's log (shown when the step fails) and
// the test's own output.
inline void dayNote(const QString& text)
{
    qInfo().noquote() << text;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

inline QString widgetName(const QWidget* widget)
{
    return widget
        ? QStringLiteral("%1 (%2)").arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()))
        : QStringLiteral("none");
}

// The widget and the widgets it lies in, innermost first.
inline QString widgetPath(const QWidget* widget)
{
    QStringList path;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        path << widgetName(w);
    }
    return path.join(QStringLiteral(" in "));
}

// What came by itself (widgets/Arrival.h) and holds the widget: the result,
// passing popup or room overlay in its window's overlay, or the window of its
// own it came as. Null for anything else (effects let clicks through).
inline QWidget* arrivalHolding(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (const std::optional<peltra::ArrivalKind> kind = peltra::arrivalKindOf(w)) {
            return *kind == peltra::ArrivalKind::Effect ? nullptr : w;
        }
        if (w->isWindow()) {
            return peltra::kindOf(w) == peltra::WindowKind::Arrival ? w : nullptr;
        }
    }
    return nullptr;
}

// What a click at a point of the widget (its own coordinates) reaches instead
// of the widget or one of its own: the client's widget on top there, as the
// toolkit picks a click's widget inside a window (masks and widgets that let
// clicks through included), in the window the X server has on top there on a
// desktop. Null when the click reaches the widget, and over a window that is
// not the client's own or that draws a page of the browser views (the click's
// own wait and checks tell of those).
inline QWidget* widgetTakingAClickAt(QWidget* widget, const QPoint& at)
{
    QWidget* window = widget->window();
    QWidget* top = window;
    QPoint inTop = widget->mapTo(window, at);
    if (onXDesktop()) {
        const QPoint global = screenPointOf(widget, at);
        QWindow* onTop = windowAt(global);
        if (onTop && onTop != window->windowHandle()) {
            top = nullptr;
            for (QWidget* other : QApplication::topLevelWidgets()) {
                if (other->windowHandle() == onTop && !isBrowserView(other)) {
                    top = other;
                }
            }
            if (!top) {
                return nullptr;
            }
            inTop = top->mapFromGlobal(global);
        }
    }
    QWidget* taker = top->childAt(inTop);
    if (!taker && top != window) {
        taker = top;
    }
    if (!taker || taker == widget || widget->isAncestorOf(taker)) {
        return nullptr;
    }
    return taker;
}

// (Defined further on.)
inline bool clickElement(QWebEngineView* view, const QString& selector);
inline QWidget* clientViewOf(QWebEngineView* page);
inline QPoint elementCentre(QWebEngineView* view, const QString& selector);
inline void userClick(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers = {},
    QPoint at = QPoint(), int clicks = 1, bool pressMayMiss = false);

// The arrival's own close button: the shown button of the arrival that
// closes it (most name it "pushButton_close"; a few have only a button that
// acknowledges and closes it). Null without one.
inline QAbstractButton* closeButtonOf(QWidget* arrival)
{
    static const char* const closing[]
        = { "pushButton_close", "pushButton_ok", "pushButton_OK", "pushButton", "pushButton_goLook" };
    for (const char* name : closing) {
        for (QAbstractButton* button : arrival->findChildren<QAbstractButton*>(QLatin1String(name))) {
            if (button->isVisible() && button->isEnabled() && !button->visibleRegion().isEmpty()) {
                return button;
            }
        }
    }
    return nullptr;
}

// The page an arrival shows (a web view of the client's own in it, or the
// page of the browser views the test runs that its off-screen view draws),
// null for one that shows none.
inline QWebEngineView* pageShownBy(QWidget* arrival)
{
    for (auto* view : arrival->findChildren<QWebEngineView*>()) {
        if (view->isVisible()) {
            return view;
        }
    }
    QList<QWidget*> views = arrival->findChildren<QWidget*>();
    views.prepend(arrival);
    for (QWidget* shown : qAsConst(views)) {
        if (!dynamic_cast<RCefWidgetOSR*>(shown) || !shown->isVisible()) {
            continue;
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* page = qobject_cast<QWebEngineView*>(window);
            if (page && clientViewOf(page) == shown) {
                return page;
            }
        }
    }
    return nullptr;
}

// The anchor closes an arrival, by the arrival's own close button (its
// page's close for a page), and says so in the step's log. One with no close
// of its own goes by itself (the anchor waits for it) or, with putAway, is put
// away at once (the room's popups the anchor clears before looking at the
// room). What did not close, or a result with no close of its own, is a
// fault of the step. True when it is gone.
inline bool closeArrival(QWidget* arrival, const QString& where, bool putAway = false)
{
    const QPointer<QWidget> guard(arrival);
    const QString name = widgetName(arrival);
    const std::optional<peltra::ArrivalKind> kind = peltra::arrivalKindOf(arrival);
    const bool result = peltra::isResult(arrival);
    const auto gone = [&guard] { return !guard || guard->isHidden(); };
    QString how;
    bool byItself = false;
    // (For a close that did not take: whether the button was clicked, where
    // the release went, and whether the arrival came back meanwhile.)
    EventCounter shownAgain(QEvent::Show, arrival);
    EventCounter released(QEvent::MouseButtonRelease);
    std::unique_ptr<QSignalSpy> clicked;
    if (QAbstractButton* close = closeButtonOf(arrival)) {
        clicked = std::make_unique<QSignalSpy>(close, &QAbstractButton::clicked);
        const QPoint at = close->mapTo(arrival, close->rect().center());
        how = QStringLiteral("by its close button %1 (at %2,%3 of its %4x%5)")
                  .arg(widgetName(close))
                  .arg(at.x())
                  .arg(at.y())
                  .arg(arrival->width())
                  .arg(arrival->height());
        dayNote(QStringLiteral("the anchor closes %1 %2 %3").arg(name, where, how));
        userClick(close);
    } else if (QWebEngineView* page = pageShownBy(arrival)) {
        // (Every activity page has its ✕ in its top right corner; the others
        // their own close. A page that waited beneath another result comes
        // back as it shows again: its close is there once it has loaded.)
        QString selector;
        (void)peltra::test::dayWait(
            [&] {
                // (It may go while the anchor waits: another close took it.)
                if (!guard || guard->isHidden()) {
                    return true;
                }
                for (const QString& close : { QStringLiteral("#cornerClose"), QStringLiteral("#close") }) {
                    if (!elementCentre(pageShownBy(guard), close).isNull()) {
                        selector = close;
                        return true;
                    }
                }
                return false;
            },
            60000);
        if (!guard || guard->isHidden()) {
            return true;
        }
        page = pageShownBy(arrival);
        how = QStringLiteral("by its page's %1").arg(selector);
        dayNote(QStringLiteral("the anchor closes %1 %2 %3").arg(name, where, how));
        if (selector.isEmpty() || !clickElement(page, selector)) {
            // (It may have gone meanwhile: another close took it.)
            if (!guard || guard->isHidden()) {
                return true;
            }
            desktopFaults() << QStringLiteral("%1 %2 shows a page with no close to click").arg(name, where);
            return false;
        }
    } else if (result) {
        desktopFaults()
            << QStringLiteral("%1, a result waiting for its close, lies %2 and has no close button").arg(name, where);
        return false;
    } else if (putAway) {
        dayNote(QStringLiteral("the anchor puts away %1 %2 (no close of its own)").arg(name, where));
        arrival->close();
    } else {
        how = QStringLiteral("by itself");
        byItself = true;
        dayNote(QStringLiteral("the anchor waits for %1 %2 to go by itself").arg(name, where));
    }
    // A passing one's own timer may take a while (a PK's result shows for
    // some seconds).
    if (!peltra::test::dayWait(gone, byItself ? 30000 : 10000)) {
        QString detail;
        if (clicked) {
            detail = QStringLiteral("; its button clicked %1 times, the first release to %2, shown %3 times "
                                    "meanwhile")
                         .arg(clicked->count())
                         .arg(released.first() ? widgetName(released.first()) : QStringLiteral("none"))
                         .arg(shownAgain.count());
        }
        desktopFaults() << QStringLiteral("%1 %2 did not go %3 (it arrived as kind %4%5)")
                               .arg(name, where, how)
                               .arg(kind ? int(*kind) : -1)
                               .arg(detail);
        return false;
    }
    // A result that deletes itself as it closes lets the one that waited
    // beneath it show a moment later (from the event queue): the anchor looks
    // at the point again once it has.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
}

// Before a click on the widget at a point of its own, the anchor closes what
// came by itself over that point (a result, the one waiting beneath it once
// it shows, a passing popup, the room's gift list), as a host does. Returns
// what still takes the click there (null when the click reaches the widget).
inline QWidget* clearArrivalsOver(QWidget* widget, const QPoint& at)
{
    // (Closing an arrival is a click too: what lies over its close button is
    // closed first, a few levels deep at most.)
    static int depth = 0;
    const QPointer<QWidget> guard(widget);
    QWidget* taker = widgetTakingAClickAt(widget, at);
    for (int round = 0; taker && depth < 3 && round < 12; ++round) {
        QWidget* arrival = arrivalHolding(taker);
        if (!arrival) {
            break;
        }
        ++depth;
        const bool closed
            = closeArrival(arrival, QStringLiteral("over %1 at %2,%3").arg(widgetName(widget)).arg(at.x()).arg(at.y()));
        --depth;
        if (!closed || !guard) {
            return nullptr;
        }
        taker = widgetTakingAClickAt(widget, at);
    }
    return taker;
}

// Clicks a widget (at its centre, or at a point of its own) as a user does.
//
// On the desktop the anchor clicks once the widget's window is the one the X
// server has on top at the point (what lies there instead is told), and
// clicks again when the press still went elsewhere (a window that came up
// there meanwhile took it), up to retries times.
// A step that clicks again itself when the press went elsewhere (the widget
// moved from under the mouse) passes pressMayMiss: the miss is logged, not
// failed.
inline void userClick(
    QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at, int clicks, bool pressMayMiss)
{
    if (!widget) {
        desktopFaults() << QStringLiteral("a click on a widget that is gone");
        return;
    }
    if (at.isNull()) {
        at = widget->rect().center();
    }
    const QPointer<QWidget> guard(widget);
    // A user clicks only what shows.
    if (!widget->isVisible()) {
        QTest::qFail(qPrintable(QStringLiteral("a click on %1, which is not shown").arg(widgetPath(widget))), __FILE__,
            __LINE__);
        return;
    }
    // (A part of an arrival may go with it meanwhile: one that goes by itself
    // while the anchor waits or closes what came over it leaves nothing to
    // click.)
    const QPointer<QWidget> holder = arrivalHolding(widget);
    const QString meant = holder ? widgetName(holder) : QString();
    // While a rain falls its page lies over the whole room and takes every
    // click: the anchor waits for the rain to end (its page closes itself).
    (void)peltra::test::dayWait([guard] { return !guard || !rainPageUp(guard); }, 20000);
    hideToolTip();
    QWidget* taker = guard ? clearArrivalsOver(widget, at) : nullptr;
    if (!guard) {
        if (!meant.isEmpty() && (!holder || holder->isHidden())) {
            dayNote(QStringLiteral("%1 went by itself while the anchor waited or closed what lay over it").arg(meant));
            return;
        }
        desktopFaults() << QStringLiteral(
            "a click on a widget that went while the anchor waited or closed what lay over it");
        return;
    }
    if (!onXDesktop()) {
        // Headless the click is given to the widget itself: what the toolkit
        // would give it to instead fails the click here, as on a desktop.
        if (taker && !pressMayMiss) {
            const auto place = [](const QWidget* w) {
                const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
                return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            };
            QTest::qFail(qPrintable(QStringLiteral("the press meant for %1 (at %2 in its window) at %3,%4 would go "
                                                   "to %5 (at %6)")
                                        .arg(widgetName(widget), place(widget))
                                        .arg(at.x())
                                        .arg(at.y())
                                        .arg(widgetPath(taker), place(taker))),
                __FILE__, __LINE__);
            return;
        }
        // (It goes to the innermost of the widget's own there, as the toolkit
        // gives a click: a text box's viewport.)
        QWidget* window = widget->window();
        QWidget* inner = window->childAt(widget->mapTo(window, at));
        if (!inner || (inner != widget && !widget->isAncestorOf(inner))) {
            inner = widget;
        }
        const QPoint innerAt = inner->mapFrom(window, widget->mapTo(window, at));
        QTest::mouseClick(inner, button, Qt::NoModifier, innerAt);
        if (clicks == 2) {
            QTest::mouseDClick(inner, button, Qt::NoModifier, innerAt);
        }
        return;
    }
    QWidget* window = widget->window();
    const QString target = widgetName(widget);
    (void)peltra::test::dayWait(
        [window] { return window->windowHandle() && window->windowHandle()->isExposed(); }, 10000);
    QPoint global;
    if (!clickPointOnTop(guard, at, global)) {
        if (guard) {
            desktopFaults() << QStringLiteral("a click on %1 at %2,%3 was not made: %4")
                                   .arg(target)
                                   .arg(global.x())
                                   .arg(global.y())
                                   .arg(whatLiesAt(global));
            std::fprintf(stderr, "%s\n", qPrintable(desktopFaults().constLast()));
        } else {
            desktopFaults() << QStringLiteral("a click on a widget that went");
        }
        return;
    }
    // (Qt gives the press to its own open popup, which closes: the anchor's
    // click there is meant to close it and is not made again.)
    const bool popupOpen = QApplication::activePopupWidget() != nullptr;
    EventCounter pressed(QEvent::MouseButtonPress);
    // (A press soon after another one at the same place comes as a double
    // click.)
    EventCounter pressedAgain(QEvent::MouseButtonDblClick);
    EventCounter released(QEvent::MouseButtonRelease);
    // (The server handles the test extension's events in order: the move is
    // done before the click without waiting for it.)
    QStringList arguments { QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
        QStringLiteral("click") };
    if (clicks > 1) {
        arguments << QStringLiteral("--repeat") << QString::number(clicks) << QStringLiteral("--delay")
                  << QStringLiteral("60");
    }
    arguments << QString::number(xButton(button));
    if (!xdotool(arguments)) {
        return;
    }
    const bool arrived = peltra::test::dayWait([&released, clicks] { return released.count() >= clicks; }, 10000);
    // Where the press went, when not to the widget or one of its own: a
    // window that came up at the point between the look and the click (a
    // popup that arrives by itself, a rain's page) took it, or no window of
    // the client did. The click is not made again: the step fails here.
    QWidget* took = pressed.first() ? pressed.first() : pressedAgain.first();
    const bool hit = took && guard && (took == guard || guard->isAncestorOf(took));
    if (!hit && guard && !popupOpen) {
        const QString path = widgetPath(took);
        const QString astray = QStringLiteral("the press meant for %1 at %2,%3 went to %4 (window %5); now %6")
                                   .arg(target)
                                   .arg(global.x())
                                   .arg(global.y())
                                   .arg(took ? path : QStringLiteral("no window of the client"),
                                       took ? describeWindow(took->window()->windowHandle()) : QStringLiteral("none"),
                                       whatLiesAt(global));
        if (pressMayMiss) {
            qInfo().noquote() << astray;
            return;
        }
        QTest::qFail(qPrintable(astray), __FILE__, __LINE__);
        return;
    }
    if (!arrived) {
        // What may hold the client's input: a modal window, an open popup, a
        // widget that has the mouse.
        const auto nameOf = widgetName;
        desktopFaults() << QStringLiteral("a click at %1,%2 never reached the client (modal %3, popup %4, mouse "
                                          "grabber %5, active window %6)")
                               .arg(global.x())
                               .arg(global.y())
                               .arg(nameOf(QApplication::activeModalWidget()),
                                   nameOf(QApplication::activePopupWidget()), nameOf(QWidget::mouseGrabber()),
                                   nameOf(QApplication::activeWindow()));
    }
}

inline void userDoubleClick(QWidget* widget, const QPoint& at = QPoint())
{
    userClick(widget, Qt::LeftButton, {}, at, 2);
}

// Presses a key in the widget, which has the keyboard's focus.
inline void userKey(QWidget* widget, Qt::Key key)
{
    if (!onXDesktop()) {
        QTest::keyClick(widget, key);
        return;
    }
    if (!widget->window()->isActiveWindow()) {
        desktopFaults() << QStringLiteral("a key for %1, whose window is not the active one (%2 is); the X "
                                          "server's stacking, top first: %3")
                               .arg(widget->objectName(),
                                   QApplication::activeWindow()
                                       ? QString::fromLatin1(QApplication::activeWindow()->metaObject()->className())
                                       : QStringLiteral("none of the client's"),
                                   xStacking());
    }
    static const QHash<int, QString> names { { Qt::Key_Return, QStringLiteral("Return") },
        { Qt::Key_Enter, QStringLiteral("KP_Enter") }, { Qt::Key_Escape, QStringLiteral("Escape") },
        { Qt::Key_Tab, QStringLiteral("Tab") } };
    EventCounter released(QEvent::KeyRelease);
    if (xdotool({ QStringLiteral("key"), names.value(key, QKeySequence(key).toString()) })
        && !peltra::test::dayWait([&released] { return released.count() > 0; }, 10000)) {
        desktopFaults() << QStringLiteral("a key for %1 never reached the client").arg(widget->objectName());
    }
}

// Types Latin text into a widget from the keyboard: the widget is clicked
// first, as a user gives it the focus.
inline void userKeys(QWidget* widget, const QString& text)
{
    userClick(widget);
    if (!onXDesktop()) {
        QTest::keyClicks(widget, text);
        return;
    }
    EventCounter released(QEvent::KeyRelease);
    if (xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text })
        && !peltra::test::dayWait([&] { return released.count() >= text.size(); }, 10000)) {
        desktopFaults() << QStringLiteral("the keys for %1 never all reached the client").arg(widget->objectName());
    }
}

// Types text into a widget as an input method commits it: the way Chinese
// text arrives from a keyboard (key events carry Latin-1 text only). The user
// clicks into the widget first.
inline void typeText(QWidget* widget, const QString& text)
{
    if (widget->isVisible()) {
        userClick(widget);
    }
    widget->setFocus();
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

// Runs a script in a page and waits for its result (an invalid value when the
// page did not answer in time, or is put away: a page waiting beneath another
// result runs nothing until it shows again, and may be put away while a step
// waits on it).
inline QVariant runScript(QWebEnginePage* page, const QString& script, int timeoutMs = 10000)
{
    if (!page || page->lifecycleState() == QWebEnginePage::LifecycleState::Discarded) {
        return QVariant();
    }
    // The answer may come after the wait gave up: it lands in shared state.
    struct Answer
    {
        QVariant value;
        bool done = false;
    };
    const auto answer = QSharedPointer<Answer>::create();
    page->runJavaScript(script, [answer](const QVariant& value) {
        answer->value = value;
        answer->done = true;
    });
    return peltra::test::dayWait([answer] { return answer->done; }, timeoutMs) ? answer->value : QVariant();
}

// The centre of an element of a page, in the view's coordinates (null when
// the element is not there or not laid out).
inline QPoint elementCentre(QWebEngineView* view, const QString& selector)
{
    // (A page's view may be gone or not made yet while the page loads.)
    if (!view) {
        return QPoint();
    }
    const QVariantList box = runScript(view->page(),
        QStringLiteral(
            "(function(){var e=document.querySelector(%1);if(!e)return [];e.scrollIntoView({block:'nearest'});"
            "var r=e.getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2,r.width,r.height];})()")
            .arg(QStringLiteral("'%1'").arg(selector)))
                                 .toList();
    if (box.size() != 4 || box.at(2).toDouble() <= 0 || box.at(3).toDouble() <= 0) {
        return QPoint();
    }
    return QPoint(int(box.at(0).toDouble()), int(box.at(1).toDouble()));
}

// The client's view that draws a page of the browser views run in the test:
// an off-screen page's own view is never on a screen, the host clicks the
// client's view that shows it (the shown one with the page's address and
// size). Null for a page the client shows itself.
inline QWidget* clientViewOf(QWebEngineView* page)
{
    if (!page || !page->testAttribute(Qt::WA_DontShowOnScreen)) {
        return nullptr;
    }
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* view = dynamic_cast<RCefWidgetOSR*>(widget);
        if (view && view->isVisible() && view->size() == page->size()
            && view->currentPageUrl().path() == page->url().path()) {
            return view;
        }
    }
    return nullptr;
}

// Clicks an element of a page with the mouse, as a user does.
inline bool clickElement(QWebEngineView* view, const QString& selector)
{
    // A page that is still laying out, or a list that scrolls as lines come,
    // moves the element: the user clicks once it stays where it is.
    // (The page may go while the user looks: its result closed by itself.)
    const QPointer<QWebEngineView> guard(view);
    QPoint at = elementCentre(view, selector);
    for (int look = 0; look < 20 && !at.isNull(); ++look) {
        QTest::qWait(100);
        if (!guard) {
            break;
        }
        const QPoint again = elementCentre(guard, selector);
        if (again == at) {
            break;
        }
        at = again;
    }
    if (at.isNull() || !guard || !view->focusProxy()) {
        return false;
    }
    QWidget* shown = clientViewOf(view);
    if (view->testAttribute(Qt::WA_DontShowOnScreen) && !shown) {
        return false;
    }
    userClick(shown ? shown : view->focusProxy(), Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

// Every line of the log, with its level, from every thread.
class LevelLog
{
public:
    struct Line
    {
        QtMsgType type = QtDebugMsg;
        QString category;
        QString text;
        QTime time; // when it was logged
    };

    static LevelLog& instance()
    {
        static LevelLog log;
        return log;
    }

    void start() { m_previous = qInstallMessageHandler(&LevelLog::handle); }

    QList<Line> linesSince(int mark) const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines.mid(mark);
    }
    int mark() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines.size();
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        LevelLog& log = instance();
        {
            QMutexLocker lock(&log.m_mutex);
            log.m_lines.append({ type, QString::fromLatin1(context.category), text, QTime::currentTime() });
        }
        if (log.m_previous) {
            log.m_previous(type, context, text);
        }
    }

    mutable QMutex m_mutex;
    QList<Line> m_lines;
    QtMessageHandler m_previous = nullptr;
};

// The order in which the client's windows came to the front: a window shown
// or activated later lies above one shown earlier (a desktop stacks them so),
// and a window kept on top lies above every other.
class WindowOrder : public QObject
{
public:
    WindowOrder() { qApp->installEventFilter(this); }

    // Whether a lies above b on the desktop.
    bool above(const QWidget* a, const QWidget* b) const
    {
        // A window that belongs to another (the chat's input box of the live
        // window, a dialog) stays above its owner.
        if (ownedBy(a, b)) {
            return true;
        }
        if (ownedBy(b, a)) {
            return false;
        }
        const bool aTop = keptOnTop(a);
        const bool bTop = keptOnTop(b);
        if (aTop != bTop) {
            return aTop;
        }
        return m_order.value(a) > m_order.value(b);
    }

    static bool ownedBy(const QWidget* window, const QWidget* owner)
    {
        for (const QWidget* parent = window->parentWidget(); parent; parent = parent->parentWidget()) {
            if (parent->window() == owner) {
                return true;
            }
        }
        // A parentless window whose native window names the owner as its
        // transient parent (the web gift panel over the live window, a page
        // panel) stays above it too, whichever of the two had the keys last.
        // (The owner the client gave it as it was shown: asked now, the
        // rules would name the window the host is in.)
        const QWindow* ownerHandle = owner->windowHandle();
        for (const QWindow* handle = window->windowHandle(); handle && ownerHandle;
             handle = handle->transientParent()) {
            if (handle->transientParent() == ownerHandle) {
                return true;
            }
        }
        return false;
    }

    static bool keptOnTop(const QWidget* window)
    {
        const Qt::WindowFlags flags = window->windowFlags();
        const Qt::WindowType type = window->windowType();
        return flags.testFlag(Qt::WindowStaysOnTopHint) || type == Qt::ToolTip || type == Qt::Popup
            || type == Qt::SplashScreen;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) {
                m_order[widget] = ++m_counter;
            }
        }
        return false;
    }

private:
    QHash<const QWidget*, int> m_order;
    int m_counter = 0;
};

// The part of a window that takes the user's clicks, in global coordinates
// (empty when it takes none).
inline QRegion clickableArea(const QWidget* window)
{
    if (!window->isVisible() || window->windowFlags().testFlag(Qt::WindowTransparentForInput)
        || (window->windowHandle() && window->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput))) {
        return QRegion();
    }
    // Headless, the client alone decides where a click goes; on a desktop the
    // X server gives it to the window, whatever its widget attributes say.
    if (!onXDesktop() && (window->testAttribute(Qt::WA_TransparentForMouseEvents) || window->windowOpacity() == 0.0)) {
        return QRegion();
    }
    const QRegion shape = peltra::shapeOf(window);
    QRegion area = shape.isEmpty() ? QRegion(window->rect()) : shape;
    area.translate(window->mapToGlobal(QPoint(0, 0)));
    return area;
}

inline qint64 areaOf(const QRegion& region)
{
    qint64 area = 0;
    for (const QRect& rect : region) {
        area += qint64(rect.width()) * rect.height();
    }
    return area;
}

// The top-level windows of the client that lie over the widget and would
// take the user's click there: over its centre, or over a quarter of it or
// more. The browser window that draws a view's own page over it is the
// view itself.
inline QStringList coveringWindows(const QWidget* widget, const WindowOrder& order)
{
    QStringList found;
    const QRect rect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const QWidget* own = widget->window();
    const QRect ownRect(own->mapToGlobal(QPoint(0, 0)), own->size());
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == own || !window->isVisible() || !order.above(window, own)) {
            continue;
        }
        // The page program's views, run inside the day, draw off the screen.
        if (window->testAttribute(Qt::WA_DontShowOnScreen)) {
            continue;
        }
        if (qobject_cast<QWebEngineView*>(window) && window->geometry() == ownRect) {
            continue;
        }
        const QRegion over = clickableArea(window).intersected(rect);
        if (over.contains(rect.center()) || areaOf(over) * 4 >= qint64(rect.width()) * rect.height()) {
            found << QStringLiteral("%1 (%2)").arg(window->objectName(), window->metaObject()->className());
        }
    }
    return found;
}

// The boxes that wait for the host's answer: every shown modal window and
// every message box of the client.
inline QList<QWidget*> boxesWaitingForTheHost()
{
    QList<QWidget*> boxes;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->size().isEmpty()) {
            continue;
        }
        const bool modal = window->isModal() || window == QApplication::activeModalWidget();
        const bool messageBox
            = window->objectName() == QLatin1String("MyMessageBox") || window->inherits("QMessageBox");
        if (modal || messageBox) {
            boxes << window;
        }
    }
    return boxes;
}

// The client's windows, other than the box's own parts, that lie over any
// part of a box waiting for the host: those that stack above it and would
// take a click meant for it, and, on a desktop, whatever window of the client
// the X server has over a point of the box. Each is named with where it lies
// over the box.
inline QStringList windowsOverBox(const QWidget* box, const WindowOrder& order)
{
    QStringList found;
    const QWidget* own = box->window();
    const QRect area(own->mapToGlobal(QPoint(0, 0)), own->size());
    // (A page the box shows is drawn by a browser view's window laid inside
    // the box: that window is the box's own. The window the box belongs to
    // lies under it, and shows where the box is translucent, as its shadow.)
    const auto partOfTheBox = [own, &area](const QWidget* window) {
        return window == own || WindowOrder::ownedBy(window, own) || WindowOrder::ownedBy(own, window)
            || (isBrowserView(window) && area.contains(QRect(window->mapToGlobal(QPoint(0, 0)), window->size())));
    };
    const auto name = [](const QWidget* window, const QRect& where) {
        return QStringLiteral("%1 (%2) over %3,%4 %5x%6")
            .arg(window->objectName(), QString::fromLatin1(window->metaObject()->className()))
            .arg(where.x())
            .arg(where.y())
            .arg(where.width())
            .arg(where.height());
    };
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->size().isEmpty() || partOfTheBox(window)
            || window->windowType() == Qt::ToolTip || window->testAttribute(Qt::WA_DontShowOnScreen)
            || !order.above(window, own)) {
            continue;
        }
        const QRegion over = clickableArea(window).intersected(area);
        if (!over.isEmpty()) {
            found << name(window, over.boundingRect());
        }
    }
    if (!onXDesktop()) {
        return found;
    }
    // What the X server stacks over the box, at a grid of its points.
    for (int row = 1; row <= 5; ++row) {
        for (int column = 1; column <= 5; ++column) {
            const QPoint at(area.left() + area.width() * column / 6, area.top() + area.height() * row / 6);
            QWindow* top = windowAt(at);
            if (!top || top == own->windowHandle()) {
                continue;
            }
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->windowHandle() != top || partOfTheBox(window) || window->windowType() == Qt::ToolTip) {
                    continue;
                }
                const QString entry = name(window, QRect(at, QSize(1, 1)));
                const QString who = entry.section(QStringLiteral(" over "), 0, 0);
                bool named = false;
                for (const QString& earlier : qAsConst(found)) {
                    named = named || earlier.startsWith(who + QStringLiteral(" over "));
                }
                if (!named) {
                    found << entry;
                }
            }
        }
    }
    return found;
}

// The shown widgets inside a window that are of one of the classes named
// (by class name, a base class too): what a window still shows of a thing.
inline QStringList shownInside(const QWidget* window, const QStringList& classNames)
{
    QStringList found;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->visibleRegion().isEmpty()) {
            continue;
        }
        for (const QString& className : classNames) {
            if (widget->inherits(className.toLatin1().constData())) {
                found << QStringLiteral("%1 (%2)").arg(widget->objectName(), className);
                break;
            }
        }
    }
    return found;
}

// "{1}", "{name}" or "%1" left in a text a user reads (rich text as it reads,
// without its markup).
inline bool hasPlaceholder(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{[A-Za-z0-9_]*\\}|%[1-9](?![0-9A-Fa-f])"));
    const QString shown = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    return placeholder.match(shown).hasMatch();
}

// The visible texts of the client's visible windows that still hold a placeholder.
inline QStringList unfilledTexts()
{
    QStringList found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) {
            continue;
        }
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets << window;
        for (QWidget* widget : qAsConst(widgets)) {
            if (!widget->isVisible()) {
                continue;
            }
            QString text;
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                text = label->text();
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                text = button->text();
            }
            if (hasPlaceholder(text)) {
                found << QStringLiteral("%1/%2: %3").arg(window->objectName(), widget->objectName(), text);
            }
        }
    }
    return found;
}

// A band of black rows across a window in a grab of the screen: what a
// window shows where nothing drew it (at least a quarter of its height and 40
// rows). Returns the band's first row and height, or an empty pair.
inline QPair<int, int> blankBand(const QImage& shot)
{
    const int needed = qMax(40, shot.height() / 4);
    int start = -1;
    for (int y = 0; y <= shot.height(); ++y) {
        bool black = y < shot.height();
        for (int x = 0; black && x < shot.width(); x += 2) {
            black = (shot.pixel(x, y) & 0xffffff) == 0;
        }
        if (black && start < 0) {
            start = y;
        } else if (!black && start >= 0) {
            if (y - start >= needed) {
                return { start, y - start };
            }
            start = -1;
        }
    }
    return { 0, 0 };
}

// What a user would find wrong on the desktop: each widget of the step is on
// top at its centre (a click there reaches it), every shown window of the
// client lies inside the available area of its screen and is not minimised,
// and the screen shows no blank band over the windows of the step.
inline QStringList desktopProblems(const QList<QWidget*>& shown)
{
    QStringList problems = desktopFaults();
    desktopFaults().clear();
    if (!onXDesktop()) {
        return problems;
    }
    hideToolTip();
    QList<QWidget*> windows;
    for (QWidget* widget : shown) {
        if (!widget || !widget->isVisible()) {
            continue;
        }
        // The window manager maps a new window some time after the client
        // shows it: until then the X server has no window of the client there.
        // (A window placed as it shows may still move meanwhile: its centre
        // is looked at again each time.)
        (void)QTest::qWaitForWindowExposed(widget->window(), 10000);
        const auto centreOf = [widget] {
            const QRect visible = widget->visibleRegion().boundingRect();
            return screenPointOf(widget, visible.isEmpty() ? widget->rect().center() : visible.center());
        };
        const QPointer<QWidget> guard(widget);
        QPoint centre;
        (void)peltra::test::dayWait(
            [&] {
                if (!guard || !guard->isVisible()) {
                    return true;
                }
                centre = centreOf();
                return reaches(widget, centre);
            },
            5000);
        // A window that closed itself meanwhile (a notice that shows for a
        // few seconds) is no longer the user's to reach.
        if (!guard || !widget->isVisible()) {
            continue;
        }
        QString instead;
        if (!reaches(widget, centre, &instead)) {
            problems << QStringLiteral("%1 (%2) is under %3 at %4,%5")
                            .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()), instead)
                            .arg(centre.x())
                            .arg(centre.y());
        }
        if (!windows.contains(widget->window())) {
            windows << widget->window();
        }
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->size().isEmpty() || !window->windowHandle()) {
            continue;
        }
        const QString name = QStringLiteral("%1 (%2)").arg(
            window->objectName(), QString::fromLatin1(window->metaObject()->className()));
        if (window->isMinimized() || window->windowHandle()->windowState() == Qt::WindowMinimized) {
            problems << name + QStringLiteral(" is minimised");
            continue;
        }
        const QRect frame = window->frameGeometry();
        QScreen* screen = QGuiApplication::screenAt(frame.center());
        if (!screen) {
            screen = window->screen();
        }
        // (A window that covers the whole screen, as the screenshot tool's
        // does, is meant to lie over the panels too.)
        if (screen && !screen->availableGeometry().contains(frame) && frame != screen->geometry()) {
            problems << QStringLiteral("%1 at %2,%3 %4x%5 is not inside the screen's %6x%7")
                            .arg(name)
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(screen->availableGeometry().width())
                            .arg(screen->availableGeometry().height());
        }
    }
    for (QWidget* window : qAsConst(windows)) {
        QScreen* screen = window->screen();
        const QRect area = window->frameGeometry().intersected(screen->geometry());
        if (area.isEmpty()) {
            continue;
        }
        const QImage shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        const QPair<int, int> band = blankBand(shot);
        if (band.second > 0) {
            problems << QStringLiteral("%1 (%2) shows a blank band of %3 rows from row %4")
                            .arg(window->objectName(), QString::fromLatin1(window->metaObject()->className()))
                            .arg(band.second)
                            .arg(band.first);
        }
    }
    return problems;
}

} // namespace peltra::test::day
