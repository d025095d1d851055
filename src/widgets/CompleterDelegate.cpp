/*
 * Keeps the width that QItemDelegate works out for a row and replaces only its height.
 */
#include "widgets/CompleterDelegate.h"

CompleterDelegate::CompleterDelegate(QObject* parent)
    : QItemDelegate(parent)
{ }

QSize CompleterDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QItemDelegate::sizeHint(option, index);
    size.setHeight(36);
    return size;
}
