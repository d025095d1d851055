#include "service/requests/SpecialLuckyBagCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> SpecialLuckyBagCmd_getProgressByLuckyBagId(const QString& luckyBagId)
{
    return RCmdRequest("SpecialLuckyBagCmd.getProgressByLuckyBagId").setString("luckyBagId", luckyBagId).send();
}

QtPromise::QPromise<RRServerResponse> SpecialLuckyBagCmd_listGiftByLuckBagId(const QString& luckyBagId)
{
    return RCmdRequest("SpecialLuckyBagCmd.listGiftByLuckBagId").setString("luckBagId", luckyBagId).send();
}

QtPromise::QPromise<RRServerResponse> SpecialLuckyBagCmd_listGiftDescByLuckyBagId(const QString& luckyBagId)
{
    return RCmdRequest("SpecialLuckyBagCmd.listGiftDescByLuckyBagId").setString("luckyBagId", luckyBagId).send();
}

QtPromise::QPromise<RRServerResponse> SpecialLuckyBagCmd_listSpeciaLuckBagId()
{
    return RCmdRequest("SpecialLuckyBagCmd.listSpeciaLuckBagId").send();
}

QtPromise::QPromise<RRServerResponse> SpecialLuckyBagCmd_luckBagSunWaterConfig(
    const QString& luckyBagId, int sunValue, int waterValue)
{
    return RCmdRequest("SpecialLuckyBagCmd.luckBagSunWaterConfig")
        .setString("luckBagId", luckyBagId)
        .setInt32("sunValue", sunValue)
        .setInt32("waterValue", waterValue)
        .send();
}
