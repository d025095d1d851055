/*
 * Paints a picture that can be zoomed with the wheel and dragged when it is larger than the
 * widget. setImage fits the picture and derives the zoom limits, wheelEvent replaces the scaled
 * pixmap, and the mouse handlers only record a movement. paintEvent does the geometry: it computes
 * the centred origin, adds the recorded movement and limits the offset. The drag handler reads the
 * origin from the last paint to decide whether there is anything to drag.
 */
#include "im/items/rViewImageLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

bool within(const QSize& size, const QSize& low, const QSize& high)
{
    return size.width() >= low.width() && size.height() >= low.height() && size.width() <= high.width()
        && size.height() <= high.height();
}

// Keeps the offset within plus or minus the origin's distance from 0. With an origin of -100, an
// offset of 130 becomes 100 and -130 becomes -100.
int clampOffset(int offset, int origin)
{
    const int limit = qAbs(origin);
    if (qAbs(offset) >= limit) {
        return offset <= 0 ? -limit : limit;
    }
    return offset;
}

} // namespace

rViewImageLabel::rViewImageLabel(QWidget* parent)
    : QWidget(parent)
{ }

rViewImageLabel::~rViewImageLabel() = default;

void rViewImageLabel::setImage(const QImage& image)
{
    m_image = image;
    // A wide picture is fitted to the widget's height, any other to its width, and none is
    // enlarged. In a 400 x 300 widget, 1600 x 800 becomes 600 x 300 and 800 x 1600 becomes 400 x
    // 800.
    const QSize box = image.height() < image.width() ? QSize(image.width(), height()) : QSize(width(), image.height());
    m_image = image.scaled(box, Qt::KeepAspectRatio, Qt::FastTransformation);
    m_pixmap = QPixmap::fromImage(m_image);
    m_size = m_pixmap.size();
    // The limits, a tenth and three times, refer to the fitted size, not to the original picture.
    m_minSize = QSize(m_size.width() / 10, m_size.height() / 10);
    m_maxSize = QSize(m_size.width() * 3, m_size.height() * 3);
    update();
}

void rViewImageLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_lastPos = event->pos();
    }
    QWidget::mousePressEvent(event);
}

void rViewImageLabel::mouseMoveEvent(QMouseEvent* event)
{
    // A negative origin means that the picture sticks out of the widget on that axis.
    if ((event->buttons() & Qt::LeftButton) && m_pressed && (m_originX < 0 || m_originY < 0)) {
        setCursor(Qt::SizeAllCursor);
        m_moveDelta = event->pos() - m_lastPos;
        m_lastPos = event->pos();
        m_movePending = true;
        event->accept();
        update();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void rViewImageLabel::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    m_pressed = false;
    setCursor(Qt::ArrowCursor);
}

void rViewImageLabel::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    const int w = m_size.width();
    const int h = m_size.height();
    const int W = width();
    const int H = height();
    // The top left corner of the centred picture, negative on an axis where the picture is larger
    // than the widget.
    m_originX = W / 2 - w / 2;
    m_originY = H / 2 - h / 2;
    if (m_movePending) {
        m_offsetX += m_moveDelta.x();
        m_offsetY += m_moveDelta.y();
        // Clearing the movement keeps a later repaint from adding it again.
        m_moveDelta = QPoint();
        m_movePending = false;
    }
    m_offsetX = clampOffset(m_offsetX, m_originX);
    m_offsetY = clampOffset(m_offsetY, m_originY);
    QPainter painter(this);
    if (m_originX > 0 && m_originY > 0) {
        painter.drawPixmap(m_originX, m_originY, m_pixmap);
        return;
    }
    // The part left of or above the widget is skipped in the source instead of being drawn
    // outside. With a picture 600 wide, a widget 400 wide and an offset of 30, targetX is 0,
    // sourceX is 70 and drawWidth is 400.
    const int targetX = qMax(0, m_offsetX + W / 2 - w / 2);
    const int targetY = qMax(0, m_offsetY + H / 2 - h / 2);
    const int sourceX = qMax(0, w / 2 - W / 2 - m_offsetX);
    const int sourceY = qMax(0, h / 2 - H / 2 - m_offsetY);
    const int drawWidth = qMin(qMin(w - sourceX, W), W - targetX);
    const int drawHeight = qMin(qMin(h - sourceY, H), H - targetY);
    painter.drawPixmap(targetX, targetY, m_pixmap, sourceX, sourceY, drawWidth, drawHeight);
}

void rViewImageLabel::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    QSize size = m_size;
    if (size.isEmpty() && size.width() == 0 && size.height() == 0) {
        size = m_image.size();
    }
    QSize target;
    // The limits are tested on the current size, so a step may end just outside them; after that
    // only a step back is accepted. From 600 x 300 one step gives 654 x 327 or 550 x 275.
    if (within(size, m_minSize, m_maxSize)) {
        target = delta > 0 ? QSize(size.width() * 12 / 11, size.height() * 12 / 11)
                           : QSize(size.width() * 11 / 12, size.height() * 11 / 12);
    } else if (size.width() >= m_maxSize.width() && size.height() >= m_maxSize.height() && delta < 0) {
        target = QSize(size.width() * 11 / 12, size.height() * 11 / 12);
    } else if (size.width() <= m_minSize.width() && size.height() <= m_minSize.height() && delta > 0) {
        target = QSize(size.width() * 12 / 11, size.height() * 12 / 11);
    } else {
        return;
    }
    // Scaling starts from m_image each time, not from the last pixmap, so losses do not add up
    // over many steps.
    m_pixmap = QPixmap::fromImage(m_image.scaled(target, Qt::KeepAspectRatio, Qt::FastTransformation));
    m_size = m_pixmap.size();
    update();
}
