// Answers of the embedded server to PK fights and to unions and channels:
// invitations (a friend invitation and a random match are followed by the
// broadcasts of a simulated opponent who does not accept), the anchors' PK statistics, the fight of a room, the union
// list with its channel rooms, union anchors and grades, the blackboard,
// channel settings and the lobby's room list. The data is the world's
// "pk.json"; channel settings changed by a client are kept while the server runs.
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSharedPointer>
#include <QTimer>
#include <QtDebug>
#include <functional>

namespace {

using localreply::failed;
using localreply::field;
using localreply::ok;

constexpr int kStateNoFight = 3040;
constexpr int kStateNoSuchUnion = 3301;
constexpr int kStateBadInvitee = 3062;

struct PkWorld
{
    QJsonObject data;
    // Per inviting user: the number of the invitation whose broadcasts are
    // still to come, bumped by every new invitation and every withdrawal.
    QHash<QString, int> invitations;
    // Per inviting user: the invitation not yet answered.
    QHash<QString, QJsonObject> pending;
    // Random matches asked for so far; picks the next outcome.
    int randomRequests = 0;

    QJsonArray unions() const { return data.value(QStringLiteral("unions")).toArray(); }

    int unionIndex(const QString& unionId) const
    {
        const QJsonArray all = unions();
        for (int i = 0; i < all.size(); ++i) {
            if (all.at(i).toObject().value(QStringLiteral("unionId")).toString() == unionId) {
                return i;
            }
        }
        return -1;
    }

    QJsonObject unionOf(const QString& unionId) const
    {
        const int index = unionIndex(unionId);
        return index < 0 ? QJsonObject() : unions().at(index).toObject();
    }

    // A room of the union as the union lists show it.
    static QJsonObject listedRoom(const QJsonObject& room)
    {
        return QJsonObject { { QStringLiteral("roomId"), room.value(QStringLiteral("roomId")) },
            { QStringLiteral("roomName"), room.value(QStringLiteral("roomName")) },
            { QStringLiteral("needPwd"), room.value(QStringLiteral("needPwd")) } };
    }

    QJsonArray unionList(bool withMembership) const
    {
        QJsonArray list;
        for (const QJsonValue& value : unions()) {
            const QJsonObject entry = value.toObject();
            QJsonArray rooms;
            for (const QJsonValue& room : entry.value(QStringLiteral("rooms")).toArray()) {
                rooms.append(listedRoom(room.toObject()));
            }
            QJsonObject listed { { QStringLiteral("unionId"), entry.value(QStringLiteral("unionId")) },
                { QStringLiteral("unionName"), entry.value(QStringLiteral("unionName")) },
                { QStringLiteral("rooms"), rooms } };
            if (withMembership) {
                listed.insert(QStringLiteral("isMember"), entry.value(QStringLiteral("isMember")));
            } else {
                listed.insert(QStringLiteral("jobId"), entry.value(QStringLiteral("jobId")));
            }
            list.append(listed);
        }
        return list;
    }

    // Stores one channel setting; texts that read as numbers or flags are kept as such.
    void setRoomValue(const QString& unionId, const QString& roomId, const QString& key, const QString& value)
    {
        const int index = unionIndex(unionId);
        if (index < 0) {
            return;
        }
        QJsonArray all = unions();
        QJsonObject entry = all.at(index).toObject();
        QJsonArray rooms = entry.value(QStringLiteral("rooms")).toArray();
        for (int i = 0; i < rooms.size(); ++i) {
            QJsonObject room = rooms.at(i).toObject();
            if (room.value(QStringLiteral("roomId")).toString() != roomId) {
                continue;
            }
            bool isNumber = false;
            const int number = value.toInt(&isNumber);
            const QJsonValue old = room.value(key);
            if (old.isBool()) {
                room.insert(key, value == QLatin1String("true") || value == QLatin1String("1"));
            } else if (isNumber) {
                room.insert(key, number);
            } else {
                room.insert(key, value);
            }
            rooms.replace(i, room);
        }
        entry.insert(QStringLiteral("rooms"), rooms);
        all.replace(index, entry);
        data.insert(QStringLiteral("unions"), all);
    }
};

// One invitation step as the server announces it to the inviting user.
void pushInviteAction(RLocalServer* server, const QString& userId, const QJsonObject& fields)
{
    RProtoBufMessage message;
    message.make(QStringLiteral("LiveResult.proto"), QStringLiteral("LiveResult.InviteActionBroadcast"));
    message.fromJsonObject(fields);
    server->pushToUser(userId, message.getProtoName(), message);
}

QString nickNameOf(RLocalServer* server, const QString& userId)
{
    return server->world().user(userId).value(QStringLiteral("nickName")).toString();
}

// Runs the step later unless the user's invitation has changed meanwhile.
void later(RLocalServer* server, const QSharedPointer<PkWorld>& world, const QString& userId, int number, int delayMs,
    std::function<void()> step)
{
    QTimer::singleShot(delayMs, server, [world, userId, number, step] {
        if (world->invitations.value(userId) == number)
            step();
    });
}

// A friend invitation is announced, then the simulated friend answers; a
// random match names an opponent who does not answer, or reports that no
// one was found. The timings and outcomes are the world's "invitations".
void installInvitationCommands(RLocalServer& server, const QSharedPointer<PkWorld>& world)
{
    RLocalServer* self = &server;
    server.on(QStringLiteral("LiveRoomCmd.inviteFight"), [self, world](const RLocalRequest& request) {
        const QJsonObject setup
            = world->data.value(QStringLiteral("invitations")).toObject().value(QStringLiteral("friend")).toObject();
        const QString inviterId = request.userId;
        const QString inviteeId = field(request, "inviteeId");
        if (inviteeId.isEmpty() || inviteeId == inviterId) {
            return failed(kStateBadInvitee, QStringLiteral("对方暂时无法接受邀请"));
        }
        qint32 duration = 0;
        request.message->getInt32(QStringLiteral("duration"), duration, 0);
        const int number = ++world->invitations[inviterId];
        const QJsonObject invitation { { QStringLiteral("inviterId"), inviterId },
            { QStringLiteral("inviterName"), nickNameOf(self, inviterId) }, { QStringLiteral("inviteeId"), inviteeId },
            { QStringLiteral("inviteeName"), nickNameOf(self, inviteeId) }, { QStringLiteral("duration"), duration },
            { QStringLiteral("isRandom"), false }, { QStringLiteral("title"), field(request, "title") },
            { QStringLiteral("content"), field(request, "content") },
            { QStringLiteral("waitFightDuration"), setup.value(QStringLiteral("waitFightDuration")).toInt(15) } };
        world->pending.insert(inviterId, invitation);
        later(self, world, inviterId, number, setup.value(QStringLiteral("announceAfterMs")).toInt(1000),
            [self, inviterId, invitation] {
                QJsonObject made = invitation;
                made.insert(QStringLiteral("type"), 0);
                pushInviteAction(self, inviterId, made);
            });
        later(self, world, inviterId, number, setup.value(QStringLiteral("answerAfterMs")).toInt(8000),
            [self, world, inviterId, invitation, setup] {
                QJsonObject answer = invitation;
                answer.insert(QStringLiteral("type"), setup.value(QStringLiteral("answer")).toInt(3));
                ++world->invitations[inviterId];
                world->pending.remove(inviterId);
                pushInviteAction(self, inviterId, answer);
            });
        return ok(request.command);
    });
    server.on(QStringLiteral("LiveRoomCmd.randomInviteFight"), [self, world](const RLocalRequest& request) {
        const QJsonObject setup
            = world->data.value(QStringLiteral("invitations")).toObject().value(QStringLiteral("random")).toObject();
        const QJsonArray outcomes = setup.value(QStringLiteral("outcomes")).toArray();
        const QString inviterId = request.userId;
        const int number = ++world->invitations[inviterId];
        const QString opponent
            = outcomes.isEmpty() ? QString() : outcomes.at(world->randomRequests++ % outcomes.size()).toString();
        const int announceAfterMs = setup.value(QStringLiteral("announceAfterMs")).toInt(1500);
        if (opponent.isEmpty() || opponent == inviterId) {
            // No one found: the client waits out the report's time.
            const int overTime = setup.value(QStringLiteral("inviteOverTime")).toInt(15);
            later(self, world, inviterId, number, announceAfterMs, [self, inviterId, overTime] {
                RProtoBufMessage message;
                message.make(QStringLiteral("LiveResult.proto"), QStringLiteral("LiveResult.FightRandomFailBroadcast"));
                message.fromJsonObject({ { QStringLiteral("inviteOverTime"), overTime } });
                self->pushToUser(inviterId, message.getProtoName(), message);
            });
            return ok(request.command);
        }
        const QJsonObject invitation { { QStringLiteral("inviterId"), inviterId },
            { QStringLiteral("inviterName"), nickNameOf(self, inviterId) }, { QStringLiteral("inviteeId"), opponent },
            { QStringLiteral("inviteeName"), nickNameOf(self, opponent) },
            { QStringLiteral("duration"), setup.value(QStringLiteral("duration")).toInt(300) },
            { QStringLiteral("isRandom"), true },
            { QStringLiteral("waitFightDuration"), setup.value(QStringLiteral("waitFightDuration")).toInt(10) } };
        world->pending.insert(inviterId, invitation);
        later(self, world, inviterId, number, announceAfterMs, [self, inviterId, invitation] {
            QJsonObject made = invitation;
            made.insert(QStringLiteral("type"), 0);
            pushInviteAction(self, inviterId, made);
        });
        later(self, world, inviterId, number, setup.value(QStringLiteral("answerAfterMs")).toInt(8000),
            [self, world, inviterId, invitation] {
                QJsonObject refusal = invitation;
                refusal.insert(QStringLiteral("type"), 3);
                ++world->invitations[inviterId];
                world->pending.remove(inviterId);
                pushInviteAction(self, inviterId, refusal);
            });
        return ok(request.command);
    });
    // A withdrawal ends the pending invitation: its announced steps stop and
    // the inviter hears of the cancel when one was pending.
    server.on(QStringLiteral("LiveRoomCmd.cancelInvite"), [self, world](const RLocalRequest& request) {
        const QString inviterId = request.userId;
        const QString inviteeId = field(request, "inviteeId");
        QJsonObject cancelled = world->pending.value(inviterId);
        if (inviteeId.isEmpty() || cancelled.value(QStringLiteral("inviteeId")).toString() != inviteeId)
            return ok(request.command);
        world->pending.remove(inviterId);
        const int number = ++world->invitations[inviterId];
        cancelled.insert(QStringLiteral("type"), 1);
        later(self, world, inviterId, number, 300,
            [self, inviterId, cancelled] { pushInviteAction(self, inviterId, cancelled); });
        return ok(request.command);
    });
}

void installFightCommands(RLocalServer& server, const QSharedPointer<PkWorld>& world)
{
    // Answers that only acknowledge.
    for (const char* command : { "LiveRoomCmd.setOpenFight", "LiveRoomCmd.agreeInvite", "LiveRoomCmd.refuseInvite",
             "LiveRoomCmd.reparedInvite", "LiveRoomCmd.exitFight" }) {
        server.on(QLatin1String(command), [](const RLocalRequest& request) { return ok(request.command); });
    }
    installInvitationCommands(server, world);
    server.on(QStringLiteral("LiveRoomCmd.checkFightRoom"), [world](const RLocalRequest& request) {
        const bool fighting = world->data.value(QStringLiteral("fights")).toObject().contains(field(request, "roomId"));
        return ok(request.command, { { QStringLiteral("data"), fighting } });
    });
    // Every running fight as its two sides: the inviting room's anchor and the invited one.
    server.on(QStringLiteral("LiveRoomCmd.getAllFightRoomList"), [world](const RLocalRequest& request) {
        const QJsonObject fights = world->data.value(QStringLiteral("fights")).toObject();
        const QJsonObject levels = world->data.value(QStringLiteral("fightLevels")).toObject();
        auto monthLevel = [&levels](const QString& anchorId) {
            return levels.value(anchorId).toObject().value(QStringLiteral("fightMonthLevel")).toInt();
        };
        QJsonArray list;
        for (auto it = fights.constBegin(); it != fights.constEnd(); ++it) {
            const QJsonObject fight = it.value().toObject();
            const QJsonArray sides = fight.value(QStringLiteral("list")).toArray();
            const QString inviterId = fight.value(QStringLiteral("inviterId")).toString();
            const QString inviteeId = fight.value(QStringLiteral("inviteeId")).toString();
            list.append(QJsonObject {
                { QStringLiteral("inviterRoomId"), it.key() },
                { QStringLiteral("inviterId"), inviterId },
                { QStringLiteral("inviterName"), fight.value(QStringLiteral("inviterName")) },
                { QStringLiteral("inviterAvatar"), fight.value(QStringLiteral("inviterAvatar")) },
                { QStringLiteral("inviterMonthLevel"), monthLevel(inviterId) },
                { QStringLiteral("inviteeRoomId"),
                    sides.size() > 1 ? sides.at(1).toObject().value(QStringLiteral("roomId")).toString() : QString() },
                { QStringLiteral("inviteeId"), inviteeId },
                { QStringLiteral("inviteeName"), fight.value(QStringLiteral("inviteeName")) },
                { QStringLiteral("inviteeAvatar"), fight.value(QStringLiteral("inviteeAvatar")) },
                { QStringLiteral("inviteeMonthLevel"), monthLevel(inviteeId) },
            });
        }
        return ok(request.command, { { QStringLiteral("list"), list } });
    });
    // The friend anchors offered for a PK, with their head pictures.
    RLocalServer* self = &server;
    server.on(QStringLiteral("LiveRoomCmd.getSelectedFightFriendList"), [world, self](const RLocalRequest& request) {
        QJsonArray list;
        for (const QJsonValue& id : world->data.value(QStringLiteral("fightFriends")).toArray()) {
            const QString userId = id.toString();
            list.append(QJsonObject { { QStringLiteral("userId"), userId },
                { QStringLiteral("headUrl"), self->world().user(userId).value(QStringLiteral("headUrl")) } });
        }
        return ok(request.command, { { QStringLiteral("list"), list } });
    });
    server.on(QStringLiteral("LiveRoomCmd.getAnchorFightInfo"), [world](const RLocalRequest& request) {
        const QString anchorId = field(request, "anchorId");
        QJsonObject info = world->data.value(QStringLiteral("fightLevels")).toObject().value(anchorId).toObject();
        info.insert(QStringLiteral("anchorId"), anchorId);
        return ok(request.command, info);
    });
    server.on(QStringLiteral("LiveRoomCmd.getLiveRoomFightData"), [world](const RLocalRequest& request) {
        const QString roomId = field(request, "roomId");
        QJsonObject fight = world->data.value(QStringLiteral("fights")).toObject().value(roomId).toObject();
        if (fight.isEmpty()) {
            return failed(kStateNoFight, QStringLiteral("当前没有PK"));
        }
        fight.insert(QStringLiteral("roomId"), roomId);
        return ok(request.command, fight);
    });
}

void installUnionCommands(RLocalServer& server, const QSharedPointer<PkWorld>& world)
{
    RLocalServer* self = &server;
    server.on(QStringLiteral("UnionCmd.getUnionInfo"), [world](const RLocalRequest& request) {
        const QJsonObject entry = world->unionOf(field(request, "unionId"));
        if (entry.isEmpty()) {
            return failed(kStateNoSuchUnion, QStringLiteral("公会不存在"));
        }
        return ok(request.command,
            { { QStringLiteral("unionId"), entry.value(QStringLiteral("unionId")) },
                { QStringLiteral("unionName"), entry.value(QStringLiteral("unionName")) },
                { QStringLiteral("myJobId"), entry.value(QStringLiteral("myJobId")) } });
    });
    server.on(QStringLiteral("ChannelCmd.getChannelList"), [world](const RLocalRequest& request) {
        const QJsonObject entry = world->unionOf(field(request, "unionId"));
        if (entry.isEmpty()) {
            return failed(kStateNoSuchUnion, QStringLiteral("公会不存在"));
        }
        return ok(request.command, { { QStringLiteral("channels"), entry.value(QStringLiteral("rooms")) } });
    });
    server.on(QStringLiteral("LiveRoomCmd.getUnionChannelInfos"), [world](const RLocalRequest& request) {
        return ok(request.command, { { QStringLiteral("list"), world->unionList(true) } });
    });
    server.on(QStringLiteral("LiveRoomCmd.getCompereUnionRoomInfos"), [world](const RLocalRequest& request) {
        return ok(request.command, { { QStringLiteral("list"), world->unionList(false) } });
    });
    server.on(QStringLiteral("LiveRoomCmd.getUnionVideoRoomDetail"), [world](const RLocalRequest& request) {
        const QString roomId = field(request, "roomId");
        for (const QJsonValue& room :
            world->unionOf(field(request, "unionId")).value(QStringLiteral("rooms")).toArray()) {
            if (room.toObject().value(QStringLiteral("roomId")).toString() == roomId) {
                return ok(request.command, room.toObject());
            }
        }
        return failed(kStateNoSuchUnion, QStringLiteral("频道不存在"));
    });
    server.on(QStringLiteral("LiveRoomCmd.getUnionLiveRoomAnchors"), [world](const RLocalRequest& request) {
        const QJsonObject entry = world->unionOf(field(request, "unionId"));
        return ok(request.command, { { QStringLiteral("anchorList"), entry.value(QStringLiteral("anchors")) } });
    });
    server.on(QStringLiteral("MyCmd.getUnionUserOptList"), [self](const RLocalRequest& request) {
        QJsonArray list;
        for (const QString& userId : request.message->getRepeatedString(QStringLiteral("userIds"))) {
            const QJsonObject user = self->world().user(userId);
            if (user.isEmpty()) {
                continue;
            }
            list.append(QJsonObject { { QStringLiteral("userId"), userId },
                { QStringLiteral("nickName"), user.value(QStringLiteral("nickName")) },
                { QStringLiteral("thirdIconUrl"), user.value(QStringLiteral("headUrl")) },
                { QStringLiteral("funLevel"), user.value(QStringLiteral("funLevel")) },
                { QStringLiteral("anchorLevel"), user.value(QStringLiteral("liveLevel")) } });
        }
        return ok(request.command, { { QStringLiteral("list"), list } });
    });
    server.on(QStringLiteral("LiveRoomCmd.getAnchorsLevel"), [world](const RLocalRequest& request) {
        return ok(request.command,
            { { QStringLiteral("anchorsLevelList"), world->data.value(QStringLiteral("anchorsLevel")) } });
    });
    server.on(QStringLiteral("LiveRoomCmd.getCurrentAnchorLevel"), [world](const RLocalRequest& request) {
        return ok(request.command, world->data.value(QStringLiteral("currentAnchorLevel")).toObject());
    });
    server.on(QStringLiteral("UnionCmd.getBlackboard"), [world](const RLocalRequest& request) {
        const QJsonObject entry = world->unionOf(field(request, "unionId"));
        if (entry.isEmpty()) {
            return failed(kStateNoSuchUnion, QStringLiteral("公会不存在"));
        }
        return ok(request.command, { { QStringLiteral("data"), entry.value(QStringLiteral("blackboard")) } });
    });
    server.on(QStringLiteral("ChannelCmd.modifyChannel"), [world](const RLocalRequest& request) {
        const QString unionId = field(request, "unionId");
        if (world->unionIndex(unionId) < 0) {
            return failed(kStateNoSuchUnion, QStringLiteral("公会不存在"));
        }
        const QStringList keys = request.message->getRepeatedString(QStringLiteral("keys"));
        const QStringList values = request.message->getRepeatedString(QStringLiteral("values"));
        for (int i = 0; i < keys.size() && i < values.size(); ++i) {
            world->setRoomValue(unionId, field(request, "roomId"), keys.at(i), values.at(i));
        }
        return ok(request.command);
    });
    server.on(QStringLiteral("CenterCmd.getLiveRoomList"), [self](const RLocalRequest& request) {
        qint32 start = 0;
        qint32 end = 0;
        request.message->getInt32(QStringLiteral("start"), start, 0);
        request.message->getInt32(QStringLiteral("end"), end, 0);
        QStringList roomIds = self->world().roomIds();
        roomIds.sort();
        QJsonArray infos;
        for (int i = qMax(0, start); i < end && i < roomIds.size(); ++i) {
            infos.append(QJsonObject { { QStringLiteral("roomId"), roomIds.at(i) } });
        }
        return ok(request.command, { { QStringLiteral("infos"), infos } });
    });
}

} // namespace

void installLocalPkCommands(RLocalServer& server)
{
    auto world = QSharedPointer<PkWorld>::create();
    bool read = false;
    const QByteArray bytes = server.world().readFile(QStringLiteral("pk.json"), &read);
    if (read) {
        world->data = QJsonDocument::fromJson(bytes).object();
    }
    installFightCommands(server, world);
    installUnionCommands(server, world);
    // A scenario step that starts or ends a room's fight, so that the room's
    // fight data follows a PK the scenario plays:
    //   {"at": 20000, "fight": {"roomId": "20001", "record": {...}}}
    //   {"at": 90000, "fight": {"roomId": "20001"}}   (the fight is over)
    server.onScenarioStep(QStringLiteral("fight"), [world](const QJsonObject& step) {
        const QJsonObject change = step.value(QStringLiteral("fight")).toObject();
        const QString roomId = change.value(QStringLiteral("roomId")).toString();
        if (roomId.isEmpty()) {
            qWarning() << "RLocalServer: fight step without a room ignored";
            return;
        }
        QJsonObject fights = world->data.value(QStringLiteral("fights")).toObject();
        const QJsonObject record = change.value(QStringLiteral("record")).toObject();
        if (record.isEmpty()) {
            fights.remove(roomId);
        } else {
            fights.insert(roomId, record);
        }
        world->data.insert(QStringLiteral("fights"), fights);
    });
}
