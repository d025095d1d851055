// The live manager's friend and stranger requests and the rebuilds of its three
// contact sections against the local server: fields sent, replies read, failures
// settled, paging with a retry, and a user id never in two sections.
#include "imvex/RImMgr.h"
#include "imvex/RImStore.h"
#include "imvex/VUZConvType.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/EventRounds.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/MessageBoxes.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "widgets/MyMessageBox.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using peltra::test::closeBoxes;
using peltra::test::LocalServerFixture;
using peltra::test::visibleBoxTexts;
using QtPromise::QPromise;

namespace {

// Every log line of the run, so cases can check what was logged.
peltra::test::LogCapture g_log;

// The state of one promise as a case sees it. Pending is both flags false, fulfilled is both true,
// and rejected is settled without resolved, with the error filled in.
struct Outcome
{
    bool settled = false;
    bool resolved = false;
    RRPromiseError error;
};

// Turns a promise of any value type into an Outcome that can be polled with QTRY_VERIFY. The value
// itself is dropped, so a case that needs it attaches its own handlers. A rejection with a type
// other than RRPromiseError would not be caught here and would leave the outcome unsettled.
template <typename T> std::shared_ptr<Outcome> watch(const QPromise<T>& promise)
{
    // Both handlers hold a share of the outcome, so a promise that settles after the case has
    // returned still writes to living memory.
    auto outcome = std::make_shared<Outcome>();
    promise.then([outcome] { outcome->settled = outcome->resolved = true; })
        .fail([outcome](const RRPromiseError& error) {
            outcome->settled = true;
            outcome->error = error;
        });
    return outcome;
}

using Call = std::function<std::shared_ptr<Outcome>(RLiveMgr*)>;

// The request methods that answer with a promise, by row name.
const QMap<QString, Call>& calls()
{
    // The keys are what the data rows carry in their "call" column. The failure test makes a row
    // from each entry by itself, so a new entry here also needs its command in that test's list,
    // or the server's normal answer comes back where a failure is expected.
    static const QMap<QString, Call> map {
        { "addFriend", [](RLiveMgr* m) { return watch(m->addFriend(QStringLiteral("10102"))); } },
        { "delFriend", [](RLiveMgr* m) { return watch(m->delFriend(QStringLiteral("10102"))); } },
        { "confirm refuse", [](RLiveMgr* m) { return watch(m->confirmAddFriend(QStringLiteral("10102"), false)); } },
        { "confirm accept", [](RLiveMgr* m) { return watch(m->confirmAddFriend(QStringLiteral("10109"), true)); } },
        { "addCloseFriend", [](RLiveMgr* m) { return watch(m->addCloseFriend(QStringLiteral("10102"))); } },
        { "delCloseFriend", [](RLiveMgr* m) { return watch(m->delCloseFriend(QStringLiteral("10102"))); } },
        { "close remark",
            [](RLiveMgr*) { return watch(RLiveMgr::setCloseFriendRemark(QStringLiteral("10102"), "%E5%B0%8F")); } },
        { "friend remark", [](RLiveMgr*) { return watch(RLiveMgr::setFriendRemark(QStringLiteral("10102"), "r")); } },
        { "addStrangerMsg", [](RLiveMgr* m) { return watch(m->addStrangerMsg(QStringLiteral("42"))); } },
        { "getBlackFriendList", [](RLiveMgr* m) { return watch(m->getBlackFriendList()); } },
        { "getLiveFriendList", [](RLiveMgr* m) { return watch(m->getLiveFriendList(QString(), 10)); } },
    };
    return map;
}

// Keeps the model's own order, so comparing the result checks the order of the section as well as
// its members.
QStringList ids(rUserListModel* model)
{
    QStringList list;
    for (const QString& id : model->userList()) {
        list << id;
    }
    return list;
}

// A contact-list page handler: the total in "friendCount", the ids from index on.
RLocalServer::Handler pages(const QStringList& friendIds, const std::function<int(int)>& failAt = {})
{
    // The ids and the failure function are captured by value, because the server keeps the handler
    // long after this call has returned.
    return [friendIds, failAt](const RLocalRequest& request) {
        qint32 index = 0;
        qint32 size = 0;
        request.message->getInt32(QStringLiteral("index"), index);
        request.message->getInt32(QStringLiteral("size"), size);
        // failAt gives the state to answer for a page index, with 1 for success. With no function
        // passed, every page succeeds.
        if (const int state = failAt ? failAt(index) : 1; state != 1) {
            return LocalServerFixture::reply(state, {}, QStringLiteral("page failed"));
        }
        QJsonArray list;
        // mid() clips at the end: with 61 ids, index 60 and size 30 it gives one id, and an index
        // past the end gives an empty list. The total below is the full count whatever the page,
        // which is what the count probe is after.
        for (const QString& id : friendIds.mid(index, size)) {
            list.append(QJsonObject { { "friendId", id }, { "remark", "n" + id } });
        }
        return LocalServerFixture::reply(
            1, LocalServerFixture::message(request.command, { { "friendCount", friendIds.size() }, { "list", list } }));
    };
}

// An options handler that lists every id asked for (and extra ones).
RLocalServer::Handler options(const QStringList& extra = {})
{
    // The extra ids come back although nobody asked for them. That imitates a reply listing users
    // whose place has changed since the request was sent.
    return [extra](const RLocalRequest& request) {
        QJsonArray list;
        for (const QString& id : request.message->getRepeatedString(QStringLiteral("userIds")) + extra) {
            list.append(QJsonObject { { "userId", id }, { "nickName", "u" + id } });
        }
        return LocalServerFixture::reply(1, LocalServerFixture::message(request.command, { { "list", list } }));
    };
}

// Boils the page requests down to a list that is easy to compare. A probe followed by the pages at
// 0 and 30 reads as -1, 0, 30.
QList<int> pageIndexes(const QList<RLocalRequest>& requests)
{
    QList<int> indexes;
    for (const RLocalRequest& request : requests) {
        // The page size tells the probe from a real page, since both may start at index 0.
        qint32 index = 0;
        qint32 size = 0;
        request.message->getInt32(QStringLiteral("index"), index);
        request.message->getInt32(QStringLiteral("size"), size);
        indexes << (size == 1 ? -1 : index); // -1: the count probe
    }
    return indexes;
}

// Consecutive ids as strings: numbered(30000, 3) gives "30000", "30001" and "30002".
QStringList numbered(int from, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i) {
        list << QString::number(from + i);
    }
    return list;
}

} // namespace

// The cases share the manager, its three sections, its timers and the captured log. A rebuild is
// asynchronous and reports its end through log lines and flags, so most cases trigger something,
// wait for a line, a signal or a request, and then compare the sections. What one case leaves
// running would disturb the next, which is why cleanup() waits for it to end.
class TestLiveFriends : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        g_log.start();
        QVERIFY(m_server.start());
        // Makes 10001 the logged-in user. The broadcast cases depend on it to tell the other side
        // of a friendship from oneself.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        m_live = RLiveMgr::getInstance();
        // Short delays let retries and debounced sorts happen well within the waits. The statics
        // hold for the whole run, so a case that changes one relies on cleanup() to put it back.
        RLiveMgr::s_friendListRetryMs = 50;
        RLiveMgr::s_friendListSortDelayMs = 30;
    }

    // Many cases wait for a log line by its text, so a completion line from an earlier case would
    // end such a wait at once. The close-friend completion line even contains the text of the
    // friend one. The sections are emptied as well, because a user who is already listed changes
    // what the manager does with him.
    void init()
    {
        g_log.clear();
        m_live->getFriendListModel()->clearUsers();
        m_live->getCloseFriendListModel()->clearUsers();
        m_live->getStrangerListModel()->clearUsers();
    }

    void cleanup()
    {
        // Boxes left open would be counted by the next case, which compares the full list of
        // visible texts.
        closeBoxes();
        // Drops held and canned replies first, so that rebuilds still under way get the server's
        // normal answers and can finish during the wait below.
        m_server.server()->reset();
        // These flags are false while a rebuild runs. Going on earlier would let that rebuild add
        // rows after the next init() has emptied the sections, and the next case's own rebuild
        // would be refused as too frequent.
        QTRY_VERIFY(
            m_live->m_canUpdateFriendList && m_live->m_canUpdateCloseFriendList && m_live->m_canUpdateStrangerList);
        // A failed rebuild leaves its retry timer running. The timers are stopped after the wait,
        // since a rebuild that failed during the wait could have started one again.
        m_live->m_friendListRetryTimer->stop();
        m_live->m_closeFriendListRetryTimer->stop();
        // The paging case raises this to a minute to hold its retry back.
        RLiveMgr::s_friendListRetryMs = 50;
    }

    void cleanupTestCase()
    {
        m_server.stop();
        g_log.stop();
    }

    // The "call" column is a key of calls() and the fields are the whole message expected on the
    // wire. The row name may differ from the key, as in the last row.
    void requestsSendTheirFields_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QJsonObject>("fields");
        QTest::newRow("addFriend") << "addFriend"
                                   << "MyCmd.addFriend" << QJsonObject { { "friendId", "10102" } };
        QTest::newRow("delFriend") << "delFriend"
                                   << "MyCmd.delFriend" << QJsonObject { { "friendId", "10102" } };
        QTest::newRow("confirm refuse") << "confirm refuse"
                                        << "MyCmd.confirmAddFriend"
                                        << QJsonObject { { "friendId", "10102" }, { "passed", false } };
        QTest::newRow("confirm accept") << "confirm accept"
                                        << "MyCmd.confirmAddFriend"
                                        << QJsonObject { { "friendId", "10109" }, { "passed", true } };
        QTest::newRow("addCloseFriend") << "addCloseFriend"
                                        << "CloseFriendCmd.AddCloseFriend" << QJsonObject { { "friendId", "10102" } };
        QTest::newRow("delCloseFriend") << "delCloseFriend"
                                        << "CloseFriendCmd.DelCloseFriend" << QJsonObject { { "friendId", "10102" } };
        // The remark is expected exactly as the caller passed it, still percent-encoded: it is
        // neither decoded nor encoded a second time.
        QTest::newRow("close remark") << "close remark"
                                      << "CloseFriendCmd.AddCloseFriendRemark"
                                      << QJsonObject { { "friendId", "10102" }, { "friendRemark", "%E5%B0%8F" } };
        // This command names the user "userId", while the close-friend remark above calls the same
        // thing "friendId".
        QTest::newRow("friend remark") << "friend remark"
                                       << "MyCmd.setFriendRemark"
                                       << QJsonObject { { "userId", "10102" }, { "friendRemark", "r" } };
        QTest::newRow("addStrangerMsg") << "addStrangerMsg"
                                        << "MyCmd.addStrangerMsg" << QJsonObject { { "strangerId", "42" } };
        QTest::newRow("getBlackFriendList") << "getBlackFriendList"
                                            << "MyCmd.getBlackFriendList" << QJsonObject {};
        // The first page is asked for with an empty lastId, and that empty field is part of the
        // expected message.
        QTest::newRow("getLiveFriendList first page")
            << "getLiveFriendList"
            << "LiveRoomCmd.getLiveFriendList" << QJsonObject { { "lastId", "" }, { "size", 10 } };
    }

    void requestsSendTheirFields()
    {
        QFETCH(QString, call);
        QFETCH(QString, command);
        QFETCH(QJsonObject, fields);
        // The reply carries an empty message of the right type, because some of these calls reject
        // a successful state that comes without one.
        m_server.onReply(command, LocalServerFixture::reply(1, LocalServerFixture::message(command)));
        const auto outcome = calls().value(call)(m_live);
        QTRY_VERIFY(outcome->settled);
        QVERIFY2(outcome->resolved, qPrintable(outcome->error.getText()));
        const RLocalRequest request = m_server.lastRequest(command);
        QVERIFY(request.seq != 0);
        QCOMPARE(request.message->getProtoName(), command);
        // The whole object is compared, so a surplus field fails the case just as a missing or
        // wrong one does.
        QCOMPARE(request.message->toJsonObject(), fields);
    }

    void failedRepliesRejectWithTheServerError_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("command");
        // Built from the map, so a call added there is tested for failure without a row of its own
        // here.
        for (auto it = calls().constBegin(); it != calls().constEnd(); ++it) {
            QTest::newRow(qPrintable(it.key())) << it.key() << QString();
        }
    }

    void failedRepliesRejectWithTheServerError()
    {
        QFETCH(QString, call);
        // Every command in use is made to fail, whichever one the row calls, so a row does not
        // have to know its command.
        for (const char* command :
            { "MyCmd.addFriend", "MyCmd.delFriend", "MyCmd.confirmAddFriend", "CloseFriendCmd.AddCloseFriend",
                "CloseFriendCmd.DelCloseFriend", "CloseFriendCmd.AddCloseFriendRemark", "MyCmd.setFriendRemark",
                "MyCmd.addStrangerMsg", "MyCmd.getBlackFriendList", "LiveRoomCmd.getLiveFriendList" }) {
            m_server.onReply(command, LocalServerFixture::reply(4001, {}, QStringLiteral("服务繁忙")));
        }
        const auto outcome = calls().value(call)(m_live);
        QTRY_VERIFY(outcome->settled);
        QVERIFY(!outcome->resolved);
        // Both the code and the text must reach the caller as the server sent them.
        QCOMPARE(outcome->error.getCode(), 4001);
        QCOMPARE(outcome->error.getText(), QStringLiteral("服务繁忙"));
    }

    void lostConnectionSettlesEveryRequest()
    {
        // A reply that never comes ends in the network's time-out, never pending.
        m_server.holdReplies(QStringLiteral("MyCmd.addStrangerMsg"));
        // The request must have reached the server before the connection is cut. That way it is
        // the reply that gets lost, not the sending.
        const auto outcome = watch(m_live->addStrangerMsg(QStringLiteral("42")));
        QVERIFY(m_server.waitForRequest(QStringLiteral("MyCmd.addStrangerMsg")));
        m_server.cutConnection();
        // Longer than QTRY_VERIFY's usual five seconds, since the promise settles only when the
        // network gives the request up.
        QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, 10000);
        QVERIFY(!outcome->resolved);
        // Waits until the client is connected again, so the next case does not start on a dead
        // connection.
        QVERIFY(m_server.waitForClient());
        // The log line names the stranger the message was meant for.
        QVERIFY(g_log.lines().join('\n').contains(QStringLiteral("发送陌生人消息失败===>42")));
    }

    void guardsRejectWithoutSending_data()
    {
        QTest::addColumn<bool>("closeFriend");
        QTest::newRow("friend") << false;
        QTest::newRow("close friend") << true;
    }

    // Accepting somebody who is already in either friend section is stopped before anything is
    // sent: the promise rejects, a box tells the user, and the server sees no request.
    void guardsRejectWithoutSending()
    {
        QFETCH(bool, closeFriend);
        (closeFriend ? m_live->getCloseFriendListModel() : m_live->getFriendListModel())->addUser("10102");
        const auto accepted = watch(m_live->confirmAddFriend(QStringLiteral("10102"), true));
        QTRY_VERIFY(accepted->settled);
        QCOMPARE(accepted->error.getText(), QStringLiteral("已经是好友了"));
        QCOMPARE(visibleBoxTexts(), QStringList { QStringLiteral("已经是好友了") });
        QCOMPARE(m_server.requests(QStringLiteral("MyCmd.confirmAddFriend")).size(), 0);
        // A refusal is never stopped.
        const auto refused = watch(m_live->confirmAddFriend(QStringLiteral("10102"), false));
        // The refusal of the same user does go out. A count of 1 also confirms that the earlier
        // acceptance was not merely late.
        QTRY_VERIFY(refused->settled);
        QCOMPARE(m_server.requests(QStringLiteral("MyCmd.confirmAddFriend")).size(), 1);

        // An empty user id is rejected with its own text and sends nothing.
        const auto empty = watch(m_live->addStrangerMsg(QString()));
        QTRY_VERIFY(empty->settled);
        QCOMPARE(empty->error.getText(), QStringLiteral("用户信息为空"));
        QCOMPARE(m_server.requests(QStringLiteral("MyCmd.addStrangerMsg")).size(), 0);
    }

    void strangerMessageAnswer_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<bool>("resolved");
        QTest::addColumn<bool>("canSend");
        QTest::addColumn<QString>("errorText");
        QTest::newRow("allowed") << 1 << true << QJsonObject { { "canSendMsg", true } } << true << true << QString();
        QTest::newRow("refused") << 1 << true << QJsonObject { { "canSendMsg", false } } << true << false << QString();
        // A message without the field still resolves, with false: permission has to be stated to
        // count.
        QTest::newRow("field absent") << 1 << true << QJsonObject {} << true << false << QString();
        // State 1 without a message is a rejection, unlike the row above where the message is
        // there but empty. The text repeats the state.
        QTest::newRow("no message") << 1 << false << QJsonObject {} << false << false
                                    << QStringLiteral("ProtoMessage为空，status = 1!");
        QTest::newRow("server error") << 5 << false << QJsonObject {} << false << false << QStringLiteral("x");
    }

    void strangerMessageAnswer()
    {
        QFETCH(int, state);
        QFETCH(bool, withMessage);
        QFETCH(QJsonObject, fields);
        QFETCH(bool, resolved);
        QFETCH(bool, canSend);
        QFETCH(QString, errorText);
        m_server.onReply(QStringLiteral("MyCmd.addStrangerMsg"),
            LocalServerFixture::reply(state,
                withMessage ? LocalServerFixture::message("MyCmd.addStrangerMsg", fields) : RProtoMsgPtr(),
                QStringLiteral("x")));
        bool answered = false;
        // Starts as the opposite of the expected value, so the comparison can't pass unless the
        // handler really delivered it.
        bool value = !canSend;
        RRPromiseError error;
        // Uses its own handlers, because watch() would drop the bool that matters here.
        m_live->addStrangerMsg(QStringLiteral("42"))
            .then([&](bool can) {
                answered = true;
                value = can;
            })
            .fail([&](const RRPromiseError& e) {
                answered = true;
                error = e;
            });
        QTRY_VERIFY(answered);
        QCOMPARE(error.getText().isEmpty(), resolved);
        if (resolved) {
            QCOMPARE(value, canSend);
        } else {
            QCOMPARE(error.getText(), errorText);
        }
        // Besides rejecting, a server error is logged with the user id, the code and the text, in
        // that order.
        if (state == 5) {
            QVERIFY(g_log.lines().contains(QStringLiteral("发送陌生人消息失败===>42 5 x")));
        }
    }

    void addFriendAnswers_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("data");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("sendsFriendText");
        // State 134 rejects, yet the user sees the same box as for a request that was sent, not
        // the server's text "x" as in the next row.
        QTest::newRow("applied") << 134 << 0 << QStringLiteral("已向对方申请加为好友") << false;
        QTest::newRow("other failure") << 4001 << 0 << QStringLiteral("x") << false;
        QTest::newRow("request sent") << 1 << 1 << QStringLiteral("已向对方申请加为好友") << false;
        // With data 2 the two are friends at once: no box appears, and the signal for sending a
        // text to the new friend goes out instead.
        QTest::newRow("friends at once") << 1 << 2 << QString() << true;
        QTest::newRow("nothing to say") << 1 << 0 << QString() << false;
    }

    void addFriendAnswers()
    {
        QFETCH(int, state);
        QFETCH(int, data);
        QFETCH(QString, box);
        QFETCH(bool, sendsFriendText);
        // The message is attached to failing states as well, so those rows also show that a
        // failure does not act on the data field.
        m_server.onReply(QStringLiteral("MyCmd.addFriend"),
            LocalServerFixture::reply(
                state, LocalServerFixture::message("MyCmd.addFriend", { { "data", data } }), QStringLiteral("x")));
        QSignalSpy friendText(m_live, &RLiveMgr::sigToSendFriText);
        const auto outcome = watch(m_live->addFriend(QStringLiteral("10102")));
        QTRY_VERIFY(outcome->settled);
        // State 1 is the only one that resolves; 134 rejects although its box sounds like success.
        QCOMPARE(outcome->resolved, state == 1);
        if (state != 1) {
            QCOMPARE(outcome->error.getCode(), state);
            QVERIFY(!g_log.lines().join('\n').contains(QStringLiteral("addFriend fail"))); // passed through unlogged
        }
        // Comparing the full list means that a second box on top of the expected one also fails
        // the case.
        QCOMPARE(visibleBoxTexts(), box.isEmpty() ? QStringList() : QStringList { box });
        QCOMPARE(friendText.size(), sendsFriendText ? 1 : 0);
    }

    // Starts with the user as a friend and an unrelated stranger. Afterwards the user is in the
    // close section and gone from friends, and the stranger has not moved.
    void addCloseFriendMovesTheUserOnce()
    {
        m_live->getFriendListModel()->addUser(QStringLiteral("10102"));
        m_live->getStrangerListModel()->addUser(QStringLiteral("10103"));
        QSignalSpy finished(m_live, &RLiveMgr::sigFinishGetCloseFirList);
        // The bare state is enough for this command: a reply without a message counts as success
        // here, unlike for the blacklist or a stranger message.
        m_server.onReply(QStringLiteral("CloseFriendCmd.AddCloseFriend"), LocalServerFixture::reply(1));
        const auto outcome = watch(m_live->addCloseFriend(QStringLiteral("10102")));
        QTRY_VERIFY(outcome->resolved);
        QCOMPARE(visibleBoxTexts(), QStringList { QStringLiteral("添加成功") });
        // The move follows the options refresh and announces the change again.
        QTRY_COMPARE(finished.size(), 2);
        // Listed once, although the change was announced twice.
        QCOMPARE(ids(m_live->getCloseFriendListModel()), QStringList { QStringLiteral("10102") });
        QVERIFY(ids(m_live->getFriendListModel()).isEmpty());
        QCOMPARE(ids(m_live->getStrangerListModel()), QStringList { QStringLiteral("10103") });
    }

    // Losing the network and being refused by the server both reject, but they must be told to the
    // user differently.
    void addCloseFriendFailureBoxOnlyForNetwork_data()
    {
        QTest::addColumn<bool>("network");
        QTest::newRow("network lost") << true;
        QTest::newRow("server refused") << false;
    }

    void addCloseFriendFailureBoxOnlyForNetwork()
    {
        QFETCH(bool, network);
        if (network) {
            // Held, so the request stays unanswered until the connection is cut below.
            m_server.holdReplies(QStringLiteral("CloseFriendCmd.AddCloseFriend"));
        } else {
            m_server.onReply(QStringLiteral("CloseFriendCmd.AddCloseFriend"),
                LocalServerFixture::reply(4101, {}, QStringLiteral("对方还不是你的好友")));
        }
        const auto outcome = watch(m_live->addCloseFriend(QStringLiteral("10102")));
        if (network) {
            QVERIFY(m_server.waitForRequest(QStringLiteral("CloseFriendCmd.AddCloseFriend")));
            m_server.cutConnection();
        }
        QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, 10000);
        // -200 is the code this promise rejects with when the connection is lost; a refusal keeps
        // the server's own 4101.
        QCOMPARE(outcome->error.getCode(), network ? -200 : 4101);
        const QStringList boxes = visibleBoxTexts();
        // Only the presence of the network box is checked here, which tolerates other boxes raised
        // by the lost connection. For a refusal the branch below demands the server's text as the
        // sole box.
        QCOMPARE(boxes.contains(QStringLiteral("网络异常，建议稍后重试")), network);
        if (network) {
            QVERIFY(m_server.waitForClient());
        } else {
            QCOMPARE(boxes, QStringList { QStringLiteral("对方还不是你的好友") });
        }
        QVERIFY(g_log.lines().join('\n').contains(QStringLiteral("添加标记：失败2 ")));
    }

    void deletionsLeaveBothFriendSections_data()
    {
        QTest::addColumn<bool>("closeFriend");
        QTest::newRow("delFriend") << false;
        QTest::newRow("delCloseFriend") << true;
    }

    // Puts one user into each friend section and deletes one of them through the call that belongs
    // to his section. No reply is installed, so the server's normal answer is used.
    void deletionsLeaveBothFriendSections()
    {
        QFETCH(bool, closeFriend);
        m_live->getFriendListModel()->addUser(QStringLiteral("10102"));
        m_live->getCloseFriendListModel()->addUser(QStringLiteral("10104"));
        const QString id = closeFriend ? QStringLiteral("10104") : QStringLiteral("10102");
        const auto outcome = watch(closeFriend ? m_live->delCloseFriend(id) : m_live->delFriend(id));
        QTRY_VERIFY(outcome->resolved);
        QVERIFY(!m_live->getFriendListModel()->contains(id));
        QVERIFY(!m_live->getCloseFriendListModel()->contains(id));
        // The two sections held two users between them; a total of 1 shows that the other one was
        // not removed along with the first.
        QCOMPARE(m_live->getFriendListModel()->rowCount() + m_live->getCloseFriendListModel()->rowCount(), 1);
    }

    void blacklistIsReplacedAndEmptiedAtTheCall()
    {
        bool done = false;
        m_live->getBlackFriendList().then([&] { done = true; });
        QTRY_VERIFY(done);
        QCOMPARE(m_live->m_blackFriendIds, QStringList { QStringLiteral("10120") }); // the world's blacklist

        m_server.holdReplies(QStringLiteral("MyCmd.getBlackFriendList"));
        // While the reply is held the list is already empty, so the manager empties it in the call
        // and not when the answer arrives. Whoever reads it in between sees no blocked users.
        const auto held = watch(m_live->getBlackFriendList());
        QVERIFY(m_live->m_blackFriendIds.isEmpty());
        m_server.holdReplies(QStringLiteral("MyCmd.getBlackFriendList"), false);
        // The held call must be over before the next reply is installed, or its answer could
        // arrive in the middle of the following call and refill the list.
        QTRY_VERIFY(held->settled);
        m_server.onReply(QStringLiteral("MyCmd.getBlackFriendList"), LocalServerFixture::reply(1));
        // A reply without a message is a broken reply: it rejects, and the list stays emptied.
        g_log.clear();
        const auto noMessage = watch(m_live->getBlackFriendList());
        QTRY_VERIFY(noMessage->settled);
        QVERIFY(!noMessage->resolved);
        // The state was 1, so it can't serve as an error code. The error has code 0, and the state
        // appears only in the text.
        QCOMPARE(noMessage->error.getCode(), 0);
        QCOMPARE(noMessage->error.getText(), QStringLiteral("ProtoMessage is null, state = 1"));
        // Logged exactly once. The log was cleared just before the call, so earlier lines don't
        // count.
        QCOMPARE(g_log.lines().filter(QStringLiteral("获取拉黑名单失败:  ProtoMessage is null, state = 1")).size(), 1);
        QVERIFY(m_live->m_blackFriendIds.isEmpty());
    }

    void confirmMovesTheUserIntoFriends_data()
    {
        QTest::addColumn<bool>("passed");
        QTest::newRow("accepted stranger") << true;
        QTest::newRow("refused stranger") << false;
    }

    // The user starts among the strangers. Accepting him moves him to the friends after a refresh
    // of his options, while refusing leaves the sections as they were.
    void confirmMovesTheUserIntoFriends()
    {
        QFETCH(bool, passed);
        m_live->getStrangerListModel()->addUser(QStringLiteral("10109"));
        QSignalSpy friendsChanged(m_live, &RLiveMgr::sigFinishGetFirList);
        m_server.onReply(QStringLiteral("MyCmd.confirmAddFriend"), LocalServerFixture::reply(1));
        const auto outcome = watch(m_live->confirmAddFriend(QStringLiteral("10109"), passed));
        QTRY_VERIFY(outcome->resolved);
        if (passed) {
            // The promise resolves before the move is done, so the case waits for the signal that
            // announces the friend section.
            QTRY_COMPARE(friendsChanged.size(), 1);
            QCOMPARE(ids(m_live->getFriendListModel()), QStringList { QStringLiteral("10109") });
            QVERIFY(ids(m_live->getStrangerListModel()).isEmpty());
        } else {
            QCOMPARE(ids(m_live->getStrangerListModel()), QStringList { QStringLiteral("10109") });
            QVERIFY(ids(m_live->getFriendListModel()).isEmpty());
            // A refusal must not even ask for the user's options, since nothing about his place
            // changes.
            QVERIFY(m_server.requests(QStringLiteral("MyCmd.getUserOptList")).isEmpty());
        }
    }

    // Both ends belong to the special range: 100000000 and 109999999 are skipped, and 110000000 is
    // the first id after it that is asked for.
    void specialRangeIdsGetNoOptionRefresh_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::newRow("empty") << QString();
        QTest::newRow("range start") << QStringLiteral("100000000");
        QTest::newRow("range end") << QStringLiteral("109999999");
    }

    // That something is not sent can't be waited for, so an ordinary id is requested last as a
    // marker. Once its request is in, a total of 1 shows that the two calls before it sent
    // nothing.
    void specialRangeIdsGetNoOptionRefresh()
    {
        QFETCH(QString, userId);
        m_live->requestUserOpt(userId);
        m_live->requestUserOptForRoom(userId);
        m_live->requestUserOpt(QStringLiteral("110000000")); // just outside: asked for
        QVERIFY(m_server.waitForRequest(QStringLiteral("MyCmd.getUserOptList")));
        QCOMPARE(m_server.requests(QStringLiteral("MyCmd.getUserOptList")).size(), 1);
        QCOMPARE(m_server.lastRequest(QStringLiteral("MyCmd.getUserOptList")).message->getRepeatedString("userIds"),
            QStringList { QStringLiteral("110000000") });
    }

    // ---- the section rebuilds ----

    void friendPagesOneAfterAnotherAndAFailedPageRetries()
    {
        // At 30 a page, 61 friends need three pages, starting at 0, 30 and 60, and the last holds
        // a single friend.
        const QStringList friends = numbered(30000, 61);
        // The counter is touched only when index 30 is asked for, because the && stops earlier for
        // other pages. The first such request sees 1 and fails with 5000; the second sees 0 and
        // succeeds.
        int failures = 1;
        m_server.on(QStringLiteral("FriendCmd.getFriendPageList"),
            pages(friends, [&failures](int index) { return index == 30 && failures-- > 0 ? 5000 : 1; }));
        QSignalSpy finished(m_live, &RLiveMgr::sigFinishGetFirList);
        // Pushes the retry far away, so the state after the failure can be examined before the
        // rebuild starts over. It has to be set before the rebuild that fails, which starts the
        // timer with this delay.
        RLiveMgr::s_friendListRetryMs = 60000;
        m_live->updateFriendList();
        m_live->updateFriendList(); // refused while running
        // The second call is turned away with one log line; it is neither queued nor run beside
        // the first.
        QCOMPARE(g_log.lines().filter(QStringLiteral("请求更新好友列表太频繁")).size(), 1);

        // The second page fails: the first page's friends stay, no third page.
        QTRY_VERIFY(g_log.lines().join('\n').contains(QStringLiteral("更新好友列表失败")));
        // The probe, the first page and the failing one: the page at 60 was not asked for after
        // the failure.
        QCOMPARE(
            pageIndexes(m_server.requests(QStringLiteral("FriendCmd.getFriendPageList"))), (QList<int> { -1, 0, 30 }));
        QCOMPARE(ids(m_live->getFriendListModel()), friends.mid(0, 30));
        // The line carries the server's text and ends with its code.
        const QString failure = g_log.lines().filter(QStringLiteral("更新好友列表失败")).first();
        QVERIFY(failure.contains(QStringLiteral("page failed")) && failure.endsWith(QStringLiteral("5000")));

        // The retry timer runs the whole rebuild again, here at once.
        QVERIFY(m_live->m_friendListRetryTimer->isActive());
        // More than a second left shows that the timer runs with the long delay set above and not
        // with the usual 50 ms.
        QVERIFY(m_live->m_friendListRetryTimer->remainingTime() > 1000);
        // Changing the interval of a running QTimer restarts it, so the retry comes 10 ms from
        // now.
        m_live->m_friendListRetryTimer->setInterval(10);
        QTRY_VERIFY(g_log.lines().join('\n').contains(QStringLiteral("好友列表更新完成")));
        // The retry begins again with the probe and the first page instead of resuming at the page
        // that failed.
        QCOMPARE(pageIndexes(m_server.requests(QStringLiteral("FriendCmd.getFriendPageList"))),
            (QList<int> { -1, 0, 30, -1, 0, 30, 60 }));
        // 61 and not 91: the 30 friends kept from the failed run are listed again by the retry but
        // not added twice.
        QCOMPARE(ids(m_live->getFriendListModel()).size(), 61);
        QCOMPARE(finished.size(), 0); // only an empty list announces itself here
        // Free again after success, so a later update is not refused.
        QVERIFY(m_live->m_canUpdateFriendList);
    }

    // The number of pages is the probed total divided by 30, rounded up: 0 gives none, 30 gives
    // one and 31 gives two. With a total of 0 the probe is the only request.
    void pageCountFollowsTheProbe_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("indexes");
        QTest::newRow("none") << 0 << QList<int> { -1 };
        QTest::newRow("one page exactly") << 30 << QList<int> { -1, 0 };
        QTest::newRow("one more") << 31 << QList<int> { -1, 0, 30 };
    }

    void pageCountFollowsTheProbe()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, indexes);
        m_server.on(QStringLiteral("FriendCmd.getCloseFriendPageList"), pages(numbered(40000, count)));
        QSignalSpy finished(m_live, &RLiveMgr::sigFinishGetCloseFirList);
        m_live->updateCloseFriendList();
        QTRY_VERIFY(g_log.lines().join('\n').contains(QStringLiteral("亲密好友列表更新完成")));
        QCOMPARE(pageIndexes(m_server.requests(QStringLiteral("FriendCmd.getCloseFriendPageList"))), indexes);
        QCOMPARE(m_live->getCloseFriendListModel()->rowCount(), count);
        // As with the friends, a filled section does not announce itself at this point; an empty
        // one does, once.
        QCOMPARE(finished.size(), count == 0 ? 1 : 0);
    }

    // Each row gives the three sections before, the ids that the action brings in, and the three
    // sections after. The close section wins over the other two, and friends win over strangers.
    void aUserIdIsNeverInTwoSections_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("friends");
        QTest::addColumn<QStringList>("closeFriends");
        QTest::addColumn<QStringList>("strangers");
        QTest::addColumn<QStringList>("listed"); // the ids the page or reply lists
        QTest::addColumn<QStringList>("expectFriends");
        QTest::addColumn<QStringList>("expectClose");
        QTest::addColumn<QStringList>("expectStrangers");
        const QStringList none;
        // 1 is a friend and 3 a stranger, and the page lists both as close friends. Both leave
        // their old sections, while 2, which is not on the page, stays a friend.
        QTest::newRow("close page takes friends and strangers")
            << "closePage" << QStringList { "1", "2" } << none << QStringList { "3" } << QStringList { "1", "3" }
            << QStringList { "2" } << QStringList { "1", "3" } << none;
        // 5 is already a close friend, so the friend page adds only 6.
        QTest::newRow("friend page leaves close friends alone")
            << "friendPage" << none << QStringList { "5" } << none << QStringList { "5", "6" } << QStringList { "6" }
            << QStringList { "5" } << none;
        // An id from the special range is dropped even if the server lists it, while 7 from the
        // same page is kept.
        QTest::newRow("special range never listed")
            << "friendPage" << none << none << none << QStringList { "100000000", "7" } << QStringList { "7" } << none
            << none;
        // Only 9 is asked for, but the reply also lists 1 and 2. They already have a section, so 9
        // is the one new stranger.
        QTest::newRow("options reply skips friends")
            << "options" << QStringList { "1" } << QStringList { "2" } << none << QStringList { "1", "2" }
            << QStringList { "1" } << QStringList { "2" } << QStringList { "9" };
        QTest::newRow("close move takes a friend")
            << "closeMove" << QStringList { "10102" } << none << QStringList { "10103" } << QStringList { "10102" }
            << none << QStringList { "10102" } << QStringList { "10103" };
        QTest::newRow("close move takes a stranger")
            << "closeMove" << none << none << QStringList { "10103" } << QStringList { "10103" } << none
            << QStringList { "10103" } << none;
        // The move is announced although nothing changes: the user is a close friend and stays
        // one.
        QTest::newRow("friend move keeps a close friend")
            << "friendMove" << none << QStringList { "10104" } << none << QStringList { "10104" } << none
            << QStringList { "10104" } << none;
        QTest::newRow("friend move takes a stranger")
            << "friendMove" << none << none << QStringList { "10103" } << QStringList { "10103" }
            << QStringList { "10103" } << none << none;
    }

    void aUserIdIsNeverInTwoSections()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, friends);
        QFETCH(QStringList, closeFriends);
        QFETCH(QStringList, strangers);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, expectFriends);
        QFETCH(QStringList, expectClose);
        QFETCH(QStringList, expectStrangers);
        // Fills the models directly, without the manager's rules or requests, so the starting
        // state is exactly what the row says.
        for (const QString& id : friends) {
            m_live->getFriendListModel()->addUser(id);
        }
        for (const QString& id : closeFriends) {
            m_live->getCloseFriendListModel()->addUser(id);
        }
        for (const QString& id : strangers) {
            m_live->getStrangerListModel()->addUser(id);
        }
        if (action == QLatin1String("closePage")) {
            m_server.on(QStringLiteral("FriendCmd.getCloseFriendPageList"), pages(listed));
            m_live->updateCloseFriendList();
            QTRY_VERIFY(g_log.lines().join('\n').contains(QStringLiteral("亲密好友列表更新完成")));
        } else if (action == QLatin1String("friendPage")) {
            m_server.on(QStringLiteral("FriendCmd.getFriendPageList"), pages(listed));
            m_live->updateFriendList();
            // This text is also part of the close-friend completion line. It is unambiguous here
            // because this branch starts no close-friend rebuild and init() has cleared the log.
            QTRY_VERIFY(g_log.lines().join('\n').contains(QStringLiteral("好友列表更新完成")));
        } else if (action == QLatin1String("options")) {
            // Ids listed in the reply that became friends meanwhile stay friends.
            m_server.on(QStringLiteral("MyCmd.getUserOptList"), options(listed));
            bool done = false;
            m_live->getUserOptList({ QStringLiteral("9") }).then([&] { done = true; });
            QTRY_VERIFY(done);
        } else {
            // The two kinds of move report through different signals, so the spy is set up for the
            // one that the row's action raises.
            QSignalSpy moved(m_live,
                action == QLatin1String("closeMove") ? &RLiveMgr::sigFinishGetCloseFirList
                                                     : &RLiveMgr::sigFinishGetFirList);
            // requestUserOpt() ends in the close-friend section and requestUserOptForRoom() in the
            // friend section. Both first fetch the user's options, so the move comes later and is
            // awaited through the signal.
            action == QLatin1String("closeMove") ? m_live->requestUserOpt(listed.first())
                                                 : m_live->requestUserOptForRoom(listed.first());
            QTRY_COMPARE(moved.size(), 1);
        }
        QCOMPARE(ids(m_live->getFriendListModel()), expectFriends);
        QCOMPARE(ids(m_live->getCloseFriendListModel()), expectClose);
        QCOMPARE(ids(m_live->getStrangerListModel()), expectStrangers);
    }

    // Section members and system accounts are left out of the request, and repeated ids are sent
    // once. In the third row "8", "8", "1" becomes just "8", because 1 is already a stranger.
    void userOptionsAskOnlyForUnlistedUsers_data()
    {
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("sent"); // empty: nothing is sent
        QTest::newRow("all listed") << QStringList { "1", "2", "3" } << QStringList {};
        QTest::newRow("system accounts") << QStringList { "10004", "lorvan_admin" } << QStringList {};
        QTest::newRow("twice asked once sent") << QStringList { "8", "8", "1" } << QStringList { "8" };
        // Ids are compared with case, so "A" and "a" are two users and both are sent.
        QTest::newRow("case counts") << QStringList { "A", "a" } << QStringList { "A", "a" };
    }

    void userOptionsAskOnlyForUnlistedUsers()
    {
        QFETCH(QStringList, asked);
        QFETCH(QStringList, sent);
        // One user in each section, so the "all listed" row shows that all three are consulted.
        m_live->getStrangerListModel()->addUser("1");
        m_live->getFriendListModel()->addUser("2");
        m_live->getCloseFriendListModel()->addUser("3");
        m_server.on(QStringLiteral("MyCmd.getUserOptList"), options());
        bool done = false;
        // The promise also has to resolve when nothing is left to ask for; otherwise a caller that
        // waits for it would hang.
        m_live->getUserOptList(asked).then([&] { done = true; });
        QTRY_VERIFY(done);
        const QList<RLocalRequest> requests = m_server.requests(QStringLiteral("MyCmd.getUserOptList"));
        QCOMPARE(requests.size(), sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty()) {
            QCOMPARE(requests.first().message->getRepeatedString(QStringLiteral("userIds")), sent);
            // Starts at 0, so a request that lacks the field can't pass the comparison.
            qint64 type = 0;
            requests.first().message->getInt64(QStringLiteral("type"), type);
            QCOMPARE(type, qint64(8224));
        }
    }

    void strangersComeInBatchesFromTheConversations()
    {
        // 65 one-to-one conversations (and a system account) in the IM history.
        const QString userId = QStringLiteral("10001");
        // The ids 50000 to 50064. The failing handler below recognises the third batch by 50060,
        // so these numbers and the batch size of 30 belong together.
        const QStringList conversations = numbered(50000, 65);
        {
            // The inner scope closes the store before the manager opens the same history in
            // initIM().
            RImStore store(QStringLiteral("friends-test"));
            QVERIFY(store.open(QStringLiteral("res/im/%1/im.db").arg(userId)));
            qint64 time = 1000;
            for (const QString& id : conversations + QStringList { QStringLiteral("10004") }) {
                // The time goes down with each conversation, which makes the first id the newest.
                // Newest first is then the order of the list, and it puts 50060 into the third
                // batch.
                QVERIFY(store.saveConversation({ id, kVUZConv_C2C, 0, time-- }));
            }
        }
        // One of the conversation partners is already a friend. He sits in the first batch and
        // must not be asked for.
        m_live->getFriendListModel()->addUser(QStringLiteral("50001"));
        int failures = 1;
        m_server.on(QStringLiteral("MyCmd.getUserOptList"), [&failures](const RLocalRequest& request) {
            // The third batch fails once.
            if (request.message->getRepeatedString(QStringLiteral("userIds")).contains("50060") && failures-- > 0) {
                return LocalServerFixture::reply(5000, {}, QStringLiteral("busy"));
            }
            return options()(request);
        });
        // Nothing here calls the stranger rebuild directly; it starts when the conversations are
        // announced.
        QVERIFY(RImMgr::getInstance()->initIM(userId)); // announces its conversations

        QTRY_VERIFY(g_log.lines().join('\n').contains(QStringLiteral("更新陌生人列表失败")));
        QVERIFY(g_log.lines().join('\n').contains(QStringLiteral("陌生人分页获取失败")));
        QList<int> sizes;
        for (const RLocalRequest& request : m_server.requests(QStringLiteral("MyCmd.getUserOptList"))) {
            sizes << request.message->getRepeatedString(QStringLiteral("userIds")).size();
        }
        // 66 ids in batches of 30, 30 and 6, less the friend and the system account.
        QCOMPARE(sizes, (QList<int> { 29, 30, 5 }));
        // 29 from the first batch and 30 from the second; the failure of the third does not undo
        // them.
        QCOMPARE(m_live->getStrangerListModel()->rowCount(), 59); // the first two batches stay
        // The rebuild must be over before the next change is announced, or that change would fall
        // into a running rebuild.
        QTRY_VERIFY(m_live->m_canUpdateStrangerList);

        // The next conversation-list change runs it again, for the missing ones only.
        g_log.clear();
        emit RImMgr::getInstance()->sigUpdateConvList();
        QTRY_VERIFY(g_log.lines().join('\n').contains(QStringLiteral("陌生人列表更新完成")));
        // 65 partners less the one friend: the 59 from before plus the 5 of the batch that failed.
        QCOMPARE(m_live->getStrangerListModel()->rowCount(), 64);
        QVERIFY(!m_live->getStrangerListModel()->contains(QStringLiteral("50001")));
        QVERIFY(!m_live->getStrangerListModel()->contains(QStringLiteral("10004")));
        // Switches to another user, so the 65 conversations don't feed strangers into the cases
        // that follow.
        QVERIFY(RImMgr::getInstance()->initIM(QStringLiteral("10002"))); // an empty history again
    }

    void strangerRebuildWaitsForTheFriendRebuilds()
    {
        // With the count probe unanswered, the friend rebuild stays under way for as long as the
        // case needs it.
        m_server.holdReplies(QStringLiteral("FriendCmd.getFriendPageList"));
        m_live->updateFriendList();
        // Does nothing while friends are being rebuilt: no log line and no request. Sorting
        // strangers out against a half-filled friend section would list friends as strangers.
        m_live->updateStrangerList();
        QVERIFY(g_log.lines().filter(QStringLiteral("陌生人")).isEmpty());
        QVERIFY(m_server.requests(QStringLiteral("MyCmd.getUserOptList")).isEmpty());
        m_server.holdReplies(QStringLiteral("FriendCmd.getFriendPageList"), false);
        m_server.cutConnection(); // ends the held probe
        // The flag comes back after a failed probe too; otherwise one lost reply would block later
        // rebuilds for good.
        QTRY_VERIFY(m_live->m_canUpdateFriendList);
        QVERIFY(m_server.waitForClient());
    }

    void sortsDebounceAndPutKnownUsersFirst()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        RProtoBufMessage record;
        // Gives 10102 a user record with a nickname. The id "unknown" gets none, and that
        // difference is what the sort goes by.
        record.make(QStringLiteral("MyCmd.proto"), QStringLiteral("UserOpt"));
        record.setString(QStringLiteral("userId"), QStringLiteral("10102"));
        record.setString(QStringLiteral("nickName"), QStringLiteral("B"));
        users->updateUserInfo(&record, true);
        // Added in the wrong order on purpose, so the result can't be right without a sort.
        m_live->getFriendListModel()->addUser(QStringLiteral("unknown"));
        m_live->getFriendListModel()->addUser(QStringLiteral("10102"));
        // Five requests within the 30 ms delay must end in a single sort.
        for (int i = 0; i < 5; ++i) {
            emit m_live->sigFriendListSort();
        }
        QTRY_COMPARE(g_log.lines().filter(QStringLiteral("sort friend")).size(), 1);
        QCOMPARE(ids(m_live->getFriendListModel()), (QStringList { "10102", "unknown" }));
        // A changed record of a listed user asks for one more sort; other kinds do not.
        m_live->requestUserListSort(QStringLiteral("10102"), 1);
        m_live->requestUserListSort(QStringLiteral("10102"), 2);
        QTRY_COMPARE(g_log.lines().filter(QStringLiteral("sort friend")).size(), 2);
        // Sorting the friends leaves the close-friend section unsorted, since the changed user is
        // not in it.
        QVERIFY(g_log.lines().filter(QStringLiteral("sort close friend")).isEmpty());
    }

    // ---- the friend-status broadcast ----

    void agreedFriendshipEntersItsList_data()
    {
        // Status 2 makes the two users friends and 4 close friends. The logged-in user is 10001,
        // so the other side is the accepter in one row and the initiator in the next.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("initiator");
        QTest::addColumn<QString>("accepter");
        QTest::addColumn<QString>("list"); // "friends", "close" or "" (none)
        QTest::newRow("friend, I asked") << 2 << "10001"
                                         << "10121"
                                         << "friends";
        QTest::newRow("friend, I was asked") << 2 << "10121"
                                             << "10001"
                                             << "friends";
        QTest::newRow("close friend") << 4 << "10001"
                                      << "10121"
                                      << "close";
        QTest::newRow("close friend, I was asked") << 4 << "10121"
                                                   << "10001"
                                                   << "close";
        // Neither side is the logged-in user, so the broadcast must not change any section.
        QTest::newRow("not mine") << 2 << "10121"
                                  << "10122"
                                  << "";
    }

    void agreedFriendshipEntersItsList()
    {
        QFETCH(int, status);
        QFETCH(QString, initiator);
        QFETCH(QString, accepter);
        QFETCH(QString, list);
        // Both spies are in place before the broadcast, and the last branch needs them both to
        // show that neither section was announced.
        QSignalSpy friendsDone(m_live, &RLiveMgr::sigFinishGetFirList);
        QSignalSpy closeDone(m_live, &RLiveMgr::sigFinishGetCloseFirList);
        const QString name = QStringLiteral("UserResult.ChangeUserFriendStatus");
        m_server.broadcast(name,
            *LocalServerFixture::message(
                name, { { "initiator", initiator }, { "accepter", accepter }, { "status", status } }));
        const QStringList other { QStringLiteral("10121") };
        if (list == QLatin1String("friends")) {
            // The user enters the section only after a refresh of his options, so the signal is
            // awaited before the sections are compared.
            QTRY_COMPARE(friendsDone.count(), 1);
            QCOMPARE(ids(m_live->getFriendListModel()), other);
            QVERIFY(ids(m_live->getCloseFriendListModel()).isEmpty());
        } else if (list == QLatin1String("close")) {
            QTRY_COMPARE(closeDone.count(), 1);
            QCOMPARE(ids(m_live->getCloseFriendListModel()), other);
            QVERIFY(ids(m_live->getFriendListModel()).isEmpty());
        } else {
            // The log line proves that the broadcast was handled. The round trip to the server and
            // the run of posted events then give a wrongly sent request time to show up, so the
            // checks for nothing below mean something.
            QTRY_VERIFY(!g_log.lines().filter(QStringLiteral("同意加好友")).isEmpty());
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(peltra::test::runPosted());
            QVERIFY(m_server.requests(QStringLiteral("MyCmd.getUserOptList")).isEmpty());
            QVERIFY(ids(m_live->getFriendListModel()).isEmpty());
            QCOMPARE(friendsDone.count() + closeDone.count(), 0);
        }
    }

    void removedFriendLosesRemarkAndFriendStatus()
    {
        const QString friendId = QStringLiteral("10123");
        // The same object is registered with the user manager and kept here, so the case sees the
        // changes that the broadcast makes to it.
        QSharedPointer<rUserInfo> user(new rUserInfo(friendId));
        user->m_strRemarkName = QStringLiteral("老友");
        user->m_nFriStatus = 1;
        rUserInfoManager::getInstance()->addUserInfo(user);
        m_live->getFriendListModel()->addUser(friendId);
        QList<int> changed;
        // Records the kind of each change in order, so the number of announcements can be checked
        // as well as the kind.
        connect(user.data(), &rUserInfo::dataChanged, this, [&changed](E_DataUpdateType type) { changed << type; });
        const QString name = QStringLiteral("UserResult.ChangeUserFriendStatus");
        // Here the friend is the initiator and the logged-in user the accepter; status 3 ends the
        // friendship.
        m_server.broadcast(name,
            *LocalServerFixture::message(
                name, { { "initiator", friendId }, { "accepter", QStringLiteral("10001") }, { "status", 3 } }));
        QTRY_VERIFY(!m_live->getFriendListModel()->contains(friendId));
        QVERIFY(user->m_strRemarkName.isEmpty());
        // After the removal the status is -1, not 0.
        QCOMPARE(user->m_nFriStatus, -1);
        // One announcement for each field that changed.
        QCOMPARE(changed, (QList<int> { DataUpdateProfile, DataUpdateProfile }));
    }

private:
    LocalServerFixture m_server;
    // The shared instance, fetched in initTestCase() and not owned here.
    RLiveMgr* m_live = nullptr;
};

PELTRA_TEST_MAIN(TestLiveFriends)
#include "tst_livefriends.moc"
