// The rows of a multi-anchor channel's tree: a room row shows the room's
// state icon, name and online count; a user row under it shows the member
// like the online list does, with the member's waistcoat. A right release on
// a user row opens the moderation menu; on another room's row it offers
// "进入频道".
#pragma once

#include <QMenu>
#include <QModelIndex>
#include <QPoint>
#include <QStyledItemDelegate>

class QAction;
class QMouseEvent;
class rOnlineUserMenu;

class rUnionOnlineListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit rUnionOnlineListDelegate(QObject* parent = nullptr);
    ~rUnionOnlineListDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // Asks for the target's relation and opens the menu with the reply.
    void requestUserMenu(QMouseEvent* event, const QString& targetId);
    rOnlineUserMenu* userMenu() const { return m_menu; }
    QMenu* channelMenu() { return &m_channelMenu; }

    // The state icon of a room row (without the "_pre.png" / "_nor.png" end).
    static QString roomStateIcon(const QString& roomId);

signals:
    // The state icon of a room row was clicked.
    void sigIndexIcoClicked(QModelIndex index);
    // A room row was double-clicked, or "进入频道" was chosen in its menu.
    void sigIndexDblClicked(QString roomId);

private:
    void paintRoom(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintUser(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    rOnlineUserMenu* m_menu = nullptr;
    QMenu m_channelMenu;
    QAction* m_enterChannel = nullptr;
    QPoint m_lastPos;
};
