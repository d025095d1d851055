#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "ActivityCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> ActivityCmd_getActivityBannerTip();
QtPromise::QPromise<RRServerResponse> ActivityCmd_getActivityPopupBox();
QtPromise::QPromise<RRServerResponse> ActivityCmd_getActivityPropByUserId();
QtPromise::QPromise<RRServerResponse> ActivityCmd_getFullMoonEnterRoomList(const QString& roomId);
QtPromise::QPromise<RRServerResponse> ActivityCmd_getInvitationCardAnimation(
    qint64 marriageId, const QString& receiverUserId);
QtPromise::QPromise<RRServerResponse> ActivityCmd_getLoveBindList();
QtPromise::QPromise<RRServerResponse> ActivityCmd_getPeachBlossomBtnInfo();
QtPromise::QPromise<RRServerResponse> ActivityCmd_getPrankSoundAnchorList(const QString& roomId);
QtPromise::QPromise<RRServerResponse> ActivityCmd_getRaveInfo();
QtPromise::QPromise<RRServerResponse> ActivityCmd_getRecreations(
    const QString& recreationId, const QString& roomId, const QString& targetUserId, bool imMsg);
QtPromise::QPromise<RRServerResponse> ActivityCmd_getShowConfigOpenLiveRoomId(int configId);
QtPromise::QPromise<RRServerResponse> ActivityCmd_getWeddingInvitationCard();
QtPromise::QPromise<RRServerResponse> ActivityCmd_sendWeddingInvitationCard(
    qint64 marriageId, int type, const QString& receiverId);
QtPromise::QPromise<RRServerResponse> ActivityCmd_subscribeMarry(qint64 marriageId);
