/*
 * Tracks the head stamp of each user and turns it into an image path. Stamps arrive from
 * broadcasts, room lists and single messages, and all of them end in setUserHeadStamp, which
 * updates m_userHeadStamps and emits sigChangeHeadStamp when the value differs. Readers go from
 * user id to stamp id to URL. They then either take whatever picture is on disk at that moment or
 * receive a promise that settles after the download.
 */
#include "service/users/RHeadStampDataMgr.h"

#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RWsComm.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/rSignalsMgr.h"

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
{
    // The queued connection below stores its arguments through the metatype system, so the pointer
    // type has to be registered.
    qRegisterMetaType<RProtoMsgPtr>("QSharedPointer<RProtoBufMessage>");
    // Queued delivery runs the slot from this object's event loop and not inside the emit;
    // UniqueConnection refuses a second connection of the same pair.
    connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, this, &RHeadStampDataMgr::sltRecvBroadCast,
        Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

// Replaces the time source for the image retry interval; an empty function brings back the system
// clock.
void RHeadStampDataMgr::setClock(std::function<QDateTime()> now)
{
    m_now = std::move(now);
}

void RHeadStampDataMgr::sltRecvBroadCast(int protoId, RProtoMsgPtr pbMsg)
{
    // An id of 0 is turned away because toInt below also gives 0 when the looked-up text is no
    // number, and the two would then match.
    if (protoId == 0 || !pbMsg) {
        return;
    }
    const int id
        = RProtoKeyMgr::getInstance()->value(QStringLiteral("HeadStampResult.HeadStampBroadcast")).toInt(nullptr, 10);
    if (protoId == id) {
        parseHeadStampBroadcast(pbMsg);
    }
}

void RHeadStampDataMgr::parseHeadStampBroadcast(const RProtoMsgPtr& message)
{
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    stHeadStampBroadcast info;
    message->getString(QStringLiteral("senderId"), info.senderId, QString());
    message->getString(QStringLiteral("senderName"), info.senderName, QString());
    message->getString(QStringLiteral("beStampUserId"), info.beStampUserId, QString());
    message->getString(QStringLiteral("beStampUserName"), info.beStampUserName, QString());
    message->getString(QStringLiteral("stampId"), info.stampId, QString());
    message->getString(QStringLiteral("stampName"), info.stampName, QString());
    message->getInt32(QStringLiteral("stampType"), info.stampType, 0);
    message->getInt32(QStringLiteral("validTime"), info.validTime, 0);
    message->getString(QStringLiteral("headStampId"), info.headStampId, QString());
    message->getString(QStringLiteral("headStampName"), info.headStampName, QString());
    if (info.beStampUserId.isEmpty()) {
        return;
    }
    // Type 1 takes over the stamp of the message. Types 2, 3 and 4 leave newId empty, which
    // removes the user's stamp even when the message carries an id. An unknown type returns
    // without changing anything.
    QString newId;
    switch (info.stampType) {
    case 1:
        newId = info.headStampId;
        if (newId.isEmpty()) {
            qInfo() << "广播头像表情开始但为空" << info.beStampUserId;
        }
        break;
    case 2:
    case 3:
        if (!info.headStampId.isEmpty()) {
            qInfo() << "广播头像表情结束但非空" << info.beStampUserId << info.headStampId;
        }
        break;
    case 4:
        if (!info.headStampId.isEmpty()) {
            qInfo() << "广播头像表情没有但非空" << info.beStampUserId << info.headStampId;
        }
        break;
    default:
        qInfo() << "广播头像表情类型未知" << info.stampType << info.beStampUserId;
        return;
    }
    // The map is updated before the public signal goes out, so that a receiver asking for the
    // user's stamp finds the new one. Outside a room the stamp is still stored, but the public
    // signal is left out.
    setUserHeadStamp(newId, info.beStampUserId);
    if (!roomId.isEmpty()) {
        emitHeadStampPublic(info);
    }
}

void RHeadStampDataMgr::emitHeadStampPublic(stHeadStampBroadcast info)
{
    emit rSignalsMgr::getInstance()->sigHeadStampPublic(info);
}

void RHeadStampDataMgr::setRoomHeadStampList(const QStringList& userIds, const RProtoMsgPtr& reply)
{
    const QString key = QStringLiteral("liveHeadStampList");
    // A reply without any stamps leaves the known ones as they are.
    if (userIds.isEmpty() || !reply || reply->getFiledSize(key) < 1) {
        return;
    }
    const QStringList stamps = reply->getRepeatedString(key);
    // Users and stamps match by position, and an empty user id still uses up its place: for the
    // users a, empty, c and the stamps 1, 2, 3, c gets 3. Users beyond the end of the stamps keep
    // what they had, while an empty stamp within the list removes the user's entry.
    for (int i = 0; i < userIds.size(); ++i) {
        const QString& userId = userIds.at(i);
        if (userId.isEmpty()) {
            continue;
        }
        if (i >= stamps.size()) {
            break;
        }
        setUserHeadStamp(stamps.at(i), userId);
    }
}

void RHeadStampDataMgr::setHeadStampFromMessage(const QString& userId, RProtoBufMessage* message)
{
    if (userId.isEmpty() || !message) {
        return;
    }
    // Stays empty when the message lacks the field, so such a message removes the user's stamp.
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
    // value gives an empty string for a user without an entry, so removing a stamp that is not
    // there ends here without a signal.
    if (m_userHeadStamps.value(userId) == headStampId) {
        return;
    }
    if (headStampId.isEmpty()) {
        // No stamp is kept as no entry, so the map does not fill up with empty values.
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
    // An empty stamp id comes back as an empty URL, which the image methods read as no stamp.
    return getHeadStampUrl(getUserHeadStampId(userId));
}

QString RHeadStampDataMgr::getHeadStampUrl(const QString& headStampId) const
{
    if (headStampId.isEmpty()) {
        return QString();
    }
    QString root = RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"));
    // The configured root may end with a slash or not; both forms give the same URL.
    if (!root.endsWith(QLatin1Char('/'))) {
        root += QLatin1Char('/');
    }
    return QStringLiteral("%1app/images/activity/headStamp/%2.png").arg(root, headStampId);
}

void RHeadStampDataMgr::clearHeadStamps()
{
    m_userHeadStamps.clear();
    // With the request times gone, the next lookup of a URL may ask for its image at once. Nothing
    // is emitted here, so listeners of sigChangeHeadStamp do not hear of the clearing.
    m_imageRequestTimes.clear();
}

QString RHeadStampDataMgr::getHeadStampTempPath(const QString& url) const
{
    if (url.isEmpty()) {
        return QString();
    }
    return rUserImageInfoManager::getInstance()->getTempImagePath(url);
}

bool RHeadStampDataMgr::isReadableImage(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        return false;
    }
    QImageReader reader(path);
    // The format is judged by the content, so a picture whose file extension is wrong or absent
    // still counts as readable.
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

// Answers with what is on disk: the stamp picture, else the head picture, else the default one. A
// picture that is not readable yet is requested on the way, so a later call can find it. With
// stampOnly the result is the stamp picture or an empty path.
QString RHeadStampDataMgr::getHeadStampImagePath(const QString& userId, bool stampOnly)
{
    const QString defaultPicture = QStringLiteral(":/default.jpg");
    if (userId.isEmpty()) {
        return stampOnly ? QString() : defaultPicture;
    }
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    const QString url = findUserHeadStamp(userId);
    if (!url.isEmpty()) {
        const QString path = getHeadStampTempPath(url);
        if (isReadableImage(path)) {
            return path;
        }
        const QDateTime now = m_now ? m_now() : QDateTime::currentDateTime();
        const auto last = m_imageRequestTimes.constFind(url);
        // A URL is requested again only when kImageRetryMs has passed since the last request, so
        // repeated calls do not each start a download. The time is kept per URL, which means that
        // users with the same stamp share one interval.
        if (last == m_imageRequestTimes.constEnd() || last.value().msecsTo(now) >= kImageRetryMs) {
            m_imageRequestTimes.insert(url, now);
            images->requestTempImage(url);
        }
    }
    if (stampOnly) {
        return QString();
    }
    const QString head = images->getImagePath(userId, LoadHeadImage);
    if (isReadableImage(head)) {
        return head;
    }
    images->reloadImageLimited(userId, LoadHeadImage, true);
    return defaultPicture;
}

QtPromise::QPromise<QString> RHeadStampDataMgr::loadHeadStampImageById(const QString& headStampId)
{
    if (headStampId.isEmpty()) {
        return QtPromise::QPromise<QString>::resolve(QString());
    }
    // The promise is passed on as it is, without the readability test that the other two loaders
    // add.
    return rUserImageInfoManager::getInstance()->requestTempImage(getHeadStampUrl(headStampId));
}

namespace {

QtPromise::QPromise<QString> headImageOf(const QString& userId)
{
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    // The path is taken before the request and handed on once the load has finished; the value of
    // the load itself is dropped.
    const QString head = images->getImagePath(userId, LoadHeadImage);
    return images->requestLoadImage(userId, LoadHeadImage, true).then([head] { return head; });
}

} // namespace

// Resolves to the stamp picture, else to the head picture where falling back is allowed, else to
// an empty path. fallbackHint is only tested for being empty, and its text is not used.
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
    // The handler runs after this call has returned, so it captures copies and no this. It covers
    // a download that ends without a readable file; a rejected promise passes it by and reaches
    // the caller.
    return rUserImageInfoManager::getInstance()->requestTempImage(url).then(
        [userId, url, fallBack](const QString& path) -> QtPromise::QPromise<QString> {
            if (RHeadStampDataMgr::isReadableImage(path)) {
                return QtPromise::QPromise<QString>::resolve(path);
            }
            qInfo() << "头像表情下载获取失败" << userId << url << path;
            return fallBack ? headImageOf(userId) : QtPromise::QPromise<QString>::resolve(QString());
        });
}

QtPromise::QPromise<QString> RHeadStampDataMgr::loadHeadStampImageByUrl(const QString& url)
{
    if (url.isEmpty()) {
        return QtPromise::QPromise<QString>::resolve(QString());
    }
    return rUserImageInfoManager::getInstance()->requestTempImage(url).then([url](const QString& path) {
        // An unreadable file becomes an empty path, so callers need only test for that.
        if (isReadableImage(path)) {
            return path;
        }
        qInfo() << "头像表情url下载获取失败" << url << path;
        return QString();
    });
}
