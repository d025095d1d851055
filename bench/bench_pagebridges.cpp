// One server broadcast forwarded to five subscribed browser views, beside a
// bare queued signal carrying the same message to one receiver. The views
// are linked to a stand-in of the browser-view process that answers their
// requests; a broadcast counts once every view's text has reached it.
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RWsComm.h"
#include "support/BenchQueuedHop.h"
#include "web/RCefBroadcastManager.h"
#include "web/RCefProcessItem.h"
#include "web/RCefProcessManager.h"
#include "web/RCefWidgetOSR.h"
#include "web/RProtoBroadcastToCefManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryFile>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Drives broadcasts through the client's real forwarding path and counts them at the far end of
// the local sockets. An emitted sigRecvBroadCast goes to the views registered for the notice, each
// view writes a SendToWeb frame to its socket, and FakeProcess counts it. Both ends live in this
// process and share its event loop, so waiting means pumping events through waitFor. The views
// must be created, shown a page and registered, in that order, before the first emit.
const QString kNotice = QStringLiteral("ActivityResult.ActivityNotifyBroadcast");
constexpr int kNoticeId = 1101;
constexpr int kViews = 5;
constexpr int kBatch = 200;

// Accepts the views' connections, answers every request and counts the
// texts sent to the pages.
class FakeProcess : public QObject
{
public:
    // Grows over the whole run and is not reset, so a caller compares it with a target taken from
    // its current value.
    int textsToWeb = 0;
    // In order of connection, so the last one belongs to the newest view. The sockets are children
    // of m_server, which deletes them.
    std::vector<QLocalSocket*> sockets;

    bool listen(const QString& name)
    {
        // A socket file left by a run that ended abruptly would make listen() fail.
        QLocalServer::removeServer(name);
        connect(&m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = m_server.nextPendingConnection()) {
                sockets.push_back(socket);
                // One buffer per connection, since a frame may arrive in pieces; the lambda's copy
                // keeps it alive as long as the connection to readyRead.
                auto buffer = std::make_shared<QByteArray>();
                connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] { read(socket, *buffer); });
            }
        });
        return m_server.listen(name);
    }

    // A page call from a page server's page, so that the view shows one.
    void showOwnPage(QLocalSocket* socket, const QString& url)
    {
        stuCefViewResponse frame;
        frame.type = PageBroadcast;
        frame.msg = url;
        frame.data = RCefBroadcastManager::encodeCall(QStringLiteral("{\"funcName\":\"benchNothing\"}"));
        socket->write(encodeCefFrame(frame));
    }

private:
    // Each frame is a 4-byte little-endian length, which does not count itself, and then the
    // payload. Say 30 bytes are buffered and the first length is 10: that frame takes 14 bytes and
    // leaves 16. If the next length is 20, it needs 24, so the loop stops and the 16 bytes stay
    // for the next readyRead.
    void read(QLocalSocket* socket, QByteArray& buffer)
    {
        buffer += socket->readAll();
        int pos = 0;
        while (buffer.size() - pos >= 4) {
            const quint32 length = qFromLittleEndian<quint32>(buffer.constData() + pos);
            if (quint32(buffer.size() - pos) < 4 + length) {
                break;
            }
            QDataStream in(buffer.mid(pos + 4, int(length)));
            // The stream version must be set before the first read, as it decides how Qt types are
            // laid out.
            in.setVersion(kCefStreamVersion);
            pos += int(4 + length);
            stuCefViewRequest request;
            in >> request;
            // Texts for the page are counted and get no reply; other requests are answered under
            // their own reqId.
            if (request.type == SendToWeb) {
                ++textsToWeb;
                continue;
            }
            stuCefViewResponse reply;
            reply.reqId = request.reqId;
            reply.type = request.type;
            if (request.type == CreateCefView) {
                // Incremented before use from 1, so the first view gets handle 2 and the next 3;
                // the counter is shared by the connections, which keeps handles distinct.
                reply.data = encodeCefPayload(qint32(++m_handles));
            }
            socket->write(encodeCefFrame(reply));
        }
        buffer.remove(0, pos);
    }

    QLocalServer m_server;
    qint32 m_handles = 1;
};

RProtoMsgPtr noticeMessage()
{
    auto message = RProtoMsgPtr::create();
    message->make(QStringLiteral("ActivityResult.proto"), kNotice);
    message->setString(QStringLiteral("text"), QStringLiteral("活动进行中"));
    message->setInt64(QStringLiteral("time"), 1700000000000);
    return message;
}

// Pumps events until done() holds, or returns false after 20 seconds. The condition is tested
// first, so one that already holds returns without handling an event.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 20000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void BM_BroadcastToFiveViews(benchmark::State& state)
{
    // The library may call this function several times with growing iteration counts; the statics
    // let the later calls skip the setup and reuse the views.
    static FakeProcess process;
    static std::vector<RCefWidgetOSR*> views;
    if (views.empty()) {
        QTemporaryFile keys;
        keys.open();
        keys.write(QStringLiteral("{\"%1\": %2}").arg(kNotice).arg(kNoticeId).toUtf8());
        keys.close();
        RProtoKeyMgr::getInstance()->loadProtoKeyFromFile(keys.fileName());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("H5Server"), QStringLiteral("http://127.0.0.1:1/"));
        RCefProcessManager::setProgramName(QStringLiteral("/bin/true"));
        if (!process.listen(RCefProcessManager::getInstance()->offscreenViewProcess()->serverName())) {
            state.SkipWithError("no local server");
            return;
        }
        for (int i = 0; i < kViews; ++i) {
            auto* view = new RCefWidgetOSR();
            QObject::connect(view, &RCefWidgetAbstract::sigBroadcast, RCefBroadcastManager::getInstance(),
                &RCefBroadcastManager::handleBroadcast, Qt::UniqueConnection);
            // Views are made one at a time and waited for, so that sockets.back() below is this
            // view's connection.
            if (!waitFor([view] { return view->isRemoteViewCreated(); })) {
                state.SkipWithError("a view was not created");
                return;
            }
            process.showOwnPage(process.sockets.back(), QStringLiteral("http://127.0.0.1:1/h5/page.html"));
            if (!waitFor([view] { return !view->currentPageUrl().isEmpty(); })) {
                state.SkipWithError("a view did not learn its page");
                return;
            }
            RCefBroadcastManager::getInstance()->broadcastForwarder()->registerView(kNotice, view);
            views.push_back(view);
        }
    }
    const RProtoMsgPtr message = noticeMessage();
    for (auto _ : state) {
        // Taken before the emits: 200 broadcasts to 5 views add 1000 texts, so a count of 3000
        // gives a target of 4000.
        const int target = process.textsToWeb + kBatch * kViews;
        for (int i = 0; i < kBatch; ++i) {
            emit RWsComm::getInstance()->sigRecvBroadCast(kNoticeId, message);
        }
        if (!waitFor([target] { return process.textsToWeb >= target; })) {
            state.SkipWithError("texts did not arrive");
            return;
        }
    }
    // Items are broadcasts, so the cost of one item covers its delivery to all five views.
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_BroadcastToFiveViews)->Unit(benchmark::kMillisecond);

void BM_BareQueuedSignal(benchmark::State& state)
{
    runBareQueuedSignal(state, kNoticeId, noticeMessage(), kBatch);
}
BENCHMARK(BM_BareQueuedSignal)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
