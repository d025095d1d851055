#include "widgets/WidgetResources.h"

#include <QCoreApplication>
#include <QtGlobal>

// Q_INIT_RESOURCE declares a function, so it must be used outside a namespace.
static void registerWidgetsResource()
{
    static bool registered = false;
    if (!registered) {
        registered = true;
        Q_INIT_RESOURCE(artwork);
    }
}

// Also registered when the application object is made, for code that names a
// ":/" picture before any widget of this library was built.
Q_COREAPP_STARTUP_FUNCTION(registerWidgetsResource)

namespace peltra {

void initWidgetResources()
{
    registerWidgetsResource();
}

} // namespace peltra
