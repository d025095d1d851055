// A then() continuation against the queued call it is built on.
#include <QtPromise>

#include <QCoreApplication>
#include <benchmark/benchmark.h>

// Times the continuation of an already resolved promise and a plain queued lambda, both delivered
// through the application's event loop. Each lambda writes to a local by reference, so an
// iteration has to wait for it before the local goes.
static void BM_PromiseThen(benchmark::State& state)
{
    for (auto _ : state) {
        int value = 0;
        QtPromise::resolve(1).then([&](int v) { value = v; }).wait();
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_PromiseThen);

static void BM_QueuedInvokeMethod(benchmark::State& state)
{
    for (auto _ : state) {
        int value = 0;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { value = 1; }, Qt::QueuedConnection);
        // The queued lambda runs only inside processEvents, never within invokeMethod itself.
        while (value == 0) {
            QCoreApplication::processEvents();
        }
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_QueuedInvokeMethod);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
