#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "PropCardCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> PropCardCmd_getMyColorfulIdInfo();
QtPromise::QPromise<RRServerResponse> PropCardCmd_useInvisibleCard(const QString& invisibleCardId);
