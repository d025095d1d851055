#pragma once

#include <QJsonObject>
#include <QString>

class RLocalServer;
class RLocalWorld;

// The embedded server's configuration tables: the world's "dataTable/<key>.json" files,
// served as files over HTTP, and their versions.

// Every table of the world with its version, keyed by its EDataTableType key.
QJsonObject localTableVersions(const RLocalWorld& world);
// The same as compact JSON text: the login reply's "dataVersionInfo".
QString localTableVersionText(const RLocalWorld& world);
// Registers "GET /dataTable/versions" (the version list as JSON) on the server's HTTP side.
void installLocalTableHandlers(RLocalServer& server);
