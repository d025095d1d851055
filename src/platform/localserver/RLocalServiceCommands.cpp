// Answers of the embedded server to the service layer: user profiles and
// options, noble data, the customer-service account, the signed-in account's
// levels, wallet, mute notices, cloak, whitelist, chat bubbles, medals and fans
// groups, room online counts and member pages, the union room's mic order,
// union channels and pretty numbers. The data comes from the world's
// "users.json" and "service.json"; the pictures it names lie in the world
// folder and are served over HTTP.
#include "localserver/RLocalAccountState.h"
#include "localserver/RLocalFriends.h"
#include "localserver/RLocalReply.h"
#include "localserver/RLocalRoomLedger.h"
#include "localserver/RLocalServer.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSet>
#include <QSharedPointer>

namespace {

using localreply::failed;
using localreply::field;
using localreply::kStateNoSuchRoom;
using localreply::kStateNoSuchUser;
using localreply::messageOf;
using localreply::number;
using localreply::success;

// The source of "UserResult.IngotsDealBroadcast" that tells a wealth level reached.
constexpr int kWealthLevelUp = 77;

// What the service commands change while the server runs.
struct ServiceState
{
    QHash<QString, bool> cloaks; // user id -> warrior cloak
    QHash<QString, QString> bubbles; // user id -> chosen chat bubble
    QHash<int, QPair<QString, QString>> entered; // connection -> (its user, the room it entered)
    // user id -> the wealth level reached while the server ran (kept across
    // restarts); taken by the state's writer from any thread.
    QHash<QString, int> reachedLevels;
    // user id -> the wealth points the user has since they grew while the
    // server ran (kept across restarts); guarded by levelsLock too.
    QHash<QString, qint64> wealthPoints;
    QMutex levelsLock;
};

const QString kLevelsSection = QStringLiteral("levels");
const QString kWealthPointsSection = QStringLiteral("wealthPoints");
// The notice type of "BroadcastResult.CommonBroadCast" that tells a user's new wealth level.
constexpr int kWealthLevelNotice = 3;
// No wealth level the world knows lies above this; a kept one that does was not written by the server.
constexpr int kMaxWealthLevel = 1000;

QJsonObject serviceData(RLocalServer* server)
{
    bool ok = false;
    const QByteArray bytes = server->world().readFile(QStringLiteral("service.json"), &ok);
    return ok ? QJsonDocument::fromJson(bytes).object() : QJsonObject();
}

QJsonObject viewer(const QJsonObject& data, const QString& userId)
{
    for (const QJsonValue& value : data.value(QStringLiteral("viewers")).toArray()) {
        if (value.toObject().value(QStringLiteral("userId")).toString() == userId) {
            return value.toObject();
        }
    }
    return QJsonObject();
}

// A user's profile as the user replies carry it; empty for an unknown user.
QJsonObject profile(RLocalServer* server, const ServiceState& state, const QJsonObject& data, const QString& userId)
{
    QJsonObject user = server->world().user(userId);
    if (user.isEmpty()) {
        user = viewer(data, userId);
    }
    if (user.isEmpty()) {
        return user;
    }
    if (user.contains(QStringLiteral("vipLevel"))) {
        user.insert(QStringLiteral("vipLv"), user.take(QStringLiteral("vipLevel")));
    }
    if (!user.contains(QStringLiteral("vipType"))) {
        user.insert(QStringLiteral("vipType"), 0); // no VIP package
    }
    user.remove(QStringLiteral("roomId")); // the anchor's own room, not where the user is
    user.insert(QStringLiteral("userId"), userId);
    user.insert(QStringLiteral("isWarriorCloak"), state.cloaks.value(userId, false));
    // 1 for a friend (or close friend) of the anchor, -1 for anyone else.
    user.insert(QStringLiteral("friendStatus"), RLocalFriends::of(*server)->isFriend(userId) ? 1 : -1);
    // The name the anchor gave a friend comes with every profile of that friend,
    // so a refreshed record keeps showing it.
    const QString remark = RLocalFriends::of(*server)->remark(userId);
    if (!remark.isEmpty()) {
        user.insert(QStringLiteral("friendRemark"), remark);
    }
    const QJsonObject cute = data.value(QStringLiteral("cute")).toObject().value(userId).toObject();
    if (!cute.isEmpty()) {
        user.insert(QStringLiteral("cuteInfo"), cute);
    }
    const QJsonArray fans = data.value(QStringLiteral("fansGroups")).toObject().value(userId).toArray();
    if (!fans.isEmpty()) {
        user.insert(QStringLiteral("fansList"), fans);
    }
    const QJsonArray medals = data.value(QStringLiteral("medals")).toObject().value(userId).toArray();
    if (!medals.isEmpty()) {
        user.insert(QStringLiteral("medals"), medals);
    }
    return user;
}

// The account signed in on the request's connection (the server refuses
// these commands before a sign-in).
QString signedInUser(const ServiceState&, const RLocalRequest& request)
{
    return request.userId;
}

// The room's members: the world's, then the signed-in users who entered the
// room (after the world's, each once).
// Who is in a room now: the audience the world lists for it, but those who
// went out since the live opened, then the people who came in since (the
// room's ledger keeps both), then the users whose connections entered it.
QJsonArray roomMembers(RLocalServer* server, const ServiceState& state, const QJsonObject& data, const QString& roomId)
{
    const RLocalRoomLedger* ledger = RLocalRoomLedger::of(*server);
    const QSet<QString> wentOut = ledger->wentOut(roomId);
    QJsonArray members;
    QSet<QString> listed;
    for (const QJsonValue& member : data.value(QStringLiteral("roomMembers")).toObject().value(roomId).toArray()) {
        const QString memberId = member.toObject().value(QStringLiteral("memberId")).toString();
        if (!wentOut.contains(memberId)) {
            listed.insert(memberId);
            members.append(member);
        }
    }
    const auto add = [&](const QString& userId) {
        if (!userId.isEmpty() && !listed.contains(userId)) {
            listed.insert(userId);
            members.append(QJsonObject { { QStringLiteral("memberId"), userId }, { QStringLiteral("jobId"), 30 },
                { QStringLiteral("score"), 0 } });
        }
    };
    for (const QString& userId : ledger->cameIn(roomId)) {
        add(userId);
    }
    for (auto it = state.entered.constBegin(); it != state.entered.constEnd(); ++it) {
        if (it.value().second == roomId) {
            add(it.value().first);
        }
    }
    return members;
}

bool someoneEntered(const ServiceState& state, const QString& roomId)
{
    for (const QPair<QString, QString>& entry : state.entered) {
        if (entry.second == roomId) {
            return true;
        }
    }
    return false;
}

void installUserCommands(RLocalServer* server, const QSharedPointer<ServiceState>& state)
{
    server->on(QStringLiteral("MyCmd.getUserDetail"), [server, state](const RLocalRequest& request) {
        const QJsonObject data = serviceData(server);
        QJsonObject user = profile(server, *state, data, field(request, "userId"));
        if (user.isEmpty()) {
            return failed(kStateNoSuchUser, QStringLiteral("用户不存在"));
        }
        user.insert(QStringLiteral("livefocus"), false);
        // The room the user is in, when the world says so.
        const QString where
            = data.value(QStringLiteral("whereabouts")).toObject().value(field(request, "userId")).toString();
        if (!where.isEmpty()) {
            user.insert(QStringLiteral("details"), QJsonObject { { QStringLiteral("roomId"), where } });
        }
        return success(messageOf(request.command, user));
    });

    server->on(QStringLiteral("MyCmd.getUserOptList"), [server, state](const RLocalRequest& request) {
        const QJsonObject data = serviceData(server);
        QJsonArray list;
        for (const QString& userId : request.message->getRepeatedString(QStringLiteral("userIds"))) {
            const QJsonObject user = profile(server, *state, data, userId);
            if (!user.isEmpty()) {
                list.append(user);
            }
        }
        return success(messageOf(request.command, QJsonObject { { QStringLiteral("list"), list } }));
    });

    server->on(QStringLiteral("NobleCmd.getNobleInfo"), [server](const RLocalRequest& request) {
        QJsonObject noble
            = serviceData(server).value(QStringLiteral("nobles")).toObject().value(field(request, "userId")).toObject();
        if (noble.contains(QStringLiteral("overTimeInDays"))) {
            noble.insert(QStringLiteral("overTime"),
                double(RLocalWorld::timeOf(noble, QStringLiteral("overTime"), QDateTime::currentMSecsSinceEpoch())));
            noble.remove(QStringLiteral("overTimeInDays"));
        }
        return success(messageOf(request.command, noble));
    });

    server->on(QStringLiteral("BagCmd.getWeekStarGifts"), [server](const RLocalRequest& request) {
        const QJsonArray ids = serviceData(server).value(QStringLiteral("weekStarGifts")).toArray();
        return success(messageOf(request.command, QJsonObject { { QStringLiteral("datas"), ids } }));
    });

    server->on(QStringLiteral("MyCmd.getFirstCustomerService"), [server](const RLocalRequest& request) {
        const QString id = serviceData(server).value(QStringLiteral("customerService")).toString();
        return success(messageOf(request.command, QJsonObject { { QStringLiteral("userId"), id } }));
    });
}

void installAccountCommands(RLocalServer* server, const QSharedPointer<ServiceState>& state)
{
    const auto perUser = [server, state](const char* key) {
        const QString section = QLatin1String(key);
        return [server, state, section](const RLocalRequest& request) {
            const QJsonObject data = serviceData(server);
            const QJsonObject fields = data.value(section).toObject().value(signedInUser(*state, request)).toObject();
            return success(messageOf(request.command, fields));
        };
    };
    server->on(QStringLiteral("MyCmd.getMyLevelInfo"), perUser("levels"));
    // The wallet changes with the gifts sent: RLocalGiftCommands.cpp answers it.
    server->on(QStringLiteral("UserDetailCmd.getMuteMsg"), perUser("muteMessages"));

    server->on(QStringLiteral("MyCmd.checkSimplePwd"),
        [](const RLocalRequest& request) { return success(messageOf(request.command)); });

    server->on(QStringLiteral("UserCmd.updateWarriorCloak"), [state](const RLocalRequest& request) {
        bool on = false;
        request.message->getBool(QStringLiteral("warriorCloak"), on, false);
        state->cloaks.insert(signedInUser(*state, request), on);
        return success(messageOf(request.command));
    });

    server->on(QStringLiteral("RoomCmd.isSuperHighDefinitionWhiteList"), [server, state](const RLocalRequest& request) {
        const QJsonArray list = serviceData(server).value(QStringLiteral("superHighDefinition")).toArray();
        const bool allowed = list.contains(QJsonValue(signedInUser(*state, request)));
        return success(messageOf(request.command, QJsonObject { { QStringLiteral("data"), allowed } }));
    });

    server->on(QStringLiteral("MyCmd.getMyBubbleInfo"), [server, state](const RLocalRequest& request) {
        const QString userId = signedInUser(*state, request);
        QJsonObject bubble = serviceData(server).value(QStringLiteral("bubbles")).toObject().value(userId).toObject();
        if (state->bubbles.contains(userId)) {
            bubble.insert(QStringLiteral("useBubble"), state->bubbles.value(userId));
        }
        return success(messageOf(request.command, bubble));
    });

    server->on(QStringLiteral("MyCmd.setUseBubble"), [state](const RLocalRequest& request) {
        state->bubbles.insert(signedInUser(*state, request), field(request, "bubbleId"));
        return success(messageOf(request.command));
    });

    server->on(QStringLiteral("UserItemsCmd.getMyMedalInfo"), [server](const RLocalRequest& request) {
        const QJsonArray medals
            = serviceData(server).value(QStringLiteral("medals")).toObject().value(field(request, "userId")).toArray();
        return success(messageOf(request.command, QJsonObject { { QStringLiteral("ownMedalInfos"), medals } }));
    });

    server->on(QStringLiteral("LiveRoomCmd.getMyFansGroupData"), [server, state](const RLocalRequest& request) {
        const QJsonArray list = serviceData(server)
                                    .value(QStringLiteral("fansGroups"))
                                    .toObject()
                                    .value(signedInUser(*state, request))
                                    .toArray();
        return success(messageOf(request.command, QJsonObject { { QStringLiteral("list"), list } }));
    });

    server->on(QStringLiteral("LiveRoomCmd.isInFansGroup"), [server](const RLocalRequest& request) {
        const QString anchorId = field(request, "liveUserId");
        const QJsonArray list = serviceData(server)
                                    .value(QStringLiteral("fansGroups"))
                                    .toObject()
                                    .value(field(request, "targetId"))
                                    .toArray();
        int days = 0;
        for (const QJsonValue& entry : list) {
            if (entry.toObject().value(QStringLiteral("anchorId")).toString() == anchorId) {
                days = entry.toObject().value(QStringLiteral("buyFansMaxDay")).toInt();
            }
        }
        return success(messageOf(request.command, QJsonObject { { QStringLiteral("buyFansMaxDay"), days } }));
    });
}

void installRoomCommands(RLocalServer* server, const QSharedPointer<ServiceState>& state)
{
    // Who entered which room, as the room commands answered.
    QObject::connect(server, &RLocalServer::sigReplied, server,
        [state](const RLocalRequest& request, const RRServerResponse& response) {
            if (request.command == QLatin1String("RoomCmd.enter") && response.isSuccess()
                && !request.userId.isEmpty()) {
                state->entered.insert(request.client, qMakePair(request.userId, field(request, "roomId")));
            } else if ((request.command == QLatin1String("RoomCmd.leave")
                           && state->entered.value(request.client).second == field(request, "roomId"))
                || request.command == QLatin1String("UserCmd.offline")) {
                state->entered.remove(request.client);
            }
        });
    QObject::connect(
        server, &RLocalServer::sigClientDisconnected, server, [state](int client) { state->entered.remove(client); });

    // The scenarios' entries and leaves, and the people a step has act in a
    // room, go by the same members as the member pages.
    server->setRoomAudience([server, state](const QString& roomId) {
        QStringList ids;
        for (const QJsonValue& member : roomMembers(server, *state, serviceData(server), roomId)) {
            ids.append(member.toObject().value(QStringLiteral("memberId")).toString());
        }
        return ids;
    });

    server->on(QStringLiteral("RoomCmd.getOnlines"), [server, state](const RLocalRequest& request) {
        const QJsonObject data = serviceData(server);
        QJsonArray counts;
        for (const QString& roomId : request.message->getRepeatedString(QStringLiteral("roomIds"))) {
            counts.append(roomMembers(server, *state, data, roomId).size());
        }
        return success(messageOf(request.command, QJsonObject { { QStringLiteral("datas"), counts } }));
    });

    // Members start..end-1, counted from 1.
    server->on(QStringLiteral("RoomCmd.getOnlineMembers"), [server, state](const RLocalRequest& request) {
        const QString roomId = field(request, "roomId");
        const QJsonObject data = serviceData(server);
        // A room of the world, or an anchor's own live room with members of its own.
        if (server->world().room(roomId).isEmpty()
            && !data.value(QStringLiteral("roomMembers")).toObject().contains(roomId)
            && !someoneEntered(*state, roomId)) {
            return failed(kStateNoSuchRoom, QStringLiteral("房间不存在"));
        }
        const QJsonArray all = roomMembers(server, *state, data, roomId);
        const int first = qMax(1, number(request, "start"));
        const int end = qMin(number(request, "end"), all.size() + 1);
        QJsonArray members;
        for (int i = first; i < end; ++i) {
            QJsonObject member = all.at(i - 1).toObject();
            const QString memberId = member.value(QStringLiteral("memberId")).toString();
            QJsonObject user = profile(server, *state, data, memberId);
            user.remove(QStringLiteral("userId"));
            for (auto it = user.constBegin(); it != user.constEnd(); ++it) {
                member.insert(it.key(), it.value());
            }
            members.append(member);
        }
        return success(messageOf(request.command, QJsonObject { { QStringLiteral("members"), members } }));
    });

    // A channel's audience is counted from its members as the member pages
    // list them (the host among them once entered), so that the two agree.
    server->on(QStringLiteral("ChannelCmd.getFunUnionChannelList"), [server, state](const RLocalRequest& request) {
        const QJsonObject data = serviceData(server);
        const QJsonObject union_
            = data.value(QStringLiteral("unions")).toObject().value(field(request, "unionId")).toObject();
        QJsonArray channels = union_.value(QStringLiteral("channels")).toArray();
        for (int i = 0; i < channels.size(); ++i) {
            QJsonObject channel = channels.at(i).toObject();
            const QString roomId = channel.value(QStringLiteral("roomId")).toString();
            channel.insert(QStringLiteral("online"), roomMembers(server, *state, data, roomId).size());
            channels.replace(i, channel);
        }
        return success(messageOf(request.command, QJsonObject { { QStringLiteral("channelInfo"), channels } }));
    });

    server->on(QStringLiteral("UnionCmd.getUnionCuteInfo"), [server](const RLocalRequest& request) {
        QJsonObject union_ = serviceData(server)
                                 .value(QStringLiteral("unions"))
                                 .toObject()
                                 .value(field(request, "unionId"))
                                 .toObject();
        union_.remove(QStringLiteral("channels"));
        return success(messageOf(request.command, union_));
    });
}

// A user's wealth points grow by what the user spent (in another room, say):
// the world's record of the user ("funPoint" of "users.json") takes them, and
// when they reach the next level of the wealth level table
// ("dataTable/FunLevel.json", "minPoint") the record takes the highest level
// they reach, and every room hears of it ("BroadcastResult.CommonBroadCast" of
// notice type 3: the name, the level the user had, the new level's name and
// the new level). Points short of the next level tell nothing, and a level
// once reached is not told again. Points and levels are kept across restarts.
//   {"at": 64000, "wealthPoints": {"userId": "10003", "points": 300, "inRoomId": "LP10002"}}
void installWealthPoints(RLocalServer& server, const QSharedPointer<ServiceState>& state, RLocalAccountState* kept)
{
    RLocalServer* self = &server;
    const QJsonObject keptPoints = kept->restored(kWealthPointsSection).toObject();
    for (auto it = keptPoints.constBegin(); it != keptPoints.constEnd(); ++it) {
        QJsonObject user = server.world().user(it.key());
        double points = 0;
        if (!user.isEmpty() && RLocalAccountState::plainNumber(it.value(), &points) && points >= 0) {
            user.insert(QStringLiteral("funPoint"), points);
            server.world().setUser(it.key(), user);
            state->wealthPoints.insert(it.key(), qint64(points));
        }
    }
    kept->keep(kWealthPointsSection, [state] {
        QMutexLocker locker(&state->levelsLock);
        QJsonObject points;
        for (auto it = state->wealthPoints.constBegin(); it != state->wealthPoints.constEnd(); ++it) {
            points.insert(it.key(), double(it.value()));
        }
        return QJsonValue(points);
    });
    // The table's levels by the points they start at.
    const QJsonArray rows = QJsonDocument::fromJson(server.world().readFile(QStringLiteral("dataTable/FunLevel.json")))
                                .object()
                                .value(QStringLiteral("rows"))
                                .toArray();
    QList<QJsonObject> levels;
    for (const QJsonValue& row : rows) {
        levels << row.toObject();
    }
    server.onScenarioStep(QStringLiteral("wealthPoints"), [self, state, kept, levels](const QJsonObject& step) {
        const QJsonObject fields = step.value(QStringLiteral("wealthPoints")).toObject();
        const QString userId = fields.value(QStringLiteral("userId")).toString();
        const qint64 spent = qint64(fields.value(QStringLiteral("points")).toDouble());
        QJsonObject user = self->world().user(userId);
        if (user.isEmpty() || spent <= 0) {
            qInfo() << "RLocalServer: no wealth points for" << userId;
            return;
        }
        const qint64 points = qint64(user.value(QStringLiteral("funPoint")).toDouble()) + spent;
        const int had = user.value(QStringLiteral("funLevel")).toInt();
        int reached = had;
        QString name;
        for (const QJsonObject& row : levels) {
            const int level = row.value(QStringLiteral("level")).toInt();
            if (level > reached && qint64(row.value(QStringLiteral("minPoint")).toDouble()) <= points) {
                reached = level;
                name = row.value(QStringLiteral("levelName")).toString();
            }
        }
        user.insert(QStringLiteral("funPoint"), double(points));
        user.insert(QStringLiteral("funLevel"), reached);
        self->world().setUser(userId, user);
        {
            QMutexLocker locker(&state->levelsLock);
            state->wealthPoints.insert(userId, points);
            if (reached > had) {
                state->reachedLevels.insert(userId, reached);
            }
        }
        kept->changed();
        if (reached == had) {
            return;
        }
        self->playStep(QJsonObject { { QStringLiteral("broadcast"), QStringLiteral("BroadcastResult.CommonBroadCast") },
            { QStringLiteral("message"),
                QJsonObject { { QStringLiteral("noticType"), kWealthLevelNotice }, { QStringLiteral("userId"), userId },
                    { QStringLiteral("inRoomId"), fields.value(QStringLiteral("inRoomId")).toString() },
                    { QStringLiteral("msgParam"),
                        QJsonArray { user.value(QStringLiteral("nickName")).toString(), QString::number(had), name,
                            QString::number(reached) } } } } });
    });
}

} // namespace

void installLocalServiceCommands(RLocalServer& server)
{
    auto state = QSharedPointer<ServiceState>::create();
    RLocalServer* self = &server;
    installUserCommands(self, state);
    installAccountCommands(self, state);
    installRoomCommands(self, state);
    // The wealth levels the world's users reached while the server ran are
    // kept (the section "levels": user id -> level) and are theirs again at
    // the next start.
    RLocalAccountState* kept = RLocalAccountState::of(server);
    const QJsonObject keptLevels = kept->restored(kLevelsSection).toObject();
    for (auto it = keptLevels.constBegin(); it != keptLevels.constEnd(); ++it) {
        QJsonObject user = server.world().user(it.key());
        double level = 0;
        if (!user.isEmpty() && RLocalAccountState::plainNumber(it.value(), &level) && level >= 0
            && level <= kMaxWealthLevel) {
            user.insert(QStringLiteral("funLevel"), int(level));
            server.world().setUser(it.key(), user);
            state->reachedLevels.insert(it.key(), int(level));
        }
    }
    kept->keep(kLevelsSection, [state] {
        QMutexLocker locker(&state->levelsLock);
        QJsonObject levels;
        for (auto it = state->reachedLevels.constBegin(); it != state->reachedLevels.constEnd(); ++it) {
            levels.insert(it.key(), it.value());
        }
        return QJsonValue(levels);
    });
    installWealthPoints(server, state, kept);
    // The anchor of a live room reaches the next wealth level: the world's
    // record of the anchor takes it, and the anchor hears the level it now
    // has, one above the one it had:
    //   {"at": 54000, "levelUp": {"roomId": "LP10001", "ingots": 1200, "num": 1}}
    // It plays only when the anchor's level record ("levels" of service.json)
    // has no wealth points left to the next level; otherwise the anchor stays
    // at the level every other figure gives.
    server.onScenarioStep(QStringLiteral("levelUp"), [self, state, kept](const QJsonObject& step) {
        QJsonObject fields = step.value(QStringLiteral("levelUp")).toObject();
        const QString roomId = fields.take(QStringLiteral("roomId")).toString();
        const QString anchorId = roomId.startsWith(QLatin1String("LP")) ? roomId.mid(2) : QString();
        QJsonObject anchor = self->world().user(anchorId);
        if (anchor.isEmpty()) {
            return;
        }
        const QJsonValue pointsLeft = serviceData(self)
                                          .value(QStringLiteral("levels"))
                                          .toObject()
                                          .value(anchorId)
                                          .toObject()
                                          .value(QStringLiteral("funLevelNextPoint"));
        if (!pointsLeft.isDouble() || pointsLeft.toDouble() > 0) {
            qInfo() << "RLocalServer: no wealth level reached by" << anchorId << "points left" << pointsLeft.toDouble();
            return;
        }
        const int level = anchor.value(QStringLiteral("funLevel")).toInt() + 1;
        anchor.insert(QStringLiteral("funLevel"), level);
        self->world().setUser(anchorId, anchor);
        {
            QMutexLocker locker(&state->levelsLock);
            state->reachedLevels.insert(anchorId, level);
        }
        kept->changed();
        fields.insert(QStringLiteral("source"), kWealthLevelUp);
        fields.insert(QStringLiteral("target"), QString::number(level));
        self->pushToUser(anchorId, QStringLiteral("UserResult.IngotsDealBroadcast"),
            *messageOf(QStringLiteral("UserResult.IngotsDealBroadcast"), fields));
    });
}
