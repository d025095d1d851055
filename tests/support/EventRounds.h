// Waits for the work an action left on the event loop, instead of a fixed
// sleep: after runPosted() returns true, every queued signal, zero-time timer
// and promise continuation posted before the call has run, and so has what
// they posted in turn, up to the given number of rounds. A check that
// something did not happen (a window still hidden, a text unchanged) follows
// it; a check that nothing was sent follows a round trip to the server
// (syncWithServer in PromiseProbe.h), which the server answers in order.
#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace peltra::test {

[[nodiscard]] inline bool runPosted(int rounds = 5)
{
    for (int round = 0; round < rounds; ++round) {
        const auto ran = std::make_shared<bool>(false);
        QTimer::singleShot(0, QCoreApplication::instance(), [ran] { *ran = true; });
        if (!QTest::qWaitFor([ran] { return *ran; }, 5000)) {
            return false;
        }
    }
    return true;
}

// Lets ms pass on the event loop's own clock: returns once a timer started
// now with that interval has fired, and with it every timer that was due
// before it (timers fire in the order they fall due), then runs what they
// posted. For checking that a timer of the code under test, started before
// and due earlier, has had its turn.
[[nodiscard]] inline bool passTimers(int ms)
{
    const auto fired = std::make_shared<bool>(false);
    QTimer::singleShot(ms, Qt::PreciseTimer, QCoreApplication::instance(), [fired] { *fired = true; });
    return QTest::qWaitFor([fired] { return *fired; }, ms + 30000) && runPosted();
}

} // namespace peltra::test
