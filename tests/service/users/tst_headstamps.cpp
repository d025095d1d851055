// The head stamps users wear: the broadcast that puts and ends them (store,
// change signal, publication in a room, log lines), the room reply's list,
// user messages, and the picture path with its once-a-minute download.
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include "localserver/RLocalHttpServer.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RWsComm.h"
#include "service/requests/HeadStampCmd.h"
#include "service/requests/LiveRoomCmd.h"
#include "service/requests/RCmdRequest.h"
#include "service/requests/RoomCmd.h"
#include "service/users/RHeadStampDataMgr.h"
#include "widgets/rSignalsMgr.h"

#include <QJsonArray>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::LogCapture;

namespace {

// Serves twice: as the message type that the test builds and as the key under which RProtoKeyMgr
// holds the broadcast's numeric id.
const QString kBroadcast = QStringLiteral("HeadStampResult.HeadStampBroadcast");

// Only the given fields are set, so a case can leave out the user or the whole content simply by
// not naming it.
RProtoMsgPtr stampMessage(const QJsonObject& fields)
{
    return LocalServerFixture::message(kBroadcast, fields);
}

// Signals about one user only (other users' stamps pass through the same store).
int changesOf(const QSignalSpy& spy, const QString& userId)
{
    int count = 0;
    for (const QList<QVariant>& call : spy) {
        // The user id is the signal's first argument; a removal counts just like a new stamp.
        count += call.at(0).toString() == userId ? 1 : 0;
    }
    return count;
}

// Keeps the order in which the signals came, so first() is the putting on and last() the taking
// off. Passing an empty user id finds the broadcasts that name no user.
QList<stHeadStampBroadcast> publishedFor(const QSignalSpy& spy, const QString& userId)
{
    QList<stHeadStampBroadcast> result;
    for (const QList<QVariant>& call : spy) {
        const auto info = call.at(0).value<stHeadStampBroadcast>();
        if (info.beStampUserId == userId) {
            result << info;
        }
    }
    return result;
}

} // namespace

// The store, the configuration and the signal hub are singletons that outlive a test function, and
// one server serves the whole class. init() therefore puts the shared state back before each
// function and each data row. Broadcasts arrive asynchronously: a test sends, calls settle() or
// polls with QTRY_COMPARE, and only then reads the store and the spies. The member settle() hides
// the free function of the same name, so calls to the promise helper need their full
// peltra::test:: name.
class TestHeadStamps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_log.start();
        // A failed QVERIFY returns at once, and Qt Test then runs none of the test functions.
        QVERIFY(m_server.start());
        // Notes the path of every HTTP request the server gets; imagePathThrottle() counts its
        // downloads from this list.
        connect(&m_server.server()->http(), &RLocalHttpServer::sigRequest, this,
            [this](const RLocalHttpRequest& request) { m_httpPaths << request.path; });
    }

    void cleanupTestCase()
    {
        m_server.stop();
        m_log.stop();
    }

    void init()
    {
        // Qt Test calls init() before each data row too, so every row of a table starts with an
        // empty store.
        RHeadStampDataMgr::getInstance()->clearHeadStamps();
        // Drops the clock that imagePathThrottle() installs. That lambda refers to a local
        // variable of the test, which is gone once the function has returned.
        RHeadStampDataMgr::getInstance()->setClock(nullptr);
        // A room id that isn't empty means "in a room". It is set anew here because some rows
        // empty it.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("LP10001"));
        m_httpPaths.clear();
        m_log.clear();
    }

    // One broadcast through the server's connection, by type, stored stamp
    // and whether the client is in a room.
    void broadcasts_data()
    {
        QTest::addColumn<int>("stampType");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("headStampId");
        QTest::addColumn<bool>("inRoom");
        // The last four columns are the expected outcome: the stamp stored afterwards, the number
        // of change signals for the user, whether the broadcast reached the room, and a part of
        // the log line, empty for none.
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("changes");
        QTest::addColumn<bool>("published");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("put") << 1 << ""
                             << "7" << true << "7" << 1 << true << "";
        // The same stamp again is no change for the store, yet the room still gets the broadcast.
        QTest::newRow("put again") << 1 << "7"
                                   << "7" << true << "7" << 0 << true << "";
        QTest::newRow("put another") << 1 << "7"
                                     << "8" << true << "8" << 1 << true << "";
        // A put with an empty id acts as a removal: "5" goes, one change is signalled, and the odd
        // input is logged.
        QTest::newRow("put without id") << 1 << "5"
                                        << "" << true << "" << 1 << true << "广播头像表情开始但为空";
        QTest::newRow("ended 2") << 2 << "5"
                                 << "" << true << "" << 1 << true << "";
        // The id "9" that comes with an end is not stored. The user is left without a stamp, and
        // the mismatch is logged.
        QTest::newRow("ended 3 with id") << 3 << "5"
                                         << "9" << true << "" << 1 << true << "广播头像表情结束但非空";
        // With nothing to take away there is no change signal, but the broadcast is still
        // published.
        QTest::newRow("ended, none stored") << 2 << ""
                                            << "" << true << "" << 0 << true << "";
        // Type 4 has the same effect as the ended types 2 and 3; only its log text differs.
        QTest::newRow("none 4 with id") << 4 << "5"
                                        << "9" << true << "" << 1 << true << "广播头像表情没有但非空";
        QTest::newRow("none 4, none stored") << 4 << ""
                                             << "" << true << "" << 0 << true << "";
        // 0 and 5 lie just outside the known types 1 to 4. Such a broadcast leaves the stored "5"
        // alone, is not published and leaves a log line.
        QTest::newRow("unknown 0") << 0 << "5"
                                   << "9" << true << "5" << 0 << false << "广播头像表情类型未知";
        QTest::newRow("unknown 5") << 5 << ""
                                   << "9" << true << "" << 0 << false << "广播头像表情类型未知";
        // Being outside a room stops the publication only; the store and its change signal work as
        // usual.
        QTest::newRow("put outside a room") << 1 << ""
                                            << "7" << false << "7" << 1 << false << "";
        QTest::newRow("ended outside a room") << 3 << "7"
                                              << "" << false << "" << 1 << false << "";
    }

    void broadcasts()
    {
        QFETCH(int, stampType);
        QFETCH(QString, stored);
        QFETCH(QString, headStampId);
        QFETCH(bool, inRoom);
        QFETCH(QString, after);
        QFETCH(int, changes);
        QFETCH(bool, published);
        QFETCH(QString, logLine);
        RHeadStampDataMgr* stamps = RHeadStampDataMgr::getInstance();
        const QString user = QStringLiteral("u1");
        // Set before the spies exist, so the change signal of this preparation isn't counted.
        stamps->setUserHeadStamp(stored, user);
        if (!inRoom) {
            // An empty room id is what makes the client count as outside a room.
            RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
        }
        QSignalSpy changed(stamps, &RHeadStampDataMgr::sigChangeHeadStamp);
        QSignalSpy publicSpy(rSignalsMgr::getInstance(), &rSignalsMgr::sigHeadStampPublic);
        const QJsonObject fields { { "senderId", "s1" }, { "senderName", "寄件人" }, { "beStampUserId", user },
            { "beStampUserName", "戴章人" }, { "stampId", "31" }, { "stampName", "小猪" }, { "stampType", stampType },
            { "validTime", 600 }, { "headStampId", headStampId }, { "headStampName", "猪头" } };
        // Goes through the real connection, so the client's decoding and dispatch by broadcast id
        // are covered as well. The result can't be read before settle() has let it arrive.
        m_server.broadcast(kBroadcast, *stampMessage(fields));
        settle();

        QCOMPARE(stamps->getUserHeadStampId(user), after);
        QCOMPARE(changesOf(changed, user), changes);
        const QList<stHeadStampBroadcast> shown = publishedFor(publicSpy, user);
        // Also protects first() below: on a mismatch QCOMPARE returns before the empty list is
        // touched.
        QCOMPARE(shown.size(), published ? 1 : 0);
        if (published) {
            // Published as it came, whatever the type.
            const stHeadStampBroadcast& info = shown.first();
            QCOMPARE(info.senderId, QStringLiteral("s1"));
            QCOMPARE(info.senderName, QStringLiteral("寄件人"));
            QCOMPARE(info.beStampUserName, QStringLiteral("戴章人"));
            QCOMPARE(info.stampId, QStringLiteral("31"));
            QCOMPARE(info.stampName, QStringLiteral("小猪"));
            QCOMPARE(info.stampType, stampType);
            QCOMPARE(info.validTime, 600);
            QCOMPARE(info.headStampId, headStampId);
            QCOMPARE(info.headStampName, QStringLiteral("猪头"));
        }
        // The expected log texts all begin with this phrase, so the filter catches any of them,
        // including one that a row does not expect.
        const QStringList logged = m_log.lines().filter(QStringLiteral("广播头像表情"));
        if (logLine.isEmpty()) {
            // Joins the unexpected lines into the failure message, so the report shows what was
            // logged.
            QVERIFY2(logged.isEmpty(), qPrintable(logged.join('\n')));
        } else {
            QCOMPARE(logged.size(), 1);
            QVERIFY(logged.first().contains(logLine));
        }
    }

    // Broadcasts that are not for the store change nothing: no user, missing
    // fields, another name, a zero id or no message.
    void ignoredBroadcasts()
    {
        RHeadStampDataMgr* stamps = RHeadStampDataMgr::getInstance();
        // A stored stamp makes a mistake visible: the type 2 messages below would remove it if
        // they were applied.
        stamps->setUserHeadStamp(QStringLiteral("5"), QStringLiteral("u1"));
        QSignalSpy changed(stamps, &RHeadStampDataMgr::sigChangeHeadStamp);
        QSignalSpy publicSpy(rSignalsMgr::getInstance(), &rSignalsMgr::sigHeadStampPublic);
        // Names no user. Had it been published, it would show up under the empty user id checked
        // at the end.
        m_server.broadcast(kBroadcast, *stampMessage({ { "stampType", 1 }, { "headStampId", "7" } }));
        m_server.broadcast(kBroadcast, *stampMessage({}));
        // Carries fields that would end the stamp, but under another broadcast's name; the name
        // has to decide, not the fields.
        m_server.broadcast(QStringLiteral("RoomResult.EnterRoomBroadcast"),
            *LocalServerFixture::message(
                QStringLiteral("RoomResult.EnterRoomBroadcast"), { { "beStampUserId", "u1" }, { "stampType", 2 } }));
        // The real id is needed for the null message below: with it the call gets past the check
        // of the id and reaches the handling of the message itself.
        const int id = RProtoKeyMgr::getInstance()->value(kBroadcast).toInt();
        // Emitted straight from the client's own signal, because an id of 0 and a null message are
        // to reach the receiver without passing through the server.
        emit RWsComm::getInstance()->sigRecvBroadCast(
            0, stampMessage({ { "beStampUserId", "u1" }, { "stampType", 2 } }));
        emit RWsComm::getInstance()->sigRecvBroadCast(id, RProtoMsgPtr());
        settle();
        QCOMPARE(stamps->getUserHeadStampId(QStringLiteral("u1")), QStringLiteral("5"));
        QCOMPARE(changesOf(changed, QStringLiteral("u1")), 0);
        // The empty id covers the two messages without a user, "u1" the others.
        QCOMPARE(publishedFor(publicSpy, QString()).size(), 0);
        QCOMPARE(publishedFor(publicSpy, QStringLiteral("u1")).size(), 0);
        QVERIFY(m_log.lines().filter(QStringLiteral("广播头像表情")).isEmpty());
    }

    // A sticker sent at the local server: refused to oneself and for an
    // unknown stamp; else paid, put on in the sender's room (where the client
    // stores and publishes it), listed in the room's live list while worn,
    // and taken off again when its time is up.
    void stickerAtTheServer_data()
    {
        QTest::addColumn<QString>("room"); // entered; empty: none, the anchor's own live room
        QTest::addColumn<QString>("stampId");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<int>("state");
        // "10012" waits first in the mic order of "30001".
        QTest::newRow("worn in an entered room") << "30001"
                                                 << "1002"
                                                 << "10012" << 1;
        // An empty room makes the test leave "30001" and use the "LP" room id of the signed-in
        // user.
        QTest::newRow("worn in the own live room") << ""
                                                   << "1001"
                                                   << "10012" << 1;
        // Refused with state 2001, although the stamp itself is one that the first row wears
        // successfully.
        QTest::newRow("to oneself") << "30001"
                                    << "1002" << LocalServerFixture::kSignedInUser << 2001;
        QTest::newRow("unknown stamp") << "30001"
                                       << "77"
                                       << "10012" << 2401;
    }

    void stickerAtTheServer()
    {
        QFETCH(QString, room);
        QFETCH(QString, stampId);
        QFETCH(QString, userId);
        QFETCH(int, state);
        // listed() asks about this room in every row, also in the one where the sender isn't in
        // it, because the wearer "10012" waits there.
        const QString entered = QStringLiteral("30001");
        if (room.isEmpty()) {
            // Rows run in order on the same server, so the room entered by the row before has to
            // be left first.
            QCOMPARE(
                peltra::test::settle(RCmdRequest("RoomCmd.leave").setString("roomId", entered).send()).value.state, 1);
        } else {
            QCOMPARE(peltra::test::settle(RoomCmd_enter(room, 0, QString())).value.state, 1);
        }
        // The client judges by its own configuration whether it is in a room, so this has to agree
        // with what the server was just told; otherwise nothing would be published.
        RGlobalConfig::getInstance()->setConfig(
            QStringLiteral("roomId"), room.isEmpty() ? QStringLiteral("LP") + LocalServerFixture::kSignedInUser : room);
        m_server.server()->setScenarioPace(1000); // five minutes last 300 ms
        // The guard runs on every way out, also when a QCOMPARE returns early, so later tests
        // don't inherit the fast pace.
        const auto restorePace = qScopeGuard([this] { m_server.server()->setScenarioPace(1); });
        RHeadStampDataMgr* store = RHeadStampDataMgr::getInstance();
        // Created before the sticker is sent, since the broadcast may come in while the reply is
        // still awaited.
        QSignalSpy publicSpy(rSignalsMgr::getInstance(), &rSignalsMgr::sigHeadStampPublic);

        QCOMPARE(peltra::test::settle(HeadStampCmd_sendHeadStamp(stampId, userId)).value.state, state);
        const auto listed = [entered] {
            const RProtoMsgPtr reply = peltra::test::settle(LiveRoomCmd_getLiveRoomLiveList(entered)).value.message;
            // A reply without a message gives an empty list, which differs from the expected two
            // entries and fails the comparison instead of crashing.
            return reply ? reply->getRepeatedString(QStringLiteral("liveHeadStampList")) : QStringList();
        };
        if (state != 1) {
            // Gives a broadcast time to arrive before its absence is checked; without this the
            // checks could pass too early.
            settle();
            // Looks at all signals, not just this user's, since a refused sticker must publish
            // nothing at all.
            QVERIFY(publicSpy.isEmpty());
            QCOMPARE(store->getUserHeadStampId(userId), QString());
            return;
        }
        // The reply to the command doesn't guarantee that the broadcast is in yet, so this polls.
        // From here the checks run against the short wearing time: listed() has to ask before the
        // stamp ends.
        QTRY_COMPARE(store->getUserHeadStampId(userId), stampId);
        QCOMPARE(publishedFor(publicSpy, userId).size(), 1);
        const stHeadStampBroadcast put = publishedFor(publicSpy, userId).first();
        QCOMPARE(put.stampType, 1);
        QCOMPARE(put.senderId, LocalServerFixture::kSignedInUser);
        QCOMPARE(put.senderName, QStringLiteral("夏天的风"));
        QCOMPARE(
            put.beStampUserName, m_server.server()->world().user(userId).value(QStringLiteral("nickName")).toString());
        // Only the rows with "1002" and "1001" get this far, so two names are enough.
        const QString name = stampId == QLatin1String("1002") ? QStringLiteral("新年大吉") : QStringLiteral("中秋团圆");
        QCOMPARE(put.stampName, name);
        QCOMPARE(put.headStampName, name);
        // The list runs parallel to the waiting users: the first entry belongs to "10012", and the
        // second user wears nothing but still has an empty entry.
        QCOMPARE(listed(), (QStringList { stampId, QString() }));

        // Nothing is sent here; the removal comes from the server when the time is up.
        // QTRY_COMPARE's default of five seconds is far longer than the 300 ms needed.
        QTRY_COMPARE(store->getUserHeadStampId(userId), QString());
        // One broadcast for putting on and one for taking off, with no repeats in between.
        QCOMPARE(publishedFor(publicSpy, userId).size(), 2);
        QCOMPARE(publishedFor(publicSpy, userId).last().stampType, 2);
        QCOMPARE(listed(), (QStringList { QString(), QString() }));
    }

    // The room reply's list runs parallel to the user ids: an empty id is
    // skipped but counts, the walk stops where the list ends, users not
    // named keep their stamps.
    void roomList_data()
    {
        QTest::addColumn<QStringList>("userIds");
        QTest::addColumn<QStringList>("stamps");
        QTest::addColumn<QStringList>("expected"); // stamps of a, c, d afterwards
        // "a" gets "1", the empty id uses up "2", and nothing is left for "c", which stays without
        // a stamp. "d" isn't named and keeps "old".
        QTest::newRow("list ends before c")
            << QStringList { "a", "", "c" } << QStringList { "1", "2" } << QStringList { "1", "", "old" };
        // "c" gets "3", not "2", which shows that the empty id takes its place in the count.
        QTest::newRow("list covers c") << QStringList { "a", "", "c" } << QStringList { "1", "2", "3" }
                                       << QStringList { "1", "3", "old" };
        // An empty entry is a statement that the user wears nothing, unlike an entry that is
        // missing.
        QTest::newRow("empty stamp removes") << QStringList { "d" } << QStringList { "" } << QStringList { "", "", "" };
        // Here "d" is named and still keeps "old", because the reply has no list to go by.
        QTest::newRow("no list") << QStringList { "a", "d" } << QStringList() << QStringList { "", "", "old" };
    }

    void roomList()
    {
        QFETCH(QStringList, userIds);
        QFETCH(QStringList, stamps);
        QFETCH(QStringList, expected);
        RHeadStampDataMgr* store = RHeadStampDataMgr::getInstance();
        store->setUserHeadStamp(QStringLiteral("old"), QStringLiteral("d"));
        // An empty table cell leaves the field out of the reply altogether instead of sending an
        // empty array.
        const RProtoMsgPtr reply = LocalServerFixture::message(QStringLiteral("LiveRoomCmd.getLiveRoomLiveList"),
            stamps.isEmpty() ? QJsonObject()
                             : QJsonObject { { "liveHeadStampList", QJsonArray::fromStringList(stamps) } });
        store->setRoomHeadStampList(userIds, reply);
        QCOMPARE(store->getUserHeadStampId(QStringLiteral("a")), expected.at(0));
        QCOMPARE(store->getUserHeadStampId(QStringLiteral("c")), expected.at(1));
        QCOMPARE(store->getUserHeadStampId(QStringLiteral("d")), expected.at(2));
        // The "2" that stood beside the empty id must not have been stored under it.
        QVERIFY(store->getUserHeadStampId(QString()).isEmpty());
    }

    // A user message without "headStampId" takes the stamp away; clearing
    // the store tells nobody; a user without a stamp has no URL.
    void messagesAndClearing()
    {
        RHeadStampDataMgr* store = RHeadStampDataMgr::getInstance();
        store->setUserHeadStamp(QStringLiteral("7"), QStringLiteral("u1"));
        QVERIFY(store->findUserHeadStamp(QStringLiteral("u1")).endsWith(QStringLiteral("/headStamp/7.png")));
        QSignalSpy changed(store, &RHeadStampDataMgr::sigChangeHeadStamp);
        // The message carries a nickname only, so a missing stamp field counts as "wears none" and
        // not as "unknown".
        store->setHeadStampFromMessage(QStringLiteral("u1"),
            LocalServerFixture::message(QStringLiteral("MyCmd.getUserDetail"), { { "nickName", "x" } }));
        QCOMPARE(changed.count(), 1);
        QVERIFY(store->findUserHeadStamp(QStringLiteral("u1")).isEmpty());
        store->setHeadStampFromMessage(QStringLiteral("u2"),
            LocalServerFixture::message(QStringLiteral("MyCmd.getUserDetail"), { { "headStampId", "4" } }));
        QCOMPARE(store->getUserHeadStampId(QStringLiteral("u2")), QStringLiteral("4"));
        // Forgets the signals of the two messages, so the zero below speaks for clearHeadStamps()
        // alone.
        changed.clear();
        store->clearHeadStamps();
        QCOMPARE(changed.count(), 0);
        QVERIFY(store->getUserHeadStampId(QStringLiteral("u2")).isEmpty());
    }

    // The URL's root gets one "/" whether or not the configuration has it.
    void urls()
    {
        RGlobalConfig* config = RGlobalConfig::getInstance();
        // The picture tests that follow download from this root, so it is put back after the loop.
        const QString saved = config->getConfig(QStringLiteral("ImageResServer"));
        RHeadStampDataMgr* store = RHeadStampDataMgr::getInstance();
        for (const QString& root : { QStringLiteral("http://r"), QStringLiteral("http://r/") }) {
            config->setConfig(QStringLiteral("ImageResServer"), root);
            QCOMPARE(store->getHeadStampUrl(QStringLiteral("12")),
                QStringLiteral("http://r/app/images/activity/headStamp/12.png"));
        }
        config->setConfig(QStringLiteral("ImageResServer"), saved);
        // Checked with the normal root in place, so the empty result comes from the empty id.
        QVERIFY(store->getHeadStampUrl(QString()).isEmpty());
        QVERIFY(store->getHeadStampTempPath(QString()).isEmpty());
    }

    // A picture that is not on disk is asked for at most once a minute;
    // meanwhile the head image's place holder is drawn.
    void imagePathThrottle()
    {
        RHeadStampDataMgr* store = RHeadStampDataMgr::getInstance();
        QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
        // Captures by reference, so assigning to "now" moves the store's clock without any
        // waiting.
        store->setClock([&now] { return now; });
        store->setUserHeadStamp(QStringLiteral("missing"), QStringLiteral("u1"));
        const QString url = store->findUserHeadStamp(QStringLiteral("u1"));
        const auto downloads = [this] { return m_httpPaths.filter(QStringLiteral("/headStamp/missing.png")).size(); };
        const auto failures
            = [this, &url] { return m_log.lines().filter(QStringLiteral("图片下载失败")).filter(url).size(); };

        // The first request, at 10:00, starts the download. With true as second argument a missing
        // picture gives an empty path, with false the place holder.
        QVERIFY(store->getHeadStampImagePath(QStringLiteral("u1"), true).isEmpty());
        // Waits until the first download has failed. Otherwise the missing second request might be
        // due to one still running and not to the minute.
        QTRY_COMPARE(failures(), 1);
        QCOMPARE(downloads(), 1);
        // One millisecond short of the limit, the last moment at which no new download may start.
        now = now.addMSecs(RHeadStampDataMgr::kImageRetryMs - 1);
        QCOMPARE(store->getHeadStampImagePath(QStringLiteral("u1"), false), QStringLiteral(":/default.jpg"));
        now = now.addSecs(-3600); // a clock set back counts as within the minute
        QVERIFY(store->getHeadStampImagePath(QStringLiteral("u1"), true).isEmpty());
        // A round trip to the server before counting, so a second request has had its chance to
        // show up.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(downloads(), 1);
        // Exactly one minute after the first request: the limit itself already allows a new
        // download.
        now = QDateTime(QDate(2026, 12, 15), QTime(10, 1));
        QVERIFY(store->getHeadStampImagePath(QStringLiteral("u1"), true).isEmpty());
        QTRY_COMPARE(failures(), 2);
        QCOMPARE(downloads(), 2);
        QCOMPARE(store->getHeadStampImagePath(QString(), false), QStringLiteral(":/default.jpg"));
        QVERIFY(store->getHeadStampImagePath(QString(), true).isEmpty());
    }

    // A picture the server has is drawn from its file once it came.
    void imagePathOnceLoaded()
    {
        RHeadStampDataMgr* store = RHeadStampDataMgr::getInstance();
        store->setUserHeadStamp(QStringLiteral("1001"), QStringLiteral("u1"));
        const QString path = store->getHeadStampTempPath(store->findUserHeadStamp(QStringLiteral("u1")));
        QVERIFY(!path.isEmpty());
        // The result is left unchecked, as this call only has to start the download.
        store->getHeadStampImagePath(QStringLiteral("u1"), true);
        // Waits for a readable image and not just for the file, which may exist before it is
        // complete.
        QTRY_VERIFY(RHeadStampDataMgr::isReadableImage(path));
        QCOMPARE(store->getHeadStampImagePath(QStringLiteral("u1"), true), path);
        QCOMPARE(
            peltra::test::settle(store->loadHeadStampImageByUrl(store->findUserHeadStamp(QStringLiteral("u1")))).value,
            path);
        QCOMPARE(peltra::test::settle(store->loadHeadStampImage(QStringLiteral("u1"), QString(), true)).value, path);
        // A user without a stamp is no error: the promise settles with an empty path.
        QCOMPARE(
            peltra::test::settle(store->loadHeadStampImage(QStringLiteral("nobody"), QStringLiteral("h"), true)).value,
            QString());
        QCOMPARE(
            peltra::test::settle(store->loadHeadStampImage(QString(), QStringLiteral("h"), false)).value, QString());
    }

private:
    // Lets the client read every broadcast sent so far.
    void settle()
    {
        // A failure here is recorded but ends only this helper; the calling test goes on.
        QVERIFY(peltra::test::syncWithServer());
        // Delivers events still queued in the client after the round trip.
        QCoreApplication::processEvents();
    }

    LocalServerFixture m_server;
    LogCapture m_log;
    QStringList m_httpPaths;
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here,
// after the class.
PELTRA_TEST_MAIN(TestHeadStamps)
#include "tst_headstamps.moc"
