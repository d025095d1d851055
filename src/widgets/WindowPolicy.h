// How the client's windows live on the desktop. The client keeps to the rules
// every Linux desktop already keeps, so that any window manager, with or
// without a compositing manager, draws and stacks them right:
//
// - The home and the live window are main windows: normal windows of their
//   own (markMainWindow).
// - What the host opens (dialogs, boxes, settings, cards, chats, payment,
//   page windows) is owned by the window it belongs to: its native window
//   names that owner as its transient parent, so the window manager keeps it
//   above the owner and below whatever program the host turns to, and
//   minimises it with the owner. The owner is the widget's parent's window,
//   the one named with setOwnerWindow, else the main window the host is in
//   (or was last in): never a dialog or an arrival. A window the host minimises by itself
//   (minimisedByItself) is a window of its own.
// - What arrives by itself is drawn inside the main window the host is in
//   (see Arrival.h). One that no window of ours can hold is a top-level
//   window owned by that main window, shown without taking the keys.
// - Top-level windows are opaque. One that draws only part of its rectangle
//   (rounded corners, a clear margin) carries a mask of what it draws
//   (shapeToWhatItDraws), so it shows whole, without black corners, on a
//   desktop with or without compositing.
// - A window the client shows without a place of its own opens centred on its
//   owner (a main window in the work area); every window is kept inside the
//   work area of its screen.
//
// The client sends no stacking or activation requests of its own: what the
// toolkit does (show, raise, activateWindow) is all.
#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QVector>

class QColor;
class QImage;
class QScreen;
class QWidget;

namespace peltra {

enum class WindowKind {
    Unmanaged, // menus, tips, splash screens, the desktop, child widgets
    Main, // the home and the live window
    Effect, // a top-level window that takes no input and no focus
    Arrival, // comes by itself (arrivesByItself)
    Host, // a window the host opened
    WaitingBox, // a message box or another modal window
};

WindowKind kindOf(const QWidget* window);

// Watches every window of the application (once; later calls do nothing):
// gives each its owner and its place as it is shown.
void installWindowPolicy();

// The home or the live window.
void markMainWindow(QWidget* window);

// A window with a minimise button of its own, which the host minimises apart
// from the window it was opened from: it is a window of its own, not owned.
// Before the window is first shown.
void minimisedByItself(QWidget* window);

// A window of its own that came by itself (what arrive() cannot lay inside a
// window of ours, see Arrival.h): a tool window of its owner, shown without
// taking the keys.
void arrivesByItself(QWidget* popup);

// The window a parentless window belongs to (its native window's transient
// parent). Null: the main window the host is in, as for any other.
void setOwnerWindow(QWidget* window, QWidget* owner);
// The owner a top-level window gets when it is shown: null for main windows,
// unmanaged ones and those minimised by themselves.
QWidget* ownerWindowOf(const QWidget* window);

// Makes a top-level window opaque with a mask of what it draws: the window no
// longer has a translucent background (call it instead of setting
// Qt::WA_TranslucentBackground, before the window is first shown; a widget
// inside another window keeps drawing over it as any child does), and each
// time it is shown or resized its native window is shaped to the part of it
// where its widgets draw (alpha at least half); a part shown or hidden later
// renews the shape where it reaches the shape's edge. The widget itself
// keeps no mask (QWidget::mask() stays empty; shapeOf gives the shape), so it
// paints its whole rectangle: what it does not draw is filled with the
// colour most of its outline has (shapeFillOf), and a desktop that ignores
// the shape shows it square, never black. Calling it again renews the shape.
void shapeToWhatItDraws(QWidget* window);
// The colour a shaped window fills what it does not draw with (invalid
// before it was first shaped).
QColor shapeFillOf(const QWidget* window);
// Whether a window paints its whole rectangle opaque: it has no translucent
// background, or it is shaped and not shown yet (its native window is then
// made with an alpha channel, see shapeToWhatItDraws).
bool paintsOpaque(const QWidget* window);
// The shape a widget shows in: a top-level window's native shape (as
// shapeToWhatItDraws or QWidget::setMask gave it), a part's own mask; empty
// for one shown whole.
QRegion shapeOf(const QWidget* widget);
// Leaves an area of a shaped window out of its mask, in the window's
// coordinates (a frame drawn around another window leaves that window's area
// free); an empty area leaves nothing out. Renews the mask.
void leaveOutOfShape(QWidget* window, const QRect& area);
// The region a window draws on, as shapeToWhatItDraws masks it.
QRegion drawnRegion(QWidget* window);
// The region of an image whose alpha is at least half, in image pixels.
QRegion opaqueRegion(const QImage& image);
// A cheap signature of that region's outline: the first and the last column
// drawn in each row (-1, -1 for a row with nothing drawn), two a row. It
// changes when the outline does (not for holes inside it).
QVector<int> opaqueOutline(const QImage& image);

// Placement. The screen a window at this place opens on: the one under its
// centre, else the one that holds most of it, else the primary screen.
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
// Centres the window on the main screen's rectangle the configuration keeps
// (its PC rectangle), as the live window's own windows open.
void centreOnMainScreen(QWidget* window);
// The area a window opened for that window centres on: the window as it is
// on the screen now; when it is not on the screen (hidden, minimised, never
// shown yet), the main window the host is in or was last in; when none is,
// the work area of the primary screen.
QRect openingArea(const QWidget* over);

} // namespace peltra
