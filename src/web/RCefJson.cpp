/*
 * Reads single values out of parsed page messages without letting a bad one throw, and writes the
 * JSON text that goes back. A lookup yields a reference either to the member or to one shared
 * null, which the converters turn into the empty text, 0 or false. Each converter checks the type
 * first and also catches what the library throws.
 */
#include "web/RCefJson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <memory>
#include <sstream>

namespace RCefJson {

// The reference points into v or at the shared null, so it must not be used after v is gone. The
// object check comes first because find throws on, for example, an array.
const Json::Value& member(const Json::Value& v, const char* key)
{
    static const Json::Value null;
    if (!v.isObject()) {
        return null;
    }
    const Json::Value* found = v.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : null;
}

QString toText(const Json::Value& v)
{
    try {
        if (v.isString() || v.isNumeric() || v.isBool()) {
            return QString::fromStdString(v.asString());
        }
    } catch (const std::exception&) { }
    return QString();
}

int toInt(const Json::Value& v)
{
    try {
        // The range is checked before asInt, which throws outside int: 3000000000 gives 0 here,
        // while toUInt takes it and turns -1 into 0.
        if ((v.isNumeric() || v.isBool()) && v.isConvertibleTo(Json::intValue)) {
            return v.asInt();
        }
    } catch (const std::exception&) { }
    return 0;
}

qint64 toInt64(const Json::Value& v)
{
    try {
        // Whole numbers are read directly, since a detour through double would lose digits above
        // 2^53.
        if (v.isBool() || v.isInt64()) {
            return v.isBool() ? qint64(v.asBool()) : qint64(v.asInt64());
        }
        // Fractions are cut, as the library's own conversion does.
        if (v.isDouble() && v.asDouble() > -9.2e18 && v.asDouble() < 9.2e18) {
            return v.asInt64();
        }
    } catch (const std::exception&) { }
    return 0;
}

quint32 toUInt(const Json::Value& v)
{
    try {
        if ((v.isNumeric() || v.isBool()) && v.isConvertibleTo(Json::uintValue)) {
            return v.asUInt();
        }
    } catch (const std::exception&) { }
    return 0;
}

bool toBool(const Json::Value& v)
{
    try {
        if (v.isBool() || v.isNumeric()) {
            return v.asBool();
        }
    } catch (const std::exception&) { }
    return false;
}

bool parse(const QByteArray& utf8, Json::Value& out, QString* errors)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string messages;
    out = Json::Value();
    const bool ok = reader->parse(utf8.constData(), utf8.constData() + utf8.size(), &out, &messages);
    if (errors) {
        *errors = QString::fromStdString(messages);
    }
    return ok;
}

QString responseJson(int state, const QString& errorMsg, const QString& data)
{
    // The text as a JSON string, quotes included.
    const QByteArray quoted = QJsonDocument(QJsonArray { errorMsg }).toJson(QJsonDocument::Compact);
    // The text was wrapped in an array because a document takes an array or object at its top;
    // cutting the first and last byte turns ["no"] into "no".
    QString text = QStringLiteral("{\"state\":") + QString::number(state) + QStringLiteral(",\"errorMsg\":")
        + QString::fromUtf8(quoted.mid(1, quoted.size() - 2));
    if (!data.isEmpty()) {
        text += QStringLiteral(",\"data\":") + data;
    }
    return text + QLatin1Char('}');
}

QString compact(const Json::Value& v)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return QString::fromStdString(Json::writeString(builder, v));
}

QString indented(const Json::Value& v)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "    ";
    return QString::fromStdString(Json::writeString(builder, v)) + QLatin1Char('\n');
}

} // namespace RCefJson
