// The live manager against the local server: room entry and exit with the
// RTC channel and IM group, broadcasts into typed signals, the server clock.
#include "QtPromise"
#include "imvex/RImMgr.h"
#include "live/manager/RBroadCastMgr.h"
#include "live/manager/RLiveMgr.h"
#include "live/media/rrARTCController.h"
#include "localserver/RLocalImRelay.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rutility/RRPromiseError.h"
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;

// Receives broadcasts from the registry.
class BroadcastProbe : public QObject
{
    Q_OBJECT
public:
    QStringList calls;
public slots:
    void onFirst(QSharedPointer<RProtoBufMessage>) { calls << QStringLiteral("first"); }
    void onSecond(QSharedPointer<RProtoBufMessage>) { calls << QStringLiteral("second"); }
};

class TestLiveMgr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        RGlobalConfig* config = RGlobalConfig::getInstance();
        config->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        RLocalImRelay* relay = RLocalImRelay::of(m_server.server());
        QVERIFY(relay);
        config->setConfig(QStringLiteral("IMSign"), relay->issueSign(QStringLiteral("10001")));
        m_live = RLiveMgr::getInstance();
        bool signedIn = false;
        m_live->initImAndRtc().then([&] { signedIn = true; });
        QTRY_VERIFY(signedIn);
        QVERIFY(rrARTCController::getInstance()->isEngineReady());
    }

    void cleanup()
    {
        m_server.server()->reset();
        RLiveMgr::s_leaveTimeoutMs = 3000;
    }

    void cleanupTestCase()
    {
        m_live->shutdownLive();
        m_server.stop();
    }

    void serverClockFollowsTheHeartbeat()
    {
        const qint64 local = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(qAbs(m_live->getServerTimeMs() - local) < 1000);
        m_live->sltHeartBeatStatus(1, local + 3600 * 1000);
        QVERIFY(qAbs(m_live->getServerTimeMs() - (local + 3600 * 1000)) < 1000);
        QCOMPARE(m_live->getServerTime(), m_live->getServerTimeMs() / 1000);
        // A failed heartbeat or one without a time changes nothing.
        m_live->sltHeartBeatStatus(0, 5);
        m_live->sltHeartBeatStatus(1, 0);
        QVERIFY(qAbs(m_live->getServerTimeMs() - (local + 3600 * 1000)) < 1000);
        m_live->sltHeartBeatStatus(1, QDateTime::currentMSecsSinceEpoch());
    }

    void sdkRoomNumber_data()
    {
        QTest::addColumn<QString>("roomId");
        QTest::addColumn<QString>("serverType");
        QTest::addColumn<int>("expected");
        QTest::newRow("LP 1002") << "LP123"
                                 << "1002" << (123 | 0x10000000);
        QTest::newRow("LP 1000") << "LP123"
                                 << "1000" << (123 | 0x20000000);
        QTest::newRow("LP other") << "LP123"
                                  << "7" << (123 | 0x30000000);
        QTest::newRow("U 1000") << "Ux9"
                                << "1000" << (9 | 0x50000000);
        QTest::newRow("digits") << "20001"
                                << "1002" << 20001;
        QTest::newRow("letters after LP") << "LPab"
                                          << "1002" << 0x10000000;
    }

    void sdkRoomNumber()
    {
        QFETCH(QString, roomId);
        QFETCH(QString, serverType);
        QFETCH(int, expected);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("ServerType"), serverType);
        QCOMPARE(RLiveMgr::toSdkRoomNumber(roomId), expected);
        QCOMPARE(RLiveMgr::toLpRoomId(QStringLiteral("LP1")), QStringLiteral("LPLP1"));
    }

    void enterOwnRoomJoinsChannelAndGroupAndLeaves()
    {
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("ServerType"), QStringLiteral("1000"));
        const QString roomId = QStringLiteral("LD10001");
        QSignalSpy opened(m_live, &RLiveMgr::sigOpenLive);
        bool entered = false;
        m_live->enterLive(roomId, QString()).then([&](const stEnterRoom& room) { entered = room.roomId == roomId; });
        QTRY_VERIFY(entered);

        const RLocalRequest enter = m_server.lastRequest(QStringLiteral("RoomCmd.enter"));
        QString sentRoom;
        qint32 pcType = 0;
        enter.message->getString(QStringLiteral("roomId"), sentRoom);
        enter.message->getInt32(QStringLiteral("pcType"), pcType);
        QCOMPARE(sentRoom, roomId);
        QCOMPARE(pcType, 3);
        QVERIFY(m_server.waitForRequest(QStringLiteral("LiveRoomCmd.getLiveRoomRtmpUrl")));

        rrARTCController* rtc = rrARTCController::getInstance();
        QVERIFY(rtc->isInChannel());
        QCOMPARE(rtc->currentChannel(), QString::number(10001 | 0x20000000));
        QVERIFY(RImMgr::getInstance()->joinedGroups().contains(roomId));
        QCOMPARE(m_live->m_liveMode, 1);
        QCOMPARE(m_live->m_liveStatus, 1);
        QCOMPARE(m_live->m_roomId, roomId);
        QCOMPARE(RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")), roomId);
        QCOMPARE(m_live->getMixPushUrl(), QStringLiteral("rtmp://127.0.0.1/live/") + roomId);
        QCOMPARE(opened.count(), 1);
        QTRY_COMPARE(rtc->clientRole(), 2);

        bool left = false;
        m_live->leaveRoom().then([&] { left = true; });
        QTRY_VERIFY(left);
        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.leave")));
        QVERIFY(!rtc->isInChannel());
        QVERIFY(!RImMgr::getInstance()->joinedGroups().contains(roomId));
        QCOMPARE(m_live->m_liveMode, 0);
        QCOMPARE(m_live->m_liveStatus, 0);
        QVERIFY(m_live->m_roomId.isEmpty());
        QVERIFY(RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")).isEmpty());
    }

    void failedEntryJoinsNothing()
    {
        m_server.onReply(QStringLiteral("RoomCmd.enter"),
            LocalServerFixture::reply(1201, RProtoMsgPtr(), QStringLiteral("房间不存在")));
        int code = 0;
        m_live->enterLive(QStringLiteral("LD10001"), QString()).fail([&](const RRPromiseError& error) {
            code = error.getCode();
            return stEnterRoom();
        });
        QTRY_COMPARE(code, 1201);
        QVERIFY(!m_live->m_isEnteringRoom);
        QVERIFY(!m_live->m_isInRoom);
        QCOMPARE(m_live->m_liveMode, 0);
        QVERIFY(!rrARTCController::getInstance()->isInChannel());
        QVERIFY(RImMgr::getInstance()->joinedGroups().isEmpty());
    }

    void channelRoomEntryAcceptsState52()
    {
        m_server.onReply(QStringLiteral("RoomCmd.enter"), LocalServerFixture::reply(52));
        bool entered = false;
        m_live->enterRoom(QStringLiteral("30001"), QStringLiteral("u1")).then([&] { entered = true; });
        QTRY_VERIFY(entered);
        QCOMPARE(m_live->m_liveMode, 2);
        QCOMPARE(m_live->m_liveStatus, 2);
        QVERIFY(rrARTCController::getInstance()->isInChannel());
        bool left = false;
        m_live->leaveRoom().then([&] { left = true; });
        QTRY_VERIFY(left);
    }

    // A leave request the server never answers: the room is left locally all
    // the same, and the leave resolves after the clean-up.
    void leaveAfterTimeoutStillLeavesChannelAndGroup()
    {
        const QString roomId = QStringLiteral("LD10001");
        bool entered = false;
        m_live->enterLive(roomId, QString()).then([&] { entered = true; });
        QTRY_VERIFY(entered);
        QVERIFY(rrARTCController::getInstance()->isInChannel());

        RLiveMgr::s_leaveTimeoutMs = 200;
        m_server.holdReplies(QStringLiteral("RoomCmd.leave"));
        bool left = false;
        m_live->leaveRoom().then([&] { left = true; });
        QTRY_VERIFY(left);
        QVERIFY(!rrARTCController::getInstance()->isInChannel());
        QVERIFY(!RImMgr::getInstance()->joinedGroups().contains(roomId));
        QCOMPARE(m_live->m_liveMode, 0);
        QVERIFY(m_live->m_roomId.isEmpty());
    }

    void leaveWithoutRoomResolvesAtOnce()
    {
        bool left = false;
        m_live->leaveRoom().then([&] { left = true; });
        QTRY_VERIFY(left);
        QVERIFY(m_server.requests(QStringLiteral("RoomCmd.leave")).isEmpty());
    }

    void giftBroadcastBecomesTypedSignal_data()
    {
        QTest::addColumn<QJsonArray>("receivers");
        QTest::addColumn<bool>("sendAllMic");
        QTest::addColumn<QString>("toUserId");
        QTest::addColumn<QString>("toNickName");
        const QJsonObject one { { "toUserId", "10002" }, { "toNickName", "%E6%98%9F" }, { "toFunlevel", 7 } };
        const QJsonObject cloaked { { "toUserId", "10002" }, { "toNickName", "x" }, { "isWarriorCloak", true } };
        QTest::newRow("one receiver") << QJsonArray { one } << false << "10002" << QStringLiteral("星");
        QTest::newRow("cloaked receiver")
            << QJsonArray { cloaked } << false << "10002" << QStringLiteral("身披勇士斗篷的用户");
        QTest::newRow("two receivers") << QJsonArray { one, one } << false << ""
                                       << "";
        QTest::newRow("all mics") << QJsonArray { one } << true << ""
                                  << "";
    }

    void giftBroadcastBecomesTypedSignal()
    {
        QFETCH(QJsonArray, receivers);
        QFETCH(bool, sendAllMic);
        QFETCH(QString, toUserId);
        QFETCH(QString, toNickName);
        QSignalSpy gifts(m_live, &RLiveMgr::sigSendGiftBroadCast);
        const RProtoMsgPtr message
            = LocalServerFixture::message(QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast"),
                { { "receiverInfos", receivers }, { "sendAllMic", sendAllMic }, { "fromUserId", "10003" },
                    { "fromNickName", "a%20b" }, { "giftId", "g7" }, { "giftNum", 3 }, { "income", 30 },
                    { "sendTime", 99 } });
        m_server.broadcast(QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast"), *message);
        QVERIFY(gifts.wait(3000));
        const auto gift = gifts.first().first().value<SendGiftBroadCast>();
        QCOMPARE(gift.fromUserId, QStringLiteral("10003"));
        QCOMPARE(gift.fromNickName, QStringLiteral("a b"));
        QCOMPARE(gift.giftId, QStringLiteral("g7"));
        QCOMPARE(gift.giftNum, 3);
        QCOMPARE(gift.income, 30);
        QCOMPARE(gift.toUserId, toUserId);
        QCOMPARE(gift.toNickName, toNickName);
        QCOMPARE(gift.sendTime, toUserId.isEmpty() ? qint64(0) : qint64(99));
    }

    void simpleBroadcasts()
    {
        QSignalSpy official(m_live, &RLiveMgr::sigStartOfficialBroadcast);
        QSignalSpy popup(m_live, &RLiveMgr::sigPopupNotify);
        QSignalSpy guard(m_live, &RLiveMgr::sigExistPKGuard);
        QSignalSpy pk(m_live, &RLiveMgr::sigChangePkLevelInfo);
        m_server.broadcast(QStringLiteral("BroadcastResult.OfficialBroadcast"),
            *LocalServerFixture::message(
                QStringLiteral("BroadcastResult.OfficialBroadcast"), { { "content", "hello" }, { "playCount", 2 } }));
        m_server.broadcast(QStringLiteral("BroadcastResult.CPMData"),
            *LocalServerFixture::message(QStringLiteral("BroadcastResult.CPMData"), { { "text", "t" } }));
        m_server.broadcast(QStringLiteral("LiveResult.IsExistGuardBroadcast"),
            *LocalServerFixture::message(QStringLiteral("LiveResult.IsExistGuardBroadcast"), { { "status", true } }));
        m_server.broadcast(QStringLiteral("LiveResult.AnchorFightInfo"),
            *LocalServerFixture::message(
                QStringLiteral("LiveResult.AnchorFightInfo"), { { "anchorId", "10005" }, { "dayCount", 4 } }));
        QTRY_COMPARE(pk.count(), 1);
        QCOMPARE(official.first().at(0).toString(), QStringLiteral("hello"));
        QCOMPARE(official.first().at(1).toInt(), 2);
        QCOMPARE(popup.first().at(0).toString(), QStringLiteral("t"));
        QCOMPARE(guard.first().at(0).toBool(), true);
        const auto info = pk.first().first().value<PKLevelInfo>();
        QCOMPARE(info.anchorId, QStringLiteral("10005"));
        QCOMPARE(info.dayCount, 4);
    }

    // Every handled name with an empty message: defaults, no crash.
    void broadcastsWithoutFieldsAreHarmless()
    {
        QSignalSpy gifts(m_live, &RLiveMgr::sigSendGiftBroadCast);
        const QStringList names { "RoomResult.EnterRoomBroadcast", "RoomResult.LeaveRoomBroadcast",
            "LiveResult.LiveRoomManagerMicBroadcast", "LiveResult.LiveRoomControlMicBroadcast",
            "MessageResult.ChatMsgBroadcast", "UserResult.ChangeUserFriendStatus", "UserResult.UserOnlineOrNot",
            "LiveResult.AnchorFightInfo", "ActivityResult.PopupBox", "LiveResult.LiveRoomSendGiftsBroadcast" };
        for (const QString& name : names) {
            m_server.broadcast(name, *LocalServerFixture::message(name));
        }
        QVERIFY(gifts.wait(3000));
        QCOMPARE(gifts.first().first().value<SendGiftBroadCast>().giftNum, 0);
    }

    void privateChatOnlyForThisAccount()
    {
        QSignalSpy received(m_live, &RLiveMgr::sigRecvPrivateMsg);
        const QString name = QStringLiteral("MessageResult.ChatMsgBroadcast");
        m_server.broadcast(name,
            *LocalServerFixture::message(name, { { "userId", "10009" }, { "receiveId", "10002" }, { "msg", "{}" } }));
        m_server.broadcast(name,
            *LocalServerFixture::message(
                name, { { "userId", "10009" }, { "receiveId", "10001" }, { "msg", "hi%21" } }));
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(received.first().at(0).toString(), QStringLiteral("10009"));
        QVERIFY(received.first().at(1).toString().contains(QStringLiteral("hi!")));
    }

    void activityPopupStaysOnTheConfiguredHost_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("opened");
        QTest::newRow("relative") << "/act/page?id=1" << true;
        QTest::newRow("other host") << "https://elsewhere.example/x" << false;
        QTest::newRow("scheme-relative") << "//elsewhere.example/x" << false;
    }

    void activityPopupStaysOnTheConfiguredHost()
    {
        QFETCH(QString, path);
        QFETCH(bool, opened);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("https://h5.test"));
        QSignalSpy browser(m_live, &RLiveMgr::sigOpenBrowser);
        QSignalSpy official(m_live, &RLiveMgr::sigStartOfficialBroadcast);
        const QString name = QStringLiteral("ActivityResult.PopupBox");
        m_server.broadcast(name, *LocalServerFixture::message(name, { { "url", path } }));
        // A later broadcast marks the end of the first one's handling.
        m_server.broadcast(QStringLiteral("BroadcastResult.OfficialBroadcast"),
            *LocalServerFixture::message(QStringLiteral("BroadcastResult.OfficialBroadcast")));
        QVERIFY(official.wait(3000));
        QCOMPARE(browser.count(), opened ? 1 : 0);
        if (opened) {
            const QUrl url(browser.first().first().toString());
            QCOMPARE(url.host(), QStringLiteral("h5.test"));
            QCOMPARE(url.path(), QStringLiteral("/act/page"));
        }
    }

    void ownEntryIsForwardedWhileEntering()
    {
        QSignalSpy forwarded(m_live, &RLiveMgr::sigTranRecvBroadCast);
        QSignalSpy official(m_live, &RLiveMgr::sigStartOfficialBroadcast);
        const QString name = QStringLiteral("RoomResult.EnterRoomBroadcast");
        m_live->m_isEnteringRoom = true;
        m_server.broadcast(name, *LocalServerFixture::message(name, { { "userId", "10001" } }));
        m_server.broadcast(QStringLiteral("BroadcastResult.OfficialBroadcast"),
            *LocalServerFixture::message(QStringLiteral("BroadcastResult.OfficialBroadcast")));
        QVERIFY(official.wait(3000));
        m_live->m_isEnteringRoom = false;
        QCOMPARE(forwarded.count(), 1);
        QCOMPARE(forwarded.first().at(0).toInt(), RProtoKeyMgr::getInstance()->id(name));
    }

    void registryCallsLiveSubscribersOnly()
    {
        const QString name = QStringLiteral("BroadcastResult.RoomFloatNotifyBroadcast");
        RBroadCastMgr* registry = RBroadCastMgr::getInstance();
        BroadcastProbe kept;
        auto* gone = new BroadcastProbe();
        registry->registerHandler(name, &kept, QStringLiteral("BroadcastProbe::onSecond"));
        registry->registerHandler(name, &kept, QStringLiteral("A::BroadcastProbe::onFirst")); // replaces
        registry->registerHandler(name, gone, QStringLiteral("onFirst"));
        registry->registerHandler(QString(), &kept, QStringLiteral("onFirst"));
        const int id = RProtoKeyMgr::getInstance()->id(name);
        QVERIFY(id != 0);
        registry->dispatchBroadCast(id, LocalServerFixture::message(name));
        QCOMPARE(kept.calls, QStringList { QStringLiteral("first") });
        QCOMPARE(gone->calls, QStringList { QStringLiteral("first") });
        delete gone;
        // Through the websocket: the destroyed subscriber is not called.
        m_server.broadcast(name, *LocalServerFixture::message(name));
        QTRY_COMPARE(kept.calls.size(), 2);
    }

private:
    LocalServerFixture m_server;
    RLiveMgr* m_live = nullptr;
};

PELTRA_TEST_MAIN(TestLiveMgr)
#include "tst_livemgr.moc"
