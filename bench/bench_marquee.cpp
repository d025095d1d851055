// A marquee banner's paint per tick beside a plain QLabel's paint of the same
// rich text in the same run: the banners repaint the marquee 33 times a
// second for as long as a banner shows.
#include "room/chat/RMarqueeLabel.h"
#include "support/BenchQueuedHop.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

const QString kBannerText = QStringLiteral(
    "<font color=#fff>全服广播：<font color=#FFD700>橘子汽水</font>送给<font color=#FFD700>夏天的风</font>"
    "一个<b>超级火箭</b>，共52000钻</font>");

template <typename Label> void paintEach(benchmark::State& state, Label& label)
{
    label.resize(400, 24);
    QImage target(label.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        label.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_MarqueePaint(benchmark::State& state)
{
    RMarqueeLabel label;
    label.setText(kBannerText);
    paintEach(state, label);
}

void BM_PlainLabelPaint(benchmark::State& state)
{
    QLabel label;
    label.setText(kBannerText);
    paintEach(state, label);
}

} // namespace

BENCHMARK(BM_MarqueePaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLabelPaint)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
