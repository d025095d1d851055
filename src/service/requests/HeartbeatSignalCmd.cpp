#include "service/requests/HeartbeatSignalCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> HeartbeatSignalCmd_clickHeartbeatSignal(const QString& uniqueId)
{
    return RCmdRequest("HeartbeatSignalCmd.clickHeartbeatSignal").setString("uniqueId", uniqueId).send();
}
