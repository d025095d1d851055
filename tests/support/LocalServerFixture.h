// A local server for tests of requests, replies and broadcasts, with the
// client's connection pointed at it.
//
//   peltra::test::LocalServerFixture server;
//   QVERIFY(server.start());
//   server.on("MyCmd.getUserDetail", [](const RLocalRequest& r) {
//       return LocalServerFixture::reply(1, LocalServerFixture::message("MyCmd.getUserDetail", {{"nickName", "A"}}));
//   });
//   ... code under test sends the request ...
//   QVERIFY(server.waitForRequest("MyCmd.getUserDetail"));
//   QCOMPARE(server.lastRequest("MyCmd.getUserDetail").message->..., ...);
//   server.broadcast("RoomResult.EnterRoomBroadcast", *LocalServerFixture::message("...", {{"userId", "1"}}));
//
// The server runs on its own thread: handlers registered with on() run
// there, so what they share with the test must be safe to touch from both
// (plain values read after the reply arrived are).
#pragma once

#include "localserver/RLocalServer.h"

#include <QJsonObject>
#include <QScopedPointer>

namespace peltra::test {

class LocalServerFixture
{
public:
    LocalServerFixture();
    ~LocalServerFixture();

    // The account the client's connections are signed in as.
    static const QString kSignedInUser;

    // Starts a fresh server (the built-in world unless a folder is given),
    // loads "Config/GlobalConfig.json" and "Config/ProtoKey.json" of the test's
    // working directory, points the configuration's local addresses at the
    // server and connects the client, signed in as kSignedInUser (every
    // connection opened while RLocalServer::setSignInOnConnect is left so).
    // False when the client did not connect.
    bool start(const QString& worldFolder = QString());
    // The file the next start()'s server keeps its accounts' state in
    // (RLocalAccountState). Empty, the default: every start begins from the
    // world as first given and nothing is kept.
    void setStateFile(const QString& path) { m_stateFile = path; }
    // Disconnects the client, stops the server and restores the network time limits.
    void stop();

    RLocalServer* server() const { return m_server.data(); }

    void on(const QString& command, RLocalServer::Handler handler);
    // Answers command with a fixed reply.
    void onReply(const QString& command, const RRServerResponse& response);
    void broadcast(const QString& name, const RProtoBufMessage& message);

    QList<RLocalRequest> requests(const QString& command) const;
    RLocalRequest lastRequest(const QString& command) const;
    // Waits (running the event loop) until count requests of command arrived.
    bool waitForRequest(const QString& command, int count = 1, int timeoutMs = 5000) const;

    void setReplyDelay(const QString& command, int delayMs);
    void holdReplies(const QString& command, bool hold = true);
    // Drops the connection as a network failure would.
    void cutConnection();
    // Waits until the client is connected again.
    bool waitForClient(int timeoutMs = 5000) const;

    // A reply of the given state with an optional message and text.
    static RRServerResponse reply(
        int state, const RProtoMsgPtr& message = RProtoMsgPtr(), const QString& text = QString());
    // A message of the given type ("MyCmd.getUserDetail", proto file "MyCmd.proto")
    // with fields from JSON (see RProtoBufMessage::fromJsonObject).
    static RProtoMsgPtr message(const QString& typeName, const QJsonObject& fields = QJsonObject());

private:
    QScopedPointer<RLocalServer> m_server;
    QString m_stateFile;
};

} // namespace peltra::test
