// The audience lists' costs beside baselines of the same run:
// - the online order (sortOnlineUsers) and the friend order (friendUserLessThan
//   in the stable merge) on 10,000 users, each beside std::stable_sort of the
//   same ids by a precomputed integer key;
// - one online-list row painted by rOnlineListLiveDelegate beside the same
//   row painted by a plain QStyledItemDelegate.
// The ratios are printed after the runs.
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "room/audience/rOnlineListLiveDelegate.h"
#include "room/audience/rRowPixmapCache.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "service/rooms/rUserListModel.h"
#include "service/rooms/sortOnlineUsers.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPair>
#include <QStyledItemDelegate>
#include <QVector>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

// With scores drawn from 5000 values, 10,000 users are bound to share some, so the sorts have to
// deal with ties.
constexpr int kUsers = 10000;
// Scores are stored under this room, sortOnlineUsers gets it as its room, and main sets it as the
// configured roomId; the three must stay the same.
const QString kRoom = QStringLiteral("bench-room");

// The scores repeat what the room's records hold, so that the baseline can build its integer keys
// without asking the managers.
struct Users
{
    QVector<QString> ids; // in a shuffled order
    QHash<QString, qint64> scores;
};

// Fills the two managers once, on the first call, and hands out the same data afterwards. Each
// benchmark calls it ahead of its timed loop, which keeps the filling out of the figures.
const Users& users()
{
    static const Users all = [] {
        Users u;
        // A fixed seed gives the same users on every run. Score, name letter and online flag come
        // from one sequence, so adding or reordering a draw changes all later users.
        std::mt19937 random(7);
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        rUserInfoManager* cache = rUserInfoManager::getInstance();
        // Ids go in as b0, b1 and so on; it is the random scores that leave the list unsorted.
        for (int i = 0; i < kUsers; ++i) {
            const QString id = QStringLiteral("b%1").arg(i);
            const qint64 score = qint64(random() % 5000);
            u.ids.append(id);
            u.scores.insert(id, score);
            rooms->getRoomUserInfo(kRoom, id)->score = score;
            RProtoBufMessage record;
            record.make(QStringLiteral("MyCmd.proto"), QStringLiteral("MyCmd.getUserDetail"));
            record.setString(QStringLiteral("userId"), id);
            record.setString(QStringLiteral("nickName"), QStringLiteral("%1name").arg(QChar('a' + int(random() % 26))));
            // About one user in three is online.
            record.setBool(QStringLiteral("isOnline"), random() % 3 == 0);
            cache->updateUserInfo(&record, false);
        }
        return u;
    }();
    return all;
}

// The baseline has its keys looked up before timing starts, so only the copy and the sort count.
// Higher scores come first, and equal ones keep the order of the ids.
void BM_StableSortByIntegerKey(benchmark::State& state)
{
    const Users& u = users();
    QVector<QPair<qint64, QString>> keyed;
    for (const QString& id : u.ids) {
        keyed.append({ u.scores.value(id), id });
    }
    for (auto _ : state) {
        // Each iteration needs an unsorted copy. QVector shares its data until written to, so the
        // real copying happens at rows.begin(), inside the timed part, as the other sorts also pay
        // for theirs.
        QVector<QPair<qint64, QString>> rows = keyed;
        std::stable_sort(rows.begin(), rows.end(),
            [](const QPair<qint64, QString>& a, const QPair<qint64, QString>& b) { return a.first > b.first; });
        benchmark::DoNotOptimize(rows.constData());
    }
}
BENCHMARK(BM_StableSortByIntegerKey)->Unit(benchmark::kMillisecond);

void BM_SortOnlineUsers(benchmark::State& state)
{
    const Users& u = users();
    for (auto _ : state) {
        QVector<QString> ids = u.ids;
        sortOnlineUsers(ids, kRoom, QStringLiteral("b17"));
        benchmark::DoNotOptimize(ids.constData());
    }
}
BENCHMARK(BM_SortOnlineUsers)->Unit(benchmark::kMillisecond);

void BM_FriendOrder(benchmark::State& state)
{
    const Users& u = users();
    for (auto _ : state) {
        QVector<QString> ids = u.ids;
        stableSortUsers(ids, friendUserLessThan);
        benchmark::DoNotOptimize(ids.constData());
    }
}
BENCHMARK(BM_FriendOrder)->Unit(benchmark::kMillisecond);

// One row of the online list, painted again and again into the same image.
void paintRows(benchmark::State& state, QAbstractItemDelegate& delegate)
{
    // Called for its effect alone: b42 must be in the user cache before the model and the lookup
    // below ask for it.
    users();
    rUserListModel model;
    model.addUser(QStringLiteral("b42"));
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(QStringLiteral("b42"));
    // Both row benchmarks set the same levels here, so the two delegates paint the same user.
    user->m_nFunLevel = 25;
    user->m_nNobilityLevel = 3;
    user->m_nVipLevel = 1;
    user->m_eVipType = 90;
    QImage image(290, 30, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.state = QStyle::State_Enabled;
    const QModelIndex index = model.index(0, 0);
    for (auto _ : state) {
        // Clearing stops translucent pixels from building up over the iterations. The fill and the
        // painter's setup are timed for both delegates, which draws their ratio somewhat towards
        // 1.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        delegate.paint(&painter, option, index);
    }
}

void BM_PlainDelegateRow(benchmark::State& state)
{
    QStyledItemDelegate plain;
    paintRows(state, plain);
}
BENCHMARK(BM_PlainDelegateRow)->Unit(benchmark::kMicrosecond);

void BM_OnlineListRow(benchmark::State& state)
{
    // Built once outside the loop, so its construction is not timed and whatever it keeps between
    // paints stays in use.
    rOnlineListLiveDelegate rows;
    paintRows(state, rows);
}
BENCHMARK(BM_OnlineListRow)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration and prints the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Called repeatedly as results come in, so the map gathers them until Finalize. The
    // accumulated time is in seconds whatever unit a benchmark displays; a later run of the same
    // name replaces the earlier one.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.iterations > 0) {
                m_perIteration[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The ratios wait until here because a baseline may finish after the benchmark measured
    // against it. The names must match the registered functions exactly, or the line is silently
    // left out.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        ratio("sortOnlineUsers, 10,000 users", "BM_SortOnlineUsers", "BM_StableSortByIntegerKey");
        ratio("friendUserLessThan, 10,000 users", "BM_FriendOrder", "BM_StableSortByIntegerKey");
        ratio("online-list row", "BM_OnlineListRow", "BM_PlainDelegateRow");
    }

private:
    // A measured 12 ms against a baseline of 4 ms prints "3.0 x the baseline". Nothing is printed
    // when either run is absent, for instance when a filter on the command line excluded it.
    void ratio(const char* what, const std::string& measured, const std::string& baseline)
    {
        const auto m = m_perIteration.find(measured);
        const auto b = m_perIteration.find(baseline);
        if (m != m_perIteration.end() && b != m_perIteration.end() && b->second > 0) {
            std::printf("%s: %.1f x the baseline\n", what, m->second / b->second);
        }
    }

    std::map<std::string, double> m_perIteration;
};

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Drops all Qt messages, qWarning included, to keep the result table readable; take it out
    // when debugging.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
