// The live window's mic side against the local server: the schedule button
// and the drop of the own connect-mic (its dialog answered both ways), the
// host avatar, the hug-up question, the host's mic control, the mic ban and
// its restore, the channel's mic-order list and the connect-mic request rows,
// the PK state check with a set clock, and the prank anchor lists.
#include "live/manager/RLiveMgr.h"
#include "live/media/rrARTCController.h"
#include "live/panel/RLivePanel.h"
#include "records/AnchorListInfo.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/connectmic/RConnMicUserAvatars.h"
#include "room/connectmic/RLiveAddAnchor.h"
#include "room/connectmic/RLiveListItem.h"
#include "room/connectmic/RMicListItem.h"
#include "room/connectmic/RUserMicListWidget.h"
#include "room/connectmic/rUnionGradeIntroduce.h"
#include "room/connectmic/rUnionLiveGrade.h"
#include "rtc/SimulatedRtcEngine.h"
#include "service/users/rUserInfoManager.h"
#include "support/LiveSession.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/MessageBoxes.h"
#include "support/ModalAnswer.h"
#include "support/Placement.h"
#include "support/PromiseProbe.h"
#include "support/RequestFields.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "widgets/MyMessageBox.h"
#include "widgets/RSliderWidget.h"
#include "widgets/RWidgetListView.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using agora::rtc::SimulatedRtcEngine;
using peltra::test::closeBoxes;
using peltra::test::LocalServerFixture;
using peltra::test::roomActionsSent;
using peltra::test::visibleBoxTexts;

namespace {

// The expected strings below hold three fields parted by single spaces: action number, user id and
// a last number. "19 %1 2" is action 19 for the given user. Where an action names no user the
// middle field is empty, which is why "31  0" has two spaces.
const QString kAction = QStringLiteral("RoomCmd.action");
const QString kPrankList = QStringLiteral("ActivityCmd.getPrankSoundAnchorList");
const QString kFightData = QStringLiteral("LiveRoomCmd.getLiveRoomFightData");
const QString kExitFight = QStringLiteral("LiveRoomCmd.exitFight");
const QString kRankList = QStringLiteral("CenterCmd.getLiveRoomRankList");
// The order in which static objects of different source files are initialised is not fixed, so a
// copy made here could be taken while the fixture's string is still empty. A reference just names
// the object and reads its value when a test runs.
const QString& kSelf = LocalServerFixture::kSignedInUser; // bound, not copied: set before main()
const QString kRoom = QStringLiteral("30001");

// One capture serves the whole run. init() empties it before each test, so logged() can't be
// satisfied by a line that an earlier test wrote.
peltra::test::LogCapture g_log;

// A line counts when it contains the text anywhere, with case respected. Prefixes such as a time
// or a category therefore don't matter, but the wording of the awaited messages does.
bool logged(const QString& text)
{
    return !g_log.lines().filter(text).isEmpty();
}

// Returns null while no such window is shown, so it can be polled with QTRY_VERIFY until a window
// opens after a server reply. With several matches it returns the first one found, so a test
// should have just one window of the type open.
template <typename T> T* visibleTopLevel()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(widget); found && found->isVisible()) {
            return found;
        }
    }
    return nullptr;
}

// Writes both switches as one SystemConfig table and loads it: id 173 turns the voice prank list
// on, id 174 the sticker list. The values stay strings because the tests also pass text like " 1"
// and "11". QVERIFY leaves only this helper when it fails; the calling test runs on, though it is
// marked as failed.
void loadPrankDefines(const QString& voice, const QString& sticker)
{
    QJsonArray rows;
    rows.append(QJsonObject { { "configId", "173" }, { "configValue", voice } });
    rows.append(QJsonObject { { "configId", "174" }, { "configValue", sticker } });
    QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(
        peltra::test::writeTable(QStringLiteral("tables/SystemConfig.json"), QStringLiteral("SystemConfig"), rows)));
}

// Voice and sticker pranks share this message shape, with the entries under "info". An empty array
// gives a valid message that lists nobody, which is what stickerEndsWithTheList needs.
RProtoMsgPtr prankList(const QJsonArray& entries)
{
    return LocalServerFixture::message(kPrankList, { { "info", entries } });
}

// The end time is in milliseconds since the epoch, as the callers build it from
// currentMSecsSinceEpoch().
QJsonObject prankEntry(const QString& anchorId, int prankType, qint64 endTime)
{
    return { { "anchorId", anchorId }, { "prankType", prankType }, { "endTime", QJsonValue(endTime) } };
}

} // namespace

// The tests share one server, one manager and one panel. init() runs before each function and also
// before each data row, and puts the session, the request record and the log back. State outside
// these, such as slider values or a clock set on the panel, survives into the next test, so a test
// that depends on such state sets it itself.
class TestLivePanelMic : public QObject
{
    Q_OBJECT

private slots:
    // A QVERIFY that fails here makes Qt Test skip the test functions but still call
    // cleanupTestCase(). That works at any point of the setup, since deleting the panel pointer
    // while it is null does nothing.
    void initTestCase()
    {
        g_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
        m_live = RLiveMgr::getInstance();
        m_panel = new RLivePanel(nullptr);
        // The RTC identity as the login hands it over.
        stSdkSign sign;
        // The id is text elsewhere and a number here. toUInt() gives 0 for text that isn't a plain
        // number, so the signed-in user of the fixture has to be numeric.
        sign.userId = LocalServerFixture::kSignedInUser.toUInt();
        rrARTCController::getInstance()->setSdkSign(sign);
        // The prank tests read the voice preset from the simulated engine, so a missing engine is
        // reported here, once, instead of in each of them.
        QVERIFY(rrARTCController::getInstance()->isEngineReady());
    }

    void cleanupTestCase()
    {
        // The panel was made without a parent, so nothing else deletes it. It goes first, while
        // the server and the log capture are still there for whatever its destruction sets off.
        delete m_panel;
        m_server.stop();
        g_log.stop();
    }

    void init()
    {
        closeBoxes();
        // Both lists start switched off. Several tests emit mic signals that make the panel ask
        // for them, and the extra requests would get in their way; a test that wants a list loads
        // its own values.
        loadPrankDefines(QStringLiteral("0"), QStringLiteral("0"));
        // Traffic left over from the previous test is let through first. Cleared in the other
        // order, a late request or log line would land in the fresh records and be counted for the
        // next test.
        QVERIFY(peltra::test::syncWithServer());
        g_log.clear();
        m_server.server()->reset();
        // This has to follow reset(), which brings the built-in handlers back and would drop the
        // fixed reply. State 1 means accepted, so by default a room action succeeds without
        // changing anything in the server's world.
        m_server.onReply(kAction, LocalServerFixture::reply(1));
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
        // scheduleJoinOutcome() relies on the session set here: it clicks the schedule button
        // without choosing a status and expects a join, which the scheduleButton table ties to
        // status 2.
        peltra::test::resetLiveSession(m_live, { kRoom, false, 2, 2 });
        // In mode 6 the schedule button refuses to join a room without a host, so the default has
        // to be a different mode.
        m_live->m_roomMode = 0;
        // Role 1 makes the mic order show the application of each user, role 2 just the own one.
        // Tests of the host's view set 1 themselves.
        m_live->m_loginRole = 2;
    }

    // Runs after a failed test too, so a box left open by a check that stopped halfway can't show
    // up in the box texts of the next test.
    void cleanup() { closeBoxes(); }

    // The schedule button first drops the own connect-mic (asking first),
    // then joins, leaves or steps down by the user's place in the schedule.
    void scheduleButton_data()
    {
        QTest::addColumn<int>("liveStatus");
        QTest::addColumn<int>("roomMode");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("connectMicType");
        QTest::addColumn<QString>("connectedUser");
        // The object name of the dialog button to press. An empty value means that no dialog is
        // expected, and none is waited for.
        QTest::addColumn<QString>("answer");
        // The whole list is compared, so it fixes the order of the actions as well as their
        // number.
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("box");

        const QString join = QStringLiteral("19 %1 2").arg(kSelf);
        QTest::newRow("not listed joins")
            << 2 << 0 << QString() << 0 << QString() << QString() << QStringList { join } << QString();
        // Mode 6 needs a host before anyone can apply: the click ends in a message box and no
        // request. The next two rows change one thing each, first the host and then the mode, and
        // both join.
        QTest::newRow("approval room without host asks nothing")
            << 2 << 6 << QString() << 0 << QString() << QString() << QStringList()
            << QStringLiteral("没有主持人，不能申请排麦");
        QTest::newRow("approval room with host joins")
            << 2 << 6 << QStringLiteral("10002") << 0 << QString() << QString() << QStringList { join } << QString();
        QTest::newRow("other mode without host joins")
            << 2 << 1 << QString() << 0 << QString() << QString() << QStringList { join } << QString();
        // The status picks the action: 2 (not listed) sends 19, 3 (waiting) sends 20, 4 (on air)
        // sends 23. Any other value, such as 1 in the last of these rows, sends nothing.
        QTest::newRow("listed leaves") << 3 << 0 << QString() << 0 << QString() << QString()
                                       << QStringList { QStringLiteral("20 %1 2").arg(kSelf) } << QString();
        QTest::newRow("on air steps down") << 4 << 0 << QString() << 0 << QString() << QString()
                                           << QStringList { QStringLiteral("23 %1 2").arg(kSelf) } << QString();
        QTest::newRow("any other place sends nothing")
            << 1 << 0 << QString() << 0 << QString() << QString() << QStringList() << QString();
        // Type 2 with no connected user is an application that is still open. Cancelling stops the
        // whole click: the application stays and the join that would have followed isn't sent
        // either.
        QTest::newRow("applied, dialog cancelled: nothing at all")
            << 2 << 0 << QString() << 2 << QString() << QStringLiteral("pushButton_cancel") << QStringList()
            << QString();
        // Confirming sends two actions from one click. The application is dropped with 4 before 19
        // asks for the place in the schedule.
        QTest::newRow("applied, dialog confirmed: refuses the own application, then joins")
            << 2 << 0 << QString() << 2 << QString() << QStringLiteral("pushButton_ok")
            << QStringList { QStringLiteral("4 %1 2").arg(kSelf), join } << QString();
        // Type 1 with the own id is a running connection, ended with action 2 where an open
        // application takes 4. Status 3 then turns the second step into leaving (20).
        QTest::newRow("connected, dialog confirmed: disconnects, then leaves")
            << 3 << 0 << QString() << 1 << kSelf << QStringLiteral("pushButton_ok")
            << QStringList { QStringLiteral("2 %1 1").arg(kSelf), QStringLiteral("20 %1 2").arg(kSelf) } << QString();
    }

    void scheduleButton()
    {
        QFETCH(int, liveStatus);
        QFETCH(int, roomMode);
        QFETCH(QString, host);
        QFETCH(int, connectMicType);
        QFETCH(QString, connectedUser);
        QFETCH(QString, answer);
        QFETCH(QStringList, expected);
        QFETCH(QString, box);

        m_live->m_liveStatus = liveStatus;
        m_live->m_roomMode = roomMode;
        m_live->m_micAdminId = host;
        m_live->m_connectMicType = connectMicType;
        m_live->m_connectMicUserId = connectedUser;
        // A connected user needs a seat, so rows that name one get position 1 and the others 0.
        m_live->m_connectMicPosition = connectedUser.isEmpty() ? 0 : 1;
        QSignalSpy closeFull(m_live, &RLiveMgr::sigCloseConnectMicBroadCastFull);
        // The answer must be arranged before the click. The dialog is modal and runs its own event
        // loop inside click(), so the line after the click isn't reached until something has
        // pressed a button.
        if (!answer.isEmpty()) {
            peltra::test::answerNextModal(answer);
        }
        m_panel->ui.pushButton_unionLiveButton->click();
        if (!answer.isEmpty()) {
            // Without this check a dialog that never opened would go unnoticed whenever the sent
            // actions happened to match.
            QVERIFY(peltra::test::lastModalAnswered());
        }
        // Requests travel asynchronously. Rows that expect an empty list would pass too early if
        // the record were read before the server had caught up.
        QVERIFY(peltra::test::syncWithServer());
        // Exactly one signal in each row, including those that send nothing and the one where the
        // dialog is cancelled.
        QCOMPARE(closeFull.count(), 1);
        QCOMPARE(roomActionsSent(m_server), expected);
        // That no box appears can't be polled for: QTRY_COMPARE would accept the empty list at its
        // first look. The extra round trip gives the replies time to open a box before the check.
        if (box.isEmpty()) {
            QVERIFY(peltra::test::syncWithServer());
            QCOMPARE(visibleBoxTexts(), QStringList());
        } else {
            QTRY_COMPARE(visibleBoxTexts(), QStringList { box });
        }
    }

    // A refused join shows the server's words; the success is only logged.
    void scheduleJoinOutcome_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("box");
        QTest::newRow("accepted") << 1 << QString() << QString();
        // With state 3050 the text sent by the server is shown. State 2000 in the next row has a
        // shared text of its own, which wins, so the word "ignored" must not appear.
        QTest::newRow("refused with the server's text")
            << 3050 << QStringLiteral("排麦人数已满") << QStringLiteral("排麦人数已满");
        QTest::newRow("refused with the shared text of the state")
            << 2000 << QStringLiteral("ignored") << QStringLiteral("失败");
    }

    void scheduleJoinOutcome()
    {
        QFETCH(int, state);
        QFETCH(QString, text);
        QFETCH(QString, box);
        // Replaces the accepting reply from init() for this row.
        m_server.onReply(kAction, LocalServerFixture::reply(state, RProtoMsgPtr(), text));
        m_panel->ui.pushButton_unionLiveButton->click();
        QVERIFY(m_server.waitForRequest(kAction));
        if (box.isEmpty()) {
            // The log line shows that the reply has been handled. Only then does the absence of a
            // box mean anything.
            QTRY_VERIFY(logged(QStringLiteral("添加到排播列表")));
            QCOMPARE(visibleBoxTexts(), QStringList());
        } else {
            QTRY_COMPARE(visibleBoxTexts(), QStringList { box });
            // The box is already open here, so the refusal has been processed and the success line
            // would have been written by now if it were coming.
            QVERIFY(!logged(QStringLiteral("添加到排播列表")));
        }
    }

    // The host avatar: the host leaves the host mic, anyone else takes it;
    // nothing while the user is in another anchor's room.
    void hostAvatarClick_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("inRoom");
        QTest::addColumn<QStringList>("expected");
        // Both clicks send action 30 for the own id; the last number tells them apart, 0 to leave
        // the host mic and 1 to take it. The host in the second row is another user, and the
        // request still names the own id.
        QTest::newRow("host leaves") << kSelf << false << QStringList { QStringLiteral("30 %1 0").arg(kSelf) };
        QTest::newRow("other takes it") << QStringLiteral("10002") << false
                                        << QStringList { QStringLiteral("30 %1 1").arg(kSelf) };
        QTest::newRow("in a room nothing") << QStringLiteral("10002") << true << QStringList();
    }

    void hostAvatarClick()
    {
        QFETCH(QString, host);
        QFETCH(bool, inRoom);
        QFETCH(QStringList, expected);
        m_live->m_micAdminId = host;
        m_live->m_isInRoom = inRoom;
        auto* avatars = m_panel->findChild<RConnMicUserAvatars*>();
        QVERIFY(avatars);
        // Emitting the avatar strip's signal tests what the panel does with a click, without
        // depending on where the avatar is drawn.
        emit avatars->sigHosterAvaterClicked();
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(roomActionsSent(m_server), expected);
    }

    // One hug-up question at a time; the answer decides the action.
    void hugUpQuestion_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("yes agrees") << QStringLiteral("是") << QStringLiteral("22 %1 2").arg(kSelf);
        QTest::newRow("no refuses") << QStringLiteral("否") << QStringLiteral("26 %1 2").arg(kSelf);
    }

    void hugUpQuestion()
    {
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        // A second question arrives while the first box is open.
        QTimer::singleShot(0, m_live, [this] { emit m_live->sigApplyUpLive(); });
        peltra::test::answerNextModal(answer);
        // This emit blocks inside the first box. The zero timer set above can't fire before an
        // event loop runs, so it fires in the loop of that box, and the second question meets an
        // open first one.
        emit m_live->sigApplyUpLive();
        QVERIFY(peltra::test::lastModalAnswered());
        QVERIFY(peltra::test::syncWithServer());
        // One entry exactly: a second question that also led to an answer would add another action
        // and fail here.
        QCOMPARE(roomActionsSent(m_server), QStringList { expected });
    }

    // The mic-control button asks for the opposite of the state the room
    // reported; only the room's report changes the button.
    void micControl()
    {
        QPushButton* button = m_panel->ui.pushButton_setMic;
        // Stands for the room's report that the mic is under control. The button then offers the
        // opposite, releasing it.
        m_panel->sltControlMic(true);
        QCOMPARE(button->text(), QStringLiteral("放麦"));
        // The reply comes late, so that the button is seen before it.
        m_server.setReplyDelay(kAction, 500);
        button->click();
        QVERIFY(peltra::test::syncWithServer());
        // The report was true, so the click asks for 0. The user field is empty because the action
        // concerns the room and not a person.
        QCOMPARE(roomActionsSent(m_server), QStringList { QStringLiteral("31  0") });
        // The request has arrived but its reply is still held back, so the old text proves that
        // the click itself doesn't touch the button.
        QCOMPARE(button->text(), QStringLiteral("放麦"));
        QTRY_COMPARE(button->text(), QStringLiteral("控麦")); // the reply reports the new state
        m_server.setReplyDelay(kAction, 0);
        button->click();
        QVERIFY(peltra::test::syncWithServer());
        // The record still holds the first action, hence last(). The room now reports false, so
        // the same button asks for 1.
        QCOMPARE(roomActionsSent(m_server).last(), QStringLiteral("31  1"));
    }

    // The administrator's mic ban of the own id silences the microphone and
    // background sound and keeps their volumes; reopening gives them back.
    // The playback volume is left alone.
    void micBanSavesAndRestoresVolumes()
    {
        // The three volume popups are children held by value in the panel:
        // those inside the panel object, in declaration order (playback,
        // microphone, background sound).
        QList<RSliderWidget*> sliders;
        // findChildren() also returns sliders allocated on their own. A member held by value lies
        // inside the panel's memory: with a panel at 1000 that is 400 bytes long, a slider at 1200
        // is a member and one at 5000 is not.
        const auto* begin = reinterpret_cast<const char*>(m_panel);
        for (QWidget* widget : m_panel->findChildren<RSliderWidget*>()) {
            const auto* at = reinterpret_cast<const char*>(widget);
            if (auto* slider = qobject_cast<RSliderWidget*>(widget);
                slider && at >= begin && at < begin + sizeof(RLivePanel)) {
                sliders << slider;
            }
        }
        // findChildren() promises no declaration order. Members declared later have higher
        // addresses, so sorting the pointers gives playback, microphone, background sound, and the
        // indexes below rely on that.
        std::sort(sliders.begin(), sliders.end());
        // A fourth slider held by value would shift the meaning of the indexes, so the number is
        // checked before they are used.
        QCOMPARE(sliders.size(), 3);
        // Three different values, so that a restore that mixes up two sliders is noticed.
        const QList<int> before { 30, 40, 50 };
        for (int i = 0; i < 3; ++i) {
            sliders[i]->setValue(before[i]);
        }
        // Reads the sliders afresh at each call, so the same expression serves before the ban,
        // during it and after it.
        const auto values = [&sliders] {
            QList<int> list;
            for (RSliderWidget* slider : sliders) {
                list << slider->value();
            }
            return list;
        };
        QSignalSpy toast(m_live, &RLiveMgr::sigShowToast);

        // The signal arrives for other users too. For a foreign id the volumes must stay and no
        // toast may appear.
        emit m_live->sigAudienceCloseMicSuccess(QStringLiteral("10002"));
        QCOMPARE(values(), before);
        QCOMPARE(toast.count(), 0);

        emit m_live->sigAudienceCloseMicSuccess(kSelf);
        // From 30, 40, 50 the playback stays at 30 while microphone and background sound drop to
        // 0.
        QCOMPARE(values(), (QList<int> { 30, 0, 0 }));
        QCOMPARE(toast.count(), 1);
        QCOMPARE(toast.first().first().toString(), QStringLiteral("管理员已禁麦"));

        emit m_live->sigAudienceOpenMicSuccess(kSelf);
        // The 40 and 50 come back although the sliders stood at 0, so the ban must have kept the
        // values somewhere else than in the sliders.
        QCOMPARE(values(), before);
    }

    // The add-anchor button loads the channel's anchors and opens the popup
    // centred on the main screen (inside its work area); "添加" puts an anchor into the mic order
    // and takes its row out at once.
    void addAnchorPopup()
    {
        m_live->m_unionId = QStringLiteral("U100");
        // A reference into the shared configuration: assigning to it changes the screen that the
        // panel sees. The copy below is needed to put the real one back.
        PCInfo& screen = RGlobalConfig::getInstance()->getPCInfo();
        const PCInfo saved = screen;
        // Width 1000, height 800, left 100, top 50. The offset from the origin matters: centring
        // that forgot the screen's own position would still look right on a screen starting at 0,
        // 0.
        screen = PCInfo { 1000, 800, 100, 50 };
        m_panel->ui.pushButton_addAnchor->click();
        // The popup opens after the server has delivered the anchors, so it has to be waited for.
        QTRY_VERIFY(visibleTopLevel<RLiveAddAnchor>());
        RLiveAddAnchor* popup = visibleTopLevel<RLiveAddAnchor>();
        // Put back before the position is compared, because a failing QCOMPARE returns at once and
        // would leave the made-up screen to later tests.
        screen = saved;
        // (Centred, and kept inside the screen's work area.)
        QCOMPARE(popup->pos(), peltra::test::centredOn(popup, QRect(100, 50, 1000, 800)));
        QListView* list = popup->listView();
        const int rows = list->model()->rowCount();
        // The steps below need a first row, so the channel chosen above must have anchors on the
        // local server.
        QVERIFY(rows > 0);
        const QModelIndex first = list->model()->index(0, 0);
        // The id and the rectangle are taken now, since the click on the button removes this row
        // and the model index stops being valid.
        const QString userId = first.data().value<AnchorListInfo>().userId;
        const QRect rect = list->visualRect(first);

        // Outside the button: consumed, nothing sent.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.topLeft() + QPoint(100, 35));
        QCOMPARE(list->model()->rowCount(), rows);
        // Same row, but 300 to the right and 5 down, which hits the button. The earlier click at
        // 100, 35 is inside the row and beside it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.topLeft() + QPoint(300, 5));
        // Checked without waiting: the row goes with the click and not with the server's reply.
        QCOMPARE(list->model()->rowCount(), rows - 1);
        QVERIFY(m_server.waitForRequest(kAction));
        // A list of one entry also shows that the click beside the button sent nothing.
        QCOMPARE(roomActionsSent(m_server), QStringList { QStringLiteral("19 %1 2").arg(userId) });
        popup->close();
    }

    // The channel settings: a refused room detail shows its text.
    void channelSettingsFailure()
    {
        // No reply is prepared for this channel id, so the refusal and its text come from the
        // built-in server.
        m_live->m_unionId = QStringLiteral("U404");
        emit m_live->sigShowChannelWidget();
        QTRY_COMPARE(visibleBoxTexts(), QStringList { QStringLiteral("频道不存在") });
    }

    // The grade introduction opens over the grade list; a second opening
    // replaces the first window.
    void gradeIntroduceReplacesItsWindow()
    {
        // findChild() sees the panel's descendants alone, so a grade list without a parent has to
        // be looked for among the top-level windows.
        auto* grades = m_panel->findChild<rUnionLiveGrade*>();
        if (!grades) { // a top-level window of its own
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                grades = grades ? grades : qobject_cast<rUnionLiveGrade*>(widget);
            }
        }
        QVERIFY(grades);
        // Gives the list a known position, from which the expected place of the introduction
        // window is worked out below.
        grades->move(120, 80);
        const auto shown = [] {
            QList<rUnionGradeIntroduce*> pages;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* page = qobject_cast<rUnionGradeIntroduce*>(widget); page && page->isVisible()) {
                    pages << page;
                }
            }
            return pages;
        };
        emit grades->sigOpenGradeIntroduce();
        QCOMPARE(shown().size(), 1);
        // A QPointer turns null when its object is destroyed, which tells a deleted window from
        // one that was merely hidden.
        QPointer<rUnionGradeIntroduce> first = shown().first();
        emit grades->sigOpenGradeIntroduce();
        // No event loop runs between the signal and this line, so the first window has to be
        // deleted directly. Deferring it with deleteLater() would fail here.
        QVERIFY(!first);
        QCOMPARE(shown().size(), 1);
        // Where the grade list is, inside the screen's work area.
        const QWidget* page = shown().first();
        // On a small screen the window may not fit at 120, 80, so the expected point is moved into
        // the available area in the same way instead of being written as a fixed number.
        QCOMPARE(page->pos(),
            peltra::insideArea(QPoint(120, 80), page->frameGeometry().size(), page->screen()->availableGeometry()));
        // Masking with the flag ignores the other window flags, which may differ.
        QCOMPARE(shown().first()->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
        QVERIFY(rUnionGradeIntroduce::pageUrl().toString().contains(
            QStringLiteral("/h5/anchorLevel/index.html?SystemConfig=")));
        shown().first()->close();
    }

    // The channel's mic order, rebuilt whole from the manager's lists.
    void micOrderList_data()
    {
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QStringList>("liveList");
        QTest::addColumn<QStringList>("applicants");
        QTest::addColumn<int>("loginRole");
        QTest::addColumn<QStringList>("rows"); // "userId order"
        QTest::addColumn<QString>("count");
        // The manager's own waiting list after the update. The panel is expected to clean that
        // list, not just to draw it cleanly.
        QTest::addColumn<QStringList>("listAfter");

        QTest::newRow("empty") << QString() << QStringList() << QStringList() << 2 << QStringList() << "(0)"
                               << QStringList();
        // Place 1 belongs to the anchor on air. With nobody on air it stays unused, and the
        // waiting anchors still start at 2.
        QTest::newRow("no anchor, two waiting")
            << QString() << QStringList { "10002", "10003" } << QStringList() << 2
            << QStringList { "10002 2", "10003 3" } << "(2)" << QStringList { "10002", "10003" };
        // The anchor on air is taken out of the waiting list and the second 10003 is dropped, so
        // four entries shrink to one. The rows are 10002 at place 1 and 10003 at place 2, which
        // makes the count 2.
        QTest::newRow("duplicates and the anchor in the list")
            << QStringLiteral("10002") << QStringList { "10002", "10003", "10002", "10003" } << QStringList() << 2
            << QStringList { "10002 1", "10003 2" } << "(2)" << QStringList { "10003" };
        // With role 2 the own application is listed and that of 10004 is not. Applicants carry
        // order -1 and don't count, so the label shows just the anchor on air.
        QTest::newRow("own application") << QStringLiteral("10002") << QStringList() << QStringList { kSelf, "10004" }
                                         << 2 << QStringList { "10002 1", kSelf + " -1" } << "(1)" << QStringList();
        // Role 1 gets a row for each applicant, but the count stays 0 because nobody is on air or
        // waiting.
        QTest::newRow("host sees every applicant")
            << QString() << QStringList() << QStringList { "10004", "10005" } << 1
            << QStringList { "10004 -1", "10005 -1" } << "(0)" << QStringList();
    }

    void micOrderList()
    {
        QFETCH(QString, anchor);
        QFETCH(QStringList, liveList);
        QFETCH(QStringList, applicants);
        QFETCH(int, loginRole);
        QFETCH(QStringList, rows);
        QFETCH(QString, count);
        QFETCH(QStringList, listAfter);
        m_live->m_liveAnchorId = anchor;
        m_live->m_liveAnchorIds = liveList;
        m_live->m_applyLiveAnchorIds = applicants;
        m_live->m_loginRole = loginRole;
        // Status 3 means the user is in the schedule, which is why the button is expected to offer
        // leaving further down.
        m_live->m_liveStatus = 3;

        emit m_live->sigLiveListUpdated();
        QStringList shown;
        // The widgets are read in list order, so the comparison covers the order of the rows as
        // well as their content.
        for (QWidget* widget : m_panel->ui.widget_liveOrderList->widgets()) {
            auto* row = qobject_cast<RLiveListItem*>(widget);
            QVERIFY(row);
            shown << QStringLiteral("%1 %2").arg(row->userId()).arg(row->order());
        }
        QCOMPARE(shown, rows);
        QCOMPARE(m_panel->ui.label_liveListCount->text(), count);
        QCOMPARE(m_live->m_liveAnchorIds, listAfter);
        QCOMPARE(m_panel->ui.pushButton_unionLiveButton->text(), QStringLiteral("退出排麦"));
        // The field rank of the live anchor is asked for each time.
        QVERIFY(m_server.waitForRequest(kRankList));
        // Starts at 0, and the read also falls back to 0, so a request without the field fails the
        // comparison with 19.
        qint32 rankType = 0;
        m_server.lastRequest(kRankList).message->getInt32(QStringLiteral("rankType"), rankType, 0);
        QCOMPARE(rankType, 19);
    }

    // Only the host on the host mic sees a row's controls; the anchor on live
    // counts its seconds down, an applicant waits for approval.
    void micOrderRowControls_data()
    {
        QTest::addColumn<bool>("host");
        QTest::newRow("host") << true;
        QTest::newRow("not the host") << false;
    }

    void micOrderRowControls()
    {
        QFETCH(bool, host);
        // Being the host here means that the own id is the room's mic administrator. The login
        // role is 1 in both rows, so the role by itself must not unlock the controls.
        m_live->m_micAdminId = host ? kSelf : QStringLiteral("10009");
        m_live->m_controlMicId.clear();
        m_live->m_liveAnchorId = QStringLiteral("10002");
        m_live->m_liveTime = -3; // the seconds are taken as they are, never negative
        m_live->m_liveAnchorIds = QStringList { "10003" };
        m_live->m_applyLiveAnchorIds = QStringList { "10004" };
        m_live->m_loginRole = 1;
        emit m_live->sigLiveListUpdated();
        const QVector<QWidget*> rows = m_panel->ui.widget_liveOrderList->widgets();
        // One row each for the anchor on air, the waiting anchor and the applicant, in that order.
        QCOMPARE(rows.size(), 3);
        // Buttons and labels are found by object name, so renaming them in the form breaks this
        // test while it still compiles.
        const auto button
            = [](QWidget* row, const char* name) { return row->findChild<QPushButton*>(QLatin1String(name)); };
        const auto label
            = [](QWidget* row, const char* name) { return row->findChild<QLabel*>(QLatin1String(name))->text(); };
        QWidget* onLive = rows[0];
        QWidget* waiting = rows[1];
        QWidget* applicant = rows[2];
        // isHidden() reads the widget's own flag. isVisible() would also be false while a parent
        // isn't on screen, and would say nothing about the row's decision.
        QCOMPARE(!button(onLive, "pushButton_play")->isHidden(), host);
        QCOMPARE(button(onLive, "pushButton_play")->text(), QStringLiteral("下播"));
        QCOMPARE(button(waiting, "pushButton_play")->text(), QStringLiteral("上播"));
        QCOMPARE(!button(waiting, "pushButton_more")->isHidden(), host);
        QCOMPARE(!button(applicant, "pushButton_agree")->isHidden(), host);
        // Hidden for the host as well: an applicant can't be put on air before the application is
        // agreed to.
        QCOMPARE(!button(applicant, "pushButton_play")->isHidden(), false);
        QCOMPARE(label(waiting, "label_order"), QStringLiteral("2"));
        QCOMPARE(label(applicant, "label_order"), QStringLiteral("审批中"));
        // The stored time of -3 is shown as 3, so the sign is dropped instead of being cut off at
        // 0. One tick later the label reads 2s.
        QCOMPARE(label(onLive, "label_timer"), QStringLiteral("3s"));
        QTRY_COMPARE(label(onLive, "label_timer"), QStringLiteral("2s"));

        // The slots send nothing for a user who is not the host.
        button(onLive, "pushButton_play")->click();
        // click() works on a hidden button, as only a disabled one ignores it. So the clicks reach
        // the slots for a user who isn't the host too, and test the check inside them.
        button(waiting, "pushButton_play")->click();
        button(applicant, "pushButton_agree")->click();
        button(applicant, "pushButton_refuse")->click();
        QVERIFY(peltra::test::syncWithServer());
        // Taking the anchor off air, putting the waiting one on, agreeing and refusing give 23,
        // 24, 27 and 28, each with the id of its own row. The anchor's own step down in
        // scheduleButton uses 23 as well.
        const QStringList expected = host ? QStringList { QStringLiteral("23 10002 0"), QStringLiteral("24 10003 1"),
            QStringLiteral("27 10004 0"), QStringLiteral("28 10004 0") }
                                          : QStringList();
        QCOMPARE(roomActionsSent(m_server), expected);
        // A put-on-live click locks its button until the room answers.
        QCOMPARE(button(waiting, "pushButton_play")->isEnabled(), !host);
        // The lock lasted beyond the sync above; it is this signal that must release the button.
        emit m_live->sigUpLiveFlag();
        QVERIFY(button(waiting, "pushButton_play")->isEnabled());
    }

    // The avatar strip: a voice guest takes the viewer seat, the host the
    // host seat with the host's two buttons; leaving empties the seat.
    void avatarSeats()
    {
        // The own record enters the cache only through a detail request.
        QVERIFY(peltra::test::settle(rUserInfoManager::getInstance()->requestUserDetail(kSelf, true, 0)).fulfilled);
        // The guest's record is put into the cache by hand, shaped like a server answer, so that
        // the strip knows the user when the seat is filled.
        const RProtoMsgPtr guest = LocalServerFixture::message(
            QStringLiteral("MyCmd.getUserInfo"), { { "userId", "10003" }, { "nickName", "U10003" } });
        rUserInfoManager::getInstance()->updateUserInfo(guest.data(), false);
        auto* avatars = m_panel->findChild<RConnMicUserAvatars*>();
        QVERIFY(avatars);
        // The position is set before the signal because the signal carries just the user id.
        m_live->m_connectMicPosition = 1;
        emit m_live->sigAudienceUpMicSuccess(QStringLiteral("10003"));
        QCOMPARE(avatars->micUserId(), QStringLiteral("10003"));
        // A guest in the viewer seat must leave the host seat empty. The checks that follow also
        // look at both seats, to catch a mix-up.
        QCOMPARE(avatars->hostId(), QString());

        // The manager has to name the own id as host before the signal arrives, since the host's
        // two buttons are expected to appear with it.
        m_live->m_micAdminId = kSelf;
        m_live->m_loginRole = 1;
        emit m_live->sigHosterUpMicSuccess(kSelf);
        QCOMPARE(avatars->hostId(), kSelf);
        QCOMPARE(avatars->micUserId(), QStringLiteral("10003"));
        QVERIFY(!m_panel->ui.pushButton_setMic->isHidden());
        QVERIFY(!m_panel->ui.pushButton_addAnchor->isHidden());
        QCOMPARE(m_panel->ui.pushButton_setMic->text(), QStringLiteral("控麦"));
        QVERIFY(m_live->m_hostOnMic);

        // The seats are emptied one after the other, and the buttons must go with the host and not
        // wait for another event.
        emit m_live->sigAudienceDownMicSuccess(QStringLiteral("10003"));
        QCOMPARE(avatars->micUserId(), QString());
        emit m_live->sigHosterDownMicSuccess(kSelf);
        QCOMPARE(avatars->hostId(), QString());
        QVERIFY(m_panel->ui.pushButton_setMic->isHidden());
        QVERIFY(m_panel->ui.pushButton_addAnchor->isHidden());
        QVERIFY(!m_live->m_hostOnMic);
    }

    // The connect-mic request rows and the tab texts follow the mic list.
    void micRequestRows_data()
    {
        QTest::addColumn<int>("liveMode");
        QTest::newRow("joined room: first list") << 2;
        QTest::newRow("own room: second list") << 1;
    }

    void micRequestRows()
    {
        QFETCH(int, liveMode);
        m_live->m_liveMode = liveMode;
        // A pointer to the manager's own list. Writing through it changes the data without a
        // notice, so each change has to be followed by sigMicListUpdated.
        auto* list = m_live->getMicApplyList();
        *list = { { "10003", 2, 2, 120, false }, { "10004", 4, 1, 0, false }, { "10005", 4, 2, 0, false } };
        emit m_live->sigMicListUpdated();
        *list = { { "10004", 4, 1, 0, false }, { "10005", 4, 2, 0, false } };
        // The second update follows at once, before the event loop could delete the rows of the
        // first. User 10003 is missing from it and must not survive.
        emit m_live->sigMicListUpdated();

        // Mode 1, the own room, uses the second list widget and mode 2 the first. The test checks
        // that the rows go to the one and that the other stays empty.
        RUserMicListWidget* used = liveMode == 1 ? m_panel->ui.widget_micList_2nd : m_panel->ui.widget_micList;
        RUserMicListWidget* other = liveMode == 1 ? m_panel->ui.widget_micList : m_panel->ui.widget_micList_2nd;
        // Counts child objects, so a row that waits for its deletion is still included. That is
        // why the result is polled and not read once.
        const auto rowIds = [](RUserMicListWidget* widget) {
            QStringList ids;
            for (RMicListItem* row : widget->getMicListContent()->findChildren<RMicListItem*>()) {
                ids << row->userId();
            }
            return ids;
        };
        // The rows of the first update are gone once their deletion ran.
        QTRY_COMPARE(rowIds(used), (QStringList { "10004", "10005" }));
        QCOMPARE(rowIds(other), QStringList());
        // Both tab texts carry the number of requests, including that of the widget that shows no
        // rows.
        QCOMPARE(m_panel->ui.widget_micList->getMicListButton()->text(), QStringLiteral("连麦申请(2)"));
        QCOMPARE(m_panel->ui.widget_micList_2nd->getMicListButton()->text(), QStringLiteral("连麦申请(2)"));
        *list = {};
        emit m_live->sigMicListUpdated();
        QTRY_COMPARE(rowIds(used), QStringList());
    }

    // The PK check ends a PK whose heartbeat has been silent for 120 s or that
    // the server no longer reports; a running fight is left alone.
    void pkStateCheck_data()
    {
        QTest::addColumn<qint64>("heartbeatAge"); // -1: no heartbeat
        QTest::addColumn<int>("fightState"); // 1 running, 3040 no fight, 0 no reply
        QTest::addColumn<bool>("inRoom");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<bool>("exitSent");

        // One millisecond below the limit. Together with the row of 120000 it fixes the limit as
        // reached at exactly 120 s and not later.
        QTest::newRow("running fight, recent heartbeat") << qint64(119999) << 1 << false << false << false;
        QTest::newRow("running fight, no heartbeat yet") << qint64(-1) << 1 << false << false << false;
        // The silence alone ends the PK here, as the server still reports a running fight.
        QTest::newRow("heartbeat silent for 120 s") << qint64(120000) << 1 << false << true << true;
        QTest::newRow("server reports no fight") << qint64(-1) << 3040 << false << true << true;
        // The PK is closed on screen, but the exit request is left out because the user is in
        // another anchor's room.
        QTest::newRow("no fight while in another room: no exit sent") << qint64(-1) << 3040 << true << true << false;
        // A reply that doesn't come is not the same as "no fight": the PK goes on while the
        // heartbeat is recent.
        QTest::newRow("no answer in time") << qint64(1000) << 0 << false << false << false;
    }

    void pkStateCheck()
    {
        QFETCH(qint64, heartbeatAge);
        QFETCH(int, fightState);
        QFETCH(bool, inRoom);
        QFETCH(bool, ends);
        QFETCH(bool, exitSent);

        // The start value is arbitrary; only the distance to the heartbeat counts. The lambda
        // holds a reference to this local, so a later change moves the panel's clock too.
        qint64 now = 5000000;
        m_panel->setPkClock([&now] { return now; });
        if (heartbeatAge >= 0) {
            // The heartbeat is stamped at 5000000 and the clock moved afterwards: an age of 120000
            // puts the check at 5120000.
            m_panel->notePkHeartbeat();
            now += heartbeatAge;
        } else {
            m_panel->notePkHeartbeat();
            now = 0; // ages below zero: the heartbeat is in the future of this clock
        }
        m_live->m_isInRoom = inRoom;
        // The timeout is static and so shared with other tests. The row without a reply shortens
        // it to 50 ms so as not to wait for the full time, and the saved value is put back below.
        const int savedTimeout = RLivePanel::s_pkFightDataTimeoutMs;
        if (fightState == 0) {
            RLivePanel::s_pkFightDataTimeoutMs = 50;
            m_server.holdReplies(kFightData);
        } else if (fightState == 1) {
            m_server.onReply(kFightData,
                LocalServerFixture::reply(
                    1, LocalServerFixture::message(kFightData, { { "roomId", kRoom }, { "type", 5 } })));
        } else {
            m_server.onReply(
                kFightData, LocalServerFixture::reply(fightState, RProtoMsgPtr(), QStringLiteral("当前没有PK")));
        }
        m_server.onReply(kExitFight, LocalServerFixture::reply(1));
        QSignalSpy closeAll(m_live, &RLiveMgr::sigClosepkAllWidget);
        QSignalSpy release(m_live, &RLiveMgr::sigReleasePkIcon);
        QSignalSpy closePk(m_live, &RLiveMgr::sigSetPanelStatusInClosePk);

        m_panel->sltPkCheck();
        QVERIFY(m_server.waitForRequest(kFightData));
        // This line is logged once the answer or the timeout has been dealt with. Without waiting
        // for it, the rows that expect no signal could pass before the check has run.
        QTRY_VERIFY(logged(QStringLiteral("sltPkCheck getLiveRoomFightData")));
        QVERIFY(peltra::test::syncWithServer());
        // The timeout, the held replies and the clock are restored ahead of the comparisons,
        // because a failing one returns at once. The clock matters most: its lambda refers to the
        // local "now", which ends with this function.
        RLivePanel::s_pkFightDataTimeoutMs = savedTimeout;
        m_server.holdReplies(kFightData, false);
        m_panel->setPkClock(nullptr);

        // The three signals come together, once or not at all, so the next two are compared with
        // this count.
        QCOMPARE(closeAll.count(), ends ? 1 : 0);
        QCOMPARE(release.count(), closeAll.count());
        QCOMPARE(closePk.count(), closeAll.count());
        QCOMPARE(m_server.requests(kExitFight).size(), exitSent ? 1 : 0);
        if (exitSent) {
            QString roomId;
            m_server.lastRequest(kExitFight).message->getString(QStringLiteral("roomId"), roomId, QString());
            // The exit has to name the own room from the configuration.
            QCOMPARE(roomId, kRoom);
        }
    }

    // The prank lists are asked for only when their define is exactly "1";
    // a connect-mic change asks for both.
    void prankListRequests_data()
    {
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QString>("sticker");
        // The number of requests for both lists together, since both use the same command.
        QTest::addColumn<int>("expected");
        QTest::newRow("both on") << "1"
                                 << "1" << 2;
        QTest::newRow("voice only") << "1"
                                    << "0" << 1;
        QTest::newRow("stickers only") << ""
                                       << "1" << 1;
        QTest::newRow("zero") << "0"
                              << "0" << 0;
        QTest::newRow("empty") << ""
                               << "" << 0;
        // A comparison that searched for "1" or looked at the first character would let this pass.
        // The row after it shows that blanks aren't trimmed either.
        QTest::newRow("eleven is not one") << "11"
                                           << "11" << 0;
        QTest::newRow("one with a blank") << " 1"
                                          << "1 " << 0;
    }

    void prankListRequests()
    {
        QFETCH(QString, voice);
        QFETCH(QString, sticker);
        QFETCH(int, expected);
        loadPrankDefines(voice, sticker);
        // An accepted but empty list, so the replies themselves give no reason for a popup.
        m_server.onReply(kPrankList, LocalServerFixture::reply(1, prankList({})));
        QSignalSpy popups(m_live, &RLiveMgr::sigPopupNotify);
        emit m_live->sigAudienceDownMicSuccess(QStringLiteral("10003"));
        QVERIFY(peltra::test::syncWithServer());
        const QList<RLocalRequest> requests = m_server.requests(kPrankList);
        QCOMPARE(requests.size(), expected);
        for (const RLocalRequest& request : requests) {
            QString roomId;
            request.message->getString(QStringLiteral("roomId"), roomId, QString());
            QCOMPARE(roomId, kRoom);
        }
        // The first sync brought the requests to the server. This one leaves time for the replies,
        // after which a popup would have been seen.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(popups.count(), 0);
    }

    // A refused list request reaches the user as the shared error text.
    void prankListFailureTexts_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("server's text") << 3001 << QStringLiteral("活动未开启") << QStringLiteral("活动未开启");
        QTest::newRow("shared text of the state") << 2000 << QStringLiteral("ignored") << QStringLiteral("失败");
    }

    void prankListFailureTexts()
    {
        QFETCH(int, state);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        loadPrankDefines(QStringLiteral("1"), QStringLiteral("1"));
        m_server.onReply(kPrankList, LocalServerFixture::reply(state, RProtoMsgPtr(), text));
        QSignalSpy popups(m_live, &RLiveMgr::sigPopupNotify);
        // Each call is one request and one popup, so two popups with the same text are awaited.
        m_panel->getPrankSoundAnchorList();
        m_panel->getDragonBoatAnchorList();
        QTRY_COMPARE(popups.count(), 2);
        QCOMPARE(popups.at(0).first().toString(), shown);
        QCOMPARE(popups.at(1).first().toString(), shown);
        closeBoxes();
    }

    // The own prank changes the own voice while it runs: voice pranks by
    // their kind (others leave the voice), stickers by theirs (others: off).
    void ownPrankVoice_data()
    {
        QTest::addColumn<bool>("voice");
        QTest::addColumn<QString>("anchorId");
        QTest::addColumn<int>("prankType");
        QTest::addColumn<qint64>("endOffset");
        QTest::addColumn<int>("preset"); // -1: unchanged

        QTest::newRow("voice kind 2") << true << kSelf << 2 << qint64(60000) << 0x2020700;
        // For voice pranks an unknown kind changes nothing, while the last row shows a sticker of
        // an unknown kind switching the voice off. The expected values are therefore -1 here and 0
        // there.
        QTest::newRow("voice kind 4 leaves the voice") << true << kSelf << 4 << qint64(60000) << -1;
        // The entry is the user's own and of a kind in use, but ended a second ago, so it must
        // have no effect.
        QTest::newRow("voice already over") << true << kSelf << 1 << qint64(-1000) << -1;
        QTest::newRow("voice of another anchor") << true << QStringLiteral("10002") << 1 << qint64(60000) << -1;
        QTest::newRow("sticker kind 5") << false << kSelf << 5 << qint64(60000) << 0x2020100;
        QTest::newRow("sticker kind 6 switches off") << false << kSelf << 6 << qint64(60000) << 0;
    }

    void ownPrankVoice()
    {
        QFETCH(bool, voice);
        QFETCH(QString, anchorId);
        QFETCH(int, prankType);
        QFETCH(qint64, endOffset);
        QFETCH(int, preset);
        loadPrankDefines(QStringLiteral("1"), QStringLiteral("1"));
        m_live->m_liveMode = 1;
        m_live->m_isInRoom = false; // the own room: the own id is the live anchor
        SimulatedRtcEngine* engine = SimulatedRtcEngine::instance();
        QVERIFY(engine);
        // A marker that no row expects as a result. It tells "left alone" (still 0x1234) from
        // "switched off" (0).
        rrARTCController::getInstance()->setAudioEffectPreset(0x1234);
        const RProtoMsgPtr list
            = prankList({ prankEntry(anchorId, prankType, QDateTime::currentMSecsSinceEpoch() + endOffset) });
        // The same message goes to one of two entry points, and that alone decides whether it is
        // read as a voice or a sticker prank.
        if (voice) {
            m_panel->prankVoiceChangeBroadcast(list);
        } else {
            m_panel->dragonBoatAnchorListBroadcast(list);
        }
        QTRY_COMPARE(engine->audioEffectPreset(), preset < 0 ? 0x1234 : preset);
    }

    // A sticker list without the own entry switches off the voice the own
    // sticker had changed; with the define off nothing is applied.
    void stickerEndsWithTheList()
    {
        loadPrankDefines(QStringLiteral("1"), QStringLiteral("1"));
        m_live->m_liveMode = 1;
        SimulatedRtcEngine* engine = SimulatedRtcEngine::instance();
        const qint64 end = QDateTime::currentMSecsSinceEpoch() + 60000;
        // First the sticker has to be in force, otherwise the later steps would have nothing to
        // end. Kind 3 gives 0x2020300.
        m_panel->dragonBoatAnchorListBroadcast(prankList({ prankEntry(kSelf, 3, end) }));
        QTRY_COMPARE(engine->audioEffectPreset(), 0x2020300);

        // With the define off the empty list must be ignored. Applied, it would end the sticker
        // and set the preset to 0.
        loadPrankDefines(QStringLiteral("1"), QStringLiteral("0"));
        m_panel->dragonBoatAnchorListBroadcast(prankList({}));
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(engine->audioEffectPreset(), 0x2020300);

        loadPrankDefines(QStringLiteral("1"), QStringLiteral("1"));
        // The list isn't empty this time, but it names another anchor. For the own voice that
        // counts the same as no entry, so the preset goes to 0.
        m_panel->dragonBoatAnchorListBroadcast(prankList({ prankEntry(QStringLiteral("10002"), 3, end) }));
        QTRY_COMPARE(engine->audioEffectPreset(), 0);
    }

    // The built-in server answers the list request with the world's pranks.
    void localServerAnswersThePrankList()
    {
        loadPrankDefines(QStringLiteral("1"), QStringLiteral("0"));
        // Replaces the room that init() has set, for this test only, because the next init() sets
        // it again.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("LP10001"));
        m_live->m_liveMode = 1;
        SimulatedRtcEngine* engine = SimulatedRtcEngine::instance();
        // A known start, so that the preset found below can't be left over from an earlier prank
        // test.
        rrARTCController::getInstance()->setAudioEffectPreset(0);
        QSignalSpy popups(m_live, &RLiveMgr::sigPopupNotify);
        // No reply is prepared for this command, so the built-in handler answers it and the result
        // runs through the whole path from request to engine.
        m_panel->getPrankSoundAnchorList();
        // The world's room LP10001 has a voice prank of kind 2 on its anchor, the signed-in user.
        QTRY_COMPARE(engine->audioEffectPreset(), 0x2020700);
        QCOMPARE(popups.count(), 0);
    }

    // The built-in server keeps a channel room's mic order: joining puts the
    // own id behind the waiting anchors, stepping down lets the next one on.
    void localServerKeepsTheMicOrder()
    {
        m_server.server()->reset(); // the built-in handlers again
        const QString room = QStringLiteral("30001");
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), room);
        // The room id is kept in the configuration and in the manager, and both are set to the
        // same room here.
        m_live->m_roomId = room;
        // The order the world starts the hall with: the anchor on air, then those waiting.
        const QJsonObject order
            = QJsonDocument::fromJson(m_server.server()->world().readFile(QStringLiteral("carousel.json")))
                  .object()
                  .value(QStringLiteral("rooms"))
                  .toObject()
                  .value(room)
                  .toObject();
        const QString onAir = order.value(QStringLiteral("liveUserId")).toString();
        const QStringList waiting = order.value(QStringLiteral("liveList")).toVariant().toStringList();
        // With nobody on air or nobody waiting, the comparisons below would still pass in part but
        // prove little, so such data is turned down first.
        QVERIFY(!onAir.isEmpty() && !waiting.isEmpty());
        const auto counted = [](int anchors) { return QStringLiteral("(%1)").arg(anchors); };
        // The spy counts over the whole test. Each fetch raises it by one, so 1, 2 and 3 tell
        // which answer has arrived.
        QSignalSpy updated(m_live, &RLiveMgr::sigLiveListUpdated);
        m_live->getLiveRoomLiveList(false);
        QTRY_COMPARE(updated.count(), 1);
        QCOMPARE(m_live->m_liveAnchorId, onAir);
        QCOMPARE(m_live->m_liveStatus, 2);
        // The label counts the anchor on air along with those waiting: with two waiting it shows
        // (3).
        QCOMPARE(m_panel->ui.label_liveListCount->text(), counted(waiting.size() + 1));

        m_panel->ui.pushButton_unionLiveButton->click();
        // The join has to be accepted before the list is fetched again; otherwise the answer could
        // still show the old order.
        QTRY_VERIFY(logged(QStringLiteral("添加到排播列表")));
        m_live->getLiveRoomLiveList(false);
        QTRY_COMPARE(updated.count(), 2);
        // Compared as a whole, so the own id must be last and the order of the others unchanged.
        QCOMPARE(m_live->m_liveAnchorIds, waiting + QStringList { kSelf });
        QCOMPARE(m_live->m_liveStatus, 3);
        QCOMPARE(m_panel->ui.label_liveListCount->text(), counted(waiting.size() + 2));
        QCOMPARE(m_panel->ui.pushButton_unionLiveButton->text(), QStringLiteral("退出排麦"));

        // The same button now leaves, because the fetched list has set the status to 3.
        m_panel->ui.pushButton_unionLiveButton->click();
        // The join is the first recorded action, so it is the second one that is waited for.
        QVERIFY(m_server.waitForRequest(kAction, 2));
        QVERIFY(peltra::test::syncWithServer());
        m_live->getLiveRoomLiveList(false);
        QTRY_COMPARE(updated.count(), 3);
        QCOMPARE(m_live->m_liveAnchorIds, waiting);
        QCOMPARE(m_panel->ui.pushButton_unionLiveButton->text(), QStringLiteral("排麦"));
    }

private:
    LocalServerFixture m_server;
    // The manager is a singleton and isn't owned here. The panel below is owned, and is deleted in
    // cleanupTestCase().
    RLiveMgr* m_live = nullptr;
    RLivePanel* m_panel = nullptr;
};

PELTRA_TEST_MAIN(TestLivePanelMic)
#include "tst_livepanel_mic.moc"
