// The live manager's plain requests: each sends one command and settles on its
// reply, rejecting with the reply's error text.
#include "live/manager/RLiveMgr.h"

#include "activity/getResponseErrorText.h"
#include "rnetwork/RRServerComm.h"
#include "rutility/RRPromiseError.h"
#include "service/users/rUserInfoManager.h"

#include <QDebug>

using QtPromise::QPromise;

namespace {

// Resolves on state 1, else rejects with the reply's error text; every
// rejection is logged under the request's name.
QPromise<RRServerResponse> checkedRequest(const QString& command, const RProtoBufMessage& message)
{
    return RRServerComm::getInstance()
        ->requestRRServer(command, message, false, false)
        .then([](const RRServerResponse& response) {
            if (response.state != 1) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            return response;
        })
        .fail([command](const RRPromiseError& error) -> RRServerResponse {
            qInfo().noquote() << command + QStringLiteral(" fail") << error.getText() << error.getCode();
            throw error;
        });
}

void makeCommand(RProtoBufMessage& message, const QString& command)
{
    message.make(command.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"), command);
}

} // namespace

QPromise<void> RLiveMgr::sendGetMsgCode(const QString& phoneNumber, int msgType)
{
    const QString command = QStringLiteral("ServiceCmd.sendGetMsgCode");
    RProtoBufMessage message;
    makeCommand(message, command);
    message.setString(QStringLiteral("phoneNumber"), phoneNumber);
    message.setInt32(QStringLiteral("msgType"), msgType);
    return checkedRequest(command, message).then([](const RRServerResponse&) {});
}

QPromise<void> RLiveMgr::bindMobile(const QString& mobile, const QString& msgCode)
{
    const QString command = QStringLiteral("MyCmd.bindMobile");
    RProtoBufMessage message;
    makeCommand(message, command);
    message.setString(QStringLiteral("mobile"), mobile);
    message.setString(QStringLiteral("msgCode"), msgCode);
    return checkedRequest(command, message).then(
        [mobile](const RRServerResponse&) { rUserInfoManager::getInstance()->setPhoneNumber(mobile); });
}
