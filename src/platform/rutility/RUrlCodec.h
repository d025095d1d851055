#pragma once

#include <QString>

// Percent-encodes the UTF-8 bytes of a text; letters, digits and "-._~" stay as they are.
QString urlEncode(const QString& text);
// Decodes %XX escapes (UTF-8); "+" stays "+"; a broken escape stays as written.
QString urlDecode(const QString& text);
// A server address and a path on it, with exactly one "/" between them
// ("http://h/" + "/a" and "http://h" + "a" both give "http://h/a"); an empty
// base or path gives the other as it stands.
QString joinUrlPath(const QString& base, const QString& path);
