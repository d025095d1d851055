// The vote panel: opening it on a tab, what the current-vote tab shows for the
// world's running vote and for a room without one, the rate window of its vote
// requests, the record tab's history pages, the running-vote page's
// countdown and title, where the result popup opens, and the live room's
// scenario vote as the room hears it and the vote query answers it.
#include "live/manager/RLiveMgr.h"
#include "records/VoteRecordDataModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RWsComm.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "room/vote/rPostPoll.h"
#include "room/vote/rVoteConfig.h"
#include "room/vote/rVoteRecord.h"
#include "room/vote/rVoteResult.h"
#include "room/vote/rVoteSelectConfirm.h"
#include "room/vote/rVotedUserList.h"
#include "room/vote/rVoting.h"
#include "room/vote/rVotingItem.h"
#include "room/vote/voteMenu.h"
#include "support/EventRounds.h"
#include "support/FastScenario.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/Placement.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "widgets/rSignalsMgr.h"
#include "widgets/voteKindName.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::LogCapture;

namespace {

// The fixture counts requests by these names. A case takes the count before it acts and compares
// it afterwards, so the requests of earlier cases on the same server do not disturb it.
const QString kVoteInfo = QStringLiteral("RoomCmd.getRoomVoteSubjectInfo");
const QString kHistory = QStringLiteral("RoomCmd.getRoomVoteSubjectInfosHistory");
const QString kHide = QStringLiteral("RoomCmd.hiddenVoteOption");
const QString kVoteRoom = QStringLiteral("LP10002"); // the world's room with a running vote (another anchor's)
// The signed-in anchor's own room: the world's ended votes "v2" and "v1", after those the lives of this run ended.
const QString kRecordRoom = QStringLiteral("LP10001");

// Gives null when no descendant of the panel has both this object name and this type. text() and
// shown() handle that; the other callers use the result directly, so the object names in the
// panel's forms are part of what these cases depend on.
template <typename T> T* child(const char* name)
{
    return voteMenu::getInstance()->findChild<T*>(QLatin1String(name));
}

// Tries a label first, then a button. With neither present it gives an empty string, which fails a
// comparison against real text instead of crashing.
QString text(const char* name)
{
    if (auto* label = child<QLabel>(name)) {
        return label->text();
    }
    auto* button = child<QAbstractButton>(name);
    return button ? button->text() : QString();
}

// Visibility is asked relative to the panel, so the answer tells whether the widget would show
// with the panel open, even while the panel itself is closed. A name that is not found counts as
// not shown.
bool shown(const char* name)
{
    QWidget* w = child<QWidget>(name);
    return w && w->isVisibleTo(voteMenu::getInstance());
}

// The centre of the screen rectangle the client keeps (the primary screen).
QPoint screenCentre()
{
    // QRect::center() rounds to whole pixels because the right edge is left + width - 1: a screen
    // 1920 wide starting at 0 gives x = 959. The panel's geometry().center() rounds the same way,
    // so the two can be compared exactly.
    const PCInfo& pc = RGlobalConfig::getInstance()->getPCInfo();
    return QRect(pc.x, pc.y, pc.width, pc.height).center();
}

// The smallest single-choice theme vote a view accepts, with no options, tickets or automatic end.
// Cases add only what they look at, and some overwrite typeName alone to switch the kind shown.
stVotingInfo themeVote(const QString& title)
{
    stVotingInfo info;
    info.hasVote = true;
    info.voteId = QStringLiteral("t1");
    info.subjectType = 1;
    info.votingType = 1;
    info.typeName = QStringLiteral("主题单选");
    info.title = title;
    return info;
}

// A running diamond vote for anchors, one option per anchor id, with free
// tickets left.
stVotingInfo anchorVote(const QStringList& anchorIds)
{
    // Ranks follow the order of the list, starting at 1, and each option's text equals its id, so
    // a case can recognise a row by the anchor id it passed in. With five free tickets left, a
    // click on a row asks for a free vote and not for a gift.
    stVotingInfo info;
    info.hasVote = true;
    info.voteId = QStringLiteral("a1");
    info.subjectType = 2;
    info.typeName = QStringLiteral("主播钻石");
    info.lessFreeTicket = 5;
    info.totalTicket = 100;
    int rank = 0;
    for (const QString& id : anchorIds) {
        stVoteOption option;
        option.optionId = id;
        option.content = id;
        option.optionTicket = 100;
        option.rank = ++rank;
        info.options << option;
    }
    return info;
}

} // namespace

// The cases share one panel, one RLiveMgr and one server. init() puts the panel, the room id and
// the log back, but votes ended on the server stay in its history, so cases that read the history
// allow for records left by earlier ones. Qt Test runs the slots in the order they are declared,
// and a slot ending in _data feeds the slot of the same name.
class TestVoteMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_log.start();
        QVERIFY(m_server.start());
        // A short window keeps the cases that wait for a deferred request quick. They wait for
        // multiples of this value, so they follow if it changes.
        voteMenu::s_requestWindowMs = 300;
    }

    void cleanupTestCase()
    {
        // The panel outlives this object because it is a singleton, so it is closed while the
        // server is still there to answer.
        voteMenu::getInstance()->close();
        m_server.stop();
    }

    void init()
    {
        // Nothing of the last case is still on its way.
        QTRY_VERIFY(!voteMenu::getInstance()->isRequestingVoteInfo());
        voteMenu::getInstance()->close();
        // Ends the rate window the last case may have opened. Otherwise the first request of the
        // next case could be deferred and its request counts would be off.
        voteMenu::getInstance()->resetVoteState();
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kVoteRoom);
        // Cleared last, so a case that searches the log finds only lines written from here on and
        // not those of the case before.
        m_log.clear();
    }

    // Opening the current-vote tab centres the panel, asks for the room's
    // vote and shows it: title, kind, rows, participants.
    void currentVoteTabShowsTheRunningVote()
    {
        voteMenu* panel = voteMenu::getInstance();
        // Taken before the panel opens, because opening it is what sends the request being
        // counted.
        const int before = m_server.requests(kVoteInfo).size();
        panel->openVoteMenu(VoteTab_Voting, false);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->size(), QSize(377, 600));
        QCOMPARE(panel->geometry().center(), screenCentre());
        // The rows appear only once the reply is in, so this wait comes first. The count after it
        // then shows that one request was enough.
        QTRY_VERIFY(shown("scrollArea_voting"));
        QCOMPARE(m_server.requests(kVoteInfo).size(), before + 1);
        QCOMPARE(m_server.lastRequest(kVoteInfo).message->toJsonObject().value("roomId").toString(), kVoteRoom);
        QVERIFY(!shown("widget_noStyle_voting"));
        // The centre area is 328 wide with running rows, and 321 for the empty view and the record
        // tab, as the cases further down check.
        QCOMPARE(child<QWidget>("widget_center")->width(), 328);
        QCOMPARE(child<QStackedWidget>("stackedWidget_center")->currentWidget()->objectName(),
            QStringLiteral("page_voting"));
        QCOMPARE(text("label_item"), QStringLiteral("今晚唱哪首歌"));
        QCOMPARE(text("label_type"), QStringLiteral("单选"));
        QCOMPARE(text("pushButton_person"), QStringLiteral("15人已参与"));
        const QVector<rVotingItem*>& rows = panel->votingWidget()->votingItems();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0)->optionId(), QStringLiteral("o1"));
        // Shares are in thousandths and cut off, not rounded: 12 of 19 tickets gives 631 and 7 of
        // 19 gives 368, which together make 999. The 15 in the button's text counts people and the
        // 19 counts tickets, so the two need not match.
        QCOMPARE(rows.at(0)->shareMille(), 12 * 1000 / 19);
        QCOMPARE(rows.at(1)->shareMille(), 7 * 1000 / 19);
        QVERIFY(panel->votingWidget()->hasVoting());
        QCOMPARE(panel->votingWidget()->getVoteId(), QStringLiteral("v3"));
        // The rows are laid out and shown, the kind and the countdown not cut.
        QTRY_VERIFY(rows.at(0)->isVisible() && rows.at(1)->isVisible());
        QTRY_VERIFY(rows.at(1)->geometry().bottom() < panel->votingWidget()->height());
        // Leaves a picture for a look by eye. Nothing compares its content, but the case fails if
        // the file cannot be written.
        QVERIFY(panel->grab().save(QStringLiteral("/tmp/peltra-votemenu-voting.png")));

        // The same vote again refreshes the rows in place.
        rVotingItem* first = rows.at(0);
        // Without this reset the call below could still fall inside the window opened by
        // openVoteMenu() and be deferred.
        panel->resetVoteState();
        panel->requestVoteInfo();
        QTRY_COMPARE(m_server.requests(kVoteInfo).size(), before + 2);
        // The request is counted when it reaches the server, which is before its reply is shown.
        // The sync lets the reply come in, so the rows are looked at after the refresh.
        QVERIFY(peltra::test::syncWithServer());
        // The same pointer means the row widget was refilled and not replaced. value(0) gives null
        // on an empty list, so a lost row fails the comparison instead of asserting inside
        // QVector.
        QCOMPARE(panel->votingWidget()->votingItems().value(0), first);
    }

    // The live room's scenario vote: the room hears it start (by its
    // anchor), the panel then shows it, the tickets the room hears are the
    // ones the vote query counts, and once the room hears it end the query
    // has no vote and the history starts with it.
    void liveRoomScenarioVoteAgrees()
    {
        // The room id is built from the signed-in user, which makes this the viewer's own live
        // room and not the world's room that init() sets.
        const QString room = QStringLiteral("LP") + LocalServerFixture::kSignedInUser;
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), room);
        QList<QJsonObject> heard;
        // The connection lives as long as this object. It is declared after the list the lambda
        // writes to, so it is destroyed first and no late broadcast can reach a list that is
        // already gone.
        QObject context;
        connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&heard](int, RProtoMsgPtr message) {
            if (message && message->getProtoName().contains(QLatin1String("Vote")))
                heard << message->toJsonObject();
        });
        QTemporaryFile fast(QDir::tempPath() + QStringLiteral("/liveroom-vote-XXXXXX.json"));
        // The scenario is handed over by file name, and QTemporaryFile deletes its file when it
        // goes out of scope, so the object has to live until the scenario has been loaded.
        QVERIFY(peltra::test::writeFastSteps(peltra::test::roomVoteSteps(room), 50, fast, true));
        QVERIFY(m_server.server()->playScenario(fast.fileName()));
        QTRY_VERIFY(!heard.isEmpty());
        QCOMPARE(heard.first().value("voteId").toString(), QStringLiteral("V9001"));
        QCOMPARE(heard.first().value("roomId").toString(), room);
        // The host did not publish the scenario's vote: it is heard in nobody's name.
        QCOMPARE(heard.first().value("userId").toString(), QString());
        QCOMPARE(heard.first().value("type").toInt(), 1);

        voteMenu* panel = voteMenu::getInstance();
        panel->openVoteMenu(VoteTab_Voting, false);
        QTRY_VERIFY(shown("scrollArea_voting"));
        QCOMPARE(text("label_item"), heard.first().value("title").toString());
        QCOMPARE(panel->votingWidget()->getVoteId(), QStringLiteral("V9001"));
        QCOMPARE(panel->votingWidget()->votingItems().size(), 3);

        // One start and two ticket messages. The start is skipped by mid(1) below, so only real
        // tickets are added up.
        QTRY_COMPARE(heard.size(), 3);
        qint64 tickets = 0;
        for (const QJsonObject& ticket : heard.mid(1)) {
            QCOMPARE(ticket.value("voteId").toString(), QStringLiteral("V9001"));
            tickets += qint64(ticket.value("ticketNum").toDouble());
        }
        // The panel still shows the count from when it was opened. The reset makes the next call
        // go out at once, and its reply brings the totals the room has heard by now.
        panel->resetVoteState();
        panel->requestVoteInfo();
        QTRY_COMPARE(text("pushButton_person"), QStringLiteral("2人已参与"));
        // Two sources must agree here: the sum of the broadcast ticket numbers and the total the
        // vote query returned.
        QCOMPARE(RLiveMgr::getInstance()->m_votingInfo.totalTicket, tickets);
        const QVector<rVotingItem*>& rows = panel->votingWidget()->votingItems();
        QCOMPARE(rows.at(0)->optionId(), QStringLiteral("V9001-2")); // the most tickets first
        // The leading option holds 10 tickets, and its share is again in thousandths of all
        // tickets and cut off.
        QCOMPARE(rows.at(0)->shareMille(), int(10 * 1000 / tickets));

        // The fourth message is the end, and its type is 2; the start had type 1. The wait is
        // longer than the default because the scenario still has to play through to its end.
        QTRY_VERIFY_WITH_TIMEOUT(heard.size() == 4, 5000);
        QCOMPARE(heard.last().value("type").toInt(), 2);
        voteMenu::getInstance()->close();
        QVERIFY(peltra::test::settle(RLiveMgr::getInstance()->getRoomVoteSubjectInfo(room)).fulfilled);
        QVERIFY(!RLiveMgr::getInstance()->m_votingInfo.hasVote);
        // Asks for one record with no record to continue from, so the newest ended vote comes
        // back, and the model's last record is expected to be that one.
        QVERIFY(peltra::test::settle(RLiveMgr::getInstance()->getRoomVoteSubjectInfosHistory(room, true, QString(), 1))
                    .fulfilled);
        const VoteRecordDataModel* history = RLiveMgr::getInstance()->getVoteRecordModel();
        QVERIFY(history->rowCount() >= 1);
        QCOMPARE(history->lastRecordId(), QStringLiteral("V9001"));
    }

    // A vote runs in a live: when the anchor leaves the own live room the
    // room's running vote ends with it, without a word to the room, and the
    // next live finds none (nor hears an old one end when it starts one).
    void liveEndEndsTheRoomsVote()
    {
        // Uses the same own room as the scenario case, since the vote is tied to the anchor's live
        // and leaving somebody else's room would not end it.
        const QString room = QStringLiteral("LP") + LocalServerFixture::kSignedInUser;
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), room);
        QList<QJsonObject> heard;
        QObject context;
        connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&heard](int, RProtoMsgPtr message) {
            // Listens to the room's vote broadcast only, so the size of the list is the number of
            // starts and ends the room was told about.
            if (message && message->getProtoName() == QLatin1String("RoomResult.RoomVoteBroadcast"))
                heard << message->toJsonObject();
        });
        // Kept in a variable because the second half of the case sends the same vote again under
        // another id.
        const QJsonObject start {
            { "config",
                QJsonObject { { "voteId", "V7001" }, { "roomId", room }, { "subjectType", 1 },
                    { "title", "散场前最后一首" }, { "votingType", 1 }, { "mulipleLimit", 1 },
                    { "autoOverDuration", 600 } } },
            { "options",
                QJsonArray {
                    QJsonObject { { "option", QJsonObject { { "optionId", "V7001-1" }, { "content", "晴天" } } } },
                    QJsonObject { { "option", QJsonObject { { "optionId", "V7001-2" }, { "content", "稻香" } } } } } }
        };
        QVERIFY(m_server.server()->playStep(QJsonObject { { "vote", QJsonObject { { "start", start } } } }));
        QTRY_COMPARE(heard.size(), 1);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        QVERIFY(peltra::test::settle(mgr->getRoomVoteSubjectInfo(room)).fulfilled);
        // Makes sure the vote really runs before the anchor leaves. Without it the check after the
        // leave would also pass if the vote had never started.
        QVERIFY(mgr->m_votingInfo.hasVote);

        QVERIFY(peltra::test::settle(mgr->sendRoomLeave(room)).fulfilled);
        QVERIFY(peltra::test::settle(mgr->getRoomVoteSubjectInfo(room)).fulfilled);
        QVERIFY(!mgr->m_votingInfo.hasVote);
        QVERIFY(peltra::test::settle(mgr->getRoomVoteSubjectInfosHistory(room, true, QString(), 1)).fulfilled);
        QCOMPARE(mgr->getVoteRecordModel()->lastRecordId(), QStringLiteral("V7001"));
        // An end message that should not exist cannot be waited for. The sync gives whatever the
        // server has sent the time to arrive, and only then is the count of 1 worth something.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(heard.size(), 1);

        // The next live's vote starts alone: no end of the old one comes first.
        QJsonObject next = start;
        // toObject() returns a copy, so the changed config has to be put back into next. Changing
        // config alone would start V7001 a second time.
        QJsonObject config = next.value("config").toObject();
        config.insert("voteId", "V7002");
        next.insert("config", config);
        QVERIFY(m_server.server()->playStep(QJsonObject { { "vote", QJsonObject { { "start", next } } } }));
        // Exactly two messages in all: the start of V7001 and the start of V7002. An end sent late
        // for the old vote would make the count three or put another message last.
        QTRY_COMPARE(heard.size(), 2);
        QCOMPARE(heard.last().value("type").toInt(), 1);
        QCOMPARE(heard.last().value("voteId").toString(), QStringLiteral("V7002"));
        // Ends V7002 too, so that later cases in the same room do not find a vote running.
        QVERIFY(peltra::test::settle(mgr->sendRoomLeave(room)).fulfilled);
    }

    void roomWithoutVoteShowsTheEmptyView()
    {
        // A room id without a vote in the test world. The request goes out as usual; the empty
        // view comes from the reply.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("29999"));
        voteMenu* panel = voteMenu::getInstance();
        const int before = m_server.requests(kVoteInfo).size();
        panel->openVoteMenu(VoteTab_Voting, false);
        QTRY_COMPARE(m_server.requests(kVoteInfo).size(), before + 1);
        // The request is counted before its answer is shown, so the change of view needs its own
        // wait.
        QTRY_VERIFY(shown("widget_noStyle_voting"));
        QVERIFY(!shown("scrollArea_voting"));
        QCOMPARE(text("label_txts"), QStringLiteral("暂无进行中的投票"));
        QCOMPARE(child<QWidget>("widget_center")->width(), 321);
        QVERIFY(!panel->votingWidget()->hasVoting());
        QVERIFY(panel->grab().save(QStringLiteral("/tmp/peltra-votemenu-empty.png")));
    }

    void noRoomSendsNothing()
    {
        // Replaces the room init() has set with none at all, the state of a viewer who has not
        // entered a room.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
        const int before = m_server.requests(kVoteInfo).size();
        voteMenu::getInstance()->openVoteMenu(VoteTab_Voting, false);
        // The log line proves that the panel did reach the check for a room. The unchanged request
        // count alone would also hold if opening the panel had asked for nothing.
        QTRY_VERIFY(!m_log.lines().filter(QStringLiteral("不在房间，不能获取投票信息")).isEmpty());
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kVoteInfo).size(), before);
    }

    // Calls inside the window collapse into one deferred request; none follows it.
    void rateWindowDefersOneRequest()
    {
        voteMenu* panel = voteMenu::getInstance();
        const int before = m_server.requests(kVoteInfo).size();
        // The first call goes out at once and opens the window. The second and third fall inside
        // it and share one request sent when it ends, so three calls make two requests.
        panel->requestVoteInfo();
        panel->requestVoteInfo();
        panel->requestVoteInfo();
        QTRY_COMPARE(m_server.requests(kVoteInfo).size(), before + 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_server.requests(kVoteInfo).size(), before + 2, 3000);
        // Waits two more windows, 600 ms, so a third request would have had the time to go out
        // before the count is checked again.
        QVERIFY(peltra::test::passTimers(voteMenu::s_requestWindowMs * 2));
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kVoteInfo).size(), before + 2);

        // After a reset the next call is never deferred.
        panel->resetVoteState();
        panel->requestVoteInfo();
        QTRY_COMPARE(m_server.requests(kVoteInfo).size(), before + 3);
    }

    // A call while the previous reply is outstanding uses up the window and
    // is dropped, without a deferred request after it.
    void requestInFlightIsDropped()
    {
        // The delay is longer than the two windows, 600 ms, that the case lets pass below. The
        // first reply is then still outstanding while the test looks for a second request.
        m_server.setReplyDelay(kVoteInfo, 800);
        voteMenu* panel = voteMenu::getInstance();
        const int before = m_server.requests(kVoteInfo).size();
        panel->requestVoteInfo();
        QVERIFY(m_server.waitForRequest(kVoteInfo, before + 1));
        // Takes the rate window out of the way, so what holds back the next call is the
        // outstanding reply and not the window.
        panel->resetVoteState();
        panel->requestVoteInfo();
        QVERIFY(!m_log.lines().filter(QStringLiteral("获取投票信息太频繁")).isEmpty());
        QVERIFY(peltra::test::passTimers(voteMenu::s_requestWindowMs * 2));
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kVoteInfo).size(), before + 1);
        // Affects the replies from here on. The setting lives in the shared server, so leaving it
        // would slow down later cases.
        m_server.setReplyDelay(kVoteInfo, 0);
        // Once the reply is in, the next call goes out.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // QTRY evaluates the lambda again on every round, so it keeps resetting and asking
                // until one call is let through. While the first reply is outstanding each try is
                // dropped and the count stays at before + 1.
                panel->resetVoteState();
                panel->requestVoteInfo();
                return m_server.requests(kVoteInfo).size() > before + 1;
            }(),
            5000);
    }

    void onlyShowedLeavesAHiddenPanelAlone_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("voting") << int(VoteTab_Voting);
        QTest::newRow("record") << int(VoteTab_Record);
        QTest::newRow("default") << int(VoteTab_Default);
    }

    void onlyShowedLeavesAHiddenPanelAlone()
    {
        QFETCH(int, tab);
        const int infos = m_server.requests(kVoteInfo).size();
        const int pages = m_server.requests(kHistory).size();
        // The second argument asks for an update only if the panel is already showing. After
        // init() it is closed, so each of the three tabs must neither open it nor send a request.
        voteMenu::getInstance()->openVoteMenu(E_VoteTabType(tab), true);
        // Runs what the call may have queued before the sync. Otherwise a request still waiting in
        // the event queue would be missed by the counts.
        QVERIFY(peltra::test::runPosted());
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(!voteMenu::getInstance()->isVisible());
        QCOMPARE(m_server.requests(kVoteInfo).size(), infos);
        QCOMPARE(m_server.requests(kHistory).size(), pages);
    }

    // The default tab of an open panel only brings it back to the centre.
    void defaultTabOnAVisiblePanelOnlyRecentres()
    {
        voteMenu* panel = voteMenu::getInstance();
        panel->openVoteMenu(VoteTab_Voting, false);
        QTRY_VERIFY(shown("scrollArea_voting"));
        // Moves the panel off centre first, so the comparison with the screen centre can only pass
        // if the call moved it back.
        panel->move(5, 5);
        const int before = m_server.requests(kVoteInfo).size();
        // With the window reset, a request made by the default tab would go out at once and be
        // counted. A window still open could have held it back and hidden it.
        panel->resetVoteState();
        panel->openVoteMenu();
        QCOMPARE(panel->geometry().center(), screenCentre());
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kVoteInfo).size(), before);
        QVERIFY(shown("scrollArea_voting"));
    }

    // The ids in the order the panel holds its record rows. Cases compare parts of this list, so
    // its order matters.
    static QStringList recordIds()
    {
        QStringList ids;
        for (const rVoteRecord* record : voteMenu::getInstance()->recordWidgets()) {
            ids << record->voteId();
        }
        return ids;
    }

    // Gives null when the panel has no row for this vote. Cases use that to wait until a record
    // has come back after a reload.
    static QCheckBox* hideSwitchOf(const QString& voteId)
    {
        for (rVoteRecord* record : voteMenu::getInstance()->recordWidgets()) {
            if (record->voteId() == voteId) {
                return record->findChild<QCheckBox*>(QStringLiteral("checkBox_hide"));
            }
        }
        return nullptr;
    }

    void recordTabListsTheHistory()
    {
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRecordRoom);
        voteMenu* panel = voteMenu::getInstance();
        const int before = m_server.requests(kHistory).size();
        panel->openVoteMenu(VoteTab_Record, false);
        QTRY_COMPARE(child<QStackedWidget>("stackedWidget_center")->currentWidget()->objectName(),
            QStringLiteral("page_record"));
        QCOMPARE(m_server.requests(kHistory).size(), before + 1);
        const QJsonObject asked = m_server.lastRequest(kHistory).message->toJsonObject();
        QCOMPARE(asked.value("roomId").toString(), kRecordRoom);
        // An empty lastId asks for the first page, and a page holds five records.
        QCOMPARE(asked.value("lastId").toString(), QString());
        QCOMPARE(asked.value("num").toInt(), 5);
        QCOMPARE(asked.value("showHidden").toBool(), true); // the anchor outside any room
        QTRY_VERIFY(recordIds().size() >= 2);
        // Only the end of the list is fixed. When the whole class runs, V9001, V7001 and V7002
        // have ended in this room by now, and with v2 and v1 they make five, the size of the page
        // asked for. Another vote ended here by an earlier case could move v1 off that page.
        QCOMPARE(recordIds().mid(recordIds().size() - 2), (QStringList { "v2", "v1" }));
        QVERIFY(shown("scrollArea_record"));
        QVERIFY(!shown("widget_noStyle_record"));
        QCOMPARE(child<QWidget>("widget_center")->width(), 321);
        // The chosen tab is taller and starts higher, while both keep the same lower edge: 80 + 44
        // and 86 + 38 are both 124. Going back to the current vote swaps the two sizes.
        QCOMPARE(child<QRadioButton>("radioButton_record")->geometry(), QRect(196, 80, 122, 44));
        QCOMPARE(child<QRadioButton>("radioButton_voting")->geometry(), QRect(59, 86, 122, 38));
        QVERIFY(shown("label_record"));
        QVERIFY(!shown("label_voting"));
        // The tab comes back once the request is settled, just after the list.
        QTRY_VERIFY(child<QRadioButton>("radioButton_record")->isEnabled());

        // Back on the current vote, the tab look follows.
        child<QRadioButton>("radioButton_voting")->click();
        QCOMPARE(child<QStackedWidget>("stackedWidget_center")->currentWidget()->objectName(),
            QStringLiteral("page_voting"));
        QCOMPARE(child<QRadioButton>("radioButton_voting")->geometry(), QRect(59, 80, 122, 44));
        QVERIFY(shown("label_voting"));
    }

    // The anchor outside any room sees each record's hide switch in its
    // state; a click hides the record on the server, which then leaves it
    // out of the history of those who may not see hidden records.
    void hideSwitchHidesTheRecord()
    {
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRecordRoom);
        voteMenu* panel = voteMenu::getInstance();
        const int pages = m_server.requests(kHistory).size();
        panel->openVoteMenu(VoteTab_Record, false);
        QVERIFY(m_server.waitForRequest(kHistory, pages + 1));
        // The list comes back with the reply.
        QTRY_VERIFY(shown("scrollArea_record"));
        // The world starts with v1 hidden and v2 visible, which gives one switch in each state to
        // check.
        QCheckBox* second = hideSwitchOf(QStringLiteral("v2"));
        QCheckBox* first = hideSwitchOf(QStringLiteral("v1"));
        QVERIFY(second && first);
        QVERIFY(second->isVisibleTo(panel));
        QVERIFY(!second->isChecked());
        QVERIFY(first->isChecked());
        QVERIFY(panel->grab().save(QStringLiteral("/tmp/peltra-votemenu-record.png")));

        const int before = m_server.requests(kHide).size();
        second->click();
        QVERIFY(m_server.waitForRequest(kHide, before + 1));
        const QJsonObject asked = m_server.lastRequest(kHide).message->toJsonObject();
        QCOMPARE(asked.value("roomId").toString(), kRecordRoom);
        QCOMPARE(asked.value("voteId").toString(), QStringLiteral("v2"));
        QCOMPARE(asked.value("hidden").toBool(), true);
        // The switch is read after the reply is in, to show that the server accepted the change
        // and the click was not taken back.
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(second->isChecked());

        // Inside a room hidden records are neither asked for nor switchable.
        RLiveMgr::getInstance()->m_isInRoom = true;
        const int lists = m_server.requests(kHistory).size();
        panel->requestVoteHistory();
        QVERIFY(m_server.waitForRequest(kHistory, lists + 1));
        QVERIFY(peltra::test::syncWithServer());
        QTRY_VERIFY(!recordIds().contains(QStringLiteral("v2")) && !recordIds().contains(QStringLiteral("v1")));
        // Votes ended by earlier cases are not hidden and may still be listed, so the empty view
        // is expected exactly when no record is left and not in every run.
        QCOMPARE(shown("widget_noStyle_record"), recordIds().isEmpty());
        QCOMPARE(m_server.lastRequest(kHistory).message->toJsonObject().value("showHidden").toBool(), false);
        RLiveMgr::getInstance()->m_isInRoom = false;

        // Shown again for everyone.
        panel->requestVoteHistory();
        // The pointer taken earlier belonged to a row of the old list, so the switch is looked up
        // again once v2 is back.
        QTRY_VERIFY(hideSwitchOf(QStringLiteral("v2")));
        second = hideSwitchOf(QStringLiteral("v2"));
        QVERIFY(second->isChecked());
        // Shows v2 again, which sends hidden = false and leaves the server's records as the case
        // found them.
        second->click();
        QVERIFY(m_server.waitForRequest(kHide, before + 2));
        QCOMPARE(m_server.lastRequest(kHide).message->toJsonObject().value("hidden").toBool(), false);
    }

    // A refused switch goes back without a request of its own; a click for a
    // state already on its way sends nothing.
    void refusedHideSwitchGoesBack()
    {
        VoteRecordInfo record;
        // This id exists only in the local model and not on the server, so the request to hide it
        // is refused.
        record.voteId = QStringLiteral("gone");
        record.subjectType = 1;
        record.title = QStringLiteral("t");
        RLiveMgr::getInstance()->getVoteRecordModel()->addRecord(record);
        // A row on its own, outside the panel. It finds its data by id in the shared model, so the
        // record has to be added before setVoteRecord() is called.
        rVoteRecord row;
        row.setVoteRecord(QStringLiteral("gone"));
        QCheckBox* hide = row.findChild<QCheckBox*>(QStringLiteral("checkBox_hide"));
        QVERIFY(hide->isVisibleTo(&row));
        const int before = m_server.requests(kHide).size();
        hide->click();
        // The switch changes at once, before any answer. The next line waits for it to change back
        // when the refusal arrives.
        QVERIFY(hide->isChecked());
        QTRY_VERIFY(!hide->isChecked());
        QVERIFY(!m_log.lines().filter(QStringLiteral("RoomCmd_hiddenVoteOption request error")).isEmpty());
        QVERIFY(peltra::test::syncWithServer());
        // Setting the switch back must not count as another click. One request in all shows that
        // the correction was not sent to the server.
        QCOMPARE(m_server.requests(kHide).size(), before + 1);

        // Holds the replies back so that all three clicks below happen while the first request is
        // still open.
        m_server.setReplyDelay(kHide, 500);
        hide->click(); // hide: sent
        hide->click(); // show: sent
        hide->click(); // hide again while the first is on its way: not sent
        QVERIFY(peltra::test::syncWithServer());
        // One request from the refused click above plus two from here makes three. The third click
        // asks for hidden = true again, which the first of these is already asking for.
        QCOMPARE(m_server.requests(kHide).size(), before + 3);
        m_server.setReplyDelay(kHide, 0);
        // The replies still on their way belong to this row, so they are waited for while the row
        // exists and its record is still in the model.
        QVERIFY(peltra::test::waitForReplies());
        // Takes the made-up record out of the shared model, so the cases after this one do not see
        // it.
        RLiveMgr::getInstance()->getVoteRecordModel()->clearRecords();
    }

    void emptyHistoryShowsTheEmptyView()
    {
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("29999"));
        voteMenu* panel = voteMenu::getInstance();
        panel->openVoteMenu(VoteTab_Record, false);
        QTRY_VERIFY(shown("widget_noStyle_record"));
        QVERIFY(!shown("scrollArea_record"));
        QCOMPARE(text("label_txt"), QStringLiteral("暂无投票记录"));
        QVERIFY(panel->recordWidgets().isEmpty());
        // Scrolled to the end of an empty list: no next page.
        const int before = m_server.requests(kHistory).size();
        // Queued work runs first, because a request for the next page could still be waiting there
        // when the list is shown.
        QVERIFY(peltra::test::runPosted());
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kHistory).size(), before);
    }

    // Hours appear from 3600 seconds on and are not padded, so 3599 gives 59:59 and 3600 gives
    // 1:00:00. Time that has run out stays at 00:00 and does not go negative.
    void countdownText_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("over") << qint64(-5) << "00:00";
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("one minute one") << qint64(61) << "01:01";
        QTest::newRow("last minute of the hour") << qint64(3599) << "59:59";
        QTest::newRow("one hour") << qint64(3600) << "1:00:00";
        QTest::newRow("ten hours") << qint64(36000) << "10:00:00";
    }

    void countdownText()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(rVoting::remainingText(seconds), text);
    }

    // A theme title longer than 14 characters breaks before the 15th; the
    // countdown turns red in its last 30 seconds.
    void titleAndCountdownOfARunningVote_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("secondsLeft");
        QTest::addColumn<bool>("red");
        QTest::newRow("14 characters") << "一二三四五六七八九十一二三四"
                                       << "一二三四五六七八九十一二三四" << qint64(31) << false;
        // Thirty seconds is the edge: 30 is already red, while the row above with 31 is not. The
        // same two rows hold the edge of the title break, 14 characters against 15.
        QTest::newRow("15 characters") << "一二三四五六七八九十一二三四五"
                                       << "一二三四五六七八九十一二三四\n五" << qint64(30) << true;
        // Blanks at the ends go and runs of blanks inside become one, so the title that is shown
        // has three characters and no break.
        QTest::newRow("folded blanks") << "  a   b  "
                                       << "a b" << qint64(3600) << false;
    }

    void titleAndCountdownOfARunningVote()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        QFETCH(qint64, secondsLeft);
        QFETCH(bool, red);
        rVoting view;
        stVotingInfo info = themeVote(title);
        info.autoOverDuration = 600;
        // Half a second of slack keeps the whole seconds left as given.
        info.planOverTime = RLiveMgr::getInstance()->getServerTimeMs() + secondsLeft * 1000 + 500;
        view.sltShowVotingInfo(info);
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("label_item"))->text(), shown);
        const QString time = view.findChild<QLabel*>(QStringLiteral("label_time"))->text();
        QVERIFY2(time.contains(rVoting::remainingText(secondsLeft) + QStringLiteral("后投票结束")), qPrintable(time));
        // The colour is part of the label's rich text, so it is looked for in the string and not
        // in the widget's palette.
        QCOMPARE(time.contains(QStringLiteral("#ff0000")), red);
        QVERIFY(view.findChild<QWidget*>(QStringLiteral("widget_time"))->isVisibleTo(&view));

        // Without an automatic end there is no countdown.
        info.autoOverDuration = 0;
        view.sltShowVotingInfo(info);
        QVERIFY(!view.findChild<QWidget*>(QStringLiteral("widget_time"))->isVisibleTo(&view));
    }

    // The form line and the voted line by kind, choice limit, free tickets and
    // the viewer's votes (a viewer outside any live room).
    void typeAndVotedLines_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("free");
        QTest::addColumn<int>("voteMore");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("result");
        // A theme vote by choice says nothing about free tickets: there are two here and the form
        // line is still only the single choice.
        QTest::newRow("single, voted") << "主题单选" << 0 << 2 << 1 << "单选"
                                       << "已投票";
        QTest::newRow("single, not voted") << "主题单选" << 0 << 0 << 0 << "单选"
                                           << "";
        // The limit is three. With one vote given the line offers more; with all three given, in
        // the next row, it reads like a finished single choice.
        QTest::newRow("multiple, more allowed") << "主题多选" << 3 << 0 << 1 << "多选，可多选3项"
                                                << "已投1票，可再投";
        QTest::newRow("multiple, all used") << "主题多选" << 3 << 0 << 3 << "多选，可多选3项"
                                            << "已投票";
        QTest::newRow("gift with free tickets") << "主题礼物" << 0 << 4 << 0 << "你有免费票4张"
                                                << "";
        QTest::newRow("gift without") << "主播单礼" << 0 << 0 << 0 << "你有免费票0张"
                                      << "";
        QTest::newRow("several gifts") << "主播多礼" << 0 << 0 << 0 << "你有免费票0张"
                                       << "";
        // Diamonds without free tickets point to the gift entry, while the gift kinds above show a
        // count of 0. With one free ticket the diamond vote shows the count as well.
        QTest::newRow("diamonds") << "主播钻石" << 0 << 0 << 0 << "请前往礼物入口赠送"
                                  << "";
        QTest::newRow("diamonds with free tickets") << "主播钻石" << 0 << 1 << 0 << "你有免费票1张"
                                                    << "";
    }

    void typeAndVotedLines()
    {
        QFETCH(QString, kind);
        QFETCH(int, limit);
        QFETCH(int, free);
        QFETCH(int, voteMore);
        QFETCH(QString, type);
        QFETCH(QString, result);
        rVoting view;
        stVotingInfo info = themeVote(QStringLiteral("t"));
        // Only the kind's text changes between the rows. subjectType and votingType keep the
        // values from themeVote(), so the form line must follow typeName.
        info.typeName = kind;
        info.mulipleLimit = limit;
        info.lessFreeTicket = free;
        info.voteMore = voteMore;
        view.sltShowVotingInfo(info);
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("label_type"))->text(), type);
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("label_result"))->text(), result);
        QVERIFY(view.findChild<QWidget*>(QStringLiteral("widget_type"))->isVisibleTo(&view));
    }

    // A vote kind outside the six shows no rows.
    // The result popup opens centred on the live window, not in the screen's corner.
    void resultOpensOverTheLiveWindow()
    {
        const peltra::test::PcRectGuard live;
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kVoteRoom);
        rVoteResult result(nullptr);
        // Nothing here calls show(). The popup is expected to open by itself after this call, so
        // the next line waits for it and does not check at once.
        result.clearHistory();
        QTRY_VERIFY(result.isVisible());
        // The position is compared only after the popup is visible, against the rectangle the
        // guard provides.
        QCOMPARE(result.pos(), peltra::test::centredOn(&result, live.rect()));
    }

    void unknownKindShowsNoRows()
    {
        rVoting view;
        stVotingInfo info = themeVote(QStringLiteral("t"));
        // The type numbers and the option stay valid, so it is the empty kind text alone that
        // keeps the row from being made.
        info.typeName = QString();
        // The values are matched to the fields of stVoteOption by position, so a change in the
        // order of its fields changes what this line sets.
        info.options = { stVoteOption { QStringLiteral("o1"), QStringLiteral("a"), 3, 0, QString(), 1 } };
        view.sltShowVotingInfo(info);
        QVERIFY(view.votingItems().isEmpty());
        QVERIFY(!m_log.lines().filter(QStringLiteral("无效投票选项不能显示")).isEmpty());
    }

    // --- the running vote's rows and dialogs ---

    void ticketTexts_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("voter");
        QTest::newRow("negative") << qint64(-5) << "0票"
                                  << "-5票";
        // The two lists shorten numbers differently. A row keeps two decimals and rounds, the
        // voter list keeps one and cuts off: 19999 is 2.00W in a row and 1.9W for a voter. A
        // negative count is 0 in a row but stays negative in the voter list.
        QTest::newRow("9999") << qint64(9999) << "9999票"
                              << "9999票";
        QTest::newRow("10000") << qint64(10000) << "1.00W票"
                               << "1.0W票";
        QTest::newRow("19999") << qint64(19999) << "2.00W票"
                               << "1.9W票";
        QTest::newRow("123456") << qint64(123456) << "12.35W票"
                                << "12.3W票";
        // The unit is chosen from the count before rounding. 99999999 is still below the next
        // unit, so a row shows 10000.00W, and only 100000000 becomes 1.00E.
        QTest::newRow("99999999") << qint64(99999999) << "10000.00W票"
                                  << "9999.9W票";
        QTest::newRow("100000000") << qint64(100000000) << "1.00E票"
                                   << "1.0E票";
        QTest::newRow("123456789") << qint64(123456789) << "1.23E票"
                                   << "1.2E票";
    }

    void ticketTexts()
    {
        QFETCH(qint64, count);
        QTEST(rVotingItem::formatTicketText(count, false), "row");
        // QTEST fetches its column by itself. The value is fetched here because the same text is
        // needed once more, behind the prefix that the second argument turns on.
        QFETCH(QString, row);
        QCOMPARE(rVotingItem::formatTicketText(count, true), QStringLiteral("贡献") + row);
        QTEST(rVotedUserList::ticketText(count), "voter");
    }

    // What a click on an option row asks for, by kind and the viewer's state.
    void rowClickDecisions_data()
    {
        // Each row gives the kind by its two numbers and the viewer's state, then what must come
        // of one click: a toast, a request, both or neither. In the last two columns an empty
        // string means that none may come.
        QTest::addColumn<int>("subjectType");
        QTest::addColumn<int>("votingType");
        QTest::addColumn<int>("voteMore");
        QTest::addColumn<qint64>("joined");
        QTest::addColumn<int>("freeTickets");
        QTest::addColumn<QString>("giftId");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("expectedRequest"); // select, subjectGift, singleGift, gifts, free or ""
        QTest::newRow("single, fresh") << 1 << 1 << 0 << qint64(0) << 0 << ""
                                       << ""
                                       << "select";
        QTest::newRow("single, voted") << 1 << 1 << 1 << qint64(1) << 0 << ""
                                       << "您已投票，期待下一轮吧"
                                       << "";
        // The choice limit in the case is three. Two votes given leave room for another option, an
        // option already voted for is refused by its own tickets, and three votes given close the
        // whole vote.
        QTest::newRow("multiple, another") << 1 << 2 << 2 << qint64(0) << 0 << ""
                                           << ""
                                           << "select";
        QTest::newRow("multiple, this one") << 1 << 2 << 2 << qint64(1) << 0 << ""
                                            << "该选项已投票"
                                            << "";
        QTest::newRow("multiple, full") << 1 << 2 << 3 << qint64(0) << 0 << ""
                                        << "您已投票，期待下一轮吧"
                                        << "";
        QTest::newRow("theme gift, free left") << 1 << 3 << 0 << qint64(0) << 2 << "A101G01"
                                               << ""
                                               << "free";
        // Running out of free tickets does not stop the click: the toast explains it and the gift
        // request follows. With tickets left, as in the row above, the free vote goes out and no
        // gift is asked for.
        QTest::newRow("theme gift, none left") << 1 << 3 << 0 << qint64(0) << 0 << "A101G01"
                                               << "您的免费票已用完"
                                               << "subjectGift";
        // A gift vote without a gift id is refused even though two free tickets are left, so the
        // gift is checked before the tickets. Diamond votes need no gift and pass with an empty
        // id.
        QTest::newRow("theme gift, no gift") << 1 << 3 << 0 << qint64(0) << 2 << ""
                                             << "礼物无效"
                                             << "";
        QTest::newRow("anchor gift, none left") << 2 << 3 << 0 << qint64(0) << 0 << "A101G01"
                                                << "您的免费票已用完"
                                                << "singleGift";
        QTest::newRow("anchor gifts, none left") << 2 << 4 << 0 << qint64(0) << 0 << "A101G01"
                                                 << "您的免费票已用完"
                                                 << "gifts";
        QTest::newRow("diamonds, free left") << 2 << 5 << 0 << qint64(0) << 1 << ""
                                             << ""
                                             << "free";
        QTest::newRow("diamonds, none left") << 2 << 5 << 0 << qint64(0) << 0 << ""
                                             << "在礼物或包裹入口选择想帮助的主播赠送即可"
                                             << "";
    }

    void rowClickDecisions()
    {
        QFETCH(int, subjectType);
        QFETCH(int, votingType);
        QFETCH(QString, giftId);
        stVotingInfo info;
        info.hasVote = true;
        info.voteId = QStringLiteral("v");
        info.subjectType = subjectType;
        info.votingType = votingType;
        // The kind's text is derived from the two numbers, so the three fields agree as they would
        // in a real vote.
        info.typeName = voteKindName(subjectType, votingType);
        info.mulipleLimit = 3;
        QFETCH(int, voteMore);
        info.voteMore = voteMore;
        QFETCH(int, freeTickets);
        info.lessFreeTicket = freeTickets;
        info.giftTickets = { { giftId, 5 } };
        info.maxTicket = 9;
        stVoteOption option;
        option.optionId = QStringLiteral("o");
        option.content = QStringLiteral("甲");
        option.optionTicket = 4;
        QFETCH(qint64, joined);
        option.userJoinTicket = joined;
        option.rank = 2;
        rVotingItem row;
        row.setOption(info, option);
        QStringList toasts;
        QString request;
        stVoteGift sent;
        connect(&row, &rVotingItem::sigShowToast, &row, [&toasts](const QString& t) { toasts << t; });
        // Makes a receiver for each gift signal that notes which one fired and what it carried.
        // name is captured by value because the receiver is called long after take() has returned.
        const auto take = [&request, &sent](const char* name) {
            return [&request, &sent, name](const stVoteGift& gift) {
                request = QLatin1String(name);
                sent = gift;
            };
        };
        connect(&row, &rVotingItem::sigVoteSubjectSelect, &row, take("select"));
        connect(&row, &rVotingItem::sigVoteSubjectGift, &row, take("subjectGift"));
        connect(&row, &rVotingItem::sigVoteAnchorSingleGift, &row, take("singleGift"));
        connect(&row, &rVotingItem::sigVoteAnchorMulipleGift, &row, take("gifts"));
        // The free vote carries the option and the tickets left instead of a gift, so both are
        // packed into the text: two tickets left on option o give free:o:2.
        connect(&row, &rVotingItem::sigVoteFree, &row, [&request](const QString& optionId, int left) {
            request = QStringLiteral("free:%1:%2").arg(optionId).arg(left);
        });
        QTest::mouseClick(&row, Qt::LeftButton);
        QTEST(toasts.join(QLatin1Char('|')), "toast");
        QFETCH(QString, expectedRequest);
        QString expected = expectedRequest;
        if (expected == QLatin1String("free"))
            expected = QStringLiteral("free:o:%1").arg(freeTickets);
        QCOMPARE(request, expected);
        // Only the gift signals fill sent. After a free vote or no request at all it still holds
        // its defaults.
        if (!request.isEmpty() && !request.startsWith(QLatin1String("free"))) {
            QCOMPARE(sent.voteId, QStringLiteral("v"));
            QCOMPARE(sent.optionId, QStringLiteral("o"));
        }
        if (request == QLatin1String("select"))
            QCOMPARE(sent.content, QStringLiteral("甲"));
        if (request == QLatin1String("singleGift")) {
            // The five tickets come from the entry for this gift id in the vote's gift table,
            // while the limit and the rank are taken from the vote and the option.
            QCOMPARE(sent.giftId, giftId);
            QCOMPARE(sent.ticket, 5);
            QCOMPARE(sent.maxTicket, qint64(9));
            QCOMPARE(sent.rank, 2);
        }
        if (request == QLatin1String("gifts"))
            QCOMPARE(sent.giftTickets.size(), 1);
    }

    // A peer's option text with markup shows as it was written.
    void optionTextIsPlain()
    {
        stVotingInfo info = themeVote(QStringLiteral("<b>标题</b>"));
        stVoteOption option;
        option.optionId = QStringLiteral("o");
        option.content = QStringLiteral("<img src=x>");
        rVotingItem row;
        row.setOption(info, option);
        auto* content = row.findChild<QLabel*>(QStringLiteral("label_content"));
        // text() gives back the raw string in any format, so it cannot show by itself whether
        // markup would be drawn. The format check is what proves that the tag appears as text.
        QCOMPARE(content->textFormat(), Qt::PlainText);
        QCOMPARE(content->text(), QStringLiteral("<img src=x>"));
    }

    // Free-ticket clicks on one option collapse into one request, capped at
    // the allowance; a click on another option sends the batch at once;
    // clearing drops what is pending.
    void freeTicketClicksAreBatched()
    {
        const QString room = QStringLiteral("LP") + LocalServerFixture::kSignedInUser;
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), room);
        const QString kFree = QStringLiteral("RoomCmd.freeTicketVote");
        // This scripted reply stays in force until the server's reset() at the end, so each batch
        // is answered with success.
        m_server.onReply(kFree, LocalServerFixture::reply(1));
        // The time clicks are collected for, shortened for the test. It is static and shared by
        // all vote views, so the last line of the case sets it again.
        rVoting::s_contFreeMs = 200;
        rVoting* view = voteMenu::getInstance()->votingWidget();
        int before = m_server.requests(kFree).size();
        // Five clicks with three tickets allowed: the batch stops at 3, and that is the number the
        // one request carries.
        for (int i = 0; i < 5; ++i)
            view->sltVoteFreeTicket(QStringLiteral("a"), 3);
        QVERIFY(m_server.waitForRequest(kFree, before + 1));
        // Waits twice the collecting time, so a second batch made from the two clicks over the
        // limit would have been sent by now.
        QVERIFY(peltra::test::passTimers(rVoting::s_contFreeMs * 2));
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kFree).size(), before + 1);
        QCOMPARE(m_server.lastRequest(kFree).message->toJsonObject().value("ticketNum").toInt(), 3);
        QCOMPARE(m_server.lastRequest(kFree).message->toJsonObject().value("optionId").toString(), QStringLiteral("a"));

        // Starts the second part with nothing pending. The log is cleared too, so the success line
        // waited for below belongs to the new batch.
        view->clearVoting();
        m_log.clear();
        before = m_server.requests(kFree).size();
        view->sltVoteFreeTicket(QStringLiteral("a"), 5);
        view->sltVoteFreeTicket(QStringLiteral("a"), 5);
        // Two clicks are waiting for a. The click on b cannot join them, so a goes out at once
        // with 2 tickets and b starts a batch of its own.
        view->sltVoteFreeTicket(QStringLiteral("b"), 5);
        QVERIFY(m_server.waitForRequest(kFree, before + 1));
        QCOMPARE(m_server.lastRequest(kFree).message->toJsonObject().value("optionId").toString(), QStringLiteral("a"));
        QCOMPARE(m_server.lastRequest(kFree).message->toJsonObject().value("ticketNum").toInt(), 2);
        // Waits until the reply for a has been handled, so the clearing that follows has only b's
        // waiting ticket to drop.
        QTRY_VERIFY(!m_log.lines().filter(QStringLiteral("免费投票成功")).isEmpty());
        view->clearVoting();
        QVERIFY(peltra::test::passTimers(rVoting::s_contFreeMs * 2));
        QVERIFY(peltra::test::syncWithServer());
        // Still one request in this part: b's ticket was dropped and did not go out when its time
        // had passed.
        QCOMPARE(m_server.requests(kFree).size(), before + 1);
        m_server.server()->reset();
        rVoting::s_contFreeMs = 1000;
    }

    // The anchor ends a vote from the panel; the voter list shows who gave
    // how many tickets; a refusal stays in the panel's toast.
    void anchorEndsTheVoteFromThePanel()
    {
        const QString room = QStringLiteral("LP") + LocalServerFixture::kSignedInUser;
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), room);
        RLiveMgr::getInstance()->m_liveMode = 1;
        rVoteConfig config;
        config.subjectType = 1;
        config.votingType = 1;
        config.title = QStringLiteral("结束测试");
        config.options = { { QString(), QStringLiteral("甲") }, { QString(), QStringLiteral("乙") } };
        rPostPoll::createVoteSubject(config);
        // The vote has to reach the server before the panel opens, because opening it asks for the
        // room's vote only once.
        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.createVoteSubject")));
        voteMenu* panel = voteMenu::getInstance();
        panel->openVoteMenu(VoteTab_Voting, false);
        QTRY_COMPARE(text("label_item"), QStringLiteral("结束测试"));
        rVoting* view = panel->votingWidget();
        QVERIFY(view->cancelButton()->isEnabled());
        QCOMPARE(view->cancelButton()->text(), QStringLiteral("结束投票"));
        QCOMPARE(view->votingItems().size(), 2);

        // The viewer votes for the first option through the confirmation;
        // the voter list shows it.
        QTest::mouseClick(view->votingItems().at(0), Qt::LeftButton);
        // A theme choice is not sent by the click itself. The row asks for it, the view opens the
        // confirmation, and the vote goes out only when that is accepted.
        QVERIFY(view->selectConfirm()->isVisible());
        QCOMPARE(view->selectConfirm()->parentWidget(), panel);
        QVERIFY(panel->grab().save(QStringLiteral("/tmp/peltra-votemenu-confirm.png")));
        view->selectConfirm()->sltPushButtonOk();
        QTRY_COMPARE(child<QLabel>("m_toast")->text(), QStringLiteral("投票成功"));
        // Asks again at once, since the panel still holds the state from before the vote and its
        // button for the voter list has to be enabled by fresh data.
        panel->resetVoteState();
        panel->requestVoteInfo();
        // click() does nothing on a disabled button, so the list would never open if this came too
        // early.
        QTRY_VERIFY(view->personButton()->isEnabled());
        QVERIFY(text("pushButton_person").endsWith(QStringLiteral("人已参与")));
        view->personButton()->click();
        QTRY_VERIFY(view->votedUserList()->isVisible());
        QVERIFY(view->votedUserList()->rowCount() >= 1);
        QVERIFY(panel->grab().save(QStringLiteral("/tmp/peltra-votemenu-voters.png")));
        view->votedUserList()->close();

        view->cancelButton()->click();
        QVERIFY(view->cancelEdit()->isVisible());
        QCOMPARE(view->cancelEdit()->text(), QStringLiteral("是否结束该投票"));
        QVERIFY(panel->grab().save(QStringLiteral("/tmp/peltra-votemenu-endprompt.png")));
        // Refused: the panel stays open and says why.
        m_server.onReply(
            QStringLiteral("RoomCmd.overVoteSubject"), LocalServerFixture::reply(4013, {}, QStringLiteral("不能结束")));
        view->cancelEdit()->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
        QTRY_COMPARE(child<QLabel>("m_toast")->text(), QStringLiteral("不能结束"));
        QVERIFY(panel->isVisible());
        // Removes the scripted refusal so the next try is handled normally. The vote itself is
        // still running, as the end broadcast below shows.
        m_server.server()->reset();
        // Collected only from here on, so neither the start nor the refused try is in the list.
        QList<int> ends;
        QObject context;
        connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&ends](int, RProtoMsgPtr message) {
            if (message && message->getProtoName() == QLatin1String("RoomResult.RoomVoteBroadcast"))
                ends << message->toJsonObject().value("type").toInt();
        });
        view->cancelButton()->click();
        view->cancelEdit()->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
        QTRY_VERIFY(!panel->isVisible());
        // Comparing the whole list also rules out a second end message. The type is 3 here, while
        // the scenario's own end earlier had type 2.
        QTRY_COMPARE(ends, QList<int> { 3 }); // ended by its anchor
        QVERIFY(peltra::test::settle(RLiveMgr::getInstance()->getRoomVoteSubjectInfo(room)).fulfilled);
        QVERIFY(!RLiveMgr::getInstance()->m_votingInfo.hasVote);
    }

    // A refresh with another number of options rebuilds the rows.
    void refreshWithOtherOptionCountRebuilds()
    {
        rVoting view;
        stVotingInfo info = themeVote(QStringLiteral("t"));
        for (int i = 0; i < 2; ++i) {
            stVoteOption option;
            option.optionId = QString::number(i);
            info.options << option;
        }
        view.sltShowVotingInfo(info);
        QCOMPARE(view.votingItems().size(), 2);
        stVoteOption third;
        third.optionId = QStringLiteral("2");
        // Goes from two options to three and then back to two, so rows have to be both added and
        // taken away.
        info.options << third;
        view.sltShowVotingInfo(info);
        QCOMPARE(view.votingItems().size(), 3);
        QCOMPARE(view.votingItems().at(2)->optionId(), QStringLiteral("2"));
        // Removes the first option and not the last. Dropping only the surplus row at the end
        // would leave option 0 on top, so the check for id 1 shows that the contents were set
        // again as well.
        info.options.removeFirst();
        view.sltShowVotingInfo(info);
        QCOMPARE(view.votingItems().size(), 2);
        QCOMPARE(view.votingItems().at(0)->optionId(), QStringLiteral("1"));
    }

    // The bar takes its colour from the option's rank: the first three their
    // own, every other rank grey, each at half opacity over the row.
    void barColourFollowsRank_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<QString>("colour");
        QTest::newRow("1") << 1 << QStringLiteral("rgba(255,203,193,0.5)");
        QTest::newRow("2") << 2 << QStringLiteral("rgba(220,207,255,0.5)");
        QTest::newRow("3") << 3 << QStringLiteral("rgba(194,241,255,0.5)");
        QTest::newRow("4") << 4 << QStringLiteral("rgba(218,218,218,0.5)");
        // Rank 0 stands for a rank outside the first three just as 4 does, and gets the same grey.
        QTest::newRow("0") << 0 << QStringLiteral("rgba(218,218,218,0.5)");
    }

    void barColourFollowsRank()
    {
        QFETCH(int, rank);
        QFETCH(QString, colour);
        stVotingInfo info = themeVote(QStringLiteral("t"));
        info.totalTicket = 10;
        stVoteOption option;
        option.optionId = QStringLiteral("o");
        // All ten of the vote's tickets, so the bar covers the full width and the pixel read in
        // the middle of the row lies on it.
        option.optionTicket = 10; // the whole bar
        option.rank = rank;
        rVotingItem row;
        row.setOption(info, option);
        QCOMPARE(row.barColour(), colour);
        // Drawn at half opacity over the row's white.
        const QStringList parts = colour.mid(5, colour.size() - 6).split(QLatin1Char(','));
        const QImage picture = row.grab().toImage();
        // The height is scaled so the same spot is hit at any device pixel ratio: a picture 44
        // high is read at y = 5, one 88 high at y = 10.
        const QColor pixel = picture.pixelColor(picture.width() / 2, 5 * picture.height() / 44);
        for (int i = 0; i < 3; ++i) {
            // Half bar, half white. Rank 1 with 255, 203, 193 gives 255, 229, 224. The fourth part
            // of the colour is the opacity and is not read.
            const int expected = (255 + parts.at(i).toInt()) / 2;
            const int got = i == 0 ? pixel.red() : i == 1 ? pixel.green() : pixel.blue();
            // Up to two steps of difference are allowed, because blending rounds each channel.
            QVERIFY2(qAbs(got - expected) <= 2, qPrintable(QStringLiteral("%1 %2").arg(got).arg(expected)));
        }
    }

    // An anchor vote's row shows the anchor's head picture (the default one
    // until a cached one exists); a press on it opens that anchor's card and
    // does not vote, while a click on the row does. Theme rows have none.
    void anchorRowPictureOpensTheCard()
    {
        const QString anchorId = LocalServerFixture::kSignedInUser;
        rVotingItem row;
        // A theme vote first, then an anchor vote on the same row, so the picture has to appear
        // through setOption() and not only when a row is made.
        row.setOption(themeVote(QStringLiteral("t")), stVoteOption());
        QVERIFY(!row.anchorLogo()->isVisibleTo(&row));
        const stVotingInfo info = anchorVote({ anchorId });
        row.setOption(info, info.options.first());
        QLabel* logo = row.findChild<QLabel*>(QStringLiteral("label_anchor_logo"));
        QVERIFY(logo == row.anchorLogo());
        QVERIFY(logo->isVisibleTo(&row));
        QVERIFY(!logo->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(logo->pixmap(Qt::ReturnByValue).size(), QSize(36, 36));
        row.show();
        // The clicks below are given in positions inside the row, so the window has to be up and
        // laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        // With five free tickets left a click on the row sends this signal, which makes it the one
        // that would give away a vote cast by pressing the picture.
        QSignalSpy votes(&row, &rVotingItem::sigVoteFree);
        rUserInfoPanelManager* cards = rUserInfoPanelManager::getInstance();
        // No card for this anchor may exist yet. Otherwise the wait after the press would pass
        // without the press having opened anything.
        QVERIFY(!cards->panel(anchorId));
        QTest::mouseClick(logo, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QTRY_VERIFY(cards->panel(anchorId) != nullptr);
        QCOMPARE(votes.size(), 0);
        QTest::mouseClick(&row, Qt::LeftButton, Qt::NoModifier, QPoint(200, 22));
        QCOMPARE(votes.size(), 1);
        // The first value of the signal is the option's id, which anchorVote() makes the same as
        // the anchor's id.
        QCOMPARE(votes.first().at(0).toString(), anchorId);
        cards->closeAll();
    }

    // A refresh that reorders the options moves a running "+n" to the row
    // that shows its option now, where it starts again; near its end
    // (step 7) it finishes on its old row and is not replayed.
    void freeTicketAnimationFollowsItsOption_data()
    {
        QTest::addColumn<int>("stepsRun");
        QTest::addColumn<bool>("moves");
        QTest::newRow("just started") << 1 << true;
        QTest::newRow("at step 6") << 6 << true;
        QTest::newRow("at step 7") << 7 << false;
    }

    void freeTicketAnimationFollowsItsOption()
    {
        QFETCH(int, stepsRun);
        QFETCH(bool, moves);
        // The step time is static and used by every row, so the old value is kept and put back at
        // the end.
        const int tick = rVotingItem::s_showFreeStepMs;
        rVotingItem::s_showFreeStepMs = 3600000; // the steps are run by hand
        rVoting view;
        stVotingInfo info = anchorVote({ QStringLiteral("A"), QStringLiteral("B") });
        view.sltShowVotingInfo(info);
        QCOMPARE(view.votingItems().size(), 2);
        rVotingItem* first = view.votingItems().at(0);
        rVotingItem* second = view.votingItems().at(1);
        QCOMPARE(first->optionId(), QStringLiteral("A"));
        // Sent as the view's own signal, the way a free vote is announced to the rows. This
        // already runs step 1.
        emit view.sigShowVoteFree(info.voteId, QStringLiteral("A"), 3);
        QCOMPARE(first->showFreeNumber(), 3);
        // Starts at 1 because the signal above did the first step. For a row with 6 the loop runs
        // five times and the animation stands at step 6.
        for (int step = 1; step < stepsRun; ++step)
            QVERIFY(QMetaObject::invokeMethod(first, "sltTimerShowFree"));
        QCOMPARE(first->showFreeStep(), stepsRun);

        // The number of options stays the same, so the rows are refilled and not rebuilt. The
        // widget that showed A now shows B, and only the running animation has to change rows.
        std::swap(info.options[0], info.options[1]);
        view.sltShowVotingInfo(info);
        QCOMPARE(view.votingItems().at(0), first); // refilled in place
        QCOMPARE(first->optionId(), QStringLiteral("B"));
        QCOMPARE(second->optionId(), QStringLiteral("A"));
        if (moves) {
            QCOMPARE(first->showFreeNumber(), 0);
            QCOMPARE(second->showFreeNumber(), 3);
            // Back at step 1 whatever step it had reached, so after six steps on the old row it
            // plays from the start on the new one.
            QCOMPARE(second->showFreeStep(), 1);
        } else {
            // From step 7 on the number stays with the widget, although that row now shows option
            // B. The new row for A shows nothing.
            QCOMPARE(first->showFreeNumber(), 3);
            QCOMPARE(first->showFreeStep(), 7);
            QCOMPARE(second->showFreeNumber(), 0);
        }
        rVotingItem::s_showFreeStepMs = tick;
    }

    // The theme choice confirmation: the text breaks after seven characters,
    // the tickets follow the vote, another vote closes it.
    void choiceConfirmationFollowsTheVote()
    {
        rVoteSelectConfirm confirm;
        stVoteGift choice;
        choice.voteId = QStringLiteral("v");
        choice.optionId = QStringLiteral("o");
        // Eight characters, one more than a line takes, so the last one goes to the second line.
        // The ticket text is rounded the same way as in the option rows: 19999 becomes 2.00W.
        choice.content = QStringLiteral("一二三四五六七八");
        choice.optionTicket = 19999;
        confirm.setVoteGift(choice);
        QCOMPARE(confirm.optionText(), QStringLiteral("一二三四五六七\n八"));
        QCOMPARE(confirm.ticketText(), QStringLiteral("当前票数：2.00W票"));
        choice.content = QStringLiteral("<b>七个字以内</b>");
        confirm.setVoteGift(choice);
        // With its tags the text is longer than seven characters and gets broken too. Taking the
        // breaks out leaves the check that the tags themselves are kept as written.
        QCOMPARE(confirm.optionText().remove(QLatin1Char('\n')), QStringLiteral("<b>七个字以内</b>"));
        // Shown first, because the last check expects the dialog to be hidden and a dialog that
        // was never open would pass it as well.
        confirm.show();
        stVotingInfo info = themeVote(QStringLiteral("t"));
        info.voteId = QStringLiteral("v");
        stVoteOption option;
        option.optionId = QStringLiteral("o");
        // A negative count is shown as 0. The same vote id keeps the dialog open here; the change
        // to w further down is what closes it.
        option.optionTicket = -3;
        info.options << option;
        confirm.updateVotingInfo(info);
        QCOMPARE(confirm.ticketText(), QStringLiteral("当前票数：0票"));
        info.voteId = QStringLiteral("w");
        confirm.updateVotingInfo(info);
        QVERIFY(!confirm.isVisible());
        // The bare counts without the unit word, at the same edges as in the table for the rows:
        // below the first unit, rounded up just below the second, and within the second.
        for (const auto& [count, text] :
            { std::pair<qint64, const char*> { 9999, "9999" }, { 99999999, "10000.00W" }, { 123456789, "1.23E" } }) {
            QString out;
            rVoteSelectConfirm::formatTicketCount(count, out);
            QCOMPARE(out, QLatin1String(text));
        }
    }

private:
    // Started in initTestCase() and used by all cases. Delays and scripted replies set on it last
    // until they are taken back, so each case that sets one also removes it.
    LocalServerFixture m_server;
    LogCapture m_log;
};

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// below. Without it the test's slots would not link.
PELTRA_TEST_MAIN(TestVoteMenu)
#include "tst_votemenu.moc"
