/*
 * Paints the selected entry itself and lifts the popup above the box. showPopup and hidePopup keep
 * m_popupShown, and paintEvent reads it to pick black or white for the name.
 */
#include "room/chat/RComboBox.h"

#include "room/chat/RTalkToPrivateDelegate.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FunLevelBadge.h"

#include <QFrame>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

RComboBox::RComboBox(QWidget* parent)
    : QComboBox(parent)
{ }

RComboBox::~RComboBox() = default;

void RComboBox::showPopup()
{
    emit sigShowPopup();
    QComboBox::showPopup();
    // The base call must come first, because it creates and places the popup frame. From directly
    // below the box the frame moves up by both heights and 14 more: with the box at y 468 and 32
    // high and a popup 200 high, 500 - 32 - 200 - 14 = 254, so the popup ends 14 above the box.
    if (QFrame* container = findChild<QFrame*>())
        container->move(container->x(), container->y() - height() - container->height() - 14);
    if (!currentText().isEmpty())
        m_popupShown = true;
}

void RComboBox::hidePopup()
{
    emit sigHidePopup();
    m_popupShown = false;
    QComboBox::hidePopup();
}

void RComboBox::paintEvent(QPaintEvent*)
{
    {
        QStylePainter framePainter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // The style gets no text or icon, since the name is drawn by hand below.
        option.currentText.clear();
        option.currentIcon = QIcon();
        framePainter.drawComplexControl(QStyle::CC_ComboBox, option);
    }
    if (currentIndex() < 0)
        return;
    const QString userId = itemData(currentIndex(), Qt::DisplayRole).toString();
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user)
        return;
    QPainter painter(this);
    painter.save();
    int x = 7;
    int y = 7;
    drawFunLevelBadge(&painter, x, y, user->m_nFunLevel, true);
    painter.setFont(QFont(QStringLiteral("微软雅黑"), 9, QFont::Normal, false));
    painter.setPen(m_popupShown ? Qt::black : Qt::white);
    const int width = this->width() - 60;
    const QString text = painter.fontMetrics().elidedText(
        RTalkToPrivateDelegate::displayName(userId), Qt::ElideRight, width, Qt::TextShowMnemonic);
    painter.drawText(QRect(x, y - 3, width, 30), Qt::TextWordWrap, text);
    painter.restore();
}
