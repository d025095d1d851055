// One of the world's scenarios played faster: a copy with every step time
// ("at", those of a step's own timeline such as a scripted fight included)
// divided by a pace, so a test walks a whole scenario in a fraction of its
// time.
#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QTemporaryFile>

namespace peltra::test {

inline QJsonValue fasterSteps(const QJsonValue& value, double pace)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray())
            out.append(fasterSteps(item, pace));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject out = value.toObject();
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (it.key() == QLatin1String("at") && it.value().isDouble())
            it.value() = int(it.value().toDouble() / pace);
        else
            it.value() = fasterSteps(it.value(), pace);
    }
    return out;
}

// Writes the faster copy of the world's scenario name (as ":/world/scenarios/"
// holds it) into the file; false when the scenario can't be read or written.
inline bool writeFastScenario(const QString& name, double pace, QTemporaryFile& file)
{
    QFile source(QStringLiteral(":/world/scenarios/") + name);
    if (!source.open(QIODevice::ReadOnly) || !file.open())
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(source.readAll());
    if (!doc.isArray())
        return false;
    file.write(QJsonDocument(fasterSteps(doc.array(), pace).toArray()).toJson());
    file.close();
    return true;
}

} // namespace peltra::test
