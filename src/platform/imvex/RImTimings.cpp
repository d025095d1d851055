/*
 * Holds the two time limits; start-up and reset() take the same constants, so reset() restores the
 * starting values.
 */
#include "imvex/RImTimings.h"

namespace {
constexpr int kImRequestTimeoutMs = 15000;
constexpr int kImReconnectDelayMs = 3000;
} // namespace

int RImTimings::requestTimeoutMs = kImRequestTimeoutMs;
int RImTimings::reconnectDelayMs = kImReconnectDelayMs;

void RImTimings::reset()
{
    requestTimeoutMs = kImRequestTimeoutMs;
    reconnectDelayMs = kImReconnectDelayMs;
}
