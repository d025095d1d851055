// The room's vote broadcasts: a started vote refreshes the vote panel, an
// ended one opens the result popup, every change reloads the room banner
// page, and each ticket asks the vote panel to refresh the running vote.
#include "live/panel/RLivePanel.h"

#include "rnetwork/RGlobalConfig.h"
#include "room/vote/rVoteResult.h"
#include "room/vote/voteMenu.h"

void RLivePanel::roomVoteBroadcast(RProtoMsgPtr msg)
{
    if (!msg)
        return;
    QString voteId;
    QString roomId;
    qint32 type = 0;
    msg->getString(QStringLiteral("voteId"), voteId);
    msg->getString(QStringLiteral("roomId"), roomId);
    msg->getInt32(QStringLiteral("type"), type, 0);
    qInfo() << "RoomResult.RoomVoteBroadcast" << voteId << roomId << type;
    if (type < 1 || type > 4)
        return;
    // Only the vote of the room this window is in: a room left behind (an
    // ended live) pops up nothing.
    const QString currentRoom = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    if (currentRoom.isEmpty() || (!roomId.isEmpty() && roomId != currentRoom)) {
        qInfo() << "RoomResult.RoomVoteBroadcast of a room not shown, ignored" << roomId;
        return;
    }
    if (type == 1) {
        voteMenu::getInstance()->openVoteMenu(VoteTab_Voting, true);
    } else if (type == 2 || type == 3) {
        m_voteResult.reset(new rVoteResult(this));
        m_voteResult->clearHistory();
    }
    loadRoomWeb();
}

void RLivePanel::joinVoteTicketBroadcast(RProtoMsgPtr msg)
{
    if (!msg)
        return;
    QString voteId;
    qint64 ticketNum = 0;
    msg->getString(QStringLiteral("voteId"), voteId);
    msg->getInt64(QStringLiteral("ticketNum"), ticketNum, 0);
    qInfo() << "RoomResult.JoinVoteTicketBroadcast" << voteId << ticketNum;
    voteMenu::getInstance()->requestVoteInfo();
}
