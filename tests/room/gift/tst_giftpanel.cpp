// The web gift panel and its graffiti view against a stand-in browser-view
// process: page address, page calls and their gate, the activity check, the
// graffiti page protocol and the upload chain against the local server.
#include "live/manager/RLiveMgr.h"
#include "localserver/RLocalHttpServer.h"
#include "os/ForegroundWindow.h"
#include "os/ProcessInfo.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/rGiftManager.h"
#include "support/EventRounds.h"
#include "support/FakeCefPages.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "web/RCefBroadcastManager.h"
#include "web/RCefGiftPanel.h"
#include "web/RCefProcessItem.h"
#include "web/RCefProcessManager.h"
#include "web/rPaintGiftWidget.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace peltra::test;

namespace {

// What the panel asked of the other windows, in order.
QStringList g_natives;

// The resource server's uploads and its answer to them.
QMutex g_uploadLock;
// The upload handler adds to this count and graffitiUpload resets and reads it, each time under
// g_uploadLock, as with g_uploadAnswer. It counts requests that reached the handler, whatever the
// handler then answered.
int g_uploads = 0;
// Text returned for an upload whose body starts as a PNG; a body that does not gets "1" instead.
// The graffitiUpload rows expect success for "0" and failure for "1" or for text that is no
// number.
QByteArray g_uploadAnswer = "0";

// Encodes a small picture in memory, so the tests need no image file. With "JPG" the result is
// still a valid picture but lacks the PNG signature the upload handler looks for, which the "not a
// PNG" row uses.
QString pngBase64(const char* format = "PNG")
{
    QImage image(8, 8, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so without the fill the encoded bytes could differ
    // from run to run.
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return QString::fromLatin1(bytes.toBase64());
}

QString json(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Text that is not a JSON object gives an empty object rather than an error. A typing slip in a
// test message would then go out as an empty call, which is why pageCalls checks the parsed
// message before it sends it.
QJsonObject parse(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

} // namespace

// Drives a real RCefGiftPanel from both ends: FakeCefPages plays the browser-view process that
// shows the pages, and LocalServerFixture plays the server. A test opens the panel, delivers
// messages as if a page had sent them, then looks at the replies, the texts sent to the page,
// g_natives or the server's requests. The singletons live across tests, so init() puts the shared
// settings back before every test function and data row, and cleanup() deletes the panel that
// m_panel still holds.
class TestGiftPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pageAddress_data();
    void pageAddress();
    void pageCalls_data();
    void pageCalls();
    void callsOnlyFromTheGiftPage();
    void openBoxShowsResult();
    void activityCheck_data();
    void activityCheck();
    void staysWhileUserIsInTheClient();
    void closesWhenUserTurnsAway();
    void serviceOpensAndHides();
    void opensInsideTheLiveWindow_data();
    void opensInsideTheLiveWindow();

    void paintProtocol();
    void paintAnswersOnlyOwnRequest_data();
    void paintAnswersOnlyOwnRequest();
    void graffitiPageLoads();
    void graffitiUpload_data();
    void graffitiUpload();
    void graffitiNotices();

private:
    RCefGiftPanel* openPanel();
    QString giftPage() const;
    QString graffitiPage() const;
    void query(RCefWidgetAbstract* view, const QJsonObject& message, const QString& url = QString());
    void call(RCefWidgetAbstract* view, const QJsonObject& message, const QString& url = QString());
    // Waits until every call the page sent before was handled.
    bool sync(RCefWidgetAbstract* view);

    LocalServerFixture m_server;
    LogCapture m_log;
    FakeCefPages m_process;
    // The panel of the running test. Tests that get their panel from the gift service must store
    // it here, so that cleanup() deletes it and the foreground provider of init() reports its
    // window. It turns null by itself when the panel is deleted on close.
    QPointer<RCefGiftPanel> m_panel;
    // Counts down, so the first sync() uses -1001. The tests' own query numbers are 0 or above, so
    // a sync reply cannot be mistaken for the reply a test looks for.
    qint64 m_syncId = -1000;
};

void TestGiftPanel::initTestCase()
{
    m_log.start();
    QVERIFY(m_server.start());
    // graffitiUpload later expects this same user as the target of the upload channel request.
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
    RCefProcessManager::setProgramName(peltra::test::pageProgramStandIn());
    QVERIFY(m_process.listen(RCefProcessManager::getInstance()->offscreenViewProcess()->serverName()));
    // Each native action only writes a tagged entry to g_natives instead of opening a window. The
    // tests join the entries with '|', so one comparison checks which actions ran, with what
    // arguments and in what order.
    RCefGiftPanel::Natives natives;
    natives.openBox = [] {
        g_natives << QStringLiteral("openBox");
        // The promise is already resolved, so the step that follows the box opening can run
        // without any user action. openBoxShowsResult relies on this to see "boxResult:B7" after
        // "openBox".
        return QtPromise::QPromise<void>::resolve();
    };
    natives.showBoxResult = [](const QString& id) { g_natives << "boxResult:" + id; };
    natives.useLuckyBagHelper = [] { g_natives << QStringLiteral("luckyBagHelper"); };
    natives.openHornChooser = [](const QString& id) { g_natives << "horn:" + id; };
    natives.openLoveLetter
        = [](const QString& room, const QString& recv) { g_natives << "letter:" + room + "," + recv; };
    natives.openLoveCastle
        = [](const QString& room, const QString& recv) { g_natives << "castle:" + room + "," + recv; };
    natives.openPropCard = [](const QString& text, const QString& id) { g_natives << "card:" + text + "," + id; };
    natives.openInvisibleCard = [](const QString& id) { g_natives << "invisible:" + id; };
    RCefGiftPanel::setNatives(natives);
    m_server.server()->http().on(
        QStringLiteral("POST"), QStringLiteral("/resource/upload"), [](const RLocalHttpRequest& request) {
            QMutexLocker locker(&g_uploadLock);
            ++g_uploads;
            RLocalHttpResponse response;
            response.contentType = QByteArrayLiteral("text/plain");
            // Looks at the raw start of the body, so the picture must arrive as decoded PNG bytes.
            // Base64 text or a data: prefix in the body would be answered with "1".
            response.body = request.body.startsWith("\x89PNG") ? g_uploadAnswer : QByteArrayLiteral("1");
            return response;
        });
}

void TestGiftPanel::cleanupTestCase()
{
    // The provider set by init() captures this test object, so it is taken out before the object
    // goes away.
    peltra::os::setForegroundWindowProvider({});
    m_server.stop();
}

void TestGiftPanel::init()
{
    RGlobalConfig* config = RGlobalConfig::getInstance();
    // pageAddress changes this setting and leaves it changed; setting it here before each row
    // gives the other tests the gift page again.
    config->setConfig(QStringLiteral("giftpanel_url"), giftPage());
    // Long enough that the check does not close a panel in the middle of a short test.
    // closesWhenUserTurnsAway lowers both values for itself after this has run.
    RCefGiftPanel::s_activeCheckDelayMs = 3000;
    RCefGiftPanel::s_activeCheckMs = 1500;
    // The user stays in the panel's page window unless a test says otherwise.
    peltra::os::setForegroundWindowProvider([this] {
        peltra::os::ForegroundWindow window;
        window.exists = true;
        // Read anew at each call, so the provider follows whichever panel m_panel holds at that
        // moment. Before a panel exists, or after it is deleted, the window number is 0.
        window.windowId = m_panel ? quint32(m_panel->remoteWindowHandle()) : 0;
        window.title = QStringLiteral("礼物面板");
        return window;
    });
    g_natives.clear();
    m_server.server()->reset();
    // graffitiUpload counts the lines of an error message, so a line left over from an earlier row
    // would spoil its count.
    m_log.clear();
}

void TestGiftPanel::cleanup()
{
    // Also runs after a failed test. If the panel has already deleted itself, m_panel is null and
    // deleting null does nothing.
    delete m_panel.data();
}

QString TestGiftPanel::giftPage() const
{
    // The two parts are joined as they stand, so the H5Server value has to end with a slash.
    // graffitiPage() differs: it brings its own slash after the H5WebServer value.
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5Server"))
        + QStringLiteral("h5/giftpanel/index.html");
}

QString TestGiftPanel::graffitiPage() const
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"))
        + QStringLiteral("/longTerm/graffiti/index.html");
}

RCefGiftPanel* TestGiftPanel::openPanel()
{
    m_panel = new RCefGiftPanel();
    m_panel->loadPage(0, QString(), QString());
    if (!QTest::qWaitFor(
            [&] {
                return m_panel->isRemoteViewCreated() && m_panel->paintWidget()->isRemoteViewCreated()
                    && m_process.linkOf(m_panel) && m_process.linkOf(m_panel->paintWidget());
            },
            10000)) {
        return nullptr;
    }
    return m_panel;
}

// Sends a message as a page query, the kind that can be answered: the reply is found later through
// queryReplies() under the message's queryId. The url is the address the message claims to come
// from, the gift page if left empty; tests of the gate pass another one.
void TestGiftPanel::query(RCefWidgetAbstract* view, const QJsonObject& message, const QString& url)
{
    FakeCefPages::deliver(
        m_process.linkOf(view), PageQuery, url.isEmpty() ? giftPage() : url, QJsonDocument(message).toJson());
}

// Sends a message as a page broadcast, which has no reply to wait for. Its effect has to be seen
// elsewhere, in a widget, a signal or a text sent to the page, or after a sync().
void TestGiftPanel::call(RCefWidgetAbstract* view, const QJsonObject& message, const QString& url)
{
    FakeCefPages::deliver(m_process.linkOf(view), PageBroadcast, url.isEmpty() ? giftPage() : url,
        RCefBroadcastManager::encodeCall(json(message)));
}

// Sends a harmless query and waits up to 5 seconds for its reply. Messages on one link are handled
// in order, so once the reply is there, the earlier ones have been handled too. This is what gives
// meaning to checks that something did not happen: without it they could pass simply because the
// message had not arrived yet.
bool TestGiftPanel::sync(RCefWidgetAbstract* view)
{
    // A new number for each call; with a fixed one, the reply to an earlier sync() would end the
    // wait at once.
    const qint64 id = --m_syncId;
    FakeCefPages::deliver(m_process.linkOf(view), PageQuery, giftPage(),
        QStringLiteral(R"({"funcName":"getLoginUserDiamond","queryId":%1})").arg(id).toUtf8());
    return QTest::qWaitFor([&] { return !FakeCefPages::queryReplies(m_process.linkOf(view), id).isEmpty(); }, 5000);
}

// ---------------------------------------------------------------- the panel

void TestGiftPanel::pageAddress_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("pageKey");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("gift");
    QTest::addColumn<QString>("expected");

    const QString page = QStringLiteral("http://gift.test/panel.html");
    // Tab 0 is still written to the address, while an empty user or gift leaves its parameter out
    // altogether.
    QTest::newRow("tab 0 only") << page << QString() << 0 << QString() << QString()
                                << "http://gift.test/panel.html?selectedGiftTab=0";
    QTest::newRow("all three") << page << QString() << 102 << "10002"
                               << "A101G01"
                               << "http://gift.test/panel.html?selectedGiftTab=102&selectedUserId=10002&"
                                  "selectedGiftId=A101G01";
    // An address that already has a query is extended with '&' and keeps its own parameter first.
    QTest::newRow("own query kept") << "http://gift.test/panel.html?v=3" << QString() << 104 << QString() << "A1"
                                    << "http://gift.test/panel.html?v=3&selectedGiftTab=104&selectedGiftId=A1";
    // Not configured: the page key's address, with its query, from the web server.
    QTest::newRow("page key") << QString() << "h5/giftpanel/index.html?skin=2" << 7 << "10003" << QString()
                              << "http://web.test/h5/giftpanel/index.html?skin=2&selectedGiftTab=7&"
                                 "selectedUserId=10003";
}

void TestGiftPanel::pageAddress()
{
    QFETCH(QString, configured);
    QFETCH(QString, pageKey);
    QFETCH(int, tab);
    QFETCH(QString, user);
    QFETCH(QString, gift);
    QFETCH(QString, expected);
    RGlobalConfig* config = RGlobalConfig::getInstance();
    const QString webServer = config->getConfig(QStringLiteral("H5WebServer"));
    config->setConfig(QStringLiteral("giftpanel_url"), configured);
    config->setConfig(QStringLiteral("CefPage_giftpanel"), pageKey);
    // Ends with a slash while the page key has none at its start; the expected address has exactly
    // one between them.
    config->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("http://web.test/"));
    const QString url = RCefGiftPanel::pageUrl(tab, user, gift).toString();
    config->setConfig(QStringLiteral("H5WebServer"), webServer);
    config->setConfig(QStringLiteral("CefPage_giftpanel"), QString());
    QCOMPARE(url, expected);
}

void TestGiftPanel::pageCalls_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("answered");
    // The expected g_natives entries joined with '|'; an empty text means that no native action
    // may run.
    QTest::addColumn<QString>("natives");

    // The line break inside the raw string falls between two JSON members, where white space is
    // allowed, so the message still parses.
    QTest::newRow("combo") << R"({"funcName":"sendGiftCombo","queryId":5,"param":{"roomId":"20001","userId":"10001",
        "giftId":"A101G01","giftNum":3,"groupNum":1}})"
                           << true << "";
    // A count of 0 is acknowledged though nothing is batched.
    QTest::newRow("combo of none") << R"({"funcName":"sendGiftCombo","queryId":5,"param":{"roomId":"20001",
        "userId":"10001","giftId":"A101G01","giftNum":0,"groupNum":1}})"
                                   << true << "";
    // Missing fields do not stop the acknowledgement: the page gets the same reply as for a full
    // combo, and nothing is added to the pending one.
    QTest::newRow("combo without param") << R"({"funcName":"sendGiftCombo","queryId":5})" << true << "";
    QTest::newRow("horn") << R"({"funcName":"sendHornGift","queryId":5,"param":{"giftId":"H1"}})" << true << "horn:H1";
    // Here recvId is a number, in the love castle row it is a string. Both must reach the native
    // action as the text 10001.
    QTest::newRow("love letter") << R"({"funcName":"sendLoveBookGift","queryId":5,"param":{"recvId":10001,
        "roomId":"20001"}})" << true
                                 << "letter:20001,10001";
    QTest::newRow("love castle") << R"({"funcName":"sendLoveCastleGift","queryId":5,"param":{"recvId":"10001",
        "roomId":"20001"}})" << true
                                 << "castle:20001,10001";
    // The text of the card is built around the giftName from the message, while the giftId is
    // handed on beside it. The car card row expects the same text for its own call name.
    QTest::newRow("cute card") << R"({"funcName":"useCuteCardGift","queryId":5,"param":{"giftId":"C1",
        "giftName":"萌新卡"}})" << true
                               << "card:请联系在线客服人员使用萌新卡,C1";
    QTest::newRow("car card") << R"({"funcName":"useCarCardGift","queryId":5,"param":{"giftId":"C1",
        "giftName":"萌新卡"}})"
                              << true << "card:请联系在线客服人员使用萌新卡,C1";
    QTest::newRow("invisible card") << R"({"funcName":"useVisibleCardGift","queryId":5,"param":{"giftId":"V1"}})"
                                    << true << "invisible:V1";
    QTest::newRow("lucky-bag helper") << R"({"funcName":"useLuckyBagHelperGift","queryId":5})" << true
                                      << "luckyBagHelper";
    // For this name and the next two, the panel must send no reply at all and run no native
    // action.
    QTest::newRow("grab mic pos") << R"({"funcName":"giftPanelGrebMicPos","queryId":5})" << false << "";
    QTest::newRow("summon") << R"({"funcName":"sendBroSummonGift","queryId":5})" << false << "";
    QTest::newRow("grab mic list") << R"({"funcName":"getGrabMicInfoList","queryId":5})" << false << "";
    // A query without its number is answered under 0.
    QTest::newRow("no query id") << R"({"funcName":"sendHornGift","param":{"giftId":"H2"}})" << true << "horn:H2";
}

void TestGiftPanel::pageCalls()
{
    QFETCH(QString, message);
    QFETCH(bool, answered);
    QFETCH(QString, natives);
    RCefGiftPanel* panel = openPanel();
    QVERIFY(panel);
    const QJsonObject call = parse(message);
    QVERIFY(!call.isEmpty());
    // Gives 0 when the message has no queryId, which is the number the panel answers such a query
    // under.
    const qint64 id = call.value(QStringLiteral("queryId")).toInt(0);
    // The gift manager is a singleton, so a combo from an earlier test may still be pending. The
    // checks below compare with this state instead of assuming an empty one.
    const GiftComboInfo before = rGiftManager::getInstance()->pendingCombo();
    query(panel, call);
    // Needed for the rows without an answer: only after this does an empty reply list show that
    // the panel stayed silent.
    QVERIFY(sync(panel));
    const auto replies = FakeCefPages::queryReplies(m_process.linkOf(panel), id);
    if (answered) {
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies.first().text, QStringLiteral(R"({"state":1,"errorMsg":""})"));
        QVERIFY(replies.first().success);
    } else {
        QVERIFY(replies.isEmpty());
    }
    QCOMPARE(g_natives.join('|'), natives);

    const QJsonObject p = call.value(QStringLiteral("param")).toObject();
    const GiftComboInfo combo = rGiftManager::getInstance()->pendingCombo();
    if (QTest::currentDataTag() == QLatin1String("combo")) {
        QCOMPARE(combo.giftId, QStringLiteral("A101G01"));
        QCOMPARE(combo.userId, QStringLiteral("10001"));
        QCOMPARE(combo.roomId, QStringLiteral("20001"));
        // A pending run of the same gift is added to, another one is replaced: with 3 of A101G01
        // pending before, the count becomes 6; with another gift or none pending, it is 3.
        QCOMPARE(combo.giftNum, before.giftId == combo.giftId ? before.giftNum + 3 : 3);
    } else {
        // Nothing added; on a busy machine the run may have ended meanwhile.
        QVERIFY2(combo.giftNum == before.giftNum || combo.giftNum == 0, qPrintable(QString::number(combo.giftNum)));
    }
    Q_UNUSED(p);
}

void TestGiftPanel::callsOnlyFromTheGiftPage()
{
    RCefGiftPanel* panel = openPanel();
    QVERIFY(panel);
    // A page of the page servers, yet not the gift page: the bridge lets it
    // through, the panel does not.
    RGlobalConfig::getInstance()->setConfig(
        QStringLiteral("CefPage_otherGift"), QStringLiteral("http://127.0.0.9:1/x"));
    const QString other = QStringLiteral("http://127.0.0.9:1/x");
    query(panel, parse(R"({"funcName":"sendHornGift","queryId":9,"param":{"giftId":"H1"}})"), other);
    query(panel, parse(R"({"funcName":"useLuckyBagHelperGift","queryId":10})"), QStringLiteral("http://evil.test/"));
    // The gate must hold for broadcasts as well as for queries. From the gift page this call would
    // show the graffiti view, so the view staying hidden shows that it was dropped.
    call(panel, parse(R"({"funcName":"graffitiGoPaint","param":{"giftId":"G1"}})"), other);
    QVERIFY(sync(panel));
    QVERIFY(FakeCefPages::queryReplies(m_process.linkOf(panel), 9).isEmpty());
    QVERIFY(FakeCefPages::queryReplies(m_process.linkOf(panel), 10).isEmpty());
    QVERIFY(g_natives.isEmpty());
    QVERIFY(!panel->paintWidget()->isVisible());
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("CefPage_otherGift"), QString());
}

void TestGiftPanel::openBoxShowsResult()
{
    RCefGiftPanel* panel = openPanel();
    QVERIFY(panel);
    query(panel, parse(R"({"funcName":"sendBoxGift","queryId":11,"param":{"giftId":"B7"}})"));
    // The result is shown in a later step than the opening, so the test polls instead of relying
    // on a single sync(). The joined text also fixes the order: first the opening, then the result
    // with the giftId of the message.
    QTRY_COMPARE(g_natives.join('|'), QStringLiteral("openBox|boxResult:B7"));
    QTRY_COMPARE(FakeCefPages::queryReplies(m_process.linkOf(panel), 11).size(), 1);
}

void TestGiftPanel::activityCheck_data()
{
    // The window in front: "none", the panel's own page window as its
    // creation named it, a window of the page program for the panel that it
    // reported later (its developer tools), the graffiti view's page window,
    // or a window of another program.
    QTest::addColumn<QString>("window");
    // The same title, 礼物面板, appears in a row that expects true and in one that expects false: what
    // counts is whose window it is, not what it is called.
    QTest::addColumn<QString>("title");
    // "own": the client's process; a program's file name; empty: no such process.
    QTest::addColumn<QString>("process");
    QTest::addColumn<bool>("inFront");

    const QString none = QStringLiteral("none");
    const QString other = QStringLiteral("other");
    const QString own = QStringLiteral("own");
    QTest::newRow("no foreground window") << none << QString() << QString() << false;
    QTest::newRow("the panel's page window") << QStringLiteral("panel") << "礼物面板" << QString() << true;
    QTest::newRow("a window reported later") << QStringLiteral("reported") << "devTools" << QString() << true;
    QTest::newRow("another page of the client") << QStringLiteral("graffiti") << "Editor" << QString() << true;
    // A window of the client itself: the user has not turned away.
    QTest::newRow("untitled, own process") << other << QString() << own << true;
    QTest::newRow("titled, own process") << other << "Text Editor" << own << true;
    // Another program's window counts for nothing, whatever its names say.
    QTest::newRow("other program") << other << "Text Editor" << QString() << false;
    QTest::newRow("other program titled cef") << other << "Gift - CEF View" << QString() << false;
    QTest::newRow("other program titled as the panel") << other << "礼物面板" << QString() << false;
    QTest::newRow("untitled, program named as the page program") << other << QString() << "libRRCefView" << false;
    QTest::newRow("titled, program named cef") << other << "Viewer" << QStringLiteral("cefclient") << false;
}

void TestGiftPanel::activityCheck()
{
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QString, process);
    QFETCH(bool, inFront);
    // A program of that file name runs while the check looks at it.
    QTemporaryDir programs;
    QProcess program;
    // Stands for a process that does not exist: the value is 2147483632, far above the highest
    // process number Linux hands out.
    qint64 pid = 0x7ffffff0;
    if (process == QLatin1String("own")) {
        pid = QCoreApplication::applicationPid();
    } else if (!process.isEmpty()) {
        const QString path = programs.filePath(process);
        // Running a copy of a harmless program under the row's file name gives a live process
        // whose executable name is that of the row.
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), path));
        program.start(path, { QStringLiteral("60") });
        QVERIFY(program.waitForStarted());
        pid = program.processId();
        // The row is only worth something if the system reports this name for the process, so the
        // test waits until it does.
        QTRY_COMPARE(peltra::os::processExecutableName(pid), process);
    }
    // Runs on an early return from a failed check too. Locals go in reverse order, so the program
    // has ended before the QTemporaryDir removes the file it was started from.
    const auto stop = qScopeGuard([&program] {
        program.kill();
        program.waitForFinished();
    });
    RCefGiftPanel* panel = openPanel();
    QVERIFY(panel);
    quint64 id = 0x5c00001; // another program's
    if (window == QLatin1String("panel")) {
        id = quint32(panel->remoteWindowHandle());
    } else if (window == QLatin1String("graffiti")) {
        id = quint32(panel->paintWidget()->remoteWindowHandle());
    } else if (window == QLatin1String("reported")) {
        // The panel's existing window stays first in the list and the new one is added after it.
        // The test then puts the last one, 0x5d00002, in front, a number the panel can know only
        // from this report.
        const QList<quint64> windows { quint32(panel->remoteWindowHandle()), 0x5d00002 };
        FakeCefPages::deliver(m_process.linkOf(panel), ViewWindows, giftPage(), encodeCefPayload(windows));
        // The report travels through the link, so the panel's list changes some time after the
        // delivery.
        QTRY_COMPARE(panel->remoteWindows(), windows);
        id = windows.last();
    }
    // Captures by value because the provider stays installed after this function returns, until
    // the next init() or cleanupTestCase() replaces it.
    peltra::os::setForegroundWindowProvider([=] {
        peltra::os::ForegroundWindow front;
        front.exists = window != QLatin1String("none");
        front.windowId = front.exists ? id : 0;
        front.title = title;
        front.pid = pid;
        return front;
    });
    // An active window of the client would alone make isPanelInFront() true, as
    // staysWhileUserIsInTheClient shows, and the rows that expect true would prove nothing.
    QVERIFY(!QApplication::activeWindow());
    QCOMPARE(panel->isPanelInFront(), inFront);
}

// While the user works in another window of the client (the live window the
// panel was opened from), the panel stays, whatever the desktop says.
void TestGiftPanel::staysWhileUserIsInTheClient()
{
    RCefGiftPanel* panel = openPanel();
    QVERIFY(panel);
    peltra::os::setForegroundWindowProvider([] { return peltra::os::ForegroundWindow(); });
    QWidget liveWindow;
    liveWindow.setObjectName(QStringLiteral("liveWindow"));
    liveWindow.show();
    // Makes the window active from within Qt, so the test does not depend on a window manager
    // giving it the focus.
    QApplication::setActiveWindow(&liveWindow);
    QTRY_COMPARE(QApplication::activeWindow(), &liveWindow);
    QVERIFY(panel->isPanelInFront());
    // With the desktop report unchanged, the answer must turn to false once the window is gone.
    // This shows that the active window alone had kept the panel in front.
    liveWindow.hide();
    QTRY_VERIFY(!QApplication::activeWindow());
    QVERIFY(!panel->isPanelInFront());
}

void TestGiftPanel::closesWhenUserTurnsAway()
{
    // Set before the panel opens, since the delay starts with the page load inside openPanel().
    RCefGiftPanel::s_activeCheckDelayMs = 400;
    RCefGiftPanel::s_activeCheckMs = 50;
    // From before the page loads, where the delay starts: opening may take
    // long on a busy machine.
    QElapsedTimer clock;
    clock.start();
    RCefGiftPanel* panel = openPanel();
    QVERIFY(panel);
    // Makes closing the panel delete it, so the test can see the close as m_panel turning null.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    // Captured by reference, so changing this variable changes what the installed provider reports
    // from the next tick on.
    bool away = true;
    peltra::os::setForegroundWindowProvider([this, &away] {
        peltra::os::ForegroundWindow window;
        window.exists = true;
        // When m_panel is null it reports a foreign window, which keeps the provider from
        // following a null pointer before the second panel exists or after one has closed.
        window.windowId = away || !m_panel ? 0x5c00001 : quint32(m_panel->remoteWindowHandle());
        window.title = away ? QStringLiteral("Text Editor") : QStringLiteral("礼物面板");
        return window;
    });
    // Never within the delay after the page load, then at a tick.
    QTRY_VERIFY_WITH_TIMEOUT(!m_panel, 5000);
    // The clock started earlier than the delay did, so a correct close can never be measured as
    // less than 400 ms, however slow the opening was.
    QVERIFY(clock.elapsed() >= 400);

    // Staying in the panel's page window keeps it open across ticks.
    away = false;
    RCefGiftPanel* second = openPanel();
    QVERIFY(second);
    second->setAttribute(Qt::WA_DeleteOnClose);
    // The repeated check starts only after the delay. Without this wait, the time let pass next
    // could end before the first tick, and the panel would stay open for the wrong reason.
    QTRY_VERIFY(second->isActiveCheckRunning());
    // Four intervals of 50 ms, so 200 ms in which several ticks find the user still in the panel.
    QVERIFY(peltra::test::passTimers(RCefGiftPanel::s_activeCheckMs * 4));
    QVERIFY(m_panel);
    away = true;
    QTRY_VERIFY(!m_panel);
}

void TestGiftPanel::serviceOpensAndHides()
{
    // Connects the gift service with the panel; the showGiftPanel() and hideGiftPanel() calls
    // below act on the panel through these hooks.
    RCefGiftPanel::installGiftServiceHooks();
    rGiftManager* gifts = rGiftManager::getInstance();
    // The first argument is not the tab number itself: 1 must arrive in the page address as
    // selectedGiftTab=102.
    gifts->showGiftPanel(1, QStringLiteral("10002"), QStringLiteral("A101G01"), true);
    QPointer<RCefGiftPanel> panel = RCefGiftPanel::currentPanel();
    QVERIFY(panel);
    m_panel = panel;
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->size(), QSize(388, 531));
    // Window lists show what it is, not the program's name.
    QCOMPARE(panel->windowTitle(), QStringLiteral("礼物面板"));
    QVERIFY(panel->testAttribute(Qt::WA_DeleteOnClose));
    QTRY_VERIFY(m_process.linkOf(panel));
    QTRY_VERIFY(FakeCefPages::payloadTexts(m_process.linkOf(panel), LoadUrl).size() == 1);
    const QUrl loaded(FakeCefPages::payloadTexts(m_process.linkOf(panel), LoadUrl).first());
    QCOMPARE(QUrlQuery(loaded).queryItemValue(QStringLiteral("selectedGiftTab")), QStringLiteral("102"));
    QCOMPARE(QUrlQuery(loaded).queryItemValue(QStringLiteral("selectedUserId")), QStringLiteral("10002"));

    // A second opening reuses the panel and loads the page again.
    gifts->showGiftPanel(2, QString(), QString(), true);
    // The pointer must be the same and the page loaded once more, so a second opening neither
    // builds another panel nor leaves the old selection on the page.
    QCOMPARE(RCefGiftPanel::currentPanel(), panel.data());
    QTRY_COMPARE(FakeCefPages::payloadTexts(m_process.linkOf(panel), LoadUrl).size(), 2);

    gifts->hideGiftPanel();
    // Hiding keeps the panel and its object; only the close that follows deletes it, because of
    // WA_DeleteOnClose.
    QVERIFY(panel && !panel->isVisible());
    panel->close();
    // The deletion happens when control returns to the event loop, so the test polls for it.
    QTRY_VERIFY(!panel);
    QVERIFY(!RCefGiftPanel::currentPanel());
    gifts->hideGiftPanel(); // nothing to hide: no crash
    gifts->showGiftPanel(1001, QString(), QString(), true);
    QVERIFY(RCefGiftPanel::currentPanel());
    m_panel = RCefGiftPanel::currentPanel();
}

// Over the live window's lower right and inside it at every width and
// height the live window takes (it is never narrower than 1295). The live
// windows lie partly off the test's small screen, so that the panel's place
// inside them is on it.
void TestGiftPanel::opensInsideTheLiveWindow_data()
{
    QTest::addColumn<QRect>("live");
    QTest::addColumn<QPoint>("offset");
    // The panel is 388 wide, so in a live window of 1295 it can start no further right than 1295 -
    // 388 = 907. Downwards 300 + 531 = 831 fits into 908, so the height does not move it.
    QTest::newRow("narrowest") << QRect(-600, -250, 1295, 908) << QPoint(907, 300);
    // The exact limit: 960 + 388 = 1348, so the panel just fits at 960. In the wider row it stays
    // at 960 and does not follow the right edge.
    QTest::newRow("wide enough for the place asked for") << QRect(-650, -250, 1348, 908) << QPoint(960, 300);
    QTest::newRow("wider") << QRect(-800, -250, 1500, 908) << QPoint(960, 300);
    // Here the height limits as well: 300 + 531 would be 831, more than 700, so the panel moves up
    // to 700 - 531 = 169.
    QTest::newRow("narrowest and short") << QRect(-600, -100, 1295, 700) << QPoint(907, 169);
}

void TestGiftPanel::opensInsideTheLiveWindow()
{
    QFETCH(QRect, live);
    QFETCH(QPoint, offset);
    QWidget liveWindow;
    // Without a frame, the window's geometry and its outer bounds are the same, so the offsets can
    // be counted from live.topLeft().
    liveWindow.setWindowFlags(Qt::FramelessWindowHint);
    liveWindow.setGeometry(live);
    RLiveMgr::getInstance()->m_livePanel = &liveWindow;
    RCefGiftPanel::installGiftServiceHooks();
    rGiftManager::getInstance()->showGiftPanel(1001, QString(), QString(), true);
    // The pointer leads to a local widget, so it is cleared before the first check: a failing
    // check returns at once and would leave the manager pointing at a destroyed window.
    RLiveMgr::getInstance()->m_livePanel = nullptr;
    m_panel = RCefGiftPanel::currentPanel();
    QVERIFY(m_panel);
    // For the narrowest row this is (-600 + 907, -250 + 300) = (307, 50), a point on the screen
    // although the live window starts outside it.
    QCOMPARE(m_panel->pos(), live.topLeft() + offset);
    QVERIFY2(live.contains(m_panel->frameGeometry()),
        qPrintable(QStringLiteral("panel %1,%2 %3x%4")
                       .arg(m_panel->x())
                       .arg(m_panel->y())
                       .arg(m_panel->width())
                       .arg(m_panel->height())));
}

// ---------------------------------------------------------------- the graffiti view

void TestGiftPanel::paintProtocol()
{
    RCefGiftPanel* panel = openPanel();
    QVERIFY(panel);
    rPaintGiftWidget* paint = panel->paintWidget();
    FakeCefPages::Link* link = m_process.linkOf(paint);
    // Graffiti page calls come in two layers: the outer name is __H5__ and the real call name
    // stands inside param. The sender is the graffiti page, not the gift page that call() would
    // otherwise use.
    auto h5 = [&](const char* funcName) {
        call(paint, QJsonObject { { "funcName", "__H5__" }, { "param", QJsonObject { { "funcName", funcName } } } },
            graffitiPage());
    };
    // Lists everything sent to the graffiti page so far. The expected sizes below therefore add up
    // through the whole test, from 1 to 4.
    auto sent = [&] { return FakeCefPages::payloadTexts(link, SendToWeb); };

    // Before the page has reported that it is ready, nothing may be sent. The second start
    // replaces the first, and the play request is kept separately from both.
    paint->startPaint(QStringLiteral("u1"), 5, QStringLiteral("G1"), 1);
    paint->startPaint(QStringLiteral("u2"), 6, QStringLiteral("G2"), 2);
    paint->playGraffiti(QStringLiteral("p1"), QStringLiteral("d1"));
    QVERIFY(sync(panel));
    QVERIFY(sent().isEmpty());

    // The ready report sends only the last start, and every report sends it again.
    h5("noticeStartPaintToWeb");
    QTRY_COMPARE(sent().size(), 1);
    const QJsonObject start = parse(sent().first());
    QCOMPARE(start.value("funcName").toString(), QStringLiteral("startPaint"));
    QCOMPARE(start.value("param").toObject().value("giftId").toString(), QStringLiteral("G2"));
    QCOMPARE(start.value("param").toObject().value("giftPrice").toInt(), 6);
    // Once the page is ready, a start goes out at once, but it does not replace the stored one:
    // the next ready report sends G2 again, not G3.
    paint->startPaint(QStringLiteral("u3"), 7, QStringLiteral("G3"), 1);
    QTRY_COMPARE(sent().size(), 2);
    h5("noticeStartPaintToWeb");
    QTRY_COMPARE(sent().size(), 3);
    QCOMPARE(parse(sent().at(2)).value("param").toObject().value("giftId").toString(), QStringLiteral("G2"));

    // The play side: only the first ready report sends the stored request.
    h5("noticePlayGraffitiToWeb");
    QTRY_COMPARE(sent().size(), 4);
    QCOMPARE(parse(sent().at(3)).value("funcName").toString(), QStringLiteral("playGraffiti"));
    h5("noticePlayGraffitiToWeb");
    QSignalSpy closeOrSend(paint, &rPaintGiftWidget::sigCloseOrSend);
    // Serves as a marker after the repeated play report. Both travel on the same link, so when the
    // signal arrives, the report has been handled, and the size still being 4 shows that it sent
    // nothing.
    h5("showCloseGraffitiDialog");
    QTRY_COMPARE(closeOrSend.size(), 1);
    QCOMPARE(sent().size(), 4);

    // The page's own close: the panel's page is told, the view closes.
    paint->show();
    // Records whether the view was still shown when sigClose came, since the signal has to be sent
    // before the view hides.
    bool visibleAtSignal = false;
    connect(paint, &rPaintGiftWidget::sigClose, this, [&] { visibleAtSignal = paint->isVisible(); });
    h5("closeWeb");
    QTRY_VERIFY(!paint->isVisible());
    QVERIFY(visibleAtSignal);
    // (What reaches the gift page travels through its own connection.)
    const auto toGiftPage = [&] { return FakeCefPages::payloadTexts(m_process.linkOf(panel), SendToWeb); };
    // The whole text has to match, including the spelling of graffitiTipCloceOrSend, as this is
    // the name the gift page receives.
    QTRY_VERIFY(toGiftPage().contains(QStringLiteral(R"({"funcName":"graffitiTipCloceOrSend"})")));
    QTRY_VERIFY(toGiftPage().contains(QStringLiteral(R"({"funcName":"resetGraffiti"})")));
}

void TestGiftPanel::paintAnswersOnlyOwnRequest_data()
{
    QTest::addColumn<bool>("requested");
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<int>("giftNum");
    QTest::addColumn<QString>("image");
    // Whether sigSendGraffitiGift is emitted at all. The imageKept column is separate, because a
    // drawing can be handed on without its picture.
    QTest::addColumn<bool>("handedOn");
    QTest::addColumn<bool>("imageKept");

    const QString png = pngBase64();
    // The picture is handed on exactly as it came: with its data: prefix here, without one in the
    // next row.
    QTest::newRow("answer") << true << "G1" << 3 << "data:image/png;base64," + png << true << true;
    QTest::newRow("no prefix") << true << "G1" << 3 << png << true << true;
    QTest::newRow("unasked") << false << "G1" << 3 << png << false << false;
    QTest::newRow("other gift") << true << "G9" << 3 << png << false << false;
    QTest::newRow("no count") << true << "G1" << 0 << png << false << false;
    QTest::newRow("negative count") << true << "G1" << -2 << png << false << false;
    // An unreadable picture does not cost the user the drawing: the strokes and the count are
    // still handed on, with an empty picture text. The next row does the same with valid base64
    // that holds no image.
    QTest::newRow("not base64") << true << "G1" << 1 << "@@@not-base64@@@" << true << false;
    QTest::newRow("not a picture") << true << "G1" << 1 << QString::fromLatin1(QByteArray("plain text").toBase64())
                                   << true << false;
}

void TestGiftPanel::paintAnswersOnlyOwnRequest()
{
    QFETCH(bool, requested);
    QFETCH(QString, giftId);
    QFETCH(int, giftNum);
    QFETCH(QString, image);
    QFETCH(bool, handedOn);
    QFETCH(bool, imageKept);
    rPaintGiftWidget paint;
    QTRY_VERIFY(paint.isRemoteViewCreated() && m_process.linkOf(&paint));
    QSignalSpy drawings(&paint, &rPaintGiftWidget::sigSendGraffitiGift);
    // Sets G1 as the gift being painted. An answer that names G9 must be dropped even though a
    // request is open.
    paint.startPaint(QStringLiteral("u"), 1, QStringLiteral("G1"), 1);
    // getPaintInfo() opens the request that one answer may then use up. In the "unasked" row it is
    // left out, so a correct answer has nothing to belong to.
    if (requested) {
        paint.getPaintInfo();
    }
    const QJsonObject fields { { "graffitiData", "[[1,2]]" }, { "giftId", giftId }, { "giftNum", giftNum },
        { "base64Image", image } };
    for (int i = 0; i < 2; ++i) {
        call(&paint,
            QJsonObject { { "funcName", "__H5__" },
                { "param", QJsonObject { { "funcName", "sendPaintInfo" }, { "param", fields } } } },
            graffitiPage());
    }
    // This test works with a graffiti view of its own and cleanup() has removed any earlier panel,
    // so a gift panel is opened here to carry the sync query.
    QVERIFY(sync(m_panel ? static_cast<RCefWidgetAbstract*>(m_panel.data()) : openPanel()));
    // One request, one answer: a repeated answer is dropped.
    QCOMPARE(drawings.size(), handedOn ? 1 : 0);
    if (handedOn) {
        QCOMPARE(drawings.first().at(0).toString(), QStringLiteral("[[1,2]]"));
        QCOMPARE(drawings.first().at(1).toInt(), giftNum);
        // The text must equal the one the page sent, prefix included, and be empty if the picture
        // could not be read.
        QCOMPARE(drawings.first().at(3).toString(), imageKept ? image : QString());
    }
}

void TestGiftPanel::graffitiPageLoads()
{
    RCefGiftPanel* panel = openPanel();
    QVERIFY(panel);
    // Gives the panel a known place and size, from which the expected position of the graffiti
    // view is worked out below.
    panel->move(100, 600);
    panel->resize(388, 531);
    rPaintGiftWidget* paint = panel->paintWidget();
    FakeCefPages::Link* paintLink = m_process.linkOf(paint);
    const QJsonObject goPaint { { "funcName", "graffitiGoPaint" },
        { "param",
            QJsonObject {
                { "giftId", "G5" }, { "giftPrice", 20 }, { "giftIcon", "http://x/g.png" }, { "selectUserNum", 2 } } } };
    call(panel, goPaint);
    QTRY_VERIFY(paint->isVisible());
    QTRY_COMPARE(FakeCefPages::payloadTexts(paintLink, LoadUrl).size(), 1);
    QVERIFY(FakeCefPages::payloadTexts(paintLink, LoadUrl)
                .first()
                .contains(QStringLiteral("/longTerm/graffiti/index.html")));
    // The view shares the panel's left edge and is placed upwards from its bottom edge: 600 + 531
    // - 440 - 374 = 317.
    QCOMPARE(paint->pos(), QPoint(100, 600 + 531 - 440 - 374));
    QVERIFY(!paint->isPaintReady());

    // Open again: no reload, a new start.
    call(panel, goPaint);
    // No visible change marks the end of the second opening, so the sync makes sure it was handled
    // before the loads are counted.
    QVERIFY(sync(panel));
    QCOMPARE(FakeCefPages::payloadTexts(paintLink, LoadUrl).size(), 1);
    // The page's own close keeps the page loaded.
    call(paint, QJsonObject { { "funcName", "__H5__" }, { "param", QJsonObject { { "funcName", "closeWeb" } } } },
        graffitiPage());
    QTRY_VERIFY(!paint->isVisible());
    call(panel, goPaint);
    QTRY_VERIFY(paint->isVisible());
    QCOMPARE(FakeCefPages::payloadTexts(paintLink, LoadUrl).size(), 1);
    // The gift page's close: the next opening loads afresh.
    call(panel, QJsonObject { { "funcName", "graffitiCloseWind" } });
    QTRY_VERIFY(!paint->isVisible());
    call(panel, goPaint);
    QTRY_COMPARE(FakeCefPages::payloadTexts(paintLink, LoadUrl).size(), 2);
}

void TestGiftPanel::graffitiUpload_data()
{
    // "ok" leaves the fixture's own reply in place; the other three replace the reply to the
    // channel request.
    QTest::addColumn<QString>("channel"); // "ok", "state", "empty", "no message"
    QTest::addColumn<QByteArray>("answer"); // the resource server's
    QTest::addColumn<QString>("image");
    // Whether the upload reached the resource server, which is not the same as success: a refused
    // upload arrives and still fails.
    QTest::addColumn<bool>("uploaded");
    QTest::addColumn<bool>("success");

    const QString png = "data:image/png;base64," + pngBase64();
    QTest::newRow("uploaded") << "ok" << QByteArray("0") << png << true << true;
    QTest::newRow("upload refused") << "ok" << QByteArray("1") << png << true << false;
    QTest::newRow("answer no number") << "ok" << QByteArray("busy") << png << true << false;
    QTest::newRow("channel refused") << "state" << QByteArray("0") << png << false << false;
    QTest::newRow("no slot") << "empty" << QByteArray("0") << png << false << false;
    QTest::newRow("reply without message") << "no message" << QByteArray("0") << png << false << false;
    // A picture that can be read but is no PNG must be stopped before the upload, so the server's
    // count stays 0.
    QTest::newRow("not a PNG") << "ok" << QByteArray("0") << pngBase64("JPG") << false << false;
    QTest::newRow("no picture") << "ok" << QByteArray("0") << QString() << false << false;
}

void TestGiftPanel::graffitiUpload()
{
    QFETCH(QString, channel);
    QFETCH(QByteArray, answer);
    QFETCH(QString, image);
    {
        // Held only within this block; the upload handler takes the same lock for each request.
        QMutexLocker locker(&g_uploadLock);
        g_uploads = 0;
        g_uploadAnswer = answer;
    }
    QFETCH(bool, uploaded);
    QFETCH(bool, success);
    const QString command = QStringLiteral("ResourceCmd.createUploadChannel");
    if (channel == QLatin1String("state")) {
        // State 5 stands for a refusal here; the two cases below use state 1, the first with a
        // message whose fields are not filled in, the second with no message at all.
        m_server.onReply(command, LocalServerFixture::reply(5, RProtoMsgPtr(), QStringLiteral("通道已满")));
    } else if (channel == QLatin1String("empty")) {
        m_server.onReply(command, LocalServerFixture::reply(1, LocalServerFixture::message(command)));
    } else if (channel == QLatin1String("no message")) {
        m_server.onReply(command, LocalServerFixture::reply(1));
    }
    RCefGiftPanel* panel = openPanel();
    QVERIFY(panel);
    rPaintGiftWidget* paint = panel->paintWidget();
    const QJsonObject goPaint { { "funcName", "graffitiGoPaint" },
        { "param", QJsonObject { { "giftId", "G5" }, { "giftPrice", 20 }, { "selectUserNum", 1 } } } };
    // Comes before the presses because it starts the painting of G5, and the later answer has to
    // name this same gift.
    call(panel, goPaint);
    // Two presses: the answer goes to the newest query.
    query(panel, QJsonObject { { "funcName", "graffitiSendClicked" }, { "queryId", 40 } });
    query(panel, QJsonObject { { "funcName", "graffitiSendClicked" }, { "queryId", 41 } });
    // The page may answer only after it was asked, since an answer without an open request is
    // dropped. Sending it earlier would make the test depend on timing.
    QTRY_VERIFY(FakeCefPages::payloadTexts(m_process.linkOf(paint), SendToWeb)
                    .contains(QStringLiteral(R"({"funcName":"getPaintInfo"})")));
    const QJsonObject fields { { "graffitiData", "[[3,4]]" }, { "giftId", "G5" }, { "giftNum", 2 },
        { "base64Image", image } };
    call(paint,
        QJsonObject { { "funcName", "__H5__" },
            { "param", QJsonObject { { "funcName", "sendPaintInfo" }, { "param", fields } } } },
        graffitiPage());
    // The reply is held back until the upload has succeeded or failed, so once it is there, the
    // requests, the log and the upload count can be checked without further waiting.
    QTRY_COMPARE(FakeCefPages::queryReplies(m_process.linkOf(panel), 41).size(), 1);
    const auto reply = FakeCefPages::queryReplies(m_process.linkOf(panel), 41).first();
    QVERIFY(FakeCefPages::queryReplies(m_process.linkOf(panel), 40).isEmpty());
    QCOMPARE(reply.success, success);
    const QJsonObject replied = parse(reply.text);
    // The state is 1 and the drawing is complete in every row, failed uploads included. The page
    // can tell a failure only by the success flag of the reply.
    QCOMPARE(replied.value("state").toInt(), 1);
    QCOMPARE(replied.value("errorMsg").toString(), QString());
    const QJsonObject drawing = replied.value("data").toObject();
    QCOMPARE(drawing.value("funcName").toString(), QStringLiteral("graffitiSendWithData"));
    QCOMPARE(drawing.value("param").toObject().value("giftId").toString(), QStringLiteral("G5"));
    QCOMPARE(drawing.value("param").toObject().value("giftNum").toInt(), 2);
    QCOMPARE(drawing.value("param").toObject().value("graffitiData").toString(), QStringLiteral("[[3,4]]"));

    const auto channels = m_server.requests(command);
    // One request for both presses, and also one in the rows with a wrong or missing picture: the
    // channel is asked for before the picture is turned down.
    QCOMPARE(channels.size(), 1);
    // Starts at 0, so a field missing from the request fails the comparison with 10 below instead
    // of passing by chance.
    qint32 type = 0;
    qint32 targetNum = 0;
    channels.last().message->getInt32(QStringLiteral("type"), type);
    channels.last().message->getInt32(QStringLiteral("targetNum"), targetNum);
    QCOMPARE(type, 10);
    QCOMPARE(targetNum, 1);
    QString target;
    channels.last().message->getString(QStringLiteral("target"), target);
    QCOMPARE(target, LocalServerFixture::kSignedInUser);
    // A refused upload is an answer, not a failure of the chain.
    QCOMPARE(m_log.lines().filter(QStringLiteral("上传paintGift过程出现错误")).size(), uploaded ? 0 : 1);
    QMutexLocker locker(&g_uploadLock);
    QCOMPARE(g_uploads, uploaded ? 1 : 0);
}

void TestGiftPanel::graffitiNotices()
{
    // The graffiti calls are page calls of the panel alone: the graffiti view
    // ignores the gift page's names.
    RCefGiftPanel* panel = openPanel();
    QVERIFY(panel);
    // Sent through the graffiti view's own link and from its own page. The same name sent by the
    // gift page does open the view, as graffitiPageLoads shows.
    call(panel->paintWidget(), QJsonObject { { "funcName", "graffitiGoPaint" } }, graffitiPage());
    QVERIFY(sync(panel));
    QVERIFY(!panel->paintWidget()->isVisible());
}

// Q_OBJECT is used in a .cpp file, so the .moc include after this line has to stay; without it the
// class has no meta-object and the program does not link.
PELTRA_TEST_MAIN(TestGiftPanel)
#include "tst_giftpanel.moc"
