#pragma once

#include "rnetwork/RRServerResponse.h"
#include "rnetwork/RWireFrame.h"

#include <QHash>
#include <QObject>
#include <QtPromise>

#include <functional>

class QTimer;

// Sends requests to the server and matches each reply to its request by
// sequence number, in whatever order the replies come.
//
// The promise resolves with the reply whatever its state. When the connection
// is lost or refused it resolves with state -200 (kStateNetworkError); when no
// reply comes within RNetTimings::requestTimeoutMs, with a state below -1300
// (kStateTimeout). It rejects with an RRPromiseError only when the request
// cannot be made at all (a message without a type name).
class RRServerComm : public QObject
{
    Q_OBJECT

public:
    static RRServerComm* getInstance();

    // urgent: sent ahead of requests waiting for the connection to open.
    // quiet: not written to the log.
    QtPromise::QPromise<RRServerResponse> requestRRServer(
        const QString& command, const RProtoBufMessage& message, bool urgent, bool quiet);
    QtPromise::QPromise<RRServerResponse> requestRRServer(
        const QString& command, const RProtoBufMessage* message, bool urgent, bool quiet);
    QtPromise::QPromise<RRServerResponse> requestRRServer(
        const QString& command, const RProtoMsgPtr& message, bool urgent, bool quiet)
    {
        return requestRRServer(command, message.data(), urgent, quiet);
    }
    // Named by the message's type name.
    QtPromise::QPromise<RRServerResponse> requestRRServer(const RProtoBufMessage& message, bool urgent, bool quiet);
    QtPromise::QPromise<RRServerResponse> requestRRServer(const RProtoBufMessage* message, bool urgent, bool quiet);

    // Sends a heartbeat every RNetTimings::heartBeatIntervalMs; each answer
    // gives sigHeartBeatStatus. While it runs, a connection that comes back
    // after a loss gives sigSessionTimeLimit (the server session is gone).
    void startHeartBeat();
    void stopHeartBeat();
    bool isHeartBeatRunning() const;

    int pendingRequestCount() const;
    // Answers every pending request with state -200 (used when shutting down).
    void failPendingRequests();

signals:
    void sigSessionTimeLimit();
    // status 1 with the server time in ms; -200 or the time-out state when the heartbeat failed.
    void sigHeartBeatStatus(int status, qlonglong serverTime);
    void sigProtoError(QString text);

private:
    explicit RRServerComm(QObject* parent = nullptr);
    ~RRServerComm() override;

    struct Pending;
    quint64 send(const QString& command, const RProtoBufMessage* message, bool heartBeat, bool urgent, bool quiet,
        std::function<void(const RRServerResponse&)> done);
    void finish(quint64 seq, const RRServerResponse& response);
    void sltFrame(const RWireFrame& frame);
    void sltConnected();
    void sltDisconnected();
    void sltTimeouts();
    void sendHeartBeat();

    QHash<quint64, Pending*> m_pending;
    quint64 m_nextSeq = 1;
    QTimer* m_timeoutTimer = nullptr;
    QTimer* m_heartBeatTimer = nullptr;
    bool m_lostWhileBeating = false;
    qint64 m_lastServerTime = 0;
};
