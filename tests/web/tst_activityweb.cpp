// The activity page dialog over the live room: the page address it builds,
// its margin areas, when it says the page has loaded, which page messages and
// keys close it, and how it is drawn inside the room's window.
#include "BridgePage.h"
#include "live/manager/RLiveMgr.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "web/rActivityWeb.h"
#include "web/rWebLobby.h"
#include "widgets/WindowOverlay.h"
#include "widgets/rSignalsMgr.h"

#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

#include <algorithm>

using namespace peltra::test;

namespace {

const QString kSessionId = QStringLiteral("session-0123456789abcdef");

QStringList queryKeys(const QUrl& url)
{
    QStringList keys;
    for (const auto& item : QUrlQuery(url).queryItems()) {
        keys << item.first;
    }
    return keys;
}

} // namespace

class TestActivityWeb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_server.stop(); }
    void formAndWindowKind();
    void addressKeepsThePageItemsFirst_data();
    void addressKeepsThePageItemsFirst();
    void pageSizeSetsTheMarginAreas_data();
    void pageSizeSetsTheMarginAreas();
    void onlyTheNumberZeroClosesTheDialog_data();
    void onlyTheNumberZeroClosesTheDialog();
    void pageCloseButtonClosesTheShownDialog();
    void worldPagesCloseTheDialog_data();
    void worldPagesCloseTheDialog();
    void failedLoadIsNotAnnounced();
    void overTheRoomItIsDrawnInsideTheRoomWindow();
    void escapeClosesItWhereTheKeysAre_data();
    void escapeClosesItWhereTheKeysAre();
    void keysGoBackWhereTheHostTypedBefore();

private:
    rActivityWeb* shownOver(QWidget& room);
    LocalServerFixture m_server;
    BridgePageServer m_pages;
    LogCapture m_log;
};

void TestActivityWeb::initTestCase()
{
    QVERIFY(m_server.start());
    m_log.start();
    setConfig("product", QStringLiteral("7"));
    setConfig("appId", QStringLiteral("app-1"));
    setConfig("userId", QStringLiteral("10001"));
    setConfig("sessionId", kSessionId);
    // The loopback page server is the client's own page server.
    setConfig("H5Server", m_pages.url(QStringLiteral("/")).toString());
    setConfig("H5WebServer", QString());
}

void TestActivityWeb::formAndWindowKind()
{
    rActivityWeb dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("activityWebWidget"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("活动页面"));
    QCOMPARE(dialog.size(), QSize(684, 557));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Without a window to lie in it is a window of its own, and opaque: a
    // translucent one shows black, or not at all, on some desktops.
    QCOMPARE(dialog.windowType(), Qt::Tool);
    QVERIFY(!dialog.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(dialog.isHidden());
    QVERIFY(dialog.findChild<QFrame*>(QStringLiteral("frame"))->styleSheet().contains("rgba(0, 0, 0, 50%)"));
    QCOMPARE(dialog.webView(), dialog.findChild<rWebLobby*>(QStringLiteral("activityWeb")));
    QCOMPARE(dialog.webView()->page()->backgroundColor(), QColor(Qt::transparent));
}

void TestActivityWeb::addressKeepsThePageItemsFirst_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("ownItems");
    QTest::newRow("no query") << "/page.html" << QStringList();
    QTest::newRow("own query") << "/page.html?kind=rain&activityId=ar-601" << QStringList { "kind", "activityId" };
}

void TestActivityWeb::addressKeepsThePageItemsFirst()
{
    QFETCH(QString, path);
    QFETCH(QStringList, ownItems);
    RLiveMgr::getInstance()->m_tickToken = QStringLiteral("tick-0123456789abcdef");
    m_log.clear();
    rActivityWeb dialog;
    dialog.openUrl(m_pages.url(QStringLiteral("/")).toString() + path.mid(1));

    const QUrl url = dialog.pageUrl();
    QCOMPARE(url.path(), QStringLiteral("/page.html"));
    const QStringList keys = queryKeys(url);
    QCOMPARE(keys.mid(0, ownItems.size()), ownItems);
    QVERIFY2(keys.indexOf("product") >= ownItems.size() && keys.indexOf("appId") >= ownItems.size(),
        qPrintable(keys.join(',')));
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("product")), QStringLiteral("7"));
    QCOMPARE(query.queryItemValue(QStringLiteral("appId")), QStringLiteral("app-1"));
    QCOMPARE(query.allQueryItemValues(QStringLiteral("product")).size(), 1);
    QCOMPARE(query.allQueryItemValues(QStringLiteral("appId")).size(), 1);
    // The client's page parameters: the account's own values for its own page server.
    QCOMPARE(query.queryItemValue(QStringLiteral("userId")), QStringLiteral("10001"));
    QCOMPARE(query.queryItemValue(QStringLiteral("sessionId")), kSessionId);

    // Both addresses are logged, the account's secrets masked.
    const QStringList logged = m_log.lines().filter(QStringLiteral("rActivityWeb::openUrl"));
    QCOMPARE(logged.size(), 2);
    // First the page's items, then the product and app ids.
    QStringList first = ownItems;
    first << "product"
          << "appId";
    QCOMPARE(queryKeys(QUrl(logged.first().section(' ', -1))), first);
    QVERIFY(logged.last().contains(QStringLiteral("sessionId=")));
    for (const QString& line : m_log.lines()) {
        QVERIFY2(
            !line.contains(kSessionId) && !line.contains(QStringLiteral("tick-0123456789abcdef")), qPrintable(line));
    }
    RLiveMgr::getInstance()->m_tickToken.clear();
}

void TestActivityWeb::pageSizeSetsTheMarginAreas_data()
{
    QTest::addColumn<QSize>("dialogSize");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<int>("bottom");
    QTest::newRow("room window") << QSize(1295, 908) << QSize(703, 463) << 908 - 45 - 463;
    // A page taller than the room leaves no bottom area.
    QTest::newRow("page too tall") << QSize(1295, 500) << QSize(703, 480) << 0;
}

void TestActivityWeb::pageSizeSetsTheMarginAreas()
{
    QFETCH(QSize, dialogSize);
    QFETCH(QSize, page);
    QFETCH(int, bottom);
    rActivityWeb dialog;
    dialog.resize(dialogSize);
    dialog.setPageSize(QSize(260, 800), QSize(240, 800), page);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    auto* left = dialog.findChild<QWidget*>(QStringLiteral("widget_left"));
    auto* right = dialog.findChild<QWidget*>(QStringLiteral("widget_right"));
    auto* top = dialog.findChild<QWidget*>(QStringLiteral("widget_top"));
    auto* bottomArea = dialog.findChild<QWidget*>(QStringLiteral("widget_bottom"));
    QCOMPARE(left->minimumWidth(), 260);
    QCOMPARE(left->maximumWidth(), 260);
    QCOMPARE(right->minimumWidth(), 240);
    QCOMPARE(right->maximumWidth(), 240);
    QCOMPARE(top->height(), 45);
    QCOMPARE(bottomArea->minimumHeight(), bottom);
    QCOMPARE(bottomArea->maximumHeight(), bottom);
    QCOMPARE(dialog.webView()->minimumSize(), page);
    QCOMPARE(dialog.webView()->maximumSize(), page);
    if (bottom > 0) {
        // The page sits right under the top strip.
        QTRY_COMPARE(dialog.webView()->mapTo(&dialog, QPoint(0, 0)).y(), 45);
        QCOMPARE(dialog.webView()->size(), page);
    }
}

void TestActivityWeb::onlyTheNumberZeroClosesTheDialog_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("closes");
    QTest::newRow("action 0") << R"({"action":0})" << true;
    QTest::newRow("action 0 with more") << R"({"action":0,"type":"rain"})" << true;
    QTest::newRow("action \"0\" as text") << R"({"action":"0"})" << false;
    QTest::newRow("no action") << R"({"type":"rain"})" << false;
    QTest::newRow("other action") << R"({"action":3})" << false;
    QTest::newRow("fraction") << R"({"action":0.5})" << false;
    QTest::newRow("array") << R"([{"action":0}])" << false;
    QTest::newRow("not JSON") << "close" << false;
}

void TestActivityWeb::onlyTheNumberZeroClosesTheDialog()
{
    QFETCH(QString, message);
    QFETCH(bool, closes);
    rActivityWeb dialog;
    dialog.show();
    QSignalSpy ended(rSignalsMgr::getInstance(), &rSignalsMgr::sigRedEnvelopeRainEnd);
    QSignalSpy finished(&dialog, &QDialog::finished);
    emit dialog.webView()->sigReceiveFromWebPage(message);
    QCOMPARE(ended.count(), closes ? 1 : 0);
    QCOMPARE(dialog.isVisible(), !closes);
    QCOMPARE(finished.count(), closes ? 1 : 0);
}

void TestActivityWeb::pageCloseButtonClosesTheShownDialog()
{
    // The whole road: the page loads, the dialog says so, the owner shows it
    // and the page's own message through the bridge closes it.
    rActivityWeb dialog;
    QSignalSpy loaded(&dialog, &rActivityWeb::sigLoadFinished);
    connect(&dialog, &rActivityWeb::sigLoadFinished, &dialog, [&dialog] {
        dialog.setModal(true);
        dialog.show();
    });
    dialog.openUrl(m_pages.url(QStringLiteral("/page.html")).toString());
    QVERIFY(loaded.wait(20000));
    QCOMPARE(loaded.count(), 1);
    QVERIFY(dialog.isVisible());
    QVERIFY(waitForBridge(dialog.webView()->page()));

    QSignalSpy ended(rSignalsMgr::getInstance(), &rSignalsMgr::sigRedEnvelopeRainEnd);
    postFromPage(dialog.webView()->page(), QStringLiteral("{\"action\":\"0\"}"));
    postFromPage(dialog.webView()->page(), QStringLiteral("{\"action\":0}"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 10000);
    QCOMPARE(ended.count(), 1);
}

// The world's own pages over the room: the rain page and the activity page
// close through their "关闭", and a rain's page (the client names its rain)
// ends by itself when the rain is over.
void TestActivityWeb::worldPagesCloseTheDialog_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("clickClose");
    QTest::newRow("rain page, 关闭") << "h5/activity/web.html?kind=candy" << true;
    QTest::newRow("rain page ends with its rain") << "h5/activity/web.html?kind=candy&activityId=hb-1" << false;
    QTest::newRow("activity page, 关闭") << "h5/activity/week.html" << true;
}

void TestActivityWeb::worldPagesCloseTheDialog()
{
    QFETCH(QString, path);
    QFETCH(bool, clickClose);
    const QString server = m_server.server()->httpUrl() + QLatin1Char('/');
    setConfig("H5WebServer", server);
    rActivityWeb dialog;
    QSignalSpy loaded(&dialog, &rActivityWeb::sigLoadFinished);
    connect(&dialog, &rActivityWeb::sigLoadFinished, &dialog, [&dialog] {
        dialog.setModal(true);
        dialog.show();
    });
    dialog.resize(800, 600);
    dialog.setPageSize(QSize(100, 400), QSize(100, 400), QSize(500, 400));
    QSignalSpy ended(rSignalsMgr::getInstance(), &rSignalsMgr::sigRedEnvelopeRainEnd);
    dialog.openUrl(server + path);
    QVERIFY(loaded.wait(20000));
    QVERIFY(dialog.isVisible());
    QWebEnginePage* page = dialog.webView()->page();
    // The page has its button, and the client's bridge once its script is up.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return runScript(page, QStringLiteral("!!document.getElementById('close') && content !== null")).toBool();
        },
        20000));
    if (clickClose) {
        runScript(page, QStringLiteral("document.getElementById('close').click(); true"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 15000);
    QCOMPARE(ended.count(), 1);
    setConfig("H5WebServer", QString());
}

void TestActivityWeb::failedLoadIsNotAnnounced()
{
    rActivityWeb dialog;
    QSignalSpy loaded(&dialog, &rActivityWeb::sigLoadFinished);
    QSignalSpy viewLoaded(dialog.webView(), &QWebEngineView::loadFinished);
    // Nothing listens on the port: the page fails.
    dialog.openUrl(QStringLiteral("http://127.0.0.1:9/rain.html"));
    QVERIFY(viewLoaded.wait(20000));
    QCOMPARE(viewLoaded.last().first().toBool(), false);
    QCOMPARE(loaded.count(), 0);
    QVERIFY(dialog.isHidden());
}

void TestActivityWeb::overTheRoomItIsDrawnInsideTheRoomWindow()
{
    // The room: a plain red window; the page draws a blue square on a clear
    // background.
    m_pages.route(QStringLiteral("/square.html"), 200,
        "<html><body style='margin:0;background:transparent'>"
        "<div style='width:40px;height:40px;background:#0000ff'></div></body></html>",
        "text/html; charset=utf-8");
    QWidget room;
    room.setWindowFlags(Qt::FramelessWindowHint);
    QPalette red = room.palette();
    red.setColor(QPalette::Window, Qt::red);
    room.setPalette(red);
    room.setAutoFillBackground(true);
    room.setGeometry(0, 0, 600, 400);
    room.show();
    QVERIFY(QTest::qWaitForWindowExposed(&room));

    // Made over a widget of the room, it lies in the room window's popups.
    auto* column = new QWidget(&room);
    column->setGeometry(0, 0, 100, 400);
    QPointer<rActivityWeb> dialog = new rActivityWeb(column);
    QVERIFY(!dialog->isWindow());
    QCOMPARE(dialog->window(), &room);
    QCOMPARE(dialog->parentWidget(), peltra::overlayLayer(&room, peltra::OverlayKind::Popups));
    QVERIFY(!dialog->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(dialog->isHidden());
    dialog->setGeometry(room.rect());
    dialog->setPageSize(QSize(50, 300), QSize(50, 300), QSize(300, 200));
    QSignalSpy loaded(dialog.data(), &rActivityWeb::sigLoadFinished);
    dialog->openUrl(m_pages.url(QStringLiteral("/square.html")).toString());
    QVERIFY(loaded.wait(20000));
    dialog->show();
    QVERIFY(dialog->isVisible());
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](const QWidget* window) {
        return window->isVisible() && window->windowTitle() == QStringLiteral("活动页面");
    }));

    // The room as its window shows it: a margin is the room under the
    // frame's 50 % black; the page draws its square, and around it the
    // clear page shows the dimmed room too, not black.
    const QPoint page = dialog->webView()->mapTo(&room, QPoint(0, 0));
    const auto dimmedRed = [](const QColor& c) { return qAbs(c.red() - 128) <= 3 && c.green() < 4 && c.blue() < 4; };
    const auto isBlue = [](const QColor& c) { return c.blue() > 240 && c.red() < 16 && c.green() < 16; };
    QImage shown;
    QVERIFY(QTest::qWaitFor(
        [&] {
            shown = room.grab().toImage();
            return isBlue(shown.pixelColor(page + QPoint(20, 20)));
        },
        20000));
    QVERIFY2(dimmedRed(shown.pixelColor(10, 200)), qPrintable(shown.pixelColor(10, 200).name()));
    QVERIFY2(dimmedRed(shown.pixelColor(page + QPoint(200, 100))),
        qPrintable(shown.pixelColor(page + QPoint(200, 100)).name()));

    // Clicks on the page reach it, not the room beneath.
    QCOMPARE(room.childAt(page + QPoint(20, 20))->window(), &room);
    QVERIFY(dialog->isAncestorOf(room.childAt(page + QPoint(20, 20))));
    QVERIFY(dialog->isAncestorOf(room.childAt(QPoint(10, 200))));
    delete dialog.data();
}

// The page laid over the whole room, shown once it has loaded (null when it
// did not load).
rActivityWeb* TestActivityWeb::shownOver(QWidget& room)
{
    auto* dialog = new rActivityWeb(&room);
    dialog->setGeometry(room.rect());
    QSignalSpy loaded(dialog, &rActivityWeb::sigLoadFinished);
    dialog->openUrl(m_pages.url(QStringLiteral("/page.html")).toString());
    if (!loaded.wait(20000)) {
        delete dialog;
        return nullptr;
    }
    dialog->show();
    return dialog;
}

void TestActivityWeb::escapeClosesItWhereTheKeysAre_data()
{
    QTest::addColumn<bool>("inThePage");
    QTest::newRow("the dialog has the keys") << false;
    QTest::newRow("the page has the keys") << true;
}

void TestActivityWeb::escapeClosesItWhereTheKeysAre()
{
    QFETCH(bool, inThePage);
    QWidget room;
    room.setGeometry(0, 0, 600, 400);
    room.show();
    QVERIFY(QTest::qWaitForWindowExposed(&room));
    room.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &room);
    rActivityWeb* dialog = shownOver(room);
    QVERIFY(dialog);
    QSignalSpy finished(dialog, &QDialog::finished);

    // Where a click of the host puts the keys: on the page, or on the margin.
    QWidget* keys = inThePage ? dialog->webView()->focusProxy() : dialog;
    QVERIFY(keys);
    QTest::mouseClick(keys, Qt::LeftButton, {}, inThePage ? QPoint(5, 5) : QPoint(10, 200));
    QTRY_COMPARE(QApplication::focusWidget(), keys);
    QTest::keyClick(keys, Qt::Key_Escape);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QVERIFY(dialog->isHidden());
    QVERIFY(room.isVisible());
    delete dialog;
}

// The host typed in the room's input, clicked the page to play it, and the
// page ended: the typing goes on in the input, not in whatever widget of the
// room follows the page; the room stays the window with the keys.
void TestActivityWeb::keysGoBackWhereTheHostTypedBefore()
{
    QWidget room;
    room.setGeometry(0, 0, 600, 400);
    auto* roomButton = new QLineEdit(&room);
    roomButton->setGeometry(500, 10, 80, 20);
    auto* input = new QLineEdit(&room);
    input->setGeometry(20, 350, 200, 30);
    room.show();
    QVERIFY(QTest::qWaitForWindowExposed(&room));
    room.activateWindow();
    input->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), input);

    rActivityWeb* dialog = shownOver(room);
    QVERIFY(dialog);
    QCOMPARE(QApplication::focusWidget(), input);

    QWidget* view = dialog->webView()->focusProxy();
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_COMPARE(QApplication::focusWidget(), view);
    emit dialog->webView()->sigReceiveFromWebPage(QStringLiteral("{\"action\":0}"));
    QVERIFY(dialog->isHidden());
    QCOMPARE(QApplication::focusWidget(), input);
    QCOMPARE(QApplication::activeWindow(), &room);
    delete dialog;
}

PELTRA_TEST_MAIN(TestActivityWeb)
#include "tst_activityweb.moc"
