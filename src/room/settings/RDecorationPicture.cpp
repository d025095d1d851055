/*
 * Turns picture URLs into local files through the shared image manager, and cuts pictures to an
 * outline for cells that carry a badge in one corner.
 */
#include "room/settings/RDecorationPicture.h"

#include "service/images/rUserImageInfoManager.h"

#include <QPainter>
#include <QPolygonF>

namespace RDecorationPicture {

QtPromise::QPromise<QString> fetch(const QString& url)
{
    if (url.isEmpty())
        return QtPromise::resolve(QString());
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    return images->requestImageFile(images->getTempImagePath(url), url, true);
}

QPixmap clipPixmap(const QPixmap& source, const QSize& size, const QPainterPath& clip)
{
    if (source.isNull())
        return source;
    const QPixmap scaled = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap result(size);
    // A new QPixmap holds undefined pixels; without the fill they would show outside the clip.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(clip, Qt::ReplaceClip);
    painter.drawPixmap(QRect(QPoint(0, 0), size), scaled);
    return result;
}

QPainterPath cutCorner(int w, int h, int c)
{
    // For 92 x 45 with c = 15 the slanted edge runs from (77, 0) to (92, 15). A c larger than w or
    // h would fold the outline over itself.
    QPainterPath path;
    path.addPolygon(
        QPolygonF({ QPointF(0, 0), QPointF(w - c, 0), QPointF(w, c), QPointF(w, h), QPointF(0, h), QPointF(0, 0) }));
    path.closeSubpath();
    return path;
}

} // namespace RDecorationPicture
