#pragma once

#include "rutility/RLogSummary.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <functional>

class QTcpServer;
class QTcpSocket;
class QTimer;
class RLocalWorld;

struct RLocalHttpRequest
{
    QString method;
    QString path; // decoded, without the query
    QUrlQuery query;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

Q_DECLARE_METATYPE(RLocalHttpRequest)

enum class RLocalHttpParse { NeedMore, Done, Bad };

// Cuts one request off the front of buffer. NeedMore leaves buffer as it was;
// on Bad, *status holds the status to answer; on Done, *keepAlive tells
// whether the connection stays open. *headerComplete (when given) tells
// whether the buffer holds the whole header of the first request.
RLocalHttpParse parseHttpRequest(
    QByteArray& buffer, RLocalHttpRequest* request, bool* keepAlive, int* status, bool* headerComplete = nullptr);

struct RLocalHttpResponse
{
    int status = 200;
    QByteArray contentType = QByteArrayLiteral("application/json;charset=UTF-8");
    QByteArray body;
    QByteArray extraHeaders; // further header lines, each starting with "\r\n"

    static RLocalHttpResponse json(const QByteArray& body, int status = 200);
    static RLocalHttpResponse error(int status, const QByteArray& text);
};

// Every local program comes from 127.0.0.1, so the client's own requests
// (web views, downloads) carry the process's token in the header
// rlocalclient::headerName(); the server keeps reservedConnections for them
// and counts them in no other peer's limits. Its origin is known to the
// client's request paths while it listens (rlocalclient::addOwnOrigin).
//
// A small HTTP/1.1 responder on the loopback interface: handlers by method
// and path, and GET of the files in the world's served folders (pictures,
// pages and tables; never the world's own data such as its accounts). Bodies
// need a Content-Length (no chunked requests). Limits bound what a peer can
// make it hold: header and body sizes and times, the replies a peer has not
// taken (further pipelined requests wait unread meanwhile), idle keep-alive
// connections and the number of connections.
//
// It lives on its server's thread; on, off, setServedFolders, setLimits and
// port may be called from any thread, handlers run on the server's thread.
class RLocalHttpServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<RLocalHttpResponse(const RLocalHttpRequest&)>;

    struct Limits
    {
        int headerTimeoutMs = 10000; // from a request's first byte to the end of its header
        int bodyTimeoutMs = 30000; // from the end of the header to the end of the body
        int idleTimeoutMs = 15000; // a kept-alive connection with nothing to do
        // Replies a peer has not taken; above it its further requests wait unread.
        qint64 maxUnsentBytes = 8 * 1024 * 1024;
        // A peer that takes nothing of its replies for this long is dropped.
        int stallTimeoutMs = 30000;
        int maxConnections = 64;
        // Connections from one address. When this or maxConnections is reached,
        // the connection that has waited longest for a whole request header
        // (at least evictAfterMs) makes room, so slow peers cannot keep
        // ordinary requests out; when none has, the new one is refused.
        int maxConnectionsPerPeer = 32;
        int evictAfterMs = 500;
        // Beyond maxConnections, the connections only the client's own
        // requests may keep. A connection that finds the others' room full
        // waits there for its first request: with the client's token it
        // stays, without it is answered 503 and closed. When this room is
        // full too, the connection that has waited longest in it goes.
        int reservedConnections = 16;
    };

    explicit RLocalHttpServer(QObject* parent = nullptr);
    ~RLocalHttpServer() override;

    bool start(); // on 127.0.0.1, port chosen by the system
    void stop();
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>"

    void setWorld(const RLocalWorld* world) { m_world = world; }
    // The world folders whose files GET serves ("image", "app/images", ...).
    void setServedFolders(const QStringList& folders);
    QStringList servedFolders() const;
    static QStringList defaultServedFolders();

    Limits limits() const;
    void setLimits(const Limits& limits);
    int connectionCount() const;
    // What it holds for its peers now: unsent replies and unanswered request bytes.
    qint64 queuedBytes() const;

    // method "GET" or "POST"; path starting with "/".
    void on(const QString& method, const QString& path, Handler handler);
    void off(const QString& method, const QString& path);

    // Answers one request (used by the socket code and by tests).
    RLocalHttpResponse handle(const RLocalHttpRequest& request) const;

    static constexpr int kMaxHeaderSize = 64 * 1024;
    static constexpr int kMaxBodySize = 32 * 1024 * 1024;
    static constexpr int kReadChunk = 64 * 1024;

signals:
    void sigRequest(const RLocalHttpRequest& request);
    // The status a request was answered with (before any byte range is applied).
    void sigAnswered(const RLocalHttpRequest& request, int status);

private:
    enum class Phase { Idle, Header, Body };
    struct Connection
    {
        QByteArray buffer;
        Phase phase = Phase::Idle;
        qint64 sinceMs = 0; // start of the phase
        qint64 stalledSinceMs = -1; // replies over the limit and none taken since
        bool closing = false;
        QString address; // the peer's
        bool trusted = false; // a request of it carried the client's token
        bool onTrial = false; // in the reserved room until its first request shows the token
    };

    void sltNewConnection();
    void sltReadyRead(QTcpSocket* socket);
    void sltCheckTimes();
    void respond(QTcpSocket* socket, const RLocalHttpResponse& response, bool keepAlive);
    static RLocalHttpResponse withRange(const RLocalHttpRequest& request, RLocalHttpResponse response);
    void drop(QTcpSocket* socket, const char* reason);
    void forget(QTcpSocket* socket);
    // Makes room for a new connection from address among the others' room;
    // false when none can go.
    bool makeRoom(const QString& address, const Limits& limits);
    // Makes room in the reserved room; false when none can go.
    bool makeTrialRoom(const Limits& limits);
    void evict(QTcpSocket* socket);
    void logLimited(const QString& key);

    QTcpServer* m_server = nullptr;
    QTimer* m_timer = nullptr;
    const RLocalWorld* m_world = nullptr;
    QHash<QTcpSocket*, Connection> m_connections; // server thread
    RLogSummary m_logSummary;

    mutable QMutex m_lock; // guards the members below
    QHash<QString, Handler> m_handlers; // "METHOD path"
    QStringList m_served;
    Limits m_limits;
    quint16 m_port = 0;
    int m_connectionCount = 0;
};
