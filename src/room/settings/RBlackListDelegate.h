// Paints one row of the room blacklist: number, head image, name, who kicked
// the member for how long, the time left, and a "解除" button.
#pragma once

#include <QPoint>
#include <QPushButton>
#include <QSize>
#include <QStyledItemDelegate>

class RBlackListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    RBlackListDelegate();

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The kick's description: hours from 60 minutes on, "永久" for -1.
    static QString kickText(const QString& operateName, int kickMinutes);

signals:
    void sigUnBlackList();

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

private:
    QPoint m_mousePos;
    QSize m_buttonSize { 48, 28 };
    // Only lends its style to the painted button.
    QPushButton m_template;
};
