// The stacking order of the desktop's top-level windows, and moving a window
// that the window manager leaves alone (an override-redirect window) next to
// another one. On X11 through libxcb, loaded at run time; without a display
// every call answers "nothing" and changes nothing.
#pragma once

#include <QRect>
#include <QVector>

namespace peltra::os {

// The top-level window that holds the native window: the window manager's
// frame of a managed window, the window itself when it has no frame; 0 when
// the window is unknown or there is no display.
quint64 topLevelWindowOf(quint64 window);

// The desktop's top-level windows, bottom first.
QVector<quint64> stackingOrder();

// Whether the server shows the native window: mapped, with its parents (an
// unmapped window is in the stacking all the same). False when the window is
// unknown or there is no display.
bool isMappedOnServer(quint64 window);

// A window the window manager keeps, as its stacking lists it.
struct ManagedWindow
{
    quint64 id = 0; // the program's own window
    quint64 topLevel = 0; // its top-level window (the window manager's frame), 0 when unknown
    QRect frame; // that window on the screen
    bool shown = false; // mapped, and on the screen
    bool panel = false; // a dock (a panel, a tray) or the desktop
    qint64 pid = 0; // its process as it tells it, 0 when it does not
    qint64 parentPid = 0; // that process's parent, 0 when unknown
    quint64 owner = 0; // the window it belongs to (its transient-for), 0 for none
};

// The windows the window manager keeps, in the order of its list, bottom
// first (_NET_CLIENT_LIST_STACKING; the server's stacking may be ahead of it);
// empty without a display or a window manager.
QVector<ManagedWindow> managedStacking();

// The windows the window manager keeps that belong to `owner` (their
// transient-for), in the order of its list, bottom first. Cheaper than
// managedStacking(): one look at each window.
QVector<quint64> managedWindowsOf(quint64 owner);

// Puts the top-level window that holds `window` directly below the one that
// holds `sibling`. True when the server took it.
bool stackBelow(quint64 window, quint64 sibling);
// The same, directly above it.
bool stackAbove(quint64 window, quint64 sibling);

// Asks the window manager (as a pager would, which it always obeys) to put
// the managed window on top of the others, or directly above or below
// `sibling` (another managed window) when one is named. True when sent.
bool restackManaged(quint64 window, quint64 sibling = 0, bool above = true);

// Asks the window manager (as a pager would) to give the keys to the managed
// window, of any program. True when sent.
bool activateManaged(quint64 window);

// Asks the window manager to put another program's managed window on top of
// the others, as that program asks when it raises the window itself (a
// manager may take no restack message from a pager for it). True when sent.
bool raiseOthersWindow(quint64 window);

// Asks the window manager with a configure request (as the desktop's
// conventions ask of a client restacking against a window of another
// parent) to put the managed window directly above or below `sibling`.
// For a manager that takes no restack message from a pager. True when sent.
bool askStacking(quint64 window, quint64 sibling, bool above);

// Whether an event of the toolkit's own connection to the X server (an xcb
// event as a native event filter gets it) tells that the window manager
// restacked its windows: the root window's list of them in stacking order
// changed. False for any other event and without a display.
bool isStackingChange(const void* xcbEvent);

// The window a configure event (an xcb_generic_event_t) tells of, else 0.
quint64 configuredWindow(const void* xcbEvent);

// Asks the window manager to keep the managed window out of the layer of
// windows that stay on top. True when sent.
bool dropStayOnTop(quint64 window);

// Notes on the window (of any program) that it belongs to `owner` (0: to no
// window): a window manager keeps it above its owner, raises it with it and
// leaves it beneath the windows opened over the owner later. Read when the
// window is mapped and whenever it changes. True when the server took it.
bool setOwnerWindow(quint64 window, quint64 owner);

// Keeps the window out of task bars and pagers: noted on the window before it
// is mapped. True when the server took it.
bool skipTaskbarBeforeMap(quint64 window);

// Gives a window of a visual other than the screen's own (a translucent
// window's, with an alpha channel) a colormap of its own instead of the one
// the toolkit shares among all its windows of that visual. The X server
// shows such a window where it lies wholly over another window of the same
// colormap and visual as that one: mapped, on top and drawn into its own
// pixels, it stays off the screen (measured on Xvfb, with and without a
// compositing manager; a window of another program, or of its own colormap,
// shows). The colormap, 0 when none was given (no display, the screen's own
// visual, a window the server does not know); freeColormap gives it back
// once the window has gone.
quint64 giveOwnColormap(quint64 window);
void freeColormap(quint64 colormap);

} // namespace peltra::os
