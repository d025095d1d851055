// Rows of the live room's potential-user list: head image, nickname and id,
// the tier line with its icon over a faint tier tint; a click opens the card.
#pragma once

#include <QStyledItemDelegate>

class RPotentialUserDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit RPotentialUserDelegate(QObject* parent = nullptr);
    ~RPotentialUserDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    static constexpr int kRowWidth = 470;
    static constexpr int kRowHeight = 88;
};
