// Answers of the embedded server to the room's prank lists: the anchors of a
// room under a running voice prank or sticker ("ActivityCmd.getPrankSoundAnchorList"),
// from the world's "prank.json". Each of the world's pranks ends its
// "remainingSeconds" after the room's list was first asked for, and is not
// listed once it ended; a room the world does not list has none. A scenario
// step buys one more prank in a room while the room runs.
#include "localserver/RLocalPeople.h"
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSharedPointer>

namespace {

// One running prank as the list answers it: its end lies `remainingSeconds`
// after `from`.
QJsonObject prankEntry(const QJsonObject& entry, qint64 from)
{
    QJsonObject out;
    out.insert(QStringLiteral("anchorId"), entry.value(QStringLiteral("anchorId")).toString());
    out.insert(QStringLiteral("prankType"), entry.value(QStringLiteral("prankType")).toInt());
    out.insert(QStringLiteral("endTime"),
        QJsonValue(from + qint64(entry.value(QStringLiteral("remainingSeconds")).toInt()) * 1000));
    out.insert(QStringLiteral("info"), entry.value(QStringLiteral("senders")).toArray());
    return out;
}

} // namespace

void installLocalPrankCommands(RLocalServer& serverRef)
{
    RLocalServer* server = &serverRef;
    // The pranks running in each room, by room: entries with their absolute
    // "endTime" (server thread only). A prank ends at one time: the world's
    // run out their "remainingSeconds" after the room's list was first asked
    // for, those a scenario bought that long after the purchase.
    auto running = QSharedPointer<QHash<QString, QJsonArray>>::create();
    const QString command = QStringLiteral("ActivityCmd.getPrankSoundAnchorList");
    const QString broadcastName = QStringLiteral("ActivityResult.prankSoundAnchorList");
    // The room's list: those of its pranks that still run.
    const auto listOf = [server, running](const QString& roomId) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (!running->contains(roomId)) {
            bool read = false;
            const QJsonObject rooms
                = QJsonDocument::fromJson(server->world().readFile(QStringLiteral("prank.json"), &read))
                      .object()
                      .value(QStringLiteral("rooms"))
                      .toObject();
            QJsonArray world;
            for (const QJsonValue& value : rooms.value(roomId).toArray()) {
                world.append(prankEntry(value.toObject(), now));
            }
            running->insert(roomId, world);
        }
        QJsonArray info;
        for (const QJsonValue& value : running->value(roomId)) {
            if (qint64(value.toObject().value(QStringLiteral("endTime")).toDouble()) > now) {
                info.append(value);
            }
        }
        running->insert(roomId, info);
        // Who bought them, as the world holds them now.
        QJsonObject list { { QStringLiteral("info"), info } };
        localpeople::tellAsNow(server->world(), QString(), list);
        return list.value(QStringLiteral("info")).toArray();
    };
    server->on(command, [command, listOf](const RLocalRequest& request) {
        return localreply::ok(command, { { QStringLiteral("info"), listOf(localreply::field(request, "roomId")) } });
    });

    // A scenario's viewer buys a voice prank on an anchor of a room:
    // {"prank": {"roomId", "anchorId", "prankType", "remainingSeconds", "senders"}}.
    // The room hears the new list at once and the list request answers it
    // until the prank has run out.
    server->onScenarioStep(QStringLiteral("prank"), [server, running, broadcastName, listOf](const QJsonObject& step) {
        const QJsonObject prank = step.value(QStringLiteral("prank")).toObject();
        const QString roomId = prank.value(QStringLiteral("roomId")).toString();
        if (roomId.isEmpty() || prank.value(QStringLiteral("anchorId")).toString().isEmpty()) {
            qWarning() << "RLocalServer: scenario prank without room or anchor:" << prank;
            return;
        }
        // The room's own pranks are laid out before the one bought joins them.
        listOf(roomId);
        (*running)[roomId].append(prankEntry(prank, QDateTime::currentMSecsSinceEpoch()));
        RProtoBufMessage message;
        message.make(QStringLiteral("ActivityResult.proto"), broadcastName);
        message.fromJsonObject({ { QStringLiteral("roomId"), roomId }, { QStringLiteral("info"), listOf(roomId) } });
        server->broadcastToRoom(roomId, broadcastName, message);
    });
}
