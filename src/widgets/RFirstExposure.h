// Work that waits until a window is on screen: start-up steps and checks that
// the first paint must not wait for.
#pragma once

#include <functional>

class QWidget;

namespace RFirstExposure {

// How long a task waits for an exposure that does not come (a window shown
// minimised, or never shown).
constexpr int kWaitMs = 1000;

// Runs task once, on the event loop, after the widget's window was first
// exposed and painted; queued at once when it already is or has no window;
// also when the window goes away first, or after waitMs without exposure.
// A task that uses the widget checks that it still exists.
void whenExposed(QWidget* widget, std::function<void()> task, int waitMs = kWaitMs);

} // namespace RFirstExposure
