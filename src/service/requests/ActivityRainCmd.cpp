#include "service/requests/ActivityRainCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> ActivityRainCmd_getRainAwardDetail(const QString& rainId, bool awarded)
{
    return RCmdRequest("ActivityRainCmd.getRainAwardDetail")
        .setString("rainId", rainId)
        .setBool("awarded", awarded)
        .send();
}

QtPromise::QPromise<RRServerResponse> ActivityRainCmd_getRoomRainInfo(const QString& roomId)
{
    return RCmdRequest("ActivityRainCmd.getRoomRainInfo").setString("roomId", roomId).send();
}
