// Stands in for the Windows z-order calls on windows of the same process:
// asks the X server through libxcb, loaded at run time.
#include "os/WindowStacking.h"

#include "os/XcbLink.h"

#include <QFile>
#include <QMutexLocker>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace peltra::os {

namespace {

// Follows the memory layout of libxcb's own reply, so the order and width of the fields must stay.
// The child ids come directly after these 32 bytes.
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
static_assert(sizeof(XcbQueryTreeReply) == 32, "the reply's fixed part is 32 bytes");

// Just the start of libxcb's error record. The code here tests whether there is one and frees it,
// so the remaining fields are not needed.
struct XcbGenericError
{
    uint8_t responseType;
    uint8_t errorCode;
};

// Bits of a configure request's value mask. The values passed along must be in ascending order of
// their bits: the sibling first, then the stack mode.
constexpr uint16_t kConfigSibling = 32;
constexpr uint16_t kConfigStackMode = 64;
constexpr uint32_t kStackAbove = 0;
constexpr uint32_t kStackBelow = 1;

using QueryTreeFn = xcb::Cookie (*)(xcb::Connection*, uint32_t);
using QueryTreeReplyFn = XcbQueryTreeReply* (*)(xcb::Connection*, xcb::Cookie, void**);
using ConfigureCheckedFn = xcb::Cookie (*)(xcb::Connection*, uint32_t, uint16_t, const uint32_t*);
using RequestCheckFn = XcbGenericError* (*)(xcb::Connection*, xcb::Cookie);
using ChangePropertyCheckedFn
    = xcb::Cookie (*)(xcb::Connection*, uint8_t, uint32_t, uint32_t, uint32_t, uint8_t, uint32_t, const void*);
using DeletePropertyCheckedFn = xcb::Cookie (*)(xcb::Connection*, uint32_t, uint32_t);
using FlushFn = int (*)(xcb::Connection*);

// Atoms predefined by the X protocol, with the same number on every server, so they need no lookup
// by name.
constexpr uint32_t kTypeWindow = 33;
constexpr uint32_t kTypeAtom = 4;
constexpr uint32_t kAtomWmTransientFor = 68;
constexpr uint8_t kPropModeReplace = 0;

// Whether the server took the checked request.
bool taken(xcb::Link& link, xcb::Cookie cookie)
{
    // The request has already been sent when this runs, so false can also mean that its outcome
    // could not be asked for.
    auto check = link.resolve<RequestCheckFn>("xcb_request_check");
    if (!check) {
        return false;
    }
    // Waits for the server's answer. The error record, if there is one, belongs to the caller and
    // is freed below; free accepts null.
    XcbGenericError* error = check(link.connection(), cookie);
    const bool ok = error == nullptr;
    std::free(error);
    return ok;
}

// The window's parent and, when asked, its children (bottom first); false
// when the server does not know the window.
bool queryTree(xcb::Link& link, uint32_t window, uint32_t* parent, QVector<quint64>* children)
{
    auto query = link.resolve<QueryTreeFn>("xcb_query_tree");
    auto reply = link.resolve<QueryTreeReplyFn>("xcb_query_tree_reply");
    if (!query || !reply) {
        return false;
    }
    // The reply is one allocated block that holds the fixed part and the child ids, so the ids
    // must be copied before it is freed.
    XcbQueryTreeReply* tree = reply(link.connection(), query(link.connection(), window), nullptr);
    if (!tree) {
        return false;
    }
    if (parent) {
        *parent = tree->parent;
    }
    if (children) {
        // One whole reply structure past the start, which is where the id list begins.
        const auto* ids = reinterpret_cast<const uint32_t*>(tree + 1);
        children->clear();
        children->reserve(tree->childrenLen);
        for (int i = 0; i < tree->childrenLen; ++i) {
            children->append(ids[i]);
        }
    }
    std::free(tree);
    return true;
}

// Climbs from parent to parent until it reaches a direct child of the root. For a client inside a
// frame the first turn finds the frame, the second finds the root as the frame's parent, and the
// frame is returned. A window without a window manager's frame returns itself. Each level costs a
// round trip to the server, and 0 means the window is unknown. The caller holds the link's lock.
uint32_t topLevel(xcb::Link& link, uint32_t window)
{
    // A window manager nests a client a few levels deep at most.
    for (int depth = 0; window != 0 && depth < 16; ++depth) {
        uint32_t parent = 0;
        if (!queryTree(link, window, &parent, nullptr)) {
            return 0;
        }
        if (parent == link.root() || parent == 0) {
            return window;
        }
        window = parent;
    }
    // Reached for a window id of 0 and for nesting deeper than 16 levels.
    return 0;
}

// A client message to the root window, for the window manager.
struct XcbClientMessage
{
    // The event code of a client message in the X protocol.
    uint8_t responseType = 33;
    // The data is five 32-bit values; the server needs this to swap bytes for a client of the
    // other byte order.
    uint8_t format = 32;
    uint16_t sequence = 0;
    uint32_t window = 0;
    // Stays 0 when the atom could not be had; sendToWindowManager then sends nothing.
    uint32_t type = 0;
    uint32_t data[5] = {};
};
static_assert(sizeof(XcbClientMessage) == 32, "an event is 32 bytes");

using SendEventFn = xcb::Cookie (*)(xcb::Connection*, uint8_t, uint32_t, uint32_t, const char*);

// Sends a 32-byte event to the root window, for the window manager.
bool sendEventToWindowManager(xcb::Link& link, const char* event)
{
    auto send = link.resolve<SendEventFn>("xcb_send_event");
    auto flush = link.resolve<FlushFn>("xcb_flush");
    if (!send || !flush) {
        return false;
    }
    // Substructure redirect and notify: the window manager's mask.
    constexpr uint32_t kManagerMask = 0x180000;
    // Goes to the root window, where the window manager listens, and not to the window concerned,
    // which is named inside the event.
    send(link.connection(), 0, link.root(), kManagerMask, event);
    // A positive result means the event was written to the connection. Whether the window manager
    // acts on it is not known here.
    return flush(link.connection()) > 0;
}

bool sendToWindowManager(xcb::Link& link, const XcbClientMessage& message)
{
    return message.type != 0 && sendEventToWindowManager(link, reinterpret_cast<const char*>(&message));
}

// Tells the window manager something about a client's window, as a pager
// would: `fill` writes the message's data and says whether there is anything
// to send.
template <typename Fill> bool tellWindowManager(quint64 window, const QByteArray& type, Fill fill)
{
    xcb::Link& link = xcb::Link::instance();
    // Held until the message is sent, so `fill` runs under the lock and must not call a function
    // that takes it again, such as activateManaged. That is why it gets the link as an argument.
    QMutexLocker locker(&link.lock());
    if (window == 0 || !link.connected()) {
        return false;
    }
    XcbClientMessage message;
    message.window = uint32_t(window);
    message.type = link.atom(type);
    // Nothing is sent when `fill` returns false. Data that `fill` leaves alone stays 0.
    return fill(link, message.data) && sendToWindowManager(link, message);
}

// A configure request for the window manager (a client may not name a
// sibling outside its own parent in a request of its own).
struct XcbConfigureRequest
{
    // The event code of a configure request in the X protocol.
    uint8_t responseType = 23;
    uint8_t stackMode = 0;
    uint16_t sequence = 0;
    uint32_t parent = 0;
    uint32_t window = 0;
    uint32_t sibling = 0;
    int16_t x = 0;
    int16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t borderWidth = 0;
    // Says which of the fields count. Position and size stay 0 in askStacking, and without their
    // bits they are not a request to move the window to the corner.
    uint16_t valueMask = 0;
    uint8_t pad[4] = {};
};
static_assert(sizeof(XcbConfigureRequest) == 32, "an event is 32 bytes");

} // namespace

// Asks the window manager to restack, so true means that the message went out, not that the order
// changed. With above false the data is 2, the sibling, 1, 0, 0.
bool restackManaged(quint64 window, quint64 sibling, bool above)
{
    return tellWindowManager(window, "_NET_RESTACK_WINDOW", [sibling, above](xcb::Link&, uint32_t* data) {
        data[0] = 2; // from a pager
        data[1] = uint32_t(sibling);
        data[2] = above ? 0 : 1; // Above, Below
        return true;
    });
}

// The data after the source, such as the time of the user's action, stays 0. The window manager
// may still decline, and true only reports the sending.
bool activateManaged(quint64 window)
{
    return tellWindowManager(window, "_NET_ACTIVE_WINDOW", [](xcb::Link&, uint32_t* data) {
        data[0] = 2; // from a pager
        return true;
    });
}

bool raiseOthersWindow(quint64 window)
{
    xcb::Link& link = xcb::Link::instance();
    QMutexLocker locker(&link.lock());
    if (window == 0 || !link.connected()) {
        return false;
    }
    // With the stack mode alone and no sibling, "above" means on top of all siblings. The values
    // then hold a single entry, matching the single bit in the mask.
    auto configure = link.resolve<ConfigureCheckedFn>("xcb_configure_window_checked");
    if (!configure) {
        return false;
    }
    // (The server hands it to the window manager, which keeps the window.)
    const uint32_t values[] = { kStackAbove };
    return taken(link, configure(link.connection(), uint32_t(window), kConfigStackMode, values));
}

// Sends the event a window manager would get if the client had asked to be placed next to the
// sibling. Unlike stackNextTo it names the windows themselves, not their top-level frames, and
// leaves the placing to the window manager.
bool askStacking(quint64 window, quint64 sibling, bool above)
{
    xcb::Link& link = xcb::Link::instance();
    QMutexLocker locker(&link.lock());
    if (window == 0 || sibling == 0 || !link.connected()) {
        return false;
    }
    XcbConfigureRequest request;
    request.stackMode = above ? 0 : kStackBelow;
    request.parent = link.root();
    request.window = uint32_t(window);
    request.sibling = uint32_t(sibling);
    // Both bits are needed: a sibling without a stack mode is an error in the X protocol.
    request.valueMask = kConfigSibling | kConfigStackMode;
    return sendEventToWindowManager(link, reinterpret_cast<const char*>(&request));
}

// Reads nothing but the event's own bytes, so it takes no lock and needs no display. Any other
// kind of event, or null, gives 0.
quint64 configuredWindow(const void* xcbEvent)
{
    // A configure event: type, pad, sequence, the event window, then the window.
    constexpr uint8_t kConfigureNotify = 22;
    const auto* bytes = static_cast<const uint8_t*>(xcbEvent);
    // The top bit marks an event sent by another client and is masked off, so 22 and 150 both
    // count as a configure event.
    if (!bytes || (bytes[0] & 0x7f) != kConfigureNotify) {
        return 0;
    }
    uint32_t window = 0;
    // The window sits after 1 + 1 + 2 + 4 bytes. It is copied out because the pointer need not be
    // aligned for a 32-bit read.
    std::memcpy(&window, bytes + 8, sizeof window);
    return window;
}

// Tells a change of the window manager's stacking list on the root window from all other events.
// The event's type is tested before the lock is taken, so the many unrelated events cost next to
// nothing.
bool isStackingChange(const void* xcbEvent)
{
    // A property event: type, detail, sequence, then the window and the atom.
    constexpr uint8_t kPropertyNotify = 28;
    const auto* bytes = static_cast<const uint8_t*>(xcbEvent);
    if (!bytes || (bytes[0] & 0x7f) != kPropertyNotify) {
        return false;
    }
    uint32_t window = 0;
    uint32_t atom = 0;
    std::memcpy(&window, bytes + 4, sizeof window);
    std::memcpy(&atom, bytes + 8, sizeof atom);
    xcb::Link& link = xcb::Link::instance();
    QMutexLocker locker(&link.lock());
    if (!link.connected() || window != link.root()) {
        return false;
    }
    // Without the test for 0, an event without an atom would match a list atom that could not be
    // had.
    return atom != 0 && atom == link.atom("_NET_CLIENT_LIST_STACKING");
}

// Asks the window manager to remove the states instead of editing the property, because on a
// mapped window the window manager owns that list.
bool dropStayOnTop(quint64 window)
{
    return tellWindowManager(window, "_NET_WM_STATE", [](xcb::Link& link, uint32_t* data) {
        data[0] = 0; // remove
        data[1] = link.atom("_NET_WM_STATE_ABOVE");
        // The message has room for two states. If this atom is 0, the slot counts as empty and the
        // first state is still removed.
        data[2] = link.atom("_NET_WM_STATE_STAYS_ON_TOP");
        data[3] = 2; // from a pager
        // Without the standard state there is nothing worth sending, whatever the second atom is.
        return data[1] != 0;
    });
}

bool setOwnerWindow(quint64 window, quint64 owner)
{
    xcb::Link& link = xcb::Link::instance();
    QMutexLocker locker(&link.lock());
    if (window == 0 || !link.connected()) {
        return false;
    }
    if (owner == 0) {
        // No owner means no property at all, rather than a property that holds 0.
        auto remove = link.resolve<DeletePropertyCheckedFn>("xcb_delete_property_checked");
        return remove && taken(link, remove(link.connection(), uint32_t(window), kAtomWmTransientFor));
    }
    auto change = link.resolve<ChangePropertyCheckedFn>("xcb_change_property_checked");
    // The request carries one 32-bit item, read through a pointer, so the id needs a variable of
    // exactly that width.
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
    // All the atoms are needed before anything is written, so the window does not end up with half
    // of the pair.
    if (!change || state == 0 || skipping[0] == 0 || skipping[1] == 0) {
        return false;
    }
    // Added to the states the toolkit notes (it keeps those it finds), once:
    // a window shown again may still have them.
    const QByteArray noted = link.property(uint32_t(window), state, kTypeAtom, 64);
    // The property arrives as raw bytes, four to an atom: 8 bytes hold two states.
    const auto* atoms = reinterpret_cast<const uint32_t*>(noted.constData());
    // Looking for the first atom is enough, because the append below writes the two together.
    if (std::count(atoms, atoms + noted.size() / int(sizeof(uint32_t)), skipping[0]) > 0) {
        return true;
    }
    constexpr uint8_t kPropModeAppend = 2;
    // Appending leaves the states already noted in place, where replacing would drop them. The 2
    // is the number of atoms in the pair.
    return taken(link, change(link.connection(), kPropModeAppend, uint32_t(window), state, kTypeAtom, 32, 2, skipping));
}

// Gives the frame a window manager put around the window, the window itself when it has none, and
// 0 for an unknown window or without a display.
quint64 topLevelWindowOf(quint64 window)
{
    xcb::Link& link = xcb::Link::instance();
    QMutexLocker locker(&link.lock());
    if (window == 0 || !link.connected()) {
        return 0;
    }
    return topLevel(link, uint32_t(window));
}

// Lists the root's direct children, bottom first. These are frames and windows outside the window
// manager's care, so a framed client's id is not among them; topLevelWindowOf gives the id to look
// for. Empty when there is no display or the query fails.
QVector<quint64> stackingOrder()
{
    xcb::Link& link = xcb::Link::instance();
    QMutexLocker locker(&link.lock());
    QVector<quint64> order;
    if (link.connected()) {
        queryTree(link, link.root(), nullptr, &order);
    }
    return order;
}

namespace {

// The position is relative to the parent. managedStacking asks about top-level windows, whose
// parent is the root, so there it is a place on the screen.
struct XcbGetGeometryReply
{
    uint8_t responseType;
    uint8_t depth;
    uint16_t sequence;
    uint32_t length;
    uint32_t root;
    int16_t x;
    int16_t y;
    uint16_t width;
    uint16_t height;
    uint16_t borderWidth;
    uint8_t pad0[2];
};

// The first part of libxcb's reply, up to the last field declared here. The fields in between must
// stay, since they keep visual and mapState at their offsets.
struct XcbWindowAttributesReply
{
    uint8_t responseType;
    uint8_t backingStore;
    uint16_t sequence;
    uint32_t length;
    uint32_t visual;
    uint16_t windowClass;
    uint8_t bitGravity;
    uint8_t winGravity;
    uint32_t backingPlanes;
    uint32_t backingPixel;
    uint8_t saveUnder;
    uint8_t mapIsInstalled;
    uint8_t mapState;
    uint8_t overrideRedirect;
};

using GetGeometryFn = xcb::Cookie (*)(xcb::Connection*, uint32_t);
using GetGeometryReplyFn = XcbGetGeometryReply* (*)(xcb::Connection*, xcb::Cookie, void**);
using GetWindowAttributesFn = xcb::Cookie (*)(xcb::Connection*, uint32_t);
using GetWindowAttributesReplyFn = XcbWindowAttributesReply* (*)(xcb::Connection*, xcb::Cookie, void**);

constexpr uint32_t kTypeCardinal = 6;
constexpr uint8_t kMapViewable = 2;

// The window's attributes as the server keeps them; false when it does not
// know the window. The caller holds the link's lock.
bool attributesOf(xcb::Link& link, uint32_t window, XcbWindowAttributesReply& out)
{
    auto attributes = link.resolve<GetWindowAttributesFn>("xcb_get_window_attributes");
    auto reply = link.resolve<GetWindowAttributesReplyFn>("xcb_get_window_attributes_reply");
    if (!attributes || !reply) {
        return false;
    }
    XcbWindowAttributesReply* state = reply(link.connection(), attributes(link.connection(), window), nullptr);
    if (state) {
        // Copied so that the reply can be freed here and callers own nothing. On failure `out`
        // keeps what the caller put in.
        out = *state;
    }
    std::free(state);
    return state != nullptr;
}

// Whether the window is viewable (mapped, with its parents); false when the
// server does not know it. The caller holds the link's lock.
bool viewable(xcb::Link& link, uint32_t window)
{
    XcbWindowAttributesReply state {};
    return attributesOf(link, window, state) && state.mapState == kMapViewable;
}

// The process that started the process, 0 when unknown.
qint64 parentProcessOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // "pid (name) state ppid ...": the name may hold spaces and brackets.
    const QByteArray line = stat.readAll();
    const int nameEnd = line.lastIndexOf(')');
    // From "812 (my app) S 640 1" this leaves "S", "640", "1", so the parent is the second field.
    const QList<QByteArray> fields = line.mid(nameEnd + 1).simplified().split(' ');
    // A line without a closing parenthesis gives 0, as does one that ends after the state.
    return nameEnd > 0 && fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

using GenerateIdFn = uint32_t (*)(xcb::Connection*);
using CreateColormapCheckedFn = xcb::Cookie (*)(xcb::Connection*, uint8_t, uint32_t, uint32_t, uint32_t);
using ChangeWindowAttributesCheckedFn = xcb::Cookie (*)(xcb::Connection*, uint32_t, uint32_t, const uint32_t*);
using FreeColormapCheckedFn = xcb::Cookie (*)(xcb::Connection*, uint32_t);

// No colour cells are reserved at creation, the setting that visuals with fixed colours require.
constexpr uint8_t kColormapAllocNone = 0;
constexpr uint32_t kWindowAttributeColormap = 8192;

// The window's visual, 0 when the server does not know the window. The
// caller holds the link's lock.
uint32_t visualOf(xcb::Link& link, uint32_t window)
{
    XcbWindowAttributesReply state {};
    return attributesOf(link, window, state) ? state.visual : 0;
}

} // namespace

// Creates a colormap for the window's visual and sets it on the window. The caller owns the
// returned id and gives it back through freeColormap; 0 means that nothing was created or that it
// has been released again.
quint64 giveOwnColormap(quint64 window)
{
    xcb::Link& link = xcb::Link::instance();
    QMutexLocker locker(&link.lock());
    if (window == 0 || !link.connected()) {
        return 0;
    }
    auto generateId = link.resolve<GenerateIdFn>("xcb_generate_id");
    auto create = link.resolve<CreateColormapCheckedFn>("xcb_create_colormap_checked");
    auto change = link.resolve<ChangeWindowAttributesCheckedFn>("xcb_change_window_attributes_checked");
    auto release = link.resolve<FreeColormapCheckedFn>("xcb_free_colormap_checked");
    // The release function is asked for up front as well, so a colormap is not created when there
    // is no way to undo it.
    if (!generateId || !create || !change || !release) {
        return 0;
    }
    const uint32_t visual = visualOf(link, uint32_t(window));
    // A window with the root's visual can use the screen's default colormap and needs none of its
    // own.
    if (visual == 0 || visual == visualOf(link, link.root())) {
        return 0;
    }
    // The id is chosen on the client's side; it names a colormap once the server has taken the
    // create request.
    const uint32_t colormap = generateId(link.connection());
    if (!taken(link, create(link.connection(), kColormapAllocNone, colormap, uint32_t(window), visual))) {
        return 0;
    }
    if (!taken(link, change(link.connection(), uint32_t(window), kWindowAttributeColormap, &colormap))) {
        // The colormap exists but is in use nowhere, and the caller gets 0 instead of its id, so
        // it has to be released here.
        taken(link, release(link.connection(), colormap));
        return 0;
    }
    return colormap;
}

void freeColormap(quint64 colormap)
{
    xcb::Link& link = xcb::Link::instance();
    QMutexLocker locker(&link.lock());
    if (colormap == 0 || !link.connected()) {
        return;
    }
    if (auto release = link.resolve<FreeColormapCheckedFn>("xcb_free_colormap_checked")) {
        // The outcome is ignored, but asking for it collects a possible error here; otherwise it
        // would stay with the connection unread.
        taken(link, release(link.connection(), uint32_t(colormap)));
    }
}

// Builds one record for each window in the window manager's stacking list, in the order of that
// list, bottom first. Every window takes several round trips to the server, all under one lock. A
// window that closes meanwhile stays in the result, with the fields that could not be read left at
// their defaults.
QVector<ManagedWindow> managedStacking()
{
    xcb::Link& link = xcb::Link::instance();
    QMutexLocker locker(&link.lock());
    QVector<ManagedWindow> windows;
    if (!link.connected()) {
        return windows;
    }
    auto geometry = link.resolve<GetGeometryFn>("xcb_get_geometry");
    auto geometryReply = link.resolve<GetGeometryReplyFn>("xcb_get_geometry_reply");
    if (!geometry || !geometryReply) {
        return windows;
    }
    const QByteArray list = link.property(link.root(), link.atom("_NET_CLIENT_LIST_STACKING"), kTypeWindow, 1024);
    const auto* ids = reinterpret_cast<const uint32_t*>(list.constData());
    const uint32_t typeAtom = link.atom("_NET_WM_WINDOW_TYPE");
    // Docks and desktops are what `panel` stands for in the result.
    const uint32_t panelTypes[] = { link.atom("_NET_WM_WINDOW_TYPE_DOCK"), link.atom("_NET_WM_WINDOW_TYPE_DESKTOP") };
    for (int i = 0; i < list.size() / int(sizeof(uint32_t)); ++i) {
        ManagedWindow window;
        window.id = ids[i];
        window.shown = viewable(link, ids[i]);
        // Position and size are taken from the frame, so they include the window manager's
        // decoration.
        const uint32_t frame = topLevel(link, ids[i]);
        window.topLevel = frame;
        if (XcbGetGeometryReply* place
            = frame ? geometryReply(link.connection(), geometry(link.connection(), frame), nullptr) : nullptr) {
            // The server's width and height leave out the border, which lies on both sides: 800
            // wide with a border of 1 gives 802.
            window.frame = QRect(
                place->x, place->y, place->width + 2 * place->borderWidth, place->height + 2 * place->borderWidth);
            std::free(place);
        }
        const QByteArray types = link.property(ids[i], typeAtom, kTypeAtom, 16);
        const auto* typeAtoms = reinterpret_cast<const uint32_t*>(types.constData());
        // A window may list several types in order of preference; one panel type among them is
        // enough.
        for (int t = 0; t < types.size() / int(sizeof(uint32_t)); ++t) {
            window.panel = window.panel || std::count(std::begin(panelTypes), std::end(panelTypes), typeAtoms[t]) > 0;
        }
        const QByteArray pid = link.property(ids[i], link.atom("_NET_WM_PID"), kTypeCardinal, 1);
        // A missing property has another size, and then both process ids keep their defaults.
        if (pid.size() == int(sizeof(uint32_t))) {
            uint32_t value = 0;
            std::memcpy(&value, pid.constData(), sizeof value);
            window.pid = value;
            // Read from /proc of this machine, so it fits windows whose program runs here.
            window.parentPid = parentProcessOf(value);
        }
        const QByteArray owner = link.property(ids[i], kAtomWmTransientFor, kTypeWindow, 1);
        if (owner.size() == int(sizeof(uint32_t))) {
            uint32_t value = 0;
            std::memcpy(&value, owner.constData(), sizeof value);
            window.owner = value;
        }
        windows.append(window);
    }
    return windows;
}

// Finds the windows that name `owner` in the property setOwnerWindow writes, bottom first. Direct
// ones alone are found: a dialog of a dialog belongs to the inner dialog and is not listed.
QVector<quint64> managedWindowsOf(quint64 owner)
{
    xcb::Link& link = xcb::Link::instance();
    QMutexLocker locker(&link.lock());
    QVector<quint64> windows;
    if (owner == 0 || !link.connected()) {
        return windows;
    }
    const QByteArray list = link.property(link.root(), link.atom("_NET_CLIENT_LIST_STACKING"), kTypeWindow, 1024);
    const auto* ids = reinterpret_cast<const uint32_t*>(list.constData());
    for (int i = 0; i < list.size() / int(sizeof(uint32_t)); ++i) {
        const QByteArray value = link.property(ids[i], kAtomWmTransientFor, kTypeWindow, 1);
        // Stays 0 for a window without an owner, which can't match because an owner of 0 was
        // turned away above.
        uint32_t of = 0;
        if (value.size() == int(sizeof of)) {
            std::memcpy(&of, value.constData(), sizeof of);
        }
        if (of == owner) {
            windows.append(ids[i]);
        }
    }
    return windows;
}

// Asks the server instead of the toolkit, so it also works for windows of other programs. A window
// that is mapped inside an unmapped frame counts as not mapped.
bool isMappedOnServer(quint64 window)
{
    xcb::Link& link = xcb::Link::instance();
    QMutexLocker locker(&link.lock());
    return window != 0 && link.connected() && viewable(link, uint32_t(window));
}

namespace {

// Puts the top-level window that holds `window` directly above or below the
// one that holds `sibling`.
bool stackNextTo(quint64 window, quint64 sibling, uint32_t mode)
{
    xcb::Link& link = xcb::Link::instance();
    QMutexLocker locker(&link.lock());
    if (window == 0 || sibling == 0 || !link.connected()) {
        return false;
    }
    auto configure = link.resolve<ConfigureCheckedFn>("xcb_configure_window_checked");
    auto check = link.resolve<RequestCheckFn>("xcb_request_check");
    // The server accepts a sibling only under the same parent. Two clients in different frames are
    // not siblings, but their top-level windows are, both being children of the root.
    const uint32_t mover = topLevel(link, uint32_t(window));
    const uint32_t other = topLevel(link, uint32_t(sibling));
    // Two windows inside one frame share a top-level window, which can't be stacked against
    // itself.
    if (!configure || !check || mover == 0 || other == 0 || mover == other) {
        return false;
    }
    // In the order of the mask bits: the sibling (32), then the mode (64).
    const uint32_t values[] = { other, mode };
    XcbGenericError* error
        = check(link.connection(), configure(link.connection(), mover, kConfigSibling | kConfigStackMode, values));
    const bool taken = error == nullptr;
    std::free(error);
    return taken;
}

} // namespace

// Moves the whole top-level window, so everything in the same frame goes along. True means that
// the server reported no error.
bool stackBelow(quint64 window, quint64 sibling)
{
    return stackNextTo(window, sibling, kStackBelow);
}

bool stackAbove(quint64 window, quint64 sibling)
{
    return stackNextTo(window, sibling, kStackAbove);
}

} // namespace peltra::os
