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

ForegroundWindow queryDisplay()
{
    xcb::Link& link = xcb::Link::instance();
    QMutexLocker locker(&link.lock());
    ForegroundWindow window;
    if (!link.connected()) {
        return window;
    }
    const QByteArray active = property(link, link.root(), link.atom("_NET_ACTIVE_WINDOW"), kAtomWindow, 1);
    if (active.size() < 4) {
        return window;
    }
    const uint32_t id = *reinterpret_cast<const uint32_t*>(active.constData());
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

QString windowManagerName()
{
    xcb::Link& link = xcb::Link::instance();
    QMutexLocker locker(&link.lock());
    if (!link.connected()) {
        return QString();
    }
    const QByteArray check = property(link, link.root(), link.atom("_NET_SUPPORTING_WM_CHECK"), kAtomWindow, 1);
    if (check.size() < 4) {
        return QString();
    }
    const uint32_t id = *reinterpret_cast<const uint32_t*>(check.constData());
    return id == 0 ? QString()
                   : QString::fromUtf8(property(link, id, link.atom("_NET_WM_NAME"), link.atom("UTF8_STRING"), 64));
}

} // namespace peltra::os
