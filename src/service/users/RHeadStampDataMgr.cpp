#include "service/users/RHeadStampDataMgr.h"

#include "rnetwork/RGlobalConfig.h"
#include "service/images/rUserImageInfoManager.h"

#include <QDebug>
#include <QFileInfo>
#include <QImageReader>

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

namespace {

bool isReadableImage(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        return false;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

QtPromise::QPromise<QString> headImageOf(const QString& userId)
{
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    const QString head = images->getImagePath(userId, LoadHeadImage);
    return images->requestLoadImage(userId, LoadHeadImage, true).then([head] { return head; });
}

} // namespace

QtPromise::QPromise<QString> RHeadStampDataMgr::loadHeadStampImage(
    const QString& userId, const QString& fallbackHint, bool stampOnly)
{
    if (userId.isEmpty()) {
        return QtPromise::QPromise<QString>::resolve(QString());
    }
    const QString url = findUserHeadStamp(userId);
    const bool fallBack = !stampOnly && !fallbackHint.isEmpty();
    if (url.isEmpty()) {
        return fallBack ? headImageOf(userId) : QtPromise::QPromise<QString>::resolve(QString());
    }
    return rUserImageInfoManager::getInstance()->requestTempImage(url).then(
        [userId, url, fallBack](const QString& path) -> QtPromise::QPromise<QString> {
            if (isReadableImage(path)) {
                return QtPromise::QPromise<QString>::resolve(path);
            }
            qInfo() << "头像表情下载获取失败" << userId << url << path;
            return fallBack ? headImageOf(userId) : QtPromise::QPromise<QString>::resolve(QString());
        });
}
