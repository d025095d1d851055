#include "service/requests/RedPacketRainCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> RedPacketRainCmd_getRoomRedPacketRainInfo(const QString& roomId)
{
    return RCmdRequest("RedPacketRainCmd.getRoomRedPacketRainInfo").setString("roomId", roomId).send();
}

QtPromise::QPromise<RRServerResponse> RedPacketRainCmd_getRoomRedPacketRainInfoList(const QString& roomId)
{
    return RCmdRequest("RedPacketRainCmd.getRoomRedPacketRainInfoList").setString("roomId", roomId).send();
}

QtPromise::QPromise<RRServerResponse> RedPacketRainCmd_getRoomRedPacketRainResult(const QString& rainId)
{
    return RCmdRequest("RedPacketRainCmd.getRoomRedPacketRainResult").setString("rainId", rainId).send();
}
