#include "service/requests/PropCardCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> PropCardCmd_getMyColorfulIdInfo()
{
    return RCmdRequest("PropCardCmd.getMyColorfulIdInfo").send();
}

QtPromise::QPromise<RRServerResponse> PropCardCmd_useInvisibleCard(const QString& invisibleCardId)
{
    return RCmdRequest("PropCardCmd.useInvisibleCard").setString("invisibleCardId", invisibleCardId).send();
}
