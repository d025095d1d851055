/*
 * Builds percent-encoded query texts, signs them with HMAC-SHA256 and checks signed texts.
 * signature and signUrlField both go through queryText, so the text that is hashed is the text
 * that goes out. verifySignedQuery hashes the received text as it stands, without decoding it, so
 * field order and escapes must arrive unchanged.
 */
#include "RSignTool.h"

#include <QMessageAuthenticationCode>
#include <QUrl>

namespace {
QString encode(const QString& s)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}
} // namespace

QString RSignTool::queryText(const Fields& fields)
{
    QStringList parts;
    for (const auto& f : fields) {
        parts << encode(f.first) + QLatin1Char('=') + encode(f.second);
    }
    return parts.join(QLatin1Char('&'));
}

QString RSignTool::signature(const Fields& fields, const QString& key)
{
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(queryText(fields).toUtf8(), key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString RSignTool::signUrlField(const Fields& fields, const QString& key)
{
    const QString query = queryText(fields);
    return (query.isEmpty() ? QString() : query + QLatin1Char('&')) + QStringLiteral("sign=") + signature(fields, key);
}

bool RSignTool::verifySignedQuery(const QString& signedQuery, const QString& key)
{
    // The signature is the last field, so the search runs from the end. A hit must open the text
    // or follow an '&': "a=1&sign=..." is accepted for checking, "a=1&xsign=..." is not.
    const int at = signedQuery.lastIndexOf(QStringLiteral("sign="));
    if (at < 0 || (at > 0 && signedQuery.at(at - 1) != QLatin1Char('&'))) {
        return false;
    }
    QString body = signedQuery.left(at);
    if (body.endsWith(QLatin1Char('&'))) {
        body.chop(1);
    }
    const QByteArray given = signedQuery.mid(at + 5).toLatin1();
    const QByteArray expected
        = QMessageAuthenticationCode::hash(body.toUtf8(), key.toUtf8(), QCryptographicHash::Sha256).toHex();
    // The loop below indexes both arrays by the length of given, so the lengths must match first.
    if (given.size() != expected.size()) {
        return false;
    }
    // Compare in constant time.
    unsigned char diff = 0;
    for (int i = 0; i < given.size(); ++i) {
        diff |= static_cast<unsigned char>(given.at(i) ^ expected.at(i));
    }
    return diff == 0;
}
