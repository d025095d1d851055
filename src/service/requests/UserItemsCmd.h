#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "UserItemsCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> UserItemsCmd_getAnchorLabelInfo();
QtPromise::QPromise<RRServerResponse> UserItemsCmd_getBubbleInfo();
QtPromise::QPromise<RRServerResponse> UserItemsCmd_getMyMedalInfo(const QString& userId);
QtPromise::QPromise<RRServerResponse> UserItemsCmd_getRoomFrameInfo(const QString& roomId);
