/*
 * Turns a JSON request, a command name with its parameters, into a typed message and hands it to
 * the server link. request() makes an empty message of the command's type and then fills it:
 * setFields() walks the members and gives plain values to setField() and array elements to
 * addField(), which look up the field's type and convert by it. Nothing is kept between calls; the
 * message being built is passed along by reference.
 */
#include "web/RCefProtoRequest.h"

#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RRServerComm.h"
#include "rutility/RRPromiseError.h"
#include "web/RCefJson.h"

namespace {

// A value the field's conversion can take; anything else is skipped rather
// than read as 0.
bool isScalar(const Json::Value& v)
{
    return v.isNumeric() || v.isBool() || v.isString();
}

// Narrower than isScalar(): a text such as "12" does not count, so a number field given as text
// stays unset.
bool fitsAsNumber(const Json::Value& v)
{
    return v.isNumeric() || v.isBool();
}

} // namespace

QtPromise::QPromise<RRServerResponse> RCefProtoRequest::request(const Json::Value& param)
{
    using Promise = QtPromise::QPromise<RRServerResponse>;
    RProtoBufMessage message;
    if (!param.isObject() || !param.isMember("protoName")) {
        return Promise::reject(RRPromiseError(QStringLiteral("CEF Proto 构建消息失败"), 0));
    }
    makeMessage(message, RCefJson::text(param, "protoName"));
    // A missing protoParam fails the request, while one that is present but null passes and sends
    // the message with no fields set.
    if (!param.isMember("protoParam") || !setFields(message, param["protoParam"])) {
        return Promise::reject(RRPromiseError(QStringLiteral("CEF Proto 设置消息失败"), 0));
    }
    return RRServerComm::getInstance()->requestRRServer(message, false, false);
}

QString RCefProtoRequest::protoFileName(const QString& command)
{
    // Without a point the result is plain "proto".
    const int point = command.indexOf(QLatin1Char('.'));
    return (point < 0 ? QString() : command.left(point + 1)) + QStringLiteral("proto");
}

bool RCefProtoRequest::makeMessage(RProtoBufMessage& message, const QString& command)
{
    return message.make(protoFileName(command), command);
}

bool RCefProtoRequest::setFields(RProtoBufMessage& message, const Json::Value& protoParam)
{
    if (protoParam.isNull()) {
        return true;
    }
    if (!protoParam.isObject()) {
        return false;
    }
    // The library keeps members in name order.
    for (auto it = protoParam.begin(); it != protoParam.end(); ++it) {
        const QString name = QString::fromStdString(it.name());
        const Json::Value& value = *it;
        if (value.isNull()) {
            continue;
        }
        if (value.isObject()) {
            return false;
        }
        if (value.isArray()) {
            // The results of addField() and setField() are not looked at, so a value that does not
            // fit is left out and the others still go in.
            for (const Json::Value& element : value) {
                addField(message, name, element);
            }
        } else {
            setField(message, name, value);
        }
    }
    return true;
}

bool RCefProtoRequest::setField(RProtoBufMessage& message, const QString& name, const Json::Value& value)
{
    if (!isScalar(value)) {
        return false;
    }
    switch (message.getFieldType(name)) {
    case RProtoBufMessage::TYPE_INT64:
        return fitsAsNumber(value) && message.setInt64(name, RCefJson::toInt64(value));
    case RProtoBufMessage::TYPE_INT32:
        // The range is tested before the conversion: 3000000000 is numeric but too large for a
        // signed 32-bit field, so it is skipped.
        return fitsAsNumber(value) && value.isConvertibleTo(Json::intValue)
            && message.setInt32(name, RCefJson::toInt(value));
    case RProtoBufMessage::TYPE_BOOL:
        return fitsAsNumber(value) && message.setBool(name, RCefJson::toBool(value));
    case RProtoBufMessage::TYPE_STRING:
        return message.setString(name, RCefJson::toText(value));
    case RProtoBufMessage::TYPE_UINT32:
        return fitsAsNumber(value) && value.isConvertibleTo(Json::uintValue)
            && message.setUint32(name, RCefJson::toUInt(value));
    default:
        return false;
    }
}

bool RCefProtoRequest::addField(RProtoBufMessage& message, const QString& name, const Json::Value& value)
{
    if (!isScalar(value)) {
        return false;
    }
    switch (message.getFieldType(name)) {
    case RProtoBufMessage::TYPE_INT64:
        return fitsAsNumber(value) && message.addInt64(name, RCefJson::toInt64(value));
    case RProtoBufMessage::TYPE_INT32:
        return fitsAsNumber(value) && value.isConvertibleTo(Json::intValue)
            && message.addInt32(name, RCefJson::toInt(value));
    case RProtoBufMessage::TYPE_STRING:
        return message.addString(name, RCefJson::toText(value));
    // Arrays are carried for the three types above; an array given for a bool or uint32 field adds
    // nothing.
    default:
        return false;
    }
}
