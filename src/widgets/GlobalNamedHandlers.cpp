/*
 * Keeps the factories in one function-local static hash and calls the stored factory on each
 * successful lookup, so a found name runs its factory anew.
 */
#include "widgets/GlobalNamedHandlers.h"

#include <QObject>

QHash<QString, GlobalNamedHandler>& globalNamedHandlers()
{
    static QHash<QString, GlobalNamedHandler> handlers;
    return handlers;
}

QObject* findGlobalNamedHandler(const QString& className)
{
    auto& handlers = globalNamedHandlers();
    const auto it = handlers.constFind(className);
    if (it == handlers.constEnd() || !it.value()) {
        return nullptr;
    }
    return it.value()();
}
