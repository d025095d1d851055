// Stands in for the Windows foreground-window query: asks the X server through
// libxcb, loaded at run time so that the build needs no X11 development files.
#include "os/ForegroundWindow.h"

#include "os/XcbLink.h"

#include <QMutexLocker>

#include <cstdint>

namespace peltra::os {

namespace {

constexpr uint32_t kAtomWindow = 33;
constexpr uint32_t kAtomCardinal = 6;
constexpr uint32_t kAtomString = 31;
constexpr uint32_t kAtomWmName = 39;
ForegroundWindow queryDisplay()
{
    xcb::Link& link = xcb::Link::instance();
    QMutexLocker locker(&link.lock());
    ForegroundWindow window;
    if (!link.connected()) {
        return window;
    }
    const QByteArray active = link.property(link.root(), link.atom("_NET_ACTIVE_WINDOW"), kAtomWindow, 1);
    if (active.size() < 4) {
        return window;
    }
    const uint32_t id = *reinterpret_cast<const uint32_t*>(active.constData());
    if (id == 0) {
        return window;
    }
    window.exists = true;
    window.windowId = id;
    QByteArray title = link.property(id, link.atom("_NET_WM_NAME"), link.atom("UTF8_STRING"), 1024);
    if (title.isEmpty()) {
        title = link.property(id, kAtomWmName, kAtomString, 1024);
    }
    window.title = QString::fromUtf8(title);
    const QByteArray pid = link.property(id, link.atom("_NET_WM_PID"), kAtomCardinal, 1);
    if (pid.size() >= 4) {
        window.pid = *reinterpret_cast<const uint32_t*>(pid.constData());
    }
    return window;
}

std::function<ForegroundWindow()>& foregroundQuery()
{
    static std::function<ForegroundWindow()> query;
    return query;
}

} // namespace

ForegroundWindow foregroundWindow()
{
    if (foregroundQuery()) {
        return foregroundQuery()();
    }
    return queryDisplay();
}

void setForegroundWindowProvider(std::function<ForegroundWindow()> query)
{
    foregroundQuery() = std::move(query);
}

} // namespace peltra::os
