#include "service/requests/CenterCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> CenterCmd_getLiveRoomList(const QString& userId, int type, int start, int end)
{
    return RCmdRequest("CenterCmd.getLiveRoomList")
        .setString("userId", userId)
        .setInt32("type", type)
        .setInt32("start", start)
        .setInt32("end", end)
        .send();
}

QtPromise::QPromise<RRServerResponse> CenterCmd_getStampConfig()
{
    return RCmdRequest("CenterCmd.getStampConfig").sendMessage();
}
