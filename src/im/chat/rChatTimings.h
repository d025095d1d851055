// The waits of the private chat, in milliseconds. Tests shorten them.
#pragma once

namespace rChatTimings {

// How long a conversation waits for the peer's options before it opens anyway.
extern int optionTimeoutMs; // 2000
// How long the stranger registration of a send may take.
extern int strangerCheckMs; // 1000
// Least time between two older-history requests by the wheel.
extern int historyWheelGapMs; // 600
// How long the wheel's history request waits for the contact record.
extern int historyContactMs; // 500
// From the last biu to its notice broadcast.
extern int biuNoticeMs; // 1000

} // namespace rChatTimings
