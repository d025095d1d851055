// The embedded server under a hostile local process: idle connections that
// never sign in, a flood of wrong passwords and a flood of refused requests,
// while the client's own connection drops and comes back. Everything stays on
// loopback and every loop of the attack is bounded in count and in time.
#include "support/EventRounds.h"
#include "support/ScaledWaits.h"
#include "support/TestMain.h"

#include "localserver/RLocalServer.h"
#include "rnetwork/RHttpComm.h"
#include "rnetwork/RLocalClientToken.h"
#include "rnetwork/RNetTimings.h"
#include "rnetwork/RNetWork.h"
#include "rnetwork/RWireFrame.h"
#include "rutility/RLog.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int kIdleConnections = 125;
constexpr int kWrongPasswords = 400;
constexpr int kRefusedRequests = 20000;
// No socket of the attack is opened more often than this, all reopenings counted.
constexpr int kMaxOpenings = 3000;
constexpr int kSenderOpenings = 500;
constexpr int kHeartBeatMs = 200;
constexpr int kReconnectDelayMs = 500;
// Heartbeats answered after the client is back before the attack ends (two
// seconds' worth).
constexpr int kBeatsAfterBack = 10;
// How many times longer than without the attack the client may be offline,
// and its heartbeat may pause, under it.
constexpr int kAttackFactor = 6;
const QString kDemoLogin = QStringLiteral("13800000001");

RProtoMsgPtr paramMessage(const QString& command, const QList<QPair<QString, QString>>& params)
{
    auto message = RProtoMsgPtr::create();
    message->make(QStringLiteral("UserCmd.proto"), command);
    for (const auto& p : params) {
        message->addString(QStringLiteral("paramKey"), p.first);
        message->addString(QStringLiteral("paramValue"), p.second);
    }
    return message;
}

QString digest(const QByteArray& password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password, QCryptographicHash::Md5).toHex().toUpper());
}

QByteArray requestFrame(quint64 seq, const QString& command, const RProtoMsgPtr& message)
{
    RWireFrame frame;
    frame.kind = RWireFrame::Request;
    frame.seq = seq;
    frame.command = command;
    frame.message = message;
    return frame.encode();
}

qint64 folderBytes(const QString& folder)
{
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return bytes;
}

// The hostile process, on a thread of its own: it keeps idle connections
// open that never sign in (reopening each one the server closes), pipelines
// wrong passwords on one connection and refused requests on another.
class Attacker : public QObject
{
public:
    Attacker(const QString& url, int idle, int passwords, int refused)
        : m_url(url)
        , m_idle(idle)
        , m_passwordsToSend(passwords)
        , m_refusedToSend(refused)
    { }

    // Replies that came back to the refused requests (any thread).
    int refusedAnswered() const { return m_refusedAnswered; }
    // Wrong passwords and refused requests sent so far (any thread).
    int passwordsSent() const { return m_passwordsSent; }
    int refusedSent() const { return m_refusedSent; }

    void start()
    {
        // The sending connections first: opened after the idle ones, they
        // would find the server's room for this address taken.
        m_passwords = m_passwordsToSend ? openSocket() : nullptr;
        m_refused = m_refusedToSend ? openRefused() : nullptr;
        for (int i = 0; i < m_idle; ++i) {
            openIdle();
        }
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &Attacker::tick);
        timer->start(20);
    }

    void stop()
    {
        m_stopped = true;
        for (QWebSocket* socket : findChildren<QWebSocket*>()) {
            socket->disconnect(this);
            socket->abort();
        }
        qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
    }

private:
    QWebSocket* openSocket()
    {
        if (m_stopped || m_openings >= kMaxOpenings) {
            return nullptr;
        }
        ++m_openings;
        auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        socket->open(QUrl(m_url));
        return socket;
    }

    QWebSocket* openRefused()
    {
        QWebSocket* socket = openSocket();
        if (socket) {
            connect(
                socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray&) { ++m_refusedAnswered; });
        }
        return socket;
    }

    void openIdle()
    {
        // The last openings are kept for the sending connections, which the
        // server may close as well.
        if (m_openings >= kMaxOpenings - kSenderOpenings) {
            return;
        }
        QWebSocket* socket = openSocket();
        if (!socket) {
            return;
        }
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            socket->deleteLater();
            QTimer::singleShot(50, this, [this] { openIdle(); });
        });
    }

    // Sends on a socket that is open; replaces one that the server closed.
    bool usable(QWebSocket*& socket)
    {
        if (socket && socket->state() == QAbstractSocket::UnconnectedState) {
            const bool refused = socket == m_refused;
            socket->deleteLater();
            socket = refused ? openRefused() : openSocket();
        }
        return socket && socket->state() == QAbstractSocket::ConnectedState;
    }

    void tick()
    {
        if (m_stopped) {
            return;
        }
        // Wrong passwords: 20 every 20 ms until all are sent (the server may slow them).
        for (int i = 0; i < 20 && m_passwordsSent < m_passwordsToSend && usable(m_passwords); ++i) {
            ++m_passwordsSent;
            const auto message = paramMessage(QStringLiteral("UserCmd.login"),
                { { QStringLiteral("phoneNumber"), kDemoLogin },
                    { QStringLiteral("password"), digest(QByteArray::number(m_passwordsSent.load())) } });
            m_passwords->sendBinaryMessage(requestFrame(++m_seq, QStringLiteral("UserCmd.login"), message));
        }
        // Refused requests: 200 every 20 ms, about 10,000 a second.
        for (int i = 0; i < 200 && m_refusedSent < m_refusedToSend && usable(m_refused); ++i) {
            ++m_refusedSent;
            auto message = RProtoMsgPtr::create();
            message->make(QStringLiteral("RoomCmd.proto"), QStringLiteral("RoomCmd.enter"));
            message->setString(QStringLiteral("roomId"), QStringLiteral("LP10001"));
            m_refused->sendBinaryMessage(requestFrame(++m_seq, QStringLiteral("RoomCmd.enter"), message));
        }
    }

    QString m_url;
    int m_idle = 0;
    int m_passwordsToSend = 0;
    int m_refusedToSend = 0;
    std::atomic<int> m_refusedAnswered { 0 };
    QWebSocket* m_passwords = nullptr;
    QWebSocket* m_refused = nullptr;
    std::atomic<int> m_passwordsSent { 0 };
    std::atomic<int> m_refusedSent { 0 };
    int m_openings = 0;
    quint64 m_seq = 0;
    bool m_stopped = false;
};

// A local process that never signs in and sends frames that are not part of
// the protocol, as fast as it can, opening a new connection whenever the server closes one.
class GarbageSender : public QObject
{
public:
    GarbageSender(const QString& url, int frames)
        : m_url(url)
        , m_framesToSend(frames)
    { }

    int answers() const { return m_answers; }
    int openings() const { return m_openings; }
    int sent() const { return m_sent; }

    void start()
    {
        open();
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &GarbageSender::tick);
        timer->start(5);
    }

    void stop()
    {
        m_stopped = true;
        for (QWebSocket* socket : findChildren<QWebSocket*>()) {
            socket->disconnect(this);
            socket->abort();
        }
        qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
    }

private:
    void open()
    {
        if (m_stopped || m_openings >= kMaxOpenings) {
            m_socket = nullptr;
            return;
        }
        ++m_openings;
        m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        connect(m_socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray&) { ++m_answers; });
        m_socket->open(QUrl(m_url));
    }

    void tick()
    {
        if (m_stopped) {
            return;
        }
        if (m_socket && m_socket->state() == QAbstractSocket::UnconnectedState) {
            m_socket->deleteLater();
            open();
        }
        if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState) {
            return;
        }
        // 500 frames every 5 ms: every other one a few bytes that are no
        // frame at all, the others well-formed data the server has to read
        // through before it finds it is no frame either.
        static const QByteArray readThrough = [] {
            QCborArray junk;
            for (int i = 0; i < 1000; ++i) {
                junk.append(i);
            }
            return QCborValue(QCborMap { { QStringLiteral("junk"), junk } }).toCbor();
        }();
        for (int i = 0; i < 500 && m_sent < m_framesToSend; ++i) {
            ++m_sent;
            m_socket->sendBinaryMessage(m_sent % 2 ? readThrough : QByteArray("\xff") + QByteArray::number(m_sent));
        }
    }

    QString m_url;
    int m_framesToSend = 0;
    QWebSocket* m_socket = nullptr;
    std::atomic<int> m_answers { 0 };
    std::atomic<int> m_openings { 0 };
    std::atomic<int> m_sent { 0 };
    bool m_stopped = false;
};

// Another local program on the HTTP side: either slow peers that open
// connections and send a request header a byte at a time, never finishing it
// (reopening each one the server closes), or a load of whole requests on
// many connections at once, one request per connection.
class HttpFlood : public QObject
{
public:
    enum Kind { Slow, Load };

    HttpFlood(Kind kind, quint16 port, int connections, int requests)
        : m_kind(kind)
        , m_port(port)
        , m_connections(connections)
        , m_requests(requests)
    { }

    int answered() const { return m_answered; }
    int failed() const { return m_failed; }
    int connected() const { return m_connected; } // connections opened so far
    bool done() const { return m_kind == Load && m_answered + m_failed >= m_requests; }

    void start()
    {
        for (int i = 0; i < m_connections; ++i) {
            open();
        }
        if (m_kind == Slow) {
            auto* timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, [this] {
                for (QTcpSocket* socket : findChildren<QTcpSocket*>()) {
                    if (socket->state() == QAbstractSocket::ConnectedState) {
                        socket->write("X");
                    }
                }
            });
            timer->start(200);
        }
    }

    void stop()
    {
        m_stopped = true;
        for (QTcpSocket* socket : findChildren<QTcpSocket*>()) {
            socket->disconnect(this);
            socket->abort();
        }
        qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
    }

private:
    void open()
    {
        if (m_stopped || m_openings >= (m_kind == Slow ? kMaxOpenings : m_requests)) {
            return;
        }
        ++m_openings;
        auto* socket = new QTcpSocket(this);
        auto reply = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::connected, this, [this, socket] {
            ++m_connected;
            socket->write(m_kind == Slow ? QByteArray("GET /dataTable/PCSkin.json HTTP/1.1\r\nX-Slow: ")
                                         : QByteArray("GET /dataTable/PCSkin.json HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                      "Connection: close\r\n\r\n"));
        });
        connect(socket, &QTcpSocket::readyRead, this, [socket, reply] { *reply += socket->readAll(); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, reply] {
            *reply += socket->readAll();
            if (m_kind == Load) {
                ++(reply->startsWith("HTTP/1.1 200") ? m_answered : m_failed);
            }
            socket->deleteLater();
            open();
        });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, socket, reply](QAbstractSocket::SocketError error) {
            if (error == QAbstractSocket::RemoteHostClosedError) {
                return; // disconnected follows
            }
            if (m_kind == Load && socket->state() != QAbstractSocket::UnconnectedState) {
                return;
            }
            if (m_kind == Load) {
                ++m_failed;
            }
            socket->disconnect(this);
            socket->deleteLater();
            QTimer::singleShot(0, this, [this] { open(); });
        });
        socket->connectToHost(QHostAddress::LocalHost, m_port);
    }

    Kind m_kind;
    quint16 m_port;
    int m_connections;
    int m_requests;
    int m_openings = 0;
    std::atomic<int> m_answered { 0 };
    std::atomic<int> m_failed { 0 };
    std::atomic<int> m_connected { 0 };
    bool m_stopped = false;
};

// What a garbage flood did: the client's heartbeat latencies and what the
// sender got back.
struct GarbageFigures
{
    int sent = 0;
    int openings = 0;
    int answers = 0;
    QList<qint64> latencies; // sorted
    qint64 median() const { return latencies.isEmpty() ? -1 : latencies.at(latencies.size() / 2); }
    qint64 longest() const { return latencies.isEmpty() ? -1 : latencies.last(); }
};

// The value below which the given percent of the sorted figures lie.
qint64 percentile(const QList<qint64>& sorted, int percent)
{
    return sorted.isEmpty() ? -1 : sorted.at(qMin(int(sorted.size()), (int(sorted.size()) * percent + 99) / 100) - 1);
}

// The client's page loads beside HTTP floods, and the other program's share.
struct HttpFigures
{
    int pageLoads = 0;
    int loaded = 0;
    int failed = 0;
    QStringList errors;
    int otherAnswered = 0;
};

// When the client's heartbeats are answered, on a clock started at its making.
class BeatLog : public QObject
{
public:
    BeatLog()
    {
        m_clock.start();
        connect(RRServerComm::getInstance(), &RRServerComm::sigHeartBeatStatus, this, [this](int status, qlonglong) {
            if (status == 1) {
                m_beats.append(m_clock.elapsed());
            }
        });
    }

    QElapsedTimer clock() const { return m_clock; }
    qint64 now() const { return m_clock.elapsed(); }
    int countAfter(qint64 at) const
    {
        return int(std::count_if(m_beats.cbegin(), m_beats.cend(), [at](qint64 beat) { return beat > at; }));
    }
    // The longest pause from `from` to `to` with no heartbeat answered, both
    // ends counted as answers.
    qint64 largestGap(qint64 from, qint64 to) const
    {
        qint64 largest = 0;
        qint64 previous = from;
        for (qint64 at : m_beats) {
            if (at > from && at < to) {
                largest = qMax(largest, at - previous);
                previous = at;
            }
        }
        return qMax(largest, to - previous);
    }

private:
    QElapsedTimer m_clock;
    QList<qint64> m_beats;
};

// One drop of the client's connection: how long it took to be signed in
// again, and the longest pause between answered heartbeats while it was
// connected.
struct RoundFigures
{
    qint64 offline = -1; // -1: not back
    qint64 largestGap = -1;
    int beatsAfterBack = 0;
};

} // namespace

class TestLocalServerLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void clientKeepsItsServerUnderAttack();
    void refusedFloodKeepsTheLogSmall();
    void garbageFramesDoNotStallTheClient();
    void clientPageLoadsGetThroughLocalFloods();

private:
    RoundFigures dropAndComeBack(
        const std::function<bool(const BeatLog&)>& beforeDrop, const std::function<bool()>& until = {});
    qint64 heartbeatLatency();
    QList<qint64> quietHeartbeats(int count);
    GarbageFigures garbageFlood(int frames);
    HttpFigures httpFlood(bool baseline);
    // Sends a request on the client's connection; its reply, or state 0 after timeoutMs.
    RRServerResponse clientRequest(const QString& command, const RProtoMsgPtr& message, int timeoutMs);

    RLocalServer m_server;
    QString m_logFolder;
    QString m_userId;
    QString m_tickToken;
};

void TestLocalServerLoad::initTestCase()
{
    qRegisterMetaType<RProtoMsgPtr>("RProtoMsgPtr");
    qRegisterMetaType<RRServerResponse>("RRServerResponse");
    m_logFolder = QDir::current().absoluteFilePath(QStringLiteral("log/load"));
    rlog::setFolder(m_logFolder);
    initRLog(true, false);
    RNetTimings::heartBeatIntervalMs = kHeartBeatMs;
    RNetTimings::reconnectDelayMs = kReconnectDelayMs;
    QVERIFY(m_server.start());
    RRServerComm::getInstance();
    RWsComm::getInstance()->setServerUrl(m_server.wsUrl());
}

void TestLocalServerLoad::cleanupTestCase()
{
    RRServerComm::getInstance()->stopHeartBeat();
    RWsComm::getInstance()->destroy();
    m_server.stop();
    uninitRLog();
    RNetTimings::reset();
}

RRServerResponse TestLocalServerLoad::clientRequest(const QString& command, const RProtoMsgPtr& message, int timeoutMs)
{
    RRServerResponse reply;
    bool done = false;
    RRServerComm::getInstance()->requestRRServer(command, *message, true, true).then([&](const RRServerResponse& r) {
        reply = r;
        done = true;
    });
    QTest::qWaitFor([&] { return done; }, timeoutMs);
    return reply;
}

// Cuts the client's connection as a network failure would, once `beforeDrop`
// says so; the client reconnects by itself and signs in again with its tick
// token, as the client does. Timed on the heartbeats answered from the call
// until ten heartbeats after the client is back and `until` holds.
RoundFigures TestLocalServerLoad::dropAndComeBack(
    const std::function<bool(const BeatLog&)>& beforeDrop, const std::function<bool()>& until)
{
    RoundFigures figures;
    BeatLog log;
    const qint64 start = log.now();
    if (!beforeDrop(log)) {
        return figures;
    }
    const qint64 dropped = log.now();
    // Shared with the sign-in's continuation, which may run after this returns.
    struct Return
    {
        qint64 back = -1;
        QString token;
    };
    auto state = std::make_shared<Return>();
    state->token = m_tickToken;
    const QString userId = m_userId;
    const QElapsedTimer clock = log.clock();
    const auto reconnected = connect(RWsComm::getInstance(), &RWsComm::sigConnected, this, [state, userId, clock] {
        const auto logon = paramMessage(QStringLiteral("UserCmd.logon"),
            { { QStringLiteral("userId"), userId }, { QStringLiteral("tickToken"), state->token } });
        RRServerComm::getInstance()
            ->requestRRServer(QStringLiteral("UserCmd.logon"), *logon, true, true)
            .then([state, clock](const RRServerResponse& r) {
                if (r.state == RRServerResponse::kStateSuccess && state->back < 0) {
                    state->back = clock.elapsed();
                    r.message->getString(QStringLiteral("tickToken"), state->token, QString());
                }
            });
    });
    QWebSocket* own = RWsComm::getInstance()->findChild<QWebSocket*>();
    if (!own) {
        disconnect(reconnected);
        return figures;
    }
    own->abort();
    // The heartbeat goes on after the client is back.
    (void)peltra::test::dayWait(
        [&] { return state->back >= 0 && log.countAfter(state->back) >= kBeatsAfterBack && (!until || until()); },
        30000);
    const qint64 end = log.now();
    disconnect(reconnected);
    if (state->back < 0) {
        return figures;
    }
    m_tickToken = state->token;
    figures.offline = state->back - dropped;
    figures.beatsAfterBack = log.countAfter(state->back);
    // Pauses while the client was connected; the time offline is counted on its own.
    figures.largestGap = qMax(log.largestGap(start, dropped), log.largestGap(state->back, end));
    return figures;
}

// The client drops its connection and comes back while a local process holds
// idle connections, guesses passwords and floods refused requests. Judged
// against the same drop and return with nothing else on the server, played
// in the same run just before, so a machine busy with other work slows both
// alike: the client is back and its heartbeat goes on with no pause many
// times longer than without the attack, and the log stays small.
void TestLocalServerLoad::clientKeepsItsServerUnderAttack()
{
    // The client signs in as the demo anchor and keeps its heartbeat.
    const RRServerResponse login = clientRequest(QStringLiteral("UserCmd.login"),
        paramMessage(QStringLiteral("UserCmd.login"),
            { { QStringLiteral("phoneNumber"), kDemoLogin }, { QStringLiteral("password"), digest("123456") } }),
        10000);
    QCOMPARE(login.state, int(RRServerResponse::kStateSuccess));
    login.message->getString(QStringLiteral("userId"), m_userId, QString());
    login.message->getString(QStringLiteral("tickToken"), m_tickToken, QString());
    RRServerComm::getInstance()->startHeartBeat();

    // Without the attack, twice: the slower of each figure is the baseline.
    RoundFigures quiet;
    quiet.offline = 0;
    quiet.largestGap = 0;
    for (int round = 0; round < 2; ++round) {
        const RoundFigures figures = dropAndComeBack(
            [](const BeatLog& log) { return peltra::test::dayWait([&] { return log.countAfter(0) >= 5; }); });
        QVERIFY2(figures.offline >= 0, "the client's connection did not come back with nothing else on the server");
        quiet.offline = qMax(quiet.offline, figures.offline);
        quiet.largestGap = qMax(quiet.largestGap, figures.largestGap);
    }

    rlog::flush();
    const qint64 logBefore = folderBytes(m_logFolder);
    QThread attackThread;
    attackThread.start();
    auto* attacker = new Attacker(m_server.wsUrl(), kIdleConnections, kWrongPasswords, kRefusedRequests);
    attacker->moveToThread(&attackThread);
    const auto underWay = [&] {
        return QStringLiteral("%1 connections held, %2 wrong passwords and %3 refused requests sent")
            .arg(m_server.clientCount())
            .arg(attacker->passwordsSent())
            .arg(attacker->refusedSent());
    };
    bool attacked = false;
    const RoundFigures figures = dropAndComeBack(
        [&](const BeatLog& log) {
            QMetaObject::invokeMethod(attacker, [attacker] { attacker->start(); });
            // The connection drops once the attack holds every connection the
            // server grants one peer beside the client's own.
            attacked = peltra::test::dayWait(
                [&] { return m_server.clientCount() > m_server.limits().maxConnectionsPerPeer; }, 15000);
            std::fprintf(
                stderr, "attack under way at %lld ms: %s\n", static_cast<long long>(log.now()), qPrintable(underWay()));
            return attacked;
        },
        // The client is back while every wrong password and refused request goes in.
        [attacker] {
            return attacker->passwordsSent() >= kWrongPasswords && attacker->refusedSent() >= kRefusedRequests;
        });
    const QString sent = underWay();
    const bool allSent = attacker->passwordsSent() >= kWrongPasswords && attacker->refusedSent() >= kRefusedRequests;
    QMetaObject::invokeMethod(
        attacker, [attacker] { attacker->stop(); }, Qt::BlockingQueuedConnection);
    attackThread.quit();
    attackThread.wait();
    delete attacker;
    rlog::flush();
    const qint64 logGrowth = folderBytes(m_logFolder) - logBefore;

    const QString figuresText
        = QStringLiteral("under the attack: offline %1 ms, largest heartbeat gap %2 ms; without it: offline %3 ms, "
                         "largest heartbeat gap %4 ms (a heartbeat every %5 ms); the log grew %6 bytes; %7")
              .arg(figures.offline)
              .arg(figures.largestGap)
              .arg(quiet.offline)
              .arg(quiet.largestGap)
              .arg(kHeartBeatMs)
              .arg(logGrowth)
              .arg(sent);
    std::fprintf(stderr, "load figures: %s (ratios %.2f and %.2f)\n", qPrintable(figuresText),
        double(figures.offline) / qMax<qint64>(1, quiet.offline),
        double(figures.largestGap) / qMax<qint64>(1, quiet.largestGap));
    QVERIFY2(attacked, qPrintable(sent));
    QVERIFY2(allSent, qPrintable(QStringLiteral("the attack was not played in full: %1").arg(sent)));
    QVERIFY2(figures.offline >= 0, "the client's connection did not come back");
    QVERIFY2(figures.beatsAfterBack >= kBeatsAfterBack, "the heartbeat did not go on after the client was back");
    // Now and then a reconnection takes a second or so longer, with the
    // attack or without it: the baseline is never less than the client's own
    // reconnect pause.
    QVERIFY2(
        figures.offline <= kAttackFactor * qMax<qint64>(quiet.offline, kReconnectDelayMs), qPrintable(figuresText));
    QVERIFY2(figures.largestGap <= kAttackFactor * quiet.largestGap, qPrintable(figuresText));
    QVERIFY2(logGrowth < 256 * 1024, qPrintable(QStringLiteral("the log grew by %1 bytes").arg(logGrowth)));
}

// The flood of refused requests alone, answered in full: what it adds to the log.
void TestLocalServerLoad::refusedFloodKeepsTheLogSmall()
{
    rlog::flush();
    const qint64 logBefore = folderBytes(m_logFolder);
    QThread attackThread;
    attackThread.start();
    auto* attacker = new Attacker(m_server.wsUrl(), 0, 0, kRefusedRequests);
    attacker->moveToThread(&attackThread);
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(attacker, [attacker] { attacker->start(); });
    const bool answered
        = QTest::qWaitFor([attacker] { return attacker->refusedAnswered() >= kRefusedRequests; }, 30000);
    const qint64 took = clock.elapsed();
    QMetaObject::invokeMethod(
        attacker, [attacker] { attacker->stop(); }, Qt::BlockingQueuedConnection);
    attackThread.quit();
    attackThread.wait();
    const int count = attacker->refusedAnswered();
    delete attacker;
    rlog::flush();
    const qint64 logGrowth = folderBytes(m_logFolder) - logBefore;
    std::fprintf(stderr, "flood figures: %d refused requests answered in %lld ms, log grew %lld bytes\n", count,
        static_cast<long long>(took), static_cast<long long>(logGrowth));
    QVERIFY(answered);
    QVERIFY2(logGrowth < 64 * 1024, qPrintable(QStringLiteral("the log grew by %1 bytes").arg(logGrowth)));
}

// Sends one heartbeat on the client's connection and times it from its
// sending to its answer (-1 when none came).
qint64 TestLocalServerLoad::heartbeatLatency()
{
    RRServerComm* comm = RRServerComm::getInstance();
    QElapsedTimer clock;
    qint64 latency = -1;
    bool answered = false;
    // (Timed where the answer is handled; the spy's own loop waits without
    // sleeping between looks.)
    const auto beat = connect(comm, &RRServerComm::sigHeartBeatStatus, this, [&](int status, qlonglong) {
        if (!answered) {
            answered = true;
            latency = status == 1 ? clock.elapsed() : -1;
        }
    });
    QSignalSpy answer(comm, &RRServerComm::sigHeartBeatStatus);
    clock.start();
    comm->startHeartBeat();
    if (!answered) {
        (void)answer.wait(10000);
    }
    comm->stopHeartBeat();
    disconnect(beat);
    return latency;
}

// Heartbeats one at a time with nothing else on the server: what they take
// on this machine, now.
QList<qint64> TestLocalServerLoad::quietHeartbeats(int count)
{
    QList<qint64> latencies;
    for (int i = 0; i < count; ++i) {
        const qint64 latency = heartbeatLatency();
        if (latency >= 0) {
            latencies.append(latency);
        }
        QCoreApplication::processEvents(); // what the answer left runs before the next one
    }
    std::sort(latencies.begin(), latencies.end());
    return latencies;
}

// Floods the server with garbage frames while timing the client's heartbeats.
GarbageFigures TestLocalServerLoad::garbageFlood(int frames)
{
    // The client's connection from the first test, signed in; heartbeats are
    // sent one at a time here, each timed from its sending to its answer.
    GarbageFigures figures;
    RRServerComm* comm = RRServerComm::getInstance();
    comm->stopHeartBeat();
    (void)heartbeatLatency();

    QThread attackThread;
    attackThread.start();
    auto* sender = new GarbageSender(m_server.wsUrl(), frames);
    sender->moveToThread(&attackThread);
    QMetaObject::invokeMethod(sender, [sender] { sender->start(); });
    const auto probe = [&] {
        const qint64 latency = heartbeatLatency();
        if (latency >= 0) {
            figures.latencies.append(latency);
        }
    };
    const QDeadlineTimer deadline(30000);
    while ((sender->sent() < frames || figures.latencies.size() < 20) && !deadline.hasExpired()) {
        probe();
        // The next probe once the flood has gone on by a fortieth of its
        // frames (at once when all are sent), so the probes spread over it.
        const int next = qMin(frames, sender->sent() + frames / 40);
        (void)QTest::qWaitFor([&] { return sender->sent() >= next; }, qMax(0, int(deadline.remainingTime())));
    }
    // What is still on its way.
    for (int i = 0; i < 20; ++i) {
        probe();
    }
    figures.sent = sender->sent();
    QMetaObject::invokeMethod(
        sender, [sender] { sender->stop(); }, Qt::BlockingQueuedConnection);
    attackThread.quit();
    attackThread.wait();
    figures.answers = sender->answers();
    figures.openings = sender->openings();
    delete sender;
    comm->startHeartBeat();
    std::sort(figures.latencies.begin(), figures.latencies.end());
    std::fprintf(stderr,
        "garbage figures: %d frames sent on %d connections, %d answered; heartbeat latency median %lld ms, "
        "90th percentile %lld ms, max %lld ms (%d probes)\n",
        figures.sent, figures.openings, figures.answers, static_cast<long long>(figures.median()),
        static_cast<long long>(percentile(figures.latencies, 90)), static_cast<long long>(figures.longest()),
        int(figures.latencies.size()));
    return figures;
}

// A peer that sends frames that do not decode gets a few answers and is
// closed; meanwhile the client's own heartbeat is answered as quickly as
// with nothing else on the server. The heartbeats without the flood are
// timed in the same run, before and after it, so a machine that is busy
// with other work slows both alike. (A heartbeat queued behind the flood's
// frames waits for each of them: without the frame limits many wait tens of
// milliseconds, one 435 ms, where the quiet ones take at most 2.)
// PELTRA_LOAD_BASELINE=1 first plays the same flood without those limits.
void TestLocalServerLoad::garbageFramesDoNotStallTheClient()
{
    constexpr int kGarbageFrames = 20000;
    constexpr int kLongestFactor = 8;
    const RLocalServer::Limits limits = m_server.limits();
    if (qEnvironmentVariableIntValue("PELTRA_LOAD_BASELINE")) {
        RLocalServer::Limits unbounded = limits;
        unbounded.maxBadFrames = std::numeric_limits<int>::max();
        unbounded.framesPerTurn = std::numeric_limits<int>::max();
        m_server.setLimits(unbounded);
        std::fprintf(stderr, "baseline without the frame limits:\n");
        garbageFlood(kGarbageFrames);
        m_server.setLimits(limits);
    }
    QList<qint64> quiet = quietHeartbeats(40);
    const GarbageFigures figures = garbageFlood(kGarbageFrames);
    quiet += quietHeartbeats(40);
    std::sort(quiet.begin(), quiet.end());
    QCOMPARE(figures.sent, kGarbageFrames);
    QVERIFY(figures.latencies.size() >= 20);
    QVERIFY(quiet.size() >= 30);
    // Most heartbeats under the flood take no longer than the slowest few
    // without it, give or take a little of the flood's own work.
    const qint64 quietSlow = percentile(quiet, 90);
    const qint64 floodSlow = percentile(figures.latencies, 90);
    const QString figuresText = QStringLiteral("heartbeats under the flood: median %1 ms, 90th percentile %2 ms, max "
                                               "%6 ms; without it: median %3 ms, 90th percentile %4 ms, max %5 ms")
                                    .arg(figures.median())
                                    .arg(floodSlow)
                                    .arg(quiet.at(quiet.size() / 2))
                                    .arg(quietSlow)
                                    .arg(quiet.last())
                                    .arg(figures.longest());
    std::fprintf(stderr, "%s\n", qPrintable(figuresText));
    QVERIFY2(floodSlow <= 3 * quietSlow + 10, qPrintable(figuresText));
    // Nor does the longest one stand out from the longest without it: one
    // held behind the flood's frames takes a few hundred milliseconds. A
    // heartbeat on a quiet machine takes next to nothing, and a pause of the
    // machine's own lasts as long with the flood as without, so the longest
    // quiet one counts many times, and never less than 300 ms (a loaded
    // machine stretches one heartbeat in a few runs past 100 ms, flood or not).
    QVERIFY2(figures.longest() <= qMax<qint64>(kLongestFactor * quiet.last(), 300), qPrintable(figuresText));
    // Each connection is answered a few times, then closed.
    QVERIFY2(figures.openings > 1, "the garbage sender was never closed");
    QVERIFY2(figures.answers <= figures.openings * limits.maxBadFrames,
        qPrintable(QStringLiteral("%1 answers on %2 connections").arg(figures.answers).arg(figures.openings)));
}

// Slow peers and a load of 20,000 requests from another local program on the
// HTTP side, with the client's own page loads beside them.
HttpFigures TestLocalServerLoad::httpFlood(bool baseline)
{
    constexpr int kSlowPeers = 100;
    constexpr int kLoadConnections = 50;
    constexpr int kLoadRequests = 20000;
    constexpr int kPageLoads = 40;
    RLocalHttpServer::Limits limits = m_server.http().limits();
    // Slow peers are not closed for their slowness while the test runs.
    limits.headerTimeoutMs = 60000;
    const QUrl origin(m_server.httpUrl());
    if (baseline) {
        // As before the client's token: no reserved room, and the client's
        // requests look like any other program's.
        limits.reservedConnections = 0;
        rlocalclient::removeOwnOrigin(origin);
    }
    m_server.http().setLimits(limits);

    QThread slowThread;
    QThread loadThread;
    slowThread.start();
    loadThread.start();
    auto* slow = new HttpFlood(HttpFlood::Slow, m_server.http().port(), kSlowPeers, 0);
    auto* load = new HttpFlood(HttpFlood::Load, m_server.http().port(), kLoadConnections, kLoadRequests);
    slow->moveToThread(&slowThread);
    load->moveToThread(&loadThread);
    QMetaObject::invokeMethod(slow, [slow] { slow->start(); });
    // The load meets slow peers that have held their room as long as the
    // server lets one before another connection may push it out: they are
    // all in, and then that much time has to pass.
    if (!QTest::qWaitFor([slow] { return slow->connected() >= kSlowPeers; }, 10000)) {
        std::fprintf(stderr, "only %d slow peers got in\n", slow->connected());
    }
    (void)peltra::test::passTimers(limits.evictAfterMs);
    QMetaObject::invokeMethod(load, [load] { load->start(); });

    // The client's page loads, four at a time, through its own network
    // manager, each on a connection of its own as a first page load is.
    QNetworkAccessManager* manager = RHttpComm::getInstance()->getNetworkManager();
    const QUrl page(m_server.httpUrl() + QStringLiteral("/dataTable/PCSkin.json"));
    int started = 0;
    int loaded = 0;
    int failed = 0;
    QStringList errors;
    const QDeadlineTimer deadline(60000);
    while ((started < kPageLoads || loaded + failed < started) && !deadline.hasExpired()) {
        while (started < kPageLoads && started - loaded - failed < 4) {
            ++started;
            QNetworkRequest request(page);
            request.setRawHeader("Connection", "close");
            QNetworkReply* reply = manager->get(request);
            connect(reply, &QNetworkReply::finished, this, [&, reply] {
                reply->deleteLater();
                if (reply->error() == QNetworkReply::NoError && !reply->readAll().isEmpty()) {
                    ++loaded;
                } else {
                    ++failed;
                    errors << reply->errorString();
                }
            });
        }
        const int finished = loaded + failed;
        (void)QTest::qWaitFor([&] { return loaded + failed > finished; }, int(deadline.remainingTime()));
    }
    QTest::qWaitFor([load] { return load->done(); }, 60000);
    const int loadAnswered = load->answered();
    const int loadFailed = load->failed();
    for (HttpFlood* flood : { slow, load }) {
        QMetaObject::invokeMethod(
            flood, [flood] { flood->stop(); }, Qt::BlockingQueuedConnection);
    }
    slowThread.quit();
    loadThread.quit();
    slowThread.wait();
    loadThread.wait();
    delete slow;
    delete load;
    m_server.http().setLimits(RLocalHttpServer::Limits());
    rlocalclient::addOwnOrigin(origin);

    std::fprintf(stderr,
        "http figures: client page loads %d of %d loaded, %d failed; other program %d of %d answered, %d failed\n",
        loaded, kPageLoads, failed, loadAnswered, kLoadRequests, loadFailed);
    HttpFigures figures;
    figures.pageLoads = kPageLoads;
    figures.loaded = loaded;
    figures.failed = failed;
    figures.errors = errors;
    figures.otherAnswered = loadAnswered;
    return figures;
}

// Slow peers and a load of 20,000 requests from another local program; the
// client's own page loads beside them all get through, and the other program
// is served in what is left. PELTRA_LOAD_BASELINE=1 first plays the same
// floods without the client's token and its reserved room.
void TestLocalServerLoad::clientPageLoadsGetThroughLocalFloods()
{
    if (qEnvironmentVariableIntValue("PELTRA_LOAD_BASELINE")) {
        std::fprintf(stderr, "baseline without the client's token:\n");
        httpFlood(true);
    }
    const HttpFigures figures = httpFlood(false);
    QVERIFY2(figures.failed == 0, qPrintable(figures.errors.mid(0, 3).join(QStringLiteral("; "))));
    QCOMPARE(figures.loaded, figures.pageLoads);
    QVERIFY(figures.otherAnswered > 0);
}

PELTRA_TEST_MAIN(TestLocalServerLoad)
#include "tst_localserverload.moc"
