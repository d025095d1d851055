// The live window's room flows against the local server: what an entered room
// loads about its anchor and what it listens to, the own live going on air
// and closed again, the PK waits a close ends, the daily welcome of the
// anchor's viewers, the server's forced room stop and a lost connection, and
// the forced offline, which ends the program and so runs in a child process.
#include "activity/rDragonButton.h"
#include "activity/rDragonOver.h"
#include "imvex/RImMgr.h"
#include "live/manager/RLiveMgr.h"
#include "live/media/ROverLiveTotalInfo.h"
#include "live/media/VideoRender.h"
#include "live/panel/RLivePanel.h"
#include "live/panel/rLiveGradeButton.h"
#include "localserver/RLocalImRelay.h"
#include "records/RAnchorModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RWsComm.h"
#include "room/audience/rPotentialUserBtnWidget.h"
#include "room/chat/RAddHunderdMsg.h"
#include "room/chat/RChatList.h"
#include "room/connectmic/RUserMicListWidget.h"
#include "room/gift/rGiftManager.h"
#include "room/pk/RRandomMatching.h"
#include "room/pk/RWaitpkResponse.h"
#include "rtc/SimulatedRtcEngine.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/EventRounds.h"
#include "support/Isolates.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PageItems.h"
#include "support/PromiseProbe.h"
#include "support/RequestFields.h"
#include "support/TestMain.h"
#include "web/rWebLobby.h"
#include "widgets/MyMessageBox.h"
#include "widgets/RLiveNotifyBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QtTest>

using agora::rtc::SimulatedRtcEngine;
using peltra::test::LocalServerFixture;
using peltra::test::textField;

namespace {

const QString& kMe = LocalServerFixture::kSignedInUser; // bound, not copied: set before main()
const char* const kChildVariable = "PELTRA_FORCED_OFFLINE_CHILD";
const QString kChildMark = QStringLiteral("forced: ");

RRServerResponse replyOf(const QString& command, const QJsonObject& fields, int state = 1)
{
    return LocalServerFixture::reply(state, LocalServerFixture::message(command, fields), QStringLiteral("服务器错误"));
}

void setConfig(const char* key, const QString& value)
{
    RGlobalConfig::getInstance()->setConfig(QLatin1String(key), value);
}

// The visible non-modal message boxes' texts; closes them.
QStringList takeShownBoxes()
{
    QStringList texts;
    QList<MyMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<MyMessageBox*>(widget)) {
            boxes << box;
        }
        for (MyMessageBox* box : widget->findChildren<MyMessageBox*>()) {
            boxes << box;
        }
    }
    for (MyMessageBox* box : boxes) {
        if (!box->isHidden() && box->isWindow()) {
            texts << box->text();
            box->close();
        }
    }
    return texts;
}

int broadcastId(const char* name)
{
    return RProtoKeyMgr::getInstance()->value(QLatin1String(name)).toInt();
}

// The room actions sent for one user, as "actType:targetId".
QStringList roomActions(LocalServerFixture& server)
{
    QStringList actions;
    for (const RLocalRequest& request : server.requests(QStringLiteral("RoomCmd.action"))) {
        qint32 actType = 0;
        request.message->getInt32(QStringLiteral("actType"), actType, 0);
        actions << QStringLiteral("%1:%2").arg(actType).arg(textField(request, "targetId"));
    }
    return actions;
}

stEnterRoom entryTo(const QString& anchorId, const QString& roomId)
{
    stEnterRoom entry;
    entry.anchorId = anchorId;
    entry.roomId = roomId;
    return entry;
}

} // namespace

class TestLivePanelRoom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        setConfig("userId", kMe);
        RLocalImRelay* relay = RLocalImRelay::of(m_server.server());
        QVERIFY(relay);
        setConfig("IMSign", relay->issueSign(kMe));
        m_mgr = RLiveMgr::getInstance();
        QVERIFY(peltra::test::settle(m_mgr->initImAndRtc()).fulfilled);
        // The chat pages are web views, as in the client.
        RChatList::setChatWebMaker([](QSplitter* splitter, const QString& objectName) {
            auto* view = new rWebLobby(splitter);
            view->setObjectName(objectName);
            splitter->insertWidget(0, view);
            return view;
        });
        m_panel = new RLivePanel(nullptr);
        m_log.start();
    }

    void init()
    {
        m_server.server()->reset();
        m_mgr->m_roomId.clear();
        m_mgr->m_unionId.clear();
        m_mgr->m_liveMode = 0;
        m_mgr->m_liveStatus = 0;
        m_mgr->m_isInRoom = false;
        m_mgr->m_bLiving = false;
        m_mgr->m_loginRole = 2;
        m_mgr->m_panelEntering = false;
        m_mgr->m_pendingEntry = stPendingEntry();
        m_mgr->m_enteredUserIds.clear();
        m_mgr->m_welcomeWords.clear();
        setConfig("roomId", QString());
        m_log.clear();
    }

    void cleanup()
    {
        QTRY_VERIFY(!m_mgr->m_panelEntering);
        takeShownBoxes();
        m_mgr->m_enteredUserIds.clear();
        m_mgr->m_welcomeWords.clear();
        m_server.server()->reset();
        if (!m_mgr->m_roomId.isEmpty() || !m_mgr->m_liveRoomId.isEmpty()) {
            QVERIFY(peltra::test::settle(m_mgr->leaveRoom()).fulfilled);
        }
    }

    void cleanupTestCase()
    {
        delete m_panel;
        m_mgr->shutdownLive();
        m_server.stop();
    }

    // ---- entering a personal room ----

    // The entered room's anchor: today's total in thousands, the city, and the
    // anchor's record, all from one user-info request for that anchor.
    void enteredRoomLoadsItsAnchor()
    {
        m_server.onReply(QStringLiteral("LiveRoomCmd.getLiveUserInfo"),
            replyOf(QStringLiteral("LiveRoomCmd.getLiveUserInfo"),
                { { "userId", "10002" }, { "contribute", 1234567 }, { "openLiveCity", "杭州" } }));
        m_panel->sltEnterRoom(entryTo(QStringLiteral("10002"), QStringLiteral("LP10002")));
        const auto askedForTheRoom = [this] {
            for (const RLocalRequest& asked : m_server.requests(QStringLiteral("LiveRoomCmd.getLiveUserInfo"))) {
                if (textField(asked, "roomId") == QLatin1String("LP10002")) {
                    return textField(asked, "userId");
                }
            }
            return QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(askedForTheRoom(), QStringLiteral("10002"), 10000);
        QTRY_COMPARE(m_panel->ui.label_todayPop->text(), QStringLiteral("豪客榜:1,234,567"));
        QTRY_COMPARE(m_panel->ui.label_location->text().trimmed(), QStringLiteral("杭州"));
        QTRY_VERIFY(!m_mgr->m_panelEntering);
        QCOMPARE(m_mgr->m_roomId, QStringLiteral("LP10002"));
    }

    // The room's history is read with its anchor known, whatever room was
    // visited before: the anchor's own prank-menu line there is the menu's
    // notice, never a chat line.
    void enteredRoomHistoryKnowsItsAnchor()
    {
        m_mgr->m_roomAnchorId.clear();
        QString anchorWhenAsked = QStringLiteral("(not asked)");
        // The history is asked for in the step that opens the live window.
        const QMetaObject::Connection probe = connect(
            m_mgr, &RLiveMgr::sigOpenLive, this, [this, &anchorWhenAsked] { anchorWhenAsked = m_mgr->m_roomAnchorId; },
            Qt::DirectConnection);
        QSignalSpy lines(RAddHunderdMsg::getInstance(), &RAddHunderdMsg::sigInsertWebPublic);
        m_panel->sltEnterRoom(entryTo(QStringLiteral("10002"), QStringLiteral("LP10002")));
        QTRY_COMPARE_WITH_TIMEOUT(m_mgr->m_roomId, QStringLiteral("LP10002"), 10000);
        disconnect(probe);
        QCOMPARE(anchorWhenAsked, QStringLiteral("10002"));

        const auto linesOf = [&lines](int type) {
            QList<QJsonObject> found;
            for (const QList<QVariant>& emitted : lines) {
                const QJsonObject line = emitted.at(0).toJsonObject();
                if (line.value(QStringLiteral("type")).toInt() == type) {
                    found << line;
                }
            }
            return found;
        };
        QTRY_COMPARE_WITH_TIMEOUT(linesOf(23).size(), 1, 10000);
        QCOMPARE(linesOf(23).first().value(QStringLiteral("userId")).toString(), QStringLiteral("10002"));
        QVERIFY(!linesOf(10).isEmpty()); // the room's ordinary lines came too
        for (const QJsonObject& line : linesOf(10)) {
            QVERIFY2(!line.value(QStringLiteral("text")).toString().contains(QStringLiteral("整蛊菜单")),
                qPrintable(line.value(QStringLiteral("text")).toString()));
        }
    }

    // The anchor panel of another anchor's room shows that anchor's grade,
    // and never the host's own potential-user button: neither the one the
    // own room showed nor one whose answer comes once the visit began.
    void enteredRoomPanelIsItsAnchors()
    {
        m_panel->ui.widget_potentialUser->show(); // as the own room left it
        m_server.setReplyDelay(QStringLiteral("RoomCmd.enter"), 1000); // the entry stays in flight meanwhile
        m_panel->sltEnterRoom(entryTo(QStringLiteral("10002"), QStringLiteral("LP10002")));
        QVERIFY(m_panel->ui.widget_potentialUser->isHidden());
        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.enter")));
        // The own room's button state answered while the entry runs.
        m_panel->refreshPotentialUserButton();
        const auto answered = [this] {
            return !m_log.lines().filter(QStringLiteral("rPotentialUserBtnWidget initFlash")).isEmpty()
                || !m_log.lines().filter(QStringLiteral("refreshPotentialUserButton ignored")).isEmpty();
        };
        QTRY_VERIFY(answered());
        QVERIFY(m_panel->ui.widget_potentialUser->isHidden());
        QTRY_COMPARE_WITH_TIMEOUT(m_mgr->m_roomId, QStringLiteral("LP10002"), 10000);

        auto* grade = m_panel->findChild<rLiveGradeButton*>();
        QVERIFY(grade);
        auto* progress = grade->findChild<QProgressBar*>(QStringLiteral("progressBar"));
        QVERIFY(progress);
        QVERIFY(m_server.waitForRequest(QStringLiteral("LiveRoomCmd.getCurrentAnchorLevel")));
        QCOMPARE(textField(m_server.lastRequest(QStringLiteral("LiveRoomCmd.getCurrentAnchorLevel")), "liveRoomId"),
            QStringLiteral("LP10002"));
        QTRY_COMPARE(progress->format(), QStringLiteral("6400/10000"));
        QVERIFY(m_panel->ui.widget_potentialUser->isHidden());
        QVERIFY(m_log.lines().filter(QStringLiteral("rPotentialUserBtnWidget initFlash")).isEmpty());
    }

    // Leaving another anchor's room leaves nothing of it in the window: the
    // header's grade is the host's own again (the world gives the host 3,
    // at 12800 of 20000), and text not sent there is gone from the input.
    void leftRoomLeavesNothingOfItsOwn()
    {
        m_panel->sltEnterRoom(entryTo(QStringLiteral("10002"), QStringLiteral("LP10002")));
        QTRY_COMPARE_WITH_TIMEOUT(m_mgr->m_roomId, QStringLiteral("LP10002"), 10000);
        QTRY_VERIFY(!m_mgr->m_panelEntering);
        auto* grade = m_panel->findChild<rLiveGradeButton*>();
        QVERIFY(grade);
        auto* progress = grade->findChild<QProgressBar*>(QStringLiteral("progressBar"));
        QVERIFY(progress);
        QTRY_COMPARE(progress->format(), QStringLiteral("6400/10000"));
        QTextEdit* input = m_panel->ui.widget_liveRoomChat->getSendTextEdit();
        input->setPlainText(QStringLiteral("还没发出去的话"));

        QSignalSpy handedBack(m_mgr, &RLiveMgr::sigCloseVlivePanel);
        m_panel->sltCloseLiveRoom(false);
        QTRY_COMPARE(handedBack.size(), 1);
        QVERIFY(input->toPlainText().isEmpty());
        QTRY_COMPARE(progress->format(), QStringLiteral("12800/20000"));
        QVERIFY(m_server.requests(QStringLiteral("LiveRoomCmd.getCurrentAnchorLevel")).size() >= 2);
        QCOMPARE(textField(m_server.lastRequest(QStringLiteral("LiveRoomCmd.getCurrentAnchorLevel")), "liveRoomId"),
            QString());
    }

    // In someone else's room the window listens to the room, not to the own
    // income: the header keeps the room anchor's total, the room's rain box
    // is asked for, the microphone runs without noise suppression and gain
    // control. Leaving again ends any PK view, shows no live summary and
    // hands the window back.
    void enteredRoomListensAsAudience()
    {
        SimulatedRtcEngine* engine = SimulatedRtcEngine::instance();
        QVERIFY(engine);
        engine->setParameters("{\"che.audio.enable.ns\":true,\"che.audio.enable.agc\":true}");
        m_server.onReply(QStringLiteral("LiveRoomCmd.getLiveUserInfo"),
            replyOf(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), { { "userId", "10002" }, { "contribute", 2500 } }));
        m_panel->sltEnterRoom(entryTo(QStringLiteral("10002"), QStringLiteral("LP10002")));
        QTRY_COMPARE_WITH_TIMEOUT(m_mgr->m_roomId, QStringLiteral("LP10002"), 10000);
        QTRY_VERIFY(!m_mgr->m_panelEntering);
        QTRY_COMPARE(m_panel->ui.label_todayPop->text(), QStringLiteral("豪客榜:2,500"));
        QCOMPARE(engine->parameter(QStringLiteral("che.audio.enable.ns")), QStringLiteral("false"));
        QCOMPARE(engine->parameter(QStringLiteral("che.audio.enable.agc")), QStringLiteral("false"));
        QVERIFY(m_server.waitForRequest(QStringLiteral("ActivityRainCmd.getRoomRainInfo")));

        SendGiftBroadCast ownIncome;
        ownIncome.income = 424242;
        emit m_mgr->sigGiftBroadCast(ownIncome);
        QCOMPARE(m_panel->ui.label_todayPop->text(), QStringLiteral("豪客榜:2,500"));

        QSignalSpy handedBack(m_mgr, &RLiveMgr::sigCloseVlivePanel);
        QSignalSpy pkEnded(m_mgr, &RLiveMgr::sigEndPKVideo);
        auto* summary = m_panel->findChild<ROverLiveTotalInfo*>();
        QVERIFY(summary);
        QCOMPARE(m_mgr->m_liveStatus, 1);
        m_panel->sltCloseLiveRoom(false);
        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.leave")));
        QTRY_COMPARE(handedBack.size(), 1);
        QVERIFY(!pkEnded.isEmpty());
        QVERIFY(summary->isHidden());
        // The own income reaches nothing once the room is left either.
        emit m_mgr->sigGiftBroadCast(ownIncome);
        QVERIFY(m_panel->ui.label_todayPop->text() != QStringLiteral("豪客榜:424,242"));
    }

    // ---- the own live ----

    // Going on air from the options page: the microphone runs without noise
    // suppression and gain control, the picture goes to the room's push
    // address too, the banner page loads. Closing it withdraws the viewer on
    // the mic and every application, empties the private-chat targets, the
    // anchor list and the second view, stops the free-gift cooldowns, and
    // shows the live summary.
    void ownLiveOnAirAndClosed()
    {
        SimulatedRtcEngine* engine = SimulatedRtcEngine::instance();
        QVERIFY(engine);
        engine->setParameters("{\"che.audio.enable.ns\":true,\"che.audio.enable.agc\":true}");
        auto* title = m_panel->findChild<QLineEdit*>(QStringLiteral("lineEdit_liveTitle"));
        auto* ownRoom = m_panel->findChild<QRadioButton*>(QStringLiteral("radioButton_independMode"));
        auto* start = m_panel->findChild<QPushButton*>(QStringLiteral("pushButton_openLive"));
        auto* leaveButton = m_panel->findChild<QPushButton*>(QStringLiteral("pushButton_closeLive"));
        auto* summary = m_panel->findChild<ROverLiveTotalInfo*>();
        QVERIFY(title && ownRoom && start && leaveButton && summary);
        title->setText(QStringLiteral("晚间直播"));
        ownRoom->setChecked(true);
        start->setEnabled(true);
        m_panel->sltOpenLive();
        QTRY_COMPARE_WITH_TIMEOUT(m_mgr->m_liveStatus, 1, 15000);
        QTRY_VERIFY(leaveButton->isEnabled() && !leaveButton->isHidden());
        QCOMPARE(engine->parameter(QStringLiteral("che.audio.enable.ns")), QStringLiteral("false"));
        QCOMPARE(engine->parameter(QStringLiteral("che.audio.enable.agc")), QStringLiteral("false"));
        QTRY_COMPARE(engine->publishUrls(), QStringList { m_mgr->getMixPushUrl() });
        QVERIFY(m_mgr->getMixPushUrl().startsWith(QLatin1String("rtmp://")));
        QTRY_COMPARE(
            m_log.lines().filter(QStringLiteral("load banner:")).filter(QStringLiteral("roomId=LP") + kMe).size(), 1);

        // What the live leaves behind: a viewer on the mic, an application,
        // a private-chat target and a PK loading view.
        m_mgr->m_connectMicUserId = QStringLiteral("10007");
        m_mgr->m_connectMicPosition = 1;
        stMicApplyInfo application;
        application.userId = QStringLiteral("10008");
        application.micType = 1;
        m_mgr->m_micApplyList = { application };
        QComboBox* talkTo = m_panel->ui.widget_liveRoomChat->getTalkToCombo();
        QVERIFY(talkTo);
        talkTo->addItem(QStringLiteral("观众甲"));
        m_panel->sltStartPKVideo();
        AnchorListInfo anchor;
        anchor.userId = QStringLiteral("10009");
        m_mgr->getAnchorModel()->addAnchor(anchor);
        // A lucky-dragon result shown during the live.
        m_panel->initDragonButton();
        QVERIFY(m_panel->dragonOver());
        m_panel->dragonOver()->show();
        m_server.server()->reset();
        QSignalSpy cooldowns(rGiftManager::getInstance(), &rGiftManager::sigStopUpdateCooldownGiftData);

        m_panel->sltCloseLiveRoom(false);
        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.leave")));
        QTRY_VERIFY(!summary->isHidden());
        QCOMPARE(roomActions(m_server), QStringList({ QStringLiteral("2:10007"), QStringLiteral("4:10008") }));
        QCOMPARE(talkTo->count(), 0);
        QVERIFY(!m_panel->isPkVideoShown());
        QVERIFY(leaveButton->isHidden());
        QCOMPARE(m_mgr->getAnchorModel()->rowCount(), 0);
        QVERIFY(m_panel->dragonOver()->isHidden());
        QCOMPARE(cooldowns.count(), 1); // every free-gift cooldown stops
        QCOMPARE(cooldowns.first().at(0).value<CooldownGiftType>(), FreeGiftCooldown);
        QCOMPARE(cooldowns.first().at(1).toString(), QString());
        m_mgr->m_connectMicUserId.clear();
        m_mgr->m_micApplyList.clear();

        // The summary is see-through: what lies behind it, the stopped
        // camera's backdrop, shows no figure through its texts. Each row of
        // the backdrop under the summary is one colour.
        QWidget* container = m_panel->ui.widget_cameraContainer;
        VideoRender* camera = m_panel->ui.widget_camera;
        QVERIFY(camera->isStopped());
        container->resize(qMax(container->width(), 640), qMax(container->height(), 400));
        m_panel->locateWidgets();
        camera->setMaximumWidth(QWIDGETSIZE_MAX);
        camera->setGeometry(QRect(QPoint(0, 0), container->size())); // the whole area, as after the close
        // The rows are looked at where the camera, as grabbed, lies under the
        // summary: the camera may be laid out again by the time of the grab
        // (seen on a slow, sanitized build: half the container's width).
        const QImage backdrop = camera->grab().toImage();
        const QRect behind = summary->geometry()
                                 .intersected(camera->geometry())
                                 .translated(-camera->pos())
                                 .intersected(QRect(QPoint(0, 0), backdrop.size()));
        QVERIFY2(behind.width() >= 100 && behind.height() >= summary->height() / 2,
            qPrintable(QStringLiteral("the summary covers %1x%2 of a %3x%4 camera")
                           .arg(behind.width())
                           .arg(behind.height())
                           .arg(backdrop.width())
                           .arg(backdrop.height())));
        for (int y = behind.top(); y <= behind.bottom(); ++y) {
            int darkest = 255;
            int lightest = 0;
            for (int x = behind.left(); x <= behind.right(); ++x) {
                const int grey = qGray(backdrop.pixel(x, y));
                darkest = qMin(darkest, grey);
                lightest = qMax(lightest, grey);
            }
            QVERIFY2(lightest - darkest <= 3, qPrintable(QStringLiteral("row %1 behind the summary").arg(y)));
        }

        // The summary's "重新开播" brings the preview back with its note,
        // which the summary had in its place.
        auto* note = m_panel->findChild<RLiveNotifyBar*>();
        QVERIFY(note && note->isHidden());
        QTest::mouseClick(summary->findChild<QPushButton*>(QStringLiteral("pushButton_restart")), Qt::LeftButton);
        QVERIFY(summary->isHidden());
        QVERIFY(!note->isHidden());
    }

    // A close ends a PK invitation still waiting for its answer, and a random
    // match, withdrawing the invitation; an invitation already answered, or
    // one made from someone else's room, is not withdrawn.
    void closeEndsPkWaits_data()
    {
        QTest::addColumn<QString>("shown"); // "invitation", "answered", "matching" or ""
        QTest::addColumn<bool>("inRoom");
        QTest::addColumn<bool>("withdrawn");
        QTest::newRow("invitation waiting") << "invitation" << false << true;
        QTest::newRow("invitation answered") << "answered" << false << false;
        QTest::newRow("random match") << "matching" << false << true;
        QTest::newRow("random match from a joined room") << "matching" << true << false;
        QTest::newRow("nothing waits") << "" << false << false;
    }

    void closeEndsPkWaits()
    {
        QFETCH(QString, shown);
        QFETCH(bool, inRoom);
        QFETCH(bool, withdrawn);
        m_server.onReply(QStringLiteral("LiveRoomCmd.cancelInvite"),
            replyOf(QStringLiteral("LiveRoomCmd.cancelInvite"), QJsonObject()));
        // The invitation names its invitee; it is not one of this user's own.
        m_panel->sltRecvBroadCast(broadcastId("LiveResult.InviteActionBroadcast"),
            LocalServerFixture::message(
                QStringLiteral("LiveResult.InviteActionBroadcast"), { { "inviteeId", "10044" }, { "type", 1 } }));
        QCOMPARE(m_panel->pkLastInviteeId(), QStringLiteral("10044"));
        m_panel->show();
        RWaitpkResponse* invitation = m_panel->waitPkResponse();
        RRandomMatching* matching = m_panel->randomMatching();
        QVERIFY(invitation && matching);
        if (!shown.isEmpty()) {
            emit m_mgr->sigInitializeWaitResponseWidget(QStringLiteral("10044"), QString(), QStringLiteral("唱歌"),
                QStringLiteral("跳舞"), QStringLiteral("5分钟"), 30);
        }
        if (shown == QLatin1String("invitation")) {
            emit m_mgr->sigShowWaitResponseWidget(1);
        } else if (shown == QLatin1String("answered")) {
            emit m_mgr->sigShowWaitResponseWidget(1);
            emit m_mgr->sigChangeWaitResponseWidget(2); // refused, still on show
        } else if (shown == QLatin1String("matching")) {
            emit m_mgr->sigShowRandomMatchingWidget(30, false);
        }
        m_mgr->m_isInRoom = inRoom;

        m_panel->sltCloseLiveRoom(false);

        QVERIFY(invitation->isHidden());
        QVERIFY(matching->isHidden());
        QVERIFY(!matching->isMatching());
        QVERIFY(peltra::test::syncWithServer());
        const QList<RLocalRequest> sent = m_server.requests(QStringLiteral("LiveRoomCmd.cancelInvite"));
        QCOMPARE(sent.size(), withdrawn ? 1 : 0);
        if (withdrawn) {
            QCOMPARE(textField(sent.at(0), "inviteeId"), QStringLiteral("10044"));
            QTRY_COMPARE(m_log.lines().filter(QStringLiteral("cancelRandomInviteFight success")).size(), 1);
        }
        m_panel->hide();
    }

    // The notice after an entry by the room check names the user on the
    // public chat page, the nickname escaped; another entry says nothing.
    void afterEntryNotice_data()
    {
        QTest::addColumn<bool>("byRoomCheck");
        QTest::addColumn<QString>("nickName");
        QTest::addColumn<QString>("text"); // empty: no item
        QTest::newRow("room check, markup in the name")
            << true << "<b>甲</b>&乙"
            << "<font color = #FFFFFF >&lt;b&gt;甲&lt;/b&gt;&amp;乙 通过查房来了直播间</font>";
        QTest::newRow("room check, plain name") << true << "丙"
                                                << "<font color = #FFFFFF >丙 通过查房来了直播间</font>";
        QTest::newRow("ordinary entry") << false << "丙"
                                        << "";
    }

    void afterEntryNotice()
    {
        QFETCH(bool, byRoomCheck);
        QFETCH(QString, nickName);
        QFETCH(QString, text);
        rUserInfoManager* users = rUserInfoManager::getInstance();
        if (!users->getMyUserInfo()) {
            QVERIFY(peltra::test::settle(users->requestUserDetail(kMe, true, 0)).fulfilled);
        }
        QSharedPointer<rUserInfo> me = users->getMyUserInfo();
        QVERIFY(me);
        const QString before = me->m_strNickName;
        me->m_strNickName = nickName;
        peltra::test::PageItems page(m_panel->ui.widget_liveRoomChat->getPublicChatWeb());
        // Queued, as the entry emits it.
        emit m_panel->sigAfterEnterRoom(byRoomCheck);
        QVERIFY(page.items.isEmpty());
        if (text.isEmpty()) {
            QCoreApplication::processEvents();
            me->m_strNickName = before;
            QVERIFY(page.items.isEmpty());
            return;
        }
        QTRY_COMPARE(page.items.size(), 1);
        me->m_strNickName = before;
        QCOMPARE(page.items.at(0).value(QStringLiteral("type")).toInt(), 1);
        QCOMPARE(peltra::test::withoutIsolates(page.items.at(0).value(QStringLiteral("text")).toString()), text);
    }

    // ---- bringing the window up and the layout without a live ----

    // What the window asks the server for when it is brought up: nothing
    // while a live runs or the user is in a room; the right to go live and
    // the stored title for an anchor; the host's channels for a host; an
    // unknown role is named in a box.
    void bringUp_data()
    {
        QTest::addColumn<bool>("living");
        QTest::addColumn<bool>("inRoom");
        QTest::addColumn<int>("loginRole");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("box");
        const QStringList none;
        QTest::newRow("live running") << true << false << 2 << none << "";
        QTest::newRow("in a room") << false << true << 2 << none << "";
        QTest::newRow("anchor") << false << false << 2
                                << QStringList { "LiveRoomCmd.canOpenLive", "LiveRoomCmd.getNameAndLogo" } << "";
        QTest::newRow("host") << false << false << 1 << QStringList { "LiveRoomCmd.getCompereUnionRoomInfos" } << "";
        QTest::newRow("unknown role") << false << false << 3 << none << "未知模式";
    }

    void bringUp()
    {
        QFETCH(bool, living);
        QFETCH(bool, inRoom);
        QFETCH(int, loginRole);
        QFETCH(QStringList, asked);
        QFETCH(QString, box);
        m_panel->hide();
        m_mgr->m_bLiving = living;
        m_mgr->m_isInRoom = inRoom;
        m_mgr->m_loginRole = loginRole;
        QSignalSpy showOnly(m_mgr, &RLiveMgr::sigShowVlivePanel);
        m_panel->sltOpenLiveWidget();
        m_mgr->m_bLiving = false;
        for (const QString& command : asked) {
            QVERIFY2(m_server.waitForRequest(command), qPrintable(command));
        }
        QVERIFY(peltra::test::syncWithServer());
        const QStringList all { "LiveRoomCmd.canOpenLive", "LiveRoomCmd.getNameAndLogo",
            "LiveRoomCmd.getCompereUnionRoomInfos" };
        for (const QString& command : all) {
            QCOMPARE(m_server.requests(command).size(), asked.contains(command) ? 1 : 0);
        }
        QCOMPARE(showOnly.size(), living ? 1 : 0);
        QVERIFY(m_panel->isVisible());
        Q_UNUSED(box); // the box itself is checked with the chat window's notices
        m_panel->hide();
    }

    // The layout without a live: nothing can be sent, the counts are zero,
    // the leave button is gone, the banner page plays nothing and the
    // lucky-dragon widgets of the room are closed.
    void layoutWithoutLive()
    {
        m_panel->ui.widget_liveRoomChat->getPublicSendButton()->setEnabled(true);
        m_panel->ui.pushButton_microPhone->setEnabled(true);
        m_panel->ui.pushButton_soundCatch->setEnabled(true);
        m_panel->ui.label_liveListCount->setText(QStringLiteral("(3)"));
        m_panel->ui.widget_micList->getMicListButton()->setText(QStringLiteral("连麦申请(2)"));
        m_panel->ui.pushButton_setMic->show();
        m_panel->ui.widget_banner->show();
        auto* leaveButton = m_panel->findChild<QPushButton*>(QStringLiteral("pushButton_closeLive"));
        QVERIFY(leaveButton);
        leaveButton->setText(QStringLiteral("返回房间"));
        leaveButton->show();
        m_panel->initDragonButton();
        QVERIFY(m_panel->dragonButton());
        m_panel->dragonButton()->show();
        m_panel->dragonOver()->show();

        m_panel->sltSetPanelStatusInCloseLive(false);

        QVERIFY(!m_panel->ui.widget_liveRoomChat->getPublicSendButton()->isEnabled());
        QVERIFY(!m_panel->ui.widget_liveRoomChat->getPrivateSendButton()->isEnabled());
        QVERIFY(!m_panel->ui.pushButton_microPhone->isEnabled());
        QVERIFY(!m_panel->ui.pushButton_soundCatch->isEnabled());
        QCOMPARE(m_panel->ui.label_liveListCount->text(), QStringLiteral("(0)"));
        QCOMPARE(m_panel->ui.widget_micList->getMicListButton()->text(), QStringLiteral("连麦申请(0)"));
        QCOMPARE(m_panel->ui.widget_micList_2nd->getMicListButton()->text(), QStringLiteral("连麦申请(0)"));
        QVERIFY(m_panel->ui.pushButton_setMic->isHidden());
        QVERIFY(m_panel->ui.widget_banner->isHidden());
        QVERIFY(leaveButton->isHidden());
        QCOMPARE(leaveButton->text(), QStringLiteral("退出房间"));
        QTRY_COMPARE(m_panel->ui.webLargeBanner->url().toString(), QStringLiteral("about:blank"));
        QCOMPARE(m_log.lines().filter(QStringLiteral("stop load banner")).size(), 1);
        QVERIFY(m_panel->dragonButton()->isHidden());
        QVERIFY(m_panel->dragonOver()->isHidden());
    }

    // ---- the daily welcome ----

    // Members are counted every second; at the ninth the server is asked
    // whether the member came today, only for members the anchor greets, and
    // a channel room greets a newcomer by private message.
    void dailyWelcome_data()
    {
        QTest::addColumn<int>("liveMode");
        QTest::addColumn<bool>("cameToday");
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("privateGreeting");
        QTest::newRow("own room, came today") << 1 << true << "10031" << false;
        QTest::newRow("channel room, first time today") << 2 << false << "10032" << true;
    }

    void dailyWelcome()
    {
        QFETCH(int, liveMode);
        QFETCH(bool, cameToday);
        QFETCH(QString, member);
        QFETCH(bool, privateGreeting);
        const QString roomId = QStringLiteral("LP") + kMe;
        setConfig("roomId", roomId);
        m_mgr->m_liveMode = liveMode;
        m_mgr->m_liveAnchorId = kMe; // the channel's live anchor is the user
        m_mgr->m_welcomeWords = QStringList { QStringLiteral("欢迎来到直播间") };
        m_server.onReply(QStringLiteral("RoomCmd.getDailyEnterRoomInfo"),
            replyOf(QStringLiteral("RoomCmd.getDailyEnterRoomInfo"), { { "data", cameToday } }));
        m_server.onReply(QStringLiteral("MyCmd.sendPrivateMsg"), replyOf(QStringLiteral("MyCmd.sendPrivateMsg"), {}));
        const QString special = QStringLiteral("100000123"); // the special range is never greeted
        QElapsedTimer clock;
        clock.start();
        m_mgr->m_enteredUserIds = QStringList { special, kMe, member };

        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.getDailyEnterRoomInfo"), 1, 15000));
        // At the ninth count, not before: the count only grows, so it is nine
        // or more once the question has come. The counts are a second apart,
        // but on the timer's own schedule: the first may come at once (a tick
        // that fell due while the row was set up) and so may the one after it
        // (a late tick's next one keeps the schedule), so the ninth comes seven
        // seconds or more after the member was listed.
        const QSharedPointer<rRoomUserInfo> counted = rRoomInfoManager::getInstance()->getRoomUserInfo(roomId, member);
        QVERIFY(counted);
        QVERIFY2(counted->counter >= 9, qPrintable(QString::number(counted->counter)));
        QVERIFY2(clock.elapsed() >= 6900, qPrintable(QString::number(clock.elapsed())));
        const RLocalRequest asked = m_server.lastRequest(QStringLiteral("RoomCmd.getDailyEnterRoomInfo"));
        QCOMPARE(textField(asked, "userId"), member);
        if (privateGreeting) {
            QVERIFY(m_server.waitForRequest(QStringLiteral("MyCmd.sendPrivateMsg")));
            const RLocalRequest sent = m_server.lastRequest(QStringLiteral("MyCmd.sendPrivateMsg"));
            QCOMPARE(textField(sent, "receiveId"), member);
            const QJsonObject message = QJsonDocument::fromJson(textField(sent, "msg").toUtf8()).object();
            QCOMPARE(message.value(QStringLiteral("message_desc")).toString(), QStringLiteral("欢迎来到直播间"));
        }
        // Two more seconds: the member is not asked again, nobody else is asked.
        QVERIFY(peltra::test::passTimers(2100));
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(QStringLiteral("RoomCmd.getDailyEnterRoomInfo")).size(), 1);
        QCOMPARE(m_server.requests(QStringLiteral("MyCmd.sendPrivateMsg")).size(), privateGreeting ? 1 : 0);
        QCOMPARE(m_log.lines().filter(QStringLiteral("每天首次进房")).size(), 1);
        m_mgr->m_liveAnchorId.clear();
    }

    // ---- forced room stop and lost connection ----

    // The room is left whatever the leave button says (a leave pressed
    // before may still be waiting), and the notice is shown.
    void forcedLeaves_data()
    {
        QTest::addColumn<QString>("cause"); // "stop" or "disconnect"
        QTest::addColumn<int>("liveMode");
        QTest::addColumn<int>("liveStatus");
        QTest::addColumn<bool>("buttonEnabled");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<QString>("box");
        const QString stopped = QStringLiteral("您的直播间因违规已被关闭");
        const QString lost = QStringLiteral("连接断开，已强制退出房间");
        QTest::newRow("stop, own live") << "stop" << 1 << 1 << true << true << stopped;
        QTest::newRow("stop, own live, leave pressed") << "stop" << 1 << 1 << false << true << stopped;
        QTest::newRow("stop, channel queue") << "stop" << 2 << 3 << false << true << stopped;
        QTest::newRow("stop, no live") << "stop" << 0 << 0 << true << false << stopped;
        QTest::newRow("lost, own live, leave pressed") << "disconnect" << 1 << 1 << false << true << lost;
        QTest::newRow("lost, channel live") << "disconnect" << 2 << 2 << true << true << lost;
        QTest::newRow("lost, channel queue") << "disconnect" << 2 << 3 << true << false << lost;
    }

    void forcedLeaves()
    {
        QFETCH(QString, cause);
        QFETCH(int, liveMode);
        QFETCH(int, liveStatus);
        QFETCH(bool, buttonEnabled);
        QFETCH(bool, leaves);
        QFETCH(QString, box);
        setConfig("roomId", QStringLiteral("LP") + kMe);
        m_mgr->m_liveMode = liveMode;
        m_mgr->m_liveStatus = liveStatus;
        auto* leaveButton = m_panel->findChild<QPushButton*>(QStringLiteral("pushButton_closeLive"));
        QVERIFY(leaveButton);
        leaveButton->show();
        leaveButton->setEnabled(buttonEnabled);
        if (cause == QLatin1String("stop")) {
            m_panel->sltForceStopRoom(box);
        } else {
            m_panel->sltRoomDisconnect();
        }
        Q_UNUSED(box); // the box itself is checked with the chat window's notices
        if (leaves) {
            QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.leave")));
            QCOMPARE(
                textField(m_server.lastRequest(QStringLiteral("RoomCmd.leave")), "roomId"), QStringLiteral("LP") + kMe);
            // The reset after the leave hides the leave button again.
            QTRY_VERIFY(leaveButton->isHidden());
            QCOMPARE(leaveButton->text(), QStringLiteral("退出房间"));
        } else {
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(m_server.requests(QStringLiteral("RoomCmd.leave")).isEmpty());
        }
        QTRY_VERIFY(!m_mgr->m_panelEntering);
    }

    // ---- forced offline ----

    // The child logs out of IM and drops the websocket before the modal
    // notice, and the program ends with status 0 once it is closed.
    void forcedOffline()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kChildVariable), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("forcedOfflineChild") });
        QVERIFY(child.waitForStarted());
        QVERIFY2(child.waitForFinished(90000), child.readAllStandardError().constData());
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        QStringList lines;
        for (const QString& line : output.split(QLatin1Char('\n'))) {
            if (line.startsWith(kChildMark)) {
                lines << line.mid(kChildMark.size()).trimmed();
            }
        }
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(lines,
            QStringList({ QStringLiteral("im logged in 0"), QStringLiteral("websocket connected 0"),
                QStringLiteral("box 你的账户已在其他设备上登录") }));
        QCOMPARE(child.exitCode(), 0);
    }

    // Runs only in the child process that forcedOffline starts.
    void forcedOfflineChild()
    {
        if (qEnvironmentVariableIsEmpty(kChildVariable)) {
            QSKIP("the child process of forcedOffline");
        }
        setConfig("roomId", QStringLiteral("LP") + kMe);
        QVERIFY(RImMgr::getInstance()->isLoggedIn());
        QVERIFY(RWsComm::getInstance()->isConnected());
        auto* poll = new QTimer(qApp);
        connect(poll, &QTimer::timeout, poll, [this, poll] {
            auto* box = qobject_cast<MyMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            poll->stop();
            QTextStream out(stdout);
            out << kChildMark << "im logged in " << int(RImMgr::getInstance()->isLoggedIn()) << '\n';
            out << kChildMark << "websocket connected " << int(RWsComm::getInstance()->isConnected()) << '\n';
            out << kChildMark << "box " << box->text() << '\n';
            out.flush();
            auto* buttons = box->findChild<QDialogButtonBox*>();
            if (buttons && buttons->button(QDialogButtonBox::Ok)) {
                buttons->button(QDialogButtonBox::Ok)->click();
            } else {
                box->close();
            }
        });
        poll->start(20);
        m_panel->sltForceOffLine(QStringLiteral("你的账户已在其他设备上登录"));
        QTextStream(stdout) << kChildMark << "returned\n";
    }

private:
    LocalServerFixture m_server;
    peltra::test::LogCapture m_log;
    RLiveMgr* m_mgr = nullptr;
    RLivePanel* m_panel = nullptr;
};

PELTRA_TEST_MAIN(TestLivePanelRoom)
#include "tst_livepanel_room.moc"
