// Broadcasts per second through the live window's dispatch, with a key table
// of about 100 names: a table hit, the first and the last chain entry and a
// miss, each beside a bare queued signal carrying the same arguments (the
// target: at most three times its cost); and a burst of 1000 mixed
// broadcasts, half of them misses, from the websocket layer's signal through
// the handlers to a recording gift-message page.
#include "app/startup/RStartupHooks.h"
#include "live/panel/RLivePanel.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RWsComm.h"
#include "room/chat/RScrollAnimation.h"
#include "support/BenchQueuedHop.h"
#include "web/WebConnect.h"
#include "web/rWebLobby.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <benchmark/benchmark.h>

namespace {

// Measures the live window's broadcast slot by feeding it batches of 1000 queued signals and
// timing until the event loop has worked them off. One panel, made on first use together with its
// key table, serves the whole process. The single-route benchmarks come in pairs, dispatch into
// the panel and bare into an empty hop, with the same id and message. The mixed burst instead
// emits from RWsComm and checks how many items reached the page. A lookup by name gives a routed
// id only once window() has loaded the keys.
constexpr int kBatch = 1000;
constexpr int kMissId = 999999;

struct Window
{
    RLivePanel* panel = nullptr;
    // Grows for the life of the process and is never reset, so a reader compares it with an
    // earlier value.
    int pageItems = 0;
};

// The routed names and fillers up to 100, with ids from 2000 on.
void loadKeys()
{
    QStringList names = RLivePanel::broadcastChainNames();
    names.prepend(QStringLiteral("ActivityResult.prankSoundAnchorList"));
    // Adds nothing if the routed names already number 100 or more. Ids follow the list order: the
    // prepended name gets 2000, the first chain name 2001.
    for (int i = 0; names.size() < 100; ++i) {
        names.append(QStringLiteral("Bench.Filler%1").arg(i));
    }
    QJsonObject keys;
    for (int i = 0; i < names.size(); ++i) {
        keys.insert(names.at(i), 2000 + i);
    }
    QTemporaryFile file;
    file.open();
    file.write(QJsonDocument(keys).toJson());
    // Closing flushes the text to disk before the loader opens the file by name; the file itself
    // stays until the end of this function.
    file.close();
    RProtoKeyMgr::getInstance()->loadProtoKeyFromFile(file.fileName());
}

Window& window()
{
    // The library may enter a benchmark function several times while it settles the iteration
    // count, so the window is kept here rather than rebuilt. Being static, it is also reachable
    // from the lambdas below without a capture.
    static Window* made = nullptr;
    if (made) {
        return *made;
    }
    RStartupHooks::install();
    RGlobalConfig* config = RGlobalConfig::getInstance();
    config->loadConfigFromFile(QStringLiteral(PELTRA_SOURCE_DIR "/Config/GlobalConfig.json"));
    config->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    config->setConfig(QStringLiteral("roomId"), QStringLiteral("20001"));
    loadKeys();
    made = new Window;
    made->panel = new RLivePanel(nullptr);
    // The live window goes when the application is about to quit, as the
    // client's does (endLikeTheClient).
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        delete made->panel;
        made->panel = nullptr;
    });
    // The cast gives null if no such bridge is registered under this name. Nothing would then be
    // counted, and the mixed burst would end with its error.
    auto* bridge = qobject_cast<WebConnect*>(
        made->panel->ui.web_public->page()->webChannel()->registeredObjects().value(QStringLiteral("content")));
    QObject::connect(bridge, &WebConnect::CppToJs, [](const QString&) { ++made->pageItems; });
    return *made;
}

int idOf(const QString& name)
{
    return RProtoKeyMgr::getInstance()->id(name);
}

RProtoMsgPtr message(const QString& name, const QJsonObject& fields)
{
    auto msg = RProtoMsgPtr::create();
    msg->make(QStringLiteral("Bench.proto"), name);
    msg->fromJsonObject(fields);
    return msg;
}

// Waits until everything queued before this call has run.
void drain()
{
    bool done = false;
    // Receiver for the marker call. Events of equal priority posted to one thread run in posting
    // order, so the marker runs after the batch queued before it. Calls which the batch's own
    // slots queue come behind the marker, and drain promises nothing about them.
    QObject guard;
    QMetaObject::invokeMethod(
        &guard, [&done] { done = true; }, Qt::QueuedConnection);
    while (!done) {
        QCoreApplication::processEvents();
    }
}

void dispatch(benchmark::State& state, int id, const RProtoMsgPtr& msg)
{
    RLivePanel* panel = window().panel;
    BenchQueuedHop feed;
    // The connection is resolved at run time from this text, so a renamed slot still compiles but
    // no longer connects. The queued type is explicit because sender and panel share a thread,
    // where the default would be a direct call without the hop that bare pays for. It ends with
    // feed, so repeated runs do not add up.
    QObject::connect(&feed, SIGNAL(sigHop(int, RProtoMsgPtr)), panel, SLOT(sltRecvBroadCast(int, RProtoMsgPtr)),
        Qt::QueuedConnection);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            emit feed.sigHop(id, msg);
        }
        drain();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void bare(benchmark::State& state, int id, const RProtoMsgPtr& msg)
{
    // The hop does not need the panel, but creating it here lets its own events pass through the
    // loop as they do in dispatch.
    window();
    BenchQueuedHop hop;
    QObject::connect(&hop, &BenchQueuedHop::sigHop, &hop, &BenchQueuedHop::sltHop, Qt::QueuedConnection);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            emit hop.sigHop(id, msg);
        }
        drain();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

RProtoMsgPtr tableHit()
{
    return message(QStringLiteral("ActivityResult.prankSoundAnchorList"), QJsonObject());
}
RProtoMsgPtr firstEntry()
{
    // An entry without a user stops after the null checks.
    return message(QStringLiteral("RoomResult.EnterRoomBroadcast"), QJsonObject());
}
RProtoMsgPtr lastEntry()
{
    return message(RLivePanel::broadcastChainNames().last(), QJsonObject());
}

void BM_TableHit(benchmark::State& state)
{
    // Arguments are evaluated before dispatch is entered, so the keys have to be loaded here for
    // idOf to find the name.
    window();
    dispatch(state, idOf(QStringLiteral("ActivityResult.prankSoundAnchorList")), tableHit());
}
void BM_TableHitBare(benchmark::State& state)
{
    bare(state, idOf(QStringLiteral("ActivityResult.prankSoundAnchorList")), tableHit());
}
void BM_FirstChainEntry(benchmark::State& state)
{
    window();
    dispatch(state, idOf(QStringLiteral("RoomResult.EnterRoomBroadcast")), firstEntry());
}
void BM_FirstChainEntryBare(benchmark::State& state)
{
    bare(state, idOf(QStringLiteral("RoomResult.EnterRoomBroadcast")), firstEntry());
}
void BM_LastChainEntry(benchmark::State& state)
{
    window();
    dispatch(state, idOf(RLivePanel::broadcastChainNames().last()), lastEntry());
}
void BM_LastChainEntryBare(benchmark::State& state)
{
    bare(state, idOf(RLivePanel::broadcastChainNames().last()), lastEntry());
}
void BM_Miss(benchmark::State& state)
{
    dispatch(state, kMissId, firstEntry());
}
void BM_MissBare(benchmark::State& state)
{
    bare(state, kMissId, firstEntry());
}
// Times are per batch: 1 ms in the report means 1 microsecond for each of the 1000 broadcasts.
BENCHMARK(BM_TableHit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableHitBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstChainEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstChainEntryBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LastChainEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LastChainEntryBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Miss)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MissBare)->Unit(benchmark::kMillisecond);

// 1000 broadcasts from the websocket layer: half misses, the others share
// notices, lock notices, common banners and entries of hidden users.
void BM_MixedBurst(benchmark::State& state)
{
    Window& w = window();
    w.panel->connectRoomBroadcasts(false);
    RScrollAnimation* strip = w.panel->findChild<RScrollAnimation*>();
    struct Kind
    {
        int id;
        RProtoMsgPtr msg;
        // Whether one broadcast of this kind hands the page exactly one item.
        bool pageItem;
    };
    const QVector<Kind> kinds {
        { idOf(QStringLiteral("LiveResult.LiveScreenBroadcast")),
            message(QStringLiteral("LiveResult.LiveScreenBroadcast"),
                QJsonObject { { "type", 2 }, { "nickName", "%E6%A9%98%E5%AD%90" } }),
            true },
        { idOf(QStringLiteral("LiveResult.SpeakSwitchBroadcast")),
            message(QStringLiteral("LiveResult.SpeakSwitchBroadcast"), QJsonObject { { "speakSwitch", true } }), true },
        { idOf(QStringLiteral("BroadcastResult.CommonBroadCast")),
            message(QStringLiteral("BroadcastResult.CommonBroadCast"),
                QJsonObject { { "text", "欢迎{0}来到直播间" }, { "nickName", "a" }, { "noAvatar", true } }),
            false },
        { idOf(QStringLiteral("RoomResult.EnterRoomBroadcast")),
            message(QStringLiteral("RoomResult.EnterRoomBroadcast"),
                QJsonObject { { "userId", "100000005" }, { "onlineNum", 9 } }),
            false },
    };
    const RProtoMsgPtr miss = firstEntry();
    int expected = 0;
    // Walks the even slots just as the timed loop does: 500 broadcasts over four kinds make 125 of
    // each, and the two page kinds give 250 expected items.
    for (int i = 0; i < kBatch; i += 2) {
        expected += kinds.at((i / 2) % kinds.size()).pageItem;
    }
    for (auto _ : state) {
        const int before = w.pageItems;
        for (int i = 0; i < kBatch; ++i) {
            if (i % 2) {
                // Odd slots carry a different unknown id each time, from 1000000 to 1000998, all
                // far above the ids given out from 2000 on.
                emit RWsComm::getInstance()->sigRecvBroadCast(kMissId + i, miss);
            } else {
                const Kind& kind = kinds.at((i / 2) % kinds.size());
                emit RWsComm::getInstance()->sigRecvBroadCast(kind.id, kind.msg);
            }
        }
        drain();
        if (w.pageItems - before != expected) {
            state.SkipWithError("page items missing");
            return;
        }
        // Emptying the strip is kept out of the timing, and it stops the banners of one burst from
        // piling up into the next. The strip is null if the panel has no such child.
        state.PauseTiming();
        if (strip) {
            strip->clearAll();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_MixedBurst)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The environment and the two attributes have to be set before QApplication is constructed,
    // since the platform plugin and the shared OpenGL context are settled there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    qputenv("QT_QUICK_BACKEND", "software");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    // Queued connections copy their arguments by registered type, and the text-based connect in
    // dispatch looks the type up under this very name.
    qRegisterMetaType<RProtoMsgPtr>("RProtoMsgPtr");
    // Drops Qt's log output from here on, so that writing it does not count in the timings;
    // warnings about failed connections vanish with it.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs while app still exists, because the panel is a widget and must be deleted before the
    // application object goes.
    endLikeTheClient();
    return 0;
}
