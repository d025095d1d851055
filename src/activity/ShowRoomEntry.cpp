/*
 * Turns a show's configuration id into a room entry through one asynchronous request. The
 * continuation runs on the server's answer and branches on its state: 1 emits the enter signal,
 * the two named states lead to the browser or to the caller's callback, and other states end in
 * the log.
 */
#include "activity/ShowRoomEntry.h"

#include "activity/rActivityWebResultManager.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "room/settings/stEnterRoom.h"
#include "service/requests/ActivityCmd.h"
#include "service/requests/getResponseErrorText.h"

#include <QDebug>
#include <QtPromise>

namespace showroom {
namespace {

constexpr int kStateShowNotBooked = 4176;
constexpr int kStateShowNotLive = 4177;
constexpr int kShowPageDefine = 41;

} // namespace

void enterShowRoom(int configId, std::function<void(const QString& text)> notLive)
{
    ActivityCmd_getShowConfigOpenLiveRoomId(configId)
        .then([configId, notLive](const RRServerResponse& response) {
            RLiveMgr* live = RLiveMgr::getInstance();
            if (response.state == 1) {
                QString roomId;
                // A success without a usable "data" string ends here: no room is entered and
                // notLive is not called.
                if (!response.message || !response.message->getString(QStringLiteral("data"), &roomId)) {
                    return;
                }
                stEnterRoom enter;
                enter.roomId = roomId;
                enter.entryValue = 1;
                emit live->sigEnterRoomByPanel(enter);
                return;
            }
            const QString text = getResponseErrorText(response);
            if (response.state == kStateShowNotBooked) {
                // The tip is stored before the signal goes out, so a slot that runs directly
                // within the emit already finds it.
                rActivityWebResultManager::getInstance()->setTipText(text);
                emit live->sigOpenBrowser(rH5WebConfigMgr::getInstance()->getURLByDefine(kShowPageDefine), true, true);
            } else if (response.state == kStateShowNotLive) {
                // Calling an empty std::function throws, which inside this continuation would end
                // in the fail handler below.
                if (notLive) {
                    notLive(text);
                }
            } else {
                qInfo().noquote() << QStringLiteral("根据节目演出id获取开播房间id===>%1 %2 %3")
                                         .arg(configId)
                                         .arg(response.state)
                                         .arg(text);
            }
        })
        .fail([configId] {
            qInfo().noquote() << QStringLiteral("根据节目演出id获取开播房间id===>%1 unknown error").arg(configId);
        });
}

} // namespace showroom
