// The baseline of the dispatch benchmarks: the same message carried by a bare
// queued signal to one receiver, and the main function of the benchmark
// programs that need a widget application.
#pragma once

#include "rnetwork/RProtoBufMessage.h"
#include "support/BenchRatios.h"

#include <QObject>

namespace benchmark {
class State;
}

class BenchQueuedHop : public QObject
{
    Q_OBJECT
public:
    int received = 0;
signals:
    void sigHop(int id, RProtoMsgPtr message);
public slots:
    void sltHop(int id, RProtoMsgPtr message);
};

// Emits batch messages per iteration through a queued connection and waits
// until all of them arrived.
void runBareQueuedSignal(benchmark::State& state, int id, const RProtoMsgPtr& message, int batch);

// What the client does when its event loop returns, for a bench that runs
// none: the application's about-to-quit signal, on which the client's windows
// and the windows and threads of its singletons go, and the deletions it
// leaves, while the application object and the web engine are still there. A
// window with web views left to the end of the process is torn down by the
// web engine's own clean-up after the application object, and crashes it.
void endLikeTheClient();

// An offscreen widget application with the log silenced, then every
// registered benchmark and the given ratios.
int runWidgetBenchmarks(int argc, char** argv, const std::vector<BenchRatio>& ratios = {});
