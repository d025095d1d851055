/*
 * Shows a web page that runs in another process: the view connects to that process by a local
 * socket, asks it for a window and sends page operations as framed requests. connectRemoteView()
 * starts the process, connects and creates the window; a failure leads back to it through a timer.
 * Requests made before the window exists wait in a queue, and after a lost link the last page and
 * window settings are queued again. Incoming bytes are cut into frames, which settle pending
 * requests by number or are passed on by type. Once m_closing is set, no new attempt starts.
 */
#include "web/RCefWidgetAbstract.h"

#include "service/ConfigValue.h"
#include "web/RCefBroadcastManager.h"
#include "web/RCefQueryManager.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RSecretMask.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "web/RCefProcessItem.h"
#include "web/RCefProcessManager.h"
#include "web/RCefWidgetMover.h"
#include "web/RCefWidgetPrivate.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
#include <QEvent>
#include <QJsonDocument>
#include <QMoveEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QUrlQuery>
#include <QtEndian>

#include <atomic>
#include <cstring>
#include <memory>

int RCefWidgetAbstract::reconnectDelayMs = 1000;
int RCefWidgetAbstract::connectTimeoutMs = 30000;
// With a reconnect delay of 1000 ms the pauses after failed starts are 1, 2, 4, 8 and 16 seconds;
// the sixth failure in a row is the last.
int RCefWidgetAbstract::maxStartAttempts = 6;
int RCefWidgetAbstract::listenPollMs = 50;
int RCefWidgetAbstract::viewAnswerTimeoutMs = 30000;

namespace {

using peltra::config;

// Puts the body's length, without these 4 bytes, in front of it. The prefix is little-endian while
// the numbers inside the body are big-endian: a body of 300 bytes starts with 2C 01 00 00.
QByteArray lengthFramed(const QByteArray& body)
{
    QByteArray frame(4, Qt::Uninitialized);
    qToLittleEndian<quint32>(static_cast<quint32>(body.size()), frame.data());
    frame.append(body);
    return frame;
}

// A frame body from the process: the fixed fields through a data stream, the
// data in one piece (a stream reads a large byte array in growing steps, each
// one a copy of what it read so far). False when the body does not read.
bool decodeResponse(const char* body, int length, stuCefViewResponse& frame)
{
    // Wraps the bytes without copying them, so they must stay unchanged while the stream reads.
    const QByteArray bytes = QByteArray::fromRawData(body, length);
    QDataStream in(bytes);
    in.setVersion(kCefStreamVersion);
    quint32 dataLength = 0;
    in >> frame.reqId >> frame.type >> frame.code >> frame.msg >> dataLength;
    if (in.status() != QDataStream::Ok) {
        return false;
    }
    // This length word is how a data stream writes a null byte array; no data bytes follow it.
    if (dataLength == 0xffffffffu) {
        frame.data = QByteArray();
        return true;
    }
    const qint64 at = in.device()->pos();
    // Compared as 64-bit unsigned numbers: a length word of 0x80000000 would turn negative as an
    // int and pass the test.
    if (quint64(dataLength) > quint64(length - at)) {
        return false;
    }
    // A copy of its own, because the caller later cuts or frees the buffer that body points into.
    frame.data = QByteArray(body + at, int(dataLength));
    return true;
}

// A buffer this large is let go once its frames are read.
constexpr int kKeptBufferBytes = 1024 * 1024;
// A frame longer than this that comes in several reads has its data read
// straight into its place, not gathered in the buffer and copied out.
constexpr int kDirectFrameBytes = 256 * 1024;

// How many bytes of a frame body come before its data (the three numbers,
// the text with its length word, the data's length word), read from the
// body's first bytes: 0 while they have not all come, -1 when they cannot
// belong to a body of that length.
int dataOffset(const char* body, int have, int length)
{
    constexpr int numbers = 8 + 4 + 4;
    if (have < numbers + 4) {
        return 0;
    }
    const quint32 textBytes = qFromBigEndian<quint32>(body + numbers);
    // A text of 5 characters takes 10 bytes, so its data starts at 16 + 4 + 4 + 10 = 34. A null
    // text has the length word 0xffffffff and no bytes, which leaves 24.
    quint64 offset = numbers + 4 + 4;
    if (textBytes != 0xffffffffu) {
        // The stream writes text as UTF-16, two bytes to a unit, so an odd length cannot be right.
        if (textBytes & 1u) {
            return -1;
        }
        offset += textBytes;
    }
    if (offset > quint64(length)) {
        return -1;
    }
    return quint64(have) >= offset ? int(offset) : 0;
}

template <typename R> QByteArray bodyOf(const R& record)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(kCefStreamVersion);
    out << record;
    return body;
}

// Every view of the process, for the look-up of the page program's windows.
QList<const RCefWidgetAbstract*>& allViews()
{
    static QList<const RCefWidgetAbstract*> views;
    return views;
}

} // namespace

// ---------------------------------------------------------------- records

QDataStream& operator<<(QDataStream& out, const stuCefViewRequest& request)
{
    return out << request.reqId << request.type << request.data;
}

QDataStream& operator>>(QDataStream& in, stuCefViewRequest& request)
{
    return in >> request.reqId >> request.type >> request.data;
}

// The order of these fields is the format on the link. decodeResponse(), dataOffset() and
// startLargeFrame() read them by hand in this order, so a change here has to be made there too.
QDataStream& operator<<(QDataStream& out, const stuCefViewResponse& response)
{
    return out << response.reqId << response.type << response.code << response.msg << response.data;
}

QDataStream& operator>>(QDataStream& in, stuCefViewResponse& response)
{
    return in >> response.reqId >> response.type >> response.code >> response.msg >> response.data;
}

// Counts from 1, which leaves 0 free: handleFrame() takes a frame numbered 0 as one the process
// sent on its own, not as a reply. The counter is shared by all views.
quint64 nextCefRequestId()
{
    static std::atomic<quint64> counter { 0 };
    return ++counter;
}

QByteArray encodeCefFrame(const stuCefViewRequest& request)
{
    return lengthFramed(bodyOf(request));
}

QByteArray encodeCefFrame(const stuCefViewResponse& response)
{
    return lengthFramed(bodyOf(response));
}

// ---------------------------------------------------------------- link tables

RCefWidgetPrivate::RCefWidgetPrivate(RCefWidgetAbstract* owner)
    : m_owner(owner)
{
    // Maps a frame type to the signal the view emits for it. A type that is not in the table is
    // logged and dropped by handleBusinessRequest().
    m_businessTable.insert(PageBroadcast, &RCefWidgetAbstract::sigBroadcast);
    m_businessTable.insert(PageQuery, &RCefWidgetAbstract::sigWebQuertRequest);
    m_businessTable.insert(ViewOnScreen, &RCefWidgetAbstract::sigRemoteOnScreen);
}

RCefWidgetPrivate::~RCefWidgetPrivate() = default;

// Returns a promise that handleResponse() settles by the request's number. The write is only
// posted, while the promise runs its function within this call, so the entry for the number is in
// place before the request leaves and a fast reply cannot miss it.
QtPromise::QPromise<stuCefViewResponse> RCefWidgetPrivate::sendRequest(QLocalSocket* socket, stuCefViewRequest request)
{
    const QPointer<QLocalSocket> guard(socket);
    if (socket) {
        // Posted to the socket: writes leave in the order of the calls, and a
        // socket deleted meanwhile takes its pending writes with it.
        QMetaObject::invokeMethod(
            socket,
            [guard, request] {
                if (!guard) {
                    return;
                }
                guard->write(encodeCefFrame(request));
                guard->flush();
            },
            Qt::QueuedConnection);
    }
    return QtPromise::QPromise<stuCefViewResponse>(
        [this, guard, id = request.reqId](const auto& resolve, const auto& reject) {
            if (!guard) {
                return;
            }
            QMutexLocker locker(&m_lock);
            m_resolvers.insert(id, [resolve](const stuCefViewResponse& reply) { resolve(reply); });
            m_rejecters.insert(id, [reject](const stuCefViewResponse& reply) { reject(reply); });
        });
}

void RCefWidgetPrivate::handleResponse(const stuCefViewResponse& response)
{
    QMutexLocker locker(&m_lock);
    if (!m_resolvers.contains(response.reqId)) {
        return;
    }
    // Both entries are taken out before one is called, so a second reply with the same number
    // finds nothing. The lock is still held while the promise settles; QtPromise runs the handlers
    // later from the event loop, so they can send new requests without waiting on it.
    const Settle resolve = m_resolvers.take(response.reqId);
    const Settle reject = m_rejecters.take(response.reqId);
    if (response.code == 0) {
        resolve(response);
    } else {
        reject(response);
    }
}

void RCefWidgetPrivate::handleBusinessRequest(const stuCefViewResponse& request)
{
    const auto it = m_businessTable.constFind(request.type);
    if (it == m_businessTable.constEnd()) {
        qInfo().noquote() << QStringLiteral("cef req business %1 不存在").arg(request.type);
        return;
    }
    emit(m_owner->*(it.value()))(request.data, m_owner);
}

int RCefWidgetPrivate::pendingCount() const
{
    QMutexLocker locker(&m_lock);
    return m_resolvers.size();
}

// ---------------------------------------------------------------- the view

RCefWidgetAbstract::RCefWidgetAbstract(quint8 mode, QWidget* parent)
    : QWidget(parent)
    , d(new RCefWidgetPrivate(this))
    , m_mode(mode)
{
    // Starting the timer again replaces the pause that is running, so retries do not pile up.
    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setSingleShot(true);
    connect(m_reconnectTimer, &QTimer::timeout, this, &RCefWidgetAbstract::connectRemoteView);
    connect(processItem().data(), &RCefProcessItem::sigEndedBeforeFirstView, this,
        &RCefWidgetAbstract::programEndedBeforeFirstView);
    initSocket();
    // Runs from the event loop, once the constructors, those of a derived class included, have
    // finished.
    QTimer::singleShot(0, this, &RCefWidgetAbstract::connectRemoteView);
    connectBridges();
    allViews().append(this);
}

RCefWidgetAbstract::~RCefWidgetAbstract()
{
    // The socket closes after this destructor, with the children: its last
    // signals must not reach a view that is half gone.
    m_closing = true;
    allViews().removeOne(this);
    m_socket->disconnect(this);
    delete d;
    d = nullptr;
}

void RCefWidgetAbstract::initSocket()
{
    m_socket = new QLocalSocket(this);
    connect(m_socket, &QLocalSocket::readyRead, this, &RCefWidgetAbstract::sltReadyRead);
    connect(m_socket, &QLocalSocket::disconnected, this, &RCefWidgetAbstract::sltSocketDisconnected);
    connect(m_socket, &QLocalSocket::errorOccurred, this, &RCefWidgetAbstract::sltSocketErr);
    connect(m_socket, &QLocalSocket::stateChanged, this, &RCefWidgetAbstract::sltSocketStateChanged);
}

void RCefWidgetAbstract::connectBridges()
{
    connect(this, &RCefWidgetAbstract::sigWebQuertRequest, RCefQueryManager::getInstance(),
        &RCefQueryManager::handleQuery, Qt::UniqueConnection);
    connect(this, &RCefWidgetAbstract::sigBroadcast, RCefBroadcastManager::getInstance(),
        &RCefBroadcastManager::handleBroadcast, Qt::UniqueConnection);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigSessionIdChanged, this,
        &RCefWidgetAbstract::sltUpdateRecommandWebSessionId);
    RCefBroadcastManager* calls = RCefBroadcastManager::getInstance();
    // Pages reach the mover by these two names. It exists only between setMovable(true) and
    // setMovable(false); without it the calls have no effect.
    calls->registerHandler(QStringLiteral("beginMoveWidget"), this,
        [this](const Json::Value& message, RCefWidgetAbstract* view) { beginMoveWidget(message, view); });
    calls->registerHandler(QStringLiteral("endMoveWidget"), this,
        [this](const Json::Value& message, RCefWidgetAbstract* view) { endMoveWidget(message, view); });
}

// ---------------------------------------------------------------- connection

void RCefWidgetAbstract::scheduleReconnect()
{
    if (!m_closing) {
        m_reconnectTimer->start(reconnectDelayMs);
    }
}

// Reached from the constructor and from the retry timer. It does nothing while an attempt is under
// way, and on a link that is up but has no window yet it only asks for the window.
void RCefWidgetAbstract::connectRemoteView()
{
    if (m_closing || m_connecting) {
        return;
    }
    if (m_socket->state() == QLocalSocket::ConnectedState) {
        if (!isRemoteViewCreated()) {
            createCefView();
        }
        return;
    }
    // Left out while a starting program is polled, as it would otherwise be logged every
    // listenPollMs.
    if (!m_awaitingListen) {
        qInfo() << "[CEFLOG] connectRemoteView";
    }
    // Stays set across the wait for the process, so that a further call returns at the top;
    // whichever branch ends the attempt clears it.
    m_connecting = true;
    const QSharedPointer<RCefProcessItem> item = processItem();
    const QString serverName = item->serverName();
    // Waits for the process by its signals: the event loop keeps running.
    const auto started = item->isRunning() ? QtPromise::resolve(true) : item->start(QString::number(m_mode));
    const QPointer<RCefWidgetAbstract> self(this);
    // The sequence number is copied as the wait begins. programEndedBeforeFirstView() counts it
    // up, so a start that settles after that belongs to an abandoned attempt and is ignored.
    started.then([self, serverName, sequence = m_sequence](bool ok) {
        if (!self || self->m_sequence != sequence) {
            return;
        }
        if (!ok) {
            self->m_connecting = false;
            self->retryAfterFailedStart();
            return;
        }
        self->connectSocket(serverName);
    });
}

QSharedPointer<RCefProcessItem> RCefWidgetAbstract::processItem() const
{
    RCefProcessManager* manager = RCefProcessManager::getInstance();
    return m_mode != 0 ? manager->offscreenViewProcess() : manager->nativeViewProcess();
}

void RCefWidgetAbstract::retryAfterFailedStart()
{
    // Counts failures in a row: a reply to a request for a view, even a refusal, sets it back to
    // 0.
    ++m_startFailures;
    if (m_startFailures >= maxStartAttempts) {
        // The abort in programEndedBeforeFirstView() may just have armed the timer through
        // sltSocketDisconnected(); without this stop, one more attempt would follow the last.
        m_reconnectTimer->stop();
        qInfo() << "[CEFLOG] the page program did not start after" << m_startFailures
                << "attempts; the page stays empty";
        return;
    }
    // A program that does not start is tried again after a growing pause.
    if (!m_closing) {
        // The shift is capped at 6, which makes the longest pause 64 times the delay. The cap
        // takes effect only when maxStartAttempts is 9 or more.
        m_reconnectTimer->start(reconnectDelayMs << qMin(m_startFailures - 1, 6));
    }
}

void RCefWidgetAbstract::programEndedBeforeFirstView()
{
    if (m_closing || isRemoteViewCreated()) {
        return;
    }
    // Whatever was under way waited for that program.
    ++m_sequence;
    // Goes before the abort: with this object go its socket connections and its time-out, so the
    // abort cannot run finish() and schedule a retry of its own.
    delete m_attempt;
    m_connecting = false;
    m_awaitingListen = false;
    if (m_socket->state() != QLocalSocket::UnconnectedState) {
        m_socket->abort();
    }
    retryAfterFailedStart();
}

void RCefWidgetAbstract::connectSocket(const QString& serverName)
{
    if (m_closing) {
        m_connecting = false;
        return;
    }
    // One attempt: its connections and its time-out go with this object.
    auto* attempt = new QObject(this);
    m_attempt = attempt;
    // Ends the attempt exactly once. The connected signal, an error and the time-out can each call
    // it, and the abort below can raise further socket signals while it runs; the "done" property
    // turns those calls away.
    auto finish = [this, attempt](bool connected) {
        if (attempt->property("done").toBool()) {
            return;
        }
        attempt->setProperty("done", true);
        // Not deleted at once, because finish() runs in a slot that has this object as its
        // context.
        attempt->deleteLater();
        m_connecting = false;
        // Worked out before the abort, as it depends on the socket's last error.
        const bool notYet = !connected && programNotListeningYet();
        m_awaitingListen = notYet;
        if (connected) {
            createCefView();
        } else {
            if (m_socket->state() != QLocalSocket::UnconnectedState) {
                // A socket that is still connecting or connected does not accept
                // connectToServer(), so it is brought back to the unconnected state for the next
                // attempt.
                m_socket->abort();
            }
            if (notYet) {
                if (!m_closing) {
                    // A program still within its starting time is tried again after 50 ms; any
                    // other failure waits the full second of scheduleReconnect().
                    m_reconnectTimer->start(listenPollMs);
                }
            } else {
                scheduleReconnect();
            }
        }
    };
    connect(m_socket, &QLocalSocket::connected, attempt, [finish] { finish(true); });
    connect(m_socket, &QLocalSocket::errorOccurred, attempt, [finish] { finish(false); });
    QTimer::singleShot(connectTimeoutMs, attempt, [finish] { finish(false); });
    m_socket->connectToServer(serverName, QIODevice::ReadWrite);
    // The connection can be made within the call above. If the signal has already run finish(),
    // this second call returns at its first test; the attempt object still exists, since
    // deleteLater() waits for the event loop.
    if (m_socket->state() == QLocalSocket::ConnectedState) {
        finish(true);
    }
}

void RCefWidgetAbstract::createCefView()
{
    if (m_closing) {
        return;
    }
    qInfo() << "[CEFLOG] createCefView";
    const stuCefViewRequest request { nextCefRequestId(), CreateCefView, encodeCefPayload(qint32(0)) };
    const QPointer<RCefWidgetAbstract> self(this);
    d->sendRequest(m_socket, request)
        .then([self](const stuCefViewResponse& reply) {
            if (!self) {
                return;
            }
            // The program answers: it is up, and its start counts as a success.
            self->processItem()->viewAnswered();
            self->m_startFailures = 0;
            QDataStream in(reply.data);
            in.setVersion(kCefStreamVersion);
            qint32 handle = 0;
            in >> handle;
            // Throwing inside then() rejects the promise with the reply itself, so the one fail()
            // below serves a refusal and a zero handle alike.
            if (handle == 0) {
                throw reply; // no usable window: as a refusal
            }
            self->initFinished(handle);
        })
        .fail([self](const stuCefViewResponse& reply) {
            if (!self) {
                return;
            }
            // A refusal is an answer too: it ends the program's time for its first view.
            self->processItem()->viewAnswered();
            self->m_startFailures = 0;
            qInfo() << "[CEFLOG] createCefView refused" << reply.code;
            // Asked again on the same connection; a lost connection starts
            // over through its own reconnection.
            QTimer::singleShot(reconnectDelayMs, self, [self] {
                // Tested again after the pause, in which the link may have gone or a new
                // connection may have brought the window already.
                if (self && !self->m_closing && !self->isRemoteViewCreated()
                    && self->m_socket->state() == QLocalSocket::ConnectedState) {
                    self->createCefView();
                }
            });
        });
}

void RCefWidgetAbstract::initFinished(qint32 handle)
{
    // From here on sendOrQueue() sends directly, so requests made in onRemoteViewCreated() leave
    // before the queued ones.
    m_remoteWindow = handle;
    // Goes through quint32 so that a negative handle is not widened with its sign: -2 becomes
    // 4294967294, not 18446744073709551614.
    m_remoteWindows = { quint64(quint32(handle)) };
    onRemoteViewCreated(handle);
    if (isVisible()) {
        showDevToolsButton();
    }
    qInfo() << "[CEFLOG] initFinished" << static_cast<quint32>(handle);
    // The queue is emptied before the loop, which walks a copy; a request queued meanwhile is
    // neither skipped nor sent twice.
    const QList<stuCefViewRequest> queued = m_pendingRequests;
    m_pendingRequests.clear();
    for (const stuCefViewRequest& request : queued) {
        d->sendRequest(m_socket, request);
    }
}

// Messages to and from the page are all kept, in order. Of the other types only the latest counts,
// and it goes to the end: two loadUrl() calls before the window exists leave just the second
// address, behind whatever was queued between them.
void RCefWidgetAbstract::addReqToList(const stuCefViewRequest& request)
{
    switch (request.type) {
    case SendToWeb:
    case PageBroadcast:
    case PageQuery:
    case QueryResponse:
        break;
    default:
        for (int i = 0; i < m_pendingRequests.size(); ++i) {
            if (m_pendingRequests.at(i).type == request.type) {
                m_pendingRequests.removeAt(i);
                // One hit is enough, since this rule leaves at most one request of such a type in
                // the queue.
                break;
            }
        }
        break;
    }
    m_pendingRequests.append(request);
}

void RCefWidgetAbstract::sendOrQueue(qint32 type, const QByteArray& payload)
{
    const stuCefViewRequest request { nextCefRequestId(), type, payload };
    if (isRemoteViewCreated()) {
        d->sendRequest(m_socket, request);
    } else {
        addReqToList(request);
    }
}

// ---------------------------------------------------------------- socket

void RCefWidgetAbstract::sltSocketDisconnected()
{
    qInfo() << "[CEFLOG] sltSocketDisconnected";
    // The remote window went with the connection: requests queue again, and
    // the next window gets the page, visibility and flags this one had (its
    // place and size follow from onRemoteViewCreated).
    m_remoteWindow = 0;
    m_remoteWindows.clear();
    // A frame received in part belongs to the old connection and its rest will not come; the next
    // connection begins with a fresh length word.
    m_recvBuffer.clear();
    m_recvPos = 0;
    m_large = LargeFrame();
    if (m_closing) {
        return;
    }
    if (!m_lastUrl.isEmpty()) {
        // Queued under a new number. A load that was already waiting is replaced by
        // addReqToList(), so the page is not loaded twice.
        addReqToList({ nextCefRequestId(), LoadUrl, encodeCefPayload(m_lastUrl) });
    }
    if (m_lastWindowFlags >= 0) {
        addReqToList({ nextCefRequestId(), SetWindowFlags, encodeCefPayload(qint32(m_lastWindowFlags)) });
    }
    if (!m_lastShape.isEmpty() && m_mode != 1) {
        addReqToList({ nextCefRequestId(), SetWindowShape, encodeCefPayload(m_lastShape) });
    }
    if (m_lastOwner != 0 && m_mode != 1) {
        addReqToList({ nextCefRequestId(), SetWindowOwner, encodeCefPayload(m_lastOwner) });
    }
    setRemoteVisible(isVisible());
    // While an attempt is under way, its finish() decides when the next one comes.
    if (!m_connecting) {
        scheduleReconnect();
    }
}

// True while a missing or refusing server can still be put down to a program that is starting: it
// has answered no view yet, and its time for the first one is still running.
bool RCefWidgetAbstract::programNotListeningYet() const
{
    const QLocalSocket::LocalSocketError err = m_socket->error();
    const QSharedPointer<RCefProcessItem> item = processItem();
    return (err == QLocalSocket::ServerNotFoundError || err == QLocalSocket::ConnectionRefusedError)
        && !item->hasAnsweredView() && !item->firstViewDeadline().hasExpired();
}

void RCefWidgetAbstract::sltSocketErr(QLocalSocket::LocalSocketError err)
{
    // (A program that is starting does not listen yet: tried again quietly.)
    if (!programNotListeningYet()) {
        qInfo() << "[CEFLOG] sltSocketErr" << err;
    }
}

void RCefWidgetAbstract::sltSocketStateChanged(QLocalSocket::LocalSocketState socketState)
{
    if (!m_awaitingListen) {
        qInfo() << "[CEFLOG] sltSocketStateChanged" << socketState;
    }
}

// Cuts what the socket holds into frames and handles them one by one. A handler may run an event
// loop of its own, which can enter this method again, or may delete the view; m_readDepth counts
// the nested runs and self tells whether the view still exists.
void RCefWidgetAbstract::sltReadyRead()
{
    const QPointer<RCefWidgetAbstract> self(this);
    if (m_large.active) {
        if (!fillLargeFrame()) {
            return; // more of it is to come
        }
        stuCefViewResponse frame;
        // The finished frame is moved out and m_large reset before the handler runs, so a nested
        // read starts with the frame after it.
        std::swap(frame, m_large.frame);
        m_large = LargeFrame();
        ++m_readDepth;
        handleFrame(frame);
        // After a handler has deleted the view no member may be touched, which is why m_readDepth
        // is not counted down here.
        if (!self) {
            return;
        }
        --m_readDepth;
    }
    // Read straight behind what is there.
    const qint64 available = m_socket->bytesAvailable();
    if (available > 0) {
        const int had = m_recvBuffer.size();
        m_recvBuffer.resize(had + int(available));
        const qint64 got = m_socket->read(m_recvBuffer.data() + had, available);
        // Cut back to what was really read; an error result of -1 counts as no bytes.
        m_recvBuffer.resize(had + int(qMax<qint64>(got, 0)));
    }
    ++m_readDepth;
    // Consumed frames are only counted here and cut off once at the end, so a
    // read of many frames costs its length, not its length squared.
    while (m_recvBuffer.size() - m_recvPos >= 4) {
        const quint32 length = qFromLittleEndian<quint32>(m_recvBuffer.constData() + m_recvPos);
        // Tested as soon as the 4 length bytes are there, before room is set aside for the body.
        // It also keeps the conversions of length to int below in range.
        if (length > kCefMaxFrameBytes) {
            --m_readDepth;
            dropLink(QStringLiteral("a frame of %1 bytes, more than a frame may hold").arg(length));
            return;
        }
        const int have = m_recvBuffer.size() - m_recvPos - 4;
        if (static_cast<quint64>(have) < length) {
            // A long frame: once the part before its data has come, the data
            // is read into its place as it comes.
            if (int(length) > kDirectFrameBytes && m_readDepth == 1) {
                const char* body = m_recvBuffer.constData() + m_recvPos + 4;
                const int offset = dataOffset(body, have, int(length));
                // A negative offset means a body that cannot be right. 0 means that the part
                // before the data has not all come, so the loop ends and waits. Above 0, the data
                // moves to a place of its own.
                if (offset < 0 || (offset > 0 && !startLargeFrame(body, have, int(length), offset))) {
                    --m_readDepth;
                    dropLink(QStringLiteral("a frame of %1 bytes that does not read").arg(length));
                    return;
                }
                if (offset > 0) {
                    // What has come of this frame is now held in m_large, so the buffer counts as
                    // read to its end.
                    m_recvPos = m_recvBuffer.size();
                }
            } else if (m_recvBuffer.capacity() < m_recvPos + 4 + int(length)) {
                // Room for the whole frame at once.
                if (m_readDepth == 1 && m_recvPos > 0) {
                    // The frames already read are cut off first, so the reserve covers only what
                    // is still needed: with 1000 bytes read and a frame of 100000, that is 100004
                    // bytes instead of 101004.
                    m_recvBuffer.remove(0, m_recvPos);
                    m_recvPos = 0;
                }
                m_recvBuffer.reserve(m_recvPos + 4 + int(length));
            }
            break;
        }
        stuCefViewResponse frame;
        const bool ok = decodeResponse(m_recvBuffer.constData() + m_recvPos + 4, int(length), frame);
        // Moved past the frame before its handler runs, so a nested read goes on with the next
        // frame and does not handle this one again.
        m_recvPos += 4 + int(length);
        if (!ok) {
            --m_readDepth;
            dropLink(QStringLiteral("a frame of %1 bytes that does not read").arg(length));
            return;
        }
        handleFrame(frame);
        if (!self) {
            return; // a handler deleted the view
        }
    }
    --m_readDepth;
    // Nested runs leave the cutting to the outermost one.
    if (m_readDepth == 0 && m_recvPos > 0) {
        if (m_recvPos == m_recvBuffer.size() && m_recvBuffer.capacity() > kKeptBufferBytes) {
            m_recvBuffer = QByteArray();
        } else {
            m_recvBuffer.remove(0, m_recvPos);
        }
        m_recvPos = 0;
    }
}

// Takes over a long frame of which the part before the data has come: reads that part, makes room
// for all the data and copies in what is already there. False when the data would not fit within
// the frame; m_large is then left as it was.
bool RCefWidgetAbstract::startLargeFrame(const char* body, int have, int length, int offset)
{
    LargeFrame large;
    QDataStream in(QByteArray::fromRawData(body, offset));
    in.setVersion(kCefStreamVersion);
    quint32 dataLength = 0;
    in >> large.frame.reqId >> large.frame.type >> large.frame.code >> large.frame.msg >> dataLength;
    if (in.status() != QDataStream::Ok) {
        return false;
    }
    const int rest = length - offset;
    if (dataLength != 0xffffffffu && quint64(dataLength) > quint64(rest)) {
        return false;
    }
    const int dataBytes = dataLength == 0xffffffffu ? 0 : int(dataLength);
    if (dataLength != 0xffffffffu) {
        // Not initialized; filled tells how many bytes hold data, and the frame is handled only
        // when it has reached the full size.
        large.frame.data = QByteArray(dataBytes, Qt::Uninitialized);
    }
    const int here = have - offset;
    // With 65536 bytes of the body here and an offset of 24, 65512 data bytes have already come.
    large.filled = qMin(here, dataBytes);
    std::memcpy(large.frame.data.data(), body + offset, size_t(large.filled));
    // Bytes behind the data that still belong to the frame have to be read and thrown away, or the
    // next length word would be looked for in the wrong place. A body of 300000 bytes with offset
    // 24 and 299970 data bytes leaves 299976 - 299970 = 6; the last term takes off those that have
    // already come.
    large.skip = rest - dataBytes - qMax(0, here - dataBytes);
    large.active = true;
    m_large = std::move(large);
    return true;
}

// Reads no more than this frame still lacks, so the start of the next frame stays in the socket
// for the ordinary path. True once the data and the bytes behind it have all come.
bool RCefWidgetAbstract::fillLargeFrame()
{
    QByteArray& data = m_large.frame.data;
    if (m_large.filled < data.size()) {
        const qint64 got = m_socket->read(data.data() + m_large.filled, data.size() - m_large.filled);
        m_large.filled += int(qMax<qint64>(got, 0));
    }
    while (m_large.filled == data.size() && m_large.skip > 0) {
        char scrap[4096];
        const qint64 got = m_socket->read(scrap, qMin<qint64>(sizeof scrap, m_large.skip));
        // Nothing more for now; the next readyRead goes on from here.
        if (got <= 0) {
            break;
        }
        m_large.skip -= int(got);
    }
    return m_large.filled == data.size() && m_large.skip == 0;
}

void RCefWidgetAbstract::dropLink(const QString& cause)
{
    // One line, whatever else the read held: the rest is not read.
    qInfo().noquote() << "[CEFLOG] the page program sent" << cause << "- the connection is dropped";
    // (A read further out, whose handler's event loop this read ran in, finds nothing left.)
    m_recvBuffer = QByteArray();
    m_recvPos = 0;
    m_large = LargeFrame();
    // Breaking the connection leads to sltSocketDisconnected(), which queues the page's state
    // again and arranges the new connection.
    m_socket->abort();
}

void RCefWidgetAbstract::handleFrame(const stuCefViewResponse& frame)
{
    if (frame.reqId != 0) {
        d->handleResponse(frame);
    } else if (frame.type == FrameReady || frame.type == ViewCursor) {
        onOffscreenFrame(frame.type, frame.data);
    } else if (frame.type == ViewWindows) {
        QDataStream in(frame.data);
        in.setVersion(kCefStreamVersion);
        QList<quint64> windows;
        in >> windows;
        // A list that does not read leaves the earlier window ids in place.
        if (in.status() == QDataStream::Ok) {
            m_remoteWindows = windows;
        }
    } else if (frame.type > 0) {
        // In these frames the text holds the page's address. It is stored before the signal goes
        // out, so receivers see the address of the page that sent the request.
        m_pageUrl = frame.msg;
        d->handleBusinessRequest(frame);
    }
}

// Looks through the views of both modes. 0 stands for no window and is turned away first, whatever
// the lists hold.
bool RCefWidgetAbstract::isPageProgramWindow(quint64 nativeWindow)
{
    if (nativeWindow == 0) {
        return false;
    }
    for (const RCefWidgetAbstract* view : qAsConst(allViews())) {
        if (view->m_remoteWindows.contains(nativeWindow)) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- page operations

void RCefWidgetAbstract::loadUrl(const QString& url)
{
    const QString full = addPageParams(QUrl(url));
    // Kept with its parameters, for sltSocketDisconnected() to queue again for the next window.
    m_lastUrl = full;
    const bool send = isRemoteViewCreated();
    qInfo().noquote() << (send ? "[CEFLOG] loadUrl sendToRemoteView" : "[CEFLOG] loadUrl addReqToList")
                      << maskSecretsInText(full);
    sendOrQueue(LoadUrl, encodeCefPayload(full));
}

void RCefWidgetAbstract::sendToWeb(const QString& text, bool log)
{
    if (log) {
        qInfo().noquote() << "[CEFLOG] sendToWeb" << maskSecretsInText(text);
    }
    sendOrQueue(SendToWeb, encodeCefPayload(text));
}

void RCefWidgetAbstract::sendToWeb(const QJsonObject& json, bool log)
{
    sendToWeb(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)), log);
}

void RCefWidgetAbstract::sendQueryResponse(qint64 queryId, const QString& text, bool success)
{
    sendOrQueue(QueryResponse, encodeCefPayload(queryId, text, success));
}

void RCefWidgetAbstract::openOrCloseDevTools()
{
    qInfo() << "[CEFLOG] openOrCloseDevTools";
    sendOrQueue(OpenOrCloseDevTools, encodeCefPayload(qint32(1)));
}

void RCefWidgetAbstract::setCefWindowFlags(int flags)
{
    if (m_mode == 1) {
        // Off-screen, the page has no window: a page that must not take the
        // keys leaves the focus where it is.
        setFocusPolicy(Qt::WindowFlags(flags).testFlag(Qt::WindowDoesNotAcceptFocus) ? Qt::NoFocus : Qt::StrongFocus);
        return;
    }
    m_lastWindowFlags = flags;
    sendOrQueue(SetWindowFlags, encodeCefPayload(qint32(flags)));
}

void RCefWidgetAbstract::setCefWindowOwner(quint64 owner)
{
    if (owner == m_lastOwner) {
        return;
    }
    // Remembered in both modes, but sent only where the page has a window of its own.
    m_lastOwner = owner;
    if (m_mode != 1) {
        sendOrQueue(SetWindowOwner, encodeCefPayload(owner));
    }
}

void RCefWidgetAbstract::setRemoteShape(const QRegion& shape)
{
    if (shape == m_lastShape) {
        return;
    }
    // Stored before it is sent: it is what the next window gets after a lost link, and what the
    // test above compares with.
    m_lastShape = shape;
    if (m_mode != 1) {
        sendOrQueue(SetWindowShape, encodeCefPayload(shape));
    } else if (shape.isEmpty()) {
        clearMask();
    } else {
        // Off-screen the view itself shows and takes clicks only there.
        setMask(shape);
    }
}

void RCefWidgetAbstract::setMovable(bool movable)
{
    if (movable) {
        if (!m_mover) {
            m_mover = new RCefWidgetMover(this, this);
        }
    } else if (m_mover) {
        // Deleted later, since the mover may be on the call stack; the pointer is cleared at once,
        // so page calls no longer reach it.
        m_mover->deleteLater();
        m_mover = nullptr;
    }
}

void RCefWidgetAbstract::deleteCefView()
{
    qInfo() << "[CEFLOG] deleteCefView";
    deleteLater();
}

void RCefWidgetAbstract::beginMoveWidget(const Json::Value&, RCefWidgetAbstract*)
{
    if (m_mover) {
        m_mover->startMove();
    }
}

void RCefWidgetAbstract::endMoveWidget(const Json::Value&, RCefWidgetAbstract*)
{
    if (m_mover) {
        m_mover->stopMove();
    }
}

void RCefWidgetAbstract::closeWidget()
{
    // Set before closing, so that socket signals arriving from now until the deletion start no new
    // attempt.
    m_closing = true;
    m_reconnectTimer->stop();
    close();
    deleteLater();
}

void RCefWidgetAbstract::activateRemoteView()
{ }

void RCefWidgetAbstract::onOffscreenFrame(qint32, const QByteArray&)
{ }

QString RCefWidgetAbstract::addPageParams(const QUrl& pageUrl)
{
    QUrl url(pageUrl);
    // The session id and the tick token identify the account: only the
    // configured page servers get them.
    const bool own = RLiveMgr::isOwnPageUrl(url);
    QUrlQuery query(url);
    // Removing the key first makes the client's value the only one: a userId written in the
    // address gives way to the configured one.
    auto replace = [&query](const QString& key, const QString& value) {
        query.removeAllQueryItems(key);
        query.addQueryItem(key, value);
    };
    // For a page of another server the key is removed and nothing is added, so a value already
    // written in the address does not go out either.
    auto replaceSecret = [&query, own](const QString& key, const QString& value) {
        query.removeAllQueryItems(key);
        if (own) {
            query.addQueryItem(key, value);
        }
    };
    const QSharedPointer<rUserInfo> me = rUserInfoManager::getInstance()->getMyUserInfo();
    // Only a setting that reads as 1 gives true; an empty or non-numeric text turns into 0 and
    // gives false.
    const bool notClickAvatar
        = RPublicConfigMgr::getInstance()->getInfoByDefine(533).configValue.trimmed().toInt() == 1;
    replace(QStringLiteral("userId"), config("userId"));
    replace(QStringLiteral("isInApp"), QStringLiteral("true"));
    replace(QStringLiteral("roomId"), config("roomId"));
    replaceSecret(QStringLiteral("sessionId"), config("sessionId"));
    replace(QStringLiteral("anchorId"), RLiveMgr::getInstance()->getLiveAnchorId());
    replace(QStringLiteral("isPc"), QStringLiteral("true"));
    replace(QStringLiteral("channel"), QStringLiteral("2"));
    replace(QStringLiteral("platformId"), QStringLiteral("pc_anchor"));
    replace(QStringLiteral("h5Server"), config("H5Server"));
    replace(QStringLiteral("h5WebServer"), config("H5WebServer"));
    replace(QStringLiteral("LOGO_SERVER_ROOT"), config("ImageResServer"));
    replaceSecret(QStringLiteral("tickToken"), RLiveMgr::getInstance()->m_tickToken);
    // Level 0 is sent when there is no info about the user.
    query.addQueryItem(QStringLiteral("funLevel"), QString::number(me ? me->m_nFunLevel : 0));
    query.addQueryItem(QStringLiteral("ABBR"), QStringLiteral("PZ"));
    query.addQueryItem(QStringLiteral("isAudio"), QStringLiteral("0"));
    query.addQueryItem(QStringLiteral("canRecvProtoBroadcast"), QStringLiteral("1"));
    replace(QStringLiteral("notClickAvatar"), notClickAvatar ? QStringLiteral("true") : QStringLiteral("false"));
    query.addQueryItem(QStringLiteral("version"), config("appVersion"));
    url.setQuery(query);
    return url.toString();
}

void RCefWidgetAbstract::sltUpdateRecommandWebSessionId()
{
    // The session id goes only to a page of the configured page servers.
    if (!RLiveMgr::isOwnPageUrl(QUrl(m_lastUrl))) {
        return;
    }
    QJsonObject json;
    json.insert(QStringLiteral("type"), QStringLiteral("refreshSessionId"));
    json.insert(QStringLiteral("sessionId"), config("sessionId"));
    // Waits in the queue when the remote window is not there yet.
    sendToWeb(json, true);
}

// ---------------------------------------------------------------- events

bool RCefWidgetAbstract::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    // Passed straight on: handling a deferred deletion deletes this object, so nothing that uses
    // it may follow.
    if (type == QEvent::Close || type == QEvent::DeferredDelete) {
        return QWidget::event(event);
    }
    if (type == QEvent::WindowActivate) {
        QTimer::singleShot(0, this, [this] { activateRemoteView(); });
    }
    // The button is a window of its own and has to follow the view. A view inside another widget
    // gets no move event when the window around it moves, so with a parent any event places the
    // button anew; without one, moves and size changes are enough.
    if (m_devToolsButton && (parentWidget() || type == QEvent::Move || type == QEvent::Resize)) {
        QTimer::singleShot(0, this, &RCefWidgetAbstract::placeDevToolsButton);
    }
    return QWidget::event(event);
}

void RCefWidgetAbstract::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    moveRemoteView(event->pos());
}

void RCefWidgetAbstract::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resizeRemoteView(event->size());
}

void RCefWidgetAbstract::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QTimer::singleShot(0, this, &RCefWidgetAbstract::showDevToolsButton);
    setRemoteVisible(true);
}

void RCefWidgetAbstract::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    setRemoteVisible(false);
}

// Does nothing unless the setting reads as 1. The button is made on the first call and reused
// afterwards.
void RCefWidgetAbstract::showDevToolsButton()
{
    if (config("CEF_ShowDevToos").trimmed().toInt() != 1) {
        return;
    }
    if (!m_devToolsButton) {
        auto* button = new QPushButton(QStringLiteral("devTools"), this);
        // The tool flag makes the button a separate window although the view is its parent: it is
        // placed in screen coordinates, yet still deleted with the view.
        button->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        button->setFixedSize(60, 30);
        button->setStyleSheet(
            QStringLiteral("border:0px;background-color: #2e8c00;color:rgba(255,255,255,0.9);border-radius:5px;"
                           "padding:0px;font-size:12px;"));
        connect(button, &QPushButton::clicked, this, &RCefWidgetAbstract::openOrCloseDevTools);
        m_devToolsButton = button;
    }
    placeDevToolsButton();
    m_devToolsButton->show();
}

void RCefWidgetAbstract::placeDevToolsButton()
{
    if (m_devToolsButton) {
        // Places the button 10 pixels to the right of the view, its lower edge 10 above the
        // view's: for a view of 800 by 600 and a button 30 high, that is (810, 560) in the view's
        // coordinates.
        m_devToolsButton->move(mapToGlobal(QPoint(width() + 10, height() - m_devToolsButton->height() - 10)));
    }
}
