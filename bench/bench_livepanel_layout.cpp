// The live window's layout pass beside the bare cost of what it does: one
// locateWidgets pass (the split alternating between one and two videos, so
// that it really moves widgets) against moving every floating widget of the
// window once by one pixel.
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "support/BenchQueuedHop.h"

#include <QApplication>
#include <QLayout>
#include <benchmark/benchmark.h>

namespace {

// The window of the run, made by the first benchmark and deleted before the
// application goes.
RLivePanel* g_window = nullptr;

RLivePanel* panel()
{
    if (!g_window) {
        g_window = new RLivePanel(nullptr);
        g_window->setGeometry(0, 0, 1400, 900);
        g_window->show();
        g_window->locateWidgets();
    }
    return g_window;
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
    // The window holds web views: shared software GL, Qt Quick without GL,
    // no GPU and, run as root, no sandbox for the web engine.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qRegisterMetaType<RProtoMsgPtr>("RProtoMsgPtr");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_window;
    return 0;
}
