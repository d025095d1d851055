/*
 * Borrows the X connection that Qt already holds and answers atom and property queries over it,
 * through libxcb functions looked up by name. One shared instance keeps the connection, root
 * window and known atoms. The first attempt made with an application present decides for good
 * whether there is a link. Atom lookups make that attempt themselves, while property reads return
 * empty until it has succeeded.
 */
#include "os/XcbLink.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <cstdlib>

namespace peltra::os::xcb {

namespace {

struct Setup;
struct Screen
{
    uint32_t root;
};
struct ScreenIterator
{
    Screen* data;
    int rem;
    int index;
};
struct InternAtomReply
{
    uint8_t responseType;
    uint8_t pad0;
    uint16_t sequence;
    uint32_t length;
    uint32_t atom;
};

using GetSetupFn = const Setup* (*)(Connection*);
using RootsIteratorFn = ScreenIterator (*)(const Setup*);
using InternAtomFn = Cookie (*)(Connection*, uint8_t, uint16_t, const char*);
using InternAtomReplyFn = InternAtomReply* (*)(Connection*, Cookie, void**);

// Field order and widths must match libxcb's reply, since the code reads it through this type: the
// header fields put type at byte 8.
struct GetPropertyReply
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
using GetPropertyFn = Cookie (*)(Connection*, uint8_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);
using GetPropertyReplyFn = GetPropertyReply* (*)(Connection*, Cookie, void**);
using PropertyValueFn = void* (*)(const GetPropertyReply*);
using PropertyLengthFn = int (*)(const GetPropertyReply*);

} // namespace

Link& Link::instance()
{
    static Link link;
    return link;
}

bool Link::connected()
{
    if (m_tried) {
        return m_connection != nullptr;
    }
    // The toolkit's own connection: the client opens none of its own. (Asked
    // again once there is an application.)
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!gui) {
        return false;
    }
    // Set before the checks below, so a failure on any of them is final, whereas a call made
    // before the application exists leaves the attempt open.
    m_tried = true;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return false;
    }
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* connection = native ? static_cast<Connection*>(native->nativeResourceForIntegration("connection")) : nullptr;
    if (!connection) {
        return false;
    }
    // Version 1 asks for the runtime library's versioned name, as the unversioned one usually
    // comes with development packages.
    m_library.setFileNameAndVersion(QStringLiteral("xcb"), 1);
    if (!m_library.load()) {
        return false;
    }
    auto getSetup = resolve<GetSetupFn>("xcb_get_setup");
    auto roots = resolve<RootsIteratorFn>("xcb_setup_roots_iterator");
    // Checked here because atom() calls both functions without testing them for null.
    if (!getSetup || !roots || !resolve<InternAtomFn>("xcb_intern_atom")
        || !resolve<InternAtomReplyFn>("xcb_intern_atom_reply")) {
        return false;
    }
    const int screenNumber = int(reinterpret_cast<quintptr>(native->nativeResourceForIntegration("x11screen")));
    ScreenIterator it = roots(getSetup(connection));
    for (int i = 0; i < screenNumber && it.rem > 1; ++i) {
        --it.rem;
        ++it.data;
    }
    if (!it.data) {
        return false;
    }
    // Stored only after every check has passed, so a non-null connection also means that the root
    // is known.
    m_connection = connection;
    m_screenNumber = screenNumber;
    m_root = it.data->root;
    return true;
}

uint32_t Link::atom(const QByteArray& name)
{
    if (!connected()) {
        return 0;
    }
    const auto known = m_atoms.constFind(name);
    if (known != m_atoms.constEnd()) {
        return known.value();
    }
    // The 0 tells the server to create the atom if it does not exist yet.
    const Cookie cookie
        = resolve<InternAtomFn>("xcb_intern_atom")(m_connection, 0, uint16_t(name.size()), name.constData());
    InternAtomReply* reply = resolve<InternAtomReplyFn>("xcb_intern_atom_reply")(m_connection, cookie, nullptr);
    const uint32_t value = reply ? reply->atom : 0;
    std::free(reply);
    // A failed lookup is not kept, so the next call asks the server again.
    if (value != 0) {
        m_atoms.insert(name, value);
    }
    return value;
}

QByteArray Link::property(uint32_t window, uint32_t name, uint32_t type, uint32_t longs)
{
    auto get = resolve<GetPropertyFn>("xcb_get_property");
    auto getReply = resolve<GetPropertyReplyFn>("xcb_get_property_reply");
    auto value = resolve<PropertyValueFn>("xcb_get_property_value");
    auto valueLength = resolve<PropertyLengthFn>("xcb_get_property_value_length");
    if (!m_connection || window == 0 || name == 0 || !get || !getReply || !value || !valueLength) {
        return QByteArray();
    }
    // Reads from offset 0 without deleting the property. With longs = 2 at most 8 bytes come back,
    // and a longer value is cut without notice.
    GetPropertyReply* reply = getReply(m_connection, get(m_connection, 0, window, name, type, 0, longs), nullptr);
    QByteArray bytes;
    // Type 0 means the window lacks the property; one of another type than asked for comes with no
    // bytes, so both give an empty result.
    if (reply && reply->type != 0) {
        const int length = valueLength(reply);
        if (length > 0) {
            // Copies the bytes, which lie inside the reply freed below.
            bytes = QByteArray(static_cast<const char*>(value(reply)), length);
        }
    }
    std::free(reply);
    return bytes;
}

} // namespace peltra::os::xcb
