// Failure steps shared by the settings and upload requests of the live manager.
#pragma once

#include "live/manager/RLiveMgr.h"
#include "live/manager/RLiveRequest.h"

namespace RLiveMgrSteps {

// The error code whose shared text is only "失败": no popup is worth showing.
constexpr int kCodeOnlyFailed = 2000;

// Shows the error's text through sigPopupNotify (except for skipCode), then
// the standard step logs it under tag and rejects with it.
template<typename T>
QtPromise::QPromise<T> withPopup(const QtPromise::QPromise<T>& chain, const QString& tag, int skipCode)
{
    return RLiveRequest::settle(chain.fail([skipCode](const RRPromiseError& error) -> QtPromise::QPromise<T> {
        if (error.getCode() != skipCode) {
            emit RLiveMgr::getInstance()->sigPopupNotify(error.getText());
        }
        return QtPromise::QPromise<T>::reject(error);
    }),
        tag);
}

// Passes an RRPromiseError on unchanged and without a log line; a thrown
// text becomes RRPromiseError(text, 0) (logged alone when logText is set);
// anything else (a time-out) becomes RRPromiseError(otherText, 0).
template<typename T>
QtPromise::QPromise<T> settleQuietly(const QtPromise::QPromise<T>& chain, bool logText, const QString& otherText)
{
    using namespace QtPromise;
    // Each failure step settles the returned promise itself, so a step that
    // has run leaves nothing for the later ones.
    return QPromise<T>([chain, logText, otherText](const QPromiseResolve<T>& resolve, const QPromiseReject<T>& reject) {
        const auto handled = [&] {
            if constexpr (std::is_void_v<T>) {
                return chain.then([resolve] { resolve(); });
            } else {
                return chain.then([resolve](const T& value) { resolve(value); });
            }
        }();
        handled.fail([reject](const RRPromiseError& error) { reject(error); })
            .fail([logText, reject](const QString& text) {
                if (logText) {
                    qInfo().noquote() << text;
                }
                reject(RRPromiseError(text, 0));
            })
            .fail([otherText, reject] { reject(RRPromiseError(otherText, 0)); });
    });
}

} // namespace RLiveMgrSteps
