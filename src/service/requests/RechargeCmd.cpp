#include "service/requests/RechargeCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> RechargeCmd_getRechargeData(int os, int type, bool oepe, const QString& appId)
{
    return RCmdRequest("RechargeCmd.getRechargeData")
        .setInt32("os", os)
        .setInt32("type", type)
        .setBool("oepe", oepe)
        .setString("appId", appId)
        .send();
}

QtPromise::QPromise<RRServerResponse> RechargeCmd_exchangeDiamond(int diamondAmount)
{
    return RCmdRequest("RechargeCmd.exchangeDiamond")
        .setInt32("diamond", diamondAmount)
        .setString("rechargeId", QStringLiteral("0"))
        .send();
}
