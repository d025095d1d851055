#include "room/settings/RBlackListDelegate.h"

#include "live/manager/BlackListInfo.h"
#include "rutility/rrUtility.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTextOption>
#include <QTime>

namespace {

QFont rowFont(int pixelSize)
{
    QFont font(QStringLiteral("PingFangSC-Regular"));
    font.setPixelSize(pixelSize);
    return font;
}

QRect buttonRect(const QRect& row, const QSize& size)
{
    return QRect(QPoint(row.left() + 194, row.top() + 19), size);
}

} // namespace

RBlackListDelegate::RBlackListDelegate()
{
    m_template.setStyleSheet(QStringLiteral("QPushButton{background:rgba(93,62,255,1);color:#FFFFFF;font-size:11px;"
                                            "border-radius:14px;}"));
}

QString RBlackListDelegate::kickText(const QString& operateName, int kickMinutes)
{
    if (kickMinutes >= 60)
        return QStringLiteral("%1设置了踢出%2小时").arg(operateName).arg(kickMinutes / 60);
    if (kickMinutes == -1)
        return QStringLiteral("%1设置了永久踢出").arg(operateName);
    return QStringLiteral("%1设置了踢出%2分钟").arg(operateName).arg(kickMinutes);
}

QSize RBlackListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(260, 72);
}

void RBlackListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const BlackListInfo info = index.data(Qt::DisplayRole).value<BlackListInfo>();
    if (info.userId.isEmpty())
        return;
    const int kick = info.kickTime.toInt();
    qint32 remaining = 0;
    if (kick != -1) {
        remaining = static_cast<qint32>(
            info.leftTime.toLongLong() - (QDateTime::currentMSecsSinceEpoch() - info.receiveTime));
        if (remaining < 0)
            return;
    }
    const QRect r = option.rect;
    const int l = r.left();
    const int t = r.top();
    painter->save();
    painter->setFont(rowFont(10));
    painter->setPen(Qt::white);
    painter->drawText(QRect(l + 8, t + 30, r.width(), r.height()), QString::number(index.row() + 1), QTextOption());

    const QPixmap head(info.headPath);
    if (!head.isNull()) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(l + 24, t + 14, generatePixmap(head, QRect(0, 0, 36, 36), 36, false, 0, Qt::white));
    }

    const QFont nameFont = rowFont(12);
    painter->setFont(nameFont);
    painter->setPen(Qt::white);
    painter->drawText(QRect(l + 68, t + 10, r.width(), r.height()),
        QFontMetrics(nameFont).elidedText(info.userName, Qt::ElideRight, 113, Qt::TextShowMnemonic), QTextOption());

    const QFont smallFont = rowFont(10);
    painter->setFont(smallFont);
    const QString text = kickText(info.operateName, kick);
    painter->setPen(QColor(255, 56, 199, 127));
    painter->drawText(QRect(l + 68, t + 27, 123, r.height()), Qt::TextWordWrap,
        QFontMetrics(smallFont).elidedText(text, Qt::ElideRight, 200));
    if (kick != -1) {
        const QString left = QFontMetrics(smallFont).elidedText(
            QTime(0, 0).addMSecs(remaining).toString(QStringLiteral("hh:mm:ss")), Qt::ElideRight, 200);
        painter->setPen(QColor(62, 154, 255, 255));
        painter->drawText(QRect(l + 68, t + (text.size() <= 13 ? 40 : 60), 200, r.height()), left, QTextOption());
    }

    QStyleOptionButton button;
    button.rect = buttonRect(r, m_buttonSize);
    button.state = QStyle::State_Enabled;
    if (button.rect.contains(m_mousePos))
        button.state |= QStyle::State_MouseOver;
    button.text = QStringLiteral("解除");
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::white);
    painter->setBrush(Qt::transparent);
    QFont buttonFont(QStringLiteral("微软雅黑"), 10, 50);
    painter->setFont(buttonFont);
    m_template.style()->drawControl(QStyle::CE_PushButton, &button, painter, &m_template);
    painter->restore();
}

bool RBlackListDelegate::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress
        || event->type() == QEvent::MouseButtonRelease)
        m_mousePos = static_cast<QMouseEvent*>(event)->pos();
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
