// The live window's PK and vote broadcasts: the PK length text, each step of
// an invitation (a user id that is not a number mixes nothing), the heartbeat
// that re-syncs the battle bar and restarts the watchdog (with a set clock),
// scores and kill moments of both rooms, results, escapes, props, special
// actions with names holding markup, the restore from the fight record, and
// the vote broadcasts.
#include "app/startup/RStartupHooks.h"
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RWsComm.h"
#include "room/chat/RChatList.h"
#include "room/gift/rFlashManager.h"
#include "room/pk/RAboutWarPK.h"
#include "room/pk/RChallengeSetWidget.h"
#include "room/pk/RChooseFriWidget.h"
#include "room/pk/RChoosePkType.h"
#include "room/pk/RMysteryInvitedWidget.h"
#include "room/pk/RPKActionBar.h"
#include "room/pk/RPKKillInfo.h"
#include "room/pk/RPKKillRemind.h"
#include "room/pk/RPKKillResult.h"
#include "room/pk/RPKPropBuff.h"
#include "room/pk/RPkRepeatWin.h"
#include "room/pk/RPkTime.h"
#include "room/pk/RRandomMatching.h"
#include "room/pk/RRandomNoResponding.h"
#include "room/pk/RWaitpkResponse.h"
#include "room/pk/RpkAcceptorThumbnailWidget.h"
#include "room/pk/RpkAcceptorWidget.h"
#include "room/pk/RpkResultIconWidget.h"
#include "room/pk/RpkScheduleWidget.h"
#include "room/pk/RpkTopThreeTyrant.h"
#include "room/vote/rVoteResult.h"
#include "room/vote/rVoteResultItem.h"
#include "room/vote/voteMenu.h"
#include "support/Isolates.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/MessageBoxes.h"
#include "support/ModalAnswer.h"
#include "support/PageItems.h"
#include "support/Placement.h"
#include "support/PromiseProbe.h"
#include "support/RequestFields.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "widgets/MyMessageBox.h"
#include "widgets/SecondTicker.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"
#include "widgets/rSignalsMgr.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using peltra::test::closeBoxes;
using peltra::test::LocalServerFixture;
using peltra::test::messageId;
using peltra::test::PageItems;
using peltra::test::visibleBoxTexts;

namespace {

const QString& kSelf = LocalServerFixture::kSignedInUser; // bound, not copied: set before main()
const QString kOther = QStringLiteral("50002");
const QString kRoom = QStringLiteral("30001");
const QString kOtherRoom = QStringLiteral("30002");
const QString kFightData = QStringLiteral("LiveRoomCmd.getLiveRoomFightData");
const QString kMicList = QStringLiteral("LiveRoomCmd.getLiveRoomMicList");
const QString kVoteHistory = QStringLiteral("RoomCmd.getRoomVoteSubjectInfosHistory");

peltra::test::LogCapture g_log;

bool logged(const QString& text)
{
    return !g_log.lines().filter(text).isEmpty();
}

// A media relay to the opponent's room was asked for (again).
bool relayAsked()
{
    return logged(QStringLiteral("[ARTC] 请求进入PK房间")) || logged(QStringLiteral("[ARTC] 重复请求PK"));
}

// The live manager's PK signals, counted by name.
class PkSignals
{
public:
    explicit PkSignals(RLiveMgr* mgr)
    {
        add(QStringLiteral("closeAll"), new QSignalSpy(mgr, &RLiveMgr::sigClosepkAllWidget));
        add(QStringLiteral("release"), new QSignalSpy(mgr, &RLiveMgr::sigReleasePkIcon));
        add(QStringLiteral("closePk"), new QSignalSpy(mgr, &RLiveMgr::sigSetPanelStatusInClosePk));
        add(QStringLiteral("random"), new QSignalSpy(mgr, &RLiveMgr::sigShowRandomMatchingWidget));
        add(QStringLiteral("waitInit"), new QSignalSpy(mgr, &RLiveMgr::sigInitializeWaitResponseWidget));
        add(QStringLiteral("waitShow"), new QSignalSpy(mgr, &RLiveMgr::sigShowWaitResponseWidget));
        add(QStringLiteral("waitChange"), new QSignalSpy(mgr, &RLiveMgr::sigChangeWaitResponseWidget));
        add(QStringLiteral("noRespondShow"), new QSignalSpy(mgr, &RLiveMgr::sigShowRandomNoRespondingWidget));
        add(QStringLiteral("noRespondClose"), new QSignalSpy(mgr, &RLiveMgr::sigCloseRandomNoRespondingWidget));
        add(QStringLiteral("pkIcon"), new QSignalSpy(mgr, &RLiveMgr::sigUpdatePkIcon));
        add(QStringLiteral("micMsg"), new QSignalSpy(mgr, &RLiveMgr::sigAskMsgToConnetMic));
    }
    ~PkSignals() { qDeleteAll(m_spies); }
    QSignalSpy* operator[](const QString& name) const { return m_spies.value(name); }
    // "name" for a signal emitted once, "name*n" for more; in name order.
    QStringList emitted() const
    {
        QStringList list;
        for (auto it = m_spies.constBegin(); it != m_spies.constEnd(); ++it) {
            if (it.value()->count() == 1)
                list << it.key();
            else if (it.value()->count() > 1)
                list << QStringLiteral("%1*%2").arg(it.key()).arg(it.value()->count());
        }
        return list;
    }

private:
    void add(const QString& name, QSignalSpy* spy) { m_spies.insert(name, spy); }
    QMap<QString, QSignalSpy*> m_spies;
};

// The server's broadcasts reach the window as they do while it is on air,
// for the guard's life.
class OnAir
{
public:
    explicit OnAir(RLivePanel* panel)
        : m_wire(QObject::connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, panel,
            &RLivePanel::sltRecvBroadCast, Qt::QueuedConnection))
    { }
    ~OnAir() { QObject::disconnect(m_wire); }

private:
    QMetaObject::Connection m_wire;
};

QJsonObject userInfo(const QString& id, const QString& name, int score)
{
    return { { "userId", id }, { "userName", name }, { "funLevel", 3 }, { "score", score } };
}

} // namespace

class TestLivePanelPkBroadcast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        g_log.start();
        RStartupHooks::install();
        QVERIFY(m_server.start());
        RGlobalConfig* config = RGlobalConfig::getInstance();
        config->setConfig(QStringLiteral("userId"), kSelf);
        config->setConfig(QStringLiteral("roomId"), kRoom);
        config->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://127.0.0.1:9/"));
        m_live = RLiveMgr::getInstance();
        m_panel = new RLivePanel(nullptr);
        m_panel->resize(1280, 800);
        m_publicPage = new PageItems(m_panel->ui.widget_liveRoomChat->getPublicChatWeb());
        m_giftPage = new PageItems(m_panel->ui.web_public);
    }

    void cleanupTestCase()
    {
        delete m_publicPage;
        delete m_giftPage;
        delete m_panel;
        m_server.stop();
        g_log.stop();
    }

    void init()
    {
        closeBoxes();
        QVERIFY(peltra::test::syncWithServer());
        emit m_live->sigClosepkAllWidget();
        m_panel->sltSetPanelStatusInClosePk(false);
        quietPkWindows();
        g_log.clear();
        m_server.server()->reset();
        m_live->m_roomId = kRoom;
        m_live->m_liveRoomId.clear();
        m_live->m_isInRoom = false;
        m_live->m_roomAnchorId.clear();
        m_live->m_liveMode = 1;
        m_live->m_fightData = stLiveRoomFightData();
        m_live->m_fightEndTime = QDateTime();
        m_publicPage->items.clear();
        m_giftPage->items.clear();
    }

    void cleanup()
    {
        m_panel->setPkClock(nullptr);
        closeBoxes();
    }

    // ------------------------------------------------------------ length text

    void lengthText_data()
    {
        QTest::addColumn<int>("duration");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << QStringLiteral("0秒");
        QTest::newRow("negative") << -5 << QStringLiteral("0秒");
        QTest::newRow("one second") << 1 << QStringLiteral("1秒");
        QTest::newRow("below a minute") << 59 << QStringLiteral("59秒");
        QTest::newRow("a minute") << 60 << QStringLiteral("1分钟");
        QTest::newRow("just over a minute") << 61 << QStringLiteral("1分钟1秒");
        QTest::newRow("a minute and a half") << 90 << QStringLiteral("1分钟30秒");
        QTest::newRow("five minutes") << 300 << QStringLiteral("5分钟");
        QTest::newRow("below an hour") << 3599 << QStringLiteral("59分钟59秒");
        QTest::newRow("an hour stays minutes") << 3600 << QStringLiteral("60分钟");
    }

    void lengthText()
    {
        QFETCH(int, duration);
        QFETCH(QString, text);
        QCOMPARE(RLivePanel::pkLengthText(duration), text);

        // The friend-wait card receives the same text with the invitation.
        PkSignals spies(m_live);
        invite({ { "inviterId", kSelf }, { "inviteeId", kOther }, { "inviteeName", "小红" }, { "type", 0 },
            { "duration", duration }, { "title", "俯卧撑" }, { "content", "唱歌" }, { "waitFightDuration", 15 } });
        QCOMPARE(spies["waitInit"]->count(), 1);
        const QList<QVariant> args = spies["waitInit"]->first();
        QCOMPARE(args.at(0).toString(), kOther);
        QCOMPARE(args.at(4).toString(), text);
        QCOMPARE(args.at(5).toInt(), 15);
    }

    // ------------------------------------------------------------ invitations

    // Each invitation step: the live manager's signals it emits and the
    // window it leaves shown, seen from this anchor as inviter or invitee.
    void invitationTypes_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<bool>("inRoom");
        QTest::addColumn<QStringList>("signalsEmitted");
        QTest::addColumn<QString>("shown"); // object name of the PK window left shown, or empty
        QTest::addColumn<bool>("micListAsked");

        const QJsonObject mine { { "inviterId", kSelf }, { "inviteeId", kOther }, { "waitFightDuration", 20 },
            { "duration", 300 } };
        const QJsonObject theirs { { "inviterId", kOther }, { "inviterName", "%E5%B0%8F%E7%BA%A2" },
            { "inviteeId", kSelf }, { "waitFightDuration", 20 }, { "duration", 300 } };
        auto with = [](QJsonObject base, int type, bool random) {
            base.insert("type", type);
            base.insert("isRandom", random);
            return base;
        };
        QTest::newRow("0: I invite a friend")
            << with(mine, 0, false) << false << QStringList { "noRespondClose", "waitInit", "waitShow" }
            << "RWaitpkResponse" << true;
        QTest::newRow("0: I am matched at random")
            << with(mine, 0, true) << false << QStringList { "noRespondClose", "random" } << "RRandomMatching" << true;
        QTest::newRow("0: a friend invites me")
            << with(theirs, 0, false) << false << QStringList { "noRespondClose", "release" }
            << "RpkAcceptorThumbnailWidget" << true;
        QTest::newRow("0: a random opponent invites me")
            << with(theirs, 0, true) << false << QStringList { "noRespondClose", "release" } << "RMysteryInvited"
            << true;
        QTest::newRow("1: my friend's invitation is withdrawn")
            << with(theirs, 1, false) << false << QStringList { "closeAll", "micMsg", "release" } << QString() << false;
        QTest::newRow("1: withdrawn inside a joined room, no notice")
            << with(theirs, 1, false) << true << QStringList { "closeAll", "release" } << QString() << false;
        QTest::newRow("3: my friend refuses")
            << with(mine, 3, false) << false << QStringList { "closeAll", "release", "waitChange", "waitShow" }
            << "RWaitpkResponse" << false;
        // The card asks modally whether to keep waiting; giving up releases too.
        QTest::newRow("3: no random opponent answers")
            << with(mine, 3, true) << false << QStringList { "closeAll", "noRespondShow", "release*2" } << QString()
            << false;
        QTest::newRow("4: no action") << with(mine, 4, false) << false << QStringList() << QString() << false;
        QTest::newRow("7: unknown type") << with(mine, 7, false) << false << QStringList() << QString() << false;
        QTest::newRow("0: the same anchor on both sides")
            << QJsonObject { { "inviterId", kSelf }, { "inviteeId", kSelf }, { "type", 0 } } << false << QStringList()
            << QString() << false;
        QTest::newRow("0: two other anchors")
            << QJsonObject { { "inviterId", kOther }, { "inviteeId", "50009" }, { "type", 0 } } << false
            << QStringList() << QString() << false;
        QTest::newRow("0: without inviter")
            << QJsonObject { { "inviteeId", kSelf }, { "type", 0 } } << false << QStringList() << QString() << false;
    }

    void invitationTypes()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(bool, inRoom);
        QFETCH(QStringList, signalsEmitted);
        QFETCH(QString, shown);
        QFETCH(bool, micListAsked);

        m_live->m_isInRoom = inRoom;
        m_live->m_roomAnchorId = inRoom ? kSelf : QString();
        PkSignals spies(m_live);
        if (signalsEmitted.contains(QStringLiteral("noRespondShow")))
            peltra::test::answerNextModal(QStringLiteral("pushButton_close"));
        invite(fields);
        QCOMPARE(spies.emitted(), signalsEmitted);
        QCOMPARE(m_panel->pkLastInviteeId(), fields.value("inviteeId").toString());
        const QList<QWidget*> windows { m_panel->waitPkResponse(), m_panel->randomMatching(),
            m_panel->pkAcceptorThumb(), m_panel->mysteryInvited() };
        for (QWidget* window : windows)
            QCOMPARE(!window->isHidden(), window->objectName() == shown);
        if (micListAsked)
            QVERIFY(m_server.waitForRequest(kMicList));
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kMicList).isEmpty(), !micListAsked);
        if (shown == QLatin1String("RpkAcceptorThumbnailWidget")) {
            // The card names the inviter decoded, as plain text.
            QCOMPARE(m_panel->pkAcceptorThumb()->findChild<QLabel*>("label_name")->text(), QStringLiteral("小红"));
            QVERIFY(m_panel->pkAcceptorThumb()->isCountingDown());
        }
        if (shown == QLatin1String("RMysteryInvited")) {
            QCOMPARE(m_panel->mysteryInvited()->inviterId(), kOther);
            QVERIFY(m_panel->mysteryInvited()->isCountingDown());
            // It came by itself: drawn inside the live window, beneath what
            // the host has open, in the video's lower left corner.
            peltra::test::verifyInOverlayOf(m_panel->mysteryInvited(), m_panel);
            QWidget* video = m_panel->ui.widget_cameraContainer;
            QCOMPARE(m_panel->mysteryInvited()->mapToGlobal(QPoint(0, 0)),
                video->mapToGlobal(QPoint(10, video->height() - 10 - m_panel->mysteryInvited()->height())));
        }
        if (shown == QLatin1String("RRandomMatching"))
            QCOMPARE(m_panel->randomMatching()->matchId(), kOther);
    }

    // An accepted PK starts the battle: ids, bar, action bar, the gift-page
    // notice; outside a joined room also the relay, the opponent mixed into
    // the pushed stream (only a numeric id) and the start countdown.
    void accepted_data()
    {
        QTest::addColumn<QString>("inviterId");
        QTest::addColumn<QString>("inviteeId");
        QTest::addColumn<bool>("inRoom");
        QTest::addColumn<QString>("mixed"); // the opponent mixed in, or empty for none
        QTest::addColumn<bool>("iconWritten");

        QTest::newRow("I invited") << kSelf << kOther << false << kOther << false;
        QTest::newRow("I was invited") << kOther << kSelf << false << kOther << true;
        QTest::newRow("opponent id not a number") << kSelf << QStringLiteral("abc") << false << QString() << false;
        QTest::newRow("opponent id zero") << kSelf << QStringLiteral("0") << false << QString() << false;
        QTest::newRow("inside a joined room") << kSelf << kOther << true << QString() << false;
    }

    void accepted()
    {
        QFETCH(QString, inviterId);
        QFETCH(QString, inviteeId);
        QFETCH(bool, inRoom);
        QFETCH(QString, mixed);
        QFETCH(bool, iconWritten);

        m_live->m_isInRoom = inRoom;
        m_live->m_roomAnchorId = inRoom ? kSelf : QString();
        PkSignals spies(m_live);
        invite({ { "inviterId", inviterId }, { "inviterName", "甲" }, { "inviteeId", inviteeId },
            { "inviteeName", "乙" }, { "type", 2 }, { "duration", 300 } });

        QCOMPARE(m_panel->isPkVideoShown(), true);
        RpkScheduleWidget* bar = m_panel->pkSchedule();
        QVERIFY(!bar->isHidden());
        QCOMPARE(bar->myUserId(), kSelf);
        QCOMPARE(bar->secondsLeft(), 300);
        const QString opponent = inviterId == kSelf ? inviteeId : inviterId;
        QCOMPARE(m_panel->pkActionBar()->ourRoomId(), QStringLiteral("LP") + kSelf);
        QCOMPARE(m_panel->pkActionBar()->peerRoomId(), QStringLiteral("LP") + opponent);
        QVERIFY(!m_panel->pkActionBar()->isHidden());
        QCOMPARE(m_panel->m_pkInviterId, inviterId);
        QCOMPARE(m_panel->m_pkInviteeId, inviteeId);
        QCOMPARE(m_panel->m_pkRelayPending, true);
        QCOMPARE(m_giftPage->items.size(), 1);
        QCOMPARE(m_giftPage->items.first().value("text").toString(),
            QStringLiteral("<font color=#FF9C00>使用道具时间已开启，使用小血瓶、大血瓶可加成10、20%PK值</font>"));

        // The mixing call logs every attempt; an id that is not a number never reaches it.
        QCOMPARE(g_log.lines().filter(QStringLiteral("setVideoMixInfo")).size(), mixed.isEmpty() ? 0 : 1);
        QVERIFY(!logged(QStringLiteral("setVideoMixInfo zero")));
        QCOMPARE(relayAsked(), !inRoom);
        QCOMPARE(spies["pkIcon"]->count(), iconWritten ? 1 : 0);
        if (iconWritten)
            QCOMPARE(spies["pkIcon"]->first(), (QList<QVariant> { true, true }));
        if (inRoom) {
            QVERIFY(!m_panel->pkTime() || m_panel->pkTime()->isHidden());
        } else {
            QVERIFY(m_panel->pkTime());
            QVERIFY(m_panel->pkTime()->isCounting());
            // Drawn inside the live window, 200 pixels above its middle.
            QCOMPARE(peltra::overlayWindowOf(m_panel->pkTime()), m_panel);
            QCOMPARE(m_panel->pkTime()->geometry().center(), m_panel->rect().center() - QPoint(0, 200));
            QCOMPARE(m_panel->pkTime()->findChild<QLabel*>("label_num")->text(), QStringLiteral("3"));
            // The friend's wait card turns to its matched state when I invited.
            QCOMPARE(spies["waitChange"]->count(), inviterId == kSelf ? 1 : 0);
            m_panel->pkTime()->stopAndClose();
        }
    }

    // A network break closes the PK; outside a joined room a box tells why.
    void networkBreak_data()
    {
        QTest::addColumn<bool>("inRoom");
        QTest::newRow("own room") << false;
        QTest::newRow("joined room") << true;
    }

    void networkBreak()
    {
        QFETCH(bool, inRoom);
        m_live->m_isInRoom = inRoom;
        m_live->m_roomAnchorId = inRoom ? kSelf : QString();
        PkSignals spies(m_live);
        invite({ { "inviterId", kSelf }, { "inviteeId", kOther }, { "type", 9 } });
        QCOMPARE(spies.emitted(), (QStringList { "closeAll", "release" }));
        QVERIFY(logged(QStringLiteral("type = 9:网络问题导致PK断开")));
        QCOMPARE(
            visibleBoxTexts(), inRoom ? QStringList() : QStringList { QStringLiteral("对方网络出差，请稍后再试") });
    }

    // ------------------------------------------------------------ heartbeats

    // The bar's clock is re-synced by heartbeats whose seconds end in 0 or 1,
    // from 10 seconds up; the minute boundaries change nothing.
    void heartbeatResync_data()
    {
        QTest::addColumn<int>("duration");
        QTest::addColumn<bool>("resync");
        QTest::newRow("11, remainder 1") << 11 << true;
        QTest::newRow("20, remainder 0") << 20 << true;
        QTest::newRow("60, a minute") << 60 << true;
        QTest::newRow("61, a minute and one") << 61 << true;
        QTest::newRow("59, below a minute") << 59 << false;
        QTest::newRow("12") << 12 << false;
        QTest::newRow("10, the lowest") << 10 << true;
        QTest::newRow("9, below ten") << 9 << false;
        QTest::newRow("1") << 1 << false;
        QTest::newRow("0") << 0 << false;
        QTest::newRow("-1, negative") << -1 << false;
        QTest::newRow("-10, negative multiple of ten") << -10 << false;
    }

    void heartbeatResync()
    {
        QFETCH(int, duration);
        QFETCH(bool, resync);
        startBattle(200);
        RpkScheduleWidget* bar = m_panel->pkSchedule();
        QVERIFY(bar->isTimerRunning());
        heartbeat(5, duration);
        QCOMPARE(bar->secondsLeft() == qMax(duration, 0), resync);
        // A re-sync keeps the running clock; the after-battle phase is not entered.
        QVERIFY(bar->isTimerRunning());
        QVERIFY(!bar->isPunishment());
        QCOMPARE(logged(QStringLiteral("LiveResult.FightHeartBeatBroadcast")), duration % 10 <= 1);
    }

    // Phase changes by heartbeat: a battle heartbeat after the battle starts a
    // new battle, an after-battle heartbeat during the battle starts the
    // after-battle phase; both close the start countdown.
    void heartbeatPhases_data()
    {
        QTest::addColumn<bool>("afterBattle");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("punishmentAfter");
        QTest::addColumn<QString>("word");
        QTest::newRow("battle heartbeat in battle") << false << 5 << false << QString();
        QTest::newRow("after-battle heartbeat in battle") << false << 6 << true << QStringLiteral("表演");
        QTest::newRow("battle heartbeat after battle") << true << 5 << false << QString();
        QTest::newRow("after-battle heartbeat after battle") << true << 6 << true << QStringLiteral("惩罚");
    }

    void heartbeatPhases()
    {
        QFETCH(bool, afterBattle);
        QFETCH(int, type);
        QFETCH(bool, punishmentAfter);
        QFETCH(QString, word);
        startBattle(200);
        RpkScheduleWidget* bar = m_panel->pkSchedule();
        if (afterBattle)
            bar->startPunishment(100, 0);
        heartbeat(type, 33);
        QCOMPARE(bar->isPunishment(), punishmentAfter);
        QCOMPARE(bar->phaseWord(), word);
        if (type == 5 && afterBattle)
            QCOMPARE(bar->secondsLeft(), 33);
    }

    // Every heartbeat restarts the watchdog: with the clock set, a PK whose
    // heartbeats keep coming is not ended for silence, one whose heartbeats
    // stopped 120 s ago is.
    void watchdogRestart_data()
    {
        QTest::addColumn<QList<qint64>>("heartbeatsAt"); // ms after the start
        QTest::addColumn<qint64>("checkAt");
        QTest::addColumn<bool>("ends");
        QTest::newRow("one heartbeat, check 100 s later") << QList<qint64> { 0 } << qint64(100000) << false;
        QTest::newRow("one heartbeat, check 120 s later") << QList<qint64> { 0 } << qint64(120000) << true;
        QTest::newRow("second heartbeat restarts") << QList<qint64> { 0, 100000 } << qint64(200000) << false;
        QTest::newRow("restarted, then silent") << QList<qint64> { 0, 100000 } << qint64(220000) << true;
        QTest::newRow("four heartbeats") << QList<qint64> { 0, 50000, 100000, 150000 } << qint64(269999) << false;
    }

    void watchdogRestart()
    {
        QFETCH(QList<qint64>, heartbeatsAt);
        QFETCH(qint64, checkAt);
        QFETCH(bool, ends);
        const qint64 start = 7000000;
        qint64 now = start;
        m_panel->setPkClock([&now] { return now; });
        // The server keeps reporting the running fight.
        m_server.onReply(kFightData,
            LocalServerFixture::reply(
                1, LocalServerFixture::message(kFightData, { { "roomId", kRoom }, { "type", 5 } })));
        for (qint64 at : heartbeatsAt) {
            now = start + at;
            heartbeat(5, 100);
            QTimer* watchdog = checkTimer();
            QVERIFY(watchdog);
            QCOMPARE(watchdog->interval(), RLivePanel::kPkCheckIntervalMs);
            QCOMPARE(watchdog->remainingTime() > RLivePanel::kPkCheckIntervalMs - 1000, true);
        }
        QVERIFY(peltra::test::syncWithServer());
        now = start + checkAt;
        PkSignals spies(m_live);
        m_panel->sltPkCheck();
        QVERIFY(peltra::test::syncWithServer());
        QTRY_VERIFY(logged(QStringLiteral("sltPkCheck getLiveRoomFightData")));
        QCOMPARE(spies["closeAll"]->count(), ends ? 1 : 0);
    }

    // Outside a joined room the relay to the opponent is asked for again on
    // every third battle heartbeat counted since the process started, and
    // never with 2 seconds or less left.
    void relayEveryThirdHeartbeat()
    {
        startBattle(200);
        m_panel->m_pkInviterId = kSelf;
        m_panel->m_pkInviteeId = kOther;
        QStringList relays;
        const QList<int> durations { 100, 99, 98, 97, 96, 95, 2, 93, 92 };
        for (int duration : durations) {
            g_log.clear();
            const int before = RLivePanel::s_pkHeartbeatCount;
            heartbeat(5, duration);
            QCOMPARE(RLivePanel::s_pkHeartbeatCount, before + 1);
            if (relayAsked())
                relays << QString::number(duration);
        }
        // Which of the nine heartbeats relay depends on the count so far; every
        // third does, except the one with 2 seconds left.
        QStringList expected;
        int count = RLivePanel::s_pkHeartbeatCount - durations.size();
        for (int duration : durations) {
            ++count;
            if (count % 3 == 1 && duration > 2)
                expected << QString::number(duration);
        }
        QCOMPARE(relays, expected);
        QVERIFY(relays.size() >= 2);

        // After-battle heartbeats and a joined room count or relay nothing.
        const int before = RLivePanel::s_pkHeartbeatCount;
        heartbeat(6, 50);
        QCOMPARE(RLivePanel::s_pkHeartbeatCount, before);
    }

    // ------------------------------------------------------------ ranks

    // A rank broadcast by room and kill-moment status: the kill panel's
    // values (own first; the other room's passes its target as own value),
    // the banner and the bar's kill counter.
    void rankKillMoment_data()
    {
        QTest::addColumn<QString>("roomId");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("remind"); // banner text, empty: closed
        QTest::addColumn<QString>("value"); // kill panel value text, empty: closed
        QTest::addColumn<bool>("killCounter");

        const QString ahead = QStringLiteral("领先 <span style=\"font-size:16px; color:#ffc247;\">%1</span> /%2");
        const QString behind = QStringLiteral("落后 <span style=\"font-size:16px; color:#7bcfff;\">%1</span> /%2");
        QTest::newRow("own room, countdown to the kill moment")
            << kRoom << 0 << QStringLiteral("8秒后激活斩杀时刻") << QString() << false;
        QTest::newRow("own room, kill countdown") << kRoom << 1 << QStringLiteral("斩杀时刻已启动")
                                                  << ahead.arg(QStringLiteral("1000"), QStringLiteral("1.5W")) << true;
        QTest::newRow("other room, kill countdown")
            << kOtherRoom << 1 << QStringLiteral("斩杀时刻已启动")
            << behind.arg(QStringLiteral("1000"), QStringLiteral("1.5W")) << true;
        QTest::newRow("own room, lead without kill")
            << kRoom << 2 << QStringLiteral("斩杀时刻已启动")
            << ahead.arg(QStringLiteral("1000"), QStringLiteral("1.5W")) << false;
        QTest::newRow("no kill moment") << kRoom << 3 << QString() << QString() << false;
        QTest::newRow("no kill moment, -1") << kOtherRoom << -1 << QString() << QString() << false;
    }

    void rankKillMoment()
    {
        QFETCH(QString, roomId);
        QFETCH(int, status);
        QFETCH(QString, remind);
        QFETCH(QString, value);
        QFETCH(bool, killCounter);
        startBattle(200);
        QSignalSpy warn(rSignalsMgr::getInstance(), &rSignalsMgr::sigSetPkWarn);
        rank({ { "roomId", roomId }, { "total", 6000 }, { "killMomentStatus", status },
            { "remainSecondToEnterKillMoment", 8 }, { "pkLeadValue", 15000 }, { "remainSecondToSuccessKill", 30 },
            { "targetPkValue", 5000 } });
        QCOMPARE(m_panel->pkKillRemind()->isHidden() ? QString() : m_panel->pkKillRemind()->text(), remind);
        QCOMPARE(m_panel->pkKillInfo()->isHidden() ? QString() : m_panel->pkKillInfo()->valueText(), value);
        QCOMPARE(m_panel->pkSchedule()->isKillMomentShown(), killCounter);
        if (killCounter)
            QCOMPARE(m_panel->pkSchedule()->killSecondsLeft(), 29);
        // A kill countdown sends the warning, naming whether this side is
        // behind; any other status ends with the warning stopped.
        const bool behindInCountdown = status == 1 && roomId != kRoom;
        if (status == 1)
            QCOMPARE(warn.last(), (QList<QVariant> { false, behindInCountdown }));
        else
            QVERIFY(warn.isEmpty() || warn.last().at(0).toBool());
        // The score lands on the side of the room.
        QCOMPARE(roomId == kRoom ? m_panel->pkSchedule()->myScore() : m_panel->pkSchedule()->peerScore(), 6000);
    }

    // A rank broadcast with a prop countdown shows that side's buff until
    // then; without one the buff is cleared (a null end time).
    void rankPropBuff()
    {
        startBattle(200);
        rank({ { "roomId", kRoom }, { "total", 10 }, { "propCountDown", 30 }, { "bufferText", "加成20%" } });
        RPKPropBuff* own = m_panel->pkSchedule()->propBuff(true);
        QVERIFY(!own->isHidden());
        QCOMPARE(own->text(), QStringLiteral("加成20%"));
        rank({ { "roomId", kRoom }, { "total", 10 }, { "propCountDown", 0 }, { "bufferText", "加成20%" } });
        QVERIFY(own->isHidden());
        rank({ { "roomId", kOtherRoom }, { "total", 10 }, { "propCountDown", 5 }, { "bufferText", "守护" } });
        QVERIFY(!m_panel->pkSchedule()->propBuff(false)->isHidden());
    }

    // Contributors of a changed rank fill the side's stored seats, names
    // percent-decoded; without the change flag the seats stay.
    void rankContributors()
    {
        startBattle(200);
        const QJsonArray users { userInfo("60001", "%E9%98%BF%E7%8E%8B", 300), userInfo("60002", "<b>二</b>", 200) };
        rank({ { "roomId", kOtherRoom }, { "total", 500 }, { "isChange", true }, { "userInfos", users } });
        RpkTopThreeTyrant* seats = m_panel->pkTopThree();
        QCOMPARE(seats->seat(false, 0).userName, QStringLiteral("阿王"));
        QCOMPARE(seats->seat(false, 1).userName, QStringLiteral("<b>二</b>"));
        QCOMPARE(seats->seat(false, 2).userId, QString());
        rank({ { "roomId", kOtherRoom }, { "total", 600 }, { "userInfos", QJsonArray { userInfo("60009", "x", 1) } } });
        QCOMPARE(seats->seat(false, 0).userId, QStringLiteral("60001"));
        QCOMPARE(m_panel->pkSchedule()->peerScore(), 600);
    }

    // ------------------------------------------------------------ results

    // The result of the battle by the two totals: the after-battle word, the
    // escape button's text, the result kept and, for a kill, the dialog held
    // back for the kill animation.
    void winInfo_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("fightTotal");
        QTest::addColumn<int>("killEnd");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("escape");
        QTest::addColumn<bool>("guardNotice");
        QTest::newRow("win") << 300 << 200 << 0 << 1 << QStringLiteral("惩罚") << QStringLiteral("断开") << false;
        QTest::newRow("draw") << 200 << 200 << 0 << 0 << QStringLiteral("表演") << QStringLiteral("断开") << false;
        QTest::newRow("draw without totals")
            << 0 << 0 << 0 << 0 << QStringLiteral("表演") << QStringLiteral("断开") << false;
        QTest::newRow("lose") << 100 << 200 << 0 << 2 << QStringLiteral("惩罚") << QStringLiteral("逃跑") << true;
        QTest::newRow("kill win") << 300 << 200 << 1 << 3 << QStringLiteral("惩罚") << QStringLiteral("断开") << false;
        QTest::newRow("kill lose") << 100 << 200 << 1 << 4 << QStringLiteral("惩罚") << QStringLiteral("逃跑") << true;
    }

    void winInfo()
    {
        QFETCH(int, total);
        QFETCH(int, fightTotal);
        QFETCH(int, killEnd);
        QFETCH(int, result);
        QFETCH(QString, word);
        QFETCH(QString, escape);
        QFETCH(bool, guardNotice);
        startBattle(200);
        QJsonObject fields { { "type", 6 }, { "countDown", 60 }, { "pkKillMomentEnd", killEnd },
            { "userInfos", QJsonArray { userInfo("60001", "阿王", 300) } } };
        if (total)
            fields.insert("total", total);
        if (fightTotal)
            fields.insert("fightTotal", fightTotal);
        deliver(QStringLiteral("LiveResult.FightWinInfoBroadcast"), fields);
        RpkScheduleWidget* bar = m_panel->pkSchedule();
        QVERIFY(bar->isPunishment());
        QCOMPARE(bar->phaseWord(), word);
        QCOMPARE(m_panel->pkActionBar()->escapeText(), escape);
        QCOMPARE(m_panel->pkResult(), result);
        QCOMPARE(m_publicPage->items.size(), guardNotice ? 1 : 0);
        RPKKillResult* dialog = m_panel->pkKillResult();
        QVERIFY(dialog);
        QCOMPARE(peltra::overlayWindowOf(dialog), m_panel);
        if (result >= 3) {
            // The dialog waits for the kill animation (which ends at once here,
            // its files being absent).
            QCOMPARE(dialog->storedType(), result);
            QVERIFY(logged(QStringLiteral("添加flash: \"pczsskzscg01\"")));
            // The kill animation ending shows the dialog.
            emit m_panel->pkFlashLayer(3)->sigFinished();
            QCOMPARE(dialog->resultType(), result);
            // The queue's own end of that animation shows the dialog again.
            QTRY_COMPARE(m_panel->pkFlashLayer(3)->queuedCount(), 0);
        } else {
            static const int dialogTypes[3] = { 1, 0, 2 };
            QCOMPARE(dialog->resultType(), dialogTypes[result]);
            QVERIFY(dialog->seatName(0) == QStringLiteral("阿王"));
            QCOMPARE(dialog->seatName(1), QStringLiteral("虚位以待"));
        }
        QVERIFY(!dialog->isHidden());
        // The dialog finishing in the after-battle phase shows the result
        // icons instead of ending the PK (a hidden dialog finishes on its
        // first tick).
        PkSignals spies(m_live);
        dialog->hide();
        dialog->startAutoClose();
        QTRY_VERIFY(!m_panel->pkResultIcon(0)->isHidden());
        static const int icons[5][2] = { { 1, 1 }, { 0, 2 }, { 2, 0 }, { 3, 4 }, { 4, 3 } };
        QCOMPARE(m_panel->pkResultIcon(0)->resultType(), icons[result][0]);
        QCOMPARE(m_panel->pkResultIcon(1)->resultType(), icons[result][1]);
        QCOMPARE(spies["closeAll"]->count(), 0);
    }

    // The end of the PK (type 7) and the opponent leaving (type 8): the PK
    // closes at once, or a win shows first while the battle still ran.
    void fightEnd_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("afterBattle");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("result");
        QTest::newRow("over") << 7 << false << true << -1;
        QTest::newRow("over after battle") << 7 << true << true << -1;
        QTest::newRow("opponent left during battle") << 8 << false << false << 1;
        QTest::newRow("opponent left after battle") << 8 << true << true << -1;
        QTest::newRow("unknown type") << 9 << false << false << -1;
    }

    void fightEnd()
    {
        QFETCH(int, type);
        QFETCH(bool, afterBattle);
        QFETCH(bool, closed);
        QFETCH(int, result);
        startBattle(200);
        if (afterBattle)
            m_panel->pkSchedule()->startPunishment(60, 1);
        m_panel->notePkHeartbeat();
        QVERIFY(checkTimer()->isActive());
        PkSignals spies(m_live);
        deliver(QStringLiteral("LiveResult.FightWinInfoBroadcast"), { { "type", type }, { "total", 5 } });
        QCOMPARE(spies["closeAll"]->count(), closed ? 1 : 0);
        QCOMPARE(spies["closePk"]->count(), closed ? 1 : 0);
        QCOMPARE(m_live->m_fightEndTime.isValid(), type == 7 || type == 8);
        QCOMPARE(checkTimer()->isActive(), type != 7 && type != 8);
        if (result >= 0) {
            QCOMPARE(m_panel->pkResult(), result);
            QVERIFY(!m_panel->pkKillResult()->isHidden());
            QCOMPARE(m_panel->pkKillResult()->resultType(), 0);
        }
    }

    // An escape: our own anchor's, or the opponent's.
    void flee_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("inRoom");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("closed");
        QTest::newRow("our anchor, own room") << kSelf << false << QStringLiteral("尴尬了，我方主播认怂逃跑了") << 0;
        QTest::newRow("our anchor, joined room") << kOther << true << QStringLiteral("尴尬了，我方主播认怂逃跑了") << 1;
        QTest::newRow("the opponent") << kOther << false << QStringLiteral("我方胜利了，然而对方主播居然逃跑了") << 0;
    }

    void flee()
    {
        QFETCH(QString, userId);
        QFETCH(bool, inRoom);
        QFETCH(QString, line);
        QFETCH(int, closed);
        m_live->m_isInRoom = inRoom;
        m_live->m_roomAnchorId = inRoom ? kOther : QString();
        PkSignals spies(m_live);
        deliver(QStringLiteral("LiveResult.FleeFightBroadcast"), { { "userId", userId }, { "fightId", "f1" } });
        QCOMPARE(m_publicPage->items.size(), 1);
        QCOMPARE(m_publicPage->items.first().value("type").toInt(), 1);
        QCOMPARE(peltra::test::withoutIsolates(m_publicPage->items.first().value("text").toString()), line);
        QCOMPARE(spies["closeAll"]->count(), closed);
        QCOMPARE(spies["closePk"]->count(), closed);
    }

    // Special actions: the line names users as text (markup escaped), by
    // the side the action helps.
    void special_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("line"); // empty: no line
        QTest::addColumn<int>("layer"); // animation layer given the rub, -1 none

        const QString markup = QStringLiteral("%3Cimg%20src%3Dx%3E"); // "<img src=x>" percent-encoded
        QTest::newRow("rub of the opponent's anchor")
            << QJsonObject { { "type", 1 }, { "userName", markup }, { "secondId", kOther }, { "secondName", "B&B" } }
            << QStringLiteral("<font color = #FFFFFF >&lt;img src=x&gt; 盘了 B&amp;B 一下，助力我方10000战斗力</font>")
            << 1;
        QTest::newRow("rub of our anchor")
            << QJsonObject { { "type", 1 }, { "userName", "甲" }, { "secondId", kSelf }, { "secondName", "我" } }
            << QStringLiteral("<font color = #FFFFFF >甲 盘了 我 一下，助力对方10000战斗力</font>") << 0;
        QTest::newRow("room check into our room")
            << QJsonObject { { "type", 2 }, { "userName", "<i>乙</i>" }, { "secondId", kSelf } }
            << QStringLiteral("<font color = #FFFFFF >&lt;i&gt;乙&lt;/i&gt; 通过查房来了直播间</font>") << -1;
        QTest::newRow("room check into theirs")
            << QJsonObject { { "type", 2 }, { "userName", "乙" }, { "secondId", kOther } }
            << QStringLiteral("<font color = #FFFFFF >乙 通过查房去了对方直播间</font>") << -1;
        QTest::newRow("other type") << QJsonObject { { "type", 3 }, { "userName", "乙" } } << QString() << -1;
    }

    void special()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QString, line);
        QFETCH(int, layer);
        m_panel->m_pkResult = 2;
        m_panel->pkFlashLayer(0)->stopAll();
        m_panel->pkFlashLayer(1)->stopAll();
        deliver(QStringLiteral("LiveResult.FightSpecialBroadcast"), fields);
        QCOMPARE(m_publicPage->items.size(), line.isEmpty() ? 0 : 1);
        if (!line.isEmpty())
            QCOMPARE(peltra::test::withoutIsolates(m_publicPage->items.first().value("text").toString()), line);
        QCOMPARE(m_panel->pkResult(), layer >= 0 ? 0 : 2);
        QCOMPARE(m_panel->pkFlashLayer(0)->queuedCount(), layer == 0 ? 1 : 0);
        QCOMPARE(m_panel->pkFlashLayer(1)->queuedCount(), layer == 1 ? 1 : 0);
        m_panel->pkFlashLayer(0)->stopAll();
        m_panel->pkFlashLayer(1)->stopAll();
    }

    // Props: a known id plays its animation (another room's too, logged); an
    // unknown id plays nothing.
    void propUse_data()
    {
        QTest::addColumn<QString>("roomId");
        QTest::addColumn<QString>("propId");
        QTest::addColumn<bool>("plays");
        QTest::newRow("blood 10") << kRoom << QStringLiteral("pkProp_blood_60_10") << true;
        QTest::newRow("guard, other room") << kOtherRoom << QStringLiteral("pkProp_guard_0_0") << true;
        QTest::newRow("unknown") << kRoom << QStringLiteral("pkProp_unknown") << false;
        QTest::newRow("a path as id") << kRoom << QStringLiteral("../../x") << false;
    }

    void propUse()
    {
        QFETCH(QString, roomId);
        QFETCH(QString, propId);
        QFETCH(bool, plays);
        // The window-wide animation queue, in the live window's effects overlay.
        rFlashManager* queue = m_panel->flashManager();
        QVERIFY(queue);
        QCOMPARE(peltra::overlayWindowOf(queue), m_panel);
        queue->stopAll();
        deliver(QStringLiteral("VoiceRoomPkResult.PkPropUseBroadcast"), { { "roomId", roomId }, { "propId", propId } });
        QCOMPARE(queue->queuedCount(), plays ? 1 : 0);
        QCOMPARE(logged(QStringLiteral("添加flash:")), plays);
        QCOMPARE(logged(QStringLiteral("非本房间pk守护符特效")), roomId != kRoom);
        queue->stopAll();
    }

    void randomFail()
    {
        PkSignals spies(m_live);
        deliver(QStringLiteral("LiveResult.FightRandomFailBroadcast"), { { "inviteOverTime", 12 } });
        QCOMPARE(spies["random"]->count(), 1);
        QCOMPARE(spies["random"]->first(), (QList<QVariant> { 12, true }));
        QVERIFY(logged(QStringLiteral("inviteOverTime:12")));
        QVERIFY(!m_panel->randomMatching()->isHidden());
        QCOMPARE(m_panel->randomMatching()->findChild<QLabel*>("label_name")->text(), QStringLiteral("随机匹配中"));
        m_panel->randomMatching()->stopMatching();
        m_panel->randomMatching()->hide();
    }

    // ------------------------------------------------------------ restore

    // The fight record restores the display: sides by room, the streaks in
    // the own side's order, the after-battle result icons by totals; a record
    // with one side only counts both totals as 0 (a draw).
    void restore_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("twoSides");
        QTest::addColumn<int>("ownTotal");
        QTest::addColumn<int>("otherTotal");
        QTest::addColumn<int>("killEnd");
        QTest::addColumn<QList<int>>("icons"); // own, other; empty: none shown
        QTest::newRow("battle") << 5 << true << 40 << 10 << 0 << QList<int>();
        QTest::newRow("after battle, we won") << 6 << true << 40 << 10 << 0 << QList<int> { 0, 2 };
        QTest::newRow("after battle, we lost by a kill") << 6 << true << 10 << 40 << 1 << QList<int> { 4, 3 };
        QTest::newRow("after battle, draw") << 6 << true << 10 << 10 << 0 << QList<int> { 1, 1 };
        QTest::newRow("one side only: a draw") << 6 << false << 40 << 10 << 0 << QList<int> { 1, 1 };
    }

    void restore()
    {
        QFETCH(int, type);
        QFETCH(bool, twoSides);
        QFETCH(int, ownTotal);
        QFETCH(int, otherTotal);
        QFETCH(int, killEnd);
        QFETCH(QList<int>, icons);
        stLiveRoomFightData fight;
        fight.state = 1;
        fight.type = type;
        fight.duration = 120;
        fight.inviterId = kOther;
        fight.inviterName = QStringLiteral("对手");
        fight.inviteeId = kSelf;
        fight.inviteeName = QStringLiteral("我");
        fight.inviterStreakCount = 3;
        fight.inviteeStreakCount = -2;
        fight.pkKillMomentEnd = killEnd;
        stFightSideData own;
        own.roomId = kRoom;
        own.total = ownTotal;
        stFightSideData other;
        other.roomId = kOtherRoom;
        other.total = otherTotal;
        fight.sides = twoSides ? QList<stFightSideData> { other, own } : QList<stFightSideData> { own };
        m_live->m_fightData = fight;
        m_panel->applyFightState();

        RpkScheduleWidget* bar = m_panel->pkSchedule();
        QVERIFY(!bar->isHidden());
        QCOMPARE(bar->myUserId(), kSelf);
        QCOMPARE(bar->peerUserId(), kOther);
        QCOMPARE(bar->isPunishment(), type == 6);
        QCOMPARE(m_panel->m_pkInviterId, kOther);
        QCOMPARE(m_panel->pkRepeatWin()->ownText(), QStringLiteral("已连败：2"));
        QCOMPARE(m_panel->pkRepeatWin()->otherText(), QStringLiteral("已连胜：3"));
        QCOMPARE(bar->myScore(), twoSides ? ownTotal : 0);
        QCOMPARE(m_panel->pkActionBar()->peerRoomId(), QStringLiteral("LP") + kOther);
        if (icons.isEmpty()) {
            QVERIFY(m_panel->pkResultIcon(0)->isHidden());
        } else {
            QVERIFY(!m_panel->pkResultIcon(0)->isHidden());
            QCOMPARE(m_panel->pkResultIcon(0)->resultType(), icons.at(0));
            QCOMPARE(m_panel->pkResultIcon(1)->resultType(), icons.at(1));
        }
        // A record without a fight restores nothing more.
        emit m_live->sigClosepkAllWidget();
        m_live->m_fightData.state = 0;
        m_panel->applyFightState();
        QVERIFY(bar->isHidden());
    }

    // ------------------------------------------------------------ votes

    // Vote broadcasts by type: the vote panel refreshed only while shown,
    // the result popup made anew on an end, the banner page reloaded for 1-4.
    void roomVote_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("resultWindow");
        QTest::addColumn<bool>("bannerReload");
        QTest::newRow("0") << 0 << false << false;
        QTest::newRow("started") << 1 << false << true;
        QTest::newRow("ended") << 2 << true << true;
        QTest::newRow("ended with title") << 3 << true << true;
        QTest::newRow("stopped") << 4 << false << true;
        QTest::newRow("5") << 5 << false << false;
    }

    void roomVote()
    {
        QFETCH(int, type);
        QFETCH(bool, resultWindow);
        QFETCH(bool, bannerReload);
        voteMenu* menu = voteMenu::getInstance();
        menu->hide();
        m_server.onReply(kVoteHistory, LocalServerFixture::reply(1, LocalServerFixture::message(kVoteHistory)));
        QPointer<rVoteResult> before = m_panel->voteResult();
        deliver(QStringLiteral("RoomResult.RoomVoteBroadcast"),
            { { "voteId", "v1" }, { "roomId", kRoom }, { "type", type }, { "nickName", "<b>x</b>" } });
        QVERIFY(menu->isHidden());
        QCOMPARE(logged(QStringLiteral("load banner:")), bannerReload);
        if (resultWindow) {
            QVERIFY(m_panel->voteResult());
            QVERIFY(m_panel->voteResult() != before.data());
            QVERIFY(before.isNull()); // the previous window is released
            QVERIFY(m_server.waitForRequest(kVoteHistory));
            const RLocalRequest request = m_server.lastRequest(kVoteHistory);
            qint32 num = 0;
            request.message->getInt32(QStringLiteral("num"), num, 0);
            QCOMPARE(num, 1);
            // Shown inside the live window (hidden here), centred in it.
            QTRY_VERIFY(!m_panel->voteResult()->isHidden());
            peltra::test::verifyInOverlayOf(m_panel->voteResult(), m_panel);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(m_panel->voteResult()->pos(),
                peltra::test::centredOnArea(m_panel->voteResult(), m_panel->ui.widget_mid));
            m_panel->voteResult()->close();
        } else {
            QCOMPARE(m_panel->voteResult(), before.data());
        }
        QCOMPARE(m_publicPage->items.size() + m_giftPage->items.size(), 0);
    }

    // A vote broadcast of a room the window is not in (another room, or none
    // once a live has ended) opens no result and asks for nothing.
    void voteOfARoomNotShown_data()
    {
        QTest::addColumn<QString>("currentRoom");
        QTest::addColumn<QString>("voteRoom");
        QTest::newRow("another room") << kRoom << QStringLiteral("39999");
        QTest::newRow("after the live") << QString() << kRoom;
    }

    void voteOfARoomNotShown()
    {
        QFETCH(QString, currentRoom);
        QFETCH(QString, voteRoom);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), currentRoom);
        const auto restore
            = qScopeGuard([] { RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom); });
        QPointer<rVoteResult> before = m_panel->voteResult();
        const int asked = m_server.requests(kVoteHistory).size();
        for (int type : { 1, 2, 3 }) {
            deliver(QStringLiteral("RoomResult.RoomVoteBroadcast"),
                { { "voteId", "v1" }, { "roomId", voteRoom }, { "type", type } });
        }
        QCOMPARE(m_panel->voteResult(), before.data());
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kVoteHistory).size(), asked);
        QVERIFY(!logged(QStringLiteral("load banner:")));
    }

    // The result popup's rows from the history reply: anchors with their
    // tickets, the medal only with tickets, the user's own share.
    void voteResultRows()
    {
        const QJsonObject vote { { "config", QJsonObject { { "voteId", "v9" }, { "subjectType", 1 } } },
            { "totalTicket", 40 },
            { "options",
                QJsonArray {
                    QJsonObject { { "option", QJsonObject { { "content", "<b>唱歌</b>" }, { "optionId", "o1" } } },
                        { "optionTicket", 30 }, { "rank", 1 }, { "userJoinTicket", 5 } },
                    QJsonObject { { "option", QJsonObject { { "content", "跳舞" }, { "optionId", "o2" } } },
                        { "optionTicket", 0 }, { "rank", 2 } } } } };
        m_server.onReply(kVoteHistory,
            LocalServerFixture::reply(
                1, LocalServerFixture::message(kVoteHistory, { { "votes", QJsonArray { vote } } })));
        deliver(QStringLiteral("RoomResult.RoomVoteBroadcast"), { { "type", 2 } });
        rVoteResult* window = m_panel->voteResult();
        QTRY_COMPARE(window->items().size(), 2);
        rVoteResultItem* first = window->items().at(0);
        QCOMPARE(first->nameText(), QStringLiteral("<b>唱歌</b>"));
        QCOMPARE(first->barValue(), 75);
        QVERIFY(first->isMedalShown());
        QCOMPARE(first->myselfText(), QStringLiteral("贡献5"));
        QVERIFY(!window->items().at(1)->isMedalShown());
        QCOMPARE(window->items().at(1)->myselfText(), QString());
        window->grab().save(QStringLiteral("/tmp/i23pk-voteresult.png"));
        window->close();
    }

    void voteTicket()
    {
        voteMenu* menu = voteMenu::getInstance();
        const bool wasRequesting = menu->isRequestingVoteInfo();
        Q_UNUSED(wasRequesting)
        deliver(QStringLiteral("RoomResult.JoinVoteTicketBroadcast"),
            { { "voteId", "v1" }, { "ticketNum", 3 }, { "content", "<b>a</b>" } });
        QVERIFY(logged(QStringLiteral("RoomResult.JoinVoteTicketBroadcast")));
        QCOMPARE(m_publicPage->items.size() + m_giftPage->items.size(), 0);
    }

    // ------------------------------------------------------------ PK button

    // The PK button sits over the video at (10, 237); a battle hides it, its
    // end shows it again only in the own room outside a joined room.
    void pkButtonStates_data()
    {
        QTest::addColumn<int>("liveMode");
        QTest::addColumn<bool>("inRoom");
        QTest::addColumn<bool>("audience");
        QTest::addColumn<bool>("shownAfterClose");
        QTest::newRow("own room") << 1 << false << false << true;
        QTest::newRow("own room, audience only") << 1 << false << true << false;
        QTest::newRow("joined room") << 1 << true << false << false;
        QTest::newRow("channel room keeps it hidden") << 2 << false << false << false;
    }

    void pkButtonStates()
    {
        QFETCH(int, liveMode);
        QFETCH(bool, inRoom);
        QFETCH(bool, audience);
        QFETCH(bool, shownAfterClose);
        RAboutWarPK* button = m_panel->aboutWarPk();
        QVERIFY(button);
        QCOMPARE(button->parentWidget(), m_panel->ui.widget_cameraContainer);
        QCOMPARE(button->size(), QSize(45, 45));
        QVERIFY(!button->choosePkType()->parent());
        m_panel->locateWidgets();
        QCOMPARE(button->pos(), QPoint(10, 237));

        m_live->m_liveMode = liveMode;
        m_live->m_isInRoom = inRoom;
        button->show();
        m_panel->sltSetPanelStatusInStartPk();
        QVERIFY(button->isHidden());
        m_panel->sltSetPanelStatusInClosePk(audience);
        QCOMPARE(!button->isHidden(), shownAfterClose);
        emit m_live->sigEndPKVideo();
    }

    // A minimised window does not show the invitee's answer windows, though
    // their countdowns run; restoring it shows the ones still counting.
    void minimisedInvitationShownOnRestore()
    {
        m_panel->show();
        m_panel->showMinimized();
        QVERIFY(m_panel->isMinimized());
        pkAcceptInfo info;
        info.inviterId = kOther;
        info.inviterName = QStringLiteral("小红");
        info.theme = QStringLiteral("俯卧撑");
        info.punishment = QStringLiteral("唱歌");
        info.seconds = 20;
        m_panel->sltOpenPkAcceptorWidget(info);
        invite({ { "inviterId", kOther }, { "inviteeId", kSelf }, { "type", 0 }, { "isRandom", true },
            { "waitFightDuration", 20 } });
        QVERIFY(m_panel->pkAcceptor()->isCountingDown());
        QVERIFY(m_panel->mysteryInvited()->isCountingDown());
        QVERIFY(!m_panel->pkAcceptor()->isVisible());
        // The random invitation lies inside the minimised window: it is
        // minimised with it, no window of its own.
        QCOMPARE(peltra::overlayWindowOf(m_panel->mysteryInvited()), m_panel);
        QVERIFY(!m_panel->mysteryInvited()->windowHandle());

        m_panel->showNormal();
        QVERIFY(!m_panel->isMinimized());
        QVERIFY(m_panel->pkAcceptor()->isVisible());
        QVERIFY(m_panel->mysteryInvited()->isVisible());

        // An answer window whose countdown stopped stays hidden.
        m_panel->pkAcceptor()->stopCountdown();
        m_panel->pkAcceptor()->hide();
        m_panel->showMinimized();
        m_panel->showNormal();
        QVERIFY(!m_panel->pkAcceptor()->isVisible());
        QVERIFY(m_panel->mysteryInvited()->isVisible());
        m_panel->hide();
    }

    // The inviter's friend road against the local server: the button opens
    // the chooser, the friend list opens, the invitation goes out, the
    // server's broadcast opens the waiting card, and its button withdraws
    // the invitation, after which the server tells of the cancel.
    void friendRoadEndToEnd()
    {
        const OnAir onAir(m_panel);
        RAboutWarPK* button = m_panel->aboutWarPk();
        QSignalSpy release(m_live, &RLiveMgr::sigReleasePkIcon);
        button->openFight(true);
        RChoosePkType* chooser = button->choosePkType();
        QTRY_VERIFY(chooser->isVisible());
        QTest::mouseClick(chooser->findChild<QPushButton*>("pushButton_friPk"), Qt::LeftButton);
        RChooseFriWidget* friends = chooser->friendChooser();
        QTRY_VERIFY(friends->isVisible());
        QCOMPARE(friends->friendList().size(), 2);
        QTRY_COMPARE(friends->listView()->model()->rowCount(), 2);
        const QListView* view = friends->listView();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
            RFriAnchorDelegate::inviteButtonRect(view->visualRect(view->model()->index(0, 0))).center());
        RChallengeSetWidget* challenge = friends->challengeSet();
        QVERIFY(challenge->isVisible());
        const QString invitee = challenge->inviteeId();
        QCOMPARE(invitee, friends->friendList().at(0).userId);
        challenge->findChild<QLineEdit*>("lineEdit_item")->insert(QStringLiteral("歌声对决"));
        challenge->findChild<QLineEdit*>("lineEdit_punishment")->insert(QStringLiteral("唱儿歌"));
        QTest::mouseClick(challenge->findChild<QPushButton*>("pushButton_sure"), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(QStringLiteral("LiveRoomCmd.inviteFight")));
        QCOMPARE(release.count(), 0);
        QVERIFY(button->isBusy());

        RWaitpkResponse* card = m_panel->waitPkResponse();
        QTRY_VERIFY(!card->isHidden()); // over the video of the (hidden) window
        QVERIFY(card->isWaiting());
        QCOMPARE(card->inviteeId(), invitee);
        QCOMPARE(card->fightDuration(), 300);
        QTest::mouseClick(card->findChild<QPushButton*>("pushButton_cancel"), Qt::LeftButton);
        QVERIFY(card->isHidden());
        QVERIFY(!button->isBusy());
        QVERIFY(m_server.waitForRequest(QStringLiteral("LiveRoomCmd.cancelInvite")));
        QTRY_VERIFY(logged(QStringLiteral("InviteActionBroadcast cancel")));
    }

    // The random road: the server takes turns with an opponent who accepts
    // (the fight starts, and leaving it is an escape the room hears of),
    // nobody free (state 3063: only logged, the button stays busy) and a
    // report that no one answered (the card waits it out; its button sends
    // nothing).
    void randomRoadEndToEnd()
    {
        const OnAir onAir(m_panel);
        RAboutWarPK* button = m_panel->aboutWarPk();
        QStringList seen;
        for (int attempt = 0; attempt < 3; ++attempt) {
            emit m_live->sigReleasePkIcon();
            button->openFight(true);
            QTRY_VERIFY(button->choosePkType()->isVisible());
            m_server.server()->clearRequests();
            g_log.clear();
            QTest::mouseClick(button->choosePkType()->findChild<QPushButton*>("pushButton_randomPk"), Qt::LeftButton);
            QVERIFY(m_server.waitForRequest(QStringLiteral("LiveRoomCmd.randomInviteFight")));
            RRandomMatching* card = m_panel->randomMatching();
            QTRY_VERIFY(logged(QStringLiteral("randomInviteFight fail1 NotFoundFightObject"))
                || logged(QStringLiteral("LiveResult.FightRandomFailBroadcast"))
                || logged(QStringLiteral("LiveResult.InviteActionBroadcast")));
            if (logged(QStringLiteral("NotFoundFightObject"))) {
                seen << QStringLiteral("nobody free");
                QVERIFY(card->isHidden());
                QVERIFY(button->isBusy());
            } else if (logged(QStringLiteral("LiveResult.FightRandomFailBroadcast"))) {
                seen << QStringLiteral("no answer");
                QTRY_VERIFY(!card->isHidden());
                QTest::mouseClick(card->findChild<QPushButton*>("pushButton_cancel"), Qt::LeftButton);
                QVERIFY(card->isHidden());
                QVERIFY(peltra::test::syncWithServer());
                QVERIFY(m_server.requests(QStringLiteral("LiveRoomCmd.cancelInvite")).isEmpty());
            } else {
                seen << QStringLiteral("opponent");
                QTRY_VERIFY(!card->isHidden()); // over the video of the (hidden) window
                QCOMPARE(card->matchId(), QStringLiteral("10006"));
                // The opponent accepts: the battle bar comes up with both sides.
                QTRY_VERIFY_WITH_TIMEOUT(!m_panel->pkSchedule()->isHidden(), 10000);
                QCOMPARE(m_panel->pkActionBar()->peerUserId(), QStringLiteral("10006"));
                m_live->exitFight(m_live->toLpRoomId(LocalServerFixture::kSignedInUser), false);
                QTRY_VERIFY(logged(QStringLiteral("LiveResult.FleeFightBroadcast")));
                emit m_live->sigClosepkAllWidget();
                m_panel->sltSetPanelStatusInClosePk(false);
            }
        }
        seen.sort();
        QCOMPARE(seen, (QStringList { "no answer", "nobody free", "opponent" }));
    }

    // The inviter's windows for a look.
    void pkButtonPicture()
    {
        m_panel->show();
        m_live->m_liveMode = 1;
        m_panel->sltSetPanelStatusInClosePk(false);
        emit m_live->sigUpdatePkIcon(true, false);
        m_panel->locateWidgets();
        QVERIFY(m_panel->ui.widget_cameraContainer->grab().save(QStringLiteral("/tmp/pks-panel-button.png")));
        m_panel->hide();
    }

    // The kill panel of a kill moment stands on the PK bar, inside the video,
    // and covers none of the bar.
    void killPanelStandsOnTheBar()
    {
        m_panel->show();
        startBattle(200);
        rank({ { "roomId", kRoom }, { "total", 12000 }, { "killMomentStatus", 1 }, { "pkLeadValue", 10000 },
            { "remainSecondToSuccessKill", 20 }, { "targetPkValue", 3000 } });
        m_panel->locateWidgets();
        RPKKillInfo* kill = m_panel->pkKillInfo();
        RpkScheduleWidget* bar = m_panel->pkSchedule();
        QVERIFY(!kill->isHidden());
        QVERIFY(!bar->isHidden());
        QVERIFY2(!kill->geometry().intersects(bar->geometry()),
            qPrintable(QStringLiteral("kill panel %1,%2 %3x%4 over the bar at y %5")
                           .arg(kill->x())
                           .arg(kill->y())
                           .arg(kill->width())
                           .arg(kill->height())
                           .arg(bar->y())));
        QVERIFY(m_panel->ui.widget_cameraContainer->rect().contains(kill->geometry()));
        m_panel->hide();
    }

    // A picture of the PK display for a look.
    void pkPicture()
    {
        m_panel->show();
        startBattle(200);
        rank({ { "roomId", kRoom }, { "total", 12000 }, { "killMomentStatus", 1 }, { "pkLeadValue", 10000 },
            { "remainSecondToSuccessKill", 20 }, { "targetPkValue", 3000 }, { "propCountDown", 30 },
            { "bufferText", "加成" } });
        m_panel->pkRepeatWin()->show();
        m_panel->pkRepeatWin()->setScore(3, -2);
        m_panel->pkTopThree()->show();
        m_panel->locateWidgets();
        QVERIFY(m_panel->ui.widget_cameraContainer->grab().save(QStringLiteral("/tmp/i23pk-pk.png")));
        m_panel->hide();
    }

    // The end of an own live ends the clocks of its fight and its vote: the
    // fight result's auto-close (which would end a fight of the next live),
    // the fight check, and a vote result whose record may still be coming.
    // (Last: the live is over afterwards.)
    void liveEndStopsTheLivesClocks()
    {
        startBattle(200);
        deliver(QStringLiteral("LiveResult.FightWinInfoBroadcast"), { { "type", 8 }, { "total", 5 } });
        RPKKillResult* result = m_panel->pkKillResult();
        QVERIFY(result && !result->isHidden());
        result->startAutoClose();
        m_panel->notePkHeartbeat();
        QVERIFY(checkTimer()->isActive());
        m_server.onReply(kVoteHistory, LocalServerFixture::reply(1, LocalServerFixture::message(kVoteHistory)));
        deliver(
            QStringLiteral("RoomResult.RoomVoteBroadcast"), { { "voteId", "v1" }, { "roomId", kRoom }, { "type", 2 } });
        QVERIFY(m_panel->voteResult());
        const auto running = [result] {
            QStringList active;
            for (QTimer* timer : result->findChildren<QTimer*>()) {
                if (timer->isActive()) {
                    active << QString::number(timer->interval());
                }
            }
            return active;
        };
        QVERIFY(!running().isEmpty());

        m_live->m_liveStatus = 1;
        m_panel->findChild<QPushButton*>(QStringLiteral("pushButton_closeLive"))->setEnabled(true);
        m_panel->sltCloseLiveRoom(false);
        QTRY_VERIFY_WITH_TIMEOUT(logged(QStringLiteral("RLivePanel: the live's windows closed")), 20000);
        QVERIFY2(running().isEmpty(), qPrintable(running().join(QLatin1Char(','))));
        QVERIFY(result->isHidden());
        QVERIFY(!checkTimer()->isActive());
        QVERIFY(!m_panel->voteResult());
        // Nothing of the fight is announced afterwards.
        PkSignals spies(m_live);
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(spies.emitted(), QStringList());
    }

private:
    void deliver(const QString& name, const QJsonObject& fields)
    {
        const int id = messageId(name);
        QVERIFY2(id != 0, qPrintable(name));
        m_panel->sltRecvBroadCast(id, LocalServerFixture::message(name, fields));
    }

    void invite(const QJsonObject& fields) { deliver(QStringLiteral("LiveResult.InviteActionBroadcast"), fields); }

    void heartbeat(int type, int duration)
    {
        deliver(QStringLiteral("LiveResult.FightHeartBeatBroadcast"), { { "type", type }, { "duration", duration } });
    }

    void rank(const QJsonObject& fields) { deliver(QStringLiteral("LiveResult.FightRankInfo"), fields); }

    // An accepted PK in the own room with the battle running.
    void startBattle(int seconds)
    {
        invite({ { "inviterId", kSelf }, { "inviteeId", kOther }, { "type", 2 }, { "duration", seconds } });
        if (m_panel->pkTime())
            m_panel->pkTime()->stopAndClose();
        m_panel->pkSchedule()->startFight(seconds, false);
        g_log.clear();
        m_publicPage->items.clear();
        m_giftPage->items.clear();
    }

    // The invitation windows hidden with their countdowns stopped, so that
    // none closes itself (and signals) during a later test.
    void quietPkWindows()
    {
        for (QWidget* window : std::initializer_list<QWidget*> { m_panel->waitPkResponse(), m_panel->randomMatching(),
                 m_panel->pkAcceptorThumb(), m_panel->mysteryInvited(), m_panel->pkAcceptor() }) {
            for (QTimer* timer : window->findChildren<QTimer*>())
                timer->stop();
            for (peltra::SecondTick* tick : window->findChildren<peltra::SecondTick*>())
                tick->stop();
            window->hide();
        }
        if (m_panel->pkKillResult()) {
            for (QTimer* timer : m_panel->pkKillResult()->findChildren<QTimer*>())
                timer->stop();
        }
        RChoosePkType* chooser = m_panel->aboutWarPk()->choosePkType();
        for (QWidget* window : std::initializer_list<QWidget*> { chooser, chooser->friendChooser(),
                 chooser->friendChooser()->challengeSet(), m_panel->randomMatching()->noResponding() })
            window->hide();
        emit m_live->sigReleasePkIcon();
    }

    QTimer* checkTimer() const
    {
        for (QTimer* timer : m_panel->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (timer->interval() == RLivePanel::kPkCheckIntervalMs)
                return timer;
        }
        return nullptr;
    }

    LocalServerFixture m_server;
    RLiveMgr* m_live = nullptr;
    RLivePanel* m_panel = nullptr;
    PageItems* m_publicPage = nullptr;
    PageItems* m_giftPage = nullptr;
};

PELTRA_TEST_MAIN(TestLivePanelPkBroadcast)
#include "tst_livepanel_pkbroadcast.moc"
