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
    using QtPromise::QPromise;
    return chain.fail([](const RRPromiseError& error) -> QPromise<T> { return QPromise<T>::reject(error); })
        .fail([logText](const QString& text) -> QPromise<T> {
            if (logText) {
                qInfo().noquote() << text;
            }
            return QPromise<T>::reject(RRPromiseError(text, 0));
        })
        .fail([otherText]() -> QPromise<T> { return QPromise<T>::reject(RRPromiseError(otherText, 0)); });
}

} // namespace RLiveMgrSteps
