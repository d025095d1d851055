// The native gift panel's cells and pages without a server: prices, prank
// tags, the group-count choices, what a selected bag item offers, which bag
// items are shown, expired cells, the stamp grid, the gift-box cell painter
// and the first-recharge tips' texts and clock.
#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/rFirstRechargeBox.h"
#include "room/gift/RCooldownGift.h"
#include "room/gift/panel/rAdvancedGiftItem.h"
#include "room/gift/panel/rAdvancedGiftScroll.h"
#include "room/gift/panel/rChargeBoxTips.h"
#include "room/gift/panel/rGiftBoxDelegate.h"
#include "room/gift/panel/rGiftPrankItem.h"
#include "room/gift/panel/rGiftScroll.h"
#include "room/gift/panel/rStampScroll.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyleOptionViewItem>
#include <QtTest>

using peltra::test::writeTable;

namespace {

// This id appears twice in the loaded tables, as a row of the gift list and as the value of config
// entry 191. freeGiftChoice expects addFreeGift to place this very id, so both must stay the same.
const QString kFree = QStringLiteral("F1");

// Builds one row of the gift table. The defaults give a gift with no group maximum (-1), no start
// or end time (0) and no wait between sends (0), so a test row names only what matters to it.
QJsonObject gift(const QString& id, int maxGroup = -1, qint64 start = 0, qint64 end = 0, int interval = 0)
{
    // The times are seconds since the epoch, far below 2^53, so the cast to a JSON double loses
    // nothing.
    return { { "giftId", id }, { "giftName", "name-" + id }, { "price", 100 }, { "imageName", id + ".png" },
        { "maxGroupNum", maxGroup }, { "startTime", double(start) }, { "endTime", double(end) },
        { "sendInterval", interval } };
}

// Reads the number stored with each entry rather than its label, so the tests of the choices don't
// depend on wording such as "一心一意 1". An entry without a number would come out as 0 and fail the
// comparison.
QList<int> comboCounts(const QComboBox* combo)
{
    QList<int> counts;
    for (int i = 0; i < combo->count(); ++i) {
        counts << combo->itemData(i).toInt();
    }
    return counts;
}

// Finds a descendant at any depth by type and object name, and gives null if there is none. The
// callers use the result at once, so the names passed here must match the object names in the
// widgets.
template <typename T> T* child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

// Qt Test runs each private slot as a test, and one with a matching _data slot once per row. The
// tables sit in singletons filled once, while each test builds its own page or cell. State that
// outlives a test, such as cooldown locks, the tick length or a picture on disk, has to be put
// back by the test that changes it.
class TestNativeGiftPages : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots. If a check fails here, Qt Test runs none of the tests,
    // which would otherwise look up gifts and boxes in empty tables.
    void initTestCase()
    {
        // Validity times are set relative to the current second, so the rows keep their meaning
        // whenever the tests run: OLD1 and OLD2 ended 1000 seconds ago, EXPIRED 10 seconds ago,
        // and LATER has 100000 seconds left.
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QJsonArray gifts { gift(kFree), gift("G1"), gift("G4", 4), gift("G520", 520), gift("G8888", 8888),
            gift("G100", 100), gift("G0", 0), gift("OLD1", -1, now - 5000, now - 1000),
            gift("OLD2", -1, now - 5000, now - 1000), gift("LATER", -1, now - 5000, now + 100000),
            gift("EXPIRED", -1, 0, now - 10), gift("INT", -1, 0, 0, 30) };
        // One gift per goods kind, K1 to K25. bagSelection needs them because a bag item whose id
        // is not in the gift table gets no cell.
        for (int kind = 1; kind <= 25; ++kind) {
            gifts.append(gift(QStringLiteral("K%1").arg(kind)));
        }
        QVERIFY(RGiftListMgr::getInstance()->loadGiftListTable(
            writeTable(QStringLiteral("tables/GiftList.json"), QStringLiteral("GiftList"), gifts)));
        QVERIFY(RPublicConfigMgr::getInstance()->loadListTable(writeTable(QStringLiteral("tables/PublicConfig.json"),
            QStringLiteral("PublicConfig"), { QJsonObject { { "configId", "191" }, { "configValue", kFree } } })));
        // The number of "##" marks and of highlight values differs between these rows: BOX_TASK01
        // has two marks and one value, NO_TARGET two marks and three values, BOX_TASK04 one mark
        // and an empty value. tipsTexts relies on these mismatches.
        QVERIFY(rFirstRechargeBox::getInstance()->loadListTable(
            writeTable(QStringLiteral("tables/Box.json"), QStringLiteral("FirstRechargeBox"),
                { QJsonObject { { "boxId", "BOX_TASK01" }, { "title", "惊喜礼盒" }, { "targetCount", 10 },
                      { "taskDesc", "送出##个礼物\n再送##个" }, { "highlightValues", "3" } },
                    QJsonObject { { "boxId", "BOX_TASK04" }, { "title", "看播" }, { "targetCount", 600 },
                        { "taskDesc", "观看##分钟" }, { "highlightValues", "" } },
                    QJsonObject { { "boxId", "NO_TARGET" }, { "title", "T" }, { "targetCount", 0 },
                        { "taskDesc", "A##B##C" }, { "highlightValues", "x,y,z" } } })));
    }

    void prankCellPrices_data()
    {
        // Zero and anything below it read as free. Above that the digits are grouped by thousands
        // whatever the system locale, so 999 has no comma and 1314 becomes 1,314.
        QTest::addColumn<qint64>("price");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "免费";
        QTest::newRow("negative") << qint64(-5) << "免费";
        QTest::newRow("three digits") << qint64(999) << "999 钻石";
        QTest::newRow("four digits") << qint64(1314) << "1,314 钻石";
        QTest::newRow("seven digits") << qint64(1000000) << "1,000,000 钻石";
    }
    void prankCellPrices()
    {
        QFETCH(qint64, price);
        QFETCH(QString, text);
        rGiftPrankItem cell;
        cell.setPrice(price);
        QCOMPARE(child<QLabel>(&cell, "label_price")->text(), text);
        // The advanced cell writes its price the same way.
        rAdvancedGiftItem advanced;
        advanced.updatePrice(price);
        QCOMPARE(child<QLabel>(&advanced, "label_price")->text(), text);
    }

    void prankCellTags_data()
    {
        // None of the four tagged ids has a row in the gift table loaded above, so the tag and
        // card must follow from the id alone.
        QTest::addColumn<QString>("giftId");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("card");
        const QString hero = QStringLiteral("border-image: url(:/Activity/zg_bg_bk_hero.png);");
        const QString emo = QStringLiteral("border-image: url(:/Activity/zg_bg_bk_emo.png);");
        QTest::newRow("G28 pranks") << "G28"
                                    << "整蛊" << hero;
        QTest::newRow("G35 pranks") << "G35"
                                    << "整蛊" << hero;
        QTest::newRow("G29 rescues") << "G29"
                                     << "拯救" << emo;
        QTest::newRow("G36 rescues") << "G36"
                                     << "拯救" << emo;
        QTest::newRow("another gift: no card, no tag") << "G1"
                                                       << ""
                                                       << "";
    }
    void prankCellTags()
    {
        QFETCH(QString, giftId);
        QFETCH(QString, tag);
        QFETCH(QString, card);
        rGiftPrankItem cell;
        cell.setTag(giftId);
        QCOMPARE(child<QLabel>(&cell, "label_tag")->text(), tag);
        QCOMPARE(child<QLabel>(&cell, "label_bg")->styleSheet(), card);
        // Checked for every row, so the gift without a card must keep the hover border as well.
        QVERIFY(cell.styleSheet().contains(QStringLiteral("QRadioButton::hover { border: 2px solid #FCCF00; }")));
    }

    void prankCellFill()
    {
        rGiftPrankItem cell;
        // An empty id leaves the name blank but the tag at 整蛊, while G1 below ends with no tag.
        // Filling the same cell twice also shows that the second call replaces what the first one
        // left.
        cell.setGiftInfo(QString(), 0);
        QCOMPARE(cell.giftId(), QString());
        QCOMPARE(child<QLabel>(&cell, "label_tag")->text(), QStringLiteral("整蛊"));
        QVERIFY(child<QLabel>(&cell, "label_name")->text().isEmpty());

        cell.setGiftInfo(QStringLiteral("G1"), 0); // no picture on disk: name and price still shown
        QCOMPARE(child<QLabel>(&cell, "label_name")->text(), QStringLiteral("name-G1"));
        QCOMPARE(child<QLabel>(&cell, "label_price")->text(), QStringLiteral("100 钻石"));
        // This holds only while G1 has no picture on disk, which is why giftBoxCellPainter deletes
        // the one it writes.
        QVERIFY(child<QLabel>(&cell, "label_image")->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(child<QLabel>(&cell, "label_tag")->text(), QString());
    }

    void groupChoices_data()
    {
        QTest::addColumn<QString>("giftId");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<bool>("enabled");
        // The choices are the fixed steps that do not exceed the maximum, the maximum itself
        // included. With 4 only 1 remains, since the next step is 5; with 520 the list ends at
        // 520. A missing or zero maximum also leaves just 1.
        QTest::newRow("no maximum") << "G1" << QList<int> { 1 } << true;
        QTest::newRow("maximum 0") << "G0" << QList<int> { 1 } << true;
        QTest::newRow("maximum 4") << "G4" << QList<int> { 1 } << true;
        QTest::newRow("maximum 520") << "G520" << QList<int> { 1, 5, 10, 66, 188, 520 } << true;
        QTest::newRow("maximum 8888") << "G8888" << QList<int> { 1, 5, 10, 66, 188, 520, 1314, 3344, 8888 } << true;
    }
    void groupChoices()
    {
        QFETCH(QString, giftId);
        QFETCH(QList<int>, counts);
        QFETCH(bool, enabled);
        rGiftScroll page;
        page.addGift(giftId, GiftSendDiamond);
        // The spy is attached after the gift is added and before it is selected, so the single
        // signal expected below comes from the selection alone.
        QSignalSpy canSendAll(&page, &rGiftScroll::sigCanSendAll);
        page.selectGift(0);
        QCOMPARE(comboCounts(page.groupCombo()), counts);
        QCOMPARE(page.groupCombo()->isEnabled(), enabled);
        QCOMPARE(page.groupCombo()->itemData(0, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QCOMPARE(canSendAll.size(), 1);
        QCOMPARE(canSendAll.first().first().toBool(), true);
        // The closed combo shows the bare count once the queued update ran.
        QTRY_COMPARE(page.countLabel()->text(), QStringLiteral("1"));
        // The cell carries "maxGroup" only if the table gives a maximum of 0 or more. G0 has the
        // property and G1 (-1) does not, although both offer the same single choice.
        QCOMPARE(page.giftItems().first()->property("maxGroup").isValid(),
            RGiftListMgr::getInstance()->getGiftInfoById(giftId).maxGroupNum >= 0);
    }

    void freeGiftChoice()
    {
        rGiftScroll page;
        // The free gift's id comes from the config table, not from the caller. It is sent as a bag
        // item, so it differs from a diamond gift in three ways: a locked combo, the single count
        // 1 and no "send all".
        page.addFreeGift();
        QCOMPARE(page.giftCount(), 1);
        QAbstractButton* cell = page.giftItems().first();
        QCOMPARE(cell->property("giftId").toString(), kFree);
        QCOMPARE(cell->property("sendType").toInt(), int(GiftSendBag));
        // Only the presence of the property is checked, not its number.
        QVERIFY(cell->property("FreeGiftNum").isValid());
        QSignalSpy canSendAll(&page, &rGiftScroll::sigCanSendAll);
        page.selectGift(0);
        QCOMPARE(comboCounts(page.groupCombo()), QList<int> { 1 });
        QCOMPARE(page.groupCombo()->itemText(0), QStringLiteral("一心一意 1"));
        QVERIFY(!page.groupCombo()->isEnabled());
        QCOMPARE(canSendAll.size(), 1);
        QCOMPARE(canSendAll.first().first().toBool(), false);
    }

    void advancedGroupChoices_data()
    {
        QTest::addColumn<QString>("giftId");
        QTest::addColumn<QList<int>>("counts");
        QTest::newRow("no maximum") << "G1" << QList<int> { 1 };
        QTest::newRow("maximum 0") << "G0" << QList<int> { 1 };
        // The advanced page has its own steps, without the 5 of the ordinary page. A maximum of
        // 100 stops at 66, because the next step is 188.
        QTest::newRow("maximum 100") << "G100" << QList<int> { 1, 10, 66 };
        QTest::newRow("maximum 8888") << "G8888" << QList<int> { 1, 10, 66, 188, 520, 1314, 3344, 8888 };
    }
    void advancedGroupChoices()
    {
        QFETCH(QString, giftId);
        QFETCH(QList<int>, counts);
        rAdvancedGiftScroll page;
        stAuthorityGiftInfo rule;
        // Only the id is filled in; the count choices come from the gift table row that it names.
        rule.giftId = giftId;
        page.addGift(rule, GiftSendDiamond);
        page.selectGift(0);
        QCOMPARE(comboCounts(page.findChild<QComboBox*>(QStringLiteral("comboBoxNum"))), counts);
    }

    // What a selected bag item offers: the use button with its text, or the
    // send bar.
    void bagSelection_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("useText"); // empty: the send bar
        // The kind is put into the row name, so a failure tells which kind broke.
        for (int kind : { 6, 7, 8, 11, 13, 14, 15, 16, 17, 18, 22 }) {
            QTest::addRow("kind %d uses", kind) << kind << "使用";
        }
        QTest::newRow("kind 10 opens") << 10 << "打开";
        for (int kind : { 0, 1, 5, 12, 19, 20, 21, 23 }) {
            QTest::addRow("kind %d sends", kind) << kind << QString();
        }
    }
    void bagSelection()
    {
        QFETCH(int, kind);
        QFETCH(QString, useText);
        rGiftScroll page;
        // isVisible() is true only when all parents are shown too. Without this call both
        // visibility checks below would see false, whatever the selection did.
        page.show();
        RBagGoodsInfo goods;
        // The table has no K0, so kind 0 borrows the row of K1. The goods type is still 0, and
        // that is what decides between the use button and the send bar.
        goods.goodsId = QStringLiteral("K%1").arg(qMax(kind, 1));
        goods.num = 2;
        goods.goodsType = kind;
        page.addBagGoods(goods);
        QCOMPARE(page.giftCount(), 1);
        QSignalSpy canSendAll(&page, &rGiftScroll::sigCanSendAll);
        QSignalSpy clicked(&page, &rGiftScroll::sigGiftClicked);
        page.selectGift(0);
        QCOMPARE(clicked.size(), 1);
        auto* use = child<QPushButton>(&page, "pushButton_use");
        auto* send = child<QWidget>(&page, "frame_send");
        QCOMPARE(use->isVisible(), !useText.isEmpty());
        QCOMPARE(send->isVisible(), useText.isEmpty());
        if (!useText.isEmpty()) {
            QCOMPARE(use->text(), useText);
            // An item that is used or opened also turns "send all" off, while one that goes
            // through the send bar turns it on.
            QCOMPARE(canSendAll.first().first().toBool(), false);
        } else {
            QCOMPARE(canSendAll.first().first().toBool(), true);
        }
    }

    void bagItemsShown_data()
    {
        QTest::addColumn<QString>("goodsId");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("shown");
        // An item is shown if some are left or its state is 1, but only if its gift row exists and
        // has not run out. A count of 3 does not help an expired or unknown gift.
        QTest::newRow("counted") << "K1" << 3 << 0 << true;
        QTest::newRow("none left, state 1") << "K1" << 0 << 1 << true;
        QTest::newRow("none left, state 0") << "K1" << 0 << 0 << false;
        QTest::newRow("expired") << "EXPIRED" << 3 << 0 << false;
        QTest::newRow("not in the table") << "NOPE" << 3 << 0 << false;
    }
    void bagItemsShown()
    {
        QFETCH(QString, goodsId);
        QFETCH(int, num);
        QFETCH(int, status);
        QFETCH(bool, shown);
        rGiftScroll page;
        // Puts the empty view in front first, so the check below tells whether adding the item
        // switched the view, not which view the page happened to start with.
        page.showDefaultPage();
        RBagGoodsInfo goods;
        goods.goodsId = goodsId;
        goods.num = num;
        goods.status = status;
        page.addBagGoods(goods);
        QCOMPARE(page.giftCount(), shown ? 1 : 0);
        // The empty view stays until an item is placed.
        QCOMPARE(child<QStackedWidget>(&page, "stackedWidget")->currentWidget()->objectName(),
            shown ? QStringLiteral("page_pannel") : QStringLiteral("page_default"));
        if (shown) {
            QCOMPARE(page.giftItems().first()->property("BagGiftStatus").toInt(), status);
            QCOMPARE(page.giftItems().first()->property("sendType").toInt(), int(GiftSendBag));
        }
    }

    void expiredCellsLeaveTheirPlaces()
    {
        rGiftScroll page;
        // addGift takes expired gifts as well, unlike addBagGoods, so all five get a place. OLD1
        // and OLD2 are neighbours: a removal loop that skipped the entry after a removed one would
        // leave OLD2 behind.
        for (const char* id : { "G1", "OLD1", "OLD2", "LATER", "G4" }) {
            page.addGift(QString::fromLatin1(id), GiftSendDiamond);
        }
        page.removeExpiredGifts();
        QStringList left;
        for (QAbstractButton* cell : page.giftItems()) {
            left << cell->property("giftId").toString();
        }
        QCOMPARE(left, (QStringList { "G1", "LATER", "G4" }));
        // The count is of places handed out, not of cells still there. It stays at 5 with three
        // cells left.
        QCOMPARE(page.giftCount(), 5);
        page.addGift(QStringLiteral("NOT_IN_TABLE"), GiftSendDiamond); // no row: no cell, no place taken
        QCOMPARE(page.giftCount(), 5);
        // The new cell takes place 5, counted from 0. With four cells to a row that is row 5 / 4 =
        // 1 and column 5 % 4 = 1. Had the places been reused, it would land in row 0.
        page.addGift(QStringLiteral("G0"), GiftSendDiamond);
        auto* grid = child<QGridLayout>(&page, "gridLayoutGift");
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(page.giftItems().last()), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, 1);
        QCOMPARE(column, 1);
        QVERIFY(!grid->itemAtPosition(0, 1)); // the removed cells' places stay empty
    }

    // A click anywhere on a cell selects it, not only on its hidden indicator.
    void clickAnywhereSelects()
    {
        rGiftScroll page;
        page.addGift(QStringLiteral("G1"), GiftSendDiamond);
        page.addPrankGift(QStringLiteral("G4"), GiftSendDiamond);
        rAdvancedGiftItem advanced;
        stAuthorityGiftInfo rule;
        rule.giftId = QStringLiteral("G1");
        advanced.setGiftInfo(rule);
        // The click points are worked out from each cell's width and height, so the page needs a
        // size and must be shown for the layout to place the cells.
        page.resize(400, 300);
        page.show();
        advanced.show();
        QSignalSpy clicked(&page, &rGiftScroll::sigGiftClicked);
        for (QAbstractButton* cell : page.giftItems()) {
            QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, QPoint(cell->width() / 2, cell->height() - 8));
            // The class name in the message tells whether the ordinary or the prank cell ignored
            // the click.
            QVERIFY2(cell->isChecked(), qPrintable(cell->metaObject()->className()));
        }
        // One signal per click on the page's two cells. The advanced cell stands outside the page
        // and adds none.
        QCOMPARE(clicked.size(), 2);
        QTest::mouseClick(&advanced, Qt::LeftButton, Qt::NoModifier, QPoint(43, 80));
        QVERIFY(advanced.isChecked());
    }

    // The advanced cell's own "sendTimeInterval" follows the cooldown overlay
    // inside its body, which the page reads before every send.
    void advancedCellFollowsItsCooldown()
    {
        // The locks are static and outlive the page. They are cleared before the test so that the
        // cell starts free, and again at the end so that INT is not still locked for a later test.
        RCooldownGift::clearLocks();
        rAdvancedGiftScroll page;
        stAuthorityGiftInfo rule;
        rule.giftId = QStringLiteral("INT");
        page.addGift(rule, GiftSendDiamond);
        QAbstractButton* cell = page.buttonGroup()->buttons().first();
        // Comparing with a QVariant instead of calling toBool() also demands that the property
        // exists, since an unset one would read as false too.
        QCOMPARE(cell->property("sendTimeInterval"), QVariant(false));
        auto* item = qobject_cast<rAdvancedGiftItem*>(cell);
        QVERIFY(item->cooldown());
        QCOMPARE(item->cooldown()->parentWidget()->objectName(), QStringLiteral("frame_main"));
        // The test only sends the manager's signal and never touches the cell, so the property can
        // change only if the overlay hears the signal and the cell follows the overlay.
        emit rGiftManager::getInstance()->sigUpdateCooldownGiftData(SendIntervalCooldown, QStringLiteral("INT"), false);
        QTRY_COMPARE(cell->property("sendTimeInterval"), QVariant(true));
        RCooldownGift::clearLocks();
    }

    void prankCellsChangeTheGrid()
    {
        rGiftScroll page;
        page.addGift(QStringLiteral("G1"), GiftSendDiamond);
        auto* grid = child<QGridLayout>(&page, "gridLayoutGift");
        QCOMPARE(grid->contentsMargins(), QMargins(9, 0, 9, 0));
        // One prank cell is enough to change margins and spacing for the whole grid, even with an
        // ordinary gift already in it.
        page.addPrankGift(QStringLiteral("G28"), GiftSendDiamond);
        QCOMPARE(grid->contentsMargins(), QMargins(5, 0, 5, 0));
        QCOMPARE(grid->horizontalSpacing(), 2);
    }

    void stampGrid()
    {
        rStampScroll page(nullptr);
        StampInfo stamp;
        // Nine stamps fill two rows of four and start a third: the last has index 8, so row 8 / 4
        // = 2 and column 8 % 4 = 0.
        for (int i = 1; i <= 9; ++i) {
            stamp.stampId = QString::number(i);
            stamp.stampName = QStringLiteral("S%1").arg(i);
            page.addStamp(stamp);
        }
        // A stamp without an id gets no cell and takes no place, so the count stays at 9.
        stamp.stampId.clear();
        page.addStamp(stamp);
        QCOMPARE(page.stampCount(), 9);
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        page.grid()->getItemPosition(
            page.grid()->indexOf(page.stampItems().last()), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, 2);
        QCOMPARE(column, 0);
        page.selectStamp(0);
        QVERIFY(page.buttonGroup()->checkedButton());
        // Calling setChecked(false) on the checked button of an exclusive group has no effect in
        // Qt, so clearing the selection needs its own handling. A negative index asks for it.
        page.selectStamp(-1);
        QVERIFY(!page.buttonGroup()->checkedButton());
        page.clearStamps();
        QCOMPARE(page.stampCount(), 0);
        // Clearing must also restart the placing. If the old count lived on, this stamp would land
        // in row 2, column 1 instead of the first place.
        stamp.stampId = QStringLiteral("10");
        page.addStamp(stamp);
        page.grid()->getItemPosition(
            page.grid()->indexOf(page.stampItems().last()), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, 0);
        QCOMPARE(column, 0);
        page.selectStamp(5); // past the end: nothing
        QVERIFY(!page.buttonGroup()->checkedButton());
    }

    void stampWithoutRecipient()
    {
        rStampScroll page(nullptr);
        QSignalSpy notices(RLiveMgr::getInstance(), &RLiveMgr::sigPopupNotify);
        page.sltSetStamp(); // nothing checked: nothing happens
        QCOMPARE(notices.size(), 0);
        StampInfo stamp;
        stamp.stampId = QStringLiteral("1");
        page.addStamp(stamp);
        // The ready-made cell takes the next place after the ordinary stamp, so index 1 selects it
        // and both kinds are tried in the loop.
        page.addStampWidget(page.makeFunStampCell(stamp));
        for (int index : { 0, 1 }) {
            page.selectStamp(index);
            page.sltSetStamp();
        }
        // Each attempt with a checked stamp raises its own notice; the second is not swallowed
        // because the first has already been shown.
        QCOMPARE(notices.size(), 2);
        QCOMPARE(notices.first().first().toString(), QStringLiteral("当前无主播开播"));
    }

    void giftBoxCellPainter()
    {
        rGiftBoxDelegate delegate;
        // The size is the same for an empty option and an invalid index, so it depends on neither
        // the model nor the style.
        QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(50, 46));
        QVERIFY(delegate.giftPixmap(QStringLiteral("G1")).isNull());
        // A missing picture is not remembered. If the null result were cached, the file written
        // below would not be picked up by the next call.
        QCOMPARE(delegate.cachedImageCount(), 0);
        // Once the icon is on disk it is read (and kept at its own size).
        const QString path = RGiftListMgr::getInstance()->getGiftImagePathById(QStringLiteral("G1"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage wide(80, 20, QImage::Format_ARGB32);
        wide.fill(Qt::red);
        QVERIFY(wide.save(path, "PNG"));
        // An 80 x 20 picture comes back as 36 x 36, so the cell's icon size does not depend on the
        // shape of the file.
        QCOMPARE(delegate.giftPixmap(QStringLiteral("G1")).size(), QSize(36, 36));
        QCOMPARE(delegate.cachedImageCount(), 1);
        delegate.clearImageCache();
        QCOMPARE(delegate.cachedImageCount(), 0);
        QFile::remove(path);
    }

    void tipsTexts_data()
    {
        QTest::addColumn<QString>("boxId");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("num");
        const QString hi = QStringLiteral("<font color=#FDEB2A>%1</font>");
        // Each "##" takes the next highlight value in turn. The single "3" fills the first mark
        // and the second stays as written, while the line break becomes <br>. The progress stops
        // at the target, so 12 of 10 reads 10/10.
        QTest::newRow("more than the target") << "BOX_TASK01" << qint64(12) << "惊喜礼盒"
                                              << "送出" + hi.arg("3") + "个礼物<br>再送##个"
                                              << "<font color=#FDEB2A>【10/10】</font>";
        QTest::newRow("under the target") << "BOX_TASK01" << qint64(3) << "惊喜礼盒"
                                          << "送出" + hi.arg("3") + "个礼物<br>再送##个"
                                          << "<font color=#FDEB2A>【3/10】</font>";
        // An empty highlight field still counts as one value, an empty one, so the mark is
        // replaced by an empty coloured span and does not stay as "##".
        QTest::newRow("timed box, empty highlight") << "BOX_TASK04" << qint64(0) << "看播"
                                                    << "观看" + hi.arg("") + "分钟"
                                                    << "【00:00:00】";
        // A target of 0 leaves the progress text empty, and the third highlight is dropped because
        // there are only two marks.
        QTest::newRow("no target, extra highlights") << "NO_TARGET" << qint64(5) << "T"
                                                     << "A" + hi.arg("x") + "B" + hi.arg("y") + "C"
                                                     << "";
        QTest::newRow("unknown box") << "NOPE" << qint64(5) << ""
                                     << ""
                                     << "";
    }
    void tipsTexts()
    {
        QFETCH(QString, boxId);
        QFETCH(qint64, value);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, num);
        rChargeBoxTips tips;
        tips.resetTips(); // as opening the tips does before the reply
        tips.showBoxTask(boxId, value);
        QCOMPARE(child<QLabel>(&tips, "label_name")->text(), name);
        QCOMPARE(child<QLabel>(&tips, "label_text")->text(), text);
        QCOMPARE(child<QLabel>(&tips, "label_num")->text(), num);
        // This also holds for the unknown box: the tips open with empty texts and their closing is
        // already under way.
        QVERIFY(tips.isVisible());
        QVERIFY(tips.isClosePending());
        tips.resetTips();
        QVERIFY(child<QLabel>(&tips, "label_num")->text().isEmpty());
        // Matters most for the timed box, whose clock must stop on reset.
        QVERIFY(!tips.isTicking());
    }

    void tipsClock_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QStringList>("shown");
        // The value counts seconds, shown as hours, minutes and seconds. 86399 is 23:59:59; one
        // more gives 24:00:00, where the text stays instead of wrapping to zero.
        QTest::newRow("from zero") << qint64(0) << QStringList { "【00:00:00】", "【00:00:01】", "【00:00:02】" };
        QTest::newRow("across a day") << qint64(86399)
                                      << QStringList { "【23:59:59】", "【24:00:00】", "【24:00:00】" };
    }
    void tipsClock()
    {
        QFETCH(qint64, value);
        QFETCH(QStringList, shown);
        rChargeBoxTips tips;
        auto* num = child<QLabel>(&tips, "label_num");
        tips.showBoxTask(rChargeBoxTips::kTimedBoxId, value);
        // The text right after opening is the first entry, so three expected texts take two
        // updates. The loop never returns to the event loop, so the tips' own timer cannot add a
        // tick in between.
        QStringList seen { num->text() };
        while (seen.size() < shown.size()) {
            tips.updateElapsedTime(); // what each tick does
            seen << num->text();
        }
        QCOMPARE(seen, shown);
        // The clock runs by itself while the tips are up.
        QVERIFY(tips.isTicking());
        // The tick length is static and shared by all tips, so it is shortened only around the
        // call that starts the clock and put back before the wait.
        rChargeBoxTips::s_tickMs = 20;
        tips.showBoxTask(rChargeBoxTips::kTimedBoxId, value);
        rChargeBoxTips::s_tickMs = 1000;
        // Waiting for more than one step proves that the clock repeats. Starting from 86399 the
        // value has to pass 86400, so the limit of 24:00:00 applies to the text and not to the
        // counted value.
        const qint64 counted = tips.taskValue();
        QTRY_VERIFY(tips.taskValue() > counted + 1);
    }

    void tipsHideWhenFocusLeaves()
    {
        rChargeBoxTips tips;
        // A second top-level window for the focus to go to. It has to be activated before
        // setFocus, since only the active window holds the keyboard focus, and the change arrives
        // through the event loop, hence the waiting check.
        QLineEdit elsewhere;
        elsewhere.show();
        tips.showBoxTask(QStringLiteral("BOX_TASK01"), 1);
        QVERIFY(tips.isVisible());
        elsewhere.activateWindow();
        elsewhere.setFocus();
        QTRY_VERIFY(!tips.isVisible());
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the .moc include below must follow it. It
// brings in the meta-object code through which Qt Test finds the slots.
PELTRA_TEST_MAIN(TestNativeGiftPages)
#include "tst_nativegiftpages.moc"
