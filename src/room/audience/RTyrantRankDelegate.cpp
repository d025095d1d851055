/*
 * Draws one ranking row by hand at fixed offsets and opens the user's panel when the mouse is
 * released on it. The TyrantRankInfo is read from the index on each call, so the delegate keeps no
 * state between rows. sizeHint and editorEvent both use a row of 340 by 70, and these two sizes
 * must change together.
 */
#include "room/audience/RTyrantRankDelegate.h"

#include "records/TyrantRankInfo.h"
#include "room/audience/rRowPixmapCache.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "widgets/FunLevelBadge.h"
#include "widgets/PixelFont.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

using peltra::pixelFont;

RTyrantRankDelegate::RTyrantRankDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

RTyrantRankDelegate::~RTyrantRankDelegate() = default;

QString RTyrantRankDelegate::contributionText(double score)
{
    QString digits = QString::number(score, 'f', 0);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative) {
        digits.remove(0, 1);
    }
    // Works from the right, so an inserted comma does not shift the places still to come: 1234567
    // gets one at 4, then one at 1. A sign left in place would count as a digit, and -123456 would
    // become -,123,456.
    for (int i = digits.size() - 3; i > 0; i -= 3) {
        digits.insert(i, QLatin1Char(','));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

QSize RTyrantRankDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(340, 70);
}

void RTyrantRankDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TyrantRankInfo info = index.data(Qt::DisplayRole).value<TyrantRankInfo>();
    if (info.userName.isEmpty()) {
        return;
    }
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The view's own style draws the hover and selection background from its style sheet, so this
    // comes before the row's contents.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    painter->save();
    const QRect& r = option.rect;
    const int left = r.left();
    const int top = r.top();
    const QTextOption plain;

    painter->setFont(pixelFont(QStringLiteral("微软雅黑"), 16));
    painter->setPen(QColor(169, 169, 169));
    painter->drawText(QRectF(left + 15, top + 24, r.width(), r.height()), QString::number(info.rank), plain);

    // The picture is downloaded when the row arrives; it shows once it is on disk.
    const QPixmap head
        = rRowPixmapCache::getInstance()->pixmap(info.headPath, QSize(43, 43), rRowPixmapCache::Round, widget);
    if (!head.isNull()) {
        painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter->drawPixmap(left + 45, top + 14, head);
    }

    const QFont font = pixelFont(QStringLiteral("微软雅黑"), 11);
    const QFontMetrics metrics(font);
    painter->setFont(font);
    painter->setPen(Qt::white);
    const QString name = metrics.elidedText(info.userName, Qt::ElideRight, 100, Qt::TextShowMnemonic);
    painter->drawText(QRectF(left + 100, top + 30, r.width(), r.height()), name, plain);
    const int nameWidth = metrics.horizontalAdvance(name);

    const QString contribution = metrics.elidedText(
        QStringLiteral("贡献%1").arg(contributionText(info.rankScore)), Qt::ElideRight, 114, Qt::TextShowMnemonic);
    painter->setPen(QColor(0xA3, 0xC2, 0xEB));
    painter->drawText(QRectF(left + 270, top + 30, r.width(), r.height()), contribution, plain);

    if (!info.isAnonymous) {
        // Ten pixels after the end of the name, which starts at 100: a name 60 px wide puts the
        // badge at 170.
        int x = left + 110 + nameWidth;
        int y = top + 32;
        drawFunLevelBadge(painter, x, y, info.funLevel, true);
    }
    painter->restore();
}

bool RTyrantRankDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    QGuiApplication::restoreOverrideCursor();
    const TyrantRankInfo info = index.data(Qt::DisplayRole).value<TyrantRankInfo>();
    // The type is tested before the cast below, as only a mouse event may be cast to QMouseEvent.
    if (info.userId.isEmpty() || event->type() != QEvent::MouseButtonRelease || info.isAnonymous) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (QRect(option.rect.topLeft(), QSize(340, 70)).contains(mouse->pos())) {
        rUserInfoPanelManager::getInstance()->showUserInfoPanel(info.userId, false, 0);
    }
    // Also false after the panel was opened, so the view goes on with its usual handling of the
    // release.
    return false;
}
