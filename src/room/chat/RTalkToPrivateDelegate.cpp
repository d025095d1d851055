/*
 * Draws list entries whose model data is just a user id. paint takes the id from the display role
 * and looks the user up on every repaint, so the delegate holds no user data that could grow
 * stale. displayName picks the text and is static, so a name can be had without painting.
 */
#include "room/chat/RTalkToPrivateDelegate.h"

#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FunLevelBadge.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kRowNameWidth = 85;
} // namespace

RTalkToPrivateDelegate::RTalkToPrivateDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

RTalkToPrivateDelegate::~RTalkToPrivateDelegate() = default;

QString RTalkToPrivateDelegate::displayName(const QString& userId)
{
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user)
        return QString();
    // Tested before the remark, so neither the remark nor the nickname of a cloaked user is
    // returned.
    if (user->m_cloak)
        return QString::fromUtf8(rUserInfo::kCloakedName);
    const QString remark = user->getRemarkName();
    return remark.isEmpty() ? user->getNickName() : remark;
}

void RTalkToPrivateDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString userId = index.data(Qt::DisplayRole).toString();
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user)
        return;
    // The view hands the same painter to one entry after another, so the font and pen set below
    // must not stay on it.
    painter->save();
    int x = option.rect.x() + 7;
    int y = option.rect.y() + 10;
    drawFunLevelBadge(painter, x, y, user->m_nFunLevel, true);
    QFont font(QStringLiteral("微软雅黑"), 9, QFont::Normal, false);
    painter->setFont(font);
    painter->setPen(Qt::black);
    // Measured after setFont, because the painter's metrics follow its current font; the limit
    // equals the width of the rectangle drawn into.
    const QString text
        = painter->fontMetrics().elidedText(displayName(userId), Qt::ElideRight, kRowNameWidth, Qt::TextShowMnemonic);
    painter->drawText(QRect(x, option.rect.y() + 7, kRowNameWidth, 30), Qt::TextWordWrap, text);
    painter->restore();
}

QSize RTalkToPrivateDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(100, 30);
}

bool RTalkToPrivateDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&)
{
    return false;
}
