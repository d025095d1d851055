#include "localserver/RLocalServer.h"
#include "localserver/RLocalTableVersions.h"

#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RJsonFile.h"
#include "rnetwork/RWireFrame.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

// The built-in world is a resource of the static platform library (its files,
// and the pictures drawn by the artwork generator); it has to be registered by
// name before use.
static void initWorldResource()
{
    Q_INIT_RESOURCE(peltra_world);
    Q_INIT_RESOURCE(world_artwork);
}

namespace {

const QString kBuiltInWorld = QStringLiteral(":/world");
const QString kLocalWs = QStringLiteral("${LOCAL_WS}");
const QString kLocalHttp = QStringLiteral("${LOCAL_HTTP}");

QHash<QString, QString>& configTemplates()
{
    static QHash<QString, QString> templates;
    return templates;
}

// The handler registered for one of the step's keys, or none.
RLocalServer::ScenarioStep scenarioStepFor(
    const QHash<QString, RLocalServer::ScenarioStep>& handlers, const QJsonObject& step)
{
    for (auto it = handlers.constBegin(); it != handlers.constEnd(); ++it) {
        if (step.contains(it.key())) {
            return it.value();
        }
    }
    return RLocalServer::ScenarioStep();
}

} // namespace

RLocalServer::RLocalServer(QObject* parent)
    : QObject(parent)
{
    m_http.setWorld(&m_world);
}

RLocalServer::~RLocalServer()
{
    stop();
}

RLocalServer* RLocalServer::embedded()
{
    static RLocalServer* server = new RLocalServer();
    return server;
}

bool RLocalServer::start(const QString& worldFolder)
{
    if (isRunning()) {
        return true;
    }
    initWorldResource();
    m_world.load(worldFolder.isEmpty() ? kBuiltInWorld : worldFolder);
    installDefaultHandlers();

    m_ws = new QWebSocketServer(QStringLiteral("Peltra local server"), QWebSocketServer::NonSecureMode, this);
    m_ws->setMaxPendingConnections(64);
    connect(m_ws, &QWebSocketServer::newConnection, this, &RLocalServer::sltNewConnection);
    if (!m_ws->listen(QHostAddress::LocalHost, 0)) {
        qWarning() << "RLocalServer: cannot listen:" << m_ws->errorString();
        delete m_ws;
        m_ws = nullptr;
        return false;
    }
    if (!m_http.start()) {
        stop();
        return false;
    }
    qInfo().noquote() << "RLocalServer: listening on" << wsUrl() << "and" << httpUrl();
    return true;
}

void RLocalServer::stop()
{
    stopScenario();
    cutConnections();
    if (m_ws) {
        m_ws->close();
        m_ws->deleteLater();
        m_ws = nullptr;
    }
    m_http.stop();
}

bool RLocalServer::isRunning() const
{
    return m_ws && m_ws->isListening();
}

QString RLocalServer::wsUrl() const
{
    return m_ws ? QStringLiteral("ws://127.0.0.1:%1").arg(m_ws->serverPort()) : QString();
}

QString RLocalServer::httpUrl() const
{
    return m_http.port() ? m_http.baseUrl() : QString();
}

void RLocalServer::fillConfig(RGlobalConfig* config) const
{
    QHash<QString, QString>& templates = configTemplates();
    const QStringList keys = config->keys();
    for (const QString& key : keys) {
        const QString value = config->getConfig(key);
        if (value.contains(kLocalWs) || value.contains(kLocalHttp)) {
            templates.insert(key, value);
        }
    }
    for (auto it = templates.constBegin(); it != templates.constEnd(); ++it) {
        QString value = it.value();
        value.replace(kLocalWs, wsUrl());
        value.replace(kLocalHttp, httpUrl());
        config->setConfig(it.key(), value);
    }
}

// --- commands ---

void RLocalServer::installDefaultHandlers()
{
    if (!m_defaultHandlers.isEmpty()) {
        return;
    }
    const QHash<QString, Handler> custom = m_handlers;
    m_handlers.clear();
    installLocalClientCommands(*this);
    installLocalTableHandlers(*this);
    installLocalImRelay(*this);
    installLocalRtcScenario(*this);
    installLocalServiceCommands(*this);
    installLocalRoomCommands(*this);
    installLocalSocialCommands(*this);
    installLocalChatCommands(*this);
    installLocalPkCommands(*this);
    installLocalSecurityCommands(*this);
    installLocalSettingsCommands(*this);
    installLocalFriendCommands(*this);
    installLocalMicCommands(*this);
    installLocalPotentialCommands(*this);
    installLocalReceptionCommands(*this);
    installLocalActivityCommands(*this);
    installLocalRechargeCommands(*this);
    m_defaultHandlers = m_handlers;
    for (auto it = custom.constBegin(); it != custom.constEnd(); ++it) {
        m_handlers.insert(it.key(), it.value());
    }
}

void RLocalServer::on(const QString& command, Handler handler)
{
    m_handlers.insert(command, std::move(handler));
}

void RLocalServer::off(const QString& command)
{
    m_handlers.remove(command);
}

bool RLocalServer::hasHandler(const QString& command) const
{
    return m_handlers.contains(command);
}

void RLocalServer::setReplyDelay(const QString& command, int delayMs)
{
    if (delayMs > 0) {
        m_delays.insert(command, delayMs);
    } else {
        m_delays.remove(command);
    }
}

void RLocalServer::setHoldReplies(const QString& command, bool hold)
{
    if (hold) {
        m_held.insert(command);
    } else {
        m_held.remove(command);
    }
}

void RLocalServer::reset()
{
    m_handlers = m_defaultHandlers;
    m_delays.clear();
    m_held.clear();
    m_requests.clear();
}

QList<RLocalRequest> RLocalServer::requests(const QString& command) const
{
    QList<RLocalRequest> list;
    for (const RLocalRequest& request : m_requests) {
        if (request.command == command) {
            list.append(request);
        }
    }
    return list;
}

RLocalRequest RLocalServer::lastRequest(const QString& command) const
{
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it) {
        if (it->command == command) {
            return *it;
        }
    }
    return RLocalRequest();
}

// --- connections ---

void RLocalServer::sltNewConnection()
{
    while (QWebSocket* socket = m_ws->nextPendingConnection()) {
        if (socket->peerAddress() != QHostAddress::LocalHost && socket->peerAddress() != QHostAddress::LocalHostIPv6) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        const int client = m_nextClient++;
        m_clients.insert(socket, client);
        socket->setMaxAllowedIncomingMessageSize(RWireFrame::kMaxFrameSize);
        socket->setMaxAllowedIncomingFrameSize(RWireFrame::kMaxFrameSize);
        connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, socket](const QByteArray& data) { sltBinaryMessage(socket, data); });
        connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString&) {
            RWireFrame error;
            error.kind = RWireFrame::ProtoError;
            error.text = QStringLiteral("text frames are not part of the protocol");
            sendFrame(socket, error.encode());
        });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            const int id = m_clients.take(socket);
            socket->deleteLater();
            if (id) {
                qInfo() << "RLocalServer: client" << id << "disconnected";
                emit sigClientDisconnected(id);
            }
        });
        qInfo() << "RLocalServer: client" << client << "connected";
        emit sigClientConnected(client);
    }
}

void RLocalServer::cutConnections()
{
    const QList<QWebSocket*> sockets = m_clients.keys();
    for (QWebSocket* socket : sockets) {
        const int id = m_clients.take(socket);
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
        emit sigClientDisconnected(id);
    }
}

void RLocalServer::sltBinaryMessage(QWebSocket* socket, const QByteArray& data)
{
    QString error;
    const RWireFrame frame = RWireFrame::decode(data, &error);
    if (frame.kind == RWireFrame::HeartBeat) {
        RWireFrame reply;
        reply.kind = RWireFrame::HeartBeatReply;
        reply.seq = frame.seq;
        reply.state = RRServerResponse::kStateSuccess;
        reply.serverTime = QDateTime::currentMSecsSinceEpoch();
        sendFrame(socket, reply.encode());
        return;
    }
    if (frame.kind != RWireFrame::Request) {
        qWarning().noquote() << "RLocalServer: unreadable frame from client" << m_clients.value(socket) << ":"
                             << (error.isEmpty() ? QStringLiteral("not a request") : error);
        RWireFrame reply;
        reply.kind = RWireFrame::ProtoError;
        reply.text = error.isEmpty() ? QStringLiteral("not a request") : error;
        sendFrame(socket, reply.encode());
        return;
    }
    answer(socket, frame);
}

void RLocalServer::answer(QWebSocket* socket, const RWireFrame& frame)
{
    RLocalRequest request;
    request.seq = frame.seq;
    request.command = frame.command;
    request.message = frame.message ? frame.message : RProtoMsgPtr(new RProtoBufMessage());
    request.client = m_clients.value(socket);
    m_requests.append(request);
    // Only the latest requests are kept, so a long-running client does not grow without end.
    while (m_requests.size() > kMaxRecordedRequests) {
        m_requests.removeFirst();
    }
    emit sigRequest(request);

    if (m_held.contains(request.command)) {
        return;
    }
    RRServerResponse response;
    const auto handler = m_handlers.constFind(request.command);
    if (handler == m_handlers.constEnd()) {
        qWarning().noquote() << "RLocalServer: unknown command" << request.command;
        response.state = kStateUnknownCommand;
        response.code = kStateUnknownCommand;
        response.text = QStringLiteral("未知命令：%1").arg(request.command);
        response.errorText = response.text;
    } else {
        response = handler.value()(request);
        emit sigReplied(request, response);
    }
    RWireFrame reply;
    reply.kind = RWireFrame::Reply;
    reply.seq = request.seq;
    reply.state = response.state;
    reply.code = response.code;
    reply.text = response.text;
    reply.errorText = response.errorText;
    reply.message = response.message;
    const QByteArray bytes = reply.encode();
    const int delay = m_delays.value(request.command, 0);
    if (delay <= 0) {
        sendFrame(socket, bytes);
        return;
    }
    QPointer<QWebSocket> target(socket);
    QTimer::singleShot(delay, this, [this, target, bytes] {
        if (target && m_clients.contains(target.data())) {
            sendFrame(target.data(), bytes);
        }
    });
}

void RLocalServer::sendFrame(QWebSocket* socket, const QByteArray& frame)
{
    socket->sendBinaryMessage(frame);
}

void RLocalServer::pushToAll(const QByteArray& frame)
{
    for (auto it = m_clients.constBegin(); it != m_clients.constEnd(); ++it) {
        sendFrame(it.key(), frame);
    }
}

bool RLocalServer::pushTo(int client, const QString& name, const RProtoBufMessage& message)
{
    for (auto it = m_clients.constBegin(); it != m_clients.constEnd(); ++it) {
        if (it.value() == client) {
            RWireFrame frame;
            frame.kind = RWireFrame::Broadcast;
            frame.command = name;
            frame.message = message.clone();
            sendFrame(it.key(), frame.encode());
            return true;
        }
    }
    return false;
}

void RLocalServer::broadcast(const QString& name, const RProtoBufMessage& message)
{
    RWireFrame frame;
    frame.kind = RWireFrame::Broadcast;
    frame.command = name;
    frame.message = message.clone();
    pushToAll(frame.encode());
}

void RLocalServer::sendPopup(const QString& text)
{
    RWireFrame frame;
    frame.kind = RWireFrame::Popup;
    frame.text = text;
    pushToAll(frame.encode());
}

void RLocalServer::sendForceOffline(const QString& text)
{
    RWireFrame frame;
    frame.kind = RWireFrame::ForceOffline;
    frame.text = text;
    pushToAll(frame.encode());
}

void RLocalServer::sendSessionLimit()
{
    RWireFrame frame;
    frame.kind = RWireFrame::SessionLimit;
    pushToAll(frame.encode());
}

void RLocalServer::sendRaw(const QByteArray& bytes)
{
    pushToAll(bytes);
}

void RLocalServer::sendRawText(const QString& text)
{
    for (auto it = m_clients.constBegin(); it != m_clients.constEnd(); ++it) {
        it.key()->sendTextMessage(text);
    }
}

// --- scenarios ---

bool RLocalServer::playScenario(const QString& path)
{
    QString file = path;
    if (QFileInfo(path).isRelative() && !path.startsWith(QLatin1Char(':'))) {
        file = m_world.filePath(QStringLiteral("scenarios/") + path);
    }
    const QJsonDocument doc = file.isEmpty() ? QJsonDocument() : rReadJsonFile(file, "RLocalServer: scenario");
    if (!doc.isArray()) {
        qWarning() << "RLocalServer: no scenario" << path;
        return false;
    }
    int steps = 0;
    const QJsonArray array = doc.array();
    for (const QJsonValue& value : array) {
        const QJsonObject step = value.toObject();
        const int at = qMax(0, step.value(QStringLiteral("at")).toInt());
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        if (step.contains(QStringLiteral("broadcast"))) {
            const QString name = step.value(QStringLiteral("broadcast")).toString();
            auto message = RProtoMsgPtr::create();
            message->make(name.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"), name);
            if (name.isEmpty() || !message->fromJsonObject(step.value(QStringLiteral("message")).toObject())) {
                qWarning() << "RLocalServer: scenario step skipped:" << name;
                delete timer;
                continue;
            }
            connect(timer, &QTimer::timeout, this, [this, name, message] { broadcast(name, *message); });
        } else if (step.contains(QStringLiteral("popup"))) {
            const QString text = step.value(QStringLiteral("popup")).toString();
            connect(timer, &QTimer::timeout, this, [this, text] { sendPopup(text); });
        } else if (const ScenarioStep play = scenarioStepFor(m_scenarioSteps, step)) {
            connect(timer, &QTimer::timeout, this, [play, step] { play(step); });
        } else {
            delete timer;
            continue;
        }
        connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
        m_scenarioTimers.append(timer);
        timer->start(at);
        ++steps;
    }
    qInfo() << "RLocalServer: playing scenario" << path << "with" << steps << "steps";
    return true;
}

void RLocalServer::onScenarioStep(const QString& key, ScenarioStep handler)
{
    m_scenarioSteps.insert(key, std::move(handler));
}

void RLocalServer::stopScenario()
{
    for (const QPointer<QObject>& timer : qAsConst(m_scenarioTimers)) {
        delete timer.data();
    }
    m_scenarioTimers.clear();
}
