// Paints one row of the add-friend search results and turns clicks on it into
// actions: the add-friend button sends a friend request, anywhere else on the
// row opens the person's user card. Kind 1 paints the user list, kind 2 the
// anchor list (with the anchor's live level). The search keyword is drawn in
// blue where it occurs in the nickname or the number.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

class QPushButton;

class RAddFriDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // A text cut around the first place where the keyword occurs with the
    // same letter case. Every piece is the text's own characters.
    struct Highlight
    {
        bool matched = false;
        QString before;
        QString match;
        QString after;
    };
    static Highlight highlight(const QString& text, const QString& keyword);

    RAddFriDelegate();
    ~RAddFriDelegate() override;

    void setType(int type) { m_type = type; }
    int type() const { return m_type; }
    void setKeyword(const QString& keyword) { m_keyword = keyword; }
    QString keyword() const { return m_keyword; }
    // Where the add-friend button of the row in that rectangle lies.
    QRect buttonRect(const QRect& row) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

private:
    // Draws a line from (x, top): the keyword in blue, or the text elided to
    // 300 pixels when it does not hold the keyword. Returns its right edge.
    int drawLine(QPainter* painter, const QString& text, int x, int top, int w, int h) const;

    QPoint m_mousePos;
    QSize m_buttonSize { 64, 25 };
    QPushButton* m_styleButton = nullptr;
    int m_type = 1;
    QString m_keyword;
};
