#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "RedPacketRainCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> RedPacketRainCmd_getRoomRedPacketRainInfo(const QString& roomId);
QtPromise::QPromise<RRServerResponse> RedPacketRainCmd_getRoomRedPacketRainInfoList(const QString& roomId);
QtPromise::QPromise<RRServerResponse> RedPacketRainCmd_getRoomRedPacketRainResult(const QString& rainId);
