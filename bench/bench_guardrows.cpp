// Painting 1000 guard-group rows with their head pictures through the row
// delegate, beside the same rows drawn as text only by a plain delegate in
// the same run: the head pictures are cut once and kept, so a repaint of the
// list costs little more than its text.
#include "membership/RFansGroupDelegate.h"
#include "service/users/FansInfo.h"
#include "support/BenchQueuedHop.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 1000;

// Twenty head pictures on disk, shared by the rows as a real list shares its cache.
const QStringList& headFiles()
{
    static QTemporaryDir dir;
    static QStringList files;
    if (files.isEmpty()) {
        for (int i = 0; i < 20; ++i) {
            QImage head(120, 120, QImage::Format_ARGB32);
            head.fill(QColor::fromHsv(i * 18, 160, 220));
            const QString path = dir.filePath(QStringLiteral("head%1.png").arg(i));
            head.save(path);
            files << path;
        }
    }
    return files;
}

QStandardItemModel& rows()
{
    static QStandardItemModel model;
    if (model.rowCount() == 0) {
        for (int i = 0; i < kRows; ++i) {
            FansInfo fan;
            fan.userId = QString::number(20000 + i);
            fan.nickName = QStringLiteral("守护成员%1").arg(i);
            fan.headImage = headFiles().at(i % headFiles().size());
            fan.contribute = 1000 * (kRows - i);
            fan.buyFansMaxDay = (i % 3 == 0) ? 30 : (i % 3 == 1 ? 180 : 360);
            auto* item = new QStandardItem;
            item->setData(QVariant::fromValue(fan), Qt::DisplayRole);
            model.appendRow(item);
        }
    }
    return model;
}

// The same row as text only: what a list without pictures costs.
class TextRowDelegate : public QStyledItemDelegate
{
public:
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const FansInfo row = index.data(Qt::DisplayRole).value<FansInfo>();
        painter->drawText(option.rect.adjusted(126, 22, 0, 0), row.nickName);
        painter->drawText(
            option.rect.adjusted(0, 25, -12, 0), Qt::AlignRight, RFansGroupDelegate::contributionText(row.contribute));
    }
};

void paintRows(benchmark::State& state, const QStyledItemDelegate& delegate)
{
    QStandardItemModel& model = rows();
    QImage target(340, 54, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 340, 54);
    for (auto _ : state) {
        QPainter painter(&target);
        for (int i = 0; i < kRows; ++i) {
            delegate.paint(&painter, option, model.index(i, 0));
        }
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_GuardRowsWithHeads(benchmark::State& state)
{
    RFansGroupDelegate delegate;
    paintRows(state, delegate);
}

void BM_GuardRowsTextOnly(benchmark::State& state)
{
    TextRowDelegate delegate;
    paintRows(state, delegate);
}

} // namespace

BENCHMARK(BM_GuardRowsWithHeads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardRowsTextOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, { { "BM_GuardRowsWithHeads", "BM_GuardRowsTextOnly", 0, kRows } });
}
