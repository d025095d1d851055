#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "NobleCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> NobleCmd_buyNoble(
    int nobleId, const QString& anchorId, bool autoRenew, const QString& roomId);
QtPromise::QPromise<RRServerResponse> NobleCmd_getCurrExpNobleInfo(const QString& userId, const QString& cardId);
QtPromise::QPromise<RRServerResponse> NobleCmd_getNobleInfo(const QString& userId);
QtPromise::QPromise<RRServerResponse> NobleCmd_setAutoRenew();
