// The connect-mic widgets of the live room: the request rows and what they
// send, the viewer's confirmation popup and its camera choice, the result
// toast's timing, the drop question's answers, the avatar strip's voice
// animations, and the two channel choosers.
#include "live/manager/RLiveMgr.h"
#include "live/media/rrARTCController.h"
#include "records/stUnionInfo.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/connectmic/RAnchorMicListItem.h"
#include "room/connectmic/RConnMicUserAvatars.h"
#include "room/connectmic/RConnectMicBroadCast.h"
#include "room/connectmic/RConnectMicResult.h"
#include "room/connectmic/RConnectMicType.h"
#include "room/connectmic/RDisMicDialog.h"
#include "room/connectmic/RHosterLivePanel.h"
#include "room/connectmic/RMicListItem.h"
#include "room/connectmic/RUnionLiveButtons.h"
#include "room/connectmic/RUnionLivePanel.h"
#include "room/connectmic/RUserMicListWidget.h"
#include "room/connectmic/rUnionGradeIntroduce.h"
#include "room/connectmic/rUnionLiveGrade.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/Isolates.h"
#include "support/LiveSession.h"
#include "support/LocalServerFixture.h"
#include "support/ModalAnswer.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "support/UserCache.h"
#include "widgets/SecondTicker.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

using peltra::test::cacheUser;
using peltra::test::LocalServerFixture;

namespace {

// The fixture files replies and recorded requests under this one name: onReply, requests,
// waitForRequest and lastRequest all take it. Every count in these tests is therefore a count of
// room actions and leaves other traffic out.
const QString kAction = QStringLiteral("RoomCmd.action");
// The id the client is logged in with for the whole run. init() builds the room id from it, which
// gives "LP90001", and the popup tests expect it back as the target of a confirmation.
const QString kSelf = QStringLiteral("90001");

// Looks at the newest recorded request and nothing older, so call it after waitForRequest has seen
// the expected count. Called sooner, it would read the action before the one under test.
QJsonObject lastAction(const LocalServerFixture& server)
{
    return server.lastRequest(kAction).message->toJsonObject();
}

// Searches the whole subtree by object name and type and gives null when either does not match.
// The callers use the result unchecked, so the names here have to follow the object names in the
// widgets.
template <typename T> T* child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

// A shown top-level window with a label that says the text.
QWidget* shownBoxWith(const QString& text)
{
    // Qt lists hidden top-level windows here too, so the visibility check keeps a closed box from
    // being found again. The text may be any part of a label. Null means "not yet", which lets a
    // caller poll with QTRY_VERIFY. The window stays owned by whoever opened it.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->text().contains(text))
                return window;
        }
    }
    return nullptr;
}

} // namespace

// Each test builds a widget on the stack, drives it by clicks, slots or signals, and then looks at
// one of three things: the requests that reached the local server, the signals of the live
// manager, or the state of named child widgets. The server and the RLiveMgr singleton are shared
// by all tests. Recorded requests pile up from test to test, so a test notes the count first and
// compares with that, not with zero.
class TestConnectMic : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before all tests. The server has to be listening before there is a client to wait
    // for, and a failure in here makes QtTest skip the test functions.
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(m_server.waitForClient());
        // Every room action succeeds: these tests look at what is sent.
        m_server.onReply(kAction, LocalServerFixture::reply(1));
        // The popup puts this id into its confirmation as the target, and
        // hostOrQueuedUserCannotAgree matches it against the queue, so it must be set before any
        // popup is used.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
    }

    void cleanupTestCase() { m_server.stop(); }

    // QtTest calls this before every test function and again before every data row. The live
    // manager is a singleton that outlives them, so without the reset one row's session would leak
    // into the next. A test that needs another live status sets it afterwards.
    void init()
    {
        peltra::test::resetLiveSession(RLiveMgr::getInstance(), { QStringLiteral("LP") + kSelf, false, 1, 1 });
    }

    // The list's content widget is the one the panel lays the rows into.
    void micListOffersItsContentAndTab()
    {
        RUserMicListWidget list;
        auto* rows = new QVBoxLayout(list.getMicListContent());
        rows->setAlignment(Qt::AlignTop);
        auto* onMic = new RMicListItem(QStringLiteral("70001"), QStringLiteral("一位很长名字的观众朋友"), 1, false);
        onMic->setConnecting(120);
        // addWidget makes the row a child of the content widget, because the layout is installed
        // on it. That is why the findChildren call below can collect the rows.
        rows->addWidget(onMic);
        rows->addWidget(new RMicListItem(QStringLiteral("70002"), QStringLiteral("viewer"), 2, false));
        list.resize(288, 160);
        // grab() renders the widget without showing it. The picture is there to be looked at; the
        // test itself checks only that it could be saved.
        QVERIFY(list.grab().save(QStringLiteral("/tmp/peltra-miclist.png")));
        // Deleting a layout leaves its widgets alive, so the rows have to be deleted in a second
        // step.
        delete rows;
        qDeleteAll(list.getMicListContent()->findChildren<RMicListItem*>());
        QCOMPARE(list.getMicListContent()->objectName(), QStringLiteral("scrollAreaWidgetContents_mic"));
        // The two rows were laid in by hand and are gone again; the title still reads 0, so adding
        // rows to the content widget does not by itself change the count.
        QCOMPARE(list.getMicListButton()->text(), QStringLiteral("连麦申请(0)"));
        QVERIFY(list.getMicListButton()->isChecked());
    }

    // One line per case, run through rowFaces() in turn. The last column is the action offered,
    // not the present state: a viewer whose mic is closed (forbid true) is offered "开麦", an open
    // one "禁麦". Live status 1 brings the accept and reject buttons, 2 hides them.
    void rowFaces_data()
    {
        QTest::addColumn<int>("micType");
        QTest::addColumn<bool>("forbid");
        QTest::addColumn<int>("liveStatus");
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<QString>("micAction");
        QTest::newRow("voice, own room anchor") << 1 << false << 1 << "语音" << true << "禁麦";
        QTest::newRow("video, mic closed") << 2 << true << 1 << "视频" << true << "开麦";
        QTest::newRow("viewer who may not manage") << 2 << false << 2 << "视频" << false << "禁麦";
    }

    // What a fresh row offers depends on its kind and on who looks at it.
    void rowFaces()
    {
        QFETCH(int, micType);
        QFETCH(bool, forbid);
        QFETCH(int, liveStatus);
        QFETCH(QString, typeText);
        QFETCH(QString, micAction);
        // Set before the row is built, since nothing later in the test tells the row to look at
        // the status again.
        RLiveMgr::getInstance()->m_liveStatus = liveStatus;
        RMicListItem row(QStringLiteral("70001"), QStringLiteral("viewer"), micType, forbid);
        QCOMPARE(child<QLabel>(&row, "label_connType")->text(), typeText);
        QFETCH(bool, buttons);
        // The row is never shown, so isVisible() would be false for every child. isVisibleTo(&row)
        // asks instead whether the child would appear if the row did, and the other tests with
        // unshown widgets rely on the same thing.
        QCOMPARE(child<QPushButton>(&row, "pushButton_accept")->isVisibleTo(&row), buttons);
        QCOMPARE(child<QPushButton>(&row, "pushButton_reject")->isVisibleTo(&row), buttons);
        QVERIFY(!child<QLabel>(&row, "label_timer")->isVisibleTo(&row));
        QCOMPARE(row.moreMenu()->actions().value(1)->text(), micAction);
    }

    void waitingRowCannotBeAccepted()
    {
        RMicListItem row(QStringLiteral("70001"), QStringLiteral("viewer"), 1, false);
        // Waiting changes both the caption and the enabled state; the button stays in place but
        // takes no clicks.
        row.setWaiting();
        auto* accept = child<QPushButton>(&row, "pushButton_accept");
        QCOMPARE(accept->text(), QStringLiteral("等待中"));
        QVERIFY(!accept->isEnabled());
    }

    // The row on the mic counts down once a second and stops at 0; a negative
    // start shows 0 and stops at its first tick.
    void onMicRowCountsDownToZero()
    {
        RMicListItem row(QStringLiteral("70001"), QStringLiteral("viewer"), 1, false);
        row.setConnecting(1);
        auto* timer = child<QLabel>(&row, "label_timer");
        QCOMPARE(timer->text(), QStringLiteral("剩余 1s"));
        QVERIFY(timer->isVisibleTo(&row));
        QVERIFY(!child<QPushButton>(&row, "pushButton_accept")->isVisibleTo(&row));
        QVERIFY(child<QPushButton>(&row, "pushButton_more")->isVisibleTo(&row));
        // The ticker is advanced by hand, so no real second has to pass. From a start of 1 the
        // first tick gives 0, and the second tick must leave it at 0 instead of going to -1.
        peltra::SecondTicker::instance()->advance();
        QCOMPARE(timer->text(), QStringLiteral("剩余 0s"));
        peltra::SecondTicker::instance()->advance();
        QCOMPARE(timer->text(), QStringLiteral("剩余 0s"));

        RMicListItem late(QStringLiteral("70002"), QStringLiteral("viewer"), 1, false);
        late.setConnecting(-5);
        QCOMPARE(late.remainingSeconds(), 0);
        QCOMPARE(child<QLabel>(&late, "label_timer")->text(), QStringLiteral("剩余 0s"));
    }

    // Accepting sends action 7 for the row's user and kind; with somebody on
    // the mic it sends nothing and says so.
    void acceptSendsOrRefusesWhileSomebodyIsOnMic()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        RMicListItem row(QStringLiteral("70001"), QStringLiteral("viewer"), 2, false);
        // The baseline for all counts in this test: accepting makes it before + 1, rejecting
        // before + 2, and the refused click at the end must leave it there.
        const int before = m_server.requests(kAction).size();
        QTest::mouseClick(child<QPushButton>(&row, "pushButton_accept"), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(kAction, before + 1));
        QJsonObject sent = lastAction(m_server);
        QCOMPARE(sent.value("actType").toInt(), 7);
        QCOMPARE(sent.value("targetId").toString(), QStringLiteral("70001"));
        // The position carries the kind the row was built with, here 2 for video.
        QCOMPARE(sent.value("position").toInt(), 2);

        QTest::mouseClick(child<QPushButton>(&row, "pushButton_reject"), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(kAction, before + 2));
        sent = lastAction(m_server);
        // Rejecting is action 4, where accepting was 7; both name the row's own user.
        QCOMPARE(sent.value("actType").toInt(), 4);
        QCOMPARE(sent.value("targetId").toString(), QStringLiteral("70001"));

        stMicApplyInfo onMic;
        onMic.userId = QStringLiteral("70009");
        // An entry with status 2 is what makes the manager count somebody as on the mic. The id
        // differs from the row's 70001, so it is another person who blocks the accept.
        onMic.status = 2;
        mgr->getMicApplyList()->append(onMic);
        QSignalSpy told(mgr, &RLiveMgr::sigAskMsgToConnetMic);
        QTest::mouseClick(child<QPushButton>(&row, "pushButton_accept"), Qt::LeftButton);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.at(0).at(0).toString(),
            QStringLiteral("当前有人在连麦，若想与其他人互动，点击连麦者的更多，将其下麦"));
        // A request that must not exist cannot be waited for. The round trip lets anything already
        // sent reach the server first; without it the count could be read too early and pass by
        // luck.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kAction).size(), before + 2);
        // The list belongs to the singleton; an entry left in it would make later accepts be
        // refused.
        mgr->getMicApplyList()->clear();
    }

    // During a PK battle a request cannot be accepted: the box says why and
    // nothing is sent; once the battle has ended it can again. The battle is
    // the live manager's one flag, whichever of its signals started or ended
    // it (the panel's PK layout switch or the PK video).
    void acceptDuringBattleSendsNothing_data()
    {
        // The mixed rows start the battle with one pair of signals and end it with the other. They
        // would fail if each pair kept a flag of its own.
        QTest::addColumn<bool>("startByLayout");
        QTest::addColumn<bool>("endByLayout");
        QTest::newRow("video start, video end") << false << false;
        QTest::newRow("layout start, video end") << true << false;
        QTest::newRow("video start, layout end") << false << true;
    }

    void acceptDuringBattleSendsNothing()
    {
        QFETCH(bool, startByLayout);
        QFETCH(bool, endByLayout);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        // An entry on the mic would also stop the accept, for a different reason, so the list has
        // to be empty for the battle to be the only cause.
        mgr->getMicApplyList()->clear();
        RMicListItem row(QStringLiteral("70001"), QStringLiteral("viewer"), 2, false);
        const int before = m_server.requests(kAction).size();
        if (startByLayout)
            emit mgr->sigSetPanelStatusInStartPk();
        else
            emit mgr->sigStartPKVideo();
        // Read straight after the emit with no event loop in between, so the manager has to set
        // the flag within the signal call itself.
        QVERIFY(mgr->m_isInBattle);
        QTest::mouseClick(child<QPushButton>(&row, "pushButton_accept"), Qt::LeftButton);
        QWidget* box = nullptr;
        // Polling starts only once the click has returned, so the test depends on the box being
        // shown without holding the caller in an event loop of its own.
        QTRY_VERIFY((box = shownBoxWith(QStringLiteral("对战时不能连麦"))) != nullptr);
        // Closed before going on, because a box still on screen would be found by the next data
        // row's search.
        box->close();
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kAction).size(), before);

        if (endByLayout)
            emit mgr->sigSetPanelStatusInClosePk();
        else
            emit mgr->sigEndPKVideo();
        // The same row object is clicked again below, so the battle has to be asked about at each
        // click and not remembered from when the row was built.
        QVERIFY(!mgr->m_isInBattle);
        QTest::mouseClick(child<QPushButton>(&row, "pushButton_accept"), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(kAction, before + 1));
        QCOMPARE(lastAction(m_server).value("actType").toInt(), 7);
    }

    // The "more" menu acts on the viewer the "went on the mic" broadcast
    // named, at the position it gave (not the anchor's own mic position);
    // closing the viewer's mic turns the action into "开麦" once it succeeded.
    void moreMenuActsOnTheUserOnMic()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        const QString room = mgr->m_roomId;
        // The manager's room and the broadcast's roomId are made equal for the one call, then the
        // old room is put back.
        mgr->m_roomId = QStringLiteral("LP") + kSelf;
        mgr->m_connectMicType = 0;
        mgr->onRoomActionBroadcast(LocalServerFixture::message(QStringLiteral("RoomResult.RoomActionBroadcast"),
            { { "roomId", mgr->m_roomId }, { "actType", 1 }, { "userId", kSelf }, { "targetId", "70005" },
                { "position", 2 } }));
        mgr->m_roomId = room;
        mgr->m_connectMicType = 0; // the anchor holds no mic of their own
        // The row is built for 70001 and kind 1, while the broadcast named 70005 at position 2. An
        // action that took its target or position from the row would therefore show up at once in
        // the checks below.
        RMicListItem row(QStringLiteral("70001"), QStringLiteral("viewer"), 1, false);
        QMenu* menu = row.moreMenu();
        const int before = m_server.requests(kAction).size();
        struct Step
        {
            int action;
            int actType;
        };
        // Menu entry 0 sends action 9, entry 1 (the viewer's mic) sends 11 and entry 2 sends 2.
        // Each step counts from its own starting point, so it waits for its own request.
        for (const Step step : { Step { 0, 9 }, Step { 1, 11 }, Step { 2, 2 } }) {
            const int sent = m_server.requests(kAction).size();
            menu->actions().at(step.action)->trigger();
            QVERIFY(m_server.waitForRequest(kAction, sent + 1));
            QCOMPARE(lastAction(m_server).value("actType").toInt(), step.actType);
            QCOMPARE(lastAction(m_server).value("targetId").toString(), QStringLiteral("70005"));
            QCOMPARE(lastAction(m_server).value("position").toInt(), 2);
        }
        // The caption changes once the server's reply has come back, which is later than the
        // request the loop waited for, hence the polling.
        QTRY_COMPARE(menu->actions().at(1)->text(), QStringLiteral("开麦"));
        QCOMPARE(m_server.requests(kAction).size(), before + 3);
        // Clears what the broadcast stored in the singleton, so that nobody is on the mic for the
        // tests that follow.
        mgr->m_connectMicUserId.clear();
        mgr->m_connectMicPosition = 0;
    }

    // A voice request needs no camera: "同意" confirms with action 1 at once.
    void voiceRequestConfirmsWithoutCamera()
    {
        RConnectMicBroadCast popup;
        // The last argument says whether this is an invitation. It decides between actions 6 and 5
        // when the popup is refused; the second one is the kind, 1 for voice and 2 for video.
        popup.showRequest(QStringLiteral("80001"), 1, QStringLiteral("主播"), false);
        popup.show();
        QVERIFY(!child<QComboBox>(&popup, "comboBox_camera")->isVisible());
        QVERIFY(peltra::test::withoutIsolates(child<QLabel>(&popup, "label_contentInfo")->text())
                    .startsWith(QStringLiteral("主播  向你发起连麦申请")));
        const int before = m_server.requests(kAction).size();
        QTest::mouseClick(child<QPushButton>(&popup, "pushButton_save"), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(kAction, before + 1));
        const QJsonObject sent = lastAction(m_server);
        QCOMPARE(sent.value("actType").toInt(), 1);
        // A confirmation targets the user's own id, not the 80001 who asked. A refusal does the
        // opposite and names 80001.
        QCOMPARE(sent.value("targetId").toString(), kSelf);
        QCOMPARE(sent.value("position").toInt(), 1);
        QVERIFY(!popup.isVisible());
    }

    // A video request with no camera chosen turns the box red and sends
    // nothing; the camera chosen once is offered first the next time.
    void videoRequestNeedsACamera()
    {
        // Replaces the camera lookup with two made-up devices, so the result does not depend on
        // the machine. The source is static and is read by every popup, not just this one.
        RConnectMicBroadCast::setCameraSource([]() {
            return RConnectMicBroadCast::CameraList {
                { QStringLiteral("Front"), QStringLiteral("dev-front") },
                { QStringLiteral("Back"), QStringLiteral("dev-back") },
            };
        });
        RConnectMicBroadCast popup;
        popup.showRequest(QStringLiteral("80001"), 2, QStringLiteral("主播"), true);
        popup.show();
        auto* combo = child<QComboBox>(&popup, "comboBox_camera");
        // Three entries for two cameras: the prompt at index 0, then Front at 1 and Back at 2.
        // While the prompt is current, no camera counts as chosen.
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentText(), QStringLiteral("请选择摄像头"));
        QVERIFY(popup.grab().save(QStringLiteral("/tmp/peltra-connectmicbroadcast.png")));
        const int before = m_server.requests(kAction).size();
        QTest::mouseClick(child<QPushButton>(&popup, "pushButton_save"), Qt::LeftButton);
        QVERIFY(combo->styleSheet().contains(QStringLiteral("rgba(255,52,52,1)")));
        QVERIFY(popup.isVisible());

        combo->setCurrentIndex(2);
        QCOMPARE(popup.connectMicCameraId(), QStringLiteral("dev-back"));
        // Showing a new request fills in the popup again. The earlier choice must survive that, so
        // the box comes up on "Back" and not on the prompt, and the click below can go through
        // without another choice.
        popup.showRequest(QStringLiteral("80001"), 2, QStringLiteral("主播"), true);
        QCOMPARE(combo->currentText(), QStringLiteral("Back"));
        QTest::mouseClick(child<QPushButton>(&popup, "pushButton_save"), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(kAction, before + 1));
        QCOMPARE(lastAction(m_server).value("position").toInt(), 2);
        QCOMPARE(popup.connectMicCameraId(), QStringLiteral("dev-back"));
        // Takes the made-up cameras away again, since the static source would otherwise outlast
        // this test.
        RConnectMicBroadCast::setCameraSource(nullptr);
    }

    // Refusing an invitation sends action 6, refusing an accepted application
    // 5; a hidden popup closed by the live manager sends nothing.
    void refusalDependsOnInvitationAndVisibility()
    {
        RConnectMicBroadCast popup;
        const int before = m_server.requests(kAction).size();
        popup.showRequest(QStringLiteral("80001"), 2, QStringLiteral("主播"), true);
        // The popup has been filled in but never shown, so there is no question on screen to
        // refuse, and nothing may be sent.
        popup.sltCloseByRefuse();
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kAction).size(), before);

        popup.show();
        popup.sltCloseByRefuse();
        QVERIFY(m_server.waitForRequest(kAction, before + 1));
        QCOMPARE(lastAction(m_server).value("actType").toInt(), 6);
        QVERIFY(!popup.isVisible());

        // The same popup is used again, now with the invitation flag false, so the refusal changes
        // from 6 to 5. It goes through the cancel button this time, which shows that the button
        // and the slot lead to the same action.
        popup.showRequest(QStringLiteral("80001"), 1, QStringLiteral("主播"), false);
        popup.show();
        QTest::mouseClick(child<QPushButton>(&popup, "pushButton_cancel"), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(kAction, before + 2));
        QCOMPARE(lastAction(m_server).value("actType").toInt(), 5);
        QCOMPARE(lastAction(m_server).value("targetId").toString(), QStringLiteral("80001"));
    }

    void hostOrQueuedUserCannotAgree()
    {
        // Puts the user's own id among the anchors queued to go live. Pressing "同意" then has to
        // take the refusal path, and with the flag false that is action 5.
        RLiveMgr::getInstance()->m_applyLiveAnchorIds = QStringList { kSelf };
        RConnectMicBroadCast popup;
        popup.showRequest(QStringLiteral("80001"), 1, QStringLiteral("主播"), false);
        popup.show();
        const int before = m_server.requests(kAction).size();
        QTest::mouseClick(child<QPushButton>(&popup, "pushButton_save"), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(kAction, before + 1));
        QCOMPARE(lastAction(m_server).value("actType").toInt(), 5); // refused, not confirmed
        QVERIFY(!popup.isVisible());
    }

    // The toast keeps the latest text and closes its show time after it.
    // Told by the order in which the event loop's timers fall due, not by
    // how long anything takes: a mark set between the two texts, as long as
    // the show time, falls due after the first text's time and before the
    // second's. (A show time this short makes the toast's timer a precise
    // one, as the mark is: neither is moved to a coarser moment.)
    void resultToastRestartsWithEachText()
    {
        RConnectMicResult::s_showMs = 20;
        // A failing QVERIFY returns from the function at once, so the guard and not a last line
        // puts the static show time back to 3000.
        const auto restore = qScopeGuard([] { RConnectMicResult::s_showMs = 3000; });
        // The toast is a child widget and counts as visible only while its host is shown. It is
        // declared after the host so that it is destroyed first; the other way round the host
        // would delete an object on the stack.
        QWidget host;
        RConnectMicResult toast(&host);
        host.show();
        toast.showResult(QStringLiteral("first"));
        toast.show();
        bool marked = false;
        bool shownAtTheMark = false;
        // The toast is the timer's context object, so the callback, which refers to local
        // variables, is dropped if the toast goes away first.
        QTimer::singleShot(RConnectMicResult::s_showMs, Qt::PreciseTimer, &toast, [&] {
            marked = true;
            shownAtTheMark = toast.isVisible();
        });
        toast.showResult(QStringLiteral("second"));
        QCOMPARE(toast.text(), QStringLiteral("second"));
        QTRY_VERIFY(marked);
        // If the second text had not restarted the time, the first text's timer would have closed
        // the toast just before the mark, and this flag would be false.
        QVERIFY2(shownAtTheMark, "closed on the first text's time");
        QTRY_VERIFY(!toast.isVisible());
        QCOMPARE(toast.text(), QStringLiteral("second"));
        // The toast lies over its host, and with this attribute clicks pass through to what is
        // underneath.
        QVERIFY(toast.testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void dropQuestionAnswers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("ok") << "pushButton_ok" << 1;
        QTest::newRow("cancel") << "pushButton_cancel" << 0;
        QTest::newRow("close") << "pushButton_close" << 0;
    }

    void dropQuestionAnswers()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        RDisMicDialog dialog;
        // Has to be arranged before exec(), which does not return until the dialog is closed. The
        // results are Qt's own: 1 for accepted, 0 for rejected, so the close button counts as a
        // no.
        peltra::test::answerNextModal(button);
        QCOMPARE(dialog.exec(), result);
        // Confirms that the helper really pressed the button, so a dialog that closed for some
        // other reason does not pass as a "cancel".
        QVERIFY(peltra::test::lastModalAnswered());
    }

    void voiceAnimation_data()
    {
        // The two rows sit on either side of the threshold: a volume has to be above 15 to light
        // the frame.
        QTest::addColumn<int>("volume");
        QTest::addColumn<bool>("speaking");
        QTest::newRow("15 is silence") << 15 << false;
        QTest::newRow("16 speaks") << 16 << true;
    }

    void voiceAnimation()
    {
        QFETCH(int, volume);
        QFETCH(bool, speaking);
        // The strip looks the user up in the cache, so the user has to be there before being given
        // a seat.
        cacheUser(QStringLiteral("71001"), QStringLiteral("u71001"));
        RConnMicUserAvatars strip;
        strip.setMicUser(QStringLiteral("71001"));
        // The setters and getters are named crosswise: setMicUser fills the seat that hostId()
        // reads, and setHostUser the one that micUserId() reads.
        QCOMPARE(strip.hostId(), QStringLiteral("71001"));
        strip.sltUserVoiceVolume(QStringLiteral("71001"), volume);
        QCOMPARE(child<QWidget>(&strip, "widget_hostFrame")->isVisibleTo(&strip), speaking);
    }

    // A remote report is read up to its first entry that names a seat user.
    void remoteReportUpdatesFirstMatchingSeatOnly()
    {
        cacheUser(QStringLiteral("71001"), QStringLiteral("u71001"));
        cacheUser(QStringLiteral("71002"), QStringLiteral("u71002"));
        RConnMicUserAvatars strip;
        strip.setMicUser(QStringLiteral("71001")); // upper, host seat
        strip.setHostUser(QStringLiteral("71002")); // lower, viewer seat
        // Entries have the form "id|volume". 55555 has no seat and is passed over, 71001 at 80
        // lights the upper frame and ends the reading, so 71002 stays dark although 80 is well
        // above the threshold.
        strip.sltRemoteUserVoiceVolume(
            { QStringLiteral("55555|90"), QStringLiteral("71001|80"), QStringLiteral("71002|80") });
        QVERIFY(child<QWidget>(&strip, "widget_hostFrame")->isVisibleTo(&strip));
        QVERIFY(!child<QWidget>(&strip, "widget_micConnFrame")->isVisibleTo(&strip));
    }

    // The engine reports from its own thread; a seat lights only for a
    // report naming its whole id, however the ids overlap.
    void remoteReportsFromTheEngineThread_data()
    {
        // The seat's id is 12 in every row. "312" and "123" contain it, and in "7|12" it stands
        // where the volume belongs, so a plain text search would light the seat wrongly. In the
        // lit row the longer id comes first and must not end the reading before "12|80".
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("lit");
        QTest::newRow("id inside a longer one") << QStringList { "312|80" } << false;
        QTest::newRow("id as a prefix of a longer one") << QStringList { "123|80" } << false;
        QTest::newRow("volume digits hold the id") << QStringList { "7|12" } << false;
        QTest::newRow("the seat's own id") << QStringList { "312|80", "12|80" } << true;
        QTest::newRow("the seat's own id, silent") << QStringList { "12|15" } << false;
        QTest::newRow("no volume") << QStringList { "12" } << false;
    }
    void remoteReportsFromTheEngineThread()
    {
        QFETCH(QStringList, entries);
        QFETCH(bool, lit);
        cacheUser(QStringLiteral("12"), QStringLiteral("u12"));
        RConnMicUserAvatars strip;
        strip.setMicUser(QStringLiteral("12")); // upper, host seat
        rrARTCController* rtc = rrARTCController::getInstance();
        // With the default connection type Qt compares threads at each emit. The signal comes from
        // the worker and the strip lives in the main thread, so the call is queued and the widget
        // is touched only in its own thread. Qt drops the connection when the strip is destroyed.
        connect(
            rtc, &rrARTCController::sigUserVoiceVolumeRemote, &strip, &RConnMicUserAvatars::sltRemoteUserVoiceVolume);
        // The entries are captured by value, so the worker reads a copy of its own.
        QThread* engine = QThread::create([rtc, entries] { emit rtc->sigUserVoiceVolumeRemote(entries); });
        engine->start();
        // Waits for the thread to finish, since a QThread must not be deleted while it runs.
        // Waiting does not run this thread's events, so the queued report is still undelivered
        // afterwards.
        QVERIFY(engine->wait(5000));
        delete engine;
        // Queued to the strip's thread: nothing changes before the events run.
        QVERIFY(!child<QWidget>(&strip, "widget_hostFrame")->isVisibleTo(&strip));
        // Delivers the queued report, and only now may the frame change.
        QCoreApplication::processEvents();
        QCOMPARE(child<QWidget>(&strip, "widget_hostFrame")->isVisibleTo(&strip), lit);
    }

    // The chooser sends nothing itself: "确认" asks for the chosen kind.
    void connectMicChooser()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        QSignalSpy requests(mgr, &RLiveMgr::sigRequestConnectMic);
        RConnectMicType chooser;
        chooser.resetChoice();
        chooser.show();
        auto* sure = child<QPushButton>(&chooser, "pushButton_sure");
        // With nothing chosen, "确认" must neither ask nor close the window.
        sure->click();
        QCOMPARE(requests.size(), 0);
        QVERIFY(chooser.isVisible());

        // A press anywhere in an area chooses it; the other kind can replace it.
        QTest::mouseClick(child<QWidget>(&chooser, "widget_video"), Qt::LeftButton, {}, QPoint(5, 100));
        QVERIFY(child<QLabel>(&chooser, "label_video")->isVisibleTo(&chooser));
        // The cursor shows what a press would do: the chosen area gets the plain arrow, as there
        // is nothing left to choose there, while the other keeps the pointing hand.
        QCOMPARE(child<QWidget>(&chooser, "widget_video")->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(child<QWidget>(&chooser, "widget_voice")->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(child<QWidget>(&chooser, "widget_voice"), Qt::LeftButton, {}, QPoint(100, 5));
        QVERIFY(!child<QLabel>(&chooser, "label_video")->isVisibleTo(&chooser));
        sure->click();
        QCOMPARE(requests.size(), 1);
        // The signal's argument is the kind, 1 for voice; the second request below carries 2 for
        // video.
        QCOMPARE(requests.at(0).at(0).toInt(), 1);
        QVERIFY(!chooser.isVisible());

        // Reopened, nothing is chosen; video asks for 2.
        chooser.resetChoice();
        chooser.show();
        // Voice was the choice when the window closed, so its mark would still show here if
        // resetChoice() did not clear it.
        QVERIFY(!child<QLabel>(&chooser, "label_voice")->isVisibleTo(&chooser));
        sure->click();
        QCOMPARE(requests.size(), 1);
        // The button inside the area chooses just as a press on the area does.
        child<QPushButton>(&chooser, "pushButton_video")->click();
        sure->click();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(1).at(0).toInt(), 2);

        // "取消" closes without asking.
        chooser.resetChoice();
        chooser.show();
        child<QPushButton>(&chooser, "pushButton_voice")->click();
        child<QPushButton>(&chooser, "pushButton_cancel")->click();
        QCOMPARE(requests.size(), 2);
        QVERIFY(!chooser.isVisible());
    }

    void avatarRectOnlyForSeatUsers()
    {
        cacheUser(QStringLiteral("71001"), QStringLiteral("u71001"));
        RConnMicUserAvatars strip;
        strip.show();
        // The user is cached but has no seat yet. The cache alone is not enough; an id gets a
        // rectangle only once it sits in the strip.
        QVERIFY(strip.avatarGlobalRect(QStringLiteral("71001")).isEmpty());
        strip.setMicUser(QStringLiteral("71001"));
        QCOMPARE(strip.avatarGlobalRect(QStringLiteral("71001")).size(), QSize(60, 60));
        QVERIFY(strip.grab().save(QStringLiteral("/tmp/peltra-micavatars.png")));
        QVERIFY(strip.avatarGlobalRect(QStringLiteral("99999")).isEmpty());
        // A user the cache does not know leaves the seat empty instead of occupying it with a bare
        // id.
        strip.setHostUser(QStringLiteral("no-such-cached-user"));
        QVERIFY(strip.micUserId().isEmpty());

        QSignalSpy clicked(&strip, &RConnMicUserAvatars::sigHosterAvaterClicked);
        QTest::mouseClick(child<QWidget>(&strip, "label_hostAvatar"), Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
        strip.clearAll();
        QVERIFY(strip.hostId().isEmpty());
    }

    // Both choosers list the host unions on show, a union's channels on a
    // click (locked ones marked), and start only after a channel is picked.
    void choosersPickUnionThenChannel()
    {
        stUnionInfo first;
        first.unionName = QStringLiteral("甲");
        stUnionRoom open;
        open.roomName = QStringLiteral("open");
        stUnionRoom locked;
        locked.roomName = QStringLiteral("locked");
        locked.needPwd = true;
        first.rooms = { open, locked };
        stUnionInfo second;
        second.unionName = QStringLiteral("乙");
        // Filled before the panels are shown, because showing is when they read it. The first
        // union has two channels, the second none, which gives the loop both a full and an empty
        // channel list.
        RLiveMgr::getInstance()->m_unionList = { first, second };

        RUnionLivePanel unionPanel;
        RHosterLivePanel hostPanel;
        QVERIFY(unionPanel.findChild<QPushButton*>(QStringLiteral("pushButton_backToLiveOption")));
        QVERIFY(hostPanel.findChild<QPushButton*>(QStringLiteral("pushButton_hosterGoBack")));
        // Both panels go through the same steps by way of their base class. The name beside each
        // is that panel's own start button, and the loop checks that startButton() returns exactly
        // this one.
        const QList<QPair<RUnionChooserBase*, const char*>> panels
            = { { &unionPanel, "pushButton_openUnionLive" }, { &hostPanel, "pushButton_hosterJoinRoom" } };
        for (const auto& entry : panels) {
            RUnionChooserBase* panel = entry.first;
            auto* start = panel->findChild<QPushButton*>(QLatin1String(entry.second));
            QCOMPARE(start, panel->startButton());
            panel->show();
            QCOMPARE(panel->unionList()->count(), 2);
            QVERIFY(!start->isEnabled());
            panel->selectUnion(panel->unionList()->item(0));
            QCOMPARE(panel->channelList()->count(), 2);
            QVERIFY(panel->channelList()->item(0)->icon().isNull());
            QVERIFY(!panel->channelList()->item(1)->icon().isNull());
            // Emits the list's signal directly, so no click position has to be worked out. It
            // picks the locked channel, which shows that a password does not keep the start button
            // disabled.
            emit panel->channelList()->itemClicked(panel->channelList()->item(1));
            QVERIFY(start->isEnabled());
            QVERIFY(panel->grab().save(QStringLiteral("/tmp/peltra-%1.png").arg(panel->objectName())));
            QCOMPARE(panel->m_unionRow, 0);
            QCOMPARE(panel->m_channelRow, 1);
            // Changing the union has to void the channel picked before. Otherwise the button would
            // stay enabled for a channel that is no longer in the list.
            panel->selectUnion(panel->unionList()->item(1));
            QCOMPARE(panel->channelList()->count(), 0);
            QVERIFY(!start->isEnabled());
            panel->hide();
            // Showing the panel again keeps the union row at 1 but still offers no start, as no
            // channel has been picked.
            panel->show();
            QVERIFY(!start->isEnabled());
            QCOMPARE(panel->m_unionRow, 1);
        }
        RLiveMgr::getInstance()->m_unionList.clear();
    }

    // Colour codes share pictures; the skin has every picture the table names.
    void waistcoatTable_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("path");
        // 304 and 4 both lead to the red picture. The sex picks the ending: 1 gives the man's, 2
        // and also 0 the woman's. The double slash is part of the path the table returns, and the
        // comparison is exact.
        QTest::newRow("304 woman") << 304 << 2 << "ui//waistcoat/redwoman.png";
        QTest::newRow("4 man") << 4 << 1 << "ui//waistcoat/redman.png";
        QTest::newRow("sex 0 is a woman's") << 0 << 0 << "ui//waistcoat/blackwoman.png";
        QTest::newRow("100 pink") << 100 << 1 << "ui//waistcoat/pinkman.png";
        QTest::newRow("309 honour yellow") << 309 << 2 << "ui//waistcoat/rongyuyelowwoman.png";
        QTest::newRow("1000 white") << 1000 << 1 << "ui//waistcoat/whiteman.png";
        // An unknown code gives an empty path and no substitute picture.
        QTest::newRow("6 unknown") << 6 << 1 << "";
        QTest::newRow("negative unknown") << -1 << 2 << "";
    }
    void waistcoatTable()
    {
        QFETCH(int, colour);
        QFETCH(int, sex);
        QFETCH(QString, path);
        QCOMPARE(rUnionGradeIntroduce::waistcoatImagePath(colour, sex), path);
        // This part does not use the row's data. It goes through 11 codes for both sexes, 22
        // paths, and needs PELTRA_BUILD_DIR to be set, since the files are looked for below that
        // folder.
        for (const int code : { 0, 1, 2, 3, 4, 5, 9, 10, 20, 25, 30 }) {
            for (const int who : { 1, 2 }) {
                const QString picture = rUnionGradeIntroduce::waistcoatImagePath(code, who);
                // The skin folder beside the client in the build tree.
                const QString built = qEnvironmentVariable("PELTRA_BUILD_DIR") + QLatin1Char('/') + picture;
                QVERIFY2(QFileInfo::exists(built), qPrintable(built));
            }
        }
    }

    void unionLiveButtonSets()
    {
        RUnionLiveButtons strip;
        strip.show();
        // Collects the captions of the buttons on screen in the order findChildren returns them,
        // so the comparisons below fix the order as well as the set. It uses isVisible(), which is
        // why the strip is shown first.
        const auto shown = [&strip] {
            QStringList texts;
            for (QPushButton* b : strip.findChildren<QPushButton*>()) {
                if (b->isVisible()) {
                    texts << b->text();
                }
            }
            return texts;
        };
        // Before a mode is set all four buttons show. Each mode then leaves two: its own action
        // and "退出直播间", which is common to all three.
        QCOMPARE(shown().size(), 4);
        strip.showIdleButtons();
        QCOMPARE(shown(), (QStringList { "排麦", "退出直播间" }));
        strip.showLiveButtons();
        QCOMPARE(shown(), (QStringList { "下播", "退出直播间" }));
        strip.showQueuedButtons();
        QCOMPARE(shown(), (QStringList { "退出排麦", "退出直播间" }));
    }

    void anchorListItem()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        RAnchorMicListItem item(nullptr, false);
        item.setAnchorInfo(QStringLiteral("71009"), QStringLiteral("R1"), QString(), QString(), QString(),
            QStringLiteral("U1"), -1, false);
        // The name was given as an empty string, so the label falls back to the anchor's id.
        QCOMPARE(child<QLabel>(&item, "label_name")->text(), QStringLiteral("71009"));

        // Only updates and images of its own anchor reach it.
        emit mgr->sigUpdateAnchorMicListItem(QString(), QStringLiteral("R2"), QStringLiteral("U2"));
        emit mgr->sigUpdateAnchorMicListItem(QStringLiteral("71008"), QStringLiteral("R2"), QStringLiteral("U2"));
        // The first update had an empty id and the second belonged to 71008. Neither may move this
        // line, so it is still in R1.
        QCOMPARE(item.roomId(), QStringLiteral("R1"));
        emit mgr->sigUpdateAnchorMicListItem(QStringLiteral("71009"), QStringLiteral("R3"), QStringLiteral("U3"));
        QCOMPARE(item.roomId(), QStringLiteral("R3"));
        QCOMPARE(item.unionId(), QStringLiteral("U3"));
        // A pixmap's cache key changes when another picture is set, so comparing keys shows
        // whether the logo was replaced without comparing pixels. 0 stands for no picture.
        const auto logoKey = [&item] {
            const QPixmap* logo = child<QLabel>(&item, "label_logo")->pixmap();
            return logo ? logo->cacheKey() : 0;
        };
        const qint64 before = logoKey();
        item.sltToShowImage(QStringLiteral("71008"), QStringLiteral(":/default.jpg"), LoadHeadImage);
        QCOMPARE(logoKey(), before);
        item.sltToShowImage(QStringLiteral("71009"), QStringLiteral(":/default.jpg"), LoadHeadImage);
        QVERIFY(logoKey() != before);

        // Outside history mode the line is no button; the button asks for a confirmation.
        QSignalSpy confirm(mgr, &RLiveMgr::sigConfirmEnterRoom);
        QTest::mouseClick(&item, Qt::LeftButton, {}, QPoint(100, 10));
        QCOMPARE(confirm.size(), 0);
        child<QPushButton>(&item, "pushButton")->click();
        QCOMPARE(confirm.size(), 1);
        // R3 is the room from the last update, not the R1 the line was set up with, so the
        // confirmation has to read the current room at the moment of the click.
        QCOMPARE(confirm.at(0).at(1).toString(), QStringLiteral("R3"));

        // In history mode the whole line enters and is remembered.
        RAnchorMicListItem history(nullptr, true);
        history.setAnchorInfo(QStringLiteral("71009"), QStringLiteral("R1"), QStringLiteral("星河"), QString(),
            QString(), QString(), 40, true);
        QSignalSpy saved(&history, &RAnchorMicListItem::sigSaveRecoHistory);
        QSignalSpy direct(mgr, &RLiveMgr::sigEnterRoomByPanelExt);
        QTest::mouseClick(&history, Qt::LeftButton, {}, QPoint(100, 10));
        QCOMPARE(saved.size(), 1);
        // The record travels through the spy as a QVariant, so stRecoHistory has to be known to
        // Qt's meta-type system for value() to return it.
        QCOMPARE(saved.at(0).at(0).value<stRecoHistory>().nickName, QStringLiteral("星河"));
        // The history line enters through a different signal from the button above, which goes by
        // way of sigConfirmEnterRoom.
        QCOMPARE(direct.size(), 1);
    }

    void gradeProgress_data()
    {
        QTest::addColumn<int>("received");
        QTest::addColumn<int>("required");
        QTest::addColumn<int>("value");
        // The value is a percentage with limits at both ends: 150 of 100 is cut to 100, and 3 of
        // 100 is raised to 8 so that a small start can be seen. Exactly 0 stays 0 and is not
        // raised.
        QTest::newRow("over") << 150 << 100 << 100;
        QTest::newRow("small start raised") << 3 << 100 << 8;
        QTest::newRow("nothing") << 0 << 100 << 0;
        // A requirement of 0 must give 0 and never reach a division.
        QTest::newRow("nothing required") << 0 << 0 << 0;
        QTest::newRow("half") << 50 << 100 << 50;
    }

    void gradeProgress()
    {
        QFETCH(int, received);
        QFETCH(int, required);
        QFETCH(int, value);
        QCOMPARE(RUnionLiveGradeDelegate::progressValue(received, required), value);
    }

    void gradeWindowAsksForTheIntroduction()
    {
        rUnionLiveGrade grade;
        // The window does not open the introduction itself; it emits this signal and leaves the
        // opening to whoever listens.
        QSignalSpy introduce(&grade, &rUnionLiveGrade::sigOpenGradeIntroduce);
        QTest::mouseClick(child<QPushButton>(&grade, "pushButtonIntroduce"), Qt::LeftButton);
        QCOMPARE(introduce.size(), 1);
    }

private:
    // Started in initTestCase and stopped in cleanupTestCase, so one client connection serves all
    // tests.
    LocalServerFixture m_server;
};

// Supplies main(). The .moc include after it is needed because a class with Q_OBJECT is defined in
// this .cpp, and its meta-object code has to be compiled together with it.
PELTRA_TEST_MAIN(TestConnectMic)
#include "tst_connectmic.moc"
