/*
 * Feeds small JSON tables to the level, gift and web page managers and checks what the badge, the
 * tooltip and the titled message box make of them. The managers are shared objects: initTestCase
 * fills the level and gift tables once, and the later slots look their rows up by level or gift
 * id. The web page table is loaded inside its own test, because that test first checks the answers
 * given without it. Pictures are written as plain coloured files, so one pixel tells which file
 * was shown. Modal boxes are answered by a helper that has to be armed before the box opens.
 */
#include "support/ModalAnswer.h"
#include "support/TestMain.h"

#include "support/TableFixture.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RFunLevelMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "widgets/FunLevelBadge.h"
#include "widgets/MyTitleMessageBox.h"
#include "widgets/RFunLevelIcon.h"
#include "widgets/rGiftTooltip.h"

#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTextDocument>
#include <QtMath>

using peltra::test::writeTable;

namespace {

// Writes an 8 x 8 picture in one colour, making its folder first because QImage::save does not. A
// failed QVERIFY here marks the test as failed but returns from this helper only; the caller goes
// on.
void skinPicture(const QString& path, QColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "PNG"));
}

// A wealth-level table of 170 levels whose names are given per level.
QJsonArray funLevelRows()
{
    QJsonArray rows;
    for (int level = 1; level <= 170; ++level) {
        QJsonObject row;
        row.insert(QStringLiteral("level"), level);
        const QString tier = level <= 10 ? QStringLiteral("平民") : QStringLiteral("骑士长官");
        // Level 1 has a two-character name, level 2 a four-character one.
        const QString name = level == 1 ? QStringLiteral("平民")
            : level == 2                ? QStringLiteral("见习骑士")
                                        : tier + QString::number(level);
        // From level 3 on the name is the tier with the number behind it, so level 20 becomes a
        // six-character name and level 170 ends in 170. The width and cap tests depend on these
        // exact names.
        row.insert(QStringLiteral("levelName"), name);
        row.insert(QStringLiteral("tierName"), tier);
        row.insert(QStringLiteral("imageName"), QStringLiteral("%1.png").arg(level));
        row.insert(QStringLiteral("numberImage"), QStringLiteral("%1.png").arg(level));
        row.insert(QStringLiteral("flashName"), level > 100 ? QStringLiteral("funlevel_tier") : QString());
        rows.append(row);
    }
    return rows;
}

// price counts diamonds, 100 to the yuan as the tooltip rows show; 0 stands for a free gift. The
// picture name is made from the id.
QJsonObject gift(const QString& id, const QString& name, int price)
{
    QJsonObject row;
    row.insert(QStringLiteral("giftId"), id);
    row.insert(QStringLiteral("giftName"), name);
    row.insert(QStringLiteral("price"), price);
    row.insert(QStringLiteral("imageName"), id + QStringLiteral(".png"));
    return row;
}

} // namespace

// The slots share the managers' tables, so a table loaded in one slot is still there in the slots
// after it. Keep that in mind when adding or moving a test.
class TestTableWidgets : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the other slots and runs none of them if it fails. The four prices
    // cover a free gift and amounts in yuan with no, one and two decimals: 1000 is 10, 150 is 1.5
    // and 1 is 0.01.
    void initTestCase()
    {
        QVERIFY(RFunLevelMgr::getInstance()->loadFunLevelInfoListTable(
            writeTable(QStringLiteral("tables/FunLevel.json"), QStringLiteral("FunLevel"), funLevelRows())));
        QVERIFY(RGiftListMgr::getInstance()->loadGiftListTable(
            writeTable(QStringLiteral("tables/GiftList.json"), QStringLiteral("GiftList"),
                QJsonArray { gift(QStringLiteral("1"), QStringLiteral("免费小花"), 0),
                    gift(QStringLiteral("2"), QStringLiteral("跑车"), 1000),
                    gift(QStringLiteral("3"), QStringLiteral("啤酒"), 150),
                    gift(QStringLiteral("4"), QStringLiteral("糖果"), 1) })));
    }

    void styleSheetTakesTheTierColours_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("expected");
        // Levels below 1 have no tier, so the sheet is empty instead of falling back to the
        // colours of level 1.
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("-3") << -3 << QString();
        QTest::newRow("1") << 1
                           << QStringLiteral("#widget_container { background:qlineargradient(spread:pad, x1:0, y1:0, "
                                             "x2:1, y2:0, stop:0 rgba(117,122,125, 255), stop:1 rgba(73,75,85, "
                                             "255)); border:1px solid rgba(255, 255, 255, 0); border-radius:7px;}");
    }

    void styleSheetTakesTheTierColours()
    {
        QFETCH(int, level);
        QFETCH(QString, expected);
        QCOMPARE(funLevelStyleSheet(level), expected);
    }

    void borderColourChangesAtTheTierEdges_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("border");
        // The pairs 60/61 and 110/111 stand on both sides of a tier edge, so an edge that is off
        // by one fails here. Up to 60 the border has alpha 0 and is not seen, though it still
        // takes its pixel. 200 lies past the last level and gets the colours of 170.
        QTest::newRow("60") << 60 << QStringLiteral("rgba(255, 255, 255, 0)");
        QTest::newRow("61") << 61 << QStringLiteral("rgba(240, 237, 234, 255)");
        QTest::newRow("110") << 110 << QStringLiteral("rgba(247, 199, 0, 255)");
        QTest::newRow("111") << 111 << QStringLiteral("rgba(254, 196, 0, 255)");
        QTest::newRow("200 as 170") << 200 << QStringLiteral("rgba(255, 210, 104, 255)");
    }

    void borderColourChangesAtTheTierEdges()
    {
        QFETCH(int, level);
        QFETCH(QString, border);
        // Looks for the border part alone, so the background colours are left to the exact
        // comparison above; on failure the whole sheet is printed.
        QVERIFY2(funLevelStyleSheet(level).contains(QStringLiteral("border:1px solid ") + border),
            qPrintable(funLevelStyleSheet(level)));
    }

    void badgeWidthFollowsTheLevelName_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        // Width is 8 px for each character plus 26: 2 characters give 16 + 26 = 42, 4 give 32 + 26
        // = 58. Digits count like Chinese characters, so four of those and the number 20 make 6,
        // and 48 + 26 = 74.
        QTest::newRow("two characters") << 1 << QStringLiteral("平民") << 42;
        QTest::newRow("four characters") << 2 << QStringLiteral("见习骑士") << 58;
        QTest::newRow("six characters") << 20 << QStringLiteral("骑士长官20") << 8 * 6 + 26;
    }

    void badgeWidthFollowsTheLevelName()
    {
        QFETCH(int, level);
        QFETCH(QString, name);
        QFETCH(int, width);
        RFunLevelIcon badge;
        badge.setLevel(level);
        QCOMPARE(badge.findChild<QLabel*>(QStringLiteral("label_funLevel"))->text(), name);
        QCOMPARE(badge.width(), width);
        // The coloured container stays 4 px narrower than the badge, so both have to be resized
        // together: 42 outside, 38 inside.
        QCOMPARE(badge.findChild<QWidget*>(QStringLiteral("widget_container"))->width(), width - 4);
        QCOMPARE(badge.getLevelName(), name);
    }

    void badgeIgnoresLevelsBelowOneAndCapsAt170()
    {
        RFunLevelIcon badge;
        auto* name = badge.findChild<QLabel*>(QStringLiteral("label_funLevel"));
        auto* container = badge.findChild<QWidget*>(QStringLiteral("widget_container"));
        // Taken before the first setLevel, since refused levels are to leave exactly this sheet,
        // along with the name and the 42 x 20 size.
        const QString initialSheet = container->styleSheet();
        badge.setLevel(0);
        badge.setLevel(-3);
        QCOMPARE(name->text(), QStringLiteral("平民"));
        QCOMPARE(container->styleSheet(), initialSheet);
        QCOMPARE(badge.size(), QSize(42, 20));

        // The picture has to be on disk before setLevel(200), which shows it; green at one pixel
        // is enough, as the file has one colour.
        skinPicture(QStringLiteral("ui/funlevel/170.png"), Qt::green);
        badge.setLevel(200);
        // The name of level 200 from the table; colours, picture and stored name of 170.
        QCOMPARE(name->text(), RFunLevelMgr::getInstance()->getLevelNameByLevel(200, true));
        QCOMPARE(badge.getLevelName(), QStringLiteral("骑士长官170"));
        QCOMPARE(container->styleSheet(), funLevelStyleSheet(170));
        QCOMPARE(
            badge.findChild<QLabel*>(QStringLiteral("label_pic"))->pixmap(Qt::ReturnByValue).toImage().pixelColor(1, 1),
            QColor(Qt::green));

        badge.setSmallMode();
        QCOMPARE(badge.size(), QSize(20, 20));
        // The badge was not shown, so isVisible() would be false in either case; isHidden() tells
        // that the container itself was hidden.
        QVERIFY(container->isHidden());
    }

    void painterAdvancesPastTheBadge()
    {
        QImage image(200, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // x and y are handed over as variables because the painter moves x on past what it drew,
        // so that the next item of a row can start there. Level 0 draws nothing and must leave x
        // at 10.
        int x = 10;
        int y = 20;
        drawFunLevelBadge(&painter, x, y, 0, true);
        QCOMPARE(x, 10);
        drawFunLevelBadge(&painter, x, y, 12, true);
        QFont font(QStringLiteral("微软雅黑"));
        font.setPointSize(7);
        // The same font is measured on the same image, so that both use one resolution, and a
        // fraction is rounded up. A name 30.2 px wide counts as 31, which puts x at 10 + 31 + 27 =
        // 68; y stays.
        const int w = qCeil(
            QFontMetricsF(font, &image).horizontalAdvance(RFunLevelMgr::getInstance()->getLevelNameByLevel(12, true)));
        QCOMPARE(x, 10 + w + 27);
        QCOMPARE(y, 20);
        // The pen is left white after the call, so a caller that goes on drawing text has to set
        // its own colour.
        QCOMPARE(painter.pen().color(), QColor(Qt::white));
    }

    // Uses a level that no other test here draws, so that the first row has to read the file. The
    // order matters: paint, delete the file, paint again; red in the second row can come only from
    // the kept picture.
    void painterLoadsEachLevelPictureOnce()
    {
        const QString path = RFunLevelMgr::getInstance()->getLocalFunLevelImagePathById(33);
        skinPicture(path, Qt::red);
        auto paintRow = [] {
            QImage image(200, 40, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            int x = 0;
            int y = 20;
            drawFunLevelBadge(&painter, x, y, 33, true);
            // Ended before the pixel is read, so that the drawing is complete.
            painter.end();
            return image.pixelColor(10, 25);
        };
        QCOMPARE(paintRow(), QColor(Qt::red));
        // The file is read once: later rows are painted from memory.
        QVERIFY(QFile::remove(path));
        QCOMPARE(paintRow(), QColor(Qt::red));
    }

    void tooltipShowsThePriceInYuanAndDiamonds_data()
    {
        QTest::addColumn<QString>("giftId");
        QTest::addColumn<QString>("price");
        // Diamonds divided by 100 give the yuan, with no trailing zeros: 150 is written 1.5 and
        // not 1.50. The diamond count alone is coloured.
        QTest::newRow("1000") << "2" << QStringLiteral("10元/<font color = #0EF2D1>1000</font>钻石");
        QTest::newRow("150") << "3" << QStringLiteral("1.5元/<font color = #0EF2D1>150</font>钻石");
        QTest::newRow("1") << "4" << QStringLiteral("0.01元/<font color = #0EF2D1>1</font>钻石");
    }

    void tooltipShowsThePriceInYuanAndDiamonds()
    {
        QFETCH(QString, giftId);
        QFETCH(QString, price);
        rGiftTooltip tooltip;
        tooltip.setGiftId(giftId);
        auto* priceLabel = tooltip.findChild<QLabel*>(QStringLiteral("label_price"));
        auto* name = tooltip.findChild<QLabel*>(QStringLiteral("label_name"));
        QCOMPARE(priceLabel->text(), price);
        QVERIFY(!priceLabel->isHidden());
        QCOMPARE(name->pos(), QPoint(74, 16));
        QTextDocument plain;
        // The price is rich text, whose tags take no room on screen. The document strips them, so
        // the expected width is that of the readable text plus 95.
        plain.setHtml(price);
        QCOMPARE(tooltip.width(), QFontMetrics(priceLabel->font()).horizontalAdvance(plain.toPlainText()) + 95);
        QCOMPARE(tooltip.height(), 83);
    }

    void freeGiftShowsOnlyItsCentredName()
    {
        rGiftTooltip tooltip;
        tooltip.setGiftId(QStringLiteral("1"));
        auto* name = tooltip.findChild<QLabel*>(QStringLiteral("label_name"));
        QCOMPARE(name->text(), QStringLiteral("免费小花"));
        QVERIFY(tooltip.findChild<QLabel*>(QStringLiteral("label_price"))->isHidden());
        // With no price line below it the name moves down from 16 to 25, and the width now follows
        // the name instead of the price.
        QCOMPARE(name->pos(), QPoint(74, 25));
        QCOMPARE(tooltip.width(), QFontMetrics(name->font()).horizontalAdvance(QStringLiteral("免费小花")) + 95);

        const int width = tooltip.width();
        // An empty id leaves the tooltip as it was: name and width still belong to the gift set
        // before.
        tooltip.setGiftId(QString());
        QCOMPARE(name->text(), QStringLiteral("免费小花"));
        QCOMPARE(tooltip.width(), width);
    }

    void titledBoxSplitsTitleAndLinksTheConvention()
    {
        // The text up to the first line break becomes the title and the rest the body. The link
        // target is the convention's name in its brackets, not an address; linkUrl() turns it into
        // one later.
        MyTitleMessageBox box(nullptr, QStringLiteral("提示"), QStringLiteral("直播警告\n请遵守《文明公约》，文明直播"),
            QString(), QString(), QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
        QCOMPARE(box.titleText(), QStringLiteral("直播警告"));
        QCOMPARE(box.bodyText(),
            QStringLiteral("请遵守<a style='color:#0000FF;text-decoration:none;' href=\"《文明公约》\">"
                           "《文明公约》</a>，文明直播"));
        box.setText(QStringLiteral("没有标题"));
        QCOMPARE(box.titleText(), QString());
        QCOMPARE(box.bodyText(), QStringLiteral("没有标题"));
        // Two mentions, one link: the name is linked once in a text.
        QCOMPARE(box.addLinks(QStringLiteral("《文明公约》和《文明公约》")).count(QStringLiteral("<a ")), 1);
    }

    void conventionLinkComesFromTheWebPageTable()
    {
        MyTitleMessageBox box(nullptr, QStringLiteral("提示"), QStringLiteral("x"), QString(), QString(),
            QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
        QCOMPARE(box.linkUrl(QString()), QString());
        // Has to be checked before the table below is loaded: without a row for the convention
        // there is no address, and the answer is empty.
        QCOMPARE(box.linkUrl(QStringLiteral("《文明公约》")), QString());
        QJsonObject row;
        row.insert(QStringLiteral("defineId"), QStringLiteral("47"));
        row.insert(QStringLiteral("pageName"), QStringLiteral("convention"));
        row.insert(QStringLiteral("url"), QStringLiteral("https://pages.example/convention.html"));
        QVERIFY(rH5WebConfigMgr::getInstance()->loadListTable(
            writeTable(QStringLiteral("tables/H5WebConfig.json"), QStringLiteral("H5WebConfig"), { row })));
        // The box was built before the table was loaded and still finds the address, so the lookup
        // is made when asked and not in the constructor.
        QCOMPARE(box.linkUrl(QStringLiteral("《文明公约》")), QStringLiteral("https://pages.example/convention.html"));
        QCOMPARE(box.linkUrl(QStringLiteral("其他")), QString());

        // A clicked link opens its page in the client's browser; one without a page opens nothing.
        QSignalSpy browser(RLiveMgr::getInstance(), &RLiveMgr::sigOpenBrowser);
        QLabel* body = box.findChild<QLabel*>(QStringLiteral("label_MyTitleMessageBox"));
        QVERIFY(body);
        // Emitting the label's own signal takes the path of a real click without having to find
        // the link's place in the laid out text. Two links are followed, and the one with no page
        // must not reach the browser signal, hence the count of 1.
        emit body->linkActivated(QStringLiteral("《文明公约》"));
        emit body->linkActivated(QStringLiteral("其他"));
        QCOMPARE(browser.count(), 1);
        QCOMPARE(browser.first().at(0).toString(), QStringLiteral("https://pages.example/convention.html"));
        QCOMPARE(browser.first().at(1).toBool(), false);
        QCOMPARE(browser.first().at(2).toBool(), false);
    }

    void titledBoxAnswers()
    {
        // Armed first, because a modal call does not return until its box is closed. The first box
        // is left by its button and returns Ok, the second by its close button and returns Cancel.
        peltra::test::answerNextModal(QStringLiteral("知道了"));
        QCOMPARE(
            MyTitleMessageBox::showMessage(nullptr, QStringLiteral("提示"), QStringLiteral("内容"), true, QString()),
            int(QDialogButtonBox::Ok));
        peltra::test::answerNextModal(QStringLiteral("pushButtonClose"));
        QCOMPARE(MyTitleMessageBox::execMessage(
                     nullptr, QStringLiteral("提示"), QStringLiteral("内容"), QString(), QString()),
            int(QDialogButtonBox::Cancel));
        // A box that is not modal returns 0 at once, with no answer to wait for, so nothing is
        // armed here.
        QCOMPARE(
            MyTitleMessageBox::showMessage(nullptr, QStringLiteral("提示"), QStringLiteral("非模态"), false, QString()),
            0);
    }
};

PELTRA_TEST_MAIN(TestTableWidgets)
#include "tst_tablewidgets.moc"
