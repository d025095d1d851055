/*
 * Puts round head images on labels in up to two steps. loadInto draws the cached file when
 * roundPicture can use it; otherwise it sets the default picture, requests a download and reads
 * the cache path again when that succeeds.
 */
#include "room/pk/RPkAvatar.h"

#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"

#include <QColor>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QtPromise>

namespace pkavatar {

QPixmap roundPicture(const QString& path, int size)
{
    if (path.isEmpty() || !QFileInfo::exists(path) || !rrUtility::checkImageSize(path, QSize(128, 128)))
        return QPixmap();
    const QPixmap source(path);
    if (source.isNull())
        return QPixmap();
    return generatePixmap(source, QRect(0, 0, size, size), size, false, 0, QColor(Qt::white));
}

void loadInto(QLabel* label, const QString& userId, int size)
{
    if (!label || userId.isEmpty())
        return;
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    const QPixmap cached = roundPicture(images->getImagePath(userId, LoadHeadImage), size);
    if (!cached.isNull()) {
        label->setPixmap(cached);
        return;
    }
    label->setPixmap(generatePixmap(
        QPixmap(QStringLiteral(":/default.jpg")), QRect(0, 0, size, size), size, false, 0, QColor(Qt::white)));
    // The label may be deleted before the download ends, so the callback holds a guarded pointer.
    // If the new file is not usable either, or the request fails, the default picture stays.
    QPointer<QLabel> guard(label);
    images->requestLoadImage(userId, LoadHeadImage, true)
        .then([guard, userId, size] {
            if (!guard)
                return;
            const QPixmap loaded
                = roundPicture(rUserImageInfoManager::getInstance()->getImagePath(userId, LoadHeadImage), size);
            if (!loaded.isNull())
                guard->setPixmap(loaded);
        })
        .fail([] {});
}

} // namespace pkavatar
