/*
 * Reads a JSON object of names and ids into two hashes, one for each direction of lookup. The
 * tables are built aside and replace the members only once the file has proved usable, so a failed
 * load keeps the earlier names, ids and generation.
 */
#include "rnetwork/RProtoKeyMgr.h"

#include "rnetwork/RJsonFile.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

bool RProtoKeyMgr::loadProtoKeyFromFile(const QString& path)
{
    QString reason;
    const QJsonDocument doc = rReadJsonFile(path, "RProtoKeyMgr:", &reason);
    if (reason.isEmpty() && !doc.isObject()) {
        reason = QStringLiteral("holds an array, not an object");
        qWarning().noquote() << "RProtoKeyMgr:" << path << reason;
    }
    if (!reason.isEmpty()) {
        // Without its broadcast names the client would look alive and show nothing of the room.
        rNoteStartupFile(path, reason);
        return false;
    }
    QHash<QString, int> ids;
    QHash<int, QString> names;
    const QJsonObject object = doc.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        // toInt(0) gives 0 for a text or a fraction, so "12" and 1.5 are skipped just like 0 or
        // -3.
        const int id = it.value().toInt(0);
        if (it.key().isEmpty() || id <= 0) {
            qWarning() << "RProtoKeyMgr: entry without a positive id skipped:" << it.key();
            continue;
        }
        // Keeps both directions one to one. QJsonObject iterates in key order, so for {"b": 7,
        // "a": 7} the id 7 stays with "a" and "b" is left unknown.
        if (names.contains(id)) {
            qWarning() << "RProtoKeyMgr: id" << id << "given twice, kept for" << names.value(id);
            continue;
        }
        ids.insert(it.key(), id);
        names.insert(id, it.key());
    }
    if (ids.isEmpty()) {
        reason = QStringLiteral("names no broadcast with a positive id");
        qWarning().noquote() << "RProtoKeyMgr:" << path << reason;
        rNoteStartupFile(path, reason);
        return false;
    }
    rNoteStartupFile(path, QString());
    m_ids = ids;
    m_names = names;
    ++m_generation;
    qInfo() << "RProtoKeyMgr: loaded" << m_ids.size() << "broadcast names from" << path;
    return true;
}

QString RProtoKeyMgr::value(const QString& name) const
{
    // Loaded ids are positive, so "0" cannot be mistaken for a real one.
    return QString::number(m_ids.value(name, 0));
}

int RProtoKeyMgr::id(const QString& name) const
{
    return m_ids.value(name, 0);
}

QString RProtoKeyMgr::name(int id) const
{
    return m_names.value(id);
}
