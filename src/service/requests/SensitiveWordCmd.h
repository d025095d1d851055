#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "SensitiveWordCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> SensitiveWordCmd_checkSensitiveWord(const QString& content, int sourceType);
QtPromise::QPromise<RRServerResponse> SensitiveWordCmd_sensitiveWordFilter(
    const QString& content, const QString& senderId, const QString& receiverId, int sensitiveType, int sourceType);
