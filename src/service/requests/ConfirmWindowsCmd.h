#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "ConfirmWindowsCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> ConfirmWindowsCmd_clickCancel(int windowType, const QString& serverParams);
QtPromise::QPromise<RRServerResponse> ConfirmWindowsCmd_clickOk(int windowType, const QString& serverParams);
