#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "SpecialLuckyBagCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> SpecialLuckyBagCmd_getProgressByLuckyBagId(const QString& luckyBagId);
QtPromise::QPromise<RRServerResponse> SpecialLuckyBagCmd_listGiftByLuckBagId(const QString& luckyBagId);
QtPromise::QPromise<RRServerResponse> SpecialLuckyBagCmd_listGiftDescByLuckyBagId(const QString& luckyBagId);
QtPromise::QPromise<RRServerResponse> SpecialLuckyBagCmd_listSpeciaLuckBagId();
QtPromise::QPromise<RRServerResponse> SpecialLuckyBagCmd_luckBagSunWaterConfig(
    const QString& luckyBagId, int sunValue, int waterValue);
