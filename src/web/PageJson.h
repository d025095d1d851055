// Members of the JSON messages in-process pages send, by name: a member that
// is missing or of another type reads as the empty text or the fallback.
#pragma once

#include <QJsonObject>
#include <QString>

namespace peltra {

inline QString jsonText(const QJsonObject& message, const char* key)
{
    return message.value(QLatin1String(key)).toString();
}

inline int jsonNumber(const QJsonObject& message, const char* key, int fallback = 0)
{
    return message.value(QLatin1String(key)).toInt(fallback);
}

} // namespace peltra
