#include "widgets/FrameLess.h"

#include "widgets/DragShadow.h"

#include <QHoverEvent>
#include <QMouseEvent>
#include <QWidget>

FrameLess::FrameLess(QWidget* target)
    : QObject(target)
    , m_target(target)
{
    m_target->setAttribute(Qt::WA_Hover);
    m_target->installEventFilter(this);
    m_outline = new DragShadow();
}

FrameLess::~FrameLess()
{
    delete m_outline;
}

int FrameLess::classify(const QPoint& p, const QRect& r, int m)
{
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const int px = p.x(), py = p.y();
    auto within = [](int v, int lo, int hi) { return lo <= v && v <= hi; };
    if (within(px, x - m, x + m) && within(py, y + m, y + h - m)) {
        return Left;
    }
    if (within(px, x + w - m, x + w) && within(py, y + m, y + h - m)) {
        return Right;
    }
    if (within(px, x + m, x + w - m) && within(py, y + h - m, y + h)) {
        return Bottom;
    }
    if (within(px, x + m, x + w - m) && within(py, y, y + m)) {
        return Top;
    }
    if (within(px, x, x + m) && within(py, y + h - m, y + h)) {
        return BottomLeft;
    }
    if (within(px, x + w - m, x + w) && within(py, y + h - m, y + h)) {
        return BottomRight;
    }
    if (within(px, x + w - m, x + w) && within(py, y, y + m)) {
        return TopRight;
    }
    if (within(px, x, x + m) && within(py, y, y + m)) {
        return TopLeft;
    }
    return None;
}

void FrameLess::updateCursor(const QPoint& globalPos)
{
    if (m_target->isFullScreen() || m_target->isMaximized()) {
        if (m_cursorChanged) {
            m_target->unsetCursor();
        }
        return;
    }
    if (m_pressed) {
        return;
    }
    m_hoverEdge = classify(globalPos, m_target->frameGeometry(), m_margin);
    m_cursorChanged = true;
    switch (m_hoverEdge) {
    case Top:
    case Bottom:
        m_target->setCursor(Qt::SizeVerCursor);
        break;
    case Left:
    case Right:
        m_target->setCursor(Qt::SizeHorCursor);
        break;
    case TopLeft:
    case BottomRight:
        m_target->setCursor(Qt::SizeFDiagCursor);
        break;
    case TopRight:
    case BottomLeft:
        m_target->setCursor(Qt::SizeBDiagCursor);
        break;
    default:
        m_target->unsetCursor();
        m_cursorChanged = false;
        break;
    }
}

QRect FrameLess::resizedGeometry(const QPoint& g) const
{
    // Below the minimum size the window keeps the minimum, anchored at the side
    // opposite the dragged edge.
    QRect r = m_startGeometry;
    const int minW = m_target->minimumWidth();
    const int minH = m_target->minimumHeight();
    auto bottom = [&] {
        r.setBottom(g.y());
        if (r.height() < minH) {
            r.setHeight(minH);
        }
    };
    auto right = [&] {
        r.setRight(g.x());
        if (r.width() < minW) {
            r.setWidth(minW);
        }
    };
    auto top = [&] {
        r.setTop(g.y());
        if (r.height() < minH) {
            r.setTop(m_startGeometry.bottom() - minH + 1);
        }
    };
    auto left = [&] {
        r.setLeft(g.x());
        if (r.width() < minW) {
            r.setLeft(m_startGeometry.right() - minW + 1);
        }
    };
    switch (m_pressEdge) {
    case Bottom:
        bottom();
        break;
    case Right:
        right();
        break;
    case Top:
        top();
        break;
    case Left:
        left();
        break;
    case TopLeft:
        top();
        left();
        break;
    case TopRight:
        right();
        top();
        break;
    case BottomLeft:
        bottom();
        left();
        break;
    case BottomRight:
        bottom();
        right();
        break;
    default:
        break;
    }
    return r;
}

bool FrameLess::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_target) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_outline->setGeometry(m_target->frameGeometry());
            m_pressed = true;
            m_startGeometry = m_target->frameGeometry();
            m_pressEdge = classify(mouse->globalPos(), m_startGeometry, m_margin);
        }
        return m_pressEdge != None;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_pressed) {
            updateCursor(mouse->globalPos());
        } else if (m_pressEdge != None && !m_target->isMaximized()) {
            m_outline->setGeometry(resizedGeometry(mouse->globalPos()));
            m_outline->show();
        }
        return m_pressEdge != None;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool wasResizing = m_pressEdge != None;
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = false;
            if (m_outline->isVisible()) {
                m_outline->hide();
                m_target->setGeometry(m_outline->geometry());
            }
            // The drag is over: later mouse events belong to the window again.
            m_pressEdge = None;
        }
        return wasResizing;
    }
    case QEvent::Leave:
        if (!m_pressed) {
            m_target->unsetCursor();
        }
        return m_pressEdge != None;
    case QEvent::HoverMove: {
        auto* hover = static_cast<QHoverEvent*>(event);
        updateCursor(m_target->mapToGlobal(hover->pos()));
        return m_pressEdge != None;
    }
    default:
        return false;
    }
}
