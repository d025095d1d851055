// The anchor's day: the scenario liveWithItsPopups and its own steps.
#include "AnchorDay.h"

void TestAnchorDay::liveWithItsPopups()
{
    // On air in the own room: the room's tools, its lists and cards, the
    // gifts, the fight, the votes, the red packet and what the room's events
    // bring over the live window.
    DAY_STEP(openLiveSettings);
    DAY_STEP(onAir);
    DAY_STEP(problemReport);
    DAY_STEP(chat);
    DAY_STEP(roomSettingsCells);
    DAY_STEP(roomListAndSearch);
    DAY_STEP(maskBanFromTheScenario);
    DAY_STEP(audienceListsAndCards);
    DAY_STEP(minimisedAndBack);
    DAY_STEP(giftFromTheWebPanel);
    DAY_STEP(pkToItsResult);
    DAY_STEP(roomVote);
    DAY_STEP(anchorsOwnVote);
    DAY_STEP(redPacketOnAir);
    DAY_STEP(roomEffectsOnAir);
    DAY_STEP(activityPopupsOnAir);
    DAY_STEP(prankMenuOnAir);
}

void TestAnchorDay::problemReport()
{
    // "问题反馈" sends today's log, where the client writes it.
    auto* report = named<QPushButton>(livePanel(), "pushButton_report");
    QVERIFY(report);
    QVERIFY(!RLivePanel::todayLogFiles().isEmpty());
    m_httpRequests.clear();
    // The live window acknowledges it in its own toast, which closes by
    // itself after a while: looked for before the upload is waited for (on a
    // loaded machine the upload can take longer than the toast stays).
    const auto acknowledged = [this] {
        for (rToastWidget* toast : livePanel()->findChildren<rToastWidget*>()) {
            auto* label = toast->findChild<QLabel*>(QStringLiteral("label"));
            if (toast->isVisible() && label && label->text() == QStringLiteral("已自动反馈问题")) {
                return true;
            }
        }
        return false;
    };
    userClick(report, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(acknowledged(), scaledMs(kShownMs));
    checkWhatTheUserSees({ report });
    QTRY_VERIFY_WITH_TIMEOUT(m_httpRequests.contains(QStringLiteral("POST /resource/upload")), scaledMs(kReplyMs));
}

int TestAnchorDay::lastStateSince(int mark, const QString& command) const
{
    for (int i = m_replies.size() - 1; i >= mark; --i) {
        if (m_replies.at(i).first == command) {
            return m_replies.at(i).second;
        }
    }
    return -1;
}

void TestAnchorDay::checkInTheRoom(const QList<QWidget*>& shown)
{
    // A rain falling has its page over the room until it ends, and its
    // results come up then, over whatever the anchor opened meanwhile: the
    // anchor waits for the rain to end, then puts its results away. (The
    // room's lists may make their rows anew meanwhile: a step that finds its
    // widgets waits out a rain first, see waitOutFallingRain.)
    QList<QPointer<QWidget>> guarded;
    for (QWidget* widget : shown) {
        guarded << widget;
    }
    waitOutFallingRain();
    for (int i = 0; i < guarded.size(); ++i) {
        QVERIFY2(guarded.at(i) || !shown.at(i),
            qPrintable(QStringLiteral("widget %1 to look at went while a rain fell: find it after waitOutFallingRain()")
                           .arg(i)));
    }
    dismissRoomPopups(shown);
    checkWhatTheUserSees(shown);
}

void TestAnchorDay::checkHoverListInTheRoom(QWidget* label, const QList<QWidget*>& shown)
{
    QWidget* list = shown.value(0);
    QVERIFY(label && list);
    waitOutFallingRain();
    dismissRoomPopups(shown);
    if (!list->isVisible()) {
        qInfo().noquote() << QStringLiteral("the anchor rests on the header again for %1").arg(list->objectName());
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(label, &enter);
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), scaledMs(kReplyMs));
    }
    checkWhatTheUserSees(shown);
}

RRoomOptionPanel* TestAnchorDay::openRoomOptions()
{
    RLivePanel* panel = livePanel();
    auto* optionsButton = named<QPushButton>(panel, "pushButton_roomOptions");
    if (!optionsButton || !peltra::test::dayWait([optionsButton] { return optionsButton->isVisible(); }, kSettledMs)) {
        return nullptr;
    }
    userClick(optionsButton, Qt::LeftButton);
    auto* roomOptions = panel->findChild<RRoomOptionPanel*>();
    if (!roomOptions || !peltra::test::dayWait([roomOptions] { return roomOptions->isVisible(); }, kSettledMs)) {
        return nullptr;
    }
    return roomOptions;
}

void TestAnchorDay::roomSettingsCells()
{
    // On air the anchor opens the room settings and uses each cell its role
    // shows: every window opens filled from the server's answer and closes
    // again. (The vote cell is walked with the anchor's own vote.)
    dismissRoomPopups();
    RRoomOptionPanel* options = openRoomOptions();
    QVERIFY(options);
    const QStringList cells { "widget_setWelcome", "widget_setSpead", "widget_mark", "widget_setBlackList",
        "widget_setMic", "widget_mic", "widget_videoSet" };
    QList<QWidget*> shownCells;
    for (const QString& name : cells) {
        QWidget* cell = options->cell(name);
        QVERIFY2(cell && cell->isVisible(), qPrintable(name));
        shownCells << cell;
    }
    // An anchor on air has no channel job and no talent show.
    QVERIFY(!options->cell(QStringLiteral("widget_setChannel"))->isVisible());
    QVERIFY(!options->cell(QStringLiteral("widget_perform"))->isVisible());
    checkInTheRoom(shownCells);
    const auto press = [this](const char* name) {
        dismissRoomPopups();
        RRoomOptionPanel* panel = openRoomOptions();
        QWidget* cell = panel ? panel->cell(QLatin1String(name)) : nullptr;
        if (cell) {
            QTest::mousePress(cell, Qt::LeftButton);
        }
        return cell != nullptr;
    };
    options->close();

    // Welcome words: the stored words, asked of the server.
    int mark = m_replies.size();
    QVERIFY(press("widget_setWelcome"));
    RWelcomeWordWidget* welcome = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((welcome = shownWindow<RWelcomeWordWidget>()), scaledMs(kReplyMs));
    QCOMPARE(lastStateSince(mark, QStringLiteral("RoomCmd.getPCRoomWeclcomeWord")) == 1
            || lastStateSince(mark, QStringLiteral("RoomCmd.getPCRoomWeclcomeWord")) == 3143,
        true);
    checkInTheRoom({ welcome });
    welcome->close();

    // The lowest spend of a private chat: the room's value, saved again.
    mark = m_replies.size();
    QVERIFY(press("widget_setSpead"));
    RSetLiveRoomSpeakSpend* spend = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((spend = shownWindow<RSetLiveRoomSpeakSpend>()), scaledMs(kReplyMs));
    QCOMPARE(lastStateSince(mark, QStringLiteral("RoomCmd.getLiveRoomSpeakSpend")), 1);
    auto* spendNum = named<QLineEdit>(spend, "lineEdit_setSpendNum");
    QVERIFY(spendNum && !spendNum->text().isEmpty());
    checkInTheRoom({ spendNum, named<QPushButton>(spend, "pushButton_setSpendSave") });
    peltra::test::answerNextModal(QStringLiteral("知道了"), 20000);
    userClick(named<QPushButton>(spend, "pushButton_setSpendSave"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(peltra::test::lastModalAnswered(), scaledMs(kReplyMs));
    QVERIFY(peltra::test::lastModalTexts().contains(QStringLiteral("设置成功!")));
    QTRY_VERIFY_WITH_TIMEOUT(!spend->isVisible(), scaledMs(kShownMs));

    // Decoration: the owned corner marks and room frames; one mark put on.
    mark = m_replies.size();
    QVERIFY(press("widget_mark"));
    RMarkWidget* decoration = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((decoration = shownWindow<RMarkWidget>()), scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(decoration->labelCount() > 0 && decoration->frameCount() > 0, scaledMs(kReplyMs));
    QCOMPARE(lastStateSince(mark, QStringLiteral("UserItemsCmd.getAnchorLabelInfo")), 1);
    QCOMPARE(lastStateSince(mark, QStringLiteral("UserItemsCmd.getRoomFrameInfo")), 1);
    QList<RMarkItem*> marks = decoration->findChildren<RMarkItem*>();
    QVERIFY(!marks.isEmpty());
    // The cells of an answer join the shown page on the next turn of the
    // event loop, which the answer may have arrived just before.
    QTRY_VERIFY_WITH_TIMEOUT(marks.last()->isVisible(), scaledMs(kShownMs));
    // The last mark is not worn yet: the anchor puts it on.
    userClick(marks.last(), Qt::LeftButton);
    auto* saveMark = named<QPushButton>(named<QWidget>(decoration, "page_mark"), "pushButton");
    QVERIFY(saveMark);
    checkInTheRoom({ marks.last(), saveMark });
    mark = m_replies.size();
    userClick(saveMark, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(lastStateSince(mark, QStringLiteral("MyCmd.setAnchorLabelInfo")), 1, scaledMs(kReplyMs));
    // The list is asked for again with the mark's new state.
    QTRY_COMPARE_WITH_TIMEOUT(
        lastStateSince(mark, QStringLiteral("UserItemsCmd.getAnchorLabelInfo")), 1, scaledMs(kReplyMs));
    // The frames' tab asks for them again and makes their cells anew (the
    // ones shown before go as the answer comes).
    const QPointer<RFrameItem> shownBefore = decoration->findChildren<RFrameItem*>().value(0);
    QVERIFY(shownBefore);
    mark = m_replies.size();
    userClick(named<QPushButton>(decoration, "pushButton_frame"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
        lastStateSince(mark, QStringLiteral("UserItemsCmd.getRoomFrameInfo")), 1, scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(!shownBefore, scaledMs(kReplyMs));
    waitOutFallingRain();
    QList<RFrameItem*> frames = decoration->findChildren<RFrameItem*>();
    QVERIFY(!frames.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(frames.first()->isVisible(), scaledMs(kShownMs));
    checkInTheRoom({ frames.first() });
    userClick(named<QPushButton>(decoration, "pushButton_close"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!decoration->isVisible(), scaledMs(kShownMs));

    // The blacklist: a kicked member is let back in.
    mark = m_replies.size();
    QVERIFY(press("widget_setBlackList"));
    RBlacklistWidget* blacklist = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((blacklist = shownWindow<RBlacklistWidget>()), scaledMs(kReplyMs));
    QCOMPARE(lastStateSince(mark, QStringLiteral("RoomCmd.listKickMember")), 1);
    auto* kicked = named<QListView>(blacklist, "listView");
    QVERIFY(kicked && kicked->model());
    QTRY_VERIFY_WITH_TIMEOUT(kicked->model()->rowCount() >= 2, scaledMs(kShownMs));
    const int rowsBefore = kicked->model()->rowCount();
    checkInTheRoom({ kicked });
    const QRect row = kicked->visualRect(kicked->model()->index(0, 0));
    mark = m_replies.size();
    userClick(kicked->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 40, row.center().y()));
    QTRY_COMPARE_WITH_TIMEOUT(lastStateSince(mark, QStringLiteral("RoomCmd.action")), 1, scaledMs(kReplyMs));
    QTRY_COMPARE_WITH_TIMEOUT(kicked->model()->rowCount(), rowsBefore - 1, scaledMs(kReplyMs));
    QWidget* lifted = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((lifted = shownBoxWith(QStringLiteral("成功解除"))), scaledMs(kReplyMs));
    checkInTheRoom({ lifted, kicked });
    lifted->close();
    userClick(named<QPushButton>(blacklist, "pushButton_close"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!blacklist->isVisible(), scaledMs(kShownMs));

    // The viewers' connect-mic setting: the room's mic time, saved.
    mark = m_replies.size();
    QVERIFY(press("widget_setMic"));
    RSetLiveMicWidget* micSetting = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((micSetting = shownWindow<RSetLiveMicWidget>()), scaledMs(kReplyMs));
    QCOMPARE(lastStateSince(mark, QStringLiteral("LiveRoomCmd.getLiveMicTime")), 1);
    auto* micTime = named<QLineEdit>(micSetting, "lineEdit_timerNum");
    auto* micSave = named<QPushButton>(micSetting, "pushButton_micSave");
    QVERIFY(micTime && micSave);
    checkInTheRoom({ micTime, micSave });
    if (micSave->isEnabled()) {
        mark = m_replies.size();
        userClick(micSave, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(lastStateSince(mark, QStringLiteral("RoomCmd.action")), 1, scaledMs(kReplyMs));
        QTRY_VERIFY_WITH_TIMEOUT(!micSetting->isVisible(), scaledMs(kReplyMs));
    } else {
        userClick(named<QPushButton>(micSetting, "pushButton_micCancel"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!micSetting->isVisible(), scaledMs(kShownMs));
    }

    // Applying for the mic in the own live only explains why not.
    QVERIFY(press("widget_mic"));
    QWidget* notNow = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((notNow = shownBoxWith(QStringLiteral("开播中不能连麦哦"))), scaledMs(kReplyMs));
    checkInTheRoom({ notNow });
    notNow->close();

    // The video parameters, in the live window's own dialog.
    QVERIFY(press("widget_videoSet"));
    rVideoParamSet* video = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((video = shownWindow<rVideoParamSet>()), scaledMs(kReplyMs));
    checkInTheRoom({ video, named<QPushButton>(video, "pushButton_save") });
    userClick(named<QPushButton>(video, "pushButton_cancel"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!video->isVisible(), scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(!options->isVisible(), scaledMs(kShownMs));
}

void TestAnchorDay::roomListAndSearch()
{
    // The room list beside the chat: the room's members by name under the
    // room's name and online count; the search line finds a member by name
    // and the list selects it.
    RLivePanel* panel = livePanel();
    auto* list = panel->findChild<rNewUserList*>();
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), scaledMs(kShownMs));
    QListView* members = list->liveView();
    QTRY_VERIFY_WITH_TIMEOUT(members->model() && members->model()->rowCount() >= 3, scaledMs(kRoomMs));
    const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(kRoomId);
    QVERIFY(room);
    auto* title = named<QLabel>(list, "labelTitle");
    auto* onlines = named<QLabel>(list, "labelOnlines");
    QTRY_COMPARE_WITH_TIMEOUT(title->text(), room->getRoomName(), scaledMs(kShownMs));
    QTRY_COMPARE_WITH_TIMEOUT(onlines->text(), QString::number(room->getOnline()), scaledMs(kShownMs));
    // The count is the room's: every member it counts is listed.
    QTRY_COMPARE_WITH_TIMEOUT(members->model()->rowCount(), room->getOnline(), scaledMs(kReplyMs));
    // Every member shows a name of its own, not its id.
    QString viewerName;
    QString viewerId;
    const auto allNamed = [&] {
        for (int row = 0; row < members->model()->rowCount(); ++row) {
            const QString id = members->model()->index(row, 0).data().toString();
            const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(id);
            const QString name = user ? rOnlineListLiveDelegate::shownName(*user) : QString();
            if (name.isEmpty() || name == id) {
                return false;
            }
            if (id != kAnchorId && viewerId.isEmpty()) {
                viewerId = id;
                viewerName = name;
            }
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allNamed(), scaledMs(kReplyMs));
    QVERIFY(!viewerId.isEmpty());
    checkInTheRoom({ members, title, onlines });

    RRoomSearchComboBox* search = list->searchBox();
    members->clearSelection();
    members->setCurrentIndex(QModelIndex());
    typeText(search->lineEdit(), viewerName);
    QTRY_VERIFY_WITH_TIMEOUT(!search->items().isEmpty(), scaledMs(kSettledMs));
    QTRY_VERIFY_WITH_TIMEOUT(search->searchResult()->isOpen(), scaledMs(kShownMs));
    // Its rows show once laid out.
    QTRY_VERIFY_WITH_TIMEOUT(
        search->items().first()->isVisible() && !search->items().first()->visibleRegion().isEmpty(),
        scaledMs(kShownMs));
    checkInTheRoom({ search->lineEdit(), search->searchResult() });
    userClick(search->goButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(members->currentIndex().data().toString(), viewerId, scaledMs(kShownMs));
    // The popup closes by its size.
    QTRY_VERIFY_WITH_TIMEOUT(!search->searchResult()->isOpen(), scaledMs(kShownMs));
    search->lineEdit()->clear();
    checkInTheRoom({ members });
}

void TestAnchorDay::maskBanFromTheScenario()
{
    // A viewer links in with video and shows beside the anchor; the room's
    // supervision bans that picture for a few seconds, and the picture goes
    // dark until the ban ends. The viewer is one the room's own scenarios
    // never link in or out, so their timing cannot end the link mid-step.
    RLivePanel* panel = livePanel();
    auto* engine = agora::rtc::SimulatedRtcEngine::instance();
    QVERIFY(engine);
    const QString channel = engine->channelName();
    QVERIFY(!channel.isEmpty());
    const QString viewer = QStringLiteral("10004");
    // The room's own fight may still be winding down (its opponent's picture
    // goes a while after the result): the viewer links in once no other
    // user's picture shows beside the anchor's.
    const QString anchorId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    const auto onlyTheAnchorShows = [panel, &anchorId] {
        for (VideoRender* render : panel->findChildren<VideoRender*>()) {
            if (render->isVisible() && !render->getUserId().isEmpty() && render->getUserId() != anchorId) {
                return false;
            }
        }
        return true;
    };
    // Nor is anyone else in the channel (the media scenario's guest, whose
    // picture may be hidden while the fight winds down, would take the
    // viewer's place as a third stream).
    QTRY_VERIFY_WITH_TIMEOUT(
        onlyTheAnchorShows() && agora::rtc::SimulatedRtcEngine::remoteUsers(channel).isEmpty(), scaledMs(kScenarioMs));
    // The viewer takes the mic with video as a viewer does (the room's mic
    // list has it, so a refresh of the list keeps its picture), and leaves it
    // at the step's end.
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    const auto micAction = [&roomId, &viewer](int actType) {
        return QJsonObject { { "roomAction",
            QJsonObject { { "roomId", roomId }, { "userId", viewer }, { "actType", actType }, { "targetId", viewer },
                { "position", 2 } } } };
    };
    QVERIFY(m_server->playStep(micAction(1)));
    const auto leave = qScopeGuard([this, &micAction] { m_server->playStep(micAction(2)); });
    VideoRender* picture = nullptr;
    const auto viewersPicture = [panel, &viewer] {
        for (VideoRender* render : panel->findChildren<VideoRender*>()) {
            if (render->getUserId() == viewer && render->isVisible()) {
                return render;
            }
        }
        return static_cast<VideoRender*>(nullptr);
    };
    QTRY_VERIFY_WITH_TIMEOUT((picture = viewersPicture()), scaledMs(kReplyMs));
    QVERIFY(!picture->banMask()->isVisible());
    // What lies over the picture goes before the ban comes. The scenario's ban
    // lasts ten minutes: putting away what a rain brings meanwhile, then
    // checking the room whole, can take many seconds on a busy machine.
    dismissRoomPopups({ picture });
    QVERIFY(m_server->playScenario(QStringLiteral("liveroom-maskban.json")));
    QTRY_VERIFY_WITH_TIMEOUT(picture->banMask()->isVisible(), scaledMs(kReplyMs));
    QCOMPARE(picture->banMask()->maskedUserId(), viewer);
    QCOMPARE(picture->banMask()->geometry(), picture->rect());
    // The anchor's own picture stays.
    for (VideoRender* render : panel->findChildren<VideoRender*>()) {
        if (render != picture) {
            QVERIFY(!render->banMask()->isVisible());
        }
    }
    checkInTheRoom({ picture, picture->banMask() });
    // The server tells the ban again, for two seconds from now: they run out.
    QVERIFY(m_server->playStep(QJsonObject { { "broadcast", "UserResult.UserServiceBroadcast" },
        { "message",
            QJsonObject { { "userId", viewer }, { "serviceType", 7 }, { "data", "直播画面违规，已被遮挡" },
                { "extParam", R"({"maskTime":2})" } } } }));
    QTRY_VERIFY_WITH_TIMEOUT(!picture->banMask()->isVisible(), scaledMs(kReplyMs));
}

// Answers the next popup menu by clicking its entry of that text (inside an
// entry's submenu too), or closes it when there is no such entry.
void TestAnchorDay::chooseFromNextMenu(const QString& text)
{
    auto* timer = new QTimer(this);
    QElapsedTimer clock;
    clock.start();
    connect(timer, &QTimer::timeout, this, [timer, text, clock] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (clock.elapsed() > 30000) {
                timer->deleteLater();
            }
            return;
        }
        for (QAction* action : menu->actions()) {
            if (action->isVisible() && action->text() == text) {
                timer->deleteLater();
                userClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
                return;
            }
            if (action->isVisible() && action->menu()) {
                for (QAction* inner : action->menu()->actions()) {
                    if (inner->text() == text) {
                        timer->deleteLater();
                        inner->trigger();
                        menu->close();
                        return;
                    }
                }
            }
        }
        timer->deleteLater();
        menu->close();
    });
    timer->start(50);
}

void TestAnchorDay::audienceListsAndCards()
{
    RLivePanel* panel = livePanel();
    dismissRoomPopups();
    auto* list = panel->findChild<rNewUserList*>();
    QListView* members = list->liveView();
    QVERIFY(members->model());
    // A viewer's row (not the anchor's, nor the one whose card the anchor
    // looks at later), by name.
    const QString cardUser = QStringLiteral("10003"); // with an interest card and medals
    QString viewerId;
    const auto findViewer = [&] {
        for (int row = 0; row < members->model()->rowCount(); ++row) {
            const QString id = members->model()->index(row, 0).data().toString();
            if (id != kAnchorId && id != cardUser && rUserInfoManager::getInstance()->getUserInfo(id)) {
                viewerId = id;
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(findViewer(), scaledMs(kReplyMs));
    const auto rowOf = [members](const QString& userId) {
        for (int row = 0; row < members->model()->rowCount(); ++row) {
            const QModelIndex index = members->model()->index(row, 0);
            if (index.data().toString() == userId) {
                members->scrollTo(index);
                return members->visualRect(index).center();
            }
        }
        return QPoint();
    };
    const auto rightPress = [&](const QString& userId) {
        QPoint at;
        QTRY_VERIFY_WITH_TIMEOUT(!(at = rowOf(userId)).isNull(), scaledMs(kShownMs));
        userClick(members->viewport(), Qt::RightButton, {}, at);
    };

    // Moderation from the right-click menu: field control given and taken
    // again (the menu offers what the member's relation says) and a mute,
    // each answered by the server. Field control given says so in a box,
    // which the anchor closes before going on (it holds the live window).
    const QString setMember = QStringLiteral("RoomCmd.setRoomMember");
    struct Entry
    {
        QString text;
        QString command;
        QString box;
    };
    const QList<Entry> entries { { QStringLiteral("设置为场控"), setMember, QStringLiteral("设置场控成功") },
        { QStringLiteral("取消场控"), setMember, QString() },
        { QStringLiteral("禁言"), QStringLiteral("RoomCmd.action"), QString() } };
    for (const Entry& entry : entries) {
        const int mark = m_replies.size();
        chooseFromNextMenu(entry.text);
        rightPress(viewerId);
        QTRY_COMPARE_WITH_TIMEOUT(
            lastStateSince(mark, QStringLiteral("LiveRoomCmd.getLiveUserInfo")), 1, scaledMs(kReplyMs));
        QTRY_COMPARE_WITH_TIMEOUT(lastStateSince(mark, entry.command), 1, scaledMs(kReplyMs));
        if (!entry.box.isEmpty()) {
            QWidget* box = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((box = shownBoxWith(entry.box)), scaledMs(kReplyMs));
            QAbstractButton* ok = okButtonOf(box);
            QVERIFY(ok);
            // (The box deletes itself once closed.)
            const QPointer<QWidget> shown(box);
            userClick(ok);
            QTRY_VERIFY_WITH_TIMEOUT(!shown || !shown->isVisible(), scaledMs(kShownMs));
        }
    }
    dismissRoomPopups();
    checkInTheRoom({ members });

    // The noble seats, on a hover over the noble count.
    auto* nobleButton = panel->ui.label_nobility->findChild<QMyButton*>();
    QVERIFY(nobleButton);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(nobleButton, &enter);
    auto* nobles = panel->findChild<RNobilityList*>();
    QTRY_VERIFY_WITH_TIMEOUT(nobles->isVisible(), scaledMs(kReplyMs));
    auto* nobleRows = nobles->findChild<QListView*>();
    QTRY_VERIFY_WITH_TIMEOUT(nobleRows->model()->rowCount() > 0, scaledMs(kReplyMs));
    checkHoverListInTheRoom(nobleButton, { nobles, nobleRows });
    nobles->hide();

    // The big spenders of the day, on a hover over the room's popularity.
    auto* rankButton = panel->ui.label_todayPop->findChild<QMyButton*>();
    QVERIFY(rankButton);
    QApplication::sendEvent(rankButton, &enter);
    auto* spenders = panel->findChild<RTyrantList*>();
    QTRY_VERIFY_WITH_TIMEOUT(spenders->isVisible(), scaledMs(kReplyMs));
    auto* rankRows = spenders->findChild<QListView*>();
    QTRY_VERIFY_WITH_TIMEOUT(rankRows->model() && rankRows->model()->rowCount() > 0, scaledMs(kReplyMs));
    // The podium's first seat is taken.
    const auto emptySeats = [spenders] {
        QStringList names;
        for (QLabel* label : spenders->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == QStringLiteral("虚位以待")) {
                names << label->text();
            }
        }
        return names;
    };
    QTRY_VERIFY_WITH_TIMEOUT(emptySeats().size() < 3, scaledMs(kReplyMs));
    checkHoverListInTheRoom(rankButton, { spenders });
    spenders->hide();

    // The viewer's card, from the menu, with the interest card and the
    // medal wall.
    int mark = m_replies.size();
    chooseFromNextMenu(QStringLiteral("查看资料"));
    rightPress(cardUser);
    RUserInfoPanel* card = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (card = rUserInfoPanelManager::getInstance()->panel(cardUser)) && card->isVisible(), scaledMs(kReplyMs));
    const auto closeCard = qScopeGuard([&card] { card->close(); });
    checkInTheRoom({ card });
    userClick(named<QPushButton>(card, "pushButton_interest"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(card->interestCard() && card->interestCard()->isVisible(), scaledMs(kReplyMs));
    QTRY_COMPARE_WITH_TIMEOUT(
        lastStateSince(mark, QStringLiteral("UserDetailCmd.getUserInterestCardInfo")), 1, scaledMs(kReplyMs));
    rInterestCardWidget* interest = card->interestCard();
    QTRY_VERIFY_WITH_TIMEOUT(!named<QLabel>(interest, "label_name")->text().isEmpty(), scaledMs(kShownMs));
    // The anchor likes it, once.
    auto* heart = named<QPushButton>(interest, "pushButton_heart");
    QVERIFY(heart);
    // The card has content: its heart shows.
    QTRY_VERIFY_WITH_TIMEOUT(heart->isVisible(), scaledMs(kShownMs));
    if (!interest->cardInfo().isLike) {
        const int likes = interest->cardInfo().likes;
        mark = m_replies.size();
        userClick(heart, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(
            lastStateSince(mark, QStringLiteral("UserDetailCmd.likeUserInterestCard")), 1, scaledMs(kReplyMs));
        QTRY_COMPARE_WITH_TIMEOUT(
            named<QLabel>(interest, "label_likeValue")->text(), QString::number(likes + 1), scaledMs(kShownMs));
    }
    // (The card stays open beside it: the anchor goes on to its medal wall.)
    checkInTheRoom({ card, interest });
    card->interestCard()->close();
    userClick(named<QPushButton>(card, "pushButton_medalWall"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(card->medalWall() && card->medalWall()->isVisible(), scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(!named<QLabel>(card->medalWall(), "label_name")->text().isEmpty(), scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(
        named<QLabel>(card->medalWall(), "label_value")->text() != QStringLiteral("拥有0枚勋章"), scaledMs(kReplyMs));
    checkInTheRoom({ card, card->medalWall() });
    card->medalWall()->close();
    card->close();

    // A report from the online list, with a screenshot of the screen.
    chooseFromNextMenu(QStringLiteral("举报"));
    rightPress(viewerId);
    RReportUserWidget* report = RReportUserWidget::getInstance();
    QTRY_VERIFY_WITH_TIMEOUT(report->isVisible(), scaledMs(kReplyMs));
    QCOMPARE(report->reportUserId(), viewerId);
    QCOMPARE(report->reportEntrance(), 23);
    userClick(named<QPushButton>(report, "pushButton_reportScreen"), Qt::LeftButton);
    CaptureScreen* capture = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((capture = shownWindow<CaptureScreen>()), scaledMs(kReplyMs));
    // A click takes the whole screen; "完成" keeps it.
    userClick(capture, Qt::LeftButton, {}, QPoint(20, 20));
    auto* finish = named<QPushButton>(capture, "finishBtn");
    QVERIFY(finish);
    QTRY_VERIFY_WITH_TIMEOUT(finish->isVisible(), scaledMs(kShownMs));
    checkWhatTheUserSees({ finish });
    userClick(finish, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(report->imageCount(), 1, scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(!capture->isVisible(), scaledMs(kShownMs));
    userClick(named<QRadioButton>(report, "radioButton_report1"), Qt::LeftButton);
    auto* detail = report->findChild<rrTextEdit*>();
    QVERIFY(detail);
    typeText(detail, QStringLiteral("直播间里刷屏骂人"));
    auto* send = named<QPushButton>(report, "pushButton_reportSure");
    checkInTheRoom({ report, send });
    mark = m_replies.size();
    userClick(send, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(lastStateSince(mark, QStringLiteral("MyCmd.reportUserWarn")), 1, scaledMs(kRoomMs));
    const QJsonObject sent = m_server->lastRequest(QStringLiteral("MyCmd.reportUserWarn")).message->toJsonObject();
    QCOMPARE(sent.value(QStringLiteral("entrance")).toInt(), 23);
    QCOMPARE(sent.value(QStringLiteral("imgsUrl")).toArray().size(), 1);
    QVERIFY(!sent.value(QStringLiteral("imgsUrl")).toArray().first().toString().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!report->isVisible(), scaledMs(kShownMs));
    // The client says so in a box of its own once the answer is in; the
    // anchor acknowledges it (left up, it would hold every later click).
    QWidget* submitted = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((submitted = shownBoxWith(QStringLiteral("举报内容已提交"))), scaledMs(kReplyMs));
    QAbstractButton* acknowledge = okButtonOf(submitted);
    QVERIFY(acknowledge);
    const QPointer<QWidget> box(submitted);
    userClick(acknowledge);
    QTRY_VERIFY_WITH_TIMEOUT(!box || !box->isVisible(), scaledMs(kShownMs));
    checkInTheRoom({ members });
}

void TestAnchorDay::minimisedAndBack()
{
    // The anchor puts the live window away with its own button and brings it
    // back from the home window: it comes back as it was and stays, with its
    // chat box and the windows that float over it (which went away with it).
    // Only a window manager minimises and stacks windows: headless the step
    // has nothing to do (a skip would skip the rest of its scenario).
    if (!onXDesktop()) {
        std::fprintf(stderr, "minimisedAndBack: needs a window manager, left out headless\n");
        return;
    }
    RLivePanel* panel = livePanel();
    dismissRoomPopups();
    auto* minimise = named<QPushButton>(panel, "pushButton_min");
    QVERIFY(minimise);
    userClick(minimise);
    QTRY_VERIFY_WITH_TIMEOUT(panel->isMinimized(), scaledMs(kReplyMs));
    auto* start = named<QAbstractButton>(home(), "pushButton_playLive");
    QVERIFY(start);
    userClick(start);
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isMinimized() && panel->isVisible(), scaledMs(kReplyMs));
    QTextEdit* input = panel->findChild<RChatList*>()->getSendTextEdit();
    QTRY_VERIFY_WITH_TIMEOUT(input->isVisible(), scaledMs(kReplyMs));
    // A round trip to the server lets the window manager answer what the
    // client asked of it meanwhile. (The next step sends a gift whose
    // animation window shows over the live window.)
    const int mark = m_replies.size();
    rUserInfoManager::getInstance()->requestMyBubbleInfo();
    QTRY_VERIFY_WITH_TIMEOUT(m_replies.size() > mark, scaledMs(kReplyMs));
    QVERIFY(!panel->isMinimized());
    checkInTheRoom({ input, panel->findChild<VideoRender*>() });
}

void TestAnchorDay::pkToItsResult()
{
    RLivePanel* panel = livePanel();
    dismissRoomPopups();
    const int replies = m_replies.size();
    // The room's scripted fight, at once and from its start: the one the live
    // began with may be over by now.
    QTemporaryFile fight(QDir::tempPath() + QStringLiteral("/liveroom-pk-XXXXXX.json"));
    QVERIFY(peltra::test::writeFastScenario(QStringLiteral("liveroom-pk.json"), 1, fight, true));
    QVERIFY(m_server->playScenario(fight.fileName()));
    // The invitation waits for the anchor, who takes it up ("应战").
    RpkAcceptorThumbnailWidget* invitation = panel->pkAcceptorThumb();
    QVERIFY(invitation);
    QTRY_VERIFY_WITH_TIMEOUT(invitation->isVisible(), scaledMs(kRoomMs));
    auto* takeUp = named<QPushButton>(invitation, "pushButton_sure");
    QVERIFY(takeUp);
    QTRY_VERIFY_WITH_TIMEOUT(takeUp->isVisible() && takeUp->isEnabled(), scaledMs(kShownMs));
    checkWhatTheUserSees({ invitation, takeUp });
    const int accepts = m_server->requests(QStringLiteral("LiveRoomCmd.agreeInvite")).size();
    userClick(takeUp, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_server->requests(QStringLiteral("LiveRoomCmd.agreeInvite")).size(), accepts + 1, scaledMs(kReplyMs));
    // The battle bar shows both sides' scores.
    QTRY_VERIFY_WITH_TIMEOUT(panel->pkSchedule() && panel->pkSchedule()->isVisible(), scaledMs(kRoomMs));
    RpkScheduleWidget* bar = panel->pkSchedule();
    QLabel* mine = named<QLabel>(bar, "label_myNum");
    QLabel* peer = named<QLabel>(bar, "label_peerNum");
    QVERIFY(mine && peer);
    const bool scored = peltra::test::dayWait(
        [&] { return peer->text() == QLatin1String("1300") && mine->text() == QLatin1String("4100"); }, kScenarioMs);
    QVERIFY2(scored,
        qPrintable(QStringLiteral("scores %1 : %2%3")
                       .arg(mine->text(), peer->text(),
                           answeredSince(replies, kStateNoFight)
                               ? QStringLiteral(", and the server knew no fight while the client fought")
                               : QString())));
    checkWhatTheUserSees({ mine, peer });
}

void TestAnchorDay::roomVote()
{
    // The room's running vote shows in the vote panel (a vote the test starts
    // in the room, at once and lasting 30 s: the world starts none there by
    // itself).
    const int replies = m_replies.size();
    QTemporaryFile vote(QDir::tempPath() + QStringLiteral("/liveroom-vote-XXXXXX.json"));
    QVERIFY(peltra::test::writeFastSteps(peltra::test::roomVoteSteps(kRoomId), 4, vote, true));
    QVERIFY(m_server->playScenario(vote.fileName()));
    voteMenu* votes = voteMenu::getInstance();
    const auto closeVotes = qScopeGuard([votes] { votes->close(); });
    votes->openVoteMenu(VoteTab_Voting);
    QTRY_VERIFY_WITH_TIMEOUT(votes->isVisible(), scaledMs(kShownMs));
    auto* running = votes->findChild<rVoting*>();
    QVERIFY(running);
    const auto showsTheVote = [running] {
        return running->hasVoting() && running->getVoteId() == QLatin1String("V9001") && running->isVisible();
    };
    QVERIFY2(peltra::test::dayWait(showsTheVote, kScenarioMs),
        answeredSince(replies, kStateNoVote) ? "the server did not know the vote its broadcast announced" : "");
    // Its three options, each a row the anchor sees.
    const auto shownOptions = [running] {
        QStringList ids;
        for (rVotingItem* row : running->findChildren<rVotingItem*>()) {
            if (row->isVisible()) {
                ids << row->optionId();
            }
        }
        ids.sort();
        return ids.join(QLatin1Char(' '));
    };
    QTRY_COMPARE_WITH_TIMEOUT(shownOptions(), QStringLiteral("V9001-1 V9001-2 V9001-3"), scaledMs(kShownMs));
    checkWhatTheUserSees({ running });
}

void TestAnchorDay::anchorsOwnVote()
{
    // The scenario's vote ends by itself; its result pops up over the room.
    RLivePanel* panel = livePanel();
    voteMenu* votes = voteMenu::getInstance();
    const auto closeVotes = qScopeGuard([votes] { votes->close(); });
    const auto resultShown = [panel] { return panel->voteResult() && panel->voteResult()->isVisible(); };
    QTRY_VERIFY_WITH_TIMEOUT(resultShown() && !panel->voteResult()->items().isEmpty(), scaledMs(kScenarioMs));
    panel->voteResult()->close();
    votes->close();

    // The anchor opens the room settings from the live room and presses
    // "发布投票": with no vote running, the theme editor opens.
    auto* optionsButton = named<QPushButton>(panel, "pushButton_roomOptions");
    QVERIFY(optionsButton);
    QTRY_VERIFY_WITH_TIMEOUT(optionsButton->isVisible() && optionsButton->isEnabled(), scaledMs(kShownMs));
    userClick(optionsButton, Qt::LeftButton);
    auto* roomOptions = panel->findChild<RRoomOptionPanel*>();
    QVERIFY(roomOptions);
    QTRY_VERIFY_WITH_TIMEOUT(roomOptions->isVisible(), scaledMs(kShownMs));
    QWidget* voteCell = roomOptions->cell(QStringLiteral("widget_vote"));
    QVERIFY(voteCell);
    QTRY_VERIFY_WITH_TIMEOUT(voteCell->isVisible(), scaledMs(kShownMs));
    checkWhatTheUserSees({ voteCell });
    const int configs = m_server->requests(QStringLiteral("RoomCmd.getRoomVoteConfig")).size();
    userClick(voteCell, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        m_server->requests(QStringLiteral("RoomCmd.getRoomVoteConfig")).size() > configs, scaledMs(kReplyMs));
    rPostPoll* post = rPostPoll::getInstance();
    QTRY_VERIFY_WITH_TIMEOUT(post->isVisible(), scaledMs(kReplyMs));
    QVERIFY(!roomOptions->isVisible());
    rVoteThemeWidget* editor = post->themeWidget();
    QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible(), scaledMs(kShownMs));

    // A theme vote of three songs, single choice, until the anchor ends it.
    const QString title = QStringLiteral("今晚最后一首");
    const QStringList songs { QStringLiteral("晴天"), QStringLiteral("稻香"), QStringLiteral("七里香") };
    typeText(editor->textEdit_item, title);
    QCOMPARE(editor->textEdit_item->toPlainText(), title);
    // "添加选项" adds a row for the third song.
    while (editor->optionEdits().size() < songs.size()) {
        const int rows = editor->optionEdits().size();
        userClick(editor->radioButton_addItem, Qt::LeftButton);
        QCOMPARE(editor->optionEdits().size(), rows + 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(editor->optionEdits().last()->isVisible(), scaledMs(kShownMs));
    for (int i = 0; i < songs.size(); ++i) {
        typeText(editor->optionEdits().at(i), songs.at(i));
    }
    QCOMPARE(editor->pushButton_selectType->text(), QStringLiteral("单选"));
    checkWhatTheUserSees({ post, editor->textEdit_item, editor->optionEdits().last(), editor->pushButton_voting });
    const int creates = m_server->requests(QStringLiteral("RoomCmd.createVoteSubject")).size();
    userClick(editor->pushButton_voting, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!post->isVisible(), scaledMs(kRoomMs));
    QCOMPARE(m_server->requests(QStringLiteral("RoomCmd.createVoteSubject")).size(), creates + 1);
    QCOMPARE(m_server->lastRequest(QStringLiteral("RoomCmd.createVoteSubject"))
                 .message->getRepeatedString(QStringLiteral("options")),
        songs);

    // The vote panel follows the posted vote as the room's voters give
    // tickets.
    votes->openVoteMenu(VoteTab_Voting);
    QTRY_VERIFY_WITH_TIMEOUT(votes->isVisible(), scaledMs(kShownMs));
    rVoting* running = votes->votingWidget();
    QTRY_VERIFY_WITH_TIMEOUT(running->hasVoting() && running->votingItems().size() == songs.size()
            && named<QLabel>(running, "label_item")->text() == title,
        scaledMs(kRoomMs));
    const QString voteId = running->getVoteId();
    QVERIFY(voteId != QLatin1String("V9001"));
    const auto ticket = [this](const char* userId, int optionIndex, int tickets) {
        return m_server->playStep(QJsonObject { { "vote",
            QJsonObject { { "ticket",
                QJsonObject { { "roomId", kRoomId }, { "userId", userId }, { "optionIndex", optionIndex },
                    { "ticketNum", tickets } } } } } });
    };
    QVERIFY(ticket("10003", 1, 7));
    QVERIFY(ticket("10004", 2, 2));
    // The tickets show as they arrive (the live's other voters may add
    // theirs): at least two voters, and the second song's row counts at least
    // the seven tickets given to it.
    const auto leadingNumber = [](const QString& text) {
        static const QRegularExpression number(QStringLiteral("(\\d+)"));
        return number.match(text).captured(1).toInt();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(leadingNumber(running->personButton()->text()) >= 2,
        qPrintable(running->personButton()->text()), scaledMs(kRoomMs));
    const auto ticketsOf = [running, &leadingNumber](const QString& optionId) {
        for (rVotingItem* row : running->votingItems()) {
            if (row->optionId() == optionId) {
                return leadingNumber(named<QLabel>(row, "label_ticket")->text());
            }
        }
        return -1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(ticketsOf(voteId + QStringLiteral("-2")) >= 7, scaledMs(kRoomMs));
    checkWhatTheUserSees({ running, running->personButton(), running->cancelButton() });

    // Who voted.
    userClick(running->personButton(), Qt::LeftButton);
    rVotedUserList* voters = running->votedUserList();
    QTRY_VERIFY_WITH_TIMEOUT(voters->isVisible() && voters->rowCount() >= 2, scaledMs(kReplyMs));
    checkWhatTheUserSees({ voters });
    voters->close();

    // The anchor ends it, confirms, and sees its result.
    const QPointer<rVoteResult> scenarioResult = panel->voteResult();
    userClick(running->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(running->cancelEdit()->isVisible(), scaledMs(kShownMs));
    auto* yes = named<QPushButton>(running->cancelEdit(), "pushButton_ok");
    QVERIFY(yes);
    checkWhatTheUserSees({ yes });
    userClick(yes, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!votes->isVisible(), scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(panel->voteResult() && panel->voteResult() != scenarioResult && resultShown()
            && panel->voteResult()->items().size() == songs.size(),
        scaledMs(kRoomMs));
    checkWhatTheUserSees({ panel->voteResult() });
    panel->voteResult()->close();

    // The record tab lists it first, above the scenario's.
    votes->openVoteMenu(VoteTab_Record);
    QTRY_VERIFY_WITH_TIMEOUT(votes->isVisible(), scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(votes->recordWidgets().size() >= 2 && votes->recordWidgets().at(0)->voteId() == voteId
            && votes->recordWidgets().at(1)->voteId() == QLatin1String("V9001"),
        scaledMs(kRoomMs));
    rVoteRecord* record = votes->recordWidgets().at(0);
    QTRY_VERIFY_WITH_TIMEOUT(record->isVisible(), scaledMs(kShownMs));
    QCOMPARE(named<QLabel>(record, "label_item")->text(), title);
    checkWhatTheUserSees({ record });
}

void TestAnchorDay::redPacketOnAir()
{
    // The anchor sends a red packet from the room's bar, grabs a share of it
    // from the box that shows in the room, and sees the award, then who
    // grabbed what when its time is up.
    RLivePanel* panel = livePanel();
    QVERIFY(RLiveMgr::getInstance()->m_bLiving);
    auto* bonus = named<QPushButton>(panel, "pushButton_bonus");
    QVERIFY(bonus);
    QTRY_VERIFY_WITH_TIMEOUT(bonus->isVisible(), scaledMs(kShownMs));
    userClick(bonus, Qt::LeftButton);
    const auto shownSendDialog = [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<rSendBonusWidget*>(window); dialog && dialog->isVisible()) {
                return dialog;
            }
        }
        return static_cast<rSendBonusWidget*>(nullptr);
    };
    rSendBonusWidget* send = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((send = shownSendDialog()), scaledMs(kReplyMs));
    const QPointer<rSendBonusWidget> sendGuard(send);
    // The shortest grab time, so the result comes soon.
    QRadioButton* soonest = named<QWidget>(send, "frame_time_button")->findChildren<QRadioButton*>().value(0);
    QVERIFY(soonest);
    userClick(soonest, Qt::LeftButton);
    auto* confirm = named<QPushButton>(send, "pushButton_confirm");
    QVERIFY(confirm->isEnabled());
    checkWhatTheUserSees({ send, confirm });
    userClick(confirm, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!sendGuard || !sendGuard->isVisible(), scaledMs(kReplyMs));

    const auto resultShown = [panel] {
        return panel->bonusResult() ? static_cast<QWidget*>(panel->bonusResult()) : panel->bonusResultTigger();
    };
    const QPointer<QWidget> earlierResult = resultShown();
    rBonusBox* box = panel->bonusBox();
    QTRY_VERIFY_WITH_TIMEOUT(box->isVisible() && box->redPacketId().contains(QLatin1String("-S")), scaledMs(kReplyMs));
    checkWhatTheUserSees({ box });
    userClick(box, Qt::LeftButton);
    QWidget* grab = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (grab = panel->bonusCheck() ? static_cast<QWidget*>(panel->bonusCheck()) : panel->bonusCheckTigger())
            && grab->isVisible(),
        scaledMs(kReplyMs));
    auto* open = named<QPushButton>(grab, "pushButton_open");
    QTRY_VERIFY_WITH_TIMEOUT(open->isVisible() && open->isEnabled(), scaledMs(kShownMs));
    userClick(open, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(named<QStackedWidget>(grab, "stackedWidget")->currentIndex(), 1, scaledMs(kReplyMs));
    QVERIFY(!named<QLabel>(grab, "label_gift")->text().isEmpty());
    checkWhatTheUserSees({ grab });
    grab->close();

    // A new result dialog replaces any earlier one.
    QWidget* result = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (result = resultShown()) && result != earlierResult && result->isVisible(), scaledMs(kScenarioMs));
    checkWhatTheUserSees({ result });
    result->close();
}

void TestAnchorDay::roomEffectsOnAir()
{
    // Viewers enter (a car, a noble, a custom car) and show in the car and
    // noble banners in the order they came; horns of two kinds shout in their
    // skins; a head sticker shows in the chat and a stamp flies to the
    // anchor; a certificate, a wedding invitation and the custom car play;
    // the pendant turns its cards. Then the anchor puts a head sticker on a
    // viewer and shouts a horn from the chooser the web gift panel opens.
    RLivePanel* panel = livePanel();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    QVERIFY(mgr->m_bLiving);
    dismissRoomPopups();
    // The lucky dragon's result the live's scenario brought lies over the
    // video until the anchor closes it: the effects play there.
    if (rDragonOver* dragon = panel->dragonOver(); dragon && dragon->isVisible()) {
        userClick(named<QPushButton>(dragon, "pushButton_close"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dragon->isVisible(), scaledMs(kShownMs));
    }
    const QPointer<RDynamicCarWidget> car = mgr->m_carEnterWidget;
    const QPointer<RDynamicEnterWidget> noble = mgr->m_nobleEnterWidget;
    QVERIFY(car && noble && panel->flashManager());
    // The live's own entrants have passed first (an idle banner hides its
    // plate, not itself).
    const auto showing = [](QWidget* banner) {
        for (const char* plate : { "widget_bg", "widget_nobility_bg" }) {
            if (QWidget* shown = named<QWidget>(banner, plate); shown && shown->isVisible()) {
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!showing(car) && !showing(noble), scaledMs(kPlayedOutMs));

    const QStringList entrants { QStringLiteral("橘子汽水"), QStringLiteral("路过的鲸鱼"), QStringLiteral("喜帖小猫") };
    // The head sticker and the stamp are the festival's of the world's date:
    // out of every festival's days the scenario has none.
    QString festivalSticker;
    for (const QJsonValue& value :
        QJsonDocument::fromJson(m_server->world().readFile(QStringLiteral("scenarios/roomeffects.json"))).array()) {
        const QJsonObject step = value.toObject();
        if (step.value(QStringLiteral("broadcast")).toString() == QLatin1String("HeadStampResult.HeadStampBroadcast")
            && RLocalServer::isOnItsDates(step, QDate::currentDate())) {
            festivalSticker
                = step.value(QStringLiteral("message")).toObject().value(QStringLiteral("stampName")).toString();
        }
    }
    const int effectsSeen = festivalSticker.isEmpty() ? 1 : 2; // the custom car, the stamp
    QStringList shownNames; // in the order they first showed
    QSet<QString> seen;
    QSet<QString> pendantCards;
    QSet<QString> hornKinds;
    QStringList effectKeys; // of the animations the room's effect queue started
    const QMetaObject::Connection started = connect(panel->flashManager(), &rFlashManager::sigStartPlay, this,
        [&effectKeys, panel] { effectKeys << panel->flashManager()->currentItem().customKey; });
    const auto stopWatching = qScopeGuard([started] { disconnect(started); });
    const auto sample = [&] {
        for (QWidget* banner : { static_cast<QWidget*>(car.data()), static_cast<QWidget*>(noble.data()) }) {
            if (!banner || !banner->isVisible() || !showing(banner)) {
                continue;
            }
            // (A noble's plate may hold the name inside the server's entry text.)
            for (QLabel* label : banner->findChildren<QLabel*>()) {
                for (const QString& name : entrants) {
                    if (label->isVisible() && label->text().contains(name) && !shownNames.contains(name)) {
                        shownNames << name;
                    }
                }
            }
        }
        if (car && car->findChild<rEnterCarCustom*>() && car->findChild<rEnterCarCustom*>()->isVisible()) {
            seen << QStringLiteral("custom car");
        }
        if (panel->barrageHeadIcon() && panel->barrageHeadIcon()->isVisible()) {
            seen << QStringLiteral("stamp");
        }
        if (auto* pendant = panel->findChild<BabyWidgetPalyer*>(); pendant && pendant->isVisible()) {
            pendantCards << pendant->frontCard()->info().userId;
        }
        if (RHornChat* horns = panel->hornChat(); horns && horns->isVisible()) {
            for (const HornQueueItem& item : horns->queue()) {
                if (item.showTime.isValid()) {
                    hornKinds << item.giftId;
                }
            }
        }
        return shownNames.size() == entrants.size() && seen.size() == effectsSeen && pendantCards.size() >= 2
            && hornKinds.contains(QStringLiteral("ConfessionsHorn"))
            && hornKinds.contains(QStringLiteral("BirthdayHorn"))
            && effectKeys.contains(QString::fromLatin1(RCherryCertificateEffect::staticMetaObject.className()))
            && effectKeys.contains(QString::fromLatin1(rWeddingInvitation::staticMetaObject.className()));
    };
    QVERIFY(m_server->playScenario(QStringLiteral("roomeffects.json")));
    const bool all = peltra::test::dayWait(sample, kPlayedOutMs);
    QVERIFY2(all,
        qPrintable(QStringLiteral("banners %1; seen %2; pendant %3; horns %4; effects %5")
                       .arg(shownNames.join(QLatin1Char(',')), QStringList(seen.values()).join(QLatin1Char(',')),
                           QStringList(pendantCards.values()).join(QLatin1Char(',')),
                           QStringList(hornKinds.values()).join(QLatin1Char(',')), effectKeys.join(QLatin1Char(',')))));
    QCOMPARE(shownNames, entrants);
    // The sticker the scenario put on shows in the gift and notice chat.
    if (!festivalSticker.isEmpty()) {
        QVERIFY2(peltra::test::dayWait(
                     [this, festivalSticker] {
                         return giftChatText().contains(QStringLiteral("戴上了头章 ") + festivalSticker);
                     },
                     kReplyMs),
            qPrintable(giftChatText().right(300)));
    }
    checkWhatTheUserSees({ panel->hornChat(), panel->findChild<BabyWidgetPalyer*>() });

    // The anchor puts a head sticker on a viewer: paid, worn, told in the chat.
    RHeadStampDataMgr* stickers = RHeadStampDataMgr::getInstance();
    const int stickerSends = m_server->requests(QStringLiteral("HeadStampCmd.sendHeadStamp")).size();
    rGiftManager::getInstance()->sendFunStamp(QStringLiteral("1002"), QStringLiteral("10003"));
    QTRY_COMPARE_WITH_TIMEOUT(
        m_server->requests(QStringLiteral("HeadStampCmd.sendHeadStamp")).size(), stickerSends + 1, scaledMs(kReplyMs));
    QTRY_COMPARE_WITH_TIMEOUT(
        stickers->getUserHeadStampId(QStringLiteral("10003")), QStringLiteral("1002"), scaledMs(kReplyMs));
    QVERIFY2(peltra::test::dayWait(
                 [this] { return giftChatText().contains(QStringLiteral("你 给 路过的鲸鱼 戴上了头章 新年大吉")); },
                 kReplyMs),
        qPrintable(giftChatText().right(300)));

    // A horn from the chooser the web gift panel opens comes back as a shout.
    auto* giftButton = named<QPushButton>(panel, "pushButton_gift");
    userClick(giftButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        RCefGiftPanel::currentPanel() && RCefGiftPanel::currentPanel()->isVisible(), scaledMs(kShownMs));
    const QPointer<RCefGiftPanel> giftPanel = RCefGiftPanel::currentPanel();
    const auto closePanel = qScopeGuard([&giftPanel] {
        if (giftPanel) {
            giftPanel->close();
        }
    });
    const auto pageView = [] { return BrowserViews::pageView(QStringLiteral("/h5/giftpanel/index.html")); };
    QTRY_VERIFY_WITH_TIMEOUT(pageView(), scaledMs(kPageLoadMs));
    const QString hornGift = QStringLiteral("A136G01");
    QVERIFY(peltra::test::dayWait(
        [&] { return clickElement(pageView(), QStringLiteral("#gift-") + hornGift); }, kPageLoadMs));
    QVERIFY(peltra::test::dayWait(
        [&] {
            return pageView() && runScript(pageView()->page(), QStringLiteral("selected()")).toString() == hornGift;
        },
        kSettledMs));
    QVERIFY(clickElement(pageView(), QStringLiteral("#special button:first-child")));
    HornRandom* chooser = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((chooser = shownWindow<HornRandom>()) != nullptr, scaledMs(kReplyMs));
    const QPointer<HornRandom> chooserGuard(chooser);
    // (Its rows are made with the list and shown a moment later.)
    QTRY_VERIFY_WITH_TIMEOUT(!chooser->contentList().isEmpty() && chooser->buttonGroup()->button(0)
            && chooser->buttonGroup()->button(0)->isVisible(),
        scaledMs(kReplyMs));
    const QString shout = chooser->contentList().first();
    userClick(chooser->buttonGroup()->button(0), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(chooser->sendButton()->isEnabled(), scaledMs(kShownMs));
    checkWhatTheUserSees({ chooser, chooser->sendButton() });
    userClick(chooser->sendButton(), Qt::LeftButton);
    const QString ownId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    const auto shouted = [&] {
        const RHornChat* horns = panel->hornChat();
        if (!horns || !horns->isVisible()) {
            return false;
        }
        return std::any_of(horns->queue().cbegin(), horns->queue().cend(), [&](const HornQueueItem& item) {
            return item.content == shout && item.userId == ownId && item.giftId == hornGift;
        });
    };
    QVERIFY(peltra::test::dayWait(shouted, kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(!chooserGuard || !chooserGuard->isVisible(), scaledMs(kShownMs));
    checkWhatTheUserSees({ panel->hornChat() });
}

void TestAnchorDay::activityPopupsOnAir()
{
    // The room's activities bring their popups one after the other, each
    // looked at and put away again: the heartbeat task, the red-envelope rain
    // box with its explanation, the rain's result, the annual event's results,
    // the lucky-bag box, the star level-up, the wedding banner, and a rocket
    // box the anchor opens for its prize.
    RLivePanel* panel = livePanel();
    QVERIFY(RLiveMgr::getInstance()->m_bLiving);
    dismissRoomPopups();
    rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();

    QVERIFY(m_server->playScenario(QStringLiteral("heartbeat.json")));
    QTRY_VERIFY_WITH_TIMEOUT(hub->heartBeatWidget() && hub->heartBeatWidget()->isVisible(), scaledMs(kReplyMs));
    // The task's progress comes to the same popup; the anchor closes it.
    const QPointer<HeartBeatSignals> heartbeat = hub->heartBeatWidget();
    QTRY_COMPARE_WITH_TIMEOUT(heartbeat->heartBeatSignalInfo().clickNum, 3, scaledMs(kReplyMs));
    QVERIFY(heartbeat->isVisible());
    auto* closeHeartbeat = named<QPushButton>(heartbeat, "pushButton_close");
    checkInTheRoom({ heartbeat, closeHeartbeat });
    userClick(closeHeartbeat, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!heartbeat || !heartbeat->isVisible(), scaledMs(kShownMs));

    // The rain box in the room's corner; a click on it explains the rains.
    auto* rainBox = panel->findChild<rRedEnveLopeBox*>();
    auto* explain = panel->findChild<rRedEnvelopeExplain*>();
    QVERIFY(rainBox && explain);
    QVERIFY(
        playScenarioStep(QStringLiteral("liveroom-rain.json"), QStringLiteral("HongBaoRainResult.RoomCornerRainInfo")));
    QTRY_VERIFY_WITH_TIMEOUT(rainBox->isVisible(), scaledMs(kReplyMs));
    QWidget* rainIcon = named<QWidget>(rainBox, "webEngineView");
    QTRY_VERIFY_WITH_TIMEOUT(rainIcon->isVisible(), scaledMs(kShownMs));
    // The room's pendant may lie over the box's middle: the anchor clicks
    // the part of the rain that shows.
    dismissRoomPopups();
    userClick(rainIcon, Qt::LeftButton, {}, uncoveredPoint(rainIcon));
    QTRY_VERIFY_WITH_TIMEOUT(explain->isVisible(), scaledMs(kReplyMs));
    // The room's rains, one row each, and no more of the video than the rows.
    QTRY_COMPARE_WITH_TIMEOUT(explain->findChildren<rExplainItem*>().size(), 2, scaledMs(kShownMs));
    QCOMPARE(
        named<QLabel>(explain->findChildren<rExplainItem*>().at(0), "label_e2")->text(), QStringLiteral("夏天的风"));
    QCOMPARE(explain->height(), 2 * 28);
    checkInTheRoom({ rainBox, explain });
    explain->hide();

    // A candy rain's page comes over the whole room while the anchor is
    // typing in the chat: it came by itself, so the keys stay in the chat
    // input. The anchor puts the page away with its "关闭". (The page would
    // end itself some seconds on: that end is held off here, so that what
    // closes it is the click.)
    QTextEdit* chatInput = panel->findChild<RChatList*>()->getSendTextEdit();
    if (onXDesktop()) {
        userClick(chatInput);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), chatInput->window(), scaledMs(kShownMs));
    }
    QVERIFY(playScenarioStep(
        QStringLiteral("liveroom-rain.json"), QStringLiteral("HongBaoRainResult.HongBaoRainStartBroadcast")));
    QTRY_VERIFY_WITH_TIMEOUT(rainPageUp(nullptr), scaledMs(kPageLoadMs));
    const QPointer<QWidget> rainPage = panel->activityWeb();
    QVERIFY(rainPage && rainPage->isVisible());
    QCOMPARE(rainPage->windowTitle(), QStringLiteral("活动页面"));
    // Drawn inside the live window over all of it, no window of its own.
    QVERIFY(!rainPage->isWindow());
    QCOMPARE(rainPage->window(), static_cast<QWidget*>(panel));
    QCOMPARE(rainPage->geometry(), panel->rect());
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](const QWidget* window) {
        return window->isVisible() && window->windowTitle() == QStringLiteral("活动页面");
    }));
    auto* rainView = named<QWebEngineView>(rainPage, "activityWeb");
    QVERIFY(rainView);
    QTRY_COMPARE_WITH_TIMEOUT(rainView->title(), QStringLiteral("活动详情"), scaledMs(kPageLoadMs));
    if (onXDesktop()) {
        // On the screen the room shows through the margins, dimmed, not
        // black.
        auto* margin = named<QWidget>(rainPage, "widget_left");
        const QPoint at = screenPointOf(margin, QPoint(0, 0));
        const auto marginIsBlack = [&] {
            const QImage shown = QGuiApplication::primaryScreen()
                                     ->grabWindow(0, at.x(), at.y(), margin->width(), margin->height())
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < shown.height(); y += 4) {
                for (int x = 0; x < shown.width(); x += 4) {
                    if (qGray(shown.pixel(x, y)) > 8) {
                        return false;
                    }
                }
            }
            return true;
        };
        QVERIFY2(
            peltra::test::dayWait([&] { return !marginIsBlack(); }, kSettledMs), "the room is black beside the page");
        // And the page draws itself where it lies: the screen shows what the
        // page's view holds.
        const QPoint pageAt = screenPointOf(rainView, QPoint(0, 0));
        const auto pageShows = [&] {
            const QImage drawn = rainView->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage shown = QGuiApplication::primaryScreen()
                                     ->grabWindow(0, pageAt.x(), pageAt.y(), rainView->width(), rainView->height())
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
            if (drawn.size() != shown.size()) {
                return false;
            }
            for (int y = drawn.height() / 8; y < drawn.height(); y += drawn.height() / 4) {
                for (int x = drawn.width() / 8; x < drawn.width(); x += drawn.width() / 4) {
                    const QRgb a = drawn.pixel(x, y);
                    const QRgb b = shown.pixel(x, y);
                    if (qAbs(qRed(a) - qRed(b)) > 12 || qAbs(qGreen(a) - qGreen(b)) > 12
                        || qAbs(qBlue(a) - qBlue(b)) > 12) {
                        return false;
                    }
                }
            }
            return true;
        };
        QVERIFY2(peltra::test::dayWait(pageShows, kSettledMs), "the page is not drawn where it lies");
    }
    QVERIFY(runScript(rainView->page(),
        QStringLiteral("(function(){var last=setTimeout(function(){},0);for(var i=0;i<=last;++i)clearTimeout(i);"
                       "return true;})()"))
                .toBool());
    checkWhatTheUserSees({ rainView });
    if (onXDesktop()) {
        // However long the desktop takes to settle, the keys do not move to
        // the page, and what the anchor types lands in the chat input.
        const auto keysElsewhere
            = [chatInput] { return peltra::os::foregroundWindow().windowId != chatInput->window()->winId(); };
        QVERIFY2(peltra::test::dayWait([&] { return !keysElsewhere(); }, kSettledMs),
            qPrintable(QStringLiteral("the keys in %1").arg(peltra::os::foregroundWindow().title)));
        QVERIFY2(!peltra::test::dayWait(keysElsewhere, 3500),
            qPrintable(QStringLiteral("the keys in %1").arg(peltra::os::foregroundWindow().title)));
        chatInput->clear();
        QVERIFY(xdotool(
            { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("hello") }));
        QTRY_COMPARE_WITH_TIMEOUT(chatInput->toPlainText(), QStringLiteral("hello"), scaledMs(kSettledMs));
        chatInput->clear();
        QCOMPARE(QApplication::activeWindow(), chatInput->window());
    }
    QVERIFY(clickElement(rainView, QStringLiteral("#close")));
    QTRY_VERIFY_WITH_TIMEOUT(!rainPage || !rainPage->isVisible(), scaledMs(kSettledMs));
    QVERIFY(!rainPageUp(nullptr));
    if (onXDesktop()) {
        // The click on the page gave the live window the keys; with the page
        // gone the anchor types in the chat input again.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), chatInput->window(), scaledMs(kSettledMs));
        QVERIFY(xdotool(
            { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("again") }));
        QTRY_COMPARE_WITH_TIMEOUT(chatInput->toPlainText(), QStringLiteral("again"), scaledMs(kSettledMs));
        chatInput->clear();
    }

    // The next rain ends while its page is up, the anchor's missed: the page
    // goes and the rain's card comes over the live window.
    QVERIFY(playScenarioStep(
        QStringLiteral("liveroom-rain.json"), QStringLiteral("HongBaoRainResult.HongBaoRainStartBroadcast")));
    QTRY_VERIFY_WITH_TIMEOUT(rainPageUp(nullptr), scaledMs(kPageLoadMs));
    QVERIFY(playScenarioStep(
        QStringLiteral("liveroom-rain.json"), QStringLiteral("HongBaoRainResult.HongBaoRainAwardBroadcast")));
    QTRY_VERIFY_WITH_TIMEOUT(hub->textResult() && hub->textResult()->isVisible(), scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(!rainPageUp(nullptr), scaledMs(kShownMs));
    QCOMPARE(hub->textResult()->windowTitle(), QStringLiteral("活动详情"));
    checkInTheRoom({ hub->textResult() });
    hub->textResult()->close();

    QVERIFY(playScenarioStep(
        QStringLiteral("liveroom-rain.json"), QStringLiteral("RedPacketRainResult.RoomRedPacketRainResultNotice")));
    QTRY_VERIFY_WITH_TIMEOUT(panel->annualBoxAward() && panel->annualBoxAward()->isVisible(), scaledMs(kReplyMs));
    checkInTheRoom({ panel->annualBoxAward() });
    panel->annualBoxAward()->close();

    QVERIFY(playScenarioStep(
        QStringLiteral("liveroom-activity.json"), QStringLiteral("ActivityResult.ActivityEndResultList")));
    QTRY_VERIFY_WITH_TIMEOUT(hub->annualEvent() && hub->annualEvent()->isVisible(), scaledMs(kReplyMs));
    checkInTheRoom({ hub->annualEvent() });
    hub->annualEvent()->close();

    QVERIFY(playScenarioStep(
        QStringLiteral("liveroom-activity.json"), QStringLiteral("ActivityResult.LuckyBagDoubleTipsBroadcast")));
    QTRY_VERIFY_WITH_TIMEOUT(panel->luckyBagBox() && panel->luckyBagBox()->isVisible(), scaledMs(kReplyMs));
    checkInTheRoom({ panel->luckyBagBox() });

    QVERIFY(
        playScenarioStep(QStringLiteral("liveroom-dragon.json"), QStringLiteral("UserResult.StarLevelUpBroadcast")));
    QTRY_VERIFY_WITH_TIMEOUT(panel->starLevelUpWidget() && panel->starLevelUpWidget()->isVisible(), scaledMs(kReplyMs));
    checkInTheRoom({ panel->starLevelUpWidget() });
    panel->starLevelUpWidget()->close();

    QVERIFY(playScenarioStep(
        QStringLiteral("liveroom-activity.json"), QStringLiteral("BroadcastResult.CenturyWeddingBroadCast")));
    rWeddingStyleWidget* wedding = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (wedding = panel->findChild<rWeddingStyleWidget*>()) && wedding->isVisible(), scaledMs(kReplyMs));
    // The ceremony is two minutes away ("countDown" is in milliseconds).
    const QString countdown = named<QLabel>(wedding, "label_time")->text();
    static const QRegularExpression seconds(QStringLiteral("^倒数(\\d+)s$"));
    const QRegularExpressionMatch match = seconds.match(countdown);
    QVERIFY2(match.hasMatch() && match.captured(1).toInt() > 60, qPrintable(countdown));
    checkInTheRoom({ wedding });
    // Its end comes the same way.
    QVERIFY(playScenarioStep(
        QStringLiteral("liveroom-activity.json"), QStringLiteral("BroadcastResult.CenturyWeddingBroadCast"), 1));
    QTRY_VERIFY_WITH_TIMEOUT(!wedding->isVisible(), scaledMs(kReplyMs));

    // The rocket box: one click (a burst counts once) opens it for its prize.
    auto* rocket = panel->findChild<RocketBoxWidget*>();
    QVERIFY(rocket);
    QVERIFY(
        playScenarioStep(QStringLiteral("liveroom-horn.json"), QStringLiteral("ActivityResult.RoomACRocketBoxInfoVo")));
    QTRY_VERIFY_WITH_TIMEOUT(
        rocket->isVisible() && !rocket->isOpen() && !rocket->boxId().isEmpty(), scaledMs(kReplyMs));
    checkInTheRoom({ rocket });
    const int openings = m_server->requests(QStringLiteral("ActivityCmd.shareAnnualCeremonyRocketBox")).size();
    dismissRoomPopups();
    // (Two quick presses: a double click.)
    userDoubleClick(rocket);
    RocketBoxSuccessWidget* prize = rocket->successWidget();
    QTRY_VERIFY_WITH_TIMEOUT(prize->isVisible(), scaledMs(kReplyMs));
    QCOMPARE(m_server->requests(QStringLiteral("ActivityCmd.shareAnnualCeremonyRocketBox")).size(), openings + 1);
    QVERIFY(rocket->isOpen());
    QVERIFY(!rocket->failedWidget()->isVisible());
    checkInTheRoom({ prize });
    prize->close();
    dismissRoomPopups();
}

bool TestAnchorDay::playScenarioStep(const QString& scenario, const QString& broadcast, int occurrence)
{
    bool readable = false;
    const QByteArray bytes = m_server->world().readFile(QStringLiteral("scenarios/") + scenario, &readable);
    for (const QJsonValue& step : QJsonDocument::fromJson(bytes).array()) {
        if (step.toObject().value(QStringLiteral("broadcast")).toString() == broadcast && occurrence-- == 0) {
            return m_server->playStep(step.toObject());
        }
    }
    qWarning() << "no step" << broadcast << "in" << scenario << readable;
    return false;
}

void TestAnchorDay::prankMenuOnAir()
{
    // The anchor opens the prank editor from the gift bar, adds an item to the
    // menu, changes it and sends the menu into the room's chat.
    userClick(named<QPushButton>(livePanel(), "pushButton_prank"), Qt::LeftButton);
    rNewPrank* editor = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((editor = shownWindow<rNewPrank>()) != nullptr, scaledMs(kShownMs));
    const auto closeEditor = qScopeGuard([&editor] {
        if (editor->itemDialog()) {
            editor->itemDialog()->close();
        }
        editor->close();
    });
    rNewPrankModel* menu = RLiveMgr::getInstance()->getNewPrankModel();
    QTRY_VERIFY_WITH_TIMEOUT(menu->rowCount() > 0, scaledMs(kShownMs));
    checkWhatTheUserSees({ named<QPushButton>(editor, "pushButtonAdd"), named<QPushButton>(editor, "pushButtonSend") });

    const auto fillAndConfirm = [this, editor](const QString& content, const QString& count, bool pickGift) {
        rNewPrankItem* dialog = editor->itemDialog();
        QVERIFY(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), scaledMs(kShownMs));
        if (pickGift) {
            auto* gifts = named<QListWidget>(dialog, "listWidget");
            QTRY_VERIFY_WITH_TIMEOUT(gifts->count() > 0, scaledMs(kShownMs));
            gifts->setCurrentRow(0);
        }
        named<QComboBox>(dialog, "comboBoxContent")->setEditText(content);
        named<QComboBox>(dialog, "comboBoxNum")->setEditText(count);
        checkWhatTheUserSees({ named<QPushButton>(dialog, "pushButtonConfirm") });
        userClick(named<QPushButton>(dialog, "pushButtonConfirm"), Qt::LeftButton);
    };
    userClick(named<QPushButton>(editor, "pushButtonAdd"), Qt::LeftButton);
    fillAndConfirm(QStringLiteral("唱一首歌"), QStringLiteral("5"), true);
    const auto rowOf = [menu](const QString& content) {
        for (int row = 0; row < menu->rowCount(); ++row) {
            if (menu->getPrankItemAt(row).prankContent == content) {
                return row;
            }
        }
        return -1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(QStringLiteral("唱一首歌")) >= 0, scaledMs(kReplyMs));
    const int added = rowOf(QStringLiteral("唱一首歌"));

    auto* list = named<QListView>(editor, "listView");
    list->setCurrentIndex(menu->index(added, 0));
    userClick(named<QPushButton>(editor, "pushButtonModify"), Qt::LeftButton);
    fillAndConfirm(QStringLiteral("唱两首歌"), QStringLiteral("6"), false);
    const QString addedId = menu->getPrankItemAt(added).id;
    QTRY_VERIFY_WITH_TIMEOUT(
        menu->getPrankItem(addedId).prankContent == QStringLiteral("唱两首歌"), scaledMs(kReplyMs));

    userClick(named<QPushButton>(editor, "pushButtonSend"), Qt::LeftButton);
    // The menu shows in the room's gift and notice chat.
    auto* notices = named<rWebLobby>(livePanel(), "web_public");
    QVERIFY(notices);
    const auto noticesText = [notices] {
        return runScript(notices->page(), QStringLiteral("document.body ? document.body.innerText : ''")).toString();
    };
    QVERIFY2(
        peltra::test::dayWait([&] { return noticesText().contains(QStringLiteral("夏天的风 的整蛊菜单")); }, kReplyMs),
        qPrintable(noticesText().right(300)));

    // A viewer announces the own menu in the room: it shows among the notices
    // as the viewer's menu, never as the protocol's text in the chat.
    const QString viewersMenu = QStringLiteral("[/////整蛊菜单/////]===10003");
    QVERIFY(viewerSends(viewersMenu));
    QVERIFY2(peltra::test::dayWait(
                 [&] { return noticesText().contains(QStringLiteral("路过的鲸鱼 的整蛊菜单")); }, kReplyMs),
        qPrintable(noticesText().right(300)));
    // (A chat line after it: once it shows, the menu would have shown before.)
    const QString after = QStringLiteral("整蛊菜单看到了");
    viewerSays(after);
    VERIFY_CHAT_PAGE(peltra::test::dayWait([&] { return chatPageShows(after); }, kRoomMs));
    QVERIFY2(!chatPageText().contains(QStringLiteral("[/////")), qPrintable(chatPageText().right(300)));
}

bool TestAnchorDay::answeredSince(int mark, int state) const
{
    for (int i = mark; i < m_replies.size(); ++i) {
        if (m_replies.at(i).second == state) {
            return true;
        }
    }
    return false;
}
