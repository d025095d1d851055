/*
 * Builds each membership popup, and the prank editor, on its own, drives it by direct calls,
 * clicks and scripted server replies, and reads the result from its child widgets by object name.
 * The server is started once and not restarted between tests, so requests add up over the run and
 * tests compare with a count taken beforehand where earlier requests could matter. Replies arrive
 * through the event loop, so checks on filled widgets wait for them, while checks that nothing was
 * sent first complete an exchange with the server.
 */
#include "support/EventRounds.h"
#include "support/LocalServerFixture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include "live/manager/RLiveMgr.h"
#include "membership/NobilityBubble.h"
#include "membership/NoblePayment.h"
#include "membership/RGuardsHelp.h"
#include "membership/RGuardsSuggest.h"
#include "membership/RGuardsWidget.h"
#include "membership/rFansShow.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/prank/rNewPrank.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

using peltra::test::LocalServerFixture;

namespace {

// Looks for a label first and then for a button of that name. If there is neither, the returned
// "<missing>" makes the comparison fail with a readable text instead of following a null pointer.
QString text(const QWidget* widget, const char* name)
{
    const auto* label = widget->findChild<QLabel*>(QLatin1String(name));
    if (label) {
        return label->text();
    }
    const auto* button = widget->findChild<QPushButton*>(QLatin1String(name));
    return button ? button->text() : QStringLiteral("<missing>");
}

} // namespace

class TestMemberPopups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }
    void cleanupTestCase() { m_server.stop(); }

    // Held by value by the live room and built before anyone signs in:
    // construction sends nothing and shows nothing.
    void constructionIsQuiet()
    {
        const int bubbles = m_server.requests(QStringLiteral("UserItemsCmd.getBubbleInfo")).size();
        const int fans = m_server.requests(QStringLiteral("FansClubCmd.getFansTopList")).size();
        NobilityBubble bubble;
        RGuardsWidget guards;
        RGuardsHelp help;
        RGuardsSuggest suggest;
        NoblePayment payment;
        rFansShow fansShow;
        rNewPrank prank;
        // The element type is written out because it cannot be deduced from pointers to seven
        // different classes. On failure the class name tells which popup showed itself.
        for (QWidget* widget :
            std::initializer_list<QWidget*> { &bubble, &guards, &help, &suggest, &payment, &fansShow, &prank }) {
            QVERIFY2(widget->isHidden(), widget->metaObject()->className());
        }
        // The order matters: work that the constructors put off runs first and could send
        // requests, and the exchange with the server then makes sure that these are counted.
        QVERIFY(peltra::test::runPosted());
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(QStringLiteral("UserItemsCmd.getBubbleInfo")).size(), bubbles);
        QCOMPARE(m_server.requests(QStringLiteral("FansClubCmd.getFansTopList")).size(), fans);
    }

    // Index 0 is the six-month button, not the first one; other indexes change nothing.
    void guardDurations_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("durationId");
        // The rows follow the button indexes, not the length of time. Price and days grow in step
        // with the months: 6 x 19800 = 118800 and 6 x 30 = 180, 12 x 19800 = 237600 and 12 x 30 =
        // 360.
        QTest::newRow("six months") << 0 << "118800" << 180 << "2";
        QTest::newRow("one month") << 1 << "19800" << 30 << "1";
        QTest::newRow("twelve months") << 2 << "237600" << 360 << "3";
        // Index 3 matches no button, so the card keeps the choice it was built with, one month.
        QTest::newRow("out of range") << 3 << "19800" << 30 << "1";
    }

    void guardDurations()
    {
        QFETCH(int, index);
        QFETCH(QString, price);
        QFETCH(int, days);
        QFETCH(QString, durationId);
        // A new card for each row, so the row that is out of range meets the initial choice and
        // not one left by the row before.
        RGuardsSuggest card;
        card.selectDuration(index);
        QCOMPARE(text(&card, "label_gjnum"), price);
        QCOMPARE(card.days(), days);
        QCOMPARE(card.durationId(), durationId);
    }

    // An empty anchor is refused; a new anchor is asked for and filled from
    // the reply; the same anchor again sends nothing; closing clears the card.
    void guardCardFillsFromTheReply()
    {
        RGuardsSuggest card;
        // Checked before a handler is installed; the refusal is told by the return value alone.
        QVERIFY(!card.setOpenInfo(QString()));
        m_server.on(QStringLiteral("LiveRoomCmd.getFansGroupData"), [](const RLocalRequest&) {
            return LocalServerFixture::reply(1,
                LocalServerFixture::message(QStringLiteral("LiveRoomCmd.getFansGroupData"),
                    { { QStringLiteral("fansGroupCount"), 7 }, { QStringLiteral("myOvertime"), 1700000000000LL },
                        { QStringLiteral("anchorName"), QString() } }));
        });
        // Earlier tests may have asked for the same command, so only the increase is checked
        // below.
        const int sent = m_server.requests(QStringLiteral("LiveRoomCmd.getFansGroupData")).size();
        QVERIFY(card.setOpenInfo(QStringLiteral("10002")));
        QTRY_COMPARE(text(&card, "label_anchornum"), QStringLiteral("成员：7"));
        // No name: the id stands in for it.
        QCOMPARE(text(&card, "label_anchorname"), QStringLiteral("10002"));
        // The card has not been shown yet, so isVisible() would be false for all its children.
        // isHidden() looks at the label's own state: a non-zero overtime brings out the renewal
        // labels.
        QVERIFY(!card.findChild<QLabel*>(QStringLiteral("label_xufei"))->isHidden());
        QVERIFY(text(&card, "label_xufeitime").startsWith(QStringLiteral("到期时间：")));
        QVERIFY(card.setOpenInfo(QStringLiteral("10002")));
        QVERIFY(peltra::test::syncWithServer());
        // One request for two calls: the second returns true because the card already holds this
        // anchor.
        QCOMPARE(m_server.requests(QStringLiteral("LiveRoomCmd.getFansGroupData")).size(), sent + 1);

        QSignalSpy help(&card, &RGuardsSuggest::sigGuardsHelp);
        QTest::mouseClick(card.findChild<QPushButton*>(QStringLiteral("pushButton_faq")), Qt::LeftButton);
        QCOMPARE(help.count(), 1);
        card.show();
        card.close();
        // Closing drops the anchor, sets the count to 0 and puts the join text back on the button,
        // so the next opening shows nothing of the last anchor.
        QVERIFY(card.anchorId().isEmpty());
        QCOMPARE(text(&card, "label_anchornum"), QStringLiteral("成员：0"));
        QCOMPARE(text(&card, "pushButton_join"), QStringLiteral("立即加入"));
    }

    // The fans panel lists the reply's members in order, counts them in the
    // title and offers to view the club to a member.
    void fansPanelListsTopMembers()
    {
        rFansShow panel;
        m_server.on(QStringLiteral("FansClubCmd.getFansTopList"), [](const RLocalRequest&) {
            return LocalServerFixture::reply(1,
                LocalServerFixture::message(QStringLiteral("FansClubCmd.getFansTopList"),
                    { { QStringLiteral("isFans"), true },
                        { QStringLiteral("vo"),
                            QJsonArray {
                                QJsonObject { { QStringLiteral("nickName"), QStringLiteral("甲") },
                                    { QStringLiteral("intimacySum"), 12345 }, { QStringLiteral("level"), 12 } },
                                QJsonObject { { QStringLiteral("nickName"), QStringLiteral("乙") },
                                    { QStringLiteral("intimacySum"), 999 } } } } }));
        });
        // The second argument is the number of members wanted and goes out as "limit".
        panel.requestFansTopList(QStringLiteral("10001"), 2);
        QVERIFY(m_server.waitForRequest(QStringLiteral("FansClubCmd.getFansTopList")));
        qint32 limit = 0;
        m_server.lastRequest(QStringLiteral("FansClubCmd.getFansTopList"))
            .message->getInt32(QStringLiteral("limit"), limit);
        QCOMPARE(limit, 2);
        QTRY_COMPARE(panel.itemCount(), 2);
        QCOMPARE(text(&panel, "label_title"), QStringLiteral("粉丝团（2）"));
        QCOMPARE(text(&panel, "pushButton_join"), QStringLiteral("查看粉丝团"));
        // Children are found in the order they were added, so the first row is the reply's first
        // member: 12345 / 10000 = 1.2345, shown as "1.2w".
        const QList<rFansItemr*> rows = panel.findChildren<rFansItemr*>();
        QCOMPARE(text(rows.at(0), "label_val"), QStringLiteral("1.2w"));

        // A failed reply keeps the rows.
        m_server.onReply(
            QStringLiteral("FansClubCmd.getFansTopList"), LocalServerFixture::reply(3, {}, QStringLiteral("x")));
        panel.requestFansTopList(QStringLiteral("10001"), 2);
        // Waits for the second request of this command: the first is the one above, and
        // constructionIsQuiet has checked that building the panel sends none.
        QVERIFY(m_server.waitForRequest(QStringLiteral("FansClubCmd.getFansTopList"), 2));
        QVERIFY(peltra::test::syncWithServer());
        // Here the exchange with the server comes first, so that the failed reply is back, and the
        // events run after it so that the panel has dealt with it before its rows are counted.
        QVERIFY(peltra::test::runPosted());
        QCOMPARE(panel.itemCount(), 2);
    }

    void intimacyText_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("expected");
        // From ten thousand on there is always one decimal, even a zero, unlike the contribution
        // text of the guard list: 10000 gives "1.0w", and 99999 / 10000 = 9.9999 rounds to
        // "10.0w".
        QTest::newRow("below ten thousand") << 9999 << "9999";
        QTest::newRow("ten thousand") << 10000 << "1.0w";
        QTest::newRow("rounded") << 99999 << "10.0w";
    }

    void intimacyText()
    {
        QFETCH(int, value);
        QFETCH(QString, expected);
        QCOMPARE(rFansItemr::intimacyText(value), expected);
    }

    // Owned bubbles come first after "无", four cells a row; the one in use is checked.
    void bubbleGridOrder()
    {
        NobilityBubble chooser;
        m_server.on(QStringLiteral("UserItemsCmd.getBubbleInfo"), [](const RLocalRequest&) {
            QJsonArray bubbles;
            for (int i = 1; i <= 5; ++i) {
                // The five bubbles not owned come first in the reply and the owned one last, so
                // finding it right after "无" shows that the chooser reorders them.
                bubbles.append(QJsonObject { { QStringLiteral("bubbleId"), QStringLiteral("u%1").arg(i) },
                    { QStringLiteral("name"), QStringLiteral("未拥有%1").arg(i) }, { QStringLiteral("isOwn"), false },
                    { QStringLiteral("isUse"), false } });
            }
            bubbles.append(QJsonObject { { QStringLiteral("bubbleId"), QStringLiteral("o1") },
                { QStringLiteral("name"), QStringLiteral("拥有") }, { QStringLiteral("isOwn"), true },
                { QStringLiteral("isUse"), true } });
            return LocalServerFixture::reply(1,
                LocalServerFixture::message(
                    QStringLiteral("UserItemsCmd.getBubbleInfo"), { { QStringLiteral("totalBubbleInfos"), bubbles } }));
        });
        chooser.requestBubbleInfo();
        QGridLayout* grid = chooser.findChild<QGridLayout*>(QStringLiteral("gridLayoutBubble"));
        QVERIFY(grid);
        // Six bubbles and the "无" cell make seven.
        QTRY_COMPARE(grid->count(), 7);
        // Gives "<empty>" for a position without a widget, so a wrong layout fails the comparison
        // instead of crashing the test.
        auto cellName = [grid](int row, int column) {
            QLayoutItem* item = grid->itemAtPosition(row, column);
            return item && item->widget() ? item->widget()->findChild<QLabel*>(QStringLiteral("label"))->text()
                                          : QStringLiteral("<empty>");
        };
        QCOMPARE(cellName(0, 0), QStringLiteral("无"));
        QCOMPARE(cellName(0, 1), QStringLiteral("拥有"));
        QCOMPARE(cellName(0, 2), QStringLiteral("未拥有1"));
        // Cell n lies in row n / 4, column n % 4. After "无" at 0 and the owned bubble at 1, the
        // third one not owned is cell 4, the start of the second row, and the fifth is cell 6, in
        // column 2.
        QCOMPARE(cellName(1, 0), QStringLiteral("未拥有3"));
        QCOMPARE(cellName(1, 2), QStringLiteral("未拥有5"));
        QLayoutItem* owned = grid->itemAtPosition(0, 1);
        QVERIFY(owned->widget()->findChild<QRadioButton*>(QStringLiteral("radioButton"))->isChecked());
    }

    // The guard page's placeholder shows on open and goes once guards exist;
    // its join button asks for the guard card with the one-month choice.
    void guardPagePlaceholderAndJoin()
    {
        RGuardsWidget page;
        QWidget* placeholder = page.findChild<QWidget*>(QStringLiteral("widget_defaulticon"));
        page.showContent();
        QVERIFY(!placeholder->isHidden());
        page.sltExistGuards();
        QVERIFY(placeholder->isHidden());
        page.setArrowX(42);
        // Only the arrow's x is set; it stays at the top edge, y = 0.
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("label_jiantou"))->pos(), QPoint(42, 0));
        QSignalSpy pay(RLiveMgr::getInstance(), &RLiveMgr::sigShowGuardsPay);
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("pushButton_defaulticon")), Qt::LeftButton);
        QCOMPARE(pay.count(), 1);
        // The 1 is the index that selectDuration takes for one month, not a number of months. The
        // anchor goes out empty, so whoever receives the signal has to know whose group is meant.
        QCOMPARE(pay.at(0).at(0).toInt(), 1);
        QVERIFY(pay.at(0).at(1).toString().isEmpty());
    }

    // Opening the editor restores, shows and keeps the lock; with no items
    // every item action is off.
    void prankEditorOpensLocked()
    {
        rNewPrank editor;
        editor.showEditor(true);
        QVERIFY(editor.isVisible());
        QVERIFY(editor.isEditLocked());
        // None of the four buttons has an item to act on, and the placeholder for the empty list
        // is out instead.
        for (const char* name : { "pushButtonUp", "pushButtonDown", "pushButtonDelete", "pushButtonSend" }) {
            QVERIFY2(!editor.findChild<QPushButton*>(QLatin1String(name))->isEnabled(), name);
        }
        QVERIFY(!editor.findChild<QWidget*>(QStringLiteral("widgetEmpty"))->isHidden());
    }

    // The editor's title picture stands over the window's top edge and ends
    // above the list laid over its lower part: no painted row of it is hidden.
    void prankEditorTitleIsNotCovered()
    {
        rNewPrank editor;
        auto* title = editor.findChild<QLabel*>(QStringLiteral("label_title"));
        auto* list = editor.findChild<QWidget*>(QStringLiteral("listView"));
        // Scaled to the label's size so that the picture's rows match the label's, and converted
        // so that each pixel has an alpha value to read. A picture that fails to load stays null
        // through both steps, which the check below catches.
        const QImage picture = QImage(QStringLiteral(":/Prank/Prank/ic_title.png"))
                                   .scaled(title->size())
                                   .convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!picture.isNull());
        // Finds the lowest row with a pixel that is not fully transparent. The break leaves only
        // the current row, so later rows overwrite the result; -1 remains if nothing is painted.
        int lastPainted = -1;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (qAlpha(picture.pixel(x, y)) > 0) {
                    lastPainted = y;
                    break;
                }
            }
        }
        QVERIFY(lastPainted >= 0);
        // The list covers the rows from its own y on, so the last painted row must lie strictly
        // above it. Both positions are relative to the parent, so they can be compared only while
        // title and list have the same one.
        QVERIFY2(title->y() + lastPainted < list->y(), qPrintable(QString::number(title->y() + lastPainted)));
    }

private:
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestMemberPopups)
#include "tst_memberpopups.moc"
