// The PK the embedded server simulates for the signed-in anchor: "盘TA"
// against the wallet, the random match's three outcomes, an accepted friend
// invitation played as a whole fight in the order the live room expects,
// an escape during the battle, the opponent's picture in the anchor's own
// media channel, a live-room scenario's scripted fight that never runs
// alongside a fight of the anchor's own, and the live room's scripted fight
// that the client and the fight query agree on.
#include "live/manager/RLiveMgr.h"
#include "localserver/RLocalPkCommands.h"
#include "localserver/RLocalServer.h"
#include "rnetwork/RWsComm.h"
#include "rtc/SimulatedRtcEngine.h"
#include "support/FastScenario.h"
#include "support/LocalServerFixture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QMap>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using peltra::test::LocalServerFixture;
using peltra::test::settle;

namespace {

RLiveMgr* mgr()
{
    return RLiveMgr::getInstance();
}

const QString kOwnRoom = QStringLiteral("LP10001");

// The fight broadcasts the client receives, by name, with their "type".
class Heard : public QObject
{
public:
    Heard()
    {
        connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, this, [this](int, RProtoMsgPtr message) {
            if (!message)
                return;
            const QString name = message->getProtoName();
            if (!name.startsWith(QLatin1String("LiveResult.")))
                return;
            qint32 type = -1;
            message->getInt32(QStringLiteral("type"), type, -1);
            QString userId;
            message->getString(QStringLiteral("userId"), userId, QString());
            names << (type >= 0 ? QStringLiteral("%1/%2").arg(name.mid(11)).arg(type) : name.mid(11));
            users << userId;
        });
    }
    bool has(const QString& name) const { return names.contains(name); }
    QStringList names;
    QStringList users;
};

// The media channel the client joins for the anchor's live room.
QString ownChannel()
{
    return QString::number(RLiveMgr::toSdkRoomNumber(RLiveMgr::toLpRoomId(LocalServerFixture::kSignedInUser)));
}

bool pictureIn(const QString& channel, agora::rtc::UserId uid)
{
    return agora::rtc::SimulatedRtcEngine::remoteUsers(channel).contains(uid);
}

// A scripted fight as a live-room scenario plays it: the invitation from
// 10002 at once, the opponent's picture, then a marker moment late enough
// to be dropped.
QJsonObject scriptedFight(int markerAt)
{
    const QJsonObject invitation { { QStringLiteral("inviterId"), QStringLiteral("10002") },
        { QStringLiteral("inviteeId"), LocalServerFixture::kSignedInUser }, { QStringLiteral("type"), 0 } };
    const QJsonArray steps {
        QJsonObject { { QStringLiteral("at"), 0 },
            { QStringLiteral("broadcast"), QStringLiteral("LiveResult.InviteActionBroadcast") },
            { QStringLiteral("message"), invitation } },
        QJsonObject { { QStringLiteral("at"), 50 },
            { QStringLiteral("rtc"),
                QJsonObject { { QStringLiteral("channel"), ownChannel() }, { QStringLiteral("join"), 10002 } } } },
        QJsonObject { { QStringLiteral("at"), markerAt },
            { QStringLiteral("broadcast"), QStringLiteral("LiveResult.FightSpecialBroadcast") },
            { QStringLiteral("message"), QJsonObject { { QStringLiteral("type"), 9 } } } },
    };
    return { { QStringLiteral("scriptedFight"),
        QJsonObject { { QStringLiteral("anchorId"), LocalServerFixture::kSignedInUser },
            { QStringLiteral("inviterId"), QStringLiteral("10002") }, { QStringLiteral("steps"), steps } } } };
}

// The scores the client heard, by room, from the rank broadcasts.
class HeardScores : public QObject
{
public:
    HeardScores()
    {
        connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, this, [this](int, RProtoMsgPtr message) {
            if (!message || message->getProtoName() != QLatin1String("LiveResult.FightRankInfo"))
                return;
            QString roomId;
            qint32 total = 0;
            message->getString(QStringLiteral("roomId"), roomId, QString());
            message->getInt32(QStringLiteral("total"), total, 0);
            totals.insert(roomId, total);
        });
    }
    QMap<QString, int> totals;
};

// The room's fight as the server's fight query answers it: the state, and
// the total of each side by room.
QPair<int, QMap<QString, int>> fightRecord(const QString& roomId)
{
    RProtoBufMessage request;
    request.make(QStringLiteral("LiveRoomCmd.proto"), QStringLiteral("LiveRoomCmd.getLiveRoomFightData"));
    request.setString(QStringLiteral("roomId"), roomId);
    const auto reply = settle(RRServerComm::getInstance()->requestRRServer(
        QStringLiteral("LiveRoomCmd.getLiveRoomFightData"), request, false, false));
    QMap<QString, int> totals;
    if (reply.value.message) {
        for (const QJsonValue& side : reply.value.message->toJsonObject().value(QStringLiteral("list")).toArray())
            totals.insert(side.toObject().value(QStringLiteral("roomId")).toString(),
                side.toObject().value(QStringLiteral("total")).toInt());
    }
    return { reply.fulfilled ? reply.value.state : -1, totals };
}

bool fighting()
{
    const auto reply = settle(mgr()->checkFightRoom(kOwnRoom));
    bool data = false;
    if (reply.fulfilled && reply.value.message)
        reply.value.message->getBool(QStringLiteral("data"), data, false);
    return data;
}

} // namespace

class TestPkServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RLocalPk::timeScale = 0.02; // the script's 80 s in 1.6 s
        QVERIFY(m_server.start());
    }

    void cleanupTestCase() { m_server.stop(); }

    // The wallet of the demo anchor holds three "盘TA"; the fourth is short.
    void inquireSpendsTheWallet()
    {
        QList<int> states;
        for (int i = 0; i < 4; ++i)
            states << settle(RLiveMgr::sendInquire(kOwnRoom)).value.state;
        QCOMPARE(states, (QList<int> { 1, 1, 1, 2006 }));
    }

    // The world's random outcomes in turn: an opponent who accepts (a fight
    // follows), nobody free (3063) and nobody answering (a later report).
    void randomOutcomes()
    {
        QList<int> states;
        bool failReport = false;
        bool escaped = false;
        for (int i = 0; i < 3; ++i) {
            Heard heard;
            states << settle(mgr()->randomInviteFight()).value.state;
            if (states.last() != 1)
                continue;
            QTRY_VERIFY(heard.has(QStringLiteral("FightRandomFailBroadcast"))
                || heard.has(QStringLiteral("InviteActionBroadcast/2")));
            failReport = failReport || heard.has(QStringLiteral("FightRandomFailBroadcast"));
            if (heard.has(QStringLiteral("InviteActionBroadcast/2"))) {
                QVERIFY(settle(mgr()->exitFight(kOwnRoom, false)).fulfilled);
                QTRY_VERIFY(heard.has(QStringLiteral("FleeFightBroadcast")));
                escaped = true;
            }
        }
        std::sort(states.begin(), states.end());
        QCOMPARE(states, (QList<int> { 1, 1, 3063 }));
        QVERIFY(failReport);
        QVERIFY(escaped);
    }

    // An accepted friend invitation: announced, accepted, then the battle's
    // heartbeats, rankings and special moment, the result with the
    // punishment phase, the anchor's new figures and the end.
    void friendFightPlaysInOrder()
    {
        Heard heard;
        QCOMPARE(settle(mgr()->inviteFight(QStringLiteral("10002"), "T", "C", 300)).value.state, 1);
        QTRY_VERIFY_WITH_TIMEOUT(heard.has(QStringLiteral("InviteActionBroadcast/2")), 10000);
        QVERIFY(fighting());
        // The opponent's picture comes into the channel the client joined.
        QTRY_VERIFY(pictureIn(ownChannel(), 10002));
        QTRY_VERIFY_WITH_TIMEOUT(heard.has(QStringLiteral("FightWinInfoBroadcast/7")), 10000);
        QVERIFY(!fighting());
        QTRY_VERIFY(!pictureIn(ownChannel(), 10002));
        const auto first = [&heard](const QString& name) { return heard.names.indexOf(name); };
        QCOMPARE(first(QStringLiteral("InviteActionBroadcast/0")), 0);
        QVERIFY(first(QStringLiteral("InviteActionBroadcast/2")) < first(QStringLiteral("FightHeartBeatBroadcast/5")));
        QVERIFY(first(QStringLiteral("FightHeartBeatBroadcast/5")) < first(QStringLiteral("FightRankInfo")));
        QVERIFY(first(QStringLiteral("FightRankInfo")) < first(QStringLiteral("FightSpecialBroadcast/1")));
        QVERIFY(first(QStringLiteral("FightSpecialBroadcast/1")) < first(QStringLiteral("FightWinInfoBroadcast/6")));
        QVERIFY(first(QStringLiteral("FightWinInfoBroadcast/6")) < first(QStringLiteral("FightHeartBeatBroadcast/6")));
        QVERIFY(first(QStringLiteral("AnchorFightInfo")) > first(QStringLiteral("FightWinInfoBroadcast/6")));
        QCOMPARE(heard.names.last(), QStringLiteral("FightWinInfoBroadcast/7"));
    }

    // Only an anchor with a room of her own takes a PK: a viewer of the
    // world, someone the world does not know and the anchor herself are
    // refused.
    void onlyAnAnchorWithARoomIsInvited_data()
    {
        QTest::addColumn<QString>("invitee");
        QTest::newRow("a viewer") << QStringLiteral("10004");
        QTest::newRow("nobody of the world") << QStringLiteral("99999");
        QTest::newRow("the anchor herself") << QString(LocalServerFixture::kSignedInUser);
    }

    void onlyAnAnchorWithARoomIsInvited()
    {
        QFETCH(QString, invitee);
        QCOMPARE(settle(mgr()->inviteFight(invitee, "T", "C", 300)).value.state, 3062);
        // Nothing is pending: the anchor invites an anchor at once.
        QCOMPARE(settle(mgr()->inviteFight(QStringLiteral("10006"), "T", "C", 300)).value.state, 1);
        QVERIFY(settle(mgr()->cancelInvite(QStringLiteral("10006"))).fulfilled);
    }

    // Leaving during the battle is an escape the room hears of, by the
    // anchor's id; the fight's remaining steps never come.
    void escapeDuringBattle()
    {
        Heard heard;
        QCOMPARE(settle(mgr()->inviteFight(QStringLiteral("10006"), "T", "C", 300)).value.state, 1);
        QTRY_VERIFY_WITH_TIMEOUT(heard.has(QStringLiteral("InviteActionBroadcast/2")), 10000);
        QVERIFY(settle(mgr()->exitFight(kOwnRoom, false)).fulfilled);
        QTRY_VERIFY(heard.has(QStringLiteral("FleeFightBroadcast")));
        QCOMPARE(heard.users.at(heard.names.indexOf(QStringLiteral("FleeFightBroadcast"))),
            LocalServerFixture::kSignedInUser);
        QTRY_VERIFY(heard.has(QStringLiteral("AnchorFightInfo")));
        QVERIFY(!fighting());
        // Long enough for the whole script at this pace: nothing more of it comes.
        QSignalSpy more(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast);
        QVERIFY(!more.wait(2000));
    }

    // A scripted fight due while the anchor's own invitation waits for its
    // answer, or while the anchor's own fight runs, is skipped whole.
    void scriptedFightWaitsForAFreeAnchor_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("own invitation pending") << false;
        QTest::newRow("own fight running") << true;
    }

    void scriptedFightWaitsForAFreeAnchor()
    {
        QFETCH(bool, accepted);
        const double pace = RLocalPk::timeScale;
        RLocalPk::timeScale = accepted ? 0.02 : 1.0; // a pending invitation lasts its 5 s
        Heard heard;
        QCOMPARE(settle(mgr()->inviteFight(QStringLiteral("10006"), "T", "C", 300)).value.state, 1);
        RLocalPk::timeScale = pace;
        QTRY_VERIFY(heard.has(QStringLiteral("InviteActionBroadcast/0")));
        if (accepted)
            QTRY_VERIFY(heard.has(QStringLiteral("InviteActionBroadcast/2")));
        QVERIFY(m_server.server()->playStep(scriptedFight(0)));
        // Skipped: the anchor may still invite, and no scripted moment comes.
        QCOMPARE(settle(mgr()->inviteFight(QStringLiteral("10006"), "T", "C", 300)).value.state, 1);
        QVERIFY(settle(mgr()->cancelInvite(QStringLiteral("10006"))).fulfilled);
        QVERIFY(settle(mgr()->exitFight(kOwnRoom, false)).fulfilled);
        QVERIFY(!heard.has(QStringLiteral("FightSpecialBroadcast/9")));
        QVERIFY(!pictureIn(ownChannel(), 10002));
    }

    // While a scripted fight plays, the anchor's own invitations and random
    // matches are refused; refusing the scripted invitation drops the rest of
    // it, its picture included, and frees the anchor.
    void scriptedFightHoldsOffOwnInvitations()
    {
        Heard heard;
        QElapsedTimer started;
        started.start();
        QVERIFY(m_server.server()->playStep(scriptedFight(1500)));
        QTRY_VERIFY(heard.has(QStringLiteral("InviteActionBroadcast/0")));
        QCOMPARE(settle(mgr()->inviteFight(QStringLiteral("10006"), "T", "C", 300)).value.state, 3060);
        QCOMPARE(settle(mgr()->randomInviteFight()).value.state, 3060);
        QTRY_VERIFY(pictureIn(ownChannel(), 10002));

        QVERIFY(settle(mgr()->refuseInvite(QStringLiteral("10002"))).fulfilled);
        QTRY_VERIFY(!pictureIn(ownChannel(), 10002));
        QCOMPARE(settle(mgr()->inviteFight(QStringLiteral("10006"), "T", "C", 300)).value.state, 1);
        QVERIFY(settle(mgr()->cancelInvite(QStringLiteral("10006"))).fulfilled);
        // Past the marker's time, it never came.
        QTRY_VERIFY(started.hasExpired(1800));
        QVERIFY(!heard.has(QStringLiteral("FightSpecialBroadcast/9")));
    }

    // A scripted fight played to its end frees the anchor again.
    void scriptedFightEndsFree()
    {
        Heard heard;
        QVERIFY(m_server.server()->playStep(scriptedFight(100)));
        QTRY_VERIFY(heard.has(QStringLiteral("FightSpecialBroadcast/9")));
        QTRY_COMPARE(settle(mgr()->inviteFight(QStringLiteral("10006"), "T", "C", 300)).value.state, 1);
        QVERIFY(settle(mgr()->cancelInvite(QStringLiteral("10006"))).fulfilled);
        // The picture stays: this script never lets it leave.
        agora::rtc::SimulatedRtcEngine::remoteUserLeave(ownChannel(), 10002);
    }

    // The live room's scripted PK is one fight the client and the world
    // agree on: its broadcasts reach the anchor, the opponent's scores name
    // the opponent's live room, and while it runs the room's fight query
    // answers it (never "no fight") with the totals the room was told, up to
    // the result; after its end the query says there is none.
    void liveRoomScenarioFightAgrees()
    {
        // A fight of the anchor's own from an earlier case may still run; the
        // scripted one starts only when the anchor is free.
        QVERIFY(settle(mgr()->exitFight(kOwnRoom, false)).fulfilled);
        Heard heard;
        HeardScores scores;
        QTemporaryFile fast(QDir::tempPath() + QStringLiteral("/liveroom-pk-XXXXXX.json"));
        // the script at a twentieth of its time
        QVERIFY(peltra::test::writeFastScenario(QStringLiteral("liveroom-pk.json"), 20, fast, true));
        // Asked on each heartbeat, as the live room does, without waiting for
        // the answer: beats come 250 ms apart, and a busy machine handles
        // several at once. The totals heard after each score broadcast are
        // kept; a reply reflects the scores the server had sent before it.
        struct Asked
        {
            int heardBefore = 0; // score broadcasts heard when it was asked
            bool settled = false;
            bool overWhenAnswered = false; // the end of the fight was heard by then
            QPair<int, QMap<QString, int>> record;
        };
        struct Questions
        {
            QList<QMap<QString, int>> heardTotals { {} };
            bool over = false;
            QList<Asked> asked;
        };
        const auto questions = std::make_shared<Questions>();
        QObject listening;
        connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &listening,
            [questions, &scores](int, RProtoMsgPtr message) {
                if (!message)
                    return;
                const QString name = message->getProtoName();
                qint32 type = -1;
                message->getInt32(QStringLiteral("type"), type, -1);
                if (name == QLatin1String("LiveResult.FightRankInfo"))
                    questions->heardTotals.append(scores.totals);
                if (name == QLatin1String("LiveResult.FightWinInfoBroadcast") && type == 7)
                    questions->over = true;
                if (name != QLatin1String("LiveResult.FightHeartBeatBroadcast") || (type != 5 && type != 6)
                    || questions->over)
                    return;
                const int index = questions->asked.size();
                questions->asked.append(Asked { int(questions->heardTotals.size()) - 1 });
                RProtoBufMessage request;
                request.make(QStringLiteral("LiveRoomCmd.proto"), QStringLiteral("LiveRoomCmd.getLiveRoomFightData"));
                request.setString(QStringLiteral("roomId"), kOwnRoom);
                RRServerComm::getInstance()
                    ->requestRRServer(QStringLiteral("LiveRoomCmd.getLiveRoomFightData"), request, false, false)
                    .then([questions, index](const RRServerResponse& reply) {
                        Asked& entry = questions->asked[index];
                        entry.settled = true;
                        entry.overWhenAnswered = questions->over;
                        entry.record.first = reply.state;
                        if (reply.message) {
                            for (const QJsonValue& side :
                                reply.message->toJsonObject().value(QStringLiteral("list")).toArray())
                                entry.record.second.insert(side.toObject().value(QStringLiteral("roomId")).toString(),
                                    side.toObject().value(QStringLiteral("total")).toInt());
                        }
                    })
                    .fail([questions, index] { questions->asked[index].settled = true; });
            });
        QVERIFY(m_server.server()->playScenario(fast.fileName()));
        // The fight starts once the anchor accepts the invitation.
        QTRY_VERIFY_WITH_TIMEOUT(heard.has(QStringLiteral("InviteActionBroadcast/0")), 5000);
        QVERIFY(settle(mgr()->agreeInvite(QStringLiteral("10002"))).fulfilled);
        QTRY_VERIFY_WITH_TIMEOUT(heard.has(QStringLiteral("InviteActionBroadcast/2")), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(heard.has(QStringLiteral("FightWinInfoBroadcast/7")), 15000);
        const QList<Asked>& asked = questions->asked;
        QTRY_VERIFY(std::all_of(asked.cbegin(), asked.cend(), [](const Asked& entry) { return entry.settled; }));
        const QList<QMap<QString, int>>& heardTotals = questions->heardTotals;

        // The script beats twelve times in the battle and five in the
        // punishment before the result.
        QCOMPARE(asked.size(), 17);
        int answered = 0;
        for (const Asked& entry : asked) {
            if (entry.record.first == 3040) {
                // Only a question that reached the server after the fight
                // ended finds none, and its end was heard before the answer.
                QVERIFY(entry.overWhenAnswered);
                continue;
            }
            QCOMPARE(entry.record.first, 1);
            QCOMPARE(
                entry.record.second.keys(), (QList<QString> { QStringLiteral("LP10001"), QStringLiteral("LP10002") }));
            // The record holds the scores of one of the moments the client
            // heard, no earlier than the one it had heard when it asked.
            bool agrees = false;
            for (int moment = entry.heardBefore; moment < heardTotals.size() && !agrees; ++moment) {
                const QMap<QString, int>& totals = heardTotals.at(moment);
                agrees = std::all_of(totals.keyBegin(), totals.keyEnd(),
                    [&](const QString& room) { return entry.record.second.value(room) == totals.value(room); });
            }
            QVERIFY2(agrees, qPrintable(QStringLiteral("heartbeat answer %1").arg(answered)));
            ++answered;
        }
        QVERIFY(answered >= 1);
        QCOMPARE(scores.totals.keys(), (QList<QString> { QStringLiteral("LP10001"), QStringLiteral("LP10002") }));
        QCOMPARE(scores.totals.value(QStringLiteral("LP10001")), 4100);
        QCOMPARE(scores.totals.value(QStringLiteral("LP10002")), 1300);
        QTRY_COMPARE(fightRecord(kOwnRoom).first, 3040);
        QTRY_VERIFY_WITH_TIMEOUT(!pictureIn(QStringLiteral("805316369"), 10002), 30000);
        QTRY_COMPARE(settle(mgr()->inviteFight(QStringLiteral("10006"), "T", "C", 300)).value.state, 1);
        QVERIFY(settle(mgr()->cancelInvite(QStringLiteral("10006"))).fulfilled);
    }

private:
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestPkServer)
#include "tst_pkserver.moc"
