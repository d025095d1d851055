// The embedded server's own pages as the host meets them in their windows:
// each page fills the window it is shown in, scrolls with scroll bars as
// dark as the client's own, an activity page can be closed from its
// top-right corner whatever window shows it, and the activity page says
// what the rain it was opened for is about.
#include "BridgePage.h"
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QtTest>

using namespace peltra::test;

namespace {

// The window sizes the pages are shown at: the web gift panel, the page
// popup (its width and its form's height; the browser-view popup has the
// same size), the activity dialog's page area beside the room's columns.
const QSize kGiftPanel(388, 531);
const QSize kPagePopup(388, 729);
const QSize kRoomPage(600, 700);

// The page address the world's rain-award broadcast names (the live's
// scenario), as the live window opens it.
QString worldRainAwardPage()
{
    QFile file(QStringLiteral(":/world/scenarios/liveroom-notices.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    for (const QJsonValue& step : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject object = step.toObject();
        const QString url
            = object.value(QStringLiteral("message")).toObject().value(QStringLiteral("awardedUserH5Url")).toString();
        if (object.value(QStringLiteral("broadcast")).toString()
                == QLatin1String("ActivityRainResult.RainAwardBroadcast")
            && !url.isEmpty()) {
            return url;
        }
    }
    return QString();
}

} // namespace

class TestWorldPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }
    void cleanupTestCase() { m_server.stop(); }
    void pagesFillTheirWindow_data();
    void pagesFillTheirWindow();
    void scrollBarsAreDark_data();
    void scrollBarsAreDark();
    void activityPagesCloseFromTheirCorner_data();
    void activityPagesCloseFromTheirCorner();
    void activityPageSaysWhatItIsFor_data();
    void activityPageSaysWhatItIsFor();

private:
    // Loads a world page into a shown view of the size; false when it did not load.
    bool load(QWebEngineView& view, const QString& path, const QSize& size);

    LocalServerFixture m_server;
};

bool TestWorldPages::load(QWebEngineView& view, const QString& path, const QSize& size)
{
    view.resize(size);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        return false;
    }
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.load(QUrl(m_server.server()->httpUrl() + QLatin1Char('/') + path));
    if (!loaded.wait(20000) || !loaded.last().first().toBool()) {
        return false;
    }
    // Its pictures are in.
    return QTest::qWaitFor(
        [&] {
            return runScript(view.page(),
                QStringLiteral("document.readyState === 'complete' && "
                               "Array.prototype.every.call(document.images, function (i) { return i.complete; })"))
                .toBool();
        },
        20000);
}

void TestWorldPages::pagesFillTheirWindow_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("ready");
    // The gift panel's page is shown by the browser-view process, which gives
    // it window.peltraCef: here one that answers every query with nothing.
    QTest::newRow("web gift panel") << "h5/giftpanel/index.html" << kGiftPanel
                                    << "document.querySelectorAll('#grid .gift').length > 8";
    QTest::newRow("activity notice in the page popup") << "h5/activity/popup.html" << kPagePopup << "true";
}

// No band across the window is left without content (text, a picture, a
// control; what a scrolling box such as the gift grid clips does not count)
// taller than a tenth of the window: the page was made for this window, not
// for a smaller one.
void TestWorldPages::pagesFillTheirWindow()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(QString, ready);
    QWebEngineView view;
    QWebEngineScript link;
    link.setInjectionPoint(QWebEngineScript::DocumentCreation);
    link.setWorldId(QWebEngineScript::MainWorld);
    link.setSourceCode(QStringLiteral("window.peltraCef = { call: function () {}, onMessage: function () {},"
                                      "  query: function () { return Promise.resolve('{}'); } };"));
    view.page()->scripts().insert(link);
    QVERIFY(load(view, path, size));
    QVERIFY(QTest::qWaitFor([&] { return runScript(view.page(), ready).toBool(); }, 20000));
    const QString largestEmptyBand = QStringLiteral(
        "(function () {"
        "  var h = innerHeight, spans = [];"
        "  document.querySelectorAll('body *').forEach(function (e) {"
        "    var text = Array.prototype.some.call(e.childNodes, function (n) {"
        "      return n.nodeType === 3 && n.textContent.trim() !== ''; });"
        "    if (!text && !/^(IMG|BUTTON|SELECT|INPUT|CANVAS|VIDEO)$/.test(e.tagName)) return;"
        "    if (getComputedStyle(e).visibility === 'hidden') return;"
        "    var r = e.getBoundingClientRect();"
        "    if (r.width <= 0) return;"
        // What shows of it: within the window and within every box that
        // clips it (the gift grid scrolls its cells).
        "    var top = Math.max(0, r.top), bottom = Math.min(h, r.bottom);"
        "    for (var a = e.parentElement; a; a = a.parentElement) {"
        "      if (getComputedStyle(a).overflowY === 'visible') continue;"
        "      var c = a.getBoundingClientRect();"
        "      top = Math.max(top, c.top); bottom = Math.min(bottom, c.bottom);"
        "    }"
        "    if (bottom > top) spans.push([top, bottom]);"
        "  });"
        "  spans.sort(function (a, b) { return a[0] - b[0]; });"
        "  var reached = 0, band = 0;"
        "  spans.forEach(function (s) { band = Math.max(band, s[0] - reached); reached = Math.max(reached, s[1]); });"
        "  return Math.max(band, h - reached);"
        "})()");
    const int band = runScript(view.page(), largestEmptyBand).toInt();
    QVERIFY2(band <= size.height() / 10,
        qPrintable(QStringLiteral("%1 px of %2 empty in one band").arg(band).arg(size.height())));
}

void TestWorldPages::scrollBarsAreDark_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("public chat") << "h5/pzChatList/index.html" << QSize(282, 300);
    QTest::newRow("gift messages") << "h5/pzChatListGift/index.html" << QSize(282, 300);
    QTest::newRow("activity detail page") << "h5/activity/web.html" << QSize(388, 300);
    QTest::newRow("activity page") << "h5/activity/week.html" << QSize(388, 300);
    QTest::newRow("activity notice") << "h5/activity/popup.html" << QSize(388, 300);
}

// A page longer than its window scrolls with a scroll bar as dark as the
// client's own, whatever colours the page itself has: no light track down
// the window's edge.
void TestWorldPages::scrollBarsAreDark()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QWebEngineView view;
    QVERIFY(load(view, path, size));
    // Long, and scrolled to its end: the handle is at the bottom, the track
    // above it.
    runScript(view.page(),
        QStringLiteral("var tail = document.createElement('div'); tail.style.height = '4000px';"
                       "document.body.appendChild(tail); window.scrollTo(0, 1e6); true"));
    QVERIFY(runScript(view.page(), QStringLiteral("window.scrollY > 0")).toBool());
    const auto track = [&view] {
        const QImage shot = view.grab().toImage();
        return shot.pixelColor(shot.width() - 2, shot.height() / 4);
    };
    // The view draws the scrolled page a moment later.
    QTest::qWaitFor([&] { return track().lightnessF() < 0.3; }, 3000);
    QVERIFY2(track().lightnessF() < 0.3, qPrintable(track().name()));
}

void TestWorldPages::activityPagesCloseFromTheirCorner_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("browserView");
    QTest::newRow("activity detail over the room") << "h5/activity/web.html" << kRoomPage << false;
    QTest::newRow("rain award in the page popup") << "h5/activity/web.html?kind=rainAward" << kPagePopup << false;
    QTest::newRow("activity page in the browser-view popup") << "h5/activity/week.html" << kPagePopup << true;
    QTest::newRow("activity page in the page popup") << "h5/activity/week.html" << kPagePopup << false;
    QTest::newRow("activity notice") << "h5/activity/popup.html" << kPagePopup << false;
    QTest::newRow("banner's spring page") << "h5/activity/spring.html" << kPagePopup << false;
    QTest::newRow("banner's PK page") << "h5/activity/pk.html" << kPagePopup << false;
    QTest::newRow("weekly report") << "h5/anchorReport/week.html" << kPagePopup << false;
}

// Scrolled to its end, the page still shows a ✕ in its top-right corner,
// not covered by anything, and a click on it asks the window to close: over
// the page bridge of the client's own page windows, or as the browser-view
// page's close call.
void TestWorldPages::activityPagesCloseFromTheirCorner()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, browserView);
    QWebEngineView view;
    QVERIFY(load(view, path, size));
    QWebEnginePage* page = view.page();
    // What the page hands the window, in place of the window's bridge.
    runScript(page,
        browserView ? QStringLiteral("window.peltraCef = { call: function (name) { window.sent = name; } }; true")
                    : QStringLiteral("content = { JsToCpp: function (text) { window.sent = text; } }; true"));
    runScript(page, QStringLiteral("window.scrollTo(0, 1e6); true"));
    const QString cornerClose = QStringLiteral(
        "(function () {"
        "  var w = innerWidth, found = null;"
        "  document.querySelectorAll('body *').forEach(function (e) {"
        "    if (found || e.textContent.trim() !== '\u2715') return;"
        "    var r = e.getBoundingClientRect();"
        "    if (r.width > 0 && r.right <= w && r.left >= w - 64 && r.top >= 0 && r.bottom <= 64"
        "        && document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) === e) found = e;"
        "  });"
        "  if (!found) return false;"
        "  found.click();"
        "  return true;"
        "})()");
    QTRY_VERIFY_WITH_TIMEOUT(runScript(page, cornerClose).toBool(), 5000);
    const QString sent = runScript(page, QStringLiteral("String(window.sent)")).toString();
    if (browserView) {
        QCOMPARE(sent, QStringLiteral("closeWidget"));
    } else {
        QCOMPARE(QJsonDocument::fromJson(sent.toUtf8()).object().value(QStringLiteral("action")).toInt(-1), 0);
    }
}

void TestWorldPages::activityPageSaysWhatItIsFor_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("shows");
    QTest::newRow("the world's rain award")
        << worldRainAwardPage() << QStringLiteral("活动雨获奖名单") << QStringLiteral("深夜食堂：星光礼盒 ×3");
    QTest::newRow("a rain's ranking") << "h5/activity/web.html?kind=rainRank&rainId=ar-601"
                                      << QStringLiteral("活动雨排行榜") << QStringLiteral("橘子汽水：星光礼盒 ×1");
    QTest::newRow("award of a rain nobody won")
        << "h5/activity/web.html?kind=rainAward&rainId=ar-999" << QStringLiteral("活动雨获奖名单")
        << QStringLiteral("没有用户抢到奖励");
    QTest::newRow("a rain's own page") << "h5/activity/web.html?kind=candy" << QStringLiteral("活动详情")
                                       << QStringLiteral("规则与奖励");
    QTest::newRow("no kind") << "h5/activity/web.html" << QStringLiteral("活动详情") << QStringLiteral("规则与奖励");
}

void TestWorldPages::activityPageSaysWhatItIsFor()
{
    QFETCH(QString, path);
    QFETCH(QString, heading);
    QFETCH(QString, shows);
    QVERIFY(!path.isEmpty());
    QWebEngineView view;
    QVERIFY(load(view, path, kPagePopup));
    QCOMPARE(runScript(view.page(), QStringLiteral("document.querySelector('h1').textContent")).toString(), heading);
    QCOMPARE(view.title(), heading);
    QTRY_VERIFY_WITH_TIMEOUT(
        runScript(view.page(), QStringLiteral("document.body.innerText")).toString().contains(shows), 10000);
}

PELTRA_TEST_MAIN(TestWorldPages)
#include "tst_worldpages.moc"
