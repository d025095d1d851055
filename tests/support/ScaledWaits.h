// Waits that last longer in a slower build. The sanitizer build runs the
// client several times slower, and its tests get PELTRA_TEST_TIME_FACTOR in
// their environment (see cmake/PeltraToolchain.cmake). A test that walks the
// real windows includes this header before anything else that waits, and waits
// with the QTRY_ macros or dayWait(): each time-out is multiplied by the
// factor, which is 1 everywhere else.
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

#undef QTRY_VERIFY_WITH_TIMEOUT
#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                                        \
    do {                                                                                                               \
        QTRY_IMPL((expr), peltra::test::scaledMs(timeout));                                                            \
        QVERIFY(expr);                                                                                                 \
    } while (false)

#undef QTRY_VERIFY2_WITH_TIMEOUT
#define QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, timeout)                                                    \
    do {                                                                                                               \
        QTRY_IMPL((expr), peltra::test::scaledMs(timeout));                                                            \
        QVERIFY2(expr, messageExpression);                                                                             \
    } while (false)

#undef QTRY_COMPARE_WITH_TIMEOUT
#define QTRY_COMPARE_WITH_TIMEOUT(expr, expected, timeout)                                                             \
    do {                                                                                                               \
        QTRY_IMPL(((expr) == (expected)), peltra::test::scaledMs(timeout));                                            \
        QCOMPARE((expr), expected);                                                                                    \
    } while (false)
