// The user cache and the own account figures against the local server:
// records land once and are shared, refreshes announce themselves once,
// look-ups send nothing, failures leave the cache alone and reject with the
// state's text.
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/MessageBoxes.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include "app/startup/RStartupHooks.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "service/users/rUserNotice.h"
#include "widgets/MyMessageBox.h"
#include "widgets/rSignalsMgr.h"

#include <QApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::settle;
using peltra::test::syncWithServer;

namespace {

// The type is the same whichever update method gets the message; the fields decide. Callers pass
// data() of the temporary, which lives until the end of their statement.
RProtoMsgPtr userMessage(const QJsonObject& fields)
{
    return LocalServerFixture::message(QStringLiteral("MyCmd.getUserDetail"), fields);
}

} // namespace

// The server is reset before each test, but the user cache is a singleton that nothing here
// empties, so records stay from one function to the next. Tests that need an unknown user
// therefore take an id of their own, such as "u100" or "u200". Order matters as well, and Qt Test
// runs the slots as declared: lookUpsSendNothing() needs "10002" uncached, while
// ownOptionsAreFollowedByTheLevelRecord() requests that user later.
class TestUserCache : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy can record an argument only if its type is known to the meta-type system;
        // tests below read this one back from the spies.
        qRegisterMetaType<E_DataUpdateType>("E_DataUpdateType");
        QVERIFY(m_server.start());
        // The cache treats this id as the own user, whose record is kept apart from the others.
        config(QStringLiteral("userId"), QStringLiteral("10001"));
        // The cloak can be changed outside a room only, so the tests start without one.
        config(QStringLiteral("roomId"), QString());
    }

    void cleanupTestCase() { m_server.stop(); }

    void init() { m_server.server()->reset(); }

    void pushedRecordLandsOnceAndIsShared()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        QSignalSpy changed(users, &rUserInfoManager::sigUserInfoDataChanged);
        users->updateUserInfo(userMessage({ { "userId", "u100" }, { "nickName", "one" } }).data(), false);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toString(), QStringLiteral("u100"));
        // Holding the pointer lets the second update be checked for identity, not just for equal
        // content.
        const QSharedPointer<rUserInfo> first = users->getUserInfo(QStringLiteral("u100"));
        QVERIFY(first);

        changed.clear();
        // "memberId" serves as the key just as "userId" does.
        users->updateUserInfo(userMessage({ { "memberId", "u100" }, { "nickName", "two" } }).data(), false);
        // Compares pointers: the record was updated in place, so whoever holds it sees the new
        // name without asking the cache again.
        QCOMPARE(users->getUserInfo(QStringLiteral("u100")), first);
        QCOMPARE(first->m_strNickName, QStringLiteral("two"));
        QCOMPARE(changed.count(), 1); // the record's own announcement, relayed
    }

    void recordsWithoutKeyOrForTheOwnUserStayOut()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        QSignalSpy changed(users, &rUserInfoManager::sigUserInfoDataChanged);
        // None of these four updates may store or announce anything: no id, no message, the own
        // user's id, and a friend update that has "userId" where it needs "friendId".
        users->updateUserInfo(userMessage({ { "nickName", "nobody" } }).data(), false);
        users->updateUserInfo(nullptr, false);
        users->updateUserInfo(userMessage({ { "userId", "10001" } }).data(), false);
        users->updateFriendInfo(userMessage({ { "userId", "u101" } }).data());
        QCOMPARE(changed.count(), 0);
        QVERIFY(!users->hasUserInfo(QStringLiteral("10001")));
        QVERIFY(!users->hasUserInfo(QStringLiteral("u101")));
        // An empty id gives a null pointer, not an empty record.
        QVERIFY(!users->getUserInfo(QString()));

        // The remark arrives percent-encoded as UTF-8: the bytes E5 A5 BD decode to the one
        // character 好, which becomes the nickname shown.
        users->updateFriendInfo(userMessage({ { "friendId", "u101" }, { "remark", "%E5%A5%BD" } }).data());
        QCOMPARE(users->getUserInfo(QStringLiteral("u101"))->m_strNickName, QStringLiteral("好"));
    }

    void relayCarriesTheRecordsKind()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        // The record has to be in the cache before its own signal can be relayed. The spy comes
        // afterwards, so this first announcement isn't counted.
        users->updateUserInfo(userMessage({ { "userId", "u102" } }).data(), false);
        QSignalSpy changed(users, &rUserInfoManager::sigUserInfoDataChanged);
        // Emitted on the record itself: the manager passes it on with the user id in front and the
        // kind unchanged as second argument.
        emit users->getUserInfo(QStringLiteral("u102"))->dataChanged(DataUpdateOnline);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(1).value<E_DataUpdateType>(), DataUpdateOnline);
    }

    void lookUpsSendNothing()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        // Forgets earlier requests, so the number at the end is exact.
        m_server.server()->clearRequests();
        // The server's world knows this user, but a look-up must answer from the cache alone and
        // not fetch the record.
        QVERIFY(!users->getUserInfo(QStringLiteral("10002")));
        QVERIFY(!users->hasUserInfo(QStringLiteral("10002")));
        users->getMyUserInfo();
        // The image path look-up is held to the same rule: no user detail is requested for an
        // unknown user.
        rUserImageInfoManager::getInstance()->getImagePath(QStringLiteral("10002"), LoadHeadImage);
        // A request sent by one of the look-ups would have reached the server before this one, so
        // finding a single request proves that they sent none.
        QVERIFY(syncWithServer());
        QCOMPARE(m_server.server()->requests().size(), 1); // the sync itself
    }

    void detailRequestFillsTheCacheFromTheWorld()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        QSignalSpy changed(users, &rUserInfoManager::sigUserInfoDataChanged);
        // The second argument decides about reuse: true refreshes the cached record in place,
        // false puts a new one there.
        const auto outcome = settle(users->requestUserDetail(QStringLiteral("10003"), true, 0));
        QVERIFY(outcome.fulfilled);
        const RLocalRequest request = m_server.lastRequest(QStringLiteral("MyCmd.getUserDetail"));
        QString userId;
        // Starts as false, so a request without the field fails the check below.
        bool detail = false;
        request.message->getString(QStringLiteral("userId"), userId);
        request.message->getBool(QStringLiteral("detail"), detail);
        QCOMPARE(userId, QStringLiteral("10003"));
        QVERIFY(detail);

        const QSharedPointer<rUserInfo> user = users->getUserInfo(QStringLiteral("10003"));
        QVERIFY(user);
        QCOMPARE(user->m_strNickName, QStringLiteral("路过的鲸鱼"));
        QCOMPARE(user->m_cuteId, QStringLiteral("66666"));
        QVERIFY(!user->m_FanList.contains(QStringLiteral("10001"))); // a viewer, no guard of the host
        // Loading a user for the first time gives one announcement, of the profile kind, and not a
        // second one for the fields filled in.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(1).value<E_DataUpdateType>(), DataUpdateProfile);

        // A refresh in place announces itself once more, through the record.
        changed.clear();
        QVERIFY(settle(users->requestUserDetail(QStringLiteral("10003"), true, 0)).fulfilled);
        // The same pointer as before, so the refresh reached the existing record.
        QCOMPARE(users->getUserInfo(QStringLiteral("10003")), user);
        QCOMPARE(changed.count(), 1);

        // Without reuse a new record takes the place of the cached one.
        changed.clear();
        QVERIFY(settle(users->requestUserDetail(QStringLiteral("10003"), false, 0)).fulfilled);
        // "user" still holds the old record, so its address can't have been given to the new one
        // and the comparison is reliable.
        QVERIFY(users->getUserInfo(QStringLiteral("10003")) != user);
        QCOMPARE(changed.count(), 1);

        // A guard's record names the anchor it guards and the days bought.
        QVERIFY(settle(users->requestUserDetail(QStringLiteral("10105"), true, 0)).fulfilled);
        // The map's key is the anchor's id and its value the number of days.
        QCOMPARE(users->getUserInfo(QStringLiteral("10105"))->m_FanList.value(QStringLiteral("10001")), 30);
    }

    void failedRequestLeavesTheCacheAndRejectsWithTheStatesText_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("serverText");
        QTest::addColumn<QString>("expected");
        // For an ordinary state the server's own text is passed on unchanged.
        QTest::newRow("server text") << 5 << "服务器忙"
                                     << "服务器忙";
        // State 2000 has a fixed text; the "x" from the server is dropped.
        QTest::newRow("generic failure") << 2000 << "x"
                                         << "失败";
        // The server addresses the blocked user as 你, but the reader is someone else, so both
        // places in the text become 该用户.
        QTest::newRow("blocked user") << 4062 << "你被拉黑了，你被禁止"
                                      << "该用户被拉黑了，该用户被禁止";
    }

    void failedRequestLeavesTheCacheAndRejectsWithTheStatesText()
    {
        QFETCH(int, state);
        QFETCH(QString, serverText);
        QFETCH(QString, expected);
        rUserInfoManager* users = rUserInfoManager::getInstance();
        // Fills the cache first, so there is a record that the failure could damage.
        QVERIFY(settle(users->requestUserDetail(QStringLiteral("10004"), true, 0)).fulfilled);
        const QSharedPointer<rUserInfo> before = users->getUserInfo(QStringLiteral("10004"));
        const QString nick = before->m_strNickName;

        // Scripted only after the successful request above, which must still get the normal
        // answer.
        m_server.onReply(QStringLiteral("MyCmd.getUserDetail"), LocalServerFixture::reply(state, {}, serverText));
        QSignalSpy changed(users, &rUserInfoManager::sigUserInfoDataChanged);
        // Asks without reuse, the case in which a success would replace the record; the same
        // pointer afterwards shows that the failure did not.
        const auto outcome = settle(users->requestUserDetail(QStringLiteral("10004"), false, 0));
        QVERIFY(outcome.hasError);
        // The error carries the reply's state as its code, so callers can tell failures apart.
        QCOMPARE(outcome.error.getCode(), state);
        QCOMPARE(outcome.error.getText(), expected);
        QCOMPARE(users->getUserInfo(QStringLiteral("10004")), before);
        QCOMPARE(before->m_strNickName, nick);
        QCOMPARE(changed.count(), 0);
    }

    void emptyIdsAreRefusedWithoutARequest()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        m_server.server()->clearRequests();
        // The promise is rejected with this text before anything is sent.
        QCOMPARE(settle(users->requestUserDetail(QString(), true, 0)).text, QStringLiteral("用户ID为空!"));
        QCOMPARE(settle(users->requestUserOptList(QString(), true)).text, QStringLiteral("用户ID为空!"));
        // The id isn't empty but has no cached record. Noble data is stored in such a record, so
        // without one the request is refused and the text names the id.
        QCOMPARE(settle(users->requestNobleInfo(QStringLiteral("never-seen"))).text,
            QStringLiteral("用户ID不存在:never-seen"));
        QVERIFY(syncWithServer());
        // Had one of the three refused calls sent something, there would be more than the sync.
        QCOMPARE(m_server.server()->requests().size(), 1); // the sync itself
    }

    void optionListTakesTheFirstEntryUnderTheRequestedId()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        // The first entry names another user and the second none, which shows both that only the
        // first is used and that its own id doesn't become the key.
        const QJsonArray list { QJsonObject { { "userId", "other" }, { "nickName", "first" }, { "headStampId", "12" } },
            QJsonObject { { "nickName", "second" } } };
        m_server.onReply(QStringLiteral("MyCmd.getUserOptList"),
            LocalServerFixture::reply(
                1, LocalServerFixture::message(QStringLiteral("MyCmd.getUserOptList"), { { "list", list } })));
        // The record lands under "u200", the id asked for.
        QVERIFY(settle(users->requestUserOptList(QStringLiteral("u200"), true)).fulfilled);
        QCOMPARE(users->getUserInfo(QStringLiteral("u200"))->m_strNickName, QStringLiteral("first"));
        QVERIFY(!users->hasUserInfo(QStringLiteral("other")));
        // Starts at 0, so a request without the mask can't pass.
        qint64 mask = 0;
        m_server.lastRequest(QStringLiteral("MyCmd.getUserOptList")).message->getInt64(QStringLiteral("type"), mask);
        QCOMPARE(mask, Q_INT64_C(544553016));

        // The reply succeeds but holds no list. That is rejected like a failure, and no empty
        // record is left behind for "u201".
        m_server.onReply(QStringLiteral("MyCmd.getUserOptList"),
            LocalServerFixture::reply(1, LocalServerFixture::message(QStringLiteral("MyCmd.getUserOptList"))));
        QCOMPARE(settle(users->requestUserOptList(QStringLiteral("u201"), true)).text, QStringLiteral("用户列表为空"));
        QVERIFY(!users->hasUserInfo(QStringLiteral("u201")));
    }

    void ownOptionsAreFollowedByTheLevelRecord()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        QSignalSpy levels(rSignalsMgr::getInstance(), &rSignalsMgr::sigUpdateMyLevelInfo);
        QVERIFY(settle(users->requestUserOptList(QStringLiteral("10001"), false)).fulfilled);
        QVERIFY(users->getMyUserInfo());
        // The level request isn't part of the promise above; the manager sends it by itself once
        // the own options are in.
        QVERIFY(m_server.waitForRequest(QStringLiteral("MyCmd.getMyLevelInfo")));
        // The signal may already have come while waitForRequest() was running. wait() sees only
        // new ones and would then time out, so the count has the last word.
        QVERIFY(levels.wait() || levels.count() == 1);
        QCOMPARE(users->getMyLevelInfo().funLevelName, QStringLiteral("富豪三"));
        QCOMPARE(users->getMyLevelInfo().funLevelNextPoint, 58000);
        // Cleared so that the check below covers only the request for another user, which must not
        // be followed by a level request.
        m_server.server()->clearRequests();
        QVERIFY(settle(users->requestUserOptList(QStringLiteral("10002"), true)).fulfilled);
        QVERIFY(syncWithServer());
        QVERIFY(m_server.requests(QStringLiteral("MyCmd.getMyLevelInfo")).isEmpty());
    }

    void levelRequestSettlesOnFailure()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        m_server.onReply(QStringLiteral("MyCmd.getMyLevelInfo"), LocalServerFixture::reply(-200));
        const auto failed = settle(users->requestMyLevelInfo());
        QVERIFY(failed.hasError);
        QCOMPARE(failed.error.getText(), QStringLiteral("网络错误，请稍后再试"));
        // The level data loaded by the test before is gone: a failed request empties it instead of
        // leaving old figures.
        QVERIFY(users->getMyLevelInfo().funLevelName.isEmpty());

        // Success without a message. The promise must still settle, here with code 0 instead of
        // the state, which appears in the text only.
        m_server.onReply(QStringLiteral("MyCmd.getMyLevelInfo"), LocalServerFixture::reply(1));
        const auto empty = settle(users->requestMyLevelInfo());
        QVERIFY(empty.hasError);
        QCOMPARE(empty.error.getCode(), 0);
        QCOMPARE(empty.error.getText(), QStringLiteral("ProtoMessage is null, state = 1"));
    }

    void walletTruncatesAndAnnouncesBoth()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        QSignalSpy beans(users, &rUserInfoManager::sigBeansCountUpdate);
        QSignalSpy diamonds(users, &rUserInfoManager::sigDiamondCountUpdate);
        // Fractions show where the cutting happens: 7.8 beans are announced as 7 while the getter
        // keeps 7.8, and 12.9 diamonds become 12, not 13.
        m_server.onReply(QStringLiteral("BagCmd.getWallet"),
            LocalServerFixture::reply(1,
                LocalServerFixture::message(
                    QStringLiteral("BagCmd.getWallet"), { { "blackBean", 7.8 }, { "diamond", 12.9 } })));
        users->requestWallet();
        // Waits for the diamonds only; the beans are checked without a wait, so their signal must
        // not come later.
        QVERIFY(diamonds.wait());
        QCOMPARE(beans.count(), 1);
        QCOMPARE(beans.first().at(0).toLongLong(), 7LL);
        QCOMPARE(users->getBlackBeanCount(), 7.8);
        QCOMPARE(users->getDiamondCount(), 12LL);

        // Success without a message must announce nothing, otherwise the figures shown would
        // change without data.
        m_server.onReply(QStringLiteral("BagCmd.getWallet"), LocalServerFixture::reply(1));
        users->requestWallet();
        // Waits for the second wallet request, and the sync then lets its reply arrive before the
        // count is checked.
        QVERIFY(m_server.waitForRequest(QStringLiteral("BagCmd.getWallet"), 2));
        QVERIFY(syncWithServer());
        QCOMPARE(diamonds.count(), 1);
    }

    void bubblesMedalsAndFansGroups()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        users->requestMyBubbleInfo();
        // The request is made without a promise to wait for, so the result is polled.
        QTRY_COMPARE(users->getUseBubble().useBubble, QStringLiteral("2"));
        QCOMPARE(users->getUseBubble().bubbleList, (QStringList { "1", "2", "5" }));

        QSignalSpy bubble(users, &rUserInfoManager::sigSetBubbleConfig);
        // "9" is not among the bubbles listed above; the server's answer decides, not the local
        // list.
        users->setUseBubble(QStringLiteral("9"));
        QVERIFY(bubble.wait());
        // The signal's first argument tells whether the change succeeded.
        QCOMPARE(bubble.first().at(0).toBool(), true);
        QCOMPARE(users->getUseBubble().useBubble, QStringLiteral("9"));

        const auto medals = settle(users->requestMyMedalInfo(QStringLiteral("10003")));
        QVERIFY(medals.fulfilled);
        QCOMPARE(medals.value.size(), 1);
        QCOMPARE(medals.value.first().medalDesc, QStringLiteral("才艺满满"));

        m_server.onReply(QStringLiteral("UserItemsCmd.getMyMedalInfo"), LocalServerFixture::reply(3, {}, "no"));
        const auto failed = settle(users->requestMyMedalInfo(QStringLiteral("10003")));
        QVERIFY(failed.hasError);
        QCOMPARE(failed.error.getCode(), 3);

        // The first id is the anchor, the second the user; the result is the number of days, as in
        // the guard's record, and 0 stands for no membership.
        QCOMPARE(settle(users->isInFansGroup(QStringLiteral("10001"), QStringLiteral("10105"))).value, 30);
        // An empty anchor id is answered with 0 and not with an error.
        QCOMPARE(settle(users->isInFansGroup(QString(), QStringLiteral("10003"))).value, 0);
    }

    void fansGroupMapIsRebuilt()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        // Makes sure that the own record exists, since its map is read through the pointer below.
        QVERIFY(settle(users->requestUserOptList(QStringLiteral("10001"), true)).fulfilled);
        // Traced: "A" is set to 30, the entry without an anchor is skipped, then "A" is set to 7.
        // The last entry wins, not the greatest, and what was in the map before is gone.
        const QJsonArray list { QJsonObject { { "anchorId", "A" }, { "buyFansMaxDay", 30 } },
            QJsonObject { { "buyFansMaxDay", 5 } }, QJsonObject { { "anchorId", "A" }, { "buyFansMaxDay", 7 } } };
        m_server.onReply(QStringLiteral("LiveRoomCmd.getMyFansGroupData"),
            LocalServerFixture::reply(1,
                LocalServerFixture::message(QStringLiteral("LiveRoomCmd.getMyFansGroupData"), { { "list", list } })));
        QVERIFY(settle(users->requestMyFansGroupData()).fulfilled);
        const QMap<QString, int> expected { { QStringLiteral("A"), 7 } };
        QCOMPARE(users->getMyUserInfo()->m_FanList, expected);

        m_server.onReply(QStringLiteral("LiveRoomCmd.getMyFansGroupData"), LocalServerFixture::reply(-200));
        // A failed reply still fulfils the promise, so callers learn nothing of the failure; the
        // map stays as it was.
        QVERIFY(settle(users->requestMyFansGroupData()).fulfilled);
        QCOMPARE(users->getMyUserInfo()->m_FanList, expected);
    }

    void cloakChangesOnlyOutsideARoom()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        QVERIFY(settle(users->requestUserOptList(QStringLiteral("10001"), true)).fulfilled);
        const QSharedPointer<rUserInfo> me = users->getMyUserInfo();
        QVERIFY(me);

        // Inside a room only the notice comes: logged while no message box is
        // registered, in a box once the start-up hooks are in.
        config(QStringLiteral("roomId"), QStringLiteral("20001"));
        // Cleared so that the later check for cloak requests sees only those made inside the room.
        m_server.server()->clearRequests();
        const QString notice = QStringLiteral("你当前在房间内，请退出房间后再修改勇士斗篷状态");
        peltra::test::LogCapture log;
        log.start();
        // With an empty hook the notice has nowhere to be shown and goes to the log.
        rUserNotice::setHook({});
        users->switchWarriorCloak();
        QCOMPARE(log.lines().filter(notice).size(), 1);
        QVERIFY(peltra::test::visibleBoxes().isEmpty());
        // Installs the real hooks, which from then on turn the notice into a message box. They are
        // not taken out again afterwards.
        RStartupHooks::install();
        users->switchWarriorCloak();
        // The box doesn't block: the call above has returned while it is still open.
        const QList<MyMessageBox*> boxes = peltra::test::visibleBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first()->text(), notice);
        // Closed so that it doesn't stay open during the following tests.
        boxes.first()->close();
        // Both attempts inside the room must have had time to reach the server before their
        // absence is checked.
        QVERIFY(syncWithServer());
        QVERIFY(m_server.requests(QStringLiteral("UserCmd.updateWarriorCloak")).isEmpty());
        // Back outside the room, which the rest of this test needs.
        config(QStringLiteral("roomId"), QString());

        QSignalSpy recordChanged(me.data(), &rUserInfo::dataChanged);
        // The world decides the starting value, so the test compares with it instead of assuming
        // on or off.
        const bool was = me->m_cloak;
        users->switchWarriorCloak();
        // The flag turns only after the server's reply, so the record's signal has to be awaited.
        QVERIFY(recordChanged.wait());
        QCOMPARE(me->m_cloak, !was);
        QCOMPARE(users->isMyCloakOn(), !was);

        QSignalSpy toast(rSignalsMgr::getInstance(), &rSignalsMgr::sigAudiencePanelShowToast);
        m_server.onReply(QStringLiteral("UserCmd.updateWarriorCloak"), LocalServerFixture::reply(2000));
        // Asks for the old value, so a flag changed before the reply would be noticed at the end.
        users->updateWarriorCloak(was);
        QVERIFY(toast.wait());
        QCOMPARE(toast.first().at(0).toString(), QStringLiteral("失败"));
        // The refused change leaves the flag at the value that the successful switch gave it.
        QCOMPARE(me->m_cloak, !was);
    }

    void whitelistAnswersFalseWhenTheServerIsSlow()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        // A normal answer first sets the flag to true; only then does the false below prove that
        // the timeout resets it.
        QVERIFY(settle(users->requestSuperHighDefinitionWhiteList()).fulfilled);
        QVERIFY(users->isSuperHighDefinitionWhiteList());

        // Shortened to keep the test quick. The value is static and shared, so it is set back at
        // the end.
        rUserInfoManager::whiteListTimeoutMs = 50;
        // The request is sent, but its reply is withheld, so only the timeout can settle the
        // promise.
        m_server.holdReplies(QStringLiteral("RoomCmd.isSuperHighDefinitionWhiteList"));
        const auto slow = settle(users->requestSuperHighDefinitionWhiteList());
        // A slow server is not reported as an error: the promise is fulfilled and the answer is
        // false.
        QVERIFY(slow.fulfilled);
        QVERIFY(!users->isSuperHighDefinitionWhiteList());
        rUserInfoManager::whiteListTimeoutMs = 1000;
    }

    void customerServiceLookupRefreshesThatAccount()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        users->requestFirstCustomerService();
        // Two steps lie behind this: the service account's id has to be found, then its record
        // fetched. A cached record means that both are done.
        QTRY_VERIFY(users->hasUserInfo(QStringLiteral("10900")));
        QCOMPARE(users->getCustomerServiceId(), QStringLiteral("10900"));
        QVERIFY(users->isCustomerServiceId(QStringLiteral("10900")));
        const QSharedPointer<rUserInfo> service = users->getUserInfo(QStringLiteral("10900"));
        QCOMPARE(service->getNickName(), QStringLiteral("24小时在线客服"));
        QVERIFY(service->isOnline());
        // The JSON form uses the member names as keys, so renaming a member would change the
        // output.
        QCOMPARE(service->toJson().value(QStringLiteral("m_strNickName")).toString(), QStringLiteral("24小时在线客服"));
    }

    void nobleDataGoesIntoTheCachedRecord()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        // Needed first, because requestNobleInfo() refuses a user without a cached record.
        QVERIFY(settle(users->requestUserDetail(QStringLiteral("10003"), true, 0)).fulfilled);
        QVERIFY(settle(users->requestNobleInfo(QStringLiteral("10003"))).fulfilled);
        const QSharedPointer<rUserInfo> user = users->getUserInfo(QStringLiteral("10003"));
        // Checked before use, since the following lines read through this pointer.
        QVERIFY(user->m_pNobleInfo);
        QCOMPARE(user->m_pNobleInfo->RenewNobleId, 3);
        QVERIFY(user->m_pNobleInfo->bAuto);
        // The world's noble ends five days after the server started.
        const qint64 inFiveDays = QDateTime::currentMSecsSinceEpoch() + Q_INT64_C(5) * 24 * 60 * 60 * 1000;
        // The expected time is counted from now, the world's from the server's start, so the two
        // differ by the running time so far. Ten minutes leave room for that.
        QVERIFY2(qAbs(user->m_pNobleInfo->overTime - inFiveDays) < 10 * 60 * 1000,
            qPrintable(QDateTime::fromMSecsSinceEpoch(user->m_pNobleInfo->overTime).toString()));
    }

private:
    // Writes to the process-wide configuration, so a value set by one test stays until another
    // call replaces it.
    static void config(const QString& key, const QString& value)
    {
        RGlobalConfig::getInstance()->setConfig(key, value);
    }

    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestUserCache)
#include "tst_usercache.moc"
