// The rows of the guard-group member list: position, head image, the group's
// badge coloured by the member's guard duration, nickname (or the cloak text
// for an anonymous member) and contribution. A click opens the member's card;
// a cloaked member's row opens none.
#pragma once

#include <QStyledItemDelegate>

class RFansGroupDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit RFansGroupDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // "贡献…人气" with the contribution in 万 or 亿 above four digits.
    static QString contributionText(qint64 contribute);
    // The round head picture of a cached head-image file, made once per file
    // and kept in the pixmap cache; null when the file does not load.
    static QPixmap roundHead(const QString& path);
};
