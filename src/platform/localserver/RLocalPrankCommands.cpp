// Answers of the embedded server to the room's prank lists: the anchors of a
// room under a running voice prank or sticker ("ActivityCmd.getPrankSoundAnchorList"),
// from the world's "prank.json". Each entry's end lies its "remainingSeconds"
// after the moment of the request; a room the world does not list has none.
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void installLocalPrankCommands(RLocalServer& serverRef)
{
    RLocalServer* server = &serverRef;
    const QString command = QStringLiteral("ActivityCmd.getPrankSoundAnchorList");
    server->on(command, [server, command](const RLocalRequest& request) {
        bool read = false;
        const QJsonObject rooms = QJsonDocument::fromJson(server->world().readFile(QStringLiteral("prank.json"), &read))
                                      .object()
                                      .value(QStringLiteral("rooms"))
                                      .toObject();
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        QJsonArray info;
        for (const QJsonValue& value : rooms.value(localreply::field(request, "roomId")).toArray()) {
            const QJsonObject entry = value.toObject();
            QJsonObject out;
            out.insert(QStringLiteral("anchorId"), entry.value(QStringLiteral("anchorId")).toString());
            out.insert(QStringLiteral("prankType"), entry.value(QStringLiteral("prankType")).toInt());
            out.insert(QStringLiteral("endTime"),
                QJsonValue(now + qint64(entry.value(QStringLiteral("remainingSeconds")).toInt()) * 1000));
            out.insert(QStringLiteral("info"), entry.value(QStringLiteral("senders")).toArray());
            info.append(out);
        }
        return localreply::ok(command, { { QStringLiteral("info"), info } });
    });
}
