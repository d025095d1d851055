// Small helpers of the embedded server's command handlers: a success reply
// with fields from JSON, a failure reply, and a text field of a request.
#pragma once

#include "localserver/RLocalServer.h"

#include <QJsonObject>

namespace localreply {

// State 1 with a message of the command's own type ("XCmd.proto") holding the fields.
inline RRServerResponse ok(const QString& command, const QJsonObject& fields = QJsonObject())
{
    auto message = RProtoMsgPtr::create();
    message->make(command.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"), command);
    message->fromJsonObject(fields);
    return RRServerResponse(
        RRServerResponse::kStateSuccess, RRServerResponse::kStateSuccess, message, QString(), QString());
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

} // namespace localreply
