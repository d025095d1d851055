/*
 * Scrolls a text wider than the label by shifting m_textRect on a 100 ms timer and painting the
 * text into it. setText and showEvent reset the rectangle and let updateScroll decide whether the
 * timer runs; after a full pass tick rests for 700 ms and asks updateScroll again.
 */
#include "widgets/RRollLabel.h"

#include <QPainter>
#include <QPointer>

RRollLabel::RRollLabel(QWidget* parent)
    : QLabel(parent)
{
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("RRollLabel"));
    }
    resize(400, 300);
    setWindowTitle(QStringLiteral("RRollLabel"));
    QPointer<RRollLabel> self(this);
    connect(
        &m_scrollTimer, &QTimer::timeout, this,
        [self] {
            if (self) {
                self->tick();
            }
        },
        Qt::DirectConnection);
}

RRollLabel::~RRollLabel()
{
    m_scrollTimer.stop();
}

void RRollLabel::setText(const QString& text)
{
    QLabel::setText(text);
    m_textRect = rect();
    updateScroll();
}

void RRollLabel::updateScroll()
{
    m_textWidth = fontMetrics().horizontalAdvance(text());
    if (isVisible() && width() < m_textWidth) {
        if (!m_scrollTimer.isActive()) {
            m_scrollTimer.start(100);
        }
    } else if (m_scrollTimer.isActive()) {
        m_scrollTimer.stop();
    }
}

void RRollLabel::tick()
{
    // The offset is the distance scrolled so far. A 150 px text in a 100 px label moves on up to
    // an offset of 80, and the tick that finds 82 starts over.
    const int offset = rect().x() - m_textRect.x();
    if (offset <= m_textWidth - width() + 30) {
        // Only the left edge moves, so the rectangle widens and the text is not cut off before the
        // label's right side.
        m_textRect.setLeft(m_textRect.left() - 2);
        repaint();
        return;
    }
    m_textRect = rect();
    repaint();
    m_scrollTimer.stop();
    QTimer::singleShot(700, this, &RRollLabel::updateScroll);
}

void RRollLabel::paintEvent(QPaintEvent* event)
{
    m_textWidth = fontMetrics().horizontalAdvance(text());
    if (width() < m_textWidth) {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(m_textRect, Qt::AlignVCenter | Qt::AlignLeft, text());
        return;
    }
    QLabel::paintEvent(event);
}

void RRollLabel::showEvent(QShowEvent* event)
{
    // updateScroll does not start the timer while the label is hidden, so a text set earlier gets
    // its chance here.
    m_textRect = rect();
    updateScroll();
    QLabel::showEvent(event);
}
