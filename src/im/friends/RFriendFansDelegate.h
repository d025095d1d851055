// Paints one row of the fans window: the fan's round head picture with its
// avatar frame, the nickname, the slogan, the sex-and-age badge, the gold VIP
// mark while the membership lasts and the wealth-level badge. Releasing a
// mouse button on a row opens the fan's user card.
#pragma once

#include <QStyledItemDelegate>

class RFriendFansDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    RFriendFansDelegate();
    ~RFriendFansDelegate() override;

    // The slogan line of a fan who left none.
    static QString emptySloganText();

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
};
