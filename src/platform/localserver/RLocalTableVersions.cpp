/*
 * Goes through the known table types, reads each table's JSON file from the world and collects the
 * parsed versions into one object, handed out as an object, as text or over HTTP. Nothing is held
 * between calls, so every call and every request reads the tables again.
 */
#include "localserver/RLocalTableVersions.h"

#include "localserver/RLocalServer.h"
#include "localserver/RLocalWorld.h"
#include "rglobal/RDataTableBase.h"
#include "rglobal/RDataTableMgr.h"

#include <QJsonDocument>

QJsonObject localTableVersions(const RLocalWorld& world)
{
    QJsonObject versions;
    for (int type : RDataTableMgr::allTableTypes()) {
        const QString key = RDataTableMgr::tableKey(type);
        bool ok = false;
        const QByteArray text = world.readFile(QStringLiteral("dataTable/") + key + QStringLiteral(".json"), &ok);
        int version = 0;
        // A table whose file can't be read or parsed is left out, not listed with version 0.
        if (ok
            && RDataTableBase::parseTableText(
                static_cast<EDataTable::EDataTableType>(type), text, nullptr, &version, nullptr)) {
            versions.insert(key, version);
        }
    }
    return versions;
}

QString localTableVersionText(const RLocalWorld& world)
{
    return QString::fromUtf8(QJsonDocument(localTableVersions(world)).toJson(QJsonDocument::Compact));
}

void installLocalTableHandlers(RLocalServer& server)
{
    RLocalServer* s = &server;
    server.http().on(QStringLiteral("GET"), QStringLiteral("/dataTable/versions"), [s](const RLocalHttpRequest&) {
        return RLocalHttpResponse::json(QJsonDocument(localTableVersions(s->world())).toJson(QJsonDocument::Compact));
    });
}
