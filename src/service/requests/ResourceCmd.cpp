#include "service/requests/ResourceCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> ResourceCmd_createLogoUploadInfo(int type, const QString& target)
{
    return RCmdRequest("ResourceCmd.createLogoUploadInfo").setInt32("type", type).setString("target", target).send();
}

QtPromise::QPromise<RRServerResponse> ResourceCmd_createUploadChannel(
    const QString& target, const QStringList& uploadEntries, int type)
{
    return RCmdRequest("ResourceCmd.createUploadChannel")
        .setInt32("type", type)
        .setString("target", target)
        .setInt32("targetNum", uploadEntries.size())
        .sendMessage();
}

QtPromise::QPromise<RRServerResponse> ResourceCmd_getAuthorityGiftList()
{
    return RCmdRequest("ResourceCmd.getAuthorityGiftList").send();
}

QtPromise::QPromise<RRServerResponse> ResourceCmd_reportNewRoomLogoUrl(const QString& userId, const QString& newLogoUrl)
{
    return RCmdRequest("ResourceCmd.reportNewRoomLogoUrl")
        .setString("userId", userId)
        .setString("newUrl", newLogoUrl)
        .send();
}
