// The anchor's day: the scenario signOutAndIn and its own steps.
#include "AnchorDay.h"

void TestAnchorDay::signOutAndIn()
{
    // After a live the anchor closes the live window, signs out and in again.
    DAY_STEP(openLiveSettings);
    DAY_STEP(onAir);
    DAY_STEP(endLive);
    DAY_STEP(signOutAndInAgain);
}

void TestAnchorDay::signOutAndInAgain()
{
    // The anchor closes the live window with its summary.
    closeTheLiveWindow();
    if (QTest::currentTestFailed()) {
        return;
    }
    // Signing out: the client tells the server, which forgets the connection's account.
    const int offline = m_server->requests(QStringLiteral("UserCmd.offline")).size();
    bool signedOut = false;
    RLoginOutMgr::getInstance()->logout().then([&] { signedOut = true; }).fail([] {});
    QTRY_VERIFY_WITH_TIMEOUT(signedOut, scaledMs(kReplyMs));
    QCOMPARE(m_server->requests(QStringLiteral("UserCmd.offline")).size(), offline + 1);

    // Signing in again, through the login window a new start shows: the
    // account is remembered.
    const int logins = m_server->requests(QStringLiteral("UserCmd.login")).size();
    auto* login = new RLoginWidget(nullptr);
    login->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<RLoginWidget> guard(login);
    QSignalSpy finished(login, &RLoginWidget::sigLoginFinished);
    login->show();
    auto* account = named<QComboBox>(login, "comboBox_userName");
    auto* password = named<QLineEdit>(login, "lineEdit_password");
    auto* button = named<QPushButton>(login, "pushButton_login");
    QTRY_VERIFY_WITH_TIMEOUT(login->isVisible(), scaledMs(kShownMs));
    QVERIFY(account->currentText() == kAccount || account->currentText() == kAnchorId);
    // The new login window lies under its mask while it asks for an update.
    auto* mask = login->findChild<RMonLayer*>();
    QTRY_VERIFY_WITH_TIMEOUT(!mask || !mask->isVisible(), scaledMs(kReplyMs));
    checkWhatTheUserSees({ account, password, button });
    password->clear();
    userKeys(password, kPassword);
    userClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, scaledMs(kSignInMs));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(m_server->requests(QStringLiteral("UserCmd.login")).size(), logins + 1);
    QCOMPARE(RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")), kAnchorId);
    if (guard) {
        guard->close();
    }
    checkWhatTheUserSees({ home() });
}
