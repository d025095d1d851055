// Rows of the potential-user information library: head image, nickname, the
// server's one-line message, a frame and tag chosen by the server, and the
// "去聊聊" pill that asks to chat with the row's user.
#pragma once

#include <QStyledItemDelegate>

class RPotentialUserDelegateNew : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit RPotentialUserDelegateNew(QObject* parent = nullptr);
    ~RPotentialUserDelegateNew() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // The frame picture of a server type code; empty for a code without one.
    static QString frameImagePath(int type);
    // The small tag icon of a tab type; empty outside 1 to 10.
    static QString tagIconPath(int tabType);
    // Whether a point lies on the chat pill of the row rectangle.
    static bool isOnChatButton(const QRect& row, const QPoint& pos);

    static constexpr int kRowWidth = 469;
    static constexpr int kRowHeight = 88;

signals:
    void sigChallengeSet(QString userId, QString userName);
    void sigUpdatePotentialUserList();
};
