/*
 * Runs small animated widgets on real timers and checks what shows from outside: signals,
 * geometry, angles, visibility and, for the burst and the ripple, that they delete themselves.
 * Results that need time are awaited with QSignalSpy::wait or the QTRY macros, which keep the
 * event loop turning so that the timers can fire. The slots share no members; widgets made with
 * new belong to a parent on the stack, which frees those still alive when the slot ends.
 */
#include "support/TestMain.h"

#include "widgets/ImageLabel.h"
#include "widgets/PopAnimation.h"
#include "widgets/RRollLabel.h"
#include "widgets/WaterClicked.h"
#include "widgets/clickedAnimation.h"
#include "widgets/rCountdownTime.h"

#include <QLabel>
#include <QSignalSpy>

class TestAnimations : public QObject
{
    Q_OBJECT

private slots:
    void countdownReportsOncePerSecondThenFinishes()
    {
        rCountdownTime countdown;
        QSignalSpy left(&countdown, &rCountdownTime::sigLeftTime);
        QSignalSpy leftSec(&countdown, &rCountdownTime::sigLeftTimeSec);
        QSignalSpy finished(&countdown, &rCountdownTime::sigFinished);
        countdown.start(2500);
        QVERIFY(countdown.isActive());
        // Starting reports nothing by itself; the first value comes with the first tick.
        QVERIFY(left.isEmpty());
        QVERIFY(finished.wait(5000));
        QVERIFY(!countdown.isActive());
        // Ticks once a second (a coarse timer may fire up to 5 % early at each
        // tick, a busy machine late): about 1500 ms and 500 ms left, then the
        // final zero.
        QCOMPARE(left.count(), 3);
        QCOMPARE(leftSec.count(), 3);
        const int first = left.at(0).at(0).toInt();
        const int second = left.at(1).at(0).toInt();
        // Two early ticks of 950 ms would leave 1550 and then 600 ms, so the upper limits sit 50
        // ms above those. The lower limits allow for late ticks.
        QVERIFY2(first <= 1600 && first > 1000, qPrintable(QString::number(first)));
        QVERIFY2(second <= 650 && second >= 0, qPrintable(QString::number(second)));
        for (int i = 0; i < 2; ++i) {
            // The seconds are rounded, not cut off: 1520 ms is reported as 2 and 480 ms as 0.
            QCOMPARE(leftSec.at(i).at(0).toInt(), qRound(left.at(i).at(0).toInt() / 1000.0));
        }
        // The third tick comes at about 3000 ms, where 2500 - 3000 would be negative; the reported
        // rest stops at exactly 0.
        QCOMPARE(left.at(2).at(0).toInt(), 0);
        QCOMPARE(leftSec.at(2).at(0).toInt(), 0);
    }

    void countdownOfZeroEndsOnTheFirstTick()
    {
        rCountdownTime countdown;
        QSignalSpy left(&countdown, &rCountdownTime::sigLeftTime);
        QSignalSpy finished(&countdown, &rCountdownTime::sigFinished);
        countdown.start(0);
        // wait() counts only signals that arrive while it waits, so a finish sent from inside
        // start(0) would fail here.
        QVERIFY(finished.wait(3000));
        QCOMPARE(left.count(), 1);
        QCOMPARE(left.at(0).at(0).toInt(), 0);

        countdown.start(5000);
        countdown.stop();
        QVERIFY(!countdown.isActive());
        QVERIFY(!finished.wait(1300));
    }

    void popAnimationBuildsItsBurst_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("duration");
        // With the height fixed at 500 the areas are 200000 and 700000. By area alone the narrow
        // burst would get about 286 ms, so 500 ms acts as a lower limit.
        QTest::newRow("narrow keeps 500 ms") << 400 << 500;
        QTest::newRow("twice the area") << 1400 << 1000;
    }

    void popAnimationBuildsItsBurst()
    {
        QFETCH(int, width);
        QFETCH(int, duration);
        QWidget parent;
        parent.resize(1400, 600);
        auto* pop = new PopAnimation(&parent);
        pop->setAnimationSize(QSize(width, 500));
        QCOMPARE(pop->launchDuration(), duration);
        QCOMPARE(pop->size(), QSize(width, 500));
        pop->setTargetWidget(15);
        const auto labels = pop->scatterLabels();
        QCOMPARE(labels.size(), 15);
        const int small
            = std::count_if(labels.begin(), labels.end(), [](QLabel* l) { return l->size() == QSize(28, 28); });
        // An odd count splits unevenly: 15 / 2 gives 7 small labels, and the other 8 have another
        // size.
        QCOMPARE(small, 7);
        QCOMPARE(labels.size() - small, 8);
        // The labels exist as soon as the target is set but stay hidden while the burst has not
        // been started.
        QVERIFY(std::all_of(labels.begin(), labels.end(), [](QLabel* l) { return l->isHidden(); }));
    }

    void popAnimationDeletesItselfWhenDone()
    {
        QWidget parent;
        parent.resize(800, 500);
        parent.show();
        // The QPointer turns null when the burst is destroyed, which is how the test sees the
        // deletion without touching a dangling pointer.
        QPointer<PopAnimation> pop = new PopAnimation(&parent);
        pop->setAnimationSize(QSize(700, 420));
        pop->setDuration(50);
        pop->setTargetWidget(4);
        pop->start();
        pop->show();
        QTRY_VERIFY_WITH_TIMEOUT(pop.isNull(), 5000);
    }

    void rippleIsCentredOnItsPointAndGoes()
    {
        QWidget parent;
        parent.resize(300, 200);
        parent.show();
        QPointer<WaterClicked> ripple = new WaterClicked(&parent);
        ripple->setCenter(QPoint(186, 60));
        // The 80 x 80 ripple starts half its size before the point: 186 - 40 = 146 and 60 - 40 =
        // 20.
        QCOMPARE(ripple->pos(), QPoint(146, 20));
        QCOMPARE(ripple->size(), QSize(80, 80));
        ripple->startRipple();
        // A child made after its parent was shown stays hidden until it is shown itself, so
        // startRipple() must do that.
        QVERIFY(ripple->isVisible());
        QTRY_VERIFY(ripple.isNull());
    }

    void tapHintTiltsItsHandAndLeavesRipples()
    {
        QWidget parent;
        parent.resize(300, 200);
        // Declared after its parent, so it is destroyed first; the parent would otherwise delete
        // an object that lives on the stack.
        clickedAnimation hint(&parent);
        hint.resize(300, 200);
        parent.show();
        QTRY_COMPARE(hint.icon()->angle(), 10);
        // 350 is ten degrees to the other side of upright, so the hand is seen swinging both ways.
        QTRY_COMPARE(hint.icon()->angle(), 350);
        QTRY_VERIFY(!hint.findChildren<WaterClicked*>().isEmpty());
    }

    void rollLabelScrollsOnlyALongVisibleText()
    {
        QWidget parent;
        parent.resize(300, 100);
        auto* label = new RRollLabel(&parent);
        label->setGeometry(0, 0, 80, 20);
        label->setText(QStringLiteral("短"));
        QVERIFY(!label->isScrolling());

        const QString longText = QStringLiteral("这是一段非常非常长的礼物名称需要滚动");
        label->setText(longText);
        QVERIFY(!label->isScrolling()); // hidden: never scrolls

        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // The text was set while the label was hidden; being shown is enough to start the
        // scrolling, without another setText().
        QVERIFY(label->isScrolling());
        const int startX = label->textRect().x();
        // The text runs to the left, so its x falls below where it began.
        QTRY_VERIFY(label->textRect().x() <= startX - 4);

        label->setText(QStringLiteral("短"));
        QVERIFY(!label->isScrolling());
    }
};

PELTRA_TEST_MAIN(TestAnimations)
#include "tst_animations.moc"
