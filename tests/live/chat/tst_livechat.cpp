// The live manager's chat, prank, vote and rocket-box requests against the
// local server: the fields sent, the word filter in front of every chat line,
// the replies filling the prank model and the vote records, and the checks on
// incoming IM messages.
#include "imvex/RCustomItem.h"
#include "imvex/RImMgr.h"
#include "imvex/RTextItem.h"
#include "imvex/VUZConvType.h"
#include "live/manager/RLiveMgr.h"
#include "localserver/RLocalHttpServer.h"
#include "records/VoteRecordDataModel.h"
#include "rglobal/RGiftListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/prank/rNewPrankModel.h"
#include "rutility/RRPromiseError.h"
#include "service/users/RHeadStampDataMgr.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include <QAbstractItemModelTester>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using peltra::test::LocalServerFixture;
using QtPromise::QPromise;

using Call = std::function<void(RLiveMgr*)>;
// QTest::addColumn and QFETCH pass their values through Qt's metatype system, so the function type
// has to be declared to it before the first table uses it. The macro must stand at global scope,
// outside the unnamed namespace below.
Q_DECLARE_METATYPE(Call)

namespace {

// The signed-in user and the room of the cases. init() writes both into the global config before
// each case, and the manager's requests are expected to pick them up from there.
const QString kOwnId = QStringLiteral("10001");
const QString kRoomId = QStringLiteral("LP10001");

// Every log line of the run, so cases can check what was logged.
peltra::test::LogCapture g_log;

// Shortens the reply tables. Callers pass the command's own name as the type, so a scripted reply
// body has the same type name as its request.
RProtoMsgPtr message(const QString& type, const QJsonObject& fields)
{
    return LocalServerFixture::message(type, fields);
}

// The text of a room chat message: its custom item's JSON "text".
QJsonObject chatJson(const QSharedPointer<RImMsg>& msg)
{
    // Takes the first custom item and ignores the others. With no custom item, or a payload that
    // is no JSON object, the result is an empty object, so a comparison on its fields fails with a
    // readable difference instead of a crash.
    for (RMsgItem* item : msg->getMsgList()) {
        if (auto* custom = qobject_cast<RCustomItem*>(item)) {
            return QJsonDocument::fromJson(custom->payload.toUtf8()).object();
        }
    }
    return QJsonObject();
}

// Builds a group message by hand, as if it had come from the IM library. The payload is raw bytes
// so that a case can pass broken JSON such as "[1,2", and the sender id is set apart from the
// payload so that the two can disagree.
QSharedPointer<RImMsg> groupMessage(const QString& roomId, const QString& senderId, const QByteArray& payload)
{
    QSharedPointer<RImMsg> msg(new RImMsg());
    msg->convType = kVUZConv_Group;
    msg->convId = roomId;
    msg->senderId = senderId;
    msg->addCustomItem(QString::fromUtf8(payload), QString(), RImMsg::kKindText);
    return msg;
}

// The "userId" here is what the line claims about its author. The message's real sender is set in
// groupMessage(), and incomingRoomChatIsChecked() plays one against the other.
QByteArray chatPayload(const QString& userId, const QString& text)
{
    return QJsonDocument(QJsonObject { { "userId", userId }, { "text", text } }).toJson(QJsonDocument::Compact);
}

// Only the id is needed for reordering and deleting, so the rest has defaults. Fields not set
// here, such as the diamond value, keep what NewPrankInfo starts with.
NewPrankInfo prank(
    const QString& id, const QString& content = QString(), const QString& giftId = QString(), int giftNum = 0)
{
    NewPrankInfo info;
    info.id = id;
    info.prankContent = content;
    info.giftId = giftId;
    info.giftNum = giftNum;
    return info;
}

// Works on its own copy, so it can wrap a prank() call inline. It serves to hand an update a
// diamond value that the model must not keep.
NewPrankInfo withDiamond(NewPrankInfo info, qint64 diamond)
{
    info.diamond = diamond;
    return info;
}

// One menu item as the server lists it. The content goes in exactly as given, so a case that tests
// decoding has to pass it percent-encoded. The fixed recommend 4 and diamond 20 are the values
// prankListFillsTheModel() looks for.
QJsonObject prankItem(const QString& id, const QString& content, int giftValid = -1)
{
    QJsonObject item { { "id", id }, { "prankContent", content }, { "giftId", "A106G01" }, { "giftNum", 2 },
        { "recommend", 4 }, { "diamond", 20 } };
    // The default of -1 leaves the key out altogether, which is a different case from sending 0: a
    // missing "giftValid" is read as a valid gift, while 0 marks the gift as gone.
    if (giftValid >= 0) {
        item.insert("giftValid", giftValid);
    }
    return item;
}

} // namespace

// One local server and one live manager serve the whole run, so state carries over from case to
// case. init() resets the config ids, the room flag and the live mode. For other manager members,
// a case either sets what it needs first or puts the old value back at its end.
class TestLiveChat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy can only record argument types the metatype system knows. RLocalHttpRequest
        // also crosses from the server's thread to the test's, and a queued connection needs the
        // registration to copy it.
        qRegisterMetaType<RocketBoxOpenInfo>("RocketBoxOpenInfo");
        qRegisterMetaType<ActivityInfo>("ActivityInfo");
        qRegisterMetaType<RLocalHttpRequest>("RLocalHttpRequest");
        qRegisterMetaType<QSharedPointer<RImMsg>>("QSharedPointer<RImMsg>");
        g_log.start();
        // A failed QVERIFY here leaves m_live null, which does no harm: Qt Test runs none of the
        // cases when initTestCase() fails.
        QVERIFY(m_server.start());
        // The gift list supplies the prices from which the prank model works out diamonds.
        // prankEditsReachTheModel() relies on the entry for A106G01.
        QVERIFY(RGiftListMgr::getInstance()->load(QStringLiteral(":/world/dataTable/GiftList.json")));
        m_live = RLiveMgr::getInstance();
    }

    void cleanupTestCase()
    {
        // The log capture is stopped last, so lines written while the server shuts down are still
        // caught.
        m_server.stop();
        g_log.stop();
    }

    // Qt Test calls this before each case and again before each row of a table. Cases therefore
    // count log lines and requests from zero, and a reply scripted by one row does not reach the
    // next.
    void init()
    {
        g_log.clear();
        m_server.server()->reset();
        // Written anew each time because guardsSendNothing() empties the room id, and a room chat
        // line is rejected without one.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kOwnId);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoomId);
        m_live->m_isInRoom = false;
        m_live->m_liveMode = 0;
    }

    // Each row holds a call, the command it must produce and the exact fields of the request. The
    // comparison is on the whole object, so an extra field fails a row just as a missing one does.
    void requestsCarryTheirFields_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QJsonObject>("fields");

        // No argument of the call stands for "fakerChat"; the manager adds it by itself to this
        // request and to the filter request.
        QTest::newRow("word check") << Call([](RLiveMgr* m) { m->checkSensitiveWord("hi", 7); })
                                    << "SensitiveWordCmd.checkSensitiveWord"
                                    << QJsonObject { { "checkContent", "hi" }, { "sourceType", 7 },
                                           { "fakerChat", true } };
        QTest::newRow("word filter") << Call([](RLiveMgr* m) { m->filterSensitiveWord("hi", "1", "2", 3, 4); })
                                     << "SensitiveWordCmd.sensitiveWordFilter"
                                     << QJsonObject { { "checkContent", "hi" }, { "senderId", "1" },
                                            { "receiverId", "2" }, { "sensitiveType", 3 }, { "sourceType", 4 },
                                            { "fakerChat", true } };
        // The first thing a room chat line causes is a filter request, with the own id as sender
        // and the room id as receiver. Its type 2 and source 1001 tell it from a friend text,
        // which goes out with 1 and 1002.
        QTest::newRow("room chat filters as room chat")
            << Call([](RLiveMgr* m) { m->sendRoomChatMsg("hello"); }) << "SensitiveWordCmd.sensitiveWordFilter"
            << QJsonObject { { "checkContent", "hello" }, { "senderId", kOwnId }, { "receiverId", kRoomId },
                   { "sensitiveType", 2 }, { "sourceType", 1001 }, { "fakerChat", true } };
        // The text holds "&" and "%21" to show that a private message travels as typed. Prank
        // contents, by contrast, are percent-encoded by the manager.
        QTest::newRow("private message unfiltered")
            << Call([](RLiveMgr* m) { m->sendPrivateMsg("10002", "a&b %21"); }) << "MyCmd.sendPrivateMsg"
            << QJsonObject { { "receiveId", "10002" }, { "msg", "a&b %21" } };
        QTest::newRow("bind mobile") << Call([](RLiveMgr* m) { m->bindMobile("13800000000", "1234"); })
                                     << "MyCmd.bindMobile"
                                     << QJsonObject { { "mobile", "13800000000" }, { "msgCode", "1234" } };
        QTest::newRow("sms code") << Call([](RLiveMgr* m) { m->sendGetMsgCode("13800000000", 3); })
                                  << "ServiceCmd.sendGetMsgCode"
                                  << QJsonObject { { "phoneNumber", "13800000000" }, { "msgType", 3 } };
        // Content is encoded as UTF-8 percent escapes: the space becomes %20, "/" becomes %2F and
        // 猫 becomes %E7%8C%AB, while "-._~" stay as they are. An empty place leaves "insertToId"
        // out instead of sending it empty.
        QTest::newRow("add prank, no place")
            << Call([](RLiveMgr* m) { m->addPrank(prank("", QStringLiteral("a b/猫-._~"), "A106G01", 3), QString()); })
            << "PrankCmd.addPrank"
            << QJsonObject { { "prankContent", "a%20b%2F%E7%8C%AB-._~" }, { "giftId", "A106G01" }, { "giftNum", 3 } };
        // A lone "%" has to become %25, or decoding the content on the way back would take it for
        // the start of an escape.
        QTest::newRow("add prank before an item")
            << Call([](RLiveMgr* m) { m->addPrank(prank("", "x%", "A101G01", 1), "p2"); }) << "PrankCmd.addPrank"
            << QJsonObject { { "prankContent", "x%25" }, { "giftId", "A101G01" }, { "giftNum", 1 },
                   { "insertToId", "p2" } };
        // An update names the item by "id" and carries content and gift only; neither a diamond
        // value nor a recommend mark is sent.
        QTest::newRow("update prank") << Call([](RLiveMgr* m) { m->updatePrank(prank("p1", "a+b", "A106G01", 3)); })
                                      << "PrankCmd.updatePrank"
                                      << QJsonObject { { "id", "p1" }, { "prankContent", "a%2Bb" },
                                             { "giftId", "A106G01" }, { "giftNum", 3 } };
        // Content and gift of the item are ignored: a delete request carries nothing but the id.
        QTest::newRow("delete prank") << Call([](RLiveMgr* m) { m->deletePrank(prank("p3", "x", "A106G01", 1)); })
                                      << "PrankCmd.deletePrank" << QJsonObject { { "id", "p3" } };
        // The argument order matters: the first item is the one moved, the second the one whose
        // place it takes.
        QTest::newRow("reorder pranks") << Call([](RLiveMgr* m) { m->changePrankOrder(prank("p1"), prank("p3")); })
                                        << "PrankCmd.changePrankOrder"
                                        << QJsonObject { { "changeId", "p1" }, { "targetId", "p3" } };
        // Kind 0 is the default and is left out of the request. The next row shows that another
        // kind is sent as "prankListType".
        QTest::newRow("own prank list") << Call([](RLiveMgr* m) { m->getPrankList("10002", 0); })
                                        << "PrankCmd.getPrankList" << QJsonObject { { "userId", "10002" } };
        QTest::newRow("prank list of a kind")
            << Call([](RLiveMgr* m) { m->getPrankList("10002", 1); }) << "PrankCmd.getPrankList"
            << QJsonObject { { "userId", "10002" }, { "prankListType", 1 } };
        QTest::newRow("running vote") << Call([](RLiveMgr* m) { m->getRoomVoteSubjectInfo("20002"); })
                                      << "RoomCmd.getRoomVoteSubjectInfo" << QJsonObject { { "roomId", "20002" } };
        // Here the empty value is sent: the first page asks with "lastId" present and empty,
        // unlike the optional prank fields, which are dropped when empty.
        QTest::newRow("vote history, first page")
            << Call([](RLiveMgr* m) { m->getRoomVoteSubjectInfosHistory("20002", true, QString(), 5); })
            << "RoomCmd.getRoomVoteSubjectInfosHistory"
            << QJsonObject { { "roomId", "20002" }, { "lastId", "" }, { "num", 5 }, { "showHidden", true } };
        QTest::newRow("free vote") << Call([](RLiveMgr* m) { m->subjectVote("20002", "o1"); }) << "RoomCmd.subjectVote"
                                   << QJsonObject { { "roomId", "20002" }, { "optionId", "o1" } };
        QTest::newRow("gift vote") << Call([](RLiveMgr* m) {
            m->subjectGiftVote("20002", "10002", "A101G01", 9, "o2");
        }) << "RoomCmd.subjectGiftVote"
                                   << QJsonObject { { "roomId", "20002" }, { "receiverId", "10002" },
                                          { "giftId", "A101G01" }, { "giftNum", 9 }, { "optionId", "o2" } };
        // Takes no room argument; the id comes from the "roomId" setting that init() has written.
        QTest::newRow("rocket box state")
            << Call([](RLiveMgr* m) { m->getRoomACRocketBoxInfo(); }) << "ActivityCmd.getRoomACRocketBoxInfo"
            << QJsonObject { { "roomId", kRoomId } };
        QTest::newRow("open rocket box") << Call([](RLiveMgr* m) { m->shareAnnualCeremonyRocketBox("b7"); })
                                         << "ActivityCmd.shareAnnualCeremonyRocketBox"
                                         << QJsonObject { { "roomId", kRoomId }, { "boxId", "b7" } };
        // sendInquire() is static, so the manager pointer goes unused. The lambda keeps the
        // parameter only to fit the Call column.
        QTest::newRow("inquire prop") << Call([](RLiveMgr*) { RLiveMgr::sendInquire("20003"); }) << "BagCmd.sendInquire"
                                      << QJsonObject { { "roomId", "20003" } };
    }

    void requestsCarryTheirFields()
    {
        QFETCH(Call, call);
        QFETCH(QString, command);
        QFETCH(QJsonObject, fields);
        // The world stays as it was for the tests of the replies.
        m_server.onReply(command, LocalServerFixture::reply(1));
        // The request leaves asynchronously and a promise returned by the call is dropped, so the
        // next line waits until the server has seen the command before its fields are read.
        call(m_live);
        QVERIFY(m_server.waitForRequest(command));
        QCOMPARE(m_server.lastRequest(command).message->toJsonObject(), fields);
    }

    // Calls that must be refused come first, then one request that must go out. Waiting for that
    // last request gives a wrongly sent earlier one time to reach the server before the lists are
    // checked for being empty.
    void guardsSendNothing()
    {
        // An empty id stops each of these three calls. For the reorder one missing id is enough,
        // although "p1" is valid.
        m_live->updatePrank(prank("", "x", "A101G01", 1));
        m_live->deletePrank(prank("", "x", "A101G01", 1));
        m_live->changePrankOrder(prank("p1"), prank(""));
        QSignalSpy imOut(RImMgr::getInstance(), &RImMgr::sigRecvNewMsg);
        // A line whose check is answered after the live ended is not sent either.
        const QString filter = QStringLiteral("SensitiveWordCmd.sensitiveWordFilter");
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("LP10001"));
        // The delay holds the filter's answer back for 300 ms. That leaves time to see the request
        // arrive and then clear the room id while the line is still waiting; with an immediate
        // answer the line might be sent first.
        m_server.setReplyDelay(filter, 300);
        const auto late = m_live->sendRoomChatMsg("谢谢");
        QVERIFY(m_server.waitForRequest(filter));
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
        // The room id has to be looked at again once the filter has answered. A check made only
        // before the request would let this line through to a room that is no longer there.
        QVERIFY(peltra::test::settle(late).rejected);
        m_server.setReplyDelay(filter, 0);
        // The late line has already caused one filter request, so the count is remembered here.
        // The comparison further down then shows that the line typed without a room adds none.
        const int filtered = m_server.requests(filter).size();
        m_live->getRoomACRocketBoxInfo();
        // Out of a room, a room chat line (a thank-you after the live ended)
        // goes nowhere: no filter request, no IM message without a group.
        QVERIFY(!peltra::test::settle(m_live->sendRoomChatMsg("谢谢")).fulfilled);
        // The box can still be opened without a room: the room id goes out empty.
        m_live->shareAnnualCeremonyRocketBox("b1");
        QVERIFY(m_server.waitForRequest("ActivityCmd.shareAnnualCeremonyRocketBox"));
        // Starts with a non-empty value, so the comparison below passes only if the empty room id
        // was really read from the request.
        QString roomId = "unset";
        m_server.lastRequest("ActivityCmd.shareAnnualCeremonyRocketBox").message->getString("roomId", &roomId);
        QCOMPARE(roomId, QString());
        QVERIFY(m_server.requests("PrankCmd.updatePrank").isEmpty());
        QVERIFY(m_server.requests("PrankCmd.deletePrank").isEmpty());
        QVERIFY(m_server.requests("PrankCmd.changePrankOrder").isEmpty());
        QVERIFY(m_server.requests("ActivityCmd.getRoomACRocketBoxInfo").isEmpty());
        QCOMPARE(m_server.requests(filter).size(), filtered);
        QCOMPARE(imOut.count(), 0);
        // The refused reorder and the refused box query each leave exactly one log line. init()
        // clears the log, so lines of earlier cases cannot be counted.
        QCOMPARE(g_log.lines().filter(QStringLiteral("交换新整蛊项目失败，id为空")).size(), 1);
        QCOMPARE(g_log.lines().filter(QStringLiteral("更新穿云箭宝箱信息:房间号为空")).size(), 1);
    }

    // "code" matters only in rows that do not resolve, and at most one of the two text columns is
    // filled. For example, state 4008 with "a*c" resolves, sends nothing over IM and shows "a*c"
    // to the sender.
    void roomChatPassesTheFilterFirst_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("withData");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("resolved");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sentText"); // over IM; empty: nothing sent
        QTest::addColumn<QString>("localText"); // shown to the sender only
        QTest::newRow("passes") << 1 << true << "abc" << true << 0 << "abc" << QString();
        QTest::newRow("masked in place") << 1 << true << "a*c" << true << 0 << "a*c" << QString();
        // With a passing state but no filtered text, the line still goes out, with each typed
        // character masked: "abc" has three characters, so "***" is sent.
        QTest::newRow("no data masks all") << 1 << false << QString() << true << 0 << "***" << QString();
        // The promise resolves although nobody else gets the line, so a caller cannot tell a
        // blocked line from a sent one by the outcome.
        QTest::newRow("blocked: sender only") << 4008 << true << "a*c" << true << 0 << QString() << "a*c";
        QTest::newRow("refused") << 4013 << false << QString() << false << 4013 << QString() << QString();
        QTest::newRow("filter failed") << 2000 << false << QString() << false << 2000 << QString() << QString();
    }

    void roomChatPassesTheFilterFirst()
    {
        QFETCH(int, state);
        QFETCH(bool, withData);
        QFETCH(QString, data);
        QFETCH(bool, resolved);
        QFETCH(int, code);
        QFETCH(QString, sentText);
        QFETCH(QString, localText);
        const QString command = QStringLiteral("SensitiveWordCmd.sensitiveWordFilter");
        // A null message makes a reply that has a state and a text but no body. The same reply
        // text is given in each row, so the rows also show in which states it reaches the toast.
        m_server.onReply(command,
            LocalServerFixture::reply(
                state, withData ? message(command, { { "data", data } }) : RProtoMsgPtr(), QStringLiteral("服务器忙")));
        QSignalSpy imOut(RImMgr::getInstance(), &RImMgr::sigRecvNewMsg);
        QSignalSpy shown(m_live, &RLiveMgr::sigRecvLiveRoomMsg);
        QSignalSpy toast(m_live, &RLiveMgr::sigShowToast);

        const auto outcome = peltra::test::settle(m_live->sendRoomChatMsg("abc", { "10002" }, { "星河" }));
        QCOMPARE(outcome.fulfilled, resolved);
        // Both failing states reject with their own code but differ in what the user sees: 4013
        // has an empty error text and raises no toast, 2000 has the shared text and one toast.
        if (!resolved) {
            QCOMPARE(outcome.error.getCode(), code);
            // The shared error text of the state; the toast shows the reply's own text.
            QCOMPARE(outcome.error.getText(), state == 4013 ? QString() : QStringLiteral("失败"));
            QCOMPARE(toast.count(), state == 4013 ? 0 : 1);
            if (state != 4013) {
                QCOMPARE(toast.first().first().toString(), QStringLiteral("服务器忙"));
            }
        }
        if (sentText.isEmpty()) {
            // A sent message comes back through the IM library on the next turn of the loop.
            QCoreApplication::processEvents();
            // Absence cannot be waited for with QTRY_COMPARE. The second pass picks up events that
            // were posted while the first one ran.
            QCoreApplication::processEvents();
            QCOMPARE(imOut.count(), 0);
        } else {
            QTRY_COMPARE(imOut.count(), 1);
            const auto sent = imOut.first().first().value<QSharedPointer<RImMsg>>();
            QCOMPARE(sent->convId, kRoomId);
            const QJsonObject json = chatJson(sent);
            QCOMPARE(json.value("text").toString(), sentText);
            QCOMPARE(json.value("userId").toString(), kOwnId);
            // The caller passes the bare name; the "@" is added when the line is built, so "星河"
            // arrives as "@星河".
            QCOMPARE(json.value("extAt").toObject().value("atNames").toArray(), QJsonArray { "@星河" });
        }
        // The blocked line is announced straight through the manager's own signal and never
        // becomes an IM message. No waiting is needed, because a row with a local text has an
        // empty sent text and so has been through the two event passes above.
        if (!localText.isEmpty()) {
            QCOMPARE(shown.count(), 1);
            const auto local = shown.first().first().value<QSharedPointer<RImMsg>>();
            QCOMPARE(local->sendStatus, 2);
            QCOMPARE(chatJson(local).value("text").toString(), localText);
        }
    }

    // What the line says about its sender besides the text: the fans medal
    // always, the head stamp, show cards and colourful number only while the
    // sender has them.
    void roomChatCarriesTheSenderDecorations()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        // The own user record must be loaded before it can be dressed up; getMyUserInfo() is
        // checked for null on the next lines and then written to directly.
        QVERIFY(peltra::test::settle(users->requestUserOptList(kOwnId, true)).fulfilled);
        const QSharedPointer<rUserInfo> me = users->getMyUserInfo();
        QVERIFY(me);
        // The user record, the manager and the head stamps are shared by the whole run. The guard
        // is set up before the first change because a failing QCOMPARE returns at once, and the
        // decorations would otherwise show up in later cases.
        const auto restore = qScopeGuard([this, me, users] {
            m_live->m_fansMedal = FansMedalInfo();
            me->m_vipIdBgInfo = stVipIdBgInfo();
            me->m_cuteType.clear();
            users->setColorfulIdInfo(ColorfulIdInfo());
            users->setIdOuterShowCard(NumberSkinInfo());
            RHeadStampDataMgr::getInstance()->setUserHeadStamp(QString(), kOwnId);
        });
        m_live->m_fansMedal.renderMedal = 2;
        m_live->m_fansMedal.medalLevel = QStringLiteral("7");
        m_live->m_fansMedal.medalName = QStringLiteral("星团");

        // Builds the line without filtering or sending it, so the JSON can be examined without any
        // server reply.
        QJsonObject bare = chatJson(m_live->buildRoomChatMsg("hi", {}, {}, {}));
        QCOMPARE(bare.value("renderMedal").toInt(), 2);
        QCOMPARE(bare.value("medalLevel").toString(), QStringLiteral("7"));
        QCOMPARE(bare.value("medalName").toString(), QStringLiteral("星团"));
        QVERIFY(bare.contains("isCustomMedal"));
        // A decoration the sender does not have must be missing as a key, not present with an
        // empty value. The key is passed as the failure message, since the loop alone would not
        // tell which one was found.
        for (const char* key : { "headStamp", "vipIDBg", "hasOutShowCard", "vipIDColor", "vipIDGradientColors" }) {
            QVERIFY2(!bare.contains(QLatin1String(key)), key);
        }

        RHeadStampDataMgr::getInstance()->setUserHeadStamp(QStringLiteral("hs9"), kOwnId);
        me->m_cuteType = QStringLiteral("1");
        me->m_cuteId = QStringLiteral("88888"); // five characters: the middle card
        // The card offers three sizes, and the length of the number picks one: "88888" selects
        // "mBg" and its width "mBgWid", so "/m.png" and 72 are expected below. No font colour is
        // given, which is why the result has to be #FFFFFF.
        me->m_vipIdBgInfo.config = QStringLiteral(R"({"sBg":"/s.png","mBg":"/m.png","lBg":"/l.png","mBgWid":72})");
        me->m_vipIdBgInfo.overTime = 3600;
        users->setIdOuterShowCard(NumberSkinInfo { QString(), 60, QStringLiteral("{}") });
        // Two ways of expiring meet here. The colourful number has a point in time after which it
        // is spent, while the card's overTime and the second value of NumberSkinInfo are plain
        // numbers that count as spent at 0.
        ColorfulIdInfo colorful;
        colorful.propId = QStringLiteral("c1");
        colorful.idColors = QStringLiteral(R"({"colors":["#111111","#222222"],"fontColor":"#FF0000"})");
        colorful.expiry = QDateTime::currentDateTime().addSecs(600);
        users->setColorfulIdInfo(colorful);

        QJsonObject dressed = chatJson(m_live->buildRoomChatMsg("hi", {}, {}, {}));
        // Only the end of each image address is compared, so the case does not depend on the
        // server address in front of it.
        QVERIFY(dressed.value("headStamp").toString().endsWith(QStringLiteral("/hs9.png")));
        QVERIFY(dressed.value("vipIDBg").toString().endsWith(QStringLiteral("/m.png")));
        QCOMPARE(dressed.value("vipIDBgWidth").toInt(), 72);
        QCOMPARE(dressed.value("vipIDBgFontColor").toString(), QStringLiteral("#FFFFFF"));
        QCOMPARE(dressed.value("hasOutShowCard").toBool(), true);
        // "fontColor" becomes the single colour of the number and "colors" becomes its gradient,
        // so one setting fills two fields of the line.
        QCOMPARE(dressed.value("vipIDColor").toString(), QStringLiteral("#FF0000"));
        QCOMPARE(dressed.value("vipIDGradientColors").toArray(), (QJsonArray { "#111111", "#222222" }));

        // Spent decorations are not worn.
        colorful.expiry = QDateTime::currentDateTime().addSecs(-1);
        users->setColorfulIdInfo(colorful);
        me->m_vipIdBgInfo.overTime = 0;
        users->setIdOuterShowCard(NumberSkinInfo { QString(), 0, QStringLiteral("{}") });
        QJsonObject spent = chatJson(m_live->buildRoomChatMsg("hi", {}, {}, {}));
        // The head stamp is not in this list: it has no expiry in this case and is still set.
        for (const char* key : { "vipIDBg", "hasOutShowCard", "vipIDColor" }) {
            QVERIFY2(!spent.contains(QLatin1String(key)), key);
        }
    }

    // A friend text sent as it is: one conversation item carrying the
    // sender's summary, stamped with the server's clock.
    void friendTextCarriesTheSenderSummary()
    {
        QVERIFY(peltra::test::settle(rUserInfoManager::getInstance()->requestUserOptList(kOwnId, true)).fulfilled);
        // The heartbeat tells the manager the server's time in milliseconds. Setting it one hour
        // ahead makes a stamp taken from the local clock plainly wrong.
        m_live->sltHeartBeatStatus(1, QDateTime::currentMSecsSinceEpoch() + 3600 * 1000);
        // A new heartbeat with the present time takes the hour's difference away again, even when
        // a check below fails and returns early.
        const auto restore
            = qScopeGuard([this] { m_live->sltHeartBeatStatus(1, QDateTime::currentMSecsSinceEpoch()); });
        const QSharedPointer<RImMsg> msg = m_live->buildFriendTextMsg(QStringLiteral("10002"), QStringLiteral("你好"));
        // QCOMPARE wants both sides to have the same type, hence the cast of the enum value.
        QCOMPARE(msg->convType, int(kVUZConv_C2C));
        QCOMPARE(msg->convId, QStringLiteral("10002"));
        // The stamp is in seconds although the heartbeat came in milliseconds. Two seconds of
        // slack cover the time between building the message and reading the clock here.
        QVERIFY(qAbs(msg->msgTime - (QDateTime::currentSecsSinceEpoch() + 3600)) <= 2);
        QCOMPARE(msg->getMsgList().size(), 1);
        auto* item = qobject_cast<RCustomItem*>(msg->getMsgList().first());
        QVERIFY(item);
        QCOMPARE(item->displayText, QStringLiteral("你好"));
        QCOMPARE(item->kindTag, RImMsg::kKindText);
        QCOMPARE(QJsonDocument::fromJson(item->payload.toUtf8()).object().value("_id").toString(), kOwnId);
    }

    // "filterStatus" is "1" only where a passing line came back changed. A blocked line is
    // recorded with "0", the typed text and an extra "fakeSuccessful" field.
    void chatRecordsFollowTheFilter_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("chatInfo");
        QTest::addColumn<QString>("filterStatus");
        QTest::addColumn<bool>("fake");
        QTest::newRow("unchanged") << 1 << "abc"
                                   << "abc"
                                   << "0" << false;
        QTest::newRow("masked in place") << 1 << "a*c"
                                         << "a*c"
                                         << "1" << false;
        // The reply's "a*c" is what the sender sees on screen, but the record keeps "abc", so the
        // log shows what was really typed.
        QTest::newRow("blocked keeps the typed text") << 4008 << "a*c"
                                                      << "abc"
                                                      << "0" << true;
    }

    void chatRecordsFollowTheFilter()
    {
        QFETCH(int, state);
        QFETCH(QString, data);
        QFETCH(QString, chatInfo);
        QFETCH(QString, filterStatus);
        QFETCH(bool, fake);
        const QString command = QStringLiteral("SensitiveWordCmd.sensitiveWordFilter");
        m_server.onReply(command, LocalServerFixture::reply(state, message(command, { { "data", data } })));
        // The server's thread emits; the requests are kept on the test's.
        QList<RLocalHttpRequest> posted;
        // Lives on the test's thread, which makes the connection a queued one, so only this thread
        // touches the list. It is declared after the list and so destroyed before it, which ends
        // the connection while the list still exists.
        QObject context;
        connect(&m_server.server()->http(), &RLocalHttpServer::sigRequest, &context,
            [&posted](const RLocalHttpRequest& request) { posted << request; });
        // The switch makes the record carry "roomStatus" 1. That is the mark by which it is told
        // from records of earlier cases that are still on their way.
        m_live->m_speakSwitch = true;
        const auto outcome = peltra::test::settle(m_live->sendRoomChatMsg("abc"));
        QVERIFY(outcome.fulfilled);
        // Records of earlier lines may still be under way; this one is the locked room's.
        const auto lockedRecords = [&posted] {
            QList<RLocalHttpRequest> list;
            for (const RLocalHttpRequest& request : posted) {
                if (QUrlQuery(QString::fromUtf8(request.body)).queryItemValue("roomStatus") == "1") {
                    list << request;
                }
            }
            return list;
        };
        // The record is posted apart from the promise, so a resolved promise does not mean that it
        // has arrived. QTRY_COMPARE calls the lambda again on each try and thus sees requests
        // added meanwhile.
        QTRY_COMPARE(lockedRecords().size(), 1);
        // init() does not touch this switch. It is put back as soon as the record is in, so that
        // lines of later cases are not recorded as coming from a locked room.
        m_live->m_speakSwitch = false;
        const RLocalHttpRequest request = lockedRecords().first();
        QCOMPARE(request.path, QStringLiteral("/burySite/rrMessageRecord"));
        const QUrlQuery form(QString::fromUtf8(request.body));
        QCOMPARE(form.queryItemValue("chatInfo"), chatInfo);
        QCOMPARE(form.queryItemValue("chatType"), QStringLiteral("2"));
        QCOMPARE(form.queryItemValue("chatTypeName"), QStringLiteral("PC主播端视频房公聊"));
        QCOMPARE(form.queryItemValue("roomId"), kRoomId);
        QCOMPARE(form.queryItemValue("rrId"), kOwnId);
        QCOMPARE(form.queryItemValue("roomStatusStr"), QStringLiteral("上锁"));
        QCOMPARE(form.queryItemValue("filterStatus"), filterStatus);
        QCOMPARE(form.hasQueryItem("fakeSuccessful"), fake);
        // Signed with the key the client shares with the chat-log server (a setting, not code).
        const QString key = RGlobalConfig::getInstance()->getConfig(QStringLiteral("ChatLogSignSalt"));
        // Guards the comparison below: with the setting missing, both sides could agree on a
        // signature made without any key.
        QCOMPARE(key.size(), 16);
        // The signature is the upper-case hex MD5 of own id, recorded text, time and key, joined
        // without separators. The time is read back from the form because the client chooses it
        // while sending. In the masked row the text that is signed is "a*c", not "abc".
        const QByteArray sign = QCryptographicHash::hash(
            (kOwnId + chatInfo + form.queryItemValue("chatTime") + key).toUtf8(), QCryptographicHash::Md5)
                                    .toHex()
                                    .toUpper();
        QCOMPARE(form.queryItemValue("sign"), QString::fromLatin1(sign));
    }

    // Goes through the refusals in order: no message, a message for a group, then a text the
    // filter blocks. The first two must be turned down before the filter is asked.
    void friendMessageChecksAndFilters()
    {
        const auto none = peltra::test::settle(m_live->sendFriendMsg(QSharedPointer<RImMsg>()));
        QCOMPARE(none.text, QStringLiteral("好友消息为空"));

        QSharedPointer<RImMsg> group(new RImMsg());
        group->convType = kVUZConv_Group;
        group->convId = kRoomId;
        group->addTextItem("hi");
        const auto wrongType = peltra::test::settle(m_live->sendFriendMsg(group));
        QCOMPARE(wrongType.text, QStringLiteral("好友发送消息失败，类型必须为C2C"));
        // Checked before any reply is scripted: neither of the two refused messages may have
        // reached the filter.
        QVERIFY(m_server.requests("SensitiveWordCmd.sensitiveWordFilter").isEmpty());

        // A blocked friend text is shown in the conversation only, masked.
        const QString command = QStringLiteral("SensitiveWordCmd.sensitiveWordFilter");
        m_server.onReply(command, LocalServerFixture::reply(4008, message(command, { { "data", "**" } })));
        QSharedPointer<RImMsg> msg(new RImMsg());
        msg->convType = kVUZConv_C2C;
        msg->convId = QStringLiteral("10002");
        msg->addTextItem("hi");
        QSignalSpy imOut(RImMgr::getInstance(), &RImMgr::sigRecvNewMsg);
        const auto blocked = peltra::test::settle(m_live->sendFriendMsg(msg));
        QVERIFY(blocked.fulfilled);
        // The receiver of the filter request is the conversation id of the message, that is the
        // friend's user id.
        QJsonObject sent = m_server.lastRequest(command).message->toJsonObject();
        QCOMPARE(sent.value("receiverId").toString(), QStringLiteral("10002"));
        QCOMPARE(sent.value("sensitiveType").toInt(), 1);
        QCOMPARE(sent.value("sourceType").toInt(), 1002);
        QTRY_COMPARE(imOut.count(), 1);
        QCOMPARE(msg->sendStatus, int(RImMsg::kSendSuccess)); // shown, never sent
        // The caller's own message object is changed, not a copy: "hi" in the message passed in
        // has become "**" by the time the promise has settled.
        QCOMPARE(msg->getPureText(), QStringLiteral("**"));
    }

    // A passing state without a message resolves to true, so a text for which no verdict came is
    // treated as refused rather than let through.
    void wordCheckReplies_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<int>("expected"); // 1 true, 0 false, -1 rejected
        // The verdict is true for a refused text.
        QTest::newRow("no verdict counts as refused") << 1 << QJsonObject() << false << 1;
        QTest::newRow("refused") << 1 << QJsonObject { { "data", true } } << true << 1;
        QTest::newRow("passed") << 1 << QJsonObject { { "data", false } } << true << 0;
        QTest::newRow("failed") << 3100 << QJsonObject() << false << -1;
    }

    void wordCheckReplies()
    {
        QFETCH(int, state);
        QFETCH(QJsonObject, fields);
        QFETCH(bool, withMessage);
        QFETCH(int, expected);
        const QString command = QStringLiteral("SensitiveWordCmd.checkSensitiveWord");
        m_server.onReply(command,
            LocalServerFixture::reply(
                state, withMessage ? message(command, fields) : RProtoMsgPtr(), QStringLiteral("含有敏感词")));
        QSignalSpy toast(m_live, &RLiveMgr::sigShowToast);
        // -2 stands for "not settled yet" and is what the wait below watches. -3 is a rejection
        // with some other code than the scripted state, so that it cannot pass as the expected -1.
        int result = -2;
        m_live->checkSensitiveWord("x", 1)
            .then([&](bool value) { result = value ? 1 : 0; })
            .fail([&](const RRPromiseError& error) { result = error.getCode() == state ? -1 : -3; });
        QTRY_VERIFY(result != -2);
        QCOMPARE(result, expected);
        // A refusing verdict raises no toast; that is left to the caller. Only a failed request
        // shows one, with the text of the reply.
        QCOMPARE(toast.count(), expected == -1 ? 1 : 0);
        if (expected == -1) {
            QCOMPARE(toast.first().first().toString(), QStringLiteral("含有敏感词"));
        }
    }

    // The local server's verdict reads as the client reads it: true refuses.
    void localServerWordVerdict_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain text") << "晚上好" << false;
        // The server treats two kinds of words differently when filtering chat, but in this
        // yes-or-no check both come back as true.
        QTest::newRow("masked word") << "你这个笨蛋" << true;
        QTest::newRow("refused word") << "含违禁词的签名" << true;
        QTest::newRow("empty text") << "" << false;
    }

    // No reply is scripted, so the answer is the local server's own. This ties its rule to the
    // client's reading, which the scripted rows above cannot do.
    void localServerWordVerdict()
    {
        QFETCH(QString, text);
        QFETCH(bool, refused);
        int result = -1;
        m_live->checkSensitiveWord(text, 1).then([&](bool value) { result = value ? 1 : 0; });
        QTRY_VERIFY(result != -1);
        QCOMPARE(result == 1, refused);
    }

    // Both rows get the same reply, in which the gift of "b" is gone. The own menu shows such an
    // item so that its owner can change it; a menu of someone else leaves it out.
    void prankListFillsTheModel_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("own menu keeps a gone gift") << kOwnId << QStringList { "a", "b", "c" };
        QTest::newRow("other anchor's menu drops it") << "10002" << QStringList { "a", "c" };
    }

    void prankListFillsTheModel()
    {
        QFETCH(QString, userId);
        QFETCH(QStringList, ids);
        const QString command = QStringLiteral("PrankCmd.getPrankList");
        // Each item has its task: "a" carries encoded text, "b" a gone gift, and "c" nothing but
        // an id, to show the values used for missing fields. The recommend list is absent from the
        // reply.
        m_server.onReply(command,
            LocalServerFixture::reply(1,
                message(command,
                    { { "list",
                          QJsonArray { prankItem("a", "%E7%8C%AB%20a+b"), prankItem("b", "gone", 0),
                              QJsonObject { { "id", "c" } } } },
                        { "popularList", QJsonArray { prankItem("h", "pop") } } })));
        rNewPrankModel* model = m_live->getNewPrankModel();
        const auto outcome = peltra::test::settle(m_live->getPrankList(userId, 0));
        QVERIFY(outcome.fulfilled);
        QStringList got;
        for (const NewPrankInfo& item : model->prankItems()) {
            got << item.id;
        }
        QCOMPARE(got, ids);
        const NewPrankInfo first = model->prankItems().first();
        // "%E7%8C%AB%20a+b" is decoded to "猫 a+b". The plus sign stays a plus: this is
        // percent-decoding, not form decoding, which would turn it into a space.
        QCOMPARE(first.prankContent, QStringLiteral("猫 a+b"));
        QCOMPARE(first.recommend, 4);
        QCOMPARE(first.diamond, qint64(20));
        const NewPrankInfo bare = model->prankItems().last();
        // A missing "giftValid" is read as 1. Without that default, "c" would count as gone and
        // vanish from the other anchor's menu.
        QCOMPARE(bare.giftValid, 1);
        QCOMPARE(bare.giftNum, 0);
        QCOMPARE(model->popularItems().size(), 1);
        QCOMPARE(model->popularItems().first().recommend, 0); // only the menu's items carry it
        QVERIFY(model->recommendItems().isEmpty());

        // A failing state changes nothing and rejects; no message empties the menu.
        m_server.onReply(command, LocalServerFixture::reply(2000));
        const auto failed = peltra::test::settle(m_live->getPrankList(userId, 0));
        QCOMPARE(failed.error.getCode(), 2000);
        // The rows of the earlier successful reply are still there: three for the own menu, two
        // for the other anchor's.
        QCOMPARE(model->rowCount(), ids.size());
        QCOMPARE(g_log.lines().filter(QStringLiteral("请求新整蛊列表失败===>2000")).size(), 1);
        m_server.onReply(command, LocalServerFixture::reply(1));
        const auto empty = peltra::test::settle(m_live->getPrankList(userId, 0));
        // A passing state without a message counts as an empty menu and not as an error, so the
        // promise resolves while both lists are cleared.
        QVERIFY(empty.fulfilled);
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(model->popularItems().isEmpty());
    }

    // Runs against the server's stored menu, and each edit builds on the one before: update p2,
    // swap p1 and p3, delete p2. The order of the steps cannot be changed without changing the
    // expected rows.
    void prankEditsReachTheModel()
    {
        // The world's own menu: p1, p2, p3.
        rNewPrankModel* model = m_live->getNewPrankModel();
        const auto loaded = peltra::test::settle(m_live->getPrankList(kOwnId, 0));
        QVERIFY(loaded.fulfilled);
        QCOMPARE(model->rowCount(), 3);
        QSignalSpy action(m_live, &RLiveMgr::sigNewPrankAction);

        // The 999 is there to be ignored. The model works the value out again from the gift list:
        // a price of 10 times a count of 3 gives 30.
        m_live->updatePrank(withDiamond(prank("p2", "新的", "A106G01", 3), 999));
        QTRY_COMPARE(action.count(), 1);
        QCOMPARE(action.first(), (QList<QVariant> { true, QStringLiteral("修改成功") }));
        const NewPrankInfo updated = model->prankItems().at(1);
        QCOMPARE(updated.prankContent, QStringLiteral("新的"));
        QCOMPARE(updated.diamond, qint64(RGiftListMgr::getInstance()->getGiftInfoById("A106G01").price) * 3);
        QCOMPARE(updated.diamond, qint64(30));

        m_live->changePrankOrder(prank("p1"), prank("p3"));
        // The two items trade places, so p1, p2, p3 becomes p3, p2, p1. The model changes only
        // after the server has answered, hence the wait.
        QTRY_COMPARE(model->prankItems().first().id, QStringLiteral("p3"));
        QCOMPARE(model->prankItems().last().id, QStringLiteral("p1"));
        m_live->deletePrank(prank("p2"));
        QTRY_COMPARE(model->rowCount(), 2);

        // Failed edits: add and update tell the editor, delete and reorder only log.
        m_server.onReply("PrankCmd.addPrank", LocalServerFixture::reply(2000));
        m_server.onReply("PrankCmd.deletePrank", LocalServerFixture::reply(2000));
        action.clear();
        m_live->addPrank(prank("", "x", "A101G01", 1), QString());
        m_live->deletePrank(prank("p3", "y"));
        // Both failures have to be in before the count of signals means anything. The log line
        // shows that the delete has failed; the single signal must then be the one from the add.
        QTRY_COMPARE(g_log.lines().filter(QStringLiteral("删除新整蛊项失败===>2000")).size(), 1);
        QTRY_COMPARE(action.count(), 1);
        QCOMPARE(action.first(), (QList<QVariant> { false, QStringLiteral("失败") }));
        QCOMPARE(model->rowCount(), 2);
        QVERIFY(g_log.lines().filter(QStringLiteral("增加新整蛊项失败===>2000 失败")).first().contains("x"));

        // A successful add reloads the menu from the server.
        m_server.server()->reset();
        action.clear();
        m_live->addPrank(prank("", "加一项", "A101G01", 1), QString());
        QTRY_COMPARE(action.count(), 1);
        QCOMPARE(action.first(), (QList<QVariant> { true, QStringLiteral("添加成功") }));
        // The reset removes the scripted failures, but the stored menu keeps its edits: p3 and p1
        // are left, and the new item makes three. With no place given it comes last.
        QTRY_COMPARE(model->rowCount(), 3);
        QCOMPARE(model->prankItems().last().prankContent, QStringLiteral("加一项"));
    }

    // Moving means swapping, not shifting. Taking "d" to "a" in "abcd" gives "dbca", where a shift
    // would give "dabc". An item swapped with itself counts as done; an unknown or empty id
    // changes nothing and returns false.
    void prankModelSwapsItems_data()
    {
        QTest::addColumn<QString>("moved");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("order");
        QTest::newRow("neighbours") << "b"
                                    << "c" << true << "acbd";
        QTest::newRow("apart, upwards") << "d"
                                        << "a" << true << "dbca";
        QTest::newRow("apart, downwards") << "a"
                                          << "c" << true << "cbad";
        QTest::newRow("itself") << "b"
                                << "b" << true << "abcd";
        QTest::newRow("unknown id") << "b"
                                    << "x" << false << "abcd";
        QTest::newRow("empty id") << ""
                                  << "b" << false << "abcd";
    }

    void prankModelSwapsItems()
    {
        QFETCH(QString, moved);
        QFETCH(QString, target);
        QFETCH(bool, done);
        QFETCH(QString, order);
        // A model of its own, so neither the server nor the manager's menu plays a part.
        rNewPrankModel model;
        // Follows the model's signals through the whole case and reports a test failure when rows
        // are changed without the matching announcements, which would upset an attached view.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const QChar id : QStringLiteral("abcd")) {
            // An empty place adds at the end, so the starting order is a, b, c, d.
            model.addPrankItem(prank(id), QString());
        }
        QCOMPARE(model.movePrankItem(moved, target), done);
        QString got;
        for (int row = 0; row < model.rowCount(); ++row) {
            // Reads through data() and the id role, the way a view does, instead of looking into
            // the item list.
            got += model.data(model.index(row), rNewPrankModel::IdRole).toString();
        }
        QCOMPARE(got, order);
    }

    void panelListWarnsOfGoneGifts()
    {
        // The signed-in account, cached without a nickname.
        bool cached = false;
        rUserInfoManager::getInstance()->requestUserDetail(kOwnId, false, 0).then([&] { cached = true; });
        // The lookup in the user cache below is only good once the request has finished; before
        // that the record might not be there.
        QTRY_VERIFY(cached);
        const QSharedPointer<rUserInfo> me = rUserInfoManager::getInstance()->getUserInfo(kOwnId);
        QVERIFY(me);
        // With the nickname empty, the warning has to name the account by its id, which is what
        // the comparison below expects.
        me->m_strNickName.clear();
        const QString command = QStringLiteral("PrankCmd.getPrankList");
        QSignalSpy tip(m_live, &RLiveMgr::sigPrankGiftInvalidTip);
        m_server.onReply(command,
            LocalServerFixture::reply(
                1, message(command, { { "list", QJsonArray { prankItem("a", "x", 0), prankItem("b", "y", 0) } } })));
        m_live->getPrankListForPanel();
        QTRY_COMPARE(tip.count(), 1);
        // The 2 counts the items whose gift is gone, here both of them: there is one warning for
        // the menu, not one for each item.
        QCOMPARE(tip.first(), (QList<QVariant> { kOwnId, 2 }));

        m_server.onReply(command,
            LocalServerFixture::reply(1, message(command, { { "list", QJsonArray { prankItem("a", "x") } } })));
        m_live->getPrankListForPanel();
        // The first load has already been recorded under this command, so the wait is for two
        // requests.
        QVERIFY(m_server.waitForRequest(command, 2));
        // The own menu keeps items with gone gifts, so it had two rows. The drop to one shows that
        // the second reply has been handled, and only then is it meaningful that no further
        // warning came.
        QTRY_COMPARE(m_live->getNewPrankModel()->rowCount(), 1);
        QCOMPARE(tip.count(), 1);
    }

    // The second ticket count is the highest one below the maximum, so a tie does not count as
    // second: 5, 5, 3 gives 5 and 3, in whatever order they come. With a single option it is 0.
    void runningVoteIsRead_data()
    {
        QTest::addColumn<int>("subjectType");
        QTest::addColumn<int>("votingType");
        QTest::addColumn<QVector<int>>("tickets");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("max");
        QTest::addColumn<qint64>("second");
        QTest::newRow("tie first") << 1 << 1 << QVector<int> { 5, 5, 3 } << "主题单选" << qint64(5) << qint64(3);
        QTest::newRow("tie last") << 2 << 5 << QVector<int> { 3, 5, 5 } << "主播钻石" << qint64(5) << qint64(3);
        QTest::newRow("one option") << 1 << 3 << QVector<int> { 7 } << "主题礼物" << qint64(7) << qint64(0);
        // The kind's name depends on subject type and voting type together. Voting type 1 has a
        // name under subject type 1 but none under 2, and without a name the vote counts as not
        // running.
        QTest::newRow("no options, unknown kind") << 2 << 1 << QVector<int>() << QString() << qint64(0) << qint64(0);
    }

    void runningVoteIsRead()
    {
        QFETCH(int, subjectType);
        QFETCH(int, votingType);
        QFETCH(QVector<int>, tickets);
        QFETCH(QString, name);
        QFETCH(qint64, max);
        QFETCH(qint64, second);
        // The options share one id and one text because only their ticket counts matter here.
        QJsonArray options;
        for (int ticket : tickets) {
            options.append(QJsonObject {
                { "option", QJsonObject { { "optionId", "o" }, { "content", "c" } } }, { "optionTicket", ticket } });
        }
        const QString command = QStringLiteral("RoomCmd.getRoomVoteSubjectInfo");
        m_server.onReply(command,
            LocalServerFixture::reply(1,
                message(command,
                    { { "config",
                          QJsonObject { { "voteId", "v9" }, { "subjectType", subjectType },
                              { "votingType", votingType },
                              { "giftTickets",
                                  QJsonArray { QJsonObject { { "giftId", "A101G01" }, { "ticket", 2 } } } } } },
                        { "options", options }, { "totalTicket", 40 } })));
        const auto outcome = peltra::test::settle(m_live->getRoomVoteSubjectInfo(kRoomId));
        QVERIFY(outcome.fulfilled);
        const stVotingInfo& info = m_live->m_votingInfo;
        QCOMPARE(info.typeName, name);
        // Whether a vote is running follows from the kind's name. The other fields, such as the
        // vote id, are filled in even when the kind is unknown.
        QCOMPARE(info.hasVote, !name.isEmpty());
        QCOMPARE(info.voteId, QStringLiteral("v9"));
        QCOMPARE(info.maxTicket, max);
        QCOMPARE(info.secondTicket, second);
        QCOMPARE(info.options.size(), tickets.size());
        QCOMPARE(info.giftTickets.size(), 1);
        QCOMPARE(info.giftTickets.first().ticket, 2);
        // The total is taken from the reply and not added up: the options of the first row make
        // 13, yet 40 is expected.
        QCOMPARE(info.totalTicket, qint64(40));
        // Neither field is in the reply, so both have to read as 0.
        if (!info.options.isEmpty()) {
            QCOMPARE(info.options.first().rank, 0);
            QCOMPARE(info.options.first().userJoinTicket, qint64(0));
        }
    }

    // State 3246 means that no vote is running. It is a regular answer and resolves, while a
    // passing state without a message is an error and rejects with code 0.
    void voteFailuresKeepTheRecord_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("resolved");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("no vote") << 3246 << true << 0 << QString();
        QTest::newRow("failed") << 2000 << false << 2000 << QStringLiteral("失败");
        QTest::newRow("no message") << 1 << false << 0 << QStringLiteral("ProtoMessage is null, state = 1");
    }

    void voteFailuresKeepTheRecord()
    {
        QFETCH(int, state);
        QFETCH(bool, resolved);
        QFETCH(int, code);
        QFETCH(QString, text);
        // The record is filled by hand first, so that it can be seen what a reply leaves alone.
        m_live->m_votingInfo = stVotingInfo();
        m_live->m_votingInfo.hasVote = true;
        m_live->m_votingInfo.title = QStringLiteral("上一次");
        m_server.onReply("RoomCmd.getRoomVoteSubjectInfo", LocalServerFixture::reply(state));
        const auto outcome = peltra::test::settle(m_live->getRoomVoteSubjectInfo(kRoomId));
        QCOMPARE(outcome.fulfilled, resolved);
        if (!resolved) {
            QCOMPARE(outcome.error.getCode(), code);
            QCOMPARE(outcome.error.getText(), text);
        }
        // Only the "no vote" row clears the flag; after a failure the last known vote goes on
        // being shown. The title stays in each row, so an old title alone does not mean that a
        // vote is running.
        QCOMPARE(m_live->m_votingInfo.hasVote, !resolved);
        QCOMPARE(m_live->m_votingInfo.title, QStringLiteral("上一次"));
    }

    void voteHistoryAppendsNewVotesOnly()
    {
        VoteRecordDataModel* model = m_live->getVoteRecordModel();
        // The model belongs to the manager and outlives the cases, so rows from elsewhere have to
        // go before the first page is counted.
        model->clearRecords();
        const auto first = peltra::test::settle(m_live->getRoomVoteSubjectInfosHistory(kRoomId, true, QString(), 5));
        QVERIFY(first.fulfilled);
        QCOMPARE(model->recordList(), (QVector<QString> { "v2", "v1" }));
        const VoteRecordInfo hidden = model->recordById("v1");
        // v1 is a hidden vote. It is listed because the call asks for hidden votes with its second
        // argument.
        QVERIFY(hidden.isHidden);
        QCOMPARE(hidden.options.first().content, QStringLiteral("唱歌"));
        QCOMPARE(hidden.options.first().optionTicket, qint64(8));

        // A page repeating a listed vote adds no second row; a row without
        // "isHidden" reads false.
        const QString command = QStringLiteral("RoomCmd.getRoomVoteSubjectInfosHistory");
        m_server.onReply(command,
            LocalServerFixture::reply(1,
                message(command,
                    { { "votes",
                        QJsonArray { QJsonObject { { "config", QJsonObject { { "voteId", "v1" } } } },
                            QJsonObject { { "config", QJsonObject { { "voteId", "v0" } } },
                                { "options", QJsonArray { QJsonObject { { "optionTicket", 3 } } } } } } } })));
        const auto next = peltra::test::settle(m_live->getRoomVoteSubjectInfosHistory(kRoomId, true, "v1", 5));
        QVERIFY(next.fulfilled);
        // The page brought v1 and v0, but v1 is listed already, so one row is added. Its place
        // shows that new rows go to the end, after the older pages.
        QCOMPARE(model->recordList(), (QVector<QString> { "v2", "v1", "v0" }));
        QVERIFY(!model->recordById("v0").isHidden);
        QCOMPARE(model->recordById("v0").options.first().rank, 0);

        // Unlike the prank menu, a history page without a message is an error. The three rows
        // loaded so far must survive it.
        m_server.onReply(command, LocalServerFixture::reply(1));
        const auto none = peltra::test::settle(m_live->getRoomVoteSubjectInfosHistory(kRoomId, true, "v0", 5));
        QCOMPARE(none.error.getText(), QStringLiteral("ProtoMessage is null, state = 1"));
        QCOMPARE(g_log.lines().filter(QStringLiteral("获取投票记录列表失败: ProtoMessage is null")).size(), 1);
        QCOMPARE(model->recordList().size(), 3);
    }

    void votesSettle_data()
    {
        QTest::addColumn<bool>("gift");
        QTest::addColumn<int>("state");
        QTest::newRow("free vote taken") << false << 1;
        QTest::newRow("free vote refused") << false << 2000;
        QTest::newRow("gift vote taken") << true << 1;
        QTest::newRow("gift vote refused") << true << 2000;
    }

    void votesSettle()
    {
        QFETCH(bool, gift);
        QFETCH(int, state);
        const QString command
            = gift ? QStringLiteral("RoomCmd.subjectGiftVote") : QStringLiteral("RoomCmd.subjectVote");
        // The reply has no message, only a state. For both kinds of vote the state alone decides
        // the outcome.
        m_server.onReply(command, LocalServerFixture::reply(state));
        const auto outcome = peltra::test::settle(
            gift ? m_live->subjectGiftVote(kRoomId, "10002", "A101G01", 2, "o1") : m_live->subjectVote(kRoomId, "o1"));
        QCOMPARE(outcome.fulfilled, state == 1);
        // The tag starts the log lines of each kind. Filtering by substring keeps them apart,
        // since "subjectVote" does not occur in "subjectGiftVote".
        const QString tag = gift ? QStringLiteral("subjectGiftVote") : QStringLiteral("subjectVote");
        if (state == 1) {
            QCOMPARE(g_log.lines().filter(tag + " success").size(), 1);
        } else {
            QCOMPARE(outcome.error.getCode(), state);
            // The blank after "fail" matters: without it the filter would also match the "fail2"
            // line and count two.
            QCOMPARE(g_log.lines().filter(tag + " fail ").size(), 1);
            const QStringList second = g_log.lines().filter(tag + " fail2");
            QCOMPARE(second.size(), 1);
            // The second line has to name the option, so that a failed vote can be traced in the
            // log.
            QVERIFY(second.first().contains("o1"));
        }
    }

    void rocketBoxState()
    {
        const QString command = QStringLiteral("ActivityCmd.getRoomACRocketBoxInfo");
        QSignalSpy update(m_live, &RLiveMgr::sigRocketBoxInfoUpdate);
        m_server.onReply(command,
            LocalServerFixture::reply(1, message(command, { { "boxNum", 2 }, { "overTime", 90 }, { "boxId", "b2" } })));
        m_live->getRoomACRocketBoxInfo();
        QTRY_COMPARE(update.count(), 1);
        const ActivityInfo info = update.first().first().value<ActivityInfo>();
        QCOMPARE(info.num, 2);
        QCOMPARE(info.overTime, 90);
        QCOMPARE(info.boxId, QStringLiteral("b2"));
        // The reply does not mention an opened state, so the box must be reported as still closed.
        QVERIFY(!info.isOpen);

        m_server.onReply(command, LocalServerFixture::reply(2000));
        m_live->getRoomACRocketBoxInfo();
        // A failed query emits nothing, so its log line is what can be waited for. After it, the
        // signal count must still be the one from the first query.
        QTRY_COMPARE(g_log.lines().filter(QStringLiteral("更新穿云箭宝箱信息 失败 2000")).size(), 1);
        QCOMPARE(update.count(), 1);
    }

    // Opening a box also follows the room's anchor, but only for a user who is in a room and does
    // not follow yet. The first row shows that this happens even when the opening itself fails.
    void rocketBoxOpening_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("inRoom");
        QTest::addColumn<bool>("followed");
        QTest::addColumn<bool>("followRequest");
        QTest::newRow("failed, anchor not followed") << 2000 << true << false << true;
        QTest::newRow("won, anchor followed") << 1 << true << true << false;
        QTest::newRow("won, not in a room") << 1 << false << false << false;
    }

    void rocketBoxOpening()
    {
        QFETCH(int, state);
        QFETCH(bool, inRoom);
        QFETCH(bool, followed);
        QFETCH(bool, followRequest);
        const QString anchorId = QStringLiteral("10002");
        // The anchor is put into the user cache by hand, because the follow flag there decides
        // whether a follow request is needed.
        auto anchor = QSharedPointer<rUserInfo>::create(anchorId);
        anchor->m_livefocus = followed;
        rUserInfoManager::getInstance()->addUserInfo(anchor);
        m_live->m_isInRoom = inRoom;
        m_live->m_liveMode = 2;
        m_live->m_liveAnchorId = anchorId;
        m_server.onReply("LiveRoomCmd.addFollow", LocalServerFixture::reply(1));
        const QString command = QStringLiteral("ActivityCmd.shareAnnualCeremonyRocketBox");
        m_server.onReply(command,
            LocalServerFixture::reply(state,
                state == 1 ? message(command, { { "giftId", "A107G01" }, { "count", 2 }, { "worth", 520 } })
                           : RProtoMsgPtr()));
        QSignalSpy opened(m_live, &RLiveMgr::sigOpenRocketBox);
        m_live->shareAnnualCeremonyRocketBox("b1");
        QTRY_COMPARE(opened.count(), 1);
        // The signal carries success first and the prize second. After a failure it is still
        // emitted, with an empty gift id and zero for count and worth.
        const RocketBoxOpenInfo prize = opened.first().at(1).value<RocketBoxOpenInfo>();
        QCOMPARE(opened.first().first().toBool(), state == 1);
        QCOMPARE(prize.giftId, state == 1 ? QStringLiteral("A107G01") : QString());
        QCOMPARE(prize.count, state == 1 ? 2 : 0);
        QCOMPARE(prize.worth, state == 1 ? 520 : 0);
        if (followRequest) {
            QVERIFY(m_server.waitForRequest("LiveRoomCmd.addFollow"));
            QCOMPARE(m_server.lastRequest("LiveRoomCmd.addFollow").message->toJsonObject(),
                (QJsonObject { { "userId", anchorId }, { "flag", true } }));
        } else {
            QVERIFY(m_server.requests("LiveRoomCmd.addFollow").isEmpty());
        }
    }

    // The payload's "userId" must match the real sender and the message must be for the current
    // room; otherwise it is dropped without a signal. Menu and item lines are told from chat by
    // the marker at the start of their text.
    void incomingRoomChatIsChecked_data()
    {
        QTest::addColumn<QString>("roomId");
        QTest::addColumn<QString>("senderId");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("expected"); // chat, menu, item or none
        QTest::newRow("chat line") << kRoomId << "10003" << chatPayload("10003", "你好") << "chat";
        QTest::newRow("claims another author") << kRoomId << "10003" << chatPayload("10004", "你好") << "none";
        QTest::newRow("names no author") << kRoomId << "10003"
                                         << QJsonDocument(QJsonObject { { "text", "x" } }).toJson() << "none";
        QTest::newRow("other room") << "20002"
                                    << "10003" << chatPayload("10003", "你好") << "none";
        QTest::newRow("not JSON") << kRoomId << "10003" << QByteArray("[1,2") << "none";
        QTest::newRow("prank menu") << kRoomId << "10002"
                                    << chatPayload("10002", QStringLiteral("[/////整蛊菜单/////]===10002")) << "menu";
        // A menu announcement never becomes a chat line: a user announces
        // the own menu; one naming another user's menu is dropped.
        QTest::newRow("prank menu of a viewer, announced by that viewer")
            << kRoomId << "10003" << chatPayload("10003", QStringLiteral("[/////整蛊菜单/////]===10003")) << "menu";
        QTest::newRow("prank menu marker naming the anchor, from a viewer")
            << kRoomId << "10003" << chatPayload("10003", QStringLiteral("[/////整蛊菜单/////]===10002")) << "none";
        QTest::newRow("prank menu of another anchor")
            << kRoomId << "10002" << chatPayload("10002", QStringLiteral("[/////整蛊菜单/////]===10004")) << "none";
        QTest::newRow("prank menu marker without an id")
            << kRoomId << "10003" << chatPayload("10003", QStringLiteral("[/////整蛊菜单/////]===")) << "none";
        QTest::newRow("prank item") << kRoomId << "10003"
                                    << chatPayload("10003", QStringLiteral("[/////整蛊消息/////]==*==学猫叫"))
                                    << "item";
    }

    void incomingRoomChatIsChecked()
    {
        QFETCH(QString, roomId);
        QFETCH(QString, senderId);
        QFETCH(QByteArray, payload);
        QFETCH(QString, expected);
        // Joined room 10002's room as a viewer.
        m_live->m_liveMode = 2;
        m_live->m_roomAnchorId = QStringLiteral("10002");
        QSignalSpy chat(m_live, &RLiveMgr::sigRecvLiveRoomMsg);
        QSignalSpy menu(m_live, &RLiveMgr::sigSendOrRecvPrankMenu);
        QSignalSpy item(m_live, &RLiveMgr::sigSelectedPrankItem);
        // Emitting the IM library's signal directly stands in for a received message. The counts
        // are read right after it, so the manager has to handle the message within the emit.
        emit RImMgr::getInstance()->sigRecvNewMsg(groupMessage(roomId, senderId, payload));
        // The three counts are checked together, so a marker line that also appeared as chat would
        // fail.
        QCOMPARE(chat.count(), expected == "chat" ? 1 : 0);
        QCOMPARE(menu.count(), expected == "menu" ? 1 : 0);
        QCOMPARE(item.count(), expected == "item" ? 1 : 0);
        if (expected == "item") {
            // Only the part after the marker is passed on: "[/////整蛊消息/////]==*==学猫叫" gives "学猫叫".
            QCOMPARE(item.first().at(1).toString(), QStringLiteral("学猫叫"));
        }
        if (expected == "menu") {
            // The announced menu is that of the sender. For the viewer's row this is 10003,
            // although the room belongs to 10002.
            QCOMPARE(menu.first().first().toJsonObject().value(QStringLiteral("anchorId")).toString(), senderId);
        }
        // init() does not reset the room's anchor, so it is cleared here for the cases that
        // follow.
        m_live->m_roomAnchorId.clear();
    }

    // A notice needs three things: the notice account's conversation, that account as the sender,
    // and at least one part after the id. Whatever lacks one of them is passed on as an ordinary
    // friend message.
    void systemNoticesAndFriendMessages_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("notice");
        QTest::newRow("notice") << "10004"
                                << "10004"
                                << "5#newMsg,7,a,b" << true;
        QTest::newRow("notice with two parts") << "10004"
                                               << "10004"
                                               << "5#newMsg,7" << false;
        QTest::newRow("notice text from a user") << "10003"
                                                 << "10003"
                                                 << "5#newMsg,7,a" << false;
        QTest::newRow("own line to the notice account") << "10004" << kOwnId << "5#newMsg,7,a" << false;
    }

    void systemNoticesAndFriendMessages()
    {
        QFETCH(QString, from);
        QFETCH(QString, sender);
        QFETCH(QString, text);
        QFETCH(bool, notice);
        QSharedPointer<RImMsg> msg(new RImMsg());
        msg->convType = kVUZConv_C2C;
        msg->convId = from;
        msg->senderId = sender;
        msg->addTextItem(text);
        QSignalSpy red(m_live, &RLiveMgr::sigSysMessageRedPoint);
        QSignalSpy friendMsg(m_live, &RLiveMgr::sigRecvFriendMsg);
        emit RImMgr::getInstance()->sigRecvNewMsg(msg);
        // Each message leads to exactly one of the two signals, so a notice never shows up in a
        // chat and a failed notice is not lost.
        QCOMPARE(red.count(), notice ? 1 : 0);
        QCOMPARE(friendMsg.count(), notice ? 0 : 1);
        if (notice) {
            // "5#newMsg,7,a,b" is split at the commas: "7" is the first value of the signal and
            // the remaining parts form the list.
            QCOMPARE(red.first(), (QList<QVariant> { "7", QStringList { "a", "b" } }));
        }
    }

private:
    LocalServerFixture m_server;
    // Points to the manager's single instance, which the test does not own. It is set as the last
    // step of initTestCase().
    RLiveMgr* m_live = nullptr;
};

PELTRA_TEST_MAIN(TestLiveChat)
#include "tst_livechat.moc"
