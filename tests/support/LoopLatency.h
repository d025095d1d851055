// How promptly the event loop of the thread that makes it answers: a timer
// asks to be called every intervalMs, and the longest pause between two of
// its calls (or since the last one) is the loop's worst stall so far; less
// the interval, it is how late the loop was at worst.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace peltra::test {

class LoopLatency : public QObject
{
public:
    explicit LoopLatency(int intervalMs = 5)
        : m_interval(intervalMs)
    {
        m_clock.start();
        m_ticker.setTimerType(Qt::PreciseTimer);
        connect(&m_ticker, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.elapsed();
            m_longest = qMax(m_longest, now - m_last);
            m_last = now;
        });
        m_ticker.start(intervalMs);
    }

    qint64 longestPauseMs() const { return qMax(m_longest, m_clock.elapsed() - m_last); }
    qint64 longestLateMs() const { return qMax<qint64>(0, longestPauseMs() - m_interval); }
    qint64 elapsed() const { return m_clock.elapsed(); }

private:
    QElapsedTimer m_clock;
    QTimer m_ticker;
    int m_interval;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

} // namespace peltra::test
