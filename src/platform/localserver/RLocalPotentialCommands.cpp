// The embedded server's answer when the anchor starts a chat from the
// potential-user library: accepted for a user the library lists.
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Registers one command handler that reads social.json anew for each request and accepts the chat
// when the requested userId is among the entries of potentialUsersNew; no state is kept between
// requests.
constexpr int kStateNotInLibrary = 1101;

bool inLibrary(RLocalServer& server, const QString& userId)
{
    bool read = false;
    const QByteArray bytes = server.world().readFile(QStringLiteral("social.json"), &read);
    // An empty id has to stop here: toString gives an empty string for an entry without a userId,
    // so the loop would match it. An unreadable file counts as an empty library.
    if (!read || userId.isEmpty()) {
        return false;
    }
    const QJsonArray library
        = QJsonDocument::fromJson(bytes).object().value(QStringLiteral("potentialUsersNew")).toArray();
    for (const QJsonValue& entry : library) {
        if (entry.toObject().value(QStringLiteral("userId")).toString() == userId) {
            return true;
        }
    }
    return false;
}

} // namespace

void installLocalPotentialCommands(RLocalServer& server)
{
    RLocalServer* self = &server;
    server.on(QStringLiteral("PotentialUserCmd.clickPotentialUserChat"), [self](const RLocalRequest& request) {
        if (!inLibrary(*self, localreply::field(request, "userId"))) {
            return localreply::failed(kStateNotInLibrary, QStringLiteral("用户不存在"));
        }
        return localreply::ok(request.command);
    });
}
