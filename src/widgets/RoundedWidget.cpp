/*
 * Keeps one picture, already scaled by whichever setter was called last, and paints it centred at
 * its own size. paintEvent() turns the painter about the widget's centre first, so card and
 * picture rotate together; nothing is drawn while there is no picture.
 */
#include "widgets/RoundedWidget.h"

#include <QPainter>
#include <QPainterPath>

RoundedWidget::RoundedWidget(QWidget* parent)
    : QWidget(parent)
{ }

RoundedWidget::~RoundedWidget() = default;

void RoundedWidget::setPixmap(QPixmap picture, QSize size)
{
    const QPixmap scaled = picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // The scaled picture covers the whole size and the overhang is cut evenly: 100x50 into 40x40
    // scales to 80x40, and the crop starts at x = 20.
    const QRect crop(
        (scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2, size.width(), size.height());
    m_picture = scaled.copy(crop);
    update();
}

void RoundedWidget::setPixmapToWidth(QPixmap picture, int width)
{
    m_picture = picture.scaledToWidth(width, Qt::SmoothTransformation);
}

void RoundedWidget::setPixmapToHeight(QPixmap picture, int height)
{
    m_picture = picture.scaledToHeight(height, Qt::SmoothTransformation);
}

void RoundedWidget::setRadius(int radius)
{
    // Zero and negative values are ignored, so the last radius stays.
    if (radius > 0) {
        m_radius = radius;
    }
}

void RoundedWidget::setBorderWidth(int margin)
{
    m_cardMargin = margin;
}

void RoundedWidget::setRotation(double degrees)
{
    m_rotation = degrees;
}

void RoundedWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (m_picture.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.rotate(m_rotation);
    painter.translate(-centre);

    QRect pictureRect(QPoint(0, 0), m_picture.size());
    pictureRect.moveCenter(rect().center());
    const QRect card = pictureRect.adjusted(-m_cardMargin, -m_cardMargin, m_cardMargin, m_cardMargin);
    painter.setPen(Qt::transparent);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, m_radius, m_radius);

    QPainterPath clip;
    clip.addRoundedRect(pictureRect, m_radius, m_radius);
    // Set only after the card is drawn, or the clip would cut away the card's margin around the
    // picture.
    painter.setClipPath(clip);
    painter.drawPixmap(pictureRect, m_picture);
}
