#include "service/requests/ChannelCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> ChannelCmd_getChannelDetail(const QString& unionId, const QString& roomId)
{
    return RCmdRequest("ChannelCmd.getChannelDetail").setString("unionId", unionId).setString("roomId", roomId).send();
}

QtPromise::QPromise<RRServerResponse> ChannelCmd_getFunUnionChannelList(const QString& unionId, int type, int top)
{
    return RCmdRequest("ChannelCmd.getFunUnionChannelList")
        .setString("unionId", unionId)
        .setInt32("type", type)
        .setInt32("top", top)
        .send();
}

QtPromise::QPromise<RRServerResponse> ChannelCmd_modifyChannel(
    const QString& unionId, const QString& roomId, const QStringList& settingKeys, const QStringList& settingValues)
{
    return RCmdRequest("ChannelCmd.modifyChannel")
        .setString("unionId", unionId)
        .setString("roomId", roomId)
        .addEachString("keys", settingKeys)
        .addEachString("values", settingValues)
        .send();
}
