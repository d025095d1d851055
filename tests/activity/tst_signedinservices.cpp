// The services started after sign-in that keep a small state of their own:
// the week-star gift ids and the signed-in user's recharge flags.
#include "activity/rActivityWebResultManager.h"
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

RRServerResponse weekStars(const QJsonArray& ids)
{
    const QString command = QStringLiteral("BagCmd.getWeekStarGifts");
    return LocalServerFixture::reply(1, LocalServerFixture::message(command, { { "datas", ids } }));
}

} // namespace

class TestSignedInServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    }
    void cleanupTestCase() { m_server.stop(); }
    void init() { m_server.server()->reset(); }

    // The ids are kept sorted; only a changed set is announced, and a reply
    // without ids or a refusal keeps the ids there are.
    void weekStarIds()
    {
        rGiftManager* gifts = rGiftManager::getInstance();
        QSignalSpy changed(gifts, &rGiftManager::sigUpdateWeekStarTag);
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
        ask(weekStars({}));
        ask(LocalServerFixture::reply(2000));
        QCOMPARE(changed.count(), 1);
        QVERIFY(gifts->isWeekStarGift(QStringLiteral("B2")));
        ask(weekStars({ "C3" }));
        QCOMPARE(changed.count(), 2);
        QVERIFY(!gifts->isWeekStarGift(QStringLiteral("A1")));
    }

    void rechargeLevelFromTheFlags_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<int>("level");
        QTest::newRow("never recharged") << 1 << QJsonArray { QJsonObject { { "bEverCharge", false } } } << 1;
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
        QSignalSpy announced(hub, &rActivityWebResultManager::sigEverChargeChange);
        hub->requestUserOptList();
        QVERIFY(announced.wait());
        QCOMPARE(hub->getEverChargeLevel(), level);
        QStringList ids;
        m_server.lastRequest(command).message->getRepeatedString(QStringLiteral("userIds"), ids);
        QCOMPARE(ids, QStringList { QStringLiteral("10001") });
        qint64 type = 0;
        m_server.lastRequest(command).message->getInt64(QStringLiteral("type"), type);
        QCOMPARE(type, Q_INT64_C(0x10000000));
    }

private:
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestSignedInServices)
#include "tst_signedinservices.moc"
