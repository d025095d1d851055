/*
 * Stores a path and an angle and does the rest in paintEvent, which loads the picture from its
 * path each time.
 */
#include "widgets/ImageLabel.h"

#include <QPainter>

ImageLabel::ImageLabel(QWidget* parent)
    : QLabel(parent)
{ }

ImageLabel::~ImageLabel() = default;

void ImageLabel::setImagePath(const QString& path)
{
    m_imagePath = path;
}

void ImageLabel::setAngle(int degrees)
{
    m_angle = degrees;
    update();
}

void ImageLabel::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QPixmap pixmap(m_imagePath);
    // (22, 24) is the centre of the 44 x 48 picture, which therefore stays put while turning.
    painter.translate(22, 24);
    painter.rotate(m_angle);
    painter.translate(-22, -24);
    painter.drawPixmap(QRect(0, 0, 44, 48), pixmap);
}
