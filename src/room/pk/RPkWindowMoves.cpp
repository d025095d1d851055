#include "room/pk/RPkWindowMoves.h"

#include "rnetwork/RGlobalConfig.h"

#include <QWidget>

namespace pkwindow {

void centreOnScreen(QWidget* window)
{
    const PCInfo& screen = RGlobalConfig::getInstance()->getPCInfo();
    window->move((screen.width - window->width()) / 2 + screen.x, (screen.height - window->height()) / 2 + screen.y);
}

} // namespace pkwindow
