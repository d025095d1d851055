#pragma once

#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RWireFrame.h"

#include <QAbstractSocket>
#include <QObject>
#include <QUrl>

class QWebSocket;
class QTimer;
class RWireReader;

// The client's one WebSocket connection to the server. Requests and their
// replies (RRServerComm) and the server's broadcasts travel on it.
//
// Broadcast names are turned into ids with RProtoKeyMgr and emitted as
// sigRecvBroadCast; a broadcast whose name has no id is logged and dropped.
// A frame that cannot be read gives sigParseError. Frames are read by an
// RWireReader: a large one, or one of a burst, off the GUI thread; they come
// out in the order they came, and a loss of the connection is told after the
// frames that came before it.
class RWsComm : public QObject
{
    Q_OBJECT

public:
    static RWsComm* getInstance();

    // Connects to the server at url (ws://...). The same url again keeps the
    // present connection; another one replaces it.
    void setServerUrl(const QString& url);
    QString serverUrl() const;
    bool isConnected() const;

    // Drops the frames still waiting for the connection to open.
    void clearBufferData();
    // Closes the connection; the next frame sent opens it again. After a loss
    // that nobody asked for, it reconnects by itself after RNetTimings::reconnectDelayMs.
    void closeConnection();
    // Closes the connection and forgets the server until setServerUrl.
    void destroy();

    // Sends a frame, opening the connection first when needed. False when no
    // server is set. urgent frames go ahead of those waiting for the connection.
    bool sendFrame(const QByteArray& frame, bool urgent = false);

signals:
    void sigRecvBroadCast(int id, RProtoMsgPtr message);
    void sigPopupNotify(QString text);
    void sigForceOffLine(QString text);
    void sigParseError();

    // Connection state (for the request layer and for tests).
    void sigConnected();
    void sigDisconnected();
    // A reply-kind frame for the request layer.
    void sigFrameReceived(const RWireFrame& frame);

private:
    explicit RWsComm(QObject* parent = nullptr);
    ~RWsComm() override;

    void openConnection();
    void dropSocket();
    void sltConnected();
    void sltDisconnected();
    void sltTextMessage(const QString& text);
    void handleFrame(const RWireFrame& frame, const QString& error, int bytes);
    void dispatchBroadcast(const RWireFrame& frame);

    QWebSocket* m_socket = nullptr;
    RWireReader* m_reader = nullptr;
    QUrl m_url;
    QList<QByteArray> m_pending;
    QTimer* m_reconnectTimer = nullptr;
    int m_failedAttempts = 0;
    bool m_connected = false;
};
