#include "support/TestMain.h"

#include "widgets/WindowOverlay.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

// A window with one button over all of its content, as the live window's
// video and chat lie under what arrives over them.
struct OverlayFixture
{
    QWidget window;
    QPushButton* content = nullptr;

    OverlayFixture()
    {
        window.resize(400, 300);
        content = new QPushButton(QStringLiteral("content"), &window);
        content->setObjectName(QStringLiteral("content"));
        content->setGeometry(window.rect());
    }

    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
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
        QTest::newRow("popup, on it") << false << QString() << QPoint(150, 90) << false;
        QTest::newRow("popup, beside it") << false << QString() << QPoint(300, 200) << true;
        QTest::newRow("popup, just past its corner") << false << QString() << QPoint(220, 130) << true;
        QTest::newRow("popup hidden") << false << QStringLiteral("hide") << QPoint(150, 90) << true;
        QTest::newRow("popup moved away") << false << QStringLiteral("move") << QPoint(150, 90) << true;
        QTest::newRow("popup moved, on it") << false << QStringLiteral("move") << QPoint(20, 210) << false;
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
        arrival->setAttribute(Qt::WA_TransparentForMouseEvents, passesInput);
        arrival->resize(120, 80);
        peltra::putInOverlay(arrival, &f.window);
        arrival->move(100, 50);
        arrival->show();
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
        QCOMPARE(arrivalClicks.count(), contentClicked || passesInput ? 0 : 1);
    }

    // A popup that ends when the host turns away keeps the activation of a
    // window of its own: only once pressed does a press elsewhere in the
    // window, or the window's deactivation, reach it as a deactivation.
    void popupIsDeactivatedOnlyOnceTheHostPressedOnIt_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("deactivations");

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
                return false;
            }
        } counter;
        counter.count = &reached;
        popup->installEventFilter(&counter);
        for (const QString& step : steps) {
            if (step == QLatin1String("on it")) {
                popup->show();
                f.click(QPoint(150, 90));
            } else if (step == QLatin1String("elsewhere")) {
                f.click(QPoint(300, 250));
            } else if (step == QLatin1String("hide")) {
                popup->hide();
            } else {
                QEvent deactivate(QEvent::WindowDeactivate);
                QApplication::sendEvent(popup, &deactivate);
            }
        }
        QCOMPARE(reached, deactivations);
    }

    void putInOverlayKeepsTheWidgetAsItWas()
    {
        OverlayFixture f;
        f.window.move(200, 150);
        QVERIFY(f.show());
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
        QCOMPARE(arrival.windowFlags() & Qt::WindowType_Mask, Qt::Widget);
        QCOMPARE(arrival.window(), &f.window);
        QCOMPARE(peltra::overlayWindowOf(&arrival), &f.window);
        QCOMPARE(arrival.objectName(), QStringLiteral("arrival"));
        QCOMPARE(arrival.styleSheet(), QStringLiteral("background: red;"));
        QVERIFY(arrival.testAttribute(Qt::WA_TranslucentBackground));
        QCOMPARE(arrival.size(), QSize(90, 60));
        QCOMPARE(arrival.pos(), QPoint(30, 40));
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
        effect->setGeometry(f.window.rect());
        effect->show();

        auto* later = new QPushButton(QStringLiteral("later"), &f.window);
        later->setGeometry(f.window.rect());
        later->show();
        QCOMPARE(f.window.childAt(150, 90), popup);
        QCOMPARE(f.window.childAt(300, 200), later);
        // A child raised by its own code goes beneath again.
        f.content->raise();
        QCOMPARE(f.window.childAt(150, 90), popup);
        const QObjectList& order = f.window.children();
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
        QCOMPARE(popup->geometry(), QRect(175, 130, 50, 40));

        f.window.resize(600, 500);
        for (auto kind : { peltra::OverlayKind::Effects, peltra::OverlayKind::Popups })
            QCOMPARE(peltra::overlayLayer(&f.window, kind)->geometry(), QRect(0, 0, 600, 500));

        const QPoint before = popup->mapToGlobal(QPoint(0, 0));
        f.window.move(f.window.pos() + QPoint(40, 30));
        QTRY_COMPARE(popup->mapToGlobal(QPoint(0, 0)), before + QPoint(40, 30));

        f.window.hide();
        QVERIFY(!popup->isVisible());
        f.window.show();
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

        QTest::newRow("centred in the window") << QSize(100, 50) << QRect() << QSize() << QPoint(150, 125);
        QTest::newRow("centred on an area") << QSize(40, 20) << QRect(0, 0, 100, 100) << QSize() << QPoint(30, 40);
        QTest::newRow("area by the right edge")
            << QSize(100, 100) << QRect(350, 0, 50, 50) << QSize() << QPoint(300, 0);
        QTest::newRow("larger than the window") << QSize(500, 400) << QRect() << QSize() << QPoint(0, 0);
        QTest::newRow("hidden window grown") << QSize(100, 50) << QRect() << QSize(800, 600) << QPoint(350, 275);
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
        QWidget popup;
        popup.resize(size);
        peltra::putInOverlay(&popup, &f.window);
        if (resizedTo.isValid())
            f.window.resize(resizedTo);
        peltra::centreInWindow(&popup, area);
        QCOMPARE(popup.pos(), expected);
    }

    // Two results at once: the one shown second goes beside the first where
    // the window has room, else where it covers the least of it, on the side
    // away from the first's close button (top right); centred again while
    // shown, it stays there. What is not a result, and a result not shown,
    // neither moves nor is avoided.
    void resultsShownTogetherKeepApart_data()
    {
        QTest::addColumn<QSize>("first");
        QTest::addColumn<QSize>("second");
        QTest::addColumn<bool>("firstShown");
        QTest::addColumn<bool>("secondIsResult");
        QTest::addColumn<QPoint>("expected"); // the second's place, in the 1295 x 908 window

        // Centred, the first lies at (488, 207) 319 x 493, or at (385, 189)
        // 525 x 530; the second at (491, 208) or (433, 194).
        QTest::newRow("beside it, where there is room")
            << QSize(319, 493) << QSize(314, 491) << true << true << QPoint(488 + 319 + 8, 208);
        QTest::newRow("no room beside: least covered, its close button free")
            << QSize(525, 530) << QSize(430, 520) << true << true << QPoint(1295 - 430, 908 - 520);
        QTest::newRow("not a result: centred over it")
            << QSize(525, 530) << QSize(430, 520) << true << false << QPoint(433, 194);
        QTest::newRow("the first not shown: centred")
            << QSize(525, 530) << QSize(430, 520) << false << true << QPoint(433, 194);
    }

    void resultsShownTogetherKeepApart()
    {
        QFETCH(QSize, first);
        QFETCH(QSize, second);
        QFETCH(bool, firstShown);
        QFETCH(bool, secondIsResult);
        QFETCH(QPoint, expected);
        OverlayFixture f;
        f.window.resize(1295, 908);
        QVERIFY(f.show());
        auto* a = new QWidget;
        auto* b = new QWidget;
        a->resize(first);
        b->resize(second);
        peltra::putInOverlay(a, &f.window, peltra::OverlayKind::Popups);
        peltra::putInOverlay(b, &f.window, peltra::OverlayKind::Popups);
        peltra::keepApartFromOtherResults(a);
        if (secondIsResult)
            peltra::keepApartFromOtherResults(b);
        peltra::centreInWindow(a);
        a->setVisible(firstShown);
        peltra::centreInWindow(b);
        b->show();
        QCOMPARE(b->pos(), expected);
        QVERIFY(f.window.rect().contains(b->geometry()));
        const QRect firstPlace = a->geometry();
        if (firstShown && secondIsResult) {
            QVERIFY(!b->geometry().intersects(QRect(firstPlace.topRight() - QPoint(47, 0), QSize(48, 48))));
        }
        peltra::centreInWindow(b);
        QCOMPARE(b->pos(), expected);
        QCOMPARE(a->geometry(), firstPlace);
    }
};

PELTRA_TEST_MAIN(TestWindowOverlay)
#include "tst_windowoverlay.moc"
