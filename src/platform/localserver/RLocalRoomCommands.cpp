// Answers of the embedded server to room entry and exit: entering and
// leaving a room (with its password), opening the own room, the room's base
// data, its data, name and logo, the video's aspect ratio, push address, mic
// list and union-live applicants. Rooms are the world's "rooms.json" entries
// (a channel room names its union), and an anchor's own room "LD"/"LR"/"LP" +
// the anchor's user id; "room.json" holds the own room's name and logo and
// the live and talent times, a channel's "pk.json" entry its halls' settings.
#include "localserver/RLocalReply.h"
#include "localserver/RLocalRoomLedger.h"
#include "localserver/RLocalServer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSharedPointer>

namespace {

using localreply::failed;
using localreply::field;
using localreply::kStateNoSuchRoom;
using localreply::ok;

constexpr int kStateNeedPassword = 3022;
constexpr int kStateWrongPassword = 3023;

struct RoomState
{
    QHash<QString, QSet<int>> present; // room id -> connections inside
};

// The room's world entry; an anchor's own room is made up on the spot.
QJsonObject roomOf(RLocalServer* server, const QString& roomId)
{
    QJsonObject room = server->world().room(roomId);
    if (room.isEmpty() && roomId.size() > 2
        && (roomId.startsWith(QLatin1String("LD")) || roomId.startsWith(QLatin1String("LR"))
            || roomId.startsWith(QLatin1String("LP")))) {
        room.insert(QStringLiteral("roomId"), roomId);
        room.insert(QStringLiteral("anchorId"), roomId.mid(2));
    }
    return room;
}

QJsonObject roomData(RLocalServer* server, const char* section)
{
    bool ok = false;
    const QByteArray bytes = server->world().readFile(QStringLiteral("room.json"), &ok);
    return ok ? QJsonDocument::fromJson(bytes).object().value(QLatin1String(section)).toObject() : QJsonObject();
}

// A channel hall's own settings, as its union's channel list ("pk.json") gives them.
QJsonObject hallSettings(RLocalServer* server, const QString& unionId, const QString& roomId)
{
    bool ok = false;
    const QByteArray bytes = server->world().readFile(QStringLiteral("pk.json"), &ok);
    if (!ok) {
        return QJsonObject();
    }
    for (const QJsonValue& entry : QJsonDocument::fromJson(bytes).object().value(QStringLiteral("unions")).toArray()) {
        if (entry.toObject().value(QStringLiteral("unionId")).toString() != unionId) {
            continue;
        }
        for (const QJsonValue& hall : entry.toObject().value(QStringLiteral("rooms")).toArray()) {
            if (hall.toObject().value(QStringLiteral("roomId")).toString() == roomId) {
                return hall.toObject();
            }
        }
    }
    return QJsonObject();
}

} // namespace

void installLocalRoomCommands(RLocalServer& server)
{
    RLocalServer* self = &server;
    auto state = QSharedPointer<RoomState>::create();

    server.on(QStringLiteral("RoomCmd.enter"), [self, state](const RLocalRequest& request) {
        const QString roomId = field(request, "roomId");
        const QJsonObject room = roomOf(self, roomId);
        if (room.isEmpty()) {
            return failed(kStateNoSuchRoom, QStringLiteral("房间不存在"));
        }
        const QString password = room.value(QStringLiteral("password")).toString();
        if (room.value(QStringLiteral("needPwd")).toBool() && field(request, "password") != password) {
            return field(request, "password").isEmpty() ? failed(kStateNeedPassword, QStringLiteral("房间已加锁"))
                                                        : failed(kStateWrongPassword, QStringLiteral("密码错误"));
        }
        state->present[roomId].insert(request.client);
        return ok(request.command,
            { { QStringLiteral("status"), 0 },
                { QStringLiteral("unionId"), room.value(QStringLiteral("unionId")).toString() } });
    });

    server.on(QStringLiteral("RoomCmd.leave"), [self, state](const RLocalRequest& request) {
        const QString roomId = field(request, "roomId");
        state->present[roomId].remove(request.client);
        // The anchor leaving its own live room ends the live: its room's life stops.
        const QString anchorId = roomOf(self, roomId).value(QStringLiteral("anchorId")).toString();
        if (!anchorId.isEmpty() && anchorId == request.userId) {
            self->stopLiveScenarios();
        }
        return ok(request.command);
    });

    // A room's base data; the union of a channel room only when it has one.
    server.on(QStringLiteral("RoomCmd.getRoomBase"), [self](const RLocalRequest& request) {
        const QString roomId = field(request, "roomId");
        const QJsonObject room = roomOf(self, roomId);
        if (room.isEmpty()) {
            return failed(kStateNoSuchRoom, QStringLiteral("房间不存在"));
        }
        QJsonObject fields { { QStringLiteral("roomId"), roomId },
            { QStringLiteral("roomName"), room.value(QStringLiteral("roomName")).toString() },
            { QStringLiteral("needPwd"), room.value(QStringLiteral("needPwd")).toBool() } };
        const QString unionId = room.value(QStringLiteral("unionId")).toString();
        if (!unionId.isEmpty()) {
            fields.insert(QStringLiteral("unionId"), unionId);
        }
        const QString anchorId = room.value(QStringLiteral("anchorId")).toString();
        if (!anchorId.isEmpty()) {
            fields.insert(QStringLiteral("anchorId"), anchorId);
        }
        return ok(request.command, fields);
    });

    server.on(QStringLiteral("LiveRoomCmd.setAspectRatioType"),
        [](const RLocalRequest& request) { return ok(request.command); });

    server.on(QStringLiteral("RoomCmd.checkPwd"), [self](const RLocalRequest& request) {
        const QJsonObject room = roomOf(self, field(request, "roomId"));
        if (room.isEmpty()) {
            return failed(kStateNoSuchRoom, QStringLiteral("房间不存在"));
        }
        if (room.value(QStringLiteral("password")).toString() != field(request, "password")) {
            return failed(kStateWrongPassword, QStringLiteral("密码错误"));
        }
        return ok(request.command);
    });

    server.on(QStringLiteral("LiveRoomCmd.getLiveRoomData"), [self](const RLocalRequest& request) {
        const QJsonObject room = roomOf(self, field(request, "roomId"));
        if (room.isEmpty()) {
            return failed(kStateNoSuchRoom, QStringLiteral("房间不存在"));
        }
        QJsonObject fields = roomData(self, "liveRoomData");
        fields.insert(QStringLiteral("liveUserId"), room.value(QStringLiteral("anchorId")));
        if (!room.value(QStringLiteral("unionId")).toString().isEmpty()) {
            // A channel's hall: who is on air there, and for how long, is its
            // mic order's to say; its room data names neither.
            fields.remove(QStringLiteral("liveTime"));
            fields.remove(QStringLiteral("anchorLiveTime"));
            // Its public chat is locked or open as the hall's own settings
            // say; the own room's lock is not the hall's.
            fields.insert(QStringLiteral("speakSwitch"),
                hallSettings(self, room.value(QStringLiteral("unionId")).toString(), field(request, "roomId"))
                    .value(QStringLiteral("speakSwitch"))
                    .toBool());
        } else if (room.value(QStringLiteral("anchorId")).toString().isEmpty()) {
            // Nobody is on air in the room: there is no live time, so no
            // talent show counts down for an anchor without a name.
            fields.insert(QStringLiteral("liveTime"), 0);
            fields.insert(QStringLiteral("anchorLiveTime"), 0);
        }
        fields.insert(QStringLiteral("micAdminId"), room.value(QStringLiteral("micAdminId")));
        fields.insert(QStringLiteral("controlMicId"), room.value(QStringLiteral("controlMicId")));
        fields.insert(QStringLiteral("roomMode"), room.value(QStringLiteral("roomMode")).toInt(0));
        fields.insert(QStringLiteral("fansGroupName"), room.value(QStringLiteral("fansGroupName")));
        if (room.contains(QStringLiteral("speakSwitch"))) {
            fields.insert(QStringLiteral("speakSwitch"), room.value(QStringLiteral("speakSwitch")).toBool());
        }
        return ok(request.command, fields);
    });

    server.on(QStringLiteral("LiveRoomCmd.getLiveRoomRtmpUrl"), [self](const RLocalRequest& request) {
        const QString roomId = field(request, "roomId");
        if (roomOf(self, roomId).isEmpty()) {
            return failed(kStateNoSuchRoom, QStringLiteral("房间不存在"));
        }
        return ok(request.command, { { QStringLiteral("data"), QStringLiteral("rtmp://127.0.0.1/live/") + roomId } });
    });

    // Mask bans of the room's pictures: a room entry may list them as
    // "maskBans" ({"userId", "maskTime"} in seconds).
    server.on(QStringLiteral("RoomCmd.getBanStatus"), [self](const RLocalRequest& request) {
        const QJsonObject room = roomOf(self, field(request, "roomId"));
        return ok(
            request.command, { { QStringLiteral("maskInfos"), room.value(QStringLiteral("maskBans")).toArray() } });
    });

    // Whether the user has been in the room today before: the room's anchor
    // greets a viewer on her first entry of the day only.
    server.on(QStringLiteral("RoomCmd.getDailyEnterRoomInfo"), [self](const RLocalRequest& request) {
        const bool earlier
            = RLocalRoomLedger::of(*self)->wasInEarlierToday(field(request, "roomId"), field(request, "userId"));
        return ok(request.command, { { QStringLiteral("data"), earlier } });
    });

    server.on(QStringLiteral("LiveRoomCmd.openLiveRoom"), [self](const RLocalRequest& request) {
        QString name;
        request.message->getString(QStringLiteral("name"), name, QString());
        if (name.isEmpty()) {
            return failed(3002, QStringLiteral("直播间标题不能为空"));
        }
        // The room comes to life: viewers, chat and actions of the live scenario.
        self->playLiveScenarios();
        return ok(request.command);
    });

    // Every account of the world may go live.
    server.on(
        QStringLiteral("LiveRoomCmd.canOpenLive"), [](const RLocalRequest& request) { return ok(request.command); });

    server.on(QStringLiteral("LiveRoomCmd.getNameAndLogo"), [self](const RLocalRequest& request) {
        const QJsonObject own = roomData(self, "ownRoom");
        return own.isEmpty() ? failed(3020, QStringLiteral("还没有直播间")) : ok(request.command, own);
    });
}
