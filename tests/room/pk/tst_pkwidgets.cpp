// The PK widgets of the live room: the tier badge, the connecting overlay's
// layout, the guard tag, and the PK level window's figures, tabs and list of
// running fights (against the local server).
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/pk/RCameraLoadingWidget.h"
#include "room/pk/RGiveUpPkWidget.h"
#include "room/pk/RPKActionBar.h"
#include "room/pk/RPKKillInfo.h"
#include "room/pk/RPKKillResult.h"
#include "room/pk/RPkLevel.h"
#include "room/pk/RPkLevelInfoWidget.h"
#include "room/pk/RPkListItem.h"
#include "room/pk/RPkRepeatWin.h"
#include "room/pk/RPkTime.h"
#include "room/pk/RpkAcceptorWidget.h"
#include "room/pk/RpkScheduleWidget.h"
#include "room/pk/rPKGuardTips.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "widgets/SecondTicker.h"
#include "widgets/rSignalsMgr.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::LogCapture;

namespace {

// Drives the PK widgets through their public calls and slots, then checks what they show by
// looking up child widgets by object name. Most tests build fresh widgets, while one local server,
// one log capture and several process-wide singletons are shared by the whole run. Tests with a
// `_data` twin run once per row of its table. Ticks are mostly made by calling the timer slots
// directly, so second counts are exact and need no waiting; only the server tests let the event
// loop run until a reply arrives.
const QString kFightList = QStringLiteral("LiveRoomCmd.getAllFightRoomList");

// The name must match a QLabel below the owner, since the result of findChild is used directly.
// The by-value overload returns a null pixmap for a label without a picture, which is what counts
// as empty here.
bool labelEmpty(QWidget* owner, const char* name)
{
    return owner->findChild<QLabel*>(QLatin1String(name))->pixmap(Qt::ReturnByValue).isNull();
}

QString labelText(QWidget* owner, const char* name)
{
    return owner->findChild<QLabel*>(QLatin1String(name))->text();
}

// The folder is made first because QImage::save does not create directories. QVERIFY returns only
// from this helper, so after a failed save the test is marked failed but the caller still runs on.
void writePicture(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));
}

// Builds one entry of the fights reply. Room ids are derived from the user ids, so "1" gives "r1",
// and an empty invitee id yields an entry the window rejects. The inviter's name goes in as given,
// so a test can pass it percent-encoded.
QJsonObject fight(const QString& inviterId, const QString& inviteeId, const QString& inviterName = QString())
{
    return QJsonObject { { "inviterRoomId", "r" + inviterId }, { "inviterId", inviterId },
        { "inviterName", inviterName }, { "inviterMonthLevel", 2 }, { "inviteeRoomId", "r" + inviteeId },
        { "inviteeId", inviteeId }, { "inviteeName", "B" }, { "inviteeMonthLevel", 3 } };
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase first and
// cleanupTestCase last.
class TestPkWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Capture starts before the server and stops after it, so lines logged during server start
        // and stop are captured too.
        m_log.start();
        QVERIFY(m_server.start());
    }

    void cleanupTestCase()
    {
        m_server.stop();
        m_log.stop();
    }

    // Runs before every test function and every data row, so a search of the log finds only lines
    // written since the current test began.
    void init() { m_log.clear(); }

    // The live panel holds these by value, built before anyone signs in.
    void constructWithoutParent()
    {
        RPkLevel level;
        RCameraLoadingWidget loading;
        rPKGuardTips tips;
        RPkLevelInfoWidget info;
        // The enabled flag doubles as "a tier is shown", yet a fresh badge reads enabled before
        // any level has been set.
        QVERIFY(level.isEnabled());
        QCOMPARE(tips.height(), 27);
        QVERIFY(!info.isVisible());
        QVERIFY(info.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(info.size(), QSize(388, 369));
    }

    // Level 9 counts as shown although it has no pictures, so the flag follows the level being
    // above zero and not whether a file could be loaded.
    void badgeLevels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("pictures");
        QTest::newRow("tier with pictures") << 3 << true << true;
        QTest::newRow("level without pictures") << 9 << true << false;
        QTest::newRow("zero clears") << 0 << false << false;
        QTest::newRow("negative clears") << -2 << false << false;
    }

    // Every call reports whether a tier is shown, and the enabled flag keeps it.
    void badgeLevels()
    {
        QFETCH(int, level);
        QFETCH(bool, shown);
        QFETCH(bool, pictures);
        writePicture(RPkLevel::iconPath(3));
        writePicture(RPkLevel::backgroundPath(3));
        RPkLevel badge;
        badge.setLevel(3); // a previous tier must not linger
        // The spy is attached after the first setLevel(3), so that call's signal is not counted.
        QSignalSpy spy(&badge, &RPkLevel::sigAdjustPkLevel);
        badge.setLevel(level);
        // The same level is set twice on purpose: the signal must come for each call, not just
        // when the level changes, hence the count of 2.
        badge.setLevel(level);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toBool(), shown);
        QCOMPARE(badge.isEnabled(), shown);
        QCOMPARE(!labelEmpty(&badge, "label_icon"), pictures);
        QCOMPARE(!labelEmpty(&badge, "label_bg"), pictures);
    }

    // Clearing sends the same signal as setting a level, with false, so a listener needs only one
    // connection to follow the badge.
    void clearLevelEmptiesTheBadge()
    {
        writePicture(RPkLevel::iconPath(3));
        RPkLevel badge;
        badge.setLevel(3);
        QSignalSpy spy(&badge, &RPkLevel::sigAdjustPkLevel);
        badge.clearLevel();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        QVERIFY(!badge.isEnabled());
        QVERIFY(labelEmpty(&badge, "label_icon"));
    }

    // Names exist for levels 1 to 6, and the neighbours on both sides, 0 and 7, give an empty
    // string. This range is separate from the badge's shown flag, which is also set for level 9.
    void levelNames()
    {
        QCOMPARE(RPkLevel::levelName(1), QStringLiteral("新锐段位"));
        QCOMPARE(RPkLevel::levelName(6), QStringLiteral("王者段位"));
        QVERIFY(RPkLevel::levelName(0).isEmpty());
        QVERIFY(RPkLevel::levelName(7).isEmpty());
    }

    // The expected x centres each child and truncates: (175 - 52) / 2 gives 61, and (30 - 52) / 2
    // is negative, so it becomes 0. The expected y scales with the height against the form's 394:
    // 149 * 197 / 394 gives 74, and 215 * 100 / 394 gives 54.
    void overlayLayout_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("spinner");
        QTest::addColumn<QPoint>("text");
        QTest::newRow("form size") << QSize(350, 394) << QPoint(149, 149) << QPoint(109, 215);
        QTest::newRow("half size") << QSize(175, 197) << QPoint(61, 74) << QPoint(21, 107);
        QTest::newRow("narrower than the spinner") << QSize(30, 100) << QPoint(0, 37) << QPoint(0, 54);
    }

    // Children keep their sizes; nothing is placed at a negative position.
    void overlayLayout()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, spinner);
        QFETCH(QPoint, text);
        RCameraLoadingWidget overlay;
        overlay.resizeOverlay(size.width(), size.height());
        QCOMPARE(overlay.size(), size);
        auto* spin = overlay.findChild<QLabel*>(QStringLiteral("label_ccloading"));
        auto* line = overlay.findChild<QLabel*>(QStringLiteral("label_textloading"));
        QCOMPARE(spin->geometry(), QRect(spinner, QSize(52, 52)));
        QCOMPARE(line->geometry(), QRect(text, QSize(132, 28)));
        QCOMPARE(
            overlay.findChild<QLabel*>(QStringLiteral("label_cameraloading"))->geometry(), QRect(QPoint(0, 0), size));
    }

    // The rows pin the edges of each figure. A streak needs at least two fights, so 1 and -1 give
    // "-", and only -2 or lower turns the caption to losses. Week rank 20 is printed, 21 becomes
    // "20+", 0 becomes "-", and -3 is printed as it is. Without fights this month the win ratio is
    // "-" even with 5 wins given.
    void figures_data()
    {
        QTest::addColumn<int>("streak");
        QTest::addColumn<int>("weekRank");
        QTest::addColumn<int>("wins");
        QTest::addColumn<int>("month");
        QTest::addColumn<QStringList>("expected"); // data1..data6, text3
        QTest::newRow("winning streak, top twenty")
            << 5 << 20 << 7 << 12 << QStringList { "4", "12", "5", "20", "20+", "7/12", "连胜" };
        QTest::newRow("losing streak, beyond twenty")
            << -2 << 21 << 0 << 3 << QStringList { "4", "3", "2", "20+", "20+", "0/3", "连败" };
        QTest::newRow("no streak, no rank, no fights")
            << -1 << 0 << 5 << 0 << QStringList { "4", "-", "-", "-", "20+", "-", "连胜" };
        QTest::newRow("single win, negative rank")
            << 1 << -3 << 1 << 1 << QStringList { "4", "1", "-", "-3", "20+", "1/1", "连胜" };
    }

    void figures()
    {
        QFETCH(int, streak);
        QFETCH(int, weekRank);
        QFETCH(int, wins);
        QFETCH(int, month);
        QFETCH(QStringList, expected);
        RPkLevelInfoWidget window;
        PKLevelInfo info;
        info.anchorId = QStringLiteral("10001");
        info.dayCount = 4;
        info.monthCount = month;
        info.anchorStreakCount = streak;
        info.fightWeekRank = weekRank;
        // Fixed beyond twenty, so the fifth figure is "20+" in all rows.
        info.fightMonthRank = 30;
        info.monthWinCount = wins;
        info.fightMonthLevel = 2;
        // The info goes through the manager's signal, not straight to the slot, so the window's
        // own connection is tested too. The window must exist before the emit, and the labels are
        // read right after it with no event loop in between.
        emit RLiveMgr::getInstance()->sigChangePkLevelInfo(info);
        for (int i = 0; i < 6; ++i) {
            // Label names count from 1 while the list counts from 0; entry 6 of the list is the
            // streak caption checked after the loop. The temporary byte array lives until the
            // whole statement ends, so the pointer passed on stays valid.
            QCOMPARE(labelText(&window, QStringLiteral("label_data%1").arg(i + 1).toLatin1()), expected.at(i));
        }
        QCOMPARE(labelText(&window, "label_text3"), expected.at(6));
        QCOMPARE(window.anchorId(), QStringLiteral("10001"));
        QVERIFY(window.findChild<RPkLevel*>(QStringLiteral("widget_pkLevel"))->isEnabled());
    }

    void lastFightRankPicture()
    {
        RPkLevelInfoWidget window;
        // isVisible() is true only when all parents are visible as well, so the window has to be
        // shown for the check on the label to mean anything.
        window.show();
        auto* rank = window.findChild<QLabel*>(QStringLiteral("label_rank"));
        PKLevelInfo info;
        info.lastFightRank = 2;
        window.sltChangePkLevelInfo(info);
        QVERIFY(rank->isVisible());
        // Rank 2 has a picture and rank 4 has none; the second call must hide the label left
        // visible by the first.
        info.lastFightRank = 4;
        window.sltChangePkLevelInfo(info);
        QVERIFY(!rank->isVisible());
    }

    // A row without head-picture addresses shows the round default picture;
    // a long name is cut to the row's 99 pixels; an empty name falls back to the id.
    void fightRow()
    {
        RPkListItem row;
        stFightRoomInfo info;
        info.inviterId = QStringLiteral("10002");
        // Thirty wide characters are far more than 99 pixels can hold, so the name must be cut.
        // The invitee's name is left unset to reach the fallback to the id.
        info.inviterName = QString(30, QChar(0x661F));
        info.inviterMonthLevel = 0;
        info.inviteeId = QStringLiteral("10004");
        info.inviteeMonthLevel = 6;
        row.setFightRoomInfo(info);
        const QPixmap left = row.findChild<QLabel*>(QStringLiteral("label_logo_left"))->pixmap(Qt::ReturnByValue);
        QCOMPARE(left.size(), QSize(50, 50));
        const QString name = labelText(&row, "label_name_left");
        QVERIFY(name.endsWith(QChar(0x2026)));
        // The width is measured on the final text, so the ellipsis itself has to fit within the 99
        // pixels.
        const QFontMetrics metrics(QFont(QStringLiteral("微软雅黑"), 10));
        QVERIFY(metrics.horizontalAdvance(name) <= 99);
        QCOMPARE(labelText(&row, "label_name_right"), QStringLiteral("10004"));
        QVERIFY(!row.findChild<RPkLevel*>(QStringLiteral("widget_pklevel_left"))->isEnabled());
        QVERIFY(row.findChild<RPkLevel*>(QStringLiteral("widget_pklevel_right"))->isEnabled());
    }

    // Each switch to the fights tab asks again; the rows follow the reply.
    void fightsTabLoadsRows()
    {
        // Three entries are sent but two rows are expected: the middle one has an empty invitee id
        // and is skipped with a log line, without spoiling the others. The first name is
        // percent-encoded UTF-8 and must arrive decoded.
        m_server.on(kFightList, [](const RLocalRequest&) {
            return LocalServerFixture::reply(1,
                LocalServerFixture::message(kFightList,
                    { { "list",
                        QJsonArray { fight("1", "2", "%E6%98%9F%E6%B2%B3"), fight("3", ""), fight("5", "6") } } }));
        });
        RPkLevelInfoWidget window;
        // Requests are counted from a baseline because the server is shared and may already have
        // answered this command for an earlier test.
        const int before = m_server.requests(kFightList).size();
        window.findChild<QRadioButton*>(QStringLiteral("radioButton_pking"))->setChecked(true);
        QCOMPARE(window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex(), 1);
        // The reply arrives through the event loop, so the row count is polled. Once the rows are
        // there, the request count shows that one switch sent exactly one request.
        QTRY_COMPARE(window.rows().size(), 2);
        QCOMPARE(m_server.requests(kFightList).size(), before + 1);
        QCOMPARE(window.rows().at(0)->fightRoomInfo().inviterName, QStringLiteral("星河"));
        QCOMPARE(labelText(window.rows().at(0), "label_name_left"), QStringLiteral("星河"));
        QCOMPARE(window.rows().at(1)->fightRoomInfo().inviterId, QStringLiteral("5"));
        QVERIFY(!m_log.lines().filter(QStringLiteral("getAllFightRoomList item invalid")).isEmpty());
        // The window is never shown, so isVisible() would be false for every child; isVisibleTo()
        // asks whether the panel would show if the window did.
        QVERIFY(!window.findChild<QWidget*>(QStringLiteral("widget_noFind"))->isVisibleTo(&window));

        // Back and forth: a new fetch replaces the rows; an empty reply shows the no-fights panel.
        m_server.on(kFightList, [](const RLocalRequest&) {
            return LocalServerFixture::reply(1, LocalServerFixture::message(kFightList, { { "list", QJsonArray {} } }));
        });
        // The QPointer turns null when the row is destroyed, which proves that old rows are
        // deleted and not merely dropped from the list. The later check polls, so deferred
        // deletion is allowed.
        QPointer<RPkListItem> oldRow = window.rows().at(0);
        // Closing puts the window back on the level tab. Without that, setChecked(true) on the
        // button already checked would change nothing and start no fetch.
        window.findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
        QVERIFY(window.findChild<QRadioButton*>(QStringLiteral("radioButton_level"))->isChecked());
        window.findChild<QRadioButton*>(QStringLiteral("radioButton_pking"))->setChecked(true);
        QTRY_VERIFY(window.rows().isEmpty());
        QTRY_VERIFY(!oldRow);
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("widget_noFind"))->isVisibleTo(&window));
    }

    // A failed fetch keeps the rows; while one is under way no other starts.
    void failedAndOverlappingFetches()
    {
        m_server.on(kFightList, [](const RLocalRequest&) {
            return LocalServerFixture::reply(
                1, LocalServerFixture::message(kFightList, { { "list", QJsonArray { fight("1", "2") } } }));
        });
        RPkLevelInfoWidget window;
        // The second window shows that the guard against overlapping fetches is shared between
        // windows, not kept by each one.
        RPkLevelInfoWidget other;
        window.requestPkingList();
        // Waiting for the row also makes sure the first fetch has settled before the next one is
        // started.
        QTRY_COMPARE(window.rows().size(), 1);

        m_server.on(kFightList, [](const RLocalRequest&) { return LocalServerFixture::reply(5, {}, "busy"); });
        // The 300 ms delay keeps the first request open while the other window asks, so the two
        // calls really overlap.
        m_server.setReplyDelay(kFightList, 300);
        const int before = m_server.requests(kFightList).size();
        window.requestPkingList();
        other.requestPkingList();
        QVERIFY(m_server.waitForRequest(kFightList, before + 1));
        // The count is compared only after the failure is logged, which gives a wrongly sent
        // second request time to reach the server.
        QTRY_VERIFY(!m_log.lines().filter(QStringLiteral("getAllFightRoomList fail1")).isEmpty());
        QCOMPARE(m_server.requests(kFightList).size(), before + 1);
        QCOMPARE(window.rows().size(), 1);

        // Settled: the next fetch goes out again.
        m_server.setReplyDelay(kFightList, 0);
        window.requestPkingList();
        // The handler still answers with the error here; what matters is that the failed fetch
        // released the guard and a request goes out.
        QVERIFY(m_server.waitForRequest(kFightList, before + 2));
    }

    // The battle bar's score split for a 626-pixel bar: equal halves for
    // equal scores, at least 21 pixels a side once they differ.
    void scoreSplit_data()
    {
        QTest::addColumn<int>("mine");
        QTest::addColumn<int>("theirs");
        QTest::addColumn<int>("myWidth");
        QTest::newRow("0:0") << 0 << 0 << 313;
        QTest::newRow("equal") << 7 << 7 << 313;
        QTest::newRow("1:0") << 1 << 0 << 605;
        QTest::newRow("0:1") << 0 << 1 << 21;
        QTest::newRow("10:0") << 10 << 0 << 605;
        QTest::newRow("30:10") << 30 << 10 << 459;
        QTest::newRow("1:1000") << 1 << 1000 << 21;
    }

    void scoreSplit()
    {
        QFETCH(int, mine);
        QFETCH(int, theirs);
        QFETCH(int, myWidth);
        // The bar tells the sides apart by this id: a score for "30001" is ours, and one for
        // another id, such as "LP2", goes to the opponent.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("30001"));
        QWidget container;
        container.resize(680, 400);
        RpkScheduleWidget bar(&container);
        bar.setFightUsers(
            60, QStringLiteral("1"), QStringLiteral("我"), QStringLiteral("2"), QStringLiteral("他"), false, false);
        bar.setScore(QStringLiteral("30001"), mine);
        bar.setScore(QStringLiteral("LP2"), theirs);
        QCOMPARE(bar.myBarWidth(), myWidth);
        // The question is asked against the scores already stored, so the same pair is no increase
        // and one more point on our side is.
        QCOMPARE(bar.isScoreIncreased(mine, theirs), false);
        QCOMPARE(bar.isScoreIncreased(mine + 1, theirs), true);
    }

    // The bar's phases: the countdown, the after-battle word by kind and
    // scores, the signals the action bar follows, and the ten-second notice
    // sent once per battle.
    void schedulePhases()
    {
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("30001"));
        QWidget container;
        container.resize(680, 400);
        RpkScheduleWidget bar(&container);
        RPKActionBar actions(&container);
        // The two widgets do not know each other; these connections carry the phase changes to the
        // action bar, and the escape texts below depend on them.
        connect(&bar, &RpkScheduleWidget::sigSetPunishment, &actions, &RPKActionBar::sltSetPunishment);
        connect(&bar, &RpkScheduleWidget::sigClearPunishment, &actions, &RPKActionBar::sltClearPunishment);
        QSignalSpy tenSeconds(rSignalsMgr::getInstance(), &rSignalsMgr::sigFinallyTenS);
        bar.setFightUsers(
            12, QStringLiteral("1"), QStringLiteral("我"), QStringLiteral("2"), QStringLiteral("他"), false, false);
        QCOMPARE(bar.secondsLeft(), 12);
        QVERIFY(!bar.isTimerRunning());
        bar.resumeTimer(); // one tick at once
        QCOMPARE(bar.secondsLeft(), 11);
        // The event loop does not run in this test, so only these direct calls move the time: 11,
        // 10, 9. The notice is sent once on the way.
        bar.sltRunTimer();
        bar.sltRunTimer();
        QCOMPARE(bar.secondsLeft(), 9);
        QCOMPARE(tenSeconds.count(), 1);
        // Twelve ticks from 20 end at 8, passing ten seconds a second time, yet the count must
        // stay at 1.
        bar.startFight(20, true); // a re-sync does not re-arm the notice
        for (int i = 0; i < 12; ++i)
            bar.sltRunTimer();
        QCOMPARE(tenSeconds.count(), 1);
        bar.stopTimer();
        QCOMPARE(bar.secondsLeft(), 0);

        bar.setScore(QStringLiteral("30001"), 3);
        bar.setScore(QStringLiteral("x"), 3);
        // Equal scores of 3:3 give the performance word. The next score makes it 3:4, and the word
        // must change to punishment without a new startPunishment call.
        bar.startPunishment(30, 5);
        QCOMPARE(bar.phaseWord(), QStringLiteral("表演"));
        QCOMPARE(actions.escapeText(), QStringLiteral("逃跑"));
        bar.setScore(QStringLiteral("x"), 4);
        QCOMPARE(bar.phaseWord(), QStringLiteral("惩罚"));
        // The second argument chooses the button's text: kind 2 gives the disconnect word, where
        // kind 5 gave the escape word.
        bar.startPunishment(30, 2);
        QCOMPARE(actions.escapeText(), QStringLiteral("断开"));
        QVERIFY(bar.isPunishment());
        QVERIFY(!bar.isPunishmentOver());
        // A negative time is clamped to 0 and the punishment counts as over at once, which also
        // puts the escape word back on the button.
        bar.startPunishment(-4, 0);
        QCOMPARE(bar.secondsLeft(), 0);
        QVERIFY(bar.isPunishmentOver());
        QCOMPARE(actions.escapeText(), QStringLiteral("逃跑"));

        // The escape dialog's question follows the button's text.
        bar.sltActionBarTaopao(QStringLiteral("逃跑"));
        QCOMPARE(bar.giveUpWidget()->mode(), 2);
        bar.sltActionBarTaopao(QStringLiteral("断开"));
        QCOMPARE(bar.giveUpWidget()->mode(), 1);
        // During a fight the mode is 0 for the same escape word that gave 2 in the punishment
        // phase, so the phase takes part in the choice as well as the text.
        bar.startFight(30, false);
        bar.sltActionBarTaopao(QStringLiteral("逃跑"));
        QCOMPARE(bar.giveUpWidget()->mode(), 0);
        bar.giveUpWidget()->close();

        // Negative seconds are stored as -1 whatever their size, and the kill moment is still
        // shown.
        bar.setKillMoment(true, -5);
        QVERIFY(bar.isKillMomentShown());
        QCOMPARE(bar.killSecondsLeft(), -1);
        bar.setKillMoment(false, 0);
        QVERIFY(!bar.isKillMomentShown());
    }

    // The short forms of PK values in the kill panel and the result dialog.
    void valueFormats_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("killText");
        QTest::addColumn<QString>("resultText");
        QTest::addColumn<int>("unit");
        QTest::newRow("negative") << qint64(-5) << "0"
                                  << "-5" << 0;
        QTest::newRow("8888") << qint64(8888) << "8888"
                              << "8888" << 0;
        QTest::newRow("12345") << qint64(12345) << "1.2W"
                               << "1.2" << 1;
        QTest::newRow("99999") << qint64(99999) << "9.9W"
                               << "10" << 1;
        QTest::newRow("100000") << qint64(100000) << "10.0W"
                                << "10" << 1;
        QTest::newRow("123456") << qint64(123456) << "12.3W"
                                << "12.3" << 1;
        QTest::newRow("123456789") << qint64(123456789) << "1.2E"
                                   << "1.2" << 2;
        QTest::newRow("1234567890") << qint64(1234567890) << "12.3E"
                                    << "12.3" << 2;
    }

    void valueFormats()
    {
        QFETCH(qint64, value);
        QFETCH(QString, killText);
        QFETCH(QString, resultText);
        QFETCH(int, unit);
        QCOMPARE(RPKKillInfo::formatValue(value), killText);
        const QPair<QString, int> result = RPKKillResult::formatPkValue(value);
        QCOMPARE(result.first, resultText);
        QCOMPARE(result.second, unit);
    }

    // The kill panel counts down by the keep timer's steps and names the
    // behind side's danger.
    void killCountdown()
    {
        RPKKillInfo info;
        QSignalSpy warn(rSignalsMgr::getInstance(), &rSignalsMgr::sigSetPkWarn);
        // With 100 against 5000 our side is behind, so the text warns of being killed in 3 seconds
        // and the signal's second value is true.
        info.setKillCountdown(15000, 100, 5000, 3, false);
        QCOMPARE(info.descText(), QStringLiteral("3s后即被对手斩杀"));
        QCOMPARE(warn.count(), 1);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(warn.first(), (QList<QVariant> { false, true }));
        // The tick rewrites the text but sends no warning: the count reaches 2 only with the next
        // setKillCountdown call.
        info.sltTimerKeepKillMoment();
        QCOMPARE(info.descText(), QStringLiteral("2s后即被对手斩杀"));
        // Every countdown update sends the warning; its second value says our side is behind.
        info.setKillCountdown(15000, 9000, 5000, 0, false);
        QCOMPARE(info.descText(), QStringLiteral("保持0s即可斩杀对手"));
        QCOMPARE(warn.count(), 2);
        QCOMPARE(warn.last(), (QList<QVariant> { false, false }));
        // With no countdown running the first value is true, and the lead of 15000 is written in
        // the kill panel's short form as 1.5W.
        info.setLeadValue(15000, 9000, 5000, false);
        QCOMPARE(info.descText(), QStringLiteral("领先1.5W可激活斩杀"));
        QCOMPARE(warn.last(), (QList<QVariant> { true, false }));
    }

    // Streak badges by count: two and more wins or losses show, one does not.
    void streaks_data()
    {
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("other");
        QTest::addColumn<QString>("ownText");
        QTest::addColumn<QString>("otherText");
        QTest::newRow("one each way") << 1 << -1 << QString() << QString();
        QTest::newRow("two each way") << 2 << -2 << QStringLiteral("已连胜：2") << QStringLiteral("已连败：2");
        QTest::newRow("five lost") << -5 << 0 << QStringLiteral("已连败：5") << QString();
    }

    void streaks()
    {
        QFETCH(int, own);
        QFETCH(int, other);
        QFETCH(QString, ownText);
        QFETCH(QString, otherText);
        RPkRepeatWin streak;
        QVERIFY(!streak.hasScore());
        streak.setScore(own, other);
        // Having a score is separate from having a badge: with 1 and -1 both texts are empty, but
        // a score is still present until clearScore.
        QVERIFY(streak.hasScore());
        QCOMPARE(streak.ownText(), ownText);
        QCOMPARE(streak.otherText(), otherText);
        streak.clearScore();
        QVERIFY(!streak.hasScore());
    }

    // The answer dialog counts down and closes at zero without a request.
    void acceptorCountdown()
    {
        RpkAcceptorWidget dialog;
        // The name contains markup to show that it is displayed literally; the label must use
        // plain text, or the tags would be interpreted.
        dialog.setInviteInfo(
            QStringLiteral("50002"), QStringLiteral("<b>名</b>"), QStringLiteral("主题"), QStringLiteral("惩罚"));
        dialog.show();
        dialog.startCountdown(2);
        QCOMPARE(dialog.findChild<QLabel*>("label_time")->text(), QStringLiteral("2S"));
        QCOMPARE(dialog.findChild<QLabel*>("label_txt")->textFormat(), Qt::PlainText);
        QVERIFY(dialog.isCountingDown());
        // The countdown hangs on the shared second ticker, so advancing it by hand moves the
        // dialog one second without waiting.
        peltra::SecondTicker::instance()->advance();
        QCOMPARE(dialog.findChild<QLabel*>("label_time")->text(), QStringLiteral("1S"));
        QVERIFY(!dialog.isHidden());
        peltra::SecondTicker::instance()->advance();
        QVERIFY(dialog.isHidden());
        QVERIFY(!dialog.isCountingDown());
        QCOMPARE(dialog.findChild<QLabel*>("label_time")->text(), QStringLiteral("0S"));
        // Zero seconds must not start a countdown, not even on a dialog that has just finished
        // one.
        dialog.startCountdown(0);
        QVERIFY(!dialog.isCountingDown());
    }

    // The window starts at 3 and stops counting on the third tick: 3, 2, 1, end.
    void startCountdownWindow()
    {
        RPkTime window;
        window.startCountdown();
        QCOMPARE(window.findChild<QLabel*>("label_num")->text(), QStringLiteral("3"));
        window.sltRunTimer();
        QCOMPARE(window.findChild<QLabel*>("label_num")->text(), QStringLiteral("2"));
        window.sltRunTimer();
        window.sltRunTimer();
        QVERIFY(!window.isCounting());
    }

private:
    // Replies and delays set on the server outlive the test that set them, so each test that
    // fetches the list installs its own handler first.
    LocalServerFixture m_server;
    LogCapture m_log;
};

// The class with Q_OBJECT is defined in a source file, so its generated .moc file has to be
// included after it, or the program would not link.
PELTRA_TEST_MAIN(TestPkWidgets)
#include "tst_pkwidgets.moc"
