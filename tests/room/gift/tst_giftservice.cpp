// The gift service against the local server: the five sends with their
// refusals, notices and effects, the bag, the warrior-cloak check, the free
// gift, the first-recharge box, lock rules, stamps, horn gifts, cards, PK
// props and the lucky-bag helper box; and the server's own answers to sends.
#include "live/manager/RLiveMgr.h"
#include "localserver/RLocalWallets.h"
#include "membership/rPayment.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RRServerComm.h"
#include "room/gift/rGiftManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/LiveNotices.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/ModalAnswer.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::Notices;

namespace {

// The same id goes into the global config as "userId", which makes it the sender in these tests.
// Rows that name it as a receiver therefore test gifts to oneself.
const QString kMe = QStringLiteral("10001");

// The reply has a message object even when no fields are given. That differs from
// LocalServerFixture::reply with an empty RProtoMsgPtr, and the stamp list test depends on the
// difference: an empty message clears the list, no message leaves it alone.
RRServerResponse replyWith(int state, const QString& command, const QJsonObject& fields = {}, const QString& text = {})
{
    return LocalServerFixture::reply(state, LocalServerFixture::message(command, fields), text);
}

// One bag entry as the server sends it. The remaining time is in milliseconds here, while the
// parsed entry holds seconds. No "status" is set, so the parser takes it as 0 and ends the goods
// key in "0".
QJsonObject goods(const QString& id, int num, qint64 remainMs = 0)
{
    return { { "goodsId", id }, { "num", num }, { "remainTime", double(remainMs) }, { "goodsType", 1 } };
}

// Flattens the bag to "id:num" strings in bag order. Comparing the list checks order, duplicates
// and entries that stay with a count of 0, not just the amounts.
QStringList bagOf(rGiftManager* gifts)
{
    QStringList items;
    for (const RBagGoodsInfo& info : gifts->getBagGoodsInfos()) {
        items << QStringLiteral("%1:%2").arg(info.goodsId).arg(info.num);
    }
    return items;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot named X_data supplies
// the rows for X. The gift manager, user manager, payment window and global config are singletons
// that outlive a test, so a test that needs a certain bag, flag or config value sets it itself and
// puts back what later tests rely on.
class TestGiftService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kMe);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("66"));
        // A run of gifts is reported to the server once no further gift follows within this time.
        // 50 ms lets a row wait for that report without slowing the whole table down.
        rGiftManager::s_comboEndMs = 50;
    }
    void cleanupTestCase() { m_server.stop(); }
    // Runs before each data row as well as before each plain test. Log lines are counted by
    // several tests and the payment window is checked for visibility, so leftovers from an earlier
    // row would change the results. The bag held by the gift manager is not touched here.
    void init()
    {
        m_server.server()->reset();
        m_log.clear();
        rPayment::getInstance().hide();
    }

    // Each row gives the call, the state the server answers with, and everything that may follow:
    // request fields, promise outcome, notices, recharge window, wallet query, combo report and
    // bag count. An empty "fields" map means the host must refuse by itself and send nothing.
    void sends_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("receivers");
        QTest::addColumn<int>("state");
        QTest::addColumn<QVariantMap>("fields"); // what the request carries; empty: nothing sent
        QTest::addColumn<bool>("fulfilled");
        QTest::addColumn<QString>("errorText");
        QTest::addColumn<int>("errorCode");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<bool>("recharge");
        QTest::addColumn<bool>("walletAsked");
        QTest::addColumn<QString>("comboEnd"); // "user:giftNum x groupNum" told at the run's end
        QTest::addColumn<int>("bagLeft"); // of A101G01, 20 held

        // Must equal the text that sends() scripts into the reply. The same text is expected both
        // in the rejected promise and, for most refusals, in the popup.
        const QString refusal = QStringLiteral("refused here");
        const QString self = QStringLiteral("不可以送给自己");
        const QString nobody = QStringLiteral("当前没有人在麦位上");
        const QStringList one { "20002" };
        // The own id comes first in the list, while the expected requests name only 20002 and
        // 20003. A host that failed to filter it out would also report the wrong combo total.
        const QStringList many { kMe, "20002", "20003" };
        // The C++ type of each value matters: sends() reads int values with getInt32, string lists
        // with getRepeatedString and the rest with getString. Writing 3 as "3" would make it read
        // the wrong kind of field.
        const QVariantMap giftFields { { "userId", "20002" }, { "giftId", "A101G01" }, { "giftNum", 3 },
            { "roomId", "66" }, { "groupNum", 2 } };
        // The receivers go in a repeated field that is called "userId" here but "userIds" in the
        // bag version below.
        const QVariantMap giftsFields { { "userId", QStringList { "20002", "20003" } }, { "giftNum", 3 },
            { "groupNum", 2 } };
        // sendBagGift is called with the amount 5, yet the request carries num 1 and groupNum 5:
        // the amount travels as the number of groups.
        const QVariantMap bagFields { { "userId", "20002" }, { "giftId", "A101G01" }, { "num", 1 }, { "groupNum", 5 },
            { "roomId", "66" } };
        const QVariantMap bagsFields { { "userIds", QStringList { "20002", "20003" } }, { "num", 1 },
            { "groupNum", 2 } };
        // The receiver field has a third name here, "receiverId", and sendType is the last
        // argument passed to sendGiftChat.
        const QVariantMap chatFields { { "receiverId", "20002" }, { "giftNum", 3 }, { "sendType", 1 } };
        const QStringList shownRefusal { "popup:" + refusal };

        // One receiver.
        QTest::newRow("gift to oneself") << "gift" << QStringList { kMe } << 1 << QVariantMap() << false << self << 0
                                         << QStringList() << false << false << QString() << 20;
        // "20002:3x2" is the receiver, the 3 gifts per group and the 2 groups. An accepted paid
        // gift also makes the host ask for the wallet again, and leaves the bag at 20.
        QTest::newRow("gift accepted") << "gift" << one << 1 << giftFields << true << QString() << 0 << QStringList()
                                       << false << true << "20002:3x2" << 20;
        // State 2006 opens the recharge window in addition to the popup. The other refusals of a
        // paid gift show the popup alone.
        QTest::newRow("gift short of diamonds") << "gift" << one << 2006 << giftFields << false << refusal << 2006
                                                << shownRefusal << true << false << QString() << 20;
        QTest::newRow("gift refused") << "gift" << one << 7 << giftFields << false << refusal << 7 << shownRefusal
                                      << false << false << QString() << 20;
        // State -200 stands for a lost connection in these tables. For sends, the text of the
        // reply is passed on unchanged; some other calls further down replace it with a general
        // network message.
        QTest::newRow("gift connection lost") << "gift" << one << -200 << giftFields << false << refusal << -200
                                              << shownRefusal << false << false << QString() << 20;
        // Several receivers: the own id is left out, the combo has no receiver.
        QTest::newRow("gifts to oneself only") << "gifts" << QStringList { kMe } << 1 << QVariantMap() << false
                                               << nobody << 0 << QStringList() << false << false << QString() << 20;
        // The combo count covers all receivers: 3 gifts x 2 receivers = 6, in 2 groups. The part
        // before the colon is empty because no single receiver can be named.
        QTest::newRow("gifts accepted") << "gifts" << many << 1 << giftsFields << true << QString() << 0
                                        << QStringList() << false << true << ":6x2" << 20;
        QTest::newRow("gifts short of diamonds") << "gifts" << many << 2006 << giftsFields << false << refusal << 2006
                                                 << shownRefusal << true << false << QString() << 20;
        QTest::newRow("gifts refused") << "gifts" << many << 7 << giftsFields << false << refusal << 7 << shownRefusal
                                       << false << false << QString() << 20;
        // Bag gifts: one group of groupNum items; no wallet, no recharge.
        QTest::newRow("bag gift to oneself") << "bagGift" << QStringList { kMe } << 1 << QVariantMap() << false << self
                                             << 0 << QStringList() << false << false << QString() << 20;
        // 20 held minus 5 sent leaves 15. The host lowers its own bag when the send succeeds,
        // without loading it again.
        QTest::newRow("bag gift accepted") << "bagGift" << one << 1 << bagFields << true << QString() << 0
                                           << QStringList() << false << false << "20002:1x5" << 15;
        // The state that opens the recharge window for a paid gift must not do so here, because a
        // bag gift costs no diamonds. Only the popup is expected, and the bag keeps its 20.
        QTest::newRow("bag gift 2006") << "bagGift" << one << 2006 << bagFields << false << refusal << 2006
                                       << shownRefusal << false << false << QString() << 20;
        QTest::newRow("bag gift connection lost") << "bagGift" << one << -200 << bagFields << false << refusal << -200
                                                  << shownRefusal << false << false << QString() << 20;
        // An empty receiver list and a list holding just the own id end the same way: the host
        // answers with the "nobody on the seats" text and sends nothing.
        QTest::newRow("bag gifts to nobody") << "bagGifts" << QStringList() << 1 << QVariantMap() << false << nobody
                                             << 0 << QStringList() << false << false << QString() << 20;
        // 1 item x 2 receivers gives the count 2, in 2 groups. The bag loses 2 receivers x 2
        // groups = 4, so 20 becomes 16.
        QTest::newRow("bag gifts accepted") << "bagGifts" << many << 1 << bagsFields << true << QString() << 0
                                            << QStringList() << false << false << ":2x2" << 16;
        QTest::newRow("bag gifts refused") << "bagGifts" << many << 7 << bagsFields << false << refusal << 7
                                           << shownRefusal << false << false << QString() << 20;
        // Chat gifts: no combo; the toast for oneself; 2904 has its own words.
        QTest::newRow("chat gift to oneself")
            << "chat" << QStringList { kMe } << 1 << QVariantMap() << false << self << 0
            << QStringList { "toast:" + self } << false << false << QString() << 20;
        // A chat gift refreshes the wallet like the other paid sends, but takes no part in a
        // combo, so no end report may follow.
        QTest::newRow("chat gift accepted") << "chat" << one << 1 << chatFields << true << QString() << 0
                                            << QStringList() << false << true << QString() << 20;
        QTest::newRow("chat gift short of diamonds") << "chat" << one << 2006 << chatFields << false << refusal << 2006
                                                     << shownRefusal << true << false << QString() << 20;
        // The popup shows fixed words for 2904, while the rejected promise still carries the
        // server's own text and code. Callers that read the error and users who read the popup see
        // different texts.
        QTest::newRow("chat gift not in this room")
            << "chat" << one << 2904 << chatFields << false << refusal << 2904
            << QStringList { QStringLiteral("popup:仅限视频区直播间赠送\n使用app体验更多功能") } << false << false
            << QString() << 20;
    }

    // Runs one row: load a known bag, script the reply, send, then check the promise, the notices,
    // the request and the side effects. The order matters, because the request log and the notice
    // recorder must start after the bag is loaded.
    void sends()
    {
        QFETCH(QString, op);
        QFETCH(QStringList, receivers);
        QFETCH(int, state);
        QFETCH(QVariantMap, fields);
        QFETCH(bool, fulfilled);
        QFETCH(QString, errorText);
        QFETCH(int, errorCode);
        QFETCH(QStringList, notices);
        QFETCH(bool, recharge);
        QFETCH(bool, walletAsked);
        QFETCH(QString, comboEnd);
        QFETCH(int, bagLeft);

        rGiftManager* gifts = rGiftManager::getInstance();
        m_server.onReply(QStringLiteral("BagCmd.listProp"),
            replyWith(1, "BagCmd.listProp", { { "goods", QJsonArray { goods("A101G01", 20) } } }));
        // The bag is put together from two lists. An empty second list keeps the bag at the single
        // entry that the check at the end expects.
        m_server.onReply(
            QStringLiteral("ActivityCmd.getActivityPropByUserId"), replyWith(1, "ActivityCmd.getActivityPropByUserId"));
        QSignalSpy reloaded(gifts, &rGiftManager::sigBagGoodsInfoUpdate);
        gifts->updateBagGoodsInfo();
        // The bag must have arrived before the send. Otherwise the host would have no A101G01
        // entry to lower, or the late reload would overwrite the lowered count.
        QVERIFY(reloaded.wait());

        const QMap<QString, QString> commands { { "gift", "BagCmd.sendGiftNew" }, { "gifts", "BagCmd.sendGifts" },
            { "bagGift", "BagCmd.sendPackageGift" }, { "bagGifts", "BagCmd.sendPackageGifts" },
            { "chat", "BagCmd.sendGiftByChat" } };
        const QString command = commands.value(op);
        // The reply carries no message, only state and text. The text is also there for state 1,
        // so the accepted rows show that a success neither displays it nor stores it as an error.
        m_server.onReply(command, LocalServerFixture::reply(state, RProtoMsgPtr(), QStringLiteral("refused here")));
        // Drops the requests of the bag load, so the counts below cover the send and what it
        // triggers.
        m_server.server()->clearRequests();
        Notices shown;

        // A resolved promise serves as a starting value; each branch below replaces it with the
        // one under test.
        QtPromise::QPromise<void> sent = QtPromise::QPromise<void>::resolve();
        // value(0) yields an empty string for an empty list, where at(0) would assert. The "bag
        // gifts to nobody" row has such a list.
        const QString user = receivers.value(0);
        if (op == "gift") {
            sent = gifts->sendGift(user, "A101G01", 3, "66", 2, QString(), QString());
        } else if (op == "gifts") {
            sent = gifts->sendGifts(receivers, "A101G01", 3, "66", 2);
        } else if (op == "bagGift") {
            sent = gifts->sendBagGift(user, "A101G01", 5, "66");
        } else if (op == "bagGifts") {
            sent = gifts->sendBagGifts(receivers, "A101G01", 2, "66");
        } else {
            sent = gifts->sendGiftChat(user, "A101G01", 3, 1);
        }
        const auto outcome = peltra::test::settle(sent);
        QVERIFY(outcome.settled());
        // The wallet query goes out as a consequence of the reply. Syncing first keeps the counts
        // below from being taken too early, above all the counts that must be 0.
        QVERIFY(peltra::test::syncWithServer());

        QCOMPARE(outcome.fulfilled, fulfilled);
        QCOMPARE(outcome.error.getText(), errorText);
        QCOMPARE(outcome.error.getCode(), errorCode);
        QCOMPARE(shown.shown, notices);
        QCOMPARE(m_server.requests(command).size(), fields.isEmpty() ? 0 : 1);
        if (!fields.isEmpty()) {
            const RProtoMsgPtr request = m_server.lastRequest(command).message;
            for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
                // The type stored in the row picks the getter. For the list, QCOMPARE also checks
                // the order of the receivers, not only that they are present.
                if (it.value().type() == QVariant::StringList) {
                    QCOMPARE(request->getRepeatedString(it.key()), it.value().toStringList());
                } else if (it.value().type() == QVariant::Int) {
                    // -1 is no expected value in any row, so a missing field cannot pass by
                    // chance. The key is used as the failure message because the loop would
                    // otherwise not tell which field was wrong.
                    qint32 value = -1;
                    QVERIFY2(request->getInt32(it.key(), value, -1), qPrintable(it.key()));
                    QCOMPARE(value, it.value().toInt());
                } else {
                    QString value;
                    request->getString(it.key(), value, QString());
                    QCOMPARE(value, it.value().toString());
                }
            }
        }
        QCOMPARE(rPayment::getInstance().isVisible(), recharge);
        QCOMPARE(m_server.requests(QStringLiteral("BagCmd.getWallet")).size(), walletAsked ? 1 : 0);
        QCOMPARE(bagOf(gifts), QStringList { QStringLiteral("A101G01:%1").arg(bagLeft) });

        const QString comboCommand = QStringLiteral("BagCmd.handleGiftComboEnd");
        if (comboEnd.isEmpty()) {
            // The combo report is sent after a delay, so an empty request log alone would prove
            // little at this moment. The pending run is checked too, since a wrongly started one
            // shows there at once.
            QCOMPARE(gifts->pendingCombo().giftNum, 0);
            QVERIFY(m_server.requests(comboCommand).isEmpty());
        } else {
            // Waiting for the report checks its content and also makes the timer fire within this
            // row. Otherwise the next row could receive a report it did not cause.
            QVERIFY(m_server.waitForRequest(comboCommand));
            const RProtoMsgPtr end = m_server.lastRequest(comboCommand).message;
            QString to;
            qint32 count = 0;
            qint32 group = 0;
            end->getString(QStringLiteral("userId"), to, QString());
            end->getInt32(QStringLiteral("giftNum"), count, 0);
            end->getInt32(QStringLiteral("groupNum"), group, 0);
            QCOMPARE(QStringLiteral("%1:%2x%3").arg(to).arg(count).arg(group), comboEnd);
        }
        rPayment::getInstance().hide();
    }

    // Pins down how a raw bag entry becomes an RBagGoodsInfo: milliseconds become whole seconds,
    // the key is the goods id followed by the status, and missing numbers become 0.
    void bagParsing()
    {
        const RProtoMsgPtr reply = LocalServerFixture::message(QStringLiteral("BagCmd.listProp"),
            { { "goods",
                QJsonArray { QJsonObject { { "goodsId", "G" }, { "num", 4 }, { "remainTime", 90500 },
                                 { "goodsType", 2 }, { "status", 3 } },
                    QJsonObject { { "goodsId", "H" }, { "num", 1 } } } } });
        const QVector<RBagGoodsInfo> bag = rGiftManager::parseBagGoods(reply.data());
        QCOMPARE(bag.size(), 2);
        // Id "G" and status 3 give "G3". The second entry has no status, so its key is "H0".
        QCOMPARE(bag[0].goodsKey, QStringLiteral("G3"));
        // 90500 ms / 1000 = 90.5, cut down to 90 rather than rounded up.
        QCOMPARE(bag[0].remainTime, qint64(90));
        QCOMPARE(bag[0].goodsType, 2);
        QCOMPARE(bag[1].status, 0);
        QCOMPARE(bag[1].goodsKey, QStringLiteral("H0"));
        // A null message yields an empty list, so a caller may pass the message of a reply that
        // has none.
        QVERIFY(rGiftManager::parseBagGoods(nullptr).isEmpty());
    }

    // Both lists land together with one signal; a failure of either keeps
    // the bag there was and tells nobody.
    void bagReload_data()
    {
        QTest::addColumn<int>("bagState");
        QTest::addColumn<int>("propsState");
        QTest::addColumn<QStringList>("bag");
        // The order is part of the result: entries from BagCmd.listProp come first, then the
        // activity props.
        QTest::newRow("both") << 1 << 1 << QStringList { "B1:2", "B2:1", "P1:5" };
        QTest::newRow("bag refused") << 9 << 1 << QStringList { "OLD:1" };
        QTest::newRow("props refused") << 1 << 9 << QStringList { "OLD:1" };
        QTest::newRow("props connection lost") << 1 << -200 << QStringList { "OLD:1" };
    }

    // The bag starts with one old entry, so the result shows whether it was replaced as a whole or
    // kept as a whole. A half-filled bag, with B1 and B2 but no P1, would fail the failure rows.
    void bagReload()
    {
        QFETCH(int, bagState);
        QFETCH(int, propsState);
        QFETCH(QStringList, bag);
        rGiftManager* gifts = rGiftManager::getInstance();
        // getBagGoodsInfos returns a reference that can be written to. Assigning through it fills
        // the bag without any request or signal; the third value is the count, which bagOf shows
        // as "OLD:1".
        gifts->getBagGoodsInfos() = { RBagGoodsInfo { "OLD0", "OLD", 1, 0, 1, 0 } };
        m_server.onReply(QStringLiteral("BagCmd.listProp"),
            replyWith(
                bagState, "BagCmd.listProp", { { "goods", QJsonArray { goods("B1", 2, 5000), goods("B2", 1) } } }));
        m_server.onReply(QStringLiteral("ActivityCmd.getActivityPropByUserId"),
            replyWith(
                propsState, "ActivityCmd.getActivityPropByUserId", { { "goods", QJsonArray { goods("P1", 5) } } }));
        QSignalSpy reloaded(gifts, &rGiftManager::sigBagGoodsInfoUpdate);
        gifts->updateBagGoodsInfo();
        QVERIFY(m_server.waitForRequest(QStringLiteral("BagCmd.listProp")));
        // The second request is awaited only when the first list was accepted. With a refused bag
        // the test does not count on it being sent.
        if (bagState == 1) {
            QVERIFY(m_server.waitForRequest(QStringLiteral("ActivityCmd.getActivityPropByUserId")));
        }
        // The failure rows expect no signal, and there is nothing to wait for in that case.
        // Syncing with the server twice gives the replies and what follows from them time to be
        // handled before the counts are taken.
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(reloaded.size(), bagState == 1 && propsState == 1 ? 1 : 0);
        QCOMPARE(bagOf(gifts), bag);
        // Each failed reload leaves exactly one log line and a good one leaves none. The spelling
        // "unknow error" is that of the logged text and must stay the same here.
        QCOMPARE(m_log.lines().filter(QStringLiteral("unknow error")).size(), reloaded.isEmpty() ? 1 : 0);
    }

    void minusPackage_data()
    {
        QTest::addColumn<QString>("goodsId");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("bag");
        QTest::addColumn<int>("itemSignals");
        QTest::addColumn<int>("bagSignals");
        // 3 - 2 = 1. The second "A" entry stays at 4, because only the first entry with the id is
        // lowered. The item signal is sent, but the signal for the whole bag is not, as nothing
        // ran out.
        QTest::newRow("some") << "A" << 2 << QStringList { "A:1", "A:4", "B:2" } << 1 << 0;
        // An entry that reaches 0 stays in the list with that count. Running out is what adds the
        // signal for the whole bag.
        QTest::newRow("all") << "A" << 3 << QStringList { "A:0", "A:4", "B:2" } << 1 << 1;
        // Taking 5 from 3 stops at 0 instead of going to -2, and the remaining 2 are not taken
        // from the second "A" entry.
        QTest::newRow("more than held") << "A" << 5 << QStringList { "A:0", "A:4", "B:2" } << 1 << 1;
        QTest::newRow("unknown goods") << "Z" << 1 << QStringList { "A:3", "A:4", "B:2" } << 0 << 0;
        QTest::newRow("empty id") << "" << 1 << QStringList { "A:3", "A:4", "B:2" } << 0 << 0;
        QTest::newRow("no count") << "B" << 0 << QStringList { "A:3", "A:4", "B:2" } << 0 << 0;
        // Subtracting -4 would raise B from 2 to 6. Counts of 0 and below are ignored, with no
        // signal of either kind.
        QTest::newRow("negative count") << "B" << -4 << QStringList { "A:3", "A:4", "B:2" } << 0 << 0;
    }

    void minusPackage()
    {
        QFETCH(QString, goodsId);
        QFETCH(int, count);
        QFETCH(QStringList, bag);
        QFETCH(int, itemSignals);
        QFETCH(int, bagSignals);
        rGiftManager* gifts = rGiftManager::getInstance();
        // Two entries share the id "A" on purpose. Were the counts equal, the result could not
        // tell which of them had been lowered.
        gifts->getBagGoodsInfos() = { RBagGoodsInfo { "A0", "A", 3, 0, 1, 0 }, RBagGoodsInfo { "A0", "A", 4, 0, 1, 0 },
            RBagGoodsInfo { "B0", "B", 2, 0, 1, 0 } };
        QSignalSpy items(gifts, &rGiftManager::sigPackageItemUpdate);
        QSignalSpy reloaded(gifts, &rGiftManager::sigBagGoodsInfoUpdate);
        gifts->minusPackage(goodsId, count);
        QCOMPARE(bagOf(gifts), bag);
        QCOMPARE(items.size(), itemSignals);
        QCOMPARE(reloaded.size(), bagSignals);
        if (itemSignals) {
            // The signal must carry the entry as it is after the change, not before: for "some"
            // that is a count of 1, not 3.
            QCOMPARE(items.at(0).at(0).value<RBagGoodsInfo>().num, gifts->getBagGoodsInfos().at(0).num);
        }
    }

    // A cloaked user is asked before a gift reveals them; anonymous sending
    // counts only once the server has switched it on.
    void cloakCheck_data()
    {
        QTest::addColumn<bool>("cloak");
        QTest::addColumn<bool>("anonymousOn");
        QTest::addColumn<int>("noble");
        QTest::addColumn<QString>("press"); // empty: no prompt expected
        QTest::addColumn<int>("anonymousReply");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("prompt"); // the start of the text shown
        QTest::addColumn<int>("anonymousAsked");
        QTest::addColumn<int>("cloakOff");
        QTest::addColumn<bool>("anonymousAfter");

        const QString anon = QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，匿名送礼将自动关闭");
        // This text and the plain one below are the same up to the last words. The prompts must be
        // compared beyond that point, so the expected start includes "或使用" here and the question
        // mark there.
        const QString choose
            = QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，送礼将自动关闭勇士斗篷，是否确认送礼或使用");
        const QString plain
            = QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，送礼将自动关闭勇士斗篷，是否确认送礼？");
        // Without a cloak there is nothing to reveal: the call returns true with no prompt and no
        // request, and the anonymous flag stays as it was.
        QTest::newRow("no cloak") << false << true << 5 << "" << 1 << true << "" << 0 << 0 << true;
        // With anonymous sending already on, confirming switches the cloak off and leaves the flag
        // on. No updateAnonymous request is needed, so that counter stays at 0.
        QTest::newRow("anonymous on, confirmed")
            << true << true << 5 << "pushButton_ok2" << 1 << true << anon << 0 << 1 << true;
        QTest::newRow("anonymous on, cancelled")
            << true << true << 5 << "pushButton_cancel2" << 1 << false << anon << 0 << 0 << true;
        // The nobles 4, 5 and 6 in these rows get a prompt with three ways out: give openly, give
        // anonymously or cancel. Giving openly takes off the cloak and leaves the anonymous flag
        // off.
        QTest::newRow("noble 5 gives openly")
            << true << false << 5 << "pushButton_ok3" << 1 << true << choose << 0 << 1 << false;
        // Choosing the anonymous way needs two changes on the server: anonymous sending on and the
        // cloak off. Both are requested once, and the flag is on afterwards.
        QTest::newRow("noble 4 gives anonymously")
            << true << false << 4 << "pushButton_send" << 1 << true << choose << 1 << 1 << true;
        // The server refuses to switch anonymous sending on, so the call returns false and the
        // cloak stays on. This fixes the order: the cloak may come off only after the anonymous
        // setting was accepted.
        QTest::newRow("noble 6, anonymous refused")
            << true << false << 6 << "pushButton_send" << 8 << false << choose << 1 << 0 << false;
        QTest::newRow("noble 6 cancels") << true << false << 6 << "pushButton_cancel3" << 1 << false << choose << 0 << 0
                                         << false;
        // Nobles 3 and 7 lie on either side of the range with the three-way prompt. They get the
        // plain question with its two buttons and no anonymous choice.
        QTest::newRow("noble 3") << true << false << 3 << "pushButton_ok2" << 1 << true << plain << 0 << 1 << false;
        QTest::newRow("noble 7 cancels") << true << false << 7 << "pushButton_cancel2" << 1 << false << plain << 0 << 0
                                         << false;
    }

    // The cloak and noble state reach the host through a user detail reply, as there is no direct
    // setter in use here. The check itself then runs against a modal box that is answered by the
    // test.
    void cloakCheck()
    {
        QFETCH(bool, cloak);
        QFETCH(bool, anonymousOn);
        QFETCH(int, noble);
        QFETCH(QString, press);
        QFETCH(int, anonymousReply);
        QFETCH(bool, result);
        QFETCH(QString, prompt);
        QFETCH(int, anonymousAsked);
        QFETCH(int, cloakOff);
        QFETCH(bool, anonymousAfter);

        const QString detail = QStringLiteral("MyCmd.getUserDetail");
        m_server.onReply(detail,
            replyWith(1, detail,
                { { "userId", kMe }, { "isWarriorCloak", cloak }, { "nobleId", noble }, { "currNobleId", noble } }));
        QVERIFY(peltra::test::settle(rUserInfoManager::getInstance()->requestUserDetail(kMe, false, 0)).fulfilled);
        // Removes the detail request. From here on the log holds just what the cloak check sends.
        m_server.server()->clearRequests();
        QCOMPARE(rUserInfoManager::getInstance()->isMyCloakOn(), cloak);
        rGiftManager* gifts = rGiftManager::getInstance();
        gifts->setAnonymousState(anonymousOn);
        m_server.onReply(QStringLiteral("UserCmd.updateAnonymous"),
            replyWith(anonymousReply, "UserCmd.updateAnonymous", {}, QStringLiteral("not now")));
        // The spy is created after setAnonymousState, so a signal from preparing the row cannot be
        // mistaken for one from the check.
        QSignalSpy anonymous(gifts, &rGiftManager::sigAnonymousSend);

        if (!press.isEmpty()) {
            // Must be arranged before the call: setAnonymousSend returns the user's choice
            // directly, so it does not come back until the box has been answered.
            peltra::test::answerNextModal(press);
        }
        QWidget parent;
        QCOMPARE(gifts->setAnonymousSend(&parent), result);
        if (!press.isEmpty()) {
            QVERIFY(peltra::test::lastModalAnswered());
            // All texts of the box are joined, so the check does not depend on which label holds
            // the prompt. The joined text is also the failure message.
            const QString seen = peltra::test::lastModalTexts().join(QLatin1Char('|'));
            QVERIFY2(seen.contains(prompt), qPrintable(seen));
        }
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(QStringLiteral("UserCmd.updateAnonymous")).size(), anonymousAsked);
        QCOMPARE(m_server.requests(QStringLiteral("UserCmd.updateWarriorCloak")).size(), cloakOff);
        if (cloakOff) {
            // Both the variable and the default are true. If the request lacked the field, the
            // value would stay true and the check would fail, so a missing field cannot pass for
            // "off".
            bool on = true;
            m_server.lastRequest(QStringLiteral("UserCmd.updateWarriorCloak"))
                .message->getBool(QStringLiteral("warriorCloak"), on, true);
            QVERIFY(!on);
        }
        QCOMPARE(gifts->isAnonymousSend(), anonymousAfter);
        // The signal is tied to the server's consent: it is sent once when the request was
        // accepted, and not at all after a refusal or when nothing was asked.
        QCOMPARE(anonymous.size(), anonymousAsked && anonymousReply == 1 ? 1 : 0);
        // The flag lives in the shared gift manager and would carry over into later sends.
        gifts->setAnonymousState(false);
    }

    void freeGift_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<bool>("emitted");
        QTest::addColumn<QString>("giftId");
        QTest::addColumn<int>("num");
        QTest::addColumn<qint64>("overTime");
        // The end time is in milliseconds and does not fit into 32 bits, so a narrowing conversion
        // anywhere on the way would show. A double holds it exactly, as it is far below 2^53.
        QTest::newRow("full") << 1
                              << QJsonObject { { "freeGiftId", "A100G01" }, { "freeGiftNum", 2 },
                                     { "freeGiftOverTime", 1765000000123.0 } }
                              << true << "A100G01" << 2 << qint64(1765000000123);
        QTest::newRow("only the id") << 1 << QJsonObject { { "freeGiftId", "A100G01" } } << true << "A100G01" << 0
                                     << qint64(0);
        // A reply without a gift id is still passed on, with an empty id. Receivers of the signal
        // have to be ready for that.
        QTest::newRow("no id") << 1 << QJsonObject { { "freeGiftNum", 1 } } << true << "" << 1 << qint64(0);
        QTest::newRow("refused") << 2 << QJsonObject() << false << "" << 0 << qint64(0);
    }

    void freeGift()
    {
        QFETCH(int, state);
        QFETCH(QJsonObject, fields);
        QFETCH(bool, emitted);
        QFETCH(QString, giftId);
        QFETCH(int, num);
        QFETCH(qint64, overTime);
        rGiftManager* gifts = rGiftManager::getInstance();
        m_server.onReply(QStringLiteral("BagCmd.getFreeGiftData"), replyWith(state, "BagCmd.getFreeGiftData", fields));
        QSignalSpy info(gifts, &rGiftManager::sigUpdateCooldownGiftInfo);
        gifts->updateFreeGiftInfo();
        gifts->updateFreeGiftInfo(); // calls are not merged
        // Waits for two requests, one for each call. If the host joined the calls into one, this
        // would time out.
        QVERIFY(m_server.waitForRequest(QStringLiteral("BagCmd.getFreeGiftData"), 2));
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(info.size(), emitted ? 2 : 0);
        // A refusal is visible only in the log: one line per call and no signal.
        QCOMPARE(m_log.lines().filter(QStringLiteral("获取免费礼物数据错误")).size(), emitted ? 0 : 2);
        if (emitted) {
            const auto data = info.at(0).at(0).value<stCooldownGiftData>();
            QCOMPARE(data.giftId, giftId);
            QCOMPARE(data.num, num);
            QCOMPARE(data.overTime, overTime);
        }
    }

    void openBox_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("fulfilled");
        QTest::addColumn<QString>("errorText");
        QTest::addColumn<QStringList>("notices");
        QTest::newRow("opened") << 1 << true << "" << QStringList();
        QTest::newRow("refused") << 5 << false << "no box" << QStringList { "popup:no box" };
        // The two texts differ on purpose: the popup shows what the reply said, while the rejected
        // promise carries the general network message.
        QTest::newRow("connection lost") << -200 << false << "网络错误，请稍后再试" << QStringList { "popup:no box" };
    }

    void openBox()
    {
        QFETCH(int, state);
        QFETCH(bool, fulfilled);
        QFETCH(QString, errorText);
        QFETCH(QStringList, notices);
        m_server.onReply(QStringLiteral("BagCmd.openBox"), replyWith(state, "BagCmd.openBox", {}, "no box"));
        Notices shown;
        const auto outcome = peltra::test::settle(rGiftManager::getInstance()->openBox());
        QCOMPARE(outcome.fulfilled, fulfilled);
        QCOMPARE(outcome.error.getText(), errorText);
        // A rejected promise carries the reply's state as its code. The fulfilled outcome has a
        // default error with code 0.
        QCOMPARE(outcome.error.getCode(), fulfilled ? 0 : state);
        QCOMPARE(shown.shown, notices);
    }

    // Gift boxes: the first of a shared id, "showTab" only when given, and
    // the age on the injected steady clock.
    void giftBoxes()
    {
        rGiftManager* gifts = rGiftManager::getInstance();
        qint64 now = 5000;
        // The lambda reads the local variable by reference, so the test moves the clock by
        // changing "now". No real waiting is needed to cross the one-minute limit.
        gifts->setGiftBoxClock([&now] { return now; });
        const QJsonObject box1 { { "giftId", "X" }, { "giftName", "one" } };
        // The second box has the same id but another name and a price. Name "one" and price 0 in
        // the checks below show that it neither replaces the first nor is merged into it.
        const QJsonObject box2 { { "giftId", "X" }, { "giftName", "two" }, { "price", 9 } };
        m_server.onReply(QStringLiteral("MyCmd.getGiftBoxTabInfo"),
            replyWith(1, "MyCmd.getGiftBoxTabInfo", { { "giftBoxInfos", QJsonArray { box1, box2 } } }));
        const bool tabBefore = gifts->isGiftBoxTabVisible();
        QSignalSpy updated(gifts, &rGiftManager::sigGiftBoxInfoUpdate);
        gifts->updateGiftBoxs();
        QVERIFY(updated.wait());
        // The reply contains no "showTab". The tab must then keep its earlier state, whichever
        // that was, instead of falling back to hidden.
        QCOMPARE(gifts->isGiftBoxTabVisible(), tabBefore);
        QCOMPARE(gifts->getGiftBoxInfo("X").giftName, QStringLiteral("one"));
        QCOMPARE(gifts->getGiftBoxInfo("X").price, 0);
        // An unknown id gives an entry with an empty giftId, which is how a caller tells it from a
        // real one.
        QVERIFY(gifts->getGiftBoxInfo("Y").giftId.isEmpty());
        QVERIFY(!gifts->isSendIntervalPassed());
        now += 60 * 1000;
        // The limit itself does not count as passed: at exactly 60,000 ms the answer is still no,
        // and at 60,001 ms it is yes.
        QVERIFY(!gifts->isSendIntervalPassed());
        now += 1;
        QVERIFY(gifts->isSendIntervalPassed());
        // A day later is old as well (a time of day would say 1 ms).
        now += 24 * 3600 * 1000 - 60 * 1000;
        // The age is now 60,001 + 86,340,000 = 86,400,001 ms, one day and one millisecond.
        QVERIFY(gifts->isSendIntervalPassed());
        // The injected lambda refers to a local variable of this test, so it has to be removed
        // before that variable is gone.
        gifts->setGiftBoxClock(nullptr);
    }

    // Checks three rules: a call made while a request is running does not send another, missing
    // fields become 0 or false, and a failed update keeps the list there was.
    void lockRules()
    {
        rGiftManager* gifts = rGiftManager::getInstance();
        const QString command = QStringLiteral("ResourceCmd.getAuthorityGiftList");
        m_server.onReply(command,
            replyWith(1, command,
                { { "list",
                    QJsonArray { QJsonObject { { "giftId", "L1" }, { "isLock", true }, { "levelType", 2 },
                                     { "levelLimit", 30 }, { "giftRadio", 1.5 }, { "releaseLockNobleId", 5 } },
                        QJsonObject { { "giftId", "L2" } } } } }));
        // The delay holds back the first answer long enough for the second call to fall into the
        // waiting time.
        m_server.setReplyDelay(command, 300);
        const auto first = gifts->updateAuthorityGiftList();
        const auto second = peltra::test::settle(gifts->updateAuthorityGiftList());
        QVERIFY(second.fulfilled);
        QVERIFY(m_server.waitForRequest(command));
        m_server.setReplyDelay(command, 0);
        QVERIFY(peltra::test::settle(first).fulfilled);
        // Two calls, one request: the second call found the first one still running. Both promises
        // are fulfilled, so callers cannot tell whether their own call was the one that was sent.
        QCOMPARE(m_server.requests(command).size(), 1);
        const QList<AuthorityGiftInfo> rules = gifts->getAuthorityGiftList();
        QCOMPARE(rules.size(), 2);
        QCOMPARE(rules[0].levelLimit, 30);
        QCOMPARE(rules[0].giftRadio, 1.5);
        QCOMPARE(rules[0].releaseLockNobleId, 5);
        QVERIFY(rules[0].isLock);
        QCOMPARE(rules[1].levelLimit, 0);

        // A refusal keeps the rules and still resolves; the next call sends again.
        m_server.onReply(command, replyWith(3, command));
        // The promise is fulfilled even though the server answered with state 3. A caller can
        // therefore not use it to learn whether the list is new.
        QVERIFY(peltra::test::settle(gifts->updateAuthorityGiftList()).fulfilled);
        // The log was not cleared in between, so 2 is the total: one request for the merged calls
        // and one for this one. It also shows that the finished first request no longer blocks a
        // new one.
        QCOMPARE(m_server.requests(command).size(), 2);
        QCOMPARE(gifts->getAuthorityGiftList().size(), 2);
    }

    void stampConfig()
    {
        rGiftManager* gifts = rGiftManager::getInstance();
        const QString command = QStringLiteral("CenterCmd.getStampConfig");
        QSignalSpy updated(gifts, &rGiftManager::sigStampGiftUpdate);
        m_server.onReply(command,
            replyWith(1, command,
                { { "info",
                    QJsonArray { QJsonObject { { "stampId", 12 }, { "stampName", "s" }, { "price", -3 },
                                     { "emoteUrl", "u" }, { "giftLabel", 2 }, { "updateTime", 77 } },
                        QJsonObject { { "stampName", "no id" } } } } }));
        gifts->updateStampConfig();
        QVERIFY(updated.wait());
        QCOMPARE(gifts->getStampInfos().size(), 2);
        // The server sends the stamp id as a number and the host keeps it as a string: 12 becomes
        // "12". A missing id becomes "0", and such an entry is kept rather than dropped.
        QCOMPARE(gifts->getStampInfos()[0].stampId, QStringLiteral("12"));
        // The price is taken over as it comes, without being limited to 0 or above.
        QCOMPARE(gifts->getStampInfos()[0].price, qint64(-3));
        QCOMPARE(gifts->getStampInfos()[0].updateTime, qint64(77));
        QCOMPARE(gifts->getStampInfos()[1].stampId, QStringLiteral("0"));

        // No message: the list stays, nothing is told. An empty list is told.
        m_server.onReply(command, LocalServerFixture::reply(1));
        gifts->updateStampConfig();
        QVERIFY(m_server.waitForRequest(command, 2));
        QVERIFY(peltra::test::syncWithServer());
        // The spy has counted since the start of the test, so 1 means that the reply without a
        // message added no signal.
        QCOMPARE(updated.size(), 1);
        QCOMPARE(gifts->getStampInfos().size(), 2);
        m_server.onReply(command, replyWith(1, command));
        gifts->updateStampConfig();
        QVERIFY(updated.wait());
        QVERIFY(gifts->getStampInfos().isEmpty());
    }

    // Stamps and head stickers go through different calls with different rules. The column "fun"
    // selects the sticker call; "sent" says whether a request may leave the host at all.
    void stampSends_data()
    {
        QTest::addColumn<bool>("fun");
        QTest::addColumn<QString>("stampId");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<bool>("recharge");
        QTest::addColumn<bool>("walletAsked");
        QTest::newRow("stamp") << false << "12"
                               << "20002" << 1 << true << QStringList() << false << true;
        // A stamp on oneself is allowed and sent, whereas the sticker row below is refused by the
        // host before any request.
        QTest::newRow("stamp on oneself is sent")
            << false << "12" << kMe << 1 << true << QStringList() << false << true;
        // Unlike a gift, a stamp or sticker that meets state 2006 opens the recharge window
        // without showing a popup as well.
        QTest::newRow("stamp 2006") << false << "12"
                                    << "20002" << 2006 << true << QStringList() << true << false;
        // "x7" is not a number, so the request carries the id 0. The host sends it all the same
        // and leaves the refusal to the server.
        QTest::newRow("stamp refused") << false << "x7"
                                       << "20002" << 9 << true << QStringList { "popup:T" } << false << false;
        // An accepted sticker does not make the host ask for the wallet, although it is paid for
        // like a stamp.
        QTest::newRow("sticker") << true << "h1"
                                 << "20002" << 1 << true << QStringList() << false << false;
        QTest::newRow("sticker on oneself")
            << true << "h1" << kMe << 1 << false << QStringList { "popup:不能送给自己" } << false << false;
        QTest::newRow("sticker 2006") << true << "h1"
                                      << "20002" << 2006 << true << QStringList() << true << false;
        // For a lost connection the sticker shows the general network message instead of the
        // reply's text "T".
        QTest::newRow("sticker connection lost")
            << true << "h1"
            << "20002" << -200 << true << QStringList { "popup:网络错误，请稍后再试" } << false << false;
    }

    void stampSends()
    {
        QFETCH(bool, fun);
        QFETCH(QString, stampId);
        QFETCH(QString, user);
        QFETCH(int, state);
        QFETCH(bool, sent);
        QFETCH(QStringList, notices);
        QFETCH(bool, recharge);
        QFETCH(bool, walletAsked);
        const QString command
            = fun ? QStringLiteral("HeadStampCmd.sendHeadStamp") : QStringLiteral("MyCmd.sendStampNew");
        m_server.onReply(command, LocalServerFixture::reply(state, RProtoMsgPtr(), QStringLiteral("T")));
        Notices shown;
        if (fun) {
            rGiftManager::getInstance()->sendFunStamp(stampId, user);
        } else {
            rGiftManager::getInstance()->sendStamp(user, stampId, 1, QStringLiteral("66"));
        }
        // These two calls are not followed through a promise here. The test syncs twice so that
        // both the reply and a request caused by it, such as the wallet query, are in before
        // anything is counted.
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(command).size(), sent ? 1 : 0);
        QCOMPARE(shown.shown, notices);
        QCOMPARE(rPayment::getInstance().isVisible(), recharge);
        QCOMPARE(m_server.requests(QStringLiteral("BagCmd.getWallet")).size(), walletAsked ? 1 : 0);
        if (sent && !fun) {
            const RProtoMsgPtr request = m_server.lastRequest(command).message;
            qint32 id = -1;
            request->getInt32(QStringLiteral("stampId"), id, -1);
            // toInt() gives 0 for text that is not a number, which is the value the "x7" row
            // expects in the request.
            QCOMPARE(id, stampId.toInt());
            // The field must be absent altogether, not merely 0, so it is tested with hasField
            // instead of reading a default value.
            QVERIFY(!request->hasField(QStringLiteral("actionType")));
        }
        rPayment::getInstance().hide();
    }

    // Whatever the host pays for with diamonds, the host's balance (the
    // figure the gift pages show) ends where the server's wallet is: the
    // server tells the new balance after every paid command.
    void paidSendsLeaveTheBalanceWhereTheServerHasIt_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<qint64>("price");
        QTest::newRow("gift") << "gift" << qint64(6); // 3 x 2 roses
        QTest::newRow("chat gift") << "chat gift" << qint64(10);
        QTest::newRow("horn") << "horn" << qint64(100);
        QTest::newRow("stamp") << "stamp" << qint64(10);
        QTest::newRow("head sticker") << "head sticker" << qint64(20);
    }

    void paidSendsLeaveTheBalanceWhereTheServerHasIt()
    {
        QFETCH(QString, op);
        QFETCH(qint64, price);
        // Creating the instance is enough; nothing is called on it. Without it no one would take
        // in the new balance, and the last comparison would time out.
        RLiveMgr::getInstance(); // hears the server's word on the balance
        RLocalWallets* wallets = RLocalWallets::of(*m_server.server());
        // The balance is read from the world rather than written down as a number, so the test
        // does not depend on what earlier tests have spent.
        const qint64 before = wallets->diamonds(kMe);
        rUserInfoManager* users = rUserInfoManager::getInstance();
        // Host and server start from the same figure. A host that never updated would stay at
        // "before", and one that subtracted the price twice would end too low.
        users->setDiamondCount(before);
        rGiftManager* gifts = rGiftManager::getInstance();
        const QString viewer = QStringLiteral("20002");
        if (op == "gift") {
            gifts->sendGift(viewer, "A101G01", 3, "66", 2, QString(), QString());
        } else if (op == "chat gift") {
            gifts->sendGiftChat(viewer, "A106G01", 1, 1);
        } else if (op == "horn") {
            gifts->sendHornGift(QStringLiteral("A136G01"), QStringLiteral("hi"));
        } else if (op == "stamp") {
            gifts->sendStamp(viewer, QStringLiteral("1"), 1, QStringLiteral("66"));
        } else {
            gifts->sendFunStamp(QStringLiteral("1002"), viewer);
        }
        // No reply is scripted here, so the server works out the price itself. Its wallet is
        // compared first: if that fails, the charge is wrong; if only the next line fails, the
        // host did not learn of it.
        QTRY_COMPARE(wallets->diamonds(kMe), before - price);
        QTRY_COMPARE(users->getDiamondCount(), before - price);
    }

    // Covers the horn gift without a room, with a silent and with a loud refusal, and then the
    // default texts. The room id is emptied for the first call only and put back at once, since
    // other tests need it.
    void hornGifts()
    {
        rGiftManager* gifts = rGiftManager::getInstance();
        const QString use = QStringLiteral("ActivityCmd.useHornGift");
        Notices shown;
        // No room: nothing goes out.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
        gifts->sendHornGift(QStringLiteral("A136G01"), QStringLiteral("hi"));
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("66"));
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(use).isEmpty());
        // The call without a room is not shown to the user; a single log line is its only trace.
        QCOMPARE(m_log.lines().filter(QStringLiteral("发送商城礼物:")).size(), 1);

        // State 2000 is refused without a notice, even though the reply has a text. State 5
        // further down shows its text as a toast.
        m_server.onReply(use, LocalServerFixture::reply(2000, RProtoMsgPtr(), QStringLiteral("quiet")));
        gifts->sendHornGift(QStringLiteral("A136G01"), QStringLiteral("hi there"));
        QVERIFY(m_server.waitForRequest(use));
        QVERIFY(peltra::test::syncWithServer());
        const RProtoMsgPtr request = m_server.lastRequest(use).message;
        QString content;
        QString room;
        request->getString(QStringLiteral("content"), content, QString());
        request->getString(QStringLiteral("roomId"), room, QString());
        QCOMPARE(content, QStringLiteral("hi there"));
        QCOMPARE(room, QStringLiteral("66"));
        QVERIFY(shown.shown.isEmpty());
        m_server.onReply(use, LocalServerFixture::reply(5, RProtoMsgPtr(), QStringLiteral("loud")));
        gifts->sendHornGift(QStringLiteral("A136G01"), QStringLiteral("hi"));
        // The toast appears when the reply has been handled, some time after the call returned, so
        // the comparison is repeated until it holds or times out.
        QTRY_COMPARE(shown.shown, QStringList { "toast:loud" });

        // Default texts: each reply with its own gift id; a refusal tells nothing.
        const QString texts = QStringLiteral("ActivityCmd.getHornDefaultContent");
        QSignalSpy contents(gifts, &rGiftManager::sigHornContentUpdate);
        m_server.onReply(texts, replyWith(1, texts, { { "datas", QJsonArray { "a", "b", "c" } } }));
        gifts->updateHornDefaultContent(QStringLiteral("H1"));
        QVERIFY(contents.wait());
        QCOMPARE(contents.at(0).at(0).toString(), QStringLiteral("H1"));
        QCOMPARE(contents.at(0).at(1).toStringList(), (QStringList { "a", "b", "c" }));
        // A successful reply without a message still sends the signal, with an empty list. A
        // receiver thus gets an answer for "H2" and is not left waiting.
        m_server.onReply(texts, LocalServerFixture::reply(1));
        gifts->updateHornDefaultContent(QStringLiteral("H2"));
        QVERIFY(contents.wait());
        QCOMPARE(contents.at(1).at(1).toStringList(), QStringList());
        m_server.onReply(texts, LocalServerFixture::reply(5, RProtoMsgPtr(), QStringLiteral("no texts")));
        gifts->updateHornDefaultContent(QStringLiteral("H3"));
        QTRY_COMPARE(shown.shown.last(), QStringLiteral("popup:no texts"));
        // Two signals for three requests: the refused one for "H3" showed a popup but sent none.
        QCOMPARE(contents.size(), 2);
    }

    // The four calls report in different ways. The experience card is silent on success, the
    // supernova card uses toasts for both outcomes, and the two PK props use popups.
    void cardsAndProps_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("fulfilled");
        QTest::addColumn<QString>("errorText");
        QTest::addColumn<QStringList>("notices");
        const QString net = QStringLiteral("网络错误，请稍后再试");
        QTest::newRow("exp card") << "exp" << 1 << true << "" << QStringList();
        QTest::newRow("exp card refused") << "exp" << 7 << false << "T" << QStringList { "popup:T" };
        QTest::newRow("exp card connection lost") << "exp" << -200 << false << "T" << QStringList { "popup:T" };
        QTest::newRow("supernova card") << "vip" << 1 << true << "" << QStringList { "toast:使用成功" };
        QTest::newRow("supernova card refused") << "vip" << 7 << false << "T" << QStringList { "toast:T" };
        QTest::newRow("pk prop") << "pk" << 1 << true << "" << QStringList { "popup:使用成功" };
        // Here the general network message is used for both the error and the popup.
        QTest::newRow("pk prop connection lost") << "pk" << -200 << false << net << QStringList { "popup:" + net };
        QTest::newRow("guard charm") << "video" << 1 << true << "" << QStringList { "popup:使用成功" };
        // The error carries the general network message, but the popup shows the reply's own text.
        // That differs from the PK prop two rows above.
        QTest::newRow("guard charm lost") << "video" << -200 << false << net << QStringList { "popup:T" };
    }

    void cardsAndProps()
    {
        QFETCH(QString, op);
        QFETCH(int, state);
        QFETCH(bool, fulfilled);
        QFETCH(QString, errorText);
        QFETCH(QStringList, notices);
        // Maps the short name of a row to the command it sends. The capital U in "UseVideoPkProp"
        // belongs to the command name, which has to match for the scripted reply to be used.
        const QMap<QString, QString> commands { { "exp", "BagCmd.useExpCard" }, { "vip", "BagCmd.useNobleVipCard" },
            { "pk", "VoiceRoomPkCmd.usePkProp" }, { "video", "LiveRoomCmd.UseVideoPkProp" } };
        const QString command = commands.value(op);
        m_server.onReply(command, LocalServerFixture::reply(state, RProtoMsgPtr(), QStringLiteral("T")));
        Notices shown;
        rGiftManager* gifts = rGiftManager::getInstance();
        QtPromise::QPromise<void> used = op == "exp" ? gifts->useExpCard("c1")
            : op == "vip"                            ? gifts->useNobleVipCard("c1")
            : op == "pk"                             ? gifts->usePkProp("20002", "p1")
                                                     : gifts->useVideoPkProp("p1");
        const auto outcome = peltra::test::settle(used);
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(outcome.fulfilled, fulfilled);
        QCOMPARE(outcome.error.getText(), errorText);
        QCOMPARE(outcome.error.getCode(), fulfilled ? 0 : state);
        QCOMPARE(shown.shown, notices);
        // A used item changes the bag, so a success loads it again with one request. After a
        // failure nothing has changed and none is sent.
        QCOMPARE(m_server.requests(QStringLiteral("BagCmd.listProp")).size(), fulfilled ? 1 : 0);
        const RProtoMsgPtr request = m_server.lastRequest(command).message;
        QString room;
        request->getString(QStringLiteral("roomId"), room, QString());
        // Neither PK call is given a room, so "66" must come from the global config. The card
        // requests are expected to carry no room, which reads back as the empty default.
        QCOMPARE(room, op == "pk" || op == "video" ? QStringLiteral("66") : QString());
        if (op == "pk") {
            QString user;
            request->getString(QStringLiteral("userId"), user, QString());
            QCOMPARE(user, QStringLiteral("20002"));
        }
    }

    void nobleTrialCard_data()
    {
        QTest::addColumn<QString>("cardId");
        QTest::addColumn<QJsonObject>("info");
        QTest::addColumn<QString>("press"); // empty: no box expected
        QTest::addColumn<bool>("used");
        // It is "callNextApi" set to false that makes the host ask first. The row "used at once"
        // leaves the field out, and the card is then used without a question.
        const QJsonObject asks { { "currExpNobleName", "侯爵" }, { "expNobleCardName", "公爵卡" },
            { "callNextApi", false } };
        // An empty card id ends before any request. The log line is still written, which the last
        // check of the test relies on for every row.
        QTest::newRow("no card id") << "" << QJsonObject() << "" << false;
        QTest::newRow("used at once") << "n1" << QJsonObject { { "expNobleCardName", "公爵卡" } } << "" << true;
        QTest::newRow("asked, yes") << "n1" << asks << "是" << true;
        QTest::newRow("asked, no") << "n1" << asks << "否" << false;
    }

    // Using a trial card takes two steps: the first request asks what is running now, and the
    // second, which uses the card, follows either directly or after the user agreed.
    void nobleTrialCard()
    {
        QFETCH(QString, cardId);
        QFETCH(QJsonObject, info);
        QFETCH(QString, press);
        QFETCH(bool, used);
        const QString ask = QStringLiteral("NobleCmd.getCurrExpNobleInfo");
        const QString use = QStringLiteral("BagCmd.useNobleTrialCard");
        m_server.onReply(ask, replyWith(1, ask, info));
        m_server.onReply(use, replyWith(1, use));
        Notices shown;
        if (!press.isEmpty()) {
            // Arranged before the call, because the box opens by itself once the first reply is
            // in.
            peltra::test::answerNextModal(press);
        }
        rGiftManager::getInstance()->updateCurrExpNobleInfo(cardId);
        if (!cardId.isEmpty()) {
            QVERIFY(m_server.waitForRequest(ask));
        }
        if (used) {
            // The card's name in this text comes from the first reply, as the reply to the second
            // request has no fields.
            QTRY_COMPARE(shown.shown, QStringList { QStringLiteral("popup:已成功使用公爵卡") });
        }
        if (!press.isEmpty()) {
            // Unlike the cloak check, this box opens later, from the event loop. The condition is
            // therefore tried again until the box has been answered.
            QTRY_VERIFY(peltra::test::lastModalAnswered());
            const QString boxText = peltra::test::lastModalTexts().join(QLatin1Char('|'));
            QVERIFY2(boxText.contains(QStringLiteral("您当前已是侯爵用户")), qPrintable(boxText));
        }
        QVERIFY(peltra::test::syncWithServer());
        // The question is sent once per card id, and the use only if the row says so. After "否"
        // the card stays unused.
        QCOMPARE(m_server.requests(ask).size(), cardId.isEmpty() ? 0 : 1);
        QCOMPARE(m_server.requests(use).size(), used ? 1 : 0);
        QVERIFY(!m_log.lines().filter(QStringLiteral("获取贵族体验卡信息")).isEmpty());
    }

    // This reply has two codes, and both must agree before the gift counts as given. All rows use
    // 1 for the first, and the column sets the second.
    void luckyBagHelper_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<int>("emits");
        QTest::addColumn<QStringList>("notices");
        QTest::newRow("gift") << 1 << true << 1 << QStringList();
        // The first code says success and the second says 0: that is a refusal, and the popup
        // shows the second text, not the first.
        QTest::newRow("refused in the second code") << 0 << true << 0 << QStringList { "popup:second" };
        // Both codes are good but there is no gift to name, so neither a signal nor a notice is
        // expected.
        QTest::newRow("no message") << 1 << false << 0 << QStringList();
    }

    void luckyBagHelper()
    {
        QFETCH(int, code);
        QFETCH(bool, withMessage);
        QFETCH(int, emits);
        QFETCH(QStringList, notices);
        const QString command = QStringLiteral("BagCmd.useLuckBagHelpBox");
        const RProtoMsgPtr message = withMessage
            ? LocalServerFixture::message(command, { { "giftId", "A130G01" }, { "tabVideoIndex", 3 } })
            : RProtoMsgPtr();
        m_server.onReply(
            command, RRServerResponse(1, code, message, QStringLiteral("first"), QStringLiteral("second")));
        rGiftManager* gifts = rGiftManager::getInstance();
        QSignalSpy helper(gifts, &rGiftManager::sigUseLuckyBagHelper);
        Notices shown;
        gifts->useLuckyBagHelper();
        QVERIFY(m_server.waitForRequest(command));
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(helper.size(), emits);
        QCOMPARE(shown.shown, notices);
        if (emits) {
            // The signal gives the tab index first and the gift id second.
            QCOMPARE(helper.at(0).at(0).toInt(), 3);
            QCOMPARE(helper.at(0).at(1).toString(), QStringLiteral("A130G01"));
        }
    }

    // The server's own answers: sends lower the wallet and the bag, a send
    // the wallet cannot pay is refused with 2006 and changes nothing.
    void serverSendsSpendTheWorld()
    {
        rGiftManager* gifts = rGiftManager::getInstance();
        // Asks the server for the wallet directly instead of using the host's stored balance, so
        // the checks see what was really charged. The default -1 makes a reply without the field
        // stand out.
        const auto diamonds = [&] {
            const QString command = QStringLiteral("BagCmd.getWallet");
            RProtoBufMessage request;
            request.make(QStringLiteral("BagCmd.proto"), command);
            const auto reply
                = peltra::test::settle(RRServerComm::getInstance()->requestRRServer(command, request, false, false));
            double value = -1;
            reply.value.message->getDouble(QStringLiteral("diamond"), value, -1);
            return qint64(value);
        };
        const qint64 start = diamonds();
        QVERIFY(start > 0);
        // 玫瑰 costs 1: 3 gifts in 2 groups.
        QVERIFY(peltra::test::settle(gifts->sendGift("20002", "A101G01", 3, "66", 2, QString(), QString())).fulfilled);
        // 1 diamond x 3 gifts x 2 groups = 6.
        QCOMPARE(diamonds(), start - 6);
        QVERIFY(peltra::test::settle(gifts->sendGifts({ "20002", "20003" }, "A101G01", 1, "66", 1)).fulfilled);
        // 1 diamond x 1 gift x 1 group x 2 receivers = 2, on top of the 6 from before, which makes
        // 8.
        QCOMPARE(diamonds(), start - 8);
        const auto tooDear = peltra::test::settle(gifts->sendGift("20002", "A127G01", 100, "66", 1, {}, {}));
        // The wallet must be unchanged after this, so the server has to check the whole price
        // before it takes anything.
        QCOMPARE(tooDear.error.getCode(), 2006);
        QCOMPARE(diamonds(), start - 8);
        // Numbers whose product would overflow the price are refused.
        const auto huge
            = peltra::test::settle(gifts->sendGifts({ "20002", "20003" }, "A127G01", 2147483647, "66", 2147483647));
        QVERIFY(huge.rejected);
        // The refusal must not be 2006, which would tell the user to recharge when the fault lies
        // in the numbers.
        QVERIFY(huge.error.getCode() != 2006);
        QCOMPARE(diamonds(), start - 8);
        // The send that was too dear opened the recharge window, which would otherwise stay up.
        rPayment::getInstance().hide();

        QSignalSpy reloaded(gifts, &rGiftManager::sigBagGoodsInfoUpdate);
        gifts->updateBagGoodsInfo();
        QVERIFY(reloaded.wait());
        // Returns -1 for an id that is not in the bag. This keeps "absent" apart from an entry
        // that has run down to 0 and is still listed.
        const auto held = [&](const QString& id) {
            for (const RBagGoodsInfo& info : gifts->getBagGoodsInfos()) {
                if (info.goodsId == id) {
                    return info.num;
                }
            }
            return -1;
        };
        const int roses = held(QStringLiteral("A101G01"));
        QVERIFY(roses >= 2);
        QVERIFY(held(QStringLiteral("luckBagHelpBox")) >= 0); // the activity props are in
        QVERIFY(peltra::test::settle(gifts->sendBagGift("20002", "A101G01", 2, "66")).fulfilled);
        // Compared right after the send: the host has lowered its own count without loading the
        // bag.
        QCOMPARE(held(QStringLiteral("A101G01")), roses - 2);
        gifts->updateBagGoodsInfo();
        QVERIFY(reloaded.wait());
        // The same number after a fresh load shows that the server took the items as well, and
        // that host and server agree.
        QCOMPARE(held(QStringLiteral("A101G01")), roses - 2);
        const auto tooMany = peltra::test::settle(gifts->sendBagGift("20002", "A101G01", 1000, "66"));
        QVERIFY(tooMany.rejected);
        // A refused bag gift must not lower the host's count.
        QCOMPARE(held(QStringLiteral("A101G01")), roses - 2);
    }

    // The server's answers to the bag items, from the world: a used item is
    // gone, the first-recharge box opens once, a running noble trial makes
    // the next card ask first, and the helper box runs out.
    void serverItemsFromTheWorld()
    {
        rGiftManager* gifts = rGiftManager::getInstance();
        // The world holds two of these cards: two uses succeed and the third is rejected.
        QVERIFY(peltra::test::settle(gifts->useExpCard(QStringLiteral("expCard_500"))).fulfilled);
        QVERIFY(peltra::test::settle(gifts->useExpCard(QStringLiteral("expCard_500"))).fulfilled);
        const auto spent = peltra::test::settle(gifts->useExpCard(QStringLiteral("expCard_500")));
        QVERIFY(spent.rejected);
        QVERIFY(spent.error.getCode() != 1);
        QVERIFY(peltra::test::settle(gifts->useVideoPkProp(QStringLiteral("pkProp_guard_0_0"))).fulfilled);
        QVERIFY(peltra::test::settle(gifts->useVideoPkProp(QStringLiteral("pkProp_guard_0_0"))).rejected);

        // The box can be opened once per account, so the first call may already fail if the
        // account has opened it before. The second call must be rejected in either case.
        const auto firstBox = peltra::test::settle(gifts->openBox());
        const auto secondBox = peltra::test::settle(gifts->openBox());
        QVERIFY(firstBox.fulfilled || secondBox.rejected); // once per account, however many test runs
        QVERIFY(secondBox.rejected);

        // The trial card: used at once, after which a second card would ask.
        Notices shown;
        gifts->updateCurrExpNobleInfo(QStringLiteral("nobleTrialCard_4"));
        QTRY_COMPARE(shown.shown, QStringList { QStringLiteral("popup:已成功使用公爵体验卡") });
        const QString ask = QStringLiteral("NobleCmd.getCurrExpNobleInfo");
        RProtoBufMessage request;
        request.make(QStringLiteral("NobleCmd.proto"), ask);
        request.setString(QStringLiteral("cardId"), QStringLiteral("nobleTrialCard_4"));
        // Asks the server directly whether another card would need a question. Going through the
        // gift manager would open the box and could use up the card.
        const auto info
            = peltra::test::settle(RRServerComm::getInstance()->requestRRServer(ask, request, false, false));
        // Starts as true and has true as its default, so a reply without the field would fail the
        // check that follows.
        bool callNextApi = true;
        QString running;
        info.value.message->getBool(QStringLiteral("callNextApi"), callNextApi, true);
        info.value.message->getString(QStringLiteral("currExpNobleName"), running, QString());
        QVERIFY(!callNextApi);
        QCOMPARE(running, QStringLiteral("公爵"));

        // Three helper boxes in the world: each names its gift, then none is left.
        QSignalSpy helper(gifts, &rGiftManager::sigUseLuckyBagHelper);
        for (int i = 0; i < 3; ++i) {
            gifts->useLuckyBagHelper();
            // Each call waits for its answer before the next one starts, so the three boxes are
            // used one after another.
            QVERIFY(helper.wait());
        }
        QCOMPARE(helper.last().at(1).toString(), QStringLiteral("A130G01"));
        gifts->useLuckyBagHelper();
        QTRY_COMPARE(shown.shown.last(), QStringLiteral("popup:福袋助力箱已用完"));
        // The fourth call found nothing left: it showed the popup and added no signal.
        QCOMPARE(helper.size(), 3);
    }

private:
    // Started once for all tests. init() resets what it serves, but the connection stays open
    // until cleanupTestCase().
    LocalServerFixture m_server;
    peltra::test::LogCapture m_log;
};

// Supplies main() for the test program. The moc file is included after it because a class with
// Q_OBJECT that is defined in a .cpp file needs its generated code in the same file.
PELTRA_TEST_MAIN(TestGiftService)
#include "tst_giftservice.moc"
