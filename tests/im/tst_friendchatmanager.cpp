// The private-chat manager as the live manager drives it: a friend deletion
// (by request or by the peer's broadcast) announces the change once, after the
// conversation with the user is gone; refusals announce nothing. The send-key
// choice reaches the settings file at once. The chat-user cache fills from
// the details reply only; the toast stands in the middle of the manager.
#include "im/chat/rFriendChatManager.h"
#include "imvex/RImMgr.h"
#include "imvex/RImStore.h"
#include "imvex/VUZConvType.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/rooms/rUserListModel.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include "home/rPotentialUserListWidgetNew.h"
#include "im/chat/rFriendChatWidget.h"
#include "im/chat/rrMessageParser.h"
#include "im/items/rChatTextBrowser.h"
#include "imvex/RVoiceItem.h"
#include "localserver/RLocalImRelay.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RMessageMgr.h"
#include "room/audience/RUserInfoPanel.h"
#include "room/chat/RScrollAnimation.h"
#include "room/chat/RStateRadioMessage.h"
#include "room/effects/rWeddingInvitation.h"
#include "room/gift/rFlashManager.h"
#include "service/users/rUserInfoManager.h"
#include "support/Isolates.h"
#include "support/TableFixture.h"
#include "widgets/LabelToast.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

#include <QSettings>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

// The signed-in user in every case that needs one. The same id goes into the global config, names
// the database folder (res/im/10001/im.db) and addresses the messages sent from peers, so these
// have to agree.
const QString kSelf = QStringLiteral("10001");

// Looks only at the one-to-one conversations of the user the IM manager was last initialised for,
// so the answer changes when initIM switches user.
bool hasConversation(const QString& userId)
{
    return RImMgr::getInstance()->getConvIds(kVUZConv_C2C).contains(userId);
}

} // namespace

// The cases share process-wide singletons (chat manager, IM manager, live manager), and Qt Test
// runs them in the order they are declared. What one case caches or opens is still there for the
// next, which is why cases use different user ids, close the chats they open and put back the
// clock they move.
class TestFriendChatManager : public QObject
{
    Q_OBJECT

private slots:
    // A failed check here makes Qt Test skip all the cases, so they can count on a running server
    // and a set m_live. Log capture starts first, which lets it also take in what the server start
    // writes.
    void initTestCase()
    {
        m_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
        m_live = RLiveMgr::getInstance();
    }

    void cleanupTestCase()
    {
        m_server.stop();
        m_log.stop();
    }

    // Runs before each data row too. Both broadcast rows of the deletion case wait for the same
    // log line, so a line left by the first would end the second row's wait before its own
    // broadcast had arrived.
    void init() { m_log.clear(); }

    // Runs after each row, passed or failed. Cases that expect no request at all, such as
    // emptyIdIsRejectedAtOnce, follow others that sent the same command, so they depend on the
    // server starting afresh here.
    void cleanup() { m_server.server()->reset(); }

    // Each row has its own user id, because a row that removes nothing leaves its conversation in
    // the database. State 1 is the accepted reply; the refused row uses 2000. The broadcast rows
    // never send a request, so their state is not used.
    void friendDeletionAnnouncesTheRemovedConversation_data()
    {
        QTest::addColumn<QString>("way"); // "delFriend", "delCloseFriend" or "broadcast"
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("initiator"); // of the broadcast
        QTest::addColumn<int>("state"); // of the request's reply
        QTest::addColumn<bool>("removed");

        QTest::newRow("delFriend") << "delFriend"
                                   << "10102"
                                   << "" << 1 << true;
        QTest::newRow("delCloseFriend") << "delCloseFriend"
                                        << "10104"
                                        << "" << 1 << true;
        QTest::newRow("delFriend refused") << "delFriend"
                                           << "10105"
                                           << "" << 2000 << false;
        // The initiator is the peer, so the message names us as the accepter and our side has to
        // drop the conversation.
        QTest::newRow("peer deleted us") << "broadcast"
                                         << "10106"
                                         << "10106" << 1 << true;
        // Here the initiator is kSelf and 10107 becomes the accepter. Such an echo must change
        // nothing: no signal, and both the conversation and the friend entry stay.
        QTest::newRow("our own deletion echoed") << "broadcast"
                                                 << "10107" << kSelf << 1 << false;
    }

    // Puts a conversation into the user's database and the same user into the friend list, runs
    // one of the three deletions, then checks four things together: number of signals, state at
    // the first signal, conversation and friend entry.
    void friendDeletionAnnouncesTheRemovedConversation()
    {
        QFETCH(QString, way);
        QFETCH(QString, userId);
        QFETCH(QString, initiator);
        QFETCH(int, state);
        QFETCH(bool, removed);
        // Moves the IM manager to another user, so the row below is written while kSelf is not the
        // current one and the second initIM has to read it from the file.
        QVERIFY(RImMgr::getInstance()->initIM(QStringLiteral("10002"))); // reopened below with the new row
        {
            // The inner block ends the life of this second store before initIM(kSelf) opens the
            // same database.
            RImStore store(QStringLiteral("chat-manager-test"));
            QVERIFY(store.open(QStringLiteral("res/im/%1/im.db").arg(kSelf)));
            QVERIFY(store.saveConversation({ userId, kVUZConv_C2C, 0, 1000 }));
        }
        QVERIFY(RImMgr::getInstance()->initIM(kSelf));
        QVERIFY(hasConversation(userId));
        // Without this entry the last check on the friend list would pass for the removed rows
        // even if the deletion never touched the list.
        m_live->getFriendListModel()->addUser(userId);

        int updates = 0;
        bool goneAtFirstUpdate = false;
        const auto connection = connect(rFriendChatManager::getInstance(), &rFriendChatManager::sigUpdate, this, [&] {
            // The post-increment makes this true for the first signal only. A listener that
            // refreshes on sigUpdate must no longer find the conversation, so the state is taken
            // inside the signal and not after the call. With no signal the flag stays false, which
            // is what the refused rows expect.
            if (updates++ == 0) {
                goneAtFirstUpdate = !hasConversation(userId);
            }
        });

        if (way == QLatin1String("broadcast")) {
            const QString name = QStringLiteral("UserResult.ChangeUserFriendStatus");
            m_server.broadcast(name,
                *LocalServerFixture::message(name,
                    { { "initiator", initiator }, { "accepter", kSelf == initiator ? userId : kSelf },
                        { "status", 3 } }));
            // The echoed row has no visible effect to wait for, and zero updates would hold before
            // the broadcast even arrived. The log line about the deleted friend shows that it was
            // received.
            QTRY_VERIFY(!m_log.lines().filter(QStringLiteral("修改好友状态广播——删除好友")).isEmpty());
        } else {
            // Only the refused row scripts a reply; the accepted ones get the embedded server's
            // own answer.
            if (state != 1) {
                m_server.onReply(QStringLiteral("MyCmd.delFriend"), LocalServerFixture::reply(state));
            }
            // Both calls return a promise, and settle waits for its end. A refusal must come back
            // as not fulfilled, so the outcome is compared with removed.
            const auto outcome = peltra::test::settle(
                way == QLatin1String("delFriend") ? m_live->delFriend(userId) : m_live->delCloseFriend(userId));
            QCOMPARE(outcome.fulfilled, removed);
        }
        // The lambda refers to locals of this function while its context object lives on, and
        // later cases make the manager emit sigUpdate again.
        disconnect(connection);

        QCOMPARE(updates, removed ? 1 : 0);
        QCOMPARE(goneAtFirstUpdate, removed);
        QCOMPARE(hasConversation(userId), !removed);
        QCOMPARE(m_live->getFriendListModel()->contains(userId), !removed);
        // Rows that remove nothing leave their user in the shared model, so it is emptied for the
        // next row.
        m_live->getFriendListModel()->clearUsers();
    }

    // The public call and the slot each lead to one signal, two in total. The slot is called by
    // name through the meta-object system, which returns false if it is renamed or no longer
    // invokable.
    void bothUpdateCallsAnnounce()
    {
        rFriendChatManager* manager = rFriendChatManager::getInstance();
        QCOMPARE(rFriendChatManager::getInstance(), manager);
        // The manager is a window of its own, so no other widget deletes it along with itself.
        QVERIFY(!manager->parent());
        QSignalSpy updates(manager, &rFriendChatManager::sigUpdate);
        manager->notifyUpdate();
        QVERIFY(QMetaObject::invokeMethod(manager, "sltUpdateChatList"));
        QCOMPARE(updates.count(), 2);
    }

    void sendKeyIsWrittenAtOnce_data()
    {
        QTest::addColumn<int>("sendKey");
        // Writing 1 and then 0 shows that the second value replaces the first, whatever the
        // settings file held before the run.
        QTest::newRow("1") << 1;
        QTest::newRow("0") << 0;
    }

    void sendKeyIsWrittenAtOnce()
    {
        QFETCH(int, sendKey);
        rFriendChatManager::getInstance()->setSendKey(sendKey);
        QCOMPARE(rFriendChatManager::getInstance()->getSendKey(), sendKey);
        QSettings file(QStringLiteral("Tqsetting.ini"), QSettings::IniFormat);
        // The fallback of -1 matches neither row, so a missing key fails instead of passing as 0.
        // The file name is relative and resolves against the working directory.
        QCOMPARE(file.value(QStringLiteral("SendKey/value"), -1).toInt(), sendKey);
    }

    // An uncached peer gets a default record at once and a request each time
    // it is asked for until a reply arrives; the reply's own id keys the cache.
    void chatUserCacheFillsFromTheReply()
    {
        const QString command = QStringLiteral("UserDetailCmd.getChatUserInfo");
        rFriendChatManager* manager = rFriendChatManager::getInstance();
        // An empty id gives the default record too, but without asking the server.
        QCOMPARE(manager->getChatUserInfo(QString(), 2).userId, QString());
        QCOMPARE(m_server.requests(command).size(), 0);

        // With the replies held back the cache cannot fill between the two lookups, so both have
        // to send a request. Two are expected: a lookup does not wait for one already under way.
        m_server.server()->setHoldReplies(command, true);
        QCOMPARE(manager->getChatUserInfo(QStringLiteral("20001"), 2).userId, QString());
        QCOMPARE(manager->getChatUserInfo(QStringLiteral("20001"), 1).nickName, QString());
        QVERIFY(m_server.waitForRequest(command, 2));
        qint32 source = 0;
        m_server.lastRequest(command).message->getInt32(QStringLiteral("sourceType"), source);
        // The second lookup passed 1 and the first 2, so this shows that the argument travels with
        // each request. The variable starts at 0, which makes an absent field fail.
        QCOMPARE(source, 1);
        QString asked;
        m_server.lastRequest(command).message->getString(QStringLiteral("userId"), asked);
        QCOMPARE(asked, QStringLiteral("20001"));
        m_server.server()->setHoldReplies(command, false);

        // The server answers for another id than the one asked: the record
        // goes under the reply's id; flags the reply leaves out read as set.
        m_server.onReply(command,
            LocalServerFixture::reply(1,
                LocalServerFixture::message(command,
                    { { "userId", "20002" }, { "nickName", "%E5%B0%8F%E9%9B%AA" }, { "isPotentialUser", true },
                        { "sex", 2 }, { "intimateTime", 5000000000.0 } })));
        const auto outcome = peltra::test::settle(manager->requestChatUserInfo(QStringLiteral("20001"), 2));
        QVERIFY(outcome.fulfilled);
        const ChatUserInfo stored = manager->getChatUserInfo(QStringLiteral("20002"), 2);
        QCOMPARE(stored.userId, QStringLiteral("20002"));
        // The cache keeps the nickname percent-encoded as the server sent it; decoding is left to
        // whoever shows it.
        QCOMPARE(stored.nickName, QStringLiteral("%E5%B0%8F%E9%9B%AA"));
        QVERIFY(stored.isPotentialUser);
        QVERIFY(stored.isBlackList);
        QVERIFY(stored.liveFocus);
        QCOMPARE(stored.sex, 2);
        QCOMPARE(stored.intimateTime, Q_INT64_C(5000000000));
        // The count is taken before the lookup. 20001 was asked for but the record went under
        // 20002, so 20001 is still uncached and the lookup must send one request more.
        const int asks = m_server.requests(command).size();
        QCOMPARE(manager->getChatUserInfo(QStringLiteral("20001"), 2).userId, QString());
        QVERIFY(m_server.waitForRequest(command, asks + 1));
    }

    // A refused or empty reply rejects the request and leaves the cache alone.
    void chatUserFailuresLeaveTheCache_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << 1002 << false << QStringLiteral("用户不存在");
        QTest::newRow("no message") << 1 << false << QStringLiteral("UserDetailCmd_getChatUserInfo为空，status = 1!");
    }

    void chatUserFailuresLeaveTheCache()
    {
        QFETCH(int, state);
        QFETCH(bool, withMessage);
        QFETCH(QString, text);
        const QString command = QStringLiteral("UserDetailCmd.getChatUserInfo");
        m_server.onReply(command,
            LocalServerFixture::reply(state, withMessage ? LocalServerFixture::message(command) : RProtoMsgPtr(),
                state == 1 ? QString() : text));
        rFriendChatManager* manager = rFriendChatManager::getInstance();
        const auto outcome = peltra::test::settle(manager->requestChatUserInfo(QStringLiteral("20009"), 2));
        QVERIFY(outcome.rejected);
        QVERIFY(outcome.hasError);
        QCOMPARE(outcome.error.getText(), text);
        // The error keeps the reply's state as its code, so an empty but successful reply gives an
        // error with code 1.
        QCOMPARE(outcome.error.getCode(), state);
        // A default record with an empty id shows that nothing was stored under 20009.
        QCOMPARE(manager->getChatUserInfo(QStringLiteral("20009"), 2).userId, QString());
    }

    // The embedded server answers with the world's user, nickname encoded.
    void chatUserFromTheWorld()
    {
        rFriendChatManager* manager = rFriendChatManager::getInstance();
        QVERIFY(peltra::test::settle(manager->requestChatUserInfo(QStringLiteral("10003"), 2)).fulfilled);
        const ChatUserInfo user = manager->getChatUserInfo(QStringLiteral("10003"), 2);
        QCOMPARE(QUrl::fromPercentEncoding(user.nickName.toLatin1()), QStringLiteral("路过的鲸鱼"));
        QVERIFY(!user.isPotentialUser);
        QVERIFY(peltra::test::settle(manager->requestChatUserInfo(QStringLiteral("10110"), 1)).fulfilled);
        QVERIFY(manager->getChatUserInfo(QStringLiteral("10110"), 1).isPotentialUser);
    }

    void toastStandsInTheMiddleOfTheChatStack()
    {
        rFriendChatManager* manager = rFriendChatManager::getInstance();
        manager->resize(847, 700);
        manager->showToast(QStringLiteral("请选择礼物"));
        auto* toast = manager->findChild<LabelToast*>(QStringLiteral("toast"));
        QVERIFY(toast);
        // isHidden looks at the toast's own flag. isVisible would also need the manager window to
        // be on screen, which this case does not ask for.
        QVERIFY(!toast->isHidden());
        QCOMPARE(toast->text(), QStringLiteral("请选择礼物"));
        auto* stack = manager->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        // The stack's corner is mapped into the manager's coordinates, so its centre can be
        // compared with the toast's geometry. Two pixels of slack allow for the rounding when odd
        // sizes are halved.
        const QRect area(stack->mapTo(manager, QPoint(0, 0)), stack->size());
        QVERIFY((toast->geometry().center() - area.center()).manhattanLength() <= 2);
    }

    // A details request for nobody settles at once instead of never.
    void emptyIdIsRejectedAtOnce()
    {
        const auto outcome
            = peltra::test::settle(rFriendChatManager::getInstance()->requestChatUserInfo(QString(), 2), 100);
        QVERIFY(outcome.rejected);
        // The rejection has to be made on the client, with no request going out.
        QVERIFY(m_server.requests(QStringLiteral("UserDetailCmd.getChatUserInfo")).isEmpty());
    }

    // The one-line preview of a message, item by item and card by card.
    void previews_data()
    {
        QTest::addColumn<QString>("items"); // "t:text", "i", "v", "f", "c:kindTag:displayText", "k:payload"
        QTest::addColumn<bool>("self");
        QTest::addColumn<QString>("brief");
        // The parts are joined in item order with nothing between them: the text, then the picture
        // tag, then the face tag.
        QTest::newRow("text, picture, face") << "t:你好|i|f" << false << "你好[图片][表情]";
        QTest::newRow("voice") << "v" << false << "[语音]";
        // The marker inside the text is enough: the whole text, the parts around it included,
        // gives way to the fixed phrase.
        QTest::newRow("shared room text") << "t:xx shareLive_rR yy" << false << "分享了一个房间";
        // Outer blanks are trimmed and inner runs reduced to one, so two spaces between the
        // characters become one. The user-data item adds nothing to the preview.
        QTest::newRow("typed text and profile") << "c:type:text:  早  安 |c:containUserData:" << false << "早 安";
        // The payload is split at the hash signs: kind 8, message id 7, then the argument 小雪. Id 7
        // is found in the table written by previews(), and the argument replaces {1} in its
        // template.
        QTest::newRow("template") << "k:8#7#小雪" << false << "小雪关注了你";
        QTest::newRow("room card") << "k:11#{}" << false << "房间分享";
        QTest::newRow("note card") << "k:12#1#一条提示" << false << "一条提示";
        // This row and the next have the same payload and differ only in who sent the message,
        // which picks the wording.
        QTest::newRow("gift received") << "k:16#{}" << false << "刚刚TA给你送了礼物，等待查收哦";
        QTest::newRow("gift given") << "k:16#{}" << true << "刚刚你给TA送了礼物";
        QTest::newRow("hello bubble") << "k:17#你好呀" << false << "你好呀";
        QTest::newRow("magic emoticon") << "k:20#{}" << false << "[石头剪刀布]";
        QTest::newRow("mystery medal") << "k:21#{}" << false << "[占卜屋送给您的礼物，请查收]";
        QTest::newRow("wedding") << "k:35#{}" << false << "[婚礼请柬]";
        QTest::newRow("match") << "k:99#{}" << false << "[心动匹配]";
        QTest::newRow("unknown card") << "k:5#{}" << false << "[此版本不支持该类型消息, 请更新到最新版本]";
        // The same kind 16 as the gift rows but without a hash sign or a body, which must give an
        // empty preview and not the gift phrase.
        QTest::newRow("kind only") << "k:16" << false << "";
    }

    void previews()
    {
        QFETCH(QString, items);
        QFETCH(bool, self);
        QFETCH(QString, brief);
        // Loads a table with the single entry the template row looks up. It is loaded for every
        // row, so each row can run alone.
        QVERIFY(RMessageMgr::getInstance()->loadMessageListTable(
            peltra::test::writeTable(QStringLiteral("res/dataTable/Message.json"), QStringLiteral("Message"),
                QJsonArray { QJsonObject { { "msgId", "7" }, { "tabType", 2 }, { "templateText", "{1}关注了你" } } })));
        QCOMPARE(rFriendChatManager::getInstance()->getBriefText(build(QStringLiteral("10003"), self, items)), brief);
    }

    // Which messages the lists and windows leave out.
    void visibility_data()
    {
        QTest::addColumn<QString>("convId");
        QTest::addColumn<QString>("items");
        QTest::addColumn<bool>("hideCards");
        QTest::addColumn<bool>("visible");
        QTest::newRow("notice text of three parts") << "10004"
                                                    << "t:a#b#c" << false << false;
        QTest::newRow("notice text of two parts") << "10004"
                                                  << "t:a#b" << false << true;
        QTest::newRow("three parts elsewhere") << "10003"
                                               << "t:a#b#c" << false << true;
        QTest::newRow("recharge note") << "10003"
                                       << "t:用户通过大额充值通道打开了客服页" << false << false;
        QTest::newRow("recharge note as typed text")
            << "10003"
            << "c:type:text:用户通过大额充值通道打开了客服页" << false << false;
        QTest::newRow("card shown") << "10003"
                                    << "k:12#1#x" << false << true;
        QTest::newRow("card hidden") << "10003"
                                     << "k:12#1#x" << true << false;
    }

    void visibility()
    {
        QFETCH(QString, convId);
        QFETCH(QString, items);
        QFETCH(bool, hideCards);
        QFETCH(bool, visible);
        QCOMPARE(rFriendChatManager::getInstance()->isMessageVisible(build(convId, false, items), hideCards), visible);
    }

    // The time of a message against the server's clock, after 2038 as well.
    void timeTexts_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("text");
        const QDateTime now(QDate(2026, 6, 15), QTime(12, 30));
        QTest::newRow("today") << now << QDateTime(QDate(2026, 6, 15), QTime(8, 5)) << "08:05";
        QTest::newRow("three days ago") << now << now.addDays(-3) << "3天前";
        QTest::newRow("seven days ago") << now << now.addDays(-7) << "7天前";
        QTest::newRow("eight days ago") << now << now.addDays(-8) << "06-07";
        QTest::newRow("tomorrow") << now << now.addDays(1) << "-1天前";
        QTest::newRow("last year") << now << QDateTime(QDate(2025, 12, 1), QTime(9, 0)) << "2025-12-01";
        // In seconds this lies beyond 2147483647, the signed 32-bit limit reached in January 2038,
        // so a narrowed value would give a wrong day or year.
        const QDateTime future(QDate(2040, 3, 2), QTime(21, 45));
        QTest::newRow("after 2038, today") << future << QDateTime(QDate(2040, 3, 2), QTime(7, 15)) << "07:15";
        QTest::newRow("after 2038, a month ago") << future << QDateTime(QDate(2040, 2, 1), QTime(7, 15)) << "02-01";
        // An invalid QDateTime stands for zero here: timeTexts() passes 0 for it, and the text is
        // then the server's current time, 21:45.
        QTest::newRow("zero is now") << future << QDateTime() << "21:45";
    }

    void timeTexts()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, time);
        QFETCH(QString, text);
        // formatMsgTime takes no clock of its own, so the heartbeat sets the server time first.
        // The heartbeat counts in milliseconds, the message time in seconds.
        m_live->sltHeartBeatStatus(1, now.toMSecsSinceEpoch());
        QCOMPARE(rFriendChatManager::formatMsgTime(time.isValid() ? time.toSecsSinceEpoch() : 0), text);
        // Sets the shared clock back to the present, so that later cases do not run in 2026 or
        // 2040.
        m_live->sltHeartBeatStatus(1, QDateTime::currentMSecsSinceEpoch());
    }

    // The plain text of a private-chat broadcast arrives in the element format.
    void plainTextBroadcastUsesTheElementFormat()
    {
        QSignalSpy received(m_live, &RLiveMgr::sigRecvPrivateMsg);
        const QString name = QStringLiteral("MessageResult.ChatMsgBroadcast");
        m_server.broadcast(name,
            *LocalServerFixture::message(
                name, { { "userId", "10009" }, { "receiveId", kSelf }, { "msg", "hi%21 %E4%BD%A0" } }));
        QVERIFY(received.wait(3000));
        // The second argument of the signal is the message as a JSON string. Its description must
        // already be decoded, though the broadcast carried the text percent-encoded.
        const QJsonObject json = QJsonDocument::fromJson(received.first().at(1).toString().toUtf8()).object();
        QCOMPARE(json.value("message_desc").toString(), QStringLiteral("hi! 你"));
        const QJsonArray elements = json.value("message_elem_array").toArray();
        QCOMPARE(elements.size(), 1);
        QCOMPARE(elements.first().toObject().value("elem_type").toInt(), 0);
        // The same string goes through the parser the chat window's side uses, to show that this
        // plain text can be read like any other message in the element format.
        rrMessageParser parser(nullptr);
        parser.parseJson(received.first().at(1).toString());
        QCOMPARE(QUrl::fromPercentEncoding(parser.getText().toUtf8()), QStringLiteral("hi! 你"));
    }

    // The host window: one row per conversation, the column from two rows on,
    // the width with it; closing the last closes the window; a reopened
    // conversation gets its old window.
    void conversationsInTheHostWindow()
    {
        signInIm();
        rFriendChatManager* manager = rFriendChatManager::getInstance();
        auto* column = manager->findChild<QWidget*>(QStringLiteral("widget"));
        auto* list = manager->findChild<QListWidget*>(QStringLiteral("listWidget"));
        manager->startChat(QStringLiteral("10002"), false);
        // Opening a chat finishes later through the event loop, so the row is waited for. Once it
        // is there, the checks on column and width below are made directly.
        QTRY_VERIFY(manager->isChatListed(QStringLiteral("10002")));
        QTRY_VERIFY(manager->isVisible());
        QCOMPARE(list->count(), 1);
        QVERIFY(column->isHidden());
        QCOMPARE(manager->width(), 712);
        // Kept to compare the address after the conversation has been closed and opened again.
        rFriendChatWidget* first = manager->chatWindow(QStringLiteral("10002"));

        manager->startChat(QStringLiteral("10003"), false);
        QTRY_VERIFY(manager->isChatListed(QStringLiteral("10003")));
        QVERIFY(!column->isHidden());
        // The column accounts for the difference of 208 between the two widths, 712 and 920.
        QCOMPARE(manager->width(), 920);
        QCOMPARE(manager->currentChatId(), QStringLiteral("10003"));

        // Opening a listed one again selects its row and adds none.
        manager->startChat(QStringLiteral("10002"), false);
        QTRY_COMPARE(manager->currentChatId(), QStringLiteral("10002"));
        QCOMPARE(list->count(), 2);

        // Closing the selected conversation brings the list back to one row, so the column goes
        // and the width returns to 712.
        manager->closeChat(QStringLiteral("10003"));
        QVERIFY(column->isHidden());
        QCOMPARE(manager->width(), 712);
        manager->closeChat(QStringLiteral("10002"));
        QVERIFY(!manager->isVisible());

        manager->startChat(QStringLiteral("10002"), false);
        QTRY_VERIFY(manager->isChatListed(QStringLiteral("10002")));
        // Closing takes the row out of the list but keeps the chat widget, so reopening must give
        // the same object.
        QCOMPARE(manager->chatWindow(QStringLiteral("10002")), first);

        // Alt+C closes the selected conversation; with none selected, nothing.
        QTest::keyClick(manager, Qt::Key_C, Qt::AltModifier);
        QVERIFY(!manager->isChatListed(QStringLiteral("10002")));
        QTest::keyClick(manager, Qt::Key_C, Qt::AltModifier);
    }

    // A message for the selected conversation is read at once; one for
    // another conversation keeps its count and announces the change.
    void newMessagesAreReadOrAnnounced()
    {
        signInIm();
        rFriendChatManager* manager = rFriendChatManager::getInstance();
        manager->startChat(QStringLiteral("10003"), false);
        QTRY_VERIFY(manager->isChatListed(QStringLiteral("10003")));
        RLocalImRelay* relay = RLocalImRelay::of(m_server.server());
        RImMgr* im = RImMgr::getInstance();

        QSignalSpy updates(manager, &rFriendChatManager::sigUpdate);
        QVERIFY(
            relay->sendFromPeer(QStringLiteral("10003"), kSelf, QJsonArray { QJsonObject { { "text", "看这里" } } }));
        // The unread count is zero before the message arrives too, so the count proves something
        // only after a text bubble has appeared in the window.
        QTRY_VERIFY(manager->chatWindow(QStringLiteral("10003"))->findChildren<rChatTextBrowser*>().size() > 0);
        QTRY_COMPARE(im->getImMsgModelById(QStringLiteral("10003"))->getUnReadNum(), quint64(0));

        // Drops the signals of the opened conversation, so that any counted below come after this
        // point.
        updates.clear();
        QVERIFY(relay->sendFromPeer(QStringLiteral("10004"), kSelf, QJsonArray { QJsonObject { { "text", "在吗" } } }));
        // There may be no model for 10004 until its first message is handled; the wait makes sure
        // the pointer is set before the next line uses it.
        QTRY_VERIFY(im->getImMsgModelById(QStringLiteral("10004")));
        QTRY_VERIFY(im->getImMsgModelById(QStringLiteral("10004"))->getUnReadNum() > 0);
        QTRY_VERIFY(updates.count() > 0);
        manager->closeChat(QStringLiteral("10003"));
    }

    // The library's chat button: the details for a potential user first,
    // then the conversation, marked as one with a potential user.
    void potentialUserClickOpensTheChat()
    {
        signInIm();
        rPotentialUserListWidgetNew library(nullptr);
        // The signal is emitted directly, without drawing a row or clicking its button, so the
        // case covers what follows the click.
        emit library.sigStartChat(QStringLiteral("10110"), rPotentialUserListWidgetNew::kChatSourcePotential);
        // Rows of earlier cases ask for their users' details when they are
        // drawn, at any time: look for this user's request only.
        const auto requestFor = [this](const QString& userId) {
            for (const RLocalRequest& request : m_server.requests(QStringLiteral("UserDetailCmd.getChatUserInfo"))) {
                QString asked;
                if (request.message && request.message->getString(QStringLiteral("userId"), asked) && asked == userId)
                    return request;
            }
            return RLocalRequest();
        };
        QTRY_VERIFY(requestFor(QStringLiteral("10110")).message);
        qint32 source = 0;
        requestFor(QStringLiteral("10110")).message->getInt32(QStringLiteral("sourceType"), source);
        QCOMPARE(source, 1);
        rFriendChatManager* manager = rFriendChatManager::getInstance();
        // The window is created only after the details have come in, so the pointer is waited for
        // before it is used.
        QTRY_VERIFY(manager->chatWindow(QStringLiteral("10110")));
        QVERIFY(manager->chatWindow(QStringLiteral("10110"))->isPotentialChat());
        QCOMPARE(manager->chatWindow(QStringLiteral("10110"))->chatKind(), 1);
        manager->closeChat(QStringLiteral("10110"));
    }

    // The user card's chat button closes the card and opens the conversation
    // with the card's user, as one with an ordinary user.
    void userCardChatButtonOpensTheChat()
    {
        signInIm();
        const QString userId = QStringLiteral("10003");
        // Fills the user cache before the card is built, so the card has the data it needs to show
        // its chat button. The temporary message behind data() lives until the call returns.
        rUserInfoManager::getInstance()->updateUserInfo(
            LocalServerFixture::message(QStringLiteral("MyCmd.getUserDetail"),
                { { "userId", userId }, { "nickName", "卡片用户" }, { "vipType", 0 }, { "friendStatus", 1 },
                    { "livefocus", true } })
                .data(),
            true);
        QPointer<RUserInfoPanel> card(new RUserInfoPanel(userId));
        // Closing alone would only hide the card. With this attribute it is deleted as well, and
        // the QPointer turning null then proves the close. The deletion may come through the event
        // loop, so it is waited for.
        card->setAttribute(Qt::WA_DeleteOnClose);
        card->show();
        auto* chat = card->findChild<QPushButton*>(QStringLiteral("pushButton_chating"));
        QVERIFY(chat && chat->isVisible());
        QTest::mouseClick(chat, Qt::LeftButton);
        QTRY_VERIFY(!card);
        rFriendChatManager* manager = rFriendChatManager::getInstance();
        QTRY_VERIFY(manager->isChatListed(userId));
        QCOMPARE(manager->currentChatId(), userId);
        QVERIFY(!manager->chatWindow(userId)->isPotentialChat());
        manager->closeChat(userId);
    }

    // Gift effects over the chat side: which gifts play and how, and the banner.
    void giftEffects()
    {
        QVERIFY(RGiftListMgr::getInstance()->loadGiftListTable(
            peltra::test::writeTable(QStringLiteral("res/dataTable/GiftList.json"), QStringLiteral("GiftList"),
                QJsonArray { QJsonObject { { "giftId", "G5" }, { "giftKind", 5 }, { "animationName", "a5" },
                                 { "fullScreen", true }, { "scale", 0.6 }, { "bgAnimationName", "bg5" },
                                 { "senderPhrase", "送给" }, { "receiverPhrase", "一个大礼" } },
                    QJsonObject { { "giftId", "G1" }, { "giftKind", 1 }, { "animationName", "a1" }, { "scale", 0.6 },
                        { "bgAnimationName", "bg1" }, { "bgAndAnimationName", "both1" } },
                    QJsonObject { { "giftId", "G2" }, { "giftKind", 2 }, { "animationName", "a2" } } })));
        rFriendChatManager* manager = rFriendChatManager::getInstance();
        rFlashManager* queue = manager->giftFlashQueue();
        QVERIFY(queue);
        // The queue belongs to the manager and may still hold an entry. It is emptied before each
        // gift that plays, so the gift starts at once instead of waiting in line.
        queue->stopAll();
        // The entry as the queue starts it (a missing animation may end at once).
        FlashQueueItem played;
        const auto started = connect(queue, &rFlashManager::sigStartPlay, this, [&] { played = queue->currentItem(); });
        QVERIFY(!manager->playGiftAnimation(QStringLiteral("G2")));
        QVERIFY(!manager->playGiftAnimation(QString()));
        QVERIFY(manager->playGiftAnimation(QStringLiteral("G5")));
        QCOMPARE(played.name, QStringLiteral("a5"));
        QCOMPARE(played.displayArea, 1);
        // The table gives G5 a scale of 0.6, but it is also marked full screen and plays at 1.0.
        // G1 has no such mark and keeps its 0.6.
        QCOMPARE(played.scale, 1.0f);
        queue->stopAll();
        QVERIFY(manager->playGiftAnimation(QStringLiteral("G1")));
        // G1 also names a combined background animation, both1; the queue must still get the plain
        // one, a1.
        QCOMPARE(played.name, QStringLiteral("a1"));
        QCOMPARE(played.displayArea, 0);
        QVERIFY(qFuzzyCompare(played.scale, 0.6f));
        // The lambda writes to the local entry, so it must not outlive this part of the case.
        disconnect(started);
        queue->stopAll();

        RScrollAnimation* banner = manager->giftBanner();
        QVERIFY(banner);
        banner->clearAll();
        manager->showGiftBroadcast(QStringLiteral("G2"), QStringLiteral("1"), QStringLiteral("2"));
        QCOMPARE(banner->queueSize(), 0);
        // The sender's name holds markup on purpose. The banner text must contain it with the
        // angle brackets escaped, so a name cannot change how the banner is drawn.
        manager->showGiftBroadcast(QStringLiteral("G5"), QStringLiteral("<b>19998</b>"), kSelf);
        QCOMPARE(banner->queueSize(), 1);
        const ScrollBannerInfo info = banner->queuedBanners().first();
        QCOMPARE(info.bgRect, QRect(12, 30, 320, 50));
        QCOMPARE(info.flashName, QStringLiteral("bg5"));
        // The isolates are taken out first, so that the name and the sender phrase from the table
        // stand next to each other for the comparison.
        QVERIFY(peltra::test::withoutIsolates(info.text).contains(QStringLiteral("&lt;b&gt;19998&lt;/b&gt;送给")));
        banner->clearAll();
    }

    // The invitation's animation, the last one kept; a refusal is a popup.
    void weddingInvitationEffect()
    {
        rFriendChatManager* manager = rFriendChatManager::getInstance();
        const QString command = QStringLiteral("ActivityCmd.getInvitationCardAnimation");
        m_server.onReply(command,
            LocalServerFixture::reply(1,
                LocalServerFixture::message(command,
                    { { "userName", "甲" }, { "anchorName", "乙" }, { "bgDynamicFlash", "wedding_invite_pc" },
                        { "marryTime", 1767225600000.0 } })));
        manager->loadWeddingInvitationEffect(9001, kSelf);
        QTRY_VERIFY(manager->lastWeddingInvitation());
        // A QPointer, since the manager may delete the first invitation when the second replaces
        // it. It then turns null, and the comparison below still tells the two apart.
        QPointer<rWeddingInvitation> first = manager->lastWeddingInvitation();
        QCOMPARE(first->findChild<QLabel*>(QStringLiteral("label_name1"))->text(), QStringLiteral("甲"));
        manager->loadWeddingInvitationEffect(9002, kSelf);
        QTRY_VERIFY(manager->lastWeddingInvitation() && manager->lastWeddingInvitation() != first);

        QSignalSpy popups(m_live, &RLiveMgr::sigPopupNotify);
        m_server.onReply(command, LocalServerFixture::reply(3001, RProtoMsgPtr(), QStringLiteral("请柬已过期")));
        manager->loadWeddingInvitationEffect(9003, kSelf);
        // The refusal carries no message, only a state and a text, and that text has to reach the
        // popup unchanged.
        QVERIFY(popups.wait(3000));
        QCOMPARE(popups.first().first().toString(), QStringLiteral("请柬已过期"));
    }

    void officialBroadcastShowsOnTheStrip()
    {
        const QString name = QStringLiteral("BroadcastResult.OfficialBroadcast");
        auto* strip = rFriendChatManager::getInstance()->findChild<RStateRadioMessage*>();
        QVERIFY(strip);
        m_server.broadcast(name, *LocalServerFixture::message(name, { { "content", "文明聊天" }, { "playCount", 2 } }));
        // The strip may still be busy with another message. The broadcast then waits in line, so
        // either showing it or having something pending counts.
        QTRY_VERIFY(strip->message().contains(QStringLiteral("文明聊天")) || strip->pendingCount() > 0);
    }

private:
    // Logs in once and lets later cases reuse the session. Being initialised for kSelf is not
    // enough, as the deletion case does that without a login. The spy is set up before initIM, so
    // even a quick result is caught, and its first argument tells whether the login worked.
    void signInIm()
    {
        RImMgr* im = RImMgr::getInstance();
        if (im->isLoggedIn() && im->currentUserId() == kSelf) {
            return;
        }
        QSignalSpy signedIn(im, &RImMgr::sigImLoginFinished);
        QVERIFY(im->initIM(kSelf));
        QVERIFY(im->loginIM(kSelf, RLocalImRelay::of(m_server.server())->issueSign(kSelf)));
        QVERIFY(signedIn.wait(5000));
        QVERIFY(signedIn.first().first().toBool());
    }

    // A message of items: "t:text", "i" picture, "v" voice, "f" face,
    // "c:kindTag:displayText" typed custom item, "k:payload" card.
    static QSharedPointer<RImMsg> build(const QString& convId, bool self, const QString& items)
    {
        QSharedPointer<RImMsg> msg(new RImMsg(nullptr), &QObject::deleteLater);
        msg->convId = convId;
        msg->convType = kVUZConv_C2C;
        msg->isSelf = self;
        for (const QString& item : items.split(QLatin1Char('|'))) {
            if (item.startsWith(QLatin1String("t:"))) {
                msg->addTextItem(item.mid(2));
            } else if (item == QLatin1String("i")) {
                msg->addImageItem(QStringLiteral("x.png"));
            } else if (item == QLatin1String("v")) {
                msg->addItem(new RVoiceItem());
            } else if (item == QLatin1String("f")) {
                msg->addFaceItem(1);
            } else if (item.startsWith(QLatin1String("c:type:text:"))) {
                // 12 is the length of the prefix c:type:text: and 18 below that of
                // c:containUserData:. Cutting by length keeps any colons and blanks in the text
                // itself.
                msg->addCustomItem(QString(), item.mid(12), RImMsg::kKindText);
            } else if (item.startsWith(QLatin1String("c:containUserData:"))) {
                msg->addCustomItem(QStringLiteral("{}"), item.mid(18), RImMsg::kKindUserData);
            } else if (item.startsWith(QLatin1String("k:"))) {
                // A card has only its payload; display text and kind tag stay empty, which sets it
                // apart from the two typed forms above.
                msg->addCustomItem(item.mid(2), QString(), QString());
            }
        }
        return msg;
    }

    LocalServerFixture m_server;
    peltra::test::LogCapture m_log;
    // Points to the singleton, which this class does not own; null until initTestCase has run.
    RLiveMgr* m_live = nullptr;
};

// The test class is declared in a source file and uses Q_OBJECT, so its moc file has to be
// included here, after the class.
PELTRA_TEST_MAIN(TestFriendChatManager)
#include "tst_friendchatmanager.moc"
