// Whether the session is being ended: set by a logout and by a forced exit
// (the server signing this client off), read by both so that neither starts
// while the other runs, and cleared for a new sign-in.
#pragma once

namespace RLiveLogout {

bool isLoggingOut();
void setLoggingOut(bool loggingOut);

} // namespace RLiveLogout
