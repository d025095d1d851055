// The live window's room chat and welcome tick, each beside a baseline in the
// same run: 1000 room chat messages through the incoming-chat slot to a
// recording public-chat page, against serialising the same page items with
// QJsonDocument alone; the longest event-loop stall while 1000 messages a
// second arrive, against the same feed into a bare slot; one welcome tick
// over 5000 room users, against a bare loop over the same users.
#include "app/startup/RStartupHooks.h"
#include "imvex/RImMsg.h"
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/RChatList.h"
#include "support/BenchQueuedHop.h"
#include "web/WebConnect.h"
#include "web/rWebLobby.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <benchmark/benchmark.h>

namespace {

constexpr int kBatch = 1000;
constexpr int kRoomUsers = 5000;
const QString kRoomId = QStringLiteral("20001");

struct Window
{
    RLivePanel* panel = nullptr;
    QList<QByteArray> pageItems; // what the public-chat page was handed
    bool record = false;
    int handed = 0;
};

Window& window()
{
    static Window* made = nullptr;
    if (made) {
        return *made;
    }
    RStartupHooks::install();
    RGlobalConfig* config = RGlobalConfig::getInstance();
    config->loadConfigFromFile(QStringLiteral(PELTRA_SOURCE_DIR "/Config/GlobalConfig.json"));
    config->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    config->setConfig(QStringLiteral("roomId"), kRoomId);
    made = new Window;
    made->panel = new RLivePanel(nullptr);
    // The live window goes when the application is about to quit, as the
    // client's does (endLikeTheClient).
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        delete made->panel;
        made->panel = nullptr;
    });
    rWebLobby* page = made->panel->ui.widget_liveRoomChat->getPublicChatWeb();
    auto* bridge = qobject_cast<WebConnect*>(page->page()->webChannel()->registeredObjects().value("content"));
    QObject::connect(bridge, &WebConnect::CppToJs, [](const QString& text) {
        ++made->handed;
        if (made->record) {
            made->pageItems.append(text.toUtf8());
        }
    });
    return *made;
}

// 1000 chat messages of different senders and texts, as the IM layer hands them.
const QVector<QSharedPointer<RImMsg>>& chatMessages()
{
    static QVector<QSharedPointer<RImMsg>> messages;
    if (!messages.isEmpty()) {
        return messages;
    }
    for (int i = 0; i < kBatch; ++i) {
        QSharedPointer<RImMsg> msg(new RImMsg());
        msg->convId = kRoomId;
        msg->senderId = QString::number(30000 + i % 97);
        msg->sendStatus = 2;
        const QString text = QStringLiteral("第%1条 公聊消息 <来了> & 欢迎").arg(i);
        const QJsonObject data { { "author", QStringLiteral("观众%1").arg(i % 97) }, { "userName", "" },
            { "isVip", i % 3 == 0 ? "1" : "0" }, { "funLevel", i % 60 } };
        msg->addCustomItem(
            QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)), text, RImMsg::kKindText);
        messages.append(msg);
    }
    return messages;
}

void BM_RoomChat(benchmark::State& state)
{
    Window& w = window();
    const auto& messages = chatMessages();
    for (auto _ : state) {
        const int before = w.handed;
        for (const QSharedPointer<RImMsg>& msg : messages) {
            w.panel->sltNewLiveRoomMsg(msg);
        }
        if (w.handed - before != kBatch) {
            state.SkipWithError("page items missing");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// The baseline: the same page items, only turned into compact JSON text.
void BM_RoomChatJsonOnly(benchmark::State& state)
{
    Window& w = window();
    w.pageItems.clear();
    w.record = true;
    for (const QSharedPointer<RImMsg>& msg : chatMessages()) {
        w.panel->sltNewLiveRoomMsg(msg);
    }
    w.record = false;
    QVector<QJsonObject> items;
    for (const QByteArray& text : w.pageItems) {
        items.append(QJsonDocument::fromJson(text).object());
    }
    if (items.size() != kBatch) {
        state.SkipWithError("page items missing");
        return;
    }
    for (auto _ : state) {
        qint64 bytes = 0;
        for (const QJsonObject& item : items) {
            bytes += QJsonDocument(item).toJson(QJsonDocument::Compact).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_RoomChat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomChatJsonOnly)->Unit(benchmark::kMillisecond);

// One message a millisecond for one second, each delivered from the event
// loop; the longest gap between two deliveries beyond the millisecond is the
// longest stall. The counters are in milliseconds.
template <typename Deliver> void feedForASecond(benchmark::State& state, Deliver deliver)
{
    const auto& messages = chatMessages();
    double longest = 0;
    double total = 0;
    for (auto _ : state) {
        QTimer feed;
        feed.setTimerType(Qt::PreciseTimer);
        feed.setInterval(1);
        QElapsedTimer clock;
        int sent = 0;
        qint64 last = 0;
        qint64 worst = 0;
        QObject::connect(&feed, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (sent > 0) {
                worst = qMax(worst, now - last);
            }
            deliver(messages.at(sent));
            last = clock.nsecsElapsed();
            if (++sent == kBatch) {
                feed.stop();
            }
        });
        clock.start();
        feed.start();
        while (sent < kBatch) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // the gap the timer leaves on its own is not a stall
        const double stall = qMax<qint64>(0, worst - 1000000) / 1e6;
        longest = qMax(longest, stall);
        total += clock.nsecsElapsed() / 1e6;
    }
    state.counters["longest_stall_ms"] = longest;
    state.counters["feed_ms"] = total / state.iterations();
}

void BM_ChatFeedStall(benchmark::State& state)
{
    Window& w = window();
    feedForASecond(state, [&w](const QSharedPointer<RImMsg>& msg) { w.panel->sltNewLiveRoomMsg(msg); });
}

void BM_ChatFeedStallBare(benchmark::State& state)
{
    window();
    int count = 0;
    feedForASecond(state, [&count](const QSharedPointer<RImMsg>& msg) { count += msg->convId.size(); });
    benchmark::DoNotOptimize(count);
}
BENCHMARK(BM_ChatFeedStall)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ChatFeedStallBare)->Unit(benchmark::kMillisecond)->Iterations(3);

QStringList roomUsers()
{
    QStringList ids;
    for (int i = 0; i < kRoomUsers; ++i) {
        ids.append(QString::number(200000 + i));
    }
    return ids;
}

// One tick of the welcome timer over 5000 users in the room (no welcome
// words, so no user is greeted and no request leaves).
void BM_WelcomeTick(benchmark::State& state)
{
    Window& w = window();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    mgr->m_enteredUserIds = roomUsers();
    mgr->m_welcomeWords.clear();
    for (auto _ : state) {
        w.panel->sltStartWelcomeTimer();
    }
    state.SetItemsProcessed(state.iterations() * kRoomUsers);
    mgr->m_enteredUserIds.clear();
}

// The baseline: the same users' counters in a plain hash, one step each.
void BM_WelcomeTickBare(benchmark::State& state)
{
    const QStringList users = roomUsers();
    QHash<QString, int> counters;
    for (const QString& id : users) {
        counters.insert(id, 0);
    }
    for (auto _ : state) {
        for (const QString& id : users) {
            auto it = counters.find(id);
            if (it != counters.end()) {
                ++it.value();
            }
        }
        benchmark::DoNotOptimize(counters);
    }
    state.SetItemsProcessed(state.iterations() * kRoomUsers);
}
BENCHMARK(BM_WelcomeTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WelcomeTickBare)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    qputenv("QT_QUICK_BACKEND", "software");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    endLikeTheClient();
    return 0;
}
