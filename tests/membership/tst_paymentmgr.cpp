// The recharge package lists against the local server: the fields sent, the
// packages read (ids, duplicates, missing fields), what is stored for an empty
// reply, and the failures logged and passed on.
#include "membership/rPayMentMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

int typeOf(const RLocalRequest& request)
{
    qint32 type = 0;
    request.message->getInt32(QStringLiteral("type"), type);
    return type;
}

} // namespace

class TestPaymentMgr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("appId"), QStringLiteral("app-7"));
    }

    void cleanupTestCase()
    {
        m_server.stop();
        m_log.stop();
    }

    void init() { m_log.clear(); }

    void cleanup() { m_server.server()->reset(); }

    void requestsBothTypesAndReadsPackages()
    {
        // Type 1: ids A, B, A, one without id and one with an empty id; type 2 without a rate.
        m_server.on(QStringLiteral("RechargeCmd.getRechargeData"), [](const RLocalRequest& request) {
            if (typeOf(request) == 2) {
                return LocalServerFixture::reply(1,
                    LocalServerFixture::message(QStringLiteral("RechargeCmd.getRechargeData"),
                        { { "list", QJsonArray { QJsonObject { { "id", "d1" }, { "showTips", "60" } } } } }));
            }
            const QJsonArray list {
                QJsonObject { { "id", "A" }, { "productId", "p1" }, { "blackBean", 600 }, { "addBlackBean", 6.5 },
                    { "price", 6 }, { "showTips", "first" } },
                QJsonObject { { "id", "B" }, { "price", 30 } },
                QJsonObject { { "id", "A" }, { "price", 98 } },
                QJsonObject { { "price", 1 } },
                QJsonObject { { "id", "" }, { "price", 2 } },
            };
            return LocalServerFixture::reply(1,
                LocalServerFixture::message(QStringLiteral("RechargeCmd.getRechargeData"),
                    { { "rb_exchange_diamond", 100.5 }, { "list", list } }));
        });
        rPayMentMgr* mgr = rPayMentMgr::getInstance();
        QSignalSpy updated(mgr, &rPayMentMgr::sigPayMentUpdate);
        bool emptyAtSignal = false;
        const auto connection = connect(mgr, &rPayMentMgr::sigPayMentUpdate, this,
            [&] { emptyAtSignal = !mgr->getPaymentData(1) && !mgr->getPaymentData(2); });
        const QtPromise::QPromise<void> request = mgr->requestPaymentData();
        disconnect(connection);
        QCOMPARE(updated.count(), 1);
        QVERIFY(emptyAtSignal);
        QVERIFY(peltra::test::settle(request).fulfilled);

        const QList<RLocalRequest> requests = m_server.requests(QStringLiteral("RechargeCmd.getRechargeData"));
        QCOMPARE(requests.size(), 2);
        QCOMPARE(typeOf(requests.at(0)), 1);
        QCOMPARE(typeOf(requests.at(1)), 2);
        for (const RLocalRequest& request : requests) {
            qint32 os = 0;
            bool oepe = true;
            QString appId;
            QVERIFY(request.message->getInt32(QStringLiteral("os"), os));
            QVERIFY(request.message->getBool(QStringLiteral("oepe"), oepe, true));
            QVERIFY(request.message->getString(QStringLiteral("appId"), appId));
            QCOMPARE(os, 1);
            QCOMPARE(oepe, false);
            QCOMPARE(appId, QStringLiteral("app-7"));
        }

        const QSharedPointer<RechargeListInfo> beans = mgr->getPaymentData(1);
        QVERIFY(beans);
        QCOMPARE(beans->exchangeDiamond, 100.5);
        QCOMPARE(beans->list.size(), 3);
        QCOMPARE(beans->itemMap.keys(), (QList<QString> { QStringLiteral("A"), QStringLiteral("B") }));
        QCOMPARE(beans->itemMap.value(QStringLiteral("A")), beans->list.at(2)); // the later one wins
        const RechargeItemInfo& first = *beans->list.at(0);
        QCOMPARE(first.productId, QStringLiteral("p1"));
        QCOMPARE(first.blackBean, 600.0);
        QCOMPARE(first.addBlackBean, 6.5);
        QCOMPARE(first.price, 6);
        QCOMPARE(first.showTips, QStringLiteral("first"));
        const RechargeItemInfo& second = *beans->list.at(1);
        QCOMPARE(second.blackBean, 0.0);
        QVERIFY(second.productId.isEmpty());

        const QSharedPointer<RechargeListInfo> diamonds = mgr->getPaymentData(2);
        QVERIFY(diamonds);
        QCOMPARE(diamonds->exchangeDiamond, 0.0);
        QCOMPARE(diamonds->list.size(), 1);
        QCOMPARE(diamonds->list.first()->showTips, QStringLiteral("60"));
    }

    void embeddedServerOffersPackages()
    {
        // The default answer of the embedded server, from its world.
        rPayMentMgr* mgr = rPayMentMgr::getInstance();
        QVERIFY(peltra::test::settle(mgr->requestPaymentData()).fulfilled);
        for (int type : { 1, 2 }) {
            const QSharedPointer<RechargeListInfo> list = mgr->getPaymentData(type);
            QVERIFY(list);
            QVERIFY(!list->list.isEmpty());
            QCOMPARE(list->exchangeDiamond, 100.0);
            QCOMPARE(list->itemMap.size(), list->list.size());
            QVERIFY(list->list.first()->price > 0);
        }
        QCOMPARE(mgr->getPaymentData(1)->list.first()->blackBean, 600.0);
    }

    void emptyRepliesAndFailures_data()
    {
        QTest::addColumn<QJsonArray>("list");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("storedPackages");
        QTest::addColumn<bool>("resolved");
        QTest::addColumn<QString>("logged"); // empty: nothing logged
        QTest::addColumn<QString>("rejection");

        QTest::newRow("empty list") << QJsonArray() << 1 << true << false << 0 << true << QString() << QString();
        QTest::newRow("only packages without id") << QJsonArray { QJsonObject { { "price", 6 } } } << 1 << true << true
                                                  << 0 << true << QString() << QString();
        QTest::newRow("failed state") << QJsonArray() << 2000 << true << false << 0 << false
                                      << QStringLiteral("获取指定充值列表失败===>1 2000 失败")
                                      << QStringLiteral("失败");
        QTest::newRow("no message") << QJsonArray() << 1 << false << false << 0 << false
                                    << QStringLiteral("获取指定充值列表失败===>1 ProtoMessage为空，status = 1!")
                                    << QStringLiteral("ProtoMessage为空，status = 1!");
    }

    void emptyRepliesAndFailures()
    {
        QFETCH(QJsonArray, list);
        QFETCH(int, state);
        QFETCH(bool, withMessage);
        QFETCH(bool, stored);
        QFETCH(int, storedPackages);
        QFETCH(bool, resolved);
        QFETCH(QString, logged);
        QFETCH(QString, rejection);
        m_server.on(QStringLiteral("RechargeCmd.getRechargeData"), [&](const RLocalRequest& request) {
            if (typeOf(request) == 2) {
                return LocalServerFixture::reply(1,
                    LocalServerFixture::message(QStringLiteral("RechargeCmd.getRechargeData"),
                        { { "list", QJsonArray { QJsonObject { { "id", "d1" } } } } }));
            }
            if (!withMessage) {
                return LocalServerFixture::reply(state);
            }
            return LocalServerFixture::reply(state,
                LocalServerFixture::message(QStringLiteral("RechargeCmd.getRechargeData"), { { "list", list } }));
        });
        rPayMentMgr* mgr = rPayMentMgr::getInstance();
        const auto outcome = peltra::test::settle(mgr->requestPaymentData());
        QVERIFY(outcome.settled());
        QCOMPARE(outcome.fulfilled, resolved);
        if (!resolved) {
            // A failed state rejects with the error, a missing message with a text.
            QCOMPARE(outcome.hasError, withMessage);
            QCOMPARE(withMessage ? outcome.error.getText() : outcome.text, rejection);
            if (withMessage) {
                QCOMPARE(outcome.error.getCode(), state);
            }
        }
        QCOMPARE(bool(mgr->getPaymentData(1)), stored);
        if (stored) {
            QCOMPARE(mgr->getPaymentData(1)->list.size(), storedPackages);
        }
        QTRY_VERIFY(mgr->getPaymentData(2)); // the other type is stored in any case
        const QStringList lines = m_log.lines().filter(QStringLiteral("获取指定充值列表失败"));
        QCOMPARE(lines, logged.isEmpty() ? QStringList() : QStringList { logged });
    }

private:
    LocalServerFixture m_server;
    peltra::test::LogCapture m_log;
};

PELTRA_TEST_MAIN(TestPaymentMgr)
#include "tst_paymentmgr.moc"
