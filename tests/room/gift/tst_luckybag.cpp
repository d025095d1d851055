// The lucky-bag family of popups against the local server: the popup base and
// its manager, the description bars, the lucky-bag model, the sun-and-water
// bag with its skin, and the dragon, honour-combo and naming-rights details.
#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "room/gift/detail/RFondDragonLegendWidget.h"
#include "room/gift/detail/rHonorComboWidget.h"
#include "room/gift/detail/rNamingStyleGiftDetail.h"
#include "room/gift/luckybag/RLuckyBagSkin.h"
#include "room/gift/luckybag/rCommonLuckyBagItem.h"
#include "room/gift/luckybag/rCommonLuckyBagWidget.h"
#include "room/gift/luckybag/rLuckyBagBase.h"
#include "room/gift/luckybag/rLuckyBagMgr.h"
#include "room/gift/luckybag/rLuckyBagModel.h"
#include "room/gift/luckybag/rTanabataLuckBagWidget.h"
#include "room/gift/panel/RCommonGiftDescWidget.h"
#include "room/gift/rGiftManager.h"
#include "support/EventRounds.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "widgets/rSignalsMgr.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

using namespace peltra::test;

namespace {

// A popup that claims the gifts it is given and counts what it is asked.
class FakeBag : public rLuckyBagBase
{
public:
    // No parent is passed on, so the test that creates a bag owns it: on the stack, or with an
    // explicit delete as in baseDeactivation().
    explicit FakeBag(QStringList gifts)
        : rLuckyBagBase(nullptr)
        , m_gifts(std::move(gifts))
    { }
    // Counts the question before answering it, so managerLookup() can tell an answer the manager
    // remembered from a fresh one. The match is exact, case included.
    bool hasGift(const QString& giftId) override
    {
        ++asked;
        return m_gifts.contains(giftId);
    }
    // Does not look at m_gifts: what gets opened is the manager's choice, and the test reads that
    // choice back from the opened list and from visibility.
    void openLuckyBag(const QString& giftId) override
    {
        opened << giftId;
        show();
    }
    void refresh() override { ++refreshed; }
    void reset() override { ++resets; }
    // Public so that a test can change the claim after the manager has already asked, as
    // managerLookup() does to prove the answer is cached.
    QStringList m_gifts;
    QStringList opened;
    // Counts every hasGift() call, whether the answer was yes or no.
    int asked = 0;
    int refreshed = 0;
    int resets = 0;
};

// Sends the event directly, so the widget's handler has finished when this returns. That is why
// the event may live on the stack, and why a signal seen right after the call must have been
// emitted inside the handler.
void deactivate(QWidget* widget)
{
    QEvent event(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(widget, &event);
}

// Reads the first argument of each recorded signal as text, in the order of emission. It therefore
// suits only signals whose first argument converts to a string.
QStringList popups(QSignalSpy& spy)
{
    QStringList texts;
    for (const auto& args : spy) {
        texts << args.at(0).toString();
    }
    return texts;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a test once per row of
// its _data function. The gift table, the singletons, the static delays and the files under res/
// outlive a single test, so a test that needs a clean folder or ini file removes it itself.
class TestLuckyBag : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void baseDeactivation();
    void managerLookup();
    void managerOpensOneAtATime();

    void descBarGifts_data();
    void descBarGifts();
    void descBarMore_data();
    void descBarMore();
    void descBarValidity();

    void modelListsEachBagOnce();
    void modelFailures_data();
    void modelFailures();

    void skinGroups_data();
    void skinGroups();
    void skinFetchedOnce();
    void sunWaterBag();
    void sunWaterDailyTip();
    void namingTime_data();
    void namingTime();

    void festivalBarValue_data();
    void festivalBarValue();
    void festivalBag();
    void festivalProgressImages();

    void dragonTimes_data();
    void dragonTimes();
    void dragonReply_data();
    void dragonReply();
    void honorCombo();
    void namingRemaining_data();
    void namingRemaining();
    void namingReply();

private:
    // One server for the whole class: started in initTestCase(), reset before each test and data
    // row, stopped in cleanupTestCase(). Tests change its answers with onReply() and count what
    // reached it with requests().
    LocalServerFixture m_server;
    LogCapture m_log;
};

// Sets up what the tests share: the log capture, the local server, the signed-in user, the gift
// table and two shortened delays. A failed QVERIFY here makes Qt Test skip the test functions, as
// none of them could give a meaningful result.
void TestLuckyBag::initTestCase()
{
    m_log.start();
    QVERIFY(m_server.start());
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
    // Both end times are taken from the current clock, three days ahead and one minute back, so
    // the first stays valid and the second stays expired whenever the tests run.
    const qint64 later = QDateTime::currentSecsSinceEpoch() + 3 * 86400;
    const qint64 past = QDateTime::currentSecsSinceEpoch() - 60;
    // Later tests lean on the details of these rows. A223G09 and A226G11 give descBarValidity() a
    // valid and an expired gift, A257G12 carries the full link for descBarMore(), and the name of
    // A130G01 turns up in the text that namingReply() checks. The description of A203G01 holds a
    // backslash followed by the letter n, two characters and not a line break.
    QJsonArray rows {
        QJsonObject {
            { "giftId", "A223G09" }, { "giftName", "花灯" }, { "giftDesc", "点亮花灯" }, { "endTime", later } },
        QJsonObject { { "giftId", "A226G11" }, { "giftName", "龙舟" }, { "endTime", past } },
        QJsonObject { { "giftId", "A257G12" }, { "giftName", "求子" }, { "linkUrl", "https://x.test/son.html" } },
        QJsonObject { { "giftId", "A203G01" }, { "giftName", "庄园" }, { "giftDesc", "一行\\n两行" } },
        QJsonObject { { "giftId", "A130G01" }, { "giftName", "福袋" }, { "giftDesc", "开出好礼" } },
        QJsonObject { { "giftId", "A285G01" }, { "giftName", "寻龙" } },
    };
    // The table is written to a file and loaded from there. It has to be in place before a popup
    // looks up a name, a description or an end time.
    QVERIFY(
        RGiftListMgr::getInstance()->loadGiftListTable(writeTable("res/dataTable/GiftList.json", "GiftList", rows)));
    // Static, so the value holds for every bag created afterwards. At 100 ms the tip in
    // sunWaterDailyTip() is gone well within the default wait of QTRY_VERIFY.
    rCommonLuckyBagWidget::s_toastMs = 100;
    // Shortens the wait before the second request that honorCombo() counts after a gift broadcast.
    rHonorComboWidget::s_refreshDelayMs = 100;
}

void TestLuckyBag::cleanupTestCase()
{
    m_server.stop();
}

// Runs before every test function and also before every data row, so neither the answers set for
// one row nor the requests it caused reach the next one.
void TestLuckyBag::init()
{
    m_server.server()->reset();
    m_log.clear();
}

// ---------------------------------------------------------------- base and manager

void TestLuckyBag::baseDeactivation()
{
    FakeBag bag({});
    QSignalSpy spy(&bag, &rLuckyBagBase::sigWindowDeactive);
    // Two events, two signals: deactivations that arrive before the event loop turns are not
    // merged into one.
    deactivate(&bag);
    deactivate(&bag);
    QCOMPARE(spy.size(), 0); // never from inside the event
    QTRY_COMPARE(spy.size(), 2);
    // The signal carries the popup itself, which lets a receiver connected to several popups know
    // which one lost its activation.
    QCOMPARE(spy.first().at(0).value<rLuckyBagBase*>(), &bag);

    // Destroyed before the loop turns: nothing, and no crash.
    auto* gone = new FakeBag({});
    // The spy keeps its own list of recorded signals, so it can still be read after the popup it
    // watched has been deleted.
    QSignalSpy goneSpy(gone, &rLuckyBagBase::sigWindowDeactive);
    deactivate(gone);
    delete gone;
    // Lets the loop deliver what was posted. Without this turn the count of zero below would prove
    // nothing, because even a live popup emits only once the loop runs.
    QVERIFY(peltra::test::runPosted());
    QCOMPARE(goneSpy.size(), 0);

    // The base itself claims nothing and shows for any id.
    rLuckyBagBase plain(nullptr);
    QVERIFY(!plain.hasGift(QStringLiteral("A1")));
    plain.openLuckyBag(QStringLiteral("whatever"));
    QVERIFY(plain.isVisible());
    QVERIFY(plain.giftIds().isEmpty());
}

void TestLuckyBag::managerLookup()
{
    // B1 is claimed by both popups on purpose, so that the order of registration decides who gets
    // it.
    FakeBag first({ "A1", "B1" });
    FakeBag second({ "B1", "C1" });
    rLuckyBagMgr mgr;
    mgr.addLuckyBag(&first);
    // The second registration of the same popup and the null pointer are both ignored: four calls
    // leave two popups.
    mgr.addLuckyBag(&first);
    mgr.addLuckyBag(nullptr);
    mgr.addLuckyBag(&second);
    QCOMPARE(mgr.luckyBags().size(), 2);

    QSignalSpy spy(&mgr, &rLuckyBagMgr::sigWindowDeactive);
    // The popup that was registered twice is used here. Had the manager connected to it twice, one
    // deactivation would be passed on twice; the extra turn of the loop below gives such a second
    // signal time to show up.
    deactivate(&first);
    QTRY_COMPARE(spy.size(), 1);
    QVERIFY(peltra::test::runPosted());
    QCOMPARE(spy.size(), 1);

    // The earlier popup wins a shared gift; a found gift is asked only once.
    QCOMPARE(mgr.findLuckyBag(QStringLiteral("B1")), &first);
    // The baseline is taken after B1 has been looked up once, so any later question about B1 would
    // raise the sum above it.
    const int asked = first.asked + second.asked;
    QVERIFY(mgr.hasGift(QStringLiteral("B1")));
    // With its list empty the first popup would now deny B1 and the second would win it. Still
    // getting the first one shows that the answer came from the manager's memory.
    first.m_gifts.clear(); // a cached answer does not change
    QCOMPARE(mgr.findLuckyBag(QStringLiteral("B1")), &first);
    QCOMPARE(first.asked + second.asked, asked);
    // An unknown gift asks every popup every time.
    QVERIFY(!mgr.hasGift(QStringLiteral("Z9")));
    QVERIFY(!mgr.hasGift(QStringLiteral("Z9")));
    // Two lookups times two popups makes four more questions: a miss is not remembered, so a popup
    // that learns of the gift later can still be found.
    QCOMPARE(first.asked + second.asked, asked + 4);

    mgr.refreshAll();
    mgr.resetAll();
    // Each popup counts its own calls, so a sum of two here and in the next line stands for one
    // call to each of the two.
    QCOMPARE(first.refreshed + second.refreshed, 2);
    QCOMPARE(first.resets + second.resets, 2);
    // Looking up, refreshing and resetting do not make a popup the active one.
    QVERIFY(!mgr.activeLuckyBag());
}

void TestLuckyBag::managerOpensOneAtATime()
{
    FakeBag first({ "A1", "A2" });
    FakeBag second({ "C1" });
    rLuckyBagMgr mgr;
    mgr.closeAll(); // nothing registered: only forgets
    mgr.addLuckyBag(&first);
    mgr.addLuckyBag(&second);

    // Finding and opening are one step here: the call returns the popup, has already passed the
    // gift id to its openLuckyBag(), and has closed the popup that was open before.
    QCOMPARE(mgr.luckyBagForGift(QStringLiteral("A1")), &first);
    QVERIFY(first.isVisible());
    QCOMPARE(mgr.luckyBagForGift(QStringLiteral("A2")), &first);
    QVERIFY(first.isVisible()); // the same popup stays open
    // The second gift of the same popup goes through openLuckyBag() again, so the popup can switch
    // its content while it stays open.
    QCOMPARE(first.opened, QStringList({ "A1", "A2" }));
    QCOMPARE(mgr.luckyBagForGift(QStringLiteral("C1")), &second);
    QVERIFY(!first.isVisible());
    QVERIFY(second.isVisible());
    // A gift that no popup claims yields null, and the popup open until then is closed all the
    // same.
    QCOMPARE(mgr.luckyBagForGift(QStringLiteral("none")), nullptr);
    QVERIFY(!second.isVisible());

    // Both are shown without going through the manager, a state luckyBagForGift() does not
    // produce. closeOthers() has to close the first one although the manager did not open it this
    // time.
    first.show();
    second.show();
    // Takes the gift that is to stay open, not a popup: the one claiming C1 is spared.
    mgr.closeOthers(QStringLiteral("C1"));
    QVERIFY(!first.isVisible());
    QVERIFY(second.isVisible());
    mgr.closeAll();
    QVERIFY(!second.isVisible());
}

// ---------------------------------------------------------------- description bars

void TestLuckyBag::descBarGifts_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<bool>("common");
    QTest::addColumn<bool>("fifty");
    QTest::addColumn<bool>("sailing");

    QTest::newRow("activity gift") << "A255G12" << true << false << false;
    QTest::newRow("festival gift") << "labazhou" << true << false << false;
    QTest::newRow("vn50") << "vn50" << false << true << false;
    QTest::newRow("VN50") << "VN50" << false << false << false;
    QTest::newRow("A217G12") << "A217G12" << false << false << true;
    QTest::newRow("a217g12") << "a217g12" << false << false << false;
    QTest::newRow("unknown") << "A101G01" << false << false << false;
    QTest::newRow("empty") << "" << false << false << false;
}

void TestLuckyBag::descBarGifts()
{
    QFETCH(QString, giftId);
    QFETCH(bool, common);
    QFETCH(bool, fifty);
    QFETCH(bool, sailing);
    // The three bars are separate objects without a manager, so each answer is the bar's own and
    // does not depend on which bar is asked first.
    RCommonGiftDescWidget bar(nullptr);
    r50StyleGiftDetail fiftyBar(nullptr);
    RBackgroundBarWidget sailingBar(nullptr);
    QCOMPARE(bar.hasGift(giftId), common);
    QCOMPARE(fiftyBar.hasGift(giftId), fifty);
    QCOMPARE(sailingBar.hasGift(giftId), sailing);
}

// The width limit does not simply follow the button: "page path" and "nothing behind" show the
// button and still expect 270, just like "no button", while the full link and the panel tab expect
// 170.
void TestLuckyBag::descBarMore_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<bool>("moreVisible");
    QTest::addColumn<QString>("opened"); // "browser:<url>", "panel", or ""
    QTest::addColumn<int>("descMaxWidth");

    // Read from the configuration at run time, because a gift whose target is a bare page path
    // must open this base followed by the path.
    const QString web = RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"));
    QTest::newRow("page path") << "A223G09" << true
                               << "browser:" + web + "activities/2023/lanTSociety/roomListLanTS/index.html" << 270;
    // The address comes from the linkUrl given to A257G12 in initTestCase(). As a complete link it
    // is opened unchanged, without the web server in front.
    QTest::newRow("full link") << "A257G12" << true << "browser:https://x.test/son.html" << 170;
    QTest::newRow("panel tab") << "A255G10" << true << "panel" << 170;
    // The button is visible but has no target, so a click must open neither the browser nor the
    // panel.
    QTest::newRow("nothing behind") << "Annual2023G18" << true << "" << 270;
    QTest::newRow("no button") << "A226G10" << false << "" << 270;
}

// Opens the bar for the gift, then clicks the button once and records both possible outcomes, a
// browser request and a panel opening, so that the wrong one is noticed as well as the missing
// one.
void TestLuckyBag::descBarMore()
{
    QFETCH(QString, giftId);
    QFETCH(bool, moreVisible);
    QFETCH(QString, opened);
    QFETCH(int, descMaxWidth);
    RCommonGiftDescWidget bar(nullptr);
    bar.openLuckyBag(giftId);
    auto* more = bar.findChild<QPushButton*>(QStringLiteral("pushButton_more"));
    QCOMPARE(more->isVisible(), moreVisible);
    QCOMPARE(bar.findChild<QLabel*>(QStringLiteral("label_desc"))->maximumWidth(), descMaxWidth);

    QStringList events;
    // Ties the connection below to this test. RLiveMgr is a singleton that outlives the test, and
    // the lambda writes to the local list; context is declared after that list, so it is destroyed
    // first and takes the connection with it.
    QObject context;
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigOpenBrowser, &context,
        [&](QString url, bool, bool) { events << "browser:" + url; });
    int panelOpens = 0;
    // The opener is static and captures local variables by reference, so it must be taken out
    // again before the test returns.
    rGiftManager::setGiftPanelOpener([&](int tab, const QString&, const QString&) {
        // A failing comparison returns from the lambda only, before the counter is raised. The
        // test is marked as failed either way.
        QCOMPARE(tab, 0); // tab 2 maps to 0
        ++panelOpens;
    });
    // click() also works on a hidden button as long as it is enabled, so the "no button" row
    // checks as well that nothing opens.
    more->click();
    // An empty function replaces the opener before panelOpens goes out of scope.
    rGiftManager::setGiftPanelOpener({});
    if (opened == QLatin1String("panel")) {
        QCOMPARE(panelOpens, 1);
        QVERIFY(events.isEmpty());
    } else {
        QCOMPARE(panelOpens, 0);
        // Joining an empty list gives an empty string, which is what the rows without a target
        // expect. Two openings would show up as two entries with a bar between them.
        QCOMPARE(events.join('|'), opened);
    }
}

// One bar is opened for four gifts in turn, so each opening must also overwrite or hide what the
// gift before it left behind.
void TestLuckyBag::descBarValidity()
{
    RCommonGiftDescWidget bar(nullptr);
    auto* time = bar.findChild<QLabel*>(QStringLiteral("label_time"));
    auto* desc = bar.findChild<QLabel*>(QStringLiteral("label_desc"));
    bar.openLuckyBag(QStringLiteral("A223G09"));
    QVERIFY(time->isVisible());
    // The expected text is built from the end time stored in the table, since that time differs
    // from run to run. The date is the one in local time.
    QCOMPARE(time->text(),
        QDateTime::fromSecsSinceEpoch(RGiftListMgr::getInstance()->getGiftInfoById("A223G09").endTime)
            .toString(QStringLiteral("有效期:yyyy-MM-dd")));
    QCOMPARE(desc->text(), QStringLiteral("点亮花灯"));
    // Its end time was one minute in the past when the table was written, so the notice that the
    // activity is over replaces the date.
    bar.openLuckyBag(QStringLiteral("A226G11"));
    QCOMPARE(time->text(), QStringLiteral("活动结束，礼物失效"));
    bar.openLuckyBag(QStringLiteral("A203G01"));
    // The backslash and the n from the table must have become a real line break in the label.
    QCOMPARE(desc->text(), QStringLiteral("一行\n两行"));
    // This gift has no row in the loaded table, so there is no end time to print, and the time
    // label left visible by the earlier gifts must be hidden again.
    bar.openLuckyBag(QStringLiteral("Annual2023G29"));
    QVERIFY(!time->isVisible());
    QVERIFY(!bar.findChild<QWidget*>(QStringLiteral("widget_icon"))->isVisible());
}

// ---------------------------------------------------------------- lucky-bag model

void TestLuckyBag::modelListsEachBagOnce()
{
    rLuckyBagModel model;
    const QString command = QStringLiteral("MyCmd.getLuckyBagInfo");
    // Asked twice before the answer, and again after it: one request, one block.
    model.updateLuckyBag(QStringLiteral("A130G01"));
    // The first request is still on its way at this point, so the model has to remember which bags
    // it has asked for, not just which ones it has stored.
    model.updateLuckyBag(QStringLiteral("A130G01"));
    QTRY_COMPARE(model.rowCount(), 3);
    // This bag is stored by now, so the call must add neither a request nor rows. The next call
    // names a new bag, which adds its two gifts after the three already there.
    model.updateLuckyBag(QStringLiteral("A130G01"));
    model.updateLuckyBag(QStringLiteral("A131G01"));
    QTRY_COMPARE(model.rowCount(), 5);
    // Reaching five rows does not rule out a further answer still on its way; after this round
    // trip the count is checked again.
    QVERIFY(peltra::test::syncWithServer());
    QCOMPARE(model.rowCount(), 5);
    // Four calls for two different bags end in two requests.
    QCOMPARE(m_server.requests(command).size(), 2);
    QStringList rows;
    // Collects each row as bag and gift id, so a single comparison covers the number of rows,
    // their order and the bag each gift belongs to.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        rows << index.data(rLuckyBagModel::BagIdRole).toString() + "/"
                + index.data(rLuckyBagModel::GiftRole).value<GiftBaseInfo>().giftId;
    }
    QCOMPARE(rows,
        QStringList({ "A130G01/A115G01", "A130G01/A116G01", "A130G01/A117G01", "A131G01/A111G01", "A131G01/A112G01" }));
    // Row 3 is the first one after the three gifts of A130G01, so it belongs to the second bag.
    QCOMPARE(model.index(3, 0).data(rLuckyBagModel::GiftRole).value<GiftBaseInfo>().giftName, QStringLiteral("蛋糕"));
}

// State 1 marks an accepted request, anything else a refusal with a text for the user. The last
// two rows tell an accepted answer without a message from one whose message lists no gifts: the
// former stores nothing, the latter stores an empty bag.
void TestLuckyBag::modelFailures_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("withMessage");
    QTest::addColumn<QString>("popup");

    QTest::newRow("refused") << 7 << false << "福袋已下架";
    QTest::newRow("no message") << 1 << false << "";
    QTest::newRow("empty bag") << 1 << true << "";
}

void TestLuckyBag::modelFailures()
{
    QFETCH(int, state);
    QFETCH(bool, withMessage);
    QFETCH(QString, popup);
    const QString command = QStringLiteral("MyCmd.getLuckyBagInfo");
    // A null message pointer stands for an answer without a body. The server's text is sent only
    // with a refusal, so the accepted rows must not cause a notice.
    m_server.onReply(command,
        LocalServerFixture::reply(state, withMessage ? LocalServerFixture::message(command) : RProtoMsgPtr(),
            state == 1 ? QString() : popup));
    QSignalSpy popups(RLiveMgr::getInstance(), &RLiveMgr::sigPopupNotify);
    rLuckyBagModel model;
    // Tells an empty bag that was stored from no bag stored at all; the row count is zero in both
    // cases.
    QSignalSpy stored(&model, &rLuckyBagModel::sigLuckyBagUpdate);
    model.updateLuckyBag(QStringLiteral("B1"));
    QVERIFY(m_server.waitForRequest(command));
    QVERIFY(peltra::test::syncWithServer());
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(stored.size(), withMessage ? 1 : 0);
    // The leading colons are needed because the local spy hides the helper function of the same
    // name.
    QCOMPARE(::popups(popups).join('|'), popup);
    // Nothing stored: asked again; an empty answer is stored and not asked again.
    model.updateLuckyBag(QStringLiteral("B1"));
    QVERIFY(peltra::test::syncWithServer());
    // An empty bag counts as known, so the total stays at one request. After a refusal or an
    // answer without a message the second call is sent too, which makes two.
    QCOMPARE(m_server.requests(command).size(), withMessage ? 1 : 2);
    // What the second answer brings (a refusal's notice) comes within this row.
    QVERIFY(peltra::test::waitForReplies());
    QVERIFY(peltra::test::runPosted());
}

// ---------------------------------------------------------------- sun-and-water bag

void TestLuckyBag::skinGroups_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QString>("group");

    QTest::newRow("plain") << "A130G01"
                           << "A130";
    QTest::newRow("short") << "ab"
                           << "ab";
    QTest::newRow("climbing out") << "../x"
                                  << "";
    QTest::newRow("slash") << "A1/2"
                           << "";
    QTest::newRow("dot") << "A.13"
                         << "";
    QTest::newRow("wide letters") << "Ａ１３０"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestLuckyBag::skinGroups()
{
    QFETCH(QString, giftId);
    QFETCH(QString, group);
    QCOMPARE(RLuckyBagSkin::groupOf(giftId), group);
    // An empty group names no folder, so paths are built only for the accepted ids.
    if (!group.isEmpty()) {
        QCOMPARE(RLuckyBagSkin::localFile(group, QStringLiteral("x.png")), "res/luckyBag/" + group + "/x.png");
        // The file name is checked as well as the group: a name that climbs out of the folder
        // gives an empty path.
        QVERIFY(RLuckyBagSkin::localFile(group, QStringLiteral("../../evil")).isEmpty());
    }
}

// Follows the skin of one group through four bags: a refused id, the first fetch into an empty
// folder, a folder with one image missing, and a tip file that is already there and must be used
// as it stands.
void TestLuckyBag::skinFetchedOnce()
{
    // Files left by an earlier run would otherwise satisfy the checks below without any fetch.
    QDir(QStringLiteral("res/luckyBag")).removeRecursively();
    rCommonLuckyBagWidget bag(nullptr);
    // A hostile id leaves the skin as it was and fetches nothing.
    bag.loadLuckyBagSkin(QStringLiteral("../x/y"));
    // The prefix still points to the images built into the program, the skin a bag has before
    // another one is loaded.
    QCOMPARE(bag.resPrefix(), QStringLiteral(":/gift/gift/luckybag/2023Spring/"));

    bag.loadLuckyBagSkin(QStringLiteral("A130G01"));
    // The prefix changes at once, while the files arrive later. That is why this check is
    // immediate and the following ones wait.
    QCOMPARE(bag.resPrefix(), QStringLiteral("res/luckyBag/A130/"));
    QTRY_VERIFY(QFile::exists(QStringLiteral("res/luckyBag/A130/luckyBagBg.png")));
    QTRY_VERIFY(bag.findChild<QWidget*>(QStringLiteral("widget_gift"))->styleSheet().contains("res/luckyBag/A130/"));
    QTRY_COMPARE(bag.findChild<QLabel*>(QStringLiteral("label_toast"))->text(),
        QStringLiteral("调整阳光和雨露的数量\n开出心仪的礼物"));
    for (const char* name : { "luckyBagAdd.png", "luckyBagGiftItemBg.png", "luckyBagUpUp.png", "tip" }) {
        QTRY_VERIFY2(QFile::exists(QStringLiteral("res/luckyBag/A130/") + name), name);
    }

    // Another popup of a later run finds everything on disk and fetches nothing.
    QFile::remove(QStringLiteral("res/luckyBag/A130/luckyBagSun.png"));
    QSignalSpy none(RLiveMgr::getInstance(), &RLiveMgr::sigPopupNotify);
    rCommonLuckyBagWidget again(nullptr);
    again.loadLuckyBagSkin(QStringLiteral("A130G02"));
    QTRY_VERIFY(QFile::exists(QStringLiteral("res/luckyBag/A130/luckyBagSun.png")));
    QFile tip(QStringLiteral("res/luckyBag/A130/tip"));
    // The file gets texts that differ from the server's, so the label shows which source was used.
    // It is closed before the next bag is created, which puts the new content on disk in time to
    // be read.
    QVERIFY(tip.open(QIODevice::WriteOnly | QIODevice::Truncate));
    tip.write(R"({"autoTip":"本地提示","btnTip":"本地按钮"})");
    tip.close();
    rCommonLuckyBagWidget third(nullptr);
    third.loadLuckyBagSkin(QStringLiteral("A130G09"));
    // Read at once from the cached file, not fetched again.
    QCOMPARE(third.findChild<QLabel*>(QStringLiteral("label_giftToast"))->text(), QStringLiteral("本地提示"));
    QVERIFY(peltra::test::runPosted());
    // Checked once more after a round trip, because an answer from the server arriving late could
    // still replace the local text.
    QVERIFY(peltra::test::syncWithServer());
    QCOMPARE(third.findChild<QLabel*>(QStringLiteral("label_giftToast"))->text(), QStringLiteral("本地提示"));
}

void TestLuckyBag::sunWaterBag()
{
    rCommonLuckyBagWidget bag(nullptr);
    // A new bag claims nothing. The ids it handles come from the server after refresh(), so a
    // lookup made before that answer misses.
    QVERIFY(!bag.hasGift(QStringLiteral("A130G01")));
    bag.refresh();
    QTRY_VERIFY(bag.hasGift(QStringLiteral("A130G01")));
    QVERIFY(!bag.hasGift(QStringLiteral("a130g01")));

    bag.openLuckyBag(QStringLiteral("A130G01"));
    // The popup shows itself when its data has arrived, not inside openLuckyBag(), so the test has
    // to wait.
    QTRY_VERIFY(bag.isVisible());
    auto* list = bag.findChild<QListWidget*>(QStringLiteral("listWidget"));
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->sizeHint(), QSize(64, 72)); // three gifts: wide cells
    auto* sun = bag.findChild<QLabel*>(QStringLiteral("label_sunlightNum"));
    auto* water = bag.findChild<QLabel*>(QStringLiteral("label_waterNum"));
    QCOMPARE(sun->text(), QStringLiteral("3"));
    QCOMPARE(water->text(), QStringLiteral("5"));
    QCOMPARE(bag.findChild<QLabel*>(QStringLiteral("label_leastPrice"))->text(),
        QStringLiteral("每次可开出任意1个<font color=#FFF448>520</font>蓝钻礼物"));
    QCOMPARE(bag.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex(), 1);
    QCOMPARE(bag.findChild<QLabel*>(QStringLiteral("label_namingTime"))->text(), QStringLiteral("01:30"));

    // A change is sent, then the bag reloads: more water marks the second gift.
    const QString config = QStringLiteral("SpecialLuckyBagCmd.luckBagSunWaterConfig");
    // Water stands at 5, so one click must send 6. The label and the mark on the gift follow
    // later, when the bag has been loaded again.
    bag.findChild<QPushButton*>(QStringLiteral("pushButton_waterAdd"))->click();
    QVERIFY(m_server.waitForRequest(config));
    qint32 sent = 0;
    m_server.lastRequest(config).message->getInt32(QStringLiteral("waterValue"), sent, -1);
    QCOMPARE(sent, 6);
    // Looks the cell up on every call instead of keeping a pointer, since reloading the bag may
    // replace the cell widgets. isVisibleTo() asks whether the mark would show inside the bag,
    // whatever the state of the window.
    auto upOf = [&](int row) {
        return list->itemWidget(list->item(row))->findChild<QLabel*>(QStringLiteral("label_up"))->isVisibleTo(&bag);
    };
    // Waits for the reload that follows the change; the two checks after it then read the same
    // reloaded state.
    QTRY_VERIFY(upOf(1));
    QVERIFY(!upOf(0));
    QCOMPARE(water->text(), QStringLiteral("6"));

    // Limits: 9 disables plus, 0 disables minus; a click at a limit still sends.
    bag.setSunValue(9, false);
    QVERIFY(!bag.findChild<QPushButton*>(QStringLiteral("pushButton_sunlightAdd"))->isEnabled());
    bag.setWaterValue(0, false);
    QVERIFY(!bag.findChild<QPushButton*>(QStringLiteral("pushButton_waterSubtract"))->isEnabled());
    QVERIFY(bag.findChild<QPushButton*>(QStringLiteral("pushButton_waterAdd"))->isEnabled());

    // The information box: one cell opens and closes it, another refills it.
    auto* info = bag.findChild<QWidget*>(QStringLiteral("widget_giftInfo"));
    // The button is fetched from the cell at the moment of the click, for the same reason as in
    // upOf().
    auto cellButton = [&](int row) {
        return list->itemWidget(list->item(row))->findChild<QPushButton*>(QStringLiteral("pushButton_click"));
    };
    // Cell 0 opens the box, cell 1 takes it over while it stays open, and a second click on cell 1
    // closes it. So the bag must remember whose details are shown; a plain toggle would close the
    // box at the second click.
    cellButton(0)->click();
    QVERIFY(info->isVisible());
    cellButton(1)->click();
    QVERIFY(info->isVisible());
    cellButton(1)->click();
    QVERIFY(!info->isVisible());
}

void TestLuckyBag::sunWaterDailyTip()
{
    // The file remembers the day on which a bag last showed its tip. Without removing it, a second
    // run on the same day would find the tip already used up.
    QFile::remove(QStringLiteral("luckyToday.ini"));
    rCommonLuckyBagWidget bag(nullptr);
    auto* tip = bag.findChild<QWidget*>(QStringLiteral("widget_toast"));
    bag.openLuckyBag(QStringLiteral("A130G01"));
    // The tip's while starts as the bag is asked for, not when its gifts
    // arrive: look at it before the bag's window shows.
    QVERIFY(tip->isVisibleTo(&bag));
    QTRY_VERIFY(bag.isVisible());
    // The tip goes away after s_toastMs, which initTestCase() set to 100 ms.
    QTRY_VERIFY(!tip->isVisibleTo(&bag)); // hidden after its short while
    bag.openLuckyBag(QStringLiteral("A130G01"));
    QVERIFY(!tip->isVisibleTo(&bag)); // once a day per bag
    // The day is that of the server's clock, so the expected date is built from getServerTime()
    // and not from the local time.
    const QString today = QDateTime::fromSecsSinceEpoch(RLiveMgr::getInstance()->getServerTime())
                              .toString(QStringLiteral("yyyy-MM-dd"));
    QSettings ini(QStringLiteral("luckyToday.ini"), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("LuckyId/A130G01")).toString(), today);
    // An old date in the file stands in for a day going by. sync() writes it out before the bag
    // reads the entry again.
    ini.setValue(QStringLiteral("LuckyId/A130G01"), QStringLiteral("2000-01-01"));
    ini.sync();
    bag.openLuckyBag(QStringLiteral("A130G01"));
    // Checked without waiting: the bag is still open from before, so the tip must appear as part
    // of the call.
    QVERIFY(tip->isVisible()); // another day
}

// 5400000 ms are 90 minutes, hence 01:30. In the last row 61 hours leave 1 after wrapping at 60,
// so the text is 01:00 and not 61:00.
void TestLuckyBag::namingTime_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("ninety minutes") << qint64(5400000) << "01:30";
    QTest::newRow("zero") << qint64(0) << "00:00";
    QTest::newRow("hours wrap at 60") << qint64(61) * 3600000 << "01:00";
}

void TestLuckyBag::namingTime()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(rCommonLuckyBagWidget::namingTimeText(ms), text);
}

// ---------------------------------------------------------------- festival bag

void TestLuckyBag::festivalBarValue_data()
{
    QTest::addColumn<qint64>("progress");
    QTest::addColumn<qint64>("threshold");
    QTest::addColumn<qint64>("value");
    QTest::newRow("none") << qint64(0) << qint64(1000) << qint64(0);
    QTest::newRow("negative") << qint64(-5) << qint64(1000) << qint64(0);
    QTest::newRow("one") << qint64(1) << qint64(1000) << qint64(131);
    QTest::newRow("two") << qint64(2) << qint64(1000) << qint64(132);
    QTest::newRow("hundred") << qint64(100) << qint64(1000) << qint64(231);
    QTest::newRow("six hundred") << qint64(600) << qint64(1000) << qint64(615);
    QTest::newRow("full") << qint64(1100) << qint64(1000) << qint64(1000);
    QTest::newRow("past full") << qint64(2000) << qint64(1000) << qint64(1692);
    // No threshold: an empty bar, not a division by zero.
    QTest::newRow("no threshold") << qint64(500) << qint64(0) << qint64(0);
}

void TestLuckyBag::festivalBarValue()
{
    QFETCH(qint64, progress);
    QFETCH(qint64, threshold);
    QFETCH(qint64, value);
    QCOMPARE(rTanabataLuckBagWidget::barValue(progress, threshold), value);
}

void TestLuckyBag::festivalBag()
{
    rTanabataLuckBagWidget bag(nullptr);
    bag.openLuckyBag(QStringLiteral("A131G01")); // not handled yet: hidden, nothing sent
    QVERIFY(!bag.isVisible());
    QVERIFY(!bag.hasGift(QStringLiteral("A131G01")));
    // Fetches the ids this popup handles. The opening above came before that answer, so it was
    // ignored and is not made up for later.
    bag.refresh();
    QTRY_VERIFY(bag.hasGift(QStringLiteral("A131G01")));
    // Covers both steps so far: neither the ignored opening nor refresh() may ask for the gifts of
    // a bag.
    QCOMPARE(m_server.requests(QStringLiteral("SpecialLuckyBagCmd.listGiftDescByLuckyBagId")).size(), 0);

    bag.openLuckyBag(QStringLiteral("A131G01"));
    QTRY_VERIFY(bag.isVisible());
    auto* list = bag.findChild<QListWidget*>(QStringLiteral("listWidget"));
    QTRY_COMPARE(list->count(), 4);
    QCOMPARE(list->item(0)->sizeHint(), QSize(60, 50)); // four gifts
    QCOMPARE(bag.bagGiftIds(), QStringList({ "A125G01", "A126G01", "A127G01", "A124G01" }));
    auto* bar = bag.findChild<QProgressBar*>(QStringLiteral("progressBar_proGift"));
    // The same value as the "six hundred" row of festivalBarValue_data().
    QTRY_COMPARE(bar->value(), 615);
    QCOMPARE(bar->maximum(), 1000);
    // The other gift is the last one that is not the guaranteed one.
    QCOMPARE(bag.findChild<QLabel*>(QStringLiteral("label_normalName"))->text(), QStringLiteral("1314经验"));
    QCOMPARE(bag.findChild<QLabel*>(QStringLiteral("label_proNum"))->text(), QStringLiteral("2000经验"));
    QTRY_VERIFY(bag.findChild<QWidget*>(QStringLiteral("widget"))->styleSheet().contains("tanabata_luckbag_bg.png"));

    // Reloads within the delay merge into one request.
    rTanabataLuckBagWidget::s_progressReloadMs = 50;
    const QString progress = QStringLiteral("SpecialLuckyBagCmd.getProgressByLuckyBagId");
    // Opening the bag has already asked for the progress, so the merged reload is counted from
    // this number and not from zero.
    const int before = m_server.requests(progress).size();
    bag.scheduleProgressReload(QStringLiteral("A131G01"));
    bag.scheduleProgressReload(QStringLiteral("A131G01"));
    QVERIFY(m_server.waitForRequest(progress, before + 1));
    // Waits three times the delay, 150 ms, so that a second timer would have fired, and then lets
    // its request reach the server before the count is compared.
    QVERIFY(peltra::test::passTimers(rTanabataLuckBagWidget::s_progressReloadMs * 3));
    QVERIFY(peltra::test::syncWithServer());
    QCOMPARE(m_server.requests(progress).size(), before + 1);

    // The collection page's question mark shows the rules only.
    bag.findChild<QPushButton*>(QStringLiteral("pushButton_quest"))->click();
    QVERIFY(bag.findChild<QWidget*>(QStringLiteral("widget_prompt"))->isVisible());
    QVERIFY(!bag.findChild<QWidget*>(QStringLiteral("widget_tipProbability"))->isVisible());
    QVERIFY(bag.findChild<QLabel*>(QStringLiteral("label"))->text().contains(QStringLiteral("必定开出【")));
}

void TestLuckyBag::festivalProgressImages()
{
    // Makes sure the two images checked below come from this run.
    QDir(QStringLiteral("res/luckyBag/A131")).removeRecursively();
    // Entry 179 lists the bags drawing their own collection bar; one keeps other images.
    const QJsonArray listed { QJsonObject { { "activityId", "A131G01" } },
        QJsonObject { { "activityId", "A132G01" }, { "progressBarOtherImage", true } },
        QJsonObject { { "activityId", "../x1" } } };
    // The value of the entry is itself a JSON text, so the list is turned into a compact string
    // first and then placed in the row. The table must be loaded before the bag is created, as the
    // ids are checked right after construction.
    QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(writeTable("res/dataTable/SystemConfig.json", "SystemConfig",
        { QJsonObject { { "configId", "179" },
            { "configValue", QString::fromUtf8(QJsonDocument(listed).toJson(QJsonDocument::Compact)) } } })));
    rTanabataLuckBagWidget bag(nullptr);
    // A132G01 is left out because its entry asks for other images. The id that is no folder name
    // is still listed here; it is turned away later, when its images are to be loaded.
    QCOMPARE(bag.progressImageIds(), QSet<QString>({ "A131G01", "../x1" }));
    auto* bar = bag.findChild<QProgressBar*>(QStringLiteral("progressBar_proGift"));
    bag.loadProgressImages(QStringLiteral("A131G01"));
    QTRY_VERIFY(bar->styleSheet().contains(QStringLiteral("url(res/luckyBag/A131/progress.png)")));
    // Checked without waiting: by the time the style names the first image it must name the
    // background too, so the two are set together.
    QVERIFY(bar->styleSheet().contains(QStringLiteral("url(res/luckyBag/A131/progressBg.png)")));
    // A listed id that is no folder name fetches nothing and keeps the style.
    const QString style = bar->styleSheet();
    bag.loadProgressImages(QStringLiteral("../x1"));
    QVERIFY(peltra::test::runPosted());
    QVERIFY(peltra::test::syncWithServer());
    QCOMPARE(bar->styleSheet(), style);
    // This is where the path would lead if the id were appended to res/luckyBag/ unchecked.
    QVERIFY(!QFile::exists(QStringLiteral("res/x1")));
    // Empties the table again, so bags created in later tests find no listed ids.
    RSystemConfigMgr::getInstance()->loadListTable(writeTable("res/dataTable/SystemConfig.json", "SystemConfig", {}));
}

// ---------------------------------------------------------------- detail popups

void TestLuckyBag::dragonTimes_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("sample") << qint64(1513556) << "17天12:25:56";
    QTest::newRow("zero") << qint64(0) << "00天00:00:00";
    QTest::newRow("thirty days") << qint64(2592000) << "30天00:00:00";
    QTest::newRow("many days") << qint64(100) * 86400 + 61 << "100天00:01:01";
}

void TestLuckyBag::dragonTimes()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(RFondDragonLegendWidget::formatLeftTime(seconds), text);
}

// The reply in dragonReply() carries 86400 seconds to unlock and 2592000 to use, so the countdown
// shows which one was taken: one day for status 1, thirty for 2 and 3. Status 0 shows none. The
// share is current over complete, 3000 of 15000 giving 20% and a colour edge from 0.2 to 0.201.
// With nothing to reach it is 0%.
void TestLuckyBag::dragonReply_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("complete");
    QTest::addColumn<QString>("progressText"); // empty: the bar is hidden
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("countdown"); // empty: hidden
    QTest::addColumn<bool>("locked");

    QTest::newRow("locked, counting") << 1 << 3000 << 15000 << "20%"
                                      << "stop:0.2 #FFDA58, stop:0.201 "
                                      << "解锁效期:01天00:00:00" << true;
    QTest::newRow("locked, no countdown") << 0 << 0 << 15000 << "0%"
                                          << "stop:0 #FFDA58, stop:0.001 "
                                          << "" << true;
    QTest::newRow("nothing to reach") << 1 << 500 << 0 << "0%"
                                      << "stop:0 #FFDA58, stop:0.001 "
                                      << "解锁效期:01天00:00:00" << true;
    QTest::newRow("unlocked") << 2 << 0 << 0 << ""
                              << ""
                              << "使用效期:30天00:00:00" << false;
    QTest::newRow("other status") << 3 << 1 << 2 << "50%"
                                  << "stop:0.5 #FFDA58"
                                  << "解锁效期:30天00:00:00" << true;
}

void TestLuckyBag::dragonReply()
{
    QFETCH(int, status);
    QFETCH(int, current);
    QFETCH(int, complete);
    QFETCH(QString, progressText);
    QFETCH(QString, stop);
    QFETCH(QString, countdown);
    QFETCH(bool, locked);
    const QString command = QStringLiteral("BagCmd.getHuntGiftInfo");
    // The answer is set before the popup opens, as opening is what asks for it. Only the status
    // and the two counts change from row to row.
    m_server.onReply(command,
        LocalServerFixture::reply(1,
            LocalServerFixture::message(command,
                { { "giftId", "A285G01" }, { "status", status }, { "currentNum", current }, { "completeNum", complete },
                    { "unlockDuration", 86400 }, { "useDuration", 2592000 }, { "renewalAmount", 98 },
                    { "extendDays", 7 } })));
    RFondDragonLegendWidget dragon(nullptr);
    // The gift ids this popup handles are known without refresh(), unlike those of the two lucky
    // bags above. G02 is included and G04 is not.
    QVERIFY(dragon.hasGift(QStringLiteral("A285G02")));
    QVERIFY(!dragon.hasGift(QStringLiteral("a285g02")));
    QVERIFY(!dragon.hasGift(QStringLiteral("A285G04")));
    // Created before the popup opens, since the lock state is announced while the answer is
    // handled.
    QSignalSpy lock(rSignalsMgr::getInstance(), &rSignalsMgr::sigFondDragonLockStatus);
    dragon.openLuckyBag(QStringLiteral("A285G01"));
    QTRY_VERIFY(dragon.isVisible());
    auto* progress = dragon.findChild<QLabel*>(QStringLiteral("label_progress"));
    QCOMPARE(progress->isVisible(), !progressText.isEmpty());
    if (!progressText.isEmpty()) {
        QCOMPARE(progress->text(), progressText);
        QVERIFY2(progress->styleSheet().contains(stop), qPrintable(progress->styleSheet()));
        // Dividing by a goal of zero would put one of these words into the style sheet, where the
        // percentage text alone might not reveal it.
        QVERIFY(!progress->styleSheet().contains(QLatin1String("nan")));
        QVERIFY(!progress->styleSheet().contains(QLatin1String("inf")));
    } else {
        QCOMPARE(dragon.findChild<QLabel*>(QStringLiteral("label_desc"))->text(),
            QStringLiteral("续期条件：单笔充值98元（续7天）"));
    }
    auto* count = dragon.findChild<QLabel*>(QStringLiteral("label_countdown"));
    QCOMPARE(count->isVisible(), !countdown.isEmpty());
    if (!countdown.isEmpty()) {
        QCOMPARE(count->text(), countdown);
    }
    // One announcement per answer, whose second argument is the lock state. Status 2 is the only
    // one in the table that unlocks.
    QCOMPARE(lock.size(), 1);
    QCOMPARE(lock.first().at(1).toBool(), locked);
    // 2592000 seconds are 2592000000 ms, above the 2147483647 a signed 32-bit number can hold. The
    // expected text stops before the last digit, so a tick that comes a few seconds late still
    // matches.
    if (status == 2) {
        // Thirty days in milliseconds pass 32 bits: the first tick still counts down from them.
        QTRY_VERIFY2_WITH_TIMEOUT(
            count->text().startsWith(QStringLiteral("使用效期:29天23:59:5")), qPrintable(count->text()), 5000);
    }
}

void TestLuckyBag::honorCombo()
{
    // Removes what skinFetchedOnce() and the sun-and-water tests may have left in the folder of
    // the same group.
    QDir(QStringLiteral("res/luckyBag/A130")).removeRecursively();
    rHonorComboWidget combo(nullptr);
    // Two commands work together here: this one tells the popup which gifts it handles and is
    // needed for hasGift(), the next one supplies the numbers for the opened gift.
    m_server.onReply(QStringLiteral("BagCmd.getHighSweetGiftList"),
        LocalServerFixture::reply(1,
            LocalServerFixture::message(
                QStringLiteral("BagCmd.getHighSweetGiftList"), { { "giftId", QJsonArray { "A130G01" } } })));
    m_server.onReply(QStringLiteral("BagCmd.getHighSweetByGiftId"),
        LocalServerFixture::reply(1,
            LocalServerFixture::message(QStringLiteral("BagCmd.getHighSweetByGiftId"),
                { { "status", 1 }, { "highSweetCount", 3 }, { "comboComplete", 6 }, { "percentage", 50.0 } })));
    QVERIFY(!combo.hasGift(QStringLiteral("A130G01")));
    combo.refresh();
    QTRY_VERIFY(combo.hasGift(QStringLiteral("A130G01")));
    combo.openLuckyBag(QStringLiteral("A130G01"));
    auto* progress = combo.findChild<QLabel*>(QStringLiteral("label_progress"));
    QTRY_COMPARE(progress->text(), QStringLiteral("3/6"));
    QVERIFY(!combo.findChild<QWidget*>(QStringLiteral("widget_mask"))->isVisible());

    // A gift broadcast of the shown gift asks at once and once more later.
    const int before = m_server.requests(QStringLiteral("BagCmd.getHighSweetByGiftId")).size();
    // A broadcast of some other gift comes first and must send nothing; if it did, the exact count
    // at the end would be too high.
    emit rSignalsMgr::getInstance()->sigSendGiftDetail(
        QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("A999"));
    emit rSignalsMgr::getInstance()->sigSendGiftDetail(
        QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("A130G01"));
    // One request goes out with the broadcast, the second after s_refreshDelayMs, 100 ms in this
    // run. The round trip that follows lets any surplus request arrive before the count is
    // compared.
    QVERIFY(m_server.waitForRequest(QStringLiteral("BagCmd.getHighSweetByGiftId"), before + 2));
    QVERIFY(peltra::test::syncWithServer());
    QCOMPARE(m_server.requests(QStringLiteral("BagCmd.getHighSweetByGiftId")).size(), before + 2);

    // Locked: the overlay shows and the bar is empty whatever the share.
    combo.updateProgressStyle(0, 80);
    QVERIFY(combo.findChild<QWidget*>(QStringLiteral("widget_mask"))->isVisibleTo(&combo));
    // A hostile family key fetches and styles nothing.
    combo.loadComboStyle(QStringLiteral("../../x"));
    QVERIFY(!QDir(QStringLiteral("res/x")).exists());
}

// 3723000 ms are 1 hour, 2 minutes and 3 seconds. Hours are not split into days, so 90190000 ms
// read 25:03:10 and thirty days read 720:00:00. Zero still prints a time, while a negative rest
// gives an empty text without the label in front. The cast in the thirty-day row makes the
// multiplication itself run in 64 bits.
void TestLuckyBag::namingRemaining_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("sample") << qint64(3723000) << "剩余时间 01:02:03";
    QTest::newRow("a day and more") << qint64(90190000) << "剩余时间 25:03:10";
    QTest::newRow("beyond 32 bits") << qint64(30) * 86400000 << "剩余时间 720:00:00";
    QTest::newRow("zero") << qint64(0) << "剩余时间 00:00:00";
    QTest::newRow("past") << qint64(-1000) << "";
}

void TestLuckyBag::namingRemaining()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(rNamingStyleGiftDetail::remainingText(QStringLiteral("剩余时间 "), ms), text);
}

// Opens one popup twice with different answers to the same command: first the ranking page with
// the missing score, then the seat page with its running countdown.
void TestLuckyBag::namingReply()
{
    rNamingStyleGiftDetail naming(nullptr);
    QVERIFY(naming.hasGift(QStringLiteral("A234G23")));
    QVERIFY(!naming.hasGift(QStringLiteral("a234g23")));
    const QString command = QStringLiteral("BagCmd.getGiftNamingRankInfo");
    m_server.onReply(command,
        LocalServerFixture::reply(1,
            LocalServerFixture::message(command,
                { { "giftNamingType", 1 }, { "rank", 2 }, { "scoreGap", 15 }, { "expireTime", 3723000 },
                    { "namingText", "冠名中" } })));
    naming.openLuckyBag(QStringLiteral("A130G01"));
    QTRY_VERIFY(naming.isVisible());
    // The gift opened here does not need this second query, so opening it must not send one.
    QCOMPARE(m_server.requests(QStringLiteral("BagCmd.getCherryGardenBindInfo")).size(), 0);
    auto* desc = naming.findChild<QLabel*>(QStringLiteral("label_desc"));
    // The 15 is the scoreGap of the reply, set inside a span; the name in the next check is the
    // one A130G01 has in the gift table.
    QVERIFY(desc->text().contains(QStringLiteral(">15</span>")));
    QVERIFY(desc->text().contains(QStringLiteral("个“福袋”夺下冠名")));
    QCOMPARE(naming.findChild<QLabel*>(QStringLiteral("label_time"))->text(), QStringLiteral("剩余时间：01:02:03"));

    // The seat page of a type-3 naming counts down each second.
    m_server.onReply(command,
        LocalServerFixture::reply(1,
            LocalServerFixture::message(command,
                { { "giftNamingType", 3 }, { "expireTime", 3723000 }, { "hasGiftNaming", false }, { "anchorName", "A" },
                    { "userName", "B" } })));
    naming.openLuckyBag(QStringLiteral("A130G01"));
    auto* time2 = naming.findChild<QLabel*>(QStringLiteral("label_time2"));
    QTRY_COMPARE(time2->text(), QStringLiteral("剩余时间 01:02:03"));
    QVERIFY(time2->isVisible());
    QVERIFY(naming.findChild<QLabel*>(QStringLiteral("label_wait"))->isVisible());
    // With hasGiftNaming false the waiting label takes the place of the pair's names. Their text
    // is filled in all the same, as the next line shows; it is just hidden.
    QVERIFY(!naming.findChild<QLabel*>(QStringLiteral("label_cpNickName"))->isVisible());
    QCOMPARE(naming.findChild<QLabel*>(QStringLiteral("label_cpNickName"))->text(), QStringLiteral("A&B"));
    // Each value stays for about a second, long enough for the repeated checks to catch it, and
    // three seconds leave room for a late first tick.
    QTRY_COMPARE_WITH_TIMEOUT(time2->text(), QStringLiteral("剩余时间 01:02:02"), 3000);
}

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included at the end, after the class is complete.
PELTRA_TEST_MAIN(TestLuckyBag)
#include "tst_luckybag.moc"
