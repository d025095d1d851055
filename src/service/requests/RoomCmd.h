#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "RoomCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> RoomCmd_enter(const QString& roomId, int pcType, const QString& password);
QtPromise::QPromise<RRServerResponse> RoomCmd_freeTicketVote(
    const QString& roomId, const QString& optionId, int ticketCount);
QtPromise::QPromise<RRServerResponse> RoomCmd_getBanStatus(const QString& roomId);
QtPromise::QPromise<RRServerResponse> RoomCmd_getOnlineMembers(const QString& roomId, int start, int end);
QtPromise::QPromise<RRServerResponse> RoomCmd_getOnlines(const QString& roomId, int type);
QtPromise::QPromise<RRServerResponse> RoomCmd_getRoomVoteConfig(const QString& roomId);
QtPromise::QPromise<RRServerResponse> RoomCmd_getRoomVoteJoinRank(const QString& roomId);
QtPromise::QPromise<RRServerResponse> RoomCmd_hiddenVoteOption(
    const QString& roomId, const QString& voteId, bool hidden);
QtPromise::QPromise<RRServerResponse> RoomCmd_isSuperHighDefinitionWhiteList();
QtPromise::QPromise<RRServerResponse> RoomCmd_setRoomMember(
    const QString& roomId, const QString& targetUserId, int jobId);
