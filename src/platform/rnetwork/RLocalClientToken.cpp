#include "rnetwork/RLocalClientToken.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QUrl>

namespace rlocalclient {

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

} // namespace rlocalclient
