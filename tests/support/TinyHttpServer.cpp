#include "TinyHttpServer.h"

#include <QTcpSocket>

namespace peltra::test {

TinyHttpServer::TinyHttpServer(QObject* parent) : QObject(parent)
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void TinyHttpServer::route(const QByteArray& path, int status, const QByteArray& body, const QByteArray& contentType)
{
    m_routes[path] = Answer{status, body, contentType};
}

QUrl TinyHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void TinyHttpServer::serve(QTcpSocket* socket)
{
    // Collect the whole request (head and a body of Content-Length bytes) first.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    const int headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    Request request;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0) {
            request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
        }
    }
    const int length = request.headers.value("content-length").toInt();
    if (buffer.size() < headEnd + 4 + length) {
        socket->setProperty("buffer", buffer);
        return;
    }
    request.body = buffer.mid(headEnd + 4, length);
    socket->setProperty("buffer", buffer.mid(headEnd + 4 + length));
    m_requests.append(request);

    QByteArray routePath = request.path;
    const int query = routePath.indexOf('?');
    if (query >= 0) {
        routePath.truncate(query);
    }
    const Answer answer = m_routes.value(routePath);
    QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status)
                          + (answer.status == 200 ? " OK" : " Error") + "\r\nContent-Type: " + answer.contentType
                          + "\r\nContent-Length: " + QByteArray::number(answer.body.size())
                          + "\r\nConnection: close\r\n\r\n" + answer.body;
    socket->write(response);
    socket->disconnectFromHost();
    emit requestReceived();
}

} // namespace peltra::test
