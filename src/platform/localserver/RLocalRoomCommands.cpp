// Answers of the embedded server to room entry and exit: entering and
// leaving a room (with its password), the room's data, push address, mic list
// and union-live applicants. Rooms are the world's "rooms.json" entries, and
// an anchor's own room "LD"/"LR"/"LP" + the anchor's user id.
#include "localserver/RLocalServer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QSharedPointer>

namespace {

constexpr int kStateNoSuchRoom = 1201;
constexpr int kStateNeedPassword = 3022;
constexpr int kStateWrongPassword = 3023;

struct RoomState
{
    QHash<QString, QSet<int>> present; // room id -> connections inside
};

RRServerResponse ok(const QString& command, const QJsonObject& fields = QJsonObject())
{
    auto message = RProtoMsgPtr::create();
    message->make(command.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".proto"), command);
    message->fromJsonObject(fields);
    return RRServerResponse(
        RRServerResponse::kStateSuccess, RRServerResponse::kStateSuccess, message, QString(), QString());
}

RRServerResponse failed(int state, const QString& text)
{
    return RRServerResponse(state, state, RProtoMsgPtr(), text, text);
}

QString field(const RLocalRequest& request, const char* name)
{
    QString value;
    request.message->getString(QLatin1String(name), value, QString());
    return value;
}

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

    server.on(QStringLiteral("RoomCmd.leave"), [state](const RLocalRequest& request) {
        state->present[field(request, "roomId")].remove(request.client);
        return ok(request.command);
    });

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
        return ok(request.command,
            { { QStringLiteral("liveUserId"), room.value(QStringLiteral("anchorId")) },
                { QStringLiteral("micAdminId"), room.value(QStringLiteral("micAdminId")) },
                { QStringLiteral("roomMode"), room.value(QStringLiteral("roomMode")).toInt(0) },
                { QStringLiteral("fansGroupName"), room.value(QStringLiteral("fansGroupName")) },
                { QStringLiteral("speakSwitch"), room.value(QStringLiteral("speakSwitch")).toBool() },
                { QStringLiteral("liveTime"), 0 }, { QStringLiteral("talentTime"), 0 } });
    });

    server.on(QStringLiteral("LiveRoomCmd.getLiveRoomRtmpUrl"), [self](const RLocalRequest& request) {
        const QString roomId = field(request, "roomId");
        if (roomOf(self, roomId).isEmpty()) {
            return failed(kStateNoSuchRoom, QStringLiteral("房间不存在"));
        }
        return ok(request.command, { { QStringLiteral("data"), QStringLiteral("rtmp://127.0.0.1/live/") + roomId } });
    });

    server.on(QStringLiteral("LiveRoomCmd.getApplyUnionLiveAnchorList"), [](const RLocalRequest& request) {
        return ok(request.command, { { QStringLiteral("datas"), QJsonArray() } });
    });

    server.on(QStringLiteral("LiveRoomCmd.getLiveRoomMicList"), [](const RLocalRequest& request) {
        return ok(request.command, { { QStringLiteral("list"), QJsonArray() } });
    });

    server.on(QStringLiteral("RoomCmd.getDailyEnterRoomInfo"), [](const RLocalRequest& request) {
        return ok(request.command, { { QStringLiteral("data"), false } });
    });
}
