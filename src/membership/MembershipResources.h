// The pictures of the recharge windows live in a resource file compiled into
// a static library; its registration runs only when something linked calls it.
#pragma once

namespace peltra {

// Registers the recharge windows' ":/" pictures (and the common widgets') once.
void initMembershipResources();

} // namespace peltra
