// Boxes that wait for the user stay above the client's animation, banner and
// effect windows. Those windows come up by themselves over the live window
// (a gift's animation, an entering car, a certificate, a banner) and some of
// them are kept out of the window manager's hands so that clicks pass
// through them; the window manager then cannot keep them under anything, and
// a message box shown before or after them could end up beneath them.
//
// Whenever a box (a message box or any modal window, or a popup marked with
// keepAboveEffects) or such an effect window is shown while a box is up, the
// boxes are raised in the order they came up, the newest on top, and effect
// windows that the window manager does not stack are put directly below the
// lowest box.
//
// Any other window the client shows is raised once it is on screen (a window
// manager that keeps new windows from taking the focus would leave a popup
// that comes by itself beneath the live window), then the windows it owns
// above it, and the boxes above them.
#pragma once

class QWidget;

namespace peltra {

// Watches every window of the application (once; later calls do nothing).
void keepBoxesAboveEffects();

// A popup that comes up by itself over the live window for the host to read
// or answer (a task, a result) is kept above the effect windows as a box is,
// on top, without taking the keyboard. Before the popup is first shown.
void keepAboveEffects(QWidget* popup);

// What the watcher takes a window for.
bool isWaitingBox(const QWidget* window);
bool isPopupAboveEffects(const QWidget* window);
bool isEffectWindow(const QWidget* window);
// A window of its own that is neither a box nor an effect window, a menu, a
// tip or a splash.
bool isOrdinaryWindow(const QWidget* window);

} // namespace peltra
