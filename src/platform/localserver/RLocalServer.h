#pragma once

#include "localserver/RLocalHttpServer.h"
#include "localserver/RLocalSignInGuard.h"
#include "localserver/RLocalWorld.h"
#include "rnetwork/RRServerResponse.h"
#include "rutility/RLogSummary.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <functional>

class QDate;
class QThread;
class QTimer;
class QWebSocket;
class QWebSocketCorsAuthenticator;
class QWebSocketServer;
class RGlobalConfig;
struct RWireFrame;

// One request as the server received it.
struct RLocalRequest
{
    quint64 seq = 0;
    QString command;
    RProtoMsgPtr message; // never null: an empty message when none came
    int client = 0; // which connection sent it
    // The account the connection proved by its own sign-in; empty while the
    // connection is anonymous.
    QString userId;
    int size = 0; // bytes of the frame as it arrived
};
Q_DECLARE_METATYPE(RLocalRequest)

// The embedded server: a WebSocket server on 127.0.0.1 (port chosen by the
// system) speaking the client's CBOR frames, and an HTTP responder beside it.
//
// Connections start anonymous. Before a successful sign-in ("UserCmd.login",
// the re-logon "UserCmd.logon" with its tick token, or the IM sign-in
// "ImCmd.login" with its signature) a connection may only sign in: every other
// command is answered with kStateNotSignedIn. A connection's identity
// (RLocalRequest::userId) is the account its own successful sign-in proved;
// a failed one changes nothing. Pushes reach signed-in connections only.
// The WebSocket handshake accepts no Origin header or one of the allowed
// page origins (the configured page servers, see fillConfig); others get 403.
//
// Commands are answered by handlers registered by name; an unknown command
// is answered with kStateUnknownCommand and a text naming it. The server keeps
// the latest requests it received, can delay or hold back the reply of a
// command, push broadcasts and notices, cut its connections and play a
// scenario of timed broadcasts. It is the default server of a fresh install
// and the server of the tests.
//
// Threads: start() moves the server to a thread of its own with its own event
// loop; stop() joins it and hands the object back. Every public member may be
// called from any thread: the scripting calls run on the server thread and
// return when done. Handlers (commands, HTTP routes, scenario steps) run on
// the server thread, so a handler that touches objects of another thread has
// to guard them; signals reach receivers of other threads queued.
//
// Connections are bounded too (Limits): one that has not signed in within
// signInTimeoutMs, or a signed-in one from which nothing came for
// idleTimeoutMs, is closed; each address may hold maxConnectionsPerPeer; and
// reservedConnections of maxConnections are kept for the client's own
// connections, known by the process's token in their handshake
// (rlocalclient::token()). Those are never closed for idling, and when the
// server is full the oldest connection that has not signed in makes room for
// them.
//
// The password check of "UserCmd.login" runs on a worker thread, one check
// at a time per connection and a few in all, while the server thread goes on
// answering; wrong passwords are slowed per account and per connection
// (RLocalSignInGuard, answered with kStateTooManyAttempts and a text saying
// how long to wait). Repeated refusals are logged once and then summarised
// (RLogSummary).
//
// A connection that sends frames that do not decode (or text frames) is
// answered Limits::maxBadFrames times and then closed. Each connection handles
// at most Limits::framesPerTurn frames in one turn of the server's event loop; the rest
// wait for the next turn, so one busy peer cannot keep the others waiting.
//
// Memory is bounded by Limits: the bytes queued for each connection (replies
// not yet taken by the peer plus requests read but not answered), the bytes
// queued for all connections together, the size of a request, of a reply and
// of a request's lists, the request log and the number of connections.
class RLocalServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<RRServerResponse(const RLocalRequest&)>;

    static constexpr int kStateUnknownCommand = 404;
    // The connection has not signed in.
    static constexpr int kStateNotSignedIn = 1003;
    // A request whose lists are too long, or whose reply would be too large.
    static constexpr int kStateTooLarge = 413;
    // Sign-in attempts are coming too fast (wrong passwords, or one still being checked).
    static constexpr int kStateTooManyAttempts = 1005;

    struct Limits
    {
        // Above this backlog of unsent replies a connection's further requests
        // wait unread until the peer has taken its replies.
        qint64 pauseUnsentBytes = 1024 * 1024;
        // A connection whose backlog (unsent replies and requests waiting)
        // would pass this is dropped.
        qint64 maxQueuedBytes = 16 * 1024 * 1024;
        // All connections together; above it the biggest backlog is dropped.
        qint64 maxTotalQueuedBytes = 64 * 1024 * 1024;
        // A paused connection whose peer takes nothing for this long is dropped.
        int stallTimeoutMs = 30000;
        int maxRequestBytes = 8 * 1024 * 1024;
        int maxReplyBytes = 8 * 1024 * 1024;
        // Entries of any one list field of a request.
        int maxListEntries = 1000;
        int maxRecordedRequests = 2000;
        qint64 maxRecordedBytes = 32 * 1024 * 1024;
        int maxConnections = 128;
        // Of maxConnections, the slots only the client's own connections may take.
        int reservedConnections = 4;
        // Connections from one address, the client's own not counted.
        int maxConnectionsPerPeer = 32;
        // A connection that has not signed in by then is closed.
        int signInTimeoutMs = 10000;
        // A signed-in connection that sent nothing for this long is closed
        // (the client's heartbeat comes every 30 s).
        int idleTimeoutMs = 180000;
        // Password checks waiting for or running on the worker, all connections together.
        int maxSignInChecks = 4;
        // Frames that do not decode (or text frames) a connection is answered
        // for; the next one closes it.
        int maxBadFrames = 8;
        // Frames of one connection handled in one turn of the server's event
        // loop; the rest wait for the next turn, so others get theirs between.
        int framesPerTurn = 32;
    };

    explicit RLocalServer(QObject* parent = nullptr);
    ~RLocalServer() override;

    // The process's embedded server, made on first use (initRNetWork starts it).
    static RLocalServer* embedded();
    // Stops the embedded server if it was ever made; makes none to stop.
    static void stopEmbedded();
    // Stops every server of the process that is running (the embedded one and
    // any other that was started) and waits for their threads to end: the
    // last thing before the process exits, so that no server thread serves or
    // logs while the process is torn down.
    static void stopAll();

    // Loads the world (":/world", built in, when empty), installs the default
    // handlers and listens. False when either port cannot be opened.
    bool start(const QString& worldFolder = QString());
    void stop();
    bool isRunning() const;

    QString wsUrl() const; // "ws://127.0.0.1:<port>"
    QString httpUrl() const; // "http://127.0.0.1:<port>"
    RLocalWorld& world() { return m_world; }
    RLocalHttpServer& http() { return *m_http; }

    // Replaces the placeholders "${LOCAL_WS}" and "${LOCAL_HTTP}" in the
    // configuration's values with this server's addresses. The values as
    // first seen are kept, so a later server can fill them again. The origins
    // of the page servers ("H5Server", "H5WebServer") become allowed origins.
    void fillConfig(RGlobalConfig* config);
    // An origin ("http://host:port") whose pages may open a WebSocket.
    void allowOrigin(const QString& origin);

    Limits limits() const;
    void setLimits(const Limits& limits);
    // The bytes queued now: for one connection, or for all with client 0.
    qint64 queuedBytes(int client = 0) const;

    // Connections accepted from now on start signed in as userId. Tests sign
    // their client in this way; the client's own server never does, so its
    // connections start anonymous. Empty turns it off.
    void setSignInOnConnect(const QString& userId);
    // The account signed in on a connection; empty when anonymous or gone.
    QString userOf(int client) const;
    // Drops one connection, as a network failure would; false when it is gone.
    bool dropClient(int client);
    // The throttle of wrong passwords (its clock and rules may be set).
    RLocalSignInGuard& signInGuard() { return m_signInGuard; }
    // The summary of repeated refusals in the log (its clock may be set).
    RLogSummary& logSummary() { return m_logSummary; }

    // --- commands ---
    void on(const QString& command, Handler handler);
    void off(const QString& command);
    bool hasHandler(const QString& command) const;
    // The reply of command goes out delayMs later (0: at once).
    void setReplyDelay(const QString& command, int delayMs);
    // The requests of command get no reply at all while held.
    void setHoldReplies(const QString& command, bool hold);
    // Forgets custom handlers, delays, holds and received requests.
    void reset();

    // The latest requests received (at most Limits::maxRecordedRequests and
    // Limits::maxRecordedBytes), oldest first.
    QList<RLocalRequest> requests() const;
    QList<RLocalRequest> requests(const QString& command) const;
    RLocalRequest lastRequest(const QString& command) const; // seq 0 when none
    void clearRequests();

    // --- pushes, to signed-in connections only ---
    // To every signed-in connection.
    void broadcast(const QString& name, const RProtoBufMessage& message);
    // To the connections inside the room (entered it, or signed in as its
    // anchor and inside no other room). Whoever it names as its doer comes
    // into the room first, unless it tells what her going out did (doerInside
    // false: her application went with her).
    void broadcastToRoom(
        const QString& roomId, const QString& name, const RProtoBufMessage& message, bool doerInside = true);
    // To the connections signed in as userId.
    void pushToUser(const QString& userId, const QString& name, const RProtoBufMessage& message);
    void sendPopup(const QString& text);
    void sendForceOffline(const QString& text);
    void sendSessionLimit();
    void sendRaw(const QByteArray& bytes); // any bytes as one binary frame
    void sendRawText(const QString& text); // a text frame
    int clientCount() const;
    // Pushes a broadcast to one connection only; false when it is gone.
    bool pushTo(int client, const QString& name, const RProtoBufMessage& message);
    // Drops every connection at once, as a network failure would.
    void cutConnections();

    // Plays a scenario: a JSON array of steps {"at": ms after start, then one
    // of "broadcast": name with "message": {fields}, "popup": text,
    // "repeat": {"every": ms, "steps": [steps], "rounds": n}}. A step with
    // "dates": {"from": "MM-dd", "to": "MM-dd"} (a festival's) plays only
    // when the world's date lies in that window (isOnItsDates). A broadcast
    // whose message names a "roomId" goes to that room's connections, as does
    // one whose message has no room field and whose step names its "room". A
    // repeat plays its steps (timed from the round's start) as one round, and
    // a round again every "every" ms until the scenario stops, or n rounds
    // when "rounds" is above 0. Relative paths are taken in the world's
    // "scenarios/" folder. False when unreadable.
    bool playScenario(const QString& path);
    void stopScenario();
    // Plays one scenario step now, whatever its "at" says (a handler's own
    // timeline, such as a simulated PK). False when no kind of step matches.
    bool playStep(const QJsonObject& step);
    // Steps holding key are played by handler at their time (other areas'
    // step kinds, such as the IM relay's "im").
    using ScenarioStep = std::function<void(const QJsonObject& step)>;
    void onScenarioStep(const QString& key, ScenarioStep handler);
    // Scenario time runs pace times as fast as written (1, the default: as
    // written); a test plays a whole live in a fraction of its time.
    void setScenarioPace(double pace);
    double scenarioPace() const { return m_scenarioPace.load(); }
    // The delay of a step timed atMs after its scenario (or a handler's own
    // timeline) started, at the current pace.
    int scenarioDelay(int atMs) const;
    // The steps of a repeat's round (round 0 first): each step keeps its time
    // and takes the content of the step round places later among the round's
    // steps of its kind, so one round does not say what the last one said.
    // After the first round a chat line of a room says another line of the
    // room's (see the repeat's "lines"), one its speaker has not said yet;
    // a line marked "once" (a greeting) is said in the first round only.
    static QJsonArray repeatRound(const QJsonObject& repeat, int round);
    // A round as the server plays it: repeatRound's steps, and the stays of
    // the room's viewers. One who is seen in the room (she came in, spoke,
    // gave) and comes in again later in the round or in the next one goes
    // out in between, halfway from the last thing she did to her entry, when
    // that leaves her out for a while (kShortestAbsence); so nobody already
    // in the room is told as coming in again every round. Such a leave is a
    // "goesOut" step ({"userId", "roomId"}), played only if she is still in
    // the room when its time comes. A round's entry is marked "unlessIn": one
    // who is in the room when it comes (she spoke just before, say) stays,
    // and the room hears nothing of her coming.
    static QJsonArray playedRound(const QJsonObject& repeat, int round);
    static constexpr int kShortestAbsence = 30000;
    // A scenario's steps with its repeats laid out as the plain steps of their
    // rounds, each at its time from the scenario's start, up to untilMs; at
    // most maxRounds rounds of each repeat when maxRounds is above 0 (and
    // never more than ten thousand). The repeats the player refuses are left
    // out.
    static QJsonArray unrolledScenario(const QJsonArray& steps, qint64 untilMs, int maxRounds = 0);
    // A repeat's round lasts at least this (ms): a shorter one is skipped.
    static constexpr int kShortestRound = 10000;

    // Who is in a room now (user ids), as its member pages list them: told
    // by the room commands; nobody but the scenarios' entrants when none tell.
    using RoomAudience = std::function<QStringList(const QString& roomId)>;
    void setRoomAudience(RoomAudience audience);
    // A person who speaks or does anything else in a room comes into it first
    // when she is not in it (a room's broadcast that names its doer brings her
    // in before it goes out): her entry is told as a scenario's entry is,
    // known the fields of it (her name, her level) the step gives beside what
    // the world holds. Nothing when she is in it, is the room's anchor, or the
    // room is none the world knows.
    void bringIntoRoom(const QString& roomId, const QString& userId, const QJsonObject& known = QJsonObject());

    // The scenario played each time an anchor opens its live room (none when
    // empty, the default).
    void setLiveScenario(const QString& path);
    QString liveScenario() const;
    // Plays the live scenario and, after it, every "<name>-*.json" beside it
    // in the world's scenario folder (one file per area of the room); what an
    // earlier live left running stops first.
    void playLiveScenarios();
    // Stops the steps of the live scenarios still to come (the live ended).
    void stopLiveScenarios();
    // The season a date falls in, as the world names its seasonal activities
    // ("春日" March to May, "夏日", "秋日", "冬日" December to February).
    static QString seasonOf(const QDate& date);
    // The name of the season's pictures ("spring", "summer", "autumn",
    // "winter"), by which a seasonal notice names its bubble and button.
    static QString seasonPicturesOf(const QDate& date);
    // Whether a scenario step may play on date: always, unless its "dates"
    // window ("from" and "to" as "MM-dd", both days in it; one over the new
    // year wraps) leaves the date out. A window that does not read holds no date.
    static bool isOnItsDates(const QJsonObject& step, const QDate& date);
    // The lives whose scenarios were played since the server started (1 in
    // the first). "${LIVE}" in a scenario's texts stands for it.
    int liveNumber() const { return m_lives.load(); }
    // Runs f on the server thread and waits for it (at once when already
    // there). When the server thread ends before it ran f, or has ended, f
    // runs on the caller's thread: the wait never outlasts the thread.
    void onServerThread(const std::function<void()>& f) const;

signals:
    void sigRequest(const RLocalRequest& request);
    // A handler answered a request (its reply may still be delayed).
    void sigReplied(const RLocalRequest& request, const RRServerResponse& response);
    void sigClientConnected(int client);
    void sigClientDisconnected(int client);
    // One of the world's people went out of a room (her leave went to its
    // viewers; not when she comes straight in again). Server thread.
    void sigWentOut(const QString& roomId, const QString& userId);

private:
    // One WebSocket connection (server thread only).
    struct Peer
    {
        int id = 0;
        QString userId;
        QSet<QString> rooms; // entered
        qint64 unsent = 0; // replies and pushes the peer has not taken
        QList<QByteArray> waiting; // requests read while paused
        qint64 waitingBytes = 0;
        qint64 pausedSinceMs = -1; // when it was paused with nothing taken since
        bool trusted = false; // the client's own connection (it showed the process's token)
        QString address; // the peer's address
        qint64 anonymousSinceMs = 0; // when it connected or signed out
        qint64 lastHeardMs = 0; // when it last sent anything
        bool checkingSignIn = false; // a password check of it is on the worker
        int badFrames = 0; // frames that did not decode
        int turnFrames = 0; // frames handled in this turn of the event loop
    };

    struct PendingCall;
    // On the server thread: runs the calls handed to it.
    void runPendingCalls() const;
    // On the server thread as it ends: it takes no more calls, and the
    // callers of those it did not run take them back.
    void closeHandOver();
    bool startHere(const QString& worldFolder);
    bool playScenarioHere(const QString& path);
    bool playStepHere(const QJsonObject& step);
    // A "goesOut" step: the viewer it names leaves its room if she is in it
    // (and, with "ifInFor" ms, came into it that long ago in this live).
    void goOutHere(const QJsonObject& who);
    // Whether step is an entry marked "unlessIn" of one who is in its room,
    // or "unlessJustIn" of one who came into it in this live.
    bool isInAlreadyHere(const QJsonObject& step);
    // A timer that plays the step after delayMs (one of the live's when
    // live); null when no kind of step matches or the step does not fit.
    QObject* scheduleStepHere(const QJsonObject& step, int delayMs, bool live);
    // Plays a repeat's round and starts the timer of the next one.
    void playRoundHere(const QJsonObject& repeat, int round, bool live);
    // The fields of the broadcast a scenario step names, its "${LOCAL_HTTP}"
    // filled, and the room it goes to (empty: everyone). False when the step
    // names none or its message does not fit.
    bool broadcastOfStep(const QJsonObject& step, QJsonObject& fields, QString& roomId) const;
    // Sends a step's broadcast as it goes out: the people it names told as
    // the world holds them now.
    void sendStepBroadcastHere(const QString& name, QJsonObject fields, const QString& roomId);
    // Who is in the room now (server thread).
    QStringList roomAudienceHere(const QString& roomId);
    // The rooms that may have someone in them: those the world lists an
    // audience for and those someone came into.
    QStringList roomsWithAudience();
    // The leave going out is the first half of a viewer's coming in again.
    bool m_reentering = false;
    // Server thread: when (ms of m_worldClock) each one who came into a room
    // in this live came in ("room/user"); gone as she leaves.
    QHash<QString, qint64> m_cameInAt;
    QElapsedTimer m_worldClock;
    // Brings into the room each person a broadcast told in it (by its name
    // and fields) names as the one who did what it tells, before it goes out.
    void bringDoersInHere(const QString& roomId, const QString& name, const QJsonObject& fields);
    void stopHere();
    void installDefaultHandlers();
    void sltNewConnection();
    void sltOrigin(QWebSocketCorsAuthenticator* authenticator);
    void sltBinaryMessage(QWebSocket* socket, const QByteArray& data);
    void sltBytesWritten(QWebSocket* socket, qint64 bytes);
    void sltCheckStalls();
    // Handles what waits of a connection, within its frames of this turn.
    void drainWaiting(QWebSocket* socket);
    // A new turn: every connection may handle Limits::framesPerTurn frames again.
    void sltNextTurn();
    void scheduleTurn();
    // Answers a frame that is not part of the protocol, or closes the
    // connection once it has sent too many of them.
    void refuseFrame(QWebSocket* socket, const QString& error);
    void handleFrame(QWebSocket* socket, const QByteArray& data);
    void answer(QWebSocket* socket, const RWireFrame& request, int size);
    void answerSignIn(QWebSocket* socket, const RLocalRequest& request, int delay);
    void sendReply(QWebSocket* socket, const RLocalRequest& request, const RRServerResponse& response, int delay);
    // Writes a line unless it repeats one of the same kind (key) within the
    // summary's window; repeats are counted and summarised later.
    void logLimited(QtMsgType type, const QString& key, const QString& detail = QString());
    void flushLogSummary(bool all = false);
    bool refuseConnection(QWebSocket* socket, const Limits& limits, bool trusted, const QString& address);
    RRServerResponse respond(const RLocalRequest& request);
    void bindIdentity(QWebSocket* socket, const RLocalRequest& request, const RRServerResponse& response);
    void record(const RLocalRequest& request);
    bool sendFrame(QWebSocket* socket, const QByteArray& frame);
    void dropPeer(QWebSocket* socket, const char* reason);
    void checkTotal();
    bool isPaused(const Peer& peer) const;
    bool isInRoom(const Peer& peer, const QString& roomId) const;
    // The room is the peer's own: the world names it its anchor, or it is its live room.
    bool isOwnRoom(const Peer& peer, const QString& roomId) const;
    void pushWhere(const QByteArray& frame, const std::function<bool(const Peer&)>& to);
    static QByteArray broadcastFrame(const QString& name, const RProtoBufMessage& message);

    QThread* m_thread = nullptr;
    QThread* m_homeThread = nullptr;
    // Guarded by m_handOverLock: the calls handed to the server thread. The
    // thread ends taking the lock, so no call waits on a thread that ended.
    mutable QMutex m_handOverLock;
    QThread* m_worker = nullptr; // the server thread while it takes calls
    QObject* m_relay = nullptr; // lives on the server thread; the calls are posted to it
    mutable QList<QSharedPointer<PendingCall>> m_pendingCalls;
    QWebSocketServer* m_ws = nullptr;
    QTimer* m_stallTimer = nullptr;
    RLocalHttpServer* m_http;
    RLocalWorld m_world;
    QHash<QWebSocket*, Peer> m_peers; // server thread
    int m_nextClient = 1; // server thread
    bool m_turnScheduled = false; // server thread
    qint64 m_totalQueued = 0; // server thread
    QList<QPointer<QObject>> m_scenarioTimers; // server thread
    QList<QPointer<QObject>> m_liveScenarioTimers; // server thread: those of the live scenarios
    bool m_playingLive = false; // server thread: the live scenarios are being started
    QHash<QString, ScenarioStep> m_scenarioSteps; // server thread
    QString m_liveScenario; // server thread
    RoomAudience m_roomAudience; // server thread
    std::atomic<double> m_scenarioPace { 1.0 };
    std::atomic<int> m_lives { 0 };
    int m_signInChecks = 0; // server thread: password checks on the worker
    QThreadPool m_signInPool;
    RLocalSignInGuard m_signInGuard;
    RLogSummary m_logSummary;

    // Guarded by m_lock: shared with the callers' threads.
    mutable QMutex m_lock;
    QHash<QString, Handler> m_handlers;
    QHash<QString, Handler> m_defaultHandlers;
    QHash<QString, int> m_delays;
    QSet<QString> m_held;
    QList<RLocalRequest> m_requests;
    qint64 m_recordedBytes = 0;
    Limits m_limits;
    QString m_signInOnConnect;
    QSet<QString> m_allowedOrigins;
    quint16 m_wsPort = 0;
    int m_clientCount = 0;
};

// Default command handlers, one function per area (RLocalClientCommands.cpp, ...).
void installLocalClientCommands(RLocalServer& server);
void installLocalImRelay(RLocalServer& server); // RLocalImRelay.cpp
void installLocalRtcScenario(RLocalServer& server); // RLocalRtcScenario.cpp
void installLocalServiceCommands(RLocalServer& server); // RLocalServiceCommands.cpp
void installLocalRoomCommands(RLocalServer& server); // RLocalRoomCommands.cpp
void installLocalRoomBaseCommands(RLocalServer& server); // RLocalRoomBaseCommands.cpp
void installLocalSocialCommands(RLocalServer& server); // RLocalSocialCommands.cpp
void installLocalChatCommands(RLocalServer& server); // RLocalChatCommands.cpp
void installLocalPkCommands(RLocalServer& server); // RLocalPkCommands.cpp
void installLocalSecurityCommands(RLocalServer& server); // RLocalSecurityCommands.cpp
void installLocalSettingsCommands(RLocalServer& server); // RLocalSettingsCommands.cpp
void installLocalFriendCommands(RLocalServer& server); // RLocalFriendCommands.cpp
void installLocalMicCommands(RLocalServer& server); // RLocalMicCommands.cpp
void installLocalPotentialCommands(RLocalServer& server); // RLocalPotentialCommands.cpp
void installLocalChatUserCommands(RLocalServer& server); // RLocalChatUserCommands.cpp
void installLocalReceptionCommands(RLocalServer& server); // RLocalReceptionCommands.cpp
void installLocalActivityCommands(RLocalServer& server); // RLocalActivityCommands.cpp
void installLocalPrankCommands(RLocalServer& server); // RLocalPrankCommands.cpp
void installLocalRechargeCommands(RLocalServer& server); // RLocalRechargeCommands.cpp
void installLocalPageCommands(RLocalServer& server); // RLocalPageCommands.cpp
void installLocalWebCommands(RLocalServer& server); // RLocalWebCommands.cpp
void installLocalRoomActivityCommands(RLocalServer& server); // RLocalRoomActivityCommands.cpp
void installLocalRainCommands(RLocalServer& server); // RLocalRainCommands.cpp
void installLocalRedPacketCommands(RLocalServer& server); // RLocalRedPacketCommands.cpp
void installLocalGiftCommands(RLocalServer& server); // RLocalGiftCommands.cpp
void installLocalVoiceCommands(RLocalServer& server); // RLocalVoiceCommands.cpp
void installLocalGiftPanelPages(RLocalServer& server); // RLocalGiftPanelPages.cpp
void installLocalLuckyBagCommands(RLocalServer& server); // RLocalLuckyBagCommands.cpp
void installLocalMediaCommands(RLocalServer& server); // RLocalMediaCommands.cpp
void installLocalFansBadgeCommands(RLocalServer& server); // RLocalFansBadgeCommands.cpp
void installLocalGiftDialogCommands(RLocalServer& server); // RLocalGiftDialogCommands.cpp
void installLocalChatCardCommands(RLocalServer& server); // RLocalChatCardCommands.cpp
