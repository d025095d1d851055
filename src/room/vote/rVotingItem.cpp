#include "room/vote/rVotingItem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

rVotingItem::rVotingItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rVotingItem"));
    setFixedSize(300, 44);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 0, 14, 0);
    label_content = new QLabel(this);
    label_content->setObjectName(QStringLiteral("label_content"));
    label_content->setStyleSheet(QStringLiteral("font-size:14px;color:#232129;"));
    label_ticket = new QLabel(this);
    label_ticket->setObjectName(QStringLiteral("label_ticket"));
    label_ticket->setStyleSheet(QStringLiteral("font-size:14px;color:#444444;"));
    layout->addWidget(label_content, 1);
    layout->addWidget(label_ticket);
}

void rVotingItem::setOption(const stVotingInfo& info, const stVoteOption& option)
{
    m_optionId = option.optionId;
    m_leading = option.optionTicket > 0 && option.optionTicket == info.maxTicket;
    m_shareMille
        = info.totalTicket > 0 ? int(qBound<qint64>(0, option.optionTicket * 1000 / info.totalTicket, 1000)) : 0;
    QString tickets = QStringLiteral("%1票").arg(option.optionTicket);
    if (option.userJoinTicket > 0) {
        tickets += QStringLiteral("（我投%1）").arg(option.userJoinTicket);
    }
    label_ticket->setText(tickets);
    const int room = width() - 28 - label_ticket->fontMetrics().horizontalAdvance(tickets) - 8;
    label_content->setText(label_content->fontMetrics().elidedText(option.content, Qt::ElideRight, qMax(room, 0)));
    label_content->setToolTip(option.content);
    update();
}

void rVotingItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 2.5, -0.5, -2.5);
    p.setPen(QPen(QColor(0xE4, 0xE0, 0xF5), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(frame, 10, 10);
    if (m_shareMille > 0) {
        QRectF filled = frame;
        filled.setWidth(frame.width() * m_shareMille / 1000.0);
        p.setPen(Qt::NoPen);
        p.setBrush(m_leading ? QColor(0xFF, 0xD9, 0x7A) : QColor(0xDD, 0xD8, 0xFF));
        p.drawRoundedRect(filled, 10, 10);
    }
}
