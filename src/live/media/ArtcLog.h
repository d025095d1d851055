// The RTC controller's log: its lines begin with "[ARTC]".
#pragma once

#include <QDebug>

namespace peltra {

// An info line of the RTC controller.
inline QDebug artc()
{
    return qInfo().noquote() << "[ARTC]";
}

} // namespace peltra
