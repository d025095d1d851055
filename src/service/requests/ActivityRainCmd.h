#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "ActivityRainCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> ActivityRainCmd_getRainAwardDetail(const QString& rainId, bool awarded);
QtPromise::QPromise<RRServerResponse> ActivityRainCmd_getRoomRainInfo(const QString& roomId);
