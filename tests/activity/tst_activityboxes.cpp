/*
 * Drives the activity boxes as real widgets against a local server and checks what they show, send
 * and signal. Data reaches a box through its own methods, through the shared signal object or as a
 * server reply, and most countdowns are stepped by hand instead of waiting for real seconds. The
 * server, the configuration and the user manager are shared by all the tests, so scripted replies
 * and recorded requests outlive the test that made them. For that reason a test takes the request
 * count first or clears the list before it counts.
 */
#include "Shot.h"
#include "support/LocalServerFixture.h"
#include "support/ModalAnswer.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include "activity/RocketBoxWidget.h"
#include "activity/rAnnualBox.h"
#include "activity/rAnnualBoxList.h"
#include "activity/rBonusBox.h"
#include "activity/rLoveBox.h"
#include "activity/rLoveBoxPlayer.h"
#include "activity/rRedEnveLopeBox.h"
#include "activity/rRedEnvelopeExplain.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/MyMessageBox.h"
#include "widgets/SecondTicker.h"
#include "widgets/rSignalsMgr.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using peltra::test::LocalServerFixture;

namespace {

// Looks a label up by its object name. A label that does not exist gives "<missing>", so the
// comparison fails with a readable value instead of a crash, and a missing label stays distinct
// from an empty one.
QString text(const QWidget* widget, const char* name)
{
    const auto* label = widget->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

// Asks for the child's own hidden flag and not isVisible(), so the answer does not depend on
// whether the parents are on screen. A child that does not exist counts as not shown.
bool shown(const QWidget* widget, const char* name)
{
    const auto* child = widget->findChild<QWidget*>(QLatin1String(name));
    return child && !child->isHidden();
}

// One box with 50 s left, which is under the 60 s cap of the rocket countdown.
ActivityInfo rocket(const QString& boxId, bool open = false)
{
    ActivityInfo info;
    info.num = 1;
    info.overTime = 50;
    info.isOpen = open;
    info.boxId = boxId;
    return info;
}

// The signed-in user as the server describes them, with or without the cloak.
bool signInWithCloak(LocalServerFixture& server, bool cloak)
{
    const QString detail = QStringLiteral("MyCmd.getUserDetail");
    // The reply has to be in place before the request below goes out.
    server.onReply(detail,
        LocalServerFixture::reply(1,
            LocalServerFixture::message(
                detail, { { "userId", LocalServerFixture::kSignedInUser }, { "isWarriorCloak", cloak } })));
    peltra::test::settle(
        rUserInfoManager::getInstance()->requestUserDetail(LocalServerFixture::kSignedInUser, false, 0));
    // Tells whether the user manager really took the wanted state over. Callers put this in
    // QVERIFY, so a failed sign-in stops the test here and not later at a dialog that is missing
    // or unexpected.
    return rUserInfoManager::getInstance()->isMyCloakOn() == cloak;
}

// Counts the labels in visible message boxes that contain the text. It counts labels, not boxes,
// so one box with two matching labels gives 2.
int visibleMessages(const QString& text)
{
    int found = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<MyMessageBox*>(window);
        // A closed box can still be among the top-level widgets, so hidden ones are left out.
        if (!box || !box->isVisible()) {
            continue;
        }
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            found += label->text().contains(text) ? 1 : 0;
        }
    }
    return found;
}

// The time left is given in milliseconds, while the box shows whole seconds.
ActivityInfo rain(int num, qint64 leftMs)
{
    ActivityInfo info;
    info.num = num;
    info.leftTime = leftMs;
    return info;
}

} // namespace

class TestActivityBoxes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        // The requests take their room from this configuration; the explanation test expects
        // exactly this id on the server side.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("LP10001"));
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
    }

    void cleanupTestCase() { m_server.stop(); }

    // Held by value and made without parent by the live room: nothing may be
    // requested and nothing shown until data arrives.
    void boxesStartHiddenWithoutRequests()
    {
        // Counted before the widgets are built, so that requests of other tests do not matter.
        // Only the difference made by the eight constructors is checked at the end.
        const int before
            = m_server.server() ? m_server.requests(QStringLiteral("HongBaoRainCmd.getRoomHongBaoList")).size() : 0;
        RocketBoxWidget rocket;
        rRedEnveLopeBox envelope;
        rRedEnvelopeExplain explain;
        rLoveBoxPlayer player;
        // The badge is a child of the player and both live on the stack. Locals are destroyed in
        // reverse order, so the badge goes first and takes itself out of the player's children;
        // declared the other way round, the player would delete a stack object.
        rLoveBox love(&player);
        rBonusBox bonus;
        rAnnualBox annual;
        rAnnualBoxList list;
        for (QWidget* widget : std::initializer_list<QWidget*> { &rocket, &envelope, &player, &love, &annual }) {
            QVERIFY2(widget->isHidden(), widget->metaObject()->className());
        }
        QCOMPARE(m_server.requests(QStringLiteral("HongBaoRainCmd.getRoomHongBaoList")).size(), before);
    }

    // The rain list asks for the configured room and builds one row per
    // rain, in reply order, with the level picture; a wide summoned name
    // widens its row only.
    void explanationListsTheRoomsRains()
    {
        rRedEnvelopeExplain explain;
        // The two rains differ on purpose: the first has level 1, the second carries no level at
        // all. That second one shows what a row does with a field the server left out.
        m_server.on(QStringLiteral("HongBaoRainCmd.getRoomHongBaoList"), [](const RLocalRequest&) {
            return LocalServerFixture::reply(1,
                LocalServerFixture::message(QStringLiteral("HongBaoRainCmd.getRoomHongBaoList"),
                    { { QStringLiteral("list"),
                        QJsonArray { QJsonObject { { QStringLiteral("hongbaoId"), QStringLiteral("a") },
                                         { QStringLiteral("texts"),
                                             QJsonArray { QStringLiteral("用户甲"), QStringLiteral("主播乙"),
                                                 QStringLiteral("精灵孩子王") } },
                                         { QStringLiteral("level"), 1 } },
                            QJsonObject { { QStringLiteral("texts"),
                                QJsonArray { QStringLiteral("用户丙"), QStringLiteral("主播丁"),
                                    QStringLiteral("快乐星球孩子王") } } } } } }));
        });
        explain.requestHongBaoList(3);
        QVERIFY(m_server.waitForRequest(QStringLiteral("HongBaoRainCmd.getRoomHongBaoList")));
        const RLocalRequest request = m_server.lastRequest(QStringLiteral("HongBaoRainCmd.getRoomHongBaoList"));
        QString roomId;
        // Starts at a value other than the 3 that is asked for, so the comparison passes only if
        // the request really carried the number.
        qint32 before = 0;
        request.message->getString(QStringLiteral("roomId"), roomId);
        request.message->getInt32(QStringLiteral("before"), before);
        QCOMPARE(roomId, QStringLiteral("LP10001"));
        QCOMPARE(before, 3);
        QTRY_VERIFY(explain.isVisible() || !explain.isHidden());
        // findChildren() lists siblings in child order, which is the order of creation unless they
        // are restacked, so index 0 is the first rain of the reply.
        const QList<rExplainItem*> rows = explain.findChildren<rExplainItem*>();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(text(rows.at(0), "label_e1"), QStringLiteral("用户甲"));
        QVERIFY(rows.at(0)
                    ->findChild<QLabel*>(QStringLiteral("label_image"))
                    ->styleSheet()
                    .contains(QStringLiteral("61Top1n.png")));
        // The missing level is read as 0: level 1 gave 61Top1n.png above, and this row gets
        // 61Top0n.png.
        QVERIFY(rows.at(1)
                    ->findChild<QLabel*>(QStringLiteral("label_image"))
                    ->styleSheet()
                    .contains(QStringLiteral("61Top0n.png")));
        QCOMPARE(rows.at(0)->maximumWidth() == 292, false);
        QCOMPARE(rows.at(1)->width(), 292);

        // A failed request leaves the list empty: the old rows go when it is sent.
        m_server.onReply(QStringLiteral("HongBaoRainCmd.getRoomHongBaoList"),
            LocalServerFixture::reply(5, {}, QStringLiteral("失败")));
        explain.requestHongBaoList(3);
        // Keeps the event loop running until the rows are gone, so the check also holds if they
        // are deleted later and not within the call.
        QTRY_COMPARE(explain.findChildren<rExplainItem*>().size(), 0);
    }

    // The embedded server answers the list and the annual boxes from its world.
    void embeddedServerAnswersTheRainLists()
    {
        // The test before this one leaves a failure reply scripted for the same command, and the
        // two rows expected below cannot come from that reply. The restart therefore comes before
        // the first request.
        m_server.stop();
        QVERIFY(m_server.start());
        rRedEnvelopeExplain explain;
        explain.requestHongBaoList(3);
        QTRY_COMPARE(explain.findChildren<rExplainItem*>().size(), 2);

        rAnnualBoxList list;
        list.requestRainInfoList(false);
        QTRY_VERIFY(!list.isHidden());
        QCOMPARE(list.infoList().size(), 1);
        QCOMPARE(list.infoList().at(0).nickName, QStringLiteral("星河主播"));
    }

    // A click toggles the list: the second one hides it without a request;
    // the cross-room kind asks with an empty room id; a failure is a toast.
    void annualListTogglesAndAsksForTheRightRoom()
    {
        rAnnualBoxList list;
        m_server.on(QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainInfoList"), [](const RLocalRequest&) {
            return LocalServerFixture::reply(1,
                LocalServerFixture::message(QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainInfoList"),
                    { { QStringLiteral("infoList"),
                        QJsonArray { QJsonObject { { QStringLiteral("nickName"), QStringLiteral("六个字的名字") },
                            { QStringLiteral("anchorName"), QStringLiteral("主播") },
                            { QStringLiteral("type"), 2 } } } } }));
        });
        // The test before this one has already sent this command, so its requests may still be
        // recorded. Waiting for sent + 1 makes sure that the request examined below is the new
        // one: with 1 recorded earlier, the wait is for the second.
        const int sent = m_server.requests(QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainInfoList")).size();
        list.requestRainInfoList(true);
        QVERIFY(m_server.waitForRequest(QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainInfoList"), sent + 1));
        // Starts with a text that is not empty, so the empty room id below must have been written
        // by getString().
        QString roomId = QStringLiteral("<unset>");
        m_server.lastRequest(QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainInfoList"))
            .message->getString(QStringLiteral("roomId"), roomId);
        QCOMPARE(roomId, QString());
        QTRY_VERIFY(!list.isHidden());
        // Cross-room rows shorten a six-character name to four and "...".
        bool shortened = false;
        // The name has six characters, and the row keeps the first four and adds three dots. Every
        // label of the list is searched, so the check does not depend on the name of the label.
        for (const QLabel* label : list.findChildren<QLabel*>()) {
            shortened = shortened || label->text() == QStringLiteral("六个字的...");
        }
        QVERIFY(shortened);

        // The list is showing at this point, so this call only hides it, whatever kind of room it
        // asks for.
        list.requestRainInfoList(false);
        QVERIFY(list.isHidden());
        // A request sent by mistake could still be on its way. The sync with the server comes
        // before the count, so that such a request would be included.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainInfoList")).size(), sent + 1);

        // The spy is set up before the request, so the toast cannot be missed.
        QSignalSpy toast(rSignalsMgr::getInstance(), &rSignalsMgr::sigLiveToast);
        m_server.onReply(QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainInfoList"),
            LocalServerFixture::reply(7, {}, QStringLiteral("活动已结束")));
        // The list is hidden again, so this call does send a request. Its failure has to leave the
        // list hidden and pass the server's text on as the toast.
        list.requestRainInfoList(false);
        QVERIFY(toast.wait());
        QCOMPARE(toast.at(0).at(0).toString(), QStringLiteral("活动已结束"));
        QVERIFY(list.isHidden());
    }

    // Hiding the box button hides the list through its signal; a release of
    // the left button asks for the list, other buttons do nothing.
    void annualBoxBadgeCountdownAndSignals_data()
    {
        // The badge and its text are separate columns because the text is set even when the badge
        // is hidden: one box gives the text "1" but no badge, and the badge appears from two boxes
        // on.
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("countdown");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<QString>("badgeText");
        QTest::addColumn<QString>("countdownText");
        QTest::addColumn<QString>("afterTick"); // the countdown after one shared tick
        QTest::newRow("one box, no badge") << 1 << 30 << true << false << "1"
                                           << "30s"
                                           << "29s";
        QTest::newRow("two boxes") << 2 << 30 << true << true << "2"
                                   << "30s"
                                   << "29s";
        // Counts above 99 are shown as 99+, so 150 does not appear as a number.
        QTest::newRow("many boxes") << 150 << 5 << true << true << "99+"
                                    << "5s"
                                    << "4s";
        // A countdown below zero is shown as 0s and stays there on the next tick; it does not run
        // on to -6.
        QTest::newRow("negative countdown") << 3 << -5 << true << true << "3"
                                            << "0s"
                                            << "0s";
        QTest::newRow("no boxes") << 0 << 30 << false << false << "0"
                                  << "30s" // the hidden box keeps its last text
                                  << "30s";
    }

    // Qt Test runs this once for each row of the _data slot with the same name, and the host and
    // the box are built anew each time.
    void annualBoxBadgeCountdownAndSignals()
    {
        QFETCH(int, num);
        QFETCH(int, countdown);
        QFETCH(bool, visible);
        QFETCH(bool, badge);
        QFETCH(QString, badgeText);
        QFETCH(QString, countdownText);
        QFETCH(QString, afterTick);
        QWidget host;
        rAnnualBox box(&host);
        host.show();
        box.setRainInfo(LocalServerFixture::message(QStringLiteral("RedPacketRainResult.RoomRedPacketRainInfo"),
            { { QStringLiteral("num"), num }, { QStringLiteral("countdown"), countdown },
                { QStringLiteral("rainId"), QStringLiteral("r1") }, { QStringLiteral("type"), 1 },
                { QStringLiteral("isOnePieceHorn"), true } }));
        QCOMPARE(!box.isHidden(), visible);
        QCOMPARE(shown(&box, "label_num"), badge);
        QCOMPARE(text(&box, "label_num"), badgeText);
        QCOMPARE(text(&box, "label_text"), countdownText);
        // One step of the shared ticker stands for one second, so the row with 30 expects 29s
        // without any waiting.
        peltra::SecondTicker::instance()->advance();
        QCOMPARE(text(&box, "label_text"), afterTick);
        // The rest needs a box that can be clicked and closed, which the row without boxes does
        // not have.
        if (!visible) {
            return;
        }
        QSignalSpy open(&box, &rAnnualBox::sigOpenAnnualBox);
        QSignalSpy hidden(&box, &rAnnualBox::sigHideAnnualBox);
        // The right button comes first, while the count is still 0, so the one signal below can
        // only come from the left button.
        QTest::mouseClick(&box, Qt::RightButton);
        QCOMPARE(open.count(), 0);
        QTest::mouseClick(&box, Qt::LeftButton);
        QCOMPARE(open.count(), 1);
        QCOMPARE(open.at(0).at(0).toBool(), true);
        // Closing reports the hiding exactly once and sets the number of boxes to 0.
        box.closeBox();
        QCOMPARE(hidden.count(), 1);
        QCOMPARE(box.num(), 0);
        // A closed box counts no more.
        peltra::SecondTicker::instance()->advance();
        QCOMPARE(box.countdown(), 0);
    }

    // The rain box counts the announced seconds, then 60 seconds per further
    // rain, and closes after the last one.
    void rainBoxCountsEveryRainDown()
    {
        QWidget host;
        rRedEnveLopeBox box(&host);
        host.show();
        // The box hears of the rain through the shared signal object and not through a call. The
        // 2500 ms are cut to whole seconds, hence 2S.
        emit rSignalsMgr::getInstance()->sigRequestHongBaoRainInfoUpdate(rain(2, 2500));
        QVERIFY(!box.isHidden());
        QCOMPARE(text(&box, "label_redEnvelopeNum"), QStringLiteral("2"));
        QVERIFY(shown(&box, "label_redEnvelopeNum"));
        QCOMPARE(text(&box, "label_timerNum"), QStringLiteral("2S"));
        auto tick = [] { peltra::SecondTicker::instance()->advance(); };
        tick();
        QCOMPARE(text(&box, "label_timerNum"), QStringLiteral("1S"));
        tick();
        // Two ticks take the first rain from 2 to 0. One of the two rains is then left, and a
        // single rain shows no number.
        QCOMPARE(box.redEnvelopeNum(), 1);
        QVERIFY(!shown(&box, "label_redEnvelopeNum"));
        tick();
        // The second rain starts from 60, so its first tick shows 59S. The 59 ticks of the loop
        // below bring it to 0, and as no rain is left, the box closes.
        QCOMPARE(text(&box, "label_timerNum"), QStringLiteral("59S"));
        for (int i = 0; i < 59; ++i) {
            tick();
        }
        QVERIFY(box.isHidden());
        QCOMPARE(box.redEnvelopeNum(), 0);

        // A count below one closes the box at once; a press on the animation asks for the list.
        emit rSignalsMgr::getInstance()->sigRequestActivityRainInfoUpdate(rain(1, 120000));
        QVERIFY(!box.isHidden());
        QCOMPARE(text(&box, "label_timerNum"), QStringLiteral("120S"));
        tick();
        // The announced 120 s were shown unchanged, but the first tick lands on 59S, not on 119S.
        QCOMPARE(text(&box, "label_timerNum"), QStringLiteral("59S"));
        QSignalSpy clicked(&box, &rRedEnveLopeBox::sigMouseClicked);
        QSignalSpy iconClicked(&box, &rRedEnveLopeBox::sigIconMouseClicked);
        // Only a press is sent, without a release, so the signal has to come from the press
        // itself.
        QTest::mousePress(box.findChild<QWidget*>(QStringLiteral("webEngineView")), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        // The empty icon place over the animation's middle is the animation's;
        // once an activity's icon shows there, a press on it is the icon's.
        auto* icon = box.findChild<QLabel*>(QStringLiteral("label_Icon"));
        // The same label is pressed twice, without and with a picture. The first press must raise
        // only the count of the animation, from 1 to 2.
        QTest::mousePress(icon, Qt::LeftButton);
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(iconClicked.count(), 0);
        // A small picture set by hand takes the place of the activity's icon, so nothing has to be
        // loaded.
        QPixmap picture(8, 8);
        picture.fill(Qt::red);
        icon->setPixmap(picture);
        QTest::mousePress(icon, Qt::LeftButton);
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(iconClicked.count(), 1);
        emit rSignalsMgr::getInstance()->sigRequestActivityRainInfoUpdate(rain(0, 0));
        QVERIFY(box.isHidden());
    }

    // Digits count down once per step and the badge hides after passing 0;
    // a second start on a running badge only replaces the count.
    void loveBoxCountsDownAndHides()
    {
        QWidget host;
        rLoveBoxPlayer player(&host);
        // Declared after the player for the same reason as in the first test: the child badges
        // must be destroyed before their parent.
        rLoveBox first(&player);
        rLoveBox second(&player);
        player.setPlayers(&first, &second);
        QCOMPARE(player.size(), first.size());
        host.show();

        ActivityInfo info;
        info.overTime = 5;
        // Starting an idle badge takes the first step at once, so a count of 5 is shown as 4. The
        // three labels are the hundreds, tens and ones, which read together as 004.
        first.startPlay(info, false);
        player.showBox(&first);
        QVERIFY(!player.isHidden());
        QCOMPARE(
            text(&first, "label_three") + text(&first, "label_two") + text(&first, "label_one"), QStringLiteral("004"));
        QVERIFY(first.isCounting());
        QCOMPARE(first.pos(), QPoint(0, 0));

        info.overTime = 123;
        // The badge is running now, so the start only replaces the count and takes no step: 123 is
        // shown as 123.
        first.startPlay(info, false);
        QCOMPARE(
            text(&first, "label_three") + text(&first, "label_two") + text(&first, "label_one"), QStringLiteral("123"));
        // With a count of 1 the first step reaches 0 and the badge is still shown. The second step
        // passes 0, and only that one hides the badge and ends the counting.
        info.overTime = 1;
        first.startPlay(info, false);
        first.sltTimerOut();
        QVERIFY(!first.isHidden());
        first.sltTimerOut();
        QVERIFY(first.isHidden());
        QVERIFY(!first.isCounting());
        QCOMPARE(first.remainingSeconds(), 0);

        // An idle badge stays hidden for a count of 0; stopping it changes nothing.
        info.overTime = 0;
        second.startPlay(info, true);
        QVERIFY(second.isHidden());
        second.stopPlay();
        QVERIFY(second.isHidden());
    }

    // Once the holder has hidden after both badges ended, a shorter countdown
    // than any before still shows it.
    void loveBoxPlayerStartsAfreshAfterHiding()
    {
        QWidget host;
        rLoveBoxPlayer player(&host);
        // These badges are made with new and belong to the player, which deletes them with itself.
        auto* first = new rLoveBox(&player);
        auto* second = new rLoveBox(&player);
        player.setBoxes(first, second);
        host.show();
        ActivityInfo info;
        info.overTime = 40;
        first->startPlay(info, false);
        player.showBox(first);
        // The check is called by its name, so the test does not wait for a timer. The call is
        // direct within one thread, so its result can be examined on the next line.
        QVERIFY(QMetaObject::invokeMethod(&player, "endCheck"));
        QVERIFY(!player.isHidden());
        // With the only running badge stopped, the next check hides the holder and sets its
        // largest countdown back to 0.
        first->stopPlay();
        QVERIFY(QMetaObject::invokeMethod(&player, "endCheck"));
        QVERIFY(player.isHidden());
        QCOMPARE(player.largestCountdown(), 0);
        // The new countdown is shorter than the 40 of before. If the holder still remembered the
        // 40, this badge would not bring it back.
        info.overTime = 10;
        second->startPlay(info, true);
        player.showBox(second);
        QVERIFY(!player.isHidden());
        QCOMPARE(second->pos(), QPoint(0, 0));
    }

    // With both badges running the holder rotates; with one it pins it at (0, 0).
    void loveBoxPlayerRotatesOnlyWithTwoBadges()
    {
        QWidget host;
        rLoveBoxPlayer player(&host);
        auto* first = new rLoveBox(&player);
        auto* second = new rLoveBox(&player);
        player.setBoxes(first, second);
        host.show();
        ActivityInfo info;
        info.overTime = 30;
        first->startPlay(info, false);
        player.showBox(first);
        // A single badge has nothing to change places with, so the holder stands still.
        QVERIFY(!player.isRotating());
        second->startPlay(info, false);
        player.showBox(second);
        QVERIFY(player.isRotating());
        // The badge shown last takes the visible place at (0, 0), and the other one waits one
        // badge width to the right.
        QCOMPARE(player.currentBox(), second);
        QCOMPARE(second->pos(), QPoint(0, 0));
        QCOMPARE(first->pos(), QPoint(first->width(), 0));
    }

    // Rocket box: badge, hiding and the 60-second cap of the countdown.
    void rocketBoxStates_data()
    {
        QTest::addColumn<int>("boxNum");
        QTest::addColumn<int>("overTime");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<QString>("badgeText");
        QTest::addColumn<QString>("time");
        QTest::newRow("single box") << 1 << 20 << true << false << "1"
                                    << "20S";
        QTest::newRow("two boxes") << 2 << 20 << true << true << "2"
                                   << "20S";
        // Both limits in one row: 100 boxes become 99+, and 300 s become 60S.
        QTest::newRow("hundred boxes") << 100 << 300 << true << true << "99+"
                                       << "60S";
        // A time of 0 leaves the text empty instead of showing 0S, and the box is visible all the
        // same.
        QTest::newRow("fresh box without time") << 1 << 0 << true << false << "1"
                                                << "";
        // The number and the time are written even though the box hides, so both texts are still
        // checked.
        QTest::newRow("no boxes") << 0 << 20 << false << false << "0"
                                  << "20S";
    }

    void rocketBoxStates()
    {
        QFETCH(int, boxNum);
        QFETCH(int, overTime);
        QFETCH(bool, visible);
        QFETCH(bool, badge);
        QFETCH(QString, badgeText);
        QFETCH(QString, time);
        QWidget host;
        RocketBoxWidget box(&host);
        host.show();
        ActivityInfo info;
        info.num = boxNum;
        info.overTime = overTime;
        info.boxId = QStringLiteral("box-1");
        box.sltUpdateInfo(info);
        QCOMPARE(!box.isHidden(), visible);
        QCOMPARE(shown(&box, "labelNum"), badge);
        QCOMPARE(text(&box, "labelNum"), badgeText);
        QCOMPARE(text(&box, "labelTime"), time);
        QCOMPARE(box.boxId(), QStringLiteral("box-1"));
    }

    // After a countdown end the next period is stretched over its real length.
    void rocketBoxResyncStretchesTheCountdown()
    {
        // This reply carries no box, so the request sent at the end of the countdown does not
        // bring a new one in while the checks run.
        m_server.onReply(QStringLiteral("ActivityCmd.getRoomACRocketBoxInfo"), LocalServerFixture::reply(1));
        QWidget host;
        RocketBoxWidget box(&host);
        host.show();
        ActivityInfo info;
        info.num = 1;
        info.overTime = 1;
        info.boxId = QStringLiteral("b");
        box.sltUpdateInfo(info);
        // Cleared after the box has its data, so the wait below can only be met by a request that
        // the end of the countdown sends.
        m_server.server()->clearRequests();
        // The countdown was set to 1, so one step ends it. The box then hides and forgets its id.
        QVERIFY(QMetaObject::invokeMethod(&box, "sltUpdateTime"));
        QVERIFY(box.isHidden());
        QVERIFY(box.boxId().isEmpty());
        // The end of the countdown asks for the room's next box.
        QVERIFY(m_server.waitForRequest(QStringLiteral("ActivityCmd.getRoomACRocketBoxInfo")));
        info.overTime = 45;
        box.sltUpdateInfo(info);
        QCOMPARE(text(&box, "labelTime"), QStringLiteral("60S"));
        // The box shows 60 steps for the real 45 s, so a step is shorter than a second: 45 * 1000
        // / 60 = 750, plus 20 gives 770 ms.
        QCOMPARE(box.tickInterval(), 45 * 1000 / 60 + 20);
    }

    // A burst of clicks opens the box once at the local server, which gives
    // the prize the first time and refuses every later opening of that box.
    void rocketBoxOpensOncePerUser()
    {
        const QString command = QStringLiteral("ActivityCmd.shareAnnualCeremonyRocketBox");
        // With the cloak off no question comes up, and the click leads straight to the request.
        QVERIFY(signInWithCloak(m_server, false));
        m_server.server()->clearRequests();
        QWidget host;
        RocketBoxWidget box(&host);
        host.show();
        QSignalSpy opened(RLiveMgr::getInstance(), &RLiveMgr::sigOpenRocketBox);
        box.sltUpdateInfo(rocket(QStringLiteral("burst-box")));
        QVERIFY(!box.isOpen());
        // The clicks come before the reply is awaited, so the second left click meets a box whose
        // opening is still under way. It must not send a second request, and the right click must
        // send none at all.
        QTest::mouseClick(&box, Qt::LeftButton);
        QTest::mouseClick(&box, Qt::RightButton);
        QTest::mouseClick(&box, Qt::LeftButton);
        QVERIFY(opened.wait(5000));
        QCOMPARE(m_server.requests(command).size(), 1);
        QString sentBox;
        m_server.lastRequest(command).message->getString(QStringLiteral("boxId"), sentBox);
        QCOMPARE(sentBox, QStringLiteral("burst-box"));
        QVERIFY(box.isOpen());
        QVERIFY(shown(&box, "labelImage"));
        QVERIFY(!shown(&box, "webEngineView"));
        QVERIFY(box.successWidget()->isVisible());
        QVERIFY(box.successWidget()->isWindow());
        QVERIFY(!box.failedWidget()->isVisible());
        QVERIFY(text(box.successWidget(), "labelGift").endsWith(QStringLiteral("（2个）")));
        // Pictures are written only if PELTRA_SHOTS is set; no check depends on them.
        peltra::test::keepShot(box.successWidget(), QStringLiteral("rocketbox-prize"));
        peltra::test::keepShot(&box, QStringLiteral("rocketbox-opened"));

        // Opened: a click only tells so.
        QTest::mouseClick(&box, Qt::LeftButton);
        QTRY_COMPARE(visibleMessages(QStringLiteral("你已打开过咯")), 1);
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(command).size(), 1);

        // The link to the bag closes the card and is passed on.
        QSignalSpy toBag(&box, &RocketBoxWidget::sigMoveToPackage);
        auto* link = box.successWidget()->findChild<QLabel*>(QStringLiteral("labelLink"));
        // The link is set off through the label's signal, so the test need not know where in the
        // text it is drawn.
        QVERIFY(QMetaObject::invokeMethod(link, "linkActivated", Q_ARG(QString, QStringLiteral("1"))));
        QCOMPARE(toBag.count(), 1);
        QVERIFY(!box.successWidget()->isVisible());

        // The same box once more after a reset: the server refuses, the
        // failure card shows and the box turns to the opened picture.
        box.resetBox();
        box.sltUpdateInfo(rocket(QStringLiteral("burst-box")));
        QVERIFY(!box.isOpen());
        QTest::mouseClick(&box, Qt::LeftButton);
        QVERIFY(opened.wait(5000));
        // The spy still holds the first, successful opening, so the latest entry is the one to
        // look at.
        QCOMPARE(opened.last().at(0).toBool(), false);
        QVERIFY(box.isOpen());
        QVERIFY(box.failedWidget()->isVisible());
        QVERIFY(!box.successWidget()->isVisible());
        peltra::test::keepShot(box.failedWidget(), QStringLiteral("rocketbox-failed"));
        QTest::mouseClick(box.failedWidget()->findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
        QVERIFY(!box.failedWidget()->isVisible());
    }

    // A cloaked user is asked first: Cancel sends nothing, the confirm turns
    // the cloak off and opens at once.
    void rocketBoxAsksTheCloakedUser_data()
    {
        // The object name of the button to press in the question. The second column serves as the
        // expected number of both requests and, compared with 1, as the expected state of the box.
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("opened");
        QTest::newRow("cancelled") << QStringLiteral("pushButton_cancel2") << 0;
        QTest::newRow("confirmed") << QStringLiteral("pushButton_ok2") << 1;
    }

    void rocketBoxAsksTheCloakedUser()
    {
        QFETCH(QString, press);
        QFETCH(int, opened);
        QVERIFY(signInWithCloak(m_server, true));
        m_server.server()->clearRequests();
        QWidget host;
        RocketBoxWidget box(&host);
        host.show();
        // Each row gets its own box id, such as cloak-box-confirmed, because the server refuses a
        // box that this user has opened before.
        box.sltUpdateInfo(rocket(QStringLiteral("cloak-box-%1").arg(QTest::currentDataTag())));
        // Arranged before the click, because a modal question can hold the click up until it is
        // answered.
        peltra::test::answerNextModal(press);
        QTest::mouseClick(&box, Qt::LeftButton);
        QTRY_VERIFY(peltra::test::lastModalAnswered());
        QVERIFY(peltra::test::lastModalTexts()
                    .join(QLatin1Char('|'))
                    .contains(QStringLiteral("领取宝箱将自动关闭勇士斗篷")));
        // The cancelled row expects no requests at all, so one sent by mistake must have the
        // chance to arrive before the counting.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(QStringLiteral("ActivityCmd.shareAnnualCeremonyRocketBox")).size(), opened);
        // The confirm sends two commands, one that turns the cloak off and one that opens the box;
        // Cancel sends neither.
        QCOMPARE(m_server.requests(QStringLiteral("UserCmd.updateWarriorCloak")).size(), opened);
        QTRY_COMPARE(box.isOpen(), opened == 1);
    }

    // The red-packet box counts down without stopping and reports the packet on a left release.
    void bonusBoxCountsAndOpens()
    {
        QWidget host;
        rBonusBox box(&host);
        host.show();
        box.setRedPacketInfo(LocalServerFixture::message(QStringLiteral("RedPacketResult.RoomRedPacketInfo"),
            { { QStringLiteral("num"), 100 }, { QStringLiteral("redPacketId"), QStringLiteral("rp-1") },
                { QStringLiteral("endTime"), 1 } }));
        QVERIFY(!box.isHidden());
        QCOMPARE(text(&box, "label_num"), QStringLiteral("99+"));
        QCOMPARE(text(&box, "label_text"), QStringLiteral("1s"));
        // The first step still shows 1s and only the second shows 0s, so the text runs one step
        // behind the number of calls.
        QVERIFY(QMetaObject::invokeMethod(&box, "sltTimeOut"));
        QCOMPARE(text(&box, "label_text"), QStringLiteral("1s"));
        QVERIFY(QMetaObject::invokeMethod(&box, "sltTimeOut"));
        QCOMPARE(text(&box, "label_text"), QStringLiteral("0s"));
        QSignalSpy open(&box, &rBonusBox::sigOpenBonusBox);
        QTest::mouseClick(&box, Qt::RightButton);
        QTest::mouseClick(&box, Qt::LeftButton);
        // The right click came first and must not be reported, so a single signal is expected for
        // the two clicks.
        QCOMPARE(open.count(), 1);
        QCOMPARE(open.at(0).at(0).toString(), QStringLiteral("rp-1"));
        // A null message means that there is no packet: the box hides and drops the id of the last
        // one.
        box.setRedPacketInfo(RProtoMsgPtr());
        QVERIFY(box.isHidden());
        QVERIFY(box.redPacketId().isEmpty());
    }

private:
    // One server for the whole class, started in initTestCase() and restarted once in between.
    // Replies scripted by one test stay in force for the next ones until they are replaced or the
    // server is restarted.
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestActivityBoxes)
#include "tst_activityboxes.moc"
