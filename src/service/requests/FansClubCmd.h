#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "FansClubCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> FansClubCmd_createFansClub(const QString& medalName);
QtPromise::QPromise<RRServerResponse> FansClubCmd_getFanIconInfo();
QtPromise::QPromise<RRServerResponse> FansClubCmd_getFansClubStatus();
QtPromise::QPromise<RRServerResponse> FansClubCmd_getFansTopList(const QString& anchorId, int limit);
QtPromise::QPromise<RRServerResponse> FansClubCmd_updateFansClubName(const QString& medalName);
