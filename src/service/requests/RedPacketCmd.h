#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "RedPacketCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> RedPacketCmd_getRedPacketConfig();
QtPromise::QPromise<RRServerResponse> RedPacketCmd_getRedPacketDetail(const QString& redPacketId);
QtPromise::QPromise<RRServerResponse> RedPacketCmd_getRedPacketRewardDetailList(const QString& redPacketId);
QtPromise::QPromise<RRServerResponse> RedPacketCmd_getRoomRedPacketInfo(const QString& roomId);
QtPromise::QPromise<RRServerResponse> RedPacketCmd_openRedPacket(const QString& redPacketId);
QtPromise::QPromise<RRServerResponse> RedPacketCmd_sendRedPacket(
    const QString& redPacketId, bool needFocus, int after, const QString& anchorId);
