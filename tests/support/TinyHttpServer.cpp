/*
 * Puts scripted answers on the local HTTP responder, which is started on construction, and records
 * the requests it signals.
 */
#include "TinyHttpServer.h"

namespace peltra::test {

TinyHttpServer::TinyHttpServer(QObject* parent)
    : QObject(parent)
{
    m_http.start();
    connect(&m_http, &RLocalHttpServer::sigRequest, this, [this](const RLocalHttpRequest& request) {
        // Stored before the signal goes out, so a slot already finds the request in requests().
        m_requests.append(request);
        emit requestReceived();
    });
}

void TinyHttpServer::route(const QString& path, int status, const QByteArray& body, const QByteArray& contentType)
{
    RLocalHttpResponse response;
    response.status = status;
    response.body = body;
    response.contentType = contentType;
    for (const QString& method : { QStringLiteral("GET"), QStringLiteral("POST") }) {
        // The response is captured by value because the handler runs after route() has returned.
        m_http.on(method, path, [response](const RLocalHttpRequest&) { return response; });
    }
}

QUrl TinyHttpServer::url(const QString& path) const
{
    return QUrl(m_http.baseUrl() + path);
}

} // namespace peltra::test
