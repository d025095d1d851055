// The client's tip box and its one way to end its own process outside the
// normal return from the event loop, with the steps every end of the program
// takes.
#pragma once

#include <QString>

#include <functional>

// The modal message box titled "提示" with the text; returns when it is closed.
void showTipBox(const QString& text);

// Logs the text at info level, then shows it as showTipBox does.
void logAndShowTipBox(const QString& text);

// Ends the process with the status, in order: every local server stops, the
// application's about-to-quit signal goes out (the windows and their web
// pages are released on it, the RTC engine's thread ends on it), the
// program's exit steps run, the global thread pool's jobs end, the utility
// library shuts down, and the process exits. It does not return.
[[noreturn]] void exitApplication(int status);

// A step the program takes once when it ends, whether its event loop returns
// or exitApplication ends it from inside: main registers what it does after
// the event loop (releasing the shared windows, the network, the live).
// Steps run in the order registered.
void addExitStep(std::function<void()> step);

// Runs the registered exit steps, once: a later call does nothing.
void runExitSteps();

// Whether the program is ending on its own: an exit was asked for (the
// crash handler then starts no new instance).
bool exitRequested();
