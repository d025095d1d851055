// The client's tip box and its one way to end its own process outside the
// normal return from the event loop.
#pragma once

#include <QString>

// The modal message box titled "提示" with the text; returns when it is closed.
void showTipBox(const QString& text);

// Logs the text at info level, then shows it as showTipBox does.
void logAndShowTipBox(const QString& text);

// Shuts the utility library down and ends the process at once with the status.
[[noreturn]] void exitApplication(int status);
