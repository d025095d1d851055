// Reading the JSON of a chat card: parsed whole, comments allowed; a missing
// key reads as an empty text or 0, a number or a boolean under a text key as
// its text, and a value that cannot be converted (an array or an object
// where a text or a number belongs) as missing.
#pragma once

#include <QString>

#include <json/value.h>

namespace cardjson {

// False with the parser's messages in errors when the text is not JSON, or
// when its root is not an object (a card's fields are an object's keys).
bool parse(const QString& text, Json::Value* root, QString* errors);

QString text(const Json::Value& root, const char* key);
int integer(const Json::Value& root, const char* key);

} // namespace cardjson
