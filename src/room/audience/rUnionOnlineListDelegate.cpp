/*
 * Paints and handles the mouse for a two-level tree in which rooms are the top rows and members
 * their children; the display role holds the room id or the user id. Painting looks the id up in
 * the room manager and takes pictures from rRowPixmapCache, while user rows are handed to
 * rOnlineListLiveDelegate with callbacks for the parts that differ. Mouse input ends in a signal
 * for the owner, the channel menu or the user menu; the delegate itself neither expands a row nor
 * enters a room.
 */
#include "room/audience/rUnionOnlineListDelegate.h"
#include "service/ConfigValue.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/rOnlineListLiveDelegate.h"
#include "room/audience/rOnlineUserMenu.h"
#include "room/audience/rRowPixmapCache.h"
#include "room/connectmic/rUnionGradeIntroduce.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FunLevelBadge.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

const char* const kChannelStyle = "QMenu{background:#FFFFFF;border:none;border-radius:4px;padding-top:8px;}"
                                  "QMenu::item{font-family:\"PingFangSC-Regular\";font-size:12px;color:#222324;"
                                  "padding:1px 20px;margin:2px 1px;}"
                                  "QMenu::item:selected{background:rgb(241,241,241);color:black;}"
                                  "QMenu::right-arrow{border:none;}";

using peltra::config;

// The room rows' pen: rose while the room is open in the tree, else white.
QColor roomPen(bool expanded)
{
    return expanded ? QColor(255, 56, 199) : QColor(Qt::white);
}

} // namespace

rUnionOnlineListDelegate::rUnionOnlineListDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_menu(new rOnlineUserMenu(this))
{
    m_channelMenu.setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(&m_channelMenu);
    m_channelMenu.setCursor(Qt::PointingHandCursor);
    m_channelMenu.setStyleSheet(QString::fromUtf8(kChannelStyle));
    m_enterChannel = m_channelMenu.addAction(QStringLiteral("进入频道"));
}

rUnionOnlineListDelegate::~rUnionOnlineListDelegate() = default;

// The first match wins, so the order of the tests is the priority: a closed room that also needs a
// password gives "ban", not "lock". An unknown room gives an empty string. Each returned word is a
// key of the icon table in paintRoom(), so a new state needs an entry there too.
QString rUnionOnlineListDelegate::roomStateIcon(const QString& roomId)
{
    const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(roomId);
    if (!room) {
        return QString();
    }
    if (room->isVistorChannel()) {
        return QStringLiteral("wating");
    }
    if (!room->isOpen()) {
        return QStringLiteral("ban");
    }
    if (room->isNeedPwd()) {
        return QStringLiteral("lock");
    }
    if (room->isLive()) {
        return QStringLiteral("live");
    }
    return QStringLiteral("more");
}

void rUnionOnlineListDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Only user rows have a valid parent; editorEvent() tells the two kinds of row apart in the
    // same way.
    if (index.parent().isValid()) {
        paintUser(painter, option, index);
    } else {
        paintRoom(painter, option, index);
    }
}

void rUnionOnlineListDelegate::paintRoom(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString roomId = index.data(Qt::DisplayRole).toString();
    const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(roomId);
    // A room the manager does not know leaves its row blank, without even the background panel.
    if (!room) {
        return;
    }
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The style draws the row's background, such as selection and hover, first, so that the icon
    // and the texts lie on top of it.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    painter->save();
    const QRect& r = option.rect;
    const int x = r.left();
    const int y = r.top();
    // The view sets State_Open on a row whose children are unfolded; it selects the "_pre"
    // pictures and the rose pen below.
    const bool expanded = option.state.testFlag(QStyle::State_Open);
    rRowPixmapCache* pictures = rRowPixmapCache::getInstance();

    // The state icons, spelled out for the resource check.
    static const QHash<QString, QStringList> kIcons {
        { QStringLiteral("wating"),
            { QStringLiteral(":/Room/RoomInfo/wating_pre.png"), QStringLiteral(":/Room/RoomInfo/wating_nor.png") } },
        { QStringLiteral("ban"),
            { QStringLiteral(":/Room/RoomInfo/ban_pre.png"), QStringLiteral(":/Room/RoomInfo/ban_nor.png") } },
        { QStringLiteral("lock"),
            { QStringLiteral(":/Room/RoomInfo/lock_pre.png"), QStringLiteral(":/Room/RoomInfo/lock_nor.png") } },
        { QStringLiteral("live"),
            { QStringLiteral(":/Room/RoomInfo/live_pre.png"), QStringLiteral(":/Room/RoomInfo/live_nor.png") } },
        { QStringLiteral("more"),
            { QStringLiteral(":/Room/RoomInfo/more_pre.png"), QStringLiteral(":/Room/RoomInfo/more_nor.png") } },
    };
    const QStringList icons = kIcons.value(roomStateIcon(roomId));
    if (icons.size() == 2) {
        const QString& icon = expanded ? icons.at(0) : icons.at(1);
        painter->drawPixmap(x + 12, y + 6, pictures->pixmap(icon, QSize(18, 18), rRowPixmapCache::Plain, widget));
    }

    painter->setPen(roomPen(expanded));
    painter->setFont(QFont(QStringLiteral("微软雅黑"), 11, 50));
    // The name starts at 32 and leaves 80 pixels free at the right for the people icon and the
    // count. In a row 300 wide from x = 0 the name takes 32 to 220, the icon starts at 225 and the
    // count at 245.
    const QRect nameArea(x + 32, y, r.width() - 112, r.height());
    const QString name = painter->fontMetrics().elidedText(
        room->getRoomName(), Qt::ElideRight, nameArea.width(), Qt::TextShowMnemonic);
    painter->drawText(nameArea, Qt::AlignLeft | Qt::AlignVCenter, name);

    const QString people = expanded ? QStringLiteral(":/Room/RoomInfo/people_pre.png")
                                    : QStringLiteral(":/Room/RoomInfo/people_nor.png");
    painter->drawPixmap(r.right() - 74, y + 7, pictures->pixmap(people, QSize(16, 16), rRowPixmapCache::Plain, widget));

    painter->setFont(QFont(QStringLiteral("微软雅黑"), 9, 50));
    painter->drawText(
        QRect(r.right() - 54, y + 6, 44, 16), Qt::AlignLeft | Qt::AlignTop, QString::number(room->getOnline()));
    painter->restore();
}

// Sets the margins and two callbacks, then leaves the row to paintUserRow(). Both callbacks get x
// by reference: what mark adds to it moves whatever is drawn after it from the same x.
void rUnionOnlineListDelegate::paintUser(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString userId = index.data(Qt::DisplayRole).toString();
    const QString roomId = index.parent().data(Qt::DisplayRole).toString();
    rOnlineListLiveDelegate::UserRow row;
    row.left = 30;
    row.cloakRightMargin = 10;
    row.cloakHeight = 20;
    row.unionRoom = true;
    // The member's waistcoat in a union live.
    row.mark = [&userId, &roomId](QPainter* painter, int& x, int y, int, const rUserInfo& user, const QWidget* widget) {
        const QSharedPointer<rRoomUserInfo> member = rRoomInfoManager::getInstance()->getRoomUserInfo(roomId, userId);
        // In another live mode, or without a member record for this room, nothing is drawn and x
        // does not move, so no gap is left.
        if (RLiveMgr::getInstance()->m_liveMode == 2 && member) {
            const QString waistcoat = rUnionGradeIntroduce::waistcoatImagePath(member->jobId, user.m_nSex);
            const QPixmap picture
                = rRowPixmapCache::getInstance()->pixmap(waistcoat, QSize(18, 18), rRowPixmapCache::Plain, widget);
            if (!picture.isNull()) {
                painter->drawPixmap(x, y + 6, picture);
            }
            // Moves on even while the picture is still being read; otherwise the name would jump
            // sideways when it arrives.
            x += 20;
        }
    };
    row.name = [](QPainter* painter, int& x, int y, int rowWidth, const rUserInfo& user, const QWidget* widget) {
        const QFont font(QStringLiteral("微软雅黑"), 12, 50);
        painter->setFont(font);
        painter->setPen(rOnlineListLiveDelegate::nameColour(user));
        const QString name = rOnlineListLiveDelegate::shownName(user);
        const QFontMetrics metrics(font);
        if (rOnlineListLiveDelegate::isVip(user)) {
            // The badge is a square as high as the font, and the name begins that much further
            // right. With h = 16, x = 100 and a row width of 260, the name area starts at 116 and
            // is 144 wide, so a long name is elided earlier than it would be without a badge.
            const int h = metrics.height();
            const QRect area(x + h, y + 6, rowWidth - x - h, 30);
            const QString text = metrics.elidedText(name, Qt::ElideRight, area.width(), Qt::TextShowMnemonic);
            const QPixmap vip
                = rRowPixmapCache::getInstance()->pixmap(QStringLiteral(":/vip/vip/vip%1.png").arg(user.getVipType()),
                    QSize(h, h), rRowPixmapCache::Plain, widget);
            if (!vip.isNull()) {
                painter->drawPixmap(x + 2, y + 8, vip);
            }
            painter->drawText(QRectF(area), text, QTextOption());
        } else {
            const QRect area(x, y + 6, rowWidth - x, 30);
            painter->drawText(QRectF(area),
                metrics.elidedText(name, Qt::ElideRight, area.width(), Qt::TextShowMnemonic), QTextOption());
        }
    };
    rOnlineListLiveDelegate::paintUserRow(painter, option, userId, row);
}

// Returns false in every case, so the view goes on with its own handling of the event. A press
// only records its position; clicks act on release.
bool rUnionOnlineListDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QEvent::Type type = event->type();
    // Lets only mouse events through, which is what makes the cast to QMouseEvent below valid.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick) {
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QString id = index.data(Qt::DisplayRole).toString();
    m_lastPos = mouse->pos();
    // The state icon is drawn from 12 to 30, so the first 30 pixels of the row count as the icon,
    // including the gap before it.
    QRect iconStrip = option.rect;
    iconStrip.setWidth(30);
    const bool roomRow = !index.parent().isValid();
    RLiveMgr* live = RLiveMgr::getInstance();

    if (type == QEvent::MouseButtonRelease) {
        // Sent for a release of any button on either kind of row, before the row's own action.
        emit live->sigHideSearchResult();
        if (mouse->button() == Qt::LeftButton && roomRow) {
            if (iconStrip.contains(m_lastPos)) {
                emit sigIndexIcoClicked(index);
            }
        } else if (mouse->button() == Qt::RightButton && roomRow) {
            m_channelMenu.move(mouse->globalPos());
            // The room the user is already in gets no menu, since there is nothing to enter.
            if (id != config("roomId")) {
                // exec() runs its own event loop until the menu closes, and the model may change
                // meanwhile. Only id, a copy taken earlier, is used afterwards, not index. A
                // dismissed menu returns null and matches no action.
                const QAction* chosen = m_channelMenu.exec(m_channelMenu.pos());
                if (chosen == m_enterChannel) {
                    emit sigIndexDblClicked(id);
                }
            }
        } else if (mouse->button() == Qt::RightButton && !roomRow) {
            // No menu for the user's own row, nor for a member whose user info is not held.
            if (rUserInfoManager::getInstance()->getUserInfo(id) && id != config("userId")) {
                // The position is set now because the menu opens only when the reply arrives, and
                // the mouse may have moved by then.
                m_menu->moveTo(mouse->globalPos());
                requestUserMenu(mouse, id);
            }
        }
    } else if (type == QEvent::MouseButtonDblClick) {
        emit live->sigHideSearchResult();
        // The icon strip is left out so that two quick clicks on the icon do not enter the room.
        // They count as two icon clicks instead, because Qt sends a release after the double-click
        // as well.
        if (mouse->button() == Qt::LeftButton && !iconStrip.contains(m_lastPos) && roomRow) {
            emit sigIndexDblClicked(id);
        }
    }
    return false;
}

// The event is not used, so code other than editorEvent() can call this with a null one; the menu
// then opens wherever it was last moved to.
void rUnionOnlineListDelegate::requestUserMenu(QMouseEvent*, const QString& targetId)
{
    m_menu->request(targetId);
}
