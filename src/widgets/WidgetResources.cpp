#include "widgets/WidgetResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares a function, so it must be used outside a namespace.
static void registerWidgetsResource()
{
    Q_INIT_RESOURCE(widgets);
}

namespace peltra {

void initWidgetResources()
{
    static const bool registered = (registerWidgetsResource(), true);
    Q_UNUSED(registered);
}

} // namespace peltra
