#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "WishPoolCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> WishPoolCmd_getLuckyBagGiftIds();
