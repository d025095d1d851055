// Small helpers of the embedded server's command handlers: a success reply
// with fields from JSON, a failure reply, the fields of a request, and the
// states the handlers answer with.
#pragma once

#include "localserver/RLocalServer.h"

#include <QJsonObject>

namespace localreply {

// States a refused command answers with.
constexpr int kStateNoSuchUser = 1101;
constexpr int kStateNoSuchRoom = 1201;
constexpr int kStateNotFound = 2000;
constexpr int kStateShortOfDiamonds = 2006;

// A message of the command's own type ("XCmd.proto") holding the fields.
inline RProtoMsgPtr messageOf(const QString& command, const QJsonObject& fields = QJsonObject())
{
    auto message = RProtoMsgPtr::create();
    message->make(command.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"), command);
    message->fromJsonObject(fields);
    return message;
}

// State 1 with the message (none by default).
inline RRServerResponse success(const RProtoMsgPtr& message = RProtoMsgPtr())
{
    return RRServerResponse(
        RRServerResponse::kStateSuccess, RRServerResponse::kStateSuccess, message, QString(), QString());
}

// State 1 with a message of the command's own type holding the fields.
inline RRServerResponse ok(const QString& command, const QJsonObject& fields = QJsonObject())
{
    return success(messageOf(command, fields));
}

inline RRServerResponse failed(int state, const QString& text)
{
    return RRServerResponse(state, state, RProtoMsgPtr(), text, text);
}

// A text field of the request; empty when absent.
inline QString field(const RLocalRequest& request, const char* name)
{
    QString value;
    request.message->getString(QLatin1String(name), value, QString());
    return value;
}

// A 32-bit number field of the request; 0 when absent.
inline int number(const RLocalRequest& request, const char* name)
{
    qint32 value = 0;
    request.message->getInt32(QLatin1String(name), value, 0);
    return value;
}

} // namespace localreply
