#include "widgets/RTitleFollower.h"

#include "widgets/StyledBackground.h"

#include <QMouseEvent>

RTitleFollower::RTitleFollower(QWidget* parent)
    : QWidget(parent)
{ }

RTitleFollower::~RTitleFollower() = default;

void RTitleFollower::setFollowWidget(QWidget* widget)
{
    m_followWidget = widget;
}

void RTitleFollower::mousePressEvent(QMouseEvent* event)
{
    if (!isMaximized() && event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_lastPos = event->globalPos();
    }
    QWidget::mousePressEvent(event);
}

void RTitleFollower::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && m_followWidget) {
        m_followWidget->move(m_followWidget->pos() + (event->globalPos() - m_lastPos));
        m_lastPos = event->globalPos();
    }
    QWidget::mouseMoveEvent(event);
}

void RTitleFollower::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void RTitleFollower::paintEvent(QPaintEvent* event)
{
    peltra::drawStyledBackground(this);
    QWidget::paintEvent(event);
}
