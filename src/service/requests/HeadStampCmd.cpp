#include "service/requests/HeadStampCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> HeadStampCmd_sendHeadStamp(const QString& stampId, const QString& stampedUserId)
{
    return RCmdRequest("HeadStampCmd.sendHeadStamp")
        .setString("stampId", stampId)
        .setString("beStampUserId", stampedUserId)
        .send();
}
