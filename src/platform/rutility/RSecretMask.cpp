#include "RSecretMask.h"

#include <QRegularExpression>

QStringList secretFieldNames()
{
    return { QStringLiteral("password"), QStringLiteral("pwd"), QStringLiteral("token"), QStringLiteral("tickToken"),
        QStringLiteral("sessionId"), QStringLiteral("sign"), QStringLiteral("signature"), QStringLiteral("key"),
        QStringLiteral("appKey"), QStringLiteral("IMSign"), QStringLiteral("TRTCSign"), QStringLiteral("secret") };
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

QString maskPhoneNumber(const QString& phone)
{
    if (phone.isEmpty()) {
        return QString();
    }
    if (phone.size() < 8) {
        return QStringLiteral("***");
    }
    return phone.left(3) + QStringLiteral("****") + phone.right(4);
}

namespace {

// The two expressions for one list of names, built once per thread and list:
// log lines are masked often, always with the same names.
struct SecretPatterns
{
    QStringList keys;
    QRegularExpression pair;
    QRegularExpression member;
};

const SecretPatterns& patternsFor(const QStringList& keys)
{
    thread_local SecretPatterns cached;
    if (cached.keys != keys || !cached.pair.isValid()) {
        QStringList escaped;
        for (const QString& k : keys) {
            escaped << QRegularExpression::escape(k);
        }
        const QString names = escaped.join(QLatin1Char('|'));
        cached.keys = keys;
        // key=value in query strings and forms (the value ends at '&', white space or a quote).
        cached.pair = QRegularExpression(
            QStringLiteral("(^|[?&\\s;,])(%1)=([^&\\s\"';,]*)").arg(names), QRegularExpression::CaseInsensitiveOption);
        // "key":"value" in JSON.
        cached.member
            = QRegularExpression(QStringLiteral("(\"(?:%1)\"\\s*:\\s*\")((?:[^\"\\\\]|\\\\.)*)(\")").arg(names),
                QRegularExpression::CaseInsensitiveOption);
    }
    return cached;
}

} // namespace

QString maskSecretsInText(const QString& text, const QStringList& keys)
{
    if (text.isEmpty() || keys.isEmpty()) {
        return text;
    }
    // Most lines name no secret at all.
    bool named = false;
    for (const QString& k : keys) {
        if (text.contains(k, Qt::CaseInsensitive)) {
            named = true;
            break;
        }
    }
    if (!named) {
        return text;
    }
    const SecretPatterns& patterns = patternsFor(keys);
    // Masks capture group `group` of every match of the expression.
    auto maskGroup = [](const QString& in, const QRegularExpression& re, int group) {
        QString result;
        int last = 0;
        auto it = re.globalMatch(in);
        while (it.hasNext()) {
            const auto m = it.next();
            result += in.mid(last, m.capturedStart(group) - last) + maskSecret(m.captured(group));
            last = m.capturedEnd(group);
        }
        return result + in.mid(last);
    };
    return maskGroup(maskGroup(text, patterns.pair, 3), patterns.member, 2);
}
