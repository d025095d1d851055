/*
 * Centres a PK window on the rectangle built from the position and size in the global
 * configuration's PCInfo.
 */
#include "room/pk/RPkWindowMoves.h"

#include "rnetwork/RGlobalConfig.h"
#include "widgets/WindowPolicy.h"

#include <QWidget>

namespace pkwindow {

void centreOnScreen(QWidget* window)
{
    const PCInfo& screen = RGlobalConfig::getInstance()->getPCInfo();
    peltra::centreOn(window, QRect(screen.x, screen.y, screen.width, screen.height));
}

} // namespace pkwindow
