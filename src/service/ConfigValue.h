// Values of the process-wide configuration (RGlobalConfig) by key, and the
// ones most callers read: the signed-in user's id and the image server.
#pragma once

#include "rnetwork/RGlobalConfig.h"

#include <QString>

namespace peltra {

// The configuration's value of the key; empty when it has none.
inline QString config(const char* key)
{
    return RGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// The signed-in user's id ("userId"); empty before a sign-in.
inline QString ownUserId()
{
    return config("userId");
}

// The address the server's pictures lie under ("ImageResServer").
inline QString imageServer()
{
    return config("ImageResServer");
}

// A picture's address: one of its own ("http...") as it is, else the path on
// the image server.
inline QString withImageServer(const QString& path)
{
    return path.startsWith(QLatin1String("http")) ? path : imageServer() + path;
}

} // namespace peltra
