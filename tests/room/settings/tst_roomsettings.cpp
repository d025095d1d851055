// The room settings widgets of the live room: which option cells the panel
// shows per role and mode, the vote red point, the blacklist page's empty
// state and paging, the ban notice's countdown, the room search rows' texts,
// the search popup's parent, and the room list's reset; the windows the
// panel's cells open (minimum spend, talent time, connect-mic settings, room
// decoration), the apply cell's checks, the locked-room password dialog, bans
// pushed by the server, lifting a kick and the blacklist's pages at the local
// server.
#include "live/manager/RLiveMgr.h"
#include "records/RBlackListModel.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RRServerComm.h"
#include "room/connectmic/RConnectMicType.h"
#include "room/settings/RBlackListDelegate.h"
#include "room/settings/RBlacklistWidget.h"
#include "room/settings/RMarkWidget.h"
#include "room/settings/RRoomOptionPanel.h"
#include "room/settings/RRoomPassword.h"
#include "room/settings/RRoomSearchComboBox.h"
#include "room/settings/RRoomSearchResult.h"
#include "room/settings/RRoomSearchResultItem.h"
#include "room/settings/RSetLiveMicWidget.h"
#include "room/settings/RSetLiveRoomSpeakSpend.h"
#include "room/settings/RTalentShow.h"
#include "room/settings/rBanManager.h"
#include "room/settings/rBanTips.h"
#include "room/settings/rNewUserList.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "service/rooms/rUserTreeModel.h"
#include "service/users/rPhoneBinding.h"
#include "support/EventRounds.h"
#include "support/LocalServerFixture.h"
#include "support/MessageBoxes.h"
#include "support/ModalAnswer.h"
#include "support/PromiseProbe.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "widgets/MyMessageBox.h"
#include "widgets/SecondTicker.h"
#include "widgets/WindowPolicy.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTreeView>
#include <QWindow>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::visibleBoxTexts;
using peltra::test::writeTable;

namespace {

// The user id that initTestCase puts into the global configuration as the own user. The tests
// build the own room's id from it as "LP90001", so code under test that reads the configuration
// and tests that spell the id out meet at the same cache entries.
const QString kSelf = QStringLiteral("90001");
// The command that loads one page of the blacklist. Tests count its requests to see whether a page
// was asked for, so it has to match the client's spelling exactly.
const QString kKick = QStringLiteral("RoomCmd.listKickMember");

// Fills the live manager's shared blacklist model directly, without a request. The rows stay there
// after the test, and init() clears them before the next one.
void addKicked(int count, qint64 operationTime)
{
    for (int i = 0; i < count; ++i) {
        BlackListInfo info;
        // The ids run up from "61000": the placeholder is replaced by 1000 + i, so i = 2 gives
        // "61002". They stay distinct within one call, but a second call would begin at "61000"
        // again.
        info.userId = QStringLiteral("6%1").arg(1000 + i);
        info.userName = QStringLiteral("kicked");
        info.kickTime = QStringLiteral("-1");
        // Each row gets the same time, so whichever row is last, the cursor for the next page is
        // known in advance.
        info.operationTime = operationTime;
        RLiveMgr::getInstance()->getBlackListModel()->addBlackUser(info);
    }
}

// Reads a number from a captured request by turning its message into JSON. A field that is missing
// or is not a number reads as 0.
int actionField(const RLocalRequest& request, const char* name)
{
    return request.message->toJsonObject().value(QLatin1String(name)).toInt();
}

// Builds an answer with state 1, which the tests use for success, while 2 stands for a refusal.
// The handlers pass the request's own command as the message type, so the reply carries the type
// that belongs to that command.
RRServerResponse replyWith(const QString& type, const QJsonObject& fields)
{
    return LocalServerFixture::reply(1, LocalServerFixture::message(type, fields));
}

// One of the settings dialogs that save through a request: how to build it
// ready to save, and its save button.
struct SavingDialog
{
    // Returns a new widget without a parent that belongs to the caller. replyAfterTheDialogIsGone
    // deletes the first one by hand and gives the second to a scoped pointer.
    std::function<QWidget*()> make;
    // The button's object name, not its caption. It is looked up with findChild in whichever
    // dialog make() returned.
    QString saveButton;
};

// Runs a function when the watched object gets an event of that type, after
// the application's own filters have seen it.
class EventWatcher : public QObject
{
public:
    // The function may capture the test's locals by reference, so the watcher must not outlive
    // them. Declared after them on the stack it is destroyed first, and Qt drops the event filter
    // when the watcher goes.
    EventWatcher(QObject* watched, QEvent::Type type, std::function<void()> then)
        : m_type(type)
        , m_then(std::move(then))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The function runs before the watched object handles the event itself, so it sees the
        // state at the moment of delivery, not the state the handler leaves behind.
        if (event->type() == m_type) {
            m_then();
        }
        // False lets the event go on to the watched object. With true the widget would miss its
        // own Show event and the test would change what it observes.
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_then;
};

} // namespace

// Needed so that QTest can keep a SavingDialog in a data column and QFETCH can take it out again.
// It has to stand at global scope and before the first use of the type in a column.
Q_DECLARE_METATYPE(SavingDialog)

class TestRoomSettings : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this once before the other slots. The server must be up and the client connected
    // first, because the tests send real requests over that connection.
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(m_server.waitForClient());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
        // Gives "LP90001". The same "LP" + id form is used throughout to reach the own room in the
        // room cache.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("LP") + kSelf);
    }

    void cleanupTestCase() { m_server.stop(); }

    // Runs before each test function and again before each data row. The live manager, the room
    // cache and the server live as long as the process, so without this a role or flag set by one
    // row would decide the outcome of the next.
    void init()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        // The values from here to the job below form the first row of optionCells_data: role 2,
        // mode 1 and room role 1, in no other room and off the host mic. Tests that set nothing
        // themselves start as the anchor in the own room.
        mgr->m_loginRole = 2;
        mgr->m_liveMode = 1;
        mgr->m_liveStatus = 1;
        mgr->m_isInRoom = false;
        mgr->m_hostOnMic = false;
        mgr->m_noAnchorShown = false;
        mgr->m_talentTime = 0;
        mgr->m_roomAnchorId.clear();
        mgr->getBlackListModel()->clearBlackList();
        // Job 30 is what the option cell rows use for a member without a channel job. The info
        // object is shared, so optionCells changing it to 1 or 2 would otherwise carry over.
        rRoomInfoManager::getInstance()->getRoomUserInfo(QStringLiteral("LP") + kSelf, kSelf)->jobId = 30;
        // Tests such as talentSave and micSettingSaveChain wait for the first or second request of
        // a command and use plain totals, so requests and prepared answers of an earlier test must
        // not be left over.
        m_server.server()->reset();
        // Throws away texts of boxes an earlier test left behind. Later calls can then compare the
        // whole list with exactly the boxes their own steps caused.
        peltra::test::takeBoxTexts();
    }

    // The first six columns are the inputs that optionCells copies into the live manager and the
    // room cache, and the last is the expected result. The values in a row must follow the order
    // of the columns.
    void optionCells_data()
    {
        QTest::addColumn<int>("loginRole");
        QTest::addColumn<int>("liveMode");
        QTest::addColumn<int>("roomRole");
        QTest::addColumn<bool>("inRoom");
        QTest::addColumn<bool>("hostOnMic");
        QTest::addColumn<int>("jobId");
        // The names may be listed in any order, since both lists are sorted before they are
        // compared.
        QTest::addColumn<QStringList>("shown");
        // The vote cell is never shown here: the public item "304" is 0 in a
        // fresh install.
        QTest::newRow("anchor in the own room")
            << 2 << 1 << 1 << false << false << 30
            << QStringList { "widget_setWelcome", "widget_setSpead", "widget_mark", "widget_setBlackList",
                   "widget_setMic", "widget_mic", "widget_videoSet" };
        // Against the row above, mode 2 with room role 4 takes away the speech spend, mark,
        // blacklist and audience mic cells, although the login role is still 2. Only the welcome
        // cell is left of the room management.
        QTest::newRow("anchor in a channel") << 2 << 2 << 4 << false << false << 30
                                             << QStringList { "widget_setWelcome", "widget_mic", "widget_videoSet" };
        // The login role and mode are those of the own room, but being in another room leaves just
        // the two personal cells.
        QTest::newRow("anchor visiting another room")
            << 2 << 1 << 2 << true << false << 30 << QStringList { "widget_mic", "widget_videoSet" };
        QTest::newRow("host without channel job")
            << 1 << 2 << 2 << false << false << 30 << QStringList { "widget_mic", "widget_videoSet" };
        // A channel job makes the host a room manager: the audience
        // connect-mic settings show too.
        QTest::newRow("host with channel job off the host mic")
            << 1 << 2 << 2 << false << false << 2
            << QStringList { "widget_setBlackList", "widget_setChannel", "widget_perform", "widget_setMic",
                   "widget_mic", "widget_videoSet" };
        // The host mic brings the channel, talent and mark cells without any job. The blacklist
        // and audience mic cells stay away, because those come with the channel job, as the row
        // above shows.
        QTest::newRow("host on the host mic without job")
            << 1 << 2 << 2 << false << true << 30
            << QStringList { "widget_setChannel", "widget_perform", "widget_mark", "widget_mic", "widget_videoSet" };
        // Visiting another room removes the channel and talent cells again even on the host mic,
        // while the mark cell stays. Job 1 brings the audience mic settings, as job 2 does above,
        // but not the blacklist.
        QTest::newRow("host on the host mic visiting a room")
            << 1 << 2 << 2 << true << true << 1
            << QStringList { "widget_mark", "widget_setMic", "widget_mic", "widget_videoSet" };
    }

    // Copies one row into the shared objects, builds a fresh panel and compares the cells it shows
    // with the expected ones. The state is set before the panel exists, so both its construction
    // and the update see the same values.
    void optionCells()
    {
        QFETCH(int, loginRole);
        QFETCH(int, liveMode);
        QFETCH(int, roomRole);
        QFETCH(bool, inRoom);
        QFETCH(bool, hostOnMic);
        QFETCH(int, jobId);
        QFETCH(QStringList, shown);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_loginRole = loginRole;
        mgr->m_liveMode = liveMode;
        mgr->m_liveStatus = roomRole;
        mgr->m_isInRoom = inRoom;
        mgr->m_hostOnMic = hostOnMic;
        rRoomInfoManager::getInstance()->getRoomUserInfo(QStringLiteral("LP") + kSelf, kSelf)->jobId = jobId;
        RRoomOptionPanel panel;
        panel.updateOptionButtons();
        // Names each cell the test looks at. A cell that is added to the panel but not to this
        // list goes unnoticed here, whatever its visibility.
        const QStringList all { "widget_vote", "widget_setChannel", "widget_perform", "widget_setWelcome",
            "widget_setSpead", "widget_mark", "widget_setBlackList", "widget_setMic", "widget_mic", "widget_videoSet" };
        QStringList visible;
        for (const QString& name : all) {
            // The panel itself is not shown, so isVisible() would be false for each cell.
            // isVisibleTo asks whether the cell would appear if the panel did.
            if (panel.cell(name)->isVisibleTo(&panel))
                visible << name;
        }
        shown.sort();
        visible.sort();
        QCOMPARE(visible, shown);
        // One picture is enough, so the other rows do not overwrite it. The file is there to be
        // looked at; the test checks only that it can be written.
        if (QTest::currentDataTag() == QLatin1String("anchor in the own room"))
            QVERIFY(panel.grab().save(QStringLiteral("/tmp/peltra-roomoptionpanel.png")));
        // No connect-mic signal has reached this panel, so in each role the apply cell begins with
        // the caption for applying.
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("label_mic"))->text(), QStringLiteral("申请连麦"));
    }

    // The panel is dark to its very edges: no light line down its right edge
    // beside the cells' scroll bar, nor along its bottom under it.
    void panelHasNoLightEdge()
    {
        // With the skin's scroll bar, as the client has it.
        const QString sheet = QStringLiteral("ui/qss/blackScrollbar.qss");
        // The sheet's path is relative, so the copy goes below the directory the test runs in.
        // PELTRA_SOURCE_DIR has to name the source tree, or the copy finds nothing and the test
        // stops here.
        QVERIFY(QDir().mkpath(QStringLiteral("ui/qss")));
        // QFile::copy does not overwrite, so a sheet left by an earlier run would make the copy
        // fail. That there may be nothing to remove is fine, hence no check.
        QFile::remove(sheet);
        QVERIFY(
            QFile::copy(qEnvironmentVariable("PELTRA_SOURCE_DIR") + QStringLiteral("/src/resources/") + sheet, sheet));
        RRoomOptionPanel panel;
        panel.updateOptionButtons();
        // The format without alpha gives each pixel plain red, green and blue values, so the
        // brightness below is not mixed with transparency.
        const QImage drawn = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // grab() returns device pixels while width() and height() are logical. With a ratio of 2,
        // the logical point 10,5 is read at device pixel 20,10.
        const int ratio = int(drawn.devicePixelRatio());
        QStringList light;
        const auto look = [&](int x, int y) {
            // A grey value above 100 of 255 counts as light: #646464 gives exactly 100 and passes,
            // #656565 gives 101 and is noted with its place and colour.
            if (qGray(drawn.pixel(x * ratio, y * ratio)) > 100)
                light << QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(QColor(drawn.pixel(x * ratio, y * ratio)).name());
        };
        // Walks the right-most column from top to bottom; the next loop does the same for the
        // lowest row. Points are collected rather than checked one by one, so a failure reports
        // the total and the first six places.
        for (int y = 0; y < panel.height(); ++y) {
            look(panel.width() - 1, y);
        }
        for (int x = 0; x < panel.width(); ++x) {
            look(x, panel.height() - 1);
        }
        QVERIFY2(light.isEmpty(),
            qPrintable(QStringLiteral("%1 light edge pixels: %2").arg(light.size()).arg(light.mid(0, 6).join("; "))));
    }

    // The apply cell follows the own connect-mic state the live manager reports.
    void applyCellFollowsOwnConnectMic()
    {
        // The panel comes before the signals, since a signal reaches only the connections that
        // exist when it is emitted. Each step then calls updateOptionButtons, so the caption is
        // read after a full refresh and must survive it.
        RRoomOptionPanel panel;
        auto* caption = panel.findChild<QLabel*>(QStringLiteral("label_mic"));
        emit RLiveMgr::getInstance()->sigConnectMicButton();
        panel.updateOptionButtons();
        QCOMPARE(caption->text(), QStringLiteral("取消连麦"));
        emit RLiveMgr::getInstance()->sigConnectMic();
        panel.updateOptionButtons();
        QCOMPARE(caption->text(), QStringLiteral("断开连麦"));
        // Back to the first state from the connected one, which shows that the caption can return
        // and does not only move forward.
        emit RLiveMgr::getInstance()->sigNotConnectMic();
        panel.updateOptionButtons();
        QCOMPARE(caption->text(), QStringLiteral("申请连麦"));
    }

    // Checks that setConnectMicIcon changes two things together: the value connectMicSwitch()
    // returns, which the apply cell's check uses, and the icon the user sees.
    void connectMicIconFollowsTheSwitch()
    {
        RRoomOptionPanel panel;
        auto* button = panel.findChild<QPushButton*>(QStringLiteral("pushButton_connMic"));
        panel.setConnectMicIcon(true);
        QVERIFY(panel.connectMicSwitch());
        // A null icon has the cache key 0, so this tells that some icon was loaded.
        QCOMPARE(button->icon().cacheKey() != 0, true);
        const qint64 on = button->icon().cacheKey();
        panel.setConnectMicIcon(false);
        QVERIFY(!panel.connectMicSwitch());
        // Different keys mean the button was given another icon. Which picture it shows is not
        // checked.
        QVERIFY(button->icon().cacheKey() != on);
    }

    // The first press on the vote cell dismisses the red point for good (the
    // settings file keeps it); the close button reports a plain close.
    void voteRedPointIsDismissedOnce()
    {
        // The settings are kept between runs, so the flag is emptied first. Otherwise an earlier
        // run's "true" would suppress the signal this test waits for.
        RLiveMgr::getInstance()->m_settings.setValue(kSelf, QStringLiteral("voteRedpoint_open"), QString());
        RRoomOptionPanel panel;
        panel.show();
        QSignalSpy redPoint(&panel, &RRoomOptionPanel::sigCloseRedPoint);
        // The right button is used on purpose: a press on the cell dismisses the red point
        // whichever of the two tested buttons makes it.
        QTest::mouseClick(panel.cell(QStringLiteral("widget_vote")), Qt::RightButton);
        QCOMPARE(redPoint.size(), 1);
        // The signal's argument tells the two senders apart: true comes from the vote cell, false
        // from the close button at the end of this test.
        QCOMPARE(redPoint.at(0).at(0).toBool(), true);
        QVERIFY(!panel.isVisible());
        // The flag is stored under the own user's id as the text "true", so it belongs to one user
        // and not to the installation.
        QCOMPARE(RLiveMgr::getInstance()->m_settings.value(kSelf, QStringLiteral("voteRedpoint_open")).toString(),
            QStringLiteral("true"));
        // The press hid the panel, so it is shown again. The second press finds the flag set and
        // the spy's count stays at 1.
        panel.show();
        QTest::mouseClick(panel.cell(QStringLiteral("widget_vote")), Qt::LeftButton);
        QCOMPARE(redPoint.size(), 1);

        // The stored text is compared without regard to case, so "TRUE" also counts as dismissed.
        // A new panel is built after the write to show that the value comes from the settings and
        // not from the first panel's memory.
        RLiveMgr::getInstance()->m_settings.setValue(
            kSelf, QStringLiteral("voteRedpoint_open"), QStringLiteral("TRUE"));
        RRoomOptionPanel again;
        again.show();
        QSignalSpy againSpy(&again, &RRoomOptionPanel::sigCloseRedPoint);
        QTest::mouseClick(again.cell(QStringLiteral("widget_vote")), Qt::LeftButton);
        QVERIFY(againSpy.isEmpty());
        again.show();
        QTest::mouseClick(again.findChild<QPushButton*>(QStringLiteral("pushButton_close")), Qt::LeftButton);
        // The close button reports even though the red point is already dismissed; the stored flag
        // silences the vote cell's signal only.
        QCOMPARE(againSpy.size(), 1);
        QCOMPARE(againSpy.at(0).at(0).toBool(), false);
    }

    // The blacklist cell loads the first page before the page is announced.
    void blacklistCellLoadsFirstPage()
    {
        // The row with time 5 is there to be ignored: the request below must carry 0, the cursor
        // of the first page, and not the time of a row that is already loaded.
        addKicked(1, 5);
        RRoomOptionPanel panel;
        QSignalSpy shown(RLiveMgr::getInstance(), &RLiveMgr::sigShowBlackListWidget);
        const int before = m_server.requests(kKick).size();
        QTest::mouseClick(panel.cell(QStringLiteral("widget_setBlackList")), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(kKick, before + 1));
        // A 64-bit field may stand in JSON as a number or as a string. Going through QVariant
        // reads both, where toInt() would give 0 for a string.
        QCOMPARE(
            m_server.lastRequest(kKick).message->toJsonObject().value("operationTime").toVariant().toLongLong(), 0);
        QTRY_COMPARE(shown.size(), 1);
    }

    // Follows one page object from empty to filled to refreshing to closed. The page shows the
    // shared model that init() has just emptied, so its first state is the empty one.
    void blacklistEmptyStateAndRefresh()
    {
        RBlacklistWidget page;
        QCOMPARE(page.windowTitle(), QStringLiteral("黑名单"));
        auto* list = page.findChild<QListView*>(QStringLiteral("listView"));
        auto* hint = page.findChild<QLabel*>(QStringLiteral("label_txt1"));
        // The list and the hint trade places when updateEmptyState is called; the test calls it
        // after each change to the model instead of relying on the page to notice.
        page.updateEmptyState();
        // The page has not been shown yet, so visibility is asked relative to it.
        QVERIFY(!list->isVisibleTo(&page));
        QVERIFY(hint->isVisibleTo(&page));
        addKicked(2, 7);
        page.updateEmptyState();
        QVERIFY(list->isVisibleTo(&page));
        QVERIFY(!hint->isVisibleTo(&page));
        page.startRefresh();
        QVERIFY(page.isRefreshing());
        QVERIFY(page.grab().save(QStringLiteral("/tmp/peltra-blacklist.png")));
        // The refresh state must end with the page, or the next showing would begin in the middle
        // of a refresh.
        page.show();
        page.close();
        QVERIFY(!page.isRefreshing());
    }

    // Scrolling to the end asks for the page after the last row's time, once
    // at a time; with no cursor nothing is asked.
    void blacklistPagesOnceAtATime()
    {
        // Thirty rows are more than the page can show, which gives the list something to scroll.
        // They share the time 1234, so that is the cursor the request must carry.
        addKicked(30, 1234);
        RBlacklistWidget page;
        page.updateEmptyState();
        page.show();
        auto* bar = page.findChild<QListView*>(QStringLiteral("listView"))->verticalScrollBar();
        // The view lays its rows out later, and until then the maximum is 0. Setting the bar to
        // its maximum at that point would change nothing and trigger no request.
        QTRY_VERIFY(bar->maximum() > 0);
        // The answer is held back so that the first request is still open when the list reaches
        // its end a second time.
        m_server.setReplyDelay(kKick, 400);
        const int before = m_server.requests(kKick).size();
        bar->setValue(bar->maximum());
        QVERIFY(m_server.waitForRequest(kKick, before + 1));
        QCOMPARE(
            m_server.lastRequest(kKick).message->toJsonObject().value("operationTime").toVariant().toLongLong(), 1234);
        // The bar has to leave the end first: setting the value it already has emits no signal,
        // and the second arrival would not happen at all.
        bar->setValue(0);
        bar->setValue(bar->maximum());
        // Waits for a round trip, so that a second page request, if one had been sent, would have
        // reached the server before the count is read.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kKick).size(), before + 1);
        m_server.setReplyDelay(kKick, 0);
    }

    // The own ban counts down second by second and hides itself; another
    // user's ban changes nothing; 0 seconds hides at once.
    void banNoticeCountsDown()
    {
        QWidget host;
        rBanTips tips(&host);
        // Hidden explicitly before its parent is shown. A child that was not hidden would appear
        // together with the host, and the check for the other user's ban would fail for the wrong
        // reason.
        tips.hide();
        host.show();
        tips.showBanTips(QStringLiteral("someone else"), 30);
        QVERIFY(!tips.isVisible());
        tips.showBanTips(kSelf, 2);
        QVERIFY(tips.isVisible());
        QVERIFY(tips.grab().save(QStringLiteral("/tmp/peltra-bantips.png")));
        QCOMPARE(tips.timeText(), QStringLiteral("2s"));
        // The shared ticker is advanced by hand, so a second passes without waiting. The notice
        // goes from "2s" to "1s" with the first step and hides with the second, at 0.
        peltra::SecondTicker::instance()->advance();
        QCOMPARE(tips.timeText(), QStringLiteral("1s"));
        QVERIFY(tips.isVisible());
        peltra::SecondTicker::instance()->advance();
        QVERIFY(!tips.isVisible());
        // Shown again first, so that the hiding by 0 seconds is a real change and not the state
        // left by the countdown.
        tips.showBanTips(kSelf, 5);
        QVERIFY(tips.isVisible());
        tips.showBanTips(kSelf, 0);
        QVERIFY(!tips.isVisible());
    }

    // Each row gives the name, the search key and the exact rich text expected. The markup is
    // compared character by character, so a change to the colour or the quoting has to be made
    // here too.
    void highlight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("result");
        const QString open = QStringLiteral("<font color=#0EF2D1>");
        const QString close = QStringLiteral("</font>");
        // Only the last two letters match: "xABab" with "ab" keeps "xAB" plain and wraps the final
        // "ab".
        QTest::newRow("case-sensitive") << "xABab"
                                        << "ab"
                                        << "xAB" + open + "ab" + close;
        QTest::newRow("every occurrence") << "abab"
                                          << "ab" << open + "ab" + close + open + "ab" + close;
        // After a match the search goes on behind it. In "aaaa" the key "aa" is found at 0 and 2,
        // not at 1, so there are two pairs of tags and no letter is repeated.
        QTest::newRow("no overlap") << "aaaa"
                                    << "aa" << open + "aa" + close + open + "aa" + close;
        // An empty key occurs at each position of a text, so it has to be handled apart; the name
        // comes back without tags.
        QTest::newRow("no key") << "abc"
                                << ""
                                << "abc";
        QTest::newRow("no match") << "abc"
                                  << "z"
                                  << "abc";
        // Markup in a name stays text.
        QTest::newRow("markup around the key") << "<b>x</b>"
                                               << "x"
                                               << "&lt;b&gt;" + open + "x" + close + "&lt;/b&gt;";
        // The key is matched as the user typed it and escaped when written out, so "<i>" is found
        // in the name and shown as text inside the font tag.
        QTest::newRow("markup in the key") << "a<i>b"
                                           << "<i>"
                                           << "a" + open + "&lt;i&gt;" + close + "b";
        // Escaping does not depend on a search: the label takes rich text, so an unescaped name
        // would be drawn as an image even with no key.
        QTest::newRow("markup without key") << "<img src=x>"
                                            << ""
                                            << "&lt;img src=x&gt;";
    }

    void highlight()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, result);
        QCOMPARE(RRoomSearchResultItem::highlightMatches(text, key), result);
    }

    // The id is "1234" in each row, so a result with "(1234)" has fallen back to the id. Types 3
    // and 9 are the member and room kinds of a result.
    void displayText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cute");
        QTest::addColumn<QString>("result");
        // A pretty number takes the place of the id and gets its own colour.
        QTest::newRow("member with pretty number") << 3 << "Ann"
                                                   << "888"
                                                   << "Ann<font color=#FF3863>(888)</font>";
        QTest::newRow("member without") << 3 << "Ann"
                                        << ""
                                        << "Ann(1234)";
        // A room without a name still needs something to show and gets the id in brackets. With a
        // name, as in the next row, the id is left out, unlike a member's, which keeps it.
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
        // The key "zz" occurs in none of the names, so no highlight tags get into the result and
        // only the composition of name and number is compared.
        QCOMPARE(RRoomSearchResultItem::buildDisplayText(record, QStringLiteral("zz")), result);
    }

    // The popup hangs in the live panel the live manager keeps, so the panel's
    // pointer must be set before the list is built; the box starts inactive.
    void searchPopupBelongsToTheLivePanel()
    {
        QWidget panel;
        // The live manager holds a plain pointer to this local widget. It must be set before the
        // box is built and cleared before the function ends, or later tests would reach a
        // destroyed panel.
        RLiveMgr::getInstance()->m_livePanel = &panel;
        {
            // The box lives in an inner block and is gone before the panel. The popup is the
            // panel's child, so the parent has to be alive for as long as the box uses it.
            RRoomSearchComboBox box;
            QCOMPARE(box.searchResult()->parentWidget(), &panel);
            // The popup begins with no width, so it covers nothing of the live panel until a
            // search gives it a size.
            QCOMPARE(box.searchResult()->width(), 0);
            QVERIFY(!box.isSearching());
            QCOMPARE(box.lineEdit()->placeholderText(), QStringLiteral("搜索"));
            QCOMPARE(box.lineEdit()->maxLength(), 20);
        }
        RLiveMgr::getInstance()->m_livePanel = nullptr;
        // Without a live panel the popup simply has no parent; building the box must still work.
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
        // The refresh gives the views their models, so that the null checks after clearLists()
        // show that they were taken away again.
        list.refreshForRoom(QStringLiteral("LP") + kSelf);
        list.clearLists();
        QVERIFY(list.liveView()->model() == nullptr);
        QVERIFY(list.treeView()->model() == nullptr);
        // The online count is cleared with the lists, so that no figure of the old room stays in
        // the title.
        QVERIFY(list.findChild<QLabel*>(QStringLiteral("labelOnlines"))->text().isEmpty());
    }

    // The room's members keep still while the pointer lies in the list: a
    // re-sort asked for meanwhile, a member who leaves and one who leaves and
    // comes in again wait until the pointer leaves it (or the list is
    // hidden), so the row the host points at does not move away.
    void membersKeepStillUnderThePointer_data()
    {
        QTest::addColumn<QString>("change"); // "sort", "leave" or "come again": of the top row's member
        QTest::addColumn<bool>("byHiding"); // the list is hidden instead of the pointer leaving
        QTest::addColumn<QStringList>("after");
        // The order by falling score: 30072 has 90, 30073 has 40 and 30071 has 1.
        const QStringList sorted { "30072", "30073", "30071" };
        QTest::newRow("re-sort, pointer leaves") << "sort" << false << sorted;
        QTest::newRow("re-sort, list hidden") << "sort" << true << sorted;
        // 30071 stands on top before the sort because it was added first. With it gone, the other
        // two remain in score order.
        QTest::newRow("a member leaves") << "leave" << false << QStringList { "30072", "30073" };
        // The member returns with score 1 and so ends up last again. The held changes are applied
        // together, and the member must appear once, neither missing nor doubled.
        QTest::newRow("a member comes again") << "come again" << true << sorted;
    }
    void membersKeepStillUnderThePointer()
    {
        QFETCH(QString, change);
        QFETCH(bool, byHiding);
        QFETCH(QStringList, after);
        // The delay is a static shared by the whole process. It is shortened to keep the test
        // quick and put back by the guard below, which also runs when a failing check returns
        // early.
        const int delay = rRoomInfoManager::sortDelayMs;
        rRoomInfoManager::sortDelayMs = 30;
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        // Changing the static alone is not enough here: applyTimings() follows each change, in the
        // guard as well, so the manager takes the new value over.
        rooms->applyTimings();
        const auto restore = qScopeGuard([rooms, delay] {
            rRoomInfoManager::sortDelayMs = delay;
            rooms->applyTimings();
        });
        const QString roomId = QStringLiteral("LP") + kSelf;
        // The room cache outlives a data row, so members of the previous row would otherwise still
        // be there and upset the starting order.
        rooms->clearRoomMembers(roomId);
        const QList<QPair<QString, qint64>> members { { "30071", 1 }, { "30072", 90 }, { "30073", 40 } };
        for (const auto& member : members) {
            rooms->addChatUser(roomId, member.first);
            // The score is set directly on the shared info object after the member was added. The
            // list is therefore still in the order of arrival, which the first comparison relies
            // on.
            rooms->getRoomUserInfo(roomId, member.first)->score = member.second;
        }
        rNewUserList list;
        list.resize(290, 400);
        list.refreshForRoom(roomId);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QAbstractItemModel* model = list.liveView()->model();
        QVERIFY(model);
        // Reads the ids from the model and not from the cache. The two are meant to differ while
        // the pointer is inside: the cache changes at once and the rows wait.
        const auto rows = [model] {
            QStringList ids;
            for (int row = 0; row < model->rowCount(); ++row)
                ids << model->index(row, 0).data().toString();
            return ids;
        };
        const QStringList before = rows();
        QCOMPARE(before, (QStringList { "30071", "30072", "30073" }));
        QSignalSpy moved(model, &QAbstractItemModel::layoutChanged);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);

        // The events are sent by hand to the viewport, so the test does not depend on where the
        // real pointer is.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(list.liveView()->viewport(), &enter);
        const QString top = before.first();
        if (change != QLatin1String("sort")) {
            rooms->removeUserFromRoom(roomId, top);
            // The hold concerns only what is shown. Code that asks the cache must learn at once
            // that the member is gone, although the row is still there.
            QCOMPARE(rooms->isUserInRoom(roomId, top), false);
            QVERIFY(!rooms->getMemberIds(roomId).contains(top));
        }
        if (change == QLatin1String("come again")) {
            rooms->addChatUser(roomId, top);
            rooms->getRoomUserInfo(roomId, top)->score = 1;
            QVERIFY(rooms->isUserInRoom(roomId, top));
        }
        // Asks for a sort in each row of the data, also after a leave, so that the hold has to
        // cover removal and sorting together.
        emit RLiveMgr::getInstance()->sigOnlineMemberSort(roomId);
        // wait() returns false when no layout change came in time. Five delays of 30 ms make 150
        // ms, well after an unheld sort would have run.
        QVERIFY(!moved.wait(rRoomInfoManager::sortDelayMs * 5));
        QCOMPARE(rows(), before);
        QCOMPARE(removed.count(), 0);

        // Hiding the list while the pointer is inside must end the hold as leaving does; this
        // branch sends no Leave event, so the list cannot rely on one.
        if (byHiding) {
            list.hide();
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(list.liveView()->viewport(), &leave);
        }
        QTRY_COMPARE(rows(), after);
        // The hold has to be off again, or sorting would stay blocked for the room's next list.
        QVERIFY(!rooms->isSortHeld());
        QCOMPARE(rooms->isUserInRoom(roomId, top), change != QLatin1String("leave"));
    }

    // The search popup's notice: its name, 12 px text at half-white.
    void searchNoticeLooksAsDesigned()
    {
        RRoomSearchResult popup;
        auto* notice = popup.findChild<QLabel*>(QStringLiteral("label_noFindContent"));
        QVERIFY(notice);
        // A lookup by name matches the whole name, so the shorter one must find nothing. Style
        // rules and lookups go by the object name, which is why it is pinned here.
        QVERIFY(!popup.findChild<QLabel*>(QStringLiteral("label_noFind")));
        QCOMPARE(notice->text(), QStringLiteral("无本地搜索结果，请确认输入的内容"));
        // The popup is not shown, so the style sheet may not have been applied yet. Polishing it
        // now makes the font and palette below the final ones.
        notice->ensurePolished();
        QCOMPARE(notice->font().pixelSize(), 12);
        const QColor colour = notice->palette().color(QPalette::WindowText);
        QCOMPARE(colour.rgb(), qRgb(255, 255, 255));
        // Alpha is stored in limited steps, so 0.5 may come back as 127/255, about 0.498. The
        // tolerance of 0.01 allows for that.
        QVERIFY(qAbs(colour.alphaF() - 0.5) < 0.01);
        QCOMPARE(notice->size(), QSize(192, 18));
    }

    // Hover moves over the channel tree: the pointing hand over a room row's
    // index icon (x 12 to 30, also below the last row), the arrow elsewhere
    // and over member rows; other events leave the cursor alone.
    void roomTreeHoverCursor_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("hand");
        // Both ends of the icon's range are tested from both sides: 11 and 31 give the arrow, 12
        // and 30 still give the hand.
        QTest::newRow("room, x 11") << "room" << 11 << false;
        QTest::newRow("room, x 12") << "room" << 12 << true;
        QTest::newRow("room, x 30") << "room" << 30 << true;
        QTest::newRow("room, x 31") << "room" << 31 << false;
        QTest::newRow("member, x 12") << "member" << 12 << false;
        QTest::newRow("member, x 20") << "member" << 20 << false;
        QTest::newRow("no row, x 20") << "none" << 20 << true;
    }

    void roomTreeHoverCursor()
    {
        QFETCH(QString, where);
        QFETCH(int, x);
        QFETCH(bool, hand);
        rNewUserList list;
        list.resize(290, 400);
        rUserTreeModel model;
        model.addUser(QStringLiteral("LP20001"), QStringLiteral("30001"));
        // The tree is on the second page of the stack. It must be the current page, or the tree
        // would have no laid-out rows to point at.
        list.pages()->setCurrentIndex(1);
        QTreeView* tree = list.treeView();
        tree->setModel(&model);
        // The member's row is a child of the room's row and has no rectangle until the room is
        // expanded.
        tree->expandAll();
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QModelIndex room = model.indexOf(QStringLiteral("LP20001"), QString());
        const QModelIndex member = model.indexOf(QStringLiteral("LP20001"), QStringLiteral("30001"));
        QVERIFY(room.isValid() && member.isValid());
        // The default place is 20 pixels below the last row, used for "none". Rectangles are in
        // viewport coordinates while the event goes to the tree itself, so each point is mapped
        // from one to the other.
        int y = tree->viewport()->mapTo(tree, tree->visualRect(member).bottomLeft()).y() + 20;
        if (where == QLatin1String("room"))
            y = tree->viewport()->mapTo(tree, tree->visualRect(room).center()).y();
        else if (where == QLatin1String("member"))
            y = tree->viewport()->mapTo(tree, tree->visualRect(member).center()).y();
        // Guards the setup: a point outside the tree would make the "no row" case meaningless.
        QVERIFY(y < tree->height());

        // The cursor starts as the opposite of what is expected, so a handler that did nothing
        // would fail in each row.
        list.setCursor(hand ? Qt::ArrowCursor : Qt::PointingHandCursor);
        QHoverEvent move(QEvent::HoverMove, QPointF(x, y), QPointF(x, y));
        QApplication::sendEvent(tree, &move);
        QCOMPARE(list.cursor().shape(), hand ? Qt::PointingHandCursor : Qt::ArrowCursor);

        // Not a hover event: the cursor stays as it is.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        const Qt::CursorShape before = list.cursor().shape();
        QApplication::sendEvent(tree, &press);
        QCOMPARE(list.cursor().shape(), before);
        // Leaving the tree brings the arrow back.
        QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(x, y));
        QApplication::sendEvent(tree, &leave);
        QCOMPARE(list.cursor().shape(), Qt::ArrowCursor);
        // The model is declared after the list and is destroyed before it, so the view lets go of
        // it while both still exist.
        tree->setModel(nullptr);
    }

    // Each idle cell opens its window filled from the server or the live
    // manager; the decoration cell leaves the panel open.
    void cellsOpenTheirWindowsFilled()
    {
        m_server.on(QStringLiteral("RoomCmd.getLiveRoomSpeakSpend"), [](const RLocalRequest& request) {
            return replyWith(request.command, { { "data", 250 } });
        });
        m_server.on(QStringLiteral("LiveRoomCmd.getLiveMicTime"), [](const RLocalRequest& request) {
            return replyWith(request.command, { { "micTime", 45 } });
        });
        // The talent window reads this value straight from the live manager, which is why its
        // 30-second option is checked further down without any request.
        RLiveMgr::getInstance()->m_talentTime = 30;
        RRoomOptionPanel panel;
        panel.setConnectMicIcon(true);

        panel.show();
        QTest::mouseClick(panel.cell(QStringLiteral("widget_setSpead")), Qt::LeftButton);
        // This window opens when the answer with the amount has arrived, not on the press, hence
        // the waiting check. The talent window below needs no answer and must be there at once.
        QTRY_VERIFY(panel.speakSpendDialog()->isVisible());
        QCOMPARE(panel.speakSpendDialog()->findChild<QLineEdit*>(QStringLiteral("lineEdit_setSpendNum"))->text(),
            QStringLiteral("250"));
        QVERIFY(!panel.isVisible());
        QVERIFY(panel.speakSpendDialog()->grab().save(QStringLiteral("/tmp/peltra-speakspend.png")));
        panel.speakSpendDialog()->close();

        // Shown again before each cell, because the cell before it closed the panel.
        panel.show();
        QTest::mouseClick(panel.cell(QStringLiteral("widget_setMic")), Qt::LeftButton);
        QTRY_VERIFY(panel.micSettingDialog()->isVisible());
        RSetLiveMicWidget* mic = panel.micSettingDialog();
        QCOMPARE(mic->findChild<QLineEdit*>(QStringLiteral("lineEdit_timerNum"))->text(), QStringLiteral("45"));
        // The dialog's switch comes from the panel's own connect-mic state, set on before the
        // first press; the server supplies only the 45 in the duration field.
        QVERIFY(mic->findChild<QRadioButton*>(QStringLiteral("radioButton_contrl"))->isChecked());
        QVERIFY(mic->findChild<QWidget*>(QStringLiteral("widget_center"))->isVisible());
        QVERIFY(!panel.isVisible());
        QVERIFY(mic->grab().save(QStringLiteral("/tmp/peltra-micsetting.png")));
        mic->close();

        panel.show();
        QTest::mouseClick(panel.cell(QStringLiteral("widget_perform")), Qt::LeftButton);
        QVERIFY(panel.talentDialog()->isVisible());
        QVERIFY(panel.talentDialog()->findChild<QRadioButton*>(QStringLiteral("radioButton_30s"))->isChecked());
        QVERIFY(panel.talentDialog()->grab().save(QStringLiteral("/tmp/peltra-talent.png")));
        panel.talentDialog()->close();

        panel.show();
        // Counts the earlier requests so that the wait below is met only by a new one, caused by
        // opening the window.
        const int labels = m_server.requests(QStringLiteral("UserItemsCmd.getAnchorLabelInfo")).size();
        QTest::mouseClick(panel.cell(QStringLiteral("widget_mark")), Qt::LeftButton);
        // The pointer is checked first because the decoration window may not exist before its cell
        // is used.
        QVERIFY(panel.markWidget() && panel.markWidget()->isVisible());
        QVERIFY(panel.isVisible());
        QVERIFY(m_server.waitForRequest(QStringLiteral("UserItemsCmd.getAnchorLabelInfo"), labels + 1));
        QVERIFY(m_server.waitForRequest(QStringLiteral("UserItemsCmd.getRoomFrameInfo")));
        panel.markWidget()->close();
        panel.close();
    }

    // A window a cell opens as the panel closes belongs to the window the
    // panel belongs to (the live window) as it is mapped: the desktop learns
    // a window's owner only then, and keeps a window of the closed panel on
    // the screen when the live window is minimised.
    void cellWindowsBelongToTheLiveWindow_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::newRow("talent show") << QStringLiteral("widget_perform");
        QTest::newRow("speech spend") << QStringLiteral("widget_setSpead");
        QTest::newRow("mic setting") << QStringLiteral("widget_setMic");
        QTest::newRow("welcome words") << QStringLiteral("widget_setWelcome");
    }
    // Records which window owns the opened one at the moment it is shown. An owner set later would
    // pass a check made at the end, but the desktop would not have learned of it.
    void cellWindowsBelongToTheLiveWindow()
    {
        QFETCH(QString, cell);
        m_server.on(QStringLiteral("RoomCmd.getLiveRoomSpeakSpend"), [](const RLocalRequest& request) {
            return replyWith(request.command, { { "data", 250 } });
        });
        m_server.on(QStringLiteral("LiveRoomCmd.getLiveMicTime"), [](const RLocalRequest& request) {
            return replyWith(request.command, { { "micTime", 45 } });
        });
        peltra::installWindowPolicy();
        QWidget live(nullptr, Qt::Window | Qt::FramelessWindowHint);
        live.setGeometry(100, 100, 800, 600);
        peltra::markMainWindow(&live);
        live.show();
        // The live window has to be active before the panel is shown, and the panel before its
        // cell is pressed, since each new window is to find its owner among the windows already
        // up.
        QVERIFY(QTest::qWaitForWindowActive(&live));
        RRoomOptionPanel panel;
        panel.show();
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        // Precondition of the test: the panel itself must belong to the live window, otherwise the
        // window it opens has no owner to take over.
        QCOMPARE(panel.windowHandle()->transientParent(), live.windowHandle());

        // The window is looked up before the press. It exists hidden by then, so the watcher can
        // be installed in time for its Show event.
        QWidget* opened = nullptr;
        if (cell == QLatin1String("widget_perform")) {
            opened = panel.talentDialog();
        } else if (cell == QLatin1String("widget_setSpead")) {
            opened = panel.speakSpendDialog();
        } else if (cell == QLatin1String("widget_setMic")) {
            opened = panel.micSettingDialog();
        } else {
            // The welcome window is found by its object name among the application's top-level
            // windows, not through the panel like the other three.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() == QLatin1String("RWelcomeWord")) {
                    opened = window;
                }
            }
        }
        QVERIFY(opened);
        // The owner the window is mapped with (the platform reads it then).
        QPointer<QWindow> mappedWith;
        // Qt delivers the Show event before the native window is mapped, so the transient parent
        // read here is the one the platform gets.
        EventWatcher watcher(opened, QEvent::Show, [&] { mappedWith = opened->windowHandle()->transientParent(); });
        QTest::mouseClick(panel.cell(cell), Qt::LeftButton);
        // The speech spend and mic windows wait for the server's answer, so the check waits as
        // well.
        QTRY_VERIFY(opened->isVisible());
        QVERIFY(!panel.isVisible());
        QCOMPARE(mappedWith.data(), live.windowHandle());
        opened->close();
    }

    // A refused mic-time request opens nothing and leaves the panel up.
    void micSettingCellStaysOnFailure()
    {
        // State 2 is a refusal, with its reason as the text.
        m_server.onReply(QStringLiteral("LiveRoomCmd.getLiveMicTime"), LocalServerFixture::reply(2, {}, "失败了"));
        RRoomOptionPanel panel;
        panel.show();
        // Doubles as a check: QTest fails the test if this line is not logged, so the failure must
        // be reported in the log and not silently dropped.
        QTest::ignoreMessage(QtInfoMsg, "获取连麦时长失败");
        QTest::mouseClick(panel.cell(QStringLiteral("widget_setMic")), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(QStringLiteral("LiveRoomCmd.getLiveMicTime")));
        // What must not happen can only be checked once the answer has been handled. The round
        // trip brings the reply in and runPosted lets the queued work run; only then does the
        // hidden dialog mean something.
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(peltra::test::runPosted());
        QVERIFY(!panel.micSettingDialog()->isVisible());
        QVERIFY(panel.isVisible());
    }

    // The apply cell's checks, in order, before the chooser opens.
    void applyCellChecks_data()
    {
        QTest::addColumn<bool>("anchorAway");
        // battle: 0 none; 1 started by the PK layout switch once the panel
        // exists; 2 started by the PK video before the panel was made (the
        // flag is the live manager's, not the panel's).
        QTest::addColumn<int>("battle");
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<QString>("text");
        // This row also has a battle and a closed switch. The text shows that the absent anchor is
        // checked before both.
        QTest::newRow("anchor away") << true << 1 << false << QStringLiteral("主播不在，还不能连麦哦~~~");
        // The switch is off here too, so the battle is checked before the switch. Together with
        // the row above this fixes the order: anchor, battle, switch.
        QTest::newRow("battle") << false << 1 << false << QStringLiteral("对战时不能连麦");
        QTest::newRow("battle before the panel") << false << 2 << true << QStringLiteral("对战时不能连麦");
        QTest::newRow("switch off") << false << 0 << false << QStringLiteral("啊哦~主播已关闭申请连麦");
        QTest::newRow("chooser") << false << 0 << true << QString();
    }

    // Puts the live manager into the row's state, presses the cell and expects either one box with
    // the reason or the chooser, with the panel closed in both cases.
    void applyCellChecks()
    {
        QFETCH(bool, anchorAway);
        QFETCH(int, battle);
        QFETCH(bool, switchOn);
        QFETCH(QString, text);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        // The user is a visitor in the room of anchor 10002, since applying for the mic concerns
        // somebody else's room.
        mgr->m_isInRoom = true;
        mgr->m_liveStatus = 1;
        mgr->m_roomAnchorId = QStringLiteral("10002");
        mgr->m_noAnchorShown = anchorAway;
        // Emitted while no panel exists. The panel built next can learn of the battle only from a
        // state kept elsewhere.
        if (battle == 2)
            emit mgr->sigStartPKVideo();
        RRoomOptionPanel panel;
        if (battle == 1)
            emit mgr->sigSetPanelStatusInStartPk();
        panel.setConnectMicIcon(switchOn);
        panel.show();
        QSignalSpy micTab(mgr, &RLiveMgr::sigGotoMicListTab);
        QTest::mouseClick(panel.cell(QStringLiteral("widget_mic")), Qt::LeftButton);
        QVERIFY(!panel.isVisible());
        if (text.isEmpty()) {
            QVERIFY(panel.connectMicTypeDialog()->isVisible());
            // Opening the chooser also asks once for the tab with the mic list, so that the list
            // is in view behind it.
            QCOMPARE(micTab.size(), 1);
            panel.connectMicTypeDialog()->close();
            QVERIFY(peltra::test::takeBoxTexts().isEmpty());
        } else {
            QCOMPARE(peltra::test::takeBoxTexts(), QStringList { text });
            QVERIFY(!panel.connectMicTypeDialog()->isVisible());
        }
        // Ends the battle for the next row. init() does not reset this state, so without the
        // signal the rows without a battle would still be refused.
        emit mgr->sigSetPanelStatusInClosePk();
    }

    // Without a bound phone, entry 87 at "0" opens the phone binding and
    // keeps the panel.
    void applyCellAsksForPhoneBinding()
    {
        int asked = 0;
        // The hook counts in a local variable by reference, so it has to be taken out again before
        // the function returns.
        rPhoneBinding::setHook([&asked] { ++asked; });
        // Writes a table with entry 87 alone and loads it into the shared configuration. The load
        // is checked, because without the entry the cell would take its usual way.
        QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(writeTable("res/dataTable/SystemConfig.json",
            "SystemConfig", { QJsonObject { { "configId", "87" }, { "configValue", "0" } } })));
        RRoomOptionPanel panel;
        panel.show();
        QTest::mouseClick(panel.cell(QStringLiteral("widget_mic")), Qt::LeftButton);
        QCOMPARE(asked, 1);
        QVERIFY(panel.isVisible());
        QVERIFY(peltra::test::takeBoxTexts().isEmpty());
        // Loads an empty table again, so that presses on this cell in later tests do not end in
        // the phone binding.
        RSystemConfigMgr::getInstance()->loadListTable(
            writeTable("res/dataTable/SystemConfig.json", "SystemConfig", {}));
        rPhoneBinding::setHook({});
    }

    // Goes through the input rules, a save that succeeds and one that is refused, all on one
    // dialog, so that a closed dialog is also shown to be usable again.
    void spendDialogInputAndSave()
    {
        RSetLiveRoomSpeakSpend dialog;
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_setSpendNum"));
        dialog.show();
        // The keys arrive one at a time and anything but a digit is dropped: "a-1x2" leaves "12",
        // so no sign can get into the amount.
        QTest::keyClicks(edit, QStringLiteral("a-1x2"));
        QCOMPARE(edit->text(), QStringLiteral("12"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("123456789"));
        // Eight digits are the limit, so the ninth key has no effect. The amount then still fits
        // into a 32-bit integer.
        QCOMPARE(edit->text(), QStringLiteral("12345678"));
        // An empty field saves 0; the box comes first, the dialog closes after.
        edit->clear();
        // The answer has to be arranged before the click: the box is modal and holds up its caller
        // until somebody presses its button.
        peltra::test::answerNextModal(QStringLiteral("知道了"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_setSpendSave")), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.updateLiveRoomSpeakSpend")));
        QCOMPARE(
            actionField(m_server.lastRequest(QStringLiteral("RoomCmd.updateLiveRoomSpeakSpend")), "chatMinSend"), 0);
        QTRY_VERIFY(peltra::test::lastModalAnswered());
        QVERIFY(peltra::test::lastModalTexts().contains(QStringLiteral("设置成功!")));
        QTRY_VERIFY(!dialog.isVisible());

        m_server.onReply(QStringLiteral("RoomCmd.updateLiveRoomSpeakSpend"), LocalServerFixture::reply(2, {}, "不行"));
        dialog.show();
        // 300 is checked again at the end, to show that a refusal leaves the entered amount in
        // place for another try.
        dialog.setSpendNum(300);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_setSpendSave")), Qt::LeftButton);
        // The successful save above was the first request, so this waits for the second.
        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.updateLiveRoomSpeakSpend"), 2));
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(peltra::test::runPosted());
        QVERIFY(dialog.isVisible());
        QCOMPARE(edit->text(), QStringLiteral("300"));
    }

    // The stored time is matched against the labels' text, and the first label that contains the
    // number wins. The rows cover the values for which that rule alone would not do.
    void talentPreselection_data()
    {
        QTest::addColumn<QString>("labels"); // system item "52", empty: none
        QTest::addColumn<int>("time");
        QTest::addColumn<QString>("checked");
        QTest::newRow("30") << QString() << 30 << "radioButton_30s";
        // Zero must be handled before the text is searched, since a label such as the one for 60
        // seconds contains a "0" as well.
        QTest::newRow("off") << QString() << 0 << "radioButton_close";
        QTest::newRow("negative") << QString() << -5 << "radioButton_close";
        // Shows that part of a number is enough: 2 selects the 20-second option because that label
        // contains a "2".
        QTest::newRow("first containing") << QString() << 2 << "radioButton_20s";
        // No label contains "10", so nothing is changed and the option checked beforehand stays.
        QTest::newRow("none matches keeps the last") << QString() << 10 << "radioButton_60s";
        // The buttons keep their names while their labels come from the configuration. 45 is the
        // second label, so the second button is checked although it is called radioButton_30s.
        QTest::newRow("configured labels") << QStringLiteral("15秒,45秒,90秒") << 45 << "radioButton_30s";
    }

    void talentPreselection()
    {
        QFETCH(QString, labels);
        QFETCH(int, time);
        QFETCH(QString, checked);
        QJsonArray rows;
        // Without labels an empty table is loaded, so a row does not inherit the labels of the one
        // before.
        if (!labels.isEmpty())
            rows << QJsonObject { { "configId", "52" }, { "configValue", labels } };
        RSystemConfigMgr::getInstance()->loadListTable(
            writeTable("res/dataTable/SystemConfig.json", "SystemConfig", rows));
        RTalentShow dialog;
        // The last option is checked first, so that the row without a match can tell "left alone"
        // from "reset".
        dialog.findChild<QRadioButton*>(QStringLiteral("radioButton_60s"))->setChecked(true);
        RLiveMgr::getInstance()->m_talentTime = time;
        dialog.initTimeOptions();
        QVERIFY(dialog.findChild<QRadioButton*>(checked)->isChecked());
        // The third configured label lands on the third button, which shows that the text changed
        // and not only the selection.
        if (!labels.isEmpty())
            QCOMPARE(
                dialog.findChild<QRadioButton*>(QStringLiteral("radioButton_60s"))->text(), QStringLiteral("90秒"));
        // Clears the configured labels for the tests that follow; talentSave expects the third
        // option to stand for 60 seconds.
        RSystemConfigMgr::getInstance()->loadListTable(
            writeTable("res/dataTable/SystemConfig.json", "SystemConfig", {}));
    }

    // Saving sends the label's seconds as action 33; the stored time changes
    // only on success, and the dialog closes either way.
    void talentSave()
    {
        const QString action = QStringLiteral("RoomCmd.action");
        m_server.onReply(action, LocalServerFixture::reply(1));
        RTalentShow dialog;
        dialog.show();
        dialog.findChild<QRadioButton*>(QStringLiteral("radioButton_60s"))->click();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_showSave")), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(action));
        QCOMPARE(actionField(m_server.lastRequest(action), "actType"), 33);
        // The seconds are read from the chosen label and travel in the position field.
        QCOMPARE(actionField(m_server.lastRequest(action), "position"), 60);
        QTRY_VERIFY(!dialog.isVisible());
        // init() set the stored time to 0, so 60 can come only from this save.
        QCOMPARE(RLiveMgr::getInstance()->m_talentTime, 60);

        m_server.onReply(action, LocalServerFixture::reply(2, {}, "表演设置失败"));
        dialog.show();
        dialog.findChild<QRadioButton*>(QStringLiteral("radioButton_close"))->click();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_showSave")), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(action, 2));
        // The option for closing sends 0, the same value that preselects it when the window is
        // opened.
        QCOMPARE(actionField(m_server.lastRequest(action), "position"), 0);
        QTRY_VERIFY(!dialog.isVisible());
        // The refused save asked for 0, and the stored time must stay at the 60 the server last
        // agreed to.
        QCOMPARE(RLiveMgr::getInstance()->m_talentTime, 60);
        QCOMPARE(peltra::test::takeBoxTexts(), QStringList { QStringLiteral("表演设置失败") });
    }

    void micSettingFill_data()
    {
        QTest::addColumn<int>("micTime");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("saveEnabled");
        QTest::newRow("open") << 60 << true << "60" << true;
        QTest::newRow("closed") << 120 << false << "120" << true;
        // A duration of 0 is shown as an empty field, not as "0", and Save waits for an entry.
        QTest::newRow("zero open") << 0 << true << "" << false;
        // Filled with 0, Save stays disabled even with the switch off. It becomes available when
        // the user switches off by hand, as micSettingInput shows.
        QTest::newRow("zero closed") << 0 << false << "" << false;
    }

    void micSettingFill()
    {
        QFETCH(int, micTime);
        QFETCH(bool, open);
        QFETCH(QString, field);
        QFETCH(bool, saveEnabled);
        RSetLiveMicWidget dialog;
        dialog.show();
        // Filled after an earlier showing had left Save disabled.
        dialog.setMicSetting(0, true);
        dialog.setMicSetting(micTime, open);
        QCOMPARE(dialog.findChild<QRadioButton*>(QStringLiteral("radioButton_contrl"))->isChecked(), open);
        // The duration's area is visible only while the switch is on, since a closed mic needs no
        // duration.
        QCOMPARE(dialog.findChild<QWidget*>(QStringLiteral("widget_center"))->isVisible(), open);
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_timerNum"))->text(), field);
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_micSave"))->isEnabled(), saveEnabled);
    }

    // Typing and pasting into the duration, and the switch.
    void micSettingInput()
    {
        RSetLiveMicWidget dialog;
        dialog.setMicSetting(0, true);
        dialog.show();
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_timerNum"));
        auto* save = dialog.findChild<QPushButton*>(QStringLiteral("pushButton_micSave"));
        auto* toggle = dialog.findChild<QRadioButton*>(QStringLiteral("radioButton_contrl"));
        // A zero as the first digit is refused, so the field cannot hold a duration of 0 and Save
        // stays disabled.
        QTest::keyClicks(edit, QStringLiteral("0"));
        QCOMPARE(edit->text(), QString());
        QVERIFY(!save->isEnabled());
        QTest::keyClicks(edit, QStringLiteral("5"));
        QVERIFY(save->isEnabled());
        // Deleting the last digit has to disable Save again; the button follows the text in both
        // directions.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QVERIFY(!save->isEnabled());
        // Four digits are the limit, so five nines leave 9999.
        QTest::keyClicks(edit, QStringLiteral("99999"));
        QCOMPARE(edit->text(), QStringLiteral("9999"));
        edit->clear();
        // Pasting puts the text in without digit keys. It must enable Save all the same, so the
        // button cannot depend on key events alone.
        QApplication::clipboard()->setText(QStringLiteral("30"));
        edit->paste();
        QCOMPARE(edit->text(), QStringLiteral("30"));
        QVERIFY(save->isEnabled());
        edit->clear();
        toggle->click(); // off: no duration needed
        QVERIFY(!dialog.micOpen());
        QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("widget_center"))->isVisible());
        QVERIFY(save->isEnabled());
        toggle->click(); // on with an empty field
        QVERIFY(dialog.micOpen());
        QVERIFY(!save->isEnabled());
    }

    // The switch goes first; the duration follows only after it succeeded,
    // and a refusal keeps the window with a box.
    void micSettingSaveChain()
    {
        const QString action = QStringLiteral("RoomCmd.action");
        m_server.onReply(action, LocalServerFixture::reply(1));
        RSetLiveMicWidget dialog;
        dialog.setMicSetting(30, true);
        dialog.show();
        // The first answer is held back for 300 ms, which leaves time to see that the duration is
        // not sent along with the switch.
        m_server.setReplyDelay(action, 300);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_micSave")), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(action));
        // The delay is taken back only after the first request has arrived, so that it is this
        // request's answer that was held up.
        m_server.setReplyDelay(action, 0);
        // Action 10 is the switch, with position 1 for on and 0 for off. Action 17 carries the
        // duration in the same field, here 30.
        QCOMPARE(actionField(m_server.lastRequest(action), "actType"), 10);
        QCOMPARE(actionField(m_server.lastRequest(action), "position"), 1);
        // Waiting for the switch's answer: nothing more is sent, the window stays.
        QCOMPARE(m_server.requests(action).size(), 1);
        QVERIFY(dialog.isVisible());
        QVERIFY(m_server.waitForRequest(action, 2));
        QCOMPARE(actionField(m_server.lastRequest(action), "actType"), 17);
        QCOMPARE(actionField(m_server.lastRequest(action), "position"), 30);
        QTRY_VERIFY(!dialog.isVisible());

        // Off: the switch alone.
        dialog.setMicSetting(30, false);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_micSave")), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(action, 3));
        // Only the position is checked, as the switch turned off sends 0. The total of three after
        // the round trip shows that no duration followed.
        QCOMPARE(actionField(m_server.lastRequest(action), "position"), 0);
        QTRY_VERIFY(!dialog.isVisible());
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(action).size(), 3);

        m_server.onReply(action, LocalServerFixture::reply(2, {}, "没有权限"));
        dialog.setMicSetting(30, true);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_micSave")), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(action, 4));
        // The box appears after the answer, so the test waits for its text. Taking the texts
        // afterwards keeps the box from reaching the next test.
        QTRY_COMPARE(visibleBoxTexts(), QStringList { QStringLiteral("没有权限") });
        peltra::test::takeBoxTexts();
        QVERIFY(dialog.isVisible());
        // The fourth request was the refused switch. A fifth would mean that the duration was sent
        // although the switch had failed.
        QCOMPARE(m_server.requests(action).size(), 4);
    }

    // Each row brings a factory that returns a dialog ready to save, the name of its save button
    // and the command the save sends.
    void replyAfterTheDialogIsGone_data()
    {
        QTest::addColumn<SavingDialog>("dialog");
        QTest::addColumn<QString>("command");
        QTest::newRow("mic setting") << SavingDialog { [] {
                                                          auto* dialog = new RSetLiveMicWidget;
                                                          // A duration is filled in because Save is disabled
                                                          // at 0. With the switch on, a successful answer
                                                          // would normally be followed by the duration
                                                          // request, which makes this the strictest of the
                                                          // three rows.
                                                          dialog->setMicSetting(30, true);
                                                          return static_cast<QWidget*>(dialog);
                                                      },
            QStringLiteral("pushButton_micSave") }
                                     << QStringLiteral("RoomCmd.action");
        QTest::newRow("speak spend") << SavingDialog { [] {
                                                          auto* dialog = new RSetLiveRoomSpeakSpend;
                                                          dialog->setSpendNum(20);
                                                          return static_cast<QWidget*>(dialog);
                                                      },
            QStringLiteral("pushButton_setSpendSave") }
                                     << QStringLiteral("RoomCmd.updateLiveRoomSpeakSpend");
        QTest::newRow("talent show") << SavingDialog { [] { return static_cast<QWidget*>(new RTalentShow); },
            QStringLiteral("pushButton_showSave") }
                                     << QStringLiteral("RoomCmd.action");
    }

    // A dialog deleted while its save waits for the reply: the late reply
    // touches nothing, not even a new dialog of the same kind that may sit at
    // the old one's address, and sends nothing more.
    void replyAfterTheDialogIsGone()
    {
        QFETCH(SavingDialog, dialog);
        QFETCH(QString, command);
        const QString roundTrip = QStringLiteral("RoomCmd.roundTrip");
        m_server.onReply(command, LocalServerFixture::reply(1));
        m_server.onReply(roundTrip, LocalServerFixture::reply(1));
        // The save's answer comes after 200 ms and the round trip's after 400 ms, both sent within
        // moments of each other. The wait for the second therefore covers the arrival of the
        // first.
        m_server.setReplyDelay(command, 200);
        m_server.setReplyDelay(roundTrip, 400);

        QWidget* first = dialog.make();
        first->show();
        QTest::mouseClick(first->findChild<QPushButton*>(dialog.saveButton), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(command));
        // Kept as a number, because the pointer itself may not be used once the dialog is deleted,
        // not even for a comparison.
        const auto firstAddress = quintptr(first);
        delete first;
        QScopedPointer<QWidget> second(dialog.make());
        second->show();
        // Whether the allocator hands out the same address again is not in the test's power. A
        // different one is only noted; the checks below hold either way.
        if (quintptr(second.data()) != firstAddress) {
            qInfo() << "the new dialog was built at another address";
        }

        // The round trip's reply leaves the server after the late one.
        RRServerComm::getInstance()
            ->requestRRServer(roundTrip, LocalServerFixture::message(roundTrip), false, true)
            .wait();
        // A visible second dialog means the late success did not close it. The single request
        // means that no follow-up was sent, and the empty box list that no message was shown for a
        // dialog that is gone.
        QVERIFY(second->isVisible());
        QCOMPARE(m_server.requests(command).size(), 1);
        QVERIFY(peltra::test::takeBoxTexts().isEmpty());
    }

    void passwordInput_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "请输入4至6位数字密码";
        QTest::newRow("three digits") << "123"
                                      << "密码错误";
        QTest::newRow("a letter") << "12a4"
                                  << "密码错误";
        // These characters are digits to Unicode, so a test such as QChar::isDigit would let them
        // through. Only the ASCII digits 0 to 9 count.
        QTest::newRow("full-width digits") << "１２３４"
                                           << "密码错误";
    }

    // Bad input is refused before anything is sent.
    void passwordInput()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        RRoomPassword dialog;
        dialog.setRoomId(QStringLiteral("30002"), false);
        dialog.show();
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_pwd"));
        if (typed.isEmpty())
            QVERIFY(dialog.grab().save(QStringLiteral("/tmp/peltra-roompassword.png")));
        // setText goes past the keyboard, so the row's text reaches the check on OK whatever the
        // field would do with single keys.
        edit->setText(typed);
        peltra::test::answerNextModal(QStringLiteral("知道了"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_ok")), Qt::LeftButton);
        QTRY_VERIFY(peltra::test::lastModalAnswered());
        QVERIFY2(
            peltra::test::lastModalTexts().contains(message), qPrintable(peltra::test::lastModalTexts().join('|')));
        QVERIFY(m_server.requests(QStringLiteral("RoomCmd.checkPwd")).isEmpty());
        // Seven more digits end at six characters whatever the field still holds: "123" takes
        // three of them, an empty field takes six.
        QTest::keyClicks(edit, QStringLiteral("1234567"));
        QCOMPARE(edit->text().size(), 6);
    }

    // Check mode at the local server: the right password of room 30002 is
    // accepted once; a refusal shows one box with its reason, never a second
    // box after it.
    void passwordCheckMode_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("state"); // 0: the world's own answer
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("accepted") << "1234" << 0 << QString() << QStringList();
        QTest::newRow("refused") << "4321" << 0 << QString() << QStringList { "密码错误" };
        // Two boxes are expected, in this order: the fixed reason for state 3039, as the server
        // sent no text, and then the general one about the password.
        QTest::newRow("kicked without text")
            << "1234" << 3039 << QString() << QStringList { "你被管理员踢出房间，不能进入", "密码错误" };
        // The server's own text takes the place of a fixed reason in the first box; the second one
        // is the same as in the row above.
        QTest::newRow("refused with its own text")
            << "1234" << 3022 << QStringLiteral("房间密码已修改") << QStringList { "房间密码已修改", "密码错误" };
    }

    // exec() blocks this function until the dialog closes, so typing, pressing OK and answering
    // boxes are all done from timers that run inside the dialog's own event loop.
    void passwordCheckMode()
    {
        QFETCH(QString, password);
        QFETCH(int, state);
        QFETCH(QString, text);
        QFETCH(QStringList, boxes);
        // With state 0 no answer is prepared, and the local server judges the password itself.
        if (state != 0)
            m_server.onReply(QStringLiteral("RoomCmd.checkPwd"), LocalServerFixture::reply(state, {}, text));
        RRoomPassword dialog;
        QSignalSpy typedSpy(&dialog, &RRoomPassword::sigInputRoomPassword);
        dialog.setRoomId(QStringLiteral("30002"), false);
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("pushButton_ok"));
        // Every box that comes is answered and its texts kept; once the reply
        // is settled (OK enabled again) and no box is up, the dialog, still
        // up, is closed.
        QStringList seen;
        bool answering = false;
        const int before = m_server.requests(QStringLiteral("RoomCmd.checkPwd")).size();
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, &dialog, [&] {
            // Collects the texts of a box only after it was answered, then gets ready for the next
            // one. Each entry of seen stands for one box, with its texts joined by a bar.
            if (answering && peltra::test::lastModalAnswered()) {
                seen << peltra::test::lastModalTexts().join(QLatin1Char('|'));
                answering = false;
            }
            const bool asked = m_server.requests(QStringLiteral("RoomCmd.checkPwd")).size() > before;
            QWidget* modal = QApplication::activeModalWidget();
            // The password dialog is modal itself, so only another modal widget is a box to be
            // answered.
            if (modal && modal != &dialog) {
                // One answer is arranged per box. The flag stops the timer, which fires every 20
                // ms, from arranging a second one while the first is still under way.
                if (!answering) {
                    peltra::test::answerNextModal(QStringLiteral("知道了"));
                    answering = true;
                }
                return;
            }
            // All four conditions are needed: before the request or while it is open, OK tells
            // nothing, and an accepted password has already closed the dialog.
            if (asked && !answering && ok->isEnabled() && dialog.isVisible()) {
                poll.stop();
                // Leaves 200 ms for one more box to appear. The dialog is closed only if it is
                // then the active modal widget itself.
                QTimer::singleShot(200, &dialog, [&dialog] {
                    if (QApplication::activeModalWidget() == &dialog)
                        dialog.close();
                });
            }
        });
        // The zero timer fires as soon as exec() runs its event loop. Pressing OK before that
        // would let the answer come while the dialog is not yet waiting for it.
        QTimer::singleShot(0, &dialog, [&] {
            dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_pwd"))->setText(password);
            poll.start();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        const int code = dialog.exec();
        poll.stop();
        const RLocalRequest sent = m_server.lastRequest(QStringLiteral("RoomCmd.checkPwd"));
        QCOMPARE(sent.message->toJsonObject().value("roomId").toString(), QStringLiteral("30002"));
        QCOMPARE(sent.message->toJsonObject().value("password").toString(), password);
        if (boxes.isEmpty()) {
            // 1 is the result of an accepted password, and the signal then hands the typed text
            // on. A refused dialog ends with 0 through the close above and emits nothing.
            QCOMPARE(code, 1);
            QCOMPARE(typedSpy.size(), 1);
            QCOMPARE(typedSpy.at(0).at(0).toString(), password);
        } else {
            QCOMPARE(code, 0);
            QVERIFY(typedSpy.isEmpty());
        }
        // Compared by number first, so that a missing or additional box fails before the texts are
        // matched in order.
        QCOMPARE(seen.size(), boxes.size());
        for (int i = 0; i < boxes.size(); ++i)
            QVERIFY2(seen.at(i).contains(boxes.at(i)), qPrintable(seen.join('|')));
    }

    // The decoration window: the empty state, the in-use item preselected
    // and flat, the spacers of a short grid, and the save fields.
    void decorationLists_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("hSpacer");
        QTest::addColumn<bool>("vSpacer");
        // The grid is four cells wide. Three marks leave column 3 of the first row free, five fill
        // it and begin the second row, and nine put the last mark at row 2, column 0, so a spacer
        // is expected only where no mark stands.
        QTest::newRow("none") << 0 << true << true;
        QTest::newRow("one row") << 3 << true << true;
        QTest::newRow("two rows") << 5 << false << true;
        QTest::newRow("three rows") << 9 << false << false;
    }

    void decorationLists()
    {
        QFETCH(int, count);
        QFETCH(bool, hSpacer);
        QFETCH(bool, vSpacer);
        QJsonArray labels;
        // The ids begin at 500 and the second mark is the one in use, so "501" is what the checks
        // below look for. With a count of 0 there is none.
        for (int i = 0; i < count; ++i)
            labels << QJsonObject { { "labelId", QString::number(500 + i) }, { "isUse", i == 1 }, { "name", "mark" },
                { "imageUrl", QString() } };
        // The list is captured by copy, since the handler stays with the server and may be called
        // again; the reload after the save relies on that.
        m_server.on(QStringLiteral("UserItemsCmd.getAnchorLabelInfo"), [labels](const RLocalRequest& request) {
            return replyWith(request.command, { { "roomUrl", QString() }, { "ownLabelInfos", labels } });
        });
        RMarkWidget window;
        window.showWidget();
        auto* empty = window.findChild<QLabel*>(QStringLiteral("label_empty"));
        auto* save = window.findChild<QPushButton*>(QStringLiteral("pushButton"));
        // The button shows until an empty list arrives.
        if (count == 0)
            QTRY_VERIFY(!save->isVisibleTo(&window));
        else
            QTRY_COMPARE(window.labelCount(), count);
        QCOMPARE(save->isVisibleTo(&window), count > 0);
        QCOMPARE(empty->isVisibleTo(&window), count == 0);
        auto* grid = window.findChild<QGridLayout*>(QStringLiteral("gridLayout_mark"));
        // An empty position gives a null item, and an item that holds a widget gives a null
        // spacer. Both count as no spacer.
        auto spacerAt = [grid](int row, int column) {
            QLayoutItem* item = grid->itemAtPosition(row, column);
            return item && item->spacerItem();
        };
        QCOMPARE(spacerAt(0, 3), hSpacer);
        QCOMPARE(spacerAt(2, 0), vSpacer);
        if (count == 0) {
            QVERIFY(window.grab().save(QStringLiteral("/tmp/peltra-decoration-empty.png")));
            return;
        }
        // The mark in use is preselected; its button takes it off.
        QCOMPARE(window.currentLabel().labelId, QStringLiteral("501"));
        QCOMPARE(save->text(), QStringLiteral("卸下"));
        // These pointers are good only until the list is loaded again. The save below does that,
        // so the cells are fetched anew afterwards.
        const QList<RMarkItem*> cells = window.findChildren<RMarkItem*>();
        QCOMPARE(cells.size(), count);
        for (RMarkItem* cell : cells)
            QCOMPARE(cell->isFlat(), cell->getInfo().labelId == QLatin1String("501"));
        const QString set = QStringLiteral("MyCmd.setAnchorLabelInfo");
        m_server.onReply(set, LocalServerFixture::reply(1));
        const int lists = m_server.requests(QStringLiteral("UserItemsCmd.getAnchorLabelInfo")).size();
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(set));
        QCOMPARE(m_server.lastRequest(set).message->toJsonObject().value("labelId").toString(), QStringLiteral("501"));
        // The default is true, so a request without the field fails the check instead of passing
        // as "take it off".
        QCOMPARE(m_server.lastRequest(set).message->toJsonObject().value("use").toBool(true), false);
        QVERIFY(m_server.waitForRequest(QStringLiteral("UserItemsCmd.getAnchorLabelInfo"), lists + 1));
        // Another cell chosen: its button puts it into use.
        QTRY_COMPARE(window.findChildren<RMarkItem*>().size(), count);
        // Picks a cell other than the one in use. The handler still reports "501" as used, and if
        // that comes first the last one is taken, which differs since there are at least three.
        RMarkItem* other = window.findChildren<RMarkItem*>().first();
        if (other->getInfo().labelId == QLatin1String("501"))
            other = window.findChildren<RMarkItem*>().last();
        QTest::mouseClick(other, Qt::LeftButton);
        QCOMPARE(window.currentLabel().labelId, other->getInfo().labelId);
        QCOMPARE(save->text(), QStringLiteral("确认"));
        if (count == 5)
            QVERIFY(window.grab().save(QStringLiteral("/tmp/peltra-decoration.png")));
    }

    // The world's frames come with their folder in front; closing forgets the
    // chosen mark but not the chosen frame.
    void decorationFramesAtTheLocalServer()
    {
        // Each frame leaves a different picture field empty, so that both a filled and an empty
        // field are met.
        QJsonArray frames { QJsonObject { { "frameId", "401" }, { "isUse", false }, { "name", "a" },
                                { "anchorPointDiagram", "top.png" }, { "thumbnail", "" } },
            QJsonObject { { "frameId", "402" }, { "isUse", false }, { "name", "b" }, { "anchorPointDiagram", "" },
                { "thumbnail", "f.png" } } };
        m_server.on(QStringLiteral("UserItemsCmd.getRoomFrameInfo"), [frames](const RLocalRequest& request) {
            return replyWith(request.command, { { "roomUrl", QString() }, { "ownRoomFrameInfos", frames } });
        });
        RMarkWidget window;
        window.showWidget();
        QTRY_COMPARE(window.frameCount(), 2);
        // No frame is in use, so the first one is chosen.
        QCOMPARE(window.currentFrame().frameId, QStringLiteral("401"));
        QCOMPARE(window.currentFrame().anchorPointDiagram, QStringLiteral("/app/images/activity/roomFrame/top.png"));
        // An empty name stays empty. With the folder put in front it would look like the path of a
        // picture.
        QCOMPARE(window.currentFrame().thumbnail, QString());
        RFrameItem* second = window.findChildren<RFrameItem*>().last();
        QTest::mouseClick(second, Qt::LeftButton);
        QCOMPARE(window.currentFrame().frameId, QStringLiteral("402"));
        const QString set = QStringLiteral("MyCmd.setRoomFrameInfo");
        m_server.onReply(set, LocalServerFixture::reply(1));
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("pushButton_okFrame")), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(set));
        // The chosen frame is sent with its id, the wish to use it and the own room's id, as a
        // frame belongs to a room.
        const QJsonObject sent = m_server.lastRequest(set).message->toJsonObject();
        QCOMPARE(sent.value("roomFrameId").toString(), QStringLiteral("402"));
        QCOMPARE(sent.value("use").toBool(), true);
        QCOMPARE(sent.value("roomId").toString(), QStringLiteral("LP") + kSelf);
        window.findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
        QVERIFY(!window.isVisible());
        // The cells are removed on closing, so the next showing builds them from a new answer and
        // not on top of the old ones.
        QCOMPARE(window.findChildren<RFrameItem*>().size(), 0);
        window.showWidget();
        QTRY_COMPARE(window.frameCount(), 2);
        // 402 is the second frame. A forgotten choice would fall back to 401, the first in the
        // list.
        QCOMPARE(window.currentFrame().frameId, QStringLiteral("402"));
    }

    // A cell in use cuts the badge's corner off its picture; one not in use
    // shows it whole.
    void decorationCellCutsItsCorner()
    {
        const QString url = QStringLiteral("app/images/anchorLabel/test-red.png");
        // The picture is written to the path the image manager names for this address before a
        // cell asks for it, so the test brings its own image.
        const QString path = rUserImageInfoManager::getInstance()->getTempImagePath(url);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage red(92, 45, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(path, "PNG"));
        // The same picture is shown once not in use and once in use, so a difference at the corner
        // can come only from the flag.
        for (const bool inUse : { false, true }) {
            RMarkItem cell;
            cell.setInfo({ QStringLiteral("1"), inUse, QStringLiteral("m"), url });
            auto* label = cell.findChild<QLabel*>(QStringLiteral("label"));
            // The label may get its picture later than setInfo returns, so the test waits for it.
            QTRY_VERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
            const QImage shown = label->pixmap(Qt::ReturnByValue).toImage();
            // Looks near the top right corner, where the badge sits: transparent in use, opaque
            // otherwise. The point near the top left must stay opaque in both cases.
            QCOMPARE(qAlpha(shown.pixel(shown.width() - 2, 1)) == 0, inUse);
            QVERIFY(qAlpha(shown.pixel(1, 1)) > 0);
            QCOMPARE(cell.isFlat(), inUse);
        }
    }

    // The kick's length is in minutes and the time left in milliseconds, the latter as text as the
    // server sends it.
    void blacklistTimes_data()
    {
        QTest::addColumn<int>("kick");
        QTest::addColumn<QString>("leftTime");
        QTest::addColumn<QString>("kickText");
        QTest::addColumn<QString>("remaining");
        // Lengths from an hour up are given in whole hours: 90 / 60 is 1. The time left is 4500000
        // ms, or 4500 s, which is 75 minutes and reads 01:15:00.
        QTest::newRow("90 minutes") << 90 << "4500000"
                                    << "房管设置了踢出1小时"
                                    << "01:15:00";
        // One minute short of an hour, so the length is still given in minutes.
        QTest::newRow("59 minutes") << 59 << "3540000"
                                    << "房管设置了踢出59分钟"
                                    << "00:59:00";
        // The hours do not wrap at 24: 90061 s are 25 hours, 1 minute and 1 second.
        QTest::newRow("over a day") << 4320 << "90061000"
                                    << "房管设置了踢出72小时"
                                    << "25:01:01";
        // 2500000000 ms is more than a signed 32-bit integer holds (2147483647), so the value must
        // stay 64-bit all the way. 2500000 s are 694 hours and 1600 s, which are 26 minutes and 40
        // seconds.
        QTest::newRow("over 24.8 days") << 43200 << "2500000000"
                                        << "房管设置了踢出720小时"
                                        << "694:26:40";
        // A length of -1 stands for a kick without an end. The remaining text is left empty here,
        // and the test then skips that comparison.
        QTest::newRow("for good") << -1 << "0"
                                  << "房管设置了永久踢出"
                                  << "";
    }

    void blacklistTimes()
    {
        QFETCH(int, kick);
        QFETCH(QString, leftTime);
        QFETCH(QString, kickText);
        QFETCH(QString, remaining);
        QCOMPARE(RBlackListDelegate::kickText(QStringLiteral("房管"), kick), kickText);
        const qint64 now = 1765800000000;
        // The list was received one second before "now", so one second is taken off the time the
        // server gave. With 4500000 this leaves 4499000.
        const qint64 left = RBlackListDelegate::remainingMs(leftTime, now - 1000, now);
        // Also holds for the last row, where 0 becomes -1000: the result is not raised to 0.
        QCOMPARE(left, leftTime.toLongLong() - 1000);
        // The second is added back, so the texts in the data can be worked out from leftTime
        // directly.
        if (!remaining.isEmpty())
            QCOMPARE(RBlackListDelegate::remainingText(left + 1000), remaining);
    }

    // A press in the lift band lets the member back in; the row goes only
    // after the server agreed.
    void blacklistLiftsAfterSuccess()
    {
        const QString action = QStringLiteral("RoomCmd.action");
        m_server.onReply(action, LocalServerFixture::reply(1));
        addKicked(2, 9);
        RBlacklistWidget page;
        page.updateEmptyState();
        page.show();
        auto* list = page.findChild<QListView*>(QStringLiteral("listView"));
        RBlackListModel* model = RLiveMgr::getInstance()->getBlackListModel();
        // The rows have no rectangles until the view has laid them out, and the presses below are
        // placed by them.
        QTRY_VERIFY(list->visualRect(model->index(0, 0)).isValid());
        const QRect row = list->visualRect(model->index(0, 0));
        const QString first = model->index(0, 0).data().value<BlackListInfo>().userId;
        m_server.setReplyDelay(action, 300);
        // The signal is named as text because itemDelegate() returns the base class, which does
        // not declare it.
        QSignalSpy lifted(list->itemDelegate(), SIGNAL(sigUnBlackList()));
        // Left of the band: nothing.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 150, row.center().y()));
        // An offset of 205 from the row's left edge lies in the band, 150 does not. The single
        // request counted below came from this press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 205, row.center().y()));
        QVERIFY(m_server.waitForRequest(action));
        m_server.setReplyDelay(action, 0);
        QCOMPARE(m_server.requests(action).size(), 1);
        const QJsonObject sent = m_server.lastRequest(action).message->toJsonObject();
        // Action 16 lifts a kick. It names the member in targetId and sends position 0.
        QCOMPARE(sent.value("actType").toInt(), 16);
        QCOMPARE(sent.value("targetId").toString(), first);
        QCOMPARE(sent.value("position").toInt(), 0);
        // Before the answer the row stays.
        QCOMPARE(model->rowCount(), 2);
        // The row disappears once the delayed answer is in. The delegate's signal and the box come
        // with that success, and the refusal further down adds no second signal.
        QTRY_COMPARE(model->rowCount(), 1);
        QCOMPARE(lifted.size(), 1);
        QCOMPARE(peltra::test::takeBoxTexts(), QStringList { QStringLiteral("成功解除，该解除用户可正常进入直播间") });

        m_server.onReply(action, LocalServerFixture::reply(2, {}, "失败"));
        // Measured again, because the first row is now another member's.
        const QRect next = list->visualRect(model->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(next.left() + 205, next.center().y()));
        QVERIFY(m_server.waitForRequest(action, 2));
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(peltra::test::runPosted());
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(lifted.size(), 1);
    }

    // The world's blacklist comes in pages; a lifted member leaves it.
    void blacklistPagesAtTheLocalServer()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        RBlackListModel* model = mgr->getBlackListModel();
        // The signed-in anchor's own live room: it may lift the kicks.
        const QString roomId = QStringLiteral("LP") + LocalServerFixture::kSignedInUser;
        mgr->listKickMember(roomId, 0);
        // The first page holds five members. The cursor for the next one is the time of its last
        // row, at index 4.
        QTRY_COMPARE(model->rowCount(), 5);
        const qint64 cursor = model->index(4, 0).data().value<BlackListInfo>().operationTime;
        mgr->listKickMember(roomId, cursor);
        // The second page adds three rows behind the first five instead of replacing them.
        QTRY_COMPARE(model->rowCount(), 8);
        const QString lifted = model->index(0, 0).data().value<BlackListInfo>().userId;
        bool ok = false;
        mgr->removeKickMember(roomId, lifted).then([&ok] { ok = true; });
        QTRY_VERIFY(ok);
        // Since pages are appended, the model is emptied before the list is read again from the
        // start.
        model->clearBlackList();
        mgr->listKickMember(roomId, 0);
        // One of the eight is lifted and seven remain, so the first page is full again. The member
        // must be absent from it, not merely have left the local model.
        QTRY_COMPARE(model->rowCount(), 5);
        for (int i = 0; i < model->rowCount(); ++i)
            QVERIFY(model->index(i, 0).data().value<BlackListInfo>().userId != lifted);
    }

    // A ban the server pushes reaches the mask and, for the own user, the
    // notice; a remote video becoming available asks for the bans again.
    void pushedBanReachesMaskAndNotice()
    {
        // The spy sees the ban itself, while the notice is joined to the same signal below. This
        // tells a ban that was not received from one that was not shown.
        QSignalSpy ban(rBanManager::getInstance(), &rBanManager::sigMaskBanInfo);
        QWidget host;
        rBanTips tips(&host);
        // Hidden before the host is shown, as in banNoticeCountsDown, so that the notice being
        // visible later is the work of the ban.
        tips.hide();
        host.show();
        connect(rBanManager::getInstance(), &rBanManager::sigMaskBanInfo, &tips, &rBanTips::showBanTips);
        RProtoBufMessage notice;
        notice.make(QStringLiteral("UserResult.proto"), QStringLiteral("UserResult.UserServiceBroadcast"));
        // The ban is a broadcast of service type 7. Its length is not a field of its own but JSON
        // text inside extParam, here 20 seconds, which arrive as the signal's second argument.
        notice.fromJsonObject(
            { { "userId", kSelf }, { "serviceType", 7 }, { "data", "违规" }, { "extParam", R"({"maskTime":20})" } });
        m_server.broadcast(notice.getProtoName(), notice);
        QTRY_COMPARE(ban.size(), 1);
        QCOMPARE(ban.at(0).at(0).toString(), kSelf);
        QCOMPARE(ban.at(0).at(1).toInt(), 20);
        QVERIFY(tips.isVisible());
        const int asked = m_server.requests(QStringLiteral("RoomCmd.getBanStatus")).size();
        // A video that becomes unavailable must not ask. Calling it first means that a request
        // from either call would show in the final count.
        rBanManager::getInstance()->sltUserAvailable(QStringLiteral("10002"), false);
        rBanManager::getInstance()->sltUserAvailable(QStringLiteral("10002"), true);
        QVERIFY(m_server.waitForRequest(QStringLiteral("RoomCmd.getBanStatus"), asked + 1));
        // The round trip gives a surplus request time to arrive before the total is compared.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(QStringLiteral("RoomCmd.getBanStatus")).size(), asked + 1);
    }

    // The title's online count follows the room cache.
    void roomListCountFollowsTheCache()
    {
        rNewUserList list;
        const QString roomId = QStringLiteral("LP") + kSelf;
        // (Before there is a room, its row shows neither icons nor figures.)
        auto* row = list.findChild<QWidget*>(QStringLiteral("widgetTitle"));
        // The list is not shown in this test, so isHidden() is used: it tells whether the row
        // itself was hidden, regardless of its parents.
        QVERIFY(row->isHidden());
        list.refreshForRoom(roomId);
        auto* onlines = list.findChild<QLabel*>(QStringLiteral("labelOnlines"));
        // The count is changed in the cached room object, not in the list. The label must follow
        // at once, without another refresh.
        rRoomInfoManager::getInstance()->getRoomInfo(roomId)->setOnline(5);
        QCOMPARE(onlines->text(), QStringLiteral("5"));
        QVERIFY(!row->isHidden());
        rRoomInfoManager::getInstance()->getRoomInfo(roomId)->setOnline(0);
        // Zero is a count like any other and is written out, while an unknown room shows no row at
        // all.
        QCOMPARE(onlines->text(), QStringLiteral("0"));
        // The live over, the lists are emptied: the room's row goes too, not
        // its icons left without a name or a count.
        list.clearLists();
        QVERIFY(row->isHidden());
    }

private:
    // One server and one connection serve the whole run; init() resets the server between tests
    // instead of starting it again.
    LocalServerFixture m_server;
};

// The include of the .moc file below is needed because the class with Q_OBJECT is declared in a
// source file and not in a header.
PELTRA_TEST_MAIN(TestRoomSettings)
#include "tst_roomsettings.moc"
