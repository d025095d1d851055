// Buying nobles: the privilege grid of a level, the purchase sheet's three
// offer kinds and its balance
// check, the noble manager's purchase and auto-renew against the local server
// (texts, signals, the record read back), the noble page opening the sheet,
// the chat-bubble prompt's level and the large-amount recharge dialog.
#include "live/manager/RLiveMgr.h"
#include "localserver/RLocalWallets.h"
#include "membership/LargeRecharge.h"
#include "membership/NobilityBubble.h"
#include "membership/NoblePayment.h"
#include "membership/NoblePreview.h"
#include "membership/rNobleImageItem.h"
#include "membership/rNobleImageWidget.h"
#include "membership/rNobleMainWidget.h"
#include "membership/rNobleManager.h"
#include "membership/rPayment.h"
#include "rglobal/RBubbleConfigMgr.h"
#include "rglobal/RImageCarInfoListMgr.h"
#include "rglobal/RNobilityListMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rglobal/rNoblePrivilegeMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/EventRounds.h"
#include "support/LocalServerFixture.h"
#include "support/ModalAnswer.h"
#include "support/PromiseProbe.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "support/WidgetTexts.h"
#include "widgets/MyMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::textOf;

namespace {

// Bound, not copied: the fixture's id may be set up after this file's statics.
const QString& kMe = LocalServerFixture::kSignedInUser;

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
        // The large-amount dialog reads its bank texts once, when the purchase
        // sheet first makes it.
        QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(
            peltra::test::writeTable(QStringLiteral("tables/SystemConfig.json"), QStringLiteral("SystemConfig"),
                QJsonArray { QJsonObject { { "configId", "55" }, { "configValue", "某某公司" } },
                    QJsonObject { { "configId", "56" }, { "configValue", "6222-0000-1111-2222" } },
                    QJsonObject { { "configId", "57" }, { "configValue", "某银行某支行" } } })));
        // The own record enters the cache as the signed-in client's does:
        // from the server's user detail, never through addUserInfo.
        QVERIFY(peltra::test::settle(rUserInfoManager::getInstance()->requestUserDetail(kMe, false, 0)).fulfilled);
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
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(QStringLiteral("NobleCmd.buyNoble")).isEmpty());
        rPayment::getInstance().close();
    }

    // Paying buys the level on the server (琥晶 taken off, record changed),
    // announces it and says "支付成功"; the sheet closes. The anchor holds
    // level 3 in the world: buying it again is a renewal, at its price.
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
        QCOMPARE(wallets->beans(kMe), before - 240);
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
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(peltra::test::runPosted());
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

    // The renewal toggle stands beside its whole text, in the font the
    // page draws it with.
    void autoRenewToggleBesideItsText()
    {
        rNobleMainWidget page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* text = page.findChild<QLabel*>(QStringLiteral("label_4"));
        auto* toggle = page.findChild<QCheckBox*>(QStringLiteral("checkBoxAuto"));
        QVERIFY(text && toggle);
        QCOMPARE(text->text(), QStringLiteral("到期自动续费"));
        const int textEnd = text->x() + text->fontMetrics().horizontalAdvance(text->text());
        QVERIFY2(toggle->x() >= textEnd,
            qPrintable(QStringLiteral("toggle at %1, text to %2").arg(toggle->x()).arg(textEnd)));
        QVERIFY(text->width() >= textEnd - text->x());
        QVERIFY(toggle->parentWidget()->rect().contains(toggle->geometry()));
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

    // The privilege grid of a level: which cells are lit, the "{0}" values,
    // the supernova's own texts and order, the lock and the missing icon.
    void privilegeGrid_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QList<int>>("lit");
        QTest::addColumn<QStringList>("texts"); // a part of each cell's text, in table order

        QTest::newRow("level 2") << "2" << QList<int> { 1, 4, 6, 8 } << QList<int> { 1 }
                                 << QStringList { "持续20天", "专属标识", "{0}{0}", "有返利" };
        QTest::newRow("level 5 keeps table order") << "5" << QList<int> { 1, 4, 6, 8 } << QList<int> { 6 }
                                                   << QStringList { "持续{0}天", "专属标识", "77", "有返利" };
        QTest::newRow("supernova puts its own first")
            << "100" << QList<int> { 1, 6, 8, 4 } << QList<int> { 1, 6, 8 }
            << QStringList { "超新星专属", "专属标识", "{0}{0}", "不能续费也无返利" };
    }

    void privilegeGrid()
    {
        QFETCH(QString, level);
        QFETCH(QList<int>, order);
        QFETCH(QList<int>, lit);
        QFETCH(QStringList, texts);
        loadGridTables();
        rNobleImageWidget grid;
        grid.initItems();
        const int held = grid.showLevel(level);
        QCOMPARE(held, lit.size());
        QCOMPARE(grid.findChild<QLabel*>(QStringLiteral("label_title"))->text(),
            QStringLiteral("专属特权%1/4").arg(lit.size()));
        auto* layout = grid.findChild<QGridLayout*>(QStringLiteral("gridLayout"));
        for (int place = 0; place < order.size(); ++place) {
            int row = -1;
            int column = -1;
            int rows = 0;
            int columns = 0;
            layout->getItemPosition(layout->indexOf(grid.item(order.at(place))), &row, &column, &rows, &columns);
            QCOMPARE(row * 6 + column, place);
        }
        const QList<int> ids { 1, 4, 6, 8 };
        for (int i = 0; i < ids.size(); ++i) {
            rNobleImageItem* item = grid.item(ids.at(i));
            const QString text = item->findChild<QLabel*>(QStringLiteral("label_text"))->text();
            QVERIFY2(text.contains(texts.at(i)), qPrintable(text));
            const bool owned = lit.contains(ids.at(i));
            QCOMPARE(item->findChild<QLabel*>(QStringLiteral("label_suo"))->isVisibleTo(item), !owned);
            // Only the lit icon of privilege 1 is on disk.
            const bool icon = owned && ids.at(i) == 1;
            QCOMPARE(!item->findChild<QLabel*>(QStringLiteral("label_icon"))->pixmap(Qt::ReturnByValue).isNull(), icon);
            QCOMPARE(item->findChild<QLabel*>(QStringLiteral("label"))->isVisibleTo(item), ids.at(i) == 6);
        }
    }

    // The level's mount: shown with its name where the mount table knows it,
    // the supernova's without "x30天", level 6's car further right.
    void privilegeGridMount_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("carX");

        QTest::newRow("level 6") << "6" << true << "九五至尊座驾 x30天" << 60;
        QTest::newRow("supernova") << "100" << true << "超新星贵族座驾" << 40;
        QTest::newRow("mount not in the table") << "5" << false << "" << 40;
    }

    void privilegeGridMount()
    {
        QFETCH(QString, level);
        QFETCH(bool, shown);
        QFETCH(QString, description);
        QFETCH(int, carX);
        loadGridTables();
        rNobleImageWidget grid;
        grid.initItems();
        grid.showLevel(level);
        auto* car = grid.findChild<QWidget*>(QStringLiteral("widget_car"));
        QCOMPARE(car->isVisibleTo(&grid), shown);
        if (shown) {
            QCOMPARE(grid.findChild<QLabel*>(QStringLiteral("label_description"))->text(), description);
            auto* picture = grid.findChild<QLabel*>(QStringLiteral("label_car"));
            QCOMPARE(picture->x(), carX);
            QVERIFY(!picture->pixmap(Qt::ReturnByValue).isNull());
        }
    }

    // On the noble centre, pressing a cell with a preview opens it over the
    // page; a cell without one opens nothing.
    void privilegeCellOpensItsPreview()
    {
        loadGridTables();
        rNobleMainWidget page;
        page.show();
        auto* grid = page.findChild<rNobleImageWidget*>();
        QVERIFY(grid);
        grid->initItems();
        grid->showLevel(QStringLiteral("5"));
        auto* preview = page.findChild<NoblePreview*>();
        QTest::mouseClick(grid->item(4)->findChild<QLabel*>(QStringLiteral("label_text")), Qt::LeftButton);
        QVERIFY(!preview->isVisible());
        QTest::mouseClick(grid->item(6)->findChild<QLabel*>(QStringLiteral("label_text")), Qt::LeftButton);
        QTRY_VERIFY(preview->isVisible());
        preview->close();
        page.close();
    }

private:
    // A privilege table of four cells (one held by no level, "{0}" values
    // shorter than the levels), the lit icon of the first on disk, and a
    // mount table that lacks level 5's car.
    static void loadGridTables()
    {
        QVERIFY(rNoblePrivilegeMgr::getInstance()->loadListTable(peltra::test::writeTable(
            QStringLiteral("tables/NoblePrivilege.json"), QStringLiteral("NoblePrivilege"),
            QJsonArray {
                QJsonObject { { "privilegeId", 1 }, { "privilegeName", "贵族勋章" }, { "privilegeDesc", "持续{0}天" },
                    { "lightIcon", "p1.png" }, { "greyIcon", "p1_grey.png" }, { "imageKey", 1 },
                    { "nobleIds", "1,2,100" }, { "descValues", "10,20" } },
                QJsonObject { { "privilegeId", 4 }, { "privilegeName", "标识" }, { "privilegeDesc", "专属标识" },
                    { "lightIcon", "p4.png" }, { "greyIcon", "p4_grey.png" }, { "imageKey", 1 }, { "nobleIds", "" } },
                QJsonObject { { "privilegeId", 6 }, { "privilegeName", "座驾" }, { "privilegeDesc", "{0}{0}" },
                    { "lightIcon", "p6.png" }, { "greyIcon", "p6_grey.png" }, { "imageKey", 1 },
                    { "nobleIds", "5,,100" }, { "descValues", "7" } },
                QJsonObject { { "privilegeId", 8 }, { "privilegeName", "返利" }, { "privilegeDesc", "有返利" },
                    { "lightIcon", "p8.png" }, { "greyIcon", "p8_grey.png" }, { "imageKey", 1 },
                    { "nobleIds", "100" } },
            })));
        QVERIFY(RImageCarInfoListMgr::getInstance()->loadImageCarInfoListTable(
            peltra::test::writeTable(QStringLiteral("tables/ImageCar.json"), QStringLiteral("ImageCar"),
                QJsonArray { QJsonObject { { "carId", "NobleCar6" }, { "carName", "九五至尊座驾" } },
                    QJsonObject { { "carId", "NobleCar100" }, { "carName", "超新星贵族座驾" } } })));
        QDir().mkpath(QStringLiteral("res/noble/1"));
        QImage icon(36, 36, QImage::Format_ARGB32);
        icon.fill(Qt::yellow);
        QVERIFY(icon.save(QStringLiteral("res/noble/1/p1.png")));
        QFile::remove(QStringLiteral("res/noble/1/p6.png"));
    }

    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestNoblePurchase)
#include "tst_noblepurchase.moc"
