/*
 * Parses a card's text into a JSON object and reads single fields from it leniently. parse() has
 * to succeed first, because text() and integer() look up keys on its root.
 */
#include "im/items/CardJson.h"

#include <json/reader.h>

namespace cardjson {

bool parse(const QString& text, Json::Value* root, QString* errors)
{
    Json::Reader reader;
    const std::string utf8 = text.toStdString();
    if (!reader.parse(utf8, *root, true)) {
        *errors = QString::fromStdString(reader.getFormattedErrorMessages());
        return false;
    }
    // Looking up a key is an error on an array, a string or a number, so such roots are refused
    // here.
    if (!root->isObject()) {
        *errors = QStringLiteral("* Line 1, Column 1\n  A card's data must be an object.\n");
        return false;
    }
    return true;
}

QString text(const Json::Value& root, const char* key)
{
    const Json::Value& value = root[key];
    if (value.isString() || value.isBool() || value.isIntegral()) {
        return QString::fromStdString(value.asString());
    }
    // Integral numbers were handled above. QString::number() keeps six significant digits, so
    // 1234567.5 reads as 1.23457e+06.
    if (value.isDouble()) {
        return QString::number(value.asDouble());
    }
    return QString();
}

int integer(const Json::Value& root, const char* key)
{
    const Json::Value& value = root[key];
    if (value.isBool()) {
        return value.asBool() ? 1 : 0;
    }
    // asInt() throws for a number outside the int range, so 3000000000 reads as 0, while 3.7 is
    // cut to 3.
    if (value.isNumeric() && value.isConvertibleTo(Json::intValue)) {
        return value.asInt();
    }
    if (value.isString()) {
        // senders write counts as text as often as numbers
        bool ok = false;
        // The whole text must be a number: " 12 " gives 12, "12a" gives 0.
        const int number = QString::fromStdString(value.asString()).trimmed().toInt(&ok);
        return ok ? number : 0;
    }
    return 0;
}

} // namespace cardjson
