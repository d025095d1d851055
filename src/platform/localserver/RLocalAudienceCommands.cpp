// Answers of the embedded server about users' interest cards: the card of a
// user (keywords, description, pictures and likes from the world's
// "audience.json", head image and name from the users) and a like, which each
// signed-in user can give a card once.
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSharedPointer>

namespace {

using localreply::failed;
using localreply::field;
using localreply::kStateNoSuchUser;
using localreply::ok;

constexpr int kStateLikedBefore = 3301;

struct AudienceState
{
    QHash<QString, QSet<QString>> likers; // card owner -> users who liked the card
};

// The user's record: the world's users, then the viewers of the service data.
QJsonObject userOrViewer(RLocalServer* server, const QString& userId)
{
    const QJsonObject user = server->world().user(userId);
    if (!user.isEmpty() || userId.isEmpty()) {
        return user;
    }
    const QJsonArray viewers
        = server->world().readObject(QStringLiteral("service.json")).value(QStringLiteral("viewers")).toArray();
    for (const QJsonValue& viewer : viewers) {
        if (viewer.toObject().value(QStringLiteral("userId")).toString() == userId) {
            return viewer.toObject();
        }
    }
    return QJsonObject();
}

} // namespace

void installLocalAudienceCommands(RLocalServer& server)
{
    auto state = QSharedPointer<AudienceState>::create();
    RLocalServer* self = &server;

    server.on(QStringLiteral("UserDetailCmd.getUserInterestCardInfo"), [self, state](const RLocalRequest& request) {
        const QString userId = field(request, "userId");
        const QJsonObject user = userOrViewer(self, userId);
        if (user.isEmpty()) {
            return failed(kStateNoSuchUser, QStringLiteral("用户不存在"));
        }
        const QJsonObject card = self->world()
                                     .readObject(QStringLiteral("audience.json"))
                                     .value(QStringLiteral("interestCards"))
                                     .toObject()
                                     .value(userId)
                                     .toObject();
        const QSet<QString> likers = state->likers.value(userId);
        const QString name = user.value(QStringLiteral("nickName")).toString();
        return ok(request.command,
            { { QStringLiteral("headUrl"), user.value(QStringLiteral("headUrl")) },
                { QStringLiteral("nickName"), name },
                { QStringLiteral("likes"), card.value(QStringLiteral("likes")).toInt() + likers.size() },
                { QStringLiteral("isLike"), likers.contains(request.userId) },
                { QStringLiteral("content"), card.value(QStringLiteral("content")) },
                { QStringLiteral("userKeyword"), card.value(QStringLiteral("userKeyword")).toArray() },
                { QStringLiteral("pic"), card.value(QStringLiteral("pic")).toArray() } });
    });

    server.on(QStringLiteral("UserDetailCmd.likeUserInterestCard"), [self, state](const RLocalRequest& request) {
        const QString targetId = field(request, "targetId");
        if (userOrViewer(self, targetId).isEmpty()) {
            return failed(kStateNoSuchUser, QStringLiteral("用户不存在"));
        }
        QSet<QString>& likers = state->likers[targetId];
        if (likers.contains(request.userId)) {
            return failed(kStateLikedBefore, QStringLiteral("今天点赞过啦"));
        }
        likers.insert(request.userId);
        return ok(request.command);
    });
}
