// The clock the prank countdowns read: milliseconds since the epoch. Tests
// replace it to step through a countdown without waiting.
#pragma once

#include <QDateTime>

#include <functional>

namespace prankclock {

inline std::function<qint64()>& source()
{
    static std::function<qint64()> clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    return clock;
}

inline qint64 nowMs()
{
    return source()();
}

// The remaining milliseconds as "mm:ss" of a time of day (hours dropped);
// empty for a negative remainder or one of a day or more.
inline QString countdownText(qint64 remainingMs)
{
    if (remainingMs < 0 || remainingMs >= 24LL * 3600 * 1000) {
        return QString();
    }
    const qint64 seconds = remainingMs / 1000;
    return QStringLiteral("%1:%2")
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace prankclock
