// The live room's balance bar and the potential-user entry button.
#include "room/audience/rInfoBar.h"
#include "room/audience/rPotentialUserBtnWidget.h"
#include "service/users/rUserInfoManager.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

// Checks how balances are written with thousands separators, how the bar's two labels follow the
// shared user cache, and that a click inside the potential-user widget ends in one signal. The
// counts live in the rUserInfoManager singleton and outlast each bar, so the balance case sets
// them to zero before it builds one. The grouping and click cases are table-driven.
class TestAudienceBar : public QObject
{
    Q_OBJECT

private slots:
    void grouping_data()
    {
        QTest::addColumn<qlonglong>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0LL << "0";
        QTest::newRow("three digits") << 999LL << "999";
        QTest::newRow("four digits") << 1234LL << "1,234";
        QTest::newRow("six digits") << 123456LL << "123,456";
        QTest::newRow("seven digits") << 1234567LL << "1,234,567";
        QTest::newRow("beyond 32 bits") << 98765432101LL << "98,765,432,101";
        // Six digits behind a sign: grouping that counted the sign as a digit would give
        // "-,123,456".
        QTest::newRow("negative") << -123456LL << "-123,456";
    }

    void grouping()
    {
        QFETCH(qlonglong, value);
        QFETCH(QString, text);
        QCOMPARE(rInfoBar::groupThousands(value), text);
    }

    // Changes reach the labels while hidden; showing reads the cache again.
    void balancesFollowTheCache()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        users->setBlackBeanCount(0);
        users->setDiamondCount(0);
        rInfoBar bar;
        auto* beans = bar.findChild<QLabel*>(QStringLiteral("label_bean"));
        auto* diamonds = bar.findChild<QLabel*>(QStringLiteral("label_diamond"));
        QCOMPARE(beans->text(), QStringLiteral("0"));

        // The fraction is cut off, not rounded: 1234.9 has to read "1,234".
        users->setBlackBeanCount(1234.9);
        users->setDiamondCount(5000000000LL);
        QCOMPARE(beans->text(), QStringLiteral("1,234"));
        QCOMPARE(diamonds->text(), QStringLiteral("5,000,000,000"));

        // No count changes from here on, so only the show can replace the stale text.
        beans->setText(QStringLiteral("stale"));
        diamonds->setText(QStringLiteral("stale"));
        bar.show();
        QCOMPARE(beans->text(), QStringLiteral("1,234"));
        QCOMPARE(diamonds->text(), QStringLiteral("5,000,000,000"));
    }

    // A click on the caption or the arrow reaches the button beneath: one signal.
    void potentialUserClick_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("caption") << QPoint(20, 16);
        QTest::newRow("arrow") << QPoint(73, 17);
        QTest::newRow("edge") << QPoint(2, 2);
    }

    void potentialUserClick()
    {
        QFETCH(QPoint, at);
        rPotentialUserBtnWidget button;
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        button.stopFlash(); // before any initFlash: still usable
        QSignalSpy spy(&button, &rPotentialUserBtnWidget::sigPotentialUserChicked);
        // childAt() passes over children that are transparent for mouse events, so a caption or
        // arrow that took clicks itself would be found here instead of pushButton.
        QWidget* target = button.childAt(at);
        QVERIFY(target);
        QCOMPARE(target->objectName(), QStringLiteral("pushButton"));
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&button, at));
        QCOMPARE(spy.count(), 1);
    }
};

PELTRA_TEST_MAIN(TestAudienceBar)
#include "tst_audiencebar.moc"
