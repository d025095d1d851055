// The room cache against the local server: records, member models by live
// mode, member paging and its periodic refresh, the sort throttle, the room
// search, union channels and pretty numbers, and the mic-order check.
#include "support/LocalServerFixture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "service/rooms/rUserListModel.h"
#include "service/rooms/rUserTreeItem.h"
#include "service/rooms/rUserTreeModel.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::settle;

namespace {

QJsonObject member(const QString& id, qint64 score, int jobId = 30)
{
    return QJsonObject { { "memberId", id }, { "score", score }, { "jobId", jobId }, { "nickName", id } };
}

// A member page answer of the given members.
RRServerResponse page(const QJsonArray& members)
{
    return LocalServerFixture::reply(
        1, LocalServerFixture::message(QStringLiteral("RoomCmd.getOnlineMembers"), { { "members", members } }));
}

} // namespace

class TestRoomCache : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        config(QStringLiteral("userId"), QStringLiteral("10001"));
        rRoomInfoManager::sortDelayMs = 30;
        rRoomInfoManager::getInstance()->applyTimings();
    }

    void cleanupTestCase() { m_server.stop(); }

    void init()
    {
        m_server.server()->reset();
        rRoomInfoManager::getInstance()->clearAllRoomInfo();
        setRoom(1, QStringLiteral("20001"));
    }

    void recordsAreMadeOnceAndAnnounceNameAndCount()
    {
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        QVERIFY(!rooms->getRoomInfo(QString()));
        const QSharedPointer<rRoomInfo> room = rooms->getRoomInfo(QStringLiteral("r1"));
        QCOMPARE(rooms->getRoomInfo(QStringLiteral("r1")), room);
        QSignalSpy updated(rooms, &rRoomInfoManager::sigRoomDataUpdate);
        room->setRoomName(QStringLiteral("a"));
        room->setRoomName(QStringLiteral("a"));
        room->setOnline(3);
        room->setNeedPwd(true);
        QCOMPARE(updated.count(), 2);
        QCOMPARE(updated.first().at(0).toString(), QStringLiteral("r1"));
        QCOMPARE(room->getMember(QStringLiteral("m")), room->getMember(QStringLiteral("m")));
        QVERIFY(!room->getMember(QString()));
        QCOMPARE(room->getMember(QStringLiteral("m"))->jobId, 30);
        QCOMPARE(room->getMember(QStringLiteral("m"))->score, 0);
    }

    void membersLoadPageByPageFromTheWorld()
    {
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        QAbstractItemModelTester tester(rooms->getCurrentMemberModel());
        const auto loaded = settle(rooms->requestOnlineMembers(QStringLiteral("20001"), true));
        QVERIFY(loaded.fulfilled);
        QCOMPARE(loaded.value.size(), 39);
        QCOMPARE(loaded.value.first(), QStringLiteral("10001"));
        QCOMPARE(rooms->getRoomInfo(QStringLiteral("20001"))->getOnline(), 39);

        const QList<RLocalRequest> pages = m_server.requests(QStringLiteral("RoomCmd.getOnlineMembers"));
        QCOMPARE(pages.size(), 2);
        QCOMPARE(field(pages.at(0), "start"), 1);
        QCOMPARE(field(pages.at(0), "end"), 31);
        QCOMPARE(field(pages.at(1), "start"), 31);

        QCOMPARE(rooms->getMemberIds(QStringLiteral("20001")).size(), 39);
        QCOMPARE(rooms->getChatUserListModel()->rowCount(), 38); // not the own account
        QCOMPARE(rooms->getRoomUserInfo(QStringLiteral("20001"), QStringLiteral("10004"))->jobId, 401);
        QCOMPARE(rooms->getRoomUserInfo(QStringLiteral("20001"), QStringLiteral("10003"))->score, 52000);
        QVERIFY(rUserInfoManager::getInstance()->hasUserInfo(QStringLiteral("10117")));
        QVERIFY(rooms->isUserInRoom(QStringLiteral("20001"), QStringLiteral("10117")));
        QVERIFY(!rooms->isUserInRoom(QStringLiteral("20002"), QStringLiteral("10117")));
    }

    void pagesThatMeetAtTheirEndsListAMemberOnce()
    {
        // This server counts "end" in: the member at the page border comes twice.
        m_server.on(QStringLiteral("RoomCmd.getOnlineMembers"), [](const RLocalRequest& request) {
            QJsonArray members;
            for (int i = field(request, "start"); i <= qMin(field(request, "end"), 35); ++i) {
                members.append(member(QStringLiteral("m%1").arg(i), 100 - i));
            }
            return page(members);
        });
        const auto loaded = settle(rRoomInfoManager::getInstance()->requestMemberPages(QStringLiteral("20001"), 0, 35));
        QVERIFY(loaded.fulfilled);
        QCOMPARE(loaded.value.size(), 35);
        QCOMPARE(loaded.value.count(QStringLiteral("m31")), 1);
        QCOMPARE(loaded.value.last(), QStringLiteral("m35"));
    }

    void aFailedPageStopsTheLoadAndKeepsEarlierMembers()
    {
        m_server.on(QStringLiteral("RoomCmd.getOnlineMembers"), [](const RLocalRequest& request) {
            if (field(request, "start") > 1) {
                return LocalServerFixture::reply(2000);
            }
            return page(QJsonArray { member(QStringLiteral("a1"), 5), member(QStringLiteral("a2"), 6) });
        });
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        const auto loaded = settle(rooms->requestMemberPages(QStringLiteral("20001"), 0, 61));
        QVERIFY(loaded.hasError);
        QCOMPARE(loaded.error.getCode(), 2000);
        QCOMPARE(loaded.error.getText(), QStringLiteral("失败"));
        QCOMPARE(m_server.requests(QStringLiteral("RoomCmd.getOnlineMembers")).size(), 2);
        QVERIFY(rooms->isUserInRoom(QStringLiteral("20001"), QStringLiteral("a2")));
    }

    void memberDetailsAndSpecialRangeTrims()
    {
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        QVERIFY(settle(rooms->requestMemberDetails(QStringLiteral("20001"), 250)).value.isEmpty());
        QVERIFY(m_server.requests(QStringLiteral("RoomCmd.getOnlineMembers")).isEmpty());

        for (const QString& id : { QStringLiteral("A"), QStringLiteral("100000001"), QStringLiteral("B"),
                 QStringLiteral("100000002"), QStringLiteral("100000003") }) {
            rooms->addChatUser(QStringLiteral("20001"), id);
        }
        const auto removed = settle(rooms->removeSpecialRangeMembers(QStringLiteral("20001"), 2));
        QCOMPARE(removed.value, (QStringList { "100000003", "100000002" }));
        QCOMPARE(rooms->getMemberIds(QStringLiteral("20001")), (QVector<QString> { "A", "100000001", "B" }));

        m_server.onReply(QStringLiteral("RoomCmd.getOnlineMembers"), page({}));
        settle(rooms->requestMemberDetails(QStringLiteral("20001"), 250));
        const QList<RLocalRequest> pages = m_server.requests(QStringLiteral("RoomCmd.getOnlineMembers"));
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
        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.getOnlines"), 2));
        rRoomInfoManager::memberRefreshIntervalMs = 180000;
        rRoomInfoManager::getInstance()->applyTimings();
        const RLocalRequest request = m_server.lastRequest(QStringLiteral("RoomCmd.getOnlines"));
        QCOMPARE(
            request.message->getRepeatedString(QStringLiteral("roomIds")), QStringList { QStringLiteral("20001") });
        QCOMPARE(field(request, "type"), 4);
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(QStringLiteral("RoomCmd.getOnlineMembers")).isEmpty());
    }

    void sortRunsOnceAfterABurstWithTheAnchorFirst()
    {
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        RLiveMgr* live = RLiveMgr::getInstance();
        const QStringList ids { QStringLiteral("low"), QStringLiteral("10001"), QStringLiteral("high"),
            QStringLiteral("mid"), QStringLiteral("mid2") };
        const QList<qint64> scores { 1, 0, 90, 50, 50 };
        for (int i = 0; i < ids.size(); ++i) {
            rooms->addChatUser(QStringLiteral("20001"), ids.at(i));
            rooms->getRoomUserInfo(QStringLiteral("20001"), ids.at(i))->score = scores.at(i);
        }
        auto* list = qobject_cast<rUserListModel*>(rooms->getCurrentMemberModel());
        QVERIFY(list);
        for (int i = 0; i < 50; ++i) {
            emit live->sigOnlineMemberSort(QStringLiteral("20001"));
        }
        const QVector<QString> expected { "10001", "high", "mid", "mid2", "low" };
        QTRY_COMPARE(list->userList(), expected);
        QCOMPARE(rooms->getChatUserListModel()->userList(), (QVector<QString> { "high", "mid", "mid2", "low" }));
    }

    void unionRoomsGroupTheirMembers()
    {
        setRoom(2, QStringLiteral("20001"));
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        auto* tree = qobject_cast<rUserTreeModel*>(rooms->getCurrentMemberModel());
        QVERIFY(tree);
        QAbstractItemModelTester tester(tree);
        rooms->requestFunUnionChannelList(QStringLiteral("30001"));
        rooms->requestFunUnionChannelList(QStringLiteral("30001")); // dropped while the first is under way
        QTRY_VERIFY(tree->rootItem()->findChild(QStringLiteral("20002")));
        QCOMPARE(m_server.requests(QStringLiteral("ChannelCmd.getFunUnionChannelList")).size(), 1);
        QCOMPARE(rooms->getRoomInfo(QStringLiteral("20002"))->getRoomName(), QStringLiteral("星河的歌声"));
        QVERIFY(rooms->getRoomInfo(QStringLiteral("20001"))->isLive());

        rooms->addChatUser(QStringLiteral("20002"), QStringLiteral("u1"));
        rooms->addChatUser(QStringLiteral("20002"), QStringLiteral("u2"));
        QVERIFY(rooms->isUserInRoom(QStringLiteral("20002"), QStringLiteral("u2")));
        rooms->getRoomUserInfo(QStringLiteral("20002"), QStringLiteral("u2"))->score = 9;
        QPersistentModelIndex u2 = tree->indexOf(QStringLiteral("20002"), QStringLiteral("u2"));
        tree->sortGroup(QStringLiteral("20002"));
        QCOMPARE(tree->rootItem()->findChild(QStringLiteral("20002"))->childIds(), (QVector<QString> { "u2", "u1" }));
        QCOMPARE(u2.row(), 0); // a persistent index follows its user
        QCOMPARE(tree->data(tree->indexOf(QStringLiteral("20002"), QString()), Qt::ToolTipRole).toString(),
            QStringLiteral("  星河的歌声  "));

        rooms->removeUserFromRoom(QStringLiteral("20002"), QString());
        QVERIFY(tree->rootItem()->findChild(QStringLiteral("20002")));
        QVERIFY(rooms->getMemberIds(QStringLiteral("20002")).isEmpty());

        m_server.onReply(QStringLiteral("ChannelCmd.getFunUnionChannelList"), LocalServerFixture::reply(5));
        QTRY_VERIFY((rooms->requestFunUnionChannelList(QStringLiteral("30001")),
            m_server.requests(QStringLiteral("ChannelCmd.getFunUnionChannelList")).size() == 2));
        // Once the failure has been handled, the next call goes out again.
        QTRY_VERIFY((rooms->requestFunUnionChannelList(QStringLiteral("30001")),
            m_server.requests(QStringLiteral("ChannelCmd.getFunUnionChannelList")).size() == 3));
    }

    void unionPrettyNumber()
    {
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        QSignalSpy updated(rooms, &rRoomInfoManager::sigUnionCuteInfoUpdate);
        rooms->requestUnionCuteInfo(QStringLiteral("30001"));
        QVERIFY(updated.wait());
        QCOMPARE(rooms->getUnionCuteNumber(QStringLiteral("30001")), QStringLiteral("8888"));
        rooms->clearAllRoomInfo();
        QVERIFY(rooms->getUnionCuteNumber(QStringLiteral("30001")).isEmpty());
    }

    void searchListsRoomsThenMembers()
    {
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        rooms->getRoomInfo(QStringLiteral("20001"))->setRoomName(QStringLiteral("夏天的风的直播间"));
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
        rooms->getRoomUserInfo(QStringLiteral("20001"), QStringLiteral("2001999"));
        rooms->getRoomUserInfo(QStringLiteral("20001"), QStringLiteral("55"));

        const QVector<stRoomSearchItem> found = rooms->searchRooms(QStringLiteral("2001"), true);
        QStringList order;
        for (const stRoomSearchItem& item : found) {
            order << QStringLiteral("%1:%2").arg(item.type).arg(item.id);
        }
        QCOMPARE(order, (QStringList { "9:82001", "9:77", "3:55", "3:2001999" }));
        QCOMPARE(found.at(2).parentId, QStringLiteral("20001"));

        const QVector<stRoomSearchItem> byName = rooms->searchRooms(QStringLiteral("ze"), false);
        QCOMPARE(byName.size(), 1);
        QCOMPARE(byName.first().name, QStringLiteral("zed"));
    }

    void micOrderFollowsTheServer()
    {
        RLiveMgr* live = RLiveMgr::getInstance();
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        setRoom(2, QStringLiteral("20001"));
        live->m_liveAnchorIds = QStringList { QStringLiteral("10001") };
        QSignalSpy up(live, &RLiveMgr::sigMyselfUpLiveSuccess);
        QSignalSpy down(live, &RLiveMgr::sigMyselfDownLiveSuccess);

        rooms->setMicSyncState(2);
        rooms->refreshMicOrder();
        QVERIFY(up.wait());
        rooms->setMicSyncState(1);
        rooms->refreshMicOrder();
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(down.count(), 0);

        m_server.onReply(QStringLiteral("LiveRoomCmd.getLiveRoomLiveList"),
            LocalServerFixture::reply(1,
                LocalServerFixture::message(
                    QStringLiteral("LiveRoomCmd.getLiveRoomLiveList"), { { "liveUserId", "10002" } })));
        rooms->refreshMicOrder();
        QVERIFY(down.wait());

        setRoom(1, QStringLiteral("20001"));
        m_server.server()->clearRequests();
        rooms->refreshMicOrder();
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(QStringLiteral("LiveRoomCmd.getLiveRoomLiveList")).isEmpty());
        live->m_liveAnchorIds.clear();
    }

private:
    static void config(const QString& key, const QString& value)
    {
        RGlobalConfig::getInstance()->setConfig(key, value);
    }

    static void setRoom(int liveMode, const QString& roomId)
    {
        RLiveMgr* live = RLiveMgr::getInstance();
        live->m_liveMode = liveMode;
        live->m_liveAnchorId = QStringLiteral("10001");
        config(QStringLiteral("roomId"), roomId);
    }

    static int field(const RLocalRequest& request, const char* name)
    {
        qint32 value = 0;
        request.message->getInt32(QLatin1String(name), value);
        return value;
    }

    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestRoomCache)
#include "tst_roomcache.moc"
