// The room cache against the local server: records, member models by live
// mode, member paging and its periodic refresh, the sort throttle, the room
// search, union channels and pretty numbers, and the mic-order check; and the
// orderings of the user lists with the views that show them.
#include "support/LocalServerFixture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include "imvex/RImMgr.h"
#include "imvex/RImStore.h"
#include "imvex/VUZConvType.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "service/rooms/rUserListModel.h"
#include "service/rooms/rUserTreeItem.h"
#include "service/rooms/rUserTreeModel.h"
#include "service/rooms/sortOnlineUsers.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QListView>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using peltra::test::LocalServerFixture;
using peltra::test::settle;

namespace {

// The nickname is the id itself, so a test can tell members apart by either. The default jobId of
// 30 is also what the cache gives a record it makes itself.
QJsonObject member(const QString& id, qint64 score, int jobId = 30)
{
    return QJsonObject { { "memberId", id }, { "score", score }, { "jobId", jobId }, { "nickName", id } };
}

// A member page answer of the given members.
RRServerResponse page(const QJsonArray& members)
{
    // Code 1 marks a successful answer; a reply with another code, such as 2000 further down,
    // reaches the caller as an error.
    return LocalServerFixture::reply(
        1, LocalServerFixture::message(QStringLiteral("RoomCmd.getOnlineMembers"), { { "members", members } }));
}

// Puts a user into the user cache with the given profile fields.
void cacheUser(const QString& userId, const QJsonObject& fields)
{
    // The fields are copied first and the id is inserted last, so userId wins over one that the
    // caller may have put among the fields.
    QJsonObject all = fields;
    all.insert(QStringLiteral("userId"), userId);
    rUserInfoManager::getInstance()->updateUserInfo(
        LocalServerFixture::message(QStringLiteral("MyCmd.getUserDetail"), all).data(), false);
}

// Turns "d b" into the ids d and b. Empty parts are skipped, so an empty string gives an empty
// vector and not one empty id; the table rows with no reference list rely on that.
QVector<QString> idsOf(const QString& spaced)
{
    QVector<QString> ids;
    for (const QString& id : spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        ids << id;
    }
    return ids;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. They work on singletons that
// outlive each test, so whatever init() does not put back carries over to the next one: a test
// that changes a timing or fills a shared list has to undo it itself.
class TestRoomCache : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test. A failed check here keeps the other tests from running, so
    // none of them works without the server.
    void initTestCase()
    {
        QVERIFY(m_server.start());
        config(QStringLiteral("userId"), QStringLiteral("10001"));
        // The delay is a static that takes effect through applyTimings(), so the order of these
        // two lines matters. At 30 ms the tests can wait for a sort, or wait several delays to see
        // that none comes.
        rRoomInfoManager::sortDelayMs = 30;
        rRoomInfoManager::getInstance()->applyTimings();
    }

    void cleanupTestCase() { m_server.stop(); }

    // Runs before each test and before each row of a data table. The scripted answers and recorded
    // requests go first, then the room records, and last the flat single-room mode is set again in
    // case the previous test left mode 2.
    void init()
    {
        m_server.server()->reset();
        rRoomInfoManager::getInstance()->clearAllRoomInfo();
        setRoom(1, QStringLiteral("LP10001"));
    }

    void recordsAreMadeOnceAndAnnounceNameAndCount()
    {
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        // An empty room id makes no record and gives a null pointer, whereas any new id makes one
        // on the first call.
        QVERIFY(!rooms->getRoomInfo(QString()));
        const QSharedPointer<rRoomInfo> room = rooms->getRoomInfo(QStringLiteral("r1"));
        QCOMPARE(rooms->getRoomInfo(QStringLiteral("r1")), room);
        // Four setter calls, two signals: the first name and the online count are announced, while
        // setting the same name again and changing the password flag are not.
        QSignalSpy updated(rooms, &rRoomInfoManager::sigRoomDataUpdate);
        room->setRoomName(QStringLiteral("a"));
        room->setRoomName(QStringLiteral("a"));
        room->setOnline(3);
        room->setNeedPwd(true);
        QCOMPARE(updated.count(), 2);
        QCOMPARE(updated.first().at(0).toString(), QStringLiteral("r1"));
        // Members follow the same rule as rooms: the first request makes the record, later ones
        // return the same one, and an empty id gives null.
        QCOMPARE(room->getMember(QStringLiteral("m")), room->getMember(QStringLiteral("m")));
        QVERIFY(!room->getMember(QString()));
        QCOMPARE(room->getMember(QStringLiteral("m"))->jobId, 30);
        QCOMPARE(room->getMember(QStringLiteral("m"))->score, 0);
    }

    void membersLoadPageByPageFromTheWorld()
    {
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        // The tester checks the model's signals and indexes on every change, so a wrong row insert
        // during the load fails here even when the final list is right.
        QAbstractItemModelTester tester(rooms->getCurrentMemberModel());
        const auto loaded = settle(rooms->requestOnlineMembers(QStringLiteral("LP10001"), true));
        QVERIFY(loaded.fulfilled);
        QCOMPARE(loaded.value.size(), 24);
        QCOMPARE(loaded.value.first(), QStringLiteral("10001"));
        QCOMPARE(rooms->getRoomInfo(QStringLiteral("LP10001"))->getOnline(), 24);

        // One page holds them all; the load stops at the short page.
        const QList<RLocalRequest> pages = m_server.requests(QStringLiteral("RoomCmd.getOnlineMembers"));
        QCOMPARE(pages.size(), 1);
        // "start" counts from 1 and a page spans 30 places, so the first one runs from 1 to 31.
        // The 24 members fill less than that, which is how the load knows that no second page is
        // needed.
        QCOMPARE(field(pages.at(0), "start"), 1);
        QCOMPARE(field(pages.at(0), "end"), 31);

        QCOMPARE(rooms->getMemberIds(QStringLiteral("LP10001")).size(), 24);
        QCOMPARE(rooms->getChatUserListModel()->rowCount(), 23); // not the own account
        QCOMPARE(rooms->getRoomUserInfo(QStringLiteral("LP10001"), QStringLiteral("10004"))->jobId, 401);
        QCOMPARE(rooms->getRoomUserInfo(QStringLiteral("LP10001"), QStringLiteral("10003"))->score, 52000);
        // Loading members also fills the user cache with their profiles. Membership itself is kept
        // by room, so the same user is not found in LP10002.
        QVERIFY(rUserInfoManager::getInstance()->hasUserInfo(QStringLiteral("10117")));
        QVERIFY(rooms->isUserInRoom(QStringLiteral("LP10001"), QStringLiteral("10117")));
        QVERIFY(!rooms->isUserInRoom(QStringLiteral("LP10002"), QStringLiteral("10117")));
    }

    void pagesThatMeetAtTheirEndsListAMemberOnce()
    {
        // This server counts "end" in: the member at the page border comes twice.
        m_server.on(QStringLiteral("RoomCmd.getOnlineMembers"), [](const RLocalRequest& request) {
            QJsonArray members;
            // The first request, 1 to 31, is answered with m1 to m31, and the next one begins at
            // m31 again and ends at m35. That makes 31 + 5 = 36 entries for 35 members, so the
            // loader has to drop the second m31.
            for (int i = field(request, "start"); i <= qMin(field(request, "end"), 35); ++i) {
                members.append(member(QStringLiteral("m%1").arg(i), 100 - i));
            }
            return page(members);
        });
        // The arguments after the room are the number of members to start after and the total to
        // reach. With 0 and 35 the load needs two pages.
        const auto loaded
            = settle(rRoomInfoManager::getInstance()->requestMemberPages(QStringLiteral("LP10001"), 0, 35));
        QVERIFY(loaded.fulfilled);
        QCOMPARE(loaded.value.size(), 35);
        QCOMPARE(loaded.value.count(QStringLiteral("m31")), 1);
        QCOMPARE(loaded.value.last(), QStringLiteral("m35"));
    }

    void aFailedPageStopsTheLoadAndKeepsEarlierMembers()
    {
        // The first page succeeds with two members and every later one fails. A total of 61 would
        // take three pages of 30, so seeing exactly two requests shows that the load gave up at
        // the failure.
        m_server.on(QStringLiteral("RoomCmd.getOnlineMembers"), [](const RLocalRequest& request) {
            if (field(request, "start") > 1) {
                return LocalServerFixture::reply(2000);
            }
            return page(QJsonArray { member(QStringLiteral("a1"), 5), member(QStringLiteral("a2"), 6) });
        });
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        const auto loaded = settle(rooms->requestMemberPages(QStringLiteral("LP10001"), 0, 61));
        QVERIFY(loaded.hasError);
        // The code and text of the server's answer reach the caller unchanged.
        QCOMPARE(loaded.error.getCode(), 2000);
        QCOMPARE(loaded.error.getText(), QStringLiteral("失败"));
        QCOMPARE(m_server.requests(QStringLiteral("RoomCmd.getOnlineMembers")).size(), 2);
        // Members are stored as each page arrives, not when the whole load succeeds, so the first
        // page stays in the room after the error.
        QVERIFY(rooms->isUserInRoom(QStringLiteral("LP10001"), QStringLiteral("a2")));
    }

    void memberDetailsAndSpecialRangeTrims()
    {
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        // With no members in the room there is nothing to fetch details for: the promise is
        // fulfilled with an empty list and no request goes out.
        QVERIFY(settle(rooms->requestMemberDetails(QStringLiteral("LP10001"), 250)).value.isEmpty());
        QVERIFY(m_server.requests(QStringLiteral("RoomCmd.getOnlineMembers")).isEmpty());

        // The ids of the form 10000000x are in the special range, A and B are not. They are mixed
        // so that the trim has to pick by id and not by position.
        for (const QString& id : { QStringLiteral("A"), QStringLiteral("100000001"), QStringLiteral("B"),
                 QStringLiteral("100000002"), QStringLiteral("100000003") }) {
            rooms->addChatUser(QStringLiteral("LP10001"), id);
        }
        // The number is how many to remove, taken from the end of the list. With 2, 100000003 goes
        // first and 100000002 second; 100000001 stays, and so do A and B with their order
        // unchanged.
        const auto removed = settle(rooms->removeSpecialRangeMembers(QStringLiteral("LP10001"), 2));
        QCOMPARE(removed.value, (QStringList { "100000003", "100000002" }));
        QCOMPARE(rooms->getMemberIds(QStringLiteral("LP10001")), (QVector<QString> { "A", "100000001", "B" }));

        m_server.onReply(QStringLiteral("RoomCmd.getOnlineMembers"), page({}));
        settle(rooms->requestMemberDetails(QStringLiteral("LP10001"), 250));
        const QList<RLocalRequest> pages = m_server.requests(QStringLiteral("RoomCmd.getOnlineMembers"));
        // Unlike the full load, this one does not stop at a short page: all four requests go out
        // although every answer is empty. The first starts at 4, just after the three members
        // still held.
        QCOMPARE(pages.size(), 4);
        QCOMPARE(field(pages.first(), "start"), 4);
    }

    void currentRoomMembersRefreshOnTheTimer()
    {
        // An empty room: the refresh asks for the count and loads no page.
        m_server.onReply(QStringLiteral("RoomCmd.getOnlines"),
            LocalServerFixture::reply(1,
                LocalServerFixture::message(QStringLiteral("RoomCmd.getOnlines"), { { "datas", QJsonArray { 0 } } })));
        rRoomInfoManager::memberRefreshIntervalMs = 40;
        rRoomInfoManager::getInstance()->applyTimings();
        // Waiting for two requests shows that the timer repeats; a single request could come from
        // the change of interval alone.
        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.getOnlines"), 2));
        // The long interval goes back at once, because the timer lives in the singleton and would
        // otherwise add requests to the tests that follow.
        rRoomInfoManager::memberRefreshIntervalMs = 180000;
        rRoomInfoManager::getInstance()->applyTimings();
        const RLocalRequest request = m_server.lastRequest(QStringLiteral("RoomCmd.getOnlines"));
        QCOMPARE(
            request.message->getRepeatedString(QStringLiteral("roomIds")), QStringList { QStringLiteral("LP10001") });
        QCOMPARE(field(request, "type"), 4);
        // That no page was asked for can only be judged once everything already sent has reached
        // the server, hence the sync before the check.
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(QStringLiteral("RoomCmd.getOnlineMembers")).isEmpty());
    }

    void sortRunsOnceAfterABurstWithTheAnchorFirst()
    {
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        RLiveMgr* live = RLiveMgr::getInstance();
        const QStringList ids { QStringLiteral("low"), QStringLiteral("10001"), QStringLiteral("high"),
            QStringLiteral("mid"), QStringLiteral("mid2") };
        // The own account 10001 has the lowest score but is the room's anchor, so it has to come
        // first regardless. The two scores of 50 show that equal members keep the order they were
        // added in.
        const QList<qint64> scores { 1, 0, 90, 50, 50 };
        for (int i = 0; i < ids.size(); ++i) {
            rooms->addChatUser(QStringLiteral("LP10001"), ids.at(i));
            rooms->getRoomUserInfo(QStringLiteral("LP10001"), ids.at(i))->score = scores.at(i);
        }
        auto* list = qobject_cast<rUserListModel*>(rooms->getCurrentMemberModel());
        QVERIFY(list);
        // Every signal asks for a sort of the same room; the throttle gathers them, so the new
        // order only appears after the delay and the check below has to poll for it.
        for (int i = 0; i < 50; ++i) {
            emit live->sigOnlineMemberSort(QStringLiteral("LP10001"));
        }
        const QVector<QString> expected { "10001", "high", "mid", "mid2", "low" };
        QTRY_COMPARE(list->userList(), expected);
        // The chat user list leaves out the own account but is otherwise in the same order. It is
        // read without a further wait, so both models must have been sorted by then.
        QCOMPARE(rooms->getChatUserListModel()->userList(), (QVector<QString> { "high", "mid", "mid2", "low" }));
    }

    // ---- orderings ----

    void onlineOrder_data()
    {
        QTest::addColumn<QString>("roomId");
        QTest::addColumn<QString>("pinned");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Scores in room "LP10001": a 5, b 9, c 5, d 0 (no record until asked), p 1.
        QTest::newRow("pinned first, then by score") << "LP10001"
                                                     << "p"
                                                     << "a b c d p"
                                                     << "p b a c d";
        // b leads with 9. c and a both have 5 and stay in the order they came in, c before a, and
        // d counts as 0.
        QTest::newRow("equal scores keep their order") << "LP10001"
                                                       << ""
                                                       << "c d a b"
                                                       << "b c a d";
        // Without a room there are no scores to read, so b with its 9 gains nothing; c is moved to
        // the front and the others keep their places.
        QTest::newRow("no room: only the pinned user moves") << ""
                                                             << "c"
                                                             << "a b c d"
                                                             << "c a b d";
        QTest::newRow("no room and none pinned: unchanged") << ""
                                                            << ""
                                                            << "d c b a"
                                                            << "d c b a";
    }

    void onlineOrder()
    {
        QFETCH(QString, roomId);
        QFETCH(QString, pinned);
        QFETCH(QString, before);
        QFETCH(QString, after);
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        const QList<QPair<QString, qint64>> scores { { "a", 5 }, { "b", 9 }, { "c", 5 }, { "p", 1 } };
        // Asking for a record creates it, which makes this the way to set a score. d is left out
        // on purpose, so the sort itself meets a member without a record. The scores are set for
        // the rows without a room too, where they must have no effect.
        for (const auto& score : scores) {
            rooms->getRoomUserInfo(QStringLiteral("LP10001"), score.first)->score = score.second;
        }
        QVector<QString> ids = idsOf(before);
        sortOnlineUsers(ids, roomId, pinned);
        QCOMPARE(ids, idsOf(after));
    }

    // Each row tests one step of the comparison, in order of weight: cached, customer service,
    // online, unread, time of the conversation, first letter. The pairs are chosen so that a
    // lighter step would often decide the other way.
    void friendOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("aFirst");
        // The users: f-off-old (offline, read, old), f-off-new (offline, read,
        // newer), f-unread1 (offline, 1 unread, oldest), f-unread3 (offline,
        // 3 unread, newest), f-on (online, no conversation), f-alpha and f-beta
        // (offline, no conversation, names "alpha" and "beta"), 10900 the
        // customer-service account (offline), f-none not cached.
        QTest::newRow("cached before uncached") << "f-beta"
                                                << "f-none" << true;
        QTest::newRow("uncached after cached") << "f-none"
                                               << "f-beta" << false;
        // Neither user is cached, so neither is less than the other, and a stable sort leaves them
        // where they are.
        QTest::newRow("two uncached keep their order") << "f-none"
                                                       << "f-none2" << false;
        QTest::newRow("customer service first") << "10900"
                                                << "f-on" << true;
        QTest::newRow("customer service first, either side") << "f-on"
                                                             << "10900" << false;
        // A sort needs an order in which nothing is less than itself, so the rule that puts
        // customer service first must not apply when both sides are the same account.
        QTest::newRow("customer service is not less than itself") << "10900"
                                                                  << "10900" << false;
        // f-on has no conversation at all and f-unread3 has the newest one with 3 unread, yet
        // being online is compared first.
        QTest::newRow("online before offline") << "f-on"
                                               << "f-unread3" << true;
        // f-unread1 dates from 50 and f-off-new from 200. Unread messages are compared before the
        // times, so the older conversation still wins.
        QTest::newRow("unread before read, whatever the times") << "f-unread1"
                                                                << "f-off-new" << true;
        QTest::newRow("two with unread go by time, not count") << "f-unread1"
                                                               << "f-unread3" << false;
        QTest::newRow("newer conversation first") << "f-off-new"
                                                  << "f-off-old" << true;
        QTest::newRow("a conversation before none") << "f-off-old"
                                                    << "f-alpha" << true;
        QTest::newRow("then the first pinyin letter") << "f-alpha"
                                                      << "f-beta" << true;
        // The names are in fact "alpha" and "ant". Only the first letter is compared, and both
        // have a, so the result is false; comparing whole names would put "alpha" first.
        QTest::newRow("equal names are not less") << "f-alpha"
                                                  << "f-alpha2" << false;
    }

    void friendOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, aFirst);
        prepareFriendOrderUsers();
        QCOMPARE(friendUserLessThan(a, b), aFirst);
    }

    void friendSectionsSortWithTheFriendOrder()
    {
        prepareFriendOrderUsers();
        rUserListModel* friends = RLiveMgr::getInstance()->getFriendListModel();
        friends->clearUsers();
        // The ids go in shuffled, with the uncached one in front, so that every step of the order
        // has to move something.
        for (const QString& id : idsOf("f-none f-beta f-off-old f-alpha f-unread3 f-off-new f-on f-unread1 10900")) {
            friends->addUser(id);
        }
        emit RLiveMgr::getInstance()->sigFriendListSort();
        // Customer service comes first, then the online user, then the unread conversations with
        // times 300 and 50, the read ones with 200 and 100, the names by letter, and the uncached
        // user last. The sort runs after a delay, so the check polls.
        QTRY_COMPARE(
            friends->userList(), idsOf("10900 f-on f-unread3 f-unread1 f-off-new f-off-old f-alpha f-beta f-none"));
        // The model belongs to the live manager and outlives the test, so it is left empty.
        friends->clearUsers();
    }

    void listOrder_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("after");
        QTest::newRow("listed first in the list's order") << "a b c d"
                                                          << "d b"
                                                          << "d b a c";
        QTest::newRow("unlisted keep their order") << "x a y"
                                                   << "a"
                                                   << "a x y";
        QTest::newRow("empty reference leaves it") << "c b a"
                                                   << ""
                                                   << "c b a";
        // b stands at places 0 and 2 of the reference. The first one counts and b stays ahead of
        // a; if the last one counted, the result would be a b.
        QTest::newRow("a twice-listed id takes its first place") << "a b"
                                                                 << "b a b"
                                                                 << "b a";
    }

    void listOrder()
    {
        QFETCH(QString, before);
        QFETCH(QString, reference);
        QFETCH(QString, after);
        QVector<QString> ids = idsOf(before);
        sortUsersByList(ids, idsOf(reference));
        QCOMPARE(ids, idsOf(after));
    }

    // Nobility outweighs every level: the nobles have funLevel 1 and still come before n-0-rich
    // with 30. Among the rest funLevel decides, then level, then the name.
    void nobilityOrder()
    {
        cacheUser(QStringLiteral("n-4"), { { "nobleId", 4 }, { "funLevel", 1 }, { "nickName", "z" } });
        cacheUser(QStringLiteral("n-100"), { { "nobleId", 100 }, { "funLevel", 1 }, { "nickName", "z" } });
        cacheUser(QStringLiteral("n-5"), { { "nobleId", 5 }, { "funLevel", 1 }, { "nickName", "z" } });
        cacheUser(QStringLiteral("n-0-rich"), { { "nobleId", 0 }, { "funLevel", 30 }, { "nickName", "z" } });
        cacheUser(
            QStringLiteral("n-0-level"), { { "nobleId", 0 }, { "funLevel", 2 }, { "level", 9 }, { "nickName", "z" } });
        cacheUser(
            QStringLiteral("n-0-a"), { { "nobleId", 0 }, { "funLevel", 2 }, { "level", 1 }, { "nickName", "alpha" } });
        cacheUser(
            QStringLiteral("n-0-b"), { { "nobleId", 0 }, { "funLevel", 2 }, { "level", 1 }, { "nickName", "beta" } });
        // The weakest users are put in first, so a sort that did nothing would fail.
        QVector<QString> ids = idsOf("n-0-b n-0-a n-0-level n-0-rich n-4 n-5 n-100");
        sortUsersByNobility(ids);
        // nobleId is not ranked as a plain number: 100 belongs between 5 and 4.
        QCOMPARE(ids, idsOf("n-5 n-100 n-4 n-0-rich n-0-level n-0-a n-0-b"));
    }

    void aSortedListKeepsTheSelectedUserSelected()
    {
        // Declared before the tester and the view, so it is destroyed after both of them.
        rUserListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QListView view;
        view.setModel(&model);
        for (const QString& id : idsOf("a b c d e")) {
            model.addUser(id);
        }
        view.setCurrentIndex(model.indexOfUser(QStringLiteral("b")));
        // d starts at row 3 of 5 and reversing the list takes it to row 1. A persistent index
        // follows only if the model updates it during the layout change.
        const QPersistentModelIndex held(model.indexOfUser(QStringLiteral("d")));
        QSignalSpy aboutToChange(&model, &QAbstractItemModel::layoutAboutToBeChanged);
        QSignalSpy changed(&model, &QAbstractItemModel::layoutChanged);

        // The caller's function reorders a list of ids and the model turns the result into one
        // layout change. A model reset would lose the view's current item and selection, which is
        // why the two layout signals are counted.
        model.sortUsers([](QVector<QString>& ids) { std::reverse(ids.begin(), ids.end()); });
        QCOMPARE(model.userList(), idsOf("e d c b a"));
        QCOMPARE(aboutToChange.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(view.currentIndex().data().toString(), QStringLiteral("b"));
        QCOMPARE(view.selectionModel()->selectedIndexes().value(0).data().toString(), QStringLiteral("b"));
        QCOMPARE(held.row(), 1);

        // The same order again announces nothing.
        model.sortUsers([](QVector<QString>&) {});
        QCOMPARE(changed.count(), 1);
    }

    // While a member list is held (the host points into it) its rows keep
    // still, past the burst limit too; the sort that waited runs once every
    // holder has let go, or has gone.
    void heldListsKeepStillUntilLetGo_data()
    {
        QTest::addColumn<bool>("holderGoes"); // the last holder is deleted instead of letting go
        QTest::newRow("let go") << false;
        QTest::newRow("holder deleted") << true;
    }
    void heldListsKeepStillUntilLetGo()
    {
        QFETCH(bool, holderGoes);
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        auto* list = qobject_cast<rUserListModel*>(rooms->getCurrentMemberModel());
        QVERIFY(list);
        const QList<QPair<QString, qint64>> members { { "h-low", 1 }, { "h-high", 80 }, { "h-mid", 40 } };
        for (const auto& member : members) {
            rooms->addChatUser(QStringLiteral("LP10001"), member.first);
            rooms->getRoomUserInfo(QStringLiteral("LP10001"), member.first)->score = member.second;
        }
        const QVector<QString> unsorted = list->userList();
        QSignalSpy sorted(list, &QAbstractItemModel::layoutChanged);
        // The first holder lives on the stack and lets go explicitly. The second is on the heap so
        // that the test can delete it while it still holds the sort.
        QObject first;
        auto* second = new QObject;
        rooms->holdSort(&first, true);
        rooms->holdSort(second, true);
        // Holding twice with the same object counts once: in the "let go" row a single release
        // below has to be enough.
        rooms->holdSort(second, true);
        // This sends two signals more than the burst limit, so a sort forced by the limit would
        // show up if the hold did not stop it.
        for (int i = 0; i <= rRoomInfoManager::kSortBurstLimit + 1; ++i) {
            emit RLiveMgr::getInstance()->sigOnlineMemberSort(QStringLiteral("LP10001"));
        }
        // wait() returns false when no signal comes in time. Five sort delays, 150 ms here, leave
        // ample room for a sort that wrongly ran.
        QVERIFY(!sorted.wait(rRoomInfoManager::sortDelayMs * 5));
        rooms->holdSort(&first, false);
        // One of two holders has let go, so the hold remains and the rows still must not move.
        QVERIFY(rooms->isSortHeld());
        QVERIFY(!sorted.wait(rRoomInfoManager::sortDelayMs * 5));
        QCOMPARE(list->userList(), unsorted);
        if (holderGoes) {
            // The holder never calls holdSort(..., false) in this case; its destruction alone has
            // to end the hold.
            delete second;
        } else {
            rooms->holdSort(second, false);
            delete second;
        }
        QVERIFY(!rooms->isSortHeld());
        QTRY_COMPARE(list->userList(), idsOf("h-high h-mid h-low"));
        // All the signals sent during the hold lead to one sort, not to one each.
        QCOMPARE(sorted.count(), 1);
    }

    void theRoomCacheSortKeepsTheSelectedMember()
    {
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        auto* list = qobject_cast<rUserListModel*>(rooms->getCurrentMemberModel());
        QVERIFY(list);
        QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QListView view;
        view.setModel(list);
        const QList<QPair<QString, qint64>> members { { "m-low", 1 }, { "m-high", 80 }, { "m-mid", 40 } };
        for (const auto& member : members) {
            rooms->addChatUser(QStringLiteral("LP10001"), member.first);
            rooms->getRoomUserInfo(QStringLiteral("LP10001"), member.first)->score = member.second;
        }
        // m-low is selected at row 0 and its score of 1 takes it to row 2. The view has to follow
        // the member and not stay on the row.
        view.setCurrentIndex(list->indexOfUser(QStringLiteral("m-low")));
        emit RLiveMgr::getInstance()->sigOnlineMemberSort(QStringLiteral("LP10001"));
        QTRY_COMPARE(list->userList(), idsOf("m-high m-mid m-low"));
        QCOMPARE(view.currentIndex().data().toString(), QStringLiteral("m-low"));
        QCOMPARE(view.currentIndex().row(), 2);
    }

    void unionRoomsGroupTheirMembers()
    {
        // Mode 2 makes the current member model a tree with one group for each room, in place of
        // the flat list of mode 1. The model must therefore be fetched after this line.
        setRoom(2, QStringLiteral("LP10001"));
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        auto* tree = qobject_cast<rUserTreeModel*>(rooms->getCurrentMemberModel());
        QVERIFY(tree);
        QAbstractItemModelTester tester(tree);
        rooms->requestFunUnionChannelList(QStringLiteral("U200"));
        rooms->requestFunUnionChannelList(QStringLiteral("U200")); // dropped while the first is under way
        QTRY_VERIFY(tree->rootItem()->findChild(QStringLiteral("LP10002")));
        QCOMPARE(m_server.requests(QStringLiteral("ChannelCmd.getFunUnionChannelList")).size(), 1);
        QCOMPARE(rooms->getRoomInfo(QStringLiteral("LP10002"))->getRoomName(), QStringLiteral("星河主播的直播间"));
        QVERIFY(rooms->getRoomInfo(QStringLiteral("LP10001"))->isLive());

        rooms->addChatUser(QStringLiteral("LP10002"), QStringLiteral("u1"));
        rooms->addChatUser(QStringLiteral("LP10002"), QStringLiteral("u2"));
        QVERIFY(rooms->isUserInRoom(QStringLiteral("LP10002"), QStringLiteral("u2")));
        rooms->getRoomUserInfo(QStringLiteral("LP10002"), QStringLiteral("u2"))->score = 9;
        // Taken before the sort, when u2 is still at row 1. u1 keeps the default score of 0, so
        // the 9 of u2 brings it to the front.
        QPersistentModelIndex u2 = tree->indexOf(QStringLiteral("LP10002"), QStringLiteral("u2"));
        tree->sortGroup(QStringLiteral("LP10002"));
        QCOMPARE(tree->rootItem()->findChild(QStringLiteral("LP10002"))->childIds(), (QVector<QString> { "u2", "u1" }));
        QCOMPARE(u2.row(), 0); // a persistent index follows its user
        // An empty user id addresses the group itself rather than a member. The tooltip pads the
        // room name with two spaces on each side.
        QCOMPARE(tree->data(tree->indexOf(QStringLiteral("LP10002"), QString()), Qt::ToolTipRole).toString(),
            QStringLiteral("  星河主播的直播间  "));

        // An empty user id removes all members of the room, but the group for the room stays in
        // the tree.
        rooms->removeUserFromRoom(QStringLiteral("LP10002"), QString());
        QVERIFY(tree->rootItem()->findChild(QStringLiteral("LP10002")));
        QVERIFY(rooms->getMemberIds(QStringLiteral("LP10002")).isEmpty());

        m_server.onReply(QStringLiteral("ChannelCmd.getFunUnionChannelList"), LocalServerFixture::reply(5));
        // The macro evaluates the expression again at each poll, so the call is repeated until the
        // request has arrived; calls made while one is under way are dropped and not counted. The
        // extra parentheses keep the comma from splitting the macro's arguments.
        QTRY_VERIFY((rooms->requestFunUnionChannelList(QStringLiteral("U200")),
            m_server.requests(QStringLiteral("ChannelCmd.getFunUnionChannelList")).size() == 2));
        // Once the failure has been handled, the next call goes out again.
        QTRY_VERIFY((rooms->requestFunUnionChannelList(QStringLiteral("U200")),
            m_server.requests(QStringLiteral("ChannelCmd.getFunUnionChannelList")).size() == 3));
    }

    void unionPrettyNumber()
    {
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        QSignalSpy updated(rooms, &rRoomInfoManager::sigUnionCuteInfoUpdate);
        rooms->requestUnionCuteInfo(QStringLiteral("U200"));
        // The number is fetched from the server, so it can be read only after this signal.
        // Clearing the room information drops it as well.
        QVERIFY(updated.wait());
        QCOMPARE(rooms->getUnionCuteNumber(QStringLiteral("U200")), QStringLiteral("6688"));
        rooms->clearAllRoomInfo();
        QVERIFY(rooms->getUnionCuteNumber(QStringLiteral("U200")).isEmpty());
    }

    void searchListsRoomsThenMembers()
    {
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        // Each entry matches "2001" in its own way: 82001 by room id, 77 by room name, 2001999 by
        // user id, and 55 by its pretty number 20015 and its nickname. LP10001 does not match and
        // only serves as the members' room.
        rooms->getRoomInfo(QStringLiteral("LP10001"))->setRoomName(QStringLiteral("夏天的风的直播间"));
        rooms->getRoomInfo(QStringLiteral("77"))->setRoomName(QStringLiteral("room 2001"));
        rooms->getRoomInfo(QStringLiteral("82001"))->setRoomName(QStringLiteral("plain"));
        rUserInfoManager* users = rUserInfoManager::getInstance();
        users->updateUserInfo(LocalServerFixture::message(QStringLiteral("MyCmd.getUserDetail"),
                                  { { "userId", "2001999" }, { "nickName", "zed" } })
                                  .data(),
            false);
        users->updateUserInfo(LocalServerFixture::message(QStringLiteral("MyCmd.getUserDetail"),
                                  { { "userId", "55" }, { "nickName", "x2001" }, { "userIdCute", "20015" } })
                                  .data(),
            false);
        // Asking for the records puts both users into the room as far as the search is concerned;
        // addChatUser() is not needed for them to be found.
        rooms->getRoomUserInfo(QStringLiteral("LP10001"), QStringLiteral("2001999"));
        rooms->getRoomUserInfo(QStringLiteral("LP10001"), QStringLiteral("55"));

        const QVector<stRoomSearchItem> found = rooms->searchRooms(QStringLiteral("2001"), true);
        QStringList order;
        for (const stRoomSearchItem& item : found) {
            order << QStringLiteral("%1:%2").arg(item.type).arg(item.id);
        }
        // Type 9 is a room and type 3 a member. Rooms come first, with the match on the id before
        // the match on the name, and 55 comes before 2001999 although its own id does not contain
        // the text.
        QCOMPARE(order, (QStringList { "9:82001", "9:77", "3:55", "3:2001999" }));
        // A member's entry names the room it was found in.
        QCOMPARE(found.at(2).parentId, QStringLiteral("LP10001"));

        const QVector<stRoomSearchItem> byName = rooms->searchRooms(QStringLiteral("ze"), false);
        QCOMPARE(byName.size(), 1);
        QCOMPARE(byName.first().name, QStringLiteral("zed"));
    }

    void micOrderFollowsTheServer()
    {
        RLiveMgr* live = RLiveMgr::getInstance();
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        setRoom(2, QStringLiteral("LP10001"));
        // The own account 10001 is entered as being live, which is what the server's answers are
        // checked against.
        live->m_liveAnchorIds = QStringList { QStringLiteral("10001") };
        QSignalSpy up(live, &RLiveMgr::sigMyselfUpLiveSuccess);
        QSignalSpy down(live, &RLiveMgr::sigMyselfDownLiveSuccess);

        // In sync state 2 the refresh reports going up. In state 1 the same server answer must
        // report nothing, so the down signal is still at 0 after the sync.
        rooms->setMicSyncState(2);
        rooms->refreshMicOrder();
        QVERIFY(up.wait());
        rooms->setMicSyncState(1);
        rooms->refreshMicOrder();
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(down.count(), 0);

        // The server now names 10002 as live instead of the own account. The sync state is still
        // 1, so the changed answer alone brings the down signal.
        m_server.onReply(QStringLiteral("LiveRoomCmd.getLiveRoomLiveList"),
            LocalServerFixture::reply(1,
                LocalServerFixture::message(
                    QStringLiteral("LiveRoomCmd.getLiveRoomLiveList"), { { "liveUserId", "10002" } })));
        rooms->refreshMicOrder();
        QVERIFY(down.wait());

        setRoom(1, QStringLiteral("LP10001"));
        // The refreshes above are still on record and would hide whether mode 1 sends one; in that
        // mode no request may go out.
        m_server.server()->clearRequests();
        rooms->refreshMicOrder();
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(QStringLiteral("LiveRoomCmd.getLiveRoomLiveList")).isEmpty());
        // setRoom() does not touch this list, so the test empties it itself.
        live->m_liveAnchorIds.clear();
    }

private:
    // The users and conversations of the friend-order table (see friendOrder_data).
    void prepareFriendOrderUsers()
    {
        // The table calls this for every row, but the store and the account are set up only once.
        // init() clears the room records between rows; the users and conversations made here have
        // to outlast that.
        if (m_friendUsersReady) {
            return;
        }
        m_friendUsersReady = true;
        const QString account = QStringLiteral("order-test");
        {
            // The block closes the store before initIM() starts the same account, so the
            // conversations are already on disk by then.
            RImStore store(QStringLiteral("order-test"));
            QVERIFY(store.open(QStringLiteral("res/im/%1/im.db").arg(account)));
            // The last two values are the number of unread messages and the time: 0 and 100 make
            // an old conversation that has been read, 3 and 300 the newest one with three unread.
            QVERIFY(store.saveConversation({ QStringLiteral("f-off-old"), kVUZConv_C2C, 0, 100 }));
            QVERIFY(store.saveConversation({ QStringLiteral("f-off-new"), kVUZConv_C2C, 0, 200 }));
            QVERIFY(store.saveConversation({ QStringLiteral("f-unread1"), kVUZConv_C2C, 1, 50 }));
            QVERIFY(store.saveConversation({ QStringLiteral("f-unread3"), kVUZConv_C2C, 3, 300 }));
        }
        QVERIFY(RImMgr::getInstance()->initIM(account));
        cacheUser(QStringLiteral("f-off-old"), { { "nickName", "x" } });
        cacheUser(QStringLiteral("f-off-new"), { { "nickName", "x" } });
        cacheUser(QStringLiteral("f-unread1"), { { "nickName", "x" } });
        cacheUser(QStringLiteral("f-unread3"), { { "nickName", "x" } });
        // The only user with isOnline set; the others count as offline without it. f-none and
        // f-none2 are left out of the cache on purpose.
        cacheUser(QStringLiteral("f-on"), { { "nickName", "x" }, { "isOnline", true } });
        cacheUser(QStringLiteral("f-alpha"), { { "nickName", "alpha" } });
        cacheUser(QStringLiteral("f-alpha2"), { { "nickName", "ant" } });
        cacheUser(QStringLiteral("f-beta"), { { "nickName", "beta" } });
        cacheUser(QStringLiteral("10900"), { { "nickName", "service" } });
        // The server decides which account is customer service and answers later, so the rows may
        // not compare 10900 before this has arrived.
        rUserInfoManager::getInstance()->requestFirstCustomerService();
        QTRY_VERIFY(rUserInfoManager::getInstance()->isCustomerServiceId(QStringLiteral("10900")));
    }

    static void config(const QString& key, const QString& value)
    {
        RGlobalConfig::getInstance()->setConfig(key, value);
    }

    // Writes the live manager's fields directly, without entering a room. The anchor is 10001, the
    // same as the own account, which is why that account is pinned to the front of the sorted
    // member list.
    static void setRoom(int liveMode, const QString& roomId)
    {
        RLiveMgr* live = RLiveMgr::getInstance();
        live->m_liveMode = liveMode;
        live->m_liveAnchorId = QStringLiteral("10001");
        config(QStringLiteral("roomId"), roomId);
    }

    static int field(const RLocalRequest& request, const char* name)
    {
        // Starts at 0, so a field that getInt32() does not fill reads as 0 and not as a random
        // value.
        qint32 value = 0;
        request.message->getInt32(QLatin1String(name), value);
        return value;
    }

    // One server serves all tests: started once, reset by init(), stopped at the end.
    LocalServerFixture m_server;
    bool m_friendUsersReady = false;
};

// The class is declared in a source file and uses Q_OBJECT, so its moc file has to be included
// here, after the class.
PELTRA_TEST_MAIN(TestRoomCache)
#include "tst_roomcache.moc"
