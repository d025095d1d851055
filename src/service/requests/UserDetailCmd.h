#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "UserDetailCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> UserDetailCmd_getChatUserInfo(const QString& userId, int sourceType);
QtPromise::QPromise<RRServerResponse> UserDetailCmd_getChatUserInfoList(const QStringList& userIds);
QtPromise::QPromise<RRServerResponse> UserDetailCmd_getMuteMsg();
QtPromise::QPromise<RRServerResponse> UserDetailCmd_getUserChatInfo(const QStringList& userIds);
QtPromise::QPromise<RRServerResponse> UserDetailCmd_getUserInterestCardInfo(const QString& userId);
QtPromise::QPromise<RRServerResponse> UserDetailCmd_getUserMatchCarteInfo(const QString& userId);
QtPromise::QPromise<RRServerResponse> UserDetailCmd_likeUserInterestCard(const QString& targetUserId);
