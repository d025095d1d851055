// Answers of the embedded server to the gift service: the wallet, gift sends
// (one receiver, several, bag gifts, chat gifts) that cost diamonds or bag
// items, the end of a gift run, the bag and activity props, the free gift,
// the first-recharge box, gift lock rules, stamps and head stickers, horn
// gifts, cards, PK props and the lucky-bag helper box. The starting state
// comes from the world's "gifts.json", "service.json" (wallets) and the gift
// table; what the commands change lives as long as the server.
//
// A paid gift sent in a room reaches the room as its gift broadcast, the
// sender's new balance reaches the sender, and the receiving anchor's live
// keeps a list of what it received (emptied when the live ends, the anchor
// leaving its live room, and when it opens a live), which the room's gift-list
// page reads from "/h5/gift/received"; the live's totals are kept for its
// summary until the next live.
#include "localserver/RLocalHttpServer.h"
#include "localserver/RLocalReply.h"
#include "localserver/RLocalRoomLedger.h"
#include "localserver/RLocalServer.h"
#include "localserver/RLocalWallets.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace {

using localreply::failed;
using localreply::field;
using localreply::kStateShortOfDiamonds;
using localreply::number;
using localreply::ok;

constexpr int kStateToOneself = 2001;
constexpr int kStateNoSuchGift = 2101;
constexpr int kStateBadNumber = 2102;
constexpr int kStateNoFreeGift = 2103;
constexpr int kStateNoReceiver = 2104;
constexpr int kStateBagShort = 2301;
constexpr int kStateNoSuchItem = 2302;
constexpr int kStateNoSuchStamp = 2401;
constexpr int kStateEmptyHorn = 2501;
constexpr int kStateBoxOpened = 2601;
// More gifts than this in one send are refused: it keeps a peer's numbers
// far from overflowing the price.
constexpr qint64 kMaxGiftsPerSend = 1000000;
const QString kGiftBroadcast = QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast");
// The gift broadcast's type of a gift given in the room: a line in its gift chat.
constexpr int kGiftChatLine = 1;
// The room action that tells the room's big-spender total of today.
constexpr int kIncomeAction = 200;
// The type of "LiveResult.LiveScreenBroadcast" that tells a viewer followed the anchor.
constexpr int kFollowNotice = 3;

// One kind of gift an anchor received in the running live.
struct ReceivedGift
{
    QString giftId;
    qint64 count = 0;
};

struct GiftWorld
{
    QJsonObject data; // "gifts.json"
    RLocalWallets* wallets = nullptr; // diamonds and 琥晶, shared with the recharge commands
    RLocalServer* server = nullptr;
    // Who gave the rooms' anchors what and when, the lives and the followers
    // (shared with the rankings and the message centre).
    RLocalRoomLedger* ledger = nullptr;
    QHash<QString, qint64> prices; // gift id -> diamonds
    QString freeGiftId;
    int freeGiftMax = 0;
    qint64 refillMs = 0;

    // Changed by the commands, per user id.
    QHash<QString, QJsonArray> bags;
    QHash<QString, QJsonArray> props;
    QHash<QString, int> freeGifts;
    QHash<QString, qint64> nextRefill; // ms since the epoch; absent: none pending
    QSet<QString> openedBoxes;
    QHash<QString, QString> runningTrials; // user id -> noble name
    QSet<QString> known; // users whose state was taken from the world
    // Per anchor id: what the running live received, in the order each gift
    // first arrived.
    QHash<QString, QVector<ReceivedGift>> received;
    // Per room id: the lines of its history ("reception.json"), what the room
    // shows a viewer as she comes in; its gifts were given in the anchor's
    // running live.
    QHash<QString, QJsonArray> history;
    // The anchors whose running live was given what its history shows.
    QSet<QString> historyBooked;
    // An anchor whose room another user looks at is on air in the world: the
    // gifts of the room's history count for the live it runs, as its gift
    // list and its history then agree. (The signed-in host's own live starts
    // from nothing when it opens.)
    void bookHistory(const QString& roomId, const QString& anchorId)
    {
        if (anchorId.isEmpty() || historyBooked.contains(anchorId)) {
            return;
        }
        historyBooked.insert(anchorId);
        for (const QJsonValue& value : history.value(roomId)) {
            const QJsonObject line = value.toObject();
            const QJsonObject gift = line.value(QStringLiteral("content")).toObject();
            if (line.value(QStringLiteral("type")).toInt() != 2) {
                continue;
            }
            for (const QJsonValue& receiver : gift.value(QStringLiteral("receiverInfos")).toArray()) {
                if (receiver.toObject().value(QStringLiteral("toUserId")).toString() == anchorId) {
                    receive(anchorId, gift.value(QStringLiteral("giftId")).toString(),
                        qint64(qMax(1, gift.value(QStringLiteral("giftNum")).toInt()))
                            * qMax(1, gift.value(QStringLiteral("groupNum")).toInt()));
                    break;
                }
            }
        }
    }
    // Per anchor id: the users who followed the anchor during the running live.
    QHash<QString, QSet<QString>> newFans;
    // Per anchor id: the totals of its last live once it ended ("diamondTotal", "newFriendCount").
    QHash<QString, QJsonObject> endedLive;

    QJsonObject liveTotals(const QString& anchorId) const
    {
        if (endedLive.contains(anchorId)) {
            return endedLive.value(anchorId);
        }
        qint64 diamonds = 0;
        for (const ReceivedGift& gift : received.value(anchorId)) {
            diamonds += prices.value(gift.giftId) * gift.count;
        }
        return { { QStringLiteral("diamondTotal"), double(diamonds) },
            { QStringLiteral("newFriendCount"), newFans.value(anchorId).size() } };
    }
    // Per anchor id: the prank items viewers bought with a gift ("prankId"
    // of the send), oldest first.
    QHash<QString, QStringList> pranksBought;

    // The world's gift table rows and people (its accounts' users and its
    // viewers), by id.
    QHash<QString, QJsonObject> giftRows;
    QHash<QString, QJsonObject> users;

    // The name the world gives a person now (its record, renamed while the
    // server runs included); fallback for one it does not know.
    QString nameOf(const QString& userId, const QString& fallback) const
    {
        QString name = server->world().user(userId).value(QStringLiteral("nickName")).toString();
        if (name.isEmpty()) {
            name = users.value(userId).value(QStringLiteral("nickName")).toString();
        }
        return name.isEmpty() ? fallback : name;
    }
    // The wealth level of a person's record as it is now (a level reached
    // while the server runs included); fallback for one it does not know.
    QJsonValue levelOf(const QString& userId, const QJsonValue& fallback) const
    {
        const QJsonValue reached = server->world().user(userId).value(QStringLiteral("funLevel"));
        if (reached.isDouble()) {
            return reached;
        }
        const QJsonValue level = users.value(userId).value(QStringLiteral("funLevel"));
        return level.isDouble() ? level : fallback;
    }
    QHash<QString, QJsonObject> funStamps; // the head-sticker table's rows

    void receive(const QString& anchorId, const QString& giftId, qint64 count)
    {
        if (anchorId.isEmpty() || giftId.isEmpty() || count <= 0) {
            return;
        }
        QVector<ReceivedGift>& gifts = received[anchorId];
        for (ReceivedGift& gift : gifts) {
            if (gift.giftId == giftId) {
                gift.count = qMin(gift.count + count, kMaxGiftsPerSend * 1000);
                return;
            }
        }
        gifts.append({ giftId, count });
    }

    void load(const QString& userId)
    {
        if (known.contains(userId)) {
            return;
        }
        known.insert(userId);
        bags.insert(userId, data.value(QStringLiteral("bags")).toObject().value(userId).toArray());
        props.insert(userId, data.value(QStringLiteral("activityProps")).toObject().value(userId).toArray());
        freeGifts.insert(userId, freeGiftMax);
    }

    // Takes the price off the wallet and tells the payer's client the new
    // balance, whatever was bought (a gift, a horn, a stamp); false (nothing
    // taken or told) when it does not reach.
    bool pay(const QString& userId, qint64 price)
    {
        load(userId);
        if (!wallets->spendDiamonds(userId, price)) {
            return false;
        }
        wallets->pushDiamonds(*server, userId);
        return true;
    }

    // Takes count items of the goods from the bag or the props.
    bool take(const QString& userId, const QString& goodsId, int count)
    {
        load(userId);
        for (QHash<QString, QJsonArray>* list : { &bags, &props }) {
            QJsonArray goods = list->value(userId);
            for (int i = 0; i < goods.size(); ++i) {
                QJsonObject item = goods.at(i).toObject();
                if (item.value(QStringLiteral("goodsId")).toString() != goodsId) {
                    continue;
                }
                const int held = item.value(QStringLiteral("num")).toInt();
                if (held < count) {
                    return false;
                }
                item.insert(QStringLiteral("num"), held - count);
                goods.replace(i, item);
                list->insert(userId, goods);
                return true;
            }
        }
        return false;
    }

    void refill(const QString& userId)
    {
        load(userId);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        while (nextRefill.contains(userId) && nextRefill.value(userId) <= now) {
            freeGifts[userId] = freeGifts.value(userId) + 1;
            if (freeGifts.value(userId) >= freeGiftMax) {
                nextRefill.remove(userId);
            } else {
                nextRefill[userId] += refillMs;
            }
        }
    }

    // Pays a paid gift, or spends free copies of the free gift.
    RRServerResponse spend(const RLocalRequest& request, const QString& giftId, qint64 count)
    {
        if (!prices.contains(giftId)) {
            return failed(kStateNoSuchGift, QStringLiteral("礼物不存在"));
        }
        if (count <= 0 || count > kMaxGiftsPerSend) {
            return failed(kStateBadNumber, QStringLiteral("礼物数量错误"));
        }
        const QString userId = request.userId;
        if (giftId == freeGiftId) {
            refill(userId);
            if (freeGifts.value(userId) < count) {
                return failed(kStateNoFreeGift, QStringLiteral("免费礼物数量不足"));
            }
            freeGifts[userId] -= int(count);
            if (!nextRefill.contains(userId)) {
                nextRefill.insert(userId, QDateTime::currentMSecsSinceEpoch() + refillMs);
            }
            return ok(request.command);
        }
        if (!pay(userId, prices.value(giftId) * count)) {
            return failed(kStateShortOfDiamonds, QStringLiteral("余额不足，请充值"));
        }
        return ok(request.command);
    }
};

// The receivers of a several-receiver send; the sender among them is refused.
QStringList receivers(const RLocalRequest& request, const char* name)
{
    return request.message->getRepeatedString(QLatin1String(name));
}

QString percentEncoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

void push(RLocalServer& server, const QString& name, const QJsonObject& fields, const QString& roomId)
{
    RProtoBufMessage message;
    message.make(name.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"), name);
    message.fromJsonObject(fields);
    server.broadcastToRoom(roomId, name, message);
}

// After a gift the room's anchor received: the room learns its big-spender
// total of today (the anchor's "豪客榜", a visitor's record of the anchor).
void tellIncome(RLocalServer& server, const QString& roomId, const QString& anchorId)
{
    push(server, QStringLiteral("RoomResult.RoomActionBroadcast"),
        { { QStringLiteral("roomId"), roomId }, { QStringLiteral("actType"), kIncomeAction },
            { QStringLiteral("userId"), anchorId },
            { QStringLiteral("param"), QString::number(RLocalRoomLedger::todaysTotal(server, roomId)) } },
        roomId);
}

// After a paid send in a room: the room sees the gift (a chat line, which
// also plays the gift's animation) and its new big-spender total, the
// anchor's live counts it. (The sender's client learned the new balance
// when it paid.)
void announceSend(RLocalServer& server, GiftWorld& world, const RLocalRequest& request, const QStringList& to,
    const QString& giftId, int giftNum, int groups)
{
    const QString roomId = field(request, "roomId");
    const QString anchorId = server.world().anchorOfRoom(roomId);
    const qint64 count = qint64(giftNum) * groups;
    QJsonArray receiverInfos;
    bool anchorReceived = false;
    for (const QString& userId : to) {
        if (!anchorId.isEmpty() && userId == anchorId) {
            anchorReceived = true;
            world.receive(anchorId, giftId, count);
            world.ledger->addGift(
                anchorId, request.userId, world.prices.value(giftId) * count, QDateTime::currentMSecsSinceEpoch());
        }
        const QJsonObject user = world.users.value(userId);
        receiverInfos.append(QJsonObject { { QStringLiteral("toUserId"), userId },
            { QStringLiteral("toNickName"), percentEncoded(user.value(QStringLiteral("nickName")).toString()) },
            { QStringLiteral("toFunlevel"), world.levelOf(userId, 0).toInt() },
            { QStringLiteral("isWarriorCloak"), false } });
    }
    if (!roomId.isEmpty()) {
        const QJsonObject sender = world.users.value(request.userId);
        push(server, kGiftBroadcast,
            { { QStringLiteral("roomId"), roomId }, { QStringLiteral("type"), 1 },
                { QStringLiteral("fromUserId"), request.userId },
                { QStringLiteral("fromNickName"), percentEncoded(sender.value(QStringLiteral("nickName")).toString()) },
                { QStringLiteral("fromFunlevel"), world.levelOf(request.userId, 0).toInt() },
                { QStringLiteral("giftId"), giftId }, { QStringLiteral("giftNum"), giftNum },
                { QStringLiteral("groupNum"), groups },
                { QStringLiteral("totalGiftDiamond"), double(world.prices.value(giftId) * count * to.size()) },
                { QStringLiteral("sendAllMic"), false }, { QStringLiteral("receiverInfos"), receiverInfos },
                { QStringLiteral("sendTime"), double(QDateTime::currentMSecsSinceEpoch()) } },
            roomId);
        if (anchorReceived) {
            tellIncome(server, roomId, anchorId);
        }
    }
}

void installSends(RLocalServer& server, const QSharedPointer<GiftWorld>& world)
{
    RLocalServer* self = &server;
    server.on(QStringLiteral("BagCmd.getWallet"), [world](const RLocalRequest& request) {
        world->load(request.userId);
        return ok(request.command, world->wallets->wallet(request.userId));
    });

    server.on(QStringLiteral("BagCmd.sendGiftNew"), [self, world](const RLocalRequest& request) {
        const QString receiver = field(request, "userId");
        if (receiver.isEmpty()) {
            return failed(kStateNoReceiver, QStringLiteral("请选择收礼人"));
        }
        if (receiver == request.userId) {
            return failed(kStateToOneself, QStringLiteral("不可以送给自己"));
        }
        const int groups = qBound(1, number(request, "groupNum"), int(kMaxGiftsPerSend));
        const QString giftId = field(request, "giftId");
        const RRServerResponse reply = world->spend(request, giftId, qint64(number(request, "giftNum")) * groups);
        if (reply.state == RRServerResponse::kStateSuccess) {
            const QString prankId = field(request, "prankId");
            if (!prankId.isEmpty()) {
                world->pranksBought[receiver].append(prankId);
                qInfo().noquote() << "local server: prank" << prankId << "bought for" << receiver << "by"
                                  << request.userId;
            }
            announceSend(*self, *world, request, { receiver }, giftId, number(request, "giftNum"), groups);
        }
        return reply;
    });

    server.on(QStringLiteral("BagCmd.sendGifts"), [self, world](const RLocalRequest& request) {
        const QStringList users = receivers(request, "userId");
        if (users.isEmpty()) {
            return failed(kStateNoReceiver, QStringLiteral("请选择收礼人"));
        }
        if (users.contains(request.userId)) {
            return failed(kStateToOneself, QStringLiteral("不可以送给自己"));
        }
        const int groups = qBound(1, number(request, "groupNum"), int(kMaxGiftsPerSend));
        const QString giftId = field(request, "giftId");
        const RRServerResponse reply
            = world->spend(request, giftId, qint64(number(request, "giftNum")) * groups * users.size());
        if (reply.state == RRServerResponse::kStateSuccess) {
            announceSend(*self, *world, request, users, giftId, number(request, "giftNum"), groups);
        }
        return reply;
    });

    server.on(QStringLiteral("BagCmd.sendGiftByChat"), [world](const RLocalRequest& request) {
        if (field(request, "receiverId") == request.userId) {
            return failed(kStateToOneself, QStringLiteral("不可以送给自己"));
        }
        return world->spend(request, field(request, "giftId"), number(request, "giftNum"));
    });

    // Bag gifts: one group ("num") of groupNum items to each receiver.
    const auto bagSend = [world](const RLocalRequest& request, const QStringList& users) {
        if (users.isEmpty()) {
            return failed(kStateNoReceiver, QStringLiteral("请选择收礼人"));
        }
        if (users.contains(request.userId)) {
            return failed(kStateToOneself, QStringLiteral("不可以送给自己"));
        }
        const qint64 items = qint64(qBound(1, number(request, "num"), int(kMaxGiftsPerSend)))
            * number(request, "groupNum") * users.size();
        if (items <= 0 || items > kMaxGiftsPerSend) {
            return failed(kStateBadNumber, QStringLiteral("礼物数量错误"));
        }
        if (!world->take(request.userId, field(request, "giftId"), int(items))) {
            return failed(kStateBagShort, QStringLiteral("包裹礼物数量不足"));
        }
        return ok(request.command);
    };
    server.on(QStringLiteral("BagCmd.sendPackageGift"),
        [bagSend](const RLocalRequest& request) { return bagSend(request, { field(request, "userId") }); });
    server.on(QStringLiteral("BagCmd.sendPackageGifts"),
        [bagSend](const RLocalRequest& request) { return bagSend(request, receivers(request, "userIds")); });

    server.on(
        QStringLiteral("BagCmd.handleGiftComboEnd"), [](const RLocalRequest& request) { return ok(request.command); });
}

// What the running live of a room's anchor received: the list starts empty
// each time the anchor opens a live, and grows with the paid sends above and
// the viewers' gifts of the live scenarios:
//   {"at": 12000, "roomGift": {fields of the room's gift broadcast}}
// A gift's "type" says how the client shows it: 1 (the default) a line in the
// room's gift chat, a gift given in that room; 0 and 2 a whole-site banner
// (scrolling or moving) that tells of a gift given in the room it names,
// wherever the viewer is. A banner books nothing: the gift it tells of was
// booked where it was given, by that room's own line.
// GET /h5/gift/received?roomId=<room> answers
//   {"roomId": ..., "gifts": [{"giftId", "giftName", "imageName", "count", "diamonds"}, ...]}
void installReceivedGifts(RLocalServer& server, const QSharedPointer<GiftWorld>& world)
{
    RLocalServer* self = &server;
    QObject::connect(self, &RLocalServer::sigReplied, self,
        [self, world](const RLocalRequest& request, const RRServerResponse& response) {
            if (response.state != RRServerResponse::kStateSuccess) {
                return;
            }
            if (request.command == QLatin1String("LiveRoomCmd.openLiveRoom")) {
                world->received.remove(request.userId);
                world->newFans.remove(request.userId);
                world->endedLive.remove(request.userId);
                world->ledger->openLive(request.userId, QDateTime::currentMSecsSinceEpoch());
            } else if (request.command == QLatin1String("RoomCmd.leave")) {
                // The anchor leaving its own live room ends the live: its
                // totals are kept for the summary, its gift list starts empty.
                if (self->world().anchorOfRoom(field(request, "roomId")) != request.userId
                    || world->endedLive.contains(request.userId)) {
                    return;
                }
                world->endedLive.insert(request.userId, world->liveTotals(request.userId));
                world->received.remove(request.userId);
                world->newFans.remove(request.userId);
                world->ledger->endLive(request.userId, QDateTime::currentMSecsSinceEpoch());
            } else if (request.command == QLatin1String("LiveRoomCmd.addFollow")) {
                bool follow = false;
                request.message->getBool(QStringLiteral("flag"), follow, false);
                const QString anchorId = field(request, "userId");
                if (anchorId == request.userId) {
                    return;
                }
                // Following again is no new follow.
                if (follow) {
                    if (world->ledger->follow(anchorId, request.userId)) {
                        world->newFans[anchorId].insert(request.userId);
                    }
                } else {
                    world->ledger->unfollow(anchorId, request.userId);
                    if (world->newFans.contains(anchorId)) {
                        world->newFans[anchorId].remove(request.userId);
                    }
                }
            }
        });

    // The totals of the anchor's last live, shown when it ends: the diamonds
    // of what it received and the users who followed during it.
    server.on(QStringLiteral("LiveRoomCmd.getOverLiveTotal"),
        [world](const RLocalRequest& request) { return ok(request.command, world->liveTotals(request.userId)); });

    // A viewer of a live's scenario follows the anchor: the viewer counts
    // among the live's new followers, as one who follows through the command
    // does, the room is told ("LiveResult.LiveScreenBroadcast" of type 3,
    // "关注了主播") and the steps the follow brings play (the viewer saying so):
    //   {"at": 12000, "follow": {"roomId": "LP10001", "userId": "10108", "steps": [steps]}}
    // A viewer who already follows the anchor (a fan of the world, or one who
    // followed in an earlier live or round) does not follow again: nothing of
    // it plays.
    server.onScenarioStep(QStringLiteral("follow"), [self, world](const QJsonObject& step) {
        const QJsonObject follow = step.value(QStringLiteral("follow")).toObject();
        const QString roomId = follow.value(QStringLiteral("roomId")).toString();
        const QString anchorId = self->world().anchorOfRoom(roomId);
        const QString userId = follow.value(QStringLiteral("userId")).toString();
        if (anchorId.isEmpty() || userId.isEmpty() || userId == anchorId) {
            return;
        }
        if (!world->ledger->follow(anchorId, userId)) {
            qInfo().noquote() << "local server:" << userId << "already follows" << anchorId;
            return;
        }
        world->newFans[anchorId].insert(userId);
        push(*self, QStringLiteral("LiveResult.LiveScreenBroadcast"),
            { { QStringLiteral("roomId"), roomId }, { QStringLiteral("type"), kFollowNotice },
                { QStringLiteral("userId"), userId },
                { QStringLiteral("nickName"), percentEncoded(world->nameOf(userId, userId)) } },
            roomId);
        for (const QJsonValue& then : follow.value(QStringLiteral("steps")).toArray()) {
            self->playStep(then.toObject());
        }
    });

    // A viewer's gift of a live's scenario is told as the room's own sends
    // are: the people by the names and levels the world gives them, the worth
    // by the gift table's price, at the time it is told.
    server.onScenarioStep(QStringLiteral("roomGift"), [self, world](const QJsonObject& step) {
        QJsonObject fields = step.value(QStringLiteral("roomGift")).toObject();
        const QString roomId = fields.value(QStringLiteral("roomId")).toString();
        const QString anchorId = self->world().anchorOfRoom(roomId);
        const QString giftId = fields.value(QStringLiteral("giftId")).toString();
        const int type = fields.value(QStringLiteral("type")).toInt(kGiftChatLine);
        fields.insert(QStringLiteral("type"), type);
        const bool banner = type != kGiftChatLine;
        const qint64 count = qint64(qMax(1, fields.value(QStringLiteral("giftNum")).toInt()))
            * qMax(1, fields.value(QStringLiteral("groupNum")).toInt());
        QJsonArray receivers = fields.value(QStringLiteral("receiverInfos")).toArray();
        const QString fromUserId = fields.value(QStringLiteral("fromUserId")).toString();
        bool anchorReceived = false;
        for (int i = 0; i < receivers.size(); ++i) {
            QJsonObject receiver = receivers.at(i).toObject();
            const QString toUserId = receiver.value(QStringLiteral("toUserId")).toString();
            // The room's anchor is given the gift once, however often the list names it.
            if (!banner && !anchorReceived && !anchorId.isEmpty() && toUserId == anchorId) {
                anchorReceived = true;
                world->receive(anchorId, giftId, count);
                world->ledger->addGift(
                    anchorId, fromUserId, world->prices.value(giftId) * count, QDateTime::currentMSecsSinceEpoch());
            }
            receiver.insert(QStringLiteral("toNickName"),
                percentEncoded(world->nameOf(toUserId, receiver.value(QStringLiteral("toNickName")).toString())));
            if (receiver.contains(QStringLiteral("toFunlevel"))) {
                receiver.insert(QStringLiteral("toFunlevel"),
                    world->levelOf(toUserId, receiver.value(QStringLiteral("toFunlevel"))));
            }
            receivers.replace(i, receiver);
        }
        fields.insert(QStringLiteral("receiverInfos"), receivers);
        fields.insert(QStringLiteral("fromNickName"),
            percentEncoded(world->nameOf(fromUserId, fields.value(QStringLiteral("fromNickName")).toString())));
        fields.insert(
            QStringLiteral("fromFunlevel"), world->levelOf(fromUserId, fields.value(QStringLiteral("fromFunlevel"))));
        fields.insert(QStringLiteral("totalGiftDiamond"),
            double(world->prices.value(giftId) * count * qMax(1, int(receivers.size()))));
        // Sent now, as the room's own sends are.
        fields.insert(QStringLiteral("sendTime"), double(QDateTime::currentMSecsSinceEpoch()));
        if (banner) {
            RProtoBufMessage message;
            message.make(QStringLiteral("LiveResult.proto"), kGiftBroadcast);
            message.fromJsonObject(fields);
            self->broadcast(kGiftBroadcast, message);
            return;
        }
        push(*self, kGiftBroadcast, fields, roomId);
        if (anchorReceived) {
            tellIncome(*self, roomId, anchorId);
        }
    });

    server.http().on(
        QStringLiteral("GET"), QStringLiteral("/h5/gift/received"), [self, world](const RLocalHttpRequest& request) {
            const QString roomId = request.query.queryItemValue(QStringLiteral("roomId"), QUrl::FullyDecoded);
            const QString anchorId = self->world().anchorOfRoom(roomId);
            const QString viewer = request.query.queryItemValue(QStringLiteral("userId"), QUrl::FullyDecoded);
            if (!viewer.isEmpty() && viewer != anchorId) {
                world->bookHistory(roomId, anchorId);
            }
            QJsonArray gifts;
            for (const ReceivedGift& gift : world->received.value(anchorId)) {
                const QJsonObject row = world->giftRows.value(gift.giftId);
                gifts.append(QJsonObject { { QStringLiteral("giftId"), gift.giftId },
                    { QStringLiteral("giftName"), row.value(QStringLiteral("giftName")).toString(gift.giftId) },
                    { QStringLiteral("imageName"), row.value(QStringLiteral("imageName")).toString() },
                    { QStringLiteral("count"), double(gift.count) },
                    { QStringLiteral("diamonds"), double(world->prices.value(gift.giftId) * gift.count) } });
            }
            const QJsonObject answer { { QStringLiteral("roomId"), roomId }, { QStringLiteral("gifts"), gifts } };
            return RLocalHttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
        });
}

void installBag(RLocalServer& server, const QSharedPointer<GiftWorld>& world)
{
    server.on(QStringLiteral("BagCmd.listProp"), [world](const RLocalRequest& request) {
        world->load(request.userId);
        return ok(request.command, { { QStringLiteral("goods"), world->bags.value(request.userId) } });
    });
    server.on(QStringLiteral("ActivityCmd.getActivityPropByUserId"), [world](const RLocalRequest& request) {
        world->load(request.userId);
        return ok(request.command, { { QStringLiteral("goods"), world->props.value(request.userId) } });
    });

    server.on(QStringLiteral("BagCmd.getFreeGiftData"), [world](const RLocalRequest& request) {
        world->refill(request.userId);
        const qint64 next = world->nextRefill.value(request.userId, -1);
        return ok(request.command,
            { { QStringLiteral("freeGiftId"), world->freeGiftId },
                { QStringLiteral("freeGiftNum"), world->freeGifts.value(request.userId) },
                { QStringLiteral("freeGiftOverTime"), double(next) } });
    });

    server.on(QStringLiteral("BagCmd.openBox"), [world](const RLocalRequest& request) {
        if (world->openedBoxes.contains(request.userId)) {
            return failed(kStateBoxOpened, QStringLiteral("首充宝箱已打开"));
        }
        world->openedBoxes.insert(request.userId);
        return ok(request.command);
    });

    // The first-recharge box task's progress ("BOX_TASK04": seconds watched).
    server.on(QStringLiteral("BagCmd.getBoxTaskNum"), [world](const RLocalRequest& request) {
        return ok(request.command, { { QStringLiteral("data"), world->data.value(QStringLiteral("boxTaskNum")) } });
    });

    server.on(QStringLiteral("ResourceCmd.getAuthorityGiftList"), [world](const RLocalRequest& request) {
        return ok(request.command, { { QStringLiteral("list"), world->data.value(QStringLiteral("authorityGifts")) } });
    });
}

void installItems(RLocalServer& server, const QSharedPointer<GiftWorld>& world)
{
    const auto useOne = [world](const RLocalRequest& request, const char* name) {
        if (!world->take(request.userId, field(request, name), 1)) {
            return failed(kStateNoSuchItem, QStringLiteral("道具不存在或已用完"));
        }
        return ok(request.command);
    };
    server.on(QStringLiteral("BagCmd.useExpCard"), [useOne](const RLocalRequest& r) { return useOne(r, "cardId"); });
    server.on(
        QStringLiteral("BagCmd.useNobleVipCard"), [useOne](const RLocalRequest& r) { return useOne(r, "cardId"); });
    server.on(
        QStringLiteral("VoiceRoomPkCmd.usePkProp"), [useOne](const RLocalRequest& r) { return useOne(r, "propId"); });
    server.on(
        QStringLiteral("LiveRoomCmd.UseVideoPkProp"), [useOne](const RLocalRequest& r) { return useOne(r, "propId"); });

    const auto trialCard = [world](const QString& cardId) {
        return world->data.value(QStringLiteral("nobleTrialCards")).toObject().value(cardId).toObject();
    };
    server.on(QStringLiteral("NobleCmd.getCurrExpNobleInfo"), [world, trialCard](const RLocalRequest& request) {
        const QJsonObject card = trialCard(field(request, "cardId"));
        if (card.isEmpty()) {
            return failed(kStateNoSuchItem, QStringLiteral("道具不存在或已用完"));
        }
        const QString running = world->runningTrials.value(request.userId);
        return ok(request.command,
            { { QStringLiteral("currExpNobleName"), running },
                { QStringLiteral("expNobleCardName"), card.value(QStringLiteral("expNobleCardName")) },
                { QStringLiteral("callNextApi"), running.isEmpty() } });
    });
    server.on(QStringLiteral("BagCmd.useNobleTrialCard"), [world, trialCard](const RLocalRequest& request) {
        const QString cardId = field(request, "cardId");
        const QJsonObject card = trialCard(cardId);
        if (card.isEmpty() || !world->take(request.userId, cardId, 1)) {
            return failed(kStateNoSuchItem, QStringLiteral("道具不存在或已用完"));
        }
        world->runningTrials.insert(request.userId, card.value(QStringLiteral("nobleName")).toString());
        return ok(request.command);
    });

    // Answers in the reply's second code and text.
    server.on(QStringLiteral("BagCmd.useLuckBagHelpBox"), [world](const RLocalRequest& request) {
        if (!world->take(request.userId, QStringLiteral("luckBagHelpBox"), 1)) {
            RRServerResponse none = ok(request.command);
            none.code = 0;
            none.errorText = QStringLiteral("福袋助力箱已用完");
            return none;
        }
        return ok(request.command, world->data.value(QStringLiteral("luckyBagHelper")).toObject());
    });
}

// The stamped user wears the sticker for its valid time: the world's user
// carries it ("headStampId" until "headStampUntil", ms since the epoch) for
// the room lists, and the sender's room sees it put on and, when the time is
// up, taken off ("HeadStampResult.HeadStampBroadcast" of type 1, then 2).
void putHeadStamp(RLocalServer& server, GiftWorld& world, const QString& roomId, const QString& senderId,
    const QString& userId, const QJsonObject& stamp)
{
    const QString stampId = stamp.value(QStringLiteral("stampId")).toString();
    const QString stampName = stamp.value(QStringLiteral("stampName")).toString();
    const int validSeconds = qMax(1, world.data.value(QStringLiteral("headStampSeconds")).toInt(300));
    // (The server's pace makes scenario time; a sticker's time runs with it.)
    const qint64 until = QDateTime::currentMSecsSinceEpoch() + server.scenarioDelay(validSeconds * 1000);
    QJsonObject user = server.world().user(userId);
    if (!user.isEmpty()) {
        user.insert(QStringLiteral("headStampId"), stampId);
        user.insert(QStringLiteral("headStampUntil"), double(until));
        server.world().setUser(userId, user);
    }
    if (roomId.isEmpty()) {
        qInfo() << "RLocalServer: head sticker put outside a room for" << userId;
        return;
    }
    const auto nameOf
        = [&world](const QString& id) { return world.users.value(id).value(QStringLiteral("nickName")).toString(); };
    QJsonObject fields { { QStringLiteral("roomId"), roomId }, { QStringLiteral("senderId"), senderId },
        { QStringLiteral("senderName"), nameOf(senderId) }, { QStringLiteral("beStampUserId"), userId },
        { QStringLiteral("beStampUserName"), nameOf(userId) }, { QStringLiteral("stampId"), stampId },
        { QStringLiteral("stampName"), stampName }, { QStringLiteral("stampType"), 1 },
        { QStringLiteral("validTime"), validSeconds }, { QStringLiteral("headStampId"), stampId },
        { QStringLiteral("headStampName"), stampName } };
    const QString name = QStringLiteral("HeadStampResult.HeadStampBroadcast");
    QPointer<RLocalServer> target(&server);
    const auto send = [target, name, roomId](const QJsonObject& message) {
        if (!target) {
            return;
        }
        RProtoBufMessage broadcast;
        broadcast.make(QStringLiteral("HeadStampResult.proto"), name);
        broadcast.fromJsonObject(message);
        target->broadcastToRoom(roomId, name, broadcast);
    };
    QTimer::singleShot(0, &server, [send, fields] { send(fields); });
    // Taken off when its time is up, unless another sticker replaced it.
    QJsonObject ended = fields;
    ended.insert(QStringLiteral("stampType"), 2);
    ended.insert(QStringLiteral("headStampId"), QString());
    ended.insert(QStringLiteral("headStampName"), QString());
    QTimer::singleShot(server.scenarioDelay(validSeconds * 1000), &server, [target, send, ended, userId, until] {
        if (target
            && qint64(target->world().user(userId).value(QStringLiteral("headStampUntil")).toDouble()) <= until) {
            send(ended);
        }
    });
}

void installStampsAndHorns(RLocalServer& server, const QSharedPointer<GiftWorld>& world)
{
    server.on(QStringLiteral("CenterCmd.getStampConfig"), [world](const RLocalRequest& request) {
        return ok(request.command, { { QStringLiteral("info"), world->data.value(QStringLiteral("stamps")) } });
    });
    server.on(QStringLiteral("MyCmd.sendStampNew"), [world](const RLocalRequest& request) {
        const int stampId = number(request, "stampId");
        for (const QJsonValue& stamp : world->data.value(QStringLiteral("stamps")).toArray()) {
            if (stamp.toObject().value(QStringLiteral("stampId")).toInt() != stampId) {
                continue;
            }
            if (!world->pay(request.userId, stamp.toObject().value(QStringLiteral("price")).toInt())) {
                return failed(kStateShortOfDiamonds, QStringLiteral("余额不足，请充值"));
            }
            return ok(request.command);
        }
        return failed(kStateNoSuchStamp, QStringLiteral("印章不存在"));
    });
    // The room each connection entered last, where its head stickers show
    // (an anchor is in its own live room without entering it).
    auto rooms = QSharedPointer<QHash<int, QString>>::create();
    QObject::connect(&server, &RLocalServer::sigReplied, &server,
        [rooms](const RLocalRequest& request, const RRServerResponse& response) {
            if (request.command == QLatin1String("RoomCmd.enter") && response.isSuccess()) {
                rooms->insert(request.client, field(request, "roomId"));
            } else if (request.command == QLatin1String("RoomCmd.leave")
                && rooms->value(request.client) == field(request, "roomId")) {
                rooms->remove(request.client);
            }
        });
    server.on(QStringLiteral("HeadStampCmd.sendHeadStamp"), [world, rooms, &server](const RLocalRequest& request) {
        const QString userId = field(request, "beStampUserId");
        if (userId == request.userId) {
            return failed(kStateToOneself, QStringLiteral("不能送给自己"));
        }
        const QJsonObject stamp = world->funStamps.value(field(request, "stampId"));
        if (stamp.isEmpty() || userId.isEmpty()) {
            return failed(kStateNoSuchStamp, QStringLiteral("印章不存在"));
        }
        if (!world->pay(request.userId, world->data.value(QStringLiteral("funStampPrice")).toInt())) {
            return failed(kStateShortOfDiamonds, QStringLiteral("余额不足，请充值"));
        }
        // Outside an entered room, an anchor stamps in its own live room.
        const QString roomId = rooms->value(request.client, QStringLiteral("LP") + request.userId);
        putHeadStamp(server, *world, roomId, request.userId, userId, stamp);
        return ok(request.command);
    });

    // A paid horn is shouted to every room, naming the room it came from (a
    // click on the banner goes there); the content stays as it was sent.
    server.on(QStringLiteral("ActivityCmd.useHornGift"), [world, &server](const RLocalRequest& request) {
        if (field(request, "content").trimmed().isEmpty()) {
            return failed(kStateEmptyHorn, QStringLiteral("喇叭内容不能为空"));
        }
        const RRServerResponse paid = world->spend(request, field(request, "giftId"), 1);
        if (paid.state == RRServerResponse::kStateSuccess) {
            const QString name = QStringLiteral("ActivityResult.HornBroadcast");
            const RProtoMsgPtr shout = RProtoMsgPtr::create();
            shout->make(QStringLiteral("ActivityResult.proto"), name);
            shout->fromJsonObject({ { QStringLiteral("userId"), request.userId },
                { QStringLiteral("nickName"),
                    world->users.value(request.userId).value(QStringLiteral("nickName")).toString() },
                { QStringLiteral("content"), field(request, "content") },
                { QStringLiteral("roomId"), field(request, "roomId") },
                { QStringLiteral("giftId"), field(request, "giftId") } });
            QPointer<RLocalServer> target(&server);
            QTimer::singleShot(0, &server, [target, name, shout] {
                if (target) {
                    target->broadcast(name, *shout);
                }
            });
        }
        return paid;
    });
    server.on(QStringLiteral("ActivityCmd.getHornDefaultContent"), [world](const RLocalRequest& request) {
        const QJsonArray texts
            = world->data.value(QStringLiteral("hornContents")).toObject().value(field(request, "giftId")).toArray();
        return ok(request.command, { { QStringLiteral("datas"), texts } });
    });
}

} // namespace

void installLocalGiftCommands(RLocalServer& server)
{
    auto world = QSharedPointer<GiftWorld>::create();
    world->data = server.world().readObject(QStringLiteral("gifts.json"));
    world->wallets = RLocalWallets::of(server);
    world->server = &server;
    world->ledger = RLocalRoomLedger::of(server);
    for (const QJsonValue& row :
        server.world().readObject(QStringLiteral("dataTable/GiftList.json")).value(QStringLiteral("rows")).toArray()) {
        const QJsonObject gift = row.toObject();
        world->prices.insert(
            gift.value(QStringLiteral("giftId")).toString(), qint64(gift.value(QStringLiteral("price")).toDouble()));
        world->giftRows.insert(gift.value(QStringLiteral("giftId")).toString(), gift);
    }
    const QJsonObject free = world->data.value(QStringLiteral("freeGift")).toObject();
    world->freeGiftId = free.value(QStringLiteral("giftId")).toString();
    world->freeGiftMax = free.value(QStringLiteral("num")).toInt();
    world->refillMs = qint64(free.value(QStringLiteral("refillSeconds")).toInt(300)) * 1000;

    for (const QJsonValue& row :
        server.world().readObject(QStringLiteral("dataTable/FunStamp.json")).value(QStringLiteral("rows")).toArray()) {
        world->funStamps.insert(row.toObject().value(QStringLiteral("stampId")).toString(), row.toObject());
    }
    for (const QJsonValue& value :
        QJsonDocument::fromJson(server.world().readFile(QStringLiteral("users.json"))).array()) {
        const QJsonObject user = value.toObject();
        world->users.insert(user.value(QStringLiteral("userId")).toString(), user);
    }
    for (const QJsonValue& value :
        server.world().readObject(QStringLiteral("service.json")).value(QStringLiteral("viewers")).toArray()) {
        const QJsonObject viewer = value.toObject();
        if (!world->users.contains(viewer.value(QStringLiteral("userId")).toString())) {
            world->users.insert(viewer.value(QStringLiteral("userId")).toString(), viewer);
        }
    }

    const QJsonObject history
        = server.world().readObject(QStringLiteral("reception.json")).value(QStringLiteral("rooms")).toObject();
    for (auto it = history.begin(); it != history.end(); ++it) {
        world->history.insert(it.key(), it.value().toArray());
    }

    installSends(server, world);
    installReceivedGifts(server, world);
    installBag(server, world);
    installItems(server, world);
    installStampsAndHorns(server, world);
}
