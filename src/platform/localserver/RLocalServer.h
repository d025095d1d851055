#pragma once

#include "localserver/RLocalHttpServer.h"
#include "localserver/RLocalWorld.h"
#include "rnetwork/RRServerResponse.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

class QWebSocket;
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
};

// The embedded server: a WebSocket server on 127.0.0.1 (port chosen by the
// system) speaking the client's CBOR frames, and an HTTP responder beside it.
//
// Commands are answered by handlers registered by name; an unknown command
// is answered with kStateUnknownCommand and a text naming it. The server keeps
// every request it received, can delay or hold back the reply of a command,
// push broadcasts and notices, cut its connections and play a scenario of
// timed broadcasts. It is the default server of a fresh install and the
// server of the tests.
class RLocalServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<RRServerResponse(const RLocalRequest&)>;

    static constexpr int kStateUnknownCommand = 404;

    explicit RLocalServer(QObject* parent = nullptr);
    ~RLocalServer() override;

    // The process's embedded server, made on first use (initRNetWork starts it).
    static RLocalServer* embedded();

    // Loads the world (":/world", built in, when empty), installs the default
    // handlers and listens. False when either port cannot be opened.
    bool start(const QString& worldFolder = QString());
    void stop();
    bool isRunning() const;

    QString wsUrl() const; // "ws://127.0.0.1:<port>"
    QString httpUrl() const; // "http://127.0.0.1:<port>"
    RLocalWorld& world() { return m_world; }
    RLocalHttpServer& http() { return m_http; }

    // Replaces the placeholders "${LOCAL_WS}" and "${LOCAL_HTTP}" in the
    // configuration's values with this server's addresses. The values as
    // first seen are kept, so a later server can fill them again.
    void fillConfig(RGlobalConfig* config) const;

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

    // The latest kMaxRecordedRequests requests received, oldest first.
    static constexpr int kMaxRecordedRequests = 2000;
    QList<RLocalRequest> requests() const { return m_requests; }
    QList<RLocalRequest> requests(const QString& command) const;
    RLocalRequest lastRequest(const QString& command) const; // seq 0 when none
    void clearRequests() { m_requests.clear(); }

    // --- pushes to every connected client ---
    void broadcast(const QString& name, const RProtoBufMessage& message);
    void sendPopup(const QString& text);
    void sendForceOffline(const QString& text);
    void sendSessionLimit();
    void sendRaw(const QByteArray& bytes); // any bytes as one binary frame
    void sendRawText(const QString& text); // a text frame
    int clientCount() const { return m_clients.size(); }
    // Pushes a broadcast to one connection only; false when it is gone.
    bool pushTo(int client, const QString& name, const RProtoBufMessage& message);
    // Drops every connection at once, as a network failure would.
    void cutConnections();

    // Plays a scenario: a JSON array of steps {"at": ms after start, then one
    // of "broadcast": name with "message": {fields}, "popup": text}. Relative
    // paths are taken in the world's "scenarios/" folder. False when unreadable.
    bool playScenario(const QString& path);
    void stopScenario();
    // Steps holding key are played by handler at their time (other areas'
    // step kinds, such as the IM relay's "im").
    using ScenarioStep = std::function<void(const QJsonObject& step)>;
    void onScenarioStep(const QString& key, ScenarioStep handler);

signals:
    void sigRequest(const RLocalRequest& request);
    // A handler answered a request (its reply may still be delayed).
    void sigReplied(const RLocalRequest& request, const RRServerResponse& response);
    void sigClientConnected(int client);
    void sigClientDisconnected(int client);

private:
    void installDefaultHandlers();
    void sltNewConnection();
    void sltBinaryMessage(QWebSocket* socket, const QByteArray& data);
    void answer(QWebSocket* socket, const RWireFrame& request);
    void sendFrame(QWebSocket* socket, const QByteArray& frame);
    void pushToAll(const QByteArray& frame);

    QWebSocketServer* m_ws = nullptr;
    RLocalHttpServer m_http;
    RLocalWorld m_world;
    QHash<QString, Handler> m_handlers;
    QHash<QString, Handler> m_defaultHandlers;
    QHash<QString, int> m_delays;
    QSet<QString> m_held;
    QList<RLocalRequest> m_requests;
    QHash<QWebSocket*, int> m_clients;
    int m_nextClient = 1;
    QList<QPointer<QObject>> m_scenarioTimers;
    QHash<QString, ScenarioStep> m_scenarioSteps;
};

// Default command handlers, one function per area (RLocalClientCommands.cpp, ...).
void installLocalClientCommands(RLocalServer& server);
void installLocalImRelay(RLocalServer& server); // RLocalImRelay.cpp
void installLocalRtcScenario(RLocalServer& server); // RLocalRtcScenario.cpp
void installLocalServiceCommands(RLocalServer& server); // RLocalServiceCommands.cpp
void installLocalRoomCommands(RLocalServer& server); // RLocalRoomCommands.cpp
void installLocalSocialCommands(RLocalServer& server); // RLocalSocialCommands.cpp
void installLocalChatCommands(RLocalServer& server); // RLocalChatCommands.cpp
void installLocalPkCommands(RLocalServer& server); // RLocalPkCommands.cpp
void installLocalSecurityCommands(RLocalServer& server); // RLocalSecurityCommands.cpp
void installLocalSettingsCommands(RLocalServer& server); // RLocalSettingsCommands.cpp
void installLocalFriendCommands(RLocalServer& server); // RLocalFriendCommands.cpp
void installLocalMicCommands(RLocalServer& server); // RLocalMicCommands.cpp
void installLocalPotentialCommands(RLocalServer& server); // RLocalPotentialCommands.cpp
void installLocalReceptionCommands(RLocalServer& server); // RLocalReceptionCommands.cpp
void installLocalActivityCommands(RLocalServer& server); // RLocalActivityCommands.cpp
void installLocalRechargeCommands(RLocalServer& server); // RLocalRechargeCommands.cpp
