/*
 * Checks SimulatedRtcEngine through the IRtcEngine interface: return codes as each call returns,
 * then the events that follow. init() makes an engine before each test function and cleanup()
 * releases it, then drops the remote users and injected failures, which are static and outlive an
 * engine. Events and frames come on the engine's own thread, so RecordingHandler turns events into
 * text lines under a lock and CountingSink keeps the last frame, while the tests poll both with
 * QTRY macros. Order is checked by comparing positions in the recorded lines. The last tests look
 * at the pixels of RtcTestPattern.
 */
#include "support/TestMain.h"

#include "rtc/IRtcEngine.h"
#include "rtc/IRtcEngineEventHandler.h"
#include "rtc/IVideoSink.h"
#include "rtc/RtcTestPattern.h"
#include "rtc/SimulatedRtcEngine.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

using namespace agora::rtc;

namespace {

// Records every event as one line of text, with the thread it came on.
class RecordingHandler : public IRtcEngineEventHandler
{
public:
    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    // Matches by prefix, unlike has(), which needs the whole line. Mind what a prefix takes in:
    // remoteVideo would also count the remoteVideoStats lines.
    int count(const QString& prefix) const
    {
        QMutexLocker lock(&m_mutex);
        int n = 0;
        for (const QString& line : m_lines) {
            n += line.startsWith(prefix) ? 1 : 0;
        }
        return n;
    }
    bool has(const QString& line) const { return lines().contains(line); }
    QSet<QThread*> threads() const
    {
        QMutexLocker lock(&m_mutex);
        return m_threads;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_lines.clear();
    }

    // Hooks run inside the named event, on the engine's thread.
    std::function<void()> onJoined, onLeft, onRemoteVideo, onUserJoinedHook, onQuality, onProbe;

    void onWarning(int warn, const char* msg) override { add(QStringLiteral("warning %1 %2").arg(warn).arg(msg)); }
    void onError(int err, const char* msg) override { add(QStringLiteral("error %1 %2").arg(err).arg(msg)); }
    // The line is added before the hook runs, here and in the other events with a hook. A test
    // that sees the line may therefore be ahead of the hook's effects, and a hook that releases
    // the engine still leaves its line behind.
    void onJoinChannelSuccess(const char* channel, UserId uid, int) override
    {
        add(QStringLiteral("join %1 %2").arg(channel).arg(uid));
        run(onJoined);
    }
    void onLeaveChannel(const RtcStats&) override
    {
        add(QStringLiteral("leave"));
        run(onLeft);
    }
    void onRtcStats(const RtcStats& stats) override { add(QStringLiteral("stats users=%1").arg(stats.userCount)); }
    void onRemoteVideoStats(const RemoteVideoStats& stats) override
    {
        add(QStringLiteral("remoteVideoStats %1 %2x%3").arg(stats.uid).arg(stats.width).arg(stats.height));
    }
    void onClientRoleChanged(int oldRole, int newRole) override
    {
        add(QStringLiteral("role %1 %2").arg(oldRole).arg(newRole));
    }
    void onUserJoined(UserId uid, int) override
    {
        add(QStringLiteral("userJoined %1").arg(uid));
        run(onUserJoinedHook);
    }
    void onUserOffline(UserId uid, int reason) override
    {
        add(QStringLiteral("userOffline %1 %2").arg(uid).arg(reason));
    }
    void onLastmileQuality(int quality) override
    {
        add(QStringLiteral("quality %1").arg(quality));
        run(onQuality);
    }
    void onLastmileProbeResult(const LastmileProbeResult& result) override
    {
        add(QStringLiteral("probe %1 %2").arg(result.state).arg(result.uplinkReport.availableBandwidth));
        run(onProbe);
    }
    void onRemoteAudioStateChanged(UserId uid, int state, int reason, int) override
    {
        add(QStringLiteral("remoteAudio %1 %2 %3").arg(uid).arg(state).arg(reason));
    }
    // Puts one report on one line, for example volume 11|90 12|0 for two speakers, each as uid,
    // bar, volume.
    void onAudioVolumeIndication(const AudioVolumeInfo* speakers, unsigned int count, int) override
    {
        QStringList parts;
        for (unsigned i = 0; i < count; ++i) {
            parts << QStringLiteral("%1|%2").arg(speakers[i].uid).arg(speakers[i].volume);
        }
        add(QStringLiteral("volume ") + parts.join(QLatin1Char(' ')));
    }
    void onVideoDeviceStateChanged(const char* deviceId, int type, int state) override
    {
        add(QStringLiteral("videoDevice %1 %2 %3").arg(deviceId).arg(type).arg(state));
    }
    void onLocalVideoStateChanged(int state, int error) override
    {
        add(QStringLiteral("localVideo %1 %2").arg(state).arg(error));
    }
    void onRemoteVideoStateChanged(UserId uid, int state, int reason, int) override
    {
        add(QStringLiteral("remoteVideo %1 %2 %3").arg(uid).arg(state).arg(reason));
        run(onRemoteVideo);
    }
    void onChannelMediaRelayStateChanged(int state, int code) override
    {
        add(QStringLiteral("relay %1 %2").arg(state).arg(code));
    }
    void onRtmpStreamingStateChanged(const char* url, int state, int code) override
    {
        add(QStringLiteral("rtmp %1 %2 %3").arg(url).arg(state).arg(code));
    }
    void onTranscodingUpdated() override { add(QStringLiteral("transcodingUpdated")); }

private:
    void add(const QString& line)
    {
        QMutexLocker lock(&m_mutex);
        m_lines << line;
        m_threads << QThread::currentThread();
    }
    // Called after add() has let go of the mutex, so a hook may read the lines without locking up.
    // Hooks are read without a lock and have to be set before the call that leads to their event.
    static void run(const std::function<void()>& hook)
    {
        if (hook) {
            hook();
        }
    }

    mutable QMutex m_mutex;
    QStringList m_lines;
    QSet<QThread*> m_threads;
};

// Counts frames and keeps a copy of the last one.
class CountingSink : public IVideoSink
{
public:
    explicit CountingSink(int format = VideoPixelAbgr)
        : m_format(format)
    { }

    bool initialize() override { return ++initialized > 0; }
    bool start() override { return true; }
    void stop() override { ++stopped; }
    void dispose() override { }
    int bufferType() override { return VideoBufferRawData; }
    int pixelFormat() override { return m_format; }
    void deliverFrame(const unsigned char* data, int width, int height, int) override
    {
        QMutexLocker lock(&m_mutex);
        // A 320 x 240 frame is 307200 bytes at four bytes per pixel and 115200 in I420, whose two
        // colour planes add a quarter of the luma size each.
        const int length = m_format == VideoPixelI420 ? width * height * 3 / 2 : width * height * 4;
        m_last = QByteArray(reinterpret_cast<const char*>(data), length);
        m_size = QSize(width, height);
        m_thread = QThread::currentThread();
        // The clock starts with the first frame, so spanMs() covers one period less than there are
        // frames: 10 frames at 20 a second span about 450 ms.
        if (frames == 0) {
            m_clock.start();
        }
        m_lastElapsed = m_clock.elapsed();
        // Raised last, so a test that sees the count go up finds the pixels, size and thread of a
        // frame already stored.
        ++frames;
    }
    QByteArray last() const
    {
        QMutexLocker lock(&m_mutex);
        return m_last;
    }
    QSize size() const
    {
        QMutexLocker lock(&m_mutex);
        return m_size;
    }
    QThread* thread() const
    {
        QMutexLocker lock(&m_mutex);
        return m_thread;
    }
    qint64 spanMs() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lastElapsed;
    }

    std::atomic<int> frames { 0 };
    std::atomic<int> initialized { 0 };
    std::atomic<int> stopped { 0 };

private:
    int m_format;
    mutable QMutex m_mutex;
    QByteArray m_last;
    QSize m_size;
    QThread* m_thread = nullptr;
    QElapsedTimer m_clock;
    qint64 m_lastElapsed = 0;
};

// A plain timer at a given period on a thread of its own: the rate this
// machine keeps right now, for a frame rate to be measured against.
class Metronome
{
public:
    explicit Metronome(int periodMs)
    {
        m_clock.start();
        m_thread.start();
        // A QTimer has to be started and deleted on the thread it lives in. It is made here,
        // moved, and then started by a call queued to m_thread.
        m_timer = new QTimer;
        m_timer->setTimerType(Qt::PreciseTimer);
        m_timer->moveToThread(&m_thread);
        // With the timer as context object the lambda runs on m_thread, which is why the counters
        // are guarded for rate() on the caller's thread.
        QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] {
            QMutexLocker lock(&m_mutex);
            if (m_ticks++ == 0) {
                m_first = m_clock.elapsed();
            }
            m_last = m_clock.elapsed();
        });
        QTimer* timer = m_timer;
        QMetaObject::invokeMethod(timer, [timer, periodMs] { timer->start(periodMs); });
    }
    // The blocking call deletes the timer on its own thread while that thread's event loop still
    // runs. After quit() nobody would serve the call and it would never return. wait() is needed
    // because a QThread must not be destroyed while running.
    ~Metronome()
    {
        QTimer* timer = m_timer;
        QMetaObject::invokeMethod(
            timer, [timer] { delete timer; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    // Ticks a second so far, 0 before the second tick.
    double rate() const
    {
        QMutexLocker lock(&m_mutex);
        // Counts intervals, not ticks: 11 ticks with 500 ms between first and last give 10 * 1000
        // / 500 = 20. The lower bound of 1 ms avoids a division by zero.
        return m_ticks < 2 ? 0.0 : (m_ticks - 1) * 1000.0 / qMax<qint64>(1, m_last - m_first);
    }

private:
    QThread m_thread;
    QTimer* m_timer = nullptr;
    QElapsedTimer m_clock;
    mutable QMutex m_mutex;
    int m_ticks = 0;
    qint64 m_first = 0;
    qint64 m_last = 0;
};

} // namespace

class TestRtcEngine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void joinAndLeave();
    void operationsNeedAnInitialisedEngine();
    void localFramesArriveAtTheSetRate_data();
    void localFramesArriveAtTheSetRate();
    void frameSizeFollowsTheCaptureParameters();
    void cameraStatesAndUnplugging();
    void remoteUsersJoinAndLeave();
    void remoteUsersAlreadyThereAreReportedAfterJoining();
    void volumeIndicationsAtTheSetInterval();
    void statisticsWhileInAChannel();
    void deviceManagersAndParameters();
    void cdnPushStates();
    void mediaRelayStates();
    void roleChangesAreReportedInAChannel();
    void networkProbe();
    void callsFromInsideEventsDoNotDeadlock();
    void releaseFromInsideAnEvent();
    void releaseStopsSinksAndEvents();
    void injectedFailures();
    void testPatternPixels();
    void cameraPictureHasNoPlainLightBlock_data();
    void cameraPictureHasNoPlainLightBlock();

private:
    SimulatedRtcEngine* makeEngine(const char* appId = "app-test");
    // Sinks outlive the engine of each test: they go in cleanup, after the release.
    CountingSink& makeSink(int format = VideoPixelAbgr)
    {
        // Each sink is allocated on its own, so the returned reference stays valid when the vector
        // grows.
        m_sinks.push_back(std::make_unique<CountingSink>(format));
        return *m_sinks.back();
    }

    SimulatedRtcEngine* m_engine = nullptr;
    RecordingHandler m_handler;
    std::vector<std::unique_ptr<CountingSink>> m_sinks;
};

// Returns null while no engine can be made, which releaseFromInsideAnEvent uses to try again. The
// context is a local, but m_handler is a member and outlives the engine it is given to. The log
// path is relative, and joinAndLeave reads the same file back.
SimulatedRtcEngine* TestRtcEngine::makeEngine(const char* appId)
{
    IRtcEngine* engine = createRtcEngine();
    if (!engine) {
        return nullptr;
    }
    RtcEngineContext context;
    context.eventHandler = &m_handler;
    context.appId = appId;
    context.logConfig.filePath = "rtc.log";
    engine->initialize(context);
    return SimulatedRtcEngine::instance();
}

void TestRtcEngine::init()
{
    m_handler.clear();
    // The handler serves all test functions, and hooks of an earlier one may refer to locals that
    // are gone.
    m_handler.onJoined = m_handler.onLeft = m_handler.onRemoteVideo = m_handler.onUserJoinedHook = m_handler.onQuality
        = m_handler.onProbe = nullptr;
    m_engine = makeEngine();
    QVERIFY(m_engine);
}

void TestRtcEngine::cleanup()
{
    // The engine goes first: once release(true) has returned, its thread can no longer call a
    // sink, and the sinks can be destroyed at the end.
    IRtcEngine::release(true);
    SimulatedRtcEngine::clearRemoteUsers();
    SimulatedRtcEngine::clearInjectedFailures();
    m_sinks.clear();
}

void TestRtcEngine::joinAndLeave()
{
    QCOMPARE(m_engine->joinChannel(nullptr, "1001", nullptr, 42), 0);
    // Refused straight after the first call, with no wait for its join event between them. Error
    // codes are returned negated.
    QCOMPARE(m_engine->joinChannel(nullptr, "1002", nullptr, 42), -ErrJoinChannelRejected);
    QTRY_VERIFY(m_handler.has(QStringLiteral("join 1001 42")));
    QVERIFY(m_engine->isInChannel());
    QCOMPARE(m_engine->channelName(), QStringLiteral("1001"));

    QCOMPARE(m_engine->leaveChannel(), 0);
    QTRY_VERIFY(m_handler.has(QStringLiteral("leave")));
    QVERIFY(!m_engine->isInChannel());
    QCOMPARE(m_engine->leaveChannel(), 0); // nothing to leave: no second report
    QCOMPARE(m_handler.count(QStringLiteral("leave")), 1);

    // Events come from the engine's own thread, never the caller's.
    QVERIFY(!m_handler.threads().contains(QThread::currentThread()));
    // clear() does not empty the set of threads. This function is the first to run, so the set
    // holds what one engine used.
    QCOMPARE(m_handler.threads().size(), 1);

    QCOMPARE(m_engine->joinChannel(nullptr, "", nullptr, 1), -ErrInvalidArgument);
    QCOMPARE(m_engine->joinChannel(nullptr, QByteArray(65, 'x').constData(), nullptr, 1), -ErrInvalidArgument);
    // uid 0: the engine picks one.
    QCOMPARE(m_engine->joinChannel(nullptr, "1003", nullptr, 0), 0);
    QVERIFY(m_engine->localUid() != 0);
    QTRY_VERIFY(m_handler.has(QStringLiteral("join 1003 %1").arg(m_engine->localUid())));

    QFile log(QStringLiteral("rtc.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("api joinChannel 1001 42"));
}

void TestRtcEngine::operationsNeedAnInitialisedEngine()
{
    // init() has already made an initialised engine, and createRtcEngine() hands out the existing
    // one, so it has to go before a bare one can be had.
    IRtcEngine::release(true);
    IRtcEngine* bare = createRtcEngine();
    QVERIFY(bare);
    QCOMPARE(bare->joinChannel(nullptr, "1", nullptr, 1), -ErrNotInitialized);
    QCOMPARE(bare->enableVideo(), -ErrNotInitialized);
    RtcEngineContext context;
    context.appId = "";
    // A refused initialize does not spoil the engine: the same object accepts the next try with an
    // id that is not empty.
    QCOMPARE(bare->initialize(context), -ErrInvalidAppId);
    context.appId = "app";
    QCOMPARE(bare->initialize(context), 0);
    QCOMPARE(bare->enableVideo(), 0);
    QCOMPARE(createRtcEngine(), bare); // one engine per process
}

void TestRtcEngine::localFramesArriveAtTheSetRate_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("frameRate");
    QTest::newRow("four bytes per pixel") << int(VideoPixelAbgr) << 20;
    QTest::newRow("I420") << int(VideoPixelI420) << 10;
}

void TestRtcEngine::localFramesArriveAtTheSetRate()
{
    QFETCH(int, format);
    QFETCH(int, frameRate);
    CountingSink& sink = makeSink(format);
    VideoEncoderConfiguration config;
    config.width = 320;
    config.height = 240;
    config.frameRate = frameRate;
    QCOMPARE(m_engine->enableVideo(), 0);
    QCOMPARE(m_engine->setVideoEncoderConfiguration(config), 0);
    QCOMPARE(m_engine->setLocalVideoRenderer(&sink), 0);
    QCOMPARE(sink.initialized.load(), 1);
    // What a plain timer at the frames' period keeps meanwhile.
    Metronome metronome(1000 / frameRate);
    QCOMPARE(m_engine->startPreview(), 0);

    QTRY_VERIFY_WITH_TIMEOUT(sink.frames >= 10, 20000);
    // The count is read before the time span. A frame that arrives in between lengthens the span
    // but not the count, so the rate can come out too low but not too high.
    const int frames = sink.frames;
    const double rate = (frames - 1) * 1000.0 / qMax<qint64>(1, sink.spanMs());
    const double kept = metronome.rate();
    const QString figures = QStringLiteral("%1 frames a second; a plain timer kept %2").arg(rate).arg(kept);
    qInfo("%s", qPrintable(figures));
    // About the set rate: never faster than half as much again; slower only
    // as far as the machine's other work slows any timer.
    QVERIFY2(rate <= frameRate * 1.5 + 1, qPrintable(figures));
    // With a timer that kept 20 ticks a second the frames have to reach about 6.7 a second; the
    // ceiling at a set rate of 20 is 31.
    QVERIFY2(rate >= kept / 3.0, qPrintable(figures));
    QVERIFY(sink.thread() && sink.thread() != QThread::currentThread());
    QCOMPARE(sink.size(), QSize(320, 240));

    const QByteArray pixels = sink.last();
    if (format == VideoPixelAbgr) {
        QCOMPARE(pixels.size(), 320 * 240 * 4);
        // Second colour bar (yellow: R 192, G 192, B 0) near the bottom edge,
        // clear of the text and the moving disc: bytes A, B, G, R.
        const int offset = ((240 - 2) * 320 + 320 * 3 / 16) * 4;
        // The offset is row 238, column 60: (238 * 320 + 60) * 4 = 304880. The explicit length is
        // needed because the second byte is zero and would end a plain string.
        QCOMPARE(QByteArray(pixels.constData() + offset, 4), QByteArray("\xff\x00\xc0\xc0", 4));
    } else {
        // I420 starts with the luma plane, one byte per pixel, so the index below needs no factor
        // of four. Limited range maps grey 128 to 16 + 128 * 219 / 255, which rounds to 126.
        QCOMPARE(pixels.size(), 320 * 240 * 3 / 2);
        // Luma of the first bar (grey 128) in limited range.
        QCOMPARE(quint8(pixels.at((240 - 2) * 320 + 8)), quint8(126));
    }
    QTRY_VERIFY(m_handler.count(QStringLiteral("localVideo 1 0")) == 1);

    QCOMPARE(m_engine->stopPreview(), 0);
    QTRY_VERIFY(m_handler.has(QStringLiteral("localVideo 0 0")));
    QVERIFY(!m_engine->isCapturing());
}

void TestRtcEngine::frameSizeFollowsTheCaptureParameters()
{
    CountingSink& sink = makeSink();
    m_engine->enableVideo();
    m_engine->setLocalVideoRenderer(&sink);
    // Engine parameters are JSON text. They set the capture size here, and the frames follow it
    // although no encoder configuration is given.
    QCOMPARE(m_engine->setParameters(R"({"che.video.capture_width": 640, "che.video.capture_height" : 360})"), 0);
    m_engine->startPreview();
    QTRY_VERIFY(sink.frames > 0);
    QCOMPARE(sink.size(), QSize(640, 360));

    // Sizes beyond what a view can hold are scaled down, never delivered as asked.
    m_engine->setParameters(R"({"che.video.capture_width": 3840, "che.video.capture_height": 2160})");
    QTRY_VERIFY(sink.size().width() * sink.size().height() <= 1920 * 1080 && sink.size().width() < 3840);
}

void TestRtcEngine::cameraStatesAndUnplugging()
{
    m_engine->enableVideo();
    m_engine->startPreview();
    QTRY_VERIFY(m_handler.has(QStringLiteral("localVideo 1 0")));
    QVERIFY(m_engine->isCapturing());

    m_engine->setCameraState(DeviceUnplugged);
    QTRY_VERIFY(m_handler.has(QStringLiteral("localVideo 3 4")));
    // Checked without waiting, so the device event has to come before the local video event that
    // was waited for.
    QVERIFY(m_handler.has(QStringLiteral("videoDevice sim-camera-0 3 8")));
    QVERIFY(!m_engine->isCapturing());
    QVERIFY(m_engine->devices(DeviceVideoCapture).isEmpty());

    // Plugging the camera back in resumes the preview by itself: a second start is reported with
    // no new startPreview call.
    m_engine->setCameraState(DeviceActive);
    QTRY_COMPARE(m_handler.count(QStringLiteral("localVideo 1 0")), 2);
}

void TestRtcEngine::remoteUsersJoinAndLeave()
{
    m_engine->joinChannel(nullptr, "777", nullptr, 42);
    QTRY_VERIFY(m_handler.has(QStringLiteral("join 777 42")));

    SimulatedRtcEngine::RemoteUser user;
    user.uid = 1001;
    user.width = 320;
    user.height = 180;
    user.frameRate = 20;
    SimulatedRtcEngine::remoteUserJoin(QStringLiteral("777"), user);
    // This user sits in another channel and is given by uid alone. It must not be reported,
    // whatever happens in 777.
    SimulatedRtcEngine::remoteUserJoin(QStringLiteral("other"), SimulatedRtcEngine::RemoteUser { 2002 });
    QTRY_VERIFY(m_handler.has(QStringLiteral("remoteVideo 1001 2 0")));
    const QStringList lines = m_handler.lines();
    QVERIFY(lines.indexOf(QStringLiteral("userJoined 1001")) < lines.indexOf(QStringLiteral("remoteVideo 1001 1 0")));
    QVERIFY(lines.contains(QStringLiteral("remoteAudio 1001 2 0")));
    QVERIFY(!lines.contains(QStringLiteral("userJoined 2002")));
    QCOMPARE(SimulatedRtcEngine::remoteUsers(QStringLiteral("777")), QList<UserId> { 1001 });

    CountingSink& sink = makeSink();
    QCOMPARE(m_engine->setRemoteVideoRenderer(1001, &sink), 0);
    // uid 0 stands for the local user, as in the volume lines, so it is refused for a remote
    // renderer.
    QCOMPARE(m_engine->setRemoteVideoRenderer(0, &sink), -ErrInvalidArgument);
    QTRY_VERIFY(sink.frames >= 3);
    QCOMPARE(sink.size(), QSize(320, 180));
    QVERIFY(sink.thread() != QThread::currentThread());

    // Remote video off and on again.
    SimulatedRtcEngine::remoteUserVideo(QStringLiteral("777"), 1001, false);
    QTRY_VERIFY(m_handler.has(QStringLiteral("remoteVideo 1001 0 5")));
    SimulatedRtcEngine::remoteUserVideo(QStringLiteral("777"), 1001, true);
    QTRY_VERIFY(m_handler.has(QStringLiteral("remoteVideo 1001 2 6")));

    // The dropped reason is reported as 1. Without a reason the same call gives 0, as
    // callsFromInsideEventsDoNotDeadlock expects. The end of the video is reported before the
    // user's leaving.
    SimulatedRtcEngine::remoteUserLeave(QStringLiteral("777"), 1001, UserOfflineDropped);
    QTRY_VERIFY(m_handler.has(QStringLiteral("userOffline 1001 1")));
    QVERIFY(m_handler.has(QStringLiteral("remoteVideo 1001 0 7")));
    QVERIFY(SimulatedRtcEngine::remoteUsers(QStringLiteral("777")).isEmpty());
    // Taking the renderer away is accepted though its user has left; the sink has been stopped
    // exactly once when the call returns.
    QCOMPARE(m_engine->setRemoteVideoRenderer(1001, nullptr), 0);
    QCOMPARE(sink.stopped.load(), 1);
}

void TestRtcEngine::remoteUsersAlreadyThereAreReportedAfterJoining()
{
    SimulatedRtcEngine::remoteUserJoin(QStringLiteral("555"), SimulatedRtcEngine::RemoteUser { 3003 });
    QCOMPARE(m_engine->muteAllRemoteVideoStreams(true), 0); // before joining: reset by the join
    m_engine->joinChannel(nullptr, "555", nullptr, 42);
    QTRY_VERIFY(m_handler.has(QStringLiteral("remoteVideo 3003 2 0")));
    const QStringList lines = m_handler.lines();
    QVERIFY(lines.indexOf(QStringLiteral("join 555 42")) < lines.indexOf(QStringLiteral("userJoined 3003")));

    // Muting all remote video reports each stream stopped by the local side.
    QCOMPARE(m_engine->muteAllRemoteVideoStreams(true), 0);
    QTRY_VERIFY(m_handler.has(QStringLiteral("remoteVideo 3003 0 3")));

    // After leaving, the channel's users are not reported any more.
    m_engine->leaveChannel();
    QTRY_VERIFY(m_handler.has(QStringLiteral("leave")));
    // These two changes happen in a channel already left. Joining 556 afterwards gives an event to
    // wait for, after which the absence of the two lines means something.
    SimulatedRtcEngine::remoteUserLeave(QStringLiteral("555"), 3003);
    SimulatedRtcEngine::remoteUserJoin(QStringLiteral("555"), SimulatedRtcEngine::RemoteUser { 3004 });
    m_engine->joinChannel(nullptr, "556", nullptr, 42);
    QTRY_VERIFY(m_handler.has(QStringLiteral("join 556 42")));
    QVERIFY(!m_handler.has(QStringLiteral("userOffline 3003 0")));
    QVERIFY(!m_handler.has(QStringLiteral("userJoined 3004")));
}

void TestRtcEngine::volumeIndicationsAtTheSetInterval()
{
    // Two speakers in the channel before the local user joins it.
    SimulatedRtcEngine::RemoteUser a;
    a.uid = 11;
    SimulatedRtcEngine::RemoteUser b;
    b.uid = 12;
    SimulatedRtcEngine::remoteUserJoin(QStringLiteral("900"), a);
    SimulatedRtcEngine::remoteUserJoin(QStringLiteral("900"), b);
    QCOMPARE(m_engine->enableAudioVolumeIndication(40, 3, false), 0);
    m_engine->setClientRole(ClientRoleBroadcaster);
    m_engine->joinChannel(nullptr, "900", nullptr, 42);

    // Reports come in pairs: the local user alone (uid 0), then the remote
    // speakers. A talking voice has pauses: wait until one report carries sound.
    auto localSound = [this] {
        const QStringList lines = m_handler.lines();
        return std::any_of(lines.begin(), lines.end(), [](const QString& line) {
            return line.startsWith(QStringLiteral("volume 0|")) && line != QStringLiteral("volume 0|0");
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(m_handler.count(QStringLiteral("volume 0|")) >= 5 && localSound(), 20000);
    bool sawRemotePair = false;
    for (const QString& line : m_handler.lines()) {
        if (!line.startsWith(QStringLiteral("volume "))) {
            continue;
        }
        // Cuts off the seven characters of the word and its space: volume 11|90 12|0 becomes 11|90
        // and 12|0.
        const QStringList speakers = line.mid(7).split(QLatin1Char(' '));
        if (speakers.first().startsWith(QStringLiteral("0|"))) {
            QCOMPARE(speakers.size(), 1);
        } else {
            QCOMPARE(speakers.size(), 2);
            QVERIFY(speakers[0].startsWith(QStringLiteral("11|")));
            QVERIFY(speakers[1].startsWith(QStringLiteral("12|")));
            sawRemotePair = true;
        }
        for (const QString& speaker : speakers) {
            QVERIFY(speaker.section(QLatin1Char('|'), 1).toInt() <= 255);
        }
    }
    QVERIFY(sawRemotePair);

    // A muted microphone reports silence.
    m_engine->adjustRecordingSignalVolume(0);
    // Cleared after the change, so old reports do not count. Volumes are printed without leading
    // zeros, so the prefix below matches silence alone.
    m_handler.clear();
    QTRY_VERIFY_WITH_TIMEOUT(m_handler.count(QStringLiteral("volume 0|0")) >= 3, 20000);

    // Switched off; a smoothing factor beyond 10 is refused.
    QCOMPARE(m_engine->enableAudioVolumeIndication(0, 3, false), 0);
    QCOMPARE(m_engine->enableAudioVolumeIndication(100, 11, false), -ErrInvalidArgument);
}

void TestRtcEngine::statisticsWhileInAChannel()
{
    // A short interval of 30 ms lets the reports follow well within the waits. The user count
    // includes the local user: 1 alone, 2 once 77 is in.
    m_engine->setStatisticsInterval(30);
    m_engine->joinChannel(nullptr, "901", nullptr, 42);
    QTRY_VERIFY(m_handler.has(QStringLiteral("stats users=1")));
    SimulatedRtcEngine::RemoteUser user;
    user.uid = 77;
    user.width = 320;
    user.height = 180;
    SimulatedRtcEngine::remoteUserJoin(QStringLiteral("901"), user);
    QTRY_VERIFY(m_handler.has(QStringLiteral("stats users=2")));
    QTRY_VERIFY(m_handler.has(QStringLiteral("remoteVideoStats 77 320x180")));
}

void TestRtcEngine::deviceManagersAndParameters()
{
    void* pointer = nullptr;
    QCOMPARE(m_engine->queryInterface(InterfaceAudioDeviceManager, &pointer), 0);
    auto* audio = static_cast<IAudioDeviceManager*>(pointer);
    // What queryInterface and the enumerate calls hand out is given back with its own release(),
    // here the collections before their manager.
    IDeviceCollection* microphones = audio->enumerateRecordingDevices();
    QCOMPARE(microphones->getCount(), 1);
    char name[kMaxDeviceIdLength];
    char id[kMaxDeviceIdLength];
    QCOMPARE(microphones->getDevice(0, name, id), 0);
    QCOMPARE(QByteArray(name), QByteArray("Simulated Microphone"));
    QCOMPARE(microphones->getDevice(1, name, id), -ErrInvalidArgument);
    microphones->release();

    QCOMPARE(audio->setRecordingDevice(id), 0);
    // A refused device must not change the selection: the device read back next is still the one
    // set before.
    QCOMPARE(audio->setRecordingDevice("no-such-device"), -ErrInvalidArgument);
    char current[kMaxDeviceIdLength];
    QCOMPARE(audio->getRecordingDevice(current), 0);
    QCOMPARE(QByteArray(current), QByteArray(id));
    QCOMPARE(audio->getRecordingDeviceInfo(current, name), 0);
    QCOMPARE(QByteArray(name), QByteArray("Simulated Microphone"));
    QCOMPARE(audio->setRecordingDeviceVolume(256), -ErrInvalidArgument);
    QCOMPARE(audio->setRecordingDeviceVolume(100), 0);
    int volume = 0;
    QCOMPARE(audio->getRecordingDeviceVolume(&volume), 0);
    QCOMPARE(volume, 100);
    IDeviceCollection* speakers = audio->enumeratePlaybackDevices();
    QCOMPARE(speakers->getCount(), 1);
    speakers->release();
    audio->release();

    QCOMPARE(m_engine->queryInterface(InterfaceVideoDeviceManager, &pointer), 0);
    auto* video = static_cast<IVideoDeviceManager*>(pointer);
    IDeviceCollection* cameras = video->enumerateVideoDevices();
    QCOMPARE(cameras->getCount(), 1);
    QCOMPARE(cameras->getDevice(0, name, id), 0);
    QCOMPARE(QByteArray(name), QByteArray("Simulated Camera"));
    cameras->release();
    QCOMPARE(video->setDevice(id), 0);
    video->release();

    QCOMPARE(m_engine->queryInterface(InterfaceParameter, &pointer), 0);
    auto* parameter = static_cast<IRtcEngineParameter*>(pointer);
    QCOMPARE(parameter->setParameters(R"({"che.audio.specify.codec":"HEAAC_2ch"})"), 0);
    QCOMPARE(parameter->setParameters(R"({"che.audio.bitrate.force":64000})"), 0);
    QCOMPARE(parameter->setParameters("{not json"), -ErrInvalidArgument);
    parameter->release();
    // Values set through the parameter interface are read back from the engine itself, even after
    // the interface is released, and as text: the number 64000 comes back as a string.
    QCOMPARE(m_engine->parameter(QStringLiteral("che.audio.specify.codec")), QStringLiteral("HEAAC_2ch"));
    QCOMPARE(m_engine->parameter(QStringLiteral("che.audio.bitrate.force")), QStringLiteral("64000"));

    QCOMPARE(m_engine->queryInterface(99, &pointer), -ErrNotSupported);
    QCOMPARE(m_engine->queryInterface(InterfaceParameter, nullptr), -ErrInvalidArgument);
}

void TestRtcEngine::cdnPushStates()
{
    // Pushing needs a channel. After joinChannel has returned it is accepted at once, without
    // waiting for the join event.
    QCOMPARE(m_engine->addPublishStreamUrl("rtmp://push.local/live/1", true), -ErrNotReady);
    m_engine->joinChannel(nullptr, "902", nullptr, 42);
    QCOMPARE(m_engine->addPublishStreamUrl("http://push.local/live/1", true), -ErrInvalidArgument);
    QCOMPARE(m_engine->addPublishStreamUrl(nullptr, true), -ErrInvalidArgument);
    QCOMPARE(m_engine->addPublishStreamUrl("rtmp://push.local/live/1", true), 0);
    QCOMPARE(m_engine->addPublishStreamUrl("rtmp://push.local/live/1", true), 0); // again: nothing new
    QTRY_VERIFY(m_handler.has(QStringLiteral("rtmp rtmp://push.local/live/1 2 0")));
    // One line with state 1 for two calls: the repeated address returned 0 but started nothing.
    QCOMPARE(m_handler.count(QStringLiteral("rtmp rtmp://push.local/live/1 1 0")), 1);

    TranscodingUser user;
    user.uid = 42;
    user.width = 640;
    user.height = 480;
    LiveTranscoding layout;
    layout.width = 1280;
    layout.height = 960;
    layout.userCount = 1;
    layout.transcodingUsers = &user;
    QCOMPARE(m_engine->setLiveTranscoding(layout), 0);
    QTRY_VERIFY(m_handler.has(QStringLiteral("transcodingUpdated")));
    // userCount is still 1, so the null pointer contradicts it. A layout left as constructed is
    // accepted, as a hook in callsFromInsideEventsDoNotDeadlock shows.
    layout.transcodingUsers = nullptr;
    QCOMPARE(m_engine->setLiveTranscoding(layout), -ErrInvalidArgument);

    QCOMPARE(m_engine->removePublishStreamUrl("rtmp://push.local/live/1"), 0);
    QTRY_VERIFY(m_handler.has(QStringLiteral("rtmp rtmp://push.local/live/1 0 0")));
    QVERIFY(m_engine->publishUrls().isEmpty());

    // Leaving the channel ends every push.
    m_engine->addPublishStreamUrl("rtmp://push.local/live/2", false);
    m_engine->leaveChannel();
    QTRY_VERIFY(m_handler.has(QStringLiteral("leave")));
    const QStringList lines = m_handler.lines();
    // indexOf gives -1 for a missing line, which would also pass the order check, so presence is
    // checked first.
    QVERIFY(lines.indexOf(QStringLiteral("rtmp rtmp://push.local/live/2 0 0")) >= 0);
    QVERIFY(
        lines.indexOf(QStringLiteral("rtmp rtmp://push.local/live/2 0 0")) < lines.indexOf(QStringLiteral("leave")));
}

void TestRtcEngine::mediaRelayStates()
{
    ChannelMediaInfo source;
    source.uid = 42;
    ChannelMediaInfo destination;
    destination.channelName = "123456";
    destination.uid = 42;
    ChannelMediaRelayConfiguration config;
    // The configuration holds pointers to these two locals, so they have to live as long as it is
    // used.
    config.srcInfo = &source;
    config.destInfos = &destination;
    config.destCount = 1;
    QCOMPARE(m_engine->startChannelMediaRelay(config), -ErrNotReady);

    m_engine->joinChannel(nullptr, "903", nullptr, 42);
    QCOMPARE(m_engine->startChannelMediaRelay(config), 0);
    QTRY_VERIFY(m_handler.has(QStringLiteral("relay 2 0")));
    QVERIFY(m_handler.lines().indexOf(QStringLiteral("relay 1 0"))
        < m_handler.lines().indexOf(QStringLiteral("relay 2 0")));
    QVERIFY(m_engine->isRelaying());

    QCOMPARE(m_engine->stopChannelMediaRelay(), 0);
    QTRY_VERIFY(m_handler.has(QStringLiteral("relay 0 0")));
    QVERIFY(!m_engine->isRelaying());

    // Left as constructed, with no source or destination filled in, the configuration is refused
    // even in a channel.
    ChannelMediaRelayConfiguration empty;
    QCOMPARE(m_engine->startChannelMediaRelay(empty), -ErrInvalidArgument);
}

void TestRtcEngine::roleChangesAreReportedInAChannel()
{
    QCOMPARE(m_engine->setClientRole(ClientRoleBroadcaster), 0); // outside a channel: kept, not reported
    QCOMPARE(m_engine->setClientRole(3), -ErrInvalidArgument);
    m_engine->joinChannel(nullptr, "904", nullptr, 42);
    // Setting the same role again is reported too, as role 2 2. The change before the join stays
    // silent, which makes two events in all.
    QCOMPARE(m_engine->setClientRole(ClientRoleAudience), 0);
    QTRY_VERIFY(m_handler.has(QStringLiteral("role 1 2")));
    QCOMPARE(m_engine->setClientRole(ClientRoleAudience), 0);
    QTRY_VERIFY(m_handler.has(QStringLiteral("role 2 2")));
    QCOMPARE(m_handler.count(QStringLiteral("role")), 2);
    QCOMPARE(m_engine->clientRole(), int(ClientRoleAudience));
}

void TestRtcEngine::networkProbe()
{
    m_engine->setProbeDuration(40);
    LastmileProbeConfig config;
    config.expectedUplinkBitrate = 5000000;
    config.expectedDownlinkBitrate = 5000000;
    QCOMPARE(m_engine->startLastmileProbeTest(config), 0);
    QTRY_VERIFY(m_handler.has(QStringLiteral("probe 1 4500000")));
    QVERIFY(m_handler.lines().indexOf(QStringLiteral("quality 1"))
        < m_handler.lines().indexOf(QStringLiteral("probe 1 4500000")));

    // Stopped before its result: no result.
    m_handler.clear();
    std::atomic<bool> stopAtQuality { true };
    m_handler.onQuality = [this, &stopAtQuality] {
        // exchange() makes the hook stop the first probe alone; the quality event of the later one
        // finds false and its result can come.
        if (stopAtQuality.exchange(false)) {
            m_engine->stopLastmileProbeTest();
        }
    };
    QCOMPARE(m_engine->startLastmileProbeTest(config), 0);
    QTRY_VERIFY(m_handler.has(QStringLiteral("quality 1")));
    m_engine->setProbeDuration(10);
    QCOMPARE(m_engine->startLastmileProbeTest(LastmileProbeConfig {}), 0); // a later probe still answers
    // The lines were cleared before the stopped probe, so this single result belongs to the last
    // one, while the quality events of both are there.
    QTRY_VERIFY(m_handler.count(QStringLiteral("probe ")) == 1);
    QCOMPARE(m_handler.count(QStringLiteral("quality ")), 2);

    LastmileProbeConfig none;
    none.probeUplink = false;
    none.probeDownlink = false;
    QCOMPARE(m_engine->startLastmileProbeTest(none), -ErrInvalidArgument);
}

void TestRtcEngine::callsFromInsideEventsDoNotDeadlock()
{
    // What the client's controller does from inside the engine's events.
    QVector<int> results;
    // The hooks record from the engine's thread and the test reads from its own, so both go
    // through the mutex, and reading takes a copy.
    QMutex resultsMutex;
    auto recorded = [&] {
        QMutexLocker lock(&resultsMutex);
        return results;
    };
    auto record = [&](int rc) {
        QMutexLocker lock(&resultsMutex);
        results << rc;
    };
    CountingSink& sink = makeSink();
    // Each hook calls back into the engine while it is delivering an event. An engine that held a
    // plain lock during delivery would hang here.
    m_handler.onJoined = [&] {
        record(m_engine->enableAudioVolumeIndication(300, 3, false));
        record(m_engine->setRemoteVideoRenderer(5005, &sink));
    };
    m_handler.onRemoteVideo = [&] {
        LiveTranscoding layout;
        record(m_engine->setLiveTranscoding(layout));
    };
    m_handler.onLeft = [&] {
        record(m_engine->enableLocalVideo(false));
        record(m_engine->stopPreview());
        record(m_engine->muteAllRemoteVideoStreams(true));
    };
    m_handler.onQuality = [&] { record(m_engine->disableLastmileTest()); };
    m_handler.onProbe = [&] { record(m_engine->stopLastmileProbeTest()); };

    SimulatedRtcEngine::remoteUserJoin(QStringLiteral("905"), SimulatedRtcEngine::RemoteUser { 5005 });
    m_engine->setProbeDuration(20);
    m_engine->startLastmileProbeTest(LastmileProbeConfig {});
    m_engine->joinChannel(nullptr, "905", nullptr, 42);
    QTRY_VERIFY(sink.frames > 0); // the renderer set from inside the join event works
    SimulatedRtcEngine::remoteUserLeave(QStringLiteral("905"), 5005);
    QTRY_VERIFY(m_handler.has(QStringLiteral("userOffline 5005 0")));
    m_engine->leaveChannel();
    QTRY_VERIFY(m_handler.has(QStringLiteral("leave")));
    QTRY_VERIFY(m_handler.has(QStringLiteral("probe 1 4000000")));
    // Two calls in the join, one per remote video state (starting, decoding,
    // stopped), three in the leave, one in each probe event.
    QTRY_COMPARE(recorded().size(), 10);
    // Ten zeros: 2 + 3 + 3 + 1 + 1 calls, each accepted. The size is waited for first because a
    // line is recorded before its hook has finished.
    QCOMPARE(recorded(), QVector<int>(10, 0));
    m_engine->setRemoteVideoRenderer(5005, nullptr);
}

void TestRtcEngine::releaseFromInsideAnEvent()
{
    // release(true) returns when the engine's thread has ended, which cannot be waited for on that
    // very thread, so an event has to pass false.
    m_handler.onUserJoinedHook = [] { IRtcEngine::release(false); };
    SimulatedRtcEngine::RemoteUser user;
    user.uid = 6006;
    SimulatedRtcEngine::remoteUserJoin(QStringLiteral("906"), user);
    m_engine->joinChannel(nullptr, "906", nullptr, 42);
    QTRY_VERIFY(m_handler.has(QStringLiteral("userJoined 6006")));
    // An ordinary join goes on with remoteAudio and remoteVideo lines for this user. None of them
    // may follow here, so the last line has to be the one whose hook released the engine.
    QTRY_VERIFY(!SimulatedRtcEngine::instance()); // released right after the event was recorded
    // Nothing after the event that released the engine.
    QCOMPARE(m_handler.lines().last(), QStringLiteral("userJoined 6006"));
    // A new engine can be made once the old one is gone.
    m_handler.onUserJoinedHook = nullptr;
    // QTRY_VERIFY may evaluate its expression several times. Once an engine exists, repeated calls
    // get the same one back and initialise it again.
    QTRY_VERIFY((m_engine = makeEngine()) != nullptr);
    QCOMPARE(m_engine->joinChannel(nullptr, "907", nullptr, 42), 0);
    QTRY_VERIFY(m_handler.has(QStringLiteral("join 907 42")));
}

void TestRtcEngine::releaseStopsSinksAndEvents()
{
    CountingSink& sink = makeSink();
    m_engine->enableVideo();
    m_engine->setLocalVideoRenderer(&sink);
    m_engine->startPreview();
    QTRY_VERIFY(sink.frames > 0);
    m_engine->setStatisticsInterval(10);
    m_engine->joinChannel(nullptr, "908", nullptr, 42);
    QTRY_VERIFY(m_handler.count(QStringLiteral("stats")) > 0);

    IRtcEngine::release(true);
    // Both counts are taken after release(true) has returned. processEvents() then delivers
    // whatever was still queued to this thread, and neither count may change.
    const int frames = sink.frames;
    const int lines = m_handler.lines().size();
    // The engine's thread is gone: nothing can arrive any more.
    QCoreApplication::processEvents();
    QCOMPARE(sink.frames.load(), frames);
    QCOMPARE(m_handler.lines().size(), lines);
    QVERIFY(!SimulatedRtcEngine::instance());
}

void TestRtcEngine::injectedFailures()
{
    // Failures are keyed by method name. The call is still logged with its arguments, here the
    // default size and rate, and code 0 takes the failure away again.
    SimulatedRtcEngine::injectFailure(QStringLiteral("setVideoEncoderConfiguration"), -ErrInvalidArgument);
    QCOMPARE(m_engine->setVideoEncoderConfiguration(VideoEncoderConfiguration {}), -ErrInvalidArgument);
    QVERIFY(m_engine->callLog().last().startsWith(QStringLiteral("setVideoEncoderConfiguration 640 360 15")));
    SimulatedRtcEngine::injectFailure(QStringLiteral("setVideoEncoderConfiguration"), 0);
    QCOMPARE(m_engine->setVideoEncoderConfiguration(VideoEncoderConfiguration {}), 0);

    // The old engine has to be released, as createRtcEngine() would otherwise return it and not
    // reach the failing factory.
    IRtcEngine::release(true);
    SimulatedRtcEngine::setFactoryFails(true);
    QVERIFY(!createRtcEngine());
    SimulatedRtcEngine::setFactoryFails(false);
    // Injected before the engine exists; being static, the failure waits for the next one made.
    SimulatedRtcEngine::injectFailure(QStringLiteral("initialize"), -ErrInvalidAppId);
    RtcEngineContext context;
    context.appId = "app";
    QCOMPARE(createRtcEngine()->initialize(context), -ErrInvalidAppId);
}

void TestRtcEngine::testPatternPixels()
{
    QImage rgba(4, 2, QImage::Format_RGBA8888);
    rgba.fill(QColor(10, 20, 30, 255));
    // One pixel of red 10, green 20, blue 30 turns into the bytes ff 1e 14 0a: alpha, blue, green,
    // red.
    const QByteArray abgr = RtcTestPattern::toAbgr(rgba);
    QCOMPARE(abgr.size(), 4 * 2 * 4);
    QCOMPARE(abgr.left(4), QByteArray("\xff\x1e\x14\x0a", 4));
    // 4 x 2 pixels take 8 bytes of luma and 2 for each of the colour planes, 12 in all.
    QCOMPARE(RtcTestPattern::toI420(rgba).size(), 4 * 2 * 3 / 2);

    // The disc moves with time, so consecutive frames differ.
    QVERIFY(RtcTestPattern::markX(640, 0) != RtcTestPattern::markX(640, 500));
    RtcTestPattern pattern(QStringLiteral("local"));
    QVERIFY(pattern.render(320, 240, 1000, 1) != pattern.render(320, 240, 1500, 2));
}

void TestRtcEngine::cameraPictureHasNoPlainLightBlock_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("320x240") << QSize(320, 240);
    QTest::newRow("640x480") << QSize(640, 480);
    QTest::newRow("1280x720") << QSize(1280, 720);
}

// The simulated camera's picture stands in the live window where the host's
// face would be. A plain light block in it (a white mark, a white bar) reads
// on the desktop as a window mapped over the video and never drawn; text
// strokes are far thinner than the block looked for.
void TestRtcEngine::cameraPictureHasNoPlainLightBlock()
{
    QFETCH(QSize, size);
    // The block grows with the picture: 8 px at a width of 320, 16 at 640 and 32 at 1280; 6 is the
    // floor for widths below 240.
    const int block = qMax(6, size.width() / 40);
    RtcTestPattern pattern(QStringLiteral("local"));
    for (qint64 nowMs : { 0, 400, 1000, 1600, 1999 }) {
        const QImage frame = pattern.render(size.width(), size.height(), nowMs, 1);
        // Light: every channel at least 176. Counts of light pixels summed
        // over the rectangle from the origin, so each block is four look-ups.
        const int w = frame.width();
        const int h = frame.height();
        // The table has one extra row and column of zeros, so rectangles touching the top or left
        // edge need no special case.
        std::vector<int> sums(size_t(w + 1) * size_t(h + 1), 0);
        auto at = [&](int x, int y) -> int& { return sums[size_t(y) * size_t(w + 1) + size_t(x)]; };
        for (int y = 0; y < h; ++y) {
            const uchar* row = frame.constScanLine(y);
            for (int x = 0; x < w; ++x) {
                // The first three of a pixel's four bytes are tested alike, so the order of the
                // colours does not matter.
                const bool light = row[x * 4] >= 176 && row[x * 4 + 1] >= 176 && row[x * 4 + 2] >= 176;
                // Above plus left counts the upper left rectangle twice, so it is taken off once.
                // Rows and columns must be filled in rising order for these neighbours to be
                // ready.
                at(x + 1, y + 1) = at(x, y + 1) + at(x + 1, y) - at(x, y) + (light ? 1 : 0);
            }
        }
        for (int y = 0; y + block <= h; ++y) {
            for (int x = 0; x + block <= w; ++x) {
                const int light = at(x + block, y + block) - at(x, y + block) - at(x + block, y) + at(x, y);
                // True when all pixels are light: for a block of 8 px the count is 64. One darker
                // pixel is enough to let the block pass.
                if (light == block * block) {
                    QFAIL(qPrintable(QStringLiteral("a light block of %1 px at %2,%3 at %4 ms")
                                         .arg(block)
                                         .arg(x)
                                         .arg(y)
                                         .arg(nowMs)));
                }
            }
        }
    }
}

// The class has Q_OBJECT inside a .cpp file, so the generated moc file is included after its
// definition.
PELTRA_TEST_MAIN(TestRtcEngine)
#include "tst_rtcengine.moc"
