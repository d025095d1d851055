// A small HTTP/1.1 server on the loopback interface for tests: answers each
// path with a scripted status and body, and keeps every request it got.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <QVector>

namespace peltra::test {

class TinyHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray path; // with the query
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    explicit TinyHttpServer(QObject* parent = nullptr);

    // The answer for a path (without the query); unknown paths get 404.
    void route(const QByteArray& path, int status, const QByteArray& body,
               const QByteArray& contentType = QByteArrayLiteral("application/octet-stream"));
    QUrl url(const QString& path) const;
    const QVector<Request>& requests() const { return m_requests; }

signals:
    void requestReceived();

private:
    struct Answer
    {
        int status = 404;
        QByteArray body;
        QByteArray contentType;
    };
    void serve(QTcpSocket* socket);

    QTcpServer m_server;
    QMap<QByteArray, Answer> m_routes;
    QVector<Request> m_requests;
};

} // namespace peltra::test
