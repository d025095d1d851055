/*
 * Gives each outgoing request a sequence number, keeps its callback in m_pending under that
 * number, and completes it through finish(). A reply frame, a refused send, a time-out and a lost
 * connection all end there, and whichever comes first takes the entry, so the callback runs once.
 * Heartbeats use the same path as requests but carry no message, and report by signal instead of
 * by promise. The heartbeat timer's running state also decides whether a reconnect is announced as
 * an expired session.
 */
#include "rnetwork/RRServerComm.h"

#include "rnetwork/RNetTimings.h"
#include "rnetwork/RWsComm.h"
#include "rutility/RRPromiseError.h"

#include <QDebug>
#include <QTimer>

namespace {

const QString kNetworkErrorText = QStringLiteral("网络错误，请稍后再试");
const QString kTimeoutText = QStringLiteral("超时，请稍后再试");

// The state is repeated as the code, so a time-out gives -1301 in both, with a null message and
// the text to show.
RRServerResponse localFailure(int state)
{
    return RRServerResponse(state, state, RProtoMsgPtr(),
        state == RRServerResponse::kStateTimeout ? kTimeoutText : kNetworkErrorText, QString());
}

} // namespace

// A request waiting for its outcome. m_pending owns it until finish() takes it out and deletes it.
struct RRServerComm::Pending
{
    QString command;
    bool heartBeat = false;
    bool quiet = false;
    std::function<void(const RRServerResponse&)> done;
};

RRServerComm* RRServerComm::getInstance()
{
    static RRServerComm* instance = new RRServerComm();
    return instance;
}

RRServerComm::RRServerComm(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<RRServerResponse>("RRServerResponse");
    m_heartBeatTimer = new QTimer(this);
    connect(m_heartBeatTimer, &QTimer::timeout, this, &RRServerComm::sendHeartBeat);
    RWsComm* ws = RWsComm::getInstance();
    connect(ws, &RWsComm::sigFrameReceived, this, &RRServerComm::sltFrame);
    connect(ws, &RWsComm::sigConnected, this, &RRServerComm::sltConnected);
    connect(ws, &RWsComm::sigDisconnected, this, &RRServerComm::sltDisconnected);
}

RRServerComm::~RRServerComm()
{
    qDeleteAll(m_pending);
}

QtPromise::QPromise<RRServerResponse> RRServerComm::requestRRServer(
    const QString& command, const RProtoBufMessage& message, bool urgent, bool quiet)
{
    return requestRRServer(command, &message, urgent, quiet);
}

QtPromise::QPromise<RRServerResponse> RRServerComm::requestRRServer(
    const QString& command, const RProtoBufMessage* message, bool urgent, bool quiet)
{
    if (command.isEmpty() || !message) {
        qWarning() << "RRServerComm: request without command or message";
        return QtPromise::QPromise<RRServerResponse>::reject(RRPromiseError(QStringLiteral("请求消息无效"), 0));
    }
    // The promise runs this function at once, so the arguments can be captured by reference.
    // resolve is copied into the callback because that outlives this call.
    return QtPromise::QPromise<RRServerResponse>([&](const QtPromise::QPromiseResolve<RRServerResponse>& resolve) {
        send(
            command, message, false, urgent, quiet, [resolve](const RRServerResponse& response) { resolve(response); });
    });
}

QtPromise::QPromise<RRServerResponse> RRServerComm::requestRRServer(
    const RProtoBufMessage& message, bool urgent, bool quiet)
{
    return requestRRServer(message.getProtoName(), &message, urgent, quiet);
}

QtPromise::QPromise<RRServerResponse> RRServerComm::requestRRServer(
    const RProtoBufMessage* message, bool urgent, bool quiet)
{
    return requestRRServer(message ? message->getProtoName() : QString(), message, urgent, quiet);
}

quint64 RRServerComm::send(const QString& command, const RProtoBufMessage* message, bool heartBeat, bool urgent,
    bool quiet, std::function<void(const RRServerResponse&)> done)
{
    const quint64 seq = m_nextSeq++;
    auto* pending = new Pending { command, heartBeat, quiet, std::move(done) };
    // Stored before sending, so that a refused frame can be completed through finish() like any
    // other outcome.
    m_pending.insert(seq, pending);

    RWireFrame frame;
    frame.kind = heartBeat ? RWireFrame::HeartBeat : RWireFrame::Request;
    frame.seq = seq;
    frame.command = command;
    if (message) {
        // The caller may release its message as soon as this returns.
        frame.message = message->clone();
    }
    if (!quiet) {
        qDebug().noquote() << "RRServerComm: request" << command << "seq" << seq;
    }
    // A refused frame is answered before send() returns, and no time-out is started for it.
    if (!RWsComm::getInstance()->sendFrame(frame.encode(), urgent || heartBeat)) {
        qWarning().noquote() << "RRServerComm: no server for" << command;
        finish(seq, localFailure(RRServerResponse::kStateNetworkError));
        return seq;
    }
    // The timer is not cancelled when a reply arrives. Sequence numbers only count up, so a late
    // timer finds its number gone and does nothing.
    QTimer::singleShot(RNetTimings::requestTimeoutMs, this, [this, seq] {
        if (m_pending.contains(seq)) {
            qWarning().noquote() << "RRServerComm: no reply in time to" << m_pending.value(seq)->command << "seq"
                                 << seq;
            finish(seq, localFailure(RRServerResponse::kStateTimeout));
        }
    });
    return seq;
}

void RRServerComm::finish(quint64 seq, const RRServerResponse& response)
{
    // Taking the entry out before the callback runs means that a second finish() for the same
    // number, even one made from inside the callback, stops at the null check.
    Pending* pending = m_pending.take(seq);
    if (!pending) {
        return;
    }
    if (!pending->quiet && !pending->heartBeat) {
        qDebug().noquote() << "RRServerComm: reply" << pending->command << "seq" << seq << "state" << response.state;
    }
    pending->done(response);
    delete pending;
}

void RRServerComm::sltFrame(const RWireFrame& frame)
{
    switch (frame.kind) {
    case RWireFrame::Reply:
    case RWireFrame::HeartBeatReply:
        // A reply that comes after its request timed out or was failed ends here.
        if (!m_pending.contains(frame.seq)) {
            qWarning() << "RRServerComm: reply to no pending request, seq" << frame.seq;
            return;
        }
        // RRServerResponse has no field for the server time, so it is passed to the heartbeat
        // callback through this member. It must be set before finish(), which runs that callback
        // directly.
        m_lastServerTime = frame.kind == RWireFrame::HeartBeatReply ? frame.serverTime : 0;
        finish(frame.seq, RRServerResponse(frame.state, frame.code, frame.message, frame.text, frame.errorText));
        return;
    case RWireFrame::SessionLimit:
        qInfo() << "RRServerComm: the session's time limit is reached";
        emit sigSessionTimeLimit();
        return;
    case RWireFrame::ProtoError:
        qWarning().noquote() << "RRServerComm: the server could not read a frame:" << frame.text;
        emit sigProtoError(frame.text);
        return;
    default:
        return;
    }
}

void RRServerComm::sltConnected()
{
    // The flag is set only by a loss during a running heartbeat, so the first connection emits
    // nothing. Clearing it before the signal gives one signal for each loss.
    if (m_lostWhileBeating && m_heartBeatTimer->isActive()) {
        m_lostWhileBeating = false;
        qInfo() << "RRServerComm: connection back; the server session has to be renewed";
        emit sigSessionTimeLimit();
    }
}

void RRServerComm::sltDisconnected()
{
    if (m_heartBeatTimer->isActive()) {
        // Set before the pending requests fail: if one of their callbacks calls stopHeartBeat(),
        // that clears the flag again and the reconnect stays silent.
        m_lostWhileBeating = true;
    }
    failPendingRequests();
}

void RRServerComm::failPendingRequests()
{
    // Works on a copy of the keys because finish() removes entries and its callbacks may send new
    // requests. Those new ones are not failed by this loop.
    const QList<quint64> seqs = m_pending.keys();
    for (quint64 seq : seqs) {
        finish(seq, localFailure(RRServerResponse::kStateNetworkError));
    }
}

void RRServerComm::startHeartBeat()
{
    m_lostWhileBeating = false;
    m_heartBeatTimer->start(RNetTimings::heartBeatIntervalMs);
    // The timer first fires after a full interval, so the first heartbeat is sent here.
    sendHeartBeat();
}

void RRServerComm::stopHeartBeat()
{
    m_heartBeatTimer->stop();
    m_lostWhileBeating = false;
}

bool RRServerComm::isHeartBeatRunning() const
{
    return m_heartBeatTimer->isActive();
}

int RRServerComm::pendingRequestCount() const
{
    return m_pending.size();
}

void RRServerComm::sendHeartBeat()
{
    // Local failures never set the server time. Starting from 0 makes a timed-out heartbeat report
    // (-1301, 0), while an answer with state 1 and time 5000 reports (1, 5000).
    m_lastServerTime = 0;
    send(QStringLiteral("heartBeat"), nullptr, true, true, true, [this](const RRServerResponse& response) {
        // Copied and reset before the signal, so that slots which send another heartbeat start
        // from a cleared value.
        const qlonglong serverTime = m_lastServerTime;
        m_lastServerTime = 0;
        emit sigHeartBeatStatus(response.state, serverTime);
    });
}
