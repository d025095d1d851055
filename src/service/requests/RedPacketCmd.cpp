#include "service/requests/RedPacketCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> RedPacketCmd_getRedPacketConfig()
{
    return RCmdRequest("RedPacketCmd.getRedPacketConfig").send();
}

QtPromise::QPromise<RRServerResponse> RedPacketCmd_getRedPacketDetail(const QString& redPacketId)
{
    return RCmdRequest("RedPacketCmd.getRedPacketDetail").setString("redPacketId", redPacketId).send();
}

QtPromise::QPromise<RRServerResponse> RedPacketCmd_getRedPacketRewardDetailList(const QString& redPacketId)
{
    return RCmdRequest("RedPacketCmd.getRedPacketRewardDetailList").setString("redPacketId", redPacketId).sendMessage();
}

QtPromise::QPromise<RRServerResponse> RedPacketCmd_getRoomRedPacketInfo(const QString& roomId)
{
    return RCmdRequest("RedPacketCmd.getRoomRedPacketInfo").setString("roomId", roomId).send();
}

QtPromise::QPromise<RRServerResponse> RedPacketCmd_openRedPacket(const QString& redPacketId)
{
    return RCmdRequest("RedPacketCmd.openRedPacket").setString("redPacketId", redPacketId).send();
}

QtPromise::QPromise<RRServerResponse> RedPacketCmd_sendRedPacket(
    const QString& redPacketId, bool needFocus, int after, const QString& anchorId)
{
    return RCmdRequest("RedPacketCmd.sendRedPacket")
        .setString("id", redPacketId)
        .setBool("needFocus", needFocus)
        .setInt32("after", after)
        .setString("anchorId", anchorId)
        .send();
}
