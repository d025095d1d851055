/*
 * Paints each list row from the PotentialUserInfoNew held in the index's display data, and turns a
 * left press on the chat pill into sigChallengeSet with that row's user id and name. The pill's
 * row-relative rectangle feeds the drawing, the near edges of the hit test and the width left for
 * the name, so these change together. Frame and tag pictures are picked by code through the static
 * path helpers, where an empty path means nothing is drawn.
 */
#include "home/RPotentialUserDelegateNew.h"

#include "home/PotentialUserHead.h"
#include "live/manager/PotentialUserInfoNew.h"
#include "widgets/OutsideText.h"
#include "widgets/WidgetResources.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

namespace {

constexpr int kHeadSize = 60;
const QRect kChatButton(383, 25, 74, 38);

} // namespace

RPotentialUserDelegateNew::RPotentialUserDelegateNew(QObject* parent)
    : QStyledItemDelegate(parent)
{
    peltra::initWidgetResources();
}

RPotentialUserDelegateNew::~RPotentialUserDelegateNew() = default;

QString RPotentialUserDelegateNew::frameImagePath(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral(":/PotentialUser/bg_xfNew.png");
    case 2:
        return QStringLiteral(":/PotentialUser/bg_thNew.png");
    case 3:
        return QStringLiteral(":/PotentialUser/bg_yqNew.png");
    case 4:
        return QStringLiteral(":/PotentialUser/bg_sqNew.png");
    case 5:
        return QStringLiteral(":/PotentialUser/bg_kaNew.png");
    default:
        return QString();
    }
}

QString RPotentialUserDelegateNew::tagIconPath(int tabType)
{
    if (tabType < 1 || tabType > 10) {
        return QString();
    }
    return QStringLiteral(":/Chat/FriendChat/ic_tabType%1.png").arg(tabType);
}

// The left and top edges come from the pill, the right and bottom ones from the row's far edges.
// For a 469 by 88 row at the origin this accepts x from 383 to 452 and y from 25 to 62, ends
// included.
bool RPotentialUserDelegateNew::isOnChatButton(const QRect& row, const QPoint& pos)
{
    return pos.x() >= row.left() + kChatButton.left() && pos.x() <= row.right() - 16
        && pos.y() >= row.top() + kChatButton.top() && pos.y() <= row.bottom() - 25;
}

void RPotentialUserDelegateNew::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const PotentialUserInfoNew info = index.data().value<PotentialUserInfoNew>();
    // This exit comes before save(), while each later one restores, so the painter's state stack
    // stays balanced.
    if (info.userId.isEmpty()) {
        return;
    }
    painter->save();
    const QPoint origin = option.rect.topLeft();
    const int w = option.rect.width() - 2;
    const int h = option.rect.height();
    const auto textRect = [&](int x, int y) { return QRect(origin.x() + x, origin.y() + y, w, h); };

    if (info.userId == kEndOfPotentialListId) {
        paintEndOfPotentialList(painter, option.rect, 14, QPoint(177, 10));
        painter->restore();
        return;
    }

    paintPotentialUserHead(painter, info.userId, origin + QPoint(20, 14), kHeadSize);

    const QFont nameFont = potentialUserFont(kPotentialUserFamily, 14);
    painter->setFont(nameFont);
    painter->setPen(Qt::white);
    // The name keeps to its line, clear of the tag after it and the chat button.
    const QString name = outsidetext::elided(info.nickName, nameFont, kChatButton.left() - 100 - 34 - 8);
    painter->drawText(textRect(96, 24), name, QTextOption());
    // Measured on the cut name. The cut leaves 383 - 100 - 34 - 8 = 241 px, so the widest name
    // puts the 34 px tag at x 341 to 375, 8 px before the pill.
    const int nickW = QFontMetrics(nameFont).horizontalAdvance(name);

    painter->setFont(potentialUserFont(kPotentialUserFamily, 12));
    painter->setPen(QColor(255, 255, 255, 178));
    painter->drawText(textRect(96, 52), info.potentialMsg, QTextOption());

    // Drawn after the head and both text lines, so the frame lies over them, while the tag and the
    // pill lie over the frame.
    const QString frame = frameImagePath(info.type);
    QPixmap framePixmap;
    if (!frame.isEmpty() && framePixmap.load(frame)) {
        painter->drawPixmap(origin, framePixmap.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }

    const QString tag = tagIconPath(info.tabType);
    QPixmap tagPixmap;
    if (!tag.isEmpty() && tagPixmap.load(tag)) {
        painter->drawPixmap(origin + QPoint(100 + nickW, 25),
            tagPixmap.scaled(34, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }

    const QRect pill = kChatButton.translated(origin);
    QPainterPath path;
    // A radius of 19 is half the pill's 38 px height, which makes its ends full half circles.
    path.addRoundedRect(pill, 19, 19);
    QLinearGradient gradient(pill.topLeft(), pill.bottomRight());
    gradient.setColorAt(0, QColor(0x87, 0x12, 0xFF));
    gradient.setColorAt(1, QColor(0x33, 0xB4, 0xFF));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->fillPath(path, gradient);

    painter->setFont(potentialUserFont(QStringLiteral("PingFangSC-Regular"), 14));
    painter->setPen(Qt::white);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    painter->drawText(textRect(399, 37), QStringLiteral("去聊聊"), wrap);

    painter->restore();
}

// The index is ignored, so the end-of-list row is as high as a user's row.
QSize RPotentialUserDelegateNew::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(kRowWidth, kRowHeight);
}

// Returning true marks each event as handled, which keeps the view from starting an editor on the
// row.
bool RPotentialUserDelegateNew::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonPress) {
        return true;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !isOnChatButton(option.rect, mouse->pos())) {
        return true;
    }
    const PotentialUserInfoNew info = index.data().value<PotentialUserInfoNew>();
    // The end-of-list row paints no chat button, so a press there asks for nobody.
    if (info.userId.isEmpty() || info.userId == kEndOfPotentialListId) {
        return true;
    }
    emit sigChallengeSet(info.userId, info.nickName);
    return true;
}
