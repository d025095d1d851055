// The anchor link: the anchor search window and its rows (what the search
// sends, how results fill rows of two, names that stay plain text) and the
// switch into another anchor's room (the refusals before any request, the
// access verdicts, the password, dropping the own mic first).
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/connectmic/RAnchorMic.h"
#include "room/connectmic/RAnchorMicRow.h"
#include "room/connectmic/RDisconnectMic.h"
#include "service/rooms/rRoomInfoManager.h"
#include "support/EventRounds.h"
#include "support/LiveSession.h"
#include "support/LocalServerFixture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using peltra::test::LocalServerFixture;

namespace {

// The command names serve twice: to script the reply and to count or inspect what the client sent.
const QString kSearch = QStringLiteral("CenterCmd.searchAnchorList");
const QString kWordCheck = QStringLiteral("SensitiveWordCmd.checkSensitiveWord");
const QString kAction = QStringLiteral("RoomCmd.action");
// The signed-in user in every test. ownMicLeftFirst() tells its own mic from another user's by
// this id.
const QString kSelf = QStringLiteral("90001");

// State 1 is success and the default. The error text is passed along in every case, so a test
// changes only the state to turn a reply into a refusal.
RRServerResponse replyOf(const QString& command, const QJsonObject& fields, int state = 1)
{
    return LocalServerFixture::reply(state, LocalServerFixture::message(command, fields), QStringLiteral("服务器错误"));
}

// An empty roomId or unionId leaves the key out of the entry altogether. An empty name becomes
// "主播" plus the id, so anchor("2", "R2") is called "主播2".
QJsonObject anchor(
    const QString& id, const QString& roomId, const QString& name = QString(), const QString& unionId = QString())
{
    QJsonObject entry { { "anchorId", id }, { "nickName", name.isEmpty() ? QStringLiteral("主播") + id : name } };
    if (!roomId.isEmpty()) {
        entry.insert(QStringLiteral("roomId"), roomId);
    }
    if (!unionId.isEmpty()) {
        entry.insert(QStringLiteral("unionId"), unionId);
    }
    return entry;
}

RRServerResponse searchReply(const QJsonArray& entries)
{
    return replyOf(kSearch, { { "dataList", entries } });
}

// The texts of the non-modal message boxes on screen; closes them.
QStringList takeBoxTexts()
{
    // Each box is closed as it is read, so its text is returned only once. Callers that retry must
    // collect the results, as accessVerdicts() does. The name of the label, not the class of the
    // window, identifies a box.
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) {
            continue;
        }
        if (auto* label = w->findChild<QLabel*>(QStringLiteral("label_MyMessageBox"))) {
            texts << label->text();
            w->close();
        }
    }
    return texts;
}

// Acts on the next modal widget as soon as it is up.
std::shared_ptr<bool> onNextModal(std::function<void(QWidget*)> act)
{
    // A modal dialog may run its own event loop and keep the caller from going on. A timer still
    // fires inside that loop, so it has to be armed before the dialog opens. The returned flag
    // tells whether a dialog was met.
    auto handled = std::make_shared<bool>(false);
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, handled, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            return;
        }
        // Stopped before acting, so the same dialog is not handled twice if the action runs the
        // event loop. Until a modal widget appears the timer goes on ticking, so it should be
        // armed only where one is expected.
        poll->stop();
        poll->deleteLater();
        *handled = true;
        act(modal);
    });
    poll->start(20);
    return handled;
}

// Searches all levels below w by object name and returns null when nothing of type T has that
// name.
template <typename T> T* child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

} // namespace

// The tests drive real windows and rows against the local server, and judge them by three traces:
// the requests the server recorded, the signals of the live manager and the message boxes. An
// entry into another room ends with m_pendingEntry filled and sigCloseLiveRoom sent, so no test
// has to join a room.
class TestAnchorLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        // Requests need a connected client, so no test starts before the connection is up.
        QVERIFY(m_server.waitForClient());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
        // A standing reply for mic actions. Tests that call reset() on the server register it
        // again afterwards, and a new test that resets must do the same.
        m_server.onReply(kAction, LocalServerFixture::reply(1));
    }

    void cleanupTestCase() { m_server.stop(); }

    void init()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        // Puts the shared live manager back into room "20001" before each test. The room password
        // and the pending entry are cleared next to it, because tests check both for values of
        // their own.
        peltra::test::resetLiveSession(mgr, { QStringLiteral("20001"), true, 2, 0 });
        mgr->m_roomPassword.clear();
        mgr->m_pendingEntry = stPendingEntry();
        // Counts of requests in the tests start from zero here. It forgets what was received,
        // while scripted replies stay.
        m_server.server()->clearRequests();
        // Some tests end with replies still held, and one that fails early may too. A later search
        // would then never be answered.
        m_server.holdReplies(kSearch, false);
        takeBoxTexts();
    }

    // The first match, ignoring case, is marked; every piece is escaped so a
    // name's markup stays text.
    void highlightKeyword_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("expected");
        // The match ignores case, but the marked piece is cut from the name: keyword "AB" marks
        // "ab", not "AB".
        QTest::newRow("case-insensitive, text's case kept") << "xabc"
                                                            << "AB"
                                                            << "x<font color=#3E9AFF>ab</font>c";
        QTest::newRow("only the first") << "abab"
                                        << "ab"
                                        << "<font color=#3E9AFF>ab</font>ab";
        QTest::newRow("not found") << "xabc"
                                   << "zz"
                                   << "xabc";
        QTest::newRow("empty keyword") << "xabc"
                                       << ""
                                       << "xabc";
        // Only the pieces around and inside the mark are escaped, not the font tag that makes the
        // mark.
        QTest::newRow("markup in the name") << "<b>x</b>"
                                            << "x"
                                            << "&lt;b&gt;<font color=#3E9AFF>x</font>&lt;/b&gt;";
        // The keyword is looked for in the raw name, and the pieces "a", "<i>" and "b" are escaped
        // afterwards. Escaping first would turn the name into "a&lt;i&gt;b", where "<i>" is no
        // longer found.
        QTest::newRow("markup in the keyword") << "a<i>b"
                                               << "<i>"
                                               << "a<font color=#3E9AFF>&lt;i&gt;</font>b";
        // A name without a match takes another way out and must be escaped there too.
        QTest::newRow("markup never matched") << "<font>"
                                              << "zz"
                                              << "&lt;font&gt;";
    }
    void highlightKeyword()
    {
        QFETCH(QString, text);
        QFETCH(QString, keyword);
        QFETCH(QString, expected);
        QCOMPARE(RAnchorMicRow::highlightKeyword(text, keyword), expected);
    }

    // Account numbers go straight to the search; anything else passes the
    // word check first (a blank is no digit, the text is not trimmed).
    void searchTextDecidesTheWordCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("checked");
        QTest::newRow("digits") << "10002" << false;
        QTest::newRow("digits and letters") << "100a" << true;
        QTest::newRow("digits with a blank") << "100 2" << true;
        QTest::newRow("nickname") << "星河" << true;
    }
    void searchTextDecidesTheWordCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, checked);
        RAnchorMic window;
        child<QLineEdit>(&window, "lineEdit_search")->setText(text);
        child<QPushButton>(&window, "pushButton_search")->click();
        // The word check comes before the search, so once the search has arrived the number of
        // word checks is final and can be compared without waiting.
        QVERIFY(m_server.waitForRequest(kSearch));
        QCOMPARE(m_server.requests(kWordCheck).size(), checked ? 1 : 0);
        const QJsonObject sent = m_server.lastRequest(kSearch).message->toJsonObject();
        QCOMPARE(sent.value("keyword").toString(), text);
        // A single request asks for entries 1 to 1000, with no further pages. The list of 999 in
        // the long result test stays within it.
        QCOMPARE(sent.value("start").toInt(), 1);
        QCOMPARE(sent.value("end").toInt(), 1000);
        // The button comes back when the search has ended, so the window is not destroyed while
        // its request is still running.
        QTRY_VERIFY(child<QPushButton>(&window, "pushButton_search")->isEnabled());
    }

    void sensitiveNicknameIsNotSearched()
    {
        // A "data" of true means the text contains a barred word. The search must then stop after
        // the check, with the same kind of notice as an empty result.
        m_server.onReply(kWordCheck, replyOf(kWordCheck, { { "data", true } }));
        RAnchorMic window;
        QSignalSpy notices(RLiveMgr::getInstance(), &RLiveMgr::sigPopupNotify);
        child<QLineEdit>(&window, "lineEdit_search")->setText(QStringLiteral("坏词"));
        child<QPushButton>(&window, "pushButton_search")->click();
        QTRY_COMPARE(notices.size(), 1);
        QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("没找到相关内容，请重新填写"));
        QVERIFY(child<QPushButton>(&window, "pushButton_search")->isEnabled());
        QVERIFY(m_server.requests(kSearch).isEmpty());
        // The word check must not stay scripted, or every later nickname search would be refused.
        // The reset also drops the mic action reply, which is why it is registered again.
        m_server.server()->off(kWordCheck);
        m_server.server()->reset();
        m_server.onReply(kAction, LocalServerFixture::reply(1));
    }

    void emptyTextAndSecondPress()
    {
        RAnchorMic window;
        auto* button = child<QPushButton>(&window, "pushButton_search");
        // With no text the press ends before the button is disabled, and the hint keeps its
        // initial words.
        button->click();
        QVERIFY(button->isEnabled());
        QCOMPARE(child<QLabel>(&window, "label_nofindtext")->text(), QStringLiteral("还没有搜索结果哦～"));

        // A press while the search runs does nothing.
        m_server.holdReplies(kSearch);
        // Digits skip the word check, so the search is the first and only request, and the held
        // reply keeps it running.
        child<QLineEdit>(&window, "lineEdit_search")->setText(QStringLiteral("10002"));
        button->click();
        QVERIFY(m_server.waitForRequest(kSearch));
        QVERIFY(!button->isEnabled());
        button->click();
        // A round trip to the server: a second search, had it been sent, would have arrived by
        // now. Without it a count of 1 could merely be too early.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kSearch).size(), 1);
        QCOMPARE(child<QLineEdit>(&window, "lineEdit_search")->maxLength(), 20);
    }

    // Valid anchors fill rows of two in reply order; entries without a room
    // are skipped; names arrive decoded and stay plain text.
    void resultsFillRowsOfTwo()
    {
        // Entry 3 has no room, so five of six remain and fill three rows: 1 and 2, 4 and 5, then 6
        // alone. The first name is percent-encoded and must be shown as "星河".
        const QJsonArray entries { anchor("1", "R1", "%E6%98%9F%E6%B2%B3"), anchor("2", "R2"), anchor("3", ""),
            anchor("4", "R4", "<img src=x>"), anchor("5", "R5"), anchor("6", "R6") };
        m_server.onReply(kSearch, searchReply(entries));
        RAnchorMic window;
        child<QLineEdit>(&window, "lineEdit_search")->setText(QStringLiteral("123"));
        child<QPushButton>(&window, "pushButton_search")->click();
        QTRY_COMPARE(window.rowCount(), 3);
        const QList<RAnchorMicRow*> rows = window.findChildren<RAnchorMicRow*>();
        QCOMPARE(rows.size(), 3);
        QStringList order;
        for (RAnchorMicRow* row : rows) {
            // Places in a row are counted from 1. getAnchorAt() returns false for an empty place,
            // as for the second one in the last row.
            for (int i = 1; i <= 2; ++i) {
                QString anchorId, roomId, unionId;
                if (row->getAnchorAt(i, anchorId, roomId, unionId)) {
                    order << anchorId;
                }
            }
        }
        QCOMPARE(order, QStringList({ "1", "2", "4", "5", "6" }));
        // The window is never shown, so the check asks whether the half would be visible within
        // its row.
        QVERIFY(!child<QWidget>(rows.at(2), "widget_second")->isVisibleTo(rows.at(2)));
        QCOMPARE(child<QLabel>(rows.at(0), "label_name_first")->text(), QStringLiteral("星河"));
        // The label interprets markup for the keyword mark, so a name containing a tag must reach
        // it escaped or it would be rendered.
        QVERIFY(child<QLabel>(rows.at(1), "label_name_first")->text().startsWith(QStringLiteral("&lt;img")));
        QVERIFY(child<QScrollArea>(&window, "scrollArea_search")->isVisibleTo(&window));

        // Closing and reopening gives an empty window.
        window.close();
        window.reset();
        QCOMPARE(child<QLineEdit>(&window, "lineEdit_search")->text(), QString());
        QCOMPARE(window.rowCount(), 0);
        QCOMPARE(child<QLabel>(&window, "label_nofindtext")->text(), QStringLiteral("还没有搜索结果哦～"));
    }

    // A long result list has row widgets only where the user looks: scrolled
    // anywhere, the rows in view show the anchors of that place with the
    // keyword marked, their buttons act on those anchors, and each anchor's
    // head image is looked up once however often its row comes back.
    void longResultsBuildOnlyTheRowsInView()
    {
        // An odd number, so the last of the (999 + 1) / 2 = 500 rows holds one anchor. The ids run
        // from 30000 to 30998 and all contain the keyword "3".
        constexpr int kAnchors = 999;
        QJsonArray entries;
        for (int i = 0; i < kAnchors; ++i) {
            entries.append(anchor(QString::number(30000 + i), QStringLiteral("R%1").arg(i)));
        }
        m_server.onReply(kSearch, searchReply(entries));
        RAnchorMic window;
        // The rows to build depend on the size of the visible area, so this window really has to
        // be on screen.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        child<QLineEdit>(&window, "lineEdit_search")->setText(QStringLiteral("3"));
        child<QPushButton>(&window, "pushButton_search")->click();
        QTRY_COMPARE(window.rowCount(), (kAnchors + 1) / 2);
        QTRY_VERIFY(child<QPushButton>(&window, "pushButton_search")->isEnabled());
        auto* area = child<QScrollArea>(&window, "scrollArea_search");
        QScrollBar* bar = area->verticalScrollBar();
        // The range must cover all 500 rows although few have widgets. It is settled by a later
        // layout pass, hence the retry.
        QTRY_COMPARE(bar->maximum(), window.rowCount() * RAnchorMic::kRowHeight - area->viewport()->height());

        // The rows in view show the two anchors of their place.
        const auto checkRowsInView = [&] {
            // Counts the rows that were really checked. Without the minimum at the end, an area
            // with no rows at all would pass.
            int inView = 0;
            for (RAnchorMicRow* row : window.findChildren<RAnchorMicRow*>()) {
                // The row's position is relative to the scrolled content; taking off the scroll
                // value gives its place in the viewport.
                const QRect shown = row->geometry().translated(0, -bar->value());
                if (!row->isVisible() || !shown.intersects(area->viewport()->rect())) {
                    continue;
                }
                ++inView;
                // Row n lies at n times the row height and holds anchors 2n and 2n + 1. Row 499
                // must therefore start with 30998, and has no second one because 999 is not below
                // 999.
                const int index = row->y() / RAnchorMic::kRowHeight;
                QString anchorId, roomId, unionId;
                if (!row->getAnchorAt(1, anchorId, roomId, unionId) || anchorId != QString::number(30000 + 2 * index)) {
                    return false;
                }
                const bool second = row->getAnchorAt(2, anchorId, roomId, unionId);
                if (second != (2 * index + 1 < kAnchors)) {
                    return false;
                }
            }
            return inView >= area->viewport()->height() / RAnchorMic::kRowHeight;
        };
        auto* logos = window.findChild<RAnchorLogoCache*>();
        QVERIFY(logos);
        QVERIFY(checkRowsInView());
        // The rows the area shows (a part of one at each edge) and two on either side.
        const int bound = area->height() / RAnchorMic::kRowHeight + 2 + 2 * 2;
        // The bound depends on the height of the area and not on the number of results, so
        // building widgets for all 500 rows fails here.
        QVERIFY2(window.builtRowCount() <= bound, qPrintable(QString::number(window.builtRowCount())));

        // Down the whole list a wheel step at a time, then back up.
        for (int value = 0; value < bar->maximum(); value += 3 * 20) {
            // The rows are checked right after the value changes, with no event loop in between,
            // so they must be refilled while the bar reports the change.
            bar->setValue(value);
            QVERIFY2(checkRowsInView(), qPrintable(QString::number(value)));
        }
        // The loop stops before the maximum, so the end of the list is reached by a separate step.
        bar->setValue(bar->maximum());
        QVERIFY(checkRowsInView());
        // Every row has been in view once by now, so each of the 999 anchors has been looked up,
        // and none twice.
        QCOMPARE(logos->loadCount(), kAnchors);
        // Longer steps on the way back. Rows that were reused fetch their anchors' images again,
        // and the unchanged count below shows that these come from the cache.
        for (int value = bar->maximum(); value > 0; value -= 5 * 72) {
            bar->setValue(value);
        }
        bar->setValue(0);
        QVERIFY(checkRowsInView());
        QCOMPARE(logos->loadCount(), kAnchors);
        const int built = window.builtRowCount();
        QVERIFY2(built <= bound, qPrintable(QString::number(built)));

        // The last row: one anchor, its texts and its enter button.
        bar->setValue(bar->maximum());
        // Rows are reused and findChildren() gives no order by position, so the last row is found
        // by its place, 499 times the row height.
        RAnchorMicRow* last = nullptr;
        for (RAnchorMicRow* row : window.findChildren<RAnchorMicRow*>()) {
            if (row->isVisible() && row->y() == (window.rowCount() - 1) * RAnchorMic::kRowHeight) {
                last = row;
            }
        }
        QVERIFY(last);
        QVERIFY(!child<QWidget>(last, "widget_second")->isVisibleTo(last));
        // Only the first "3" is marked, in the id as well as in the name.
        QCOMPARE(child<QLabel>(last, "label_id_first")->text(), QStringLiteral("<font color=#3E9AFF>3</font>0998"));
        QCOMPARE(
            child<QLabel>(last, "label_name_first")->text(), QStringLiteral("主播<font color=#3E9AFF>3</font>0998"));
        // The search that filled the list is still recorded. Without clearing it, the wait below
        // would be satisfied before the button had sent anything.
        m_server.server()->clearRequests();
        // The held reply stops the switch at its first step, so the window stays open and the
        // keyword can be read: the anchor's own id, not the text typed.
        m_server.holdReplies(kSearch);
        child<QPushButton>(last, "pushButton_enter_first")->click();
        QVERIFY(m_server.waitForRequest(kSearch));
        QCOMPARE(
            m_server.lastRequest(kSearch).message->toJsonObject().value("keyword").toString(), QStringLiteral("30998"));
        // Releasing the hold affects later searches. The one already held fails through the cut
        // connection, which ends the switch and may leave a box to close.
        m_server.holdReplies(kSearch, false);
        m_server.cutConnection();
        QTRY_VERIFY(!RAnchorMicRow::isSwitching());
        QVERIFY(m_server.waitForClient());
        takeBoxTexts();

        // A new search starts at the top with the same row widgets.
        m_server.onReply(kSearch, searchReply(QJsonArray { anchor("7", "R7"), anchor("8", "R8"), anchor("9", "R9") }));
        // The text field still holds "3", and the bar is at its end, so this also proves that a
        // new result scrolls back to the top.
        child<QPushButton>(&window, "pushButton_search")->click();
        QTRY_COMPARE(window.rowCount(), 2);
        QCOMPARE(bar->value(), 0);
        // Widgets no longer needed stay as hidden children, so the visible ones are counted and
        // not all that exist.
        int shown = 0;
        for (RAnchorMicRow* row : window.findChildren<RAnchorMicRow*>()) {
            shown += row->isVisible() ? 1 : 0;
        }
        QCOMPARE(shown, 2);
        QVERIFY(window.builtRowCount() <= built);
    }

    void noUsableResult_data()
    {
        QTest::addColumn<QJsonArray>("entries");
        QTest::addColumn<int>("state");
        QTest::newRow("empty list") << QJsonArray() << 1;
        QTest::newRow("every entry without a room") << QJsonArray { anchor("1", ""), anchor("2", "") } << 1;
        // The reply carries a usable anchor, but a state other than 1 means the list must not be
        // read.
        QTest::newRow("refused") << QJsonArray { anchor("1", "R1") } << 2;
    }
    void noUsableResult()
    {
        QFETCH(QJsonArray, entries);
        QFETCH(int, state);
        m_server.onReply(kSearch, replyOf(kSearch, { { "dataList", entries } }, state));
        RAnchorMic window;
        child<QLineEdit>(&window, "lineEdit_search")->setText(QStringLiteral("123"));
        child<QPushButton>(&window, "pushButton_search")->click();
        QTRY_COMPARE(child<QLabel>(&window, "label_nofindtext")->text(), QStringLiteral("没有找到符合条件的用户～"));
        QVERIFY(child<QWidget>(&window, "widget_nofind")->isVisibleTo(&window));
        QVERIFY(!child<QScrollArea>(&window, "scrollArea_search")->isVisibleTo(&window));
        // An unsuccessful search must also give the button back, or the user could not try again.
        QTRY_VERIFY(child<QPushButton>(&window, "pushButton_search")->isEnabled());
    }

    // Refusals that send nothing.
    void refusalsBeforeAnyRequest()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        QSignalSpy toasts(mgr, &RLiveMgr::sigShowToast);
        RAnchorMicRow row;
        QSignalSpy closes(&row, &RAnchorMicRow::sigCloseAnchorMic);

        // The first refusal needs the anchor among the users of the current room "20001"; the live
        // manager's own state alone does not say who is there.
        mgr->m_liveMode = 2;
        rRoomInfoManager::getInstance()->addChatUser(QStringLiteral("20001"), QStringLiteral("10001"));
        row.enterAnchorRoom(QStringLiteral("10001"), QStringLiteral("20001"), QString());
        QCOMPARE(toasts.size(), 1);
        // takeLast() also empties the spy, so the next refusal is again expected as number 1. The
        // close count is left to add up to 2.
        QCOMPARE(toasts.takeLast().at(0).toString(), QStringLiteral("您已在房间中~"));
        // The search window is asked to close even though the switch is refused.
        QCOMPARE(closes.size(), 1);

        // Being live now outweighs the room: the target is another room, and the refusal names the
        // broadcast.
        mgr->m_liveStatus = 1;
        mgr->m_isInRoom = false;
        row.enterAnchorRoom(QStringLiteral("10002"), QStringLiteral("20002"), QString());
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.takeLast().at(0).toString(), QStringLiteral("正在开播，无法进入其他房间"));
        QCOMPARE(closes.size(), 2);
        // Only after a round trip does an empty list of searches prove that none was sent.
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(kSearch).isEmpty());
        // The user list belongs to a singleton, so the entry is taken out again and later tests do
        // not find 10001 in the room.
        rRoomInfoManager::getInstance()->removeUserFromRoom(QStringLiteral("20001"), QStringLiteral("10001"));
        mgr->m_liveMode = 0;
    }

    void secondClickWhileSearching()
    {
        // Holding the reply keeps the first switch unfinished while the second click comes.
        m_server.holdReplies(kSearch);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        QSignalSpy toasts(mgr, &RLiveMgr::sigShowToast);
        RAnchorMicRow first;
        // A second row object shows that the switching flag is shared by all rows and not kept in
        // each one.
        RAnchorMicRow other;
        first.enterAnchorRoom(QStringLiteral("10002"), QStringLiteral("20002"), QString());
        QVERIFY(m_server.waitForRequest(kSearch));
        QVERIFY(RAnchorMicRow::isSwitching());
        other.enterAnchorRoom(QStringLiteral("10003"), QStringLiteral("20003"), QString());
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.at(0).at(0).toString(), QStringLiteral("正在进入房间，无法进入其他房间"));
        QCOMPARE(m_server.requests(kSearch).size(), 1);

        // Cutting the connection fails the held search; the flag goes down.
        m_server.holdReplies(kSearch, false);
        m_server.cutConnection();
        QTRY_VERIFY(!RAnchorMicRow::isSwitching());
        QVERIFY(m_server.waitForClient());
        takeBoxTexts();
    }

    // The access verdict of the anchor's room decides the switch.
    void accessVerdicts_data()
    {
        QTest::addColumn<QString>("unionId");
        QTest::addColumn<QJsonArray>("channels");
        QTest::addColumn<QString>("password"); // typed into the dialog; empty cancels
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("switched");
        // Both rooms carry job 30, the same as the user's own myJobId below, so the outcome turns
        // on "open" and "needPwd" alone.
        const QJsonObject closed { { "roomId", "R7" }, { "open", false }, { "jobId", 30 } };
        const QJsonObject locked { { "roomId", "R7" }, { "open", true }, { "needPwd", true }, { "jobId", 30 } };
        // Without a union id there is no channel to judge, and the switch goes ahead although the
        // channel list is empty.
        QTest::newRow("free room") << QString() << QJsonArray() << QString() << QString() << true;
        QTest::newRow("visitors barred") << "U7" << QJsonArray { closed } << QString()
                                         << "管理员设置游客不能访问这个频道,您无法进入" << false;
        QTest::newRow("password accepted") << "U7" << QJsonArray { locked } << "1234" << QString() << true;
        QTest::newRow("password cancelled") << "U7" << QJsonArray { locked } << QString() << QString() << false;
        // The anchor names a union, but its list has no entry for R7. That is treated as an error
        // and not as a free room.
        QTest::newRow("lookup failed") << "U7" << QJsonArray() << QString() << "数据异常，换个主播试试吧" << false;
    }
    void accessVerdicts()
    {
        QFETCH(QString, unionId);
        QFETCH(QJsonArray, channels);
        QFETCH(QString, password);
        QFETCH(QString, box);
        QFETCH(bool, switched);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        // An older password that must not slip into the new entry: for the free room the pending
        // password is expected to be empty.
        mgr->m_roomPassword = QStringLiteral("old");
        m_server.onReply(kSearch, searchReply({ anchor("7", "R7", QString(), unionId) }));
        m_server.onReply(QStringLiteral("UnionCmd.getUnionInfo"),
            replyOf(QStringLiteral("UnionCmd.getUnionInfo"), { { "myJobId", 30 } }));
        m_server.onReply(QStringLiteral("ChannelCmd.getChannelList"),
            replyOf(QStringLiteral("ChannelCmd.getChannelList"), { { "channels", channels } }));
        // Accepts whatever is typed, so the accepted case tests how the password is carried on,
        // not how it is compared.
        m_server.onReply(QStringLiteral("RoomCmd.checkPwd"), replyOf(QStringLiteral("RoomCmd.checkPwd"), {}));

        std::shared_ptr<bool> dialog;
        // The helper is armed only for the locked room. In the other cases no dialog comes, and
        // its timer would run on into later tests.
        if (channels.size() == 1 && channels.at(0).toObject().value("needPwd").toBool()) {
            dialog = onNextModal([password](QWidget* modal) {
                if (password.isEmpty()) {
                    modal->findChild<QPushButton*>(QStringLiteral("pushButton_cancel"))->click();
                    return;
                }
                modal->findChild<QLineEdit*>(QStringLiteral("lineEdit_pwd"))->setText(password);
                modal->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
            });
        }
        QSignalSpy closeRoom(mgr, &RLiveMgr::sigCloseLiveRoom);
        RAnchorMicRow row;
        QSignalSpy closes(&row, &RAnchorMicRow::sigCloseAnchorMic);
        row.enterAnchorRoom(QStringLiteral("7"), QStringLiteral("R7"), unionId);

        if (switched) {
            // The manager is told to close the current room once the entry is stored, so the
            // fields can be read as soon as this signal has come.
            QTRY_COMPARE(closeRoom.size(), 1);
            QVERIFY(mgr->m_pendingEntry.pending);
            QCOMPARE(mgr->m_pendingEntry.anchorId, QStringLiteral("7"));
            QCOMPARE(mgr->m_pendingEntry.roomId, QStringLiteral("R7"));
            QCOMPARE(mgr->m_pendingEntry.unionId, unionId);
            QCOMPARE(mgr->m_pendingEntry.password, password);
            QCOMPARE(closes.size(), 1);
        } else if (!box.isEmpty()) {
            // The list collects over the retries, because every call closes the boxes it reads and
            // a text seen once does not come again.
            QStringList texts;
            QTRY_VERIFY((texts << takeBoxTexts()).contains(box));
        } else {
            // A cancelled password shows no box. The end is recognised by the dialog having been
            // handled and being gone.
            QTRY_VERIFY(dialog && *dialog);
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
        QTRY_VERIFY(!RAnchorMicRow::isSwitching());
        if (!switched) {
            // Posted events and a server round trip give a wrongly started switch time to show
            // itself before its absence is checked.
            QVERIFY(peltra::test::runPosted());
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(!mgr->m_pendingEntry.pending);
            QCOMPARE(closeRoom.size(), 0);
            QCOMPARE(closes.size(), 0);
        }
        m_server.server()->reset();
        m_server.onReply(kAction, LocalServerFixture::reply(1));
    }

    void anchorGoneOffline()
    {
        // The search succeeds but returns anchor 8 while 7 was asked for. A result is used only if
        // it contains the wanted anchor; otherwise that one counts as offline.
        m_server.onReply(kSearch, searchReply({ anchor("8", "R8") }));
        RAnchorMicRow row;
        row.enterAnchorRoom(QStringLiteral("7"), QStringLiteral("R7"), QString());
        QStringList texts;
        QTRY_VERIFY((texts << takeBoxTexts()).contains(QStringLiteral("主播已下线，换个主播试试吧")));
        QVERIFY(!RLiveMgr::getInstance()->m_pendingEntry.pending);
        m_server.server()->reset();
        m_server.onReply(kAction, LocalServerFixture::reply(1));
    }

    // The own mic is left before the room: dropped when on it, withdrawn when
    // only applied, untouched without one.
    void ownMicLeftFirst_data()
    {
        QTest::addColumn<int>("ownPosition");
        QTest::addColumn<QString>("onMicUser");
        QTest::addColumn<int>("actType"); // 0: no action sent
        // The user on the mic is the signed-in one, so the mic is dropped with action 2.
        QTest::newRow("on the mic") << 2 << kSelf << 2;
        // Someone else holds the mic and the own request is only waiting, so it is withdrawn with
        // action 4.
        QTest::newRow("applied only") << 1 << QStringLiteral("10009") << 4;
        QTest::newRow("no mic") << 0 << QString() << 0;
    }
    void ownMicLeftFirst()
    {
        QFETCH(int, ownPosition);
        QFETCH(QString, onMicUser);
        QFETCH(int, actType);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_connectMicType = ownPosition;
        mgr->m_connectMicUserId = onMicUser;
        mgr->m_connectMicPosition = ownPosition;
        QSignalSpy full(mgr, &RLiveMgr::sigCloseConnectMicBroadCastFull);
        QSignalSpy closeRoom(mgr, &RLiveMgr::sigCloseLiveRoom);
        leaveMicAndCloseRoom();
        // Both signals are expected before any reply to the mic action is awaited, so leaving the
        // room does not depend on the server's answer.
        QCOMPARE(full.size(), 1);
        QCOMPARE(closeRoom.size(), 1);
        QCOMPARE(closeRoom.at(0).at(0).toBool(), true);
        if (actType == 0) {
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(m_server.requests(kAction).isEmpty());
            return;
        }
        QVERIFY(m_server.waitForRequest(kAction));
        const QJsonObject sent = m_server.lastRequest(kAction).message->toJsonObject();
        QCOMPARE(sent.value("actType").toInt(), actType);
        // Either way the target is the own id. In the applied case 10009 is on the mic, and
        // sending that id would act on another user.
        QCOMPARE(sent.value("targetId").toString(), actType == 2 ? onMicUser : kSelf);
    }

    // The end-link window's switch: the same search and verdicts without
    // the row's checks; a changed room is announced to the list items.
    void endLinkWindowSwitches()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        // The window below is opened with room R7, but the search says anchor 7 is now in R9. The
        // fresh result has to win.
        m_server.onReply(kSearch, searchReply({ anchor("7", "R9") }));
        QSignalSpy updated(mgr, &RLiveMgr::sigUpdateAnchorMicListItem);
        QSignalSpy cleared(mgr, &RLiveMgr::sigClearSearchAnchorList);
        RDisconnectMic window;
        window.showConfirm(2, QStringLiteral("7"), QStringLiteral("R7"), QString(), QString());
        QCOMPARE(child<QLabel>(&window, "label_content")->text(), QStringLiteral("将会退出当前房间，进入新的房间哦"));
        window.show();
        child<QPushButton>(&window, "pushButton_save")->click();
        // The window hides on the press itself, before the search has been answered.
        QVERIFY(!window.isVisible());
        // Waiting for this signal is enough: the room update and the pending entry are in place by
        // then and are checked without a retry.
        QTRY_COMPARE(cleared.size(), 1);
        QCOMPARE(updated.size(), 1);
        QCOMPARE(updated.at(0).at(1).toString(), QStringLiteral("R9"));
        QCOMPARE(mgr->m_pendingEntry.roomId, QStringLiteral("R9"));
        m_server.server()->reset();
        m_server.onReply(kAction, LocalServerFixture::reply(1));
    }

private:
    // One server and one connection serve all tests, so replies scripted by one remain for the
    // next unless they are replaced or reset.
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestAnchorLink)
#include "tst_anchorlink.moc"
