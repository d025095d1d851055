// Reading the JSON that pages send through the browser-view bridge.
//
// Pages are outside input: a member of an unexpected type reads as absent
// (the empty text, 0 or false) instead of making the JSON library throw, and
// a non-object read as an object has no members.
#pragma once

#include <json/json.h>

#include <QByteArray>
#include <QString>

namespace RCefJson {

// The member of an object, or null when v is not an object or lacks it.
const Json::Value& member(const Json::Value& v, const char* key);
// The "param" member of a page call or query.
inline const Json::Value& param(const Json::Value& call)
{
    return member(call, "param");
}

// The JSON library's conversions, with a wrong-typed value reading as absent:
// text also takes numbers and bools (their decimal text), integers take
// integral values in range and bools, and a bool takes numbers.
QString toText(const Json::Value& v);
int toInt(const Json::Value& v);
qint64 toInt64(const Json::Value& v);
quint32 toUInt(const Json::Value& v);
bool toBool(const Json::Value& v);

inline QString text(const Json::Value& obj, const char* key)
{
    return toText(member(obj, key));
}
inline int integer(const Json::Value& obj, const char* key)
{
    return toInt(member(obj, key));
}
inline bool boolean(const Json::Value& obj, const char* key)
{
    return toBool(member(obj, key));
}
// Present and not null.
inline bool has(const Json::Value& obj, const char* key)
{
    return !member(obj, key).isNull();
}

// Parses UTF-8 text (comments collected). False with the library's formatted
// messages in *errors when it is not JSON.
bool parse(const QByteArray& utf8, Json::Value& out, QString* errors);

// The reply text of a page query: {"state":…,"errorMsg":"…"} with
// ,"data":… before the closing brace when data is not empty. The error text
// is written as a JSON string; the data as given (it must itself be JSON).
QString responseJson(int state, const QString& errorMsg, const QString& data);

// Compact text, members in name order.
QString compact(const Json::Value& v);
// Indented text (4 blanks, a line break at the end).
QString indented(const Json::Value& v);

} // namespace RCefJson
