// The local server as any local process or web page sees it: connections
// that have not signed in, foreign origins, the world's own files, peers that
// do not read their replies, oversize requests and slow HTTP peers.
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"

#include "localserver/RLocalServer.h"
#include "rnetwork/RLocalClientToken.h"
#include "rnetwork/RNetWork.h"
#include "rnetwork/RWireFrame.h"

#include "support/Gate.h"
#include "support/LogCapture.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QWebSocket>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>

using peltra::test::LocalServerFixture;
using peltra::test::LogCapture;

namespace {

QString md5Upper(const QByteArray& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().toUpper());
}

RProtoMsgPtr loginMessage(const QString& command, const QList<QPair<QString, QString>>& params)
{
    auto message = LocalServerFixture::message(command);
    for (const auto& p : params) {
        message->addString(QStringLiteral("paramKey"), p.first);
        message->addString(QStringLiteral("paramValue"), p.second);
    }
    return message;
}

// A WebSocket peer of the test's own: sends requests, keeps every frame it gets.
class Peer
{
public:
    explicit Peer(const QString& origin = QString())
        : m_socket(origin)
    {
        m_socket.setMaxAllowedIncomingMessageSize(RWireFrame::kMaxFrameSize);
        QObject::connect(&m_socket, &QWebSocket::binaryMessageReceived,
            [this](const QByteArray& data) { m_frames.append(RWireFrame::decode(data)); });
    }

    bool open(const QString& url)
    {
        m_socket.open(QUrl(url));
        return QTest::qWaitFor([this] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    }

    RWireFrame request(const QString& command, const RProtoMsgPtr& message = RProtoMsgPtr())
    {
        RWireFrame frame;
        frame.kind = RWireFrame::Request;
        frame.seq = ++m_seq;
        frame.command = command;
        frame.message = message ? message : LocalServerFixture::message(command);
        m_socket.sendBinaryMessage(frame.encode());
        const quint64 seq = frame.seq;
        RWireFrame reply;
        QTest::qWaitFor(
            [&] {
                for (const RWireFrame& f : qAsConst(m_frames)) {
                    if (f.kind == RWireFrame::Reply && f.seq == seq) {
                        reply = f;
                        return true;
                    }
                }
                return false;
            },
            5000);
        return reply;
    }

    // Frames other than replies that reached the peer.
    int pushes() const
    {
        return int(std::count_if(
            m_frames.cbegin(), m_frames.cend(), [](const RWireFrame& f) { return f.kind != RWireFrame::Reply; }));
    }

    QWebSocket m_socket;
    QList<RWireFrame> m_frames;
    quint64 m_seq = 0;
};

// A WebSocket peer on a bare TCP socket that sends frames and never reads.
class DeafPeer
{
public:
    bool open(quint16 port)
    {
        m_socket.setReadBufferSize(1024);
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        if (!m_socket.waitForConnected(5000)) {
            return false;
        }
        m_socket.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                       "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        return true;
    }

    void send(const QByteArray& payload)
    {
        QByteArray frame;
        frame.append(char(0x82));
        if (payload.size() < 126) {
            frame.append(char(0x80 | payload.size()));
        } else if (payload.size() < 65536) {
            frame.append(char(0x80 | 126));
            frame.append(char(payload.size() >> 8));
            frame.append(char(payload.size() & 0xff));
        } else {
            frame.append(char(0x80 | 127));
            for (int shift = 56; shift >= 0; shift -= 8) {
                frame.append(char((quint64(payload.size()) >> shift) & 0xff));
            }
        }
        frame.append(QByteArray(4, '\0')); // a zero mask leaves the payload as it is
        frame.append(payload);
        m_socket.write(frame);
    }

    void sendRequest(quint64 seq, const QString& command, const RProtoMsgPtr& message)
    {
        RWireFrame frame;
        frame.kind = RWireFrame::Request;
        frame.seq = seq;
        frame.command = command;
        frame.message = message;
        send(frame.encode());
    }

    QTcpSocket m_socket;
};

// A connection the server turned away: it may see the handshake through
// before the server closes it.
bool isRefused(Peer* peer)
{
    return !peer
        || QTest::qWaitFor([peer] { return peer->m_socket.state() == QAbstractSocket::UnconnectedState; }, 5000);
}

// A request of the client's own connection; its state, or 0 without an answer in time.
int clientRequest(const QString& command, int timeoutMs, const RProtoMsgPtr& message = RProtoMsgPtr())
{
    int state = 0;
    RRServerComm::getInstance()
        ->requestRRServer(command, message ? *message : *LocalServerFixture::message(command), false, false)
        .then([&](const RRServerResponse& r) { state = r.state; });
    QTest::qWaitFor([&] { return state != 0; }, timeoutMs);
    return state;
}

} // namespace

class TestLocalServerSafety : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_server.start());
        m_ws = QUrl(m_server.server()->wsUrl()).port();
    }
    void cleanup()
    {
        m_server.stop();
        m_peers.clear();
    }

    void anonymousConnectionMayOnlySignIn_data();
    void anonymousConnectionMayOnlySignIn();
    void signInBindsOnlyTheProvedAccount();
    void pushesSkipConnectionsOutsideTheEvent();
    void roomActionsFollowTheActorsRole();
    void foreignOriginsAreRefused_data();
    void foreignOriginsAreRefused();
    void worldsOwnFilesAreNotServed_data();
    void worldsOwnFilesAreNotServed();
    void worldKeepsOnlySaltedHashes();
    void peerThatDoesNotReadIsBounded();
    void oversizeRequestsAreRefused();
    void slowHttpPeersAreCut_data();
    void slowHttpPeersAreCut();
    void pipelinedRequestsWaitForTheReader();
    void connectionsThatDoNotSignInAreClosed();
    void idleSignedInConnectionsAreClosed();
    void eachAddressHasACapButTheClientAlwaysGetsIn();
    void passwordCheckLeavesTheServerAnswering();
    void wrongPasswordsAreSlowed();
    void repeatedRefusalsAreSummarised();
    void slowHttpPeersMakeRoomForRequests();

private:
    // A connection of the test that starts anonymous.
    Peer* anonymousPeer(const QString& origin = QString())
    {
        m_server.server()->setSignInOnConnect(QString());
        auto* peer = new Peer(origin);
        m_peers.emplace_back(peer);
        const bool open = peer->open(m_server.server()->wsUrl());
        m_server.server()->setSignInOnConnect(LocalServerFixture::kSignedInUser);
        return open ? peer : nullptr;
    }

    LocalServerFixture m_server;
    std::vector<std::unique_ptr<Peer>> m_peers;
    quint16 m_ws = 0;
};

void TestLocalServerSafety::anonymousConnectionMayOnlySignIn_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QJsonObject>("fields");

    QTest::newRow("wallet") << "BagCmd.getWallet" << QJsonObject();
    QTest::newRow("level") << "MyCmd.getMyLevelInfo" << QJsonObject();
    QTest::newRow("bubble") << "MyCmd.setUseBubble" << QJsonObject { { "bubbleId", "2" } };
    QTest::newRow("cloak") << "UserCmd.updateWarriorCloak" << QJsonObject { { "warriorCloak", true } };
    QTest::newRow("friend") << "MyCmd.delFriend" << QJsonObject { { "userId", "10002" } };
    QTest::newRow("fans group") << "LiveRoomCmd.setFansGroupName" << QJsonObject { { "name", "x" } };
    QTest::newRow("password") << "MyCmd.changePwd" << QJsonObject { { "password", md5Upper("x") } };
    QTest::newRow("room action") << "RoomCmd.action" << QJsonObject { { "roomId", "LP10001" }, { "actType", 7 } };
    QTest::newRow("test handler") << "Probe.count" << QJsonObject();
    QTest::newRow("unknown") << "NoSuchCmd.nothing" << QJsonObject();
}

void TestLocalServerSafety::anonymousConnectionMayOnlySignIn()
{
    QFETCH(QString, command);
    QFETCH(QJsonObject, fields);
    QAtomicInt calls = 0;
    m_server.on(QStringLiteral("Probe.count"), [&calls](const RLocalRequest& request) {
        calls.ref();
        return LocalServerFixture::reply(1, LocalServerFixture::message(request.command));
    });
    Peer* peer = anonymousPeer();
    QVERIFY(peer);
    const RWireFrame reply = peer->request(command, LocalServerFixture::message(command, fields));
    QCOMPARE(reply.kind, RWireFrame::Reply);
    QCOMPARE(reply.state, RLocalServer::kStateNotSignedIn);
    QVERIFY(!reply.text.isEmpty());
    QCOMPARE(int(calls), 0);
    QVERIFY(m_server.lastRequest(command).userId.isEmpty());

    // The client's own connection, signed in, is answered.
    QCOMPARE(clientRequest(QStringLiteral("Probe.count"), 5000), 1);
    QCOMPARE(int(calls), 1);
}

void TestLocalServerSafety::signInBindsOnlyTheProvedAccount()
{
    Peer* peer = anonymousPeer();
    QVERIFY(peer);
    const auto wrong = loginMessage(QStringLiteral("UserCmd.login"),
        { { QStringLiteral("phoneNumber"), QStringLiteral("13800000002") },
            { QStringLiteral("password"), md5Upper("654321") } });
    QVERIFY(peer->request(QStringLiteral("UserCmd.login"), wrong).state != 1);
    const auto staleLogon = loginMessage(QStringLiteral("UserCmd.logon"),
        { { QStringLiteral("userId"), QStringLiteral("10002") },
            { QStringLiteral("tickToken"), QStringLiteral("x") } });
    QVERIFY(peer->request(QStringLiteral("UserCmd.logon"), staleLogon).state != 1);
    QCOMPARE(peer->request(QStringLiteral("BagCmd.getWallet")).state, RLocalServer::kStateNotSignedIn);
    const int id = m_server.lastRequest(QStringLiteral("BagCmd.getWallet")).client;
    QVERIFY(m_server.server()->userOf(id).isEmpty());

    // The demo password, sent as the client sends it, signs in as its own account.
    const auto good = loginMessage(QStringLiteral("UserCmd.login"),
        { { QStringLiteral("phoneNumber"), QStringLiteral("13800000002") },
            { QStringLiteral("password"), md5Upper("123456") } });
    QCOMPARE(peer->request(QStringLiteral("UserCmd.login"), good).state, 1);
    QCOMPARE(m_server.server()->userOf(id), QStringLiteral("10002"));
    QCOMPARE(peer->request(QStringLiteral("BagCmd.getWallet")).state, 1);
    QCOMPARE(m_server.lastRequest(QStringLiteral("BagCmd.getWallet")).userId, QStringLiteral("10002"));

    // A later failed sign-in leaves the proved account in place; a sign-out ends it.
    QVERIFY(peer->request(QStringLiteral("UserCmd.login"), wrong).state != 1);
    QCOMPARE(m_server.server()->userOf(id), QStringLiteral("10002"));
    QCOMPARE(peer->request(QStringLiteral("UserCmd.offline")).state, 1);
    QVERIFY(m_server.server()->userOf(id).isEmpty());
    QCOMPARE(peer->request(QStringLiteral("BagCmd.getWallet")).state, RLocalServer::kStateNotSignedIn);
}

void TestLocalServerSafety::pushesSkipConnectionsOutsideTheEvent()
{
    Peer* anonymous = anonymousPeer();
    QVERIFY(anonymous);
    // A second signed-in account, in no room of the event.
    Peer* other = anonymousPeer();
    QVERIFY(other);
    const auto login = loginMessage(QStringLiteral("UserCmd.login"),
        { { QStringLiteral("phoneNumber"), QStringLiteral("13800000003") },
            { QStringLiteral("password"), md5Upper("123456") } });
    QCOMPARE(other->request(QStringLiteral("UserCmd.login"), login).state, 1);

    QSignalSpy received(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast);
    QSignalSpy popups(RWsComm::getInstance(), &RWsComm::sigPopupNotify);
    const auto enter = LocalServerFixture::message(
        QStringLiteral("RoomResult.EnterRoomBroadcast"), { { "userId", "10004" }, { "roomId", "LP10001" } });
    m_server.server()->broadcastToRoom(
        QStringLiteral("LP10001"), QStringLiteral("RoomResult.EnterRoomBroadcast"), *enter);
    m_server.server()->pushToUser(QStringLiteral("10001"), QStringLiteral("RoomResult.EnterRoomBroadcast"), *enter);
    m_server.server()->sendPopup(QStringLiteral("hello"));
    m_server.broadcast(QStringLiteral("RoomResult.EnterRoomBroadcast"), *enter);
    // The client (the room's anchor) acts in its room: the room hears of it.
    const auto action = LocalServerFixture::message(
        QStringLiteral("RoomCmd.action"), { { "roomId", "LP10001" }, { "actType", 7 }, { "targetId", "10004" } });
    QCOMPARE(clientRequest(QStringLiteral("RoomCmd.action"), 5000, action), 1);
    QTRY_COMPARE(received.count(), 4);
    QCOMPARE(popups.count(), 1);

    // Frames come in order on a connection: after a reply, nothing pushed before it is still on its way.
    anonymous->request(QStringLiteral("UserCmd.logon"));
    QCOMPARE(anonymous->pushes(), 0);
    other->request(QStringLiteral("BagCmd.getWallet"));
    QCOMPARE(other->pushes(), 2); // the broadcast to all signed in, and the popup
}

void TestLocalServerSafety::roomActionsFollowTheActorsRole()
{
    Peer* viewer = anonymousPeer();
    QVERIFY(viewer);
    const auto login = loginMessage(QStringLiteral("UserCmd.login"),
        { { QStringLiteral("phoneNumber"), QStringLiteral("13800000003") },
            { QStringLiteral("password"), md5Upper("123456") } });
    QCOMPARE(viewer->request(QStringLiteral("UserCmd.login"), login).state, 1);
    const auto enter = LocalServerFixture::message(QStringLiteral("RoomCmd.enter"), { { "roomId", "LP10001" } });
    QCOMPARE(viewer->request(QStringLiteral("RoomCmd.enter"), enter).state, 1);

    struct Case
    {
        int actType;
        QString target;
        int state;
    };
    // 10003 in the room of 10001: applies and withdraws for itself, joins and
    // leaves the mic order and steps down for itself, manages nobody.
    const QList<Case> cases { { 3, QStringLiteral("10003"), 1 }, { 4, QStringLiteral("10003"), 1 },
        { 19, QStringLiteral("10003"), 1 }, { 20, QStringLiteral("10003"), 1 }, { 23, QStringLiteral("10003"), 1 },
        { 3, QStringLiteral("10004"), 386 }, { 7, QStringLiteral("10004"), 386 }, { 2, QStringLiteral("10004"), 386 },
        { 19, QStringLiteral("10004"), 386 }, { 20, QStringLiteral("10004"), 386 },
        { 23, QStringLiteral("10004"), 386 }, { 15, QStringLiteral("10001"), 386 }, { 34, QString(), 386 } };
    for (const Case& c : cases) {
        const auto action = LocalServerFixture::message(QStringLiteral("RoomCmd.action"),
            { { "roomId", "LP10001" }, { "actType", c.actType }, { "targetId", c.target } });
        const RWireFrame reply = viewer->request(QStringLiteral("RoomCmd.action"), action);
        QVERIFY2(reply.state == c.state, qPrintable(QStringLiteral("actType %1").arg(c.actType)));
        if (c.state != 1) {
            QVERIFY(!reply.text.isEmpty());
        }
    }
    // The viewer is in the room: it hears of its own five actions, and of nothing refused.
    viewer->request(QStringLiteral("BagCmd.getWallet"));
    QCOMPARE(viewer->pushes(), 5);
}

void TestLocalServerSafety::foreignOriginsAreRefused_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("none") << QString() << true;
    QTest::newRow("a web page") << "http://pages.example" << false;
    QTest::newRow("loopback, other port") << "http://127.0.0.1:1" << false;
    QTest::newRow("null") << "null" << false;
    QTest::newRow("own page server") << "${HTTP}" << true;
}

void TestLocalServerSafety::foreignOriginsAreRefused()
{
    QFETCH(QString, origin);
    QFETCH(bool, accepted);
    origin.replace(QStringLiteral("${HTTP}"), m_server.server()->httpUrl());
    const int before = m_server.server()->clientCount();

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_ws);
    QVERIFY(socket.waitForConnected(5000));
    QByteArray handshake = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n";
    if (!origin.isEmpty()) {
        handshake += "Origin: " + origin.toLatin1() + "\r\n";
    }
    socket.write(handshake + "\r\n");
    QByteArray answer;
    QTRY_VERIFY((answer += socket.readAll()).contains("\r\n\r\n"));
    if (accepted) {
        QVERIFY2(answer.startsWith("HTTP/1.1 101"), answer.constData());
        QTRY_COMPARE(m_server.server()->clientCount(), before + 1);
    } else {
        QVERIFY2(answer.startsWith("HTTP/1.1 403"), answer.constData());
        QCOMPARE(m_server.server()->clientCount(), before);
    }
}

void TestLocalServerSafety::worldsOwnFilesAreNotServed_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("status");

    QTest::newRow("accounts") << QByteArray("/accounts.json") << QByteArray("404");
    QTest::newRow("sms code") << QByteArray("/security.json") << QByteArray("404");
    QTest::newRow("users") << QByteArray("/users.json") << QByteArray("404");
    QTest::newRow("scenario") << QByteArray("/scenarios/security.json") << QByteArray("404");
    QTest::newRow("escaped") << QByteArray("/image/%2E%2E/accounts.json") << QByteArray("404");
    QTest::newRow("prefix only") << QByteArray("/imageaccounts.json") << QByteArray("404");
    QTest::newRow("picture") << QByteArray("/image/head/10001.png") << QByteArray("200");
    QTest::newRow("app picture") << QByteArray("//app/images/gift/A100G01.png") << QByteArray("200");
    QTest::newRow("served folder") << QByteArray("/app/images/gift/") << QByteArray("404");
    QTest::newRow("table") << QByteArray("/dataTable/GiftList.json") << QByteArray("200");
}

void TestLocalServerSafety::worldsOwnFilesAreNotServed()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, status);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_server.server()->http().port());
    QVERIFY(socket.waitForConnected(5000));
    socket.write("GET " + path + " HTTP/1.1\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    QTRY_VERIFY((answer += socket.readAll()).contains("\r\n\r\n"));
    QVERIFY2(answer.startsWith("HTTP/1.1 " + status), answer.left(60).constData());
}

void TestLocalServerSafety::worldKeepsOnlySaltedHashes()
{
    QFile file(QStringLiteral(":/world/accounts.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(!text.contains(md5Upper("123456").toLatin1()));
    QVERIFY(!text.contains(md5Upper("123456").toLower().toLatin1()));
    QVERIFY(!text.contains("passwordMd5"));
    QVERIFY(text.contains("pbkdf2-sha256$"));
    QVERIFY(!m_server.server()->world().account(QStringLiteral("10001")).contains(QStringLiteral("passwordHash")));

    // Two hashes of one password differ by their salt; each checks only its own password.
    const QString a = RLocalWorld::hashPassword(md5Upper("123456"), QByteArray(), 1000);
    const QString b = RLocalWorld::hashPassword(md5Upper("123456"), QByteArray(), 1000);
    QVERIFY(a != b);
    QVERIFY(RLocalWorld::checkPassword(md5Upper("123456"), a));
    QVERIFY(RLocalWorld::checkPassword(md5Upper("123456").toLower(), b));
    QVERIFY(!RLocalWorld::checkPassword(md5Upper("1234567"), a));
    QVERIFY(!RLocalWorld::checkPassword(md5Upper("123456"), QStringLiteral("pbkdf2-sha256$0$AAAA$AAAA")));
    QVERIFY(!RLocalWorld::checkPassword(md5Upper("123456"), md5Upper("123456")));
}

void TestLocalServerSafety::peerThatDoesNotReadIsBounded()
{
    RLocalServer* server = m_server.server();
    RLocalServer::Limits limits = server->limits();
    limits.pauseUnsentBytes = 64 * 1024;
    limits.maxQueuedBytes = 2 * 1024 * 1024;
    limits.stallTimeoutMs = 60000; // the queue cap, not the time, drops it here
    server->setLimits(limits);

    int gone = 0; // counted on the test's thread
    QObject context;
    connect(server, &RLocalServer::sigClientDisconnected, &context, [&gone] { ++gone; });
    DeafPeer deaf;
    QVERIFY(deaf.open(m_ws));
    QTRY_COMPARE(server->clientCount(), 2);
    // Each reply holds a thousand profiles; the peer asks for far more than its cap.
    auto list = LocalServerFixture::message(QStringLiteral("MyCmd.getUserOptList"));
    for (int i = 0; i < 1000; ++i) {
        list->addString(QStringLiteral("userIds"), QStringLiteral("10001"));
    }
    qint64 peak = 0;
    int answeredMeanwhile = 0;
    for (int i = 1; i <= 400 && gone == 0; ++i) {
        deaf.sendRequest(quint64(i), QStringLiteral("MyCmd.getUserOptList"), list);
        if (i % 20 == 0) {
            QCoreApplication::processEvents();
            peak = qMax(peak, server->queuedBytes());
            // Another peer is answered meanwhile, while the deaf one is still
            // connected. (A server held up by the deaf peer answers nobody:
            // the generous time-out is for a busy machine, not a limit.)
            const bool stillThere = gone == 0;
            QCOMPARE(clientRequest(QStringLiteral("BagCmd.getWallet"), 30000), 1);
            answeredMeanwhile += stillThere ? 1 : 0;
        }
    }
    QTRY_COMPARE(gone, 1);
    QVERIFY2(peak <= limits.maxQueuedBytes, qPrintable(QString::number(peak)));
    QCOMPARE(server->queuedBytes(), 0);
    QVERIFY2(answeredMeanwhile > 0, "no other peer was asked while the deaf one was connected");
    QCOMPARE(clientRequest(QStringLiteral("BagCmd.getWallet"), 2000), 1);

    // One that stops reading and sends nothing more is dropped when its time is up.
    limits.stallTimeoutMs = 200;
    server->setLimits(limits);
    DeafPeer quiet;
    QVERIFY(quiet.open(m_ws));
    QTRY_COMPARE(server->clientCount(), 2);
    for (int i = 1; i <= 30; ++i) {
        quiet.sendRequest(quint64(i), QStringLiteral("MyCmd.getUserOptList"), list);
    }
    QTRY_COMPARE_WITH_TIMEOUT(gone, 2, 10000);
    QCOMPARE(server->clientCount(), 1);
}

void TestLocalServerSafety::oversizeRequestsAreRefused()
{
    RLocalServer* server = m_server.server();
    RLocalServer::Limits limits = server->limits();
    limits.maxRequestBytes = 64 * 1024;
    limits.maxReplyBytes = 16 * 1024;
    limits.maxListEntries = 100;
    server->setLimits(limits);

    Peer* peer = anonymousPeer();
    QVERIFY(peer);
    const auto login = loginMessage(QStringLiteral("UserCmd.login"),
        { { QStringLiteral("phoneNumber"), QStringLiteral("13800000003") },
            { QStringLiteral("password"), md5Upper("123456") } });
    QCOMPARE(peer->request(QStringLiteral("UserCmd.login"), login).state, 1);

    // Lists longer than the limit are refused before any work.
    auto list = LocalServerFixture::message(QStringLiteral("MyCmd.getUserOptList"));
    for (int i = 0; i < 101; ++i) {
        list->addString(QStringLiteral("userIds"), QStringLiteral("10001"));
    }
    RWireFrame reply = peer->request(QStringLiteral("MyCmd.getUserOptList"), list);
    QCOMPARE(reply.state, RLocalServer::kStateTooLarge);
    QVERIFY(!reply.text.isEmpty());
    // A reply over its limit is refused instead of sent.
    auto shorter = LocalServerFixture::message(QStringLiteral("MyCmd.getUserOptList"));
    for (int i = 0; i < 100; ++i) {
        shorter->addString(QStringLiteral("userIds"), QStringLiteral("10001"));
    }
    reply = peer->request(QStringLiteral("MyCmd.getUserOptList"), shorter);
    QCOMPARE(reply.state, RLocalServer::kStateTooLarge);
    QVERIFY(!reply.message);

    // A frame over the request limit closes the connection; others go on.
    QSignalSpy closed(&peer->m_socket, &QWebSocket::disconnected);
    peer->m_socket.sendBinaryMessage(QByteArray(limits.maxRequestBytes + 1, 'x'));
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(clientRequest(QStringLiteral("BagCmd.getWallet"), 2000), 1);
    QTRY_COMPARE(server->queuedBytes(), 0);
}

void TestLocalServerSafety::slowHttpPeersAreCut_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("lying length") << QByteArray("POST /track/event HTTP/1.1\r\nContent-Length: 100\r\n\r\na=1")
                                  << QByteArray("HTTP/1.1 408");
    QTest::newRow("endless header") << QByteArray("GET /dataTable/GiftList.json HTTP/1.1\r\nX-A: 1\r\n")
                                    << QByteArray("HTTP/1.1 408");
    QTest::newRow("idle keep-alive") << QByteArray("GET /dataTable/GiftList.json HTTP/1.1\r\n\r\n")
                                     << QByteArray("HTTP/1.1 200");
    QTest::newRow("silent") << QByteArray() << QByteArray();
}

void TestLocalServerSafety::slowHttpPeersAreCut()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, answer);
    RLocalHttpServer& http = m_server.server()->http();
    RLocalHttpServer::Limits limits = http.limits();
    limits.headerTimeoutMs = 300;
    limits.bodyTimeoutMs = 300;
    limits.idleTimeoutMs = 300;
    http.setLimits(limits);

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, http.port());
    QVERIFY(socket.waitForConnected(5000));
    socket.write(bytes);
    QByteArray got;
    QTRY_VERIFY_WITH_TIMEOUT((got += socket.readAll(), socket.state() == QAbstractSocket::UnconnectedState), 5000);
    got += socket.readAll();
    QVERIFY2(got.startsWith(answer), got.left(60).constData());
    QTRY_COMPARE(http.connectionCount(), 0);
}

void TestLocalServerSafety::pipelinedRequestsWaitForTheReader()
{
    RLocalHttpServer& http = m_server.server()->http();
    RLocalHttpServer::Limits limits = http.limits();
    limits.maxUnsentBytes = 256 * 1024;
    limits.stallTimeoutMs = 60000;
    http.setLimits(limits);

    QTcpSocket socket;
    socket.setReadBufferSize(1024);
    socket.connectToHost(QHostAddress::LocalHost, http.port());
    QVERIFY(socket.waitForConnected(5000));
    QByteArray pipeline;
    for (int i = 0; i < 2000; ++i) {
        pipeline += "GET /dataTable/GiftList.json HTTP/1.1\r\nHost: x\r\n\r\n";
    }
    qint64 peak = 0;
    for (int round = 0; round < 20; ++round) {
        socket.write(pipeline);
        QCoreApplication::processEvents();
        peak = qMax(peak, http.queuedBytes());
    }
    // Far more was asked than the limit; what it holds stays near it.
    const qint64 oneReply = QFile(QStringLiteral(":/world/dataTable/GiftList.json")).size() + 256;
    const qint64 bound
        = limits.maxUnsentBytes + oneReply + RLocalHttpServer::kMaxHeaderSize + 2 * RLocalHttpServer::kReadChunk;
    QVERIFY2(peak <= bound, qPrintable(QStringLiteral("%1 > %2").arg(peak).arg(bound)));
    QCOMPARE(clientRequest(QStringLiteral("BagCmd.getWallet"), 2000), 1);
    socket.abort();
    QTRY_COMPARE(http.connectionCount(), 0);
}

// Connections of other local programs have a deadline to sign in; the
// client's own (the fixture's, which shows the process's token) has none.
void TestLocalServerSafety::connectionsThatDoNotSignInAreClosed()
{
    // The one that signs in does so under the usual deadline: a password
    // check on a loaded machine may take longer than the short one below.
    Peer* signing = anonymousPeer();
    QVERIFY(signing);
    const auto good = loginMessage(QStringLiteral("UserCmd.login"),
        { { QStringLiteral("phoneNumber"), QStringLiteral("13800000002") },
            { QStringLiteral("password"), md5Upper("123456") } });
    QCOMPARE(signing->request(QStringLiteral("UserCmd.login"), good).state, 1);
    RLocalServer::Limits limits = m_server.server()->limits();
    limits.signInTimeoutMs = 300;
    m_server.server()->setLimits(limits);
    Peer* silent = anonymousPeer();
    QVERIFY(silent);
    QTRY_COMPARE_WITH_TIMEOUT(silent->m_socket.state(), QAbstractSocket::UnconnectedState, 3000);
    QCOMPARE(signing->m_socket.state(), QAbstractSocket::ConnectedState);
    QCOMPARE(signing->request(QStringLiteral("BagCmd.getWallet")).state, 1);
    QCOMPARE(clientRequest(QStringLiteral("BagCmd.getWallet"), 5000), 1);

    // Signing out starts the deadline again.
    QCOMPARE(signing->request(QStringLiteral("UserCmd.offline")).state, 1);
    QTRY_COMPARE_WITH_TIMEOUT(signing->m_socket.state(), QAbstractSocket::UnconnectedState, 3000);
    QVERIFY(RWsComm::getInstance()->isConnected());
}

void TestLocalServerSafety::idleSignedInConnectionsAreClosed()
{
    Peer* idle = anonymousPeer();
    Peer* busy = anonymousPeer();
    QVERIFY(idle && busy);
    const auto good = loginMessage(QStringLiteral("UserCmd.login"),
        { { QStringLiteral("phoneNumber"), QStringLiteral("13800000002") },
            { QStringLiteral("password"), md5Upper("123456") } });
    QCOMPARE(busy->request(QStringLiteral("UserCmd.login"), good).state, 1);
    // The idle one's sign-in is the last it sends.
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(idle->request(QStringLiteral("UserCmd.login"), good).state, 1);
    // The short limit starts once both are in: the busy one is silent while
    // the other's password is checked, which may take a while on a loaded machine.
    RLocalServer::Limits limits = m_server.server()->limits();
    limits.idleTimeoutMs = 600;
    m_server.server()->setLimits(limits);
    // One keeps talking (as the heartbeat does), the other says nothing. (A
    // generous bound: only the lower one below is a claim about time.)
    const auto idleGone = [idle] { return idle->m_socket.state() == QAbstractSocket::UnconnectedState; };
    const QDeadlineTimer deadline(20000);
    while (!idleGone() && !deadline.hasExpired()) {
        QCOMPARE(busy->request(QStringLiteral("BagCmd.getWallet")).state, 1);
        QTest::qWaitFor(idleGone, 100);
    }
    QVERIFY(idleGone());
    QVERIFY(clock.elapsed() >= 600);
    QCOMPARE(busy->m_socket.state(), QAbstractSocket::ConnectedState);
}

void TestLocalServerSafety::eachAddressHasACapButTheClientAlwaysGetsIn()
{
    RLocalServer::Limits limits = m_server.server()->limits();
    limits.maxConnectionsPerPeer = 3;
    limits.maxConnections = 8;
    limits.reservedConnections = 2;
    limits.signInTimeoutMs = 60000;
    m_server.server()->setLimits(limits);
    // The client's connection is one of the eight and is not counted for its address.
    QList<Peer*> strangers;
    for (int i = 0; i < 3; ++i) {
        strangers.append(anonymousPeer());
        QVERIFY(strangers.last());
    }
    QTRY_COMPARE(m_server.server()->clientCount(), 4);
    QVERIFY(isRefused(anonymousPeer())); // the address holds its three
    QCOMPARE(m_server.server()->clientCount(), 4);

    // Six of eight taken: the last two are kept for the client's own connections.
    limits.maxConnectionsPerPeer = 10;
    m_server.server()->setLimits(limits);
    for (int i = 0; i < 2; ++i) {
        strangers.append(anonymousPeer());
        QVERIFY(strangers.last());
    }
    QTRY_COMPARE(m_server.server()->clientCount(), 6);
    QVERIFY(isRefused(anonymousPeer()));
    // Connections that show the process's token (as the client's do) get in,
    // and when all are taken the oldest stranger makes room.
    std::vector<std::unique_ptr<QWebSocket>> own;
    for (int i = 0; i < 3; ++i) {
        own.emplace_back(new QWebSocket());
        QNetworkRequest request(QUrl(m_server.server()->wsUrl()));
        request.setRawHeader(rlocalclient::headerName(), rlocalclient::token());
        own.back()->open(request);
        QTRY_COMPARE(own.back()->state(), QAbstractSocket::ConnectedState);
    }
    QTRY_VERIFY(strangers.first()->m_socket.state() == QAbstractSocket::UnconnectedState);
    QCOMPARE(strangers.last()->m_socket.state(), QAbstractSocket::ConnectedState);
    QTRY_COMPARE(m_server.server()->clientCount(), 8);
    for (const auto& socket : own) {
        QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);
    }
    QCOMPARE(clientRequest(QStringLiteral("BagCmd.getWallet"), 5000), 1);
}

// A slow password check does not hold up the other connections.
void TestLocalServerSafety::passwordCheckLeavesTheServerAnswering()
{
    // The check is held until the test lets it go (a minute at most): what is
    // answered while it is held was not held up by it, however busy the
    // machine. What the handler uses is shared with it: it may outlive a test
    // that failed.
    struct Check
    {
        peltra::test::Gate release;
        std::atomic<bool> checking { false };
        std::atomic<bool> checked { false };
    };
    const auto check = std::make_shared<Check>();
    const auto releaseOnExit = qScopeGuard([check] { check->release.open(); });
    m_server.on(QStringLiteral("UserCmd.login"), [check](const RLocalRequest&) {
        check->checking = true;
        (void)check->release.waitOpen(QDeadlineTimer(60000));
        check->checked = true;
        return LocalServerFixture::reply(1002, RProtoMsgPtr(), QStringLiteral("账号或密码错误"));
    });
    Peer* peer = anonymousPeer();
    QVERIFY(peer);
    RWireFrame login;
    login.kind = RWireFrame::Request;
    login.seq = 99;
    login.command = QStringLiteral("UserCmd.login");
    login.message = loginMessage(login.command, { { QStringLiteral("phoneNumber"), QStringLiteral("13800000002") } });
    peer->m_socket.sendBinaryMessage(login.encode());
    QTRY_VERIFY(check->checking);
    // Meanwhile the client is answered, and a second check of the same
    // connection is turned away, both while the first check is still held.
    QCOMPARE(clientRequest(QStringLiteral("BagCmd.getWallet"), 30000), 1);
    QVERIFY(!check->checked);
    const RWireFrame again = peer->request(login.command, login.message);
    QCOMPARE(again.state, RLocalServer::kStateTooManyAttempts);
    QVERIFY(!check->checked);
    check->release.open();
    QTRY_VERIFY(std::any_of(peer->m_frames.cbegin(), peer->m_frames.cend(),
        [](const RWireFrame& f) { return f.kind == RWireFrame::Reply && f.seq == 99 && f.state == 1002; }));
}

void TestLocalServerSafety::wrongPasswordsAreSlowed()
{
    std::atomic<qint64> now { 1000000 };
    m_server.server()->signInGuard().setClock([&now] { return qint64(now); });
    Peer* peer = anonymousPeer();
    Peer* other = anonymousPeer();
    QVERIFY(peer && other);
    const auto attempt = [](Peer* p, const QString& account, const QByteArray& password) {
        return p->request(QStringLiteral("UserCmd.login"),
            loginMessage(QStringLiteral("UserCmd.login"),
                { { QStringLiteral("phoneNumber"), account }, { QStringLiteral("password"), md5Upper(password) } }));
    };
    const QString account = QStringLiteral("13800000002");
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(attempt(peer, account, "wrong").state, 1002);
    }
    // Locked: even the right password waits, with a text that says how long.
    RWireFrame locked = attempt(peer, account, "123456");
    QCOMPARE(locked.state, RLocalServer::kStateTooManyAttempts);
    QVERIFY2(locked.text.contains(QStringLiteral("1秒")), qPrintable(locked.text));
    // The lock is the account's, from any connection, whether it is named
    QCOMPARE(attempt(other, account, "123456").state, RLocalServer::kStateTooManyAttempts);
    // by its phone number or by its user id.
    QCOMPARE(attempt(other, QStringLiteral("10002"), "123456").state, RLocalServer::kStateTooManyAttempts);
    // Each further failure doubles the wait.
    now += 1000;
    QCOMPARE(attempt(peer, account, "wrong").state, 1002);
    locked = attempt(peer, account, "wrong");
    QVERIFY2(locked.text.contains(QStringLiteral("2秒")), qPrintable(locked.text));
    now += 2000;
    QCOMPARE(attempt(peer, account, "wrong").state, 1002);
    locked = attempt(other, account, "wrong");
    QVERIFY2(locked.text.contains(QStringLiteral("4秒")), qPrintable(locked.text));
    // Once the wait is over the right password signs in and clears the account's count.
    now += 4000;
    QCOMPARE(attempt(other, account, "123456").state, 1);
    // The guessing connection keeps its own count: its next wrong password
    // locks it again, whatever account it names, while that account is free
    // from other connections.
    QCOMPARE(attempt(peer, QStringLiteral("10001"), "wrong").state, 1002);
    QCOMPARE(attempt(peer, QStringLiteral("10001"), "123456").state, RLocalServer::kStateTooManyAttempts);
    QCOMPARE(attempt(other, QStringLiteral("10001"), "123456").state, 1);
    m_server.server()->signInGuard().setClock(nullptr);
}

void TestLocalServerSafety::repeatedRefusalsAreSummarised()
{
    LogCapture log;
    log.start();
    std::atomic<qint64> now { 5000000 };
    m_server.server()->logSummary().setClock([&now] { return qint64(now); });
    Peer* peer = anonymousPeer();
    QVERIFY(peer);
    for (int i = 0; i < 1200; ++i) {
        RWireFrame frame;
        frame.kind = RWireFrame::Request;
        frame.seq = quint64(i + 1);
        frame.command = QStringLiteral("BagCmd.getWallet");
        frame.message = LocalServerFixture::message(frame.command);
        peer->m_socket.sendBinaryMessage(frame.encode());
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_server.requests(QStringLiteral("BagCmd.getWallet")).size() >= 1200, 10000);
    QCOMPARE(log.lines().filter(QStringLiteral("refused BagCmd.getWallet before sign-in")).size(), 1);
    now += 10000;
    QTRY_VERIFY(
        !log.lines()
             .filter(QStringLiteral("refused BagCmd.getWallet before sign-in \u2026 1,199 more in the last 10 s"))
             .isEmpty());
    m_server.server()->logSummary().setClock(nullptr);
}

// Peers that open connections and send their headers slowly cannot keep an
// ordinary request out: the one that waited longest for its header goes.
void TestLocalServerSafety::slowHttpPeersMakeRoomForRequests()
{
    RLocalHttpServer& http = m_server.server()->http();
    RLocalHttpServer::Limits limits = http.limits();
    limits.maxConnections = 8;
    limits.evictAfterMs = 0;
    http.setLimits(limits);
    std::vector<std::unique_ptr<QTcpSocket>> slow;
    for (int i = 0; i < 8; ++i) {
        slow.emplace_back(new QTcpSocket());
        slow.back()->connectToHost(QHostAddress::LocalHost, http.port());
        QVERIFY(slow.back()->waitForConnected(5000));
        slow.back()->write("GET /dataTable/GiftList.json HTTP/1.1\r\n");
    }
    QTRY_COMPARE(http.connectionCount(), 8);
    for (int i = 0; i < 5; ++i) {
        QTcpSocket fetch;
        fetch.connectToHost(QHostAddress::LocalHost, http.port());
        QVERIFY(fetch.waitForConnected(5000));
        fetch.write("GET /dataTable/GiftList.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        QByteArray got;
        QTRY_VERIFY_WITH_TIMEOUT((got += fetch.readAll(), got.contains("\r\n\r\n")), 5000);
        QVERIFY2(got.startsWith("HTTP/1.1 200"), got.left(60).constData());
    }
    QVERIFY(http.connectionCount() <= 8);
}

PELTRA_TEST_MAIN(TestLocalServerSafety)
#include "tst_localserversafety.moc"
