// The animation queue and the movie player, each against a baseline in the
// same run:
// - addFlash bursts and the hand-over from one entry's end to the next one's
//   start (an instant stand-in that reports start and end on the next turn of
//   the event loop), against the same number of bare queued signal hops;
// - MP4View paints of 720 x 1280 and 1080 x 1920 movies at scales 0.5 and 1.0
//   from the frame cache against the read-from-disk paint, with the bytes
//   the cache holds.
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/MP4View.h"
#include "room/gift/rCustomAnimationBase.h"
#include "room/gift/rFlashManager.h"
#include "support/BenchQueuedHop.h"
#include "widgets/GlobalNamedHandlers.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Starts and ends on the next turn of the event loop, as a Flash view that
// has its animation at hand would.
class InstantEffect : public rCustomAnimationBase
{
    Q_OBJECT
public:
    explicit InstantEffect(QWidget* parent = nullptr)
        : rCustomAnimationBase(parent)
    { }
    void setFlashInfo(const FlashQueueItem&) override
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                emit sigAnimationEvent(0);
                emit sigAnimationEvent(1);
            },
            Qt::QueuedConnection);
    }
    void stopAnimation() override { }
    bool isEmbedded() override { return false; }
};

// Never reports: entries only pile up behind it.
class SilentEffect : public rCustomAnimationBase
{
    Q_OBJECT
public:
    explicit SilentEffect(QWidget* parent = nullptr)
        : rCustomAnimationBase(parent)
    { }
    void setFlashInfo(const FlashQueueItem&) override { }
    void stopAnimation() override { }
    bool isEmbedded() override { return false; }
};

namespace {

FlashQueueItem entry(const char* key)
{
    FlashQueueItem item;
    item.name = QStringLiteral("bench");
    item.customKey = QLatin1String(key);
    return item;
}

void BM_BareQueuedSignal(benchmark::State& state)
{
    runBareQueuedSignal(state, 1, RProtoMsgPtr::create(), int(state.range(0)));
}
BENCHMARK(BM_BareQueuedSignal)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// addFlash of a burst behind an entry that plays on.
void BM_AddFlashBurst(benchmark::State& state)
{
    const int burst = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        rFlashManager queue;
        queue.addFlash(entry("SilentEffect"));
        state.ResumeTiming();
        for (int i = 0; i < burst; ++i) {
            queue.addFlash(entry("SilentEffect"));
        }
        benchmark::DoNotOptimize(queue.queuedCount());
        state.PauseTiming();
        queue.stopAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddFlashBurst)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// Entries played one after another: each end hands over to the next start.
void BM_HandOver(benchmark::State& state)
{
    const int entries = int(state.range(0));
    rFlashManager queue;
    int finished = 0;
    QObject::connect(&queue, &rFlashManager::sigFinished, [&finished] { ++finished; });
    for (auto _ : state) {
        finished = 0;
        for (int i = 0; i < entries; ++i) {
            queue.addFlash(entry("InstantEffect"));
        }
        while (finished < entries) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_HandOver)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// A seeded movie of three frames of the given size, under a folder of its own.
struct Movie
{
    QTemporaryDir dir;
    QString url;
};

Movie* movieOf(int width, int height)
{
    static QHash<qint64, Movie*> movies;
    const qint64 key = qint64(width) << 32 | height;
    if (Movie* known = movies.value(key)) {
        return known;
    }
    auto* movie = new Movie;
    movie->url = QStringLiteral("http://127.0.0.1:1/bench_%1x%2.mp4").arg(width).arg(height);
    const QString folder = movie->dir.filePath(
        QString::fromLatin1(QCryptographicHash::hash(movie->url.toUtf8(), QCryptographicHash::Md5).toHex().toUpper()));
    QDir().mkpath(folder);
    QJsonArray frames;
    for (int i = 0; i < 3; ++i) {
        QImage image(width, height, QImage::Format_RGBA8888);
        image.fill(QColor::fromHsv(i * 90, 200, 220, 200));
        const QString file = QStringLiteral("%1.rgba").arg(i);
        QFile raw(folder + QLatin1Char('/') + file);
        if (raw.open(QIODevice::WriteOnly)) {
            raw.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        }
        frames.append(QJsonObject { { "x", 0 }, { "y", 0 }, { "w", width }, { "h", height }, { "file", file } });
    }
    QFile sheet(folder + QStringLiteral("/sheet_trim.json"));
    if (sheet.open(QIODevice::WriteOnly)) {
        sheet.write(QJsonDocument(
            QJsonObject { { "interval", 40 }, { "width", width }, { "height", height }, { "frames", frames } })
                        .toJson());
    }
    movies.insert(key, movie);
    return movie;
}

// Paints of a playing movie; range: width, height, scale in percent, cached.
void BM_MovieViewPaint(benchmark::State& state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const float scale = float(state.range(2)) / 100.0f;
    const bool cached = state.range(3) != 0;
    RGlobalConfig::getInstance()->setConfig(
        QStringLiteral("MovieFrameCacheKB"), cached ? QStringLiteral("262144") : QStringLiteral("0"));
    Movie* movie = movieOf(width, height);
    MP4View view;
    view.resize(int(width * scale), int(height * scale));
    view.play(movie->url, movie->dir.path(), scale, 0);
    QElapsedTimer waited;
    waited.start();
    while (cached && view.cachedFrameCount() < 3 && waited.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        view.seekFrame(frame++ % 3);
        view.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["resident_bytes"] = double(view.cachedBytes());
    state.counters["cached_frames"] = view.cachedFrameCount();
    view.stop();
}
BENCHMARK(BM_MovieViewPaint)
    ->ArgNames({ "w", "h", "scale%", "cached" })
    ->Args({ 720, 1280, 50, 0 })
    ->Args({ 720, 1280, 50, 1 })
    ->Args({ 720, 1280, 100, 0 })
    ->Args({ 720, 1280, 100, 1 })
    ->Args({ 1080, 1920, 50, 0 })
    ->Args({ 1080, 1920, 50, 1 })
    ->Args({ 1080, 1920, 100, 0 })
    ->Args({ 1080, 1920, 100, 1 })
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    registerGlobalNamedHandler<InstantEffect>();
    registerGlobalNamedHandler<SilentEffect>();
    return runWidgetBenchmarks(argc, argv);
}

#include "bench_animation.moc"
