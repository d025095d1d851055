// The server's thread and the threads that call into it: a call handed to the
// server thread never waits on a thread that has ended.
#include "support/TestMain.h"

#include "localserver/RLocalImRelay.h"
#include "localserver/RLocalServer.h"

#include <QSemaphore>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

class TestLocalServerHandOver : public QObject
{
    Q_OBJECT

private slots:
    void callsWhileTheServerStops();
};

// Threads keep calling into the server (and its chat relay) while another
// thread stops it. Every
// call comes back while the stopping thread turns no event loop (a call handed
// over as the server thread ended waited for the thread the server went home
// to), each one sees the server's state, and a call after the stop runs in place.
void TestLocalServerHandOver::callsWhileTheServerStops()
{
    constexpr int kCallers = 4;
    const QString scenario = QStringLiteral("scenario.json");
    for (int round = 0; round < 10; ++round) {
        RLocalServer server;
        QVERIFY(server.start());
        server.setLiveScenario(scenario);
        std::atomic<bool> calling { true };
        std::atomic<int> calls { 0 };
        std::atomic<int> wrong { 0 };
        QSemaphore returned;
        std::vector<std::thread> callers;
        for (int i = 0; i < kCallers; ++i) {
            callers.emplace_back([&] {
                RLocalImRelay* relay = RLocalImRelay::of(&server);
                while (calling) {
                    wrong += server.liveScenario() != scenario;
                    // The chat relay's calls go over the same hand-over.
                    wrong
                        += relay->isOnline(QStringLiteral("10001")) || !relay->members(QStringLiteral("LP1")).isEmpty();
                    ++calls;
                }
                returned.release();
            });
        }
        QTRY_VERIFY_WITH_TIMEOUT(calls.load() >= 20 * kCallers, 60000);
        server.stop();
        calling = false;
        const bool allReturned = returned.tryAcquire(kCallers, 60000);
        if (!allReturned) {
            // Let the stuck calls through, so that their threads can be joined.
            while (!returned.tryAcquire(kCallers, 10)) {
                QCoreApplication::processEvents();
            }
        }
        for (std::thread& caller : callers) {
            caller.join();
        }
        QVERIFY2(allReturned, qPrintable(QStringLiteral("round %1: a call waited for the stopping thread").arg(round)));
        QCOMPARE(wrong.load(), 0);
        server.setLiveScenario(QStringLiteral("after.json"));
        QCOMPARE(server.liveScenario(), QStringLiteral("after.json"));
    }
}

PELTRA_TEST_MAIN(TestLocalServerHandOver)
#include "tst_localserverhandover.moc"
