/*
 * Pins down the behaviour of QtPromise that callers can rely on: which handler runs, on which
 * thread, with what result, and when the memory is let go. Small helpers build promises that
 * settle by timer on the current thread, or never, and the tests attach chains to them. The chains
 * depend on a running event loop; wait() lets it run until the promise settles. Handlers write to
 * local variables by reference, so a chain has to be waited for before its test function returns.
 */
#include "support/TestMain.h"

#include <QtPromise>

#include <QThread>
#include <functional>
#include <stdexcept>

using namespace QtPromise;

namespace {

// A plain struct that does not derive from std::exception, to show that any type can be a
// rejection reason. The code tells one error from another.
struct PlainError
{
    int code;
};

// Gives a promise that is still pending when it is returned and is fulfilled after `msec`, so
// handlers get attached before the value is there.
template <typename T> QPromise<T> later(const T& value, int msec = 5)
{
    // Both lambdas capture by copy: the timer fires after this function has returned, when the
    // `value` reference may no longer be valid.
    return QPromise<T>([=](const QPromiseResolve<T>& resolve) { QTimer::singleShot(msec, [=] { resolve(value); }); });
}

QPromise<void> laterVoid(int msec = 5)
{
    return QPromise<void>([=](const QPromiseResolve<void>& resolve) { QTimer::singleShot(msec, [=] { resolve(); }); });
}

// T cannot be deduced from the arguments, so callers name it, as in laterError<int>(PlainError { 7
// }); E follows from the error given.
template <typename T, typename E> QPromise<T> laterError(const E& error, int msec = 5)
{
    return QPromise<T>([=](const QPromiseResolve<T>&, const QPromiseReject<T>& reject) {
        QTimer::singleShot(msec, [=] { reject(error); });
    });
}

// A promise that nothing will ever settle: its resolver is dropped at once.
template <typename T> QPromise<T> never()
{
    // The resolver is a parameter that nothing copies, so it is gone as soon as the promise is
    // built.
    return QPromise<T>([](const QPromiseResolve<T>&) {});
}

using Chain = std::function<void()>;

// Attaches one continuation bound to `context` to `source`; sets `ran` when its
// handler runs.
using Bound = std::function<QPromise<int>(const QPromise<int>& source, QObject* context, bool& ran)>;

// How a chain ended: "value N", "error N" (PlainError) or "context".
QString outcomeOf(const QPromise<int>& chain)
{
    // Stays "pending" if none of the handlers below matches, for instance when the error is of
    // another type, so a wrong ending shows up in the comparison.
    QString outcome = QStringLiteral("pending");
    chain.then([&](int v) { outcome = QStringLiteral("value %1").arg(v); })
        .fail([&](const PlainError& e) { outcome = QStringLiteral("error %1").arg(e.code); })
        .fail([&](const QPromiseContextException&) { outcome = QStringLiteral("context"); })
        .wait();
    return outcome;
}

} // namespace

// QFETCH and addColumn pass values through QVariant, which needs these types registered. The macro
// has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Chain)
Q_DECLARE_METATYPE(Bound)

class TestPromise : public QObject
{
    Q_OBJECT

private slots:
    void chainsValuesAndPromises()
    {
        QString seen;
        // 2 becomes 20; the second handler returns a promise for "21", and the chain waits for
        // that promise and hands its text, not the promise, to the third. That one returns the
        // length, 2.
        auto p = later(2)
                     .then([](int v) { return v * 10; })
                     .then([](int v) { return later(QString::number(v + 1)); })
                     .then([&](const QString& s) {
                         seen = s;
                         return s.size();
                     });
        p.wait();
        QVERIFY(p.isFulfilled());
        QCOMPARE(seen, QStringLiteral("21"));

        int size = -1;
        // Attaching to a promise that is already fulfilled still delivers its value.
        p.then([&](int n) { size = n; }).wait();
        QCOMPARE(size, 2);

        // void chains and a handler that ignores the value
        bool ran = false;
        laterVoid().then([] { return 5; }).then([&] { ran = true; }).wait();
        QVERIFY(ran);
    }

    void rejectionSkipsThenToFirstMatchingFail()
    {
        // Records which handlers ran, in order, so one that should have been skipped is noticed
        // even if the final value is right.
        QStringList trail;
        // The error 7 passes both then() handlers and the fail() for std::runtime_error, whose
        // type does not match. The PlainError handler takes it and returns 7, which turns the
        // chain back into a fulfilled one, so the catch-all is skipped.
        auto p = laterError<int>(PlainError { 7 })
                     .then([&](int) {
                         trail << "then1";
                         return 1;
                     })
                     .then([&](int) {
                         trail << "then2";
                         return 2;
                     })
                     .fail([&](const std::runtime_error&) {
                         trail << "runtime";
                         return -1;
                     })
                     .fail([&](const PlainError& e) {
                         trail << "plain";
                         return e.code;
                     })
                     .fail([&]() {
                         trail << "catch-all";
                         return -2;
                     });
        int result = 0;
        // This handler runs because a value returned from fail() fulfils the promise that follows.
        p.then([&](int v) { result = v; }).wait();
        QCOMPARE(trail, QStringList { "plain" });
        QCOMPARE(result, 7);
    }

    void failCatchesByType_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain struct") << 0 << "plain";
        QTest::newRow("std::exception subclass") << 1 << "std";
        // No typed handler in the test accepts an int, so the error has to travel to the fail()
        // without a parameter.
        QTest::newRow("int goes to catch-all") << 2 << "all";
        QTest::newRow("QString") << 3 << "qstring";
        QTest::newRow("QByteArray") << 4 << "bytes";
    }
    void failCatchesByType()
    {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        // The lambda is called on the spot so that the switch can initialise `p`. Each case
        // rejects with another type, which is why its return type is spelled out.
        QPromise<void> p = [&]() -> QPromise<void> {
            switch (kind) {
            case 0:
                return laterError<void>(PlainError { 1 });
            case 1:
                // Caught as its base class below. There what() must still give "x", so the error
                // has to be kept as its real type and not cut down to std::exception.
                return laterError<void>(std::logic_error("x"));
            case 2:
                return laterError<void>(42);
            case 3:
                return laterError<void>(QStringLiteral("text"));
            default:
                return laterError<void>(QByteArray("raw"));
            }
        }();
        QString got;
        // Handlers are tried from first to last. Once one has run, the chain is fulfilled and the
        // rest are passed over, so the catch-all cannot overwrite `got`. A "?" marks the right
        // type with damaged contents.
        p.fail([&](const PlainError&) { got = "plain"; })
            .fail([&](const std::exception& e) {
                got = QStringLiteral("std") + (QString::fromLatin1(e.what()) == "x" ? "" : "?");
            })
            .fail([&](const QString& s) { got = s == "text" ? "qstring" : "?"; })
            .fail([&](const QByteArray& b) { got = b == "raw" ? "bytes" : "?"; })
            .fail([&]() { got = "all"; })
            .wait();
        QCOMPARE(got, expected);
    }

    void exceptionInContinuationRejects()
    {
        QString caught;
        // The throw inside the first handler becomes a rejection of the promise that then()
        // returned. The second handler is skipped and the exception reaches fail() with its
        // message.
        later(1)
            .then([](int) -> int { throw std::runtime_error("boom"); })
            .then([&](int) { caught = "not reached"; })
            .fail([&](const std::runtime_error& e) { caught = e.what(); })
            .wait();
        QCOMPARE(caught, QStringLiteral("boom"));
    }

    void finallyKeepsResultOnBothPaths()
    {
        int calls = 0;
        // The 99 returned here is dropped; `ok` keeps the 3 from before, as the check below shows.
        auto ok = later(3).finally([&] {
            ++calls;
            return 99;
        });
        ok.wait();
        int value = 0;
        ok.then([&](int v) { value = v; }).wait();
        QCOMPARE(value, 3);

        // With a rejected source the handler runs as well, and PlainError 4 continues past it to
        // the fail() below.
        auto bad = laterError<int>(PlainError { 4 }).finally([&] { ++calls; });
        int code = 0;
        bad.fail([&](const PlainError& e) {
               code = e.code;
               return 0;
           })
            .wait();
        QCOMPARE(code, 4);
        // One call for the fulfilled promise and one for the rejected one.
        QCOMPARE(calls, 2);

        // a throwing finally replaces the result with its error
        QString msg;
        later(1)
            .finally([] { throw std::runtime_error("in finally"); })
            .fail([&](const std::exception& e) {
                msg = e.what();
                return 0;
            })
            .wait();
        QCOMPARE(msg, QStringLiteral("in finally"));
    }

    void tapKeepsValue()
    {
        int tapped = 0, value = 0;
        // The handler sees the 8, and its returned text, of another type than the promise, is
        // ignored: the next then() still gets 8.
        later(8)
            .tap([&](int v) {
                tapped = v;
                return QStringLiteral("ignored");
            })
            .then([&](int v) { value = v; })
            .wait();
        QCOMPARE(tapped, 8);
        QCOMPARE(value, 8);
    }

    void allKeepsOrderAndRejectsOnFirstFailure()
    {
        // These settle in the order 2, 3, 1 because of their delays of 5, 15 and 30 ms. The result
        // has to follow the positions in the vector instead.
        QVector<QPromise<int>> ps { later(1, 30), later(2, 5), later(3, 15) };
        QVector<int> values;
        QtPromise::all(ps).then([&](const QVector<int>& v) { values = v; }).wait();
        QCOMPARE(values, (QVector<int> { 1, 2, 3 }));

        // Error 5 comes after 5 ms, before error 6 at 20 ms and the value at 40 ms, so it alone
        // decides the result; the later ones change nothing.
        QVector<QPromise<int>> mixed { later(1, 40), laterError<int>(PlainError { 5 }, 5),
            laterError<int>(PlainError { 6 }, 20) };
        int code = 0;
        QtPromise::all(mixed)
            .fail([&](const PlainError& e) {
                code = e.code;
                // The handler must return the type that the promise holds, here a vector, even
                // though nobody uses it.
                return QVector<int>();
            })
            .wait();
        QCOMPARE(code, 5);

        bool done = false;
        QtPromise::all(QVector<QPromise<void>> { laterVoid(5), laterVoid(10) }).then([&] { done = true; }).wait();
        QVERIFY(done);
        // With nothing to wait for, the combined promise is fulfilled rather than pending for
        // ever.
        QVERIFY(QtPromise::all(QVector<QPromise<void>> {}).wait().isFulfilled());
    }

    void continuationRunsOnAttachingThread()
    {
        QThread worker;
        worker.start();
        // Lives in the worker thread after the move, so a call invoked on it runs there.
        QObject anchor;
        anchor.moveToThread(&worker);

        QThread* ranOn = nullptr;
        // The timer belongs to the main thread, and the source is therefore settled there, not in
        // the worker. The 20 ms leave time to attach first.
        auto source = laterVoid(20);
        // A placeholder to assign to. The blocking call below replaces it before the main thread
        // goes on, so the check that follows looks at the attached promise and not at this one,
        // which is already fulfilled.
        QPromise<void> attached = QtPromise::resolve();
        // Attach from inside the worker thread.
        QMetaObject::invokeMethod(
            &anchor, [&] { attached = source.then([&] { ranOn = QThread::currentThread(); }); },
            Qt::BlockingQueuedConnection);
        // Polling keeps the main thread's event loop running, which the source's timer needs.
        QTRY_VERIFY(attached.isFulfilled());
        QCOMPARE(ranOn, &worker);
        worker.quit();
        worker.wait();
    }

    void settlesOnlyOnce()
    {
        // The resolver runs inside the constructor, so the promise is settled before the next line
        // without any wait. The first call wins: the value 2 and the error 3 have no effect.
        auto p = QPromise<int>([](const QPromiseResolve<int>& resolve, const QPromiseReject<int>& reject) {
            resolve(1);
            resolve(2);
            reject(PlainError { 3 });
        });
        QVERIFY(p.isFulfilled());
        int value = 0;
        p.then([&](int v) { value = v; }).wait();
        QCOMPARE(value, 1);

        auto q = QPromise<void>([](const QPromiseResolve<void>& resolve, const QPromiseReject<void>& reject) {
            // The same rule the other way round: a rejection is not undone by a later resolve().
            reject(PlainError { 9 });
            resolve();
        });
        QVERIFY(q.isRejected());
    }

    void thenNeverRunsSynchronously()
    {
        bool ran = false;
        // The source is already fulfilled, yet the handler must be put off until the event loop
        // runs. Code after then() can thus count on the handler not having run.
        auto p = QPromise<int>::resolve(1).then([&](int) { ran = true; });
        QVERIFY(!ran);
        bool failed = false;
        // The same holds for fail() on a promise that is already rejected.
        auto q = QPromise<int>::reject(PlainError { 1 }).fail([&](const PlainError&) {
            failed = true;
            return 0;
        });
        QVERIFY(!failed);
        // Waiting lets the postponed handlers run, which the last two checks need.
        p.wait();
        q.wait();
        QVERIFY(ran);
        QVERIFY(failed);
    }

    void timeoutRejectsPendingOnly()
    {
        bool timedOut = false;
        auto pending = QPromise<int>([](const QPromiseResolve<int>&) {});
        // After 20 ms without a result the promise that timeout() returned is rejected with
        // QPromiseTimeoutException.
        pending.timeout(20)
            .fail([&](const QPromiseTimeoutException&) {
                timedOut = true;
                return 0;
            })
            .wait();
        QVERIFY(timedOut);

        int value = 0;
        bool fired = false;
        // Settles after about 1 ms, far inside the 200 ms, so the value 5 passes through and the
        // time-out must not fire.
        later(5, 1)
            .timeout(200)
            .then([&](int v) { value = v; })
            .fail([&](const QPromiseTimeoutException&) { fired = true; })
            .wait();
        QCOMPARE(value, 5);
        QVERIFY(!fired);
    }

    void resolverExceptionRejects()
    {
        // An exception that leaves the resolver is turned into a rejection within the constructor,
        // so no wait is needed before the check.
        auto p = QPromise<int>([](const QPromiseResolve<int>&) { throw PlainError { 11 }; });
        QVERIFY(p.isRejected());
        int code = 0;
        p.fail([&](const PlainError& e) {
             code = e.code;
             return 0;
         }).wait();
        QCOMPARE(code, 11);
    }

    // A chain whose head can no longer settle is unreachable: dropping it must
    // free every state in it, whatever the continuations hold.
    void droppedPendingChainIsFreed_data()
    {
        QTest::addColumn<Chain>("build");
        // Wrapped in Chain because the column holds that type; a bare lambda would not match it.
        QTest::newRow("then") << Chain([] { never<int>().then([](int v) { return v + 1; }); });
        QTest::newRow("then fail finally tap") << Chain([] {
            never<int>()
                .then([](int v) { return v * 2; })
                .fail([](const PlainError&) { return 0; })
                .finally([] {})
                .tap([](int) {});
        });
        // The two-argument form, in which the second handler takes the rejection.
        QTest::newRow("then with both handlers") << Chain([] { never<void>().then([] {}, [] {}); });
        // The source is settled, but the handler returns a promise that never will be, so the
        // outer promise is left waiting for an inner one. The two rows after this do the same
        // through finally() and tap().
        QTest::newRow("continuation returns a pending promise")
            << Chain([] { QtPromise::resolve(1).then([](int) { return never<int>(); }).then([](int) {}); });
        QTest::newRow("finally returns a pending promise")
            << Chain([] { QtPromise::resolve(1).finally([] { return never<void>(); }).then([](int) {}); });
        QTest::newRow("tap returns a pending promise")
            << Chain([] { QtPromise::resolve(1).tap([](int) { return never<void>(); }).then([](int) {}); });
        // Here the promise is resolved with another promise, which it must follow, rather than
        // with a value.
        QTest::newRow("resolved with a pending promise") << Chain(
            [] { QPromise<int>([](const QPromiseResolve<int>& resolve) { resolve(never<int>()); }).then([](int) {}); });
        // One input is pending and one is settled, so the combined promise can never complete,
        // with values as well as with void.
        QTest::newRow("all") << Chain([] {
            QtPromise::all(QVector<QPromise<int>> { never<int>(), QtPromise::resolve(2) }).then([](QVector<int>) {});
            QtPromise::all(QVector<QPromise<void>> { never<void>(), QtPromise::resolve() }).then([] {});
        });
        // The control case: a chain that runs to its end must also leave no state behind.
        QTest::newRow("settled chain") << Chain([] { later(1).then([](int v) { return v; }).finally([] {}).wait(); });
    }

    void droppedPendingChainIsFreed()
    {
        QFETCH(Chain, build);
        // Events left by earlier tests may still hold promise states. Letting them run first keeps
        // such states out of `before`; otherwise they would be freed during the measurement and
        // blur the count.
        QCoreApplication::sendPostedEvents();
        const long before = QtPromise::liveStates();
        build();
        QCoreApplication::sendPostedEvents(); // continuations already queued run and let go
        // The number of live states must be back where it was: more would mean that a part of the
        // chain still keeps itself alive.
        QCOMPARE(QtPromise::liveStates(), before);
    }

    void contextBoundContinuation_data()
    {
        QTest::addColumn<Bound>("bind");
        QTest::addColumn<bool>("rejectSource");
        QTest::addColumn<bool>("destroyContext");
        QTest::addColumn<bool>("expectRun");
        QTest::addColumn<QString>("expectOutcome");

        // These four wrappers give the kinds of continuation one signature, so that a single test
        // body serves them all. `ran` is held by reference and has to outlive the chain.
        const Bound then = [](const QPromise<int>& p, QObject* c, bool& ran) {
            return p.then(c, [&ran](int v) {
                ran = true;
                return v + 1;
            });
        };
        const Bound fail = [](const QPromise<int>& p, QObject* c, bool& ran) {
            return p.fail(c, [&ran](const PlainError& e) {
                ran = true;
                return e.code * 10;
            });
        };
        const Bound finally
            = [](const QPromise<int>& p, QObject* c, bool& ran) { return p.finally(c, [&ran] { ran = true; }); };
        const Bound tap
            = [](const QPromise<int>& p, QObject* c, bool& ran) { return p.tap(c, [&ran](int) { ran = true; }); };

        // The source gives the value 5 or, when rejected, PlainError 4. Here then() adds one,
        // hence "value 6"; in the fail() row below, 4 times 10 gives "value 40".
        QTest::newRow("then, context alive") << then << false << false << true << "value 6";
        // The handler that would have made the next value cannot run, so the chain ends with
        // QPromiseContextException instead of hanging.
        QTest::newRow("then, context gone") << then << false << true << false << "context";
        QTest::newRow("then, context gone, rejected keeps its error") << then << true << true << false << "error 4";
        QTest::newRow("fail, context alive") << fail << true << false << true << "value 40";
        QTest::newRow("fail, context gone passes the error on") << fail << true << true << false << "error 4";
        QTest::newRow("finally, context alive") << finally << false << false << true << "value 5";
        // Unlike then() and tap(), a finally() that cannot run leaves the result as it was, since
        // its handler has no say in a normal result.
        QTest::newRow("finally, context gone keeps the value") << finally << false << true << false << "value 5";
        QTest::newRow("finally, context gone keeps the error") << finally << true << true << false << "error 4";
        QTest::newRow("tap, context alive") << tap << false << false << true << "value 5";
        QTest::newRow("tap, context gone") << tap << false << true << false << "context";
    }

    // The context dies while the promise is still pending, as a window closed
    // before its reply comes.
    void contextBoundContinuation()
    {
        QFETCH(Bound, bind);
        QFETCH(bool, rejectSource);
        QFETCH(bool, destroyContext);
        QFETCH(bool, expectRun);
        QFETCH(QString, expectOutcome);

        auto* context = new QObject;
        bool ran = false;
        const QPromise<int> source = rejectSource ? laterError<int>(PlainError { 4 }) : later(5);
        const QPromise<int> chain = bind(source, context, ran);
        // No event has been processed since the source was made, so its timer cannot have fired
        // and the context dies while the promise is pending.
        if (destroyContext) {
            delete context;
        }
        // Waits for the chain to end, so `ran` is final when it is checked next.
        QCOMPARE(outcomeOf(chain), expectOutcome);
        QCOMPARE(ran, expectRun);
        if (!destroyContext) {
            delete context;
        }
    }

    // then(nullptr, handler) still passes the value on rather than taking a context.
    void nullFirstArgumentIsNotAContext()
    {
        // A null first argument stands for a missing fulfilment handler. The value 5 goes straight
        // through, and the second argument, a handler for errors, is not called.
        QCOMPARE(outcomeOf(later(5).then(nullptr, [](const PlainError&) { return 0; })), QStringLiteral("value 5"));
    }

    void delayWaitsAfterFulfilment()
    {
        QElapsedTimer t;
        t.start();
        int value = 0;
        // The promise is fulfilled from the start, so the time measured comes from delay() itself;
        // the value 4 must survive it.
        QtPromise::resolve(4).delay(30).then([&](int v) { value = v; }).wait();
        QCOMPARE(value, 4);
        // Less than the 30 ms asked for, as a timer may fire slightly early.
        QVERIFY(t.elapsed() >= 25);
    }
};

PELTRA_TEST_MAIN(TestPromise)
#include "tst_promise.moc"
