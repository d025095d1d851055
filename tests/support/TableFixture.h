// Writes small configuration tables for the widget tests.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace peltra::test {

// Writes {"table": key, "version": 1, "rows": rows} to path and returns the path.
inline QString writeTable(const QString& path, const QString& key, const QJsonArray& rows)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return QString();
    }
    QJsonObject table;
    table.insert(QStringLiteral("table"), key);
    table.insert(QStringLiteral("version"), 1);
    table.insert(QStringLiteral("rows"), rows);
    file.write(QJsonDocument(table).toJson());
    return path;
}

} // namespace peltra::test
