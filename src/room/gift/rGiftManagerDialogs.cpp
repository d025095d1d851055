// The gift service's cooldown data and private-chat sending.
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/rGiftManager.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/BagCmd.h"

#include <QDebug>
#include <QPointer>

void rGiftManager::updateFreeGiftInfo()
{
    qRegisterMetaType<stCooldownGiftData>("stCooldownGiftData");
    QPointer<rGiftManager> self(this);
    BagCmd_getFreeGiftData()
        .then([self](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != RRServerResponse::kStateSuccess || !response.message) {
                qInfo() << "获取免费礼物数据错误" << response.state << response.text;
                return;
            }
            stCooldownGiftData data;
            response.message->getString(QStringLiteral("freeGiftId"), data.giftId);
            response.message->getInt32(QStringLiteral("freeGiftNum"), data.num, 0);
            response.message->getInt64(QStringLiteral("freeGiftOverTime"), data.overTime, 0);
            emit self->sigUpdateCooldownGiftInfo(data);
        })
        .fail([](const RRPromiseError& error) { qInfo() << "获取免费礼物数据错误" << error.getText(); })
        .fail([] { qInfo() << "获取免费礼物数据错误"; });
}

QtPromise::QPromise<void> rGiftManager::sendGiftChat(
    const QString& receiverId, const QString& giftId, int giftNum, int sendType)
{
    if (receiverId == RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"))) {
        const QString text = QStringLiteral("不可以送给自己");
        emit RLiveMgr::getInstance()->sigPopupNotify(text);
        return QtPromise::QPromise<void>::reject(RRPromiseError(text, 0));
    }
    return BagCmd_sendGiftByChat(receiverId, giftId, giftNum, sendType)
        .then([](const RRServerResponse& response) {
            if (response.state != RRServerResponse::kStateSuccess) {
                throw RRPromiseError(response.text, response.state);
            }
        })
        .fail([](const RRPromiseError& error) -> void {
            qInfo() << "私聊送礼错误" << error.getText() << error.getCode();
            throw error;
        });
}
