// Windows-only: the 32-bit tick count wraps after 49.7 days; this one is 64 bits wide and does not.
#include "os/TickCount.h"

#include <QElapsedTimer>

namespace peltra::os {

quint64 tickCount()
{
    QElapsedTimer timer;
    timer.start();
    return quint64(timer.msecsSinceReference());
}

} // namespace peltra::os
