#include "service/requests/InteractiveCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> InteractiveCmd_getIntimateNumber(const QString& targetUserId)
{
    return RCmdRequest("InteractiveCmd.getIntimateNumber").setString("toUserId", targetUserId).send();
}

QtPromise::QPromise<RRServerResponse> InteractiveCmd_interactiveHeartBeat(const QString& targetUserId)
{
    return RCmdRequest("InteractiveCmd.interactiveHeartBeat").setString("toUserId", targetUserId).send();
}

QtPromise::QPromise<RRServerResponse> InteractiveCmd_sendIntimate(const QString& targetUserId)
{
    return RCmdRequest("InteractiveCmd.sendIntimate").setString("toUserId", targetUserId).send();
}

QtPromise::QPromise<RRServerResponse> InteractiveCmd_sendIntimateNoticBroadcast(const QString& targetUserId)
{
    return RCmdRequest("InteractiveCmd.sendIntimateNoticBroadcast").setString("toUserId", targetUserId).send();
}
