// Small readers the live window's source files share: configuration values
// and broadcast fields by name (absent text reads empty, numbers 0, flags
// false).
#pragma once

#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"

#include <QString>

namespace livepanel {

inline QString config(const char* key)
{
    return RGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

inline QString text(const RProtoMsgPtr& msg, const char* name)
{
    QString value;
    msg->getString(QLatin1String(name), value);
    return value;
}

inline qint32 number(const RProtoMsgPtr& msg, const char* name)
{
    qint32 value = 0;
    msg->getInt32(QLatin1String(name), value, 0);
    return value;
}

inline qint64 number64(const RProtoMsgPtr& msg, const char* name)
{
    qint64 value = 0;
    msg->getInt64(QLatin1String(name), value, 0);
    return value;
}

inline bool flag(const RProtoMsgPtr& msg, const char* name)
{
    bool value = false;
    msg->getBool(QLatin1String(name), value);
    return value;
}

} // namespace livepanel
