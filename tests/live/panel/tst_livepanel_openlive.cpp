// The live window's own-live start, channel chooser, room data and
// big-spender figures against the local server: the title check, the
// chooser after the channel list, today's total as "豪客榜:" text, the room
// title and id line, the rank loads, the blackboard and the follow button.
#include "live/manager/RLiveMgr.h"
#include "live/media/ROpenLiveOptions.h"
#include "live/panel/RLivePanel.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/connectmic/RUnionLivePanel.h"
#include "room/connectmic/RUserMicListWidget.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/EventRounds.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "widgets/MyMessageBox.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

// The signed-in user of all cases. Its room id, built with RLiveMgr::toLpRoomId, is the "LP10001"
// that the request checks expect.
const QString kSelf = QStringLiteral("10001");

// The error text goes along with whatever state is passed, so success replies carry it too; a case
// with state 1 thus also covers a reply whose text has to be ignored.
RRServerResponse replyOf(const QString& command, int state, const QJsonObject& fields)
{
    return LocalServerFixture::reply(state, LocalServerFixture::message(command, fields), QStringLiteral("服务器错误"));
}

// The message pointer is null here. Together with state 1 this gives the "success without a body"
// reply that todaysTotalFailures uses.
RRServerResponse failure(int state, const QString& text)
{
    return LocalServerFixture::reply(state, RProtoMsgPtr(), text);
}

// Closes every message box that comes up, modal or not, and keeps its text.
class BoxRecorder : public QObject
{
public:
    // Polling with a timer is what makes modal boxes manageable: a modal box keeps its caller
    // inside a nested event loop, and timer events are still delivered there. Without it, a click
    // that opens such a box would not return to the test.
    BoxRecorder()
    {
        m_timer.setInterval(15);
        // The lambda captures this without a context object. That holds because the timer is a
        // member and dies with the recorder.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { sweep(); });
        m_timer.start();
    }

    // One entry per box, in the order the sweeps meet them. Cases compare the whole list, so a
    // second box fails them as much as a missing one.
    QStringList texts;

private:
    void sweep()
    {
        // topLevelWidgets() returns a list by value, so closing a box inside the loop does not
        // disturb the iteration.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<MyMessageBox*>(widget);
            if (!box || !box->isVisible()) {
                continue;
            }
            // A box without the expected label still adds an empty string, so a check for "no box
            // at all" notices it.
            auto* label = box->findChild<QLabel*>(QStringLiteral("label_MyMessageBox"));
            texts << (label ? label->text() : QString());
            // The text is read before the box goes away. Sweeps skip invisible boxes, so a box
            // counts once as long as these calls hide it.
            box->reject();
            box->close();
        }
    }

    QTimer m_timer;
};

// Searches the whole subtree by object name and type and gives null when either differs. Callers
// use the result unchecked, so the name has to match the object name in the panel's form exactly.
template <typename T> T* child(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

// Compares with the text as it was set, markup included, not as it is rendered. Hidden labels are
// found as well, and the first match wins.
QLabel* labelWithText(QWidget* parent, const QString& text)
{
    for (QLabel* label : parent->findChildren<QLabel*>()) {
        if (label->text() == text) {
            return label;
        }
    }
    return nullptr;
}

} // namespace

// All cases share one panel, one local server and the RLiveMgr singleton. A typical case scripts a
// reply, puts a marker text into the widget, calls the slot, waits for the request and then for
// its effect. State that init() does not reset has to be put back or overwritten by the case that
// touches it.
class TestLivePanelOpenLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The log capture, the server and the configured ids are set up before the panel is built,
        // so whatever the panel reads or sends during construction already meets them.
        m_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), RLiveMgr::toLpRoomId(kSelf));
        // The signal is cut from its slot right after construction, so a click ends at the
        // emission that titleCheck counts. Cases that need the start itself call sltOpenLive()
        // directly.
        m_panel = new RLivePanel(nullptr);
        // The start itself belongs to the other cases: the title check alone here.
        QObject::disconnect(m_panel, &RLivePanel::sigOpenLive, m_panel, &RLivePanel::sltOpenLive);
    }

    void cleanupTestCase()
    {
        // The panel goes first, while the server is still running. The QPointer turns null with
        // the deletion.
        delete m_panel.data();
        m_server.stop();
    }

    // QtTest runs this before every data row, not just once per test function. Cases count log
    // lines and requests exactly, so leftovers of an earlier row would break them. m_liveAnchorId,
    // m_unionList and m_topContributorId are not reset here.
    void init()
    {
        m_server.server()->reset();
        m_log.clear();
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), RLiveMgr::toLpRoomId(kSelf));
        RLiveMgr* mgr = RLiveMgr::getInstance();
        // Mode 0 is only the neutral start; cases that depend on the mode set it after this point.
        mgr->m_liveMode = 0;
        mgr->m_unionId.clear();
        mgr->m_roomAnchorId.clear();
    }

    // The title check: what the press shows, sends and emits.
    void titleCheck_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("state"); // reply state of the word check; 0: none expected
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("emits");
        // The number of log lines expected for a failed word check; the count is exact, so double
        // logging fails too.
        QTest::addColumn<int>("failureLines");
        // An empty title and one of blanks are both turned down before anything is sent, hence
        // state 0: the box has to appear without a server request.
        QTest::newRow("empty") << "" << 0 << false << "请设置标题" << false << 0;
        QTest::newRow("blank") << "   " << 0 << false << "请设置标题" << false << 0;
        QTest::newRow("refused word") << "今晚唱歌" << 1 << true << "没找到相关内容，请重新填写" << false << 0;
        QTest::newRow("clean") << "今晚唱歌" << 1 << false << "" << true << 0;
        // A failed check also blocks the start, but unlike a refused word it shows no box: one log
        // line is the whole outcome.
        QTest::newRow("check failed") << "今晚唱歌" << 500 << false << "" << false << 1;
    }

    void titleCheck()
    {
        QFETCH(QString, title);
        QFETCH(int, state);
        QFETCH(bool, refused);
        QFETCH(QString, box);
        QFETCH(bool, emits);
        QFETCH(int, failureLines);

        const QString command = QStringLiteral("SensitiveWordCmd.checkSensitiveWord");
        // In the reply "data" true means the title contains a refused word, so the "clean" row
        // answers false.
        if (state == 1) {
            m_server.onReply(command, replyOf(command, 1, { { "data", refused } }));
        } else if (state != 0) {
            m_server.onReply(command, failure(state, QStringLiteral("检查失败")));
        }
        // The recorder has to exist before the click, because the box for an empty title may come
        // up inside click() itself.
        BoxRecorder boxes;
        QSignalSpy opened(m_panel, &RLivePanel::sigOpenLive);
        child<QLineEdit>(m_panel, "lineEdit_liveTitle")->setText(title);
        auto* start = child<QPushButton>(m_panel, "pushButton_openLive");
        // click() does nothing on a disabled button, and the shared panel may have been left with
        // it disabled.
        start->setEnabled(true);
        start->click();

        // The box alone does not prove that nothing was sent. The round trip to the server and the
        // run of posted events give a stray request time to show up before the list is checked.
        if (state == 0) {
            QTRY_COMPARE(boxes.texts, QStringList { box });
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(peltra::test::runPosted());
            QVERIFY(m_server.requests(command).isEmpty());
            QCOMPARE(opened.count(), 0);
            return;
        }
        QVERIFY(m_server.waitForRequest(command));
        // The title has to arrive unchanged in "checkContent", together with the source type the
        // panel sends along.
        QCOMPARE(m_server.lastRequest(command).message->toJsonObject().value("checkContent").toString(), title);
        QCOMPARE(m_server.lastRequest(command).message->toJsonObject().value("sourceType").toInt(), 2022);
        if (emits) {
            QTRY_COMPARE(opened.count(), 1);
        } else if (!box.isEmpty()) {
            QTRY_COMPARE(boxes.texts, QStringList { box });
        } else {
            QTRY_COMPARE(m_log.lines().filter(QStringLiteral("检验开播标题敏感词失败!")).size(), failureLines);
        }
        QVERIFY(peltra::test::syncWithServer()); // nothing more follows the answer
        QVERIFY(peltra::test::runPosted());
        // Counted again after the round trip: the wait above ends at the first emission, so only
        // this check catches a second one.
        QCOMPARE(opened.count(), emits ? 1 : 0);
        QCOMPARE(m_log.lines().filter(QStringLiteral("检验开播标题敏感词失败!")).size(), failureLines);
        if (emits || failureLines) {
            QVERIFY(boxes.texts.isEmpty());
        }
    }

    // A start sends one request however often it is pressed; a refused
    // start shows the server's text and gives the options back.
    void ownLiveStartRefused()
    {
        const QString command = QStringLiteral("LiveRoomCmd.openLiveRoom");
        m_server.onReply(command, failure(3002, QStringLiteral("直播间标题违规")));
        // The 300 ms delay keeps the first request unanswered while sltOpenLive() is called a
        // second time. With an immediate reply the button might be released already and the second
        // call would be a legitimate new start.
        m_server.setReplyDelay(command, 300);
        // The independent mode selects the own live; with the union mode the same slot asks for
        // the channel list instead.
        child<QRadioButton>(m_panel, "radioButton_independMode")->setChecked(true);
        child<QLineEdit>(m_panel, "lineEdit_liveTitle")->setText(QStringLiteral("今晚唱歌"));
        auto* start = child<QPushButton>(m_panel, "pushButton_openLive");
        start->setEnabled(true);
        BoxRecorder boxes;

        m_panel->sltOpenLive();
        // The button is disabled before the slot returns, without waiting for the server.
        QVERIFY(!start->isEnabled());
        m_panel->sltOpenLive();
        QVERIFY(m_server.waitForRequest(command));
        QCOMPARE(
            m_server.lastRequest(command).message->toJsonObject().value("name").toString(), QStringLiteral("今晚唱歌"));
        QTRY_COMPARE(boxes.texts, QStringList { QStringLiteral("直播间标题违规") });
        // Checked after the box, when the reply has been handled, so both calls have had their
        // chance to send.
        QCOMPARE(m_server.requests(command).size(), 1);
        QVERIFY(start->isEnabled());
        QCOMPARE(m_panel->ui.stackedWidget_liveList->currentIndex(), 0);
        // isHidden() reads the widget's own flag. isVisible() would be false for every child of a
        // panel that is not on screen and would say nothing here.
        QVERIFY(!m_panel->ui.widget_micList->isHidden());
        QCOMPARE(m_log.lines().filter(QStringLiteral("开播失败")).size(), 1);
    }

    // The channel chooser comes up once the channel list is there, even an empty one.
    void unionChooserAfterChannelList_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("world channels") << false;
        QTest::newRow("no channel") << true;
    }

    void unionChooserAfterChannelList()
    {
        QFETCH(bool, empty);
        const QString command = QStringLiteral("LiveRoomCmd.getUnionChannelInfos");
        // Only the empty row scripts a reply; the other row relies on the channels the local
        // server has by itself.
        if (empty) {
            m_server.onReply(command, replyOf(command, 1, { { "list", QJsonArray() } }));
        }
        auto* options = m_panel->findChild<ROpenLiveOptions*>();
        auto* chooser = m_panel->findChild<RUnionLivePanel*>();
        QVERIFY(options && chooser);
        // Both widgets start in the opposite of the expected state, so the checks below see a real
        // switch.
        options->show();
        chooser->hide();
        child<QRadioButton>(m_panel, "radioButton_unionMode")->setChecked(true);

        m_panel->sltOpenLive();
        QVERIFY(m_server.waitForRequest(command));
        QTRY_VERIFY(!chooser->isHidden());
        QVERIFY(options->isHidden());
        // The empty row runs after the filled one and init() keeps m_unionList, so it also shows
        // that an empty reply replaces the earlier list.
        QCOMPARE(RLiveMgr::getInstance()->m_unionList.isEmpty(), empty);
        // The panel is shared, so the mode goes back to the own live for the cases that follow.
        child<QRadioButton>(m_panel, "radioButton_independMode")->setChecked(true);
    }

    // Today's big-spender total: the reply's "contribute" with its digit groups.
    void todaysTotal_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("shown");
        // Commas go in every three digits from the right and the sign stays in front: 1234567
        // becomes 1,234,567, -1234 becomes -1,234, and 999 has no comma.
        QTest::newRow("negative") << QJsonObject { { "contribute", -1234 } } << "豪客榜:-1,234";
        QTest::newRow("zero") << QJsonObject { { "contribute", 0 } } << "豪客榜:0";
        QTest::newRow("999") << QJsonObject { { "contribute", 999 } } << "豪客榜:999";
        QTest::newRow("1000") << QJsonObject { { "contribute", 1000 } } << "豪客榜:1,000";
        QTest::newRow("1234567") << QJsonObject { { "contribute", 1234567 } } << "豪客榜:1,234,567";
        // A successful reply without "contribute" counts as 0, unlike a reply without any message,
        // which leaves the label alone.
        QTest::newRow("absent") << QJsonObject { { "nickName", "夏天的风" } } << "豪客榜:0";
    }

    void todaysTotal()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QString, shown);
        const QString command = QStringLiteral("LiveRoomCmd.getLiveUserInfo");
        m_server.onReply(command, replyOf(command, 1, fields));
        // The question mark is never a valid result, so the rows that expect 0 cannot pass on text
        // left by an earlier row.
        m_panel->ui.label_todayPop->setText(QStringLiteral("豪客榜:?"));

        m_panel->sltRestoreTyrantData();
        QVERIFY(m_server.waitForRequest(command));
        const QJsonObject sent = m_server.lastRequest(command).message->toJsonObject();
        QCOMPARE(sent.value("userId").toString(), kSelf);
        QCOMPARE(sent.value("roomId").toString(), QStringLiteral("LP10001"));
        QTRY_COMPARE(m_panel->ui.label_todayPop->text(), shown);
    }

    // The world's figure of the signed-in anchor reaches the label as it is:
    // what the world's list of today's big spenders adds up to.
    void todaysTotalFromTheWorld()
    {
        // No reply is scripted here, so the figure comes from the local server's own data and the
        // expected number has to change with that data.
        m_panel->ui.label_todayPop->setText(QStringLiteral("豪客榜:?"));
        m_panel->sltRestoreTyrantData();
        QTRY_COMPARE(m_panel->ui.label_todayPop->text(), QStringLiteral("豪客榜:95,208"));
    }

    // A failed or empty reply keeps the label and shows nothing.
    void todaysTotalFailures_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("line");
        QTest::newRow("failure state") << 500 << "获取主播信息失败";
        // State 1 alone is not enough for success: the null message has a log line of its own,
        // which includes the state.
        QTest::newRow("no message") << 1 << "ProtoMessage is null, state = 1!";
    }

    void todaysTotalFailures()
    {
        QFETCH(int, state);
        QFETCH(QString, line);
        const QString command = QStringLiteral("LiveRoomCmd.getLiveUserInfo");
        m_server.onReply(command, failure(state, QStringLiteral("服务器错误")));
        m_panel->ui.label_todayPop->setText(QStringLiteral("豪客榜:42"));
        BoxRecorder boxes;

        m_panel->sltRestoreTyrantData();
        // The log line is the sign that the reply was handled. Comparing the label before it would
        // pass simply because nothing had arrived yet.
        QTRY_VERIFY(!m_log.lines().filter(line).isEmpty());
        QCOMPARE(m_panel->ui.label_todayPop->text(), QStringLiteral("豪客榜:42"));
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(peltra::test::runPosted());
        QVERIFY(boxes.texts.isEmpty());
    }

    // The refresh after the live list asks for the stored anchor (in the own
    // live without one, the signed-in anchor), or with flag 1 for the
    // signed-in anchor; a failed live list asks for nobody.
    void clearTyrantDataAsksTheRightUser_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("listFails");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("asked");
        QTest::newRow("stored anchor") << 0 << false << "10002"
                                       << "10002";
        // Flag 1 overrides the stored anchor: 10002 is stored, yet 10001 is asked for.
        QTest::newRow("own id") << 1 << false << "10002"
                                << "10001";
        // Flag 7 gives the same result as 0, so an unfamiliar flag falls back to the stored
        // anchor.
        QTest::newRow("other flag") << 7 << false << "10002"
                                    << "10002";
        // With nothing stored the room decides: the configured room LP10001 is the signed-in
        // user's own, so 10001 is asked for.
        QTest::newRow("own live, none stored") << 0 << false << ""
                                               << "10001";
        // An empty "asked" means that no user request may follow at all.
        QTest::newRow("live list failed") << 0 << true << "10002"
                                          << "";
    }

    void clearTyrantDataAsksTheRightUser()
    {
        QFETCH(int, flag);
        QFETCH(bool, listFails);
        QFETCH(QString, stored);
        QFETCH(QString, asked);
        RLiveMgr::getInstance()->m_roomAnchorId = stored;
        const QString list = QStringLiteral("LiveRoomCmd.getLiveRoomLiveList");
        const QString info = QStringLiteral("LiveRoomCmd.getLiveUserInfo");
        if (listFails) {
            m_server.onReply(list, failure(500, QStringLiteral("服务器错误")));
        }
        m_panel->ui.label_todayPop->setText(QStringLiteral("豪客榜:7"));

        // Two requests in sequence: the live list first, and the user info only once the list has
        // been answered successfully. Apart from the failing row, the local server's own data
        // answers both.
        m_panel->sltClearTyrantData(flag);
        QVERIFY(m_server.waitForRequest(list));
        QCOMPARE(
            m_server.lastRequest(list).message->toJsonObject().value("roomId").toString(), QStringLiteral("LP10001"));
        // An absent request cannot be waited for, so the case lets a full round trip pass and then
        // checks that neither a request nor a label change came of it.
        if (asked.isEmpty()) {
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(peltra::test::runPosted());
            QVERIFY(m_server.requests(info).isEmpty());
            QCOMPARE(m_panel->ui.label_todayPop->text(), QStringLiteral("豪客榜:7"));
            return;
        }
        QVERIFY(m_server.waitForRequest(info));
        QCOMPARE(m_server.lastRequest(info).message->toJsonObject().value("userId").toString(), asked);
        QCOMPARE(
            m_server.lastRequest(info).message->toJsonObject().value("roomId").toString(), QStringLiteral("LP10001"));
        // Only a change is required, as the figures differ by user. The wait also keeps this row's
        // reply from arriving during the next one.
        QTRY_VERIFY(m_panel->ui.label_todayPop->text() != QStringLiteral("豪客榜:7"));
    }

    // The own live's reply also shows the city it was opened in.
    void ownLiveReplyShowsTheCity()
    {
        // The reply is built by hand and passed straight to the handler, so no request is involved
        // and the city can be checked right after the call.
        auto message = LocalServerFixture::message(QStringLiteral("LiveRoomCmd.getLiveUserInfo"),
            { { "contribute", 5000 }, { "openLiveCity", "<i>杭州</i>" } });
        m_panel->showTodayContribution(1, message, RLivePanel::ContributionOwnLive, QStringLiteral("test"));
        // The label puts one space before the city. The markup in the test city has to stay
        // visible as typed, which is why the plain text format is checked too.
        QCOMPARE(m_panel->ui.label_location->text(), QStringLiteral(" <i>杭州</i>"));
        QCOMPARE(m_panel->ui.label_location->textFormat(), Qt::PlainText);
        QVERIFY(!m_panel->ui.label_location_ico->isHidden());
        QTRY_COMPARE(m_panel->ui.label_todayPop->text(), QStringLiteral("豪客榜:5,000"));

        // An empty city clears the text completely, without the leading space, and hides the icon
        // with it.
        m_panel->sltSetLabelLocation(QString());
        QVERIFY(m_panel->ui.label_location->text().isEmpty());
        QVERIFY(m_panel->ui.label_location_ico->isHidden());
    }

    // The room title of a joined room: set in live mode 2 only, as plain
    // text; failures are only logged.
    void roomTitle_data()
    {
        QTest::addColumn<int>("liveMode");
        QTest::addColumn<int>("state");
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::newRow("joined room") << 2 << 1 << QJsonObject { { "roomName", "星光一厅" } } << "星光一厅"
                                     << "";
        QTest::newRow("markup stays text") << 2 << 1 << QJsonObject { { "roomName", "<b>星光</b>" } } << "<b>星光</b>"
                                           << "";
        // The reply is a good one, but in mode 1 the title stays as it was.
        QTest::newRow("own room keeps it") << 1 << 1 << QJsonObject { { "roomName", "星光一厅" } } << "旧标题"
                                           << "";
        QTest::newRow("failure state") << 2 << 500 << QJsonObject() << "旧标题"
                                       << "getRoomBase fail1";
        // A successful reply that lacks "roomName" must not blank the title; it is logged and the
        // old text stays.
        QTest::newRow("no title") << 2 << 1 << QJsonObject { { "unionId", "U100" } } << "旧标题"
                                  << "getRoomBase no roomName";
    }

    void roomTitle()
    {
        QFETCH(int, liveMode);
        QFETCH(int, state);
        QFETCH(QJsonObject, fields);
        QFETCH(QString, title);
        QFETCH(QString, line);
        const QString command = QStringLiteral("RoomCmd.getRoomBase");
        m_server.onReply(
            command, state == 1 ? replyOf(command, 1, fields) : failure(state, QStringLiteral("服务器错误")));
        RLiveMgr::getInstance()->m_liveMode = liveMode;
        // The old title is set anew for each row, because the rows that expect no change compare
        // against exactly this text.
        m_panel->ui.label_liveRoomName->setText(QStringLiteral("旧标题"));
        BoxRecorder boxes;

        m_panel->refreshRoomBase(QStringLiteral("30001"), QString());
        QVERIFY(m_server.waitForRequest(command));
        QCOMPARE(
            m_server.lastRequest(command).message->toJsonObject().value("roomId").toString(), QStringLiteral("30001"));
        // For the row in mode 1 the expected title is already there, so this wait ends at once.
        // The comparison after the round trip below is the one that proves the reply changed
        // nothing.
        if (line.isEmpty()) {
            QTRY_COMPARE(m_panel->ui.label_liveRoomName->text(), title);
        } else {
            QTRY_VERIFY(!m_log.lines().filter(line).isEmpty());
        }
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(peltra::test::runPosted());
        QCOMPARE(m_panel->ui.label_liveRoomName->text(), title);
        QCOMPARE(m_panel->ui.label_liveRoomName->textFormat(),
            liveMode == 2 && line.isEmpty() ? Qt::PlainText : m_panel->ui.label_liveRoomName->textFormat());
        QVERIFY(boxes.texts.isEmpty());
    }

    // The world answers the room base of a channel room with its name.
    void roomTitleFromTheWorld()
    {
        // init() sets the mode to 0, in which this case could not expect a title, so mode 2 has to
        // be set before the request.
        RLiveMgr::getInstance()->m_liveMode = 2;
        m_panel->refreshRoomBase(QStringLiteral("30001"), QString());
        QTRY_COMPARE(m_panel->ui.label_liveRoomName->text(), QStringLiteral("星光一厅"));
    }

    // The header's title and id line of a user record: a pretty number is
    // written in gold with its markup escaped, a plain id as text.
    void headerIdLine_data()
    {
        QTest::addColumn<QString>("cuteId");
        QTest::addColumn<QString>("nickName");
        QTest::addColumn<QString>("idText");
        QTest::addColumn<int>("format");
        QTest::newRow("pretty number") << "8888"
                                       << "夏天的风"
                                       << "<font color=#FFE400>ID:8888</font>" << int(Qt::RichText);
        // The id line is rich text here, so the number has to be escaped: <b>88</b> turns into
        // &lt;b&gt;88&lt;/b&gt; and only the font tag works as markup.
        QTest::newRow("markup in pretty number")
            << "<b>88</b>"
            << "夏天的风"
            << "<font color=#FFE400>ID:&lt;b&gt;88&lt;/b&gt;</font>" << int(Qt::RichText);
        // Without a pretty number the line falls back to the user id. Both labels are then plain
        // text, so the markup in the nickname needs no escaping.
        QTest::newRow("no pretty number") << ""
                                          << "<b>夏天</b>"
                                          << "ID:10002" << int(Qt::PlainText);
    }

    void headerIdLine()
    {
        QFETCH(QString, cuteId);
        QFETCH(QString, nickName);
        QFETCH(QString, idText);
        QFETCH(int, format);
        auto info = QSharedPointer<rUserInfo>::create(QStringLiteral("10002"));
        info->m_strNickName = nickName;
        info->m_cuteId = cuteId;
        // The record has to be in the manager before the slot runs, since the slot gets only the
        // id. All rows use 10002, so each depends on the newest record being the one that is read.
        rUserInfoManager::getInstance()->addUserInfo(info);
        RLiveMgr::getInstance()->m_liveMode = 1;

        // The checks follow without any wait: the header has to be filled from the stored record
        // before the slot returns.
        m_panel->sltShowUserInfoEx(QStringLiteral("10002"), false);
        QCOMPARE(m_panel->ui.label_liveRoomId->text(), idText);
        QCOMPARE(int(m_panel->ui.label_liveRoomId->textFormat()), format);
        QCOMPARE(m_panel->ui.label_liveRoomName->text(), nickName + QStringLiteral("的直播间"));
        QCOMPARE(m_panel->ui.label_liveRoomName->textFormat(), Qt::PlainText);
        // The icon is shown exactly when there is a pretty number.
        QCOMPARE(m_panel->ui.label_cuteIcon->isHidden(), cuteId.isEmpty());
        // No icon is in the cache: the label shows no picture.
        QVERIFY(m_panel->ui.label_cuteIcon->pixmap(Qt::ReturnByValue).isNull());
    }

    // The rank loads ask for the first place of their kind and only log.
    void bigSpenderRanks_data()
    {
        QTest::addColumn<int>("rankType");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("top");
        // The last column is the user expected in first place according to the local server's own
        // data; the failing rows leave it empty and skip that check.
        QTest::newRow("day") << 16 << 1 << "初始化获取豪客日榜信息成功"
                             << "10103";
        QTest::newRow("field") << 19 << 1 << "初始化获取豪客场榜信息成功"
                               << "10105";
        QTest::newRow("day failed") << 16 << 500 << "初始化获取豪客日榜信息失败"
                                    << "";
        QTest::newRow("field failed") << 19 << 500 << "初始化获取豪客场榜信息失败"
                                      << "";
    }

    void bigSpenderRanks()
    {
        QFETCH(int, rankType);
        QFETCH(int, state);
        QFETCH(QString, line);
        QFETCH(QString, top);
        const QString command = QStringLiteral("CenterCmd.getLiveRoomRankList");
        if (state != 1) {
            m_server.onReply(command, failure(state, QStringLiteral("服务器错误")));
        }
        // init() does not reset this id, so a marker is stored to make sure that the expected one
        // comes from this row's reply.
        RLiveMgr::getInstance()->m_topContributorId = QStringLiteral("before");
        BoxRecorder boxes;

        m_panel->loadBigSpenderRank(QStringLiteral("LP10001"), rankType);
        QVERIFY(m_server.waitForRequest(command));
        const QJsonObject sent = m_server.lastRequest(command).message->toJsonObject();
        QCOMPARE(sent.value("roomId").toString(), QStringLiteral("LP10001"));
        QCOMPARE(sent.value("rankType").toInt(), rankType);
        // A range from 1 to 1 asks for the first place alone.
        QCOMPARE(sent.value("start").toInt(), 1);
        QCOMPARE(sent.value("end").toInt(), 1);
        QTRY_COMPARE(m_log.lines().filter(line).size(), 1);
        if (!top.isEmpty()) {
            QCOMPARE(RLiveMgr::getInstance()->m_topContributorId, top);
        }
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(peltra::test::runPosted());
        QVERIFY(boxes.texts.isEmpty());
    }

    // No anchor on air: a channel shows its blackboard as text, a personal
    // room the no-anchor line.
    void noAnchorNotice()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        QWidget* area = m_panel->ui.widget_cameraContainer;
        // The label is looked up by its text, so it has to exist in the camera area before any
        // notice is requested.
        QLabel* noAnchor = labelWithText(area, QStringLiteral("主播未开播，去看看其他直播间吧"));
        QVERIFY(noAnchor);

        const QString command = QStringLiteral("UnionCmd.getBlackboard");
        m_server.onReply(command, replyOf(command, 1, { { "data", "<b>今晚</b>歌会" } }));
        // A union id makes the notice a channel's: the panel then fetches the blackboard instead
        // of showing the no-anchor line. init() clears it again before the next case.
        mgr->m_unionId = QStringLiteral("U100");
        emit mgr->sigShowLabelNoAnchor(true);
        QVERIFY(m_server.waitForRequest(command));
        QCOMPARE(
            m_server.lastRequest(command).message->toJsonObject().value("unionId").toString(), QStringLiteral("U100"));
        QLabel* board = nullptr;
        // The lookup is repeated on every poll until the blackboard text has arrived, and the
        // assignment keeps the label that was found. The extra parentheses make the assignment a
        // single operand of the comparison.
        QTRY_VERIFY((board = labelWithText(area, QStringLiteral("<b>今晚</b>歌会"))) != nullptr);
        QCOMPARE(board->textFormat(), Qt::PlainText);
        QVERIFY(!board->isHidden());
        QVERIFY(noAnchor->isHidden());
        QVERIFY(!m_log.lines().filter(QStringLiteral("labelUnionBlackboard setText")).isEmpty());

        // With false the two labels swap at once: the no-anchor line is back and the blackboard is
        // hidden, with no request to wait for.
        emit mgr->sigShowLabelNoAnchor(false);
        QVERIFY(!noAnchor->isHidden());
        QVERIFY(board->isHidden());
    }

    // The follow button moves only for the live anchor, and never shows to
    // the anchor itself.
    void followButton_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("visible");
        QTest::newRow("following") << "10002" << true << "取消关注" << true;
        QTest::newRow("not following") << "10002" << false << "关注" << true;
        // The live anchor is 10002, so a signal about 10009 leaves both the text and the hidden
        // state untouched; the same goes for an empty id.
        QTest::newRow("other user") << "10009" << true << "before" << false;
        QTest::newRow("empty id") << "" << true << "before" << false;
    }

    void followButton()
    {
        QFETCH(QString, userId);
        QFETCH(bool, status);
        QFETCH(QString, text);
        QFETCH(bool, visible);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_liveMode = 2;
        mgr->m_liveAnchorId = QStringLiteral("10002");
        QPushButton* follow = nullptr;
        // The button is identified by its tooltip, so changing that text in the panel means
        // changing it here as well.
        for (QPushButton* button : m_panel->findChildren<QPushButton*>()) {
            if (button->toolTip() == QStringLiteral("关注主播不迷路")) {
                follow = button;
            }
        }
        QVERIFY(follow);
        // A marker text and a hidden button let the rows for other users show that nothing was
        // touched.
        follow->setText(QStringLiteral("before"));
        follow->hide();

        // The results are read right after the emit, which relies on the panel's slot running
        // within it and not through a queued connection.
        emit mgr->sigAddFollow(userId, status);
        QCOMPARE(follow->text(), text);
        QCOMPARE(!follow->isHidden(), visible);
        if (visible) {
            // The size follows the text: 59 by 20 for the longer unfollow text, 51 by 20 for the
            // follow text.
            QCOMPARE(follow->size(), status ? QSize(59, 20) : QSize(51, 20));
        }

        // The anchor in the own channel room never sees it.
        mgr->m_liveAnchorId = kSelf;
        // Shown first, so that the check below sees the signal hide it rather than an earlier
        // hidden state.
        follow->show();
        emit mgr->sigAddFollow(kSelf, false);
        QVERIFY(follow->isHidden());
        // init() does not clear the live anchor, so it is cleared here to keep it out of later
        // rows and cases.
        mgr->m_liveAnchorId.clear();
    }

private:
    LocalServerFixture m_server;
    peltra::test::LogCapture m_log;
    // A QPointer does not own the panel; cleanupTestCase() deletes it explicitly.
    QPointer<RLivePanel> m_panel;
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included below.
PELTRA_TEST_MAIN(TestLivePanelOpenLive)
#include "tst_livepanel_openlive.moc"
