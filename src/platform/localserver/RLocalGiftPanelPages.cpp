// Answers of the embedded server for the web gift panel's own page: who in a
// room can receive a gift (the room's anchor, then the room's other members
// the world knows). The page itself and the graffiti page are world files.
#include "localserver/RLocalHttpServer.h"
#include "localserver/RLocalServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonArray worldArray(RLocalServer& server, const QString& file)
{
    bool found = false;
    const QByteArray bytes = server.world().readFile(file, &found);
    return found ? QJsonDocument::fromJson(bytes).array() : QJsonArray();
}

} // namespace

void installLocalGiftPanelPages(RLocalServer& serverRef)
{
    RLocalServer* server = &serverRef;
    server->http().on(
        QStringLiteral("GET"), QStringLiteral("/h5/giftpanel/receivers"), [server](const RLocalHttpRequest& request) {
            const QString roomId = request.query.queryItemValue(QStringLiteral("roomId"), QUrl::FullyDecoded);
            QString anchorId;
            for (const QJsonValue& room : worldArray(*server, QStringLiteral("rooms.json"))) {
                if (room.toObject().value(QStringLiteral("roomId")).toString() == roomId) {
                    anchorId = room.toObject().value(QStringLiteral("anchorId")).toString();
                }
            }
            QJsonArray anchor;
            QJsonArray others;
            for (const QJsonValue& value : worldArray(*server, QStringLiteral("users.json"))) {
                const QJsonObject user = value.toObject();
                const QString userId = user.value(QStringLiteral("userId")).toString();
                const QJsonObject entry { { QStringLiteral("userId"), userId },
                    { QStringLiteral("nickName"), user.value(QStringLiteral("nickName")).toString() } };
                if (!anchorId.isEmpty() && userId == anchorId) {
                    anchor.append(entry);
                } else if (!roomId.isEmpty() && user.value(QStringLiteral("roomId")).toString() == roomId) {
                    others.append(entry);
                }
            }
            for (const QJsonValue& entry : others) {
                anchor.append(entry);
            }
            return RLocalHttpResponse::json(QJsonDocument(anchor).toJson(QJsonDocument::Compact));
        });
}
