/*
 * Draws a search result from the user id its index carries: the id is looked up in one of the live
 * manager's search models, and the record found there fills the row. setType decides which model
 * is asked and setKeyword what drawLine colours, so both must fit the view's list before it
 * paints. paint and editorEvent share buttonRect and m_mousePos: mouse events store the position,
 * and the next paint reads it to show the button as hovered.
 */
#include "im/friends/RAddFriDelegate.h"

#include "live/manager/RLiveMgr.h"
#include "records/RSearchUserInfoModel.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "rutility/rrUtility.h"
#include "widgets/PixelFont.h"
#include "widgets/SexAndAgeBadge.h"
#include "widgets/SkinStyle.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QtPromise>

namespace {

const QColor kWhite(255, 255, 255, 255);
const QColor kBlue(62, 154, 255, 255);
const int kElideWidth = 300;

using peltra::pixelFont;

// Kind 2 reads the anchor model, any other value the user model. Painting and clicking both look
// up here, so they agree on whether the person is a friend.
SearchUserInfo searchRowOf(int type, const QString& userId)
{
    RLiveMgr* live = RLiveMgr::getInstance();
    RSearchUserInfoModel* model = type == 2 ? live->getSearchAnchorModel() : live->getSearchUserModel();
    return model->searchUserById(userId);
}

} // namespace

// Joined in order, the three pieces give the text again. Keyword "an" in "Banana" gives "B", "an"
// and "ana": later occurrences stay in the last piece. An empty keyword counts as no match, since
// indexOf would find it at 0.
RAddFriDelegate::Highlight RAddFriDelegate::highlight(const QString& text, const QString& keyword)
{
    Highlight pieces;
    // One case-sensitive search gives both the test and the place, so the
    // blue piece is always the text's own letters.
    const int at = keyword.isEmpty() ? -1 : text.indexOf(keyword, 0, Qt::CaseSensitive);
    if (at < 0) {
        pieces.before = text;
        return pieces;
    }
    pieces.matched = true;
    pieces.before = text.left(at);
    pieces.match = text.mid(at, keyword.size());
    pieces.after = text.mid(at + keyword.size());
    return pieces;
}

// The button has no parent and is not shown, so the destructor has to delete it.
RAddFriDelegate::RAddFriDelegate()
    : QStyledItemDelegate(nullptr)
    , m_styleButton(new QPushButton)
{
    m_styleButton->setStyleSheet(QStringLiteral(
        "QPushButton {color: #FFFFFF;font-size:12px;border-radius: 12px;background-color: qlineargradient(spread:pad, "
        "x1:0, y1:0, x2:1, y2:0, stop:0 rgba(204, 56, 255, 1), stop:1 rgba(22, 147, 255, 1));}"));
    // The button only lends its look; polish it so its style sheet applies.
    m_styleButton->ensurePolished();
}

RAddFriDelegate::~RAddFriDelegate()
{
    delete m_styleButton;
}

QSize RAddFriDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(534, 72);
}

// Works in the coordinates of the row's rectangle. A row at (0, 144) has its button at x 450 to
// 513 and y 168 to 192.
QRect RAddFriDelegate::buttonRect(const QRect& row) const
{
    return QRect(QPoint(row.x() + 450, row.y() + 24), m_buttonSize);
}

// Measures with the painter's current font, so the caller sets the font first. With a match the
// pieces are drawn side by side and not elided: widths of 20, 15 and 30 from x 80 return 145.
int RAddFriDelegate::drawLine(QPainter* painter, const QString& text, int x, int top, int w, int h) const
{
    const QFontMetrics metrics(painter->font());
    const Highlight pieces = highlight(text, m_keyword);
    if (!pieces.matched) {
        const QString shown = metrics.elidedText(text, Qt::ElideRight, kElideWidth);
        painter->setPen(kWhite);
        painter->drawText(QRect(x, top, w, h), shown, QTextOption());
        return x + metrics.horizontalAdvance(shown);
    }
    int left = x;
    // Captures left by reference, so each piece drawn moves the start of the next one.
    const auto piece = [&](const QString& part, const QColor& colour) {
        if (part.isEmpty()) {
            return;
        }
        painter->setPen(colour);
        painter->drawText(QRect(left, top, w, h), part, QTextOption());
        left += metrics.horizontalAdvance(part);
    };
    piece(pieces.before, kWhite);
    piece(pieces.match, kBlue);
    piece(pieces.after, kWhite);
    return left;
}

void RAddFriDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString userId = index.data(Qt::DisplayRole).toString();
    if (userId.isEmpty()) {
        return;
    }
    const SearchUserInfo user = searchRowOf(m_type, userId);
    const int x = option.rect.x();
    const int y = option.rect.y();
    const int w = option.rect.width();
    const int h = option.rect.height();
    // The view's own style draws the row's background, so item rules in the view's style sheet
    // apply to it.
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
    // Font, pen and render hints change below. The early return for an empty id comes before this,
    // so each save meets its restore.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);

    if (!user.headImage.isEmpty()) {
        QPixmap head(user.headImage);
        if (!head.isNull()) {
            head = generatePixmap(head, QRect(0, 0, 48, 48), 48, false, 0, Qt::white);
            painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter->drawPixmap(x + 20, y + 12, head);
        }
    }

    const int top = y + 15;
    int right = 0;
    if (!user.nickname.isEmpty()) {
        painter->setFont(pixelFont(QStringLiteral("微软雅黑"), 14));
        right = drawLine(painter, user.nickname, x + 80, top, w, h);
    }

    int badgeLeft = right + 6;
    if (m_type == 2) {
        const QString path = QStringLiteral("%1/levels/liveLevel/44px/%2.png")
                                 .arg(QLatin1String(peltra::skinFolder()))
                                 .arg(user.anchorLevel);
        const QPixmap level(path);
        if (!level.isNull()) {
            painter->drawPixmap(right + 6, top, level.scaled(20, 22, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        }
        // The level picture takes right + 6 to right + 26, so the badge follows 2 pixels later.
        // The gap is kept when the picture does not load.
        badgeLeft = right + 28;
    }
    int badgeTop = y + 21;
    drawSexAndAgeBadge(painter, &badgeLeft, &badgeTop, user.age, user.sex);

    painter->setFont(pixelFont(QStringLiteral("微软雅黑"), 12));
    // userIdCute replaces the id in the drawing alone; clicks go on using the id from the index.
    drawLine(painter, user.userIdCute.isEmpty() ? userId : user.userIdCute, x + 80, y + 39, w, h);

    if (!user.isFriend) {
        QStyleOptionButton button;
        button.rect = buttonRect(option.rect);
        button.state = QStyle::State_Enabled;
        // The stored position is one point for the whole view, so at most one row's button is
        // drawn as hovered.
        if (button.rect.contains(m_mousePos)) {
            button.state |= QStyle::State_MouseOver;
        }
        button.text = QStringLiteral("好友");
        button.icon = QIcon(QStringLiteral(":/jhy_ic.png"));
        button.iconSize = QSize(14, 14);
        painter->setFont(QFont(QStringLiteral("微软雅黑")));
        // Passing the button as the widget is what lets its style sheet reach the drawing; the
        // option holds just the rectangle, state, text and icon.
        m_styleButton->style()->drawControl(QStyle::CE_PushButton, &button, painter, m_styleButton);
    }

    painter->fillRect(QRect(x + 20, y + 71, 494, 1), QColor(216, 216, 216, 15));
    painter->restore();
}

// An item view repaints the item when its delegate returns true, which is how a move that merely
// stores the position makes the hover look appear.
bool RAddFriDelegate::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    Q_UNUSED(model)
    const QString userId = index.data(Qt::DisplayRole).toString();
    if (userId.isEmpty()) {
        return false;
    }
    if (event->type() == QEvent::MouseMove) {
        m_mousePos = static_cast<QMouseEvent*>(event)->pos();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        m_mousePos = static_cast<QMouseEvent*>(event)->pos();
        // A friend's row draws no button, so its place is part of the row.
        if (!searchRowOf(m_type, userId).isFriend && buttonRect(option.rect).contains(m_mousePos)) {
            // The empty handler ends the promise chain, so a failed request shows no message here.
            RLiveMgr::getInstance()->addFriend(userId).fail([] {});
        } else if (QRect(option.rect.topLeft(), QSize(534, 72)).contains(m_mousePos)) {
            rUserInfoPanelManager::getInstance()->showUserInfoPanel(userId, false, 0);
        }
        return true;
    }
    return true;
}
