// The embedded server under many peers: 50 connections sending 1,000 requests
// each, against the same 50,000 requests on one connection, in one run. Each
// connection keeps one request in flight. Prints the cost of one request in
// both and their ratio (many peers / one peer), which should stay within 1.5.
#include "localserver/RLocalServer.h"
#include "rnetwork/RWireFrame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWebSocket>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kConnections = 50;
constexpr int kRequestsEach = 1000;

RProtoMsgPtr sample()
{
    auto message = RProtoMsgPtr::create();
    message->make(QStringLiteral("Bench.proto"), QStringLiteral("Bench.echo"));
    message->setString(QStringLiteral("userId"), QStringLiteral("10001"));
    message->setString(QStringLiteral("roomId"), QStringLiteral("20001"));
    message->setInt32(QStringLiteral("position"), 3);
    return message;
}

// One peer that sends its next request when the reply of the last one came.
struct Peer
{
    QWebSocket socket;
    int sent = 0;
    int answered = 0;
    int total = 0;

    void sendNext()
    {
        RWireFrame request;
        request.kind = RWireFrame::Request;
        request.seq = quint64(++sent);
        request.command = QStringLiteral("Bench.echo");
        request.message = sample();
        socket.sendBinaryMessage(request.encode());
    }
};

// Nanoseconds per request for connections x requestsEach requests.
double run(RLocalServer& server, int connections, int requestsEach)
{
    std::vector<std::unique_ptr<Peer>> peers;
    int open = 0;
    for (int i = 0; i < connections; ++i) {
        auto peer = std::make_unique<Peer>();
        peer->total = requestsEach;
        Peer* p = peer.get();
        QObject::connect(&p->socket, &QWebSocket::connected, [&open] { ++open; });
        QObject::connect(&p->socket, &QWebSocket::binaryMessageReceived, [p](const QByteArray&) {
            if (++p->answered < p->total) {
                p->sendNext();
            }
        });
        p->socket.open(QUrl(server.wsUrl()));
        peers.push_back(std::move(peer));
    }
    while (open < connections) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QElapsedTimer timer;
    timer.start();
    for (auto& peer : peers) {
        peer->sendNext();
    }
    const auto done = [&peers] {
        for (const auto& peer : peers) {
            if (peer->answered < peer->total) {
                return false;
            }
        }
        return true;
    };
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const qint64 ns = timer.nsecsElapsed();
    for (auto& peer : peers) {
        peer->socket.close();
    }
    while (server.clientCount() > 0) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return double(ns) / (double(connections) * requestsEach);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qputenv("QT_LOGGING_RULES", "*.info=false");
    RLocalServer server;
    server.setSignInOnConnect(QStringLiteral("10001"));
    if (!server.start()) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    server.on(QStringLiteral("Bench.echo"),
        [](const RLocalRequest& request) { return RRServerResponse(1, 1, request.message, QString(), QString()); });

    run(server, 1, 2000); // warm-up
    const double one = run(server, 1, kConnections * kRequestsEach);
    const double many = run(server, kConnections, kRequestsEach);
    const double ratio = many / one;
    std::printf("one connection  x %d requests: %.1f us per request\n", kConnections * kRequestsEach, one / 1000.0);
    std::printf("%d connections x %d requests: %.1f us per request\n", kConnections, kRequestsEach, many / 1000.0);
    std::printf("ratio (many / one): %.2f (limit 1.50) %s\n", ratio, ratio <= 1.5 ? "ok" : "OVER");
    server.stop();
    return ratio <= 1.5 ? 0 : 2;
}
