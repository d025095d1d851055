// The live manager's mic settings of a room: the mic-order time and whether
// the room's connect-mic is open.
#include "live/manager/RLiveMgr.h"

#include "live/manager/RLiveRequest.h"
#include "service/requests/LiveRoomCmd.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"

using QtPromise::QPromise;

// Keeps the reply's mic time in the room record; the promise itself carries no value, so a caller
// reads the time from the room afterwards.
QPromise<void> RLiveMgr::getLiveMicTime(const QString& roomId)
{
    return RLiveRequest::settle(LiveRoomCmd_getLiveMicTime(roomId).then([roomId](const RRServerResponse& response) {
        RLiveRequest::checkState(response);
        // A reply without a message leaves the stored time as it was and still resolves.
        if (!response.message) {
            return;
        }
        // The room is looked up only when the reply is here; if the manager has no record of it,
        // the time is dropped without an error.
        if (const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(roomId)) {
            qint32 micTime = 0;
            response.message->getInt32(QStringLiteral("micTime"), micTime, 0);
            room->setMicTime(micTime);
        }
    }),
        QStringLiteral("getLiveMicTime fail"));
}

// Resolves with the reply's "flag" and stores nothing in the manager.
QPromise<bool> RLiveMgr::getLiveRoomIsOpenMic(QString roomId)
{
    RLiveRequest request(QStringLiteral("LiveRoomCmd.getLiveRoomIsOpenMic"));
    request->setString(QStringLiteral("roomId"), roomId);
    return RLiveRequest::settle(request.send().then([](const RRServerResponse& response) {
        bool open = false;
        RLiveRequest::checkedMessage(response)->getBool(QStringLiteral("flag"), open, false);
        return open;
    }),
        QStringLiteral("getLiveRoomIsOpenMic fail"));
}
