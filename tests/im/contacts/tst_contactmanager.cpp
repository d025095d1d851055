// The sender summary every private message carries, and the intimacy
// broadcast that reaches the open chat windows.
#include "im/chat/rContactManager.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/LocalServerFixture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;

class TestContactManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }
    void cleanupTestCase() { m_server.stop(); }

    void summaryOfTheSignedInUser_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<int>("viplv"); // with the local world's VIP level
        QTest::newRow("frame id joins the level") << "12" << 12;
        QTest::newRow("no frame") << "" << 0;
        QTest::newRow("frame not a number") << "gold" << 0;
    }

    void summaryOfTheSignedInUser()
    {
        QFETCH(QString, frame);
        QFETCH(int, viplv);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        rUserInfoManager* users = rUserInfoManager::getInstance();
        QVERIFY(peltra::test::settle(users->requestUserOptList(QStringLiteral("10001"), true)).fulfilled);
        const QSharedPointer<rUserInfo> me = users->getMyUserInfo();
        QVERIFY(me);
        me->m_strImageFrame = frame;
        const QJsonObject json
            = QJsonDocument::fromJson(rContactManager::getInstance()->buildUserDataJson(true, false).toUtf8()).object();
        QCOMPARE(json.value("_id").toString(), QStringLiteral("10001"));
        QCOMPARE(json.value("isAnimtedFace").toBool(), true);
        QCOMPARE(json.value("isPotentialUser").toBool(), false);
        QCOMPARE(json.value("name").toString(), me->getNickName());
        QCOMPARE(json.value("viplv").toInt(), me->getVipLevel() * 1000 + viplv);
        QCOMPARE(json.value("headFrameId").toString(), frame);
        QVERIFY(json.contains("useBubbleId"));
        QVERIFY(json.contains("thirdIconurl"));

        // Nobody signed in that the cache knows: no summary.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("unknown-user"));
        QVERIFY(rContactManager::getInstance()->buildUserDataJson(false, false).isEmpty());
    }

    void intimacyOnlyForTheSignedInUser_data()
    {
        QTest::addColumn<QString>("receiveId");
        QTest::addColumn<bool>("emitted");
        QTest::newRow("to me") << "10001" << true;
        QTest::newRow("to someone else") << "10002" << false;
        QTest::newRow("to nobody") << "" << false;
    }

    void intimacyOnlyForTheSignedInUser()
    {
        QFETCH(QString, receiveId);
        QFETCH(bool, emitted);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        const RProtoMsgPtr msg = LocalServerFixture::message(QStringLiteral("InteractiveResult.IntimateBroadcast"),
            { { "userId", "10005" }, { "receiveId", receiveId }, { "intimateNum", 42 } });
        QSignalSpy spy(rContactManager::getInstance(), &rContactManager::sigIntimateBroadcast);
        rContactManager::getInstance()->onIntimateBroadcast(msg);
        rContactManager::getInstance()->onIntimateBroadcast(RProtoMsgPtr());
        QCOMPARE(spy.count(), emitted ? 1 : 0);
        if (emitted) {
            QCOMPARE(spy.first().at(0).toString(), QStringLiteral("10005"));
            QCOMPARE(spy.first().at(1).toInt(), 42);
        }
        QVERIFY(rContactManager::getInstance()->getContact(QStringLiteral("10005")).bubbleId.isEmpty());
    }

private:
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestContactManager)
#include "tst_contactmanager.moc"
