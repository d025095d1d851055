// Server requests written by pages: a command name and its fields as JSON,
// turned into a message by the field types known for the command.
#pragma once

#include "promise/qpromise.h"
#include "rnetwork/RRServerResponse.h"

#include <json/json.h>

#include <QString>

class RProtoBufMessage;

class RCefProtoRequest
{
public:
    RCefProtoRequest() = default;
    virtual ~RCefProtoRequest() = default;

    // Builds the message from "protoName" and "protoParam" of param and sends
    // it; rejected with an RRPromiseError (code 0) when it cannot be built.
    QtPromise::QPromise<RRServerResponse> request(const Json::Value& param);

    // The proto file of a command: its name up to and including the first
    // point, followed by "proto" ("MyCmd.getUserOptList" gives "MyCmd.proto").
    static QString protoFileName(const QString& command);
    // Starts an empty message of the command's type.
    static bool makeMessage(RProtoBufMessage& message, const QString& command);
    // Sets one field per member of protoParam, in member-name order: null
    // members, members for fields the type lacks and types the mapping does
    // not carry are skipped; an object member ends with false (fields set so
    // far stay set). A protoParam that is neither an object nor null is false.
    static bool setFields(RProtoBufMessage& message, const Json::Value& protoParam);
    // One scalar field by its type; false when skipped.
    static bool setField(RProtoBufMessage& message, const QString& name, const Json::Value& value);
    // One array element by the field's type; false when skipped.
    static bool addField(RProtoBufMessage& message, const QString& name, const Json::Value& value);
};
