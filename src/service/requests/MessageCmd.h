#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "MessageCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> MessageCmd_getBreakIceEmoticons();
QtPromise::QPromise<RRServerResponse> MessageCmd_getImMessageStatus(const QStringList& messageIds);
QtPromise::QPromise<RRServerResponse> MessageCmd_getMsgConfirmStatus(
    const QStringList& messageIds, const QStringList& messageDates);
QtPromise::QPromise<RRServerResponse> MessageCmd_sendImMessageReward(
    const QString& messageId, int messageType, int rewardType, const QString& anchorId);
QtPromise::QPromise<RRServerResponse> MessageCmd_sendRandomPrivateMsg(const QString& targetUserId);
