// The change-password dialog: the password rules, the strength meter, and the
// road from the bound phone's SMS code to the new password at the local server.
#include "SecurityKit.h"
#include "app/security/RSecurityTimes.h"
#include "app/security/rChangePassWord.h"
#include "service/users/rUserInfoManager.h"
#include "support/LocalServerFixture.h"
#include "support/ModalAnswer.h"
#include "support/TestMain.h"
#include "widgets/LabelToastAuto.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

using peltra::test::LocalServerFixture;
using namespace security::test;

namespace {

// Returns the text of the toast on show and writes its height within its parent to *y. With no
// visible toast it returns a null string, which QCOMPARE takes as equal to "", and leaves *y as it
// was, so y means something just after a text match.
QString toastAt(const QWidget* window, int* y)
{
    auto* toast = window->findChild<LabelToastAuto*>();
    if (!toast || !toast->isVisible()) {
        return QString();
    }
    *y = toast->y();
    // The text sits in a label inside the toast, and the pointer is used unchecked, so a toast
    // built without a child QLabel would crash the test here.
    return toast->findChild<QLabel*>()->text();
}

// Builds the exact style sheet of the strength bar. Both stops of a third share one colour (0 to
// 0.33, 0.34 to 0.66, 0.67 to 1), which gives three flat blocks with hard edges instead of a
// blend. The result is compared as a string, so spacing and stop order count too.
QString barStyle(const QString& first, const QString& second, const QString& third)
{
    return QStringLiteral("border-radius: 5px;background-color: qlineargradient(spread: pad, x1:0, y1:0, x2:1, y2:0, "
                          "stop:0 %1, stop:0.33 %1, stop:0.34 %2, stop:0.66 %2, stop:0.67 %3, stop:1 %3);")
        .arg(first, second, third);
}

} // namespace

// The slots run in the order they are declared and share one server, whose record of requests is
// not cleared between them. The checks that a command was not yet sent in the long walk therefore
// rely on the earlier tests sending none of it. The window from getInstance() is shared as well.
class TestChangePassword : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set before a countdown starts. At 20 ms a tick, a count down from 59 takes about 1.2
        // seconds, well inside the 10 second wait further down.
        RSecurityTimes::tickMs = 20;
        QVERIFY(m_server.start());
    }

    void cleanupTestCase() { m_server.stop(); }

    // An empty failure column means the password is accepted. Most refused rows break a single
    // rule, so the text tells which rule fired; where a row breaks two, it fixes which one is
    // reported first.
    void passwordRules_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("failure");
        const QString length = QStringLiteral("请输入8~20位数字或字母");
        const QString mix = QStringLiteral("密码需包含字母和数字两种组合");
        const QString alphabet = QStringLiteral("密码只能使用字母+数字");
        const QString sequence = QStringLiteral("您的密码请不要设置4位及以上的连续数字");
        QTest::newRow("empty") << "" << length;
        QTest::newRow("7 characters") << "abc1357" << length;
        QTest::newRow("21 characters") << "a1b2c3d4e5f6g7h8i9j0k" << length;
        QTest::newRow("8 characters") << "a1b2c3d4"
                                      << "";
        // The upper limit itself is allowed. The digits run 1 to 9 in order, yet a letter stands
        // between them, so no two are neighbours and the sequence rule stays quiet.
        QTest::newRow("20 characters") << "a1b2c3d4e5f6g7h8i9j0"
                                       << "";
        QTest::newRow("digits only: mix before sequence") << "12345678" << mix;
        QTest::newRow("letters only") << "abcdefgh" << mix;
        // Eight characters with letters and digits, and 1357 rises by 2, so length, mix and
        // sequence all pass and the underscore is the sole reason to refuse.
        QTest::newRow("underscore") << "abc_1357" << alphabet;
        // Three accented letters and five digits make 8, so the length passes. QChar::isLetter()
        // would accept these letters, so a rule built on it instead of on plain a-z and A-Z would
        // fail this row.
        QTest::newRow("letters of another script") << QStringLiteral("éèê13579") << alphabet;
        QTest::newRow("four rising digits") << "ab1234cd" << sequence;
        QTest::newRow("four falling digits") << "ab9876cd" << sequence;
        QTest::newRow("five rising digits") << "x12345yz" << sequence;
        QTest::newRow("rising from 0") << "ab0123zz" << sequence;
        // The run ends on the last character, which catches a scan that stops one place early or
        // reports a run just when a different character follows it.
        QTest::newRow("rising at the very end") << "abcd6789" << sequence;
        // A difference of 0 between neighbours is neither rising nor falling, so repeated digits
        // do not count as a sequence.
        QTest::newRow("four equal digits") << "ab1111cd"
                                           << "";
        // 7, 8, 9 is a run of three, and the step from 9 to 0 is -9, not +1, so the run never
        // reaches four.
        QTest::newRow("no wrap after 9") << "ab7890cd"
                                         << "";
        // The letter breaks the run: 1, 2, 3 has length three and 4, 5 starts afresh with two.
        QTest::newRow("three rising, then a letter") << "ab123c45"
                                                     << "";
    }

    void passwordRules()
    {
        QFETCH(QString, password);
        QFETCH(QString, failure);
        QCOMPARE(rChangePassWord::passwordRuleFailure(password), failure);
        rChangePassWord window;
        // A child counts as visible only while its window is shown, so without this call toastAt()
        // would find no toast even after a refusal.
        window.show();
        // The static rule function and the window's own check must agree: the window passes
        // exactly when the failure text is empty, and otherwise shows that same text.
        QCOMPARE(window.checkPassword(password), failure.isEmpty());
        int y = 0;
        QCOMPARE(toastAt(&window, &y), failure);
        if (!failure.isEmpty()) {
            QCOMPARE(y, 146);
        }
    }

    // Word and warning follow separate rules. The warning shows while upper case, lower case or
    // digits are missing, whatever the length: 7 characters of all kinds are weak without a
    // warning, while 12 of lower case and digits are medium with one. In these rows medium needs
    // letters, digits and 8 characters, and strong needs all three kinds and 12.
    void strengthMeter_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QString>("bar");
        const QString red = QStringLiteral("rgba(255, 51, 51, 1)");
        const QString orange = QStringLiteral("rgba(255, 153, 0, 1)");
        const QString green = QStringLiteral("rgba(103, 255, 138, 1)");
        const QString clear = QStringLiteral("rgba(0, 0, 0, 0)");
        // The bar fills from the left by a third per grade, and the thirds not reached are
        // transparent instead of left out, so the gradient keeps its six stops.
        const QString weak = barStyle(red, clear, clear);
        const QString medium = barStyle(red, orange, clear);
        const QString strong = barStyle(red, orange, green);
        QTest::newRow("lower case only") << "abcdefgh"
                                         << "弱" << true << weak;
        QTest::newRow("upper case only, long") << "ABCDEFGHIJKL"
                                               << "弱" << true << weak;
        QTest::newRow("both cases, 12, no digit") << "Abcdefghijkl"
                                                  << "弱" << true << weak;
        QTest::newRow("digits only") << "13572468"
                                     << "弱" << true << weak;
        QTest::newRow("all kinds, 7") << "Abc1357"
                                      << "弱" << false << weak;
        QTest::newRow("lower and digits, 8") << "abcd1357"
                                             << "中" << true << medium;
        QTest::newRow("lower and digits, 12") << "abcd13579xyz"
                                              << "中" << true << medium;
        QTest::newRow("all kinds, 11") << "Abcd13579xy"
                                       << "中" << false << medium;
        QTest::newRow("all kinds, 12") << "Abcd13579xyz"
                                       << "强" << false << strong;
    }

    void strengthMeter()
    {
        QFETCH(QString, password);
        QFETCH(QString, word);
        QFETCH(bool, warning);
        QFETCH(QString, bar);
        rChangePassWord window;
        auto* first = child<QLineEdit>(&window, "lineEdit_pwdOne");
        first->setText(password);
        // The window is not shown in this test, so isVisible() would be false for its children.
        // isHidden() reports just whether the widget itself was hidden.
        QVERIFY(!child(&window, "widget_safety")->isHidden());
        QVERIFY(child(&window, "label_tipText")->isHidden());
        QCOMPARE(child<QLabel>(&window, "label_intensityText")->text(), word);
        QCOMPARE(!child(&window, "label_warnText")->isHidden(), warning);
        QCOMPARE(child(&window, "label_bar")->styleSheet(), bar);

        // The second box never moves the meter; an empty first box shows the tip.
        child<QLineEdit>(&window, "lineEdit_pwdTwo")->setText(QStringLiteral("Abcd13579xyz"));
        QCOMPARE(child<QLabel>(&window, "label_intensityText")->text(), word);
        first->clear();
        QVERIFY(child(&window, "widget_safety")->isHidden());
        QVERIFY(!child(&window, "label_tipText")->isHidden());
    }

    // A fixed known answer. The long walk below compares the sent password with passwordDigest()
    // itself, so a wrong digest would go unnoticed there without this test.
    void digestIsUpperCaseMd5()
    {
        // Worked out apart from the client: the MD5 of the UTF-8 bytes in upper-case hex.
        QCOMPARE(rChangePassWord::passwordDigest(QStringLiteral("Abcd13579xyz")),
            QStringLiteral("41803F51939979DCAB585E9A6D77AE03"));
    }

    // The number has 10 digits where a mobile number has 11. The window must stay hidden and leave
    // a log line, and staying hidden also lets the next test start from a closed shared window.
    void aShortBoundNumberOpensNothing()
    {
        LogCapture log;
        rUserInfoManager::getInstance()->setPhoneNumber(QStringLiteral("1380013800"));
        rChangePassWord::getInstance()->showWindow();
        QVERIFY(!rChangePassWord::getInstance()->isVisible());
        QVERIFY(log.all().contains(QStringLiteral("无效手机号")));
    }

    // One long walk, because each page is reached only through the one before and the last request
    // carries data from several: the bound number, the SMS code typed on page 2 and the new
    // password from page 3.
    void fromTheCodeToTheNewPassword()
    {
        LogCapture log;
        rUserInfoManager::getInstance()->setPhoneNumber(QStringLiteral("13800138000"));
        rChangePassWord* window = rChangePassWord::getInstance();
        window->showWindow();
        QVERIFY(window->isVisible());
        QCOMPARE(currentPage(window), QStringLiteral("page_get"));
        // The mask keeps the first three and the last four digits: 13800138000 becomes
        // 138****8000.
        QCOMPARE(child<QLabel>(window, "label_phone")->text(), QStringLiteral("绑定的手机号: 138****8000"));

        // Page 2 sends nothing by itself.
        click(window, "pushButton_get");
        QCOMPARE(currentPage(window), QStringLiteral("page_set"));
        QCOMPARE(child(window, "label_step2")->styleSheet(), QStringLiteral("background: #5D3EFF;"));
        auto* sentTo = child<QLabel>(window, "label_setPhone");
        QCOMPARE(sentTo->text(), QStringLiteral("已发送验证码至 138****8000"));
        QVERIFY(sentTo->isHidden());
        QVERIFY(m_server.requests(QStringLiteral("ServiceCmd.sendGetMsgCode")).isEmpty());

        // The SMS code and its countdown; a second send does not restart the count.
        auto* send = child<QPushButton>(window, "pushButton_getY");
        // Created before the click so that the idle text is recorded as well; the expected series
        // begins with it.
        ValueRecorder texts([send] { return send->text(); });
        click(window, "pushButton_getY");
        QVERIFY(m_server.waitForRequest(QStringLiteral("ServiceCmd.sendGetMsgCode")));
        const RLocalRequest smsRequest = m_server.lastRequest(QStringLiteral("ServiceCmd.sendGetMsgCode"));
        QCOMPARE(field(smsRequest, "phoneNumber"), QStringLiteral("13800138000"));
        qint32 msgType = 0;
        smsRequest.message->getInt32(QStringLiteral("msgType"), msgType, 0);
        QCOMPARE(msgType, 16);
        QTRY_VERIFY(texts.values.size() >= 5);
        // The button stays enabled while it counts, which is what makes the second send below
        // possible.
        QVERIFY(send->isEnabled());
        QVERIFY(!sentTo->isHidden());
        window->showWindow(); // visible: nothing is reset
        QCOMPARE(currentPage(window), QStringLiteral("page_set"));
        click(window, "pushButton_getY");
        // Waits for two requests in total, which proves that the click during the count did reach
        // the server.
        QVERIFY(m_server.waitForRequest(QStringLiteral("ServiceCmd.sendGetMsgCode"), 2));
        QTRY_COMPARE_WITH_TIMEOUT(send->text(), QStringLiteral("重新发送"), 10000);
        // The recorder must hold the final text too before its list is compared, so it gets a wait
        // of its own.
        QTRY_COMPARE(texts.values.last(), QStringLiteral("重新发送"));
        // A second send that restarted the count would put a higher number after a lower one and
        // break this series. The mismatch is worked out again as the message, so a failure shows
        // where the lists part.
        QVERIFY2(countdownMismatch(texts.values,
                     QStringList(QStringLiteral("发送")) + countdownTexts(59, 0, QStringLiteral("s"))
                         + QStringList(QStringLiteral("重新发送")))
                     .isEmpty(),
            qPrintable(countdownMismatch(texts.values,
                QStringList(QStringLiteral("发送")) + countdownTexts(59, 0, QStringLiteral("s"))
                    + QStringList(QStringLiteral("重新发送")))));
        QCOMPARE(send->geometry(), QRect(261, 59, 72, 19));
        QVERIFY(send->isEnabled());

        // The code check.
        int y = 0;
        // The empty box is refused inside the window at once, so a plain comparison will do. The
        // wrong code below needs the server's reply and is therefore polled for.
        click(window, "pushButton_set");
        QCOMPARE(toastAt(window, &y), QStringLiteral("验证码不能为空"));
        QCOMPARE(y, 176);
        child<QLineEdit>(window, "lineEdit_number")->setText(QStringLiteral("0000"));
        click(window, "pushButton_set");
        QTRY_COMPARE(toastAt(window, &y), QStringLiteral("验证码错误"));
        QCOMPARE(y, 176);
        QCOMPARE(currentPage(window), QStringLiteral("page_set"));
        const RLocalRequest check = m_server.lastRequest(QStringLiteral("ServiceCmd.checkMatchSms"));
        QCOMPARE(field(check, "phoneNumber"), QStringLiteral("13800138000"));
        QCOMPARE(field(check, "code"), QStringLiteral("0000"));
        // The local server accepts this code. The window must keep it, as the change request on
        // the next page has to carry it as msgCode.
        child<QLineEdit>(window, "lineEdit_number")->setText(QStringLiteral("1234"));
        click(window, "pushButton_set");
        QTRY_COMPARE(currentPage(window), QStringLiteral("page_change"));

        // The new password: mismatch, a rule, a refusal, then success.
        const QString password = QStringLiteral("Abcd13579xyz");
        auto* first = child<QLineEdit>(window, "lineEdit_pwdOne");
        auto* second = child<QLineEdit>(window, "lineEdit_pwdTwo");
        first->setText(password);
        second->setText(QStringLiteral("Abcd13579xyy"));
        click(window, "pushButton_ok");
        QCOMPARE(toastAt(window, &y), QStringLiteral("两次密码不匹配，请核对后重新输入"));
        QCOMPARE(y, 202);
        // Both boxes agree here, so the mismatch check passes and the password rule is what
        // refuses. That toast sits at 146, the mismatch toast at 202.
        first->setText(QStringLiteral("abcdefgh"));
        second->setText(QStringLiteral("abcdefgh"));
        click(window, "pushButton_ok");
        QCOMPARE(toastAt(window, &y), QStringLiteral("密码需包含字母和数字两种组合"));
        QCOMPARE(y, 146);
        QVERIFY(m_server.requests(QStringLiteral("MyCmd.changePwd")).isEmpty());

        first->setText(password);
        second->setText(password);
        // A prepared refusal without a message body; its text must reach the toast unchanged, and
        // the page and the boxes must stay as they are for another try.
        m_server.onReply(QStringLiteral("MyCmd.changePwd"),
            LocalServerFixture::reply(1010, RProtoMsgPtr(), QStringLiteral("新密码不能与旧密码相同")));
        click(window, "pushButton_ok");
        QTRY_COMPARE(toastAt(window, &y), QStringLiteral("新密码不能与旧密码相同"));
        QCOMPARE(currentPage(window), QStringLiteral("page_change"));
        QCOMPARE(second->text(), password);
        // Drops the prepared refusal; otherwise the next click would be refused again.
        m_server.server()->reset();

        // Arranged before the click, because the success box is modal and would hold up the test
        // until someone answers it.
        peltra::test::answerNextModal(QStringLiteral("知道了"));
        click(window, "pushButton_ok");
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(peltra::test::lastModalAnswered());
        const RLocalRequest change = m_server.lastRequest(QStringLiteral("MyCmd.changePwd"));
        const QString digest = rChangePassWord::passwordDigest(password);
        QCOMPARE(field(change, "password"), digest);
        QCOMPARE(digest.size(), 32);
        QCOMPARE(digest, digest.toUpper());
        QCOMPARE(field(change, "phoneNumber"), QStringLiteral("13800138000"));
        QCOMPARE(field(change, "msgCode"), QStringLiteral("1234"));
        // Neither the password nor its digest may reach the log. The command's own line must be
        // there, which shows that the capture was running and the two absences mean something.
        QVERIFY(!log.all().contains(password));
        QVERIFY(!log.all().contains(digest));
        QVERIFY(log.all().contains(QStringLiteral("MyCmd_changePwd request")));

        // Opened again: page 1, empty boxes, steps 2 to 4 unlit.
        window->showWindow();
        QCOMPARE(currentPage(window), QStringLiteral("page_get"));
        QVERIFY(first->text().isEmpty());
        QVERIFY(child<QLineEdit>(window, "lineEdit_number")->text().isEmpty());
        QCOMPARE(child(window, "label_step4")->styleSheet(), QStringLiteral("background: #FFFFFF;"));
        QCOMPARE(child(window, "label_line3")->styleSheet(), QStringLiteral("background: rgba(255,255,255,0.2);"));
        QCOMPARE(send->text(), QStringLiteral("发送"));
        window->close();
    }

    // Keys are sent one by one, so they pass through the boxes' input filters as a user's typing
    // does.
    void boxesTakeAsciiLettersAndDigits()
    {
        rChangePassWord window;
        auto* code = child<QLineEdit>(&window, "lineEdit_number");
        QTest::keyClicks(code, QStringLiteral("a1_b2c"));
        // The underscore is dropped without using up a place, then b and 2 fill the four places
        // and c finds no room.
        QCOMPARE(code->text(), QStringLiteral("a1b2"));
        auto* first = child<QLineEdit>(&window, "lineEdit_pwdOne");
        QTest::keyClicks(first, QStringLiteral("Ab1!#") + QString(20, QLatin1Char('x')));
        // The two signs are dropped, so Ab1 and 17 of the 20 x make up the limit of 20.
        QCOMPARE(first->text(), QStringLiteral("Ab1") + QString(17, QLatin1Char('x')));
        QCOMPARE(first->echoMode(), QLineEdit::Password);
        click(&window, "pushButton_one");
        QCOMPARE(first->echoMode(), QLineEdit::Normal);
        click(&window, "pushButton_one");
        QCOMPARE(first->echoMode(), QLineEdit::Password);
    }

private:
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestChangePassword)
#include "tst_changepassword.moc"
