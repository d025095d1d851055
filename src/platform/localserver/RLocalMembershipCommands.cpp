// Answers of the embedded server to the noble service and the anchor's fans
// club: a user's noble record, buying a level (first opening, upgrade or
// renewal, priced from the world's noble table "dataTable/NobleConsume.json"
// and paid in 琥晶) and switching auto-renew; the fans club's state and its
// creation and renaming, which the server reviews (an application is under
// review at the next status request and approved at the one after). The
// noble records start from the world's "service.json" nobles; the ones bought
// or changed are kept across restarts as the section "nobles" of the server's
// RLocalAccountState.
#include "localserver/RLocalAccountState.h"
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"
#include "localserver/RLocalWallets.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSharedPointer>

namespace {

using localreply::failed;
using localreply::field;
using localreply::kStateShortOfDiamonds;
using localreply::ok;

constexpr int kStateNoSuchNoble = 2801;
constexpr int kStateNobleShortOfBeans = 2802;
constexpr int kStateNoDowngrade = 2803;
constexpr int kStateNoNoble = 2804;
constexpr int kStateBadDuration = 2903;
// A refusal of its own, shown with its text (2904 tells the client a gift chat is not for this room).
constexpr int kStateOwnGuardGroup = 2905;
constexpr int kStateBadClubName = 2901;
constexpr int kStateNoClub = 2902;
// A club name holds at most 4 bytes, a Chinese character counting 2, a letter 1.
constexpr int kMaxClubNameBytes = 4;
// The supernova is given, never sold.
constexpr int kSupernova = 100;

struct NobleWorld
{
    QHash<int, QJsonObject> levels; // NobleConsume rows by noble id
    QJsonObject start; // "service.json" nobles by user id
    QMutex lock;
    QHash<QString, QJsonObject> records; // changed records by user id

    QJsonObject recordLocked(const QString& userId) const
    {
        return records.contains(userId) ? records.value(userId) : start.value(userId).toObject();
    }

    int price(int level, const char* key) const
    {
        return levels.value(level).value(QLatin1String(key)).toString().toInt();
    }
};

// The level a price is measured from, as the purchase sheet shows it: the
// trial level when there is one, else the bought level; 0 for none.
int heldLevel(const QJsonObject& record)
{
    const int trial = record.value(QStringLiteral("experienceNobleId")).toInt();
    if (trial >= 1) {
        return trial;
    }
    const int bought = record.value(QStringLiteral("nobleId")).toInt();
    return bought >= 1 ? bought : 0;
}

struct FansClub
{
    bool exists = false;
    QString medalName;
    qint32 auditStatus = 0; // 0 none, 1 under review, 2 approved, 3 rejected
    QString pendingName;
    bool reviewSeen = false; // the application was reported as under review once
};

struct ClubWorld
{
    QMutex lock;
    QHash<QString, FansClub> clubs; // by anchor id
};

int clubNameBytes(const QString& name)
{
    int bytes = 0;
    for (const QChar c : name) {
        bytes += c.unicode() < 0x80 ? 1 : 2;
    }
    return bytes;
}

RRServerResponse applyForClub(ClubWorld& world, const RLocalRequest& request, bool rename)
{
    const QString name = field(request, "medalName");
    if (name.trimmed().isEmpty() || clubNameBytes(name) > kMaxClubNameBytes) {
        return failed(kStateBadClubName, QStringLiteral("粉丝团名字最多4个字节，请重新输入"));
    }
    QMutexLocker locker(&world.lock);
    FansClub& club = world.clubs[request.userId];
    if (rename != club.exists) {
        return failed(kStateNoClub, rename ? QStringLiteral("尚未创建粉丝团") : QStringLiteral("粉丝团已存在"));
    }
    club.pendingName = name;
    club.auditStatus = 1;
    club.reviewSeen = false;
    return ok(request.command);
}

} // namespace

void installLocalMembershipCommands(RLocalServer& server)
{
    auto clubs = QSharedPointer<ClubWorld>::create();
    server.on(QStringLiteral("FansClubCmd.getFansClubStatus"), [clubs](const RLocalRequest& request) {
        QMutexLocker locker(&clubs->lock);
        FansClub& club = clubs->clubs[request.userId];
        if (club.auditStatus == 1 && club.reviewSeen) {
            club.auditStatus = 2;
            club.exists = true;
            club.medalName = club.pendingName;
        } else if (club.auditStatus == 1) {
            club.reviewSeen = true;
        }
        return ok(request.command,
            { { QStringLiteral("isExist"), club.exists }, { QStringLiteral("auditStatus"), club.auditStatus },
                { QStringLiteral("medalName"), club.medalName } });
    });
    // A guard-group membership costs diamonds by its duration id.
    RLocalWallets* purse = RLocalWallets::of(server);
    RLocalServer* host = &server;
    // The membership runs on from its end: a month, six months or a year.
    server.on(QStringLiteral("ShopCmd.buyFansGroup"), [host, purse](const RLocalRequest& request) {
        struct Duration
        {
            qint64 price;
            int days;
        };
        static const QHash<QString, Duration> durations { { QStringLiteral("1"), { 19800, 30 } },
            { QStringLiteral("2"), { 118800, 180 } }, { QStringLiteral("3"), { 237600, 360 } } };
        const QString duration = field(request, "id");
        const QString anchorId = field(request, "anchorId");
        if (!durations.contains(duration) || anchorId.isEmpty()) {
            return failed(kStateBadDuration, QStringLiteral("守护时长无效"));
        }
        // Nobody guards itself: an anchor does not join its own group.
        if (anchorId == request.userId) {
            return failed(kStateOwnGuardGroup, QStringLiteral("不能守护自己"));
        }
        if (!purse->spendDiamonds(request.userId, durations.value(duration).price)) {
            return failed(kStateShortOfDiamonds, QStringLiteral("钻石不足"));
        }
        const qint64 worldEnd = RLocalWorld::timeOf(host->world()
                                                        .readObject(QStringLiteral("social.json"))
                                                        .value(QStringLiteral("fansGroups"))
                                                        .toObject()
                                                        .value(anchorId)
                                                        .toObject(),
            QStringLiteral("myOvertime"), QDateTime::currentMSecsSinceEpoch());
        purse->extendGuard(
            request.userId, anchorId, worldEnd, durations.value(duration).days, QDateTime::currentMSecsSinceEpoch());
        purse->pushBalance(*host, request.userId);
        return ok(request.command);
    });
    server.on(QStringLiteral("FansClubCmd.createFansClub"),
        [clubs](const RLocalRequest& request) { return applyForClub(*clubs, request, false); });
    server.on(QStringLiteral("FansClubCmd.updateFansClubName"),
        [clubs](const RLocalRequest& request) { return applyForClub(*clubs, request, true); });

    auto world = QSharedPointer<NobleWorld>::create();
    for (const QJsonValue& row : server.world()
                                     .readObject(QStringLiteral("dataTable/NobleConsume.json"))
                                     .value(QStringLiteral("rows"))
                                     .toArray()) {
        const QJsonObject level = row.toObject();
        world->levels.insert(level.value(QStringLiteral("nobleId")).toInt(), level);
    }
    // A noble of the world that ends some days from now ("overTimeInDays")
    // ends that many days after the server started.
    const QJsonObject nobles
        = server.world().readObject(QStringLiteral("service.json")).value(QStringLiteral("nobles")).toObject();
    const qint64 loadedAt = QDateTime::currentMSecsSinceEpoch();
    for (auto it = nobles.constBegin(); it != nobles.constEnd(); ++it) {
        QJsonObject noble = it.value().toObject();
        if (noble.contains(QStringLiteral("overTimeInDays"))) {
            noble.insert(
                QStringLiteral("overTime"), double(RLocalWorld::timeOf(noble, QStringLiteral("overTime"), loadedAt)));
            noble.remove(QStringLiteral("overTimeInDays"));
        }
        world->start.insert(it.key(), noble);
    }
    RLocalAccountState* kept = RLocalAccountState::of(server);
    const QJsonObject keptNobles = kept->restored(QStringLiteral("nobles")).toObject();
    for (auto it = keptNobles.constBegin(); it != keptNobles.constEnd(); ++it) {
        if (it.value().isObject()) {
            world->records.insert(it.key(), it.value().toObject());
        }
    }
    kept->keep(QStringLiteral("nobles"), [world] {
        QMutexLocker locker(&world->lock);
        QJsonObject records;
        for (auto it = world->records.constBegin(); it != world->records.constEnd(); ++it) {
            records.insert(it.key(), it.value());
        }
        return records;
    });
    RLocalWallets* wallets = RLocalWallets::of(server);
    RLocalServer* self = &server;

    server.on(QStringLiteral("NobleCmd.getNobleInfo"), [world](const RLocalRequest& request) {
        QMutexLocker locker(&world->lock);
        return ok(request.command, world->recordLocked(field(request, "userId")));
    });

    server.on(QStringLiteral("NobleCmd.buyNoble"), [self, world, wallets, kept](const RLocalRequest& request) {
        qint32 level = 0;
        request.message->getInt32(QStringLiteral("nobleId"), level, 0);
        bool autoRenew = false;
        request.message->getBool(QStringLiteral("auto"), autoRenew, false);
        if (level == kSupernova || !world->levels.contains(level)) {
            return failed(kStateNoSuchNoble, QStringLiteral("该贵族无法开通"));
        }
        const QString userId = request.userId;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        QMutexLocker locker(&world->lock);
        QJsonObject record = world->recordLocked(userId);
        const int held = heldLevel(record);
        const bool renewal = record.value(QStringLiteral("nobleId")).toInt() == level
            || record.value(QStringLiteral("experienceNobleId")).toInt() == level;
        int price = 0;
        double rebate = 0;
        if (renewal) {
            price = world->price(level, "renewPrice");
            rebate = world->price(level, "renewReturn");
        } else if (held == 0) {
            price = world->price(level, "openPrice");
            rebate = world->price(level, "openReturn");
        } else {
            price = world->price(level, "openPrice") - world->price(held, "openPrice");
            if (price <= 0) {
                return failed(kStateNoDowngrade, QStringLiteral("不能开通更低级别的贵族"));
            }
        }
        if (!wallets->spendBeans(userId, price)) {
            return failed(kStateNobleShortOfBeans, QStringLiteral("琥晶不足，请先充值"));
        }
        wallets->addDiamonds(userId, qint64(rebate));
        const qint64 validMs = qint64(world->levels.value(level).value(QStringLiteral("validMinutes")).toInt()) * 60000;
        const qint64 over = qint64(record.value(QStringLiteral("overTime")).toDouble());
        const bool extends = renewal && record.value(QStringLiteral("nobleId")).toInt() == level && over > now;
        record.insert(QStringLiteral("nobleId"), level);
        record.insert(QStringLiteral("overTime"), double((extends ? over : now) + validMs));
        QJsonArray owned = record.value(QStringLiteral("nobleList")).toArray();
        if (!owned.contains(level)) {
            owned.append(level);
        }
        record.insert(QStringLiteral("nobleList"), owned);
        record.insert(QStringLiteral("auto"), autoRenew);
        world->records.insert(userId, record);
        locker.unlock();
        kept->changed();
        wallets->pushBalance(*self, userId);
        QJsonObject reply = record;
        reply.insert(QStringLiteral("userBase"), QJsonObject { { QStringLiteral("nobleId"), level } });
        return ok(request.command, reply);
    });

    // The request names no wish: it turns the bought noble's renewal over.
    server.on(QStringLiteral("NobleCmd.setAutoRenew"), [world, kept](const RLocalRequest& request) {
        QMutexLocker locker(&world->lock);
        QJsonObject record = world->recordLocked(request.userId);
        if (record.value(QStringLiteral("nobleId")).toInt() <= 0) {
            return failed(kStateNoNoble, QStringLiteral("尚未开通贵族"));
        }
        record.insert(QStringLiteral("auto"), !record.value(QStringLiteral("auto")).toBool());
        world->records.insert(request.userId, record);
        locker.unlock();
        kept->changed();
        return ok(request.command);
    });
}
