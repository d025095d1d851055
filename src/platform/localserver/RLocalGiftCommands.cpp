// Answers of the embedded server to the gift service: the wallet, gift sends
// (one receiver, several, bag gifts, chat gifts) that cost diamonds or bag
// items, the end of a gift run, the bag and activity props, the free gift,
// the first-recharge box, gift lock rules, stamps and head stickers, horn
// gifts, cards, PK props and the lucky-bag helper box. The starting state
// comes from the world's "gifts.json", "service.json" (wallets) and the gift
// table; what the commands change lives as long as the server.
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"
#include "localserver/RLocalWallets.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSharedPointer>

namespace {

using localreply::failed;
using localreply::field;
using localreply::ok;

constexpr int kStateShortOfDiamonds = 2006;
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

struct GiftWorld
{
    QJsonObject data; // "gifts.json"
    RLocalWallets* wallets = nullptr; // diamonds and 琥晶, shared with the recharge commands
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

    // Takes the price off the wallet; false when it does not reach.
    bool pay(const QString& userId, qint64 price)
    {
        load(userId);
        return wallets->spendDiamonds(userId, price);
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

int number(const RLocalRequest& request, const char* name)
{
    qint32 value = 0;
    request.message->getInt32(QLatin1String(name), value, 0);
    return value;
}

// The receivers of a several-receiver send; the sender among them is refused.
QStringList receivers(const RLocalRequest& request, const char* name)
{
    return request.message->getRepeatedString(QLatin1String(name));
}

QJsonObject readJson(RLocalServer& server, const QString& path)
{
    bool readable = false;
    const QByteArray bytes = server.world().readFile(path, &readable);
    return readable ? QJsonDocument::fromJson(bytes).object() : QJsonObject();
}

void installSends(RLocalServer& server, const QSharedPointer<GiftWorld>& world)
{
    server.on(QStringLiteral("BagCmd.getWallet"), [world](const RLocalRequest& request) {
        world->load(request.userId);
        return ok(request.command, world->wallets->wallet(request.userId));
    });

    server.on(QStringLiteral("BagCmd.sendGiftNew"), [world](const RLocalRequest& request) {
        const QString receiver = field(request, "userId");
        if (receiver.isEmpty()) {
            return failed(kStateNoReceiver, QStringLiteral("请选择收礼人"));
        }
        if (receiver == request.userId) {
            return failed(kStateToOneself, QStringLiteral("不可以送给自己"));
        }
        const qint64 groups = qBound(1, number(request, "groupNum"), int(kMaxGiftsPerSend));
        return world->spend(request, field(request, "giftId"), qint64(number(request, "giftNum")) * groups);
    });

    server.on(QStringLiteral("BagCmd.sendGifts"), [world](const RLocalRequest& request) {
        const QStringList users = receivers(request, "userId");
        if (users.isEmpty()) {
            return failed(kStateNoReceiver, QStringLiteral("请选择收礼人"));
        }
        if (users.contains(request.userId)) {
            return failed(kStateToOneself, QStringLiteral("不可以送给自己"));
        }
        const qint64 groups = qBound(1, number(request, "groupNum"), int(kMaxGiftsPerSend));
        return world->spend(
            request, field(request, "giftId"), qint64(number(request, "giftNum")) * groups * users.size());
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
    server.on(QStringLiteral("HeadStampCmd.sendHeadStamp"), [world](const RLocalRequest& request) {
        if (field(request, "beStampUserId") == request.userId) {
            return failed(kStateToOneself, QStringLiteral("不能送给自己"));
        }
        if (field(request, "stampId").isEmpty()) {
            return failed(kStateNoSuchStamp, QStringLiteral("印章不存在"));
        }
        if (!world->pay(request.userId, world->data.value(QStringLiteral("funStampPrice")).toInt())) {
            return failed(kStateShortOfDiamonds, QStringLiteral("余额不足，请充值"));
        }
        return ok(request.command);
    });

    server.on(QStringLiteral("ActivityCmd.useHornGift"), [world](const RLocalRequest& request) {
        if (field(request, "content").trimmed().isEmpty()) {
            return failed(kStateEmptyHorn, QStringLiteral("喇叭内容不能为空"));
        }
        return world->spend(request, field(request, "giftId"), 1);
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
    world->data = readJson(server, QStringLiteral("gifts.json"));
    world->wallets = RLocalWallets::of(server);
    for (const QJsonValue& row :
        readJson(server, QStringLiteral("dataTable/GiftList.json")).value(QStringLiteral("rows")).toArray()) {
        const QJsonObject gift = row.toObject();
        world->prices.insert(
            gift.value(QStringLiteral("giftId")).toString(), qint64(gift.value(QStringLiteral("price")).toDouble()));
    }
    const QJsonObject free = world->data.value(QStringLiteral("freeGift")).toObject();
    world->freeGiftId = free.value(QStringLiteral("giftId")).toString();
    world->freeGiftMax = free.value(QStringLiteral("num")).toInt();
    world->refillMs = qint64(free.value(QStringLiteral("refillSeconds")).toInt(300)) * 1000;

    installSends(server, world);
    installBag(server, world);
    installItems(server, world);
    installStampsAndHorns(server, world);
}
