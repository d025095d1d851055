// Failure steps shared by the settings and upload requests of the live manager.
#pragma once

#include "live/manager/RLiveMgr.h"
#include "live/manager/RLiveRequest.h"

namespace RLiveMgrSteps {

// The error code whose shared text is only "失败": no popup is worth showing.
constexpr int kCodeOnlyFailed = 2000;

// Shows the error's text through sigPopupNotify (except for skipCode), then
// the standard step logs it under tag and rejects with it.
template <typename T>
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

} // namespace RLiveMgrSteps
