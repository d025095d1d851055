#pragma once

#include <QStyledItemDelegate>

// Paints one entry of the private-chat target list: the user's wealth badge
// and name from the user cache; an uncached user gives a blank entry.
class RTalkToPrivateDelegate : public QStyledItemDelegate
{
public:
    explicit RTalkToPrivateDelegate(QObject* parent = nullptr);
    ~RTalkToPrivateDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // The text an entry shows for a user: the remark when set, else the
    // nickname; a cloaked user is not named.
    static QString displayName(const QString& userId);
};
