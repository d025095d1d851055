#include "BridgePage.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/requests/CenterCmd.h"
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"
#include "web/rWebLobby.h"
#include "widgets/rSignalsMgr.h"

#include <QDesktopServices>
#include <QPointer>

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
        connect(mgr, &RLiveMgr::sigOpenBrowserSetWidth, this, [this](QString url, int width, bool half, bool toast) {
            events << QStringLiteral("browserWidth:%1,%2,%3,%4").arg(url).arg(width).arg(flag(half), flag(toast));
        });
        connect(mgr, &RLiveMgr::sigShowGuardsListWidget, this, [this] { events << QStringLiteral("guards"); });
        connect(mgr, &RLiveMgr::sigUpdateFansIcon, this, [this] { events << QStringLiteral("fans"); });
        connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigPrankMenuOpen, this,
            [this](QString id) { events << "prank:" + id; });
        connect(view, &rWebLobby::sigCloseWidget, this, [this] { events << QStringLiteral("close"); });
        connect(view, &rWebLobby::sigReceiveFromWebPage, this, [this](QString text) { events << "raw:" + text; });
    }

    QStringList events;
};

class UrlCatcher : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { opened << url; }

public:
    QList<QUrl> opened;
};

} // namespace

class TestWebLobby : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageAndClientTalkThroughTheChannel();
    void dispatcherActions_data();
    void dispatcherActions();
    void systemBrowserTakesWebAddressesOnly_data();
    void systemBrowserTakesWebAddressesOnly();
    void sessionIdRefreshReachesOwnPagesOnly_data();
    void sessionIdRefreshReachesOwnPagesOnly();
    void showAlternatesOnePixel();
    void crashedPageIsReloaded();
    void crashReloadSkipsADestroyedView();

private:
    LocalServerFixture m_server;
    BridgePageServer m_pages;
};

void TestWebLobby::initTestCase()
{
    QVERIFY(m_server.start());
    // A room-list reply would enter a room of its own; the tests only want the request.
    m_server.holdReplies(QStringLiteral("CenterCmd.getLiveRoomList"));
    // The marker request that closes each dispatch.
    m_server.onReply(QStringLiteral("CenterCmd.getStampConfig"), LocalServerFixture::reply(1));
}

void TestWebLobby::pageAndClientTalkThroughTheChannel()
{
    rWebLobby view;
    Recorder recorder(&view);
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.load(m_pages.url(QStringLiteral("/page.html")));
    QVERIFY(loaded.wait(20000));
    QVERIFY(waitForBridge(view.page()));

    // The dispatcher acts before the owner sees the raw text.
    const QString message = QStringLiteral("{\"action\":20,\"note\":\"粉丝\"}");
    postFromPage(view.page(), message);
    QTRY_COMPARE(recorder.events, QStringList({ QStringLiteral("fans"), "raw:" + message }));

    const QString text = QStringLiteral("{\"type\":\"toast\",\"text\":\"你好 \\\"quoted\\\"\"}");
    view.sendToWeb(text);
    QTRY_COMPARE(receivedTexts(view.page()), QStringList({ text }));
}

void TestWebLobby::dispatcherActions_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("currentRoom");
    QTest::addColumn<bool>("living");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("roomListAsked");

    const QString w = QStringLiteral("https://w.example/page");
    QTest::newRow("8 without a room id") << R"({"action":8})"
                                         << "55" << false << QStringList { "enter:,1,1," } << false;
    QTest::newRow("8") << R"({"action":8,"roomId":"9001"})"
                       << "" << false << QStringList { "enter:9001,1,1," } << false;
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
    QTest::newRow("9 outside a room") << R"({"action":9,"url":"https://p/a","half":true})"
                                      << "" << false << QStringList { "close", "browser:https://p/a,1,0" } << true;
    QTest::newRow("9 outside a room, no url") << R"({"action":9})"
                                              << "" << false << QStringList { "close" } << true;
    QTest::newRow("9 in a room") << R"({"action":9,"url":"https://p/a"})"
                                 << "55" << false << QStringList { "browser:https://p/a,0,0" } << false;
    QTest::newRow("15") << R"({"action":15})"
                        << "" << false << QStringList { "guards" } << false;
    QTest::newRow("20") << R"({"action":20})"
                        << "" << false << QStringList { "fans" } << false;
    QTest::newRow("23 width as text") << R"({"action":23,"url":"https://u","width":"420"})"
                                      << "" << false << QStringList { "browserWidth:https://u,420,1,0" } << false;
    QTest::newRow("23 width as number") << R"({"action":23,"url":"https://u","width":420})"
                                        << "" << false << QStringList { "browserWidth:https://u,0,1,0" } << false;
    QTest::newRow("28") << R"({"action":28})"
                        << "" << false << QStringList { "prank:777" } << false;
    QTest::newRow("31 other room") << R"({"action":31,"roomId":"66","webUrl":"https://w.example/page"})"
                                   << "55" << false << QStringList { "enter:66,0,0," + w } << false;
    QTest::newRow("31 same room") << R"({"action":31,"roomId":"55","webUrl":"https://w.example/page"})"
                                  << "55" << false << QStringList { "browser:" + w + ",1,0" } << false;
    QTest::newRow("31 while on air") << R"({"action":31,"roomId":"66","webUrl":"https://w.example/page"})"
                                     << "55" << true << QStringList { "browser:" + w + ",1,0" } << false;
    QTest::newRow("31 full page") << R"({"action":31,"webUrl":"https://w.example/page","half":false})"
                                  << "55" << false << QStringList { "browser:" + w + ",0,0" } << false;
    QTest::newRow("31 nothing to do") << R"({"action":31,"roomId":"55"})"
                                      << "55" << false << QStringList() << false;
    QTest::newRow("38 other room") << R"({"action":38,"roomId":"66"})"
                                   << "55" << false << QStringList { "enter:66,1,1," } << false;
    QTest::newRow("38 same room") << R"({"action":38,"roomId":"55"})"
                                  << "55" << false << QStringList() << false;
    QTest::newRow("38 forced") << R"({"action":38,"forceEnterRoom":true})"
                               << "55" << false << QStringList() << true;
    QTest::newRow("38 not forced") << R"({"action":38})"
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
    setConfig("roomId", currentRoom);
    mgr->m_bLiving = living;
    mgr->m_roomAnchorId = QStringLiteral("777");
    const int listsBefore = m_server.requests(QStringLiteral("CenterCmd.getLiveRoomList")).size();
    const int markersBefore = m_server.requests(QStringLiteral("CenterCmd.getStampConfig")).size();

    rWebLobby view;
    Recorder recorder(&view);
    view.onReceiveFromJs(message);
    // A request sent after the dispatch arrives after any the dispatch sent.
    CenterCmd_getStampConfig();
    QVERIFY(m_server.waitForRequest(QStringLiteral("CenterCmd.getStampConfig"), markersBefore + 1));

    QCOMPARE(recorder.events, events);
    QCOMPARE(
        m_server.requests(QStringLiteral("CenterCmd.getLiveRoomList")).size(), listsBefore + (roomListAsked ? 1 : 0));
    mgr->m_bLiving = false;
    setConfig("roomId", QString());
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
    const QStringList schemes = { "http", "https", "file", "myapp" };
    for (const QString& scheme : schemes) {
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    }
    rWebLobby view;
    view.onReceiveFromJs(QStringLiteral("{\"action\":6,\"url\":\"%1\"}").arg(url));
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
    setConfig("H5WebServer", QString());
    setConfig("sessionId", QStringLiteral("sess-0123456789"));

    // Every existing view hears the change.
    rWebLobby first;
    rWebLobby second;
    for (rWebLobby* view : { &first, &second }) {
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        view->load(m_pages.url(QStringLiteral("/page.html")));
        QVERIFY(loaded.wait(20000));
        QVERIFY(waitForBridge(view->page()));
    }
    emit rSignalsMgr::getInstance()->sigSessionIdChanged();
    const QString refresh = QStringLiteral(R"({"sessionId":"sess-0123456789","type":"refreshSessionId"})");
    for (rWebLobby* view : { &first, &second }) {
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
        const QList<int> expected
            = resizeOnShow ? QList<int> { start + 1, start, start + 1 } : QList<int> { start, start, start };
        QList<int> heights;
        for (int i = 0; i < 3; ++i) {
            view.show();
            heights << view.height();
            view.hide();
        }
        QCOMPARE(heights, expected);
    }
}

// Ends the page's render process as a crash would.
static bool killRenderProcess(rWebLobby& view)
{
    const qint64 pid = view.page()->renderProcessPid();
    return pid > 0 && ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}

void TestWebLobby::crashedPageIsReloaded()
{
    rWebLobby::s_crashReloadDelayMs = 50;
    rWebLobby view;
    QSignalSpy terminated(&view, &QWebEngineView::renderProcessTerminated);
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.load(m_pages.url(QStringLiteral("/page.html")));
    QVERIFY(loaded.wait(20000));
    QVERIFY(waitForBridge(view.page()));
    const int requests = m_pages.requestsFor(QStringLiteral("/page.html"));

    QVERIFY(killRenderProcess(view));
    QVERIFY(terminated.wait(10000));
    // The page comes back, loaded again from its server, and talks again.
    QTRY_COMPARE_WITH_TIMEOUT(m_pages.requestsFor(QStringLiteral("/page.html")), requests + 1, 20000);
    QVERIFY(waitForBridge(view.page()));
    view.sendToWeb(QStringLiteral("back"));
    QTRY_COMPARE(receivedTexts(view.page()), QStringList({ QStringLiteral("back") }));
    rWebLobby::s_crashReloadDelayMs = 500;
}

void TestWebLobby::crashReloadSkipsADestroyedView()
{
    rWebLobby::s_crashReloadDelayMs = 50;
    QPointer<rWebLobby> doomed = new rWebLobby();
    rWebLobby witness;
    QSignalSpy doomedEnded(doomed.data(), &QWebEngineView::renderProcessTerminated);
    QSignalSpy witnessEnded(&witness, &QWebEngineView::renderProcessTerminated);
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
    delete doomed.data();
    if (witnessEnded.isEmpty()) {
        QVERIFY(killRenderProcess(witness));
        QVERIFY(witnessEnded.wait(10000));
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_pages.requestsFor(QStringLiteral("/other.html")), witnessRequests + 1, 20000);
    QCOMPARE(m_pages.requestsFor(QStringLiteral("/page.html")), doomedRequests);
    rWebLobby::s_crashReloadDelayMs = 500;
}

PELTRA_TEST_MAIN(TestWebLobby)
#include "tst_weblobby.moc"
