#include "rnetwork/RLocalClientToken.h"

#include <QHostAddress>
#include <QMutex>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSet>
#include <QUrl>

namespace rlocalclient {

namespace {

QMutex& originLock()
{
    static QMutex lock;
    return lock;
}

QSet<QString>& origins()
{
    static QSet<QString> set;
    return set;
}

// "scheme://host:port" of a loopback address, empty for any other.
QString originOf(const QUrl& url)
{
    if (!url.isValid() || url.port() < 0 || !isLoopback(url)) {
        return QString();
    }
    return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':')
        + QString::number(url.port());
}

} // namespace

QByteArray headerName()
{
    return QByteArrayLiteral("X-Peltra-Client");
}

QByteArray token()
{
    static const QByteArray value = [] {
        QByteArray bytes(24, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    }();
    return value;
}

bool isLoopback(const QUrl& url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

void addOwnOrigin(const QUrl& url)
{
    const QString origin = originOf(url);
    if (!origin.isEmpty()) {
        QMutexLocker locker(&originLock());
        origins().insert(origin);
    }
}

void removeOwnOrigin(const QUrl& url)
{
    QMutexLocker locker(&originLock());
    origins().remove(originOf(url));
}

bool isOwnOrigin(const QUrl& url)
{
    const QString origin = originOf(url);
    if (origin.isEmpty()) {
        return false;
    }
    QMutexLocker locker(&originLock());
    return origins().contains(origin);
}

bool isOwnPageRequest(const QUrl& request, const QUrl& firstParty, const QUrl& initiator, bool topDocument)
{
    if (!isOwnOrigin(request) || !isOwnOrigin(firstParty)) {
        return false;
    }
    if (initiator.isEmpty()) {
        return topDocument;
    }
    return isOwnOrigin(initiator);
}

void mark(QNetworkRequest& request)
{
    if (!isOwnOrigin(request.url())) {
        if (request.hasRawHeader(headerName())) {
            request.setRawHeader(headerName(), QByteArray());
        }
        return;
    }
    request.setRawHeader(headerName(), token());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
}

QByteArray handoverLine()
{
    QByteArray line = token();
    QMutexLocker locker(&originLock());
    for (const QString& origin : qAsConst(origins())) {
        line += ' ' + origin.toLatin1();
    }
    return line + '\n';
}

QByteArray takeHandoverLine(const QByteArray& line)
{
    const QList<QByteArray> parts = line.trimmed().split(' ');
    if (parts.size() < 2 || parts.first().isEmpty()) {
        return QByteArray();
    }
    for (int i = 1; i < parts.size(); ++i) {
        addOwnOrigin(QUrl(QString::fromLatin1(parts.at(i))));
    }
    return parts.first();
}

} // namespace rlocalclient
