/*
 * Scrolls text by moving m_offset: step lowers it on timer ticks and asks for a repaint, and
 * paintEvent draws the cached document there and starts the next pass when the text has left.
 * setText leaves the offset alone, so a caller that wants a fresh start calls clearText first.
 */
#include "room/chat/RMarqueeLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

RMarqueeLabel::RMarqueeLabel(QWidget* parent)
    : QLabel(parent)
    , m_repaintTarget(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &RMarqueeLabel::step);
    m_timer.start(m_stepInterval);
}

RMarqueeLabel::~RMarqueeLabel()
{
    m_timer.stop();
    m_offset = kStartOffset;
}

// QLabel::setText is not virtual: a call through a QLabel pointer would not restart the timer that
// clearText stopped.
void RMarqueeLabel::setText(const QString& text)
{
    m_timer.start(m_timer.interval());
    QLabel::setText(text);
}

void RMarqueeLabel::clearText()
{
    m_timer.stop();
    m_offset = kStartOffset;
    m_followingPasses = 0;
    QLabel::clear();
}

QSize RMarqueeLabel::textSize(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    const QSizeF size = document.documentLayout()->documentSize();
    return QSize(int(size.width()), int(size.height()));
}

// With 60 extra pixels this is one full pass: 300 pixels of text give (300 + 60) * 30 = 10800 ms.
int RMarqueeLabel::scrollDuration(int extraPixels) const
{
    return (textSize(text()).width() + extraPixels) * m_stepInterval;
}

void RMarqueeLabel::step()
{
    // Ticks while hidden do not move the text, so it resumes where it stood.
    if (!isVisible())
        return;
    --m_offset;
    if (m_repaintTarget)
        m_repaintTarget->update();
    else
        update();
}

QTextDocument& RMarqueeLabel::layout()
{
    if (!m_document || m_laidOutText != text()) {
        m_document = std::make_unique<QTextDocument>();
        m_document->setHtml(text());
        m_laidOutText = text();
    }
    return *m_document;
}

void RMarqueeLabel::paintEvent(QPaintEvent*)
{
    QTextDocument& document = layout();
    const QSizeF size = document.documentLayout()->documentSize();
    const int w = int(size.width());
    const int h = int(size.height());
    if (m_offset <= -w) {
        emit sigLoop();
        m_offset = kStartOffset;
        if (m_followingPasses > 0)
            --m_followingPasses;
    }
    QPainter painter(this);
    painter.translate(m_offset, (height() - h) / 2);
    document.drawContents(&painter);
    // The passes to come, one period apart: when the one on screen ends at
    // -w, the next stands at the start offset, where its own pass begins.
    const int period = w + kStartOffset;
    // With w 200, m_offset -50 and a label 230 wide, pass 1 stands at 210 and is drawn, while pass
    // 2 at 470 ends the loop.
    for (int pass = 1, x = m_offset + period; x < width(); ++pass, x += period) {
        if (m_followingPasses >= 0 && pass > m_followingPasses)
            break;
        painter.translate(period, 0);
        document.drawContents(&painter);
    }
}
