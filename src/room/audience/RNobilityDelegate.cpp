/*
 * Paints a row of the noble list from the NobleUserInfo that the model returns for
 * Qt::DisplayRole, and turns a mouse release on it into a request for the user panel. Nothing is
 * kept between calls: paint and editorEvent each read the record afresh from the index. Pictures
 * come through the shared rRowPixmapCache, already sized and shaped for the row. The size hint and
 * the click area use the same two constants, so they have to change together.
 */
#include "room/audience/RNobilityDelegate.h"

#include "rglobal/RImageFrameInfoListMgr.h"
#include "room/audience/NobleUserInfo.h"
#include "room/audience/rRowPixmapCache.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/FunLevelBadge.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

constexpr int kNobleRowWidth = 290;
constexpr int kNobleRowHeight = 56;

} // namespace

RNobilityDelegate::RNobilityDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

RNobilityDelegate::~RNobilityDelegate() = default;

QSize RNobilityDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(kNobleRowWidth, kNobleRowHeight);
}

void RNobilityDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const NobleUserInfo info = index.data(Qt::DisplayRole).value<NobleUserInfo>();
    const QWidget* widget = option.widget;
    // A view normally passes its widget; without one the application's style draws the hover and
    // selection background.
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    // Every way out of paint needs a matching restore(), including the early return for cloaked
    // viewers, or pen and font would leak into the next row.
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRect& r = option.rect;
    const int x = r.left();
    const int y = r.top();
    rRowPixmapCache* pictures = rRowPixmapCache::getInstance();

    if (info.nobleId > 0) {
        const QPixmap icon = pictures->pixmap(QStringLiteral(":/Noble/noble/noble_32x_icon%1.png").arg(info.nobleId),
            QSize(32, 24), rRowPixmapCache::Plain, widget);
        painter->drawPixmap(x + 12, y + 12, icon);
    }
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    painter->setFont(font);

    // Returns before the head, frame, name and level are looked up, so none of them is drawn for a
    // cloaked viewer.
    if (info.isWarriorCloak) {
        const QPixmap logo = pictures->pixmap(
            QStringLiteral(":/Activity/Activity/annual_logo.png"), QSize(36, 36), rRowPixmapCache::Round, widget);
        painter->drawPixmap(x + 50, y + 10, logo);
        painter->setPen(QColor(35, 33, 41));
        painter->drawText(
            QRectF(x + 95, y + 20, r.width(), r.height()), QStringLiteral("身披勇士斗篷的用户"), QTextOption());
        painter->restore();
        return;
    }

    const QString head = rUserImageInfoManager::getInstance()->getImagePath(info.userId, LoadHeadImage);
    const QPixmap headPicture = pictures->pixmap(head, QSize(36, 36), rRowPixmapCache::Round, widget);
    if (!headPicture.isNull()) {
        painter->drawPixmap(x + 50, y + 10, headPicture);
    }
    if (!info.headFrameId.isEmpty()) {
        const QString frame = RImageFrameInfoListMgr::getInstance()->getFramePathById(info.headFrameId.toInt());
        const QPixmap framePicture = pictures->pixmap(frame, QSize(40, 40), rRowPixmapCache::Plain, widget);
        if (!framePicture.isNull()) {
            // Painted after the head so that it lies on top: 40 px wide from x + 48, it stands out
            // 2 px on either side of the 36 px head at x + 50.
            painter->drawPixmap(x + 48, y + 7, framePicture);
        }
    }
    const QFontMetrics metrics(font);
    const QString name = metrics.elidedText(info.nickName, Qt::ElideRight, 142, Qt::TextShowMnemonic);
    painter->setPen(QColor(255, 255, 255));
    painter->drawText(QRectF(x + 95, y + 20, r.width(), r.height()), name, QTextOption());
    // Measured on the shortened name, so the badge follows the visible text with a 6 px gap. As
    // names are limited to 142 px, it starts at x + 243 at the latest.
    int badgeX = x + 101 + metrics.horizontalAdvance(name);
    int badgeY = y + 24;
    drawFunLevelBadge(painter, badgeX, badgeY, info.funLevel, true);
    painter->restore();
}

bool RNobilityDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const NobleUserInfo info = index.data(Qt::DisplayRole).value<NobleUserInfo>();
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only the fixed row size counts: in a wider view, a release to the right of 290 px does
        // nothing.
        if (QRect(option.rect.topLeft(), QSize(kNobleRowWidth, kNobleRowHeight)).contains(mouse->pos())) {
            rUserInfoPanelManager::getInstance()->showUserInfoPanel(info.userId, true, 0);
        }
    }
    // Reports every event as handled, so the view does no further work of its own with it.
    return true;
}
