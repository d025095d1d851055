/*
 * Exercises rWebLobby, a QWebEngineView whose pages send JSON messages that become client actions
 * and which sends texts back to the page over a web channel. Some tests load real pages from a
 * local page server and talk through the bridge; others call onReceiveFromJs directly with no page
 * loaded. Results are read from Recorder's ordered event strings, from requests counted by the
 * local command server, from page hits, or from the texts the page says it received. Config
 * values, singletons and both servers outlive a single test, so tests set what they depend on and
 * compare request counts against a number taken beforehand. The later tests kill, discard or
 * reload the page's render process and check which texts the next document gets.
 */
#include "BridgePage.h"
#include "activity/rActivityWebResultManager.h"
#include "live/manager/RLiveMgr.h"
#include "membership/rPayment.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/rGiftManager.h"
#include "room/vote/voteMenu.h"
#include "service/requests/CenterCmd.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "web/rWebLobby.h"
#include "widgets/rSignalsMgr.h"

#include <QDesktopServices>
#include <QPointer>
#include <QScopeGuard>

#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>
#include <csignal>
#include <sys/types.h>

using namespace peltra::test;

namespace {

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Keeps, in order, what the dispatcher asked of the rest of the client.
class Recorder : public QObject
{
public:
    // The recorder is the context object of each connection, so they end when it is destroyed. The
    // signals come from the test's own thread, so the lambdas run during the emit and the list
    // keeps the order of emission.
    explicit Recorder(rWebLobby* view)
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        connect(mgr, &RLiveMgr::sigFFPlayVideo, this, [this](QString url) { events << "video:" + url; });
        connect(mgr, &RLiveMgr::sigEnterRoomByPanel, this, [this](stEnterRoom e) {
            events << QStringLiteral("enter:%1,%2,%3,%4")
                          .arg(e.roomId, flag(e.bConfirmSwitch), flag(e.bCheckOwnLive), e.extraText);
        });
        connect(mgr, &RLiveMgr::sigOpenBrowser, this, [this](QString url, bool half, bool toast) {
            events << QStringLiteral("browser:%1,%2,%3").arg(url, flag(half), flag(toast));
        });
        // Kept under a different prefix from sigOpenBrowser, so a row can tell that the width
        // variant was the one emitted.
        connect(mgr, &RLiveMgr::sigOpenBrowserSetWidth, this, [this](QString url, int width, bool half, bool toast) {
            events << QStringLiteral("browserWidth:%1,%2,%3,%4").arg(url).arg(width).arg(flag(half), flag(toast));
        });
        connect(mgr, &RLiveMgr::sigShowGuardsListWidget, this, [this] { events << QStringLiteral("guards"); });
        connect(mgr, &RLiveMgr::sigUpdateFansIcon, this, [this] { events << QStringLiteral("fans"); });
        connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigPrankMenuOpen, this,
            [this](QString id) { events << "prank:" + id; });
        connect(view, &rWebLobby::sigCloseWidget, this, [this] { events << QStringLiteral("close"); });
        connect(view, &rWebLobby::sigReceiveFromWebPage, this, [this](QString text) { events << "raw:" + text; });
        // This is a stored callback and not a Qt connection, so destroying the recorder does not
        // remove it; the destructor has to.
        rGiftManager::setGiftPanelOpener([this](int tab, const QString& user, const QString& gift) {
            events << QStringLiteral("gift:%1,%2,%3").arg(tab).arg(user, gift);
        });
        // The activity hub's page popup, recorded instead of shown.
        ActivityPageWindows windows;
        // A bare QWidget stands for the popup's browser, so opening a page costs no web engine
        // page and only loadUrl leaves a trace.
        windows.createBrowser = [] { return new QWidget(); };
        windows.loadUrl = [this](QWidget*, const QString& url, bool half) {
            events << QStringLiteral("page:%1,%2").arg(url, flag(half));
        };
        // Also held beyond this object and capturing it, hence the matching reset in the
        // destructor.
        rActivityWebResultManager::setPageWindows(windows);
    }
    ~Recorder() override
    {
        // The opener and the page windows both captured this recorder, so they are replaced before
        // it goes; a later gift or page action would otherwise call into a destroyed object.
        rGiftManager::setGiftPanelOpener(nullptr);
        // Releases the windows made through this recorder's callbacks while those callbacks are
        // still installed, and only then puts a default-constructed set in their place.
        rActivityWebResultManager::getInstance()->releasePageWindows();
        rActivityWebResultManager::setPageWindows(ActivityPageWindows());
    }

    QStringList events;
};

class UrlCatcher : public QObject
{
    Q_OBJECT
public slots:
    // QDesktopServices finds this by the name "open" and calls it with the address, so it has to
    // remain a slot taking a QUrl.
    void open(const QUrl& url) { opened << url; }

public:
    QList<QUrl> opened;
};

} // namespace

// Qt Test runs the private slots as tests in the order declared, with initTestCase first and
// cleanupTestCase last. A slot ending in _data fills the rows for the test of the same name, which
// then runs once per row.
class TestWebLobby : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_server.stop(); }
    void pageAndClientTalkThroughTheChannel();
    void textsWaitForThePageThatListens();
    void dispatcherActions_data();
    void dispatcherActions();
    void pagesInsideTheActivityPopupStayOpen();
    void voteActionOpensTheCurrentVoteTab();
    void rechargeCentreOpensOnItsPage_data();
    void rechargeCentreOpensOnItsPage();
    void giftCountsAsTextOrNumber_data();
    void giftCountsAsTextOrNumber();
    void foreignPagesReachNothing_data();
    void foreignPagesReachNothing();
    void systemBrowserTakesWebAddressesOnly_data();
    void systemBrowserTakesWebAddressesOnly();
    void sessionIdRefreshReachesOwnPagesOnly_data();
    void sessionIdRefreshReachesOwnPagesOnly();
    void showAlternatesOnePixel();
    void crashedPageIsReloaded();
    void crashReloadSkipsADestroyedView();
    void pageThatLoadsAgainGetsEveryText_data();
    void pageThatLoadsAgainGetsEveryText();
    void releasedPageGivesItsRendererBack();
    void droppedPageGivesItsRendererBackOnTheScreen();
    void pagePutAwayWhileLoadingComesBackLoaded();

private:
    // Returns the process id through a reference because QVERIFY needs a void function. A failed
    // check inside leaves only this helper, so callers have to look at QTest::currentTestFailed()
    // before going on.
    void showWithPage(rWebLobby& view, qint64& renderer);

    // One server for the whole run: its request lists keep growing, so tests compare against an
    // earlier count and not against zero.
    LocalServerFixture m_server;
    // Serves the test pages and counts hits per path, which is how a reload from the server is
    // told from a page that merely stayed.
    BridgePageServer m_pages;
    LogCapture m_log;
};

void TestWebLobby::initTestCase()
{
    // Started before any test issues a command; the marker requests below depend on it answering.
    QVERIFY(m_server.start());
    m_log.start();
    // A room-list reply would enter a room of its own; the tests only want the request.
    m_server.holdReplies(QStringLiteral("CenterCmd.getLiveRoomList"));
    // The marker request that closes each dispatch.
    m_server.onReply(QStringLiteral("CenterCmd.getStampConfig"), LocalServerFixture::reply(1));
    // The hub opens the pages that the page actions ask for.
    rActivityWebResultManager::getInstance();
}

void TestWebLobby::pageAndClientTalkThroughTheChannel()
{
    // Makes the page server one of the client's own. A message from a page of any other origin is
    // dropped, so without this the posted action would leave no event.
    setConfig("H5Server", m_pages.url(QStringLiteral("/")).toString());
    rWebLobby view;
    Recorder recorder(&view);
    // The spy is created before the load so that the finish cannot be missed.
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.load(m_pages.url(QStringLiteral("/page.html")));
    QVERIFY(loaded.wait(20000));
    // A finished load does not yet mean a connected channel; the script side sets up its bridge
    // separately, so both are awaited before anything is posted.
    QVERIFY(waitForBridge(view.page()));

    // The dispatcher acts before the owner sees the raw text.
    const QString message = QStringLiteral("{\"action\":20,\"note\":\"粉丝\"}");
    postFromPage(view.page(), message);
    QTRY_COMPARE(recorder.events, QStringList({ QStringLiteral("fans"), "raw:" + message }));

    // Holds non-ASCII characters and escaped quotes, and is compared character for character, so a
    // text damaged by quoting or encoding on its way into the page would show.
    const QString text = QStringLiteral("{\"type\":\"toast\",\"text\":\"你好 \\\"quoted\\\"\"}");
    view.sendToWeb(text);
    QTRY_COMPARE(receivedTexts(view.page()), QStringList({ text }));
}

// A page loads and connects in its own time: what the client sends before
// it listens reaches it, in order, and a page loaded in place of another gets
// what was sent while it loaded (not the page on its way out).
void TestWebLobby::textsWaitForThePageThatListens()
{
    setConfig("H5Server", m_pages.url(QStringLiteral("/")).toString());
    rWebLobby view;
    // Sent before any address has been given, so the view has to hold both texts until the first
    // page listens.
    view.sendToWeb(QStringLiteral("first"));
    view.sendToWeb(QStringLiteral("second"));
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.loadPage(m_pages.url(QStringLiteral("/page.html")));
    QVERIFY(loaded.wait(20000));
    QVERIFY(waitForBridge(view.page()));
    QTRY_COMPARE(receivedTexts(view.page()), QStringList({ QStringLiteral("first"), QStringLiteral("second") }));
    // This one goes to a page already listening; the count of three shows that it was added once
    // and that the two held texts were not sent again.
    view.sendToWeb(QStringLiteral("listening"));
    QTRY_COMPARE(receivedTexts(view.page()).size(), 3);

    loaded.clear();
    view.loadPage(m_pages.url(QStringLiteral("/other.html")));
    // Sent straight after loadPage, while the previous document may still be there and connected.
    // It must wait for the new page.
    view.sendToWeb(QStringLiteral("third"));
    QVERIFY(loaded.wait(20000));
    QVERIFY(waitForBridge(view.page()));
    // Only "third": a page opened through loadPage does not inherit the three texts of the page
    // before it.
    QTRY_COMPARE(receivedTexts(view.page()), QStringList({ QStringLiteral("third") }));
}

void TestWebLobby::dispatcherActions_data()
{
    // The message goes to the dispatcher as it stands. The current room goes into config and
    // living into RLiveMgr; events must match exactly, order included, and an empty list means the
    // action did nothing that is recorded. The last column says whether exactly one room-list
    // request must go out.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("currentRoom");
    QTest::addColumn<bool>("living");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("roomListAsked");

    const QString w = QStringLiteral("https://w.example/page");
    // The empty room id is passed on as it is; being in room 55 does not fill it in.
    QTest::newRow("8 without a room id") << R"({"action":8})"
                                         << "55" << false << QStringList { "enter:,1,1," } << false;
    QTest::newRow("8") << R"({"action":8,"roomId":"9001"})"
                       << "" << false << QStringList { "enter:9001,1,1," } << false;
    // The code has to be a JSON number: "8" is not converted, so this message does nothing
    // although the room id is fine.
    QTest::newRow("action as text") << R"({"action":"8","roomId":"9001"})"
                                    << "" << false << QStringList() << false;
    QTest::newRow("array") << R"([8])"
                           << "" << false << QStringList() << false;
    QTest::newRow("not json") << "hello"
                              << "" << false << QStringList() << false;
    QTest::newRow("unknown code") << R"({"action":99})"
                                  << "" << false << QStringList() << false;
    QTest::newRow("7") << R"({"action":7,"url":"rtmp://v/1.flv"})"
                       << "" << false << QStringList { "video:rtmp://v/1.flv" } << false;
    // Outside a room the view asks to be closed first, then the page opens and the room list is
    // requested. The page entry precedes the browser entry: Qt calls slots in connection order,
    // and initTestCase creates the hub before any recorder connects.
    QTest::newRow("9 outside a room") << R"({"action":9,"url":"https://p/a","half":true})"
                                      << "" << false
                                      << QStringList { "close", "page:https://p/a,1", "browser:https://p/a,1,0" }
                                      << true;
    // Closing and asking for the list do not depend on the url; only the page is left out.
    QTest::newRow("9 outside a room, no url") << R"({"action":9})"
                                              << "" << false << QStringList { "close" } << true;
    // In a room there is neither a close nor a list request. A missing "half" counts as false for
    // this action, hence the 0 in both entries.
    QTest::newRow("9 in a room") << R"({"action":9,"url":"https://p/a"})"
                                 << "55" << false << QStringList { "page:https://p/a,0", "browser:https://p/a,0,0" }
                                 << false;
    QTest::newRow("15") << R"({"action":15})"
                        << "" << false << QStringList { "guards" } << false;
    QTest::newRow("20") << R"({"action":20})"
                        << "" << false << QStringList { "fans" } << false;
    // The width may be text or a number, both giving 420. The message has no "half", yet the page
    // opens half: the first flag is 1 here.
    QTest::newRow("23 width as text") << R"({"action":23,"url":"https://u","width":"420"})"
                                      << "" << false
                                      << QStringList { "page:https://u,1", "browserWidth:https://u,420,1,0" } << false;
    QTest::newRow("23 width as number") << R"({"action":23,"url":"https://u","width":420})"
                                        << "" << false
                                        << QStringList { "page:https://u,1", "browserWidth:https://u,420,1,0" }
                                        << false;
    // A fraction is not rounded to 420; it yields a width of 0, and the page is still opened.
    QTest::newRow("23 width as fraction")
        << R"({"action":23,"url":"https://u","width":420.5})"
        << "" << false << QStringList { "page:https://u,1", "browserWidth:https://u,0,1,0" } << false;
    // The message carries no id. The 777 is the anchor id that dispatcherActions puts into
    // RLiveMgr before each row.
    QTest::newRow("28") << R"({"action":28})"
                        << "" << false << QStringList { "prank:777" } << false;
    // With another room given, the page is not opened here: its address travels as the extra text
    // of the enter request, and both flags are off, unlike actions 8 and 38.
    QTest::newRow("31 other room") << R"({"action":31,"roomId":"66","webUrl":"https://w.example/page"})"
                                   << "55" << false << QStringList { "enter:66,0,0," + w } << false;
    // Already in room 55, so there is nothing to enter and the page opens directly. With "half"
    // missing it opens half, the opposite default of action 9.
    QTest::newRow("31 same room") << R"({"action":31,"roomId":"55","webUrl":"https://w.example/page"})"
                                  << "55" << false << QStringList { "page:" + w + ",1", "browser:" + w + ",1,0" }
                                  << false;
    // Room 66 differs from 55, but while on air the client stays where it is and just opens the
    // page.
    QTest::newRow("31 while on air") << R"({"action":31,"roomId":"66","webUrl":"https://w.example/page"})"
                                     << "55" << true << QStringList { "page:" + w + ",1", "browser:" + w + ",1,0" }
                                     << false;
    QTest::newRow("31 full page") << R"({"action":31,"webUrl":"https://w.example/page","half":false})"
                                  << "55" << false << QStringList { "page:" + w + ",0", "browser:" + w + ",0,0" }
                                  << false;
    // Same room and no page address: neither branch has anything to act on.
    QTest::newRow("31 nothing to do") << R"({"action":31,"roomId":"55"})"
                                      << "55" << false << QStringList() << false;
    // Enters with both flags on and no extra text; the next row shows that the current room is not
    // entered again.
    QTest::newRow("38 other room") << R"({"action":38,"roomId":"66"})"
                                   << "55" << false << QStringList { "enter:66,1,1," } << false;
    QTest::newRow("38 same room") << R"({"action":38,"roomId":"55"})"
                                  << "55" << false << QStringList() << false;
    // Forced without a room id: no enter event appears, but the room list is asked for. The same
    // message without the force flag sends nothing.
    QTest::newRow("38 forced") << R"({"action":38,"forceEnterRoom":true})"
                               << "55" << false << QStringList() << true;
    QTest::newRow("38 not forced") << R"({"action":38})"
                                   << "" << false << QStringList() << false;
    // The room is entered before the gift panel opens. Type 3 reaches the panel unchanged here,
    // whereas action 2 turns the same 3 into 104.
    QTest::newRow("38 with a gift") << R"({"action":38,"roomId":"66","type":3,"giftId":"g7","receiveUser":"u9"})"
                                    << "55" << false << QStringList { "enter:66,1,1,", "gift:3,u9,g7" } << false;
    // Ids count only as text: the numbers 7 and 9 become empty strings, while the numeric type
    // 1001 is used. With no room id, no room is entered.
    QTest::newRow("38 gift ids as numbers") << R"({"action":38,"type":1001,"giftId":7,"receiveUser":9})"
                                            << "" << false << QStringList { "gift:1001,," } << false;
    // Gift panel tabs: pages speak of their own numbers.
    QTest::newRow("1") << R"({"action":1})"
                       << "" << false << QStringList { "gift:0,," } << false;
    // A missing type opens tab 0, the same as action 1. An explicit 0, three rows on, opens
    // nothing, so absent and zero are distinct cases.
    QTest::newRow("2 without type") << R"({"action":2})"
                                    << "" << false << QStringList { "gift:0,," } << false;
    // Type 3 is translated to panel tab 104; type 5 in the next row has no translation and is
    // handed over as 5.
    QTest::newRow("2 type 3") << R"({"action":2,"type":3})"
                              << "" << false << QStringList { "gift:104,," } << false;
    QTest::newRow("2 type outside the table") << R"({"action":2,"type":5})"
                                              << "" << false << QStringList { "gift:5,," } << false;
    QTest::newRow("2 type 0") << R"({"action":2,"type":0})"
                              << "" << false << QStringList() << false;
    QTest::newRow("12") << R"({"action":12})"
                        << "" << false << QStringList { "gift:102,," } << false;
    // Pages: a path is taken to the page server.
    QTest::newRow("4 half page") << R"({"action":4,"url":"https://a.test/x","half":true})"
                                 << "" << false << QStringList { "page:https://a.test/x,1", "close" } << false;
    QTest::newRow("4 path") << R"({"action":4,"url":"h5/x.html"})"
                            << "" << false << QStringList { "page:http://h5.test/h5/x.html,0", "close" } << false;
    QTest::newRow("4 upper-case scheme") << R"({"action":4,"url":"HTTPS://a.test/x"})"
                                         << "" << false
                                         << QStringList { "page:http://h5.test/HTTPS://a.test/x,0", "close" } << false;
    // The isCefOpen flag makes no difference to what is recorded: the page opens and then the view
    // asks to be closed.
    QTest::newRow("4 in a browser view") << R"({"action":4,"url":"https://a.test/x","isCefOpen":true})"
                                         << "" << false << QStringList { "page:https://a.test/x,0", "close" } << false;
    // Without an address the view is not asked to close either, so the user keeps the page they
    // are on.
    QTest::newRow("4 without url") << R"({"action":4,"half":true})"
                                   << "" << false << QStringList() << false;
}

void TestWebLobby::dispatcherActions()
{
    QFETCH(QString, message);
    QFETCH(QString, currentRoom);
    QFETCH(bool, living);
    QFETCH(QStringList, events);
    QFETCH(bool, roomListAsked);

    RLiveMgr* mgr = RLiveMgr::getInstance();
    // Room, on-air state and anchor are global to the client, so each row sets them itself before
    // the view is created.
    setConfig("roomId", currentRoom);
    mgr->m_bLiving = living;
    mgr->m_roomAnchorId = QStringLiteral("777");
    // Earlier rows have already left requests on the server; only the growth from here on belongs
    // to this message.
    const int listsBefore = m_server.requests(QStringLiteral("CenterCmd.getLiveRoomList")).size();
    const int markersBefore = m_server.requests(QStringLiteral("CenterCmd.getStampConfig")).size();

    // The base address that the path rows of action 4 expect in front of their path.
    setConfig("H5WebServer", QStringLiteral("http://h5.test/"));

    rWebLobby view;
    Recorder recorder(&view);
    // Goes straight to the dispatcher with no page loaded, which is why the expected lists hold no
    // "raw:" entry as they do when a page posts.
    view.onReceiveFromJs(message);
    // A request sent after the dispatch arrives after any the dispatch sent.
    CenterCmd_getStampConfig();
    // Once the marker is in, a room-list request that is still absent was not sent by the
    // dispatch. That lets the rows expecting none be checked without a fixed wait.
    QVERIFY(m_server.waitForRequest(QStringLiteral("CenterCmd.getStampConfig"), markersBefore + 1));

    QCOMPARE(recorder.events, events);
    QCOMPARE(
        m_server.requests(QStringLiteral("CenterCmd.getLiveRoomList")).size(), listsBefore + (roomListAsked ? 1 : 0));
    mgr->m_bLiving = false;
    setConfig("roomId", QString());
    setConfig("H5WebServer", QString());
}

void TestWebLobby::voteActionOpensTheCurrentVoteTab()
{
    setConfig("roomId", QStringLiteral("20001"));
    voteMenu* panel = voteMenu::getInstance();
    // The panel is a single shared instance; closing it first makes its visibility below the
    // result of this action.
    panel->close();
    const int asked = m_server.requests(QStringLiteral("RoomCmd.getRoomVoteSubjectInfo")).size();
    rWebLobby view;
    view.onReceiveFromJs(QStringLiteral(R"({"action":11})"));
    QVERIFY(panel->isVisible());
    // Opening is not enough: the tab button for running votes has to be the checked one, and the
    // panel must also ask the server for the room's vote.
    QVERIFY(panel->findChild<QRadioButton*>(QStringLiteral("radioButton_voting"))->isChecked());
    QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.getRoomVoteSubjectInfo"), asked + 1));
    panel->close();
    setConfig("roomId", QString());
}

void TestWebLobby::pagesInsideTheActivityPopupStayOpen()
{
    // A page shown in the activity popup opens the next page in the same
    // popup and stays; any other page asks its owner to close it.
    rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
    rWebLobby outside;
    Recorder recorder(&outside);
    // This first page creates the popup through the recorder's createBrowser; activityBrowser()
    // below returns that widget.
    outside.onReceiveFromJs(QStringLiteral("{\"action\":4,\"url\":\"https://a.test/1\"}"));
    QCOMPARE(recorder.events, (QStringList { "page:https://a.test/1,0", "close" }));
    QWidget* popup = hub->activityBrowser();
    QVERIFY(popup);

    // The inner view sits in a frame within the popup, so it is a grandchild. Being inside has to
    // be decided through the chain of parents and not by the direct parent alone.
    auto* frame = new QWidget(popup);
    auto* inside = new rWebLobby(frame);
    QVERIFY(hub->isInActivityWeb(inside));
    // The popup does not count as being inside itself, nor does a view with no parent.
    QVERIFY(!hub->isInActivityWeb(popup));
    QVERIFY(!hub->isInActivityWeb(&outside));
    // The recorder listens only to the outside view's close signal, so the inner view needs a spy
    // of its own.
    QSignalSpy closing(inside, &rWebLobby::sigCloseWidget);
    inside->onReceiveFromJs(QStringLiteral("{\"action\":4,\"url\":\"https://a.test/2\"}"));
    QCOMPARE(recorder.events.last(), QStringLiteral("page:https://a.test/2,0"));
    QCOMPARE(closing.count(), 0);
}

void TestWebLobby::rechargeCentreOpensOnItsPage_data()
{
    // Type 2 is what an absent type gives. The text "1" also falls back to 2, because only a
    // number selects the page.
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rechargeType");
    QTest::newRow("without type") << R"({"action":5})" << 2;
    QTest::newRow("琥晶 page") << R"({"action":5,"type":1})" << 1;
    QTest::newRow("type as text") << R"({"action":5,"type":"1"})" << 2;
}

void TestWebLobby::rechargeCentreOpensOnItsPage()
{
    QFETCH(QString, message);
    QFETCH(int, rechargeType);
    rPayment& payment = rPayment::getInstance();
    // rPayment is a single shared window that an earlier row may have shown; it is closed so that
    // isVisible() speaks for this message.
    payment.close();
    rWebLobby view;
    view.onReceiveFromJs(message);
    QVERIFY(payment.isVisible());
    QCOMPARE(payment.rechargeType(), rechargeType);
    payment.close();
}

void TestWebLobby::giftCountsAsTextOrNumber_data()
{
    // The column holds raw JSON, quotes included, spliced in behind the room id: "3" with quotes
    // gives ,"num":"3" and 3 without gives ,"num":3. An empty cell leaves the key out altogether.
    QTest::addColumn<QString>("num");
    QTest::addColumn<int>("giftNum");
    QTest::newRow("text") << R"("3")" << 3;
    QTest::newRow("number") << "3" << 3;
    // A fraction is not cut down to 2; like text that is no number and like a missing count, it is
    // sent as 0.
    QTest::newRow("fraction") << "2.5" << 0;
    QTest::newRow("not a number") << R"("three")" << 0;
    QTest::newRow("absent") << "" << 0;
}

void TestWebLobby::giftCountsAsTextOrNumber()
{
    QFETCH(QString, num);
    QFETCH(int, giftNum);
    // The sender. The gift goes to anchor 20002, and the second part of the test relies on 10001
    // being the user's own id.
    setConfig("userId", QStringLiteral("10001"));
    const QString command = QStringLiteral("BagCmd.sendGiftNew");
    const int before = m_server.requests(command).size();
    const QString message = QStringLiteral(R"({"action":16,"anchorId":"20002","giftId":"g5","roomId":"66"%1})")
                                .arg(num.isEmpty() ? QString() : ",\"num\":" + num);
    rWebLobby view;
    view.onReceiveFromJs(message);
    QVERIFY(m_server.waitForRequest(command, before + 1));
    const RLocalRequest request = m_server.lastRequest(command);
    QString userId;
    QString giftId;
    QString roomId;
    // Starts at -1, which is also the fallback of the read, so a field left out of the request
    // cannot pass for the 0 that three rows expect.
    qint32 count = -1;
    qint32 group = -1;
    request.message->getString(QStringLiteral("userId"), userId, QString());
    request.message->getString(QStringLiteral("giftId"), giftId, QString());
    request.message->getString(QStringLiteral("roomId"), roomId, QString());
    request.message->getInt32(QStringLiteral("giftNum"), count, -1);
    request.message->getInt32(QStringLiteral("groupNum"), group, -1);
    // The request's userId is the receiver, taken from the message's anchorId, and not the
    // logged-in user 10001.
    QCOMPARE(QStringList({ userId, giftId, roomId }), QStringList({ "20002", "g5", "66" }));
    QCOMPARE(count, giftNum);
    QCOMPARE(group, 1);

    // A gift to oneself never leaves the client.
    const int markers = m_server.requests(QStringLiteral("CenterCmd.getStampConfig")).size();
    // The anchor is now the user itself. The marker sent after it proves the absence: once it has
    // arrived, the gift count must still be one above the start.
    view.onReceiveFromJs(QStringLiteral(R"({"action":16,"anchorId":"10001","giftId":"g5","num":"1"})"));
    CenterCmd_getStampConfig();
    QVERIFY(m_server.waitForRequest(QStringLiteral("CenterCmd.getStampConfig"), markers + 1));
    QCOMPARE(m_server.requests(command).size(), before + 1);
}

void TestWebLobby::foreignPagesReachNothing_data()
{
    // Names the config key that will point at the test's page server; empty means that none does
    // and the page is foreign.
    QTest::addColumn<QString>("origin");
    QTest::addColumn<bool>("reaches");
    QTest::newRow("page server") << "H5Server" << true;
    QTest::newRow("second page server") << "H5WebServer" << true;
    QTest::newRow("named page") << "CefPage_test" << true;
    QTest::newRow("foreign") << "" << false;
}

void TestWebLobby::foreignPagesReachNothing()
{
    QFETCH(QString, origin);
    QFETCH(bool, reaches);
    // Each key first points elsewhere, so in a row that reaches the client just the one key under
    // test can be the reason.
    for (const char* key : { "H5Server", "H5WebServer", "CefPage_test" }) {
        setConfig(key, QStringLiteral("https://h5.example.test/"));
    }
    if (!origin.isEmpty()) {
        const QString page = m_pages.url(QStringLiteral("/")).toString();
        // The two server keys hold a base address under which pages live, while the CefPage key
        // holds the address of one particular page.
        setConfig(origin.toLatin1().constData(), origin.startsWith("CefPage") ? page + "page.html" : page);
    }
    // The dropped-message lines are counted further down, so those from earlier rows must not be
    // in the log.
    m_log.clear();
    rWebLobby view;
    Recorder recorder(&view);
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.load(m_pages.url(QStringLiteral("/page.html")));
    QVERIFY(loaded.wait(20000));
    QVERIFY(waitForBridge(view.page()));

    const QString message = QStringLiteral(R"({"action":20})");
    postFromPage(view.page(), message);
    // The client still speaks to the page; what the page says counts only on
    // an own server.
    view.sendToWeb(QStringLiteral("marker"));
    // Holds for foreign pages too: the check on origin concerns what a page says and not what it
    // is told. It also shows that the channel works, so silence in the foreign row cannot come
    // from a broken bridge.
    QTRY_COMPARE(receivedTexts(view.page()), QStringList({ QStringLiteral("marker") }));
    postFromPage(view.page(), message);
    if (reaches) {
        // Two posts with two events each, the action and then the raw text, make four.
        QTRY_COMPARE(recorder.events.size(), 4);
        QCOMPARE(recorder.events, (QStringList { "fans", "raw:" + message, "fans", "raw:" + message }));
    } else {
        // Waits for both refusals in the log before looking at the events. An empty list checked
        // sooner could simply mean that the messages had not yet arrived.
        QTRY_COMPARE(m_log.lines().filter(QStringLiteral("foreign page dropped")).size(), 2);
        QVERIFY(recorder.events.isEmpty());
    }
    for (const char* key : { "H5Server", "H5WebServer", "CefPage_test" }) {
        setConfig(key, QString());
    }
}

void TestWebLobby::systemBrowserTakesWebAddressesOnly_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://example.test/a?b=1" << true;
    QTest::newRow("http") << "http://example.test/" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("other scheme") << "myapp://run?x=1" << false;
    QTest::newRow("empty") << "" << false;
}

void TestWebLobby::systemBrowserTakesWebAddressesOnly()
{
    QFETCH(QString, url);
    QFETCH(bool, opened);
    UrlCatcher catcher;
    // The refused schemes get a handler as well: an address wrongly let through would land in the
    // catcher and fail the compare, and not start something on the desktop.
    const QStringList schemes = { "http", "https", "file", "myapp" };
    for (const QString& scheme : schemes) {
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    }
    rWebLobby view;
    view.onReceiveFromJs(QStringLiteral("{\"action\":6,\"url\":\"%1\"}").arg(url));
    // Taken out before the compare, which returns from the test at once when it fails, so the next
    // row or test begins without these handlers.
    for (const QString& scheme : schemes) {
        QDesktopServices::unsetUrlHandler(scheme);
    }
    QCOMPARE(catcher.opened, opened ? QList<QUrl> { QUrl(url) } : QList<QUrl>());
}

void TestWebLobby::sessionIdRefreshReachesOwnPagesOnly_data()
{
    QTest::addColumn<bool>("ownServer");
    QTest::newRow("page of the page server") << true;
    QTest::newRow("foreign page") << false;
}

void TestWebLobby::sessionIdRefreshReachesOwnPagesOnly()
{
    QFETCH(bool, ownServer);
    setConfig("H5Server", ownServer ? m_pages.url(QStringLiteral("/")).toString() : "https://h5.example.test/");
    // Emptied so that H5Server alone decides whether the pages count as own.
    setConfig("H5WebServer", QString());
    setConfig("sessionId", QStringLiteral("sess-0123456789"));

    // Every existing view hears the change.
    rWebLobby first;
    rWebLobby second;
    // Both views are fully connected before the signal goes out, so each gets the refresh as a
    // page that is already listening.
    for (rWebLobby* view : { &first, &second }) {
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        view->load(m_pages.url(QStringLiteral("/page.html")));
        QVERIFY(loaded.wait(20000));
        QVERIFY(waitForBridge(view->page()));
    }
    emit rSignalsMgr::getInstance()->sigSessionIdChanged();
    // Compared as exact text, so the order of the keys matters: QJsonObject keeps them sorted,
    // putting "sessionId" before "type".
    const QString refresh = QStringLiteral(R"({"sessionId":"sess-0123456789","type":"refreshSessionId"})");
    for (rWebLobby* view : { &first, &second }) {
        // Texts arrive in order, so once the marker is there a refresh sent before it must be
        // there too. For a foreign page, the marker standing alone proves that the refresh was
        // withheld.
        view->sendToWeb(QStringLiteral("marker"));
        const QStringList expected
            = ownServer ? QStringList { refresh, QStringLiteral("marker") } : QStringList { QStringLiteral("marker") };
        QTRY_COMPARE(receivedTexts(view->page()), expected);
    }
}

void TestWebLobby::showAlternatesOnePixel()
{
    for (bool resizeOnShow : { false, true }) {
        rWebLobby view;
        view.resize(300, 200);
        view.setResizeOnShow(resizeOnShow);
        const int start = view.height();
        // From a height of 200 the three shows give 201, 200, 201: the extra pixel is added and
        // taken back in turn, so the view does not grow with repeated shows. With the setting off
        // it stays at 200.
        const QList<int> expected
            = resizeOnShow ? QList<int> { start + 1, start, start + 1 } : QList<int> { start, start, start };
        QList<int> heights;
        for (int i = 0; i < 3; ++i) {
            view.show();
            heights << view.height();
            // Showing a visible widget again would do nothing, so each round has to hide it first.
            view.hide();
        }
        QCOMPARE(heights, expected);
    }
}

// Ends the page's render process as a crash would.
static bool killRenderProcess(rWebLobby& view)
{
    const qint64 pid = view.page()->renderProcessPid();
    // The test for a positive id comes first because kill() treats zero and negative ids as
    // process groups, which could include the test itself.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}

void TestWebLobby::crashedPageIsReloaded()
{
    // The delay is static and shared by every view; it is cut to 50 ms for this test and put back
    // to 500 at the end.
    rWebLobby::s_crashReloadDelayMs = 50;
    rWebLobby view;
    QSignalSpy terminated(&view, &QWebEngineView::renderProcessTerminated);
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.load(m_pages.url(QStringLiteral("/page.html")));
    QVERIFY(loaded.wait(20000));
    QVERIFY(waitForBridge(view.page()));
    // Taken after the first load, so the reload after the crash must bring exactly one further
    // request.
    const int requests = m_pages.requestsFor(QStringLiteral("/page.html"));

    QVERIFY(killRenderProcess(view));
    QVERIFY(terminated.wait(10000));
    // The page comes back, loaded again from its server, and talks again.
    QTRY_COMPARE_WITH_TIMEOUT(m_pages.requestsFor(QStringLiteral("/page.html")), requests + 1, 20000);
    QVERIFY(waitForBridge(view.page()));
    view.sendToWeb(QStringLiteral("back"));
    // The reconnected page gets the text once, which shows that the bridge serves the new document
    // and not just that the page was fetched.
    QTRY_COMPARE(receivedTexts(view.page()), QStringList({ QStringLiteral("back") }));
    rWebLobby::s_crashReloadDelayMs = 500;
}

void TestWebLobby::crashReloadSkipsADestroyedView()
{
    rWebLobby::s_crashReloadDelayMs = 50;
    // Deleted by hand halfway through, so it cannot live on the stack like the witness; the
    // QPointer turns null at that moment.
    QPointer<rWebLobby> doomed = new rWebLobby();
    rWebLobby witness;
    QSignalSpy doomedEnded(doomed.data(), &QWebEngineView::renderProcessTerminated);
    QSignalSpy witnessEnded(&witness, &QWebEngineView::renderProcessTerminated);
    // Different paths let the page server's counts tell which of the two views has reloaded.
    for (auto [view, path] : { std::make_pair(doomed.data(), "/page.html"), std::make_pair(&witness, "/other.html") }) {
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        view->load(m_pages.url(QLatin1String(path)));
        QVERIFY(loaded.wait(20000));
    }
    const int doomedRequests = m_pages.requestsFor(QStringLiteral("/page.html"));
    const int witnessRequests = m_pages.requestsFor(QStringLiteral("/other.html"));

    // The doomed view goes while its reload is pending; the witness's reload,
    // due no earlier, shows when the doomed one's would have come.
    QVERIFY(killRenderProcess(*doomed));
    QVERIFY(doomedEnded.wait(10000));
    // Deleted after the crash has been reported but before the 50 ms are over, which leaves a
    // reload due for a view that no longer exists.
    delete doomed.data();
    // The engine may run both pages in one render process, in which case the first kill has
    // already ended the witness too and a second one is not needed.
    if (witnessEnded.isEmpty()) {
        QVERIFY(killRenderProcess(witness));
        QVERIFY(witnessEnded.wait(10000));
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_pages.requestsFor(QStringLiteral("/other.html")), witnessRequests + 1, 20000);
    // By now the witness has reloaded, so the other view's time has passed as well; its page must
    // not have been requested again.
    QCOMPARE(m_pages.requestsFor(QStringLiteral("/page.html")), doomedRequests);
    rWebLobby::s_crashReloadDelayMs = 500;
}

void TestWebLobby::pageThatLoadsAgainGetsEveryText_data()
{
    QTest::addColumn<bool>("crash");
    QTest::newRow("the page reloads") << false;
    QTest::newRow("its renderer ends and it comes back") << true;
}

// A page that loads again by itself starts empty: it gets every text since it
// was loaded, those sent while it was away included, then what follows. (Its
// new document sets up the channel the earlier one had connected through.)
void TestWebLobby::pageThatLoadsAgainGetsEveryText()
{
    QFETCH(bool, crash);
    rWebLobby::s_crashReloadDelayMs = 50;
    // A guard and not a last line, because a failing check returns early and would leave the short
    // delay to the tests that follow.
    const auto restoreDelay = qScopeGuard([] { rWebLobby::s_crashReloadDelayMs = 500; });
    rWebLobby view;
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.loadPage(m_pages.url(QStringLiteral("/page.html")));
    QVERIFY(loaded.wait(20000));
    QVERIFY(waitForBridge(view.page()));
    view.sendToWeb(QStringLiteral("before"));
    QTRY_COMPARE(receivedTexts(view.page()), QStringList({ QStringLiteral("before") }));
    // The first document is marked, to tell the next one from it.
    runScript(view.page(), QStringLiteral("window.earlier = true; true"));
    const int requests = m_pages.requestsFor(QStringLiteral("/page.html"));

    if (crash) {
        QSignalSpy terminated(&view, &QWebEngineView::renderProcessTerminated);
        QVERIFY(killRenderProcess(view));
        QVERIFY(terminated.wait(10000));
    } else {
        // An ordinary reload keeps the render process but replaces the document, so the script
        // side loses what it had received, just as after a crash.
        view.reload();
    }
    // Sent while the old document may still answer or no renderer exists. It must reach the next
    // document in either case.
    view.sendToWeb(QStringLiteral("meanwhile"));
    QTRY_COMPARE_WITH_TIMEOUT(m_pages.requestsFor(QStringLiteral("/page.html")), requests + 1, 20000);
    // The old document also has a ready bridge, so readiness alone could be reported by the page
    // on its way out. The missing mark shows that the answer comes from the new one.
    QTRY_VERIFY_WITH_TIMEOUT(
        runScript(view.page(), QStringLiteral("!window.earlier && window.bridgeReady === true")).toBool(), 20000);
    // The earlier text is delivered again, followed by the one sent in between. This differs from
    // loadPage, where a new page starts without the old texts.
    QTRY_COMPARE(receivedTexts(view.page()), QStringList({ QStringLiteral("before"), QStringLiteral("meanwhile") }));
    view.sendToWeb(QStringLiteral("after"));
    QTRY_COMPARE(receivedTexts(view.page()),
        QStringList({ QStringLiteral("before"), QStringLiteral("meanwhile"), QStringLiteral("after") }));
    // The channel still holds a single object: coming back did not register the client's side a
    // second time.
    QCOMPARE(view.page()->webChannel()->registeredObjects().size(), 1);
}

// Shows the view with the test page loaded and its bridge up; the page's renderer.
void TestWebLobby::showWithPage(rWebLobby& view, qint64& renderer)
{
    view.resize(300, 200);
    view.show();
    // The window has to be really on the screen before the page loads, as the callers test how
    // releasing and dropping behave for a visible view.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.loadPage(m_pages.url(QStringLiteral("/page.html")));
    QVERIFY(loaded.wait(20000));
    QVERIFY(waitForBridge(view.page()));
    renderer = view.page()->renderProcessPid();
    QVERIFY(renderer > 0);
}

// A page released while its view is on the screen stays; released while the
// view is hidden, it goes, and with it its renderer (no other page uses it).
// Shown again, it comes back in a renderer of its own, and the texts sent
// while it was away reach it.
void TestWebLobby::releasedPageGivesItsRendererBack()
{
    rWebLobby view;
    qint64 renderer = 0;
    showWithPage(view, renderer);
    // A failed check inside the helper returns only from the helper, so without this the test
    // would go on with a renderer id of 0.
    if (QTest::currentTestFailed())
        return;

    view.releasePage();
    // Releasing has no effect while the view is visible; the same call after hide() discards the
    // page.
    QCOMPARE(view.page()->lifecycleState(), QWebEnginePage::LifecycleState::Active);
    view.hide();
    view.releasePage();
    QTRY_COMPARE(view.page()->lifecycleState(), QWebEnginePage::LifecycleState::Discarded);
    // Signal 0 is not delivered but only asks whether the process exists, so a non-zero result
    // means that the old renderer is gone.
    QTRY_VERIFY_WITH_TIMEOUT(::kill(static_cast<pid_t>(renderer), 0) != 0, 20000);
    view.sendToWeb(QStringLiteral("while away"));

    view.show();
    // Checked without waiting: show() itself has to bring the page back to the active state, while
    // the bridge takes longer and is awaited next.
    QCOMPARE(view.page()->lifecycleState(), QWebEnginePage::LifecycleState::Active);
    QVERIFY(waitForBridge(view.page()));
    QTRY_COMPARE(receivedTexts(view.page()), QStringList({ QStringLiteral("while away") }));
    QVERIFY(view.page()->renderProcessPid() != renderer);
}

// A page dropped while its view is on the screen goes, and its renderer (no
// other page uses it) ends with it, so the heap a page of many lines left
// large goes too. The page loaded next, at once, is drawn, in a renderer of
// its own, and the texts sent meanwhile reach it.
void TestWebLobby::droppedPageGivesItsRendererBackOnTheScreen()
{
    rWebLobby view;
    qint64 renderer = 0;
    showWithPage(view, renderer);
    if (QTest::currentTestFailed())
        return;
    view.sendToWeb(QStringLiteral("before"));
    QTRY_COMPARE(receivedTexts(view.page()), QStringList({ QStringLiteral("before") }));

    // Set up before the drop so that finishes from the drop and the new load are both seen; the
    // check further down uses the last one.
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.dropPage();
    // Unlike releasePage, dropPage discards the page although the view is visible, and it has done
    // so by the time it returns.
    QCOMPARE(view.page()->lifecycleState(), QWebEnginePage::LifecycleState::Discarded);
    // Loaded at once, without waiting for the old renderer to end; the text after it is sent while
    // no page can be listening yet.
    view.loadPage(m_pages.url(QStringLiteral("/page.html")));
    view.sendToWeb(QStringLiteral("meanwhile"));
    QTRY_VERIFY_WITH_TIMEOUT(::kill(static_cast<pid_t>(renderer), 0) != 0, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
    QVERIFY(loaded.last().at(0).toBool());
    QVERIFY(waitForBridge(view.page()));
    QCOMPARE(view.page()->lifecycleState(), QWebEnginePage::LifecycleState::Active);
    // The view was not hidden or shown again, so the page itself must be back to visible or
    // nothing would be drawn.
    QVERIFY(view.page()->isVisible());
    QVERIFY(view.page()->renderProcessPid() > 0);
    QVERIFY(view.page()->renderProcessPid() != renderer);
    // The text "before" belonged to the dropped page and is not repeated; only what was sent after
    // the new loadPage arrives.
    QTRY_COMPARE(receivedTexts(view.page()), QStringList({ QStringLiteral("meanwhile") }));
    view.sendToWeb(QStringLiteral("after"));
    QTRY_COMPARE(receivedTexts(view.page()), QStringList({ QStringLiteral("meanwhile"), QStringLiteral("after") }));
}

// The moc include that follows is needed because classes with Q_OBJECT are defined in this source
// file and not in a header.
PELTRA_TEST_MAIN(TestWebLobby)
#include "tst_weblobby.moc"
// A window put away while its page is still loading (the live window hidden
// just after it was made): the page comes back with the window, loaded, and
// the texts sent meanwhile reach it.
void TestWebLobby::pagePutAwayWhileLoadingComesBackLoaded()
{
    rWebLobby view;
    view.resize(300, 200);
    const QUrl address = m_pages.url(QStringLiteral("/page.html"));
    view.loadPage(address);
    // The view has not been shown yet, so this release takes effect, and it comes before the event
    // loop has had a chance to finish the load.
    view.releasePage();
    view.sendToWeb(QStringLiteral("while away"));

    // Counts finishes from here on, after the release and before the show that must bring the page
    // back.
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
    // The last finish is the one that counts, since a load cut short may report a failure before
    // the successful one.
    QVERIFY(loaded.last().at(0).toBool());
    // The address given before the release is still the one shown: the view comes back to it
    // without a second loadPage.
    QCOMPARE(view.url(), address);
    QVERIFY(waitForBridge(view.page()));
    QTRY_COMPARE(receivedTexts(view.page()), QStringList({ QStringLiteral("while away") }));
}
