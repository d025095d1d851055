// What the rows of the two potential-user lists (the live room's and the
// home window's) share: head image, nickname and id, the tier line with its
// icon over a faint tier tint, the closing row, and a click that opens the
// user's card. Each list gives its sizes and places.
#pragma once

#include <QPoint>
#include <QSize>
#include <QStyledItemDelegate>

class RPotentialUserRowDelegate : public QStyledItemDelegate
{
public:
    struct Look
    {
        QSize row;
        QSize hit; // the click area from the row's top left
        int endTextSize = 14;
        QPoint endAt;
        int endRowPadding = 0; // added to the closing row's line height (14 px font)
        bool headFromFile = false; // the head file the list has, or the image cache's
        QPoint headAt;
        int headSize = 0;
        int nameSize = 14;
        QPoint nameAt;
        int nameGap = 0;
        int tierTextSize = 12;
        QPoint tierAt;
        // The home list's icon stands at the row's right end with the line
        // cut before it; the live room's follows the line.
        bool homeIcon = false;
    };

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

protected:
    RPotentialUserRowDelegate(const Look& look, QObject* parent);

private:
    Look m_look;
};
