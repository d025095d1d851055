#pragma once

// Time limits of the IM library in milliseconds; plain variables so that a
// test can shorten them.
struct RImTimings
{
    // A request (or the opening of the connection) without an answer within
    // this time fails.
    static int requestTimeoutMs;
    // Wait before a lost connection of a signed-in session is opened again.
    static int reconnectDelayMs;

    static void reset();
};
