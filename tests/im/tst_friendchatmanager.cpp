// The private-chat manager as the live manager drives it: a friend deletion
// (by request or by the peer's broadcast) announces the change once, after the
// conversation with the user is gone; refusals announce nothing. The send-key
// choice reaches the settings file at once.
#include "im/rFriendChatManager.h"
#include "imvex/RImMgr.h"
#include "imvex/RImStore.h"
#include "imvex/VUZConvType.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/rooms/rUserListModel.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

const QString kSelf = QStringLiteral("10001");

bool hasConversation(const QString& userId)
{
    return RImMgr::getInstance()->getConvIds(kVUZConv_C2C).contains(userId);
}

} // namespace

class TestFriendChatManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
        m_live = RLiveMgr::getInstance();
    }

    void cleanupTestCase()
    {
        m_server.stop();
        m_log.stop();
    }

    void init() { m_log.clear(); }

    void cleanup() { m_server.server()->reset(); }

    void friendDeletionAnnouncesTheRemovedConversation_data()
    {
        QTest::addColumn<QString>("way"); // "delFriend", "delCloseFriend" or "broadcast"
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("initiator"); // of the broadcast
        QTest::addColumn<int>("state"); // of the request's reply
        QTest::addColumn<bool>("removed");

        QTest::newRow("delFriend") << "delFriend"
                                   << "10102"
                                   << "" << 1 << true;
        QTest::newRow("delCloseFriend") << "delCloseFriend"
                                        << "10104"
                                        << "" << 1 << true;
        QTest::newRow("delFriend refused") << "delFriend"
                                           << "10105"
                                           << "" << 2000 << false;
        QTest::newRow("peer deleted us") << "broadcast"
                                         << "10106"
                                         << "10106" << 1 << true;
        QTest::newRow("our own deletion echoed") << "broadcast"
                                                 << "10107" << kSelf << 1 << false;
    }

    void friendDeletionAnnouncesTheRemovedConversation()
    {
        QFETCH(QString, way);
        QFETCH(QString, userId);
        QFETCH(QString, initiator);
        QFETCH(int, state);
        QFETCH(bool, removed);
        QVERIFY(RImMgr::getInstance()->initIM(QStringLiteral("10002"))); // reopened below with the new row
        {
            RImStore store(QStringLiteral("chat-manager-test"));
            QVERIFY(store.open(QStringLiteral("res/im/%1/im.db").arg(kSelf)));
            QVERIFY(store.saveConversation({ userId, kVUZConv_C2C, 0, 1000 }));
        }
        QVERIFY(RImMgr::getInstance()->initIM(kSelf));
        QVERIFY(hasConversation(userId));
        m_live->getFriendListModel()->addUser(userId);

        int updates = 0;
        bool goneAtFirstUpdate = false;
        const auto connection = connect(rFriendChatManager::getInstance(), &rFriendChatManager::sigUpdate, this, [&] {
            if (updates++ == 0) {
                goneAtFirstUpdate = !hasConversation(userId);
            }
        });

        if (way == QLatin1String("broadcast")) {
            const QString name = QStringLiteral("UserResult.ChangeUserFriendStatus");
            m_server.broadcast(name,
                *LocalServerFixture::message(name,
                    { { "initiator", initiator }, { "accepter", kSelf == initiator ? userId : kSelf },
                        { "status", 3 } }));
            QTRY_VERIFY(!m_log.lines().filter(QStringLiteral("修改好友状态广播——删除好友")).isEmpty());
        } else {
            if (state != 1) {
                m_server.onReply(QStringLiteral("MyCmd.delFriend"), LocalServerFixture::reply(state));
            }
            const auto outcome = peltra::test::settle(
                way == QLatin1String("delFriend") ? m_live->delFriend(userId) : m_live->delCloseFriend(userId));
            QCOMPARE(outcome.fulfilled, removed);
        }
        disconnect(connection);

        QCOMPARE(updates, removed ? 1 : 0);
        QCOMPARE(goneAtFirstUpdate, removed);
        QCOMPARE(hasConversation(userId), !removed);
        QCOMPARE(m_live->getFriendListModel()->contains(userId), !removed);
        m_live->getFriendListModel()->clearUsers();
    }

    void bothUpdateCallsAnnounce()
    {
        rFriendChatManager* manager = rFriendChatManager::getInstance();
        QCOMPARE(rFriendChatManager::getInstance(), manager);
        QVERIFY(!manager->parent());
        QSignalSpy updates(manager, &rFriendChatManager::sigUpdate);
        manager->notifyUpdate();
        QVERIFY(QMetaObject::invokeMethod(manager, "sltUpdateChatList"));
        QCOMPARE(updates.count(), 2);
    }

    void sendKeyIsWrittenAtOnce_data()
    {
        QTest::addColumn<int>("sendKey");
        QTest::newRow("1") << 1;
        QTest::newRow("0") << 0;
    }

    void sendKeyIsWrittenAtOnce()
    {
        QFETCH(int, sendKey);
        rFriendChatManager::getInstance()->setSendKey(sendKey);
        QCOMPARE(rFriendChatManager::getInstance()->getSendKey(), sendKey);
        QSettings file(QStringLiteral("Tqsetting.ini"), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("SendKey/value"), -1).toInt(), sendKey);
    }

private:
    LocalServerFixture m_server;
    peltra::test::LogCapture m_log;
    RLiveMgr* m_live = nullptr;
};

PELTRA_TEST_MAIN(TestFriendChatManager)
#include "tst_friendchatmanager.moc"
