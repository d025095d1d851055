// The live room's potential-user window: the four spending tiers and their
// time text, the period and order choices, paging at the end of the list,
// the empty state, and the row click that opens a user card.
#include "home/PotentialUserTier.h"
#include "home/RPotentialUserDelegate.h"
#include "home/RPotentialUserListWidget.h"
#include "live/manager/RLiveMgr.h"
#include "live/manager/RPotentialUserModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

// Requests are recorded and replies are scripted under this name, so each count, wait and clear
// below concerns this one command.
const QString kListCommand = QStringLiteral("PotentialUserCmd.getList");

// Shared by all tests and emptied in init(), so a line logged by an earlier test can't satisfy a
// later check.
peltra::test::LogCapture g_log;

// The fields of a list request that the tests compare. -1 is not a type or index that any test
// expects, so a number left unset fails the comparison.
struct ListRequest
{
    int type = -1;
    int index = -1;
    bool order = false;
};

ListRequest listRequest(const RLocalRequest& request)
{
    ListRequest fields;
    request.message->getInt32(QStringLiteral("type"), fields.type, -1);
    request.message->getInt32(QStringLiteral("index"), fields.index, -1);
    request.message->getBool(QStringLiteral("order"), fields.order, false);
    return fields;
}

// Builds a list reply with consecutive ids: page(20001, 8) gives 20001 to 20008 with money from
// 5000 to 40000. A count of 0 gives an empty list, whatever first is; the tests use that for both
// the empty state and the end of the list.
RRServerResponse page(int first, int count)
{
    QJsonArray rows;
    for (int i = 0; i < count; ++i) {
        rows.append(
            QJsonObject { { "userId", QString::number(first + i) }, { "nickName", QStringLiteral("萌新%1").arg(i) },
                { "rechargeTime", 1700000000000.0 }, { "money", 5000 * (i + 1) } });
    }
    return LocalServerFixture::reply(1, LocalServerFixture::message(kListCommand, { { "list", rows } }));
}

// The model comes from the live manager singleton and not from the window, so the tests can read
// the rows without going through the view.
RPotentialUserModel* model()
{
    return RLiveMgr::getInstance()->getPotentialUserModel();
}

// DisplayRole carries a whole PotentialUserInfo and not a text. Wait for the expected row count
// before calling this, since rows arrive asynchronously.
QString userAt(int row)
{
    return model()->data(model()->index(row), Qt::DisplayRole).value<PotentialUserInfo>().userId;
}

} // namespace

// Qt Test runs the private slots in declaration order and pairs each name with its _data slot. All
// tests share one server and the application's singletons, so a test must not depend on what an
// earlier one left behind.
class TestPotentialRoomList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        g_log.start();
        // A failure here makes Qt Test skip all the test functions, so none of them runs without a
        // server.
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    }

    void cleanupTestCase() { m_server.stop(); }

    // Runs before each test function and also before each row of a _data table.
    void init()
    {
        m_server.server()->reset();
        g_log.clear();
    }

    // Each upper bound is tested with its neighbour, which fixes the bounds as inclusive: 10000 is
    // still the first tier and 10001 the second. The same holds at 50000 and 100000.
    void tiers_data()
    {
        QTest::addColumn<int>("money");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("icon");
        QTest::newRow("1") << 1 << "可爱萌新"
                           << ":/PotentialUser/ic_ka.png";
        QTest::newRow("10000") << 10000 << "可爱萌新"
                               << ":/PotentialUser/ic_ka.png";
        QTest::newRow("10001") << 10001 << "帅气萌新"
                               << ":/PotentialUser/ic_sq.png";
        QTest::newRow("50000") << 50000 << "帅气萌新"
                               << ":/PotentialUser/ic_sq.png";
        QTest::newRow("50001") << 50001 << "有钱萌新"
                               << ":/PotentialUser/ic_yq.png";
        QTest::newRow("100000") << 100000 << "有钱萌新"
                                << ":/PotentialUser/ic_yq.png";
        QTest::newRow("100001") << 100001 << "土豪萌新"
                                << ":/PotentialUser/ic_th.png";
        // An empty name tells tiers() to expect no tier at all; zero and negative amounts belong
        // to none.
        QTest::newRow("0") << 0 << ""
                           << "";
        QTest::newRow("negative") << -300 << ""
                                  << "";
    }

    void tiers()
    {
        QFETCH(int, money);
        QFETCH(QString, name);
        QFETCH(QString, icon);
        const PotentialUserTier* tier = potentialUserTier(money);
        // One instant serves as both the spending time and the current time, so the text takes its
        // same-day form even if the test runs across midnight.
        const QDateTime now = QDateTime::currentDateTime();
        const QString text = potentialUserTierText(money, now.toMSecsSinceEpoch(), now);
        if (name.isEmpty()) {
            // No tier is a null pointer, so callers must check it before reading an icon or
            // colour.
            QVERIFY(!tier);
            QVERIFY(text.isEmpty());
            return;
        }
        QVERIFY(tier);
        QCOMPARE(tier->roomIcon, icon);
        // QPixmap gives a null pixmap for a path it can't load, so this proves that the icon is
        // really built into the resources, beyond the path being spelled right.
        QVERIFY(!QPixmap(tier->roomIcon).isNull());
        QCOMPARE(text, QStringLiteral("在%1进行了消费,是个").arg(now.toString(QStringLiteral("hh: mm"))) + name);
        QCOMPARE(tier->gradientFrom.alpha(), 8);
    }

    // The calendar day decides the format, not the time elapsed. Nearly fifteen hours within one
    // day show only the time, while 23:59 to 00:01, two minutes apart, shows the date as well.
    void timeText_data()
    {
        QTest::addColumn<QDateTime>("spent");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        const QDateTime today(QDate(2026, 12, 13), QTime(9, 5));
        QTest::newRow("today") << today << QDateTime(QDate(2026, 12, 13), QTime(23, 59)) << "09: 05";
        QTest::newRow("earlier day") << QDateTime(QDate(2024, 3, 1), QTime(9, 5))
                                     << QDateTime(QDate(2026, 12, 13), QTime(8, 0)) << "2024-03-01, 09: 05";
        QTest::newRow("yesterday late") << QDateTime(QDate(2026, 12, 12), QTime(23, 59))
                                        << QDateTime(QDate(2026, 12, 13), QTime(0, 1)) << "2026-12-12, 23: 59";
    }

    void timeText()
    {
        QFETCH(QDateTime, spent);
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        // The current time is passed in, so the fixed dates give the same result on whatever day
        // the test runs.
        QCOMPARE(potentialUserTimeText(spent.toMSecsSinceEpoch(), now), text);
    }

    // Today's list answered by the server: the rows arrive and the list shows,
    // without the order choice, which only the longer periods offer.
    void todayLoadsTheFirstPage()
    {
        RPotentialUserListWidget window;
        // isHidden() is used because the window isn't shown yet: isVisible() would be false for
        // every child and prove nothing.
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("widget_listView"))->isHidden());
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("widget_noStyle"))->isHidden());
        window.show();
        window.selectToday();
        QVERIFY(m_server.waitForRequest(kListCommand));
        const ListRequest sent = listRequest(m_server.lastRequest(kListCommand));
        // The period travels as type: 1 for today, 2 for three days, 3 for seven days, as the
        // tests below confirm.
        QCOMPARE(sent.type, 1);
        QCOMPARE(sent.index, 0);
        QCOMPARE(sent.order, false);
        QTRY_VERIFY(window.findChild<QWidget*>(QStringLiteral("widget_listView"))->isVisible());
        // No reply was scripted here, so the four rows come from the fixture's own data.
        QCOMPARE(model()->rowCount(), 4);
        QCOMPARE(userAt(0), QStringLiteral("10106"));
        QVERIFY(!window.findChild<QComboBox*>(QStringLiteral("comboBox"))->isVisible());
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("widget_noStyle"))->isHidden());
        // Lets pending events run first, so that a second request already queued would be counted.
        QCoreApplication::processEvents();
        QCOMPARE(m_server.requests(kListCommand).size(), 1);
    }

    // Reopening with today selected and "正序" chosen goes back to "倒序" and
    // asks exactly once, in that order.
    void reopeningReloadsTodayOnceInDescendingOrder()
    {
        RPotentialUserListWidget window;
        window.show();
        window.selectToday();
        QVERIFY(m_server.waitForRequest(kListCommand));
        auto* combo = window.findChild<QComboBox*>(QStringLiteral("comboBox"));
        // Index 1 is "正序" and is sent as order true. The change sends a request by itself, even
        // though the combo box is hidden for today.
        combo->setCurrentIndex(1);
        // The 2 counts from the start of the test, so it includes the request sent by
        // selectToday().
        QVERIFY(m_server.waitForRequest(kListCommand, 2));
        QCOMPARE(listRequest(m_server.lastRequest(kListCommand)).order, true);
        QTRY_VERIFY(window.findChild<QWidget*>(QStringLiteral("widget_listView"))->isVisible());

        m_server.server()->clearRequests();
        // Two things could ask for the list here: selectToday() itself and the combo box going
        // back to "倒序". The count of one below checks that they don't add up.
        window.selectToday();
        QVERIFY(m_server.waitForRequest(kListCommand));
        QCOMPARE(combo->currentText(), QStringLiteral("倒序"));
        QCOMPARE(window.currentOrder(), false);
        QCoreApplication::processEvents();
        QCOMPARE(m_server.requests(kListCommand).size(), 1);
        const ListRequest sent = listRequest(m_server.lastRequest(kListCommand));
        QCOMPARE(sent.type, 1);
        QCOMPARE(sent.order, false);
        QTRY_COMPARE(model()->rowCount(), 4);
    }

    void orderOfALongerPeriod()
    {
        RPotentialUserListWidget window;
        window.show();
        window.findChild<QRadioButton*>(QStringLiteral("radioButton_threeDaysAgo"))->setChecked(true);
        QVERIFY(m_server.waitForRequest(kListCommand));
        QTRY_VERIFY(window.findChild<QWidget*>(QStringLiteral("widget_listView"))->isVisible());
        auto* combo = window.findChild<QComboBox*>(QStringLiteral("comboBox"));
        QVERIFY(combo->isVisible());

        m_server.server()->clearRequests();
        combo->setCurrentIndex(1);
        // Checked before the event loop runs again: the old rows must go at the moment the order
        // changes, not when the new reply arrives.
        QCOMPARE(model()->rowCount(), 0);
        QVERIFY(m_server.waitForRequest(kListCommand));
        const ListRequest sent = listRequest(m_server.lastRequest(kListCommand));
        QCOMPARE(sent.type, 2);
        // A new order starts again from the first page, with the view scrolled back to the top.
        QCOMPARE(sent.index, 0);
        QCOMPARE(sent.order, true);
        QCOMPARE(window.findChild<QListView*>(QStringLiteral("listView"))->verticalScrollBar()->value(), 0);
        // The world's potential users of the three days before today.
        QTRY_COMPARE(model()->rowCount(), 2);
    }

    void emptyFirstPageShowsTheEmptyState()
    {
        m_server.onReply(kListCommand, page(1, 0));
        RPotentialUserListWidget window;
        window.show();
        window.findChild<QRadioButton*>(QStringLiteral("radioButton_sevenDaysAgo"))->setChecked(true);
        // The empty state depends on the reply, so it has to be waited for; the list must stay
        // hidden meanwhile.
        QTRY_VERIFY(window.findChild<QWidget*>(QStringLiteral("widget_noStyle"))->isVisible());
        QVERIFY(!window.findChild<QWidget*>(QStringLiteral("widget_listView"))->isVisible());
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("label_noStyleText"))->text(),
            QStringLiteral("暂时还没有萌新上榜，请期待~"));
        QCOMPARE(listRequest(m_server.lastRequest(kListCommand)).type, 3);
    }

    // Paging: one request at a time, a failed page is asked again with the
    // same index, an empty page adds the end-of-list row once.
    void pagingAtTheEndOfTheList()
    {
        m_server.onReply(kListCommand, page(20001, 8));
        RPotentialUserListWidget window;
        window.show();
        window.selectToday();
        QTRY_COMPARE(model()->rowCount(), 8);
        QScrollBar* bar = window.findChild<QListView*>(QStringLiteral("listView"))->verticalScrollBar();
        // The scroll range is only known after layout. With a maximum of 0 the end of the list
        // would equal its top and the calls below would test nothing.
        QTRY_VERIFY(bar->maximum() > 0);

        m_server.server()->clearRequests();
        // Holding the reply keeps the first page request pending while the other calls are made.
        m_server.holdReplies(kListCommand);
        window.sltGetPotentialUserList(bar->maximum() - 1);
        window.sltGetPotentialUserList(bar->maximum());
        window.sltGetPotentialUserList(bar->maximum());
        QVERIFY(m_server.waitForRequest(kListCommand));
        QVERIFY(window.isLoading());
        ListRequest sent = listRequest(m_server.lastRequest(kListCommand));
        // The index of the next page is the number of rows already loaded, here 8.
        QCOMPARE(sent.index, 8);
        QCOMPARE(sent.type, 1);
        QCOMPARE(m_server.requests(kListCommand).size(), 1);

        // The held request is lost with the connection: the page fails.
        m_server.cutConnection();
        // A failure must end the loading state too, or the list could never ask for another page.
        QTRY_VERIFY(!window.isLoading());
        // The client has to be connected again before the retry is sent.
        QVERIFY(m_server.waitForClient());
        m_server.holdReplies(kListCommand, false);
        m_server.onReply(kListCommand, page(1, 0));
        // Forgets the lost request, so that the wait below can only be met by the retry.
        m_server.server()->clearRequests();
        window.sltGetPotentialUserList(bar->maximum());
        QVERIFY(m_server.waitForRequest(kListCommand));
        QCOMPARE(listRequest(m_server.lastRequest(kListCommand)).index, 8);
        // Eight users plus the end-of-list row, which is a real model row with "none" as its user
        // id.
        QTRY_COMPARE(model()->rowCount(), 9);
        QCOMPARE(userAt(8), QStringLiteral("none"));
        QTRY_VERIFY(!window.isLoading());

        m_server.server()->clearRequests();
        QTRY_VERIFY(bar->maximum() > 0);
        window.sltGetPotentialUserList(bar->maximum());
        QVERIFY(m_server.waitForRequest(kListCommand));
        // The end-of-list row counts towards the index, hence 9. This second empty page must leave
        // the row count unchanged.
        QCOMPARE(listRequest(m_server.lastRequest(kListCommand)).index, 9);
        QTRY_VERIFY(!window.isLoading());
        QCOMPARE(model()->rowCount(), 9);
    }

    // A page that answers after the period changed belongs to the old list and
    // is dropped; the list's own reset asks for no page.
    void stalePageDroppedAndResetAsksNoPage()
    {
        // The ids reveal which request a row came from: today's first page is 1000 to 1019, its
        // second 1020 to 1039, and the first page of seven days 3000 to 3019.
        m_server.on(kListCommand, [](const RLocalRequest& request) {
            const ListRequest sent = listRequest(request);
            return page(sent.type * 1000 + sent.index, 20);
        });
        RPotentialUserListWidget window;
        window.show();
        window.selectToday();
        QTRY_COMPARE(model()->rowCount(), 20);
        QScrollBar* bar = window.findChild<QListView*>(QStringLiteral("listView"))->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);

        m_server.server()->clearRequests();
        // The delay keeps today's second page on its way while the period changes.
        m_server.setReplyDelay(kListCommand, 300);
        window.sltGetPotentialUserList(bar->maximum());
        QVERIFY(m_server.waitForRequest(kListCommand));
        window.findChild<QRadioButton*>(QStringLiteral("radioButton_sevenDaysAgo"))->setChecked(true);
        QVERIFY(m_server.waitForRequest(kListCommand, 2));
        QTRY_COMPARE(model()->rowCount(), 20);
        // Without this wait the checks could pass before the stale page had arrived. If that page
        // were accepted, its 20 rows would show up in the count or the ids.
        QVERIFY(peltra::test::waitForReplies());
        QCOMPARE(model()->rowCount(), 20);
        QCOMPARE(userAt(0), QStringLiteral("3000"));
        QCOMPARE(userAt(19), QStringLiteral("3019"));
        // One request for today's second page and one for the new period. Clearing the list moves
        // the scroll bar's range, which must not count as reaching the end.
        QCOMPARE(m_server.requests(kListCommand).size(), 2);
        QCOMPARE(listRequest(m_server.lastRequest(kListCommand)).index, 0);
    }

    // A click on a row opens that user's card; the end-of-list row opens none.
    void clickingARowOpensTheCard()
    {
        RPotentialUserListWidget window;
        window.show();
        window.selectToday();
        QTRY_COMPARE(model()->rowCount(), 4);
        auto* list = window.findChild<QListView*>(QStringLiteral("listView"));
        QTRY_VERIFY(list->isVisible());
        const QRect row = list->visualRect(model()->index(1));
        // visualRect() is in viewport coordinates, so the click goes to the viewport and not to
        // the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        // The log line is written during the click and can be checked at once, while the card may
        // open later and is waited for.
        QVERIFY(g_log.lines().contains(QStringLiteral("查看资料") + userAt(1)));
        QTRY_VERIFY(rUserInfoPanelManager::getInstance()->panel(userAt(1)));
        // The manager is a singleton, so a card left open would outlast this test.
        rUserInfoPanelManager::getInstance()->closeAll();

        RPotentialUserDelegate delegate;
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 470, 88);
        QCOMPARE(delegate.sizeHint(option, model()->index(0)), QSize(470, 88));
        // A press inside the row's rectangle is neither consumed nor logged, so pressing alone
        // doesn't open a card.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 30), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        g_log.clear();
        QVERIFY(!delegate.editorEvent(&press, model(), option, model()->index(0)));
        QVERIFY(g_log.lines().filter(QStringLiteral("查看资料")).isEmpty());
    }

    void introductionOpensCentredAndOnlyHides()
    {
        RPotentialUserListWidget window;
        // Moved off the origin, so that a position computed without the window's own offset would
        // fail.
        window.move(200, 150);
        window.show();
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("pushButton_introduce")), Qt::LeftButton);
        QWidget* intro = window.introduceWidget();
        QVERIFY(intro->isVisible());
        QCOMPARE(intro->size(), QSize(401, 292));
        QCOMPARE(
            intro->pos(), QPoint(window.x() + (window.width() - 401) / 2, window.y() + (window.height() - 292) / 2));
        // The label speaks of yuan, while the tier table puts "有钱萌新" at 50001 to 100000. The two
        // agree when money is counted in hundredths of a yuan.
        QCOMPARE(intro->findChild<QLabel*>(QStringLiteral("label_lv3"))->text(),
            QStringLiteral("首次消费501~1000元，为有钱萌新"));
        QTest::mouseClick(intro->findChild<QPushButton*>(QStringLiteral("pushButton_close")), Qt::LeftButton);
        QVERIFY(!intro->isVisible());
        // Closing hides the widget without deleting it, so the pointer stays valid and the same
        // widget is returned again.
        QCOMPARE(window.introduceWidget(), intro);
    }

private:
    LocalServerFixture m_server;
};

// A Q_OBJECT class declared in a .cpp file needs the .moc include below, placed after the class.
PELTRA_TEST_MAIN(TestPotentialRoomList)
#include "tst_potentialroomlist.moc"
