#include "service/requests/HongBaoRainCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> HongBaoRainCmd_getHongBaoRainResultInfo(const QString& hongbaoId)
{
    return RCmdRequest("HongBaoRainCmd.getHongBaoRainResultInfo").setString("hongbaoId", hongbaoId).send();
}

QtPromise::QPromise<RRServerResponse> HongBaoRainCmd_getRoomHongBaoList(const QString& roomId, int before)
{
    return RCmdRequest("HongBaoRainCmd.getRoomHongBaoList")
        .setString("roomId", roomId)
        .setInt32("before", before)
        .send();
}

QtPromise::QPromise<RRServerResponse> HongBaoRainCmd_getUserHongbaoTaskDetail(const QString& userId)
{
    return RCmdRequest("HongBaoRainCmd.getUserHongbaoTaskDetail").setString("userId", userId).send();
}
