#include "home/RNewPotentialUserDelegate.h"

#include "home/PotentialUserHead.h"
#include "home/PotentialUserTier.h"
#include "live/manager/PotentialUserInfo.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "widgets/WidgetResources.h"

#include <QDebug>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>

namespace {

const QString kEndOfListId = QStringLiteral("none");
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
    const auto textRect
        = [&row](int x, int y) { return QRect(row.left() + x, row.top() + y, row.width(), row.height()); };

    if (info.userId == kEndOfListId) {
        painter->setFont(potentialUserFont(kFontFamily, 10));
        painter->setPen(QColor(255, 255, 255, 126));
        painter->drawText(textRect(120, 12), QStringLiteral("到底啦，扯不动了~"), QTextOption());
        painter->restore();
        return;
    }

    // The list draws the head only once the live manager has it on disk.
    paintPotentialUserHeadFile(painter, info.headImage, row.topLeft() + QPoint(10, 13), kHeadSize);

    const QFont nameFont = potentialUserFont(kFontFamily, 12);
    painter->setFont(nameFont);
    painter->setPen(Qt::white);
    painter->drawText(textRect(56, 14), info.nickName, QTextOption());
    const int nickW = QFontMetrics(nameFont).horizontalAdvance(info.nickName);
    painter->drawText(
        textRect(60 + nickW, 14), QStringLiteral("（ID：") + info.userId + QStringLiteral("）"), QTextOption());

    // An amount outside every tier gets no tint, no tier line and no icon.
    const PotentialUserTier* tier = potentialUserTier(info.money);
    if (tier) {
        QLinearGradient tint(row.topLeft(), QPointF(row.left() + row.width(), row.top()));
        tint.setColorAt(0, tier->gradientFrom);
        tint.setColorAt(1, tier->gradientTo);
        painter->setPen(Qt::transparent);
        painter->setBrush(tint);
        painter->drawRect(row);

        const QString tierText = potentialUserTierText(info.money, info.rechargeTime, QDateTime::currentDateTime());
        const QFont tierFont = potentialUserFont(kFontFamily, 10);
        painter->setFont(tierFont);
        painter->setPen(QColor(255, 255, 255, 170));
        // The line ends before the tier's tag at the right.
        const int room = row.width() - 55 - 4 - 56;
        painter->drawText(textRect(56, 34), QFontMetrics(tierFont).elidedText(tierText, Qt::ElideRight, qMax(0, room)),
            QTextOption());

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
    if (index.data().value<PotentialUserInfo>().userId == kEndOfListId) {
        return QSize(kRowWidth, QFontMetrics(potentialUserFont(kFontFamily, 14)).height() + 16);
    }
    return QSize(kRowWidth, kRowHeight);
}

bool RNewPotentialUserDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    QGuiApplication::restoreOverrideCursor();
    if (event->type() != QEvent::MouseButtonRelease) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (!QRect(option.rect.topLeft(), QSize(kHitWidth, kHitHeight)).contains(mouse->pos())) {
        return false;
    }
    const QString userId = index.data().value<PotentialUserInfo>().userId;
    // The end-of-list row stands for nobody: no card to open.
    if (userId.isEmpty() || userId == kEndOfListId) {
        return false;
    }
    qInfo().noquote() << QStringLiteral("查看资料") + userId;
    rUserInfoPanelManager::getInstance()->showUserInfoPanel(userId, false, 0);
    return false;
}
