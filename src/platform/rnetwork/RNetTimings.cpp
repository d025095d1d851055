#include "rnetwork/RNetTimings.h"

namespace {
constexpr int kRequestTimeoutMs = 15000;
constexpr int kHeartBeatIntervalMs = 30000;
constexpr int kReconnectDelayMs = 3000;
constexpr int kSyncHttpTimeoutMs = 10000;
constexpr int kHttpTimeoutMs = 30000;
} // namespace

int RNetTimings::requestTimeoutMs = kRequestTimeoutMs;
int RNetTimings::heartBeatIntervalMs = kHeartBeatIntervalMs;
int RNetTimings::reconnectDelayMs = kReconnectDelayMs;
int RNetTimings::syncHttpTimeoutMs = kSyncHttpTimeoutMs;
int RNetTimings::httpTimeoutMs = kHttpTimeoutMs;

void RNetTimings::reset()
{
    requestTimeoutMs = kRequestTimeoutMs;
    heartBeatIntervalMs = kHeartBeatIntervalMs;
    reconnectDelayMs = kReconnectDelayMs;
    syncHttpTimeoutMs = kSyncHttpTimeoutMs;
    httpTimeoutMs = kHttpTimeoutMs;
}
