// What the PK windows share: centring on the main screen rectangle the
// configuration keeps.
#pragma once

class QWidget;

namespace pkwindow {

// Moves the window to the centre of the configuration's PC rectangle
// (integer halves, truncated toward zero).
void centreOnScreen(QWidget* window);

} // namespace pkwindow
