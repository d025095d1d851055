// Item delegate of the completion popup: rows 36 px high.
#pragma once

#include <QItemDelegate>

class CompleterDelegate : public QItemDelegate
{
public:
    explicit CompleterDelegate(QObject* parent = nullptr);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
