#include "service/requests/MessageCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> MessageCmd_getBreakIceEmoticons()
{
    return RCmdRequest("MessageCmd.getBreakIceEmoticons").send();
}

QtPromise::QPromise<RRServerResponse> MessageCmd_getImMessageStatus(const QStringList& messageIds)
{
    return RCmdRequest("MessageCmd.getImMessageStatus").addStringList("msgId", messageIds).send();
}

QtPromise::QPromise<RRServerResponse> MessageCmd_getMsgConfirmStatus(
    const QStringList& messageIds, const QStringList& messageDates)
{
    return RCmdRequest("MessageCmd.getMsgConfirmStatus")
        .addStringList("msgIdList", messageIds)
        .addStringList("msgDateList", messageDates)
        .sendMessage();
}

QtPromise::QPromise<RRServerResponse> MessageCmd_sendImMessageReward(
    const QString& messageId, int messageType, int rewardType, const QString& anchorId)
{
    return RCmdRequest("MessageCmd.sendImMessageReward")
        .setString("msgId", messageId)
        .setInt32("msgType", messageType)
        .setInt32("rewardType", rewardType)
        .setString("anchorId", anchorId)
        .send();
}

QtPromise::QPromise<RRServerResponse> MessageCmd_sendRandomPrivateMsg(const QString& targetUserId)
{
    return RCmdRequest("MessageCmd.sendRandomPrivateMsg").setString("toUserId", targetUserId).send();
}
