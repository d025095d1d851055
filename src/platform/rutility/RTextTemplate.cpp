/*
 * Replaces placeholders in a single scan over the template, never over its own output. The
 * numbered form only builds a key map and hands it on, so both forms follow the same matching
 * rules.
 */
#include "RTextTemplate.h"

#include <QVector>

#include <algorithm>

QString RTextTemplate::fill(const QString& text, const QMap<QString, QString>& values)
{
    // Longest keys first, so that at one place the longer placeholder wins.
    QVector<QMap<QString, QString>::const_iterator> keys;
    keys.reserve(values.size());
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        // An empty key would match at every position without moving the scan forward.
        if (!it.key().isEmpty()) {
            keys.append(it);
        }
    }
    if (keys.isEmpty()) {
        return text;
    }
    std::stable_sort(
        keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.key().size() > b.key().size(); });

    QString result;
    result.reserve(text.size());
    int copied = 0;
    for (int at = 0; at < text.size();) {
        const auto hit = std::find_if(keys.cbegin(), keys.cend(),
            [&text, at](const auto& key) { return text.midRef(at, key.key().size()) == key.key(); });
        if (hit == keys.cend()) {
            ++at;
            continue;
        }
        // The text since the last hit is copied in one piece. With "{1}" as "Al", "Hi {1}!" hits
        // at 3: "Hi " and "Al" are appended and the scan goes on at 6.
        result += text.midRef(copied, at - copied);
        result += hit->value();
        at += hit->key().size();
        copied = at;
    }
    result += text.midRef(copied);
    return result;
}

QString RTextTemplate::fillNumbered(const QString& text, const QStringList& params, int first)
{
    QMap<QString, QString> values;
    for (int i = 0; i < params.size(); ++i) {
        values.insert(QStringLiteral("{%1}").arg(first + i), params.at(i));
    }
    return fill(text, values);
}
