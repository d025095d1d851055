/*
 * Turns the user id held by a model row into a painted row, and a right press on it into a menu
 * request. For painting, paint supplies two callbacks, the leading mark and the name, and
 * paintUserRow looks up the user and runs them around the shared drawers for icons, badges and
 * medals. One x is handed from part to part by reference, so the order of the calls is the layout.
 * Mouse handling is separate: editorEvent places the menu first and then asks for the data that
 * opens it.
 */
#include "room/audience/rOnlineListLiveDelegate.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/rOnlineUserMenu.h"
#include "room/audience/rRowPixmapCache.h"
#include "service/ConfigValue.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FunLevelBadge.h"
#include "widgets/SkinStyle.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

using peltra::config;

// The integer of a text: its integer parse, else its truncated number parse, else 0.
int integerOf(const QString& text)
{
    // "40" passes the first parse; "40.7" fails it and is cut to 40 by the second; text that is no
    // number ends as 0, a width drawMedals skips.
    bool ok = false;
    const int whole = text.toInt(&ok);
    if (ok) {
        return whole;
    }
    const double number = text.toDouble(&ok);
    return ok ? int(number) : 0;
}

} // namespace

rOnlineListLiveDelegate::rOnlineListLiveDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_menu(new rOnlineUserMenu(this))
{ }

rOnlineListLiveDelegate::~rOnlineListLiveDelegate() = default;

bool rOnlineListLiveDelegate::isVip(const rUserInfo& user)
{
    // The cloak outranks the level: a cloaked user of level 3 is no VIP here, and nameColour then
    // answers white.
    return !user.m_cloak && user.getVipLevel() > 0;
}

QColor rOnlineListLiveDelegate::nameColour(const rUserInfo& user)
{
    if (!isVip(user)) {
        return Qt::white;
    }
    // Only VIPs get this far, so a package type outside the four cases still gets a colour of its
    // own instead of white.
    switch (user.getVipType()) {
    case 30:
        return QColor(143, 255, 138);
    case 90:
        return QColor(23, 191, 255);
    case 180:
        return QColor(255, 130, 35);
    case 360:
        return QColor(255, 69, 237);
    default:
        return QColor(255, 32, 64);
    }
}

QString rOnlineListLiveDelegate::shownName(const rUserInfo& user, bool* isRemark)
{
    const QString remark = user.getRemarkName();
    if (isRemark) {
        *isRemark = !remark.isEmpty();
    }
    return remark.isEmpty() ? user.getNickName() : remark;
}

void rOnlineListLiveDelegate::drawNobleIcon(
    QPainter* painter, int& x, int y, int level, const QWidget* widget, bool union_)
{
    if (level <= 0) {
        return;
    }
    // The offset depends on the level: 95 sits at y, 5 at y + 2 in a union room but y + 5
    // elsewhere, and 20 at y + 5 in both.
    int top = y + 5;
    if (level >= 90) {
        top = y;
    } else if (union_ && level >= 4 && level <= 6) {
        top = y + 2;
    }
    const QPixmap icon = rRowPixmapCache::getInstance()->pixmap(
        QStringLiteral(":/Noble/noble/noble_icon%1.png").arg(level), QSize(26, 26), rRowPixmapCache::Plain, widget);
    if (!icon.isNull()) {
        painter->drawPixmap(x, top, icon);
    }
    // The 26 pixel icon and a gap of 2 are reserved even when the picture is null, so the parts
    // after it do not shift once it can be drawn. A level of 0 or less reserves nothing.
    x += 28;
}

void rOnlineListLiveDelegate::drawAnchorLevel(QPainter* painter, int& x, int y, int level, const QWidget* widget)
{
    if (level <= 0) {
        return;
    }
    const QString path
        = QStringLiteral("%1/levels/liveLevel/44px/%2.png").arg(QLatin1String(peltra::skinFolder())).arg(level);
    const QPixmap icon = rRowPixmapCache::getInstance()->pixmap(path, QSize(20, 20), rRowPixmapCache::Plain, widget);
    if (!icon.isNull()) {
        painter->drawPixmap(x, y + 4, icon);
    }
    x += 22;
}

void rOnlineListLiveDelegate::drawMedals(
    QPainter* painter, int& x, int y, int rowWidth, const rUserInfo& user, const QWidget* widget)
{
    int drawn = 0;
    for (const rrMedalInfo& medal : user.m_MedalContent.medals) {
        if (drawn >= 2) {
            break;
        }
        // A medal qualifies with type 4 and a showUserId that is empty or names this very user;
        // others are passed over without using up one of the two places.
        if (medal.type != 4 || !(medal.showUserId.isEmpty() || medal.showUserId == user.m_userId)) {
            continue;
        }
        // The width comes from the medal's size text. With x at 150 and a width of 40, the medal
        // needs 192, so a row width of 190 ends the loop; later, narrower medals are not tried.
        const int width = integerOf(medal.size);
        if (x + 2 + width > rowWidth) {
            break;
        }
        if (width <= 0) {
            continue;
        }
        const QPixmap picture
            = rRowPixmapCache::getInstance()->pixmap(medal.image, QSize(width, 18), rRowPixmapCache::Plain, widget);
        if (picture.isNull()) {
            continue; // not on disk (yet): skipped without advancing
        }
        painter->drawPixmap(x, y + 6, picture);
        ++drawn;
        x += width + 2;
    }
}

void rOnlineListLiveDelegate::paintUserRow(
    QPainter* painter, const QStyleOptionViewItem& option, const QString& userId, const UserRow& row)
{
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    // Without a cached user nothing is painted, not even the item's panel.
    if (!user) {
        return;
    }
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    // The parts change font and pen, so the painter's state is saved here and restored on both
    // ways out; a new early return needs its own restore.
    painter->save();
    int x = option.rect.left() + row.left;
    const int y = option.rect.top();
    const int rowWidth = option.rect.width();
    if (user->m_cloak) {
        painter->setFont(QFont(QStringLiteral("微软雅黑"), 9, 50));
        // With the row at left 0, a width of 200 and the defaults of UserRow, x is 12 and the
        // words get 200 - 12 - 0 = 188 pixels before they are elided.
        const QRect area(x, y + 6, rowWidth - x - row.cloakRightMargin, row.cloakHeight);
        const QString text = painter->fontMetrics().elidedText(
            QString::fromUtf8(rUserInfo::kCloakedName), Qt::ElideRight, area.width(), Qt::TextShowMnemonic);
        painter->drawText(QRectF(area), text, QTextOption());
        painter->restore();
        return;
    }
    // Both callbacks have to be set for a user without the cloak, as calling an empty
    // std::function throws. The cloaked branch above needs neither.
    row.mark(painter, x, y, rowWidth, *user, widget);
    drawNobleIcon(painter, x, y, user->m_nNobilityLevel, widget, row.unionRoom);
    int badgeY = y + 9;
    drawFunLevelBadge(painter, x, badgeY, user->m_nFunLevel, true);
    drawAnchorLevel(painter, x, y, user->m_nAnchorLevel, widget);
    drawMedals(painter, x, y, rowWidth, *user, widget);
    row.name(painter, x, y, rowWidth, *user, widget);
    painter->restore();
}

void rOnlineListLiveDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString userId = index.data(Qt::DisplayRole).toString();
    UserRow row;
    // The field-control mark of a room administrator.
    row.mark = [&userId](QPainter* painter, int& x, int y, int, const rUserInfo&, const QWidget* widget) {
        // userId is captured by reference, which holds because paintUserRow calls the mark before
        // paint returns; a UserRow kept longer would be left with a dangling reference.
        const QSharedPointer<rRoomUserInfo> member
            = rRoomInfoManager::getInstance()->getRoomUserInfo(config("roomId"), userId);
        if (member && member->jobId == 401) {
            const QPixmap admin = rRowPixmapCache::getInstance()->pixmap(
                QStringLiteral(":/admin.png"), QSize(18, 18), rRowPixmapCache::Plain, widget);
            painter->drawPixmap(x, y + 6, admin);
        }
        // The mark's column, 18 pixels and a gap of 2, is taken up with or without the mark, so
        // the icons of all these rows start at the same place.
        x += 20;
    };
    row.name = [](QPainter* painter, int& x, int y, int rowWidth, const rUserInfo& user, const QWidget* widget) {
        painter->setFont(QFont(QStringLiteral("微软雅黑"), 9, 50));
        painter->setPen(nameColour(user));
        bool remark = false;
        const QString name = shownName(user, &remark);
        QRect area(x, y + 6, rowWidth - x, 30);
        const QFontMetrics metrics = painter->fontMetrics();
        QString text;
        if (isVip(user)) {
            // The text is shortened by the 30 pixels that the next line takes off the left. With x
            // at 100 and a row width of 260, the area is 160 wide, the name is elided to 130 and
            // starts at 130. setLeft keeps the right edge.
            text = metrics.elidedText(name, Qt::ElideRight, area.width() - 30, Qt::TextShowMnemonic);
            area.setLeft(area.left() + 30);
            const QPixmap vip
                = rRowPixmapCache::getInstance()->pixmap(QStringLiteral(":/vip/vip/vip%1.png").arg(user.getVipType()),
                    QSize(30, 30), rRowPixmapCache::Plain, widget);
            if (!vip.isNull()) {
                painter->drawPixmap(remark ? QPoint(x + 64, y + 8) : QPoint(x + 14, y + 6), vip);
            }
        } else {
            text = metrics.elidedText(name, Qt::ElideRight, area.width(), Qt::TextShowMnemonic);
        }
        painter->drawText(QRectF(area), text, QTextOption());
    };
    paintUserRow(painter, option, userId, row);
}

bool rOnlineListLiveDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex& index)
{
    const QString userId = index.data(Qt::DisplayRole).toString();
    // Rows whose user is not cached ignore presses altogether, so these do not hide the search
    // result either.
    if (!rUserInfoManager::getInstance()->getUserInfo(userId)) {
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        emit RLiveMgr::getInstance()->sigHideSearchResult();
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && userId != config("userId")) {
            // The position has to be set before the request, because the menu opens later, when
            // the reply arrives, at wherever it was last moved. The viewer's own row gets no menu.
            m_menu->moveTo(mouse->globalPos());
            requestUserMenu(mouse, userId);
        }
    }
    // False leaves the event unhandled, so the view goes on with its own processing of the press.
    return false;
}

void rOnlineListLiveDelegate::requestUserMenu(QMouseEvent*, const QString& targetId)
{
    m_menu->request(targetId);
}
