// The tabs of the message centre, numbered as the server numbers the kinds of
// their messages.
#pragma once

constexpr int kTabFriendRequest = 2;
constexpr int kTabSystem = 16;
constexpr int kTabNoble = 17;
constexpr int kTabSubscribe = 18;
constexpr int kTabLiveAssistant = 19;
