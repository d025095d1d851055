#pragma once

#include <QString>

// Percent-encodes the UTF-8 bytes of a text; letters, digits and "-._~" stay as they are.
QString urlEncode(const QString& text);
// The one decoder of percent-escaped texts (names, templates' arguments, room
// names from the server): %XX escapes of UTF-8 bytes become their characters;
// "+" stays "+"; a "%" not followed by two hex digits stays as written. A text
// whose escapes do not decode to valid UTF-8 was not escaped and comes back
// as it is, as does a text without any escape ("100%", "%zz").
QString urlDecode(const QString& text);
// A server address and a path on it, with exactly one "/" between them
// ("http://h/" + "/a" and "http://h" + "a" both give "http://h/a"); an empty
// base or path gives the other as it stands.
QString joinUrlPath(const QString& base, const QString& path);
