#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "UserCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> UserCmd_checkCustomUser(const QStringList& userIds);
QtPromise::QPromise<RRServerResponse> UserCmd_getAnonymousStatus();
QtPromise::QPromise<RRServerResponse> UserCmd_getWarriorCloak();
QtPromise::QPromise<RRServerResponse> UserCmd_sendUnlockChatSafeModeSms(const QString& phoneNumber);
QtPromise::QPromise<RRServerResponse> UserCmd_sendUnlockSafeModeSms(const QString& phoneNumber);
QtPromise::QPromise<RRServerResponse> UserCmd_unlockChatSafeMode(const QString& phoneNumber, const QString& msgCode);
QtPromise::QPromise<RRServerResponse> UserCmd_unlockChatSafeModeByIdCard(const QString& idCardLastFour);
QtPromise::QPromise<RRServerResponse> UserCmd_unlockChatSafeModeByOrderTime(const QStringList& orderTimes);
QtPromise::QPromise<RRServerResponse> UserCmd_unlockSafeMode(const QString& phoneNumber, const QString& msgCode);
QtPromise::QPromise<RRServerResponse> UserCmd_updateAnonymous(bool anonymous);
QtPromise::QPromise<RRServerResponse> UserCmd_updateWarriorCloak(bool warriorCloak);
