// The private-chat manager as the live manager drives it: a friend deletion
// (by request or by the peer's broadcast) announces the change once, after the
// conversation with the user is gone; refusals announce nothing. The send-key
// choice reaches the settings file at once. The chat-user cache fills from
// the details reply only; the toast stands in the middle of the manager.
#include "im/chat/rFriendChatManager.h"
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

#include "widgets/LabelToast.h"

#include <QSettings>
#include <QSignalSpy>
#include <QUrl>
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

    // An uncached peer gets a default record at once and a request each time
    // it is asked for until a reply arrives; the reply's own id keys the cache.
    void chatUserCacheFillsFromTheReply()
    {
        const QString command = QStringLiteral("UserDetailCmd.getChatUserInfo");
        rFriendChatManager* manager = rFriendChatManager::getInstance();
        QCOMPARE(manager->getChatUserInfo(QString(), 2).userId, QString());
        QCOMPARE(m_server.requests(command).size(), 0);

        m_server.server()->setHoldReplies(command, true);
        QCOMPARE(manager->getChatUserInfo(QStringLiteral("20001"), 2).userId, QString());
        QCOMPARE(manager->getChatUserInfo(QStringLiteral("20001"), 1).nickName, QString());
        QVERIFY(m_server.waitForRequest(command, 2));
        qint32 source = 0;
        m_server.lastRequest(command).message->getInt32(QStringLiteral("sourceType"), source);
        QCOMPARE(source, 1);
        QString asked;
        m_server.lastRequest(command).message->getString(QStringLiteral("userId"), asked);
        QCOMPARE(asked, QStringLiteral("20001"));
        m_server.server()->setHoldReplies(command, false);

        // The server answers for another id than the one asked: the record
        // goes under the reply's id; flags the reply leaves out read as set.
        m_server.onReply(command,
            LocalServerFixture::reply(1,
                LocalServerFixture::message(command,
                    { { "userId", "20002" }, { "nickName", "%E5%B0%8F%E9%9B%AA" }, { "isPotentialUser", true },
                        { "sex", 2 }, { "intimateTime", 5000000000.0 } })));
        const auto outcome = peltra::test::settle(manager->requestChatUserInfo(QStringLiteral("20001"), 2));
        QVERIFY(outcome.fulfilled);
        const ChatUserInfo stored = manager->getChatUserInfo(QStringLiteral("20002"), 2);
        QCOMPARE(stored.userId, QStringLiteral("20002"));
        QCOMPARE(stored.nickName, QStringLiteral("%E5%B0%8F%E9%9B%AA"));
        QVERIFY(stored.isPotentialUser);
        QVERIFY(stored.isBlackList);
        QVERIFY(stored.liveFocus);
        QCOMPARE(stored.sex, 2);
        QCOMPARE(stored.intimateTime, Q_INT64_C(5000000000));
        const int asks = m_server.requests(command).size();
        QCOMPARE(manager->getChatUserInfo(QStringLiteral("20001"), 2).userId, QString());
        QVERIFY(m_server.waitForRequest(command, asks + 1));
    }

    // A refused or empty reply rejects the request and leaves the cache alone.
    void chatUserFailuresLeaveTheCache_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << 1002 << false << QStringLiteral("用户不存在");
        QTest::newRow("no message") << 1 << false << QStringLiteral("UserDetailCmd_getChatUserInfo为空，status = 1!");
    }

    void chatUserFailuresLeaveTheCache()
    {
        QFETCH(int, state);
        QFETCH(bool, withMessage);
        QFETCH(QString, text);
        const QString command = QStringLiteral("UserDetailCmd.getChatUserInfo");
        m_server.onReply(command,
            LocalServerFixture::reply(state, withMessage ? LocalServerFixture::message(command) : RProtoMsgPtr(),
                state == 1 ? QString() : text));
        rFriendChatManager* manager = rFriendChatManager::getInstance();
        const auto outcome = peltra::test::settle(manager->requestChatUserInfo(QStringLiteral("20009"), 2));
        QVERIFY(outcome.rejected);
        QVERIFY(outcome.hasError);
        QCOMPARE(outcome.error.getText(), text);
        QCOMPARE(outcome.error.getCode(), state);
        QCOMPARE(manager->getChatUserInfo(QStringLiteral("20009"), 2).userId, QString());
    }

    // The embedded server answers with the world's user, nickname encoded.
    void chatUserFromTheWorld()
    {
        rFriendChatManager* manager = rFriendChatManager::getInstance();
        QVERIFY(peltra::test::settle(manager->requestChatUserInfo(QStringLiteral("10003"), 2)).fulfilled);
        const ChatUserInfo user = manager->getChatUserInfo(QStringLiteral("10003"), 2);
        QCOMPARE(QUrl::fromPercentEncoding(user.nickName.toLatin1()), QStringLiteral("路过的鲸鱼"));
        QVERIFY(!user.isPotentialUser);
        QVERIFY(peltra::test::settle(manager->requestChatUserInfo(QStringLiteral("10110"), 1)).fulfilled);
        QVERIFY(manager->getChatUserInfo(QStringLiteral("10110"), 1).isPotentialUser);
    }

    void toastStandsInTheMiddle()
    {
        rFriendChatManager* manager = rFriendChatManager::getInstance();
        manager->resize(847, 700);
        manager->showToast(QStringLiteral("请选择礼物"));
        auto* toast = manager->findChild<LabelToast*>(QStringLiteral("toast"));
        QVERIFY(toast);
        QVERIFY(!toast->isHidden());
        QCOMPARE(toast->text(), QStringLiteral("请选择礼物"));
        QVERIFY((toast->geometry().center() - manager->rect().center()).manhattanLength() <= 1);
    }

private:
    LocalServerFixture m_server;
    peltra::test::LogCapture m_log;
    RLiveMgr* m_live = nullptr;
};

PELTRA_TEST_MAIN(TestFriendChatManager)
#include "tst_friendchatmanager.moc"
