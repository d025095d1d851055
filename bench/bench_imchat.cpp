// The private chat's two heavy paths, each against a baseline in the same run:
// - painting 200 friend-list rows whose conversations hold 1000 messages each,
//   the newest 990 of them hidden from previews, against a plain text
//   delegate painting the same model;
// - re-rendering a 500-message history in a chat window, against building and
//   dropping as many plain labels in a layout.
// The histories are written to the IM library's store of a scratch account
// and paged into its models before the timing starts.
#include "im/chat/rFriendChatWidget.h"
#include "im/friends/rFriendChatDelegate.h"
#include "imvex/RImMgr.h"
#include "imvex/RImMsg.h"
#include "imvex/RImStore.h"
#include "imvex/VUZConvType.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/BenchQueuedHop.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSqlDatabase>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

const QString kSelf = QStringLiteral("90001");
constexpr int kRows = 200;
constexpr int kMessagesPerRow = 1000;
constexpr int kHistory = 500;

QString peer(int row)
{
    return QString::number(91000 + row);
}

// Writes the conversations, signs the library in to the store and pages every
// message into the models (once per process).
void prepareHistories()
{
    static bool prepared = false;
    if (prepared) {
        return;
    }
    prepared = true;
    static QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
    {
        RImStore store(QStringLiteral("bench-imchat"));
        store.open(QStringLiteral("res/im/%1/im.db").arg(kSelf));
        // One transaction for the whole history: the store commits each
        // message on its own otherwise.
        QSqlDatabase::database(QStringLiteral("bench-imchat")).transaction();
        const auto write = [&store](const QString& convId, int count, bool hideNewest) {
            store.saveConversation({ convId, kVUZConv_C2C, 3, 1800000000 + count });
            for (int i = 0; i < count; ++i) {
                RImMsg msg;
                msg.convId = convId;
                msg.convType = kVUZConv_C2C;
                msg.senderId = convId;
                msg.msgTime = 1800000000 + i;
                msg.uniqueId = quint64(i + 1) << 20;
                msg.sendStatus = RImMsg::kSendSuccess;
                // The newest messages carry the note the lists never show.
                msg.addTextItem(hideNewest && i >= 10 ? QStringLiteral("用户通过大额充值通道打开了客服页")
                                                      : QStringLiteral("第%1条消息，今天也要开心").arg(i));
                store.saveMessage(msg);
            }
        };
        for (int row = 0; row < kRows; ++row) {
            write(peer(row), kMessagesPerRow, true);
        }
        write(QStringLiteral("99999"), kHistory, false);
        QSqlDatabase::database(QStringLiteral("bench-imchat")).commit();
    }
    RImMgr* im = RImMgr::getInstance();
    im->initIM(kSelf);
    const auto pageIn = [im](const QString& convId, int count) {
        for (int page = 0; page * RImMgr::kHistoryPageSize < count; ++page) {
            const auto model = im->getImMsgModelById(convId);
            const quint64 oldest = model && !model->getMsgList().isEmpty() ? model->getMsgList().firstKey() : 0;
            im->getConvHistoryMsg(convId, oldest);
        }
    };
    for (int row = 0; row < kRows; ++row) {
        pageIn(peer(row), kMessagesPerRow);
        QSharedPointer<rUserInfo> user(new rUserInfo(peer(row)));
        user->m_strNickName = QStringLiteral("好友%1").arg(row);
        user->m_bIsOnline = row % 2 == 0;
        rUserInfoManager::getInstance()->addUserInfo(user);
    }
    pageIn(QStringLiteral("99999"), kHistory);
    // The library announces each page later, on the event loop: those
    // announcements go now, or the first timed re-render would also render
    // every page of the history as it arrived.
    QCoreApplication::processEvents();
    QSharedPointer<rUserInfo> other(new rUserInfo(QStringLiteral("99999")));
    other->m_strNickName = QStringLiteral("历史");
    rUserInfoManager::getInstance()->addUserInfo(other);
}

QStringListModel& rowsModel()
{
    static QStringListModel model;
    if (model.rowCount() == 0) {
        QStringList ids;
        for (int row = 0; row < kRows; ++row) {
            ids << peer(row);
        }
        model.setStringList(ids);
    }
    return model;
}

void paintRows(benchmark::State& state, QStyledItemDelegate& delegate)
{
    prepareHistories();
    QStringListModel& model = rowsModel();
    QImage canvas(300, 56, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&canvas);
        for (int row = 0; row < kRows; ++row) {
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 300, 56);
            option.text = model.index(row).data().toString();
            delegate.paint(&painter, option, model.index(row));
        }
    }
    state.counters["rows"] = kRows;
}

void BM_FriendRowsPaint(benchmark::State& state)
{
    rFriendChatDelegate delegate;
    paintRows(state, delegate);
}
BENCHMARK(BM_FriendRowsPaint)->Unit(benchmark::kMillisecond);

// Baseline: the toolkit's own delegate painting the same ids as text.
void BM_PlainRowsPaintBaseline(benchmark::State& state)
{
    QStyledItemDelegate delegate;
    paintRows(state, delegate);
}
BENCHMARK(BM_PlainRowsPaintBaseline)->Unit(benchmark::kMillisecond);

void BM_HistoryRerender(benchmark::State& state)
{
    prepareHistories();
    int target = 1;
    rFriendChatWidget window(QStringLiteral("99999"), target, false);
    window.resize(710, 680);
    for (auto _ : state) {
        window.renderHistory(QStringLiteral("99999"));
        QCoreApplication::processEvents();
    }
    state.counters["widgets"] = double(window.messageWidgets().size());
}
BENCHMARK(BM_HistoryRerender)->Unit(benchmark::kMillisecond);

// Baseline: as many plain labels built into a layout and dropped again.
void BM_PlainLabelsBaseline(benchmark::State& state)
{
    QWidget list;
    auto* layout = new QVBoxLayout(&list);
    list.resize(710, 680);
    for (auto _ : state) {
        QList<QLabel*> labels;
        for (int i = 0; i < kHistory; ++i) {
            auto* label = new QLabel(QStringLiteral("第%1条消息，今天也要开心").arg(i));
            layout->addWidget(label);
            labels.append(label);
        }
        QCoreApplication::processEvents();
        qDeleteAll(labels);
    }
}
BENCHMARK(BM_PlainLabelsBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv,
        { { "BM_FriendRowsPaint", "BM_PlainRowsPaintBaseline", 0, kRows },
            { "BM_HistoryRerender", "BM_PlainLabelsBaseline", 0, kHistory } });
}
