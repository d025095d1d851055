// One 1920 x 1080 frame of four bytes a pixel on its road: the user's sink,
// the RTC controller's frame signal and the frame slot's two views (the
// user's and a second user's, which drops it), beside one memcpy of its
// 8,294,400 bytes in the same run. The target: at most 1.2 times the memcpy
// (printed as a ratio at the end of the run).
#include "live/media/RVideoSink.h"
#include "live/media/VideoRender.h"
#include "live/media/rrARTCController.h"
#include "support/BenchQueuedHop.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr size_t kBytes = size_t(kWidth) * kHeight * 4;

std::vector<unsigned char>& frameBytes()
{
    static std::vector<unsigned char> bytes = [] {
        std::vector<unsigned char> b(kBytes);
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = static_cast<unsigned char>(i * 131 + 7);
        return b;
    }();
    return bytes;
}

void BM_MemcpyFrame(benchmark::State& state)
{
    const std::vector<unsigned char>& from = frameBytes();
    std::vector<unsigned char> to(kBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond);

void BM_SinkToView(benchmark::State& state)
{
    rrARTCController* controller = rrARTCController::getInstance();
    auto shown = std::make_unique<VideoRender>();
    auto other = std::make_unique<VideoRender>();
    shown->startRender(QStringLiteral("3001"));
    other->startRender(QStringLiteral("3002"));
    RVideoSink sink(QStringLiteral("3001"));
    // As the controller wires every sink, and the live window's frame slot
    // hands each frame to its views.
    QObject::connect(&sink, &RVideoSink::sigVideoSinkRender, controller, &rrARTCController::sigVideoSinkRender,
        Qt::DirectConnection);
    int taken = 0;
    const auto slot = QObject::connect(
        controller, &rrARTCController::sigVideoSinkRender, controller,
        [&](QString userId, TRTCVideoFrame frame) {
            for (VideoRender* view : { shown.get(), other.get() }) {
                if (view->getUserId() == userId && view->renderFrame(userId, frame))
                    ++taken;
            }
        },
        Qt::DirectConnection);
    const unsigned char* data = frameBytes().data();
    for (auto _ : state) {
        sink.deliverFrame(data, kWidth, kHeight, 0);
        benchmark::ClobberMemory();
    }
    QObject::disconnect(slot);
    if (taken != int(state.iterations()))
        state.SkipWithError("frames dropped");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_SinkToView)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, { { "BM_SinkToView", "BM_MemcpyFrame", 1.2 } });
}
