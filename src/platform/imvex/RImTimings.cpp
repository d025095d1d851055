#include "imvex/RImTimings.h"

namespace {
constexpr int kRequestTimeoutMs = 15000;
constexpr int kReconnectDelayMs = 3000;
} // namespace

int RImTimings::requestTimeoutMs = kRequestTimeoutMs;
int RImTimings::reconnectDelayMs = kReconnectDelayMs;

void RImTimings::reset()
{
    requestTimeoutMs = kRequestTimeoutMs;
    reconnectDelayMs = kReconnectDelayMs;
}
