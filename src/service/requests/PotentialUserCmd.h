#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "PotentialUserCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> PotentialUserCmd_bindPotentialUser(const QString& userId);
QtPromise::QPromise<RRServerResponse> PotentialUserCmd_clickPotentialUserChat(const QString& userId);
QtPromise::QPromise<RRServerResponse> PotentialUserCmd_getHidePotentialFlag();
QtPromise::QPromise<RRServerResponse> PotentialUserCmd_getMyPotentialUser();
QtPromise::QPromise<RRServerResponse> PotentialUserCmd_getPotentialUserList(int type, int sortType);
