// What arrives by itself (results, cards, pages and notices the room's life or
// the server brings, the room's own overlays, its effects) reaches the screen
// the one way there is: arrive(). It is drawn inside the main window the host
// is in: the live window while it is shown (on air, minimised or not), else
// the home window. There it is a plain child of the window's overlay (see
// WindowOverlay.h): it moves, minimises and hides with the window, never has a
// window of its own and is never owned by a dialog, the chat input or another
// arrival.
//
// - A result waits for its own close button. The results of a window lie in
//   one area of it (the live window's middle column: clear of the chat
//   column and its input, the title row and the bottom bar; the whole of a
//   window without such an area), one at a time: the one shown last lies on
//   top, the ones before it wait hidden beneath it, and when it goes (hidden,
//   closed or deleted by its own code) the one before it shows again. A
//   waiting result costs nothing: hidden, it paints nothing, and a page among
//   them puts its page away until it shows again.
// - A passing arrival goes by itself (its own timer, a press elsewhere) and
//   lies where its caller places it.
// - Results and passing arrivals lie above the room's own overlays (the gift
//   list card, banners, entry bars), which lie above the window's content.
// - An effect is only looked at: every click passes through it.
//
// The one exception is an arrival larger than the window it would lie in
// (the notice after sign-in over the home window): a window of its own,
// owned by that main window, placed beside it inside the screen, shown
// without the keys and moved by the window manager when the host drags it.
// While a window the host opened lies where it would show, it waits hidden,
// and shows once that window is gone or moved away.
#pragma once

#include <QList>
#include <QRect>

#include <optional>

class QWidget;

namespace peltra {

enum class ArrivalKind {
    Result, // waits for its own close button: the results area, one at a time
    Passing, // goes by itself: where its caller places it
    RoomOverlay, // one of the room's own overlays that take clicks
    Effect, // only looked at
};

// The live window: arrivals lie in it while it is shown. It is a main window
// (markMainWindow) too.
void markLiveWindow(QWidget* window);
// Where the results of that window lie: the area of one of its widgets, as
// it is when a result shows. Without one, the whole window.
void setResultsArea(QWidget* window, QWidget* area);
// That area in the window's coordinates.
QRect resultsArea(const QWidget* window);

// The main window arrivals go to now: the live window when it is shown, else
// the shown main window the host is in (or the first shown one); null when
// no main window is shown.
QWidget* arrivalWindow();

// Brings the popup to the screen as that kind of arrival (see above) and
// returns the main window it lies in or belongs to. The window is the one
// arrivalWindow() names; a part of a room made with its window (its
// overlays and effects, made while the window is still hidden) names that
// window, which holds it wherever the host is. Without a main window shown
// the popup goes to the main window its parent lies in, else the live window;
// without any it stays a window of its own, shown without the keys.
// The popup keeps its object name, size, style sheet, attributes and whether
// it is shown; a result or a page shows as it always does (by its own code)
// and then lies on top of the results. Called again (the popup comes again,
// maybe while the host is in another window), it goes where arrivals go now.
QWidget* arrive(QWidget* popup, ArrivalKind kind = ArrivalKind::Result, QWidget* window = nullptr);

// Whether the popup is a result of a window's results (arrived and shown).
bool isResult(const QWidget* popup);
// The kind the popup last arrived as; none for one that never arrived.
std::optional<ArrivalKind> arrivalKindOf(const QWidget* popup);
// Whether it waits, hidden, beneath a result shown after it.
bool waitsBeneath(const QWidget* popup);
// The results of the window, the one on top last (the waiting ones before it).
QList<QWidget*> resultsOf(const QWidget* window);
// Places a result of a window where its results lie: centred on the area,
// kept inside it where it fits (a larger one inside the window).
void placeResult(QWidget* popup);

} // namespace peltra
