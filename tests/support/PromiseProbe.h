// Waits for a promise and tells how it settled, by the type of its rejection.
//
//   const auto outcome = peltra::test::settle(manager->requestUserDetail("1", true, 0));
//   QVERIFY(outcome.rejected);
//   QCOMPARE(outcome.error.getCode(), 2000);
#pragma once

#include "rnetwork/RRServerComm.h"
#include "rutility/RRPromiseError.h"

#include <QString>
#include <QtPromise>
#include <QtTest>

#include <type_traits>

namespace peltra::test {

template <typename T> struct Outcome
{
    bool fulfilled = false;
    bool rejected = false;
    bool settled() const { return fulfilled || rejected; }
    std::conditional_t<std::is_void_v<T>, bool, T> value {};
    bool hasError = false; // rejected with an RRPromiseError
    RRPromiseError error;
    bool hasText = false; // rejected with a QString
    QString text;
};

template <typename T> Outcome<T> settle(const QtPromise::QPromise<T>& promise, int timeoutMs = 5000)
{
    auto outcome = std::make_shared<Outcome<T>>();
    if constexpr (std::is_void_v<T>) {
        promise.then([outcome]() { outcome->fulfilled = true; });
    } else {
        promise.then([outcome](const T& value) {
            outcome->fulfilled = true;
            outcome->value = value;
        });
    }
    promise
        .fail([outcome](const RRPromiseError& error) {
            outcome->rejected = true;
            outcome->hasError = true;
            outcome->error = error;
        })
        .fail([outcome](const QString& text) {
            outcome->rejected = true;
            outcome->hasText = true;
            outcome->text = text;
        })
        .fail([outcome]() { outcome->rejected = true; });
    (void)QTest::qWaitFor([outcome] { return outcome->settled(); }, timeoutMs);
    return *outcome;
}

// Lets queued continuations run, then makes a round trip to the server: every
// request sent before has arrived there once this returns true.
inline bool syncWithServer()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    RProtoBufMessage message;
    message.make(QStringLiteral("ServiceTest.proto"), QStringLiteral("ServiceTest.sync"));
    return settle(
        RRServerComm::getInstance()->requestRRServer(QStringLiteral("ServiceTest.sync"), message, false, false))
        .fulfilled;
}

// Waits until every request the client sent has its reply (delayed ones
// included), then lets the continuations queued by them run.
inline bool waitForReplies(int timeoutMs = 10000)
{
    if (!QTest::qWaitFor([] { return RRServerComm::getInstance()->pendingRequestCount() == 0; }, timeoutMs)) {
        return false;
    }
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    return true;
}

} // namespace peltra::test
