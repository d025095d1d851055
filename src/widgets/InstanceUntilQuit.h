// The process-wide instance of a window, or of an object owning windows:
// made on first use and deleted when the application is about to quit, since
// a top-level window must go before the application object does.
//
//   static QPointer<rPayment> instance;
//   return instanceUntilQuit(instance, [] { return new rPayment(nullptr); });
#pragma once

#include <QCoreApplication>
#include <QPointer>

template <typename T, typename Make> T* instanceUntilQuit(QPointer<T>& instance, Make make)
{
    if (!instance) {
        instance = make();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, instance.data(), &QObject::deleteLater);
    }
    return instance.data();
}
