// The cards of a private chat, built as the chat window builds them from a
// message and its card JSON, against the local server: the gift-message
// store's batched status query and its per-user file, the gift, mystery-medal
// and wedding-invitation cards, the magic emoticon and its played-state file,
// the civility notice, and the chat side's gift and invitation effects.
#include "im/chat/rFriendChatManager.h"
#include "im/items/rChatGiftData.h"
#include "im/items/rChatGiftItem.h"
#include "im/items/rChatMysteryMedal.h"
#include "im/items/rChatRecreationData.h"
#include "im/items/rChatRecreationItem.h"
#include "im/items/rChatSystemHello.h"
#include "im/items/rInviteWeddingWidget.h"
#include "imvex/RImMsg.h"
#include "imvex/VUZConvType.h"
#include "kestra/FlashAnimation.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RRecreationMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/RScrollAnimation.h"
#include "room/effects/rWeddingInvitation.h"
#include "room/gift/rFlashManager.h"
#include "room/settings/stEnterRoom.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/Isolates.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "support/UserCache.h"
#include "widgets/LabelToast.h"
#include "widgets/WidgetFlash.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTextDocument>
#include <QtTest>

using peltra::test::cacheUser;
using peltra::test::LocalServerFixture;

namespace {

// init() makes this the logged-in user again before each test, because some tests switch to
// "10002" and leave it there. message() compares the sender with it to decide whether a card is
// the user's own.
const QString kSelf = QStringLiteral("10001");
const QString kPeer = QStringLiteral("10003");
// initTestCase puts this name in the user cache under kPeer, so a card can show it without
// fetching it. Senders that are not cached, such as "10999", are shown by their id instead.
const QString kPeerName = QStringLiteral("路过的鲸鱼");
const QString kStatus = QStringLiteral("MessageCmd.getMsgConfirmStatus");
const QString kConfirm = QStringLiteral("BagCmd.confirmGiftByChat");

// Message ids unique in the process: the stores and the cards' shared state
// outlive every test.
quint64 nextId()
{
    // The counter starts at 7e18, which still fits a signed 64-bit integer (limit about 9.22e18),
    // so an id survives either signedness. The first id handed out is 7000000000000000001.
    static quint64 id = 7000000000000000000ULL;
    return ++id;
}

// For a private chat convId is the other user's id, whoever sent the message, so an own card is
// built as message(id, kSelf, kPeer) and a received one as message(id, kPeer, kPeer). A group
// message takes the group's id there, with kVUZConv_Group as the type.
QSharedPointer<RImMsg> message(quint64 id, const QString& senderId, const QString& convId, int convType = kVUZConv_C2C,
    qint64 msgTime = 1700000000)
{
    auto msg = QSharedPointer<RImMsg>::create();
    msg->uniqueId = id;
    msg->senderId = senderId;
    msg->convId = convId;
    msg->convType = convType;
    // isSelf is worked out once, here. A test that sends as kSelf gets an own card and any other
    // sender gives a received one.
    msg->isSelf = senderId == kSelf;
    msg->msgTime = msgTime;
    return msg;
}

// A gift from the peer to the logged-in user, keyed by the message id as decimal text. The store's
// ids, the settings keys and the msgIdList entries in these tests all use that same text form.
ChatGiftInfo gift(quint64 id, qint64 msgTime = 1700000000)
{
    ChatGiftInfo info;
    info.msgId = QString::number(id);
    info.senderId = kPeer;
    info.receiveId = kSelf;
    info.giftId = QStringLiteral("G1");
    info.giftNum = 1;
    info.msgTime = msgTime;
    return info;
}

QString json(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// What a rich-text label shows, as text.
QString shownText(const QLabel* label)
{
    // Passing the label's text through a document undoes the markup as a reader would see it:
    // "&lt;b&gt;" comes back as "<b>", while a real <b> tag vanishes. A name that was put in
    // unescaped therefore no longer equals the expected text.
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

QStringList collectedIn(const QString& userId)
{
    // The file has one group per user with message ids as keys, so the key names alone are the
    // collected set. QSettings objects on the same file within one process see each other's
    // changes at once, so a test can look right after the store has written.
    QSettings settings(rChatGiftData::kFileName, QSettings::IniFormat);
    settings.beginGroup(userId);
    return settings.childKeys();
}

QString lastToast()
{
    // The toast is found by object name below the chat manager. It may not exist before the first
    // message is shown, in which case the result is an empty string and not a crash.
    auto* toast = rFriendChatManager::getInstance()->findChild<LabelToast*>(QStringLiteral("toast"));
    return toast ? toast->text() : QString();
}

QJsonObject giftRow(const QString& id, int kind, const QJsonObject& extra = QJsonObject())
{
    QJsonObject row { { "giftId", id }, { "giftName", QStringLiteral("礼物") + id }, { "giftKind", kind },
        { "price", 10 }, { "imageName", id + ".png" }, { "version", "1" }, { "animationName", "anim_" + id },
        { "scale", 0.6 } };
    // insert() replaces a value already in the row, so a caller can override a default as well as
    // add a field.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        row.insert(it.key(), it.value());
    }
    return row;
}

// A magic emoticon's animation on disk: frame i is one colour whose red
// value is i * 10, so a picture tells which frame it is.
void writeMagicAnimation(const QString& folder, const QString& name, int frames)
{
    // File names are appended directly to the folder, so it has to end with a separator.
    QDir().mkpath(folder);
    QJsonArray list;
    for (int i = 0; i < frames; ++i) {
        QImage image(20, 20, QImage::Format_ARGB32);
        // The red channel holds at most 255, so this coding works for up to 26 frames (25 * 10 =
        // 250). The 17 frames used here reach 160. frameShown() reverses it by dividing by 10.
        image.fill(QColor(i * 10, 100, 200));
        // The number is padded to four digits, so frame 7 is "0007.png". The same name goes into
        // the JSON list, whose order is the frame order.
        const QString file = QStringLiteral("%1.png").arg(i, 4, 10, QLatin1Char('0'));
        // QVERIFY returns from this helper only, not from its caller. The failure is still
        // recorded against the running test function.
        QVERIFY(image.save(folder + file));
        list.append(QJsonObject { { "file", file } });
    }
    QFile description(folder + name + QStringLiteral(".json"));
    QVERIFY(description.open(QIODevice::WriteOnly));
    description.write(QJsonDocument(QJsonObject { { "interval", 10 }, { "frames", list } }).toJson());
}

int frameShown(const QLabel* label)
{
    const QPixmap picture = label->pixmap(Qt::ReturnByValue);
    // The sample is taken from the middle of a 20x20 picture: a red value of 130 means frame 13.
    // -1 stands for a label without a picture, so it cannot be mistaken for frame 0, whose red
    // value is 0.
    return picture.isNull() ? -1 : qRed(picture.toImage().pixel(10, 10)) / 10;
}

} // namespace

// The tests share one local server, one log capture and the process-wide singletons. Since the
// stores keep what earlier tests told them, a test takes fresh ids from nextId() and must not
// assume an empty store. Cards are checked through their child widgets by object name, so renaming
// a child in a form breaks the lookup here.
class TestChatCards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Capture begins before the server and the tables, so whatever they log while being set up
        // is caught too. init() then clears it ahead of each test.
        m_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
        cacheUser(kPeer, kPeerName);
        // An hour before the run, so gift GX is expired whatever the date. collectingTheGift
        // relies on that for its "expired gift" row.
        const qint64 past = QDateTime::currentSecsSinceEpoch() - 3600;
        // Each row serves a case: G1 is an ordinary animated gift, G2 a kind that is not queued,
        // G5 a full-screen one and GX an expired one. GB has the banner fields and GN lacks them,
        // which is what giftBannerNamesGiverAndReceiver tells apart.
        QVERIFY(RGiftListMgr::getInstance()->loadGiftListTable(
            peltra::test::writeTable(QStringLiteral("tables/GiftList.json"), QStringLiteral("GiftList"),
                { giftRow("G1", 1), giftRow("G2", 2), giftRow("G5", 5, { { "fullScreen", true } }),
                    giftRow("GX", 1, { { "endTime", past } }),
                    giftRow("GB", 0,
                        { { "bgAnimationName", "banner_gb" }, { "bgImage", "gb_bg.png" },
                            { "senderPhrase", QStringLiteral("送给") }, { "receiverPhrase", "!" } }),
                    giftRow("GN", 0) })));
        // Both emoticons are in the table, but only "7" gets files on disk below. "8" names an
        // animation that is not there, so it passes the id lookup and fails at loading.
        QVERIFY(RRecreationMgr::getInstance()->loadListTable(
            peltra::test::writeTable(QStringLiteral("tables/Recreation.json"), QStringLiteral("Recreation"),
                { QJsonObject { { "recreationId", "7" }, { "name", "test" }, { "animationName", "test_magic" },
                      { "playType", "1,6,10" } },
                    QJsonObject { { "recreationId", "8" }, { "name", "gone" }, { "animationName", "not_there" },
                        { "playType", "1,6,10" } } })));
        // This has to follow the table load, because the folder is looked up by the emoticon's id.
        // The 17 frames are numbered 0 to 16, which covers the resting frames 9 and 13 that the
        // tests expect.
        writeMagicAnimation(RRecreationMgr::getInstance()->getRecreationAnimationPathById(QStringLiteral("7")),
            QStringLiteral("test_magic"), 17);
        // The address is relative on purpose: civilityLinkOpensTheConventionPage expects it
        // resolved against the configured resource server.
        QVERIFY(rH5WebConfigMgr::getInstance()->loadListTable(
            peltra::test::writeTable(QStringLiteral("tables/H5WebConfig.json"), QStringLiteral("H5WebConfig"),
                { QJsonObject { { "defineId", "47" }, { "url", "h5/convention/index.html" } } })));
        // the toasts stand over the chat manager's window
        rFriendChatManager::getInstance()->resize(700, 500);
    }

    void cleanupTestCase()
    {
        // The server stops first, so anything logged while it shuts down still reaches the
        // capture.
        m_server.stop();
        m_log.stop();
    }

    void init()
    {
        // Tests search the captured lines for a given text, so a line left by an earlier test
        // would make such a check pass wrongly.
        m_log.clear();
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
    }

    // Tests install their own replies and count requests from the start of the test, so neither
    // may carry over to the next one.
    void cleanup() { m_server.server()->reset(); }

    // --- the gift-message store ---

    void registrationsWithinASecondGiveOneQuery()
    {
        rChatGiftData* store = rChatGiftData::getInstance();
        // The spy is in place before the first registration, so no signal can be missed.
        QSignalSpy open(store, &rChatGiftData::sigChatGiftStatus);
        QStringList ids;
        for (int i = 0; i < 10; ++i) {
            const quint64 id = nextId();
            ids << QString::number(id);
            // The times are one second apart, which gives each id its own date. Id 3 starts with
            // 1700000003, and the repeated registration below moves it to 1700086400.
            store->addPending(gift(id, 1700000000 + i));
        }
        // registered again, later: asked once, with the later time
        store->addPending(gift(ids.at(3).toULongLong(), 1700086400));
        QElapsedTimer sinceLast;
        sinceLast.start();

        // The wait is measured from the last registration. A query sent one delay after the first
        // registration would still pass here if all came in one burst; what this rules out is a
        // query sent at once.
        QVERIFY(m_server.waitForRequest(kStatus));
        // a coarse timer may fire a little early, and the clock started after the timer did
        QVERIFY(sinceLast.elapsed() >= rChatGiftData::kQueryDelayMs - 100);
        QTRY_COMPARE(open.count(), 10);
        // Ten ids and eleven registrations end in a single request.
        QCOMPARE(m_server.requests(kStatus).size(), 1);
        const RLocalRequest request = m_server.lastRequest(kStatus);
        const QStringList asked = request.message->getRepeatedString(QStringLiteral("msgIdList"));
        const QStringList dates = request.message->getRepeatedString(QStringLiteral("msgDateList"));
        // The order is that of the first registration: the repeated id keeps place 3 and is not
        // moved to the end. The two lists run in parallel, so the date at index 3 belongs to the
        // id at index 3.
        QCOMPARE(asked, ids);
        QCOMPARE(dates.size(), ids.size());
        QCOMPARE(
            dates.at(3), QDateTime::fromSecsSinceEpoch(1700086400).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        // No reply was installed, so the server's default answer lists none of the ids as
        // collected. The second argument, false, then means "not collected yet", which is when a
        // card offers its button.
        for (const QList<QVariant>& signal : qAsConst(open)) {
            QCOMPARE(signal.at(1).toBool(), false);
        }
    }

    void collectedIdsAreRecordedAndNeverAskedAgain()
    {
        rChatGiftData* store = rChatGiftData::getInstance();
        const QString a = QString::number(nextId());
        const QString b = QString::number(nextId());
        const QString c = QString::number(nextId());
        // The answer lists the collected ids only; an id that was asked about but is missing from
        // it is open. b is captured by value because the handler runs later, when the request
        // comes in.
        m_server.on(kStatus, [b](const RLocalRequest&) {
            return LocalServerFixture::reply(
                1, LocalServerFixture::message(kStatus, { { "datas", QJsonArray { b } } }));
        });
        QSignalSpy open(store, &rChatGiftData::sigChatGiftStatus);
        for (const QString& id : { a, b, c }) {
            store->addPending(gift(id.toULongLong()));
        }
        // Three ids are asked about but two signals are expected. a and c arrive in the order of
        // registration, while b is written to the user's file without an open signal in between.
        QTRY_COMPARE(open.count(), 2);
        QCOMPARE(open.at(0).at(0).toString(), a);
        QCOMPARE(open.at(1).at(0).toString(), c);
        QVERIFY(collectedIn(kSelf).contains(b));
        QVERIFY(!collectedIn(kSelf).contains(a));
        QVERIFY(!collectedIn(kSelf).contains(c));

        // b is known now: a later batch leaves it out
        const QString d = QString::number(nextId());
        store->addPending(gift(b.toULongLong()));
        store->addPending(gift(d.toULongLong()));
        // The first request of this test is already recorded, so the wait is for the second one.
        // The list must then hold d alone, although b was registered first.
        QVERIFY(m_server.waitForRequest(kStatus, 2));
        QCOMPARE(
            m_server.lastRequest(kStatus).message->getRepeatedString(QStringLiteral("msgIdList")), QStringList { d });
    }

    void refusedQueryShowsTheServersTextAndChangesNothing()
    {
        rChatGiftData* store = rChatGiftData::getInstance();
        // The refusal carries a null message and only a code and a text, so the store has no list
        // to read and must neither open nor record the id.
        m_server.onReply(kStatus, LocalServerFixture::reply(5001, RProtoMsgPtr(), QStringLiteral("查询太频繁")));
        QSignalSpy open(store, &rChatGiftData::sigChatGiftStatus);
        const QString id = QString::number(nextId());
        store->addPending(gift(id.toULongLong()));
        QTRY_COMPARE(lastToast(), QStringLiteral("查询太频繁"));
        // an earlier test's batch may still answer here; only this id counts
        for (const QList<QVariant>& signal : open) {
            QVERIFY(signal.at(0).toString() != id);
        }
        QVERIFY(!collectedIn(kSelf).contains(id));
    }

    void collectingRecordsAtOnceAndSendsTheGift()
    {
        // the server's refusal is never looked at
        m_server.onReply(kConfirm, LocalServerFixture::reply(3001, RProtoMsgPtr(), QStringLiteral("失败")));
        // The time is late in the local evening so that a date taken in another zone would show:
        // at five hours behind UTC, 23:30 on the 20th is already 04:30 on the 21st in UTC. The
        // request has to say 2024-05-20.
        ChatGiftInfo info = gift(nextId(), QDateTime(QDate(2024, 5, 20), QTime(23, 30)).toSecsSinceEpoch());
        info.orderId = QStringLiteral("order-9");
        info.giftNum = 3;
        info.roomId = QStringLiteral("group-1");
        rChatGiftData::getInstance()->confirmGift(info);
        // There is no wait between the call and this check, so the id must be recorded before any
        // answer can arrive.
        QVERIFY(collectedIn(kSelf).contains(info.msgId));

        QVERIFY(m_server.waitForRequest(kConfirm));
        const RProtoMsgPtr sent = m_server.lastRequest(kConfirm).message;
        const auto text = [&sent](const char* name) {
            QString value;
            sent->getString(QLatin1String(name), value);
            return value;
        };
        qint32 count = 0;
        sent->getInt32(QStringLiteral("giftNum"), count);
        // The request's receiverId is the person who gave the gift, not the one collecting it:
        // gift() has kPeer as sender and kSelf as receiver, and kPeer is what is sent.
        QCOMPARE(text("receiverId"), kPeer);
        QCOMPARE(text("giftId"), QStringLiteral("G1"));
        QCOMPARE(count, 3);
        QCOMPARE(text("orderId"), QStringLiteral("order-9"));
        QCOMPARE(text("msgId"), info.msgId);
        QCOMPARE(text("msgDate"), QStringLiteral("2024-05-20"));
        QCOMPARE(text("roomId"), QStringLiteral("group-1"));

        // known as collected: not asked about again
        const QString other = QString::number(nextId());
        // The collected gift is registered together with a new one, so a query does go out and its
        // list can be inspected. Only the new id may be in it.
        rChatGiftData::getInstance()->addPending(info);
        rChatGiftData::getInstance()->addPending(gift(other.toULongLong()));
        QVERIFY(m_server.waitForRequest(kStatus));
        QCOMPARE(m_server.lastRequest(kStatus).message->getRepeatedString(QStringLiteral("msgIdList")),
            QStringList { other });
    }

    void anotherUserStartsWithNothingCollected()
    {
        rChatGiftData* store = rChatGiftData::getInstance();
        const ChatGiftInfo first = gift(nextId());
        store->confirmGift(first);
        QVERIFY(m_server.waitForRequest(kConfirm));

        const QString other = QStringLiteral("10002");
        // The store is told nothing about the change. It has to notice the new user id by itself
        // on the next call, or it would go on using the first user's collection.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), other);
        store->addPending(first);
        QVERIFY(m_server.waitForRequest(kStatus));
        // The id that 10001 collected is asked about again, because collections belong to a user
        // and 10002 has none yet.
        QCOMPARE(m_server.lastRequest(kStatus).message->getRepeatedString(QStringLiteral("msgIdList")),
            QStringList { first.msgId });
        const ChatGiftInfo second = gift(nextId());
        store->confirmGift(second);
        QVERIFY(collectedIn(other).contains(second.msgId));
        QVERIFY(!collectedIn(kSelf).contains(second.msgId));

        // back to the first user: their collection counts again
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
        // Without clearing, the wait below would be satisfied at once by the query made for the
        // other user.
        m_server.server()->clearRequests();
        const QString probe = QString::number(nextId());
        // first is expected to be filtered out again, so the probe is what makes the store send a
        // query that can be waited for.
        store->addPending(first);
        store->addPending(gift(probe.toULongLong()));
        QVERIFY(m_server.waitForRequest(kStatus));
        QCOMPARE(m_server.lastRequest(kStatus).message->getRepeatedString(QStringLiteral("msgIdList")),
            QStringList { probe });
    }

    // --- the gift card ---

    void giftCardNamesGiverAndReceiver_data()
    {
        QTest::addColumn<QString>("senderId");
        QTest::addColumn<QString>("convId");
        QTest::addColumn<int>("convType");
        QTest::addColumn<QJsonObject>("card");
        QTest::addColumn<QString>("line");
        // registered tells whether the store asks the server about the card; buttonWhenOpen
        // whether the card then offers the gift. They differ in the last row.
        QTest::addColumn<bool>("registered");
        QTest::addColumn<bool>("buttonWhenOpen");

        // A name given in the card wins over the user cache: the peer is cached as kPeerName, yet
        // the line shows the card's own text. The next row leaves the name out and gets the cached
        // one.
        QTest::newRow("own card") << kSelf << kPeer << int(kVUZConv_C2C)
                                  << QJsonObject { { "giftId", "G1" }, { "receiveNickName", QStringLiteral("小鲸") } }
                                  << QStringLiteral("你送 小鲸") << false << false;
        QTest::newRow("own card, receiver from the cache")
            << kSelf << kPeer << int(kVUZConv_C2C) << QJsonObject { { "giftId", "G1" } }
            << QStringLiteral("你送 ") + kPeerName << false << false;
        QTest::newRow("received") << kPeer << kPeer << int(kVUZConv_C2C) << QJsonObject { { "giftId", "G1" } }
                                  << kPeerName + QStringLiteral("送你") << true << true;
        QTest::newRow("received from an uncached sender")
            << QStringLiteral("10999") << QStringLiteral("10999") << int(kVUZConv_C2C)
            << QJsonObject { { "giftId", "G1" } } << QStringLiteral("10999送你") << true << true;
        // In a group the giver is "TA" and not a name. With no receiver in the card the line ends
        // in the space after the verb, and the gift still counts as meant for this user.
        QTest::newRow("group, no receiver named")
            << kPeer << QStringLiteral("group-7") << int(kVUZConv_Group) << QJsonObject { { "giftId", "G1" } }
            << QStringLiteral("TA送 ") << true << true;
        // The receiver is 10004 and not the logged-in user, so the card is asked about like the
        // others but its button stays hidden even though the gift is open.
        QTest::newRow("group, to someone else") << kPeer << QStringLiteral("group-7") << int(kVUZConv_Group)
                                                << QJsonObject { { "giftId", "G1" }, { "receiveId", "10004" },
                                                       { "receiveNickName", QStringLiteral("橘子") } }
                                                << QStringLiteral("TA送 橘子") << true << false;
    }

    void giftCardNamesGiverAndReceiver()
    {
        QFETCH(QString, senderId);
        QFETCH(QString, convId);
        QFETCH(int, convType);
        QFETCH(QJsonObject, card);
        QFETCH(QString, line);
        QFETCH(bool, registered);
        QFETCH(bool, buttonWhenOpen);

        const quint64 id = nextId();
        rChatGiftItem item(message(id, senderId, convId, convType), false);
        item.setData(json(card));
        QCOMPARE(peltra::test::withoutIsolates(shownText(item.findChild<QLabel*>(QStringLiteral("label_name")))), line);
        auto* button = item.findChild<QPushButton*>(QStringLiteral("pushButton_play"));
        // The button starts hidden and waits for the server's answer, so a gift that turns out to
        // be collected does not show one briefly.
        QVERIFY(button->isHidden());

        // a probe registered after the card shows what the card registered
        const QStringList asked = askWithProbe();
        QCOMPARE(asked.contains(QString::number(id)), registered);
        // askWithProbe() has waited for the answer, so the button is in its final state here and
        // needs no further wait.
        QCOMPARE(!button->isHidden(), buttonWhenOpen);
    }

    void giftLineNamesTheGiftAndItsCount()
    {
        rChatGiftItem item(message(nextId(), kPeer, kPeer), false);
        // An empty giftName counts as missing: the name then comes from the gift table, where
        // giftRow() made it from the id, giving "礼物G1" and with the count "礼物G1x3".
        item.setData(json({ { "giftId", "G1" }, { "giftName", "" }, { "giftNum", 3 } }));
        auto* label = item.findChild<QLabel*>(QStringLiteral("label_num"));
        QCOMPARE(label->text(), QStringLiteral("礼物G1x3"));

        const QString longName = QStringLiteral("一个名字非常非常非常非常长的礼物");
        rChatGiftItem longItem(message(nextId(), kPeer, kPeer), false);
        // The count is given as text here and as a number above; both forms have to be read.
        longItem.setData(json({ { "giftId", "G1" }, { "giftName", longName }, { "giftNum", "2" } }));
        auto* longLabel = longItem.findChild<QLabel*>(QStringLiteral("label_num"));
        // The name alone is cut, to 80 pixels in the label's own font, and the count is added
        // afterwards. Cutting the whole line could lose the "x2". The check that the name really
        // was shortened keeps the comparison from passing on a font narrow enough to fit it.
        const QString elided = QFontMetrics(longLabel->font()).elidedText(longName, Qt::ElideRight, 80);
        QVERIFY(elided != longName);
        QCOMPARE(longLabel->text(), elided + QStringLiteral("x2"));
    }

    void brokenGiftJsonKeepsTheSampleTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("empty") << QString() << QStringLiteral("聊天礼物数据空");
        // Text that does not parse and valid JSON that is not an object end in the same log line,
        // whereas an empty text has one of its own.
        QTest::newRow("not JSON") << QStringLiteral("{\"giftId\": ") << QStringLiteral("聊天礼物解析失败");
        QTest::newRow("not an object") << QStringLiteral("[1, 2]") << QStringLiteral("聊天礼物解析失败");
    }

    void brokenGiftJsonKeepsTheSampleTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, logLine);
        rChatGiftItem item(message(nextId(), kPeer, kPeer), false);
        item.setData(text);
        // Both labels still hold the texts the card is created with, so setData() must give up
        // before it changes anything on the card.
        QCOMPARE(item.findChild<QLabel*>(QStringLiteral("label_name"))->text(), QStringLiteral("被罚去月亮 送你"));
        QCOMPARE(item.findChild<QLabel*>(QStringLiteral("label_num"))->text(), QStringLiteral("七夕礼物x1"));
        QVERIFY(item.findChild<QPushButton*>(QStringLiteral("pushButton_play"))->isHidden());
        QVERIFY(!m_log.lines().filter(logLine).isEmpty());
    }

    void commentsAndLooseTypesAreRead()
    {
        rChatGiftItem item(message(nextId(), kPeer, kPeer), false);
        // A leading comment is accepted and scalars are converted: the number 5 becomes the name
        // "5" and true becomes the count 1, hence "5x1". An array or object where text is expected
        // gives an empty string.
        item.setData(QStringLiteral("// a gift\n{\"giftId\": \"G1\", \"giftName\": 5, \"giftNum\": true, "
                                    "\"orderId\": [1], \"receiveNickName\": {\"a\": 1}}"));
        QCOMPARE(item.findChild<QLabel*>(QStringLiteral("label_num"))->text(), QStringLiteral("5x1"));
        QCOMPARE(item.info().orderId, QString());
        QCOMPARE(item.info().receiveNickName, QString());
    }

    void markupInNamesStaysLiteral()
    {
        const QString sender = QStringLiteral("10666");
        // The name holds both a tag and something that looks like an entity. Unescaped it would
        // show as bold "&"; escaped twice it would show "&lt;b&gt;". Only escaping exactly once
        // gives the name back as typed.
        cacheUser(sender, QStringLiteral("<b>&amp;"));
        rChatGiftItem received(message(nextId(), sender, sender), false);
        received.setData(json({ { "giftId", "G1" } }));
        QCOMPARE(peltra::test::withoutIsolates(shownText(received.findChild<QLabel*>(QStringLiteral("label_name")))),
            QStringLiteral("<b>&amp;送你"));

        rChatGiftItem own(message(nextId(), kSelf, kPeer), false);
        // Here the name comes from the card's JSON and not from the cache, so both sources of a
        // name have to be escaped.
        own.setData(json({ { "giftId", "G1" }, { "receiveNickName", QStringLiteral("<i>x</i>") } }));
        QCOMPARE(peltra::test::withoutIsolates(shownText(own.findChild<QLabel*>(QStringLiteral("label_name")))),
            QStringLiteral("你送 <i>x</i>"));
    }

    void collectingTheGift_data()
    {
        QTest::addColumn<QString>("giftId");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("animated");
        QTest::newRow("valid gift") << QStringLiteral("G1") << QString() << true;
        // An expired gift is announced and not animated, yet it is still recorded and confirmed to
        // the server like a valid one.
        QTest::newRow("expired gift") << QStringLiteral("GX") << QStringLiteral("礼物已过期") << false;
    }

    void collectingTheGift()
    {
        QFETCH(QString, giftId);
        QFETCH(QString, toast);
        QFETCH(bool, animated);
        rFriendChatManager* chat = rFriendChatManager::getInstance();
        // The queue is created by the first animation, and a spy needs an existing object to
        // attach to. Stopping it afterwards leaves it idle, so the click's animation can start at
        // once and the spy sees that start alone.
        QVERIFY(chat->playGiftAnimation(QStringLiteral("G1"))); // the queue exists from here on
        chat->giftFlashQueue()->stopAll();
        QSignalSpy started(chat->giftFlashQueue(), &rFlashManager::sigStartPlay);

        const quint64 id = nextId();
        rChatGiftItem item(message(id, kPeer, kPeer), false);
        // The spy is attached before setData(), so it would also catch a signal sent while the
        // card is being filled. One signal is expected by the time the button shows.
        QSignalSpy changed(&item, &rChatGiftItem::sigGiftStatusChanged);
        item.setData(json({ { "giftId", giftId }, { "orderId", "o-1" } }));
        auto* button = item.findChild<QPushButton*>(QStringLiteral("pushButton_play"));
        QTRY_VERIFY(!button->isHidden());
        QCOMPARE(changed.count(), 1);

        QTest::mouseClick(button, Qt::LeftButton);
        // The button goes away on the click itself, before the server has answered, which also
        // keeps a second click from sending the gift again.
        QVERIFY(button->isHidden());
        QCOMPARE(changed.last().at(0).toBool(), true);
        if (animated) {
            QTRY_COMPARE(started.count(), 1);
        } else {
            QCOMPARE(started.count(), 0);
        }
        if (!toast.isEmpty()) {
            QCOMPARE(lastToast(), toast);
        }
        QVERIFY(collectedIn(kSelf).contains(QString::number(id)));
        QVERIFY(m_server.waitForRequest(kConfirm));
        QString orderId;
        m_server.lastRequest(kConfirm).message->getString(QStringLiteral("orderId"), orderId);
        QCOMPARE(orderId, QStringLiteral("o-1"));

        // a card made again for the message starts collected
        rChatGiftItem again(message(id, kPeer, kPeer), false);
        // No wait follows: the store already knows the id as collected, so the new card must not
        // offer the gift even for a moment.
        again.setData(json({ { "giftId", giftId } }));
        QVERIFY(again.findChild<QPushButton*>(QStringLiteral("pushButton_play"))->isHidden());
    }

    void aGiftWithoutIdIsNotCollected()
    {
        const quint64 id = nextId();
        rChatGiftItem item(message(id, kPeer, kPeer), false);
        // The store works by message id, so a card without a giftId is still asked about and gets
        // its button. The missing id comes to light on the click, which must stop before the gift
        // is recorded and leave the button for another try.
        item.setData(json({ { "giftName", QStringLiteral("无名") } }));
        auto* button = item.findChild<QPushButton*>(QStringLiteral("pushButton_play"));
        QTRY_VERIFY(!button->isHidden());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(lastToast(), QStringLiteral("礼物id不存在"));
        QVERIFY(!button->isHidden());
        QVERIFY(!collectedIn(kSelf).contains(QString::number(id)));
    }

    void aCardMadeAgainShowsTheKnownOpenStateAtOnce()
    {
        const quint64 id = nextId();
        {
            // The first card is destroyed at the end of this block, so the open state the second
            // one shows has to come from something that outlives a card.
            rChatGiftItem first(message(id, kPeer, kPeer), false);
            first.setData(json({ { "giftId", "G1" } }));
            QTRY_VERIFY(!first.findChild<QPushButton*>(QStringLiteral("pushButton_play"))->isHidden());
        }
        rChatGiftItem again(message(id, kPeer, kPeer), false);
        again.setData(json({ { "giftId", "G1" } }));
        // Checked without waiting: the state must be applied within setData() and not by a new
        // query.
        QVERIFY(!again.findChild<QPushButton*>(QStringLiteral("pushButton_play"))->isHidden());
    }

    // --- the mystery-medal card ---

    void medalButtonFollowsTheServersState_data()
    {
        // The server answers with one flag per id asked about: true for collected, false for open.
        // An empty list says nothing about the medal, and then neither button is shown.
        QTest::addColumn<QJsonArray>("datas");
        QTest::addColumn<bool>("get");
        QTest::addColumn<bool>("read");
        QTest::newRow("collected") << QJsonArray { true } << false << true;
        QTest::newRow("open") << QJsonArray { false } << true << false;
        QTest::newRow("unknown") << QJsonArray {} << false << false;
    }

    void medalButtonFollowsTheServersState()
    {
        QFETCH(QJsonArray, datas);
        QFETCH(bool, get);
        QFETCH(bool, read);
        const QString command = QStringLiteral("MessageCmd.getImMessageStatus");
        m_server.on(command, [command, datas](const RLocalRequest&) {
            return LocalServerFixture::reply(1, LocalServerFixture::message(command, { { "datas", datas } }));
        });
        rChatMysteryMedal card(message(nextId(), QStringLiteral("20001"), QStringLiteral("20001")));
        card.setData(json({ { "uuId", "medal-a" }, { "name", QStringLiteral("占卜勋章") }, { "icon", "m.png" } }));
        QVERIFY(m_server.waitForRequest(command));
        // The query goes by the card's uuId, not by the id of the message that carries it.
        QCOMPARE(m_server.lastRequest(command).message->getRepeatedString(QStringLiteral("msgId")),
            QStringList { QStringLiteral("medal-a") });
        auto* getButton = card.findChild<QPushButton*>(QStringLiteral("pushButton_get"));
        auto* readButton = card.findChild<QPushButton*>(QStringLiteral("pushButton_read"));
        QTRY_COMPARE(!getButton->isHidden() || !readButton->isHidden(), get || read);
        QCOMPARE(!getButton->isHidden(), get);
        QCOMPARE(!readButton->isHidden(), read);
    }

    void collectingTheMedal()
    {
        // The server remembers a collected reward by its uuId, so this one must be new to the
        // process for the get button to appear.
        const QString uuId = QStringLiteral("medal-") + QString::number(nextId());
        rChatMysteryMedal card(message(nextId(), QStringLiteral("20001"), QStringLiteral("20001")));
        card.setData(json({ { "uuId", uuId }, { "msgType", 4 }, { "rewardType", 2 }, { "name", "N" } }));
        auto* getButton = card.findChild<QPushButton*>(QStringLiteral("pushButton_get"));
        auto* readButton = card.findChild<QPushButton*>(QStringLiteral("pushButton_read"));
        QTRY_VERIFY(!getButton->isHidden());

        QTest::mouseClick(getButton, Qt::LeftButton);
        const QString reward = QStringLiteral("MessageCmd.sendImMessageReward");
        QVERIFY(m_server.waitForRequest(reward));
        const RProtoMsgPtr sent = m_server.lastRequest(reward).message;
        QString msgId, anchorId;
        qint32 msgType = 0, rewardType = 0;
        sent->getString(QStringLiteral("msgId"), msgId);
        sent->getString(QStringLiteral("anchorId"), anchorId);
        sent->getInt32(QStringLiteral("msgType"), msgType);
        sent->getInt32(QStringLiteral("rewardType"), rewardType);
        QCOMPARE(msgId, uuId);
        // The account that sent the card is passed as anchorId; msgType and rewardType are handed
        // on from the card unchanged.
        QCOMPARE(anchorId, QStringLiteral("20001"));
        QCOMPARE(msgType, 4);
        QCOMPARE(rewardType, 2);
        // The toast comes with the server's answer, so it is what has to be waited for. The
        // buttons have changed over by then.
        QTRY_COMPARE(lastToast(), QStringLiteral("领取成功"));
        QVERIFY(getButton->isHidden());
        QVERIFY(!readButton->isHidden());
        QTest::mouseClick(readButton, Qt::LeftButton);
        QCOMPARE(lastToast(), QStringLiteral("请到APP查看您的个性装扮"));

        // the server refuses a second collection; the card keeps its state
        card.onCollectClicked();
        QTRY_COMPARE(lastToast(), QStringLiteral("奖励已经领取过了"));
        QVERIFY(!readButton->isHidden());

        // a new card for the same reward learns it is collected
        rChatMysteryMedal again(message(nextId(), QStringLiteral("20001"), QStringLiteral("20001")));
        // The message id is a new one and only the uuId matches, so the collected state must
        // belong to the reward and not to the message.
        again.setData(json({ { "uuId", uuId } }));
        QTRY_VERIFY(!again.findChild<QPushButton*>(QStringLiteral("pushButton_read"))->isHidden());
    }

    void medalNameIsCutToItsLabel()
    {
        const QString name = QStringLiteral("一枚名字特别特别特别特别长的占卜勋章");
        rChatMysteryMedal card(message(nextId(), QStringLiteral("20001"), QStringLiteral("20001")));
        card.setData(json({ { "uuId", "m-long" }, { "name", name } }));
        auto* label = card.findChild<QLabel*>(QStringLiteral("label_name"));
        // The limit is 110 pixels in the label's font. As with the gift name, the inequality below
        // makes sure that this text is long enough to be cut at all.
        const QString elided = QFontMetrics(label->font()).elidedText(name, Qt::ElideRight, 110);
        QVERIFY(elided != name);
        QCOMPARE(label->text(), elided);
    }

    // --- the wedding invitation card ---

    void invitationPages_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("collectedOnServer");
        QTest::addColumn<QString>("firstPage");
        QTest::addColumn<QString>("laterPage");
        QTest::addColumn<QVariant>("stored"); // in "res/MsgState"; invalid: no entry
        // A received card starts on page_3 and moves to the closed envelope, page_2, only once the
        // server says it is open. That answer is also stored as false.
        QTest::newRow("received, not yet opened") << false << false << "page_3"
                                                  << "page_2" << QVariant(false);
        // The server reports it as collected, so the card stays on page_3 and nothing is written
        // to the state file.
        QTest::newRow("received, opened elsewhere") << false << true << "page_3"
                                                    << "page_3" << QVariant();
        QTest::newRow("sent") << true << false << "page_1"
                              << "page_1" << QVariant();
    }

    void invitationPages()
    {
        QFETCH(bool, own);
        QFETCH(bool, collectedOnServer);
        QFETCH(QString, firstPage);
        QFETCH(QString, laterPage);
        QFETCH(QVariant, stored);
        const quint64 id = nextId();
        const QString msgId = QString::number(id);
        if (collectedOnServer) {
            // Only the card's id is listed as collected. The probe's id must stay out of the list,
            // because askWithProbe() waits for an open signal and a collected id does not give
            // one.
            m_server.on(kStatus, [msgId](const RLocalRequest&) {
                return LocalServerFixture::reply(
                    1, LocalServerFixture::message(kStatus, { { "datas", QJsonArray { msgId } } }));
            });
        }
        rInviteWeddingWidget card;
        card.setData(json({ { "giftId", "G1" }, { "marryInfoId", "880001" }, { "anotherUserName", "B" } }),
            own ? message(id, kSelf, kPeer) : message(id, kPeer, kPeer));
        auto* stack = card.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        QCOMPARE(stack->currentWidget()->objectName(), firstPage);

        // An own invitation is not registered with the store. The call also waits for the answer,
        // so the page checked next is the final one.
        QCOMPARE(askWithProbe().contains(msgId), !own);
        QCOMPARE(stack->currentWidget()->objectName(), laterPage);
        QFile file(rInviteWeddingWidget::kStateFile);
        // The file is read directly because readMsgState() returns a bool, which cannot tell an
        // entry of false from no entry.
        const QJsonObject states
            = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
        QCOMPARE(states.contains(msgId), stored.isValid());
        if (stored.isValid()) {
            QCOMPARE(states.value(msgId).toBool(), stored.toBool());
            QVERIFY(!rInviteWeddingWidget::readMsgState(msgId));
        }
    }

    void openingTheInvitation()
    {
        const quint64 id = nextId();
        const QString msgId = QString::number(id);
        // A stored false means "received and not opened yet", so the card starts on page_2 without
        // waiting for the server.
        rInviteWeddingWidget::writeMsgState(msgId, false);
        rInviteWeddingWidget card;
        card.setData(json({ { "giftId", "G1" }, { "marryInfoId", "880001" }, { "marryRoomId", "20001" } }),
            message(id, kPeer, kPeer));
        auto* stack = card.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_2"));
        // The card's minimum size follows the page: 248x122 closed, 274x157 once opened, and
        // 274x131 for a sent one as invitationTexts checks.
        QCOMPARE(card.minimumSize(), QSize(248, 122));

        QTest::mouseClick(card.findChild<QPushButton*>(QStringLiteral("pushButton_chekcClick")), Qt::LeftButton);
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_3"));
        QCOMPARE(card.minimumSize(), QSize(274, 157));
        QVERIFY(rInviteWeddingWidget::readMsgState(msgId));
        QVERIFY(m_server.waitForRequest(kConfirm));
        const RProtoMsgPtr sent = m_server.lastRequest(kConfirm).message;
        qint32 count = 0;
        // The texts start as "x" so that reading them has to replace the value; a field left
        // untouched would fail the comparison with the empty string.
        QString orderId = QStringLiteral("x"), roomId = QStringLiteral("x"), receiverId;
        sent->getInt32(QStringLiteral("giftNum"), count);
        sent->getString(QStringLiteral("orderId"), orderId);
        sent->getString(QStringLiteral("roomId"), roomId);
        sent->getString(QStringLiteral("receiverId"), receiverId);
        QCOMPARE(count, 1);
        QCOMPARE(orderId, QString());
        QCOMPARE(roomId, QString());
        // As with a gift, the receiverId of the confirmation is the sender of the message.
        QCOMPARE(receiverId, kPeer);

        const QString animation = QStringLiteral("ActivityCmd.getInvitationCardAnimation");
        QVERIFY(m_server.waitForRequest(animation));
        qint64 marryInfoId = 0;
        QString receiverUserId;
        m_server.lastRequest(animation).message->getInt64(QStringLiteral("marryInfoId"), marryInfoId);
        m_server.lastRequest(animation).message->getString(QStringLiteral("receiverUserId"), receiverUserId);
        // The card carries this id as text, while the request has it as a 64-bit integer.
        QCOMPARE(marryInfoId, 880001);
        QCOMPARE(receiverUserId, kSelf);
        // The effect is made when the animation request is answered, so it does not exist right
        // after the click.
        QTRY_VERIFY(rFriendChatManager::getInstance()->lastWeddingInvitation());
        rWeddingInvitation* effect = rFriendChatManager::getInstance()->lastWeddingInvitation();
        QCOMPARE(effect->pos(), QPoint(185, 100));
        QCOMPARE(effect->findChild<QLabel*>(QStringLiteral("label_name1"))->text(), QStringLiteral("路过的鲸鱼"));
    }

    void invitationTexts()
    {
        // The seconds and milliseconds are there to be dropped: 18:08:45.500 must show as 18:08,
        // neither rounded up nor with seconds. The card gets the time as text in milliseconds, and
        // using seconds would give a quite different date.
        const QDateTime wedding(QDate(2026, 10, 1), QTime(18, 8, 45, 500));
        const quint64 id = nextId();
        rInviteWeddingWidget card;
        card.setData(json({ { "giftId", "G1" }, { "anotherUserName", QStringLiteral("<i>新</i>") },
                         { "weddingTime", QString::number(wedding.toMSecsSinceEpoch()) } }),
            message(id, kPeer, kPeer));
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("label_date"))->text(), QStringLiteral("2026-10-01 18:08"));
        auto* opened = card.findChild<QLabel*>(QStringLiteral("label_3"));
        // The size has to be in pixels. A size in points grows with the screen's resolution and
        // would no longer fit the card's fixed layout.
        QVERIFY(opened->text().contains(QStringLiteral("font-size:11px")));
        QVERIFY(!opened->text().contains(QStringLiteral("11pt")));
        QCOMPARE(peltra::test::withoutIsolates(shownText(opened)),
            kPeerName + QStringLiteral(" 送来TA和 <i>新</i> 的结婚请柬，邀请你来见证TA的幸福快乐时刻"));
        QCOMPARE(peltra::test::withoutIsolates(shownText(card.findChild<QLabel*>(QStringLiteral("label_2")))),
            kPeerName + QStringLiteral(" 送给你 结婚请柬 X1"));
        QVERIFY(card.findChild<QWidget*>(QStringLiteral("widget_gift3"))
                    ->styleSheet()
                    .contains(RGiftListMgr::getInstance()->getGiftImagePathById(QStringLiteral("G1"))));

        rInviteWeddingWidget sent;
        // A bare ampersand in the name has to come out as typed. This card has no giftId either,
        // and its text is still filled in.
        sent.setData(json({ { "anotherUserName", QStringLiteral("B&B") } }), message(nextId(), kSelf, kPeer));
        QCOMPARE(peltra::test::withoutIsolates(shownText(sent.findChild<QLabel*>(QStringLiteral("label_1")))),
            QStringLiteral("你给 ") + kPeerName
                + QStringLiteral(" 送出你和 B&B 的结婚请柬，邀请TA来见证你幸福快乐的时刻～"));
        QCOMPARE(sent.minimumSize(), QSize(274, 131));
    }

    void goingToTheWedding()
    {
        // QSignalSpy can keep an argument of a custom type only if that type is registered, and
        // this must happen before the spy is created.
        qRegisterMetaType<stEnterRoom>();
        QSignalSpy enter(RLiveMgr::getInstance(), &RLiveMgr::sigEnterRoomByPanel);
        rInviteWeddingWidget card;
        card.setData(json({ { "marryRoomId", "20001" } }), message(nextId(), kPeer, kPeer));
        QTest::mouseClick(card.findChild<QPushButton*>(QStringLiteral("pushButton_goCheck")), Qt::LeftButton);
        // No wait is needed, since the signal is sent while the click is being handled.
        QCOMPARE(enter.count(), 1);
        const stEnterRoom entry = enter.at(0).at(0).value<stEnterRoom>();
        QCOMPARE(entry.roomId, QStringLiteral("20001"));
        QVERIFY(entry.bConfirmSwitch);
        QVERIFY(entry.anchorId.isEmpty());
        QVERIFY(!entry.bExtraFlag);
        QVERIFY(!entry.bCheckOwnLive);
    }

    // --- the magic emoticon ---

    void magicEmoticonPlaysOnceThenShowsItsOutcome_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("frame");
        // The first result decides the resting frame: 3 gives frame 13, a red value of 130. The
        // next row has no results and rests on frame 9. It also gives the id as a number, which
        // has to find the same emoticon as the text "7".
        QTest::newRow("outcome 3") << QStringLiteral("{\"recreationId\": \"7\", \"results\": [3, 1]}") << 13;
        QTest::newRow("no outcome") << QStringLiteral("{\"recreationId\": 7}") << 9;
    }

    void magicEmoticonPlaysOnceThenShowsItsOutcome()
    {
        QFETCH(QString, card);
        QFETCH(int, frame);
        const quint64 id = nextId();
        const QString key = QString::number(id);
        rChatRecreationItem first(id);
        first.setData(card);
        // written a second after it played, not at once
        QVERIFY(!QSettings(rChatRecreationData::kFileName, QSettings::IniFormat).contains(kSelf + "/" + key));
        auto* flash = first.findChild<WidgetFlash*>(QStringLiteral("widget_flash"));
        QVERIFY(!flash->isHidden());
        // The animation runs once and stops on the outcome, so the frame is read only after
        // playing has ended.
        QTRY_VERIFY(!flash->isPlaying());
        QCOMPARE(flash->currentFrame(), frame);

        // shown again (the id still pending, or written by now): the still outcome
        rChatRecreationItem second(id);
        // This card must go by the played state kept in memory, because the file may not have been
        // written yet. It hides the animation and shows the same frame as a still picture.
        second.setData(card);
        auto* still = second.findChild<QLabel*>(QStringLiteral("label_image"));
        QVERIFY(second.findChild<WidgetFlash*>(QStringLiteral("widget_flash"))->isHidden());
        QVERIFY(!still->isHidden());
        QCOMPARE(frameShown(still), frame);

        // The settings key is the user id, a slash and the message id. The third card is made
        // after the write, so the state must hold across it too.
        QTRY_VERIFY(QSettings(rChatRecreationData::kFileName, QSettings::IniFormat).value(kSelf + "/" + key).toBool());
        rChatRecreationItem third(id);
        third.setData(card);
        QCOMPARE(frameShown(third.findChild<QLabel*>(QStringLiteral("label_image"))), frame);
    }

    void anotherUserSeesTheEmoticonPlay()
    {
        const quint64 id = nextId();
        const QString card = QStringLiteral("{\"recreationId\": \"7\", \"results\": [0]}");
        rChatRecreationItem first(id);
        first.setData(card);
        // The switch of user waits for the delayed write, so the id is filed under the user who
        // saw it play before the other one logs in.
        QTRY_VERIFY(QSettings(rChatRecreationData::kFileName, QSettings::IniFormat)
                        .value(kSelf + "/" + QString::number(id))
                        .toBool());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10002"));
        rChatRecreationItem other(id);
        other.setData(card);
        // The same message plays again here, since the played state is kept per user.
        QVERIFY(!other.findChild<WidgetFlash*>(QStringLiteral("widget_flash"))->isHidden());
        QVERIFY(other.findChild<QLabel*>(QStringLiteral("label_image"))->isHidden());
    }

    void unplayableEmoticonStaysEmptyAndUnmarked_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("empty") << QString() << QStringLiteral("聊天魔法表情数据空");
        QTest::newRow("not JSON") << QStringLiteral("{results") << QStringLiteral("聊天魔法表情解析失败");
        QTest::newRow("no id") << QStringLiteral("{\"results\": [1]}") << QStringLiteral("聊天魔法表情id空");
        // This id is in the table, so the card gets as far as loading and fails there; the other
        // rows fail earlier, each with its own log line.
        QTest::newRow("no animation") << QStringLiteral("{\"recreationId\": \"8\", \"results\": [1]}")
                                      << QStringLiteral("聊天魔法表情加载失败");
    }

    void unplayableEmoticonStaysEmptyAndUnmarked()
    {
        QFETCH(QString, card);
        QFETCH(QString, logLine);
        const quint64 id = nextId();
        rChatRecreationItem item(id);
        item.setData(card);
        QVERIFY(item.findChild<WidgetFlash*>(QStringLiteral("widget_flash"))->isHidden());
        QVERIFY(item.findChild<QLabel*>(QStringLiteral("label_image"))->isHidden());
        // The message must not be marked as played when nothing was shown, or the emoticon would
        // stay a still picture once it can be loaded.
        QVERIFY(!rChatRecreationData::getInstance()->isPlayed(id));
        QVERIFY(!m_log.lines().filter(logLine).isEmpty());
    }

    // --- the civility notice ---

    void civilityLinkOpensTheConventionPage()
    {
        QSignalSpy open(RLiveMgr::getInstance(), &RLiveMgr::sigOpenBrowser);
        rChatSystemHello row;
        row.resize(800, 24);
        row.show();
        // The row has to be on screen before its geometry is read, because a hidden widget's
        // layout may not have been applied.
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QCOMPARE(row.height(), 24);
        auto* frame = row.findChild<QFrame*>(QStringLiteral("frame"));
        // One pixel of difference is allowed because both the frame's centre and half the row's
        // width are rounded to whole numbers.
        QVERIFY(qAbs(frame->geometry().center().x() - row.width() / 2) <= 1);
        row.resize(400, 60);
        // The width may change but the height is fixed: asking for 60 still gives 24.
        QCOMPARE(row.height(), 24);

        // The signal is sent directly with a meaningless link, which shows that the page opened
        // comes from the table and not from the link's text.
        emit row.label()->linkActivated(QStringLiteral("anything"));
        QCOMPARE(open.count(), 1);
        const QString base = RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"));
        QCOMPARE(open.at(0).at(0).toString(), QUrl(base).resolved(QUrl("h5/convention/index.html")).toString());
        QCOMPARE(open.at(0).at(1).toBool(), false);
        QCOMPARE(open.at(0).at(2).toBool(), false);
    }

    // --- the chat side's effects ---

    void giftAnimationsByKind_data()
    {
        QTest::addColumn<QString>("giftId");
        QTest::addColumn<bool>("queued");
        QTest::addColumn<int>("area");
        QTest::addColumn<float>("scale");
        // The scale is the 0.6 from giftRow(). In the next row the gift is full screen, which puts
        // it in area 1 and overrides that value with 1.0.
        QTest::newRow("kind 1") << "G1" << true << 0 << 0.6f;
        QTest::newRow("kind 5, full screen") << "G5" << true << 1 << 1.0f;
        QTest::newRow("kind 2") << "G2" << false << 0 << 0.0f;
        QTest::newRow("no id") << "" << false << 0 << 0.0f;
    }

    void giftAnimationsByKind()
    {
        QFETCH(QString, giftId);
        QFETCH(bool, queued);
        QFETCH(int, area);
        QFETCH(float, scale);
        rFriendChatManager* chat = rFriendChatManager::getInstance();
        // The queue does not exist until something has been played, which is the case when this
        // test is run alone. Emptying it makes the item read below the one just added.
        if (chat->giftFlashQueue()) {
            chat->giftFlashQueue()->stopAll();
        }
        QCOMPARE(chat->playGiftAnimation(giftId), queued);
        if (queued) {
            const FlashQueueItem item = chat->giftFlashQueue()->currentItem();
            QCOMPARE(item.name, QStringLiteral("anim_") + giftId);
            QCOMPARE(item.displayArea, area);
            // QCOMPARE compares floats with a tolerance, so 0.6 read from JSON as a double and
            // narrowed to float still matches.
            QCOMPARE(item.scale, scale);
            QCOMPARE(item.playCount, 1);
        }
    }

    void giftBannerNamesGiverAndReceiver()
    {
        rFriendChatManager* chat = rFriendChatManager::getInstance();
        chat->showGiftBroadcast(QStringLiteral("GN"), kPeer, kSelf); // no banner animation: no banner
        // The banner widget may not have been created at all by now, and that counts as no banner.
        QVERIFY(!chat->giftBanner() || chat->giftBanner()->queueSize() == 0);

        const QString sender = QStringLiteral("10777");
        cacheUser(sender, QStringLiteral("<u>秀</u>"));
        // The receiver is not cached and so appears by id. The sender's name contains a tag that
        // has to show literally.
        chat->showGiftBroadcast(QStringLiteral("GB"), sender, QStringLiteral("10888"));
        QVERIFY(chat->giftBanner());
        const ScrollBannerInfo banner = chat->giftBanner()->queuedBanners().last();
        QCOMPARE(banner.flashName, QStringLiteral("banner_gb"));
        QCOMPARE(banner.bgRect, QRect(12, 30, 320, 50));
        QVERIFY(!banner.bgImageUrl.isEmpty());
        QTextDocument text;
        text.setHtml(banner.text);
        // The text is put together from the fixed opening, the sender, the gift's senderPhrase,
        // the receiver and its receiverPhrase: "<u>秀</u>" + "送给" + "10888" + "!".
        QCOMPARE(peltra::test::withoutIsolates(text.toPlainText()), QStringLiteral("全服广播：<u>秀</u>送给10888!"));
        // The banner is a shared object, so what is queued here would otherwise carry on into the
        // next tests.
        chat->giftBanner()->clearAll();
    }

    void failedInvitationAnimationIsAnnounced()
    {
        QSignalSpy popup(RLiveMgr::getInstance(), &RLiveMgr::sigPopupNotify);
        // The server knows no wedding with the id 123, unlike 880001 above, and refuses the
        // request. Its text is then passed on as a popup.
        rFriendChatManager::getInstance()->loadWeddingInvitationEffect(123, kSelf);
        QTRY_COMPARE(popup.count(), 1);
        QCOMPARE(popup.at(0).at(0).toString(), QStringLiteral("婚礼不存在"));
    }

private:
    // Registers a message of its own and waits until the store has handled
    // the answer to the query it goes out with; the ids that query asked about.
    QStringList askWithProbe()
    {
        rChatGiftData* store = rChatGiftData::getInstance();
        QSignalSpy open(store, &rChatGiftData::sigChatGiftStatus);
        const QString probe = QString::number(nextId());
        // A card's id registered shortly before goes out in the same batch as the probe, which is
        // why the returned list can tell whether the card registered itself. Call this soon after
        // setData(), before that batch is sent.
        store->addPending(gift(probe.toULongLong()));
        const auto answered = [&open, &probe] {
            for (const QList<QVariant>& signal : qAsConst(open)) {
                // Other ids can signal first, so the probe's own signal is looked for. The probe
                // is registered last and answered after the ids ahead of it, so a card registered
                // before it has been told by then.
                if (signal.at(0).toString() == probe) {
                    return true;
                }
            }
            return false;
        };
        if (!QTest::qWaitFor(answered, 5000)) {
            return QStringList();
        }
        // The query is found by the probe it contains and not taken as the latest one, since
        // batches left over from earlier tests may be recorded too.
        for (const RLocalRequest& request : m_server.requests(kStatus)) {
            const QStringList ids = request.message->getRepeatedString(QStringLiteral("msgIdList"));
            if (ids.contains(probe)) {
                return ids;
            }
        }
        return QStringList();
    }

    // One server runs for the whole class; cleanup() resets it between tests, while the stores
    // that talk to it are not reset.
    LocalServerFixture m_server;
    peltra::test::LogCapture m_log;
};

PELTRA_TEST_MAIN(TestChatCards)
#include "tst_chatcards.moc"
