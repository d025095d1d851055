// Stands in for the Windows foreground-window query: asks the X server through
// libxcb, loaded at run time so that the build needs no X11 development files.
#include "os/ForegroundWindow.h"

#include "os/XcbLink.h"

#include <QMutexLocker>

#include <cstdint>
#include <cstdlib>

namespace peltra::os {

namespace {

struct XcbGetPropertyReply
{
    uint8_t responseType;
    uint8_t format;
    uint16_t sequence;
    uint32_t length;
    uint32_t type;
    uint32_t bytesAfter;
    uint32_t valueLen;
    uint8_t pad0[12];
};

constexpr uint32_t kAtomWindow = 33;
constexpr uint32_t kAtomCardinal = 6;
constexpr uint32_t kAtomString = 31;
constexpr uint32_t kAtomWmName = 39;
constexpr uint32_t kAnyPropertyType = 0;

using GetPropertyFn = xcb::Cookie (*)(xcb::Connection*, uint8_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);
using GetPropertyReplyFn = XcbGetPropertyReply* (*)(xcb::Connection*, xcb::Cookie, void**);
using PropertyValueFn = void* (*)(const XcbGetPropertyReply*);
using PropertyLengthFn = int (*)(const XcbGetPropertyReply*);

struct XcbGetInputFocusReply
{
    uint8_t responseType;
    uint8_t revertTo;
    uint16_t sequence;
    uint32_t length;
    uint32_t focus;
};

struct XcbQueryTreeReply
{
    uint8_t responseType;
    uint8_t pad0;
    uint16_t sequence;
    uint32_t length;
    uint32_t root;
    uint32_t parent;
    uint16_t childrenLen;
    uint8_t pad1[14];
};

using GetInputFocusFn = xcb::Cookie (*)(xcb::Connection*);
using GetInputFocusReplyFn = XcbGetInputFocusReply* (*)(xcb::Connection*, xcb::Cookie, void**);
using QueryTreeFn = xcb::Cookie (*)(xcb::Connection*, uint32_t);
using QueryTreeReplyFn = XcbQueryTreeReply* (*)(xcb::Connection*, xcb::Cookie, void**);

// A property of a window, empty when it has none.
QByteArray property(xcb::Link& link, uint32_t window, uint32_t name, uint32_t type, uint32_t longs)
{
    auto getProperty = link.resolve<GetPropertyFn>("xcb_get_property");
    auto getPropertyReply = link.resolve<GetPropertyReplyFn>("xcb_get_property_reply");
    auto propertyValue = link.resolve<PropertyValueFn>("xcb_get_property_value");
    auto propertyLength = link.resolve<PropertyLengthFn>("xcb_get_property_value_length");
    if (name == 0 || !getProperty || !getPropertyReply || !propertyValue || !propertyLength) {
        return QByteArray();
    }
    const xcb::Cookie cookie
        = getProperty(link.connection(), 0, window, name, type ? type : kAnyPropertyType, 0, longs);
    XcbGetPropertyReply* reply = getPropertyReply(link.connection(), cookie, nullptr);
    QByteArray value;
    if (reply && reply->type != 0) {
        const int length = propertyLength(reply);
        if (length > 0) {
            value = QByteArray(static_cast<const char*>(propertyValue(reply)), length);
        }
    }
    std::free(reply);
    return value;
}

// The window that has the keyboard's focus, or the nearest window above it
// that says which program it belongs to; 0 when none has it.
uint32_t focusedWindow(xcb::Link& link)
{
    auto getFocus = link.resolve<GetInputFocusFn>("xcb_get_input_focus");
    auto getFocusReply = link.resolve<GetInputFocusReplyFn>("xcb_get_input_focus_reply");
    auto queryTree = link.resolve<QueryTreeFn>("xcb_query_tree");
    auto queryTreeReply = link.resolve<QueryTreeReplyFn>("xcb_query_tree_reply");
    if (!getFocus || !getFocusReply || !queryTree || !queryTreeReply) {
        return 0;
    }
    XcbGetInputFocusReply* reply = getFocusReply(link.connection(), getFocus(link.connection()), nullptr);
    uint32_t window = reply ? reply->focus : 0;
    std::free(reply);
    // (None and PointerRoot: nothing has the focus.)
    const uint32_t pidAtom = link.atom("_NET_WM_PID");
    for (int depth = 0; window > 1 && window != link.root() && depth < 16; ++depth) {
        if (!property(link, window, pidAtom, kAtomCardinal, 1).isEmpty()) {
            return window;
        }
        XcbQueryTreeReply* tree = queryTreeReply(link.connection(), queryTree(link.connection(), window), nullptr);
        window = tree ? tree->parent : 0;
        std::free(tree);
    }
    return 0;
}

ForegroundWindow queryDisplay()
{
    xcb::Link& link = xcb::Link::instance();
    QMutexLocker locker(&link.lock());
    ForegroundWindow window;
    if (!link.connected()) {
        return window;
    }
    const QByteArray active = property(link, link.root(), link.atom("_NET_ACTIVE_WINDOW"), kAtomWindow, 1);
    uint32_t id = active.size() >= 4 ? *reinterpret_cast<const uint32_t*>(active.constData()) : 0;
    if (id == 0) {
        // A window manager that does not name the active window: the window
        // with the keyboard's focus is the one the user works in.
        id = focusedWindow(link);
    }
    if (id == 0) {
        return window;
    }
    window.exists = true;
    window.windowId = id;
    QByteArray title = property(link, id, link.atom("_NET_WM_NAME"), link.atom("UTF8_STRING"), 1024);
    if (title.isEmpty()) {
        title = property(link, id, kAtomWmName, kAtomString, 1024);
    }
    window.title = QString::fromUtf8(title);
    const QByteArray pid = property(link, id, link.atom("_NET_WM_PID"), kAtomCardinal, 1);
    if (pid.size() >= 4) {
        window.pid = *reinterpret_cast<const uint32_t*>(pid.constData());
    }
    return window;
}

std::function<ForegroundWindow()>& provider()
{
    static std::function<ForegroundWindow()> query;
    return query;
}

} // namespace

ForegroundWindow foregroundWindow()
{
    if (provider()) {
        return provider()();
    }
    return queryDisplay();
}

void setForegroundWindowProvider(std::function<ForegroundWindow()> query)
{
    provider() = std::move(query);
}

} // namespace peltra::os
