#include "room/pk/RPkWindowMoves.h"

#include "rnetwork/RGlobalConfig.h"

#include <QMouseEvent>
#include <QWidget>

namespace pkwindow {

void centreOnScreen(QWidget* window)
{
    const PCInfo& screen = RGlobalConfig::getInstance()->getPCInfo();
    window->move((screen.width - window->width()) / 2 + screen.x, (screen.height - window->height()) / 2 + screen.y);
}

void TitleDrag::press(QWidget* window, QMouseEvent* event)
{
    const int y = event->pos().y();
    if (event->button() != Qt::LeftButton || y < m_top || y > m_bottom)
        return;
    m_dragging = true;
    m_offset = event->globalPos() - window->frameGeometry().topLeft();
}

void TitleDrag::move(QWidget* window, QMouseEvent* event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        window->move(event->globalPos() - m_offset);
}

} // namespace pkwindow
