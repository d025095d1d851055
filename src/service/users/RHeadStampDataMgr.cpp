#include "service/users/RHeadStampDataMgr.h"

#include "rnetwork/RGlobalConfig.h"
#include "service/images/rUserImageInfoManager.h"

RHeadStampDataMgr* RHeadStampDataMgr::getInstance()
{
    static RHeadStampDataMgr instance;
    return &instance;
}

RHeadStampDataMgr::RHeadStampDataMgr(QObject* parent)
    : QObject(parent)
{ }

void RHeadStampDataMgr::setHeadStampFromMessage(const QString& userId, RProtoBufMessage* message)
{
    if (userId.isEmpty() || !message) {
        return;
    }
    QString headStampId;
    if (message->hasField(QStringLiteral("headStampId"))) {
        message->getString(QStringLiteral("headStampId"), headStampId, QString());
    }
    setUserHeadStamp(headStampId, userId);
}

void RHeadStampDataMgr::setHeadStampFromMessage(const QString& userId, const RProtoMsgPtr& message)
{
    setHeadStampFromMessage(userId, message.data());
}

void RHeadStampDataMgr::setUserHeadStamp(const QString& headStampId, const QString& userId)
{
    if (m_userHeadStamps.value(userId) == headStampId) {
        return;
    }
    if (headStampId.isEmpty()) {
        m_userHeadStamps.remove(userId);
    } else {
        m_userHeadStamps.insert(userId, headStampId);
    }
    emit sigChangeHeadStamp(userId);
}

QString RHeadStampDataMgr::getUserHeadStampId(const QString& userId) const
{
    if (userId.isEmpty()) {
        return QString();
    }
    return m_userHeadStamps.value(userId);
}

QString RHeadStampDataMgr::findUserHeadStamp(const QString& userId) const
{
    return getHeadStampUrl(getUserHeadStampId(userId));
}

QString RHeadStampDataMgr::getHeadStampUrl(const QString& headStampId) const
{
    if (headStampId.isEmpty()) {
        return QString();
    }
    QString root = RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"));
    if (!root.endsWith(QLatin1Char('/'))) {
        root += QLatin1Char('/');
    }
    return QStringLiteral("%1app/images/activity/headStamp/%2.png").arg(root, headStampId);
}

void RHeadStampDataMgr::clearHeadStamps()
{
    m_userHeadStamps.clear();
}

QtPromise::QPromise<QString> RHeadStampDataMgr::loadHeadStampImageById(const QString& headStampId)
{
    if (headStampId.isEmpty()) {
        return QtPromise::QPromise<QString>::resolve(QString());
    }
    return rUserImageInfoManager::getInstance()->requestTempImage(getHeadStampUrl(headStampId));
}
