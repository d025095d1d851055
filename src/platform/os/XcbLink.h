// The X connection the toolkit holds, reached through libxcb loaded at run
// time so that the build needs no X11 development files. The queries that
// stand in for Windows calls share it (the client opens no connection of its
// own); each holds lock() while it talks to the server.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QLibrary>
#include <QMutex>

#include <cstdint>

namespace peltra::os::xcb {

struct Connection;
// The few protocol records used, laid out as the X protocol fixes them.
struct Cookie
{
    unsigned int sequence;
};

class Link
{
public:
    static Link& instance();

    QMutex& lock() { return m_lock; }
    // Connects on first use; false without a display or libxcb.
    bool connected();
    Connection* connection() const { return m_connection; }
    int screenNumber() const { return m_screenNumber; }
    // The root window of the connection's screen.
    uint32_t root() const { return m_root; }
    // The atom of a name (asked once, then kept), 0 when the server gives none.
    uint32_t atom(const QByteArray& name);
    // The value of a window's property as the server keeps it (up to that many
    // 32-bit units), empty when the window has none of that name and type
    // (type 0: any). The caller holds lock().
    QByteArray property(uint32_t window, uint32_t name, uint32_t type, uint32_t longs);
    // A function of libxcb, null when it has none.
    template <typename Function> Function resolve(const char* symbol)
    {
        return reinterpret_cast<Function>(m_library.resolve(symbol));
    }

private:
    Link() = default;

    QMutex m_lock;
    QLibrary m_library;
    bool m_tried = false;
    Connection* m_connection = nullptr;
    int m_screenNumber = 0;
    uint32_t m_root = 0;
    QHash<QByteArray, uint32_t> m_atoms;
};

} // namespace peltra::os::xcb
