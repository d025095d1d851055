// Milliseconds on a clock that only goes forward, for intervals (not the time
// of day): the same clock in every caller of the process.
#pragma once

#include <QElapsedTimer>

namespace peltra {

// Milliseconds since the first call.
inline qint64 monotonicMs()
{
    static QElapsedTimer timer;
    static const bool started = (timer.start(), true);
    Q_UNUSED(started)
    return timer.elapsed();
}

} // namespace peltra
