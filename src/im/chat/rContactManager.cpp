/*
 * Builds the sender summary from the signed-in user's cached record, answers contact lookups from
 * a map and filters the intimacy broadcast down to the signed-in user before passing it on as a
 * signal. The user's own id is read from the global configuration at each call, so a change of
 * account is followed.
 */
#include "im/chat/rContactManager.h"

#include "rnetwork/RGlobalConfig.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QJsonDocument>
#include <QJsonObject>

rContactManager* rContactManager::getInstance()
{
    static rContactManager instance;
    return &instance;
}

QString rContactManager::buildUserDataJson(bool isAnimtedFace, bool isPotentialUser) const
{
    const QString userId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    // Looks in the cache and requests nothing, so the caller has to cope with an empty summary.
    const QSharedPointer<rUserInfo> me = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (!me) {
        return QString();
    }
    // The head frame rides in the lowest three digits of the VIP level.
    const int frame = me->m_strImageFrame.toInt();
    QJsonObject json;
    json.insert(QStringLiteral("_id"), me->m_userId);
    json.insert(QStringLiteral("isAnimtedFace"), isAnimtedFace);
    json.insert(QStringLiteral("isPotentialUser"), isPotentialUser);
    json.insert(QStringLiteral("thirdIconurl"), me->m_strThirdIconUrl);
    json.insert(QStringLiteral("name"), me->getNickName());
    // Level 3 with frame 12 gives 3012. The frame has to stay within 0 to 999, or it would run
    // into the level; a frame id that is not a number counts as 0. The full id also goes out as
    // headFrameId.
    json.insert(QStringLiteral("viplv"), me->getVipLevel() * 1000 + frame);
    json.insert(QStringLiteral("vipType"), me->getVipType());
    json.insert(QStringLiteral("headFrameId"), me->m_strImageFrame);
    json.insert(QStringLiteral("useBubbleId"), rUserInfoManager::getInstance()->getUseBubble().useBubble);
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

ContactInfo rContactManager::getContact(const QString& userId) const
{
    // An unknown id yields a default ContactInfo, so its userId is empty too.
    return m_contacts.value(userId);
}

QtPromise::QPromise<void> rContactManager::loadContact(const QString&)
{
    return QtPromise::QPromise<void>::resolve();
}

void rContactManager::onIntimateBroadcast(const RProtoMsgPtr& message)
{
    if (!message) {
        return;
    }
    QString userId;
    QString receiveId;
    qint32 intimateNum = 0;
    message->getString(QStringLiteral("userId"), userId);
    message->getString(QStringLiteral("receiveId"), receiveId);
    message->getInt32(QStringLiteral("intimateNum"), &intimateNum);
    // The test for empty keeps a broadcast without a receiver from matching an empty own id.
    if (!receiveId.isEmpty() && receiveId == RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"))) {
        emit sigIntimateBroadcast(userId, intimateNum);
    }
}
