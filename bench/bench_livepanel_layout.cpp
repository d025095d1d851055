// The live window's layout pass beside the bare cost of what it does: one
// locateWidgets pass (the split alternating between one and two videos, so
// that it really moves widgets) against moving every floating widget of the
// window once by one pixel.
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "support/BenchQueuedHop.h"

#include <QLayout>
#include <benchmark/benchmark.h>

namespace {

RLivePanel* panel()
{
    static RLivePanel* window = [] {
        auto* created = new RLivePanel(nullptr);
        created->setGeometry(0, 0, 1400, 900);
        created->show();
        created->locateWidgets();
        return created;
    }();
    return window;
}

// The widgets no layout manages under the parents the pass places in, and
// the window's own floating windows.
QList<QWidget*> floatingWidgets(RLivePanel* window)
{
    QList<QWidget*> result;
    const QList<QWidget*> parents { window, static_cast<QWidget*>(window->ui.widget_cameraContainer),
        static_cast<QWidget*>(window->ui.widget_mid), static_cast<QWidget*>(window->ui.widget_left) };
    for (QWidget* parent : parents) {
        for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            QLayout* layout = parent->layout();
            if (layout && layout->indexOf(child) >= 0)
                continue;
            if (!result.contains(child))
                result << child;
        }
    }
    return result;
}

void BM_LocateWidgetsPass(benchmark::State& state)
{
    RLivePanel* window = panel();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    bool split = false;
    for (auto _ : state) {
        split = !split;
        mgr->m_isConnectMicVideo = split;
        window->locateWidgets();
    }
    mgr->m_isConnectMicVideo = false;
    state.counters["widgets"] = floatingWidgets(window).size();
}
BENCHMARK(BM_LocateWidgetsPass)->Unit(benchmark::kMicrosecond);

void BM_MoveFloatingWidgetsOnce(benchmark::State& state)
{
    RLivePanel* window = panel();
    const QList<QWidget*> widgets = floatingWidgets(window);
    int step = 1;
    for (auto _ : state) {
        step = -step;
        for (QWidget* widget : widgets)
            widget->move(widget->x() + step, widget->y());
    }
    state.counters["widgets"] = widgets.size();
}
BENCHMARK(BM_MoveFloatingWidgetsOnce)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
