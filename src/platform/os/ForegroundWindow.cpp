// Stands in for the Windows foreground-window query: asks the X server through
// libxcb, loaded at run time so that the build needs no X11 development files.
#include "os/ForegroundWindow.h"

#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <cstdint>
#include <cstdlib>

namespace peltra::os {

namespace {

// The few protocol records used, laid out as the X protocol fixes them.
struct XcbConnection;
struct XcbSetup;
struct XcbScreen
{
    uint32_t root;
};
struct XcbScreenIterator
{
    XcbScreen* data;
    int rem;
    int index;
};
struct XcbCookie
{
    unsigned int sequence;
};
struct XcbInternAtomReply
{
    uint8_t responseType;
    uint8_t pad0;
    uint16_t sequence;
    uint32_t length;
    uint32_t atom;
};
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
constexpr uint32_t kAnyPropertyType = 0;

class XcbLink
{
public:
    static XcbLink& instance()
    {
        static XcbLink link;
        return link;
    }

    ForegroundWindow query()
    {
        QMutexLocker locker(&m_lock);
        ForegroundWindow window;
        if (!connectOnce()) {
            return window;
        }
        const QByteArray active = property(m_root, m_activeAtom, kAtomWindow, 1);
        if (active.size() < 4) {
            return window;
        }
        const uint32_t id = *reinterpret_cast<const uint32_t*>(active.constData());
        if (id == 0) {
            return window;
        }
        window.exists = true;
        window.windowId = id;
        QByteArray title = property(id, m_nameAtom, m_utf8Atom, 1024);
        if (title.isEmpty()) {
            title = property(id, kAtomWmName, kAtomString, 1024);
        }
        window.title = QString::fromUtf8(title);
        const QByteArray pid = property(id, m_pidAtom, kAtomCardinal, 1);
        if (pid.size() >= 4) {
            window.pid = *reinterpret_cast<const uint32_t*>(pid.constData());
        }
        return window;
    }

private:
    static constexpr uint32_t kAtomWmName = 39;

    using Connect = XcbConnection* (*)(const char*, int*);
    using HasError = int (*)(XcbConnection*);
    using GetSetup = const XcbSetup* (*)(XcbConnection*);
    using RootsIterator = XcbScreenIterator (*)(const XcbSetup*);
    using InternAtom = XcbCookie (*)(XcbConnection*, uint8_t, uint16_t, const char*);
    using InternAtomReply = XcbInternAtomReply* (*)(XcbConnection*, XcbCookie, void**);
    using GetProperty = XcbCookie (*)(XcbConnection*, uint8_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);
    using GetPropertyReply = XcbGetPropertyReply* (*)(XcbConnection*, XcbCookie, void**);
    using PropertyValue = void* (*)(const XcbGetPropertyReply*);
    using PropertyLength = int (*)(const XcbGetPropertyReply*);

    bool connectOnce()
    {
        if (m_tried) {
            return m_connection != nullptr;
        }
        m_tried = true;
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            return false;
        }
        QLibrary library(QStringLiteral("xcb"), 1);
        if (!library.load()) {
            return false;
        }
        auto connect = reinterpret_cast<Connect>(library.resolve("xcb_connect"));
        auto hasError = reinterpret_cast<HasError>(library.resolve("xcb_connection_has_error"));
        auto getSetup = reinterpret_cast<GetSetup>(library.resolve("xcb_get_setup"));
        auto roots = reinterpret_cast<RootsIterator>(library.resolve("xcb_setup_roots_iterator"));
        m_internAtom = reinterpret_cast<InternAtom>(library.resolve("xcb_intern_atom"));
        m_internAtomReply = reinterpret_cast<InternAtomReply>(library.resolve("xcb_intern_atom_reply"));
        m_getProperty = reinterpret_cast<GetProperty>(library.resolve("xcb_get_property"));
        m_getPropertyReply = reinterpret_cast<GetPropertyReply>(library.resolve("xcb_get_property_reply"));
        m_propertyValue = reinterpret_cast<PropertyValue>(library.resolve("xcb_get_property_value"));
        m_propertyLength = reinterpret_cast<PropertyLength>(library.resolve("xcb_get_property_value_length"));
        if (!connect || !hasError || !getSetup || !roots || !m_internAtom || !m_internAtomReply || !m_getProperty
            || !m_getPropertyReply || !m_propertyValue || !m_propertyLength) {
            return false;
        }
        int screenNumber = 0;
        XcbConnection* connection = connect(nullptr, &screenNumber);
        if (!connection || hasError(connection)) {
            return false;
        }
        XcbScreenIterator it = roots(getSetup(connection));
        for (int i = 0; i < screenNumber && it.rem > 1; ++i) {
            --it.rem;
            ++it.data;
        }
        if (!it.data) {
            return false;
        }
        m_connection = connection;
        m_root = it.data->root;
        m_activeAtom = atom("_NET_ACTIVE_WINDOW");
        m_nameAtom = atom("_NET_WM_NAME");
        m_utf8Atom = atom("UTF8_STRING");
        m_pidAtom = atom("_NET_WM_PID");
        return true;
    }

    uint32_t atom(const char* name)
    {
        const XcbCookie cookie = m_internAtom(m_connection, 0, uint16_t(qstrlen(name)), name);
        XcbInternAtomReply* reply = m_internAtomReply(m_connection, cookie, nullptr);
        const uint32_t value = reply ? reply->atom : 0;
        std::free(reply);
        return value;
    }

    QByteArray property(uint32_t window, uint32_t name, uint32_t type, uint32_t longs)
    {
        if (name == 0) {
            return QByteArray();
        }
        const XcbCookie cookie = m_getProperty(m_connection, 0, window, name, type ? type : kAnyPropertyType, 0, longs);
        XcbGetPropertyReply* reply = m_getPropertyReply(m_connection, cookie, nullptr);
        QByteArray value;
        if (reply && reply->type != 0) {
            const int length = m_propertyLength(reply);
            if (length > 0) {
                value = QByteArray(static_cast<const char*>(m_propertyValue(reply)), length);
            }
        }
        std::free(reply);
        return value;
    }

    QMutex m_lock;
    bool m_tried = false;
    XcbConnection* m_connection = nullptr;
    uint32_t m_root = 0;
    uint32_t m_activeAtom = 0;
    uint32_t m_nameAtom = 0;
    uint32_t m_utf8Atom = 0;
    uint32_t m_pidAtom = 0;
    InternAtom m_internAtom = nullptr;
    InternAtomReply m_internAtomReply = nullptr;
    GetProperty m_getProperty = nullptr;
    GetPropertyReply m_getPropertyReply = nullptr;
    PropertyValue m_propertyValue = nullptr;
    PropertyLength m_propertyLength = nullptr;
};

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
    return XcbLink::instance().query();
}

void setForegroundWindowProvider(std::function<ForegroundWindow()> query)
{
    provider() = std::move(query);
}

} // namespace peltra::os
