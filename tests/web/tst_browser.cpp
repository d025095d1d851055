#include "BridgePage.h"
#include "activity/rActivityWebResultManager.h"
#include "app/startup/RStartupHooks.h"
#include "home/rMainPanel.h"
#include "im/msgcenter/RMessageItem.h"
#include "live/manager/RLiveMgr.h"
#include "records/MessageInfo.h"
#include "rglobal/RMessageMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "support/LocalServerFixture.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "web/rBrowser.h"
#include "web/rGlobalWidgetManager.h"
#include "web/rServiceChatWidget.h"
#include "web/rTitleBrowser.h"
#include "web/rWebLobby.h"
#include "widgets/Arrival.h"
#include "widgets/LabelToast.h"
#include "widgets/QMyButton.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"
#include "widgets/rSignalsMgr.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QUrlQuery>
#include <QtTest>

using namespace peltra::test;

class TestBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void addressMovesToThePageServerDomain_data();
    void addressMovesToThePageServerDomain();
    void halfPagesHaveNoTitleStrip_data();
    void halfPagesHaveNoTitleStrip();
    void pageMessages_data();
    void pageMessages();
    void resizeKeepsTheLayout();
    void hubPopupGoesWhenClosed();
    void pageThatComesByItselfHasAWindowOfItsOwn_data();
    void pageThatComesByItselfHasAWindowOfItsOwn();
    void pageWaitingBeneathAResultIsPutAway();
    void homeLinksOpenTheWorldsPages();
    void pageWindowShowsItsWholePage_data();
    void pageWindowShowsItsWholePage();

private:
    bool openPage(rBrowser& window, bool isHalf);

    LocalServerFixture m_server;
    BridgePageServer m_pages;
};

void TestBrowser::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.holdReplies(QStringLiteral("CenterCmd.getLiveRoomList"));
    setConfig("product", QStringLiteral("7"));
    setConfig("appId", QStringLiteral("app-1"));
    setConfig("H5WebServer", QString());
}

bool TestBrowser::openPage(rBrowser& window, bool isHalf)
{
    // The loopback page server is the H5 server: its addresses stay as they are.
    setConfig("H5Server", m_pages.url(QStringLiteral("/")).toString());
    QSignalSpy loaded(pageOf(&window), &QWebEngineView::loadFinished);
    window.loadUrl(m_pages.url(QStringLiteral("/page.html")).toString(), isHalf);
    return loaded.wait(20000) && loaded.first().first().toBool() && window.isVisible()
        && waitForBridge(pageOf(&window)->page());
}

void TestBrowser::addressMovesToThePageServerDomain_data()
{
    QTest::addColumn<QString>("h5Server");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("keepsQuery");
    QTest::newRow("other domain") << "https://h5.example.com/"
                                  << "https://act.other.net/a/b.html?x=1"
                                  << "https://act.example.com/a/b.html" << true;
    QTest::newRow("deeper server domain") << "https://m.h5.example.com"
                                          << "https://act.other.net/a"
                                          << "https://act.h5.example.com/a" << false;
    // Without a path the domain part runs to the end, query included.
    QTest::newRow("no path") << "https://h5.example.com/"
                             << "https://act.other.net?x=1"
                             << "https://act.example.com" << false;
    QTest::newRow("same domain") << "https://h5.example.com/"
                                 << "https://act.example.com/a?x=1"
                                 << "https://act.example.com/a" << true;
    QTest::newRow("host without a dot") << "https://h5.example.com/"
                                        << "http://localhost/a.html?x=1"
                                        << "http://localhost/a.html" << true;
}

void TestBrowser::addressMovesToThePageServerDomain()
{
    QFETCH(QString, h5Server);
    QFETCH(QString, address);
    QFETCH(QString, expected);
    QFETCH(bool, keepsQuery);
    setConfig("H5Server", h5Server);
    const QUrl url = rBrowser::pageAddress(address);
    QCOMPARE(url.toString(QUrl::RemoveQuery), expected);
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("x")), keepsQuery ? QStringLiteral("1") : QString());
    QCOMPARE(query.queryItemValue(QStringLiteral("product")), QStringLiteral("7"));
    QCOMPARE(query.queryItemValue(QStringLiteral("appId")), QStringLiteral("app-1"));
    QCOMPARE(query.queryItemValue(QStringLiteral("isPc")), QStringLiteral("true"));
    if (keepsQuery) {
        QCOMPARE(query.queryItems().first().first, QStringLiteral("x"));
    }
}

void TestBrowser::halfPagesHaveNoTitleStrip_data()
{
    QTest::addColumn<bool>("isHalf");
    QTest::newRow("full page") << false;
    QTest::newRow("half page") << true;
}

void TestBrowser::halfPagesHaveNoTitleStrip()
{
    QFETCH(bool, isHalf);
    rBrowser window;
    QCOMPARE(window.windowTitle(), QStringLiteral("活动页面"));
    QCOMPARE(window.size(), QSize(505, 729));
    QVERIFY(!window.isVisible());
    QVERIFY(openPage(window, isHalf));
    auto* button = window.findChild<QPushButton*>(QStringLiteral("pushButton"));
    QCOMPARE(window.findChild<QWidget*>(QStringLiteral("widget"))->isVisible(), !isHalf);
    QCOMPARE(button->isVisible(), !isHalf);
    QVERIFY(button->styleSheet().contains(QStringLiteral(":/Prank/Prank/ic_gb_bright.png")));
    QVERIFY(!QPixmap(QStringLiteral(":/Prank/Prank/ic_gb.png")).isNull());
    if (!isHalf) {
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!window.isVisible());
    }
}

void TestBrowser::pageMessages_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("giftWidgetAsked");
    QTest::newRow("0") << R"({"action":0})" << true << false;
    QTest::newRow("10") << R"({"action":10})" << true << true;
    QTest::newRow("other code") << R"({"action":20})" << false << false;
    QTest::newRow("not json") << "10" << false << false;
}

void TestBrowser::pageMessages()
{
    QFETCH(QString, message);
    QFETCH(bool, closes);
    QFETCH(bool, giftWidgetAsked);
    rBrowser window;
    QVERIFY(openPage(window, false));
    const int lists = m_server.requests(QStringLiteral("CenterCmd.getLiveRoomList")).size();
    QSignalSpy giftWidget(rSignalsMgr::getInstance(), &rSignalsMgr::sigTellPanelOpenSendGiftWidget);
    QSignalSpy raw(pageOf(&window), &rWebLobby::sigReceiveFromWebPage);
    postFromPage(pageOf(&window)->page(), message);
    QTRY_COMPARE_WITH_TIMEOUT(raw.count(), 1, 10000);
    QCOMPARE(window.isVisible(), !closes);
    QCOMPARE(giftWidget.count(), giftWidgetAsked ? 1 : 0);
    if (giftWidgetAsked) {
        QVERIFY(m_server.waitForRequest(QStringLiteral("CenterCmd.getLiveRoomList"), lists + 1));
    }
}

void TestBrowser::resizeKeepsTheLayout()
{
    rBrowser window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(600, 800);
    QCOMPARE(pageOf(&window)->geometry(), QRect(0, 0, 600, 800));
    QCOMPARE(window.findChild<QWidget*>(QStringLiteral("widget"))->geometry(), QRect(0, 0, 600, 64));
    QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("pushButton"))->geometry(), QRect(550, 16, 32, 32));
    QCOMPARE(window.findChild<LabelToast*>()->geometry(), QRect(175, 375, 250, 50));
}

void TestBrowser::hubPopupGoesWhenClosed()
{
    // The activity hub's page popup (banners and pages open their pages in
    // it): closed by its button or by its page, it goes with its view and
    // renderer, and the next page opens in a new one.
    rGlobalWidgetManager::getInstance(); // registers the popup with the hub
    rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
    setConfig("H5Server", m_pages.url(QStringLiteral("/")).toString());
    const auto webViews = [] {
        int count = 0;
        for (QWidget* widget : QApplication::allWidgets()) {
            count += qobject_cast<QWebEngineView*>(widget) ? 1 : 0;
        }
        return count;
    };
    const int views = webViews();
    for (const bool byPage : { false, true, false }) {
        stBrowserPageInfo info;
        info.url = m_pages.url(QStringLiteral("/page.html")).toString();
        hub->openBrowserPage(info);
        QPointer<QWidget> popup = hub->activityBrowser();
        QVERIFY(popup);
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 20000);
        QCOMPARE(webViews(), views + 1);
        if (byPage) {
            QVERIFY(waitForBridge(pageOf(popup)->page()));
            postFromPage(pageOf(popup)->page(), QStringLiteral(R"({"action":0})"));
        } else {
            auto* close = popup->findChild<QPushButton*>(QStringLiteral("pushButton"));
            QVERIFY(close);
            close->click();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!popup, 10000);
        QVERIFY(!hub->activityBrowser());
        QCOMPARE(webViews(), views);
    }
}

void TestBrowser::pageThatComesByItselfHasAWindowOfItsOwn_data()
{
    QTest::addColumn<bool>("afterAPayment");
    QTest::newRow("first-recharge page after a payment") << true;
    QTest::newRow("activity notice after sign-in") << false;
}

void TestBrowser::pageThatComesByItselfHasAWindowOfItsOwn()
{
    // A page that comes up by itself (the first-recharge page a payment
    // brings, the activity notice the server sends after sign-in), while the
    // host may have the payment box, a page or another window of its own
    // open: it opens in a page window of its own, shown without taking the
    // keys, that stays beneath what the host has open. The host's page stays
    // open, and the next page the host opens is the host's again.
    QFETCH(bool, afterAPayment);
    rGlobalWidgetManager::getInstance(); // registers the popup with the hub
    rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
    RLiveMgr* live = RLiveMgr::getInstance();
    setConfig("H5Server", m_pages.url(QStringLiteral("/")).toString());
    setConfig("H5WebServer", m_pages.url(QStringLiteral("/")).toString());
    const QString address = m_pages.url(QStringLiteral("/page.html")).toString();
    QJsonObject page;
    page.insert(QStringLiteral("defineId"), QStringLiteral("45"));
    page.insert(QStringLiteral("url"), address);
    QVERIFY(rH5WebConfigMgr::getInstance()->loadListTable(
        writeTable(QStringLiteral("tables/H5WebConfig.json"), QStringLiteral("H5WebConfig"), { page })));

    emit live->sigOpenBrowser(address, false, false);
    const QPointer<QWidget> hostPage = hub->activityBrowser();
    QVERIFY(hostPage);
    QTRY_VERIFY_WITH_TIMEOUT(hostPage->isVisible(), 20000);
    QCOMPARE(peltra::kindOf(hostPage), peltra::WindowKind::Host);

    if (afterAPayment) {
        live->firstRechargeBroadcast(
            LocalServerFixture::message(QStringLiteral("BroadcastResult.FirstRechargeBroadcast"), { { "level", 1 } }));
    } else {
        const QString name = QStringLiteral("ActivityResult.PopupBox");
        m_server.broadcast(name, *LocalServerFixture::message(name, { { "url", "page.html" } }));
        QTRY_VERIFY_WITH_TIMEOUT(hub->arrivedPage() || hub->activityBrowser() != hostPage, 10000);
    }
    const QPointer<QWidget> arrived = hub->arrivedPage();
    QVERIFY2(arrived && arrived != hostPage, "the page did not open in a window of its own");
    QTRY_VERIFY_WITH_TIMEOUT(arrived->isVisible(), 20000);
    QCOMPARE(peltra::kindOf(arrived), peltra::WindowKind::Arrival);
    QVERIFY(arrived->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(hostPage && hostPage->isVisible());

    emit live->sigOpenBrowser(address, false, false);
    QCOMPARE(hub->activityBrowser(), hostPage.data());
    QCOMPARE(peltra::kindOf(hostPage), peltra::WindowKind::Host);
    hostPage->close();
    arrived->close();
    QTRY_VERIFY_WITH_TIMEOUT(!hostPage && !arrived, 10000);
}

namespace {

// What a user sees of a shown page: its title and the colour of its ground
// ("rgba(0, 0, 0, 0)" for a page that lets its see-through window show
// through).
QStringList pageLook(rWebLobby* view)
{
    QStringList look;
    look << runScript(view->page(), QStringLiteral("document.title")).toString();
    look << runScript(view->page(),
        QStringLiteral("getComputedStyle(document.documentElement).backgroundColor + '|' + "
                       "getComputedStyle(document.body).backgroundColor"))
                .toString();
    return look;
}

} // namespace

// On air a page that comes by itself lies among the live window's results.
// Beneath a result shown after it, it waits hidden and its page is put away
// (the document goes); the result closed, it shows again with its page
// loaded anew.
void TestBrowser::pageWaitingBeneathAResultIsPutAway()
{
    rGlobalWidgetManager::getInstance(); // registers the popup with the hub
    rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
    setConfig("H5Server", m_pages.url(QStringLiteral("/")).toString());
    QWidget live;
    live.resize(1200, 900);
    peltra::markLiveWindow(&live);
    live.show();
    QVERIFY(QTest::qWaitForWindowExposed(&live));
    const QUrl address = m_pages.url(QStringLiteral("/page.html"));
    hub->nextPageArrivesByItself();
    emit RLiveMgr::getInstance()->sigOpenBrowser(address.toString(), true, false);
    const QPointer<QWidget> page = hub->arrivedPage();
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->isVisible(), 20000);
    QCOMPARE(peltra::overlayWindowOf(page), &live);
    rWebLobby* view = pageOf(page);
    QVERIFY(waitForBridge(view->page()));

    QWidget result;
    result.resize(300, 200);
    peltra::arrive(&result);
    result.show();
    QVERIFY(page->isHidden());
    QVERIFY(peltra::waitsBeneath(page));
    QTRY_COMPARE(view->page()->lifecycleState(), QWebEnginePage::LifecycleState::Discarded);

    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    result.close();
    QVERIFY(page->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
    QVERIFY(loaded.last().first().toBool());
    QCOMPARE(view->page()->lifecycleState(), QWebEnginePage::LifecycleState::Active);
    QCOMPARE(QUrl(view->url().toString(QUrl::RemoveQuery)), address);
    page->close();
    QTRY_VERIFY_WITH_TIMEOUT(!page, 10000);
}

void TestBrowser::homeLinksOpenTheWorldsPages()
{
    // The world's own pages at the local server, its own page server.
    const QString server = m_server.server()->httpUrl() + QLatin1Char('/');
    setConfig("H5WebServer", server);
    setConfig("H5Server", server);
    RStartupHooks::install();
    rGlobalWidgetManager::getInstance();
    QVERIFY(RMessageMgr::getInstance()->loadMessageListTable(
        peltra::test::sourceDir() + QStringLiteral("/src/resources/world/dataTable/Message.json")));

    // "主播健康分" on the home window's messages page.
    {
        rMainPanel panel(nullptr);
        panel.form().healtyScore.button->click();
        RLiveMgr* live = RLiveMgr::getInstance();
        QVERIFY(live->m_healthScoreBrowser);
        rTitleBrowser* window = live->m_healthScoreBrowser.data();
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 20000);
        rWebLobby* view = window->findChild<rWebLobby*>(QStringLiteral("webEngineView"));
        QCOMPARE(view->url().path(), QStringLiteral("/h5/anchorHealth/index.html"));
        const QStringList look = pageLook(view);
        QCOMPARE(look.first(), QStringLiteral("主播健康分"));
        QVERIFY2(!look.last().contains(QStringLiteral("rgba(0, 0, 0, 0)")), qPrintable(look.last()));
        // Its page goes before the web engine does.
        live->m_healthScoreBrowser.reset();
    }

    // "查看直播周报" of a live-assistant notice opens the week's report.
    MessageInfo row;
    row.id = QStringLiteral("m19-1");
    row.msgId = QStringLiteral("29");
    RMessageItem item(nullptr);
    item.setData(row, 19);
    emit item.textBrowser()->anchorClicked(QUrl(QStringLiteral("查看直播周报")));
    rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
    QPointer<QWidget> popup = hub->activityBrowser();
    QVERIFY(popup);
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 20000);
    rWebLobby* view = pageOf(popup);
    QCOMPARE(view->url().path(), QStringLiteral("/h5/anchorReport/week.html"));
    const QStringList look = pageLook(view);
    QCOMPARE(look.first(), QStringLiteral("直播周报"));
    QVERIFY2(!look.last().contains(QStringLiteral("rgba(0, 0, 0, 0)")), qPrintable(look.last()));
    // The window is named after the report, not after activity pages at large.
    QTRY_COMPARE_WITH_TIMEOUT(popup->windowTitle(), QStringLiteral("直播周报"), 10000);
    // The report is the week the notice speaks of ("你的本周直播周报已生成").
    QVERIFY(RMessageMgr::getInstance()
                ->getMessageInfoById(QStringLiteral("29"))
                .templateText.contains(QStringLiteral("本周")));
    const QString period
        = runScript(view->page(), QStringLiteral("document.getElementById('period').textContent")).toString();
    QVERIFY2(period.startsWith(QStringLiteral("本周")), qPrintable(period));
    // Each column of the daily table lines up: its heading and its cells
    // share their text's left edge or their text's right edge.
    const QString misaligned = runScript(view->page(),
        QStringLiteral("(function () {"
                       "  var rows = document.querySelectorAll('#days tr'), bad = [];"
                       "  var edges = function (cell) { var r = document.createRange(); r.selectNodeContents(cell);"
                       "    var b = r.getBoundingClientRect(); return [b.left, b.right]; };"
                       "  for (var c = 0; c < rows[0].cells.length; ++c) {"
                       "    var first = edges(rows[0].cells[c]), left = true, right = true;"
                       "    for (var i = 1; i < rows.length; ++i) {"
                       "      var e = edges(rows[i].cells[c]);"
                       "      left = left && Math.abs(e[0] - first[0]) < 1;"
                       "      right = right && Math.abs(e[1] - first[1]) < 1;"
                       "    }"
                       "    if (!left && !right) bad.push(rows[0].cells[c].textContent);"
                       "  }"
                       "  return rows.length > 1 ? bad.join(',') : 'no rows';"
                       "})()"))
                                   .toString();
    QVERIFY2(misaligned.isEmpty(), qPrintable(misaligned));
    // Its own "关闭" closes it.
    QVERIFY(
        QTest::qWaitFor([&] { return runScript(view->page(), QStringLiteral("content !== null")).toBool(); }, 20000));
    runScript(view->page(), QStringLiteral("document.getElementById('close').click(); true"));
    QTRY_VERIFY_WITH_TIMEOUT(!popup || !popup->isVisible(), 10000);

    // "开播设备检测异常" opens the customer-service chat, where the user
    // writes: an input box and its send button inside the window.
    setConfig("ServiceChatServer", m_server.server()->httpUrl());
    setConfig("ServiceChatGroup", QStringLiteral("1"));
    MessageInfo serviceRow;
    serviceRow.id = QStringLiteral("m19-2");
    serviceRow.msgId = QStringLiteral("30");
    RMessageItem serviceItem(nullptr);
    serviceItem.setData(serviceRow, 19);
    QTest::mouseClick(serviceItem.textBrowser()->viewport(), Qt::LeftButton);
    rServiceChatWidget* chat = rGlobalWidgetManager::getInstance()->getServiceChatWidget();
    QTRY_VERIFY_WITH_TIMEOUT(chat->isVisible(), 10000);
    QWebEnginePage* chatPage = chat->webView()->page();
    QTRY_VERIFY_WITH_TIMEOUT(chat->webView()->url().path() == QStringLiteral("/kchat/1")
            && runScript(chatPage, QStringLiteral("document.readyState === 'complete'")).toBool(),
        20000);
    // Inside the view, not below its bottom edge.
    const QString inputPlace
        = QStringLiteral("(function (id) { var e = document.getElementById(id); if (!e) return 'missing';"
                         "  var r = e.getBoundingClientRect();"
                         "  return r.width > 0 && r.height > 0 && r.top >= 0 && r.bottom <= window.innerHeight"
                         "    && r.right <= window.innerWidth ? 'shown' : 'outside'; })");
    QCOMPARE(runScript(chatPage, inputPlace + QStringLiteral("('input')")).toString(), QStringLiteral("shown"));
    QCOMPARE(runScript(chatPage, inputPlace + QStringLiteral("('send')")).toString(), QStringLiteral("shown"));
    // What the user writes and sends joins the conversation, as text.
    runScript(chatPage,
        QStringLiteral("document.getElementById('input').value = '<b>摄像头黑屏</b>';"
                       "document.getElementById('send').click(); true"));
    QCOMPARE(runScript(chatPage, QStringLiteral("document.querySelector('#lines p.mine').textContent")).toString(),
        QStringLiteral("<b>摄像头黑屏</b>"));
    QCOMPARE(runScript(chatPage, QStringLiteral("document.getElementById('input').value")).toString(), QString());
    // Its page goes before the web engine does.
    rGlobalWidgetManager::getInstance()->release();
    setConfig("H5WebServer", QString());
}

void TestBrowser::pageWindowShowsItsWholePage_data()
{
    QTest::addColumn<bool>("isHalf");
    QTest::addColumn<bool>("toast");
    QTest::newRow("half page with its toast (the notice after sign-in)") << true << true;
    QTest::newRow("whole page with its title strip") << false << false;
}

void TestBrowser::pageWindowShowsItsWholePage()
{
    // The window is shown as its page has loaded, before the web engine has
    // drawn the page; it is cut to what it draws then. What else it draws at
    // that moment (the toast, the title strip and its close button) must not
    // be all the host sees of it once the page is drawn.
    QFETCH(bool, isHalf);
    QFETCH(bool, toast);
    peltra::installWindowPolicy();
    const QString server = m_server.server()->httpUrl() + QLatin1Char('/');
    setConfig("H5Server", server);
    rBrowser window(nullptr);
    window.resize(388, 729);
    QSignalSpy loaded(pageOf(&window), &QWebEngineView::loadFinished);
    window.loadUrl(server + QStringLiteral("h5/activity/popup.html"), isHalf);
    if (toast) {
        window.showToast(QString());
    }
    QVERIFY(loaded.wait(20000));
    QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), 10000);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The page's own close button, and points of its picture and its ground.
    const QVariantList close = runScript(pageOf(&window)->page(),
        QStringLiteral("(function () { var r = document.getElementById('close').getBoundingClientRect();"
                       "  return [r.left + r.width / 2, r.top + r.height / 2]; })()"))
                                   .toList();
    QCOMPARE(close.size(), 2);
    const QList<QPoint> points { QPoint(close.at(0).toInt(), close.at(1).toInt()), QPoint(100, 100), QPoint(194, 600),
        QPoint(20, 700) };
    const QPoint closePoint = points.first();
    // Once the page is drawn, the window shows it there.
    QTRY_VERIFY_WITH_TIMEOUT(peltra::drawnRegion(&window).contains(closePoint), 20000);
    const QRegion mask = peltra::shapeOf(&window);
    for (const QPoint& point : points) {
        QVERIFY2(mask.isEmpty() || mask.contains(point),
            qPrintable(QStringLiteral("(%1, %2) cut off: the window shows %3 rectangles in %4x%5 at (%6, %7)")
                           .arg(point.x())
                           .arg(point.y())
                           .arg(mask.rectCount())
                           .arg(mask.boundingRect().width())
                           .arg(mask.boundingRect().height())
                           .arg(mask.boundingRect().x())
                           .arg(mask.boundingRect().y())));
    }
}

PELTRA_TEST_MAIN(TestBrowser)
#include "tst_browser.moc"
