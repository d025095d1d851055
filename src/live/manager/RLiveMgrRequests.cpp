// The live manager's account requests: an SMS code and binding a phone number.
#include "live/manager/RLiveMgr.h"

#include "live/manager/RLiveRequest.h"
#include "service/users/rUserInfoManager.h"

using QtPromise::QPromise;

// Asks the server to send a code to the number. The reply's state is all that is used: the promise
// resolves when it is accepted and rejects otherwise.
QPromise<void> RLiveMgr::sendGetMsgCode(const QString& phoneNumber, int msgType)
{
    RLiveRequest request(QStringLiteral("ServiceCmd.sendGetMsgCode"));
    request->setString(QStringLiteral("phoneNumber"), phoneNumber);
    request->setInt32(QStringLiteral("msgType"), msgType);
    return RLiveRequest::settle(
        request.send().then([](const RRServerResponse& response) { RLiveRequest::checkState(response); }),
        QStringLiteral("sendGetMsgCode fail"));
}

// Binds the number with the code the user typed. The local record takes the new number after the
// server has accepted it, so a wrong code leaves the old one.
QPromise<void> RLiveMgr::bindMobile(const QString& mobile, const QString& msgCode)
{
    RLiveRequest request(QStringLiteral("MyCmd.bindMobile"));
    request->setString(QStringLiteral("mobile"), mobile);
    request->setString(QStringLiteral("msgCode"), msgCode);
    return RLiveRequest::settle(request.send().then([mobile](const RRServerResponse& response) {
        RLiveRequest::checkState(response);
        rUserInfoManager::getInstance()->setPhoneNumber(mobile);
    }),
        QStringLiteral("bindMobile fail"));
}
