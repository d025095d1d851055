// The live manager's PK, channel and union requests against the local server:
// what each request carries, how replies fill the PK statistics, the fight
// record, the friend anchors, the union list, the channel entry answer and the
// grade and anchor models, and that failing states reject.
#include "live/manager/RLiveMgr.h"
#include "records/RAnchorModel.h"
#include "records/RFriAnchorListModel.h"
#include "records/RUnionGradeModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

using peltra::test::LocalServerFixture;
using peltra::test::settle;
using QtPromise::QPromise;

using Call = std::function<void()>;
using VoidCall = std::function<QPromise<void>()>;
// Qt Test keeps table cells as QVariant, so both callable types must be registered before
// addColumn and QFETCH can use them. They are two distinct std::function types, hence two
// declarations, and the macro has to stand outside the unnamed namespace below.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(VoidCall)

namespace {

// The manager is a singleton, so whatever one test writes into its members or models is still
// there for the next one. init() resets the members that the tests set directly; the tests that
// count model rows clear or replace those themselves.
RLiveMgr* mgr()
{
    return RLiveMgr::getInstance();
}

// Text that does not parse gives an empty object instead of an error. A typo in a literal
// therefore shows up as missing fields in a later comparison, not here.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Builds a reply with state 1 that carries a message. Refusals and replies without a message are
// built with LocalServerFixture::reply directly.
RRServerResponse replyOf(const QString& command, const QJsonObject& fields)
{
    return LocalServerFixture::reply(1, LocalServerFixture::message(command, fields));
}

// Drops the value of a promise so that calls returning a text or a number fit a VoidCall column. A
// rejection passes through the then step untouched, so its code and text can still be checked. T
// cannot be deduced from a lambda, which is why callers write voided<QString>(...) or
// voided<int>(...).
template <typename T> VoidCall voided(std::function<QPromise<T>()> call)
{
    return [call] { return call().then([] {}); };
}

} // namespace

// The usual path of a test is to script a reply with onReply, call the manager, let settle() wait
// for the promise, and then compare the outcome with the manager's members, models, signals or log
// lines. A command that has no scripted reply is answered from the local server's own world data.
// Qt Test pairs a slot with the table of the same name ending in "_data".
class TestLivePk : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the tests; if the server does not start, none of them is run. The user id
    // set here is the one that the getLiveRoomList row expects in its request.
    void initTestCase()
    {
        m_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    }

    void cleanupTestCase() { m_server.stop(); }

    // Runs before each test function and again before each data row. Tables are filled earlier
    // than that, so a row that needs other manager state has to set it inside its call, as the
    // host login row does with m_loginRole.
    void init()
    {
        // Later tests depend on a fresh server: fightDataFillsSides expects world data for the
        // same command that the fightData rows have scripted.
        m_server.server()->reset();
        mgr()->m_roomId.clear();
        mgr()->m_liveRoomId.clear();
        // An invalid date means that no fight end is stamped. A stamp left over from the "fight
        // ended meanwhile" row would make later fight replies be dropped.
        mgr()->m_fightEndTime = QDateTime();
        mgr()->m_isWhiteHorse = false;
        mgr()->m_loginRole = 2;
        mgr()->resetFightData();
    }

    // ---- what arrives at the server ----

    void requestFields_data()
    {
        // A row names one call and one command that the call must send. A call that sends several
        // requests has a row for each command checked, such as getUnionInfo with its union and
        // channel list requests.
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("command");
        // The text form shows in the rows: the "type" of the user option requests is written "0"
        // or "4096" in quotes, while the "type" of the channel list is the plain number 32.
        QTest::addColumn<QString>("fields"); // the request's fields as JSON (64-bit integers as texts)

        QTest::newRow("inviteFight") << Call([] { mgr()->inviteFight("10002", "T", "C", 300); })
                                     << "LiveRoomCmd.inviteFight"
                                     << R"({"inviteeId":"10002","title":"T","content":"C","duration":300})";
        QTest::newRow("cancelInvite") << Call([] { mgr()->cancelInvite("10002"); }) << "LiveRoomCmd.cancelInvite"
                                      << R"({"inviteeId":"10002"})";
        QTest::newRow("randomInviteFight")
            << Call([] { mgr()->randomInviteFight(); }) << "LiveRoomCmd.randomInviteFight"
            << "{}";
        QTest::newRow("setOpenFight") << Call([] { mgr()->setOpenFight(true); }) << "LiveRoomCmd.setOpenFight"
                                      << R"({"flag":true})";
        QTest::newRow("checkFightRoom") << Call([] { mgr()->checkFightRoom("20002"); }) << "LiveRoomCmd.checkFightRoom"
                                        << R"({"roomId":"20002"})";
        QTest::newRow("getAllFightRoomList")
            << Call([] { mgr()->getAllFightRoomList(); }) << "LiveRoomCmd.getAllFightRoomList"
            << "{}";
        QTest::newRow("getSelectedFightFriendList")
            << Call([] { mgr()->getSelectedFightFriendList(); }) << "LiveRoomCmd.getSelectedFightFriendList"
            << "{}";
        QTest::newRow("agreeInvite") << Call([] { mgr()->agreeInvite("10002"); }) << "LiveRoomCmd.agreeInvite"
                                     << R"({"inviterId":"10002"})";
        QTest::newRow("refuseInvite") << Call([] { mgr()->refuseInvite("10002"); }) << "LiveRoomCmd.refuseInvite"
                                      << R"({"inviterId":"10002"})";
        // The two ids differ so that swapping inviter and invitee would fail the row.
        QTest::newRow("reparedInvite") << Call([] { mgr()->reparedInvite("10002", "10001"); })
                                       << "LiveRoomCmd.reparedInvite"
                                       << R"({"inviterId":"10002","inviteeId":"10001"})";
        // The second argument of exitFight is not sent; the room id is the whole request.
        QTest::newRow("exitFight") << Call([] { mgr()->exitFight("20001", false); }) << "LiveRoomCmd.exitFight"
                                   << R"({"roomId":"20001"})";
        QTest::newRow("getAnchorFightInfo")
            << Call([] { mgr()->getAnchorFightInfo("10002"); }) << "LiveRoomCmd.getAnchorFightInfo"
            << R"({"anchorId":"10002"})";
        QTest::newRow("getLiveRoomFightData")
            << Call([] { mgr()->getLiveRoomFightData("20002"); }) << "LiveRoomCmd.getLiveRoomFightData"
            << R"({"roomId":"20002"})";
        // An id that is asked for twice is sent twice and the order is kept, so the manager
        // neither sorts the list nor removes duplicates before sending.
        QTest::newRow("getFightFriendListInfo duplicates kept in order")
            << Call([] {
                   mgr()->getFightFriendListInfo({ "10004", "10002", "10004" });
               })
            << "MyCmd.getUserOptList"
            << R"({"userIds":["10004","10002","10004"],"type":"0"})";
        // The room id is in neither of the two requests that this call sends. It serves to pick
        // the room's row out of the channel list reply, which channelEntry checks.
        QTest::newRow("getUnionInfo") << Call([] { RLiveMgr::getUnionInfo("U100", "30001"); })
                                      << "UnionCmd.getUnionInfo"
                                      << R"({"unionId":"U100"})";
        QTest::newRow("getUnionInfo channel list")
            << Call([] { RLiveMgr::getUnionInfo("U100", "30001"); }) << "ChannelCmd.getChannelList"
            << R"({"unionId":"U100","type":32})";
        // The login role is translated before it is sent: role 2, set by init(), becomes pcType 1,
        // role 1 becomes pcType 2 and role 0 becomes pcType 3.
        QTest::newRow("getUnionChannelInfos anchor login")
            << Call([] { mgr()->getUnionChannelInfos(); }) << "LiveRoomCmd.getUnionChannelInfos"
            << R"({"pcType":1})";
        // The role is set inside the call because init() puts it back to 2 just before the row
        // runs.
        QTest::newRow("getUnionChannelInfos host login") << Call([] {
            mgr()->m_loginRole = 1;
            mgr()->getUnionChannelInfos();
        }) << "LiveRoomCmd.getUnionChannelInfos"
                                                         << R"({"pcType":2})";
        QTest::newRow("getUnionChannelInfos no login kind") << Call([] {
            mgr()->m_loginRole = 0;
            mgr()->getUnionChannelInfos();
        }) << "LiveRoomCmd.getUnionChannelInfos"
                                                            << R"({"pcType":3})";
        QTest::newRow("getCompereUnionRoomInfos")
            << Call([] { mgr()->getCompereUnionRoomInfos(); }) << "LiveRoomCmd.getCompereUnionRoomInfos"
            << "{}";
        QTest::newRow("getUnionVideoRoomDetail")
            << Call([] { RLiveMgr::getUnionVideoRoomDetail("U100", "30001"); }) << "LiveRoomCmd.getUnionVideoRoomDetail"
            << R"({"unionId":"U100","roomId":"30001"})";
        QTest::newRow("getUnionLiveRoomAnchors")
            << Call([] { mgr()->getUnionLiveRoomAnchors("U100", "30001"); }) << "LiveRoomCmd.getUnionLiveRoomAnchors"
            << R"({"unionId":"U100","roomId":"30001"})";
        // This request is a second step. Its ids come from the server's answer to
        // getUnionLiveRoomAnchors, so it can go out only after that reply has arrived, and it
        // names the same three anchors that unionAnchorsAndGradesFillModels counts.
        QTest::newRow("getUnionLiveRoomAnchors user options")
            << Call([] { mgr()->getUnionLiveRoomAnchors("U100", "30001"); }) << "MyCmd.getUnionUserOptList"
            << R"({"userIds":["10001","10002","10011"],"type":"4096","unionId":"U100"})";
        // The room is taken from m_roomId, not from an argument, and goes out as "unionLiveRoomId"
        // here but as "liveRoomId" in the next row. The bool is not sent; it comes back as the
        // second argument of sigUpdateUnionGrade.
        QTest::newRow("getAnchorsLevel") << Call([] {
            mgr()->m_roomId = "30001";
            mgr()->getAnchorsLevel(true);
        }) << "LiveRoomCmd.getAnchorsLevel"
                                         << R"({"unionLiveRoomId":"30001"})";
        QTest::newRow("getCurrentAnchorLevel") << Call([] {
            mgr()->m_roomId = "30001";
            mgr()->getCurrentAnchorLevel();
        }) << "LiveRoomCmd.getCurrentAnchorLevel"
                                               << R"({"liveRoomId":"30001"})";
        QTest::newRow("getBlackboard") << Call([] { RLiveMgr::getBlackboard("U100"); }) << "UnionCmd.getBlackboard"
                                       << R"({"unionId":"U100"})";
        // Keys and values are two parallel lists matched by position, and values travel as text,
        // even a flag such as "true".
        QTest::newRow("modifyChannel") << Call([] { mgr()->modifyChannel("U100", "30001", { "open" }, { "true" }); })
                                       << "ChannelCmd.modifyChannel"
                                       << R"({"unionId":"U100","roomId":"30001","keys":["open"],"values":["true"]})";
        // The user id comes from the global config set in initTestCase, and the range from 0 to 1
        // asks for a single room.
        QTest::newRow("getLiveRoomList one room")
            << Call([] { mgr()->getLiveRoomList(); }) << "CenterCmd.getLiveRoomList"
            << R"({"userId":"10001","type":0,"start":0,"end":1})";
    }

    void requestFields()
    {
        // The promise of the call is dropped and only the request is awaited. Replies and
        // follow-up requests may still be under way when the row ends, which is why
        // shortPathsSendNothing synchronises before it counts anything.
        QFETCH(Call, call);
        QFETCH(QString, command);
        QFETCH(QString, fields);
        call();
        // QVERIFY leaves the function on failure, so lastRequest() is read only when a request for
        // this command has arrived.
        QVERIFY(m_server.waitForRequest(command));
        const RLocalRequest request = m_server.lastRequest(command);
        QCOMPARE(request.message->getProtoName(), command);
        // The whole object is compared, so an extra field fails the row just as a missing or
        // different one does.
        QCOMPARE(request.message->toJsonObject(), QJsonDocument::fromJson(fields.toUtf8()).object());
    }

    void shortPathsSendNothing_data()
    {
        // Rows are calls that must be fulfilled without sending the named command. Either id
        // missing is enough to skip the union detail request, so both cases have a row.
        QTest::addColumn<VoidCall>("call");
        QTest::addColumn<QString>("command");
        QTest::newRow("union detail without room")
            << VoidCall([] { return RLiveMgr::getUnionVideoRoomDetail("U100", ""); })
            << "LiveRoomCmd.getUnionVideoRoomDetail";
        QTest::newRow("union detail without union")
            << VoidCall([] { return RLiveMgr::getUnionVideoRoomDetail("", "30001"); })
            << "LiveRoomCmd.getUnionVideoRoomDetail";
        QTest::newRow("empty friend list")
            << VoidCall([] { return mgr()->getFightFriendListInfo({}); }) << "MyCmd.getUserOptList";
        // The response has to be checked inside the then step because VoidCall carries no value. A
        // QCOMPARE that fails there marks the row as failed but returns only from the lambda.
        // State 1 is the manager's own answer here, as no fight data request is sent.
        QTest::newRow("fight data skipped") << VoidCall([] {
            return mgr()->resetAndLoadFightData("10001", "20002").then([](const RRServerResponse& response) {
                QCOMPARE(response.state, 1);
            });
        }) << "LiveRoomCmd.getLiveRoomFightData";
    }

    // These settle at once, without a request (an empty friend list must not
    // leave its caller waiting).
    void shortPathsSendNothing()
    {
        QFETCH(VoidCall, call);
        QFETCH(QString, command);
        // The order matters: requests still on their way from earlier tests have to arrive first,
        // so that clearing removes them. Cleared the other way round, they would be counted as
        // requests of this row.
        QVERIFY(peltra::test::syncWithServer()); // late requests of earlier tests
        m_server.server()->clearRequests();
        // The model gets a row beforehand so that the check for an empty model at the end proves
        // something. Without it the count could be 0 although the call had cleared nothing.
        FriAnchorListInfo old;
        old.userId = QStringLiteral("1");
        mgr()->getFriAnchorListModel()->addFriAnchor(old);
        const auto outcome = settle(call());
        QVERIFY(outcome.fulfilled);
        // Gives a request that was sent by mistake the time to reach the server. Counting right
        // after settle() could miss it.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(command).size(), 0);
        // An empty id list still replaces the old friends with an empty list; only the request is
        // skipped.
        if (command == QLatin1String("MyCmd.getUserOptList")) {
            QCOMPARE(mgr()->getFriAnchorListModel()->rowCount(), 0);
        }
    }

    // ---- PK replies ----

    void anchorFightInfoFillsLevelInfo()
    {
        // The spy is created before the first call, so it sees both updates: one signal for each
        // reply stored.
        QSignalSpy changed(mgr(), &RLiveMgr::sigChangePkLevelInfo);
        QVERIFY(settle(mgr()->getAnchorFightInfo("10001")).fulfilled); // world data, all fields
        QCOMPARE(mgr()->m_pkLevelInfo.anchorId, QStringLiteral("10001"));
        QCOMPARE(mgr()->m_pkLevelInfo.fightMonthLevel, 7);
        QCOMPARE(mgr()->m_pkLevelInfo.dayCount, 3);
        QCOMPARE(mgr()->m_pkLevelInfo.monthWinCount, 26);
        QCOMPARE(mgr()->m_pkLevelInfo.fightWeekRank, 9);

        // A reply without "dayCount" leaves the reset value, not the previous one.
        m_server.onReply("LiveRoomCmd.getAnchorFightInfo",
            replyOf("LiveRoomCmd.getAnchorFightInfo", json(R"({"anchorId":"10009","monthCount":4})")));
        // The values from the first reply make the reset visible: dayCount falls from 3 to 0 and
        // fightMonthLevel from 7 to 0 because the second reply names neither. Merging the reply
        // into the old record would keep 3 and 7.
        QVERIFY(settle(mgr()->getAnchorFightInfo("10009")).fulfilled);
        QCOMPARE(mgr()->m_pkLevelInfo.anchorId, QStringLiteral("10009"));
        QCOMPARE(mgr()->m_pkLevelInfo.monthCount, 4);
        QCOMPARE(mgr()->m_pkLevelInfo.dayCount, 0);
        QCOMPARE(mgr()->m_pkLevelInfo.fightMonthLevel, 0);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.last().at(0).value<PKLevelInfo>().monthCount, 4);
    }

    void fightData_data()
    {
        // The first two columns fill the manager's m_roomId and m_liveRoomId; the request itself
        // is for room "A" in all rows. The last column is the state left in the fight record,
        // which is checked apart from the promise because the two do not always agree.
        QTest::addColumn<QString>("roomId");
        QTest::addColumn<QString>("enteringRoomId");
        QTest::addColumn<int>("endedMsAfterRequest"); // fight end stamp relative to now; 0: none
        QTest::addColumn<int>("replyState");
        QTest::addColumn<QString>("replyFields"); // empty: no message
        QTest::addColumn<bool>("resolves");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("recordState");

        // The inviter name is percent-encoded UTF-8; the rows that store this reply expect it
        // decoded, as "星河".
        const QString fight = R"({"roomId":"A","inviterName":"%E6%98%9F%E6%B2%B3","type":5})";
        QTest::newRow("success") << "A"
                                 << "" << 0 << 1 << fight << true << 0 << "" << 1;
        // State 3040 is a definite answer: the promise rejects with the server's code and text,
        // and the record state becomes 0. The other unsuccessful rows leave it at -1.
        QTest::newRow("no fight") << "A"
                                  << "" << 0 << 3040 << "" << false << 3040 << "no pk" << 0;
        // A fulfilled promise does not mean that a fight was stored. State 2 resolves without a
        // message and the record stays at -1, so a caller has to look at the record state as well.
        QTest::newRow("other state resolves") << "A"
                                              << "" << 0 << 2 << "" << true << 0 << "" << -1;
        // A failure found by the manager itself has code 0 and its own text, in contrast to the
        // server's states, which are passed on as codes.
        QTest::newRow("no message") << "A"
                                    << "" << 0 << 1 << "" << false << 0 << "getLiveRoomFightData fail by pbMsg null"
                                    << -1;
        // A filled m_liveRoomId decides over m_roomId: the reply for "A" matches m_roomId but is
        // refused because the room being entered is "B". The brackets hold the reply's room and
        // the two manager ids, not the requested one: the next row also requests "A", yet all its
        // brackets are empty.
        QTest::newRow("other room") << "A"
                                    << "B" << 0 << 1 << fight << false << 0
                                    << "getLiveRoomFightData invalid by roomId mismatch [A] [A] [B]" << -1;
        // Equal ids are not enough when they are empty. The reply names no room and the manager
        // has none either, and it is still refused.
        QTest::newRow("no room id anywhere") << ""
                                             << "" << 0 << 1 << R"({"type":5})" << false << 0
                                             << "getLiveRoomFightData invalid by roomId mismatch [] [] []" << -1;
        QTest::newRow("entering room matches") << ""
                                               << "A" << 0 << 1 << fight << true << 0 << "" << 1;
        // The end stamp lies 60000 ms ahead, so it is later than the moment of the request, as if
        // the fight had ended while the reply was on its way. The promise resolves, but the
        // outdated reply must not bring the fight back, and the record stays at -1.
        QTest::newRow("fight ended meanwhile") << "A"
                                               << "" << 60000 << 1 << fight << true << 0 << "" << -1;
    }

    void fightData()
    {
        QFETCH(QString, roomId);
        QFETCH(QString, enteringRoomId);
        QFETCH(int, endedMsAfterRequest);
        QFETCH(int, replyState);
        QFETCH(QString, replyFields);
        QFETCH(bool, resolves);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(int, recordState);

        mgr()->m_roomId = roomId;
        mgr()->m_liveRoomId = enteringRoomId;
        // Starts from a stored fight so that the -1 checked right after the call comes from the
        // call itself and not from the reset in init().
        mgr()->m_fightData.state = 1;
        if (endedMsAfterRequest) {
            mgr()->m_fightEndTime = QDateTime::currentDateTime().addMSecs(endedMsAfterRequest);
        }
        // An empty column has to become a null message, not a message without fields, since the
        // two lead to different results: "no message" and "no room id anywhere" reject with
        // different texts.
        const RProtoMsgPtr message = replyFields.isEmpty()
            ? RProtoMsgPtr()
            : LocalServerFixture::message(
                "LiveRoomCmd.getLiveRoomFightData", QJsonDocument::fromJson(replyFields.toUtf8()).object());
        m_server.onReply("LiveRoomCmd.getLiveRoomFightData", LocalServerFixture::reply(replyState, message, "no pk"));

        const auto promise = mgr()->getLiveRoomFightData("A");
        // This has to be read before settle(), which lets the reply come in and change the state
        // again.
        QCOMPARE(mgr()->m_fightData.state, -1); // while the request is out
        const auto outcome = settle(promise);
        QCOMPARE(outcome.fulfilled, resolves);
        QCOMPARE(mgr()->m_fightData.state, recordState);
        if (!resolves) {
            QVERIFY(outcome.hasError);
            QCOMPARE(outcome.error.getCode(), code);
            QCOMPARE(outcome.error.getText(), text);
        }
        if (recordState == 1) {
            QCOMPARE(mgr()->m_fightData.roomId, QStringLiteral("A"));
            QCOMPARE(mgr()->m_fightData.inviterName, QStringLiteral("星河"));
            QCOMPARE(mgr()->m_fightData.type, 5);
        }
    }

    void fightDataFillsSides()
    {
        // The manager must already be in the requested room, otherwise the reply would be refused
        // as a room mismatch.
        mgr()->m_roomId = "LP10006";
        QVERIFY(settle(mgr()->getLiveRoomFightData("LP10006")).fulfilled); // world data
        // A reference to the manager's record, not a copy, so the checks after the second request
        // read the new contents through it.
        const stLiveRoomFightData& data = mgr()->m_fightData;
        QCOMPARE(data.state, 1);
        QCOMPARE(data.inviterId, QStringLiteral("10006"));
        QCOMPARE(data.duration, 240);
        QCOMPARE(data.sides.size(), 2);
        QCOMPARE(data.sides.at(1).roomId, QStringLiteral("LP10002"));
        QCOMPARE(data.sides.at(0).pkLeadValue, 320);
        QCOMPARE(data.sides.at(0).userInfos.size(), 1);
        QCOMPARE(data.sides.at(0).userInfos.at(0).userName, QStringLiteral("路过的鲸鱼"));
        QCOMPARE(data.sides.at(0).userInfos.at(0).score, 900);
        QVERIFY(!data.sides.at(0).userInfos.at(0).headPath.isEmpty());

        // Absent fields keep their defaults.
        m_server.onReply("LiveRoomCmd.getLiveRoomFightData",
            replyOf("LiveRoomCmd.getLiveRoomFightData",
                json(R"({"roomId":"LP10006","list":[{"roomId":"LP10006","userInfos":[{"userId":"7"}]}]})")));
        // The second reply lists one side where the first had two, so a count of 1 shows that
        // sides are replaced and not appended. Defaults differ by field: type and killMomentStatus
        // fall back to -1, propCountDown to 0.
        QVERIFY(settle(mgr()->getLiveRoomFightData("LP10006")).fulfilled);
        QCOMPARE(data.type, -1);
        QCOMPARE(data.sides.size(), 1);
        QCOMPARE(data.sides.at(0).killMomentStatus, -1);
        QCOMPARE(data.sides.at(0).propCountDown, 0);
        QCOMPARE(data.sides.at(0).userInfos.at(0).userUrl, QString());
    }

    void fightFriendsFillModel()
    {
        // The three entries cover the filter on ids: "100000005" is left out, "110000000" is kept,
        // and "abc", which is no number, is kept too. The two survivors stay in reply order. The
        // first name checks percent-decoding, "%E6%A9%98" giving "橘".
        m_server.onReply("MyCmd.getUserOptList",
            replyOf("MyCmd.getUserOptList",
                json(
                    R"({"list":[{"userId":"100000005","nickName":"skip"},{"userId":"110000000","nickName":"%E6%A9%98"},{"userId":"abc","nickName":"plain%"}]})")));
        // The image URL has to be known before the request, because the path is registered while
        // the request is made. The reply has no image field, so the row's headImage can come only
        // from the image manager.
        rUserImageInfoManager::getInstance()->setImageUrl("110000000", "http://img.example/h.png", LoadHeadImage);
        const auto promise = mgr()->getFightFriendListInfo({ "100000005", "110000000", "abc" });
        const QString path = rUserImageInfoManager::getInstance()->getImagePath("110000000", LoadHeadImage);
        QVERIFY(settle(promise).fulfilled);
        RFriAnchorListModel* model = mgr()->getFriAnchorListModel();
        QCOMPARE(model->rowCount(), 2);
        const auto first = model->data(model->index(0, 0), Qt::DisplayRole).value<FriAnchorListInfo>();
        QCOMPARE(first.userId, QStringLiteral("110000000"));
        QCOMPARE(first.nickName, QStringLiteral("橘"));
        QVERIFY(!path.isEmpty());
        QCOMPARE(first.headImage, path); // the path registered by the request
        QCOMPARE(
            model->data(model->index(1, 0), Qt::DisplayRole).value<FriAnchorListInfo>().userId, QStringLiteral("abc"));
    }

    // The panel takes the PK layout at once; a failed answer takes it back,
    // shows the text, then rejects.
    void agreeInviteFailureRestoresPanel()
    {
        // Collects signals and the rejection in one list, so the test checks their order and not
        // just that each of them happened.
        QStringList order;
        // Receiver for the three connections. The manager outlives this test, so the connections
        // must end with it; the object is declared after the list and is therefore destroyed
        // first, and no lambda can write to a list that is gone.
        QObject context;
        connect(mgr(), &RLiveMgr::sigSetPanelStatusInStartPk, &context, [&] { order << "start"; });
        connect(mgr(), &RLiveMgr::sigSetPanelStatusInClosePk, &context, [&] { order << "close"; });
        connect(mgr(), &RLiveMgr::sigAskMsgToConnetMic, &context, [&](const QString& text) { order << text; });
        m_server.onReply("LiveRoomCmd.agreeInvite", LocalServerFixture::reply(3100, {}, "busy"));
        const auto promise = mgr()->agreeInvite("10002");
        // Checked before any waiting: the panel switches inside the call itself, without an answer
        // from the server.
        QCOMPARE(order, QStringList { "start" });
        // The handler notes the rejection and rejects again with the same error. Without the
        // second reject the promise would count as handled and settle() would report no error.
        const auto outcome = settle(promise.fail([&](const RRPromiseError& error) {
            order << "rejected";
            return QPromise<void>::reject(error);
        }));
        QVERIFY(outcome.hasError);
        QCOMPARE(outcome.error.getCode(), 3100);
        // The text shown is the manager's own, not the "busy" sent by the server, while the error
        // still has the server's code 3100.
        QCOMPARE(order, (QStringList { "start", "close", "接受PK约战失败", "rejected" }));
    }

    // ---- channels and unions ----

    void channelEntry_data()
    {
        // The rows use enterState 1 for may enter, 2 for closed, 3 for password needed and 0 when
        // the channel list gives no answer for the room. The last column is the job id returned,
        // which is not always the one the decision was based on.
        QTest::addColumn<QString>("unionReply"); // fields of "UnionCmd.getUnionInfo"; empty: state 5
        QTest::addColumn<QString>("channels");
        QTest::addColumn<int>("channelState");
        QTest::addColumn<int>("enterState");
        QTest::addColumn<int>("jobId");

        const QString job30 = R"({"myJobId":30})";
        const QString job5 = R"({"myJobId":5})";
        // The union info gives job 30 and the listed room names none, so 30 is used and the closed
        // room answers 2. With job 5 in the next row the same closed room answers 1.
        QTest::newRow("closed to job 30")
            << job30 << R"([{"roomId":"R","open":false,"needPwd":false}])" << 1 << 2 << 30;
        QTest::newRow("closed, job 5 may enter")
            << job5 << R"([{"roomId":"R","open":false,"needPwd":false}])" << 1 << 1 << 5;
        // A job in the room's row overrides the union's for the decision: 12 has to give the
        // password although the union says 5. The returned job id is still 5. With row job 8
        // below, the same room asks for no password.
        QTest::newRow("password for job 12")
            << job5 << R"([{"roomId":"R","open":true,"needPwd":true,"jobId":12}])" << 1 << 3 << 5;
        QTest::newRow("no password for job 8")
            << job5 << R"([{"roomId":"R","open":true,"needPwd":true,"jobId":8}])" << 1 << 1 << 5;
        // With no job in either reply the password flag does not hold the user back: the answer is
        // 1 and the job id keeps its default of -1.
        QTest::newRow("no job anywhere") << "{}"
                                         << R"([{"roomId":"R","open":true,"needPwd":true}])" << 1 << 1 << -1;
        // The union's job 5 alone would be let into the closed room, as above. The row's 1000
        // makes it 2, while the result still reports 5.
        QTest::newRow("row job 1000 wins") << job5 << R"([{"roomId":"R","open":false,"jobId":1000}])" << 1 << 2 << 5;
        // "X" is passed over and the first "R", which is open, gives 1. The second "R" is closed
        // with job 30 and would give 2, so the search has to stop at the first match.
        QTest::newRow("first matching row decides")
            << job5 << R"([{"roomId":"X"},{"roomId":"R","open":true},{"roomId":"R","open":false,"jobId":30}])" << 1 << 1
            << 5;
        QTest::newRow("room not listed") << job5 << R"([{"roomId":"X","open":true}])" << 1 << 0 << 5;
        // A refused channel list also loses the job: the union info said 5, but the result has -1
        // and enterState 0.
        QTest::newRow("channel list fails") << job5 << "[]" << 7 << 0 << -1;
        // A refused union info does not end the check. The room is closed, but no job is known, so
        // the answer is 1 with job id -1.
        QTest::newRow("union info fails, check goes on") << ""
                                                         << R"([{"roomId":"R","open":false}])" << 1 << 1 << -1;
    }

    void channelEntry()
    {
        QFETCH(QString, unionReply);
        QFETCH(QString, channels);
        QFETCH(int, channelState);
        QFETCH(int, enterState);
        QFETCH(int, jobId);
        // Both replies are scripted before the call because getUnionInfo uses the two commands one
        // way or another within a single promise.
        m_server.onReply("UnionCmd.getUnionInfo",
            unionReply.isEmpty()
                ? LocalServerFixture::reply(5, {}, "no")
                : replyOf("UnionCmd.getUnionInfo", QJsonDocument::fromJson(unionReply.toUtf8()).object()));
        const QJsonObject list { { "channels", QJsonDocument::fromJson(channels.toUtf8()).array() } };
        m_server.onReply("ChannelCmd.getChannelList",
            channelState == 1 ? replyOf("ChannelCmd.getChannelList", list)
                              : LocalServerFixture::reply(channelState, {}, "x"));
        const auto outcome = settle(RLiveMgr::getUnionInfo("U1", "R"));
        // The promise is fulfilled in all rows, the refused ones included. Callers learn about
        // trouble from enterState 0 or job id -1, not from a rejection.
        QVERIFY(outcome.fulfilled);
        QCOMPARE(outcome.value.roomId, QStringLiteral("R"));
        QCOMPARE(outcome.value.unionId, QStringLiteral("U1"));
        QCOMPARE(outcome.value.enterState, enterState);
        QCOMPARE(outcome.value.jobId, jobId);
    }

    void channelEntryShortPath_data()
    {
        // Both cases answer enterState 1 without asking for the union info. They differ in the job
        // id: -1 for a room without a union, 0 for the white horse flag.
        QTest::addColumn<QString>("unionId");
        QTest::addColumn<bool>("whiteHorse");
        QTest::addColumn<int>("jobId");
        QTest::newRow("personal room") << "" << false << -1;
        QTest::newRow("white horse") << "U100" << true << 0;
    }

    void channelEntryShortPath()
    {
        QFETCH(QString, unionId);
        QFETCH(bool, whiteHorse);
        QFETCH(int, jobId);
        mgr()->m_isWhiteHorse = whiteHorse;
        const auto outcome = settle(RLiveMgr::getUnionInfo(unionId, "R"));
        QVERIFY(outcome.fulfilled);
        QCOMPARE(outcome.value.enterState, 1);
        QCOMPARE(outcome.value.jobId, jobId);
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests("UnionCmd.getUnionInfo").size(), 0);
    }

    void unionListFromChannelInfos()
    {
        // The two unions differ in what they leave out: the second has neither "isMember" nor
        // "rooms", and the second room of the first has no "needPwd". Missing flags must read as
        // false and missing rooms as an empty list.
        m_server.onReply("LiveRoomCmd.getUnionChannelInfos",
            replyOf("LiveRoomCmd.getUnionChannelInfos",
                json(R"({"list":[{"unionId":"U1","unionName":"%E6%98%9F%E5%85%89","isMember":true,
                    "rooms":[{"roomName":"a","roomId":"1","needPwd":true},{"roomName":"b","roomId":"2"}]},
                    {"unionId":"U2","unionName":"plain"}]})")));
        // A leftover entry that the reply must replace. If the new unions were appended, the size
        // would be 3 instead of 2.
        mgr()->m_unionList.append(stUnionInfo());
        QVERIFY(settle(mgr()->getUnionChannelInfos()).fulfilled);
        const QVector<stUnionInfo>& list = mgr()->m_unionList;
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).unionName, QStringLiteral("星光"));
        QVERIFY(list.at(0).isMember);
        // This reply has no job field, so the entry keeps the default of -1.
        QCOMPARE(list.at(0).jobId, -1);
        QCOMPARE(list.at(0).rooms.size(), 2);
        QVERIFY(list.at(0).rooms.at(0).needPwd);
        QVERIFY(!list.at(0).rooms.at(1).needPwd);
        QCOMPARE(list.at(1).rooms.size(), 0);

        // A failure leaves the list empty.
        m_server.onReply("LiveRoomCmd.getUnionChannelInfos", LocalServerFixture::reply(9, {}, "down"));
        const auto outcome = settle(mgr()->getUnionChannelInfos());
        QVERIFY(outcome.hasError);
        QCOMPARE(outcome.error.getCode(), 9);
        QVERIFY(mgr()->m_unionList.isEmpty());
    }

    void unionListFromHostReply()
    {
        // "%41" would decode to "A", so it shows that this command's union names are stored
        // undecoded, unlike those of getUnionChannelInfos.
        m_server.onReply("LiveRoomCmd.getCompereUnionRoomInfos",
            replyOf(
                "LiveRoomCmd.getCompereUnionRoomInfos", json(R"({"list":[{"unionId":"U1","unionName":"%41","jobId":12,
                    "rooms":[{"roomId":"H1","roomName":"host hall","needPwd":true}]}]})")));
        QVERIFY(settle(mgr()->getCompereUnionRoomInfos()).fulfilled);
        QCOMPARE(mgr()->m_unionList.size(), 1);
        QCOMPARE(mgr()->m_unionList.at(0).unionName, QStringLiteral("%41")); // kept as sent
        QCOMPARE(mgr()->m_unionList.at(0).jobId, 12);
        // The rooms of this reply also go to the shared room cache, where other code finds them by
        // id.
        const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo("H1");
        QCOMPARE(room->getRoomName(), QStringLiteral("host hall"));
        QVERIFY(room->isNeedPwd());

        // No message: the list stays as it was.
        m_server.onReply("LiveRoomCmd.getCompereUnionRoomInfos", LocalServerFixture::reply(1));
        QVERIFY(settle(mgr()->getCompereUnionRoomInfos()).fulfilled);
        QCOMPARE(mgr()->m_unionList.size(), 1);
    }

    void channelSettingsRefreshRoom()
    {
        // The local server keeps the change; the room detail that follows reads it back.
        QVERIFY(settle(mgr()->modifyChannel("U100", "30002", { "micTime", "open" }, { "450", "true" })).fulfilled);
        // The detail request is a follow-up of the change, so it gets a wait of its own.
        QVERIFY(m_server.waitForRequest("LiveRoomCmd.getUnionVideoRoomDetail"));
        const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo("30002");
        // Seeing the request at the server does not mean that its reply has been stored, so this
        // check is repeated until the value appears. The checks after it need no retry, as they
        // read fields of the same reply.
        QTRY_COMPARE(room->getMicTime(), 450);
        QVERIFY(room->isOpen());
        // Neither this flag nor the minimum spend was part of the change; they show that the full
        // detail was read back and not just the two keys that were sent.
        QVERIFY(room->isApprove());
        QCOMPARE(room->getPchatMinSpend(), 10);

        // Without a room id nothing is refreshed.
        m_server.server()->clearRequests();
        QVERIFY(settle(mgr()->modifyChannel("U100", "", { "open" }, { "true" })).fulfilled);
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests("LiveRoomCmd.getUnionVideoRoomDetail").size(), 0);
    }

    void unionAnchorsAndGradesFillModels()
    {
        // The model belongs to the singleton and may hold rows from earlier tests, such as the
        // requests in requestFields, so it is emptied before rows are counted.
        mgr()->getAnchorModel()->clearAnchors();
        // The union's three anchors: the host, 星河主播 and the one on air in its first hall.
        QVERIFY(settle(mgr()->getUnionLiveRoomAnchors("U100", "30001")).fulfilled);
        QCOMPARE(mgr()->getAnchorModel()->rowCount(), 3);
        QVERIFY(mgr()->getAnchorModel()->contains("10002"));
        QVERIFY(mgr()->getAnchorModel()->contains("10011"));
        QVERIFY(settle(mgr()->getUnionLiveRoomAnchors("U100", "30001")).fulfilled);
        QCOMPARE(mgr()->getAnchorModel()->rowCount(), 3); // no duplicate rows

        mgr()->getUnionGradeModel()->clearGrades();
        // The signal is what tells that a grade reply has been handled, since the call is not
        // awaited through a promise. Its arguments are the row count and the bool that was passed
        // in.
        QSignalSpy grades(mgr()->getUnionGradeModel(), &RUnionGradeModel::sigUpdateUnionGrade);
        mgr()->getAnchorsLevel(true);
        QTRY_COMPARE(grades.size(), 1);
        QCOMPARE(mgr()->getUnionGradeModel()->rowCount(), 3);
        QCOMPARE(grades.last().at(0).toInt(), 3);
        QCOMPARE(grades.last().at(1).toBool(), true);
        // A successful reply without a list empties the model, from 3 rows to 0. A refused one
        // keeps the rows, which unionRowsReadEachEntryOnItsOwn checks.
        m_server.onReply("LiveRoomCmd.getAnchorsLevel", replyOf("LiveRoomCmd.getAnchorsLevel", {}));
        mgr()->getAnchorsLevel(false);
        QTRY_COMPARE(mgr()->getUnionGradeModel()->rowCount(), 0);
    }

    // Union anchors and grades take their names percent-decoded; each row
    // starts empty, so a field one entry lacks is not taken from the one before.
    void unionRowsReadEachEntryOnItsOwn()
    {
        mgr()->getAnchorModel()->clearAnchors();
        // The icon field occurs in two spellings. The first entry has both, and the value of
        // "thirdIconurl" wins over "b.png"; the second has only "thirdIconUrl", which is then
        // used. Level 7 stands in the first entry alone, so the second must read 0.
        m_server.onReply("MyCmd.getUnionUserOptList", replyOf("MyCmd.getUnionUserOptList", json(R"({"list":[
                {"userId":"10002","nickName":"%E6%98%9F","thirdIconurl":"image/head/10002.png","thirdIconUrl":"b.png","anchorLevel":7},
                {"userId":"10003","nickName":"plain","thirdIconUrl":"image/head/10003.png"}]})")));
        // The anchor list holds just ids. The names, icons and levels come from the user options
        // scripted above, which are requested with these ids.
        m_server.onReply("LiveRoomCmd.getUnionLiveRoomAnchors",
            replyOf("LiveRoomCmd.getUnionLiveRoomAnchors", json(R"({"anchorList":["10002","10003"]})")));
        QVERIFY(settle(mgr()->getUnionLiveRoomAnchors("U100", "30001")).fulfilled);
        RAnchorModel* anchors = mgr()->getAnchorModel();
        QCOMPARE(anchors->rowCount(), 2);
        const auto anchor = [anchors](int row) {
            return anchors->data(anchors->index(row, 0), Qt::DisplayRole).value<AnchorListInfo>();
        };
        QCOMPARE(anchor(0).nickName, QStringLiteral("星"));
        QCOMPARE(anchor(0).thirdIconUrl, QStringLiteral("image/head/10002.png"));
        QCOMPARE(anchor(0).anchorLevel, 7);
        QCOMPARE(anchor(1).nickName, QStringLiteral("plain"));
        QCOMPARE(anchor(1).thirdIconUrl, QStringLiteral("image/head/10003.png"));
        QCOMPARE(anchor(1).anchorLevel, 0);

        m_server.onReply("LiveRoomCmd.getAnchorsLevel",
            replyOf("LiveRoomCmd.getAnchorsLevel",
                json(
                    R"({"anchorsLevelList":[{"userId":"10002","nickName":"%E6%B2%B3","level":4},{"userId":"10003"}]})")));
        QSignalSpy grades(mgr()->getUnionGradeModel(), &RUnionGradeModel::sigUpdateUnionGrade);
        mgr()->getAnchorsLevel(true);
        QTRY_COMPARE(grades.size(), 1);
        RUnionGradeModel* model = mgr()->getUnionGradeModel();
        const auto grade
            = [model](int row) { return model->data(model->index(row, 0), Qt::DisplayRole).value<UnionGradeInfo>(); };
        QCOMPARE(grade(0).nickName, QStringLiteral("河"));
        // Level 4 and the name belong to the first entry; the second has only an id, so both must
        // be back at their defaults.
        QCOMPARE(grade(1).level, 0);
        QVERIFY(grade(1).nickName.isEmpty());

        // A failed grade reply keeps the rows.
        m_server.onReply("LiveRoomCmd.getAnchorsLevel", LocalServerFixture::reply(3100, {}, "err"));
        mgr()->getAnchorsLevel(true);
        // One grade request has already arrived in this test, hence the count of 2. Waiting for
        // the first would return at once, before the refused reply had any chance to touch the
        // rows.
        QVERIFY(m_server.waitForRequest("LiveRoomCmd.getAnchorsLevel", 2));
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(model->rowCount(), 2);
    }

    void lobbyEntersFirstRoom()
    {
        // The spy has to exist before the call. wait() then runs the event loop until the signal
        // comes or the time is up.
        QSignalSpy enter(mgr(), &RLiveMgr::sigEnterRoomByPanel);
        mgr()->getLiveRoomList();
        QVERIFY(enter.wait());
        QCOMPARE(enter.first().at(0).value<stEnterRoom>().roomId, QStringLiteral("30001")); // the world's first by id
    }

    void blackboardText()
    {
        const auto outcome = settle(RLiveMgr::getBlackboard("U100"));
        QVERIFY(outcome.fulfilled);
        QCOMPARE(outcome.value, QStringLiteral("本周六晚八点公会歌会，欢迎大家来捧场"));
    }

    // The room detail stores every field, an absent one with its default; a
    // reply without a message leaves the cached room as it was.
    void roomDetailStoresEveryField_data()
    {
        // The cached room is filled with known values first, so the rows can tell a stored value,
        // a default and an untouched field apart.
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantList>("flags"); // needPwd, approve, open, vistorChannel, speakSwitch
        QTest::addColumn<QVariantList>("numbers"); // micTime, pchatMinSpend, anchorMicTime

        // An explicit zero must be stored like any other number: the minimum spend goes from 7 to
        // 0.
        QTest::newRow("every field") << true << json(R"({"roomName":"新厅","needPwd":true,"approve":false,"open":true,
                                            "vistorChannel":false,"micTime":300,"pchatMinSpend":0,
                                            "speakSwitch":true,"anchorMicTime":90})")
                                     << "新厅" << QVariantList { true, false, true, false, true }
                                     << QVariantList { 300, 0, 90 };
        // A reply is not merged into the cached room. With only "micTime" sent, the name becomes
        // empty, the flags false and the other two numbers 0, although the cache held values for
        // them.
        QTest::newRow("absent fields take their defaults")
            << true << json(R"({"micTime":60})") << "" << QVariantList { false, false, false, false, false }
            << QVariantList { 60, 0, 0 };
        // The expected values are the ones the test puts into the room beforehand, so these two
        // places have to be changed together.
        QTest::newRow("no message") << false << QJsonObject() << "旧厅"
                                    << QVariantList { true, true, false, true, true } << QVariantList { 120, 7, 45 };
    }

    void roomDetailStoresEveryField()
    {
        QFETCH(bool, withMessage);
        QFETCH(QJsonObject, fields);
        QFETCH(QString, name);
        QFETCH(QVariantList, flags);
        QFETCH(QVariantList, numbers);
        // The cache and this test share one room object, so changes made while the reply is
        // handled are visible through this pointer without looking it up again.
        const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo("R9");
        room->setRoomName(QStringLiteral("旧厅"));
        room->setNeedPwd(true);
        room->setApprove(true);
        room->setOpen(false);
        room->setVistorChannel(true);
        room->setSpeakSwitch(true);
        room->setMicTime(120);
        room->setPchatMinSpend(7);
        room->setAnchorMicTime(45);
        const QString command = QStringLiteral("LiveRoomCmd.getUnionVideoRoomDetail");
        m_server.onReply(command,
            LocalServerFixture::reply(1, withMessage ? LocalServerFixture::message(command, fields) : RProtoMsgPtr()));
        QVERIFY(settle(RLiveMgr::getUnionVideoRoomDetail("U100", "R9")).fulfilled);
        QCOMPARE(room->getRoomName(), name);
        // The order has to follow the comments on the "flags" and "numbers" columns, because the
        // lists are compared by position.
        const QVariantList gotFlags { room->isNeedPwd(), room->isApprove(), room->isOpen(), room->isVistorChannel(),
            room->getSpeakSwitch() };
        QCOMPARE(gotFlags, flags);
        const QVariantList gotNumbers { room->getMicTime(), room->getPchatMinSpend(), room->getAnchorMicTime() };
        QCOMPARE(gotNumbers, numbers);
    }

    // The own room list enters its first room only, also one without an id.
    void lobbyEntersOnlyTheFirstListedRoom_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<int>("emitted");
        QTest::addColumn<QString>("roomId");
        QTest::newRow("three rooms") << json(R"({"infos":[{"roomId":"R1"},{"roomId":"R2"},{"roomId":"R3"}]})") << 1
                                     << "R1";
        // The first entry counts even without an id: the signal is sent with an empty room id, and
        // "R2" is not taken instead.
        QTest::newRow("first without an id") << json(R"({"infos":[{"name":"x"},{"roomId":"R2"}]})") << 1 << "";
        QTest::newRow("no rooms") << QJsonObject() << 0 << "";
    }

    void lobbyEntersOnlyTheFirstListedRoom()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(int, emitted);
        QFETCH(QString, roomId);
        m_server.onReply("CenterCmd.getLiveRoomList", replyOf("CenterCmd.getLiveRoomList", fields));
        QSignalSpy enter(mgr(), &RLiveMgr::sigEnterRoomByPanel);
        mgr()->getLiveRoomList();
        QVERIFY(m_server.waitForRequest("CenterCmd.getLiveRoomList"));
        // The row without rooms has no signal to wait for, and waiting for a count of 0 would
        // succeed at once and prove nothing. It relies on the synchronisation below.
        if (emitted > 0) {
            QTRY_COMPARE(enter.size(), emitted);
        }
        // Leaves time for a signal too many, such as one for "R2", before the exact count is
        // compared.
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(enter.size(), emitted);
        if (emitted > 0) {
            QCOMPARE(enter.first().at(0).value<stEnterRoom>().roomId, roomId);
        }
    }

    // Each failure is logged once, under the tag of its kind, with the
    // request's values, and rejects with an RRPromiseError.
    void roomDataFailuresLogTheirStage_data()
    {
        // The expected line is only a part of the logged one. The code is the server's state for a
        // refusal and 0 when the reply had state 1 but lacked what was needed.
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<VoidCall>("call");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("code");

        const VoidCall blackboard = voided<QString>([] { return RLiveMgr::getBlackboard("U7"); });
        const VoidCall spend = voided<int>([] { return mgr()->getLiveRoomSpeakSpend("LP10001"); });
        QTest::newRow("blackboard without data") << "UnionCmd.getBlackboard" << 1 << true << blackboard
                                                 << "getBlackboard fail2 getBlackboard result no data U7" << 0;
        QTest::newRow("blackboard refused")
            << "UnionCmd.getBlackboard" << 3100 << false << blackboard << "getBlackboard fail1 err 3100 U7" << 3100;
        QTest::newRow("speak spend without message")
            << "RoomCmd.getLiveRoomSpeakSpend" << 1 << false << spend
            << "获取个人开播私聊最低消费失败:  ProtoMessage is null, state = 1" << 0;
        QTest::newRow("speak spend refused") << "RoomCmd.getLiveRoomSpeakSpend" << 3101 << false << spend
                                             << "getLiveRoomSpeakSpend fail err 3101" << 3101;
    }

    void roomDataFailuresLogTheirStage()
    {
        QFETCH(QString, command);
        QFETCH(int, state);
        QFETCH(bool, withMessage);
        QFETCH(VoidCall, call);
        QFETCH(QString, line);
        QFETCH(int, code);
        m_server.onReply(command,
            LocalServerFixture::reply(
                state, withMessage ? LocalServerFixture::message(command) : RProtoMsgPtr(), "err"));
        // Cleared just before the call, so that lines from setting up or from earlier rows are not
        // counted.
        m_log.clear();
        const auto outcome = settle(call());
        QVERIFY(outcome.hasError);
        QCOMPARE(outcome.error.getCode(), code);
        // filter() keeps the lines that contain the text. A count of exactly 1 catches a failure
        // that is not logged as well as one that is logged twice.
        QCOMPARE(m_log.lines().filter(line).size(), 1);
    }

    // The PK answers log each outcome with the ids they name; a refused
    // answer is logged by the reply step and again by the error stage.
    void inviteAnswersLogTheirStages_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("state");
        QTest::addColumn<VoidCall>("call");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("code"); // 1: resolved

        const VoidCall prepared = [] { return mgr()->reparedInvite("10002", "10003"); };
        const VoidCall refuse = [] { return mgr()->refuseInvite("10002"); };
        QTest::newRow("prepared") << "LiveRoomCmd.reparedInvite" << 1 << prepared
                                  << QStringList { "reparedInviteFight success 10002 10003" } << 1;
        // The refusal passes two places: the reply step logs "fail1" and throws it on, and the
        // error stage logs "fail2". The number tells the lines apart, as the rest of the text is
        // the same.
        QTest::newRow("prepared refused") << "LiveRoomCmd.reparedInvite" << 3102 << prepared
                                          << QStringList { "reparedInviteFight fail1 err 3102 10002 10003",
                                                 "reparedInviteFight fail2 err 3102 10002 10003" }
                                          << 3102;
        QTest::newRow("decline cut off") << "LiveRoomCmd.refuseInvite" << -200 << refuse
                                         << QStringList { "refuseInviteFight fail1 网络错误，请稍后再试 -200 10002",
                                                "refuseInviteFight fail2 网络错误，请稍后再试 -200 10002" }
                                         << -200;
        // There is no "fail1" line in this row, since the state itself was no refusal; the missing
        // message is noticed later and reported once.
        QTest::newRow("friend list without message")
            << "MyCmd.getUserOptList" << 1 << VoidCall([] { return mgr()->getFightFriendListInfo({ "10002" }); })
            << QStringList { "getFightFriendListInfo fail2 ProtoMessage is null, state = 1" } << 0;
    }

    void inviteAnswersLogTheirStages()
    {
        QFETCH(QString, command);
        QFETCH(int, state);
        QFETCH(VoidCall, call);
        QFETCH(QStringList, lines);
        QFETCH(int, code);
        // The reply with state -200 is sent without a text, so the network message in the expected
        // lines cannot have come from the server.
        m_server.onReply(command, LocalServerFixture::reply(state, RProtoMsgPtr(), state == -200 ? QString() : "err"));
        m_log.clear();
        const auto outcome = settle(call());
        if (code == 1) {
            QVERIFY(outcome.fulfilled);
        } else {
            QVERIFY(outcome.hasError);
            QCOMPARE(outcome.error.getCode(), code);
        }
        // Each expected text must match a single line, so the "fail1" and "fail2" lines are
        // checked separately.
        for (const QString& line : lines) {
            QCOMPARE(m_log.lines().filter(line).size(), 1);
        }
    }

    // ---- failures ----

    void failingStatesReject_data()
    {
        // The last column counts the toasts shown to the user. Most failures are left to the
        // caller and show none.
        QTest::addColumn<QString>("command"); // empty: nothing to script
        QTest::addColumn<int>("state");
        QTest::addColumn<VoidCall>("call");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("toasts");

        QTest::newRow("refuseInvite") << "LiveRoomCmd.refuseInvite" << 3101
                                      << VoidCall([] { return mgr()->refuseInvite("1"); }) << 3101 << "err" << 0;
        QTest::newRow("reparedInvite") << "LiveRoomCmd.reparedInvite" << 3102
                                       << VoidCall([] { return mgr()->reparedInvite("1", "2"); }) << 3102 << "err" << 0;
        QTest::newRow("exitFight quiet") << "LiveRoomCmd.exitFight" << 3103
                                         << VoidCall([] { return mgr()->exitFight("1", false); }) << 3103 << "err" << 0;
        QTest::newRow("getAnchorFightInfo")
            << "LiveRoomCmd.getAnchorFightInfo" << 6 << VoidCall([] { return mgr()->getAnchorFightInfo("1"); }) << 6
            << "err" << 0;
        QTest::newRow("getFightFriendListInfo")
            << "MyCmd.getUserOptList" << 7 << VoidCall([] { return mgr()->getFightFriendListInfo({ "1" }); }) << 7
            << "err" << 0;
        QTest::newRow("getFightFriendListInfo no message")
            << "MyCmd.getUserOptList" << 1 << VoidCall([] { return mgr()->getFightFriendListInfo({ "1" }); }) << 0
            << "ProtoMessage is null, state = 1" << 0;
        QTest::newRow("getCompereUnionRoomInfos")
            << "LiveRoomCmd.getCompereUnionRoomInfos" << 8 << VoidCall([] { return mgr()->getCompereUnionRoomInfos(); })
            << 8 << "err" << 0;
        QTest::newRow("getUnionVideoRoomDetail")
            << "LiveRoomCmd.getUnionVideoRoomDetail" << 9
            << VoidCall([] { return RLiveMgr::getUnionVideoRoomDetail("U", "R"); }) << 9 << "err" << 0;
        QTest::newRow("getUnionLiveRoomAnchors")
            << "LiveRoomCmd.getUnionLiveRoomAnchors" << 10
            << VoidCall([] { return mgr()->getUnionLiveRoomAnchors("U", "R"); }) << 10 << "err" << 0;
        // The union id is checked before anything is sent, so there is no command to script and
        // the error has code 0.
        QTest::newRow("getBlackboard empty union")
            << "" << 0 << voided<QString>([] { return RLiveMgr::getBlackboard(""); }) << 0
            << "getBlackboard unionId empty" << 0;
        QTest::newRow("getBlackboard without data")
            << "UnionCmd.getBlackboard" << 1 << voided<QString>([] { return RLiveMgr::getBlackboard("U"); }) << 0
            << "getBlackboard result no data" << 0;
        // Of these rows, this is the one failure that the manager shows to the user itself, in
        // addition to rejecting.
        QTest::newRow("modifyChannel toast")
            << "ChannelCmd.modifyChannel" << 3000 << VoidCall([] { return mgr()->modifyChannel("U", "R", {}, {}); })
            << 3000 << "err" << 1;
        // State 2000 is treated differently from 3000: no toast appears, and the error text is
        // "失败" instead of the "err" that the server sent.
        QTest::newRow("modifyChannel 2000 no toast")
            << "ChannelCmd.modifyChannel" << 2000 << VoidCall([] { return mgr()->modifyChannel("U", "R", {}, {}); })
            << 2000 << "失败" << 0;
    }

    void failingStatesReject()
    {
        QFETCH(QString, command);
        QFETCH(int, state);
        QFETCH(VoidCall, call);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(int, toasts);
        if (!command.isEmpty()) {
            // State 1 rows answer with an empty message of the command's type
            // (the blackboard) or none at all (the friend list).
            const RProtoMsgPtr message = (state == 1 && command == QLatin1String("UnionCmd.getBlackboard"))
                ? LocalServerFixture::message(command)
                : RProtoMsgPtr();
            m_server.onReply(command, LocalServerFixture::reply(state, message, "err"));
        }
        // Created for each row after the reply is scripted and before the call, so the count
        // covers this call alone.
        QSignalSpy toast(mgr(), &RLiveMgr::sigShowToast);
        const auto outcome = settle(call());
        QVERIFY(outcome.hasError);
        QCOMPARE(outcome.error.getCode(), code);
        QCOMPARE(outcome.error.getText(), text);
        QCOMPARE(toast.size(), toasts);
    }

private:
    // Members are destroyed in reverse order, so the log capture is still alive while the server
    // fixture goes away.
    peltra::test::LogCapture m_log;
    LocalServerFixture m_server;
};

// The include after this line is needed because a class with Q_OBJECT is defined in a source file,
// so its generated code has to be compiled as part of this one.
PELTRA_TEST_MAIN(TestLivePk)
#include "tst_livepk.moc"
