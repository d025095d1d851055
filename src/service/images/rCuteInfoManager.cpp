/*
 * Maps a pretty-number icon to a cache file and has rUserImageInfoManager download it. The file
 * name is the digest of the URL as given plus a word for the kind of owner, so the path is known
 * before the download starts.
 */
#include "service/images/rCuteInfoManager.h"

#include "service/images/RCachePath.h"
#include "service/images/rUserImageInfoManager.h"

#include <QDebug>

rCuteInfoManager* rCuteInfoManager::getInstance()
{
    static rCuteInfoManager instance;
    return &instance;
}

rCuteInfoManager::rCuteInfoManager(QObject* parent)
    : QObject(parent)
{ }

QString rCuteInfoManager::getCuteImagePath(stCuteImageInfo info) const
{
    if (info.url.isEmpty()) {
        qInfo().noquote() << "getCuteImagePath error, url is null!" << info.url;
        return QString();
    }
    QString text = info.url;
    // One URL used by a user and by a room gives two files, as "User" or "Room" is hashed with it.
    // An unlisted type hashes the bare URL.
    switch (info.type) {
    case 1:
        text += QStringLiteral("User");
        break;
    case 2:
        text += QStringLiteral("Room");
        break;
    case 3:
        text += QStringLiteral("Union");
        break;
    default:
        break;
    }
    return QStringLiteral("%1/cute/%2").arg(rUserImageInfoManager::logoFolder(), RCachePath::digest(text));
}

QtPromise::QPromise<QString> rCuteInfoManager::requestCuteImagePath(stCuteImageInfo info)
{
    const QString path = getCuteImagePath(info);
    if (path.isEmpty()) {
        qInfo().noquote() << "靓号图片下载失败" << path;
        return QtPromise::QPromise<QString>::resolve(QString());
    }
    // The path comes back even when the download fails, so it doesn't prove that the file exists.
    return rUserImageInfoManager::getInstance()->requestImageFile(path, info.url, info.checkExisting);
}
