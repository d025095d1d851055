// A bare HTTP responder on a loopback port that keeps every request's headers
// as they came over the wire (the local server's own responder takes the
// client's token off before anyone sees it). Each path answers with a scripted
// body; every connection is closed after its answer.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QVector>

namespace peltra::test {

class RawHttpServer
{
public:
    struct Request
    {
        QByteArray path; // without the query
        QMap<QByteArray, QByteArray> headers; // names in lower case
    };

    RawHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    void route(const QByteArray& path, const QByteArray& body, const QByteArray& contentType)
    {
        m_routes.insert(path, { body, contentType });
    }
    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    const QVector<Request>& requests() const { return m_requests; }

private:
    void read(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            return;
        }
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        m_buffers.remove(socket);
        Request request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.path = first.value(1).split('?').first();
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            if (colon > 0) {
                request.headers.insert(
                    lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
            }
        }
        m_requests.append(request);
        const auto route = m_routes.value(request.path);
        QByteArray reply = route.first.isNull() ? QByteArrayLiteral("HTTP/1.1 404 Not Found\r\n")
                                                : QByteArrayLiteral("HTTP/1.1 200 OK\r\n");
        reply += "Content-Type: " + route.second + "\r\nContent-Length: " + QByteArray::number(route.first.size())
            + "\r\nConnection: close\r\n\r\n" + route.first;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QMap<QByteArray, QPair<QByteArray, QByteArray>> m_routes;
    QMap<QTcpSocket*, QByteArray> m_buffers;
    QVector<Request> m_requests;
};

} // namespace peltra::test
