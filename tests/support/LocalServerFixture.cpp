/*
 * Runs a local server for one test at a time and points the client's process-wide connection at
 * it. start() prepares the server, starts it, writes its settings into the configuration and only
 * then gives the client its URL; stop() shuts the client side down first. The request, reply and
 * broadcast methods go straight to m_server, so they need a start() that got as far as creating
 * it.
 */
#include "support/LocalServerFixture.h"

#include "localserver/RLocalAccountState.h"
#include "rnetwork/RNetTimings.h"
#include "rnetwork/RNetWork.h"

#include <QtTest>

namespace peltra::test {

const QString LocalServerFixture::kSignedInUser = QStringLiteral("10001");

LocalServerFixture::LocalServerFixture() = default;

LocalServerFixture::~LocalServerFixture()
{
    stop();
}

bool LocalServerFixture::start(const QString& worldFolder)
{
    // A second start() replaces the running server; with none running this does nothing.
    stop();
    // Queued signals can carry these types between threads only once they are registered.
    qRegisterMetaType<RProtoMsgPtr>("RProtoMsgPtr");
    qRegisterMetaType<RRServerResponse>("RRServerResponse");
    RGlobalConfig* config = RGlobalConfig::getInstance();
    if (!config->loadConfigFromFile(QStringLiteral("Config/GlobalConfig.json"))
        || !RProtoKeyMgr::getInstance()->loadProtoKeyFromFile(QStringLiteral("Config/ProtoKey.json"))) {
        qWarning() << "LocalServerFixture: no Config/ in the working directory";
        return false;
    }
    m_server.reset(new RLocalServer());
    // The client under test is signed in from its first request on.
    m_server->setSignInOnConnect(kSignedInUser);
    RLocalAccountState::of(*m_server)->setFile(m_stateFile);
    // On failure m_server stays set; the next stop(), or the destructor, disposes of it.
    if (!m_server->start(worldFolder)) {
        return false;
    }
    m_server->fillConfig(config);
    RRServerComm::getInstance(); // listens to the connection from now on
    RWsComm::getInstance()->setServerUrl(m_server->wsUrl());
    return waitForClient();
}

void LocalServerFixture::stop()
{
    if (!m_server) {
        return;
    }
    RRServerComm::getInstance()->stopHeartBeat();
    RWsComm::getInstance()->destroy();
    m_server->stop();
    m_server.reset();
    RNetTimings::reset();
}

void LocalServerFixture::on(const QString& command, RLocalServer::Handler handler)
{
    m_server->on(command, std::move(handler));
}

void LocalServerFixture::onReply(const QString& command, const RRServerResponse& response)
{
    m_server->on(command, [response](const RLocalRequest&) { return response; });
}

void LocalServerFixture::broadcast(const QString& name, const RProtoBufMessage& message)
{
    m_server->broadcast(name, message);
}

QList<RLocalRequest> LocalServerFixture::requests(const QString& command) const
{
    return m_server->requests(command);
}

RLocalRequest LocalServerFixture::lastRequest(const QString& command) const
{
    return m_server->lastRequest(command);
}

bool LocalServerFixture::waitForRequest(const QString& command, int count, int timeoutMs) const
{
    // Requests recorded before the call count too: with count 2 and one already there, one more
    // ends the wait.
    return QTest::qWaitFor([&] { return m_server->requests(command).size() >= count; }, timeoutMs);
}

void LocalServerFixture::setReplyDelay(const QString& command, int delayMs)
{
    m_server->setReplyDelay(command, delayMs);
}

void LocalServerFixture::holdReplies(const QString& command, bool hold)
{
    m_server->setHoldReplies(command, hold);
}

void LocalServerFixture::cutConnection()
{
    m_server->cutConnections();
}

bool LocalServerFixture::waitForClient(int timeoutMs) const
{
    // Both ends must see the connection; the m_server test keeps this false, without a crash,
    // after stop().
    return QTest::qWaitFor(
        [&] { return RWsComm::getInstance()->isConnected() && m_server && m_server->clientCount() > 0; }, timeoutMs);
}

RRServerResponse LocalServerFixture::reply(int state, const RProtoMsgPtr& message, const QString& text)
{
    // State and text each fill two places: reply(1, m, "ok") builds (1, 1, m, "ok", "ok").
    return RRServerResponse(state, state, message, text, text);
}

RProtoMsgPtr LocalServerFixture::message(const QString& typeName, const QJsonObject& fields)
{
    auto result = RProtoMsgPtr::create();
    // The part before the first dot names the proto file; a name without a dot is used whole.
    result->make(typeName.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"), typeName);
    result->fromJsonObject(fields);
    return result;
}

} // namespace peltra::test
