// Waits that last longer in a slower build. The sanitizer build runs the
// client several times slower, and its tests get PELTRA_TEST_TIME_FACTOR in
// their environment (see cmake/PeltraToolchain.cmake). A test that walks the
// real windows waits with Qt's own QTRY_*_WITH_TIMEOUT(expr, scaledMs(ms)) or
// with dayWait(): each time-out is multiplied by the factor, which is 1
// everywhere else.
#pragma once

#include <QtTest>

namespace peltra::test {

inline int timeFactor()
{
    static const int factor = qBound(1, qEnvironmentVariableIntValue("PELTRA_TEST_TIME_FACTOR"), 20);
    return factor;
}

inline int scaledMs(int ms)
{
    return ms * timeFactor();
}

template <typename Predicate> [[nodiscard]] bool dayWait(Predicate predicate, int ms = 5000)
{
    return QTest::qWaitFor(predicate, scaledMs(ms));
}

} // namespace peltra::test
