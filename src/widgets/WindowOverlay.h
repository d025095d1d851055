// The overlay of a top-level window: what arrives by itself over the window
// (animations, effect layers, results, cards, banners, toasts) is drawn inside
// it, in child widgets that lie above everything else the window holds.
//
// A window has up to two overlay layers, both plain children that fill it and
// follow its resizes, with no background of their own; the toolkit composes
// what their children draw over the window's content, so no compositing
// manager is needed, and they show, hide, move and minimise with the window.
// - Effects: what is only looked at. The layer and everything in it let every
//   click through to the window's content beneath.
// - Popups: what takes clicks (a result with its close button). The layer
//   takes clicks only inside its shown children (its mask is their union) and
//   lets them through everywhere else.
// The popups lie above the effects; both are raised again whenever the window
// gets another child or one of its children is raised.
//
// A native child window inside the window (a container of another program's
// window, an embedded page view) is drawn by the window system above every
// widget of its parent, overlays included: what lies over one is hidden there.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace peltra {

enum class OverlayKind {
    Effects, // passes every click through
    Popups, // takes clicks where a child of it shows
};

// The layer of that kind of the window that holds the widget (made on first
// use). Null for a null widget.
QWidget* overlayLayer(QWidget* window, OverlayKind kind);

// Makes the widget a plain child (Qt::Widget) of the overlay of the window
// that holds `window`: into the effects layer when it lets mouse events
// through (WA_TransparentForMouseEvents), else into the popups layer. It
// keeps its object name, size, style sheet and attributes; a window of its
// own keeps its place on the screen, now in the window's coordinates, and a
// shown one stays shown.
void putInOverlay(QWidget* widget, QWidget* window);
// The same, into the layer of that kind.
void putInOverlay(QWidget* widget, QWidget* window, OverlayKind kind);

// Makes a widget of an overlay a window of its own again, with the window
// flags it had before it was put there (else a frameless tool window), where
// it stood on the screen, shown if it was. For what no window of ours can
// hold (a toast larger than its window, an arrival that does not fit).
void takeOutOfOverlay(QWidget* widget);

// The top-level window whose overlay holds the widget, else null.
QWidget* overlayWindowOf(const QWidget* widget);

// Places a widget of an overlay, in its window's coordinates: centred on the
// area (the whole window for a null area; for a result, the window's results
// area, see Arrival.h), kept inside the window where it fits (a larger one
// keeps its top left corner in it).
void centreInWindow(QWidget* widget, const QRect& area = QRect());
void placeInWindow(QWidget* widget, const QPoint& topLeft);

// Marks a popup of an overlay as an arrival (a result, a passing popup):
// it lies above the layer's other children (the room's own overlays, the
// gift list card, banners, entry bars) whenever one of them is raised or
// added; among themselves the arrivals keep their order (the one shown last
// on top).
void liesAboveTheRoom(QWidget* popup);

// A popup of an overlay that ends when the host turns away from it keeps the
// activation it had as a window of its own, which shows without taking the
// keys: the host's press on it makes it active; a press elsewhere in its
// window, or the window's deactivation, then reaches it as a window
// deactivation. Until it is pressed (and once deactivated) the window's
// deactivation, which reaches every widget in the window, does not reach it.
void activatedOfItsOwn(QWidget* popup);

} // namespace peltra
