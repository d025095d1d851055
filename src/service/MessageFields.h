// Readers of a message's fields by name: an absent field reads as the
// fallback (the empty text, 0 or false unless the caller names another).
// Names come as C strings or, where a caller reads many fields and builds its
// names once (QStringLiteral), as texts.
#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QString>

namespace peltra {

inline QString text(const RProtoMsgPtr& msg, const char* name)
{
    QString value;
    msg->getString(QLatin1String(name), value, QString());
    return value;
}

inline qint32 number(const RProtoMsgPtr& msg, const char* name, qint32 fallback = 0)
{
    qint32 value = fallback;
    msg->getInt32(QLatin1String(name), value, fallback);
    return value;
}

inline qint64 number64(const RProtoMsgPtr& msg, const char* name)
{
    qint64 value = 0;
    msg->getInt64(QLatin1String(name), value, 0);
    return value;
}

inline bool flag(const RProtoMsgPtr& msg, const QString& name, bool fallback = false)
{
    bool value = fallback;
    msg->getBool(name, value, fallback);
    return value;
}

inline bool flag(const RProtoMsgPtr& msg, const char* name, bool fallback = false)
{
    bool value = fallback;
    msg->getBool(QLatin1String(name), value, fallback);
    return value;
}

// Leaves out as it was when the field is absent (or not a 32-bit integer).
inline void readInt(const RProtoMsgPtr& msg, const QString& name, qint32& out)
{
    msg->getInt32(name, &out);
}

inline void readInt(const RProtoMsgPtr& msg, const char* name, qint32& out)
{
    msg->getInt32(QLatin1String(name), &out);
}

} // namespace peltra
