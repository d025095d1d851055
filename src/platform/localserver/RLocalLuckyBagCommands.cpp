// Answers of the embedded server for the lucky bags and the gift detail
// popups, from the world's "luckybag.json": the special (sun-and-water) bags
// with their counters, which the client's settings change, and the gifts each
// lucky bag can yield.
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSharedPointer>

namespace {

using localreply::failed;
using localreply::field;
using localreply::kStateNotFound;
using localreply::number;
using localreply::ok;

struct LuckyBagState
{
    QMutex lock;
    QJsonObject world;
    QHash<QString, QPair<int, int>> counters; // bag id -> (sun, water) as set by the client
};

QJsonObject specialBag(const QJsonObject& world, const QString& id)
{
    for (const QJsonValue& value : world.value(QStringLiteral("specialBags")).toArray()) {
        if (value.toObject().value(QStringLiteral("luckBagId")).toString() == id) {
            return value.toObject();
        }
    }
    return QJsonObject();
}

} // namespace

void installLocalLuckyBagCommands(RLocalServer& server)
{
    auto state = QSharedPointer<LuckyBagState>::create();
    state->world = QJsonDocument::fromJson(server.world().readFile(QStringLiteral("luckybag.json"))).object();

    server.on(QStringLiteral("SpecialLuckyBagCmd.listSpeciaLuckBagId"), [state](const RLocalRequest& request) {
        QJsonArray ids;
        for (const QJsonValue& value : state->world.value(QStringLiteral("specialBags")).toArray()) {
            ids.append(value.toObject().value(QStringLiteral("luckBagId")));
        }
        return ok(request.command, { { QStringLiteral("luckBagId"), ids } });
    });

    server.on(QStringLiteral("SpecialLuckyBagCmd.listGiftByLuckBagId"), [state](const RLocalRequest& request) {
        const QString id = field(request, "luckBagId");
        const QJsonObject bag = specialBag(state->world, id);
        if (bag.isEmpty()) {
            return failed(kStateNotFound, QStringLiteral("福袋不存在"));
        }
        QMutexLocker locker(&state->lock);
        const QPair<int, int> counters = state->counters.value(id,
            qMakePair(bag.value(QStringLiteral("sunValue")).toInt(), bag.value(QStringLiteral("waterValue")).toInt()));
        QJsonObject reply { { QStringLiteral("sunValue"), counters.first },
            { QStringLiteral("waterValue"), counters.second },
            { QStringLiteral("popGiftPrice"), bag.value(QStringLiteral("popGiftPrice")) },
            { QStringLiteral("isNamingGift"), bag.value(QStringLiteral("isNamingGift")).toBool() } };
        // The more sun, the likelier the first gift; the more water, the second.
        QJsonArray infos;
        int index = 0;
        for (const QJsonValue& value : bag.value(QStringLiteral("gifts")).toArray()) {
            QJsonObject gift = value.toObject();
            if (counters.first != counters.second) {
                gift.insert(QStringLiteral("showUp"), index == (counters.first > counters.second ? 0 : 1));
            }
            infos.append(gift);
            ++index;
        }
        reply.insert(QStringLiteral("infos"), infos);
        if (bag.contains(QStringLiteral("giftNamingInfo"))) {
            reply.insert(QStringLiteral("giftNamingInfo"), bag.value(QStringLiteral("giftNamingInfo")));
        }
        return ok(request.command, reply);
    });

    server.on(QStringLiteral("SpecialLuckyBagCmd.luckBagSunWaterConfig"), [state](const RLocalRequest& request) {
        const QString id = field(request, "luckBagId");
        const int sun = number(request, "sunValue");
        const int water = number(request, "waterValue");
        if (specialBag(state->world, id).isEmpty()) {
            return failed(kStateNotFound, QStringLiteral("福袋不存在"));
        }
        if (sun < 0 || sun > 9 || water < 0 || water > 9) {
            return failed(2, QStringLiteral("数量超出范围"));
        }
        QMutexLocker locker(&state->lock);
        state->counters.insert(id, qMakePair(sun, water));
        return ok(request.command);
    });

    // The festival bags: their contents and how far the collection value came.
    const auto festivalBag = [state](const QString& id) {
        for (const QJsonValue& value : state->world.value(QStringLiteral("festivalBags")).toArray()) {
            if (value.toObject().value(QStringLiteral("luckyBagId")).toString() == id) {
                return value.toObject();
            }
        }
        return QJsonObject();
    };
    server.on(QStringLiteral("WishPoolCmd.getLuckyBagGiftIds"), [state](const RLocalRequest& request) {
        QJsonArray ids;
        for (const QJsonValue& value : state->world.value(QStringLiteral("festivalBags")).toArray()) {
            ids.append(value.toObject().value(QStringLiteral("luckyBagId")));
        }
        return ok(request.command, { { QStringLiteral("giftIds"), ids } });
    });
    server.on(
        QStringLiteral("SpecialLuckyBagCmd.listGiftDescByLuckyBagId"), [festivalBag](const RLocalRequest& request) {
            const QJsonObject bag = festivalBag(field(request, "luckyBagId"));
            if (bag.isEmpty()) {
                return failed(kStateNotFound, QStringLiteral("福袋不存在"));
            }
            return ok(request.command,
                { { QStringLiteral("popGiftPrice"), bag.value(QStringLiteral("popGiftPrice")) },
                    { QStringLiteral("infos"), bag.value(QStringLiteral("infos")) } });
        });
    server.on(
        QStringLiteral("SpecialLuckyBagCmd.getProgressByLuckyBagId"), [festivalBag](const RLocalRequest& request) {
            const QJsonObject bag = festivalBag(field(request, "luckyBagId"));
            if (bag.isEmpty()) {
                return failed(kStateNotFound, QStringLiteral("福袋不存在"));
            }
            return ok(request.command,
                { { QStringLiteral("thresholdValue"), bag.value(QStringLiteral("thresholdValue")) },
                    { QStringLiteral("progress"), bag.value(QStringLiteral("progress")) },
                    { QStringLiteral("openGiftId"), bag.value(QStringLiteral("openGiftId")) } });
        });

    server.on(QStringLiteral("MyCmd.getLuckyBagInfo"), [state](const RLocalRequest& request) {
        const QString id = field(request, "luckyBagId");
        const QJsonValue gifts = state->world.value(QStringLiteral("luckyBags")).toObject().value(id);
        if (!gifts.isArray()) {
            return failed(kStateNotFound, QStringLiteral("福袋不存在"));
        }
        return ok(request.command, { { QStringLiteral("luckyBagGiftInfos"), gifts } });
    });
    // The gifts with a combo-honour popup ("highSweetGifts", none when absent).
    server.on(QStringLiteral("BagCmd.getHighSweetGiftList"), [state](const RLocalRequest& request) {
        return ok(request.command,
            { { QStringLiteral("giftId"), state->world.value(QStringLiteral("highSweetGifts")).toArray() } });
    });
}
