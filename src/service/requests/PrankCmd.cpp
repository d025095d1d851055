#include "service/requests/PrankCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> PrankCmd_recommendPrank(const QString& prankId, int recommendType)
{
    return RCmdRequest("PrankCmd.recommendPrank")
        .setString("prankId", prankId)
        .setInt32("recommendType", recommendType)
        .send();
}
