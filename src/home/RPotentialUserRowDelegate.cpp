/*
 * Draws and measures list rows from the index's PotentialUserInfo and the Look given at
 * construction. A row is either a user or the closing row, and paint() and sizeHint() both test
 * for the latter, so its text and its own height go together. Tint, text and icon of the tier line
 * follow from the amount spent, and events go on to the shared card opener with the row's click
 * area.
 */
#include "home/RPotentialUserRowDelegate.h"

#include "home/PotentialUserHead.h"
#include "home/PotentialUserTier.h"
#include "live/manager/PotentialUserInfo.h"
#include "widgets/WidgetResources.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QPainter>
#include <QTextOption>

RPotentialUserRowDelegate::RPotentialUserRowDelegate(const Look& look, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_look(look)
{
    peltra::initWidgetResources();
}

void RPotentialUserRowDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const PotentialUserInfo info = index.data().value<PotentialUserInfo>();
    if (info.userId.isEmpty()) {
        return;
    }
    painter->save();
    const QRect row = option.rect;
    if (isEndOfPotentialList(info)) {
        paintEndOfPotentialList(painter, row, m_look.endTextSize, m_look.endAt);
        painter->restore();
        return;
    }

    if (m_look.headFromFile) {
        // The list draws the head only once the live manager has it on disk.
        paintPotentialUserHeadFile(painter, info.headImage, row.topLeft() + m_look.headAt, m_look.headSize);
    } else {
        paintPotentialUserHead(painter, info.userId, row.topLeft() + m_look.headAt, m_look.headSize);
    }

    paintPotentialUserName(painter, row, info, m_look.nameSize, m_look.nameAt, m_look.nameGap);

    // An amount outside every tier gets no tint, no tier line and no icon.
    const PotentialUserTier* tier = potentialUserTier(info.money);
    if (tier) {
        // Painted over the head and the name but before the tier text, which so stays untinted.
        paintPotentialUserTint(painter, row, *tier);

        const QString tierText = potentialUserTierText(info.money, info.rechargeTime, QDateTime::currentDateTime());
        const QFont tierFont = potentialUserFont(kPotentialUserFamily, m_look.tierTextSize);
        painter->setFont(tierFont);
        painter->setPen(QColor(255, 255, 255, 170));
        const QRect lineRect(row.topLeft() + m_look.tierAt, row.size());
        QPixmap icon;
        // In a 300 px row with tierAt.x() at 60, the text gets 300 - 55 - 4 - 60 = 181 px and ends
        // by 241, and the icon covers 245 to 292. In a very narrow row the room turns negative and
        // qMax() raises it to 0.
        if (m_look.homeIcon) {
            // The line ends before the tier's tag at the right.
            const int room = row.width() - 55 - 4 - m_look.tierAt.x();
            painter->drawText(
                lineRect, QFontMetrics(tierFont).elidedText(tierText, Qt::ElideRight, qMax(0, room)), QTextOption());
            if (icon.load(tier->homeIcon)) {
                painter->drawPixmap(row.topLeft() + QPoint(row.width() - 55, m_look.tierAt.y()),
                    icon.scaled(47, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            }
        } else {
            painter->drawText(lineRect, tierText, QTextOption());
            if (icon.load(tier->roomIcon)) {
                const int tierW = QFontMetrics(tierFont).horizontalAdvance(tierText);
                painter->drawPixmap(row.topLeft() + m_look.tierAt + QPoint(7 + tierW, 0),
                    icon.scaled(47, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            }
        }
    }
    painter->restore();
}

QSize RPotentialUserRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // The closing row is as high as its one line needs: a 20 px line with a padding of 15 gives
    // 35.
    if (isEndOfPotentialList(index.data().value<PotentialUserInfo>())) {
        return QSize(m_look.row.width(),
            QFontMetrics(potentialUserFont(kPotentialUserFamily, 14)).height() + m_look.endRowPadding);
    }
    return m_look.row;
}

bool RPotentialUserRowDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Drops one override cursor if one is set; with none the call does nothing.
    QGuiApplication::restoreOverrideCursor();
    openPotentialUserCard(event, QRect(option.rect.topLeft(), m_look.hit), index);
    // False leaves the event to the view's own handling as well.
    return false;
}
