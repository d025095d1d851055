// The account-protection windows the server raises and the phone binding:
// the safe-mode popup, the confirm toast, the phone binding dialog and the
// broadcasts that bring them up, against the local server.
#include "SecurityKit.h"
#include "app/security/RSafeChatModeWidget.h"
#include "app/security/RSecurityNotices.h"
#include "app/security/RSecurityTimes.h"
#include "app/security/rCertificationWidget.h"
#include "app/security/rChangePassWord.h"
#include "app/security/rPassWordToast.h"
#include "app/security/rSafeModePopup.h"
#include "app/startup/RStartupHooks.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "service/users/rUserInfoManager.h"
#include "support/EventRounds.h"
#include "support/LocalServerFixture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "widgets/Arrival.h"
#include "widgets/LabelToast.h"
#include "widgets/WindowOverlay.h"
#include "widgets/rSignalsMgr.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

using peltra::test::LocalServerFixture;
using namespace security::test;

namespace {

// An eleven-digit number the binding dialog accepts, unlike "12345678901" in
// bindingCodeCountdown(). The safe-mode popup shows it masked, as 138****8000.
const QString kPhone = QStringLiteral("13800138000");

// topLevels() also returns hidden windows, so the first visible match is picked here. Null means
// none is up yet, which lets QTRY_VERIFY poll this function. A widget lying inside another window
// is not found.
QWidget* visibleTopLevel(const QString& objectName)
{
    for (QWidget* widget : topLevels(objectName)) {
        if (widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// Writes a one-row config table and loads it in place of the client's own. A null value leaves the
// row out, which stands for "no entry"; an empty but non-null string would still write a row. A
// QVERIFY that fails in here marks the test as failed but returns from this helper only.
void loadSystemConfig(const QString& define, const QString& value)
{
    QJsonArray rows;
    if (!value.isNull()) {
        rows.append(QJsonObject { { QStringLiteral("configId"), define }, { QStringLiteral("configValue"), value } });
    }
    // The path is relative, so the table lands under the working directory of the test run.
    // mkpath() also succeeds when the directory is already there.
    QDir().mkpath(QStringLiteral("res/dataTable"));
    QFile file(QStringLiteral("res/dataTable/SystemConfig_test.json"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(QJsonObject { { QStringLiteral("rows"), rows } }).toJson());
    // Closing flushes the buffered JSON to disk; the manager is given the file name and would
    // otherwise find an incomplete table.
    file.close();
    QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(file.fileName()));
}

// The text counts only while the toast shows, so a text left over in a hidden toast reads as
// empty. The dialog must contain a "labelToast" child, as the pointer is used unchecked.
QString bindingToast(const QWidget* dialog)
{
    auto* toast = dialog->findChild<LabelToast*>(QStringLiteral("labelToast"));
    return toast->isVisible() ? toast->text() : QString();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name. All tests share one process, one local server
// and the client's singletons, so what a test leaves behind reaches the next one unless cleanup()
// undoes it.
class TestAccountSecurity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A short tick makes the one-minute countdowns testable: the steps from 60 to 0 at 20 ms
        // each take about 1.2 s, well inside the 10 s the countdown tests wait.
        RSecurityTimes::tickMs = 20;
        RSecurityTimes::toastMs = 300;
        RSecurityTimes::bindCloseMs = 200;
        QVERIFY(m_server.start());
        RLiveMgr::getInstance(); // hands the chat safe-mode broadcast to the signal hub
        RStartupHooks::install();
        RSecurityNotices::getInstance()->connectBroadcasts();
    }

    // Runs after each test and each data row, also after a failed one. It puts back the tick that
    // popupCodeSentOnlyWhenAccepted() lengthens, resets the server and closes what is still open.
    // The phone number in rUserInfoManager and the loaded config table stay, so a test that
    // depends on them has to set them first.
    void cleanup()
    {
        RSecurityTimes::tickMs = 20;
        m_server.server()->reset();
        // Closing one window can delete it or others in the list. The QPointers turn null when
        // that happens, so the loop below skips the dead ones instead of calling into them.
        QList<QPointer<QWidget>> windows;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            windows << widget;
        }
        for (const QPointer<QWidget>& widget : windows) {
            if (widget) {
                widget->close();
            }
        }
    }

    void cleanupTestCase() { m_server.stop(); }

    // --- the broadcasts ---

    void chatSafeModeBroadcastRaisesTheChooser()
    {
        m_server.broadcast(QStringLiteral("BroadcastResult.ChatSafeModeNoticeBroadcast"),
            *LocalServerFixture::message(QStringLiteral("BroadcastResult.ChatSafeModeNoticeBroadcast")));
        // The broadcast travels through the local server and the event loop, so the window comes
        // up some time after the call and has to be polled for.
        QTRY_VERIFY(RSafeChatModeWidget::getInstance()->isVisible());
        // Hidden windows are counted too, so a spare chooser that was created but not shown would
        // also fail this.
        QCOMPARE(topLevels(QStringLiteral("RSafeChatModeWidget")).size(), 1);
    }

    void safeModeBroadcastShowsOnePopup()
    {
        const QString name = QStringLiteral("BroadcastResult.SafeModeNoticeBroadcast");
        m_server.broadcast(name, *LocalServerFixture::message(name, { { "content", "账号异常，已进入安全模式" } }));
        QTRY_VERIFY(visibleTopLevel(QStringLiteral("rSafeModePopup")));
        // The same pointer is used after the second broadcast: the popup is reused, while a second
        // confirm broadcast deletes the old toast and makes another.
        rSafeModePopup* popup = RSecurityNotices::getInstance()->safeModePopup();
        QCOMPARE(child<QLabel>(popup, "label_safeContent")->text(), QStringLiteral("账号异常，已进入安全模式"));
        // Above the client's windows only, not above other programs'.
        QVERIFY(!popup->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        // From the success page a new broadcast brings the notice back; no content: the default text.
        popup->showPage(3, QString());
        m_server.broadcast(name, *LocalServerFixture::message(name));
        // The popup is already visible, so visibility would not tell that the second broadcast has
        // arrived. The change from the success page back to page_safe does, and the text is read
        // after it.
        QTRY_COMPARE(currentPage(popup), QStringLiteral("page_safe"));
        QCOMPARE(child<QLabel>(popup, "label_safeContent")->text(),
            QStringLiteral("您的账号现在处于安全模式中，不能进行任何消费等敏感操作"));
        QCOMPARE(topLevels(QStringLiteral("rSafeModePopup")).size(), 1);
    }

    void confirmBroadcastShowsOneToast()
    {
        const QString name = QStringLiteral("BroadcastResult.ShowConfirmWindowsBroadcast");
        // Title and button text arrive percent-encoded and are expected decoded. The content holds
        // a "%" that starts no valid escape and must come through unchanged. cancelBtn is left
        // out, which has to give an empty button text.
        m_server.broadcast(name,
            *LocalServerFixture::message(name,
                { { "type", 2 }, { "title", "%E6%8F%90%E9%86%92" }, { "content", "100% 安全" },
                    { "confirmBtn", "%E5%A5%BD" }, { "serverParams", "a=%25b" } }));
        QTRY_VERIFY(visibleTopLevel(QStringLiteral("pwdToast")));
        // A QPointer, because the next broadcast deletes this toast; its turning null is how the
        // test sees the replacement.
        QPointer<rPassWordToast> first = RSecurityNotices::getInstance()->confirmToast();
        QCOMPARE(child<QLabel>(first, "label_title")->text(), QStringLiteral("提醒"));
        // A text with "%" is decoded: a lone "% " stays as it is.
        QCOMPARE(child<QLabel>(first, "label_content")->text(), QStringLiteral("100% 安全"));
        QCOMPARE(child<QPushButton>(first, "pushButton_ok")->text(), QStringLiteral("好"));
        QCOMPARE(child<QPushButton>(first, "pushButton_cancel")->text(), QString());

        // A second broadcast replaces the first toast at once; no title or content: empty labels.
        m_server.broadcast(name, *LocalServerFixture::message(name, { { "cancelBtn", "取消" } }));
        // Waiting for the deletion comes before asking for the current toast, so that
        // confirmToast() below returns the new one and the count of one is not taken too early.
        QTRY_VERIFY(!first);
        QCOMPARE(topLevels(QStringLiteral("pwdToast")).size(), 1);
        rPassWordToast* second = RSecurityNotices::getInstance()->confirmToast();
        QVERIFY(second->isVisible());
        QCOMPARE(child<QLabel>(second, "label_title")->text(), QString());
        QCOMPARE(child<QLabel>(second, "label_content")->text(), QString());
    }

    // Each of them comes by itself: over a shown live window it lies inside
    // it among the room's results, no window of its own. The window deletes
    // it with itself; the next broadcast makes another (without a main
    // window shown: a window of its own).
    void arrivalsLieInsideTheLiveWindow_data()
    {
        QTest::addColumn<QString>("broadcast");
        QTest::addColumn<QString>("objectName");
        QTest::newRow("chat safe-mode chooser") << "BroadcastResult.ChatSafeModeNoticeBroadcast"
                                                << "RSafeChatModeWidget";
        QTest::newRow("safe-mode popup") << "BroadcastResult.SafeModeNoticeBroadcast"
                                         << "rSafeModePopup";
        QTest::newRow("confirm toast") << "BroadcastResult.ShowConfirmWindowsBroadcast"
                                       << "pwdToast";
    }

    void arrivalsLieInsideTheLiveWindow()
    {
        QFETCH(QString, broadcast);
        QFETCH(QString, objectName);
        // Searches allWidgets() and not the top levels, since in the first half the widget is a
        // child of the live window. The same search then finds it as a window of its own in the
        // second half.
        const auto arrived = [&objectName]() -> QWidget* {
            for (QWidget* widget : QApplication::allWidgets()) {
                if (widget->objectName() == objectName && widget->isVisible()) {
                    return widget;
                }
            }
            return nullptr;
        };
        // Allocated on the heap because the test deletes it halfway through to see what happens to
        // the widget inside.
        auto* live = new QWidget;
        live->resize(1000, 800);
        peltra::markLiveWindow(live);
        live->show();
        // The arrival goes inside a live window that is shown, so the broadcast is sent after the
        // window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(live));

        m_server.broadcast(broadcast, *LocalServerFixture::message(broadcast, { { "content", "账号异常" } }));
        QTRY_VERIFY(arrived());
        QPointer<QWidget> inside = arrived();
        // Three separate facts are checked: the widget is no window, its overlay host is this live
        // window, and it is marked as one of the room's results.
        QVERIFY2(!inside->isWindow(), "a window of its own");
        QCOMPARE(peltra::overlayWindowOf(inside), live);
        QVERIFY(peltra::isResult(inside));

        // Deleting the window deletes its child widgets, so the QPointer must be null at once,
        // without a turn of the event loop.
        delete live;
        QVERIFY(!inside);
        RSecurityNotices::getInstance()->connectBroadcasts(); // as the next home window does
        m_server.broadcast(broadcast, *LocalServerFixture::message(broadcast, { { "content", "账号异常" } }));
        QTRY_VERIFY(arrived());
        // No live window is left to hold it, so the newly made widget has to stand as a window.
        QVERIFY(arrived()->isWindow());
    }

    // --- the confirm toast's answers ---

    void confirmAnswers_data()
    {
        // Type 1 with the ok button leads on to another dialog: the password change when a phone
        // is bound, the phone binding when none is. Type 3 and both ways of cancelling open
        // nothing, which the empty last column states.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("opened");
        QTest::newRow("password prompt, phone bound") << 1 << kPhone << "pushButton_ok"
                                                      << "ConfirmWindowsCmd.clickOk"
                                                      << "changePwd";
        QTest::newRow("password prompt, no phone") << 1 << ""
                                                   << "pushButton_ok"
                                                   << "ConfirmWindowsCmd.clickOk"
                                                   << "certificationWidget";
        QTest::newRow("other type") << 3 << kPhone << "pushButton_ok"
                                    << "ConfirmWindowsCmd.clickOk"
                                    << "";
        QTest::newRow("cancel") << 1 << kPhone << "pushButton_cancel"
                                << "ConfirmWindowsCmd.clickCancel"
                                << "";
        QTest::newRow("close button answers as cancel") << 1 << ""
                                                        << "pushButton_close"
                                                        << "ConfirmWindowsCmd.clickCancel"
                                                        << "";
    }

    void confirmAnswers()
    {
        QFETCH(int, type);
        QFETCH(QString, phone);
        QFETCH(QString, button);
        QFETCH(QString, command);
        QFETCH(QString, opened);
        // Set before the click, since the phone number decides which dialog follows an accepted
        // password prompt.
        rUserInfoManager::getInstance()->setPhoneNumber(phone);
        stConfirmWindowInfo info;
        info.type = type;
        info.confirmBtn = QStringLiteral("去修改");
        info.cancelBtn = QStringLiteral("以后再说");
        // The parameters go back to the server as they came. The escape "%25" shows this: if it
        // were decoded on the way, "%login" would arrive and the comparison below would fail.
        info.serverParams = QStringLiteral("weak=1&from=%25login");
        rPassWordToast toast;
        toast.addButtons(info);
        toast.show();
        // Holding the reply back for 100 ms leaves a gap between click and answer in which the
        // toast must still be open.
        m_server.setReplyDelay(command, 100);
        click(&toast, button.toLatin1().constData());
        // Open until the server has answered.
        QVERIFY(toast.isVisible());
        QVERIFY(m_server.waitForRequest(command));
        const RLocalRequest request = m_server.lastRequest(command);
        // The default of -1 matches no type in the rows, so a request without the field fails
        // instead of passing by chance.
        qint32 sentType = -1;
        request.message->getInt32(QStringLiteral("type"), sentType, -1);
        QCOMPARE(sentType, type);
        QCOMPARE(field(request, "serverParams"), info.serverParams);
        QTRY_VERIFY(!toast.isVisible());
        // Both dialogs are checked in each row, so the wrong one opening fails as well as the
        // right one staying away. For "changePwd" the first must be visible and the second not;
        // for an empty name neither may be.
        for (const QString& dialog : { QStringLiteral("changePwd"), QStringLiteral("certificationWidget") }) {
            QCOMPARE(visibleTopLevel(dialog) != nullptr, dialog == opened);
        }
    }

    // The server answers the ok with an error. The toast must close all the same, the failure must
    // reach the log, and the binding dialog must still open, as type 1 without a phone asks for
    // it.
    void aRefusedAnswerStillClosesTheToast()
    {
        m_server.onReply(QStringLiteral("ConfirmWindowsCmd.clickOk"),
            LocalServerFixture::reply(1500, RProtoMsgPtr(), QStringLiteral("已过期")));
        LogCapture log;
        rUserInfoManager::getInstance()->setPhoneNumber(QString());
        stConfirmWindowInfo info;
        info.type = 1;
        rPassWordToast toast;
        toast.addButtons(info);
        toast.show();
        click(&toast, "pushButton_ok");
        QTRY_VERIFY(!toast.isVisible());
        QVERIFY(log.all().contains(QStringLiteral("ConfirmWindowsCmd_clickOk request fail")));
        QVERIFY(visibleTopLevel(QStringLiteral("certificationWidget")));
    }

    // --- the account safe-mode popup ---

    void popupPages_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("shown");
        const QString standard = QStringLiteral("您的账号现在处于安全模式中，不能进行任何消费等敏感操作");
        QTest::newRow("notice") << 1 << "文本"
                                << "page_safe"
                                << "文本";
        QTest::newRow("notice, empty text") << 1 << ""
                                            << "page_safe" << standard;
        QTest::newRow("success") << 3 << "x"
                                 << "page_succeed"
                                 << "x";
        // An unknown kind still sets the text; it is the page alone that stays where it was.
        QTest::newRow("other kind keeps the page") << 7 << "y"
                                                   << "page_safe"
                                                   << "y";
    }

    void popupPages()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, page);
        QFETCH(QString, shown);
        rSafeModePopup popup;
        QCOMPARE(currentPage(&popup), QStringLiteral("page_safe"));
        // The popup is not shown in this test, and a child of an unshown window reports
        // isVisible() as false in any case. isHidden() tells whether the label itself was hidden.
        QVERIFY(child(&popup, "label_error")->isHidden());
        popup.showPage(kind, text);
        QCOMPARE(currentPage(&popup), page);
        QCOMPARE(child<QLabel>(&popup, "label_safeContent")->text(), shown);
    }

    void popupShortNumberRequestsNoCode()
    {
        LogCapture log;
        // Seven digits, too short for a mobile number. The popup still moves on to the code page
        // but must neither mask this number into the label nor send a request.
        rUserInfoManager::getInstance()->setPhoneNumber(QStringLiteral("1380013"));
        rSafeModePopup popup;
        popup.show();
        // Taken before the click, so that the comparison below shows the label was left untouched,
        // whatever text the form gives it.
        const QString sample = child<QLabel>(&popup, "label_phone")->text();
        click(&popup, "pushButton_settle");
        QCOMPARE(currentPage(&popup), QStringLiteral("page_safeSettle"));
        QCOMPARE(child<QLabel>(&popup, "label_phone")->text(), sample);
        QVERIFY(log.all().contains(QStringLiteral("无效手机号")));
        // An empty request list proves something only after a round trip: a request sent by the
        // click would have reached the server by then.
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(QStringLiteral("UserCmd.sendUnlockSafeModeSms")).isEmpty());
        // No code was requested: nothing may say one was sent.
        QVERIFY(!child(&popup, "label_codeSended")->isVisible());
    }

    // "Code sent" shows only once the server has accepted to send one.
    void popupCodeSentOnlyWhenAccepted_data()
    {
        QTest::addColumn<int>("refusal"); // 0: the local server's own answer
        QTest::addColumn<bool>("announced");
        QTest::newRow("accepted") << 0 << true;
        QTest::newRow("refused") << 1500 << false;
    }

    void popupCodeSentOnlyWhenAccepted()
    {
        QFETCH(int, refusal);
        QFETCH(bool, announced);
        RSecurityTimes::tickMs = 1000; // the notice lasts while the reply comes
        if (refusal != 0) {
            m_server.onReply(QStringLiteral("UserCmd.sendUnlockSafeModeSms"),
                LocalServerFixture::reply(refusal, RProtoMsgPtr(), QStringLiteral("拒绝")));
        }
        rUserInfoManager::getInstance()->setPhoneNumber(kPhone);
        rSafeModePopup popup;
        popup.show();
        auto* sentLabel = child(&popup, "label_codeSended");
        click(&popup, "pushButton_settle");
        // The countdown starts with the click itself, before any reply, so both rows expect 60S
        // here whether the server accepts or refuses.
        QCOMPARE(child<QPushButton>(&popup, "pushButton_getCode")->text(), QStringLiteral("60S"));
        QVERIFY(m_server.waitForRequest(QStringLiteral("UserCmd.sendUnlockSafeModeSms")));
        if (announced) {
            QTRY_VERIFY(sentLabel->isVisible());
        } else {
            // To show that the label stays away, the refusal must have been handled first. The
            // round trip brings the reply in and runPosted() lets the events it posted run;
            // checked earlier, the label would be hidden in any case.
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(peltra::test::runPosted());
            QVERIFY(!sentLabel->isVisible());
        }
    }

    void popupCodeCountdown()
    {
        rUserInfoManager::getInstance()->setPhoneNumber(kPhone);
        rSafeModePopup popup;
        popup.show();
        auto* resend = child<QPushButton>(&popup, "pushButton_getCode");
        auto* sentLabel = child(&popup, "label_codeSended");
        // Button text and notice are joined into one value, so a change in either one is recorded
        // as a step. Starting the recorder before the click makes the idle text its first value.
        ValueRecorder states([resend, sentLabel] {
            return resend->text() + (sentLabel->isVisible() ? QStringLiteral("|sent") : QString());
        });
        click(&popup, "pushButton_settle");
        QCOMPARE(child<QLabel>(&popup, "label_phone")->text(), QStringLiteral("138****8000"));
        QVERIFY(!resend->isEnabled());
        QVERIFY(m_server.waitForRequest(QStringLiteral("UserCmd.sendUnlockSafeModeSms")));
        QCOMPARE(field(m_server.lastRequest(QStringLiteral("UserCmd.sendUnlockSafeModeSms")), "phoneNumber"), kPhone);
        QTRY_COMPARE_WITH_TIMEOUT(resend->text(), QStringLiteral("重新发送"), 10000);
        // The recorder reads on its own timer and may lag behind the button. The idle text is also
        // its first value, so more than one value is needed before the last one means the end of
        // the countdown.
        QTRY_VERIFY(states.values.size() > 1 && states.values.last() == QStringLiteral("重新发送"));
        QVERIFY(resend->isEnabled());
        // The notice comes with the server's acceptance, a moment after the
        // request: each of its four seconds may first be seen without it.
        QStringList expected { QStringLiteral("重新发送") };
        // The seconds 60 to 57 are listed twice, as "60S" and then "60S|sent"; from 56 on there is
        // one entry each. With the idle text at both ends that makes 67 entries.
        for (int n = 60; n >= 0; --n) {
            if (n >= 57) {
                expected << QStringLiteral("%1S").arg(n);
            }
            expected << QStringLiteral("%1S").arg(n) + (n >= 57 ? QStringLiteral("|sent") : QString());
        }
        expected << QStringLiteral("重新发送");
        // Seven may go unseen: the usual three for ticks lost on a busy machine, plus four because
        // each second with the notice has two entries and may show just one. At least 60 of the 67
        // must be recorded.
        QVERIFY2(countdownMismatch(states.values, expected, 7).isEmpty(),
            qPrintable(countdownMismatch(states.values, expected, 7)));

        // Without a phone number the resend button only resets itself.
        rUserInfoManager::getInstance()->setPhoneNumber(QString());
        click(&popup, "pushButton_getCode");
        QCOMPARE(resend->text(), QStringLiteral("重新发送"));
        QVERIFY(resend->isEnabled());
        QVERIFY(sentLabel->isHidden());
        QCOMPARE(m_server.requests(QStringLiteral("UserCmd.sendUnlockSafeModeSms")).size(), 1);
    }

    // With no refusal set, the local server accepts 1234 and turns 0000 down. Its code 1007 has to
    // give the same message as a wrong code, while 1500 gives none and leaves the page as it is.
    void popupUnlock_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("refusal"); // 0: the local server's own answer
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("page");
        QTest::newRow("empty code") << "" << 0 << "验证码为空"
                                    << "page_safeSettle";
        QTest::newRow("wrong code") << "0000" << 0 << "验证码有误"
                                    << "page_safeSettle";
        QTest::newRow("expired code") << "1234" << 1007 << "验证码有误"
                                      << "page_safeSettle";
        QTest::newRow("other refusal: silent") << "1234" << 1500 << ""
                                               << "page_safeSettle";
        QTest::newRow("accepted") << "1234" << 0 << ""
                                  << "page_succeed";
    }

    void popupUnlock()
    {
        QFETCH(QString, code);
        QFETCH(int, refusal);
        QFETCH(QString, error);
        QFETCH(QString, page);
        if (refusal != 0) {
            m_server.onReply(QStringLiteral("UserCmd.unlockSafeMode"),
                LocalServerFixture::reply(refusal, RProtoMsgPtr(), QStringLiteral("拒绝")));
        }
        rUserInfoManager::getInstance()->setPhoneNumber(kPhone);
        rSafeModePopup popup;
        popup.show();
        // This click leads to the page with the code box and also requests a code; the unlock is a
        // separate request, checked below.
        click(&popup, "pushButton_settle");
        child<QLineEdit>(&popup, "lineEdit_code")->setText(code);
        click(&popup, "pushButton_relieveSafe");
        auto* errorLabel = child<QLabel>(&popup, "label_error");
        if (!code.isEmpty()) {
            QVERIFY(m_server.waitForRequest(QStringLiteral("UserCmd.unlockSafeMode")));
            const RLocalRequest request = m_server.lastRequest(QStringLiteral("UserCmd.unlockSafeMode"));
            QCOMPARE(field(request, "phoneNumber"), kPhone);
            QCOMPARE(field(request, "msgCode"), code);
        }
        if (error.isEmpty()) {
            // In the silent refusal row the expected page is the current one, so this passes at
            // once. The round trip and the posted events after it make sure the reply was handled
            // before the error label is found hidden.
            QTRY_COMPARE(currentPage(&popup), page);
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(peltra::test::runPosted());
            QVERIFY(errorLabel->isHidden());
        } else {
            QTRY_VERIFY(errorLabel->isVisible());
            QCOMPARE(errorLabel->text(), error);
            QTRY_VERIFY(errorLabel->isHidden()); // the small toast goes by itself
            QCOMPARE(currentPage(&popup), page);
        }
    }

    // --- the phone binding dialog ---

    void phoneGate_data()
    {
        // One combination fails the gate: the value "0" together with no phone. Another value or a
        // missing row lets everybody through.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("passes");
        QTest::newRow("reserved, no phone") << "0"
                                            << "" << false;
        QTest::newRow("reserved, phone bound") << "0" << kPhone << true;
        QTest::newRow("not reserved") << "1"
                                      << "" << true;
        QTest::newRow("no entry") << QString() << "" << true;
    }

    void phoneGate()
    {
        QFETCH(QString, value);
        QFETCH(QString, phone);
        QFETCH(bool, passes);
        loadSystemConfig(QStringLiteral("36"), value);
        rUserInfoManager::getInstance()->setPhoneNumber(phone);
        QCOMPARE(rCertificationWidget::checkPhoneBound(E_SysConfig_PrivateChatNoPhone), passes);
        // A failed gate opens the binding dialog by itself, and a passed one must not. The dialog
        // is a single shared instance, so this relies on cleanup() having closed it after the row
        // before.
        QCOMPARE(rCertificationWidget::getInstance()->isVisible(), !passes);
    }

    // Follows the shared dialog from empty to filled and back, checking at each stage which boxes
    // and buttons can be used.
    void bindingBoxes()
    {
        rCertificationWidget* dialog = rCertificationWidget::getInstance();
        dialog->showWindow();
        auto* phone = child<QLineEdit>(dialog, "lineEdit_phone");
        auto* code = child<QLineEdit>(dialog, "lineEdit_number");
        auto* get = child<QPushButton>(dialog, "pushButton_get");
        auto* ok = child<QPushButton>(dialog, "pushButton_ok");
        QVERIFY(!get->isEnabled());
        QVERIFY(!ok->isEnabled());

        // Pressing the code box first: the red prompt stands in the phone box.
        QTest::mousePress(code, Qt::LeftButton);
        QCOMPARE(phone->text(), QStringLiteral("请先输入手机号"));
        QCOMPARE(phone->styleSheet(), QStringLiteral("color:rgba(255,49,49,1);border:1px solid rgba(255,49,49,1);"));
        QVERIFY(code->isReadOnly());
        // The prompt is real text in the phone box, yet it must not count as a number and enable
        // the button.
        QVERIFY(!get->isEnabled());
        QCOMPARE(bindingToast(dialog), QStringLiteral("请先输入手机号"));
        QTest::mousePress(phone, Qt::LeftButton);
        QVERIFY(phone->text().isEmpty());
        QCOMPARE(phone->styleSheet(), QStringLiteral("color:rgb(255,255,255);border:1px solid rgba(221,221,221,1);"));

        // Thirteen keys: the letter is dropped, which leaves twelve digits, and the last one, 9,
        // goes over the limit of eleven. The code box below works alike: "1b2345" loses its letter
        // and is cut to four digits.
        QTest::keyClicks(phone, QStringLiteral("13a8001380009"));
        QCOMPARE(phone->text(), QStringLiteral("13800138000"));
        QVERIFY(get->isEnabled());
        QVERIFY(!code->isReadOnly());
        QTest::keyClicks(code, QStringLiteral("1b2345"));
        QCOMPARE(code->text(), QStringLiteral("1234"));
        QVERIFY(ok->isEnabled());

        // Shown again while visible: nothing is cleared; after a close: all is.
        dialog->showWindow();
        QCOMPARE(code->text(), QStringLiteral("1234"));
        dialog->close();
        dialog->showWindow();
        QVERIFY(phone->text().isEmpty());
        QVERIFY(code->text().isEmpty());
        QVERIFY(!get->isEnabled());
        QVERIFY(!ok->isEnabled());
    }

    void bindingCodeCountdown()
    {
        rCertificationWidget* dialog = rCertificationWidget::getInstance();
        dialog->showWindow();
        auto* phone = child<QLineEdit>(dialog, "lineEdit_phone");
        auto* get = child<QPushButton>(dialog, "pushButton_get");
        // Eleven digits are enough to enable the button, so the click gets through; the number
        // itself is then rejected with a toast and no request may follow.
        phone->setText(QStringLiteral("12345678901"));
        click(dialog, "pushButton_get");
        QCOMPARE(bindingToast(dialog), QStringLiteral("请输入正确的手机号码!"));
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(QStringLiteral("ServiceCmd.sendGetMsgCode")).isEmpty());

        phone->setText(kPhone);
        ValueRecorder texts([get] { return get->text(); });
        click(dialog, "pushButton_get");
        QVERIFY(m_server.waitForRequest(QStringLiteral("ServiceCmd.sendGetMsgCode")));
        const RLocalRequest request = m_server.lastRequest(QStringLiteral("ServiceCmd.sendGetMsgCode"));
        QCOMPARE(field(request, "phoneNumber"), kPhone);
        qint32 msgType = 0;
        request.message->getInt32(QStringLiteral("msgType"), msgType, 0);
        QCOMPARE(msgType, 5);
        // Ten values are the idle text and nine steps, so the countdown is well under way when the
        // start signal is sent once more.
        QTRY_VERIFY(texts.values.size() >= 10);
        QVERIFY(!get->isEnabled());
        // If this restarted the countdown, 59s would be recorded again after lower numbers, and
        // countdownMismatch() would report it as out of order.
        emit rSignalsMgr::getInstance()->sigStartGetCaptchaTimer(); // running: not restarted
        QTRY_COMPARE_WITH_TIMEOUT(get->text(), QStringLiteral("获取"), 10000);
        QTRY_COMPARE(texts.values.last(), QStringLiteral("获取"));
        QVERIFY(get->isEnabled());
        // The button counts from 59 to 0 between two idle texts, 62 entries in all. There is no
        // notice to allow for, so the default of three unseen steps applies and at least 59 must
        // be recorded.
        QVERIFY2(countdownMismatch(texts.values,
                     QStringList(QStringLiteral("获取")) + countdownTexts(59, 0, QStringLiteral("s"))
                         + QStringList(QStringLiteral("获取")))
                     .isEmpty(),
            qPrintable(countdownMismatch(texts.values,
                QStringList(QStringLiteral("获取")) + countdownTexts(59, 0, QStringLiteral("s"))
                    + QStringList(QStringLiteral("获取")))));

        // A close during the countdown stops it.
        ValueRecorder again([get] { return get->text(); });
        click(dialog, "pushButton_get");
        QTRY_VERIFY(again.values.size() >= 3);
        dialog->close();
        dialog->showWindow();
        QCOMPARE(get->text(), QStringLiteral("获取"));
        // Closing has also cleared the phone box, so the button is back to its idle text but stays
        // disabled.
        QVERIFY(!get->isEnabled());
        // Five ticks go by: a timer that had survived the close would have put a number on the
        // button by then.
        QVERIFY(peltra::test::passTimers(RSecurityTimes::tickMs * 5));
        QCOMPARE(get->text(), QStringLiteral("获取"));
    }

    // Goes the whole way from the blocked gate through a refused and an accepted code to the open
    // gate, all in the same dialog.
    void binding()
    {
        loadSystemConfig(QStringLiteral("36"), QStringLiteral("0"));
        rUserInfoManager::getInstance()->setPhoneNumber(QString());
        QVERIFY(!rCertificationWidget::checkPhoneBound(36));
        rCertificationWidget* dialog = rCertificationWidget::getInstance();
        QVERIFY(dialog->isVisible());
        child<QLineEdit>(dialog, "lineEdit_phone")->setText(kPhone);
        child<QLineEdit>(dialog, "lineEdit_number")->setText(QStringLiteral("0000"));
        click(dialog, "pushButton_ok");
        QVERIFY(m_server.waitForRequest(QStringLiteral("MyCmd.bindMobile")));
        const RLocalRequest refused = m_server.lastRequest(QStringLiteral("MyCmd.bindMobile"));
        QCOMPARE(field(refused, "mobile"), kPhone);
        QCOMPARE(field(refused, "msgCode"), QStringLiteral("0000"));
        // The refusal reaches the dialog some time after the request reached the server, so the
        // test waits for the button to be usable before it reads the toast.
        QTRY_VERIFY(child<QPushButton>(dialog, "pushButton_ok")->isEnabled());
        QVERIFY(!bindingToast(dialog).isEmpty());
        QVERIFY(dialog->isVisible());
        // A refused code must not leave the typed number stored as the bound one.
        QVERIFY(!rUserInfoManager::getInstance()->hasPhoneNumber());

        // Just the code is replaced; the phone box still holds the number from the first try.
        child<QLineEdit>(dialog, "lineEdit_number")->setText(QStringLiteral("1234"));
        click(dialog, "pushButton_ok");
        // The success toast has to be caught before the dialog closes by itself, because
        // bindingToast() returns an empty text once the dialog is hidden.
        QTRY_COMPARE(bindingToast(dialog), QStringLiteral("绑定成功"));
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(rUserInfoManager::getInstance()->getPhoneNumber(), kPhone);
        // The config value is still "0", so it is the newly stored phone number that opens the
        // gate, and the dialog must not come up again.
        QVERIFY(rCertificationWidget::checkPhoneBound(36));
        QVERIFY(!dialog->isVisible());
    }

private:
    // Started once in initTestCase() and stopped in cleanupTestCase(); the reset in cleanup()
    // keeps one test's prepared replies and recorded requests from reaching the next.
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestAccountSecurity)
#include "tst_accountsecurity.moc"
