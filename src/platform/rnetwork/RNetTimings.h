#pragma once

// Time limits of the network library, in milliseconds. They are plain
// variables so that a test can shorten them before it starts a request.
struct RNetTimings
{
    // A request without a reply within this time fails with a time-out state.
    static int requestTimeoutMs;
    // Period of the heartbeat while it runs.
    static int heartBeatIntervalMs;
    // Wait before the broadcast channel tries to reconnect after a loss.
    static int reconnectDelayMs;
    // Longest wait of a synchronous HTTP request.
    static int syncHttpTimeoutMs;
    // Longest wait of an asynchronous HTTP request.
    static int httpTimeoutMs;

    // Puts every limit back to its default.
    static void reset();
};
