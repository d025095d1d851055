#include "service/requests/LiveRoomCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_UseVideoPkProp(const QString& roomId, const QString& propId)
{
    return RCmdRequest("LiveRoomCmd.UseVideoPkProp").setString("roomId", roomId).setString("propId", propId).send();
}

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_canOpenLive(int pcType)
{
    return RCmdRequest("LiveRoomCmd.canOpenLive").setInt32("pcType", pcType).send();
}

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getApplyUnionLiveAnchorList(const QString& roomId)
{
    return RCmdRequest("LiveRoomCmd.getApplyUnionLiveAnchorList").setString("roomId", roomId).send();
}

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getCompereUnionRoomInfos()
{
    return RCmdRequest("LiveRoomCmd.getCompereUnionRoomInfos").send();
}

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getFansGroupData(const QString& liveUserId)
{
    return RCmdRequest("LiveRoomCmd.getFansGroupData").setString("liveUserId", liveUserId).send();
}

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getLiveMicTime(const QString& roomId)
{
    return RCmdRequest("LiveRoomCmd.getLiveMicTime").setString("roomId", roomId).send();
}

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getLiveRoomData(const QString& roomId)
{
    return RCmdRequest("LiveRoomCmd.getLiveRoomData").setString("roomId", roomId).send();
}

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getLiveRoomLiveList(const QString& roomId)
{
    return RCmdRequest("LiveRoomCmd.getLiveRoomLiveList").setString("roomId", roomId).send();
}

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getLiveRoomRtmpUrl(const QString& roomId)
{
    return RCmdRequest("LiveRoomCmd.getLiveRoomRtmpUrl").setString("roomId", roomId).setBool("pay", false).send();
}

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getLiveUserInfo(const QString& userId, const QString& roomId)
{
    return RCmdRequest("LiveRoomCmd.getLiveUserInfo").setString("userId", userId).setString("roomId", roomId).send();
}

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getMyFansGroupData()
{
    return RCmdRequest("LiveRoomCmd.getMyFansGroupData").send();
}

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getNameAndLogo()
{
    return RCmdRequest("LiveRoomCmd.getNameAndLogo").send();
}

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getUnionChannelInfos(int pcType)
{
    return RCmdRequest("LiveRoomCmd.getUnionChannelInfos").setInt32("pcType", pcType).send();
}

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getUnionLiveRoomAnchors(const QString& unionId, const QString& roomId)
{
    return RCmdRequest("LiveRoomCmd.getUnionLiveRoomAnchors")
        .setString("unionId", unionId)
        .setString("roomId", roomId)
        .send();
}

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getUnionVideoRoomAnchorInfos(const QString& roomId, int anchorType)
{
    return RCmdRequest("LiveRoomCmd.getUnionVideoRoomAnchorInfos")
        .setString("roomId", roomId)
        .setInt32("anchorType", anchorType)
        .send();
}

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_getUnionVideoRoomDetail(const QString& unionId, const QString& roomId)
{
    return RCmdRequest("LiveRoomCmd.getUnionVideoRoomDetail")
        .setString("unionId", unionId)
        .setString("roomId", roomId)
        .send();
}

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_isInFansGroup(const QString& liveUserId, const QString& targetUserId)
{
    return RCmdRequest("LiveRoomCmd.isInFansGroup")
        .setString("liveUserId", liveUserId)
        .setString("targetId", targetUserId)
        .send();
}

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_openLiveRoom(const QString& roomName, int aspectRatioType, int pcType,
    double longitude, double latitude, const QString& location)
{
    return RCmdRequest("LiveRoomCmd.openLiveRoom")
        .setString("name", roomName)
        .setInt32("aspectRatioType", aspectRatioType)
        .setInt32("pcType", pcType)
        .setDouble("lng", longitude)
        .setDouble("lat", latitude)
        .setString("location", location)
        .send();
}

QtPromise::QPromise<RRServerResponse> LiveRoomCmd_setAspectRatioType(int aspectRatioType)
{
    return RCmdRequest("LiveRoomCmd.setAspectRatioType").setInt32("aspectRatioType", aspectRatioType).sendMessage();
}
