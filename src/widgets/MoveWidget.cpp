#include "widgets/MoveWidget.h"

#include <QMouseEvent>

MoveWidget::MoveWidget(QWidget* parent)
    : QWidget(parent)
{ }

MoveWidget::~MoveWidget() = default;

void MoveWidget::mousePressEvent(QMouseEvent* event)
{
    if (!isMaximized() && event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void MoveWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::LeftButton && m_dragging) {
        QPoint target = event->globalPos() - m_dragOffset;
        if (QWidget* parent = parentWidget()) {
            target.setX(qMax(0, target.x()));
            target.setY(qMax(0, target.y()));
            target.setX(qMin(target.x(), parent->width() - width()));
            target.setY(qMin(target.y(), parent->height() - height()));
        }
        move(target);
    }
    QWidget::mouseMoveEvent(event);
}

void MoveWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
