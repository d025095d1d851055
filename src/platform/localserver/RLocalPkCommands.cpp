// Answers of the embedded server to PK fights and to unions and channels:
// invitations, the anchors' PK statistics, the fight of a room, the union
// list with its channel rooms, union anchors and grades, the blackboard,
// channel settings and the lobby's room list. The data is the world's
// "pk.json"; channel settings changed by a client are kept while the server runs.
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSharedPointer>
#include <QtDebug>

namespace {

using localreply::failed;
using localreply::field;
using localreply::ok;

constexpr int kStateNoFight = 3040;
constexpr int kStateNoSuchUnion = 3301;

struct PkWorld
{
    QJsonObject data;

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

void installFightCommands(RLocalServer& server, const QSharedPointer<PkWorld>& world)
{
    // Answers that only acknowledge.
    for (const char* command : { "LiveRoomCmd.inviteFight", "LiveRoomCmd.cancelInvite", "LiveRoomCmd.randomInviteFight",
             "LiveRoomCmd.setOpenFight", "LiveRoomCmd.agreeInvite", "LiveRoomCmd.refuseInvite",
             "LiveRoomCmd.reparedInvite", "LiveRoomCmd.exitFight" }) {
        server.on(QLatin1String(command), [](const RLocalRequest& request) { return ok(request.command); });
    }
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
    server.on(QStringLiteral("LiveRoomCmd.getSelectedFightFriendList"), [world](const RLocalRequest& request) {
        return ok(request.command, { { QStringLiteral("list"), world->data.value(QStringLiteral("fightFriends")) } });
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
