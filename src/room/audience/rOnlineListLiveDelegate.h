// The rows of the live room's online list: field-control mark, noble icon,
// wealth badge, anchor level, up to two medals and the name, coloured for VIP
// users; everything from the caches, looked up by the row's user id when it
// is painted. A right press opens the moderation menu.
#pragma once

#include <QStyledItemDelegate>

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
