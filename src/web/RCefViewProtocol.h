// What the client's browser views and the browser-view process agree on: the
// request types of their link and the data-stream version of every frame body
// and payload. Both sides include this header, so neither can drift.
#pragma once

#include <QtGlobal>

// The data-stream version of every frame body and payload.
constexpr int kCefStreamVersion = 18;

// As it starts the process, the client writes one line on the process's
// standard input and closes it: the client's token and the origins of its own
// servers (rlocalclient::handoverLine()). The process reads it before anything
// else, at most this many bytes, waiting at most kCefHandoverWaitMs for it;
// its arguments and environment never hold the token.
constexpr int kCefHandoverMaxBytes = 4096;
constexpr int kCefHandoverWaitMs = 10000;

// Request types of the link. 5 and 6 travel from the process to the view
// (business requests); every other one from the view to the process.
enum E_CefViewReqType : qint32 {
    CreateCefView = 1,
    LoadUrl = 3,
    SendToWeb = 4,
    PageBroadcast = 5,
    PageQuery = 6,
    QueryResponse = 7,
    OpenOrCloseDevTools = 8,
    ResizeView = 9,
    MoveView = 10,
    SetViewVisible = 11,
    ActivateView = 12,
    SetWindowFlags = 13,
    ReservedIntRequest = 14,
    ReservedStringRequest = 15,
    // The window's shape (a QRegion in the view's coordinates): only that part
    // of the window shows and takes clicks; an empty region means the whole
    // window.
    SetWindowShape = 16,
    // The native window (a quint64 id; 0 for none) that the view's window
    // belongs to: the desktop keeps it above that window and beneath the
    // windows opened over that window later; it has no task bar button.
    SetWindowOwner = 17,
    // From the process (a business frame, no data): the view's window that
    // belongs to another window has been put on screen above it. Whatever
    // the user has open over that window goes above it again.
    ViewOnScreen = 18,
    // From the process (a business frame), off-screen mode: the view's page
    // has drawn a new frame. Payload: QString shared-memory key, QSize size,
    // qint32 bytes per line, quint64 frame number. The segment (named by a
    // key only that connection is told, this user only) holds the frame's
    // premultiplied ARGB32 pixels, under its lock. Sent only when the page
    // has drawn anew, at most kCefFramesPerSecond a second, never while the
    // view is hidden.
    FrameReady = 19,
    // Off-screen mode: an input event on the view, delivered to the page.
    // Payload: qint32 QEvent::Type, QPointF position in the view, qint32
    // button, qint32 buttons, qint32 modifiers, QPoint wheel angle delta,
    // qint32 key, QString text, bool auto-repeat.
    ViewInput = 20,
    // From the process (a business frame), off-screen mode: the cursor shape
    // the page asks for over the view (qint32 Qt::CursorShape).
    ViewCursor = 21,
    // From the process (a business frame): the native ids of the view's
    // windows (QList<quint64>: its own window, then its developer tools'
    // window when they are open), sent whenever they change (a window made
    // anew for new window flags, the developer tools opened or closed). The
    // reply to CreateCefView names the first one.
    ViewWindows = 22,
};

// Off-screen mode: the most frames a view is sent in a second.
constexpr int kCefFramesPerSecond = 30;

// The longest frame body either side takes. A frame announced longer, or one
// whose body does not read, ends the connection: the stream is out of step
// with its frames, or the other side is not the program it should be.
constexpr quint32 kCefMaxFrameBytes = 64 * 1024 * 1024;
