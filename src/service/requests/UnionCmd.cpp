#include "service/requests/UnionCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> UnionCmd_getUnionCuteInfo(const QString& unionId)
{
    return RCmdRequest("UnionCmd.getUnionCuteInfo").setString("unionId", unionId).send();
}
