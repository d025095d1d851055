// Answers of the embedded server to the gift cells and the gift dialogs: a
// gift's week stars, the invisibility card and the anonymous-sending switch.
// The data comes from the world's "giftdialogs.json" and "users.json"; the
// anonymous state is kept per signed-in user while the server runs.
#include "localserver/RLocalReply.h"
#include "localserver/RLocalServer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSharedPointer>

namespace {

constexpr int kStateNotAllowed = 1302;

struct GiftDialogState
{
    QMutex lock;
    QHash<QString, bool> anonymous; // user id -> anonymous sending
};

QJsonArray worldArray(RLocalServer* server, const QString& file)
{
    bool ok = false;
    const QByteArray bytes = server->world().readFile(file, &ok);
    return ok ? QJsonDocument::fromJson(bytes).array() : QJsonArray();
}

QJsonObject dialogData(RLocalServer* server)
{
    return server->world().readObject(QStringLiteral("giftdialogs.json"));
}

QJsonObject userOf(RLocalServer* server, const QString& userId)
{
    for (const QJsonValue& value : worldArray(server, QStringLiteral("users.json"))) {
        const QJsonObject user = value.toObject();
        if (user.value(QStringLiteral("userId")).toString() == userId) {
            return user;
        }
    }
    return QJsonObject();
}

} // namespace

void installLocalGiftDialogCommands(RLocalServer& serverRef)
{
    RLocalServer* server = &serverRef;
    auto state = QSharedPointer<GiftDialogState>::create();

    server->on(QStringLiteral("BagCmd.getWeekStarGiftInfo"), [server](const RLocalRequest& request) {
        const QString giftId = localreply::field(request, "weekStarGiftId");
        const QJsonObject stars
            = dialogData(server).value(QStringLiteral("weekStars")).toObject().value(giftId).toObject();
        QJsonObject fields;
        for (const char* side : { "charm", "rich" }) {
            const QString key = QLatin1String(side);
            const QString userId = stars.value(key + QStringLiteral("Id")).toString();
            const QJsonObject user = userOf(server, userId);
            if (userId.isEmpty() || user.isEmpty()) {
                continue;
            }
            fields.insert(key + QStringLiteral("Id"), userId);
            fields.insert(key + QStringLiteral("Name"), user.value(QStringLiteral("nickName")).toString());
            fields.insert(key + QStringLiteral("Head"), user.value(QStringLiteral("headUrl")).toString());
            fields.insert(key + QStringLiteral("Num"), stars.value(key + QStringLiteral("Num")).toString());
        }
        return localreply::ok(request.command, fields);
    });

    server->on(QStringLiteral("PropCardCmd.useInvisibleCard"), [server](const RLocalRequest& request) {
        const QString cardId = localreply::field(request, "invisibleCardId");
        const QJsonArray cards = dialogData(server).value(QStringLiteral("invisibleCards")).toArray();
        if (!cards.contains(QJsonValue(cardId))) {
            return localreply::failed(kStateNotAllowed, QStringLiteral("没有可用的隐身卡"));
        }
        return localreply::ok(request.command);
    });

    server->on(QStringLiteral("UserCmd.getAnonymousStatus"), [state](const RLocalRequest& request) {
        QMutexLocker locker(&state->lock);
        return localreply::ok(request.command, { { QStringLiteral("data"), state->anonymous.value(request.userId) } });
    });

    server->on(QStringLiteral("UserCmd.updateAnonymous"), [server, state](const RLocalRequest& request) {
        bool wanted = false;
        request.message->getBool(QStringLiteral("anonymous"), wanted, false);
        const QJsonArray allowed = dialogData(server).value(QStringLiteral("anonymousAllowed")).toArray();
        if (wanted && !allowed.contains(QJsonValue(request.userId))) {
            return localreply::failed(kStateNotAllowed, QStringLiteral("匿名送礼仅支持贵族用户使用"));
        }
        QMutexLocker locker(&state->lock);
        state->anonymous.insert(request.userId, wanted);
        return localreply::ok(request.command);
    });
}
