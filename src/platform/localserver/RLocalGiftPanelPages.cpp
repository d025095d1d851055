// Answers of the embedded server for the web gift panel's own page: who in a
// room can receive a gift (the room's anchor, then the room's members the
// world knows by name, as the room's member list gives them). The page itself
// and the graffiti page are world files.
#include "localserver/RLocalHttpServer.h"
#include "localserver/RLocalServer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonValue worldJson(RLocalServer& server, const QString& file)
{
    bool found = false;
    const QByteArray bytes = server.world().readFile(file, &found);
    if (!found) {
        return QJsonValue();
    }
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

} // namespace

void installLocalGiftPanelPages(RLocalServer& serverRef)
{
    RLocalServer* server = &serverRef;
    server->http().on(
        QStringLiteral("GET"), QStringLiteral("/h5/giftpanel/receivers"), [server](const RLocalHttpRequest& request) {
            const QString roomId = request.query.queryItemValue(QStringLiteral("roomId"), QUrl::FullyDecoded);
            const QString anchorId = server->world().anchorOfRoom(roomId);
            QHash<QString, QJsonObject> users;
            for (const QJsonValue& value : worldJson(*server, QStringLiteral("users.json")).toArray()) {
                const QJsonObject user = value.toObject();
                users.insert(user.value(QStringLiteral("userId")).toString(), user);
            }
            // An anchor's own room lives as the anchor's room of the world.
            QString worldRoom = server->world().room(roomId).isEmpty() ? QString() : roomId;
            if (worldRoom.isEmpty() && !anchorId.isEmpty()) {
                worldRoom = users.value(anchorId).value(QStringLiteral("roomId")).toString();
            }
            QStringList ids;
            if (users.contains(anchorId)) {
                ids << anchorId;
            }
            const QJsonArray members = worldJson(*server, QStringLiteral("service.json"))
                                           .toObject()
                                           .value(QStringLiteral("roomMembers"))
                                           .toObject()
                                           .value(worldRoom)
                                           .toArray();
            for (const QJsonValue& member : members) {
                const QString memberId = member.toObject().value(QStringLiteral("memberId")).toString();
                if (users.contains(memberId) && !ids.contains(memberId)) {
                    ids << memberId;
                }
            }
            QJsonArray receivers;
            for (const QString& id : qAsConst(ids)) {
                receivers.append(QJsonObject { { QStringLiteral("userId"), id },
                    { QStringLiteral("nickName"), users.value(id).value(QStringLiteral("nickName")).toString() } });
            }
            return RLocalHttpResponse::json(QJsonDocument(receivers).toJson(QJsonDocument::Compact));
        });
}
