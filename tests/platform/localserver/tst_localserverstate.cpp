// The embedded server keeps what the signed-in account changed across a
// restart, forgets it on a reset, and starts from its first world when what
// it kept is damaged.
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/ReadRights.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include "localserver/RLocalAccountState.h"
#include "localserver/RLocalFriends.h"
#include "localserver/RLocalRoomLedger.h"
#include "localserver/RLocalServer.h"
#include "localserver/RLocalWallets.h"
#include "rnetwork/RNetWork.h"
#include "rnetwork/RWsComm.h"
#include "rutility/RKeptFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

using peltra::test::LocalServerFixture;
using peltra::test::writeFile;

namespace {

// The fixture's signed-in account (LocalServerFixture::kSignedInUser) and its live room.
const QString kHost = QStringLiteral("10001");
const QString kHostRoom = QStringLiteral("LP10001");
// The world's first figures of the host's account.
constexpr qint64 kFirstDiamonds = 36000;
constexpr int kFirstWealthLevel = 12;
// A fan of the host who is no friend in the first world.
const QString kNewFriend = QStringLiteral("10108");
// A viewer of the crowd: none of the world's people.
const QString kCrowdViewer = QStringLiteral("10177");
const QString kWelcomeGet = QStringLiteral("RoomCmd.getPCRoomWeclcomeWord");
const QString kWelcomeSet = QStringLiteral("RoomCmd.updatePCRoomWclcomeWord");
// The server's answer to an anchor who never saved welcome words.
constexpr int kNoWelcomeWords = 3143;
const QString kTestKey = QStringLiteral("state-test-key");

struct Reply
{
    int state = -1; // the reply's state; -1 when none came
    QJsonObject fields;
};

constexpr int kOk = RRServerResponse::kStateSuccess;

Reply call(const QString& command, const QJsonObject& fields = QJsonObject())
{
    const auto outcome = peltra::test::settle(RRServerComm::getInstance()->requestRRServer(
        command, LocalServerFixture::message(command, fields), false, true));
    Reply reply;
    if (outcome.fulfilled) {
        reply.state = outcome.value.state;
        if (outcome.value.message) {
            reply.fields = outcome.value.message->toJsonObject();
        }
    }
    return reply;
}

QByteArray post(const QString& url, const QByteArray& body)
{
    QNetworkAccessManager manager;
    QNetworkRequest request { QUrl(url) };
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = manager.post(request, body);
    QSignalSpy done(reply, &QNetworkReply::finished);
    done.wait(10000);
    const QByteArray answer = reply->readAll();
    delete reply;
    return answer;
}

// Pays a custom order of yuan for diamonds as the recharge centre does: the
// signed order, then its queries until the payment server says it is paid.
bool recharge(RLocalServer* server, int yuan)
{
    const QByteArray fields = QStringLiteral("userId=%1&payChannel=8&money=%2&extension=2_%2&productId=0")
                                  .arg(kHost)
                                  .arg(yuan * 100)
                                  .toUtf8();
    // The fixture's start reads the configuration anew.
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("APPKey"), kTestKey);
    const QByteArray sign = QCryptographicHash::hash(fields + kTestKey.toUtf8(), QCryptographicHash::Md5).toHex();
    const QJsonObject order
        = QJsonDocument::fromJson(post(server->httpUrl() + QStringLiteral("/pay/order"), fields + "&sign=" + sign))
              .object();
    const QString orderId = order.value("data").toObject().value("orderId").toString();
    if (orderId.isEmpty()) {
        qWarning() << "recharge: no order" << order;
        return false;
    }
    for (int poll = 0; poll < 10; ++poll) {
        const QJsonObject state = QJsonDocument::fromJson(
            post(server->httpUrl() + QStringLiteral("/pay/queryOrder"), "orderId=" + orderId.toUtf8()))
                                      .object();
        if (state.value("data").toObject().value("payState").toBool()) {
            return true;
        }
    }
    return false;
}

QStringList welcomeWords()
{
    const Reply reply = call(kWelcomeGet, { { "userId", kHost } });
    QStringList words;
    for (const QJsonValue& word : reply.fields.value("infos").toArray()) {
        words << word.toString();
    }
    return reply.state == kOk ? words : QStringList { QString::number(reply.state) };
}

QStringList voteTitles()
{
    const Reply reply
        = call(QStringLiteral("RoomCmd.getRoomVoteSubjectInfosHistory"), { { "roomId", kHostRoom }, { "num", 50 } });
    QStringList titles;
    for (const QJsonValue& vote : reply.fields.value("votes").toArray()) {
        titles << vote.toObject().value("config").toObject().value("title").toString();
    }
    return titles;
}

int wealthLevel()
{
    return call(QStringLiteral("MyCmd.getUserDetail"), { { "userId", kHost } }).fields.value("funLevel").toInt(-1);
}

// The host's live reaches the next wealth level, as the live's scenario plays it.
bool levelUp(RLocalServer* server)
{
    return server->playStep(
        QJsonDocument::fromJson(R"({"levelUp": {"roomId": "LP10001", "ingots": 1200, "num": 1}})").object());
}

int speakSpend()
{
    return call(QStringLiteral("RoomCmd.getLiveRoomSpeakSpend"), { { "roomId", kHostRoom } })
        .fields.value("data")
        .toInt();
}

// A copy of the built-in world in which the host has spent the wealth points
// of the next level, so that a live's level-up is true there.
QString worldWithNextLevelEarned(const QString& folder)
{
    QDirIterator files(QStringLiteral(":/world"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = folder + source.mid(QStringLiteral(":/world").size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target)) {
            return QString();
        }
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    QFile service(folder + QStringLiteral("/service.json"));
    if (!service.open(QIODevice::ReadOnly)) {
        return QString();
    }
    QJsonObject data = QJsonDocument::fromJson(service.readAll()).object();
    service.close();
    QJsonObject levels = data.value(QStringLiteral("levels")).toObject();
    QJsonObject host = levels.value(kHost).toObject();
    host.insert(QStringLiteral("funLevelNextPoint"), 0);
    levels.insert(kHost, host);
    data.insert(QStringLiteral("levels"), levels);
    return writeFile(service.fileName(), QJsonDocument(data).toJson()) ? folder : QString();
}

// The live assistant's weekly message of the host: when it was written and
// its figures (hours on air, diamonds received).
struct WeekNotice
{
    qint64 createTime = -1;
    QStringList figures;
};

WeekNotice weekNotice()
{
    const Reply reply = call(QStringLiteral("MessageCmd.getMsgList"), { { "tabType", 19 }, { "msgNum", 20 } });
    WeekNotice notice;
    for (const QJsonValue& value : reply.fields.value("list").toArray()) {
        const QJsonObject row = value.toObject();
        if (row.value("msgId").toString() == QLatin1String("6")) {
            notice.createTime = row.value("createTime").toVariant().toLongLong();
            for (const QJsonValue& figure : row.value("msgParams").toArray()) {
                notice.figures << figure.toString();
            }
        }
    }
    return notice;
}

// How long the host was on air in the lives the first world gives it (those
// the server still keeps).
qint64 firstWorldAirTime()
{
    QFile file(QStringLiteral(":/world/roomdata.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    qint64 air = 0;
    const QJsonArray lives
        = QJsonDocument::fromJson(file.readAll()).object().value("lives").toObject().value(kHost).toArray();
    for (const QJsonValue& value : lives) {
        const QJsonObject live = value.toObject();
        if (live.value("ageMinutes").toDouble() < RLocalRoomLedger::kKeptDays * 24 * 60) {
            air += qint64(live.value("minutes").toDouble()) * 60 * 1000;
        }
    }
    return air;
}

// The message centre's tabs, with the origin the home window sends for each.
const QList<QPair<int, int>> kMessageTabs { { 2, 1 }, { 16, 0 }, { 17, 0 }, { 18, 0 }, { 19, 0 } };

// How many rows of each tab the host has not read, as the home window asks
// (one tab per request); -1 for a tab whose answer did not come.
QMap<int, int> unreadCounts()
{
    QMap<int, int> counts;
    for (const auto& tab : kMessageTabs) {
        const Reply reply = call(QStringLiteral("MessageCmd.getLastNewMsg"),
            { { "tabTypes", QJsonArray { tab.first } }, { "origin", tab.second } });
        counts.insert(tab.first, reply.state == kOk ? reply.fields.value("newNum").toArray().at(0).toInt(-1) : -1);
    }
    return counts;
}

// The host opens every tab's window: its first page.
bool readFirstPages()
{
    for (const auto& tab : kMessageTabs) {
        const Reply reply = call(QStringLiteral("MessageCmd.getMsgList"),
            { { "lastId", QString() }, { "msgNum", 10 }, { "tabType", tab.first }, { "origin", tab.second } });
        if (reply.state != kOk || reply.fields.value("list").toArray().isEmpty()) {
            return false;
        }
    }
    return true;
}

QMap<int, int> noneUnread()
{
    QMap<int, int> counts;
    for (const auto& tab : kMessageTabs) {
        counts.insert(tab.first, 0);
    }
    return counts;
}

} // namespace

class TestLocalServerState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_log.start();
        QCOMPARE(kHost, LocalServerFixture::kSignedInUser);
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        m_notices.clear();
        RKeptFile::setNoticeHook([this](const QString& text) { m_notices << text; });
    }

    void cleanup()
    {
        m_server.stop();
        m_server.setStateFile(QString());
        m_log.clear();
        RKeptFile::setNoticeHook(nullptr);
    }

    void cleanupTestCase() { m_log.stop(); }

    // What the host did in one run (welcome words, a recharge, a friend, a
    // vote, a room setting, a wealth level reached) is there again after the server restarted on the
    // same file; a reset of the file brings the first world back.
    // A stop writes what changed at once and leaves no write pending behind
    // it: the store's timer would otherwise go back with the stopped server
    // to this thread and fire here.
    void stopLeavesNoWritePending()
    {
        const QString file = m_dir.filePath(QStringLiteral("pending/state.json"));
        RLocalServer server;
        RLocalAccountState::of(server)->setFile(file);
        QVERIFY(server.start());
        QVERIFY(recharge(&server, 6));
        server.stop();
        QVERIFY(QFile::exists(file));
        auto* timer = RLocalAccountState::of(server)->findChild<QTimer*>(QStringLiteral("write"));
        QVERIFY(timer);
        QVERIFY(!timer->isActive());
    }

    void keepsTheAccountsStateAcrossRestarts()
    {
        const QString file = m_dir.filePath(QStringLiteral("kept/state.json"));
        const QString world = worldWithNextLevelEarned(m_dir.filePath(QStringLiteral("earned")));
        QVERIFY(!world.isEmpty());
        m_server.setStateFile(file);
        QVERIFY(m_server.start(world));
        // The first world, as a run with nothing kept sees it.
        QCOMPARE(welcomeWords(), QStringList { QString::number(kNoWelcomeWords) });
        QCOMPARE(RLocalWallets::of(*m_server.server())->diamonds(kHost), kFirstDiamonds);
        QVERIFY(!RLocalFriends::of(*m_server.server())->isFriend(kNewFriend));
        const int firstSpend = speakSpend();
        const QStringList firstVotes = voteTitles();
        QCOMPARE(wealthLevel(), kFirstWealthLevel);

        const QStringList words { QStringLiteral("欢迎来到直播间"), QStringLiteral("喜欢就点个关注") };
        QCOMPARE(call(kWelcomeSet, { { "userId", kHost }, { "words", QJsonArray::fromStringList(words) } }).state, kOk);
        QVERIFY(recharge(m_server.server(), 6));
        QCOMPARE(RLocalWallets::of(*m_server.server())->diamonds(kHost), kFirstDiamonds + 600);
        QCOMPARE(
            call(QStringLiteral("MyCmd.confirmAddFriend"), { { "friendId", kNewFriend }, { "passed", true } }).state,
            kOk);
        QCOMPARE(call(QStringLiteral("RoomCmd.updateLiveRoomSpeakSpend"),
                     { { "roomId", kHostRoom }, { "chatMinSend", firstSpend + 7 } })
                     .state,
            kOk);
        QCOMPARE(call(QStringLiteral("RoomCmd.createVoteSubject"),
                     { { "roomId", kHostRoom }, { "subjectType", 1 }, { "votingType", 1 },
                         { "title", QStringLiteral("今晚唱哪首") }, { "options", QJsonArray { "甲", "乙" } } })
                     .state,
            kOk);
        QCOMPARE(call(QStringLiteral("RoomCmd.overVoteSubject"), { { "roomId", kHostRoom } }).state, kOk);
        QCOMPARE(voteTitles(), QStringList { QStringLiteral("今晚唱哪首") } + firstVotes);
        QVERIFY(levelUp(m_server.server()));
        QVERIFY(levelUp(m_server.server()));
        QCOMPARE(wealthLevel(), kFirstWealthLevel + 2);
        m_server.stop();
        QVERIFY(QFile::exists(file));

        // The next run, on the same file.
        QVERIFY(m_server.start(world));
        QCOMPARE(welcomeWords(), words);
        QCOMPARE(RLocalWallets::of(*m_server.server())->diamonds(kHost), kFirstDiamonds + 600);
        QVERIFY(RLocalFriends::of(*m_server.server())->isFriend(kNewFriend));
        QCOMPARE(speakSpend(), firstSpend + 7);
        QCOMPARE(voteTitles(), QStringList { QStringLiteral("今晚唱哪首") } + firstVotes);
        // The next level-up goes on from the level reached.
        QCOMPARE(wealthLevel(), kFirstWealthLevel + 2);
        QVERIFY(levelUp(m_server.server()));
        QCOMPARE(wealthLevel(), kFirstWealthLevel + 3);
        // The next vote does not take an id an earlier run gave.
        QCOMPARE(call(QStringLiteral("RoomCmd.createVoteSubject"),
                     { { "roomId", kHostRoom }, { "subjectType", 1 }, { "votingType", 1 },
                         { "title", QStringLiteral("第二场") }, { "options", QJsonArray { "甲", "乙" } } })
                     .state,
            kOk);
        QCOMPARE(call(QStringLiteral("RoomCmd.overVoteSubject"), { { "roomId", kHostRoom } }).state, kOk);
        const Reply history
            = call(QStringLiteral("RoomCmd.getRoomVoteSubjectInfosHistory"), { { "roomId", kHostRoom }, { "num", 2 } });
        const QJsonArray votes = history.fields.value("votes").toArray();
        QCOMPARE(votes.size(), 2);
        QVERIFY(votes.at(0).toObject().value("config").toObject().value("voteId")
            != votes.at(1).toObject().value("config").toObject().value("voteId"));
        m_server.stop();

        // The reset, as the client's option makes it before its server
        // starts: the first world again.
        {
            RLocalServer unstarted;
            RLocalAccountState* kept = RLocalAccountState::of(unstarted);
            kept->setFile(file);
            QVERIFY(kept->resetFile());
        }
        QVERIFY(!QFile::exists(file));
        QVERIFY(m_server.start(world));
        QCOMPARE(welcomeWords(), QStringList { QString::number(kNoWelcomeWords) });
        QCOMPARE(RLocalWallets::of(*m_server.server())->diamonds(kHost), kFirstDiamonds);
        QVERIFY(!RLocalFriends::of(*m_server.server())->isFriend(kNewFriend));
        QCOMPARE(speakSpend(), firstSpend);
        QCOMPARE(voteTitles(), firstVotes);
        QCOMPARE(wealthLevel(), kFirstWealthLevel);
    }

    // The live assistant's weekly message is the host's lives as the server
    // kept them: written when the latest live ended, with that live's gifts
    // among its figures, and the same after a restart; the world's lives of
    // before keep the time they had in the first run.
    void liveAssistantFollowsTheHostsLives()
    {
        const QString file = m_dir.filePath(QStringLiteral("assistant/state.json"));
        m_server.setStateFile(file);
        QVERIFY(m_server.start());
        const WeekNotice first = weekNotice();
        QCOMPARE(first.figures.size(), 2);
        QVERIFY(first.createTime > 0);
        m_server.stop();
        QVERIFY(m_server.start());
        QCOMPARE(weekNotice().createTime, first.createTime);
        QCOMPARE(weekNotice().figures, first.figures);

        // A live of this run, with one viewer's gift.
        const qint64 opened = QDateTime::currentMSecsSinceEpoch();
        QCOMPARE(
            call(QStringLiteral("LiveRoomCmd.openLiveRoom"), { { "name", QStringLiteral("今晚唱歌") } }).state, kOk);
        m_server.server()->stopScenario();
        QVERIFY(m_server.server()->playStep(QJsonObject { { "roomGift",
            QJsonObject { { "roomId", kHostRoom }, { "fromUserId", "10004" }, { "giftId", "A101G01" }, { "giftNum", 5 },
                { "groupNum", 1 }, { "receiverInfos", QJsonArray { QJsonObject { { "toUserId", kHost } } } } } } }));
        const qint64 worth = RLocalRoomLedger::of(*m_server.server())->givenSince(kHost, opened).value("10004");
        QVERIFY(worth > 0);
        const qint64 leaving = QDateTime::currentMSecsSinceEpoch();
        QCOMPARE(call(QStringLiteral("RoomCmd.leave"), { { "roomId", kHostRoom } }).state, kOk);
        const qint64 left = QDateTime::currentMSecsSinceEpoch();
        const WeekNotice after = weekNotice();
        QVERIFY2(after.createTime >= leaving && after.createTime <= left,
            qPrintable(QStringLiteral("%1 not in %2..%3").arg(after.createTime).arg(leaving).arg(left)));
        QCOMPARE(after.figures.value(1).toLongLong(), first.figures.value(1).toLongLong() + worth);

        m_server.stop();
        QVERIFY(m_server.start());
        QCOMPARE(weekNotice().createTime, after.createTime);
        QCOMPARE(weekNotice().figures, after.figures);
    }

    // A tab the host opened has no news any more, also after a restart; a
    // row written again (the weekly figures after the next live) is news
    // again, and the home window hears of it then, not at every start; a
    // reset brings the first world's news back.
    void messagesReadStayRead()
    {
        const QString file = m_dir.filePath(QStringLiteral("reads/state.json"));
        m_server.setStateFile(file);
        QVERIFY(m_server.start());
        const QMap<int, int> first = unreadCounts();
        for (auto it = first.constBegin(); it != first.constEnd(); ++it) {
            QVERIFY2(it.value() > 0, qPrintable(QString::number(it.key())));
        }
        // The page shown still tells which rows were news.
        const Reply page = call(QStringLiteral("MessageCmd.getMsgList"),
            { { "lastId", QString() }, { "msgNum", 10 }, { "tabType", 16 }, { "origin", 0 } });
        int unreadListed = 0;
        for (const QJsonValue& row : page.fields.value("list").toArray()) {
            unreadListed += row.toObject().value("read").toBool() ? 0 : 1;
        }
        QCOMPARE(unreadListed, first.value(16));
        QVERIFY(readFirstPages());
        QCOMPARE(unreadCounts(), noneUnread());
        m_server.stop();

        QVERIFY(m_server.start());
        QCOMPARE(unreadCounts(), noneUnread());
        // The home window's start: the pushes that follow it tell of no
        // weekly figures already read.
        QStringList pushed;
        QObject context;
        QObject::connect(
            RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&pushed](int, RProtoMsgPtr message) {
                if (message) {
                    pushed << message->getProtoName();
                }
            });
        QCOMPARE(call(QStringLiteral("PotentialUserCmd.getHideFlag"), { { "userId", kHost } }).state, kOk);
        QTRY_VERIFY_WITH_TIMEOUT(pushed.contains(QStringLiteral("CommonResult.CommonBroadcast")), 10000);
        QVERIFY2(!pushed.contains(QStringLiteral("MessageResult.NewMessageBroadcast")), qPrintable(pushed.join(' ')));

        // A live ends: the live assistant's weekly figures are written anew.
        QCOMPARE(
            call(QStringLiteral("LiveRoomCmd.openLiveRoom"), { { "name", QStringLiteral("今晚唱歌") } }).state, kOk);
        m_server.server()->stopScenario();
        pushed.clear();
        QCOMPARE(call(QStringLiteral("RoomCmd.leave"), { { "roomId", kHostRoom } }).state, kOk);
        QTRY_VERIFY(pushed.contains(QStringLiteral("MessageResult.NewMessageBroadcast")));
        QMap<int, int> afterLive = noneUnread();
        afterLive.insert(19, 1);
        QCOMPARE(unreadCounts(), afterLive);
        QVERIFY(readFirstPages());
        QCOMPARE(unreadCounts(), noneUnread());
        m_server.stop();

        {
            RLocalServer unstarted;
            RLocalAccountState* kept = RLocalAccountState::of(unstarted);
            kept->setFile(file);
            QVERIFY(kept->resetFile());
        }
        QVERIFY(m_server.start());
        QCOMPARE(unreadCounts(), first);
    }

    // The friend requests of the world keep the moment they were written:
    // the newest one, "刚刚" when the host first sees it, grows older while
    // the server runs and across a restart, answered or not.
    void friendRequestsKeepTheirTime()
    {
        const auto requests = [] {
            QMap<QString, QPair<qint64, int>> rows; // sender -> time written, status
            const Reply reply = call(QStringLiteral("MessageCmd.getMsgList"),
                { { "lastId", QString() }, { "msgNum", 10 }, { "tabType", 2 }, { "origin", 1 } });
            for (const QJsonValue& value : reply.fields.value("list").toArray()) {
                const QJsonObject row = value.toObject();
                rows.insert(row.value("senderId").toString(),
                    { row.value("createTime").toVariant().toLongLong(), row.value("status").toInt() });
            }
            return rows;
        };
        const QString newest = QStringLiteral("10115");
        const QString file = m_dir.filePath(QStringLiteral("requests/state.json"));
        m_server.setStateFile(file);
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(m_server.start());
        const QMap<QString, QPair<qint64, int>> first = requests();
        QVERIFY(first.contains(newest));
        QVERIFY(first.value(newest).first >= before);
        QCOMPARE(first.value(newest).second, 0);

        QCOMPARE(
            call(QStringLiteral("MyCmd.confirmAddFriend"), { { "friendId", newest }, { "passed", true } }).state, kOk);
        QTRY_VERIFY(QDateTime::currentMSecsSinceEpoch() > first.value(newest).first + 5);
        QMap<QString, QPair<qint64, int>> answered = requests();
        QCOMPARE(answered.value(newest).first, first.value(newest).first);
        QVERIFY(answered.value(newest).second != 0);
        for (auto it = first.constBegin(); it != first.constEnd(); ++it) {
            QCOMPARE(answered.value(it.key()).first, it.value().first);
        }
        m_server.stop();

        QVERIFY(m_server.start());
        const QMap<QString, QPair<qint64, int>> again = requests();
        QCOMPARE(again.keys(), first.keys());
        for (auto it = first.constBegin(); it != first.constEnd(); ++it) {
            QCOMPARE(again.value(it.key()).first, it.value().first);
        }
        QCOMPARE(again.value(newest).second, answered.value(newest).second);
    }

    // The weekly figures of the first world were written when the host's
    // latest live of before ended: as long ago as the world's file says.
    void weeklyFiguresAreAsOldAsTheWorldSays()
    {
        QFile file(QStringLiteral(":/world/social.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        double ageMinutes = -1;
        for (const QJsonValue& row :
            QJsonDocument::fromJson(file.readAll()).object().value("messages").toObject().value("19").toArray()) {
            if (row.toObject().value("weekOnAir").toBool()) {
                ageMinutes = row.toObject().value("ageMinutes").toDouble(-1);
            }
        }
        QVERIFY(ageMinutes > 0);
        const qint64 age = qint64(ageMinutes) * 60 * 1000;
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(m_server.start());
        const WeekNotice notice = weekNotice();
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        QVERIFY2(notice.createTime >= before - age && notice.createTime <= after - age,
            qPrintable(QStringLiteral("written %1 min ago, the world says %2")
                           .arg((after - notice.createTime) / 60000)
                           .arg(ageMinutes)));
    }

    // The room's anchor greets a viewer on her first entry of the day only:
    // asked again about a viewer in the room, after she came back, or after a
    // restart on the same day, the server says she has been in it today.
    void greetsOnlyTheFirstEntryOfTheDay()
    {
        m_server.setStateFile(m_dir.filePath(QStringLiteral("today/state.json")));
        QVERIFY(m_server.start());
        const auto earlierToday = [](const QString& userId) {
            const Reply reply = call(QStringLiteral("RoomCmd.getDailyEnterRoomInfo"),
                QJsonObject { { "userId", userId }, { "roomId", kHostRoom } });
            return reply.state == kOk ? QVariant(reply.fields.value("data").toBool()) : QVariant();
        };
        const auto step = [this](const char* broadcast, const QString& userId) {
            return m_server.server()->playStep(QJsonObject { { "broadcast", QString::fromLatin1(broadcast) },
                { "message", QJsonObject { { "userId", userId }, { "roomId", kHostRoom } } } });
        };
        const QString listed = QStringLiteral("10003"); // in the room from the start
        const QString comesBack = QStringLiteral("10178");
        QVERIFY(step("RoomResult.EnterRoomBroadcast", kCrowdViewer));
        QVERIFY(step("RoomResult.EnterRoomBroadcast", comesBack));
        QVERIFY(step("RoomResult.LeaveRoomBroadcast", comesBack));
        QVERIFY(step("RoomResult.EnterRoomBroadcast", comesBack));
        QCOMPARE(earlierToday(kCrowdViewer), QVariant(false));
        QCOMPARE(earlierToday(listed), QVariant(false));
        QCOMPARE(earlierToday(comesBack), QVariant(true));
        QCOMPARE(earlierToday(kCrowdViewer), QVariant(true));
        QCOMPARE(earlierToday(listed), QVariant(true));
        // Another room has not seen her today.
        const Reply hall = call(QStringLiteral("RoomCmd.getDailyEnterRoomInfo"),
            QJsonObject { { "userId", kCrowdViewer }, { "roomId", "LP10002" } });
        QCOMPARE(hall.state, kOk);
        QCOMPARE(hall.fields.value("data").toBool(), false);
        m_server.stop();

        QVERIFY(m_server.start());
        QCOMPARE(earlierToday(kCrowdViewer), QVariant(true));
        QCOMPARE(earlierToday(listed), QVariant(true));
        QCOMPARE(earlierToday(QStringLiteral("10004")), QVariant(false));
    }

    // What the rooms went through (a follow, a gift, a viewer's wealth points
    // and the level they reached) is there after a restart: the follower
    // does not follow again, and the viewer keeps the level.
    void keepsTheRoomsAcrossRestarts()
    {
        const QString file = m_dir.filePath(QStringLiteral("rooms/state.json"));
        m_server.setStateFile(file);
        QVERIFY(m_server.start());
        const QJsonObject follow { { "follow", QJsonObject { { "roomId", kHostRoom }, { "userId", "10003" } } } };
        QVERIFY(m_server.server()->playStep(follow));
        QVERIFY(m_server.server()->playStep(QJsonObject { { "roomGift",
            QJsonObject { { "roomId", kHostRoom }, { "fromUserId", "10004" }, { "giftId", "A101G01" }, { "giftNum", 5 },
                { "groupNum", 1 }, { "receiverInfos", QJsonArray { QJsonObject { { "toUserId", kHost } } } } } } }));
        QVERIFY(m_server.server()->playStep(
            QJsonObject { { "wealthPoints", QJsonObject { { "userId", "10003" }, { "points", 1000 } } } }));
        QCOMPARE(m_server.server()->world().user(QStringLiteral("10003")).value("funLevel").toInt(), 21);
        // A viewer of the crowd came into the host's room.
        QVERIFY(m_server.server()->playStep(QJsonObject { { "broadcast", "RoomResult.EnterRoomBroadcast" },
            { "message", QJsonObject { { "userId", kCrowdViewer }, { "roomId", kHostRoom } } } }));
        QVERIFY(RLocalRoomLedger::of(*m_server.server())->hasBeenIn(kHost, kCrowdViewer));
        const qint64 given = RLocalRoomLedger::of(*m_server.server())->givenSince(kHost, 0).value("10004");
        QVERIFY(given > 0);
        m_server.stop();

        QVERIFY(m_server.start());
        RLocalRoomLedger* ledger = RLocalRoomLedger::of(*m_server.server());
        QCOMPARE(ledger->newFollowers(kHost), QStringList { "10003" });
        QVERIFY(m_server.server()->playStep(follow));
        QCOMPARE(ledger->newFollowers(kHost), QStringList { "10003" });
        QVERIFY(!ledger->follow(kHost, QStringLiteral("10003")));
        QCOMPARE(ledger->givenSince(kHost, 0).value("10004"), given);
        // She is no newcomer there any more.
        QVERIFY(ledger->hasBeenIn(kHost, kCrowdViewer));
        QVERIFY(!ledger->enterRoom(kHost, kCrowdViewer));
        const QJsonObject whale = m_server.server()->world().user(QStringLiteral("10003"));
        QCOMPARE(whale.value("funLevel").toInt(), 21);
        QCOMPARE(whale.value("funPoint").toInt(), 8800);

        // The lives after the restart do not tell the level kept again:
        // points short of the next level tell nothing, the next level is
        // told once.
        QStringList told;
        bool done = false;
        QObject context;
        QObject::connect(
            RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&told, &done](int, RProtoMsgPtr message) {
                qint32 type = 0;
                if (message && message->getProtoName() == QLatin1String("RoomResult.LeaveRoomBroadcast")) {
                    done = true;
                } else if (message && message->getProtoName() == QLatin1String("BroadcastResult.CommonBroadCast")
                    && message->getInt32(QStringLiteral("noticType"), type) && type == 3) {
                    told << message->getRepeatedString(QStringLiteral("msgParam")).value(3);
                }
            });
        for (const int points : { 100, 300, 100 }) {
            QVERIFY(m_server.server()->playStep(QJsonObject { { "wealthPoints",
                QJsonObject { { "userId", "10003" }, { "points", points }, { "inRoomId", "LP10002" } } } }));
        }
        QVERIFY(m_server.server()->playStep(QJsonObject {
            { "broadcast", "RoomResult.LeaveRoomBroadcast" }, { "message", QJsonObject { { "userId", "last" } } } }));
        QTRY_VERIFY(done);
        QCOMPARE(told, QStringList { "22" });
    }

    // A kept file that is not the server's state is ignored with one log
    // line and put aside: the server starts from its first world, and keeps
    // what changes from then on. Values of the right layout that cannot be
    // what the server wrote are left out one by one, without a crash.
    void damagedStateGivesTheFirstWorld_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("cut short") << QByteArray(R"({"version": 1, "sections": {"wallets": {"diamonds": {"10001")")
                                   << true;
        QTest::newRow("a list") << QByteArray("[1, 2, 3]") << true;
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe{\x01", 5) << true;
        QTest::newRow("another version") << QByteArray(
            R"({"version": 2, "sections": {"wallets": {"diamonds": {"10001": 5}}}})")
                                         << true;
        QTest::newRow("odd values") << QByteArray(R"({"version": 1, "sections": {
                "wallets": {"diamonds": {"10001": "lots", "10002": 1e300}, "beans": {"10001": -5},
                            "guards": [{"userId": "10001", "anchorId": "", "end": "soon"}, 7]},
                "contacts": {"friends": "all", "closeFriends": []},
                "roomSettings": {"welcomeWords": {"10001": "hi"}, "speakSpend": {"LP10001": 1e300},
                                 "blacklists": {"LP10001": 3}, "anchorLabels": [], "roomFrames": {"10001": [1, "x"]}},
                "votes": {"history": [], "nextVoteId": -3},
                "paidOrders": {"10001": 1e300}, "nobles": {"10001": 5},
                "levels": {"10001": "high", "10002": 1e300, "10003": -1, "nobody": 3},
                "wealthPoints": {"10003": "lots", "nobody": 5},
                "rooms": {"gifts": [{"anchorId": "10001", "senderId": "10004", "diamonds": "many", "at": 1}, 3],
                          "lives": [{"anchorId": "10001", "opened": 5, "ended": 1}, "x"],
                          "followers": {"10001": "all"}, "unfollowed": {"10001": ["nobody"]}}}})")
                                    << false;
    }

    void damagedStateGivesTheFirstWorld()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, damaged);
        const QString file = m_dir.filePath(QStringLiteral("damaged-%1.json").arg(QTest::currentDataTag()));
        QVERIFY(writeFile(file, bytes));
        m_server.setStateFile(file);
        QVERIFY(m_server.start());
        QCOMPARE(RLocalWallets::of(*m_server.server())->diamonds(kHost), kFirstDiamonds);
        QCOMPARE(RLocalWallets::of(*m_server.server())->diamonds(QStringLiteral("10002")), qint64(1200));
        QVERIFY(RLocalWallets::of(*m_server.server())->beans(kHost) > 0);
        QVERIFY(!RLocalFriends::of(*m_server.server())->isFriend(kNewFriend));
        QVERIFY(RLocalFriends::of(*m_server.server())->isFriend(QStringLiteral("10002")));
        QCOMPARE(welcomeWords(), QStringList { QString::number(kNoWelcomeWords) });
        QCOMPARE(wealthLevel(), kFirstWealthLevel);
        const RLocalRoomLedger* ledger = RLocalRoomLedger::of(*m_server.server());
        QVERIFY(ledger->givenSince(kHost, 0).isEmpty());
        // The lives the first world gives the host ran before; a state of the
        // right layout keeps its own (none of the odd ones).
        QCOMPARE(ledger->airTimeBetween(kHost, 0, QDateTime::currentMSecsSinceEpoch()),
            damaged ? firstWorldAirTime() : qint64(0));
        QVERIFY(ledger->newFollowers(kHost).isEmpty());
        QCOMPARE(m_server.server()->world().user(QStringLiteral("10003")).value("funPoint").toInt(), 7800);
        const QStringList warnings = m_log.lines().filter(QStringLiteral("RLocalAccountState: ignored"));
        QCOMPARE(warnings.size(), damaged ? 1 : 0);
        if (damaged) {
            QFile aside(file + QStringLiteral(".damaged"));
            QVERIFY(aside.open(QIODevice::ReadOnly));
            QCOMPARE(aside.readAll(), bytes);
            // The host hears it, with where the file went.
            QTRY_COMPARE(m_notices.size(), 1);
            QCOMPARE(m_notices.first(),
                QStringLiteral("本地账号数据（%1）已损坏，账号数据已从初始状态重新开始；原文件已另存为 %2。")
                    .arg(QFileInfo(file).fileName(), QFileInfo(aside).fileName()));
        }

        // What changes from now on is kept again, and told no more.
        QCOMPARE(call(kWelcomeSet, { { "userId", kHost }, { "words", QJsonArray { "再来" } } }).state, kOk);
        m_server.stop();
        QVERIFY(m_server.start());
        QCOMPARE(welcomeWords(), QStringList { QStringLiteral("再来") });
        QCOMPARE(m_notices.size(), damaged ? 1 : 0);
    }

    void unreadableStateIsTold_data()
    {
        QTest::addColumn<bool>("folder"); // a folder in its place; else a file the server may not read
        QTest::addColumn<QString>("cause");
        QTest::newRow("a folder in its place") << true << QStringLiteral("是一个文件夹，不是文件");
        QTest::newRow("may not be read") << false << QStringLiteral("没有读取权限");
    }

    // A kept state the server cannot read: the first world, the host told
    // why, the file put aside as it was; what changes is kept again.
    void unreadableStateIsTold()
    {
        QFETCH(bool, folder);
        QFETCH(QString, cause);
        const QString file = m_dir.filePath(QStringLiteral("unreadable-%1/state.json").arg(folder));
        const QByteArray kept
            = R"({"version": 1, "sections": {"roomSettings": {"welcomeWords": {"10001": ["旧的"]}}}})";
        if (folder) {
            QVERIFY(QDir().mkpath(file));
        } else {
            QVERIFY(writeFile(file, kept));
            QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions()));
        }
        m_server.setStateFile(file);
        {
            // The server's thread, started here, reads as any user does.
            peltra::test::WithoutReadOverride asAnyUser;
            QVERIFY(m_server.start());
        }
        QCOMPARE(welcomeWords(), QStringList { QString::number(kNoWelcomeWords) });
        QTRY_COMPARE(m_notices.size(), 1);
        QCOMPARE(m_notices.first(),
            QStringLiteral("本地账号数据（state.json）无法读取（%1），账号数据已从初始状态重新开始；原文件已另存为 "
                           "state.json.damaged。")
                .arg(cause));
        const QString aside = file + QStringLiteral(".damaged");
        if (folder) {
            QVERIFY(QFileInfo(aside).isDir());
        } else {
            QCOMPARE(peltra::test::readFile(aside), kept);
        }

        QCOMPARE(call(kWelcomeSet, { { "userId", kHost }, { "words", QJsonArray { "再来" } } }).state, kOk);
        m_server.stop();
        QVERIFY(m_server.start());
        QCOMPARE(welcomeWords(), QStringList { QStringLiteral("再来") });
        QCOMPARE(m_notices.size(), 1);
    }

    // The client's embedded server keeps its state below the working folder;
    // the reset option of the command line removes it before the server
    // starts, so the first world is back.
    void clientResetStartsFromTheFirstWorld()
    {
        QVERIFY(RGlobalConfig::getInstance()->loadConfigFromFile(QStringLiteral("Config/GlobalConfig.json")));
        const QString file = QString::fromLatin1(kLocalStateFile);
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QVERIFY(writeFile(file,
            R"({"version": 1, "sections": {"wallets": {"diamonds": {"10001": 5}},
                "roomSettings": {"welcomeWords": {"10001": ["旧的"]}},
                "rooms": {"visitors": {"10001": ["10177"]}}}})"));
        QVERIFY(initRNetWork(true));
        RLocalServer* embedded = RLocalServer::embedded();
        QVERIFY(embedded->isRunning());
        QCOMPARE(RLocalWallets::of(*embedded)->diamonds(kHost), kFirstDiamonds);
        QVERIFY(!RLocalRoomLedger::of(*embedded)->hasBeenIn(kHost, kCrowdViewer));
        QVERIFY(!QFile::exists(file));
        // What changes is written there, at the latest when the client ends.
        RLocalWallets::of(*embedded)->addDiamonds(kHost, 1);
        unInitRNetWork();
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        const QJsonObject sections = QJsonDocument::fromJson(kept.readAll()).object().value("sections").toObject();
        QCOMPARE(sections.value("wallets").toObject().value("diamonds").toObject().value(kHost).toDouble(),
            double(kFirstDiamonds + 1));
    }

private:
    LocalServerFixture m_server;
    peltra::test::LogCapture m_log;
    QTemporaryDir m_dir;
    QStringList m_notices; // what the host was told of kept files
};

PELTRA_TEST_MAIN(TestLocalServerState)
#include "tst_localserverstate.moc"
