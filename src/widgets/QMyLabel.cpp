/*
 * Emits a signal on a press and swaps its own style sheet on enter and leave when the hover mode
 * is 1.
 */
#include "widgets/QMyLabel.h"

QMyLabel::QMyLabel(QWidget* parent)
    : QLabel(parent)
{
    setMouseTracking(true);
}

QMyLabel::~QMyLabel() = default;

void QMyLabel::setHoverBorder(int mode)
{
    m_hoverBorderMode = mode;
}

void QMyLabel::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    emit Mypressed();
}

void QMyLabel::enterEvent(QEvent* event)
{
    if (m_hoverBorderMode == 1) {
        setStyleSheet(QStringLiteral("border-radius:1px;border:1px solid rgba(255,255,255,0.5);"));
    }
    QLabel::enterEvent(event);
}

void QMyLabel::leaveEvent(QEvent* event)
{
    if (m_hoverBorderMode == 1) {
        // The border turns transparent instead of being removed, so the content keeps its
        // one-pixel inset.
        setStyleSheet(QStringLiteral("border-radius:1px;border:1px solid rgba(255,255,255,0);"));
    }
    QLabel::leaveEvent(event);
}
