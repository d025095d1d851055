#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "HongBaoRainCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> HongBaoRainCmd_getHongBaoRainResultInfo(const QString& hongbaoId);
QtPromise::QPromise<RRServerResponse> HongBaoRainCmd_getRoomHongBaoList(const QString& roomId, int before);
QtPromise::QPromise<RRServerResponse> HongBaoRainCmd_getUserHongbaoTaskDetail(const QString& userId);
