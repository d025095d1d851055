#include "home/PotentialUserHead.h"

#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"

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
    QPixmap source;
    if (!source.load(path)) {
        return;
    }
    const QPixmap head = generatePixmap(source, QRect(0, 0, size, size), size, false, 0, Qt::white);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(at, head);
}

QFont potentialUserFont(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}
