#pragma once

#include <QString>

// Percent-encodes the UTF-8 bytes of a text; letters, digits and "-._~" stay as they are.
QString urlEncode(const QString& text);
// Decodes %XX escapes (UTF-8); "+" stays "+"; a broken escape stays as written.
QString urlDecode(const QString& text);
