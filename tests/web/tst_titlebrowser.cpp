/*
 * Tests a frameless page window, from its form to its messages, and the manager that keeps one
 * such window for the health score page. Pages come from a local server, and the window's
 * visibility is compared with what the load result, a click or a page message should cause.
 * Server, log capture, configuration and the RLiveMgr singleton are shared, so request counts are
 * compared with a count taken beforehand and changed settings are put back. Qt Test runs the slots
 * in declaration order, and the last two rely on it: one expects the manager to have no window
 * yet, the other ends the event loop.
 */
#include "BridgePage.h"
#include "app/startup/RStartupHooks.h"
#include "live/manager/RLiveMgr.h"
#include "live/manager/RLiveWindowHooks.h"
#include "rnetwork/RGlobalConfig.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "support/WindowDrags.h"
#include "web/rTitleBrowser.h"
#include "web/rWebLobby.h"
#include "widgets/LabelToast.h"
#include "widgets/MouseDrive.h"
#include "widgets/WindowPolicy.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

using namespace peltra::test;

namespace {

// A loopback address on which nothing listens.
QUrl deadAddress()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // Read while the server still listens, since a closed one reports port 0. listen() was given
    // no port, so the system chose a free one.
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/page.html").arg(port));
}

} // namespace

class TestTitleBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formMatchesItsLayout_data();
    void formMatchesItsLayout();
    void showsOnlyAfterASuccessfulLoad_data();
    void showsOnlyAfterASuccessfulLoad();
    void pageMessagesClose_data();
    void pageMessagesClose();
    void closingEmptiesThePageAndReopeningReloads();
    void toastCodesReachThePage();
    void pageParametersGoToConfiguredServersOnly_data();
    void pageParametersGoToConfiguredServersOnly();
    void titleStripDragsTheWindow();
    void toastIsCentred();
    void healthScorePageHasOneWindow();
    // Ends the application's event loop: keep it last.
    void healthScoreWindowGoesWhenTheApplicationQuits();

private:
    // Loads the bridge page through loadPage and waits until it shows and talks.
    bool openPage(rTitleBrowser& window, const QString& path = QStringLiteral("/page.html"));

    BridgePageServer m_pages;
    LogCapture m_log;
};

void TestTitleBrowser::initTestCase()
{
    setConfig("userId", QStringLiteral("10001"));
    setConfig("sessionId", QStringLiteral("sess-0123456789"));
    setConfig("H5Server", m_pages.url(QStringLiteral("/")).toString());
    setConfig("H5WebServer", QString());
    m_log.start();
    RStartupHooks::install();
}

// Returns a bool instead of asserting, because a failing QVERIFY leaves only the function it
// stands in; callers wrap the call in QVERIFY. The conditions are tested in order: a load
// finished, it succeeded, the window shows, the page's bridge is ready.
bool TestTitleBrowser::openPage(rTitleBrowser& window, const QString& path)
{
    QSignalSpy loaded(pageOf(&window), &QWebEngineView::loadFinished);
    window.loadPage(m_pages.url(path).toString());
    return loaded.wait(20000) && loaded.first().first().toBool() && window.isVisible()
        && waitForBridge(pageOf(&window)->page());
}

void TestTitleBrowser::formMatchesItsLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("widget") << "widget"
                            << "rTitleBrowser" << QRect(0, 0, 375, 715);
    QTest::newRow("widget_title") << "widget_title"
                                  << "widget" << QRect(0, 10, 375, 44);
    QTest::newRow("label") << "label"
                           << "widget_title" << QRect(143, 13, 90, 20);
    QTest::newRow("pushButton") << "pushButton"
                                << "widget_title" << QRect(335, 13, 24, 24);
    // One pixel stays free at the left, right and bottom: 1 + 373 = 374 of 375 and 55 + 659 = 714
    // of 715. The title strip above ends at 10 + 44 = 54.
    QTest::newRow("webEngineView") << "webEngineView"
                                   << "widget" << QRect(1, 55, 373, 659);
}

void TestTitleBrowser::formMatchesItsLayout()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    rTitleBrowser window;
    QCOMPARE(window.objectName(), QStringLiteral("rTitleBrowser"));
    QCOMPARE(window.windowTitle(), QStringLiteral("主播健康分"));
    QCOMPARE(window.size(), QSize(375, 715));
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(peltra::paintsOpaque(&window));
    QVERIFY(!window.isVisible());

    QWidget* child = window.findChild<QWidget*>(name);
    QVERIFY(child);
    QCOMPARE(child->parentWidget()->objectName(), parentName);
    QCOMPARE(child->geometry(), geometry);
    if (name == QLatin1String("label")) {
        QCOMPARE(static_cast<QLabel*>(child)->text(), QStringLiteral("主播健康分"));
    } else if (name == QLatin1String("pushButton")) {
        QCOMPARE(child->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(child->styleSheet().contains(QStringLiteral(":/Activity/Activity/ic_webClose.png")));
        // The style sheet only names the image, so finding the path there does not prove that it
        // works; loading it shows that the resource exists and can be decoded.
        QVERIFY(!QPixmap(QStringLiteral(":/Activity/Activity/ic_webClose.png")).isNull());
    }
}

void TestTitleBrowser::showsOnlyAfterASuccessfulLoad_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("throughLoadPage");
    QTest::addColumn<bool>("shown");
    QTest::newRow("page") << m_pages.url(QStringLiteral("/page.html")).toString() << true << true;
    QTest::newRow("nobody listens") << deadAddress().toString() << true << false;
    // The blank page loads without an error and still must not show the window, because closing
    // loads it too. It goes straight to the view, past loadPage.
    QTest::newRow("blank page") << "about:blank" << false << false;
}

void TestTitleBrowser::showsOnlyAfterASuccessfulLoad()
{
    QFETCH(QString, address);
    QFETCH(bool, throughLoadPage);
    QFETCH(bool, shown);
    rTitleBrowser window;
    QSignalSpy loaded(pageOf(&window), &QWebEngineView::loadFinished);
    if (throughLoadPage) {
        window.loadPage(address);
    } else {
        pageOf(&window)->load(QUrl(address));
    }
    // loadFinished also comes after a failed load, with false as its argument, so the wait is met
    // in every row and visibility alone tells the rows apart.
    QVERIFY(loaded.wait(20000));
    QCOMPARE(window.isVisible(), shown);
}

// As JSON numbers, 0 and 10 close the window, and an extra key does no harm. Another number, a
// code as text, an object without action and text that is not JSON leave it open.
void TestTitleBrowser::pageMessagesClose_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("closes");
    QTest::newRow("0") << R"({"action":0})" << true;
    QTest::newRow("10") << R"({"action":10,"extra":"x"})" << true;
    QTest::newRow("other code") << R"({"action":5})" << false;
    QTest::newRow("code as text") << R"({"action":"0"})" << false;
    QTest::newRow("no code") << R"({"type":"close"})" << false;
    QTest::newRow("not json") << "close" << false;
}

void TestTitleBrowser::pageMessagesClose()
{
    QFETCH(QString, message);
    QFETCH(bool, closes);
    rTitleBrowser window;
    QVERIFY(openPage(window));
    QSignalSpy raw(pageOf(&window), &rWebLobby::sigReceiveFromWebPage);
    postFromPage(pageOf(&window)->page(), message);
    // Rows that keep the window open depend on this wait, as the window is visible before the
    // message arrives anyway. The text must come through unchanged, even if it is not JSON.
    QTRY_COMPARE_WITH_TIMEOUT(raw.count(), 1, 10000);
    QCOMPARE(raw.first().first().toString(), message);
    QCOMPARE(window.isVisible(), !closes);
}

void TestTitleBrowser::closingEmptiesThePageAndReopeningReloads()
{
    rTitleBrowser window;
    QVERIFY(openPage(window));
    const int requests = m_pages.requestsFor(QStringLiteral("/page.html"));

    // A new spy after openPage, so the wait below can only be met by the load that closing starts.
    QSignalSpy loaded(pageOf(&window), &QWebEngineView::loadFinished);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    // The empty address replaces the page, and its load does not bring the window back.
    QVERIFY(loaded.wait(20000));
    QCOMPARE(pageOf(&window)->url().toString(), QStringLiteral("about:blank"));
    QVERIFY(!window.isVisible());

    QVERIFY(openPage(window));
    QCOMPARE(m_pages.requestsFor(QStringLiteral("/page.html")), requests + 1);
}

void TestTitleBrowser::toastCodesReachThePage()
{
    rTitleBrowser window;
    QVERIFY(openPage(window));
    emit RLiveMgr::getInstance()->sigSendToastToJs(QStringLiteral("4001"));
    QTRY_COMPARE(receivedTexts(pageOf(&window)->page()), QStringList({ QStringLiteral("4001") }));
}

void TestTitleBrowser::pageParametersGoToConfiguredServersOnly_data()
{
    QTest::addColumn<bool>("ownServer");
    QTest::newRow("page server") << true;
    QTest::newRow("other server") << false;
}

// Loads the same address in both rows, with H5Server naming either the local server or another
// host, and reads from the recorded request what was sent. userId and isPc go out in both rows,
// sessionId only to the configured server.
void TestTitleBrowser::pageParametersGoToConfiguredServersOnly()
{
    QFETCH(bool, ownServer);
    setConfig("H5Server", ownServer ? m_pages.url(QStringLiteral("/")).toString() : "https://h5.example.test/");
    rTitleBrowser window;
    const int before = m_pages.requests().size();
    QSignalSpy loaded(pageOf(&window), &QWebEngineView::loadFinished);
    // The address has a query already; the added parameters must join it, and keep=1 must survive.
    window.loadPage(m_pages.url(QStringLiteral("/other.html")).toString() + QStringLiteral("?keep=1"));
    QVERIFY(loaded.wait(20000));
    // Put back only after the load has ended, so the row ran with its own value and later tests
    // find the local server again.
    setConfig("H5Server", m_pages.url(QStringLiteral("/")).toString());

    RLocalHttpRequest request;
    for (int i = before; i < m_pages.requests().size(); ++i) {
        if (m_pages.requests().at(i).path == QLatin1String("/other.html")) {
            request = m_pages.requests().at(i);
        }
    }
    QCOMPARE(request.path, QStringLiteral("/other.html"));
    QCOMPARE(request.query.queryItemValue(QStringLiteral("keep")), QStringLiteral("1"));
    QCOMPARE(request.query.queryItemValue(QStringLiteral("userId")), QStringLiteral("10001"));
    QCOMPARE(request.query.queryItemValue(QStringLiteral("isPc")), QStringLiteral("true"));
    // queryItemValue gives an empty string for a missing item as well as for an empty one, so
    // presence is checked separately.
    QCOMPARE(request.query.hasQueryItem(QStringLiteral("sessionId")), ownServer);
    QCOMPARE(request.query.queryItemValue(QStringLiteral("sessionId")),
        ownServer ? QStringLiteral("sess-0123456789") : QString());
}

void TestTitleBrowser::titleStripDragsTheWindow()
{
    rTitleBrowser window;
    window.move(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* strip = window.findChild<QWidget*>(QStringLiteral("widget_title"));
    const QPoint start = window.pos();
    // (The window manager moves it; refused here, it stays.)
    peltra::test::MoveAsks asked(&window);

    // A move without a press leaves the window alone.
    moveHeld(strip, QPoint(60, 30));
    QCOMPARE(asked.count(), 0);

    press(strip, QPoint(20, 5));
    moveHeld(strip, QPoint(60, 30));
    QCOMPARE(asked.count(), 1);
    release(strip, QPoint(60, 30));
    moveHeld(strip, QPoint(90, 40));
    QCOMPARE(asked.count(), 1);
    QCOMPARE(window.pos(), start);
}

void TestTitleBrowser::toastIsCentred()
{
    rTitleBrowser window;
    auto* toast = window.findChild<LabelToast*>();
    QVERIFY(toast);
    // The window itself is never shown here, so isVisible would be false throughout; isVisibleTo
    // tells whether the toast would show along with its window.
    QVERIFY(!toast->isVisibleTo(&window));
    window.showToast(QStringLiteral("已复制"));
    QVERIFY(toast->isVisibleTo(&window));
    QCOMPARE(toast->text(), QStringLiteral("已复制"));
    // Whole-number division gives x = 125 / 2 = 62 and y = 665 / 2 = 332.
    QCOMPARE(toast->geometry(), QRect((375 - 250) / 2, (715 - 50) / 2, 250, 50));
}

void TestTitleBrowser::healthScorePageHasOneWindow()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    mgr->showHealthScorePage(QString());
    // Holds only while no earlier test has made the manager open its window; an empty address must
    // not create one.
    QVERIFY(!mgr->m_healthScoreBrowser);

    // Without the page window registered the request is logged and nothing opens.
    RLiveWindowHooks::setHealthScoreWindow({});
    m_log.clear();
    const int unregisteredBefore = m_pages.requestsFor(QStringLiteral("/page.html"));
    mgr->showHealthScorePage(m_pages.url(QStringLiteral("/page.html")).toString());
    QVERIFY(!mgr->m_healthScoreBrowser);
    QCOMPARE(m_log.lines().filter(QStringLiteral("no page window is registered")).size(), 1);
    QCOMPARE(m_pages.requestsFor(QStringLiteral("/page.html")), unregisteredBefore);
    // Registers the page window again; without it the calls below and the next test would open
    // nothing.
    RStartupHooks::install();

    const int firstBefore = m_pages.requestsFor(QStringLiteral("/page.html"));
    mgr->showHealthScorePage(m_pages.url(QStringLiteral("/page.html")).toString());
    QVERIFY(mgr->m_healthScoreBrowser);
    rTitleBrowser* window = mgr->m_healthScoreBrowser.data();
    // Without a parent no other widget deletes the window, so its end when the application quits
    // has a test of its own.
    QVERIFY(!window->parent());
    // The manager's window is 704 high, while a freshly built one is 715.
    QCOMPARE(window->size(), QSize(375, 704));
    QCOMPARE(window->windowTitle(), QStringLiteral("主播健康分"));
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 20000);
    QCOMPARE(m_pages.requestsFor(QStringLiteral("/page.html")), firstBefore + 1);

    const int secondBefore = m_pages.requestsFor(QStringLiteral("/other.html"));
    mgr->showHealthScorePage(m_pages.url(QStringLiteral("/other.html")).toString());
    QCOMPARE(mgr->m_healthScoreBrowser.data(), window);
    QTRY_COMPARE_WITH_TIMEOUT(m_pages.requestsFor(QStringLiteral("/other.html")), secondBefore + 1, 20000);

    // An empty address leaves the window and its page as they are.
    window->close();
    mgr->showHealthScorePage(QString());
    QCOMPARE(mgr->m_healthScoreBrowser.data(), window);
    QVERIFY(!window->isVisible());
}

void TestTitleBrowser::healthScoreWindowGoesWhenTheApplicationQuits()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    mgr->showHealthScorePage(m_pages.url(QStringLiteral("/page.html")).toString());
    QPointer<rTitleBrowser> window = mgr->m_healthScoreBrowser.data();
    QVERIFY(window);
    // quit() has no effect before exec() runs, so it is queued for the loop's first turn. exec()
    // then returns 0, and by that time the window must be destroyed and the manager's pointer to
    // it cleared.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(window.isNull());
    QVERIFY(!mgr->m_healthScoreBrowser);
}

PELTRA_TEST_MAIN(TestTitleBrowser)
#include "tst_titlebrowser.moc"
