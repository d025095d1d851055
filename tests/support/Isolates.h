// Outside texts enter the client's sentences between isolate marks (U+2068
// ... U+2069), which draw nothing. A test about what a sentence says, not
// about its direction, compares it without them.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace peltra::test {

inline QString withoutIsolates(QString text)
{
    text.remove(QChar(0x2068));
    text.remove(QChar(0x2069));
    return text;
}

inline QStringList withoutIsolates(const QStringList& texts)
{
    QStringList out;
    for (const QString& text : texts) {
        out << withoutIsolates(text);
    }
    return out;
}

inline QJsonValue withoutIsolates(const QJsonValue& value);

inline QJsonObject withoutIsolates(const QJsonObject& object)
{
    QJsonObject out;
    for (auto it = object.begin(); it != object.end(); ++it) {
        out.insert(it.key(), withoutIsolates(it.value()));
    }
    return out;
}

inline QList<QJsonObject> withoutIsolates(const QList<QJsonObject>& objects)
{
    QList<QJsonObject> out;
    for (const QJsonObject& object : objects) {
        out << withoutIsolates(object);
    }
    return out;
}

inline QJsonValue withoutIsolates(const QJsonValue& value)
{
    if (value.isString()) {
        return withoutIsolates(value.toString());
    }
    if (value.isObject()) {
        return withoutIsolates(value.toObject());
    }
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& each : value.toArray()) {
            out.append(withoutIsolates(each));
        }
        return out;
    }
    return value;
}

} // namespace peltra::test
