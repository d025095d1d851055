// The network library over loopback against the embedded server: request
// round trips, and broadcasts decoded and emitted per second.
#include "localserver/RLocalServer.h"
#include "rnetwork/RNetWork.h"

#include <QCoreApplication>
#include <QTemporaryFile>
#include <benchmark/benchmark.h>

namespace {

// Measures the client and the embedded server talking through real sockets, and the message codec
// alone. The first two benchmarks share the connected server that server() builds on its first
// call; the third needs no connection. Replies and broadcasts come in through the event loop, so
// each network loop sends first and then pumps events until its flag or counter shows the arrival.
// kBroadcast names both the entry in the key table and the message sent.
const QString kBroadcast = QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast");

RLocalServer* server()
{
    // The initializer runs on the first call alone, so setup and login stay out of the timed loops
    // and later calls reuse one connection. The server is not deleted and lives until the process
    // ends.
    static RLocalServer* instance = [] {
        auto* s = new RLocalServer();
        s->setSignInOnConnect(QStringLiteral("10001"));
        s->start();
        s->on(QStringLiteral("Bench.echo"),
            [](const RLocalRequest& request) { return RRServerResponse(1, 1, request.message, QString(), QString()); });
        QTemporaryFile keys;
        keys.setAutoRemove(true);
        keys.open();
        keys.write(QStringLiteral("{\"%1\": 1}").arg(kBroadcast).toUtf8());
        // Closing flushes the JSON to disk before the loader opens the file by its name; the file
        // itself goes when this lambda returns.
        keys.close();
        RProtoKeyMgr::getInstance()->loadProtoKeyFromFile(keys.fileName());
        RRServerComm::getInstance();
        RWsComm::getInstance()->setServerUrl(s->wsUrl());
        while (!RWsComm::getInstance()->isConnected()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return s;
    }();
    return instance;
}

// A gift-broadcast-like message with the given number of extra fields.
RProtoMsgPtr sample(int extraFields)
{
    auto message = RProtoMsgPtr::create();
    message->make(QStringLiteral("LiveResult.proto"), kBroadcast);
    message->setString(QStringLiteral("fromUserId"), QStringLiteral("10003"));
    message->setString(QStringLiteral("fromNickName"), QStringLiteral("%E8%B7%AF%E8%BF%87"));
    message->setInt32(QStringLiteral("giftId"), 1);
    message->setInt32(QStringLiteral("giftNum"), 1);
    message->setInt64(QStringLiteral("totalGiftDiamond"), 10);
    RProtoBufMessage receiver;
    receiver.setString(QStringLiteral("toUserId"), QStringLiteral("10001"));
    receiver.setBool(QStringLiteral("isWarriorCloak"), false);
    message->addMessage(QStringLiteral("receiverInfos"), receiver);
    // With 100 this adds extra0 = "value 0" up to extra99 = "value 99"; with 0 the message keeps
    // its base fields alone.
    for (int i = 0; i < extraFields; ++i) {
        message->setString(QStringLiteral("extra%1").arg(i), QStringLiteral("value %1").arg(i));
    }
    return message;
}

void BM_RequestRoundTrip(benchmark::State& state)
{
    server();
    const RProtoMsgPtr message = sample(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bool done = false;
        // The continuation writes to a local by reference, so the iteration must not end before it
        // has run. The Bench.echo handler answers with state 1, which is what ends the wait.
        RRServerComm::getInstance()
            ->requestRRServer(QStringLiteral("Bench.echo"), *message, false, true)
            .then([&](const RRServerResponse& response) { done = response.state == 1; });
        while (!done) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    state.SetItemsProcessed(state.iterations());
}
// Wall-clock time, because the wait sleeps in the event loop and CPU time would leave that out.
BENCHMARK(BM_RequestRoundTrip)->Arg(0)->Arg(100)->UseRealTime();

void BM_BroadcastsDecodedAndEmitted(benchmark::State& state)
{
    RLocalServer* s = server();
    const RProtoMsgPtr message = sample(0);
    const int batch = static_cast<int>(state.range(0));
    int received = 0;
    const QMetaObject::Connection connection
        = QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, [&](int, RProtoMsgPtr) { ++received; });
    for (auto _ : state) {
        received = 0;
        for (int i = 0; i < batch; ++i) {
            s->broadcast(kBroadcast, *message);
        }
        while (received < batch) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    // The lambda has no context object and holds a reference to received, so the connection must
    // go before this function returns.
    QObject::disconnect(connection);
    // Counts broadcasts, not iterations: 3 iterations of 1000 give 3000 items.
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_BroadcastsDecodedAndEmitted)->Arg(1000)->UseRealTime();

void BM_MessageEncodeDecode(benchmark::State& state)
{
    const RProtoMsgPtr message = sample(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const RProtoMsgPtr back = RProtoBufMessage::parse(message->serialize());
        benchmark::DoNotOptimize(back.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MessageEncodeDecode)->Arg(0)->Arg(100);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qputenv("QT_LOGGING_RULES", "*.info=false");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
