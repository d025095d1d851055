/*
 * Hands the call on to initWidgetResources() and registers nothing of its own.
 */
#include "membership/MembershipResources.h"

#include "widgets/WidgetResources.h"

namespace peltra {

void initMembershipResources()
{
    initWidgetResources();
}

} // namespace peltra
