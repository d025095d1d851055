// The anchor's day: the scenario homeWindowsWindows and its own steps.
#include "AnchorDay.h"

void TestAnchorDay::homeWindowsWindows()
{
    // What the home window opens off air.
    DAY_STEP(homeWindow);
    DAY_STEP(cloakFromTheHomeWindow);
    DAY_STEP(fansClubFromTheHomeWindow);
    DAY_STEP(healthScoreFromTheHomeWindow);
}

void TestAnchorDay::homeWindow()
{
    QVERIFY(home());
    // The home window is filled from the server: the anchor's own profile,
    // the friend sections and the message previews.
    auto* start = named<QAbstractButton>(home(), "pushButton_playLive");
    auto* nickName = named<QLabel>(home(), "label_nickName");
    auto* systemPreview = named<QLabel>(home(), "label_sysMsgContent");
    QVERIFY(start && nickName && systemPreview);
    QTRY_COMPARE_WITH_TIMEOUT(nickName->text(), kAnchorNickName, scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(RLiveMgr::getInstance()->getFriendListModel()->rowCount() > 0, scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(!systemPreview->text().isEmpty(), scaledMs(kShownMs));
    // The live window waits hidden until the anchor goes live.
    QVERIFY(livePanel());
    QVERIFY(!livePanel()->isVisible());
    // The wallet is known from the start.
    QTRY_VERIFY_WITH_TIMEOUT(rUserInfoManager::getInstance()->getDiamondCount() > 0, scaledMs(kShownMs));
    const QString shots = qEnvironmentVariable("PELTRA_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        home()->grab().save(shots + QStringLiteral("/day-home.png"));
    }
    checkWhatTheUserSees({ start, nickName });
}

void TestAnchorDay::cloakFromTheHomeWindow()
{
    // The gala's rain gave the anchor the warrior cloak: the server announces
    // it (the live's scenario may have done so already) and the home window
    // shows its switch.
    QVERIFY(m_server->playStep(QJsonObject { { "broadcast", "BroadcastResult.getWarriorCloakPropBroadcast" },
        { "message", QJsonObject { { "userId", "10001" } } } }));
    auto* cloak = home()->findChild<rCloakButton*>();
    QVERIFY(cloak);
    QTRY_VERIFY_WITH_TIMEOUT(cloak->isVisible(), scaledMs(kShownMs));
    auto* picture = named<QLabel>(cloak, "label_image");
    const QImage off = QPixmap(QStringLiteral(":/Activity/Activity/annual_button_off.png")).toImage();
    const QImage on = QPixmap(QStringLiteral(":/Activity/Activity/annual_button_on.png")).toImage();
    QCOMPARE(picture->pixmap(Qt::ReturnByValue).toImage(), off);
    // The anchor turns to the home window, which the live window's summary
    // may cover.
    home()->raise();
    home()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(home()->isActiveWindow(), scaledMs(kShownMs));
    checkWhatTheUserSees({ cloak });
    // Out of the room the anchor puts it on and takes it off again, a
    // second apart.
    qint64 seconds = QDateTime::currentSecsSinceEpoch();
    rCloakButton::s_clock = [&seconds] { return seconds; };
    auto restoreClock = qScopeGuard([] { rCloakButton::s_clock = [] { return QDateTime::currentSecsSinceEpoch(); }; });
    userClick(cloak, Qt::LeftButton, {}, QPoint(40, 40));
    QTRY_VERIFY_WITH_TIMEOUT(rUserInfoManager::getInstance()->isMyCloakOn(), scaledMs(kShownMs));
    QTRY_COMPARE_WITH_TIMEOUT(picture->pixmap(Qt::ReturnByValue).toImage(), on, scaledMs(kShownMs));
    seconds += 1;
    userClick(cloak, Qt::LeftButton, {}, QPoint(40, 40));
    QTRY_VERIFY_WITH_TIMEOUT(!rUserInfoManager::getInstance()->isMyCloakOn(), scaledMs(kShownMs));
    QTRY_COMPARE_WITH_TIMEOUT(picture->pixmap(Qt::ReturnByValue).toImage(), off, scaledMs(kShownMs));
}

void TestAnchorDay::fansClubFromTheHomeWindow()
{
    // The anchor applies for a fans club from the home window; the server
    // takes the name for review and approves it at the next look.
    auto* create = named<QPushButton>(home(), "pushButton_createFans");
    QVERIFY(create);
    QTRY_VERIFY_WITH_TIMEOUT(create->isVisible(), scaledMs(kShownMs));
    home()->raise();
    home()->activateWindow();
    userClick(create, Qt::LeftButton);
    rCreateFans* club = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((club = home()->findChild<rCreateFans*>()) && club->isVisible(), scaledMs(kReplyMs));
    auto* nameEdit = named<QLineEdit>(club, "textEdit");
    auto* apply = named<QPushButton>(club, "pushButton");
    auto* status = named<QLabel>(club, "label_zt");
    QVERIFY(nameEdit && apply && status);
    QCOMPARE(apply->text(), QStringLiteral("创建"));
    checkWhatTheUserSees({ nameEdit, apply });
    const QString name = QStringLiteral("星河");
    typeText(nameEdit, name);
    userClick(apply, Qt::LeftButton);
    QWidget* box = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((box = shownBoxWith(QStringLiteral("等待审核"))), scaledMs(kReplyMs));
    QString sent;
    m_server->lastRequest(QStringLiteral("FansClubCmd.createFansClub"))
        .message->getString(QStringLiteral("medalName"), sent);
    QCOMPARE(sent, name);
    checkWhatTheUserSees({ box });
    box->close();
    // The window asks again at once: the application is under review. (Wait
    // for it: the server approves at its next look, and the anchor's next
    // look could otherwise overtake this answer.)
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("状态: 审核中"), scaledMs(kReplyMs));
    // The next look finds it approved.
    userClick(create, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("状态: 审核通过"), scaledMs(kReplyMs));
    checkWhatTheUserSees({ status });
    club->close();
}

void TestAnchorDay::healthScoreFromTheHomeWindow()
{
    // On the home window's messages page the anchor opens "主播健康分": the
    // world's page shows in its own window, which its close button puts away.
    home()->raise();
    home()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(home()->isActiveWindow(), scaledMs(kShownMs));
    auto* messages = named<QRadioButton>(home(), "radioButton_msg");
    QVERIFY(messages);
    userClick(messages, Qt::LeftButton);
    auto* health = named<QPushButton>(home(), "pushButton_healtyScore");
    QVERIFY(health);
    QTRY_VERIFY_WITH_TIMEOUT(health->isVisible(), scaledMs(kShownMs));
    checkWhatTheUserSees({ health });
    userClick(health, Qt::LeftButton);
    RLiveMgr* live = RLiveMgr::getInstance();
    QTRY_VERIFY_WITH_TIMEOUT(live->m_healthScoreBrowser && live->m_healthScoreBrowser->isVisible(), scaledMs(kReplyMs));
    QPointer<rTitleBrowser> window = live->m_healthScoreBrowser.data();
    auto* view = window->findChild<rWebLobby*>(QStringLiteral("webEngineView"));
    QVERIFY(view);
    QTRY_COMPARE_WITH_TIMEOUT(view->url().path(), QStringLiteral("/h5/anchorHealth/index.html"), scaledMs(kPageLoadMs));
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("主播健康分"), scaledMs(kPageLoadMs));
    auto* close = named<QPushButton>(window, "pushButton");
    QVERIFY(close);
    checkWhatTheUserSees({ view, close });
    userClick(close, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window || !window->isVisible(), scaledMs(kShownMs));
    // Back to the friends page, where the later steps start.
    userClick(named<QRadioButton>(home(), "radioButton_fri"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(named<QRadioButton>(home(), "radioButton_fri")->isChecked(), scaledMs(kShownMs));
}
