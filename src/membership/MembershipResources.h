// The recharge windows' pictures are part of the client's one picture
// resource (see widgets/WidgetResources.h).
#pragma once

namespace peltra {

// Registers the recharge windows' ":/" pictures once.
void initMembershipResources();

} // namespace peltra
