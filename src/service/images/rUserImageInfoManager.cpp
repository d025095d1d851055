/*
 * Keeps users' picture records in memory and turns pictures into files of the disk cache. For a
 * user's picture, a record has to be set first; a load request then looks it up, registers a task
 * in a shared map, downloads through RFileDownloader and drops the task when the download ends.
 * Other requests take a URL or name directly and need no record. Outcomes arrive as promises or
 * signals, and several promises resolve with a path even when no file was written, so callers have
 * to test the file.
 */
#include "service/images/rUserImageInfoManager.h"

#include "rglobal/RImageCarInfoListMgr.h"
#include "rglobal/RImageFrameInfoListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "rutility/RRPromiseError.h"
#include "service/ConfigValue.h"
#include "service/images/RCachePath.h"
#include "service/images/RFileDownloader.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>

using QtPromise::QPromise;

namespace {

// Paths that start with a colon name Qt resources built into the program, so these two pictures
// need neither download nor cache file.
const QString kDefaultHead = QStringLiteral(":/default.jpg");
const QString kDefaultMyLogo = QStringLiteral(":/logo.png");

using peltra::imageServer;

// The path when it stays inside the cache root, else an empty text.
QString insideRoot(const QString& root, const QString& path)
{
    // An empty path passes through unchanged, so callers see one sign, the empty text, both for no
    // path and for a refused one.
    if (path.isEmpty() || RCachePath::isUnder(root, path)) {
        return path;
    }
    qInfo().noquote() << "缓存路径越界，已拒绝" << path;
    return QString();
}

// The format takes the logo folder as %1, a as %2 and, when given, b as %3. With "%1/%2_%3", the
// id "42" and a digest, the name becomes 42, an underscore and the digest. Callers pass plain
// names or digests, which hold no percent sign that the second arg call could mistake for a
// marker.
QString logoPath(const QString& format, const QString& a, const QString& b = QString())
{
    QString path = format.arg(rUserImageInfoManager::logoFolder(), a);
    if (!b.isNull()) {
        path = path.arg(b);
    }
    return insideRoot(QStringLiteral("res/logo"), path);
}

void mkFolderOf(const QString& filePath)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
}

// Copies a file in one step (temporary file, then rename).
bool copyInPlace(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        return false;
    }
    // QSaveFile puts its temporary file beside the target and doesn't create folders, so the
    // folder has to exist before the open.
    mkFolderOf(to);
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    out.write(in.readAll());
    // The result of the write above needn't be looked at: QSaveFile remembers a write error, and
    // commit then returns false and leaves the old target alone.
    return out.commit();
}

} // namespace

rUserImageInfoManager* rUserImageInfoManager::getInstance()
{
    static rUserImageInfoManager instance;
    return &instance;
}

// The clock is a replaceable function returning whole seconds; reloadImageLimited measures its
// intervals with it.
rUserImageInfoManager::rUserImageInfoManager(QObject* parent)
    : QObject(parent)
    , m_now([] { return QDateTime::currentSecsSinceEpoch(); })
{ }

rUserImageInfoManager::~rUserImageInfoManager() = default;

// ---------------------------------------------------------------- records

void rUserImageInfoManager::setImageUrl(const QString& userId, const QString& url, E_LoadImageType type)
{
    if (userId.isEmpty()) {
        return;
    }
    QSharedPointer<rUserImageInfo> info = m_mapUserImageInfo.value(userId);
    if (info) {
        // The shared record is changed in place, so whoever holds the pointer from getImageInfo
        // sees the new URL.
        info->setImageUrl(url, type);
        return;
    }
    info = QSharedPointer<rUserImageInfo>::create();
    info->setUserId(userId);
    info->setImageUrl(url, type);
    // The user id has to be set before this call, because the insert takes its key from the record
    // and ignores a record without an id.
    insertImageInfo(info);
}

// Stores the id alone; pictureUrl and getImagePath look up the frame's URL and path by it when
// they are needed. The record is created on first use, as in setImageUrl.
void rUserImageInfoManager::setHeadFrameId(const QString& userId, const QString& frameId)
{
    if (userId.isEmpty()) {
        return;
    }
    QSharedPointer<rUserImageInfo> info = m_mapUserImageInfo.value(userId);
    if (info) {
        info->setHeadFrameId(frameId);
        return;
    }
    info = QSharedPointer<rUserImageInfo>::create();
    info->setUserId(userId);
    info->setHeadFrameId(frameId);
    insertImageInfo(info);
}

// As with frames, the id is what later leads to the car's URL and path in the car list.
void rUserImageInfoManager::setCarId(const QString& userId, const QString& carId)
{
    if (userId.isEmpty()) {
        return;
    }
    QSharedPointer<rUserImageInfo> info = m_mapUserImageInfo.value(userId);
    if (info) {
        info->setCarId(carId);
        return;
    }
    info = QSharedPointer<rUserImageInfo>::create();
    info->setUserId(userId);
    info->setCarId(carId);
    insertImageInfo(info);
}

// Gives a null pointer for an empty or unknown id, so callers have to test it before use.
QSharedPointer<rUserImageInfo> rUserImageInfoManager::getImageInfo(const QString& userId) const
{
    if (userId.isEmpty()) {
        return {};
    }
    return m_mapUserImageInfo.value(userId);
}

// A record already stored for the same user is replaced; the old one lives on as long as someone
// still holds its pointer.
void rUserImageInfoManager::insertImageInfo(QSharedPointer<rUserImageInfo> info)
{
    if (!info || info->getUserId().isEmpty()) {
        return;
    }
    m_mapUserImageInfo.insert(info->getUserId(), info);
}

void rUserImageInfoManager::clearImageInfos()
{
    m_mapUserImageInfo.clear();
}

bool rUserImageInfoManager::hasImageInfo(const QString& userId) const
{
    return m_mapUserImageInfo.contains(userId);
}

// ---------------------------------------------------------------- downloads

QPromise<void> rUserImageInfoManager::downloadImageFile(const QString& filePath, const QString& url, bool checkExisting)
{
    // With checkExisting, a file that reads as an image ends the request without any network
    // traffic; a damaged one is fetched again.
    if (checkExisting && RCachePath::isReadableImage(filePath)) {
        return QPromise<void>::resolve();
    }
    return RFileDownloader::getInstance()
        ->fetch(filePath, url)
        .then([filePath, url](const RFileDownloader::Result& result) {
            switch (result.status) {
            // An empty body counts as success although nothing was written. Code that needs the
            // file therefore tests it after this promise resolves.
            case RFileDownloader::Result::Written:
            case RFileDownloader::Result::EmptyBody:
                return QPromise<void>::resolve();
            case RFileDownloader::Result::WriteFailed:
                // The reason is a QString, as it is for a failed download below, so a handler
                // typed for RRPromiseError wouldn't catch it.
                return QPromise<void>::reject(result.error);
            case RFileDownloader::Result::DownloadFailed:
                break;
            }
            const QString text = QStringLiteral("图片下载失败 %1 %2").arg(filePath, url);
            qInfo().noquote() << text;
            return QPromise<void>::reject(text);
        });
}

void rUserImageInfoManager::getFullImageUrl(QString& url)
{
    // The prefix also covers "https". A path such as "a/b.png" is joined to the server's address
    // with no slash added, so the separator has to come from one of the two parts.
    if (!url.startsWith(QLatin1String("http"), Qt::CaseSensitive)) {
        url = imageServer() + url;
    }
}

QPromise<QImage> rUserImageInfoManager::requestImageByUrl(QString url)
{
    if (url.isEmpty()) {
        return QPromise<QImage>::reject(RRPromiseError(QStringLiteral("url is empty"), 0));
    }
    getFullImageUrl(url);
    // Bytes that can't be decoded don't reject the promise: QImage::fromData gives a null image,
    // and the promise resolves with it.
    return RHttpComm::getInstance()
        ->get(QUrl(url, QUrl::TolerantMode))
        .then([](const QByteArray& body) { return QImage::fromData(body); })
        .fail([](const RRPromiseError& error) -> QPromise<QImage> { return QPromise<QImage>::reject(error); })
        .fail([url]() -> QPromise<QImage> {
            return QPromise<QImage>::reject(
                RRPromiseError(QStringLiteral("%1图片下载过程出现未知失败 url=%2")
                                   .arg(QStringLiteral("rUserImageInfoManager::requestImageByUrl"), url),
                    0));
        });
}

// An empty URL resolves with no bytes here, while requestImageByUrl rejects it. A failed transfer
// rejects with a UTF-8 QByteArray as the reason.
QPromise<QByteArray> rUserImageInfoManager::requestImageData(QString url)
{
    if (url.isEmpty()) {
        return QPromise<QByteArray>::resolve(QByteArray());
    }
    getFullImageUrl(url);
    return RHttpComm::getInstance()->get(QUrl(url, QUrl::TolerantMode)).fail([url]() -> QPromise<QByteArray> {
        const QString text = QStringLiteral("图片下载失败 %1").arg(url);
        qInfo().noquote() << text;
        return QPromise<QByteArray>::reject(text.toUtf8());
    });
}

QPromise<QString> rUserImageInfoManager::requestImageFile(
    const QString& filePath, const QString& url, bool checkExisting)
{
    if (url.isEmpty()) {
        return QPromise<QString>::resolve(QString());
    }
    QString full = url;
    getFullImageUrl(full);
    // Success and failure both give the path, so the promise never rejects and the caller has to
    // check whether the file is there.
    return downloadImageFile(filePath, full, checkExisting).then([filePath]() { return filePath; }).fail([filePath]() {
        return filePath;
    });
}

QString rUserImageInfoManager::getTempImagePath(const QString& url) const
{
    if (url.isEmpty()) {
        return QString();
    }
    // The URL is hashed exactly as passed. A relative URL and its completed form give different
    // files, so callers complete it first.
    return tempFolder() + RCachePath::digest(url);
}

QPromise<QString> rUserImageInfoManager::requestTempImage(QString url)
{
    if (url.isEmpty()) {
        return QPromise<QString>::resolve(QString());
    }
    getFullImageUrl(url);
    const QString path = getTempImagePath(url);
    return downloadImageFile(path, url, true).then([path]() { return path; }).fail([path]() { return path; });
}

// Answers at once: the path when the file is already on disk, else an empty text while a download
// runs in the background. A caller gets the picture by asking again later.
QString rUserImageInfoManager::getTempImageOrDownload(const QString& url)
{
    if (url.isNull()) {
        qInfo().noquote() << "url为空";
        return QString();
    }
    // The map is keyed by the URL as the caller wrote it, both here and on removal, so repeated
    // calls during a download don't start another.
    if (m_mapTempDownload.contains(url)) {
        qInfo().noquote() << "图片还在下载 url地址为" << url;
        return QString();
    }
    // The file is looked for where requestTempImage puts it: under the full URL.
    QString full = url;
    getFullImageUrl(full);
    const QString path = getTempImagePath(full);
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        return path;
    }
    m_mapTempDownload.insert(url, path);
    // The download may end after this object is gone; the QPointer is then null and the handler
    // does nothing.
    QPointer<rUserImageInfoManager> self(this);
    // requestTempImage turns failures into a resolved path, so a then handler is enough to clear
    // the entry, and a later call can try again after a failure.
    requestTempImage(url).then([self, url](const QString&) {
        if (self) {
            self->m_mapTempDownload.remove(url);
        }
    });
    return QString();
}

// ---------------------------------------------------------------- user pictures

QString rUserImageInfoManager::pictureUrl(const rUserImageInfo& info, E_LoadImageType type) const
{
    // Frames and cars are looked up by id in their lists, so a URL stored for them through
    // setImageUrl plays no part here. A frame id that isn't a decimal number is looked up as 0,
    // which is what toInt returns on failure.
    switch (type) {
    case LoadHeadFrame:
        return RImageFrameInfoListMgr::getInstance()->getFrameUrlById(info.getHeadFrameId().toInt(nullptr, 10));
    case LoadEntryCar:
        return RImageCarInfoListMgr::getInstance()->getCarUrlById(info.getCarId());
    default:
        return info.getImageUrl(type);
    }
}

QString rUserImageInfoManager::getImagePath(const QString& userId, E_LoadImageType type) const
{
    const QSharedPointer<rUserImageInfo> info = getImageInfo(userId);
    if (!info) {
        qInfo().noquote() << "获取图片路径失败：用户图片信息为空";
        return QString();
    }
    const QString url = pictureUrl(*info, type);
    // A picture without a URL has no cache file: the head image falls back to
    // the built-in picture.
    if (url.isEmpty()) {
        return type == LoadHeadImage ? kDefaultHead : QString();
    }
    // With the URL's digest in the name, a user's new picture gets a new file, and the old file
    // can't be taken for it.
    const QString digest = RCachePath::digest(url);
    switch (type) {
    case LoadHeadImage:
        return logoPath(QStringLiteral("%1/%2_%3"), RCachePath::plainName(userId), digest);
    case LoadHeadFrame:
        // Frame and car paths come ready-made from their lists, so they are checked against the
        // whole "res" folder and not just the logo folder.
        return insideRoot(QStringLiteral("res"),
            RImageFrameInfoListMgr::getInstance()->getFramePathById(info->getHeadFrameId().toInt(nullptr, 10)));
    case LoadEntryCar:
        return insideRoot(QStringLiteral("res"), RImageCarInfoListMgr::getInstance()->getCarPathById(info->getCarId()));
    case LoadCuteIcon:
        // No user id goes into this name: users whose icon has the same URL share one file.
        return logoPath(QStringLiteral("%1/cute/%2"), digest);
    }
    return QString();
}

QString rUserImageInfoManager::getLogoFilePath(const QString& id, const QString& url) const
{
    return logoPath(QStringLiteral("%1/%2_%3"), RCachePath::plainName(id), RCachePath::digest(url));
}

QString rUserImageInfoManager::getUserLogoFilePath(const QString& userId, const QString& url) const
{
    if (userId.isEmpty() || url.isEmpty()) {
        return QString();
    }
    // The extra "logo" folder keeps these files apart from those of getLogoFilePath, even for the
    // same id and URL.
    return logoPath(QStringLiteral("%1/logo/%2_%3"), RCachePath::plainName(userId), RCachePath::digest(url));
}

QString rUserImageInfoManager::getMyLogoPath(const QString& userId)
{
    // The name has no digest, so there is one such file per user whatever the URL. It can thus be
    // found from the user id alone.
    m_strMyLogoPath = logoPath(QStringLiteral("%1/myLogo/%2"), RCachePath::plainName(userId));
    // A path whose file doesn't exist yet is returned as it is. The built-in logo replaces a
    // refused path or an existing file that can't be read as an image.
    if (m_strMyLogoPath.isEmpty()
        || (QFileInfo::exists(m_strMyLogoPath) && !RCachePath::isReadableImage(m_strMyLogoPath))) {
        m_strMyLogoPath = kDefaultMyLogo;
    }
    return m_strMyLogoPath;
}

// Registers the download and returns its key in m_mapDownloadTask. Without a picture record it
// returns an empty key; real keys end in "_0" or "_1", so the callers' contains test fails for the
// empty one.
QString rUserImageInfoManager::prepareDownloadTask(const QString& userId, E_LoadImageType type, bool checkExisting)
{
    const QSharedPointer<rUserImageInfo> info = getImageInfo(userId);
    if (!info) {
        qInfo().noquote() << "图片下载失败：用户图片信息为空";
        return QString();
    }
    m_curTask = stImageDownloadTask();
    m_curTask.userId = userId;
    m_curTask.filePath = getImagePath(userId, type);
    m_curTask.url = pictureUrl(*info, type);
    // The suffix keeps checked and forced requests for one file apart: "res/x" gives "res/x_1"
    // with the check and "res/x_0" without.
    const QString key = m_curTask.filePath + (checkExisting ? QStringLiteral("_1") : QStringLiteral("_0"));
    // A forced request overwrites the entry with the current URL and path; a checked one leaves an
    // entry under its key alone.
    if (!checkExisting || !m_mapDownloadTask.contains(key)) {
        m_mapDownloadTask.insert(key, m_curTask);
    }
    return key;
}

QPromise<void> rUserImageInfoManager::requestLoadImage(const QString& userId, E_LoadImageType type, bool checkExisting)
{
    if (userId.isNull()) {
        const QString text = QStringLiteral("requestLoadImage下载失败：userId为空");
        qInfo().noquote() << text << userId;
        return QPromise<void>::reject(text);
    }
    const QString key = prepareDownloadTask(userId, type, checkExisting);
    if (!m_mapDownloadTask.contains(key)) {
        const QString text = QStringLiteral("requestLoadImage下载失败：uKeyId错误");
        qInfo().noquote() << text << key;
        return QPromise<void>::reject(text);
    }
    // A copy is taken because the map entry is removed below while the path and URL are still in
    // use.
    const stImageDownloadTask task = m_mapDownloadTask.value(key);
    if (!task.filePath.isEmpty() && !task.url.isEmpty()) {
        if (checkExisting && RCachePath::isReadableImage(task.filePath)) {
            m_mapDownloadTask.remove(key);
            // The file was there already, so the promise resolves without sigImageFileReady.
            return QPromise<void>::resolve();
        }
        mkFolderOf(task.filePath);
        QPointer<rUserImageInfoManager> self(this);
        // The existing file was tested just above, so the download is told not to test again. The
        // tap step runs on success only and doesn't change the outcome, while finally clears the
        // task after a failure too.
        return downloadImageFile(task.filePath, task.url, false)
            .tap([self, userId, task, type]() {
                // An empty body also counts as success, so the file is tested before it is
                // announced as ready.
                if (self && RCachePath::isReadableImage(task.filePath)) {
                    emit self->sigImageFileReady(userId, task.filePath, type);
                }
            })
            .finally([self, key]() {
                if (self) {
                    self->m_mapDownloadTask.remove(key);
                }
            });
    }
    m_mapDownloadTask.remove(key);
    if (type == LoadHeadImage && task.url.isEmpty()) {
        // The built-in picture is the answer; nothing is written to the cache.
        qInfo().noquote() << "requestLoadImage: 使用默认头像" << kDefaultHead;
        return QPromise<void>::resolve();
    }
    // Reached when a picture other than the head image has no URL, or when the cache path was
    // empty or refused.
    return QPromise<void>::reject(QStringLiteral("requestLoadImage下载错误：fileName或者url空"));
}

// Does the work of requestLoadImage for callers that listen to signals instead of holding a
// promise. Missing records and failed downloads are not signalled, so a listener can't count on an
// answer.
void rUserImageInfoManager::downLoadImageBySignals(const QString& userId, E_LoadImageType type, bool checkExisting)
{
    if (userId.isNull()) {
        qInfo().noquote() << "downLoadImageBySignals下载失败：userId为空" << userId;
        return;
    }
    const QString key = prepareDownloadTask(userId, type, checkExisting);
    if (!m_mapDownloadTask.contains(key)) {
        qInfo().noquote() << "downLoadImageBySignals下载失败：uKeyId错误" << key;
        return;
    }
    const stImageDownloadTask task = m_mapDownloadTask.value(key);
    if (!task.filePath.isEmpty() && !task.url.isEmpty()) {
        if (checkExisting && RCachePath::isReadableImage(task.filePath)) {
            // This signal goes out before the function returns, so a listener has to be connected
            // before the call.
            emit sigDownLoadImageFinsh(userId, task.filePath, type);
            m_mapDownloadTask.remove(key);
            return;
        }
        mkFolderOf(task.filePath);
        QPointer<rUserImageInfoManager> self(this);
        downloadImageFile(task.filePath, task.url, false)
            .then([self, userId, task, type]() {
                if (self) {
                    // Announces the end of the download even if the body was empty;
                    // sigImageFileReady follows only when the file reads as an image.
                    emit self->sigDownLoadImageFinsh(userId, task.filePath, type);
                    if (RCachePath::isReadableImage(task.filePath)) {
                        emit self->sigImageFileReady(userId, task.filePath, type);
                    }
                }
            })
            .finally([self, key]() {
                if (self) {
                    self->m_mapDownloadTask.remove(key);
                }
            });
        return;
    }
    m_mapDownloadTask.remove(key);
    if (type == LoadHeadImage && task.url.isEmpty()) {
        qInfo().noquote() << "requestLoadImage: 使用默认头像" << kDefaultHead;
        emit sigDownLoadImageFinsh(userId, kDefaultHead, LoadHeadImage);
    }
}

// Limits repeated loads per user and picture kind by a total count and a minimum gap. A refused
// call changes nothing, so it doesn't lengthen the wait.
void rUserImageInfoManager::reloadImageLimited(const QString& userId, E_LoadImageType type, bool checkExisting)
{
    const QString key = QStringLiteral("%1_%2").arg(userId).arg(int(type));
    const qint64 now = m_now();
    stReloadLimit limit;
    const auto it = m_mapReloadLimit.constFind(key);
    if (it == m_mapReloadLimit.constEnd()) {
        limit.lastTime = now;
        limit.count = 1;
    } else {
        if (it->count >= kReloadMaxCount) {
            return;
        }
        const qint64 elapsed = now - it->lastTime;
        // A negative value means the clock was set back; the call is refused as if it came too
        // soon. If the last load was at second 100, the next may start at 100 plus
        // kReloadIntervalSec.
        if (elapsed < 0 || elapsed < kReloadIntervalSec) {
            return;
        }
        limit.lastTime = now;
        limit.count = it->count + 1;
    }
    // Recorded before the request starts, so a load that fails uses up one of the tries too.
    m_mapReloadLimit.insert(key, limit);
    requestLoadImage(userId, type, checkExisting);
}

void rUserImageInfoManager::downLoadMyLogo(const QString& userId)
{
    if (userId.isEmpty()) {
        qInfo().noquote() << "downLoadMyLogo下载失败：userId为空" << userId;
        m_strMyLogoPath = kDefaultMyLogo;
        return;
    }
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user) {
        qInfo().noquote() << "downLoadMyLogo下载失败：pUserInfo为空" << userId;
        m_strMyLogoPath = kDefaultMyLogo;
        return;
    }
    QString url = user->m_strThirdIconUrl;
    if (url.isEmpty()) {
        qInfo().noquote() << "downLoadMyLogo下载失败：url为空" << userId;
        m_strMyLogoPath = kDefaultMyLogo;
        return;
    }
    getFullImageUrl(url);
    // The member names the target file before the download has begun, so a reader may get a path
    // with no file behind it yet. The URL was completed first, so the digest is that of the full
    // address.
    m_strMyLogoPath = getUserLogoFilePath(userId, url);
    // The login window looks for the avatar under "myLogo/": the picture is
    // put there too once it is on disk.
    const QString downloaded = m_strMyLogoPath;
    // This has to stay the same pattern as in getMyLogoPath, which looks for the copy.
    const QString loginCopy = logoPath(QStringLiteral("%1/myLogo/%2"), RCachePath::plainName(userId));
    downloadImageFile(downloaded, url, true).then([downloaded, loginCopy]() {
        // The download also resolves after an empty body, and then there may be nothing to copy.
        // The test also keeps an unreadable file from replacing an earlier copy.
        if (!loginCopy.isEmpty() && RCachePath::isReadableImage(downloaded)) {
            copyInPlace(downloaded, loginCopy);
        }
    });
}

QPromise<QString> rUserImageInfoManager::requestUserLogoPath(
    const QString& userId, const QString& url, bool checkExisting)
{
    if (userId.isEmpty() || url.isEmpty()) {
        return QPromise<QString>::resolve(kDefaultHead);
    }
    // The name is hashed from the URL as given; only the transfer uses the completed one. A failed
    // transfer gives the built-in head picture instead of the path.
    const QString path = getUserLogoFilePath(userId, url);
    QString full = url;
    getFullImageUrl(full);
    return downloadImageFile(path, full, checkExisting).then([path]() { return path; }).fail([]() {
        return kDefaultHead;
    });
}

// ---------------------------------------------------------------- activity pictures and packages

QPromise<QString> rUserImageInfoManager::requestLoadActivityImage(const QString& name, QString url, bool checkExisting)
{
    const QString path = logoPath(QStringLiteral("%1/activityLogo/%2"), RCachePath::plainName(name));
    if (url.isEmpty()) {
        qInfo().noquote() << "requestLoadActivityImage url is null, use VALUE_DEFAUT_LOGO" << kDefaultHead;
        return QPromise<QString>::resolve(QString());
    }
    // The URL is used as given, without the image server in front. The file is named after the
    // activity alone, so with checkExisting a readable file is kept even if the URL has changed.
    return downloadImageFile(path, url, checkExisting).then([path]() { return path; }).fail([path]() { return path; });
}

QPromise<QString> rUserImageInfoManager::requestActivityBubble(const QString& name)
{
    if (name.isEmpty()) {
        qInfo().noquote() << "活动气泡下载失败" << name;
        return QPromise<QString>::resolve(QString());
    }
    // The name is hashed even when it is plain, while the URL below carries it unchanged.
    const QString path = logoPath(QStringLiteral("%1/activityImage/%2"), RCachePath::digest(name));
    const QString url = imageServer() + QStringLiteral("/app/images/nineImage/pc_") + name;
    return downloadImageFile(path, url, true).then([path]() { return path; }).fail([path]() { return path; });
}

QPromise<QString> rUserImageInfoManager::requestDownLoadAnimation(QString name)
{
    const QString where = QStringLiteral("rUserImageInfoManager::requestDownLoadAnimation");
    if (name.isEmpty()) {
        const QString text = QStringLiteral("%1下载失败，参数为空 destFileName=%2").arg(where, name);
        qInfo().noquote() << text;
        return QPromise<QString>::reject(text);
    }
    const QString url = QStringLiteral("%1/app/logo/magic/%2").arg(imageServer(), name);
    const int point = name.indexOf(QLatin1Char('.'));
    // Cuts at the first dot: "car.zip" and "car.v2.zip" both give "car". A name that starts with a
    // dot is kept whole, and plainName then hashes it.
    const QString stem = point > 0 ? name.left(point) : name;
    const QString folder = insideRoot(
        QStringLiteral("res/animation"), QStringLiteral("%1/%2").arg(animationFolder(), RCachePath::plainName(stem)));
    if (folder.isEmpty()) {
        return QPromise<QString>::reject(QStringLiteral("%1下载失败 destFileName=%2").arg(where, name));
    }
    QDir().mkpath(folder);
    // For "car.zip" the package lies at car/car below the animation folder, without an extension,
    // and is unpacked beside itself.
    const QString packagePath = QStringLiteral("%1/%2").arg(folder, RCachePath::plainName(stem));
    if (RCachePath::isReadableImage(packagePath)) {
        return QPromise<QString>::resolve(packagePath);
    }
    // The package is unpacked into its own folder only, before the promise resolves.
    const auto unpack = [folder](const QString& file) { return RGlobalConfig::unZipFile(file, folder); };
    // The unpacking runs on a pool thread after the file is in place; if it returns false, the
    // result is WriteFailed.
    return RFileDownloader::getInstance()
        ->fetch(packagePath, url, unpack)
        .then([packagePath, where, stem](const RFileDownloader::Result& result) {
            if (result.status == RFileDownloader::Result::Written) {
                return QPromise<QString>::resolve(packagePath);
            }
            if (result.status == RFileDownloader::Result::EmptyBody) {
                return QPromise<QString>::resolve(QString());
            }
            if (result.hasHttpError) {
                const RRPromiseError& error = result.httpError;
                qInfo().noquote() << where << "flash下载失败：" << error.getCode() << error.getText();
                return QPromise<QString>::reject(error);
            }
            // Failed writes, failed unpacking and transfer errors without an RRPromiseError end
            // here with a text as the reason, while HTTP errors above keep their own type. Callers
            // have to handle both kinds.
            const QString text = QStringLiteral("flash下载过程出现未知失败，destFileName=%1").arg(stem);
            qInfo().noquote() << where << text;
            return QPromise<QString>::reject(text);
        });
}

void rUserImageInfoManager::setClock(std::function<qint64()> nowSeconds)
{
    // An empty function restores the system clock, so m_now can be called without a test. A
    // replacement has to count in seconds, the unit of kReloadIntervalSec.
    m_now = nowSeconds ? std::move(nowSeconds) : [] { return QDateTime::currentSecsSinceEpoch(); };
}
