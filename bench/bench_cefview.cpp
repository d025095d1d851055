// The browser view's frame reader (sltReadyRead) against a plain QDataStream
// decode of the same records, in one run:
//  - many small frames arriving in one read (10,000 and 40,000 page queries,
//    taking turns);
//  - one large frame arriving in 4 KB reads (1 MB and 4 MB, taking turns);
//  - a page frame of 1 MB and of 4 MB handed over in shared memory and
//    painted (no baseline: only its growth per MB counts).
// Prints the cost per frame (per MB) of both and their ratio, and checks that
// the reader stays linear: the cost per frame (per MB) of the larger input
// stays within 1.5 times that of the smaller.
#include "web/RCefProcessItem.h"
#include "web/RCefProcessManager.h"
#include "web/RCefWidgetOSR.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSharedMemory>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kChunk = 4096;

QByteArray queryFrame(int id, int dataSize = 0)
{
    stuCefViewResponse frame;
    frame.type = PageQuery;
    frame.msg = QStringLiteral("http://pages.example/game.html");
    frame.data = dataSize > 0
        ? QByteArray(dataSize, 'x')
        : QByteArrayLiteral("{\"funcName\":\"getRoomId\",\"queryId\":") + QByteArray::number(id) + '}';
    return encodeCefFrame(frame);
}

// The plain decode: length word, then the record from a stream over the body.
int plainDecode(const QByteArray& bytes)
{
    int pos = 0;
    int frames = 0;
    while (bytes.size() - pos >= 4) {
        const quint32 length = qFromLittleEndian<quint32>(bytes.constData() + pos);
        if (quint32(bytes.size() - pos - 4) < length) {
            break;
        }
        QDataStream in(QByteArray::fromRawData(bytes.constData() + pos + 4, int(length)));
        in.setVersion(kCefStreamVersion);
        stuCefViewResponse frame;
        in >> frame;
        pos += 4 + int(length);
        ++frames;
    }
    return frames;
}

struct Link
{
    QLocalServer server;
    QLocalSocket* peer = nullptr;
    RCefWidgetOSR* view = nullptr;
    QLocalSocket* viewSocket = nullptr;
    int handled = 0;

    bool open()
    {
        RCefProcessManager::setProgramName(QStringLiteral("/bin/true"));
        const QString name = RCefProcessManager::getInstance()->offscreenViewProcess()->serverName();
        QLocalServer::removeServer(name);
        if (!server.listen(name)) {
            return false;
        }
        view = new RCefWidgetOSR;
        QObject::connect(view, &RCefWidgetAbstract::sigWebQuertRequest, [this] { ++handled; });
        QElapsedTimer wait;
        wait.start();
        while (!peer && wait.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            peer = server.nextPendingConnection();
        }
        if (!peer) {
            return false;
        }
        while (peer->bytesAvailable() < 4 && wait.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        QDataStream in(peer->readAll().mid(4));
        in.setVersion(kCefStreamVersion);
        stuCefViewRequest create;
        in >> create;
        peer->write(encodeCefFrame(
            stuCefViewResponse { create.reqId, CreateCefView, 0, QString(), encodeCefPayload(qint32(7)) }));
        peer->flush();
        while (!view->isRemoteViewCreated() && wait.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        viewSocket = view->findChild<QLocalSocket*>();
        // The reader is called by hand below: the socket's own signal stays quiet.
        viewSocket->blockSignals(true);
        return view->isRemoteViewCreated();
    }

    // Sends bytes and waits until all of them wait in the view's socket.
    void deliver(const QByteArray& bytes)
    {
        const qint64 target = viewSocket->bytesAvailable() + bytes.size();
        peer->write(bytes);
        while (viewSocket->bytesAvailable() < target) {
            peer->waitForBytesWritten(5);
            viewSocket->waitForReadyRead(5);
        }
    }

    qint64 read()
    {
        QElapsedTimer timer;
        timer.start();
        QMetaObject::invokeMethod(view, "sltReadyRead", Qt::DirectConnection);
        return timer.nsecsElapsed();
    }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// ns per frame: (reader, plain)
// Rounds of two inputs taking turns, so that a slower spell of a shared
// machine falls on both: the median of each figure of each input's rounds.
template <typename Round>
std::pair<std::pair<double, double>, std::pair<double, double>> inTurns(int rounds, Round first, Round second)
{
    std::vector<double> figures[4];
    for (int round = 0; round < rounds; ++round) {
        const auto a = first();
        const auto b = second();
        figures[0].push_back(a.first);
        figures[1].push_back(a.second);
        figures[2].push_back(b.first);
        figures[3].push_back(b.second);
    }
    return { { median(figures[0]), median(figures[1]) }, { median(figures[2]), median(figures[3]) } };
}

// One round of many small frames in one read: ns per frame of the reader
// and of the plain decode.
std::pair<double, double> smallFramesRound(Link& link, const QByteArray& bytes, int count)
{
    link.handled = 0;
    link.deliver(bytes);
    const double reader = double(link.read()) / count;
    if (link.handled != count) {
        std::fprintf(stderr, "handled %d of %d frames\n", link.handled, count);
    }
    QElapsedTimer timer;
    timer.start();
    const int frames = plainDecode(bytes);
    return { reader, double(timer.nsecsElapsed()) / frames };
}

// ns per frame of 10,000 and of 40,000 frames in one read: (reader, plain)
// each, the two taking turns; each figure the median of its rounds.
std::pair<std::pair<double, double>, std::pair<double, double>> smallFrames(Link& link, int rounds)
{
    QByteArray ten;
    QByteArray forty;
    for (int i = 0; i < 40000; ++i) {
        (i < 10000 ? ten : forty) += queryFrame(i);
    }
    forty.prepend(ten);
    const auto round = [&link](const QByteArray& bytes, int count) {
        return [&link, &bytes, count] { return smallFramesRound(link, bytes, count); };
    };
    return inTurns(rounds, std::function<std::pair<double, double>()>(round(ten, 10000)),
        std::function<std::pair<double, double>()>(round(forty, 40000)));
}

// One round of a large frame: ns per MB of the reader and of the plain decode.
std::pair<double, double> largeFrameRound(Link& link, const QByteArray& bytes, int megabytes)
{
    link.handled = 0;
    qint64 total = 0;
    for (int pos = 0; pos < bytes.size(); pos += kChunk) {
        link.deliver(bytes.mid(pos, kChunk));
        total += link.read();
    }
    if (link.handled != 1) {
        std::fprintf(stderr, "the large frame was handled %d times\n", link.handled);
    }
    // The plain reader gathers the same reads and decodes once the frame is whole.
    QElapsedTimer timer;
    timer.start();
    QByteArray gathered;
    int frames = 0;
    for (int pos = 0; pos < bytes.size(); pos += kChunk) {
        gathered.append(bytes.constData() + pos, std::min(kChunk, int(bytes.size()) - pos));
        if (gathered.size() >= 4 && quint32(gathered.size() - 4) >= qFromLittleEndian<quint32>(gathered.constData())) {
            frames += plainDecode(gathered);
        }
    }
    Q_UNUSED(frames);
    return { double(total) / megabytes, double(timer.nsecsElapsed()) / megabytes };
}

// ns per MB of the 1 MB and the 4 MB frame: (reader, plain) each. The rounds
// of the two sizes take turns, so that a slower spell of a shared machine
// falls on both; each figure is the median of its rounds.
std::pair<std::pair<double, double>, std::pair<double, double>> largeFrames(Link& link, int rounds)
{
    const QByteArray one = queryFrame(0, 1024 * 1024);
    const QByteArray four = queryFrame(0, 4 * 1024 * 1024);
    return inTurns(rounds, std::function<std::pair<double, double>()>([&] { return largeFrameRound(link, one, 1); }),
        std::function<std::pair<double, double>()>([&] { return largeFrameRound(link, four, 4); }));
}

// ns per MB of handing a page frame of 1 MB (512 x 512) and one of 4 MB
// (1024 x 1024) to the view and painting it, the two taking turns.
std::pair<double, double> pageFrames(RCefWidgetOSR* view, int rounds)
{
    const int sides[2] = { 512, 1024 };
    std::vector<double> perMb[2];
    std::unique_ptr<QSharedMemory> segments[2];
    for (int i = 0; i < 2; ++i) {
        segments[i] = std::make_unique<QSharedMemory>(
            QStringLiteral("bench-cefview-%1-%2-%3").arg(QCoreApplication::applicationPid()).arg(sides[i]).arg(rounds));
        if (!segments[i]->create(sides[i] * sides[i] * 4)) {
            std::fprintf(stderr, "no shared memory: %s\n", qPrintable(segments[i]->errorString()));
            return { 0, 0 };
        }
        std::memset(segments[i]->data(), 0x7f, size_t(segments[i]->size()));
    }
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < 2; ++i) {
            const int side = sides[i];
            view->resize(side, side);
            QImage target(side, side, QImage::Format_ARGB32_Premultiplied);
            const QByteArray payload
                = encodeCefPayload(segments[i]->key(), QSize(side, side), qint32(side * 4), quint64(round + 1));
            QElapsedTimer timer;
            timer.start();
            view->onOffscreenFrame(FrameReady, payload);
            view->render(&target);
            perMb[i].push_back(double(timer.nsecsElapsed()) / (side * side * 4 / (1024.0 * 1024.0)));
        }
    }
    return { median(perMb[0]), median(perMb[1]) };
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.info=false");
    QApplication app(argc, argv);
    Link link;
    if (!link.open()) {
        std::fprintf(stderr, "the view did not connect\n");
        return 1;
    }
    smallFrames(link, 1); // warm-up
    const auto smallBoth = smallFrames(link, 9);
    const auto small = smallBoth.first;
    const auto small4 = smallBoth.second;
    largeFrames(link, 1); // warm-up
    const auto both = largeFrames(link, 15);
    const auto large = both.first;
    const auto large4 = both.second;
    std::printf("10,000 small frames in one read: reader %.0f ns/frame, plain %.0f ns/frame, ratio %.2f\n", small.first,
        small.second, small.first / small.second);
    std::printf("40,000 small frames in one read: reader %.0f ns/frame, plain %.0f ns/frame, ratio %.2f\n",
        small4.first, small4.second, small4.first / small4.second);
    std::printf("1 MB frame in 4 KB reads: reader %.2f ms/MB, plain %.2f ms/MB, ratio %.2f\n", large.first / 1e6,
        large.second / 1e6, large.first / large.second);
    std::printf("4 MB frame in 4 KB reads: reader %.2f ms/MB, plain %.2f ms/MB, ratio %.2f\n", large4.first / 1e6,
        large4.second / 1e6, large4.first / large4.second);
    pageFrames(link.view, 2); // warm-up
    const auto page = pageFrames(link.view, 15);
    std::printf(
        "page frame handed over and painted: 1 MB %.2f ms/MB, 4 MB %.2f ms/MB\n", page.first / 1e6, page.second / 1e6);
    const double pageGrowth = page.second / page.first;
    const double smallGrowth = small4.first / small.first;
    const double largeGrowth = large4.first / large.first;
    const bool linear = smallGrowth <= 1.5 && largeGrowth <= 1.5 && pageGrowth <= 1.5;
    std::printf("growth of the cost per frame (40k / 10k): %.2f, per MB (4 MB / 1 MB): %.2f, page frame per MB: %.2f "
                "(limit 1.50) %s\n",
        smallGrowth, largeGrowth, pageGrowth, linear ? "ok" : "OVER");
    delete link.view;
    return linear ? 0 : 2;
}
