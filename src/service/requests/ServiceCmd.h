#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "ServiceCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> ServiceCmd_checkMatchSms(const QString& phoneNumber, const QString& code);
