#include "service/requests/MyCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> MyCmd_canSendMsg(int type, const QString& targetUserId, const QString& roomId)
{
    return RCmdRequest("MyCmd.canSendMsg")
        .setInt32("type", type)
        .setString("targetId", targetUserId)
        .setString("roomId", roomId)
        .send();
}

QtPromise::QPromise<RRServerResponse> MyCmd_changePwd(
    const QString& phoneNumber, const QString& msgCode, const QString& newPassword)
{
    return RCmdRequest("MyCmd.changePwd")
        .setString("phoneNumber", phoneNumber)
        .setString("msgCode", msgCode)
        .setString("password", newPassword)
        .send();
}

QtPromise::QPromise<RRServerResponse> MyCmd_checkSimplePwd()
{
    return RCmdRequest("MyCmd.checkSimplePwd").send();
}

QtPromise::QPromise<RRServerResponse> MyCmd_getFirstCustomerService(int index)
{
    return RCmdRequest("MyCmd.getFirstCustomerService").setString("index", QString::number(index, 10)).send();
}

QtPromise::QPromise<RRServerResponse> MyCmd_getGiftBoxTabInfo()
{
    return RCmdRequest("MyCmd.getGiftBoxTabInfo").send();
}

QtPromise::QPromise<RRServerResponse> MyCmd_getIsCustomerServiceVip()
{
    return RCmdRequest("MyCmd.getIsCustomerServiceVip").send();
}

QtPromise::QPromise<RRServerResponse> MyCmd_getLocationInfoByIp()
{
    return RCmdRequest("MyCmd.getLocationInfoByIp").send();
}

QtPromise::QPromise<RRServerResponse> MyCmd_getLuckyBagInfo(const QString& luckyBagId)
{
    return RCmdRequest("MyCmd.getLuckyBagInfo").setString("luckyBagId", luckyBagId).send();
}

QtPromise::QPromise<RRServerResponse> MyCmd_getUserDetail(const QString& userId, bool detail, int sourceType)
{
    return RCmdRequest("MyCmd.getUserDetail")
        .setString("userId", userId)
        .setBool("detail", detail)
        .setInt32("sourceType", sourceType)
        .send();
}

QtPromise::QPromise<RRServerResponse> MyCmd_getUserOptList(const QStringList& userIds, qint64 type)
{
    return RCmdRequest("MyCmd.getUserOptList").addEachString("userIds", userIds).setInt64("type", type).send();
}

QtPromise::QPromise<RRServerResponse> MyCmd_sendStamp(
    const QString& userId, const QString& stampId, int stampActionType, const QString& roomId)
{
    return RCmdRequest("MyCmd.sendStamp")
        .setString("userId", userId)
        .setInt32("stampId", stampId.toInt(nullptr, 10))
        .setInt32("stampActionType", stampActionType)
        .setString("roomId", roomId)
        .send();
}

QtPromise::QPromise<RRServerResponse> MyCmd_sendStampNew(const QString& userId, int stampId, const QString& roomId)
{
    return RCmdRequest("MyCmd.sendStampNew")
        .setString("userId", userId)
        .setInt32("stampId", stampId)
        .setString("roomId", roomId)
        .sendMessage();
}

QtPromise::QPromise<RRServerResponse> MyCmd_setAnchorLabelInfo(const QString& labelId, bool use)
{
    return RCmdRequest("MyCmd.setAnchorLabelInfo").setString("labelId", labelId).setBool("use", use).sendMessage();
}

QtPromise::QPromise<RRServerResponse> MyCmd_setRoomFrameInfo(
    const QString& roomFrameId, bool use, const QString& roomId)
{
    return RCmdRequest("MyCmd.setRoomFrameInfo")
        .setString("roomFrameId", roomFrameId)
        .setBool("use", use)
        .setString("roomId", roomId)
        .sendMessage();
}
