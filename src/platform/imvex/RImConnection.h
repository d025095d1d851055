#pragma once

#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RRServerResponse.h"

#include <QHash>
#include <QObject>
#include <QUrl>

#include <functional>

class QTimer;
class QWebSocket;
class RWireReader;
struct RWireFrame;

// The IM library's own connection to the IM server: requests answered by
// sequence number and the pushes the server sends to this connection only.
// It speaks the frames of the network library (RWireFrame) but keeps apart
// from the application's connection, as an IM service has its own.
class RImConnection : public QObject
{
    Q_OBJECT

public:
    using Done = std::function<void(const RRServerResponse&)>;

    explicit RImConnection(QObject* parent = nullptr);
    ~RImConnection() override;

    // Opens the connection; sigConnected, or sigDisconnected when it cannot
    // be made within RImTimings::requestTimeoutMs.
    void open(const QUrl& url);
    // Closes it; pending requests are answered with kErrNetwork.
    void close();
    bool isConnected() const { return m_connected; }

    // Sends a request; done gets the reply, or kErrNetwork when not connected
    // or lost, or kErrTimeout. done may run before request returns.
    void request(const QString& command, const RProtoBufMessage& message, Done done);

signals:
    void sigConnected();
    // The connection failed or was lost (not after close()).
    void sigDisconnected();
    void sigPush(const QString& name, const RProtoMsgPtr& message);

private:
    void handleFrame(const RWireFrame& frame, const QString& error);
    void sltSocketGone();
    void finish(quint64 seq, const RRServerResponse& response);
    void failAll();
    void drop();

    QWebSocket* m_socket = nullptr;
    // Reads the frames: a large one, or one of a burst, off the GUI thread.
    RWireReader* m_reader = nullptr;
    QTimer* m_openTimer = nullptr;
    bool m_connected = false;
    quint64 m_nextSeq = 1;
    QHash<quint64, Done> m_pending;
};
