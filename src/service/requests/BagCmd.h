#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "BagCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> BagCmd_confirmGiftByChat(const QString& receiverId, const QString& giftId,
    int giftCount, const QString& orderId, const QString& messageId, const QString& messageDate, const QString& roomId);
QtPromise::QPromise<RRServerResponse> BagCmd_getActGiftNamingInfo();
QtPromise::QPromise<RRServerResponse> BagCmd_getBoxTaskNum();
QtPromise::QPromise<RRServerResponse> BagCmd_getCherryGardenBindInfo(const QString& giftId, const QString& anchorId);
QtPromise::QPromise<RRServerResponse> BagCmd_getComboByGiftId(const QString& giftId, const QString& roomId);
QtPromise::QPromise<RRServerResponse> BagCmd_getComboGiftList();
QtPromise::QPromise<RRServerResponse> BagCmd_getFreeGiftData();
QtPromise::QPromise<RRServerResponse> BagCmd_getGiftNamingRankInfo(const QString& giftId);
QtPromise::QPromise<RRServerResponse> BagCmd_getHighSweetByGiftId(const QString& giftId, const QString& anchorId);
QtPromise::QPromise<RRServerResponse> BagCmd_getHighSweetGiftList();
QtPromise::QPromise<RRServerResponse> BagCmd_getHuntGiftInfo(const QString& giftId);
QtPromise::QPromise<RRServerResponse> BagCmd_getWallet();
QtPromise::QPromise<RRServerResponse> BagCmd_getWeekStarGiftInfo(const QString& weekStarGiftId);
QtPromise::QPromise<RRServerResponse> BagCmd_getWeekStarGifts();
QtPromise::QPromise<RRServerResponse> BagCmd_handleGiftComboEnd(
    const QString& roomId, const QString& userId, const QString& giftId, int giftCount, int groupCount);
QtPromise::QPromise<RRServerResponse> BagCmd_listProp();
QtPromise::QPromise<RRServerResponse> BagCmd_openBox();
QtPromise::QPromise<RRServerResponse> BagCmd_sendPackageGift(
    const QString& receiverUserId, const QString& giftId, int groupCount, const QString& roomId);
QtPromise::QPromise<RRServerResponse> BagCmd_sendGiftNew(const QString& receiverUserId, const QString& giftId,
    int giftCount, const QString& roomId, int groupCount, const QString& prankId, const QString& loveTemplateId);
QtPromise::QPromise<RRServerResponse> BagCmd_sendGiftByChat(
    const QString& receiverId, const QString& giftId, int giftCount, int sendType);
QtPromise::QPromise<RRServerResponse> BagCmd_sendGifts(
    const QStringList& receiverUserIds, const QString& giftId, int giftCount, const QString& roomId, int groupCount);
QtPromise::QPromise<RRServerResponse> BagCmd_sendPackageGifts(
    const QStringList& receiverUserIds, const QString& giftId, int groupCount, const QString& roomId);
QtPromise::QPromise<RRServerResponse> BagCmd_useExpCard(const QString& cardId);
QtPromise::QPromise<RRServerResponse> BagCmd_useLuckBagHelpBox();
QtPromise::QPromise<RRServerResponse> BagCmd_useNobleTrialCard(const QString& cardId);
QtPromise::QPromise<RRServerResponse> BagCmd_useNobleVipCard(const QString& cardId);
