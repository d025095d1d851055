// The chat safe-mode unlock windows (ID-card digits, SMS code, order dates) and
// their chooser, against the local server.
#include "SecurityKit.h"
#include "app/security/RCheckIdWidget.h"
#include "app/security/RCheckMsgWidget.h"
#include "app/security/RCheckOrderWidget.h"
#include "app/security/RSafeChatModeWidget.h"
#include "app/security/RSecurityTimes.h"
#include "support/EventRounds.h"
#include "support/LocalServerFixture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "web/rGlobalWidgetManager.h"
#include "web/rServiceChatWidget.h"
#include "widgets/rSignalsMgr.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QWebEngineView>
#include <QtTest>

using peltra::test::LocalServerFixture;
using namespace security::test;

namespace {

// Empties the box and then types key by key, so the box's own filter and length limit decide what
// stays. Callers that expect the text unchanged must pass text the box accepts.
void type(const QWidget* window, const char* name, const QString& text)
{
    QLineEdit* box = child<QLineEdit>(window, name);
    box->clear();
    QTest::keyClicks(box, text);
}

} // namespace

// The server is shared by the tests but reset after each one, so request counts start from zero.
// Windows built inside a test die with it, while the chooser and the windows it opens outlive a
// test and have to be closed by the test that used them.
class TestChatUnlock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RSecurityTimes::tickMs = 20;
        // How long a success message stays before the window closes. 300 ms leaves room for the
        // clicks made during that pause and still ends well within the default wait of the QTRY
        // macros.
        RSecurityTimes::unlockCloseMs = 300;
        QVERIFY(m_server.start());
    }

    // Clears recorded requests, prepared replies and reply delays, so that a refusal or a delay
    // set by one test cannot reach the next.
    void cleanup() { m_server.server()->reset(); }

    void cleanupTestCase()
    {
        // The shared windows go before the application object does.
        rGlobalWidgetManager::getInstance()->release();
        m_server.stop();
    }

    // --- ID-card digits ---

    void idCardBoxTakesFourLettersOrDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("fifth character") << "12X45"
                                         << "12X4";
        // Five keys, three kept: a refused character takes up no place, so the 4 still fits.
        QTest::newRow("space and punctuation") << "1 2#4"
                                               << "124";
        QTest::newRow("letters and digits") << "ab12"
                                            << "ab12";
        // A box that checked for a number would let a sign through, so this row holds it to
        // letters and digits.
        QTest::newRow("signs") << "-+12"
                               << "12";
    }

    void idCardBoxTakesFourLettersOrDigits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        RCheckIdWidget window;
        type(&window, "lineEdit_code", typed);
        QCOMPARE(child<QLineEdit>(&window, "lineEdit_code")->text(), kept);
    }

    // The sent column tells whether the check gets past the window. Fewer than four characters are
    // stopped there with a toast, while four go to the server and the reply decides between the
    // last two texts.
    void idCardCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("toast");
        QTest::newRow("empty") << "" << false << QStringLiteral("请输入正确的身份证后四位数字");
        QTest::newRow("three characters") << "12X" << false << QStringLiteral("请输入正确的身份证后四位数字");
        QTest::newRow("accepted, sent as typed") << "12X4" << true << QStringLiteral("认证成功");
        QTest::newRow("refused: own text, not the server's")
            << "9999" << true << QStringLiteral("认证失败，请重新输入");
    }

    // Covers both outcomes in one body: a local refusal must leave no request behind, and a sent
    // one must carry the digits exactly as typed, with the X kept in upper case.
    void idCardCheck()
    {
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        QFETCH(QString, toast);
        RCheckIdWidget window;
        window.showWindow();
        type(&window, "lineEdit_code", typed);
        click(&window, "pushButton_check");
        QTRY_COMPARE(toastText(&window), toast);
        if (sent) {
            QCOMPARE(m_server.requests(QStringLiteral("UserCmd.unlockChatSafeModeByIdCard")).size(), 1);
            QCOMPARE(
                field(m_server.lastRequest(QStringLiteral("UserCmd.unlockChatSafeModeByIdCard")), "idCard"), typed);
        } else {
            QVERIFY(m_server.requests(QStringLiteral("UserCmd.unlockChatSafeModeByIdCard")).isEmpty());
        }
        auto* check = child<QPushButton>(&window, "pushButton_check");
        // The button gets its text back and is enabled again after a refusal as well as after a
        // success, and the digits stay in the box so that a wrong one can be corrected.
        QTRY_COMPARE(check->text(), QStringLiteral("开始认证"));
        QVERIFY(check->isEnabled());
        QCOMPARE(child<QLineEdit>(&window, "lineEdit_code")->text(), typed);
    }

    void idCardButtonWaitsForTheReply()
    {
        // Holds the reply back for 300 ms; without the delay the waiting state could be over
        // before it is looked at.
        m_server.setReplyDelay(QStringLiteral("UserCmd.unlockChatSafeModeByIdCard"), 300);
        RCheckIdWidget window;
        window.showWindow();
        type(&window, "lineEdit_code", QStringLiteral("9999"));
        click(&window, "pushButton_check");
        auto* check = child<QPushButton>(&window, "pushButton_check");
        // Compared without polling, since the button must change within the click itself. A change
        // made later would leave a gap in which a second click could send again.
        QCOMPARE(check->text(), QStringLiteral("请稍等"));
        QVERIFY(!check->isEnabled());
        click(&window, "pushButton_check");
        QTRY_COMPARE(check->text(), QStringLiteral("开始认证"));
        // Counted after the reply has come and the button is ready again, so a request from the
        // second click would have shown up.
        QCOMPARE(m_server.requests(QStringLiteral("UserCmd.unlockChatSafeModeByIdCard")).size(), 1);
    }

    // During the pause after a success, back and close do nothing and the window goes away by
    // itself. No sigBack is sent on that road, so whoever listens for it is not told to return to
    // the earlier window.
    void idCardSuccessHoldsThenCloses()
    {
        RCheckIdWidget window;
        QSignalSpy back(&window, &RCheckIdWidget::sigBack);
        window.showWindow();
        type(&window, "lineEdit_code", QStringLiteral("12X4"));
        click(&window, "pushButton_check");
        QTRY_COMPARE(toastText(&window), QStringLiteral("认证成功"));
        // Both clicks fall into the 300 ms pause, and the window must still be visible after them.
        click(&window, "pushButton_back");
        click(&window, "pushButton_close");
        QVERIFY(window.isVisible());
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(back.count(), 0);

        // Shown again: emptied, and back works once more.
        window.showWindow();
        QVERIFY(child<QLineEdit>(&window, "lineEdit_code")->text().isEmpty());
        click(&window, "pushButton_back");
        QVERIFY(!window.isVisible());
        // One signal in total: the two clicks during the pause added nothing, and the lock on the
        // back button ended when the window was shown again.
        QCOMPARE(back.count(), 1);
    }

    void idCardReplyAfterTheWindowIsGone()
    {
        m_server.setReplyDelay(QStringLiteral("UserCmd.unlockChatSafeModeByIdCard"), 100);
        // Made with new because it has to be destroyed in the middle of the test, while its
        // request is still under way.
        auto* window = new RCheckIdWidget();
        type(window, "lineEdit_code", QStringLiteral("12X4"));
        click(window, "pushButton_check");
        delete window;
        // Shows that the request really left before the window died; otherwise there would be no
        // late reply to test. The posted events are run last, so that work queued by the reply
        // gets its turn too.
        QVERIFY(m_server.waitForRequest(QStringLiteral("UserCmd.unlockChatSafeModeByIdCard")));
        QVERIFY(peltra::test::waitForReplies()); // the late reply must find nothing to touch
        QVERIFY(peltra::test::runPosted());
    }

    // --- SMS code ---

    void phoneBoxTakesAMobileNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // A mobile number starts with 1. The 2 is refused, and each later digit is then tried as
        // the first one and refused in turn, so the box stays empty.
        QTest::newRow("first digit not 1") << "23890"
                                           << "";
        // Twelve digits typed, eleven kept.
        QTest::newRow("twelfth digit") << "138001380001"
                                       << "13800138000";
        QTest::newRow("letters") << "13a8"
                                 << "138";
    }

    void phoneBoxTakesAMobileNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        RCheckMsgWidget window;
        type(&window, "lineEdit_phone", typed);
        QCOMPARE(child<QLineEdit>(&window, "lineEdit_phone")->text(), kept);
    }

    // An empty command means that nothing may be sent, and an empty toast means that no toast is
    // checked. The rows together show that both buttons need a full number, but the code box
    // matters to the check button alone.
    void smsButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("toast");
        const QString phone = QStringLiteral("13800138000");
        QTest::newRow("code: short number") << "pushButton_code"
                                            << "1380013"
                                            << ""
                                            << ""
                                            << "请输入正确的手机号码";
        // The code is filled in here, so the short number is the only reason to refuse.
        QTest::newRow("check: short number") << "pushButton_check"
                                             << "1380013"
                                             << "1234"
                                             << ""
                                             << "请输入正确的手机号码";
        QTest::newRow("code: no code needed") << "pushButton_code" << phone << ""
                                              << "UserCmd.sendUnlockChatSafeModeSms"
                                              << "";
        QTest::newRow("check: empty code") << "pushButton_check" << phone << ""
                                           << ""
                                           << "请输入正确的验证码";
        // The window asks only that the code is not empty, so a1 goes out and the server turns it
        // down. Its own text is shown, unlike in the ID-card window.
        QTest::newRow("check: refused with the server's text") << "pushButton_check" << phone << "a1"
                                                               << "UserCmd.unlockChatSafeMode"
                                                               << "验证码错误";
        QTest::newRow("check: accepted") << "pushButton_check" << phone << "1234"
                                         << "UserCmd.unlockChatSafeMode"
                                         << "验证成功";
    }

    void smsButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, phone);
        QFETCH(QString, code);
        QFETCH(QString, command);
        QFETCH(QString, toast);
        RCheckMsgWidget window;
        window.showWindow();
        type(&window, "lineEdit_phone", phone);
        type(&window, "lineEdit_code", code);
        click(&window, button.toLatin1().constData());
        if (command.isEmpty()) {
            QCOMPARE(toastText(&window), toast);
            // A request sent by mistake would still be on its way at this point. A round trip to
            // the server first makes the two empty lists below proof that nothing was sent.
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(m_server.requests(QStringLiteral("UserCmd.unlockChatSafeMode")).isEmpty());
            QVERIFY(m_server.requests(QStringLiteral("UserCmd.sendUnlockChatSafeModeSms")).isEmpty());
            return;
        }
        QVERIFY(m_server.waitForRequest(command));
        const RLocalRequest request = m_server.lastRequest(command);
        QCOMPARE(field(request, "phoneNumber"), phone);
        // The send command has no code to compare; the phone number is common to both commands.
        if (command == QLatin1String("UserCmd.unlockChatSafeMode")) {
            QCOMPARE(field(request, "msgCode"), code);
        }
        if (!toast.isEmpty()) {
            QTRY_COMPARE(toastText(&window), toast);
        }
    }

    // The series runs from the idle text through 60S down to 0S and back to the idle text. Unlike
    // the button in the change-password window, this one ignores clicks while it counts.
    void smsCountdown()
    {
        RCheckMsgWidget window;
        window.showWindow();
        type(&window, "lineEdit_phone", QStringLiteral("13800138000"));
        auto* code = child<QPushButton>(&window, "pushButton_code");
        // Set up before the click so that the idle text becomes the first entry.
        ValueRecorder texts([code] { return code->text(); });
        click(&window, "pushButton_code");
        // A second text means that the count has begun, so the next click surely falls inside it.
        QTRY_VERIFY(texts.values.size() >= 2);
        // Clicks while counting send nothing.
        click(&window, "pushButton_code");
        // The idle text opens and closes the series, so the last value alone cannot tell the end
        // from the start. The size check makes sure that a count lay between them.
        QTRY_VERIFY_WITH_TIMEOUT(texts.values.size() > 2 && texts.values.last() == QStringLiteral("获取"), 10000);
        QVERIFY2(countdownMismatch(texts.values,
                     QStringList(QStringLiteral("获取")) + countdownTexts(60, 0, QStringLiteral("S"))
                         + QStringList(QStringLiteral("获取")))
                     .isEmpty(),
            qPrintable(countdownMismatch(texts.values,
                QStringList(QStringLiteral("获取")) + countdownTexts(60, 0, QStringLiteral("S"))
                    + QStringList(QStringLiteral("获取")))));
        // Two clicks but one request: the click during the count was swallowed.
        QCOMPARE(m_server.requests(QStringLiteral("UserCmd.sendUnlockChatSafeModeSms")).size(), 1);
        // Ready again: a new code can be asked for.
        click(&window, "pushButton_code");
        QVERIFY(m_server.waitForRequest(QStringLiteral("UserCmd.sendUnlockChatSafeModeSms"), 2));
    }

    // A refused send must show the server's text and must not leave the button counting, so that
    // the user can ask again at once.
    void smsRefusalShowsTheServerText()
    {
        m_server.onReply(QStringLiteral("UserCmd.sendUnlockChatSafeModeSms"),
            LocalServerFixture::reply(1005, RProtoMsgPtr(), QStringLiteral("发送太频繁")));
        RCheckMsgWidget window;
        window.showWindow();
        type(&window, "lineEdit_phone", QStringLiteral("13800138000"));
        click(&window, "pushButton_code");
        QTRY_COMPARE(toastText(&window), QStringLiteral("发送太频繁"));
        // The round trip and the posted events let late work finish first. Without them the button
        // could read as idle just before a count began.
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(peltra::test::runPosted());
        QCOMPARE(child<QPushButton>(&window, "pushButton_code")->text(), QStringLiteral("获取"));
    }

    // Both buttons hide the window and end the count; they differ in the signal. Back sends
    // sigBack once, while close sends none, and the chooser relies on that difference.
    void smsBackAndCloseStopTheCountdown_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("backSignals");
        QTest::newRow("back") << "pushButton_back" << 1;
        QTest::newRow("close") << "pushButton_close" << 0;
    }

    void smsBackAndCloseStopTheCountdown()
    {
        QFETCH(QString, button);
        QFETCH(int, backSignals);
        RCheckMsgWidget window;
        QSignalSpy back(&window, &RCheckMsgWidget::sigBack);
        window.showWindow();
        type(&window, "lineEdit_phone", QStringLiteral("13800138000"));
        type(&window, "lineEdit_code", QStringLiteral("12"));
        auto* code = child<QPushButton>(&window, "pushButton_code");
        ValueRecorder texts([code] { return code->text(); });
        click(&window, "pushButton_code");
        // The idle text plus two counts, so the countdown is really running when the button is
        // clicked.
        QTRY_VERIFY(texts.values.size() >= 3);
        click(&window, button.toLatin1().constData());
        QVERIFY(!window.isVisible());
        QCOMPARE(back.count(), backSignals);
        QCOMPARE(code->text(), QStringLiteral("获取"));
        // Five ticks are 100 ms. A timer left running would have written a new number on the
        // button by then.
        QVERIFY(peltra::test::passTimers(RSecurityTimes::tickMs * 5));
        QCOMPARE(code->text(), QStringLiteral("获取"));
        window.showWindow();
        QVERIFY(child<QLineEdit>(&window, "lineEdit_phone")->text().isEmpty());
        QVERIFY(child<QLineEdit>(&window, "lineEdit_code")->text().isEmpty());
    }

    // As in the ID-card window, a success locks the window until it closes itself. The code button
    // is locked too, so no SMS is ordered for an unlock that is already done.
    void smsSuccessHoldsTheBackAndCodeButtons()
    {
        RCheckMsgWidget window;
        QSignalSpy back(&window, &RCheckMsgWidget::sigBack);
        window.showWindow();
        type(&window, "lineEdit_phone", QStringLiteral("13800138000"));
        type(&window, "lineEdit_code", QStringLiteral("1234"));
        click(&window, "pushButton_check");
        QTRY_COMPARE(toastText(&window), QStringLiteral("验证成功"));
        click(&window, "pushButton_back");
        click(&window, "pushButton_code");
        QVERIFY(window.isVisible());
        QCOMPARE(back.count(), 0);
        QTRY_VERIFY(!window.isVisible());
        // Looked at after the window has closed by itself, so the whole pause is covered.
        QVERIFY(m_server.requests(QStringLiteral("UserCmd.sendUnlockChatSafeModeSms")).isEmpty());
    }

    // --- order dates ---

    void calendarOpensBesideTheBoxClicked()
    {
        RCheckOrderWidget window;
        window.showWindow();
        auto* calendar = child<QCalendarWidget>(&window, "calendarWidget");
        QVERIFY(!calendar->isVisible());
        struct Step
        {
            const char* target;
            bool visible;
            int y;
        };
        // A second click on the same box hides the calendar, a click on another box moves it while
        // it stays open, and a click elsewhere hides it. The place is compared for hidden steps
        // too, so those rows repeat the last y: 135 + 36 = 171 stays after the toggle, 0 after the
        // title is clicked. For the third box, 247 - 201 = 46 puts the bottom edge of the calendar
        // at the top of the box.
        const Step steps[] = {
            { "lineEdit_order1", true, 135 + 36 }, // right below the first box
            { "lineEdit_order1", false, 135 + 36 }, // the same box toggles
            { "lineEdit_order3", true, 247 - 201 }, // right above the third box
            { "lineEdit_order2", true, 0 }, // the panel's top edge
            { "label_title", false, 0 },
            { "lineEdit_order2", true, 0 },
            { "label_txt", false, 0 },
        };
        for (const Step& step : steps) {
            QTest::mouseClick(child(&window, step.target), Qt::LeftButton);
            QCOMPARE(calendar->isVisible(), step.visible);
            QCOMPARE(calendar->y(), step.y);
            QCOMPARE(calendar->x(), 35);
            if (step.visible) {
                // Opening goes back to today, so a date picked for one box is not offered for the
                // next.
                QCOMPARE(calendar->selectedDate(), QDate::currentDate());
            }
        }
        const QDate today = QDate::currentDate();
        QCOMPARE(calendar->maximumDate(), today);
        // Dates reach back three years from today and not into the future, since a payment date
        // cannot lie ahead.
        QCOMPARE(calendar->minimumDate(), today.addYears(-3));
    }

    void pickedDateFillsTheBox()
    {
        RCheckOrderWidget window;
        window.showWindow();
        auto* calendar = child<QCalendarWidget>(&window, "calendarWidget");
        QTest::mouseClick(child(&window, "lineEdit_order2"), Qt::LeftButton);
        // The signal is sent directly, so the test does not depend on where a day is drawn or on
        // the range of dates that can be chosen, which moves with today.
        emit calendar->clicked(QDate(2024, 3, 7));
        // Month and day are padded to two digits. The date goes to the box clicked last, and the
        // calendar stays open for another choice.
        QCOMPARE(child<QLineEdit>(&window, "lineEdit_order2")->text(), QStringLiteral("2024-03-07"));
        QVERIFY(calendar->isVisible());
        QVERIFY(child<QLineEdit>(&window, "lineEdit_order1")->text().isEmpty());
    }

    // An empty sent list means that the window itself refuses. It checks just that no box is
    // blank: the form of a date, its order and repeats are left to the server.
    void orderCheck_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("toast");
        const QString empty = QStringLiteral("请输入正确的三笔历史订单付款日期");
        QTest::newRow("one empty") << QStringList { "2025-03-07", "", "2025-11-11" } << QStringList() << empty;
        // Spaces are trimmed before the test for empty, so a blank box counts as an empty one.
        QTest::newRow("white space only") << QStringList { "2025-03-07", "  ", "2025-11-11" } << QStringList() << empty;
        // Trimmed but not sorted: the first box holds the latest date and must still come first in
        // the request.
        QTest::newRow("accepted, trimmed, in box order")
            << QStringList { " 2025-11-11 ", "2025-03-07", "2025-06-18 " }
            << QStringList { "2025-11-11", "2025-03-07", "2025-06-18" } << QStringLiteral("核实成功");
        QTest::newRow("the same date thrice is sent")
            << QStringList { "2025-03-07", "2025-03-07", "2025-03-07" }
            << QStringList { "2025-03-07", "2025-03-07", "2025-03-07" } << QStringLiteral("核实成功");
        // The word in the second box is sent on, which shows that the window does not parse dates
        // itself.
        QTest::newRow("refused") << QStringList { "2020-01-01", "anything", "2025-03-07" }
                                 << QStringList { "2020-01-01", "anything", "2025-03-07" }
                                 << QStringLiteral("核实失败，请重新操作");
    }

    void orderCheck()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, sent);
        QFETCH(QString, toast);
        RCheckOrderWidget window;
        window.showWindow();
        const char* boxes[] = { "lineEdit_order1", "lineEdit_order2", "lineEdit_order3" };
        for (int i = 0; i < 3; ++i) {
            child<QLineEdit>(&window, boxes[i])->setText(typed.at(i));
        }
        click(&window, "pushButton_check");
        QTRY_COMPARE(toastText(&window), toast);
        const QString command = QStringLiteral("UserCmd.unlockChatSafeModeByOrderTime");
        if (sent.isEmpty()) {
            QVERIFY(m_server.requests(command).isEmpty());
            // This is the button's starting text, unchanged because the click went no further than
            // the window. After a reply it reads differently, as the check at the end of this test
            // shows.
            QCOMPARE(child<QPushButton>(&window, "pushButton_check")->text(), QStringLiteral("开始验证"));
            return;
        }
        // The three dates travel as one repeated field, so comparing the lists checks their
        // number, their trimming and their order together.
        QCOMPARE(m_server.lastRequest(command).message->getRepeatedString(QStringLiteral("createTime")), sent);
        QTRY_COMPARE(child<QPushButton>(&window, "pushButton_check")->text(), QStringLiteral("开始核实"));
        QVERIFY(child<QPushButton>(&window, "pushButton_check")->isEnabled());
    }

    // --- the chooser ---

    void chooserOpensEachWay_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::newRow("SMS") << "pushButton_checkMsg"
                             << "RCheckMsgWidget"
                             << "lineEdit_phone";
        QTest::newRow("ID card") << "pushButton_checkId"
                                 << "RCheckIdWidget"
                                 << "lineEdit_code";
        QTest::newRow("orders") << "pushButton_checkOrder"
                                << "RCheckOrderWidget"
                                << "lineEdit_order1";
    }

    void chooserOpensEachWay()
    {
        QFETCH(QString, button);
        QFETCH(QString, window);
        QFETCH(QString, box);
        // Fetched before the broadcast, so that the chooser exists and can hear the signal.
        RSafeChatModeWidget* chooser = RSafeChatModeWidget::getInstance();
        emit rSignalsMgr::getInstance()->sigSafeChatMode();
        QVERIFY(chooser->isVisible());

        click(chooser, button.toLatin1().constData());
        QVERIFY(!chooser->isVisible());
        // Exactly one window of the class may exist; a second one would mean that choosing builds
        // a new window each time.
        QCOMPARE(topLevels(window).size(), 1);
        QWidget* picked = topLevels(window).first();
        QVERIFY(picked->isVisible());

        // Closed: nothing comes back.
        child<QLineEdit>(picked, box.toLatin1().constData())->setText(QStringLiteral("1"));
        click(picked, "pushButton_close");
        QVERIFY(!picked->isVisible());
        QVERIFY(!chooser->isVisible());

        // The broadcast brings the chooser; the same window comes again, emptied.
        emit rSignalsMgr::getInstance()->sigSafeChatMode();
        click(chooser, button.toLatin1().constData());
        // The same pointer, not just one of the same class: the window is kept after closing and
        // used again. That is why it must be emptied when shown, or the 1 typed earlier would
        // still be there.
        QCOMPARE(topLevels(window), QList<QWidget*> { picked });
        QVERIFY(picked->isVisible());
        QVERIFY(child<QLineEdit>(picked, box.toLatin1().constData())->text().isEmpty());

        // Back: the chooser returns.
        click(picked, "pushButton_back");
        // Back is the one way out of the picked window that brings the chooser up again; the close
        // button above left both hidden.
        QVERIFY(!picked->isVisible());
        QVERIFY(chooser->isVisible());
        click(chooser, "pushButton_close");
        QVERIFY(!chooser->isVisible());
    }

    // The broadcast may come while an unlock window is open. The chooser then shows as well, and
    // the open window stays, so input already typed there is not lost.
    void chooserComesForwardOverAnOpenUnlockWindow()
    {
        RSafeChatModeWidget* chooser = RSafeChatModeWidget::getInstance();
        emit rSignalsMgr::getInstance()->sigSafeChatMode();
        click(chooser, "pushButton_checkId");
        QWidget* picked = topLevels(QStringLiteral("RCheckIdWidget")).first();
        emit rSignalsMgr::getInstance()->sigSafeChatMode();
        QVERIFY(chooser->isVisible());
        QVERIFY(picked->isVisible());
        // Both windows are shared with the other tests, which expect to find them closed.
        picked->close();
        chooser->close();
    }

    void customerServiceLinkOpensTheChat()
    {
        RSafeChatModeWidget* chooser = RSafeChatModeWidget::getInstance();
        emit rSignalsMgr::getInstance()->sigSafeChatMode();
        // Emitting the signal stands for a click on the link, without having to know where the
        // words lie inside the label.
        emit child<QLabel>(chooser, "label_txt")->linkActivated(QStringLiteral("kefu"));
        rServiceChatWidget* chat = rGlobalWidgetManager::getInstance()->getServiceChatWidget();
        QVERIFY(chat->isVisible());
        // A cleared request: neither the report source nor an intent reaches the agent.
        QTRY_VERIFY(chat->webView()->url().path().startsWith(QStringLiteral("/kchat/")));
        // Fully decoded, because the Chinese words searched for below would otherwise still be
        // percent-encoded and the checks for their absence would pass for the wrong reason.
        const QString metadata
            = QUrlQuery(chat->webView()->url()).queryItemValue(QStringLiteral("metadata"), QUrl::FullyDecoded);
        // A missing item would contain neither word, so the metadata must first be shown to exist.
        QVERIFY(!metadata.isEmpty());
        QVERIFY(!metadata.contains(QStringLiteral("举报来源")));
        QVERIFY(!metadata.contains(QStringLiteral("用户意图")));
        QVERIFY(chooser->isVisible());
        chat->close();
        chooser->close();
    }

private:
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestChatUnlock)
#include "tst_chatunlock.moc"
