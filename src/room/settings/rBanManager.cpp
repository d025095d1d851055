/*
 * Fetches the configured room's bans and passes them on as sigMaskBanInfo. A request starts from
 * the session time limit signal, from a user's video becoming available or from the retry timer,
 * and its result arrives later in the promise handlers. setMaskBan emits the same signal directly,
 * without a request.
 */
#include "room/settings/rBanManager.h"

#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RRServerComm.h"
#include "service/requests/RoomCmd.h"

#include <QDebug>
#include <QPointer>

rBanManager::rBanManager(QObject* parent)
    : QObject(parent)
{
    // Single shot: one failure leads to one further request, and a second failure during the wait
    // restarts it.
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(3000);
    connect(&m_retryTimer, &QTimer::timeout, this, &rBanManager::requestBanStatus);
    connect(RRServerComm::getInstance(), &RRServerComm::sigSessionTimeLimit, this, &rBanManager::requestBanStatus);
}

rBanManager* rBanManager::getInstance()
{
    static rBanManager instance;
    return &instance;
}

void rBanManager::setMaskBan(const QString& userId, int maskTime)
{
    qInfo() << "set mask ban" << userId << maskTime;
    if (!userId.isEmpty()) {
        emit sigMaskBanInfo(userId, maskTime);
    }
}

void rBanManager::requestBanStatus()
{
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    if (roomId.isEmpty()) {
        return;
    }
    qInfo() << "request ban mask" << roomId;
    // The reply may arrive after this object is gone, so the handlers hold a guarded pointer
    // instead of a raw this.
    QPointer<rBanManager> guard(this);
    RoomCmd_getBanStatus(roomId)
        .then([guard](const RRServerResponse& response) {
            // A reply with a state other than 1 or without a message ends here and does not arm
            // the retry timer.
            if (!guard || response.state != 1 || !response.message) {
                return;
            }
            for (const RProtoMsgPtr& entry :
                response.message->getMutableRepeatedPtrField(QStringLiteral("maskInfos"))) {
                QString userId;
                qint32 seconds = 0;
                entry->getString(QStringLiteral("userId"), userId);
                entry->getInt32(QStringLiteral("maskTime"), seconds);
                if (!userId.isEmpty()) {
                    qInfo() << "set mask ban" << userId << seconds;
                    emit guard->sigMaskBanInfo(userId, seconds);
                }
            }
        })
        .fail([guard] {
            if (guard) {
                guard->m_retryTimer.start();
            }
        });
}

void rBanManager::sltUserAvailable(QString userId, bool available)
{
    Q_UNUSED(userId);
    if (available) {
        requestBanStatus();
    }
}
