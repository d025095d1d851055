#include "service/requests/PotentialUserCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> PotentialUserCmd_bindPotentialUser(const QString& userId)
{
    return RCmdRequest("PotentialUserCmd.bindPotentialUser").setString("userId", userId).send();
}

QtPromise::QPromise<RRServerResponse> PotentialUserCmd_clickPotentialUserChat(const QString& userId)
{
    return RCmdRequest("PotentialUserCmd.clickPotentialUserChat").setString("userId", userId).send();
}

QtPromise::QPromise<RRServerResponse> PotentialUserCmd_getHidePotentialFlag()
{
    return RCmdRequest("PotentialUserCmd.getHidePotentialFlag").send();
}

QtPromise::QPromise<RRServerResponse> PotentialUserCmd_getMyPotentialUser()
{
    return RCmdRequest("PotentialUserCmd.getMyPotentialUser").send();
}

QtPromise::QPromise<RRServerResponse> PotentialUserCmd_getPotentialUserList(int type, int sortType)
{
    return RCmdRequest("PotentialUserCmd.getPotentialUserList")
        .setInt32("type", type)
        .setInt32("sortType", sortType)
        .send();
}
