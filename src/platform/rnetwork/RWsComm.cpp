#include "rnetwork/RWsComm.h"

#include "rnetwork/RLocalClientToken.h"
#include "rnetwork/RNetTimings.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RWireFrame.h"
#include "rnetwork/RWireReader.h"
#include "rnetwork/RWireSocket.h"

#include <QDebug>
#include <QNetworkRequest>
#include <QTimer>
#include <QWebSocket>

RWsComm* RWsComm::getInstance()
{
    static RWsComm* instance = new RWsComm();
    return instance;
}

RWsComm::RWsComm(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<RProtoMsgPtr>("RProtoMsgPtr");
    m_reader = new RWireReader(this);
    connect(m_reader, &RWireReader::sigFrame, this, &RWsComm::handleFrame);
    // A loss that came while frames of before it were still being read is told after them.
    connect(m_reader, &RWireReader::sigAllRead, this, &RWsComm::sltDisconnected);
    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setSingleShot(true);
    connect(m_reconnectTimer, &QTimer::timeout, this, [this] {
        if (!m_socket && m_url.isValid() && !m_url.isEmpty()) {
            openConnection();
        }
    });
}

RWsComm::~RWsComm()
{
    dropSocket();
}

void RWsComm::setServerUrl(const QString& url)
{
    const QUrl next(url);
    if (next == m_url && m_socket) {
        return;
    }
    if (m_socket) {
        dropSocket();
        emit sigDisconnected();
    }
    m_url = next;
    if (m_url.isEmpty() || !m_url.isValid()) {
        qWarning() << "RWsComm: no valid server url:" << url;
        m_url = QUrl();
        return;
    }
    openConnection();
}

QString RWsComm::serverUrl() const
{
    return m_url.toString();
}

bool RWsComm::isConnected() const
{
    return m_connected;
}

void RWsComm::clearBufferData()
{
    m_pending.clear();
}

void RWsComm::closeConnection()
{
    m_reconnectTimer->stop();
    m_pending.clear();
    if (m_socket) {
        qInfo() << "RWsComm: closing the connection to" << m_url.toString();
        // Frames already handed to the socket (a last leave before a forced
        // exit) still go out; the drop below discards what is unwritten.
        if (m_connected) {
            m_socket->flush();
        }
        dropSocket();
        emit sigDisconnected();
    }
}

void RWsComm::destroy()
{
    closeConnection();
    m_url = QUrl();
    // No reading of frames goes on past the end.
    m_reader->stop();
}

bool RWsComm::sendFrame(const QByteArray& frame, bool urgent)
{
    if (m_url.isEmpty()) {
        return false;
    }
    if (m_connected && m_socket) {
        m_socket->sendBinaryMessage(frame);
        return true;
    }
    if (urgent) {
        m_pending.prepend(frame);
    } else {
        m_pending.append(frame);
    }
    if (!m_socket) {
        m_reconnectTimer->stop();
        openConnection();
    }
    return true;
}

void RWsComm::openConnection()
{
    dropSocket();
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket->setMaxAllowedIncomingMessageSize(RWireFrame::kMaxFrameSize);
    m_socket->setMaxAllowedIncomingFrameSize(RWireFrame::kMaxFrameSize);
    connect(m_socket, &QWebSocket::connected, this, &RWsComm::sltConnected);
    connect(m_socket, &QWebSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::UnconnectedState) {
            // Leave the socket's own signal handler before dropping it.
            QTimer::singleShot(0, this, &RWsComm::sltDisconnected);
        }
    });
    connect(
        m_socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& data) { m_reader->take(data); });
    connect(m_socket, &QWebSocket::textMessageReceived, this, &RWsComm::sltTextMessage);
    qInfo() << "RWsComm: connecting to" << m_url.toString();
    QNetworkRequest request(m_url);
    if (rlocalclient::isLoopback(m_url)) {
        request.setRawHeader(rlocalclient::headerName(), rlocalclient::token());
    }
    m_socket->open(request);
}

void RWsComm::dropSocket()
{
    m_connected = false;
    // What the dropped connection brought and is still being read goes with it.
    m_reader->drop();
    rDropWireSocket(m_socket, this);
}

void RWsComm::sltConnected()
{
    m_connected = true;
    m_failedAttempts = 0;
    qInfo() << "RWsComm: connected to" << m_url.toString();
    const QList<QByteArray> pending = m_pending;
    m_pending.clear();
    for (const QByteArray& frame : pending) {
        m_socket->sendBinaryMessage(frame);
    }
    emit sigConnected();
}

void RWsComm::sltDisconnected()
{
    if (!m_socket || m_socket->state() != QAbstractSocket::UnconnectedState || m_reader->reading()) {
        return;
    }
    const bool wasConnected = m_connected;
    const QString reason = m_socket->errorString();
    dropSocket();
    m_pending.clear();
    if (wasConnected || m_failedAttempts == 0) {
        qWarning() << "RWsComm:" << (wasConnected ? "connection lost:" : "cannot connect:") << m_url.toString()
                   << reason;
    }
    if (!wasConnected) {
        ++m_failedAttempts;
    }
    emit sigDisconnected();
    if (!m_url.isEmpty()) {
        m_reconnectTimer->start(RNetTimings::reconnectDelayMs);
    }
}

void RWsComm::handleFrame(const RWireFrame& frame, const QString& readError, int bytes)
{
    QString error = readError;
    switch (frame.kind) {
    case RWireFrame::Reply:
    case RWireFrame::HeartBeatReply:
    case RWireFrame::SessionLimit:
    case RWireFrame::ProtoError:
        emit sigFrameReceived(frame);
        return;
    case RWireFrame::Broadcast:
        dispatchBroadcast(frame);
        return;
    case RWireFrame::Popup:
        qInfo() << "RWsComm: notice" << frame.text;
        emit sigPopupNotify(frame.text);
        return;
    case RWireFrame::ForceOffline:
        qInfo() << "RWsComm: forced offline" << frame.text;
        emit sigForceOffLine(frame.text);
        return;
    case RWireFrame::Invalid:
        break;
    case RWireFrame::Request:
    case RWireFrame::HeartBeat:
        error = QStringLiteral("a client frame came from the server");
        break;
    }
    qWarning() << "RWsComm: unreadable frame of" << bytes << "bytes:" << error;
    emit sigParseError();
}

void RWsComm::sltTextMessage(const QString& text)
{
    qWarning() << "RWsComm: unexpected text frame of" << text.size() << "characters";
    emit sigParseError();
}

void RWsComm::dispatchBroadcast(const RWireFrame& frame)
{
    const int id = RProtoKeyMgr::getInstance()->id(frame.command);
    if (id == 0) {
        qWarning() << "RWsComm: broadcast without id dropped:" << frame.command;
        return;
    }
    emit sigRecvBroadCast(id, frame.message);
}
