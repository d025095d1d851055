// Answers of the embedded server about people and messages: the message
// centre's tabs, following, fans groups, the room rankings and noble seats,
// red-envelope rain winners, potential paying users and the user search. The
// data comes from the world's "social.json"; user names and pictures from
// "users.json" and the viewers of "service.json". Head pictures are sent as
// full addresses of the server's HTTP side.
#include "localserver/RLocalAccountState.h"
#include "localserver/RLocalFriends.h"
#include "localserver/RLocalReply.h"
#include "localserver/RLocalRoomLedger.h"
#include "localserver/RLocalServer.h"
#include "localserver/RLocalWallets.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSharedPointer>
#include <QTimer>
#include <QVector>

#include <algorithm>

namespace {

using localreply::failed;
using localreply::field;
using localreply::kStateNoSuchUser;
using localreply::number;
using localreply::ok;

constexpr int kStateBadName = 3101;
constexpr int kPotentialPageSize = 10;
constexpr int kNoblePageSize = 20;
constexpr char kFriendRequestMsgId[] = "7"; // a message centre row that is a friend request
// The section of the account state that keeps which message rows were read.
const QString kReadsSection = QStringLiteral("messageReads");
// The section that keeps when the world's message rows were first listed.
const QString kMessagesSinceSection = QStringLiteral("messagesSince");

// What the social commands change while the server runs.
struct SocialState
{
    QHash<QString, bool> follows; // followed user id -> true
    QHash<QString, QString> fansGroupNames; // anchor id -> name set by the anchor
    // "room id/user id" -> the job the anchor gave the member while the
    // server runs (field control, 401, or a plain member again, 30)
    QHash<QString, int> jobs;

    // What the message centre's users have read, kept across restarts: user
    // id -> row id -> the time the row was written when it was read (0 for a
    // row that gives only its age). A row written again since (the live
    // assistant's weekly figures after the next live) is news again.
    mutable QMutex readsLock;
    QHash<QString, QHash<QString, double>> reads;
    // When the world's message rows were first listed (ms since the epoch, 0
    // until then; kept across restarts, under readsLock): a row that gives
    // its age was written that long before it.
    mutable double messagesSince = 0;
    RLocalAccountState* kept = nullptr;
};

QJsonObject socialData(RLocalServer* server)
{
    return server->world().readObject(QStringLiteral("social.json"));
}

// Every known user: the world's users, then the viewers of the service data.
QList<QJsonObject> everyone(RLocalServer* server)
{
    QList<QJsonObject> users;
    for (const QString& userId : server->world().userIds()) {
        users << server->world().user(userId);
    }
    const QJsonArray viewers
        = server->world().readObject(QStringLiteral("service.json")).value(QStringLiteral("viewers")).toArray();
    for (const QJsonValue& viewer : viewers) {
        users << viewer.toObject();
    }
    return users;
}

QJsonObject person(RLocalServer* server, const QString& userId)
{
    const QJsonObject user = server->world().user(userId);
    if (!user.isEmpty()) {
        return user;
    }
    for (const QJsonObject& other : everyone(server)) {
        if (other.value(QStringLiteral("userId")).toString() == userId) {
            return other;
        }
    }
    return QJsonObject();
}

QString headUrlOf(RLocalServer* server, const QJsonObject& user)
{
    const QString path = user.value(QStringLiteral("headUrl")).toString();
    return path.isEmpty() || path.startsWith(QLatin1String("http")) ? path
                                                                    : server->httpUrl() + QLatin1Char('/') + path;
}

// The anchor's lives of this week up to now: the hours on air (tenths at
// most) and the diamonds received, the figures of the live assistant's weekly
// message ("本周直播时长{1}小时，收到礼物{2}钻石"), as the server's record of
// the anchor's lives gives them (RLocalRoomLedger, the world's lives of before
// among them).
QJsonArray weekOnAir(RLocalServer* server, const QString& anchorId)
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const qint64 weekStart = RLocalRoomLedger::startOfWeek(now);
    const RLocalRoomLedger* ledger = RLocalRoomLedger::of(*server);
    const qint64 airMs = ledger->airTimeBetween(anchorId, weekStart, nowMs);
    const qint64 diamonds = ledger->receivedBetween(anchorId, weekStart, nowMs + 1);
    // Tenths of an hour, rounded down: "12", "1.5".
    const qint64 tenths = airMs / (6 * 60 * 1000);
    const QString hours
        = tenths % 10 == 0 ? QString::number(tenths / 10) : QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
    return { hours, QString::number(diamonds) };
}

// A message row or push of the world that says "weekOnAir" gets the anchor's
// figures of this week (weekOnAir) as its "msgParams"; the row was written
// when the anchor's latest live ended (kept with the lives, so it stays that
// old across restarts), else when its age says.
QJsonObject withWeekFigures(RLocalServer* server, const QString& anchorId, QJsonObject row)
{
    if (row.take(QStringLiteral("weekOnAir")).toBool()) {
        row.insert(QStringLiteral("msgParams"), weekOnAir(server, anchorId));
        const qint64 ended = RLocalRoomLedger::of(*server)->lastLiveEndedAt(anchorId);
        if (ended >= 0) {
            row.remove(QStringLiteral("ageMinutes"));
            row.insert(QStringLiteral("createTime"), double(ended));
        }
    }
    return row;
}

// The time a row was written, when the world fixes it (a creation time of its
// own, or the end of the live the weekly figures tell of); 0 for a row that
// gives only its age.
double writtenAt(const QJsonObject& row)
{
    return row.contains(QStringLiteral("ageMinutes")) ? 0.0 : row.value(QStringLiteral("createTime")).toDouble();
}

// Whether the user has read the row (taken with its weekly figures): the
// world's file says so, or the user listed it since it was last written.
bool isRead(const SocialState& state, const QString& userId, const QJsonObject& row)
{
    if (row.value(QStringLiteral("read")).toBool()) {
        return true;
    }
    QMutexLocker locker(&state.readsLock);
    const QHash<QString, double> read = state.reads.value(userId);
    const auto it = read.constFind(row.value(QStringLiteral("id")).toString());
    return it != read.constEnd() && it.value() == writtenAt(row);
}

void markRead(SocialState& state, const QString& userId, const QJsonObject& row)
{
    const QString id = row.value(QStringLiteral("id")).toString();
    if (userId.isEmpty() || id.isEmpty() || row.value(QStringLiteral("read")).toBool()) {
        return;
    }
    {
        QMutexLocker locker(&state.readsLock);
        state.reads[userId].insert(id, writtenAt(row));
    }
    if (state.kept) {
        state.kept->changed();
    }
}

QJsonObject keptReads(const SocialState& state)
{
    QMutexLocker locker(&state.readsLock);
    QJsonObject users;
    for (auto user = state.reads.constBegin(); user != state.reads.constEnd(); ++user) {
        QJsonObject rows;
        for (auto row = user.value().constBegin(); row != user.value().constEnd(); ++row) {
            rows.insert(row.key(), row.value());
        }
        users.insert(user.key(), rows);
    }
    return users;
}

void restoreReads(SocialState& state, const QJsonObject& section)
{
    QMutexLocker locker(&state.readsLock);
    for (auto user = section.constBegin(); user != section.constEnd(); ++user) {
        const QJsonObject rows = user.value().toObject();
        for (auto row = rows.constBegin(); row != rows.constEnd(); ++row) {
            double written = 0;
            if (!user.key().isEmpty() && !row.key().isEmpty()
                && RLocalAccountState::plainNumber(row.value(), &written)) {
                state.reads[user.key()].insert(row.key(), written);
            }
        }
    }
}

// The entries from 1-based position start to end.
QJsonArray range(const QJsonArray& all, int start, int end)
{
    QJsonArray page;
    for (int i = qMax(start, 1); i <= end && i <= all.size(); ++i) {
        page.append(all.at(i - 1));
    }
    return page;
}

QJsonArray page(const QJsonArray& all, int index, int size)
{
    return range(all, index * size + 1, (index + 1) * size);
}

// When the world's message rows were first listed: now, at the first listing
// (kept from then on), never later than now.
qint64 messagesSince(const SocialState& state, qint64 now)
{
    {
        QMutexLocker locker(&state.readsLock);
        if (state.messagesSince > 0) {
            return qMin(now, qint64(state.messagesSince));
        }
        state.messagesSince = double(now);
    }
    if (state.kept) {
        state.kept->changed();
    }
    return now;
}

// A message row as the server lists it: a row of the world that gives its age
// ("ageMinutes") instead of a creation time was written that long before the
// world first listed its rows (the notices are as recent as the world's file
// says when the host first sees them, and grow older from then on, across
// restarts too); a date among its texts given as days from now
// ({"inDays": n}) is that day's date.
QJsonObject listedMessage(QJsonObject row, qint64 since)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QJsonValue age = row.take(QStringLiteral("ageMinutes"));
    if (age.isDouble()) {
        row.insert(QStringLiteral("createTime"), since - static_cast<qint64>(age.toDouble()) * 60 * 1000);
    }
    if (row.contains(QStringLiteral("msgParams"))) {
        QJsonArray params;
        for (const QJsonValue& param : row.value(QStringLiteral("msgParams")).toArray()) {
            params.append(param.isObject() ? QJsonValue(RLocalWorld::dateOf(param, now)) : param);
        }
        row.insert(QStringLiteral("msgParams"), params);
    }
    return row;
}

// A potential user as the server lists it: a row of the world that gives the
// age of the recharge ("ageMinutes") instead of its time gets the time that
// age gives now, kept inside today, so the world's "today" stays today; a row
// of an earlier day gives the days before today ("daysAgo") and the minutes
// into that day ("atMinutes").
QJsonObject listedPotentialUser(QJsonObject row)
{
    const QJsonValue age = row.take(QStringLiteral("ageMinutes"));
    const QJsonValue daysAgo = row.take(QStringLiteral("daysAgo"));
    const QJsonValue atMinutes = row.take(QStringLiteral("atMinutes"));
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 startOfToday = QDateTime(now.date(), QTime(0, 0)).toMSecsSinceEpoch();
    if (daysAgo.isDouble()) {
        const QDate day = now.date().addDays(-qMax(1, daysAgo.toInt()));
        row.insert(QStringLiteral("rechargeTime"),
            double(QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch()
                + qBound(0, atMinutes.toInt(), 24 * 60 - 1) * qint64(60 * 1000)));
    } else if (age.isDouble()) {
        row.insert(QStringLiteral("rechargeTime"),
            double(qMax(startOfToday, now.toMSecsSinceEpoch() - static_cast<qint64>(age.toDouble()) * 60 * 1000)));
    }
    return row;
}

// The information library's rows of one list: "listType" picks the list a
// row belongs to (the row's own "type" is its frame).
constexpr int kLibraryListType = 2; // the list the library window opens on

QVector<QJsonObject> libraryRows(const QJsonObject& social, int listType)
{
    QVector<QJsonObject> rows;
    for (const QJsonValue& value : social.value(QStringLiteral("potentialUsersNew")).toArray()) {
        QJsonObject entry = value.toObject();
        if (entry.take(QStringLiteral("listType")).toInt() == listType) {
            rows.append(entry);
        }
    }
    return rows;
}

// The potential users of one list of the home window, by the day of their
// recharge: 1 (and 0) today, 2 the three days before today, 3 the seven days
// before today; the latest first, or the earliest with order.
QJsonArray potentialUsersOf(const QJsonArray& rows, int type, bool order)
{
    const QDate today = QDate::currentDate();
    QList<QJsonObject> listed;
    for (const QJsonValue& value : rows) {
        const QJsonObject row = listedPotentialUser(value.toObject());
        const qint64 days = QDateTime::fromMSecsSinceEpoch(qint64(row.value(QStringLiteral("rechargeTime")).toDouble()))
                                .date()
                                .daysTo(today);
        const bool inList = type <= 1 ? days == 0 : days >= 1 && days <= (type == 2 ? 3 : 7);
        if (inList) {
            listed.append(row);
        }
    }
    std::stable_sort(listed.begin(), listed.end(), [order](const QJsonObject& a, const QJsonObject& b) {
        const double first = a.value(QStringLiteral("rechargeTime")).toDouble();
        const double second = b.value(QStringLiteral("rechargeTime")).toDouble();
        return order ? first < second : first > second;
    });
    QJsonArray list;
    for (const QJsonObject& row : qAsConst(listed)) {
        list.append(row);
    }
    return list;
}

// A friend request the anchor answered while the server runs is listed
// answered; the live assistant's weekly figures are the anchor's; a row the
// anchor has read is listed read.
QJsonArray listedMessages(
    RLocalServer* server, const SocialState& state, const QString& anchorId, const QJsonArray& rows)
{
    const RLocalFriends* friends = RLocalFriends::of(*server);
    const qint64 since = messagesSince(state, QDateTime::currentMSecsSinceEpoch());
    QJsonArray listed;
    for (const QJsonValue& value : rows) {
        const QJsonObject written = withWeekFigures(server, anchorId, value.toObject());
        QJsonObject row = listedMessage(written, since);
        row.insert(QStringLiteral("read"), isRead(state, anchorId, written));
        if (row.value(QStringLiteral("msgId")).toString() == QLatin1String(kFriendRequestMsgId)) {
            row.insert(QStringLiteral("status"),
                friends->requestStatus(
                    row.value(QStringLiteral("senderId")).toString(), row.value(QStringLiteral("status")).toInt()));
        }
        listed.append(row);
    }
    return listed;
}

void installMessageCommands(RLocalServer* server, const QSharedPointer<SocialState>& state)
{
    state->kept = RLocalAccountState::of(*server);
    restoreReads(*state, state->kept->restored(kReadsSection).toObject());
    state->kept->keep(kReadsSection, [state] { return QJsonValue(keptReads(*state)); });
    double since = 0;
    if (RLocalAccountState::plainNumber(state->kept->restored(kMessagesSinceSection), &since) && since > 0) {
        QMutexLocker locker(&state->readsLock);
        state->messagesSince = since;
    }
    state->kept->keep(kMessagesSinceSection, [state] {
        QMutexLocker locker(&state->readsLock);
        return state->messagesSince > 0 ? QJsonValue(state->messagesSince) : QJsonValue();
    });

    // A page the user is shown is read from then on; the page itself still
    // tells which of its rows were news.
    server->on(QStringLiteral("MessageCmd.getMsgList"), [server, state](const RLocalRequest& request) {
        const QJsonArray all = socialData(server)
                                   .value(QStringLiteral("messages"))
                                   .toObject()
                                   .value(QString::number(number(request, "tabType")))
                                   .toArray();
        // The page after the message lastId (the first page for an empty id).
        const QString lastId = field(request, "lastId");
        int first = 0;
        if (!lastId.isEmpty()) {
            first = all.size();
            for (int i = 0; i < all.size(); ++i) {
                if (all.at(i).toObject().value(QStringLiteral("id")).toString() == lastId) {
                    first = i + 1;
                }
            }
        }
        const int size = qMax(number(request, "msgNum"), 1);
        const QJsonArray shown = range(all, first + 1, first + size);
        const QJsonArray listed = listedMessages(server, *state, request.userId, shown);
        for (const QJsonValue& row : shown) {
            markRead(*state, request.userId, withWeekFigures(server, request.userId, row.toObject()));
        }
        return ok(request.command, { { QStringLiteral("list"), listed } });
    });

    // The newest row of each tab asked for, and how many of the tab's rows
    // the user has not read.
    server->on(QStringLiteral("MessageCmd.getLastNewMsg"), [server, state](const RLocalRequest& request) {
        const QJsonObject tabs = socialData(server).value(QStringLiteral("messages")).toObject();
        QJsonArray newest;
        QJsonArray unread;
        for (qint32 tabType : request.message->getRepeatedInt32(QStringLiteral("tabTypes"))) {
            const QJsonArray all = tabs.value(QString::number(tabType)).toArray();
            int count = 0;
            for (const QJsonValue& message : all) {
                count += isRead(*state, request.userId, withWeekFigures(server, request.userId, message.toObject()))
                    ? 0
                    : 1;
            }
            if (!all.isEmpty()) {
                newest.append(listedMessages(server, *state, request.userId, QJsonArray { all.first() }).first());
            }
            unread.append(count);
        }
        return ok(request.command, { { QStringLiteral("list"), newest }, { QStringLiteral("newNum"), unread } });
    });

    server->on(QStringLiteral("LiveRoomCmd.addFollow"), [server, state](const RLocalRequest& request) {
        const QString userId = field(request, "userId");
        if (person(server, userId).isEmpty()) {
            return failed(kStateNoSuchUser, QStringLiteral("用户不存在"));
        }
        bool follow = false;
        request.message->getBool(QStringLiteral("flag"), follow, false);
        if (follow) {
            state->follows.insert(userId, true);
        } else {
            state->follows.remove(userId);
        }
        return ok(request.command);
    });

    const auto userReply = [server, state](const RLocalRequest& request) {
        QJsonObject user = person(server, field(request, "userId"));
        if (user.isEmpty()) {
            return failed(kStateNoSuchUser, QStringLiteral("用户不存在"));
        }
        user.insert(QStringLiteral("headUrl"), headUrlOf(server, user));
        user.insert(QStringLiteral("livefocus"), state->follows.value(user.value(QStringLiteral("userId")).toString()));
        return ok(request.command, user);
    };
    server->on(QStringLiteral("MyCmd.getUserInfo"), userReply);
    // The anchor's record in a room, with today's big-spender total and the
    // city the live was opened in ("roomdata.json").
    // Field control given (401) or taken (1000) holds for the member's later
    // relation replies.
    server->on(QStringLiteral("RoomCmd.setRoomMember"), [state](const RLocalRequest& request) {
        const int jobId = number(request, "jobId");
        if (jobId != 401 && jobId != 1000) {
            return failed(2, QStringLiteral("参数错误"));
        }
        state->jobs.insert(
            field(request, "roomId") + QLatin1Char('/') + field(request, "targetId"), jobId == 401 ? 401 : 30);
        return ok(request.command);
    });
    server->on(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), [server, state, userReply](const RLocalRequest& request) {
        RRServerResponse response = userReply(request);
        const QJsonObject live = server->world()
                                     .readObject(QStringLiteral("roomdata.json"))
                                     .value(QStringLiteral("anchors"))
                                     .toObject()
                                     .value(field(request, "userId"))
                                     .toObject();
        if (!response.message) {
            return response;
        }
        QJsonObject fields = response.message->toJsonObject();
        for (auto it = live.begin(); it != live.end(); ++it) {
            fields.insert(it.key(), it.value());
        }
        // Today's big-spender total is what today's big-spender list of the
        // room asked about adds up to (a channel's hall has its own), else
        // of the anchor's own room.
        if (!live.isEmpty() && !live.contains(QStringLiteral("contribute"))) {
            QString roomId = field(request, "roomId");
            if (roomId.isEmpty()) {
                roomId = person(server, field(request, "userId")).value(QStringLiteral("roomId")).toString();
            }
            fields.insert(QStringLiteral("contribute"), double(RLocalRoomLedger::todaysTotal(*server, roomId)));
        }
        // The user's relation to the signed-in anchor and job in the room
        // (RLocalFriends, the room members of "service.json").
        const QString userId = field(request, "userId");
        const RLocalFriends* friends = RLocalFriends::of(*server);
        const bool close = friends->isCloseFriend(userId);
        const bool known = friends->isFriend(userId);
        fields.insert(QStringLiteral("friend"), known ? 1 : 2);
        fields.insert(QStringLiteral("isCloseFriend"), close);
        fields.insert(QStringLiteral("forbidTime"), 0);
        const QJsonArray members = server->world()
                                       .readObject(QStringLiteral("service.json"))
                                       .value(QStringLiteral("roomMembers"))
                                       .toObject()
                                       .value(field(request, "roomId"))
                                       .toArray();
        for (const QJsonValue& member : members) {
            if (member.toObject().value(QStringLiteral("memberId")).toString() == userId) {
                fields.insert(QStringLiteral("jobId"), member.toObject().value(QStringLiteral("jobId")).toInt(30));
            }
        }
        const QString jobKey = field(request, "roomId") + QLatin1Char('/') + userId;
        if (state->jobs.contains(jobKey)) {
            fields.insert(QStringLiteral("jobId"), state->jobs.value(jobKey));
        }
        return ok(request.command, fields);
    });
}

void installFansCommands(RLocalServer* server, const QSharedPointer<SocialState>& state)
{
    server->on(QStringLiteral("LiveRoomCmd.getFansGroupData"), [server, state](const RLocalRequest& request) {
        const QString anchorId = field(request, "liveUserId");
        const QJsonObject group
            = socialData(server).value(QStringLiteral("fansGroups")).toObject().value(anchorId).toObject();
        // A membership bought while the server runs overrides the world's.
        // An anchor is no guard of its own group: it has no membership to end.
        const bool ownGroup = anchorId == request.userId;
        const qint64 ownEnd = RLocalWallets::of(*server)->guardExpiry(request.userId, anchorId);
        if (group.isEmpty()) {
            return ok(request.command, { { QStringLiteral("fansGroupCount"), 0 } });
        }
        const qint64 myOvertime = ownGroup ? 0
            : ownEnd                       ? ownEnd
                     : RLocalWorld::timeOf(group, QStringLiteral("myOvertime"), QDateTime::currentMSecsSinceEpoch());
        // The group's card names its anchor as the world does now.
        return ok(request.command,
            { { QStringLiteral("fansGroupName"),
                  state->fansGroupNames.value(anchorId, group.value(QStringLiteral("name")).toString()) },
                { QStringLiteral("fansGroupCount"), group.value(QStringLiteral("members")).toArray().size() },
                { QStringLiteral("myOvertime"), double(myOvertime) },
                { QStringLiteral("anchorName"),
                    person(server, anchorId).value(QStringLiteral("nickName")).toString() } });
    });

    server->on(QStringLiteral("LiveRoomCmd.getFansGroupList"), [server](const RLocalRequest& request) {
        const QJsonArray members = socialData(server)
                                       .value(QStringLiteral("fansGroups"))
                                       .toObject()
                                       .value(field(request, "liveUserId"))
                                       .toObject()
                                       .value(QStringLiteral("members"))
                                       .toArray();
        QJsonArray list;
        for (const QJsonValue& value : range(members, number(request, "start"), number(request, "end"))) {
            QJsonObject member = value.toObject();
            const QJsonObject user = person(server, member.take(QStringLiteral("userId")).toString());
            member.insert(QStringLiteral("baseVo"),
                QJsonObject { { QStringLiteral("userId"), user.value(QStringLiteral("userId")) },
                    { QStringLiteral("nickName"), user.value(QStringLiteral("nickName")) },
                    { QStringLiteral("headUrl"), headUrlOf(server, user) } });
            list.append(member);
        }
        return ok(request.command, { { QStringLiteral("list"), list } });
    });

    // Renames the fans group of the signed-in anchor.
    server->on(QStringLiteral("LiveRoomCmd.setFansGroupName"), [state](const RLocalRequest& request) {
        const QString name = field(request, "name").trimmed();
        if (name.isEmpty() || name.size() > 8) {
            return failed(kStateBadName, QStringLiteral("守护团名称需为1到8个字"));
        }
        state->fansGroupNames.insert(request.userId, name);
        return ok(request.command);
    });
}

void installRankCommands(RLocalServer* server)
{
    server->on(QStringLiteral("CenterCmd.getLiveRoomRankList"), [server](const RLocalRequest& request) {
        // A room the world does not know (none named) is the asking anchor's own.
        QString roomId = field(request, "roomId");
        if (roomId.isEmpty() || server->world().room(roomId).isEmpty()) {
            roomId = person(server, request.userId).value(QStringLiteral("roomId")).toString();
        }
        const QJsonArray ranks = RLocalRoomLedger::rankList(*server, roomId, number(request, "rankType"));
        QJsonArray list;
        for (int i = 0; i < ranks.size(); ++i) {
            const QJsonObject entry = ranks.at(i).toObject();
            const QJsonObject user = person(server, entry.value(QStringLiteral("userId")).toString());
            list.append(QJsonObject { { QStringLiteral("rank"), i + 1 },
                { QStringLiteral("rankScore"), entry.value(QStringLiteral("rankScore")).toDouble() },
                { QStringLiteral("userId"), user.value(QStringLiteral("userId")) },
                { QStringLiteral("roomId"), field(request, "roomId") },
                { QStringLiteral("funLevel"), user.value(QStringLiteral("funLevel")).toInt() },
                { QStringLiteral("vipLevel"), user.value(QStringLiteral("vipLevel")).toInt() },
                { QStringLiteral("isAnonymous"), entry.value(QStringLiteral("isAnonymous")).toBool() },
                { QStringLiteral("userName"), user.value(QStringLiteral("nickName")) },
                { QStringLiteral("headUrl"), user.value(QStringLiteral("headUrl")) } });
        }
        return ok(request.command,
            { { QStringLiteral("totalRank"), ranks.size() },
                { QStringLiteral("list"), range(list, number(request, "start"), number(request, "end")) } });
    });

    server->on(QStringLiteral("RoomCmd.getNobleList"), [server](const RLocalRequest& request) {
        const QJsonArray nobles = socialData(server).value(QStringLiteral("nobles")).toArray();
        QJsonArray list;
        for (const QJsonValue& value : page(nobles, number(request, "index"), kNoblePageSize)) {
            const QJsonObject entry = value.toObject();
            const QJsonObject user = person(server, entry.value(QStringLiteral("userId")).toString());
            list.append(QJsonObject {
                { QStringLiteral("isWarriorCloak"), entry.value(QStringLiteral("isWarriorCloak")).toBool() },
                { QStringLiteral("userBase"),
                    QJsonObject { { QStringLiteral("userId"), user.value(QStringLiteral("userId")) },
                        { QStringLiteral("nickName"), user.value(QStringLiteral("nickName")) },
                        { QStringLiteral("headUrl"), headUrlOf(server, user) },
                        { QStringLiteral("headFrameId"), entry.value(QStringLiteral("headFrameId")).toString() },
                        { QStringLiteral("nobleId"), entry.value(QStringLiteral("nobleId")).toInt() },
                        { QStringLiteral("funLevel"), user.value(QStringLiteral("funLevel")).toInt() } } } });
        }
        return ok(
            request.command, { { QStringLiteral("nobleSize"), nobles.size() }, { QStringLiteral("nobleList"), list } });
    });

    server->on(QStringLiteral("HongBaoRainCmd.getHongBaoRainRank"), [server](const RLocalRequest& request) {
        QJsonArray list;
        for (const QJsonValue& value : socialData(server).value(QStringLiteral("rainRanks")).toArray()) {
            const QJsonObject user = person(server, value.toObject().value(QStringLiteral("userId")).toString());
            list.append(QJsonObject { { QStringLiteral("userId"), user.value(QStringLiteral("userId")) },
                { QStringLiteral("nickName"), user.value(QStringLiteral("nickName")) },
                { QStringLiteral("headUrl"), user.value(QStringLiteral("headUrl")) },
                { QStringLiteral("gotNum"), value.toObject().value(QStringLiteral("gotNum")).toInt() } });
        }
        return ok(request.command, { { QStringLiteral("rankList"), list } });
    });
}

void schedulePushes(RLocalServer* server, const QSharedPointer<SocialState>& state, int client, const QString& userId,
    const QJsonArray& pushes);

void installPotentialCommands(RLocalServer* server, const QSharedPointer<SocialState>& state)
{
    server->on(QStringLiteral("PotentialUserCmd.getList"), [server](const RLocalRequest& request) {
        QJsonArray list;
        bool order = false;
        request.message->getBool(QStringLiteral("order"), order, false);
        const QJsonArray all = potentialUsersOf(
            socialData(server).value(QStringLiteral("potentialUsers")).toArray(), number(request, "type"), order);
        for (const QJsonValue& value : page(all, number(request, "index"), kPotentialPageSize)) {
            QJsonObject entry = value.toObject();
            const QJsonObject user = person(server, entry.value(QStringLiteral("userId")).toString());
            entry.insert(QStringLiteral("nickName"), user.value(QStringLiteral("nickName")));
            entry.insert(QStringLiteral("headUrl"), headUrlOf(server, user));
            list.append(entry);
        }
        return ok(request.command, { { QStringLiteral("list"), list } });
    });

    server->on(QStringLiteral("PotentialUserCmd.getPotentialUserList"), [server](const RLocalRequest& request) {
        QJsonArray list;
        for (QJsonObject entry : libraryRows(socialData(server), number(request, "type"))) {
            const QJsonObject user = person(server, entry.value(QStringLiteral("userId")).toString());
            entry.insert(QStringLiteral("nickName"), user.value(QStringLiteral("nickName")));
            entry.insert(QStringLiteral("headUrl"), headUrlOf(server, user));
            list.append(entry);
        }
        return ok(request.command, { { QStringLiteral("list"), list } });
    });

    // "data" true hides the home window's potential-user tab. The anchor's
    // start-up ends with this request: the home window's pushes follow it.
    server->on(QStringLiteral("PotentialUserCmd.getHideFlag"), [server, state](const RLocalRequest& request) {
        const QJsonObject social = socialData(server);
        // Only a signed-in client has a home window to push to.
        if (!request.userId.isEmpty()) {
            schedulePushes(
                server, state, request.client, request.userId, social.value(QStringLiteral("homePushes")).toArray());
        }
        return ok(request.command,
            { { QStringLiteral("data"), social.value(QStringLiteral("hidePotentialUsers")).toBool() } });
    });
    // When the anchor's live ends (the anchor leaves its own live room), the
    // home window hears the live assistant's weekly figures again, now with
    // that live's air time and gifts ("liveEndPushes").
    QObject::connect(server, &RLocalServer::sigReplied, server,
        [server, state](const RLocalRequest& request, const RRServerResponse& response) {
            if (request.command != QLatin1String("RoomCmd.leave") || !response.isSuccess() || request.userId.isEmpty()
                || RLocalRoomLedger::anchorOfRoom(*server, field(request, "roomId")) != request.userId) {
                return;
            }
            schedulePushes(server, state, request.client, request.userId,
                socialData(server).value(QStringLiteral("liveEndPushes")).toArray());
        });
    // The information library entry: shown unless "type" is 0, with a line of
    // text whose "%1" is the number of users the library holds today, the very
    // rows the entry opens (the library window's list).
    server->on(QStringLiteral("PotentialUserCmd.getHidePotentialFlag"), [server](const RLocalRequest& request) {
        const QJsonObject social = socialData(server);
        QJsonObject library = social.value(QStringLiteral("potentialLibrary")).toObject();
        const int listed = libraryRows(social, kLibraryListType).size();
        const QString line = library.value(QStringLiteral("potentialMsg")).toString();
        if (line.contains(QLatin1String("%1"))) {
            library.insert(QStringLiteral("potentialMsg"), line.arg(listed));
        }
        return ok(request.command, library);
    });
    // The live room a programme of a subscription is shown in.
    server->on(QStringLiteral("ActivityCmd.getShowConfigOpenLiveRoomId"), [server](const RLocalRequest& request) {
        qint32 configId = 0;
        request.message->getInt32(QStringLiteral("configId"), configId, 0);
        const QString roomId = socialData(server)
                                   .value(QStringLiteral("showConfigRooms"))
                                   .toObject()
                                   .value(QString::number(configId))
                                   .toString();
        if (roomId.isEmpty()) {
            return failed(4177, QStringLiteral("节目还未开播"));
        }
        return ok(request.command, { { QStringLiteral("data"), roomId } });
    });
}

// Broadcasts for one connection, each {"delayMs", "name", "fields"}, sent once
// the reply that scheduled them is out.
// Whether the weekly rows (of the message id) that a push of the live
// assistant's figures announces are all read by the user: then the push
// would tell of nothing new.
bool weekRowsRead(RLocalServer* server, const SocialState& state, const QString& userId, const QString& msgId)
{
    bool any = false;
    const QJsonObject tabs = socialData(server).value(QStringLiteral("messages")).toObject();
    for (auto tab = tabs.constBegin(); tab != tabs.constEnd(); ++tab) {
        for (const QJsonValue& value : tab.value().toArray()) {
            const QJsonObject row = value.toObject();
            if (!row.value(QStringLiteral("weekOnAir")).toBool()
                || row.value(QStringLiteral("msgId")).toString() != msgId) {
                continue;
            }
            if (!isRead(state, userId, withWeekFigures(server, userId, row))) {
                return false;
            }
            any = true;
        }
    }
    return any;
}

void schedulePushes(RLocalServer* server, const QSharedPointer<SocialState>& state, int client, const QString& userId,
    const QJsonArray& pushes)
{
    for (const QJsonValue& value : pushes) {
        const QJsonObject push = value.toObject();
        const QString name = push.value(QStringLiteral("name")).toString();
        const QJsonObject fields = push.value(QStringLiteral("fields")).toObject();
        if (name.isEmpty()) {
            continue;
        }
        QTimer::singleShot(qMax(0, push.value(QStringLiteral("delayMs")).toInt()), server,
            [server, state, client, userId, name, fields] {
                if (fields.value(QStringLiteral("weekOnAir")).toBool()
                    && weekRowsRead(server, *state, userId, fields.value(QStringLiteral("msgId")).toString())) {
                    return;
                }
                RProtoBufMessage message;
                message.make(name.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"), name);
                message.fromJsonObject(withWeekFigures(server, userId, fields));
                server->pushTo(client, name, message);
            });
    }
}

// Users whose name or id holds the keyword; anchors are the users with a room.
QJsonArray searchUsers(RLocalServer* server, const QString& keyword, const QString& skipId, bool anchors)
{
    QJsonArray found;
    for (const QJsonObject& user : everyone(server)) {
        const QString userId = user.value(QStringLiteral("userId")).toString();
        const bool anchor = user.contains(QStringLiteral("roomId"));
        if (userId == skipId || anchor != anchors || keyword.isEmpty()
            || !(userId.contains(keyword) || user.value(QStringLiteral("nickName")).toString().contains(keyword))) {
            continue;
        }
        found.append(QJsonObject { { QStringLiteral("userId"), userId }, { QStringLiteral("userIdCute"), QString() },
            { QStringLiteral("nickname"), user.value(QStringLiteral("nickName")) },
            { QStringLiteral("headUrl"), headUrlOf(server, user) },
            { QStringLiteral("sex"), user.value(QStringLiteral("sex")).toInt() },
            { QStringLiteral("age"), user.value(QStringLiteral("age")).toInt() },
            { QStringLiteral("anchorLevel"), user.value(QStringLiteral("liveLevel")).toInt() },
            { QStringLiteral("roomId"), user.value(QStringLiteral("roomId")) } });
    }
    return found;
}

void installSearchCommands(RLocalServer* server)
{
    server->on(QStringLiteral("CenterCmd.getRecommendUserInfoList"), [server](const RLocalRequest& request) {
        const QJsonArray found = searchUsers(
            server, field(request, "keyword"), field(request, "overLookUserId"), number(request, "type") == 2);
        return ok(request.command,
            { { QStringLiteral("list"), range(found, number(request, "start"), number(request, "end")) } });
    });

    server->on(QStringLiteral("CenterCmd.searchAnchorList"), [server](const RLocalRequest& request) {
        const QJsonArray found = searchUsers(server, field(request, "keyword"), field(request, "overLookUserId"), true);
        const QJsonArray page = range(found, number(request, "start"), number(request, "end"));
        // The anchor link's records: the anchor, its room and the room's union.
        QJsonArray dataList;
        for (const QJsonValue& value : page) {
            const QJsonObject user = value.toObject();
            const QString anchorId = user.value(QStringLiteral("userId")).toString();
            const QJsonObject known = server->world().user(anchorId);
            const QString roomId = user.value(QStringLiteral("roomId")).toString();
            dataList.append(QJsonObject { { QStringLiteral("anchorId"), anchorId },
                { QStringLiteral("roomId"), roomId },
                { QStringLiteral("nickName"), user.value(QStringLiteral("nickname")) },
                { QStringLiteral("headUrl"), user.value(QStringLiteral("headUrl")) },
                { QStringLiteral("headFramId"), known.value(QStringLiteral("headFrameId")).toVariant().toString() },
                { QStringLiteral("unionId"), server->world().room(roomId).value(QStringLiteral("unionId")).toString() },
                { QStringLiteral("anchorIdCute"), known.value(QStringLiteral("userIdCute")).toString() } });
        }
        return ok(request.command, { { QStringLiteral("list"), page }, { QStringLiteral("dataList"), dataList } });
    });
}

} // namespace

void installLocalSocialCommands(RLocalServer& server)
{
    const auto state = QSharedPointer<SocialState>::create();
    installMessageCommands(&server, state);
    installFansCommands(&server, state);
    installRankCommands(&server);
    installPotentialCommands(&server, state);
    installSearchCommands(&server);
}
