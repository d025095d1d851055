#include "RSecretMask.h"

#include <QRegularExpression>

QStringList secretFieldNames()
{
    return {QStringLiteral("password"), QStringLiteral("pwd"),       QStringLiteral("token"),
            QStringLiteral("tickToken"), QStringLiteral("sessionId"), QStringLiteral("sign"),
            QStringLiteral("signature"), QStringLiteral("key"),       QStringLiteral("appKey"),
            QStringLiteral("IMSign"),    QStringLiteral("TRTCSign"),  QStringLiteral("secret")};
}

QString maskSecret(const QString& secret)
{
    if (secret.isEmpty()) {
        return QString();
    }
    if (secret.size() < 8) {
        return QStringLiteral("***");
    }
    return secret.left(2) + QStringLiteral("***") + secret.right(2);
}

QString maskSecretsInText(const QString& text, const QStringList& keys)
{
    if (text.isEmpty() || keys.isEmpty()) {
        return text;
    }
    QStringList escaped;
    for (const QString& k : keys) {
        escaped << QRegularExpression::escape(k);
    }
    const QString names = escaped.join(QLatin1Char('|'));
    QString out = text;
    // key=value in query strings and forms (the value ends at '&', white space or a quote).
    const QRegularExpression pair(QStringLiteral("(^|[?&\\s;,])(%1)=([^&\\s\"';,]*)").arg(names),
                                  QRegularExpression::CaseInsensitiveOption);
    // "key":"value" in JSON.
    const QRegularExpression member(QStringLiteral("(\"(?:%1)\"\\s*:\\s*\")((?:[^\"\\\\]|\\\\.)*)(\")").arg(names),
                                    QRegularExpression::CaseInsensitiveOption);
    QString result;
    int last = 0;
    auto it = pair.globalMatch(out);
    while (it.hasNext()) {
        const auto m = it.next();
        result += out.mid(last, m.capturedStart(3) - last) + maskSecret(m.captured(3));
        last = m.capturedEnd(3);
    }
    result += out.mid(last);
    out = result;
    result.clear();
    last = 0;
    auto jt = member.globalMatch(out);
    while (jt.hasNext()) {
        const auto m = jt.next();
        result += out.mid(last, m.capturedStart(2) - last) + maskSecret(m.captured(2));
        last = m.capturedEnd(2);
    }
    result += out.mid(last);
    return result;
}
