/*
 * Simulates a real-time audio/video engine within the process: no network, invented remote users,
 * drawn pictures and computed volumes and statistics. An API call passes begin, changes State
 * under m_mutex, returns a code and posts a job; the worker methods run those jobs on the engine's
 * own thread, copy what they need from State and report through deliver or deliverFrame. Client
 * code is called from there with m_deliveryMutex held but m_mutex free, so a handler can call the
 * API again. Where both are needed, m_deliveryMutex is taken first. World holds what outlives one
 * engine: the remote users, the injected failures and the pointer to the current engine.
 * IRtcEngine::release detaches that pointer, stops events and frames, and then ends the thread.
 */
#include "rtc/SimulatedRtcEngine.h"

#include "os/ProcessInfo.h"
#include "rtc/IRtcEngineEventHandler.h"
#include "rtc/IVideoSink.h"
#include "rtc/RtcTestPattern.h"
#include "rtc/SimulatedDeviceManagers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <vector>

namespace agora::rtc {

namespace {

// These ids appear both in the lists devices returns and in State's first selection; the two must
// match, or the selected device would be missing from its own list.
const char* const kCameraId = "sim-camera-0";
const char* const kMicrophoneId = "sim-microphone-0";
const char* const kSpeakerId = "sim-speaker-0";
// Counted in UTF-8 bytes, not characters; the limit on URLs below is too.
constexpr int kMaxChannelNameBytes = 64;
constexpr int kMaxUrlBytes = 1024;
constexpr int kMaxTranscodingUsers = 17;
constexpr int kMaxFramePixels = 1920 * 1080;
constexpr int kMaxCallLogLines = 2000;

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Everything outside one engine: the remote users of each channel, the
// engine of the process and the faults asked for.
struct World
{
    // Guards the fields below. A job may be posted while it is held, because post takes no lock of
    // the engine.
    QMutex mutex;
    // The users are kept here whether or not an engine exists or has joined; workerJoined reads
    // them when a channel is entered.
    QMap<QString, QMap<UserId, SimulatedRtcEngine::RemoteUser>> channels;
    // The one engine of the process; null before the first createRtcEngine and again after
    // release.
    SimulatedRtcEngine* engine = nullptr;
    // Operation name to the code its next calls return. A missing entry means the operation isn't
    // made to fail.
    QMap<QString, int> failures;
    bool factoryFails = false;
    // Stays true across engines, so the exit routine is registered only once however often an
    // engine is created.
    bool exitHookInstalled = false;
};

World& world()
{
    // Built on first use, and C++ guarantees that this happens once even when threads race for it.
    static World w;
    return w;
}

// Returns 0 when no failure is set for the operation, which begin takes as leave to go on. It
// locks the world, so don't call it with that lock already held.
int injectedFailure(const QString& operation)
{
    World& w = world();
    QMutexLocker lock(&w.mutex);
    return w.failures.value(operation, 0);
}

// The bit rate an encoder uses for a size when none is set (kbps).
int standardBitrate(int width, int height)
{
    // Only the number of pixels counts, so 360 x 640 gets the same 400 as 640 x 360. The limits
    // are inclusive and must stay in rising order, as the first match wins.
    const int pixels = width * height;
    if (pixels <= 320 * 240)
        return 200;
    if (pixels <= 640 * 360)
        return 400;
    if (pixels <= 640 * 480)
        return 500;
    if (pixels <= 960 * 540)
        return 800;
    if (pixels <= 1280 * 720)
        return 1130;
    return 2080;
}

// A frame size every video view can hold: even sides, at most 1920 on a side
// and 1920 x 1080 pixels in all.
QSize boundedFrameSize(int width, int height)
{
    int w = qBound(16, width, 1920);
    int h = qBound(16, height, 1920);
    // Both sides shrink by a tenth per round, which roughly keeps their ratio. 1920 x 1920 becomes
    // 1728, 1555 and then 1399 on a side, the first below the pixel limit, and is returned as 1398
    // x 1398.
    while (w * h > kMaxFramePixels) {
        w = w * 9 / 10;
        h = h * 9 / 10;
    }
    // Clearing the lowest bit makes the sides even, so the I420 chroma planes are exactly half as
    // wide and high.
    return QSize(w & ~1, h & ~1);
}

// Loudness of a talking voice over time, 0..1.
double speechEnvelope(qint64 ms, unsigned seed)
{
    // The seed shifts the time by 397 ms per unit and also the phase of the slow wave, so speakers
    // with different ids don't rise and fall together.
    const double t = double(ms + qint64(seed) * 397) / 1000.0;
    const double syllables = 0.5 + 0.5 * std::sin(t * 9.0);
    const double phrases = 0.5 + 0.5 * std::sin(t * 0.9 + seed);
    // A fast wave of about 0.7 s is multiplied by a slow one of about 7 s: the voice pulses
    // quickly and fades out between phrases.
    return qBound(0.0, syllables * phrases, 1.0);
}

// CPU time used by all threads of the process together. It can grow faster than the clock on the
// wall, which is why workerStatistics divides by the number of cores.
double processCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Busy and total jiffies of the whole machine.
bool systemCpuTimes(quint64* busy, quint64* total)
{
    QFile file(QStringLiteral("/proc/stat"));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // simplified folds the double space after "cpu" into one; without it the split would yield an
    // empty field and shift the numbers.
    const QList<QByteArray> fields = file.readLine().simplified().split(' ');
    if (fields.size() < 5 || fields.first() != "cpu") {
        return false;
    }
    quint64 sum = 0;
    for (int i = 1; i < fields.size(); ++i) {
        sum += fields[i].toULongLong();
    }
    // Fields 4 and 5 are idle and I/O wait. For "cpu 100 0 50 800 50" the sum is 1000 and the idle
    // part 850, so busy is 150. Both are counts since boot; a load is the difference between two
    // readings.
    const quint64 idle = fields[4].toULongLong() + (fields.size() > 5 ? fields[5].toULongLong() : 0);
    *busy = sum - idle;
    *total = sum;
    return true;
}

// Total and available memory of the machine in KiB.
void systemMemory(quint64* totalKiB, quint64* availableKiB)
{
    *totalKiB = 0;
    *availableKiB = 0;
    // Both results are already 0 here, so a file that can't be opened or a missing entry reads as
    // unknown; workerStatistics leaves the ratios at 0 when the total is 0.
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2 && parts[0] == "MemTotal:") {
            *totalKiB = parts[1].toULongLong();
        } else if (parts.size() >= 2 && parts[0] == "MemAvailable:") {
            *availableKiB = parts[1].toULongLong();
        }
    }
}

} // namespace

// (Named, not anonymous: the engine's state, a class of the header, holds one.)
namespace simulated {

// The engine's own log file, written when initialize names one.
class LogFile
{
public:
    // Can be called again: the earlier file is closed first. An empty path or LogLevelNone leaves
    // the file closed, and write then does nothing.
    void open(const QString& path, qint64 limitBytes, int level)
    {
        QMutexLocker lock(&m_mutex);
        m_file.close();
        m_level = level;
        m_limit = limitBytes;
        if (path.isEmpty() || level == LogLevelNone) {
            return;
        }
        m_file.setFileName(path);
        // A log that can't be opened doesn't stop the engine; it runs on without one.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            qInfo().noquote() << "[ARTC] simulated engine can't write its log" << path;
        }
    }

    void write(const QString& line)
    {
        // The log has its own mutex, so the API threads and the engine's thread can write without
        // holding the engine's m_mutex.
        QMutexLocker lock(&m_mutex);
        if (!m_file.isOpen()) {
            return;
        }
        // Checked before the new line is added, so the file may pass the limit by one line before
        // it is emptied. The file is open for appending, so the next write lands at its new end.
        if (m_file.size() > m_limit) {
            m_file.resize(0); // start over rather than grow without end
        }
        m_file.write(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz ")).toUtf8()
            + line.toUtf8() + '\n');
        // Flushed line by line, so the last lines are in the file even when the process ends
        // abruptly.
        m_file.flush();
    }

private:
    QMutex m_mutex;
    QFile m_file;
    qint64 m_limit = 1024 * 1024;
    int m_level = LogLevelInfo;
};

} // namespace simulated

namespace {

// Registered with qAddPostRoutine, so it runs when the application object is destroyed. It does
// nothing if the client has already released the engine.
void releaseAtExit()
{
    IRtcEngine::release(true);
}

} // namespace

// What the engine's operations share with its thread; guarded by m_mutex.
struct SimulatedRtcEngine::State
{
    // Set by a successful initialize; until then begin refuses the other operations with
    // ErrNotInitialized.
    bool initialized = false;
    // Set by shutDown and not cleared again: a later createRtcEngine builds a new engine with a
    // fresh State.
    bool released = false;
    // Borrowed from the client, who must keep it alive until release; shutDown sets it to null.
    IRtcEngineEventHandler* handler = nullptr;
    simulated::LogFile log;

    // Video starts off and audio on, so the camera stays dark until enableVideo is called.
    bool videoEnabled = false;
    bool audioEnabled = true;
    int channelProfile = ChannelProfileCommunication;
    // Starts as audience, so a join alone publishes neither sound nor picture; setClientRole comes
    // first for that.
    int role = ClientRoleAudience;
    int audioProfile = AudioProfileDefault;
    int audioScenario = AudioScenarioDefault;
    VideoEncoderConfiguration encoder;
    // A capture size set through setParameters. Above 0 on both sides it takes the place of the
    // encoder's size in frameSize.
    int captureWidth = 0;
    int captureHeight = 0;
    // Texts by key, as setParameters converts them; a key stays until it is set again.
    QMap<QString, QString> parameters;

    // One of the conditions for capturing, next to videoEnabled and either previewing or
    // broadcasting in a channel; workerUpdateCapture combines them.
    bool localVideoEnabled = true;
    bool previewing = false;
    // Doesn't stop the camera or the local view; it only ends what the statistics count as
    // published video.
    bool localVideoMuted = false;
    bool remoteVideoMuted = false;
    bool localAudioMuted = false;
    // The outcome of workerUpdateCapture, which alone writes it. Operations change the conditions
    // and post that job instead of setting this flag.
    bool capturing = false;
    // The sinks belong to the client. When one is replaced the engine calls its stop and dispose
    // but doesn't delete it.
    IVideoSink* localSink = nullptr;
    // Independent of who is in the channel: a sink can be registered before its user joins and
    // stays when the user leaves.
    QMap<UserId, IVideoSink*> remoteSinks;

    // Milliseconds between volume reports; 0 means no reports.
    int volumeInterval = 0;
    int volumeSmooth = 3;
    bool reportVad = false;
    bool loopback = false;
    int recordingVolume = 100;
    int playbackVolume = 100;
    int loopbackVolume = 100;
    int deviceVolume = 200;
    QString cameraId = QString::fromLatin1(kCameraId);
    QString microphoneId = QString::fromLatin1(kMicrophoneId);
    QString speakerId = QString::fromLatin1(kSpeakerId);
    // While false the camera is missing from devices and selectedDevice, but cameraId keeps the
    // choice for when it returns.
    bool cameraPresent = true;

    // Changes at once in joinChannel and leaveChannel, while Worker::channel follows when the
    // engine's thread has handled the call. Between the two they differ.
    bool inChannel = false;
    QString channel;
    UserId uid = 0;
    qint64 joinedAtMs = 0;
    // Raised by every successful join. Jobs carry the number they were posted with, so a late one
    // can tell that another stay has begun.
    qint64 channelGeneration = 0;

    QStringList pushUrls;
    // Owns the array that layout.transcodingUsers points to; replace the two together or the
    // pointer dangles.
    std::vector<TranscodingUser> layoutUsers;
    LiveTranscoding layout;
    bool relaying = false;
    QString relayChannel;

    // Raised by every accepted probe start, so timers left over from an earlier probe are
    // recognised and ignored.
    qint64 probeGeneration = 0;
    bool probeRunning = false;
    int probeDurationMs = 3000;
    LastmileProbeConfig probeConfig;
    int statisticsIntervalMs = 2000;
    int effectPreset = 0;
    QStringList callLog;

    QSize frameSize() const
    {
        // Both capture sides are needed; with only one set the encoder's size is used. Call with
        // m_mutex held, as for elapsed below.
        const bool captureSet = captureWidth > 0 && captureHeight > 0;
        return boundedFrameSize(captureSet ? captureWidth : encoder.width, captureSet ? captureHeight : encoder.height);
    }

    // Milliseconds since the join call, not since its report; 0 outside a channel.
    int elapsed() const { return inChannel ? int(nowMs() - joinedAtMs) : 0; }
};

// Lives on the engine's thread: the timers and what only that thread touches.
class SimulatedRtcEngine::Worker : public QObject
{
public:
    // What the engine's thread keeps about one user of the current channel. The entry is made in
    // workerRemoteJoined and dropped when the user or the engine leaves.
    struct Remote
    {
        RemoteUser user;
        // A plain pointer: the code that drops the entry has to delete the timer as well, or it
        // would go on firing until the worker ends.
        QTimer* frames = nullptr;
        std::unique_ptr<RtcTestPattern> pattern;
        // Reset when the user's video is switched or muted, so the first-frame event is reported
        // again for the next picture shown.
        bool firstFrameSent = false;
        int frameCount = 0;
        // Carries the last smoothed volume from one report to the next.
        double smoothedVolume = 0;
    };

    // Null until the first job posted by the engine's constructor has run; jobs are handled in
    // order, so the later ones find the timers in place.
    QTimer* localFrames = nullptr;
    QTimer* volumes = nullptr;
    QTimer* statistics = nullptr;
    RtcTestPattern localPattern { QStringLiteral("local") };
    bool firstLocalFrameSent = false;
    // Keeps a missing camera from being reported again at each update of the capture.
    bool captureFailureReported = false;
    QString channel; // the channel whose join this thread has reported; empty outside one
    qint64 captureStartMs = 0;
    int localFrameCount = 0;
    double smoothedLocalVolume = 0;
    std::map<UserId, Remote> remotes;

    // Counters of the running call.
    double txAudioBytes = 0;
    // Kept as doubles so that fractions of a byte from short intervals add up; they are cut to
    // whole numbers only in the reports.
    double txVideoBytes = 0;
    double rxAudioBytes = 0;
    double rxVideoBytes = 0;
    qint64 lastStatisticsMs = 0;
    double lastCpuSeconds = 0;
    quint64 lastBusyJiffies = 0;
    quint64 lastTotalJiffies = 0;

    void resetCounters()
    {
        // Totals start at 0, and the time, CPU and jiffies readings taken here are the baseline
        // for the first report. Without them that report would cover the whole life of the process
        // and the machine.
        txAudioBytes = txVideoBytes = rxAudioBytes = rxVideoBytes = 0;
        lastStatisticsMs = nowMs();
        lastCpuSeconds = processCpuSeconds();
        systemCpuTimes(&lastBusyJiffies, &lastTotalJiffies);
    }
};

// ---- the world ------------------------------------------------------------

void SimulatedRtcEngine::remoteUserJoin(const QString& channel, const RemoteUser& user)
{
    // Uid 0 stands for the local user in reports, so it can't name a remote one.
    if (channel.isEmpty() || user.uid == 0) {
        return;
    }
    World& w = world();
    QMutexLocker lock(&w.mutex);
    // Stored even with no engine running; one that joins this channel later finds the user.
    // Joining again with the same uid replaces this record, but the worker ignores the repeat
    // while it still lists the user.
    w.channels[channel][user.uid] = user;
    if (SimulatedRtcEngine* engine = w.engine) {
        // Posted with the world's lock held: release takes the engine out under the same lock, so
        // the engine can't be shut down and deleted between the look-up and the post.
        engine->post([engine, channel, user] { engine->workerRemoteJoined(channel, user); });
    }
}

void SimulatedRtcEngine::remoteUserLeave(const QString& channel, UserId uid, int reason)
{
    World& w = world();
    QMutexLocker lock(&w.mutex);
    auto it = w.channels.find(channel);
    // remove returns the number of entries it took out, so a user who isn't there causes no event.
    if (it == w.channels.end() || !it->remove(uid)) {
        return;
    }
    // Empty channels are dropped, so clearRemoteUsers walks only over channels with users in them.
    if (it->isEmpty()) {
        w.channels.erase(it);
    }
    if (SimulatedRtcEngine* engine = w.engine) {
        engine->post([engine, channel, uid, reason] { engine->workerRemoteLeft(channel, uid, reason); });
    }
}

void SimulatedRtcEngine::remoteUserVideo(const QString& channel, UserId uid, bool on)
{
    World& w = world();
    QMutexLocker lock(&w.mutex);
    auto it = w.channels.find(channel);
    // Switching to the state the user already has is ignored, so there is no event without a
    // change.
    if (it == w.channels.end() || !it->contains(uid) || (*it)[uid].video == on) {
        return;
    }
    (*it)[uid].video = on;
    if (SimulatedRtcEngine* engine = w.engine) {
        engine->post([engine, channel, uid, on] { engine->workerRemoteVideo(channel, uid, on); });
    }
}

QList<UserId> SimulatedRtcEngine::remoteUsers(const QString& channel)
{
    World& w = world();
    QMutexLocker lock(&w.mutex);
    return w.channels.value(channel).keys();
}

void SimulatedRtcEngine::clearRemoteUsers()
{
    // The names are copied first, because remoteUserLeave locks the world itself and removes
    // emptied channels from the map. Going through it also reports each departure to the engine.
    const QStringList channels = [] {
        World& w = world();
        QMutexLocker lock(&w.mutex);
        return w.channels.keys();
    }();
    for (const QString& channel : channels) {
        for (UserId uid : remoteUsers(channel)) {
            remoteUserLeave(channel, uid);
        }
    }
}

SimulatedRtcEngine* SimulatedRtcEngine::instance()
{
    World& w = world();
    QMutexLocker lock(&w.mutex);
    // Null when no engine exists; unlike createRtcEngine it doesn't make one.
    return w.engine;
}

void SimulatedRtcEngine::injectFailure(const QString& operation, int code)
{
    World& w = world();
    QMutexLocker lock(&w.mutex);
    // Code 0 lifts the failure. Any other value is returned by begin exactly as given, so pass the
    // negative code a client would expect.
    if (code == 0) {
        w.failures.remove(operation);
    } else {
        w.failures[operation] = code;
    }
}

void SimulatedRtcEngine::clearInjectedFailures()
{
    World& w = world();
    QMutexLocker lock(&w.mutex);
    w.failures.clear();
    w.factoryFails = false;
}

void SimulatedRtcEngine::setFactoryFails(bool fails)
{
    World& w = world();
    QMutexLocker lock(&w.mutex);
    w.factoryFails = fails;
}

IRtcEngine* createRtcEngine()
{
    World& w = world();
    QMutexLocker lock(&w.mutex);
    // Tested before the existing engine is looked at, so the call gives null even while one is
    // running.
    if (w.factoryFails) {
        return nullptr;
    }
    // Further calls return the same engine until it is released.
    if (!w.engine) {
        w.engine = new SimulatedRtcEngine;
        // qAddPostRoutine is tied to the application object. If there is none yet, the hook is
        // tried again when a later engine is created.
        if (!w.exitHookInstalled && QCoreApplication::instance()) {
            qAddPostRoutine(releaseAtExit);
            w.exitHookInstalled = true;
        }
    }
    return w.engine;
}

void IRtcEngine::release(bool sync)
{
    Q_UNUSED(sync) // events stop before this returns either way
    SimulatedRtcEngine* engine = nullptr;
    {
        World& w = world();
        QMutexLocker lock(&w.mutex);
        // Taken out under the lock: a second release finds null and returns, and the next
        // createRtcEngine builds a new engine.
        engine = w.engine;
        w.engine = nullptr;
    }
    if (!engine) {
        return;
    }
    // Called without the world's lock. shutDown waits for an event in progress, and a handler
    // calling the API needs that lock in injectedFailure, so holding it here could make both wait
    // forever.
    engine->shutDown();
    QThread* thread = engine->m_thread;
    if (QThread::currentThread() != thread) {
        // The engine may be deleted only when its thread has ended, since jobs queued before the
        // shutdown still use it.
        thread->wait();
        delete engine;
    } else if (QCoreApplication::instance()) {
        // Called from inside one of our own events: the thread ends once that
        // event returns; the engine goes after it.
        QObject::connect(
            thread, &QThread::finished, QCoreApplication::instance(),
            [engine] {
                // finished is emitted shortly before the thread really ends, and a QThread must
                // not be deleted while it still runs.
                engine->m_thread->wait();
                delete engine;
            },
            Qt::QueuedConnection);
    }
}

// ---- life -------------------------------------------------------------------

SimulatedRtcEngine::SimulatedRtcEngine()
    : m_state(std::make_unique<State>())
{
    m_version = QByteArrayLiteral("1.0.0-simulated");
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("SimulatedRtcEngine"));
    m_worker = new Worker;
    // Moved before the thread starts; from then on everything posted to the worker runs on that
    // thread.
    m_worker->moveToThread(m_thread);
    m_thread->start();
    // A QTimer has to be created and started on the thread it fires on, so this is done in the
    // first job and not here.
    post([this] {
        m_worker->localFrames = new QTimer(m_worker);
        // The default coarse timer may shift its ticks by a few per cent, which would show in the
        // frame rate.
        m_worker->localFrames->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_worker->localFrames, &QTimer::timeout, m_worker, [this] { workerLocalFrame(); });
        m_worker->volumes = new QTimer(m_worker);
        QObject::connect(m_worker->volumes, &QTimer::timeout, m_worker, [this] { workerVolumes(); });
        m_worker->statistics = new QTimer(m_worker);
        QObject::connect(m_worker->statistics, &QTimer::timeout, m_worker, [this] { workerStatistics(); });
    });
}

SimulatedRtcEngine::~SimulatedRtcEngine()
{
    // The thread must have finished; release waits for that. The worker isn't deleted here because
    // shutDown has it delete itself on its own thread.
    delete m_thread;
}

void SimulatedRtcEngine::shutDown()
{
    {
        // Waits for an event or frame on its way; the sinks are forgotten
        // without being called, as their owner may be tearing them down.
        QMutexLocker delivery(&m_deliveryMutex);
        QMutexLocker lock(&m_mutex);
        // Once this block ends no event or frame can start: deliver and deliverFrame read these
        // fields again after taking the delivery lock. A release made inside an event takes that
        // lock a second time on the same thread.
        m_state->released = true;
        m_state->handler = nullptr;
        m_state->localSink = nullptr;
        m_state->remoteSinks.clear();
    }
    logLine(QStringLiteral("release"));
    // The job captures the two pointers and not this, because it needs nothing else of the engine.
    Worker* worker = m_worker;
    QThread* thread = m_thread;
    QMetaObject::invokeMethod(
        worker,
        [worker, thread] {
            // Timers can be stopped only on their own thread, hence in a job. This covers the
            // three fixed ones and those of the remote users, all children of the worker.
            for (QTimer* timer : worker->findChildren<QTimer*>()) {
                timer->stop();
            }
            // The deferred deletion is carried out as the thread winds down, so the worker goes
            // before the engine does.
            worker->deleteLater();
            thread->quit();
        },
        Qt::QueuedConnection);
    // Set after the last job is queued; from here post drops whatever it is given.
    m_stopping = true;
}

// Queues the job even when called on the engine's thread, so it runs after the current one. Jobs
// run in the order they were posted, and the order of the reported events rests on that.
void SimulatedRtcEngine::post(std::function<void()> job)
{
    if (!m_stopping) {
        QMetaObject::invokeMethod(m_worker, std::move(job), Qt::QueuedConnection);
    }
}

// Runs on the engine's thread and calls the client for the events in list order. The delivery lock
// is held for the whole list, so shutDown and a change of sink wait until it is done.
void SimulatedRtcEngine::deliver(const QList<Event>& events)
{
    QMutexLocker delivery(&m_deliveryMutex);
    for (const Event& event : events) {
        IRtcEngineEventHandler* handler = nullptr;
        {
            // The handler is read anew for each event, because the one before may have released
            // the engine; the rest of the list is then dropped. The lock ends before the call so
            // that the handler can use the API.
            QMutexLocker lock(&m_mutex);
            handler = m_state->released ? nullptr : m_state->handler;
        }
        if (!handler) {
            return;
        }
        event(handler);
    }
}

void SimulatedRtcEngine::logLine(const QString& line)
{
    m_state->log.write(line);
}

// The first step of the API operations: it records the call and decides whether it may go on. 0
// means go on; any other value is what the operation must return. Nothing of the operation itself
// has happened yet, so a refused call leaves the settings as they were.
int SimulatedRtcEngine::begin(const char* operation, const QString& arguments, bool needsInitialize)
{
    const QString name = QString::fromLatin1(operation);
    const QString line = arguments.isEmpty() ? name : name + QLatin1Char(' ') + arguments;
    {
        QMutexLocker lock(&m_mutex);
        // Recorded before any check, so calls that fail are in the list too.
        m_state->callLog.append(line);
        // One line is added and at most one removed, so the list holds the latest 2000 calls.
        if (m_state->callLog.size() > kMaxCallLogLines) {
            m_state->callLog.removeFirst();
        }
    }
    logLine(QStringLiteral("api ") + line);
    // Comes before the check for initialize, so an injected code is returned even on an engine
    // that isn't initialised. injectedFailure locks the world, which is why m_mutex has been
    // released.
    if (const int code = injectedFailure(name)) {
        return code;
    }
    if (needsInitialize) {
        QMutexLocker lock(&m_mutex);
        if (!m_state->initialized || m_state->released) {
            return -ErrNotInitialized;
        }
    }
    return 0;
}

// Shared body of the on/off operations. The field to set is given as a pointer to a member of
// State; recapture is true for the flags that workerUpdateCapture looks at.
int SimulatedRtcEngine::setFlag(
    const char* operation, const QString& arguments, bool State::*field, bool value, bool recapture)
{
    if (const int rc = begin(operation, arguments)) {
        return rc;
    }
    {
        QMutexLocker lock(&m_mutex);
        m_state.get()->*field = value;
    }
    // Posted even when the value didn't change: workerUpdateCapture compares with the present
    // state and reports only differences.
    if (recapture) {
        post([this] { workerUpdateCapture(); });
    }
    return 0;
}

// Shared body of the operations that store one number. Both limits are inclusive, and a value
// outside is refused, not clamped, so the old one stays.
int SimulatedRtcEngine::setBounded(const char* operation, int value, int low, int high, int State::*field)
{
    if (const int rc = begin(operation, QString::number(value))) {
        return rc;
    }
    if (value < low || value > high) {
        return -ErrInvalidArgument;
    }
    QMutexLocker lock(&m_mutex);
    m_state.get()->*field = value;
    return 0;
}

// ---- read-outs and test hooks ---------------------------------------------------

template <class T> T SimulatedRtcEngine::readState(T State::*field) const
{
    // Returns a copy made under the lock, so the caller's value doesn't change when the engine's
    // thread goes on.
    QMutexLocker lock(&m_mutex);
    return m_state.get()->*field;
}

SimulatedRtcEngine::RemoteView SimulatedRtcEngine::remoteView() const
{
    // The three values are read under one lock so that they belong to the same moment; the methods
    // for remote users work from this copy.
    QMutexLocker lock(&m_mutex);
    return { m_state->uid, m_state->remoteVideoMuted, m_state->elapsed() };
}

// The read-outs tests use: each returns one field of the state under the lock.
#define PELTRA_RTC_READ_OUT(Type, name, field)                                                                         \
    Type SimulatedRtcEngine::name() const                                                                              \
    {                                                                                                                  \
        return readState(&State::field);                                                                               \
    }
PELTRA_RTC_READ_OUT(QStringList, callLog, callLog)
PELTRA_RTC_READ_OUT(bool, isInChannel, inChannel)
PELTRA_RTC_READ_OUT(QString, channelName, channel)
PELTRA_RTC_READ_OUT(UserId, localUid, uid)
PELTRA_RTC_READ_OUT(int, clientRole, role)
PELTRA_RTC_READ_OUT(VideoEncoderConfiguration, encoderConfiguration, encoder)
PELTRA_RTC_READ_OUT(QStringList, publishUrls, pushUrls)
PELTRA_RTC_READ_OUT(bool, isRelaying, relaying)
PELTRA_RTC_READ_OUT(bool, isCapturing, capturing)
PELTRA_RTC_READ_OUT(int, audioEffectPreset, effectPreset)
#undef PELTRA_RTC_READ_OUT

void SimulatedRtcEngine::clearCallLog()
{
    QMutexLocker lock(&m_mutex);
    m_state->callLog.clear();
}

QString SimulatedRtcEngine::parameter(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    // The text form that setParameters stored, so a JSON true is returned as "true". An unknown
    // key gives an empty string.
    return m_state->parameters.value(key);
}

void SimulatedRtcEngine::raiseError(int code, const QString& message)
{
    // The bytes are captured by value in the job, so the pointer the handler gets stays valid
    // during the call but not after it.
    const QByteArray text = message.toUtf8();
    logLine(QStringLiteral("event onError %1 %2").arg(code).arg(message));
    post([this, code, text] { deliver({ [=](IRtcEngineEventHandler* h) { h->onError(code, text.constData()); } }); });
}

void SimulatedRtcEngine::raiseEvent(const QString& name, std::function<void(IRtcEngineEventHandler*)> event)
{
    logLine(QStringLiteral("event ") + name);
    post([this, event = std::move(event)] { deliver({ event }); });
}

void SimulatedRtcEngine::raiseWarning(int code, const QString& message)
{
    const QByteArray text = message.toUtf8();
    logLine(QStringLiteral("event onWarning %1 %2").arg(code).arg(message));
    post([this, code, text] { deliver({ [=](IRtcEngineEventHandler* h) { h->onWarning(code, text.constData()); } }); });
}

void SimulatedRtcEngine::setCameraState(int deviceState)
{
    {
        QMutexLocker lock(&m_mutex);
        // Any state other than DeviceActive counts as no camera.
        m_state->cameraPresent = deviceState == DeviceActive;
    }
    post([this, deviceState] {
        // The device event goes out first and its effect second: unplugging during a preview
        // reports the device state and then LocalVideoFailed.
        deliver({ [=](IRtcEngineEventHandler* h) {
            h->onVideoDeviceStateChanged(kCameraId, DeviceVideoCapture, deviceState);
        } });
        workerUpdateCapture();
    });
}

void SimulatedRtcEngine::setStatisticsInterval(int ms)
{
    {
        QMutexLocker lock(&m_mutex);
        // At least 10 ms, so a wrong value can't make the timer fire without pause.
        m_state->statisticsIntervalMs = qMax(10, ms);
    }
    post([this, ms] {
        // Outside a channel the timer is idle and must stay so; workerJoined starts it with the
        // stored interval.
        if (m_worker->statistics->isActive()) {
            m_worker->statistics->start(qMax(10, ms));
        }
    });
}

void SimulatedRtcEngine::setProbeDuration(int ms)
{
    QMutexLocker lock(&m_mutex);
    // At least 2, so that half of it, the time of the first report, is at least 1 ms. A probe
    // already running keeps its times.
    m_state->probeDurationMs = qMax(2, ms);
}

// ---- devices -------------------------------------------------------------------

QList<SimulatedRtcEngine::Device> SimulatedRtcEngine::devices(int deviceType) const
{
    // Each kind has one fixed device, and only the camera can be missing. An unknown kind gives an
    // empty list, not an error.
    switch (deviceType) {
    case DevicePlayout:
        return { { QStringLiteral("Simulated Speaker"), QString::fromLatin1(kSpeakerId) } };
    case DeviceRecording:
        return { { QStringLiteral("Simulated Microphone"), QString::fromLatin1(kMicrophoneId) } };
    case DeviceVideoCapture: {
        QMutexLocker lock(&m_mutex);
        if (!m_state->cameraPresent) {
            return {};
        }
        return { { QStringLiteral("Simulated Camera"), QString::fromLatin1(kCameraId) } };
    }
    default:
        return {};
    }
}

int SimulatedRtcEngine::selectDevice(int deviceType, const QString& id)
{
    // A type other than the two audio kinds is treated as the camera. The names are those under
    // which the call is logged and can be made to fail.
    const char* operation = deviceType == DevicePlayout ? "setPlaybackDevice"
        : deviceType == DeviceRecording                 ? "setRecordingDevice"
                                                        : "setDevice";
    if (const int rc = begin(operation, id)) {
        return rc;
    }
    bool known = false;
    // Checked against the devices present now, so the camera can't be selected while it is absent.
    for (const Device& device : devices(deviceType)) {
        known = known || device.id == id;
    }
    if (!known) {
        return -ErrInvalidArgument;
    }
    QMutexLocker lock(&m_mutex);
    if (deviceType == DevicePlayout) {
        m_state->speakerId = id;
    } else if (deviceType == DeviceRecording) {
        m_state->microphoneId = id;
    } else {
        m_state->cameraId = id;
    }
    return 0;
}

QString SimulatedRtcEngine::selectedDevice(int deviceType) const
{
    QMutexLocker lock(&m_mutex);
    switch (deviceType) {
    case DevicePlayout:
        return m_state->speakerId;
    case DeviceRecording:
        return m_state->microphoneId;
    default:
        // An empty id tells the caller that there is no camera; the stored choice is untouched and
        // shows again once the camera is back.
        return m_state->cameraPresent ? m_state->cameraId : QString();
    }
}

int SimulatedRtcEngine::setRecordingDeviceVolume(int volume)
{
    return setBounded("setRecordingDeviceVolume", volume, 0, 255, &State::deviceVolume);
}

int SimulatedRtcEngine::recordingDeviceVolume() const
{
    QMutexLocker lock(&m_mutex);
    return m_state->deviceVolume;
}

// ---- set-up ---------------------------------------------------------------------

int SimulatedRtcEngine::initialize(const RtcEngineContext& context)
{
    const QString appId = QString::fromUtf8(context.appId ? context.appId : "");
    // The only operation that passes false, since the flag begin would look for is set further
    // down.
    if (const int rc = begin("initialize", QString(), false)) {
        return rc;
    }
    if (appId.isEmpty()) {
        return -ErrInvalidAppId;
    }
    const QString logPath = QString::fromUtf8(context.logConfig.filePath ? context.logConfig.filePath : "");
    // Anything not above 0, such as the default -1, gives 1 MiB; 512 gives 524288 bytes.
    const qint64 limit
        = context.logConfig.fileSizeInKB > 0 ? qint64(context.logConfig.fileSizeInKB) * 1024 : 1024 * 1024;
    m_state->log.open(logPath, limit, context.logConfig.level);
    QMutexLocker lock(&m_mutex);
    // begin skipped this test along with the one for initialisation, so it is made here: a
    // released engine can't be revived.
    if (m_state->released) {
        return -ErrNotInitialized;
    }
    // Initialising again is accepted and replaces the handler. It may be null, in which case
    // deliver drops the events.
    m_state->handler = context.eventHandler;
    m_state->initialized = true;
    lock.unlock();
    logLine(QStringLiteral("initialized, version %1").arg(QString::fromLatin1(m_version)));
    return 0;
}

const char* SimulatedRtcEngine::getVersion(int* build)
{
    if (build) {
        *build = 1;
    }
    // Points into the engine's own member, so the text is valid only as long as the engine.
    return m_version.constData();
}

int SimulatedRtcEngine::enableVideo()
{
    // Only allows the camera to run; it starts when a preview or broadcasting in a channel asks
    // for it too.
    return setFlag("enableVideo", QString(), &State::videoEnabled, true, true);
}

int SimulatedRtcEngine::disableVideo()
{
    return setFlag("disableVideo", QString(), &State::videoEnabled, false, true);
}

int SimulatedRtcEngine::enableAudio()
{
    // No update of the capture is needed: the volume and statistics timers read the flag at their
    // next tick.
    return setFlag("enableAudio", QString(), &State::audioEnabled, true, false);
}

int SimulatedRtcEngine::disableAudio()
{
    return setFlag("disableAudio", QString(), &State::audioEnabled, false, false);
}

int SimulatedRtcEngine::setChannelProfile(int profile)
{
    if (const int rc = begin("setChannelProfile", QString::number(profile))) {
        return rc;
    }
    if (profile != ChannelProfileCommunication && profile != ChannelProfileLiveBroadcasting) {
        return -ErrInvalidArgument;
    }
    QMutexLocker lock(&m_mutex);
    if (m_state->inChannel) {
        return -ErrRefused; // only before joining
    }
    m_state->channelProfile = profile;
    return 0;
}

int SimulatedRtcEngine::setClientRole(int role)
{
    if (const int rc = begin("setClientRole", QString::number(role))) {
        return rc;
    }
    if (role != ClientRoleBroadcaster && role != ClientRoleAudience) {
        return -ErrInvalidArgument;
    }
    int oldRole = 0;
    bool inChannel = false;
    {
        QMutexLocker lock(&m_mutex);
        // The old role is read in the same locked step that sets the new one, so the report names
        // the pair that really changed.
        oldRole = m_state->role;
        m_state->role = role;
        inChannel = m_state->inChannel;
    }
    if (inChannel) {
        // Reported for every call while in a channel, also when the role
        // stays, so that a caller waiting for the report never waits forever.
        post([this, oldRole, role] {
            logLine(QStringLiteral("event onClientRoleChanged %1 %2").arg(oldRole).arg(role));
            deliver({ [=](IRtcEngineEventHandler* h) { h->onClientRoleChanged(oldRole, role); } });
        });
    }
    // Posted after the report, so the client hears of the new role before the camera starts or
    // stops because of it. Outside a channel the role alone doesn't start the camera.
    post([this] { workerUpdateCapture(); });
    return 0;
}

int SimulatedRtcEngine::setAudioProfile(int profile, int scenario)
{
    if (const int rc = begin("setAudioProfile", QStringLiteral("%1 %2").arg(profile).arg(scenario))) {
        return rc;
    }
    // Both ranges are inclusive and wider than the values named in RtcTypes.h.
    if (profile < 0 || profile > 6 || scenario < 0 || scenario > 8) {
        return -ErrInvalidArgument;
    }
    QMutexLocker lock(&m_mutex);
    m_state->audioProfile = profile;
    m_state->audioScenario = scenario;
    return 0;
}

// Each successful call makes a new object, which the caller has to end with release. An unknown
// kind sets the pointer to null and answers ErrNotSupported.
int SimulatedRtcEngine::queryInterface(int interfaceId, void** inter)
{
    if (const int rc = begin("queryInterface", QString::number(interfaceId))) {
        return rc;
    }
    if (!inter) {
        return -ErrInvalidArgument;
    }
    switch (interfaceId) {
    case InterfaceAudioDeviceManager:
        *inter = makeSimulatedAudioDeviceManager(this);
        return 0;
    case InterfaceVideoDeviceManager:
        *inter = makeSimulatedVideoDeviceManager(this);
        return 0;
    case InterfaceParameter:
        *inter = makeSimulatedParameterInterface(this);
        return 0;
    default:
        *inter = nullptr;
        return -ErrNotSupported;
    }
}

int SimulatedRtcEngine::setParameters(const char* parameters)
{
    // Null becomes empty text, which isn't valid JSON and is refused below.
    const QByteArray text(parameters ? parameters : "");
    if (const int rc = begin("setParameters", QString::fromUtf8(text))) {
        return rc;
    }
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // The top level must be an object; an array or broken text is refused before any parameter is
    // stored.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return -ErrInvalidArgument;
    }
    const QJsonObject object = document.object();
    bool sizeChanged = false;
    {
        QMutexLocker lock(&m_mutex);
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QJsonValue value = it.value();
            // Strings are kept as they are, true becomes "true" and 30 becomes "30". Other values
            // are wrapped in an object, because a JSON document can't hold a bare value of any
            // kind: [1,2] is kept as {"v":[1,2]}.
            const QString valueText = value.isString() ? value.toString()
                : value.isBool()                       ? QString::fromLatin1(value.toBool() ? "true" : "false")
                : value.isDouble()
                ? QString::number(value.toDouble())
                : QString::fromUtf8(
                    QJsonDocument(QJsonObject { { QStringLiteral("v"), value } }).toJson(QJsonDocument::Compact));
            m_state->parameters[it.key()] = valueText;
        }
        // Read from this call's object and not from the stored parameters, so width and height
        // must come together. A missing or non-numeric value counts as 0 and leaves the capture
        // size alone.
        const int width = object.value(QStringLiteral("che.video.capture_width")).toInt(0);
        const int height = object.value(QStringLiteral("che.video.capture_height")).toInt(0);
        if (width > 0 && height > 0) {
            m_state->captureWidth = width;
            m_state->captureHeight = height;
            sizeChanged = true;
        }
    }
    if (sizeChanged) {
        // Posted after the lock is released. If the camera isn't wanted, the new size simply waits
        // in State for frameSize.
        post([this] { workerUpdateCapture(); });
    }
    return 0;
}

int SimulatedRtcEngine::setVideoEncoderConfiguration(const VideoEncoderConfiguration& config)
{
    if (const int rc = begin("setVideoEncoderConfiguration",
            QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                .arg(config.width)
                .arg(config.height)
                .arg(config.frameRate)
                .arg(config.minFrameRate)
                .arg(config.bitrate)
                .arg(config.minBitrate)
                .arg(config.orientationMode)
                .arg(config.degradationPreference)
                .arg(config.mirrorMode))) {
        return rc;
    }
    // The settings are refused as a whole; nothing is adjusted here. frameSize later bounds the
    // size of the pictures, so an accepted size can still be drawn smaller.
    if (config.width <= 0 || config.height <= 0 || config.width > 4096 || config.height > 4096 || config.frameRate <= 0
        || config.frameRate > 60 || config.bitrate < 0) {
        return -ErrInvalidArgument;
    }
    {
        QMutexLocker lock(&m_mutex);
        m_state->encoder = config;
    }
    // A new frame rate changes the interval of the running frame timer; a new size is picked up by
    // the next frame in any case.
    post([this] { workerUpdateCapture(); });
    return 0;
}

// ---- the channel ----------------------------------------------------------------

int SimulatedRtcEngine::joinChannel(const char* token, const char* channelId, const char* info, UserId uid)
{
    Q_UNUSED(token) // every token is accepted here
    Q_UNUSED(info)
    const QString channel = QString::fromUtf8(channelId ? channelId : "");
    if (const int rc = begin("joinChannel", QStringLiteral("%1 %2").arg(channel).arg(uid))) {
        return rc;
    }
    // Measured in bytes: 21 characters of three bytes each take 63 and fit, 22 take 66 and are
    // refused.
    if (channel.isEmpty() || channel.toUtf8().size() > kMaxChannelNameBytes) {
        return -ErrInvalidArgument;
    }
    qint64 generation = 0;
    {
        QMutexLocker lock(&m_mutex);
        // A client has to leave before it can join again, even for the same channel.
        if (m_state->inChannel) {
            return -ErrJoinChannelRejected;
        }
        // 0 asks the engine to choose: the result lies between 100000000 and 999999999 and is told
        // to the client in onJoinChannelSuccess.
        if (uid == 0) {
            uid = 100000000u + QRandomGenerator::global()->bounded(900000000u);
        }
        // The state changes before the call returns, so a channel operation right after it is
        // accepted although the join hasn't been reported yet.
        m_state->inChannel = true;
        m_state->channel = channel;
        m_state->uid = uid;
        m_state->joinedAtMs = nowMs();
        // The number marks this stay; workerJoined and workerLeft compare it with the current one.
        generation = ++m_state->channelGeneration;
        // Mute settings last for one stay in a channel.
        m_state->remoteVideoMuted = false;
        m_state->localVideoMuted = false;
        m_state->localAudioMuted = false;
    }
    post([this, channel, uid, generation] { workerJoined(channel, uid, generation); });
    return 0;
}

int SimulatedRtcEngine::leaveChannel()
{
    if (const int rc = begin("leaveChannel", QString())) {
        return rc;
    }
    QString channel;
    qint64 generation = 0;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_state->inChannel) {
            return 0; // nothing to leave, nothing reported
        }
        channel = m_state->channel;
        generation = m_state->channelGeneration;
        // Only the flag changes here, which is enough to refuse channel operations at once. The
        // name, the push URLs and the relay are cleared in workerLeft, which still needs them for
        // its reports.
        m_state->inChannel = false;
    }
    post([this, channel, generation] { workerLeft(channel, generation); });
    return 0;
}

// Second half of joinChannel, on the engine's thread: it reports the join, starts the periodic
// timers and brings in the users who are already there.
void SimulatedRtcEngine::workerJoined(const QString& channel, UserId uid, qint64 generation)
{
    bool current = false;
    bool publishAudio = false;
    int volumeInterval = 0;
    int statisticsInterval = 0;
    {
        QMutexLocker lock(&m_mutex);
        // False when the client has left, or left and joined again, before this job ran. The
        // success is reported all the same, but nothing is started for a stay that is over.
        current = m_state->inChannel && m_state->channelGeneration == generation;
        publishAudio = m_state->audioEnabled && m_state->role == ClientRoleBroadcaster;
        volumeInterval = m_state->volumeInterval;
        statisticsInterval = m_state->statisticsIntervalMs;
    }
    const QByteArray name = channel.toUtf8();
    logLine(QStringLiteral("event onJoinChannelSuccess %1 %2").arg(channel).arg(uid));
    // The order is what a client sees on a join: connecting, joined, connected, then the local
    // audio if it is published. Each closure holds its own copy of the name, so the pointer it
    // passes is valid during the call.
    QList<Event> events;
    events <<
        [](IRtcEngineEventHandler* h) { h->onConnectionStateChanged(ConnectionConnecting, ConnectionReasonConnecting); }
           << [=](IRtcEngineEventHandler* h) { h->onJoinChannelSuccess(name.constData(), uid, 20); }
           << [](IRtcEngineEventHandler* h) {
                  h->onConnectionStateChanged(ConnectionConnected, ConnectionReasonJoinSuccess);
              };
    if (publishAudio) {
        events << [](IRtcEngineEventHandler* h) { h->onLocalAudioStateChanged(LocalAudioRecording, 0); }
               << [](IRtcEngineEventHandler* h) { h->onLocalAudioStateChanged(LocalAudioEncoding, 0); } <<
            [=](IRtcEngineEventHandler* h) {
                h->onAudioPublishStateChanged(name.constData(), NoPublished, Published, 30);
            }
               << [](IRtcEngineEventHandler* h) { h->onFirstLocalAudioFramePublished(40); };
    }
    deliver(events);
    if (!current) {
        return; // left again before this was handled
    }
    // From here on workerRemoteJoined and the other jobs for remote users accept this channel;
    // before, they ignore it.
    m_worker->channel = channel;
    // Has to come before the statistics timer starts, as the first report measures from these
    // readings.
    m_worker->resetCounters();
    if (volumeInterval > 0) {
        m_worker->volumes->start(qMax(10, volumeInterval));
    }
    m_worker->statistics->start(statisticsInterval);
    // The users are copied so that the world's lock isn't held while events go out; a handler that
    // calls the API needs that lock.
    const QList<RemoteUser> others = [&] {
        World& w = world();
        QMutexLocker lock(&w.mutex);
        return w.channels.value(channel).values();
    }();
    // A user who joined in the meantime may be in this list and also have a job waiting;
    // workerRemoteJoined ignores the second one.
    for (const RemoteUser& user : others) {
        workerRemoteJoined(channel, user);
    }
    // Being in the channel as a broadcaster can be the last condition the camera was waiting for.
    workerUpdateCapture();
}

// Second half of leaveChannel: it takes what the reports need out of State, clears the worker's
// side and then reports.
void SimulatedRtcEngine::workerLeft(const QString& channel, qint64 generation)
{
    QStringList urls;
    bool wasRelaying = false;
    RtcStats stats;
    {
        QMutexLocker lock(&m_mutex);
        // A later join has raised the number; clearing now would wipe the name and settings of the
        // new stay.
        if (m_state->channelGeneration != generation) {
            return;
        }
        urls = m_state->pushUrls;
        m_state->pushUrls.clear();
        wasRelaying = m_state->relaying;
        m_state->relaying = false;
        m_state->relayChannel.clear();
        // Whole seconds, rounded down: 2500 ms gives 2. The user count below includes the local
        // user.
        stats.duration = unsigned((nowMs() - m_state->joinedAtMs) / 1000);
        stats.userCount = unsigned(m_worker->remotes.size() + 1);
        m_state->channel.clear();
    }
    // Emptied before the events go out, so a job for a remote user that is still waiting is
    // ignored.
    m_worker->channel.clear();
    for (auto& entry : m_worker->remotes) {
        // The map holds plain pointers, so clearing it wouldn't stop the frame timers.
        delete entry.second.frames;
    }
    m_worker->remotes.clear();
    m_worker->volumes->stop();
    m_worker->statistics->stop();
    // The totals are those of the last statistics tick; traffic after it isn't added.
    stats.txAudioBytes = unsigned(m_worker->txAudioBytes);
    stats.txVideoBytes = unsigned(m_worker->txVideoBytes);
    stats.rxAudioBytes = unsigned(m_worker->rxAudioBytes);
    stats.rxVideoBytes = unsigned(m_worker->rxVideoBytes);
    stats.txBytes = stats.txAudioBytes + stats.txVideoBytes;
    stats.rxBytes = stats.rxAudioBytes + stats.rxVideoBytes;

    logLine(QStringLiteral("event onLeaveChannel %1").arg(channel));
    // What depended on the channel ends first: each pushed URL goes idle, then the relay, then
    // come onLeaveChannel and the disconnected state.
    QList<Event> events;
    for (const QString& url : urls) {
        const QByteArray u = url.toUtf8();
        events << [=](IRtcEngineEventHandler* h) { h->onRtmpStreamingStateChanged(u.constData(), RtmpIdle, RtmpOk); };
    }
    if (wasRelaying) {
        events << [](IRtcEngineEventHandler* h) { h->onChannelMediaRelayStateChanged(RelayIdle, RelayOk); };
    }
    events << [=](IRtcEngineEventHandler* h) { h->onLeaveChannel(stats); } << [](IRtcEngineEventHandler* h) {
        h->onConnectionStateChanged(ConnectionDisconnected, ConnectionReasonLeaveChannel);
    };
    deliver(events);
    // Without a channel the camera goes on only for a running preview; otherwise this reports that
    // it stopped.
    workerUpdateCapture();
}

// ---- remote users --------------------------------------------------------------

void SimulatedRtcEngine::workerRemoteJoined(const QString& channel, const RemoteUser& user)
{
    if (m_worker->channel != channel) {
        return; // not (yet, or any more) in that channel: the join reports who is there
    }
    const RemoteView view = remoteView();
    // A remote user with our own id would be taken for the local one, so it isn't announced.
    if (user.uid == view.localUid) {
        return;
    }
    // The same user can arrive twice, from the list read at the join and from a waiting job; only
    // the first counts.
    if (m_worker->remotes.count(user.uid)) {
        return;
    }
    Worker::Remote& remote = m_worker->remotes[user.uid];
    remote.user = user;
    // Bounded once and stored, so that the pictures, the first-frame event and the statistics
    // agree on the size.
    const QSize size = boundedFrameSize(user.width, user.height);
    remote.user.width = size.width();
    remote.user.height = size.height();
    remote.pattern = std::make_unique<RtcTestPattern>(QStringLiteral("uid %1").arg(user.uid));
    remote.frames = new QTimer(m_worker);
    remote.frames->setTimerType(Qt::PreciseTimer);
    // The timer keeps only the id and looks the user up at each tick; it holds no reference into
    // the map.
    const UserId uid = user.uid;
    QObject::connect(remote.frames, &QTimer::timeout, m_worker, [this, uid] { workerRemoteFrame(uid); });
    // Whole milliseconds: 25 frames per second give 40 and 30 give 33. A rate of 0 or less counts
    // as 1. The timer also runs for a user without video, whose ticks workerRemoteFrame skips.
    remote.frames->start(1000 / qBound(1, user.frameRate, 60));

    logLine(QStringLiteral("event onUserJoined %1").arg(uid));
    // The user is announced before its streams, so a client knows the id when the stream states
    // arrive. While remote video is muted its states are left out.
    QList<Event> events;
    events << [=](IRtcEngineEventHandler* h) { h->onUserJoined(uid, view.elapsed); };
    if (user.audio) {
        events << [=](IRtcEngineEventHandler* h) {
            h->onRemoteAudioStateChanged(uid, RemoteStarting, RemoteReasonInternal, view.elapsed);
        } << [=](IRtcEngineEventHandler* h) {
            h->onRemoteAudioStateChanged(uid, RemoteDecoding, RemoteReasonInternal, view.elapsed);
        };
    }
    if (user.video && !view.videoMuted) {
        events << [=](IRtcEngineEventHandler* h) {
            h->onRemoteVideoStateChanged(uid, RemoteStarting, RemoteReasonInternal, view.elapsed);
        } << [=](IRtcEngineEventHandler* h) {
            h->onRemoteVideoStateChanged(uid, RemoteDecoding, RemoteReasonInternal, view.elapsed);
        };
    }
    deliver(events);
}

void SimulatedRtcEngine::workerRemoteLeft(const QString& channel, UserId uid, int reason)
{
    if (m_worker->channel != channel) {
        return;
    }
    const RemoteView view = remoteView();
    auto it = m_worker->remotes.find(uid);
    if (it == m_worker->remotes.end()) {
        return;
    }
    // Copied because the events below still need its flags after the entry is erased.
    const RemoteUser user = it->second.user;
    delete it->second.frames;
    m_worker->remotes.erase(it);

    logLine(QStringLiteral("event onUserOffline %1 %2").arg(uid).arg(reason));
    // The reverse of joining: the streams stop first and the user goes last.
    QList<Event> events;
    if (user.video && !view.videoMuted) {
        events << [=](IRtcEngineEventHandler* h) {
            h->onRemoteVideoStateChanged(uid, RemoteStopped, RemoteReasonRemoteOffline, view.elapsed);
        };
    }
    if (user.audio) {
        events << [=](IRtcEngineEventHandler* h) {
            h->onRemoteAudioStateChanged(uid, RemoteStopped, RemoteReasonRemoteOffline, view.elapsed);
        };
    }
    events << [=](IRtcEngineEventHandler* h) { h->onUserOffline(uid, reason); };
    deliver(events);
}

void SimulatedRtcEngine::workerRemoteVideo(const QString& channel, UserId uid, bool on)
{
    if (m_worker->channel != channel) {
        return;
    }
    const RemoteView view = remoteView();
    auto it = m_worker->remotes.find(uid);
    // Covers a user who isn't listed here and a state the worker already has, for example because
    // the record read at the join was up to date.
    if (it == m_worker->remotes.end() || it->second.user.video == on) {
        return;
    }
    it->second.user.video = on;
    // The next picture counts as a first one again and brings onFirstRemoteVideoFrame.
    it->second.firstFrameSent = false;
    QList<Event> events;
    // The user's own switch is reported even while we mute remote video; the stream state isn't,
    // since for the client it stays stopped.
    events << [=](IRtcEngineEventHandler* h) { h->onUserMuteVideo(uid, !on); };
    if (!view.videoMuted) {
        const int state = on ? RemoteDecoding : RemoteStopped;
        const int reason = on ? RemoteReasonRemoteUnmuted : RemoteReasonRemoteMuted;
        events << [=](IRtcEngineEventHandler* h) { h->onRemoteVideoStateChanged(uid, state, reason, view.elapsed); };
    }
    deliver(events);
}

int SimulatedRtcEngine::muteAllRemoteVideoStreams(bool mute)
{
    if (const int rc = begin("muteAllRemoteVideoStreams", QString::number(mute))) {
        return rc;
    }
    {
        QMutexLocker lock(&m_mutex);
        // Repeating the present setting succeeds without events.
        if (m_state->remoteVideoMuted == mute) {
            return 0;
        }
        m_state->remoteVideoMuted = mute;
        // Outside a channel there is nobody to report on. A join sets the flag back to false.
        if (!m_state->inChannel) {
            return 0;
        }
    }
    post([this, mute] {
        // Read once for the whole list, so the events of this change carry the same time.
        const int elapsed = remoteView().elapsed;
        QList<Event> events;
        for (auto& entry : m_worker->remotes) {
            // A user who sends no video sees no change from our muting.
            if (!entry.second.user.video) {
                continue;
            }
            entry.second.firstFrameSent = false;
            const UserId uid = entry.first;
            const int state = mute ? RemoteStopped : RemoteDecoding;
            const int reason = mute ? RemoteReasonLocalMuted : RemoteReasonLocalUnmuted;
            events << [=](IRtcEngineEventHandler* h) { h->onRemoteVideoStateChanged(uid, state, reason, elapsed); };
        }
        deliver(events);
    });
    return 0;
}

// ---- local media -------------------------------------------------------------

int SimulatedRtcEngine::enableLocalVideo(bool enabled)
{
    // Switches the camera alone; the other conditions, such as a running preview, stay set and
    // take effect again when it is enabled.
    return setFlag("enableLocalVideo", QString::number(enabled), &State::localVideoEnabled, enabled, true);
}

int SimulatedRtcEngine::startPreview()
{
    // Shows the camera without a channel. In a channel a broadcaster's camera goes on after
    // stopPreview.
    return setFlag("startPreview", QString(), &State::previewing, true, true);
}

int SimulatedRtcEngine::stopPreview()
{
    return setFlag("stopPreview", QString(), &State::previewing, false, true);
}

int SimulatedRtcEngine::muteLocalVideoStream(bool mute)
{
    // The picture is still captured and shown locally; workerStatistics stops counting it as sent.
    return setFlag("muteLocalVideoStream", QString::number(mute), &State::localVideoMuted, mute, false);
}

int SimulatedRtcEngine::muteLocalAudioStream(bool mute)
{
    return setFlag("muteLocalAudioStream", QString::number(mute), &State::localAudioMuted, mute, false);
}

// Brings the camera in line with the settings and reports the change. It can be posted after
// anything that might matter, because it compares with the previous result: with nothing changed
// it sends no event and leaves the timer alone.
void SimulatedRtcEngine::workerUpdateCapture()
{
    bool wanted = false;
    bool present = false;
    bool wasCapturing = false;
    int frameRate = 15;
    QSize size;
    {
        QMutexLocker lock(&m_mutex);
        if (m_state->released) {
            return;
        }
        // Video must be enabled in both switches, and somebody must need the picture: the preview,
        // or the channel in which we broadcast.
        wanted = m_state->videoEnabled && m_state->localVideoEnabled
            && (m_state->previewing || (m_state->inChannel && m_state->role == ClientRoleBroadcaster));
        present = m_state->cameraPresent;
        wasCapturing = m_state->capturing;
        // Old and new value are exchanged under one lock; the old one decides below whether this
        // is a start, a stop or neither.
        m_state->capturing = wanted && present;
        frameRate = qBound(1, m_state->encoder.frameRate, 60);
        size = m_state->frameSize();
    }
    const bool capturing = wanted && present;
    QList<Event> events;
    if (capturing) {
        // With the camera back, a later loss is a new failure and may be reported again.
        m_worker->captureFailureReported = false;
        // Whole milliseconds: 15 frames per second give 66, the highest rate of 60 gives 16.
        const int interval = 1000 / frameRate;
        if (!wasCapturing) {
            // A new start gets its own first-frame event, timed from captureStartMs.
            m_worker->firstLocalFrameSent = false;
            m_worker->captureStartMs = nowMs();
            logLine(
                QStringLiteral("camera capturing %1x%2 at %3 fps").arg(size.width()).arg(size.height()).arg(frameRate));
            events <<
                [](IRtcEngineEventHandler* h) { h->onLocalVideoStateChanged(LocalVideoCapturing, LocalVideoErrorOk); };
        }
        // Restarted only when idle or when the rate changed, as start would begin the interval
        // afresh and delay the next frame.
        if (!m_worker->localFrames->isActive() || m_worker->localFrames->interval() != interval) {
            m_worker->localFrames->start(interval);
        }
    } else {
        m_worker->localFrames->stop();
        // Wanted but no camera: reported once as failed and not as stopped. Calling this again
        // stays silent until the camera returns or is no longer wanted.
        if (wanted && !m_worker->captureFailureReported) {
            m_worker->captureFailureReported = true;
            logLine(QStringLiteral("camera failed: no camera"));
            events << [](IRtcEngineEventHandler* h) {
                h->onLocalVideoStateChanged(LocalVideoFailed, LocalVideoErrorCaptureFailure);
            };
        } else if (!wanted && wasCapturing) {
            logLine(QStringLiteral("camera stopped"));
            events <<
                [](IRtcEngineEventHandler* h) { h->onLocalVideoStateChanged(LocalVideoStopped, LocalVideoErrorOk); };
        }
        // Giving up the wish ends the failure too, so the next try without a camera is reported
        // again.
        if (!wanted) {
            m_worker->captureFailureReported = false;
        }
    }
    deliver(events);
}

// ---- frames ----------------------------------------------------------------------

int SimulatedRtcEngine::setLocalVideoRenderer(IVideoSink* sink)
{
    if (const int rc = begin("setLocalVideoRenderer", QString::fromLatin1(sink ? "sink" : "null"))) {
        return rc;
    }
    IVideoSink* old = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        old = m_state->localSink;
    }
    // Setting the same sink again must not start it a second time or stop it below.
    if (sink == old) {
        return 0;
    }
    // Called on the caller's thread with no engine lock held, so the sink may take its time. If it
    // refuses, the old one stays registered.
    if (sink && !(sink->initialize() && sink->start())) {
        return -ErrRefused;
    }
    {
        // Waits for a frame on its way to the old sink, so none follows.
        QMutexLocker delivery(&m_deliveryMutex);
        QMutexLocker lock(&m_mutex);
        // Read again, since another thread may have changed the sink while this one was starting.
        old = m_state->localSink;
        m_state->localSink = sink;
    }
    // Stopped and disposed after the swap and outside the locks: the engine no longer knows the
    // old sink, so its own code can't block event delivery.
    if (old && old != sink) {
        old->stop();
        old->dispose();
    }
    return 0;
}

int SimulatedRtcEngine::setRemoteVideoRenderer(UserId uid, IVideoSink* sink)
{
    if (const int rc = begin(
            "setRemoteVideoRenderer", QStringLiteral("%1 %2").arg(uid).arg(QLatin1String(sink ? "sink" : "null")))) {
        return rc;
    }
    // Uid 0 is the local user, whose sink is set with setLocalVideoRenderer.
    if (uid == 0) {
        return -ErrInvalidArgument;
    }
    IVideoSink* old = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        old = m_state->remoteSinks.value(uid);
    }
    if (sink == old) {
        return 0;
    }
    // The same order as for the local sink: start the new one, swap under both locks, then end the
    // old one.
    if (sink && !(sink->initialize() && sink->start())) {
        return -ErrRefused;
    }
    {
        QMutexLocker delivery(&m_deliveryMutex);
        QMutexLocker lock(&m_mutex);
        old = m_state->remoteSinks.value(uid);
        if (sink) {
            m_state->remoteSinks[uid] = sink;
        } else {
            // Removed instead of stored as null, because workerRemoteFrame takes the presence of a
            // key as the sign that a picture is needed.
            m_state->remoteSinks.remove(uid);
        }
    }
    if (old && old != sink) {
        old->stop();
        old->dispose();
    }
    return 0;
}

void SimulatedRtcEngine::workerLocalFrame()
{
    QSize size;
    bool hasSink = false;
    {
        QMutexLocker lock(&m_mutex);
        // A tick can still arrive after the camera's state changed, so the flag decides and not
        // the running timer.
        if (!m_state->capturing) {
            return;
        }
        size = m_state->frameSize();
        hasSink = m_state->localSink != nullptr;
    }
    // Counted without a sink as well: the statistics report it as the number of encoded frames,
    // which doesn't depend on a local view.
    ++m_worker->localFrameCount;
    if (!hasSink) {
        return;
    }
    const qint64 now = nowMs();
    const QImage picture = m_worker->localPattern.render(size.width(), size.height(), now, m_worker->localFrameCount);
    // Reported just before the first picture goes to the sink, and only with a sink set; until
    // then the event waits.
    if (!m_worker->firstLocalFrameSent) {
        m_worker->firstLocalFrameSent = true;
        const int elapsed = int(now - m_worker->captureStartMs);
        const int w = size.width();
        const int h = size.height();
        deliver({ [=](IRtcEngineEventHandler* handler) { handler->onFirstLocalVideoFrame(w, h, elapsed); } });
    }
    deliverFrame(true, 0, picture, now);
}

void SimulatedRtcEngine::workerRemoteFrame(UserId uid)
{
    // Looked up by id at each tick, as the user may have left since the timer was connected.
    auto it = m_worker->remotes.find(uid);
    if (it == m_worker->remotes.end()) {
        return;
    }
    Worker::Remote& remote = it->second;
    int elapsed = 0;
    {
        QMutexLocker lock(&m_mutex);
        // Without video, while muted or without a sink nothing is drawn, and the frame number
        // doesn't advance.
        if (!remote.user.video || m_state->remoteVideoMuted || !m_state->remoteSinks.contains(uid)) {
            return;
        }
        elapsed = m_state->elapsed();
    }
    const qint64 now = nowMs();
    const QImage picture = remote.pattern->render(remote.user.width, remote.user.height, now, ++remote.frameCount);
    if (!remote.firstFrameSent) {
        remote.firstFrameSent = true;
        const int w = remote.user.width;
        const int h = remote.user.height;
        deliver({ [=](IRtcEngineEventHandler* handler) { handler->onFirstRemoteVideoFrame(uid, w, h, elapsed); } });
    }
    deliverFrame(false, uid, picture, now);
}

// Hands one picture to a sink in the layout it wants. The delivery lock is held until the sink
// returns, so a thread replacing the sink waits and doesn't dispose of it in the middle of a
// frame.
void SimulatedRtcEngine::deliverFrame(bool local, UserId uid, const QImage& rgba, qint64 now)
{
    QMutexLocker delivery(&m_deliveryMutex);
    IVideoSink* sink = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        if (m_state->released) {
            return;
        }
        // Read now and not when drawing began: the sink may have been changed in the meantime, and
        // the frame then goes to the new one or nowhere.
        sink = local ? m_state->localSink : m_state->remoteSinks.value(uid);
    }
    // Another kind of buffer isn't offered, so such a sink gets no frames and no error.
    if (!sink || sink->bufferType() != VideoBufferRawData) {
        return;
    }
    // Asked for each frame, so a sink may change its layout between two frames.
    const int format = sink->pixelFormat();
    QByteArray pixels;
    if (format == VideoPixelAbgr) {
        pixels = RtcTestPattern::toAbgr(rgba);
    } else if (format == VideoPixelI420) {
        pixels = RtcTestPattern::toI420(rgba);
    } else {
        return; // a layout this engine doesn't produce
    }
    // The pixels live in a local array and end with this method. Keeping the low 31 bits of the
    // time gives a number that fits an int and is never negative; it starts again at 0 after about
    // 24.8 days.
    sink->deliverFrame(
        reinterpret_cast<const unsigned char*>(pixels.constData()), rgba.width(), rgba.height(), int(now & 0x7fffffff));
}

// ---- audio -----------------------------------------------------------------------

int SimulatedRtcEngine::enableAudioVolumeIndication(int interval, int smooth, bool reportVad)
{
    if (const int rc
        = begin("enableAudioVolumeIndication", QStringLiteral("%1 %2 %3").arg(interval).arg(smooth).arg(reportVad))) {
        return rc;
    }
    if (smooth < 0 || smooth > 10) {
        return -ErrInvalidArgument;
    }
    {
        QMutexLocker lock(&m_mutex);
        // 0 or less switches the reports off; 1 to 9 is raised to 10 ms.
        m_state->volumeInterval = interval > 0 ? qMax(10, interval) : 0;
        m_state->volumeSmooth = smooth;
        m_state->reportVad = reportVad;
    }
    // Reads the setting when it runs, so after several quick calls the last one holds. Outside a
    // channel the timer stays off and workerJoined starts it.
    post([this] {
        QMutexLocker lock(&m_mutex);
        if (m_state->volumeInterval > 0 && m_state->inChannel) {
            m_worker->volumes->start(m_state->volumeInterval);
        } else {
            m_worker->volumes->stop();
        }
    });
    return 0;
}

int SimulatedRtcEngine::enableLoopbackRecording(bool enabled, const char* deviceName)
{
    // A null device name is logged as empty; the name has no other use here.
    return setFlag("enableLoopbackRecording",
        QStringLiteral("%1 %2").arg(enabled).arg(QString::fromUtf8(deviceName ? deviceName : "")), &State::loopback,
        enabled, false);
}

int SimulatedRtcEngine::adjustRecordingSignalVolume(int volume)
{
    // Per cent of the signal: 100 leaves it as it is and 400 makes it four times as loud before
    // the reports cap it at 255.
    return setBounded("adjustRecordingSignalVolume", volume, 0, 400, &State::recordingVolume);
}

int SimulatedRtcEngine::adjustPlaybackSignalVolume(int volume)
{
    // Scales the volumes reported for the remote users; the local report follows the recording
    // volume instead.
    return setBounded("adjustPlaybackSignalVolume", volume, 0, 400, &State::playbackVolume);
}

int SimulatedRtcEngine::adjustLoopbackRecordingSignalVolume(int volume)
{
    return setBounded("adjustLoopbackRecordingSignalVolume", volume, 0, 100, &State::loopbackVolume);
}

int SimulatedRtcEngine::setAudioEffectPreset(int preset)
{
    // Any number from 0 up is accepted and stored.
    return setBounded("setAudioEffectPreset", preset, 0, std::numeric_limits<int>::max(), &State::effectPreset);
}

// Makes one round of volume reports from a formula, as there is no real sound. The local user and
// the remote speakers go out in separate events.
void SimulatedRtcEngine::workerVolumes()
{
    QByteArray channel;
    bool localSpeaks = false;
    int recordingVolume = 100;
    int playbackVolume = 100;
    int smooth = 3;
    bool reportVad = false;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_state->inChannel) {
            return;
        }
        channel = m_state->channel.toUtf8();
        localSpeaks = m_state->audioEnabled && !m_state->localAudioMuted && m_state->role == ClientRoleBroadcaster;
        recordingVolume = m_state->recordingVolume;
        playbackVolume = m_state->playbackVolume;
        smooth = m_state->volumeSmooth;
        reportVad = m_state->reportVad;
    }
    const qint64 now = nowMs();
    // A weighted mean of the last result and the new value. With smooth 3, a memory of 100 and a
    // raw value of 200 give (300 + 200) / 4 = 125; with smooth 0 the raw value is taken as it is.
    // The memory keeps the unrounded number.
    auto smoothed = [smooth](double* memory, double raw) {
        *memory = (*memory * smooth + raw) / (smooth + 1);
        return unsigned(qBound(0.0, std::round(*memory), 255.0));
    };

    // Silence is a raw value of 0, so after muting the volume fades over a few reports: with
    // smooth 3, 100 becomes 75 and then 56.
    const double localRaw = localSpeaks ? 220.0 * speechEnvelope(now, 0) * recordingVolume / 100.0 : 0.0;
    AudioVolumeInfo local;
    local.uid = 0;
    // Capped before smoothing; otherwise a peak at 400 per cent would stay in the memory and hold
    // later reports up.
    local.volume = smoothed(&m_worker->smoothedLocalVolume, qMin(255.0, localRaw));
    // Set only when the client asked for it and the smoothed volume is above 20.
    local.vad = reportVad && local.volume > 20 ? 1 : 0;
    // Filled in inside the event, where it can point to the event's own copy of the channel name.
    local.channelId = nullptr;

    struct Speaker
    {
        UserId uid;
        unsigned volume;
    };
    std::vector<Speaker> speakers;
    for (auto& entry : m_worker->remotes) {
        // A user without audio is left out of the report instead of being listed with volume 0.
        if (!entry.second.user.audio) {
            continue;
        }
        const double raw = entry.second.user.volume * speechEnvelope(now, entry.first) * playbackVolume / 100.0;
        speakers.push_back({ entry.first, smoothed(&entry.second.smoothedVolume, qMin(255.0, raw)) });
    }

    QList<Event> events;
    // Sent at every tick, also with volume 0, so the client can tell silence from missing reports.
    events << [=](IRtcEngineEventHandler* h) {
        AudioVolumeInfo info = local;
        info.channelId = channel.constData();
        h->onAudioVolumeIndication(&info, 1, int(info.volume));
    };
    if (!speakers.empty()) {
        events << [=](IRtcEngineEventHandler* h) {
            // Built inside the event, since the entries point to the channel name that this
            // closure holds; the pointers are valid until the handler returns.
            std::vector<AudioVolumeInfo> infos;
            unsigned total = 0;
            for (const Speaker& s : speakers) {
                AudioVolumeInfo info;
                info.uid = s.uid;
                info.volume = s.volume;
                info.vad = 0;
                info.channelId = channel.constData();
                infos.push_back(info);
                // The total is the loudest speaker and not a sum: volumes of 40 and 90 give 90.
                total = qMax(total, s.volume);
            }
            h->onAudioVolumeIndication(infos.data(), unsigned(infos.size()), int(total));
        };
    }
    deliver(events);
}

// ---- statistics ------------------------------------------------------------------

void SimulatedRtcEngine::workerStatistics()
{
    bool publishingVideo = false;
    bool publishingAudio = false;
    bool remoteMuted = false;
    VideoEncoderConfiguration encoder;
    QSize size;
    RtcStats stats;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_state->inChannel) {
            return;
        }
        const bool broadcaster = m_state->role == ClientRoleBroadcaster;
        // Published means captured, in the broadcaster's role and not muted; the audio rule is the
        // same without a camera.
        publishingVideo = broadcaster && m_state->capturing && !m_state->localVideoMuted;
        publishingAudio = broadcaster && m_state->audioEnabled && !m_state->localAudioMuted;
        remoteMuted = m_state->remoteVideoMuted;
        encoder = m_state->encoder;
        size = m_state->frameSize();
        stats.duration = unsigned((nowMs() - m_state->joinedAtMs) / 1000);
    }
    Worker* w = m_worker;
    const qint64 now = nowMs();
    // The measured time is used and not the timer's interval, so a late tick adds the right
    // amount. The lower limit keeps the CPU division below from dividing by 0 when two ticks share
    // a millisecond.
    const double seconds = qMax(0.001, (now - w->lastStatisticsMs) / 1000.0);
    w->lastStatisticsMs = now;

    // A configured bit rate is taken as it is; 0 means the standard rate for the size actually
    // sent.
    const int txVideoKbps
        = publishingVideo ? (encoder.bitrate > 0 ? encoder.bitrate : standardBitrate(size.width(), size.height())) : 0;
    const int txAudioKbps = publishingAudio ? 64 : 0;
    int rxVideoKbps = 0;
    int rxAudioKbps = 0;
    QList<Event> events;
    for (const auto& entry : w->remotes) {
        const RemoteUser& user = entry.second.user;
        // Muting on our side stops the received video for all users but leaves their audio
        // counted.
        const bool video = user.video && !remoteMuted;
        const int videoKbps = video ? standardBitrate(user.width, user.height) : 0;
        rxVideoKbps += videoKbps;
        rxAudioKbps += user.audio ? 48 : 0;
        RemoteVideoStats videoStats;
        videoStats.uid = entry.first;
        videoStats.delay = 80;
        // Without a picture the size, rate and frame rates are 0, but the user is still listed.
        videoStats.width = video ? user.width : 0;
        videoStats.height = video ? user.height : 0;
        videoStats.receivedBitrate = videoKbps;
        videoStats.decoderOutputFrameRate = video ? user.frameRate : 0;
        videoStats.rendererOutputFrameRate = video ? user.frameRate : 0;
        videoStats.totalActiveTime = int(stats.duration);
        videoStats.publishDuration = int(stats.duration);
        RemoteAudioStats audioStats;
        audioStats.uid = entry.first;
        audioStats.quality = user.audio ? QualityExcellent : QualityUnknown;
        audioStats.networkTransportDelay = 40;
        audioStats.jitterBufferDelay = 30;
        audioStats.numChannels = user.audio ? 2 : 0;
        audioStats.receivedSampleRate = user.audio ? 48000 : 0;
        audioStats.receivedBitrate = user.audio ? 48 : 0;
        audioStats.totalActiveTime = int(stats.duration);
        audioStats.publishDuration = int(stats.duration);
        audioStats.mosValue = user.audio ? 450 : 0;
        // Copies of both records go into the closures, because the originals end with this turn of
        // the loop.
        events << [=](IRtcEngineEventHandler* h) { h->onRemoteVideoStats(videoStats); }
               << [=](IRtcEngineEventHandler* h) { h->onRemoteAudioStats(audioStats); };
    }
    // 1 kbps is 125 bytes per second, so 400 kbps over 2 seconds adds 100000 bytes.
    w->txVideoBytes += txVideoKbps * 125.0 * seconds;
    w->txAudioBytes += txAudioKbps * 125.0 * seconds;
    w->rxVideoBytes += rxVideoKbps * 125.0 * seconds;
    w->rxAudioBytes += rxAudioKbps * 125.0 * seconds;

    // These are totals since the join, while the bit rates below describe the present setting.
    stats.txAudioBytes = unsigned(w->txAudioBytes);
    stats.txVideoBytes = unsigned(w->txVideoBytes);
    stats.rxAudioBytes = unsigned(w->rxAudioBytes);
    stats.rxVideoBytes = unsigned(w->rxVideoBytes);
    stats.txBytes = stats.txAudioBytes + stats.txVideoBytes;
    stats.rxBytes = stats.rxAudioBytes + stats.rxVideoBytes;
    stats.txVideoKBitRate = (unsigned short)txVideoKbps;
    stats.txAudioKBitRate = (unsigned short)txAudioKbps;
    stats.rxVideoKBitRate = (unsigned short)rxVideoKbps;
    stats.rxAudioKBitRate = (unsigned short)rxAudioKbps;
    stats.txKBitRate = (unsigned short)(txVideoKbps + txAudioKbps);
    stats.rxKBitRate = (unsigned short)(rxVideoKbps + rxAudioKbps);
    stats.lastmileDelay = 20;
    stats.gatewayRtt = 35;
    stats.userCount = unsigned(w->remotes.size() + 1);

    const double cpu = processCpuSeconds();
    const int cores = qMax(1, QThread::idealThreadCount());
    // Share of the whole machine in per cent: 1 second of CPU time within 2 seconds on 4 cores
    // gives 12.5.
    stats.cpuAppUsage = qBound(0.0, (cpu - w->lastCpuSeconds) / seconds / cores * 100.0, 100.0);
    w->lastCpuSeconds = cpu;
    quint64 busy = 0;
    quint64 total = 0;
    // Without a newer reading the usage stays 0 and the old baseline is kept, so the next tick
    // covers the longer span. 50 busy out of 200 new jiffies give 25 per cent.
    if (systemCpuTimes(&busy, &total) && total > w->lastTotalJiffies) {
        stats.cpuTotalUsage = 100.0 * double(busy - w->lastBusyJiffies) / double(total - w->lastTotalJiffies);
        w->lastBusyJiffies = busy;
        w->lastTotalJiffies = total;
    }
    const peltra::os::ProcessMemoryCounters memory = peltra::os::processMemoryCounters();
    quint64 totalKiB = 0;
    quint64 availableKiB = 0;
    systemMemory(&totalKiB, &availableKiB);
    stats.memoryAppUsageInKbytes = int(memory.workingSetSize / 1024);
    // The two ratios run from 0 to 1, unlike the CPU figures in per cent. With 16 GiB in all and 4
    // GiB available the total usage is 0.75.
    if (totalKiB > 0) {
        stats.memoryAppUsageRatio = double(memory.workingSetSize / 1024) / double(totalKiB);
        stats.memoryTotalUsageRatio = 1.0 - double(availableKiB) / double(totalKiB);
    }

    // Put in front because it could be completed only after the loop over the users; the client
    // gets the summary first and the details after it.
    events.prepend([=](IRtcEngineEventHandler* h) { h->onRtcStats(stats); });
    // Statistics of the local streams are sent only while those are published, so their absence
    // isn't reported as zeros.
    if (publishingAudio) {
        LocalAudioStats audio;
        audio.numChannels = 2;
        audio.sentSampleRate = 48000;
        audio.sentBitrate = txAudioKbps;
        events << [=](IRtcEngineEventHandler* h) { h->onLocalAudioStats(audio); };
    }
    if (publishingVideo) {
        LocalVideoStats video;
        video.sentBitrate = txVideoKbps;
        video.sentFrameRate = encoder.frameRate;
        video.encoderOutputFrameRate = encoder.frameRate;
        video.rendererOutputFrameRate = encoder.frameRate;
        video.targetBitrate = txVideoKbps;
        video.targetFrameRate = encoder.frameRate;
        video.encodedBitrate = txVideoKbps;
        video.encodedFrameWidth = size.width();
        video.encodedFrameHeight = size.height();
        // Counts since the engine was created; neither a restart of the camera nor a new channel
        // sets it back.
        video.encodedFrameCount = w->localFrameCount;
        video.captureFrameRate = encoder.frameRate;
        video.captureBrightnessLevel = 0;
        events << [=](IRtcEngineEventHandler* h) { h->onLocalVideoStats(video); };
    }
    deliver(events);
}

// ---- CDN push and relay ----------------------------------------------------------

int SimulatedRtcEngine::addPublishStreamUrl(const char* url, bool transcodingEnabled)
{
    const QString address = QString::fromUtf8(url ? url : "");
    if (const int rc = begin("addPublishStreamUrl", QStringLiteral("%1 %2").arg(address).arg(transcodingEnabled))) {
        return rc;
    }
    // Only the scheme is checked, in upper or lower case; the address isn't contacted.
    const bool rtmp = address.startsWith(QLatin1String("rtmp://"), Qt::CaseInsensitive)
        || address.startsWith(QLatin1String("rtmps://"), Qt::CaseInsensitive);
    if (!rtmp || address.toUtf8().size() > kMaxUrlBytes) {
        return -ErrInvalidArgument;
    }
    {
        QMutexLocker lock(&m_mutex);
        // Pushing needs a channel; leaving it drops the URLs again, so they have to be added anew
        // after the next join.
        if (!m_state->inChannel) {
            return -ErrNotReady;
        }
        // Adding a URL twice succeeds without a second entry or a second event.
        if (m_state->pushUrls.contains(address)) {
            return 0;
        }
        m_state->pushUrls.append(address);
    }
    const QByteArray u = address.toUtf8();
    post([this, u] {
        logLine(QStringLiteral("event onRtmpStreamingStateChanged %1 running").arg(QString::fromUtf8(u)));
        // Connecting and running follow each other directly, as there is no server to wait for.
        deliver({ [=](IRtcEngineEventHandler* h) {
                     h->onRtmpStreamingStateChanged(u.constData(), RtmpConnecting, RtmpOk);
                 },
            [=](IRtcEngineEventHandler* h) { h->onRtmpStreamingStateChanged(u.constData(), RtmpRunning, RtmpOk); } });
    });
    return 0;
}

int SimulatedRtcEngine::removePublishStreamUrl(const char* url)
{
    const QString address = QString::fromUtf8(url ? url : "");
    if (const int rc = begin("removePublishStreamUrl", address)) {
        return rc;
    }
    if (address.isEmpty()) {
        return -ErrInvalidArgument;
    }
    {
        QMutexLocker lock(&m_mutex);
        // Removing a URL that isn't pushed succeeds silently, which also covers one already
        // dropped by leaving the channel.
        if (!m_state->pushUrls.removeOne(address)) {
            return 0;
        }
    }
    const QByteArray u = address.toUtf8();
    post([this, u] {
        logLine(QStringLiteral("event onRtmpStreamingStateChanged %1 idle").arg(QString::fromUtf8(u)));
        deliver(
            { [=](IRtcEngineEventHandler* h) { h->onRtmpStreamingStateChanged(u.constData(), RtmpIdle, RtmpOk); } });
    });
    return 0;
}

int SimulatedRtcEngine::setLiveTranscoding(const LiveTranscoding& transcoding)
{
    QStringList users;
    // The text for the call log is made before the arguments are checked, so the loop guards
    // itself: it stops at a null array and after 64 users, whatever count is given.
    for (unsigned i = 0; transcoding.transcodingUsers && i < transcoding.userCount && i < 64; ++i) {
        const TranscodingUser& u = transcoding.transcodingUsers[i];
        users << QStringLiteral("%1:%2,%3,%4x%5,z%6")
                     .arg(u.uid)
                     .arg(u.x)
                     .arg(u.y)
                     .arg(u.width)
                     .arg(u.height)
                     .arg(u.zOrder);
    }
    if (const int rc = begin("setLiveTranscoding",
            QStringLiteral("%1x%2 %3")
                .arg(transcoding.width)
                .arg(transcoding.height)
                .arg(users.join(QLatin1Char(' '))))) {
        return rc;
    }
    // A null array is fine only with a count of 0, and at most 17 users are accepted. A refused
    // layout leaves the earlier one in place.
    if ((transcoding.userCount > 0 && !transcoding.transcodingUsers) || transcoding.userCount > kMaxTranscodingUsers
        || transcoding.width < 0 || transcoding.height < 0) {
        return -ErrInvalidArgument;
    }
    bool inChannel = false;
    {
        QMutexLocker lock(&m_mutex);
        // The users are copied first and the stored layout then points to the copy, because the
        // caller's array may be gone after this call.
        m_state->layoutUsers.assign(transcoding.transcodingUsers, transcoding.transcodingUsers + transcoding.userCount);
        m_state->layout = transcoding;
        m_state->layout.transcodingUsers = m_state->layoutUsers.data();
        m_state->layout.transcodingExtraInfo = nullptr; // not kept: the caller owns the texts
        m_state->layout.metadata = nullptr;
        m_state->layout.watermark = nullptr;
        m_state->layout.backgroundImage = nullptr;
        inChannel = m_state->inChannel;
    }
    // Outside a channel the layout is kept without a report.
    if (inChannel) {
        post([this] { deliver({ [](IRtcEngineEventHandler* h) { h->onTranscodingUpdated(); } }); });
    }
    return 0;
}

int SimulatedRtcEngine::startChannelMediaRelay(const ChannelMediaRelayConfiguration& config)
{
    // Only the first destination is used. A missing list, a count of 0 or a null name gives an
    // empty text, which is refused below.
    const QString destination = QString::fromUtf8(
        config.destInfos && config.destCount > 0 && config.destInfos[0].channelName ? config.destInfos[0].channelName
                                                                                    : "");
    if (const int rc = begin("startChannelMediaRelay", destination)) {
        return rc;
    }
    if (destination.isEmpty() || destination.toUtf8().size() > kMaxChannelNameBytes) {
        return -ErrInvalidArgument;
    }
    {
        QMutexLocker lock(&m_mutex);
        if (!m_state->inChannel) {
            return -ErrNotReady;
        }
        // Starting while a relay is running is accepted: the destination is replaced and the whole
        // sequence is reported again.
        m_state->relaying = true;
        m_state->relayChannel = destination;
    }
    post([this, destination] {
        logLine(QStringLiteral("event onChannelMediaRelayStateChanged running %1").arg(destination));
        // Sent in the order of a successful start: connecting, connected, both channels joined,
        // running, first data sent. It is one list, so other events can't come in between.
        deliver({ [](IRtcEngineEventHandler* h) { h->onChannelMediaRelayStateChanged(RelayConnecting, RelayOk); },
            [](IRtcEngineEventHandler* h) { h->onChannelMediaRelayEvent(RelayEventConnected); },
            [](IRtcEngineEventHandler* h) { h->onChannelMediaRelayEvent(RelayEventJoinedSource); },
            [](IRtcEngineEventHandler* h) { h->onChannelMediaRelayEvent(RelayEventJoinedDestination); },
            [](IRtcEngineEventHandler* h) { h->onChannelMediaRelayStateChanged(RelayRunning, RelayOk); },
            [](IRtcEngineEventHandler* h) { h->onChannelMediaRelayEvent(RelayEventSentToDestination); } });
    });
    return 0;
}

int SimulatedRtcEngine::stopChannelMediaRelay()
{
    if (const int rc = begin("stopChannelMediaRelay", QString())) {
        return rc;
    }
    {
        QMutexLocker lock(&m_mutex);
        // With no relay running this succeeds without events, for example after leaveChannel has
        // already ended it.
        if (!m_state->relaying) {
            return 0;
        }
        m_state->relaying = false;
        m_state->relayChannel.clear();
    }
    post([this] {
        logLine(QStringLiteral("event onChannelMediaRelayStateChanged idle"));
        deliver({ [](IRtcEngineEventHandler* h) { h->onChannelMediaRelayStateChanged(RelayIdle, RelayOk); },
            [](IRtcEngineEventHandler* h) { h->onChannelMediaRelayEvent(RelayEventDisconnect); } });
    });
    return 0;
}

// ---- network probe ---------------------------------------------------------------

int SimulatedRtcEngine::startLastmileProbeTest(const LastmileProbeConfig& config)
{
    if (const int rc = begin("startLastmileProbeTest",
            QStringLiteral("%1 %2 %3 %4")
                .arg(config.probeUplink)
                .arg(config.probeDownlink)
                .arg(config.expectedUplinkBitrate)
                .arg(config.expectedDownlinkBitrate))) {
        return rc;
    }
    // At least one direction must be asked for, as the result would otherwise be empty.
    if (!config.probeUplink && !config.probeDownlink) {
        return -ErrInvalidArgument;
    }
    qint64 generation = 0;
    int duration = 0;
    {
        QMutexLocker lock(&m_mutex);
        // Starting again while a probe runs makes the timers of the earlier one stale; only the
        // newest probe reports.
        generation = ++m_state->probeGeneration;
        m_state->probeRunning = true;
        m_state->probeConfig = config;
        duration = m_state->probeDurationMs;
    }
    // The timers are started from a job so that they belong to the engine's thread. With the
    // default of 3000 ms the quality comes after 1500 and the result after 3000. Having the worker
    // as context, they don't fire once it is deleted.
    post([this, generation, duration] {
        QTimer::singleShot(duration / 2, m_worker, [this, generation] { workerProbe(generation, false); });
        QTimer::singleShot(duration, m_worker, [this, generation] { workerProbe(generation, true); });
    });
    return 0;
}

int SimulatedRtcEngine::stopLastmileProbeTest()
{
    if (const int rc = begin("stopLastmileProbeTest", QString())) {
        return rc;
    }
    QMutexLocker lock(&m_mutex);
    // The timers aren't cancelled; workerProbe finds the flag off and reports nothing.
    m_state->probeRunning = false;
    return 0;
}

int SimulatedRtcEngine::disableLastmileTest()
{
    // The separate periodic network-quality test is never running here; the
    // probe is stopped with stopLastmileProbeTest.
    return begin("disableLastmileTest", QString());
}

// Handles both reports of a probe: result is false for the early quality and true for the final
// figures.
void SimulatedRtcEngine::workerProbe(qint64 probeGeneration, bool result)
{
    LastmileProbeConfig config;
    {
        QMutexLocker lock(&m_mutex);
        // Drops a tick of a probe that was stopped or replaced by a newer one.
        if (!m_state->probeRunning || m_state->probeGeneration != probeGeneration) {
            return;
        }
        // The last report ends the probe; the early one must leave it running or the result would
        // be dropped.
        if (result) {
            m_state->probeRunning = false;
        }
        config = m_state->probeConfig;
    }
    if (!result) {
        deliver({ [](IRtcEngineEventHandler* h) { h->onLastmileQuality(QualityExcellent); } });
        return;
    }
    LastmileProbeResult probe;
    probe.state = ProbeComplete;
    // A direction that wasn't asked for keeps its zeros.
    if (config.probeUplink) {
        probe.uplinkReport.packetLossRate = 0;
        probe.uplinkReport.jitter = 5;
        // Nine tenths of the expected rate, or a fixed figure when none was given: 1000000 gives
        // 900000 and 0 gives 4000000. The downlink works the same way with its own figure.
        probe.uplinkReport.availableBandwidth
            = config.expectedUplinkBitrate > 0 ? config.expectedUplinkBitrate * 9 / 10 : 4000000;
    }
    if (config.probeDownlink) {
        probe.downlinkReport.packetLossRate = 0;
        probe.downlinkReport.jitter = 3;
        probe.downlinkReport.availableBandwidth
            = config.expectedDownlinkBitrate > 0 ? config.expectedDownlinkBitrate * 9 / 10 : 8000000;
    }
    probe.rtt = 30;
    logLine(QStringLiteral("event onLastmileProbeResult"));
    deliver({ [=](IRtcEngineEventHandler* h) { h->onLastmileProbeResult(probe); } });
}

} // namespace agora::rtc
