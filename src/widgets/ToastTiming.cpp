/*
 * Keeps one process-wide delay in milliseconds; a change reaches only later reads.
 */
#include "widgets/ToastTiming.h"

namespace peltra {

namespace {
int g_toastCloseMs = 2000;
}

int toastCloseMs()
{
    return g_toastCloseMs;
}

void setToastCloseMs(int msec)
{
    g_toastCloseMs = msec;
}

} // namespace peltra
