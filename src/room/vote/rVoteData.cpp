/*
 * Shows one option's result as a bar with two labels over it. setOption() turns the ticket numbers
 * into a share, a medal flag and the label texts, then asks for a repaint. paintEvent() draws from
 * those stored values alone, and the child labels appear on top of what it paints.
 */
#include "room/vote/rVoteData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {

// Places beyond the third, and any other value, share the pale default colour.
QColor barColour(int rank)
{
    switch (rank) {
    case 1:
        return QColor(0xFF, 0xC8, 0x4A);
    case 2:
        return QColor(0xB9, 0xC6, 0xE0);
    case 3:
        return QColor(0xF0, 0xB0, 0x80);
    default:
        return QColor(0xDD, 0xD8, 0xFF);
    }
}

} // namespace

rVoteData::rVoteData(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("voteDataItem"));
    setFixedSize(281, 40);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    m_content = new QLabel(this);
    m_content->setObjectName(QStringLiteral("label_content"));
    m_content->setStyleSheet(QStringLiteral("font-size:14px;color:#232129;"));
    m_content->setTextFormat(Qt::PlainText);
    m_ticket = new QLabel(this);
    m_ticket->setObjectName(QStringLiteral("label_ticket"));
    m_ticket->setStyleSheet(QStringLiteral("font-size:14px;color:#444444;"));
    layout->addWidget(m_content, 1);
    layout->addWidget(m_ticket);
}

void rVoteData::setOption(const VoteOptionInfo& option, qint64 totalTicket)
{
    m_rank = option.rank;
    // Whole-number division rounds down: 1 ticket of 3 gives 333, and 1 of 2000 gives 0, which
    // paints no bar. The check for a positive total avoids dividing by zero, and the bounds keep
    // the bar inside its frame.
    m_shareMille = totalTicket > 0 ? int(qBound<qint64>(0, option.optionTicket * 1000 / totalTicket, 1000)) : 0;
    m_ticket->setText(QStringLiteral("%1票").arg(option.optionTicket));
    m_medal = option.rank == 1 && option.optionTicket > 0;
    // The first place keeps room for its medal whether it shows or not.
    const int medalRoom = option.rank == 1 ? 28 : 0;
    static_cast<QHBoxLayout*>(layout())->setContentsMargins(12, 0, 12 + medalRoom, 0);
    // The text's room is what the two margins of 12, the medal, the ticket number and a gap of 8
    // leave. For the first place that is 281 - 24 - 28 - 8 = 221 px less the number's width, so
    // the ticket text must be set before this line.
    const int room = width() - 24 - medalRoom - m_ticket->fontMetrics().horizontalAdvance(m_ticket->text()) - 8;
    m_content->setText(m_content->fontMetrics().elidedText(option.content, Qt::ElideRight, qMax(room, 0)));
    m_content->setToolTip(option.content);
    update();
}

void rVoteData::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so that the 1 px outline lies wholly inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(0xE4, 0xE0, 0xF5), 1));
    p.setBrush(QColor(0xF7, 0xF6, 0xFC));
    p.drawRoundedRect(frame, 8, 8);
    if (m_shareMille > 0) {
        QRectF filled = frame;
        filled.setWidth(frame.width() * m_shareMille / 1000.0);
        p.setPen(Qt::NoPen);
        p.setBrush(barColour(m_rank));
        p.drawRoundedRect(filled, 8, 8);
    }
    if (m_medal) {
        // A gold medal with a star at the right end of the bar.
        const QRectF medal(width() - 12 - 24, (height() - 24) / 2.0, 24, 24);
        p.setPen(QPen(QColor(0xE0, 0x9A, 0x1E), 1.5));
        p.setBrush(QColor(0xFF, 0xD2, 0x4A));
        p.drawEllipse(medal);
        QPolygonF star;
        const QPointF c = medal.center();
        // Ten points, 36 degrees apart, alternate between the outer radius 8 and the inner 3.5.
        // The first angle is -90 degrees, which points up because y grows downwards.
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 == 0 ? 8.0 : 3.5;
            const double a = -M_PI / 2 + i * M_PI / 5;
            star << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(star);
    }
}
