// Asks the X server through libxcb, loaded at run time so that the build
// needs no X11 development files.
#include "os/DesktopCompositing.h"

#include "os/XcbLink.h"

#include <QGuiApplication>
#include <QMutexLocker>

#include <cstdint>
#include <cstdlib>

namespace peltra::os {

namespace {

struct XcbSelectionOwnerReply
{
    uint8_t responseType;
    uint8_t pad0;
    uint16_t sequence;
    uint32_t length;
    uint32_t owner;
};

using SelectionOwnerFn = xcb::Cookie (*)(xcb::Connection*, uint32_t);
using SelectionOwnerReplyFn = XcbSelectionOwnerReply* (*)(xcb::Connection*, xcb::Cookie, void**);

// True while the compositing manager's selection has an owner; false without
// an X server to ask.
bool managerRunning()
{
    xcb::Link& link = xcb::Link::instance();
    QMutexLocker locker(&link.lock());
    if (!link.connected()) {
        return false;
    }
    const uint32_t selection = link.atom("_NET_WM_CM_S" + QByteArray::number(link.screenNumber()));
    auto selectionOwner = link.resolve<SelectionOwnerFn>("xcb_get_selection_owner");
    auto selectionOwnerReply = link.resolve<SelectionOwnerReplyFn>("xcb_get_selection_owner_reply");
    if (selection == 0 || !selectionOwner || !selectionOwnerReply) {
        return false;
    }
    XcbSelectionOwnerReply* reply
        = selectionOwnerReply(link.connection(), selectionOwner(link.connection(), selection), nullptr);
    const bool owned = reply && reply->owner != 0;
    std::free(reply);
    return owned;
}

std::function<bool()>& provider()
{
    static std::function<bool()> query;
    return query;
}

} // namespace

bool desktopComposites()
{
    if (provider()) {
        return provider()();
    }
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return true;
    }
    return managerRunning();
}

void setDesktopCompositingProvider(std::function<bool()> query)
{
    provider() = std::move(query);
}

} // namespace peltra::os
