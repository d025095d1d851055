/*
 * Keeps one fitted copy of the picture and makes each zoom step from it. Mouse moves only leave a
 * pending delta; paintEvent adds it to the pan, limits the pan and draws the visible part. The
 * offsets worked out there also tell the next mouse move whether there is anything to drag.
 */
#include "widgets/ImageView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
constexpr int kDragPending = 7;
}

ImageView::ImageView()
    : QWidget(nullptr)
{ }

ImageView::~ImageView() = default;

// A landscape picture is limited by the view's height, others by its width, and none is enlarged.
// In a 400 x 300 view, 1600 x 400 becomes 1200 x 300: wider than the view, so it can be dragged.
void ImageView::setImage(QImage image)
{
    const QSize target
        = image.height() < image.width() ? QSize(image.width(), height()) : QSize(width(), image.height());
    m_fitted = image.scaled(target, Qt::KeepAspectRatio, Qt::FastTransformation);
    m_shown = QPixmap::fromImage(m_fitted);
    m_currentSize = m_shown.size();
    m_baseWidth = m_currentSize.width();
    m_baseHeight = m_currentSize.height();
    m_minimumSize = m_currentSize / 10;
    m_maximumSize = m_currentSize * 3;
    update();
}

void ImageView::zoom(bool in)
{
    const QSize size = in ? QSize(m_currentSize.width() * 12 / 11, m_currentSize.height() * 12 / 11)
                          : QSize(m_currentSize.width() * 11 / 12, m_currentSize.height() * 11 / 12);
    // Scaling the fitted copy, not the last result, keeps losses from adding up over many steps.
    m_shown = QPixmap::fromImage(m_fitted.scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation));
    m_currentSize = m_shown.size();
    update();
}

void ImageView::wheelEvent(QWheelEvent* event)
{
    if (m_currentSize == QSize(0, 0)) {
        m_currentSize = m_fitted.size();
    }
    const bool away = event->angleDelta().y() > 0;
    const QSize& c = m_currentSize;
    // The range is checked before the step, so one step may pass a limit: with a maximum width of
    // 300, 299 grows to 326. After that only the opposite direction is accepted.
    const bool inRange = m_minimumSize.width() <= c.width() && c.width() <= m_maximumSize.width()
        && m_minimumSize.height() <= c.height() && c.height() <= m_maximumSize.height();
    if (inRange) {
        zoom(away);
    } else if (c.width() >= m_maximumSize.width() && c.height() >= m_maximumSize.height()) {
        if (!away) {
            zoom(false);
        }
    } else if (c.width() <= m_minimumSize.width() && c.height() <= m_minimumSize.height()) {
        if (away) {
            zoom(true);
        }
    }
}

void ImageView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_lastPos = event->pos();
    }
}

void ImageView::mouseMoveEvent(QMouseEvent* event)
{
    // A negative offset means that the picture is larger than the view in that direction.
    if ((event->buttons() & Qt::LeftButton) && m_dragging && (m_offsetX < 0 || m_offsetY < 0)) {
        setCursor(Qt::SizeAllCursor);
        m_pendingDelta = event->pos() - m_lastPos;
        m_lastPos = event->pos();
        m_pendingFlag = kDragPending;
        event->accept();
        update();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void ImageView::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    m_dragging = false;
    setCursor(Qt::ArrowCursor);
}

void ImageView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    m_offsetX = width() / 2 - m_shown.width() / 2;
    m_offsetY = height() / 2 - m_shown.height() / 2;
    if (m_pendingFlag == kDragPending) {
        m_panX += m_pendingDelta.x();
        m_panY += m_pendingDelta.y();
        // Clearing the flag keeps later repaints from applying the same delta again.
        m_pendingFlag = 0;
    }
    const int limitX = qAbs(m_offsetX);
    const int limitY = qAbs(m_offsetY);
    // In a 400 px view a 600 px picture has offset -100, so the pan stays within -100 to 100. At
    // -100 the source starts at 200 and the right edge is in view.
    m_panX = qBound(-limitX, m_panX, limitX);
    m_panY = qBound(-limitY, m_panY, limitY);
    if (m_shown.isNull()) {
        return;
    }
    QPainter painter(this);
    if (m_offsetX > 0 && m_offsetY > 0) {
        painter.drawPixmap(m_offsetX, m_offsetY, m_shown);
        return;
    }
    const QPoint target(qMax(0, m_panX + m_offsetX), qMax(0, m_panY + m_offsetY));
    const QPoint source(qMax(0, -m_offsetX - m_panX), qMax(0, -m_offsetY - m_panY));
    const int w = qMin(qMin(m_shown.width() - source.x(), width()), width() - target.x());
    const int h = qMin(qMin(m_shown.height() - source.y(), height()), height() - target.y());
    painter.drawPixmap(QRect(target, QSize(w, h)), m_shown, QRect(source, QSize(w, h)));
}
