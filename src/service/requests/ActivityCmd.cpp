#include "service/requests/ActivityCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> ActivityCmd_getActivityBannerTip()
{
    return RCmdRequest("ActivityCmd.getActivityBannerTip").send();
}

QtPromise::QPromise<RRServerResponse> ActivityCmd_getActivityPopupBox()
{
    return RCmdRequest("ActivityCmd.getActivityPopupBox").send();
}

QtPromise::QPromise<RRServerResponse> ActivityCmd_getActivityPropByUserId()
{
    return RCmdRequest("ActivityCmd.getActivityPropByUserId").sendMessage();
}

QtPromise::QPromise<RRServerResponse> ActivityCmd_getFullMoonEnterRoomList(const QString& roomId)
{
    return RCmdRequest("ActivityCmd.getFullMoonEnterRoomList")
        .setString("roomId", roomId)
        .setBool("containMarryInfo", true)
        .setBool("containSkipH5", true)
        .sendMessage();
}

QtPromise::QPromise<RRServerResponse> ActivityCmd_getInvitationCardAnimation(
    qint64 marriageId, const QString& receiverUserId)
{
    return RCmdRequest("ActivityCmd.getInvitationCardAnimation")
        .setInt64("marryInfoId", marriageId)
        .setString("receiverUserId", receiverUserId)
        .sendMessage();
}

QtPromise::QPromise<RRServerResponse> ActivityCmd_getLoveBindList()
{
    return RCmdRequest("ActivityCmd.getLoveBindList").sendMessage();
}

QtPromise::QPromise<RRServerResponse> ActivityCmd_getPeachBlossomBtnInfo()
{
    return RCmdRequest("ActivityCmd.getPeachBlossomBtnInfo").sendMessage();
}

QtPromise::QPromise<RRServerResponse> ActivityCmd_getPrankSoundAnchorList(const QString& roomId)
{
    return RCmdRequest("ActivityCmd.getPrankSoundAnchorList").setString("roomId", roomId).sendMessage();
}

QtPromise::QPromise<RRServerResponse> ActivityCmd_getRaveInfo()
{
    return RCmdRequest("ActivityCmd.getRaveInfo").sendMessage();
}

QtPromise::QPromise<RRServerResponse> ActivityCmd_getRecreations(
    const QString& recreationId, const QString& roomId, const QString& targetUserId, bool imMsg)
{
    return RCmdRequest("ActivityCmd.getRecreations")
        .setString("id", recreationId)
        .setString("roomId", roomId)
        .setString("toUserId", targetUserId)
        .setBool("imMsg", imMsg)
        .send();
}

QtPromise::QPromise<RRServerResponse> ActivityCmd_getShowConfigOpenLiveRoomId(int configId)
{
    return RCmdRequest("ActivityCmd.getShowConfigOpenLiveRoomId").setInt32("configId", configId).send();
}

QtPromise::QPromise<RRServerResponse> ActivityCmd_getWeddingInvitationCard()
{
    return RCmdRequest("ActivityCmd.getWeddingInvitationCard").sendMessage();
}

QtPromise::QPromise<RRServerResponse> ActivityCmd_sendWeddingInvitationCard(
    qint64 marriageId, int type, const QString& receiverId)
{
    return RCmdRequest("ActivityCmd.sendWeddingInvitationCard")
        .setInt64("marryInfoId", marriageId)
        .setInt32("type", type)
        .setString("receiverId", receiverId)
        .sendMessage();
}

QtPromise::QPromise<RRServerResponse> ActivityCmd_subscribeMarry(qint64 marriageId)
{
    return RCmdRequest("ActivityCmd.subscribeMarry").setInt64("marryInfoId", marriageId).sendMessage();
}
