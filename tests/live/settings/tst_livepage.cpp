// The page parameters every embedded page receives and the small helpers of
// the live manager's module.
#include "live/manager/RLiveMgr.h"
#include "live/manager/RLiveMgrPage.h"
#include "rnetwork/RGlobalConfig.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"

#include <QImage>
#include <QUrlQuery>
#include <QtTest>

namespace {

const QString kSession = QStringLiteral("SESSION-77a1c0ffee");
const QString kToken = QStringLiteral("TICK-5e2b9d0c44");

QStringList keysOf(const QUrl& url)
{
    QStringList keys;
    for (const auto& item : QUrlQuery(url).queryItems()) {
        keys << item.first;
    }
    return keys;
}

} // namespace

class TestLivePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_log.start();
        RGlobalConfig* config = RGlobalConfig::getInstance();
        config->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        config->setConfig(QStringLiteral("roomId"), QStringLiteral("LP10001"));
        config->setConfig(QStringLiteral("sessionId"), kSession);
        config->setConfig(QStringLiteral("H5Server"), QStringLiteral("https://h5.peltra.test/"));
        config->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("https://web.peltra.test:8443/app/"));
        config->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("https://img.peltra.test/"));
        config->setConfig(QStringLiteral("product"), QStringLiteral("peltra"));
        config->setConfig(QStringLiteral("appId"), QStringLiteral("app-1"));
        // Named pages: one with a whole address on a host of its own, one
        // relative (it lies on the web server).
        config->setConfig(QStringLiteral("CefPage_rank"), QStringLiteral("https://rank.peltra.test/r.html"));
        config->setConfig(QStringLiteral("CefPage_gift"), QStringLiteral("pages/gift.html"));
        RLiveMgr::getInstance()->m_tickToken = kToken;
    }

    void sessionOnlyForOwnPages_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("own");
        QTest::newRow("page server") << "https://h5.peltra.test/pages/rank.html" << true;
        QTest::newRow("host letter case") << "https://H5.Peltra.test/x" << true;
        QTest::newRow("web server with its port") << "https://web.peltra.test:8443/app/pay" << true;
        QTest::newRow("web server, other port") << "https://web.peltra.test/app/pay" << false;
        QTest::newRow("plain http") << "http://h5.peltra.test/pages/rank.html" << false;
        QTest::newRow("other host") << "https://ads.example.test/page" << false;
        QTest::newRow("look-alike host") << "https://h5.peltra.test.example.test/" << false;
        QTest::newRow("user info trick") << "https://h5.peltra.test@evil.test/" << false;
        QTest::newRow("named page's host") << "https://rank.peltra.test/other.html" << true;
        QTest::newRow("named page's host, plain http") << "http://rank.peltra.test/r.html" << false;
        QTest::newRow("relative named page is no host") << "https://pages/gift.html" << false;
        QTest::newRow("local file") << "file:///tmp/page.html" << false;
    }

    void sessionOnlyForOwnPages()
    {
        QFETCH(QString, url);
        QFETCH(bool, own);
        QUrl page(url);
        m_log.clear();
        addH5PageParams(page);
        const QUrlQuery query(page);
        QCOMPARE(query.hasQueryItem(QStringLiteral("sessionId")), own);
        QCOMPARE(query.hasQueryItem(QStringLiteral("tickToken")), own);
        if (own) {
            QCOMPARE(query.queryItemValue(QStringLiteral("sessionId")), kSession);
            QCOMPARE(query.queryItemValue(QStringLiteral("tickToken")), kToken);
        }
        QCOMPARE(query.queryItemValue(QStringLiteral("userId")), QStringLiteral("10001"));
        // The log never shows either secret.
        QVERIFY(!m_log.lines().isEmpty());
        QVERIFY(m_log.lines().filter(kSession).isEmpty());
        QVERIFY(m_log.lines().filter(kToken).isEmpty());
    }

    void parametersReplaceOldItemsInOrder()
    {
        QUrl page(QStringLiteral("https://h5.peltra.test/p?userId=1&keep=yes&isPc=false&sessionId=old"));
        addH5PageParams(page);
        QCOMPARE(keysOf(page),
            (QStringList { "keep", "userId", "isInApp", "roomId", "sessionId", "anchorId", "isPc", "channel",
                "platformId", "h5Server", "LOGO_SERVER_ROOT", "tickToken", "product", "appId" }));
        const QUrlQuery query(page);
        QCOMPARE(query.queryItemValue(QStringLiteral("isPc")), QStringLiteral("true"));
        QCOMPARE(query.queryItemValue(QStringLiteral("channel")), QStringLiteral("2"));
        QCOMPARE(query.queryItemValue(QStringLiteral("platformId")), QStringLiteral("peltra"));
        QCOMPARE(query.queryItemValue(QStringLiteral("sessionId")), kSession);

        // A foreign page loses a session id it carried in as well.
        QUrl foreign(QStringLiteral("https://other.test/p?sessionId=planted&tickToken=planted"));
        addH5PageParams(foreign);
        QVERIFY(!QUrlQuery(foreign).hasQueryItem(QStringLiteral("sessionId")));
        QVERIFY(!QUrlQuery(foreign).hasQueryItem(QStringLiteral("tickToken")));
    }

    void cuteNumberIcon_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("url");
        QTest::newRow("靓") << "靓"
                            << "https://img.peltra.test/app/images/cuteType/lianghao.png";
        QTest::newRow("超") << "超"
                            << "https://img.peltra.test/app/images/cuteType/chaolianghao.png";
        QTest::newRow("度") << "度"
                            << "https://img.peltra.test/app/images/cuteType/dulianghao.png";
        QTest::newRow("latin letter") << "A" << QString();
        QTest::newRow("two characters") << "靓号" << QString();
        QTest::newRow("empty") << "" << QString();
    }

    void cuteNumberIcon()
    {
        QFETCH(QString, kind);
        QFETCH(QString, url);
        QCOMPARE(getCuteNumberIcon(kind), url);
    }

    void grayPixels_data()
    {
        QTest::addColumn<QColor>("source");
        QTest::addColumn<int>("gray");
        QTest::addColumn<int>("alpha");
        QTest::newRow("opaque red") << QColor(255, 0, 0, 255) << 87 << 255;
        QTest::newRow("opaque white") << QColor(255, 255, 255, 255) << 255 << 255;
        QTest::newRow("opaque green") << QColor(0, 255, 0, 255) << 127 << 255;
        QTest::newRow("transparent stays transparent") << QColor(0, 0, 0, 0) << 0 << 0;
    }

    void grayPixels()
    {
        QFETCH(QColor, source);
        QFETCH(int, gray);
        QFETCH(int, alpha);
        QImage image(3, 2, QImage::Format_ARGB32);
        image.fill(source);
        const QImage result
            = toGrayPixmap(QPixmap::fromImage(image)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(result.size(), QSize(3, 2));
        const QRgb pixel = reinterpret_cast<const QRgb*>(result.constScanLine(1))[2];
        QCOMPARE(qAlpha(pixel), alpha);
        QCOMPARE(qRed(pixel), gray);
        QCOMPARE(qGreen(pixel), gray);
        QCOMPARE(qBlue(pixel), gray);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("integer") << "42" << 42;
        QTest::newRow("fraction truncates") << "3.9" << 3;
        QTest::newRow("negative fraction toward zero") << "-2.5" << -2;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("too large clamps") << "1e12" << std::numeric_limits<int>::max();
        QTest::newRow("not a number") << "nan" << 0;
    }

    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(stringToInt(text), value);
    }

    void dates()
    {
        const qint64 newYear2021 = QDateTime(QDate(2021, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(newYear2021);
        QCOMPARE(formatDate(newYear2021),
            QStringLiteral("%1-%2-%3").arg(local.date().year()).arg(local.date().month()).arg(local.date().day()));
        QCOMPARE(
            formatDate(QDateTime(QDate(2024, 3, 5), QTime(12, 0)).toMSecsSinceEpoch()), QStringLiteral("2024-3-5"));
        QCOMPARE(formatDate(0), QString());
        QCOMPARE(formatDate(-5), QString());
    }

private:
    peltra::test::LogCapture m_log;
};

PELTRA_TEST_MAIN(TestLivePage)
#include "tst_livepage.moc"
