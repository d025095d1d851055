// The PK the embedded server simulates for the signed-in anchor: "盘TA"
// against the wallet, the random match's three outcomes, an accepted friend
// invitation played as a whole fight in the order the live room expects,
// and an escape during the battle.
#include "live/manager/RLiveMgr.h"
#include "localserver/RLocalPkCommands.h"
#include "rnetwork/RWsComm.h"
#include "support/LocalServerFixture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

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
        QTRY_VERIFY_WITH_TIMEOUT(heard.has(QStringLiteral("FightWinInfoBroadcast/7")), 10000);
        QVERIFY(!fighting());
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

    // Leaving during the battle is an escape the room hears of, by the
    // anchor's id; the fight's remaining steps never come.
    void escapeDuringBattle()
    {
        Heard heard;
        QCOMPARE(settle(mgr()->inviteFight(QStringLiteral("10004"), "T", "C", 300)).value.state, 1);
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

private:
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestPkServer)
#include "tst_pkserver.moc"
