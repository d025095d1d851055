// Answers of the embedded server's reception service: a room's most recent
// public messages, oldest first, from the world's "reception.json" (object
// "rooms": room id -> array of stored messages). A room without an entry has
// no messages.
#include "localserver/RLocalServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSharedPointer>

void installLocalReceptionCommands(RLocalServer& server)
{
    bool readable = false;
    const QByteArray bytes = server.world().readFile(QStringLiteral("reception.json"), &readable);
    const auto rooms = QSharedPointer<QJsonObject>::create(
        readable ? QJsonDocument::fromJson(bytes).object().value(QStringLiteral("rooms")).toObject() : QJsonObject());

    server.http().on(
        QStringLiteral("GET"), QStringLiteral("/reception/getMessage"), [rooms](const RLocalHttpRequest& request) {
            const QString roomId = request.query.queryItemValue(QStringLiteral("roomId"), QUrl::FullyDecoded);
            if (roomId.isEmpty()) {
                return RLocalHttpResponse::json(
                    QByteArrayLiteral("{\"code\":1,\"msg\":\"roomId is empty\",\"data\":[]}"));
            }
            const QJsonObject reply { { QStringLiteral("code"), 0 }, { QStringLiteral("msg"), QStringLiteral("ok") },
                { QStringLiteral("data"), rooms->value(roomId).toArray() } };
            return RLocalHttpResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
        });
}
