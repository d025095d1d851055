/*
 * Works out from a gift id where its family's skin files lie on disk and on the image server, and
 * brings a file in when it is missing. fetch() joins the steps: it takes the path from
 * localFile(), which relies on localFolder(), and turns to the image manager only when nothing is
 * there yet. An empty string means "no skin" and passes through the steps, so an empty group ends
 * in a fetch that resolves false.
 */
#include "room/gift/luckybag/RLuckyBagSkin.h"

#include "service/images/RCachePath.h"
#include "service/images/rUserImageInfoManager.h"

#include <QDir>
#include <QFileInfo>

namespace RLuckyBagSkin {

QString groupOf(const QString& giftId)
{
    // "12345678" gives "1234", and "ab" stays "ab".
    const QString group = giftId.left(4);
    if (group.isEmpty()) {
        return QString();
    }
    // The group becomes a folder name and part of the server path, so separators and dots must not
    // get in: "ab/1" gives an empty group.
    for (const QChar c : group) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (!plain) {
            return QString();
        }
    }
    return group;
}

QString rootFolder()
{
    return QStringLiteral("res/luckyBag/");
}

QString localFolder(const QString& group)
{
    if (group.isEmpty()) {
        return QString();
    }
    const QString folder = rootFolder() + group + QLatin1Char('/');
    QDir().mkpath(folder);
    return folder;
}

QString localFile(const QString& group, const QString& fileName)
{
    const QString folder = localFolder(group);
    if (folder.isEmpty() || fileName.isEmpty()) {
        return QString();
    }
    const QString path = folder + fileName;
    return RCachePath::isUnder(folder, path) ? path : QString();
}

QString remotePath(const QString& group, const QString& fileName)
{
    return QStringLiteral("pc/luckyBag/%1/%2").arg(group, fileName);
}

QtPromise::QPromise<bool> fetch(const QString& group, const QString& fileName)
{
    const QString path = localFile(group, fileName);
    if (path.isEmpty()) {
        return QtPromise::QPromise<bool>::resolve(false);
    }
    if (QFileInfo::exists(path)) {
        return QtPromise::QPromise<bool>::resolve(true);
    }
    // The manager's own result is ignored; whether the file is on disk afterwards decides.
    return rUserImageInfoManager::getInstance()
        ->requestImageFile(path, remotePath(group, fileName), true)
        .then([path](const QString&) { return QFileInfo::exists(path); });
}

} // namespace RLuckyBagSkin
