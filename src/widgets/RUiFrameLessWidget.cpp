#include "widgets/RUiFrameLessWidget.h"

#include "widgets/StyledBackground.h"

#include <QMouseEvent>

RUiFrameLessWidget::RUiFrameLessWidget(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    setMouseTracking(true);
}

RUiFrameLessWidget::~RUiFrameLessWidget() = default;

void RUiFrameLessWidget::updateRegion(const QPoint& g)
{
    const QPoint topLeft = mapToGlobal(rect().topLeft());
    const QPoint bottomRight = mapToGlobal(rect().bottomRight());
    const int L = topLeft.x(), T = topLeft.y(), R = bottomRight.x(), B = bottomRight.y();
    const int p = m_borderWidth;
    const int x = g.x(), y = g.y();
    if (L <= x && x <= L + p && T <= y && y <= T + p) {
        m_region = TopLeft;
        setCursor(Qt::SizeFDiagCursor);
    } else if (R - p <= x && x <= R && B - p <= y && y <= B) {
        m_region = BottomRight;
        setCursor(Qt::SizeFDiagCursor);
    } else if (L <= x && x <= L + p && B - p <= y && y <= B) {
        m_region = BottomLeft;
        setCursor(Qt::SizeBDiagCursor);
    } else if (R - p <= x && x <= R && T <= y && y <= T + p) {
        m_region = TopRight;
        setCursor(Qt::SizeBDiagCursor);
    } else if (L <= x && x <= L + p) {
        m_region = Left;
        setCursor(Qt::SizeHorCursor);
    } else if (R - p <= x && x <= R) {
        m_region = Right;
        setCursor(Qt::SizeHorCursor);
    } else if (T <= y && y <= T + p) {
        m_region = Top;
        setCursor(Qt::SizeVerCursor);
    } else if (!(B - p <= y && y <= B)) {
        m_region = Inside;
        setCursor(Qt::ArrowCursor);
    } else {
        m_region = Bottom;
        setCursor(Qt::SizeVerCursor);
    }
}

void RUiFrameLessWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint g = event->globalPos();
    if (!m_pressed) {
        updateRegion(g);
    } else if (m_region != Inside) {
        QRect r(mapToGlobal(rect().topLeft()), mapToGlobal(rect().bottomRight()));
        const int minW = minimumWidth(), minH = minimumHeight();
        auto leftRule = [&] {
            if (r.right() - g.x() > minW) {
                r.setLeft(g.x());
            }
        };
        auto topRule = [&] {
            if (r.bottom() - g.y() > minH) {
                r.setTop(g.y());
            }
        };
        auto widthRule = [&] { r.setWidth(g.x() - r.left()); };
        auto heightRule = [&] { r.setHeight(g.y() - r.top()); };
        switch (m_region) {
        case Left:
            leftRule();
            break;
        case Right:
            widthRule();
            break;
        case Top:
            topRule();
            break;
        case Bottom:
            heightRule();
            break;
        case TopLeft:
            leftRule();
            topRule();
            break;
        case BottomLeft:
            r.setLeft(g.x());
            heightRule();
            break;
        case BottomRight:
            widthRule();
            heightRule();
            break;
        case TopRight:
            widthRule();
            r.setTop(g.y());
            break;
        default:
            break;
        }
        setGeometry(r);
    } else {
        event->accept();
    }
    QWidget::mouseMoveEvent(event);
}

void RUiFrameLessWidget::mousePressEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton:
        m_pressed = true;
        if (m_region == Inside) {
            m_dragOffset = event->globalPos() - frameGeometry().topLeft();
        }
        break;
    case Qt::RightButton:
        close();
        break;
    default:
        QWidget::mousePressEvent(event);
        break;
    }
}

void RUiFrameLessWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        if (m_region != Inside) {
            releaseMouse();
            setCursor(Qt::ArrowCursor);
        }
    }
}

void RUiFrameLessWidget::paintEvent(QPaintEvent* event)
{
    peltra::drawStyledBackground(this);
    QWidget::paintEvent(event);
}
