// The one-second tick the countdowns on screen share: its timer runs while
// some countdown listens and only then, and each tick reaches every one.
#include "support/TestMain.h"
#include "widgets/SecondTicker.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

using peltra::SecondTick;
using peltra::SecondTicker;

class TestSecondTicker : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(SecondTicker::instance()->listenerCount(), 0); }

    // The timer starts with the first countdown and stops with the last,
    // however they end: stopped, started twice, or deleted while running.
    void runsWhileAnyoneListens()
    {
        SecondTicker* ticker = SecondTicker::instance();
        QVERIFY(!ticker->isRunning());

        SecondTick first;
        auto second = std::make_unique<SecondTick>();
        first.start();
        QVERIFY(ticker->isRunning());
        QCOMPARE(ticker->listenerCount(), 1);

        first.start(); // again while it runs: still one listener
        QCOMPARE(ticker->listenerCount(), 1);
        second->start();
        QCOMPARE(ticker->listenerCount(), 2);

        first.stop();
        QVERIFY(ticker->isRunning());
        first.stop(); // a second stop takes nothing from the others
        QCOMPARE(ticker->listenerCount(), 1);
        QVERIFY(ticker->isRunning());

        second.reset(); // deleted while it listens: it leaves
        QCOMPARE(ticker->listenerCount(), 0);
        QVERIFY(!ticker->isRunning());

        first.start();
        QVERIFY(ticker->isRunning());
        first.stop();
        QVERIFY(!ticker->isRunning());
    }

    // One tick reaches each running countdown once, and none that stopped
    // or never started; starting twice does not tick twice.
    void oneTickReachesAll()
    {
        std::vector<std::unique_ptr<SecondTick>> ticks;
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (int i = 0; i < 4; ++i) {
            ticks.push_back(std::make_unique<SecondTick>());
            spies.push_back(std::make_unique<QSignalSpy>(ticks.back().get(), &SecondTick::tick));
        }
        ticks[0]->start();
        ticks[1]->start();
        ticks[1]->start();
        ticks[2]->start();
        ticks[2]->stop();

        SecondTicker::instance()->advance();
        QCOMPARE(spies[0]->count(), 1);
        QCOMPARE(spies[1]->count(), 1);
        QCOMPARE(spies[2]->count(), 0);
        QCOMPARE(spies[3]->count(), 0);

        SecondTicker::instance()->advance(3);
        QCOMPARE(spies[0]->count(), 4);
        QCOMPARE(spies[1]->count(), 4);
        ticks.clear();
    }

    // The real timer's tick reaches every countdown at the same moment,
    // about a second after the first one started listening.
    void theTimerTicksEverySecond()
    {
        SecondTick early;
        early.start();
        SecondTick late;
        late.start();
        QSignalSpy earlyTicks(&early, &SecondTick::tick);
        QSignalSpy lateTicks(&late, &SecondTick::tick);
        QVERIFY(earlyTicks.wait(3 * SecondTicker::kPeriodMs));
        QCOMPARE(lateTicks.count(), earlyTicks.count());
    }

    // A countdown that ends at a tick (and stops another, or starts a new
    // one) leaves the others to get that tick as they would.
    void listenersChangingDuringATick()
    {
        SecondTick a;
        SecondTick b;
        SecondTick c;
        SecondTick d;
        QSignalSpy bTicks(&b, &SecondTick::tick);
        QSignalSpy dTicks(&d, &SecondTick::tick);
        connect(&a, &SecondTick::tick, &a, [&] {
            a.stop();
            d.start();
        });
        connect(&c, &SecondTick::tick, &c, [&] { c.stop(); });
        a.start();
        b.start();
        c.start();
        SecondTicker::instance()->advance();
        QCOMPARE(bTicks.count(), 1);
        QVERIFY(!a.isActive());
        QVERIFY(!c.isActive());
        QVERIFY(d.isActive());
        QCOMPARE(SecondTicker::instance()->listenerCount(), 2);
        SecondTicker::instance()->advance();
        QCOMPARE(bTicks.count(), 2);
        QCOMPARE(dTicks.count(), 1);
        b.stop();
        d.stop();
    }
};

PELTRA_TEST_MAIN(TestSecondTicker)
#include "tst_secondticker.moc"
