// The anchor search's results: filling the search window with the rows of
// 10, 100, 1000 and 10000 found anchors (rows of two, each with its head
// image, marked name and animated enter button) beside filling a plain list
// widget with the same names (the goal: at most 20 times its cost for 1000,
// and a cost per result that does not grow with the count). The counter
// "rssKiB" is the growth of the resident memory while the results stand.
#include "room/connectmic/RAnchorMic.h"
#include "room/connectmic/RAnchorMicRow.h"
#include "support/BenchRatios.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

QVector<stAnchorMicInfo> anchors(int count)
{
    QVector<stAnchorMicInfo> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        stAnchorMicInfo info;
        info.anchorId = QString::number(100000 + i);
        info.roomId = QStringLiteral("LP%1").arg(100000 + i);
        info.nickName = QStringLiteral("星河主播%1号").arg(i);
        list.append(info);
    }
    return list;
}

long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void BM_AnchorSearchResults(benchmark::State& state)
{
    const QVector<stAnchorMicInfo> list = anchors(int(state.range(0)));
    // On screen, as a user has it: the results area has its real height, and
    // the rows in view are the ones a user sees.
    RAnchorMic window;
    window.show();
    settle();
    long grown = 0;
    for (auto _ : state) {
        const long before = residentKiB();
        window.showAnchors(list, QStringLiteral("星河"));
        state.PauseTiming();
        grown = qMax(grown, residentKiB() - before);
        window.clearResults(true);
        settle();
        state.ResumeTiming();
    }
    state.counters["rssKiB"] = double(grown);
}
BENCHMARK(BM_AnchorSearchResults)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The baseline: the same names in a plain list widget.
void BM_PlainListWidget(benchmark::State& state)
{
    const QVector<stAnchorMicInfo> list = anchors(int(state.range(0)));
    QListWidget widget;
    widget.resize(536, 502);
    widget.show();
    settle();
    long grown = 0;
    for (auto _ : state) {
        const long before = residentKiB();
        for (const stAnchorMicInfo& info : list) {
            widget.addItem(info.nickName);
        }
        state.PauseTiming();
        grown = qMax(grown, residentKiB() - before);
        widget.clear();
        settle();
        state.ResumeTiming();
    }
    state.counters["rssKiB"] = double(grown);
}
BENCHMARK(BM_PlainListWidget)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    std::vector<BenchRatio> ratios;
    for (const long count : { 10L, 100L, 1000L, 10000L }) {
        const std::string arg = "/" + std::to_string(count);
        ratios.push_back(
            { "BM_AnchorSearchResults" + arg, "BM_PlainListWidget" + arg, count == 1000 ? 20.0 : 0.0, count });
    }
    return runBenchmarksWithRatios(argc, argv, ratios);
}
