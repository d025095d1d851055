#include "localserver/RLocalHttpParser.h"

#include <QUrl>
#include <QUrlQuery>

RLocalHttpParse parseHttpRequest(
    QByteArray& buffer, RLocalHttpRequest* request, bool* keepAlive, int* status, bool* headerComplete)
{
    if (headerComplete) {
        *headerComplete = false;
    }
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (buffer.size() > RLocalHttpServer::kMaxHeaderSize) {
            *status = 431;
            return RLocalHttpParse::Bad;
        }
        return RLocalHttpParse::NeedMore;
    }
    if (headerEnd > RLocalHttpServer::kMaxHeaderSize) {
        *status = 431;
        return RLocalHttpParse::Bad;
    }
    if (headerComplete) {
        *headerComplete = true;
    }
    *status = 400;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1.")) {
        return RLocalHttpParse::Bad;
    }
    const bool http10 = requestLine.at(2) == "HTTP/1.0";
    RLocalHttpRequest r;
    r.method = QString::fromLatin1(requestLine.at(0));
    const QByteArray target = requestLine.at(1);
    if (!target.startsWith('/')) {
        return RLocalHttpParse::Bad;
    }
    const int q = target.indexOf('?');
    const QByteArray rawPath = q < 0 ? target : target.left(q);
    r.path = QUrl::fromPercentEncoding(rawPath);
    if (q >= 0) {
        r.query = QUrlQuery(QString::fromUtf8(target.mid(q + 1)));
    }
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0) {
            return RLocalHttpParse::Bad;
        }
        r.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    if (r.headers.contains("transfer-encoding")) {
        *status = 501;
        return RLocalHttpParse::Bad;
    }
    qint64 length = 0;
    if (r.headers.contains("content-length")) {
        bool ok = false;
        const QByteArray text = r.headers.value("content-length");
        length = text.toLongLong(&ok);
        if (!ok || length < 0 || text.startsWith('+') || text.startsWith('-')) {
            return RLocalHttpParse::Bad;
        }
        if (length > RLocalHttpServer::kMaxBodySize) {
            *status = 413;
            return RLocalHttpParse::Bad;
        }
    }
    const qint64 total = headerEnd + 4 + length;
    if (buffer.size() < total) {
        return RLocalHttpParse::NeedMore;
    }
    r.body = buffer.mid(headerEnd + 4, static_cast<int>(length));
    buffer.remove(0, static_cast<int>(total));
    const QByteArray connection = r.headers.value("connection").toLower();
    *keepAlive = http10 ? connection == "keep-alive" : connection != "close";
    *request = r;
    *status = 200;
    return RLocalHttpParse::Done;
}
