// The badge over a head image under a prank and the strip of a voice prank's
// buyers: countdown texts and ends on a set clock, the badge's place over the
// head image, its pictures, the strip's rows and heights; and where the prank
// menu opens.
#include "room/prank/PrankClock.h"
#include "room/prank/RNewPrankMenuWidget.h"
#include "room/prank/rPrankHeadIcon.h"
#include "room/prank/rPrankVoiceUserList.h"
#include "support/Placement.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

qint64 g_now = 1700000000000;

void tick(QObject* widget)
{
    QVERIFY(QMetaObject::invokeMethod(widget, "sltOnTimeout"));
}

} // namespace

class TestPrankBadges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        prankclock::source() = [] { return g_now; };
    }

    void countdownText_data()
    {
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<QString>("text");
        QTest::newRow("two minutes five") << qint64(125000) << "02:05";
        QTest::newRow("a started second is dropped") << qint64(999) << "00:00";
        QTest::newRow("hours are dropped") << qint64(3600000 + 61000) << "01:01";
        QTest::newRow("a day or more") << qint64(24 * 3600 * 1000) << "";
        QTest::newRow("negative") << qint64(-1) << "";
    }
    void countdownText()
    {
        QFETCH(qint64, remaining);
        QFETCH(QString, text);
        QCOMPARE(prankclock::countdownText(remaining), text);
    }

    // Each tick counts down; the tick at or past the end signals once, while
    // the badge still names its user, then hides and forgets it.
    void badgeCountsDownToItsEnd()
    {
        QWidget parent;
        rPrankHeadIcon badge(&parent);
        badge.startCountdown(2, QStringLiteral("10001"), g_now + 125000, QRect(0, 0, 50, 50));
        badge.show();
        QString userAtEnd;
        connect(&badge, &rPrankHeadIcon::sigCountDownTimeout, this, [&] { userAtEnd = badge.m_anchorId; });
        QSignalSpy ended(&badge, &rPrankHeadIcon::sigCountDownTimeout);
        QCOMPARE(badge.countdownText(), QString()); // first set by the first tick
        tick(&badge);
        QCOMPARE(badge.countdownText(), QStringLiteral("02:05"));
        g_now += 1000;
        tick(&badge);
        QCOMPARE(badge.countdownText(), QStringLiteral("02:04"));
        g_now += 123001;
        tick(&badge);
        QCOMPARE(badge.countdownText(), QStringLiteral("00:00"));
        QCOMPARE(ended.count(), 0);
        g_now += 1000;
        tick(&badge);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(userAtEnd, QStringLiteral("10001"));
        QVERIFY(badge.isHidden());
        QVERIFY(badge.m_anchorId.isEmpty());
        // Stopping afterwards sends nothing more.
        badge.stopCountdown();
        QCOMPARE(ended.count(), 1);
    }

    // The 70 x 70 picture is centred on the head image, the countdown under it.
    void badgeSitsOverTheHeadImage_data()
    {
        QTest::addColumn<int>("avatarWidth");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("50 px head image") << 50 << QPoint(-10, -10);
        QTest::newRow("70 px head image") << 70 << QPoint(0, 0);
        QTest::newRow("41 px head image: halves truncate") << 41 << QPoint(-14, -14);
    }
    void badgeSitsOverTheHeadImage()
    {
        QFETCH(int, avatarWidth);
        QFETCH(QPoint, offset);
        QWidget parent;
        parent.resize(400, 300);
        parent.move(30, 40);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        rPrankHeadIcon badge(&parent);
        const QPoint corner(200, 100);
        badge.startCountdown(
            1, QStringLiteral("1"), g_now + 5000, QRect(parent.mapToGlobal(corner), QSize(avatarWidth, avatarWidth)));
        QCOMPARE(badge.pos(), corner + offset);
        QCOMPARE(badge.size(), QSize(70, 90));
        QCOMPARE(badge.findChild<QLabel*>(QStringLiteral("label_countDown"))->pos(), QPoint(18, 62));
    }

    // The voice set has pictures for kinds 1 to 3; a kind without one keeps
    // the picture shown before. The sticker set maps kinds 1 to 10 to the
    // image server's files.
    void badgePictures()
    {
        QWidget parent;
        rPrankHeadIcon badge(&parent);
        auto* image = badge.findChild<QLabel*>(QStringLiteral("label_image"));
        badge.startCountdown(2, QStringLiteral("1"), g_now + 5000, QRect(0, 0, 50, 50));
        QVERIFY(!image->pixmap(Qt::ReturnByValue).isNull());
        const qint64 shown = image->pixmap(Qt::ReturnByValue).cacheKey();
        badge.startCountdown(4, QStringLiteral("1"), g_now + 5000, QRect(0, 0, 50, 50));
        QCOMPARE(image->pixmap(Qt::ReturnByValue).cacheKey(), shown);
        for (int kind : { 1, 2, 3 }) {
            QVERIFY2(!QPixmap(badge.maskPath(kind)).isNull(), qPrintable(badge.maskPath(kind)));
        }
        QCOMPARE(badge.maskPath(4), QString());

        rPrankHeadIcon sticker(&parent);
        sticker.setMaskType();
        QCOMPARE(sticker.maskPath(1), QStringLiteral("rn/images/kvd/activity/foolVoice/xzz@2x.png"));
        QCOMPARE(sticker.maskPath(10), QStringLiteral("rn/images/kvd/activity/foolVoice/ic_fz.png"));
        QCOMPARE(sticker.maskPath(11), QString());
        // Kind 6 plays its animation instead, the countdown 3 px lower.
        sticker.startCountdown(6, QStringLiteral("1"), g_now + 5000, QRect(0, 0, 50, 50));
        QVERIFY(sticker.isAnimationShown());
        QVERIFY(sticker.findChild<QLabel*>(QStringLiteral("label_image"))->isHidden());
        QCOMPARE(sticker.findChild<QLabel*>(QStringLiteral("label_countDown"))->pos(), QPoint(18, 65));
    }

    // The first buyer goes to the top bar, every further one to a row;
    // expanded the strip grows by 25 px a row, six rows at most.
    void stripRowsAndHeights()
    {
        QWidget parent;
        parent.resize(300, 400);
        rPrankVoiceUserList strip(&parent);
        QCOMPARE(strip.height(), 43);
        auto* expand = strip.findChild<QPushButton*>(QStringLiteral("pushButton_expand"));
        auto* contract = strip.findChild<QCheckBox*>(QStringLiteral("checkBox_contract"));
        strip.addUser(QString(), QStringLiteral("10003"));
        QCOMPARE(strip.rowCount(), 0);
        expand->click(); // nothing to show
        QVERIFY(!strip.isExpanded());
        QCOMPARE(strip.height(), 43);
        strip.addUser(QString(), QStringLiteral("10004"));
        QCOMPARE(strip.rowCount(), 1);
        expand->click();
        QCOMPARE(strip.height(), 110);
        for (int i = 0; i < 6; ++i) {
            strip.addUser(QString(), QStringLiteral("2000%1").arg(i));
        }
        QCOMPARE(strip.rowCount(), 7);
        QCOMPARE(strip.height(), 235);
        contract->click();
        QCOMPARE(strip.height(), 43);
        strip.addUser(QString(), QStringLiteral("30000")); // collapsed: the height stays
        QCOMPARE(strip.height(), 43);
        strip.clearUsers();
        QCOMPARE(strip.rowCount(), 0);
        strip.addUser(QString(), QStringLiteral("10005")); // the top bar again
        QCOMPARE(strip.rowCount(), 0);
    }

    // The strip's end comes once at its end time; an end already past gives
    // none and no countdown text.
    // The menu opens centred on the live window also when the anchor has no
    // prank items (it says so then), not in the screen's corner.
    void menuOpensOverTheLiveWindow()
    {
        const peltra::test::PcRectGuard live;
        RNewPrankMenuWidget menu(nullptr);
        menu.loadPrankItems(QStringLiteral("10002"));
        QCOMPARE(menu.findChild<QLabel*>(QStringLiteral("label_noTxt"))->isVisibleTo(&menu), true);
        QCOMPARE(menu.pos(), peltra::test::centredOn(&menu, live.rect()));
    }

    void stripEnds()
    {
        QWidget parent;
        rPrankVoiceUserList strip(&parent);
        strip.show();
        QSignalSpy ended(&strip, &rPrankVoiceUserList::sigCountDownTimeout);
        strip.startCountdown(g_now + 50);
        tick(&strip);
        QCOMPARE(strip.findChild<QLabel*>(QStringLiteral("label_countDown"))->text(), QStringLiteral("00:00"));
        QVERIFY(ended.wait(2000));
        QCOMPARE(ended.count(), 1);
        QVERIFY(strip.isHidden());

        strip.startCountdown(g_now - 1000);
        tick(&strip);
        QCOMPARE(strip.findChild<QLabel*>(QStringLiteral("label_countDown"))->text(), QString());
        QVERIFY(!ended.wait(200));
    }
};

PELTRA_TEST_MAIN(TestPrankBadges)
#include "tst_prankbadges.moc"
