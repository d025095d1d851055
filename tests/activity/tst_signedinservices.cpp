// The services started after sign-in that keep a small state of their own:
// the week-star gift ids, the gift sending with its combos and the signed-in
// user's recharge flags.
#include "activity/rActivityWebResultManager.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/rGiftManager.h"
#include "support/LocalServerFixture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

// Wraps the ids into a reply with state 1, so an empty array gives an accepted answer without ids,
// which is a different case from a refusal.
RRServerResponse weekStars(const QJsonArray& ids)
{
    const QString command = QStringLiteral("BagCmd.getWeekStarGifts");
    return LocalServerFixture::reply(1, LocalServerFixture::message(command, { { "datas", ids } }));
}

} // namespace

// The managers under test are singletons that outlive a test function and a data row, while init()
// resets only the local server. What one case leaves in a manager is there for the next:
// sendingOneGift() waits its combo out for that reason, and the refused recharge row depends on
// it.
class TestSignedInServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        // The signed-in user for the whole class: the "to oneself" row sends to this id, and the
        // recharge request must carry it in userIds.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    }
    void cleanupTestCase() { m_server.stop(); }
    // Qt Test runs this before each test function and again before each data row, so the request
    // counts below start afresh per row.
    void init() { m_server.server()->reset(); }

    // The ids are kept sorted; only a changed set is announced, and a reply
    // without ids or a refusal keeps the ids there are.
    void weekStarIds()
    {
        rGiftManager* gifts = rGiftManager::getInstance();
        // The spy is never cleared, so the counts below are running totals: 1 after the first set,
        // still 1 after the three asks that change nothing, 2 after C3.
        QSignalSpy changed(gifts, &rGiftManager::sigUpdateWeekStarTag);
        // The reply has to be in place before the request goes out. The sync lets the client take
        // the answer in before the caller checks, and clearing the requests makes the next wait
        // depend on a new request.
        const auto ask = [&](const RRServerResponse& reply) {
            m_server.onReply(QStringLiteral("BagCmd.getWeekStarGifts"), reply);
            gifts->updateWeekStarTag();
            QVERIFY(m_server.waitForRequest(QStringLiteral("BagCmd.getWeekStarGifts")));
            QVERIFY(peltra::test::syncWithServer());
            m_server.server()->clearRequests();
        };
        ask(weekStars({ "B2", "A1" }));
        QCOMPARE(changed.count(), 1);
        QVERIFY(gifts->isWeekStarGift(QStringLiteral("A1")));
        QVERIFY(!gifts->isWeekStarGift(QStringLiteral("a1")));
        QVERIFY(!gifts->isWeekStarGift(QString()));
        ask(weekStars({ "A1", "B2" })); // the same set in another order
        QCOMPARE(changed.count(), 1);
        // Both ways of getting no ids run before the one check: an accepted empty list, then state
        // 2000.
        ask(weekStars({}));
        ask(LocalServerFixture::reply(2000));
        QCOMPARE(changed.count(), 1);
        QVERIFY(gifts->isWeekStarGift(QStringLiteral("B2")));
        ask(weekStars({ "C3" }));
        QCOMPARE(changed.count(), 2);
        // A new set replaces the old one and is not merged into it.
        QVERIFY(!gifts->isWeekStarGift(QStringLiteral("A1")));
    }

    // One gift to one user: refused for oneself before sending; accepted, it
    // refreshes the wallet and joins the combo; refused by the server, its
    // text is shown and handed on.
    void sendingOneGift_data()
    {
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("fulfilled");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("notices");
        QTest::newRow("accepted") << "20002" << 1 << true << true << QString() << QStringList();
        // State 1 plays no part here because no request leaves the client. The error text reaches
        // the caller only, so no notice is expected.
        QTest::newRow("to oneself") << "10001" << 1 << false << false << "不可以送给自己" << QStringList();
        QTest::newRow("not enough diamonds")
            << "20002" << 2006 << true << false << "余额不足" << QStringList { "余额不足" };
        QTest::newRow("refused") << "20002" << 2100 << true << false << "余额不足" << QStringList { "余额不足" };
    }

    void sendingOneGift()
    {
        QFETCH(QString, receiver);
        QFETCH(int, state);
        QFETCH(bool, sent);
        QFETCH(bool, fulfilled);
        QFETCH(QString, error);
        QFETCH(QStringList, notices);
        // QTRY_COMPARE gives up after 5000 ms by default, so the run has to end well before that
        // for the wait at the end of the row to succeed.
        rGiftManager::s_comboEndMs = 1000;
        const QString command = QStringLiteral("BagCmd.sendGiftNew");
        // The accepted row gets this text too, and expects neither an error nor a notice from it.
        m_server.onReply(command, LocalServerFixture::reply(state, RProtoMsgPtr(), QStringLiteral("余额不足")));
        QStringList shown;
        // Declared after the list, the context is destroyed first and takes the connection with
        // it, so the long-lived sender cannot call the lambda once its captured list is gone.
        QObject context;
        connect(RLiveMgr::getInstance(), &RLiveMgr::sigPopupNotify, &context, [&](QString text) { shown << text; });

        rGiftManager* gifts = rGiftManager::getInstance();
        const auto outcome = peltra::test::settle(
            gifts->sendGift(receiver, QStringLiteral("g5"), 3, QStringLiteral("66"), 2, QString(), QString()));
        QVERIFY(outcome.settled());
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(command).size(), sent ? 1 : 0);
        QCOMPARE(outcome.fulfilled, fulfilled);
        QCOMPARE(outcome.error.getText(), error);
        // The condition groups as (fulfilled || !sent): the code is 0 for the accepted gift and
        // for the one refused locally, and the server's state, 2006 or 2100, otherwise.
        QCOMPARE(outcome.error.getCode(), fulfilled || !sent ? 0 : state);
        QCOMPARE(shown, notices);
        QCOMPARE(m_server.requests(QStringLiteral("BagCmd.getWallet")).size(), fulfilled ? 1 : 0);
        const GiftComboInfo combo = gifts->pendingCombo();
        QCOMPARE(combo.giftNum, fulfilled ? 3 : 0);
        QCOMPARE(combo.userId, fulfilled ? receiver : QString());
        // Nothing of the run is left for the next case.
        QTRY_COMPARE(gifts->pendingCombo().giftNum, 0);
        rGiftManager::s_comboEndMs = 5000;
    }

    // Sends of one gift to one receiver in one room with one group number add
    // up; the run is told once, when it ends.
    void combosAddUpUntilTheRunEnds()
    {
        rGiftManager::s_comboEndMs = 1000;
        rGiftManager* gifts = rGiftManager::getInstance();
        const QString command = QStringLiteral("BagCmd.handleGiftComboEnd");
        // Renders the end messages received so far as user:countxgroup, so 5 gifts to u1 in group
        // 1 read "u1:5x1". The list is cumulative, which is why later expectations repeat the
        // earlier entries.
        const auto endsTold = [&] {
            QStringList told;
            for (const RLocalRequest& request : m_server.requests(command)) {
                QString user;
                qint32 count = 0;
                qint32 group = 0;
                request.message->getString(QStringLiteral("userId"), user, QString());
                request.message->getInt32(QStringLiteral("giftNum"), count, 0);
                request.message->getInt32(QStringLiteral("groupNum"), group, 0);
                told << QStringLiteral("%1:%2x%3").arg(user).arg(count).arg(group);
            }
            return told;
        };
        gifts->sendGiftCombo({ "66", "u1", "g1", 2, 1 });
        gifts->sendGiftCombo({ "66", "u1", "g1", 0, 1 }); // ignored
        gifts->sendGiftCombo({ "66", "u1", "g1", 3, 1 });
        // Without this sync an empty list could merely mean that a message was still on its way.
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(endsTold().isEmpty());
        // Another group number ends the run at once.
        gifts->sendGiftCombo({ "66", "u1", "g1", 1, 10 });
        QTRY_COMPARE(endsTold(), QStringList { "u1:5x1" });
        // Several receivers: an empty receiver, adding up as well.
        gifts->sendGiftCombo({ "66", "", "g1", 2, 1 });
        gifts->sendGiftCombo({ "66", "", "g1", 2, 1 });
        QTRY_COMPARE(endsTold(), (QStringList { "u1:5x1", "u1:1x10", ":4x1" }));
        rGiftManager::s_comboEndMs = 5000;
    }

    void rechargeLevelFromTheFlags_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<int>("level");
        QTest::newRow("never recharged") << 1 << QJsonArray { QJsonObject { { "bEverCharge", false } } } << 1;
        // The row leaves bEverCharge98 out, and the missing flag counts as not set: level 2, not
        // 0.
        QTest::newRow("first step") << 1 << QJsonArray { QJsonObject { { "bEverCharge", true } } } << 2;
        QTest::newRow("both steps") << 1
                                    << QJsonArray { QJsonObject { { "bEverCharge", true }, { "bEverCharge98", true } } }
                                    << 0;
        QTest::newRow("last row wins") << 1
                                       << QJsonArray { QJsonObject { { "bEverCharge", true } },
                                              QJsonObject { { "bEverCharge", false } } }
                                       << 1;
        // A refusal keeps the flags of the row before and still announces the level.
        QTest::newRow("refused") << 2000 << QJsonArray() << 1;
    }

    void rechargeLevelFromTheFlags()
    {
        QFETCH(int, state);
        QFETCH(QJsonArray, rows);
        QFETCH(int, level);
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        const QString command = QStringLiteral("MyCmd.getUserOptList");
        m_server.onReply(
            command, LocalServerFixture::reply(state, LocalServerFixture::message(command, { { "list", rows } })));
        // The spy must exist before the request. Its wait() accepts only a signal emitted while it
        // waits, so the announcement has to come from the event loop, not from inside the request
        // call.
        QSignalSpy announced(hub, &rActivityWebResultManager::sigEverChargeChange);
        hub->requestUserOptList();
        QVERIFY(announced.wait());
        QCOMPARE(hub->getEverChargeLevel(), level);
        QStringList ids;
        m_server.lastRequest(command).message->getRepeatedString(QStringLiteral("userIds"), ids);
        QCOMPARE(ids, QStringList { QStringLiteral("10001") });
        qint64 type = 0;
        m_server.lastRequest(command).message->getInt64(QStringLiteral("type"), type);
        // QCOMPARE needs the same type on both sides, hence the 64-bit literal.
        QCOMPARE(type, Q_INT64_C(0x10000000));
    }

private:
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestSignedInServices)
#include "tst_signedinservices.moc"
