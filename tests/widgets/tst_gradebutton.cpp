// The anchor grade button: progress text and fill, folding, the room states
// that show it, and what pressing and releasing it ask for.
#include "live/manager/RLiveMgr.h"
#include "live/panel/rLiveGradeButton.h"
#include "room/gift/rGiftManager.h"
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;

// Each test builds its own button but shares the RLiveMgr and rGiftManager singletons and the
// static s_collapseMs. Inner widgets are fetched by object name ("progressBar", "labelLevel",
// "widgetProgress"), and the results are used without a null check, so renaming one in the form
// crashes the test instead of failing it.
class TestGradeButton : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row, so room state
    // set by one row can't leak into the next. m_roomId is not reset here; the test that sets it
    // clears it itself.
    void init()
    {
        RLiveMgr* live = RLiveMgr::getInstance();
        live->m_isInRoom = false;
        live->m_liveMode = 0;
        live->m_liveAnchorId.clear();
    }

    void progress_data()
    {
        QTest::addColumn<int>("received");
        QTest::addColumn<int>("required");
        QTest::addColumn<int>("value");
        QTest::newRow("quarter") << 50 << 200 << 25;
        // 300 of 200 would be 150 percent; the bar's value stops at 100.
        QTest::newRow("over") << 300 << 200 << 100;
        // Zero required must give 0 rather than a division by zero.
        QTest::newRow("nothing required") << 0 << 0 << 0;
        // 1 of 3 is 33.3 percent and the fraction is dropped.
        QTest::newRow("rounds down") << 1 << 3 << 33;
    }

    void progress()
    {
        QFETCH(int, received);
        QFETCH(int, required);
        QFETCH(int, value);
        rLiveGradeButton button;
        button.setProgress(received, required);
        auto* bar = button.findChild<QProgressBar*>(QStringLiteral("progressBar"));
        QCOMPARE(bar->value(), value);
        // The text keeps the raw amounts even where the value is capped, so the "over" row reads
        // 300/200 beside a value of 100.
        QCOMPARE(bar->text(), QStringLiteral("%1/%2").arg(received).arg(required));
    }

    // Unfolded within the room it is given (a hall's grade slot stands further
    // right on the anchor's panel than the own room's), the strip stays inside
    // it, and its amounts fit the bar, whole where a smaller size makes room,
    // whether the room or the amounts come first.
    void unfoldsWithinItsRoom_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("received");
        QTest::addColumn<int>("required");
        QTest::addColumn<bool>("whole");
        QTest::newRow("the form's width") << 145 << 6400 << 10000 << true;
        QTest::newRow("more than the form") << 400 << 123456 << 234567 << true;
        QTest::newRow("a hall's slot") << 86 << 6400 << 10000 << true;
        // With whole false the exact text is left open: it must still fit and not be empty, but it
        // may differ from the full amounts.
        QTest::newRow("six figures in a hall's slot") << 86 << 123456 << 234567 << false;
        QTest::newRow("hardly any room") << 50 << 6400 << 10000 << false;
    }

    void unfoldsWithinItsRoom()
    {
        QFETCH(int, room);
        QFETCH(int, received);
        QFETCH(int, required);
        QFETCH(bool, whole);
        const QString amounts = QStringLiteral("%1/%2").arg(received).arg(required);
        // A fresh button for each order, so the second pass can't profit from a layout left by the
        // first.
        for (const bool roomFirst : { true, false }) {
            rLiveGradeButton button;
            button.show();
            if (roomFirst) {
                button.setUnfoldedWidthLimit(room);
                button.setProgress(received, required);
            } else {
                button.setProgress(received, required);
                button.setUnfoldedWidthLimit(room);
            }
            button.expand();
            auto* bar = button.findChild<QProgressBar*>(QStringLiteral("progressBar"));
            // mapTo gives the bar's place in the button's own coordinates, whatever widgets lie
            // between them, so it can be compared with the button's width.
            const QRect barInButton(bar->mapTo(&button, QPoint(0, 0)), bar->size());
            // The failure text is built up front and shared by the checks below, because the row
            // name alone doesn't say which of the two orders failed.
            const QString what
                = QStringLiteral("%1, room %2, %3 first: button %4 wide, bar %5..%6, text \"%7\" %8 wide")
                      .arg(amounts)
                      .arg(room)
                      .arg(roomFirst ? QStringLiteral("room") : QStringLiteral("amounts"))
                      .arg(button.width())
                      .arg(barInButton.left())
                      .arg(barInButton.right())
                      .arg(bar->text())
                      .arg(bar->fontMetrics().horizontalAdvance(bar->text()));
            // The limit can only narrow the strip: a room of 86 gives 86, while 400 still gives
            // the form's 145.
            QVERIFY2(button.width() == qMin(room, 145), qPrintable(what));
            // QRect::right() is the last column inside the rectangle, so a button 145 wide allows
            // a bar that ends at column 144.
            QVERIFY2(barInButton.right() < button.width(), qPrintable(what));
            // The centred text lies within the bar, clear of the grade image
            // over the bar's left end.
            const int textWidth = bar->fontMetrics().horizontalAdvance(bar->text());
            // A text 60 wide in a bar 100 wide starts 20 columns in. A text wider than the bar
            // makes the offset negative, which the checks below then catch.
            const int textLeft = barInButton.left() + (bar->width() - textWidth) / 2;
            const QLabel* level = button.findChild<QLabel*>(QStringLiteral("labelLevel"));
            QVERIFY2(textLeft > level->geometry().right(), qPrintable(what));
            // The added 1 turns the inclusive right edge into an end position: a bar over columns
            // 10 to 59 holds a text that starts at 10 and is 50 wide, since 60 equals 59 + 1.
            QVERIFY2(textLeft + textWidth <= barInButton.right() + 1, qPrintable(what));
            if (whole) {
                QVERIFY2(bar->text() == amounts, qPrintable(what));
            }
            // An empty text has no width and could pass the fitting checks, so it is ruled out
            // separately.
            QVERIFY2(!bar->text().isEmpty(), qPrintable(what));
        }
    }

    void foldsAndUnfolds()
    {
        // The delay is static and so applies to every button. QTRY_COMPARE gives up after five
        // seconds by default, which the usual 5000 ms would just about use up; 50 ms leaves ample
        // margin.
        rLiveGradeButton::s_collapseMs = 50;
        rLiveGradeButton button;
        button.show();
        QCOMPARE(button.width(), 26);
        auto* strip = button.findChild<QWidget*>(QStringLiteral("widgetProgress"));
        button.expand();
        QCOMPARE(button.width(), 145);
        QVERIFY(strip->isVisible());
        // No leave event is sent here: the strip folds by itself once the delay has passed, and
        // QTRY_COMPARE keeps the event loop running until it does.
        QTRY_COMPARE(button.width(), 26);
        QVERIFY(!strip->isVisible());

        // After a refresh the strip reads 0/0 and hovering does not unfold it.
        button.refresh();
        QLabel* level = button.findChild<QLabel*>(QStringLiteral("labelLevel"));
        QEvent enter(QEvent::Enter);
        // The event goes to the level label, not to the button, since hovering that label is what
        // unfolds the strip. sendEvent delivers before it returns, so the width can be compared at
        // once.
        QCoreApplication::sendEvent(level, &enter);
        QCOMPARE(button.width(), 26);
        button.setProgress(5, 10);
        QCoreApplication::sendEvent(level, &enter);
        QCOMPARE(button.width(), 145);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(level, &leave);
        // Leaving folds the strip within the event itself, without the delay that follows
        // expand().
        QCOMPARE(button.width(), 26);
        // Later buttons in this process get the usual delay back.
        rLiveGradeButton::s_collapseMs = 5000;
    }

    void refreshShowsItForTheRoomState_data()
    {
        QTest::addColumn<bool>("inRoom");
        QTest::addColumn<int>("liveMode");
        QTest::addColumn<QString>("anchorId");
        QTest::addColumn<bool>("visible");
        QTest::newRow("outside a room") << false << 0 << "" << true;
        QTest::newRow("own room") << true << 1 << "" << true;
        QTest::newRow("joined room with anchor") << true << 2 << "20002" << true;
        // An empty anchor id hides the button only in mode 2; the "own room" row has none either
        // and stays visible.
        QTest::newRow("joined room without anchor") << true << 2 << "" << false;
    }

    void refreshShowsItForTheRoomState()
    {
        QFETCH(bool, inRoom);
        QFETCH(int, liveMode);
        QFETCH(QString, anchorId);
        QFETCH(bool, visible);
        RLiveMgr* live = RLiveMgr::getInstance();
        live->m_isInRoom = inRoom;
        live->m_liveMode = liveMode;
        live->m_liveAnchorId = anchorId;
        QWidget parent;
        // The parent owns the button and deletes it at the end of the row. isVisible() is true
        // only if the ancestors are shown too, hence parent.show() before the check.
        auto* button = new rLiveGradeButton(&parent);
        parent.show();
        button->refresh();
        QCOMPARE(button->isVisible(), visible);
        // The tooltip follows m_isInRoom alone: modes 1 and 2 expect the same text.
        QCOMPARE(button->findChild<QLabel*>(QStringLiteral("labelLevel"))->toolTip(),
            inRoom ? QStringLiteral("赠送礼物助TA升级") : QStringLiteral("用户赠送礼物，可助你升级"));
    }

    void pressAndRelease()
    {
        rLiveGradeButton button;
        QLabel* level = button.findChild<QLabel*>(QStringLiteral("labelLevel"));
        // The trailing underscore is needed because union is a C++ keyword.
        QSignalSpy union_(&button, &rLiveGradeButton::sigUnionGrade);
        QSignalSpy panel(rGiftManager::getInstance(), &rGiftManager::sigShowGiftPanel);
        // Without a room a press does nothing, the release still opens the gift panel.
        QTest::mousePress(level, Qt::LeftButton);
        QTest::mouseRelease(level, Qt::LeftButton);
        QCOMPARE(union_.count(), 0);
        QCOMPARE(panel.count(), 1);
        // m_isInRoom is still false from init(), so the mode alone turns the press into a
        // sigUnionGrade.
        RLiveMgr::getInstance()->m_liveMode = 2;
        QTest::mousePress(level, Qt::LeftButton);
        QCOMPARE(union_.count(), 1);
    }

    void ownRoomPressAsksForTheLevel()
    {
        LocalServerFixture server;
        QVERIFY(server.start());
        RLiveMgr* live = RLiveMgr::getInstance();
        live->m_liveMode = 1;
        live->m_roomId = QStringLiteral("LP10001");
        const QString command = QStringLiteral("LiveRoomCmd.getCurrentAnchorLevel");
        // The reply has to be registered before the press, which sends the command. 30 of 120
        // should then show as 25 percent.
        server.onReply(command,
            LocalServerFixture::reply(
                1, LocalServerFixture::message(command, { { "receivedMoney", 30 }, { "requireMoney", 120 } })));
        rLiveGradeButton button;
        QTest::mousePress(button.findChild<QLabel*>(QStringLiteral("labelLevel")), Qt::LeftButton);
        auto* bar = button.findChild<QProgressBar*>(QStringLiteral("progressBar"));
        // The reply arrives through the event loop, so the text is waited for; the value can be
        // compared directly after it.
        QTRY_COMPARE(bar->text(), QStringLiteral("30/120"));
        QCOMPARE(bar->value(), 25);
        live->m_roomId.clear();
        server.stop();
    }
};

PELTRA_TEST_MAIN(TestGradeButton)
#include "tst_gradebutton.moc"
