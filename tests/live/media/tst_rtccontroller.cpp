// The RTC controller on the simulated engine: the engine calls it makes (read
// from the engine's call log), the events it turns into signals, its encoder
// settings with their stored file, the mixing layouts, the CDN push and the
// relay, and the engine set-up's failures.
#include "live/media/rrARTCController.h"
#include "rnetwork/RGlobalConfig.h"
#include "rtc/IRtcEngineEventHandler.h"
#include "rtc/SimulatedRtcEngine.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"

#include <QSettings>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <functional>

using agora::rtc::IRtcEngineEventHandler;
using agora::rtc::SimulatedRtcEngine;
using Event = std::function<void(IRtcEngineEventHandler*)>;
// QTest keeps table cells as QVariant, so the function type must be known to Qt's meta-type system
// before addColumn and QFETCH use it. The macro has to stand at global scope, hence outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(Event)

namespace {

// The user id this test signs in with. It also appears written out in expected texts such as
// "joinChannel 700 10001" and the mixing layouts, so changing it here means changing those too.
constexpr unsigned kSelf = 10001;
// A user id that no tested event uses. Its arrival marks the end of an event's signals in
// signalsOf(), where it is filtered out of the result, so a test event must not use it.
constexpr unsigned kSentinel = 4242424;

// Looked up on each use and not kept in a variable, because releaseEngine() followed by a new
// sign-in puts another engine in place and a stored pointer would then be stale.
SimulatedRtcEngine* engine()
{
    return SimulatedRtcEngine::instance();
}

rrARTCController* rtc()
{
    return rrARTCController::getInstance();
}

// The engine calls since the last clear whose line starts with one of the names.
QStringList calls(const QStringList& names)
{
    // The result follows the order of the log, not that of the names, so comparing it with a list
    // also checks the order of the calls. A name must fill the line or be followed by a space:
    // "setAudioProfile" finds "setAudioProfile 5 3", but would not find a longer call name that
    // merely starts the same way.
    QStringList found;
    for (const QString& line : engine()->callLog()) {
        for (const QString& name : names) {
            if (line == name || line.startsWith(name + QLatin1Char(' ')))
                found << line;
        }
    }
    return found;
}

QStringList calls(const QString& name)
{
    return calls(QStringList { name });
}

// Every signal of the controller, written as text on the receiving thread.
class Recorder : public QObject
{
public:
    // The recorder is the context object of its connections. A signal emitted on the engine's
    // thread is therefore queued and its lambda runs on the recorder's thread, and the connections
    // end when the recorder is destroyed. sigVideoParamUpdate and sigVideoSinkRender are not
    // recorded; the tests that need them connect to them directly.
    explicit Recorder(rrARTCController* c)
    {
        using C = rrARTCController;
        connect(c, &C::sigSDKError, this, [this](int code, QString msg) { add("error", code, msg); });
        connect(c, &C::sigEnterSDKRoomSuc, this, [this] { add("enter"); });
        connect(c, &C::sigExitSDKRoomSuc, this, [this] { add("exit"); });
        connect(c, &C::sigSwitchSDKRoleSuc, this, [this] { add("role"); });
        connect(c, &C::sigLocalAudioReady, this, [this](bool ready) { add("localAudio", ready); });
        connect(c, &C::sigRemoteAudioAvailable, this, [this](QString id, bool on) { add("remoteAudio", id, on); });
        connect(c, &C::sigUserVoiceVolume, this, [this](QString id, int volume) { add("volume", id, volume); });
        connect(c, &C::sigUserVoiceVolumeRemote, this,
            [this](QStringList list) { add("volumes", list.join(QLatin1Char(';'))); });
        connect(c, &C::sigConnectOtherRoom, this,
            [this](QString room, int state, int code) { add("connectOther", room, state, code); });
        connect(
            c, &C::sigDisconnectOtherRoom, this, [this](int state, int code) { add("disconnectOther", state, code); });
        connect(c, &C::sigCameraReady, this, [this](bool ready) { add("camera", ready); });
        connect(c, &C::sigCameraOpenFailed, this, [this] { add("cameraFailed"); });
        connect(c, &C::sigRemoteVideoAvailable, this,
            [this](QString id, bool on, bool stopped) { add("remoteVideo", id, on, stopped); });
        connect(c, &C::sigRemoteUserEnterRoom, this, [this](QString id) { add("userEnter", id); });
        connect(c, &C::sigRemoteUserLeaveRoom, this, [this](QString id) { add("userLeave", id); });
        // Only the part before the first tab is kept, so an expected line needs to name just the
        // first field of the probe's summary and not the whole text.
        connect(
            c, &C::sigSpeedResult, this, [this](QString text) { add("speed", text.section(QLatin1Char('\t'), 0, 0)); });
        connect(c, &C::sigSwitchSDKRoleFail, this, [this](int code, QString msg) { add("roleFail", code, msg); });
    }

    QStringList lines;
    bool offThread = false; // a signal reached this receiver on another thread

private:
    // Builds one line from a signal: add("connectOther", "711", 2, 0) becomes
    // "connectOther(711,2,0)", a bool becomes "true" or "false", and a signal without arguments
    // leaves the brackets empty, as in "exit()". Arguments must be of types that QVariant can hold
    // and turn into text.
    template <class... Args> void add(const char* name, Args... args)
    {
        // Once set, the flag stays set, so a single delivery on a wrong thread is still seen when
        // the test looks at it after the last signal.
        offThread = offThread || QThread::currentThread() != thread();
        QStringList items;
        (items << ... << QVariant(args).toString());
        lines << QStringLiteral("%1(%2)").arg(QLatin1String(name), items.join(QLatin1Char(',')));
    }
};

// Raises the event and then a sentinel user on the engine's thread, and
// returns what the controller emitted before the sentinel arrived.
QStringList signalsOf(const Event& event)
{
    // The recorder must exist before the event is raised, or early signals would be missed. The
    // engine's thread handles the sentinel after the event, and queued signals from one thread
    // keep their order, so everything the event caused is recorded once the sentinel shows up.
    // This lets a test expect an empty list without waiting for a fixed time.
    Recorder recorder(rtc());
    engine()->raiseEvent(QStringLiteral("test"), event);
    engine()->raiseEvent(QStringLiteral("sentinel"), [](IRtcEngineEventHandler* h) { h->onUserJoined(kSentinel, 0); });
    const QString sentinel = QStringLiteral("userEnter(%1)").arg(kSentinel);
    // The two failure results are lists of one readable text. They match no expected list, so the
    // caller's QCOMPARE fails and prints the reason.
    if (!QTest::qWaitFor([&] { return recorder.lines.contains(sentinel); }, 5000))
        return { QStringLiteral("sentinel lost") };
    if (recorder.offThread)
        return { QStringLiteral("signal delivered off the GUI thread") };
    recorder.lines.removeAll(sentinel);
    return recorder.lines;
}

} // namespace

// All tests work on the one controller of the process, in the order of their declaration. Per test
// or data row, init() clears the injected failures and both logs, and cleanup() leaves the
// channel. Encoder settings, the camera choice and the set of remote video users carry over, so a
// test that changes them puts back what later tests count on.
class TestRtcController : public QObject
{
    Q_OBJECT

    peltra::test::LogCapture m_log;
    // Filled by the handler that initTestCase() installs. It is not cleared between tests;
    // setupFailuresAreReported() empties it before counting.
    QStringList m_failures; // title|text of the set-up failures reported

    // Handing the sign to the controller also sets up an engine when there is none, which is why
    // the tests call this again after releaseEngine().
    void signIn()
    {
        stSdkSign sign;
        sign.userId = kSelf;
        sign.token = QStringLiteral("server-token-abcdef");
        rtc()->setSdkSign(sign);
    }

    // The join is complete only when the engine confirms it, so the spy is placed before the call
    // and then waited for. A failing QVERIFY here leaves only this helper: the calling test is
    // marked as failed but runs on.
    void joinChannel(const QString& room)
    {
        QSignalSpy entered(rtc(), &rrARTCController::sigEnterSDKRoomSuc);
        QVERIFY(rtc()->enterSDKRoom(room));
        QVERIFY(entered.wait(5000));
        QVERIFY(rtc()->isInChannel());
    }

    void leaveChannel()
    {
        // The channel name is asked, not isInChannel(), because a join that the engine refused
        // leaves the name behind although the channel was never entered (see joinRefusals).
        if (rtc()->currentChannel().isEmpty())
            return;
        QSignalSpy left(rtc(), &rrARTCController::sigExitSDKRoomSuc);
        rtc()->exitSDKRoom();
        // The result of the wait is not checked: this runs as clean-up, and the room state is
        // reset whether or not the engine confirmed the leave.
        left.wait(5000);
        rtc()->resetRoomState();
    }

private slots:
    void initTestCase()
    {
        // The order matters: the log is captured before anything writes to it, the configuration
        // is loaded before the controller is first used, and the failure handler is in place
        // before the first sign-in sets up the engine, so that a failure ends up in m_failures.
        m_log.start();
        RGlobalConfig* config = RGlobalConfig::getInstance();
        QVERIFY(config->loadConfigFromFile(QStringLiteral("Config/GlobalConfig.json")));
        config->setConfig(QStringLiteral("userId"), QString::number(kSelf));
        rrARTCController::setSetupFailureHandler(
            [this](const QString& title, const QString& text) { m_failures << title + QLatin1Char('|') + text; });
        QVERIFY(rtc());
        QVERIFY(engine());
        signIn();
        QVERIFY(rtc()->isEngineReady());
    }

    void init()
    {
        // Runs before each data row as well, so counts of calls and log lines concern one row
        // only. engine() is used here without a check, so a test that releases the engine must
        // have signed in again by its end.
        SimulatedRtcEngine::clearInjectedFailures();
        engine()->clearCallLog();
        m_log.clear();
    }

    void cleanup() { leaveChannel(); }

    // The engine's thread ends before the test log does: a late report of it
    // must not reach a closed log.
    void cleanupTestCase()
    {
        leaveChannel();
        rtc()->releaseEngine();
    }

    // The set-up: the application id of the configuration goes to the engine
    // and is logged masked.
    void setupUsesTheConfiguredApplicationId()
    {
        const QString appId = RGlobalConfig::getInstance()->getAgoraAPPKey();
        // An empty id is contained in every text, so the masking check below would fail for a
        // reason that has nothing to do with masking; this line makes that case plain.
        QVERIFY(!appId.isEmpty());
        // The engine of initTestCase() is already set up and its calls are cleared from the log.
        // Only a new one shows the set-up from "initialize" on, with its calls in order.
        rtc()->releaseEngine();
        m_log.clear();
        signIn();
        QVERIFY(engine());
        const QStringList setup
            = calls({ "initialize", "enableVideo", "enableAudio", "setChannelProfile", "setClientRole" });
        QCOMPARE(setup,
            QStringList({ "initialize", "enableVideo", "enableAudio", "setChannelProfile 1", "setClientRole 2" }));
        const QString joined = m_log.lines().join(QLatin1Char('\n'));
        QVERIFY(!joined.contains(appId));
        QVERIFY(joined.contains(QStringLiteral("[ARTC] ARTCSDK版本")));
    }

    // The join applies audio, processing, encoder and capture size, joins,
    // then asks for volume reports; a second join of the same channel only
    // announces it; the leave detaches the camera and remote video.
    void joinLeaveSequence()
    {
        // The expected calls are compared before any event loop runs, so enterSDKRoom() has to
        // make all of them itself before it returns. The encoder entry is taken from the log, so
        // only its place between audio processing and capture size is checked here, not its
        // values; were it missing, value(0) would give an empty text and the comparison would
        // fail.
        QVERIFY(rtc()->enterSDKRoom(QStringLiteral("700")));
        QCOMPARE(calls({ "setAudioProfile", "setParameters", "setVideoEncoderConfiguration", "joinChannel",
                     "enableLoopbackRecording", "enableAudioVolumeIndication" }),
            QStringList({ "setAudioProfile 5 3", "setParameters {\"che.audio.specify.codec\":\"HEAAC_2ch\"}",
                "setParameters {\"che.audio.bitrate.force\":64000}",
                "setParameters {\"che.audio.stereo.capture\":false}", "setParameters {\"che.audio.enable.aec\":true}",
                "setParameters {\"che.audio.enable.ns\":false}", "setParameters {\"che.audio.enable.agc\":false}",
                calls("setVideoEncoderConfiguration").value(0),
                "setParameters {\"che.video.capture_width\": 640, \"che.video.capture_height\" : 480}",
                "joinChannel 700 10001", "enableLoopbackRecording 1 ", "enableAudioVolumeIndication 300 3 0" }));
        QSignalSpy entered(rtc(), &rrARTCController::sigEnterSDKRoomSuc);
        QVERIFY(entered.wait(5000));
        QVERIFY(rtc()->isInChannel());

        engine()->clearCallLog();
        QVERIFY(rtc()->enterSDKRoom(QStringLiteral("700")));
        // QSignalSpy::wait() counts only signals that arrive while it waits. The repeated join
        // must therefore announce itself through the event loop, not from inside enterSDKRoom();
        // the same holds for the leave without a channel at the end of this test.
        QVERIFY(entered.wait(5000));
        QVERIFY(calls("joinChannel").isEmpty());

        engine()->clearCallLog();
        QSignalSpy left(rtc(), &rrARTCController::sigExitSDKRoomSuc);
        QVERIFY(rtc()->exitSDKRoom());
        QVERIFY(left.wait(5000));
        // When the leave is announced, the controller's state must already be updated: these
        // checks follow the signal without another wait, and a listener may ask the same
        // questions.
        QVERIFY(!rtc()->isInChannel());
        QVERIFY(rtc()->currentChannel().isEmpty());
        QCOMPARE(calls({ "leaveChannel", "enableLocalVideo", "stopPreview", "muteAllRemoteVideoStreams" }),
            QStringList({ "leaveChannel", "enableLocalVideo 0", "stopPreview", "muteAllRemoteVideoStreams 1" }));

        // Not in a channel: the leave is announced at once, nothing is called.
        engine()->clearCallLog();
        QVERIFY(rtc()->exitSDKRoom());
        QVERIFY(left.wait(5000));
        QVERIFY(calls("leaveChannel").isEmpty());
    }

    // The column keptRoom shows where a join stops. An empty room or user id 0 is refused before
    // the room name is stored; a refusal by the engine comes after that and leaves the name, "702"
    // or "703", in currentChannel().
    void joinRefusals_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<unsigned>("uid");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("keptRoom");
        QTest::newRow("empty room") << QString() << kSelf << QString() << "enterSDKRoom null" << QString();
        QTest::newRow("not signed in") << "701" << 0u << QString() << "enterSDKRoom null" << QString();
        QTest::newRow("encoder refused") << "702" << kSelf << "setVideoEncoderConfiguration"
                                         << "setVideoEncoderConfiguration fail enterSDKRoom"
                                         << "702";
        QTest::newRow("join refused") << "703" << kSelf << "joinChannel"
                                      << "joinChannel error"
                                      << "703";
    }

    void joinRefusals()
    {
        QFETCH(QString, room);
        QFETCH(unsigned, uid);
        QFETCH(QString, failing);
        QFETCH(QString, logged);
        QFETCH(QString, keptRoom);
        // Only the user id is changed, and the whole sign is put back right after the attempt,
        // since the later tests join with the same controller.
        const stSdkSign saved = rtc()->sdkSign();
        stSdkSign sign = saved;
        sign.userId = uid;
        rtc()->setSdkSign(sign);
        if (!failing.isEmpty())
            SimulatedRtcEngine::injectFailure(failing, -1);
        engine()->clearCallLog();
        QVERIFY(!rtc()->enterSDKRoom(room));
        rtc()->setSdkSign(saved);
        // The joinChannel call may appear only in the row where that very call is made to fail. A
        // refused encoder configuration has to end the attempt before the engine is asked to join.
        QVERIFY(calls("joinChannel").size() <= (failing == QLatin1String("joinChannel") ? 1 : 0));
        QVERIFY2(!m_log.lines().filter(logged).isEmpty(), qPrintable(logged));
        QCOMPARE(rtc()->currentChannel(), keptRoom);
        QVERIFY(!rtc()->isInChannel());
        rtc()->resetRoomState();
    }

    // One row per engine event: what the controller emits (on the GUI
    // thread), in order; engine calls it makes are checked in the log.
    void eventsBecomeSignals_data()
    {
        using H = IRtcEngineEventHandler*;
        // An empty engineCall means that the row checks no call, not that none may happen. The
        // list of signals, in contrast, is compared in full, so an empty list demands silence.
        QTest::addColumn<Event>("event");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("engineCall");

        // The events run later on the engine's thread, when this function has long returned, so
        // the arrays they point to must be static. That also lets the lambdas use them without a
        // capture.
        static agora::rtc::AudioVolumeInfo local[] = { { 0, 120, 0, nullptr } };
        static agora::rtc::AudioVolumeInfo remote[] = { { 1001, 30, 0, nullptr } };
        static agora::rtc::AudioVolumeInfo several[] = { { 0, 10, 0, nullptr }, { 1002, 40, 1, nullptr } };
        // User id 0 stands for the local user. Reported alone it gives the single volume signal
        // with an empty id; reported together with others, as in "several voices", it becomes an
        // ordinary entry of the list, "0|10".
        QTest::newRow("local voice") << Event([](H h) { h->onAudioVolumeIndication(local, 1, 120); })
                                     << QStringList { "volume(,120)" } << QString();
        QTest::newRow("remote voice") << Event([](H h) { h->onAudioVolumeIndication(remote, 1, 30); })
                                      << QStringList { "volumes(1001|30)" } << QString();
        QTest::newRow("several voices") << Event([](H h) { h->onAudioVolumeIndication(several, 2, 40); })
                                        << QStringList { "volumes(0|10;1002|40)" } << QString();
        QTest::newRow("no voice") << Event([](H h) { h->onAudioVolumeIndication(nullptr, 0, 0); }) << QStringList {}
                                  << QString();
        // Error 119 and warning 118 both end in the role failure signal. Other errors go to the
        // general error signal, and another warning such as 104 emits nothing.
        QTest::newRow("role error") << Event([](H h) { h->onError(119, "role"); })
                                    << QStringList { "roleFail(119,role)" } << QString();
        QTest::newRow("other error") << Event([](H h) { h->onError(17, "rejected"); })
                                     << QStringList { "error(17,rejected)" } << QString();
        QTest::newRow("role warning") << Event([](H h) { h->onWarning(118, "late"); })
                                      << QStringList { "roleFail(118,late)" } << QString();
        QTest::newRow("other warning") << Event([](H h) { h->onWarning(104, "lookup"); }) << QStringList {}
                                       << QString();
        // The two flags mean "video available" and "video stopped": state 2 sets the first, state
        // 0 the second, state 3 neither. The order of the rows matters: this one adds user 3003 to
        // the controller's remote video users and the next one removes it, which
        // eventsUpdateState() needs, as it expects exactly its own two users.
        QTest::newRow("remote video decoding") << Event([](H h) { h->onRemoteVideoStateChanged(3003, 2, 0, 5); })
                                               << QStringList { "remoteVideo(3003,true,false)" } << QString();
        QTest::newRow("remote video stopped") << Event([](H h) { h->onRemoteVideoStateChanged(3003, 0, 0, 5); })
                                              << QStringList { "remoteVideo(3003,false,true)" } << "setLiveTranscoding";
        QTest::newRow("remote video frozen") << Event([](H h) { h->onRemoteVideoStateChanged(3004, 3, 0, 5); })
                                             << QStringList { "remoteVideo(3004,false,false)" } << "setLiveTranscoding";
        // Without a relay asked for, a failure is reported on the disconnect side. The opposite
        // case, a failure while a room is being relayed to, is at the end of
        // relayRestartAndRepeat().
        QTest::newRow("relay failed, none asked") << Event([](H h) { h->onChannelMediaRelayStateChanged(3, 2); })
                                                  << QStringList { "disconnectOther(3,2)" } << QString();
        QTest::newRow("relay idle") << Event([](H h) { h->onChannelMediaRelayStateChanged(0, 0); })
                                    << QStringList { "disconnectOther(0,0)" } << QString();
        QTest::newRow("relay unknown state")
            << Event([](H h) { h->onChannelMediaRelayStateChanged(7, 0); }) << QStringList {} << QString();
        // State 1 counts as an open camera only together with error 0; with an error code the
        // report is dropped, so listeners do not hear of a ready camera.
        QTest::newRow("camera capturing")
            << Event([](H h) { h->onLocalVideoStateChanged(1, 0); }) << QStringList { "camera(true)" } << QString();
        QTest::newRow("camera capturing with error")
            << Event([](H h) { h->onLocalVideoStateChanged(1, 5); }) << QStringList {} << QString();
        QTest::newRow("camera failed") << Event([](H h) { h->onLocalVideoStateChanged(3, 4); })
                                       << QStringList { "cameraFailed()" } << QString();
        // The device id decides: a report about a camera that is not the selected one emits
        // nothing. The same report for the selected camera is tested in eventsUpdateState().
        QTest::newRow("other camera unplugged")
            << Event([](H h) { h->onVideoDeviceStateChanged("another-camera", 3, 8); }) << QStringList {} << QString();
        QTest::newRow("local audio recording")
            << Event([](H h) { h->onLocalAudioStateChanged(1, 0); }) << QStringList { "localAudio(true)" } << QString();
        QTest::newRow("local audio failed") << Event([](H h) { h->onLocalAudioStateChanged(3, 1); })
                                            << QStringList { "localAudio(false)" } << QString();
        QTest::newRow("remote audio decoding") << Event([](H h) { h->onRemoteAudioStateChanged(3003, 2, 0, 1); })
                                               << QStringList { "remoteAudio(3003,true)" } << QString();
        QTest::newRow("user left") << Event([](H h) { h->onUserOffline(3005, 1); }) << QStringList { "userLeave(3005)" }
                                   << QString();
        // A join confirmed for a channel other than the controller's own must neither announce an
        // entry nor change the state; the check of isInChannel() at the end of
        // eventsBecomeSignals() covers the second part.
        QTest::newRow("join of another channel")
            << Event([](H h) { h->onJoinChannelSuccess("elsewhere", kSelf, 3); }) << QStringList {} << QString();
        QTest::newRow("rejoin") << Event([](H h) { h->onRejoinChannelSuccess("elsewhere", kSelf, 3); })
                                << QStringList {} << QString();
        QTest::newRow("role changed") << Event([](H h) { h->onClientRoleChanged(2, 1); }) << QStringList { "role()" }
                                      << QString();
        QTest::newRow("probe quality") << Event([](H h) { h->onLastmileQuality(1); }) << QStringList {}
                                       << "disableLastmileTest";
        // The first answer of a probe ends it, for the quality report above as well as for this
        // result: each has its own stop call in the last column.
        QTest::newRow("probe result") << Event([](H h) {
            agora::rtc::LastmileProbeResult result;
            result.state = 1;
            h->onLastmileProbeResult(result);
        }) << QStringList { "speed(网络质量结果状态(1表示完整;2表示不完整;3表示无效)=1)" }
                                      << "stopLastmileProbeTest";
        QTest::newRow("leave without engine state change")
            << Event([](H h) { h->onConnectionLost(); }) << QStringList {} << QString();
    }

    void eventsBecomeSignals()
    {
        QFETCH(Event, event);
        QFETCH(QStringList, expected);
        QFETCH(QString, engineCall);
        QCOMPARE(signalsOf(event), expected);
        // The call is polled for, so the row does not depend on whether the controller makes it
        // before or after emitting its signal.
        if (!engineCall.isEmpty())
            QTRY_VERIFY(!calls(engineCall).isEmpty());
        QVERIFY(!rtc()->isInChannel());
    }

    // The selected camera going away, and the remote video set following
    // the reports.
    void eventsUpdateState()
    {
        const auto cameras = rtc()->enumerateVideoDevices();
        QVERIFY(!cameras.isEmpty());
        QVERIFY(rtc()->setLocalCamera(cameras.first().second, true));
        // The id is kept as bytes and captured by value, so that the pointer given to the handler
        // stays valid while the event runs on the engine's thread.
        const QByteArray id = cameras.first().second.toUtf8();
        // For the selected camera, the last argument decides: 8 reports it gone and gives
        // camera(false), while 1 emits nothing.
        QCOMPARE(signalsOf([id](IRtcEngineEventHandler* h) { h->onVideoDeviceStateChanged(id.constData(), 3, 8); }),
            QStringList { "camera(false)" });
        QCOMPARE(signalsOf([id](IRtcEngineEventHandler* h) { h->onVideoDeviceStateChanged(id.constData(), 3, 1); }),
            QStringList {});

        // The results of these signalsOf() calls are ignored; they serve to wait until the
        // controller has handled the event. States 1 and 2 both put a user into the remote video
        // set, states 4 and 0 take one out, and only the report that empties the set brings the
        // mixing back to the single layout.
        signalsOf([](IRtcEngineEventHandler* h) { h->onRemoteVideoStateChanged(3101, 1, 0, 0); });
        signalsOf([](IRtcEngineEventHandler* h) { h->onRemoteVideoStateChanged(3102, 2, 0, 0); });
        QCOMPARE(rtc()->remoteVideoUsers(), QSet<QString>({ "3101", "3102" }));
        engine()->clearCallLog();
        signalsOf([](IRtcEngineEventHandler* h) { h->onRemoteVideoStateChanged(3101, 4, 0, 0); });
        QVERIFY(calls("setLiveTranscoding").isEmpty()); // one video is left
        signalsOf([](IRtcEngineEventHandler* h) { h->onRemoteVideoStateChanged(3102, 0, 0, 0); });
        QCOMPARE(calls("setLiveTranscoding").size(), 1); // back to the anchor alone
        QVERIFY(rtc()->remoteVideoUsers().isEmpty());
    }

    // What a peer sends and the expiring token reach the log bounded and masked.
    void peerBytesAndTokensAreLoggedSafely()
    {
        // The first four bytes are replaced by four others, a line feed, a byte of value 1 and
        // "ok", so the length stays 200 with 196 times "x" behind them. The log must show the
        // control bytes as \x0a and \x01 and the full length, but only a part of the content.
        QByteArray message(200, 'x');
        message.replace(0, 4, "\n\x01ok");
        signalsOf([message](IRtcEngineEventHandler* h) {
            h->onStreamMessage(3003, 1, message.constData(), size_t(message.size()));
            h->onTokenPrivilegeWillExpire("secret-token-value-123456");
        });
        const QStringList stream = m_log.lines().filter(QStringLiteral("接收到对方数据流消息"));
        QCOMPARE(stream.size(), 1);
        QVERIFY(stream.first().contains(QStringLiteral("length=200")));
        QVERIFY(stream.first().contains(QStringLiteral("\\x0a\\x01ok")));
        // A run of 70 "x" would mean that far more of the 196 was written than the bounded log
        // line allows.
        QVERIFY(!stream.first().contains(QString(70, QLatin1Char('x'))));
        const QString all = m_log.lines().join(QLatin1Char('\n'));
        QVERIFY(all.contains(QStringLiteral("Token服务即将过期")));
        QVERIFY(!all.contains(QStringLiteral("secret-token-value-123456")));
    }

    // A PK relay: a new channel stops the old relay first; the one that is
    // up is not asked again; the relay's failure while asked for reports
    // to the connect side.
    void relayRestartAndRepeat()
    {
        joinChannel(QStringLiteral("710"));
        Recorder recorder(rtc());
        engine()->clearCallLog();
        QVERIFY(rtc()->connectOtherRoom(QStringLiteral("711"), QStringLiteral("LP711")));
        // The other room's id is set by the engine's report and not by the call, hence the
        // polling.
        QTRY_COMPARE(rtc()->otherRoomId(), QStringLiteral("711"));
        QTRY_VERIFY(recorder.lines.contains(QStringLiteral("connectOther(711,2,0)")));
        // Asking for the room that is already connected returns false and leaves the running relay
        // alone: one start call in total.
        QVERIFY(!rtc()->connectOtherRoom(QStringLiteral("711"), QStringLiteral("LP711")));
        QCOMPARE(calls("startChannelMediaRelay").size(), 1);

        engine()->clearCallLog();
        QVERIFY(rtc()->connectOtherRoom(QStringLiteral("712"), QStringLiteral("LP712")));
        // The stop has to come before the new start, and connectOtherRoom() makes both calls
        // itself before it returns, so no wait is needed here.
        QCOMPARE(calls({ "stopChannelMediaRelay", "startChannelMediaRelay" }),
            QStringList({ "stopChannelMediaRelay", "startChannelMediaRelay 712" }));
        QTRY_COMPARE(rtc()->otherRoomId(), QStringLiteral("712"));
        QVERIFY(rtc()->isRelaying());
        // (The engine says the new relay runs from its own thread, some time
        // after it started: that word is in before the failure is raised.)
        QTRY_VERIFY(recorder.lines.contains(QStringLiteral("connectOther(712,2,0)")));
        QCOMPARE(signalsOf([](IRtcEngineEventHandler* h) { h->onChannelMediaRelayStateChanged(3, 5); }),
            QStringList { "connectOther(712,3,5)" });
        // The failure itself clears the other room's id. disconnectOtherRoom() still succeeds
        // after it, and only then does the test require that relaying has ended.
        QVERIFY(rtc()->otherRoomId().isEmpty());
        QVERIFY(rtc()->disconnectOtherRoom());
        QVERIFY(!rtc()->isRelaying());
    }

    // The same push URL is handed to the engine once per kind; leaving
    // removes both.
    void pushUrlsAreDeduplicated()
    {
        joinChannel(QStringLiteral("720"));
        engine()->clearCallLog();
        const QString url = QStringLiteral("rtmp://127.0.0.1/live/720");
        // The flag separates the mixed push from the single one, and each kind remembers its URL.
        // The repeated call returns true without reaching the engine, the same URL under the other
        // flag is a new push, and an empty URL is refused: four calls here, two in the engine's
        // log.
        QVERIFY(rtc()->addPublishStreamUrl(url, true));
        QVERIFY(rtc()->addPublishStreamUrl(url, true));
        QVERIFY(rtc()->addPublishStreamUrl(url, false));
        QVERIFY(!rtc()->addPublishStreamUrl(QString(), false));
        QCOMPARE(calls("addPublishStreamUrl"),
            QStringList({ "addPublishStreamUrl " + url + " 1", "addPublishStreamUrl " + url + " 0" }));
        engine()->clearCallLog();
        leaveChannel();
        // Two removals although both kinds use the same URL: each remembered push is taken down on
        // its own.
        QCOMPARE(calls("removePublishStreamUrl").size(), 2);
        QVERIFY(rtc()->singlePushUrl().isEmpty() && rtc()->mixPushUrl().isEmpty());
    }

    void mixingLayouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("twoAnchors");
        QTest::addColumn<QString>("single");
        // The canvas is 1280 x 960. With two anchors each has a half of 640 x 960: the own picture
        // starts at 0,0 and the guest fills the half from x = 640. Alone, the own picture is
        // centred with one pixel added: (1280 - 640) / 2 + 1 = 321 and (960 - 480) / 2 + 1 = 241.
        QTest::newRow("landscape") << 640 << 480
                                   << "setLiveTranscoding 1280x960 10001:0,0,640x480,z1 2002:640,0,640x960,z2"
                                   << "setLiveTranscoding 1280x960 10001:321,241,640x480,z1";
        // A source of 720 x 1280 is too tall for the canvas and shrinks to height 960, with width
        // 720 * 960 / 1280 = 540. Alone it is placed at (1280 - 540) / 2 + 1 = 371 and 0 + 1 = 1.
        QTest::newRow("portrait") << 720 << 1280
                                  << "setLiveTranscoding 1280x960 10001:0,0,540x960,z1 2002:640,0,640x960,z2"
                                  << "setLiveTranscoding 1280x960 10001:371,1,540x960,z1";
    }

    void mixingLayouts()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, twoAnchors);
        QFETCH(QString, single);
        // The orientation is set before the size, because it decides which side of the size is
        // stored as the width.
        rtc()->setPortrait(height > width);
        rtc()->setResolution(width, height);
        engine()->clearCallLog();
        // Four requests lead to three engine calls. The other user's id gives the two-anchor
        // layout, stopMixInfo() the single one, id 0 is refused without a call, and the own id
        // also returns false but still sends the single layout.
        QVERIFY(rtc()->setVideoMixInfo(2002));
        QVERIFY(rtc()->stopMixInfo());
        QVERIFY(!rtc()->setVideoMixInfo(0));
        QVERIFY(!rtc()->setVideoMixInfo(kSelf)); // itself: the single layout instead
        QCOMPARE(calls("setLiveTranscoding"), QStringList({ twoAnchors, single, single }));
        rtc()->setPortrait(false);
    }

    void fitVideoRectCentres_data()
    {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QRect>("fitted");
        QTest::newRow("smaller keeps its size") << QSize(1280, 960) << QSize(640, 480) << QRect(321, 241, 640, 480);
        // A source larger than the box shrinks with its aspect ratio kept: 1280 x 720 into a width
        // of 640 becomes 640 x 360. The position is half of the free space plus one, so x = 0 + 1
        // and y = (960 - 360) / 2 + 1 = 301. The first row shows that a smaller source is not
        // enlarged.
        QTest::newRow("wider shrinks") << QSize(640, 960) << QSize(1280, 720) << QRect(1, 301, 640, 360);
        QTest::newRow("taller shrinks") << QSize(640, 960) << QSize(720, 1280) << QRect(51, 1, 540, 960);
    }

    void fitVideoRectCentres()
    {
        QFETCH(QSize, box);
        QFETCH(QSize, source);
        QFETCH(QRect, fitted);
        QCOMPARE(fitVideoRect(box.width(), box.height(), source.width(), source.height()), fitted);
    }

    // The setters keep their limits; a refused value changes nothing and
    // announces nothing.
    void encoderSetterBounds_data()
    {
        // Both limits belong to the allowed range, 10 to 25 for the frame rate and 500 to 3000 for
        // the bitrate. The rows take each limit and its neighbour just outside.
        QTest::addColumn<QString>("setter");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("taken");
        QTest::newRow("fps 9") << "fps" << 9 << false;
        QTest::newRow("fps 10") << "fps" << 10 << true;
        QTest::newRow("fps 25") << "fps" << 25 << true;
        QTest::newRow("fps 26") << "fps" << 26 << false;
        QTest::newRow("bitrate 499") << "bitrate" << 499 << false;
        QTest::newRow("bitrate 500") << "bitrate" << 500 << true;
        QTest::newRow("bitrate 3000") << "bitrate" << 3000 << true;
        QTest::newRow("bitrate 3001") << "bitrate" << 3001 << false;
    }

    void encoderSetterBounds()
    {
        QFETCH(QString, setter);
        QFETCH(int, value);
        QFETCH(bool, taken);
        const auto before = rtc()->videoEncoderConfiguration();
        QSignalSpy updated(rtc(), &rrARTCController::sigVideoParamUpdate);
        if (setter == QLatin1String("fps"))
            rtc()->setFPS(value);
        else
            rtc()->setBitrate(value);
        const auto after = rtc()->videoEncoderConfiguration();
        const int stored = setter == QLatin1String("fps") ? after.frameRate : after.bitrate;
        const int old = setter == QLatin1String("fps") ? before.frameRate : before.bitrate;
        // The signal is counted without a wait, so the setter has to emit it before returning. An
        // accepted value gives one signal, one encoder call and no error line; a refused one gives
        // exactly one error line and keeps the old value.
        QCOMPARE(updated.count(), taken ? 1 : 0);
        QCOMPARE(stored, taken ? value : old);
        QCOMPARE(calls("setVideoEncoderConfiguration").size(), taken ? 1 : 0);
        QCOMPARE(m_log.lines().filter(setter == QLatin1String("fps") ? "帧率设置错误" : "码率设置错误").size(),
            taken ? 0 : 1);
    }

    // The stored parameters, with and without their group; the orientation
    // decides how a size is stored.
    void videoParamsLoadAndOrientation()
    {
        {
            // The inner block is needed: QSettings writes its changes out at the latest when it is
            // destroyed, and the file must be complete before loadVideoParams() reads it.
            QSettings ini(QStringLiteral("params.ini"), QSettings::IniFormat);
            ini.setValue(QStringLiteral("VideoParams/ResolutionWidth"), 1280);
            ini.setValue(QStringLiteral("VideoParams/ResolutionHeight"), 720);
            ini.setValue(QStringLiteral("VideoParams/FPS"), 20);
            ini.setValue(QStringLiteral("VideoParams/Bitrate"), 1600);
        }
        rtc()->loadVideoParams(QStringLiteral("params.ini"));
        // Only the first four numbers come from the file. The orientation mode, the mirror mode
        // and the two minimums are set by the controller whatever is stored.
        auto config = rtc()->videoEncoderConfiguration();
        QCOMPARE(QList<int>({ config.width, config.height, config.frameRate, config.bitrate, config.orientationMode,
                     config.mirrorMode, config.minFrameRate, config.minBitrate }),
            QList<int>({ 1280, 720, 20, 1600, 1, 2, -1, -1 }));
        // Without stored parameters the defaults replace what was loaded just before: 640 x 480 at
        // 15 frames and bitrate 600, not the 1280 x 720 of the first file.
        rtc()->loadVideoParams(QStringLiteral("missing.ini"));
        config = rtc()->videoEncoderConfiguration();
        QCOMPARE(QList<int>({ config.width, config.height, config.frameRate, config.bitrate }),
            QList<int>({ 640, 480, 15, 600 }));

        QSignalSpy updated(rtc(), &rrARTCController::sigVideoParamUpdate);
        // The caller's order of the sides does not count. In landscape the longer side is stored
        // as the width, so 720 x 1280 becomes 1280 x 720; in portrait it is the other way round,
        // and switching the orientation turns the size already stored.
        rtc()->setResolution(720, 1280);
        QCOMPARE(QSize(rtc()->videoEncoderConfiguration().width, rtc()->videoEncoderConfiguration().height),
            QSize(1280, 720));
        rtc()->setPortrait(true);
        QCOMPARE(QSize(rtc()->videoEncoderConfiguration().width, rtc()->videoEncoderConfiguration().height),
            QSize(720, 1280));
        rtc()->setResolution(1280, 720);
        QCOMPARE(QSize(rtc()->videoEncoderConfiguration().width, rtc()->videoEncoderConfiguration().height),
            QSize(720, 1280));
        // Three setter calls since the spy was made, but only two announcements: a listener cannot
        // count on one signal per call.
        QCOMPARE(updated.count(), 2);
        // Back to landscape and 640 x 480, as the controller is shared with the tests that follow.
        rtc()->setPortrait(false);
        QCOMPARE(rtc()->videoEncoderConfiguration().width, 1280);
        rtc()->setResolution(640, 480);
    }

    void encoderLabelsAndRecommendations_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("aspect");
        QTest::addColumn<int>("fps");
        QTest::addColumn<int>("bitrate");
        // The five listed sizes have a quality word, a ratio and a recommended rate of their own.
        // The match is on the exact width and height, so 720 x 1280 is not taken for 1280 x 720:
        // like any unlisted size it gets a plain "width*height" label, aspect type 1, 15 frames
        // and bitrate 0.
        QTest::newRow("640x360") << QSize(640, 360) << "标清640*360(16:9)" << 2 << 15 << 550;
        QTest::newRow("640x480") << QSize(640, 480) << "标清640*480(4:3)" << 1 << 15 << 600;
        QTest::newRow("960x720") << QSize(960, 720) << "高清960*720(4:3)" << 1 << 20 << 1200;
        QTest::newRow("1280x720") << QSize(1280, 720) << "高清1280*720(16:9)" << 2 << 20 << 1600;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << "超清1920*1080(16:9)" << 2 << 20 << 2000;
        QTest::newRow("portrait") << QSize(720, 1280) << "720*1280" << 1 << 15 << 0;
        QTest::newRow("unlisted") << QSize(800, 600) << "800*600" << 1 << 15 << 0;
    }

    void encoderLabelsAndRecommendations()
    {
        QFETCH(QSize, size);
        QFETCH(QString, label);
        QFETCH(int, aspect);
        QFETCH(int, fps);
        QFETCH(int, bitrate);
        QCOMPARE(rrARTCController::getResolutionText(size.width(), size.height()), label);
        QCOMPARE(rrARTCController::getAspectRatioType(size.width(), size.height()), aspect);
        const auto config = rtc()->makeVideoEncoderConfig(size.width(), size.height());
        QCOMPARE(QList<int>({ config.width, config.height, config.frameRate, config.bitrate, config.mirrorMode }),
            QList<int>({ size.width(), size.height(), fps, bitrate, 2 }));
    }

    // Volumes are clamped; silence also reaches the loopback; an unknown
    // camera changes nothing.
    void devicesAndVolumes()
    {
        // The recording volume is clamped at both ends: -5 becomes 0, which counts as a muted
        // microphone, and 500 becomes 400, as the engine call further down shows. Both calls
        // return true, since an out-of-range volume is corrected and not refused.
        QVERIFY(rtc()->adjustRecordingSignalVolume(-5));
        QVERIFY(rtc()->isMicMuted());
        QVERIFY(rtc()->adjustRecordingSignalVolume(500));
        QVERIFY(!rtc()->isMicMuted());
        QVERIFY(rtc()->adjustPlaybackSignalVolume(150));
        engine()->clearCallLog();
        QVERIFY(rtc()->adjustPlaybackSignalVolume(0));
        QCOMPARE(calls({ "adjustPlaybackSignalVolume", "adjustLoopbackRecordingSignalVolume" }),
            QStringList({ "adjustPlaybackSignalVolume 0", "adjustLoopbackRecordingSignalVolume 0" }));
        // Silencing the playback must not touch the microphone's volume.
        QCOMPARE(calls(QStringLiteral("adjustRecordingSignalVolume")), QStringList());
        engine()->clearCallLog();
        rtc()->adjustRecordingSignalVolume(500);
        QCOMPARE(calls("adjustRecordingSignalVolume"), QStringList({ "adjustRecordingSignalVolume 400" }));

        // The cameras are listed before the call log is cleared. The log being empty after the
        // attempt then shows that the unknown id was refused without a single engine call.
        rtc()->enumerateVideoDevices();
        const QString cameraBefore = rtc()->cameraId();
        engine()->clearCallLog();
        QVERIFY(!rtc()->setLocalCamera(QStringLiteral("no-such-camera"), true));
        QCOMPARE(rtc()->cameraId(), cameraBefore);
        QVERIFY(engine()->callLog().isEmpty());
        QVERIFY(!m_log.lines().filter(QStringLiteral("未找到摄像头:no-such-camera")).isEmpty());

        QVERIFY(!rtc()->enumerateRecordingDevices().isEmpty());
        QVERIFY(!rtc()->enumeratePlaybackDevices().isEmpty());
        // Each device is a pair of name and id: setRecordingDevice() takes the second part, while
        // getRecordingDevice() answers with the first.
        const QString microphone = rtc()->enumerateRecordingDevices().first().second;
        QVERIFY(rtc()->setRecordingDevice(microphone));
        QCOMPARE(rtc()->getRecordingDevice(), rtc()->enumerateRecordingDevices().first().first);
        QVERIFY(!rtc()->setRecordingDevice(QString(600, QLatin1Char('m')))); // cut to 511 bytes, unknown
    }

    // A remote user's sink is made once however often the camera opens, and
    // frames reach the controller's signal directly on the engine's thread.
    void remoteCameraSinkOnce()
    {
        joinChannel(QStringLiteral("730"));
        SimulatedRtcEngine::RemoteUser guest;
        guest.uid = 3201;
        SimulatedRtcEngine::remoteUserJoin(QStringLiteral("730"), guest);
        // The counters are atomic because the lambda raises them on the engine's thread while the
        // test reads them on the GUI thread.
        QAtomicInt frames;
        QAtomicInt otherUser;
        QAtomicInt onGuiThread;
        QThread* gui = QThread::currentThread();
        // The direct connection makes the lambda run on the thread that emits the frame, although
        // its context object lives on the GUI thread. It refers to local variables of this
        // function, so it has to be disconnected before they go out of scope.
        const auto connection = connect(
            rtc(), &rrARTCController::sigVideoSinkRender, rtc(),
            [&](QString userId, TRTCVideoFrame frame) {
                if (userId != QLatin1String("3201"))
                    return;
                frames.fetchAndAddRelaxed(1);
                // Despite its name, otherUser counts the frames of user 3201 whose form is wrong:
                // four bytes per pixel are expected, so a frame of 640 x 480 must be 1228800 bytes
                // long, with pixel format 4.
                if (frame.length != frame.width * frame.height * 4 || frame.pixelFormat != 4)
                    otherUser.fetchAndAddRelaxed(1);
                if (QThread::currentThread() == gui)
                    onGuiThread.fetchAndAddRelaxed(1);
            },
            Qt::DirectConnection);
        rtc()->openRemoteCamera(QStringLiteral("3201"));
        rtc()->openRemoteCamera(QStringLiteral("3201"));
        QTRY_VERIFY(frames.loadRelaxed() >= 3);
        rtc()->closeRemoteCamera(QStringLiteral("3201"));
        disconnect(connection);
        QCOMPARE(otherUser.loadRelaxed(), 0);
        QCOMPARE(onGuiThread.loadRelaxed(), 0);
        rtc()->openRemoteCamera(QString());
        QVERIFY(!m_log.lines().filter(QStringLiteral("openRemoteCamera ignore userId=")).isEmpty());
        // The guest was added to the simulation itself, not to the controller, so the test has to
        // take it out again; leaving the channel is left to cleanup().
        SimulatedRtcEngine::remoteUserLeave(QStringLiteral("730"), 3201);
    }

    // A factory that gives nothing, then an engine that does not initialise:
    // each is reported once through the failure handler (no box in a test);
    // signing in again afterwards sets up a working engine.
    void setupFailuresAreReported()
    {
        rtc()->releaseEngine();
        m_failures.clear();
        SimulatedRtcEngine::setFactoryFails(true);
        signIn();
        // The switch is turned off right after the attempt, before any check can end the test
        // early, because it would otherwise keep later sign-ins from getting an engine.
        SimulatedRtcEngine::setFactoryFails(false);
        QCOMPARE(m_failures, QStringList({ "错误|SDK初始化失败" }));
        QVERIFY(!m_log.lines().filter(QStringLiteral("ARTC实例创建失败")).isEmpty());
        QVERIFY(!rtc()->enterSDKRoom(QStringLiteral("740")));

        SimulatedRtcEngine::injectFailure(QStringLiteral("initialize"), -7);
        signIn();
        SimulatedRtcEngine::clearInjectedFailures();
        // The list still holds the first failure, so this shows that each attempt added exactly
        // one entry, and that a refused initialisation has a text of its own.
        QCOMPARE(m_failures, QStringList({ "错误|SDK初始化失败", "错误|SDK服务初始化失败" }));
        rtc()->releaseEngine();
        // The first release removes whatever the failed set-up left. With the log cleared in
        // between, the line looked for below can only come from the second release, which finds no
        // engine.
        m_log.clear();
        rtc()->releaseEngine();
        QVERIFY(!m_log.lines().filter(QStringLiteral("不用释放空的 IRtcEngine 实例...")).isEmpty());

        signIn();
        QVERIFY(engine());
        // Still two entries: the working set-up reported nothing. The join that follows proves the
        // engine usable, and init() of the next test needs it as well.
        QCOMPARE(m_failures.size(), 2);
        joinChannel(QStringLiteral("741"));
    }

    // Every record's line names its members in their order, by their own names.
    void statisticsKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("keys");
        // The records are value-initialised, since only the names matter here. The split in
        // statisticsKeys() relies on the form "key=value" joined by commas, so a value containing
        // a comma would show up as an extra key.
        QTest::newRow("local audio") << localAudioStatsText(
            {}) << QStringList { "numChannels", "sentSampleRate", "sentBitrate", "txPacketLossRate" };
        QTest::newRow("local video") << localVideoStatsText({})
                                     << QStringList { "sentBitrate", "sentFrameRate", "encoderOutputFrameRate",
                                            "rendererOutputFrameRate", "targetBitrate", "targetFrameRate",
                                            "qualityAdaptIndication", "encodedBitrate", "encodedFrameWidth",
                                            "encodedFrameHeight", "encodedFrameCount", "codecType", "txPacketLossRate",
                                            "captureFrameRate", "captureBrightnessLevel" };
        QTest::newRow("remote audio") << remoteAudioStatsText({})
                                      << QStringList { "uid", "quality", "networkTransportDelay", "jitterBufferDelay",
                                             "audioLossRate", "numChannels", "receivedSampleRate", "receivedBitrate",
                                             "totalFrozenTime", "frozenRate", "totalActiveTime", "publishDuration",
                                             "qoeQuality", "qualityChangedReason", "mosValue" };
        QTest::newRow("remote video") << remoteVideoStatsText({})
                                      << QStringList { "uid", "delay", "width", "height", "receivedBitrate",
                                             "decoderOutputFrameRate", "rendererOutputFrameRate", "packetLossRate",
                                             "rxStreamType", "totalFrozenTime", "frozenRate", "totalActiveTime",
                                             "publishDuration" };
        QTest::newRow("call") << rtcStatsText({})
                              << QStringList { "duration", "txBytes", "rxBytes", "txAudioBytes", "txVideoBytes",
                                     "rxAudioBytes", "rxVideoBytes", "txKBitRate", "rxKBitRate", "rxAudioKBitRate",
                                     "txAudioKBitRate", "rxVideoKBitRate", "txVideoKBitRate", "lastmileDelay",
                                     "txPacketLossRate", "rxPacketLossRate", "userCount", "cpuAppUsage",
                                     "cpuTotalUsage", "gatewayRtt", "memoryAppUsageRatio", "memoryTotalUsageRatio",
                                     "memoryAppUsageInKbytes" };
    }

    void statisticsKeys()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, keys);
        QStringList found;
        for (const QString& pair : text.split(QLatin1Char(','))) {
            found << pair.section(QLatin1Char('='), 0, 0);
        }
        // The whole list is compared, so a member that is added, left out, renamed or moved in one
        // of the texts has to be changed in the table too.
        QCOMPARE(found, keys);
    }

    void statisticsTexts()
    {
        agora::rtc::LastmileProbeResult probe;
        probe.state = 1;
        probe.uplinkReport = { 0, 5, 1000000 };
        probe.downlinkReport = { 1, 3, 2000000 };
        probe.rtt = 40;
        QCOMPARE(lastmileProbeResultText(probe),
            QStringLiteral("state=1,uplinkReport.packetLossRate=0,uplinkReport.jitter=5,uplinkReport."
                           "availableBandwidth=1000000,downlinkReport.packetLossRate=1,downlinkReport.jitter=3,"
                           "downlinkReport.availableBandwidth=2000000,rtt=40"));
        agora::rtc::RtcStats stats;
        // Fractions are written with at most six significant digits and without trailing zeros:
        // 12.3456789 becomes 12.3457 and 0.125 stays as it is.
        stats.cpuAppUsage = 0.125;
        stats.cpuTotalUsage = 12.3456789;
        const QString text = rtcStatsText(stats);
        QVERIFY(text.contains(QStringLiteral(",cpuAppUsage=0.125,cpuTotalUsage=12.3457,")));
        QVERIFY(text.startsWith(QStringLiteral("duration=0,")));
        agora::rtc::RemoteVideoStats video;
        // The id is above 2147483647, the largest signed 32-bit number, so the text is right only
        // if it is formatted as unsigned. The jitter of 4294967295 below checks the same; read as
        // signed it would appear as -1.
        video.uid = 4000000000u;
        video.frozenRate = 7;
        QVERIFY(remoteVideoStatsText(video).startsWith(QStringLiteral("uid=4000000000,delay=0,")));
        QVERIFY(remoteVideoStatsText(video).contains(QStringLiteral(",frozenRate=7,")));
        probe.uplinkReport.jitter = 4294967295u;
        // The summary separates its fields by tabs, unlike the comma-joined record text above; the
        // recorder's "speed" line depends on this to cut out the first field.
        QVERIFY(lastmileProbeSummaryText(probe).startsWith(QStringLiteral(
            "网络质量结果状态(1表示完整;2表示不完整;3表示无效)=1\t上行丢包率=0\t上行网络抖动(ms)=4294967295\t")));
        agora::rtc::AudioVolumeInfo speakers[] = { { 1, 2, 0, "a" }, { 3, 4, 1, "b" } };
        QCOMPARE(audioVolumeInfoText(speakers, 2),
            QStringLiteral("[uid=1,volume=2,vad=0,channelId=a][uid=3,volume=4,vad=1,channelId=b]"));
        // With a count of 0 the null pointer must not be read, and the text is a bare pair of
        // brackets, not an empty string.
        QCOMPARE(audioVolumeInfoText(nullptr, 0), QStringLiteral("[]"));
    }
};

PELTRA_TEST_MAIN(TestRtcController)
#include "tst_rtccontroller.moc"
