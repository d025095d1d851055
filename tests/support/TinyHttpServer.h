// The local server's HTTP responder, set up for a test: each path answers with
// a scripted status and body, and every request that arrived is kept.
#pragma once

#include "localserver/RLocalHttpServer.h"

#include <QUrl>
#include <QVector>

namespace peltra::test {

class TinyHttpServer : public QObject
{
    Q_OBJECT

public:
    explicit TinyHttpServer(QObject* parent = nullptr);

    // The answer to GET and POST of a path; other paths get the responder's own answer (404).
    void route(const QString& path, int status, const QByteArray& body,
        const QByteArray& contentType = QByteArrayLiteral("application/octet-stream"));
    QUrl url(const QString& path) const;
    const QVector<RLocalHttpRequest>& requests() const { return m_requests; }

signals:
    void requestReceived();

private:
    RLocalHttpServer m_http;
    QVector<RLocalHttpRequest> m_requests;
};

} // namespace peltra::test
