// The live panel's audience popups: the big-spender rank's tab layouts and
// the period each fetches, its contribution texts, its podium after a good
// and a failed fetch and its seat clicks, and the noble popup's title, empty
// page and one-at-a-time paging.
#include "live/manager/RLiveMgr.h"
#include "records/RTyrantRankModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/RNobilityList.h"
#include "room/audience/RTyrantList.h"
#include "room/audience/rNobleUserListModel.h"
#include "support/LocalServerFixture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

const QString kRank = QStringLiteral("CenterCmd.getLiveRoomRankList");
const QString kNoble = QStringLiteral("RoomCmd.getNobleList");

int lastRankType(const LocalServerFixture& server)
{
    return server.lastRequest(kRank).message->toJsonObject().value("rankType").toInt();
}

} // namespace

class TestAudiencePopups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(m_server.waitForClient());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("LP90001"));
        RLiveMgr::getInstance()->m_roomId = QStringLiteral("LP90001");
    }

    void cleanupTestCase() { m_server.stop(); }

    void contribution_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<QString>("text");
        QTest::newRow("millions") << 1234567.0 << "1,234,567";
        QTest::newRow("three digits") << 999.0 << "999";
        QTest::newRow("four digits") << 1000.0 << "1,000";
        QTest::newRow("rounded") << 1234.6 << "1,235";
        QTest::newRow("zero") << 0.0 << "0";
    }

    void contribution()
    {
        QFETCH(double, score);
        QFETCH(QString, text);
        QCOMPARE(RTyrantList::contributionText(score), text);
    }

    // In the own room two tabs show and today's rank is fetched; elsewhere
    // three show and this live's rank is fetched, again on the next opening.
    void tabsFollowTheRoomRole()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_liveStatus = 2;
        RTyrantList popup;
        auto* list = popup.findChild<QRadioButton*>(QStringLiteral("radioButton_list"));
        int before = m_server.requests(kRank).size();
        popup.updateTabs();
        QVERIFY(m_server.waitForRequest(kRank, before + 1));
        QCOMPARE(lastRankType(m_server), 19);
        QVERIFY(list->isVisibleTo(&popup));
        QCOMPARE(popup.findChild<QWidget*>(QStringLiteral("widget_switch"))->width(), 150);
        popup.updateTabs();
        QVERIFY(m_server.waitForRequest(kRank, before + 2));
        QCOMPARE(lastRankType(m_server), 19);

        mgr->m_liveStatus = 1;
        before = m_server.requests(kRank).size();
        popup.updateTabs();
        QVERIFY(m_server.waitForRequest(kRank, before + 1));
        QCOMPARE(lastRankType(m_server), 16);
        QVERIFY(!list->isVisibleTo(&popup));
        QCOMPARE(popup.findChild<QWidget*>(QStringLiteral("widget_switch"))->width(), 100);
        QVERIFY(popup.grab().save(QStringLiteral("/tmp/peltra-tyrantlist.png")));

        QSignalSpy shown(&popup, &RTyrantList::WidgetShow);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&popup, &enter);
        QCOMPARE(shown.size(), 1);
    }

    // A failed fetch empties the list, and the podium goes with it: no seat
    // keeps a user of the rank shown before.
    void aFailedFetchLeavesNoSeatFilled()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_liveStatus = 2;
        RTyrantList popup;
        const QStringList names { QStringLiteral("label_firstName"), QStringLiteral("label_secondName"),
            QStringLiteral("label_thirdName") };
        const auto seatNames = [&popup, &names] {
            QStringList texts;
            for (const QString& name : names) {
                texts << popup.findChild<QLabel*>(name)->text();
            }
            return texts;
        };
        const QString vacant = QStringLiteral("虚位以待");
        const QStringList empty { vacant, vacant, vacant };
        popup.updateTabs(); // this live's rank of the world: three seats and rows below
        QTRY_VERIFY(seatNames() != empty && !seatNames().contains(QString()));
        QTRY_VERIFY(popup.findChild<QListView*>(QStringLiteral("listView"))->isVisibleTo(&popup));

        m_server.onReply(kRank, LocalServerFixture::reply(5, {}, QStringLiteral("busy")));
        const int before = m_server.requests(kRank).size();
        popup.updateTabs();
        QVERIFY(m_server.waitForRequest(kRank, before + 1));
        QTRY_COMPARE(seatNames(), empty);
        QVERIFY(!popup.findChild<QListView*>(QStringLiteral("listView"))->isVisibleTo(&popup));
        QVERIFY(popup.findChild<QLabel*>(QStringLiteral("label_info"))->isVisibleTo(&popup));
        QCOMPARE(mgr->getTyrantRankModel()->rowCount(), 0);

        // A press on an empty seat is taken and opens nothing.
        const int cards = m_server.requests(QStringLiteral("MyCmd.getUserDetail")).size();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(QApplication::sendEvent(popup.findChild<QWidget*>(QStringLiteral("widget_first")), &press));
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(QStringLiteral("MyCmd.getUserDetail")).size(), cards);
        m_server.server()->reset();
    }

    // A seat shows the user's name as text: markup stays literal, a name
    // with CJK and a percent sign as sent, an escaped one decoded.
    void seatNamesAreText()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_liveStatus = 2;
        RTyrantList popup;
        const auto row = [](int rank, const QString& userName) {
            return QJsonObject { { "rank", rank }, { "rankScore", 100.0 * (4 - rank) },
                { "userId", QStringLiteral("7000%1").arg(rank) }, { "funLevel", 3 }, { "isAnonymous", false },
                { "userName", userName }, { "headUrl", "" } };
        };
        const QJsonArray list { row(1, QStringLiteral("<b>名</b>")), row(2, QStringLiteral("小满 100%")),
            row(3, QStringLiteral("%3Cimg%20src%3Dx%3E")) };
        m_server.onReply(kRank,
            LocalServerFixture::reply(
                1, LocalServerFixture::message(kRank, { { "totalRank", list.size() }, { "list", list } })));
        const int before = m_server.requests(kRank).size();
        popup.updateTabs();
        QVERIFY(m_server.waitForRequest(kRank, before + 1));
        const QStringList seats { QStringLiteral("label_firstName"), QStringLiteral("label_secondName"),
            QStringLiteral("label_thirdName") };
        const QStringList shown { QStringLiteral("<b>名</b>"), QStringLiteral("小满 100%"),
            QStringLiteral("<img src=x>") };
        for (int i = 0; i < seats.size(); ++i) {
            auto* seat = popup.findChild<QLabel*>(seats.at(i));
            QTRY_COMPARE(seat->text(), shown.at(i));
            QCOMPARE(seat->textFormat(), Qt::PlainText);
        }
        m_server.server()->reset();
    }

    // Nobody listed: the empty page and the plain title; with rows the title
    // carries the server's count, not the number of rows loaded.
    void nobleTitleAndEmptyPage()
    {
        rNobleUserListModel* model = RLiveMgr::getInstance()->getNobleUserListModel();
        model->clearUsers();
        RNobilityList popup;
        RLiveMgr::getInstance()->m_nobleCount = 25;
        auto* title = popup.findChild<QLabel*>(QStringLiteral("label_nobilityNm"));
        auto* empty = popup.findChild<QWidget*>(QStringLiteral("widget_no"));
        popup.refresh();
        QCOMPARE(title->text(), QStringLiteral("贵宾席"));
        QVERIFY(empty->isVisibleTo(&popup));
        QVERIFY(popup.grab().save(QStringLiteral("/tmp/peltra-nobilitylist.png")));

        NobleUserInfo noble;
        noble.userId = QStringLiteral("70001");
        model->addNobleUser(noble);
        popup.refresh();
        QCOMPARE(title->text(), QStringLiteral("贵宾席 (25)"));
        QVERIFY(!empty->isVisibleTo(&popup));
        QVERIFY(!popup.findChild<QPushButton*>(QStringLiteral("pushButtonBuyOrOpen"))->isVisibleTo(&popup));
        model->clearUsers();

        popup.setArrowX(120);
        QCOMPARE(popup.findChild<QLabel*>(QStringLiteral("label_jiantou"))->pos(), QPoint(120, 0));
    }

    // Two scrolls to the end before the page answers send one request.
    void noblePagingOnceAtATime()
    {
        RNobilityList popup;
        m_server.setReplyDelay(kNoble, 400);
        auto* bar = popup.findChild<QListView*>(QStringLiteral("listView_nobility"))->verticalScrollBar();
        const int before = m_server.requests(kNoble).size();
        QMetaObject::invokeMethod(&popup, "sltGetNobilityList", Q_ARG(int, bar->maximum()));
        QMetaObject::invokeMethod(&popup, "sltGetNobilityList", Q_ARG(int, bar->maximum()));
        QVERIFY(m_server.waitForRequest(kNoble, before + 1));
        QVERIFY(popup.isLoading());
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kNoble).size(), before + 1);
        QTRY_VERIFY(!popup.isLoading());
        m_server.setReplyDelay(kNoble, 0);
    }

private:
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestAudiencePopups)
#include "tst_audiencepopups.moc"
