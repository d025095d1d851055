#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "MyCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> MyCmd_canSendMsg(int type, const QString& targetUserId, const QString& roomId);
QtPromise::QPromise<RRServerResponse> MyCmd_changePwd(
    const QString& phoneNumber, const QString& msgCode, const QString& newPassword);
QtPromise::QPromise<RRServerResponse> MyCmd_checkSimplePwd();
QtPromise::QPromise<RRServerResponse> MyCmd_getFirstCustomerService(int index);
QtPromise::QPromise<RRServerResponse> MyCmd_getGiftBoxTabInfo();
QtPromise::QPromise<RRServerResponse> MyCmd_getIsCustomerServiceVip();
QtPromise::QPromise<RRServerResponse> MyCmd_getLocationInfoByIp();
QtPromise::QPromise<RRServerResponse> MyCmd_getLuckyBagInfo(const QString& luckyBagId);
QtPromise::QPromise<RRServerResponse> MyCmd_getUserDetail(const QString& userId, bool detail, int sourceType);
QtPromise::QPromise<RRServerResponse> MyCmd_getUserOptList(const QStringList& userIds, qint64 type);
QtPromise::QPromise<RRServerResponse> MyCmd_sendStamp(
    const QString& userId, const QString& stampId, int stampActionType, const QString& roomId);
QtPromise::QPromise<RRServerResponse> MyCmd_sendStampNew(const QString& userId, int stampId, const QString& roomId);
QtPromise::QPromise<RRServerResponse> MyCmd_setAnchorLabelInfo(const QString& labelId, bool use);
QtPromise::QPromise<RRServerResponse> MyCmd_setRoomFrameInfo(
    const QString& roomFrameId, bool use, const QString& roomId);
