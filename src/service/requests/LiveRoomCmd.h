#pragma once

#include "rnetwork/RRServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Requests of "LiveRoomCmd.proto". Each sends one command and returns the promise of its reply.

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_UseVideoPkProp(const QString& roomId, const QString& propId);
QtPromise::QPromise<RRServerResponse> LiveRoomCmd_canOpenLive(int pcType);
QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getApplyUnionLiveAnchorList(const QString& roomId);
QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getCompereUnionRoomInfos();
QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getFansGroupData(const QString& liveUserId);
QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getLiveMicTime(const QString& roomId);
QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getLiveRoomData(const QString& roomId);
QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getLiveRoomLiveList(const QString& roomId);
QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getLiveRoomRtmpUrl(const QString& roomId);
QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getLiveUserInfo(const QString& userId, const QString& roomId);
QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getMyFansGroupData();
QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getNameAndLogo();
QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getUnionChannelInfos(int pcType);
QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getUnionLiveRoomAnchors(
    const QString& unionId, const QString& roomId);
QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getUnionVideoRoomAnchorInfos(const QString& roomId, int anchorType);
QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getUnionVideoRoomDetail(
    const QString& unionId, const QString& roomId);
QtPromise::QPromise<RRServerResponse> LiveRoomCmd_isInFansGroup(const QString& liveUserId, const QString& targetUserId);
QtPromise::QPromise<RRServerResponse> LiveRoomCmd_openLiveRoom(const QString& roomName, int aspectRatioType, int pcType,
    double longitude, double latitude, const QString& location);
QtPromise::QPromise<RRServerResponse> LiveRoomCmd_setAspectRatioType(int aspectRatioType);
