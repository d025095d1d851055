// Broadcasts per second from the websocket layer's signal through the live
// manager's dispatch to its typed gift signal, beside a bare queued signal
// carrying the same message (the goal: at most twice its cost).
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RWsComm.h"
#include "support/BenchQueuedHop.h"

#include <QCoreApplication>
#include <QTemporaryFile>
#include <benchmark/benchmark.h>

namespace {

// Times batches of 1000 gift broadcasts, from the emit on RWsComm until RLiveMgr has sent its
// typed signal for each. The key table is loaded first, so that the gift name has the id the
// broadcasts carry. One message is built ahead and shared by the whole run, which keeps its
// construction out of the timed loop, and the bare benchmark gets the same id, content and batch
// size.
const QString kGift = QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast");
constexpr int kGiftId = 1065;
constexpr int kBatch = 1000;

void loadKeys()
{
    // The static initialiser runs once per process, however often the benchmark function is
    // entered. The load stays inside the lambda because the temporary file is removed when keys
    // goes out of scope.
    static bool loaded = [] {
        QTemporaryFile keys;
        keys.open();
        keys.write(QStringLiteral("{\"%1\": %2}").arg(kGift).arg(kGiftId).toUtf8());
        keys.close();
        return RProtoKeyMgr::getInstance()->loadProtoKeyFromFile(keys.fileName());
    }();
    (void)loaded;
}

RProtoMsgPtr giftMessage()
{
    auto message = RProtoMsgPtr::create();
    message->make(QStringLiteral("LiveResult.proto"), kGift);
    message->setString(QStringLiteral("fromUserId"), QStringLiteral("10003"));
    message->setString(QStringLiteral("fromNickName"), QStringLiteral("%E8%B7%AF%E8%BF%87"));
    message->setString(QStringLiteral("giftId"), QStringLiteral("7"));
    message->setInt32(QStringLiteral("giftNum"), 1);
    message->setInt32(QStringLiteral("totalGiftDiamond"), 10);
    RProtoBufMessage receiver;
    receiver.setString(QStringLiteral("toUserId"), QStringLiteral("10001"));
    receiver.setString(QStringLiteral("toNickName"), QStringLiteral("a"));
    message->addMessage(QStringLiteral("receiverInfos"), receiver);
    return message;
}

void BM_LiveMgrGiftDispatch(benchmark::State& state)
{
    loadKeys();
    RLiveMgr* live = RLiveMgr::getInstance();
    int received = 0;
    const auto connection = QObject::connect(
        live, &RLiveMgr::sigSendGiftBroadCast, [&received](const SendGiftBroadCast&) { ++received; });
    const RProtoMsgPtr message = giftMessage();
    for (auto _ : state) {
        received = 0;
        for (int i = 0; i < kBatch; ++i) {
            emit RWsComm::getInstance()->sigRecvBroadCast(kGiftId, message);
        }
        // Delivery goes through the event loop, so the iteration lasts until the count is full;
        // this relies on one typed signal for each broadcast.
        while (received < kBatch) {
            QCoreApplication::processEvents();
        }
    }
    // The lambda holds a reference to the local counter, while the manager outlives this function.
    QObject::disconnect(connection);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_LiveMgrGiftDispatch)->Unit(benchmark::kMillisecond);

void BM_BareQueuedSignal(benchmark::State& state)
{
    runBareQueuedSignal(state, kGiftId, giftMessage(), kBatch);
}
BENCHMARK(BM_BareQueuedSignal)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, { { "BM_LiveMgrGiftDispatch", "BM_BareQueuedSignal", 2.0, kBatch } });
}
