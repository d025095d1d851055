// The rows of the live room's online list: field-control mark, noble icon,
// wealth badge, anchor level, up to two medals and the name, coloured for VIP
// users; everything from the caches, looked up by the row's user id when it
// is painted. A right press opens the moderation menu.
#pragma once

#include <QStyledItemDelegate>

#include <functional>

class QMouseEvent;
class rOnlineUserMenu;
class rUserInfo;

class rOnlineListLiveDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit rOnlineListLiveDelegate(QObject* parent = nullptr);
    ~rOnlineListLiveDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // Asks for the target's relation and opens the menu with the reply.
    void requestUserMenu(QMouseEvent* event, const QString& targetId);
    rOnlineUserMenu* userMenu() const { return m_menu; }

    // A user's row as both lists paint it: the item's panel, then for a user
    // in the cloak only the cloak's words, else from `left` on the row's mark,
    // the noble icon, the wealth badge, the anchor level, the medals and the
    // name. Each part advances x past what it draws.
    using RowPart = std::function<void(
        QPainter* painter, int& x, int y, int rowWidth, const rUserInfo& user, const QWidget* widget)>;
    struct UserRow
    {
        int left = 12;
        // The cloak's words end this far before the row does, this high.
        int cloakRightMargin = 0;
        int cloakHeight = 30;
        // Noble icons of a union room's rows sit lower for levels 4 to 6.
        bool unionRoom = false;
        // The mark in front (the field-control mark, a waistcoat).
        RowPart mark;
        RowPart name;
    };
    static void paintUserRow(
        QPainter* painter, const QStyleOptionViewItem& option, const QString& userId, const UserRow& row);

    // The parts of a row that the union-room rows share. x advances past what is drawn.
    static void drawNobleIcon(QPainter* painter, int& x, int y, int level, const QWidget* widget, bool union_);
    static void drawAnchorLevel(QPainter* painter, int& x, int y, int level, const QWidget* widget);
    static void drawMedals(
        QPainter* painter, int& x, int y, int rowWidth, const rUserInfo& user, const QWidget* widget);
    // The name's pen: the VIP package's colour for a VIP without the cloak, else white.
    static QColor nameColour(const rUserInfo& user);
    static bool isVip(const rUserInfo& user);
    // The remark name when there is one, else the nickname.
    static QString shownName(const rUserInfo& user, bool* isRemark = nullptr);

private:
    rOnlineUserMenu* m_menu = nullptr;
};
