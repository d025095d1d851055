#include "BridgePage.h"
#include "CefFakeProcess.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RLocalClientToken.h"
#include "rutility/WebChannelScript.h"
#include "support/LogCapture.h"
#include "support/LoopLatency.h"
#include "support/RawHttpServer.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/TinyHttpServer.h"
#include "web/RCefProcessItem.h"
#include "web/RCefProcessManager.h"
#include "web/RCefWidgetMover.h"
#include "web/RCefWidgetOSR.h"
#include "web/RCefWidgetPrivate.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"
#include "widgets/rSignalsMgr.h"

#include <json/value.h>

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <QUuid>
#include <QtTest>

#include <memory>

#include <signal.h>

using namespace peltra::test;

namespace {

using Replies = QList<QPair<int, int>>; // (id offset from the request's, reply code)

template <typename T> T payloadValue(const stuCefViewRequest& request)
{
    QDataStream in(request.data);
    in.setVersion(kCefStreamVersion);
    T value {};
    in >> value;
    return value;
}

QString pageCallText(const QByteArray& data)
{
    QDataStream in(data);
    in.setVersion(kCefStreamVersion);
    QString text;
    in >> text;
    return text;
}

// "3:abc" style summary of requests, for comparing orders in one line.
QStringList summary(const QVector<stuCefViewRequest>& requests)
{
    QStringList out;
    for (const stuCefViewRequest& r : requests) {
        QString value;
        switch (r.type) {
        case LoadUrl:
        case SendToWeb:
            value = payloadValue<QString>(r);
            break;
        case MoveView: {
            const QPoint p = payloadValue<QPoint>(r);
            value = QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
            break;
        }
        case ResizeView: {
            const QSize s = payloadValue<QSize>(r);
            value = QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
            break;
        }
        case QueryResponse: {
            QDataStream in(r.data);
            in.setVersion(kCefStreamVersion);
            qint64 id = 0;
            QString text;
            bool ok = false;
            in >> id >> text >> ok;
            value = QStringLiteral("%1:%2:%3").arg(id).arg(text, ok ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        }
        case SetViewVisible:
            value = payloadValue<bool>(r) ? QStringLiteral("true") : QStringLiteral("false");
            break;
        case SetWindowShape: {
            const QRect shape = payloadValue<QRegion>(r).boundingRect();
            value = QStringLiteral("%1,%2 %3x%4").arg(shape.x()).arg(shape.y()).arg(shape.width()).arg(shape.height());
            break;
        }
        default:
            value = QString::number(payloadValue<qint32>(r));
            break;
        }
        out << QStringLiteral("%1:%2").arg(r.type).arg(value);
    }
    return out;
}

// Processes started from this one running program, and everything they
// started in turn.
QList<qint64> programProcesses(const QString& program)
{
    QMap<qint64, qint64> parents; // pid -> parent pid
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!number || !stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // "pid (name) state ppid ...": the name may hold spaces.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1) {
            parents.insert(pid, rest.at(1).toLongLong());
        }
    }
    QList<qint64> found;
    const QString target = QFileInfo(program).canonicalFilePath();
    for (auto it = parents.cbegin(); it != parents.cend(); ++it) {
        if (it.value() == QCoreApplication::applicationPid()
            && QFileInfo(QStringLiteral("/proc/%1/exe").arg(it.key())).canonicalFilePath() == target) {
            found << it.key();
        }
    }
    for (int i = 0; i < found.size(); ++i) {
        for (auto it = parents.cbegin(); it != parents.cend(); ++it) {
            if (it.value() == found.at(i) && !found.contains(it.key())) {
                found << it.key();
            }
        }
    }
    return found;
}

// The cookie databases process pid holds open.
QStringList openCookieStores(qint64 pid)
{
    QStringList stores;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System)) {
        const QString target = QFileInfo(fds.filePath(fd)).symLinkTarget();
        if (QFileInfo(target).fileName() == QLatin1String("Cookies") && !stores.contains(target)) {
            stores << target;
        }
    }
    return stores;
}

QString offscreenServerName()
{
    return RCefProcessManager::getInstance()->offscreenViewProcess()->serverName();
}

// The page program is the stand-in that takes its connection and never
// answers, views wait answerMs for it; on leaving, the program is ended and
// the later views of the run go back to the fake process without one.
class HangingProgram
{
public:
    explicit HangingProgram(int answerMs)
        : m_wait(RCefWidgetAbstract::viewAnswerTimeoutMs)
        , m_item(RCefProcessManager::getInstance()->offscreenViewProcess())
    {
        RCefProcessManager::setProgramName(hangingPageProgramStandIn());
        RCefWidgetAbstract::viewAnswerTimeoutMs = answerMs;
    }
    ~HangingProgram()
    {
        RCefWidgetAbstract::viewAnswerTimeoutMs = m_wait;
        RCefProcessManager::setProgramName(QStringLiteral("/bin/true"));
        m_item->kill();
    }
    HangingProgram(const HangingProgram&) = delete;
    HangingProgram& operator=(const HangingProgram&) = delete;
    const QSharedPointer<RCefProcessItem>& item() const { return m_item; }

private:
    const int m_wait;
    const QSharedPointer<RCefProcessItem> m_item;
};

#ifdef PELTRA_CEFVIEW_PROGRAM
// Whether a program listens on the local server name within 30 s: a
// connection to it is taken as soon as it does.
bool waitListening(const QString& server)
{
    return QTest::qWaitFor(
        [&server] {
            QLocalSocket probe;
            probe.connectToServer(server);
            return probe.waitForConnected(100);
        },
        30000);
}

// Whether process pid runs: there, and not a zombie waiting to be reaped.
bool processRuns(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) != "Z";
}
#endif

// A view of the native mode with no window of its own to embed the remote one.
class NativeView : public RCefWidgetAbstract
{
public:
    NativeView()
        : RCefWidgetAbstract(0)
    { }
    void onRemoteViewCreated(qint32) override { }
    void resizeRemoteView(const QSize&) override { }
    void moveRemoteView(const QPoint&) override { }
    void setRemoteVisible(bool) override { }
};

} // namespace

class TestCefView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void frameBytes_data();
    void frameBytes();
    void queuedRequestsKeepTheirRules();
    void repliesSettleByIdOnce_data();
    void repliesSettleByIdOnce();
    void refusedCreationIsAskedAgain();
    void unansweringProgramIsEndedAndStartedAnew();
    void programThatNeverListensIsStartedAnew_data();
    void programThatNeverListensIsStartedAnew();
    void slowViewEndsNoOtherView();
    void mergedAndSplitFrames();
    void longFramesInPieces();
    void unreadableFramesEndTheLink_data();
    void unreadableFramesEndTheLink();
    void reconnectionLosesNothing();
    void nothingAfterCloseWidget();
    void programThatDoesNotListenYetIsWaitedForQuietly();
    void missingProgramKeepsTheLoopResponsive();
    void missingProgramIsToldOnceThenLeftEmpty();
    void processItemsPerMode();
    void pageParams_data();
    void pageParams();
    void sessionIdReachesOwnPagesOnly();
    void moverDragsByTheCursorTravel();
    void devToolsButtonOnlyWhenConfigured_data();
    void devToolsButtonOnlyWhenConfigured();
    void offscreenViewSendsNoWindowPlacement();

    void realProcessGetsTheTokenThroughItsInputOnly();
    void realProcessCarriesCallsQueriesAndTexts();
    void activityPagesCloseThroughTheBrowserBridge();
    void realProcessFramesArePaintedClearWhereThePageIsClear();
    void realProcessInputReachesThePage();
    void realProcessSendsNoFramesToAHiddenView();
    void realProcessPageWindowIsOpaqueAndShaped();
    void processAnswersEveryFrame_data();
    void processAnswersEveryFrame();
    void processReportsTheWindowsItMakes();
    void processEndsAConnectionWithAnOverlongFrame();
    void processEndsAfterItsLastConnection();
    void processEndsWhenItsClientEndedWhileItStarted();
    void processesOfBothModesKeepTheirOwnStores();
    void processEndsWithItsClientThoughItsLoopIsStuck();
    void realProcessEndsCleanlyWhenAsked();
    // Last: it sends the application's about-to-quit signal.
    void programsEndWithTheClient_data();
    void programsEndWithTheClient();

private:
    // The real program, started by the test on a name of its own.
    bool startProgram();
    QProcess m_program;
    QString m_programServer;

    // A view connected to the fake process, its window created.
    bool waitCreated(RCefWidgetAbstract& view, CefFakeProcess& fake, int connections = 1);

    LogCapture m_log;
};

void TestCefView::initTestCase()
{
    m_log.start();
    RCefWidgetAbstract::reconnectDelayMs = 150;
    // A program that starts and ends at once: the fake process is the test's own server.
    RCefProcessManager::setProgramName(QStringLiteral("/bin/true"));
    setConfig("H5Server", QStringLiteral("http://pages.example"));
    setConfig("H5WebServer", QStringLiteral("https://web.example:8443"));
}

void TestCefView::init()
{
    m_log.clear();
}

bool TestCefView::waitCreated(RCefWidgetAbstract& view, CefFakeProcess& fake, int connections)
{
    return QTest::qWaitFor([&] { return fake.connectionCount() >= connections && view.isRemoteViewCreated(); }, 10000);
}

void TestCefView::frameBytes_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("load url abc") << encodeCefFrame(
        stuCefViewRequest { 1, LoadUrl, encodeCefPayload(QStringLiteral("abc")) })
                                  << QByteArray("1a000000"
                                                "0000000000000001"
                                                "00000003"
                                                "0000000a"
                                                "00000006"
                                                "006100620063");
    QTest::newRow("query response") << encodeCefFrame(
        stuCefViewRequest { 2, QueryResponse, encodeCefPayload(qint64(7), QStringLiteral("é"), true) })
                                    << QByteArray("1f000000"
                                                  "0000000000000002"
                                                  "00000007"
                                                  "0000000f"
                                                  "0000000000000007"
                                                  "00000002"
                                                  "00e9"
                                                  "01");
    QTest::newRow("move") << encodeCefFrame(stuCefViewRequest { 3, MoveView, encodeCefPayload(QPoint(100, -1)) })
                          << QByteArray("18000000"
                                        "0000000000000003"
                                        "0000000a"
                                        "00000008"
                                        "00000064"
                                        "ffffffff");
    QTest::newRow("null string") << encodeCefFrame(stuCefViewRequest { 4, SendToWeb, encodeCefPayload(QString()) })
                                 << QByteArray("14000000"
                                               "0000000000000004"
                                               "00000004"
                                               "00000004"
                                               "ffffffff");
    QTest::newRow("reply") << encodeCefFrame(stuCefViewResponse { 5, 1, 3, QStringLiteral("x"), QByteArray("\x01", 1) })
                           << QByteArray("1b000000"
                                         "0000000000000005"
                                         "00000001"
                                         "00000003"
                                         "00000002"
                                         "0078"
                                         "00000001"
                                         "01");
}

void TestCefView::frameBytes()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, hex);
    QCOMPARE(frame.toHex(), hex);
}

void TestCefView::queuedRequestsKeepTheirRules()
{
    CefFakeProcess fake;
    fake.createCode = -1; // the window is created when the test answers
    // (The native mode: its view sends its window flags.)
    QVERIFY(fake.listen(RCefProcessManager::getInstance()->nativeViewProcess()->serverName()));
    NativeView view;
    const quint64 before = nextCefRequestId();
    view.loadUrl(QStringLiteral("http://other.example/a"));
    view.sendToWeb(QStringLiteral("t1"));
    view.loadUrl(QStringLiteral("http://other.example/b"));
    view.sendToWeb(QStringLiteral("t2"));
    view.setCefWindowFlags(Qt::WindowStaysOnTopHint);
    view.sendToWeb(QStringLiteral("t3"));
    view.setCefWindowFlags(Qt::WindowStaysOnTopHint | Qt::Tool);
    view.sendQueryResponse(9, QStringLiteral("r"), true);
    view.move(100, 50);
    view.move(120, 60);
    QTRY_VERIFY_WITH_TIMEOUT(fake.countOf(CreateCefView) == 1, 10000);
    QVERIFY(!view.isRemoteViewCreated());
    QCOMPARE(fake.received().size(), 1); // nothing but the creation before the window exists

    const stuCefViewRequest create = fake.received().first().request;
    QCOMPARE(payloadValue<qint32>(create), 0);
    fake.answerCreate(fake.client(0), create.reqId, 0);
    QTRY_VERIFY(view.isRemoteViewCreated());
    QCOMPARE(view.remoteWindowHandle(), 4242);
    QTRY_COMPARE(fake.requestsOf(fake.client(0)).size(), 6);

    const QVector<stuCefViewRequest> sent = fake.requestsOf(fake.client(0));
    QStringList got = summary(sent);
    // The page URL carries parameters: compare its path only.
    for (QString& line : got) {
        if (line.startsWith(QLatin1String("3:"))) {
            line = QStringLiteral("3:") + QUrl(line.mid(2)).path();
        }
    }
    // The queue oldest first: one URL (the last), every text, and a replaced
    // request moved behind later ones.
    const QStringList expected { QStringLiteral("4:t1"), QStringLiteral("3:/b"), QStringLiteral("4:t2"),
        QStringLiteral("4:t3"), QStringLiteral("13:%1").arg(int(Qt::WindowStaysOnTopHint | Qt::Tool)),
        QStringLiteral("7:9:r:true") };
    QCOMPARE(got, expected);
    // Ids were given when the requests were made, and never repeat.
    QVERIFY(sent.at(0).reqId > before);
    QVERIFY(sent.at(0).reqId < sent.at(1).reqId); // t1 before the second URL
    QVERIFY(sent.at(1).reqId < sent.at(2).reqId);
}

void TestCefView::repliesSettleByIdOnce_data()
{
    QTest::addColumn<Replies>("replies");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("code");
    QTest::newRow("code 0 fulfils") << Replies { { 0, 0 } } << "fulfilled" << 0;
    QTest::newRow("code 3 rejects with the reply") << Replies { { 0, 3 } } << "rejected" << 3;
    QTest::newRow("repeated reply changes nothing") << Replies { { 0, 3 }, { 0, 0 } } << "rejected" << 3;
    QTest::newRow("fulfilled stays fulfilled") << Replies { { 0, 0 }, { 0, 5 } } << "fulfilled" << 0;
    QTest::newRow("unknown id is ignored") << Replies { { 1, 0 }, { 1, 2 } } << "pending" << -1;
}

void TestCefView::repliesSettleByIdOnce()
{
    QFETCH(Replies, replies);
    QFETCH(QString, outcome);
    QFETCH(int, code);
    RCefWidgetOSR view;
    RCefWidgetPrivate link(&view);
    QLocalSocket socket; // never connected: the write is dropped, the settlement is what counts
    const stuCefViewRequest request { nextCefRequestId(), LoadUrl, encodeCefPayload(QStringLiteral("x")) };
    QString state = QStringLiteral("pending");
    int settledCode = -1;
    int settlements = 0;
    link.sendRequest(&socket, request)
        .then([&](const stuCefViewResponse& reply) {
            state = QStringLiteral("fulfilled");
            settledCode = reply.code;
            ++settlements;
        })
        .fail([&](const stuCefViewResponse& reply) {
            state = QStringLiteral("rejected");
            settledCode = reply.code;
            ++settlements;
        });
    QCOMPARE(link.pendingCount(), 1);
    for (const auto& r : replies) {
        link.handleResponse(
            stuCefViewResponse { request.reqId + quint64(r.first), 0, r.second, QString(), QByteArray() });
    }
    if (outcome == QLatin1String("pending")) {
        QCOMPARE(link.pendingCount(), 1);
    } else {
        QTRY_COMPARE(settlements, 1);
        QCOMPARE(link.pendingCount(), 0);
    }
    QCOMPARE(state, outcome);
    QCOMPARE(settledCode, code);
}

void TestCefView::refusedCreationIsAskedAgain()
{
    CefFakeProcess fake;
    fake.createCode = 7;
    QVERIFY(fake.listen(offscreenServerName()));
    RCefWidgetOSR view;
    QTRY_VERIFY_WITH_TIMEOUT(fake.countOf(CreateCefView) == 1, 10000);
    view.sendToWeb(QStringLiteral("kept"));
    fake.createCode = 0;
    QTRY_VERIFY_WITH_TIMEOUT(view.isRemoteViewCreated(), 10000);
    QCOMPARE(fake.countOf(CreateCefView), 2);
    QCOMPARE(fake.connectionCount(), 1); // asked again on the same connection
    QCOMPARE(view.remoteWindowHandle(), 4242);
    QTRY_VERIFY(summary(fake.requestsOf(fake.client(0))).contains(QStringLiteral("4:kept")));

    // A late reply to the same request changes nothing.
    const quint64 firstId = fake.requestsOf(fake.client(0), true).first().reqId;
    const quint64 secondId = fake.requestsOf(fake.client(0), true).at(1).reqId;
    QSignalSpy readSpy(view.findChild<QLocalSocket*>(), &QLocalSocket::readyRead);
    fake.write(fake.client(0), CefFakeProcess::replyFrame(secondId, CreateCefView, 0, encodeCefPayload(qint32(99))));
    fake.write(fake.client(0), CefFakeProcess::replyFrame(firstId, CreateCefView, 0, encodeCefPayload(qint32(98))));
    QVERIFY(readSpy.wait());
    QCoreApplication::processEvents();
    QCOMPARE(view.remoteWindowHandle(), 4242);
}

// A page program that takes the connection and never answers the request for
// a view is ended, and the view comes up on one started anew, with what it
// was given meanwhile.
void TestCefView::unansweringProgramIsEndedAndStartedAnew()
{
    const HangingProgram hanging(400);
    const QSharedPointer<RCefProcessItem>& item = hanging.item();
    CefFakeProcess fake;
    fake.createCode = -1;
    QVERIFY(fake.listen(offscreenServerName()));
    RCefWidgetOSR view;
    QTRY_VERIFY_WITH_TIMEOUT(fake.countOf(CreateCefView) == 1, 10000);
    const qint64 hung = item->processId();
    QVERIFY(hung > 0);
    view.sendToWeb(QStringLiteral("kept"));
    fake.createCode = 0;
    QTRY_VERIFY_WITH_TIMEOUT(view.isRemoteViewCreated(), 10000);
    QCOMPARE(fake.connectionCount(), 2);
    QCOMPARE(fake.countOf(CreateCefView), 2);
    QVERIFY(item->isRunning());
    QVERIFY(item->processId() != hung);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(hung)));
    const QStringList told = m_log.lines().filter(QStringLiteral("did not answer the request for a view"));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(QStringLiteral("pid %1").arg(hung)), qPrintable(told.first()));
    QTRY_VERIFY(summary(fake.requestsOf(fake.client(1))).contains(QStringLiteral("4:kept")));
    item->kill();
    QTRY_VERIFY(!item->isRunning());
}

// A page program that starts and never listens has one deadline, however many
// views wait for it: it is ended then, and started anew after the pause of a
// failed start, the deadline doubling, until a program comes up or the views
// give up at the attempt limit.
void TestCefView::programThatNeverListensIsStartedAnew_data()
{
    QTest::addColumn<int>("listenAfterEnds"); // -1: never
    QTest::newRow("up on the third program") << 2;
    QTest::newRow("left empty at the attempt limit") << -1;
}

void TestCefView::programThatNeverListensIsStartedAnew()
{
    QFETCH(int, listenAfterEnds);
    const HangingProgram hanging(300);
    const QSharedPointer<RCefProcessItem>& item = hanging.item();
    const int attempts = RCefWidgetAbstract::maxStartAttempts;
    RCefWidgetAbstract::maxStartAttempts = 3;
    const auto restore = qScopeGuard([attempts] { RCefWidgetAbstract::maxStartAttempts = attempts; });
    QLocalServer::removeServer(offscreenServerName());
    const auto ended = [this] { return m_log.lines().filter(QStringLiteral("did not answer the request for a view")); };
    const auto starts = [this] { return m_log.lines().filter(QStringLiteral("sltProcessStart")).size(); };
    CefFakeProcess fake;
    QElapsedTimer clock;
    clock.start();
    RCefWidgetOSR view;
    RCefWidgetOSR second;
    if (listenAfterEnds >= 0) {
        QTRY_COMPARE_WITH_TIMEOUT(ended().size(), listenAfterEnds, 20000);
        QVERIFY(fake.listen(offscreenServerName()));
        QVERIFY(waitCreated(view, fake, 2));
        QVERIFY(waitCreated(second, fake, 2));
        QCOMPARE(starts(), listenAfterEnds + 1);
        QVERIFY(item->isRunning());
        QCOMPARE(item->endedBeforeFirstView(), 0);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(m_log.lines().filter(QStringLiteral("the page stays empty")).size(), 2, 20000);
        // Each program had twice the time of the one before it, and the
        // views paused 150 and 300 ms between them (a coarse timer may fire
        // up to 5 % early).
        QVERIFY2(
            clock.elapsed() >= (300 + 600 + 1200 + 150 + 300) * 95 / 100, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(ended().size(), 3);
        QCOMPARE(starts(), 3);
        QVERIFY(!item->isRunning());
        // Nothing more is started.
        QVERIFY(!QTest::qWaitFor([&] { return starts() > 3; }, 1500));
        QVERIFY(!view.isRemoteViewCreated());
    }
    // One end per program, not per view, each of a program of its own.
    QStringList pids;
    for (const QString& line : ended()) {
        const QString pid = QRegularExpression(QStringLiteral("pid (\\d+)")).match(line).captured(1);
        QVERIFY2(!pid.isEmpty() && !pids.contains(pid), qPrintable(line));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)));
        pids << pid;
    }
}

// Once its program has answered one view, a view that the program is slow
// to answer waits: the other view keeps its connection and its program, and
// goes on working.
void TestCefView::slowViewEndsNoOtherView()
{
    const HangingProgram hanging(300);
    const QSharedPointer<RCefProcessItem>& item = hanging.item();
    CefFakeProcess fake;
    fake.createCode = -1;
    QVERIFY(fake.listen(offscreenServerName()));
    RCefWidgetOSR first;
    RCefWidgetOSR second;
    QTRY_VERIFY_WITH_TIMEOUT(fake.countOf(CreateCefView) == 2, 10000);
    const qint64 program = item->processId();
    QVERIFY(program > 0);
    QVector<CefFakeProcess::Received> creations;
    for (const CefFakeProcess::Received& r : fake.received()) {
        if (r.request.type == CreateCefView) {
            creations << r;
        }
    }
    QCOMPARE(creations.size(), 2);
    QVERIFY(creations.at(0).client != creations.at(1).client);
    fake.answerCreate(creations.at(0).client, creations.at(0).request.reqId, 0);
    QTRY_VERIFY(first.isRemoteViewCreated() != second.isRemoteViewCreated());
    RCefWidgetOSR& quick = first.isRemoteViewCreated() ? first : second;
    RCefWidgetOSR& slow = first.isRemoteViewCreated() ? second : first;
    QSignalSpy quickGone(quick.findChild<QLocalSocket*>(), &QLocalSocket::disconnected);
    QSignalSpy slowGone(slow.findChild<QLocalSocket*>(), &QLocalSocket::disconnected);

    // Three times the program's time, while the quick view works.
    QElapsedTimer clock;
    clock.start();
    int sent = 0;
    QVERIFY(QTest::qWaitFor(
        [&] {
            if (clock.elapsed() > 100 * sent) {
                quick.sendToWeb(QStringLiteral("tick %1").arg(sent++));
            }
            return !quickGone.isEmpty() || !slowGone.isEmpty() || !item->isRunning() || clock.elapsed() > 900;
        },
        5000));
    QVERIFY2(quickGone.isEmpty() && slowGone.isEmpty(), "a view lost its connection");
    QVERIFY(item->isRunning());
    QCOMPARE(item->processId(), program);
    QTRY_COMPARE(summary(fake.requestsOf(creations.at(0).client)).filter(QStringLiteral("4:tick")).size(), sent);
    QVERIFY(!slow.isRemoteViewCreated());

    // The late answer still makes the slow view's window, on its first connection.
    slow.sendToWeb(QStringLiteral("waited"));
    fake.answerCreate(creations.at(1).client, creations.at(1).request.reqId, 0);
    QTRY_VERIFY(slow.isRemoteViewCreated());
    QTRY_VERIFY(summary(fake.requestsOf(creations.at(1).client)).contains(QStringLiteral("4:waited")));
    QCOMPARE(fake.connectionCount(), 2);
    QCOMPARE(m_log.lines().filter(QStringLiteral("did not answer the request for a view")), QStringList());
}

void TestCefView::mergedAndSplitFrames()
{
    CefFakeProcess fake;
    QVERIFY(fake.listen(offscreenServerName()));
    auto* view = new RCefWidgetOSR;
    QVERIFY(waitCreated(*view, fake));
    QLocalSocket* client = fake.client(0);
    QSignalSpy calls(view, &RCefWidgetAbstract::sigBroadcast);
    QSignalSpy queries(view, &RCefWidgetAbstract::sigWebQuertRequest);
    const QString page = QStringLiteral("http://pages.example/game.html?x=1");

    // Several frames in one write: handled in order; reqId 0 type 0 dropped; unknown business type logged.
    QByteArray merged;
    merged += CefFakeProcess::replyFrame(
        0, PageBroadcast, 0, encodeCefPayload(QStringLiteral("{\"funcName\":\"a\"}")), page);
    merged += CefFakeProcess::replyFrame(0, 0, 0, QByteArray("zero"));
    merged += CefFakeProcess::replyFrame(0, 9, 0, QByteArray("nine"));
    merged += CefFakeProcess::replyFrame(0, PageQuery, 0, QByteArray("{\"funcName\":\"q\",\"queryId\":4}"), page);
    merged += CefFakeProcess::replyFrame(
        0, PageBroadcast, 0, encodeCefPayload(QStringLiteral("{\"funcName\":\"b\"}")), page);
    fake.write(client, merged);
    QTRY_COMPARE(calls.size(), 2);
    QCOMPARE(queries.size(), 1);
    QCOMPARE(pageCallText(calls.at(0).at(0).toByteArray()), QStringLiteral("{\"funcName\":\"a\"}"));
    QCOMPARE(pageCallText(calls.at(1).at(0).toByteArray()), QStringLiteral("{\"funcName\":\"b\"}"));
    QCOMPARE(calls.at(0).at(1).value<RCefWidgetAbstract*>(), view);
    QCOMPARE(queries.at(0).at(0).toByteArray(), QByteArray("{\"funcName\":\"q\",\"queryId\":4}"));
    QCOMPARE(view->currentPageUrl(), QUrl(page));
    QCOMPARE(m_log.lines().filter(QStringLiteral("cef req business 9 不存在")).size(), 1);

    // One frame over three reads: handled once, when its last byte has come.
    const QByteArray split
        = CefFakeProcess::replyFrame(0, PageBroadcast, 0, encodeCefPayload(QStringLiteral("split")), page);
    QSignalSpy reads(view->findChild<QLocalSocket*>(), &QLocalSocket::readyRead);
    for (const QByteArray& part : { split.left(2), split.mid(2, 15), split.mid(17) }) {
        QCOMPARE(calls.size(), 2);
        const int before = reads.size();
        fake.write(client, part);
        QTRY_VERIFY(reads.size() > before);
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE(calls.size(), 3);
    QCOMPARE(pageCallText(calls.at(2).at(0).toByteArray()), QStringLiteral("split"));

    // A handler that deletes its view: the rest of the read is dropped, nothing reaches the dead view.
    int handled = 0;
    QPointer<RCefWidgetOSR> guard(view);
    connect(view, &RCefWidgetAbstract::sigBroadcast, this, [&handled](QByteArray, RCefWidgetAbstract* v) {
        ++handled;
        delete v;
    });
    fake.write(client, merged);
    QTRY_VERIFY(guard.isNull());
    QCoreApplication::processEvents();
    QCOMPARE(handled, 1);
}

namespace {

// A frame as the process writes it, with any body.
QByteArray rawFrame(const QByteArray& body)
{
    QByteArray frame(4, Qt::Uninitialized);
    qToLittleEndian<quint32>(quint32(body.size()), frame.data());
    return frame + body;
}

QByteArray bodyOf(const stuCefViewResponse& response)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(kCefStreamVersion);
    out << response;
    return body;
}

} // namespace

// Frames far longer than a read, in pieces: each is handled once, whole and
// in order, the frames after it in the same reads too; bytes a body holds
// after its data are passed over.
void TestCefView::longFramesInPieces()
{
    CefFakeProcess fake;
    QVERIFY(fake.listen(offscreenServerName()));
    RCefWidgetOSR view;
    QVERIFY(waitCreated(view, fake));
    QLocalSocket* client = fake.client(0);
    QSignalSpy calls(&view, &RCefWidgetAbstract::sigBroadcast);
    QSignalSpy reads(view.findChild<QLocalSocket*>(), &QLocalSocket::readyRead);
    const QString page = QStringLiteral("http://pages.example/long.html");
    const QString longText(300 * 1000, QLatin1Char('a'));
    const QByteArray first = CefFakeProcess::replyFrame(0, PageBroadcast, 0, encodeCefPayload(longText), page);
    const QByteArray second
        = CefFakeProcess::replyFrame(0, PageBroadcast, 0, encodeCefPayload(QStringLiteral("b")), page);
    const QByteArray third = rawFrame(
        bodyOf({ 0, PageBroadcast, 0, page, encodeCefPayload(longText + QLatin1Char('c')) }) + QByteArray(10, 'z'));
    const QByteArray fourth
        = CefFakeProcess::replyFrame(0, PageBroadcast, 0, encodeCefPayload(QStringLiteral("d")), page);
    const QByteArray all = first + second + third + fourth;
    const QList<int> cuts { 10, 30, 100 * 1000, first.size() + 5, first.size() + second.size() + 40,
        first.size() + second.size() + 400 * 1000, all.size() - 3, all.size() };
    int from = 0;
    for (int cut : cuts) {
        const int before = reads.size();
        fake.write(client, all.mid(from, cut - from));
        from = cut;
        QTRY_VERIFY(reads.size() > before);
    }
    QTRY_COMPARE(calls.size(), 4);
    QCOMPARE(pageCallText(calls.at(0).at(0).toByteArray()), longText);
    QCOMPARE(pageCallText(calls.at(1).at(0).toByteArray()), QStringLiteral("b"));
    QCOMPARE(pageCallText(calls.at(2).at(0).toByteArray()), longText + QLatin1Char('c'));
    QCOMPARE(pageCallText(calls.at(3).at(0).toByteArray()), QStringLiteral("d"));
    QCOMPARE(view.currentPageUrl(), QUrl(page));
    QVERIFY(view.isRemoteViewCreated());
    QCOMPARE(fake.connectionCount(), 1);
}

void TestCefView::unreadableFramesEndTheLink_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const auto lengthWord = [](quint32 length) {
        QByteArray word(4, Qt::Uninitialized);
        qToLittleEndian<quint32>(length, word.data());
        return word;
    };
    // The body's numbers, then a text length word of 3: no text is of an odd length.
    QByteArray oddText;
    {
        QDataStream out(&oddText, QIODevice::WriteOnly);
        out.setVersion(kCefStreamVersion);
        out << quint64(0) << qint32(PageBroadcast) << qint32(0) << quint32(3);
        oddText += QByteArray("abc") + QByteArray(4, '\0');
    }
    QByteArray hugeData;
    {
        QDataStream out(&hugeData, QIODevice::WriteOnly);
        out.setVersion(kCefStreamVersion);
        out << quint64(0) << qint32(PageBroadcast) << qint32(0) << QString() << quint32(1u << 30);
    }
    QTest::newRow("longer than a frame may hold") << lengthWord(kCefMaxFrameBytes + 1) + QByteArray(64, 'x');
    QTest::newRow("a body that does not read") << lengthWord(6) + QByteArray("abcdef");
    QTest::newRow("a text of an odd length") << rawFrame(oddText);
    QTest::newRow("a long frame with a text of an odd length")
        << lengthWord(300 * 1000) + oddText + QByteArray(1000, 'x');
    QTest::newRow("a long frame whose data is longer than it")
        << lengthWord(300 * 1000) + hugeData + QByteArray(1000, 'x');
}

// A frame no program of ours writes ends the connection at once, with one
// line in the log: nothing after it in the same read is handled, nothing of
// it is kept, and the view connects and makes its page again.
void TestCefView::unreadableFramesEndTheLink()
{
    QFETCH(QByteArray, bytes);
    CefFakeProcess fake;
    QVERIFY(fake.listen(offscreenServerName()));
    RCefWidgetOSR view;
    QVERIFY(waitCreated(view, fake));
    QSignalSpy calls(&view, &RCefWidgetAbstract::sigBroadcast);
    QByteArray after;
    for (int i = 0; i < 50; ++i) {
        after += CefFakeProcess::replyFrame(
            0, PageBroadcast, 0, encodeCefPayload(QStringLiteral("after")), QStringLiteral("http://pages.example/"));
    }
    fake.write(fake.client(0), bytes + after);
    QTRY_VERIFY(!view.isRemoteViewCreated());
    QVERIFY(waitCreated(view, fake, 2));
    QCOMPARE(calls.size(), 0);
    QCOMPARE(m_log.lines().filter(QStringLiteral("[CEFLOG] the page program sent")).size(), 1);
}

void TestCefView::reconnectionLosesNothing()
{
    CefFakeProcess fake;
    QVERIFY(fake.listen(offscreenServerName()));
    RCefWidgetOSR view;
    QVERIFY(waitCreated(view, fake));
    view.loadUrl(QStringLiteral("http://other.example/page"));
    view.setCefWindowFlags(Qt::WindowStaysOnTopHint);
    view.setRemoteShape(QRegion(0, 0, 188, 120));
    view.resize(320, 240);
    view.show();
    QTRY_VERIFY(summary(fake.requestsOf(fake.client(0))).contains(QStringLiteral("11:true")));

    fake.client(0)->abort(); // the process went away
    QTRY_VERIFY(!view.isRemoteViewCreated());
    view.sendToWeb(QStringLiteral("during"));
    QTRY_VERIFY_WITH_TIMEOUT(fake.connectionCount() == 2 && view.isRemoteViewCreated(), 10000);
    QCOMPARE(view.remoteWindowHandle(), 4243);
    QTRY_COMPARE(fake.requestsOf(fake.client(1)).size(), 4);
    QStringList got = summary(fake.requestsOf(fake.client(1)));
    got[1] = QStringLiteral("3:") + QUrl(got.at(1).mid(2)).path();
    // (Off-screen the page has no window: no place, flags or shape, before or after.)
    const QStringList expected { QStringLiteral("9:320x240"), QStringLiteral("3:/page"), QStringLiteral("11:true"),
        QStringLiteral("4:during") };
    QCOMPARE(got, expected);
}

void TestCefView::nothingAfterCloseWidget()
{
    CefFakeProcess fake;
    QVERIFY(fake.listen(offscreenServerName()));
    auto* closing = new RCefWidgetOSR;
    QPointer<RCefWidgetOSR> guard(closing);
    QVERIFY(waitCreated(*closing, fake));
    closing->closeWidget();
    QTRY_VERIFY(guard.isNull());

    // A second view's own reconnection is the clock: by the time it has
    // reconnected, a reconnection of the closed view would have come too.
    RCefWidgetOSR other;
    QVERIFY(waitCreated(other, fake, 2));
    fake.client(1)->abort();
    QTRY_VERIFY(!other.isRemoteViewCreated());
    QTRY_VERIFY_WITH_TIMEOUT(other.isRemoteViewCreated(), 10000);
    QCOMPARE(fake.connectionCount(), 3);
    QCOMPARE(fake.countOf(CreateCefView), 3);
}

void TestCefView::programThatDoesNotListenYetIsWaitedForQuietly()
{
    // The page program has started but listens a moment later: the view
    // connects once it does, and the log has no error of the wait.
    CefFakeProcess fake;
    QLocalServer::removeServer(offscreenServerName());
    RCefWidgetOSR view;
    auto* socket = view.findChild<QLocalSocket*>();
    QVERIFY(socket);
    QSignalSpy refused(socket, &QLocalSocket::errorOccurred);
    QTRY_VERIFY_WITH_TIMEOUT(refused.size() >= 2, 10000); // tried, and tried again
    QVERIFY(!view.isRemoteViewCreated());
    QVERIFY(fake.listen(offscreenServerName()));
    QVERIFY(waitCreated(view, fake));
    QCOMPARE(m_log.lines().filter(QStringLiteral("sltSocketErr")), QStringList());
}

void TestCefView::missingProgramKeepsTheLoopResponsive()
{
    // The event loop's longest pause while a view tries a page program that
    // does not exist, against its longest pause for as long with nothing else
    // going on, taken just after in the same run: a start that waits for the
    // program stands out, a machine busy with other work slows both alike.
    RCefProcessManager::setProgramName(QStringLiteral("/nonexistent/libRRCefView"));
    auto pauses = std::make_unique<LoopLatency>(10);
    {
        RCefWidgetOSR view;
        view.sendToWeb(QStringLiteral("waiting"));
        QTRY_VERIFY_WITH_TIMEOUT(m_log.lines().filter(QStringLiteral("[CEFLOG] connectRemoteView")).size() >= 3, 10000);
        QVERIFY(!view.isRemoteViewCreated());
    }
    const qint64 during = pauses->longestPauseMs();
    const qint64 took = pauses->elapsed();
    pauses.reset();
    RCefProcessManager::setProgramName(QStringLiteral("/bin/true"));
    QVERIFY(!m_log.lines().filter(QStringLiteral("stlProcessError")).isEmpty());
    LoopLatency idle(10);
    (void)QTest::qWaitFor([&] { return idle.elapsed() >= took; }, int(took) + 10000);
    const qint64 quiet = idle.longestPauseMs();
    const QString figures = QStringLiteral("longest pause of the event loop %1 ms while the view tried, %2 ms without")
                                .arg(during)
                                .arg(quiet);
    qInfo("%s", qPrintable(figures));
    // Ten-millisecond ticks are coarse: short pauses are not told apart.
    QVERIFY2(during <= qMax<qint64>(4 * quiet, 200), qPrintable(figures));
}

// A page program missing from the application's folder is said once, tried a
// few times with a growing pause, and then the view stays empty: no endless loop.
void TestCefView::missingProgramIsToldOnceThenLeftEmpty()
{
    RCefProcessManager::setProgramName(QStringLiteral("libNoSuchPageProgram.exe"));
    const int attempts = RCefWidgetAbstract::maxStartAttempts;
    RCefWidgetAbstract::maxStartAttempts = 4;
    // Set back however this ends: the later views of the run start the program.
    const auto restore = qScopeGuard([attempts] {
        RCefWidgetAbstract::maxStartAttempts = attempts;
        RCefProcessManager::setProgramName(QStringLiteral("/bin/true"));
    });
    m_log.clear();
    QElapsedTimer clock;
    clock.start();
    {
        RCefWidgetOSR view;
        RCefWidgetOSR second;
        QTRY_COMPARE_WITH_TIMEOUT(m_log.lines().filter(QStringLiteral("the page stays empty")).size(), 2, 10000);
        // Pauses of 150, 300 and 600 ms between the four attempts (a coarse
        // timer may fire up to 5 % early).
        QVERIFY2(clock.elapsed() >= (150 + 300 + 600) * 95 / 100, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!view.isRemoteViewCreated());
        const int tries = m_log.lines().filter(QStringLiteral("[CEFLOG] connectRemoteView")).size();
        QCOMPARE(tries, 2 * 4);
        QCOMPARE(m_log.lines().filter(QStringLiteral("libNoSuchPageProgram.exe is not in")).size(), 1);
        // Nothing more comes.
        QVERIFY(!QTest::qWaitFor(
            [&] { return m_log.lines().filter(QStringLiteral("[CEFLOG] connectRemoteView")).size() > tries; }, 1500));
    }
}

void TestCefView::processItemsPerMode()
{
    RCefProcessManager* manager = RCefProcessManager::getInstance();
    QCOMPARE(manager->offscreenViewProcess(), manager->offscreenViewProcess());
    const auto native = manager->nativeViewProcess();
    QVERIFY(native != manager->offscreenViewProcess());
    const QRegularExpression uuid(
        QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
    QVERIFY(uuid.match(native->serverName()).hasMatch());
    QVERIFY(native->serverName() != manager->offscreenViewProcess()->serverName());

    // A start while starting starts nothing more.
    bool first = false;
    bool second = false;
    native->start(QStringLiteral("0")).then([&](bool ok) { first = ok; });
    native->start(QStringLiteral("0")).then([&](bool ok) { second = ok; });
    QTRY_VERIFY(first && second);
    QCOMPARE(m_log.lines().filter(QStringLiteral("sltProcessStart")).size(), 1);
    QCOMPARE(native->program(), QStringLiteral("/bin/true"));
    QCOMPARE(native->arguments(), QStringList({ native->serverName(), QStringLiteral("0") }));
}

void TestCefView::pageParams_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("values");
    QTest::newRow("user id replaced") << "http://other.example/p?userId=1"
                                      << "userId"
                                      << "77";
    QTest::newRow("isAudio added beside") << "http://other.example/p?isAudio=1"
                                          << "isAudio"
                                          << "1,0";
    QTest::newRow("platform") << "http://other.example/p"
                              << "platformId"
                              << "pc_anchor";
    QTest::newRow("no avatar switch") << "http://other.example/p"
                                      << "notClickAvatar"
                                      << "false";
    QTest::newRow("no cached user") << "http://other.example/p"
                                    << "funLevel"
                                    << "0";
    QTest::newRow("session on own page") << "http://pages.example/p?sessionId=old"
                                         << "sessionId"
                                         << "sess-123456789";
    QTest::newRow("session on second page server") << "https://web.example:8443/p"
                                                   << "sessionId"
                                                   << "sess-123456789";
    QTest::newRow("no session elsewhere") << "http://other.example/p?sessionId=given"
                                          << "sessionId"
                                          << "";
    QTest::newRow("no session on other port") << "https://web.example:9443/p"
                                              << "sessionId"
                                              << "";
    QTest::newRow("no tick token elsewhere") << "http://other.example/p?tickToken=t"
                                             << "tickToken"
                                             << "";
}

void TestCefView::pageParams()
{
    QFETCH(QString, url);
    QFETCH(QString, key);
    QFETCH(QString, values);
    setConfig("userId", QStringLiteral("77"));
    setConfig("sessionId", QStringLiteral("sess-123456789"));
    const QUrlQuery query(QUrl(RCefWidgetAbstract::addPageParams(QUrl(url))));
    QCOMPARE(query.allQueryItemValues(key).join(QLatin1Char(',')), values);
}

void TestCefView::sessionIdReachesOwnPagesOnly()
{
    setConfig("sessionId", QStringLiteral("sess-123456789"));
    CefFakeProcess fake;
    QVERIFY(fake.listen(offscreenServerName()));
    RCefWidgetOSR own;
    RCefWidgetOSR other;
    QVERIFY(waitCreated(own, fake, 1));
    QVERIFY(waitCreated(other, fake, 2));
    own.loadUrl(QStringLiteral("http://pages.example/own.html"));
    other.loadUrl(QStringLiteral("http://other.example/page.html"));
    emit rSignalsMgr::getInstance()->sigSessionIdChanged();
    QTRY_COMPARE(fake.countOf(SendToWeb), 1);
    const QStringList sent = summary(fake.requestsOf(fake.client(0))) + summary(fake.requestsOf(fake.client(1)));
    QVERIFY(sent.contains(QStringLiteral("4:{\"sessionId\":\"sess-123456789\",\"type\":\"refreshSessionId\"}")));
    // The session id never reaches the log in clear.
    QVERIFY(!m_log.lines().filter(QStringLiteral("[CEFLOG] loadUrl")).isEmpty());
    QVERIFY(m_log.lines().filter(QStringLiteral("sess-123456789")).isEmpty());
}

void TestCefView::moverDragsByTheCursorTravel()
{
    // A view laid inside a window follows the cursor; a view that is a
    // window of its own is the window manager's to move (refused here: it
    // stays where it is).
    RCefWidgetOSR window;
    window.setMovable(true);
    window.move(100, 100);
    window.beginMoveWidget(Json::Value(), &window);
    QCursor::setPos(QCursor::pos() + QPoint(30, 10));
    window.endMoveWidget(Json::Value(), &window);
    QCOMPARE(window.pos(), QPoint(100, 100));

    QWidget holder;
    holder.resize(800, 800);
    auto* laid = new RCefWidgetOSR(&holder);
    RCefWidgetOSR& view = *laid;
    view.setMovable(true);
    view.setMovable(true);
    QCOMPARE(view.findChildren<RCefWidgetMover*>().size(), 1);
    view.move(100, 100);
    const Json::Value none;
    QCursor::setPos(500, 500);
    if (QCursor::pos() != QPoint(500, 500)) {
        QSKIP("this platform does not move the cursor");
    }
    view.endMoveWidget(none, &view);
    QCOMPARE(view.pos(), QPoint(100, 100));
    view.beginMoveWidget(none, &view);
    QCursor::setPos(530, 510);
    view.endMoveWidget(none, &view); // also between two ticks: the end makes the last step
    QCOMPARE(view.pos(), QPoint(130, 110));
    QCursor::setPos(600, 600);
    QCoreApplication::processEvents();
    QCOMPARE(view.pos(), QPoint(130, 110));

    QPointer<RCefWidgetMover> old = view.findChild<RCefWidgetMover*>();
    view.setMovable(false);
    view.setMovable(true);
    QTRY_VERIFY(old.isNull());
    QCOMPARE(view.findChildren<RCefWidgetMover*>().size(), 1);
}

void TestCefView::devToolsButtonOnlyWhenConfigured_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("shown");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("absent") << "" << false;
    QTest::newRow("text") << "yes" << false;
}

void TestCefView::devToolsButtonOnlyWhenConfigured()
{
    QFETCH(QString, setting);
    QFETCH(bool, shown);
    setConfig("CEF_ShowDevToos", setting);
    CefFakeProcess fake;
    QVERIFY(fake.listen(offscreenServerName()));
    RCefWidgetOSR view;
    view.setGeometry(200, 150, 400, 300);
    view.show();
    QVERIFY(waitCreated(view, fake));
    QTRY_VERIFY(summary(fake.requestsOf(fake.client(0))).contains(QStringLiteral("11:true")));
    QCoreApplication::processEvents();
    auto* button = view.findChild<QPushButton*>();
    setConfig("CEF_ShowDevToos", QString());
    if (!shown) {
        QVERIFY(!button);
        view.openOrCloseDevTools(); // still there for callers
        QTRY_VERIFY(summary(fake.requestsOf(fake.client(0))).contains(QStringLiteral("8:1")));
        return;
    }
    QVERIFY(button);
    QTRY_VERIFY(button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("devTools"));
    QCOMPARE(button->size(), QSize(60, 30));
    QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) <= button->width());
    // Just right of the view, its bottom 10 pixels above the view's bottom.
    QCOMPARE(button->pos(), QPoint(200 + 400 + 10, 150 + 300 - 30 - 10));
    view.move(100, 100);
    QTRY_COMPARE(button->pos(), QPoint(100 + 400 + 10, 100 + 300 - 30 - 10));
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(summary(fake.requestsOf(fake.client(0))).contains(QStringLiteral("8:1")));
}

// Off-screen, the page has no window on any screen: the view tells its size
// and visibility, never a place, shape, owner or window flags, however it or
// its window moves.
void TestCefView::offscreenViewSendsNoWindowPlacement()
{
    CefFakeProcess fake;
    fake.createCode = -1;
    QVERIFY(fake.listen(offscreenServerName()));
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.resize(400, 300);
    auto* view = new RCefWidgetOSR(&window);
    view->setGeometry(20, 30, 200, 100);
    view->setRemoteShape(QRegion(0, 0, 50, 50));
    view->setCefWindowOwner(77);
    view->setCefWindowFlags(Qt::WindowDoesNotAcceptFocus);
    window.move(100, 100);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(fake.countOf(CreateCefView) == 1, 10000);
    fake.answerCreate(fake.client(0), fake.received().first().request.reqId, 0);
    QTRY_VERIFY(view->isRemoteViewCreated());
    QTRY_VERIFY(summary(fake.requestsOf(fake.client(0))).contains(QStringLiteral("11:true")));

    window.move(300, 200);
    view->move(40, 50);
    view->resize(300, 200);
    view->setRemoteShape(QRegion(0, 0, 60, 60));
    view->setCefWindowOwner(78);
    view->hide();
    QTRY_VERIFY(summary(fake.requestsOf(fake.client(0))).endsWith(QStringLiteral("11:false")));
    const QStringList sent = summary(fake.requestsOf(fake.client(0)));
    QVERIFY2(sent.contains(QStringLiteral("9:300x200")), qPrintable(sent.join(QLatin1Char(' '))));
    for (const qint32 type : { MoveView, SetWindowShape, SetWindowOwner, SetWindowFlags, ActivateView }) {
        QVERIFY2(fake.countOf(type) == 0, qPrintable(QStringLiteral("type %1 sent: ").arg(type) + sent.join(' ')));
    }
    // The shape is the view's own, a page that takes no keys leaves the focus.
    QCOMPARE(view->mask(), QRegion(0, 0, 60, 60));
    QCOMPARE(view->focusPolicy(), Qt::NoFocus);
}

namespace {

// A page the off-screen process draws: a green square at the top left on a
// clear page; its script answers the texts the client sends.
const QByteArray kFramePage = QByteArrayLiteral(
    "<!DOCTYPE html><html><body style=\"margin:0;background:transparent\">"
    "<div id=\"box\" style=\"position:absolute;left:0;top:0;width:60px;height:50px;background:rgb(0,200,0)\"></div>"
    "<input id=\"text\" style=\"position:absolute;left:100px;top:0;width:80px;height:30px\">"
    "<script>"
    "document.addEventListener('mousedown', function (e) {"
    "  peltraCef.call('pressed', { x: e.clientX, y: e.clientY, button: e.button }); });"
    "document.addEventListener('click', function (e) {"
    "  peltraCef.call('clicked', { x: e.clientX, y: e.clientY }); });"
    "document.getElementById('text').addEventListener('input', function (e) {"
    "  peltraCef.call('typed', { text: e.target.value }); });"
    "peltraCef.onMessage(function (t) {"
    "  if (t === 'blue') { document.getElementById('box').style.background = 'rgb(0,0,255)';"
    "    setTimeout(function () { peltraCef.call('painted', {}); }, 300); }"
    "  else { peltraCef.call('pong', {}); } });"
    "peltraCef.call('ready', {});"
    "</script></body></html>");

bool hasCall(const QStringList& calls, const QString& name)
{
    for (const QString& call : calls) {
        if (QJsonDocument::fromJson(call.toUtf8()).object().value(QStringLiteral("funcName")).toString() == name) {
            return true;
        }
    }
    return false;
}

QJsonObject callParam(const QStringList& calls, const QString& name)
{
    for (const QString& call : calls) {
        const QJsonObject object = QJsonDocument::fromJson(call.toUtf8()).object();
        if (object.value(QStringLiteral("funcName")).toString() == name) {
            return object.value(QStringLiteral("param")).toObject();
        }
    }
    return QJsonObject();
}

#ifdef PELTRA_CEFVIEW_PROGRAM
// An off-screen view of the real page program, of the given size, keeping
// what its page calls (as text) and asks (as queries), and a server of the
// test's pages: kFramePage at /frame.html, and what the test routes.
struct ProgramPage
{
    explicit ProgramPage(const QSize& size)
    {
        RCefProcessManager::setProgramName(QStringLiteral(PELTRA_CEFVIEW_PROGRAM));
        http.route(QStringLiteral("/frame.html"), 200, kFramePage, QByteArrayLiteral("text/html; charset=utf-8"));
        QObject::connect(&view, &RCefWidgetAbstract::sigBroadcast, &view,
            [this](QByteArray data, RCefWidgetAbstract*) { calls << pageCallText(data); });
        QObject::connect(&view, &RCefWidgetAbstract::sigWebQuertRequest, &view,
            [this](QByteArray data, RCefWidgetAbstract*) { queries << QJsonDocument::fromJson(data).object(); });
        view.resize(size);
    }
    // Shows the view and, once its window is on the screen, loads the page
    // at path; false when the window never came up.
    bool open(const QString& path = QStringLiteral("/frame.html"))
    {
        view.show();
        if (!QTest::qWaitForWindowExposed(&view)) {
            return false;
        }
        view.loadUrl(http.url(path).toString());
        return true;
    }

    TinyHttpServer http;
    QStringList calls;
    QList<QJsonObject> queries;
    // Declared last, so that it goes first, before what its page's calls land in.
    RCefWidgetOSR view;
};
#endif

} // namespace

// The program started by the client serves its own pages with the client's
// token, which it took from its input: neither it nor what it started has the
// token in its environment or arguments, which /proc shows for their whole life.
void TestCefView::realProcessGetsTheTokenThroughItsInputOnly()
{
#ifndef PELTRA_CEFVIEW_PROGRAM
    QSKIP("the browser-view program is not built");
#else
    RCefProcessManager::setProgramName(QStringLiteral(PELTRA_CEFVIEW_PROGRAM));
    RawHttpServer http;
    rlocalclient::addOwnOrigin(http.url(QString()));
    http.route("/own.html", "<!DOCTYPE html><html><body><img src=\"pic.png\"></body></html>", "text/html");
    http.route("/pic.png", "x", "image/png");
    RCefWidgetOSR view;
    view.resize(200, 150);
    view.show();
    view.loadUrl(http.url(QStringLiteral("/own.html")).toString());
    auto tokenOf = [&http](const QByteArray& path) -> QByteArray {
        for (const RawHttpServer::Request& request : http.requests()) {
            if (request.path == path) {
                return request.headers.value(rlocalclient::headerName().toLower(), QByteArrayLiteral("<none>"));
            }
        }
        return QByteArray();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!tokenOf("/pic.png").isEmpty(), 60000);
    rlocalclient::removeOwnOrigin(http.url(QString()));
    const QByteArray token = rlocalclient::token();
    QCOMPARE(tokenOf("/pic.png"), token);

    const QList<qint64> processes = programProcesses(QStringLiteral(PELTRA_CEFVIEW_PROGRAM));
    QVERIFY(!processes.isEmpty());
    for (const qint64 pid : processes) {
        for (const QString& file : { QStringLiteral("environ"), QStringLiteral("cmdline") }) {
            QFile proc(QStringLiteral("/proc/%1/%2").arg(pid).arg(file));
            if (!proc.open(QIODevice::ReadOnly)) {
                continue; // gone meanwhile
            }
            QVERIFY2(!proc.readAll().contains(token), qPrintable(proc.fileName()));
        }
    }
#endif
}

void TestCefView::realProcessCarriesCallsQueriesAndTexts()
{
#ifndef PELTRA_CEFVIEW_PROGRAM
    QSKIP("the browser-view program is not built");
#else
    ProgramPage page(QSize(400, 300));
    const QStringList& calls = page.calls;
    const QList<QJsonObject>& queries = page.queries;
    RCefWidgetOSR& view = page.view;
    page.http.route(QStringLiteral("/cef.html"), 200,
        QByteArrayLiteral(
            "<!DOCTYPE html><html><body>cef page<script>"
            "peltraCef.onMessage(function (t) { peltraCef.call('echoText', { text: t }); });"
            "peltraCef.call('hello', { a: 1 });"
            "peltraCef.query('getRoomId', {}).then(function (r) { peltraCef.call('answer', { text: r }); });"
            "peltraCef.query({ funcName: 'bad', param: {} }).catch(function (e) {"
            "  peltraCef.call('refused', { text: e.message }); });"
            "</script></body></html>"),
        QByteArrayLiteral("text/html; charset=utf-8"));
    QVERIFY(page.open(QStringLiteral("/cef.html")));
    QTRY_VERIFY_WITH_TIMEOUT(view.isRemoteViewCreated(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(queries.size() == 2 && !calls.isEmpty(), 60000);

    const QJsonObject hello = QJsonDocument::fromJson(calls.first().toUtf8()).object();
    QCOMPARE(hello.value(QStringLiteral("funcName")).toString(), QStringLiteral("hello"));
    QCOMPARE(hello.value(QStringLiteral("param")).toObject().value(QStringLiteral("a")).toInt(), 1);
    QCOMPARE(view.currentPageUrl().path(), QStringLiteral("/cef.html"));
    QCOMPARE(view.currentPageUrl().port(), page.http.url(QString()).port());
    QCOMPARE(queries.at(0).value(QStringLiteral("funcName")).toString(), QStringLiteral("getRoomId"));
    const qint64 good = queries.at(0).value(QStringLiteral("queryId")).toInt();
    const qint64 bad = queries.at(1).value(QStringLiteral("queryId")).toInt();
    QVERIFY(good != bad);

    view.sendQueryResponse(good, QStringLiteral("room \"9\" \\ %2"), true);
    view.sendQueryResponse(bad, QStringLiteral("no"), false);
    view.sendToWeb(QStringLiteral("ping"));
    auto callOf = [&](const QString& name) {
        for (const QString& call : calls) {
            const QJsonObject object = QJsonDocument::fromJson(call.toUtf8()).object();
            if (object.value(QStringLiteral("funcName")).toString() == name) {
                return object.value(QStringLiteral("param")).toObject().value(QStringLiteral("text")).toString();
            }
        }
        return QStringLiteral("<none>");
    };
    QTRY_COMPARE_WITH_TIMEOUT(callOf(QStringLiteral("answer")), QStringLiteral("room \"9\" \\ %2"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(callOf(QStringLiteral("refused")), QStringLiteral("no"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(callOf(QStringLiteral("echoText")), QStringLiteral("ping"), 20000);
#endif
}

// The world's activity pages, shown in a browser view (an activity link opens
// them there), reach the client through that view's bridge: their "关闭"
// is the view's close call, and nothing else takes the bridge's channel.
void TestCefView::activityPagesCloseThroughTheBrowserBridge()
{
#ifndef PELTRA_CEFVIEW_PROGRAM
    QSKIP("the browser-view program is not built");
#else
    QFile script(peltra::test::sourceDir() + QStringLiteral("/src/resources/world/h5/activity/activity.js"));
    QVERIFY(script.open(QIODevice::ReadOnly));
    ProgramPage page(QSize(400, 300));
    const QStringList& calls = page.calls;
    const QList<QJsonObject>& queries = page.queries;
    RCefWidgetOSR& view = page.view;
    page.http.route(QStringLiteral("/h5/qwebchannel.js"), 200, peltra::guardedWebChannelScript(),
        QByteArrayLiteral("application/javascript"));
    page.http.route(
        QStringLiteral("/h5/activity/activity.js"), 200, script.readAll(), QByteArrayLiteral("application/javascript"));
    // The page's own button, pressed once the page is up; then a query of
    // the bridge must still be answered.
    page.http.route(QStringLiteral("/h5/activity/page.html"), 200,
        QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                          "<script src=\"/h5/qwebchannel.js\"></script>"
                          "<script src=\"/h5/activity/activity.js\"></script></head><body>"
                          "<button id=\"close\" onclick=\"post({ action: 0 })\">关闭</button><script>"
                          "window.addEventListener('load', function () {"
                          "  setTimeout(function () {"
                          "    document.getElementById('close').click();"
                          "    peltraCef.query('getRoomId', {}).then(function (r) {"
                          "      peltraCef.call('answer', { text: r }); });"
                          "  }, 200);"
                          "});"
                          "</script></body></html>"),
        QByteArrayLiteral("text/html; charset=utf-8"));
    QVERIFY(page.open(QStringLiteral("/h5/activity/page.html")));
    QTRY_VERIFY_WITH_TIMEOUT(view.isRemoteViewCreated(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!calls.isEmpty() && !queries.isEmpty(), 60000);
    const QJsonObject close = QJsonDocument::fromJson(calls.first().toUtf8()).object();
    QCOMPARE(close.value(QStringLiteral("funcName")).toString(), QStringLiteral("closeWidget"));
    view.sendQueryResponse(queries.first().value(QStringLiteral("queryId")).toInt(), QStringLiteral("20001"), true);
    QTRY_VERIFY_WITH_TIMEOUT(calls.size() == 2, 20000);
    const QJsonObject answer = QJsonDocument::fromJson(calls.last().toUtf8()).object();
    QCOMPARE(answer.value(QStringLiteral("funcName")).toString(), QStringLiteral("answer"));
#endif
}

// The process draws the page in memory and its frames reach the view, which
// paints them: the page's colour where it draws, and where the page is clear
// what lies beneath the view in its window's overlay.
void TestCefView::realProcessFramesArePaintedClearWhereThePageIsClear()
{
#ifndef PELTRA_CEFVIEW_PROGRAM
    QSKIP("the browser-view program is not built");
#else
    // The window first: the page's view, in its overlay, goes before it.
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(200, 0, 0));
    window.setPalette(palette);
    window.resize(400, 300);
    ProgramPage page(QSize(200, 100));
    RCefWidgetOSR* view = &page.view;
    peltra::putInOverlay(view, &window, peltra::OverlayKind::Popups);
    peltra::placeInWindow(view, QPoint(50, 40));
    window.show();
    QVERIFY(page.open());
    QTRY_VERIFY_WITH_TIMEOUT(hasCall(page.calls, QStringLiteral("ready")), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(view->grab().toImage().pixelColor(10, 10) == QColor(0, 200, 0), 20000);
    QCOMPARE(view->lastFrame().size(), QSize(200, 100));
    QCOMPARE(view->lastFrame().pixelColor(150, 80).alpha(), 0);
    const QImage whole = window.grab().toImage();
    QCOMPARE(whole.pixelColor(50 + 10, 40 + 10), QColor(0, 200, 0));
    QCOMPARE(whole.pixelColor(50 + 150, 40 + 80), QColor(200, 0, 0)); // the window beneath, through the page
#endif
}

// The host's clicks and keys on the view reach the page at the same place in
// the page's coordinates.
void TestCefView::realProcessInputReachesThePage()
{
#ifndef PELTRA_CEFVIEW_PROGRAM
    QSKIP("the browser-view program is not built");
#else
    ProgramPage page(QSize(200, 100));
    const QStringList& calls = page.calls;
    RCefWidgetOSR& view = page.view;
    QVERIFY(page.open());
    QTRY_VERIFY_WITH_TIMEOUT(hasCall(calls, QStringLiteral("ready")), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(view.framesReceived() > 0, 20000);

    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    QTRY_VERIFY_WITH_TIMEOUT(hasCall(calls, QStringLiteral("clicked")), 20000);
    QCOMPARE(callParam(calls, QStringLiteral("pressed")).value(QStringLiteral("x")).toInt(), 30);
    QCOMPARE(callParam(calls, QStringLiteral("pressed")).value(QStringLiteral("y")).toInt(), 40);
    QCOMPARE(callParam(calls, QStringLiteral("clicked")).value(QStringLiteral("x")).toInt(), 30);
    QCOMPARE(callParam(calls, QStringLiteral("clicked")).value(QStringLiteral("y")).toInt(), 40);

    // A click into the page's text box, then keys: they land in it.
    view.activateWindow();
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(140, 15));
    QTRY_VERIFY(view.hasFocus());
    QTest::keyClicks(&view, QStringLiteral("ab"));
    QTRY_COMPARE_WITH_TIMEOUT(
        calls.isEmpty() ? QString() : [&calls] {
            QString last;
            for (const QString& call : calls) {
                const QJsonObject object = QJsonDocument::fromJson(call.toUtf8()).object();
                if (object.value(QStringLiteral("funcName")).toString() == QLatin1String("typed")) {
                    last = object.value(QStringLiteral("param")).toObject().value(QStringLiteral("text")).toString();
                }
            }
            return last;
        }(),
        QStringLiteral("ab"), 20000);
#endif
}

// A hidden view is sent no frames, however the page changes meanwhile; shown
// again it gets the page as it is now.
void TestCefView::realProcessSendsNoFramesToAHiddenView()
{
#ifndef PELTRA_CEFVIEW_PROGRAM
    QSKIP("the browser-view program is not built");
#else
    ProgramPage page(QSize(200, 100));
    const QStringList& calls = page.calls;
    RCefWidgetOSR& view = page.view;
    QVERIFY(page.open());
    QTRY_VERIFY_WITH_TIMEOUT(hasCall(calls, QStringLiteral("ready")), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(view.lastFrame().pixelColor(10, 10) == QColor(0, 200, 0), 20000);

    view.hide();
    // Every frame sent before the process hid its view is in before its answer.
    view.sendToWeb(QStringLiteral("ping"));
    QTRY_VERIFY_WITH_TIMEOUT(hasCall(calls, QStringLiteral("pong")), 20000);
    const quint64 before = view.framesReceived();
    view.sendToWeb(QStringLiteral("blue"));
    QTRY_VERIFY_WITH_TIMEOUT(hasCall(calls, QStringLiteral("painted")), 20000);
    QCOMPARE(view.framesReceived(), before);

    view.show();
    QTRY_VERIFY_WITH_TIMEOUT(view.framesReceived() > before, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(view.grab().toImage().pixelColor(10, 10), QColor(0, 0, 255), 20000);
#endif
}

// A page window the host opens is a window of the client's own: opaque, its
// mask what the page draws, so no desktop shows its clear parts black.
void TestCefView::realProcessPageWindowIsOpaqueAndShaped()
{
#ifndef PELTRA_CEFVIEW_PROGRAM
    QSKIP("the browser-view program is not built");
#else
    ProgramPage page(QSize(200, 100));
    RCefWidgetOSR& view = page.view;
    QVERIFY(page.open());
    QTRY_VERIFY_WITH_TIMEOUT(view.lastFrame().pixelColor(10, 10) == QColor(0, 200, 0), 60000);
    QVERIFY(view.isWindow());
    QVERIFY(!view.testAttribute(Qt::WA_TranslucentBackground));
    QTRY_VERIFY(!peltra::shapeOf(&view).isEmpty());
    QVERIFY(peltra::shapeOf(&view).contains(QPoint(10, 10))); // the green box
    QVERIFY(peltra::shapeOf(&view).contains(QPoint(140, 15))); // the text box
    QVERIFY(!peltra::shapeOf(&view).contains(QPoint(150, 80))); // clear
#endif
}

bool TestCefView::startProgram()
{
#ifdef PELTRA_CEFVIEW_PROGRAM
    if (m_program.state() == QProcess::Running) {
        return true;
    }
    m_programServer = QUuid::createUuid().toString();
    m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_program.start(QStringLiteral(PELTRA_CEFVIEW_PROGRAM), { m_programServer, QStringLiteral("1") });
    if (!m_program.waitForStarted(30000)) {
        return false;
    }
    // Nothing to hand over: its input ends at once.
    m_program.closeWriteChannel();
    return waitListening(m_programServer);
#else
    return false;
#endif
}

void TestCefView::processAnswersEveryFrame_data()
{
    QTest::addColumn<bool>("created");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("code");
    QTest::newRow("create") << false << 1 << encodeCefPayload(qint32(0)) << 0;
    QTest::newRow("create without payload") << false << 1 << QByteArray() << 2;
    QTest::newRow("load before create") << false << 3 << encodeCefPayload(QStringLiteral("about:blank")) << 3;
    QTest::newRow("unused type 2") << true << 2 << encodeCefPayload(qint32(0)) << 1;
    QTest::newRow("unknown type 99") << true << 99 << QByteArray() << 1;
    QTest::newRow("business type from a view") << true << 5 << encodeCefPayload(QStringLiteral("x")) << 1;
    QTest::newRow("load") << true << 3 << encodeCefPayload(QStringLiteral("about:blank")) << 0;
    QTest::newRow("load, payload cut short")
        << true << 3 << encodeCefPayload(QStringLiteral("about:blank")).left(9) << 2;
    QTest::newRow("text") << true << 4 << encodeCefPayload(QStringLiteral("hi")) << 0;
    QTest::newRow("query reply") << true << 7 << encodeCefPayload(qint64(3), QStringLiteral("r"), true) << 0;
    QTest::newRow("query reply without flag") << true << 7 << encodeCefPayload(qint64(3), QStringLiteral("r")) << 2;
    QTest::newRow("resize") << true << 9 << encodeCefPayload(QSize(300, 200)) << 0;
    QTest::newRow("resize with one number") << true << 9 << encodeCefPayload(qint32(300)) << 2;
    QTest::newRow("move") << true << 10 << encodeCefPayload(QPoint(5, 6)) << 0;
    QTest::newRow("visible") << true << 11 << encodeCefPayload(true) << 0;
    QTest::newRow("activate") << true << 12 << encodeCefPayload(qint32(1)) << 0;
    QTest::newRow("flags") << true << 13 << encodeCefPayload(qint32(Qt::WindowStaysOnTopHint)) << 0;
    QTest::newRow("reserved number") << true << 14 << encodeCefPayload(qint32(4)) << 0;
    QTest::newRow("reserved text") << true << 15 << encodeCefPayload(QStringLiteral("x")) << 0;
    QTest::newRow("shape") << true << 16 << encodeCefPayload(QRegion(0, 0, 188, 120)) << 0;
    QTest::newRow("whole window again") << true << 16 << encodeCefPayload(QRegion()) << 0;
    QTest::newRow("input: click") << true << int(ViewInput)
                                  << encodeCefPayload(qint32(QEvent::MouseButtonPress), QPointF(5, 6),
                                         qint32(Qt::LeftButton), qint32(Qt::LeftButton), qint32(0), QPoint(), qint32(0),
                                         QString(), false)
                                  << 0;
    QTest::newRow("input: key") << true << int(ViewInput)
                                << encodeCefPayload(qint32(QEvent::KeyPress), QPointF(), qint32(0), qint32(0),
                                       qint32(0), QPoint(), qint32(Qt::Key_A), QStringLiteral("a"), false)
                                << 0;
    QTest::newRow("input: not an input event") << true << int(ViewInput)
                                               << encodeCefPayload(qint32(QEvent::Timer), QPointF(), qint32(0),
                                                      qint32(0), qint32(0), QPoint(), qint32(0), QString(), false)
                                               << 2;
    QTest::newRow("input, payload cut short")
        << true << int(ViewInput) << encodeCefPayload(qint32(QEvent::MouseMove), QPointF(5, 6)) << 2;
    QTest::newRow("input before create") << false << int(ViewInput)
                                         << encodeCefPayload(qint32(QEvent::FocusIn), QPointF(), qint32(0), qint32(0),
                                                qint32(0), QPoint(), qint32(0), QString(), false)
                                         << 3;
    QTest::newRow("frame announcement from a view") << true << int(FrameReady) << QByteArray() << 1;
}

void TestCefView::processAnswersEveryFrame()
{
    QFETCH(bool, created);
    QFETCH(int, type);
    QFETCH(QByteArray, payload);
    QFETCH(int, code);
    QVERIFY(startProgram());
    QLocalSocket socket;
    socket.connectToServer(m_programServer);
    QVERIFY(socket.waitForConnected(5000));
    QByteArray buffer;
    // The next reply on this connection.
    auto nextReply = [&](stuCefViewResponse& reply) {
        const bool whole = QTest::qWaitFor(
            [&] {
                buffer += socket.readAll();
                return buffer.size() >= 4
                    && quint32(buffer.size() - 4) >= qFromLittleEndian<quint32>(buffer.constData());
            },
            60000);
        if (!whole) {
            return false;
        }
        const quint32 length = qFromLittleEndian<quint32>(buffer.constData());
        QDataStream in(buffer.mid(4, int(length)));
        in.setVersion(kCefStreamVersion);
        in >> reply;
        buffer.remove(0, 4 + int(length));
        return in.status() == QDataStream::Ok;
    };
    stuCefViewResponse reply;
    if (created) {
        socket.write(encodeCefFrame(stuCefViewRequest { 100, CreateCefView, encodeCefPayload(qint32(0)) }));
        QVERIFY(nextReply(reply));
        QCOMPARE(reply.code, 0);
    }
    socket.write(encodeCefFrame(stuCefViewRequest { 101, qint32(type), payload }));
    QVERIFY(nextReply(reply));
    QCOMPARE(reply.reqId, quint64(101));
    QCOMPARE(reply.code, code);
    if (type == CreateCefView && code == 0) {
        QDataStream in(reply.data);
        in.setVersion(kCefStreamVersion);
        qint32 handle = 0;
        in >> handle;
        QVERIFY(handle != 0);
    }
}

// The view knows the program's windows by their ids: its window keeps the id
// its creation named through new window flags, and the developer tools'
// window is reported as it comes and goes.
void TestCefView::processReportsTheWindowsItMakes()
{
    QVERIFY(startProgram());
    QLocalSocket socket;
    socket.connectToServer(m_programServer);
    QVERIFY(socket.waitForConnected(5000));
    QByteArray buffer;
    QList<QList<quint64>> reports;
    qint32 handle = 0;
    const auto send = [&socket](quint64 id, qint32 type, const QByteArray& payload) {
        socket.write(encodeCefFrame(stuCefViewRequest { id, type, payload }));
    };
    // Reads what arrived: the handle from the creation's reply, the reports.
    const auto read = [&] {
        buffer += socket.readAll();
        while (buffer.size() >= 4 && quint32(buffer.size() - 4) >= qFromLittleEndian<quint32>(buffer.constData())) {
            const quint32 length = qFromLittleEndian<quint32>(buffer.constData());
            QDataStream in(buffer.mid(4, int(length)));
            in.setVersion(kCefStreamVersion);
            stuCefViewResponse frame;
            in >> frame;
            buffer.remove(0, 4 + int(length));
            QDataStream data(frame.data);
            data.setVersion(kCefStreamVersion);
            if (frame.reqId == 100) {
                data >> handle;
            } else if (frame.reqId == 0 && frame.type == ViewWindows) {
                QList<quint64> windows;
                data >> windows;
                reports << windows;
            }
        }
        return true;
    };
    send(100, CreateCefView, encodeCefPayload(qint32(0)));
    send(101, SetViewVisible, encodeCefPayload(true));
    QTRY_VERIFY_WITH_TIMEOUT(read() && handle != 0, 60000);
    QVERIFY(reports.isEmpty()); // the creation's reply named the first window

    send(102, SetWindowFlags, encodeCefPayload(qint32(Qt::Tool)));
    send(103, OpenOrCloseDevTools, encodeCefPayload(qint32(1)));
    QTRY_VERIFY_WITH_TIMEOUT(read() && !reports.isEmpty() && reports.last().size() == 2, 20000);
    const QList<quint64> own { quint64(quint32(handle)) };
    QCOMPARE(reports.last().first(), own.first());
    QVERIFY(reports.last().last() != 0);
    for (const QList<quint64>& report : qAsConst(reports)) {
        QVERIFY(report.size() == 2 || report == own);
    }
    send(104, OpenOrCloseDevTools, encodeCefPayload(qint32(1)));
    QTRY_VERIFY_WITH_TIMEOUT(read() && reports.last() == own, 20000);
}

// A frame announced longer than a frame may hold ends that connection at
// once (the program gathers nothing for it); another connection is served.
void TestCefView::processEndsAConnectionWithAnOverlongFrame()
{
    QVERIFY(startProgram());
    QLocalSocket bad;
    bad.connectToServer(m_programServer);
    QVERIFY(bad.waitForConnected(5000));
    QByteArray word(4, Qt::Uninitialized);
    qToLittleEndian<quint32>(kCefMaxFrameBytes + 1, word.data());
    bad.write(word + QByteArray(1024, 'x'));
    QTRY_COMPARE_WITH_TIMEOUT(bad.state(), QLocalSocket::UnconnectedState, 20000);
    QLocalSocket good;
    good.connectToServer(m_programServer);
    QVERIFY(good.waitForConnected(5000));
    good.write(encodeCefFrame(stuCefViewRequest { 1, CreateCefView, encodeCefPayload(qint32(0)) }));
    QTRY_VERIFY_WITH_TIMEOUT(good.bytesAvailable() > 0, 60000);
}

void TestCefView::processEndsAfterItsLastConnection()
{
    QVERIFY(startProgram());
    {
        QLocalSocket socket;
        socket.connectToServer(m_programServer);
        QVERIFY(socket.waitForConnected(5000));
        socket.write(encodeCefFrame(stuCefViewRequest { 1, CreateCefView, encodeCefPayload(qint32(0)) }));
        QTRY_VERIFY_WITH_TIMEOUT(socket.bytesAvailable() > 0, 60000);
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_program.state(), QProcess::NotRunning, 20000);
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
}

// The client ends while the program is still starting (waiting for the
// token on its input): the program ends too, instead of waiting for a first
// connection that will never come.
void TestCefView::processEndsWhenItsClientEndedWhileItStarted()
{
#ifdef PELTRA_CEFVIEW_PROGRAM
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString fifo = folder.filePath(QStringLiteral("input"));
    QVERIFY(QProcess::execute(QStringLiteral("mkfifo"), { fifo }) == 0);
    // A stand-in client: starts the program with its input on a pipe that the
    // stand-in holds, tells its pid, and ends a moment later without writing.
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("\"$0\" \"$1\" 1 <\"$2\" & echo $!; exec 4>\"$2\"; sleep 3"),
            QStringLiteral(PELTRA_CEFVIEW_PROGRAM), QUuid::createUuid().toString(), fifo });
    QVERIFY(client.waitForReadyRead(30000));
    const qint64 pid = client.readLine().trimmed().toLongLong();
    QVERIFY(pid > 0);
    QVERIFY(client.waitForFinished(30000));
    QTRY_VERIFY_WITH_TIMEOUT(!processRuns(pid), 20000);
#else
    QSKIP("built without the browser-view program");
#endif
}

// The client runs a browser-view process of each rendering mode at once: each
// keeps its pages' cookies in a store of its own under the run folder (one
// store opened by both locks one out: "database is locked").
void TestCefView::processesOfBothModesKeepTheirOwnStores()
{
#ifndef PELTRA_CEFVIEW_PROGRAM
    QSKIP("the browser-view program is not built");
#else
    TinyHttpServer http;
    http.route(QStringLiteral("/cookie.html"), 200,
        QByteArrayLiteral("<!DOCTYPE html><html><body><script>"
                          "document.cookie = 'seen=1; max-age=3600; path=/';"
                          "</script></body></html>"),
        QByteArrayLiteral("text/html; charset=utf-8"));
    struct Program
    {
        QProcess process;
        QString server;
        QLocalSocket socket;
        QByteArray errors;
    };
    Program programs[2];
    for (int mode = 0; mode < 2; ++mode) {
        Program& program = programs[mode];
        program.server = QUuid::createUuid().toString();
        connect(&program.process, &QProcess::readyReadStandardError, this,
            [&program] { program.errors += program.process.readAllStandardError(); });
        program.process.start(QStringLiteral(PELTRA_CEFVIEW_PROGRAM), { program.server, QString::number(mode) });
        QVERIFY(program.process.waitForStarted(30000));
        program.process.closeWriteChannel();
    }
    for (int mode = 0; mode < 2; ++mode) {
        Program& program = programs[mode];
        QVERIFY(QTest::qWaitFor(
            [&program] {
                program.socket.connectToServer(program.server);
                return program.socket.waitForConnected(100);
            },
            30000));
        program.socket.write(encodeCefFrame(stuCefViewRequest { 1, CreateCefView, encodeCefPayload(qint32(0)) }));
        program.socket.write(encodeCefFrame(
            stuCefViewRequest { 2, LoadUrl, encodeCefPayload(http.url(QStringLiteral("/cookie.html")).toString()) }));
    }
    // Each process opens the cookie store of its mode, and no other process's
    // (a process locked out of a shared store holds none).
    const auto held = [&programs] {
        return QStringList { openCookieStores(programs[0].process.processId()).join(QLatin1Char(',')),
            openCookieStores(programs[1].process.processId()).join(QLatin1Char(',')) };
    };
    QTest::qWaitFor([&held] { return !held().contains(QString()); }, 60000);
    QVERIFY2(!held().contains(QString()),
        qPrintable(QStringLiteral("stores held: native \"%1\", off-screen \"%2\"").arg(held().at(0), held().at(1))));
    QStringList stores;
    for (int mode = 0; mode < 2; ++mode) {
        const QStringList open = openCookieStores(programs[mode].process.processId());
        QCOMPARE(open.size(), 1);
        QCOMPARE(QFileInfo(open.first()).canonicalPath(),
            QFileInfo(QDir::current().absoluteFilePath(QStringLiteral("res/webstore/view%1").arg(mode)))
                .canonicalFilePath());
        stores << open.first();
    }
    QVERIFY(stores.at(0) != stores.at(1));
    for (Program& program : programs) {
        program.socket.abort();
        QVERIFY(program.process.waitForFinished(30000));
        program.errors += program.process.readAllStandardError();
        QVERIFY2(!program.errors.contains("database is locked"), program.errors.constData());
    }
#endif
}

// The client ends while the program runs and its loop does not turn (here:
// stopped): the program ends with it all the same.
void TestCefView::processEndsWithItsClientThoughItsLoopIsStuck()
{
#ifdef PELTRA_CEFVIEW_PROGRAM
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString server = QUuid::createUuid().toString();
    // A stand-in client: starts the program, tells its pid, and ends once
    // its own input closes.
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("echo | \"$0\" \"$1\" 1 & echo $!; read -r done"),
            QStringLiteral(PELTRA_CEFVIEW_PROGRAM), server });
    QVERIFY(client.waitForReadyRead(30000));
    const qint64 pid = client.readLine().trimmed().toLongLong();
    QVERIFY(pid > 0);
    const auto cleanup = qScopeGuard([pid] { ::kill(pid_t(pid), SIGKILL); });
    QVERIFY(waitListening(server));
    QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
    client.closeWriteChannel();
    QVERIFY(client.waitForFinished(30000));
    QTRY_VERIFY_WITH_TIMEOUT(!processRuns(pid), 10000);
#else
    QSKIP("built without the browser-view program");
#endif
}

// Asked to end as the client quits, the page program ends through its own
// loop within the wait: a normal exit, nothing logged as a crash.
void TestCefView::realProcessEndsCleanlyWhenAsked()
{
#ifndef PELTRA_CEFVIEW_PROGRAM
    QSKIP("the browser-view program is not built");
#else
    ProgramPage page(QSize(200, 100));
    QVERIFY(page.open());
    QTRY_VERIFY_WITH_TIMEOUT(!page.view.lastFrame().isNull(), 60000);
    RCefProcessManager* manager = RCefProcessManager::getInstance();
    QVERIFY(manager->offscreenViewProcess()->isRunning());
    m_log.clear();
    manager->endPrograms();
    QVERIFY(!manager->offscreenViewProcess()->isRunning());
    QCOMPARE(m_log.lines().filter(QStringLiteral("sltProcessFinished 0 NormalExit")).size(), 1);
    QVERIFY2(m_log.lines().filter(QStringLiteral("Crash")).isEmpty(),
        qPrintable(m_log.lines().filter(QStringLiteral("Crash")).join(QLatin1Char('\n'))));
#endif
}

// When the client quits, its page programs end before the application's
// about-to-quit signal has been handled: asked first, then made to end when
// they do not.
void TestCefView::programsEndWithTheClient_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("ends when asked") << hangingPageProgramStandIn();
    // The same, deaf to the request to end.
    QTest::newRow("made to end") << QStringLiteral("deaf");
}

void TestCefView::programsEndWithTheClient()
{
    QFETCH(QString, program);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (program == QLatin1String("deaf")) {
        program = folder.filePath(QStringLiteral("deaf-page-program"));
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntrap '' TERM\nread -r line\nexec sleep 60\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    RCefProcessManager::setProgramName(program);
    const int wait = RCefProcessManager::quitWaitMs;
    RCefProcessManager::quitWaitMs = 300;
    const auto restore = qScopeGuard([wait] {
        RCefProcessManager::quitWaitMs = wait;
        RCefProcessManager::setProgramName(QStringLiteral("/bin/true"));
    });
    CefFakeProcess offscreenFake;
    CefFakeProcess nativeFake;
    RCefProcessManager* manager = RCefProcessManager::getInstance();
    QVERIFY(offscreenFake.listen(manager->offscreenViewProcess()->serverName()));
    QVERIFY(nativeFake.listen(manager->nativeViewProcess()->serverName()));
    RCefWidgetOSR offscreen;
    NativeView native;
    QVERIFY(waitCreated(offscreen, offscreenFake));
    QVERIFY(waitCreated(native, nativeFake));
    const qint64 pids[] = { manager->offscreenViewProcess()->processId(), manager->nativeViewProcess()->processId() };
    QVERIFY(pids[0] > 0 && pids[1] > 0);

    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    for (const qint64 pid : pids) {
        QVERIFY2(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)), qPrintable(QString::number(pid)));
    }
    QVERIFY(!manager->offscreenViewProcess()->isRunning());
    QVERIFY(!manager->nativeViewProcess()->isRunning());
}

PELTRA_TEST_MAIN(TestCefView)
#include "tst_cefview.moc"
