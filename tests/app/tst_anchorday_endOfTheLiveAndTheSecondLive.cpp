// The anchor's day: the scenario endOfTheLiveAndTheSecondLive and its own steps.
#include "AnchorDay.h"

void TestAnchorDay::endOfTheLiveAndTheSecondLive()
{
    // The live ends with a vote still running and its summary; the second
    // live from the summary shows nothing of the first.
    DAY_STEP(openLiveSettings);
    DAY_STEP(onAir);
    DAY_STEP(endOfTheLive);
    DAY_STEP(secondLive);
}

QMetaObject::Connection TestAnchorDay::hearRoomVotes(QList<QJsonObject>& heard)
{
    return connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, this, [&heard](int, RProtoMsgPtr message) {
        if (message && message->getProtoName() == QLatin1String("RoomResult.RoomVoteBroadcast")) {
            heard << message->toJsonObject();
        }
    });
}

void TestAnchorDay::endOfTheLive()
{
    // The room's vote still runs when the anchor ends the live.
    QList<QJsonObject> heard;
    const QMetaObject::Connection listening = hearRoomVotes(heard);
    const auto stopListening = qScopeGuard([listening] { disconnect(listening); });
    QJsonArray options;
    for (int i = 0; i < kFirstLiveVoteOptions.size(); ++i) {
        options << QJsonObject { { "option",
            QJsonObject { { "optionId", QStringLiteral("%1-%2").arg(kFirstLiveVote).arg(i + 1) },
                { "content", kFirstLiveVoteOptions.at(i) } } } };
    }
    const QJsonObject vote { { "config",
                                 QJsonObject { { "voteId", kFirstLiveVote }, { "roomId", kRoomId },
                                     { "subjectType", 1 }, { "title", "散场前投一票" }, { "votingType", 1 },
                                     { "mulipleLimit", 1 }, { "autoOverDuration", 600 } } },
        { "options", options } };
    QVERIFY(m_server->playStep(QJsonObject { { "vote", QJsonObject { { "start", vote } } } }));
    QTRY_VERIFY_WITH_TIMEOUT(
        !heard.isEmpty() && heard.last().value("voteId").toString() == kFirstLiveVote, scaledMs(kReplyMs));

    endLive();

    // A while later nothing of the live has come back, and no clock of it
    // has asked the server about the room's vote or fight.
    RLivePanel* panel = livePanel();
    const QList<QWidget*> expected { home(), panel };
    const QStringList ofTheRoom { QStringLiteral("RoomCmd.getRoomVoteSubjectInfo"),
        QStringLiteral("RoomCmd.getRoomVoteSubjectInfosHistory"), QStringLiteral("LiveRoomCmd.getLiveRoomFightData") };
    const auto asked = [this, &ofTheRoom] {
        int count = 0;
        for (const QString& command : ofTheRoom) {
            count += m_server->requests(command).size();
        }
        return count;
    };
    const int askedAtTheEnd = asked();
    const auto cameBack = [&] {
        return !otherShownWindows(expected).isEmpty() || !leftoversOfTheLive().isEmpty() || asked() > askedAtTheEnd
            || panel->findChild<RLiveNotifyBar*>()->isVisible();
    };
    // (The vote panel asks every 5 s while it runs.)
    QVERIFY2(!peltra::test::dayWait(cameBack, 6000),
        qPrintable(QStringLiteral("after the live: windows %1; in the live window %2; %3 requests about the room; "
                                  "the preview's note %4")
                       .arg(otherShownWindows(expected).join(QStringLiteral(", ")),
                           leftoversOfTheLive().join(QStringLiteral(", ")))
                       .arg(asked() - askedAtTheEnd)
                       .arg(panel->findChild<RLiveNotifyBar*>()->isVisible() ? "shown" : "hidden")));
    checkWhatTheUserSees({ panel->findChild<ROverLiveTotalInfo*>() });
}

void TestAnchorDay::secondLive()
{
    // The anchor turns back to the live window: its preview shows nothing of
    // the lives before.
    QWidget* options = nullptr;
    restartFromTheSummary(options);
    QVERIFY(options);
    QVERIFY2(leftoversOfTheLive().isEmpty(), qPrintable(leftoversOfTheLive().join(QStringLiteral(", "))));
    // The preview says it is one.
    QVERIFY(livePanel()->findChild<RLiveNotifyBar*>()->isVisible());
    checkWhatTheUserSees({ named<QPushButton>(options, "pushButton_openLive") });
    // The live window was hidden and shown again between the lives (the
    // channel room's live): it came back where the anchor had it.
    if (!m_livePlace.isNull()) {
        QCOMPARE(livePanel()->pos(), m_livePlace);
    }
    QList<QJsonObject> heard;
    const QMetaObject::Connection listening = hearRoomVotes(heard);
    const auto stopListening = qScopeGuard([listening] { disconnect(listening); });
    m_server->setLiveScenario(m_secondLiveEvents.fileName());
    goOnAir();
    // On air the preview's note is gone.
    QVERIFY(!livePanel()->findChild<RLiveNotifyBar*>()->isVisible());
    // The room lives again: a viewer speaks.
    viewerSays(kViewerLine);
    VERIFY_CHAT_PAGE(peltra::test::dayWait([this] { return chatPageShows(kViewerLine); }, kRoomMs));
    // A vote starts in this live (the test starts it, as in the first live);
    // the first live's vote, which that live ended, is never heard of again,
    // nor shown as a result.
    QTemporaryFile vote(QDir::tempPath() + QStringLiteral("/liveroom-vote-XXXXXX.json"));
    QVERIFY(peltra::test::writeFastSteps(peltra::test::roomVoteSteps(kRoomId), kLiveEventsPace, vote, true));
    QVERIFY(m_server->playScenario(vote.fileName()));
    const auto startedHere = [&heard] {
        return std::any_of(
            heard.cbegin(), heard.cend(), [](const QJsonObject& vote) { return vote.value("type").toInt() == 1; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(startedHere(), scaledMs(kRoomMs));
    for (const QJsonObject& vote : qAsConst(heard)) {
        QVERIFY2(vote.value("voteId").toString() != kFirstLiveVote,
            qPrintable(QJsonDocument(vote).toJson(QJsonDocument::Compact)));
    }
    // Its time is short: it ends and its result comes among the room's
    // results before the anchor goes on (it would come up under the anchor's
    // next click), with none of the first live's options.
    const auto resultCame = [this] {
        rVoteResult* result = livePanel()->voteResult();
        return result && peltra::resultsOf(livePanel()).contains(result);
    };
    QVERIFY2(peltra::test::dayWait(resultCame, kRoomMs), "the vote of this live brought no result");
    for (rVoteResultItem* row : livePanel()->voteResult()->items()) {
        QVERIFY2(!kFirstLiveVoteOptions.contains(row->nameText()), qPrintable(row->nameText()));
    }
    subscriptionRefusedOnAir();
    endLive();
}

void TestAnchorDay::subscriptionRefusedOnAir()
{
    // On air, "进入直播间" of a subscription notice is refused: the live goes
    // on in the own room, nothing is left or entered.
    RLiveMgr* mgr = RLiveMgr::getInstance();
    const QString ownRoom = mgr->m_roomId;
    QVERIFY(mgr->m_bLiving && !mgr->m_isInRoom);
    const int leaves = m_server->requests(QStringLiteral("RoomCmd.leave")).size();
    const int roomBases = m_server->requests(QStringLiteral("RoomCmd.getRoomBase")).size();
    SubscriptionLink found;
    findSubscriptionLink(found);
    if (QTest::currentTestFailed()) {
        return;
    }
    const auto closeWindow = qScopeGuard([guard = QPointer<RMessageWarnWidget>(found.window)] {
        if (guard) {
            guard->close();
        }
    });
    // The refusal is a modal box: a timer answers it from within its loop.
    const QString refusal = QStringLiteral("正在开播，无法进入其他房间");
    bool refused = false;
    QTimer answer;
    answer.setInterval(50);
    connect(&answer, &QTimer::timeout, this, [&] {
        QWidget* box = shownBoxWith(refusal);
        if (!box || refused) {
            return;
        }
        refused = true;
        QTimer::singleShot(0, box, [box] {
            if (QAbstractButton* ok = okButtonOf(box)) {
                ok->click();
            } else {
                box->close();
            }
        });
    });
    answer.start();
    userClick(found.browser->viewport(), Qt::LeftButton, {}, found.at);
    QTRY_VERIFY_WITH_TIMEOUT(refused && !shownBoxWith(refusal), scaledMs(kReplyMs));
    answer.stop();
    QVERIFY(mgr->m_bLiving && !mgr->m_isInRoom);
    QCOMPARE(mgr->m_roomId, ownRoom);
    QVERIFY(!mgr->m_panelEntering && !mgr->m_pendingEntry.pending);
    QCOMPARE(m_server->requests(QStringLiteral("RoomCmd.leave")).size(), leaves);
    QCOMPARE(m_server->requests(QStringLiteral("RoomCmd.getRoomBase")).size(), roomBases);
    // Back to the live window, which the refusal brought to the front.
    found.window->close();
    livePanel()->raise();
    livePanel()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(livePanel()->isActiveWindow(), scaledMs(kShownMs));
}
