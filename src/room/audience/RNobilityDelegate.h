// The rows of the noble seats: noble icon, round head picture with its
// avatar frame, name and wealth badge; a cloaked viewer shows only the noble
// icon, the cloak logo and "身披勇士斗篷的用户". A release on a row opens
// the viewer's card.
#pragma once

#include <QStyledItemDelegate>

class RNobilityDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit RNobilityDelegate(QObject* parent = nullptr);
    ~RNobilityDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
};
