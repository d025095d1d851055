/*
 * Keeps the flag as one process-wide bool, false until first set.
 */
#include "live/manager/RLiveLogout.h"

namespace RLiveLogout {

namespace {

bool s_loggingOut = false;

} // namespace

bool isLoggingOut()
{
    return s_loggingOut;
}

void setLoggingOut(bool loggingOut)
{
    s_loggingOut = loggingOut;
}

} // namespace RLiveLogout
