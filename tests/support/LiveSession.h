// Puts the live manager's session where a test case starts: the room the host
// is in and the live's status and mode, and nothing left over from the case
// before of a connect-mic, the mic list, co-hosted anchors or a PK.
//
//   peltra::test::resetLiveSession(RLiveMgr::getInstance(), { kRoom, true, 1, 1 });
#pragma once

#include "live/manager/RLiveMgr.h"

#include <QDateTime>
#include <QString>

namespace peltra::test {

struct LiveSession
{
    QString roomId;
    bool inRoom = false;
    int liveStatus = 0; // 0 none, 1 own room, 2 joined, ...
    int liveMode = 0; // 0 no room, 1 own room, 2 joined (channel) room
};

inline void resetLiveSession(RLiveMgr* live, const LiveSession& session = LiveSession())
{
    live->m_roomId = session.roomId;
    live->m_isInRoom = session.inRoom;
    live->m_liveStatus = session.liveStatus;
    live->m_liveMode = session.liveMode;
    live->m_connectMicType = 0;
    live->m_connectMicUserId.clear();
    live->m_connectMicPosition = 0;
    live->m_micApplyList.clear();
    live->m_micAdminId.clear();
    live->m_talentTime = 0;
    live->m_liveAnchorId.clear();
    live->m_liveAnchorIds.clear();
    live->m_applyLiveAnchorIds.clear();
    live->m_fightData = stLiveRoomFightData();
    live->m_fightEndTime = QDateTime();
}

} // namespace peltra::test
