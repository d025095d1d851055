// Answers of the embedded server to the recharge package lists, from the
// world's "recharge.json" (one list and exchange rate per pay type).
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void installLocalRechargeCommands(RLocalServer& server)
{
    bool found = false;
    const QByteArray bytes = server.world().readFile(QStringLiteral("recharge.json"), &found);
    const QJsonObject types
        = found ? QJsonDocument::fromJson(bytes).object().value(QStringLiteral("types")).toObject() : QJsonObject();
    server.on(QStringLiteral("RechargeCmd.getRechargeData"), [types](const RLocalRequest& request) {
        qint32 type = 0;
        request.message->getInt32(QStringLiteral("type"), type, 0);
        // An unknown type gets an empty list.
        const QJsonObject data = types.value(QString::number(type)).toObject();
        QJsonObject fields { { QStringLiteral("list"), data.value(QStringLiteral("list")).toArray() } };
        if (data.contains(QStringLiteral("rb_exchange_diamond"))) {
            fields.insert(QStringLiteral("rb_exchange_diamond"), data.value(QStringLiteral("rb_exchange_diamond")));
        }
        return localreply::ok(request.command, fields);
    });
}
