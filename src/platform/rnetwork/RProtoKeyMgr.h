#pragma once

#include "rnetwork/RSingleton.h"

#include <QHash>
#include <QString>

// The table of broadcast names and their numeric ids, loaded from
// "Config/ProtoKey.json" (a JSON object of name: id).
class RProtoKeyMgr
{
public:
    static RProtoKeyMgr* getInstance() { return RSingleton<RProtoKeyMgr>::getInstance(); }

    bool loadProtoKeyFromFile(const QString& path);
    // The id as decimal text; "0" for an unknown name.
    QString value(const QString& name) const;
    int id(const QString& name) const;
    // The name of an id; empty when unknown.
    QString name(int id) const;
    int count() const { return m_ids.size(); }
    // Counts the loads, so that callers caching ids know when to look again.
    int generation() const { return m_generation; }

private:
    friend class RSingleton<RProtoKeyMgr>;
    RProtoKeyMgr() = default;

    QHash<QString, int> m_ids;
    QHash<int, QString> m_names;
    int m_generation = 0;
};
