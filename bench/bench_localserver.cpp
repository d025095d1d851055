// The embedded server under many peers: as many connections as the server
// takes from one address (32) sharing about 50,000 requests, against the same
// requests on one connection, in one run. Each connection keeps one request in
// flight. Prints the cost of one request in both and their ratio (many peers /
// one peer), which should stay within 1.5.
#include "localserver/RLocalServer.h"
#include "rnetwork/RWireFrame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWebSocket>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRequests = 50000;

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

// Nanoseconds per request for connections x requestsEach requests; negative
// when the server refused or dropped a connection.
double run(RLocalServer& server, int connections, int requestsEach)
{
    // Before the peers, so that a socket that says it closed while the peers
    // go still finds them.
    int open = 0;
    int lost = 0;
    std::vector<std::unique_ptr<Peer>> peers;
    for (int i = 0; i < connections; ++i) {
        auto peer = std::make_unique<Peer>();
        peer->total = requestsEach;
        Peer* p = peer.get();
        QObject::connect(&p->socket, &QWebSocket::connected, [&open] { ++open; });
        QObject::connect(&p->socket, &QWebSocket::disconnected, [p, &lost] {
            if (p->answered < p->total) {
                ++lost;
            }
        });
        QObject::connect(&p->socket, &QWebSocket::binaryMessageReceived, [p](const QByteArray&) {
            if (++p->answered < p->total) {
                p->sendNext();
            }
        });
        p->socket.open(QUrl(server.wsUrl()));
        peers.push_back(std::move(peer));
    }
    while (open < connections && lost == 0) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (lost > 0) {
        return -1;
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
    while (!done() && lost == 0) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const qint64 ns = timer.nsecsElapsed();
    for (auto& peer : peers) {
        peer->socket.close();
    }
    while (server.clientCount() > 0) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return lost > 0 ? -1 : double(ns) / (double(connections) * requestsEach);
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

    // The bench's peers are not the client's own: they get what any one
    // address gets.
    const int connections = server.limits().maxConnectionsPerPeer;
    const int requestsEach = kRequests / connections;

    run(server, 1, 2000); // warm-up
    const double one = run(server, 1, connections * requestsEach);
    const double many = run(server, connections, requestsEach);
    if (one < 0 || many < 0) {
        std::fprintf(stderr, "the server refused or dropped a connection\n");
        return 1;
    }
    const double ratio = many / one;
    std::printf("one connection  x %d requests: %.1f us per request\n", connections * requestsEach, one / 1000.0);
    std::printf("%d connections x %d requests: %.1f us per request\n", connections, requestsEach, many / 1000.0);
    std::printf("ratio (many / one): %.2f (limit 1.50) %s\n", ratio, ratio <= 1.5 ? "ok" : "OVER");
    server.stop();
    return ratio <= 1.5 ? 0 : 2;
}
