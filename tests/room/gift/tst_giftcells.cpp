// Gift cells and what they carry: the cooldown overlay (shown seconds, the
// shared interval lock, the free gift's count and refill asks), the arc, the
// price and corner tags, the week-star card and the PK-guard card.
#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftLabelMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/effects/CountDownLabel.h"
#include "room/gift/RCooldownGift.h"
#include "room/gift/rGiftItem.h"
#include "room/gift/rGiftManager.h"
#include "room/gift/rGiftManagerTypes.h"
#include "room/gift/rPKGuardGiftTips.h"
#include "room/gift/rWeekStarW.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::LogCapture;
using peltra::test::writeTable;

namespace {

// Every overlay time in these tests is measured against this fixed instant. g_now moves only when
// a test assigns it, so a countdown stands still between two assignments and the expected seconds
// do not depend on how fast the machine runs.
const QDateTime kStart = QDateTime::fromMSecsSinceEpoch(1700000000000LL);
QDateTime g_now = kStart;

// Plays the part of the manager telling all overlays about one gift. The unit of overTime depends
// on the overlay: the interval tests pass seconds from now (60), while the free-gift test passes
// an absolute time in milliseconds, or -1 when no refill is pending.
void announce(const QString& giftId, int num, qint64 overTime)
{
    emit rGiftManager::getInstance()->sigUpdateCooldownGiftInfo({ giftId, num, overTime });
}

// Builds one gift table row. The fields in extra go in last, and QJsonObject::insert replaces an
// existing key, so a caller can add fields such as labelId and can also override any default set
// here.
QJsonObject giftRow(const QString& id, int kind, int price, const QJsonObject& extra = QJsonObject())
{
    QJsonObject row { { "giftId", id }, { "giftName", QStringLiteral("礼物") + id }, { "giftKind", kind },
        { "price", price }, { "giftDesc", QStringLiteral("说明") + id }, { "imageName", id + ".png" },
        { "version", "1" }, { "isShow", true } };
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        row.insert(it.key(), it.value());
    }
    return row;
}

} // namespace

// QtTest runs the private slots: initTestCase once, then init before each test function and again
// before each of its data rows. A slot ending in _data only supplies rows to the function of the
// same name. The tables, the server and the clock are set up once and shared by all tests.
class TestGiftCells : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_log.start();
        QVERIFY(m_server.start());
        // The overlays read their time through this function, so moving g_now is enough to make a
        // lock run down. The hook is static and applies to every RCooldownGift, including ones
        // built later inside a cell.
        RCooldownGift::setClock([] { return g_now; });
        // Server time is in seconds; freeGiftData multiplies it by 1000 to get milliseconds. The
        // label windows are laid around this one reading: LF starts an hour ahead, LP ended an
        // hour ago, and LN is on for 60 s either side, so cornerTags has to reach LN within a
        // minute of this setup.
        const qint64 now = RLiveMgr::getInstance()->getServerTime();
        // Each row exists for one case. G1 is a plain priced gift, G2 has its own send interval of
        // 60, and WS and K2 share kind 2 and label 7 so that only the week-star list tells them
        // apart.
        QVERIFY(RGiftListMgr::getInstance()->loadGiftListTable(writeTable(QStringLiteral("tables/GiftList.json"),
            QStringLiteral("GiftList"),
            { giftRow("G1", 0, 1234567), giftRow("G2", 1, 0, { { "sendInterval", 60 } }),
                giftRow("WS", 2, 10, { { "labelId", 7 } }), giftRow("L0", 0, 5, { { "labelId", 7 } }),
                giftRow("LF", 0, 5,
                    { { "labelId", 7 }, { "labelStartTime", double(now + 3600) },
                        { "labelEndTime", double(now + 7200) } }),
                giftRow("LP", 0, 5,
                    { { "labelId", 7 }, { "labelStartTime", double(now - 7200) },
                        { "labelEndTime", double(now - 3600) } }),
                giftRow("LN", 1, 5,
                    { { "labelId", 7 }, { "labelStartTime", double(now - 60) }, { "labelEndTime", double(now + 60) } }),
                giftRow("K2", 2, 5, { { "labelId", 7 } }), giftRow("LE", 3, 5, { { "labelId", 8 } }),
                giftRow("FREE", 0, 0) })));
        // Label 7 has its own colours, while label 8 leaves both empty so that the default
        // gradient can be checked.
        QVERIFY(RGiftLabelMgr::getInstance()->loadListTable(
            writeTable(QStringLiteral("tables/GiftLabel.json"), QStringLiteral("GiftLabel"),
                { QJsonObject { { "labelId", 7 }, { "labelName", "n" }, { "labelText", QStringLiteral("限定") },
                      { "startColor", "#112233" }, { "endColor", "#445566" } },
                    QJsonObject { { "labelId", 8 }, { "labelName", "n" }, { "labelText", QStringLiteral("新品") },
                        { "startColor", "" }, { "endColor", "" } } })));
        // The value of entry 191 is the gift id that initFreeGift() is expected to take in
        // cellsWithCooldowns, so it has to match a row of the gift table.
        QVERIFY(RPublicConfigMgr::getInstance()->loadListTable(
            writeTable(QStringLiteral("tables/PublicConfig.json"), QStringLiteral("PublicConfig"),
                { QJsonObject { { "configId", "190" }, { "configValue", "60" } },
                    QJsonObject { { "configId", "191" }, { "configValue", "FREE" } } })));
        // The reply must be registered before the update below asks for it. It makes WS the only
        // week-star gift for the whole run.
        m_server.onReply(QStringLiteral("BagCmd.getWeekStarGifts"),
            LocalServerFixture::reply(1,
                LocalServerFixture::message(
                    QStringLiteral("BagCmd.getWeekStarGifts"), { { "datas", QJsonArray { "WS" } } })));
        // The spy is created before the request, so the signal cannot slip past it. Waiting here
        // means the week-star list has arrived before any test builds a cell; otherwise the WS tag
        // would depend on timing.
        QSignalSpy weekStars(rGiftManager::getInstance(), &rGiftManager::sigUpdateWeekStarTag);
        rGiftManager::getInstance()->updateWeekStarTag();
        QVERIFY(weekStars.wait(5000));
    }

    void cleanupTestCase()
    {
        // An empty function takes the test clock out again, as repeatedRefillNowDoesNotPoll also
        // does when it needs real time.
        RCooldownGift::setClock({});
        m_server.stop();
        m_log.stop();
    }

    void init()
    {
        g_now = kStart;
        // Locks outlive the overlays that started them, and several tests lock G2. Without
        // clearing, a lock left by one test or data row would be resumed by the next overlay for
        // that gift.
        RCooldownGift::clearLocks();
        // repeatedRefillNowDoesNotPoll shortens the tick, so the normal second is put back here
        // even if that test stopped early.
        RCooldownGift::s_tickMs = 1000;
        m_log.clear();
    }

    // The seconds shown for the time left of a 60-second lock.
    void shownSeconds_data()
    {
        // The time left is rounded up to whole seconds, so 30.2 s shows 31 and 0.4 s shows 1. The
        // full 60 is the exception: it shows only while no time has passed, so 59.999 s already
        // reads 59 although rounding up would give 60. More than the total, after the clock moved
        // back, is held at 60.
        QTest::addColumn<qint64>("leftMs");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fresh") << qint64(60000) << "60s";
        QTest::newRow("a millisecond passed") << qint64(59999) << "59s";
        QTest::newRow("59.5 s") << qint64(59500) << "59s";
        QTest::newRow("30.2 s") << qint64(30200) << "31s";
        QTest::newRow("whole 30 s") << qint64(30000) << "30s";
        QTest::newRow("0.4 s") << qint64(400) << "1s";
        QTest::newRow("clock moved back") << qint64(61500) << "60s";
    }

    void shownSeconds()
    {
        QFETCH(qint64, leftMs);
        QFETCH(QString, shown);
        QWidget cell;
        RCooldownGift overlay(SendIntervalCooldown, &cell);
        overlay.setGiftInfo(QStringLiteral("G2"), 60);
        announce(QStringLiteral("G2"), 0, 60); // ends at kStart + 60 s
        // Turns the time left into a clock position. With 30200 ms left the clock stands 29.8 s
        // after kStart; with 61500 ms it stands 1.5 s before it.
        g_now = kStart.addMSecs(60000 - leftMs);
        // Runs one tick directly instead of waiting for the timer. The slot is looked up by name
        // at run time, so the compiler will not notice here if it is renamed.
        QMetaObject::invokeMethod(&overlay, "sltTimeoutTimerCount");
        QCOMPARE(overlay.timeText(), QString(shown));
    }

    // A send locks the gift in every overlay; a cell built later resumes the
    // lock with the seconds rounded up; at the end every overlay unlocks.
    void intervalLockIsShared()
    {
        QWidget cellA;
        QWidget cellB;
        RCooldownGift a(SendIntervalCooldown, &cellA);
        RCooldownGift b(SendIntervalCooldown, &cellB);
        a.setGiftInfo(QStringLiteral("G2"), 60);
        b.setGiftInfo(QStringLiteral("G2"), 60);
        // Only the manager's signal is sent, and neither overlay is called directly. Both must
        // lock from it, because the same gift can be shown in more than one cell.
        emit rGiftManager::getInstance()->sigUpdateCooldownGiftData(SendIntervalCooldown, QStringLiteral("G2"), false);
        QCOMPARE(a.timeText(), QStringLiteral("60s"));
        QCOMPARE(b.timeText(), QStringLiteral("60s"));
        QVERIFY(a.isMaskShown() && b.isMaskShown());
        // The overlay reports the lock to its parent cell through this dynamic property, so the
        // parent passed to the constructor matters for more than layout.
        QCOMPARE(cellA.property("sendTimeInterval").toBool(), true);
        QCOMPARE(cellB.property("sendTimeInterval").toBool(), true);

        // 10.5 s into the 60 s lock, which leaves 49.5 s for the overlay built next.
        g_now = kStart.addMSecs(10500);
        QWidget cellC;
        RCooldownGift c(SendIntervalCooldown, &cellC);
        c.setGiftInfo(QStringLiteral("G2"), 60);
        // This overlay did not exist when the lock was announced, so it has to pick the lock up
        // from the shared state instead of from the signal.
        c.updateCooldown();
        QCOMPARE(c.timeText(), QStringLiteral("50s")); // 49.5 s left, rounded up
        QCOMPARE(cellC.property("sendTimeInterval").toBool(), true);

        // Another gift's lock or a free-gift announcement changes nothing here.
        emit rGiftManager::getInstance()->sigUpdateCooldownGiftData(SendIntervalCooldown, QStringLiteral("G1"), false);
        // An overlay must compare the gift id in the signal with its own. If it did not, the G1
        // signal would restart this countdown at 60.
        QCOMPARE(c.timeText(), QStringLiteral("50s"));

        // 70.5 s is past the end of the 60 s lock. Only c gets a tick, yet the loop below expects
        // all three cells to be free, so the overlay that notices the end must pass it on to the
        // others.
        g_now = kStart.addMSecs(70500);
        QMetaObject::invokeMethod(&c, "sltTimeoutTimerCount");
        for (auto* cell : { &cellA, &cellB, &cellC }) {
            QCOMPARE(cell->property("sendTimeInterval").toBool(), false);
        }
        QVERIFY(!a.isMaskShown() && !b.isMaskShown() && !c.isMaskShown());
        QVERIFY(!a.isCounting() && !c.isCounting());
        // The passed lock is not resumed.
        QWidget cellD;
        RCooldownGift d(SendIntervalCooldown, &cellD);
        d.setGiftInfo(QStringLiteral("G2"), 60);
        // The clock still stands after the end of the lock, so the same call that resumed the
        // countdown for c must start nothing here.
        d.updateCooldown();
        QVERIFY(!d.isCounting());
    }

    // What free-gift data shows and tells the cell.
    void freeGiftData_data()
    {
        // The count label never goes below 0, but the property told to the cell separates two
        // kinds of none: "-1" when no gift is left and no refill is pending, "0" when a refill is
        // on its way. The mask and the countdown follow the pending refill alone, so they also
        // appear with three gifts in hand.
        QTest::addColumn<int>("num");
        QTest::addColumn<qint64>("overTimeFromNow");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("freeGiftNum");
        QTest::addColumn<bool>("mask");
        QTest::addColumn<bool>("counting");
        QTest::newRow("none, none pending") << 0 << qint64(-1) << "0"
                                            << "-1" << false << false;
        QTest::newRow("three, none pending") << 3 << qint64(-1) << "3"
                                             << "3" << false << false;
        QTest::newRow("none, refill in 30 s") << 0 << qint64(30000) << "0"
                                              << "0" << true << true;
        QTest::newRow("three, refill in 30 s") << 3 << qint64(30000) << "3"
                                               << "3" << true << true;
        QTest::newRow("negative count") << -2 << qint64(-1) << "0"
                                        << "-1" << false << false;
    }

    void freeGiftData()
    {
        QFETCH(int, num);
        QFETCH(qint64, overTimeFromNow);
        QFETCH(QString, count);
        QFETCH(QString, freeGiftNum);
        QFETCH(bool, mask);
        QFETCH(bool, counting);
        // The overlay asks the server for its data by itself. This reply carries no message, so
        // the values checked below come from announce().
        m_server.onReply(QStringLiteral("BagCmd.getFreeGiftData"), LocalServerFixture::reply(2000));
        QWidget cell;
        RCooldownGift overlay(FreeGiftCooldown, &cell);
        overlay.setGiftInfo(QStringLiteral("FREE"), 60);
        // A negative value means no refill and is passed on unchanged. Otherwise the offset is
        // added to the server time in milliseconds, so 30000 gives a refill 30 s from now.
        const qint64 overTime
            = overTimeFromNow < 0 ? overTimeFromNow : RLiveMgr::getInstance()->getServerTime() * 1000 + overTimeFromNow;
        announce(QStringLiteral("FREE"), num, overTime);
        QCOMPARE(overlay.countText(), QString(count));
        QCOMPARE(cell.property("FreeGiftNum").toString(), QString(freeGiftNum));
        QCOMPARE(overlay.isMaskShown(), mask);
        QCOMPARE(overlay.isCounting(), counting);
        if (counting) {
            QCOMPARE(overlay.timeText(), QStringLiteral("30s"));
        }
    }

    // A server that keeps answering "refill now" is asked again only every
    // so often, never at each one-second end.
    void repeatedRefillNowDoesNotPoll()
    {
        // With a 10 ms tick a one-second wait ends almost at once. Asking at every such end would
        // give requests about 10 ms apart, which stands out clearly against the 300 ms retry
        // period.
        RCooldownGift::s_tickMs = 10;
        RCooldownGift::s_zeroRetryMs = 300;
        // This test measures real elapsed time, so it cannot run on g_now, which would stand still
        // throughout.
        RCooldownGift::setClock({});
        QVector<qint64> asked;
        QElapsedTimer clock;
        clock.start();
        // Zero gifts with an over time of 0 means the refill is due at once. Every answer
        // therefore invites another request, which is the loop that the retry period has to slow
        // down.
        m_server.on(QStringLiteral("BagCmd.getFreeGiftData"), [](const RLocalRequest&) {
            return LocalServerFixture::reply(1,
                LocalServerFixture::message(QStringLiteral("BagCmd.getFreeGiftData"),
                    { { "freeGiftId", "FREE" }, { "freeGiftNum", 0 }, { "freeGiftOverTime", 0 } }));
        });
        QWidget cell;
        RCooldownGift overlay(FreeGiftCooldown, &cell);
        overlay.setGiftInfo(QStringLiteral("FREE"), 60);
        // The server keeps the requests of earlier tests too, so the waits below count from this
        // figure and not from zero.
        const int before = m_server.requests(QStringLiteral("BagCmd.getFreeGiftData")).size();
        // The first ask (construction), the ask at the end of the first
        // one-second wait, then one per retry period.
        QVERIFY(m_server.waitForRequest(QStringLiteral("BagCmd.getFreeGiftData"), before + 2, 5000));
        const qint64 second = clock.elapsed();
        QVERIFY(m_server.waitForRequest(QStringLiteral("BagCmd.getFreeGiftData"), before + 3, 5000));
        // The limit is 50 ms below the retry period because the stopwatch is read only after the
        // second request has been noticed, which makes the measured gap a little shorter than the
        // real one.
        QVERIFY2(clock.elapsed() - second >= 250, qPrintable(QString::number(clock.elapsed() - second)));
        QCOMPARE(cell.property("FreeGiftNum").toString(), QStringLiteral("0"));
        // init() resets only the tick length, so the fixed clock and the normal retry period are
        // put back here for the tests that follow.
        RCooldownGift::setClock([] { return g_now; });
        RCooldownGift::s_zeroRetryMs = 15000;
    }

    // The arc covers the elapsed share, clockwise from 12 o'clock.
    void arcSpan_data()
    {
        // Qt counts arc angles in sixteenths of a degree, 5760 for a full circle, and negative
        // values run clockwise. With 30 of 60 left, half has elapsed, giving -2880; with 1 left,
        // 59/60 of 5760 gives -5664. A fresh lock counts as drawn with a span of 0, while a zero
        // total or nothing remaining means no arc at all.
        QTest::addColumn<int>("total");
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<int>("span");
        QTest::newRow("no total") << 0 << qint64(10) << false << 0;
        QTest::newRow("none left") << 60 << qint64(0) << false << 0;
        QTest::newRow("no countdown") << 60 << qint64(-1) << false << 0;
        QTest::newRow("fresh lock") << 60 << qint64(60) << true << 0;
        QTest::newRow("half") << 60 << qint64(30) << true << -2880;
        QTest::newRow("last second") << 60 << qint64(1) << true << -5664;
        QTest::newRow("more than total") << 60 << qint64(90) << true << 0;
    }

    void arcSpan()
    {
        QFETCH(int, total);
        QFETCH(qint64, remaining);
        QFETCH(bool, drawn);
        QFETCH(int, span);
        RArcLabel arc;
        arc.setTotal(total);
        arc.setRemaining(remaining, QRect(17, 5, 52, 52));
        QCOMPARE(arc.drawsArc(), drawn);
        QCOMPARE(arc.spanAngle(), span);
    }

    void prices_data()
    {
        // Zero and negative prices both read as free. Other prices get a comma every three digits,
        // a space and the currency word.
        QTest::addColumn<qlonglong>("price");
        QTest::addColumn<QString>("text");
        QTest::newRow("free") << qlonglong(0) << "免费";
        QTest::newRow("negative") << qlonglong(-3) << "免费";
        QTest::newRow("hundred") << qlonglong(100) << "100 钻石";
        QTest::newRow("thousand") << qlonglong(1000) << "1,000 钻石";
        QTest::newRow("million") << qlonglong(1234567) << "1,234,567 钻石";
    }

    void prices()
    {
        QFETCH(qlonglong, price);
        QFETCH(QString, text);
        rGiftItem cell;
        cell.setPrice(price);
        QCOMPARE(cell.label("label_price")->text(), QString(text));
    }

    // A bag cell: the count, the "生效中" mark of a card in use, the PK-guard
    // tag with its more button, and the countdown centred at y = 42.
    void bagGoods_data()
    {
        // The in-use mark needs both goods type 13 and status 1; the same type with status 0 gets
        // none. Type 15 alone brings the guard tag and its more button, and a remaining time above
        // zero brings the countdown. A count of 0 hides the count label.
        QTest::addColumn<QString>("goodsId");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("goodsType");
        QTest::addColumn<int>("status");
        QTest::addColumn<qlonglong>("remain");
        QTest::addColumn<QString>("numText"); // empty: hidden
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("guard");
        QTest::addColumn<bool>("countdown");
        QTest::newRow("counted") << "G1" << 5 << 1 << 0 << 0LL << "x5"
                                 << "1,234,567 钻石" << false << false << false;
        QTest::newRow("none left") << "G1" << 0 << 1 << 0 << 0LL << ""
                                   << "1,234,567 钻石" << false << false << false;
        QTest::newRow("free keeps price") << "FREE" << 2 << 1 << 0 << 0LL << "x2"
                                          << "kept" << false << false << false;
        QTest::newRow("card in use") << "G1" << 1 << 13 << 1 << 0LL << "x1"
                                     << "1,234,567 钻石" << true << false << false;
        QTest::newRow("card unused") << "G1" << 1 << 13 << 0 << 0LL << "x1"
                                     << "1,234,567 钻石" << false << false << false;
        QTest::newRow("guard gift") << "G1" << 1 << 15 << 0 << 0LL << "x1"
                                    << "1,234,567 钻石" << false << true << false;
        QTest::newRow("timed") << "G1" << 3 << 1 << 0 << 90000LL << "x3"
                               << "1,234,567 钻石" << false << false << true;
    }

    void bagGoods()
    {
        QFETCH(QString, goodsId);
        QFETCH(int, num);
        QFETCH(int, goodsType);
        QFETCH(int, status);
        QFETCH(qlonglong, remain);
        QFETCH(QString, numText);
        QFETCH(QString, price);
        QFETCH(bool, active);
        QFETCH(bool, guard);
        QFETCH(bool, countdown);
        rGiftItem cell;
        // A marker text that shows whether setBagGoods() touched the price. For FREE, whose table
        // price is 0, it must survive, although setPrice(0) would write the free text.
        cell.label("label_price")->setText(QStringLiteral("kept"));
        RBagGoodsInfo goods;
        goods.goodsId = goodsId;
        goods.num = num;
        goods.goodsType = goodsType;
        goods.status = status;
        goods.remainTime = remain;
        cell.setBagGoods(goods);
        // isVisible() is true only when the parent is shown as well, so without this call every
        // visibility check below would read false.
        cell.show();
        QCOMPARE(cell.giftId(), goodsId);
        QCOMPARE(cell.label("label_price")->text(), price);
        QCOMPARE(cell.label("label_num")->isVisible(), !numText.isEmpty());
        if (!numText.isEmpty()) {
            QCOMPARE(cell.label("label_num")->text(), numText);
        }
        // The mark is created only for a card in use, so a null result is the expected outcome for
        // the other rows and not a hidden label.
        QLabel* mark = cell.findChild<QLabel*>(QStringLiteral("label_active"));
        QCOMPARE(mark != nullptr, active);
        if (mark) {
            QCOMPARE(mark->text(), QStringLiteral("生效中"));
            QCOMPARE(mark->pos(), QPoint(4, 4));
        }
        QLabel* tag = cell.findChild<QLabel*>(QStringLiteral("label_guardTag"));
        QCOMPARE(tag != nullptr, guard);
        QCOMPARE(cell.moreButton() != nullptr, guard);
        if (guard) {
            // The tag is 26 wide and keeps 4 pixels from the right edge of the 86-pixel cell, so
            // it starts at x = 56.
            QCOMPARE(tag->geometry(), QRect(86 - 26 - 4, 4, 26, 14));
            QVERIFY(!cell.moreButton()->isVisible());
            // The more button exists from the start but appears only once the cell is selected.
            cell.setChecked(true);
            QVERIFY(cell.moreButton()->isVisible());
        }
        QCOMPARE(cell.countDown() != nullptr, countdown);
        if (countdown) {
            CountDownLabel* label = cell.countDown();
            QCOMPARE(label->height(), 12);
            // The countdown is centred by its own width, which changes with its text. A label 40
            // wide would start at x = 23.
            QCOMPARE(label->pos(), QPoint((86 - label->width()) / 2, 42));
            // The first tick may already have taken its two seconds off.
            QVERIFY(label->remainSeconds() <= remain && label->remainSeconds() >= remain - 2);
            QVERIFY(label->isVisible());
        }
    }

    // Bag count changes reach only the cell of that goods id, and never show
    // a hidden count.
    void bagCountUpdates()
    {
        rGiftItem cell;
        rGiftItem empty;
        RBagGoodsInfo goods;
        goods.goodsId = QStringLiteral("G1");
        goods.num = 2;
        cell.setBagGoods(goods);
        // The second cell starts with a count of 0, so its count label is hidden before any update
        // arrives.
        goods.num = 0;
        goods.goodsId = QStringLiteral("G2");
        empty.setBagGoods(goods);
        empty.setBagGoods(goods); // one connection still
        cell.show();
        empty.show();
        rGiftManager* gifts = rGiftManager::getInstance();
        // Sends the change the way the manager does, to every cell at once. Each cell has to
        // decide by goods id whether it is meant.
        const auto update = [gifts](const QString& id, int num) {
            RBagGoodsInfo info;
            info.goodsId = id;
            info.num = num;
            emit gifts->sigPackageItemUpdate(info);
        };
        update(QStringLiteral("OTHER"), 9);
        // An empty id must match neither cell, just like an unknown one.
        update(QString(), 9);
        QCOMPARE(cell.label("label_num")->text(), QStringLiteral("x2"));
        update(QStringLiteral("G1"), 5);
        QCOMPARE(cell.label("label_num")->text(), QStringLiteral("x5"));
        update(QStringLiteral("G2"), 5);
        // The hidden label takes the new text but stays hidden: an update changes the number and
        // leaves visibility to setBagGoods().
        QCOMPARE(empty.label("label_num")->text(), QStringLiteral("x5"));
        QVERIFY(!empty.label("label_num")->isVisible());
    }

    // The corner tag: week star first, then a label within its time and of
    // an ordinary kind, with its colours or the defaults.
    void cornerTags_data()
    {
        // An empty tag means that no tag is expected. WS and K2 have the same kind and label, so
        // together they show that the week star is checked first and that kind 2 is otherwise
        // refused a label tag. LE, of kind 3, is accepted and falls back to the week-star colours
        // because its own are empty.
        QTest::addColumn<QString>("giftId");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("colours");
        QTest::newRow("week star of any kind") << "WS"
                                               << "周星"
                                               << "#5998FF,#7366FF";
        QTest::newRow("label without time") << "L0"
                                            << "限定"
                                            << "#112233,#445566";
        QTest::newRow("label not yet on") << "LF"
                                          << ""
                                          << "";
        QTest::newRow("label over") << "LP"
                                    << ""
                                    << "";
        QTest::newRow("label now on") << "LN"
                                      << "限定"
                                      << "#112233,#445566";
        QTest::newRow("kind 2 has no label tag") << "K2"
                                                 << ""
                                                 << "";
        QTest::newRow("label without colours") << "LE"
                                               << "新品"
                                               << "#5998FF,#7366FF";
        QTest::newRow("no label") << "G1"
                                  << ""
                                  << "";
    }

    void cornerTags()
    {
        QFETCH(QString, giftId);
        QFETCH(QString, tag);
        QFETCH(QString, colours);
        rGiftItem cell;
        cell.setGiftInfo(giftId);
        if (tag.isEmpty()) {
            QVERIFY(!cell.cornerTag());
            return;
        }
        QVERIFY(cell.cornerTag());
        QCOMPARE(cell.cornerTag()->text(), tag);
        const QStringList pair = colours.split(QLatin1Char(','));
        // The colours are checked inside the gradient text of the style sheet, so the spacing
        // around the colons is part of what must match.
        QVERIFY(cell.cornerTag()->styleSheet().contains(
            QStringLiteral("stop : 0 %1, stop:1 %2").arg(pair.at(0), pair.at(1))));
        // QRect::right() is the last pixel inside the rectangle, hence the extra 1. In a cell 86
        // wide, a gap of 4 puts it at 81.
        QCOMPARE(cell.cornerTag()->geometry().right(), cell.width() - 4 - 1);
        QCOMPARE(cell.cornerTag()->y(), 4);
    }

    // A checked week-star cell shows its more button in place of the tag.
    void weekStarMoreButton()
    {
        QWidget grid;
        rGiftItem cell(&grid);
        // Radio buttons exclude one another only among siblings, so both cells need the same
        // parent. Without it, checking the second would leave the first one checked.
        rGiftItem other(&grid); // checking it unchecks the first (radio buttons)
        cell.setGiftInfo(QStringLiteral("WS"));
        grid.show();
        QVERIFY(cell.moreButton());
        // isHidden() reports the widget's own state, whereas isVisible() also depends on its
        // parents.
        QVERIFY(cell.moreButton()->isHidden());
        QCOMPARE(cell.moreButton()->geometry(), QRect(65, 4, 16, 16));
        cell.setChecked(true);
        QVERIFY(cell.cornerTag()->isHidden());
        QVERIFY(!cell.moreButton()->isHidden());
        // Losing the selection to another cell must undo the swap as well: the tag returns and the
        // button goes. The cell therefore has to react to being unchecked, not just to a click on
        // itself.
        other.setChecked(true);
        QVERIFY(!cell.isChecked());
        QVERIFY(!cell.cornerTag()->isHidden());
        QVERIFY(cell.moreButton()->isHidden());
        // A cell that has been given no gift has no more button.
        QVERIFY(!rGiftItem().moreButton());
    }

    // A gift with its own interval shows its picture in the overlay and
    // resumes a running lock; the free-gift cell gets a kind-0 overlay.
    void cellsWithCooldowns()
    {
        QWidget host;
        RCooldownGift sender(SendIntervalCooldown, &host);
        sender.setGiftInfo(QStringLiteral("G2"), 60);
        // Starts the lock through an overlay outside the cell under test, so the cell can learn of
        // it only from the shared state.
        announce(QStringLiteral("G2"), 0, 60);
        g_now = kStart.addSecs(20);
        rGiftItem cell;
        // Unlike the bare overlay in intervalLockIsShared, the cell needs no separate
        // updateCooldown() call. Setting the gift is enough to resume the lock, with 60 - 20 = 40
        // s left.
        cell.setGiftInfo(QStringLiteral("G2"));
        QVERIFY(cell.cooldown());
        QCOMPARE(cell.cooldown()->type(), SendIntervalCooldown);
        QCOMPARE(cell.cooldown()->timeText(), QStringLiteral("40s"));
        QCOMPARE(cell.property("sendTimeInterval").toBool(), true);
        QCOMPARE(cell.label("label_price")->text(), QStringLiteral("免费"));

        rGiftItem plain;
        plain.setGiftInfo(QStringLiteral("G1"));
        // G1 has no send interval in its row, so no overlay is created and cooldown() returns
        // null. Callers have to allow for that.
        QVERIFY(!plain.cooldown());
        QCOMPARE(plain.label("label_name")->text(), QStringLiteral("礼物G1"));

        // Registered before initFreeGift(), because the overlay created there asks for its data
        // without being told to. The -1 means no refill is pending, so only the count of 2
        // matters.
        m_server.onReply(QStringLiteral("BagCmd.getFreeGiftData"),
            LocalServerFixture::reply(1,
                LocalServerFixture::message(QStringLiteral("BagCmd.getFreeGiftData"),
                    { { "freeGiftId", "FREE" }, { "freeGiftNum", 2 }, { "freeGiftOverTime", -1 } })));
        rGiftItem free;
        free.initFreeGift();
        QCOMPARE(free.giftId(), QStringLiteral("FREE"));
        QVERIFY(free.cooldown());
        QCOMPARE(free.cooldown()->type(), FreeGiftCooldown);
        // It asks for its data by itself once the event loop runs.
        QTRY_COMPARE(free.property("FreeGiftNum").toString(), QStringLiteral("2"));
    }

    // The week-star card: both sides from the reply (names plain and
    // decoded, long ones elided), or the waiting texts when there is none.
    void weekStarCard()
    {
        // Only the rich side is filled, which leaves the charm side to its waiting texts. The name
        // arrives percent-encoded and decodes to A <b>B</b>; the label must show those tags as
        // characters, hence the plain text format checked below.
        m_server.onReply(QStringLiteral("BagCmd.getWeekStarGiftInfo"),
            LocalServerFixture::reply(1,
                LocalServerFixture::message(QStringLiteral("BagCmd.getWeekStarGiftInfo"),
                    { { "richId", "10003" }, { "richName", "A%20%3Cb%3EB%3C%2Fb%3E" }, { "richNum", "12" } })));
        rWeekStarW card;
        card.showWeekStarInfo(QStringLiteral("WS"));
        QVERIFY(m_server.waitForRequest(QStringLiteral("BagCmd.getWeekStarGiftInfo")));
        QTRY_VERIFY(card.isVisible());
        QString sent;
        // getString() hands the value back through its second argument. This confirms that the
        // gift id was sent to the server and not merely used for the local texts.
        m_server.lastRequest(QStringLiteral("BagCmd.getWeekStarGiftInfo"))
            .message->getString(QStringLiteral("weekStarGiftId"), sent);
        QCOMPARE(sent, QStringLiteral("WS"));
        QCOMPARE(card.label("label_charmUserName")->text(), QStringLiteral("暂无"));
        QCOMPARE(card.label("label_charmUserNum")->text(), QStringLiteral("敬请期待!"));
        QCOMPARE(card.label("label_richUserName")->text(), QStringLiteral("A <b>B</b>"));
        QCOMPARE(card.label("label_richUserName")->textFormat(), Qt::PlainText);
        QCOMPARE(card.label("label_richUserNum")->text(), QStringLiteral("上周共送出12个"));
        // The card writes the price without the space that the gift cell puts before the currency
        // word.
        QCOMPARE(card.label("label_price")->text(), QStringLiteral("10钻石"));
        QCOMPARE(card.label("label_giftName")->text(), QStringLiteral("礼物WS"));
        // Hidden so that the later visibility check proves the second showing and is not met by
        // the first.
        card.hide();

        // The opposite case, with only the charm side filled. Forty wide characters are more than
        // the name label can hold, so the text has to be cut.
        m_server.onReply(QStringLiteral("BagCmd.getWeekStarGiftInfo"),
            LocalServerFixture::reply(1,
                LocalServerFixture::message(QStringLiteral("BagCmd.getWeekStarGiftInfo"),
                    { { "charmId", "10002" }, { "charmName", QString(40, QChar(0x6C49)) }, { "charmNum", "3" } })));
        card.showWeekStarInfo(QStringLiteral("WS"));
        // Checked before the event loop has run, so the second reply cannot have been handled yet.
        // The name from the first reply must already be gone, or the old winner would show while
        // the new answer is on its way.
        QCOMPARE(card.label("label_richUserName")->text(), QStringLiteral("暂无")); // reset at once
        QTRY_VERIFY(card.isVisible());
        // U+2026 is the single ellipsis character, not three full stops.
        QVERIFY(card.label("label_charmUserName")->text().endsWith(QChar(0x2026)));
        QCOMPARE(card.label("label_charmUserNum")->text(), QStringLiteral("上周共收到3个"));
    }

    // The week-star card's height follows the description's lines.
    void weekStarHeight()
    {
        rWeekStarW card;
        QLabel* txt = card.label("label_giftTxt");
        // Style sheet fonts are applied when a widget is polished, which normally happens on first
        // show. The card is never shown here, so without this call the measurements could use a
        // different font from the one that lays out the text.
        txt->ensurePolished();
        const int perLine = txt->width();
        QString oneLine = QStringLiteral("短");
        QString twoLines;
        // Grows the text until it is at least one and a half lines wide, so it wraps onto a second
        // line whatever font the machine has. A fixed string could fit on one line with a narrow
        // font.
        while (txt->fontMetrics().boundingRect(twoLines).width() < perLine + perLine / 2) {
            twoLines += QStringLiteral("说明文字");
        }
        // Three times the text above, at least four and a half line widths, stands for any
        // description longer than two lines.
        QString longer = twoLines + twoLines + twoLines;
        const QVector<QPair<QString, int>> cases { { oneLine, 190 }, { twoLines, 200 }, { longer, 205 } };
        for (const auto& c : cases) {
            card.adjustToText(c.first);
            QCOMPARE(card.height(), c.second);
        }
    }

    // The PK-guard card: filled from the table, hidden by any press, left
    // alone for an empty id.
    void guardCard()
    {
        rPKGuardGiftTips tips;
        // An empty id is ignored: here it leaves the card hidden, and at the end of the test it
        // leaves an open card open.
        tips.showGiftTips(QString());
        QVERIFY(!tips.isVisible());
        tips.showGiftTips(QStringLiteral("G1"));
        QVERIFY(tips.isVisible());
        QCOMPARE(tips.nameText(), QStringLiteral("礼物G1"));
        QCOMPARE(tips.descText(), QStringLiteral("说明G1"));
        QWidget elsewhere;
        elsewhere.show();
        // The press lands on an unrelated window, so the card must be watching mouse presses
        // across the whole application and not just its own.
        QTest::mousePress(&elsewhere, Qt::LeftButton);
        QVERIFY(!tips.isVisible());
        // An id missing from the table still opens the card, with an empty name. The text of the
        // previous gift must not stay behind.
        tips.showGiftTips(QStringLiteral("nope"));
        QCOMPARE(tips.nameText(), QString());
        QVERIFY(tips.isVisible());
        tips.showGiftTips(QString());
        QVERIFY(tips.isVisible());
    }

private:
    LogCapture m_log;
    // One server serves the whole run. A reply stays registered until another one is set for the
    // same command, so a test that depends on an answer registers its own first.
    LocalServerFixture m_server;
};

// The class is declared in a source file and uses Q_OBJECT, so the moc output has to be included
// after it; without that include the test would not link.
PELTRA_TEST_MAIN(TestGiftCells)
#include "tst_giftcells.moc"
