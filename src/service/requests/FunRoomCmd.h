#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "FunRoomCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> FunRoomCmd_getSinglePushUrl(const QString& roomId);
