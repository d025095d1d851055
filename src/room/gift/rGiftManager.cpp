#include "room/gift/rGiftManager.h"

#include "rutility/RRPromiseError.h"
#include "service/requests/BagCmd.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>

rGiftManager::rGiftManager(QObject* parent)
    : QObject(parent)
{ }

rGiftManager* rGiftManager::getInstance()
{
    static rGiftManager instance;
    return &instance;
}

void rGiftManager::setAnonymousState(bool status)
{
    m_anonymousSend = status;
    emit sigAnonymousSend(status);
}

bool rGiftManager::isSendIntervalPassed() const
{
    if (m_lastSendTime.isNull()) {
        return true;
    }
    return m_lastSendTime.secsTo(QTime::currentTime()) > kSendIntervalSeconds;
}

void rGiftManager::updateWeekStarTag()
{
    QPointer<rGiftManager> self(this);
    BagCmd_getWeekStarGifts()
        .then([self](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != 1) {
                throw RRPromiseError(response.text, response.state);
            }
            if (!response.message || response.message->getFiledSize(QStringLiteral("datas")) < 1) {
                return;
            }
            QStringList ids;
            response.message->getRepeatedString(QStringLiteral("datas"), ids);
            std::sort(ids.begin(), ids.end());
            if (ids == self->m_weekStarGiftIds) {
                return;
            }
            self->m_weekStarGiftIds = ids;
            emit self->sigUpdateWeekStarTag();
        })
        .fail([](const RRPromiseError& error) {
            qInfo() << "rGiftManager::updateWeekStarTag" << error.getText() << error.getCode();
        })
        .fail([] {
            qInfo() << "rGiftManager::updateWeekStarTag"
                    << "unknow error";
        });
}

bool rGiftManager::isWeekStarGift(const QString& giftId) const
{
    return !giftId.isEmpty() && m_weekStarGiftIds.contains(giftId);
}
