// Buying nobles: the purchase sheet's three offer kinds and its balance
// check, the noble manager's purchase and auto-renew against the local server
// (texts, signals, the record read back), the noble page opening the sheet,
// the chat-bubble prompt's level and the large-amount recharge dialog.
#include "live/manager/RLiveMgr.h"
#include "localserver/RLocalWallets.h"
#include "membership/LargeRecharge.h"
#include "membership/NobilityBubble.h"
#include "membership/NoblePayment.h"
#include "membership/rNobleMainWidget.h"
#include "membership/rNobleManager.h"
#include "membership/rPayment.h"
#include "rglobal/RBubbleConfigMgr.h"
#include "rglobal/RNobilityListMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/LocalServerFixture.h"
#include "support/ModalAnswer.h"
#include "support/PromiseProbe.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "widgets/MyMessageBox.h"

#include <QComboBox>
#include <QDateTime>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

// Bound, not copied: the fixture's id may be set up after this file's statics.
const QString& kMe = LocalServerFixture::kSignedInUser;

QString textOf(const QWidget* widget, const char* name)
{
    if (const auto* label = widget->findChild<QLabel*>(QLatin1String(name))) {
        return label->text();
    }
    const auto* button = widget->findChild<QPushButton*>(QLatin1String(name));
    return button ? button->text() : QStringLiteral("<missing>");
}

} // namespace

class TestNoblePurchase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kMe);
        const QString tables = peltra::test::sourceDir() + QStringLiteral("/src/resources/world/dataTable/");
        QVERIFY(RNobilityListMgr::getInstance()->loadNobleConsumeInfoListTable(tables + "NobleConsume.json"));
        QVERIFY(RNobilityListMgr::getInstance()->loadNobleConfigInfoListTable(tables + "NobleConfig.json"));
        rUserInfoManager::getInstance()->addUserInfo(QSharedPointer<rUserInfo>::create(kMe));
    }

    void cleanupTestCase() { m_server.stop(); }

    void cleanup()
    {
        m_server.server()->off(QStringLiteral("NobleCmd.getNobleInfo"));
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kMe);
    }

    // The offer follows the record: nothing held is a first opening, the held
    // or trial level is a renewal, a higher one an upgrade priced as the
    // difference; a short balance turns the button into the way to recharge.
    void offerKinds_data()
    {
        QTest::addColumn<int>("nobleId");
        QTest::addColumn<int>("trialId");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("beans");
        QTest::addColumn<int>("price");
        QTest::addColumn<QString>("rebate");
        QTest::addColumn<QString>("button");

        QTest::newRow("first opening") << 0 << 0 << 3 << 1000.0 << 300 << "首次开通"
                                       << "300元 确定支付";
        QTest::newRow("below one is level one") << 0 << 0 << 0 << 1000.0 << 30 << "返还100蓝钻"
                                                << "30元 确定支付";
        QTest::newRow("renewal") << 3 << 0 << 3 << 1000.0 << 240 << "续费开通"
                                 << "240元 立即续费";
        QTest::newRow("trial renewal") << 0 << 2 << 2 << 1000.0 << 80 << "续费开通"
                                       << "80元 立即续费";
        QTest::newRow("upgrade") << 2 << 0 << 3 << 1000.0 << 200 << "返还1000蓝钻"
                                 << "200元 确定支付";
        QTest::newRow("upgrade from the trial") << 4 << 1 << 3 << 1000.0 << 270 << "返还1350蓝钻"
                                                << "270元 确定支付";
        QTest::newRow("balance equal") << 0 << 0 << 3 << 300.9 << 300 << "首次开通"
                                       << "300元 确定支付";
        QTest::newRow("one short") << 0 << 0 << 3 << 299.0 << 300 << "首次开通"
                                   << "琥晶仍需1元,去充值";
    }

    void offerKinds()
    {
        QFETCH(int, nobleId);
        QFETCH(int, trialId);
        QFETCH(int, level);
        QFETCH(double, beans);
        QFETCH(int, price);
        QFETCH(QString, rebate);
        QFETCH(QString, button);
        const qint64 future = QDateTime::currentMSecsSinceEpoch() + 10LL * 86400000;
        m_server.on(QStringLiteral("NobleCmd.getNobleInfo"), [=](const RLocalRequest& request) {
            return LocalServerFixture::reply(1,
                LocalServerFixture::message(request.command,
                    { { "nobleId", nobleId }, { "overTime", double(nobleId ? future : 0) },
                        { "experienceNobleId", trialId }, { "experienceOverTime", double(trialId ? future : 0) } }));
        });
        QVERIFY(peltra::test::settle(rUserInfoManager::getInstance()->requestNobleInfo(kMe)).fulfilled);
        rUserInfoManager::getInstance()->setBlackBeanCount(beans);
        NoblePayment sheet;
        sheet.showNoble(level);
        QCOMPARE(sheet.nobleId(), qMax(level, 1));
        QCOMPARE(sheet.price(), price);
        QVERIFY2(textOf(&sheet, "labelInfo1").contains(rebate), qPrintable(textOf(&sheet, "labelInfo1")));
        QVERIFY(textOf(&sheet, "labelInfo1").contains(QStringLiteral("预计到账时间")));
        QVERIFY(textOf(&sheet, "labelInfo2").startsWith(QStringLiteral("使用有效期：1个月")));
        QCOMPARE(textOf(&sheet, "pushButtonBuy"), button);
        QCOMPARE(textOf(&sheet, "labelIngots"), QStringLiteral("您有%1琥晶可使用").arg(qint64(beans)));
        // Outside any room the beneficiary is nobody, without an arrow.
        auto* target = sheet.findChild<QComboBox*>(QStringLiteral("comboBoxTarget"));
        QCOMPARE(target->count(), 1);
        QCOMPARE(target->itemText(0), QStringLiteral("无"));
        QVERIFY(!target->isEnabled());
        QVERIFY(target->property("single").toBool());
    }

    // A short balance sends the user to the recharge centre's 琥晶 page and
    // keeps the sheet open; nothing is bought.
    void shortBalanceOpensTheRechargeCentre()
    {
        QVERIFY(peltra::test::settle(rUserInfoManager::getInstance()->requestNobleInfo(kMe)).fulfilled);
        rUserInfoManager::getInstance()->setBlackBeanCount(10);
        NoblePayment sheet;
        sheet.showNoble(3);
        sheet.sltConfirm();
        QVERIFY(rPayment::getInstance().isVisible());
        QCOMPARE(rPayment::getInstance().rechargeType(), 1);
        QVERIFY(sheet.isVisible());
        QTest::qWait(50);
        QVERIFY(m_server.requests(QStringLiteral("NobleCmd.buyNoble")).isEmpty());
        rPayment::getInstance().close();
    }

    // Paying buys the level on the server (琥晶 taken off, record changed),
    // announces it and says "支付成功"; the sheet closes.
    void purchaseOnTheServer()
    {
        QVERIFY(peltra::test::settle(rUserInfoManager::getInstance()->requestNobleInfo(kMe)).fulfilled);
        RLocalWallets* wallets = RLocalWallets::of(*m_server.server());
        const double before = wallets->beans(kMe);
        rUserInfoManager::getInstance()->setBlackBeanCount(before);
        QSignalSpy bought(rNobleManager::getInstance(), &rNobleManager::sigPurchaseNoble);
        NoblePayment sheet;
        sheet.showNoble(3);
        peltra::test::answerNextModal(QStringLiteral("知道了"));
        sheet.sltConfirm();
        QVERIFY(!sheet.isVisible());
        QTRY_VERIFY(peltra::test::lastModalAnswered());
        QVERIFY(peltra::test::lastModalTexts().contains(QStringLiteral("支付成功")));
        QCOMPARE(bought.count(), 1);
        QCOMPARE(bought.first().first().toBool(), true);
        QCOMPARE(wallets->beans(kMe), before - 300);
        const RLocalRequest request = m_server.lastRequest(QStringLiteral("NobleCmd.buyNoble"));
        qint32 level = 0;
        request.message->getInt32(QStringLiteral("nobleId"), level);
        QCOMPARE(level, 3);
        QVERIFY(request.message->hasField(QStringLiteral("anchorId")));
        QCOMPARE(rUserInfoManager::getInstance()->getUserInfo(kMe)->m_pNobleInfo->RenewNobleId, 3);
    }

    // The server's refusal shows its text; nothing is announced.
    void purchaseRefused()
    {
        m_server.onReply(
            QStringLiteral("NobleCmd.buyNoble"), LocalServerFixture::reply(2802, {}, QStringLiteral("琥晶不足")));
        QSignalSpy bought(rNobleManager::getInstance(), &rNobleManager::sigPurchaseNoble);
        peltra::test::answerNextModal(QStringLiteral("知道了"));
        rNobleManager::getInstance()->purchaseNoble(2, QString(), false);
        QTRY_VERIFY(peltra::test::lastModalAnswered());
        QVERIFY(peltra::test::lastModalTexts().join(QString()).startsWith(QStringLiteral("支付失败:")));
        QCOMPARE(bought.count(), 0);
    }

    // The request names no wish, so the record is read back from the server
    // rather than set to the wish; the texts name the action.
    void autoRenewReadsTheRecordBack()
    {
        m_server.on(QStringLiteral("NobleCmd.getNobleInfo"), [](const RLocalRequest& request) {
            return LocalServerFixture::reply(1,
                LocalServerFixture::message(
                    request.command, { { "nobleId", 3 }, { "overTime", 4102444800000.0 }, { "auto", false } }));
        });
        QVERIFY(peltra::test::settle(rUserInfoManager::getInstance()->requestNobleInfo(kMe)).fulfilled);
        m_server.onReply(QStringLiteral("NobleCmd.setAutoRenew"), LocalServerFixture::reply(1));
        const int reads = m_server.requests(QStringLiteral("NobleCmd.getNobleInfo")).size();
        QSignalSpy results(rNobleManager::getInstance(), &rNobleManager::sigNobleAutoCheckAction);
        rNobleManager::getInstance()->setAutoRenew(true, 1);
        QTRY_COMPARE(results.count(), 1);
        QCOMPARE(results.first().at(1).toString(), QStringLiteral("打开自动续费成功"));
        QVERIFY(m_server.waitForRequest(QStringLiteral("NobleCmd.getNobleInfo"), reads + 1));
        QVERIFY(m_server.lastRequest(QStringLiteral("NobleCmd.setAutoRenew")).message->fieldNames().isEmpty());
        QTest::qWait(50);
        // The server kept it off: so does the record.
        QCOMPARE(rUserInfoManager::getInstance()->getUserInfo(kMe)->m_pNobleInfo->bAuto, false);

        m_server.onReply(
            QStringLiteral("NobleCmd.setAutoRenew"), LocalServerFixture::reply(-200, {}, QStringLiteral("断开")));
        rNobleManager::getInstance()->setAutoRenew(false, 1);
        QTRY_COMPARE(results.count(), 2);
        QCOMPARE(results.at(1).at(0).toBool(), false);
        QCOMPARE(results.at(1).at(1).toString(), QStringLiteral("关闭自动续费失败:断开"));
    }

    // The noble page's buy button opens the sheet on the level shown; the
    // supernova has none.
    void pageOpensTheSheet()
    {
        QVERIFY(peltra::test::settle(rUserInfoManager::getInstance()->requestNobleInfo(kMe)).fulfilled);
        rUserInfoManager::getInstance()->setBlackBeanCount(5000);
        rNobleMainWidget page;
        page.showNobleLevel(4, true);
        QTRY_VERIFY(page.isVisible());
        QTRY_VERIFY(page.payment()->isVisible());
        QCOMPARE(page.payment()->nobleId(), 4);
        QCOMPARE(page.payment()->parentWidget(), static_cast<QWidget*>(&page));
        page.payment()->close();
        page.close();
    }

    // A noble-only bubble opens the noble page on the user's own level, not
    // on a level made from the bubble's id.
    void bubblePromptOpensTheOwnLevel()
    {
        QVERIFY(RBubbleConfigMgr::getInstance()->loadListTable(
            peltra::test::writeTable(QStringLiteral("tables/BubbleConfig.json"), QStringLiteral("BubbleConfig"),
                QJsonArray { QJsonObject { { "bubbleId", "102" }, { "bubbleType", "1" }, { "name", "黄金气泡" } } })));
        m_server.on(QStringLiteral("UserItemsCmd.getBubbleInfo"), [](const RLocalRequest& request) {
            return LocalServerFixture::reply(1,
                LocalServerFixture::message(request.command,
                    { { "totalBubbleInfos",
                        QJsonArray { QJsonObject { { "bubbleId", "102" }, { "name", "黄金气泡" }, { "isOwn", false },
                            { "isUse", false } } } } }));
        });
        NobilityBubble chooser;
        chooser.requestBubbleInfo();
        QAbstractButton* cell = nullptr;
        QTRY_VERIFY((cell = [&chooser]() -> QAbstractButton* {
            for (QAbstractButton* button : chooser.findChildren<QAbstractButton*>()) {
                if (button->property("bubbleId").toString() == QLatin1String("102")) {
                    return button;
                }
            }
            return nullptr;
        }()));
        cell->click();
        QSignalSpy opened(RLiveMgr::getInstance(), &RLiveMgr::sigOpenNobleIntroduce);
        peltra::test::answerNextModal(QStringLiteral("立即开通"));
        chooser.findChild<QPushButton*>(QStringLiteral("pushButtonConfirm"))->click();
        QTRY_COMPARE(opened.count(), 1);
        QCOMPARE(opened.first().at(0).toInt(), 0);
        QCOMPARE(opened.first().at(1).toBool(), false);
    }

    // The large-amount dialog: one instance with the bank texts; the service
    // button closes it, opens the service chat and tells the service account.
    void largeRecharge()
    {
        QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(
            peltra::test::writeTable(QStringLiteral("tables/SystemConfig.json"), QStringLiteral("SystemConfig"),
                QJsonArray { QJsonObject { { "configId", "55" }, { "configValue", "某某公司" } },
                    QJsonObject { { "configId", "56" }, { "configValue", "6222-0000-1111-2222" } },
                    QJsonObject { { "configId", "57" }, { "configValue", "某银行某支行" } } })));
        LargeRecharge& dialog = LargeRecharge::getInstance();
        QCOMPARE(&LargeRecharge::getInstance(), &dialog);
        QCOMPARE(textOf(&dialog, "labelAccount"), QStringLiteral("6222-0000-1111-2222"));
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("labelAccount"))->textInteractionFlags()
            & Qt::TextSelectableByMouse);
        int opened = 0;
        MyMessageBox::setCustomerServiceOpener([&opened] { ++opened; });
        dialog.show();
        dialog.findChild<QPushButton*>(QStringLiteral("pushButtonService"))->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(opened, 1);
        MyMessageBox::setCustomerServiceOpener(nullptr);
    }

private:
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestNoblePurchase)
#include "tst_noblepurchase.moc"
