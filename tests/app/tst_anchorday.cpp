// The anchor's day, walked through the client's real windows against the
// embedded local server, with the live scenarios played at a faster pace:
// sign in through the login window, the home window, the open-live settings,
// on air with the simulated camera, a viewer's chat line and one of our own, a
// gift sent from the web gift panel with its animation, a horn shout coming
// back to the room, a PK to its result,
// the room's vote, a theme vote the anchor posts from the room settings and
// follows to its result, a top-up from the room's bar paid by QR code, a red
// packet, the end of the live with its summary, the warrior cloak and a fans
// club application from the home window, a live in the guild channel's locked
// room with the channel's rooms in the room list, a second live, signing out
// and in again, then a visit to another anchor's room from a subscription
// notice and back, and a seat in a channel's hall where another anchor is on
// air.
//
// The day is a set of scenarios, one test function each, that each start
// from the anchor signed in on a world of its own (a fresh local-server world
// and a sign-in through the login window): a fault fails its scenario, which
// it names, and the other scenarios still run. A scenario runs its steps in
// order, each ending with the checks a user would make: the windows and
// controls of the step are shown and not covered by another window of the
// client, no text shows an unfilled placeholder, and the log holds no
// warning, unknown command or failed download of ours. A subsystem that
// joins the anchor's road adds its step to a scenario.
//
// This file is the day's fixture: signing in on a world of its own, the step
// log and the checks after each step, and the steps several scenarios share.
// Each scenario, with the steps only it takes, is in a file of its own
// (tst_anchorday_<scenario>.cpp); the anchor's closing of what arrives over a
// click is in DayHelpers.h.
#include "AnchorDay.h"

void TestAnchorDay::initTestCase()
{
    // The client starts as its main function starts it, beside its skin
    // folder.
    QVERIFY(QFile::link(qEnvironmentVariable("PELTRA_BUILD_DIR") + QStringLiteral("/ui"), QStringLiteral("ui")));
    peltra::initWidgetResources();
    RGlobalConfig::getInstance()->loadConfigFromFile(QStringLiteral("Config/GlobalConfig.json"));
    QCOMPARE(RGlobalConfig::getInstance()->getConfig(QStringLiteral("server")), QStringLiteral("local"));
    initRLog(true, false);
    LevelLog::instance().start();
    // The browser views' pages run here; no program is started for them.
    RCefProcessManager::setProgramName(peltra::test::pageProgramStandIn());
    QVERIFY(m_offscreenViews.listen(RCefProcessManager::getInstance()->offscreenViewProcess()->serverName(), 1));
    QVERIFY(m_nativeViews.listen(RCefProcessManager::getInstance()->nativeViewProcess()->serverName(), 0));
    // The gift panel's check that the user turned away runs often, so a
    // wrong close would show within the step.
    RCefGiftPanel::s_activeCheckDelayMs = 300;
    RCefGiftPanel::s_activeCheckMs = 100;
    // Headless, the client is the only program on the screen: when none of
    // its windows is active (the offscreen platform activates every window it
    // shows and leaves none active when that one hides), no other program is
    // in front of it either. On a desktop the X server tells.
    if (!onXDesktop()) {
        peltra::os::setForegroundWindowProvider([] {
            peltra::os::ForegroundWindow own;
            own.exists = true;
            own.pid = QCoreApplication::applicationPid();
            return own;
        });
    }

    // A shared, loaded machine may hold the window thread for seconds while
    // the web engine starts: no request of the day may time out on that.
    RNetTimings::requestTimeoutMs = 60000;
    // The day starts from the world as first given, whatever an earlier run kept.
    QVERIFY(initRNetWork(true));
    m_server = RLocalServer::embedded();
    QVERIFY(m_server->isRunning());
    // The day checks what the client sent: the server records it again.
    RLocalServer::Limits limits = m_server->limits();
    limits.maxRecordedRequests = RLocalServer::Limits().maxRecordedRequests;
    m_server->setLimits(limits);
    m_server->setScenarioPace(kScenarioPace);
    // On the desktop a rain's page lies over the whole room while its rain
    // falls, and takes the clicks of whatever step it comes in: there the
    // live plays no rains (the headless day keeps them; their pages are
    // walked in the rain tests), nor the results of those rains, whose
    // popups take the keyboard as the rain's page did.
    const QSet<QString> rains { QStringLiteral("HongBaoRainResult.HongBaoRainStartBroadcast"),
        QStringLiteral("ActivityRainResult.RainStartBroadcast"),
        QStringLiteral("HongBaoRainResult.HongBaoRainAwardBroadcast"),
        QStringLiteral("ActivityRainResult.RainAwardBroadcast") };
    const QString liveScenario = m_server->liveScenario();
    QVERIFY(peltra::test::writeFastLiveScenario(
        liveScenario, kLiveEventsPace, m_liveEvents, onXDesktop() ? rains : QSet<QString> {}));
    // The second live plays no rains anywhere: the first live's steps have
    // had theirs, and the second live's steps click in the home window, which
    // a rain's page coming in meanwhile would block.
    QVERIFY(peltra::test::writeFastLiveScenario(liveScenario, kLiveEventsPace, m_secondLiveEvents, rains));
    m_server->setLiveScenario(m_liveEvents.fileName());
    connect(m_server, &RLocalServer::sigReplied, this,
        [this](const RLocalRequest& request, const RRServerResponse& response) {
            m_replies.append({ request.command, response.state });
            if (response.state == RLocalServer::kStateUnknownCommand) {
                m_unknownCommands << request.command;
            }
        });
    connect(&m_server->http(), &RLocalHttpServer::sigRequest, this, [this](const RLocalHttpRequest& request) {
        m_httpRequests << request.method + QLatin1Char(' ') + request.path;
        m_pagesRequested << request.path;
    });
    // Whatever the client or a page asked for that the server could not give.
    connect(
        &m_server->http(), &RLocalHttpServer::sigAnswered, this, [this](const RLocalHttpRequest& request, int status) {
            if (status >= 400) {
                m_failedDownloads << QStringLiteral("%1 %2 %3").arg(request.method, request.path).arg(status);
            }
        });
    RSingleton<RProtoKeyMgr>::getInstance()->loadProtoKeyFromFile(QStringLiteral("Config/ProtoKey.json"));
    RLiveMgr::getInstance();
    rGlobalWidgetManager::getInstance();
    RStartupHooks::install();
    RLauncher::getInstance()->sltStart();
}

void TestAnchorDay::init()
{
    m_step = "";
    if (m_signedIn) {
        const QString left = freshWorld();
        QVERIFY2(left.isEmpty(), qPrintable(left));
    }
    QVERIFY(runStep("signIn", &TestAnchorDay::signIn));
    m_signedIn = true;
}

void TestAnchorDay::cleanup()
{
    // The next scenario signs in again on a world of its own, whatever this
    // one left (freshWorld, at its start).
    m_step = "";
}

bool TestAnchorDay::runStep(const char* name, void (TestAnchorDay::*step)())
{
    m_step = name;
    m_stepMark = LevelLog::instance().mark();
    std::fprintf(stderr, "--- %s: %s ---\n", QTest::currentTestFunction(), name);
    (this->*step)();
    // What the desktop's clicks found wrong belongs to the step that made
    // them, whether or not it came to its checks.
    const QStringList faults = desktopFaults();
    desktopFaults().clear();
    if (!faults.isEmpty()) {
        QTest::qFail(qPrintable(faults.join(QLatin1Char('\n'))), __FILE__, __LINE__);
    }
    // After a step on air no window the host did not open lies over a box
    // that waits for the host (a box the step left, or one the room brought).
    if (RLiveMgr::getInstance()->m_bLiving && !QTest::currentTestFailed()) {
        const QStringList covered = boxesUnderOtherWindows();
        if (!covered.isEmpty()) {
            QTest::qFail(qPrintable(covered.join(QLatin1Char('\n'))), __FILE__, __LINE__);
        }
    }
    if (!QTest::currentTestFailed()) {
        return true;
    }
    // A failed step names itself and shows what the client logged meanwhile
    // (the log file goes with the test's working folder), and the screen as
    // the step left it, beside the shots of its checks.
    saveShots();
    const QList<LevelLog::Line> lines = LevelLog::instance().linesSince(m_stepMark);
    std::fprintf(stderr, "--- %s failed in its step %s; the client's log during the step (last %d of %d lines) ---\n",
        QTest::currentTestFunction(), name, int(qMin(lines.size(), 150)), int(lines.size()));
    for (int i = qMax(0, lines.size() - 150); i < lines.size(); ++i) {
        std::fprintf(stderr, "%s\n", qPrintable(lines.at(i).text));
    }
    return false;
}

QString TestAnchorDay::freshWorld()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    RLivePanel* panel = livePanel();
    // What the scenario before left open goes, and its live ends (a fight
    // hides the leave button until its end; the button still ends the live).
    if (panel) {
        dismissRoomPopups();
        if (mgr->m_bLiving) {
            auto* leave = named<QPushButton>(panel, "pushButton_closeLive");
            if (!leave || !peltra::test::dayWait([leave] { return leave->isEnabled(); }, kPlayedOutMs)) {
                return QStringLiteral("the live of the scenario before cannot be left");
            }
            leave->click();
            if (!peltra::test::dayWait([mgr] { return !mgr->m_bLiving; }, kReplyMs)) {
                return QStringLiteral("the live of the scenario before did not end");
            }
        }
        dismissRoomPopups();
        // The live window (a summary, another anchor's room, a hall) is put away.
        if (panel->isVisible()) {
            QWidget* title = named<QWidget>(panel, "widget_title");
            if (auto* close = named<QPushButton>(title, "pushButton_close")) {
                close->click();
            }
            if (!peltra::test::dayWait([panel] { return !panel->isVisible(); }, kReplyMs)) {
                return QStringLiteral("the live window of the scenario before did not close");
            }
        }
    }
    // Whatever else the scenario before left on the screen (a failed one
    // stops where its fault was: a box, a chat, a page) is closed as the
    // anchor would close it.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window != home() && window != panel && !window->inherits("QSystemTrayIconSys")) {
            window->close();
        }
    }
    // The open-live settings keep the anchor's last choice while the client
    // runs; a client just started goes live in the own room.
    if (auto* ownMode = panel ? named<QRadioButton>(panel, "radioButton_independMode") : nullptr) {
        ownMode->setChecked(true);
    }
    // The home window shows its friends page, where it starts.
    if (home()) {
        auto* friends = named<QRadioButton>(home(), "radioButton_fri");
        if (friends && !friends->isChecked()) {
            friends->click();
        }
    }
    // Signed out, the client's connection is turned to a new server on a
    // fresh world: the accounts' kept state is forgotten with the old one.
    bool signedOut = false;
    bool refused = false;
    RLoginOutMgr::getInstance()->logout().then([&] { signedOut = true; }).fail([&] { refused = true; });
    if (!peltra::test::dayWait([&] { return signedOut || refused; }, kReplyMs)) {
        return QStringLiteral("the sign-out did not end");
    }
    // The chat service's connection is lost with the old server (it warns of
    // it): the client has noticed before the new world's log begins.
    const bool imOnline = RImMgr::getInstance()->isLoggedIn();
    const int stopMark = LevelLog::instance().mark();
    m_server->stop();
    const auto imNoticed = [stopMark] {
        for (const LevelLog::Line& line : LevelLog::instance().linesSince(stopMark)) {
            if (line.text.startsWith(QLatin1String("[IM] connection lost; trying again"))) {
                return true;
            }
        }
        return false;
    };
    if (imOnline && !peltra::test::dayWait(imNoticed, kReplyMs)) {
        return QStringLiteral("the chat service's connection outlived its server");
    }
    RLocalAccountState::of(*m_server)->resetFile();
    m_server->setScenarioPace(kScenarioPace);
    if (!m_server->start()) {
        return QStringLiteral("the server did not start on a fresh world");
    }
    RGlobalConfig* config = RGlobalConfig::getInstance();
    m_server->fillConfig(config);
    m_server->playScenario(config->getConfig(QStringLiteral("LocalScenario")));
    m_server->setLiveScenario(m_liveEvents.fileName());
    RWsComm::getInstance()->setServerUrl(config->getConfig(QStringLiteral("WSUrlServer")));
    // The live window's room pages came from the old world's server: the
    // window is set as a room left sets it, which loads them again from the
    // new one (a client's embedded server never moves while it runs).
    if (panel) {
        panel->sltSetPanelStatusInCloseLive(false);
    }
    // What the world before heard and answered is its own; so are the
    // warnings of leaving it (the log keeps them).
    m_replies.clear();
    m_unknownCommands.clear();
    m_failedDownloads.clear();
    m_httpRequests.clear();
    m_pagesRequested.clear();
    m_livePlace = QPoint();
    m_logMark = LevelLog::instance().mark();
    return QString();
}

void TestAnchorDay::signIn()
{
    // The first sign-in is in the login window the client started with;
    // after a sign-out a new login window shows, remembering the account.
    QPointer<RLoginWidget> login = RLauncher::getInstance()->m_loginWidget;
    const bool again = m_signedIn;
    if (again) {
        login = new RLoginWidget(nullptr);
        login->setAttribute(Qt::WA_DeleteOnClose);
        login->show();
    }
    const auto closeLogin = qScopeGuard([login, again] {
        if (again && login) {
            login->close();
        }
    });
    QVERIFY(login);
    QSignalSpy finished(login.data(), &RLoginWidget::sigLoginFinished);
    QTRY_VERIFY_WITH_TIMEOUT(login->isVisible(), scaledMs(kShownMs));
    auto* account = named<QComboBox>(login, "comboBox_userName");
    auto* password = named<QLineEdit>(login, "lineEdit_password");
    auto* button = named<QPushButton>(login, "pushButton_login");
    QVERIFY(account && password && button);
    // Shown the first time, the login window lies under its mask while it
    // asks whether an update is out: the anchor types once the mask is gone.
    auto* mask = login->findChild<RMonLayer*>();
    QTRY_VERIFY_WITH_TIMEOUT(!mask || !mask->isVisible(), scaledMs(kReplyMs));
    checkWhatTheUserSees({ account, password, button });

    if (!again) {
        account->clearEditText();
        userKeys(account->lineEdit(), kAccount);
    } else {
        QVERIFY(account->currentText() == kAccount || account->currentText() == kAnchorId);
    }
    password->clear();
    userKeys(password, kPassword);
    userClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, scaledMs(kSignInMs));
    QCOMPARE(finished.first().first().toBool(), true);
    QTRY_VERIFY_WITH_TIMEOUT(home() && home()->isVisible(), scaledMs(kSignInMs));
    QTRY_VERIFY_WITH_TIMEOUT(!login || !login->isVisible() || again, scaledMs(kShownMs));
    QCOMPARE(RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")), kAnchorId);
    if (again && login) {
        login->close();
    }
    if (!again) {
        // The activity notice the server sends after the client's sign-in
        // comes by itself over the home window, shown without taking the keys
        // (the headless platform gives them to every window shown); the anchor
        // reads it and closes it (a half page: its page closes it).
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        QTRY_VERIFY_WITH_TIMEOUT(hub->arrivedPage() && hub->arrivedPage()->isVisible(), scaledMs(kReplyMs));
        const QPointer<QWidget> notice = hub->arrivedPage();
        QCOMPARE(peltra::kindOf(notice), peltra::WindowKind::Arrival);
        QVERIFY(notice->testAttribute(Qt::WA_ShowWithoutActivating));
        notice->close();
        QTRY_VERIFY_WITH_TIMEOUT(!notice || !notice->isVisible(), scaledMs(kShownMs));
    }
    checkWhatTheUserSees({ home() });
}

void TestAnchorDay::openLiveSettings()
{
    auto* start = named<QAbstractButton>(home(), "pushButton_playLive");
    QVERIFY(start);
    userClick(start, Qt::LeftButton);
    RLivePanel* panel = livePanel();
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), scaledMs(kShownMs));
    QWidget* options = named<QWidget>(panel, "ROpenLiveOptions");
    QVERIFY(options);
    QTRY_VERIFY_WITH_TIMEOUT(options->isVisible(), scaledMs(kShownMs));
    auto* title = named<QLineEdit>(options, "lineEdit_liveTitle");
    auto* go = named<QPushButton>(options, "pushButton_openLive");
    auto* camera = named<QComboBox>(options, "comboBox_camera");
    QVERIFY(title && go && camera);
    QTRY_VERIFY_WITH_TIMEOUT(camera->count() > 0, scaledMs(kShownMs));
    checkWhatTheUserSees({ title, go, camera });
}

void TestAnchorDay::onAir()
{
    goOnAir();
    m_livePlace = livePanel()->pos();
}

void TestAnchorDay::goOnAir()
{
    RLivePanel* panel = livePanel();
    QWidget* options = named<QWidget>(panel, "ROpenLiveOptions");
    auto* title = named<QLineEdit>(options, "lineEdit_liveTitle");
    auto* go = named<QPushButton>(options, "pushButton_openLive");
    QVERIFY(options->isVisible());
    // The anchor picks the camera (the list starts at "请选择摄像头"), its
    // preview starts, and the start button becomes usable.
    auto* camera = named<QComboBox>(options, "comboBox_camera");
    QVERIFY(camera);
    QTRY_VERIFY_WITH_TIMEOUT(camera->count() > 1, scaledMs(kShownMs));
    if (camera->currentIndex() <= 0) {
        camera->setCurrentIndex(1);
    }
    QVERIFY(go->isEnabled());
    if (title->text().trimmed().isEmpty()) {
        typeText(title, QStringLiteral("晚上好"));
    }
    userClick(go, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(RLiveMgr::getInstance()->m_bLiving, scaledMs(kRoomMs));
    QTRY_VERIFY_WITH_TIMEOUT(!options->isVisible(), scaledMs(kShownMs));
    auto* leave = named<QPushButton>(panel, "pushButton_closeLive");
    QVERIFY(leave);
    QTRY_VERIFY_WITH_TIMEOUT(leave->isVisible() && leave->isEnabled(), scaledMs(kShownMs));
    QCOMPARE(leave->text(), QStringLiteral("退出房间"));
    // The simulated camera's picture reaches the window.
    auto* video = panel->findChild<VideoRender*>();
    QVERIFY(video);
    QTRY_VERIFY_WITH_TIMEOUT(!video->isStopped(), scaledMs(kReplyMs));
    auto* chatInput = panel->findChild<RChatList*>()->getSendTextEdit();
    checkWhatTheUserSees({ leave, video, chatInput });
}

QString TestAnchorDay::chatPageText() const
{
    rWebLobby* page = livePanel()->findChild<RChatList*>()->getPublicChatWeb();
    return runScript(page->page(), QStringLiteral("document.body ? document.body.innerText : ''")).toString();
}

bool TestAnchorDay::chatPageIsUp() const
{
    rWebLobby* page = livePanel()->findChild<RChatList*>()->getPublicChatWeb();
    QWebChannel* channel = page->page()->webChannel();
    auto* bridge
        = channel ? qobject_cast<WebConnect*>(channel->registeredObjects().value(QStringLiteral("content"))) : nullptr;
    if (!bridge || bridge->waitingTexts() > 0) {
        return false;
    }
    const QVariant lines = runScript(page->page(),
        QStringLiteral("String((document.getElementById('list') || {childNodes: []}).childNodes.length)"));
    return lines.toString().toInt() > 0;
}

bool TestAnchorDay::viewerSends(const QString& line)
{
    // The viewer speaks once the client is in the room's chat group: the
    // server has it among the group's members, and the client takes the
    // group's lines as the room's.
    RLocalImRelay* relay = RLocalImRelay::of(m_server);
    const auto joined = [relay] {
        return relay->members(kRoomId).contains(kAnchorId) && RImMgr::getInstance()->joinedGroups().contains(kRoomId)
            && RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")) == kRoomId;
    };
    if (!peltra::test::dayWait(joined, kRoomMs)) {
        qInfo() << "the client is not in the room's chat group";
        return false;
    }
    const QJsonObject payload { { QStringLiteral("userId"), QStringLiteral("10003") }, { QStringLiteral("text"), line },
        { QStringLiteral("userName"), QStringLiteral("路过的鲸鱼") }, { QStringLiteral("level"), 20 },
        { QStringLiteral("thirdIconurl"), QStringLiteral("image/head/10003.png") }, { QStringLiteral("charmLevel"), 3 },
        { QStringLiteral("sex"), 1 }, { QStringLiteral("jobId"), 30 }, { QStringLiteral("isVip"), 0 },
        { QStringLiteral("vipType"), 0 }, { QStringLiteral("chatBubbleId"), QStringLiteral("0") } };
    const QJsonObject custom { { QStringLiteral("payload"),
                                   QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)) },
        { QStringLiteral("displayText"), line }, { QStringLiteral("kindTag"), QString() } };
    return relay->sendToGroupFromPeer(
               QStringLiteral("10003"), kRoomId, QJsonArray { QJsonObject { { QStringLiteral("custom"), custom } } })
        != 0;
}

void TestAnchorDay::viewerSays(const QString& line)
{
    // The room's chat page comes up some time after the live opens: on a
    // loaded machine the web engine may not even start loading it for half a
    // minute. Texts the client sends meanwhile wait for it; the viewer speaks
    // once the page has taken them and shows lines.
    VERIFY_CHAT_PAGE(peltra::test::dayWait([this] { return chatPageIsUp(); }, kPageLoadMs));
    const auto received = [&line](const QList<QVariantList>& spied) {
        for (const QVariantList& args : spied) {
            const auto message = args.at(0).value<QSharedPointer<RImMsg>>();
            for (RMsgItem* item : message ? message->getMsgList() : QVector<RMsgItem*>()) {
                auto* custom = qobject_cast<RCustomItem*>(item);
                if (custom && custom->payload.contains(line)) {
                    return true;
                }
            }
        }
        return false;
    };
    qRegisterMetaType<QSharedPointer<RImMsg>>();
    QSignalSpy arrived(RLiveMgr::getInstance(), &RLiveMgr::sigRecvLiveRoomMsg);
    QVERIFY(viewerSends(line));
    QVERIFY2(peltra::test::dayWait([&] { return received(arrived); }, kReplyMs),
        "the viewer's line, sent once the client was in the room's group, never reached the client");
}

bool TestAnchorDay::chatPageShows(const QString& text) const
{
    return chatPageText().contains(text);
}

QByteArray TestAnchorDay::browserViewsReport(QWidget* view) const
{
    QStringList report { QStringLiteral("the page did not come; the page windows:") };
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* page = qobject_cast<QWebEngineView*>(window)) {
            report << QStringLiteral("  %1 (%2)")
                          .arg(page->page() ? page->page()->url().toString(QUrl::RemoveQuery)
                                            : QStringLiteral("no page"),
                              page->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
        }
    }
    if (auto* link = qobject_cast<RCefWidgetAbstract*>(view)) {
        report << QStringLiteral("its view: remote window %1, last call from %2")
                      .arg(link->remoteWindowHandle())
                      .arg(link->currentPageUrl().toString(QUrl::RemoveQuery));
    } else {
        report << QStringLiteral("it has no browser view");
    }
    // How the views reached the page program, from the start of the day.
    QStringList links;
    for (const LevelLog::Line& line : LevelLog::instance().linesSince(0)) {
        const bool link = (line.text.startsWith(QLatin1String("[CEFLOG]"))
                              && !line.text.startsWith(QLatin1String("[CEFLOG] sendToWeb")))
            || line.text.startsWith(QLatin1String("sltProcess")) || line.text.startsWith(QLatin1String("stlProcess"))
            || line.text.startsWith(QLatin1String("RRoomShowGiftList"));
        if (link) {
            links << line.time.toString(QStringLiteral("HH:mm:ss.zzz ")) + line.text.left(160);
        }
    }
    report << QStringLiteral("the views' links (last %1 of %2):").arg(qMin(links.size(), 80)).arg(links.size());
    report << links.mid(qMax(0, links.size() - 80));
    return report.join(QLatin1Char('\n')).toUtf8();
}

QByteArray TestAnchorDay::chatPageReport() const
{
    rWebLobby* page = livePanel()->findChild<RChatList*>()->getPublicChatWeb();
    const QVariant state = runScript(page->page(),
        QStringLiteral("JSON.stringify({ready: document.readyState, channel: typeof QWebChannel, transport: "
                       "typeof qt, age: Math.round(performance.now()), lines: document.getElementById('list') ? "
                       "document.getElementById('list').childNodes.length : -1, text: document.body ? "
                       "document.body.innerText.slice(-400) : ''})"));
    // Texts the client holds until the page's bridge connects.
    QWebChannel* channel = page->page()->webChannel();
    auto* bridge
        = channel ? qobject_cast<WebConnect*>(channel->registeredObjects().value(QStringLiteral("content"))) : nullptr;
    const QByteArray held = bridge ? QByteArray::number(bridge->waitingTexts()) : QByteArrayLiteral("no bridge");
    // The view's web channels (the page's own and any left from an earlier
    // load), and where the bridge's texts go.
    const int channels = page->findChildren<QWebChannel*>().size();
    std::fprintf(stderr, "--- the chat view has %d web channels; the bridge's connections: ---\n", channels);
    if (bridge) {
        bridge->dumpObjectInfo();
    }
    // The page's loads, the room's lines and the clears since the page was
    // last loaded, with how many texts the client sent to its pages.
    QStringList marks;
    int sent = 0;
    for (const LevelLog::Line& line : LevelLog::instance().linesSince(0)) {
        if (line.text.contains(QLatin1String("loadChatWeb"))) {
            marks.clear();
            sent = 0;
        }
        sent += line.text.startsWith(QLatin1String("WebConnect<sendToJs>")) ? 1 : 0;
        static const QStringList kinds { QStringLiteral("loadChatWeb"), QStringLiteral("房间公聊"),
            QStringLiteral("{\"type\":0}"), QStringLiteral("完成退出房间"), QStringLiteral("WebConnect<JsToCpp>"),
            QStringLiteral("\"type\":10") };
        if (std::any_of(
                kinds.cbegin(), kinds.cend(), [&line](const QString& kind) { return line.text.contains(kind); })) {
            marks << QStringLiteral("%1 %2").arg(line.time.toString(QStringLiteral("mm:ss.zzz")), line.text.left(90));
        }
    }
    std::fprintf(stderr, "--- at %s, the chat page since its last load: %d texts sent to pages ---\n%s\n",
        qPrintable(QTime::currentTime().toString(QStringLiteral("mm:ss.zzz"))), sent,
        qPrintable(marks.mid(qMax(0, marks.size() - 40)).join(QLatin1Char('\n'))));
    // Whether the web engine answers scripts at all: a blank page of its own.
    QWebEnginePage blank;
    const QVariant blankAnswer = runScript(&blank, QStringLiteral("String(1+1)"));
    return QStringLiteral("the public chat page %1 (%2, life-cycle state %3, %4x%5, a blank page answers \"%6\"): %7")
               .arg(page->url().toString(), page->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
               .arg(int(page->page()->lifecycleState()))
               .arg(page->width())
               .arg(page->height())
               .arg(blankAnswer.toString(), state.isValid() ? state.toString() : QStringLiteral("no answer"))
               .toUtf8()
        + "; texts held for the page: " + held + "; the web server was asked for the page's script "
        + QByteArray::number(m_pagesRequested.count(QStringLiteral("/h5/qwebchannel.js"))) + " times, last: "
        + m_pagesRequested.mid(qMax(0, m_pagesRequested.size() - 12)).join(QLatin1Char(' ')).toUtf8();
}

void TestAnchorDay::chat()
{
    // A viewer's line arrives in the public chat.
    viewerSays(kViewerLine);
    VERIFY_CHAT_PAGE(peltra::test::dayWait([this] { return chatPageShows(kViewerLine); }, kRoomMs));
    // The anchor answers.
    RChatList* chat = livePanel()->findChild<RChatList*>();
    QTextEdit* input = chat->getSendTextEdit();
    const QString answer = QStringLiteral("欢迎大家来到直播间");
    input->setFocus();
    typeText(input, answer);
    userKey(input, Qt::Key_Return);
    // The box empties as the line goes out. When it has not, the key went
    // elsewhere (a window of the room that came up took the keyboard): the
    // anchor clicks into the box and presses it again.
    if (!peltra::test::dayWait([input] { return input->toPlainText().isEmpty(); }, kGlanceMs)) {
        qInfo().noquote() << "the answer's Return did not send it; the keyboard was with"
                          << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                          : "none of the client's widgets");
        // (The key that went astray is told above; the anchor's second one
        // is the one judged.)
        for (const QString& fault : desktopFaults().filter(QStringLiteral("a key for "))) {
            qInfo().noquote() << fault;
            desktopFaults().removeOne(fault);
        }
        userClick(input);
        userKey(input, Qt::Key_Return);
    }
    VERIFY_CHAT_PAGE(peltra::test::dayWait([&] { return chatPageShows(answer); }, kReplyMs));
    QVERIFY(input->toPlainText().isEmpty());
    dismissRoomPopups();
    checkWhatTheUserSees({ input, chat->getPublicChatWeb() });
}

QWidget* TestAnchorDay::shownBoxWith(const QString& text)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->objectName() != QLatin1String("MyMessageBox")) {
            continue;
        }
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->text().contains(text)) {
                return window;
            }
        }
    }
    return nullptr;
}

QAbstractButton* TestAnchorDay::okButtonOf(QWidget* box)
{
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->text() == QStringLiteral("知道了")) {
            return button;
        }
    }
    return nullptr;
}

void TestAnchorDay::waitOutFallingRain()
{
    if (rainPageUp(nullptr)) {
        (void)peltra::test::dayWait([] { return !rainPageUp(nullptr); }, kRoomMs);
    }
}

void TestAnchorDay::giftFromTheWebPanel()
{
    RLivePanel* panel = livePanel();
    // What came by itself over the room since the last step (a rain's
    // result, the annual event's) is put away first, as the anchor would.
    dismissRoomPopups();
    // A step that stops half-way leaves neither the panel nor the room's gift
    // list over the room for the steps after it.
    QPointer<RRoomShowGiftList> receivedList;
    const auto leaveNothingOver = qScopeGuard([&receivedList] {
        if (!QTest::currentTestFailed()) {
            return;
        }
        if (RCefGiftPanel* left = RCefGiftPanel::currentPanel()) {
            left->close();
        }
        if (receivedList) {
            receivedList->close();
        }
    });
    auto* giftButton = named<QPushButton>(panel, "pushButton_gift");
    QVERIFY(giftButton);
    QTRY_VERIFY_WITH_TIMEOUT(giftButton->isVisible(), scaledMs(kShownMs));
    userClick(giftButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        RCefGiftPanel::currentPanel() && RCefGiftPanel::currentPanel()->isVisible(), scaledMs(kShownMs));
    QPointer<RCefGiftPanel> giftPanel = RCefGiftPanel::currentPanel();
    // The panel's view is looked up on every use: a view the panel replaces
    // while its page loads must not be used after it is gone.
    const auto pageView = [] { return BrowserViews::pageView(QStringLiteral("/h5/giftpanel/index.html")); };
    QTRY_VERIFY_WITH_TIMEOUT(pageView(), scaledMs(kPageLoadMs));
    // Someone to send to, and the wallet the account has. (A page answers in
    // its own time: these waits go by the clock, not by rounds.)
    const auto pageNumber = [&pageView](const char* script) {
        QWebEngineView* view = pageView();
        return view ? runScript(view->page(), QString::fromLatin1(script)).toString().toLongLong() : -1;
    };
    // (The page may still be loading: its elements may not be there yet.)
    const char* receivers = "String((document.getElementById('receiver') || {options: []}).options.length)";
    const char* balance = "(document.getElementById('balance') || {textContent: ''}).textContent";
    QVERIFY(peltra::test::dayWait([&] { return pageNumber(receivers) > 0; }, kPageLoadMs));
    // (The wallet as the wait saw it: read again, a page still filling in
    // may show none for a moment.)
    qint64 before = -1;
    QVERIFY(peltra::test::dayWait(
        [&] {
            before = pageNumber(balance);
            return before > 0;
        },
        kPageLoadMs));
    // The sports car: a gift with its own animation.
    const QString giftId = QStringLiteral("A117G01");
    QVERIFY(peltra::test::dayWait(
        [&] { return clickElement(pageView(), QStringLiteral("#gift-") + giftId); }, kPageLoadMs));
    QVERIFY(peltra::test::dayWait(
        [&] { return runScript(pageView()->page(), QStringLiteral("selected()")).toString() == giftId; }, kSettledMs));
    QVERIFY(panel->flashManager());
    QSignalSpy animations(panel->flashManager(), &rFlashManager::sigBegingPlay);
    const int sendsBefore = m_server->requests(QStringLiteral("BagCmd.sendGiftNew")).size();
    QVERIFY(clickElement(pageView(), QStringLiteral("#send")));
    QTRY_COMPARE_WITH_TIMEOUT(
        m_server->requests(QStringLiteral("BagCmd.sendGiftNew")).size(), sendsBefore + 1, scaledMs(kReplyMs));
    // The wallet went down by what the gift cost.
    QVERIFY2(peltra::test::dayWait([&] { return pageNumber(balance) == before - 1314; }, kReplyMs),
        qPrintable(QStringLiteral("the page shows %1 diamonds, %2 before the send; the client's wallet holds %3")
                       .arg(pageNumber(balance))
                       .arg(before)
                       .arg(rUserInfoManager::getInstance()->getDiamondCount())));
    QVERIFY(runScript(pageView()->page(), QStringLiteral("document.getElementById('status').textContent"))
                .toString()
                .contains(QStringLiteral("已送出")));
    // Its animation plays in the live window.
    const auto animationStarted = [&animations] {
        for (const QList<QVariant>& started : animations) {
            if (started.value(0).toString() == QLatin1String("gift_A117G01")) {
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(animationStarted(), scaledMs(kReplyMs));
    // The anchor's car went to someone in the room; a viewer gives the anchor
    // one too. The room's gift list shows what this live received, that car
    // among it, on a part of its window only.
    QVERIFY(m_server->playStep(QJsonObject { { "roomGift",
        QJsonObject { { "roomId", kRoomId }, { "type", 1 }, { "fromUserId", "10003" }, { "giftId", giftId },
            { "giftNum", 1 }, { "groupNum", 1 },
            { "receiverInfos", QJsonArray { QJsonObject { { "toUserId", kAnchorId } } } } } } }));
    RRoomShowGiftList* received = panel->findChild<RRoomShowGiftList*>();
    if (!received) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* list = qobject_cast<RRoomShowGiftList*>(window)) {
                received = list;
            }
        }
    }
    QVERIFY(received);
    receivedList = received;
    QTRY_VERIFY_WITH_TIMEOUT(received->isVisible(), scaledMs(kShownMs));
    QWebEngineView* listPage = nullptr;
    // (Its page is a web page's load, which a loaded machine slows.)
    const bool listPageCame = peltra::test::dayWait(
        [&] { return (listPage = BrowserViews::pageView(QStringLiteral("/h5/gift/showgiftlist.html"))) != nullptr; },
        kPageLoadMs);
    QVERIFY2(listPageCame, browserViewsReport(received->pageView()).constData());
    QVERIFY(peltra::test::dayWait(
        [&] {
            return runScript(listPage->page(), QStringLiteral("document.body ? document.body.innerText : ''"))
                .toString()
                .contains(QStringLiteral("跑车"));
        },
        kPageLoadMs));
    // It came up without taking the focus from the panel the anchor works in
    // (headless, every window shown is made the active one).
    QVERIFY(!onXDesktop() || QApplication::activeWindow() != listPage);
    QTRY_VERIFY_WITH_TIMEOUT(!received->pageShape().isEmpty(), scaledMs(kShownMs));
    QVERIFY(received->pageShape().boundingRect().height() < received->height() / 2);
    // The list's view, which draws the page inside the live window, takes
    // the page's shape once it has been told it (in its own coordinates: it
    // covers the shape's bounds).
    QTRY_COMPARE_WITH_TIMEOUT(received->pageView()->mask(),
        received->pageShape().translated(-received->pageShape().boundingRect().topLeft()), scaledMs(kSettledMs));
    // A horn shout, sent as the horn chooser sends one, is charged and
    // comes back to the room's horn strip.
    const QString shout = QStringLiteral("关注主播不迷路");
    rGiftManager::getInstance()->sendHornGift(QStringLiteral("A136G01"), HornRandom::encodeText(shout));
    const auto shouted = [this, &shout] {
        const RHornChat* horns = livePanel()->findChild<RHornChat*>();
        if (!horns || !horns->isVisible()) {
            return false;
        }
        for (const HornQueueItem& item : horns->queue()) {
            if (item.content == shout
                && item.userId == RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"))) {
                return true;
            }
        }
        return false;
    };
    QVERIFY(peltra::test::dayWait(shouted, kReplyMs));
    // The panel stayed while the user worked in it and in the live window.
    QVERIFY(giftPanel && giftPanel->isVisible());
    // The list pops up over the room whenever a gift comes in; where it lies
    // over the gift panel (a small screen moves the panel over the live
    // window's middle) the anchor closes it with its ✕, and it stays closed.
    QVERIFY(clickElement(listPage, QStringLiteral("#close")));
    QTRY_VERIFY_WITH_TIMEOUT(!received->isVisible(), scaledMs(kShownMs));
    // Headless, the last window shown counts as the top one, and the room
    // keeps bringing results and pages while the anchor works in the panel
    // (on a loaded machine for long): the anchor puts them away first. On a
    // desktop they stay beneath the panel by themselves.
    if (!onXDesktop()) {
        dismissRoomPopups({ giftPanel });
    }
    checkWhatTheUserSees({ giftPanel });
    // Done with it, the anchor closes the panel with its ✕.
    QVERIFY(clickElement(pageView(), QStringLiteral("#close")));
    QTRY_VERIFY_WITH_TIMEOUT(!giftPanel || !giftPanel->isVisible(), scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(!pageView() || !pageView()->isVisible(), scaledMs(kShownMs));
}

void TestAnchorDay::endLive()
{
    RLivePanel* panel = livePanel();
    auto* leave = named<QPushButton>(panel, "pushButton_closeLive");
    // A fight with another room hides the leave button until the fight is
    // over: the anchor waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(leave->isVisible() && leave->isEnabled(), scaledMs(kPlayedOutMs));
    // (A page put away with the window before a short live may still be
    // coming back in its renderer.)
    QWebEnginePage* chatPage = panel->findChild<RChatList*>()->getPublicChatWeb()->page();
    QTRY_VERIFY_WITH_TIMEOUT(chatPage->renderProcessPid() > 0, scaledMs(kRoomMs));
    const qint64 chatRenderer = chatPage->renderProcessPid();
    userClick(leave, Qt::LeftButton);
    QTRY_VERIFY2_WITH_TIMEOUT(
        !RLiveMgr::getInstance()->m_bLiving, qPrintable(desktopFaults().join(QLatin1Char('\n'))), scaledMs(kReplyMs));
    // The live window stays, with the summary.
    QVERIFY(panel->isVisible());
    auto* summary = panel->findChild<ROverLiveTotalInfo*>();
    QVERIFY(summary);
    QTRY_VERIFY_WITH_TIMEOUT(summary->isVisible(), scaledMs(kShownMs));
    // The renderer that held the live's chat lines ends: the next live's chat
    // pages start in one of their own, not in a heap the lines left large.
    const auto pagesInRenderer = [chatRenderer] {
        QStringList pages;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (QWebEnginePage* page : window->findChildren<QWebEnginePage*>()) {
                if (page->renderProcessPid() == chatRenderer) {
                    pages << page->parent()->objectName() + QLatin1Char(' ') + page->url().toString();
                }
            }
        }
        return pages.join(QStringLiteral(", "));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(
        ::kill(static_cast<pid_t>(chatRenderer), 0) != 0, qPrintable(pagesInRenderer()), scaledMs(kReplyMs));
    QCOMPARE(named<QLabel>(summary, "label_liveOver")->text(), QStringLiteral("直播已结束"));
    // The live's length, in whole seconds (a live shorter than a second shows
    // none).
    QLabel* duration = named<QLabel>(summary, "label_duration");
    static const QRegularExpression clock(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}$"));
    QVERIFY2(clock.match(duration->text()).hasMatch(), qPrintable(duration->text()));
    if (RLiveMgr::getInstance()->m_liveDuration >= 1000) {
        QTRY_VERIFY_WITH_TIMEOUT(duration->text() != QLatin1String("00:00:00"), scaledMs(kShownMs));
    }
    // Nothing of the live is left on screen: only the home window and the
    // live window with its summary.
    const QList<QWidget*> expected { home(), panel };
    QTRY_VERIFY2_WITH_TIMEOUT(otherShownWindows(expected).isEmpty(),
        qPrintable(otherShownWindows(expected).join(QStringLiteral(", "))), scaledMs(kShownMs));
    // Nor inside the live window: the room's banners, boxes and badges, the
    // fight's bar and the live's vote are gone; the preview's note does not
    // lie over the summary (there is no preview); the window keeps its title.
    QTRY_VERIFY2_WITH_TIMEOUT(leftoversOfTheLive().isEmpty(),
        qPrintable(leftoversOfTheLive().join(QStringLiteral(", "))), scaledMs(kShownMs));
    auto* note = panel->findChild<RLiveNotifyBar*>();
    QVERIFY(note);
    QVERIFY(!note->isVisible());
    QCOMPARE(named<QLabel>(panel, "label_liveRoomName")->text(), kAnchorNickName + QStringLiteral("的直播间"));
    QVERIFY(!named<QLabel>(panel, "label_liveRoomId")->text().isEmpty());
    checkWhatTheUserSees({ summary, named<QPushButton>(summary, "pushButton_restart") });
}

void TestAnchorDay::restartFromTheSummary(QWidget*& options)
{
    options = nullptr;
    RLivePanel* panel = livePanel();
    auto* summary = panel->findChild<ROverLiveTotalInfo*>();
    panel->raise();
    panel->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(panel->isActiveWindow(), scaledMs(kShownMs));
    userClick(named<QPushButton>(summary, "pushButton_restart"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!summary->isVisible(), scaledMs(kShownMs));
    QWidget* shown = named<QWidget>(panel, "ROpenLiveOptions");
    QTRY_VERIFY_WITH_TIMEOUT(shown->isVisible(), scaledMs(kShownMs));
    options = shown;
}

void TestAnchorDay::findSubscriptionLink(SubscriptionLink& found)
{
    // What the world pushed meanwhile (an official notice) is put away first.
    dismissRoomPopups();
    home()->raise();
    home()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(home()->isActiveWindow(), scaledMs(kShownMs));
    userClick(named<QRadioButton>(home(), "radioButton_msg"), Qt::LeftButton);
    auto* subscriptions = named<QPushButton>(home(), "pushButton_subscribeService");
    QVERIFY(subscriptions);
    QTRY_VERIFY_WITH_TIMEOUT(subscriptions->isVisible(), scaledMs(kShownMs));
    // The messages page's rows open on a double click.
    userDoubleClick(subscriptions);
    RMessageWarnWidget* window = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (window = shownWindow<RMessageWarnWidget>()) != nullptr && window->kind() == 18, scaledMs(kReplyMs));
    const auto noticeOf = [window](const QString& text) -> RMessageItem* {
        for (QWidget* item : window->items()) {
            auto* entry = qobject_cast<RMessageItem*>(item);
            if (entry && peltra::test::withoutIsolates(entry->textBrowser()->toPlainText()).contains(text)) {
                return entry;
            }
        }
        return nullptr;
    };
    RMessageItem* notice = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (notice = noticeOf(QStringLiteral("你订阅的主播星河主播开播了"))) != nullptr, scaledMs(kReplyMs));
    window->scrollArea()->ensureWidgetVisible(notice);
    QVERIFY(settled(notice));
    dismissRoomPopups({ window });
    // The link, where the notice draws it.
    found.window = window;
    QTextBrowser* browser = found.browser = notice->textBrowser();
    QPoint link;
    for (QTextBlock block = browser->document()->begin(); block.isValid() && link.isNull(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor()) {
                QTextCursor cursor(browser->document());
                cursor.setPosition(it.fragment().position() + 1);
                link = browser->cursorRect(cursor).center();
                break;
            }
        }
    }
    QVERIFY2(!link.isNull(), qPrintable(browser->toHtml()));
    found.at = link;
}

void TestAnchorDay::closeTheLiveWindow()
{
    QWidget* title = named<QWidget>(livePanel(), "widget_title");
    QVERIFY(title);
    userClick(named<QPushButton>(title, "pushButton_close"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!livePanel()->isVisible(), scaledMs(kShownMs));
}

QString TestAnchorDay::giftChatText() const
{
    auto* notices = named<rWebLobby>(livePanel(), "web_public");
    return notices
        ? runScript(notices->page(), QStringLiteral("document.body ? document.body.innerText : ''")).toString()
        : QString();
}

void TestAnchorDay::cleanupTestCase()
{
    // As the client ends: what it does when its event loop ends (the home and
    // live windows go with their pages before the web engine does), then its
    // last steps.
    QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
    rGlobalWidgetManager::getInstance()->release();
    unInitRNetWork();
}

void TestAnchorDay::checkWhatTheUserSees(const QList<QWidget*>& shown)
{
    for (QWidget* widget : shown) {
        QVERIFY(widget);
        QVERIFY2(widget->isVisible(), qPrintable(widget->objectName() + QStringLiteral(" is not shown")));
        const QStringList over = coveringWindows(widget, m_order);
        // (With where the X server has the windows and which one has the keys.)
        QVERIFY2(over.isEmpty(),
            qPrintable(QStringLiteral("%1 is covered by %2; the keys in %3; %4")
                           .arg(widget->objectName(), over.join(QStringLiteral(", ")),
                               QApplication::activeWindow()
                                   ? QString::fromLatin1(QApplication::activeWindow()->metaObject()->className())
                                   : QStringLiteral("none of the client's"),
                               onXDesktop() ? whatLiesAt(widget->mapToGlobal(widget->rect().center())) : QString())));
    }
    const QStringList unfilled = unfilledTexts();
    QVERIFY2(unfilled.isEmpty(), qPrintable(unfilled.join(QLatin1Char('\n'))));
    saveShots();
    // A box just shown may wait a moment for the window system to raise it.
    QStringList boxesCovered;
    (void)peltra::test::dayWait(
        [&] {
            boxesCovered = boxesUnderOtherWindows();
            return boxesCovered.isEmpty();
        },
        kGlanceMs);
    QVERIFY2(boxesCovered.isEmpty(), qPrintable(boxesCovered.join(QLatin1Char('\n'))));
    const QStringList onTheDesktop = desktopProblems(shown);
    QVERIFY2(onTheDesktop.isEmpty(), qPrintable(onTheDesktop.join(QLatin1Char('\n'))));

    QStringList warnings;
    for (const LevelLog::Line& line : LevelLog::instance().linesSince(m_logMark)) {
        // (Information lines rank after the fatal ones in QtMsgType.)
        const bool warning = line.type == QtWarningMsg || line.type == QtCriticalMsg || line.type == QtFatalMsg;
        if (warning && !fromTheSurroundings(line)) {
            warnings << line.text;
        }
    }
    m_logMark = LevelLog::instance().mark();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    QVERIFY2(m_unknownCommands.isEmpty(), qPrintable(m_unknownCommands.join(QStringLiteral(", "))));
    m_unknownCommands.clear();
    QVERIFY2(m_failedDownloads.isEmpty(), qPrintable(m_failedDownloads.join(QStringLiteral(", "))));
    m_failedDownloads.clear();
}

void TestAnchorDay::saveShots()
{
    const QString folder = qEnvironmentVariable("PELTRA_DAY_SHOTS");
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return;
    }
    ++m_shot;
    if (onXDesktop()) {
        // The whole screen, as the X server composes it.
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QStringLiteral("%1/%2-%3-screen.png")
                .arg(folder)
                .arg(m_shot, 2, 10, QLatin1Char('0'))
                .arg(QString::fromLatin1(QTest::currentTestFunction())));
        // Beside it, the client's shown windows as the X server places them,
        // to tell which one a picture shows.
        QFile list(QStringLiteral("%1/%2-%3-windows.txt")
                       .arg(folder)
                       .arg(m_shot, 2, 10, QLatin1Char('0'))
                       .arg(QString::fromLatin1(QTest::currentTestFunction())));
        if (list.open(QIODevice::WriteOnly | QIODevice::Text)) {
            QTextStream out(&list);
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible()) {
                    const QRect frame = window->frameGeometry();
                    out << window->metaObject()->className() << ' ' << window->objectName() << ' ' << frame.x() << ','
                        << frame.y() << ' ' << frame.width() << 'x' << frame.height() << ' ' << Qt::hex
                        << window->winId() << Qt::dec << '\n';
                }
            }
            // And the X server's own tree, native child windows included.
            QProcess tree;
            tree.start(QStringLiteral("xwininfo"), { QStringLiteral("-root"), QStringLiteral("-tree") });
            if (tree.waitForFinished(5000)) {
                out << tree.readAllStandardOutput();
            }
        }
        return;
    }
    int n = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->size().isEmpty()) {
            continue;
        }
        const QString name
            = QStringLiteral("%1/%2-%3-%4-%5.png")
                  .arg(folder)
                  .arg(m_shot, 2, 10, QLatin1Char('0'))
                  .arg(QString::fromLatin1(QTest::currentTestFunction()))
                  .arg(++n)
                  .arg(window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                      : window->objectName());
        window->grab().save(name);
    }
}

void TestAnchorDay::dismissRoomPopups(const QList<QWidget*>& keep)
{
    RLivePanel* panel = livePanel();
    QList<QPointer<QWidget>> kept;
    for (QWidget* widget : keep) {
        kept << widget;
    }
    waitOutFallingRain();
    QList<QWidget*> live { home(), panel };
    for (const QPointer<QWidget>& widget : qAsConst(kept)) {
        if (widget) {
            live << widget->window();
        }
    }
    // Closing a window can take others with it: each is looked at only while
    // it is still there.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        windows << window;
    }
    for (const QPointer<QWidget>& window : qAsConst(windows)) {
        if (!window || !window->isVisible() || live.contains(window)) {
            continue;
        }
        // The live window's own floating parts stay; its dialogs (an activity
        // page over the room) and every other window go. So does the room's
        // gift list: its window lets clicks through, but its page (a browser
        // view of its own) lies over the video.
        bool part = false;
        for (QWidget* parent = window->parentWidget(); parent && !part; parent = parent->parentWidget()) {
            part = parent == panel;
        }
        part = part && !qobject_cast<QDialog*>(window);
        const bool giftList = qobject_cast<RRoomShowGiftList*>(window) != nullptr;
        if (giftList || (!clickableArea(window).isEmpty() && !part && !isBrowserView(window))) {
            qInfo().noquote() << "the anchor closes" << window->metaObject()->className();
            window->close();
        }
    }
    // So do the results and cards that came by themselves inside the live
    // window (its overlay), by their own close buttons: they lie over the
    // room's own buttons. The results show one at a time: closing the one on
    // top shows the one that waited beneath it.
    const auto nextShown = [panel, &kept]() -> QWidget* {
        for (QObject* child : peltra::overlayLayer(panel, peltra::OverlayKind::Popups)->children()) {
            auto* popup = qobject_cast<QWidget*>(child);
            const bool keep = std::any_of(kept.cbegin(), kept.cend(),
                [popup](const QPointer<QWidget>& widget) { return widget == popup || popup->isAncestorOf(widget); });
            if (popup && !popup->isHidden() && !keep) {
                return popup;
            }
        }
        return nullptr;
    };
    for (int round = 0; round < 30; ++round) {
        QWidget* popup = nextShown();
        if (!popup) {
            break;
        }
        // (One that draws nothing yet, as the room's gift list until its
        // page has drawn, is nothing the anchor sees: it is put away.)
        if (!popup->mask().isEmpty() && !popup->mask().intersects(popup->rect())) {
            popup->close();
            continue;
        }
        // (A close button that a window of the host's lies over is out of
        // the anchor's reach: the popup is put away.)
        QAbstractButton* close = closeButtonOf(popup);
        QString under;
        // (So is one while a modal box of another window holds the input:
        // the step answers that box itself.)
        QWidget* modal = QApplication::activeModalWidget();
        if (close && modal && modal->window() != popup->window()) {
            dayNote(QStringLiteral("the anchor puts away %1 in the live window: %2, a modal box, holds the input")
                        .arg(widgetName(popup), widgetName(modal)));
            popup->close();
            continue;
        }
        if (close && onXDesktop() && !reaches(close, screenPointOf(close, close->rect().center()), &under)) {
            dayNote(QStringLiteral("the anchor puts away %1 in the live window: its close button lies under %2")
                        .arg(widgetName(popup), under));
            popup->close();
            continue;
        }
        if (!closeArrival(popup, QStringLiteral("in the live window"), true)) {
            break;
        }
    }
}

QStringList TestAnchorDay::boxesUnderOtherWindows() const
{
    QStringList found;
    // Only a window system stacks windows; offscreen, the order of showing
    // says nothing about what lies over a box.
    if (!onXDesktop()) {
        return found;
    }
    for (QWidget* box : boxesWaitingForTheHost()) {
        const QStringList over = windowsOverBox(box, m_order);
        if (!over.isEmpty()) {
            found << QStringLiteral("the box %1 (%2) lies under %3")
                         .arg(box->objectName(), QString::fromLatin1(box->metaObject()->className()),
                             over.join(QStringLiteral(", ")));
        }
    }
    return found;
}

QStringList TestAnchorDay::leftoversOfTheLive() const
{
    static const QStringList ofTheLive { QStringLiteral("rWeddingStyleWidget"), QStringLiteral("rLoveBox"),
        QStringLiteral("rLoveBoxPlayer"), QStringLiteral("RpkScheduleWidget"), QStringLiteral("RocketBoxWidget"),
        QStringLiteral("rRedEnveLopeBox"), QStringLiteral("rBonusBox"), QStringLiteral("rDragonButton"),
        QStringLiteral("RHornChat"), QStringLiteral("RLoveConfessionWidget"), QStringLiteral("BabyWidgetPalyer") };
    // (The preview's note is looked at by the steps: it belongs to a preview.)
    QStringList found = shownInside(livePanel(), ofTheLive);
    // The live's vote: neither its panel nor a result of it.
    if (voteMenu::getInstance()->isVisible()) {
        found << QStringLiteral("the vote panel");
    }
    if (livePanel()->voteResult()) {
        found << QStringLiteral("a vote result%1").arg(livePanel()->voteResult()->isVisible() ? " (shown)" : "");
    }
    if (voteMenu::getInstance()->votingWidget()->hasVoting()) {
        found << QStringLiteral("the vote panel's running vote");
    }
    return found;
}

QStringList TestAnchorDay::otherShownWindows(const QList<QWidget*>& expected) const
{
    QStringList others;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || expected.contains(window) || clickableArea(window).isEmpty()) {
            continue;
        }
        // (The tray icon's window lies in the desktop's tray, not over it.)
        if (window->inherits("QSystemTrayIconSys")) {
            continue;
        }
        others << QStringLiteral("%1 (%2)").arg(window->objectName(), window->metaObject()->className());
    }
    return others;
}

PELTRA_TEST_MAIN(TestAnchorDay)
