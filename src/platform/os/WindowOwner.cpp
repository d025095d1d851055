// Notes the desktop reads on a window of any program (the page program's
// windows, which belong to a window of the client): through libxcb on the
// connection the toolkit already has.
#include "os/WindowOwner.h"

#include "os/XcbLink.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace peltra::os {

namespace {

struct XcbGenericError
{
    uint8_t responseType;
    uint8_t errorCode;
};

using RequestCheckFn = XcbGenericError* (*)(xcb::Connection*, xcb::Cookie);
using ChangePropertyCheckedFn
    = xcb::Cookie (*)(xcb::Connection*, uint8_t, uint32_t, uint32_t, uint32_t, uint8_t, uint32_t, const void*);
using DeletePropertyCheckedFn = xcb::Cookie (*)(xcb::Connection*, uint32_t, uint32_t);

constexpr uint32_t kTypeWindow = 33;
constexpr uint32_t kTypeAtom = 4;
constexpr uint32_t kAtomWmTransientFor = 68;
constexpr uint8_t kPropModeReplace = 0;

// Whether the server took the checked request.
bool taken(xcb::Link& link, xcb::Cookie cookie)
{
    auto check = link.resolve<RequestCheckFn>("xcb_request_check");
    if (!check) {
        return false;
    }
    XcbGenericError* error = check(link.connection(), cookie);
    const bool ok = error == nullptr;
    std::free(error);
    return ok;
}

} // namespace

bool setOwnerWindow(quint64 window, quint64 owner)
{
    xcb::Link& link = xcb::Link::instance();
    QMutexLocker locker(&link.lock());
    if (window == 0 || !link.connected()) {
        return false;
    }
    if (owner == 0) {
        auto remove = link.resolve<DeletePropertyCheckedFn>("xcb_delete_property_checked");
        return remove && taken(link, remove(link.connection(), uint32_t(window), kAtomWmTransientFor));
    }
    auto change = link.resolve<ChangePropertyCheckedFn>("xcb_change_property_checked");
    const uint32_t value = uint32_t(owner);
    return change
        && taken(link,
            change(link.connection(), kPropModeReplace, uint32_t(window), kAtomWmTransientFor, kTypeWindow, 32, 1,
                &value));
}

bool skipTaskbarBeforeMap(quint64 window)
{
    xcb::Link& link = xcb::Link::instance();
    QMutexLocker locker(&link.lock());
    if (window == 0 || !link.connected()) {
        return false;
    }
    auto change = link.resolve<ChangePropertyCheckedFn>("xcb_change_property_checked");
    const uint32_t state = link.atom("_NET_WM_STATE");
    const uint32_t skipping[] = { link.atom("_NET_WM_STATE_SKIP_TASKBAR"), link.atom("_NET_WM_STATE_SKIP_PAGER") };
    if (!change || state == 0 || skipping[0] == 0 || skipping[1] == 0) {
        return false;
    }
    // Added to the states the toolkit notes (it keeps those it finds), once:
    // a window shown again may still have them.
    const QByteArray noted = link.property(uint32_t(window), state, kTypeAtom, 64);
    const auto* atoms = reinterpret_cast<const uint32_t*>(noted.constData());
    if (std::count(atoms, atoms + noted.size() / int(sizeof(uint32_t)), skipping[0]) > 0) {
        return true;
    }
    constexpr uint8_t kPropModeAppend = 2;
    return taken(link, change(link.connection(), kPropModeAppend, uint32_t(window), state, kTypeAtom, 32, 2, skipping));
}

} // namespace peltra::os
