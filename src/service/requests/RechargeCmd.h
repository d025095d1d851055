#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "RechargeCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> RechargeCmd_getRechargeData(int os, int type, bool oepe, const QString& appId);
QtPromise::QPromise<RRServerResponse> RechargeCmd_exchangeDiamond(int diamondAmount);
