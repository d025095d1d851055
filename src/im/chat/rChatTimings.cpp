/*
 * Holds the storage and starting values of the private chat's waits.
 */
#include "im/chat/rChatTimings.h"

namespace rChatTimings {

int optionTimeoutMs = 2000;
int strangerCheckMs = 1000;
int historyWheelGapMs = 600;
int historyContactMs = 500;
int biuNoticeMs = 1000;

} // namespace rChatTimings
