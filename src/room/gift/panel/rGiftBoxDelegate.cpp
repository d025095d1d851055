/*
 * Draws a gift cell from the GiftBaseInfo that rGiftBoxModel::giftOf reads out of the index. paint
 * asks giftPixmap for the icon, which loads the file at first use and keeps the unscaled image in
 * m_imageCache by gift id. The cache has no limit of its own; clearImageCache and
 * sltResetItemResources are what empty it.
 */
#include "room/gift/panel/rGiftBoxDelegate.h"

#include "rglobal/RGiftListMgr.h"
#include "room/gift/panel/rGiftBoxModel.h"

#include <QPainter>

rGiftBoxDelegate::rGiftBoxDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

QSize rGiftBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(50);
    size.setHeight(46);
    return size;
}

void rGiftBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const GiftBaseInfo gift = rGiftBoxModel::giftOf(index);
    const QPixmap pixmap = giftPixmap(gift.giftId);
    // In a 50 x 46 item at the origin the 40 x 46 cell starts at x 5. Its upper 36 pixels hold the
    // icon, starting at x 7, and the lower 10 the name, which matches the font's pixel size.
    const QRect cell = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(40, 46), option.rect);
    if (!pixmap.isNull()) {
        const QRect iconArea = cell.adjusted(0, 0, 0, -10);
        const QRect icon = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(36, 36), iconArea);
        painter->drawPixmap(icon, pixmap);
    }
    QFont font = painter->font();
    font.setPixelSize(10);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(cell.adjusted(0, 36, 0, 0), Qt::AlignCenter, gift.giftName);
    painter->restore();
}

QPixmap rGiftBoxDelegate::giftPixmap(const QString& giftId) const
{
    auto found = m_imageCache.constFind(giftId);
    if (found == m_imageCache.constEnd()) {
        const QImage image(RGiftListMgr::getInstance()->getGiftImagePathById(giftId));
        // A failed read is not cached, so a picture that reaches the disk later is picked up by a
        // later paint.
        if (image.isNull()) {
            return QPixmap();
        }
        found = m_imageCache.insert(giftId, image);
    }
    return QPixmap::fromImage(found->scaled(36, 36, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void rGiftBoxDelegate::clearImageCache()
{
    m_imageCache.clear();
}

void rGiftBoxDelegate::sltResetItemResources(QModelIndex topLeft, QModelIndex bottomRight)
{
    // The model comes from the index itself, so the slot is not bound to one model. An invalid
    // index has none.
    const QAbstractItemModel* model = topLeft.model();
    if (!model) {
        return;
    }
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.isValid()) {
            // Only the cached image is dropped; the next paint of that gift reads the file again.
            m_imageCache.remove(rGiftBoxModel::giftOf(index).giftId);
        }
    }
}
