// Paints one gift of a gift box or lucky bag as a small cell: the icon over
// the name. Icons are read from disk once per gift and kept.
#pragma once

#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QStyledItemDelegate>

class rGiftBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit rGiftBoxDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The gift's icon at 36 x 36; null when it cannot be read.
    QPixmap giftPixmap(const QString& giftId) const;
    void clearImageCache();
    int cachedImageCount() const { return m_imageCache.size(); }

public slots:
    void sltResetItemResources(QModelIndex topLeft, QModelIndex bottomRight);

private:
    mutable QMap<QString, QImage> m_imageCache;
};
