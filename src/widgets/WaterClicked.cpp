/*
 * Grows a filled circle from radius 0 to 40 over 380 ms inside a fixed 80 by 80 widget. Each
 * animation step stores the radius and schedules a repaint; the end of the animation closes the
 * widget, which also deletes it, so it must live on the heap.
 */
#include "widgets/WaterClicked.h"
#include "widgets/WindowPolicy.h"

#include <QPainter>
#include <QVariantAnimation>

WaterClicked::WaterClicked(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(80, 80);
    m_animation = new QVariantAnimation(this);
}

WaterClicked::~WaterClicked() = default;

void WaterClicked::setCenter(QPoint p)
{
    // Half the fixed side: p (100, 100) puts the top left at (60, 60).
    move(p - QPoint(40, 40));
}

void WaterClicked::setColor(QColor colour)
{
    m_color = colour;
}

void WaterClicked::startRipple()
{
    show();
    m_animation->setStartValue(0);
    m_animation->setEndValue(40);
    m_animation->setDuration(380);
    // UniqueConnection keeps a repeated start from connecting the slots twice.
    connect(m_animation, &QVariantAnimation::valueChanged, this, &WaterClicked::sltRaduisChanged, Qt::UniqueConnection);
    connect(m_animation, &QVariantAnimation::finished, this, &QWidget::close, Qt::UniqueConnection);
    m_animation->start();
}

void WaterClicked::sltRaduisChanged(QVariant value)
{
    m_radius = value.toInt();
    update();
}

void WaterClicked::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawEllipse(QPoint(40, 40), m_radius, m_radius);
}
