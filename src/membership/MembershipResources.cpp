#include "membership/MembershipResources.h"

#include "widgets/WidgetResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares a function, so it must be used outside a namespace.
static void registerMembershipResource()
{
    static bool registered = false;
    if (!registered) {
        registered = true;
        Q_INIT_RESOURCE(membership);
    }
}

namespace peltra {

void initMembershipResources()
{
    initWidgetResources();
    registerMembershipResource();
}

} // namespace peltra
