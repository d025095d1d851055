#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "ChannelCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> ChannelCmd_getChannelDetail(const QString& unionId, const QString& roomId);
QtPromise::QPromise<RRServerResponse> ChannelCmd_getFunUnionChannelList(const QString& unionId, int type, int top);
QtPromise::QPromise<RRServerResponse> ChannelCmd_modifyChannel(
    const QString& unionId, const QString& roomId, const QStringList& settingKeys, const QStringList& settingValues);
