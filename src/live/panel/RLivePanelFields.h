// Small helpers the live window's source files share: configuration values
// and broadcast fields by name (absent text reads empty, numbers 0, flags
// false), white text of a banner and a banner's flash animation.
#pragma once

#include "rglobal/RFlashConfigMgr.h"
#include "room/chat/ScrollBannerInfo.h"
#include "service/ConfigValue.h"
#include "service/MessageFields.h"

namespace livepanel {

using peltra::config;
using peltra::flag;
using peltra::number;
using peltra::number64;
using peltra::text;

// The value in white, as the banners' rich text writes it.
inline QString white(const QString& value)
{
    return QStringLiteral("<font color=#fff>%1</font>").arg(value);
}

// The banner plays the named flash animation.
inline void setFlash(ScrollBannerInfo& banner, const QString& name)
{
    RFlashConfigMgr* flashes = RFlashConfigMgr::getInstance();
    banner.flashName = name;
    // Unknown names have neither path nor address: nothing is fetched for them.
    banner.flashPath = flashes->getFlashPath(name);
    banner.flashUrl = flashes->getFlashUrl(name);
}

} // namespace livepanel
