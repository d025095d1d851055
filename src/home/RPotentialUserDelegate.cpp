#include "home/RPotentialUserDelegate.h"

#include "home/PotentialUserHead.h"
#include "home/PotentialUserTier.h"
#include "live/manager/PotentialUserInfo.h"
#include "widgets/WidgetResources.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTextOption>

namespace {

const QString kFontFamily = QStringLiteral("微软雅黑");
constexpr int kHeadSize = 60;

} // namespace

RPotentialUserDelegate::RPotentialUserDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
    peltra::initWidgetResources();
}

RPotentialUserDelegate::~RPotentialUserDelegate() = default;

void RPotentialUserDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const PotentialUserInfo info = index.data().value<PotentialUserInfo>();
    if (info.userId.isEmpty()) {
        return;
    }
    painter->save();
    const QRect row = option.rect;
    if (isEndOfPotentialList(info)) {
        paintEndOfPotentialList(painter, row, 14, QPoint(177, 10));
        painter->restore();
        return;
    }

    paintPotentialUserHead(painter, info.userId, row.topLeft() + QPoint(20, 14), kHeadSize);

    paintPotentialUserName(painter, row, info, 14, QPoint(95, 20), 7);

    // An amount outside every tier gets no tint, no tier line and no icon.
    const PotentialUserTier* tier = potentialUserTier(info.money);
    if (tier) {
        paintPotentialUserTint(painter, row, *tier);

        const QString tierText = potentialUserTierText(info.money, info.rechargeTime, QDateTime::currentDateTime());
        const QFont tierFont = potentialUserFont(kFontFamily, 12);
        painter->setFont(tierFont);
        painter->setPen(QColor(255, 255, 255, 170));
        painter->drawText(QRect(row.topLeft() + QPoint(95, 45), row.size()), tierText, QTextOption());

        QPixmap icon;
        if (icon.load(tier->roomIcon)) {
            const int tierW = QFontMetrics(tierFont).horizontalAdvance(tierText);
            painter->drawPixmap(row.topLeft() + QPoint(102 + tierW, 45),
                icon.scaled(47, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
    painter->restore();
}

QSize RPotentialUserDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (isEndOfPotentialList(index.data().value<PotentialUserInfo>())) {
        return QSize(kRowWidth, QFontMetrics(potentialUserFont(kFontFamily, 14)).height() + 15);
    }
    return QSize(kRowWidth, kRowHeight);
}

bool RPotentialUserDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    QGuiApplication::restoreOverrideCursor();
    openPotentialUserCard(event, QRect(option.rect.topLeft(), QSize(kRowWidth, kRowHeight)), index);
    return false;
}
