// The room settings widgets of the live room: which option cells the panel
// shows per role and mode, the vote red point, the blacklist page's empty
// state and paging, the ban notice's countdown, the room search rows' texts,
// the search popup's parent, and the room list's reset.
#include "live/manager/RBlackListModel.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/settings/RBlacklistWidget.h"
#include "room/settings/RRoomOptionPanel.h"
#include "room/settings/RRoomSearchComboBox.h"
#include "room/settings/RRoomSearchResultItem.h"
#include "room/settings/rBanTips.h"
#include "room/settings/rNewUserList.h"
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

const QString kSelf = QStringLiteral("90001");
const QString kKick = QStringLiteral("RoomCmd.listKickMember");

void addKicked(int count, qint64 operationTime)
{
    for (int i = 0; i < count; ++i) {
        BlackListInfo info;
        info.userId = QStringLiteral("6%1").arg(1000 + i);
        info.userName = QStringLiteral("kicked");
        info.kickTime = QStringLiteral("-1");
        info.operationTime = operationTime;
        RLiveMgr::getInstance()->getBlackListModel()->addBlackUser(info);
    }
}

} // namespace

class TestRoomSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(m_server.waitForClient());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("LP") + kSelf);
    }

    void cleanupTestCase() { m_server.stop(); }

    void init()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_loginRole = 2;
        mgr->m_liveMode = 1;
        mgr->m_liveStatus = 1;
        mgr->m_isInRoom = false;
        mgr->getBlackListModel()->clearBlackList();
    }

    void optionCells_data()
    {
        QTest::addColumn<int>("loginRole");
        QTest::addColumn<int>("liveMode");
        QTest::addColumn<int>("roomRole");
        QTest::addColumn<bool>("inRoom");
        QTest::addColumn<QStringList>("shown");
        // The vote cell is never shown here: the public item "304" is 0 in a
        // fresh install.
        QTest::newRow("anchor in the own room")
            << 2 << 1 << 1 << false
            << QStringList { "widget_setWelcome", "widget_setSpead", "widget_mark", "widget_setBlackList",
                   "widget_setMic", "widget_mic", "widget_videoSet" };
        QTest::newRow("anchor in a channel")
            << 2 << 2 << 4 << false << QStringList { "widget_setWelcome", "widget_mic", "widget_videoSet" };
        QTest::newRow("anchor visiting another room")
            << 2 << 1 << 2 << true << QStringList { "widget_mic", "widget_videoSet" };
        QTest::newRow("host without channel job")
            << 1 << 2 << 2 << false << QStringList { "widget_mic", "widget_videoSet" };
    }

    void optionCells()
    {
        QFETCH(int, loginRole);
        QFETCH(int, liveMode);
        QFETCH(int, roomRole);
        QFETCH(bool, inRoom);
        QFETCH(QStringList, shown);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_loginRole = loginRole;
        mgr->m_liveMode = liveMode;
        mgr->m_liveStatus = roomRole;
        mgr->m_isInRoom = inRoom;
        RRoomOptionPanel panel;
        panel.updateOptionButtons();
        const QStringList all { "widget_vote", "widget_setChannel", "widget_perform", "widget_setWelcome",
            "widget_setSpead", "widget_mark", "widget_setBlackList", "widget_setMic", "widget_mic", "widget_videoSet" };
        QStringList visible;
        for (const QString& name : all) {
            if (panel.cell(name)->isVisibleTo(&panel))
                visible << name;
        }
        shown.sort();
        visible.sort();
        QCOMPARE(visible, shown);
        if (QTest::currentDataTag() == QLatin1String("anchor in the own room"))
            QVERIFY(panel.grab().save(QStringLiteral("/tmp/peltra-roomoptionpanel.png")));
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("label_mic"))->text(), QStringLiteral("申请连麦"));
    }

    // The apply cell follows the own connect-mic state the live manager reports.
    void applyCellFollowsOwnConnectMic()
    {
        RRoomOptionPanel panel;
        auto* caption = panel.findChild<QLabel*>(QStringLiteral("label_mic"));
        emit RLiveMgr::getInstance()->sigConnectMicButton();
        panel.updateOptionButtons();
        QCOMPARE(caption->text(), QStringLiteral("取消连麦"));
        emit RLiveMgr::getInstance()->sigConnectMic();
        panel.updateOptionButtons();
        QCOMPARE(caption->text(), QStringLiteral("断开连麦"));
        emit RLiveMgr::getInstance()->sigNotConnectMic();
        panel.updateOptionButtons();
        QCOMPARE(caption->text(), QStringLiteral("申请连麦"));
    }

    void connectMicIconFollowsTheSwitch()
    {
        RRoomOptionPanel panel;
        auto* button = panel.findChild<QPushButton*>(QStringLiteral("pushButton_connMic"));
        panel.setConnectMicIcon(true);
        QVERIFY(panel.connectMicSwitch());
        QCOMPARE(button->icon().cacheKey() != 0, true);
        const qint64 on = button->icon().cacheKey();
        panel.setConnectMicIcon(false);
        QVERIFY(!panel.connectMicSwitch());
        QVERIFY(button->icon().cacheKey() != on);
    }

    // The first press on the vote cell dismisses the red point for good (the
    // settings file keeps it); the close button reports a plain close.
    void voteRedPointIsDismissedOnce()
    {
        RLiveMgr::getInstance()->m_settings.setValue(kSelf, QStringLiteral("voteRedpoint_open"), QString());
        RRoomOptionPanel panel;
        panel.show();
        QSignalSpy redPoint(&panel, &RRoomOptionPanel::sigCloseRedPoint);
        QTest::mouseClick(panel.cell(QStringLiteral("widget_vote")), Qt::RightButton);
        QCOMPARE(redPoint.size(), 1);
        QCOMPARE(redPoint.at(0).at(0).toBool(), true);
        QVERIFY(!panel.isVisible());
        QCOMPARE(RLiveMgr::getInstance()->m_settings.value(kSelf, QStringLiteral("voteRedpoint_open")).toString(),
            QStringLiteral("true"));
        panel.show();
        QTest::mouseClick(panel.cell(QStringLiteral("widget_vote")), Qt::LeftButton);
        QCOMPARE(redPoint.size(), 1);

        RLiveMgr::getInstance()->m_settings.setValue(
            kSelf, QStringLiteral("voteRedpoint_open"), QStringLiteral("TRUE"));
        RRoomOptionPanel again;
        again.show();
        QSignalSpy againSpy(&again, &RRoomOptionPanel::sigCloseRedPoint);
        QTest::mouseClick(again.cell(QStringLiteral("widget_vote")), Qt::LeftButton);
        QVERIFY(againSpy.isEmpty());
        again.show();
        QTest::mouseClick(again.findChild<QPushButton*>(QStringLiteral("pushButton_close")), Qt::LeftButton);
        QCOMPARE(againSpy.size(), 1);
        QCOMPARE(againSpy.at(0).at(0).toBool(), false);
    }

    // The blacklist cell loads the first page before the page is announced.
    void blacklistCellLoadsFirstPage()
    {
        addKicked(1, 5);
        RRoomOptionPanel panel;
        QSignalSpy shown(RLiveMgr::getInstance(), &RLiveMgr::sigShowBlackListWidget);
        const int before = m_server.requests(kKick).size();
        QTest::mouseClick(panel.cell(QStringLiteral("widget_setBlackList")), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(kKick, before + 1));
        QCOMPARE(
            m_server.lastRequest(kKick).message->toJsonObject().value("operationTime").toVariant().toLongLong(), 0);
        QTRY_COMPARE(shown.size(), 1);
    }

    void blacklistEmptyStateAndRefresh()
    {
        RBlacklistWidget page;
        auto* list = page.findChild<QListView*>(QStringLiteral("listView"));
        auto* hint = page.findChild<QLabel*>(QStringLiteral("label_txt1"));
        page.updateEmptyState();
        QVERIFY(!list->isVisibleTo(&page));
        QVERIFY(hint->isVisibleTo(&page));
        addKicked(2, 7);
        page.updateEmptyState();
        QVERIFY(list->isVisibleTo(&page));
        QVERIFY(!hint->isVisibleTo(&page));
        page.startRefresh();
        QVERIFY(page.isRefreshing());
        QVERIFY(page.grab().save(QStringLiteral("/tmp/peltra-blacklist.png")));
        page.show();
        page.close();
        QVERIFY(!page.isRefreshing());
    }

    // Scrolling to the end asks for the page after the last row's time, once
    // at a time; with no cursor nothing is asked.
    void blacklistPagesOnceAtATime()
    {
        addKicked(30, 1234);
        RBlacklistWidget page;
        page.updateEmptyState();
        page.show();
        auto* bar = page.findChild<QListView*>(QStringLiteral("listView"))->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        m_server.setReplyDelay(kKick, 400);
        const int before = m_server.requests(kKick).size();
        bar->setValue(bar->maximum());
        QVERIFY(m_server.waitForRequest(kKick, before + 1));
        QCOMPARE(
            m_server.lastRequest(kKick).message->toJsonObject().value("operationTime").toVariant().toLongLong(), 1234);
        bar->setValue(0);
        bar->setValue(bar->maximum());
        QTest::qWait(100);
        QCOMPARE(m_server.requests(kKick).size(), before + 1);
        m_server.setReplyDelay(kKick, 0);
    }

    // The own ban counts down second by second and hides itself; another
    // user's ban changes nothing; 0 seconds hides at once.
    void banNoticeCountsDown()
    {
        QWidget host;
        rBanTips tips(&host);
        tips.hide();
        host.show();
        tips.showBanTips(QStringLiteral("someone else"), 30);
        QVERIFY(!tips.isVisible());
        tips.showBanTips(kSelf, 2);
        QVERIFY(tips.isVisible());
        QVERIFY(tips.grab().save(QStringLiteral("/tmp/peltra-bantips.png")));
        QCOMPARE(tips.timeText(), QStringLiteral("2s"));
        QTRY_COMPARE_WITH_TIMEOUT(tips.timeText(), QStringLiteral("1s"), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!tips.isVisible(), 2500);
        tips.showBanTips(kSelf, 5);
        QVERIFY(tips.isVisible());
        tips.showBanTips(kSelf, 0);
        QVERIFY(!tips.isVisible());
    }

    void highlight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("result");
        const QString open = QStringLiteral("<font color=#0EF2D1>");
        const QString close = QStringLiteral("</font>");
        QTest::newRow("case-sensitive") << "xABab"
                                        << "ab"
                                        << "xAB" + open + "ab" + close;
        QTest::newRow("every occurrence") << "abab"
                                          << "ab" << open + "ab" + close + open + "ab" + close;
        QTest::newRow("no overlap") << "aaaa"
                                    << "aa" << open + "aa" + close + open + "aa" + close;
        QTest::newRow("no key") << "abc"
                                << ""
                                << "abc";
        QTest::newRow("no match") << "abc"
                                  << "z"
                                  << "abc";
    }

    void highlight()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, result);
        QCOMPARE(RRoomSearchResultItem::highlightMatches(text, key), result);
    }

    void displayText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cute");
        QTest::addColumn<QString>("result");
        QTest::newRow("member with pretty number") << 3 << "Ann"
                                                   << "888"
                                                   << "Ann<font color=#FF3863>(888)</font>";
        QTest::newRow("member without") << 3 << "Ann"
                                        << ""
                                        << "Ann(1234)";
        QTest::newRow("room without name") << 9 << ""
                                           << ""
                                           << "(1234)";
        QTest::newRow("room with name") << 9 << "Hall"
                                        << ""
                                        << "Hall";
    }

    void displayText()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, cute);
        QFETCH(QString, result);
        stRoomSearchItem record;
        record.type = type;
        record.id = QStringLiteral("1234");
        record.name = name;
        record.cuteNumber = cute;
        QCOMPARE(RRoomSearchResultItem::buildDisplayText(record, QStringLiteral("zz")), result);
    }

    // The popup hangs in the live panel the live manager keeps, so the panel's
    // pointer must be set before the list is built; the box starts inactive.
    void searchPopupBelongsToTheLivePanel()
    {
        QWidget panel;
        RLiveMgr::getInstance()->m_livePanel = &panel;
        {
            RRoomSearchComboBox box;
            QCOMPARE(box.searchResult()->parentWidget(), &panel);
            QCOMPARE(box.searchResult()->width(), 0);
            QVERIFY(!box.isSearching());
            QCOMPARE(box.lineEdit()->placeholderText(), QStringLiteral("搜索"));
            QCOMPARE(box.lineEdit()->maxLength(), 20);
        }
        RLiveMgr::getInstance()->m_livePanel = nullptr;
        RRoomSearchComboBox orphan;
        QVERIFY(orphan.searchResult()->parentWidget() == nullptr);
    }

    // The room list holds the search box and empties its views on reset.
    void roomListResets()
    {
        rNewUserList list;
        list.resize(290, 400);
        QVERIFY(list.grab().save(QStringLiteral("/tmp/peltra-roomlist.png")));
        QCOMPARE(list.searchBox()->objectName(), QStringLiteral("widget_roomsearch"));
        list.refreshForRoom(QStringLiteral("LP") + kSelf);
        list.clearLists();
        QVERIFY(list.liveView()->model() == nullptr);
        QVERIFY(list.treeView()->model() == nullptr);
        QVERIFY(list.findChild<QLabel*>(QStringLiteral("labelOnlines"))->text().isEmpty());
    }

private:
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestRoomSettings)
#include "tst_roomsettings.moc"
