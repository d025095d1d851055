/*
 * Checks how widgets that arrive over a window are laid inside it: who gets a click, where they
 * stand, which lies on top and what happens when one goes. Widgets enter either through
 * putInOverlay(), which names the window, or through arrive(), which finds the marked main window
 * by itself and adds the rules for stacking and waiting. Effects and popups lie in two layers kept
 * above the window's other children. Clicks go through the native window, and childAt() is asked
 * for the topmost widget that takes input, so both follow Qt's own search. Most expected positions
 * are worked out from the fixture's 400 x 300 window or from a size set in the test.
 */
#include "support/EventRounds.h"
#include "support/TestMain.h"

#include "widgets/Arrival.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"

#include <QApplication>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

// A window with one button over all of its content, as the live window's
// video and chat lie under what arrives over them.
struct OverlayFixture
{
    QWidget window;
    // Owned by the window, its parent.
    QPushButton* content = nullptr;

    OverlayFixture()
    {
        // The positions expected in the tests that keep this size are worked out from 400 x 300.
        window.resize(400, 300);
        content = new QPushButton(QStringLiteral("content"), &window);
        content->setObjectName(QStringLiteral("content"));
        // Set once and not by a layout: when the window grows later, the button keeps its 400 x
        // 300 at the top left.
        content->setGeometry(window.rect());
    }

    bool show()
    {
        window.show();
        // Clicks need the native window, so a test has to check this result before it goes on.
        return QTest::qWaitForWindowExposed(&window);
    }

    // Shown as a main window of that size (as the live window is), which
    // what arrives goes to.
    bool showAsMain(const QSize& size)
    {
        // Marked before it is shown, so that arrive() finds a main window even when the caller
        // names none.
        peltra::markMainWindow(&window);
        window.resize(size);
        return show();
    }

    // A click as the window system delivers it: the toolkit finds the widget
    // under the mouse itself.
    void click(const QPoint& at) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at); }
};

class TestWindowOverlay : public QObject
{
    Q_OBJECT

private slots:
    void clicksReachWhatLiesWhereTheOverlayDrawsNothing_data()
    {
        QTest::addColumn<bool>("passesInput");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("contentClicked");

        // The popup stands at (100, 50), 120 x 80.
        QTest::newRow("effect over the content") << true << QString() << QPoint(150, 90) << true;
        // At (100, 50) with 120 x 80 the popup covers x 100 to 219 and y 50 to 129, so (150, 90)
        // is on it.
        QTest::newRow("popup, on it") << false << QString() << QPoint(150, 90) << false;
        QTest::newRow("popup, beside it") << false << QString() << QPoint(300, 200) << true;
        // (220, 130) is the first pixel past the bottom right corner. It fails if the area that
        // takes clicks is one pixel too large.
        QTest::newRow("popup, just past its corner") << false << QString() << QPoint(220, 130) << true;
        QTest::newRow("popup hidden") << false << QStringLiteral("hide") << QPoint(150, 90) << true;
        QTest::newRow("popup moved away") << false << QStringLiteral("move") << QPoint(150, 90) << true;
        // Moved to (10, 200) it covers x 10 to 129 and y 200 to 279: (20, 210) is on it now, while
        // the old place belongs to the content again.
        QTest::newRow("popup moved, on it") << false << QStringLiteral("move") << QPoint(20, 210) << false;
        // Grown to 300 x 200 it reaches x 399 and y 249, so (300, 200), which was beside it, now
        // hits it. The area that takes clicks has to follow each of these changes after the popup
        // was put in.
        QTest::newRow("popup grown") << false << QStringLiteral("grow") << QPoint(300, 200) << false;
        QTest::newRow("popup shown again") << false << QStringLiteral("hide show") << QPoint(150, 90) << false;
    }

    void clicksReachWhatLiesWhereTheOverlayDrawsNothing()
    {
        QFETCH(bool, passesInput);
        QFETCH(QString, change);
        QFETCH(QPoint, at);
        QFETCH(bool, contentClicked);

        OverlayFixture f;
        QVERIFY(f.show());
        // Made as a window of its own, as the arrivals are.
        auto* arrival = new QPushButton(QStringLiteral("arrival"));
        arrival->setObjectName(QStringLiteral("arrival"));
        // Set before putInOverlay(), which is told in no other way whether the widget takes input.
        arrival->setAttribute(Qt::WA_TransparentForMouseEvents, passesInput);
        arrival->resize(120, 80);
        peltra::putInOverlay(arrival, &f.window);
        // Moved after it was put in, so the position counts from the window's corner and not from
        // the screen's.
        arrival->move(100, 50);
        arrival->show();
        // An empty change gives no step at all, and "hide show" gives two, done in that order
        // before the click.
        for (const QString& step : change.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step == QLatin1String("hide"))
                arrival->hide();
            else if (step == QLatin1String("show"))
                arrival->show();
            else if (step == QLatin1String("move"))
                arrival->move(10, 200);
            else if (step == QLatin1String("grow"))
                arrival->resize(300, 200);
        }
        QSignalSpy contentClicks(f.content, &QPushButton::clicked);
        QSignalSpy arrivalClicks(arrival, &QPushButton::clicked);
        f.click(at);
        QCOMPARE(contentClicks.count(), contentClicked ? 1 : 0);
        // A click has one receiver. It goes to the arrival only if the content is not expected to
        // get it and the arrival takes input; both counts are checked, so a click delivered twice
        // or lost fails too.
        QCOMPARE(arrivalClicks.count(), contentClicked || passesInput ? 0 : 1);
    }

    // A popup that ends when the host turns away keeps the activation of a
    // window of its own: only once pressed does a press elsewhere in the
    // window, or the window's deactivation, reach it as a deactivation.
    void popupIsDeactivatedOnlyOnceTheHostPressedOnIt_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("deactivations");

        // A deactivation counts only after a press on the popup, and one press pays for one
        // deactivation: a second press before it adds nothing, and a second press elsewhere finds
        // nothing left to end. Hiding the popup also ends its activation, so the window's
        // deactivation after that is not passed on. A new press starts over, which makes 2 in the
        // last row.
        QTest::newRow("window deactivated, never pressed") << QStringList { "window off" } << 0;
        QTest::newRow("press elsewhere only") << QStringList { "elsewhere" } << 0;
        QTest::newRow("pressed, then elsewhere") << QStringList { "on it", "elsewhere" } << 1;
        QTest::newRow("pressed, then window deactivated") << QStringList { "on it", "window off" } << 1;
        QTest::newRow("pressed twice, then elsewhere twice")
            << QStringList { "on it", "on it", "elsewhere", "elsewhere" } << 1;
        QTest::newRow("pressed, hidden, window deactivated") << QStringList { "on it", "hide", "window off" } << 0;
        QTest::newRow("pressed again after it ended")
            << QStringList { "on it", "elsewhere", "on it", "window off" } << 2;
    }

    void popupIsDeactivatedOnlyOnceTheHostPressedOnIt()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, deactivations);
        OverlayFixture f;
        QVERIFY(f.show());
        auto* popup = new QPushButton(QStringLiteral("popup"));
        popup->setGeometry(100, 50, 120, 80);
        peltra::putInOverlay(popup, &f.window);
        // Called once the popup is in its window and before it is shown, so that the first press
        // is already noticed.
        peltra::activatedOfItsOwn(popup);
        popup->show();
        int reached = 0;
        struct Counter : QObject
        {
            int* count;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::WindowDeactivate)
                    ++*count;
                // False lets the event go on to the popup; the filter just counts.
                return false;
            }
        } counter;
        counter.count = &reached;
        // The filter installed last on an object runs first. A count of 0 therefore asks that an
        // unearned deactivation is stopped before it gets to the popup's own filters.
        popup->installEventFilter(&counter);
        for (const QString& step : steps) {
            if (step == QLatin1String("on it")) {
                // Brings the popup back if a step before hid it; on a visible one this does
                // nothing.
                popup->show();
                f.click(QPoint(150, 90));
            } else if (step == QLatin1String("elsewhere")) {
                // (300, 250) is past the popup's right and bottom edges, so the press lands on the
                // content.
                f.click(QPoint(300, 250));
            } else if (step == QLatin1String("hide")) {
                popup->hide();
            } else {
                // What is left is "window off". The event is sent to the popup itself, as Qt
                // passes a window's deactivation on to the widgets in it.
                QEvent deactivate(QEvent::WindowDeactivate);
                QApplication::sendEvent(popup, &deactivate);
            }
        }
        QCOMPARE(reached, deactivations);
    }

    void putInOverlayKeepsTheWidgetAsItWas()
    {
        OverlayFixture f;
        // Away from the screen's corner, so that screen and window coordinates differ; at (0, 0) a
        // forgotten conversion would go unnoticed.
        f.window.move(200, 150);
        QVERIFY(f.show());
        // On the stack although the window's overlay becomes its parent: declared after the
        // fixture, it is destroyed first and takes itself out of the overlay before the window
        // deletes its children.
        QWidget arrival(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        arrival.setObjectName(QStringLiteral("arrival"));
        arrival.setStyleSheet(QStringLiteral("background: red;"));
        arrival.setAttribute(Qt::WA_TranslucentBackground);
        arrival.setFixedSize(90, 60);
        arrival.move(f.window.geometry().topLeft() + QPoint(30, 40));
        arrival.show();
        QVERIFY(QTest::qWaitForWindowExposed(&arrival));

        peltra::putInOverlay(&arrival, &f.window);
        QVERIFY(!arrival.isWindow());
        // The type bits are back to those of a plain widget, so the tool window flag does not
        // linger after the move.
        QCOMPARE(arrival.windowFlags() & Qt::WindowType_Mask, Qt::Widget);
        QCOMPARE(arrival.window(), &f.window);
        QCOMPARE(peltra::overlayWindowOf(&arrival), &f.window);
        QCOMPARE(arrival.objectName(), QStringLiteral("arrival"));
        QCOMPARE(arrival.styleSheet(), QStringLiteral("background: red;"));
        QVERIFY(arrival.testAttribute(Qt::WA_TranslucentBackground));
        QCOMPARE(arrival.size(), QSize(90, 60));
        // It stood 30 right and 40 below the window's corner on the screen, and it has to stay in
        // that place: the position is converted, not reset.
        QCOMPARE(arrival.pos(), QPoint(30, 40));
        // Changing a parent hides a widget in Qt, so one that was showing has to be shown again by
        // putInOverlay().
        QVERIFY(arrival.isVisible());
        // A second call leaves it where it is.
        arrival.move(5, 6);
        peltra::putInOverlay(&arrival, &f.window);
        QCOMPARE(arrival.pos(), QPoint(5, 6));

        // One made as a child and not shown yet stays hidden until it is.
        QWidget owner;
        auto* later = new QWidget(&owner);
        peltra::putInOverlay(later, &owner);
        owner.show();
        QVERIFY(!later->isVisible());
        later->show();
        QVERIFY(later->isVisible());
    }

    void overlayStaysAboveChildrenTheWindowGetsLater()
    {
        OverlayFixture f;
        QVERIFY(f.show());
        auto* popup = new QPushButton(QStringLiteral("popup"));
        popup->setGeometry(100, 50, 120, 80);
        peltra::putInOverlay(popup, &f.window);
        popup->show();
        auto* effect = new QWidget;
        effect->setAttribute(Qt::WA_TransparentForMouseEvents);
        peltra::putInOverlay(effect, &f.window);
        // The effect covers the whole window, yet childAt() passes over widgets that are
        // transparent for the mouse, so the checks below find what lies under it.
        effect->setGeometry(f.window.rect());
        effect->show();

        auto* later = new QPushButton(QStringLiteral("later"), &f.window);
        later->setGeometry(f.window.rect());
        // A new child goes on top of its siblings in Qt, so the layers have to move up again by
        // themselves when one is added.
        later->show();
        QCOMPARE(f.window.childAt(150, 90), popup);
        // Beside the popup the layer itself must not be found either, although it spans the
        // window.
        QCOMPARE(f.window.childAt(300, 200), later);
        // A child raised by its own code goes beneath again.
        f.content->raise();
        QCOMPARE(f.window.childAt(150, 90), popup);
        const QObjectList& order = f.window.children();
        // children() is in stacking order with the topmost last: popups above effects, and both
        // above the button added later and the raised content.
        QCOMPARE(order.last(), peltra::overlayLayer(&f.window, peltra::OverlayKind::Popups));
        QCOMPARE(order.at(order.size() - 2), peltra::overlayLayer(&f.window, peltra::OverlayKind::Effects));
    }

    void overlayFollowsTheWindow()
    {
        OverlayFixture f;
        f.window.move(100, 100);
        QVERIFY(f.show());
        auto* popup = new QWidget;
        popup->resize(50, 40);
        peltra::putInOverlay(popup, &f.window);
        peltra::centreInWindow(popup);
        popup->show();
        // (400 - 50) / 2 = 175 and (300 - 40) / 2 = 130.
        QCOMPARE(popup->geometry(), QRect(175, 130, 50, 40));

        f.window.resize(600, 500);
        // Without a layout Qt leaves children at their size when the window grows, so the layers
        // have to follow it themselves; a layer left at 400 x 300 would cut off what lies beyond.
        for (auto kind : { peltra::OverlayKind::Effects, peltra::OverlayKind::Popups })
            QCOMPARE(peltra::overlayLayer(&f.window, kind)->geometry(), QRect(0, 0, 600, 500));

        const QPoint before = popup->mapToGlobal(QPoint(0, 0));
        f.window.move(f.window.pos() + QPoint(40, 30));
        // Polled, because the window system may carry out the move later.
        QTRY_COMPARE(popup->mapToGlobal(QPoint(0, 0)), before + QPoint(40, 30));

        f.window.hide();
        QVERIFY(!popup->isVisible());
        f.window.show();
        // The popup comes back with its window because it was hidden along with it and not by a
        // call of its own.
        QVERIFY(popup->isVisible());
        // No window of its own: the window system minimises it with its window.
        f.window.showMinimized();
        QVERIFY(!popup->windowHandle());
        QCOMPARE(popup->window(), &f.window);
    }

    void placingKeepsTheWidgetInsideTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("resizedTo"); // the hidden window's, after the overlay was made
        QTest::addColumn<QPoint>("expected");

        // (400 - 100) / 2 = 150 and (300 - 50) / 2 = 125.
        QTest::newRow("centred in the window") << QSize(100, 50) << QRect() << QSize() << QPoint(150, 125);
        // The area's middle is (50, 50); half of 40 x 20 taken off gives (30, 40).
        QTest::newRow("centred on an area") << QSize(40, 20) << QRect(0, 0, 100, 100) << QSize() << QPoint(30, 40);
        // Centred on the area it would stand at (325, -25). The largest x that fits is 400 - 100 =
        // 300 and the smallest y is 0.
        QTest::newRow("area by the right edge")
            << QSize(100, 100) << QRect(350, 0, 50, 50) << QSize() << QPoint(300, 0);
        // Too large for both limits, so the top left corner wins and the start of the widget stays
        // in view.
        QTest::newRow("larger than the window") << QSize(500, 400) << QRect() << QSize() << QPoint(0, 0);
        QTest::newRow("hidden window grown") << QSize(100, 50) << QRect() << QSize(800, 600) << QPoint(350, 275);
        // The area's middle is (725, 525), which gives (675, 475). Had the old 400 x 300 been
        // used, it would have been pushed back to (300, 200).
        QTest::newRow("hidden window grown, by its edge")
            << QSize(100, 100) << QRect(700, 500, 50, 50) << QSize(800, 600) << QPoint(675, 475);
    }

    void placingKeepsTheWidgetInsideTheWindow()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, area);
        QFETCH(QSize, resizedTo);
        QFETCH(QPoint, expected);
        OverlayFixture f;
        // Declared after the fixture, so that it is destroyed before the window that has become
        // its parent.
        QWidget popup;
        popup.resize(size);
        peltra::putInOverlay(&popup, &f.window);
        // The window is not shown in this test, and Qt holds back the resize event of a hidden
        // widget until it is. Centring therefore has to read the window's present size and cannot
        // wait for the event.
        if (resizedTo.isValid())
            f.window.resize(resizedTo);
        peltra::centreInWindow(&popup, area);
        QCOMPARE(popup.pos(), expected);
    }

    // Results that wait for their close buttons lie one at a time: the one
    // shown last on top, the ones before it hidden beneath it; when it goes
    // (closed, hidden or deleted by its own code) the one before shows. One
    // that waits and goes leaves for good; one shown again comes to the top.
    void resultsLieOneAtATime_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shown"); // the one visible at the end
        QTest::addColumn<QStringList>("waiting"); // beneath it, the last first

        QTest::newRow("three arrive together") << QStringList { "a", "b", "c" } << "c" << QStringList { "b", "a" };
        QTest::newRow("the top closed") << QStringList { "a", "b", "c", "close c" } << "b" << QStringList { "a" };
        QTest::newRow("all closed in turn")
            << QStringList { "a", "b", "c", "close c", "close b", "close a" } << QString() << QStringList {};
        // Closing a result that waits is closing a widget that is already hidden. It still has to
        // leave the pile: after c goes, a shows and not b.
        QTest::newRow("one that waits closed")
            << QStringList { "a", "b", "c", "close b", "close c" } << "a" << QStringList {};
        QTest::newRow("one that waits hidden by its own code")
            << QStringList { "a", "b", "c", "hide a", "close c" } << "b" << QStringList {};
        QTest::newRow("one that waits deleted")
            << QStringList { "a", "b", "c", "delete b", "close c" } << "a" << QStringList {};
        QTest::newRow("the top deleted") << QStringList { "a", "b", "delete b" } << "a" << QStringList {};
        // a, shown again, moves from the bottom to the top; c, which was on top, now waits first
        // and b behind it.
        QTest::newRow("one that waits shown again")
            << QStringList { "a", "b", "c", "a" } << "a" << QStringList { "c", "b" };
        // Hiding the window makes its results invisible too. That must not be taken for c having
        // gone, or b would be on top afterwards.
        QTest::newRow("the window hidden and shown again")
            << QStringList { "a", "b", "c", "window off", "window on" } << "c" << QStringList { "b", "a" };
        // b has arrived but was not shown, so it neither covers a nor counts as waiting.
        QTest::newRow("arrived, not shown yet") << QStringList { "a", "arrive b" } << "a" << QStringList {};
    }

    void resultsLieOneAtATime()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        QFETCH(QStringList, waiting);
        OverlayFixture f;
        QVERIFY(f.showAsMain(QSize(800, 600)));
        // QPointer turns null when a result is deleted, so the map can keep the name without
        // holding a dangling pointer.
        QMap<QString, QPointer<QWidget>> results;
        const auto made = [&](const QString& name) {
            // Makes a result at its first mention, or anew if the one of that name was deleted,
            // and hands out the same one after that. It arrives without being shown; showing is up
            // to the step.
            if (!results.value(name)) {
                auto* result = new QPushButton(name);
                result->setObjectName(name);
                result->resize(200, 150);
                results[name] = result;
                peltra::arrive(result);
            }
            return results.value(name).data();
        };
        for (const QString& step : steps) {
            // "close c" is split into the verb "close" and the name "c". A bare "a" has an empty
            // verb and falls through to the last branch, which shows it; the two window steps are
            // compared as a whole first.
            const QString verb = step.section(QLatin1Char(' '), 0, -2);
            const QString name = step.section(QLatin1Char(' '), -1);
            if (step == QLatin1String("window off"))
                f.window.hide();
            else if (step == QLatin1String("window on"))
                f.window.show();
            else if (verb == QLatin1String("close"))
                made(name)->close();
            else if (verb == QLatin1String("hide"))
                made(name)->hide();
            else if (verb == QLatin1String("delete"))
                delete made(name);
            else if (verb == QLatin1String("arrive"))
                made(name);
            else
                made(name)->show();
        }
        QVERIFY(peltra::test::runPosted());
        QStringList visible;
        QStringList beneath;
        for (auto it = results.cbegin(); it != results.cend(); ++it) {
            if (it.value() && it.value()->isVisible())
                visible << it.key();
        }
        for (QWidget* result : peltra::resultsOf(&f.window)) {
            if (result->isHidden()) {
                QVERIFY(peltra::waitsBeneath(result));
                // The results come with the lowest first. Prepending turns that round to match the
                // table, where the last to be covered is named first.
                beneath.prepend(result->objectName());
            }
        }
        // Compares the whole list, so a second result left visible fails as much as a missing one.
        QCOMPARE(visible, shown.isEmpty() ? QStringList() : QStringList { shown });
        QCOMPARE(beneath, waiting);
        if (!shown.isEmpty()) {
            // On top of the window's overlay, drawn inside the window.
            QCOMPARE(f.window.childAt(results.value(shown)->geometry().center()), results.value(shown).data());
            QCOMPARE(peltra::overlayWindowOf(results.value(shown)), &f.window);
        }
        // One that a step has deleted reads as null here, and deleting null does nothing.
        for (const QPointer<QWidget>& result : qAsConst(results))
            delete result.data();
    }

    // The results lie in the window's results area: centred on it, kept
    // inside it where they fit, a larger one inside the window; a result its
    // own code centres, or that grows, stays there. Without an area the
    // whole window is it.
    void resultsLieInTheResultsArea_data()
    {
        QTest::addColumn<QRect>("area"); // in the 1295 x 908 window; null: none
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("expected");

        const QRect middle(305, 45, 700, 818);
        // x is 305 + (700 - 304) / 2 = 503 and y is 45 + (818 - 536) / 2 = 186.
        QTest::newRow("centred on the area") << middle << QSize(304, 536) << QPoint(503, 186);
        QTest::newRow("as tall as the area") << middle << QSize(388, 818) << QPoint(461, 45);
        // Too tall for the area, it would start at its top, 45, but 45 + 900 runs past the
        // window's 908. The window has the last word: 908 - 900 = 8.
        QTest::newRow("taller than the area") << middle << QSize(388, 900) << QPoint(461, 8);
        // Too wide for the area, it starts at the area's left edge, 305, and not at the centred
        // 205; 305 + 900 still fits into the window's 1295.
        QTest::newRow("wider than the area") << middle << QSize(900, 300) << QPoint(305, 304);
        // 1295 - 304 leaves 991, an odd number; the half pixel comes out as 496.
        QTest::newRow("no area: the window") << QRect() << QSize(304, 536) << QPoint(496, 186);
    }

    void resultsLieInTheResultsArea()
    {
        QFETCH(QRect, area);
        QFETCH(QSize, size);
        QFETCH(QPoint, expected);
        OverlayFixture f;
        // Marked and sized by hand instead of through showAsMain(), because the results area has
        // to be set before the window is shown.
        peltra::markMainWindow(&f.window);
        f.window.resize(1295, 908);
        auto* middle = new QWidget(&f.window);
        middle->setGeometry(area);
        if (area.isValid())
            peltra::setResultsArea(&f.window, middle);
        QVERIFY(f.show());
        QCOMPARE(peltra::resultsArea(&f.window), area.isValid() ? area : f.window.rect());
        auto* result = new QWidget;
        result->resize(size);
        peltra::arrive(result);
        result->show();
        // Arriving and showing are enough to place it; the call below then checks that code which
        // centres its result by itself gets the same place.
        QCOMPARE(result->pos(), expected);
        peltra::centreInWindow(result);
        QCOMPARE(result->pos(), expected);
        // Its size changes as it fills: still centred where the results lie.
        if (peltra::resultsArea(&f.window).size().expandedTo(size) == peltra::resultsArea(&f.window).size()) {
            // Only for sizes that fit the area both ways. 100 less in width and height moves the
            // corner by half of that, from (503, 186) to (553, 236); a size held at an edge would
            // not move by 50.
            result->resize(size - QSize(100, 100));
            QCOMPARE(result->pos(), expected + QPoint(50, 50));
        }
        delete result;
    }

    // What arrives lies above the room's own overlays (the gift list card,
    // banners, entry bars) however they raise themselves; among the arrivals
    // the one shown last lies on top.
    void arrivalsLieAboveTheRoomsOwnOverlays()
    {
        OverlayFixture f;
        QVERIFY(f.showAsMain(QSize(800, 600)));
        auto* giftList = new QPushButton(QStringLiteral("gift list"));
        giftList->setGeometry(100, 100, 400, 300);
        peltra::arrive(giftList, peltra::ArrivalKind::RoomOverlay, &f.window);
        giftList->show();
        auto* result = new QPushButton(QStringLiteral("result"));
        result->resize(300, 200);
        peltra::arrive(result);
        result->show();
        // The result is centred at (250, 200) with 300 x 200 and the gift list reaches (499, 399),
        // so they overlap. A point in the middle of the overlap tells which of the two is on top.
        const QPoint both = result->geometry().intersected(giftList->geometry()).center();
        QCOMPARE(f.window.childAt(both), result);
        // raise() from the overlay's own code has to end beneath the result, and so has a banner
        // that arrives later.
        giftList->raise();
        QCOMPARE(f.window.childAt(both), result);
        auto* banner = new QPushButton(QStringLiteral("banner"));
        banner->setGeometry(giftList->geometry());
        peltra::arrive(banner, peltra::ArrivalKind::RoomOverlay, &f.window);
        banner->show();
        QCOMPARE(f.window.childAt(both), result);
        // One that goes by itself, shown after it, lies over it.
        auto* passing = new QPushButton(QStringLiteral("passing"));
        passing->setGeometry(result->geometry());
        peltra::arrive(passing, peltra::ArrivalKind::Passing);
        passing->show();
        QCOMPARE(f.window.childAt(both), passing);
        giftList->raise();
        QCOMPARE(f.window.childAt(both), passing);
        // An effect takes no click anywhere.
        auto* effect = new QWidget;
        effect->setGeometry(f.window.rect());
        effect->setAttribute(Qt::WA_TransparentForMouseEvents);
        peltra::arrive(effect, peltra::ArrivalKind::Effect, &f.window);
        effect->show();
        // The effect was shown last and covers the whole window, but childAt() passes over it
        // because it is transparent for the mouse.
        QCOMPARE(f.window.childAt(both), passing);
        // (20, 20) is outside the gift list, the banner and the result but inside the content
        // button, which still has its 400 x 300.
        QCOMPARE(f.window.childAt(QPoint(20, 20)), f.content);
    }

    // A result waiting beneath another paints nothing while the window does.
    void waitingResultsPaintNothing()
    {
        OverlayFixture f;
        QVERIFY(f.showAsMain(QSize(800, 600)));
        struct Counting : QWidget
        {
            int paints = 0;
            void paintEvent(QPaintEvent*) override { ++paints; }
        };
        auto* below = new Counting;
        // Larger than the one above, so part of it would stick out around that one and be painted
        // if it were merely covered and not hidden.
        below->resize(300, 200);
        peltra::arrive(below);
        below->show();
        auto* above = new Counting;
        above->resize(200, 100);
        peltra::arrive(above);
        above->show();
        QVERIFY(peltra::waitsBeneath(below));
        const auto paintsNow = [&] {
            // repaint() paints before it returns, so the counts can be read at once. They are
            // running totals, and the checks compare two readings.
            f.window.repaint();
            return std::make_pair(below->paints, above->paints);
        };
        const auto before = paintsNow();
        for (int i = 0; i < 5; ++i)
            below->update();
        const auto after = paintsNow();
        QCOMPARE(after.first, before.first);
        // Shows that the repaint did get to the results; without it, an unchanged count for the
        // lower one would prove nothing.
        QVERIFY(after.second > before.second);
        above->close();
        // close() only hides a widget unless it is set to be deleted, so above still exists here
        // and is deleted below by hand.
        QVERIFY(below->isVisible());
        // Back on top, it has to be painted again, so the pause lasts no longer than the waiting.
        QVERIFY(paintsNow().first > before.first);
        delete above;
        delete below;
    }
};

PELTRA_TEST_MAIN(TestWindowOverlay)
#include "tst_windowoverlay.moc"
