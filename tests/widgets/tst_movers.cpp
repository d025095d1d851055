#include "support/EventRounds.h"
#include "support/TestMain.h"

#include "MouseDrive.h"

#include "widgets/FrameLess.h"
#include "widgets/MoveWidget.h"
#include "widgets/RTitleFollower.h"
#include "widgets/RUiFrameLessWidget.h"
#include "widgets/RWindowDrag.h"
#include "widgets/RoundedWidget.h"
#include "widgets/rWidgetMover.h"

#include <QHoverEvent>
#include <QListWidget>
#include <QPushButton>

using namespace peltra::test;

namespace {

// Counts the mouse moves that reach the window itself.
class CountingWindow : public QWidget
{
public:
    int moves = 0;

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        ++moves;
        QWidget::mouseMoveEvent(event);
    }
};

// Counts the mouse presses that reach a widget.
class CountingParent : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        QWidget::mousePressEvent(event);
    }
};

void hover(QWidget* w, QPoint local)
{
    QHoverEvent event(QEvent::HoverMove, local, local);
    QApplication::sendEvent(w, &event);
}

} // namespace

class TestMovers : public QObject
{
    Q_OBJECT

private slots:
    void childMoveWidgetStaysInsideItsParent_data()
    {
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("inside") << QPoint(30, 20) << QPoint(40, 30);
        QTest::newRow("past the right edge") << QPoint(1000, 0) << QPoint(200, 10);
        QTest::newRow("past the top left") << QPoint(-500, -500) << QPoint(0, 0);
        QTest::newRow("past the bottom") << QPoint(0, 900) << QPoint(10, 150);
    }

    void childMoveWidgetStaysInsideItsParent()
    {
        QFETCH(QPoint, drag);
        QFETCH(QPoint, expected);
        QWidget parent;
        parent.resize(300, 200);
        auto* child = new MoveWidget(&parent);
        child->setGeometry(10, 10, 100, 50);
        parent.show();
        press(child, QPoint(5, 5));
        moveHeld(child, QPoint(5, 5) + drag);
        release(child, QPoint(5, 5) + drag);
        QCOMPARE(child->pos(), expected);
    }

    // A window is never moved by hand: its drag goes to the window manager,
    // once a press, and not for a maximised window.
    void topLevelMoveWidgetHandsItsDragToTheWindowManager()
    {
        MoveWidget window;
        window.setGeometry(100, 100, 200, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(movesAsked(&window, [&] { pressMoveRelease(&window, QPoint(10, 10), QPoint(-300, 500)); }), 1);
        // A right-button drag, a move without press, another button held along.
        QCOMPARE(movesAsked(&window,
                     [&] {
                         press(&window, QPoint(10, 10), Qt::RightButton);
                         moveHeld(&window, QPoint(60, 60), Qt::RightButton);
                         release(&window, QPoint(60, 60), Qt::RightButton);
                         moveHeld(&window, QPoint(90, 90));
                         pressMoveRelease(&window, QPoint(10, 10), QPoint(50, 50), Qt::LeftButton | Qt::RightButton);
                     }),
            0);
        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        QSignalSpy asked(window.drag(), &RWindowDrag::systemMoveAsked);
        pressMoveRelease(&window, QPoint(10, 10), QPoint(80, 80));
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.at(0).at(0).toBool(), false);
    }

    // A drag with the left button is handed to the window manager as soon as
    // the cursor has left the press by the drag distance, once a press; a
    // click or a jitter stays a click.
    void windowDragIsHandedToTheWindowManagerOncePerPress()
    {
        QWidget window;
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.setGeometry(100, 100, 200, 120);
        new RWindowDrag(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int near = QApplication::startDragDistance() - 1;
        QCOMPARE(movesAsked(&window, [&] { pressMoveRelease(&window, QPoint(10, 10), QPoint(near, 0)); }), 0);
        QCOMPARE(movesAsked(&window,
                     [&] {
                         press(&window, QPoint(10, 10));
                         moveHeld(&window, QPoint(40, 30));
                         moveHeld(&window, QPoint(80, 60), Qt::LeftButton | Qt::RightButton);
                         release(&window, QPoint(80, 60));
                     }),
            1);
        // After the release, a right-button drag, or a move without the left button: nothing.
        QCOMPARE(movesAsked(&window,
                     [&] {
                         moveHeld(&window, QPoint(90, 90));
                         pressMoveRelease(&window, QPoint(10, 10), QPoint(50, 50), Qt::RightButton);
                         pressMoveRelease(&window, QPoint(10, 10), QPoint(50, 50), Qt::NoButton);
                     }),
            0);
        // A double click takes the window as a press does.
        QCOMPARE(movesAsked(&window,
                     [&] {
                         sendMouse(
                             &window, QEvent::MouseButtonDblClick, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
                         moveHeld(&window, QPoint(25, 30));
                         release(&window, QPoint(25, 30));
                     }),
            1);
    }

    // Left button alone: a move with another button held along does not start
    // the drag, and it starts once the left is alone again.
    void windowDragWithTheLeftButtonAlone_data()
    {
        QTest::addColumn<bool>("leftOnly");
        QTest::addColumn<int>("askedWithBothHeld");
        QTest::newRow("left among others") << false << 1;
        QTest::newRow("left alone") << true << 0;
    }

    void windowDragWithTheLeftButtonAlone()
    {
        QFETCH(bool, leftOnly);
        QFETCH(int, askedWithBothHeld);
        QWidget window;
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.setGeometry(100, 100, 200, 120);
        (new RWindowDrag(&window))->setLeftButtonOnly(leftOnly);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        press(&window, QPoint(10, 10));
        QCOMPARE(movesAsked(&window, [&] { moveHeld(&window, QPoint(50, 50), Qt::LeftButton | Qt::RightButton); }),
            askedWithBothHeld);
        QCOMPARE(movesAsked(&window, [&] { moveHeld(&window, QPoint(60, 60)); }), 1 - askedWithBothHeld);
        release(&window, QPoint(60, 60));
    }

    void windowDragStartsWhereTheWindowAllows()
    {
        QWidget window;
        window.setGeometry(100, 100, 200, 120);
        new RWindowDrag(&window, [](const QMouseEvent& press) { return press.pos().y() < 30; });
        window.show();
        QCOMPARE(movesAsked(&window, [&] { pressMoveRelease(&window, QPoint(10, 40), QPoint(20, 20)); }), 0);
        QCOMPARE(movesAsked(&window, [&] { pressMoveRelease(&window, QPoint(10, 20), QPoint(20, 20)); }), 1);
        // A window manager that placed the window elsewhere without telling
        // the client: the screen points of the mouse lie away from where the
        // client has the window. Where the press lies in the window decides.
        const QPoint elsewhere(700, 300);
        const auto sendAway = [&](QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent event(type, local, window.mapToGlobal(local) + elsewhere, button, buttons, Qt::NoModifier);
            QApplication::sendEvent(&window, &event);
        };
        const auto dragAway = [&](QPoint from) {
            sendAway(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
            sendAway(QEvent::MouseMove, from + QPoint(20, 20), Qt::NoButton, Qt::LeftButton);
            sendAway(QEvent::MouseButtonRelease, from + QPoint(20, 20), Qt::LeftButton, Qt::NoButton);
        };
        QCOMPARE(movesAsked(&window, [&] { dragAway(QPoint(10, 20)); }), 1);
        QCOMPARE(movesAsked(&window, [&] { dragAway(QPoint(10, 40)); }), 0);
    }

    // A child that keeps its presses (a list, a page view) lets no drag
    // start, unless it is a grip: by itself (what it lets through), or with
    // everything inside it, also what is added later.
    void gripsStartTheDragOfTheirWindow()
    {
        QWidget window;
        window.setGeometry(100, 100, 300, 200);
        auto* drag = new RWindowDrag(&window);
        auto* strip = new QWidget(&window);
        strip->setGeometry(0, 0, 300, 40);
        auto* button = new QPushButton(strip);
        button->setGeometry(260, 5, 30, 30);
        auto* page = new QListWidget(&window);
        page->setGeometry(0, 40, 300, 160);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* pageFace = page->viewport();
        QCOMPARE(
            movesAsked(&window, [&] { peltra::test::pressMoveRelease(pageFace, QPoint(10, 10), QPoint(20, 20)); }), 0);
        QCOMPARE(
            movesAsked(&window, [&] { peltra::test::pressMoveRelease(strip, QPoint(10, 10), QPoint(20, 20)); }), 1);

        auto* title = RWindowDrag::byGrip(&window, strip);
        Q_UNUSED(title);
        delete drag;
        QCOMPARE(
            movesAsked(&window, [&] { peltra::test::pressMoveRelease(&window, QPoint(10, 100), QPoint(20, 20)); }), 0);
        QCOMPARE(
            movesAsked(&window, [&] { peltra::test::pressMoveRelease(strip, QPoint(10, 10), QPoint(20, 20)); }), 1);
        QCOMPARE(movesAsked(&window, [&] { peltra::test::pressMoveRelease(button, QPoint(5, 5), QPoint(20, 20)); }), 0);

        title->addGrip(page, true);
        QCOMPARE(
            movesAsked(&window, [&] { peltra::test::pressMoveRelease(pageFace, QPoint(10, 10), QPoint(20, 20)); }), 1);
        auto* later = new QWidget(pageFace);
        later->setGeometry(0, 0, 50, 50);
        later->show();
        QCOMPARE(
            movesAsked(&window, [&] { peltra::test::pressMoveRelease(later, QPoint(10, 10), QPoint(20, 20)); }), 1);
    }

    // A window that keeps the mouse lets no press through to its parent; by
    // default the press goes on as the window's own handler leaves it.
    void windowDragKeepsTheMouseWhenAsked_data()
    {
        QTest::addColumn<bool>("keeps");
        QTest::newRow("passes on") << false;
        QTest::newRow("keeps") << true;
    }

    void windowDragKeepsTheMouseWhenAsked()
    {
        QFETCH(bool, keeps);
        CountingParent parent;
        parent.resize(400, 300);
        auto* child = new QWidget(&parent);
        child->setGeometry(50, 50, 100, 80);
        auto* drag = new RWindowDrag(child);
        drag->setKeepsMouse(keeps);
        parent.show();
        press(child, QPoint(10, 10));
        moveHeld(child, QPoint(20, 15));
        release(child, QPoint(20, 15));
        QCOMPARE(child->pos(), QPoint(60, 55));
        QCOMPARE(parent.presses, keeps ? 0 : 1);
    }

    void moverDragsOnlyFromItsBand()
    {
        QWidget parent;
        parent.resize(400, 300);
        auto* target = new QWidget(&parent);
        target->setGeometry(50, 50, 200, 100);
        rWidgetMover mover(target, &parent);
        parent.show();

        press(target, QPoint(10, 40)); // below the default 34 px band
        moveHeld(target, QPoint(30, 60));
        release(target, QPoint(30, 60));
        QCOMPARE(target->pos(), QPoint(50, 50));

        press(target, QPoint(150, 20)); // inside the band; x is not looked at
        moveHeld(target, QPoint(170, 45));
        release(target, QPoint(170, 45));
        QCOMPARE(target->pos(), QPoint(70, 75));

        mover.setDragArea(QRect(0, 0, 113, 43));
        press(target, QPoint(10, 40));
        moveHeld(target, QPoint(20, 40));
        release(target, QPoint(20, 40));
        QCOMPARE(target->pos(), QPoint(80, 75));
    }

    void moverThatIsNotFreeKeepsTheTargetInside()
    {
        QWidget parent;
        parent.resize(400, 300);
        auto* target = new QWidget(&parent);
        target->setGeometry(50, 50, 200, 100);
        rWidgetMover mover(target, &parent);
        mover.setFreeMove(false);
        parent.show();
        press(target, QPoint(10, 10));
        moveHeld(target, QPoint(10 + 160, 10)); // would end at x 210 > 400 - 200
        QCOMPARE(target->pos(), QPoint(50, 50));
        moveHeld(target, QPoint(10 + 100, 10 + 50));
        QCOMPARE(target->pos(), QPoint(150, 100));
        release(target, QPoint(110, 60));
    }

    void moverWithLongPressStartsAfterTheHold()
    {
        QWidget parent;
        parent.resize(400, 300);
        auto* target = new QWidget(&parent);
        target->setGeometry(50, 50, 200, 100);
        rWidgetMover mover(target, &parent);
        mover.setLongPressTime(1);
        parent.show();

        // Released before the hold ends: nothing moves.
        press(target, QPoint(10, 10));
        moveHeld(target, QPoint(40, 10));
        release(target, QPoint(40, 10));
        QVERIFY(peltra::test::passTimers(1200));
        moveHeld(target, QPoint(60, 10));
        QCOMPARE(target->pos(), QPoint(50, 50));

        QCursor::setPos(target->mapToGlobal(QPoint(10, 10)));
        press(target, QPoint(10, 10));
        QVERIFY(peltra::test::passTimers(1500)); // the one-second hold has had its turn
        moveHeld(target, QPoint(40, 30));
        QCOMPARE(target->pos(), QPoint(80, 70));
        release(target, QPoint(40, 30));
    }

    void frameLessClassifiesEdgesBeforeCorners_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("edge");
        // Rectangle (100, 100, 400, 300), margin 5.
        QTest::newRow("3 px inside the right edge") << QPoint(497, 250) << int(FrameLess::Right);
        QTest::newRow("left edge band") << QPoint(98, 250) << int(FrameLess::Left);
        QTest::newRow("left edge meets the corner") << QPoint(105, 105) << int(FrameLess::Left);
        QTest::newRow("top") << QPoint(300, 102) << int(FrameLess::Top);
        QTest::newRow("bottom") << QPoint(300, 398) << int(FrameLess::Bottom);
        QTest::newRow("bottom right") << QPoint(499, 399) << int(FrameLess::BottomRight);
        QTest::newRow("top right") << QPoint(499, 101) << int(FrameLess::TopRight);
        QTest::newRow("top left") << QPoint(102, 101) << int(FrameLess::TopLeft);
        QTest::newRow("inside") << QPoint(300, 250) << int(FrameLess::None);
    }

    void frameLessClassifiesEdgesBeforeCorners()
    {
        QFETCH(QPoint, point);
        QFETCH(int, edge);
        QCOMPARE(FrameLess::classify(point, QRect(100, 100, 400, 300)), edge);
    }

    // The cursor shows the edge; a press there hands the resize to the window
    // manager (refused here: the window keeps its size) and does not reach
    // the window; once the press is over, mouse moves reach it again.
    void frameLessResizesByItsEdges()
    {
        CountingWindow window;
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.setMouseTracking(true);
        window.setMinimumSize(200, 150);
        window.setGeometry(100, 100, 400, 300);
        FrameLess frameLess(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect start = window.frameGeometry();

        hover(&window, QPoint(start.width() - 3, start.height() / 2));
        QCOMPARE(window.cursor().shape(), Qt::SizeHorCursor);
        hover(&window, QPoint(start.width() / 2, start.height() / 2));
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);

        QSignalSpy asked(&frameLess, &FrameLess::systemResizeAsked);
        press(&window, QPoint(start.width() / 2, start.height() / 2));
        release(&window, QPoint(start.width() / 2, start.height() / 2));
        QCOMPARE(asked.count(), 0);
        const QPoint corner(start.width() - 1, start.height() - 1);
        press(&window, corner);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.at(0).at(0).toInt(), int(FrameLess::BottomRight));
        QCOMPARE(FrameLess::edgesOf(asked.at(0).at(0).toInt()), Qt::BottomEdge | Qt::RightEdge);
        moveHeld(&window, corner + QPoint(100, 50));
        release(&window, corner + QPoint(100, 50));
        QCOMPARE(window.frameGeometry(), start);
        const int moves = window.moves;
        moveHeld(&window, QPoint(200, 150), Qt::NoButton);
        QCOMPARE(window.moves, moves + 1);
    }

    void frameLessLeavesAMaximisedWindowAlone()
    {
        QWidget window;
        window.setGeometry(100, 100, 400, 300);
        FrameLess frameLess(&window);
        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        const QRect maximised = window.geometry();
        hover(&window, QPoint(maximised.width() - 2, maximised.height() / 2));
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
        QSignalSpy asked(&frameLess, &FrameLess::systemResizeAsked);
        const QPoint edge(maximised.width() - 2, maximised.height() / 2);
        press(&window, edge);
        release(&window, edge);
        QCOMPARE(asked.count(), 0);
    }

    // The border shows where a press resizes; the resize is the window
    // manager's (refused here: the size stays); a right-button press closes.
    void frameLessWidgetResizesFromItsBorder()
    {
        RUiFrameLessWidget widget;
        widget.setMinimumSize(200, 100);
        widget.setGeometry(100, 100, 300, 200);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        moveHeld(&widget, QPoint(3, 100), Qt::NoButton);
        QCOMPARE(widget.region(), int(RUiFrameLessWidget::Left));
        QCOMPARE(widget.cursor().shape(), Qt::SizeHorCursor);
        QCOMPARE(RUiFrameLessWidget::edgesOf(widget.region()), Qt::Edges(Qt::LeftEdge));
        pressMoveRelease(&widget, QPoint(3, 100), QPoint(150, 0));
        QCOMPARE(widget.geometry(), QRect(100, 100, 300, 200));
        // A move with the button held leaves the region as it was.
        moveHeld(&widget, QPoint(298, 195), Qt::LeftButton);
        QCOMPARE(widget.region(), int(RUiFrameLessWidget::Left));
        moveHeld(&widget, QPoint(298, 195), Qt::NoButton);
        QCOMPARE(widget.region(), int(RUiFrameLessWidget::BottomRight));

        press(&widget, QPoint(150, 100), Qt::RightButton);
        QVERIFY(!widget.isVisible());
    }

    // The strip drags the window it follows, and only once it follows one;
    // presses on the window elsewhere do not.
    void titleFollowerMovesOnlyItsFollowWidget()
    {
        QWidget window;
        window.setGeometry(100, 100, 300, 200);
        auto* strip = new RTitleFollower(&window);
        strip->setGeometry(0, 0, 300, 30);
        window.show();
        QCOMPARE(movesAsked(&window, [&] { pressMoveRelease(strip, QPoint(10, 10), QPoint(40, 30)); }), 0);
        strip->setFollowWidget(&window);
        strip->setFollowWidget(&window);
        QCOMPARE(movesAsked(&window, [&] { pressMoveRelease(strip, QPoint(10, 10), QPoint(40, 30)); }), 1);
        QCOMPARE(movesAsked(&window, [&] { pressMoveRelease(&window, QPoint(10, 100), QPoint(40, 30)); }), 0);
        strip->setFollowWidget(nullptr);
        QCOMPARE(movesAsked(&window, [&] { pressMoveRelease(strip, QPoint(10, 10), QPoint(40, 30)); }), 0);
    }

    void roundedWidgetKeepsAPositiveRadius()
    {
        RoundedWidget widget;
        widget.setRadius(0);
        QCOMPARE(widget.radius(), 12);
        widget.setRadius(-3);
        QCOMPARE(widget.radius(), 12);
        widget.setRadius(20);
        QCOMPARE(widget.radius(), 20);
        QPixmap picture(400, 200);
        picture.fill(Qt::red);
        widget.setPixmap(picture, QSize(100, 100));
        QCOMPARE(widget.pixmap().size(), QSize(100, 100));
    }
};

PELTRA_TEST_MAIN(TestMovers)
#include "tst_movers.moc"
