// The rows of the add-anchor popup: head image, name, wealth badge, anchor
// level pill and an "添加" button that puts the anchor into the room's mic
// order and takes the row out at once.
#pragma once

#include <QPoint>
#include <QScopedPointer>
#include <QSize>
#include <QStyledItemDelegate>

class QPushButton;

class RAnchorList : public QStyledItemDelegate
{
    Q_OBJECT
public:
    RAnchorList();
    ~RAnchorList() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

signals:
    // A row was added to the mic order and removed from the list.
    void sendData();

private:
    QPoint m_mousePos;
    QSize m_buttonSize { 56, 28 };
    QScopedPointer<QPushButton> m_button; // lends its style to the painted buttons
};
