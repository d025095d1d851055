// The recharge centre window: the page chosen by showPayment, the balance and
// captions of each page, the package buttons built from the package lists,
// the custom amount, the selection read back, the idle state after a reset or
// a close, the pay channels, the banner, the diamond entry of the live
// manager, and where the window opens.
#include "live/manager/RLiveMgr.h"
#include "membership/rPayMentMgr.h"
#include "membership/rPayment.h"
#include "membership/rQRCode.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/rGiftManager.h"
#include "service/text/RNumberText.h"
#include "service/users/rUserInfoManager.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/Placement.h"
#include "support/PromiseProbe.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

// The result is 0 unless the message fills in another value, and `packages` treats 0 like anything
// else that is not 2.
int typeOf(const RLocalRequest& request)
{
    qint32 type = 0;
    request.message->getInt32(QStringLiteral("type"), type);
    return type;
}

// Builds one row of a package list. `showTips` feeds the caption of a diamond package ("60"
// becomes "60钻石"), `blackBean` that of a 琥晶 one (600 becomes "600琥晶"). The price is what
// labelMoney shows once the package is selected.
QJsonObject package(const QString& id, int price, double blackBean, const QString& showTips)
{
    return QJsonObject { { "id", id }, { "price", price }, { "blackBean", blackBean }, { "showTips", showTips } };
}

// Four diamond packages and two 琥晶 packages.
RRServerResponse packages(const RLocalRequest& request)
{
    QJsonArray list;
    // Type 2 is the diamond list and anything else gets the 琥晶 list, so the same handler serves
    // both pages of the window.
    if (typeOf(request) == 2) {
        list = QJsonArray { package("d1", 6, 0, "60"), package("d2", 30, 0, "300"), package("d3", 98, 0, "980"),
            package("d4", 198, 0, "1980") };
    } else {
        // The half in 3000.5 is there on purpose: a package caption keeps its fraction
        // ("3000.5琥晶"), while a 琥晶 balance is cut to whole units.
        list = QJsonArray { package("b1", 6, 600, ""), package("b2", 30, 3000.5, "") };
    }
    return LocalServerFixture::reply(1,
        LocalServerFixture::message(
            QStringLiteral("RechargeCmd.getRechargeData"), { { "rb_exchange_diamond", 100 }, { "list", list } }));
}

// Finds a widget of the recharge window by type and object name. The lookup has two steps: the
// frame must be a direct child of the window, then the search below it goes to any depth. When
// either is missing it logs the name and returns null; many tests use the pointer at once, so the
// warning is the hint to a renamed widget.
template <typename T> T* child(const char* name)
{
    // Below the window's own frame: the popups hold children of the same names.
    QFrame* frame = rPayment::getInstance().findChild<QFrame*>(QStringLiteral("frame"), Qt::FindDirectChildrenOnly);
    T* widget = frame ? frame->findChild<T*>(QLatin1String(name)) : nullptr;
    if (!widget) {
        qWarning() << "no child" << name;
    }
    return widget;
}

// A missing label gives a null string, so a comparison with real text fails with a readable
// message instead of crashing.
QString text(const char* name)
{
    QLabel* label = child<QLabel>(name);
    return label ? label->text() : QString();
}

// The package buttons in grid order, each with the text of its label.
QList<QRadioButton*> packageButtons()
{
    QList<QRadioButton*> buttons;
    QGridLayout* grid = child<QGridLayout>("gridLayout");
    // Index order is the order in which the items were added to the layout, which puts the custom
    // amount last. Items without a widget, or with another kind of widget, are skipped by the
    // cast; a missing grid gives an empty list.
    for (int i = 0; grid && i < grid->count(); ++i) {
        if (auto* button = qobject_cast<QRadioButton*>(grid->itemAt(i)->widget())) {
            buttons << button;
        }
    }
    return buttons;
}

// Reads the label inside each button, not the button's own text, because the captions live there.
// A hidden label is read as well.
QStringList packageTexts()
{
    QStringList texts;
    for (QRadioButton* button : packageButtons()) {
        texts << button->findChild<QLabel*>()->text();
    }
    return texts;
}

// QVERIFY in a helper returns from the helper only: if the table does not load, the calling test
// is marked as failed but runs on to its next line.
void loadSystemConfig(const QJsonArray& rows)
{
    QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(
        peltra::test::writeTable(QStringLiteral("tables/SystemConfig.json"), QStringLiteral("SystemConfig"), rows)));
}

// A null string writes a table without row 310, which is how `cleanup` clears the setting. The
// check is for null, not for empty, so an empty value would still be written as a row.
void loadPublicConfig(const QString& define310)
{
    QJsonArray rows;
    if (!define310.isNull()) {
        rows.append(QJsonObject { { "configId", "310" }, { "configValue", define310 } });
    }
    QVERIFY(RPublicConfigMgr::getInstance()->loadListTable(
        peltra::test::writeTable(QStringLiteral("tables/PublicConfig.json"), QStringLiteral("PublicConfig"), rows)));
}

} // namespace

// The tests drive the one `rPayment` instance of the process together with the shared user, config
// and payment managers, so what a test changes is still there for the next one. Qt Test runs the
// slots in the order they are declared, with `init` before and `cleanup` after every data row.
// Shared starting values come from `initTestCase`; a test that alters the balances or the package
// lists puts them back itself.
class TestPayment : public QObject
{
    Q_OBJECT

private slots:
    // Prepares what the whole run relies on: the log capture, the local server, user 10001 (shown
    // in labelName, copied to the clipboard and sent with the tracking event), the package lists
    // and the two balances.
    void initTestCase()
    {
        m_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        // The handler has to be in place before the request below, and the request has to be
        // settled before a test opens the window, since the package buttons are built from the
        // lists held by the manager.
        m_server.on(QStringLiteral("RechargeCmd.getRechargeData"), packages);
        QVERIFY(peltra::test::settle(rPayMentMgr::getInstance()->requestPaymentData()).fulfilled);
        // 1234567 makes the thousands separators visible ("1,234,567"); 999.9 shows that a 琥晶
        // balance is cut, not rounded ("999").
        rUserInfoManager::getInstance()->setDiamondCount(1234567);
        rUserInfoManager::getInstance()->setBlackBeanCount(999.9);
    }

    void cleanupTestCase()
    {
        rPayment::getInstance().close();
        m_server.stop();
        m_log.stop();
    }

    // Two tests look for exact lines in the log; clearing it first keeps a line from an earlier
    // test from satisfying them.
    void init() { m_log.clear(); }

    // Dropping row 310 brings back the payment-order channels, with AliPay as the default that
    // `resetAndCloseReturnToIdle` expects. Closing the window resets its selection and makes the
    // next `showPayment` a fresh opening that places the window again.
    void cleanup()
    {
        loadPublicConfig(QString());
        rPayment::getInstance().close();
    }

    // The web gift panel would cover the recharge centre: opening the centre
    // hides it, and the next gift-panel call shows the same window again.
    void showPaymentHidesTheGiftPanel()
    {
        QWidget giftPanel;
        int opened = 0;
        // Stands in for the web panel: the opener counts its calls and shows a plain widget. Both
        // callbacks refer to locals of this test, so they must be taken out again before it
        // returns.
        rGiftManager::setGiftPanelOpener([&](int, const QString&, const QString&) {
            ++opened;
            giftPanel.show();
        });
        rGiftManager::setGiftPanelHider([&] { giftPanel.hide(); });
        rGiftManager::getInstance()->showGiftPanel(1, QString(), QString(), true);
        QVERIFY(giftPanel.isVisible());
        rPayment::getInstance().showPayment(2);
        QVERIFY(!giftPanel.isVisible());
        QVERIFY(rPayment::getInstance().isVisible());
        rGiftManager::getInstance()->showGiftPanel(1, QString(), QString(), true);
        QVERIFY(giftPanel.isVisible());
        // The second call goes through the opener again and shows the same widget, so the count
        // goes from 1 to 2.
        QCOMPARE(opened, 2);

        // Without a gift panel in the client the centre still opens.
        rGiftManager::setGiftPanelOpener(nullptr);
        // With both callbacks gone, `showPayment` has to cope with there being no panel to hide.
        // The window is closed first so that its being visible afterwards can come only from the
        // new call.
        rGiftManager::setGiftPanelHider(nullptr);
        rPayment::getInstance().close();
        rPayment::getInstance().showPayment(1);
        QVERIFY(rPayment::getInstance().isVisible());
    }

    // Opened centred on the window it is asked from (the live window's
    // rectangle); opened again while up, it stays where the user put it.
    void opensOverTheLiveWindow()
    {
        // Kept for the whole test, because both centred openings are compared with its rectangle.
        const peltra::test::PcRectGuard live;
        rPayment& payment = rPayment::getInstance();
        payment.showPayment(2);
        QCOMPARE(payment.pos(), peltra::test::centredOn(&payment, live.rect()));
        // A position away from the centre, as if the user had dragged the window. The next call
        // changes the page as well, so the test also shows that switching pages does not move it.
        payment.move(7, 9);
        payment.showPayment(1);
        QCOMPARE(payment.pos(), QPoint(7, 9));
        // Closing ends the user's placement: the next opening is centred again rather than put
        // back at 7, 9.
        payment.close();
        payment.showPayment(2);
        QCOMPARE(payment.pos(), peltra::test::centredOn(&payment, live.rect()));
    }

    // Argument 1 selects the 琥晶 page, and the other values tried (2, 0 and 7) all end on the
    // diamond page. Paying with 琥晶 is offered on the diamond page alone, hence `coinShown` is
    // false in the first row.
    void showPaymentChoosesThePage_data()
    {
        QTest::addColumn<int>("argument");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("coinShown");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("packages");
        QTest::addColumn<QString>("firstPrice");

        // The captions are the server's packages in their order plus the custom button at the end,
        // so four diamond packages give five entries and two 琥晶 packages give three.
        const QStringList diamonds { "60钻石", "300钻石", "980钻石", "1980钻石", "自定义" };
        const QStringList beans { "600琥晶", "3000.5琥晶", "自定义" };
        QTest::newRow("1: 琥晶") << 1 << 1 << false << "999"
                                 << "琥晶" << beans << "6";
        QTest::newRow("2: diamonds") << 2 << 2 << true << "1,234,567"
                                     << "钻石" << diamonds << "6";
        QTest::newRow("0: diamonds") << 0 << 2 << true << "1,234,567"
                                     << "钻石" << diamonds << "6";
        QTest::newRow("7: diamonds") << 7 << 2 << true << "1,234,567"
                                     << "钻石" << diamonds << "6";
    }

    // Each row starts on the opposite page, so the expected state has to come from the call under
    // test and cannot be left over from the previous row.
    void showPaymentChoosesThePage()
    {
        QFETCH(int, argument);
        QFETCH(int, page);
        QFETCH(bool, coinShown);
        QFETCH(QString, balance);
        QFETCH(QString, unit);
        QFETCH(QStringList, packages);
        QFETCH(QString, firstPrice);
        rPayment& payment = rPayment::getInstance();
        // Start from the other page, with the agreement off.
        payment.showPayment(page == 1 ? 2 : 1);
        // `showPayment` must tick the agreement again by itself; the check further down would
        // prove nothing if the box were still ticked from before.
        child<QCheckBox>("checkBoxAgree")->setChecked(false);

        payment.showPayment(argument);
        QVERIFY(payment.isVisible());
        QCOMPARE(payment.rechargeType(), page);
        QCOMPARE(child<QRadioButton>("radioButtonBean")->isChecked(), page == 1);
        QCOMPARE(child<QRadioButton>("radioButtonDiamond")->isChecked(), page == 2);
        // isHidden tells whether the widget itself was hidden, whatever the state of its parents,
        // which is what choosing a page changes.
        QCOMPARE(!child<QRadioButton>("radioButtonCoin")->isHidden(), coinShown);
        QCOMPARE(text("labelValue"), balance);
        QCOMPARE(text("labelType"), unit);
        QCOMPARE(text("labelTextType"), unit + QStringLiteral("余额"));
        QCOMPARE(text("labelTextMoney"), QStringLiteral("充值") + unit);
        QCOMPARE(text("labelName"), QStringLiteral("10001"));
        QCOMPARE(packageTexts(), packages);
        // The first package is selected on opening, so labelMoney shows its price, 6 in both
        // lists, without a click.
        QVERIFY(packageButtons().first()->isChecked());
        QCOMPARE(text("labelMoney"), firstPrice);
        QVERIFY(child<QCheckBox>("checkBoxAgree")->isChecked());
        QCOMPARE(child<QRadioButton>("radioButtonBean")->text(), QStringLiteral("琥晶充值"));
        QCOMPARE(child<QRadioButton>("radioButtonCoin")->text(), QStringLiteral("琥晶支付"));

        // Showing the same page again keeps it.
        payment.showPayment(argument);
        QCOMPARE(payment.rechargeType(), page);
    }

    // Clicking the page buttons must do the same work as `showPayment`: change the type, the
    // captions and the packages. The sizes include the custom button, so 3 is two 琥晶 packages and
    // 5 is four diamond ones.
    void pageButtonsSwitchTheRechargeType()
    {
        rPayment& payment = rPayment::getInstance();
        payment.showPayment(2);
        QTest::mouseClick(child<QRadioButton>("radioButtonBean"), Qt::LeftButton);
        QCOMPARE(payment.rechargeType(), 1);
        QCOMPARE(text("labelTextType"), QStringLiteral("琥晶余额"));
        QCOMPARE(packageTexts().size(), 3);
        QTest::mouseClick(child<QRadioButton>("radioButtonDiamond"), Qt::LeftButton);
        QCOMPARE(payment.rechargeType(), 2);
        QCOMPARE(packageTexts().size(), 5);
    }

    void balanceFollowsTheCountsOfThePage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<double>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("diamonds, seven digits") << 2 << 1234567.0 << "1,234,567";
        QTest::newRow("diamonds, three digits") << 2 << 999.0 << "999";
        QTest::newRow("diamonds, four digits") << 2 << 1000.0 << "1,000";
        QTest::newRow("diamonds, zero") << 2 << 0.0 << "0";
        // Cut, not rounded: rounding would give 123,457.
        QTest::newRow("琥晶, truncated") << 1 << 123456.99 << "123,456";
    }

    void balanceFollowsTheCountsOfThePage()
    {
        QFETCH(int, page);
        QFETCH(double, count);
        QFETCH(QString, shown);
        // The window is already open when the counts change, so the label has to follow the change
        // itself and not just be filled on opening.
        rPayment::getInstance().showPayment(page);
        // A change of the other currency leaves the page's balance alone.
        if (page == 2) {
            rUserInfoManager::getInstance()->setBlackBeanCount(5);
            // Diamonds are a whole number, hence the cast from the double column; the 琥晶 count
            // below is passed with its fraction and loses it only in the label.
            rUserInfoManager::getInstance()->setDiamondCount(qlonglong(count));
        } else {
            rUserInfoManager::getInstance()->setDiamondCount(5);
            rUserInfoManager::getInstance()->setBlackBeanCount(count);
        }
        QCOMPARE(text("labelValue"), shown);
        // Back to the values of `initTestCase`, which the following rows and tests start from.
        rUserInfoManager::getInstance()->setDiamondCount(1234567);
        rUserInfoManager::getInstance()->setBlackBeanCount(999.9);
    }

    // The negative rows check that the sign is not counted as a digit: -123 has three digits and
    // gets no separator, -1234 gets one. The LL suffixes are needed because Qt Test checks the
    // type of each value against its column, and a plain int does not match qlonglong.
    void digitGroups_data()
    {
        QTest::addColumn<qlonglong>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("12") << 12LL << "12";
        QTest::newRow("123456") << 123456LL << "123,456";
        QTest::newRow("1234567890123") << 1234567890123LL << "1,234,567,890,123";
        QTest::newRow("-1234") << -1234LL << "-1,234";
        QTest::newRow("-123") << -123LL << "-123";
    }

    void digitGroups()
    {
        QFETCH(qlonglong, value);
        // This local hides the helper `text()` inside the test.
        QFETCH(QString, text);
        QCOMPARE(RNumberText::groupDigits(value), text);
    }

    void packagesAndTheCustomAmount()
    {
        rPayment& payment = rPayment::getInstance();
        payment.showPayment(2);
        const QList<QRadioButton*> buttons = packageButtons();
        QCOMPARE(buttons.size(), 5);
        QGridLayout* grid = child<QGridLayout>("gridLayout");
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        // The fifth button, index 4, lands in row 1, column 1. That is a grid filled row by row
        // with three columns: 4 / 3 = 1 and 4 % 3 = 1.
        grid->getItemPosition(grid->indexOf(buttons.at(4)), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, 1);
        QCOMPARE(column, 1);

        QTest::mouseClick(buttons.at(2), Qt::LeftButton);
        QCOMPARE(text("labelMoney"), QStringLiteral("98"));
        QCOMPARE(payment.money(), 98);
        // `getSelectedPayment` returns the list entry behind the checked button, so the id comes
        // from the server's third package.
        QCOMPARE(payment.getSelectedPayment()->id, QStringLiteral("d3"));
        // Only the checked package's label is enabled.
        QVERIFY(buttons.at(2)->findChild<QLabel*>()->isEnabled());
        QVERIFY(!buttons.at(0)->findChild<QLabel*>()->isEnabled());

        QRadioButton* custom = buttons.at(4);
        // Selecting the custom button swaps its label for a line edit. Until something is typed
        // the amount is 0, not the 98 of the package chosen before.
        QTest::mouseClick(custom, Qt::LeftButton);
        auto* edit = custom->findChild<QLineEdit*>();
        QVERIFY(edit && !edit->isHidden());
        QVERIFY(custom->findChild<QLabel*>()->isHidden());
        QCOMPARE(payment.money(), 0);
        // 60000 is over the limit, so the field itself is rewritten to 50000 and the amount, the
        // label and the selection follow it. Text set from code emits textChanged but not
        // textEdited, so the limit also holds for text that was not typed by hand.
        edit->setText(QStringLiteral("60000"));
        QCOMPARE(edit->text(), QStringLiteral("50000"));
        QCOMPARE(payment.money(), 50000);
        QCOMPARE(text("labelMoney"), QStringLiteral("50000"));
        QCOMPARE(payment.getSelectedPayment()->price, 50000);
        // The id "-1" marks a custom amount, which has no package on the server.
        QCOMPARE(payment.getSelectedPayment()->id, QStringLiteral("-1"));

        edit->setText(QStringLiteral("123"));
        QCOMPARE(payment.money(), 123);
        // An empty field counts as 0. Zero is not a payable amount, so `getSelectedPayment`
        // returns null and logs the rejected price; callers have to check for null.
        edit->clear();
        QCOMPARE(payment.money(), 0);
        QVERIFY(!payment.getSelectedPayment());
        QVERIFY(m_log.lines().contains(QStringLiteral("Payment: 充值价格错误 0")));

        // Leaving the custom button empties its field and shows its label again.
        edit->setText(QStringLiteral("77"));
        // With 77 in the field, choosing the second package must give 30: the custom amount is
        // dropped, not kept for later.
        QTest::mouseClick(buttons.at(1), Qt::LeftButton);
        QVERIFY(edit->text().isEmpty());
        QVERIFY(edit->isHidden());
        QCOMPARE(payment.money(), 30);
    }

    void resetAndCloseReturnToIdle_data()
    {
        QTest::addColumn<bool>("byClose");
        QTest::newRow("resetPayment") << false;
        QTest::newRow("close") << true;
    }

    // Moves the selection, the channel, the captions and the confirm button away from their
    // defaults, then checks that `resetPayment` and the close button both bring them back. The
    // difference between the two is whether the window stays visible.
    void resetAndCloseReturnToIdle()
    {
        QFETCH(bool, byClose);
        rPayment& payment = rPayment::getInstance();
        payment.showPayment(2);
        // Created after `showPayment`, so the signal counted below comes from the reset or the
        // close alone.
        QSignalSpy aborted(&payment, &rPayment::sigAbortRequest);
        QTest::mouseClick(packageButtons().at(3), Qt::LeftButton);
        // Paying with 琥晶 also changes the unit and the amount caption, so those have to be
        // restored together with the channel.
        child<QRadioButton>("radioButtonCoin")->setChecked(true);
        QCOMPARE(payment.payType(), int(rPayment::E_Coin));
        QCOMPARE(text("labelUnit"), QStringLiteral("琥晶"));
        QCOMPARE(text("label_5"), QStringLiteral("所需琥晶"));
        // Disabled by hand, so that finding it enabled at the end is the work of the reset.
        child<QPushButton>("pushButtonConfirm")->setEnabled(false);
        if (byClose) {
            QTest::mouseClick(child<QPushButton>("pushButtonClose"), Qt::LeftButton);
            QVERIFY(!payment.isVisible());
        } else {
            payment.resetPayment();
            QVERIFY(payment.isVisible());
        }
        // Both ways announce the abort exactly once; listeners to the signal are not told twice
        // when the window closes.
        QCOMPARE(aborted.count(), 1);
        // After a close the buttons still exist in the hidden window, so the idle state can be
        // read without opening it again.
        QVERIFY(packageButtons().first()->isChecked());
        QCOMPARE(payment.money(), 6);
        QVERIFY(child<QPushButton>("pushButtonConfirm")->isEnabled());
        QCOMPARE(payment.payType(), int(rPayment::E_AliPay));
        QCOMPARE(text("labelUnit"), QStringLiteral("元"));
        QCOMPARE(text("label_5"), QStringLiteral("所需金额"));
        QVERIFY(payment.findChild<rQRCode*>()->isHidden());
    }

    // Value "1" turns on the shop channels. "0" and text that is not a number both mean payment
    // orders, so a broken setting falls back to those.
    void payChannelsFollowTheShopMode_data()
    {
        QTest::addColumn<QString>("define310");
        QTest::addColumn<bool>("shop");
        QTest::newRow("1: shops") << "1" << true;
        QTest::newRow("0: payment orders") << "0" << false;
        QTest::newRow("not a number") << "x" << false;
    }

    void payChannelsFollowTheShopMode()
    {
        QFETCH(QString, define310);
        QFETCH(bool, shop);
        rPayment& payment = rPayment::getInstance();
        // The diamond page is used because the 琥晶 channel, which must stay in either mode, is
        // offered there.
        payment.showPayment(2);
        loadPublicConfig(define310); // the window follows the table's reload
        QCOMPARE(!child<QRadioButton>("radioButtonJingDong")->isHidden(), shop);
        QCOMPARE(!child<QRadioButton>("radioButtonTaoBao")->isHidden(), shop);
        QCOMPARE(!child<QRadioButton>("radioButtonAliPay")->isHidden(), !shop);
        QCOMPARE(!child<QRadioButton>("radioButtonWeChatPay")->isHidden(), !shop);
        QVERIFY(!child<QRadioButton>("radioButtonCoin")->isHidden());
        // The selection moves with the visible group: a channel that has just been hidden must not
        // stay the chosen one, so JingDong is selected in shop mode and AliPay otherwise.
        QCOMPARE(payment.payType(), int(shop ? rPayment::E_JingDong : rPayment::E_AliPay));
        QVERIFY(child<QRadioButton>(shop ? "radioButtonJingDong" : "radioButtonAliPay")->isChecked());
    }

    void missingOrEmptyListsShowNoPackages()
    {
        rPayment& payment = rPayment::getInstance();
        // Type 1 answers an empty list (nothing stored), type 2 only packages without id (an empty list stored).
        m_server.on(QStringLiteral("RechargeCmd.getRechargeData"), [](const RLocalRequest& request) {
            // The type 2 row has a price but no id, so it is dropped and leaves an empty list
            // behind, which differs from type 1, where no list is stored.
            const QJsonArray list = typeOf(request) == 2 ? QJsonArray { QJsonObject { { "price", 6 } } } : QJsonArray();
            return LocalServerFixture::reply(
                1, LocalServerFixture::message(QStringLiteral("RechargeCmd.getRechargeData"), { { "list", list } }));
        });
        QVERIFY(peltra::test::settle(rPayMentMgr::getInstance()->requestPaymentData()).fulfilled);
        // From here on the request count starts at zero, so the checks below see just what opening
        // the window sends.
        m_server.server()->clearRequests();

        payment.showPayment(1);
        QVERIFY(packageButtons().isEmpty());
        QVERIFY(!payment.getSelectedPayment());
        // With no button to select there is no payment either: the result is null and this line is
        // logged, as opposed to the price line of an empty custom field.
        QVERIFY(m_log.lines().contains(QStringLiteral("Payment: 选中项无效")));
        QVERIFY(m_server.requests(QStringLiteral("RechargeCmd.getRechargeData")).isEmpty());

        payment.showPayment(2);
        QVERIFY(packageButtons().isEmpty());
        // The stored but empty list makes the window ask the server again, unlike page 1 above. A
        // request covers one recharge type, so refreshing both takes two.
        QVERIFY(m_server.waitForRequest(QStringLiteral("RechargeCmd.getRechargeData"), 2));

        // The lists come back; the next opening builds the buttons.
        m_server.on(QStringLiteral("RechargeCmd.getRechargeData"), packages);
        // Also refills the shared manager with the full lists for the tests that follow.
        QVERIFY(peltra::test::settle(rPayMentMgr::getInstance()->requestPaymentData()).fulfilled);
        payment.showPayment(2);
        QCOMPARE(packageButtons().size(), 5);
    }

    void bannerFollowsItsSettings_data()
    {
        // The limits are a day either side of the current time, so the rows do not depend on when
        // the test runs.
        const QDateTime now = QDateTime::currentDateTime();
        const QString past = now.addDays(-1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        const QString future = now.addDays(1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("shown");
        QTest::newRow("not JSON") << "banner" << false;
        QTest::newRow("an array") << "[1]" << false;
        // The flag may arrive as text or as a number, and both forms have to be understood, for 1
        // as well as for 0.
        QTest::newRow("isShow text 1") << R"({"isShow":"1"})" << true;
        QTest::newRow("isShow number 1") << R"({"isShow":1})" << true;
        QTest::newRow("isShow text 0") << R"({"isShow":"0"})" << false;
        QTest::newRow("isShow number 0") << R"({"isShow":0})" << false;
        QTest::newRow("within its time")
            << QStringLiteral(R"({"isShow":"1","startTime":"%1","endTime":"%2"})").arg(past, future) << true;
        // Each limit also works alone: this row has no end time and the next one no start time.
        QTest::newRow("not started") << QStringLiteral(R"({"isShow":"1","startTime":"%1"})").arg(future) << false;
        QTest::newRow("ended") << QStringLiteral(R"({"isShow":"1","endTime":"%1"})").arg(past) << false;
        // An end time that cannot be parsed counts as no limit, so the banner stays.
        QTest::newRow("unreadable end") << R"({"isShow":"1","endTime":"soon"})" << true;
    }

    void bannerFollowsItsSettings()
    {
        QFETCH(QString, settings);
        QFETCH(bool, shown);
        // Row 110 holds the banner settings as JSON text and row 59 the tip line. The tables are
        // loaded before the window opens, and the tip line is expected whether or not the banner
        // is shown.
        loadSystemConfig({ QJsonObject { { "configId", "110" }, { "configValue", settings } },
            QJsonObject { { "configId", "59" }, { "configValue", "tip line" } } });
        rPayment::getInstance().showPayment(2);
        QCOMPARE(!child<QLabel>("label_banner")->isHidden(), shown);
        QCOMPARE(text("label_text"), QStringLiteral("tip line"));
    }

    void bannerClickOpensItsPage()
    {
        // The base ends with a slash and h5Url is relative, so joining them gives the full address
        // expected below.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("https://h5.example/"));
        loadSystemConfig(
            { QJsonObject { { "configId", "110" }, { "configValue", R"({"isShow":1,"h5Url":"act/1"})" } } });
        rPayment::getInstance().showPayment(2);
        // The click is seen as a signal of the live manager, so the test can check the address
        // without a browser.
        QSignalSpy opened(RLiveMgr::getInstance(), &RLiveMgr::sigOpenBrowser);
        QTest::mouseClick(child<QLabel>("label_banner"), Qt::LeftButton);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().at(0).toString(), QStringLiteral("https://h5.example/act/1"));
        QCOMPARE(opened.first().at(1).toBool(), false);
        QCOMPARE(opened.first().at(2).toBool(), false);
    }

    void copyPutsTheUserIdOnTheClipboard()
    {
        rPayment::getInstance().showPayment(2);
        QTest::mouseClick(child<QPushButton>("pushButton_copy"), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("10001"));
        const QList<LabelToast*> toasts = rPayment::getInstance().findChildren<LabelToast*>();
        // Toasts from earlier actions may still be children of the window, so it is enough that
        // one of them is visible with the right text.
        QVERIFY(std::any_of(toasts.begin(), toasts.end(),
            [](LabelToast* toast) { return toast->isVisible() && toast->text() == QStringLiteral("复制成功"); }));
    }

    void qrPopupShowsChannelAndAmount()
    {
        // A popup of its own, apart from the one inside the recharge window, so its signals can be
        // counted without the window reacting to them.
        rQRCode popup;
        QPixmap code(180, 180);
        code.fill(Qt::black);
        popup.showQRCode(30, QStringLiteral("微信"), code);
        QVERIFY(popup.isVisible());
        QCOMPARE(popup.findChild<QLabel*>(QStringLiteral("labelTitle"))->text(), QStringLiteral("微信支付"));
        QCOMPARE(popup.findChild<QLabel*>(QStringLiteral("labelTool"))->text(), QStringLiteral("请使用微信"));
        // The label holds rich text, so the comparison includes the markup: the amount large and
        // coloured, the unit small and white.
        QCOMPARE(popup.findChild<QLabel*>(QStringLiteral("labelMoney"))->text(),
            QStringLiteral("<font style = 'font-size:24px; color:#FF38C7;'>30</font>"
                           "<font style = 'font-size:16px; color:white;'> 元</font>"));
        QVERIFY(!popup.findChild<QLabel*>(QStringLiteral("labelQRCode"))->pixmap(Qt::ReturnByValue).isNull());

        QSignalSpy closed(&popup, &rQRCode::sigCloseEvent);
        // Hiding from code empties the amount but stays silent; sigCloseEvent is kept for the
        // user's own return button, checked below. A listener can therefore tell a cancelled
        // payment from a popup taken down by the program.
        popup.hideQRCode();
        QVERIFY(popup.isHidden());
        QCOMPARE(closed.count(), 0);
        QVERIFY(popup.findChild<QLabel*>(QStringLiteral("labelMoney"))->text().isEmpty());
        // An empty pixmap will do here, as this part is about the button and not the code.
        popup.showQRCode(6, QStringLiteral("支付宝"), QPixmap());
        QTest::mouseClick(popup.findChild<QPushButton*>(QStringLiteral("pushButtonReturn")), Qt::LeftButton);
        QVERIFY(popup.isHidden());
        QCOMPARE(closed.count(), 1);
    }

    void diamondEntryTracksAndOpensTheDiamondPage()
    {
        rPayment& payment = rPayment::getInstance();
        // Leaves the window closed on the 琥晶 page, so that both the opening and the diamond page
        // must come from `trackDiamondEntry`.
        payment.showPayment(1);
        payment.close();
        QList<RLocalHttpRequest> tracked;
        connect(&m_server.server()->http(), &RLocalHttpServer::sigRequest, this, [&](const RLocalHttpRequest& request) {
            // Other requests may reach the same HTTP server, so only those to the tracking path
            // are collected.
            if (request.path == QLatin1String("/track/event")) {
                tracked << request;
            }
        });
        RLiveMgr::trackDiamondEntry();
        QVERIFY(payment.isVisible());
        QCOMPARE(payment.rechargeType(), 2);
        // The window opens within the call, but the tracking request travels through the event
        // loop, hence the wait.
        QTRY_COMPARE(tracked.size(), 1);
        // The body is form-encoded, which QUrlQuery reads like the query part of an address; the
        // fields are then compared one by one, whatever their order.
        const QUrlQuery form(QString::fromUtf8(tracked.first().body));
        QCOMPARE(tracked.first().method, QStringLiteral("POST"));
        QCOMPARE(form.queryItemValue(QStringLiteral("type")), QStringLiteral("7"));
        QCOMPARE(form.queryItemValue(QStringLiteral("subType")), QStringLiteral("12"));
        QCOMPARE(form.queryItemValue(QStringLiteral("diamondentry")), QStringLiteral("2"));
        QCOMPARE(form.queryItemValue(QStringLiteral("userId")), QStringLiteral("10001"));
    }

private:
    // One server for the whole run: handlers set by a test stay until they are replaced, which is
    // why the empty-list test installs `packages` again.
    LocalServerFixture m_server;
    peltra::test::LogCapture m_log;
};

PELTRA_TEST_MAIN(TestPayment)
#include "tst_payment.moc"
