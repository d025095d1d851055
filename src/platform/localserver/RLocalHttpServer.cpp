#include "localserver/RLocalHttpServer.h"

#include "localserver/RLocalHttpParser.h"
#include "localserver/RLocalWorld.h"
#include "rnetwork/RLocalClientToken.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <algorithm>

namespace {

// New connections taken in one turn of the event loop.
constexpr int kAcceptsPerTurn = 8;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 416:
        return "Range Not Satisfiable";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 403:
        return "Forbidden";
    case 408:
        return "Request Timeout";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

QByteArray contentTypeOf(const QString& path)
{
    static const QHash<QString, QByteArray> types {
        { QStringLiteral("json"), "application/json;charset=UTF-8" },
        { QStringLiteral("html"), "text/html;charset=UTF-8" },
        { QStringLiteral("htm"), "text/html;charset=UTF-8" },
        { QStringLiteral("js"), "application/javascript" },
        { QStringLiteral("css"), "text/css" },
        { QStringLiteral("txt"), "text/plain;charset=UTF-8" },
        { QStringLiteral("png"), "image/png" },
        { QStringLiteral("jpg"), "image/jpeg" },
        { QStringLiteral("jpeg"), "image/jpeg" },
        { QStringLiteral("gif"), "image/gif" },
        { QStringLiteral("webp"), "image/webp" },
        { QStringLiteral("svg"), "image/svg+xml" },
        { QStringLiteral("mp4"), "video/mp4" },
        { QStringLiteral("mp3"), "audio/mpeg" },
        { QStringLiteral("zip"), "application/zip" },
    };
    return types.value(QFileInfo(path).suffix().toLower(), "application/octet-stream");
}

} // namespace

RLocalHttpResponse RLocalHttpResponse::json(const QByteArray& body, int status)
{
    RLocalHttpResponse r;
    r.status = status;
    r.body = body;
    return r;
}

RLocalHttpResponse RLocalHttpResponse::error(int status, const QByteArray& text)
{
    RLocalHttpResponse r;
    r.status = status;
    r.contentType = "text/plain;charset=UTF-8";
    r.body = text;
    return r;
}

RLocalHttpServer::RLocalHttpServer(QObject* parent)
    : QObject(parent)
    , m_served(defaultServedFolders())
{
    qRegisterMetaType<RLocalHttpRequest>("RLocalHttpRequest");
}

RLocalHttpServer::~RLocalHttpServer()
{
    stop();
}

QStringList RLocalHttpServer::defaultServedFolders()
{
    // Pictures (the PC skins' under "pc" and "rn/images"), animation packages,
    // movie animations, voice clips, web pages ("longTerm": the graffiti page)
    // and configuration tables.
    return { QStringLiteral("image"), QStringLiteral("app/images"), QStringLiteral("app/flash"),
        QStringLiteral("app/movie"), QStringLiteral("app/logo"), QStringLiteral("pc"), QStringLiteral("rn/images"),
        QStringLiteral("voice"), QStringLiteral("h5"), QStringLiteral("longTerm"), QStringLiteral("dataTable") };
}

void RLocalHttpServer::setServedFolders(const QStringList& folders)
{
    QMutexLocker locker(&m_lock);
    m_served = folders;
}

QStringList RLocalHttpServer::servedFolders() const
{
    QMutexLocker locker(&m_lock);
    return m_served;
}

RLocalHttpServer::Limits RLocalHttpServer::limits() const
{
    QMutexLocker locker(&m_lock);
    return m_limits;
}

void RLocalHttpServer::setLimits(const Limits& limits)
{
    QMutexLocker locker(&m_lock);
    m_limits = limits;
}

int RLocalHttpServer::connectionCount() const
{
    QMutexLocker locker(&m_lock);
    return m_connectionCount;
}

qint64 RLocalHttpServer::queuedBytes() const
{
    qint64 bytes = 0;
    const auto count = [this, &bytes] {
        for (auto it = m_connections.constBegin(); it != m_connections.constEnd(); ++it) {
            bytes += it.key()->bytesToWrite() + it->buffer.size();
        }
    };
    if (thread() == QThread::currentThread() || !thread()->isRunning()) {
        count();
    } else {
        QMetaObject::invokeMethod(const_cast<RLocalHttpServer*>(this), count, Qt::BlockingQueuedConnection);
    }
    return bytes;
}

bool RLocalHttpServer::start()
{
    if (m_server && m_server->isListening()) {
        return true;
    }
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &RLocalHttpServer::sltNewConnection);
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        qWarning() << "RLocalHttpServer: cannot listen:" << m_server->errorString();
        delete m_server;
        m_server = nullptr;
        return false;
    }
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &RLocalHttpServer::sltCheckTimes);
    m_timer->start(100);
    {
        QMutexLocker locker(&m_lock);
        m_port = m_server->serverPort();
    }
    rlocalclient::addOwnOrigin(QUrl(baseUrl()));
    return true;
}

void RLocalHttpServer::stop()
{
    const QList<QTcpSocket*> sockets = m_connections.keys();
    m_connections.clear();
    for (QTcpSocket* socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
    delete m_timer;
    m_timer = nullptr;
    if (m_server) {
        rlocalclient::removeOwnOrigin(QUrl(baseUrl()));
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    QMutexLocker locker(&m_lock);
    m_port = 0;
    m_connectionCount = 0;
}

quint16 RLocalHttpServer::port() const
{
    QMutexLocker locker(&m_lock);
    return m_port;
}

QString RLocalHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void RLocalHttpServer::on(const QString& method, const QString& path, Handler handler)
{
    QMutexLocker locker(&m_lock);
    m_handlers.insert(method.toUpper() + QLatin1Char(' ') + path, std::move(handler));
}

void RLocalHttpServer::off(const QString& method, const QString& path)
{
    QMutexLocker locker(&m_lock);
    m_handlers.remove(method.toUpper() + QLatin1Char(' ') + path);
}

RLocalHttpResponse RLocalHttpServer::handle(const RLocalHttpRequest& request) const
{
    Handler handler;
    bool known = false;
    QStringList served;
    {
        QMutexLocker locker(&m_lock);
        handler = m_handlers.value(request.method + QLatin1Char(' ') + request.path);
        for (auto h = m_handlers.constBegin(); h != m_handlers.constEnd() && !known; ++h) {
            known = h.key().endsWith(QLatin1Char(' ') + request.path);
        }
        served = m_served;
    }
    if (handler) {
        return handler(request);
    }
    if (request.method != QLatin1String("GET")) {
        return known ? RLocalHttpResponse::error(405, "method not allowed")
                     : RLocalHttpResponse::error(404, "not found");
    }
    // Only the served folders: the world's own data (accounts, codes) stays inside.
    const QString relative = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
    const bool inServed = std::any_of(served.cbegin(), served.cend(),
        [&relative](const QString& folder) { return relative.startsWith(folder + QLatin1Char('/')); });
    bool ok = false;
    const QByteArray body = inServed && m_world ? m_world->readFile(relative, &ok) : QByteArray();
    if (!ok) {
        return RLocalHttpResponse::error(404, "not found");
    }
    RLocalHttpResponse response;
    response.contentType = contentTypeOf(request.path);
    response.body = body;
    return response;
}

void RLocalHttpServer::logLimited(const QString& key)
{
    if (m_logSummary.admit(key)) {
        qWarning().noquote() << key;
    }
}

bool RLocalHttpServer::makeRoom(const QString& address, const Limits& limits)
{
    // The client's own connections and those waiting in the reserved room
    // count in no other peer's limits.
    int others = 0;
    int fromAddress = 0;
    for (const Connection& c : qAsConst(m_connections)) {
        if (!c.trusted && !c.onTrial) {
            ++others;
            fromAddress += c.address == address ? 1 : 0;
        }
    }
    const bool addressFull = fromAddress >= limits.maxConnectionsPerPeer;
    if (!addressFull && others < limits.maxConnections) {
        return true;
    }
    // The one that has waited longest for its request header goes.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QTcpSocket* slowest = nullptr;
    qint64 since = 0;
    for (auto it = m_connections.constBegin(); it != m_connections.constEnd(); ++it) {
        const bool waiting = it->phase == Phase::Header || (it->phase == Phase::Idle && it->buffer.isEmpty());
        if (it->trusted || it->onTrial || !waiting || it->closing || now - it->sinceMs < limits.evictAfterMs
            || (addressFull && it->address != address)) {
            continue;
        }
        if (!slowest || it->sinceMs < since) {
            slowest = it.key();
            since = it->sinceMs;
        }
    }
    if (!slowest) {
        return false;
    }
    logLimited(QStringLiteral("RLocalHttpServer: closed a waiting connection to make room for a new one"));
    evict(slowest);
    return true;
}

bool RLocalHttpServer::makeTrialRoom(const Limits& limits)
{
    const auto waitingInTrial = [this] {
        QList<QPair<qint64, QTcpSocket*>> list;
        for (auto it = m_connections.constBegin(); it != m_connections.constEnd(); ++it) {
            if (it->onTrial && !it->closing) {
                list.append({ it->sinceMs, it.key() });
            }
        }
        std::sort(list.begin(), list.end());
        return list;
    };
    QList<QPair<qint64, QTcpSocket*>> waiting = waitingInTrial();
    if (waiting.size() < limits.reservedConnections) {
        return true;
    }
    // Before one goes, what has come from them is read: a request of the
    // client's that is already here takes its connection out of this room.
    for (const auto& entry : qAsConst(waiting)) {
        const QPointer<QTcpSocket> socket(entry.second);
        if (socket && m_connections.contains(socket)) {
            socket->waitForReadyRead(0);
        }
    }
    waiting = waitingInTrial();
    if (waiting.size() < limits.reservedConnections) {
        return true;
    }
    if (waiting.isEmpty()) {
        return false;
    }
    logLimited(QStringLiteral("RLocalHttpServer: closed a waiting connection of the reserved room"));
    evict(waiting.first().second);
    return true;
}

void RLocalHttpServer::evict(QTcpSocket* socket)
{
    forget(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void RLocalHttpServer::forget(QTcpSocket* socket)
{
    m_connections.remove(socket);
    QMutexLocker locker(&m_lock);
    m_connectionCount = m_connections.size();
}

void RLocalHttpServer::sltNewConnection()
{
    // A few at a time: the requests of those taken before are read in
    // between, so the client's own leave the reserved room before others
    // come to take it.
    for (int taken = 0; m_server && m_server->hasPendingConnections(); ++taken) {
        if (taken == kAcceptsPerTurn) {
            QMetaObject::invokeMethod(this, &RLocalHttpServer::sltNewConnection, Qt::QueuedConnection);
            return;
        }
        QTcpSocket* socket = m_server->nextPendingConnection();
        bool isV4 = false;
        const quint32 v4 = socket->peerAddress().toIPv4Address(&isV4);
        const QString address = isV4 ? QHostAddress(v4).toString() : socket->peerAddress().toString();
        const Limits limits = this->limits();
        bool onTrial = false;
        if (!makeRoom(address, limits)) {
            // Perhaps the client's own: it waits in the reserved room for its first request.
            onTrial = limits.reservedConnections > 0 && makeTrialRoom(limits);
            if (!onTrial) {
                logLimited(QStringLiteral("RLocalHttpServer: refused a connection, all are busy"));
                socket->abort();
                socket->deleteLater();
                continue;
            }
        }
        // Qt takes no more than this from the system while the buffer is not read.
        socket->setReadBufferSize(kReadChunk);
        Connection connection;
        connection.sinceMs = QDateTime::currentMSecsSinceEpoch();
        connection.address = address;
        connection.onTrial = onTrial;
        m_connections.insert(socket, connection);
        {
            QMutexLocker locker(&m_lock);
            m_connectionCount = m_connections.size();
        }
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { sltReadyRead(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
            const auto it = m_connections.find(socket);
            if (it != m_connections.end()) {
                it->stalledSinceMs = -1;
                // Requests that waited for the peer to take its replies.
                sltReadyRead(socket);
            }
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            {
                QMutexLocker locker(&m_lock);
                m_connectionCount = m_connections.size();
            }
            socket->deleteLater();
        });
    }
}

void RLocalHttpServer::drop(QTcpSocket* socket, const char* reason)
{
    logLimited(QStringLiteral("RLocalHttpServer: dropped a connection - %1").arg(QLatin1String(reason)));
    m_connections.remove(socket);
    {
        QMutexLocker locker(&m_lock);
        m_connectionCount = m_connections.size();
    }
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void RLocalHttpServer::sltReadyRead(QTcpSocket* socket)
{
    const qint64 maxUnsent = limits().maxUnsentBytes;
    for (;;) {
        auto it = m_connections.find(socket);
        if (it == m_connections.end() || it->closing) {
            return;
        }
        if (socket->bytesToWrite() > maxUnsent) {
            // The peer has not taken its replies: its further requests wait unread.
            return;
        }
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        RLocalHttpRequest request;
        bool keepAlive = true;
        int status = 0;
        bool headerComplete = false;
        // Only what the next request needs is read: the rest waits in the system.
        const RLocalHttpParse result = parseHttpRequest(it->buffer, &request, &keepAlive, &status, &headerComplete);
        if (result == RLocalHttpParse::NeedMore) {
            if (!it->buffer.isEmpty() && it->phase == Phase::Idle) {
                it->phase = Phase::Header;
                it->sinceMs = now;
            }
            if (headerComplete && it->phase == Phase::Header) {
                it->phase = Phase::Body;
                it->sinceMs = now;
            }
            if (socket->bytesAvailable() > 0) {
                it->buffer += socket->read(kReadChunk);
                continue;
            }
            return;
        }
        if (result == RLocalHttpParse::Bad) {
            logLimited(QStringLiteral("RLocalHttpServer: bad request, answered %1").arg(status));
            respond(socket, RLocalHttpResponse::error(status, reasonPhrase(status)), false);
            return;
        }
        it->phase = it->buffer.isEmpty() ? Phase::Idle : Phase::Header;
        it->sinceMs = now;
        // The token is the client's; it goes no further than here.
        const QByteArray tokenHeader = rlocalclient::headerName().toLower();
        const QByteArray token = request.headers.take(tokenHeader);
        if (!it->trusted && !token.isEmpty() && token == rlocalclient::token()) {
            it->trusted = true;
            it->onTrial = false;
        }
        if (it->onTrial) {
            logLimited(QStringLiteral("RLocalHttpServer: refused a request, all are busy"));
            respond(socket, RLocalHttpResponse::error(503, reasonPhrase(503)), false);
            return;
        }
        emit sigRequest(request);
        const RLocalHttpResponse response = handle(request);
        emit sigAnswered(request, response.status);
        respond(socket, withRange(request, response), keepAlive);
        if (!keepAlive) {
            return;
        }
    }
}

void RLocalHttpServer::sltCheckTimes()
{
    const Limits limits = this->limits();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QList<QPair<QTcpSocket*, int>> late; // socket, 408 or 0 for a silent close
    QList<QTcpSocket*> stalled;
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
        QTcpSocket* socket = it.key();
        if (socket->bytesToWrite() > 0) {
            if (it->stalledSinceMs < 0) {
                it->stalledSinceMs = now;
            } else if (now - it->stalledSinceMs >= limits.stallTimeoutMs) {
                stalled.append(socket);
            }
            continue;
        }
        it->stalledSinceMs = -1;
        if (it->closing) {
            continue;
        }
        const qint64 age = now - it->sinceMs;
        if (it->phase == Phase::Idle && it->buffer.isEmpty() && socket->bytesAvailable() == 0
            && age >= limits.idleTimeoutMs) {
            late.append({ socket, 0 });
        } else if ((it->phase == Phase::Header && age >= limits.headerTimeoutMs)
            || (it->phase == Phase::Body && age >= limits.bodyTimeoutMs)) {
            late.append({ socket, 408 });
        }
    }
    for (QTcpSocket* socket : qAsConst(stalled)) {
        drop(socket, "its peer has not taken its replies in time");
    }
    for (const auto& entry : qAsConst(late)) {
        if (entry.second) {
            logLimited(QStringLiteral("RLocalHttpServer: a request did not arrive in time"));
            respond(entry.first, RLocalHttpResponse::error(408, reasonPhrase(408)), false);
        } else {
            m_connections.remove(entry.first);
            {
                QMutexLocker locker(&m_lock);
                m_connectionCount = m_connections.size();
            }
            entry.first->disconnect(this);
            connect(entry.first, &QTcpSocket::disconnected, entry.first, &QObject::deleteLater);
            entry.first->disconnectFromHost();
        }
    }
    for (const QString& line : m_logSummary.takeDue()) {
        qInfo().noquote() << line;
    }
}

RLocalHttpResponse RLocalHttpServer::withRange(const RLocalHttpRequest& request, RLocalHttpResponse response)
{
    // One byte range of a GET ("bytes=first-last", "bytes=first-", "bytes=-suffix"),
    // so media players can seek; anything else gets the whole body.
    const QByteArray range = request.headers.value("range").trimmed();
    if (request.method != QLatin1String("GET") || response.status != 200 || !range.startsWith("bytes=")
        || range.contains(',')) {
        return response;
    }
    const qint64 size = response.body.size();
    const QByteArray spec = range.mid(6);
    const int dash = spec.indexOf('-');
    if (dash < 0) {
        return response;
    }
    bool firstOk = false;
    bool lastOk = false;
    qint64 first = spec.left(dash).toLongLong(&firstOk);
    qint64 last = spec.mid(dash + 1).toLongLong(&lastOk);
    if (!firstOk && lastOk) { // the last bytes
        first = qMax<qint64>(0, size - last);
        last = size - 1;
    } else if (firstOk && !lastOk && dash == spec.size() - 1) {
        last = size - 1;
    } else if (!firstOk || !lastOk) {
        return response;
    }
    last = qMin(last, size - 1);
    if (first < 0 || first >= size || last < first) {
        RLocalHttpResponse refused = RLocalHttpResponse::error(416, reasonPhrase(416));
        refused.extraHeaders = "\r\nContent-Range: bytes */" + QByteArray::number(size);
        return refused;
    }
    response.status = 206;
    response.extraHeaders = "\r\nContent-Range: bytes " + QByteArray::number(first) + '-' + QByteArray::number(last)
        + '/' + QByteArray::number(size);
    response.body = response.body.mid(int(first), int(last - first + 1));
    return response;
}

void RLocalHttpServer::respond(QTcpSocket* socket, const RLocalHttpResponse& response, bool keepAlive)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status)
        + "\r\nContent-Type: " + response.contentType + response.extraHeaders
        + "\r\nContent-Length: " + QByteArray::number(response.body.size())
        + (keepAlive ? "\r\nConnection: keep-alive" : "\r\nConnection: close") + "\r\n\r\n";
    socket->write(head + response.body);
    if (!keepAlive) {
        const auto it = m_connections.find(socket);
        if (it != m_connections.end()) {
            it->closing = true;
            it->buffer.clear();
        }
        socket->disconnectFromHost();
    }
}
