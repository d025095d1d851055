// The bag item's countdown pill: its text for the time left, the colours by
// status, and the one bag reload when the time is up.
#include "room/effects/CountDownLabel.h"
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QtTest>

using peltra::test::LocalServerFixture;

class TestCountDown : public QObject
{
    Q_OBJECT

    LocalServerFixture m_server;

    int reloads() const { return m_server.requests(QStringLiteral("BagCmd.listProp")).size(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        CountDownLabel::s_tickMs = 40;
    }

    void texts_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("59") << qint64(59) << QStringLiteral("不足1分钟");
        QTest::newRow("60") << qint64(60) << QStringLiteral("1分");
        QTest::newRow("3599") << qint64(3599) << QStringLiteral("59分");
        QTest::newRow("3600") << qint64(3600) << QStringLiteral("1时0分");
        QTest::newRow("86399") << qint64(86399) << QStringLiteral("23时59分");
        QTest::newRow("86400") << qint64(86400) << QStringLiteral("24时0分");
        QTest::newRow("89999") << qint64(89999) << QStringLiteral("24时0分");
        QTest::newRow("90000") << qint64(90000) << QStringLiteral("1天1时");
        QTest::newRow("two days") << qint64(2 * 86400) << QStringLiteral("2天0时");
        QTest::newRow("spent") << qint64(-5) << QStringLiteral("不足1分钟");
    }

    void texts()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(CountDownLabel::remainText(seconds), text);
    }

    // Each tick takes two seconds off; the text is there before the first tick.
    void countsDown()
    {
        CountDownLabel label(3600, 0);
        QCOMPARE(label.text(), QStringLiteral("1时0分"));
        QCOMPARE(label.remainSeconds(), qint64(3598));
        QTRY_COMPARE(label.text(), QStringLiteral("59分"));
        QVERIFY(label.isCounting());
        QCOMPARE(label.findChild<QLabel*>(QStringLiteral("label_CountDownLabel"))->property("status").toInt(), 0);
        CountDownLabel pink(60, 1);
        QCOMPARE(pink.findChild<QLabel*>(QStringLiteral("label_CountDownLabel"))->property("status").toInt(), 1);
    }

    // Expiry asks for the bag once, on the tick after the last second, or at
    // once for a label made without time left; later ticks ask nothing more.
    void oneReloadAtExpiry_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("one second left") << qint64(1) << false;
        QTest::newRow("nothing left") << qint64(0) << true;
    }

    void oneReloadAtExpiry()
    {
        QFETCH(qint64, seconds);
        QFETCH(bool, atOnce);
        const int before = reloads();
        CountDownLabel label(seconds, 0);
        QCOMPARE(label.text(), QStringLiteral("不足1分钟"));
        QCOMPARE(label.isCounting(), !atOnce);
        QTRY_VERIFY(!label.isCounting());
        QVERIFY(m_server.waitForRequest(QStringLiteral("BagCmd.listProp"), before + 1));
        // The ticking has ended, so no further reload can follow.
        QCOMPARE(reloads(), before + 1);
        QCOMPARE(label.text(), QStringLiteral("不足1分钟"));
    }
};

PELTRA_TEST_MAIN(TestCountDown)
#include "tst_countdown.moc"
