/*
 * Reads the time through a replaceable function and formats what is left of a countdown.
 */
#include "room/prank/PrankClock.h"

#include "live/manager/RLiveMgr.h"

namespace prankclock {

namespace {

qint64 serverNowMs()
{
    return RLiveMgr::getInstance()->getServerTimeMs();
}

} // namespace

std::function<qint64()>& source()
{
    static std::function<qint64()> clock = serverNowMs;
    return clock;
}

void useServerTime()
{
    source() = serverNowMs;
}

qint64 nowMs()
{
    return source()();
}

QString countdownText(qint64 remainingMs)
{
    if (remainingMs < 0 || remainingMs >= 24LL * 3600 * 1000) {
        return QString();
    }
    // 3725000 ms are 3725 s: 62 minutes modulo 60 give 2, and 5 seconds remain, so the text is
    // "02:05".
    const qint64 seconds = remainingMs / 1000;
    return QStringLiteral("%1:%2")
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace prankclock
