// Factories of custom effect widgets by class name: the animation queue makes an
// effect widget from nothing but the class name carried by a queue entry.
#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QObject;

using GlobalNamedHandler = std::function<QObject*()>;

// The process-wide registry, created empty on first use. Entries are only added.
QHash<QString, GlobalNamedHandler>& globalNamedHandlers();

// A new object made by the factory registered under className; null when the
// name is unknown or its factory is empty.
QObject* findGlobalNamedHandler(const QString& className);

// Registers T under its meta-object class name unless the name is present; the
// factory makes a new T without parent.
template <typename T> void registerGlobalNamedHandler()
{
    const QString name = QString::fromLatin1(T::staticMetaObject.className());
    auto& handlers = globalNamedHandlers();
    if (!handlers.contains(name)) {
        handlers.insert(name, [] { return static_cast<QObject*>(new T(nullptr)); });
    }
}
