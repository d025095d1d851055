#include "service/requests/RoomCmd.h"

#include "service/requests/RCmdRequest.h"

QtPromise::QPromise<RRServerResponse> RoomCmd_createVoteSubject(const QString& roomId, const RoomVoteSubject& subject)
{
    RCmdRequest request("RoomCmd.createVoteSubject");
    request.setString("roomId", roomId)
        .setInt32("subjectType", subject.subjectType)
        .setString("title", subject.title)
        .addEachString("options", subject.options)
        .setInt32("votingType", subject.votingType);
    switch (subject.votingType) {
    case 2:
        request.setInt32("mulipleLimit", subject.mulipleLimit);
        break;
    case 3:
    case 4:
        request.setString("giftTickets", subject.giftTickets);
        break;
    case 5:
        request.setInt64("diamondThreshold", subject.diamondThreshold);
        break;
    default:
        break;
    }
    if (subject.freeTicket > 0)
        request.setInt32("freeTicket", subject.freeTicket);
    request.setInt32("autoOverDuration", subject.autoOverDuration);
    return request.send();
}

QtPromise::QPromise<RRServerResponse> RoomCmd_enter(const QString& roomId, int pcType, const QString& password)
{
    return RCmdRequest("RoomCmd.enter")
        .setString("roomId", roomId)
        .setString("password", password)
        .setInt32("pcType", pcType)
        .send();
}

QtPromise::QPromise<RRServerResponse> RoomCmd_freeTicketVote(
    const QString& roomId, const QString& optionId, int ticketCount)
{
    return RCmdRequest("RoomCmd.freeTicketVote")
        .setString("roomId", roomId)
        .setString("optionId", optionId)
        .setInt32("ticketNum", ticketCount)
        .send();
}

QtPromise::QPromise<RRServerResponse> RoomCmd_getBanStatus(const QString& roomId)
{
    return RCmdRequest("RoomCmd.getBanStatus").setString("roomId", roomId).send();
}

QtPromise::QPromise<RRServerResponse> RoomCmd_getOnlineMembers(const QString& roomId, int start, int end)
{
    return RCmdRequest("RoomCmd.getOnlineMembers")
        .setString("roomId", roomId)
        .setInt32("start", start)
        .setInt32("end", end)
        .send();
}

QtPromise::QPromise<RRServerResponse> RoomCmd_getOnlines(const QString& roomId, int type)
{
    return RCmdRequest("RoomCmd.getOnlines").addString("roomIds", roomId).setInt32("type", type).send();
}

QtPromise::QPromise<RRServerResponse> RoomCmd_getRoomVoteConfig(const QString& roomId)
{
    return RCmdRequest("RoomCmd.getRoomVoteConfig").setString("roomId", roomId).send();
}

QtPromise::QPromise<RRServerResponse> RoomCmd_getRoomVoteJoinRank(const QString& roomId)
{
    return RCmdRequest("RoomCmd.getRoomVoteJoinRank").setString("roomId", roomId).send();
}

QtPromise::QPromise<RRServerResponse> RoomCmd_hiddenVoteOption(
    const QString& roomId, const QString& voteId, bool hidden)
{
    return RCmdRequest("RoomCmd.hiddenVoteOption")
        .setString("roomId", roomId)
        .setString("voteId", voteId)
        .setBool("hidden", hidden)
        .send();
}

QtPromise::QPromise<RRServerResponse> RoomCmd_isSuperHighDefinitionWhiteList()
{
    return RCmdRequest("RoomCmd.isSuperHighDefinitionWhiteList").send();
}

QtPromise::QPromise<RRServerResponse> RoomCmd_overVoteSubject(const QString& roomId)
{
    return RCmdRequest("RoomCmd.overVoteSubject").setString("roomId", roomId).send();
}

QtPromise::QPromise<RRServerResponse> RoomCmd_setRoomMember(
    const QString& roomId, const QString& targetUserId, int jobId)
{
    return RCmdRequest("RoomCmd.setRoomMember")
        .setString("roomId", roomId)
        .setString("targetId", targetUserId)
        .setInt32("jobId", jobId)
        .send();
}
