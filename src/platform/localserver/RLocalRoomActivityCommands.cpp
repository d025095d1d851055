// Answers of the embedded server to the live room's activity and membership
// widgets, from the world's "roomactivity.json": the room's activity-rain box
// and red-envelope rains, the annual-gala boxes of a room (all rooms for an empty room id),
// the user's chat bubbles, a fans club's top members, the full-moon pendant's
// entries and its button state. Recommending a prank is acknowledged.
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject activityData(RLocalServer* server)
{
    bool ok = false;
    const QByteArray bytes = server->world().readFile(QStringLiteral("roomactivity.json"), &ok);
    return ok ? QJsonDocument::fromJson(bytes).object() : QJsonObject();
}

int intField(const RLocalRequest& request, const char* name)
{
    qint32 value = 0;
    request.message->getInt32(QLatin1String(name), value, 0);
    return value;
}

// The entries of the list whose "roomId" is the given one (all of them for an
// empty id), without their "roomId".
QJsonArray ofRoom(const QJsonArray& list, const QString& roomId)
{
    QJsonArray result;
    for (const QJsonValue& value : list) {
        QJsonObject entry = value.toObject();
        const QString room = entry.take(QStringLiteral("roomId")).toString();
        if (roomId.isEmpty() || room == roomId) {
            result.append(entry);
        }
    }
    return result;
}

// At most `limit` leading entries; all of them for a limit of 0 or less.
QJsonArray limited(const QJsonArray& list, int limit)
{
    if (limit <= 0 || list.size() <= limit) {
        return list;
    }
    QJsonArray result;
    for (int i = 0; i < limit; ++i) {
        result.append(list.at(i));
    }
    return result;
}

} // namespace

void installLocalRoomActivityCommands(RLocalServer& serverRef)
{
    RLocalServer* server = &serverRef;
    server->on(QStringLiteral("HongBaoRainCmd.getRoomHongBaoList"), [server](const RLocalRequest& request) {
        const QJsonArray rains = ofRoom(
            activityData(server).value(QStringLiteral("hongBaoRains")).toArray(), localreply::field(request, "roomId"));
        return localreply::ok(
            request.command, { { QStringLiteral("list"), limited(rains, intField(request, "before")) } });
    });
    // The activity-rain box of a room: its first entry of "activityRains", or
    // an empty box.
    server->on(QStringLiteral("ActivityRainCmd.getRoomRainInfo"), [server](const RLocalRequest& request) {
        const QString roomId = localreply::field(request, "roomId");
        const QJsonArray boxes = ofRoom(activityData(server).value(QStringLiteral("activityRains")).toArray(), roomId);
        QJsonObject box = boxes.isEmpty() || roomId.isEmpty() ? QJsonObject() : boxes.first().toObject();
        box.insert(QStringLiteral("roomId"), roomId);
        return localreply::ok(request.command, box);
    });
    server->on(QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainInfoList"), [server](const RLocalRequest& request) {
        const QJsonArray boxes = ofRoom(
            activityData(server).value(QStringLiteral("annualBoxes")).toArray(), localreply::field(request, "roomId"));
        return localreply::ok(request.command, { { QStringLiteral("infoList"), boxes } });
    });
    server->on(QStringLiteral("UserItemsCmd.getBubbleInfo"), [server](const RLocalRequest& request) {
        return localreply::ok(request.command,
            { { QStringLiteral("totalBubbleInfos"),
                activityData(server).value(QStringLiteral("bubbles")).toArray() } });
    });
    server->on(QStringLiteral("FansClubCmd.getFansTopList"), [server](const RLocalRequest& request) {
        const QJsonObject club = activityData(server)
                                     .value(QStringLiteral("fansClubs"))
                                     .toObject()
                                     .value(localreply::field(request, "anchorId"))
                                     .toObject();
        return localreply::ok(request.command,
            { { QStringLiteral("isFans"), club.value(QStringLiteral("isFans")).toBool() },
                { QStringLiteral("vo"),
                    limited(club.value(QStringLiteral("vo")).toArray(), intField(request, "limit")) } });
    });
    server->on(QStringLiteral("PrankCmd.recommendPrank"),
        [](const RLocalRequest& request) { return localreply::ok(request.command); });
    server->on(QStringLiteral("ActivityCmd.getFullMoonEnterRoomList"), [server](const RLocalRequest& request) {
        return localreply::ok(request.command, activityData(server).value(QStringLiteral("fullMoon")).toObject());
    });
    server->on(QStringLiteral("ActivityCmd.getPeachBlossomBtnInfo"), [server](const RLocalRequest& request) {
        return localreply::ok(request.command, activityData(server).value(QStringLiteral("peachBlossom")).toObject());
    });
}
