// How the client's windows behave on the desktop: where a window opens, how
// the windows stack, whether one stays on top of other programs and what
// hiding a minimised window does. One keeper watches every window of the
// application and applies the rules below; a window only says what it is
// (markMainWindow, arrivesByItself) and never stacks itself.
//
// The rules, one row per kind of window, lowest first:
//
//   kind        | which windows                          | stacking                          | placed
//   ------------+----------------------------------------+-----------------------------------+----------
//   main        | the home and the live window           | raised when shown; what the host  | inside the
//               | (markMainWindow)                       | opened goes up again after it     | work area
//   effect      | animations, effect layers, banners:    | over the window they float over,  | left alone
//               | no focus, no input, or floating tools  | under everything below; one that  |
//               |                                        | lets every input through directly |
//               |                                        | above it (its owner's window, the |
//               |                                        | one it is transient for, or the   |
//               |                                        | main window under it)             |
//   arrival     | results, tasks and pages that come by  | raised when shown, but beneath    | inside the
//               | themselves (arrivesByItself), modal    | every host window it would cover  | work area
//               | over their window or not               | (not one it blocks, being modal); |
//               |                                        | always over the main window it    |
//               |                                        | comes over; never takes the keys  |
//               |                                        | from a host window over it        |
//   host        | any other window of its own: a dialog  | raised when shown; stays above    | inside the
//               | or window the host opened              | what arrives after it, unless the | work area
//               |                                        | host put it behind a main window  |
//   waiting box | a message box or another modal window  | above every window of the client, | inside the
//               |                                        | the newest on top; has the keys   | work area
//
// A window the host opens from a main window, without an owner of its own,
// belongs to that main window: it is noted on the desktop as the main
// window's own (to the toolkit it stays a window of its own, which a window
// modal to the main window does not block), so that the window manager keeps
// it above the main window (a click on the main window leaves it in front),
// unless the host can minimise it by itself (minimisedByItself: a window
// manager would take the owner along when it minimises an owned window).
// Where it is not noted so (xfwm4, see below), it goes back above the main
// window once the window manager has raised that at the host's click, and
// above what it raised with it that came by itself (a page's browser window
// the main window owns, as the room's gift list).
// When the client brings the main window to the front (bringToFront), the
// windows that belong to it come up again above it, and so does what came by
// itself over it. A window the host put behind a main window stays there
// when something arrives over that main window: it is neither raised nor a
// place to put what arrived beneath (what arrived would stay out of sight
// with it).
// A window manager raises a main window with a window of its own that comes
// up (shown, or raised by the client): xfwm4 with any of them, openbox with a
// modal one. The windows of the host's that lay over the main window then go
// back above it, in the order they had: above what came by itself (which
// gives back the keys it took from one of them), beneath a window the host
// opened there. Not once the host has turned to the main window.
// One opened from a tool window (the home window), where the window manager
// keeps that above every other window of the client however they are raised
// (xfwm4), is mapped as its dialog even when the host can minimise it: it
// would otherwise stay beneath it. So is a waiting box of no owner, there, as
// a dialog of the window the host is in.
// That window manager also gives the keys to a window its program raises to
// the top: a host window with an owner (the live window's chat input) is not
// raised over what arrives; that goes beneath it, right above the owner. Nor
// is any other window raised for the sake of what arrives, nor what arrives:
// a raise there takes the keys, and that window manager takes no restack
// message from a pager. What arrives is put beneath the host's windows, or
// over the main window it comes over, by requests that name a sibling.
//
// For every kind:
// - Nothing of the client stays on top of other programs' windows: boxes,
//   arrivals and the host's windows are stacked by this keeper among the
//   client's own windows, never given the on-top hint, and a window that asks
//   for it (a floating tool, a panel) is taken out of the on-top layer by the
//   window manager once mapped. (The toolkit would make a new native window
//   if the hint of a window about to be shown changed.) A window that lets
//   every input through, which the window manager leaves alone and the
//   server maps on top of all, is mapped beneath every window and put
//   directly above the window it floats over before it draws.
// - Effects have no button in the task bar: it is noted on the window before
//   the desktop maps it. One of no owner that the window manager stacks (the
//   official broadcast strip) is mapped as a tool window of the main window
//   it floats over, beneath that window's boxes.
// - What came by itself and is raised again by the client (a strip with a
//   new message) goes back beneath the boxes and the host's windows.
// - What comes by itself (but an effect) is not seen until it is in its
//   place: mapped at no opacity, which the compositing manager draws as
//   nothing, it gets its own opacity back once the server's stacking has it
//   where it belongs (or at the latest a moment after its show). One that
//   the toolkit maps as a dialog of its owner is mapped as a window of no
//   owner on the desktop (a window manager raises the owner with a dialog it
//   maps, over the host's dialog or another program), and noted as its
//   owner's once in its place, or, while the host works in another program
//   there, once the host is back. To the toolkit it keeps its owner, which a
//   modal one blocks. The toolkit asks the keys for a modal window as it is
//   mapped: one that came while another program had them gives them back to
//   that program's window.
// - What comes by itself while the host works in another program there (a
//   window of that program's stacked above the main window it comes over and
//   overlapping it, whether that program took the keys or not, as a clock
//   the host clicked does not) lies beneath that program's windows, over the
//   main window; once the host is back in the client (a click or a key
//   there, or the keys back from that program), it comes up over the main
//   window, beneath the host's windows. So too while the host works in a
//   window of a program the client started, which has the keys (the page of
//   the gift panel the host opened; the room's gift list, which takes none,
//   counts as the client's): what comes lies beneath it.
// - Every shown window is drawn: once the desktop has mapped it, the window
//   draws itself whole again, and once more when the compositor has taken it.
// - A window with an owner that is hidden while minimised with its owner
//   comes back as a normal window (a window manager that minimises a
//   window's whole family would otherwise take its owner along).
// - Menus, tool tips, splash screens and the desktop are left alone (a tool
//   tip that lets every input through is an effect).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace peltra {

enum class WindowKind {
    Unmanaged, // menus, tips, splash screens, the desktop
    Main,
    Effect,
    Arrival,
    Host,
    WaitingBox,
};

// One row of the table above.
struct WindowRule
{
    WindowKind kind;
    // Its place among the layers (bottom 0); unmanaged windows have none.
    int layer;
    // Moved inside the work area of its screen when the client shows it.
    bool placedInsideWorkArea;
    // Raised once on screen (a window manager that keeps a window which comes
    // by itself from taking the focus maps it beneath the others).
    bool raisedWhenShown;
    // Kept above what arrives by itself, and above effect windows that the
    // window manager does not stack.
    bool aboveArrivals;
};

const WindowRule& ruleFor(WindowKind kind);
WindowKind kindOf(const QWidget* window);

// Watches every window of the application (once; later calls do nothing).
void installWindowPolicy();

// Whether every window shown so far has been placed and stacked: none still
// waits for the window manager to put it on the screen, nor for the client's
// next look at the stacking.
bool windowsSettled();

// The home or the live window: what the host opened stays above it.
void markMainWindow(QWidget* window);

// Shows a main window and brings it to the front as the client does by
// itself (not the host's click): what came by itself over it and the windows
// that belong to it come up again above it, and every box that waits for the
// host above them.
void bringToFront(QWidget* mainWindow);

// A window with a minimise button of its own, which the host minimises apart
// from the window it was opened from: it stays a window of its own instead of
// being mapped as that window's dialog. Before the window is first shown.
void minimisedByItself(QWidget* window);

// A popup that comes up by itself for the host to read or answer (a task, a
// result, a page modal over its window): above the effect windows, beneath
// the windows the host opened. It does not take the keyboard. Before the
// popup is shown. With byItself false, a popup the host opens as well (at a
// click) is the host's again for its next show.
void arrivesByItself(QWidget* popup, bool byItself = true);

// A window of another program came up by itself over this area of the screen,
// above one of the client's windows (a page's browser window shown over the
// live window): the windows the host has open there over that window (and any
// box that waits for the host) go above it again, in the order they had.
void cameUpByItself(const QRect& area, QWidget* over);

// Placement. A window the client shows without having given it a place
// opens centred, before the desktop maps it (a window manager would put it
// in a corner of its own choosing): a main window in the work area (beside
// the other main window when it would cover that and fits beside it), any
// other on the window it belongs to (its parent's, else the main window the
// host is in), as openingArea says. One with a place is kept inside the work area.
// The screen a window at this place opens on: the one under its centre, else
// the one that holds most of it, else the primary screen.
QScreen* screenOfPlace(const QRect& place);
// The top-left corner (of the frame) that keeps a frame of that size inside
// the area, as near to the wanted corner as it can; a window larger than the
// area keeps its top left corner in it.
QPoint insideArea(const QPoint& wanted, const QSize& frame, const QRect& area);
// Moves a top-level window, frame included, inside the work area of the
// screen it opens on. (Before its first show its own size stands for the
// frame.)
void keepInsideScreen(QWidget* window);
// Where the window's top-left corner goes to centre it on the area (in
// global coordinates), kept inside the work area of the screen it opens on.
// The one centring rule of the client: every caller uses it.
QPoint centredPlace(const QWidget* window, const QRect& area);
// Moves the window there.
void centreOn(QWidget* window, const QRect& area);
// The area a window opened for that window centres on: the window as it is
// on the screen now; when it is not on the screen (hidden, minimised, never
// shown yet), the main window the host is in or was last in; when none is,
// the work area of the primary screen.
QRect openingArea(const QWidget* over);

} // namespace peltra
