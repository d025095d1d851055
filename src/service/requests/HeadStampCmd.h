#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "HeadStampCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> HeadStampCmd_sendHeadStamp(const QString& stampId, const QString& stampedUserId);
