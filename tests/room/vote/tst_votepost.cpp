// Starting a room vote: the vote configuration record, the start-vote dialog
// (what each configuration answer opens, posting and ending at the local
// server, who may), the kind choosers and the two editors' checks.
#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "room/vote/rPostPoll.h"
#include "room/vote/rVoteAnchorAddGiftItem.h"
#include "room/vote/rVoteAnchorWidget.h"
#include "room/vote/rVoteConfig.h"
#include "room/vote/rVoteSelectGift.h"
#include "room/vote/rVoteSelectType.h"
#include "room/vote/rVoteThemeWidget.h"
#include "room/vote/voteMenu.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "widgets/voteKindName.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTextEdit>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::LogCapture;

namespace {

// Command names as the local server knows them. The tests pass them to m_server to count requests,
// to set a canned reply or to delay the answers of one command.
const QString kConfig = QStringLiteral("RoomCmd.getRoomVoteConfig");
const QString kCreate = QStringLiteral("RoomCmd.createVoteSubject");
const QString kOver = QStringLiteral("RoomCmd.overVoteSubject");
const QString kVoteInfo = QStringLiteral("RoomCmd.getRoomVoteSubjectInfo");
const QString kCheck = QStringLiteral("SensitiveWordCmd.checkSensitiveWord");

// The room the signed-in user is the anchor of: "LP" followed by the user's id. The foreign room
// "LP10002" in anotherAnchorsRoomRefuses has the same shape with another id.
QString ownRoom()
{
    return QStringLiteral("LP") + LocalServerFixture::kSignedInUser;
}

// Builds a single-choice theme vote (kind 1, 1). Option ids stay empty, because a theme vote is
// posted and compared by its option texts. The caller owns the record; the tests hold it in a
// QScopedPointer.
rVoteConfig* themeConfig(const QString& title, const QStringList& options)
{
    auto* config = new rVoteConfig;
    config->subjectType = 1;
    config->votingType = 1;
    config->title = title;
    for (const QString& option : options)
        config->options.append({ QString(), option });
    return config;
}

// Returns the toast's text only while the toast can be seen, so a text left over from an earlier
// toast reads as empty. Qt counts a child of a hidden window as not visible, which is why tests
// that expect a toast show the dialog before they trigger it.
QString toastText()
{
    LabelToast* toast = rPostPoll::getInstance()->toastLabel();
    return toast->isVisible() ? toast->text() : QString();
}

} // namespace

Q_DECLARE_METATYPE(QList<int>)

class TestVotePost : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the first test; if a check in it fails, the test functions do
    // not run. The limits that the editor tests expect come from the tables loaded here.
    void initTestCase()
    {
        // Capturing starts before the tables are loaded; later tests search the captured lines for
        // warnings that have no visible effect.
        m_log.start();
        // The world's tables: six options at most, auto end in 5 to 120
        // minutes, two gifts never offered, 10 diamonds a ticket.
        QVERIFY(RGiftListMgr::getInstance()->loadGiftListTable(QStringLiteral(":/world/dataTable/GiftList.json")));
        QVERIFY(RPublicConfigMgr::getInstance()->loadListTable(QStringLiteral(":/world/dataTable/PublicConfig.json")));
        QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(QStringLiteral(":/world/dataTable/SystemConfig.json")));
        QVERIFY(m_server.start());
        // Live mode 1 is the anchor's own room, 2 a joined room and 0 no room, as the rows of
        // resetFollowsTheLiveMode_data name them.
        RLiveMgr::getInstance()->m_liveMode = 1;
    }

    // Both windows are singletons that outlive the single tests, so they are closed here, while
    // the server still runs.
    void cleanupTestCase()
    {
        rPostPoll::getInstance()->close();
        voteMenu::getInstance()->close();
        m_server.stop();
    }

    // Runs before each test and again before each data row. The dialog, the live manager and the
    // configuration are singletons, so whatever a test changed in them has to be put back here.
    // The steps depend on their order.
    void init()
    {
        // Has to come first: an answer still on its way from the previous test could open the
        // dialog again after the close below. secondOpenWhileAskingSendsNothing, for one, ends
        // with such a request just sent.
        QTRY_VERIFY(!rPostPoll::isRequestingConfig());
        RLiveMgr::getInstance()->m_liveMode = 1;
        // The room must be the user's own before the vote is ended below, since ending is refused
        // in another anchor's room, and anotherAnchorsRoomRefuses leaves one set.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), ownRoom());
        rPostPoll::getInstance()->close();
        // No vote runs in the anchor's room.
        peltra::test::settle(rPostPoll::getInstance()->overVoteSubject());
        // Cleared last, so that lines logged by the steps above cannot satisfy a test that
        // searches the log. The outcome of ending the vote is not checked, as there may have been
        // none to end.
        m_log.clear();
    }

    // --- the configuration record ---

    void resetFollowsTheLiveMode_data()
    {
        // The expected kind after reset() for each live mode: 1, 1 (theme, single choice) in the
        // own room and without a room, 2, 5 (anchor, diamonds) in a joined one.
        QTest::addColumn<int>("liveMode");
        QTest::addColumn<int>("subjectType");
        QTest::addColumn<int>("votingType");
        QTest::newRow("no room") << 0 << 1 << 1;
        QTest::newRow("own room") << 1 << 1 << 1;
        QTest::newRow("joined room") << 2 << 2 << 5;
    }

    // Fills a record first, so that reset() has something to clear, then checks that the kind
    // comes from the live mode and that texts, options and gifts are gone. Free tickets go back to
    // 1, not to 0.
    void resetFollowsTheLiveMode()
    {
        QFETCH(int, liveMode);
        // Set before reset(), which takes the mode from the live manager and not as an argument.
        RLiveMgr::getInstance()->m_liveMode = liveMode;
        QScopedPointer<rVoteConfig> config(themeConfig(QStringLiteral("t"), { QStringLiteral("a") }));
        config->freeTicket = 7;
        config->giftTickets.append({ QStringLiteral("g"), 3 });
        config->reset();
        QFETCH(int, subjectType);
        QFETCH(int, votingType);
        QCOMPARE(config->subjectType, subjectType);
        QCOMPARE(config->votingType, votingType);
        QCOMPARE(config->freeTicket, 1);
        QVERIFY(config->title.isEmpty() && config->options.isEmpty() && config->giftTickets.isEmpty());
    }

    // Feeds parse() three inputs in turn on one record: a reply without "config", a null message
    // and a full reply. The first two must leave the record as it was, which the title "kept" and
    // the option "x" show.
    void parseReadsTheReplyOrKeepsAllWithoutConfig()
    {
        QScopedPointer<rVoteConfig> config(themeConfig(QStringLiteral("kept"), { QStringLiteral("x") }));
        // This reply does carry options, but no "config". The option "a" must not replace "x":
        // without a configuration nothing of the reply is taken over, and the log gets a line
        // instead.
        RProtoMsgPtr reply = LocalServerFixture::message(
            kConfig, { { "options", QJsonArray { QJsonObject { { "optionId", "1" }, { "content", "a" } } } } });
        config->parse(reply.data());
        QCOMPARE(config->title, QStringLiteral("kept"));
        QCOMPARE(config->options.size(), 1);
        QCOMPARE(config->options.first().content, QStringLiteral("x"));
        QVERIFY(!m_log.lines().filter(QStringLiteral("投票配置错误")).isEmpty());
        // A null message is a permitted input and changes nothing either.
        config->parse(nullptr);
        QCOMPARE(config->title, QStringLiteral("kept"));

        // Options appear at two levels here, one named "inner" within "config" and two beside it,
        // to show which list parse() reads. "freeTicket" is left out on purpose for the check of
        // the default below.
        reply = LocalServerFixture::message(kConfig,
            { { "config",
                  QJsonObject { { "subjectType", 2 }, { "title", "t" }, { "votingType", 4 },
                      { "giftTickets",
                          QJsonArray { QJsonObject { { "giftId", "A" }, { "ticket", 5 } },
                              QJsonObject { { "giftId", "B" }, { "ticket", 10 } } } },
                      { "diamondThreshold", 30 }, { "autoOverDuration", 15 },
                      { "options", QJsonArray { QJsonObject { { "optionId", "inner" } } } } } },
                { "options",
                    QJsonArray { QJsonObject { { "optionId", "10002" }, { "content", "" } },
                        QJsonObject { { "optionId", "10003" } } } } });
        // The same record is parsed again, so the values that follow replace those of the theme
        // vote it was built with.
        config->parse(reply.data());
        QCOMPARE(config->subjectType, 2);
        QCOMPARE(config->votingType, 4);
        QCOMPARE(config->giftTickets.size(), 2);
        QCOMPARE(config->giftTickets.at(1).giftId, QStringLiteral("B"));
        QCOMPARE(config->giftTickets.at(1).ticket, 10);
        QCOMPARE(config->diamondThreshold, 30);
        QCOMPARE(config->autoOverDuration, 15);
        QCOMPARE(config->freeTicket, 0); // a missing field reads as 0
        QCOMPARE(config->options.size(), 2); // the reply's own options, not those in "config"
        QCOMPARE(config->options.at(0).optionId, QStringLiteral("10002"));
    }

    // Each row names one change made to the second of two equal records and tells whether they
    // still count as equal. Theme votes (1) compare options by text and anchor votes (2) by id, so
    // "ids" and "texts" give opposite results for the two kinds. The diamond threshold does not
    // count.
    void equalityIgnoresWhatEachKindDoesNotCompare_data()
    {
        QTest::addColumn<int>("subjectType");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("equal");
        QTest::newRow("identical") << 1 << "" << true;
        QTest::newRow("diamond threshold") << 1 << "diamond" << true;
        QTest::newRow("theme, other ids") << 1 << "ids" << true;
        QTest::newRow("theme, other texts") << 1 << "texts" << false;
        QTest::newRow("anchor, other texts") << 2 << "texts" << true;
        QTest::newRow("anchor, other ids") << 2 << "ids" << false;
        QTest::newRow("option count") << 1 << "count" << false;
        QTest::newRow("title") << 1 << "title" << false;
        QTest::newRow("free tickets") << 1 << "free" << false;
        QTest::newRow("gift ticket") << 1 << "gift" << false;
        QTest::newRow("auto end") << 2 << "auto" << false;
    }

    // Builds two records from the same recipe, alters one field of the second as the row says, and
    // compares them. An empty change matches no branch and leaves the two identical.
    void equalityIgnoresWhatEachKindDoesNotCompare()
    {
        QFETCH(int, subjectType);
        QFETCH(QString, change);
        // Each call returns a new record owned by the caller; two separate ones are needed,
        // because only the second is altered.
        const auto make = [subjectType] {
            auto* config = new rVoteConfig;
            config->subjectType = subjectType;
            config->title = QStringLiteral("t");
            config->options
                = { { QStringLiteral("1"), QStringLiteral("a") }, { QStringLiteral("2"), QStringLiteral("b") } };
            config->giftTickets = { { QStringLiteral("g"), 2 } };
            return config;
        };
        // Separate objects with the same contents, so the comparison cannot succeed merely because
        // both sides are one object.
        QScopedPointer<rVoteConfig> a(make());
        QScopedPointer<rVoteConfig> b(make());
        if (change == QLatin1String("diamond"))
            b->diamondThreshold = 99;
        else if (change == QLatin1String("ids"))
            b->options[1].optionId = QStringLiteral("9");
        else if (change == QLatin1String("texts"))
            b->options[1].content = QStringLiteral("z");
        else if (change == QLatin1String("count"))
            b->options.removeLast();
        else if (change == QLatin1String("title"))
            b->title = QStringLiteral("u");
        else if (change == QLatin1String("free"))
            b->freeTicket = 2;
        else if (change == QLatin1String("gift"))
            b->giftTickets[0].ticket = 3;
        else if (change == QLatin1String("auto"))
            b->autoOverDuration = 5;
        // QTEST compares with the value of the row's "equal" column, so no QFETCH is needed for
        // it.
        QTEST(*a == *b, "equal");
    }

    // Walks 28 pairs, subject 0 to 3 and voting 0 to 6, which goes past the known kinds at both
    // ends. Six of them have a name.
    void kindTextsOfAllPairs()
    {
        // A pair missing here is expected to give an empty text, since QMap::value() returns an
        // empty QString for an unknown key. Subject 1 with voting 4, for example, is no kind,
        // although 2 with 4 is.
        const QMap<QPair<int, int>, QString> expected { { { 1, 1 }, QStringLiteral("主题单选") },
            { { 1, 2 }, QStringLiteral("主题多选") }, { { 1, 3 }, QStringLiteral("主题礼物") },
            { { 2, 3 }, QStringLiteral("主播单礼") }, { { 2, 4 }, QStringLiteral("主播多礼") },
            { { 2, 5 }, QStringLiteral("主播钻石") } };
        for (int subject = 0; subject <= 3; ++subject) {
            for (int voting = 0; voting <= 6; ++voting)
                QCOMPARE(voteKindName(subject, voting), expected.value(qMakePair(subject, voting)));
        }
    }

    // --- the start-vote dialog ---

    void configurationAnswerDecidesWhatOpens_data()
    {
        // "answer" is the body of the configuration reply. Page 0 is the theme editor and page 1
        // the anchor editor. "page" and "tabsShown" are compared only in rows that show the
        // dialog; in the others their values are fillers.
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<int>("liveMode");
        QTest::addColumn<bool>("dialogShown");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("tabsShown");
        QTest::addColumn<bool>("panelShown");
        QTest::addColumn<QString>("toast");
        // Status 2 and a missing status both open an empty editor. In the own room that is the
        // theme page without tabs, in a joined room the anchor page with tabs.
        QTest::newRow("fresh") << QJsonObject { { "configStatus", 2 } } << 1 << true << 0 << false << false << "";
        QTest::newRow("no status") << QJsonObject { { "other", 1 } } << 1 << true << 0 << false << false << "";
        QTest::newRow("fresh, joined room")
            << QJsonObject { { "configStatus", 2 } } << 2 << true << 1 << true << false << "";
        QTest::newRow("under review") << QJsonObject { { "configStatus", 0 } } << 1 << false << 0 << false << false
                                      << "审核中";
        // With a vote already running the dialog stays closed and the vote panel opens in its
        // place.
        QTest::newRow("running") << QJsonObject { { "configStatus", 1 } } << 1 << false << 0 << false << true << "";
        QTest::newRow("not in a room") << QJsonObject { { "configStatus", 2 } } << 0 << false << 0 << false << false
                                       << "不在房间中";
        // Status -1 brings a stored configuration back. Its subjectType 2 picks the anchor page
        // even in the own room, where a fresh start would open the theme page, and the tabs stay
        // hidden.
        QTest::newRow("stored anchor vote") << QJsonObject { { "configStatus", -1 },
            { "config", QJsonObject { { "subjectType", 2 }, { "votingType", 5 }, { "freeTicket", 3 } } },
            { "options", QJsonArray { QJsonObject { { "optionId", "10002" } } } } }
                                            << 1 << true << 1 << false << false << "";
        QTest::newRow("unknown status") << QJsonObject { { "configStatus", 7 } } << 1 << false << 0 << false << false
                                        << "";
    }

    // Has the server answer the configuration request with the row's body, opens the dialog and
    // checks which of the dialog, the vote panel and a toast results.
    void configurationAnswerDecidesWhatOpens()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(int, liveMode);
        RLiveMgr::getInstance()->m_liveMode = liveMode;
        // The canned answer has to be in place before openPostPoll() sends its request.
        m_server.onReply(kConfig, LocalServerFixture::reply(1, LocalServerFixture::message(kConfig, answer)));
        QStringList toasts;
        // The connection below lives as long as this object. It is declared after the list the
        // lambda writes to and is therefore destroyed first, so a later toast cannot write into a
        // list that is gone.
        QObject context;
        // These toasts come through the live manager's signal and not through the dialog's own
        // label, as some rows never show the dialog.
        connect(
            RLiveMgr::getInstance(), &RLiveMgr::sigShowToast, &context, [&toasts](const QString& t) { toasts << t; });
        rPostPoll* dialog = rPostPoll::getInstance();
        dialog->openPostPoll();
        // The flag falls once the answer has been dealt with. The comparisons below do not wait,
        // so the dialog or the panel must be up by then.
        QTRY_VERIFY(!rPostPoll::isRequestingConfig());
        // Done ahead of the comparisons, because a failing QCOMPARE returns from the function and
        // would skip a reset placed after it.
        m_server.server()->reset();
        QFETCH(bool, dialogShown);
        QCOMPARE(dialog->isVisible(), dialogShown);
        QFETCH(bool, panelShown);
        QCOMPARE(voteMenu::getInstance()->isVisible(), panelShown);
        QFETCH(QString, toast);
        // Joining covers both counts at once: no toast gives an empty string, and a second toast
        // would add a "|" and fail the comparison.
        QCOMPARE(toasts.join(QLatin1Char('|')), toast);
        if (dialogShown) {
            QTEST(dialog->stackedWidget()->currentIndex(), "page");
            QTEST(dialog->unionFrame()->isVisible(), "tabsShown");
            // The two header frames exclude each other: either the tabs or the theme title can be
            // seen.
            QCOMPARE(dialog->themeFrame()->isVisible(), !dialog->unionFrame()->isVisible());
            // toInt() gives 0 for a missing status, so just the row with a stored vote gets here.
            // The stored anchor and its three free tickets must have reached the editor's widgets.
            if (answer.value("configStatus").toInt() == -1) {
                QCOMPARE(dialog->anchorWidget()->anchorList(), QVector<QString> { QStringLiteral("10002") });
                QCOMPARE(dialog->anchorWidget()->lineEdit_free->text(), QStringLiteral("3"));
                QVERIFY(dialog->grab().save(QStringLiteral("/tmp/peltra-postpoll-anchor.png")));
            }
        }
        // init() does not close the vote panel, so without this the panel opened by the "running"
        // row would still be visible in the next one.
        voteMenu::getInstance()->close();
    }

    // Opens twice while the first request is unanswered and expects one request and a log line;
    // after the answer, opening asks again.
    void secondOpenWhileAskingSendsNothing()
    {
        // The delay in milliseconds keeps the first request open long enough for the second call,
        // and for the count after it, to fall before the answer.
        m_server.setReplyDelay(kConfig, 600);
        const int before = m_server.requests(kConfig).size();
        rPostPoll::getInstance()->openPostPoll();
        rPostPoll::getInstance()->openPostPoll();
        QVERIFY(m_server.waitForRequest(kConfig, before + 1));
        // The round trip gives a wrongly sent second request time to reach the server; without it
        // the count could be right merely because it was taken too early.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kConfig).size(), before + 1);
        QVERIFY(!m_log.lines().filter(QStringLiteral("编辑投票太频繁")).isEmpty());
        // The answer to the first request must be in before the last openPostPoll(), which would
        // otherwise be turned away like the second one.
        QTRY_VERIFY(!rPostPoll::isRequestingConfig());
        m_server.setReplyDelay(kConfig, 0);
        QTRY_VERIFY(rPostPoll::getInstance()->isVisible());
        // The dialog is already visible here. Only a request in progress holds back another one,
        // so this call sends the second request.
        rPostPoll::getInstance()->openPostPoll();
        QVERIFY(m_server.waitForRequest(kConfig, before + 2));
    }

    // Each kind goes out with its own fields; the server starts the vote,
    // which the vote query then answers, and ending it empties the room.
    void postedKindsReachTheServer_data()
    {
        // The field lists hold what the message may carry for each kind: the common ones and
        // freeTicket in all five, mulipleLimit just for multiple choice, giftTickets for the gift
        // kinds 3 and 4, and diamondThreshold for kind 5.
        QTest::addColumn<int>("subjectType");
        QTest::addColumn<int>("votingType");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("kindText");
        const QStringList common { "autoOverDuration", "options", "roomId", "subjectType", "title", "votingType" };
        QTest::newRow("theme single") << 1 << 1 << (common + QStringList { "freeTicket" }) << "主题单选";
        QTest::newRow("theme multiple") << 1 << 2 << (common + QStringList { "freeTicket", "mulipleLimit" })
                                        << "主题多选";
        QTest::newRow("theme gift") << 1 << 3 << (common + QStringList { "freeTicket", "giftTickets" }) << "主题礼物";
        QTest::newRow("anchor gifts") << 2 << 4 << (common + QStringList { "freeTicket", "giftTickets" }) << "主播多礼";
        QTest::newRow("anchor diamonds") << 2 << 5 << (common + QStringList { "diamondThreshold", "freeTicket" })
                                         << "主播钻石";
    }

    // Takes one kind through a whole vote: post it, compare the message, read it back with the
    // vote query, end it and read again.
    void postedKindsReachTheServer()
    {
        QFETCH(int, subjectType);
        QFETCH(int, votingType);
        // The fields of all kinds are filled whatever the row's kind is, so a field sent with the
        // wrong kind shows up in the list of names below.
        rVoteConfig config;
        config.subjectType = subjectType;
        config.votingType = votingType;
        // The title carries markup to show that it travels as plain text: the vote query must give
        // back the same characters.
        config.title = QStringLiteral("<b>今晚</b>");
        config.options
            = { { QStringLiteral("10001"), QStringLiteral("甲") }, { QStringLiteral("10002"), QStringLiteral("乙") } };
        config.mulipleLimit = 2;
        config.giftTickets = { { QStringLiteral("A101G01"), 5 }, { QStringLiteral("A102G01"), 10 } };
        config.diamondThreshold = 10;
        config.freeTicket = 2;
        // Taken before posting, because the server also holds the requests of earlier rows.
        const int before = m_server.requests(kCreate).size();
        rPostPoll::createVoteSubject(config);
        QVERIFY(m_server.waitForRequest(kCreate, before + 1));
        const QJsonObject sent = m_server.lastRequest(kCreate).message->toJsonObject();
        QStringList names = sent.keys();
        // Both lists are sorted before they are compared, since the row appends its special fields
        // behind the common ones and the order of names has no meaning.
        names.sort();
        QFETCH(QStringList, fields);
        fields.sort();
        QCOMPARE(names, fields);
        const QStringList options = m_server.lastRequest(kCreate).message->getRepeatedString(QStringLiteral("options"));
        // The same two options leave in different forms: a theme vote sends their texts, an anchor
        // vote their ids, which are the anchors' user ids.
        const QStringList expectedOptions = subjectType == 1
            ? QStringList { QStringLiteral("甲"), QStringLiteral("乙") }
            : QStringList { QStringLiteral("10001"), QStringLiteral("10002") };
        QCOMPARE(options, expectedOptions);
        // Gifts travel as one string of "id:tickets;" pieces with a semicolon after the last one
        // too, so 5 and 10 tickets give "A101G01:5;A102G01:10;".
        if (votingType == 3 || votingType == 4)
            QCOMPARE(sent.value("giftTickets").toString(), QStringLiteral("A101G01:5;A102G01:10;"));

        // The query fills m_votingInfo, and settle() waits for its promise. Reading the member
        // without that would show the state of an earlier query.
        QVERIFY(peltra::test::settle(RLiveMgr::getInstance()->getRoomVoteSubjectInfo(ownRoom())).fulfilled);
        // A reference to the manager's own record and not a copy, so the values have to be
        // compared before the query after the ending changes them.
        const stVotingInfo& info = RLiveMgr::getInstance()->m_votingInfo;
        QVERIFY(info.hasVote);
        QTEST(info.typeName, "kindText");
        QCOMPARE(info.title, config.title);
        QCOMPARE(info.options.size(), 2);
        // Ends the vote and asks again: the manager's record shows the ending only after a new
        // query.
        QVERIFY(peltra::test::settle(rPostPoll::getInstance()->overVoteSubject()).fulfilled);
        QVERIFY(peltra::test::settle(RLiveMgr::getInstance()->getRoomVoteSubjectInfo(ownRoom())).fulfilled);
        QVERIFY(!RLiveMgr::getInstance()->m_votingInfo.hasVote);
    }

    // Only the room's anchor starts and ends its votes; a refusal shows in
    // the dialog's toast and leaves it open.
    void anotherAnchorsRoomRefuses()
    {
        // The room of another user. Both posting and ending go by the "roomId" of the global
        // configuration, so changing it is enough to make the signed-in user a guest.
        const QString foreign = QStringLiteral("LP10002");
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), foreign);
        rPostPoll* dialog = rPostPoll::getInstance();
        // Shown directly, without asking for the configuration; the toast can be read only in a
        // visible dialog.
        dialog->show();
        QScopedPointer<rVoteConfig> config(themeConfig(QStringLiteral("t"), { QStringLiteral("a") }));
        rPostPoll::createVoteSubject(*config);
        QTRY_COMPARE(toastText(), QStringLiteral("只有主播可以发起投票"));
        QVERIFY(dialog->isVisible());
        QVERIFY(peltra::test::settle(RLiveMgr::getInstance()->getRoomVoteSubjectInfo(foreign)).fulfilled);
        // That room runs a vote of its anchor's: it is read, and the host may
        // not end it.
        QVERIFY(RLiveMgr::getInstance()->m_votingInfo.hasVote);
        QCOMPARE(RLiveMgr::getInstance()->m_votingInfo.roomId, foreign);
        // Here the refusal arrives as a rejected promise that carries the reason, unlike the
        // refused start above, which showed in the toast.
        const auto ended = peltra::test::settle(dialog->overVoteSubject());
        QVERIFY(ended.rejected);
        QCOMPARE(ended.error.getText(), QStringLiteral("只有主播可以结束投票"));
        dialog->close();
    }

    // A second vote while one runs is refused.
    void runningVoteBlocksASecond()
    {
        // The configuration is posted twice unchanged, so the vote already running is the only
        // difference between the accepted and the refused attempt.
        QScopedPointer<rVoteConfig> config(
            themeConfig(QStringLiteral("第一"), { QStringLiteral("a"), QStringLiteral("b") }));
        rPostPoll::getInstance()->show();
        rPostPoll::createVoteSubject(*config);
        QTRY_VERIFY(!rPostPoll::getInstance()->isVisible()); // accepted: the dialog closes
        // Accepting the first vote closed the dialog, so it has to be shown again for the
        // refusal's toast to be visible.
        rPostPoll::getInstance()->show();
        rPostPoll::createVoteSubject(*config);
        QTRY_COMPARE(toastText(), QStringLiteral("当前已有投票进行中"));
        rPostPoll::getInstance()->close();
    }

    // The world's own vote, started in the host's room while the editor was
    // open, keeps the host's from being published: the server's reason shows
    // in the dialog's toast and the editor stays as the host wrote it.
    void worldsRunningVoteRefusesThroughTheEditor()
    {
        // Opens the dialog the regular way and not with show(), because this test needs the editor
        // ready to be filled in before the other vote starts.
        rPostPoll* dialog = rPostPoll::getInstance();
        dialog->openPostPoll();
        QTRY_VERIFY(dialog->isVisible());
        rVoteThemeWidget* editor = dialog->themeWidget();
        // A title and two different options pass the editor's own checks, so that the press
        // further down gets as far as the server.
        editor->textEdit_item->setPlainText(QStringLiteral("今晚唱什么"));
        editor->optionEdits().at(0)->setText(QStringLiteral("晴天"));
        editor->optionEdits().at(1)->setText(QStringLiteral("稻香"));
        const QJsonObject config { { "voteId", "V9001" }, { "roomId", ownRoom() }, { "subjectType", 1 },
            { "title", QStringLiteral("下一首唱什么") }, { "votingType", 1 }, { "autoOverDuration", 600 } };
        const QJsonArray options {
            QJsonObject {
                { "option", QJsonObject { { "optionId", "V9001-1" }, { "content", QStringLiteral("甲") } } } },
            QJsonObject { { "option", QJsonObject { { "optionId", "V9001-2" }, { "content", QStringLiteral("乙") } } } }
        };
        // Starts the vote on the server's side, after the editor was opened. Had it been running
        // earlier, openPostPoll() could have led to the vote panel and not to the editor.
        QVERIFY(m_server.server()->playStep(QJsonObject {
            { "vote", QJsonObject { { "start", QJsonObject { { "config", config }, { "options", options } } } } } }));
        const int creates = m_server.requests(kCreate).size();
        // The press first has the texts checked and posts afterwards, hence the wait for the
        // create request.
        editor->pushButton_voting->click();
        QVERIFY(m_server.waitForRequest(kCreate, creates + 1));
        QTRY_COMPARE(toastText(), QStringLiteral("当前已有投票进行中"));
        QVERIFY(dialog->isVisible());
        // After the refusal the theme page is still the current one and the title still stands, so
        // the host can try again without typing it anew.
        QCOMPARE(dialog->stackedWidget()->currentWidget(), editor);
        QCOMPARE(editor->textEdit_item->toPlainText(), QStringLiteral("今晚唱什么"));
        // Ended by the id it was started with.
        QVERIFY(m_server.server()->playStep(QJsonObject { { "vote", QJsonObject { { "end", "V9001" } } } }));
        dialog->close();
    }

    // Closes an untouched dialog first, then one with a title typed in. The first closes at once;
    // the second stays open and asks.
    void closingAsksOnlyAfterAChange()
    {
        rPostPoll* dialog = rPostPoll::getInstance();
        dialog->openPostPoll();
        QTRY_VERIFY(dialog->isVisible());
        dialog->sltButtonClose();
        QVERIFY(!dialog->isVisible());
        QVERIFY(!dialog->cancelEdit()->isVisible());

        // Opening while a request is in progress sends nothing, so the second opening has to wait
        // for the first to be finished.
        QTRY_VERIFY(!rPostPoll::isRequestingConfig());
        dialog->openPostPoll();
        QTRY_VERIFY(dialog->isVisible());
        // One changed field is enough to count as a change; options and numbers keep their
        // defaults.
        dialog->themeWidget()->textEdit_item->setPlainText(QStringLiteral("标题"));
        dialog->sltButtonClose();
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->cancelEdit()->isVisible());
        QCOMPARE(dialog->cancelEdit()->text(), QStringLiteral("是否放弃发布该投票"));
        QVERIFY(dialog->grab().save(QStringLiteral("/tmp/peltra-postpoll-cancel.png")));
        // Confirming the question closes the dialog and drops what was typed.
        dialog->cancelEdit()->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
        QVERIFY(!dialog->isVisible());
        // Closing reset the editor.
        QVERIFY(dialog->themeWidget()->textEdit_item->toPlainText().isEmpty());
    }

    // --- the kind choosers ---

    void choosersPreselectAndAnswer_data()
    {
        // "opened" is the kind the chooser is opened with and "emitted" the one it gives back on
        // "确定". Radio indexes and kinds are different numbers: index 2 is kind 3 in the theme
        // chooser but kind 4 in the anchor chooser, where index 0 is kind 5.
        QTest::addColumn<bool>("theme");
        QTest::addColumn<int>("liveMode");
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("clicked"); // the radio index clicked before "确定", -1 none
        QTest::addColumn<int>("checkedIndex"); // -1: none checked by the opening
        QTest::addColumn<int>("emitted");
        // The theme chooser opened with a gift vote falls back to its first entry, kind 1, in a
        // joined room; in the own room it keeps the gift entry. The live mode is the only
        // difference between these two rows.
        QTest::newRow("theme gift, joined room") << true << 2 << 3 << -1 << 0 << 1;
        QTest::newRow("theme gift, own room") << true << 1 << 3 << -1 << 2 << 3;
        // Kind 1 is not among the anchor chooser's kinds, so nothing is checked, and confirming
        // gives back the kind it was opened with.
        QTest::newRow("anchor, not its kind") << false << 1 << 1 << -1 << -1 << 1;
        QTest::newRow("anchor, several gifts clicked") << false << 1 << 5 << 2 << 0 << 4;
    }

    // Opens one of the choosers, checks the preselected radio button, clicks another if the row
    // says so, confirms and compares the emitted kind.
    void choosersPreselectAndAnswer()
    {
        QFETCH(bool, theme);
        QFETCH(int, liveMode);
        RLiveMgr::getInstance()->m_liveMode = liveMode;
        // One branch is cast to the base class because the conditional operator needs a common
        // type for its two unrelated pointers.
        QScopedPointer<rVoteSelectTypeBase> chooser(
            theme ? static_cast<rVoteSelectTypeBase*>(new rVoteThemeSelectType) : new rVoteAnchorSelectType);
        QSignalSpy chosen(chooser.data(), &rVoteSelectTypeBase::sigSelectItemType);
        QFETCH(int, opened);
        chooser->openWithType(E_VoteItemType(opened));
        QFETCH(int, checkedIndex);
        // Checks all three buttons, so an index of -1 demands that none is checked.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(chooser->radioButton(i)->isChecked(), i == checkedIndex);
        QFETCH(int, clicked);
        if (clicked >= 0)
            chooser->radioButton(clicked)->click();
        chooser->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
        // Exactly one signal: clicking a radio button must not emit by itself, or the row with a
        // click would count two.
        QCOMPARE(chosen.size(), 1);
        QTEST(int(chosen.first().first().value<E_VoteItemType>()), "emitted");
        QVERIFY(!chooser->isVisible());
    }

    // A radio button is clicked before closing, to show that a mere selection leaves the chooser
    // only through "确定".
    void chooserCloseButtonEmitsNothing()
    {
        rVoteAnchorSelectType chooser;
        QSignalSpy chosen(&chooser, &rVoteSelectTypeBase::sigSelectItemType);
        chooser.openWithType(VoteItem_Diamond);
        chooser.radioButton(1)->click();
        chooser.findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
        QCOMPARE(chosen.size(), 0);
    }

    // --- the gift picker ---

    void giftPickerListsOnlyVoteGifts()
    {
        // A fixed time is passed in, so the sale windows below do not depend on the clock.
        const qint64 now = 1'700'000'000;
        const QStringList excluded { QStringLiteral("X1"), QStringLiteral("X2") };
        // The arguments are id, price, kind, start and end of sale, and filter code. A start and
        // end of 0 leave the sale without limits, as gift "B" shows.
        const auto gift = [](const char* id, int price, int kind, qint64 start, qint64 end, int filter) {
            RGiftInfo info;
            info.giftId = QLatin1String(id);
            info.price = price;
            info.giftKind = kind;
            info.startTime = start;
            info.endTime = end;
            info.filterCode = filter;
            return info;
        };
        // The reference case: it has a price, is of kind 0, is not filtered, and now lies within
        // its window of 10 seconds to either side.
        QVERIFY(rVoteSelectGift::isOffered(gift("A", 5, 0, now - 10, now + 10, 0), now, excluded));
        QVERIFY(rVoteSelectGift::isOffered(gift("B", 5, 4, 0, 0, 2), now, excluded)); // bag gift, open window
        QVERIFY(!rVoteSelectGift::isOffered(gift("C", 5, 0, now - 10, now - 1, 0), now, excluded)); // sale ended
        QVERIFY(!rVoteSelectGift::isOffered(gift("D", 0, 0, 0, 0, 0), now, excluded)); // free gift
        // Price, kind, filter code and open window all have values accepted above, and the id is
        // not in the excluded list, so the refusal rests on the id itself.
        QVERIFY(!rVoteSelectGift::isOffered(gift("FG1", 5, 0, 0, 0, 0), now, excluded));
        // The same gift data with an id from the excluded list.
        QVERIFY(!rVoteSelectGift::isOffered(gift("X2", 5, 0, 0, 0, 0), now, excluded));
        QVERIFY(!rVoteSelectGift::isOffered(gift("E", 5, 2, 0, 0, 0), now, excluded)); // kind 2
        QVERIFY(!rVoteSelectGift::isOffered(gift("F", 5, 0, 0, 0, 1), now, excluded)); // filtered

        rVoteSelectGift picker;
        QSignalSpy picked(&picker, &rVoteSelectGift::sigSelectGift);
        // Unlike isOffered() above, the picker works on the gift and configuration tables loaded
        // in initTestCase(). It opens with a gift already selected for row 7.
        picker.openSelect(QStringLiteral("A101G01"), 7);
        const QStringList listed = picker.listedGiftIds();
        QVERIFY(!listed.isEmpty());
        QVERIFY(!listed.contains(QStringLiteral("A100G01"))); // free
        QVERIFY(!listed.contains(QStringLiteral("A131G01"))); // excluded by the public configuration
        QVERIFY(picker.grab().save(QStringLiteral("/tmp/peltra-vote-giftpicker.png")));
        picker.findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.first().at(0).toString(), QStringLiteral("A101G01"));
        // The row number comes back unchanged beside the gift id; the receiver needs it to know
        // which row the gift is for, as sltResultSelectGift() takes the same pair.
        QCOMPARE(picked.first().at(1).toULongLong(), 7ull);
    }

    // --- the theme editor ---

    void themeEditorChecksInOrder_data()
    {
        // Each row passes the checks made before the one it is meant to trip, so the rows follow
        // the order of the checks. The limits are those of the loaded table: 4 minutes is one
        // below the least, 5, and 121 is one above the most, 120.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("count"); // the multiple-choice count
        QTest::addColumn<QString>("elapse"); // the end time, empty: auto end off
        QTest::addColumn<QString>("expected");
        QTest::newRow("no title") << "" << QStringList { "a" } << 1 << ""
                                  << ""
                                  << "请输入投票主题";
        // Options that are all empty get a different text from a single empty one among filled
        // ones, which the last row covers.
        QTest::newRow("no option") << "t" << QStringList { "", "" } << 1 << ""
                                   << ""
                                   << "请输入投票选项";
        QTest::newRow("too short") << "t" << QStringList { "a" } << 1 << ""
                                   << "4"
                                   << "结束时间不可低于最低值";
        QTest::newRow("too long") << "t" << QStringList { "a" } << 1 << ""
                                  << "121"
                                  << "结束时间不可高于最高值";
        QTest::newRow("no count") << "t" << QStringList { "a" } << 2 << ""
                                  << ""
                                  << "请填写可选数量";
        QTest::newRow("no gift") << "t" << QStringList { "a" } << 3 << ""
                                 << ""
                                 << "请选择刷票礼物";
        QTest::newRow("empty option among others") << "t" << QStringList { "a", "" } << 1 << ""
                                                   << ""
                                                   << "选项内容有空选项，请检查";
    }

    // Fills the theme editor from the row, presses the vote button and expects one toast and no
    // request at all.
    void themeEditorChecksInOrder()
    {
        rPostPoll* dialog = rPostPoll::getInstance();
        rVoteThemeWidget* editor = dialog->themeWidget();
        // The editor belongs to the singleton dialog, and init() does not reset it directly, so
        // the texts of the previous row could otherwise still stand.
        editor->resetEditor();
        QFETCH(QString, title);
        QFETCH(QStringList, options);
        QFETCH(QString, elapse);
        editor->textEdit_item->setPlainText(title);
        const QList<QLineEdit*> edits = editor->optionEdits();
        // The first options go into the two rows a reset editor has; further ones would each add a
        // row.
        for (int i = 0; i < options.size(); ++i) {
            if (i >= edits.size())
                editor->addItem(options.at(i));
            else
                edits.at(i)->setText(options.at(i));
        }
        // Removes the rows the test data does not fill, through their delete buttons. With two
        // rows after a reset and at least one option in the data, at most one row goes. The size
        // is read anew in each pass, as a click shortens the list.
        for (int i = options.size(); i < editor->optionEdits().size(); ++i)
            editor->optionEdits().at(i)->findChild<QPushButton*>()->click();
        QFETCH(int, kind);
        // Calls the slot that takes the chooser's result directly, so the chooser need not be
        // opened.
        editor->sltResultSelectItemType(E_VoteItemType(kind));
        QFETCH(QString, count);
        editor->lineEdit_selectNum->setText(count);
        editor->pushButton_autoEnd->setChecked(!elapse.isEmpty());
        editor->lineEdit_elapse->setText(elapse);
        const int checks = m_server.requests(kCheck).size();
        const int creates = m_server.requests(kCreate).size();
        dialog->show();
        editor->pushButton_voting->click();
        // Read without waiting, because these checks are made in the editor before anything is
        // sent.
        QTEST(toastText(), "expected");
        QVERIFY(peltra::test::syncWithServer());
        // Neither a word check nor a vote may have been sent; the round trip just before makes
        // sure a late request would be counted.
        QCOMPARE(m_server.requests(kCheck).size(), checks);
        QCOMPARE(m_server.requests(kCreate).size(), creates);
        dialog->close();
    }

    // Goes through the corrections the theme editor makes while it is used, on one editor from
    // start to end. The row counts build on each other, so a step cannot be moved or dropped
    // without changing the later numbers.
    void themeEditorFixesItsInputs()
    {
        rPostPoll::getInstance()->show();
        rVoteThemeWidget* editor = rPostPoll::getInstance()->themeWidget();
        editor->resetEditor();
        // The defaults after a reset: two options, one free ticket, single choice and no gift.
        QCOMPARE(editor->optionEdits().size(), 2);
        QCOMPARE(editor->optionEdits().at(1)->placeholderText(), QStringLiteral("选项2"));
        QCOMPARE(editor->lineEdit_free->text(), QStringLiteral("1"));
        QCOMPARE(editor->pushButton_selectType->text(), QStringLiteral("单选"));
        QCOMPARE(editor->pushButton_gift->text(), QStringLiteral("请选择礼物"));
        // Whitespace leaves the title at once; a title keeps 28 characters.
        editor->textEdit_item->setPlainText(QStringLiteral("a b\nc"));
        QCOMPARE(editor->textEdit_item->toPlainText(), QStringLiteral("abc"));
        editor->textEdit_item->setPlainText(QString(40, QLatin1Char('x')));
        QCOMPARE(editor->textEdit_item->toPlainText().size(), 28);
        // An emoji typed as the 28th character would not fit whole: it goes whole.
        editor->textEdit_item->setPlainText(QString(27, QLatin1Char('x')));
        // setPlainText() leaves the cursor at the start, so it has to be moved for the insertion
        // to land at the end.
        editor->textEdit_item->moveCursor(QTextCursor::End);
        // An emoji like this takes two UTF-16 units, so 27 plus 2 gives 29. Cutting at 28 would
        // leave half of the pair behind, a broken character; the editor has to remove both units.
        editor->textEdit_item->textCursor().insertText(QStringLiteral("\U0001F600"));
        QCOMPARE(editor->textEdit_item->toPlainText(), QString(27, QLatin1Char('x')));
        // Leading zeros go.
        editor->lineEdit_free->setText(QStringLiteral("007"));
        // Zeros in front are dropped, and a field holding nothing but zeros ends up empty, the
        // same as one not filled in.
        QCOMPARE(editor->lineEdit_free->text(), QStringLiteral("7"));
        editor->lineEdit_free->setText(QStringLiteral("0"));
        QVERIFY(editor->lineEdit_free->text().isEmpty());
        // Deleting the second of four renumbers the rest; a new one comes next.
        editor->addItem(QString());
        editor->addItem(QString());
        // Four rows stand at this point, two from the reset and two added.
        editor->optionEdits().at(1)->findChild<QPushButton*>()->click();
        QStringList placeholders;
        for (QLineEdit* edit : editor->optionEdits())
            placeholders << edit->placeholderText();
        // The numbers follow the position in the list and not the order of creation, so the former
        // third and fourth are now 2 and 3.
        QCOMPARE(placeholders, (QStringList { "选项1", "选项2", "选项3" }));
        editor->addItem(QString());
        QCOMPARE(editor->optionEdits().last()->placeholderText(), QStringLiteral("选项4"));
        // The world allows six options.
        editor->addItem(QString());
        editor->addItem(QString());
        // The seventh: three rows were left after the deletion, and the four calls before this one
        // would bring them to six with one call to spare being this one, which is refused with a
        // toast.
        editor->addItem(QString());
        QCOMPARE(editor->optionEdits().size(), 6);
        QCOMPARE(toastText(), QStringLiteral("已超出可添加范围"));
        // Six options make the page scroll; its scroll bar narrows the rows
        // and the remove buttons stay whole inside what the page shows.
        QScrollArea* page = editor->scrollArea_theme;
        // The layout is done in the event loop, so neither the scroll bar nor the new row width
        // can be expected at once.
        QTRY_VERIFY(page->verticalScrollBar()->isVisible());
        // Maps each remove button into the visible part of the page and demands that its right
        // edge is inside it and within 10 pixels of the border. In a viewport 400 wide the last
        // column of the button has to be from 390 to 399.
        const auto buttonsShowWhole = [editor, page] {
            for (QLineEdit* edit : editor->optionEdits()) {
                auto* remove = edit->findChild<QPushButton*>(QStringLiteral("pushButton_delete"));
                const QRect shown(remove->mapTo(page->viewport(), QPoint(0, 0)), remove->size());
                if (shown.right() >= page->viewport()->width() || shown.right() < page->viewport()->width() - 10)
                    return false;
            }
            return true;
        };
        QTRY_VERIFY(buttonsShowWhole());
        // A duplicate is emptied; case counts.
        editor->optionEdits().at(0)->setText(QStringLiteral("a"));
        editor->optionEdits().at(1)->setText(QStringLiteral("A"));
        // Emitted by hand, because setText() does not emit editingFinished(), and the comparison
        // for duplicates hangs on that signal.
        emit editor->optionEdits().at(1)->editingFinished();
        QCOMPARE(editor->optionEdits().at(1)->text(), QStringLiteral("A"));
        editor->optionEdits().at(2)->setText(QStringLiteral("a"));
        emit editor->optionEdits().at(2)->editingFinished();
        // The row just edited is the one emptied; the earlier "a" is not what the check looks at.
        QVERIFY(editor->optionEdits().at(2)->text().isEmpty());
        QCOMPARE(toastText(), QStringLiteral("不可重复选项"));
        // Leaves the shared editor in its default state, without the filled rows of this test.
        editor->resetEditor();
    }

    // The kind chosen in an editor's chooser names itself on the editor's
    // kind button, in that editor's words; a kind the chooser does not offer
    // leaves the button empty.
    void kindButtonNamesTheChosenKind_data()
    {
        // The same kind has different words in the two editors: a gift vote is "礼物投票" for themes
        // and "单一礼物投票" for anchors. Diamonds in the theme editor and single choice in the anchor
        // editor stand for the kinds not offered.
        QTest::addColumn<bool>("anchor");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("theme, single choice") << false << int(VoteItem_SingleChoice) << "单选";
        QTest::newRow("theme, multiple choice") << false << int(VoteItem_MultipleChoice) << "多选";
        QTest::newRow("theme, gift") << false << int(VoteItem_Gift) << "礼物投票";
        QTest::newRow("theme, diamonds") << false << int(VoteItem_Diamond) << "";
        QTest::newRow("anchor, one gift") << true << int(VoteItem_Gift) << "单一礼物投票";
        QTest::newRow("anchor, several gifts") << true << int(VoteItem_MultipleGift) << "多种礼物投票";
        QTest::newRow("anchor, diamonds") << true << int(VoteItem_Diamond) << "钻石投票";
        QTest::newRow("anchor, single choice") << true << int(VoteItem_SingleChoice) << "";
    }
    // Emits the chooser's signal directly and reads the button. Clicking through the chooser could
    // not deliver a kind it has no radio button for.
    void kindButtonNamesTheChosenKind()
    {
        QFETCH(bool, anchor);
        QFETCH(int, kind);
        QFETCH(QString, text);
        rPostPoll* dialog = rPostPoll::getInstance();
        rVoteSelectTypeBase* chooser = anchor
            ? static_cast<rVoteSelectTypeBase*>(dialog->anchorWidget()->selectTypeDialog())
            : dialog->themeWidget()->selectTypeDialog();
        QPushButton* button
            = anchor ? dialog->anchorWidget()->pushButton_selectType : dialog->themeWidget()->pushButton_selectType;
        emit chooser->sigSelectItemType(E_VoteItemType(kind));
        QCOMPARE(button->text(), text);
        // Both editors are reset, whichever of them the row used, so the chosen kind does not
        // carry over.
        dialog->anchorWidget()->resetEditor();
        dialog->themeWidget()->resetEditor();
    }

    // Every number field of both editors drops the zeros typed before the
    // number.
    void numberFieldsDropLeadingZeros_data()
    {
        // The field names are the widgets' object names. lineEdit_selectNum is listed for the
        // theme editor alone, since it holds the number of choices of a multiple-choice vote.
        QTest::addColumn<bool>("anchor");
        QTest::addColumn<QString>("field");
        for (const char* field : { "lineEdit_free", "lineEdit_selectNum", "lineEdit_gift", "lineEdit_elapse" })
            QTest::newRow(qPrintable(QStringLiteral("theme, %1").arg(QLatin1String(field)))) << false << field;
        for (const char* field : { "lineEdit_free", "lineEdit_gift", "lineEdit_elapse" })
            QTest::newRow(qPrintable(QStringLiteral("anchor, %1").arg(QLatin1String(field)))) << true << field;
    }
    // Sets a text with zeros in front and one of zeros only, in the field the row names.
    void numberFieldsDropLeadingZeros()
    {
        QFETCH(bool, anchor);
        QFETCH(QString, field);
        rPostPoll* dialog = rPostPoll::getInstance();
        QWidget* editor = anchor ? static_cast<QWidget*>(dialog->anchorWidget()) : dialog->themeWidget();
        auto* edit = editor->findChild<QLineEdit*>(field);
        // Stops the row if the editor has no field of that name, before the pointer is used.
        QVERIFY(edit);
        // Only the zeros in front go: "0070" becomes "70" and keeps its last digit.
        edit->setText(QStringLiteral("0070"));
        QCOMPARE(edit->text(), QStringLiteral("70"));
        edit->setText(QStringLiteral("00"));
        QVERIFY(edit->text().isEmpty());
        dialog->anchorWidget()->resetEditor();
        dialog->themeWidget()->resetEditor();
    }

    // One check request per text; a second press while checking sends
    // nothing; refused texts come back empty; what is posted is what was
    // checked, whatever was typed meanwhile.
    void themeEditorChecksWordsThenPostsWhatWasChecked()
    {
        // Two rounds on one editor. In the first a refused word stops the post; in the second all
        // texts pass, and one is changed while the check is still running.
        rPostPoll* dialog = rPostPoll::getInstance();
        dialog->openPostPoll();
        QTRY_VERIFY(dialog->isVisible());
        rVoteThemeWidget* editor = dialog->themeWidget();
        editor->textEdit_item->setPlainText(QStringLiteral("今晚唱什么"));
        editor->optionEdits().at(0)->setText(QStringLiteral("晴天"));
        // The one text of this round that the server's word check refuses.
        editor->optionEdits().at(1)->setText(QStringLiteral("笨蛋之歌"));
        editor->addItem(QStringLiteral("稻香"));
        int checks = m_server.requests(kCheck).size();
        const int creates = m_server.requests(kCreate).size();
        editor->pushButton_voting->click();
        // The second press comes before any answer could be handled, so it meets a check in
        // progress and leaves just a log line.
        editor->pushButton_voting->click();
        QVERIFY(editor->isChecking());
        QTRY_VERIFY(!editor->isChecking());
        // Four texts, the title and three options, make four requests; had the second press
        // counted, there would be eight.
        QCOMPARE(m_server.requests(kCheck).size(), checks + 4);
        QVERIFY(!m_log.lines().filter(QStringLiteral("敏感词请求太频繁")).isEmpty());
        // One refused text holds back the whole vote, even though the other three passed.
        QCOMPARE(m_server.requests(kCreate).size(), creates);
        QCOMPARE(toastText(), QStringLiteral("没找到相关内容，请重新填写"));
        QCOMPARE(editor->textEdit_item->toPlainText(), QStringLiteral("今晚唱什么"));
        QStringList texts;
        for (QLineEdit* edit : editor->optionEdits())
            texts << edit->text();
        // Only the refused option is emptied; its row stays in place, and the others keep their
        // texts.
        QCOMPARE(texts, (QStringList { "晴天", "", "稻香" }));

        editor->optionEdits().at(1)->setText(QStringLiteral("七里香"));
        checks = m_server.requests(kCheck).size();
        // Delays the answers, so that the change below falls between sending the texts and hearing
        // about them.
        m_server.setReplyDelay(kCheck, 800);
        editor->pushButton_voting->click();
        // Four requests again: the texts that passed in the first round are sent for checking once
        // more.
        QVERIFY(m_server.waitForRequest(kCheck, checks + 4));
        QVERIFY(editor->isChecking());
        // Typed after the third option was sent as "稻香". The new text has not been checked, so it
        // must not be what gets posted.
        editor->optionEdits().at(2)->setText(QStringLiteral("违禁词"));
        m_server.setReplyDelay(kCheck, 0);
        QVERIFY(m_server.waitForRequest(kCreate, creates + 1));
        QCOMPARE(m_server.lastRequest(kCreate).message->getRepeatedString(QStringLiteral("options")),
            (QStringList { "晴天", "七里香", "稻香" }));
        QTRY_VERIFY(!dialog->isVisible());
    }

    // --- the anchor editor ---

    void anchorEditorChecksInOrder_data()
    {
        // The rows follow the order of the checks: anchors first, then the gift for kinds 3 and 4,
        // then the free tickets. In the last row "0" becomes an empty field through the removal of
        // leading zeros, which then counts as missing.
        QTest::addColumn<QStringList>("anchors");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("free");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no anchor") << QStringList {} << 3 << ""
                                   << "请添加主播";
        QTest::newRow("single gift missing") << QStringList { "10002" } << 3 << "1"
                                             << "请选择刷票礼物";
        QTest::newRow("no gift row filled") << QStringList { "10002" } << 4 << "1"
                                            << "请选择刷票礼物";
        QTest::newRow("no free tickets") << QStringList { "10002" } << 5 << "0"
                                         << "请输入免费票数";
    }

    // The anchor editor's counterpart to themeEditorChecksInOrder: fill in the row, press the
    // button, expect a toast and no vote sent.
    void anchorEditorChecksInOrder()
    {
        rPostPoll* dialog = rPostPoll::getInstance();
        rVoteAnchorWidget* editor = dialog->anchorWidget();
        editor->resetEditor();
        QFETCH(QStringList, anchors);
        for (const QString& id : anchors)
            QVERIFY(editor->addAnchor(id, QString()));
        // Adding the same anchor again has to be refused. The test for an empty list comes first,
        // as first() must not be called on one.
        QVERIFY(anchors.isEmpty() || !editor->addAnchor(anchors.first(), QString()));
        QFETCH(int, kind);
        editor->sltResultSelectItemType(E_VoteItemType(kind));
        QFETCH(QString, free);
        editor->lineEdit_free->setText(free);
        const int creates = m_server.requests(kCreate).size();
        dialog->show();
        editor->pushButton_voting->click();
        QTEST(toastText(), "expected");
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kCreate).size(), creates);
        dialog->close();
    }

    // Works through the gift rows of the anchor editor on one editor: defaults, duplicates,
    // switching kinds, the resulting configuration and the limit on rows.
    void anchorEditorGiftRows()
    {
        rPostPoll::getInstance()->show();
        rVoteAnchorWidget* editor = rPostPoll::getInstance()->anchorWidget();
        editor->resetEditor();
        QCOMPARE(editor->giftRows().size(), 2);
        QCOMPARE(editor->itemType(), VoteItem_Diamond);
        // The default threshold matches the 10 diamonds a ticket from the loaded tables.
        QCOMPARE(editor->lineEdit_diamond->text(), QStringLiteral("10"));
        editor->sltResultSelectItemType(VoteItem_MultipleGift);
        // Row numbers count from 1 here, while giftRows() counts from 0: row 1 is
        // giftRows().at(0).
        editor->sltResultSelectGift(QStringLiteral("A101G01"), 1);
        // A gift may stand in one row only, so the second row stays empty and a toast tells why.
        editor->sltResultSelectGift(QStringLiteral("A101G01"), 2);
        QCOMPARE(toastText(), QStringLiteral("该礼物已存在"));
        QTRY_COMPARE(editor->giftRows().at(0)->giftId(), QStringLiteral("A101G01"));
        QVERIFY(editor->giftRows().at(1)->giftId().isEmpty());
        editor->giftRows().at(0)->ticketEdit()->setText(QStringLiteral("0012"));
        QCOMPARE(editor->giftRows().at(0)->ticketEdit()->text(), QStringLiteral("12"));
        // Switching kinds keeps the rows.
        editor->sltResultSelectItemType(VoteItem_Gift);
        editor->sltResultSelectItemType(VoteItem_MultipleGift);
        editor->addAnchor(QStringLiteral("10002"), QString());
        const rVoteConfig* config = editor->currentConfig();
        // The second row has no gift and is left out, so two rows give one entry, with the 12
        // tickets typed as "0012".
        QCOMPARE(config->giftTickets.size(), 1);
        QCOMPARE(config->giftTickets.first().ticket, 12);
        // The two rows from the reset and 19 more make 21, the most the editor takes; the call
        // after that would be the 22nd and changes nothing but the toast.
        for (int i = 0; i < 19; ++i)
            editor->sltAddGift();
        QCOMPARE(editor->giftRows().size(), 21);
        editor->sltAddGift();
        QCOMPARE(editor->giftRows().size(), 21);
        QCOMPARE(toastText(), QStringLiteral("超过可添加数量"));
        editor->resetEditor();
    }

private:
    // One server serves the whole class, so its request lists can hold entries from earlier tests.
    // Tests therefore take a count beforehand and compare with that, not with a fixed number.
    LocalServerFixture m_server;
    // Emptied by init(), so a line found in it was logged by the running test or data row.
    LogCapture m_log;
};

PELTRA_TEST_MAIN(TestVotePost)
#include "tst_votepost.moc"
