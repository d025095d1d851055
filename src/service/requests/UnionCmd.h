#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "UnionCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> UnionCmd_getUnionCuteInfo(const QString& unionId);
