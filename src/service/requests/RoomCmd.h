#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "RoomCmd.proto". Each sends one command and returns the promise of its reply.

// A new room vote as "RoomCmd.createVoteSubject" sends it: the options are
// theme texts or anchor user ids; which of the kind's fields go out depends
// on the voting type (2 the choice limit, 3 and 4 the gift tickets, 5 the
// diamond threshold), and freeTicket only when it is above 0.
struct RoomVoteSubject
{
    int subjectType = 1;
    QString title;
    QStringList options;
    int votingType = 1;
    int mulipleLimit = 0;
    QString giftTickets; // "<gift id>:<tickets>;" per gift
    qint64 diamondThreshold = 0;
    int freeTicket = 0;
    int autoOverDuration = 0;
};

QtPromise::QPromise<RRServerResponse> RoomCmd_createVoteSubject(const QString& roomId, const RoomVoteSubject& subject);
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
QtPromise::QPromise<RRServerResponse> RoomCmd_overVoteSubject(const QString& roomId);
QtPromise::QPromise<RRServerResponse> RoomCmd_setRoomMember(
    const QString& roomId, const QString& targetUserId, int jobId);
