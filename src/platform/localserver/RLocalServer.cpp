/*
 * Runs an in-process WebSocket and HTTP server on the loopback address that answers the client
 * from a world of files and plays scripted scenarios to it. A request goes from sltBinaryMessage
 * through handleFrame, answer and respond to its registered handler, and the reply returns through
 * sendReply and sendFrame, which count what each connection has yet to take. A server without a
 * parent lives on a worker thread that owns the connections, timers and scenario state; other
 * threads reach these through onServerThread. m_lock guards what is read from any thread, such as
 * handlers, limits and the port. start must come first; stop undoes it.
 */
#include "localserver/RLocalServer.h"
#include "localserver/RLocalAccountState.h"
#include "localserver/RLocalPeople.h"
#include "localserver/RLocalReply.h"
#include "localserver/RLocalRoomLedger.h"
#include "localserver/RLocalTableVersions.h"
#include "localserver/RLocalWireNames.h"

#include "imvex/RImWire.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RJsonFile.h"
#include "rnetwork/RLocalClientToken.h"
#include "rnetwork/RWireFrame.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QSet>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <QVector>
#include <QWebSocket>
#include <QWebSocketCorsAuthenticator>
#include <QWebSocketServer>

#include <algorithm>
#include <atomic>
#include <functional>

// The built-in world is a resource of the static platform library (its files,
// and the pictures drawn by the artwork generator); it has to be registered by
// name before use.
static void initWorldResource()
{
    // Q_INIT_RESOURCE declares an external function and so cannot be used inside a namespace. That
    // is why this helper stands outside the anonymous one below.
    Q_INIT_RESOURCE(peltra_world);
    Q_INIT_RESOURCE(world_artwork);
}

namespace {

const QString kBuiltInWorld = QStringLiteral(":/world");
// The two marks a configuration value may hold in place of an address. The ports are known only
// once the server listens, so fillConfig puts the real addresses in afterwards.
const QString kLocalWs = QStringLiteral("${LOCAL_WS}");
const QString kLocalHttp = QStringLiteral("${LOCAL_HTTP}");

// Configuration values as they were before their marks were filled, by key. fillConfig overwrites
// the values in the configuration, so without this copy a later start on other ports would find no
// marks left to fill.
QHash<QString, QString>& configTemplates()
{
    static QHash<QString, QString> templates;
    return templates;
}

// The handler registered for one of the step's keys, or none.
RLocalServer::ScenarioStep scenarioStepFor(
    const QHash<QString, RLocalServer::ScenarioStep>& handlers, const QJsonObject& step)
{
    // A QHash has no fixed order, so a step should carry the key of one registered handler only;
    // with two, either could be taken.
    for (auto it = handlers.constBegin(); it != handlers.constEnd(); ++it) {
        if (step.contains(it.key())) {
            return it.value();
        }
    }
    // An empty function tests as false, which is how the callers learn that nobody handles this
    // step.
    return RLocalServer::ScenarioStep();
}

// A scenario message with "${LOCAL_HTTP}" in its texts replaced by this
// server's address, so a step can name a picture the server serves,
// "${LIVE}" by the number of the live it plays in, so a task of the live has
// an id no earlier live used, "${SEASON}" by the season of today's date
// ("冬日" in December), so a seasonal activity runs in its season,
// "${SEASON_ART}" by the name of that season's pictures ("winter"), and the
// clock's marks by the server's clock, so what a message says happened (or
// will happen) a while from now does so in this live: "${DATE}" by today's
// date ("yyyy.MM.dd"), "${TIME-N}" by the time of day ("HH:mm:ss") N seconds
// before the message goes out, and the text "${EPOCH_MS+N}" (or -N), quotes
// and all, by the number of milliseconds since the epoch N seconds after (or
// before) it.
QJsonObject withLocalAddresses(const QJsonValue& message, const QString& httpUrl, int live)
{
    // The marks are replaced in the serialized text, so they are found however deep in the message
    // they stand. The result is parsed again at the end and the step itself stays as written.
    const QByteArray json = QJsonDocument(message.toObject()).toJson(QJsonDocument::Compact);
    // Most of the work is skipped for a message that holds no mark at all.
    if (!json.contains("${")) {
        return message.toObject();
    }
    // Neither the address, a number, a season's name, a date nor a time holds
    // a character JSON would escape.
    QByteArray filled = json;
    filled.replace("${LOCAL_HTTP}", httpUrl.toUtf8());
    filled.replace("${LIVE}", QByteArray::number(live));
    // The clock is read once for the whole message, so its date, times and season agree even when
    // midnight passes during the call.
    const QDateTime now = QDateTime::currentDateTime();
    // The closing brace is part of the mark, so this does not touch "${SEASON_ART}" and the order
    // of the two replacements does not matter.
    filled.replace("${SEASON}", RLocalServer::seasonOf(now.date()).toUtf8());
    filled.replace("${SEASON_ART}", RLocalServer::seasonPicturesOf(now.date()).toUtf8());
    filled.replace("${DATE}", now.date().toString(QStringLiteral("yyyy.MM.dd")).toLatin1());
    // Each mark of a number of seconds from now; one whose number is not one
    // is left as it stands.
    const auto fillMarks = [&filled](const QByteArray& head, const QByteArray& tail,
                               const std::function<QByteArray(qint64)>& valueIn) {
        // Each pass must move on, or the loop would find the same mark for ever: past the head
        // when the number cannot be read, past the inserted value when it can.
        for (int at = filled.indexOf(head); at >= 0; at = filled.indexOf(head, at)) {
            const int end = filled.indexOf(tail, at + head.size());
            // A mark whose end is missing gets the text "?", which is no number, so it is left
            // alone like other unreadable ones.
            const QByteArray text = end < 0 ? QByteArray("?") : filled.mid(at + head.size(), end - at - head.size());
            // An empty text counts as zero seconds, so "${EPOCH_MS}" without an offset means now.
            bool number = text.isEmpty();
            const qint64 seconds = number ? 0 : text.toLongLong(&number);
            if (!number) {
                at += head.size();
                continue;
            }
            const QByteArray value = valueIn(seconds);
            filled.replace(at, end + tail.size() - at, value);
            at += value.size();
        }
    };
    // The minus sign belongs to the head, so the number read is a count of seconds back: at
    // 12:00:00 the mark "${TIME-90}" becomes 11:58:30.
    fillMarks("${TIME-", "}", [&now](qint64 seconds) {
        return now.addSecs(-seconds).time().toString(QStringLiteral("HH:mm:ss")).toLatin1();
    });
    // Head and tail include the quotes, so the JSON text turns into a JSON number.
    // "${EPOCH_MS+60}" as a whole value reads as +60 and becomes now plus 60000; the same mark
    // inside a longer text has no quote before it and stays.
    fillMarks("\"${EPOCH_MS", "}\"",
        [&now](qint64 seconds) { return QByteArray::number(now.toMSecsSinceEpoch() + seconds * 1000); });
    return QJsonDocument::fromJson(filled).object();
}

// What an anonymous connection may send: the sign-ins, each with its own proof.
const QSet<QString>& kOpenCommands()
{
    static const QSet<QString> commands { QStringLiteral("UserCmd.login"), QStringLiteral("UserCmd.logon"),
        RImWire::kLogin };
    return commands;
}

// The one command whose handler runs on the sign-in pool and under the guard against repeated
// wrong passwords; answer sends it to answerSignIn, while other commands are answered in place.
const QString kSignInCommand = QStringLiteral("UserCmd.login");

// Milliseconds of a clock that only goes forward.
qint64 steadyMs()
{
    // The timer is started by the initialisation of the second static, which happens once even
    // when several threads call first. The sign-in and idle deadlines use this clock, so changing
    // the system time neither cuts a connection nor keeps one.
    static QElapsedTimer timer;
    static const bool started = (timer.start(), true);
    Q_UNUSED(started)
    return timer.elapsed();
}

// A peer address as one text for IPv4 and IPv4-mapped IPv6 alike.
QString addressText(const QHostAddress& address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}

// A text from outside, cut for a log line.
QString forLog(const QString& text)
{
    // At most 80 characters are kept, and control characters such as line breaks become question
    // marks, so a text that came in cannot spread over several log lines.
    QString cut = text.left(80);
    for (QChar& c : cut) {
        if (c.category() == QChar::Other_Control) {
            c = QLatin1Char('?');
        }
    }
    return cut;
}

// The account a sign-in names: its "phoneNumber" parameter (a phone number or a user id).
QString signInAccount(const RProtoBufMessage& message)
{
    // Keys and values come as two parallel lists. The shorter one ends the search, so a key
    // without its value is never read, and the first match wins.
    const QStringList keys = message.getRepeatedString(QStringLiteral("paramKey"));
    const QStringList values = message.getRepeatedString(QStringLiteral("paramValue"));
    for (int i = 0; i < keys.size() && i < values.size(); ++i) {
        if (keys.at(i) == QLatin1String("phoneNumber")) {
            return values.at(i);
        }
    }
    return QString();
}

// How often connections are checked for stalls and deadlines.
int checkPeriodMs(const RLocalServer::Limits& limits)
{
    // A quarter of the shortest deadline, kept between 10 ms and 1 s, so a short deadline is not
    // overrun by much. A shortest limit of 200 ms gives a check every 50 ms, one of 20 ms gives 10
    // instead of 5, and one of 30 s gives 1000.
    const int shortest = qMin(limits.stallTimeoutMs, qMin(limits.signInTimeoutMs, limits.idleTimeoutMs));
    return qBound(10, shortest / 4, 1000);
}

// "scheme://host[:port]" of a URL or origin, lower case; empty when it has no host.
QString originOf(const QString& url)
{
    // Path and query are dropped, so the address of a configured page and the origin a browser
    // sends for that page compare equal. A port is kept only when it is written out.
    const QUrl parsed(url.trimmed());
    if (!parsed.isValid() || parsed.host().isEmpty() || parsed.scheme().isEmpty()) {
        return QString();
    }
    QString origin = parsed.scheme().toLower() + QStringLiteral("://") + parsed.host().toLower();
    if (parsed.port() >= 0) {
        origin += QLatin1Char(':') + QString::number(parsed.port());
    }
    return origin;
}

} // namespace

RLocalServer::RLocalServer(QObject* parent)
    : QObject(parent)
    , m_http(new RLocalHttpServer(this))
{
    // One password check at a time: a flood of them costs one core, not all.
    m_signInPool.setMaxThreadCount(1);
    // Queued signal connections can carry these two types only once they are registered; without
    // it a receiver on another thread would not get sigRequest or sigReplied.
    qRegisterMetaType<RLocalRequest>("RLocalRequest");
    qRegisterMetaType<RRServerResponse>("RRServerResponse");
    // The HTTP server gets a pointer to the world, which is still unloaded here; startHere loads
    // it before the HTTP server starts.
    m_http->setWorld(&m_world);
}

RLocalServer::~RLocalServer()
{
    // The worker thread uses the members, so it has to end before they are destroyed.
    stop();
}

namespace {
// Set only when embedded() has made its server. stopEmbedded reads it instead of calling
// embedded(), which would create a server just to stop it.
std::atomic<RLocalServer*> s_embedded { nullptr };
}

RLocalServer* RLocalServer::embedded()
{
    // The static's initialiser runs once, so callers on several threads get the same server. It
    // has no parent, so start gives it a worker thread, and nothing here deletes it.
    static RLocalServer* server = [] {
        auto* made = new RLocalServer();
        s_embedded = made;
        return made;
    }();
    return server;
}

void RLocalServer::stopEmbedded()
{
    if (RLocalServer* server = s_embedded.load()) {
        server->stop();
    }
}

namespace {

// The servers that are running. Never freed: the process's end may look at it
// after static objects are gone.
struct RunningServers
{
    QMutex lock;
    QSet<RLocalServer*> servers;
};

RunningServers& runningServers()
{
    static auto* running = new RunningServers;
    return *running;
}

} // namespace

void RLocalServer::stopAll()
{
    QList<RLocalServer*> servers;
    {
        RunningServers& running = runningServers();
        QMutexLocker locker(&running.lock);
        // A copy is taken and the lock let go before the loop below, because stop() takes the same
        // lock to remove its server from the set and would otherwise wait for itself.
        servers = running.servers.values();
    }
    for (RLocalServer* server : qAsConst(servers)) {
        server->stop();
    }
}

// One call handed to the worker by a caller that waits. The semaphore is released by
// runPendingCalls after running f, or by closeHandOver without running it, and the flag tells the
// caller which of the two it was.
struct RLocalServer::PendingCall
{
    std::function<void()> f;
    QSemaphore done;
    bool ran = false; // set before done is released
};

// Runs f on the server's thread and returns once it is done, so f may refer to the caller's
// locals. The caller must not hold a lock that f, or whatever the worker is busy with, needs: the
// worker would wait for the lock and the caller for the worker.
void RLocalServer::onServerThread(const std::function<void()>& f) const
{
    QSharedPointer<PendingCall> call;
    {
        // The test of m_worker and the append happen under one lock, and closeHandOver clears and
        // empties under the same one. A call therefore either reaches the list in time to be
        // released or sees no worker and runs in place; it is never left waiting.
        QMutexLocker locker(&m_handOverLock);
        // On the worker itself the call runs in place, and so it does when
        // there is no worker, or it has ended or is ending.
        if (m_worker && m_worker != QThread::currentThread()) {
            call = QSharedPointer<PendingCall>::create();
            call->f = f;
            m_pendingCalls.append(call);
            // The event goes to m_relay rather than to the server, because the server object
            // changes threads in start and stop while the relay stays with the worker.
            QMetaObject::invokeMethod(
                m_relay, [this] { runPendingCalls(); }, Qt::QueuedConnection);
        }
    }
    if (call) {
        // Blocks until the call was run or handed back. When it was handed back the worker has
        // ended, and the caller runs f itself below.
        call->done.acquire();
        if (call->ran) {
            return;
        }
    }
    f();
}

void RLocalServer::runPendingCalls() const
{
    // One event empties the whole list, so a later event may find nothing to do. Calls run in the
    // order they were handed over, with the lock released, so other threads can add theirs
    // meanwhile.
    for (;;) {
        QSharedPointer<PendingCall> call;
        {
            QMutexLocker locker(&m_handOverLock);
            if (m_pendingCalls.isEmpty()) {
                return;
            }
            call = m_pendingCalls.takeFirst();
        }
        call->f();
        call->ran = true;
        call->done.release();
    }
}

void RLocalServer::closeHandOver()
{
    QList<QSharedPointer<PendingCall>> left;
    {
        QMutexLocker locker(&m_handOverLock);
        // From here on new callers find no worker and run in place; those already in the list are
        // taken out in the same step.
        m_worker = nullptr;
        left.swap(m_pendingCalls);
    }
    for (const QSharedPointer<PendingCall>& call : qAsConst(left)) {
        // ran is still false, which makes the waiting caller run the function on its own thread.
        call->done.release();
    }
}

bool RLocalServer::start(const QString& worldFolder)
{
    // A running server keeps its world: a second start with another folder returns true and loads
    // nothing.
    if (isRunning()) {
        return true;
    }
    initWorldResource();
    if (parent()) {
        // A parented object cannot move: it answers on the caller's thread.
        return startHere(worldFolder);
    }
    // Remembered so that stop can move the object back to the thread it came from.
    m_homeThread = thread();
    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("RLocalServer"));
    // Emitted on the worker once its event loop has ended: what was handed to
    // it and not run goes back to its callers.
    connect(
        m_thread, &QThread::finished, m_thread, [this] { closeHandOver(); }, Qt::DirectConnection);
    m_relay = new QObject();
    m_relay->moveToThread(m_thread);
    m_thread->start();
    {
        // Until this is set, onServerThread runs calls in place. The thread is started first, so
        // that a call handed over has an event loop to come to.
        QMutexLocker locker(&m_handOverLock);
        m_worker = m_thread;
    }
    // Done before startHere runs, so the sockets and timers made there as children belong to the
    // worker and their signals arrive on it.
    moveToThread(m_thread);
    {
        RunningServers& running = runningServers();
        QMutexLocker locker(&running.lock);
        running.servers.insert(this);
    }
    bool ok = false;
    // Waits for the start to finish, so ok is set when this returns and the addresses can be asked
    // for at once.
    onServerThread([&] { ok = startHere(worldFolder); });
    if (!ok) {
        // A failed start takes the same way out as a running server: the object moves home and its
        // thread is ended, so start can be tried again.
        stop();
    }
    return ok;
}

bool RLocalServer::startHere(const QString& worldFolder)
{
    m_world.load(worldFolder.isEmpty() ? kBuiltInWorld : worldFolder);
    // What an earlier run kept, read before the areas take their parts of it.
    RLocalAccountState::of(*this)->load();
    // Before either server listens, so the first request already finds its handler.
    installDefaultHandlers();

    m_ws = new QWebSocketServer(QStringLiteral("Peltra local server"), QWebSocketServer::NonSecureMode, this);
    m_ws->setMaxPendingConnections(64);
    connect(m_ws, &QWebSocketServer::newConnection, this, &RLocalServer::sltNewConnection);
    // The slot has to write its verdict into the authenticator before the signal returns, hence
    // the direct connection.
    connect(
        m_ws, &QWebSocketServer::originAuthenticationRequired, this, &RLocalServer::sltOrigin, Qt::DirectConnection);
    // Port 0 lets the system pick a free port; only programs on this machine can reach the
    // loopback address.
    if (!m_ws->listen(QHostAddress::LocalHost, 0)) {
        qWarning() << "RLocalServer: cannot listen:" << m_ws->errorString();
        delete m_ws;
        m_ws = nullptr;
        return false;
    }
    if (!m_http->start()) {
        // The WebSocket server is already listening at this point, and stopHere closes it again.
        stopHere();
        return false;
    }
    m_stallTimer = new QTimer(this);
    connect(m_stallTimer, &QTimer::timeout, this, &RLocalServer::sltCheckStalls);
    m_stallTimer->start(checkPeriodMs(limits()));
    {
        // The port is published last. isRunning goes by it, so it turns true only when both
        // servers listen and the timer runs.
        QMutexLocker locker(&m_lock);
        m_wsPort = m_ws->serverPort();
    }
    qInfo().noquote() << "RLocalServer: listening on" << wsUrl() << "and" << httpUrl();
    return true;
}

void RLocalServer::stop()
{
    {
        RunningServers& running = runningServers();
        QMutexLocker locker(&running.lock);
        running.servers.remove(this);
    }
    // Without a thread the server has a parent or was never started, and the shutdown runs right
    // here.
    if (!m_thread) {
        stopHere();
        return;
    }
    QThread* home = m_homeThread;
    // An object can be moved only from the thread it lives on, so the move home is the last thing
    // done on the worker.
    onServerThread([this, home] {
        stopHere();
        moveToThread(home);
    });
    // Ending the event loop emits finished, which runs closeHandOver and so wakes callers whose
    // calls were not reached. The relay is deleted only after the wait, when no event can be
    // delivered to it any more.
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    delete m_relay;
    m_relay = nullptr;
}

// Also called after a half-done start and for a server that never ran, so each part may be
// missing. The order counts: the scenario stops first, so nothing new is sent, then the password
// checks, which use this object, and only then are the connections dropped.
void RLocalServer::stopHere()
{
    stopScenario();
    m_signInPool.waitForDone();
    // Results of checks that just finished may still be queued for the server's thread. They
    // arrive after this reset, so answerSignIn keeps the count from falling below zero.
    m_signInChecks = 0;
    cutConnections();
    // Asks for all summaries, the ones not yet due included, since no timer will bring them out
    // later.
    flushLogSummary(true);
    // What changed since the last write is written before the server ends.
    if (auto* kept = findChild<RLocalAccountState*>(QString(), Qt::FindDirectChildrenOnly)) {
        kept->flush();
    }
    delete m_stallTimer;
    m_stallTimer = nullptr;
    if (m_ws) {
        m_ws->close();
        delete m_ws;
        m_ws = nullptr;
    }
    m_http->stop();
    QMutexLocker locker(&m_lock);
    m_wsPort = 0;
}

bool RLocalServer::isRunning() const
{
    QMutexLocker locker(&m_lock);
    return m_wsPort != 0;
}

QString RLocalServer::wsUrl() const
{
    QMutexLocker locker(&m_lock);
    return m_wsPort ? QStringLiteral("ws://127.0.0.1:%1").arg(m_wsPort) : QString();
}

QString RLocalServer::httpUrl() const
{
    return m_http->port() ? m_http->baseUrl() : QString();
}

// Can be called again after each start. The first time it remembers every value that holds a mark,
// and each time it fills all remembered ones with the present addresses, also those whose marks an
// earlier call has already overwritten.
void RLocalServer::fillConfig(RGlobalConfig* config)
{
    QHash<QString, QString>& templates = configTemplates();
    const QStringList keys = config->keys();
    for (const QString& key : keys) {
        const QString value = config->getConfig(key);
        if (value.contains(kLocalWs) || value.contains(kLocalHttp)) {
            templates.insert(key, value);
        }
    }
    for (auto it = templates.constBegin(); it != templates.constEnd(); ++it) {
        QString value = it.value();
        value.replace(kLocalWs, wsUrl());
        value.replace(kLocalHttp, httpUrl());
        config->setConfig(it.key(), value);
    }
    // Pages from these two servers may open a WebSocket here; sltOrigin compares against the
    // origins collected now.
    for (const char* key : { "H5Server", "H5WebServer" }) {
        allowOrigin(config->getConfig(QLatin1String(key)));
    }
}

void RLocalServer::allowOrigin(const QString& origin)
{
    // Reduced to scheme, host and port as sltOrigin does with what a browser sends, so both sides
    // compare alike. A text without a host is ignored.
    const QString normal = originOf(origin);
    if (!normal.isEmpty()) {
        QMutexLocker locker(&m_lock);
        m_allowedOrigins.insert(normal);
    }
}

// Gives a copy, so a caller works with one consistent set while another thread may change the
// limits.
RLocalServer::Limits RLocalServer::limits() const
{
    QMutexLocker locker(&m_lock);
    return m_limits;
}

void RLocalServer::setLimits(const Limits& limits)
{
    {
        QMutexLocker locker(&m_lock);
        m_limits = limits;
    }
    // The lock is released before this, as work running on the worker may need it. Sockets got
    // their size limits when they connected, so the open ones are updated here; later ones read
    // the new limits themselves.
    onServerThread([this, limits] {
        for (auto it = m_peers.constBegin(); it != m_peers.constEnd(); ++it) {
            it.key()->setMaxAllowedIncomingMessageSize(quint64(limits.maxRequestBytes));
            it.key()->setMaxAllowedIncomingFrameSize(quint64(limits.maxRequestBytes));
        }
        if (m_stallTimer) {
            m_stallTimer->start(checkPeriodMs(limits));
        }
    });
}

qint64 RLocalServer::queuedBytes(int client) const
{
    qint64 bytes = 0;
    onServerThread([&] {
        // Client 0 stands for all connections together. For a single one the figure is what it has
        // not yet taken plus the requests it has waiting; an id nobody has gives 0.
        if (!client) {
            bytes = m_totalQueued;
            return;
        }
        for (const Peer& peer : m_peers) {
            if (peer.id == client) {
                bytes = peer.unsent + peer.waitingBytes;
            }
        }
    });
    return bytes;
}

// Connections made from now on count as signed in as this user without sending a login; those
// already open stay as they are. An empty id makes new ones anonymous again.
void RLocalServer::setSignInOnConnect(const QString& userId)
{
    QMutexLocker locker(&m_lock);
    m_signInOnConnect = userId;
}

QString RLocalServer::userOf(int client) const
{
    QString userId;
    onServerThread([&] {
        for (const Peer& peer : m_peers) {
            if (peer.id == client) {
                userId = peer.userId;
            }
        }
    });
    return userId;
}

int RLocalServer::clientCount() const
{
    // The count is kept apart from m_peers, which belongs to the server's thread, so it can be
    // read without waiting for that thread.
    QMutexLocker locker(&m_lock);
    return m_clientCount;
}

// --- commands ---

void installLocalAudienceCommands(RLocalServer& server); // RLocalAudienceCommands.cpp
void installLocalMembershipCommands(RLocalServer& server); // RLocalMembershipCommands.cpp
void installLocalImChatCommands(RLocalServer& server); // RLocalImChatCommands.cpp
void installLocalVisitCommands(RLocalServer& server); // RLocalVisitCommands.cpp

void RLocalServer::installDefaultHandlers()
{
    QHash<QString, Handler> custom;
    {
        QMutexLocker locker(&m_lock);
        // A second start finds the defaults in place and leaves the handlers as they are, those
        // replaced meanwhile included.
        if (!m_defaultHandlers.isEmpty()) {
            return;
        }
        // Handlers registered before the start are set aside, so that the defaults can be recorded
        // without them; they are put back on top at the end.
        custom = m_handlers;
        m_handlers.clear();
    }
    // Each of these registers through on(), which takes m_lock, so the lock must not be held here.
    // When two register the same command, the later call wins, so the order matters.
    installLocalClientCommands(*this);
    installLocalTableHandlers(*this);
    installLocalImRelay(*this);
    installLocalImChatCommands(*this);
    installLocalRtcScenario(*this);
    installLocalServiceCommands(*this);
    installLocalRoomCommands(*this);
    installLocalRoomBaseCommands(*this);
    installLocalSocialCommands(*this);
    installLocalChatCommands(*this);
    installLocalPkCommands(*this);
    installLocalSecurityCommands(*this);
    installLocalSettingsCommands(*this);
    installLocalFriendCommands(*this);
    installLocalMicCommands(*this);
    installLocalPotentialCommands(*this);
    installLocalChatUserCommands(*this);
    installLocalReceptionCommands(*this);
    installLocalActivityCommands(*this);
    installLocalPrankCommands(*this);
    installLocalRechargeCommands(*this);
    installLocalPageCommands(*this);
    installLocalWebCommands(*this);
    installLocalRoomActivityCommands(*this);
    installLocalRainCommands(*this);
    installLocalRedPacketCommands(*this);
    installLocalGiftCommands(*this);
    installLocalVoiceCommands(*this);
    installLocalGiftPanelPages(*this);
    installLocalLuckyBagCommands(*this);
    installLocalMediaCommands(*this);
    installLocalFansBadgeCommands(*this);
    installLocalGiftDialogCommands(*this);
    installLocalAudienceCommands(*this);
    installLocalChatCardCommands(*this);
    installLocalMembershipCommands(*this);
    installLocalVisitCommands(*this);
    QMutexLocker locker(&m_lock);
    // The world's own replies carry names encoded where the client decodes
    // them (a handler a test puts in their place answers as it is).
    for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
        if (localwire::encodedFields(it.key()).isEmpty()) {
            continue;
        }
        // The original handler is copied into the capture before the assignment replaces it, so
        // the wrapper calls the old one and not itself.
        it.value() = [handler = it.value(), command = it.key()](const RLocalRequest& request) {
            RRServerResponse response = handler(request);
            if (response.message) {
                // Encoded in a copy: the handler may still hold the message it returned, and
                // encoding that one in place would encode its names again at the next request.
                response.message = response.message->clone();
                localwire::encodeNames(command, *response.message);
            }
            return response;
        };
    }
    // Recorded before the custom handlers go in, so reset returns to the world's own answers.
    m_defaultHandlers = m_handlers;
    for (auto it = custom.constBegin(); it != custom.constEnd(); ++it) {
        m_handlers.insert(it.key(), it.value());
    }
}

// A command has one handler; registering it again replaces the earlier one.
void RLocalServer::on(const QString& command, Handler handler)
{
    QMutexLocker locker(&m_lock);
    m_handlers.insert(command, std::move(handler));
}

void RLocalServer::off(const QString& command)
{
    QMutexLocker locker(&m_lock);
    m_handlers.remove(command);
}

bool RLocalServer::hasHandler(const QString& command) const
{
    QMutexLocker locker(&m_lock);
    return m_handlers.contains(command);
}

void RLocalServer::setReplyDelay(const QString& command, int delayMs)
{
    QMutexLocker locker(&m_lock);
    // Zero or less takes the delay away.
    if (delayMs > 0) {
        m_delays.insert(command, delayMs);
    } else {
        m_delays.remove(command);
    }
}

void RLocalServer::setHoldReplies(const QString& command, bool hold)
{
    QMutexLocker locker(&m_lock);
    // While a command is held its requests are recorded and signalled but get no reply. Letting go
    // affects later requests only; those that came in meanwhile stay unanswered.
    if (hold) {
        m_held.insert(command);
    } else {
        m_held.remove(command);
    }
}

void RLocalServer::reset()
{
    // Handlers registered by callers, delays, holds and the recorded requests go. Connections,
    // limits and the running scenario are not touched.
    QMutexLocker locker(&m_lock);
    m_handlers = m_defaultHandlers;
    m_delays.clear();
    m_held.clear();
    m_requests.clear();
    m_recordedBytes = 0;
}

QList<RLocalRequest> RLocalServer::requests() const
{
    QMutexLocker locker(&m_lock);
    return m_requests;
}

QList<RLocalRequest> RLocalServer::requests(const QString& command) const
{
    QMutexLocker locker(&m_lock);
    QList<RLocalRequest> list;
    for (const RLocalRequest& request : m_requests) {
        if (request.command == command) {
            list.append(request);
        }
    }
    return list;
}

RLocalRequest RLocalServer::lastRequest(const QString& command) const
{
    QMutexLocker locker(&m_lock);
    // Searched from the newest back; when the command never came, a default-made request is
    // returned.
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it) {
        if (it->command == command) {
            return *it;
        }
    }
    return RLocalRequest();
}

void RLocalServer::clearRequests()
{
    QMutexLocker locker(&m_lock);
    m_requests.clear();
    m_recordedBytes = 0;
}

void RLocalServer::record(const RLocalRequest& request)
{
    QMutexLocker locker(&m_lock);
    m_requests.append(request);
    m_recordedBytes += request.size;
    // Only the latest requests are kept, so a long-running client does not grow without end.
    while (!m_requests.isEmpty()
        && (m_requests.size() > m_limits.maxRecordedRequests || m_recordedBytes > m_limits.maxRecordedBytes)) {
        // The oldest goes first, by number or by bytes. A single request bigger than
        // maxRecordedBytes removes all before it and then itself, which leaves the list empty and
        // the count at zero.
        m_recordedBytes -= m_requests.takeFirst().size;
    }
}

// --- connections ---

void RLocalServer::sltOrigin(QWebSocketCorsAuthenticator* authenticator)
{
    const QString origin = authenticator->origin();
    // Browsers name the page's origin in the handshake, while other programs usually send none. So
    // only connections that name one are held to the list.
    bool allowed = origin.isEmpty();
    if (!allowed) {
        QMutexLocker locker(&m_lock);
        allowed = m_allowedOrigins.contains(originOf(origin));
    }
    if (!allowed) {
        logLimited(
            QtWarningMsg, QStringLiteral("RLocalServer: refused a connection from a foreign origin"), forLog(origin));
    }
    authenticator->setAllowed(allowed);
}

// False when the connection may stay; otherwise it was refused and logged.
bool RLocalServer::refuseConnection(QWebSocket* socket, const Limits& limits, bool trusted, const QString& address)
{
    // The address text covers an IPv4 loopback peer that comes in through an IPv6 socket and
    // equals neither of the two constants.
    if (socket->peerAddress() != QHostAddress::LocalHost && socket->peerAddress() != QHostAddress::LocalHostIPv6
        && address != QLatin1String("127.0.0.1")) {
        logLimited(
            QtWarningMsg, QStringLiteral("RLocalServer: refused a connection from outside this machine"), address);
        return true;
    }
    const int open = m_peers.size();
    if (trusted) {
        // Only the client's own connections may use the last reservedConnections places. With 20
        // places and 4 reserved, others are refused once 16 are open, while the client is let in
        // up to 20.
        if (open < limits.maxConnections) {
            return false;
        }
        // The client's own connection always gets in: the oldest connection
        // that has not signed in makes room.
        QWebSocket* oldest = nullptr;
        qint64 since = 0;
        for (auto it = m_peers.constBegin(); it != m_peers.constEnd(); ++it) {
            // Only strangers without a user can be chosen; signed-in peers and the client's own
            // connections are never pushed out.
            if (!it->trusted && it->userId.isEmpty() && (!oldest || it->anonymousSinceMs < since)) {
                oldest = it.key();
                since = it->anonymousSinceMs;
            }
        }
        if (!oldest) {
            logLimited(QtWarningMsg, QStringLiteral("RLocalServer: refused a connection of the client, all are taken"),
                QStringLiteral("%1 open").arg(open));
            return true;
        }
        // After the loop, because dropPeer removes the entry and would invalidate the iterator.
        dropPeer(oldest, "room was made for the client's own connection");
        return false;
    }
    if (open >= limits.maxConnections - limits.reservedConnections) {
        logLimited(QtWarningMsg, QStringLiteral("RLocalServer: refused a connection, the server is full"),
            QStringLiteral("%1 open").arg(open));
        return true;
    }
    // The client's own connections do not count against the number allowed from one address, since
    // all peers here share the loopback address.
    int fromAddress = 0;
    for (const Peer& peer : qAsConst(m_peers)) {
        if (!peer.trusted && peer.address == address) {
            ++fromAddress;
        }
    }
    if (fromAddress >= limits.maxConnectionsPerPeer) {
        logLimited(QtWarningMsg, QStringLiteral("RLocalServer: refused a connection, too many from one address"),
            QStringLiteral("%1 open from %2").arg(fromAddress).arg(address));
        return true;
    }
    return false;
}

void RLocalServer::sltNewConnection()
{
    // One signal may stand for several connections, so all that are waiting are taken.
    while (QWebSocket* socket = m_ws->nextPendingConnection()) {
        const Limits limits = this->limits();
        const QByteArray token = socket->request().rawHeader(rlocalclient::headerName());
        // The client proves itself by a token in a handshake header, compared with the one this
        // process holds. A missing header never counts as a match.
        const bool trusted = !token.isEmpty() && token == rlocalclient::token();
        const QString address = addressText(socket->peerAddress());
        if (refuseConnection(socket, limits, trusted, address)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        Peer peer;
        peer.id = m_nextClient++;
        peer.trusted = trusted;
        peer.address = address;
        peer.anonymousSinceMs = steadyMs();
        // Counts as heard from at the moment it connects, so the idle deadline of a peer that is
        // signed in from the start runs from here.
        peer.lastHeardMs = peer.anonymousSinceMs;
        {
            QMutexLocker locker(&m_lock);
            peer.userId = m_signInOnConnect;
            // The new peer is inserted only a few lines below, hence the one added.
            m_clientCount = m_peers.size() + 1;
        }
        m_peers.insert(socket, peer);
        socket->setMaxAllowedIncomingMessageSize(quint64(limits.maxRequestBytes));
        socket->setMaxAllowedIncomingFrameSize(quint64(limits.maxRequestBytes));
        // These connections have the server as their context, so dropPeer can cut them all with
        // one disconnect call, and they run on the server's thread.
        connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, socket](const QByteArray& data) { sltBinaryMessage(socket, data); });
        connect(
            socket, &QWebSocket::bytesWritten, this, [this, socket](qint64 bytes) { sltBytesWritten(socket, bytes); });
        connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString&) {
            const auto it = m_peers.find(socket);
            if (it == m_peers.end()) {
                return;
            }
            it->lastHeardMs = steadyMs();
            // The protocol is binary. A text frame counts as a bad one and brings its sender
            // closer to being dropped.
            refuseFrame(socket, QStringLiteral("text frames are not part of the protocol"));
        });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { dropPeer(socket, nullptr); });
        if (trusted) {
            qInfo() << "RLocalServer: client" << peer.id << "connected" << (peer.userId.isEmpty() ? "" : "signed in");
        } else {
            logLimited(QtInfoMsg, QStringLiteral("RLocalServer: another local program connected"),
                QStringLiteral("client %1 from %2").arg(peer.id).arg(address));
        }
        emit sigClientConnected(peer.id);
    }
}

// The one way a peer leaves, whoever ends the connection. With a reason the server cut it and a
// warning is logged; nullptr means a plain disconnection. A second call for the same socket finds
// no entry and does nothing. Iterators to this peer are invalid afterwards, so callers must look
// it up again.
void RLocalServer::dropPeer(QWebSocket* socket, const char* reason)
{
    const auto it = m_peers.find(socket);
    if (it == m_peers.end()) {
        return;
    }
    // Copied out, as the entry is erased before they are last used.
    const int id = it->id;
    const bool trusted = it->trusted;
    // Gives the peer's share back to the total; otherwise checkTotal would go on counting bytes
    // nobody holds.
    m_totalQueued -= it->unsent + it->waitingBytes;
    m_peers.erase(it);
    m_signInGuard.forgetClient(id);
    {
        QMutexLocker locker(&m_lock);
        m_clientCount = m_peers.size();
    }
    // Cut before abort, which may emit disconnected and lead back here.
    socket->disconnect(this);
    socket->abort();
    if (reason) {
        logLimited(QtWarningMsg, QStringLiteral("RLocalServer: dropped a client - %1").arg(QLatin1String(reason)),
            QStringLiteral("client %1").arg(id));
    } else if (trusted) {
        qInfo() << "RLocalServer: client" << id << "disconnected";
    } else {
        logLimited(QtInfoMsg, QStringLiteral("RLocalServer: another local program disconnected"),
            QStringLiteral("client %1").arg(id));
    }
    // Deleted later, because this may be running inside one of the socket's own signals.
    socket->deleteLater();
    emit sigClientDisconnected(id);
}

bool RLocalServer::dropClient(int client)
{
    bool dropped = false;
    onServerThread([&] {
        for (auto it = m_peers.constBegin(); it != m_peers.constEnd(); ++it) {
            if (it->id == client) {
                dropPeer(it.key(), nullptr);
                dropped = true;
                // The iterator is no longer valid after the drop, so the loop must not go on.
                return;
            }
        }
    });
    return dropped;
}

void RLocalServer::cutConnections()
{
    onServerThread([this] {
        // A copy of the keys, since each drop removes one from m_peers.
        const QList<QWebSocket*> sockets = m_peers.keys();
        for (QWebSocket* socket : sockets) {
            dropPeer(socket, nullptr);
        }
    });
}

// The peer has not taken enough of its replies: its requests wait.
bool RLocalServer::isPaused(const Peer& peer) const
{
    // Counts only what was handed to the socket and not yet written, not the requests that wait.
    // While this holds, new requests are stored instead of answered, so replies do not pile up
    // further.
    return peer.unsent > limits().pauseUnsentBytes;
}

void RLocalServer::sltBinaryMessage(QWebSocket* socket, const QByteArray& data)
{
    const auto it = m_peers.find(socket);
    if (it == m_peers.end()) {
        return;
    }
    it->lastHeardMs = steadyMs();
    if (data.isEmpty()) {
        return;
    }
    // Handled at once only when nothing of this peer waits, or a new request would overtake older
    // ones. framesPerTurn keeps one busy peer from holding up the rest.
    if (it->waiting.isEmpty() && !isPaused(*it) && it->turnFrames < limits().framesPerTurn) {
        // Counted before handling, as handleFrame may drop the peer and leave the iterator
        // invalid.
        ++it->turnFrames;
        scheduleTurn();
        handleFrame(socket, data);
        return;
    }
    // The peer had its turn, or does not take its replies: keep its requests
    // for later, within its budget.
    it->waiting.append(data);
    it->waitingBytes += data.size();
    m_totalQueued += data.size();
    // One budget covers both directions: replies not taken and requests not handled yet.
    if (it->unsent + it->waitingBytes > limits().maxQueuedBytes) {
        dropPeer(socket, "it sends requests without reading the replies");
        return;
    }
    // A paused peer gets no turn; sltBytesWritten goes on with it once it has taken some of its
    // replies.
    if (!isPaused(*it)) {
        scheduleTurn();
    }
    checkTotal();
}

void RLocalServer::drainWaiting(QWebSocket* socket)
{
    // With 8 frames a turn, 20 waiting ones take three turns, 8, 8 and 4, and other peers are
    // served in between.
    const int perTurn = limits().framesPerTurn;
    auto it = m_peers.find(socket);
    while (it != m_peers.end() && !it->waiting.isEmpty() && !isPaused(*it) && it->turnFrames < perTurn) {
        const QByteArray data = it->waiting.takeFirst();
        // Taken off the books before it is handled, so a drop during handling does not subtract
        // the same bytes twice.
        it->waitingBytes -= data.size();
        m_totalQueued -= data.size();
        ++it->turnFrames;
        handleFrame(socket, data);
        // Looked up afresh, because handling the frame may have dropped this peer or another.
        it = m_peers.find(socket);
    }
    if (it != m_peers.end() && !it->waiting.isEmpty() && !isPaused(*it)) {
        scheduleTurn();
    }
}

void RLocalServer::scheduleTurn()
{
    // One queued turn serves all peers, so asking again before it comes adds nothing.
    if (m_turnScheduled) {
        return;
    }
    m_turnScheduled = true;
    // Queued: the sockets that are ready meanwhile are read first.
    QMetaObject::invokeMethod(this, &RLocalServer::sltNextTurn, Qt::QueuedConnection);
}

void RLocalServer::sltNextTurn()
{
    // Cleared first, so that the draining below can ask for the next turn.
    m_turnScheduled = false;
    QList<QWebSocket*> behind;
    for (auto it = m_peers.begin(); it != m_peers.end(); ++it) {
        // Every peer gets its full allowance back, also those with nothing waiting.
        it->turnFrames = 0;
        if (!it->waiting.isEmpty()) {
            behind.append(it.key());
        }
    }
    // A second loop over a copied list, since draining can drop peers and change m_peers. A socket
    // dropped meanwhile is simply not found by drainWaiting.
    for (QWebSocket* socket : qAsConst(behind)) {
        drainWaiting(socket);
    }
}

void RLocalServer::sltBytesWritten(QWebSocket* socket, qint64 bytes)
{
    auto it = m_peers.find(socket);
    if (it == m_peers.end()) {
        return;
    }
    // The socket may report more than the payloads counted in sendFrame, frame headers for
    // instance; the minimum keeps both counts from going below zero.
    const qint64 taken = qMin(bytes, it->unsent);
    it->unsent -= taken;
    m_totalQueued -= taken;
    // Any progress restarts the stall deadline, so a slow reader is not treated like one that has
    // stopped reading.
    it->pausedSinceMs = -1;
    // Answer what waited while the peer was behind.
    drainWaiting(socket);
}

void RLocalServer::sltCheckStalls()
{
    const Limits limits = this->limits();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 steady = steadyMs();
    // Collected first and dropped after the loop, because a drop removes the entry the loop stands
    // on.
    QList<QWebSocket*> stalled;
    QList<QWebSocket*> silent;
    QList<QWebSocket*> idle;
    for (auto it = m_peers.begin(); it != m_peers.end(); ++it) {
        if (!isPaused(it.value())) {
            it->pausedSinceMs = -1;
        } else if (it->pausedSinceMs < 0) {
            // The check that first finds a peer paused only starts its clock. It is dropped at a
            // later check, when it was paused at every one in between for stallTimeoutMs and took
            // nothing.
            it->pausedSinceMs = now;
        } else if (now - it->pausedSinceMs >= limits.stallTimeoutMs) {
            stalled.append(it.key());
            continue;
        }
        // The client's own connections can be dropped for not reading, but not for being silent or
        // anonymous.
        if (it->trusted) {
            continue;
        }
        // An anonymous peer is measured from when it connected or signed out, however much it
        // sends; a signed-in one from the last thing it sent, heartbeats included.
        if (it->userId.isEmpty()) {
            if (steady - it->anonymousSinceMs >= limits.signInTimeoutMs) {
                silent.append(it.key());
            }
        } else if (steady - it->lastHeardMs >= limits.idleTimeoutMs) {
            idle.append(it.key());
        }
    }
    for (QWebSocket* socket : qAsConst(stalled)) {
        dropPeer(socket, "it has not read its replies in time");
    }
    for (QWebSocket* socket : qAsConst(silent)) {
        dropPeer(socket, "it has not signed in in time");
    }
    for (QWebSocket* socket : qAsConst(idle)) {
        dropPeer(socket, "nothing came from it for too long");
    }
    // The same timer brings out the log summaries that are due.
    flushLogSummary();
}

void RLocalServer::checkTotal()
{
    const qint64 cap = limits().maxTotalQueuedBytes;
    // The largest backlog goes first, until the rest fits. With a cap of 100 and backlogs of 60,
    // 30 and 20 the total is 110; dropping the 60 leaves 50 and ends the loop.
    while (m_totalQueued > cap && !m_peers.isEmpty()) {
        auto biggest = m_peers.begin();
        for (auto it = m_peers.begin(); it != m_peers.end(); ++it) {
            if (it->unsent + it->waitingBytes > biggest->unsent + biggest->waitingBytes) {
                biggest = it;
            }
        }
        dropPeer(biggest.key(), "the server's queues are full and its backlog is the biggest");
    }
}

void RLocalServer::handleFrame(QWebSocket* socket, const QByteArray& data)
{
    QString error;
    const RWireFrame frame = RWireFrame::decode(data, &error);
    // Answered before anything else: a heartbeat needs no sign-in, is not recorded, and brings the
    // server's time back under the same sequence number.
    if (frame.kind == RWireFrame::HeartBeat) {
        RWireFrame reply;
        reply.kind = RWireFrame::HeartBeatReply;
        reply.seq = frame.seq;
        reply.state = RRServerResponse::kStateSuccess;
        reply.serverTime = QDateTime::currentMSecsSinceEpoch();
        sendFrame(socket, reply.encode());
        return;
    }
    if (frame.kind != RWireFrame::Request) {
        // A frame that was decoded but is of a kind only the server sends has no error text, so it
        // gets a general one.
        refuseFrame(socket, error.isEmpty() ? QStringLiteral("not a request") : error);
        return;
    }
    answer(socket, frame, data.size());
}

void RLocalServer::refuseFrame(QWebSocket* socket, const QString& error)
{
    const auto it = m_peers.find(socket);
    if (it == m_peers.end()) {
        return;
    }
    // The count covers the whole life of the connection and good frames do not lower it. With a
    // limit of 3 the first three are answered with an error and the fourth drops the peer.
    if (++it->badFrames > limits().maxBadFrames) {
        // Its answers so far still go out.
        socket->flush();
        dropPeer(socket, "it sends frames that are not part of the protocol");
        return;
    }
    logLimited(QtWarningMsg, QStringLiteral("RLocalServer: unreadable frame"),
        QStringLiteral("client %1: %2").arg(it->id).arg(forLog(error)));
    RWireFrame reply;
    reply.kind = RWireFrame::ProtoError;
    reply.text = error;
    sendFrame(socket, reply.encode());
}

RRServerResponse RLocalServer::respond(const RLocalRequest& request)
{
    // The checks go from general to particular: sign-in, size, then the handler. An anonymous peer
    // is therefore told to sign in even for a command that does not exist.
    if (request.userId.isEmpty() && !kOpenCommands().contains(request.command)) {
        logLimited(QtInfoMsg, QStringLiteral("RLocalServer: refused %1 before sign-in").arg(forLog(request.command)),
            QStringLiteral("client %1").arg(request.client));
        return localreply::failed(kStateNotSignedIn, QStringLiteral("未登录，请先登录"));
    }
    const int maxEntries = limits().maxListEntries;
    // Looks at every field the message has, so a handler can walk a repeated field without a bound
    // of its own.
    for (const QString& name : request.message->fieldNames()) {
        if (request.message->getFieldSize(name) > maxEntries) {
            logLimited(QtWarningMsg,
                QStringLiteral("RLocalServer: refused %1 with too many entries in %2")
                    .arg(forLog(request.command), forLog(name)),
                QStringLiteral("%1 entries").arg(request.message->getFieldSize(name)));
            return localreply::failed(kStateTooLarge, QStringLiteral("请求的数据过多"));
        }
    }
    Handler handler;
    {
        QMutexLocker locker(&m_lock);
        // Copied out and called without the lock, since a handler may use functions of this server
        // that take it. For the sign-in command this runs on the pool's thread, for others on the
        // caller's.
        handler = m_handlers.value(request.command);
    }
    if (!handler) {
        logLimited(QtWarningMsg, QStringLiteral("RLocalServer: unknown command %1").arg(forLog(request.command)),
            QStringLiteral("client %1").arg(request.client));
        RRServerResponse response
            = localreply::failed(kStateUnknownCommand, QStringLiteral("未知命令：%1").arg(request.command));
        return response;
    }
    const RRServerResponse response = handler(request);
    // Emitted only for answers a handler gave; the refusals above return without it.
    emit sigReplied(request, response);
    return response;
}

void RLocalServer::answer(QWebSocket* socket, const RWireFrame& frame, int size)
{
    RLocalRequest request;
    request.seq = frame.seq;
    request.command = frame.command;
    // A request without a body gets an empty message, so handlers can read fields without testing
    // for null.
    request.message = frame.message ? frame.message : RProtoMsgPtr(new RProtoBufMessage());
    request.client = m_peers.value(socket).id;
    request.userId = m_peers.value(socket).userId;
    request.size = size;
    // Recorded and signalled before the hold and before any check, so requests() also shows those
    // that were refused or never answered.
    record(request);
    emit sigRequest(request);

    int delay = 0;
    {
        QMutexLocker locker(&m_lock);
        if (m_held.contains(request.command)) {
            return;
        }
        delay = m_delays.value(request.command, 0);
    }
    if (request.command == kSignInCommand) {
        answerSignIn(socket, request, delay);
        return;
    }
    sendReply(socket, request, respond(request), delay);
}

// The password check runs on the worker; the reply goes out from the server
// thread once it is done, if the connection is still there.
void RLocalServer::answerSignIn(QWebSocket* socket, const RLocalRequest& request, int delay)
{
    const auto it = m_peers.find(socket);
    if (it == m_peers.end()) {
        return;
    }
    // An account named by its phone number or by its user id counts as one.
    const QString login = signInAccount(*request.message);
    // The guard counts by user id when the world knows the login, so trying first the phone number
    // and then the user id does not give a fresh set of attempts. An unknown login is counted
    // under the text that was sent.
    const QString userId = m_world.account(login).value(QStringLiteral("userId")).toString();
    const QString account = userId.isEmpty() ? login : userId;
    const qint64 wait = m_signInGuard.waitMs(account, request.client);
    if (wait > 0) {
        logLimited(QtInfoMsg, QStringLiteral("RLocalServer: sign-in refused after too many wrong passwords"),
            QStringLiteral("client %1").arg(request.client));
        // The wait is rounded up to whole seconds, so the text never names too short a time: 1500
        // ms reads as 2 seconds, 1 ms as 1.
        sendReply(socket, request,
            localreply::failed(kStateTooManyAttempts,
                QStringLiteral("密码错误次数过多，请%1秒后再试").arg(qMax<qint64>(1, (wait + 999) / 1000))),
            0);
        return;
    }
    // One check at a time for a connection and maxSignInChecks for the server. Such a refusal says
    // nothing about the password and is not counted as a failure.
    if (it->checkingSignIn || m_signInChecks >= limits().maxSignInChecks) {
        logLimited(QtInfoMsg, QStringLiteral("RLocalServer: sign-in refused while others are checked"),
            QStringLiteral("client %1").arg(request.client));
        sendReply(
            socket, request, localreply::failed(kStateTooManyAttempts, QStringLiteral("登录过于频繁，请稍后再试")), 0);
        return;
    }
    it->checkingSignIn = true;
    ++m_signInChecks;
    // Becomes null when the socket is deleted while the check is running.
    const QPointer<QWebSocket> target(socket);
    // Only respond runs on the pool. What touches peers, the guard or the socket is sent back to
    // the server's thread by the invokeMethod inside.
    m_signInPool.start([this, target, request, delay, account] {
        const RRServerResponse response = respond(request);
        QMetaObject::invokeMethod(this, [this, target, request, delay, account, response] {
            // May come after stopHere has set the count to zero, hence the floor.
            m_signInChecks = qMax(0, m_signInChecks - 1);
            if (response.isSuccess()) {
                m_signInGuard.recordSuccess(account, request.client);
            } else {
                // Counted before the connection is looked up, so an attempt whose sender has left
                // still counts for the account. Any refusal counts, whatever its state.
                m_signInGuard.recordFailure(account, request.client);
            }
            // The pointer alone is not enough: dropPeer removes the entry at once, while the
            // socket itself is deleted a little later.
            if (!target || !m_peers.contains(target.data())) {
                return;
            }
            m_peers[target.data()].checkingSignIn = false;
            sendReply(target.data(), request, response, delay);
        });
    });
}

void RLocalServer::sendReply(
    QWebSocket* socket, const RLocalRequest& request, const RRServerResponse& response, int delay)
{
    // Done before the reply is encoded or delayed, so the connection already has its new user or
    // room while a delayed reply is still to come.
    bindIdentity(socket, request, response);

    RWireFrame reply;
    reply.kind = RWireFrame::Reply;
    reply.seq = request.seq;
    reply.state = response.state;
    reply.code = response.code;
    reply.text = response.text;
    reply.errorText = response.errorText;
    reply.message = response.message;
    QByteArray bytes = reply.encode();
    // Measured after encoding. The short refusal that takes its place keeps the sequence number,
    // so the client can still match it to its request.
    if (bytes.size() > limits().maxReplyBytes) {
        qWarning().noquote() << "RLocalServer: the reply to" << request.command << "would take" << bytes.size()
                             << "bytes; refused";
        const RRServerResponse tooLarge = localreply::failed(kStateTooLarge, QStringLiteral("返回的数据过多"));
        reply.state = tooLarge.state;
        reply.code = tooLarge.code;
        reply.text = tooLarge.text;
        reply.errorText = tooLarge.errorText;
        reply.message.reset();
        bytes = reply.encode();
    }
    if (delay <= 0) {
        sendFrame(socket, bytes);
        return;
    }
    QPointer<QWebSocket> target(socket);
    QTimer::singleShot(delay, this, [this, target, bytes] {
        // The peer may have gone during the delay; then the bytes are discarded.
        if (target && m_peers.contains(target.data())) {
            sendFrame(target.data(), bytes);
        }
    });
}

// A successful sign-in binds its account to the connection that sent it, a
// sign-out unbinds it; the rooms a connection entered are its rooms.
void RLocalServer::bindIdentity(QWebSocket* socket, const RLocalRequest& request, const RRServerResponse& response)
{
    const auto it = m_peers.find(socket);
    if (it == m_peers.end() || !response.isSuccess()) {
        return;
    }
    const QString& command = request.command;
    QString proved;
    if ((command == QLatin1String("UserCmd.login") || command == QLatin1String("UserCmd.logon")) && response.message) {
        // For a login the handler's answer names the user, because the request may hold a phone
        // number instead. For the IM login the request itself does, and it counts only because the
        // handler accepted it.
        response.message->getString(QStringLiteral("userId"), proved, QString());
    } else if (command == RImWire::kLogin) {
        request.message->getString(QStringLiteral("userId"), proved, QString());
    } else if (command == QLatin1String("UserCmd.offline")) {
        qInfo() << "RLocalServer: client" << it->id << "signed out";
        // The connection stays open but is anonymous again: it hears no more rooms, and the
        // deadline for signing in starts anew.
        it->userId.clear();
        it->rooms.clear();
        it->anonymousSinceMs = steadyMs();
        return;
    } else if (command == QLatin1String("RoomCmd.enter") || command == QLatin1String("RoomCmd.leave")) {
        QString roomId;
        request.message->getString(QStringLiteral("roomId"), roomId, QString());
        if (command == QLatin1String("RoomCmd.enter")) {
            it->rooms.insert(roomId);
        } else {
            it->rooms.remove(roomId);
        }
        return;
    }
    // Signing in again as the same user keeps the rooms. Another user starts with none, so
    // broadcasts for the earlier one's rooms do not reach it.
    if (!proved.isEmpty() && proved != it->userId) {
        qInfo().noquote() << "RLocalServer: client" << it->id << "signed in as" << proved;
        it->userId = proved;
        it->rooms.clear();
    }
}

void RLocalServer::logLimited(QtMsgType type, const QString& key, const QString& detail)
{
    // The summary decides by the key alone. Details such as a client number must stay out of the
    // key, or each client would get a line count of its own.
    if (!m_logSummary.admit(key)) {
        return;
    }
    const QString line = detail.isEmpty() ? key : key + QStringLiteral(" (") + detail + QLatin1Char(')');
    if (type == QtWarningMsg) {
        qWarning().noquote() << line;
    } else {
        qInfo().noquote() << line;
    }
}

void RLocalServer::flushLogSummary(bool all)
{
    const QStringList lines = all ? m_logSummary.takeAll() : m_logSummary.takeDue();
    for (const QString& line : lines) {
        qInfo().noquote() << line;
    }
}

// Sends one frame and tells whether the peer is still connected afterwards. It can drop this peer
// or, through checkTotal, another one, so callers must not keep iterators into m_peers across the
// call.
bool RLocalServer::sendFrame(QWebSocket* socket, const QByteArray& frame)
{
    const auto it = m_peers.find(socket);
    if (it == m_peers.end()) {
        return false;
    }
    // Tested before sending: a frame that would go over the budget is not queued, its receiver is
    // dropped instead.
    if (it->unsent + it->waitingBytes + frame.size() > limits().maxQueuedBytes) {
        dropPeer(socket, "it does not read what it is sent");
        return false;
    }
    // Counted before the socket gets it, so a report of bytes written always finds them on the
    // books.
    it->unsent += frame.size();
    m_totalQueued += frame.size();
    socket->sendBinaryMessage(frame);
    checkTotal();
    return m_peers.contains(socket);
}

bool RLocalServer::isOwnRoom(const Peer& peer, const QString& roomId) const
{
    // When the world names the room's anchor, that decides alone. Otherwise the id does: "LP10001"
    // belongs to user 10001, while a bare "LP" belongs to nobody.
    const QString anchor = m_world.room(roomId).value(QStringLiteral("anchorId")).toString();
    if (!anchor.isEmpty()) {
        return anchor == peer.userId;
    }
    // An anchor's own room: "LD", "LR" or "LP" and the anchor's user id.
    return roomId.size() > 2 && roomId.mid(2) == peer.userId
        && (roomId.startsWith(QLatin1String("LD")) || roomId.startsWith(QLatin1String("LR"))
            || roomId.startsWith(QLatin1String("LP")));
}

bool RLocalServer::isInRoom(const Peer& peer, const QString& roomId) const
{
    // A room that was entered always counts. An anchor's own room also counts without entering, as
    // long as all rooms she entered are hers: having entered a channel room, she no longer hears
    // her own unless she entered that too.
    if (peer.rooms.contains(roomId)) {
        return true;
    }
    if (!isOwnRoom(peer, roomId)) {
        return false;
    }
    // An anchor hears its own room without entering it, unless it sits in
    // another one (a channel room, a friend's room).
    for (const QString& entered : peer.rooms) {
        if (!isOwnRoom(peer, entered)) {
            return false;
        }
    }
    return true;
}

void RLocalServer::pushWhere(const QByteArray& frame, const std::function<bool(const Peer&)>& to)
{
    // Sends the same encoded bytes to every signed-in peer the test accepts. The targets are
    // collected first, since sendFrame may drop peers; one that has gone by its turn is skipped
    // there.
    onServerThread([&] {
        QList<QWebSocket*> targets;
        for (auto it = m_peers.constBegin(); it != m_peers.constEnd(); ++it) {
            if (!it->userId.isEmpty() && to(it.value())) {
                targets.append(it.key());
            }
        }
        for (QWebSocket* socket : qAsConst(targets)) {
            sendFrame(socket, frame);
        }
    });
}

QByteArray RLocalServer::broadcastFrame(const QString& name, const RProtoBufMessage& message)
{
    RWireFrame frame;
    frame.kind = RWireFrame::Broadcast;
    frame.command = name;
    // The frame gets a copy, so it does not share the caller's message.
    frame.message = message.clone();
    return frame.encode();
}

bool RLocalServer::pushTo(int client, const QString& name, const RProtoBufMessage& message)
{
    const QByteArray frame = broadcastFrame(name, message);
    bool sent = false;
    onServerThread([&] {
        for (auto it = m_peers.constBegin(); it != m_peers.constEnd(); ++it) {
            // Addressed by connection, not by user, so an anonymous one is reached too. The return
            // right after sending matters, as sendFrame may have removed the entry.
            if (it->id == client) {
                sent = sendFrame(it.key(), frame);
                return;
            }
        }
    });
    return sent;
}

void RLocalServer::broadcast(const QString& name, const RProtoBufMessage& message)
{
    pushWhere(broadcastFrame(name, message), [](const Peer&) { return true; });
}

void RLocalServer::broadcastToRoom(
    const QString& roomId, const QString& name, const RProtoBufMessage& message, bool doerInside)
{
    // What a person does in a room she does from inside it: whoever the
    // broadcast names as its doer comes in first.
    if (doerInside) {
        // Her entry goes out before what she did, so viewers never see a deed by someone who is
        // not in the room. The entry broadcast itself comes back through this function but names
        // no doer in the table, which ends the recursion.
        onServerThread([&] { bringDoersInHere(roomId, name, message.toJsonObject()); });
    }
    pushWhere(broadcastFrame(name, message), [this, roomId](const Peer& peer) { return isInRoom(peer, roomId); });
}

void RLocalServer::pushToUser(const QString& userId, const QString& name, const RProtoBufMessage& message)
{
    // Reaches every connection signed in as this user, and nobody when there is none.
    pushWhere(broadcastFrame(name, message), [userId](const Peer& peer) { return peer.userId == userId; });
}

void RLocalServer::sendPopup(const QString& text)
{
    RWireFrame frame;
    frame.kind = RWireFrame::Popup;
    frame.text = text;
    pushWhere(frame.encode(), [](const Peer&) { return true; });
}

void RLocalServer::sendForceOffline(const QString& text)
{
    RWireFrame frame;
    frame.kind = RWireFrame::ForceOffline;
    frame.text = text;
    pushWhere(frame.encode(), [](const Peer&) { return true; });
}

void RLocalServer::sendSessionLimit()
{
    RWireFrame frame;
    frame.kind = RWireFrame::SessionLimit;
    pushWhere(frame.encode(), [](const Peer&) { return true; });
}

void RLocalServer::sendRaw(const QByteArray& bytes)
{
    // The bytes go out as they are, not wrapped in a frame, so a caller can send something the
    // client cannot decode.
    pushWhere(bytes, [](const Peer&) { return true; });
}

void RLocalServer::sendRawText(const QString& text)
{
    onServerThread([&] {
        for (auto it = m_peers.constBegin(); it != m_peers.constEnd(); ++it) {
            if (!it->userId.isEmpty()) {
                it.key()->sendTextMessage(text);
            }
        }
    });
}

// --- scenarios ---

bool RLocalServer::playScenario(const QString& path)
{
    bool played = false;
    onServerThread([&] { played = playScenarioHere(path); });
    return played;
}

bool RLocalServer::playScenarioHere(const QString& path)
{
    QString file = path;
    // A bare name is looked for in the world's "scenarios" folder; an absolute path or a resource
    // path is used as given.
    if (QFileInfo(path).isRelative() && !path.startsWith(QLatin1Char(':'))) {
        file = m_world.filePath(QStringLiteral("scenarios/") + path);
    }
    const QJsonDocument doc = file.isEmpty() ? QJsonDocument() : rReadJsonFile(file, "RLocalServer: scenario");
    if (!doc.isArray()) {
        qWarning() << "RLocalServer: no scenario" << path;
        return false;
    }
    int steps = 0;
    const QJsonArray array = doc.array();
    for (const QJsonValue& value : array) {
        QJsonObject step = value.toObject();
        const int at = step.value(QStringLiteral("at")).toInt();
        if (m_playingLive && !step.contains(QStringLiteral("dates"))
            && step.value(QStringLiteral("broadcast")).toString() == QLatin1String("RoomResult.EnterRoomBroadcast")) {
            // A live's scenarios play beside each other and beside the rooms'
            // rounds, which bring the same viewers in: one already in the
            // room when her entry comes goes out a while before it, if she
            // has been in for a while by then, and comes in again; one who
            // came in only just before stays, and nothing of her coming is
            // heard (not a leave and an entry at once).
            const QJsonObject message = step.value(QStringLiteral("message")).toObject();
            const QString userId = message.value(QStringLiteral("userId")).toString();
            QString roomId = message.value(QStringLiteral("roomId")).toString();
            roomId = roomId.isEmpty() ? step.value(QStringLiteral("room")).toString() : roomId;
            // Half the shortest absence. If that were 20000 ms, an entry at 30000 would get a
            // leave at 20000, played only when she has been in for at least 10000 by then.
            constexpr int kBefore = kShortestAbsence / 2;
            if (!userId.isEmpty() && !roomId.isEmpty()) {
                // The entry is left out if she is still in the room at its time because she came
                // in too recently for the leave below; isInAlreadyHere decides then.
                step.insert(QStringLiteral("unlessJustIn"), true);
                // An entry earlier than that has no room for a leave before it.
                if (at >= kBefore) {
                    scheduleStepHere(
                        QJsonObject { { QStringLiteral("goesOut"),
                            QJsonObject { { QStringLiteral("userId"), userId }, { QStringLiteral("roomId"), roomId },
                                { QStringLiteral("ifInFor"), kBefore } } } },
                        scenarioDelay(at - kBefore), true);
                }
            }
        }
        // Each step has a timer of its own, so their order in the file does not matter. Only steps
        // that were accepted are counted; the added leaves are not.
        if (scheduleStepHere(step, scenarioDelay(at), m_playingLive)) {
            ++steps;
        }
    }
    qInfo() << "RLocalServer: playing scenario" << path << "with" << steps << "steps";
    return true;
}

// Turns one step into a single-shot timer and returns it, or nullptr when the step is unknown or
// malformed. The kinds are tried in a fixed order, with "dates" first because such a step wraps
// one of another kind. A live step is listed twice, so it can be stopped with its live or with
// everything.
QObject* RLocalServer::scheduleStepHere(const QJsonObject& step, int delayMs, bool live)
{
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    if (step.contains(QStringLiteral("dates"))) {
        // A step of a festival plays on the festival's dates only, as the
        // world's calendar has them when its time comes.
        QJsonObject undated = step;
        undated.remove(QStringLiteral("dates"));
        QJsonObject fields;
        QString roomId;
        // Only a trial, its results are thrown away: a broken festival step is reported when the
        // scenario loads and not on the day it should play.
        if (undated.contains(QStringLiteral("broadcast")) && !broadcastOfStep(undated, fields, roomId)) {
            qWarning() << "RLocalServer: scenario step skipped:" << undated.value(QStringLiteral("broadcast"));
            delete timer;
            return nullptr;
        }
        connect(timer, &QTimer::timeout, this, [this, step, undated] {
            // Asked when the timer fires, so a scenario that runs past midnight goes by the new
            // day.
            if (isOnItsDates(step, QDate::currentDate())) {
                playStepHere(undated);
            } else {
                qInfo() << "RLocalServer: a step of other dates left out"
                        << step.value(QStringLiteral("dates")).toObject();
            }
        });
    } else if (step.contains(QStringLiteral("repeat"))) {
        const QJsonObject repeat = step.value(QStringLiteral("repeat")).toObject();
        const QJsonArray steps = repeat.value(QStringLiteral("steps")).toArray();
        // A round holds plain steps: a repeat inside a repeat would multiply.
        const bool nested = std::any_of(steps.begin(), steps.end(),
            [](const QJsonValue& each) { return each.toObject().contains(QStringLiteral("repeat")); });
        // The whole repeat is refused, not just its bad part. A minimum length keeps a missing or
        // zero "every", which reads as 0, from playing rounds without a pause.
        if (repeat.value(QStringLiteral("every")).toInt() < kShortestRound || steps.isEmpty() || nested) {
            qWarning() << "RLocalServer: scenario step skipped: a repeat needs plain steps and a round of"
                       << kShortestRound << "ms or more";
            delete timer;
            return nullptr;
        }
        connect(timer, &QTimer::timeout, this, [this, repeat, live] { playRoundHere(repeat, 0, live); });
    } else if (step.contains(QStringLiteral("broadcast"))) {
        const QString name = step.value(QStringLiteral("broadcast")).toString();
        QJsonObject fields;
        QString roomId;
        if (!broadcastOfStep(step, fields, roomId)) {
            qWarning() << "RLocalServer: scenario step skipped:" << name;
            delete timer;
            return nullptr;
        }
        connect(timer, &QTimer::timeout, this, [this, step, name, fields, roomId] {
            // Whether she is in the room can change until the step's time, so it is asked then and
            // not when the step is scheduled.
            if (!isInAlreadyHere(step)) {
                sendStepBroadcastHere(name, fields, roomId);
            }
        });
    } else if (step.contains(QStringLiteral("popup"))) {
        const QString text = step.value(QStringLiteral("popup")).toString();
        connect(timer, &QTimer::timeout, this, [this, text] { sendPopup(text); });
    } else if (step.contains(QStringLiteral("goesOut"))) {
        const QJsonObject who = step.value(QStringLiteral("goesOut")).toObject();
        connect(timer, &QTimer::timeout, this, [this, who] { goOutHere(who); });
    } else if (const ScenarioStep play = scenarioStepFor(m_scenarioSteps, step)) {
        // Handler and step are copied into the timer, so registering another handler later does
        // not change steps already scheduled.
        connect(timer, &QTimer::timeout, this, [play, step] { play(step); });
    } else {
        delete timer;
        return nullptr;
    }
    // The timer removes itself after it has fired; the lists hold guarded pointers, which turn
    // null by that.
    connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
    // Played timers are gone: the lists keep only those still to come, so a
    // room that repeats all day holds no more than one round of them.
    const auto gone = [](const QPointer<QObject>& each) { return each.isNull(); };
    m_scenarioTimers.erase(
        std::remove_if(m_scenarioTimers.begin(), m_scenarioTimers.end(), gone), m_scenarioTimers.end());
    m_liveScenarioTimers.erase(
        std::remove_if(m_liveScenarioTimers.begin(), m_liveScenarioTimers.end(), gone), m_liveScenarioTimers.end());
    m_scenarioTimers.append(timer);
    if (live) {
        m_liveScenarioTimers.append(timer);
    }
    timer->start(qMax(0, delayMs));
    return timer;
}

// Schedules the steps of one round and then a timer for the next, so only one round ahead exists
// at a time, however long the repeat lasts.
void RLocalServer::playRoundHere(const QJsonObject& repeat, int round, bool live)
{
    const QJsonArray steps = playedRound(repeat, round);
    int played = 0;
    for (const QJsonValue& value : steps) {
        const QJsonObject step = value.toObject();
        // The step's time counts from the start of its round, which is now.
        if (scheduleStepHere(step, scenarioDelay(step.value(QStringLiteral("at")).toInt()), live)) {
            ++played;
        }
    }
    if (round == 0) {
        qInfo() << "RLocalServer: repeating" << played << "steps every"
                << repeat.value(QStringLiteral("every")).toInt() / 1000 << "s";
    }
    const int rounds = repeat.value(QStringLiteral("rounds")).toInt();
    // Zero or no "rounds" repeats until it is stopped. With 3, the rounds 0, 1 and 2 play and the
    // last one starts no further timer.
    if (rounds > 0 && round + 1 >= rounds) {
        return;
    }
    // The next round is a timer of its own: stopping the scenario stops the rounds.
    auto* next = new QTimer(this);
    next->setSingleShot(true);
    connect(next, &QTimer::timeout, this, [this, repeat, round, live] { playRoundHere(repeat, round + 1, live); });
    connect(next, &QTimer::timeout, next, &QObject::deleteLater);
    m_scenarioTimers.append(next);
    if (live) {
        m_liveScenarioTimers.append(next);
    }
    next->start(scenarioDelay(repeat.value(QStringLiteral("every")).toInt()));
}

namespace {

// What kind of step it is: its broadcast's name, or the key of its kind.
QString stepKind(const QJsonObject& step)
{
    // Steps of one kind trade places between rounds, and two broadcasts of different names are two
    // kinds.
    if (step.contains(QStringLiteral("broadcast"))) {
        return step.value(QStringLiteral("broadcast")).toString();
    }
    // A QJsonObject gives its keys in sorted order, so steps with the same keys always get the
    // same kind.
    for (auto it = step.constBegin(); it != step.constEnd(); ++it) {
        if (it.key() != QLatin1String("at")) {
            return it.key();
        }
    }
    return QString();
}

// A line of a room's chat: an IM step to a group.
bool isChatLine(const QJsonObject& step)
{
    return step.value(QStringLiteral("im")).toObject().contains(QStringLiteral("group"));
}

// What a chat line says: the text of its first item that has one.
QString textOfLine(const QJsonObject& im)
{
    for (const QJsonValue& value : im.value(QStringLiteral("items")).toArray()) {
        const QJsonObject item = value.toObject();
        // A line carries its text either directly or inside the payload of a custom item, which is
        // itself JSON written as a text and has to be parsed once more.
        if (item.value(QStringLiteral("text")).isString()) {
            return item.value(QStringLiteral("text")).toString();
        }
        const QJsonObject custom = item.value(QStringLiteral("custom")).toObject();
        const QString payload = custom.value(QStringLiteral("payload")).toString();
        const QJsonValue text = QJsonDocument::fromJson(payload.toUtf8()).object().value(QStringLiteral("text"));
        if (text.isString()) {
            return text.toString();
        }
    }
    return QString();
}

// The chat line im with text said in place of its own.
QJsonObject sayingInstead(QJsonObject im, const QString& text)
{
    QJsonArray items = im.value(QStringLiteral("items")).toArray();
    // Every item that holds a text gets the new one, in whichever of the two places textOfLine
    // would read it. Items without a text, such as pictures, stay as they are.
    for (int i = 0; i < items.size(); ++i) {
        QJsonObject item = items.at(i).toObject();
        if (item.value(QStringLiteral("text")).isString()) {
            item.insert(QStringLiteral("text"), text);
        }
        QJsonObject custom = item.value(QStringLiteral("custom")).toObject();
        QJsonObject line
            = QJsonDocument::fromJson(custom.value(QStringLiteral("payload")).toString().toUtf8()).object();
        if (line.value(QStringLiteral("text")).isString()) {
            line.insert(QStringLiteral("text"), text);
            // The payload is written back as compact JSON text, the form it came in. displayText
            // is changed along with it, but only where it was given.
            custom.insert(
                QStringLiteral("payload"), QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact)));
            if (custom.contains(QStringLiteral("displayText"))) {
                custom.insert(QStringLiteral("displayText"), text);
            }
            item.insert(QStringLiteral("custom"), custom);
        }
        items.replace(i, item);
    }
    im.insert(QStringLiteral("items"), items);
    return im;
}

// Every text a step holds, however deep: the ids of the people it names
// among them.
void collectTexts(const QJsonValue& value, QSet<QString>& into)
{
    if (value.isString()) {
        into.insert(value.toString());
    } else if (value.isArray()) {
        for (const QJsonValue& each : value.toArray()) {
            collectTexts(each, into);
        }
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            collectTexts(it.value(), into);
        }
    }
}

// The leaves that keep a viewer seen in the room from being told as coming
// in again: in the steps of one round (`earlier`, from 0) and of the round
// after it (`later`, from `every`), each entry of the later round gets one
// halfway from the viewer's last step before it to the entry, if that leaves
// her out long enough. A viewer not seen before her entry is taken as maybe
// there from the start of the steps (a room's listed audience): her leave is
// played only if she is in the room then. Times are from earlier's start.
QVector<QJsonObject> staysBetween(const QJsonArray& earlier, const QJsonArray& later, qint64 every)
{
    // A step with its time on a common scale that begins with the earlier round; late marks the
    // steps of the later one.
    struct Timed
    {
        qint64 at;
        QJsonObject step;
        bool late;
    };
    QVector<Timed> steps;
    for (const QJsonValue& value : earlier) {
        steps.append({ qint64(value.toObject().value(QStringLiteral("at")).toDouble()), value.toObject(), false });
    }
    for (const QJsonValue& value : later) {
        steps.append(
            { every + qint64(value.toObject().value(QStringLiteral("at")).toDouble()), value.toObject(), true });
    }
    // Stable, so steps at the same moment keep the order they are written in.
    std::stable_sort(steps.begin(), steps.end(), [](const Timed& a, const Timed& b) { return a.at < b.at; });
    // Without an earlier round the scale still begins one round before, so the later round's own
    // start is taken as the time an unseen viewer was there from.
    const qint64 start = earlier.isEmpty() ? every : 0;
    QHash<QString, qint64> seen; // viewer -> her last step
    QSet<QString> out; // viewers who left after it
    QVector<QJsonObject> stays;
    for (const Timed& each : qAsConst(steps)) {
        const QString kind = each.step.value(QStringLiteral("broadcast")).toString();
        const QJsonObject message = each.step.value(QStringLiteral("message")).toObject();
        const QString userId = message.value(QStringLiteral("userId")).toString();
        // Someone who leaves by a step of her own needs no added leave before she comes again.
        if (kind == QLatin1String("RoomResult.LeaveRoomBroadcast") && !userId.isEmpty()) {
            out.insert(userId);
            seen.insert(userId, each.at);
            continue;
        }
        if (kind == QLatin1String("RoomResult.EnterRoomBroadcast") && !userId.isEmpty() && each.late) {
            QString roomId = message.value(QStringLiteral("roomId")).toString();
            roomId = roomId.isEmpty() ? each.step.value(QStringLiteral("room")).toString() : roomId;
            // Seen at 20000, with rounds of 60000 and an entry 10000 into the later one, she
            // enters at 70000. The gap is 50000, so her leave is put at 45000, provided the gap is
            // not below kShortestAbsence.
            const qint64 last = seen.value(userId, start);
            if (!roomId.isEmpty() && !out.contains(userId) && each.at - last >= RLocalServer::kShortestAbsence) {
                stays.append(QJsonObject { { QStringLiteral("at"), double(last + (each.at - last) / 2) },
                    { QStringLiteral("goesOut"),
                        QJsonObject { { QStringLiteral("userId"), userId }, { QStringLiteral("roomId"), roomId } } } });
            }
        }
        // Marked as seen only after the entry was judged, because the entry names her too. The
        // texts collected include more than ids, but only user ids are ever looked up.
        QSet<QString> named;
        collectTexts(each.step, named);
        for (const QString& id : qAsConst(named)) {
            seen.insert(id, each.at);
            out.remove(id);
        }
    }
    return stays;
}

} // namespace

// Gives the steps of a round as they are played: the rotated ones from repeatRound, entries marked
// to be left out for someone already inside, and the leaves that make re-entries plausible. Added
// leaves stand at the end, so the result is not sorted by time.
QJsonArray RLocalServer::playedRound(const QJsonObject& repeat, int round)
{
    round = qMax(0, round);
    QJsonArray played = repeatRound(repeat, round);
    for (int i = 0; i < played.size(); ++i) {
        QJsonObject step = played.at(i).toObject();
        if (step.value(QStringLiteral("broadcast")).toString() == QLatin1String("RoomResult.EnterRoomBroadcast")) {
            step.insert(QStringLiteral("unlessIn"), true);
            played.replace(i, step);
        }
    }
    const qint64 every = repeat.value(QStringLiteral("every")).toInt();
    const int rounds = repeat.value(QStringLiteral("rounds")).toInt();
    // This round's leaves: those before its own entries that fall in it, and
    // those before the next round's entries that fall in it.
    const QJsonArray previous = round > 0 ? repeatRound(repeat, round - 1) : QJsonArray();
    // Times here count from the previous round's start. With rounds of 60000, a leave at 70000
    // belongs to this round and becomes 10000; one at 45000 was already played by the round
    // before.
    for (QJsonObject stay : staysBetween(previous, played, every)) {
        const qint64 at = qint64(stay.value(QStringLiteral("at")).toDouble());
        if (at >= every) {
            stay.insert(QStringLiteral("at"), double(at - every));
            played.append(stay);
        }
    }
    // The last round has no entries after it to prepare for.
    if (rounds <= 0 || round + 1 < rounds) {
        // Built afresh, since the array above now holds the added leaves as well.
        const QJsonArray thisRound = repeatRound(repeat, round);
        for (const QJsonObject& stay : staysBetween(thisRound, repeatRound(repeat, round + 1), every)) {
            if (qint64(stay.value(QStringLiteral("at")).toDouble()) < every) {
                played.append(stay);
            }
        }
    }
    return played;
}

// Makes the steps of a round from those written. Within each kind the contents move on by one
// place a round while the times stay, and chat lines from the second round on get new texts. The
// result depends only on the arguments, so a look ahead sees the same round that is played.
QJsonArray RLocalServer::repeatRound(const QJsonObject& repeat, int round)
{
    const QJsonArray steps = repeat.value(QStringLiteral("steps")).toArray();
    round = qMax(0, round);
    // The places of each kind's steps, in order.
    QHash<QString, QVector<int>> kinds;
    for (int i = 0; i < steps.size(); ++i) {
        kinds[stepKind(steps.at(i).toObject())].append(i);
    }
    // A room's chat says new things in every round after the first: each
    // speaker goes on through the room's lines (those of the round's chat but
    // the ones said only once a live, "once", such as greetings, then the
    // repeat's own "lines"), leaving out her own of the first round, from
    // where her first line stands among them; nobody says a line again before
    // she has said all the others. The first round is as written, and every
    // round speaks at the same times.
    QStringList lines;
    QHash<QString, int> spoken; // lines a speaker says in a round after the first
    QHash<QString, int> firstLine; // where a speaker's first line stands among the lines
    QHash<QString, QSet<QString>> own; // what a speaker says in the first round
    QHash<int, int> rank; // a chat step's place among its speaker's
    for (int i = 0; i < steps.size(); ++i) {
        if (!isChatLine(steps.at(i).toObject())) {
            continue;
        }
        const QJsonObject im = steps.at(i).toObject().value(QStringLiteral("im")).toObject();
        const QString from = im.value(QStringLiteral("from")).toString();
        const QString text = textOfLine(im);
        own[from].insert(text);
        // Taken before the count goes up: a speaker's first line has rank 0, her second rank 1.
        rank.insert(i, spoken.value(from));
        spoken[from] += 1;
        // Lines said once still count as the speaker's own and among the number she says, but are
        // not offered to others.
        if (im.value(QStringLiteral("once")).toBool()) {
            continue;
        }
        if (!text.isEmpty() && !lines.contains(text)) {
            lines.append(text);
        }
        if (!firstLine.contains(from)) {
            // A line without text is not in the list, and its index of -1 becomes 0.
            firstLine.insert(from, int(qMax(0, lines.indexOf(text))));
        }
    }
    for (const QJsonValue& value : repeat.value(QStringLiteral("lines")).toArray()) {
        if (!value.toString().isEmpty() && !lines.contains(value.toString())) {
            lines.append(value.toString());
        }
    }
    QJsonArray out;
    for (int i = 0; i < steps.size(); ++i) {
        const QJsonObject slot = steps.at(i).toObject();
        const QVector<int>& same = kinds.value(stepKind(slot));
        const int place = int(same.indexOf(i));
        // Entries of A, B and C at 1000, 5000 and 9000 become B, C and A at those times in round
        // 1, and C, A and B in round 2. After as many rounds as the kind has steps, the order
        // returns.
        const int from = same.at((place + round) % same.size());
        QJsonObject step = steps.at(from).toObject();
        step.insert(QStringLiteral("at"), slot.value(QStringLiteral("at")));
        if (isChatLine(step)) {
            QJsonObject im = step.value(QStringLiteral("im")).toObject();
            im.remove(QStringLiteral("once"));
            const QString speaker = im.value(QStringLiteral("from")).toString();
            QStringList hers;
            int first = 0;
            // In the first round this loop does not run, so hers stays empty and the line is said
            // as written.
            for (int each = 0; round > 0 && each < lines.size(); ++each) {
                if (!own.value(speaker).contains(lines.at(each))) {
                    // Turns her place among all lines into one among those left to her, by
                    // counting only the lines before it that are not her own.
                    first += each < firstLine.value(speaker) ? 1 : 0;
                    hers.append(lines.at(each));
                }
            }
            if (!hers.isEmpty()) {
                // How many lines she has said since the first round. Take lines a, b, c, d, with c
                // her only own one: hers is a, b, d and first is 2. In rounds 1, 2, 3 and 4 she
                // says d, a, b and then d again.
                const qint64 nth = qint64(round - 1) * spoken.value(speaker) + rank.value(from);
                im = sayingInstead(im, hers.at(int((first + nth) % hers.size())));
            }
            step.insert(QStringLiteral("im"), im);
        }
        out.append(step);
    }
    return out;
}

// Lists what a scenario would play up to untilMs without playing it, with every repeat written out
// and times counted from the scenario's start. The list is not in order of time: a repeat's rounds
// follow each other before the next step's entries, so a caller that needs the order must sort it.
QJsonArray RLocalServer::unrolledScenario(const QJsonArray& steps, qint64 untilMs, int maxRounds)
{
    QJsonArray out;
    for (const QJsonValue& value : steps) {
        const QJsonObject step = value.toObject();
        // A negative time counts as 0, as it does when played.
        const qint64 at = qMax(0, step.value(QStringLiteral("at")).toInt());
        if (!step.contains(QStringLiteral("repeat"))) {
            if (at <= untilMs) {
                out.append(step);
            }
            continue;
        }
        const QJsonObject repeat = step.value(QStringLiteral("repeat")).toObject();
        const QJsonArray inner = repeat.value(QStringLiteral("steps")).toArray();
        const qint64 every = repeat.value(QStringLiteral("every")).toInt();
        // As the player does: such a repeat is skipped whole.
        if (every < kShortestRound || std::any_of(inner.begin(), inner.end(), [](const QJsonValue& each) {
                return each.toObject().contains(QStringLiteral("repeat"));
            })) {
            continue;
        }
        // A look ahead with no end in time still ends.
        constexpr int kMostRounds = 10000;
        int rounds = repeat.value(QStringLiteral("rounds")).toInt();
        if (rounds <= 0 || rounds > kMostRounds) {
            rounds = kMostRounds;
        }
        // maxRounds only lowers the number of rounds; zero or less sets no limit.
        if (maxRounds > 0 && maxRounds < rounds) {
            rounds = maxRounds;
        }
        // A repeat at 5000 with rounds of 60000, looked at up to 130000, starts rounds at 5000,
        // 65000 and 125000. Of the last, only steps up to 5000 into it are kept by the test below.
        for (int round = 0; round < rounds && at + round * every <= untilMs; ++round) {
            for (const QJsonValue& each : playedRound(repeat, round)) {
                QJsonObject played = each.toObject();
                const qint64 when = at + round * every + qMax(0, played.value(QStringLiteral("at")).toInt());
                if (when <= untilMs) {
                    played.insert(QStringLiteral("at"), double(when));
                    out.append(played);
                }
            }
        }
    }
    return out;
}

void RLocalServer::onScenarioStep(const QString& key, ScenarioStep handler)
{
    // The table is read and written on the server's thread only, so it needs no lock.
    onServerThread([&] { m_scenarioSteps.insert(key, handler); });
}

void RLocalServer::setLiveScenario(const QString& path)
{
    // Takes effect when playLiveScenarios is next called; a scenario already playing goes on.
    onServerThread([&] { m_liveScenario = path; });
}

void RLocalServer::setScenarioPace(double pace)
{
    // A pace of 2 plays twice as fast, and zero or less means the normal pace. Timers already
    // started keep the delay they were given.
    m_scenarioPace.store(pace > 0 ? pace : 1.0);
}

int RLocalServer::scenarioDelay(int atMs) const
{
    // A step at 12000 with a pace of 4 waits 3000 ms.
    return int(qMax(0, atMs) / m_scenarioPace.load());
}

QString RLocalServer::seasonOf(const QDate& date)
{
    static const char* const kSeasons[] = { "冬日", "春日", "夏日", "秋日" };
    // December gives 12 % 12 / 3 = 0, March 1, June 2 and November 3, so each season is three
    // whole months and winter starts in December.
    return QString::fromUtf8(kSeasons[date.month() % 12 / 3]);
}

QString RLocalServer::seasonPicturesOf(const QDate& date)
{
    static const char* const kSeasons[] = { "winter", "spring", "summer", "autumn" };
    // The same index as in seasonOf; the two tables must keep the same order, or the pictures
    // would not fit the season's name.
    return QString::fromLatin1(kSeasons[date.month() % 12 / 3]);
}

bool RLocalServer::isOnItsDates(const QJsonObject& step, const QDate& date)
{
    if (!step.contains(QStringLiteral("dates"))) {
        return true;
    }
    const QJsonObject dates = step.value(QStringLiteral("dates")).toObject();
    const auto dayOf = [](const QString& monthDay) {
        // The year 2000 is a leap year, so "02-29" is a valid day here. A day becomes month times
        // 100 plus day: "12-01" is 1201.
        const QDate day = QDate::fromString(QStringLiteral("2000-") + monthDay, QStringLiteral("yyyy-MM-dd"));
        return day.isValid() ? day.month() * 100 + day.day() : -1;
    };
    const int from = dayOf(dates.value(QStringLiteral("from")).toString());
    const int to = dayOf(dates.value(QStringLiteral("to")).toString());
    // A window with an unreadable end matches no day, so its step is left out rather than played
    // all year.
    if (from < 0 || to < 0 || !date.isValid()) {
        return false;
    }
    // In the window "12-01" to "01-31", 1201 to 131, January 15 is 115 and fits by its end,
    // December 24 is 1224 and fits by its start, and November 5, 1105, fits neither.
    const int day = date.month() * 100 + date.day();
    // A window over the new year ("12-01" to "01-31") wraps.
    return from <= to ? day >= from && day <= to : day >= from || day <= to;
}

QString RLocalServer::liveScenario() const
{
    QString path;
    onServerThread([&] { path = m_liveScenario; });
    return path;
}

void RLocalServer::playLiveScenarios()
{
    onServerThread([this] {
        // A live plays its scenarios once: what an earlier live left running stops.
        stopLiveScenarios();
        // A live opens with the rooms' listed audience alone: who came into
        // the last one has gone.
        RLocalRoomLedger::of(*this)->emptyRooms();
        // Entry times are cleared together with the ledger's rooms; a time left from the last live
        // would make a listed viewer look as if she had come in during this one.
        m_cameInAt.clear();
        const QString scenario = m_liveScenario;
        if (scenario.isEmpty()) {
            return;
        }
        // While this is set, playScenarioHere lists its steps as the live's and prepares their
        // entries. It is cleared below as soon as all files are scheduled, long before the steps
        // themselves play.
        m_playingLive = true;
        // Raised before the steps are read, so "${LIVE}" in them already has the new number.
        ++m_lives;
        playScenarioHere(scenario);
        const QFileInfo info(scenario);
        const QString world = m_world.folder();
        // Only for a bare file name: "party.json" also plays each "party-*.json" beside it, in
        // order of name.
        if (info.isRelative() && !scenario.contains(QLatin1Char('/')) && !world.isEmpty()) {
            const QStringList siblings = QDir(world + QStringLiteral("/scenarios"))
                                             .entryList({ info.completeBaseName() + QStringLiteral("-*.json") },
                                                 QDir::Files | QDir::Readable, QDir::Name);
            for (const QString& sibling : siblings) {
                playScenarioHere(sibling);
            }
        }
        m_playingLive = false;
    });
}

void RLocalServer::stopLiveScenarios()
{
    onServerThread([this] {
        int stopped = 0;
        for (const QPointer<QObject>& timer : qAsConst(m_liveScenarioTimers)) {
            if (timer) {
                ++stopped;
                // Played timers have become null already, so only steps still to come are counted.
                // The same timers turn null in the list of all scenario timers.
                delete timer.data();
            }
        }
        m_liveScenarioTimers.clear();
        if (stopped > 0) {
            qInfo() << "RLocalServer: the live's scenarios stopped," << stopped << "steps left unplayed";
        }
    });
}

// Fills the marks of a step's message, checks that the message fits its type and finds the room it
// goes to. Returns false for a step that cannot be sent; an empty roomId with true means everyone.
bool RLocalServer::broadcastOfStep(const QJsonObject& step, QJsonObject& fields, QString& roomId) const
{
    const QString name = step.value(QStringLiteral("broadcast")).toString();
    if (name.isEmpty()) {
        return false;
    }
    fields = withLocalAddresses(step.value(QStringLiteral("message")), httpUrl(), m_lives.load());
    RProtoBufMessage message;
    // The part before the dot names the proto file: "RoomResult.EnterRoomBroadcast" is looked up
    // in "RoomResult.proto".
    message.make(name.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"), name);
    if (!message.fromJsonObject(fields)) {
        return false;
    }
    // A platform-wide broadcast ("everyone") reaches every room even when its
    // message names the room it came from; one whose message names no room
    // goes to the step's "room" when it names one.
    roomId.clear();
    if (!step.value(QStringLiteral("everyone")).toBool()) {
        message.getString(QStringLiteral("roomId"), roomId, QString());
        if (roomId.isEmpty()) {
            roomId = step.value(QStringLiteral("room")).toString();
        }
    }
    return true;
}

// Sends a broadcast and first brings the room's state in line with it: rank, audience, entry times
// and online count. It calls itself for the leaves an entry needs. fields is a copy, since several
// of its values are set here whatever the step says.
void RLocalServer::sendStepBroadcastHere(const QString& name, QJsonObject fields, const QString& roomId)
{
    // A viewer made a noble holds the rank from then on, in every message
    // that names her.
    if (name == QLatin1String("NobleResult.NobleBroadcastResult")) {
        const QString userId = fields.value(QStringLiteral("userId")).toString();
        QJsonObject user = m_world.user(userId);
        if (!user.isEmpty() && fields.contains(QStringLiteral("nobleId"))) {
            user.insert(QStringLiteral("nobleId"), fields.value(QStringLiteral("nobleId")).toInt());
            m_world.setUser(userId, user);
        }
    }
    // Who is in the room follows its entries and leaves: one who is in it
    // already goes out before she comes in again, one who sits in another
    // room goes out of that one first (its viewers hear her leave: a person
    // is in one room at a time), and the room's count is its audience after
    // the step.
    const bool entry = name == QLatin1String("RoomResult.EnterRoomBroadcast");
    const bool leave = name == QLatin1String("RoomResult.LeaveRoomBroadcast");
    const QString userId = fields.value(QStringLiteral("userId")).toString();
    // The room whose audience changes: the message's own, or else the one the step is sent to.
    // Where the broadcast goes is decided by roomId alone.
    QString room = fields.value(QStringLiteral("roomId")).toString();
    room = room.isEmpty() ? roomId : room;
    bool wentOut = false;
    if ((entry || leave) && !userId.isEmpty() && !room.isEmpty()) {
        RLocalRoomLedger* ledger = RLocalRoomLedger::of(*this);
        // Asked before anything changes; the cases below rest on where she was before this step.
        const bool inside = roomAudienceHere(room).contains(userId);
        if (entry) {
            for (const QString& other : roomsWithAudience()) {
                if (other != room && roomAudienceHere(other).contains(userId)) {
                    // The inner call is a leave and does not come into this loop again, so the
                    // recursion is one level deep.
                    sendStepBroadcastHere(QStringLiteral("RoomResult.LeaveRoomBroadcast"),
                        QJsonObject { { QStringLiteral("userId"), userId }, { QStringLiteral("roomId"), other } },
                        other);
                }
            }
        }
        const QString stay = room + QLatin1Char('/') + userId;
        // One the room lists who has not come in during this live was there
        // before it began: she is told as coming in, with no leave before.
        const bool cameIn = m_cameInAt.contains(stay);
        if (entry) {
            if (!m_worldClock.isValid()) {
                m_worldClock.start();
            }
            m_cameInAt.insert(stay, m_worldClock.elapsed());
        } else if (leave && !m_reentering) {
            m_cameInAt.remove(stay);
        }
        // Three kinds of entry: a listed viewer who was there from the start is only recorded, one
        // who came in during this live goes out first, and one from outside simply comes in.
        if (entry && inside && !cameIn) {
            ledger->comeIn(room, userId);
        } else if (entry && inside) {
            m_reentering = true;
            sendStepBroadcastHere(QStringLiteral("RoomResult.LeaveRoomBroadcast"),
                QJsonObject { { QStringLiteral("userId"), userId }, { QStringLiteral("roomId"), room } }, roomId);
            m_reentering = false;
            ledger->comeIn(room, userId);
        } else if (entry) {
            ledger->comeIn(room, userId);
        } else if (inside) {
            ledger->goOut(room, userId);
        }
        // A leave that is half of a re-entry does not count as going out, so sigWentOut is not
        // emitted for it.
        wentOut = leave && inside && !m_reentering;
        // Taken after the ledger was changed, so the number includes one who came in and leaves
        // out one who went.
        fields.insert(QStringLiteral("onlineNum"), int(roomAudienceHere(room).size()));
        // A viewer is new in a room only the first time she comes into it,
        // whatever the step says: a scenario plays again in every live, and
        // one who sat in it before has been in it.
        // A room is known by its anchor; a hall of a channel, which has none, by its id.
        QString place = RLocalRoomLedger::anchorOfRoom(*this, room);
        if (place.isEmpty()) {
            place = QStringLiteral("room ") + room;
        }
        if (entry) {
            // enterRoom stands first because it also records the visit; behind the other test it
            // would be skipped for someone who was inside.
            fields.insert(QStringLiteral("isNewUser"), ledger->enterRoom(place, userId) && !inside);
            ledger->noteStay(room, userId);
        } else if (wentOut) {
            // One of the audience a room lists has been in it, though she
            // never came in while the server watched: back, she is not new.
            ledger->enterRoom(place, userId);
        }
    }
    // The people it names as the world holds them now, their names then
    // encoded where the client decodes them.
    localpeople::tellAsNow(m_world, name, fields);
    // Built only now, from the fields as they were changed above. Names are encoded last, after
    // the present ones were put in.
    RProtoBufMessage message;
    message.make(name.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"), name);
    if (!message.fromJsonObject(fields)) {
        qWarning() << "RLocalServer: scenario broadcast left out:" << name;
        return;
    }
    localwire::encodeNames(name, message);
    if (roomId.isEmpty()) {
        broadcast(name, message);
    } else {
        broadcastToRoom(roomId, name, message);
    }
    // After the broadcast has gone out, so whoever reacts to the signal does so when the room has
    // been told.
    if (wentOut) {
        emit sigWentOut(room, userId);
    }
}

// The function given is asked on the server's thread whenever the code needs to know who is in a
// room. Without one, only those who came in during the live count as the audience.
void RLocalServer::setRoomAudience(RoomAudience audience)
{
    onServerThread([&] { m_roomAudience = audience; });
}

QStringList RLocalServer::roomsWithAudience()
{
    // Rooms someone came into and rooms the world lists an audience for, each once. An unreadable
    // file leaves the first kind only.
    QStringList rooms = RLocalRoomLedger::of(*this)->roomsCameInto();
    bool readable = false;
    const QByteArray bytes = m_world.readFile(QStringLiteral("service.json"), &readable);
    if (readable) {
        for (const QString& roomId :
            QJsonDocument::fromJson(bytes).object().value(QStringLiteral("roomMembers")).toObject().keys()) {
            if (!rooms.contains(roomId)) {
                rooms << roomId;
            }
        }
    }
    return rooms;
}

QStringList RLocalServer::roomAudienceHere(const QString& roomId)
{
    return m_roomAudience ? m_roomAudience(roomId) : RLocalRoomLedger::of(*this)->cameIn(roomId);
}

namespace {

// Where a room's broadcast names the person who did what it tells: the path
// to her id ("a[].b" reads b in each object of the array a) and, beside the
// id, the fields of her name and wealth level.
struct DoerField
{
    // name and level are nullptr where the message has no such field; the three texts are
    // literals.
    const char* path;
    const char* name;
    const char* level;
};

const QHash<QString, QVector<DoerField>>& doerFields()
{
    static const QHash<QString, QVector<DoerField>> fields {
        { QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast"),
            { { "fromUserId", "fromNickName", "fromFunlevel" } } },
        { QStringLiteral("LiveResult.LiveScreenBroadcast"), { { "userId", "nickName", "funLevel" } } },
        { QStringLiteral("HeadStampResult.HeadStampBroadcast"), { { "senderId", "senderName", nullptr } } },
        { QStringLiteral("UserResult.stampBroadcast"), { { "sendUserId", "sendNickName", nullptr } } },
        { QStringLiteral("UserResult.stampNewBroadcast"), { { "sendUserId", "sendNickName", nullptr } } },
        { QStringLiteral("NobleResult.NobleBroadcastResult"), { { "userId", nullptr, nullptr } } },
        { QStringLiteral("LiveResult.UserGuardBroadcast"), { { "userId", "useName", nullptr } } },
        { QStringLiteral("BroadcastResult.RoomFloatNotifyBroadcast"), { { "userId", "nickName", nullptr } } },
        { QStringLiteral("RankResult.LiveRoomTotalTyrantBroadcast"), { { "userId", "nickName", nullptr } } },
        { QStringLiteral("RoomResult.JoinVoteTicketBroadcast"), { { "userId", "nickName", nullptr } } },
        { QStringLiteral("RoomResult.RoomActionBroadcast"), { { "userId", nullptr, nullptr } } },
        { QStringLiteral("ActivityResult.prankSoundAnchorList"), { { "info[].info[].sendUserId", nullptr, nullptr } } },
        { QStringLiteral("ActivityResult.OpenBoxResult"), { { "userId", "nickName", nullptr } } },
        { QStringLiteral("BagResult.AtmosphereGiftEventBroadcast"), { { "events[].sendUserId", nullptr, nullptr } } },
    };
    return fields;
}

// The doers an object names along path, each with what it says of her (a
// name the client decodes may have been encoded on its way out already).
void collectDoers(const QJsonObject& object, const QStringList& path, const DoerField& field,
    const QSet<QString>& encoded, QVector<QPair<QString, QJsonObject>>& doers)
{
    if (path.isEmpty()) {
        return;
    }
    QString key = path.first();
    if (path.size() == 1) {
        const QString userId = object.value(key).toString();
        if (userId.isEmpty()) {
            return;
        }
        QJsonObject known;
        const QString name = field.name ? object.value(QLatin1String(field.name)).toString() : QString();
        if (!name.isEmpty()) {
            // Decoded only when this broadcast sends the field encoded, as a plain name that holds
            // a percent sign would be changed by it.
            known.insert(QStringLiteral("nickName"),
                encoded.contains(QLatin1String(field.name)) ? QUrl::fromPercentEncoding(name.toUtf8()) : name);
        }
        if (field.level && object.value(QLatin1String(field.level)).isDouble()) {
            known.insert(QStringLiteral("funLevel"), object.value(QLatin1String(field.level)));
        }
        doers.append({ userId, known });
        return;
    }
    const QStringList rest = path.mid(1);
    // For "events[].sendUserId" the first part names the array "events", and "sendUserId" is then
    // read in each of its objects, so one message can name several doers.
    if (key.endsWith(QLatin1String("[]"))) {
        key.chop(2);
        for (const QJsonValue& each : object.value(key).toArray()) {
            collectDoers(each.toObject(), rest, field, encoded, doers);
        }
    } else {
        collectDoers(object.value(key).toObject(), rest, field, encoded, doers);
    }
}

} // namespace

void RLocalServer::bringDoersInHere(const QString& roomId, const QString& name, const QJsonObject& fields)
{
    const auto it = doerFields().constFind(name);
    // A broadcast that is not in the table brings nobody in, and neither does one without a room.
    if (roomId.isEmpty() || it == doerFields().constEnd()) {
        return;
    }
    QVector<QPair<QString, QJsonObject>> doers;
    const QSet<QString> encoded = localwire::encodedFields(name);
    for (const DoerField& field : it.value()) {
        collectDoers(fields, QString::fromLatin1(field.path).split(QLatin1Char('.')), field, encoded, doers);
    }
    for (const auto& doer : qAsConst(doers)) {
        bringIntoRoom(roomId, doer.first, doer.second);
    }
}

void RLocalServer::bringIntoRoom(const QString& roomId, const QString& userId, const QJsonObject& known)
{
    onServerThread([&] {
        if (roomId.isEmpty() || userId.isEmpty()) {
            return;
        }
        const QString anchorId = RLocalRoomLedger::anchorOfRoom(*this, roomId);
        // An anchor is at home in her own room; a group that is no room has nobody to enter.
        if (anchorId == userId || (anchorId.isEmpty() && m_world.room(roomId).isEmpty())
            || roomAudienceHere(roomId).contains(userId)) {
            return;
        }
        // What the broadcast said of her goes into her entry, with the ids set on top. Sending it
        // as a scenario entry makes the rest follow: she leaves other rooms and the count and the
        // ledger are kept.
        QJsonObject fields = known;
        fields.insert(QStringLiteral("userId"), userId);
        fields.insert(QStringLiteral("roomId"), roomId);
        sendStepBroadcastHere(QStringLiteral("RoomResult.EnterRoomBroadcast"), fields, roomId);
    });
}

// Plays one step now, whatever its "at" says. False means that its kind is unknown or its message
// cannot be built.
bool RLocalServer::playStep(const QJsonObject& step)
{
    bool played = false;
    onServerThread([&] { played = playStepHere(step); });
    return played;
}

bool RLocalServer::playStepHere(const QJsonObject& step)
{
    if (step.contains(QStringLiteral("dates"))) {
        if (!isOnItsDates(step, QDate::currentDate())) {
            qInfo() << "RLocalServer: a step of other dates left out" << step.value(QStringLiteral("dates")).toObject();
            // A step of another day was understood and rightly left out, so this counts as played.
            return true;
        }
        QJsonObject undated = step;
        undated.remove(QStringLiteral("dates"));
        return playStepHere(undated);
    }
    if (step.contains(QStringLiteral("repeat"))) {
        // Wrapped without its other keys and not tied to a live: stopLiveScenarios leaves it
        // running and stopScenario ends it.
        return scheduleStepHere(
                   QJsonObject { { QStringLiteral("repeat"), step.value(QStringLiteral("repeat")) } }, 0, false)
            != nullptr;
    }
    if (step.contains(QStringLiteral("broadcast"))) {
        const QString name = step.value(QStringLiteral("broadcast")).toString();
        QJsonObject fields;
        QString roomId;
        if (!broadcastOfStep(step, fields, roomId)) {
            qWarning() << "RLocalServer: step skipped:" << name;
            return false;
        }
        if (!isInAlreadyHere(step)) {
            sendStepBroadcastHere(name, fields, roomId);
        }
        return true;
    }
    if (step.contains(QStringLiteral("popup"))) {
        sendPopup(step.value(QStringLiteral("popup")).toString());
        return true;
    }
    if (step.contains(QStringLiteral("goesOut"))) {
        goOutHere(step.value(QStringLiteral("goesOut")).toObject());
        return true;
    }
    if (const ScenarioStep play = scenarioStepFor(m_scenarioSteps, step)) {
        play(step);
        return true;
    }
    return false;
}

void RLocalServer::goOutHere(const QJsonObject& who)
{
    const QString userId = who.value(QStringLiteral("userId")).toString();
    const QString roomId = who.value(QStringLiteral("roomId")).toString();
    // Someone who is not in the room cannot leave it, so a leave that was planned on a guess goes
    // unheard.
    if (userId.isEmpty() || roomId.isEmpty() || !roomAudienceHere(roomId).contains(userId)) {
        return;
    }
    if (who.contains(QStringLiteral("ifInFor"))) {
        // Only an entry during this live has a time. A listed viewer who was there from the start
        // has none and stays, since her first entry is told without a leave.
        const auto came = m_cameInAt.constFind(roomId + QLatin1Char('/') + userId);
        if (came == m_cameInAt.constEnd()
            || m_worldClock.elapsed() - came.value() < scenarioDelay(who.value(QStringLiteral("ifInFor")).toInt())) {
            // The clock measures real time, so the length asked for is scaled like the steps:
            // 10000 at a pace of 2 is 5000 ms.
            return;
        }
    }
    sendStepBroadcastHere(QStringLiteral("RoomResult.LeaveRoomBroadcast"),
        QJsonObject { { QStringLiteral("userId"), userId }, { QStringLiteral("roomId"), roomId } }, roomId);
}

bool RLocalServer::isInAlreadyHere(const QJsonObject& step)
{
    const bool unlessIn = step.value(QStringLiteral("unlessIn")).toBool();
    const bool unlessJustIn = step.value(QStringLiteral("unlessJustIn")).toBool();
    // Only entries that carry one of the two marks are ever held back; playedRound sets "unlessIn"
    // and playScenarioHere sets "unlessJustIn".
    if ((!unlessIn && !unlessJustIn)
        || step.value(QStringLiteral("broadcast")).toString() != QLatin1String("RoomResult.EnterRoomBroadcast")) {
        return false;
    }
    const QJsonObject message = step.value(QStringLiteral("message")).toObject();
    const QString userId = message.value(QStringLiteral("userId")).toString();
    QString roomId = message.value(QStringLiteral("roomId")).toString();
    roomId = roomId.isEmpty() ? step.value(QStringLiteral("room")).toString() : roomId;
    if (userId.isEmpty() || roomId.isEmpty() || !roomAudienceHere(roomId).contains(userId)) {
        return false;
    }
    // "unlessIn" holds the entry back for anyone inside. "unlessJustIn" does so only for one who
    // came in during this live, so a listed viewer's first entry is still told.
    return unlessIn || m_cameInAt.contains(roomId + QLatin1Char('/') + userId);
}

void RLocalServer::stopScenario()
{
    onServerThread([this] {
        // The live's timers and those that start the next rounds are in this list too, so this one
        // loop stops everything. Timers that have played are null, and deleting null does nothing.
        for (const QPointer<QObject>& timer : qAsConst(m_scenarioTimers)) {
            delete timer.data();
        }
        m_scenarioTimers.clear();
        m_liveScenarioTimers.clear();
    });
}
