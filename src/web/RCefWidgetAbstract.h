// A browser view: a widget that stands in the client's layout for a web page
// rendered by the browser-view process, and the view's link to that process
// over a local socket (one connection, one remote browser window per view).
//
// Frames in both directions: a 4-byte little-endian body length, then a body
// written with QDataStream version 18 (numbers big-endian).
#pragma once

#include "RCefViewProtocol.h"

#include <QtPromise>

#include <QByteArray>
#include <QDataStream>
#include <QJsonObject>
#include <QList>
#include <QLocalSocket>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

namespace Json {
class Value;
}

class QPushButton;
class QTimer;
class RCefProcessItem;
class RCefWidgetAbstract;
class RCefWidgetMover;
class RCefWidgetPrivate;

// The body of a frame from a view to the process (also the element of the
// queue of requests made before the remote window exists).
struct stuCefViewRequest
{
    quint64 reqId = 0;
    qint32 type = 0;
    QByteArray data; // the type's payload, itself a data-stream encoding
};

// The body of a frame from the process to a view: a reply (reqId non-zero) or
// a business request (reqId 0, type 5 or 6).
struct stuCefViewResponse
{
    quint64 reqId = 0;
    qint32 type = 0;
    qint32 code = 0; // 0 success
    QString msg;
    QByteArray data;
};

QDataStream& operator<<(QDataStream& out, const stuCefViewRequest& request);
QDataStream& operator>>(QDataStream& in, stuCefViewRequest& request);
QDataStream& operator<<(QDataStream& out, const stuCefViewResponse& response);
QDataStream& operator>>(QDataStream& in, stuCefViewResponse& response);

// The next request id: one counter for the whole process, starting at 1.
quint64 nextCefRequestId();

// One whole frame (length word and body) for a request or a reply.
QByteArray encodeCefFrame(const stuCefViewRequest& request);
QByteArray encodeCefFrame(const stuCefViewResponse& response);

// A payload: the values written one after another with a data stream.
template <typename... Values> QByteArray encodeCefPayload(const Values&... values);

// The handler of a page call or a page query: the whole parsed message and
// the view whose page sent it.
using CefMsgHandler = std::function<void(const Json::Value& message, RCefWidgetAbstract* reqWidget)>;

class RCefWidgetAbstract : public QWidget
{
    Q_OBJECT
public:
    // Waits of the connection sequence (a test may shorten them).
    static int reconnectDelayMs; // after a failure or a disconnection: 1000
    static int connectTimeoutMs; // for the socket connection: 30000
    // A page program that does not start is tried this often in all, the
    // pause doubling from reconnectDelayMs; then the page area stays empty.
    static int maxStartAttempts; // 6
    // A program that has just started takes a moment to listen: until it
    // does (within its start time-out) the connection is tried again this
    // often, without a word in the log.
    static int listenPollMs; // 50
    // A page program that has not answered any request for a view this long
    // after its start (one that never listens, or one that takes the
    // connections and answers nothing) is taken for hung: it is ended, and
    // its views start one anew as after a failed start (the attempt limit
    // and the doubling pause above). The time counts per program, not per
    // view: once the program has answered one view, a view it is slow to
    // answer waits and ends nothing. It doubles after each such end in a
    // row (a slow machine is not mistaken for a hung program for ever).
    static int viewAnswerTimeoutMs; // 30000

    // mode 0: the remote window is embedded as a native child window;
    // mode 1: off-screen, the process draws the page in memory and the view
    // paints its frames and hands it its input; the process puts no window
    // on the screen, and the view sends no window flags, place, shape or
    // owner.
    explicit RCefWidgetAbstract(quint8 mode, QWidget* parent = nullptr);
    ~RCefWidgetAbstract() override;

    // Loads the page with the client's page parameters added.
    void loadUrl(const QString& url);
    // Hands a text (or a JSON object as compact text) to the page.
    void sendToWeb(const QString& text, bool log = true);
    void sendToWeb(const QJsonObject& json, bool log = true);
    // Answers the page query with that id.
    void sendQueryResponse(qint64 queryId, const QString& text, bool success);
    void openOrCloseDevTools();
    void setCefWindowFlags(int flags);
    // The remote window belongs to that native window (0: to none): the
    // desktop keeps it above that one, beneath what is opened over it later.
    void setCefWindowOwner(quint64 owner);
    quint64 cefWindowOwner() const { return m_lastOwner; }
    // Only this part of the remote window shows and takes clicks (view
    // coordinates); an empty region gives the whole window back.
    void setRemoteShape(const QRegion& shape);
    // Lets the page drag the view ("beginMoveWidget"/"endMoveWidget").
    void setMovable(bool movable);
    // The address of the page that sent the last call or query: the process
    // sends the page's current address with each (in the frame's msg).
    QUrl currentPageUrl() const { return QUrl(m_pageUrl); }
    qint32 remoteWindowHandle() const { return m_remoteWindow; }
    // The native ids of the remote window and of its developer tools, as the
    // process last reported them (a window it made anew has another id
    // than the one the creation named); empty while there is no remote window.
    QList<quint64> remoteWindows() const { return m_remoteWindows; }
    // Whether the native window is one of the page program's windows for a
    // view of this client, known by the ids the program reports.
    static bool isPageProgramWindow(quint64 nativeWindow);
    bool isRemoteViewCreated() const { return m_remoteWindow != 0; }
    quint8 mode() const { return m_mode; }
    // Deletes the view later; unlike closeWidget it does not stop reconnection first.
    void deleteCefView();

    // The page URL with the client's context in its query.
    static QString addPageParams(const QUrl& url);

    // Page functions "beginMoveWidget" and "endMoveWidget" of every view.
    void beginMoveWidget(const Json::Value& message, RCefWidgetAbstract* reqWidget);
    void endMoveWidget(const Json::Value& message, RCefWidgetAbstract* reqWidget);

    // Closes the view for good: no reconnection, deleted on a later turn.
    virtual void closeWidget();
    // The remote window exists (its native handle).
    virtual void onRemoteViewCreated(qint32 handle) = 0;
    virtual void resizeRemoteView(const QSize& size) = 0;
    virtual void moveRemoteView(const QPoint& pos) = 0;
    virtual void setRemoteVisible(bool visible) = 0;
    virtual void activateRemoteView();
    // A frame of the process for the off-screen view (FrameReady, ViewCursor).
    virtual void onOffscreenFrame(qint32 type, const QByteArray& data);

signals:
    // A page call arrived for this view (a data-stream string in msg).
    void sigBroadcast(QByteArray msg, RCefWidgetAbstract* reqWidget);
    // A page query arrived for this view (UTF-8 JSON text).
    void sigWebQuertRequest(QByteArray queryRequest, RCefWidgetAbstract* reqWidget);
    // The remote window, which belongs to a window of the client's, has been
    // put on screen (no data).
    void sigRemoteOnScreen(QByteArray unused, RCefWidgetAbstract* reqWidget);

protected:
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // Sends the request when the remote window exists, else queues it.
    void sendOrQueue(qint32 type, const QByteArray& payload);

    void connectRemoteView();
    void createCefView();
    void initFinished(qint32 handle);
    void addReqToList(const stuCefViewRequest& request);
    void showDevToolsButton();
    void placeDevToolsButton();

private slots:
    void sltSocketDisconnected();
    void sltSocketErr(QLocalSocket::LocalSocketError err);
    void sltSocketStateChanged(QLocalSocket::LocalSocketState socketState);
    void sltReadyRead();
    void sltUpdateRecommandWebSessionId();

private:
    friend class RCefWidgetPrivate;

    void initSocket();
    void scheduleReconnect();
    // Whether the last connection failed because the page program, started
    // moments ago, does not listen yet.
    bool programNotListeningYet() const;
    void connectSocket(const QString& serverName);
    void connectBridges();
    void handleFrame(const stuCefViewResponse& frame);
    // A frame no program of ours sends came: logged once, the connection is
    // ended and made again (as after the program went away).
    void dropLink(const QString& cause);
    // A long frame whose first part (up to its data) is at body: its data
    // goes straight into place from here on. False when the part does not read.
    bool startLargeFrame(const char* body, int have, int length, int offset);
    // Reads what has come of the long frame; true once it is whole.
    bool fillLargeFrame();
    // The process item of the view's mode.
    QSharedPointer<RCefProcessItem> processItem() const;
    // The program was ended for not answering a first view: this view drops
    // what it had under way with it and starts over as after a failed start.
    void programEndedBeforeFirstView();
    // Counts a failed start: tried again after a growing pause, up to the limit.
    void retryAfterFailedStart();

    RCefWidgetPrivate* d = nullptr;
    QLocalSocket* m_socket = nullptr;
    qint32 m_remoteWindow = 0;
    QList<quint64> m_remoteWindows;
    QPointer<QPushButton> m_devToolsButton;
    quint8 m_mode = 1;
    QList<stuCefViewRequest> m_pendingRequests;
    QPointer<RCefWidgetMover> m_mover;
    bool m_closing = false;
    QByteArray m_recvBuffer;
    int m_recvPos = 0; // consumed bytes at the front of the buffer
    int m_readDepth = 0; // sltReadyRead may be re-entered from a handler's event loop
    // A long frame whose data is read straight into its place.
    struct LargeFrame
    {
        bool active = false;
        stuCefViewResponse frame;
        int filled = 0; // bytes of its data that have come
        int skip = 0; // bytes after its data still to come (no program of ours sends any)
    };
    LargeFrame m_large;
    // The link's own bookkeeping: a connection sequence under way, and the
    // last URL the page was given (a re-created remote window loads it again).
    bool m_connecting = false;
    // Starts of the page program that failed in a row, or whose program was
    // ended before this view got an answer.
    int m_startFailures = 0;
    // Whether the connection is being tried again until the program listens.
    bool m_awaitingListen = false;
    // Changes when the view starts over: a connection sequence of before
    // that finds it changed drops out.
    quint32 m_sequence = 0;
    QPointer<QObject> m_attempt; // the connection attempt under way
    QString m_lastUrl;
    int m_lastWindowFlags = -1;
    quint64 m_lastOwner = 0;
    QRegion m_lastShape;
    QString m_pageUrl;
    QTimer* m_reconnectTimer = nullptr;
};

template <typename... Values> QByteArray encodeCefPayload(const Values&... values)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kCefStreamVersion);
    (out << ... << values);
    return bytes;
}
