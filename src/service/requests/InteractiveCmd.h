#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "InteractiveCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> InteractiveCmd_getIntimateNumber(const QString& targetUserId);
QtPromise::QPromise<RRServerResponse> InteractiveCmd_interactiveHeartBeat(const QString& targetUserId);
QtPromise::QPromise<RRServerResponse> InteractiveCmd_sendIntimate(const QString& targetUserId);
QtPromise::QPromise<RRServerResponse> InteractiveCmd_sendIntimateNoticBroadcast(const QString& targetUserId);
