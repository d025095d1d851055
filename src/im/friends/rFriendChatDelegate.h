// The painter of the home window's friend-list rows (strangers, friends,
// close friends): head image, frame, name, newest message, time and unread
// badge of each conversation, read afresh from the caches on every paint. A
// paint reads no picture (the row pictures' cache holds them, read between
// paints) and looks through a conversation's history only when it changed:
// each row keeps the newest message it shows with its preview and time, and
// its texts as cut to their boxes. A double click opens the conversation; a
// right click asks whether the anchor follows the user and then opens the
// row's menu.
#pragma once

#include <QHash>
#include <QMenu>
#include <QSharedPointer>
#include <QStyledItemDelegate>

class QAction;
class RChangeRemark;
class RImMsg;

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

    // A text as cut to its box the last time it was painted.
    struct Elided
    {
        QString text;
        int width = -1;
        int dpi = 0;
        QString shown;
    };
    // What a row found the last time it was painted.
    struct Row
    {
        // The conversation's messages as they were (which object, how many,
        // the oldest and the newest key): the newest shown message stands
        // while they stay so.
        bool looked = false;
        const void* messages = nullptr;
        int count = 0;
        quint64 firstKey = 0;
        quint64 lastKey = 0;
        QSharedPointer<RImMsg> last;
        QString brief;
        // The time text of the newest message, as of the minute it was made.
        qint64 timeMinute = -1;
        QString time;
        Elided name;
        Elided preview;
        Elided when;
    };
    Row& rowOf(const QString& userId) const;
    static const QString& elided(Elided& cache, const QPainter* painter, const QString& text, int width);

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
    mutable QHash<QString, Row> m_rows;
};
