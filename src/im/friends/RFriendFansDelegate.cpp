/*
 * Paints a fan's row from the record that the index itself delivers, with no lookup by id, and
 * opens the user card when the mouse is released on it. The name line is laid out from left to
 * right: the name, the sex and age badge, the VIP mark and the level badge, each placed by the
 * widths of those before it. The slogan has a line of its own below.
 */
#include "im/friends/RFriendFansDelegate.h"

#include "live/manager/RLiveMgr.h"
#include "records/FriendFansInfo.h"
#include "rglobal/RImageFrameInfoListMgr.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "rutility/rrUtility.h"
#include "widgets/FunLevelBadge.h"
#include "widgets/PixelFont.h"
#include "widgets/SexAndAgeBadge.h"

#include <QApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Data of another type gives an empty record, which paint and editorEvent recognise by its empty
// user id and leave alone.
FriendFansInfo fansRowOf(const QModelIndex& index)
{
    const QVariant data = index.data(Qt::DisplayRole);
    if (data.canConvert<FriendFansInfo>()) {
        return data.value<FriendFansInfo>();
    }
    return FriendFansInfo();
}

using peltra::pixelFont;

} // namespace

RFriendFansDelegate::RFriendFansDelegate()
    : QStyledItemDelegate(nullptr)
{ }

RFriendFansDelegate::~RFriendFansDelegate() = default;

QString RFriendFansDelegate::emptySloganText()
{
    return QStringLiteral("这个人很懒，什么都没留下");
}

QSize RFriendFansDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(365, 56);
}

void RFriendFansDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const FriendFansInfo fan = fansRowOf(index);
    if (fan.userId.isEmpty()) {
        return;
    }
    const int x = option.rect.x();
    const int y = option.rect.y();
    const int w = option.rect.width();
    const int h = option.rect.height();
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
    painter->save();

    // A picture that checkImageSize turns down or that does not load is left out, and the rest of
    // the row keeps its place.
    if (!fan.headImage.isEmpty() && rrUtility::checkImageSize(fan.headImage, QSize(256, 256))) {
        QPixmap head(fan.headImage);
        if (!head.isNull()) {
            head = generatePixmap(head, QRect(0, 0, 36, 36), 36, false, 0, Qt::white);
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter->drawPixmap(x + 22, y + 10, head);
        }
    }

    if (!fan.headFrameId.isEmpty()) {
        // Text that is not a number becomes 0 and is looked up as that id.
        const int frameId = fan.headFrameId.toInt();
        RImageFrameInfoListMgr* frames = RImageFrameInfoListMgr::getInstance();
        // The kind sets the frame's box around the 36-pixel head at (x + 22, y + 10): 38 pixels
        // square for kind 1, 45 for kind 2. Any other kind gives an empty box, and no frame is
        // drawn. Coming after the head, the frame lies on top of it.
        const int kind = frames->getInfoById(frameId).frameKind;
        const QRect box = kind == 1 ? QRect(x + 21, y + 10, 38, 38)
            : kind == 2             ? QRect(x + 17, y + 5, 45, 45)
                                    : QRect();
        const QPixmap frame(frames->getFramePathById(frameId));
        if (!box.isEmpty() && !frame.isNull()) {
            painter->drawPixmap(box.topLeft(), frame.scaled(box.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
        }
    }

    // Stays 0 without a name, so the badges then move left to where the name would start.
    int nameWidth = 0;
    if (!fan.nickName.isEmpty()) {
        painter->setFont(pixelFont(QStringLiteral("微软雅黑"), 12));
        // Drawn whole: eliding a name to its own width would cut it where the
        // rounded width falls short of the exact one.
        painter->setPen(QColor(255, 255, 255, 255));
        painter->drawText(QRect(x + 70, y + 12, w, h), fan.nickName, QTextOption());
        // Measured while the name's font is still set, since the slogan changes the painter's
        // font.
        nameWidth = QFontMetrics(painter->font()).horizontalAdvance(fan.nickName);
    }

    // Line breaks and runs of white space become single spaces, which keeps the slogan on one
    // line. One made of white space alone ends up empty and gets the stock text.
    QString slogan = fan.slogan.simplified();
    if (slogan.isEmpty()) {
        slogan = emptySloganText();
    }
    painter->setFont(pixelFont(QStringLiteral("微软雅黑"), 10));
    // Starting at x + 70, a slogan cut to 279 pixels ends by x + 349, inside the 365 of the size
    // hint.
    slogan = QFontMetrics(painter->font()).elidedText(slogan, Qt::ElideRight, 279, Qt::TextShowMnemonic);
    painter->setPen(QColor(156, 158, 208, 153));
    painter->drawText(QRect(x + 70, y + 34, w, h), slogan, QTextOption());

    // For a name 60 wide and a returned badge value of 30, the badge starts at x + 134 and the VIP
    // mark at x + 175. The level badge comes at x + 208 after a VIP mark, or at x + 175 without
    // one.
    int badgeX = x + 74 + nameWidth;
    int badgeY = y + 15;
    const int badge = drawSexAndAgeBadge(painter, &badgeX, &badgeY, fan.age, fan.sex);

    int shift = 0;
    // Multiplying by 1000 brings the server time to the unit of fan.vip. The mark shows while
    // fan.vip is still ahead of that time, so a value of 0 shows none.
    if (fan.vip > RLiveMgr::getInstance()->getServerTime() * 1000) {
        const QPixmap vip(QStringLiteral(":/mainpanel/mainpanel/live_ic_vip_gold.png"));
        painter->drawPixmap(x + 85 + nameWidth + badge, y + 12, vip.scaled(28, 14, Qt::IgnoreAspectRatio));
        // The mark's width of 28 and a gap of 5.
        shift = 33;
    }
    if (fan.funLevel > 0) {
        int levelX = x + 85 + shift + badge + nameWidth;
        int levelY = y + 15;
        drawFunLevelBadge(painter, levelX, levelY, fan.funLevel, true);
    }
    painter->restore();
}

bool RFriendFansDelegate::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    Q_UNUSED(model)
    const FriendFansInfo fan = fansRowOf(index);
    if (fan.userId.isEmpty()) {
        return false;
    }
    QGuiApplication::restoreOverrideCursor();
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (QRect(option.rect.topLeft(), QSize(470, 88)).contains(mouse->pos())) {
            qInfo().noquote() << QStringLiteral("查看资料") << fan.userId;
            rUserInfoPanelManager::getInstance()->showUserInfoPanel(fan.userId, false, 0);
        }
    }
    // False leaves the event to the view, which goes on with its default handling after the card
    // was opened.
    return false;
}
