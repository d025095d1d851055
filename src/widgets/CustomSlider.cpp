/*
 * Lets QSlider handle each mouse event first and then emits a signal of its own; a press also sets
 * the value from the pointer position.
 */
#include "widgets/CustomSlider.h"

#include <QMouseEvent>

CustomSlider::CustomSlider(QWidget* parent)
    : QSlider(parent)
{
    // With no page step, QSlider's own handling of a groove click does not move the value by a
    // page first.
    setPageStep(0);
}

CustomSlider::~CustomSlider() = default;

void CustomSlider::mousePressEvent(QMouseEvent* event)
{
    QSlider::mousePressEvent(event);
    const double range = maximum() - minimum();
    if (orientation() == Qt::Horizontal) {
        m_lastX = event->x();
        setValue(int(minimum() + range * (double(event->x()) / width())));
    } else {
        m_lastY = event->y();
        // y grows downwards while the value grows upwards: for 0 to 100 and a height of 200, y 50
        // gives 75.
        setValue(int(maximum() - range * (double(event->y()) / height())));
    }
    emit costomSliderClicked();
}

void CustomSlider::mouseMoveEvent(QMouseEvent* event)
{
    QSlider::mouseMoveEvent(event);
    if (orientation() == Qt::Horizontal) {
        m_lastX = event->x();
    } else {
        m_lastY = event->y();
    }
    emit costomSliderMove();
}

void CustomSlider::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
    emit costomSliderRelease();
}
