// The embedded server under a hostile local process: idle connections that
// never sign in, a flood of wrong passwords and a flood of refused requests,
// while the client's own connection drops and comes back. Everything stays on
// loopback and every loop of the attack is bounded in count and in time.
#include "support/TestMain.h"

#include "localserver/RLocalServer.h"
#include "rnetwork/RNetTimings.h"
#include "rnetwork/RNetWork.h"
#include "rnetwork/RWireFrame.h"
#include "rutility/RLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kIdleConnections = 125;
constexpr int kWrongPasswords = 400;
constexpr int kRefusedRequests = 20000;
// No socket of the attack is opened more often than this, all reopenings counted.
constexpr int kMaxOpenings = 3000;
constexpr int kHeartBeatMs = 200;
constexpr int kReconnectDelayMs = 500;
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

    void start()
    {
        for (int i = 0; i < m_idle; ++i) {
            openIdle();
        }
        m_passwords = m_passwordsToSend ? openSocket() : nullptr;
        m_refused = m_refusedToSend ? openRefused() : nullptr;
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
                    { QStringLiteral("password"), digest(QByteArray::number(m_passwordsSent)) } });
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
    int m_passwordsSent = 0;
    int m_refusedSent = 0;
    int m_openings = 0;
    quint64 m_seq = 0;
    bool m_stopped = false;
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

private:
    // Sends a request on the client's connection; its reply, or state 0 after timeoutMs.
    RRServerResponse clientRequest(const QString& command, const RProtoMsgPtr& message, int timeoutMs);

    RLocalServer m_server;
    QString m_logFolder;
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

void TestLocalServerLoad::clientKeepsItsServerUnderAttack()
{
    // The client signs in as the demo anchor and keeps its heartbeat.
    const RRServerResponse login = clientRequest(QStringLiteral("UserCmd.login"),
        paramMessage(QStringLiteral("UserCmd.login"),
            { { QStringLiteral("phoneNumber"), kDemoLogin }, { QStringLiteral("password"), digest("123456") } }),
        10000);
    QCOMPARE(login.state, int(RRServerResponse::kStateSuccess));
    QString userId;
    QString tickToken;
    login.message->getString(QStringLiteral("userId"), userId, QString());
    login.message->getString(QStringLiteral("tickToken"), tickToken, QString());

    QElapsedTimer clock;
    clock.start();
    QList<qint64> beats;
    const auto beat
        = connect(RRServerComm::getInstance(), &RRServerComm::sigHeartBeatStatus, this, [&](int status, qlonglong) {
              if (status == 1) {
                  beats.append(clock.elapsed());
              }
          });
    RRServerComm::getInstance()->startHeartBeat();
    QTRY_VERIFY_WITH_TIMEOUT(beats.size() >= 3, 5000);

    rlog::flush();
    const qint64 logBefore = folderBytes(m_logFolder);

    QThread attackThread;
    attackThread.start();
    auto* attacker = new Attacker(m_server.wsUrl(), kIdleConnections, kWrongPasswords, kRefusedRequests);
    attacker->moveToThread(&attackThread);
    const qint64 attackStart = clock.elapsed();
    QMetaObject::invokeMethod(attacker, [attacker] { attacker->start(); });
    QTest::qWait(1500);

    // The client's connection drops as a network failure would; it reconnects by
    // itself and signs in again with its tick token, as the client does.
    const qint64 dropped = clock.elapsed();
    qint64 back = -1;
    QString nextToken = tickToken;
    const auto reconnected = connect(RWsComm::getInstance(), &RWsComm::sigConnected, this, [&] {
        const auto logon = paramMessage(QStringLiteral("UserCmd.logon"),
            { { QStringLiteral("userId"), userId }, { QStringLiteral("tickToken"), nextToken } });
        RRServerComm::getInstance()
            ->requestRRServer(QStringLiteral("UserCmd.logon"), *logon, true, true)
            .then([&](const RRServerResponse& r) {
                if (r.state == RRServerResponse::kStateSuccess && back < 0) {
                    back = clock.elapsed();
                    r.message->getString(QStringLiteral("tickToken"), nextToken, QString());
                }
            });
    });
    QWebSocket* own = RWsComm::getInstance()->findChild<QWebSocket*>();
    QVERIFY(own);
    own->abort();
    QTest::qWaitFor([&] { return back >= 0; }, 15000);
    // The heartbeat goes on after the client is back.
    QTest::qWait(2000);
    const qint64 attackEnd = clock.elapsed();

    QMetaObject::invokeMethod(
        attacker, [attacker] { attacker->stop(); }, Qt::BlockingQueuedConnection);
    attackThread.quit();
    attackThread.wait();
    delete attacker;
    disconnect(reconnected);
    disconnect(beat);
    rlog::flush();
    const qint64 logGrowth = folderBytes(m_logFolder) - logBefore;

    // The longest pause between answered heartbeats while the client was
    // connected (the time offline is counted on its own).
    const qint64 offlineUntil = back >= 0 ? back : attackEnd;
    qint64 largestGap = 0;
    qint64 previous = attackStart;
    for (qint64 at : qAsConst(beats)) {
        if (at <= attackStart) {
            continue;
        }
        if (previous < dropped || previous >= offlineUntil) {
            largestGap = qMax(largestGap, at - previous);
        }
        previous = at;
    }
    if (previous < attackEnd && (previous < dropped || previous >= offlineUntil)) {
        largestGap = qMax(largestGap, attackEnd - previous);
    }
    const qint64 offline = back >= 0 ? back - dropped : -1;
    std::fprintf(stderr,
        "load figures: offline %lld ms%s, largest heartbeat gap %lld ms (every %d ms), log grew %lld bytes\n",
        static_cast<long long>(back >= 0 ? offline : attackEnd - dropped), back >= 0 ? "" : " (not back)",
        static_cast<long long>(largestGap), kHeartBeatMs, static_cast<long long>(logGrowth));

    QVERIFY2(back >= 0, "the client's connection did not come back");
    QVERIFY2(offline < 4000, qPrintable(QStringLiteral("offline for %1 ms").arg(offline)));
    QVERIFY2(largestGap < 1500, qPrintable(QStringLiteral("a heartbeat gap of %1 ms").arg(largestGap)));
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

PELTRA_TEST_MAIN(TestLocalServerLoad)
#include "tst_localserverload.moc"
