#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "VoiceRoomPkCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> VoiceRoomPkCmd_getVoicePkBox(const QString& roomId);
QtPromise::QPromise<RRServerResponse> VoiceRoomPkCmd_openPkBox(
    const QString& pkId, const QString& boxLogId, const QString& roomId, int boxLevel);
QtPromise::QPromise<RRServerResponse> VoiceRoomPkCmd_usePkProp(
    const QString& roomId, const QString& propId, const QString& userId);
