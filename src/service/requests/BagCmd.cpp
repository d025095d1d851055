#include "service/requests/BagCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> BagCmd_confirmGiftByChat(const QString& receiverId, const QString& giftId,
    int giftCount, const QString& orderId, const QString& messageId, const QString& messageDate, const QString& roomId)
{
    return RCmdRequest("BagCmd.confirmGiftByChat")
        .setString("receiverId", receiverId)
        .setString("giftId", giftId)
        .setInt32("giftNum", giftCount)
        .setString("orderId", orderId)
        .setString("msgId", messageId)
        .setString("msgDate", messageDate)
        .setString("roomId", roomId)
        .sendMessage();
}

QtPromise::QPromise<RRServerResponse> BagCmd_getActGiftNamingInfo()
{
    return RCmdRequest("BagCmd.getActGiftNamingInfo").sendMessage();
}

QtPromise::QPromise<RRServerResponse> BagCmd_getBoxTaskNum()
{
    return RCmdRequest("BagCmd.getBoxTaskNum").send();
}

QtPromise::QPromise<RRServerResponse> BagCmd_getCherryGardenBindInfo(const QString& giftId, const QString& anchorId)
{
    return RCmdRequest("BagCmd.getCherryGardenBindInfo")
        .setString("giftId", giftId)
        .setString("anchorId", anchorId)
        .sendMessage();
}

QtPromise::QPromise<RRServerResponse> BagCmd_getComboByGiftId(const QString& giftId, const QString& roomId)
{
    return RCmdRequest("BagCmd.getComboByGiftId").setString("giftId", giftId).setString("roomId", roomId).sendMessage();
}

QtPromise::QPromise<RRServerResponse> BagCmd_getComboGiftList()
{
    return RCmdRequest("BagCmd.getComboGiftList").setString("version", QStringLiteral("1")).sendMessage();
}

QtPromise::QPromise<RRServerResponse> BagCmd_getFreeGiftData()
{
    return RCmdRequest("BagCmd.getFreeGiftData").send();
}

QtPromise::QPromise<RRServerResponse> BagCmd_getGiftNamingRankInfo(const QString& giftId)
{
    return RCmdRequest("BagCmd.getGiftNamingRankInfo")
        .setString("version", QStringLiteral("1"))
        .setString("giftId", giftId)
        .sendMessage();
}

QtPromise::QPromise<RRServerResponse> BagCmd_getHighSweetByGiftId(const QString& giftId, const QString& anchorId)
{
    return RCmdRequest("BagCmd.getHighSweetByGiftId")
        .setString("giftId", giftId)
        .setString("anchorId", anchorId)
        .sendMessage();
}

QtPromise::QPromise<RRServerResponse> BagCmd_getHighSweetGiftList()
{
    return RCmdRequest("BagCmd.getHighSweetGiftList").setString("version", QStringLiteral("1")).sendMessage();
}

QtPromise::QPromise<RRServerResponse> BagCmd_getHuntGiftInfo(const QString& giftId)
{
    return RCmdRequest("BagCmd.getHuntGiftInfo").setString("giftId", giftId).send();
}

QtPromise::QPromise<RRServerResponse> BagCmd_getWallet()
{
    return RCmdRequest("BagCmd.getWallet").send();
}

QtPromise::QPromise<RRServerResponse> BagCmd_getWeekStarGiftInfo(const QString& weekStarGiftId)
{
    return RCmdRequest("BagCmd.getWeekStarGiftInfo").setString("weekStarGiftId", weekStarGiftId).send();
}

QtPromise::QPromise<RRServerResponse> BagCmd_getWeekStarGifts()
{
    return RCmdRequest("BagCmd.getWeekStarGifts").send();
}

QtPromise::QPromise<RRServerResponse> BagCmd_handleGiftComboEnd(
    const QString& roomId, const QString& userId, const QString& giftId, int giftCount, int groupCount)
{
    return RCmdRequest("BagCmd.handleGiftComboEnd")
        .setString("roomId", roomId)
        .setString("userId", userId)
        .setString("giftId", giftId)
        .setInt32("giftNum", giftCount)
        .setInt32("groupNum", groupCount)
        .send();
}

QtPromise::QPromise<RRServerResponse> BagCmd_listProp()
{
    return RCmdRequest("BagCmd.listProp").send();
}

QtPromise::QPromise<RRServerResponse> BagCmd_openBox()
{
    return RCmdRequest("BagCmd.openBox").send();
}

QtPromise::QPromise<RRServerResponse> BagCmd_sendPackageGift(
    const QString& receiverUserId, const QString& giftId, int groupCount, const QString& roomId)
{
    return RCmdRequest("BagCmd.sendPackageGift")
        .setString("userId", receiverUserId)
        .setString("giftId", giftId)
        .setInt32("num", 1)
        .setInt32("groupNum", groupCount)
        .setString("roomId", roomId)
        .send();
}

QtPromise::QPromise<RRServerResponse> BagCmd_sendGiftNew(const QString& receiverUserId, const QString& giftId,
    int giftCount, const QString& roomId, int groupCount, const QString& prankId, const QString& loveTemplateId)
{
    RCmdRequest request("BagCmd.sendGiftNew");
    request.setString("userId", receiverUserId);
    request.setString("giftId", giftId);
    request.setInt32("giftNum", giftCount);
    request.setString("roomId", roomId);
    request.setInt32("groupNum", groupCount);
    if (!prankId.isEmpty()) {
        request.setString("prankId", prankId);
    }
    if (loveTemplateId > QString()) {
        request.setString("loveTemplateId", loveTemplateId);
    }
    return request.send();
}

QtPromise::QPromise<RRServerResponse> BagCmd_sendGiftByChat(
    const QString& receiverId, const QString& giftId, int giftCount, int sendType)
{
    return RCmdRequest("BagCmd.sendGiftByChat")
        .setString("receiverId", receiverId)
        .setString("giftId", giftId)
        .setInt32("giftNum", giftCount)
        .setInt32("sendType", sendType)
        .sendMessage();
}

QtPromise::QPromise<RRServerResponse> BagCmd_sendGifts(
    const QStringList& receiverUserIds, const QString& giftId, int giftCount, const QString& roomId, int groupCount)
{
    return RCmdRequest("BagCmd.sendGifts")
        .addStringList("userId", receiverUserIds)
        .setString("giftId", giftId)
        .setInt32("giftNum", giftCount)
        .setString("roomId", roomId)
        .setInt32("groupNum", groupCount)
        .send();
}

QtPromise::QPromise<RRServerResponse> BagCmd_sendPackageGifts(
    const QStringList& receiverUserIds, const QString& giftId, int groupCount, const QString& roomId)
{
    return RCmdRequest("BagCmd.sendPackageGifts")
        .addStringList("userIds", receiverUserIds)
        .setString("giftId", giftId)
        .setInt32("num", 1)
        .setInt32("groupNum", groupCount)
        .setString("roomId", roomId)
        .send();
}

QtPromise::QPromise<RRServerResponse> BagCmd_useExpCard(const QString& cardId)
{
    return RCmdRequest("BagCmd.useExpCard").setString("cardId", cardId).send();
}

QtPromise::QPromise<RRServerResponse> BagCmd_useLuckBagHelpBox()
{
    return RCmdRequest("BagCmd.useLuckBagHelpBox").send();
}

QtPromise::QPromise<RRServerResponse> BagCmd_useNobleTrialCard(const QString& cardId)
{
    return RCmdRequest("BagCmd.useNobleTrialCard").setString("cardId", cardId).send();
}

QtPromise::QPromise<RRServerResponse> BagCmd_useNobleVipCard(const QString& cardId)
{
    return RCmdRequest("BagCmd.useNobleVipCard").setString("cardId", cardId).send();
}
