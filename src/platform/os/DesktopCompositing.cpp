// Asks the X server through libxcb, loaded at run time so that the build
// needs no X11 development files.
#include "os/DesktopCompositing.h"

#include <QGuiApplication>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <cstdint>
#include <cstdlib>

namespace peltra::os {

namespace {

// The few protocol records used, laid out as the X protocol fixes them.
struct XcbConnection;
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
struct XcbSelectionOwnerReply
{
    uint8_t responseType;
    uint8_t pad0;
    uint16_t sequence;
    uint32_t length;
    uint32_t owner;
};

class CompositingQuery
{
public:
    static CompositingQuery& instance()
    {
        static CompositingQuery query;
        return query;
    }

    // True while the selection has an owner; false without an X server to ask.
    bool managerRunning()
    {
        QMutexLocker locker(&m_lock);
        if (!connectOnce() || m_selection == 0) {
            return false;
        }
        XcbSelectionOwnerReply* reply
            = m_selectionOwnerReply(m_connection, m_selectionOwner(m_connection, m_selection), nullptr);
        const bool owned = reply && reply->owner != 0;
        std::free(reply);
        return owned;
    }

private:
    using Connect = XcbConnection* (*)(const char*, int*);
    using HasError = int (*)(XcbConnection*);
    using InternAtom = XcbCookie (*)(XcbConnection*, uint8_t, uint16_t, const char*);
    using InternAtomReply = XcbInternAtomReply* (*)(XcbConnection*, XcbCookie, void**);
    using SelectionOwner = XcbCookie (*)(XcbConnection*, uint32_t);
    using SelectionOwnerReply = XcbSelectionOwnerReply* (*)(XcbConnection*, XcbCookie, void**);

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
        auto internAtom = reinterpret_cast<InternAtom>(library.resolve("xcb_intern_atom"));
        auto internAtomReply = reinterpret_cast<InternAtomReply>(library.resolve("xcb_intern_atom_reply"));
        m_selectionOwner = reinterpret_cast<SelectionOwner>(library.resolve("xcb_get_selection_owner"));
        m_selectionOwnerReply = reinterpret_cast<SelectionOwnerReply>(library.resolve("xcb_get_selection_owner_reply"));
        if (!connect || !hasError || !internAtom || !internAtomReply || !m_selectionOwner || !m_selectionOwnerReply) {
            return false;
        }
        int screenNumber = 0;
        XcbConnection* connection = connect(nullptr, &screenNumber);
        if (!connection || hasError(connection)) {
            return false;
        }
        m_connection = connection;
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNumber);
        XcbInternAtomReply* reply
            = internAtomReply(connection, internAtom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
        m_selection = reply ? reply->atom : 0;
        std::free(reply);
        return true;
    }

    QMutex m_lock;
    bool m_tried = false;
    XcbConnection* m_connection = nullptr;
    uint32_t m_selection = 0;
    SelectionOwner m_selectionOwner = nullptr;
    SelectionOwnerReply m_selectionOwnerReply = nullptr;
};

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
    return CompositingQuery::instance().managerRunning();
}

void setDesktopCompositingProvider(std::function<bool()> query)
{
    provider() = std::move(query);
}

} // namespace peltra::os
