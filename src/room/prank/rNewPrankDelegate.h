// Paints one row of the anchor's prank menu editor: the text, the gift's
// picture and count, the price, and the marks of a recommended item and of
// an item whose gift is no longer offered. Long rows wrap onto a second line.
#pragma once

#include <QStyledItemDelegate>

class rNewPrankDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit rNewPrankDelegate(QObject* parent = nullptr);
    ~rNewPrankDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
