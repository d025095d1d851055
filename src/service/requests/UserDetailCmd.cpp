#include "service/requests/UserDetailCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> UserDetailCmd_getChatUserInfo(const QString& userId, int sourceType)
{
    return RCmdRequest("UserDetailCmd.getChatUserInfo")
        .setString("userId", userId)
        .setInt32("sourceType", sourceType)
        .send();
}

QtPromise::QPromise<RRServerResponse> UserDetailCmd_getChatUserInfoList(const QStringList& userIds)
{
    return RCmdRequest("UserDetailCmd.getChatUserInfoList").addStringList("userIds", userIds).send();
}

QtPromise::QPromise<RRServerResponse> UserDetailCmd_getMuteMsg()
{
    return RCmdRequest("UserDetailCmd.getMuteMsg").send();
}

QtPromise::QPromise<RRServerResponse> UserDetailCmd_getUserChatInfo(const QStringList& userIds)
{
    return RCmdRequest("UserDetailCmd.getUserChatInfo").addEachString("userIds", userIds).send();
}

QtPromise::QPromise<RRServerResponse> UserDetailCmd_getUserInterestCardInfo(const QString& userId)
{
    return RCmdRequest("UserDetailCmd.getUserInterestCardInfo")
        .setString("userId", userId)
        .setBool("isEdit", false)
        .send();
}

QtPromise::QPromise<RRServerResponse> UserDetailCmd_getUserMatchCarteInfo(const QString& userId)
{
    return RCmdRequest("UserDetailCmd.getUserMatchCarteInfo").setString("userId", userId).send();
}

QtPromise::QPromise<RRServerResponse> UserDetailCmd_likeUserInterestCard(const QString& targetUserId)
{
    return RCmdRequest("UserDetailCmd.likeUserInterestCard").setString("targetId", targetUserId).send();
}
