// The last step of a live-manager request chain whose own failure steps have
// run: an RRPromiseError passes through, anything else becomes
// RRPromiseError(tag, 0), so the caller's promise always settles with the
// error type it expects.
#pragma once

#include "rutility/RRPromiseError.h"

#include <QDebug>
#include <QString>
#include <QtPromise>

#include <type_traits>

template <typename T> QtPromise::QPromise<T> RLiveSettled(const QtPromise::QPromise<T>& chain, const QString& tag)
{
    return QtPromise::QPromise<T>(
        [chain, tag](const QtPromise::QPromiseResolve<T>& resolve, const QtPromise::QPromiseReject<T>& reject) {
            const auto passed = [&] {
                if constexpr (std::is_void_v<T>) {
                    return chain.then([resolve] { resolve(); });
                } else {
                    return chain.then([resolve](const T& value) { resolve(value); });
                }
            }();
            passed.fail([reject](const RRPromiseError& error) { reject(error); }).fail([tag, reject] {
                qInfo().noquote() << tag << "unexpected failure";
                reject(RRPromiseError(tag, 0));
            });
        });
}
