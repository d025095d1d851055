// The live window's media side: the volumes restored and applied, the volume
// popups, the device choosers, the binding of remote streams to the two
// video views, the mixing of an on-mic viewer, the PK split video, the PK
// states' effect on connect-mic, the media relay's first result and the PK
// watchdog's timer.
#include "live/manager/RLiveMgr.h"
#include "live/media/ROpenLiveOptions.h"
#include "live/media/VideoRender.h"
#include "live/media/rrARTCController.h"
#include "live/panel/RLivePanel.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/connectmic/RUserMicListWidget.h"
#include "room/pk/RCameraLoadingWidget.h"
#include "rtc/SimulatedRtcEngine.h"
#include "rutility/IniSettings.h"
#include "service/rooms/rRoomInfoManager.h"
#include "support/LiveSession.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/MessageBoxes.h"
#include "support/PaintCount.h"
#include "support/PromiseProbe.h"
#include "support/RequestFields.h"
#include "support/TestMain.h"
#include "widgets/MyMessageBox.h"
#include "widgets/QMyButton.h"
#include "widgets/RSliderWidget.h"
#include "widgets/rComboBox.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <atomic>

using agora::rtc::SimulatedRtcEngine;
using peltra::test::closeBoxes;
using peltra::test::LocalServerFixture;
using peltra::test::roomActionsSent;
using peltra::test::visibleBoxTexts;

namespace {

const QString& kSelf = LocalServerFixture::kSignedInUser; // bound, not copied: set before main()
const QString kAction = QStringLiteral("RoomCmd.action");
const QString kFightData = QStringLiteral("LiveRoomCmd.getLiveRoomFightData");
const QString kRepared = QStringLiteral("LiveRoomCmd.reparedInvite");

peltra::test::LogCapture g_log;

SimulatedRtcEngine* engine()
{
    return SimulatedRtcEngine::instance();
}

// The engine calls of one operation, with their arguments.
QStringList engineCalls(const QString& operation)
{
    QStringList calls;
    for (const QString& line : engine()->callLog()) {
        if (line == operation || line.startsWith(operation + QLatin1Char(' ')))
            calls << line;
    }
    return calls;
}

// Widgets of one class among the panel's children, in member order.
template <typename T> QList<T*> membersOf(QWidget* parent)
{
    QList<T*> found = parent->findChildren<T*>();
    std::sort(found.begin(), found.end(), std::less<T*>());
    return found;
}

QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(25, 25).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestLivePanelMedia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        g_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
        m_live = RLiveMgr::getInstance();
        // A user without saved volumes.
        for (const char* key : { "VoiceValue", "MicValue", "BgValue" })
            m_live->m_settings.remove(kSelf, QLatin1String(key));
        m_panel = new RLivePanel(nullptr);
        // The RTC identity as the login hands it over.
        stSdkSign sign;
        sign.userId = LocalServerFixture::kSignedInUser.toUInt();
        rrARTCController::getInstance()->setSdkSign(sign);
        QVERIFY(rrARTCController::getInstance()->isEngineReady());
        QVERIFY(engine());
        m_constructionLog = engine()->callLog();
        m_sliders = membersOf<RSliderWidget>(m_panel);
        QCOMPARE(m_sliders.size(), 3); // speaker, microphone, background sound
        m_second = nullptr;
        for (VideoRender* view : m_panel->ui.widget_cameraContainer->findChildren<VideoRender*>()) {
            if (view != m_panel->ui.widget_camera)
                m_second = view;
        }
        QVERIFY(m_second);
    }

    void cleanupTestCase()
    {
        delete m_panel;
        m_server.stop();
        g_log.stop();
    }

    void init()
    {
        closeBoxes();
        g_log.clear();
        m_server.server()->reset();
        m_server.onReply(kAction, LocalServerFixture::reply(1));
        // The room and status stay as the panel left them.
        peltra::test::resetLiveSession(m_live, { m_live->m_roomId, false, m_live->m_liveStatus, 1 });
        m_live->m_isConnectMicVideo = false;
        m_panel->ui.widget_camera->stopRender();
        m_second->stopRender();
        engine()->clearCallLog();
    }

    void cleanup() { closeBoxes(); }

    // Without saved volumes the speaker starts at 100, applied to the engine
    // at once; the microphone and the background sound show 50 and reach the
    // engine only when changed. The popups belong to the window.
    void volumesOfANewUser()
    {
        QCOMPARE(m_sliders[0]->value(), 100);
        QCOMPARE(m_sliders[1]->value(), 50);
        QCOMPARE(m_sliders[2]->value(), 50);
        for (RSliderWidget* slider : qAsConst(m_sliders)) {
            QCOMPARE(slider->parentWidget(), m_panel);
            QVERIFY(slider->isHidden());
        }
        QCOMPARE(constructionCalls(QStringLiteral("adjustPlaybackSignalVolume")),
            QStringList { "adjustPlaybackSignalVolume 100" });
        QCOMPARE(constructionCalls(QStringLiteral("adjustRecordingSignalVolume")), QStringList());
        QCOMPARE(constructionCalls(QStringLiteral("adjustLoopbackRecordingSignalVolume")), QStringList());
    }

    // Each slider drives its own engine volume and its button's icon (closed at 0).
    void volumeSliders_data()
    {
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("icon");
        QTest::newRow("speaker 60") << 0 << 60 << "adjustPlaybackSignalVolume 60"
                                    << ":/sound.png";
        QTest::newRow("speaker off") << 0 << 0 << "adjustPlaybackSignalVolume 0"
                                     << ":/sound_closed.png";
        QTest::newRow("microphone 35") << 1 << 35 << "adjustRecordingSignalVolume 35"
                                       << ":/microphone.png";
        QTest::newRow("microphone off") << 1 << 0 << "adjustRecordingSignalVolume 0"
                                        << ":/microphone_closed.png";
        QTest::newRow("background 80") << 2 << 80 << "adjustLoopbackRecordingSignalVolume 80"
                                       << ":/soundCatch.png";
        QTest::newRow("background off") << 2 << 0 << "adjustLoopbackRecordingSignalVolume 0"
                                        << ":/soundCatch_Closed.png";
    }

    void volumeSliders()
    {
        QFETCH(int, slider);
        QFETCH(int, value);
        QFETCH(QString, call);
        QFETCH(QString, icon);
        QPushButton* buttons[]
            = { m_panel->ui.pushButton_system, m_panel->ui.pushButton_microPhone, m_panel->ui.pushButton_soundCatch };
        m_sliders[slider]->setValue(value);
        const QString operation = call.section(QLatin1Char(' '), 0, 0);
        QVERIFY(!engineCalls(operation).isEmpty());
        QCOMPARE(engineCalls(operation).last(), call);
        QCOMPARE(iconImage(buttons[slider]->icon()), iconImage(QIcon(icon)));
        QCOMPARE(buttons[slider]->iconSize(), QSize(25, 25));
    }

    // Hovering a volume button opens its popup above the bottom bar; the
    // microphone's and background sound's need the button enabled and no
    // ban by the room's administrator, which shows a toast instead.
    void volumePopups_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("banned");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("toast");
        QTest::newRow("speaker") << 0 << true << false << true << false;
        QTest::newRow("speaker while banned") << 0 << true << true << true << false;
        QTest::newRow("microphone") << 1 << true << false << true << false;
        QTest::newRow("microphone disabled") << 1 << false << false << false << false;
        QTest::newRow("microphone banned") << 1 << true << true << false << true;
        QTest::newRow("background banned") << 2 << true << true << false << true;
        QTest::newRow("background") << 2 << true << false << true << false;
    }

    void volumePopups()
    {
        QFETCH(int, which);
        QFETCH(bool, enabled);
        QFETCH(bool, banned);
        QFETCH(bool, shown);
        QFETCH(bool, toast);
        QMyButton* buttons[]
            = { m_panel->ui.pushButton_system, m_panel->ui.pushButton_microPhone, m_panel->ui.pushButton_soundCatch };
        QMyButton* button = buttons[which];
        RSliderWidget* slider = m_sliders[which];
        slider->hide();
        const bool wasEnabled = button->isEnabled();
        button->setEnabled(enabled);
        if (banned)
            emit m_live->sigAudienceCloseMicSuccess(kSelf);
        QSignalSpy toasts(m_live, &RLiveMgr::sigShowToast);

        emit button->WidgetShow();
        QCOMPARE(!slider->isHidden(), shown);
        QCOMPARE(toasts.count(), toast ? 1 : 0);
        if (toast)
            QCOMPARE(toasts.first().first().toString(), QStringLiteral("管理员已禁麦"));
        if (shown) {
            QCOMPARE(slider->pos(), QPoint(button->x() - 4, m_panel->height() - slider->height() + 10));
        }
        slider->hide();
        button->setEnabled(wasEnabled);
        if (banned)
            emit m_live->sigAudienceOpenMicSuccess(kSelf);
    }

    // The microphone and speaker choosers list the engine's devices with the
    // one in use selected, are read again when they open, and pass a choice on.
    void audioDeviceChoosers_data()
    {
        QTest::addColumn<bool>("microphone");
        QTest::newRow("microphone") << true;
        QTest::newRow("speaker") << false;
    }

    void audioDeviceChoosers()
    {
        QFETCH(bool, microphone);
        rComboBox* combo = microphone ? m_panel->ui.comboBoxMic : m_panel->ui.comboBoxSpeak;
        const QString name = microphone ? QStringLiteral("Simulated Microphone") : QStringLiteral("Simulated Speaker");
        const QString id = microphone ? QStringLiteral("sim-microphone-0") : QStringLiteral("sim-speaker-0");
        combo->clear();
        emit combo->sigPopup();
        QCOMPARE(combo->count(), 1);
        QCOMPARE(combo->currentText(), name);
        QCOMPARE(combo->currentData().toString(), id);
        emit combo->activated(0);
        const QString operation
            = microphone ? QStringLiteral("setRecordingDevice") : QStringLiteral("setPlaybackDevice");
        QCOMPARE(engineCalls(operation), QStringList { operation + QLatin1Char(' ') + id });
    }

    // The camera chooser starts on its placeholder with the start button
    // off; a camera opens the preview and allows a start, the placeholder
    // closes it again.
    void cameraChooser()
    {
        auto* options = m_panel->findChild<ROpenLiveOptions*>();
        QVERIFY(options);
        auto* combo = options->findChild<QComboBox*>(QStringLiteral("comboBox_camera"));
        auto* start = options->findChild<QPushButton*>(QStringLiteral("pushButton_openLive"));
        QVERIFY(combo && start);
        start->setEnabled(true);
        m_panel->getCameraList();
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("请选择摄像头"));
        QVERIFY(!combo->itemData(0).isValid());
        QCOMPARE(combo->itemText(1), QStringLiteral("Simulated Camera"));
        QCOMPARE(combo->currentIndex(), 0);
        QVERIFY(!start->isEnabled());
        QVERIFY(m_panel->ui.widget_camera->isStopped());

        combo->setCurrentIndex(1);
        QVERIFY(start->isEnabled());
        QCOMPARE(rrARTCController::getInstance()->cameraId(), QStringLiteral("sim-camera-0"));
        QCOMPARE(m_panel->ui.widget_camera->getUserId(), kSelf);

        // The next live's chooser (the list is filled anew) offers the
        // camera picked before, with its preview and the start allowed.
        m_panel->closeCamera();
        m_panel->getCameraList();
        QCOMPARE(combo->currentIndex(), 1);
        QVERIFY(start->isEnabled());
        QVERIFY(!m_panel->ui.widget_camera->isStopped());

        combo->setCurrentIndex(0);
        QVERIFY(!start->isEnabled());
        QVERIFY(m_panel->ui.widget_camera->isStopped());
        // Put back on the placeholder, the list stays there when filled again.
        m_panel->getCameraList();
        QCOMPARE(combo->currentIndex(), 0);
        QVERIFY(!start->isEnabled());

        // The choice outlives the program: a window made after a restart
        // (settings read from the file anew) picks the camera chosen last.
        combo->setCurrentIndex(1);
        QCOMPARE(IniSettings(QStringLiteral("Tqsetting.ini"))
                     .getValue(QStringLiteral("VideoParams"), QStringLiteral("CameraId")),
            QStringLiteral("sim-camera-0"));
        m_panel->closeCamera();
        {
            RLivePanel restarted(nullptr);
            auto* again
                = restarted.findChild<ROpenLiveOptions*>()->findChild<QComboBox*>(QStringLiteral("comboBox_camera"));
            restarted.getCameraList();
            QCOMPARE(again->currentData().toString(), QStringLiteral("sim-camera-0"));
            restarted.closeCamera();
        }
        RLiveMgr::getInstance()->m_livePanel = m_panel;
        // The placeholder chosen on purpose is kept too.
        combo->setCurrentIndex(0);
        QVERIFY(IniSettings(QStringLiteral("Tqsetting.ini"))
                    .getValue(QStringLiteral("VideoParams"), QStringLiteral("CameraId"))
                    .isEmpty());
    }

    // Remote streams on a table of events: "+id" a stream became
    // available, "xid" it stopped, "-id" its user left the channel.
    void remoteStreamBinding_data()
    {
        QTest::addColumn<bool>("inRoom");
        QTest::addColumn<int>("liveMode");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("mainUser");
        QTest::addColumn<QString>("secondUser");
        QTest::addColumn<bool>("replacedLog");

        QTest::newRow("own room: first stream to the main view") << false << 1 << QStringList { "+601" } << "601"
                                                                 << "" << false;
        QTest::newRow("own room: a stream already shown is ignored")
            << false << 1 << QStringList { "+601", "+601" } << "601"
            << "" << false;
        QTest::newRow("own room: third stream replaces the second view's user")
            << false << 1 << QStringList { "+601", "+602", "+603" } << "601"
            << "603" << true;
        QTest::newRow("joined room: viewers go to the second view, the next replaces it")
            << true << 2 << QStringList { "+601", "+602" } << ""
            << "602" << true;
        QTest::newRow("joined room: the live anchor takes the main view")
            << true << 2 << QStringList { "+700", "+601" } << "700"
            << "601" << false;
        QTest::newRow("second view's user leaves") << false << 1 << QStringList { "+601", "+602", "-602" } << "601"
                                                   << "" << false;
        QTest::newRow("main user leaves with nobody on the mic: both freed")
            << false << 1 << QStringList { "+601", "+602", "-601" } << ""
            << "" << false;
        QTest::newRow("someone else leaving changes nothing") << false << 1 << QStringList { "+601", "-999" } << "601"
                                                              << "" << false;
        QTest::newRow("channel live: a stopped stream frees the main view")
            << false << 2 << QStringList { "+601", "x601" } << ""
            << "" << false;
        QTest::newRow("own room: a stopped stream stays bound") << false << 1 << QStringList { "+601", "x601" } << "601"
                                                                << "" << false;
    }

    void remoteStreamBinding()
    {
        QFETCH(bool, inRoom);
        QFETCH(int, liveMode);
        QFETCH(QStringList, events);
        QFETCH(QString, mainUser);
        QFETCH(QString, secondUser);
        QFETCH(bool, replacedLog);
        m_live->m_isInRoom = inRoom;
        m_live->m_liveMode = liveMode;
        m_live->m_liveAnchorIds = QStringList { "700" };
        for (const QString& event : events) {
            const QString user = event.mid(1);
            if (event.startsWith('+'))
                m_panel->sltSDKRemoteAvailable(user, true, false);
            else if (event.startsWith('x'))
                m_panel->sltSDKRemoteAvailable(user, false, true);
            else
                m_panel->sltSDKRemoteUserLeave(user);
        }
        QCOMPARE(m_panel->ui.widget_camera->getUserId(), mainUser);
        QCOMPARE(m_second->getUserId(), secondUser);
        QCOMPARE(!g_log.lines().filter(QStringLiteral("第三个流开启了")).isEmpty(), replacedLog);
        QCOMPARE(m_second->isHidden(), secondUser.isEmpty());
    }

    // Moving a user into the main view swaps the two views; an unknown user
    // only logs.
    void mainViewSelection()
    {
        VideoRender* main = m_panel->ui.widget_camera;
        m_panel->sltSDKRemoteAvailable(QStringLiteral("601"), true, false);
        m_panel->sltSDKRemoteAvailable(QStringLiteral("602"), true, false);
        m_panel->adjustVideoRender(QStringLiteral("602"));
        QCOMPARE(main->getUserId(), QStringLiteral("602"));
        QCOMPARE(m_second->getUserId(), QStringLiteral("601"));
        m_panel->adjustVideoRender(QStringLiteral("999"));
        m_panel->adjustVideoRender(QString());
        QCOMPARE(main->getUserId(), QStringLiteral("602"));
        QCOMPARE(m_second->getUserId(), QStringLiteral("601"));
        QCOMPARE(g_log.lines().filter(QStringLiteral("adjustVideoRender mainUserId not found")).size(), 1);
    }

    // A video viewer on the mic is mixed into the pushed picture only when
    // the id names an RTC user.
    void onMicViewerMixing_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("mixed");
        QTest::newRow("numeric id") << "10003" << true;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("digits then letters") << "12abc" << false;
        QTest::newRow("beyond 32 bits") << "4294967297" << false;
        QTest::newRow("own id") << kSelf << false;
    }

    void onMicViewerMixing()
    {
        QFETCH(QString, userId);
        QFETCH(bool, mixed);
        rrARTCController* rtc = rrARTCController::getInstance();
        const stSdkSign saved = rtc->sdkSign();
        rtc->setSdkSign({ 10001, QString() });
        rRoomInfoManager::getInstance()->setMicSyncState(1);
        m_live->m_connectMicPosition = 2;
        emit m_live->sigAudienceUpMicSuccess(userId);
        QCOMPARE(engineCalls(QStringLiteral("setLiveTranscoding")).size(), mixed ? 1 : 0);
        rtc->setSdkSign(saved);
        rRoomInfoManager::getInstance()->setMicSyncState(2);
    }

    // The PK split: a repeated start changes nothing more, the end puts the
    // own video back to the whole width once.
    void pkSplitVideo()
    {
        QWidget* container = m_panel->ui.widget_cameraContainer;
        m_panel->resize(1401, 908);
        m_panel->locateWidgets();
        const int cw = container->width();
        const QList<RCameraLoadingWidget*> overlays = membersOf<RCameraLoadingWidget>(container);
        QCOMPARE(overlays.size(), 2); // the second view's, then the main view's
        RCameraLoadingWidget* secondLoading = overlays[0];
        QSignalSpy release(m_live, &RLiveMgr::sigReleasePkIcon);

        emit m_live->sigStartPKVideo();
        QVERIFY(!secondLoading->isHidden());
        QCOMPARE(m_panel->ui.widget_camera->maximumWidth(), cw / 2);
        secondLoading->hide();
        m_panel->sltStartPKVideo();
        QVERIFY(secondLoading->isHidden());

        emit m_live->sigEndPKVideo();
        QCOMPARE(release.count(), 1);
        QCOMPARE(m_panel->ui.widget_camera->maximumWidth(), 16777215);
        QCOMPARE(m_panel->ui.widget_camera->width(), cw);
        QVERIFY(m_second->isHidden());
        QVERIFY(m_panel->m_pkInviterId.isEmpty());
        m_panel->sltEndPKVideo();
        QCOMPARE(release.count(), 1);
    }

    // Starting a PK ends connect-mic: the viewer on the mic is disconnected,
    // the other applications refused, the request rows emptied; the close
    // gives the leave button back outside a joined room.
    void pkStartEndsConnectMic()
    {
        m_live->m_liveMode = 1;
        m_live->m_connectMicUserId = QStringLiteral("10003");
        m_live->m_connectMicPosition = 2;
        m_live->m_micApplyList = { { "10003", 2, 2, 120, false }, { "10004", 4, 1, 0, false }, { "", 4, 2, 0, false } };
        emit m_live->sigMicListUpdated();
        QCOMPARE(m_panel->ui.widget_micList_2nd->getMicListButton()->text(), QStringLiteral("连麦申请(3)"));
        auto* leave = m_panel->findChild<QPushButton*>(QStringLiteral("pushButton_closeLive"));
        QVERIFY(leave);
        leave->show();
        QSignalSpy startVideo(m_live, &RLiveMgr::sigStartPKVideo);

        emit m_live->sigSetPanelStatusInStartPk();
        QTRY_COMPARE(roomActionsSent(m_server), (QStringList { "2 10003 2", "4 10004 1" }));
        QCOMPARE(m_panel->ui.widget_micList->getMicListButton()->text(), QStringLiteral("连麦申请(0)"));
        QCOMPARE(m_panel->ui.widget_micList_2nd->getMicListButton()->text(), QStringLiteral("连麦申请(0)"));
        QCOMPARE(startVideo.count(), 1);
        QVERIFY(leave->isHidden());

        emit m_live->sigSetPanelStatusInClosePk();
        QVERIFY(!leave->isHidden());
        QCOMPARE(m_panel->ui.widget_camera->maximumWidth(), 16777215);
    }

    // A live's close ends connect-mic: the own room drops the viewer on the
    // mic and refuses everyone else; a joined room withdraws only the
    // signed-in user's own connect-mic or application. Each does nothing in
    // the other kind of room.
    void connectMicTearDown_data()
    {
        QTest::addColumn<bool>("host");
        QTest::addColumn<bool>("inRoom");
        QTest::addColumn<QString>("onMic");
        QTest::addColumn<QStringList>("expected");
        const QString self = kSelf;
        QTest::newRow("own room") << false << false << "10003"
                                  << QStringList { "2 10003 2", "4 10004 1", QStringLiteral("4 %1 2").arg(self) };
        QTest::newRow("own room, nobody on the mic")
            << false << false << "" << QStringList { "4 10003 2", "4 10004 1", QStringLiteral("4 %1 2").arg(self) };
        QTest::newRow("own-room reset while in a joined room") << false << true << "10003" << QStringList();
        QTest::newRow("joined room, self on the mic")
            << true << true << self << QStringList { QStringLiteral("2 %1 2").arg(self) };
        QTest::newRow("joined room, someone else on the mic")
            << true << true << "10003" << QStringList { QStringLiteral("4 %1 2").arg(self) };
        QTest::newRow("joined-room reset outside a joined room") << true << false << self << QStringList();
    }

    void connectMicTearDown()
    {
        QFETCH(bool, host);
        QFETCH(bool, inRoom);
        QFETCH(QString, onMic);
        QFETCH(QStringList, expected);
        m_live->m_isInRoom = inRoom;
        m_live->m_connectMicUserId = onMic;
        m_live->m_connectMicPosition = 2;
        m_live->m_micApplyList = { { "10003", 4, 2, 0, false }, { "10004", 4, 1, 0, false }, { "", 4, 2, 0, false },
            { kSelf, 4, 2, 0, false } };
        if (!onMic.isEmpty())
            m_live->m_micApplyList.first().userId = onMic;
        emit m_live->sigMicListUpdated();
        if (host)
            m_panel->resetConnectMicAsHost();
        else
            m_panel->resetConnectMic();
        QVERIFY(peltra::test::syncWithServer());
        QTRY_COMPARE(roomActionsSent(m_server), expected);
        if (!expected.isEmpty()) {
            QCOMPARE(m_panel->ui.widget_micList->getMicListButton()->text(), QStringLiteral("连麦申请(0)"));
            QCOMPARE(m_panel->ui.widget_micList_2nd->getMicListButton()->text(), QStringLiteral("连麦申请(0)"));
        }
        m_live->m_micApplyList.clear();
    }

    // Only the first relay result of a PK counts, and only the inviter acts
    // on it: success confirms the invitation, failure ends the PK with a box.
    void pkRelayResult_data()
    {
        QTest::addColumn<QString>("inviter");
        QTest::addColumn<QString>("invitee");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<int>("errCode");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("ended");

        QTest::newRow("inviter, success") << kSelf << "20002" << true << 0 << true << false;
        QTest::newRow("inviter, failure") << kSelf << "20002" << true << 5 << false << true;
        QTest::newRow("invitee never reports") << "20002" << kSelf << true << 5 << false << false;
        QTest::newRow("result already handled") << kSelf << "20002" << false << 5 << false << false;
        QTest::newRow("no PK") << ""
                               << "" << true << 0 << false << false;
    }

    void pkRelayResult()
    {
        QFETCH(QString, inviter);
        QFETCH(QString, invitee);
        QFETCH(bool, pending);
        QFETCH(int, errCode);
        QFETCH(bool, confirmed);
        QFETCH(bool, ended);
        m_server.onReply(kRepared, LocalServerFixture::reply(1));
        m_panel->m_pkInviterId = inviter;
        m_panel->m_pkInviteeId = invitee;
        m_panel->m_pkRelayPending = pending;
        QSignalSpy closeAll(m_live, &RLiveMgr::sigClosepkAllWidget);
        QSignalSpy closePk(m_live, &RLiveMgr::sigSetPanelStatusInClosePk);

        emit rrARTCController::getInstance()->sigConnectOtherRoom(QStringLiteral("LP20002"), 2, errCode);
        emit rrARTCController::getInstance()->sigConnectOtherRoom(QStringLiteral("LP20002"), 2, errCode);
        if (confirmed) {
            QVERIFY(m_server.waitForRequest(kRepared));
            QString sentInviter;
            m_server.lastRequest(kRepared).message->getString(QStringLiteral("inviterId"), sentInviter, QString());
            QCOMPARE(sentInviter, inviter);
        }
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kRepared).size(), confirmed ? 1 : 0);
        QCOMPARE(closeAll.count(), ended ? 1 : 0);
        if (ended) {
            QTRY_COMPARE(visibleBoxTexts(), QStringList { QStringLiteral("网络异常，请稍后重试") });
        } else {
            QCOMPARE(visibleBoxTexts(), QStringList());
        }
        QCOMPARE(m_panel->m_pkRelayPending, inviter.isEmpty() ? pending : false);
        m_panel->m_pkRelayPending = true;
        m_panel->m_pkInviterId.clear();
        m_panel->m_pkInviteeId.clear();
        Q_UNUSED(closePk);
    }

    // The engine's relay reports reach the window as the relay's results:
    // connecting and running name the opponent's room, the stop ends it.
    void relayReportsFromTheEngine()
    {
        rrARTCController* rtc = rrARTCController::getInstance();
        const stSdkSign saved = rtc->sdkSign();
        rtc->setSdkSign({ 10001, QString() });
        QSignalSpy entered(rtc, &rrARTCController::sigEnterSDKRoomSuc);
        QVERIFY(rtc->enterSDKRoom(QStringLiteral("LP10001")));
        QVERIFY(entered.wait());
        QSignalSpy connected(rtc, &rrARTCController::sigConnectOtherRoom);
        QSignalSpy ended(rtc, &rrARTCController::sigDisconnectOtherRoom);

        rtc->connectOtherRoom(QStringLiteral("LP20002"), QStringLiteral("20002"));
        QTRY_COMPARE(connected.count(), 2);
        // The reports name the relayed channel.
        QCOMPARE(connected.at(0), (QList<QVariant> { QStringLiteral("LP20002"), 1, 0 }));
        QCOMPARE(connected.at(1), (QList<QVariant> { QStringLiteral("LP20002"), 2, 0 }));
        QTRY_VERIFY(!g_log.lines().filter(QStringLiteral("sltConnectOtherRoomARTC")).isEmpty());
        QCOMPARE(ended.count(), 0);

        rtc->disconnectOtherRoom();
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended.first(), (QList<QVariant> { 0, 0 }));
        QSignalSpy left(rtc, &rrARTCController::sigExitSDKRoomSuc);
        rtc->exitSDKRoom();
        QVERIFY(left.count() > 0 || left.wait());
        rtc->setSdkSign(saved);
    }

    // A heartbeat runs the watchdog every 10 s; the PK's close stops it and
    // forgets the heartbeat, so a later check never ends a PK by silence.
    void pkWatchdogTimer()
    {
        const auto watchdog = [this]() -> QTimer* {
            for (QTimer* timer : m_panel->findChildren<QTimer*>()) {
                if (timer->interval() == RLivePanel::kPkCheckIntervalMs)
                    return timer;
            }
            return nullptr;
        };
        qint64 now = 1000000;
        m_panel->setPkClock([&now] { return now; });
        m_panel->notePkHeartbeat();
        QTimer* timer = watchdog();
        QVERIFY(timer);
        QVERIFY(timer->isActive());

        m_panel->sltSetPanelStatusInClosePk(false);
        QVERIFY(!timer->isActive());

        now += 10 * RLivePanel::kPkHeartbeatSilenceMs;
        m_server.onReply(
            kFightData, LocalServerFixture::reply(1, LocalServerFixture::message(kFightData, { { "type", 5 } })));
        QSignalSpy closeAll(m_live, &RLiveMgr::sigClosepkAllWidget);
        m_panel->sltPkCheck();
        QVERIFY(m_server.waitForRequest(kFightData));
        QTRY_VERIFY(!g_log.lines().filter(QStringLiteral("sltPkCheck getLiveRoomFightData")).isEmpty());
        QCOMPARE(closeAll.count(), 0);
        m_panel->setPkClock(nullptr);
    }

    // Every frame the previewed camera delivers reaches the screen, at the
    // default rate and at the highest the video settings offer: over three
    // seconds of frames the live window's video view is painted about as
    // often as frames arrived for it (the count of frames, not the clock, is
    // the measure). A view that repaints on a clock of its own paints fewer.
    void everyCameraFrameIsPainted_data()
    {
        QTest::addColumn<int>("fps");
        QTest::newRow("15 fps") << 15;
        QTest::newRow("25 fps") << rrARTCController::kMaxFps;
    }

    void everyCameraFrameIsPainted()
    {
        QFETCH(int, fps);
        auto* combo = m_panel->findChild<ROpenLiveOptions*>()->findChild<QComboBox*>(QStringLiteral("comboBox_camera"));
        QVERIFY(combo);
        VideoRender* view = m_panel->ui.widget_camera;
        m_panel->resize(1400, 860);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel));
        rrARTCController* rtc = rrARTCController::getInstance();
        const int fpsBefore = rtc->getVideoEncoderConfig()->frameRate;
        rtc->setFPS(fps);
        std::atomic<int> delivered { 0 };
        const auto counting = connect(
            rtc, &rrARTCController::sigVideoSinkRender, rtc,
            [&delivered](const QString& userId, const TRTCVideoFrame&) {
                if (userId == kSelf)
                    ++delivered;
            },
            Qt::DirectConnection);
        peltra::test::PaintCount paints;
        view->installEventFilter(&paints);
        m_panel->getCameraList();
        combo->setCurrentIndex(1);
        QCOMPARE(view->getUserId(), kSelf);
        QTRY_VERIFY(delivered > 0 && paints.paints > 0);

        const int framesBefore = delivered;
        const int paintsBefore = paints.paints;
        QTRY_VERIFY_WITH_TIMEOUT(delivered - framesBefore >= 3 * fps, 20000);
        const int frames = delivered - framesBefore;
        const int painted = paints.paints - paintsBefore;
        view->removeEventFilter(&paints);
        disconnect(counting);
        m_panel->closeCamera();
        combo->setCurrentIndex(0);
        rtc->setFPS(fpsBefore);
        m_panel->hide();
        // One frame may have arrived and not been painted yet when counted.
        QVERIFY2(painted + 1 >= frames * 9 / 10,
            qPrintable(QStringLiteral("%1 paints for %2 frames").arg(painted).arg(frames)));
    }

private:
    QStringList constructionCalls(const QString& operation) const
    {
        QStringList calls;
        for (const QString& line : m_constructionLog) {
            if (line.startsWith(operation + QLatin1Char(' ')))
                calls << line;
        }
        return calls;
    }

    LocalServerFixture m_server;
    RLiveMgr* m_live = nullptr;
    RLivePanel* m_panel = nullptr;
    QList<RSliderWidget*> m_sliders;
    VideoRender* m_second = nullptr;
    QStringList m_constructionLog;
};

PELTRA_TEST_MAIN(TestLivePanelMedia)
#include "tst_livepanel_media.moc"
