// The gift-vote dialogs and the free-ticket dialog: the gift list and the
// counts it offers, the count box's corrections, the rank and ticket texts,
// what a send asks of the server and what the user is told, following the
// running vote, and how the running-vote view opens and closes them.
#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/rGiftManager.h"
#include "room/vote/rVoteAnchorMulipleGift.h"
#include "room/vote/rVoteAnchorSingleGift.h"
#include "room/vote/rVoteFreeTicket.h"
#include "room/vote/rVoteSubjectGift.h"
#include "room/vote/rVoting.h"
#include "room/vote/voteMenu.h"
#include "support/LocalServerFixture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "widgets/LabelToast.h"
#include "widgets/rSignalsMgr.h"

#include <QComboBox>
#include <QFrame>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

// init() puts this room back before every test and data row, so a row that clears the room id, as
// in sendChecks, leaves nothing behind for the next.
const QString kRoom = QStringLiteral("LP10002");
const QString kSendGift = QStringLiteral("BagCmd.sendGiftNew");
const QString kSubjectGiftVote = QStringLiteral("RoomCmd.subjectGiftVote");
const QString kAnchor = QStringLiteral("10002"); // another user of the world
const QString kVoteId = QStringLiteral("v3"); // the room's running vote, which a refresh brings

// Copies the id into a QString, so the pointer needs to live no longer than the call.
// QLatin1String reads it byte by byte, which suits the plain ASCII ids used here.
stVoteGiftTicket giftTicket(const char* giftId, int ticket)
{
    stVoteGiftTicket entry;
    entry.giftId = QLatin1String(giftId);
    entry.ticket = ticket;
    return entry;
}

// An option in second place with 10 tickets against the leader's 30, so its rank line reads 20
// behind. giftId and ticket stay unset; tests of a single-gift dialog fill them in, while the
// multiple-gift dialog works from the list.
stVoteGift anchorChoice(const QList<stVoteGiftTicket>& gifts)
{
    stVoteGift gift;
    gift.voteId = kVoteId;
    gift.optionId = kAnchor;
    gift.giftTickets = gifts;
    gift.optionTicket = 10;
    gift.rank = 2;
    gift.maxTicket = 30;
    return gift;
}

// Finds a child at any depth by its object name and yields null when name or type does not match.
// The names passed in must therefore follow the object names in the dialogs.
template <typename T> T* part(QWidget* dialog, const char* name)
{
    return dialog->findChild<T*>(QLatin1String(name));
}

// Reads the drop-down entries, not the edit text, so a count that was typed but is not on offer
// does not appear here.
QStringList offered(QWidget* dialog)
{
    QStringList counts;
    auto* box = part<QComboBox>(dialog, "comboBox_num");
    for (int i = 0; i < box->count(); ++i)
        counts << box->itemText(i);
    return counts;
}

// A widget counts as visible only once its window is shown too, so a test must show() the dialog
// before it reads the toast. A hidden toast gives an empty string, whatever text it last held.
QString toast(QWidget* dialog)
{
    auto* label = part<LabelToast>(dialog, "label_toast");
    return label && label->isVisible() ? label->text() : QString();
}

// Replaces the whole edit text in one go and sends no key events, so the dialog's corrections have
// to react to the text change itself. Text that matches no entry, such as "007", gets in only
// because the box is editable.
void typeCount(QWidget* dialog, const QString& text)
{
    part<QComboBox>(dialog, "comboBox_num")->setCurrentText(text);
}

QString tickets(QWidget* dialog)
{
    return part<QLineEdit>(dialog, "lineEdit_ticket")->text();
}

} // namespace

// The dialogs under test are mostly built on the stack, but they read singletons that outlive
// them: the global config, RLiveMgr, the gift list and voteMenu. init() resets the shared values
// that several tests change; a test that touches other shared state has to put it back itself.
class TestVoteGift : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase() makes Qt Test skip every test function, so no test runs
        // without the server and both tables.
        QVERIFY(m_server.start());
        // The tests name gifts by id and never say themselves whether one is valid or which counts
        // it offers, so the tables have to be loaded before a dialog is given a gift.
        QVERIFY(RGiftListMgr::getInstance()->load(QStringLiteral(":/world/dataTable/GiftList.json")));
        QVERIFY(RPublicConfigMgr::getInstance()->load(QStringLiteral(":/world/dataTable/PublicConfig.json")));
    }

    void cleanupTestCase()
    {
        // The panel is a singleton and would otherwise stay open after a test that stopped at a
        // failed check. It is closed while the server is still running.
        voteMenu::getInstance()->close();
        m_server.stop();
    }

    // Qt Test calls this before each data row as well as before each plain test.
    void init()
    {
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        RLiveMgr* live = RLiveMgr::getInstance();
        // Mode 1 is the one themeGiftVote uses for its own-room row. Its channel rows switch to 2,
        // where the receiver is the host in m_hosterOnMicId, so both values are reset together.
        live->m_liveMode = 1;
        live->m_isInRoom = false;
        live->m_hosterOnMicId.clear();
    }

    void ticketAndRankTexts_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        // The casts matter: Qt Test checks each value against its column's type, and a bare int
        // does not fit a qint64 column. Plain literals for QString columns are converted from
        // UTF-8.
        QTest::newRow("negative") << qint64(-5) << "0";
        QTest::newRow("below ten thousand") << qint64(9999) << "9999";
        QTest::newRow("ten thousand") << qint64(10000) << "1.00W";
        // The unit is chosen before rounding: 99999999 is below a hundred million, so it is
        // divided by 10000, and 9999.9999 rounds to 10000.00 instead of moving on to 1.00E.
        QTest::newRow("just below a hundred million") << qint64(99999999) << "10000.00W";
        QTest::newRow("a hundred million") << qint64(100000000) << "1.00E";
    }

    void ticketAndRankTexts()
    {
        QFETCH(qint64, count);
        // QTEST compares the result with the current row's value in the named column.
        QTEST(rVoteGiftDialog::formatTicketCount(count), "text");
    }

    void rankLine_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<qint64>("own");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("second");
        QTest::addColumn<QString>("text");
        // The leader is measured against the second place: 10000 - 0 gives 1.00W.
        QTest::newRow("leading") << 1 << qint64(10000) << qint64(10000) << qint64(0) << "暂列第1，领先1.00W票";
        // Any lower place is measured against the first: 10000 - 0 again gives 1.00W, and the
        // second place's 5 tickets play no part.
        QTest::newRow("third") << 3 << qint64(0) << qint64(10000) << qint64(5) << "暂列第3，落后第1名1.00W票";
        // Rank 0 gives an empty line, although the ticket counts would allow a difference to be
        // worked out.
        QTest::newRow("no rank") << 0 << qint64(5) << qint64(9) << qint64(1) << "";
        QTest::newRow("far behind") << 2 << qint64(0) << qint64(100000000) << qint64(0) << "暂列第2，落后第1名1.00E票";
    }

    void rankLine()
    {
        stVoteGift gift;
        QFETCH(int, rank);
        QFETCH(qint64, own);
        QFETCH(qint64, first);
        QFETCH(qint64, second);
        gift.rank = rank;
        gift.optionTicket = own;
        gift.maxTicket = first;
        gift.secondTicket = second;
        QTEST(rVoteGiftDialog::rankText(gift), "text");
    }

    // Gifts no longer valid for votes get no row; the first valid one is
    // picked; another pick brings the count back to 1 with its tickets.
    void giftListLeavesOutInvalidGiftsAndPicksTheFirst()
    {
        rVoteAnchorMulipleGift dialog;
        // The gift that is left out stands in the middle, so the row checks also show that the
        // remaining gifts keep their order.
        dialog.setVoteGift(
            anchorChoice({ giftTicket("A101G01", 3), giftTicket("A118G01", 50), giftTicket("A112G01", 7) }));
        dialog.show();
        QCOMPARE(dialog.giftRows().size(), 2);
        QCOMPARE(dialog.giftRows().at(0)->property("giftId").toString(), QStringLiteral("A101G01"));
        QCOMPARE(dialog.giftRows().at(1)->property("giftId").toString(), QStringLiteral("A112G01"));
        QCOMPARE(dialog.selectedGifts().keys(), QStringList { QStringLiteral("A101G01") });
        // One gift at 3 tickets: the ticket line is the count times the picked gift's tickets. The
        // rank line below takes 30 - 10 = 20.
        QCOMPARE(tickets(&dialog), QStringLiteral("3"));
        QCOMPARE(part<QLabel>(&dialog, "label_rank")->text(), QStringLiteral("暂列第2，落后第1名20票"));

        typeCount(&dialog, QStringLiteral("66"));
        // 66 gifts at 3 tickets each make 198.
        QCOMPARE(tickets(&dialog), QStringLiteral("198"));
        // The second gift can go one at a time only.
        dialog.giftRows().at(1)->findChildren<QPushButton*>().last()->click();
        QCOMPARE(dialog.selectedGifts().keys(), QStringList { QStringLiteral("A112G01") });
        // The offered counts belong to the picked gift and are refilled on each pick. The 66 typed
        // before cannot carry over, since this gift offers nothing but 1.
        QCOMPARE(offered(&dialog), QStringList { QStringLiteral("1") });
        QCOMPARE(part<QComboBox>(&dialog, "comboBox_num")->currentText(), QStringLiteral("1"));
        QCOMPARE(tickets(&dialog), QStringLiteral("7"));
        // The click goes to the last button found in the row, which is the one that picks it. A
        // further button added after it would take the click instead.
        dialog.giftRows().at(0)->findChildren<QPushButton*>().last()->click();
        QCOMPARE(offered(&dialog).size(), 8);

        // Closing drops the rows; opening again for the same gifts builds them anew.
        dialog.close();
        QVERIFY(dialog.giftRows().isEmpty());
        // With no row left nothing is picked, so the ticket line falls to 0 and does not keep the
        // last gift's value.
        QCOMPARE(tickets(&dialog), QStringLiteral("0"));
        dialog.setVoteGift(anchorChoice({ giftTicket("A101G01", 3), giftTicket("A112G01", 7) }));
        // setVoteGift() builds the rows and picks the first one by itself; the dialog has not been
        // shown again at this point.
        QCOMPARE(dialog.giftRows().size(), 2);
        QCOMPARE(dialog.selectedGifts().keys(), QStringList { QStringLiteral("A101G01") });
    }

    // What the count box makes of typed text, and the ticket line beside it.
    void countBoxCorrections_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("ticketLine");
        QTest::newRow("zero") << "0"
                              << "1"
                              << "5";
        QTest::newRow("not a number") << "ab"
                                      << "1"
                                      << "5";
        // With 5 tickets a gift, "007" becomes 7 and 7 * 5 = 35.
        QTest::newRow("leading zeros") << "007"
                                       << "7"
                                       << "35";
        // An empty box is not turned into 1, and the ticket line keeps the 5 of a single gift. The
        // send button refuses this state later, as the "count cleared" row of sendChecks shows.
        QTest::newRow("empty stays empty") << ""
                                           << ""
                                           << "5";
        QTest::newRow("plain") << "520"
                               << "520"
                               << "2600";
    }

    void countBoxCorrections()
    {
        // The dialog is never shown: the corrections and the ticket line follow the text alone.
        rVoteAnchorSingleGift dialog;
        stVoteGift gift = anchorChoice({});
        gift.giftId = QStringLiteral("A101G01");
        gift.ticket = 5;
        dialog.setVoteGift(gift);
        QFETCH(QString, typed);
        typeCount(&dialog, typed);
        QTEST(part<QComboBox>(&dialog, "comboBox_num")->currentText(), "shown");
        QTEST(tickets(&dialog), "ticketLine");
    }

    // The checks before anything is sent, in their order.
    void sendChecks_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QStringList>("gifts");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("text");
        const QStringList rose { QStringLiteral("A101G01") };
        // Each row breaks one thing and leaves what is checked before it in order, so the message
        // tells which check stopped the send.
        QTest::newRow("no room") << "" << kAnchor << rose << "1"
                                 << "没有房间";
        QTest::newRow("no anchor") << kRoom << "" << rose << "1"
                                   << "没有主播";
        QTest::newRow("no gifts") << kRoom << kAnchor << QStringList() << "1"
                                  << "礼物无效";
        // This differs from an empty list. The vote does name a gift, so it passes the check for
        // gifts, but no row can be built for it and the send stops for want of a count.
        QTest::newRow("only withdrawn gifts") << kRoom << kAnchor << QStringList { QStringLiteral("A118G01") } << "1"
                                              << "没有数量";
        QTest::newRow("count cleared") << kRoom << kAnchor << rose << ""
                                       << "没有数量";
    }

    void sendChecks()
    {
        QFETCH(QString, room);
        QFETCH(QString, anchor);
        QFETCH(QStringList, gifts);
        QFETCH(QString, count);
        // Overrides the room that init() has just set, and does so before the dialog exists.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), room);
        QList<stVoteGiftTicket> entries;
        for (const QString& id : gifts)
            entries << giftTicket(id.toLatin1().constData(), 2);
        stVoteGift gift = anchorChoice(entries);
        gift.optionId = anchor;
        rVoteAnchorMulipleGift dialog;
        dialog.setVoteGift(gift);
        dialog.show();
        typeCount(&dialog, count);
        // The server is shared by all tests, so the check compares with the number of requests
        // seen just before the click, not with zero.
        const int sends = m_server.requests(kSendGift).size();
        part<QPushButton>(&dialog, "pushButton_send")->click();
        // Read straight after the click without waiting: a refusal on the client side shows its
        // toast at once.
        QTEST(toast(&dialog), "text");
        // Without this the unchanged count would prove little, as a request sent by the click
        // could still be on its way.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kSendGift).size(), sends);
    }

    // A vote for an anchor goes as count groups of one gift; the free gift
    // restarts its cooldown, and the vote panel asks for the vote again.
    void anchorVoteSendsTheGift_data()
    {
        QTest::addColumn<QString>("giftId");
        QTest::addColumn<bool>("cooldown");
        QTest::newRow("ordinary gift") << "A101G01" << false;
        QTest::newRow("free gift") << "A100G01" << true;
    }

    void anchorVoteSendsTheGift()
    {
        QFETCH(QString, giftId);
        rVoteAnchorSingleGift dialog;
        stVoteGift gift = anchorChoice({});
        gift.giftId = giftId;
        gift.ticket = 1;
        dialog.setVoteGift(gift);
        dialog.show();
        // One free gift is all the user has.
        typeCount(&dialog, giftId == QLatin1String("A100G01") ? QStringLiteral("1") : QStringLiteral("10"));
        // The spy has to exist before the click, since it records only what is emitted after it
        // was made.
        QSignalSpy restarts(rGiftManager::getInstance(), &rGiftManager::sigUpdateCooldownGiftData);
        const int sends = m_server.requests(kSendGift).size();
        part<QPushButton>(&dialog, "pushButton_send")->click();
        QVERIFY(m_server.waitForRequest(kSendGift, sends + 1));
        const QJsonObject request = m_server.lastRequest(kSendGift).message->toJsonObject();
        QCOMPARE(request.value(QStringLiteral("userId")).toString(), kAnchor);
        QCOMPARE(request.value(QStringLiteral("giftId")).toString(), giftId);
        // Ten gifts travel as giftNum 1 and groupNum 10, not the other way round.
        QCOMPARE(request.value(QStringLiteral("giftNum")).toVariant().toInt(), 1);
        QCOMPARE(
            request.value(QStringLiteral("groupNum")).toVariant().toInt(), giftId == QLatin1String("A100G01") ? 1 : 10);
        // The reply arrives through the event loop, so the toast is polled for. Once it shows, the
        // reply has been handled and the spy can be judged.
        QTRY_COMPARE(toast(&dialog), QStringLiteral("投票成功"));
        QFETCH(bool, cooldown);
        // Checks both ways: the free gift must restart the cooldown, and the ordinary gift must
        // not.
        QCOMPARE(restarts.isEmpty(), !cooldown);
        QVERIFY(dialog.isVisible());
    }

    // The theme gift's receiver, and what the user is told.
    void themeGiftVote_data()
    {
        QTest::addColumn<int>("liveMode");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sent");
        QTest::newRow("channel without host") << 2 << "" << 1 << "主持人不在，无法投票" << false;
        // The host is empty here too, yet the message is a different one: in mode 1 the receiver
        // is not taken from the host field.
        QTest::newRow("own room: the receiver is oneself") << 1 << "" << 1 << "不可以送给自己" << false;
        QTest::newRow("channel host") << 2 << kAnchor << 1 << "投票成功" << true;
        // State 1 is success; for another state the user sees the text that came with the reply.
        QTest::newRow("refused") << 2 << kAnchor << 3001 << "该礼物不能投票" << true;
    }

    void themeGiftVote()
    {
        QFETCH(int, liveMode);
        QFETCH(QString, host);
        QFETCH(int, state);
        RLiveMgr::getInstance()->m_liveMode = liveMode;
        RLiveMgr::getInstance()->m_hosterOnMicId = host;
        // Set before the click so that the answer is ready when the request comes in. Rows that
        // stop before sending never use it.
        m_server.onReply(kSubjectGiftVote,
            LocalServerFixture::reply(
                state, RProtoMsgPtr(), state == 1 ? QString() : QStringLiteral("该礼物不能投票")));
        rVoteSubjectGift dialog;
        stVoteGift gift;
        gift.voteId = QStringLiteral("v9");
        gift.optionId = QStringLiteral("o1");
        gift.giftId = QStringLiteral("A101G01");
        gift.ticket = 2;
        dialog.setVoteGift(gift);
        QCOMPARE(tickets(&dialog), QStringLiteral("2"));
        dialog.show();
        const int before = m_server.requests(kSubjectGiftVote).size();
        part<QPushButton>(&dialog, "pushButton_send")->click();
        QFETCH(bool, sent);
        if (sent) {
            QVERIFY(m_server.waitForRequest(kSubjectGiftVote, before + 1));
            const QJsonObject request = m_server.lastRequest(kSubjectGiftVote).message->toJsonObject();
            QCOMPARE(request.value(QStringLiteral("receiverId")).toString(), host);
            QCOMPARE(request.value(QStringLiteral("optionId")).toString(), QStringLiteral("o1"));
            QCOMPARE(request.value(QStringLiteral("giftNum")).toVariant().toInt(), 1);
        } else {
            QVERIFY(peltra::test::syncWithServer());
            QCOMPARE(m_server.requests(kSubjectGiftVote).size(), before);
        }
        QFETCH(QString, text);
        // Polling serves both kinds of row: a local refusal is there already, while a server's
        // answer takes a moment.
        QTRY_COMPARE(toast(&dialog), text);
    }

    // The open anchor dialogs follow the published vote: another vote closes
    // them, a record without their option changes nothing, a hidden dialog
    // ignores every record; the single gift's count goes back to 1, the
    // multiple gifts' count and pick stay.
    void anchorDialogsFollowTheVote()
    {
        rVoteAnchorSingleGift single;
        rVoteAnchorMulipleGift multiple;
        // One record feeds both dialogs: the single one reads giftId and ticket, the multiple one
        // the list.
        stVoteGift gift = anchorChoice({ giftTicket("A101G01", 3), giftTicket("A102G01", 4) });
        gift.giftId = QStringLiteral("A101G01");
        gift.ticket = 3;
        single.setVoteGift(gift);
        multiple.setVoteGift(gift);
        single.show();
        multiple.show();
        // Picks the second gift, so that a pick which stays can be told from a fall back to the
        // first.
        multiple.giftRows().at(1)->findChildren<QPushButton*>().last()->click();
        typeCount(&single, QStringLiteral("66"));
        typeCount(&multiple, QStringLiteral("66"));

        stVotingInfo info;
        info.hasVote = true;
        info.voteId = kVoteId;
        info.maxTicket = 500;
        info.giftTickets = { giftTicket("A102G01", 9) };
        stVoteOption other;
        other.optionId = QStringLiteral("10003");
        // The vote id matches but the option is another anchor's, so the dialogs find no record of
        // their own.
        info.options = { other };
        emit rSignalsMgr::getInstance()->sigShowVotingInfo(info);
        QCOMPARE(part<QComboBox>(&single, "comboBox_num")->currentText(), QStringLiteral("66"));

        stVoteOption own;
        own.optionId = kAnchor;
        own.optionTicket = 200;
        own.rank = 2;
        // Appended after the other anchor, so the dialogs have to find their option by id and not
        // by position.
        info.options << own;
        emit rSignalsMgr::getInstance()->sigShowVotingInfo(info);
        QCOMPARE(part<QComboBox>(&single, "comboBox_num")->currentText(), QStringLiteral("1"));
        // The dialog opened with 3 tickets a gift; the published record's one entry has 9, and the
        // count is back at 1, so the line reads 9 * 1.
        QCOMPARE(tickets(&single), QStringLiteral("9"));
        // 500 - 200 = 300, from the record's maxTicket and the option's own tickets.
        QCOMPARE(part<QLabel>(&single, "label_rank")->text(), QStringLiteral("暂列第2，落后第1名300票"));
        QCOMPARE(part<QComboBox>(&multiple, "comboBox_num")->currentText(), QStringLiteral("66"));
        QCOMPARE(multiple.selectedGifts().keys(), QStringList { QStringLiteral("A102G01") });
        QCOMPARE(part<QLabel>(&multiple, "label_rank")->text(), QStringLiteral("暂列第2，落后第1名300票"));

        // Hidden before the new vote id goes out. The old id still held at the end shows that the
        // single dialog left the record alone.
        single.hide();
        info.voteId = QStringLiteral("v4");
        emit rSignalsMgr::getInstance()->sigShowVotingInfo(info);
        QVERIFY(!multiple.isVisible());
        QCOMPARE(single.voteGift().voteId, kVoteId);
    }

    // The running-vote view opens each gift dialog over the vote panel, says
    // so instead when the vote's gift may no longer be used, and closes them
    // when it is cleared.
    void runningVoteOpensAndClosesTheDialogs()
    {
        rVoting* view = voteMenu::getInstance()->votingWidget();
        QSignalSpy toasts(view, &rVoting::sigShowToast);
        stVoteGift withdrawn = anchorChoice({});
        withdrawn.giftId = QStringLiteral("A118G01");
        // The view's own toast signal carries the message here, because the dialog that could show
        // one stays closed.
        view->sltVoteAnchorSingleGift(withdrawn);
        QVERIFY(!view->anchorSingleGift()->isVisible());
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().first().toString(), QStringLiteral("该礼物已下架"));

        voteMenu::getInstance()->show();
        stVoteGift theme = anchorChoice({});
        theme.giftId = QStringLiteral("A101G01");
        theme.ticket = 2;
        view->sltVoteSubjectGift(theme);
        // The theme dialog is still open: opening one gift dialog does not close another, so
        // clearVoting() has two to close.
        view->sltVoteAnchorMulipleGift(anchorChoice({ giftTicket("A101G01", 3) }));
        QVERIFY(view->subjectGift()->isVisible());
        QVERIFY(view->anchorMulipleGift()->isVisible());
        // The parent is the panel, not the view that opened the dialog.
        QCOMPARE(view->subjectGift()->parentWidget(), voteMenu::getInstance());
        view->clearVoting();
        QVERIFY(!view->subjectGift()->isVisible());
        QVERIFY(!view->anchorMulipleGift()->isVisible());
        voteMenu::getInstance()->close();
    }

    void freeTicketTexts_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << qint64(9999) << "9999票";
        // 12345 / 10000 = 1.2345 is cut to 1.2. This text has one decimal and drops the rest,
        // unlike formatTicketCount(), which has two and rounds.
        QTest::newRow("cut, not rounded") << qint64(12345) << "1.2W票";
        // 9.9999 stays 9.9; rounding would give the same 10.0W as a hundred thousand.
        QTest::newRow("just below a hundred thousand") << qint64(99999) << "9.9W票";
        QTest::newRow("a hundred thousand") << qint64(100000) << "10.0W票";
        QTest::newRow("over a hundred million") << qint64(123456789) << "1.2E票";
    }

    void freeTicketTexts()
    {
        QFETCH(qint64, count);
        QTEST(rVoteFreeTicket::ticketText(count), "text");
    }

    // The free-ticket dialog shows the option's place against the stored
    // vote and votes the button's tickets whatever is left.
    void freeTicketDialogShowsTheOption()
    {
        // showForOption() takes nothing but an option id and finds the rest in this stored vote,
        // so the test has to fill the shared record. init() does not reset it, hence the copy that
        // is put back at the end.
        stVotingInfo& vote = RLiveMgr::getInstance()->m_votingInfo;
        const stVotingInfo kept = vote;
        vote = stVotingInfo();
        vote.hasVote = true;
        vote.subjectType = 1;
        vote.lessFreeTicket = 3;
        vote.maxTicket = 50;
        vote.secondTicket = 20;
        stVoteOption first;
        first.optionId = QStringLiteral("o1");
        first.content = QStringLiteral("<b>晴天</b>");
        first.optionTicket = 50;
        first.rank = 1;
        stVoteOption third;
        third.optionId = QStringLiteral("o3");
        third.content = QStringLiteral("稻香");
        third.rank = 3;
        vote.options = { first, third };

        rVoteFreeTicket dialog;
        dialog.showForOption(QStringLiteral("o1"));
        QCOMPARE(part<QLabel>(&dialog, "label_free")->text(), QStringLiteral("您现在有免费票3张"));
        QCOMPARE(part<QLabel>(&dialog, "label_name")->text(), QStringLiteral("<b>晴天</b>"));
        // text() returns the raw string in either format, so the check above would pass even if
        // the tags were rendered. A QLabel left to detect the format would treat this name as rich
        // text.
        QCOMPARE(part<QLabel>(&dialog, "label_name")->textFormat(), Qt::PlainText);
        // The leader's margin over the second place: 50 - 20 = 30.
        QCOMPARE(part<QLabel>(&dialog, "label_behind")->text(), QStringLiteral("领先30票"));
        QVERIFY(!part<QLabel>(&dialog, "label_rank")->isVisible());
        QVERIFY(!part<QLabel>(&dialog, "label_logo")->isVisible());
        QCOMPARE(part<QFrame>(&dialog, "frame_voted")->x(), 74 - 56);

        dialog.showForOption(QStringLiteral("o3"));
        // The same dialog is used for a second option, so whatever the first one set up has to
        // give way.
        QVERIFY(part<QFrame>(&dialog, "frame_notVoted")->isVisible());
        QVERIFY(!part<QFrame>(&dialog, "frame_voted")->isVisible());
        QCOMPARE(part<QLabel>(&dialog, "label_rank")->text(), QStringLiteral("暂列第3"));
        // This option was given no tickets, so it is the full 50 behind.
        QCOMPARE(part<QLabel>(&dialog, "label_behind")->text(), QStringLiteral("落后第一名50票"));

        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
        // Waits until the panel has no vote request of its own under way before the click.
        QTRY_VERIFY(!voteMenu::getInstance()->isRequestingVoteInfo());
        const QString kFree = QStringLiteral("RoomCmd.freeTicketVote");
        const int before = m_server.requests(kFree).size();
        part<QPushButton>(&dialog, "pushButton_100")->click();
        QVERIFY(m_server.waitForRequest(kFree, before + 1));
        const QJsonObject sent = m_server.lastRequest(kFree).message->toJsonObject();
        QCOMPARE(sent.value(QStringLiteral("optionId")).toString(), QStringLiteral("o3"));
        // The button's 100 goes out unchanged although the stored vote has 3 free tickets left:
        // the dialog neither caps nor refuses it.
        QCOMPARE(sent.value(QStringLiteral("ticketNum")).toVariant().toInt(), 100);
        vote = kept;
    }

private:
    // Started once and used by all tests, so a request check has to count from a number read just
    // before its own click.
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestVoteGift)
#include "tst_votegift.moc"
