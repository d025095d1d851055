#include "service/requests/FunRoomCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> FunRoomCmd_getSinglePushUrl(const QString& roomId)
{
    return RCmdRequest("FunRoomCmd.getSinglePushUrl").setString("roomId", roomId).send();
}
