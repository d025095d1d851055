#include "service/requests/NobleCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> NobleCmd_buyNoble(
    int nobleId, const QString& anchorId, bool autoRenew, const QString& roomId)
{
    return RCmdRequest("NobleCmd.buyNoble")
        .setInt32("nobleId", nobleId)
        .setString("anchorId", anchorId)
        .setBool("auto", autoRenew)
        .setString("roomId", roomId)
        .send();
}

QtPromise::QPromise<RRServerResponse> NobleCmd_getCurrExpNobleInfo(const QString& userId, const QString& cardId)
{
    return RCmdRequest("NobleCmd.getCurrExpNobleInfo").setString("userId", userId).setString("cardId", cardId).send();
}

QtPromise::QPromise<RRServerResponse> NobleCmd_getNobleInfo(const QString& userId)
{
    return RCmdRequest("NobleCmd.getNobleInfo").setString("userId", userId).send();
}

QtPromise::QPromise<RRServerResponse> NobleCmd_setAutoRenew()
{
    return RCmdRequest("NobleCmd.setAutoRenew").send();
}
