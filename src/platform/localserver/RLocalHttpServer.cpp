#include "localserver/RLocalHttpServer.h"

#include "localserver/RLocalHttpParser.h"
#include "localserver/RLocalWorld.h"

#include <QDebug>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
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
{ }

RLocalHttpServer::~RLocalHttpServer()
{
    stop();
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
    return true;
}

void RLocalHttpServer::stop()
{
    const QList<QTcpSocket*> sockets = m_buffers.keys();
    m_buffers.clear();
    for (QTcpSocket* socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    if (m_server) {
        m_server->close();
        m_server->deleteLater();
        m_server = nullptr;
    }
}

quint16 RLocalHttpServer::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

QString RLocalHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void RLocalHttpServer::on(const QString& method, const QString& path, Handler handler)
{
    m_handlers.insert(method.toUpper() + QLatin1Char(' ') + path, std::move(handler));
}

void RLocalHttpServer::off(const QString& method, const QString& path)
{
    m_handlers.remove(method.toUpper() + QLatin1Char(' ') + path);
}

RLocalHttpResponse RLocalHttpServer::handle(const RLocalHttpRequest& request) const
{
    const auto it = m_handlers.constFind(request.method + QLatin1Char(' ') + request.path);
    if (it != m_handlers.constEnd()) {
        return it.value()(request);
    }
    if (request.method != QLatin1String("GET")) {
        bool known = false;
        for (auto h = m_handlers.constBegin(); h != m_handlers.constEnd() && !known; ++h) {
            known = h.key().endsWith(QLatin1Char(' ') + request.path);
        }
        return known ? RLocalHttpResponse::error(405, "method not allowed")
                     : RLocalHttpResponse::error(404, "not found");
    }
    bool ok = false;
    const QByteArray body = m_world ? m_world->readFile(request.path, &ok) : QByteArray();
    if (!ok) {
        return RLocalHttpResponse::error(404, "not found");
    }
    RLocalHttpResponse response;
    response.contentType = contentTypeOf(request.path);
    response.body = body;
    return response;
}

void RLocalHttpServer::sltNewConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { sltReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void RLocalHttpServer::sltReadyRead(QTcpSocket* socket)
{
    auto it = m_buffers.find(socket);
    if (it == m_buffers.end()) {
        return;
    }
    it.value() += socket->readAll();
    for (;;) {
        RLocalHttpRequest request;
        bool keepAlive = true;
        int status = 0;
        const RLocalHttpParse result = parseHttpRequest(it.value(), &request, &keepAlive, &status);
        if (result == RLocalHttpParse::NeedMore) {
            return;
        }
        if (result == RLocalHttpParse::Bad) {
            qWarning() << "RLocalHttpServer: bad request, answered" << status;
            respond(socket, RLocalHttpResponse::error(status, reasonPhrase(status)), false);
            return;
        }
        emit sigRequest(request);
        respond(socket, handle(request), keepAlive);
        if (!keepAlive) {
            return;
        }
        it = m_buffers.find(socket);
        if (it == m_buffers.end()) {
            return;
        }
    }
}

void RLocalHttpServer::respond(QTcpSocket* socket, const RLocalHttpResponse& response, bool keepAlive)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status)
        + "\r\nContent-Type: " + response.contentType
        + "\r\nContent-Length: " + QByteArray::number(response.body.size())
        + (keepAlive ? "\r\nConnection: keep-alive" : "\r\nConnection: close") + "\r\n\r\n";
    socket->write(head + response.body);
    if (!keepAlive) {
        m_buffers.remove(socket);
        socket->disconnectFromHost();
    }
}
