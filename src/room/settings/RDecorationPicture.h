// The pictures of the room decoration window and its cells: a picture URL
// fetched into the image cache, and a picture cut to a path.
#pragma once

#include <QPainterPath>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QtPromise>

namespace RDecorationPicture {

// The local file of the picture at url; an empty url resolves at once with
// an empty path (an empty picture). Never rejects.
QtPromise::QPromise<QString> fetch(const QString& url);
// The source scaled to size (aspect ignored) and drawn through the clip path
// on a transparent picture; an empty source comes back unchanged.
QPixmap clipPixmap(const QPixmap& source, const QSize& size, const QPainterPath& clip);
// The outline of a w x h label without a right-angled triangle of legs c at
// its top-right corner.
QPainterPath cutCorner(int w, int h, int c);

} // namespace RDecorationPicture
