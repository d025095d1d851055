#include "service/requests/FansClubCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> FansClubCmd_createFansClub(const QString& medalName)
{
    return RCmdRequest("FansClubCmd.createFansClub").setString("medalName", medalName).send();
}

QtPromise::QPromise<RRServerResponse> FansClubCmd_getFanIconInfo()
{
    return RCmdRequest("FansClubCmd.getFanIconInfo").send();
}

QtPromise::QPromise<RRServerResponse> FansClubCmd_getFansClubStatus()
{
    return RCmdRequest("FansClubCmd.getFansClubStatus").send();
}

QtPromise::QPromise<RRServerResponse> FansClubCmd_getFansTopList(const QString& anchorId, int limit)
{
    return RCmdRequest("FansClubCmd.getFansTopList").setString("anchorId", anchorId).setInt32("limit", limit).send();
}

QtPromise::QPromise<RRServerResponse> FansClubCmd_updateFansClubName(const QString& medalName)
{
    return RCmdRequest("FansClubCmd.updateFansClubName").setString("medalName", medalName).send();
}
