// The fans-club badge of the chat panel: a medal for the anchors the world
// names, the plain icon for the others.
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"
#include "localserver/RLocalWorld.h"

#include <QJsonDocument>
#include <QSharedPointer>

using namespace localreply;

void installLocalFansBadgeCommands(RLocalServer& server)
{
    bool readable = false;
    const QByteArray bytes = server.world().readFile(QStringLiteral("fansbadge.json"), &readable);
    const auto data
        = QSharedPointer<QJsonObject>::create(readable ? QJsonDocument::fromJson(bytes).object() : QJsonObject());
    server.on(QStringLiteral("FansClubCmd.getFanIconInfo"), [data](const RLocalRequest& request) {
        const QJsonObject badges = data->value(QStringLiteral("badges")).toObject();
        QJsonObject badge = badges.value(request.userId).toObject();
        if (badge.isEmpty()) {
            badge = data->value(QStringLiteral("plain")).toObject();
        }
        return ok(request.command, badge);
    });
}
