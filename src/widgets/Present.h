// A window the host asked for (a dialog, a box, a page window, a main window
// brought back) is put before the host the one way there is: present(). It
// goes through the toolkit as any program's window does when it opens: shown
// (back from the task bar when minimised), raised and given the keys; the
// window manager decides where it lies among the other programs.
//
// Never for what arrives by itself (see Arrival.h): that reaches the screen
// through arrive() and never takes the keys from where the host is typing.
#pragma once

class QWidget;

namespace peltra {

// Shows window (restoring it when minimised, keeping it maximised when it
// was), raises it and asks for the keys. A null window is ignored.
void present(QWidget* window);

} // namespace peltra
