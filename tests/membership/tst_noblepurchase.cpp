// Buying nobles: the noble manager's purchase and auto-renew against the
// local server (texts, signals, the record read back), the chat-bubble
// prompt's level and the large-amount recharge dialog.
#include "live/manager/RLiveMgr.h"
#include "localserver/RLocalWallets.h"
#include "membership/LargeRecharge.h"
#include "membership/NobilityBubble.h"
#include "membership/rNobleManager.h"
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
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        const QString tables = peltra::test::sourceDir() + QStringLiteral("/src/resources/world/dataTable/");
        QVERIFY(RNobilityListMgr::getInstance()->loadNobleConsumeInfoListTable(tables + "NobleConsume.json"));
        QVERIFY(RNobilityListMgr::getInstance()->loadNobleConfigInfoListTable(tables + "NobleConfig.json"));
        rUserInfoManager::getInstance()->addUserInfo(
            QSharedPointer<rUserInfo>::create(LocalServerFixture::kSignedInUser));
    }

    void cleanupTestCase() { m_server.stop(); }

    void cleanup()
    {
        m_server.server()->off(QStringLiteral("NobleCmd.getNobleInfo"));
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
    }

    // A purchase on the server: 琥晶 taken off, the record changed, the
    // purchase announced before "支付成功" shows.
    void purchaseOnTheServer()
    {
        QVERIFY(
            peltra::test::settle(rUserInfoManager::getInstance()->requestNobleInfo(LocalServerFixture::kSignedInUser))
                .fulfilled);
        RLocalWallets* wallets = RLocalWallets::of(*m_server.server());
        const double before = wallets->beans(LocalServerFixture::kSignedInUser);
        QSignalSpy bought(rNobleManager::getInstance(), &rNobleManager::sigPurchaseNoble);
        peltra::test::answerNextModal(QStringLiteral("知道了"));
        rNobleManager::getInstance()->purchaseNoble(3, QString(), true);
        QTRY_VERIFY(peltra::test::lastModalAnswered());
        QVERIFY(peltra::test::lastModalTexts().contains(QStringLiteral("支付成功")));
        QCOMPARE(bought.count(), 1);
        QCOMPARE(bought.first().first().toBool(), true);
        QCOMPARE(wallets->beans(LocalServerFixture::kSignedInUser), before - 300);
        const RLocalRequest request = m_server.lastRequest(QStringLiteral("NobleCmd.buyNoble"));
        qint32 level = 0;
        request.message->getInt32(QStringLiteral("nobleId"), level);
        QCOMPARE(level, 3);
        QString anchor = QStringLiteral("x");
        request.message->getString(QStringLiteral("anchorId"), anchor);
        QVERIFY(anchor.isEmpty());
        QCOMPARE(
            rUserInfoManager::getInstance()->getUserInfo(LocalServerFixture::kSignedInUser)->m_pNobleInfo->RenewNobleId,
            3);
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
        QVERIFY(
            peltra::test::settle(rUserInfoManager::getInstance()->requestNobleInfo(LocalServerFixture::kSignedInUser))
                .fulfilled);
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
        QCOMPARE(rUserInfoManager::getInstance()->getUserInfo(LocalServerFixture::kSignedInUser)->m_pNobleInfo->bAuto,
            false);

        m_server.onReply(
            QStringLiteral("NobleCmd.setAutoRenew"), LocalServerFixture::reply(-200, {}, QStringLiteral("断开")));
        rNobleManager::getInstance()->setAutoRenew(false, 1);
        QTRY_COMPARE(results.count(), 2);
        QCOMPARE(results.at(1).at(0).toBool(), false);
        QCOMPARE(results.at(1).at(1).toString(), QStringLiteral("关闭自动续费失败:断开"));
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
