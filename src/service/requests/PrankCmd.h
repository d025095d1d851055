#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "PrankCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> PrankCmd_recommendPrank(const QString& prankId, int recommendType);
