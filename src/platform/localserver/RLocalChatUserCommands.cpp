// The embedded server's chat details of a peer: the world's user record or
// simulated viewer (nickname percent-encoded as the server sends names),
// whether the potential-user library lists the user, and the defaults of a
// stranger; the friend status and remark of the server's contacts.
#include "localserver/RLocalFriends.h"
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The state a command about a chat user answers when there is no such user.
constexpr int kStateNoChatUser = 1002;

bool isPotentialUser(RLocalServer& server, const QString& userId)
{
    bool read = false;
    const QByteArray bytes = server.world().readFile(QStringLiteral("social.json"), &read);
    if (!read) {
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

// A user of the world: an account's record, else one of the simulated viewers
// the user-detail command knows too.
QJsonObject worldUser(RLocalServer& server, const QString& userId)
{
    const QJsonObject user = server.world().user(userId);
    if (!user.isEmpty() || userId.isEmpty()) {
        return user;
    }
    bool read = false;
    const QByteArray bytes = server.world().readFile(QStringLiteral("service.json"), &read);
    if (!read) {
        return QJsonObject();
    }
    for (const QJsonValue& value : QJsonDocument::fromJson(bytes).object().value(QStringLiteral("viewers")).toArray()) {
        if (value.toObject().value(QStringLiteral("userId")).toString() == userId) {
            return value.toObject();
        }
    }
    return QJsonObject();
}

} // namespace

void installLocalChatUserCommands(RLocalServer& server)
{
    RLocalServer* self = &server;
    server.on(QStringLiteral("UserDetailCmd.getChatUserInfo"), [self](const RLocalRequest& request) {
        const QString userId = localreply::field(request, "userId");
        const QJsonObject user = worldUser(*self, userId);
        const bool potential = !userId.isEmpty() && isPotentialUser(*self, userId);
        if (userId.isEmpty() || (user.isEmpty() && !potential)) {
            return localreply::failed(kStateNoChatUser, QStringLiteral("用户不存在"));
        }
        const QString nickName = user.value(QStringLiteral("nickName")).toString();
        const RLocalFriends* friends = RLocalFriends::of(*self);
        const QJsonObject fields { { QStringLiteral("friendStatus"), friends->isFriend(userId) ? 1 : -1 },
            { QStringLiteral("friendRemark"), friends->remark(userId) }, { QStringLiteral("userId"), userId },
            { QStringLiteral("nickName"), nickName },
            { QStringLiteral("headUrl"), user.value(QStringLiteral("headUrl")).toString() },
            { QStringLiteral("sex"), user.value(QStringLiteral("sex")).toInt() },
            { QStringLiteral("vipLv"), user.value(QStringLiteral("vipLv")).toInt() },
            { QStringLiteral("isBlackList"), false }, { QStringLiteral("isCancellation"), false },
            { QStringLiteral("liveFocus"), false }, { QStringLiteral("isPotentialUser"), potential } };
        return localreply::ok(request.command, fields);
    });
}
