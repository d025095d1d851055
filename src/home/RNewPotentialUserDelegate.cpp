#include "home/RNewPotentialUserDelegate.h"

#include "home/PotentialUserHead.h"
#include "home/PotentialUserTier.h"
#include "live/manager/PotentialUserInfo.h"
#include "widgets/WidgetResources.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTextOption>

namespace {

const QString kFontFamily = QStringLiteral("微软雅黑");
constexpr int kHeadSize = 36;

} // namespace

RNewPotentialUserDelegate::RNewPotentialUserDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
    peltra::initWidgetResources();
}

RNewPotentialUserDelegate::~RNewPotentialUserDelegate() = default;

void RNewPotentialUserDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const PotentialUserInfo info = index.data().value<PotentialUserInfo>();
    if (info.userId.isEmpty()) {
        return;
    }
    painter->save();
    const QRect row = option.rect;
    if (isEndOfPotentialList(info)) {
        paintEndOfPotentialList(painter, row, 10, QPoint(120, 12));
        painter->restore();
        return;
    }

    // The list draws the head only once the live manager has it on disk.
    paintPotentialUserHeadFile(painter, info.headImage, row.topLeft() + QPoint(10, 13), kHeadSize);

    paintPotentialUserName(painter, row, info, 12, QPoint(56, 14), 4);

    // An amount outside every tier gets no tint, no tier line and no icon.
    const PotentialUserTier* tier = potentialUserTier(info.money);
    if (tier) {
        paintPotentialUserTint(painter, row, *tier);

        const QString tierText = potentialUserTierText(info.money, info.rechargeTime, QDateTime::currentDateTime());
        const QFont tierFont = potentialUserFont(kFontFamily, 10);
        painter->setFont(tierFont);
        painter->setPen(QColor(255, 255, 255, 170));
        // The line ends before the tier's tag at the right.
        const int room = row.width() - 55 - 4 - 56;
        painter->drawText(QRect(row.topLeft() + QPoint(56, 34), row.size()),
            QFontMetrics(tierFont).elidedText(tierText, Qt::ElideRight, qMax(0, room)), QTextOption());

        QPixmap icon;
        if (icon.load(tier->homeIcon)) {
            painter->drawPixmap(row.topLeft() + QPoint(row.width() - 55, 34),
                icon.scaled(47, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
    painter->restore();
}

QSize RNewPotentialUserDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (isEndOfPotentialList(index.data().value<PotentialUserInfo>())) {
        return QSize(kRowWidth, QFontMetrics(potentialUserFont(kFontFamily, 14)).height() + 16);
    }
    return QSize(kRowWidth, kRowHeight);
}

bool RNewPotentialUserDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    QGuiApplication::restoreOverrideCursor();
    openPotentialUserCard(event, QRect(option.rect.topLeft(), QSize(kHitWidth, kHitHeight)), index);
    return false;
}
