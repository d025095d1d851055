// The room effects' hot paths beside bare containers in the same run: 1000
// entry records through both entry banners against the same records appended
// to a QVector under a QMutex; 10 000 horn shouts queued on the horn strip
// against QVector appends; the head-stamp picture path of 1000 users against
// QFileInfo::exists of the picture.
#include "rnetwork/RGlobalConfig.h"
#include "room/effects/HornInfo.h"
#include "room/effects/RDynamicCarWidget.h"
#include "room/effects/RDynamicEnterWidget.h"
#include "room/effects/RHornChat.h"
#include "service/users/RHeadStampDataMgr.h"
#include "support/BenchQueuedHop.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QVector>
#include <benchmark/benchmark.h>

namespace {

// Times three paths of the room effects, each beside a bare counterpart that main pairs with it by
// name. The entry and horn pairs build their inputs inside the timed loops on both sides, through
// record() and horn(), so that cost is in both figures. The head-stamp pair depends on main having
// set the working folder and image server and saved the picture before the benchmarks start.
stUserEnterInfo record(int i, qint64 at)
{
    stUserEnterInfo info;
    info.userId = QString::number(10000 + i);
    info.nickName = QStringLiteral("来宾%1").arg(i);
    // Times rise by one millisecond per record, so no two records of a pass share one.
    info.enterTime = at + i;
    // Every third record has showType 1: 0, 3, 6 and so on, 334 of 1000.
    info.showType = i % 3 == 0 ? 1 : 0;
    return info;
}

void BM_EntryBanners(benchmark::State& state)
{
    const int count = int(state.range(0));
    // Declared before the banners and so destroyed after them; a parent that went first would
    // delete its child widgets, which here live on the stack.
    QWidget area;
    area.resize(800, 600);
    RDynamicCarWidget car(&area);
    RDynamicEnterWidget noble(&area);
    const qint64 at = QDateTime::currentMSecsSinceEpoch();
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            // Even records go to one banner and odd ones to the other, 500 each for a count of
            // 1000.
            if (i % 2 == 0) {
                car.addUserInfo(record(i, at));
            } else {
                noble.addUserInfo(record(i, at));
            }
        }
        // Stopping the banners is kept out of the time, as clearing the queue is in the bare
        // variant.
        state.PauseTiming();
        car.stopShow();
        noble.stopShow();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_BareEntryQueue(benchmark::State& state)
{
    const int count = int(state.range(0));
    QMutex mutex;
    QVector<stUserEnterInfo> queue;
    const qint64 at = QDateTime::currentMSecsSinceEpoch();
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            // Locked for each append rather than once per pass, so every record pays for its own
            // lock and unlock.
            QMutexLocker lock(&mutex);
            queue.append(record(i, at));
        }
        state.PauseTiming();
        queue.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

HornInfo horn(int i)
{
    static const char* const kinds[] = { "", "ConfessionsHorn", "BirthdayHorn", "LoveDeclarationHorn" };
    HornInfo info;
    info.userId = QString::number(i);
    info.nickName = QStringLiteral("喊话人");
    info.content = QStringLiteral("今晚夜宵我请");
    info.roomId = QStringLiteral("20002");
    // The kinds repeat every four horns: horn 6 takes index 2, BirthdayHorn.
    info.giftId = QLatin1String(kinds[i % 4]);
    return info;
}

void BM_HornQueue(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        // Each pass gets a new strip, so horns of earlier passes do not pile up; making and
        // deleting it are not timed.
        state.PauseTiming();
        auto* chat = new RHornChat;
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) {
            chat->addHorn(horn(i));
        }
        state.PauseTiming();
        delete chat;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_BareHornVector(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        QVector<HornInfo> list;
        for (int i = 0; i < count; ++i) {
            list.append(horn(i));
        }
        benchmark::DoNotOptimize(list.constData());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_HeadStampImagePath(benchmark::State& state)
{
    const int count = int(state.range(0));
    RHeadStampDataMgr* stamps = RHeadStampDataMgr::getInstance();
    // The users "0" to "999" get their stamp before the timed loop, which then measures lookups
    // alone. They share one stamp and thus one picture.
    for (int i = 0; i < count; ++i) {
        stamps->setUserHeadStamp(QStringLiteral("1001"), QString::number(i));
    }
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            benchmark::DoNotOptimize(stamps->getHeadStampImagePath(QString::number(i), true));
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_BareFileExists(benchmark::State& state)
{
    const int count = int(state.range(0));
    RHeadStampDataMgr* stamps = RHeadStampDataMgr::getInstance();
    // The same stamp id as in main, so the check is made on the picture saved there. The path is
    // worked out once, outside the timed loop.
    const QString path = stamps->getHeadStampTempPath(stamps->getHeadStampUrl(QStringLiteral("1001")));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            benchmark::DoNotOptimize(QFileInfo::exists(path));
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

// The argument becomes part of the benchmark's name, as in BM_EntryBanners/1000; main pairs the
// benchmarks by these names, so a changed argument must be changed there too.
BENCHMARK(BM_EntryBanners)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareEntryQueue)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HornQueue)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareHornVector)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadStampImagePath)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareFileExists)->Arg(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The head stamp's picture lies where the image cache keeps it, in a
    // working folder of the run's own.
    QTemporaryDir work;
    // Has to come before the picture is saved and the benchmarks run, since relative paths resolve
    // against the current folder.
    QDir::setCurrent(work.path());
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://127.0.0.1:1/"));
    RHeadStampDataMgr* stamps = RHeadStampDataMgr::getInstance();
    const QString path = stamps->getHeadStampTempPath(stamps->getHeadStampUrl(QStringLiteral("1001")));
    // QImage::save does not create missing folders.
    QDir().mkpath(QFileInfo(path).path());
    QImage picture(48, 48, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    picture.save(path, "PNG");
    // The benchmarks run inside this call, while work still exists; its folder and the picture are
    // removed when main returns.
    return runWidgetBenchmarks(argc, argv,
        { { "BM_EntryBanners/1000", "BM_BareEntryQueue/1000", 0, 1000 },
            { "BM_HornQueue/10000", "BM_BareHornVector/10000", 0, 10000 },
            { "BM_HeadStampImagePath/1000", "BM_BareFileExists/1000", 0, 1000 } });
}
