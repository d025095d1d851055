#include "support/EventRounds.h"
#include "support/TestMain.h"

#include "MouseDrive.h"

#include "widgets/DragShadow.h"
#include "widgets/FrameLess.h"
#include "widgets/MoveWidget.h"
#include "widgets/RTitleFollower.h"
#include "widgets/RUiFrameLessWidget.h"
#include "widgets/RWindowDrag.h"
#include "widgets/RoundedWidget.h"
#include "widgets/rWidgetMover.h"

#include <QHoverEvent>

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

    void topLevelMoveWidgetFollowsTheCursorUnlessMaximised()
    {
        MoveWidget window;
        window.setGeometry(100, 100, 200, 120);
        window.show();
        const QPoint start = window.pos();
        press(&window, QPoint(10, 10));
        moveHeld(&window, QPoint(-300, 510));
        release(&window, QPoint(-300, 510));
        QCOMPARE(window.pos(), start + QPoint(-310, 500));

        // A right-button drag and a move without press do nothing.
        const QPoint before = window.pos();
        press(&window, QPoint(10, 10), Qt::RightButton);
        moveHeld(&window, QPoint(60, 60), Qt::RightButton);
        release(&window, QPoint(60, 60), Qt::RightButton);
        moveHeld(&window, QPoint(90, 90));
        QCOMPARE(window.pos(), before);

        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        const QPoint maximised = window.pos();
        press(&window, QPoint(10, 10));
        moveHeld(&window, QPoint(80, 80));
        QCOMPARE(window.pos(), maximised);
    }

    void windowDragFollowsTheLeftButton()
    {
        QWidget window;
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.setGeometry(100, 100, 200, 120);
        new RWindowDrag(&window);
        window.show();
        const QPoint start = window.pos();

        // Held left button: the window keeps the cursor where it was taken,
        // also with another button held along.
        press(&window, QPoint(10, 10));
        moveHeld(&window, QPoint(40, 30));
        QCOMPARE(window.pos(), start + QPoint(30, 20));
        // Positions are local to the window, which has moved by (30, 20) already.
        moveHeld(&window, QPoint(50, 50), Qt::LeftButton | Qt::RightButton);
        QCOMPARE(window.pos(), start + QPoint(70, 60));
        release(&window, QPoint(50, 50));
        const QPoint dropped = window.pos();

        // After the release, a right-button drag, or a move without the left button: nothing.
        moveHeld(&window, QPoint(90, 90));
        press(&window, QPoint(10, 10), Qt::RightButton);
        moveHeld(&window, QPoint(60, 60), Qt::RightButton);
        release(&window, QPoint(60, 60), Qt::RightButton);
        press(&window, QPoint(10, 10));
        moveHeld(&window, QPoint(60, 60), Qt::NoButton);
        QCOMPARE(window.pos(), dropped);
        release(&window, QPoint(60, 60));

        // A double click takes the window as a press does.
        sendMouse(&window, QEvent::MouseButtonDblClick, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
        moveHeld(&window, QPoint(15, 20));
        QCOMPARE(window.pos(), dropped + QPoint(5, 10));
        release(&window, QPoint(15, 20));
    }

    // Left button alone: a move with another button held along leaves the
    // window where it is, and the drag goes on once the left is alone again.
    void windowDragWithTheLeftButtonAlone_data()
    {
        QTest::addColumn<bool>("leftOnly");
        QTest::addColumn<QPoint>("afterBothHeld");
        QTest::newRow("left among others") << false << QPoint(70, 60);
        QTest::newRow("left alone") << true << QPoint(30, 20);
    }

    void windowDragWithTheLeftButtonAlone()
    {
        QFETCH(bool, leftOnly);
        QFETCH(QPoint, afterBothHeld);
        QWidget window;
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.setGeometry(100, 100, 200, 120);
        (new RWindowDrag(&window))->setLeftButtonOnly(leftOnly);
        window.show();
        const QPoint start = window.pos();

        press(&window, QPoint(10, 10));
        moveHeld(&window, QPoint(40, 30));
        QCOMPARE(window.pos(), start + QPoint(30, 20));
        moveHeld(&window, QPoint(50, 50), Qt::LeftButton | Qt::RightButton);
        QCOMPARE(window.pos(), start + afterBothHeld);
        const QPoint held = window.pos();
        moveHeld(&window, QPoint(15, 20));
        QCOMPARE(window.pos(), held + QPoint(5, 10));
        release(&window, QPoint(15, 20));
    }

    void windowDragStartsWhereTheWindowAllows()
    {
        QWidget window;
        window.setGeometry(100, 100, 200, 120);
        new RWindowDrag(&window, [](const QMouseEvent& press) { return press.pos().y() < 30; });
        window.show();
        const QPoint start = window.pos();
        press(&window, QPoint(10, 40));
        moveHeld(&window, QPoint(30, 60));
        release(&window, QPoint(30, 60));
        QCOMPARE(window.pos(), start);
        press(&window, QPoint(10, 20));
        moveHeld(&window, QPoint(30, 60));
        release(&window, QPoint(30, 60));
        QCOMPARE(window.pos(), start + QPoint(20, 40));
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

        // Bottom-right corner: the outline follows, the window takes it on release.
        const QPoint corner(start.width() - 1, start.height() - 1);
        press(&window, corner);
        moveHeld(&window, corner + QPoint(100, 50));
        QVERIFY(frameLess.outline()->isVisible());
        const QRect outline = frameLess.outline()->geometry();
        QCOMPARE(outline.size(), start.size() + QSize(100, 50));
        QCOMPARE(window.size(), start.size());
        release(&window, corner + QPoint(100, 50));
        QVERIFY(!frameLess.outline()->isVisible());
        QCOMPARE(window.geometry(), outline);

        // Once the drag is over, mouse moves reach the window again.
        const int moves = window.moves;
        moveHeld(&window, QPoint(200, 150), Qt::NoButton);
        QCOMPARE(window.moves, moves + 1);
    }

    void frameLessKeepsTheMinimumAnchoredOpposite()
    {
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setMinimumSize(200, 150);
        window.setGeometry(100, 100, 400, 300);
        FrameLess frameLess(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect start = window.geometry();

        press(&window, QPoint(1, 1)); // top-left corner
        moveHeld(&window, QPoint(380, 280));
        release(&window, QPoint(380, 280));
        QCOMPARE(window.geometry().size(), QSize(200, 150));
        QCOMPARE(window.geometry().bottomRight(), start.bottomRight());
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
        const QPoint edge(maximised.width() - 2, maximised.height() / 2);
        press(&window, edge);
        moveHeld(&window, edge - QPoint(100, 0));
        release(&window, edge - QPoint(100, 0));
        QCOMPARE(window.geometry(), maximised);
    }

    void frameLessWidgetResizesFromItsBorder()
    {
        RUiFrameLessWidget widget;
        widget.setMinimumSize(200, 100);
        widget.setGeometry(100, 100, 300, 200);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));

        // Left border dragged past what the minimum width allows: the left side stays.
        moveHeld(&widget, QPoint(3, 100), Qt::NoButton);
        QCOMPARE(widget.region(), int(RUiFrameLessWidget::Left));
        press(&widget, QPoint(3, 100));
        moveHeld(&widget, QPoint(150, 100));
        QCOMPARE(widget.geometry().left(), 100);
        release(&widget, QPoint(150, 100));

        moveHeld(&widget, QPoint(298, 100), Qt::NoButton);
        QCOMPARE(widget.region(), int(RUiFrameLessWidget::Right));
        press(&widget, QPoint(298, 100));
        moveHeld(&widget, QPoint(348, 100));
        release(&widget, QPoint(348, 100));
        QCOMPARE(widget.width(), 348);

        press(&widget, QPoint(150, 100), Qt::RightButton);
        QVERIFY(!widget.isVisible());
    }

    void titleFollowerMovesOnlyItsFollowWidget()
    {
        QWidget window;
        window.setGeometry(100, 100, 300, 200);
        auto* strip = new RTitleFollower(&window);
        strip->setGeometry(0, 0, 300, 30);
        window.show();
        const QPoint start = window.pos();
        press(strip, QPoint(10, 10));
        moveHeld(strip, QPoint(50, 40));
        release(strip, QPoint(50, 40));
        QCOMPARE(window.pos(), start);

        strip->setFollowWidget(&window);
        press(strip, QPoint(10, 10));
        moveHeld(strip, QPoint(50, 40));
        release(strip, QPoint(50, 40));
        QCOMPARE(window.pos(), start + QPoint(40, 30));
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
