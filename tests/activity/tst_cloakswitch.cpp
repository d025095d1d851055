// The warrior-cloak switch of the home window and the cloak dialogs: a click
// switches at most once a second and never after a drag, inside a room it is
// refused but still counts, the picture follows the own record only; the
// prompt and the confirmation show their own button rows and answer with the
// button chosen.
#include "Shot.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include "activity/rCloakButton.h"
#include "activity/rCloakConfirm.h"
#include "activity/rCloakPopup.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "service/users/rUserNotice.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>

using peltra::test::LocalServerFixture;
using peltra::test::settle;
using peltra::test::syncWithServer;

namespace {

// Drives the real cloak button and dialogs against a local server that records requests, with
// m_now standing in for the button's clock. The fixture is started and the own user 10001 loaded
// once; before each test function init() clears the recorded requests and the last toggle and puts
// the clock back to 1000. Clicks go through click(), and switches() counts what reached the
// server. Modal dialogs block their caller, so whileModal() reads and answers them from a timer
// that fires inside the dialog's own event loop. The user manager and the global configuration are
// singletons shared by the tests, so a changed room id or cloak has to be put back.
const QString kSwitch = QStringLiteral("UserCmd.updateWarriorCloak");

// Pictures are compared as QImage because it compares by content, while QPixmap has no equality
// operator.
QImage picture(const QString& name)
{
    return QPixmap(name).toImage();
}

// A missing label gives a null image, which cannot equal the non-null pictures the test compares
// it with.
QImage shownPicture(rCloakButton* button)
{
    auto* label = button->findChild<QLabel*>(QStringLiteral("label_image"));
    return label ? label->pixmap(Qt::ReturnByValue).toImage() : QImage();
}

// Runs `open`, which starts a modal dialog; once the dialog is up, `look`
// reads it and names the button to press.
void whileModal(const std::function<QString(QWidget*)>& look, const std::function<void()>& open)
{
    // Tells a dialog that was answered apart from an `open` that returned without showing one.
    bool seen = false;
    // Declared before it is assigned so that the lambda can name itself for the retry. It captures
    // locals of this function by reference, so `open` must block until the dialog is finished.
    std::function<void()> poll;
    poll = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            // The dialog may not be up when the first timer fires, so look again 10 ms later.
            QTimer::singleShot(10, poll);
            return;
        }
        seen = true;
        const QString name = look(modal);
        if (auto* button = modal->findChild<QPushButton*>(name)) {
            button->click();
        } else {
            // A name that no button carries closes the dialog without a choice, so the modal loop
            // still ends and `open` returns.
            modal->close();
        }
    };
    // Must be queued before open(), which does not return until the dialog is closed.
    QTimer::singleShot(0, poll);
    open();
    // A failure here is recorded but returns only from this helper; the calling test runs on to
    // its own checks.
    QVERIFY(seen);
}

// isVisible() also needs the dialog itself on screen, so call this while it is up. A missing frame
// counts as not shown.
bool rowShown(QWidget* dialog, const char* name)
{
    auto* row = dialog->findChild<QFrame*>(QLatin1String(name));
    return row && row->isVisible();
}

QString buttonText(QWidget* dialog, const char* name)
{
    auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
    return button ? button->text() : QString();
}

} // namespace

// Qt Test runs these slots in declaration order and calls init() before each test function and
// each of its data rows.
class TestCloakSwitch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Registered by name so that signals carrying this enum can be queued or recorded as
        // QVariant.
        qRegisterMetaType<E_DataUpdateType>("E_DataUpdateType");
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        // An empty room id puts the user outside any room, the state in which a click may switch.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
        QVERIFY(settle(rUserInfoManager::getInstance()->requestUserOptList(QStringLiteral("10001"), true)).fulfilled);
        QVERIFY(rUserInfoManager::getInstance()->getMyUserInfo());
        // Reads m_now at each call, so a test moves time by changing the member and never has to
        // sleep.
        rCloakButton::s_clock = [this] { return m_now; };
        rUserNotice::setHook({});
    }

    void cleanupTestCase() { m_server.stop(); }

    void init()
    {
        m_server.server()->clearRequests();
        // The last toggle is static and outlives a button. Without the reset a click at 1000 in
        // one test would hold back the first click of the next, which starts at 1000 again.
        rCloakButton::resetLastToggle();
        m_now = 1000;
    }

    void aClickSwitchesOnceASecondAndADragNever()
    {
        QWidget home;
        home.resize(400, 300);
        auto* button = new rCloakButton(&home);
        button->move(230, 100);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));

        click(button);
        click(button); // the same second
        // The request arrives asynchronously, so the count is polled. The clicks come at 1000,
        // 1000 and 1001, which makes one switch here and two after the third.
        QTRY_COMPARE(switches(), 1);
        m_now += 1;
        click(button);
        QTRY_COMPARE(switches(), 2);

        // A press and a release one pixel away is a drag, not a click.
        m_now += 1;
        // The clock stands at 1002, a second past the last switch, so the time limit cannot be
        // what stops the drag or the right click.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(21, 20));
        QTest::mouseClick(button, Qt::RightButton, {}, QPoint(20, 20));
        // A count that should not grow is checked only after a round trip to the server; otherwise
        // it could pass because a request was still on its way.
        QVERIFY(syncWithServer());
        QCOMPARE(switches(), 2);

        // A clock set back switches nothing either.
        m_now -= 5;
        // The clock now reads 997, four seconds before the last switch at 1001.
        click(button);
        QVERIFY(syncWithServer());
        QCOMPARE(switches(), 2);
    }

    void insideARoomTheClickIsRefusedButCounts()
    {
        QWidget home;
        auto* button = new rCloakButton(&home);
        home.show();
        peltra::test::LogCapture log;
        log.start();
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("LP10001"));
        click(button);
        // Left before the first check, so that a failure does not keep later tests inside the
        // room, and so that only the time limit can stop the next click.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
        QCOMPARE(log.lines().filter(QStringLiteral("你当前在房间内，请退出房间后再修改勇士斗篷状态")).size(), 1);
        click(button); // still the same second as the refused click
        QVERIFY(syncWithServer());
        QCOMPARE(switches(), 0);
        m_now += 1;
        click(button);
        QTRY_COMPARE(switches(), 1);
    }

    void thePictureFollowsTheOwnRecordOnly()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        const QSharedPointer<rUserInfo> me = users->getMyUserInfo();
        me->m_cloak = false;
        QWidget home;
        auto* button = new rCloakButton(&home);
        home.show();
        const QImage off = picture(QStringLiteral(":/Activity/Activity/annual_button_off.png"));
        const QImage on = picture(QStringLiteral(":/Activity/Activity/annual_button_on.png"));
        // Missing resources would load as null images that equal each other and make the
        // comparisons below meaningless.
        QVERIFY(!off.isNull() && !on.isNull() && off != on);
        QCOMPARE(shownPicture(button), off);

        // Writing the field sends no signal, so the picture may turn only at the emits that
        // follow.
        me->m_cloak = true;
        // Neither another user's profile nor the own online state may turn the picture; it takes
        // the own id together with a profile update.
        emit users->sigUserInfoDataChanged(QStringLiteral("10002"), DataUpdateProfile);
        emit users->sigUserInfoDataChanged(QStringLiteral("10001"), DataUpdateOnline);
        QCOMPARE(shownPicture(button), off);
        emit users->sigUserInfoDataChanged(QStringLiteral("10001"), DataUpdateProfile);
        QCOMPARE(shownPicture(button), on);
        peltra::test::keepShot(button, QStringLiteral("cloak-button-on"));

        // The server's answer to a switch is what turns the picture.
        m_now += 1;
        click(button);
        QTRY_COMPARE(shownPicture(button), off);
        QVERIFY(!users->isMyCloakOn());
        me->m_cloak = false;
    }

    void thePropAnnouncementShowsTheSwitch()
    {
        QWidget home;
        auto* button = new rCloakButton(&home);
        // A child hidden explicitly stays hidden when its parent is shown, so only the signal can
        // bring the button back.
        button->hide();
        home.show();
        emit rUserInfoManager::getInstance()->sigCloakVisible(true);
        QVERIFY(button->isVisible());
    }

    void thePromptShowsItsOwnRowAndAnswers_data()
    {
        QTest::addColumn<bool>("three");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("result");
        // The cast matches the int column; the data stream checks the type of each value against
        // its column.
        QTest::newRow("two, confirm") << false << "pushButton_ok2" << int(QDialogButtonBox::Ok);
        QTest::newRow("two, keep the cloak") << false << "pushButton_cancel2" << int(QDialogButtonBox::Cancel);
        QTest::newRow("two, closed") << false << "" << int(QDialogButtonBox::Cancel);
        QTest::newRow("three, anonymous") << true << "pushButton_send" << int(QDialogButtonBox::Apply);
        QTest::newRow("three, confirm") << true << "pushButton_ok3" << int(QDialogButtonBox::Ok);
        QTest::newRow("three, closed") << true << "" << int(QDialogButtonBox::Cancel);
    }

    void thePromptShowsItsOwnRowAndAnswers()
    {
        QFETCH(bool, three);
        QFETCH(QString, press);
        QFETCH(int, result);
        rCloakPopup popup;
        // -1 is no button value, so an answer that was never set cannot pass.
        int answer = -1;
        bool twoShown = false;
        bool threeShown = false;
        QString ok;
        QString cancel;
        whileModal(
            [&](QWidget* dialog) {
                peltra::test::keepShot(
                    dialog, three ? QStringLiteral("cloak-prompt3") : QStringLiteral("cloak-prompt2"));
                // Rows and captions are read while the dialog is up, since its frames no longer
                // count as visible once it closes.
                twoShown = rowShown(dialog, "frame_button2");
                threeShown = rowShown(dialog, "frame_button3");
                ok = buttonText(dialog, three ? "pushButton_ok3" : "pushButton_ok2");
                cancel = buttonText(dialog, three ? "pushButton_cancel3" : "pushButton_cancel2");
                return press;
            },
            [&] {
                answer = three ? popup.execWithTexts(QStringLiteral("q"), QString(), QString(), QString())
                               : popup.execWithText(QStringLiteral("q"), QString(), QString());
            });
        QCOMPARE(answer, result);
        QCOMPARE(twoShown, !three);
        QCOMPARE(threeShown, three);
        // Only the question was passed, so these captions are the dialog's own.
        QCOMPARE(ok, QStringLiteral("送礼"));
        QCOMPARE(cancel, QStringLiteral("继续隐身"));
    }

    void theNoticeHasNoButtonsAndAParentlessPromptStaysPut()
    {
        rCloakPopup notice;
        notice.show();
        QVERIFY(QTest::qWaitForWindowExposed(&notice));
        QVERIFY(!rowShown(&notice, "frame_button2"));
        QVERIFY(!rowShown(&notice, "frame_button3"));
        notice.hide();

        rCloakPopup prompt;
        prompt.move(37, 41);
        QPoint at;
        whileModal(
            [&](QWidget* dialog) {
                // Read while the prompt is running, to show that executing it did not move it.
                at = dialog->pos();
                return QStringLiteral("pushButton_cancel2");
            },
            [&] { prompt.execWithText(QStringLiteral("q"), QStringLiteral("领取红包"), QString()); });
        QCOMPARE(at, QPoint(37, 41));
    }

    void theConfirmationAnswers_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("result");
        QTest::newRow("confirm") << "pushButton_ok" << int(QDialogButtonBox::Ok);
        QTest::newRow("cancel") << "pushButton_cancel" << int(QDialogButtonBox::Cancel);
        QTest::newRow("closed") << "" << int(QDialogButtonBox::Cancel);
    }

    void theConfirmationAnswers()
    {
        QFETCH(QString, press);
        QFETCH(int, result);
        QWidget owner;
        owner.setGeometry(100, 100, 600, 400);
        owner.show();
        rCloakConfirm confirm(&owner);
        int answer = -1;
        QString ok;
        QRect shown;
        whileModal(
            [&](QWidget* dialog) {
                peltra::test::keepShot(dialog, QStringLiteral("cloak-confirm"));
                ok = buttonText(dialog, "pushButton_ok");
                shown = dialog->geometry();
                return press;
            },
            [&] { answer = confirm.execWithText(QStringLiteral("text"), QString()); });
        QCOMPARE(answer, result);
        QCOMPARE(ok, QStringLiteral("确认开启"));
        // QRect::center() rounds to whole pixels, so an odd and an even width can differ by one.
        // For x from 100 to 699 it gives 399.
        QVERIFY(qAbs(shown.center().x() - owner.frameGeometry().center().x()) <= 1);
    }

private:
    // Press and release fall on the same point, so the button takes it as a click and not as a
    // drag.
    void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 20)); }

    int switches() const { return m_server.requests(kSwitch).size(); }

    LocalServerFixture m_server;
    // The time the buttons see, in seconds: one step of 1 is enough to allow the next switch.
    qint64 m_now = 1000;
};

PELTRA_TEST_MAIN(TestCloakSwitch)
#include "tst_cloakswitch.moc"
