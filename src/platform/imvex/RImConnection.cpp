/*
 * Keeps one web socket to the IM server and matches replies to requests by sequence number.
 * Incoming data passes through the reader, which turns it into frames: replies finish a pending
 * request, IM broadcasts go out as sigPush. Requests are accepted only between sigConnected and
 * the loss or closing of the connection, and each accepted one is finished by a reply, a timeout
 * or a network failure. A loss or a failed opening emits sigDisconnected; close() emits nothing.
 */
#include "imvex/RImConnection.h"

#include "imvex/RImTimings.h"
#include "imvex/RImWire.h"
#include "rnetwork/RLocalClientToken.h"
#include "rnetwork/RWireFrame.h"
#include "rnetwork/RWireReader.h"
#include "rnetwork/RWireSocket.h"

#include <QDebug>
#include <QNetworkRequest>
#include <QTimer>
#include <QWebSocket>

using RImWire::failure;

RImConnection::RImConnection(QObject* parent)
    : QObject(parent)
{
    m_reader = new RWireReader(this);
    connect(m_reader, &RWireReader::sigFrame, this,
        [this](const RWireFrame& frame, const QString& error, int) { handleFrame(frame, error); });
    // A loss is told after the frames that came before it.
    connect(m_reader, &RWireReader::sigAllRead, this, &RImConnection::sltSocketGone);
    m_openTimer = new QTimer(this);
    m_openTimer->setSingleShot(true);
    connect(m_openTimer, &QTimer::timeout, this, [this] {
        qWarning() << "[IM] the IM server did not answer in time";
        // No requests need failing here: open() has finished the older ones, and request() accepts
        // none before the connection stands.
        drop();
        emit sigDisconnected();
    });
}

RImConnection::~RImConnection()
{
    close();
}

void RImConnection::open(const QUrl& url)
{
    // Ends an earlier connection first, so its pending requests fail before the new socket exists.
    close();
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket->setMaxAllowedIncomingMessageSize(RWireFrame::kMaxFrameSize);
    m_socket->setMaxAllowedIncomingFrameSize(RWireFrame::kMaxFrameSize);
    connect(m_socket, &QWebSocket::connected, this, [this] {
        m_openTimer->stop();
        m_connected = true;
        emit sigConnected();
    });
    connect(m_socket, &QWebSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::UnconnectedState) {
            // Leave the socket's own signal before dropping it.
            QTimer::singleShot(0, this, &RImConnection::sltSocketGone);
        }
    });
    connect(
        m_socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& data) { m_reader->take(data); });
    m_openTimer->start(RImTimings::requestTimeoutMs);
    // The client's own connection to a server on this machine shows the
    // process's token, so the server keeps room for it.
    QNetworkRequest request(url);
    if (rlocalclient::isLoopback(url)) {
        request.setRawHeader(rlocalclient::headerName(), rlocalclient::token());
    }
    m_socket->open(request);
}

void RImConnection::close()
{
    m_openTimer->stop();
    // Comes before failAll, so a callback that sends a new request at once is refused and not
    // added to the list being emptied.
    drop();
    failAll();
}

void RImConnection::drop()
{
    m_connected = false;
    m_reader->drop();
    rDropWireSocket(m_socket, this);
}

void RImConnection::sltSocketGone()
{
    // This call may arrive late or twice. It does nothing when the socket is gone or has been
    // replaced by one that is connecting, and while frames are still being read it leaves the work
    // to the call that follows sigAllRead.
    if (!m_socket || m_socket->state() != QAbstractSocket::UnconnectedState || m_reader->reading()) {
        return;
    }
    qWarning().noquote() << "[IM] connection" << (m_connected ? "lost:" : "failed:") << m_socket->errorString();
    m_openTimer->stop();
    drop();
    failAll();
    emit sigDisconnected();
}

void RImConnection::request(const QString& command, const RProtoBufMessage& message, Done done)
{
    if (!m_connected || !m_socket) {
        // Without a connection the callback runs before request() returns, so callers must be
        // ready for that.
        done(failure(RImWire::kErrNetwork));
        return;
    }
    const quint64 seq = m_nextSeq++;
    RWireFrame frame;
    frame.kind = RWireFrame::Request;
    frame.seq = seq;
    frame.command = command;
    // The frame gets its own copy; the caller's message stays the caller's.
    frame.message = message.clone();
    m_pending.insert(seq, std::move(done));
    m_socket->sendBinaryMessage(frame.encode());
    // The timer is not cancelled by a reply. It then finds the number gone from m_pending and does
    // nothing, as numbers are counted up and not reused.
    QTimer::singleShot(RImTimings::requestTimeoutMs, this, [this, seq, command] {
        if (m_pending.contains(seq)) {
            qWarning().noquote() << "[IM] no answer in time to" << command;
            finish(seq, failure(RImWire::kErrTimeout));
        }
    });
}

void RImConnection::finish(quint64 seq, const RRServerResponse& response)
{
    // Removed before it is called, so a callback runs at most once, and a reply that comes after
    // the timeout finds nothing to finish.
    const Done done = m_pending.take(seq);
    if (done) {
        done(response);
    }
}

void RImConnection::failAll()
{
    // Works on a copy of the keys, because finish() changes m_pending and the callbacks may do so
    // too.
    const QList<quint64> seqs = m_pending.keys();
    for (quint64 seq : seqs) {
        finish(seq, failure(RImWire::kErrNetwork));
    }
}

void RImConnection::handleFrame(const RWireFrame& frame, const QString& error)
{
    switch (frame.kind) {
    case RWireFrame::Reply:
        finish(frame.seq, RRServerResponse(frame.state, frame.code, frame.message, frame.text, frame.errorText));
        return;
    case RWireFrame::Broadcast:
        // The application's broadcasts reach every connection; only the IM
        // pushes concern this one.
        if (frame.command.startsWith(QLatin1String("ImResult.")) && frame.message) {
            emit sigPush(frame.command, frame.message);
        }
        return;
    case RWireFrame::Invalid:
        qWarning().noquote() << "[IM] unreadable frame:" << error;
        return;
    default:
        return;
    }
}
