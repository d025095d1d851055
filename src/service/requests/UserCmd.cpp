#include "service/requests/UserCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> UserCmd_checkCustomUser(const QStringList& userIds)
{
    return RCmdRequest("UserCmd.checkCustomUser").addEachString("userIds", userIds).send();
}

QtPromise::QPromise<RRServerResponse> UserCmd_getAnonymousStatus()
{
    return RCmdRequest("UserCmd.getAnonymousStatus").send();
}

QtPromise::QPromise<RRServerResponse> UserCmd_getWarriorCloak()
{
    return RCmdRequest("UserCmd.getWarriorCloak").send();
}

QtPromise::QPromise<RRServerResponse> UserCmd_sendUnlockChatSafeModeSms(const QString& phoneNumber)
{
    return RCmdRequest("UserCmd.sendUnlockChatSafeModeSms").setString("phoneNumber", phoneNumber).sendMessage();
}

QtPromise::QPromise<RRServerResponse> UserCmd_sendUnlockSafeModeSms(const QString& phoneNumber)
{
    return RCmdRequest("UserCmd.sendUnlockSafeModeSms").setString("phoneNumber", phoneNumber).sendMessage();
}

QtPromise::QPromise<RRServerResponse> UserCmd_unlockChatSafeMode(const QString& phoneNumber, const QString& msgCode)
{
    return RCmdRequest("UserCmd.unlockChatSafeMode")
        .setString("phoneNumber", phoneNumber)
        .setString("msgCode", msgCode)
        .sendMessage();
}

QtPromise::QPromise<RRServerResponse> UserCmd_unlockChatSafeModeByIdCard(const QString& idCardLastFour)
{
    return RCmdRequest("UserCmd.unlockChatSafeModeByIdCard").setString("idCard", idCardLastFour).sendMessage();
}

QtPromise::QPromise<RRServerResponse> UserCmd_unlockChatSafeModeByOrderTime(const QStringList& orderTimes)
{
    return RCmdRequest("UserCmd.unlockChatSafeModeByOrderTime").addEachString("createTime", orderTimes).sendMessage();
}

QtPromise::QPromise<RRServerResponse> UserCmd_unlockSafeMode(const QString& phoneNumber, const QString& msgCode)
{
    return RCmdRequest("UserCmd.unlockSafeMode")
        .setString("phoneNumber", phoneNumber)
        .setString("msgCode", msgCode)
        .sendMessage();
}

QtPromise::QPromise<RRServerResponse> UserCmd_updateAnonymous(bool anonymous)
{
    return RCmdRequest("UserCmd.updateAnonymous").setBool("anonymous", anonymous).send();
}

QtPromise::QPromise<RRServerResponse> UserCmd_updateWarriorCloak(bool warriorCloak)
{
    return RCmdRequest("UserCmd.updateWarriorCloak").setBool("warriorCloak", warriorCloak).send();
}
