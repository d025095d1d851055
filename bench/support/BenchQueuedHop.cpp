/*
 * Measures what a bare queued signal costs and gives the widget benchmarks their main function and
 * shutdown. Each posted hop comes back through the event loop to the same object, whose counter
 * tells the sender when the batch has arrived.
 */
#include "BenchQueuedHop.h"

#include <QApplication>
#include <benchmark/benchmark.h>

void BenchQueuedHop::sltHop(int, RProtoMsgPtr message)
{
    // The message must not be null: an empty one is not counted, and the wait for the whole batch
    // would not end.
    if (message) {
        ++received;
    }
}

void runBareQueuedSignal(benchmark::State& state, int id, const RProtoMsgPtr& message, int batch)
{
    BenchQueuedHop hop;
    QObject::connect(&hop, &BenchQueuedHop::sigHop, &hop, &BenchQueuedHop::sltHop, Qt::QueuedConnection);
    for (auto _ : state) {
        hop.received = 0;
        for (int i = 0; i < batch; ++i) {
            emit hop.sigHop(id, message);
        }
        while (hop.received < batch) {
            QCoreApplication::processEvents();
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
}

void endLikeTheClient()
{
    // The direct call runs the quit handlers to their end first, so that the deletions they post
    // are there for the next line.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int runWidgetBenchmarks(int argc, char** argv, const std::vector<BenchRatio>& ratios)
{
    // Set before the application object, which picks its platform plugin when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qRegisterMetaType<RProtoMsgPtr>("RProtoMsgPtr");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return runBenchmarksWithRatios(argc, argv, ratios);
}
