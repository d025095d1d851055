// The signals a desktop, a terminal or a service manager sends to end a
// program (SIGTERM, SIGINT, SIGHUP) end the client as the tray's "退出" does,
// on the GUI thread: the history and the other files are closed, nothing is
// left to recover at the next start.
#pragma once

namespace RQuitSignals {

// Catches the signals from now on. The handler only writes the signal's
// number into a socket pair; the GUI thread reads it there and quits: signed
// in, through the home window's quit (a live still running is left first);
// otherwise, or at a second signal while that quit still waits for the
// sign-out, at once through exitApplication. False when the socket pair or a
// handler could not be set up (the signal's default then stays).
bool install();

} // namespace RQuitSignals
