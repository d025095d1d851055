#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "FriendCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> FriendCmd_getCloseFriendPageList(int pageIndex, int pageSize);
QtPromise::QPromise<RRServerResponse> FriendCmd_getFriendPageList(int pageIndex, int pageSize);
