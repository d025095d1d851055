/*
 * Builds a live-manager request, sends it and judges its reply. The constructor makes the message
 * from the command name, callers fill in its fields, and send passes both to RRServerComm. In the
 * reply handler checkState or checkedMessage throws on a bad reply, and the failure steps of
 * settle in the header catch what was thrown and log it through logError and logText.
 */
#include "live/manager/RLiveRequest.h"

#include "rnetwork/RRServerComm.h"
#include "service/requests/getResponseErrorText.h"

#include <algorithm>

RLiveRequest::RLiveRequest(const QString& command)
    : m_command(command)
{
    // The part before the first dot names the proto file: "RoomCmd.subjectVote" gives
    // "RoomCmd.proto", with the full command as the message name.
    m_message.make(command.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"), command);
}

QtPromise::QPromise<RRServerResponse> RLiveRequest::send() const
{
    return RRServerComm::getInstance()->requestRRServer(m_command, m_message, false, false);
}

QtPromise::QPromise<RRServerResponse> RLiveRequest::sendForRoom(const QString& command, const QString& roomId)
{
    RLiveRequest request(command);
    request->setString(QStringLiteral("roomId"), roomId);
    return request.send();
}

void RLiveRequest::checkState(const RRServerResponse& response, std::initializer_list<int> accepted)
{
    if (response.state != 1 && std::find(accepted.begin(), accepted.end(), response.state) == accepted.end()) {
        throw RRPromiseError(getResponseErrorText(response), response.state);
    }
}

RProtoMsgPtr RLiveRequest::checkedMessage(const RRServerResponse& response, std::initializer_list<int> accepted)
{
    // The state goes first, so a refused reply without a message is reported with the server's
    // error and not as a null message.
    checkState(response, accepted);
    if (!response.message) {
        throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
    }
    return response.message;
}

void RLiveRequest::logFailure(const QString& tag, const RRPromiseError& error)
{
    qInfo().noquote() << tag << error.getText() << error.getCode();
}

void RLiveRequest::logError(const Steps& steps, const RRPromiseError& error)
{
    // A named QDebug gathers the parts and writes them as one log line when it is destroyed at the
    // end of the function.
    QDebug line = qInfo().noquote();
    line << steps.tag;
    if (steps.errorTextLogged) {
        line << error.getText() << error.getCode();
    }
    if (!steps.context.isEmpty()) {
        line << steps.context;
    }
}

void RLiveRequest::logText(const Steps& steps, const QString& text)
{
    // The flag, not the text, decides: a text tag set to empty still replaces the general tag, and
    // the text is then logged without a prefix.
    const QString& tag = steps.hasTextTag ? steps.textTag : steps.tag;
    QDebug line = qInfo().noquote();
    if (!tag.isEmpty()) {
        line << tag;
    }
    line << text;
    if (!steps.context.isEmpty()) {
        line << steps.context;
    }
}
