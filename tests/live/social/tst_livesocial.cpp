// The live manager's message-centre, follow, fans-group, ranking, noble,
// potential-user and search requests against the local server: what each
// request sends, what its reply fills, and how failures settle.
#include "live/manager/RLiveMgr.h"
#include "live/manager/RPotentialUserModeNew.h"
#include "live/manager/RPotentialUserModel.h"
#include "records/RMessageModel.h"
#include "records/RSearchUserInfoModel.h"
#include "records/RTyrantRankModel.h"
#include "records/RedEnvelopeRainDataModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/rNobleUserListModel.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/RFansModel.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/MessageBoxes.h"
#include "support/TestMain.h"
#include "support/TinyHttpServer.h"
#include "widgets/MyMessageBox.h"
#include "widgets/rSignalsMgr.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using peltra::test::LocalServerFixture;
using QtPromise::QPromise;

namespace {

// The id that initTestCase() stores as the configured "userId". Cases that pass it as the anchor
// or user id therefore exercise the branches for the host's own group, fans and search result;
// "10002" stands for another anchor.
const QString kOwnId = QStringLiteral("10001");

// Every log line of the run, so cases can check what was logged.
peltra::test::LogCapture g_log;

// The ending of one promise, filled by watch(). Until settled is true the other fields say
// nothing: resolved is false both for a pending promise and for a rejected one, so cases wait on
// settled before they check for a rejection.
struct Outcome
{
    bool settled = false;
    bool resolved = false;
    // Set when the promise rejects; after a success it keeps its default value.
    RRPromiseError error;
    // The resolved value, wrapped so that one type serves every promise. It stays an invalid
    // QVariant for a promise without a value and for a rejected one.
    QVariant value;
};

using OutcomePtr = QSharedPointer<Outcome>;

// Attaches handlers to the promise and returns at once. QtPromise runs handlers from the event
// loop, so the outcome changes only while a case spins that loop, as the QTRY_ macros do. The
// lambdas share ownership of the outcome, so a caller may drop the returned pointer before the
// reply arrives.
template <typename T> OutcomePtr watch(const QPromise<T>& promise)
{
    auto outcome = OutcomePtr::create();
    // A promise without a value calls its handler with no argument, so the two kinds need
    // different lambdas; the branch that does not fit T is not compiled.
    if constexpr (std::is_void_v<T>) {
        promise.then([outcome] { outcome->resolved = true; });
    } else {
        promise.then([outcome](const T& value) {
            outcome->resolved = true;
            outcome->value = QVariant::fromValue(value);
        });
    }
    // This chain is attached after the one that stores the value. Handlers run in the order they
    // were attached, so resolved and value are already in place when settled turns true. Swapping
    // the two would let a case wake on settled and still read resolved as false. The fail handler
    // takes RRPromiseError, so a rejection of another type leaves settled false and the waiting
    // case times out.
    promise.then([outcome] { outcome->settled = true; }).fail([outcome](const RRPromiseError& error) {
        outcome->settled = true;
        outcome->error = error;
    });
    return outcome;
}

// A successful answer with a message in it: state 1 is the success state that the cases here use.
// Failing answers and answers without a message are built with LocalServerFixture::reply()
// directly.
RRServerResponse reply(const QString& command, const QJsonObject& fields)
{
    return LocalServerFixture::reply(1, LocalServerFixture::message(command, fields));
}

// An absolute picture URL on the local server, so entries that carry it need no image-server
// prefix.
QString headUrl(const LocalServerFixture& server, const QString& userId)
{
    return server.server()->httpUrl() + QStringLiteral("/image/head/") + userId + QStringLiteral(".png");
}

// The path the image manager reports for the user's head picture. Comparing a row with it shows
// that both agree, but not where the file lies, so some cases also check for the "res/logo/"
// prefix.
QString headPath(const QString& userId)
{
    return rUserImageInfoManager::getInstance()->getImagePath(userId, LoadHeadImage);
}

// The models hand out a whole record through DisplayRole. QVariant gives a default-constructed Row
// when the cell holds another type, so a wrong Row shows up as empty fields and not as a crash.
template <typename Row> Row rowOf(QAbstractItemModel* model, int row)
{
    return model->data(model->index(row, 0), Qt::DisplayRole).template value<Row>();
}

// The first shown message box, or none.
MyMessageBox* visibleBox()
{
    // value(0) yields a null pointer for an empty list, where first() would be invalid.
    return peltra::test::visibleBoxes().value(0);
}

// One request method called with fixed arguments: the command it sends and
// the fields that must arrive.
struct RequestCase
{
    const char* name;
    // Wraps the method's promise in watch(), which hides its value type, so methods with different
    // results fit in one table. The argument goes unused where the method is static.
    std::function<OutcomePtr(RLiveMgr*)> call;
    QString command;
    // The complete message: requestsSendTheirFields() compares the set of names as well, so a
    // field sent but not listed here fails the case.
    QJsonObject fields;
};

// Builds the same list in the same order on every call. The data functions store just an index
// into it, and the test functions look the entry up again, so the order must not depend on
// anything that changes between calls.
QList<RequestCase> requestCases()
{
    // Some entries differ from their arguments on purpose. getLastNewMsg wraps tab 18 in an array,
    // searchAnchorList adds the configured own id as "overLookUserId", and the last argument of
    // getPotentialUserList stays on the client, so it has no field. getHidePotentialFlag expects
    // an empty message.
    return {
        { "getMsgList first page", [](RLiveMgr* m) { return watch(m->getMsgList(QString(), 10, 16, 0)); },
            "MessageCmd.getMsgList", { { "lastId", "" }, { "msgNum", 10 }, { "tabType", 16 }, { "origin", 0 } } },
        { "getMsgList next page", [](RLiveMgr* m) { return watch(m->getMsgList("m2-2", 10, 2, 1)); },
            "MessageCmd.getMsgList", { { "lastId", "m2-2" }, { "msgNum", 10 }, { "tabType", 2 }, { "origin", 1 } } },
        { "getLastNewMsg", [](RLiveMgr* m) { return watch(m->getLastNewMsg(18, 0)); }, "MessageCmd.getLastNewMsg",
            { { "tabTypes", QJsonArray { 18 } }, { "origin", 0 } } },
        { "addFollow unfollow", [](RLiveMgr* m) { return watch(m->addFollow("10003", false)); },
            "LiveRoomCmd.addFollow", { { "userId", "10003" }, { "flag", false } } },
        { "getUserInfo", [](RLiveMgr* m) { return watch(m->getUserInfo("10004")); }, "MyCmd.getUserInfo",
            { { "userId", "10004" } } },
        { "getLiveUserInfo", [](RLiveMgr*) { return watch(RLiveMgr::getLiveUserInfo("10004", "20001")); },
            "LiveRoomCmd.getLiveUserInfo", { { "userId", "10004" }, { "roomId", "20001" } } },
        { "getFansGroupData", [](RLiveMgr* m) { return watch(m->getFansGroupData("10002")); },
            "LiveRoomCmd.getFansGroupData", { { "liveUserId", "10002" } } },
        { "getFansGroupList equal ends", [](RLiveMgr* m) { return watch(m->getFansGroupList("10002", 5, 5)); },
            "LiveRoomCmd.getFansGroupList", { { "liveUserId", "10002" }, { "start", 5 }, { "end", 5 } } },
        { "setFansGroupName", [](RLiveMgr* m) { return watch(m->setFansGroupName("新团")); },
            "LiveRoomCmd.setFansGroupName", { { "name", "新团" } } },
        { "buyFansGroup", [](RLiveMgr*) { return watch(RLiveMgr::buyFansGroup("7", "10002")); }, "ShopCmd.buyFansGroup",
            { { "id", "7" }, { "anchorId", "10002" } } },
        { "getLiveRoomRankList", [](RLiveMgr* m) { return watch(m->getLiveRoomRankList("20002", 19, 1, 1)); },
            "CenterCmd.getLiveRoomRankList",
            { { "roomId", "20002" }, { "rankType", 19 }, { "start", 1 }, { "end", 1 } } },
        { "getNobleList", [](RLiveMgr* m) { return watch(m->getNobleList("20001", 2)); }, "RoomCmd.getNobleList",
            { { "roomId", "20001" }, { "index", 2 } } },
        { "getHongBaoRainRank", [](RLiveMgr* m) { return watch(m->getHongBaoRainRank("hb9")); },
            "HongBaoRainCmd.getHongBaoRainRank", { { "hongbaoId", "hb9" } } },
        { "getPotentialUserList", [](RLiveMgr* m) { return watch(m->getPotentialUserList(3, 1, true, true)); },
            "PotentialUserCmd.getList", { { "type", 3 }, { "index", 1 }, { "order", true } } },
        { "getPotentialUserListNew", [](RLiveMgr* m) { return watch(m->getPotentialUserListNew(2, 1)); },
            "PotentialUserCmd.getPotentialUserList", { { "type", 2 }, { "sortType", 1 } } },
        { "getHideFlag", [](RLiveMgr* m) { return watch(m->getHideFlag(kOwnId)); }, "PotentialUserCmd.getHideFlag",
            { { "userId", kOwnId } } },
        { "getHidePotentialFlag", [](RLiveMgr*) { return watch(RLiveMgr::getHidePotentialFlag()); },
            "PotentialUserCmd.getHidePotentialFlag", {} },
        { "getRecommendUserInfoList",
            [](RLiveMgr* m) { return watch(m->getRecommendUserInfoList(kOwnId, "鲸", 1, 10, 2)); },
            "CenterCmd.getRecommendUserInfoList",
            { { "overLookUserId", kOwnId }, { "keyword", "鲸" }, { "start", 1 }, { "end", 10 }, { "type", 2 } } },
        { "searchAnchorList", [](RLiveMgr*) { return watch(RLiveMgr::searchAnchorList("星", 1, 20)); },
            "CenterCmd.searchAnchorList",
            { { "keyword", "星" }, { "start", 1 }, { "end", 20 }, { "overLookUserId", kOwnId } } },
    };
}

} // namespace

// Runs against one server and the one RLiveMgr instance, whose models and fields keep their
// contents from case to case. A case that counts rows therefore clears the model first, compares
// with an earlier count, or relies on a request that replaces the rows. A typical case sets an
// answer with onReply(), calls the manager through watch(), waits with QTRY_VERIFY and then
// inspects models, signals and log lines.
class TestLiveSocial : public QObject
{
    Q_OBJECT

private slots:
    // Capturing starts first, so the log covers the server's start as well. The own id is
    // configured before the manager is fetched and before any request goes out. If the server does
    // not start, QVERIFY fails here and Qt Test skips the test functions.
    void initTestCase()
    {
        g_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kOwnId);
        m_live = RLiveMgr::getInstance();
    }

    void cleanupTestCase()
    {
        m_server.stop();
        g_log.stop();
    }

    // Runs before every data row too, so a count of log lines covers that row alone.
    void init() { g_log.clear(); }

    // Runs after every data row, also after a failed one. Replies set by one case must not reach
    // the next, above all not localServerWorldFillsTheModels(), which needs the server's own
    // answers. A message box left open would be found by the next visibleBox() check.
    void cleanup()
    {
        m_server.server()->reset();
        if (MyMessageBox* box = visibleBox()) {
            box->close();
        }
    }

    // One row per entry of requestCases(). The row carries the index, so RequestCase itself need
    // not be known to Qt's meta-type system.
    void requestsSendTheirFields_data()
    {
        QTest::addColumn<int>("index");
        const QList<RequestCase> cases = requestCases();
        for (int i = 0; i < cases.size(); ++i) {
            QTest::newRow(cases.at(i).name) << i;
        }
    }

    // Checks the request exactly as it arrived at the server: first the set of field names, then
    // each value. The answer itself does not matter here.
    void requestsSendTheirFields()
    {
        QFETCH(int, index);
        const RequestCase item = requestCases().at(index);
        // Drops requests recorded earlier, so waitForRequest() and lastRequest() can match only
        // what this call sends.
        m_server.server()->clearRequests();
        const OutcomePtr outcome = item.call(m_live);
        QVERIFY(m_server.waitForRequest(item.command));
        const QJsonObject sent = m_server.lastRequest(item.command).message->toJsonObject();
        QStringList sentNames = sent.keys();
        QStringList expectedNames = item.fields.keys();
        // Both lists are sorted so that only their contents count. Comparing names first catches
        // an additional field, which the loop over the expected fields below would not notice.
        sentNames.sort();
        expectedNames.sort();
        QCOMPARE(sentNames, expectedNames);
        for (auto it = item.fields.constBegin(); it != item.fields.constEnd(); ++it) {
            // QJsonValue compares the type along with the value, so a number sent as text, "10" in
            // place of 10, fails.
            QCOMPARE(sent.value(it.key()), it.value());
        }
        // Either ending will do. Waiting for it lets the manager finish with the reply before
        // cleanup() resets the server and the next row begins.
        QTRY_VERIFY(outcome->settled);
    }

    // Both rows run with the same room "20001" and anchor "10002". Role 1 sends the room id as it
    // stands; role 2 ignores it and sends "LP" followed by the anchor id, hence "LP10002".
    void tyrantRankNamesTheRoomByLiveRole_data()
    {
        QTest::addColumn<int>("liveRole");
        QTest::addColumn<QString>("roomId");
        QTest::newRow("own room") << 1 << QStringLiteral("20001");
        QTest::newRow("joined room: the anchor's personal room") << 2 << QStringLiteral("LP10002");
    }

    void tyrantRankNamesTheRoomByLiveRole()
    {
        QFETCH(int, liveRole);
        QFETCH(QString, roomId);
        // The manager takes the room from its own live state and not from an argument, so the
        // state is written straight into its fields.
        m_live->m_liveStatus = liveRole;
        m_live->m_roomId = QStringLiteral("20001");
        m_live->m_liveMode = 2;
        m_live->m_liveAnchorId = QStringLiteral("10002");
        m_server.server()->clearRequests();
        const OutcomePtr outcome = watch(m_live->getTyrantRankList(19, 1, 50));
        // getTyrantRankList() uses the same command as getLiveRoomRankList(); the difference
        // checked here is where the room id comes from.
        QVERIFY(m_server.waitForRequest(QStringLiteral("CenterCmd.getLiveRoomRankList")));
        const RProtoMsgPtr sent = m_server.lastRequest(QStringLiteral("CenterCmd.getLiveRoomRankList")).message;
        QString sentRoom;
        sent->getString(QStringLiteral("roomId"), sentRoom);
        QCOMPARE(sentRoom, roomId);
        QTRY_VERIFY(outcome->settled);
        // The manager is shared by all cases, so the role and mode go back to 0 before others ask
        // for the ranking.
        m_live->m_liveStatus = 0;
        m_live->m_liveMode = 0;
    }

    // Follows one model through five requests on tab 18 and one on tab 3. The row count goes 2, 4,
    // 4, 4, 1: replaced, appended, kept on an empty page, kept for the foreign tab, replaced
    // again. An empty lastId marks a first page, and each step builds on the rows left by the one
    // before.
    void messageListPagesFillTheTabModel()
    {
        RMessageModel* model = m_live->getMessageModel4();
        // Leaves out most fields, so rows made from it show what the decoder puts in for absent
        // ones.
        const auto row = [](const char* id) {
            return QJsonObject { { "id", id }, { "senderId", "10002" }, { "msgTitle", "开播提醒" } };
        };
        // Entry "a" sets every field that the checks read, while "b" is sparse. The values of "a"
        // differ from the defaults, so a field that is not decoded is noticed.
        m_server.onReply(QStringLiteral("MessageCmd.getMsgList"),
            reply("MessageCmd.getMsgList",
                { { "list",
                    QJsonArray { QJsonObject { { "id", "a" }, { "receiveId", kOwnId }, { "senderId", "10002" },
                                     { "thirdpartyId", "t" }, { "read", true }, { "status", 2 }, { "msgId", "m" },
                                     { "msgTitle", "T" }, { "msgParams", QJsonArray { "p1", "p2" } },
                                     { "createTime", qint64(1765612800000) }, { "viewSenderId", "v" } },
                        row("b") } } }));
        // The outcome is not kept, as the wait below is on the model itself. The handlers hold
        // their own reference, so dropping the pointer here is fine.
        QVERIFY(watch(m_live->getMsgList(QString(), 10, 18, 0)).data());
        QTRY_COMPARE(model->rowCount(), 2);
        const MessageInfo first = rowOf<MessageInfo>(model, 0);
        QCOMPARE(first.receiveId, kOwnId);
        QCOMPARE(first.read, true);
        QCOMPARE(first.status, 2);
        QCOMPARE(first.msgParams, (QStringList { "p1", "p2" }));
        QCOMPARE(first.createTime, qint64(1765612800000));
        QCOMPARE(first.viewSenderId, QStringLiteral("v"));
        // Entry "b" follows one with read set and two parameters, yet shows neither: each list
        // entry is decoded into a fresh record. getLastNewMsg() works differently, see
        // newestMessageTakesTheLastEntryAndTheFirstCount().
        const MessageInfo second = rowOf<MessageInfo>(model, 1);
        QCOMPARE(second.read, false);
        QVERIFY(second.msgParams.isEmpty());

        // A next page appends in the server's order.
        m_server.onReply(QStringLiteral("MessageCmd.getMsgList"),
            reply("MessageCmd.getMsgList", { { "list", QJsonArray { row("c"), row("d") } } }));
        // The non-empty lastId makes this a next page: "c" and "d" go behind the two rows present,
        // so "d" lands in row 3.
        OutcomePtr next = watch(m_live->getMsgList(QStringLiteral("b"), 10, 18, 0));
        QTRY_VERIFY(next->resolved);
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(rowOf<MessageInfo>(model, 3).id, QStringLiteral("d"));

        // A first page with no entries keeps the rows.
        m_server.onReply(QStringLiteral("MessageCmd.getMsgList"), reply("MessageCmd.getMsgList", {}));
        // The empty lastId would normally replace the rows, but with no entries in the reply the
        // four rows remain.
        OutcomePtr empty = watch(m_live->getMsgList(QString(), 10, 18, 0));
        QTRY_VERIFY(empty->resolved);
        QCOMPARE(model->rowCount(), 4);

        // A first page replaces them; a tab outside the five fills nothing.
        m_server.onReply(QStringLiteral("MessageCmd.getMsgList"),
            reply("MessageCmd.getMsgList", { { "list", QJsonArray { row("e") } } }));
        // Tab 3 gets the very reply that replaces the rows one step later. The unchanged count of
        // 4 is therefore due to the tab and not to the content.
        OutcomePtr unknownTab = watch(m_live->getMsgList(QString(), 10, 3, 0));
        QTRY_VERIFY(unknownTab->resolved);
        QCOMPARE(model->rowCount(), 4);
        // No new onReply() is needed, since a reply set once answers repeated requests for its
        // command.
        OutcomePtr replaced = watch(m_live->getMsgList(QString(), 10, 18, 0));
        QTRY_VERIFY(replaced->resolved);
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(rowOf<MessageInfo>(model, 0).id, QStringLiteral("e"));
    }

    // State 1 with no message at all is a success without content. The manager's methods treat it
    // differently: the message list logs and resolves, the newest message resolves with an empty
    // record, the noble list resolves silently, and the search rejects.
    void replyWithoutMessageIsLoggedAndIgnored()
    {
        RMessageModel* model = m_live->getMessageModel2();
        // Earlier cases may have left rows in this model, so the check is for an unchanged count
        // and not for zero.
        const int rows = model->rowCount();
        m_server.onReply(QStringLiteral("MessageCmd.getMsgList"), LocalServerFixture::reply(1));
        OutcomePtr list = watch(m_live->getMsgList(QString(), 10, 16, 0));
        QTRY_VERIFY(list->settled);
        QVERIFY(list->resolved);
        QCOMPARE(model->rowCount(), rows);
        // Exactly one line: the log was cleared in init(), and this is the first request of the
        // case.
        QCOMPARE(g_log.lines().filter(QStringLiteral("ProtoMessage is null, state = 1")).size(), 1);

        m_server.onReply(QStringLiteral("MessageCmd.getLastNewMsg"), LocalServerFixture::reply(1));
        OutcomePtr newest = watch(m_live->getLastNewMsg(2, 1));
        QTRY_VERIFY(newest->resolved);
        // A default record comes back, so the caller sees zero new messages and not an error.
        QCOMPARE(newest->value.value<MessageInfo>().newNum, 0);

        // The noble list resolves without a word.
        g_log.clear();
        m_server.onReply(QStringLiteral("RoomCmd.getNobleList"), LocalServerFixture::reply(1));
        OutcomePtr nobles = watch(m_live->getNobleList(QStringLiteral("20001"), 0));
        QTRY_VERIFY(nobles->resolved);
        QVERIFY(g_log.lines().filter(QStringLiteral("ProtoMessage")).isEmpty());

        // The search still tells its window, then rejects.
        QSignalSpy searched(m_live, &RLiveMgr::sigUpdateSearchResult);
        m_server.onReply(QStringLiteral("CenterCmd.getRecommendUserInfoList"), LocalServerFixture::reply(1));
        OutcomePtr search = watch(m_live->getRecommendUserInfoList(kOwnId, QStringLiteral("x"), 1, 10, 1));
        QTRY_VERIFY(search->settled);
        QVERIFY(!search->resolved);
        QCOMPARE(searched.size(), 1);
        // The signal's argument is the search type from the request, here 1.
        QCOMPARE(searched.first().first().toInt(), 1);
    }

    // All entries are read into one record, each overwriting the fields it carries. The first sets
    // senderId "10002", msgId "old" and read; the second changes msgId to "new" and adds the
    // parameters, so the sender and the read mark survive. From "newNum" [7, 3] the first number
    // is taken.
    void newestMessageTakesTheLastEntryAndTheFirstCount()
    {
        m_server.onReply(QStringLiteral("MessageCmd.getLastNewMsg"),
            reply("MessageCmd.getLastNewMsg",
                { { "list",
                      QJsonArray { QJsonObject { { "senderId", "10002" }, { "msgId", "old" }, { "read", true } },
                          QJsonObject { { "msgId", "new" }, { "msgParams", QJsonArray { "x" } } } } },
                    { "newNum", QJsonArray { 7, 3 } } }));
        OutcomePtr outcome = watch(m_live->getLastNewMsg(2, 1));
        QTRY_VERIFY(outcome->resolved);
        const MessageInfo info = outcome->value.value<MessageInfo>();
        QCOMPARE(info.msgId, QStringLiteral("new"));
        QCOMPARE(info.senderId, QStringLiteral("10002")); // kept from the earlier entry
        QCOMPARE(info.read, true);
        QCOMPARE(info.msgParams, QStringList { "x" });
        QCOMPARE(info.newNum, 7);
    }

    // States 1 and 1016 both count as accepted. The toast depends on the flag that was sent: true
    // gives the follow text, false the unfollow text. The refused row expects no toast.
    void followReplies_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("toast");
        QTest::newRow("follow") << 1 << true << true << QStringLiteral("关注成功");
        QTest::newRow("1016 is success") << 1016 << false << true << QStringLiteral("已取消关注");
        QTest::newRow("refused") << 4001 << true << false << QString();
    }

    // Follows one answer through everything it touches: the promise, the user record, the two
    // manager signals and, on refusal, the message box.
    void followReplies()
    {
        QFETCH(int, state);
        QFETCH(bool, flag);
        QFETCH(bool, accepted);
        QFETCH(QString, toast);
        // Puts a record for user "10003" into the user manager, since the case watches that
        // record's focus flag and its change signal.
        RProtoBufMessage record;
        record.make(QStringLiteral("MyCmd.proto"), QStringLiteral("MyCmd.UserBase"));
        record.setString(QStringLiteral("userId"), QStringLiteral("10003"));
        rUserInfoManager::getInstance()->updateUserInfo(&record, false);
        const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(QStringLiteral("10003"));
        QVERIFY(user);
        // Starts from the opposite of the requested flag, so an accepted request has something to
        // change and a refused one visibly leaves it alone.
        user->m_livefocus = !flag;
        // The spies are created after the record is prepared, so that setup is not counted among
        // the signals.
        QSignalSpy changed(user.data(), &rUserInfo::dataChanged);
        QSignalSpy follows(m_live, &RLiveMgr::sigAddFollow);
        QSignalSpy toasts(m_live, &RLiveMgr::sigShowToast);
        // The same text is sent in every row. Accepted rows show that the toast does not use it;
        // the refused row expects it in the message box.
        m_server.onReply(QStringLiteral("LiveRoomCmd.addFollow"),
            LocalServerFixture::reply(state, {}, QStringLiteral("操作太频繁")));
        OutcomePtr outcome = watch(m_live->addFollow(QStringLiteral("10003"), flag));
        QTRY_VERIFY(outcome->settled);
        QCOMPARE(outcome->resolved, accepted);
        QCOMPARE(follows.size(), accepted ? 1 : 0);
        QCOMPARE(toasts.size(), accepted ? 1 : 0);
        QCOMPARE(user->m_livefocus, accepted ? flag : !flag);
        // The record signals its change exactly once, and not at all when the request is refused.
        QCOMPARE(changed.size(), accepted ? 1 : 0);
        if (accepted) {
            QCOMPARE(toasts.first().first().toString(), toast);
            QVERIFY(!visibleBox());
            // Following again changes nothing in the record but still tells the windows.
            OutcomePtr again = watch(m_live->addFollow(QStringLiteral("10003"), flag));
            QTRY_VERIFY(again->resolved);
            QCOMPARE(changed.size(), 1);
            QCOMPARE(follows.size(), 2);
        } else {
            // The server's state becomes the error code, here 4001, and its text is what the user
            // reads in the box.
            QCOMPARE(outcome->error.getCode(), state);
            MyMessageBox* box = visibleBox();
            QVERIFY(box);
            QCOMPARE(box->text(), QStringLiteral("操作太频繁"));
        }
    }

    // The two halves depend on their order. The first fills the current record and, because the
    // anchor is the configured user, copies it to the own record. The second overwrites the
    // current record for anchor "10002" and must leave the copy as it was.
    void fansGroupDataDecodesAndCopiesTheOwnGroup()
    {
        m_server.onReply(QStringLiteral("LiveRoomCmd.getFansGroupData"),
            reply("LiveRoomCmd.getFansGroupData",
                { { "fansGroupName", "Sun%20Club" }, { "fansGroupCount", 12 },
                    { "myOvertime", qint64(1768204800000) } }));
        OutcomePtr own = watch(m_live->getFansGroupData(kOwnId));
        QTRY_VERIFY(own->resolved);
        QCOMPARE(m_live->m_fansGroupInfo.name, QStringLiteral("Sun Club"));
        QCOMPARE(m_live->m_fansGroupInfo.memberCount, qint64(12));
        QCOMPARE(m_live->m_ownFansGroupInfo.ownExpiry, qint64(1768204800000));
        // The reply carries no anchor id, so this value can come only from the argument of the
        // request.
        QCOMPARE(m_live->m_ownFansGroupInfo.anchorId, kOwnId);

        // Another anchor's group: the own record stays; a name without "%" is kept as sent.
        m_server.onReply(QStringLiteral("LiveRoomCmd.getFansGroupData"),
            reply("LiveRoomCmd.getFansGroupData", { { "fansGroupName", "100 fans" }, { "fansGroupCount", 3 } }));
        OutcomePtr other = watch(m_live->getFansGroupData(QStringLiteral("10002")));
        QTRY_VERIFY(other->resolved);
        QCOMPARE(m_live->m_fansGroupInfo.name, QStringLiteral("100 fans"));
        QCOMPARE(m_live->m_fansGroupInfo.anchorId, QStringLiteral("10002"));
        QCOMPARE(m_live->m_fansGroupInfo.ownExpiry, qint64(1768204800000)); // absent: kept
        QCOMPARE(m_live->m_ownFansGroupInfo.name, QStringLiteral("Sun Club"));
    }

    // Sends the lower contribution first, 10 before 90, so the order in the model proves the
    // sorting. The user's fields sit in the nested "baseVo", while the contribution belongs to the
    // outer entry.
    void fansGroupListFillsTheFansModels()
    {
        // The models live as long as the manager, and rows from earlier cases would spoil the
        // counts.
        m_live->getFansModel()->clearFans();
        m_live->getFansModel2()->clearFans();
        QSignalSpy guards(m_live, &RLiveMgr::sigExistGuards);
        const auto member = [this](const char* userId, const char* name, int contribute) {
            return QJsonObject { { "contribute", contribute }, { "buyFansMaxDay", 30 },
                { "baseVo",
                    QJsonObject { { "userId", userId }, { "nickName", name },
                        { "headUrl", headUrl(m_server, QLatin1String(userId)) } } } };
        };
        m_server.onReply(QStringLiteral("LiveRoomCmd.getFansGroupList"),
            reply("LiveRoomCmd.getFansGroupList",
                { { "list", QJsonArray { member("10104", "a", 10), member("10103", "%E9%B2%B8", 90) } } }));
        OutcomePtr outcome = watch(m_live->getFansGroupList(kOwnId, 1, 100));
        QTRY_VERIFY(outcome->resolved);
        RFansModel* fans = m_live->getFansModel();
        QCOMPARE(fans->rowCount(), 2);
        const FansInfo top = rowOf<FansInfo>(fans, 0); // sorted by contribution
        QCOMPARE(top.userId, QStringLiteral("10103"));
        // The name arrived percent-encoded as "%E9%B2%B8", the UTF-8 bytes of this character.
        QCOMPARE(top.nickName, QStringLiteral("鲸"));
        QCOMPARE(top.headImage, headPath(QStringLiteral("10103")));
        QVERIFY(top.headImage.startsWith(QStringLiteral("res/logo/")));
        // The request named the own id as anchor, so the same two fans are expected in the second
        // model as well.
        QCOMPARE(m_live->getFansModel2()->rowCount(), 2);
        QCOMPARE(guards.size(), 1);
    }

    // A fans entry names its user in "baseVo" when it has one, else in its
    // own fields; only the own fans reach the second model.
    void fansEntryNamesItsUser_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<QString>("anchorId");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("nickName");
        QTest::addColumn<int>("ownRows");
        const QJsonObject base { { "userId", "10111" }, { "nickName", "base" } };
        // Both levels name a user. Expecting "10111" and "base" shows that neither the id nor the
        // name is taken from the outer entry.
        QTest::newRow("baseVo wins over the entry")
            << QJsonObject { { "userId", "10112" }, { "nickName", "outer" }, { "baseVo", base } } << kOwnId << "10111"
            << "base" << 1;
        // The name in the entry's own fields is percent-decoded as well, not just the one inside
        // "baseVo".
        QTest::newRow("entry without baseVo")
            << QJsonObject { { "userId", "10112" }, { "nickName", "%E9%B2%B8" } } << kOwnId << "10112"
            << "鲸" << 1;
        QTest::newRow("another anchor's fans")
            << QJsonObject { { "userId", "10112" }, { "nickName", "outer" } } << "10002"
            << "10112"
            << "outer" << 0;
    }

    void fansEntryNamesItsUser()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(QString, anchorId);
        QFETCH(QString, userId);
        QFETCH(QString, nickName);
        QFETCH(int, ownRows);
        m_live->getFansModel()->clearFans();
        m_live->getFansModel2()->clearFans();
        // The entry is sent twice in one page, so each row of data also checks that a user id
        // appears once in the list. For the own group this holds for the second model too.
        m_server.onReply(QStringLiteral("LiveRoomCmd.getFansGroupList"),
            reply("LiveRoomCmd.getFansGroupList", { { "list", QJsonArray { entry, entry } } }));
        OutcomePtr outcome = watch(m_live->getFansGroupList(anchorId, 1, 100));
        QTRY_VERIFY(outcome->resolved);
        RFansModel* fans = m_live->getFansModel();
        QCOMPARE(fans->rowCount(), 1); // the repeated user is not added twice
        const FansInfo row = rowOf<FansInfo>(fans, 0);
        QCOMPARE(row.userId, userId);
        QCOMPARE(row.nickName, nickName);
        QCOMPARE(m_live->getFansModel2()->rowCount(), ownRows);
    }

    // Uses ranks 4 and 5 because the first three places are not rows of this model, as
    // tyrantRankHeadsGoToTheCache() shows; with ranks 1 and 2 the row count would be 0.
    void tyrantRankFillsTheModel()
    {
        m_server.onReply(QStringLiteral("CenterCmd.getLiveRoomRankList"),
            reply("CenterCmd.getLiveRoomRankList",
                { { "totalRank", 30 },
                    { "list",
                        QJsonArray { QJsonObject { { "rank", 4 }, { "rankScore", 12.5 }, { "userId", "10104" },
                                         { "userName", "%E6%A9%98" }, { "headUrl", "image/head/10104.png" } },
                            QJsonObject { { "rank", 5 }, { "userId", "10105" }, { "isAnonymous", true },
                                { "headUrl", "image/head/10105.png" } } } } }));
        OutcomePtr outcome = watch(m_live->getTyrantRankList(16, 1, 50));
        // Nothing has run the event loop since the call, so the reply cannot have been handled
        // yet: the rows are cleared by the call itself.
        QCOMPARE(m_live->getTyrantRankModel()->rowCount(), 0); // emptied at once
        QTRY_VERIFY(outcome->resolved);
        RTyrantRankModel* model = m_live->getTyrantRankModel();
        // The total comes from the reply's own field. It is 30 although the page holds two
        // entries, so it must not be derived from the row count.
        QCOMPARE(model->totalRank(), 30);
        QCOMPARE(model->rowCount(), 2);
        const TyrantRankInfo first = rowOf<TyrantRankInfo>(model, 0);
        QCOMPARE(first.userName, QStringLiteral("橘"));
        QCOMPARE(first.rankScore, 12.5);
        // A relative picture URL is completed by putting the configured image server in front of
        // it.
        QCOMPARE(first.headUrl,
            RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")) + "image/head/10104.png");
        // The entry did send a picture URL; being anonymous, it shows the built-in picture
        // instead.
        QCOMPARE(rowOf<TyrantRankInfo>(model, 1).headUrl, QStringLiteral(":/Room/RoomInfo/smr.png"));

        // A failed request leaves the ranking empty.
        m_server.onReply(QStringLiteral("CenterCmd.getLiveRoomRankList"), LocalServerFixture::reply(4001, {}, "x"));
        // The model held two rows before this call, so the final 0 comes from the clearing at the
        // start and from the failure adding nothing.
        OutcomePtr failed = watch(m_live->getTyrantRankList(16, 1, 50));
        QTRY_VERIFY(failed->settled);
        QCOMPARE(model->rowCount(), 0);
    }

    // A ranking row's picture is cached under "res/logo/" by user id and the
    // URL's digest; places below the top three download it, the top three and
    // anonymous rows do not.
    void tyrantRankHeadsGoToTheCache()
    {
        // A separate HTTP server serves the pictures and records which ones are requested, which
        // is how the case tells a download from a path that was merely computed.
        peltra::test::TinyHttpServer http;
        for (const char* path : { "/r3.png", "/r4.png", "/r5.png", "/r6.png" }) {
            http.route(QLatin1String(path), 200, QByteArray("PNG"));
        }
        RGlobalConfig* settings = RGlobalConfig::getInstance();
        // Saved here and put back at the end, because other cases build expected URLs from this
        // setting.
        const QString oldServer = settings->getConfig(QStringLiteral("ImageResServer"));
        // Ends in a slash, so adding "r3.png" gives the full URL. The cache path uses the digest
        // of that full URL, not of the relative one in the reply.
        const QString server = http.url(QStringLiteral("/")).toString();
        settings->setConfig(QStringLiteral("ImageResServer"), server);
        // Each entry stands for one rule: rank 3 is in the top three, rank 4 is ordinary, rank 5
        // has an id with path characters, rank 6 is anonymous with a picture, and rank 7 is
        // anonymous without one.
        m_server.onReply(QStringLiteral("CenterCmd.getLiveRoomRankList"),
            reply("CenterCmd.getLiveRoomRankList",
                { { "list",
                    QJsonArray { QJsonObject {
                                     { "rank", 3 }, { "userId", "10103" }, { "vipLevel", 5 }, { "headUrl", "r3.png" } },
                        QJsonObject { { "rank", 4 }, { "userId", "10104" }, { "headUrl", "r4.png" } },
                        QJsonObject { { "rank", 5 }, { "userId", "../../up" }, { "headUrl", "r5.png" } },
                        QJsonObject {
                            { "rank", 6 }, { "userId", "10106" }, { "isAnonymous", true }, { "headUrl", "r6.png" } },
                        QJsonObject { { "rank", 7 }, { "userId", "10107" }, { "isAnonymous", true } } } } }));
        OutcomePtr outcome = watch(m_live->getTyrantRankList(16, 1, 50));
        QTRY_VERIFY(outcome->resolved);
        RTyrantRankModel* model = m_live->getTyrantRankModel();
        // Upper-case hex, as in the file names; a lower-case digest would not match the
        // comparisons below.
        const auto md5 = [](const QString& text) {
            return QString::fromLatin1(
                QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
        };
        // rankList() is looked up by rank, not by row. It also holds the top three, which the
        // model's rows leave out: row 0 is rank 4.
        const QString top = model->rankList().value(3).headPath;
        QCOMPARE(top, QStringLiteral("res/logo//10103_") + md5(server + QStringLiteral("r3.png")));
        const TyrantRankInfo fourth = rowOf<TyrantRankInfo>(model, 0);
        QCOMPARE(fourth.headPath, QStringLiteral("res/logo//10104_") + md5(server + QStringLiteral("r4.png")));
        QCOMPARE(model->rankList().value(3).vipLevel, 5);
        QCOMPARE(fourth.vipLevel, 0); // each row starts empty
        // An id that is no plain name never becomes part of a path.
        const TyrantRankInfo odd = rowOf<TyrantRankInfo>(model, 1);
        // The id is replaced by its own digest, so the file name is two digests joined by an
        // underscore and keeps none of the dots or slashes.
        QCOMPARE(odd.headPath,
            QStringLiteral("res/logo//%1_%2")
                .arg(md5(QStringLiteral("../../up")), md5(server + QStringLiteral("r5.png"))));
        // An anonymous row gets the built-in picture in place of a cache path when the server sent
        // a URL, but an empty path when it sent none, as the next check shows.
        QCOMPARE(rowOf<TyrantRankInfo>(model, 2).headPath, QStringLiteral(":/Room/RoomInfo/smr.png"));
        QVERIFY(rowOf<TyrantRankInfo>(model, 3).headPath.isEmpty());

        // The downloads run on after the promise has resolved, so the case has to wait for the
        // files themselves. Reading the request list earlier could miss one of them.
        QTRY_VERIFY(QFile::exists(fourth.headPath) && QFile::exists(odd.headPath));
        QStringList fetched;
        for (const RLocalHttpRequest& request : http.requests()) {
            fetched << request.path;
        }
        // The order in which the two downloads reach the server is not part of the check.
        fetched.sort();
        QCOMPARE(fetched, (QStringList { "/r4.png", "/r5.png" }));
        // The third place has a computed cache path but no file behind it, which matches the
        // missing request for "/r3.png".
        QVERIFY(!QFile::exists(top));
        settings->setConfig(QStringLiteral("ImageResServer"), oldServer);
    }

    void firstPlaceOfTheRanking_data()
    {
        QTest::addColumn<QJsonArray>("list");
        QTest::addColumn<QString>("expected");
        const auto entry = [](int rank, const char* userId) {
            return QJsonObject { { "rank", rank }, { "userId", userId } };
        };
        QTest::newRow("empty list clears") << QJsonArray() << QString();
        QTest::newRow("no rank 1 keeps") << QJsonArray { entry(2, "b"), QJsonObject { { "userId", "c" } } }
                                         << QStringLiteral("old");
        // The list is not in rank order and holds rank 1 twice. The search goes by the rank field
        // and stops at the first match, so "c" wins over both "a", the first entry, and "d".
        QTest::newRow("rank 1 third") << QJsonArray { entry(3, "a"), entry(2, "b"), entry(1, "c"), entry(1, "d") }
                                      << QStringLiteral("c");
    }

    void firstPlaceOfTheRanking()
    {
        QFETCH(QJsonArray, list);
        QFETCH(QString, expected);
        // A known earlier value lets the rows tell clearing from keeping: an empty list ends with
        // an empty id, while a list without rank 1 leaves "old" in place.
        m_live->m_topContributorId = QStringLiteral("old");
        m_server.onReply(QStringLiteral("CenterCmd.getLiveRoomRankList"),
            reply("CenterCmd.getLiveRoomRankList", { { "list", list } }));
        OutcomePtr outcome = watch(m_live->getLiveRoomRankList(QStringLiteral("20001"), 19, 1, 1));
        QTRY_VERIFY(outcome->resolved);
        QCOMPARE(m_live->m_topContributorId, expected);
    }

    // The reply has four entries: noble levels 5, 0 and 3, and one with no "userBase". The level 0
    // entry and the one without a user are passed over, which leaves "10105" and "10103".
    void nobleListAddsRowsWithANobleLevel()
    {
        rNobleUserListModel* model = m_live->getNobleUserListModel();
        model->clearUsers();
        const auto noble = [this](const char* userId, const char* name, int nobleId) {
            return QJsonObject { { "isWarriorCloak", nobleId == 5 },
                { "userBase",
                    QJsonObject { { "userId", userId }, { "nickName", name }, { "nobleId", nobleId }, { "funLevel", 9 },
                        { "headFrameId", "3" }, { "headUrl", headUrl(m_server, QLatin1String(userId)) } } } };
        };
        m_server.onReply(QStringLiteral("RoomCmd.getNobleList"),
            reply("RoomCmd.getNobleList",
                { { "nobleSize", 3 },
                    { "nobleList",
                        QJsonArray { noble("10105", "a%2Bb+c", 5), noble("10104", "x", 0), noble("10103", "y", 3),
                            QJsonObject { { "isWarriorCloak", true } } } } }));
        OutcomePtr outcome = watch(m_live->getNobleList(QStringLiteral("20001"), 0));
        QTRY_VERIFY(outcome->resolved);
        // Counts the nobles that were accepted, so it is 2 although the reply states a "nobleSize"
        // of 3.
        QCOMPARE(m_live->m_nobleCount, 2);
        QCOMPARE(model->rowCount(), 2);
        const NobleUserInfo first = rowOf<NobleUserInfo>(model, 0);
        // Plain percent-decoding turns "%2B" into a plus sign. Form decoding would also turn the
        // literal "+" into a space and give "a+b c".
        QCOMPARE(first.nickName, QStringLiteral("a+b+c")); // "+" stays
        QCOMPARE(first.nobleId, 5);
        QCOMPARE(first.isWarriorCloak, true);
        QCOMPARE(first.headFrameId, QStringLiteral("3"));
        QCOMPARE(first.headPath, headPath(QStringLiteral("10105")));
        QVERIFY(first.headPath.startsWith(QStringLiteral("res/logo/")));
        QCOMPARE(rowOf<NobleUserInfo>(model, 1).userId, QStringLiteral("10103"));
    }

    // Mixes relative and absolute picture URLs in one ranking. Relative ones get the image server
    // in front; an absolute one must pass unchanged, since a prefix would make it unusable.
    void rainRankPrefixesRelativeHeads()
    {
        RedEnvelopeRainDataModel* model = m_live->getRedEnvelopeRainModel();
        model->clearRows();
        QSignalSpy finished(rSignalsMgr::getInstance(), &rSignalsMgr::sigRequestHongBaoRainResultRankFinsh);
        const QString absolute = headUrl(m_server, QStringLiteral("10102"));
        const auto entry = [](const QString& userId, const QString& url, int gotNum) {
            return QJsonObject { { "userId", userId }, { "nickName", "n%20" + userId }, { "headUrl", url },
                { "gotNum", gotNum } };
        };
        m_server.onReply(QStringLiteral("HongBaoRainCmd.getHongBaoRainRank"),
            reply("HongBaoRainCmd.getHongBaoRainRank",
                { { "rankList",
                    QJsonArray { entry("10101", "image/head/10101.png", 50), entry("10102", absolute, 40),
                        entry("10103", "image/head/10103.png", 30), entry("10104", "image/head/10104.png", 20) } } }));
        OutcomePtr outcome = watch(m_live->getHongBaoRainRank(QStringLiteral("hb1")));
        QTRY_VERIFY(outcome->resolved);
        QCOMPARE(finished.size(), 1);
        // The signal carries the number of entries in the ranking.
        QCOMPARE(finished.first().first().toInt(), 4);
        QCOMPARE(model->rowCount(), 4);
        const RainResultInfo first = model->rowById(QStringLiteral("10101"));
        QCOMPARE(first.gotNum, 50);
        QCOMPARE(first.nickName, QStringLiteral("n 10101"));
        QCOMPARE(first.headImage, headPath(QStringLiteral("10101")));
        const auto images = rUserImageInfoManager::getInstance();
        // Looks at the URL kept by the image manager and not at the row, because the row holds a
        // local path that does not show how the URL was built.
        QCOMPARE(images->getImageInfo(QStringLiteral("10101"))->getImageUrl(LoadHeadImage),
            RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")) + "image/head/10101.png");
        QCOMPARE(images->getImageInfo(QStringLiteral("10102"))->getImageUrl(LoadHeadImage), absolute);
    }

    // An empty page adds a row whose user id is "none", so the view has something to show. Two
    // empty pages must leave one such row, and the first real user takes its place.
    void potentialUserPagesKeepOneMarkerRow()
    {
        RPotentialUserModel* model = m_live->getPotentialUserModel();
        model->clearPotentialUsers();
        m_server.onReply(QStringLiteral("PotentialUserCmd.getList"), reply("PotentialUserCmd.getList", {}));
        for (int i = 0; i < 2; ++i) {
            OutcomePtr empty = watch(m_live->getPotentialUserList(1, i + 1, false, true));
            QTRY_VERIFY(empty->resolved);
        }
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(rowOf<PotentialUserInfo>(model, 0).userId, QStringLiteral("none"));

        m_server.onReply(QStringLiteral("PotentialUserCmd.getList"),
            reply("PotentialUserCmd.getList",
                { { "list",
                    QJsonArray { QJsonObject { { "userId", "10106" }, { "nickName", "%E5%B0%8F" },
                        { "rechargeTime", qint64(1765600000000) }, { "money", 30 },
                        { "headUrl", headUrl(m_server, "10106") } } } } }));
        OutcomePtr page = watch(m_live->getPotentialUserList(1, 3, false, true));
        QTRY_VERIFY(page->resolved);
        // Still one row: the marker went away as "10106" came in. Had it stayed, the count would
        // be 2.
        QCOMPARE(model->rowCount(), 1);
        const PotentialUserInfo user = rowOf<PotentialUserInfo>(model, 0);
        QCOMPARE(user.userId, QStringLiteral("10106"));
        QCOMPARE(user.nickName, QStringLiteral("小"));
        QCOMPARE(user.rechargeTime, qint64(1765600000000));
        QCOMPARE(user.headImage, headPath(QStringLiteral("10106")));
    }

    // An answer without a message counts as an empty page: the caller sees
    // success, and the marker row stands in when the list asks for it.
    void potentialUserAnswerWithoutMessage_data()
    {
        QTest::addColumn<bool>("more");
        QTest::addColumn<int>("rows");
        QTest::newRow("marker asked for") << true << 1;
        QTest::newRow("no marker") << false << 0;
    }

    void potentialUserAnswerWithoutMessage()
    {
        QFETCH(bool, more);
        QFETCH(int, rows);
        RPotentialUserModel* model = m_live->getPotentialUserModel();
        model->clearPotentialUsers();
        m_server.onReply(QStringLiteral("PotentialUserCmd.getList"), LocalServerFixture::reply(1));
        // Asked twice, so the row with the marker also shows that a repeated answer does not add a
        // second one.
        for (int i = 0; i < 2; ++i) {
            OutcomePtr outcome = watch(m_live->getPotentialUserList(1, 1, false, more));
            QTRY_VERIFY(outcome->settled);
            QVERIFY(outcome->resolved);
        }
        QCOMPARE(model->rowCount(), rows);
        QCOMPARE(model->contains(QStringLiteral("none")), more);
    }

    // This request reports by value and not by rejection: it resolves with an empty text on
    // success and with a message on refusal. It also clears the model at the start of each call,
    // so no case-side clearing is needed.
    void potentialLibraryReplies()
    {
        RPotentialUserModeNew* model = m_live->getPotentialUserModelNew();
        m_server.onReply(QStringLiteral("PotentialUserCmd.getPotentialUserList"),
            reply("PotentialUserCmd.getPotentialUserList", {}));
        for (int i = 0; i < 2; ++i) {
            OutcomePtr empty = watch(m_live->getPotentialUserListNew(2, 0));
            QTRY_VERIFY(empty->resolved);
            // The empty text is how the caller recognises success, even when the list itself is
            // empty.
            QCOMPARE(empty->value.toString(), QString());
        }
        QCOMPARE(model->rowCount(), 1);
        QVERIFY(model->contains(QStringLiteral("none")));

        m_server.onReply(QStringLiteral("PotentialUserCmd.getPotentialUserList"),
            reply("PotentialUserCmd.getPotentialUserList",
                { { "list",
                    QJsonArray { QJsonObject { { "userId", "10110" }, { "potentialMsg", "常来" }, { "type", 2 },
                                     { "tabType", 1 }, { "headUrl", headUrl(m_server, "10110") } },
                        QJsonObject { { "userId", "10111" } } } } }));
        // The marker goes and both entries come in, the second with nothing but a user id.
        OutcomePtr filled = watch(m_live->getPotentialUserListNew(2, 0));
        QTRY_VERIFY(filled->resolved);
        QCOMPARE(model->rowCount(), 2);
        QVERIFY(!model->contains(QStringLiteral("none")));
        const PotentialUserInfoNew first = rowOf<PotentialUserInfoNew>(model, 0);
        QCOMPARE(first.potentialMsg, QStringLiteral("常来"));
        QCOMPARE(first.tabType, 1);
        QCOMPARE(first.headImage, headPath(QStringLiteral("10110")));

        // A refusal resolves with the server's own words and leaves the list emptied.
        m_server.onReply(QStringLiteral("PotentialUserCmd.getPotentialUserList"),
            LocalServerFixture::reply(2000, {}, QStringLiteral("暂无权限")));
        OutcomePtr refused = watch(m_live->getPotentialUserListNew(2, 0));
        // Checked before the event loop runs, so the two rows were removed by the call and not by
        // the refusal.
        QCOMPARE(model->rowCount(), 0);
        QTRY_VERIFY(refused->resolved);
        QCOMPARE(refused->value.toString(), QStringLiteral("暂无权限"));
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(g_log.lines().filter(QStringLiteral("getPotentialUserListNew fail")).size(), 1);

        // A refusal without words is still no success.
        m_server.onReply(QStringLiteral("PotentialUserCmd.getPotentialUserList"), LocalServerFixture::reply(2000));
        OutcomePtr silent = watch(m_live->getPotentialUserListNew(2, 0));
        QTRY_VERIFY(silent->resolved);
        // The server sent no text, but passing an empty one on would read as success, so the
        // method has to supply words of its own.
        QVERIFY(!silent->value.toString().isEmpty());
    }

    // The same answer arrives twice. The signal count follows the loop, 1 and then 2, so it is
    // sent even when the stored flag does not change.
    void hideFlagIsStoredAndAnnouncedEachTime()
    {
        QSignalSpy switched(rSignalsMgr::getInstance(), &rSignalsMgr::sigPotentialUserSwitch);
        m_server.onReply(QStringLiteral("PotentialUserCmd.getHideFlag"),
            reply("PotentialUserCmd.getHideFlag", { { "data", true } }));
        for (int i = 1; i <= 2; ++i) {
            OutcomePtr outcome = watch(m_live->getHideFlag(kOwnId));
            QTRY_VERIFY(outcome->resolved);
            QCOMPARE(outcome->value.toBool(), true);
            QCOMPARE(switched.size(), i);
        }
        QVERIFY(rSignalsMgr::getInstance()->m_potentialUserSwitch);
    }

    // Four entries give three rows, because "10103" is repeated. Type 1 fills the user model and
    // leaves the anchor model empty.
    void searchFillsTheModelOfItsType()
    {
        m_live->getSearchUserModel()->clearSearch();
        m_live->getSearchAnchorModel()->clearSearch();
        // Makes one result a friend, so the search has to consult the friend list. The entry is
        // taken out again at the end, as the list is shared with other cases.
        m_live->getFriendListModel()->addUser(QStringLiteral("10102"));
        QSignalSpy searched(m_live, &RLiveMgr::sigUpdateSearchResult);
        const auto user = [this](const char* userId) {
            return QJsonObject { { "userId", userId }, { "nickname", "w%20" + QString(userId) }, { "sex", 2 },
                { "age", 20 }, { "anchorLevel", 4 }, { "headUrl", headUrl(m_server, QLatin1String(userId)) } };
        };
        m_server.onReply(QStringLiteral("CenterCmd.getRecommendUserInfoList"),
            reply("CenterCmd.getRecommendUserInfoList",
                { { "list", QJsonArray { user("10102"), user("10001"), user("10103"), user("10103") } } }));
        OutcomePtr outcome = watch(m_live->getRecommendUserInfoList(kOwnId, QStringLiteral("w"), 1, 10, 1));
        QTRY_VERIFY(outcome->resolved);
        RSearchUserInfoModel* users = m_live->getSearchUserModel();
        QCOMPARE(users->rowCount(), 3);
        QCOMPARE(m_live->getSearchAnchorModel()->rowCount(), 0);
        QCOMPARE(searched.size(), 1);
        QVERIFY(users->searchUserById(QStringLiteral("10102")).isFriend);
        // The own id was not added to the friend list, yet the host's own result is marked as a
        // friend too.
        QVERIFY(users->searchUserById(kOwnId).isFriend);
        const SearchUserInfo stranger = users->searchUserById(QStringLiteral("10103"));
        QVERIFY(!stranger.isFriend);
        QCOMPARE(stranger.nickname, QStringLiteral("w 10103"));
        QCOMPARE(stranger.anchorLevel, 4);
        QCOMPARE(stranger.headImage, headPath(QStringLiteral("10103")));

        m_server.onReply(
            QStringLiteral("CenterCmd.getRecommendUserInfoList"), reply("CenterCmd.getRecommendUserInfoList", {}));
        OutcomePtr empty = watch(m_live->getRecommendUserInfoList(kOwnId, QStringLiteral("zz"), 1, 10, 2));
        QTRY_VERIFY(empty->resolved);
        // An empty result still sends the signal, now with type 2, so the window can leave its
        // waiting state.
        QCOMPARE(searched.size(), 2);
        QCOMPARE(searched.last().first().toInt(), 2);
        m_live->getFriendListModel()->removeUser(QStringLiteral("10102"));
    }

    void renameToastsUnless2000_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("toasts");
        QTest::newRow("2000 is quiet") << 2000 << 0;
        QTest::newRow("other states toast") << 3101 << 1;
    }

    // Both states reject the promise and write one log line. The toast is the sole difference:
    // state 2000 skips it, while another state such as 3101 shows the server's text.
    void renameToastsUnless2000()
    {
        QFETCH(int, state);
        QFETCH(int, toasts);
        QSignalSpy toast(m_live, &RLiveMgr::sigShowToast);
        m_server.onReply(QStringLiteral("LiveRoomCmd.setFansGroupName"),
            LocalServerFixture::reply(state, {}, QStringLiteral("名称不合规")));
        OutcomePtr outcome = watch(m_live->setFansGroupName(QStringLiteral("x")));
        QTRY_VERIFY(outcome->settled);
        QVERIFY(!outcome->resolved);
        QCOMPARE(outcome->error.getCode(), state);
        QCOMPARE(toast.size(), toasts);
        if (toasts) {
            QCOMPARE(toast.first().first().toString(), QStringLiteral("名称不合规"));
        }
        QCOMPARE(g_log.lines().filter(QStringLiteral("修改守护团名称失败")).size(), 1);
    }

    // Every promise method rejects a failing state with the server's text and the state.
    void failingStatesReject_data()
    {
        QTest::addColumn<int>("index");
        const QList<RequestCase> cases = requestCases();
        for (int i = 0; i < cases.size(); ++i) {
            // The potential-user library resolves with the server's text instead
            // (potentialLibraryReplies).
            if (cases.at(i).command != QLatin1String("PotentialUserCmd.getPotentialUserList")) {
                QTest::newRow(cases.at(i).name) << i;
            }
        }
    }

    // Runs the request table once more, now with state 4001 and a text, and expects both to arrive
    // in the error.
    void failingStatesReject()
    {
        QFETCH(int, index);
        const RequestCase item = requestCases().at(index);
        m_server.onReply(item.command, LocalServerFixture::reply(4001, {}, QStringLiteral("服务繁忙")));
        const OutcomePtr outcome = item.call(m_live);
        QTRY_VERIFY(outcome->settled);
        // Methods whose promise yields the whole server response resolve even for a failing state,
        // so for them the state inside the value is checked. A rejected promise leaves the value
        // invalid, cannot be converted, and goes on to the checks below.
        if (outcome->value.canConvert<RRServerResponse>()) {
            QCOMPARE(outcome->value.value<RRServerResponse>().state, 4001); // raw: the caller reads the state
            return;
        }
        QVERIFY(!outcome->resolved);
        QCOMPARE(outcome->error.getCode(), 4001);
        QCOMPARE(outcome->error.getText(), QStringLiteral("服务繁忙"));
    }

    // The embedded server's own answers fill the models of a running client.
    void localServerWorldFillsTheModels()
    {
        // Five of the friend requests are new until the host is shown them.
        OutcomePtr unread = watch(m_live->getLastNewMsg(2, 1));
        QTRY_VERIFY(unread->resolved);
        QCOMPARE(unread->value.value<MessageInfo>().newNum, 5);
        OutcomePtr messages = watch(m_live->getMsgList(QString(), 10, 2, 1));
        QTRY_VERIFY(messages->resolved);
        // a first page of the world's thirteen friend requests, newest first
        QCOMPARE(m_live->getMessageModel1()->rowCount(), 10);
        const MessageInfo first = rowOf<MessageInfo>(m_live->getMessageModel1(), 0);
        QCOMPARE(first.id, QStringLiteral("m2-13"));
        // the world gives ages: the row was created just now
        QVERIFY(qAbs(QDateTime::currentMSecsSinceEpoch() - first.createTime) < 60 * 1000);

        // Asks for what follows "m2-2" in a list that runs from newest to oldest. One older
        // request is left, so the ten rows become 11.
        OutcomePtr next = watch(m_live->getMsgList(QStringLiteral("m2-2"), 10, 2, 1));
        QTRY_VERIFY(next->resolved);
        QCOMPARE(m_live->getMessageModel1()->rowCount(), 11);

        OutcomePtr newest = watch(m_live->getLastNewMsg(2, 1));
        QTRY_VERIFY(newest->resolved);
        // The count was 5 before the list was fetched. Fetching the friend requests marked them as
        // seen on the server.
        QCOMPARE(newest->value.value<MessageInfo>().newNum, 0);

        // A rename reaches the next fans-group answer.
        OutcomePtr renamed = watch(m_live->setFansGroupName(QStringLiteral("晚风团")));
        QTRY_VERIFY(renamed->resolved);
        OutcomePtr group = watch(m_live->getFansGroupData(kOwnId));
        QTRY_VERIFY(group->resolved);
        QCOMPARE(m_live->m_ownFansGroupInfo.name, QStringLiteral("晚风团"));
        QCOMPARE(m_live->m_ownFansGroupInfo.memberCount, qint64(3));

        // Noble rows are added to those already present, so what
        // nobleListAddsRowsWithANobleLevel() left would be counted as well.
        m_live->getNobleUserListModel()->clearUsers();
        OutcomePtr nobles = watch(m_live->getNobleList(QStringLiteral("20001"), 0));
        QTRY_VERIFY(nobles->resolved);
        QCOMPARE(m_live->getNobleUserListModel()->rowCount(), 3);
        QCOMPARE(rowOf<NobleUserInfo>(m_live->getNobleUserListModel(), 0).nickName, QStringLiteral("林猫"));

        m_live->getSearchAnchorModel()->clearSearch();
        OutcomePtr search = watch(m_live->getRecommendUserInfoList(kOwnId, QStringLiteral("星河"), 1, 10, 2));
        QTRY_VERIFY(search->resolved);
        QCOMPARE(m_live->getSearchAnchorModel()->rowCount(), 1);
        QCOMPARE(m_live->getSearchAnchorModel()->searchUserById(QStringLiteral("10002")).nickname,
            QStringLiteral("星河主播"));
    }

private:
    // Started in initTestCase() and stopped in cleanupTestCase(), so one server answers all cases;
    // cleanup() resets it in between.
    LocalServerFixture m_server;
    // Points to the shared instance from RLiveMgr::getInstance(). The test does not own it and
    // must not delete it.
    RLiveMgr* m_live = nullptr;
};

PELTRA_TEST_MAIN(TestLiveSocial)
#include "tst_livesocial.moc"
