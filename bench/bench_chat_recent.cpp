// The room's recent messages: parsing a reply of 1000 items and turning each
// into a chat-page object, against QJsonDocument::fromJson of the same body
// alone (the part of the work no parser can skip).
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/RAddHunderdMsg.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

constexpr int kItems = 1000;

// Every fourth item (i = 3, 7, 11...) is of type 2 and carries gift fields, the others are of type
// 1 with a text: 250 and 750 of the 1000. Values derive from i alone, so the body is the same on
// each run.
QByteArray replyBody()
{
    QJsonArray items;
    for (int i = 0; i < kItems; ++i) {
        if (i % 4 == 3) {
            items.append(QJsonObject { { "type", 2 },
                { "content",
                    QJsonObject { { "fromNickName", QStringLiteral("观众%1").arg(i) },
                        { "fromUserId", QString::number(20000 + i) }, { "fromFunlevel", i % 30 },
                        { "receiverInfos",
                            QJsonArray { QJsonObject { { "toNickName", "主播" }, { "toUserId", "10001" } } } },
                        { "toFunlevel", 12 }, { "giftId", "A101G01" }, { "giftNum", 1 + i % 9 }, { "groupNum", 1 },
                        { "giftCombo", 1 } } } });
            continue;
        }
        const QJsonObject data { { "userId", QString::number(20000 + i) },
            { "author", QStringLiteral("观众%1").arg(i) }, { "thirdIconurl", "image/head/10003.png" },
            { "funLevel", i % 30 }, { "charmLevel", 1 }, { "viplv", 3 },
            { "extAt", QJsonObject { { "atIds", QJsonArray { "10001" } }, { "atNames", QJsonArray { "主播" } } } } };
        // The text holds an @ name, a tag and an ampersand, so the messages are not just plain
        // characters.
        items.append(QJsonObject { { "type", 1 },
            { "content",
                QJsonObject { { "msgContent",
                                  QJsonObject { { "desc", QStringLiteral("@主播 第%1条 <b>消息</b> & 问候").arg(i) },
                                      { "data", data } } },
                    { "renderMedal", 0 } } } });
    }
    // Compact output leaves out indentation, which would otherwise add to the parse time of both
    // benchmarks.
    return QJsonDocument(QJsonObject { { "data", items } }).toJson(QJsonDocument::Compact);
}

const QByteArray& body()
{
    static const QByteArray made = [] {
        // 10001 is also the receiver of the gifts and the id in atIds, so the items all concern
        // the configured user. It is set before any benchmark can parse the body.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        return replyBody();
    }();
    return made;
}

// Counts the signals over all iterations and reports the average per parse: 5 iterations with 5000
// signals give 1000, one for each item. A lower figure means that part of the reply never became a
// chat-page object, and the time is then not comparable.
void BM_ParseJsonRecentMessages(benchmark::State& state)
{
    const QByteArray& reply = body();
    RAddHunderdMsg* loader = RAddHunderdMsg::getInstance();
    int emitted = 0;
    const auto connection = QObject::connect(loader, &RAddHunderdMsg::sigInsertWebPublic, [&emitted] { ++emitted; });
    for (auto _ : state)
        loader->parseJson(reply);
    // The loader is a singleton that outlives this function, while the lambda refers to the local
    // counter; a connection left behind would write to a dead variable on the next parse.
    QObject::disconnect(connection);
    state.counters["items"] = double(emitted) / double(state.iterations());
}
BENCHMARK(BM_ParseJsonRecentMessages)->Unit(benchmark::kMillisecond);

// Baseline: only the JSON parse of the same body.
void BM_FromJsonBaseline(benchmark::State& state)
{
    const QByteArray& reply = body();
    // The parsed document is a temporary, so freeing it is part of the measured time.
    // DoNotOptimize keeps the unused result from being dropped.
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(reply));
}
BENCHMARK(BM_FromJsonBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
