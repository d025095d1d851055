/*
 * Drives the RWsComm connection with what a local server pushes to it: broadcasts, notices, and
 * frames that are malformed. Signal spies are set up before the server sends, since the signals
 * arrive once the event loop runs. To show that a broadcast was dropped, a later one that must
 * arrive is sent after it on the same connection. Closing, reopening and destroying the connection
 * are checked through ordinary requests, and the last test covers the RProtoKeyMgr table that
 * turns broadcast names into ids.
 */
#include "support/LocalServerFixture.h"
#include "support/LoopLatency.h"
#include "support/TestMain.h"

#include "rnetwork/RNetTimings.h"
#include "rnetwork/RNetWork.h"
#include "rnetwork/RWireFrame.h"

#include <QCborMap>
#include <QCborStreamWriter>
#include <QElapsedTimer>

#include <atomic>
#include <memory>

using peltra::test::LocalServerFixture;

class TestRWsComm : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_server.start()); }
    void cleanup() { m_server.stop(); }

    void broadcastNameBecomesId();
    void broadcastWithoutIdIsDropped();
    void malformedFramesGiveParseError_data();
    void malformedFramesGiveParseError();
    void malformedFramesKeepTheLoopResponsive();
    void noticesFromTheServer();
    void closedConnectionReopensOnTheNextRequest();
    void lastRequestGoesOutBeforeTheClose();
    void keyTable();

private:
    // A request on the connection is answered.
    bool pingAnswered()
    {
        // state is captured by reference, so the wait has to stay in this function. It runs the
        // event loop for up to 5000 ms and ends early on state 1; a failure state makes it run to
        // the limit and return false.
        m_server.onReply(QStringLiteral("A.ping"), LocalServerFixture::reply(1));
        int state = 0;
        RProtoBufMessage message;
        message.make(QStringLiteral("A.proto"), QStringLiteral("A.ping"));
        RRServerComm::getInstance()->requestRRServer(message, false, false).then([&](const RRServerResponse& r) {
            state = r.state;
        });
        return QTest::qWaitFor([&] { return state == 1; }, 5000);
    }

    LocalServerFixture m_server;
};

void TestRWsComm::broadcastNameBecomesId()
{
    QSignalSpy spy(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast);
    const QString name = QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast");
    auto message = LocalServerFixture::message(name,
        { { QStringLiteral("giftId"), 7 },
            { QStringLiteral("receiverInfos"),
                QJsonArray { QJsonObject { { QStringLiteral("toUserId"), QStringLiteral("10001") } } } } });
    m_server.broadcast(name, *message);
    QTRY_COMPARE(spy.count(), 1);

    const int id = spy.at(0).at(0).toInt();
    QVERIFY(id != 0);
    QCOMPARE(id, RProtoKeyMgr::getInstance()->value(name).toInt());
    const RProtoMsgPtr received = spy.at(0).at(1).value<RProtoMsgPtr>();
    QVERIFY(received);
    QCOMPARE(received->getProtoName(), name);
    qint32 giftId = 0;
    QVERIFY(received->getInt32(QStringLiteral("giftId"), giftId));
    QCOMPARE(giftId, 7);
    QCOMPARE(received->getMutableRepeatedPtrField(QStringLiteral("receiverInfos")).size(), 1);
}

void TestRWsComm::broadcastWithoutIdIsDropped()
{
    QSignalSpy spy(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast);
    QSignalSpy parseError(RWsComm::getInstance(), &RWsComm::sigParseError);
    // Both broadcasts carry a message of type X.y, yet one is dropped and the other delivered: the
    // id is looked up from the broadcast's name, not from the message's type.
    m_server.broadcast(QStringLiteral("NoSuchResult.Unknown"), *LocalServerFixture::message(QStringLiteral("X.y")));
    // A known one sent after it arrives alone.
    m_server.broadcast(
        QStringLiteral("RoomResult.EnterRoomBroadcast"), *LocalServerFixture::message(QStringLiteral("X.y")));
    // Frames on one connection keep their order, so once the known broadcast is in, the unknown
    // one has been dealt with. The count of one then proves that it was dropped, and without a
    // parse error.
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), RProtoKeyMgr::getInstance()->id(QStringLiteral("RoomResult.EnterRoomBroadcast")));
    QCOMPARE(parseError.count(), 0);
}

void TestRWsComm::malformedFramesGiveParseError_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("asText");

    // This frame is well formed, but a request travels from client to server; coming from the
    // server it has to be refused like a broken one.
    RWireFrame request;
    request.kind = RWireFrame::Request;
    request.seq = 1;
    request.command = QStringLiteral("A.b");

    QTest::newRow("garbage") << QByteArray("\x9f\xff\x00\x01 nonsense") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("map without kind") << QCborValue(QCborMap { { QStringLiteral("x"), 1 } }).toCbor() << false;
    // Kind and command are readable here and m is the integer 3, so the failure lies in the
    // message alone.
    QTest::newRow("broadcast with a broken message") << QCborValue(
        QCborMap { { QStringLiteral("k"), 5 }, { QStringLiteral("c"), QStringLiteral("A.b") },
            { QStringLiteral("m"), 3 } }).toCbor() << false;
    QTest::newRow("a client's frame") << request.encode() << false;
    QTest::newRow("text frame") << QByteArray("hello") << true;
}

void TestRWsComm::malformedFramesGiveParseError()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, asText);

    QSignalSpy parseError(RWsComm::getInstance(), &RWsComm::sigParseError);
    QSignalSpy broadcasts(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast);
    if (asText) {
        m_server.server()->sendRawText(QString::fromUtf8(bytes));
    } else {
        m_server.server()->sendRaw(bytes);
    }
    QTRY_COMPARE(parseError.count(), 1);
    QCOMPARE(broadcasts.count(), 0);

    // The connection still works.
    QVERIFY(pingAnswered());
}

namespace {

// A map that reads as CBOR and is no frame: reading it through takes time
// in proportion to its entries.
QByteArray junkMap(int entries)
{
    // Builds a map whose one key, junk, holds the array 0, 1, ... 23, 0, 1 and so on. Values up to
    // 23 fit in a single CBOR byte, so the size in bytes is close to the number of entries: 8 *
    // 1024 entries make a frame of about 8 KiB.
    QByteArray bytes;
    QCborStreamWriter writer(&bytes);
    writer.startMap(1);
    writer.append(QLatin1String("junk"));
    writer.startArray(quint64(entries));
    for (int i = 0; i < entries; ++i) {
        writer.append(i % 24);
    }
    writer.endArray();
    writer.endMap();
    return bytes;
}

} // namespace

// While the server sends frames that read as CBOR and are no frame (a few
// large ones, each of which took the GUI thread some 200 ms to find so, and a
// burst of small ones), the client's event loop answers within 50 ms
// throughout, each frame still gives one parse error, and the connection
// goes on.
void TestRWsComm::malformedFramesKeepTheLoopResponsive()
{
    const QByteArray large = junkMap(3 * 1024 * 1024);
    const QByteArray small = junkMap(8 * 1024);
    QElapsedTimer clock;
    clock.start();
    QString error;
    QCOMPARE(RWireFrame::decode(large, &error).kind, RWireFrame::Invalid);
    const qint64 oneLarge = clock.elapsed();

    QSignalSpy parseError(RWsComm::getInstance(), &RWsComm::sigParseError);
    constexpr int kLarge = 3;
    constexpr int kSmall = 200;
    for (int i = 0; i < kLarge; ++i) {
        m_server.server()->sendRaw(large);
        for (int j = 0; j < kSmall / kLarge; ++j) {
            m_server.server()->sendRaw(small);
        }
    }
    // The integer division gives 200 / 3 = 66 small frames after each large one, so 3 + 3 * 66 =
    // 201 errors are expected, not 203.
    const int frames = kLarge + kLarge * (kSmall / kLarge);
    peltra::test::LoopLatency loop;
    QTRY_COMPARE_WITH_TIMEOUT(parseError.count(), frames, 30000);
    const qint64 late = loop.longestLateMs();
    const QString figures = QStringLiteral("event loop at most %1 ms late over %2 ms while %3 frames came (one large "
                                           "frame read in %4 ms here)")
                                .arg(late)
                                .arg(loop.elapsed())
                                .arg(frames)
                                .arg(oneLarge);
    qInfo("%s", qPrintable(figures));
    QVERIFY2(late < 50, qPrintable(figures));
    QVERIFY(pingAnswered());
}

void TestRWsComm::noticesFromTheServer()
{
    QSignalSpy popup(RWsComm::getInstance(), &RWsComm::sigPopupNotify);
    QSignalSpy offline(RWsComm::getInstance(), &RWsComm::sigForceOffLine);
    // The popup is sent first, so once the offline notice is in, its count can be compared without
    // waiting. The non-ASCII texts also show that the encoding survives the trip.
    m_server.server()->sendPopup(QStringLiteral("公告"));
    m_server.server()->sendForceOffline(QStringLiteral("你的账户已在其他设备上登录"));
    QTRY_COMPARE(offline.count(), 1);
    QCOMPARE(popup.count(), 1);
    QCOMPARE(popup.at(0).at(0).toString(), QStringLiteral("公告"));
    QCOMPARE(offline.at(0).at(0).toString(), QStringLiteral("你的账户已在其他设备上登录"));
}

void TestRWsComm::closedConnectionReopensOnTheNextRequest()
{
    RWsComm* ws = RWsComm::getInstance();
    const QString url = ws->serverUrl();
    ws->closeConnection();
    QVERIFY(!ws->isConnected());
    QTRY_COMPARE(m_server.server()->clientCount(), 0);

    m_server.onReply(QStringLiteral("A.ping"), LocalServerFixture::reply(1));
    RProtoBufMessage message;
    message.make(QStringLiteral("A.proto"), QStringLiteral("A.ping"));
    int state = 0;
    RRServerComm::getInstance()->requestRRServer(message, false, false).then([&](const RRServerResponse& r) {
        state = r.state;
    });
    QTRY_COMPARE(state, 1);
    QVERIFY(ws->isConnected());
    QCOMPARE(ws->serverUrl(), url);

    // Buffered frames are dropped by clearBufferData before the connection opens.
    ws->closeConnection();
    // The frame is sent while the connection is closed and so is held back. Were it still there
    // when the client reconnects, the server would answer these bytes with a protocol error before
    // it answers the ping.
    ws->sendFrame(QByteArray("would be unreadable"));
    ws->clearBufferData();
    QSignalSpy protoError(RRServerComm::getInstance(), &RRServerComm::sigProtoError);
    QVERIFY(m_server.waitForClient());
    state = 0;
    RRServerComm::getInstance()->requestRRServer(message, false, false).then([&](const RRServerResponse& r) {
        state = r.state;
    });
    QTRY_COMPARE(state, 1);
    QCOMPARE(protoError.count(), 0);
}

// A request sent right before the connection is closed for good (the leave of
// a forced exit) still reaches the server.
void TestRWsComm::lastRequestGoesOutBeforeTheClose()
{
    m_server.onReply(QStringLiteral("A.ping"), LocalServerFixture::reply(1));
    RProtoBufMessage ping;
    ping.make(QStringLiteral("A.proto"), QStringLiteral("A.ping"));
    int state = 0;
    RRServerComm::getInstance()->requestRRServer(ping, false, false).then([&](const RRServerResponse& r) {
        state = r.state;
    });
    // The ping makes sure the connection is open, so the next request is handed to a live
    // connection and not to one still being made.
    QTRY_COMPARE(state, 1);

    // The handler stays with the server after this function returns and may run on another thread,
    // hence shared ownership and an atomic.
    auto arrived = std::make_shared<std::atomic<bool>>(false);
    m_server.on(QStringLiteral("A.bye"), [arrived](const RLocalRequest&) {
        arrived->store(true);
        return LocalServerFixture::reply(1);
    });
    RProtoBufMessage bye;
    bye.make(QStringLiteral("A.proto"), QStringLiteral("A.bye"));
    RRServerComm::getInstance()->requestRRServer(bye, false, false).fail([] {});
    // Follows the request with no return to the event loop in between, so destroy() itself has to
    // see to it that the frame goes out.
    RWsComm::getInstance()->destroy();
    QTRY_VERIFY(arrived->load());
}

void TestRWsComm::keyTable()
{
    RProtoKeyMgr* keys = RSingleton<RProtoKeyMgr>::getInstance();
    QCOMPARE(keys, RProtoKeyMgr::getInstance());
    QVERIFY(keys->count() >= 100);
    QCOMPARE(keys->value(QStringLiteral("no such name")), QStringLiteral("0"));
    const QString id = keys->value(QStringLiteral("CommonResult.SyncDataBroadcast"));
    QVERIFY(id.toInt() > 0);
    QCOMPARE(keys->name(id.toInt()), QStringLiteral("CommonResult.SyncDataBroadcast"));

    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(R"({"A.one": 5, "A.two": 5, "A.bad": "x", "": 3})");
    // Closed before loading so that the text is on disk; the file itself stays until the
    // QTemporaryFile goes.
    file.close();
    // Loading into a copy leaves the shared table as it was. The copy starts with at least 100
    // entries and ends with one, so a load replaces the table and does not add to it.
    RProtoKeyMgr other = *keys;
    QVERIFY(other.loadProtoKeyFromFile(file.fileName()));
    QCOMPARE(other.count(), 1); // a second name for an id and bad entries are skipped
    QVERIFY(!other.loadProtoKeyFromFile(QStringLiteral("missing.json")));
}

PELTRA_TEST_MAIN(TestRWsComm)
#include "tst_rwscomm.moc"
