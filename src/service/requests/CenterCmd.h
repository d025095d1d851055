#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "CenterCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> CenterCmd_getLiveRoomList(const QString& userId, int type, int start, int end);
QtPromise::QPromise<RRServerResponse> CenterCmd_getStampConfig();
