/*
 * Checks the banner strip from table to screen: which banners it takes, how it rotates, and what
 * its dots, arrows, clicks and count badge do. Tests typically write rows to a JSON table, load it
 * into the banner manager and call updateBanners on a strip, then read the strip's items or grab
 * its pixels. The manager, the activity hub, the live manager and the configuration are singletons
 * that keep their state between tests. Server time and recharge flags are therefore set again
 * before each test, and a test sets the flags it needs before it updates the strip.
 */
#include "activity/rActivityWebResultManager.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RBannerMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "support/FlatPicture.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "web/BannerWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

using namespace peltra::test;

namespace {

// Server time of the tests: banners' windows are given around it.
constexpr qint64 kNow = 1'700'000'000'000;
// In milliseconds, like the times in the table, so it can be added to kNow directly.
constexpr qint64 kHour = 3'600'000;

// One row of the table, filled by position: { 6, 1, 0, kNow + kHour, 1, 2 } is banner 6 of type 1
// on platform 1 with jump kind 2. A new field belongs at the end with a default, or the existing
// lists shift their values into the wrong fields.
struct Row
{
    int id;
    int type;
    qint64 start;
    qint64 end;
    int platform = 1;
    int jumpKind = 1;
    QString link = QString();
    int half = 0;
};

// Writes a banner table and loads it.
void loadBanners(const QVector<Row>& rows)
{
    QJsonArray array;
    for (const Row& row : rows) {
        // JSON numbers are doubles; times around 1.7e12 are far below 2^53, so they survive the
        // conversion to the millisecond. The picture name follows from the id: banner 1 has
        // b1.png.
        array.append(QJsonObject { { "id", row.id }, { "type", row.type }, { "jumpKind", row.jumpKind },
            { "link", row.link }, { "platform", row.platform }, { "half", row.half },
            { "startTime", double(row.start) }, { "endTime", double(row.end) },
            { "imageName", QStringLiteral("b%1.png").arg(row.id) }, { "version", "1" } });
    }
    QFile file(QStringLiteral("Banner.json"));
    // QVERIFY leaves with a bare return, so this helper has to stay void.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(QJsonObject { { "table", "Banner" }, { "version", 1 }, { "rows", array } }).toJson());
    // Closing flushes the buffered text; the manager reads the same file by name on the next line.
    file.close();
    QVERIFY(RBannerMgr::getInstance()->loadBannerListTable(QStringLiteral("Banner.json")));
}

// Draws a picture for a banner where the strip looks for it.
void writeBannerImage(int id, QColor colour, const QString& caption)
{
    QDir().mkpath(QStringLiteral("res/banner"));
    QImage image(290, 80, QImage::Format_ARGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setPen(Qt::white);
    QFont font;
    font.setPixelSize(22);
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, caption);
    p.end();
    // The manager gives the path by banner id, so the table that holds the banner is loaded before
    // this is called.
    image.save(RBannerMgr::getInstance()->getBannerImagePathById(id));
}

// Ids in strip order. The first is 0, the first-recharge box, which stands in front of the table's
// banners and has no row of its own.
QList<int> ids(const BannerWindow& strip)
{
    QList<int> list;
    for (const BannerItem& item : strip.items()) {
        list << item.id;
    }
    return list;
}

// The visible flag says whether an item takes part in the rotation, not whether it is on screen:
// several items can have it while only the current one's content is shown.
QList<bool> visibility(const BannerWindow& strip)
{
    QList<bool> list;
    for (const BannerItem& item : strip.items()) {
        list << item.visible;
    }
    return list;
}

// Writes straight into the hub's own record through its const reference. No signal goes out, so a
// strip already built keeps its state until updateBanners is called or sigEverChargeChange is
// emitted.
void setRecharged(bool first, bool second)
{
    rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
    auto& info = const_cast<EverChargeInfo&>(hub->getEverChargeInfo());
    info.bEverCharge = first;
    info.bEverCharge98 = second;
}

// Pages the hub opens, recorded instead of shown.
struct OpenedPages
{
    QStringList pages;

    OpenedPages()
    {
        ActivityPageWindows windows;
        windows.createBrowser = [] { return new QWidget(); };
        // The function keeps a pointer to this object, so it may stay installed only as long as
        // the object lives; the destructor takes it out again.
        windows.loadUrl = [this](QWidget*, const QString& url, bool half) {
            pages << QStringLiteral("%1,%2").arg(url).arg(half ? 1 : 0);
        };
        rActivityWebResultManager::setPageWindows(windows);
    }
    ~OpenedPages()
    {
        // The hub gives up its page windows first, while the recording functions are still
        // installed; then empty ones replace them.
        rActivityWebResultManager::getInstance()->releasePageWindows();
        rActivityWebResultManager::setPageWindows(ActivityPageWindows());
    }
};

// Stands in for the pointer entering the strip. The layout is activated by hand because it would
// otherwise wait for the event loop, and the arrows are looked at or clicked right after this
// returns.
void hover(BannerWindow& strip)
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&strip, &enter);
    strip.layout()->activate();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() before each test and
// each data row. The order counts: looksRight leaves pictures on disk that
// worldBannersShowTheirActivity removes before it loads its own.
class TestBanner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_server.stop(); }
    void init();
    void stripTakesItsPlaceAndPlatforms();
    void timeWindowsDecideWhatRotates_data();
    void timeWindowsDecideWhatRotates();
    void firstRechargeBannerFollowsTheRechargeFlags_data();
    void firstRechargeBannerFollowsTheRechargeFlags();
    void previousStepsBackOverHiddenBanners();
    void rotationRunsOnItsTimer();
    void pageBannerAddress_data();
    void pageBannerAddress();
    void dotsArePaintedAndScrolled();
    void channelScriptDropsStrayAnswers();
    void clicksOpenPagesOrExplain_data();
    void clicksOpenPagesOrExplain();
    void tipBadgeShowsTheCurrentBannersCount();
    void looksRight();
    void worldBannersShowTheirActivity();

private:
    LocalServerFixture m_server;
    // Collects log lines from initTestCase on; the click test clears it and then counts the
    // reports in it.
    LogCapture m_log;
};

void TestBanner::initTestCase()
{
    QVERIFY(m_server.start());
    m_log.start();
    // The interval is static, shared by all strips. Four seconds leave the tests that step by hand
    // room to finish before the timer moves the strip itself.
    BannerWindow::s_rotationMs = 4000;
    setRecharged(false, false);
}

void TestBanner::init()
{
    // The heartbeat brings the server time, which the banners' start and end are compared with;
    // the machine's own clock would put every window here in the past.
    RLiveMgr::getInstance()->sltHeartBeatStatus(1, kNow);
    setRecharged(false, false);
}

void TestBanner::stripTakesItsPlaceAndPlatforms()
{
    // Type 1 belongs to place 2, types 2 and 3 to place 1, others to place 3;
    // only platforms 1 and 3 are shown.
    loadBanners({ { 1, 1, 0, kNow + kHour }, { 2, 2, 0, kNow + kHour }, { 3, 1, 0, kNow + kHour, 3 },
        { 4, 1, 0, kNow + kHour, 2 }, { 5, 7, 0, kNow + kHour }, { 6, 1, 0, kNow + kHour, 1, 2 } });
    BannerWindow strip;
    strip.resize(300, 92);
    strip.updateBanners(2, false);
    // Banner 2 belongs to place 1, banner 5 to place 3, and banner 4 is for platform 2. The rest
    // keep the order of the table behind the box.
    QCOMPARE(ids(strip), (QList<int> { 0, 1, 3, 6 }));
    // A jump kind other than 1 or 5 gives a banner that does not open a page.
    QCOMPARE(strip.items().at(3).clickable, 0);
    // Item 1 is banner 1, which has the default jump kind 1; item 3 above is banner 6 with jump
    // kind 2.
    QCOMPARE(strip.items().at(1).clickable, 1);
    strip.updateBanners(3, false);
    // A second update replaces the items of the first, it does not add to them.
    QCOMPARE(ids(strip), (QList<int> { 0, 5 }));
    // Every row of the table has its dot, whatever its place.
    QCOMPARE(strip.dotCount(), 6);
    QVERIFY(strip.isRotating());
}

void TestBanner::timeWindowsDecideWhatRotates_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<bool>("shown");
    QTest::newRow("running") << kNow - kHour << kNow + kHour << true;
    QTest::newRow("not started") << kNow + kHour << kNow + 2 * kHour << false;
    QTest::newRow("ended") << kNow - 2 * kHour << kNow - kHour << false;
    // An end of -1 is taken as a time long past, not as "no end", so the banner stays out.
    QTest::newRow("no window") << qint64(0) << qint64(-1) << false;
}

void TestBanner::timeWindowsDecideWhatRotates()
{
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(bool, shown);
    // Banner 2 is the one under test, between two running ones.
    loadBanners({ { 1, 1, 0, kNow + kHour }, { 2, 1, start, end }, { 3, 1, 0, kNow + kHour } });
    // With both recharges made the box at index 0 is hidden, so the rotation starts at 1 and runs
    // over table banners only.
    setRecharged(true, true);
    BannerWindow strip;
    strip.resize(300, 92);
    strip.updateBanners(2, false);
    QCOMPARE(visibility(strip), (QList<bool> { false, true, shown, true }));
    QCOMPARE(strip.currentIndex(), 1);

    QList<int> steps;
    for (int i = 0; i < 4; ++i) {
        strip.onImageChangeTimeout();
        steps << strip.currentIndex();
    }
    // With banner 2 shown the steps from 1 are 2, 3, then past the hidden box to 1, then 2. With
    // it hidden each step jumps over it: 3, 1, 3, 1.
    QCOMPARE(steps, shown ? (QList<int> { 2, 3, 1, 2 }) : (QList<int> { 3, 1, 3, 1 }));
    // Only the current banner's content is on screen.
    for (int i = 0; i < strip.items().size(); ++i) {
        QWidget* content = strip.items().at(i).content;
        // An item may have no content widget. isVisibleTo asks whether the content would show if
        // the strip did, so the strip need not be shown for this check.
        QVERIFY(!content || content->isVisibleTo(&strip) == (i == strip.currentIndex()));
    }
}

void TestBanner::firstRechargeBannerFollowsTheRechargeFlags_data()
{
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no recharge") << false << false << true;
    QTest::newRow("first step made") << true << false << true;
    QTest::newRow("second step only") << false << true << true;
    // The box goes only when both flags are set; either one alone keeps it.
    QTest::newRow("both made") << true << true << false;
}

void TestBanner::firstRechargeBannerFollowsTheRechargeFlags()
{
    QFETCH(bool, first);
    QFETCH(bool, second);
    QFETCH(bool, shown);
    // A table without banners of the strip's place.
    loadBanners({ { 1, 3, 0, kNow + kHour } });
    setRecharged(first, second);
    BannerWindow strip;
    strip.resize(300, 92);
    strip.updateBanners(2, true);
    QCOMPARE(ids(strip), QList<int> { 0 });
    QCOMPARE(strip.items().first().visible, shown);
    // The box is the only item here and so stays the current one even when hidden; its content
    // must still not show.
    QCOMPARE(strip.items().first().content->isVisibleTo(&strip), shown);
    // A change of the flags rebuilds the strip.
    setRecharged(false, false);
    // Setting the flags tells nobody, so the signal is sent by hand. The items are read from the
    // strip again afterwards, as the rebuild may have replaced them.
    emit rActivityWebResultManager::getInstance()->sigEverChargeChange();
    QVERIFY(strip.items().first().visible);
    QVERIFY(strip.items().first().content->isVisibleTo(&strip));
}

void TestBanner::previousStepsBackOverHiddenBanners()
{
    loadBanners({ { 1, 1, 0, kNow + kHour }, { 2, 1, 0, kNow + kHour }, { 3, 1, kNow + kHour, kNow + 2 * kHour } });
    BannerWindow strip;
    strip.resize(300, 92);
    strip.updateBanners(2, false);
    // init() left both flags false, so the box is visible and the strip starts on it. The items
    // are the box at 0, running banners at 1 and 2, and the one not yet started at 3.
    QCOMPARE(strip.currentIndex(), 0);
    // From the first item back to the last, which has not started: on to the one before it.
    strip.onSwitchPreBanner();
    QCOMPARE(strip.currentIndex(), 2);
    strip.onSwitchPreBanner();
    QCOMPARE(strip.currentIndex(), 1);
    strip.onSwitchNextBanner();
    QCOMPARE(strip.currentIndex(), 2);
    // Forward from 2 the hidden item 3 is skipped as well, and the strip wraps to 0.
    strip.onSwitchNextBanner();
    QCOMPARE(strip.currentIndex(), 0);
    // The arrows are the same steps, shown while the pointer is over the strip.
    QPushButton* left = strip.findChild<QPushButton*>(QStringLiteral("pushButton_left"));
    QVERIFY(!left->isVisibleTo(&strip));
    hover(strip);
    QVERIFY(left->isVisibleTo(&strip));
    QTest::mouseClick(left, Qt::LeftButton);
    QCOMPARE(strip.currentIndex(), 2);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&strip, &leave);
    QVERIFY(!left->isVisibleTo(&strip));

    // An empty strip does nothing.
    BannerWindow empty;
    // This strip never had updateBanners called, so it has no items for a step to land on; both
    // steps must return and leave the index at 0.
    empty.onSwitchNextBanner();
    empty.onSwitchPreBanner();
    QCOMPARE(empty.currentIndex(), 0);
}

void TestBanner::rotationRunsOnItsTimer()
{
    // Set before the strip is built, so that its timer starts with the short interval.
    BannerWindow::s_rotationMs = 200;
    loadBanners({ { 1, 1, 0, kNow + kHour }, { 2, 1, 0, kNow + kHour } });
    BannerWindow strip;
    strip.resize(300, 92);
    strip.updateBanners(2, false);
    QCOMPARE(strip.currentIndex(), 0);
    // The first-recharge box, then both banners, then round again.
    QTRY_COMPARE(strip.currentIndex(), 1);
    // The macro looks again about every 50 ms while an index stays for 200 ms, so a step is not
    // missed between two looks.
    QTRY_COMPARE(strip.currentIndex(), 2);
    QTRY_COMPARE(strip.currentIndex(), 0);
    BannerWindow::s_rotationMs = 4000;
}

void TestBanner::pageBannerAddress_data()
{
    QTest::addColumn<QString>("pageUrl");
    QTest::addColumn<QString>("address");
    QTest::newRow("no query") << "https://h5.test/b.html"
                              << "https://h5.test/b.html?userId=10001&roomId=55";
    QTest::newRow("with a query") << "https://h5.test/b.html?x=1"
                                  << "https://h5.test/b.html?x=1&userId=10001&roomId=55";
    // A question mark in the very first place does not count as the start of a query, so the
    // parameters still get a question mark of their own instead of an ampersand.
    QTest::newRow("question mark first") << "?x"
                                         << "?x?userId=10001&roomId=55";
}

void TestBanner::pageBannerAddress()
{
    QFETCH(QString, pageUrl);
    QFETCH(QString, address);
    // pageAddress is static and takes the user and the room from the global configuration, so both
    // are set before the call.
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("55"));
    QCOMPARE(BannerWindow::pageAddress(pageUrl), address);
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
}

void TestBanner::dotsArePaintedAndScrolled()
{
    // One dot per table row, centred in the middle three fifths (here at 145
    // and 155), the current one white.
    loadBanners({ { 1, 1, 0, kNow + kHour }, { 2, 1, 0, kNow + kHour } });
    BannerWindow strip;
    strip.resize(300, 92);
    strip.updateBanners(2, false);
    strip.setStyleSheet(QStringLiteral("background: black;"));
    // A QWidget subclass paints a style sheet background only with this attribute; the pixel
    // checks below need the black ground.
    strip.setAttribute(Qt::WA_StyledBackground);
    QImage picture = strip.grab().toImage();
    const int y = 92 - 3;
    QCOMPARE(QColor(picture.pixel(145, y)), QColor(Qt::white));
    const QColor other(picture.pixel(155, y));
    QVERIFY(other != QColor(Qt::white) && other.lightness() > 60);
    // One dot spacing of 10 pixels beyond the two dots on either side there is only ground. The
    // strip has three items, but the box gets no dot.
    QCOMPARE(QColor(picture.pixel(135, y)), QColor(Qt::black));
    QCOMPARE(QColor(picture.pixel(165, y)), QColor(Qt::black));

    // 40 rows over 300 pixels overflow by 210: the wheel goes up to 435, the
    // painting clamps to 210.
    QVector<Row> many;
    for (int id = 1; id <= 40; ++id) {
        many.append({ id, 1, 0, kNow + kHour });
    }
    loadBanners(many);
    strip.updateBanners(2, false);
    // Sends one wheel notch, an angle of 120, straight to the strip. A negative delta moves the
    // dots on by 20, a positive one back by 20.
    auto wheel = [&strip](int delta) {
        QWheelEvent event(QPointF(150, 40), QPointF(150, 40), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(&strip, &event);
    };
    for (int i = 0; i < 11; ++i) {
        wheel(-120);
    }
    // 11 notches of 20 make 220. Nothing has been painted since, so the value may still lie beyond
    // the 210 that painting allows.
    QCOMPARE(strip.dotScroll(), 220);
    // The grab paints the strip, and painting writes the clamped value back into the scroll
    // position.
    strip.grab();
    QCOMPARE(strip.dotScroll(), 210);
    for (int i = 0; i < 30; ++i) {
        wheel(-120);
    }
    // 30 more notches from 210 would reach 810; the wheel's own limit stops them at 435, and
    // without a paint in between it stays there. One notch back gives 415, and 30 more stop at 0.
    QCOMPARE(strip.dotScroll(), 435);
    wheel(120);
    QCOMPARE(strip.dotScroll(), 415);
    for (int i = 0; i < 30; ++i) {
        wheel(120);
    }
    QCOMPARE(strip.dotScroll(), 0);
}

void TestBanner::clicksOpenPagesOrExplain_data()
{
    QTest::addColumn<int>("jumpKind");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("notices");
    const QString notice = QStringLiteral("该活动不支持电脑操作，请去APP参与活动");
    QTest::newRow("page banner, relative link")
        << 1 << "h5/a.html" << QStringList { "http://h5.test/h5/a.html,1" } << QStringList();
    QTest::newRow("jump kind 5, whole address")
        << 5 << "https://x.test/p" << QStringList { "https://x.test/p,1" } << QStringList();
    QTest::newRow("no page on this client") << 3 << "h5/a.html" << QStringList() << QStringList { notice };
}

void TestBanner::clicksOpenPagesOrExplain()
{
    QFETCH(int, jumpKind);
    QFETCH(QString, link);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, notices);
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("http://h5.test/"));
    OpenedPages opened;
    QStringList shownNotices;
    // The live manager outlives this test, so the connection is tied to this object. It is
    // declared after the list and destroyed before it, which ends the connection while the list
    // still exists.
    QObject context;
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigPopupNotify, &context, [&](QString text) { shownNotices << text; });
    loadBanners({ { 9, 1, 0, kNow + kHour, 1, jumpKind, link, 1 } });
    // Hides the box, so that banner 9 at index 1 is the current one and takes the click.
    setRecharged(true, true);
    BannerWindow strip;
    strip.resize(300, 92);
    strip.updateBanners(2, false);
    strip.show();
    QCOMPARE(strip.currentIndex(), 1);
    hover(strip);
    m_log.clear();

    // The bottom band and the arrows are not the banner.
    QTest::mouseClick(&strip, Qt::LeftButton, Qt::NoModifier, QPoint(150, 85));
    QTest::mouseClick(&strip, Qt::LeftButton, Qt::NoModifier, QPoint(5, 40));
    QVERIFY(opened.pages.isEmpty() && shownNotices.isEmpty());

    QTest::mouseClick(&strip, Qt::LeftButton, Qt::NoModifier, QPoint(150, 40));
    QCOMPARE(opened.pages, pages);
    QCOMPARE(shownNotices, notices);
    QVERIFY(strip.isRotating());
    // Every click on a table banner is reported, on the next turn of the loop.
    QTRY_COMPARE(m_log.lines().filter(QStringLiteral("视频房小banner上报成功。")).size(), 1);
    QVERIFY(m_log.lines().filter(QStringLiteral("上报失败")).isEmpty());
}

void TestBanner::tipBadgeShowsTheCurrentBannersCount()
{
    loadBanners({ { 1, 1, 0, kNow + kHour }, { 2, 1, 0, kNow + kHour } });
    setRecharged(true, true);
    // The answer has to be in place before updateBanners, since the request for the counts may go
    // out from there. It comes back over the local server, hence the waiting check on the badge.
    m_server.onReply(QStringLiteral("ActivityCmd.getActivityBannerTip"),
        LocalServerFixture::reply(1,
            LocalServerFixture::message(QStringLiteral("ActivityCmd.getActivityBannerTip"),
                { { "list", QJsonArray { QJsonObject { { "id", 1 }, { "tipNum", 4 } } } } })));
    BannerWindow strip;
    strip.resize(300, 92);
    QLabel* badge = strip.findChild<QLabel*>(QStringLiteral("label_tip"));
    QVERIFY(badge);
    strip.updateBanners(2, true);
    QTRY_VERIFY(badge->isVisibleTo(&strip));
    QCOMPARE(badge->text(), QStringLiteral("4"));

    // A count for a banner not on screen changes no badge until it is shown.
    auto tip
        = LocalServerFixture::message(QStringLiteral("ActivityResult.BannerTip"), { { "id", 2 }, { "tipNum", 7 } });
    // The count is kept for banner 2 while banner 1 and its 4 stay on screen; the step to the next
    // banner then brings up the 7.
    strip.updateBannerTip(tip);
    QCOMPARE(badge->text(), QStringLiteral("4"));
    strip.onSwitchNextBanner();
    QCOMPARE(badge->text(), QStringLiteral("7"));
    // Banner 2 is current now, so a count of 0 hides the badge at once.
    strip.updateBannerTip(
        LocalServerFixture::message(QStringLiteral("ActivityResult.BannerTip"), { { "id", 2 }, { "tipNum", 0 } }));
    QVERIFY(!badge->isVisibleTo(&strip));
    // A null message must be ignored; the test passes here if the call simply returns.
    strip.updateBannerTip(RProtoMsgPtr());
}

void TestBanner::looksRight()
{
    loadBanners({ { 1, 1, 0, kNow + kHour }, { 2, 1, 0, kNow + kHour } });
    // The pictures are written after the table is loaded and before updateBanners, which builds
    // the labels that show them.
    writeBannerImage(1, QColor(0xff, 0x75, 0x8c), QStringLiteral("春日活动"));
    writeBannerImage(2, QColor(0x47, 0x76, 0xe6), QStringLiteral("PK 排位赛"));
    setRecharged(true, true);
    QWidget host;
    host.setStyleSheet(QStringLiteral("background: #1B1A2C;"));
    host.resize(300, 92);
    // Declared after its parent and so destroyed before it. The other way round the parent would
    // delete a child that lives on the stack.
    BannerWindow strip(&host);
    strip.resize(300, 92);
    strip.updateBanners(2, false);
    strip.updateBannerTip(
        LocalServerFixture::message(QStringLiteral("ActivityResult.BannerTip"), { { "id", 1 }, { "tipNum", 3 } }));
    host.show();
    hover(strip);
    const QImage picture = host.grab().toImage();
    picture.save(QStringLiteral("/tmp/peltra-banner.png"));
    // The banner's picture fills the content area above the dots.
    const QLabel* label = qobject_cast<QLabel*>(strip.items().at(1).content);
    QVERIFY(label && label->isVisible());
    QCOMPARE(label->pixmap(Qt::ReturnByValue).height(), 80);
    // The caption is centred around y = 40 with letters about 22 pixels high, so the point at y =
    // 10 shows the plain fill colour.
    QCOMPARE(QColor(picture.pixel(150, 10)), QColor(0xff, 0x75, 0x8c));
    // Both arrows' pictures and the badge are there.
    const QPushButton* right = strip.findChild<QPushButton*>(QStringLiteral("pushButton_right"));
    QVERIFY(right->isVisible() && right->x() > 250);
    // A button is visible even when its picture is missing from the resources, so the pictures are
    // checked on their own.
    QVERIFY(!QPixmap(QStringLiteral(":/Room/RoomInfo/ic_right_nor.png")).isNull());
    QVERIFY(!QPixmap(QStringLiteral(":/banner_2.png")).isNull());
    QVERIFY(strip.findChild<QLabel*>(QStringLiteral("label_tip"))->isVisible());
}

// The world's banners as the live window's strip (87 x 60) shows them: the
// picture at the strip's height, the middle of it in the room between the
// arrows. That part of each picture shows its activity, not one colour.
void TestBanner::worldBannersShowTheirActivity()
{
    RBannerMgr* banners = RBannerMgr::getInstance();
    // The pictures the tests before drew are not the world's.
    QVERIFY(QDir(QStringLiteral("res/banner")).removeRecursively());
    QVERIFY(banners->loadBannerListTable(sourceDir() + QStringLiteral("/src/resources/world/dataTable/Banner.json")));
    // The spy exists before the loading starts, so a signal sent during the call itself is caught
    // too.
    QSignalSpy downloaded(banners, &RBannerMgr::sigDownloadImages);
    banners->loadBannerImages();
    QTRY_VERIFY_WITH_TIMEOUT(!downloaded.isEmpty(), 10000);
    for (const RBannerInfo& row : banners->getList()) {
        const QString path = banners->getBannerImagePathById(row.id);
        // An empty path is allowed, for a row without a picture; a path that is given must lead to
        // a file.
        QVERIFY2(path.isEmpty() || QFile::exists(path), qPrintable(path));
    }
    setRecharged(true, true);
    BannerWindow strip;
    strip.setFixedSize(87, 60);
    strip.updateBanners(2, false);
    strip.show();
    int pictures = 0;
    for (int i = 0; i < strip.items().size(); ++i) {
        const BannerItem item = strip.items().at(i);
        auto* label = qobject_cast<QLabel*>(item.content);
        // Items whose content is not a label have no picture to check.
        if (!label) {
            continue;
        }
        ++pictures;
        strip.onImageSwitchButtonClicked(i);
        QVERIFY(label->isVisible());
        const QPixmap shown = label->pixmap(Qt::ReturnByValue);
        const QString what
            = QStringLiteral("banner %1 (%2)").arg(item.id).arg(banners->getBannerImagePathById(item.id));
        QVERIFY2(!shown.isNull(), qPrintable(what));
        // The part of the centred picture that the label shows, in the picture's coordinates. For
        // example, a 200 x 60 picture in a 50 x 60 label gives x = (200 - 50) / 2 = 75 and y = 0,
        // so columns 75 to 124 are checked.
        const QRect seen(
            QPoint((shown.width() - label->width()) / 2, (shown.height() - label->height()) / 2), label->size());
        QVERIFY2(!isFlatPicture(shown.toImage(), seen), qPrintable(what + QStringLiteral(": one flat colour")));
    }
    // Without this the test would pass when no item had a picture and the loop checked nothing.
    QVERIFY(pictures > 0);
}

// The pages' channel script drops an answer meant for the document a reload
// replaced, instead of failing on it.
void TestBanner::channelScriptDropsStrayAnswers()
{
    const auto script = peltra::test::settle(
        RHttpComm::getInstance()->get(QUrl(m_server.server()->httpUrl() + QStringLiteral("/h5/qwebchannel.js"))));
    QVERIFY(script.fulfilled);
    // Looks for this exact piece of source, so a change of spacing or quotes in the served script
    // fails the test as well.
    QVERIFY(script.value.contains("typeof channel.execCallbacks[message.id] === \"function\""));
}

PELTRA_TEST_MAIN(TestBanner)
#include "tst_banner.moc"
