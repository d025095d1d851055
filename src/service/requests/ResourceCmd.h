#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "ResourceCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> ResourceCmd_createLogoUploadInfo(int type, const QString& target);
QtPromise::QPromise<RRServerResponse> ResourceCmd_createUploadChannel(
    const QString& target, const QStringList& uploadEntries, int type);
QtPromise::QPromise<RRServerResponse> ResourceCmd_getAuthorityGiftList();
QtPromise::QPromise<RRServerResponse> ResourceCmd_reportNewRoomLogoUrl(
    const QString& userId, const QString& newLogoUrl);
