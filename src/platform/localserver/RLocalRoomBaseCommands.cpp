// Answers of the embedded server about a room's base record: its title, its
// channel and its anchor. Rooms are the world's "rooms.json" entries, the
// channel rooms of "pk.json", and an anchor's own room "LD"/"LR"/"LP" + the
// anchor's user id, titled after the anchor (the signed-in anchor's own room
// by "room.json").
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using localreply::failed;
using localreply::field;
using localreply::kStateNoSuchRoom;
using localreply::ok;

// The room's base record; empty when the world has no such room.
QJsonObject roomBase(RLocalServer* server, const RLocalRequest& request, const QString& roomId)
{
    const QJsonObject room = server->world().room(roomId);
    if (!room.isEmpty()) {
        return QJsonObject { { QStringLiteral("roomId"), roomId },
            { QStringLiteral("roomName"), room.value(QStringLiteral("roomName")) },
            { QStringLiteral("anchorId"), room.value(QStringLiteral("anchorId")) },
            { QStringLiteral("unionId"), room.value(QStringLiteral("unionId")).toString() } };
    }
    const QJsonArray unions
        = server->world().readObject(QStringLiteral("pk.json")).value(QStringLiteral("unions")).toArray();
    for (const QJsonValue& entry : unions) {
        for (const QJsonValue& channel : entry.toObject().value(QStringLiteral("rooms")).toArray()) {
            if (channel.toObject().value(QStringLiteral("roomId")).toString() == roomId) {
                return QJsonObject { { QStringLiteral("roomId"), roomId },
                    { QStringLiteral("roomName"), channel.toObject().value(QStringLiteral("roomName")) },
                    { QStringLiteral("unionId"), entry.toObject().value(QStringLiteral("unionId")) } };
            }
        }
    }
    const bool ownKind = roomId.startsWith(QLatin1String("LD")) || roomId.startsWith(QLatin1String("LR"))
        || roomId.startsWith(QLatin1String("LP"));
    const QString anchorId = ownKind ? roomId.mid(2) : QString();
    const QJsonObject anchor = anchorId.isEmpty() ? QJsonObject() : server->world().user(anchorId);
    if (anchor.isEmpty()) {
        return QJsonObject();
    }
    QString name = anchor.value(QStringLiteral("nickName")).toString() + QStringLiteral("的直播间");
    if (anchorId == request.userId) {
        const QString own = server->world()
                                .readObject(QStringLiteral("room.json"))
                                .value(QStringLiteral("ownRoom"))
                                .toObject()
                                .value(QStringLiteral("name"))
                                .toString();
        name = own.isEmpty() ? name : own;
    }
    return QJsonObject { { QStringLiteral("roomId"), roomId }, { QStringLiteral("roomName"), name },
        { QStringLiteral("anchorId"), anchorId }, { QStringLiteral("unionId"), QString() } };
}

} // namespace

void installLocalRoomBaseCommands(RLocalServer& server)
{
    RLocalServer* self = &server;
    server.on(QStringLiteral("RoomCmd.getRoomBase"), [self](const RLocalRequest& request) {
        const QJsonObject base = roomBase(self, request, field(request, "roomId"));
        return base.isEmpty() ? failed(kStateNoSuchRoom, QStringLiteral("房间不存在")) : ok(request.command, base);
    });
}
