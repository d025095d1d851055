#include "home/PotentialUserHead.h"

#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QPainter>

void paintPotentialUserHead(QPainter* painter, const QString& userId, const QPoint& at, int size)
{
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    const QString path = images->getImagePath(userId, LoadHeadImage);
    if (!QFileInfo::exists(path)) {
        images->reloadImageLimited(userId, LoadHeadImage, true);
        return;
    }
    paintPotentialUserHeadFile(painter, path, at, size);
}

bool paintPotentialUserHeadFile(QPainter* painter, const QString& path, const QPoint& at, int size)
{
    QPixmap source;
    if (path.isEmpty() || !QFileInfo::exists(path) || !source.load(path)) {
        return false;
    }
    const QPixmap head = generatePixmap(source, QRect(0, 0, size, size), size, false, 0, Qt::white);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(at, head);
    return true;
}

QFont potentialUserFont(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

void repaintOnHeadDownloads(QAbstractItemView* view)
{
    QObject::connect(rUserImageInfoManager::getInstance(), &rUserImageInfoManager::sigDownLoadImageFinsh, view,
        [view](const QString&, const QString&, E_LoadImageType type) {
            if (type == LoadHeadImage) {
                view->viewport()->update();
            }
        });
}
