// What keeping a shaped window's mask costs, against renewing it each time,
// in one run:
//  - a page window of its own (388 x 600, a rounded page) on each frame of
//    its page: comparing the page's outline with the last one's, against
//    renewing the shape from what the window draws (as on every frame before);
//  - a window with parts that show and hide inside its shape (a banner over
//    the room): the check that the part lies inside, against renewing the
//    shape for each part shown (as the 150 ms renewal while parts showed).
// The ratios are printed at the end.
#include "support/BenchRatios.h"
#include "widgets/WindowPolicy.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr QSize kPage(388, 600);

// A page's frame: a rounded card on a clear ground.
QImage pageFrame()
{
    QImage frame(kPage, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(48, 96, 192));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(4, 4, kPage.width() - 8, kPage.height() - 8), 16, 16);
    return frame;
}

// A window of its own that paints the page's frame, shaped to it.
class PageWindow : public QWidget
{
public:
    PageWindow()
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
        , m_frame(pageFrame())
    {
        resize(kPage);
        peltra::shapeToWhatItDraws(this);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_frame); }

private:
    QImage m_frame;
};

PageWindow& pageWindow()
{
    static std::unique_ptr<PageWindow> window;
    if (!window) {
        peltra::installWindowPolicy();
        window = std::make_unique<PageWindow>();
        window->show();
        QCoreApplication::processEvents();
    }
    return *window;
}

void BM_ShapeRenewedPerFrame(benchmark::State& state)
{
    PageWindow& window = pageWindow();
    for (auto _ : state) {
        peltra::shapeToWhatItDraws(&window);
    }
}
BENCHMARK(BM_ShapeRenewedPerFrame)->Unit(benchmark::kMicrosecond);

void BM_OutlineComparedPerFrame(benchmark::State& state)
{
    const QImage frame = pageFrame();
    QVector<int> last = peltra::opaqueOutline(frame);
    for (auto _ : state) {
        QVector<int> outline = peltra::opaqueOutline(frame);
        if (outline != last) {
            state.SkipWithError("the outline changed");
        }
        last = std::move(outline);
    }
}
BENCHMARK(BM_OutlineComparedPerFrame)->Unit(benchmark::kMicrosecond);

// A rounded window with a banner part inside its body.
struct PartsWindow
{
    PartsWindow()
    {
        peltra::installWindowPolicy();
        window.resize(1100, 800);
        window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        window.setStyleSheet(QStringLiteral("#body{background:#202030;border-radius:12px;}"));
        body = new QFrame(&window);
        body->setObjectName(QStringLiteral("body"));
        body->setGeometry(window.rect());
        part = new QFrame(body);
        part->setStyleSheet(QStringLiteral("background:#C03060;"));
        part->setGeometry(300, 200, 400, 60);
        peltra::shapeToWhatItDraws(&window);
        window.show();
        QCoreApplication::processEvents();
    }

    QWidget window;
    QFrame* body = nullptr;
    QFrame* part = nullptr;
};

PartsWindow& partsWindow()
{
    static std::unique_ptr<PartsWindow> window;
    if (!window) {
        window = std::make_unique<PartsWindow>();
    }
    return *window;
}

void BM_PartShownRenewsTheShape(benchmark::State& state)
{
    PartsWindow& parts = partsWindow();
    for (auto _ : state) {
        parts.part->hide();
        parts.part->show();
        QCoreApplication::processEvents();
        peltra::shapeToWhatItDraws(&parts.window);
    }
}
BENCHMARK(BM_PartShownRenewsTheShape)->Unit(benchmark::kMicrosecond);

void BM_PartShownInsideTheShape(benchmark::State& state)
{
    PartsWindow& parts = partsWindow();
    for (auto _ : state) {
        parts.part->hide();
        parts.part->show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PartShownInsideTheShape)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return runBenchmarksWithRatios(argc, argv,
        { { "BM_OutlineComparedPerFrame", "BM_ShapeRenewedPerFrame", 0.5, 0 },
            { "BM_PartShownInsideTheShape", "BM_PartShownRenewsTheShape", 0.5, 0 } });
}
