// The painter of the home window's friend-list rows (strangers, friends,
// close friends): head image, frame, name, newest message, time and unread
// badge of each conversation, read afresh from the caches on every paint. A
// double click opens the conversation; a right click asks whether the anchor
// follows the user and then opens the row's menu.
#pragma once

#include <QMenu>
#include <QSharedPointer>
#include <QStyledItemDelegate>

class QAction;
class RChangeRemark;

class rFriendChatDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit rFriendChatDelegate(QObject* parent = nullptr);
    ~rFriendChatDelegate() override;

    // The section served: 0 strangers, 1 friends, 2 close friends.
    void setGroupType(int index);
    int groupType() const { return m_groupIndex; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // Asks the server whether the anchor follows the user, then opens the menu
    // for that user.
    void popupMenu(const QString& userId);

    QMenu* menu() { return &m_menu; }
    // The user the open menu acts on.
    QString menuUserId() const { return m_menuUserId; }

private slots:
    void sltMenuTrigger(QAction* pAction);

private:
    void showMenuFor(const QString& userId, bool follows);

    QMenu m_menu;
    QAction* m_actChat = nullptr;
    QAction* m_actFollow = nullptr;
    QAction* m_actAddFriend = nullptr;
    QAction* m_actDelFriend = nullptr;
    QAction* m_actDelMark = nullptr;
    QAction* m_actRemark = nullptr;
    QAction* m_actRemoveConv = nullptr;
    QAction* m_actClearHistory = nullptr;
    QSharedPointer<RChangeRemark> m_remarkDialog;
    QString m_userId;
    // The user the menu was asked for; its entries act on that user even
    // when another row is pressed before the answer comes.
    QString m_menuUserId;
    int m_groupIndex = 0;
};
