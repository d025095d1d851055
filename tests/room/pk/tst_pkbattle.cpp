// The running PK's widgets: the action bar with its confirmation windows and
// the "盘TA" request (against the local server), the kill-moment panel,
// banner and rule window, the result dialog finishing once per showing and
// its seats, the give-up confirmation, the prop-buff badge, the outcomes of
// the friend-wait card, the invitation card's hand-over, the mystery
// invitation, the settlement window, and the Flash view's extra stretch.
#include "kestra/FlashView.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/rFlashManager.h"
#include "room/pk/RGiveUpPkWidget.h"
#include "room/pk/RMysteryInvitedWidget.h"
#include "room/pk/RPKActionBar.h"
#include "room/pk/RPKActionPrompt.h"
#include "room/pk/RPKKillHelp.h"
#include "room/pk/RPKKillInfo.h"
#include "room/pk/RPKKillRemind.h"
#include "room/pk/RPKKillResult.h"
#include "room/pk/RPKPropBuff.h"
#include "room/pk/RRandomMatching.h"
#include "room/pk/RWaitpkResponse.h"
#include "room/pk/RpkAcceptorThumbnailWidget.h"
#include "room/pk/RpkResultIconWidget.h"
#include "room/pk/RpkResultWidget.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/ModalAnswer.h"
#include "support/Placement.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "support/WindowDrags.h"
#include "widgets/Arrival.h"
#include "widgets/WindowOverlay.h"
#include "widgets/rSignalsMgr.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::LogCapture;

namespace {

const QString kInquire = QStringLiteral("BagCmd.sendInquire");
const QString kCheckRoom = QStringLiteral("LiveRoomCmd.checkFightRoom");
const QString kNoPrompt = QStringLiteral("panta_no_prompt");
const QString kCancel = QStringLiteral("LiveRoomCmd.cancelInvite");
const QString kInvite = QStringLiteral("LiveRoomCmd.inviteFight");
const QString kRandom = QStringLiteral("LiveRoomCmd.randomInviteFight");

RLiveMgr* mgr()
{
    return RLiveMgr::getInstance();
}

QString userGroup()
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

QString labelText(QWidget* owner, const char* name)
{
    return owner->findChild<QLabel*>(QLatin1String(name))->text();
}

// The three closing signals of a finished PK, in the order they came.
struct CloseSignals
{
    CloseSignals()
    {
        QObject::connect(mgr(), &RLiveMgr::sigClosepkAllWidget, &context, [this] { order << "closeAll"; });
        QObject::connect(mgr(), &RLiveMgr::sigReleasePkIcon, &context, [this] { order << "release"; });
        QObject::connect(mgr(), &RLiveMgr::sigSetPanelStatusInClosePk, &context, [this] { order << "panel"; });
    }
    QObject context;
    QStringList order;
};

} // namespace

class TestPkBattle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        RGlobalConfig::getInstance()->getPCInfo() = PCInfo { 1000, 700, 100, 50 };
    }

    void cleanupTestCase()
    {
        m_server.stop();
        m_log.stop();
    }

    void init()
    {
        m_log.clear();
        mgr()->m_tempSettings.remove(userGroup(), kNoPrompt);
    }

    // "盘TA" asks first unless the user said "不再提示" (in any letter case).
    void pantaPrompt_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("prompted");
        QTest::newRow("nothing stored") << QString() << true;
        QTest::newRow("true") << "true" << false;
        QTest::newRow("TRUE") << "TRUE" << false;
        QTest::newRow("other text") << "yes" << true;
    }

    void pantaPrompt()
    {
        QFETCH(QString, stored);
        QFETCH(bool, prompted);
        if (!stored.isEmpty())
            mgr()->m_tempSettings.setValue(userGroup(), kNoPrompt, stored);
        m_server.onReply(kInquire, LocalServerFixture::reply(1));
        m_server.server()->clearRequests();
        RPKActionBar bar;
        bar.setFightIds(
            QStringLiteral("LP10001"), QStringLiteral("LP10002"), QStringLiteral("10002"), QStringLiteral("星河主播"));
        bar.sltPushButtonPanta();
        QCOMPARE(bar.prompt(RPKActionPrompt::Panta)->isVisible(), prompted);
        if (prompted) {
            // The prompt is a question, not a request in flight: the next press works.
            QVERIFY(!RPKActionBar::isPantaBusy());
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(m_server.requests(kInquire).isEmpty());
            bar.resetActions();
            QVERIFY(!bar.prompt(RPKActionPrompt::Panta)->isVisible());
            return;
        }
        QVERIFY(RPKActionBar::isPantaBusy());
        bar.sltPushButtonPanta(); // ignored while the first is in flight
        QVERIFY(m_server.waitForRequest(kInquire));
        QTRY_VERIFY(!RPKActionBar::isPantaBusy());
        QCOMPARE(m_server.requests(kInquire).size(), 1);
        QString roomId;
        m_server.lastRequest(kInquire).message->getString(QStringLiteral("roomId"), roomId);
        QCOMPARE(roomId, QStringLiteral("LP10001"));
    }

    // Confirming the question stores "不再提示" only when its box is ticked
    // (through the label, as the user does); cancelling leaves nothing set.
    void pantaPromptRemembers_data()
    {
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("requests");
        QTest::newRow("ticked, confirm") << true << "pushButton_ok"
                                         << "true" << 1;
        QTest::newRow("unticked, confirm") << false << "pushButton_ok" << QString() << 1;
        QTest::newRow("ticked, cancel") << true << "pushButton_cancle" << QString() << 0;
        QTest::newRow("close") << false << "pushButton_close" << QString() << 0;
    }

    void pantaPromptRemembers()
    {
        QFETCH(bool, tick);
        QFETCH(QString, press);
        QFETCH(QString, stored);
        QFETCH(int, requests);
        m_server.onReply(kInquire, LocalServerFixture::reply(1));
        m_server.server()->clearRequests();
        RPKActionBar bar;
        bar.setFightIds(QStringLiteral("LP10001"), QStringLiteral("LP10002"), QStringLiteral("10002"), "x");
        bar.sltPushButtonPanta();
        RPKActionPrompt* prompt = bar.prompt(RPKActionPrompt::Panta);
        QVERIFY(prompt->isVisible());
        auto* box = prompt->findChild<QPushButton*>(QStringLiteral("pushButton_xuanzhong"));
        QVERIFY(!box->isChecked());
        if (tick)
            QTest::mouseClick(prompt->findChild<QLabel*>(QStringLiteral("label_xuanzhong")), Qt::LeftButton);
        QCOMPARE(box->isChecked(), tick);
        QTest::mouseClick(prompt->findChild<QPushButton*>(press), Qt::LeftButton);
        QVERIFY(!prompt->isVisible());
        QCOMPARE(mgr()->m_tempSettings.getValue(userGroup(), kNoPrompt), stored);
        if (requests)
            QVERIFY(m_server.waitForRequest(kInquire));
        QTRY_VERIFY(!RPKActionBar::isPantaBusy());
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kInquire).size(), requests);
        // A new showing starts unticked.
        prompt->show();
        QVERIFY(!box->isChecked());
        prompt->close();
    }

    // The reply of "盘TA": short of diamonds opens the recharge prompt (no
    // error box), another refusal shows the server's text; the busy mark
    // always clears.
    void pantaReplies_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("recharge");
        QTest::addColumn<bool>("box");
        QTest::newRow("done") << 1 << "sendInquire succeed" << false << false;
        QTest::newRow("short of diamonds") << 2006 << "sendInquire LackDiamond" << true << false;
        QTest::newRow("refused") << 3100 << "sendInquire fail1" << false << true;
    }

    void pantaReplies()
    {
        QFETCH(int, state);
        QFETCH(QString, line);
        QFETCH(bool, recharge);
        QFETCH(bool, box);
        mgr()->m_tempSettings.setValue(userGroup(), kNoPrompt, QStringLiteral("true"));
        m_server.onReply(kInquire, LocalServerFixture::reply(state, {}, QStringLiteral("暂时不能盘")));
        RPKActionBar bar;
        bar.setFightIds(QStringLiteral("LP10001"), QStringLiteral("LP10002"), QStringLiteral("10002"), "x");
        if (box)
            peltra::test::answerNextModal(QStringLiteral("pushButtonClose"));
        bar.sltPushButtonPanta();
        QTRY_VERIFY(!m_log.lines().filter(line).isEmpty());
        QTRY_VERIFY(!RPKActionBar::isPantaBusy());
        QCOMPARE(bar.prompt(RPKActionPrompt::Chongzhi)->isVisible(), recharge);
        if (box)
            QVERIFY(peltra::test::lastModalAnswered());
        if (recharge) {
            QCOMPARE(labelText(bar.prompt(RPKActionPrompt::Chongzhi), "label_prompt"),
                QStringLiteral("盘对方主播需要消耗10000蓝钻，余额不足，马上充值发起攻击吧！"));
            QTest::mouseClick(
                bar.prompt(RPKActionPrompt::Chongzhi)->findChild<QPushButton*>("pushButton_ok"), Qt::LeftButton);
            QVERIFY(!m_log.lines().filter(QStringLiteral("RPKActionBar::sltPromptChongzhi")).isEmpty());
        }
        bar.resetActions();
    }

    // The room check: confirmed, it asks the server about the opponent's room
    // and moves into it by the plain user id; a room without a fight stays.
    void roomCheck_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("entered");
        QTest::newRow("fighting") << 1 << true;
        QTest::newRow("no fight") << 3040 << false;
    }

    void roomCheck()
    {
        QFETCH(int, state);
        QFETCH(bool, entered);
        m_server.onReply(kCheckRoom, LocalServerFixture::reply(state, {}, QStringLiteral("对方不在PK中")));
        RPKActionBar bar;
        bar.setFightIds(QStringLiteral("LP10001"), QStringLiteral("LP10002"), QStringLiteral("10002"), "x");
        QSignalSpy enter(mgr(), &RLiveMgr::sigEnterRoomByPanelExt);
        bar.sltPushButtonChafang();
        RPKActionPrompt* prompt = bar.prompt(RPKActionPrompt::Chafang);
        QVERIFY(prompt->isVisible());
        QCOMPARE(labelText(prompt, "label_prompt"), QStringLiteral("咻咻咻~是否去对方直播间查房？"));
        if (!entered)
            peltra::test::answerNextModal(QStringLiteral("pushButtonClose"));
        QTest::mouseClick(prompt->findChild<QPushButton*>("pushButton_ok"), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(kCheckRoom));
        QString roomId;
        m_server.lastRequest(kCheckRoom).message->getString(QStringLiteral("roomId"), roomId);
        QCOMPARE(roomId, QStringLiteral("LP10002"));
        if (entered) {
            QTRY_COMPARE(enter.count(), 1);
            QCOMPARE(enter.first(), (QList<QVariant> { QStringLiteral("10002"), true }));
        } else {
            QTRY_VERIFY(!m_log.lines().filter(QStringLiteral("checkFightRoom IsNotLiveFight")).isEmpty());
            QVERIFY(peltra::test::lastModalAnswered());
            QCOMPARE(enter.count(), 0);
        }
    }

    // PK switched off or the room left while an invitation is pending: the
    // card withdraws it and closes, and never sends a new one, even when it
    // offers "再次发起".
    void waitCardCloseRequest_data()
    {
        QTest::addColumn<bool>("noAnswer");
        QTest::newRow("waiting") << false;
        QTest::newRow("no answer") << true;
    }

    void waitCardCloseRequest()
    {
        QFETCH(bool, noAnswer);
        m_server.onReply(kCancel, LocalServerFixture::reply(1));
        m_server.onReply(kInvite, LocalServerFixture::reply(1));
        RWaitpkResponse card;
        emit mgr()->sigInitializeWaitResponseWidget(QStringLiteral("10002"), QStringLiteral("星河主播"),
            QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("5分钟"), 15);
        card.startWaiting();
        if (noAnswer) {
            emit mgr()->sigChangeWaitResponseWidget(1);
            QCOMPARE(card.findChild<QPushButton*>("pushButton_cancel")->text(), QStringLiteral("再次发起"));
        }
        m_server.server()->clearRequests();
        QSignalSpy release(mgr(), &RLiveMgr::sigReleasePkIcon);
        emit mgr()->sigClosePKSomeWidget();
        QVERIFY(!card.isVisible());
        QVERIFY(m_server.waitForRequest(kCancel));
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(kInvite).isEmpty());
        QCOMPARE(release.count(), 1);
    }

    // The same for the random card in each of its phases.
    void randomCardCloseRequest_data()
    {
        QTest::addColumn<int>("ticks"); // of a 2-second start
        QTest::newRow("matching") << 0;
        QTest::newRow("no answer") << 3;
        QTest::newRow("retry offered") << 9;
    }

    void randomCardCloseRequest()
    {
        QFETCH(int, ticks);
        m_server.onReply(kCancel, LocalServerFixture::reply(1));
        m_server.onReply(kRandom, LocalServerFixture::reply(1));
        RRandomMatching card;
        card.setMatchId(QStringLiteral("10004"));
        card.show();
        card.startAutoClose(2);
        for (int i = 0; i < ticks; ++i)
            QMetaObject::invokeMethod(&card, "sltRunTimer");
        if (ticks == 9)
            QCOMPARE(card.findChild<QPushButton*>("pushButton_cancel")->text(), QStringLiteral("再次发起"));
        m_server.server()->clearRequests();
        QSignalSpy release(mgr(), &RLiveMgr::sigReleasePkIcon);
        emit mgr()->sigClosePKSomeWidget();
        QVERIFY(!card.isVisible());
        QVERIFY(m_server.waitForRequest(kCancel));
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(kRandom).isEmpty());
        QCOMPARE(release.count(), 1);
    }

    // The kill panel: the lead or gap against the kill value, the warning
    // signal on every countdown update (the behind side's danger), and the
    // reset on close.
    void killPanel_data()
    {
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("other");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<bool>("danger");
        QTest::newRow("leading") << 12000 << 500
                                 << "领先 <span style=\"font-size:16px; color:#ffc247;\">1.1W</span> /1.0W"
                                 << "保持30s即可斩杀对手" << false;
        QTest::newRow("behind") << 500 << 12000
                                << "落后 <span style=\"font-size:16px; color:#7bcfff;\">1.1W</span> /1.0W"
                                << "30s后即被对手斩杀" << true;
        QTest::newRow("even") << 700 << 700 << "领先 <span style=\"font-size:16px; color:#ffc247;\">0</span> /1.0W"
                              << "保持30s即可斩杀对手" << false;
    }

    void killPanel()
    {
        QFETCH(int, own);
        QFETCH(int, other);
        QFETCH(QString, value);
        QFETCH(QString, desc);
        QFETCH(bool, danger);
        RPKKillInfo info;
        QSignalSpy warn(rSignalsMgr::getInstance(), &rSignalsMgr::sigSetPkWarn);
        info.setKillCountdown(10000, own, other, 30, false);
        QCOMPARE(info.valueText(), value);
        QCOMPARE(info.descText(), desc);
        QVERIFY(info.isBehind() == danger);
        QCOMPARE(warn.count(), 1);
        QCOMPARE(warn.first(), (QList<QVariant> { false, danger }));
        // Again with the same values: the warning is sent again.
        info.setKillCountdown(10000, own, other, 30, false);
        QCOMPARE(warn.count(), 2);
        QCOMPARE(warn.last(), (QList<QVariant> { false, danger }));
        info.close();
        QCOMPARE(warn.last(), (QList<QVariant> { true, false }));
        QVERIFY(info.isLeadMode());
    }

    // The opening animation is queued when the panel first shows; while it
    // shows, the sword plays only for changed values (or a restore).
    void killPanelAnimations()
    {
        QWidget area;
        area.resize(800, 600);
        auto* info = new RPKKillInfo(&area);
        info->close();
        area.show();
        const auto swordPlays = [this] { return m_log.lines().filter(QStringLiteral("播放本地动画失败")).size(); };
        rFlashManager::startTimeoutMs = 100;
        info->setLeadValue(5000, 100, 50, false);
        QVERIFY(!m_log.lines().filter(QStringLiteral("添加flash: \"zsskkqdx013x\"")).isEmpty());
        // The opening ends (its files are absent here) and the sword follows.
        QTRY_COMPARE(info->startQueue()->queuedCount(), 0);
        QTRY_COMPARE(swordPlays(), 1);
        m_log.clear();
        info->setLeadValue(5000, 100, 50, false); // unchanged
        QCOMPARE(swordPlays(), 0);
        info->setLeadValue(5000, 200, 50, false); // changed
        QCOMPARE(swordPlays(), 1);
        info->setLeadValue(5000, 200, 50, true); // a restore always plays
        QCOMPARE(swordPlays(), 2);
        // After a close the first update counts as changed and opens again.
        info->close();
        m_log.clear();
        info->setLeadValue(5000, 0, 0, false);
        QVERIFY(!m_log.lines().filter(QStringLiteral("添加flash: \"zsskkqdx013x\"")).isEmpty());
    }

    // A negative kill countdown shows 0 and stops at the next tick.
    void killCountdownStops()
    {
        RPKKillInfo info;
        info.setKillCountdown(100, 900, 0, -4, false);
        QCOMPARE(info.descText(), QStringLiteral("保持0s即可斩杀对手"));
        info.sltTimerKeepKillMoment();
        QCOMPARE(info.descText(), QStringLiteral("保持0s即可斩杀对手"));
    }

    // The banner counts down to the kill moment, ignores a countdown of 0,
    // and opens the rule window centred on the screen rectangle; the rule
    // takes its seconds from the public configuration.
    void killBannerAndRule()
    {
        RPKKillRemind remind;
        remind.startCountdown(3);
        QCOMPARE(remind.text(), QStringLiteral("3秒后激活斩杀时刻"));
        remind.sltTimerEnterKillMoment();
        QCOMPARE(remind.text(), QStringLiteral("2秒后激活斩杀时刻"));
        remind.startCountdown(0);
        QCOMPARE(remind.text(), QStringLiteral("2秒后激活斩杀时刻"));
        remind.showKillMomentStarted();
        QCOMPARE(remind.text(), QStringLiteral("斩杀时刻已启动"));
        QCOMPARE(remind.width(), 139);

        QTest::mouseClick(&remind, Qt::LeftButton);
        RPKKillHelp* help = remind.helpWindow();
        QVERIFY(help->isVisible());
        QCOMPARE(help->pos(), peltra::test::centredOn(help, QRect(100, 50, 1000, 700)));
        const QString seconds
            = RPublicConfigMgr::getInstance()->getInfoByDefine(RPKKillHelp::kSecondsDefine).configValue;
        QVERIFY(help->ruleText().contains(QStringLiteral("斩杀状态维持%1秒").arg(seconds)));
        QVERIFY(!help->ruleText().contains(QStringLiteral("{1}")));
        help->findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
        QVERIFY(!help->isVisible());
    }

    // The result dialog finishes once per showing: a late deactivation after
    // it finished cannot end a newer PK; the next showing finishes again.
    void resultFinishesOnce()
    {
        QWidget panel;
        panel.resize(900, 700);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto* result = new RPKKillResult(&panel);
        result->toSetType(0, {}, 8888);
        result->startAutoClose();
        result->showUnlessMinimized();
        // The host has pressed on it: it is the active one.
        QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, result->geometry().center());
        {
            CloseSignals signals_;
            QEvent deactivate(QEvent::WindowDeactivate);
            QApplication::sendEvent(result, &deactivate);
            QCOMPARE(signals_.order, (QStringList { "closeAll", "release", "panel" }));
            QVERIFY(!result->isVisible());
            QApplication::sendEvent(result, &deactivate);
            result->closeResult(); // a new PK starting
            QCOMPARE(signals_.order.size(), 3 + 3);
            QApplication::sendEvent(result, &deactivate);
            QCOMPARE(signals_.order.size(), 6);
        }
        // Marked for punishment: only its own signal, once.
        result->setStopForPunishment();
        result->refreshResult();
        result->startAutoClose();
        result->showUnlessMinimized();
        QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, result->geometry().center());
        QSignalSpy punish(result, &RPKKillResult::sigPKResultStopForPunishment);
        CloseSignals signals_;
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(result, &deactivate);
        QApplication::sendEvent(result, &deactivate);
        QCOMPARE(punish.count(), 1);
        QVERIFY(signals_.order.isEmpty());
        delete result;
    }

    // The results come inside the window they belong to: children of its
    // overlay, centred in it, moving and hiding with it; once the host has
    // pressed on one, a press elsewhere in the window ends it.
    void resultsAreDrawnInsideTheirWindow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("kill result") << QStringLiteral("kill");
        QTest::newRow("fight result") << QStringLiteral("fight");
    }

    void resultsAreDrawnInsideTheirWindow()
    {
        QFETCH(QString, kind);
        QWidget panel;
        panel.resize(900, 700);
        peltra::markLiveWindow(&panel);
        auto* content = new QPushButton(&panel);
        content->setGeometry(panel.rect());
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QDialog* result = nullptr;
        if (kind == QLatin1String("kill")) {
            auto* kill = new RPKKillResult(&panel);
            kill->toSetType(0, {}, 8888);
            kill->startAutoClose();
            kill->showUnlessMinimized();
            result = kill;
        } else {
            auto* fight = new RpkResultWidget(&panel);
            fight->fillResult(0, {});
            fight->show();
            fight->startAutoClose();
            result = fight;
        }
        QVERIFY(!result->isWindow());
        QCOMPARE(peltra::overlayWindowOf(result), &panel);
        QCOMPARE(result->geometry().center(), panel.rect().center());
        QVERIFY(result->isVisible());
        const QPoint before = result->mapToGlobal(QPoint(0, 0));
        panel.move(panel.pos() + QPoint(30, 20));
        QTRY_COMPARE(result->mapToGlobal(QPoint(0, 0)), before + QPoint(30, 20));
        panel.hide();
        QVERIFY(!result->isVisible());
        panel.show();
        QVERIFY(result->isVisible());

        CloseSignals signals_;
        // Shown without taking the keys: the window's deactivation does not
        // reach it until the host has pressed on it.
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(result, &deactivate);
        QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(signals_.order.isEmpty());
        QVERIFY(result->isVisible());
        const QPoint onIt = result->geometry().center();
        QVERIFY(result == panel.childAt(onIt) || result->isAncestorOf(panel.childAt(onIt)));
        QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, onIt);
        QVERIFY(signals_.order.isEmpty());
        QVERIFY(result->isVisible());
        QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(signals_.order, (QStringList { "closeAll", "release", "panel" }));
        QVERIFY(!result->isVisible());
        delete result;
    }

    // The anchor's nickname is plain text cut at 180 pixels; the value keeps
    // its unit.
    void resultNameAndValue()
    {
        // A visitor in another anchor's fighting room: the result names that anchor.
        const QString anchorId = QStringLiteral("10002");
        const QString longName = QStringLiteral("<b>一个名字特别特别特别特别长的主播</b>");
        RProtoMsgPtr detail = LocalServerFixture::message(
            QStringLiteral("MyCmd.getUserDetail"), { { "userId", anchorId }, { "nickName", longName } });
        rUserInfoManager::getInstance()->updateUserInfo(detail.data(), false);
        const int mode = mgr()->m_liveMode;
        const bool inRoom = mgr()->m_isInRoom;
        const QString roomAnchor = mgr()->m_roomAnchorId;
        mgr()->m_liveMode = 1;
        mgr()->m_isInRoom = true;
        mgr()->m_roomAnchorId = anchorId;
        RPKKillResult result;
        result.toSetType(0, {}, 12345);
        mgr()->m_liveMode = mode;
        mgr()->m_isInRoom = inRoom;
        mgr()->m_roomAnchorId = roomAnchor;
        QCOMPARE(result.scoreText(), QStringLiteral("PK值：1.2万"));
        auto* name = result.findChild<QLabel*>(QStringLiteral("label_name"));
        QCOMPARE(name->textFormat(), Qt::PlainText);
        QCOMPARE(result.nameText().left(5), QStringLiteral("<b>一个"));
        QVERIFY(result.nameText().endsWith(QChar(0x2026)));
        QVERIFY(QFontMetrics(name->font()).horizontalAdvance(result.nameText()) <= 180);
    }

    // The figures show half a second after the animation starts.
    void resultShowsFiguresLater()
    {
        RPKKillResult result;
        QCOMPARE(result.windowTitle(), QStringLiteral("PK结果"));
        const int old = RPKKillResult::showMainDelayMs;
        RPKKillResult::showMainDelayMs = 20;
        result.show();
        result.toSetType(1, {}, 0);
        QWidget* info = result.findChild<QWidget*>(QStringLiteral("widget_info"));
        QVERIFY(info->isHidden());
        QTRY_VERIFY(!info->isHidden());
        RPKKillResult::showMainDelayMs = old;
        result.closeResult();
    }

    // The result badges: one style per result type; other values change nothing.
    void resultBadges_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("picture");
        QTest::newRow("win") << 0 << "shengli_xiaotu_80px.png";
        QTest::newRow("draw") << 1 << "pinju_xiaotu_80px.png";
        QTest::newRow("lose") << 2 << "shibai_xiaotu_80px.png";
        QTest::newRow("kill win") << 3 << "live_pk_zssl_icon.png";
        QTest::newRow("kill lose") << 4 << "live_pk_zssb_icon.png";
    }

    void resultBadges()
    {
        QFETCH(int, type);
        QFETCH(QString, picture);
        RpkResultIconWidget icon;
        icon.setResultType(type);
        QVERIFY(icon.iconStyle().contains(picture));
        icon.setResultType(7);
        QCOMPARE(icon.resultType(), type);
        QVERIFY(icon.iconStyle().contains(picture));
    }

    // The settlement window: empty seats, combat power in its units, an
    // unknown result leaving the banner; it ends the PK once.
    void settlement_data()
    {
        QTest::addColumn<qint64>("score");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << qint64(6888) << "战斗力: 6888";
        QTest::newRow("万") << qint64(65000) << "战斗力: 6.5万";
        QTest::newRow("亿") << qint64(123456789) << "战斗力: 1.2亿";
    }

    void settlement()
    {
        QFETCH(qint64, score);
        QFETCH(QString, text);
        QCOMPARE(RpkResultWidget::powerText(score), text);
    }

    void settlementWindow()
    {
        RpkResultWidget window;
        window.fillResult(1, {});
        QCOMPARE(window.findChild<QLabel*>("label_icon")->styleSheet(),
            QStringLiteral("border-image: url(:/pinju_danchuang.png);"));
        for (const char* name : { "label_firstName", "label_secondName", "label_thirdName" })
            QCOMPARE(labelText(&window, name), QStringLiteral("虚位以待"));
        for (const char* name : { "label_firstNum", "label_secondNum", "label_thirdNum" })
            QVERIFY(window.findChild<QLabel*>(name)->isHidden());
        window.fillResult(5, {});
        QCOMPARE(window.findChild<QLabel*>("label_icon")->styleSheet(),
            QStringLiteral("border-image: url(:/pinju_danchuang.png);"));

        stFightUserInfo fan;
        fan.userName = QStringLiteral("<b>阿王</b>");
        fan.score = 65000;
        fan.funLevel = 3;
        window.fillResult(0, { fan });
        QCOMPARE(window.findChild<QLabel*>("label_firstName")->textFormat(), Qt::PlainText);
        QCOMPARE(labelText(&window, "label_firstNum"), QStringLiteral("战斗力: 6.5万"));
        QCOMPARE(labelText(&window, "label_secondName"), QStringLiteral("虚位以待"));

        window.show();
        window.startAutoClose();
        CloseSignals signals_;
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&window, &deactivate);
        QApplication::sendEvent(&window, &deactivate);
        QCOMPARE(signals_.order, (QStringList { "closeAll", "release", "panel" }));
    }

    // The give-up confirmation: the question and the confirmation's effect
    // by mode (another mode changes nothing); the exit request names the
    // client's room; in modes 0 and 2 the PK closes once it has finished,
    // whatever its answer; cancel and the cross send nothing.
    void giveUpConfirmation_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("exitState");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("closesPk");
        const QString run = QStringLiteral("若是现在逃跑，则是对方\n胜利，真的要逃跑吗？");
        QTest::newRow("run away") << 0 << 1 << run << true;
        QTest::newRow("run away, refused") << 0 << 3040 << run << true;
        QTest::newRow("disconnect after a win") << 1 << 1 << "现在是惩罚时间，是否确认断开？" << false;
        QTest::newRow("run from the punishment") << 2 << 1 << "现在是惩罚时间，是否确认逃跑？" << true;
        QTest::newRow("unknown mode keeps mode 0") << 7 << 1 << run << true;
    }

    void giveUpConfirmation()
    {
        QFETCH(int, mode);
        QFETCH(int, exitState);
        QFETCH(QString, question);
        QFETCH(bool, closesPk);
        const QString exit = QStringLiteral("LiveRoomCmd.exitFight");
        m_server.onReply(exit, LocalServerFixture::reply(exitState));
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("LP10001"));
        RGiveUpPkWidget dialog;
        QCOMPARE(dialog.size(), QSize(247, 158));
        dialog.setMode(mode);
        QCOMPARE(labelText(&dialog, "label_txt"), question);
        dialog.show();
        auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("pushButton_close"));
        auto* cross = dialog.findChild<QPushButton*>(QStringLiteral("pushButton_title_close"));
        QCOMPARE(cancel->text(), QStringLiteral("取消"));
        QCOMPARE(cross->geometry(), QRect(217, 12, 18, 18));
        m_server.server()->clearRequests();
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        dialog.show();
        QTest::mouseClick(cross, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(exit).isEmpty());

        CloseSignals closing;
        QSignalSpy closePk(&dialog, &RGiveUpPkWidget::sigClosepk);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_sure")), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QVERIFY(m_server.waitForRequest(exit));
        QCOMPARE(
            m_server.lastRequest(exit).message->toJsonObject().value("roomId").toString(), QStringLiteral("LP10001"));
        if (closesPk) {
            QTRY_COMPARE(closePk.count(), 1);
            QTRY_COMPARE(closing.order, (QStringList { "panel", "release" }));
        } else {
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(peltra::test::syncWithServer()); // the exit's continuation has run
            QCOMPARE(closePk.count(), 0);
            QVERIFY(closing.order.isEmpty());
        }
        m_server.server()->off(exit);
    }

    // Its texts fit: the question in its label, the buttons' words on them.
    void giveUpTextsFit()
    {
        RGiveUpPkWidget dialog;
        dialog.show();
        for (int mode = 0; mode < 3; ++mode) {
            dialog.setMode(mode);
            auto* label = dialog.findChild<QLabel*>(QStringLiteral("label_txt"));
            const QRect needed
                = QFontMetrics(label->font()).boundingRect(label->rect(), label->alignment(), label->text());
            QVERIFY2(label->rect().contains(needed), qPrintable(label->text()));
        }
        for (auto* button : dialog.findChildren<QPushButton*>()) {
            if (!button->text().isEmpty())
                QVERIFY(QFontMetrics(button->font()).horizontalAdvance(button->text()) < button->width());
        }
        QVERIFY(dialog.grab().save(QStringLiteral("/tmp/pkvote-giveup.png")));
    }

    // Only the title band above the question drags the dialog.
    void giveUpDragsByItsTitleBand_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("moves");
        QTest::newRow("title band") << 20 << true;
        QTest::newRow("top edge") << 0 << false;
        QTest::newRow("below the band") << 48 << false;
    }

    void giveUpDragsByItsTitleBand()
    {
        QFETCH(int, y);
        QFETCH(bool, moves);
        RGiveUpPkWidget dialog;
        dialog.move(200, 200);
        dialog.show();
        const QPoint start = dialog.pos();
        peltra::test::MoveAsks asked(&dialog);
        const QPoint at(60, y);
        QMouseEvent press(
            QEvent::MouseButtonPress, at, dialog.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &press);
        const QPoint to = at + QPoint(30, 40);
        QMouseEvent move(QEvent::MouseMove, to, dialog.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &move);
        QMouseEvent release(
            QEvent::MouseButtonRelease, to, dialog.mapToGlobal(to), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &release);
        // (The window manager moves it; refused here, it stays.)
        QCOMPARE(asked.count(), moves ? 1 : 0);
        QCOMPARE(dialog.pos(), start);
    }

    // A prop buff's badge: arrow, ring colour and seconds by its text; a past
    // end or an empty text hides it with nothing emitted; the countdown shows
    // every second down to "1s", then hides the badge and says so once.
    void propBuff_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<bool>("arrow");
        QTest::addColumn<QColor>("ring");
        QTest::newRow("10%") << "10%" << 15 << true << true << QColor(64, 226, 255);
        QTest::newRow("20%") << "20%" << 3 << true << true << QColor(254, 221, 58);
        QTest::newRow("unknown text") << "30%" << 15 << true << false << QColor(Qt::transparent);
        QTest::newRow("ended") << "10%" << -1 << false << false << QColor(Qt::transparent);
        QTest::newRow("no text") << "" << 15 << false << false << QColor(Qt::transparent);
    }

    void propBuff()
    {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        QFETCH(bool, runs);
        QFETCH(bool, arrow);
        QFETCH(QColor, ring);
        static const QDateTime now = QDateTime::currentDateTime();
        RPKPropBuff::s_now = [] { return now; };
        QWidget bar;
        RPKPropBuff badge(&bar);
        bar.show();
        QVERIFY(badge.isVisible()); // made cleared, shown empty with the bar
        QSignalSpy closed(rSignalsMgr::getInstance(), &rSignalsMgr::sigPKBuffBarClose);
        QCOMPARE(badge.startBuff(now.addSecs(seconds), text), runs);
        QCOMPARE(badge.isVisible(), runs);
        const auto* arrowLabel = badge.findChild<QLabel*>(QStringLiteral("label_arrow"));
        QCOMPARE(!arrowLabel->pixmap(Qt::ReturnByValue).isNull(), arrow);
        if (!runs) {
            QCOMPARE(closed.count(), 0);
            RPKPropBuff::s_now = &QDateTime::currentDateTime;
            return;
        }
        QCOMPARE(badge.ringColour(), ring);
        // The countdown's style applies (Qt drops a rule it cannot parse).
        QVERIFY(m_log.lines().filter(QStringLiteral("Could not parse stylesheet")).isEmpty());
        auto* left = badge.findChild<QLabel*>(QStringLiteral("label_second"));
        QStringList shown { left->text() };
        for (int i = 0; i < seconds; ++i) {
            badge.sltTimerSecondTimeout();
            shown << left->text();
        }
        QCOMPARE(shown.first(), QStringLiteral("%1s").arg(seconds));
        QCOMPARE(shown.at(seconds - 1), QStringLiteral("1s"));
        QCOMPARE(closed.count(), 1);
        QVERIFY(!badge.isVisible());
        RPKPropBuff::s_now = &QDateTime::currentDateTime;
    }

    // The ring runs full from 60 seconds on and shrinks by 6 degrees a second.
    void propBuffRing()
    {
        static const QDateTime now = QDateTime::currentDateTime();
        RPKPropBuff::s_now = [] { return now; };
        RPKPropBuff badge;
        badge.startBuff(now.addSecs(90), QStringLiteral("10%"));
        QCOMPARE(badge.ringDegrees(), 360); // 89 left after the first tick
        for (int i = 0; i < 30; ++i)
            badge.sltTimerSecondTimeout();
        QCOMPARE(badge.secondsLeft(), 59);
        QCOMPARE(badge.ringDegrees(), 354);
        RPKPropBuff::s_now = &QDateTime::currentDateTime;
    }

    // Every outcome of the friend-wait card hides its seconds; no answer
    // included.
    void waitCardOutcomesHideTheSeconds_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("no answer") << 1;
        QTest::newRow("refused") << 2;
        QTest::newRow("matched") << 3;
    }

    void waitCardOutcomesHideTheSeconds()
    {
        QFETCH(int, type);
        RWaitpkResponse card;
        emit mgr()->sigInitializeWaitResponseWidget(QStringLiteral("10002"), QStringLiteral("星河主播"),
            QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("5分钟"), 15);
        card.startWaiting();
        auto* seconds = card.findChild<QLabel*>(QStringLiteral("label_time"));
        QVERIFY(seconds->isVisibleTo(&card));
        emit mgr()->sigChangeWaitResponseWidget(type);
        QVERIFY(!seconds->isVisibleTo(&card));
        QVERIFY(!card.isWaiting());
        card.stopTimer();
    }

    // The invitation card hands over to the answer dialog: the seconds left
    // go with the invitation and the card hides, its count going on unseen.
    void invitationCardHandsOver()
    {
        QWidget area;
        area.resize(400, 300);
        RpkAcceptorThumbnailWidget card(&area);
        area.show();
        card.startCountdown(7);
        card.setInviteInfo(
            QStringLiteral("10002"), QStringLiteral("星河主播"), QStringLiteral("T"), QStringLiteral("C"));
        card.show();
        QSignalSpy handed(&card, &RpkAcceptorThumbnailWidget::sigShowAcceptorInfo);
        QTest::mouseClick(card.findChild<QPushButton*>(QStringLiteral("pushButton_showInfo")), Qt::LeftButton);
        QCOMPARE(handed.count(), 1);
        QCOMPARE(handed.at(0).at(0).value<pkAcceptInfo>().inviterId, QStringLiteral("10002"));
        QVERIFY(card.isHidden());
        QVERIFY(card.isCountingDown());
        card.stopCountdown();
    }

    // The random match's invitation names nobody: the logo and its line on
    // the small form, every text fitting its place.
    void mysteryInvitation()
    {
        RMysteryInvitedWidget window;
        window.setInviterId(QStringLiteral("10002"));
        window.startCountdown(15);
        window.show();
        QCOMPARE(window.size(), QSize(188, 82));
        QCOMPARE(labelText(&window, "label_txt"), QStringLiteral("神秘人发起约战"));
        QCOMPARE(labelText(&window, "label_time"), QStringLiteral("15S"));
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
                    qPrintable(label->text()));
            QVERIFY(!label->text().contains(QStringLiteral("10002")));
        }
        QVERIFY(window.grab().save(QStringLiteral("/tmp/pkvote-mystery.png")));
        window.stopCountdown();
    }

    // The result dialog's second and third seats wear the frame and tag of
    // the outcome.
    void resultSeatFrames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("tag");
        QTest::newRow("win") << 0 << "202, 17, 7"
                             << "live_jiesuan_winner_zg_bg.png";
        QTest::newRow("draw") << 1 << "48, 233, 149"
                              << "live_jiesuan_draw_zg_bg.png";
        QTest::newRow("lose") << 2 << "110, 192, 255"
                              << "live_jiesuan_fail_zg_bg.png";
        QTest::newRow("kill lose") << 4 << "110, 192, 255"
                                   << "live_jiesuan_fail_zg_bg.png";
    }

    void resultSeatFrames()
    {
        QFETCH(int, type);
        QFETCH(QString, colour);
        QFETCH(QString, tag);
        RPKKillResult result;
        result.toSetType(type, {}, 0);
        for (const char* seat : { "second", "third" }) {
            const QString frame = QStringLiteral("label_%1Default").arg(QLatin1String(seat));
            QCOMPARE(result.findChild<QLabel*>(frame)->styleSheet(),
                QStringLiteral("#%1 { border: 2px solid rgb(%2); border-radius: 22px; }").arg(frame, colour));
            const QString desc = QStringLiteral("label_%1Desc").arg(QLatin1String(seat));
            QVERIFY(result.findChild<QLabel*>(desc)->styleSheet().contains(QStringLiteral("url(:/%1)").arg(tag)));
            QCOMPARE(labelText(&result, qPrintable(desc)), QStringLiteral("最强助攻"));
        }
        QCOMPARE(labelText(&result, "label_title"), QStringLiteral("我方贡献前三"));
        for (int k = 0; k < 3; ++k)
            QCOMPARE(result.seatName(k), QStringLiteral("虚位以待"));
        result.closeResult();
    }

    // The Flash view's extra stretch: kept, and values of 0 or less count as none.
    void flashExtraScale()
    {
        kestra::FlashView view;
        QCOMPARE(view.extraScaleX(), 1.0f);
        view.setExtraScale(0.5f, 2.0f);
        QCOMPARE(view.extraScaleX(), 0.5f);
        QCOMPARE(view.extraScaleY(), 2.0f);
        view.setExtraScale(0.0f, -1.0f);
        QCOMPARE(view.extraScaleX(), 1.0f);
        QCOMPARE(view.extraScaleY(), 1.0f);
    }

    // Each new window for a look.
    void grabs()
    {
        RPKActionBar bar;
        for (int mode = 0; mode < 3; ++mode) {
            bar.prompt(mode)->show();
            QVERIFY(bar.prompt(mode)->grab().save(QStringLiteral("/tmp/i28-prompt%1.png").arg(mode)));
            bar.prompt(mode)->close();
        }
        RPKKillRemind remind;
        remind.startCountdown(88);
        QVERIFY(remind.grab().save(QStringLiteral("/tmp/i28-remind.png")));
        remind.helpWindow()->show();
        QVERIFY(remind.helpWindow()->grab().save(QStringLiteral("/tmp/i28-killhelp.png")));
        RPKKillInfo info;
        info.setKillCountdown(10000, 12000, 500, 9, true);
        QVERIFY(info.grab().save(QStringLiteral("/tmp/i28-killinfo.png")));
        RpkResultWidget window;
        stFightUserInfo fan;
        fan.userName = QStringLiteral("路过的鲸鱼");
        fan.score = 98000;
        window.fillResult(0, { fan, fan });
        window.show();
        QVERIFY(window.grab().save(QStringLiteral("/tmp/i28-settlement.png")));
        window.closeResult();
    }

private:
    LocalServerFixture m_server;
    LogCapture m_log;
};

PELTRA_TEST_MAIN(TestPkBattle)
#include "tst_pkbattle.moc"
