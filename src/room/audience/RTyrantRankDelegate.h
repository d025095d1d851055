// The rows of the big-spender rank below the podium: rank, round head
// picture, name, wealth badge and contribution. A release on a row that is
// not anonymous opens the user's card.
#pragma once

#include <QStyledItemDelegate>

class RTyrantRankDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit RTyrantRankDelegate(QObject* parent = nullptr);
    ~RTyrantRankDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // "1,234,567" for 1234567: the whole number with a comma before every
    // third digit from the right.
    static QString contributionText(double score);
};
