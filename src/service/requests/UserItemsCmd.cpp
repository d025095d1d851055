#include "service/requests/UserItemsCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> UserItemsCmd_getAnchorLabelInfo()
{
    return RCmdRequest("UserItemsCmd.getAnchorLabelInfo").sendMessage();
}

QtPromise::QPromise<RRServerResponse> UserItemsCmd_getBubbleInfo()
{
    return RCmdRequest("UserItemsCmd.getBubbleInfo").sendMessage();
}

QtPromise::QPromise<RRServerResponse> UserItemsCmd_getMyMedalInfo(const QString& userId)
{
    return RCmdRequest("UserItemsCmd.getMyMedalInfo").setString("userId", userId).send();
}

QtPromise::QPromise<RRServerResponse> UserItemsCmd_getRoomFrameInfo(const QString& roomId)
{
    return RCmdRequest("UserItemsCmd.getRoomFrameInfo").setString("roomId", roomId).sendMessage();
}
