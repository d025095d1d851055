// The anchor's day: the scenario otherRoomsAndChannelHalls and its own steps.
#include "AnchorDay.h"

void TestAnchorDay::otherRoomsAndChannelHalls()
{
    // After a live, a live in the channel's locked room; then, with the live
    // window put away, another anchor's room as a viewer and a seat in the
    // channel's hall.
    DAY_STEP(openLiveSettings);
    DAY_STEP(onAir);
    DAY_STEP(endLive);
    DAY_STEP(lockedRoomAndChannelRooms);
    DAY_STEP(closeTheLiveWindow);
    DAY_STEP(anotherAnchorsRoomFromASubscription);
    DAY_STEP(channelHallWithItsVideo);
}

void TestAnchorDay::lockedRoomAndChannelRooms()
{
    // Off air, the anchor goes live in a room of the guild's channel instead
    // of the own room. The members' hall is locked: a wrong password is
    // refused with its text, the right one lets the anchor in. Inside, the
    // room list shows the channel's rooms with their names and online counts.
    // Then the anchor ends that live, which closes the live window, and goes
    // back to the own room: from the home window, a short live there ends
    // with its summary, where the day goes on.
    const QString lockedRoom = QStringLiteral("30002");
    const QString channel = QStringLiteral("U100");
    RLiveMgr* mgr = RLiveMgr::getInstance();
    RLivePanel* panel = livePanel();
    QWidget* options = nullptr;
    restartFromTheSummary(options);
    QVERIFY(options);
    auto* unionMode = named<QRadioButton>(options, "radioButton_unionMode");
    auto* ownMode = named<QRadioButton>(options, "radioButton_independMode");
    auto* go = named<QPushButton>(options, "pushButton_openLive");
    QVERIFY(unionMode && ownMode && go);
    // The camera first, as for the own room's live.
    auto* camera = named<QComboBox>(options, "comboBox_camera");
    QTRY_VERIFY_WITH_TIMEOUT(camera->count() > 1, scaledMs(kShownMs));
    if (camera->currentIndex() <= 0) {
        camera->setCurrentIndex(1);
    }
    userClick(unionMode, Qt::LeftButton);
    QVERIFY(unionMode->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(go->isEnabled(), scaledMs(kShownMs));
    userClick(go, Qt::LeftButton);

    // The chooser lists the anchor's guild and the rooms of its channel she
    // may go on air in, the locked one marked so; the hall closed to her is
    // not offered.
    auto* chooser = panel->findChild<RUnionLivePanel*>();
    QVERIFY(chooser);
    QTRY_VERIFY_WITH_TIMEOUT(chooser->isVisible(), scaledMs(kReplyMs));
    QListWidget* unions = chooser->unionList();
    QListWidget* rooms = chooser->channelList();
    QPushButton* start = chooser->startButton();
    const auto itemNamed = [](QListWidget* list, const QString& text) -> QListWidgetItem* {
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->text().trimmed() == text) {
                return list->item(row);
            }
        }
        return nullptr;
    };
    QListWidgetItem* guild = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((guild = itemNamed(unions, QStringLiteral("星光公会"))) != nullptr, scaledMs(kShownMs));
    userClick(unions->viewport(), Qt::LeftButton, {}, unions->visualItemRect(guild).center());
    QListWidgetItem* hall = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((hall = itemNamed(rooms, QStringLiteral("星光会员厅"))) != nullptr, scaledMs(kShownMs));
    QCOMPARE(rooms->count(), 2);
    QVERIFY(!itemNamed(rooms, QStringLiteral("星光贵宾厅")));
    QVERIFY(!hall->icon().isNull());
    QVERIFY(itemNamed(rooms, QStringLiteral("星光一厅"))->icon().isNull());
    QVERIFY(!start->isEnabled());
    userClick(rooms->viewport(), Qt::LeftButton, {}, rooms->visualItemRect(hall).center());
    QVERIFY(start->isEnabled());
    checkWhatTheUserSees({ unions, rooms, start });

    // The password dialog and the boxes over it run event loops of their own
    // while the start button's click is under way: the anchor answers each
    // from a timer as it comes to the front.
    const QString wrongPassword = QStringLiteral("4321");
    int stage = 0;
    QStringList refusals; // the texts of the refusal boxes, in order
    bool typedKept = false;
    bool focusBack = false;
    QString stuck;
    QPointer<RRoomPassword> dialog;
    QPointer<QWidget> lastBox;
    const int checkMark = m_server->requests(QStringLiteral("RoomCmd.checkPwd")).size();
    QElapsedTimer spent;
    spent.start();
    QElapsedTimer backAtTheDialog;
    QTimer answer;
    answer.setInterval(50);
    // The timer only looks; the anchor's keys and clicks follow from a turn of
    // the event loop of their own. On the desktop they wait for the X server,
    // and a box their click brings may run its loop within that wait: the
    // timer, which never fires while its own handler runs, must not be the
    // one waiting there, or nobody answers the box.
    connect(&answer, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* password = qobject_cast<RRoomPassword*>(modal);
        QWidget* box = modal && modal->objectName() == QLatin1String("MyMessageBox") ? modal : nullptr;
        if (spent.hasExpired(60000)) {
            answer.stop();
            stuck
                = QStringLiteral("stage %1 under %2").arg(stage).arg(modal ? modal->metaObject()->className() : "none");
            if (box) {
                box->close();
            }
            if (dialog) {
                dialog->close();
            }
            return;
        }
        if (stage == 0 && password && password->isVisible()) {
            // The dialog, empty, over the live window.
            dialog = password;
            auto* edit = named<QLineEdit>(dialog, "lineEdit_pwd");
            auto* ok = named<QPushButton>(dialog, "pushButton_ok");
            stage = 1;
            QTimer::singleShot(0, this, [this, edit, ok, &dialog, &wrongPassword] {
                checkWhatTheUserSees({ edit, ok, named<QLabel>(dialog, "label_titlename") });
                userKeys(edit, wrongPassword);
                userClick(ok, Qt::LeftButton);
            });
        } else if (stage == 1 && box && box != lastBox && okButtonOf(box)) {
            // A refused password shows "密码错误", once.
            QStringList texts;
            for (QLabel* label : box->findChildren<QLabel*>()) {
                if (label->isVisible() && !label->text().isEmpty()) {
                    texts << label->text();
                }
            }
            refusals << texts.join(QLatin1Char('|'));
            lastBox = box;
            stage = 3;
            QTimer::singleShot(0, this, [this, button = QPointer<QAbstractButton>(okButtonOf(box))] {
                checkWhatTheUserSees({ button });
                userClick(button, Qt::LeftButton);
            });
        } else if (stage == 3 && password == dialog && dialog) {
            // Back at the dialog, the typed text kept and the box focused:
            // the anchor types the right password over it. (The box's loop
            // may hand the dialog back a moment before its focus is set.)
            auto* edit = named<QLineEdit>(dialog, "lineEdit_pwd");
            if (!backAtTheDialog.isValid()) {
                backAtTheDialog.start();
            }
            if (dialog->focusWidget() != edit && !backAtTheDialog.hasExpired(2000)) {
                return;
            }
            typedKept = edit->text() == wrongPassword;
            focusBack = dialog->focusWidget() == edit;
            stage = 4;
            answer.stop();
            edit->clear();
            QTimer::singleShot(0, this, [this, edit, ok = named<QPushButton>(dialog, "pushButton_ok")] {
                userKeys(edit, QStringLiteral("1234"));
                userClick(ok, Qt::LeftButton);
            });
        }
    });
    answer.start();
    userClick(start, Qt::LeftButton);
    answer.stop();
    QVERIFY2(stuck.isEmpty(), qPrintable(QStringLiteral("the password walk got stuck at ") + stuck));
    QCOMPARE(stage, 4);
    QVERIFY(dialog && !dialog->isVisible());
    QCOMPARE(refusals.size(), 1);
    QVERIFY2(refusals.at(0).contains(QStringLiteral("密码错误")), qPrintable(refusals.join(QLatin1Char('/'))));
    QVERIFY(typedKept);
    QVERIFY(focusBack);
    const QList<RLocalRequest> checks = m_server->requests(QStringLiteral("RoomCmd.checkPwd"));
    QCOMPARE(checks.size() - checkMark, 2);
    QCOMPARE(checks.last().message->toJsonObject().value(QStringLiteral("roomId")).toString(), lockedRoom);

    // The anchor is live in the locked room, its name in the window's title.
    QTRY_VERIFY_WITH_TIMEOUT(mgr->m_bLiving, scaledMs(kRoomMs));
    QCOMPARE(mgr->m_liveMode, 2);
    QCOMPARE(mgr->m_roomId, lockedRoom);
    QCOMPARE(mgr->m_unionId, channel);
    const RLocalRequest entered = m_server->lastRequest(QStringLiteral("RoomCmd.enter"));
    QCOMPARE(entered.message->toJsonObject().value(QStringLiteral("roomId")).toString(), lockedRoom);
    QCOMPARE(entered.message->toJsonObject().value(QStringLiteral("password")).toString(), QStringLiteral("1234"));
    auto* roomName = named<QLabel>(panel, "label_liveRoomName");
    auto* roomId = named<QLabel>(panel, "label_liveRoomId");
    QTRY_COMPARE_WITH_TIMEOUT(roomName->text(), QStringLiteral("星光会员厅"), scaledMs(kShownMs));
    // The header names the channel by its pretty number, in gold.
    QTRY_COMPARE_WITH_TIMEOUT(roomId->text(), QStringLiteral("<font color=#FFE400>ID:8888</font>"), scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(named<QLabel>(panel, "label_cuteIcon")->isVisible(), scaledMs(kShownMs));
    auto* leave = named<QPushButton>(panel, "pushButton_closeLive");
    QTRY_VERIFY_WITH_TIMEOUT(leave->isVisible() && leave->isEnabled(), scaledMs(kShownMs));

    // The room list shows the channel's rooms, each with its name and online
    // count, the anchor's own branch open with the anchor in it.
    auto* list = panel->findChild<rNewUserList*>();
    QVERIFY(list);
    QTreeView* tree = list->treeView();
    QTRY_VERIFY_WITH_TIMEOUT(tree->isVisible(), scaledMs(kReplyMs));
    auto* model = qobject_cast<rUserTreeModel*>(tree->model());
    QVERIFY(model);
    struct ChannelRoom
    {
        QString id;
        QString name;
        int online;
    };
    // Each hall's audience is the one the world lists for it, the anchor now
    // among the locked hall's.
    const auto audience = [this](const QString& hall) { return listedAudience(m_server, hall); };
    const QList<ChannelRoom> channelRooms { { QStringLiteral("30001"), QStringLiteral("星光一厅"),
                                                audience(QStringLiteral("30001")) },
        { lockedRoom, QStringLiteral("星光会员厅"), audience(lockedRoom) + 1 },
        { QStringLiteral("30003"), QStringLiteral("星光贵宾厅"), audience(QStringLiteral("30003")) } };
    QVERIFY(channelRooms.at(0).online > 0);
    const auto shownRooms = [model] {
        QStringList ids;
        for (int row = 0; row < model->rowCount(); ++row) {
            ids << model->index(row, 0).data().toString();
        }
        ids.sort();
        return ids;
    };
    QTRY_COMPARE_WITH_TIMEOUT(shownRooms(), QStringList({ "30001", "30002", "30003" }), scaledMs(kReplyMs));
    for (const ChannelRoom& expected : channelRooms) {
        const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(expected.id);
        QVERIFY(room);
        QTRY_COMPARE_WITH_TIMEOUT(room->getRoomName(), expected.name, scaledMs(kShownMs));
        QTRY_COMPARE_WITH_TIMEOUT(room->getOnline(), expected.online, scaledMs(kShownMs));
        QCOMPARE(room->isNeedPwd(), expected.id == lockedRoom);
    }
    const QModelIndex own = model->indexOf(lockedRoom, QString());
    QVERIFY(own.isValid());
    QTRY_VERIFY_WITH_TIMEOUT(tree->isExpanded(own), scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(model->contains(lockedRoom, kAnchorId), scaledMs(kReplyMs));
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(own), channelRooms.at(1).online, scaledMs(kShownMs));
    // The icon of another room opens its branch once its members are in.
    const QModelIndex other = model->indexOf(channelRooms.at(0).id, QString());
    QVERIFY(other.isValid());
    QVERIFY(!tree->isExpanded(other));
    tree->scrollTo(other);
    const QRect otherRow = tree->visualRect(other);
    userClick(tree->viewport(), Qt::LeftButton, {}, QPoint(otherRow.left() + 20, otherRow.center().y()));
    QTRY_VERIFY_WITH_TIMEOUT(tree->isExpanded(other), scaledMs(kReplyMs));
    QCOMPARE(model->rowCount(other), channelRooms.at(0).online);
    checkWhatTheUserSees({ roomName, roomId, tree, leave });

    // Leaving the channel's room closes the live window; the anchor starts
    // the own room's live from the home window and ends it.
    userClick(leave, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!mgr->m_bLiving, scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible(), scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(mgr->m_roomId != lockedRoom, scaledMs(kShownMs));
    // Put away, the live window's pages give back what they hold (the second
    // live's chat lines show that they come back).
    for (rWebLobby* view : panel->findChildren<rWebLobby*>()) {
        QTRY_COMPARE_WITH_TIMEOUT(
            view->page()->lifecycleState(), QWebEnginePage::LifecycleState::Discarded, scaledMs(kShownMs));
    }
    auto* playLive = named<QAbstractButton>(home(), "pushButton_playLive");
    home()->raise();
    home()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(home()->isActiveWindow(), scaledMs(kShownMs));
    checkWhatTheUserSees({ playLive });
    userClick(playLive, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(options->isVisible(), scaledMs(kShownMs));
    userClick(ownMode, Qt::LeftButton);
    QVERIFY(ownMode->isChecked());
    // This short live plays none of the room's events, which would still be
    // coming in during the second live.
    const QString scenario = m_server->liveScenario();
    m_server->setLiveScenario(QString());
    {
        const auto restoreScenario = qScopeGuard([this, scenario] { m_server->setLiveScenario(scenario); });
        goOnAir();
    }
    QCOMPARE(mgr->m_liveMode, 1);
    QCOMPARE(mgr->m_roomId, kRoomId);
    endLive();
    // Leaving a live reloads the live window's chat pages: the anchor waits
    // until the room's chat is back before going on air again.
    const auto chatPageBack = [this] {
        rWebLobby* page = livePanel()->findChild<RChatList*>()->getPublicChatWeb();
        QWebChannel* channel = page->page()->webChannel();
        auto* bridge = channel
            ? qobject_cast<WebConnect*>(channel->registeredObjects().value(QStringLiteral("content")))
            : nullptr;
        return bridge && bridge->waitingTexts() == 0
            && runScript(page->page(), QStringLiteral("String(!!document.getElementById('list'))")).toString()
            == QLatin1String("true");
    };
    VERIFY_CHAT_PAGE(peltra::test::dayWait(chatPageBack, kPageLoadMs));
}

// The picture of this user that a video view of the live window shows: the
// view bound to the user has taken frames.
static VideoRender* playingVideoOf(QWidget* panel, const QString& userId)
{
    for (VideoRender* render : panel->findChildren<VideoRender*>()) {
        if (render->isVisible() && render->getUserId() == userId && render->frameBuffer().lastSerial() > 0) {
            return render;
        }
    }
    return nullptr;
}

static QString videoReport(QWidget* panel)
{
    QStringList views;
    for (VideoRender* render : panel->findChildren<VideoRender*>()) {
        views << QStringLiteral("%1 shown %2 user '%3' frames %4")
                     .arg(render->objectName())
                     .arg(render->isVisible())
                     .arg(render->getUserId())
                     .arg(render->frameBuffer().lastSerial());
    }
    return views.join(QStringLiteral("; "));
}

void TestAnchorDay::anotherAnchorsRoomFromASubscription()
{
    // Off air, on the messages page the anchor opens "订阅消息" and follows
    // "进入直播间" of 星河主播's notice into that anchor's room as a viewer:
    // the anchor's picture plays, the header names that anchor, the room's
    // viewers talk and the anchor's own line arrives, none marked as failed.
    // Leaving the room brings the home window back.
    const QString star = QStringLiteral("10002");
    const QString starRoom = QStringLiteral("LP10002");
    RLiveMgr* mgr = RLiveMgr::getInstance();
    RLivePanel* panel = livePanel();
    QVERIFY(!mgr->m_bLiving);
    SubscriptionLink found;
    findSubscriptionLink(found);
    if (QTest::currentTestFailed()) {
        return;
    }
    auto* subscriptions = named<QPushButton>(home(), "pushButton_subscribeService");
    checkWhatTheUserSees({ found.browser });
    userClick(found.browser->viewport(), Qt::LeftButton, {}, found.at);

    // The live window shows that anchor's room.
    QTRY_VERIFY_WITH_TIMEOUT(mgr->m_roomId == starRoom && !mgr->m_panelEntering, scaledMs(kRoomMs));
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), scaledMs(kShownMs));
    QVERIFY(mgr->m_isInRoom);
    QTRY_COMPARE_WITH_TIMEOUT(
        named<QLabel>(panel, "label_liveRoomName")->text(), QStringLiteral("星河主播的直播间"), scaledMs(kShownMs));
    QTRY_COMPARE_WITH_TIMEOUT(
        named<QLabel>(panel, "label_liveRoomId")->text(), QStringLiteral("ID:") + star, scaledMs(kShownMs));
    auto* logo = named<QWidget>(panel, "label_liveMasterLogo");
    QVERIFY(logo && logo->isVisible());
    // The anchor's picture plays; nothing still says it is connecting.
    VideoRender* picture = nullptr;
    QVERIFY2(peltra::test::dayWait([&] { return (picture = playingVideoOf(panel, star)) != nullptr; }, kRoomMs),
        qPrintable(videoReport(panel)));
    // The anchor stands in a PK against 小满, an anchor of her own room: the
    // other side's picture plays beside the anchor's, not an empty second side.
    QVERIFY2(peltra::test::dayWait([&] { return playingVideoOf(panel, QStringLiteral("10006")) != nullptr; }, kRoomMs),
        qPrintable(videoReport(panel)));
    for (RCameraLoadingWidget* loading : panel->findChildren<RCameraLoadingWidget*>()) {
        QVERIFY2(!loading->isVisible(), qPrintable(videoReport(panel)));
    }
    // The room's last lines, then its viewers speaking now, none failed.
    VERIFY_CHAT_PAGE(peltra::test::dayWait(
        [this] { return chatPageShows(QStringLiteral("晚上好，主播今天唱什么？")); }, kScenarioMs));
    VERIFY_CHAT_PAGE(
        peltra::test::dayWait([this] { return chatPageShows(QStringLiteral("星河今天唱什么歌呀？")); }, kScenarioMs));
    // The anchor says hello there.
    RChatList* chat = panel->findChild<RChatList*>();
    QTextEdit* input = chat->getSendTextEdit();
    const QString hello = QStringLiteral("星河晚上好，来听歌啦");
    input->setFocus();
    typeText(input, hello);
    userKey(input, Qt::Key_Return);
    if (!peltra::test::dayWait([input] { return input->toPlainText().isEmpty(); }, kGlanceMs)) {
        userClick(input);
        userKey(input, Qt::Key_Return);
    }
    VERIFY_CHAT_PAGE(peltra::test::dayWait([&] { return chatPageShows(hello); }, kReplyMs));
    VERIFY_CHAT_PAGE(!chatPageShows(QStringLiteral("发送失败")));
    QVERIFY(RLocalImRelay::of(m_server)->members(starRoom).contains(kAnchorId));
    found.window->close();
    dismissRoomPopups();
    checkWhatTheUserSees({ picture, input, chat->getPublicChatWeb() });

    // The anchor leaves the room: the home window is back, the room is left.
    auto* leave = named<QPushButton>(panel, "pushButton_closeLive");
    QVERIFY(leave->isVisible() && leave->isEnabled());
    const int leaves = m_server->requests(QStringLiteral("RoomCmd.leave")).size();
    userClick(leave, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible(), scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(!mgr->m_bLiving && mgr->m_roomId.isEmpty(), scaledMs(kShownMs));
    QVERIFY(m_server->requests(QStringLiteral("RoomCmd.leave")).size() > leaves);
    QCOMPARE(m_server->lastRequest(QStringLiteral("RoomCmd.leave")).message->toJsonObject().value("roomId").toString(),
        starRoom);
    QTRY_VERIFY_WITH_TIMEOUT(home()->isVisible(), scaledMs(kShownMs));
    checkTheKeysAreHome();
    checkWhatTheUserSees({ subscriptions });
}

void TestAnchorDay::checkTheKeysAreHome()
{
    if (!onXDesktop()) {
        return;
    }
    const auto keys = [] {
        const peltra::os::ForegroundWindow front = peltra::os::foregroundWindow();
        return QStringLiteral("the keys in %1 (%2), the client's active window %3")
            .arg(front.exists ? front.title : QStringLiteral("no window"))
            .arg(front.windowId, 0, 16)
            .arg(QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : QStringLiteral("none"));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(
        peltra::os::foregroundWindow().windowId == home()->winId(), qPrintable(keys()), scaledMs(kSettledMs));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), home(), scaledMs(kShownMs));
}

void TestAnchorDay::channelHallWithItsVideo()
{
    // The anchor takes a seat in the channel's first hall, where the anchor
    // the world puts on its mic is on air: the hall's header, the member list
    // with the anchor in it, the mic order counting down the turn on air, the
    // on-air member's picture, and none of the own room's boxes. Leaving
    // closes the live window.
    const QString hallId = QStringLiteral("30001");
    const QString star = worldFile(m_server, QStringLiteral("carousel.json"))
                             .value(QStringLiteral("rooms"))
                             .toObject()
                             .value(hallId)
                             .toObject()
                             .value(QStringLiteral("liveUserId"))
                             .toString();
    QVERIFY(!star.isEmpty());
    RLiveMgr* mgr = RLiveMgr::getInstance();
    RLivePanel* panel = livePanel();
    home()->raise();
    home()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(home()->isActiveWindow(), scaledMs(kShownMs));
    // The start button is on the friends page (the visit before left the
    // messages page open).
    userClick(named<QRadioButton>(home(), "radioButton_fri"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(named<QRadioButton>(home(), "radioButton_fri")->isChecked(), scaledMs(kShownMs));
    userClick(named<QAbstractButton>(home(), "pushButton_playLive"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), scaledMs(kShownMs));
    QWidget* options = named<QWidget>(panel, "ROpenLiveOptions");
    QTRY_VERIFY_WITH_TIMEOUT(options->isVisible(), scaledMs(kShownMs));
    auto* unionMode = named<QRadioButton>(options, "radioButton_unionMode");
    auto* go = named<QPushButton>(options, "pushButton_openLive");
    auto* title = named<QLineEdit>(options, "lineEdit_liveTitle");
    if (title->text().isEmpty()) {
        typeText(title, QStringLiteral("夏天的风的直播间"));
    }
    auto* camera = named<QComboBox>(options, "comboBox_camera");
    QTRY_VERIFY_WITH_TIMEOUT(camera->count() > 1, scaledMs(kShownMs));
    if (camera->currentIndex() <= 0) {
        camera->setCurrentIndex(1);
    }
    userClick(unionMode, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(go->isEnabled(), scaledMs(kShownMs));
    userClick(go, Qt::LeftButton);
    auto* chooser = panel->findChild<RUnionLivePanel*>();
    QVERIFY(chooser);
    QTRY_VERIFY_WITH_TIMEOUT(chooser->isVisible(), scaledMs(kReplyMs));
    const auto itemNamed = [](QListWidget* list, const QString& text) -> QListWidgetItem* {
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->text().trimmed() == text) {
                return list->item(row);
            }
        }
        return nullptr;
    };
    QListWidget* unions = chooser->unionList();
    QListWidget* rooms = chooser->channelList();
    QListWidgetItem* guild = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((guild = itemNamed(unions, QStringLiteral("星光公会"))) != nullptr, scaledMs(kShownMs));
    userClick(unions->viewport(), Qt::LeftButton, {}, unions->visualItemRect(guild).center());
    QListWidgetItem* hall = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((hall = itemNamed(rooms, QStringLiteral("星光一厅"))) != nullptr, scaledMs(kShownMs));
    userClick(rooms->viewport(), Qt::LeftButton, {}, rooms->visualItemRect(hall).center());
    QTRY_VERIFY_WITH_TIMEOUT(chooser->startButton()->isEnabled(), scaledMs(kShownMs));
    userClick(chooser->startButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(mgr->m_bLiving && mgr->m_roomId == hallId, scaledMs(kRoomMs));
    QCOMPARE(mgr->m_liveMode, 2);

    // The hall's header: its name and the channel's pretty number.
    auto* roomName = named<QLabel>(panel, "label_liveRoomName");
    auto* roomId = named<QLabel>(panel, "label_liveRoomId");
    QTRY_COMPARE_WITH_TIMEOUT(roomName->text(), QStringLiteral("星光一厅"), scaledMs(kShownMs));
    QTRY_COMPARE_WITH_TIMEOUT(roomId->text(), QStringLiteral("<font color=#FFE400>ID:8888</font>"), scaledMs(kShownMs));
    // The anchor is among the hall's members.
    auto* list = panel->findChild<rNewUserList*>();
    QVERIFY(list);
    auto* model = qobject_cast<rUserTreeModel*>(list->treeView()->model());
    QVERIFY(model);
    QTRY_VERIFY_WITH_TIMEOUT(model->contains(hallId, kAnchorId), scaledMs(kReplyMs));
    // The hall's audience is the one the world lists for it, with the anchor:
    // the live's own events, which happen in the own room, take nobody away.
    const int listed = listedAudience(m_server, hallId);
    QVERIFY(listed > 0);
    const QModelIndex hallRow = model->indexOf(hallId, QString());
    QVERIFY(hallRow.isValid());
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(hallRow), listed + 1, scaledMs(kReplyMs));
    QVERIFY(model->contains(hallId, star));
    // The mic order names that anchor on air with the turn's time left,
    // which runs down.
    QLabel* timer = nullptr;
    const auto onAirTimer = [&] {
        for (QLabel* label : panel->findChildren<QLabel*>(QStringLiteral("label_timer"))) {
            if (label->isVisible()) {
                return label;
            }
        }
        return static_cast<QLabel*>(nullptr);
    };
    QTRY_VERIFY_WITH_TIMEOUT((timer = onAirTimer()) != nullptr, scaledMs(kReplyMs));
    const auto secondsOf = [](const QLabel* label) { return label->text().chopped(1).toInt(); };
    QVERIFY2(timer->text().endsWith(QLatin1Char('s')) && secondsOf(timer) > 0, qPrintable(timer->text()));
    const int first = secondsOf(timer);
    QTRY_VERIFY_WITH_TIMEOUT((timer = onAirTimer()) && secondsOf(timer) < first, scaledMs(kSettledMs));
    QCOMPARE(mgr->getLiveAnchorId(), star);
    // Her picture plays.
    VideoRender* picture = nullptr;
    QVERIFY2(peltra::test::dayWait([&] { return (picture = playingVideoOf(panel, star)) != nullptr; }, kRoomMs),
        qPrintable(videoReport(panel)));
    // The hall's members talk there.
    VERIFY_CHAT_PAGE(
        peltra::test::dayWait([this] { return chatPageShows(QStringLiteral("晚晴唱得真好听～")); }, kScenarioMs));
    // The own room's rocket box is not here.
    auto* rocket = panel->findChild<RocketBoxWidget*>();
    QVERIFY(!rocket || !rocket->isVisible());
    auto* leave = named<QPushButton>(panel, "pushButton_closeLive");
    QTRY_VERIFY_WITH_TIMEOUT(leave->isVisible() && leave->isEnabled(), scaledMs(kShownMs));
    dismissRoomPopups();
    checkWhatTheUserSees({ roomName, roomId, picture, leave });

    // Leaving the hall closes the live window.
    userClick(leave, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!mgr->m_bLiving, scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible(), scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(!model->contains(hallId, kAnchorId) || mgr->m_roomId != hallId, scaledMs(kShownMs));
    checkTheKeysAreHome();
}
