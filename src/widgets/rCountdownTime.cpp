/*
 * Works out the time left from an elapsed-time clock at each tick, not by counting ticks, so a
 * late tick causes no drift.
 */
#include "widgets/rCountdownTime.h"

#include <limits>

rCountdownTime::rCountdownTime(QObject* parent)
    : QObject(parent)
{
    connect(&m_timer, &peltra::SecondTick::tick, this, &rCountdownTime::sltTimeout);
}

rCountdownTime::~rCountdownTime() = default;

void rCountdownTime::start(qint64 msec)
{
    m_durationMs = msec;
    m_clock.start();
    m_timer.start();
}

void rCountdownTime::stop()
{
    m_timer.stop();
}

bool rCountdownTime::isActive() const
{
    return m_timer.isActive();
}

void rCountdownTime::sltTimeout()
{
    const qint64 left = m_durationMs - m_clock.elapsed();
    // Exactly 0 ms left still counts as running; the finish then comes on a later tick.
    if (left < 0) {
        m_timer.stop();
        emit sigLeftTime(0);
        emit sigLeftTimeSec(0);
        emit sigFinished();
        return;
    }
    emit sigLeftTime(int(qMin<qint64>(left, std::numeric_limits<int>::max())));
    // Rounds to the nearest second: 1500 ms gives 2, 1499 ms gives 1.
    emit sigLeftTimeSec(int((left + 500) / 1000));
}
