// The report-rules window: its form, the title bar on request, showing only
// once the page has loaded, the page's close codes and its buttons; and how
// the report dialog opens it: once made, reused, centred, nothing without an
// address.
#include "BridgePage.h"
#include "app/startup/RStartupHooks.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/RReportUserWidget.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "web/rReportBrowser.h"
#include "web/rWebLobby.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

using namespace peltra::test;

// Tests for the rules window and for the dialog that opens it. They share one local page server
// and the configuration written by initTestCase. Each test or row builds its own window or dialog,
// so what one closes or hides does not reach the next.
class TestReportBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setConfig("userId", QStringLiteral("10001"));
        setConfig("H5Server", m_pages.url(QStringLiteral("/")).toString());
        setConfig("H5WebServer", QString());
        RStartupHooks::install();
    }

    void formMatchesItsLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("frame") << "frame"
                               << "rReportBrowser" << QRect(0, 0, 444, 499);
        QTest::newRow("webEngineView") << "webEngineView"
                                       << "frame" << QRect(0, 50, 444, 390);
        QTest::newRow("widget") << "widget"
                                << "frame" << QRect(0, 0, 444, 50);
        QTest::newRow("label") << "label"
                               << "widget" << QRect(10, 10, 400, 30);
        // A child of the frame, not of the title bar it lies over, so hiding the title bar alone
        // would leave it on show; loadsAndShows therefore checks both.
        QTest::newRow("pushButton") << "pushButton"
                                    << "frame" << QRect(411, 15, 20, 20);
        QTest::newRow("widget_close") << "widget_close"
                                      << "frame" << QRect(0, 440, 444, 60);
        // Centred in its 444 by 60 bar: (444 - 262) / 2 = 91 and (60 - 44) / 2 = 8.
        QTest::newRow("pushButton_close") << "pushButton_close"
                                          << "widget_close" << QRect(91, 8, 262, 44);
    }

    void formMatchesItsLayout()
    {
        QFETCH(QString, name);
        QFETCH(QString, parentName);
        QFETCH(QRect, geometry);
        rReportBrowser window;
        QCOMPARE(window.size(), QSize(444, 499));
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!window.isVisible());
        QWidget* child = window.findChild<QWidget*>(name);
        QVERIFY(child);
        // findChild searches the whole tree by object name, so the parent is checked by itself;
        // without it the parent-relative rectangle would not tell where the widget lies.
        QCOMPARE(child->parentWidget()->objectName(), parentName);
        QCOMPARE(child->geometry(), geometry);
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("举报管理条例"));
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("pushButton_close"))->text(), QStringLiteral("确认"));
        if (name == QLatin1String("pushButton")) {
            QVERIFY(!QPixmap(QStringLiteral(":/Activity/Activity/headlinePartakeClose.png")).isNull());
        }
    }

    // The page gets the client's parameters; the window shows once it has
    // loaded, with or without its title bar; the bottom bar always stays.
    void loadsAndShows_data()
    {
        QTest::addColumn<bool>("hideTitle");
        QTest::newRow("title") << false;
        QTest::newRow("no title") << true;
    }

    void loadsAndShows()
    {
        QFETCH(bool, hideTitle);
        rReportBrowser window;
        // The spy is connected before the load starts, so that the signal can't be missed. The
        // wait ends only after the emission has returned, so handlers connected directly to the
        // same signal have run when visibility is checked.
        QSignalSpy loaded(pageOf(&window), &QWebEngineView::loadFinished);
        window.loadUrl(m_pages.url(QStringLiteral("/page.html")).toString(), hideTitle);
        // No event loop has run since loadUrl, so a window visible here would have been shown by
        // the call itself and not by the finished load.
        QVERIFY(!window.isVisible());
        QVERIFY(loaded.wait(20000));
        QVERIFY(window.isVisible());
        QCOMPARE(QUrlQuery(pageOf(&window)->url()).queryItemValue(QStringLiteral("userId")), QStringLiteral("10001"));
        QCOMPARE(window.findChild<QWidget*>(QStringLiteral("widget"))->isVisible(), !hideTitle);
        QCOMPARE(window.findChild<QWidget*>(QStringLiteral("pushButton"))->isVisible(), !hideTitle);
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("pushButton_close"))->isVisible());
    }

    // Each row fills either message or button; closes() posts the message if there is one and
    // clicks the named button otherwise. Codes 0 and 10 close the window as JSON numbers, while
    // "0" as text leaves it open.
    void closes_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("closes");
        QTest::newRow("action 0") << R"({"action":0})" << QString() << true;
        QTest::newRow("action 10") << R"({"action":10})" << QString() << true;
        QTest::newRow("action as text") << R"({"action":"0"})" << QString() << false;
        QTest::newRow("close mark") << QString() << "pushButton" << true;
        QTest::newRow("confirm") << QString() << "pushButton_close" << true;
    }

    void closes()
    {
        QFETCH(QString, message);
        QFETCH(QString, button);
        QFETCH(bool, closes);
        rReportBrowser window;
        QSignalSpy loaded(pageOf(&window), &QWebEngineView::loadFinished);
        window.loadUrl(m_pages.url(QStringLiteral("/page.html")).toString(), false);
        QVERIFY(loaded.wait(20000));
        QVERIFY(waitForBridge(pageOf(&window)->page()));
        if (!message.isEmpty()) {
            QSignalSpy raw(pageOf(&window), &rWebLobby::sigReceiveFromWebPage);
            postFromPage(pageOf(&window)->page(), message);
            // Waits for the message to reach the client. In the row that must not close, the
            // window is visible before the message arrives anyway, so an earlier check would prove
            // nothing.
            QTRY_COMPARE_WITH_TIMEOUT(raw.count(), 1, 10000);
        } else {
            QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
        }
        QCOMPARE(window.isVisible(), !closes);
        if (closes) {
            // Closing drops the page.
            QTRY_COMPARE_WITH_TIMEOUT(pageOf(&window)->url().toString(), QStringLiteral("about:blank"), 10000);
            // A finished load is what shows the window, so the blank page loaded on closing must
            // not bring it back.
            QVERIFY(!window.isVisible());
        }
    }

    // The dialog's rules button: nothing without an address; one window,
    // centred on the screen rectangle, 444 wide, opened again on each press.
    void dialogOpensTheRules()
    {
        RReportUserWidget dialog;
        auto* help = dialog.findChild<QPushButton*>(QStringLiteral("pushButton_help"));
        QTemporaryDir folder;
        // This table has no entry with defineId 3, the one that carries the address in the second
        // half of the test, so the press finds nothing to open and no window is made.
        const QString empty = writeTable(folder.filePath(QStringLiteral("empty.json")), QStringLiteral("H5WebConfig"),
            QJsonArray { QJsonObject { { "defineId", "21" }, { "url", "h5/pk.html" } } });
        QVERIFY(rH5WebConfigMgr::getInstance()->loadListTable(empty));
        help->click();
        QVERIFY(!dialog.reportBrowser());

        const QString table = writeTable(folder.filePath(QStringLiteral("h5.json")), QStringLiteral("H5WebConfig"),
            QJsonArray { QJsonObject { { "defineId", "3" }, { "url", m_pages.url("/page.html").toString() } } });
        QVERIFY(rH5WebConfigMgr::getInstance()->loadListTable(table));
        PCInfo& pc = RGlobalConfig::getInstance()->getPCInfo();
        // The fields are width, height, x and y, as the rectangle compared below shows. getPCInfo
        // returns a reference, so this changes the shared record itself. The expected centre is x
        // = (100 + 1099) / 2 = 599 and y = (50 + 849) / 2 = 449 in whole numbers.
        pc = PCInfo { 1000, 800, 100, 50 };
        help->click();
        QPointer<QWidget> window = dialog.reportBrowser();
        QVERIFY(window);
        QCOMPARE(window->geometry().center(), QRect(100, 50, 1000, 800).center());
        QCOMPARE(pageOf(window)->width(), 444);
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 20000);
        window->close();
        QVERIFY(!window->isVisible());
        help->click();
        // The second press must give back the window that was closed, not a new one, and show it
        // again.
        QCOMPARE(dialog.reportBrowser(), window.data());
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 20000);
        QCOMPARE(m_pages.requestsFor(QStringLiteral("/page.html")) >= 2, true);
    }

private:
    BridgePageServer m_pages;
};

PELTRA_TEST_MAIN(TestReportBrowser)
#include "tst_reportbrowser.moc"
