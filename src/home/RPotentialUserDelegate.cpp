#include "home/RPotentialUserDelegate.h"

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
    const auto textRect
        = [&row](int x, int y) { return QRect(row.left() + x, row.top() + y, row.width(), row.height()); };

    if (info.userId == kEndOfListId) {
        painter->setFont(potentialUserFont(kFontFamily, 14));
        painter->setPen(QColor(255, 255, 255, 126));
        painter->drawText(textRect(177, 10), QStringLiteral("到底啦，扯不动了~"), QTextOption());
        painter->restore();
        return;
    }

    paintPotentialUserHead(painter, info.userId, row.topLeft() + QPoint(20, 14), kHeadSize);

    const QFont nameFont = potentialUserFont(kFontFamily, 14);
    painter->setFont(nameFont);
    painter->setPen(Qt::white);
    painter->drawText(textRect(95, 20), info.nickName, QTextOption());
    const int nickW = QFontMetrics(nameFont).horizontalAdvance(info.nickName);
    painter->drawText(
        textRect(102 + nickW, 20), QStringLiteral("（ID：") + info.userId + QStringLiteral("）"), QTextOption());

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
        const QFont tierFont = potentialUserFont(kFontFamily, 12);
        painter->setFont(tierFont);
        painter->setPen(QColor(255, 255, 255, 170));
        painter->drawText(textRect(95, 45), tierText, QTextOption());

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
    if (index.data().value<PotentialUserInfo>().userId == kEndOfListId) {
        return QSize(kRowWidth, QFontMetrics(potentialUserFont(kFontFamily, 14)).height() + 15);
    }
    return QSize(kRowWidth, kRowHeight);
}

bool RPotentialUserDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    QGuiApplication::restoreOverrideCursor();
    if (event->type() != QEvent::MouseButtonRelease) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (!QRect(option.rect.topLeft(), QSize(kRowWidth, kRowHeight)).contains(mouse->pos())) {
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
