// The clock the prank countdowns read: the server-corrected time in
// milliseconds since the epoch (the end times come from the server). Tests
// replace the source to step through a countdown without waiting.
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace prankclock {

// The live manager's server time unless a test has set another source.
std::function<qint64()>& source();
// Puts the live manager's server time back as the source.
void useServerTime();

qint64 nowMs();

// The remaining milliseconds as "mm:ss" of a time of day (hours dropped);
// empty for a negative remainder or one of a day or more.
QString countdownText(qint64 remainingMs);

} // namespace prankclock
